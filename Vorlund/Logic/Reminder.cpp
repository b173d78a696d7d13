#include <Vorlund/Logic/Reminder.h>

VL_PROPERTIES(CReminder,
  VL_PROPERTY(ENTITYPTR, 1, m_penOwner, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 2, m_fWaitTime, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 3, m_iValue, "", 0, 0))
VL_NO_COMPONENTS(CReminder)
VL_STATES(CReminder,
  VL_PROCEDURE(1, -1, Main),
  VL_SUBHANDLER(0x02bf0001, Main, 01),
  VL_SUBHANDLER(0x02bf0002, Main, 02),
  VL_SUBHANDLER(0x02bf0003, Main, 03))
VL_CLASS_RECORD(CReminder, "Reminder", "")

BOOL CReminder::Main(const CEntityEvent &__eeInput) {
  const EReminderInit &eInit = vl::InitEvent<EReminderInit>(__eeInput);
  m_penOwner = eInit.penOwner;
  m_fWaitTime = eInit.fWaitTime;
  m_iValue = eInit.iValue;
  InitAsVoid();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  // A wait of 0 or less sends nothing.
  if (m_fWaitTime > 0.0f) {
    SetTimerAfter(m_fWaitTime);
    Jump(1, 0x02bf0001, FALSE, EBegin());
    return TRUE;
  }
  Jump(1, 0x02bf0003, FALSE, EInternal());
  return TRUE;
}

BOOL CReminder::H0x02bf0001_Main_01(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: return TRUE;
    case EVENTCODE_ETimer: Jump(0x02bf0001, 0x02bf0002, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}

BOOL CReminder::H0x02bf0002_Main_02(const CEntityEvent &__eeInput) {
  if (m_penOwner != nullptr) {
    EReminder eReminder;
    eReminder.iValue = m_iValue;
    m_penOwner->SendEvent(eReminder);
  }
  Jump(0x02bf0002, 0x02bf0003, FALSE, EInternal());
  return TRUE;
}

BOOL CReminder::H0x02bf0003_Main_03(const CEntityEvent &__eeInput) {
  Destroy();
  Return(0x02bf0003, EVoid());
  return TRUE;
}

VL_PROPERTIES(CCyclicReminder,
  VL_PROPERTY(ENTITYPTR, 1, m_penOwner, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 2, m_fWaitTime, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 3, m_iValue, "", 0, 0))
VL_NO_COMPONENTS(CCyclicReminder)
VL_STATES(CCyclicReminder,
  VL_PROCEDURE(1, -1, Main),
  VL_SUBHANDLER(0x125f0001, Main, 01),
  VL_SUBHANDLER(0x125f0002, Main, 02),
  VL_SUBHANDLER(0x125f0003, Main, 03),
  VL_SUBHANDLER(0x125f0004, Main, 04))
VL_CLASS_RECORD(CCyclicReminder, "CyclicReminder", "")

BOOL CCyclicReminder::Main(const CEntityEvent &__eeInput) {
  const ECyclicReminderInit &eInit = vl::InitEvent<ECyclicReminderInit>(__eeInput);
  m_penOwner = eInit.penOwner;
  m_fWaitTime = eInit.fWaitTime;
  m_iValue = eInit.iValue;
  InitAsVoid();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  Jump(1, 0x125f0004, FALSE, EInternal());
  return TRUE;
}

// The loop head. A period of 0 or less is taken as one tick, so the loop never spins without waiting.
BOOL CCyclicReminder::H0x125f0004_Main_04(const CEntityEvent &__eeInput) {
  if (m_fWaitTime > 0.0f) SetTimerAfter(m_fWaitTime);
  else SetTimerAfter(CTimer::TickQuantum);
  Jump(0x125f0004, 0x125f0001, FALSE, EBegin());
  return TRUE;
}

BOOL CCyclicReminder::H0x125f0001_Main_01(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: return TRUE;
    case EVENTCODE_ETimer: Jump(0x125f0001, 0x125f0002, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}

BOOL CCyclicReminder::H0x125f0002_Main_02(const CEntityEvent &__eeInput) {
  if (m_penOwner != nullptr) {
    EReminder eReminder;
    eReminder.iValue = m_iValue;
    m_penOwner->SendEvent(eReminder);
  }
  Jump(0x125f0002, 0x125f0003, FALSE, EInternal());
  return TRUE;
}

BOOL CCyclicReminder::H0x125f0003_Main_03(const CEntityEvent &__eeInput) {
  Jump(0x125f0003, 0x125f0004, FALSE, EInternal());
  return TRUE;
}
