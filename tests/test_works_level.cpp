// The works level in the host: Ava's shotgun breaks the crate into its four pieces of wood and the
// trigger behind it scores her; the gate she walks into slides up and tells her so, and she walks on
// through the wall; the lift beside her rides up and down, humming on each leg and saying so at the top.
#include "HostHarness.h"
#include <regex>

using namespace host_test;

namespace {

size_t CountOf(const std::string &str, const std::regex &re) {
  return (size_t)std::distance(std::sregex_iterator(str.begin(), str.end(), re), std::sregex_iterator());
}

TEST_F(Host, TheWorksCrateBreaksTheGateOpensAndTheLiftRides) {
  HostRun hr = Run("run 'Levels\\Works.lvl' --player Ava --input 'Levels\\Works.input' --ticks 260");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;

  std::smatch m;
  ASSERT_TRUE(std::regex_search(strOut, m, std::regex(R"(\ntick ([0-9]+): [0-9]+ CModelHolder2 "Crate" died\n)"))) << strOut;
  const std::string strDeath = m[1];
  EXPECT_EQ(CountOf(strOut, std::regex("tick " + strDeath + R"(: \+ [0-9]+ CDebris\n)")), 4u) << strOut;
  EXPECT_TRUE(std::regex_search(strOut, std::regex("\ntick " + strDeath + R"(: [0-9]+ CPlayer "Ava" scored 100 from [0-9]+ CTrigger "Crate smashed"\n)")))
      << strOut;
  EXPECT_EQ(CountOf(strOut, std::regex(": the crate is smashed\n")), 1u) << strOut;

  EXPECT_EQ(CountOf(strOut, std::regex(": the gate is open\n")), 1u) << strOut;
  ASSERT_TRUE(std::regex_search(strOut, m, std::regex(R"(summary: player 0 "Ava" \([0-9]+\) at \(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\), health 100, score 100,)")))
      << strOut;
  // Through the opening, beyond the wall at 12.5 m, and still on the floor.
  EXPECT_LT(std::stof(m[3]), -13.0f);
  EXPECT_FLOAT_EQ(std::stof(m[2]), 0.0f);

  EXPECT_GE(CountOf(strOut, std::regex(": the lift is up\n")), 2u) << strOut;
  const size_t ctHums = CountOf(strOut, std::regex(R"(: sound [0-9]+ CMovingBrush "Lift" "Sounds\\Lift\\Hum\.wav" flags LOOP\|3D\|VOLUMETRIC\n)"));
  EXPECT_GE(ctHums, 4u) << strOut;
  const size_t ctStops = CountOf(strOut, std::regex(R"(: sound stop [0-9]+ CMovingBrush "Lift"\n)"));
  EXPECT_TRUE(ctStops == ctHums || ctStops + 1 == ctHums) << ctStops << " stops for " << ctHums << " hums";
}

}  // namespace
