// A model that waits through the engine procedure for a scheduled animation while its own timer is
// pending, and prints which came when.
#include <Vorlund/Common/ClassUnit.h>

class VL_API CAnimWaiter : public CMovableModelEntity {
  VL_ENTITY_CLASS(CAnimWaiter, CMovableModelEntity, 9501)
  FLOAT m_tmAnimStartsIn;
  VL_MAIN();
  VL_STATE(WaitForAnim, 1);
};
VL_PROPERTIES(CAnimWaiter, VL_PROPERTY(FLOAT, 1, m_tmAnimStartsIn, "Anim starts in", 0, 0.0f))
VL_NO_COMPONENTS(CAnimWaiter)
VL_STATES(CAnimWaiter, VL_PROCEDURE(Main, 1), VL_STEP(WaitForAnim, 0x251d0001))
VL_CLASS_RECORD(CAnimWaiter, "AnimWaiter", "")

BOOL CAnimWaiter::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  GetModelObject()->ao_tmAnimStart = _pTimer->CurrentTick() + m_tmAnimStartsIn;
  return vl::WaitFor(*this, 1.0, stWaitForAnim);
}
// The engine's procedure is called at the start of the wait; its return and the timer are both printed
// and the wait goes on.
BOOL CAnimWaiter::WaitForAnim(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) {
    Call(stWaitUntilScheduledAnimStarts, FALSE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EReturn>()) {
    CPrintF("anim started at tick %d\n", (int)_pTimer->tm_iTick);
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, [&] {
    CPrintF("timer at tick %d\n", (int)_pTimer->tm_iTick);
    return TRUE;
  });
}
