#include <Vorlund/Logic/Reminder.h>

namespace {
// Both reminders start alike: their init event's three fields, and no body at all.
template <class Init, class Reminder> void TakeInit(Reminder &r, const CEntityEvent &ee) {
  const Init &eInit = vl::InitEvent<Init>(ee);
  r.m_penOwner = eInit.penOwner;
  r.m_fWaitTime = eInit.fWaitTime;
  r.m_iValue = eInit.iValue;
  r.InitAsVoid();
  r.SetPhysicsFlags(0);
  r.SetCollisionFlags(0);
}

// What both reminders send: their value, to their owner if they still have one.
void RemindOwner(const CEntityPointer &penOwner, INDEX iValue) {
  if (penOwner == nullptr) return;
  EReminder eReminder;
  eReminder.iValue = iValue;
  penOwner->SendEvent(eReminder);
}
}  // namespace

VL_PROPERTIES(CReminder,
  VL_PROPERTY(ENTITYPTR, 1, m_penOwner, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 2, m_fWaitTime, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 3, m_iValue, "", 0, 0))
VL_NO_COMPONENTS(CReminder)
VL_STATES(CReminder,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForTime, 0x02bf0001),
  VL_STEP(SendReminder, 0x02bf0002),
  VL_STEP(Finish, 0x02bf0003))
VL_CLASS_RECORD(CReminder, vl::names::Reminder, "")

BOOL CReminder::Main(const CEntityEvent &__eeInput) {
  TakeInit<EReminderInit>(*this, __eeInput);
  // A wait of 0 or less sends nothing.
  if (m_fWaitTime > 0.0f) return vl::WaitFor(*this, m_fWaitTime, stWaitForTime);
  return vl::GoOn(*this, stFinish);
}

BOOL CReminder::WaitForTime(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSendReminder); }

BOOL CReminder::SendReminder(const CEntityEvent &__eeInput) {
  RemindOwner(m_penOwner, m_iValue);
  return vl::GoOn(*this, stFinish);
}

BOOL CReminder::Finish(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this);
}

VL_PROPERTIES(CCyclicReminder,
  VL_PROPERTY(ENTITYPTR, 1, m_penOwner, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 2, m_fWaitTime, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 3, m_iValue, "", 0, 0))
VL_NO_COMPONENTS(CCyclicReminder)
VL_STATES(CCyclicReminder,
  VL_PROCEDURE(Main, 1),
  VL_STEP(StartPeriod, 0x125f0004),
  VL_STEP(WaitForPeriod, 0x125f0001),
  VL_STEP(SendReminder, 0x125f0002),
  VL_STEP(NextPeriod, 0x125f0003))
VL_CLASS_RECORD(CCyclicReminder, vl::names::CyclicReminder, "")

BOOL CCyclicReminder::Main(const CEntityEvent &__eeInput) {
  TakeInit<ECyclicReminderInit>(*this, __eeInput);
  return vl::GoOn(*this, stStartPeriod);
}

// The loop head. A period of 0 or less is taken as one tick, so the loop never spins without waiting.
BOOL CCyclicReminder::StartPeriod(const CEntityEvent &__eeInput) {
  return vl::WaitFor(*this, m_fWaitTime > 0.0f ? m_fWaitTime : CTimer::TickQuantum, stWaitForPeriod);
}

BOOL CCyclicReminder::WaitForPeriod(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stSendReminder);
}

BOOL CCyclicReminder::SendReminder(const CEntityEvent &__eeInput) {
  RemindOwner(m_penOwner, m_iValue);
  return vl::GoOn(*this, stNextPeriod);
}

BOOL CCyclicReminder::NextPeriod(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStartPeriod); }
