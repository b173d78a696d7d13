#pragma once
// The hit-scan bullet as the weapons name it: its record, which their precache loads. The shot itself
// comes with the projectiles.
#include <Vorlund/Common/Global.h>

class VL_API CBullet : public CEntity {
  VL_ENTITY_CLASS(CBullet, CEntity, 502)
  VL_MAIN();
};
