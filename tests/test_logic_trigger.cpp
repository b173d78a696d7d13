// The trigger among listeners, triggered by Ava or by other entities.
#include "LogicHarness.h"
#include <climits>
#include <Vorlund/Common/Global.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Effects/EnvironmentParticlesHolder.h>
#include <Vorlund/Logic/Trigger.h>
#include <string>
#include <vector>

namespace {

// Tests here write a level as text, run it, send events to a trigger, and judge by the lines that
// listeners and players print and by the events recorded. T() searches the present world at every
// call, so a pointer got before a new world was made must not be used after it.
class LogicTrigger : public LogicTest {
protected:
  static std::string Trigger(const std::string &strProperties) { return Named("Classes\\Trigger.ecl", strProperties); }
  CTrigger *T() { return dynamic_cast<CTrigger *>(m_pwo->EntityWithName("T")); }
  void Send(const CEntityEvent &ee, INDEX ctTicks = 1) { SendTo("T", ee, ctTicks); }
};

// ---- setting up

TEST_F(LogicTrigger, IsAnEditorModelInItsOwnColourAtFullDetail) {
  Play(Listener("A") + Trigger("  \"Target 01\" = @\"A\"\n  \"Trigger Colour\" = 0x12345678\n"));
  CTrigger *pen = T();
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  ASSERT_NE(pen->GetModelObject(), nullptr);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\Trigger.mdl");
  EXPECT_EQ(pen->GetModelObject()->mo_toTexture.GetName(), "Models\\Editor\\Camera.tex");
  FLOAT3D vLight(0, 0, 0);
  COLOR colLight = 0, colAmbient = 0;
  EXPECT_TRUE(pen->AdjustShadingParameters(vLight, colLight, colAmbient));
  EXPECT_EQ(colAmbient, 0x12345678u);
  FLOAT fMip = 5.0f;
  pen->AdjustMipFactor(fMip);
  EXPECT_EQ(fMip, 0.0f);
  EXPECT_EQ(pen->GetTarget(), m_pwo->EntityWithName("A"));
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_EQ(pen->m_ctMaxTrigsAtStart, -1);
}

TEST_F(LogicTrigger, SendRangeIsRaisedToAHundredthAtLevelStart) {
  const struct {
    FLOAT fGiven, fKept;
  } aCases[] = {{0.0f, 0.01f}, {0.005f, 0.01f}, {0.01f, 0.01f}, {2.5f, 2.5f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fGiven);
    NewWorld();
    Play(Trigger("  \"Send Range\" = " + std::to_string(c.fGiven) + "\n"));
    EXPECT_FLOAT_EQ(T()->m_fSendRange, c.fKept);
  }
}

// The numbered rows do not run on: targets 6 to 10 and their event types have IDs of their own.
TEST_F(LogicTrigger, NumberedRowsHaveTheirOwnIDsKeysAndColours) {
  CEntity *pen = Create("Classes\\Trigger.ecl");
  // Each row gives a name, its ID, its shortcut key (0 for none) and its colour. Targets 01 to 05
  // hold IDs 3 to 7 and event type 01 has 8, so a Target 06 that ran on would collide with it; it
  // has 20 instead.
  ExpectRows(pen, CTrigger::ClassID, {
      {"Target 01", 3, 'T', 0xFF0000FFu},        {"Target 05", 7, 'O', 0xFF0000FFu},
      {"Target 06", 20, 0, 0xFF0000FFu},         {"Target 10", 24, 0, 0xFF0000FFu},
      {"Event type Target 01", 8, 'G', 0x7F0000FFu}, {"Event type Target 06", 50, 0, 0x7F0000FFu},
      {"Event type Target 10", 54, 0, 0x7F0000FFu},  {"Max trigs", 42, 'X', 0x7F0000FFu},
  });
  auto *ptr = static_cast<CTrigger *>(pen);
  // By default a target gets a trigger event but the range gets none, so a trigger with targets
  // only sends nothing to its surroundings.
  for (INDEX i = 0; i < CTrigger::ctTargets; i++) EXPECT_EQ(ptr->m_aeetTarget[i], EET_TRIGGER);
  EXPECT_EQ(ptr->m_eetRange, EET_IGNORE);
  EXPECT_EQ(ptr->m_ctMaxTrigs, -1);
  EXPECT_TRUE(ptr->m_bResetOnNewRound);
}

// ---- firing

TEST_F(LogicTrigger, TriggersInTheLevelsFirstTenthOfASecondAreLost) {
  Level(Listener("A") + Trigger("  \"Target 01\" = @\"A\"\n"));
  // Ticks are 0.05 s, so this trigger comes within the first 0.1 s. The single firing counted at
  // the end belongs to the second trigger and shows that the first was not kept for later.
  Send(ETrigger());
  EXPECT_EQ(Firings(), 0u);
  m_pwo->RunTicks(ctLevelStart);
  Send(ETrigger());
  EXPECT_EQ(Firings(), 1u);
}

TEST_F(LogicTrigger, FiringSendsEachTargetItsEventInOrderWithTheCauser) {
  CPlayer *ppl = Ava();
  Play(Listener("A") + Listener("B") + Listener("C") + Listener("J") +
       Trigger("  \"Target 01\" = @\"A\"\n  \"Target 02\" = @\"B\"\n  \"Event type Target 02\" = \"Start event\"\n"
               "  \"Target 03\" = @\"C\"\n  \"Event type Target 03\" = \"Don't send event\"\n"
               "  \"Target 10\" = @\"J\"\n  \"Event type Target 10\" = \"Stop event\"\n"));
  Send(By(ppl));
  const std::string strStop = "listener J: event " + std::to_string((int)EStop::Code) + "\n";
  // Comparing the whole list checks three things at once: the order of the slots, the causer
  // handed on with trigger and start, and that C, though a target, heard nothing.
  EXPECT_EQ(Lines("listener "), (std::vector<std::string>{TriggeredBy("A", ppl), "listener B: start by " +
                                                           std::to_string((int)ppl->en_ulID) + "\n", strStop}));
}

TEST_F(LogicTrigger, AStartIsCountedAsATriggerOfItsCauser) {
  CPlayer *ppl = Ava();
  Play(Listener("A") + Trigger("  \"Target 01\" = @\"A\"\n  \"Count use\" = true\n  \"Count\" = 2\n"));
  // The first start takes the count from 2 to 1, the second takes it to 0 and fires. Target 01
  // still gets its own event type, a trigger, and not the start that came in.
  EStart eStart;
  eStart.penCaused = ppl;
  Send(eStart);
  EXPECT_EQ(Firings(), 0u);
  Send(eStart);
  EXPECT_EQ(Lines("listener "), std::vector<std::string>{TriggeredBy("A", ppl)});
}

TEST_F(LogicTrigger, CountingTellsWhatIsLeftFiresOnTheLastAndStaysSpentUntilReactivated) {
  CPlayer *ppl = Ava();
  Play(Listener("A") + Trigger("  \"Target 01\" = @\"A\"\n  \"Count use\" = true\n  \"Count\" = 3\n  \"Count tell\" = true\n"));
  // Of five triggers the first two leave 2 and 1 and say so, the third fires without a message,
  // and the last two find the count spent: they neither tell nor fire.
  for (INDEX i = 0; i < 5; i++) Send(By(ppl));
  EXPECT_EQ(Lines("player: center"),
            (std::vector<std::string>{"player: center '2 more to go...' 3.0 1\n", "player: center '1 more to go...' 3.0 1\n"}));
  EXPECT_EQ(Firings(), 1u);
  // Deactivated and activated again, the count starts over.
  Send(EDeactivate());
  // The deactivation before this is needed: a trigger that is already active does not handle
  // EActivate, so the count would stay at 0.
  Send(EActivate());
  const size_t iMark = ConsoleMark();
  for (INDEX i = 0; i < 3; i++) Send(By(ppl));
  EXPECT_EQ(Firings(iMark), 1u);
  EXPECT_EQ(Lines("player: center", iMark).size(), 2u);
}

TEST_F(LogicTrigger, CountUseAndReuseDecideWhichTriggersFire) {
  // Seven triggers tell reuse apart from its absence: with a count of 3, reuse fires on the third
  // and the sixth and the seventh only counts, while without it the sixth does nothing. A count of
  // 0 is never reached by counting, even with reuse.
  const struct {
    const char *strCase;
    const char *strProperties;
    INDEX ctTriggers;
    size_t ctFirings;
  } aCases[] = {
      {"no count: every trigger", "", 4, 4},
      {"count 3 without reuse: the third only", "  \"Count use\" = true\n  \"Count\" = 3\n", 7, 1},
      {"count 3 with reuse: every third", "  \"Count use\" = true\n  \"Count\" = 3\n  \"Count reuse\" = true\n", 7, 2},
      {"count 1 without reuse: the first only", "  \"Count use\" = true\n", 3, 1},
      {"count 1 with reuse: every one", "  \"Count use\" = true\n  \"Count reuse\" = true\n", 3, 3},
      {"count 0: never", "  \"Count use\" = true\n  \"Count\" = 0\n  \"Count reuse\" = true\n", 3, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Play(Listener("A") + Trigger(std::string("  \"Target 01\" = @\"A\"\n") + c.strProperties));
    for (INDEX i = 0; i < c.ctTriggers; i++) Send(ETrigger());
    EXPECT_EQ(Firings(), c.ctFirings);
  }
}

TEST_F(LogicTrigger, CountOfNoneStillFiresOnAutoStart) {
  // Auto start does not go by the count, so it fires once here although no trigger from outside
  // could.
  Play(Listener("A") + Trigger("  \"Target 01\" = @\"A\"\n  \"Count use\" = true\n  \"Count\" = 0\n  \"Auto start\" = true\n"));
  EXPECT_EQ(Firings(), 1u);
}

// Triggers during the wait are lost: neither counted nor remembered as the causer.
TEST_F(LogicTrigger, WaitFiresOnceForTheFirstCauserAfterTheWait) {
  CPlayer *pplFirst = Ava(FLOAT3D(0, 0, 0), 0);
  CPlayer *pplSecond = Ava(FLOAT3D(1, 0, 0), 1);
  Play(Listener("A") + Trigger("  \"Target 01\" = @\"A\"\n  \"Wait\" = 2\n"));
  Send(By(pplFirst), 5);
  // Had these two started waits of their own, those would end at ticks 45 and 50. The run goes to
  // tick 55 in all, so such firings would be seen next to the one due at 40.
  Send(By(pplSecond), 5);
  Send(By(pplSecond), 5);
  EXPECT_EQ(Firings(), 0u);
  m_pwo->RunTicks(40);
  EXPECT_EQ(Lines("listener "), std::vector<std::string>{TriggeredBy("A", pplFirst)});
  std::vector<CRecordedEvent> aev = EventsTo(m_pwo->EntityWithName("A"), ETrigger::Code);
  ASSERT_EQ(aev.size(), 1u);
  // Two seconds after the first trigger came.
  EXPECT_EQ(aev[0].iTick, EventsTo(T(), ETrigger::Code)[0].iTick + 40);
  EXPECT_EQ(T()->m_penCaused.ep_pen, pplFirst);
}

TEST_F(LogicTrigger, DeactivateDuringTheWaitAbandonsTheFiringAndActivateRefillsTheCount) {
  Play(Listener("A") + Trigger("  \"Target 01\" = @\"A\"\n  \"Wait\" = 1\n  \"Count use\" = true\n  \"Count\" = 2\n"));
  Send(ETrigger());
  Send(ETrigger());
  EXPECT_EQ(T()->m_ctLeft, 0);
  Send(EDeactivate());
  EXPECT_FALSE(T()->m_bActive);
  m_pwo->RunTicks(40);
  EXPECT_EQ(Firings(), 0u);
  // While inactive nothing counts, starts or deactivates.
  Send(ETrigger());
  Send(EStart());
  Send(EDeactivate());
  m_pwo->RunTicks(40);
  EXPECT_EQ(Firings(), 0u);
  Send(EActivate());
  EXPECT_TRUE(T()->m_bActive);
  EXPECT_EQ(T()->m_ctLeft, 2);
  // Activation has set the count back to the full 2, so two more triggers are needed, and the
  // second is followed by 25 ticks to outlast the wait of 20.
  Send(ETrigger());
  Send(ETrigger(), 25);
  EXPECT_EQ(Firings(), 1u);
}

TEST_F(LogicTrigger, AutoStartFiresEachTimeTheTriggerBecomesActive) {
  Play(Listener("A") + Trigger("  \"Target 01\" = @\"A\"\n  \"Auto start\" = true\n  \"Active\" = false\n"));
  EXPECT_EQ(Firings(), 0u);
  Send(EActivate());
  EXPECT_EQ(Firings(), 1u);
  Send(EActivate());  // already active: not handled
  EXPECT_EQ(Firings(), 1u);
  Send(EDeactivate());
  Send(EActivate());
  EXPECT_EQ(Firings(), 2u);
}

TEST_F(LogicTrigger, ActiveAutoStartFiresAtLevelStartWithNoCauser) {
  Play(Listener("A") + Trigger("  \"Target 01\" = @\"A\"\n  \"Auto start\" = true\n"));
  EXPECT_EQ(Lines("listener "), std::vector<std::string>{TriggeredBy("A", nullptr)});
}

// ---- what the player gets

TEST_F(LogicTrigger, ScoreAndSecretAreGivenOnceInTheTriggersLife) {
  // Points are the score with its fraction cut off: 2.9 gives 2, and 0.5 gives 0, but the score
  // event and the secret are still sent. For 1e30 a plain conversion to an integer would be
  // undefined in C++, so the points stop at INT_MAX.
  const struct {
    FLOAT fScore;
    INDEX iPoints;
  } aCases[] = {{2.9f, 2}, {0.5f, 0}, {100.0f, 100}, {1e30f, INT_MAX} /* stops at the end of the points */};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fScore);
    FreshWorld();
    CPlayer *ppl = Ava();
    Play(Trigger("  \"Score\" = " + std::to_string(c.fScore) + "\n"));
    Send(By(ppl));
    // The first trigger has set the score to 0, and with no score left this one sends neither
    // points nor secret.
    Send(By(ppl));
    const std::vector<CRecordedEvent> aevScore = EventsTo(ppl, EReceiveScore::Code);
    ASSERT_EQ(aevScore.size(), 1u);
    EXPECT_EQ(aevScore[0].iValue, c.iPoints);
    EXPECT_EQ(EventsTo(ppl, ESecretFound::Code).size(), 1u);
    EXPECT_EQ(T()->m_fScore, 0.0f);
  }
}

