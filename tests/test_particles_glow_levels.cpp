// The storm's summary counts the meteors' streaks by their texture, in text and in --json alike.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

TEST_F(Host, TheStormsSummaryCountsTheMeteorsStreaks) {
  // Meteors fly from tick 26: one streak a frame for each.
  const std::string strRun = "run 'Levels\\Storm.lvl' --player Ava --input 'Levels\\Storm.input' --ticks 80";
  const char *strTexture = "TexturesMP\\Effects\\Particles\\MeteorTrail.tex";
  const HostRun hrText = Run(strRun);
  ASSERT_EQ(hrText.hr_iExit, 0) << hrText.hr_strErr;
  const std::vector<std::string> astrSummary = LinesWith(hrText.hr_strOut, "summary: particle textures: ");
  ASSERT_EQ(astrSummary.size(), 1u) << hrText.hr_strOut;
  const HostRun hrJson = Run(strRun + " --json");
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  const std::vector<nlohmann::json> aj = JsonLinesOfKind(hrJson.hr_strOut, "summary particles");
  ASSERT_EQ(aj.size(), 1u) << hrJson.hr_strOut;
  ASSERT_TRUE(aj[0]["by_texture"].contains(strTexture)) << aj[0].dump();
  const long long ct = aj[0]["by_texture"][strTexture].get<long long>();
  EXPECT_GT(ct, 0);
  EXPECT_NE(astrSummary[0].find("\"" + std::string(strTexture) + "\" " + std::to_string(ct)), std::string::npos)
      << astrSummary[0];
}

}  // namespace
