// The weather level in the host: Ava takes the flamer and its napalm, walks through the valley's rain and
// over the pass's snow, each started and stopped by the touch fields and triggers she walks through, and
// fires the flamer at the wall at the pass's end.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <fstream>
#include <vector>

using namespace host_test;

namespace {

const std::string strWeather = "run 'Levels\\Weather.lvl' --player Ava --input 'Levels\\Weather.input'";
const char strRain[] = "4 CEnvironmentParticlesHolder \"Rain\"";
const char strSnow[] = "5 CEnvironmentParticlesHolder \"Snow\"";

// Each line of the weather comes after the trigger's console line of its tick, once, and names only the
// holder's own kind: the rain holder keeps snow times too, and the snow holder rain times.
TEST_F(Host, TheWeathersRainAndSnowStartAndEndWhereAvaWalksAndTheFlamerSetsThePassOnFire) {
  HostRun hr = Run(strWeather + " --ticks 160");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "player 0 \"Ava\" picked up \"XOP Flamethrower\"\n",
      "player 0 \"Ava\" holds weapon 11 \"Flamer\"\n",
      "tick 25: rain over the valley\n",
      std::string("tick 25: ") + strRain + " rain starts\n",
      "tick 55: snow on the pass\n",
      std::string("tick 55: ") + strRain + " rain ends\n",
      std::string("tick 55: ") + strSnow + " snow starts\n",
      "tick 95: the snow stops\n",
      std::string("tick 95: ") + strSnow + " snow ends\n",
      "\"Flame\" launched by 18 CPlayer \"Ava\", propelled at 25 m/s\n",
  }));
  // Swept over them, the flamer sets the crate and the rocketman on fire; the rocketman burns to death.
  EXPECT_FALSE(LinesWith(strOut, "damage direct 18 CPlayer \"Ava\" -> 15 CWorldBase \"Crate\" type \"Burning\"").empty()) << strOut;
  EXPECT_FALSE(LinesWith(strOut, "\"Flame\" hit 16 CHeadman \"Rocketman\"").empty()) << strOut;
  EXPECT_EQ(LinesWith(strOut, ": 16 CHeadman \"Rocketman\" died").size(), 1u) << strOut;
  for (const char *strKind : {" rain starts", " rain ends", " snow starts", " snow ends"}) {
    EXPECT_EQ(LinesWith(strOut, strKind).size(), 1u) << strKind << strOut;
  }
  EXPECT_EQ(LinesWith(strOut, std::string(strRain) + " snow ").size(), 0u) << strOut;
  EXPECT_EQ(LinesWith(strOut, std::string(strSnow) + " rain ").size(), 0u) << strOut;
  EXPECT_EQ(hr.hr_strErr, "");
}