TEST_F(LogicTrigger, ScoreOfATriggerWithoutAPlayerCausingGoesToTheNearestOne) {
  // The player with index 0 stands farther off, 20 against 2, so a search that took the first
  // player rather than the nearest would fail here.
  CPlayer *pplFar = Ava(FLOAT3D(20, 0, 0), 0);
  CPlayer *pplNear = Ava(FLOAT3D(2, 0, 0), 1);
  _pNetwork->SetSessionINDEX(SP_QUICK_TEST, 1);
  Play(Listener("L") + Trigger("  \"Score\" = 5\n  \"Message\" = \"Secret!\"\n"));
  Send(By(m_pwo->EntityWithName("L")));
  EXPECT_TRUE(EventsTo(pplFar, EReceiveScore::Code).empty());
  EXPECT_EQ(EventsTo(pplNear, EReceiveScore::Code).size(), 1u);
  EXPECT_EQ(EventsTo(pplNear, ESecretFound::Code).size(), 1u);
  EXPECT_EQ(Lines("player: center"), std::vector<std::string>{"player: center 'Secret!' 3.0 0\n"});
  EXPECT_EQ(Lines("WARNING: Triggering chain broken").size(), 2u);  // the score's and the message's
}

TEST_F(LogicTrigger, WithNoPlayerTheScoreIsStillSpent) {
  Play(Trigger("  \"Score\" = 5\n"));
  Send(ETrigger());
  EXPECT_EQ(T()->m_fScore, 0.0f);
}

