#include <Vorlund/Projectiles/Bullet.h>

VL_NO_PROPERTIES(CBullet)
VL_NO_COMPONENTS(CBullet)
VL_STATES(CBullet, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBullet, "Bullet", "")

// The ray comes with the projectiles; until then a bullet goes away at once.
BOOL CBullet::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  Destroy();
  return TRUE;
}

template VL_API void ClearToDefault<EBulletInit>(EBulletInit &);

void CBullet::CalcTarget(FLOAT fRange) {}
void CBullet::CalcJitterTarget(FLOAT fRadius) {}
void CBullet::LaunchBullet(BOOL bSound, BOOL bTrail, BOOL bHitFx) {}
void CBullet::DestroyBullet() { Destroy(); }
