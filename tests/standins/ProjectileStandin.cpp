// A projectile that only tells how it was launched: the launch event's fields as a console line, with
// where it stands and which way it faces. It stays where it was made.
#include <Vorlund/Projectiles/Projectile.h>

class VL_API CProjectileStandin : public CMovableModelEntity {
  VL_ENTITY_CLASS(CProjectileStandin, CMovableModelEntity, 501)
  VL_MAIN();
};
VL_NO_PROPERTIES(CProjectileStandin)
VL_NO_COMPONENTS(CProjectileStandin)
VL_STATES(CProjectileStandin, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CProjectileStandin, vl::names::Projectile, "")

BOOL CProjectileStandin::Main(const CEntityEvent &__eeInput) {
  const ELaunchProjectile &e = vl::InitEvent<ELaunchProjectile>(__eeInput);
  InitAsVoid();
  CPrintF("projectile %u kind %d by %d speed %g stretch %g target %d\n", en_ulID, (int)e.prtType,
          e.penLauncher != nullptr ? (int)e.penLauncher->en_ulID : -1, (double)e.fSpeed, (double)e.fStretch,
          e.penTarget != nullptr ? (int)e.penTarget->en_ulID : -1);
  return TRUE;
}
