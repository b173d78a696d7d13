// The larva fight in the host: Ava steps into the hall, which switches the floor charger on and wakes the
// larva; it walks its grid toward her and fires plasma and offspring. Three blows the hall deals it as she
// steps ahead take it past its stages: the first costs it its right arm and sends it to heal at the
// charger, whose beam stays on until she has shot the six batteries down; the second leaves it armless,
// and it fires its charged back laser; the last kills it in its chain of explosions.
#include "HostHarness.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace host_test;

namespace {

const std::string _strLarva = "run 'Levels\\Larva.lvl' --player Ava --input 'Levels\\Larva.input'";
constexpr int _ctFightTicks = 1500;

// The ticks of the lines that hold the part.
std::vector<int> TicksOf(const std::vector<std::string> &astrLines) {
  std::vector<int> aiTicks;
  for (const std::string &str : astrLines) aiTicks.push_back(std::stoi(str.substr(5)));
  return aiTicks;
}

// What a save holds of the larva and its charger.
struct LarvaSeen {
  double ls_fHealth = 0;
  std::vector<double> ls_afPosition;
  bool ls_bRechargePose = false;
  bool ls_bPowered = false;
  bool ls_bBeamActive = false;
};

class LarvaHost : public Host {
protected:
  HostRun Play(const std::string &strArgs) {
    const HostRun hr = Run(_strLarva + " " + strArgs);
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    EXPECT_EQ(hr.hr_strErr, "");
    return hr;
  }
  // The fight played to the tick and saved, read back from the save's dump.
  LarvaSeen SeenAt(int iTick) {
    const std::string strSave = Quote((m_pathTemp / ("larva-" + std::to_string(iTick) + ".sav")).string());
    Play("--ticks " + std::to_string(iTick) + " --save " + strSave);
    const HostRun hrDump = Run("dump " + strSave + " --json");
    EXPECT_EQ(hrDump.hr_iExit, 0) << hrDump.hr_strErr;
    LarvaSeen ls;
    const auto Member = [](const nlohmann::json &jEntity, const char *strMember) {
      for (const nlohmann::json &jProperty : jEntity["properties"]) {
        if (jProperty["member"] == strMember) return jProperty["value"].get<bool>();
      }
      ADD_FAILURE() << "no " << strMember;
      return false;
    };
    const nlohmann::json jDump = nlohmann::json::parse(hrDump.hr_strOut);
    for (const nlohmann::json &jEntity : jDump["entities"]) {
      if (jEntity["class"] == "CDavidorLarva") {
        ls.ls_fHealth = jEntity["health"].get<double>();
        ls.ls_afPosition = jEntity["placement"]["position"].get<std::vector<double>>();
        ls.ls_bRechargePose = Member(jEntity, "m_bRechargePose");
      }
      if (jEntity["class"] == "CDavidorLarvaCharger") {
        ls.ls_bPowered = Member(jEntity, "m_bPowered");
        ls.ls_bBeamActive = Member(jEntity, "m_bBeamActive");
      }
    }
    return ls;
  }
};

TEST_F(LarvaHost, TheLevelChecksWithoutAWarning) { ExpectChecksClean("'Levels\\Larva.lvl'", 50); }

TEST_F(LarvaHost, TheLarvaFightsLosesItsArmsHealsAndDiesInItsExplosions) {
  const HostRun hr = Play("--ticks " + std::to_string(_ctFightTicks));
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 41: The larva's hall wakes\n",
      "tick 41: sound 25 CDavidorLarva \"Larva\" \"ModelsMP\\Enemies\\DavidorLarva\\Sounds\\Chirp.wav\" flags LOOP|3D\n",
      // Come over its grid to 25 m from her, it fires its plasma and launches its offspring; her rockets
      // hit it.
      "tick 97: projectile 63 \"DavidorLarva Plasma\" launched by 25 CDavidorLarva \"Larva\", propelled at 60 m/s\n",
      "tick 147: CLarvaOffspring 76 launched by 25 CDavidorLarva \"Larva\", propelled at 30 m/s\n",
      "tick 172: damage direct 51 CPlayer \"Ava\" -> 25 CDavidorLarva \"Larva\" type \"Projectile\" amount 100\n",
      // The first blow: its right arm blown off and thrown, arm and gun.
      "tick 334: A blast tears into the larva\n",
      "tick 334: damage direct 10 CDamager \"Blast 1\" -> 25 CDavidorLarva \"Larva\" type \"Explosion\" amount 7000\n",
      "tick 334: sound 25 CDavidorLarva \"Larva\" \"ModelsMP\\Enemies\\DavidorLarva\\Sounds\\ArmDestroy.wav\" flags 3D\n",
      "tick 346: CDebris 231 launched by 25 CDavidorLarva \"Larva\"",
      "tick 346: CDebris 232 launched by 25 CDavidorLarva \"Larva\"",
      // Healing at the charger, it still fires, with its one arm.
      "tick 477: projectile 275 \"DavidorLarva Plasma\" launched by 25 CDavidorLarva \"Larva\"",
      // Her rockets break the batteries down one after the other; the charger switches off.
      "tick 588: 19 CDavidorLarvaBattery \"Battery west south\" died\n",
      "tick 643: 20 CDavidorLarvaBattery \"Battery west north\" died\n",
      "tick 690: 21 CDavidorLarvaBattery \"Battery north west\" died\n",
      "tick 730: 22 CDavidorLarvaBattery \"Battery north east\" died\n",
      "tick 763: 23 CDavidorLarvaBattery \"Battery east north\" died\n",
      "tick 788: 24 CDavidorLarvaBattery \"Battery east south\" died\n",
      "tick 791: sound 18 CDavidorLarvaCharger \"Floor charger\" "
      "\"ModelsMP\\Enemies\\DavidorLarva\\Charger\\Sounds\\FloorChargerShutdown.wav\" flags 3D\n",
      // The second blow, two blasts: its left arm goes, and it unfolds its back laser.
      "tick 904: Two blasts tear into the larva\n",
      "tick 904: damage direct 13 CDamager \"Blast 2\" -> 25 CDavidorLarva \"Larva\" type \"Explosion\" amount 4000\n",
      "tick 904: sound 25 CDavidorLarva \"Larva\" \"ModelsMP\\Enemies\\DavidorLarva\\Sounds\\ArmDestroy.wav\" flags 3D\n",
      "tick 915: CDebris 694 launched by 25 CDavidorLarva \"Larva\"",
      "tick 945: sound 25 CDavidorLarva \"Larva\" \"ModelsMP\\Enemies\\DavidorLarva\\Sounds\\DeployLaser.wav\" flags 3D\n",
      // A charge, its two rays burning her 3 s later and their explosions at her 0.35 s after.
      "tick 966: sound 25 CDavidorLarva \"Larva\" \"ModelsMP\\Enemies\\DavidorLarva\\Sounds\\LaserCharge.wav\" flags 3D\n",
      "tick 1026: damage direct 25 CDavidorLarva \"Larva\" -> 51 CPlayer \"Ava\" type \"Burning\" amount 25 (2 times)\n",
      "tick 1033: damage range 25 CDavidorLarva \"Larva\" -> 51 CPlayer \"Ava\" type \"Explosion\" amount 25 (2 times)\n",
      "tick 1033: effect 723 \"Cannon\"\n",
      "tick 1033: effect 724 \"Explosion debris\"\n",
      "tick 1033: effect 725 \"Explosion smoke\"\n",
      // The last blow kills it; after its explosions its finale throws its body apart, and she has the kill.
      "tick 1405: The last blast tears into the larva\n",
      "tick 1405: 25 CDavidorLarva \"Larva\" died\n",
      "tick 1405: sound 25 CDavidorLarva \"Larva\" \"ModelsMP\\Enemies\\DavidorLarva\\Sounds\\Death.wav\" flags 3D\n",
      "tick 1469: CDebris 841 launched by 25 CDavidorLarva \"Larva\", thrown at 15 m/s\n",
      "tick 1469: - 25 CDavidorLarva \"Larva\"\n",
      "tick 1469: 51 CPlayer \"Ava\" scored 750000 from 25 CDavidorLarva \"Larva\"\n",
      "tick 1469: 51 CPlayer \"Ava\" killed 25 CDavidorLarva \"Larva\"\n",
  })) << strOut;

  // The laser: a charge at least 5 s after the last, each with its rays 3 s on; no plasma once armless.
  const std::vector<int> aiCharges = TicksOf(LinesWith(strOut, "Sounds\\LaserCharge.wav"));
  // The third charge's rays would come after its death, which they do not outlive.
  EXPECT_EQ(aiCharges, (std::vector<int>{966, 1086, 1346}));
  EXPECT_EQ(TicksOf(LinesWith(strOut, "-> 51 CPlayer \"Ava\" type \"Burning\"")), (std::vector<int>{1026, 1146}));
  const std::vector<int> aiPlasma = TicksOf(LinesWith(strOut, "\"DavidorLarva Plasma\" launched by 25 CDavidorLarva"));
  ASSERT_FALSE(aiPlasma.empty());
  EXPECT_LT(aiPlasma.back(), 904);
  EXPECT_EQ(LinesWith(strOut, "Sounds\\ArmDestroy.wav").size(), 2u);

  // Its death: eight explosions, 0.35 to 0.4 s apart, between the death and the finale.
  const size_t iDied = strOut.find("tick 1405: 25 CDavidorLarva \"Larva\" died\n");
  const size_t iFinale = strOut.find("tick 1469: CDebris 841");
  ASSERT_NE(iDied, std::string::npos);
  ASSERT_NE(iFinale, std::string::npos);
  const std::vector<int> aiBlasts = TicksOf(LinesWith(strOut.substr(iDied, iFinale - iDied), "\"Cannon\""));
  EXPECT_EQ(aiBlasts, (std::vector<int>{1405, 1413, 1421, 1429, 1437, 1445, 1453, 1461}));
  EXPECT_NE(strOut.find("summary: player 0 \"Ava\" (51) at (-0.16, 0.00, -24.81), health 100, score 750000, kills 1\n"),
            std::string::npos)
      << strOut;
}

