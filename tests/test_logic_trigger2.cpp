// The extended trigger among listeners: its four firings, its filter, its messages and its console
// command, triggered by Ava or by other entities.
#include "LogicHarness.h"
#include <Vorlund/Logic/Trigger2.h>
#include <string>
#include <vector>

namespace {

// Ticks in one second: waits are set in seconds and runs are given in ticks, so a wait of 1 lasts
// 20 ticks.
constexpr INDEX ctPerSecond = 20;

// The helpers work on the entity named T, though a trigger may be given another name. TenListeners
// and Heard belong together: the first names the listeners A to J after slots 1 to 10, the second
// reads back the letters, so the string BE means that slot 2 was served and then slot 5.
class LogicTrigger2 : public LogicTest {
protected:
  static std::string Trigger2(const std::string &strProperties, const char *strName = "T") {
    return Named("Classes\\Trigger2.ecl", strProperties, strName);
  }
  CTrigger2 *T() { return dynamic_cast<CTrigger2 *>(m_pwo->EntityWithName("T")); }
  void Send(const CEntityEvent &ee, INDEX ctTicks = 1) { SendTo("T", ee, ctTicks); }
  // Listeners A to J, each the target of its slot.
  static std::string TenListeners(std::string &strTargets) {
    // Returns the entries of the listeners and appends the target rows to strTargets without
    // clearing it, so the caller must pass an empty string for each level. For i = 0 the row is
    // Target 01 for A; for i = 9 it is Target 10 for J, without the leading 0.
    std::string strLevel;
    for (INDEX i = 0; i < 10; i++) {
      const char strName[2] = {char('A' + i), 0};
      strLevel += Listener(strName);
      strTargets += "  \"Target " + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + "\" = @\"" + strName + "\"\n";
    }
    return strLevel;
  }
  // Which listeners heard a trigger, in order, as their letters.
  std::string Heard(size_t iFrom = 0) const {
    std::string str;
    for (const std::string &strLine : Lines("listener ", iFrom)) {
      // The prefix "listener " is 9 characters long, so index 9 is the name; this holds for names
      // of one letter. A line such as "listener B: start by 4" has no ": trigger" and is left out.
      if (strLine.find(": trigger") != std::string::npos) str += strLine[9];
    }
    return str;
  }
};

// ---- setting up

TEST_F(LogicTrigger2, SharesTheTriggersFirstBlockAndAddsItsOwnRows) {
  CEntity *pen = Create("Classes\\Trigger2.ecl");
  // Target 01, Target 10, the latter's event type and the limit keep the IDs they have in the
  // first trigger (3, 24, 54 and 42), while the added rows listed here lie at 90 and above.
  ExpectRows(pen, CTrigger2::ClassID, {
      {"Name", 1, 'N', 0x7F0000FFu},        {"Target 01", 3, 'T', 0xFF0000FFu},
      {"Target 10", 24, 0, 0xFF0000FFu},    {"Event type Target 10", 54, 0, 0x7F0000FFu},
      {"Max trigs", 42, 'X', 0x7F0000FFu},  {"Use negative Wait Time", 90, 0, 0x7F0000FFu},
      {"Type", 93, 0, 0x7F0000FFu},         {"Send Range Class", 95, 0, 0x7F0000FFu},
      {"Console Message", 97, 0, 0x7F0000FFu}, {"Min Time between Trigs", 100, 0, 0x7F0000FFu},
      {"Radar Color", 103, 0, 0x7F0000FFu}, {"Console Command", 104, 0, 0x7F0000FFu},
  });
  auto *ptr = static_cast<CTrigger2 *>(pen);
  EXPECT_EQ(ptr->m_strName, "Trigger 2");
  EXPECT_EQ(ptr->m_ettType, ETT_NORMAL);
  EXPECT_TRUE(ptr->m_bMessageForAll);
  EXPECT_EQ(ptr->m_colRadar, 0xFFFFFF00u);
  EXPECT_EQ(ptr->m_ctMaxTrigs, -1);
  EXPECT_EQ(ptr->m_iSlot, 0);
  // The trigger's rain rows do not exist here.
  EXPECT_EQ(pen->PropertyForName("new Round=Trigger Reset"), nullptr);
}

TEST_F(LogicTrigger2, IsAnEditorModelInItsOwnColour) {
  Play(Listener("A") + Trigger2("  \"Target 01\" = @\"A\"\n  \"Trigger Colour\" = 0x12345678\n  \"Send Range\" = 0\n"));
  CTrigger2 *pen = T();
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\Trigger.mdl");
  FLOAT3D vLight(0, 0, 0);
  COLOR colLight = 0, colAmbient = 0;
  EXPECT_TRUE(pen->AdjustShadingParameters(vLight, colLight, colAmbient));
  EXPECT_EQ(colAmbient, 0x12345678u);
  EXPECT_EQ(pen->GetTarget(), m_pwo->EntityWithName("A"));
  EXPECT_FLOAT_EQ(pen->m_fSendRange, 0.01f);
}

// ---- the four firings

TEST_F(LogicTrigger2, NormalFiringSendsTargetsThenTheCommonPartInOneTick) {
  CPlayer *ppl = Ava();
  // A and B stand 20 and 30 off and are reached only as targets; R at 0.5 is no target and is
  // reached only through the range, which names no causer.
  Play(Listener("A", FLOAT3D(20, 0, 0)) + Listener("B", FLOAT3D(30, 0, 0)) + Listener("R", FLOAT3D(0.5f, 0, 0)) +
       Trigger2("  \"Target 01\" = @\"A\"\n  \"Target 02\" = @\"B\"\n  \"Event type Target 02\" = \"Start event\"\n"
                "  \"Event type Range\" = \"Trigger event\"\n  \"Score\" = 10\n  \"Message\" = \"Go\"\n"
                "  \"Console Message\" = \"fired\"\n  \"Console Command\" = \"gam_bQuickSave = 1\"\n"));
  _pShell->SetINDEX("gam_bQuickSave", 0);
  const size_t iMark = ConsoleMark();
  Send(By(ppl));
  const std::string strID = std::to_string((int)ppl->en_ulID);
  std::vector<std::string> astr;
  // In the order they were sent, as they are delivered; the console line is printed at once.
  for (const std::string &str : Lines("", iMark)) {
    // rfind with position 0 tests for a prefix. The console line is left out because it is printed
    // while the firing runs, not when an event is delivered, and so says nothing about the sending
    // order.
    if (str.rfind("animator", 0) != 0 && str != "fired\n") astr.push_back(str);
  }
  EXPECT_EQ(astr, (std::vector<std::string>{TriggeredBy("A", ppl), "listener B: start by " + strID + "\n",
                                            TriggeredBy("R", nullptr), "player: center 'Go' 3.0 0\n"}));
  EXPECT_EQ(_pShell->GetINDEX("gam_bQuickSave"), 1);
  EXPECT_EQ(Lines("fired", iMark).size(), 1u);
  // The score is given again by every firing.
  Send(By(ppl));
  // Unlike the first trigger, which spends its score once, this one leaves it at 10, so two
  // firings give two score events and two secrets.
  EXPECT_EQ(EventsTo(ppl, EReceiveScore::Code).size(), 2u);
  EXPECT_EQ(EventsTo(ppl, ESecretFound::Code).size(), 2u);
  EXPECT_EQ(T()->m_fScore, 10.0f);
}

TEST_F(LogicTrigger2, NormalFiringWaitsAndLosesTriggersMeanwhile) {
  Play(Listener("A") + Trigger2("  \"Target 01\" = @\"A\"\n  \"Wait\" = 1\n"));
  Send(ETrigger(), 10);
  Send(ETrigger(), 5);
  EXPECT_EQ(Firings(), 0u);
  m_pwo->RunTicks(10);
  EXPECT_EQ(Firings(), 1u);
  m_pwo->RunTicks(40);
  EXPECT_EQ(Firings(), 1u);
}

// Every target after its own wait, empty slots waiting too; the range, score and message at once.
TEST_F(LogicTrigger2, DelayedFiringSendsOneTargetPerWaitForTenWaits) {
  CPlayer *ppl = Ava();
  Play(Listener("A") + Listener("B") +
       Trigger2("  \"Type\" = \"Delayed\"\n  \"Wait\" = 1\n  \"Target 01\" = @\"A\"\n  \"Target 02\" = @\"B\"\n"
                "  \"Message\" = \"Soon\"\n  \"Score\" = 1\n"));
  Send(By(ppl));
  const INDEX iFired = EventsTo(T(), ETrigger::Code)[0].iTick;
  EXPECT_EQ(Lines("player: center").size(), 1u);
  EXPECT_EQ(EventsTo(ppl, EReceiveScore::Code).size(), 1u);
  EXPECT_EQ(Heard(), "");
  m_pwo->RunTicks(2 * ctPerSecond);
  EXPECT_EQ(Heard(), "AB");
  EXPECT_EQ(EventsTo(m_pwo->EntityWithName("A"), ETrigger::Code)[0].iTick, iFired + ctPerSecond);
  EXPECT_EQ(EventsTo(m_pwo->EntityWithName("B"), ETrigger::Code)[0].iTick, iFired + 2 * ctPerSecond);
  // Still firing until the tenth wait is over: triggers are lost until then.
  Send(ETrigger(), 6 * ctPerSecond);
  EXPECT_EQ(Lines("player: center").size(), 1u);
  // From the first trigger 1 + 40 + 120 + 40 = 201 ticks will have run, just past ten waits of 20.
  // Slots 03 to 10 have no target but take their wait all the same, so only then can a new trigger
  // fire.
  m_pwo->RunTicks(2 * ctPerSecond);
  Send(ETrigger());
  EXPECT_EQ(Lines("player: center").size(), 2u);
}

TEST_F(LogicTrigger2, ProceduralFiringServesTheSetTargetsInTurn) {
  // The search goes up from the last slot served and wraps round after 10: with 2, 5 and 9 set,
  // five firings serve 2, 5, 9, 2, 5. A slot that is alone is found again each time, and with none
  // set the search has to end by itself so that the rest of the firing can run.
  const struct {
    const char *strCase;
    std::string strTargets;
    INDEX ctFirings;
    const char *strHeard;
  } aCases[] = {
      {"02, 05, 09 set", "  \"Target 02\" = @\"B\"\n  \"Target 05\" = @\"E\"\n  \"Target 09\" = @\"I\"\n", 5, "BEIBE"},
      {"10 alone", "  \"Target 10\" = @\"J\"\n", 3, "JJJ"},
      {"01 and 10", "  \"Target 01\" = @\"A\"\n  \"Target 10\" = @\"J\"\n", 3, "AJA"},
      {"none set: no target, the rest still runs", "", 3, ""},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    std::string strUnused;
    Play(TenListeners(strUnused) +
         Trigger2("  \"Type\" = \"Procedural\"\n  \"Console Message\" = \"fired\"\n" + c.strTargets));
    for (INDEX i = 0; i < c.ctFirings; i++) Send(ETrigger());
    EXPECT_EQ(Heard(), c.strHeard);
    EXPECT_EQ(Lines("fired").size(), (size_t)c.ctFirings);
  }
}

// The slot is int(9r + 1): Target 10 is left out for any random number below 1.
TEST_F(LogicTrigger2, RandomFiringPicksOneOfTheFirstNineSlots) {
  std::string strTargets;
  // This call has to be a statement of its own: it fills strTargets, and inside the concatenation
  // below C++ would not promise that it ran before strTargets was read.
  const std::string strListeners = TenListeners(strTargets);
  Play(strListeners + Trigger2("  \"Type\" = \"Random\"\n  \"Console Message\" = \"fired\"\n" + strTargets));
  // If all ten slots were equally likely, J would be missed in 60 firings with a chance of 0.9 to
  // the power 60, about 0.2 percent, so the loop is long enough to notice it. The formula runs
  // from 1 at r = 0 to int(9.991) = 9 at r = 0.999.
  for (INDEX i = 0; i < 60; i++) {
    const size_t iMark = ConsoleMark();
    Send(ETrigger());
    const std::string strHeard = Heard(iMark);
    ASSERT_EQ(strHeard.size(), 1u);
    EXPECT_NE(strHeard, "J");
    EXPECT_EQ(strHeard[0] - 'A' + 1, T()->m_iSlot);
  }
  // An empty slot picked sends nothing, but the firing still runs.
  FreshWorld();
  Play(Listener("A") + Trigger2("  \"Type\" = \"Random\"\n  \"Console Message\" = \"fired\"\n"));
  Send(ETrigger());
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(Lines("fired").size(), 1u);
}

TEST_F(LogicTrigger2, DeactivateDuringAFiringsWaitAbandonsIt) {
  const char *astrTypes[] = {"Normal", "Delayed", "Procedural", "Random"};
  for (const char *strType : astrTypes) {
    SCOPED_TRACE(strType);
    FreshWorld();
    std::string strTargets;
    const std::string strListeners = TenListeners(strTargets);
    Play(strListeners + Trigger2("  \"Type\" = \"" + std::string(strType) + "\"\n  \"Wait\" = 1\n" + strTargets));
    Send(ETrigger(), 5);
    Send(EDeactivate());
    // Twelve seconds outlast the longest case, the delayed firing with its ten waits of one
    // second, so a target still to be served would be heard.
    m_pwo->RunTicks(12 * ctPerSecond);
    EXPECT_EQ(Heard(), "");
    EXPECT_FALSE(T()->m_bActive);
  }
}

// ---- the filter

TEST_F(LogicTrigger2, MinTimeRefusesTriggersTooSoonAfterTheLastAccepted) {
  Play(Listener("A") + Trigger2("  \"Target 01\" = @\"A\"\n  \"Min Time between Trigs\" = 2\n  \"Debug Messages\" = true\n"));
  // The first accepted, then 0.5 s, 1.5 s and 2.6 s after it.
  const struct {
    // Send itself runs one tick, hence the - 1. The triggers come 10, 30 and 52 ticks after the
    // first, that is 0.5, 1.5 and 2.6 s. The one at 1.5 s is refused without moving the time on;
    // otherwise the last, 1.1 s after it, would be refused too.
    INDEX ctTicksBefore;
    size_t ctFirings;
    const char *strLine;
  } aSteps[] = {
      {0, 1, "T triggered through unknown entity\n"},
      {10 - 1, 1, "T received Trigger event, but min Time was not reached\n"},
      {20 - 1, 1, "T received Trigger event, but min Time was not reached\n"},
      {22 - 1, 2, "T triggered through unknown entity\n"},
  };
  for (const auto &s : aSteps) {
    SCOPED_TRACE(s.strLine);
    m_pwo->RunTicks(s.ctTicksBefore);
    const size_t iMark = ConsoleMark();
    Send(ETrigger());
    EXPECT_EQ(Firings(), s.ctFirings);
    EXPECT_EQ(Lines("T ", iMark), std::vector<std::string>{s.strLine});
  }
}

TEST_F(LogicTrigger2, OnlyByClassTakesCausersOfExactlyThatClass) {
  const struct {
    const char *strCase;
    bool bByAva;
    const char *strClass;
    size_t ctFirings;
  } aCases[] = {
      {"Ava for Player", true, "Player", 1},
      {"no causer for Player", false, "Player", 0},
      {"Ava for Event Listener", true, "Event Listener", 0},
      {"no class asked", false, "", 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    // Ava's stand-in class derives from the player's: register her as a plain player.
    CPlayer *ppl = Join();
    Play(Listener("A") + Trigger2("  \"Target 01\" = @\"A\"\n  \"Triggerable only by class\" = \"" +
                                  std::string(c.strClass) + "\"\n  \"Debug Messages\" = true\n"));
    Send(By(c.bByAva ? ppl : nullptr));
    EXPECT_EQ(Firings(), c.ctFirings);
    EXPECT_EQ(Lines("T received Trigger event, but from wrong class").size(), 1 - c.ctFirings);
  }
}

TEST_F(LogicTrigger2, MaxTrigsLimitsFiringsWithoutDestroyingTheTrigger) {
  // Of the values tried only -1 means no limit; 0 and -2 let no trigger through, unlike in the
  // first trigger, where both 0 and -1 are unlimited. Auto start fires even at 0, and the five
  // triggers after it are still refused, so that firing must not turn 0 into the unlimited -1.
  // With 1, auto start uses up the only firing.
  const struct {
    INDEX ctMax;
    bool bAutoStart;
    size_t ctFirings;
  } aCases[] = {{2, false, 2}, {0, false, 0}, {-1, false, 5}, {-2, false, 0}, {0, true, 1}, {1, true, 1}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.ctMax) + (c.bAutoStart ? " auto start" : ""));
    FreshWorld();
    Play(Listener("A") + Trigger2("  \"Target 01\" = @\"A\"\n  \"Max trigs\" = " + std::to_string(c.ctMax) +
                                  "\n  \"Auto start\" = " + (c.bAutoStart ? "true" : "false") + "\n"));
    for (INDEX i = 0; i < 5; i++) Send(ETrigger());
    EXPECT_EQ(Firings(), c.ctFirings);
    ASSERT_NE(T(), nullptr);
  }
}

