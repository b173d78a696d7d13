// A main loop under phases, as a boss keeps one: its wait sets a timer and calls a phase at its start;
// a stop calls another phase from the loop, which ends the first; a quick phase queues an event to the
// entity and returns at once. It prints what reaches the loop and when.
#include "StandinEvents.h"
#include <Vorlund/Common/ClassUnit.h>

class VL_API CPhaseLoop : public CRationalEntity {
  VL_ENTITY_CLASS(CPhaseLoop, CRationalEntity, 9880)
  VL_MAIN();
  VL_STATE(Loop, 1);
  VL_STATE(Phase, 2);
  VL_STATE(QuickPhase, 3);
};
VL_NO_PROPERTIES(CPhaseLoop)
VL_NO_COMPONENTS(CPhaseLoop)
VL_STATES(CPhaseLoop, VL_PROCEDURE(Main, 1), VL_STEP(Loop, 0x26980001), VL_PROCEDURE(Phase, 0x26980002),
          VL_PROCEDURE(QuickPhase, 0x26980003))
VL_CLASS_RECORD(CPhaseLoop, standins::PhaseLoop, "")

BOOL CPhaseLoop::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  return vl::WaitFor(*this, 1.0, stLoop);
}
BOOL CPhaseLoop::Loop(const CEntityEvent &__eeInput) {
  const INDEX iTick = (INDEX)_pTimer->tm_iTick;
  if (__eeInput.Is<EBegin>()) {
    CPrintF("loop: begin at tick %d\n", (int)iTick);
    Call(stPhase, TRUE, EVoid());
  } else if (__eeInput.Is<EStop>()) {
    CPrintF("loop: stop at tick %d\n", (int)iTick);
    Call(stPhase, TRUE, EVoid());
  } else if (__eeInput.Is<EStart>()) {
    Call(stQuickPhase, TRUE, EVoid());
  } else if (__eeInput.Is<EReturn>()) {
    CPrintF("loop: return at tick %d\n", (int)iTick);
  } else if (__eeInput.Is<EActivate>()) {
    CPrintF("loop: activate at tick %d\n", (int)iTick);
  } else if (__eeInput.Is<ETimer>()) {
    CPrintF("loop: timer at tick %d\n", (int)iTick);
  } else {
    return FALSE;
  }
  return TRUE;
}
// Takes its start only: everything else reaches the loop below it.
BOOL CPhaseLoop::Phase(const CEntityEvent &__eeInput) {
  if (!__eeInput.Is<EVoid>()) return FALSE;
  CPrintF("phase at tick %d\n", (int)_pTimer->tm_iTick);
  return TRUE;
}
BOOL CPhaseLoop::QuickPhase(const CEntityEvent &__eeInput) {
  SendEvent(EActivate());
  return vl::Done(*this);
}
