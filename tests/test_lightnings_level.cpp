// The lightnings' level in the host: a trigger strikes the far bolt by itself and starts the storm at full
// strength, which strikes one of its two lightnings every second and a tick from two seconds on; each
// strike is a line as its bolt strikes, in text and in JSON.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

const std::string strData = "--data " + Quote(VL_TEST_DATA_DIR) + " --data " + Quote(VL_DATA_DIR);
const std::string strLightnings = "run Levels/Lightnings.lvl --ticks 200 " + strData;

TEST_F(Host, TheLightningsLevelChecksWithoutAWarning) {
  ExpectChecksClean("Levels/Lightnings.lvl " + strData, 8);
}

// The trigger fires at tick 22: the far bolt, which waits 0.6 s for its flash, strikes at 34, and the
// storm's first strike comes at 63. Struck again while it waits for its thunder, the far bolt starts over
// and strikes at 75; the near one strikes at once.
TEST_F(Host, EachStrikeIsALineAsItsBoltStrikes) {
  const HostRun hr = Run(strLightnings);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 34: 6 CLightning \"Far bolt\" strikes\n",
      "tick 75: 6 CLightning \"Far bolt\" strikes\n",
      "tick 84: 5 CLightning \"Near bolt\" strikes\n",
      "tick 105: 5 CLightning \"Near bolt\" strikes\n",
      "tick 138: 6 CLightning \"Far bolt\" strikes\n",
      "tick 147: 5 CLightning \"Near bolt\" strikes\n",
      "tick 180: 6 CLightning \"Far bolt\" strikes\n",
  }));
  EXPECT_EQ(LinesWith(strOut, " strikes").size(), 7u) << strOut;
  // The far bolt's thunder comes 2.5 s after its flash.
  EXPECT_EQ(LinesWith(strOut, "tick 84: sound 6 CLightning \"Far bolt\" \"Sounds\\Environment\\Thunders\\Thunder1.wav\"").size(), 0u)
      << "struck over before its thunder";
  EXPECT_EQ(LinesWith(strOut, "tick 125: sound 6 CLightning \"Far bolt\" \"Sounds\\Environment\\Thunders\\Thunder1.wav\"").size(), 1u)
      << strOut;
  EXPECT_EQ(hr.hr_strErr, "");
}

TEST_F(Host, TheStrikesAreJsonLines) {
  const HostRun hr = Run(strLightnings + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<nlohmann::json> aj;
  for (const std::string &str : LinesWith(hr.hr_strOut, "\"line\":\"strikes\"")) aj.push_back(nlohmann::json::parse(str));
  const auto Strike = [](int iTick, int iID, const char *strName) {
    return nlohmann::json{{"line", "strikes"}, {"tick", iTick},
                          {"lightning", {{"id", iID}, {"class", "CLightning"}, {"name", strName}}}};
  };
  EXPECT_EQ(aj, (std::vector<nlohmann::json>{
      Strike(34, 6, "Far bolt"),
      Strike(75, 6, "Far bolt"),
      Strike(84, 5, "Near bolt"),
      Strike(105, 5, "Near bolt"),
      Strike(138, 6, "Far bolt"),
      Strike(147, 5, "Near bolt"),
      Strike(180, 6, "Far bolt"),
  })) << hr.hr_strOut;
}

}  // namespace
