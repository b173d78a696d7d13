// The finale level in the host: once Ava walks onto the pier, a time controller slows the game to half
// its pace and brings it back, a ship sails its three markers into the harbor, a stone ball the level
// labels rolls and strikes the quay's wall, and the credits holder shows its credits until the curtain
// withdraws them and its end target says so.
#include "HostHarness.h"
#include <nlohmann/json.hpp>

using namespace host_test;

namespace {

const char strRun[] = "run 'Levels\\Finale.lvl' --player Ava --input 'Levels\\Finale.input' --ticks 300";

TEST_F(Host, TheFinaleSlowsTimeAndBringsItBackSailsTheShipToHarborRollsTheStoneAndTheCredits) {
  HostRun hr = Run(strRun);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  // The time controller fades down to half the pace, holds it, and fades back to the full pace.
  const size_t iSlowing = Find(strOut, ": real-time factor 0.9\n");
  const size_t iSlow = Find(strOut, ": real-time factor 0.5\n", iSlowing);
  const size_t iBack = Find(strOut, ": real-time factor 1\n", iSlow);
  // The stone, pushed off by the finale's trigger through its label, rolls and strikes the wall.
  const size_t iRolls = Find(strOut, "sound 13 CRollingStone \"Sounds\\Misc\\RollingStoneEnvironment.wav\" flags LOOP|3D\n");
  const size_t iStrikes = Find(strOut, "damage direct 13 CRollingStone -> 1 CWorldBase \"Ground\" type \"Cannon ball\"", iRolls);
  Find(strOut, "sound 13 CRollingStone \"Sounds\\Misc\\RollingStone.wav\" flags 3D\n", iStrikes);
  // The ship reaches each of its markers in turn, the harbor last.
  const size_t iOpenSea = Find(strOut, "9 CShip \"Ship\" reached 10 CShipMarker \"Open sea\" at (");
  const size_t iCape = Find(strOut, "9 CShip \"Ship\" reached 11 CShipMarker \"Cape\" at (", iOpenSea);
  const size_t iHarbor = Find(strOut, "9 CShip \"Ship\" reached 12 CShipMarker \"Harbor\" at (", iCape);
  // The credits roll until the curtain falls on them.
  const size_t iShown = Find(strOut, "14 CCreditsHolder \"Credits\" shows its credits\n");
  const size_t iEnd = Find(strOut, ": the end\n", iShown);
  const size_t iWithdrawn = Find(strOut, "14 CCreditsHolder \"Credits\" withdraws its credits\n", iShown);
  if (::testing::Test::HasFailure()) return;
  // The finale's parts one after another: the slowing, the ship set off, the stone, the credits.
  EXPECT_LT(iSlow, iRolls);
  EXPECT_LT(iRolls, iBack);
  EXPECT_LT(iBack, iShown);
  EXPECT_LT(iShown, iOpenSea);
  // The curtain falls as the credits are withdrawn: its line follows theirs.
  EXPECT_LT(iWithdrawn, iEnd);
  EXPECT_LT(iWithdrawn, iHarbor);
  // The pace changes only on the way down and back; the harbor keeps the ship, and each line is once.
  EXPECT_EQ(LinesWith(strOut, ": real-time factor ").size(), 7u) << strOut;
  EXPECT_EQ(LinesWith(strOut, " reached ").size(), 3u) << strOut;
  EXPECT_EQ(LinesWith(strOut, " its credits").size(), 2u) << strOut;
  EXPECT_NE(strOut.find(", 0 warnings, "), std::string::npos) << strOut;
}

TEST_F(Host, TheFinalesNewLinesCarryTheirFieldsInJson) {
  HostRun hr = Run(std::string(strRun) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<nlohmann::json> aj;
  for (const std::string &str : LinesWith(hr.hr_strOut, "\"line\":")) {
    nlohmann::json j = nlohmann::json::parse(str);
    const std::string strLine = j["line"];
    if (strLine == "reached" || strLine == "shows" || strLine == "withdraws" || strLine == "real-time factor") aj.push_back(j);
  }
  ASSERT_FALSE(aj.empty()) << hr.hr_strOut;
  auto first = [&](const char *strLine) {
    for (const nlohmann::json &j : aj) {
      if (j["line"] == strLine) return j;
    }
    ADD_FAILURE() << "no " << strLine;
    return nlohmann::json();
  };
  const nlohmann::json jReached = first("reached");
  EXPECT_EQ(jReached["mover"]["name"], "Ship");
  EXPECT_EQ(jReached["marker"]["class"], "CShipMarker");
  EXPECT_EQ(jReached["marker"]["name"], "Open sea");
  EXPECT_EQ(jReached["at"].size(), 3u);
  const nlohmann::json jShows = first("shows");
  EXPECT_EQ(jShows["holder"]["class"], "CCreditsHolder");
  EXPECT_EQ(jShows["overlay"], "credits");
  EXPECT_EQ(first("withdraws")["overlay"], "credits");
  EXPECT_DOUBLE_EQ(first("real-time factor")["factor"].get<double>(), (double)0.9f);
}

}  // namespace