// A trigger refused by the limit is still the last one taken for the least time between triggers.
TEST_F(LogicTrigger2, ATriggerRefusedByTheLimitStillSetsTheTime) {
  Play(Listener("A") + Trigger2("  \"Target 01\" = @\"A\"\n  \"Max trigs\" = 0\n  \"Debug Messages\" = true\n"));
  m_pwo->RunTicks(5);
  Send(By(m_pwo->EntityWithName("A")));
  // The time is stored and the line is printed although nothing fires: the limit stands in the way
  // of the firing, not of the trigger's acceptance.
  EXPECT_GT(T()->m_tmLastTrigger, 0.0f);
  EXPECT_EQ(Lines("T triggered through"), std::vector<std::string>{"T triggered through A\n"});
  EXPECT_EQ(Firings(), 0u);
}

TEST_F(LogicTrigger2, CountingAndStartWorkAsTheTriggers) {
  CPlayer *ppl = Ava();
  Play(Listener("A") + Trigger2("  \"Target 01\" = @\"A\"\n  \"Count use\" = true\n  \"Count\" = 2\n  \"Count tell\" = true\n"));
  EStart eStart;
  eStart.penCaused = ppl;
  Send(eStart);
  EXPECT_EQ(Lines("player: center"), std::vector<std::string>{"player: center '1 more to go...' 3.0 1\n"});
  Send(eStart);
  EXPECT_EQ(Lines("listener "), std::vector<std::string>{TriggeredBy("A", ppl)});
}