TEST_F(LogicTrigger, MessageAndConsoleLineShowAsGivenAndNotWhenEmpty) {
  CPlayer *ppl = Ava();
  Play(Trigger("  \"Message\" = \"Door open\"\n  \"Message time\" = 2\n  \"Message sound\" = \"Info\"\n"
               "  \"Console Message\" = \"100%s done\"\n"));
  const size_t iMark = ConsoleMark();
  Send(By(ppl));
  EXPECT_EQ(Lines("player: center", iMark), std::vector<std::string>{"player: center 'Door open' 2.0 1\n"});
  EXPECT_EQ(Lines("100", iMark), std::vector<std::string>{"100%s done\n"});

  FreshWorld();
  ppl = Ava();
  Play(Trigger(""));
  // The mark is set after the level start, and an empty prefix takes in every line printed since;
  // equality with the animator's lines means the trigger printed nothing.
  const size_t iQuiet = ConsoleMark();
  Send(By(ppl));
  // Ava's animator stand-in speaks every tick; nothing else does.
  EXPECT_EQ(Lines("", iQuiet), Lines("animator: ", iQuiet));
}

// ---- in range and in the rain

// The trigger stands in its own box: a trigger or start sent there goes to the others only, as it would
// otherwise fire the trigger again and again within the tick; other events reach it too.
TEST_F(LogicTrigger, RangeEventGoesToWhatStandsInTheBoxWithoutACauser) {
  // The box reaches 2 along each axis. A at (1.5, 0, -1.5) is about 2.12 away, so a sphere of
  // radius 2 would miss it but the box holds it; B at 2.5 is outside. The -1 in the lines stands
  // for no causer, although Ava caused the firing.
  const struct {
    const char *strType;
    std::string strHeard;
    BOOL bStillActive;
  } aCases[] = {
      {"Trigger event", "listener A: trigger by -1\n", TRUE},
      {"Start event", "listener A: start by -1\n", TRUE},
      {"Deactivate event", "listener A: event " + std::to_string((int)EDeactivate::Code) + "\n", FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strType);
    FreshWorld();
    CPlayer *ppl = Ava(FLOAT3D(50, 0, 0));
    Play(Listener("A", FLOAT3D(1.5f, 0, -1.5f)) + Listener("B", FLOAT3D(2.5f, 0, 0)) +
         Trigger("  \"Send Range\" = 2\n  \"Event type Range\" = \"" + std::string(c.strType) + "\"\n"));
    Send(By(ppl));
    EXPECT_EQ(Lines("listener "), std::vector<std::string>{c.strHeard});
    EXPECT_EQ(EventsTo(T(), ETrigger::Code).size(), 1u);
    EXPECT_EQ(T()->m_bActive, c.bStillActive);
  }
}