TEST_F(Host, TheWeathersLinesAreJsonLinesNamingTheirHolder) {
  HostRun hr = Run(strWeather + " --ticks 160 --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  // The level's only lines that name a holder are those of its weather.
  std::vector<nlohmann::json> aj;
  for (const std::string &str : LinesWith(hr.hr_strOut, "\"holder\":")) aj.push_back(nlohmann::json::parse(str));
  EXPECT_EQ(aj, (std::vector<nlohmann::json>{
      nlohmann::json::parse(R"({"line": "rain starts", "tick": 25, "holder": {"id": 4, "class": "CEnvironmentParticlesHolder", "name": "Rain"}})"),
      nlohmann::json::parse(R"({"line": "rain ends", "tick": 55, "holder": {"id": 4, "class": "CEnvironmentParticlesHolder", "name": "Rain"}})"),
      nlohmann::json::parse(R"({"line": "snow starts", "tick": 55, "holder": {"id": 5, "class": "CEnvironmentParticlesHolder", "name": "Snow"}})"),
      nlohmann::json::parse(R"({"line": "snow ends", "tick": 95, "holder": {"id": 5, "class": "CEnvironmentParticlesHolder", "name": "Snow"}})"),
  })) << hr.hr_strOut;
}

// A run loaded from a save made in the rain takes the rain's start as seen: it tells only what comes after.
TEST_F(Host, ARunLoadedInTheRainTellsOnlyTheWeatherAfterIt) {
  const std::string strSave = Quote((m_pathTemp / "rain.sav").string());
  ASSERT_EQ(Run(strWeather + " --ticks 40 --save " + strSave).hr_iExit, 0);
  const fs::path pathScript = m_pathTemp / "after.input";
  std::ofstream(pathScript) << "41 ctl_bMoveForward=1;\n100 ctl_bMoveForward=0;\n";
  HostRun hr = Run("run --load " + strSave + " --input " + Quote(pathScript.string()) + " --ticks 120");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<std::string> astrWeather;
  for (const std::string &str : LinesWith(hr.hr_strOut, " CEnvironmentParticlesHolder ")) {
    if (str.ends_with(" starts") || str.ends_with(" ends")) astrWeather.push_back(str);
  }
  EXPECT_EQ(astrWeather, (std::vector<std::string>{std::string("tick 55: ") + strRain + " rain ends",
                                                   std::string("tick 55: ") + strSnow + " snow starts",
                                                   std::string("tick 95: ") + strSnow + " snow ends"}))
      << hr.hr_strOut;
}

TEST_F(Host, TheWeatherLevelChecksWithoutWarnings) {
  HostRun hr = Run("check 'Levels\\Weather.lvl' --strict");
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
  Find(hr.hr_strOut, "checked level \"Levels\\Weather.lvl\" (\"Weather\"): 17 entities alive, 0 warnings\n");
  Find(hr.hr_strOut, "  CEnvironmentParticlesHolder 3\n");
}

// Holders of every type, each started and, a second later, stopped: only rain's and snow's have lines,
// those of their own kind; a holder started again starts again. The times their start sets far ahead
// are no line.
TEST_F(Host, OnlyAHolderOfRainOrSnowTellsItsFadesAndEachTimeItIsSwitched) {
  CopyData();
  std::string strLevel = "vorlund-level 1\nworld \"Holders\"\n";
  for (const char *strType : {"None", "Growth", "Rain", "Snow"}) {
    strLevel += std::string("entity \"Classes\\EnvironmentParticlesHolder.ecl\"\n  \"Name\" = \"") + strType +
                "\"\n  \"Type\" = \"" + strType + "\"\nend\n";
  }
  // Each trigger sends its event to the four holders, then fires the next a second later.
  auto trigger = [&](const char *strName, const char *strEvent, const char *strNext, bool bAuto) {
    strLevel += std::string("entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"") + strName + "\"\n  \"Wait\" = 1\n";
    if (bAuto) strLevel += "  \"Auto start\" = true\n";
    const char *astrHolders[] = {"None", "Growth", "Rain", "Snow"};
    for (int i = 0; i < 4; i++) {
      strLevel += "  \"Target 0" + std::to_string(i + 1) + "\" = @\"" + astrHolders[i] + "\"\n  \"Event type Target 0" +
                  std::to_string(i + 1) + "\" = \"" + strEvent + "\"\n";
    }
    if (strNext != nullptr) strLevel += std::string("  \"Target 05\" = @\"") + strNext + "\"\n";
    strLevel += "end\n";
  };
  trigger("On", "Start event", "Off", true);
  trigger("Off", "Stop event", "On again", false);
  trigger("On again", "Start event", nullptr, false);
  WriteLevel("Holders.lvl", strLevel);
  HostRun hr = Run("run Levels/Holders.lvl --ticks 100 " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<std::string> astrLines;
  for (const std::string &str : LinesWith(hr.hr_strOut, " CEnvironmentParticlesHolder ")) {
    if (str.ends_with(" starts") || str.ends_with(" ends")) astrLines.push_back(str.substr(str.find(": ") + 2));
  }
  EXPECT_EQ(astrLines, (std::vector<std::string>{
      "3 CEnvironmentParticlesHolder \"Rain\" rain starts", "4 CEnvironmentParticlesHolder \"Snow\" snow starts",
      "3 CEnvironmentParticlesHolder \"Rain\" rain ends", "4 CEnvironmentParticlesHolder \"Snow\" snow ends",
      "3 CEnvironmentParticlesHolder \"Rain\" rain starts", "4 CEnvironmentParticlesHolder \"Snow\" snow starts",
  })) << hr.hr_strOut;
}

}  // namespace