TEST_F(LogicTrigger2, InactiveItTellsOfTriggersWithDebugMessagesOnly) {
  const struct {
    bool bDebug;
    size_t ctLines;
  } aCases[] = {{true, 1}, {false, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bDebug);
    FreshWorld();
    Play(Listener("A") + Trigger2(std::string("  \"Target 01\" = @\"A\"\n  \"Active\" = false\n  \"Debug Messages\" = ") +
                                  (c.bDebug ? "true" : "false") + "\n"));
    Send(ETrigger());
    EXPECT_EQ(Lines("T received Trigger event, but is currently inactive").size(), c.ctLines);
    EXPECT_EQ(Firings(), 0u);
    Send(EActivate());
    Send(ETrigger());
    EXPECT_EQ(Firings(), 1u);
  }
}

// ---- where it sends

TEST_F(LogicTrigger2, RangeClassReachesEveryEntityOfTheClassWithTheCauser) {
  CPlayer *ppl = Ava(FLOAT3D(100, 0, 0));
  // The class search knows no distance: the listeners stand 500 and 300 off and both hear it. In
  // contrast to the box of the range, it hands the causer on.
  Play(Listener("A", FLOAT3D(500, 0, 0)) + Listener("B", FLOAT3D(-300, 0, 0)) +
       Trigger2("  \"Send Range Class\" = \"Event Listener\"\n  \"Event type Range\" = \"Start event\"\n"));
  Send(By(ppl));
  const std::string strID = std::to_string((int)ppl->en_ulID);
  EXPECT_EQ(Lines("listener "), (std::vector<std::string>{"listener A: start by " + strID + "\n",
                                                          "listener B: start by " + strID + "\n"}));
}

