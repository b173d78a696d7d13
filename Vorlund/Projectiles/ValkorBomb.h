#pragma once
// The player's screen-clearing bomb: its initialisation event, and its record for the player to create.
#include <Vorlund/Common/Global.h>

class VL_API EValkorBomb : public TEntityEvent<EValkorBomb, EVENTCODE(354, 0)> {
public:
  CEntityPointer penOwner;
};

// Its blast comes with the projectiles.
class VL_API CValkorBomb : public CRationalEntity {
  VL_ENTITY_CLASS(CValkorBomb, CRationalEntity, 354)
  VL_MAIN();
};