TEST_F(LogicTrigger, RainTriggersStartAndStopTheWeatherOnlyInTheirWorld) {
  // World and name must both fit. ctSent counts events per holder over two firings, so the first
  // case sends 2 to each of two holders, 4 in all.
  const struct {
    const char *strWorld;
    const char *strName;
    SLONG slCode;
    size_t ctSent;
  } aCases[] = {
      {"Levels\\01_Memkaret.wld", "Trigger start rain", EStart::Code, 2},
      {"Levels\\01_Memkaret.wld", "Trigger stop rain", EStop::Code, 2},
      {"Levels\\02_Other.wld", "Trigger start rain", EStart::Code, 0},
      {"Levels\\01_Memkaret.wld", "Trigger", EStart::Code, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strWorld) + " " + c.strName);
    FreshWorld();
    Level("entity \"Classes\\EnvironmentParticlesHolder.ecl\"\nend\n"
         "entity \"Classes\\EnvironmentParticlesHolder.ecl\"\nend\n"
         "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"" + std::string(c.strName) + "\"\nend\n");
    // The world being played, as the trigger finds it at the end of its first 0.1 s.
    m_pwo->SetFileName(CTFileName(c.strWorld));
    m_pwo->RunTicks(ctLevelStart);
    m_pwo->EntityWithName(c.strName)->SendEvent(ETrigger());
    m_pwo->RunTicks(1);
    m_pwo->EntityWithName(c.strName)->SendEvent(ETrigger());
    m_pwo->RunTicks(1);
    size_t ctSent = 0;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (pen->IsOfClass(vl::names::EnvironmentParticlesHolder)) ctSent += EventsTo(pen, c.slCode).size();
      // What reached a holder switched its rain: a start starts it, a stop ends it.
      CEnvironmentParticlesHolder *ph = vl::OfClass<CEnvironmentParticlesHolder>(pen);
      if (ph == nullptr) return;
      // A holder whose rain was not switched keeps a start of at least 99999 and an end of at
      // least 100000, so a smaller value shows that a time was set.
      EXPECT_EQ(ph->m_tmRainStart < 99999.0f, c.ctSent > 0 && c.slCode == EStart::Code);
      EXPECT_EQ(ph->m_tmRainEnd < 100000.0f, c.ctSent > 0 && c.slCode == EStop::Code);
    });
    EXPECT_EQ(ctSent, 2 * c.ctSent);
  }
}

