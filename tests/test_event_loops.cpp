// Loops of events within one tick: an entity that triggers itself, or two that trigger each other,
// end their tick at once with one warning naming them and the level line of the first; the next tick
// plays. Legitimate chains and crowds of events, however many, are left alone.
#include "EnemyHarness.h"
#include "LogicHarness.h"
#include <Engine/World/EventLoops.h>
#include <Vorlund/Logic/Trigger2.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> WarningsFrom(size_t iFrom = 0) {
  std::vector<std::string> astr;
  for (size_t i = iFrom; i < _pRecorder->rec_astrWarnings.size(); i++) astr.push_back(_pRecorder->rec_astrWarnings[i].c_str());
  return astr;
}

// "ID CClass "Name"", as the warning names an entity.
std::string Shown(const CEntity *pen) {
  return std::to_string(pen->en_ulID) + " " + pen->GetClassName() + " \"" + pen->GetName().c_str() + "\"";
}

std::string WhereRead(const CEntity *pen) { return FileLine(pen->en_strLevelFile, pen->en_iLevelLine).c_str(); }

class EventLoops : public LogicTest {
protected:
  // The loop's one warning, or a failure.
  std::string OneWarning(size_t iFrom) {
    const std::vector<std::string> astr = WarningsFrom(iFrom);
    if (astr.size() != 1u) {
      ADD_FAILURE() << astr.size() << " warnings";
      for (const std::string &str : astr) ADD_FAILURE() << str;
    }
    return astr.empty() ? std::string() : astr[0];
  }
  // The next tick plays: the loop is gone and what is sent is delivered.
  void ExpectNextTickPlays(const CEntity *penLoop) {
    _pRecorder->Clear();
    SendTo("Ear", ETrigger());
    EXPECT_TRUE(WarningsFrom().empty());
    EXPECT_EQ(Lines("listener Ear: trigger").size(), 1u);
    EXPECT_TRUE(EventsTo(penLoop, ETrigger::Code).empty());
  }
};

// ---- an entity that triggers itself

struct SelfCase {
  const char *strName;
  const char *strClassFile;
  std::string strLines;  // properties that make "Loop" its own target
};

TEST_F(EventLoops, AnEntityThatTriggersItselfEndsItsTickAtOnceWithOneWarning) {
  const SelfCase aCases[] = {
      {.strName = "condition",
       .strClassFile = "Classes\\Condition.ecl",
       .strLines = "  \"If Condition Target 1\" = @\"Loop\"\n  \"If Condition Target 2\" = @\"Loop\"\n"
                   "  \"If Condition Property 1\" = \"Name\"\n  \"If Condition Property 2\" = \"Name\"\n"
                   "  \"If Target\" = @\"Loop\"\n"},
      {.strName = "trigger", .strClassFile = "Classes\\Trigger.ecl", .strLines = "  \"Target 01\" = @\"Loop\"\n"},
      {.strName = "extended trigger", .strClassFile = "Classes\\Trigger2.ecl", .strLines = "  \"Target 01\" = @\"Loop\"\n"},
  };
  for (const SelfCase &c : aCases) {
    SCOPED_TRACE(c.strName);
    FreshWorld();
    // The loop first: its line is the level's second.
    Play(Named(c.strClassFile, c.strLines, "Loop") + Listener("Ear"));
    CEntity *pen = m_pwo->EntityWithName("Loop");
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_iLevelLine, 2);
    _pRecorder->Clear();
    SendTo("Loop", ETrigger());
    const std::string str = OneWarning(0);
    EXPECT_EQ(str.rfind(WhereRead(pen) + ": ", 0), 0u) << str;
    EXPECT_NE(str.find("a loop of events"), std::string::npos) << str;
    EXPECT_NE(str.find(Shown(pen)), std::string::npos) << str;
    // Cut soon after the depth where loops are looked for, far from the most a tick delivers.
    EXPECT_LE(EventsTo(pen, ETrigger::Code).size(), DefaultEventLoopDepth + 64);
    ExpectNextTickPlays(pen);
  }
}

