// The set-piece level in the host: Ava pulls the lever and the set pieces play two seconds apart, each
// effect marker's line as it acts, the charge's blasts with the effects they spawn, and the charge gone
// when it is fired a third time.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

const std::string strSetPieces = "run 'Levels\\SetPieces.lvl' --player Ava --input 'Levels\\SetPieces.input' --ticks 340";

TEST_F(Host, TheSetPiecesLevelChecksWithoutAWarning) {
  ExpectChecksClean("'Levels\\SetPieces.lvl'", 21);
}

TEST_F(Host, TheLeverPlaysTheSetPiecesInTurnAndTheChargeGoesOffTwice) {
  const HostRun hr = Run(strSetPieces);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 10: 5 CSwitch \"Set piece lever\" switched on\n",
      "tick 50: effect marker 7 CEffectMarker \"Shake\" \"Shake it baby\"\n",
      "tick 90: effect marker 8 CEffectMarker \"Glare\" \"Glare\"\n",
      "tick 130: effect marker 10 CEffectMarker \"Crate fade\" \"Disappear model\"\n",
      "tick 170: effect marker 10 CEffectMarker \"Crate fade\" \"Disappear model\"\n",
      "tick 210: 11 CModelHolder2 \"Barrel\" teleported to (-12.00, 0.00, -24.00)\n",
      "tick 210: effect marker 13 CEffectMarker \"Barrel teleport\" \"Teleport\"\n",
      "tick 250: damage range 14 CExplosion \"Charge\" -> 1 CWorldBase \"Ground\" type \"Explosion\" amount 20\n",
      "tick 250: effect 26 \"Rocket\"\n",
      "tick 250: effect 27 \"Explosionstain\" on 1 CWorldBase \"Ground\"\n",
      "tick 250: effect 28 \"Shockwave\"\n",
      "tick 290: damage range 14 CExplosion \"Charge\"",
      "tick 290: effect 30 \"Rocket\"\n",
      "tick 330: - 14 CExplosion \"Charge\"\n",
  }));
  // The crate's effector waits from the first firing and goes once its fade of three seconds is over.
  EXPECT_TRUE(InOrder(strOut, {"tick 130: + 25 CEffector\n", "tick 232: - 25 CEffector\n"}));
  EXPECT_EQ(LinesWith(strOut, "damage range 14 CExplosion").size(), 2u) << strOut;
  EXPECT_EQ(hr.hr_strErr, "");
}

TEST_F(Host, TheSetPiecesMarkerLinesAreJsonLines) {
  const HostRun hr = Run(strSetPieces + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<nlohmann::json> aj;
  for (const std::string &str : LinesWith(hr.hr_strOut, "\"line\":\"effect marker\"")) aj.push_back(nlohmann::json::parse(str));
  const auto Marker = [](int iTick, int iID, const char *strName, const char *strType) {
    return nlohmann::json{{"line", "effect marker"}, {"tick", iTick},
                          {"marker", {{"id", iID}, {"class", "CEffectMarker"}, {"name", strName}}}, {"type", strType}};
  };
  EXPECT_EQ(aj, (std::vector<nlohmann::json>{
      Marker(50, 7, "Shake", "Shake it baby"),
      Marker(90, 8, "Glare", "Glare"),
      Marker(130, 10, "Crate fade", "Disappear model"),
      Marker(170, 10, "Crate fade", "Disappear model"),
      Marker(210, 13, "Barrel teleport", "Teleport"),
  })) << hr.hr_strOut;
}

}  // namespace
