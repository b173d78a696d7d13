// The levels' summaries count what the environment, lightning, flow, flame and energy renderers now draw, by the
// texture of their batches, in text and in --json alike.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

struct DrawnRow {
  // Names both the level file and the recorded input beside it, so the two must share a base name.
  const char *strLevel;
  int ctTicks;
  std::vector<const char *> astrTextures;  // each drawn at least once
};

// A row lists only textures that must appear; others in a level's summary go unchecked.
const DrawnRow _adrRows[] = {
  {.strLevel = "Weather",
   .ctTicks = 160,
   .astrTextures = {"Textures\\Effects\\Particles\\Raindrop.tex", "Textures\\Effects\\Particles\\Snowdrop.tex",
                    "Textures\\Levels\\Weather\\Grass.tex"}},
  {.strLevel = "SetPieces",
   .ctTicks = 100,
   .astrTextures = {"Textures\\Effects\\Particles\\Lava.tex", "TexturesMP\\Effects\\Particles\\AfterBurner.tex",
                    "Textures\\Effects\\Particles\\ElectricitySparks.tex", "Models\\Items\\Particles\\Star03.tex"}},
  {.strLevel = "Storm",
   .ctTicks = 520,
   .astrTextures = {"Textures\\Effects\\Particles\\Lightning.tex", "TexturesMP\\Effects\\Particles\\AfterBurnerHead.tex"}},
};

// Each level runs twice with the same arguments, as text and as JSON, so comparing counts relies
// on both runs drawing the same batches.
TEST_F(Host, TheSummariesCountTheNewRenderersBatchesByTexture) {
  for (const DrawnRow &dr : _adrRows) {
    SCOPED_TRACE(dr.strLevel);
    // For Weather this gives run 'Levels\Weather.lvl' --player Ava --input 'Levels\Weather.input'
    // --ticks 160.
    const std::string strRun = std::string("run 'Levels\\") + dr.strLevel + ".lvl' --player Ava --input 'Levels\\" +
                               dr.strLevel + ".input' --ticks " + std::to_string(dr.ctTicks);
    const HostRun hrText = Run(strRun);
    // A failed ASSERT leaves the whole test, so the levels after this one are not run.
    ASSERT_EQ(hrText.hr_iExit, 0) << hrText.hr_strErr;
    const std::vector<std::string> astrSummary = LinesWith(hrText.hr_strOut, "summary: particle textures: ");
    // Exactly one summary line is required, which also makes index 0 valid below.
    ASSERT_EQ(astrSummary.size(), 1u) << hrText.hr_strOut;
    const HostRun hrJson = Run(strRun + " --json");
    ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
    const std::vector<nlohmann::json> aj = JsonLinesOfKind(hrJson.hr_strOut, "summary particles");
    ASSERT_EQ(aj.size(), 1u) << hrJson.hr_strOut;
    for (const char *strTexture : dr.astrTextures) {
      SCOPED_TRACE(strTexture);
      // Must come before the lookup: operator[] on a const JSON object has undefined behaviour for
      // a missing key.
      ASSERT_TRUE(aj[0]["by_texture"].contains(strTexture)) << aj[0].dump();
      const long long ct = aj[0]["by_texture"][strTexture].get<long long>();
      // A key that is present with a count of zero still fails.
      EXPECT_GT(ct, 0);
      // The text gives the same count.
      EXPECT_NE(astrSummary[0].find("\"" + std::string(strTexture) + "\" " + std::to_string(ct)), std::string::npos)
          << astrSummary[0];
    }
  }
}

}  // namespace