// Beam on, the larva heals 100 a second in its pose over the charger at the grid's middle; the batteries
// down, the charger is off for good, and the larva, out of its pose and at her again, heals no more.
TEST_F(LarvaHost, TheChargerHealsTheLarvaUntilTheBatteriesAreDown) {
  const LarvaSeen lsCharging = SeenAt(480);
  EXPECT_TRUE(lsCharging.ls_bPowered);
  EXPECT_TRUE(lsCharging.ls_bBeamActive);
  EXPECT_TRUE(lsCharging.ls_bRechargePose);
  EXPECT_EQ(lsCharging.ls_afPosition, (std::vector<double>{0, 3.5, -50}));
  EXPECT_EQ(lsCharging.ls_fHealth, 12100);

  const LarvaSeen lsCharged = SeenAt(780);
  EXPECT_TRUE(lsCharged.ls_bBeamActive);
  EXPECT_TRUE(lsCharged.ls_bRechargePose);
  EXPECT_EQ(lsCharged.ls_fHealth, 12100 + 15 * 100);

  // Three rockets of hers hit it since.
  const LarvaSeen lsFighting = SeenAt(890);
  EXPECT_FALSE(lsFighting.ls_bPowered);
  EXPECT_FALSE(lsFighting.ls_bBeamActive);
  EXPECT_FALSE(lsFighting.ls_bRechargePose);
  EXPECT_EQ(lsFighting.ls_fHealth, 13600 - 3 * 150);
}