TEST_F(LogicTrigger2, MessageGoesToEveryPlayerOrToTheCauser) {
  const struct {
    const char *strCase;
    const char *strProperties;
    size_t ctMessages;
  } aCases[] = {
      {"for all players", "  \"Message\" = \"Hi\"\n", 3},
      {"for the causer", "  \"Message\" = \"Hi\"\n  \"Message for all Players\" = false\n", 1},
      {"empty", "  \"Message for all Players\" = true\n", 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    // The indices 0, 3 and 15 leave gaps, so a walk over the players that stopped at the first
    // empty place would reach one and not three.
    CPlayer *ppl = Ava(FLOAT3D(0, 0, 0), 0);
    Ava(FLOAT3D(5, 0, 0), 3);
    Ava(FLOAT3D(10, 0, 0), 15);
    Play(Trigger2(std::string(c.strProperties) + "  \"Console Message\" = \"once\"\n"));
    Send(By(ppl));
    EXPECT_EQ(Lines("player: center").size(), c.ctMessages);
    EXPECT_EQ(Lines("once").size(), 1u);
  }
}

// ---- the console command

// A level's command runs only when it sets names of the harmless list to numbers; anything else is
// refused whole, with a line naming the trigger.
TEST_F(LogicTrigger2, ConsoleCommandRunsOnlyAllowedSettings) {
  // Spaces and a closing semicolon do no harm, and several settings may stand in a row. The
  // refusals cover a name off the list, one such name after an allowed setting, a variable or a
  // string as the value, a call, a name without a value and a command with no setting at all.
  const struct {
    const char *strCommand;
    bool bAllowed;
  } aCases[] = {
      {"gam_bQuickSave=1", true},
      {"hud_bShowAll = 0; hud_bShowInfo = 1;", true},
      {"  gam_bQuickSave = 1 ;", true},
      {"hud_bShowAll = 0.5", true},
      {"vl_iProbe = 7", false},
      {"hud_bShowAll = 0; vl_iProbe = 7", false},
      {"hud_bShowAll = vl_iProbe", false},
      {"hud_bShowAll = \"\"x\"\"", false},
      {"MakeWorldStatistics()", false},
      {"hud_bShowAll", false},
      {";", false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCommand);
    FreshWorld();
    _pShell->SetINDEX("vl_iProbe", 0);
    _pShell->SetINDEX("gam_bQuickSave", 0);
    _pShell->SetINDEX("hud_bShowInfo", 0);
    Play(Trigger2("  \"Console Command\" = \"" + std::string(c.strCommand) + "\"\n", "Gate"));
    m_pwo->EntityWithName("Gate")->SendEvent(ETrigger());
    m_pwo->RunTicks(1);
    EXPECT_EQ(Lines("Gate: console command refused").size(), c.bAllowed ? 0u : 1u);
    EXPECT_EQ(_pShell->GetINDEX("vl_iProbe"), 0);
    EXPECT_EQ(Lines("Shell: ").size(), 0u);
  }
}

TEST_F(LogicTrigger2, AnAllowedCommandRunsOncePerFiring) {
  Play(Trigger2("  \"Console Command\" = \"gam_bQuickSave = 1\"\n"));
  for (INDEX i = 0; i < 3; i++) {
    // Reset before each trigger, so the 1 read afterwards comes from this firing and not from an
    // earlier one.
    _pShell->SetINDEX("gam_bQuickSave", 0);
    Send(ETrigger());
    EXPECT_EQ(_pShell->GetINDEX("gam_bQuickSave"), 1);
  }
}

// ---- saved

// In the middle of a delayed firing, with its slot, time and limit: saves what it loads, and goes on.
TEST_F(LogicTrigger2, SavesWhatItLoadsAndGoesOnAfterTheLoad) {
  Play(Listener("A") + Listener("B") +
       Trigger2("  \"Type\" = \"Delayed\"\n  \"Wait\" = 1\n  \"Target 01\" = @\"A\"\n  \"Target 02\" = @\"B\"\n"
                "  \"Max trigs\" = 3\n  \"Min Time between Trigs\" = 0.5\n  \"Console Command\" = \"hud_bShowAll=1\"\n"));
  Send(ETrigger(), 25);
  EXPECT_EQ(Heard(), "A");
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  _pRecorder->Clear();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  // The limit is already down from 3 to 2 in the middle of the firing, so it is counted before the
  // firing ends.
  EXPECT_EQ(T()->m_ctMaxTrigs, 2);
  EXPECT_GT(T()->m_tmLastTrigger, 0.0f);
  // At the save the second wait was 5 ticks old; it needs 15 more and the run gives 20. Hearing B
  // alone shows that the loaded firing goes on from its slot and does not begin again with A.
  m_pwo->RunTicks(ctPerSecond);
  EXPECT_EQ(Heard(), "B");
}

}  // namespace
