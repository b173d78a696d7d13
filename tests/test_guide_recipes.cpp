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
  // What the run prints, in this order; and what it prints once only.
  std::vector<std::string> r_astrInOrder = {};
  std::vector<std::string> r_astrOnce = {};
};

const Recipe _arRecipes[] = {
  {.r_strName = "weapon", .r_ctTicks = 80,
   .r_astrInOrder = {"player 0 \"Ava\" picked up \"XPML21 Rocket Launcher\"",
                     "player 0 \"Ava\" picked up \"Rockets\" (5)", "player 0 \"Ava\" holds weapon 8 \"Rocket launcher\"",
                     "\"Rocket\" launched by 5 CPlayer \"Ava\"", "\"Rocket\" hit 1 CWorldBase \"Room\""}},
  {.r_strName = "enemies", .r_ctTicks = 120,
   .r_astrInOrder = {"CHeadman \"Guard\" attacks 7 CPlayer \"Ava\"",
                     "CHeadman \"Reinforcement\" teleported to (6.00, 0.05, -25.00)",
                     "CHeadman \"Reinforcement\" attacks 7 CPlayer \"Ava\""},
   .r_astrOnce = {"CHeadman \"Reinforcement\" teleported"}},
  {.r_strName = "trigger", .r_ctTicks = 60,
   .r_astrInOrder = {"\"2 more to go...\"", "\"1 more to go...\"", "\"All three shards\""},
   .r_astrOnce = {"all three shards are taken"}},
  {.r_strName = "door", .r_ctTicks = 260,
   .r_astrInOrder = {"the gate is locked", "picked up \"Crystal Skull\"", "the gate is unlocked",
                     "CMovingBrush \"Gate\" reached 6 CMovingBrushMarker \"Gate down\"", "the gate is open",
                     "\"The gate is open\""},
   .r_astrOnce = {"the gate is unlocked", "the gate is open\n"}},
  {.r_strName = "lift", .r_ctTicks = 160,
   .r_astrInOrder = {"CMovingBrush \"Lift\" reached 4 CMovingBrushMarker \"Lift bottom\"", "the lift is up"},
   .r_astrOnce = {"CMovingBrush \"Lift\" reached", "the lift is up"}},
  {.r_strName = "teleport", .r_ctTicks = 60,
   .r_astrInOrder = {"CPlayer \"Ava\" teleported to (-15.00, 0.00, -25.00)"}},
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
    for (const std::string &str : r.r_astrOnce) EXPECT_EQ(Count(strOut, str), 1u) << str << " in\n" << strOut;
  }
}

TEST_F(GuidesRecipes, TheLiftThatStopsCarriesHerUp) {
  const std::string strOut = PlayRecipe("lift", 160);
  ASSERT_FALSE(strOut.empty());
  Find(strOut, "summary: player 0 \"Ava\" (7) at (10.10, 4.25, 0.00)");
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
  // The README plays the level as shipped in the top folder: it is the guide's, word for word.
  EXPECT_EQ(ReadFile(VL_DATA_DIR "/../MyLevels/Arena.lvl"), strLevel);
  EXPECT_EQ(ReadFile(VL_DATA_DIR "/../MyLevels/Arena.input"), Block(strGuide, "input", "arena"));
  const std::string strOut = Play(strLevel, Block(strGuide, "input", "arena"), 260);
  ASSERT_FALSE(strOut.empty());
  const size_t iBrought = Find(strOut, "CHeadman \"Reinforcement\" teleported to (6.00, 0.05, -25.00)");
  Find(strOut, "player 0 \"Ava\" picked up \"XPML21 Rocket Launcher\"");
  Find(strOut, "player 0 \"Ava\" picked up \"Rockets\" (5)");
  const size_t iShards = Find(strOut, "all three shards are taken");
  const size_t iLocked = Find(strOut, "the gate is locked");
  const size_t iSkull = Find(strOut, "picked up \"Crystal Skull\"");
  const size_t iUnlocked = Find(strOut, "the gate is unlocked");
  const size_t iAttack = Find(strOut, "CHeadman \"Guard\" attacks 22 CPlayer \"Ava\"");
  const size_t iOpen = Find(strOut, "the gate is open");
  if (::testing::Test::HasFailure()) return;
  // All on her way to the gate, before she turns back for the skull.
  EXPECT_LT(iBrought, iSkull);
  EXPECT_LT(iShards, iSkull);
  EXPECT_LT(iLocked, iSkull);
  EXPECT_LT(iSkull, iUnlocked);
  // The wall hides her from the guard until the gate rises.
  EXPECT_LT(iUnlocked, iAttack);
  EXPECT_LT(iAttack, iOpen);
  EXPECT_EQ(Count(strOut, "CHeadman \"Guard\" attacks"), 1u) << strOut;
}

}  // namespace
