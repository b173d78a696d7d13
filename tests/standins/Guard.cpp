// The worked example of docs/classes.md, as written there: a procedure with two waits and a call.
#include <Vorlund/Common/EventRouting.h>
#include "StandinEvents.h"

class VL_API CGuard : public CRationalEntity {
  VL_ENTITY_CLASS(CGuard, CRationalEntity, 9120)
  CEntityPointer m_penTarget;

  VL_MAIN();
  VL_STATE(Watch, 1);           // waits for ETrigger, without a timeout
  VL_STATE(WaitBeforeAlarm, 2); // the first wait
  VL_STATE(CallAlarm, 3);       // calls Alarm and waits for its return
  VL_STATE(WaitAfterAlarm, 4);  // the second wait
  VL_STATE(Alarm, 10);          // a procedure of its own
};

VL_PROPERTIES(CGuard, VL_PROPERTY(ENTITYPTR, 1, m_penTarget, "Target", 'T', nullptr))
VL_NO_COMPONENTS(CGuard)
VL_STATES(CGuard,
  VL_PROCEDURE(Main, 1),
  VL_STEP(Watch, 0x23a00001),
  VL_STEP(WaitBeforeAlarm, 0x23a00002),
  VL_STEP(CallAlarm, 0x23a00003),
  VL_STEP(WaitAfterAlarm, 0x23a00004),
  VL_PROCEDURE(Alarm, 0x23a0000a))
VL_CLASS_RECORD(CGuard, standins::Guard, "")

BOOL CGuard::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  return vl::WaitForEvents(*this, stWatch);
}

BOOL CGuard::Watch(const CEntityEvent &__eeInput) {
  return vl::OnEvent<ETrigger>(*this, __eeInput, [&] { return vl::WaitFor(*this, 1.0f, stWaitBeforeAlarm); });
}

BOOL CGuard::WaitBeforeAlarm(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stCallAlarm); }

BOOL CGuard::CallAlarm(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stAlarm, [&] { return vl::WaitFor(*this, 2.0f, stWaitAfterAlarm); });
}

BOOL CGuard::WaitAfterAlarm(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::WaitForEvents(*this, stWatch); });
}

BOOL CGuard::Alarm(const CEntityEvent &__eeInput) {
  SendToTarget(m_penTarget, EET_TRIGGER, this);
  return vl::Done(*this);
}
