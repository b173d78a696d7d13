// The recipes of docs/levels.md play as the guide says: each level and its input script are read out of
// the guide as they stand there, played by the host, and what the run prints is held against what the
// guide tells of it. The designer's level of the guide is put together from the recipes' text the way the
// guide says to.
#include "HostHarness.h"

using namespace host_test;

namespace {

std::string Guide() { return ReadFile(VL_DATA_DIR "/../docs/levels.md"); }

// The text of the guide's block fenced as "```KIND NAME", empty when there is none.
std::string Block(const std::string &strGuide, const std::string &strKind, const std::string &strName) {
  const std::string strOpen = "```" + strKind + " " + strName + "\n";
  const size_t iOpen = strGuide.find(strOpen);
  if (iOpen == std::string::npos) return "";
  const size_t iStart = iOpen + strOpen.size();
  const size_t iClose = strGuide.find("```\n", iStart);
  return iClose == std::string::npos ? "" : strGuide.substr(iStart, iClose - iStart);
}

// The room every recipe starts with: the weapon recipe's text up to the end of its player start.
std::string Room(const std::string &strGuide) {
  const std::string strLevel = Block(strGuide, "lvl", "weapon");
  const size_t iStart = strLevel.find("entity \"Classes\\PlayerMarker.ecl\"");
  const size_t iEnd = iStart == std::string::npos ? iStart : strLevel.find("\nend\n", iStart);
  return iEnd == std::string::npos ? "" : strLevel.substr(0, iEnd + 5);
}

// Where a line is, at or after iFrom; a missing line fails the test.
size_t Find(const std::string &strOut, const std::string &strPart, size_t iFrom = 0) {
  const size_t i = strOut.find(strPart, iFrom);
  EXPECT_NE(i, std::string::npos) << "no \"" << strPart << "\" after byte " << iFrom << " of\n" << strOut;
  return i;
}

size_t Count(const std::string &strOut, const std::string &strPart) {
  size_t ct = 0;
  for (size_t i = strOut.find(strPart); i != std::string::npos; i = strOut.find(strPart, i + 1)) ct++;
  return ct;
}

class GuidesRecipes : public Host {
protected:
  // Checks the level strictly, then plays it with Ava and its script for a number of ticks; the output of
  // the run, empty where either failed.
  std::string Play(const std::string &strLevel, const std::string &strInput, int ctTicks) {
    const fs::path pathLevel = m_pathTemp / "Level.lvl", pathInput = m_pathTemp / "Level.input";
    std::ofstream(pathLevel, std::ios::binary) << strLevel;
    std::ofstream(pathInput, std::ios::binary) << strInput;
    const HostRun hrCheck = Run("check " + Quote(pathLevel.string()) + " --strict");
    EXPECT_EQ(hrCheck.hr_iExit, 0) << hrCheck.hr_strOut << hrCheck.hr_strErr;
    const HostRun hr = Run("run " + Quote(pathLevel.string()) + " --player Ava --input " + Quote(pathInput.string()) +
                           " --ticks " + std::to_string(ctTicks) + " --strict");
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
    return hrCheck.hr_iExit == 0 && hr.hr_iExit == 0 ? hr.hr_strOut : "";
  }
  std::string PlayRecipe(const std::string &strName, int ctTicks) {
    const std::string strGuide = Guide();
    const std::string strLevel = Block(strGuide, "lvl", strName), strInput = Block(strGuide, "input", strName);
    EXPECT_FALSE(strLevel.empty()) << "no level of the recipe " << strName;
    EXPECT_FALSE(strInput.empty()) << "no input script of the recipe " << strName;
    return strLevel.empty() || strInput.empty() ? "" : Play(strLevel, strInput, ctTicks);
  }
};

struct Recipe {
  const char *r_strName;
  int r_ctTicks;
  // What the run prints, in this order.
  std::vector<std::string> r_astrInOrder;
};

const Recipe _arRecipes[] = {
  {"weapon", 80,
   {"player 0 \"Ava\" picked up \"Rocket launcher\"", "player 0 \"Ava\" holds weapon 5 \"Rocket launcher\"",
    "picked up \"Rockets\"", "\"Rocket\" launched by 2 CPlayer \"Ava\"", "\"Rocket\" exploded"}},
  {"enemies", 120,
   {"CHeadman \"Reinforcement\" teleported to (6.00, 0.00, -25.00)"}},
  {"trigger", 60,
   {"screen shows \"2 more to go...\"", "screen shows \"1 more to go...\"", "all three shards are taken",
    "screen shows \"All three shards\""}},
  {"door", 260,
   {"the gate is locked", "picked up \"Crystal Skull\"", "the gate is unlocked", "CMovingBrush \"Gate\" reached",
    "the gate is open"}},
  {"lift", 120, {"CMovingBrush \"Lift\" reached", "the lift is up"}},
  {"teleport", 60, {"CPlayer \"Ava\" teleported to (-15.00, 0.00, -25.00)"}},
};

TEST_F(GuidesRecipes, EveryRecipeStartsWithTheOneRoomSoThatTheirPiecesGoTogether) {
  const std::string strGuide = Guide();
  const std::string strRoom = Room(strGuide);
  ASSERT_FALSE(strRoom.empty());
  for (const Recipe &r : _arRecipes) {
    EXPECT_EQ(Block(strGuide, "lvl", r.r_strName).rfind(strRoom, 0), 0u) << r.r_strName;
  }
}

TEST_F(GuidesRecipes, EveryRecipePlaysAsTheGuideTellsOfIt) {
  for (const Recipe &r : _arRecipes) {
    SCOPED_TRACE(r.r_strName);
    const std::string strOut = PlayRecipe(r.r_strName, r.r_ctTicks);
    if (strOut.empty()) continue;
    size_t i = 0;
    for (const std::string &str : r.r_astrInOrder) {
      i = Find(strOut, str, i);
      if (i == std::string::npos) break;
    }
  }
}

TEST_F(GuidesRecipes, TheEnemyThatWaitsAttacksOnlyOnceItSeesHer) {
  const std::string strOut = PlayRecipe("enemies", 120);
  ASSERT_FALSE(strOut.empty());
  Find(strOut, "CHeadman \"Guard\" attacks 2 CPlayer \"Ava\"");
  EXPECT_EQ(Count(strOut, "CHeadman \"Guard\" heads for"), 0u) << strOut;
}

TEST_F(GuidesRecipes, TheLiftStopsAtTheMarkerThatSaysSoAndCarriesHerUp) {
  const std::string strOut = PlayRecipe("lift", 160);
  ASSERT_FALSE(strOut.empty());
  EXPECT_EQ(Count(strOut, "CMovingBrush \"Lift\" reached"), 1u) << strOut;
  EXPECT_EQ(Count(strOut, "the lift is up"), 1u) << strOut;
  Find(strOut, "summary: player 0 \"Ava\" (2) at (10.00, 4.25, ");
}

// The guide's warning: two markers that point at each other, with nothing to stop the brush, send it up
// and down for as long as the level runs.
TEST_F(GuidesRecipes, TheLiftWithoutItsStopMovingRidesForEver) {
  std::string strLevel = Block(Guide(), "lvl", "lift");
  const std::string strStop = "  \"Stop moving\" = true\n";
  const size_t iStop = strLevel.find(strStop);
  ASSERT_NE(iStop, std::string::npos);
  strLevel.erase(iStop, strStop.size());
  const std::string strOut = Play(strLevel, Block(Guide(), "input", "lift"), 160);
  ASSERT_FALSE(strOut.empty());
  EXPECT_GE(Count(strOut, "CMovingBrush \"Lift\" reached"), 3u) << strOut;
  EXPECT_GE(Count(strOut, "the lift is up"), 2u) << strOut;
}

// The level of one's own: the room, then the pieces of four recipes in the order the guide gives.
TEST_F(GuidesRecipes, TheDesignersLevelPutTogetherFromTheRecipesPlays) {
  const std::string strGuide = Guide();
  const std::string strRoom = Room(strGuide);
  ASSERT_FALSE(strRoom.empty());
  std::string strLevel = strRoom;
  for (const char *strRecipe : {"weapon", "trigger", "door", "enemies"}) {
    const std::string strText = Block(strGuide, "lvl", strRecipe);
    ASSERT_EQ(strText.rfind(strRoom, 0), 0u) << strRecipe;
    strLevel += strText.substr(strRoom.size());
  }
  const std::string strOut = Play(strLevel, Block(strGuide, "input", "arena"), 320);
  ASSERT_FALSE(strOut.empty());
  const size_t iLauncher = Find(strOut, "picked up \"Rocket launcher\"");
  const size_t iLocked = Find(strOut, "the gate is locked", iLauncher);
  const size_t iShards = Find(strOut, "all three shards are taken", iLauncher);
  const size_t iSkull = Find(strOut, "picked up \"Crystal Skull\"", iLocked);
  const size_t iUnlocked = Find(strOut, "the gate is unlocked", iSkull);
  const size_t iOpen = Find(strOut, "the gate is open", iUnlocked);
  Find(strOut, "CHeadman \"Reinforcement\" teleported to (6.00, 0.00, -25.00)");
  Find(strOut, "CHeadman \"Guard\" attacks 2 CPlayer \"Ava\"", iOpen);
  if (::testing::Test::HasFailure()) return;
  EXPECT_LT(iShards, iSkull);
}

}  // namespace
