// The lines of a run as they tell a story: in the order the world made them, each with its tick, the
// HUD's texts as a player reads them, and no line that says less than what happened.
#include "HostHarness.h"
#include <nlohmann/json.hpp>

namespace {

using namespace host_test;

// The place of the first line holding strPart, npos for none.
size_t LineOf(const std::string &strOut, const std::string &strPart) { return strOut.find(strPart); }

std::vector<nlohmann::json> JsonLinesOf(const std::string &strOut, const std::string &strKind) {
  std::vector<nlohmann::json> aj;
  size_t i = 0;
  while (i < strOut.size()) {
    size_t iEnd = strOut.find('\n', i);
    if (iEnd == std::string::npos) iEnd = strOut.size();
    const nlohmann::json j = nlohmann::json::parse(strOut.substr(i, iEnd - i));
    if (j.value("line", "") == strKind) aj.push_back(j);
    i = iEnd + 1;
  }
  return aj;
}

TEST_F(Host, AConsoleLineComesAfterWhatMadeItWithItsTick) {
  const HostRun hr = Run("run 'Levels\\Quarry.lvl' --player Ava --input 'Levels\\Quarry.input' --ticks 200");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  // The shot that kills the idol, its death, then the trigger it fires saying so.
  const size_t iShot = LineOf(strOut, "tick 149: bullet 32 CBullet hit 7 CMovableModel \"Stone idol\"");
  const size_t iDied = LineOf(strOut, "tick 149: 7 CMovableModel \"Stone idol\" died");
  const size_t iFalls = LineOf(strOut, "tick 149: the idol falls\n");
  ASSERT_NE(iShot, std::string::npos) << strOut;
  ASSERT_NE(iDied, std::string::npos) << strOut;
  ASSERT_NE(iFalls, std::string::npos) << strOut;
  EXPECT_LT(iShot, iDied);
  EXPECT_LT(iDied, iFalls);
  EXPECT_TRUE(LinesWith(strOut, "the idol falls") == std::vector<std::string>{"tick 149: the idol falls"}) << strOut;
}

TEST_F(Host, AConsoleLineOfJsonHasItsTick) {
  const HostRun hr = Run("run 'Levels\\Quarry.lvl' --player Ava --input 'Levels\\Quarry.input' --ticks 200 --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::vector<nlohmann::json> ajConsole = JsonLinesOf(hr.hr_strOut, "console");
  bool bFalls = false;
  for (const nlohmann::json &j : ajConsole) {
    ASSERT_TRUE(j.contains("tick")) << j.dump();
    if (j["text"] == "the idol falls") {
      bFalls = true;
      EXPECT_EQ(j["tick"], 149) << j.dump();
    }
  }
  EXPECT_TRUE(bFalls) << hr.hr_strOut;
}

// The crate breaks into pieces its own death drops; the shotgun's seven pellets that hit it alike are one
// line each with their count.
TEST_F(Host, TheCratesPiecesNameTheCrateAndIdenticalHitsAreOneLine) {
  const HostRun hr = Run("run 'Levels\\Works.lvl' --player Ava --input 'Levels\\Works.input' --ticks 40");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  const std::vector<std::string> astrLaunches = LinesWith(strOut, " launched by ");
  ASSERT_EQ(astrLaunches.size(), 4u) << strOut;
  for (const std::string &str : astrLaunches) {
    EXPECT_NE(str.find("CDebris"), std::string::npos) << str;
    EXPECT_NE(str.find(" launched by 4 CModelHolder2 \"Crate\", thrown at 0 m/s"), std::string::npos) << str;
  }
  EXPECT_TRUE(LinesWith(strOut, "bullet 19 CBullet hit 4 CModelHolder2 \"Crate\"") ==
              std::vector<std::string>{"tick 30: bullet 19 CBullet hit 4 CModelHolder2 \"Crate\" (7 times)"})
      << strOut;
  EXPECT_EQ(LinesWith(strOut, "-> 4 CModelHolder2 \"Crate\" type \"Bullet\" amount 10 (7 times)").size(), 1u) << strOut;
  // The crate dies, then drops its pieces, then goes.
  EXPECT_LT(LineOf(strOut, "\"Crate\" died"), LineOf(strOut, "+ 22 CDebris"));
  EXPECT_LT(LineOf(strOut, "+ 25 CDebris"), LineOf(strOut, "- 4 CModelHolder2 \"Crate\""));

  const HostRun hrJson = Run("run 'Levels\\Works.lvl' --player Ava --input 'Levels\\Works.input' --ticks 40 --json");
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  const std::vector<nlohmann::json> ajHits = JsonLinesOf(hrJson.hr_strOut, "bullet hit");
  ASSERT_EQ(ajHits.size(), 1u) << hrJson.hr_strOut;
  EXPECT_EQ(ajHits[0]["times"], 7);
  for (const nlohmann::json &j : JsonLinesOf(hrJson.hr_strOut, "launched")) {
    EXPECT_EQ(j["launcher"]["class"], "CModelHolder2") << j.dump();
    EXPECT_EQ(j["launcher"]["name"], "Crate") << j.dump();
  }
}

// A text the HUD draws in colour reads plain; --json keeps it as drawn beside it.
TEST_F(Host, ScreenTextsReadPlainAndJsonKeepsTheirCodes) {
  const std::string strItems = "run 'Levels\\Items.lvl' --player Ava --input 'Levels\\Items.input'";
  const HostRun hr = Run(strItems);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  for (const std::string &str : LinesWith(hr.hr_strOut, " screen shows ")) EXPECT_EQ(str.find('^'), std::string::npos) << str;
  EXPECT_FALSE(LinesWith(hr.hr_strOut, "screen shows \"101\" \"25\" \"0\" \"0\" \"Invulnerability\"").empty()) << hr.hr_strOut;

  const HostRun hrJson = Run(strItems + " --json");
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  bool bSeen = false;
  for (const nlohmann::json &j : JsonLinesOf(hrJson.hr_strOut, "screen shows")) {
    ASSERT_EQ(j["texts"].size(), j["shown"].size()) << j.dump();
    for (size_t i = 0; i < j["texts"].size(); i++) {
      if (j["texts"][i] != "^c00B440Invulnerability") continue;
      bSeen = true;
      EXPECT_EQ(j["shown"][i], "Invulnerability") << j.dump();
    }
  }
  EXPECT_TRUE(bSeen) << hrJson.hr_strOut;
}

// A HUD number is named by the icon beside it; a text that is no HUD value has no name.
TEST_F(Host, TheHudsNumbersAreNamedByTheirIcons) {
  struct Case {
    const char *c_strRun;
    std::vector<std::string> c_astrShown;
    std::vector<nlohmann::json> c_ajFields;
  };
  const Case ac[] = {
      {.c_strRun = "run 'Levels\\Items.lvl' --player Ava --input 'Levels\\Items.input' --json",
       .c_astrShown = {"101", "25", "0", "0", "Invulnerability"},
       .c_ajFields = {"health", "armour", "score", "high score", nullptr}},
      {.c_strRun = "run 'Levels\\Hud.lvl' --player Ava --input 'Levels\\Hud.input' --ticks 60 --json",
       .c_astrShown = {"THE POOL", "Dive for the gate", "100", "10", "0", "0", "2"},
       .c_ajFields = {nullptr, nullptr, "health", "ammunition", "score", "high score", "messages"}},
  };
  for (const Case &c : ac) {
    const HostRun hr = Run(c.c_strRun);
    ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    bool bSeen = false;
    for (const nlohmann::json &j : JsonLinesOf(hr.hr_strOut, "screen shows")) {
      ASSERT_EQ(j["fields"].size(), j["shown"].size()) << j.dump();
      if (j["shown"] != nlohmann::json(c.c_astrShown)) continue;
      bSeen = true;
      EXPECT_EQ(j["fields"], nlohmann::json(c.c_ajFields)) << j.dump();
    }
    EXPECT_TRUE(bSeen) << c.c_strRun << "\n" << hr.hr_strOut;
  }
}

// A comet that bursts on the slab in the tick it is thrown: its launch still names its kind and launcher.
TEST_F(Host, ALaunchNamesItsKindAndLauncherWhenTheProjectileBurstsInItsTick) {
  CopyData();
  std::string strLevel = ReadFile(fs::path(VL_DATA_DIR) / "Levels" / "Quarry.lvl");
  const std::string strVent = "at (3, 1.5, -7) (42.71, 0, 0)";
  ASSERT_NE(strLevel.find(strVent), std::string::npos);
  strLevel.replace(strLevel.find(strVent), strVent.size(), "at (0, 1.5, -9.6) (0, 0, 0)");
  WriteLevel("Close.lvl", strLevel);
  const std::string strRun = "run Levels/Close.lvl --player Ava --input 'Levels\\Quarry.input' --ticks 40 " + DataArg();
  const HostRun hr = Run(strRun);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::vector<std::string> astrLaunched = LinesWith(hr.hr_strOut, " launched by ");
  ASSERT_FALSE(astrLaunched.empty()) << hr.hr_strOut;
  const std::string strTick = astrLaunched[0].substr(0, astrLaunched[0].find(':') + 1);
  EXPECT_NE(astrLaunched[0].find("\"Lava Comet\" launched by 4 CEruptor \"Lava vent\", thrown at 20 m/s"), std::string::npos)
      << astrLaunched[0];
  EXPECT_FALSE(LinesWith(hr.hr_strOut, strTick + " projectile 12 \"Lava Comet\" exploded").empty()) << hr.hr_strOut;

  const HostRun hrJson = Run(strRun + " --json");
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  const std::vector<nlohmann::json> ajLaunched = JsonLinesOf(hrJson.hr_strOut, "launched");
  ASSERT_FALSE(ajLaunched.empty()) << hrJson.hr_strOut;
  EXPECT_EQ(ajLaunched[0]["kind"], "Lava Comet") << ajLaunched[0].dump();
  EXPECT_EQ(ajLaunched[0]["launcher"]["class"], "CEruptor") << ajLaunched[0].dump();
}

// Single play counts no deaths, so the summary does not say "deaths 0" of a player who died; a
// cooperative game counts them.
TEST_F(Host, TheSummarySaysDeathsOnlyWhereThePlayersStatisticsCountThem) {
  const std::string strRoster = "run 'Levels\\Roster2.lvl' --player Ava --input 'Levels\\Roster2.input' --ticks 400";
  const HostRun hrSingle = Run(strRoster);
  ASSERT_EQ(hrSingle.hr_iExit, 0) << hrSingle.hr_strErr;
  const std::vector<std::string> astrSingle = LinesWith(hrSingle.hr_strOut, "summary: player 0 ");
  ASSERT_EQ(astrSingle.size(), 1u) << hrSingle.hr_strOut;
  EXPECT_EQ(astrSingle[0].find("deaths"), std::string::npos) << astrSingle[0];

  const HostRun hrCoop = Run(strRoster + " --mode cooperative");
  ASSERT_EQ(hrCoop.hr_iExit, 0) << hrCoop.hr_strErr;
  const std::vector<std::string> astrCoop = LinesWith(hrCoop.hr_strOut, "summary: player 0 ");
  ASSERT_EQ(astrCoop.size(), 1u) << hrCoop.hr_strOut;
  EXPECT_NE(astrCoop[0].find(", deaths "), std::string::npos) << astrCoop[0];
}

}  // namespace
