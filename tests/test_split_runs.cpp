// Every level of the game played straight and played split by a save: the run saved at a tick and
// resumed from that save in another process ends in a save of the same bytes as the straight run's.
// What a world needs to go on and a save leaves out shows here as a difference.
#include "HostHarness.h"
#include <algorithm>
#include <set>
#include <sstream>

using namespace host_test;

namespace {

struct LevelRow {
  const char *lr_strName;  // Data/Levels/NAME.lvl, played with NAME.input where there is one
  int lr_ctTicks;        // as long as the level's own test plays it, past the last line of its script
};

void PrintTo(const LevelRow &lr, std::ostream *pos) { *pos << lr.lr_strName; }

const LevelRow _alrLevels[] = {
    {"AddOns", 240},    {"Armory", 100},    {"Characters", 420}, {"CutScene", 600},  {"Demo", 100},   {"Elementals", 460},   {"Doors", 420}, {"Finale", 300},  {"FinalBoss", 1400},  {"Hud", 300},
    {"Items", 80},      {"Larva", 1500},    {"Minefield", 200}, {"Quarry", 200}, {"Road", 140}, {"Roster", 200},
    {"Roster2", 400},   {"Roster3", 400}, {"SetPieces", 340}, {"Storm", 400}, {"Summoner", 1400}, {"Tally", 80}, {"Turrets", 260}, {"Weather", 160},
    {"Works", 160}, {"Worm", 600},
};

// Right after the start; within the first enemies' wake-up; while the finale runs at half pace; while
// its time controller fades the pace back.
const int _aiSplitTicks[] = {1, 37, 50, 79};

fs::path LevelsDir() { return fs::path(VL_DATA_DIR) / "Levels"; }

// A script's lines for the ticks after the save, the held keys first: the keys are the shell's and not the
// world's, so the resumed run presses again, before its first tick, what the script held by then. The
// other steps of the earlier lines (a look, a join) went into the saved world.
std::string ScriptAfter(const std::string &strScript, int iSplit) {
  std::string strHeld, strAfter;
  std::istringstream is(strScript);
  std::string strLine;
  while (std::getline(is, strLine)) {
    std::istringstream isLine(strLine);
    int iTick = 0;
    std::string strWord;
    if (!(isLine >> iTick >> strWord)) continue;  // blank, a comment
    if (iTick > iSplit) {
      strAfter += strLine + "\n";
      continue;
    }
    static const std::set<std::string> setSteps = {"look", "join", "leave", "character"};
    if (setSteps.count(strWord) != 0) continue;
    std::string strCommands;
    std::getline(isLine, strCommands);
    strHeld += std::to_string(iSplit + 1) + " " + strWord + strCommands + "\n";
  }
  return strHeld + strAfter;
}

// Plays one level of the game, straight or from a save, and keeps what each run printed and saved.
class SplitHost : public Host {
protected:
  std::string m_strLevel, m_strInput, m_strScript;
  HostRun m_hrLast;

