// The third roster level in the host: the fish wake and attack Ava, and each discharges where it is, the
// first in the pool and the stranded one on the shore, shocking her; she kills the first.
#include "HostHarness.h"
#include <regex>

using namespace host_test;

namespace {

TEST_F(Host, TheThirdRostersEnemiesFightThePlayer) {
  HostRun hr = Run("run 'Levels\\Roster3.lvl' --player Ava --input 'Levels\\Roster3.input' --mode cooperative --ticks 400");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  for (const char *strFish : {"Fish", "Stranded fish", "Deep fish"}) {
    SCOPED_TRACE(strFish);
    const std::string strName = std::string("CFish \"") + strFish + "\"";
    EXPECT_TRUE(std::regex_search(strOut, std::regex(" " + strName + " attacks [0-9]+ CPlayer \"Ava\" at "))) << strOut;
    EXPECT_TRUE(std::regex_search(
        strOut, std::regex(" sound [0-9]+ " + strName + R"( "Models\\Enemies\\Fish\\Sounds\\Attack\.wav" flags 3D\|NOFILTER\n)")))
        << strOut;
  }
  for (const char *strFish : {"Fish", "Stranded fish"}) {
    SCOPED_TRACE(strFish);
    EXPECT_TRUE(std::regex_search(strOut, std::regex(std::string(" damage range [0-9]+ CFish \"") + strFish +
                                                     "\" -> [0-9]+ CPlayer \"Ava\" type \"Close range\" amount ")))
        << strOut;
  }
  EXPECT_TRUE(std::regex_search(strOut, std::regex(": [0-9]+ CPlayer \"Ava\" killed [0-9]+ CFish \"Fish\"\n"))) << strOut;
}

}  // namespace
