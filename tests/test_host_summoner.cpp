// The summoner fight in the host: the trigger wakes the summoner a second in; it sees Ava, summons copies
// of its templates by spawner projectiles, vanishes and appears at a marker of its chain, and summons
// again; the kill cheat kills it, and its death clears the arena, takes it to its death marker and ends
// in its star explosion, nineteen blasts and a long wait before Ava has the kill.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

using namespace host_test;

namespace {

const std::string _strSummoner = "run 'Levels\\Summoner.lvl' --player Ava --input 'Levels\\Summoner.input' --ticks 1400";
const std::string _strMagus = "19 CSummoner \"Summoner\"";
constexpr int _iKillCheat = 720;

class SummonerHost : public Host {
protected:
  HostRun Play(const std::string &strMore = "") { return RunClean(_strSummoner + " " + strMore); }
};

TEST_F(SummonerHost, TheLevelChecksWithoutAWarning) { ExpectChecksClean("'Levels\\Summoner.lvl'", 20); }

TEST_F(SummonerHost, ItSummonsTeleportsAndDiesInItsExplosions) {
  const std::string strOut = Play().hr_strOut;
  // Two summonings before the kill, each its spawner projectiles of that tick, their enemies landing
  // as entity lines of the templates' classes.
  const std::vector<std::string> astrSummons = LinesWith(strOut, _strMagus + " summons ");
  ASSERT_GE(astrSummons.size(), 2u) << strOut;
  const std::regex reSummons(R"(tick (\d+): 19 CSummoner "Summoner" summons (\d+))");
  for (const std::string &str : astrSummons) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(str, m, reSummons)) << str;
    EXPECT_LT(std::stoi(m[1]), _iKillCheat) << str;
    const std::string strLaunch = "tick " + m[1].str() + ": CSpawnerProjectile ";
    size_t ct = 0;
    for (const std::string &strLine : LinesWith(strOut, " launched by " + _strMagus)) ct += strLine.rfind(strLaunch, 0) == 0;
    EXPECT_EQ(std::to_string(ct), m[2].str()) << str;
  }
  EXPECT_FALSE(LinesWith(strOut, " CHeadman \"Fire Cracker\" teleported to (").empty());

  // It teleports round its chain before it dies, and to its death marker after.
  const std::vector<std::string> astrTeleports = LinesWith(strOut, _strMagus + " teleports to ");
  ASSERT_GE(astrTeleports.size(), 3u) << strOut;
  const std::regex reChain(R"re(tick \d+: 19 CSummoner "Summoner" teleports to \d+ CSummonerMarker "Dais (North|West|East|Far)")re");
  for (size_t i = 0; i + 1 < astrTeleports.size(); i++) {
    EXPECT_TRUE(std::regex_match(astrTeleports[i], reChain)) << astrTeleports[i];
    EXPECT_LT(TickOf(astrTeleports[i]), _iKillCheat);
  }
  const std::string &strPyre = astrTeleports.back();
  EXPECT_NE(strPyre.find(" CSummonerMarker \"Pyre\""), std::string::npos) << strPyre;

  // Killed by the cheat; 4 s of last words and the death teleport's two animations and 2.5 s of waits.
  const std::vector<std::string> astrDied = LinesWith(strOut, _strMagus + " died");
  ASSERT_EQ(astrDied.size(), 1u);
  EXPECT_EQ(TickOf(astrDied[0]), _iKillCheat);
  EXPECT_GE(TickOf(strPyre), _iKillCheat + 80 + 40 + 40);
  // The star explosion after the build-up, nineteen blasts after it, and the kill 12 s after them.
  const size_t iStar = strOut.find("\"Summoner star explosion\"");
  const size_t iKilled = strOut.find("killed " + _strMagus);
  ASSERT_NE(iStar, std::string::npos);
  ASSERT_NE(iKilled, std::string::npos);
  const std::vector<std::string> astrBlasts = LinesWith(strOut.substr(iStar, iKilled - iStar), "\"Cannon\"");
  ASSERT_EQ(astrBlasts.size(), 19u);
  const std::vector<std::string> astrKilled = LinesWith(strOut, "killed " + _strMagus);
  ASSERT_EQ(astrKilled.size(), 1u);
  EXPECT_EQ(astrKilled[0].rfind("tick ", 0), 0u);
  EXPECT_NE(astrKilled[0].find("21 CPlayer \"Ava\" killed"), std::string::npos) << astrKilled[0];
  // The last blast's own wait of 0.05 to 0.25 s comes first.
  const int ctAfterLast = TickOf(astrKilled[0]) - TickOf(astrBlasts.back());
  EXPECT_GE(ctAfterLast, 240 + 1);
  EXPECT_LE(ctAfterLast, 240 + 5);
  EXPECT_TRUE(LinesWith(strOut, "warning: ").empty());
}

// The summoning and teleport lines in JSON name the summoner and its markers; its kill is Ava's once.
TEST_F(SummonerHost, TheFightsLinesAreJsonLines) {
  const std::string strOut = Play("--json").hr_strOut;
  const nlohmann::json jMagus = {{"id", 19}, {"class", "CSummoner"}, {"name", "Summoner"}};
  const std::vector<nlohmann::json> ajSummons = JsonLinesOfKind(strOut, "summons");
  ASSERT_GE(ajSummons.size(), 2u);
  for (const nlohmann::json &j : ajSummons) EXPECT_EQ(j.at("summoner"), jMagus) << j;
  const std::vector<nlohmann::json> ajTeleports = JsonLinesOfKind(strOut, "teleports to");
  ASSERT_GE(ajTeleports.size(), 3u);
  EXPECT_EQ(ajTeleports.back().at("marker").at("name"), "Pyre");
  size_t ctKilled = 0;
  for (const nlohmann::json &j : JsonLinesOfKind(strOut, "killed")) ctKilled += j.dump().find("\"CSummoner\"") != std::string::npos;
  EXPECT_EQ(ctKilled, 1u);
}

}  // namespace
