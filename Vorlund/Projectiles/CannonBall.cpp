#include <Vorlund/Projectiles/CannonBall.h>

VL_NO_PROPERTIES(CCannonBall)
VL_NO_COMPONENTS(CCannonBall)
VL_STATES(CCannonBall, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CCannonBall, "Cannon ball", "")

// The ball comes with the projectiles; until then it goes away at once.
BOOL CCannonBall::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  Destroy();
  Return(EVoid());
  return TRUE;
}