// ---- its life

TEST_F(LogicTrigger, MaxTrigsDestroysTheTriggerAfterItsLastFiring) {
  // A limit of 0 or below means none here: all five triggers fire and the trigger stays. With 3,
  // the third firing is the last and the remaining two rounds find no trigger.
  const struct {
    INDEX ctMax;
    size_t ctFirings;
    bool bDestroyed;
  } aCases[] = {{1, 1, true}, {3, 3, true}, {0, 5, false}, {-1, 5, false}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.ctMax);
    FreshWorld();
    Play(Listener("A") + Trigger("  \"Target 01\" = @\"A\"\n  \"Max trigs\" = " + std::to_string(c.ctMax) +
                                 "\n  \"Console Message\" = \"fired\"\n"));
    // The ID is taken while the trigger exists, since after its destruction there is nothing to
    // read it from.
    const ULONG ulID = T()->en_ulID;
    for (INDEX i = 0; i < 5; i++) {
      if (CTrigger *pen = T()) {
        pen->SendEvent(ETrigger());
      }
      m_pwo->RunTicks(1);
    }
    EXPECT_EQ(Firings(), c.ctFirings);
    // The last firing still sends and prints all it has.
    EXPECT_EQ(Lines("fired").size(), c.ctFirings);
    EXPECT_EQ(!IsInWorld(ulID), c.bDestroyed);
  }
}