// A door controller that opens into itself hears its own trigger only where a trigger leaves it spent
// or unlocked: whichever way it opens, the tick ends at once, with nothing to warn of.
TEST_F(EventLoops, ADoorControllerThatIsItsOwnTargetEndsItsTickAtOnce) {
  for (const char *strType : {"Auto", "Triggered", "Triggered Auto"}) {
    SCOPED_TRACE(strType);
    FreshWorld();
    Play(Named("Classes\\DoorController.ecl",
               std::string("  \"Type\" = \"") + strType + "\"\n  \"Target1\" = @\"Loop\"\n  \"Target2\" = @\"Loop\"\n", "Loop") +
         Listener("Ear"));
    CPlayer *ppl = Ava();
    CEntity *pen = m_pwo->EntityWithName("Loop");
    _pRecorder->Clear();
    EPass ePass;
    ePass.penOther = ppl;
    SendTo("Loop", ETrigger());
    SendTo("Loop", ePass);
    EXPECT_TRUE(WarningsFrom().empty());
    EXPECT_LE(EventsTo(pen, ETrigger::Code).size(), 5u);
    ExpectNextTickPlays(pen);
  }
}

// Two that trigger each other: both are named, the one read first with its line.
TEST_F(EventLoops, TwoThatTriggerEachOtherAreBothNamed) {
  Play(Listener("Ear") + Named("Classes\\Trigger.ecl", "  \"Target 01\" = @\"B\"\n", "A") +
       Named("Classes\\Trigger.ecl", "  \"Target 01\" = @\"A\"\n", "B"));
  CEntity *penA = m_pwo->EntityWithName("A"), *penB = m_pwo->EntityWithName("B");
  _pRecorder->Clear();
  SendTo("A", ETrigger());
  const std::string str = OneWarning(0);
  EXPECT_EQ(str.rfind(WhereRead(penA) + ": ", 0), 0u) << str;
  EXPECT_NE(str.find(Shown(penA) + ", " + Shown(penB)), std::string::npos) << str;
  ExpectNextTickPlays(penA);
  EXPECT_TRUE(EventsTo(penB, ETrigger::Code).empty());
}

// The loop's cut drops only the loop: what else the tick sends is delivered.
TEST_F(EventLoops, TheRestOfTheTickIsDelivered) {
  Play(Named("Classes\\Trigger.ecl", "  \"Target 01\" = @\"Loop\"\n", "Loop") + Listener("Ear"));
  _pRecorder->Clear();
  {
    CWorld::Step step(m_pwo.get());
    m_pwo->EntityWithName("Loop")->SendEvent(ETrigger());
    for (INDEX i = 0; i < 3; i++) m_pwo->EntityWithName("Ear")->SendEvent(ETrigger());
  }
  // And a later step of the same tick delivers as ever.
  {
    CWorld::Step step(m_pwo.get());
    m_pwo->EntityWithName("Ear")->SendEvent(ETrigger());
  }
  EXPECT_EQ(WarningsFrom().size(), 1u);
  EXPECT_EQ(Lines("listener Ear: trigger").size(), 4u);
}

// ---- legitimate work

TEST_F(EventLoops, AChainOfTriggersIsUntouched) {
  Play(Named("Classes\\Trigger.ecl", "  \"Target 01\" = @\"Second\"\n", "First") +
       Named("Classes\\Trigger.ecl", "  \"Target 01\" = @\"Third\"\n", "Second") +
       Named("Classes\\Trigger.ecl", "  \"Target 01\" = @\"Ear\"\n", "Third") + Listener("Ear"));
  _pRecorder->Clear();
  SendTo("First", ETrigger());
  EXPECT_TRUE(WarningsFrom().empty());
  EXPECT_EQ(Lines("listener Ear: trigger").size(), 1u);
}

// A relay that passes on many triggers in one tick repeats one event from one sender, but none of them
// leads to another.
TEST_F(EventLoops, ARelayCountingManyEventsIsUntouched) {
  Play(Named("Classes\\Trigger.ecl", "  \"Target 01\" = @\"Ear\"\n", "Relay") + Listener("Ear"));
  constexpr INDEX ctTriggers = 5000;
  _pRecorder->Clear();
  {
    CWorld::Step step(m_pwo.get());
    CEntity *penRelay = m_pwo->EntityWithName("Relay");
    for (INDEX i = 0; i < ctTriggers; i++) penRelay->SendEvent(ETrigger());
  }
  EXPECT_TRUE(WarningsFrom().empty());
  EXPECT_EQ(Lines("listener Ear: trigger").size(), (size_t)ctTriggers);
}

