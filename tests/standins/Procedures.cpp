// Stand-in classes that exercise the state-procedure machinery: calls, overrides, waits, events
// passed to callers, and classes that share one class ID. They print what happens to the console.
#include "StandinEvents.h"

// Answers every event and keeps no timer: the owner of reminders in tests.
class VL_API CProbe : public CRationalEntity {
  VL_ENTITY_CLASS(CProbe, CRationalEntity, 9001)
  CEntityPointer m_penOther;
  INDEX m_iCount;
  VL_HANDLER(Main);
  VL_HANDLER(H0x23290001_Main_01);
};

VL_PROPERTIES(CProbe,
  VL_PROPERTY(ENTITYPTR, 1, m_penOther, "Other", 'O', nullptr),
  VL_PROPERTY(INDEX, 2, m_iCount, "Count", 'C', 0))
VL_NO_COMPONENTS(CProbe)
VL_STATES(CProbe, VL_LEGACY_PROCEDURE(1, -1, Main), VL_LEGACY_SUBHANDLER(0x23290001, Main, 01))
VL_CLASS_RECORD(CProbe, "Probe", "")

BOOL CProbe::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  SetTimerAt(-1.0);
  Jump(0x23290001, FALSE, EBegin());
  return TRUE;
}
BOOL CProbe::H0x23290001_Main_01(const CEntityEvent &__eeInput) {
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
  VL_HANDLER(Main);
  VL_HANDLER(H0x232a0001_Main_01);
  VL_HANDLER(H0x232a0002_Main_02);
  VL_HANDLER(Work);
  VL_HANDLER(H0x232a0011_Work_01);
  VL_HANDLER(H0x232a0012_Work_02);
  VL_HANDLER(Stopped);
};

VL_PROPERTIES(CProcBase, VL_PROPERTY(INDEX, 1, m_iWorkDone, "Work done", 0, 0))
VL_NO_COMPONENTS(CProcBase)
VL_STATES(CProcBase,
  VL_LEGACY_PROCEDURE(1, -1, Main),
  VL_LEGACY_SUBHANDLER(0x232a0001, Main, 01),
  VL_LEGACY_SUBHANDLER(0x232a0002, Main, 02),
  VL_LEGACY_PROCEDURE(0x232a0010, -1, Work),
  VL_LEGACY_SUBHANDLER(0x232a0011, Work, 01),
  VL_LEGACY_SUBHANDLER(0x232a0012, Work, 02),
  VL_LEGACY_PROCEDURE(0x232a0020, -1, Stopped))
VL_CLASS_RECORD(CProcBase, "ProcBase", "")

