// The final boss in the open fight: it fights as a common enemy between its scripted phases, with its
// own versions of the common enemy's start, attack, fire, stomp and stop.
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/Devil.h>

// The common enemy's own loop runs once; every later phase's end goes back into its behaviour, at the
// player nearest if the one it fought is none.
BOOL CDevil::BehaveAsEnemy(const CEntityEvent &__eeInput) {
  SwitchToModel();
  if (m_bWasOnceInMainLoop) {
    CEntity *penPlayer = FixupCausedToPlayer(this, m_penEnemy, FALSE);
    if (penPlayer != m_penEnemy.ep_pen) SetTargetSoft(penPlayer);
    Jump(CEnemyBase::stStandardBehavior, FALSE, EVoid());
    return TRUE;
  }
  m_bWasOnceInMainLoop = TRUE;
  Jump(CEnemyBase::stMainLoop, FALSE, EVoid());
  return TRUE;
}

// Until the boss's own versions come, each hands over to the common one.
#define VL_DEVIL_HANDS_OVER(name)                                     \
  BOOL CDevil::name(const CEntityEvent &__eeInput) {                 \
    Jump(CEnemyBase::st##name, FALSE, __eeInput);                     \
    return TRUE;                                                      \
  }
VL_DEVIL_HANDS_OVER(PreMainLoop)
VL_DEVIL_HANDS_OVER(Hit)
VL_DEVIL_HANDS_OVER(InitializeAttack)
VL_DEVIL_HANDS_OVER(Fire)
VL_DEVIL_HANDS_OVER(StopAttack)
#undef VL_DEVIL_HANDS_OVER
