#pragma once
// The cut-scene camera as the player meets it while watching: the entity the player triggers instead of
// leaving the view. The camera's runs, paths and editor model come with the cut scenes.
#include <Vorlund/Common/Global.h>

class VL_API CCamera : public CMovableModelEntity {
  VL_ENTITY_CLASS(CCamera, CMovableModelEntity, 220)
  CEntityPointer m_penOnBreak;
  VL_MAIN();
  VL_WAIT_FOREVER(0x7fff);
};