TEST_F(LarvaHost, TheFightsLinesAreJsonLines) {
  const HostRun hr = Play("--ticks " + std::to_string(_ctFightTicks) + " --json");
  const std::string &strOut = hr.hr_strOut;
  const nlohmann::json jLarva = {{"id", 25}, {"class", "CDavidorLarva"}, {"name", "Larva"}};
  const nlohmann::json jAva = {{"id", 51}, {"class", "CPlayer"}, {"name", "Ava"}};

  std::vector<int> aiPlasma, aiOffspring;
  for (const nlohmann::json &j : JsonLinesOfKind(strOut, "launched")) {
    if (j["launcher"] != jLarva) continue;
    if (j.value("kind", "") == "DavidorLarva Plasma") aiPlasma.push_back(j["tick"]);
    if (j["projectile"]["class"] == "CLarvaOffspring") aiOffspring.push_back(j["tick"]);
  }
  ASSERT_FALSE(aiPlasma.empty());
  EXPECT_EQ(aiPlasma.front(), 97);
  ASSERT_FALSE(aiOffspring.empty());
  EXPECT_EQ(aiOffspring.front(), 147);

  std::vector<int> aiArms;
  for (const nlohmann::json &j : JsonLinesOfKind(strOut, "sound")) {
    if (j["owner"] == jLarva && j["file"] == "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\ArmDestroy.wav") aiArms.push_back(j["tick"]);
  }
  EXPECT_EQ(aiArms, (std::vector<int>{334, 904}));

  std::vector<nlohmann::json> ajDeaths;
  for (const nlohmann::json &j : JsonLinesOfKind(strOut, "died")) {
    const std::string strClass = j["entity"]["class"];
    if (strClass == "CDavidorLarva" || strClass == "CDavidorLarvaBattery") ajDeaths.push_back(j);
  }
  const auto Died = [](int iTick, int iID, const char *strClass, const char *strName) {
    return nlohmann::json{{"line", "died"}, {"tick", iTick}, {"entity", {{"id", iID}, {"class", strClass}, {"name", strName}}}};
  };
  EXPECT_EQ(ajDeaths, (std::vector<nlohmann::json>{
      Died(588, 19, "CDavidorLarvaBattery", "Battery west south"), Died(643, 20, "CDavidorLarvaBattery", "Battery west north"),
      Died(690, 21, "CDavidorLarvaBattery", "Battery north west"), Died(730, 22, "CDavidorLarvaBattery", "Battery north east"),
      Died(763, 23, "CDavidorLarvaBattery", "Battery east north"), Died(788, 24, "CDavidorLarvaBattery", "Battery east south"),
      Died(1405, 25, "CDavidorLarva", "Larva")})) << strOut;
  EXPECT_EQ(JsonLinesOfKind(strOut, "killed"),
            (std::vector<nlohmann::json>{{{"line", "killed"}, {"tick", 1469}, {"player", jAva}, {"enemy", jLarva}}}))
      << strOut;
}

