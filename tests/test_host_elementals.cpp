// The host's lines of the elementals: a golem breaking off a smaller one, at its wound or as it blows up,
// and never a golem of the level, of a spawner or a small one; the air elemental growing its steps, one
// line for a hit that passes two.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace host_test;

namespace {

class HostElementals : public Host {
protected:
  // The module's data, then the tests' levels, then the test's own.
  std::string Data() const { return " --data " + Quote(VL_DATA_DIR) + " --data " + Quote(VL_TEST_DATA_DIR) + " " + DataArg(); }
  static nlohmann::json Entity(int iID, const char *strName) {
    return {{"id", iID}, {"class", "CElemental"}, {"name", strName}};
  }
};

const std::string strGolems = "run Levels/GolemBreakOff.lvl --player Ava --ticks 120";
const std::string strAir = "run Levels/AirGrowth.lvl --player Ava --ticks 300";

// Boulder has thrown at Ava when the light blow wounds it past its spawn step; Crag breaks off two as it
// dies. Each child is made, then its line, and the child flies from its parent.
TEST_F(HostElementals, ABigGolemBreaksOffASmallOneAtItsWoundAndTwoAsItBlowsUp) {
  HostRun hr = Run(strGolems + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 48: projectile 30 \"Lavaman Bomb\" launched by 4 CElemental \"Boulder\"",
      "tick 62: damage direct 12 CDamager \"Light blow\" -> 4 CElemental \"Boulder\"",
      "tick 62: + 36 CElemental \"Enemy base\"\n",
      "tick 62: CElemental 36 launched by 4 CElemental \"Boulder\", thrown at 20 m/s\n",
      "tick 62: 5 CElemental \"Crag\" died\n",
      "tick 62: + 38 CElemental \"Enemy base\"\n",
      "tick 62: + 40 CElemental \"Enemy base\"\n",
      "tick 62: 4 CElemental \"Boulder\" breaks off 36 CElemental \"Enemy base\"\n",
      "tick 62: 5 CElemental \"Crag\" breaks off 38 CElemental \"Enemy base\"\n",
      "tick 62: 5 CElemental \"Crag\" breaks off 40 CElemental \"Enemy base\"\n",
  }));
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
}

// The failure paths of the same fight: Pebble, a small golem, dies of its blows without a child; Puddle,
// made by the level, and the spawner's copy of Hatchling are made by no golem.
TEST_F(HostElementals, NoGolemOfTheLevelOrOfASpawnerNorASmallOneIsABreakOff) {
  HostRun hr = Run(strGolems + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {"tick 0: + 7 CElemental \"Puddle\"\n", "tick 22: + 24 CElemental \"Hatchling\"\n",
                               "tick 62: 6 CElemental \"Pebble\" died\n"}));
  EXPECT_EQ(LinesWith(strOut, " breaks off "), (std::vector<std::string>{
      "tick 62: 4 CElemental \"Boulder\" breaks off 36 CElemental \"Enemy base\"",
      "tick 62: 5 CElemental \"Crag\" breaks off 38 CElemental \"Enemy base\"",
      "tick 62: 5 CElemental \"Crag\" breaks off 40 CElemental \"Enemy base\"",
  })) << strOut;
}

TEST_F(HostElementals, ABreakOffIsAJsonLineOfTheGolemAndItsChild) {
  HostRun hr = Run(strGolems + Data() + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const auto Line = [](int iElemental, const char *strElemental, int iChild) {
    return nlohmann::json{{"line", "breaks off"}, {"tick", 62}, {"elemental", Entity(iElemental, strElemental)},
                          {"child", Entity(iChild, "Enemy base")}};
  };
  EXPECT_EQ(JsonLinesOfKind(hr.hr_strOut, "breaks off"),
            (std::vector<nlohmann::json>{Line(4, "Boulder", 36), Line(5, "Crag", 38), Line(5, "Crag", 40)}))
      << hr.hr_strOut;
}

// Woken at 1 s, hit past 80 % at 5 s and, its first step grown, past 60 % at 13 s: each step is a line
// in the tick its growth starts, the step as its growth rows number it.
TEST_F(HostElementals, TheAirElementalGrowsAStepAtEachHitPastAShare) {
  HostRun hr = Run(strAir + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 102: damage direct 6 CDamager \"Gust\" -> 4 CAirElemental \"Zephyr\" type \"Explosion\" amount 3300\n",
      "tick 102: 4 CAirElemental \"Zephyr\" grows to step 0\n",
      "tick 262: damage direct 7 CDamager \"Squall\" -> 4 CAirElemental \"Zephyr\" type \"Explosion\" amount 3000\n",
      "tick 262: 4 CAirElemental \"Zephyr\" grows to step 1\n",
  }));
  EXPECT_EQ(LinesWith(strOut, " grows to step ").size(), 2u) << strOut;
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
}

TEST_F(HostElementals, AGrowthStepIsAJsonLineOfTheElementalAndItsStep) {
  HostRun hr = Run(strAir + Data() + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const auto Line = [](int iTick, int iStep) {
    return nlohmann::json{{"line", "grows to step"}, {"tick", iTick},
                          {"elemental", {{"id", 4}, {"class", "CAirElemental"}, {"name", "Zephyr"}}}, {"step", iStep}};
  };
  EXPECT_EQ(JsonLinesOfKind(hr.hr_strOut, "grows to step"), (std::vector<nlohmann::json>{Line(102, 0), Line(262, 1)})) << hr.hr_strOut;
}

// One hit from full health to 55 % sends two growth events, the second starting the step again: the
// elemental grows to the later step, one line.
TEST_F(HostElementals, AHitPastTwoSharesIsOneLineOfTheLaterStep) {
  std::string strLevel = ReadFile(fs::path(VL_TEST_DATA_DIR) / "Levels" / "AirGrowth.lvl");
  for (const auto &[strFrom, strTo] : {std::pair<std::string, std::string>{"\"Ammount\" = 3300", "\"Ammount\" = 6750"},
                                       {"\"Wait\" = 13", "\"Wait\" = 100"}}) {
    const size_t i = strLevel.find(strFrom);
    ASSERT_NE(i, std::string::npos) << strFrom;
    strLevel.replace(i, strFrom.size(), strTo);
  }
  WriteLevel("AirAtOnce.lvl", strLevel);
  HostRun hr = Run("run Levels/AirAtOnce.lvl --player Ava --ticks 200 --events" + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {"tick 102: event 6 CDamager \"Gust\" -> 4 CAirElemental \"Zephyr\" EElementalGrow (2 times)\n",
                               "tick 102: 4 CAirElemental \"Zephyr\" grows to step 1\n"}));
  EXPECT_EQ(LinesWith(strOut, " grows to step "), (std::vector<std::string>{"tick 102: 4 CAirElemental \"Zephyr\" grows to step 1"}))
      << strOut;
}

TEST_F(HostElementals, TheLevelsCheckWithoutWarnings) {
  ExpectChecksClean("Levels/GolemBreakOff.lvl" + Data(), 16);
  ExpectChecksClean("Levels/AirGrowth.lvl" + Data(), 9);
}

}  // namespace
