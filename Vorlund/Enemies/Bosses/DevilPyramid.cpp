// The final boss's last turns: into the pyramid by a jump or a teleport, the regeneration impulse, the
// pyramid fight's start, its wound and its death.
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/Devil.h>

BOOL CDevil::JumpIntoPyramid(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CDevil::TeleportIntoPyramid(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CDevil::RegenerationImpulse(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CDevil::StartPyramidFight(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// Until the boss's own versions come, each hands over to the common one.
#define VL_DEVIL_HANDS_OVER(name)                                     \
  BOOL CDevil::name(const CEntityEvent &__eeInput) {                 \
    Jump(CEnemyBase::st##name, FALSE, __eeInput);                     \
    return TRUE;                                                      \
  }
VL_DEVIL_HANDS_OVER(BeWounded)
VL_DEVIL_HANDS_OVER(Death)
#undef VL_DEVIL_HANDS_OVER
