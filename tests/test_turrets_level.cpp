// The yard of cannons in the host: the cannons sight Ava as she walks into their slits and lob their
// balls, the shooters on the walls fire darts and flames on their periods, and she blows the north
// cannon apart with a rocket and lives.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

const std::string strTurrets = "run 'Levels\\Turrets.lvl' --player Ava --input 'Levels\\Turrets.input' --ticks 260";
const char strNorth[] = "6 CCannonRotating \"North cannon\"";
const char strCorner[] = "7 CCannonRotating \"Corner cannon\"";
const char strField[] = "8 CCannonStatic \"Field cannon\"";
const char strAva[] = "14 CPlayer \"Ava\"";

// A cannon that keeps her in its slit pass after pass sights her once: the north cannon, until she kills
// it. The corner cannon loses her as its sweep goes on after its shot, and sights her again; the field
// cannon, whose look after its period finds her gone from its slit, sights her when she walks back across
// it.
TEST_F(Host, TheYardsCannonsSightAvaAndTheNorthOneBurstsApart) {
  HostRun hr = Run(strTurrets);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  const std::string strSights = std::string(" sights ") + strAva + "\n";
  EXPECT_TRUE(InOrder(strOut, {
      "tick 43: projectile 18 \"Shooter Flame\" launched by 10 CShooter \"West fire spout\"",
      std::string("tick 57: ") + strField + strSights,
      "tick 64: CCannonBall 39 launched by " + std::string(strField),
      std::string("tick 107: ") + strNorth + strSights,
      std::string("tick 107: ") + strCorner + strSights,
      "tick 110: CCannonBall 62 launched by " + std::string(strNorth),
      "tick 124: CCannonBall 62 hit " + std::string(strAva),
      std::string("tick 129: ") + strNorth + " died\n",
      "tick 129: CDebris 93 launched by " + std::string(strNorth),
      std::string("tick 129: ") + strAva + " killed " + strNorth,
      std::string("tick 145: ") + strCorner + strSights,
      "tick 160: CCannonBall 116 launched by " + std::string(strField),
      std::string("tick 160: ") + strField + strSights,
  })) << strOut;
  EXPECT_EQ(LinesWith(strOut, " sights ").size(), 5u) << strOut;
  EXPECT_NE(LinesWith(strOut, "\"Shooter Wooden Dart\" launched by 9 CShooter \"East dart trap\"").size(), 0u);
  EXPECT_NE(LinesWith(strOut, "\"Shooter Wooden Dart\" launched by 11 CShooter \"West dart trap\"").size(), 0u);
  EXPECT_TRUE(LinesWith(strOut, "\"Ava\" died").empty()) << strOut;
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
}

TEST_F(Host, TheYardsSightingsAreJsonLines) {
  HostRun hr = Run(strTurrets + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const auto Cannon = [](int iID, const char *strClass, const char *strName) {
    return nlohmann::json{{"id", iID}, {"class", strClass}, {"name", strName}};
  };
  const nlohmann::json jAva = {{"id", 14}, {"class", "CPlayer"}, {"name", "Ava"}};
  const nlohmann::json jCorner = Cannon(7, "CCannonRotating", "Corner cannon");
  const nlohmann::json jField = Cannon(8, "CCannonStatic", "Field cannon");
  EXPECT_EQ(JsonLinesOfKind(hr.hr_strOut, "sights"),
            (std::vector<nlohmann::json>{
                {{"line", "sights"}, {"tick", 57}, {"cannon", jField}, {"target", jAva}},
                {{"line", "sights"}, {"tick", 107}, {"cannon", Cannon(6, "CCannonRotating", "North cannon")}, {"target", jAva}},
                {{"line", "sights"}, {"tick", 107}, {"cannon", jCorner}, {"target", jAva}},
                {{"line", "sights"}, {"tick", 145}, {"cannon", jCorner}, {"target", jAva}},
                {{"line", "sights"}, {"tick", 160}, {"cannon", jField}, {"target", jAva}},
            }))
      << hr.hr_strOut;
}

TEST_F(Host, TheYardChecksWithoutWarnings) {
  HostRun hr = Run("check 'Levels\\Turrets.lvl' --strict");
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
  Find(hr.hr_strOut, "checked level \"Levels\\Turrets.lvl\" (\"Turrets\"): 13 entities alive, 0 warnings\n");
  Find(hr.hr_strOut, "  CCannonRotating 2\n");
  Find(hr.hr_strOut, "  CCannonStatic 1\n");
  Find(hr.hr_strOut, "  CShooter 3\n");
}

}  // namespace
