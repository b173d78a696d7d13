// The final boss's aim and its five weapon attacks: lava bombs, the laser, the fire breath, rockets and
// the electricity ray.
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/Devil.h>

BOOL CDevil::HoldLockOnEnemy(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CDevil::AdjustWeapon(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CDevil::RestoreWeapon(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CDevil::LaserAttack(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CDevil::RocketAttack(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CDevil::LavaBombAttack(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CDevil::ElectricityAttack(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CDevil::FireBreathAttack(const CEntityEvent &__eeInput) { return vl::Done(*this); }
