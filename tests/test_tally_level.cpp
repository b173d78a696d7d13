// The tally level in the host: each beat the changer adds one to the store's tally and the condition
// compares it with the goal, beating again below it; at the goal the goal trigger speaks, once.
#include "HostHarness.h"
#include <regex>

using namespace host_test;

namespace {

TEST_F(Host, TheTallyCountsToItsGoalAndSaysSo) {
  HostRun hr = Run("run 'Levels\\Tally.lvl' --player Ava --ticks 80");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  const char *astrSteps[] = {
      "beat\n",
      "Count one: Index 1=(INDEX)0+(INDEX)1=1\n",
      "Goal reached: Triggering else Target:Beat\n",
      "beat\n",
      "Count one: Index 1=(INDEX)1+(INDEX)1=2\n",
      "Goal reached: Triggering else Target:Beat\n",
      "beat\n",
      "Count one: Index 1=(INDEX)2+(INDEX)1=3\n",
      "Goal reached: Triggering if Target:Goal\n",
      "the tally reached its goal\n",
  };
  size_t iAt = 0;
  for (const char *strStep : astrSteps) {
    SCOPED_TRACE(strStep);
    const size_t iFound = strOut.find(strStep, iAt);
    ASSERT_NE(iFound, std::string::npos) << strOut;
    iAt = iFound + strlen(strStep);
  }
  EXPECT_EQ(strOut.find("beat\n", iAt), std::string::npos) << strOut;
  EXPECT_NE(strOut.find(", 0 warnings, 0 particle primitives\n"), std::string::npos) << strOut;
}

}  // namespace
