// Stand-in classes that exercise the state-procedure machinery: calls, overrides, waits, events
// passed to callers, and classes that share one class ID. They print what happens to the console.
#include "StandinEvents.h"

// Answers every event and keeps no timer: the owner of reminders in tests.
class VL_API CProbe : public CRationalEntity {
  VL_ENTITY_CLASS(CProbe, CRationalEntity, 9001)
  CEntityPointer m_penOther;
  INDEX m_iCount;
  VL_MAIN();
  VL_STATE(CountEvents, 1);
};

VL_PROPERTIES(CProbe,
  VL_PROPERTY(ENTITYPTR, 1, m_penOther, "Other", 'O', nullptr),
  VL_PROPERTY(INDEX, 2, m_iCount, "Count", 'C', 0))
VL_NO_COMPONENTS(CProbe)
VL_STATES(CProbe, VL_PROCEDURE(Main, 1), VL_STEP(CountEvents, 0x23290001))
VL_CLASS_RECORD(CProbe, standins::Probe, "")

BOOL CProbe::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  SetTimerAt(-1.0);
  Jump(stCountEvents, FALSE, EBegin());
  return TRUE;
}
BOOL CProbe::CountEvents(const CEntityEvent &__eeInput) {
  if (__eeInput.ee_slEvent == EVENTCODE_EBegin) return TRUE;
  if (__eeInput.Is<EReminder>()) CPrintF("probe %u got reminder %d\n", en_ulID, (int)__eeInput.As<EReminder>().iValue);
  m_iCount++;
  return TRUE;
}

// Main calls Work and waits for its return; Work waits for EActivate. Main's call state takes EStop
// (so it reaches Main even while Work runs) and then jumps to Stopped, ending Work.
class VL_API CProcBase : public CRationalEntity {
  VL_ENTITY_CLASS(CProcBase, CRationalEntity, 9002)
  INDEX m_iWorkDone;
  VL_MAIN();
  VL_STATE(CallWork, 1);         // calls Work and waits for its return, or for EStop
  VL_STATE(WorkReturned, 2);
  VL_STATE(Work, 0x10);
  VL_STATE(WaitForActivate, 0x11);
  VL_STATE(FinishWork, 0x12);
  VL_STATE(Stopped, 0x20);
};

VL_PROPERTIES(CProcBase, VL_PROPERTY(INDEX, 1, m_iWorkDone, "Work done", 0, 0))
VL_NO_COMPONENTS(CProcBase)
VL_STATES(CProcBase,
  VL_PROCEDURE(Main, 1),
  VL_STEP(CallWork, 0x232a0001),
  VL_STEP(WorkReturned, 0x232a0002),
  VL_PROCEDURE(Work, 0x232a0010),
  VL_STEP(WaitForActivate, 0x232a0011),
  VL_STEP(FinishWork, 0x232a0012),
  VL_PROCEDURE(Stopped, 0x232a0020))
VL_CLASS_RECORD(CProcBase, standins::ProcBase, "")

