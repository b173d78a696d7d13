// The host's lines of the summoner: a summoning as one line of the spawner projectiles launched in its
// tick, and the teleport to the marker of its chain where it appears, beside the teleport's own line;
// nothing before the trigger wakes it; in text and in JSON.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

using namespace host_test;

namespace {

const std::string strRun = "run Levels/SummonerLines.lvl --player Ava --ticks 500";
const char *const strMagus = "13 CSummoner \"Magus\"";

class HostSummonerLines : public Host {
protected:
  // The module's data, then the tests' levels and stand-ins.
  std::string Data() const { return " --data " + Quote(VL_DATA_DIR) + " --data " + Quote(VL_TEST_DATA_DIR); }
  HostRun RunLevel(const std::string &strMore) {
    HostRun hr = Run(strRun + " " + strMore + Data());
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    return hr;
  }
  static std::string TickOf(const std::string &strLine) { return strLine.substr(0, strLine.find(':') + 1); }
};

TEST_F(HostSummonerLines, TheLevelChecksWithoutWarnings) { ExpectChecksClean("Levels/SummonerLines.lvl" + Data(), 14); }

// Each summoning is as many as the spawner projectiles launched by the summoner in its tick; each
// teleport to a marker names one of its chain, in a tick of a teleport it made of itself.
TEST_F(HostSummonerLines, ASummoningCountsItsSpawnerProjectilesAndATeleportNamesItsMarker) {
  const HostRun hr = RunLevel("");
  const std::string &strOut = hr.hr_strOut;
  const std::vector<std::string> astrSummons = LinesWith(strOut, " summons ");
  ASSERT_FALSE(astrSummons.empty()) << strOut;
  const std::regex reSummons(R"(tick (\d+): 13 CSummoner "Magus" summons (\d+))");
  for (const std::string &str : astrSummons) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(str, m, reSummons)) << str;
    EXPECT_GT(std::stoi(m[1]), 22) << "before the trigger woke it: " << str;
    const std::string strTick = "tick " + m[1].str() + ": ";
    // A spawner projectile is no projectile of a kind: its launch line names it by its class.
    const std::vector<std::string> astrLaunched = LinesWith(strOut, " launched by " + std::string(strMagus));
    size_t ct = 0;
    for (const std::string &strLaunch : astrLaunched) {
      ct += strLaunch.rfind(strTick + "CSpawnerProjectile ", 0) == 0;
    }
    EXPECT_EQ(std::to_string(ct), m[2].str()) << str << "\n" << strOut;
  }
  const std::vector<std::string> astrTeleports = LinesWith(strOut, " teleports to ");
  ASSERT_FALSE(astrTeleports.empty()) << strOut;
  const std::regex reTeleport(R"(tick \d+: 13 CSummoner "Magus" teleports to (3 CSummonerMarker "Dais East"|4 CSummonerMarker "Dais West"))");
  for (const std::string &str : astrTeleports) {
    EXPECT_TRUE(std::regex_match(str, reTeleport)) << str;
    EXPECT_TRUE(InOrder(strOut, {TickOf(str) + " " + strMagus + " teleported to (", str + "\n"})) << str;
  }
  EXPECT_TRUE(LinesWith(strOut, "warning: ").empty()) << strOut;
}

// Before the trigger the summoner waits unseen: the first second prints neither line.
TEST_F(HostSummonerLines, NothingSummonsOrTeleportsBeforeTheTrigger) {
  const HostRun hr = RunLevel("--ticks 21");
  EXPECT_TRUE(LinesWith(hr.hr_strOut, " summons ").empty()) << hr.hr_strOut;
  EXPECT_TRUE(LinesWith(hr.hr_strOut, " teleports to ").empty()) << hr.hr_strOut;
  EXPECT_TRUE(JsonLinesOfKind(RunLevel("--ticks 21 --json").hr_strOut, "summons").empty());
}

TEST_F(HostSummonerLines, BothLinesAreJsonLinesOfTheSummoner) {
  const HostRun hr = RunLevel("--json");
  const nlohmann::json jMagus = {{"id", 13}, {"class", "CSummoner"}, {"name", "Magus"}};
  const std::vector<nlohmann::json> ajSummons = JsonLinesOfKind(hr.hr_strOut, "summons");
  ASSERT_FALSE(ajSummons.empty()) << hr.hr_strOut;
  for (const nlohmann::json &j : ajSummons) {
    EXPECT_EQ(j.at("summoner"), jMagus) << j;
    EXPECT_GE(j.at("count").get<int>(), 1) << j;
    EXPECT_GT(j.at("tick").get<int>(), 22) << j;
  }
  const std::vector<nlohmann::json> ajTeleports = JsonLinesOfKind(hr.hr_strOut, "teleports to");
  ASSERT_FALSE(ajTeleports.empty()) << hr.hr_strOut;
  for (const nlohmann::json &j : ajTeleports) {
    EXPECT_EQ(j.at("summoner"), jMagus) << j;
    EXPECT_EQ(j.at("marker").at("class"), "CSummonerMarker") << j;
    const std::string strMarker = j.at("marker").at("name").get<std::string>();
    EXPECT_TRUE(strMarker == "Dais East" || strMarker == "Dais West") << j;
  }
}

}  // namespace