BOOL CProcBase::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  Jump(0x232a0001, FALSE, EBegin());
  return TRUE;
}
BOOL CProcBase::H0x232a0001_Main_01(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: Call(0x232a0010, TRUE, EVoid()); return TRUE;
    case EVENTCODE_EReturn: Jump(0x232a0002, FALSE, EInternal()); return TRUE;
    case EStop::Code: CPrintF("main: stop\n"); Jump(0x232a0020, TRUE, EVoid()); return TRUE;
    default: return FALSE;
  }
}
BOOL CProcBase::H0x232a0002_Main_02(const CEntityEvent &__eeInput) {
  CPrintF("main: work returned\n");
  Return(EVoid());
  return TRUE;
}
BOOL CProcBase::Work(const CEntityEvent &__eeInput) {
  CPrintF("base work\n");
  SetTimerAt(-1.0);
  Jump(0x232a0011, FALSE, EBegin());
  return TRUE;
}
BOOL CProcBase::H0x232a0011_Work_01(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: return TRUE;
    case EActivate::Code: UnsetTimer(); Jump(0x232a0012, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}
BOOL CProcBase::H0x232a0012_Work_02(const CEntityEvent &__eeInput) {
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
  VL_HANDLER(Work);
  VL_HANDLER(H0x232b0001_Work_01);
  VL_HANDLER(H0x232b0002_Work_02);
};

VL_NO_PROPERTIES(CProcDerived)
VL_NO_COMPONENTS(CProcDerived)
VL_STATES(CProcDerived,
  VL_LEGACY_PROCEDURE(0x232b0010, 0x232a0010, Work),
  VL_LEGACY_SUBHANDLER(0x232b0001, Work, 01),
  VL_LEGACY_SUBHANDLER(0x232b0002, Work, 02))
VL_CLASS_RECORD(CProcDerived, "ProcDerived", "")

BOOL CProcDerived::Work(const CEntityEvent &__eeInput) {
  CPrintF("derived work\n");
  Jump(0x232b0001, FALSE, EBegin());
  return TRUE;
}
BOOL CProcDerived::H0x232b0001_Work_01(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: Call(0x232a0010, FALSE, EVoid()); return TRUE;
    case EVENTCODE_EReturn: Jump(0x232b0002, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}
BOOL CProcDerived::H0x232b0002_Work_02(const CEntityEvent &__eeInput) {
  CPrintF("derived work done\n");
  Return(EReturn());
  return TRUE;
}

// Two classes with one class ID: the same state and event numbers mean different things to each.
class VL_API CSameA : public CRationalEntity {
  VL_ENTITY_CLASS(CSameA, CRationalEntity, 9004)
  INDEX m_iA;
  VL_HANDLER(Main);
  VL_HANDLER(H0x232c0001_Main_01);
};
VL_PROPERTIES(CSameA, VL_PROPERTY(INDEX, 1, m_iA, "A", 0, 11))
VL_NO_COMPONENTS(CSameA)
VL_STATES(CSameA, VL_LEGACY_PROCEDURE(1, -1, Main), VL_LEGACY_SUBHANDLER(0x232c0001, Main, 01))
VL_CLASS_RECORD(CSameA, "SameA", "")
BOOL CSameA::Main(const CEntityEvent &__eeInput) {
  Jump(0x232c0001, FALSE, EBegin());
  return TRUE;
}
BOOL CSameA::H0x232c0001_Main_01(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ESameA>()) CPrintF("A got ESameA %d\n", (int)__eeInput.As<ESameA>().iA);
  return TRUE;
}

class VL_API CSameB : public CRationalEntity {
  VL_ENTITY_CLASS(CSameB, CRationalEntity, 9004)
  FLOAT m_fB;
  VL_HANDLER(Main);
  VL_HANDLER(H0x232c0001_Main_01);
};
VL_PROPERTIES(CSameB, VL_PROPERTY(FLOAT, 1, m_fB, "B", 0, 2.5f))
VL_NO_COMPONENTS(CSameB)
VL_STATES(CSameB, VL_LEGACY_PROCEDURE(1, -1, Main), VL_LEGACY_SUBHANDLER(0x232c0001, Main, 01))
VL_CLASS_RECORD(CSameB, "SameB", "")
BOOL CSameB::Main(const CEntityEvent &__eeInput) {
  Jump(0x232c0001, FALSE, EBegin());
  return TRUE;
}
BOOL CSameB::H0x232c0001_Main_01(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ESameB>()) CPrintF("B got ESameB %g\n", (double)__eeInput.As<ESameB>().fB);
  return TRUE;
}

// An entity without a state stack: its Main runs once when it is initialised.
class VL_API CPlainProbe : public CEntity {
  VL_ENTITY_CLASS(CPlainProbe, CEntity, 9005)
  VL_HANDLER(Main);
};
VL_NO_PROPERTIES(CPlainProbe)
VL_NO_COMPONENTS(CPlainProbe)
VL_STATES(CPlainProbe, VL_LEGACY_PROCEDURE(1, -1, Main))
VL_CLASS_RECORD(CPlainProbe, "PlainProbe", "")
BOOL CPlainProbe::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  CPrintF("plain main %s\n", __eeInput.Is<EStart>() ? "with EStart" : "");
  return TRUE;
}