// A trigger in the middle of its wait saves and loads as it was and goes on to fire.
TEST_F(LogicTrigger, SavesWhatItLoadsAndFiresAfterTheLoad) {
  Play(Listener("A") + Trigger("  \"Target 01\" = @\"A\"\n  \"Wait\" = 1\n  \"Count use\" = true\n  \"Count\" = 2\n"
                               "  \"Count reuse\" = true\n  \"Score\" = 3\n  \"Max trigs\" = 4\n"
                               "  \"Message\" = \"Saved\"\n  \"Console Message\" = \"line\"\n"));
  Send(By(m_pwo->EntityWithName("A")));
  // The first trigger leaves a count of 1, this one brings it to 0 and starts the wait, and the
  // save comes 5 ticks into its 20.
  Send(ETrigger(), 5);
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  _pRecorder->Clear();
  m_pwo->Load_t(strm);
  // Saved again before any tick runs, so equal bytes mean that loading neither lost nor altered
  // anything that is saved.
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  // Twenty ticks cover the 15 left of the wait. The one firing takes the limit from 4 to 3, and
  // reuse has put the count back to 2.
  m_pwo->RunTicks(20);
  EXPECT_EQ(Firings(), 1u);
  EXPECT_EQ(T()->m_ctMaxTrigs, 3);
  EXPECT_EQ(T()->m_ctLeft, 2);
}

}  // namespace
