#pragma once
// The hit-scan bullet as the weapons name it: its record, which their precache loads. The shot itself
// comes with the projectiles.
#include <Vorlund/Common/Global.h>

class VL_API EBulletInit : public TEntityEvent<EBulletInit, EVENTCODE(502, 0)> {
public:
  CEntityPointer penOwner;
  FLOAT fDamage = 0;
};

class VL_API CBullet : public CEntity {
  VL_ENTITY_CLASS(CBullet, CEntity, 502)
  // The shot as its shooters make it: aim, spread, launch, remove. Until the ray comes only the removal acts.
  void CalcTarget(FLOAT fRange);
  void CalcJitterTarget(FLOAT fRadius);
  void LaunchBullet(BOOL bSound, BOOL bTrail, BOOL bHitFx);
  void DestroyBullet();
  VL_MAIN();
};
