#pragma once
// The projectile as the weapons name it: its record, which their precache loads with the kind of the
// weapon's shot. Flying and exploding come with the projectiles.
#include <Vorlund/Common/Global.h>

class VL_API CProjectile : public CMovableModelEntity {
  VL_ENTITY_CLASS(CProjectile, CMovableModelEntity, 501)
  VL_MAIN();
};