// The fight by its own lines: the arms the larva loses, the charger's beam, the batteries' breakdowns.
TEST_F(LarvaHost, TheArmsTheBeamAndTheBatteriesHaveTheirLines) {
  const HostRun hr = Play("--ticks " + std::to_string(_ctFightTicks));
  const std::string &strOut = hr.hr_strOut;
  const std::vector<std::string> astrExpected = {
      "tick 334: 25 CDavidorLarva \"Larva\" loses arm 2",
      "tick 476: 18 CDavidorLarvaCharger \"Floor charger\" beam on",
      "tick 588: 19 CDavidorLarvaBattery \"Battery west south\" breaks down",
      "tick 643: 20 CDavidorLarvaBattery \"Battery west north\" breaks down",
      "tick 690: 21 CDavidorLarvaBattery \"Battery north west\" breaks down",
      "tick 730: 22 CDavidorLarvaBattery \"Battery north east\" breaks down",
      "tick 763: 23 CDavidorLarvaBattery \"Battery east north\" breaks down",
      "tick 788: 24 CDavidorLarvaBattery \"Battery east south\" breaks down",
      "tick 791: 18 CDavidorLarvaCharger \"Floor charger\" beam off",
      "tick 904: 25 CDavidorLarva \"Larva\" loses arm 1",
  };
  std::vector<std::string> astrSeen;
  for (const char *strWhat : {" loses arm ", " beam o", " breaks down"}) {
    for (const std::string &str : LinesWith(strOut, strWhat)) astrSeen.push_back(str);
  }
  std::sort(astrSeen.begin(), astrSeen.end(), [](const std::string &a, const std::string &b) {
    return std::stoi(a.substr(5)) < std::stoi(b.substr(5));
  });
  EXPECT_EQ(astrSeen, astrExpected) << strOut;

  const HostRun hrJson = Play("--ticks " + std::to_string(_ctFightTicks) + " --json");
  const nlohmann::json jLarva = {{"id", 25}, {"class", "CDavidorLarva"}, {"name", "Larva"}};
  const nlohmann::json jCharger = {{"id", 18}, {"class", "CDavidorLarvaCharger"}, {"name", "Floor charger"}};
  EXPECT_EQ(JsonLinesOfKind(hrJson.hr_strOut, "loses arm"),
            (std::vector<nlohmann::json>{{{"line", "loses arm"}, {"tick", 334}, {"larva", jLarva}, {"arm", 2}},
                                         {{"line", "loses arm"}, {"tick", 904}, {"larva", jLarva}, {"arm", 1}}}));
  EXPECT_EQ(JsonLinesOfKind(hrJson.hr_strOut, "beam on"),
            (std::vector<nlohmann::json>{{{"line", "beam on"}, {"tick", 476}, {"charger", jCharger}}}));
  EXPECT_EQ(JsonLinesOfKind(hrJson.hr_strOut, "beam off"),
            (std::vector<nlohmann::json>{{{"line", "beam off"}, {"tick", 791}, {"charger", jCharger}}}));
  EXPECT_EQ(JsonLinesOfKind(hrJson.hr_strOut, "breaks down").size(), 6u);
}

}  // namespace
