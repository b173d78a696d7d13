// The state-procedure machinery as classes see it: calls, overrides, waits, events passed down to
// callers, classes sharing IDs, references held by events.
#include "Harness.h"
#include "standins/StandinEvents.h"
#include <cstring>
#include <limits>

namespace {

class Machinery : public EngineTest {};

TEST_F(Machinery, OverrideRunsDerivedProcedureAndItsBaseOnce) {
  CEntityPointer pen = Create("Classes\\TestProcDerived.ecl");
  pen->Initialize();
  // The derived Work runs in place of the base one and calls the base version without override.
  std::vector<CTString> expected = {"derived work\n", "base work\n"};
  EXPECT_EQ(_pRecorder->rec_astrConsole, expected);
  pen->SendEvent(EActivate());
  expected.push_back("derived work done\n");
  expected.push_back("main: work returned\n");
  EXPECT_EQ(_pRecorder->rec_astrConsole, expected);
  EXPECT_EQ(_pRecorder->rec_astrConsole.size(), 4u);
}

TEST_F(Machinery, BaseClassRunsItsOwnProcedure) {
  CEntityPointer pen = Create("Classes\\TestProcBase.ecl");
  pen->Initialize();
  EXPECT_EQ(_pRecorder->ConsoleText(), "base work\n");
}

TEST_F(Machinery, UnhandledEventReachesCallerWhichEndsTheCalledProcedure) {
  CEntityPointer pen = Create("Classes\\TestProcBase.ecl");
  pen->Initialize();
  auto *pren = static_cast<CRationalEntity *>(pen.get());
  ASSERT_EQ(pren->en_stslStateStack.size(), 2u);  // Main waiting for Work, Work waiting
  pen->SendEvent(EStop());
  EXPECT_EQ(_pRecorder->ConsoleText(), "base work\nmain: stop\nstopped\n");
  ASSERT_EQ(pren->en_stslStateStack.size(), 1u);
  EXPECT_EQ(pren->en_stslStateStack[0].sse_slState, 0x232a0020);
  // Work is gone: EActivate no longer finishes it.
  pen->SendEvent(EActivate());
  EXPECT_EQ(pen->PropertyValue<INDEX>(pen->PropertyForName("Work done")), 0);
}

TEST_F(Machinery, EntityWithoutStateStackRunsMainOnceWhenInitialised) {
  CEntityPointer pen = Create("Classes\\TestPlainProbe.ecl");
  pen->Initialize(EStart());
  EXPECT_EQ(_pRecorder->ConsoleText(), "plain main with EStart\n");
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  pen->SendEvent(EStop());  // nothing takes it, nothing breaks
  EXPECT_FALSE(EventsTo(pen, EStop::Code).at(0).bHandled);
}

TEST_F(Machinery, WaitWithoutTimeoutGetsNoTimerEvent) {
  CEntityPointer pen = Create("Classes\\TestProbe.ecl");
  pen->Initialize();
  m_pwo->RunTicks(200);
  EXPECT_TRUE(EventsTo(pen, ETimer::Code).empty());
  EXPECT_FALSE(static_cast<CRationalEntity *>(pen.get())->IsTimerSet());
}

TEST_F(Machinery, ClassesSharingAClassIdResolveTheirOwnStatesEventsAndProperties) {
  CEntityPointer penA = Create("Classes\\TestSameA.ecl");
  CEntityPointer penB = Create("Classes\\TestSameB.ecl");
  penA->Initialize();
  penB->Initialize();
  ESameA eA;
  eA.iA = 7;
  ESameB eB;
  eB.fB = 1.5f;
  penA->SendEvent(eA);
  penB->SendEvent(eB);
  EXPECT_EQ(_pRecorder->ConsoleText(), "A got ESameA 7\nB got ESameB 1.5\n");
  // One property ID, two meanings.
  const ULONG ulID = (9004u << 8) + 1;
  EXPECT_EQ(penA->PropertyForID(ulID)->ep_eptType, CEntityProperty::EPT_INDEX);
  EXPECT_EQ(penB->PropertyForID(ulID)->ep_eptType, CEntityProperty::EPT_FLOAT);
  EXPECT_EQ(penA->PropertyValue<INDEX>(penA->PropertyForID(ulID)), 11);
  EXPECT_FLOAT_EQ(penB->PropertyValue<FLOAT>(penB->PropertyForID(ulID)), 2.5f);
}

TEST_F(Machinery, ClassTestsByEditorName) {
  CEntityPointer pen = Create("Classes\\TestProcDerived.ecl");
  EXPECT_TRUE(pen->IsOfClass(standins::ProcDerived));
  EXPECT_FALSE(pen->IsOfClass(standins::ProcBase));
  EXPECT_TRUE(pen->IsDerivedFromClass(standins::ProcBase));
  EXPECT_TRUE(pen->IsDerivedFromClass(CRationalEntity_DLLClass.dec_strName));
  EXPECT_FALSE(pen->IsDerivedFromClass(standins::Probe));
  EXPECT_EQ(pen->GetClass()->dec_pdecBase, Create("Classes\\TestProcBase.ecl")->GetClass());
}

// The test keeps the last names it was asked by their text's address: a text changed in place is a new
// name, and a name no record has is none.
TEST_F(Machinery, ClassTestsReadTheNameEachTimeEvenAtTheSameAddress) {
  CEntityPointer pen = Create("Classes\\TestProcDerived.ecl");
  char achName[64];
  for (int iRound = 0; iRound < 2; iRound++) {
    std::strcpy(achName, standins::ProcBase);
    EXPECT_TRUE(pen->IsDerivedFromClass(achName));
    std::strcpy(achName, standins::Probe);
    EXPECT_FALSE(pen->IsDerivedFromClass(achName));
    std::strcpy(achName, "No class has this name");
    EXPECT_FALSE(pen->IsDerivedFromClass(achName));
    std::strcpy(achName, CEntity_DLLClass.dec_strName);
    EXPECT_TRUE(pen->IsDerivedFromClass(achName)) << "the engine's own bases are records too";
  }
  EXPECT_FALSE(pen->IsDerivedFromClass(nullptr));
  EXPECT_FALSE(pen->IsDerivedFromClass(""));
}

TEST_F(Machinery, EventsHoldingEntityPointersLeaveReferenceCountsAsTheyWere) {
  CEntityPointer penTarget = Create("Classes\\TestProbe.ecl");
  CEntityPointer penCaused = Create("Classes\\TestProbe.ecl");
  penTarget->Initialize();
  const INDEX ctBefore = penCaused->GetReferenceCount();
  {
    ETrigger eTrigger;
    eTrigger.penCaused = penCaused;
    EXPECT_EQ(penCaused->GetReferenceCount(), ctBefore + 1);
    ETrigger eCopy(eTrigger);
    ETrigger eAssigned;
    eAssigned = eCopy;
    eAssigned = eAssigned;  // self-assignment keeps the reference
    EXPECT_EQ(penCaused->GetReferenceCount(), ctBefore + 3);
    std::unique_ptr<CEntityEvent> peeCopy(eTrigger.MakeCopy());
    EXPECT_EQ(penCaused->GetReferenceCount(), ctBefore + 4);
    penTarget->SendEvent(eTrigger);
    ClearToDefault(eAssigned);
    EXPECT_EQ(eAssigned.penCaused.get(), nullptr);
  }
  EXPECT_EQ(penCaused->GetReferenceCount(), ctBefore);
  EXPECT_EQ(EventsTo(penTarget, ETrigger::Code).size(), 1u);
}

TEST_F(Machinery, EventsArriveInTheOrderSentAndNeverInsideTheSendersHandler) {
  CEntityPointer penA = Create("Classes\\TestProbe.ecl");
  CEntityPointer penB = Create("Classes\\TestProbe.ecl");
  penA->Initialize();
  penB->Initialize();
  {
    // Inside an engine step the events wait until the step has returned.
    CWorld::Step step(m_pwo.get());
    EReminder e1, e2;
    e1.iValue = 1;
    e2.iValue = 2;
    penB->SendEvent(e1);
    penA->SendEvent(e2);
    EXPECT_TRUE(_pRecorder->rec_aeEvents.empty() || EventsTo(penA, EReminder::Code).empty());
  }
  EXPECT_EQ(_pRecorder->ConsoleText(), CTString::Format("probe %u got reminder 1\nprobe %u got reminder 2\n",
                                                        penB->en_ulID, penA->en_ulID));
}

// Without the list (a long run of the host), every delivered event is still counted and handed to the
// sink, in the order the list would hold them.
TEST_F(Machinery, EventsAreCountedAndHandedOnWhenTheListIsOff) {
  CEntityPointer penA = Create("Classes\\TestProbe.ecl");
  CEntityPointer penB = Create("Classes\\TestProbe.ecl");
  penA->Initialize();
  penB->Initialize();
  auto send = [&] {
    CWorld::Step step(m_pwo.get());
    penB->SendEvent(EReminder());
    penA->SendEvent(EStop());
  };
  _pRecorder->Clear();
  send();
  const std::vector<CRecordedEvent> aeListed = _pRecorder->rec_aeEvents;
  ASSERT_EQ(aeListed.size(), 2u);
  EXPECT_EQ(_pRecorder->rec_ctEvents, 2);

  std::vector<CRecordedEvent> aeSunk;
  _pRecorder->rec_bEvents = FALSE;
  _pRecorder->rec_pEventSink = [&](const CRecordedEvent &re) { aeSunk.push_back(re); };
  send();
  _pRecorder->rec_pEventSink = nullptr;
  _pRecorder->rec_bEvents = TRUE;
  EXPECT_EQ(_pRecorder->rec_aeEvents.size(), 2u);
  EXPECT_EQ(_pRecorder->rec_ctEvents, 4);
  ASSERT_EQ(aeSunk.size(), 2u);
  for (size_t i = 0; i < 2; i++) {
    EXPECT_EQ(aeSunk[i].slReceiver, aeListed[i].slReceiver);
    EXPECT_EQ(aeSunk[i].slCode, aeListed[i].slCode);
    EXPECT_EQ(aeSunk[i].bHandled, aeListed[i].bHandled);
  }
  _pRecorder->Clear();
  EXPECT_EQ(_pRecorder->rec_ctEvents, 0);
}

// Queued copies live in storage that earlier copies gave back: each delivery still carries the values
// of its own event, in the order sent.
TEST_F(Machinery, QueuedCopiesInReusedStorageKeepTheirOwnValues) {
  CEntityPointer pen = Create("Classes\\TestProbe.ecl");
  pen->Initialize();
  CTString strExpected;
  for (INDEX iRound = 0; iRound < 3; iRound++) {
    CWorld::Step step(m_pwo.get());
    for (INDEX i = 0; i < 4; i++) {
      EReminder e;
      e.iValue = iRound * 10 + i;
      pen->SendEvent(e);
      strExpected += CTString::Format("probe %u got reminder %d\n", pen->en_ulID, (int)e.iValue);
    }
  }
  EXPECT_EQ(_pRecorder->ConsoleText(), strExpected);
}

// Events of any size are copied whole, also those larger than the sizes whose storage is kept.
TEST_F(Machinery, CopiesOfSmallAndLargeEventsHoldTheirValues) {
  class ESmall : public TEntityEvent<ESmall, EVENTCODE(0x7E01, 1)> {
   public:
    INDEX iValue = 0;
  };
  class ELarge : public TEntityEvent<ELarge, EVENTCODE(0x7E01, 2)> {
   public:
    INDEX aiValues[100] = {};
  };
  std::vector<std::unique_ptr<CEntityEvent>> apee;
  for (INDEX iRound = 0; iRound < 2; iRound++) {
    for (INDEX i = 0; i < 3; i++) {
      ESmall eSmall;
      eSmall.iValue = iRound * 10 + i;
      ELarge eLarge;
      for (INDEX k = 0; k < 100; k++) eLarge.aiValues[k] = iRound * 1000 + i * 100 + k;
      apee.emplace_back(eSmall.MakeCopy());
      apee.emplace_back(eLarge.MakeCopy());
    }
    for (INDEX i = 0; i < 3; i++) {
      EXPECT_EQ(apee[(size_t)(2 * i)]->As<ESmall>().iValue, iRound * 10 + i);
      const ELarge &eLarge = apee[(size_t)(2 * i + 1)]->As<ELarge>();
      for (INDEX k = 0; k < 100; k++) ASSERT_EQ(eLarge.aiValues[k], iRound * 1000 + i * 100 + k);
    }
    apee.clear();  // the next round takes the storage this one gave back
  }
}

TEST_F(Machinery, NoEventReachesADestroyedEntity) {
  CEntityPointer pen = Create("Classes\\TestProbe.ecl");
  pen->Initialize();
  {
    CWorld::Step step(m_pwo.get());
    pen->SendEvent(EStop());
    pen->Destroy();
  }
  EXPECT_TRUE(EventsTo(pen, EStop::Code).empty());
  EXPECT_FALSE(IsInWorld(pen->en_ulID));
  EXPECT_EQ(pen->GetReferenceCount(), 1);  // only ours is left
}

TEST_F(Machinery, TimersFallDueInTheTickThatReachesThemEarliestFirst) {
  CEntityPointer pen1 = Create("Classes\\TestProbe.ecl");
  CEntityPointer pen2 = Create("Classes\\TestProbe.ecl");
  pen1->Initialize();
  pen2->Initialize();
  static_cast<CRationalEntity *>(pen1.get())->SetTimerAfter(0.30);
  static_cast<CRationalEntity *>(pen2.get())->SetTimerAfter(0.25);
  m_pwo->RunTicks(10);
  auto aev1 = EventsTo(pen1, ETimer::Code);
  auto aev2 = EventsTo(pen2, ETimer::Code);
  ASSERT_EQ(aev1.size(), 1u);
  ASSERT_EQ(aev2.size(), 1u);
  EXPECT_EQ(aev1[0].iTick, 6);
  EXPECT_EQ(aev2[0].iTick, 5);
}

// Timers due at one time fire in the order they were set, however they interleave with timers for other
// times and with timers set again, also after a save and load between.
TEST_F(Machinery, TimersDueTogetherFireInTheOrderSet) {
  for (BOOL bSaved : {FALSE, TRUE}) {
    SCOPED_TRACE(bSaved ? "saved and loaded" : "as set");
    NewWorld();
    std::vector<ULONG> aulIDs;
    for (INDEX i = 0; i < 6; i++) {
      CEntity *pen = Create("Classes\\TestProbe.ecl");
      pen->Initialize();
      aulIDs.push_back(pen->en_ulID);
    }
    auto Set = [&](INDEX i, TIME tm) { static_cast<CRationalEntity *>(m_pwo->EntityFromID(aulIDs[(size_t)i]))->SetTimerAt(tm); };
    Set(0, 0.5);
    Set(1, 0.3);
    Set(2, 0.5);
    Set(3, 0.5);
    Set(4, 0.3);
    Set(5, 0.5);
    Set(2, -1);   // unset
    Set(3, 0.5);  // set again: now after 5
    if (bSaved) {
      CTMemoryStream strm = Save();
      NewWorld();
      m_pwo->Load_t(strm);
    }
    _pRecorder->Clear();
    m_pwo->RunTicks(12);
    std::vector<ULONG> aulFired;
    for (const CRecordedEvent &re : _pRecorder->rec_aeEvents) {
      if (re.slCode == ETimer::Code) aulFired.push_back((ULONG)re.slReceiver);
    }
    EXPECT_EQ(aulFired, (std::vector<ULONG>{aulIDs[1], aulIDs[4], aulIDs[0], aulIDs[5], aulIDs[3]}));
  }
}

// Enough timers that their table grows several times, unset and set again out of the order they were
// set in: each one left fires once, at its own time, and none that was unset fires.
TEST_F(Machinery, ManyTimersSetUnsetAndSetAgainEachFireOnceAtTheirTime) {
  const INDEX ct = 500;
  std::vector<CEntityPointer> apen;
  for (INDEX i = 0; i < ct; i++) {
    apen.push_back(Create("Classes\\TestProbe.ecl"));
    apen.back()->Initialize();
  }
  auto Ren = [&](INDEX i) { return static_cast<CRationalEntity *>(apen[(size_t)i].get()); };
  std::vector<INDEX> aiTick((size_t)ct, -1);
  for (INDEX i = 0; i < ct; i++) {
    Ren(i)->SetTimerAt(0.1 * (1 + i % 7));
    aiTick[(size_t)i] = 2 * (1 + i % 7);
  }
  for (INDEX i = ct; i-- > 0;) {
    if (i % 3 == 0) {
      Ren(i)->SetTimerAt(-1);
      aiTick[(size_t)i] = -1;
    } else if (i % 5 == 0) {
      Ren(i)->SetTimerAt(0.1 * (1 + (i + 3) % 7));
      aiTick[(size_t)i] = 2 * (1 + (i + 3) % 7);
    }
  }
  m_pwo->RunTicks(20);
  for (INDEX i = 0; i < ct; i++) {
    SCOPED_TRACE(i);
    const auto aev = EventsTo(apen[(size_t)i], ETimer::Code);
    if (aiTick[(size_t)i] < 0) {
      EXPECT_TRUE(aev.empty());
    } else {
      ASSERT_EQ(aev.size(), 1u);
      EXPECT_EQ(aev[0].iTick, aiTick[(size_t)i]);
    }
  }
}

// A time that is not a number arms no timer, as a negative one does, and keeps every other timer going.
TEST_F(Machinery, ATimerSetToNoNumberArmsNoneAndStopsNoOther) {
  CEntityPointer penOdd = Create("Classes\\TestProbe.ecl");
  CEntityPointer penOther = Create("Classes\\TestProbe.ecl");
  penOdd->Initialize();
  penOther->Initialize();
  auto *prenOdd = static_cast<CRationalEntity *>(penOdd.get());
  prenOdd->SetTimerAt(std::numeric_limits<TIME>::quiet_NaN());
  EXPECT_FALSE(prenOdd->IsTimerSet());
  static_cast<CRationalEntity *>(penOther.get())->SetTimerAfter(0.25);
  m_pwo->RunTicks(20);
  EXPECT_TRUE(EventsTo(penOdd, ETimer::Code).empty());
  ASSERT_EQ(EventsTo(penOther, ETimer::Code).size(), 1u);
  EXPECT_EQ(EventsTo(penOther, ETimer::Code)[0].iTick, 5);
}

TEST_F(Machinery, ATimerAlreadyDueFiresInTheNextTick) {
  CEntityPointer pen = Create("Classes\\TestProbe.ecl");
  pen->Initialize();
  m_pwo->RunTicks(3);
  static_cast<CRationalEntity *>(pen.get())->SetTimerAfter(0.0);
  static_cast<CRationalEntity *>(pen.get())->SetTimerAt(-1.0);
  static_cast<CRationalEntity *>(pen.get())->SetTimerAfter(-1.0);
  m_pwo->RunTicks(3);
  auto aev = EventsTo(pen, ETimer::Code);
  ASSERT_EQ(aev.size(), 1u);
  EXPECT_EQ(aev[0].iTick, 4);
}

TEST_F(Machinery, MissingClassFileIsAClearError) {
  try {
    Create("Classes\\NoSuchClass.ecl");
    FAIL() << "expected an error";
  } catch (const CEngineError &err) {
    EXPECT_NE(CTString(err.what()).FindSubstr("NoSuchClass.ecl"), -1) << err.what();
  }
  EXPECT_EQ(m_pwo->EntityCount(), 0);
}

TEST_F(Machinery, ClassInitRunsOnceAndClassEndOnRelease) {
  Create("Classes\\TestProcDerived.ecl");
  Create("Classes\\TestProcDerived.ecl");
  std::vector<CTString> inits;
  for (const CRecordedHook &h : _pRecorder->rec_ahHooks) if (h.strHook == "ClassInit") inits.push_back(h.strClass);
  // The base before the derived class, each once.
  std::vector<CTString> expected = {"CEntity", "CLiveEntity", "CRationalEntity", "CProcBase", "CProcDerived"};
  EXPECT_EQ(inits, expected);
  m_pwo.reset();
  _pRecorder->rec_ahHooks.clear();
  _pClassLibrary->ReleaseClasses();
  ASSERT_FALSE(_pRecorder->rec_ahHooks.empty());
  EXPECT_EQ(_pRecorder->rec_ahHooks.front().strClass, "CProcDerived");
  EXPECT_EQ(_pRecorder->rec_ahHooks.front().strHook, "ClassEnd");
}

// The worked example of docs/classes.md: a trigger, a second's wait, the alarm's call, two more seconds,
// then watching again; a trigger during the waits is dropped.
TEST_F(Machinery, GuardOfTheClassGuideWaitsCallsAndWaitsAgain) {
  CEntityPointer penTarget = Create("Classes\\TestProbe.ecl");
  penTarget->Initialize();
  CEntityPointer penGuard = Create("Classes\\TestGuard.ecl");
  penGuard->PropertyValue<CEntityPointer>(penGuard->PropertyForName("Target")) = penTarget;
  penGuard->Initialize();
  auto Alarms = [&]() { return EventsTo(penTarget, ETrigger::Code).size(); };

  penGuard->SendEvent(ETrigger());
  m_pwo->RunTicks(19);
  EXPECT_EQ(Alarms(), 0u);
  penGuard->SendEvent(ETrigger());  // inside the first wait: dropped
  m_pwo->RunTicks(1);
  ASSERT_EQ(Alarms(), 1u);
  EXPECT_EQ(EventsTo(penTarget, ETrigger::Code)[0].iTick, 20);
  EXPECT_FALSE(EventsTo(penGuard, ETrigger::Code)[1].bHandled);

  penGuard->SendEvent(ETrigger());  // inside the second wait: dropped too
  m_pwo->RunTicks(40);
  EXPECT_EQ(Alarms(), 1u);
  const auto &stack = static_cast<CRationalEntity *>(penGuard.get())->en_stslStateStack;
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0].sse_slState, 0x23a00001);  // watching again

  penGuard->SendEvent(ETrigger());
  m_pwo->RunTicks(20);
  EXPECT_EQ(Alarms(), 2u);
}

// An error that leaves a step while events wait delivers none of them on the way out, so a second error
// (here a handler's fatal error) cannot end the program; they are delivered by the next step.
TEST_F(Machinery, AStepLeftByAnErrorKeepsItsEventsForTheNextStep) {
  CEntityPointer pen = Create("Classes\\TestFatalProbe.ecl");
  pen->Initialize();
  EXPECT_THROW(
      {
        CWorld::Step step(m_pwo.get());
        pen->SendEvent(ETrigger());
        ThrowF_t("the step's own error");
      },
      CEngineError);
  EXPECT_TRUE(EventsTo(pen, ETrigger::Code).empty());
  try {
    m_pwo->RunTick();
    ADD_FAILURE() << "the trigger was not delivered";
  } catch (const CFatalError &err) {
    EXPECT_NE(std::string(err.what()).find("ends the game"), std::string::npos) << err.what();
  }
}

}  // namespace
