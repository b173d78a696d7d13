#pragma once
// Delayed self-messages: a reminder sends EReminder with its value back to its owner after a wait.
#include <Vorlund/Common/SpawnEvents.h>

// One-shot: waits once, sends at most one EReminder, destroys itself.
class VL_API CReminder : public CRationalEntity {
  VL_ENTITY_CLASS(CReminder, CRationalEntity, 703)
  CEntityPointer m_penOwner;
  FLOAT m_fWaitTime;
  INDEX m_iValue;

  VL_MAIN();
  VL_STATE(WaitForTime, 1);
  VL_STATE(SendReminder, 2);
  VL_STATE(Finish, 3);
};

// Periodic: sends EReminder every period for as long as it exists; only its owner or the level ends it.
class VL_API CCyclicReminder : public CRationalEntity {
  VL_ENTITY_CLASS(CCyclicReminder, CRationalEntity, 4703)
  CEntityPointer m_penOwner;
  FLOAT m_fWaitTime;
  INDEX m_iValue;

  VL_MAIN();
  VL_STATE(StartPeriod, 4);
  VL_STATE(WaitForPeriod, 1);
  VL_STATE(SendReminder, 2);
  VL_STATE(NextPeriod, 3);
};
