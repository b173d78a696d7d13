// The storm level in the host: the meteors fall from the first second on, the fireworks burst on each
// beat of their trigger, and the storm strikes its lightnings once its sky is dark; each strike and
// burst a line in text and in JSON. A save during a burst loads and saves again to the same bytes.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

const std::string strStorm = "run 'Levels\\Storm.lvl' --player Ava --input 'Levels\\Storm.input'";

TEST_F(Host, TheStormLevelChecksWithoutAWarning) {
  ExpectChecksClean("'Levels\\Storm.lvl'", 17);
}

TEST_F(Host, TheStormRainsMeteorsBurstsFireworksAndStrikesOnceItsSkyIsDark) {
  const HostRun hr = Run(strStorm + " --ticks 400");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 26: projectile 21 \"Meteor\" launched by 14 CMeteorShower \"Meteors\", propelled at 150 m/s\n",
      "tick 65: projectile 21 \"Meteor\" hit 1 CWorldBase \"Ground\"\n",
      "tick 132: 15 CFireworks \"Fireworks\" bursts\n",
      "tick 252: 15 CFireworks \"Fireworks\" bursts\n",
      "tick 363: 9 CLightning \"North-west bolt\" strikes\n",
      "tick 372: 15 CFireworks \"Fireworks\" bursts\n",
  })) << strOut;
  // Started a second in, the storm waits ten seconds, then its five of darkening and two more, counted
  // from then: no strike before.
  EXPECT_EQ(LinesWith(strOut, " strikes").size(), 1u) << strOut;
  EXPECT_EQ(hr.hr_strErr, "");
}

TEST_F(Host, TheStormsStrikesAndBurstsAreJsonLines) {
  const HostRun hr = Run(strStorm + " --ticks 400 --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<nlohmann::json> aj;
  for (const std::string &str : LinesWith(hr.hr_strOut, "\"line\":\"")) {
    const nlohmann::json j = nlohmann::json::parse(str);
    if (j["line"] == "strikes" || j["line"] == "bursts") aj.push_back(j);
  }
  const auto Line = [](const char *strLine, int iTick, const char *strField, int iID, const char *strClass,
                       const char *strName) {
    return nlohmann::json{{"line", strLine}, {"tick", iTick}, {strField, {{"id", iID}, {"class", strClass}, {"name", strName}}}};
  };
  ASSERT_GE(aj.size(), 3u) << hr.hr_strOut;
  EXPECT_EQ(aj[0], Line("bursts", 132, "fireworks", 15, "CFireworks", "Fireworks"));
  EXPECT_EQ(aj[2], Line("strikes", 363, "lightning", 9, "CLightning", "North-west bolt"));
}

// Saved while the first burst's particles fly, loaded and saved again: the same bytes.
TEST_F(Host, TheStormSavedDuringABurstLoadsAndSavesAgainToTheSameBytes) {
  const std::string strSave = Quote((m_pathTemp / "burst.sav").string());
  const std::string strAgain = Quote((m_pathTemp / "again.sav").string());
  const HostRun hrSave = Run(strStorm + " --ticks 140 --save " + strSave);
  ASSERT_EQ(hrSave.hr_iExit, 0) << hrSave.hr_strErr;
  const std::string strBytes = ReadFile(m_pathTemp / "burst.sav");
  EXPECT_NE(strBytes.find("EMT0"), std::string::npos);
  const HostRun hrAgain = Run("run --load " + strSave + " --ticks 0 --save " + strAgain);
  ASSERT_EQ(hrAgain.hr_iExit, 0) << hrAgain.hr_strErr;
  EXPECT_TRUE(ReadFile(m_pathTemp / "again.sav") == strBytes);
}

}  // namespace
