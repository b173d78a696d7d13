// The worm in the host: triggered a second in, it lays out its four members over the cave's graph of
// markers, crawls to the goal a second trigger makes of a marker and grows there by a segment, then comes
// for Ava at the blind end of its tunnel, kills her as its head reaches her, and ends at the tunnel's end.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace host_test;

namespace {

const std::string _strWorm = "run 'Levels\\Worm.lvl' --player Ava --input 'Levels\\Worm.input' --ticks 600";
const std::string _strHead = "30 CWorm \"Worm\"";

class WormHost : public Host {
protected:
  HostRun Play(const std::string &strMore = "") { return RunClean(_strWorm + " " + strMore); }
};

TEST_F(WormHost, TheLevelChecksWithoutAWarning) { ExpectChecksClean("'Levels\\Worm.lvl'", 34); }

TEST_F(WormHost, ItGrowsAtItsGoalKillsAvaAndEndsAtTheBlindEnd) {
  const std::string strOut = Play().hr_strOut;
  // Laid out, its three segments come in its trigger's tick and are no growth.
  EXPECT_EQ(LinesWith(strOut, " CWorm \"Worm\"").size() >= 4, true);
  const std::vector<std::string> astrGrows = LinesWith(strOut, _strHead + " grows to ");
  ASSERT_EQ(astrGrows.size(), 1u) << strOut;
  EXPECT_NE(astrGrows[0].find(" grows to 5 members"), std::string::npos) << astrGrows[0];
  // The new segment is made in the tick of the growth.
  EXPECT_TRUE(InOrder(strOut, {"tick " + std::to_string(TickOf(astrGrows[0])) + ": + ", astrGrows[0]}));
  // The kill: the head's 3e38 and Ava's death in one tick, then the end.
  const std::vector<std::string> astrHits = LinesWith(strOut, "damage direct " + _strHead + " -> 35 CPlayer \"Ava\" type \"Close range\" amount 3e+38");
  ASSERT_FALSE(astrHits.empty()) << strOut;
  const std::vector<std::string> astrDied = LinesWith(strOut, "35 CPlayer \"Ava\" died");
  ASSERT_EQ(astrDied.size(), 1u);
  EXPECT_EQ(TickOf(astrDied[0]), TickOf(astrHits[0]));
  EXPECT_GT(TickOf(astrDied[0]), TickOf(astrGrows[0]));
  const std::vector<std::string> astrEnds = LinesWith(strOut, _strHead + " ends");
  ASSERT_EQ(astrEnds.size(), 1u) << strOut;
  EXPECT_GE(TickOf(astrEnds[0]), TickOf(astrDied[0]));
  // Its chain goes with it: every member leaves in the tick it ends.
  const std::string strGone = "tick " + std::to_string(TickOf(astrEnds[0])) + ": - ";
  size_t ctGone = 0;
  for (const std::string &str : LinesWith(strOut, " CWorm \"Worm\"")) ctGone += str.rfind(strGone, 0) == 0;
  EXPECT_EQ(ctGone, 5u);
  EXPECT_TRUE(LinesWith(strOut, "warning: ").empty());
}

TEST_F(WormHost, TheWormsLinesAreJsonLines) {
  const std::string strOut = Play("--json").hr_strOut;
  const nlohmann::json jHead = {{"id", 30}, {"class", "CWorm"}, {"name", "Worm"}};
  const std::vector<nlohmann::json> ajGrows = JsonLinesOfKind(strOut, "worm grows");
  ASSERT_EQ(ajGrows.size(), 1u);
  EXPECT_EQ(ajGrows[0].at("worm"), jHead);
  EXPECT_EQ(ajGrows[0].at("members"), 5);
  const std::vector<nlohmann::json> ajEnds = JsonLinesOfKind(strOut, "worm ends");
  ASSERT_EQ(ajEnds.size(), 1u);
  EXPECT_EQ(ajEnds[0].at("worm"), jHead);
  EXPECT_GT(ajEnds[0].at("tick").get<int>(), ajGrows[0].at("tick").get<int>());
}

}  // namespace