// A chain deeper than loops are looked for, and deeper than its trace, that never comes round.
TEST_F(EventLoops, AVeryLongChainThatNeverComesRoundIsUntouched) {
  constexpr INDEX ctLinks = (INDEX)DefaultEventLoopDepth + 1500;
  std::string strLevel;
  for (INDEX i = 0; i < ctLinks; i++) {
    const std::string strNext = i + 1 < ctLinks ? "E" + std::to_string(i + 1) : std::string("Ear");
    strLevel += Named("Classes\\EventEcho.ecl", "  \"Target\" = @\"" + strNext + "\"\n", ("E" + std::to_string(i)).c_str());
  }
  Play(strLevel + Listener("Ear"));
  _pRecorder->Clear();
  SendTo("E0", ETrigger());
  EXPECT_TRUE(WarningsFrom().empty());
  EXPECT_EQ(Lines("listener Ear: trigger").size(), 1u);
}

// ---- the extended trigger's long console command

// Read in one pass: a statement of a hundred thousand characters is judged as a short one.
TEST_F(EventLoops, AConsoleCommandOfAHundredThousandCharactersIsJudgedWithoutACrash) {
  const std::string strLong(100000, '0'), strBlanks(100000, ' ');
  const struct {
    std::string strCommand;
    bool bAllowed;
  } aCases[] = {
      {"gam_bQuickSave = " + strLong, true},
      {"gam_bQuickSave =" + strBlanks + "1" + strBlanks, true},
      {"gam_bQuickSave = 1." + strLong, true},
      {"gam_bQuickSave = " + strLong + "x", false},
      {"gam_bQuickSave" + strLong + " = 1", false},
      {strBlanks + "x", false},
      {"gam_bQuickSave = 1." + strBlanks, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCommand.substr(0, 24));
    EXPECT_EQ(CTrigger2::IsAllowedCommand(CTString(c.strCommand.c_str())), c.bAllowed ? TRUE : FALSE);
  }
  // As a level gives it, fired.
  Play(Named("Classes\\Trigger2.ecl", "  \"Console Command\" = \"gam_bQuickSave = " + strLong + "x\"\n", "Gate"));
  SendTo("Gate", ETrigger());
  EXPECT_EQ(Lines("Gate: console command refused").size(), 1u);
}

// ---- a spawner that is its own spawn target: refused, as the loop it makes spawns an enemy each time
// round and would cost the tick hundreds of them before the loop rule ends it

class SpawnerLoop : public EnemyTest {
protected:
  size_t Copies() {
    size_t ct = 0;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (auto *penEnemy = dynamic_cast<CEnemyBase *>(pen)) ct += !penEnemy->m_bTemplate;
    });
    return ct;
  }
};

TEST_F(SpawnerLoop, ASpawnerThatIsItsOwnSpawnTargetEndsItsTickWithOneWarning) {
  Ground();
  Level("entity \"Classes\\EnemySpawner2.ecl\"\n  \"Name\" = \"Spawner\"\n  \"SpawnEffect\" = false\n"
        "  \"Count total\" = 1\n  \"Spawn Target\" = @\"Spawner\"\n  \"Template Target\" = @\"Grunt\"\nend\n"
        "entity \"Classes\\TestEnemy.ecl\"\n  \"Name\" = \"Grunt\"\n  \"Template\" = true\n  at (50, 0, 50)\nend\n");
  CEntity *pen = Named("Spawner");
  Ticks(2);
  const size_t ctBefore = Copies();
  _pRecorder->Clear();
  pen->SendEvent(ETrigger());
  Ticks(1);
  const std::vector<std::string> astr = WarningsFrom();
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_EQ(astr[0].rfind(WhereRead(pen) + ": ", 0), 0u) << astr[0];
  EXPECT_NE(astr[0].find("spawner \"Spawner\" is its own spawn target"), std::string::npos) << astr[0];
  // At most the one round of the trigger: its one enemy.
  EXPECT_EQ(Copies(), ctBefore + 1);
  // The next ticks play, and spawn no more.
  const size_t ctAfter = Copies();
  _pRecorder->Clear();
  Ticks(5);
  EXPECT_TRUE(WarningsFrom().empty());
  EXPECT_EQ(Copies(), ctAfter);
}

}  // namespace
