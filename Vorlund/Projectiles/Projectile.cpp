#include <Vorlund/Projectiles/Projectile.h>

VL_NO_PROPERTIES(CProjectile)
VL_NO_COMPONENTS(CProjectile)
VL_STATES(CProjectile, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CProjectile, "Projectile", "")

// The flight comes with the projectiles; until then a projectile goes away at once.
BOOL CProjectile::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  Destroy();
  Return(EVoid());
  return TRUE;
}
