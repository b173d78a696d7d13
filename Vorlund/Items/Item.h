#pragma once
// The pick-up base as the weapon item needs it: its record and the flag of an item a player dropped.
// Models, respawning and the pick-up protocol of every kind come with the items.
#include <Vorlund/Common/Global.h>

class VL_API CItem : public CMovableModelEntity {
  VL_ENTITY_CLASS(CItem, CMovableModelEntity, 800)
  BOOL m_bDropped;
};