  void UseLevel(const std::string &strName) {
    m_strLevel = "'Levels\\" + strName + ".lvl'";
    const fs::path pathInput = LevelsDir() / (strName + ".input");
    if (fs::exists(pathInput)) {
      m_strInput = "'Levels\\" + strName + ".input'";
      m_strScript = ReadFile(pathInput);
    }
  }
  // Runs the host; its save, or nothing when the run failed.
  std::string RunAndSave(const std::string &strArgs, const std::string &strSave) {
    const fs::path pathSave = m_pathTemp / strSave;
    m_hrLast = Run(strArgs + " --save " + Quote(pathSave.string()));
    EXPECT_EQ(m_hrLast.hr_iExit, 0) << strArgs << "\n" << m_hrLast.hr_strErr << m_hrLast.hr_strOut;
    return m_hrLast.hr_iExit == 0 ? ReadFile(pathSave) : std::string();
  }
  std::string PlayFromLevel(int ctTicks, const std::string &strSave) {
    const std::string strInput = m_strInput.empty() ? "" : " --input " + m_strInput;
    return RunAndSave("run " + m_strLevel + " --player Ava" + strInput + " --ticks " + std::to_string(ctTicks), strSave);
  }
  std::string PlayFromSave(const std::string &strLoad, int iSplit, int ctTicks, const std::string &strSave) {
    std::string strInput;
    if (!m_strScript.empty()) {
      const fs::path pathScript = m_pathTemp / ("after-" + std::to_string(iSplit) + ".input");
      std::ofstream(pathScript, std::ios::binary) << ScriptAfter(m_strScript, iSplit);
      strInput = " --input " + Quote(pathScript.string());
    }
    return RunAndSave("run --load " + Quote((m_pathTemp / strLoad).string()) + strInput + " --ticks " + std::to_string(ctTicks), strSave);
  }
};

class SplitRun : public SplitHost, public ::testing::WithParamInterface<LevelRow> {
protected:
  void SetUp() override {
    SplitHost::SetUp();
    UseLevel(GetParam().lr_strName);
  }
};

TEST_P(SplitRun, PlayedSplitBySavesEndsInTheSameSaveAsPlayedStraight) {
  const int ctTicks = GetParam().lr_ctTicks;
  const std::string strStraight = PlayFromLevel(ctTicks, "straight.sav");
  ASSERT_FALSE(strStraight.empty());
  for (int iSplit : _aiSplitTicks) {
    SCOPED_TRACE("split at tick " + std::to_string(iSplit));
    const std::string strAt = "at-" + std::to_string(iSplit) + ".sav";
    if (PlayFromLevel(iSplit, strAt).empty()) continue;
    const std::string strSplit = PlayFromSave(strAt, iSplit, ctTicks - iSplit, "split-" + std::to_string(iSplit) + ".sav");
    if (strSplit.empty()) continue;
    // Where they part, for the one who looks: the byte, and the save to dump.
    const auto itStraight = std::mismatch(strStraight.begin(), strStraight.end(), strSplit.begin(), strSplit.end()).first;
    EXPECT_TRUE(strSplit == strStraight) << "the saves part at byte " << (itStraight - strStraight.begin()) << " of "
                                         << strStraight.size() << " (the split one has " << strSplit.size() << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, SplitRun, ::testing::ValuesIn(_alrLevels),
                         [](const ::testing::TestParamInfo<LevelRow> &info) { return std::string(info.param.lr_strName); });

// The finale saved while its time controller holds the game at half pace goes on at that pace when
// loaded: its fade back to the full pace comes at the ticks it comes in the straight game.
TEST_F(SplitHost, TheFinaleSavedWhileSlowedFadesBackAtTheTicksOfTheStraightGame) {
  constexpr int iSplit = 50, ctTicks = 120;
  UseLevel("Finale");
  PlayFromLevel(ctTicks, "straight.sav");
  std::vector<std::string> astrStraight;
  for (const std::string &str : LinesWith(m_hrLast.hr_strOut, ": real-time factor ")) {
    if (std::stoi(str.substr(str.find(' ') + 1)) > iSplit) astrStraight.push_back(str);
  }
  PlayFromLevel(iSplit, "at.sav");
  EXPECT_NE(LinesWith(m_hrLast.hr_strOut, ": real-time factor 0.5").size(), 0u) << "not slowed by the save";
  PlayFromSave("at.sav", iSplit, ctTicks - iSplit, "split.sav");
  EXPECT_FALSE(astrStraight.empty());
  EXPECT_EQ(LinesWith(m_hrLast.hr_strOut, ": real-time factor "), astrStraight) << m_hrLast.hr_strOut;
}

// The elementals' cave saved mid-fight, as the twisters and a broken-off golem fly and as the air
// elemental grows, goes on to the same end: its second break-off and growth step come at their ticks.
TEST_F(SplitHost, TheCaveSavedMidFightGoesOnToTheSameEnd) {
  constexpr int ctTicks = 460;
  UseLevel("Elementals");
  const std::string strStraight = PlayFromLevel(ctTicks, "straight.sav");
  ASSERT_FALSE(strStraight.empty());
  for (int iSplit : {205, 250}) {
    SCOPED_TRACE(iSplit);
    const std::string strAt = "at-" + std::to_string(iSplit) + ".sav";
    ASSERT_FALSE(PlayFromLevel(iSplit, strAt).empty());
    const std::string strSplit = PlayFromSave(strAt, iSplit, ctTicks - iSplit, "split.sav");
    EXPECT_NE(LinesWith(m_hrLast.hr_strOut, "tick 329: 6 CElemental \"Lava golem\" breaks off ").size(), 0u)
        << m_hrLast.hr_strOut;
    EXPECT_NE(LinesWith(m_hrLast.hr_strOut, "tick 442: 8 CAirElemental \"Air elemental\" grows to step 1").size(), 0u)
        << m_hrLast.hr_strOut;
    EXPECT_TRUE(strSplit == strStraight);
  }
}

// The yard saved mid-fight, with cannon balls and rockets in flight and the north cannon tilting its barrel,
// goes on to the same end: the north cannon bursts at its tick, and the cannons that had her in sight when
// saved sight her again only after losing her.
TEST_F(SplitHost, TheYardSavedMidFightGoesOnToTheSameEnd) {
  constexpr int ctTicks = 260, iSplit = 112;
  UseLevel("Turrets");
  const std::string strStraight = PlayFromLevel(ctTicks, "straight.sav");
  ASSERT_FALSE(strStraight.empty());
  const std::vector<std::string> astrSightsAfter = [&] {
    std::vector<std::string> astr;
    for (const std::string &str : LinesWith(m_hrLast.hr_strOut, " sights ")) {
      if (std::stoi(str.substr(5)) > iSplit) astr.push_back(str);
    }
    return astr;
  }();
  ASSERT_EQ(astrSightsAfter.size(), 2u) << m_hrLast.hr_strOut;
  ASSERT_FALSE(PlayFromLevel(iSplit, "at.sav").empty());
  EXPECT_EQ(LinesWith(m_hrLast.hr_strOut, "CCannonBall 62 launched by ").size(), 1u) << m_hrLast.hr_strOut;
  const std::string strSplit = PlayFromSave("at.sav", iSplit, ctTicks - iSplit, "split.sav");
  EXPECT_NE(LinesWith(m_hrLast.hr_strOut, "tick 129: 14 CPlayer \"Ava\" killed 6 CCannonRotating \"North cannon\"").size(), 0u)
      << m_hrLast.hr_strOut;
  EXPECT_EQ(LinesWith(m_hrLast.hr_strOut, " sights "), astrSightsAfter) << m_hrLast.hr_strOut;
  EXPECT_TRUE(strSplit == strStraight);
}

// The cut scene saved while its chain of action markers holds Ava, as she uses the key and as she
// appears, goes on along the chain to the same end.
TEST_F(SplitHost, TheCutSceneSavedInItsChainGoesOnToTheSameEnd) {
  constexpr int ctTicks = 600;
  UseLevel("CutScene");
  const std::string strStraight = PlayFromLevel(ctTicks, "straight.sav");
  ASSERT_FALSE(strStraight.empty());
  for (int iSplit : {200, 360}) {
    SCOPED_TRACE(iSplit);
    const std::string strAt = "at-" + std::to_string(iSplit) + ".sav";
    ASSERT_FALSE(PlayFromLevel(iSplit, strAt).empty());
    const std::string strSplit = PlayFromSave(strAt, iSplit, ctTicks - iSplit, "split.sav");
    EXPECT_NE(LinesWith(m_hrLast.hr_strOut, "tick 577: player 0 \"Ava\" views from 26 CPlayer \"Ava\"").size(), 0u)
        << m_hrLast.hr_strOut;
    EXPECT_TRUE(strSplit == strStraight);
  }
}

// Every level the game ships is among the rows, each once, and each row is a level; every split falls
// within each level's run.
TEST(SplitRunLevels, EveryLevelOfTheGameHasItsRow) {
  std::set<std::string> setLevels, setRows;
  for (const auto &de : fs::directory_iterator(LevelsDir())) {
    if (de.path().extension() == ".lvl") setLevels.insert(de.path().stem().string());
  }
  for (const LevelRow &lr : _alrLevels) {
    EXPECT_TRUE(setRows.insert(lr.lr_strName).second) << lr.lr_strName;
    for (int iSplit : _aiSplitTicks) EXPECT_LT(iSplit, lr.lr_ctTicks) << lr.lr_strName;
  }
  EXPECT_EQ(setRows, setLevels);
}

// The resumed script holds the keys the earlier lines left held, before its first tick, then its own lines.
TEST(SplitRunLevels, TheResumedScriptPressesTheHeldKeysAgainBeforeItsOwnLines) {
  const std::string strScript =
      "# walk\n"
      "\n"
      "1 ctl_bMoveForward=1;\n"
      "3 look -90 0 0\n"
      "5 ctl_bFire=1; ctl_bMoveForward=0;\n"
      "6 ctl_bFire=0;\n"
      "9 leave\n";
  EXPECT_EQ(ScriptAfter(strScript, 5),
            "6 ctl_bMoveForward=1;\n"
            "6 ctl_bFire=1; ctl_bMoveForward=0;\n"
            "6 ctl_bFire=0;\n"
            "9 leave\n");
  EXPECT_EQ(ScriptAfter(strScript, 0), "1 ctl_bMoveForward=1;\n3 look -90 0 0\n5 ctl_bFire=1; ctl_bMoveForward=0;\n6 ctl_bFire=0;\n9 leave\n");
}

}  // namespace
