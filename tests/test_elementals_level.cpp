// The elementals' cave in the host: the Large golem breaks off a Big one at each rock fall, the air
// elemental whirls up at its trigger, throws its twisters and grows a step at each vent blast, and Ava,
// who backs away from the fight, lives through it.
#include "HostHarness.h"
#include <Vorlund/Common/ClassNames.h>
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

// Both runs below share this command. At 20 ticks a second, 460 ticks make 23 seconds, which
// leaves 18 ticks after the last event expected, the growth at tick 442.
const std::string strElementals =
    "run 'Levels\\Elementals.lvl' --player Ava --input 'Levels\\Elementals.input' --ticks 460";
// The leading number is the entity's ID, so adding or reordering entities in the level can change
// it; the JSON test repeats the same ID, class and name in jGolem and jAir.
const char strGolem[] = "6 CElemental \"Lava golem\"";
const char strAir[] = "8 CAirElemental \"Air elemental\"";

// The ticks and the IDs of spawned entities are exact, so they hold only while the level, the
// input and the simulation play out identically.
TEST_F(Host, TheCaveBreaksOffGolemsAndGrowsTheAirElemental) {
  HostRun hr = Run(strElementals);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      std::string("tick 113: ") + strAir + " woke\n",
      std::string("tick 201: ") + strGolem + " breaks off 109 CElemental",
      std::string("tick 203: CTwister 112 launched by ") + strAir,
      std::string("tick 242: ") + strAir + " grows to step 0\n",
      std::string("tick 329: ") + strGolem + " breaks off 277 CElemental",
      std::string("tick 426: projectile 349 \"Air Elemental Wind Blast\" launched by ") + strAir,
      std::string("tick 442: ") + strAir + " grows to step 1\n",
  })) << strOut;
  // Exact counts rule out a third break-off or growth step, which the ordered list alone does not
  // name.
  EXPECT_EQ(LinesWith(strOut, " breaks off ").size(), 2u) << strOut;
  EXPECT_EQ(LinesWith(strOut, " grows to step ").size(), 2u) << strOut;
  // A lower bound on lines that mention a twister, not on twisters.
  EXPECT_GE(LinesWith(strOut, "CTwister ").size(), 3u) << strOut;
  EXPECT_TRUE(LinesWith(strOut, "\"Ava\" died").empty()) << strOut;
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
}

TEST_F(Host, TheCavesBreakOffsAndGrowthAreJsonLines) {
  HostRun hr = Run(strElementals + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<nlohmann::json> aj = JsonLinesOfKind(hr.hr_strOut, "breaks off");
  // Growth lines are appended after all the break-offs, so the expected list runs 201, 329, 242,
  // 442 and not in tick order.
  for (const nlohmann::json &j : JsonLinesOfKind(hr.hr_strOut, "grows to step")) aj.push_back(j);
  const nlohmann::json jGolem = {{"id", 6}, {"class", "CElemental"}, {"name", "Lava golem"}};
  const nlohmann::json jAir = {{"id", 8}, {"class", "CAirElemental"}, {"name", "Air elemental"}};
  const auto Child = [](int iID) { return nlohmann::json{{"id", iID}, {"class", "CElemental"}, {"name", "Enemy base"}}; };
  EXPECT_EQ(aj, (std::vector<nlohmann::json>{
                    {{"line", "breaks off"}, {"tick", 201}, {"elemental", jGolem}, {"child", Child(109)}},
                    {{"line", "breaks off"}, {"tick", 329}, {"elemental", jGolem}, {"child", Child(277)}},
                    {{"line", "grows to step"}, {"tick", 242}, {"elemental", jAir}, {"step", 0}},
                    {{"line", "grows to step"}, {"tick", 442}, {"elemental", jAir}, {"step", 1}},
                }))
      << hr.hr_strOut;
}

TEST_F(Host, TheCaveChecksWithoutWarnings) {
  HostRun hr = Run("check 'Levels\\Elementals.lvl' --strict");
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
  Find(hr.hr_strOut, "checked level \"Levels\\Elementals.lvl\" (\"Elementals\"): 15 entities alive, 0 warnings\n");
  // The newline ends the match after the count, so 20 would not pass for 2.
  Find(hr.hr_strOut, "  CElemental 2\n");
  Find(hr.hr_strOut, "  CAirElemental 1\n");
}

}  // namespace