BOOL CProcBase::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  Jump(stCallWork, FALSE, EBegin());
  return TRUE;
}
BOOL CProcBase::CallWork(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: Call(stWork, TRUE, EVoid()); return TRUE;
    case EVENTCODE_EReturn: Jump(stWorkReturned, FALSE, EInternal()); return TRUE;
    case EStop::Code: CPrintF("main: stop\n"); Jump(stStopped, TRUE, EVoid()); return TRUE;
    default: return FALSE;
  }
}
BOOL CProcBase::WorkReturned(const CEntityEvent &__eeInput) {
  CPrintF("main: work returned\n");
  Return(EVoid());
  return TRUE;
}
BOOL CProcBase::Work(const CEntityEvent &__eeInput) {
  CPrintF("base work\n");
  SetTimerAt(-1.0);
  Jump(stWaitForActivate, FALSE, EBegin());
  return TRUE;
}
BOOL CProcBase::WaitForActivate(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: return TRUE;
    case EActivate::Code: UnsetTimer(); Jump(stFinishWork, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}
BOOL CProcBase::FinishWork(const CEntityEvent &__eeInput) {
  m_iWorkDone++;
  Return(EReturn());
  return TRUE;
}
BOOL CProcBase::Stopped(const CEntityEvent &__eeInput) {
  CPrintF("stopped\n");
  return TRUE;
}

// Overrides Work; runs the base version without override, so it does not call itself again.
class VL_API CProcDerived : public CProcBase {
  VL_ENTITY_CLASS(CProcDerived, CProcBase, 9003)
  VL_STATE(Work, 0x10);
  VL_STATE(CallBaseWork, 1);
  VL_STATE(BaseWorkReturned, 2);
};

VL_NO_PROPERTIES(CProcDerived)
VL_NO_COMPONENTS(CProcDerived)
VL_STATES(CProcDerived,
  VL_OVERRIDE(Work, 0x232b0010, CProcBase::stWork),
  VL_STEP(CallBaseWork, 0x232b0001),
  VL_STEP(BaseWorkReturned, 0x232b0002))
VL_CLASS_RECORD(CProcDerived, standins::ProcDerived, "")

BOOL CProcDerived::Work(const CEntityEvent &__eeInput) {
  CPrintF("derived work\n");
  Jump(stCallBaseWork, FALSE, EBegin());
  return TRUE;
}
BOOL CProcDerived::CallBaseWork(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: Call(CProcBase::stWork, FALSE, EVoid()); return TRUE;
    case EVENTCODE_EReturn: Jump(stBaseWorkReturned, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}
BOOL CProcDerived::BaseWorkReturned(const CEntityEvent &__eeInput) {
  CPrintF("derived work done\n");
  Return(EReturn());
  return TRUE;
}

// Two classes with one class ID: the same state and event numbers mean different things to each.
class VL_API CSameA : public CRationalEntity {
  VL_ENTITY_CLASS(CSameA, CRationalEntity, 9004)
  INDEX m_iA;
  VL_MAIN();
  VL_STATE(WaitForTheirEvent, 1);
};
VL_PROPERTIES(CSameA, VL_PROPERTY(INDEX, 1, m_iA, "A", 0, 11))
VL_NO_COMPONENTS(CSameA)
VL_STATES(CSameA, VL_PROCEDURE(Main, 1), VL_STEP(WaitForTheirEvent, 0x232c0001))
VL_CLASS_RECORD(CSameA, "SameA", "")
BOOL CSameA::Main(const CEntityEvent &__eeInput) {
  Jump(stWaitForTheirEvent, FALSE, EBegin());
  return TRUE;
}
BOOL CSameA::WaitForTheirEvent(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ESameA>()) CPrintF("A got ESameA %d\n", (int)__eeInput.As<ESameA>().iA);
  return TRUE;
}

class VL_API CSameB : public CRationalEntity {
  VL_ENTITY_CLASS(CSameB, CRationalEntity, 9004)
  FLOAT m_fB;
  VL_MAIN();
  VL_STATE(WaitForTheirEvent, 1);
};
VL_PROPERTIES(CSameB, VL_PROPERTY(FLOAT, 1, m_fB, "B", 0, 2.5f))
VL_NO_COMPONENTS(CSameB)
VL_STATES(CSameB, VL_PROCEDURE(Main, 1), VL_STEP(WaitForTheirEvent, 0x232c0001))
VL_CLASS_RECORD(CSameB, "SameB", "")
BOOL CSameB::Main(const CEntityEvent &__eeInput) {
  Jump(stWaitForTheirEvent, FALSE, EBegin());
  return TRUE;
}
BOOL CSameB::WaitForTheirEvent(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ESameB>()) CPrintF("B got ESameB %g\n", (double)__eeInput.As<ESameB>().fB);
  return TRUE;
}

// An entity without a state stack: its Main runs once when it is initialised.
class VL_API CPlainProbe : public CEntity {
  VL_ENTITY_CLASS(CPlainProbe, CEntity, 9005)
  VL_MAIN();
};
VL_NO_PROPERTIES(CPlainProbe)
VL_NO_COMPONENTS(CPlainProbe)
VL_STATES(CPlainProbe, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CPlainProbe, "PlainProbe", "")
BOOL CPlainProbe::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  CPrintF("plain main %s\n", __eeInput.Is<EStart>() ? "with EStart" : "");
  return TRUE;
}

// Ends the game with a fatal error when triggered, as a class does that cannot find a class it needs.
class VL_API CFatalProbe : public CRationalEntity {
  VL_ENTITY_CLASS(CFatalProbe, CRationalEntity, 9006)
  VL_MAIN();
  VL_STATE(WaitForTrigger, 1);
};
VL_NO_PROPERTIES(CFatalProbe)
VL_NO_COMPONENTS(CFatalProbe)
VL_STATES(CFatalProbe, VL_PROCEDURE(Main, 1), VL_STEP(WaitForTrigger, 0x232e0001))
VL_CLASS_RECORD(CFatalProbe, "FatalProbe", "")
BOOL CFatalProbe::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  Jump(stWaitForTrigger, FALSE, EBegin());
  return TRUE;
}
BOOL CFatalProbe::WaitForTrigger(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) FatalError("probe %u ends the game", (unsigned)en_ulID);
  return TRUE;
}
