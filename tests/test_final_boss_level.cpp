// The final fight in the host: Ava steps into the arena's field, which shows the boss at the street's far
// end; it comes down the street on its route of devil markers, punching and smashing the six buildings into
// collapse; at the street's mouth the route stops the destruction, and that marker's trigger orders the grab
// of its lower weapons and starts the fight at her; eight seconds on a trigger orders it into the pyramid,
// where it takes all its weapons and fights on, and activates the pyramid space ship, which flies its loop
// and stops over the arena; her lever opens its doors and fires its beam, which kills the boss the kill
// cheat left at its last breath, and it dies with its glare.
#include "HostHarness.h"
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

using namespace host_test;

namespace {

const std::string strFinalBossArgs =
    "'Levels\\FinalBoss.lvl' --player Ava --input 'Levels\\FinalBoss.input' --ticks 1400";
const std::string strFinalBoss = "run " + strFinalBossArgs;

// A building of the street as its collapse shows: the nine parts it breaks into and the effector that plays
// the collapse, all made in the tick of the blow.
struct CollapseRow {
  const char *cr_strBuilding;
  int cr_iTick;
};
const CollapseRow _acrCollapses[] = {
    // The far pair punched, the middle pair smashed, the near pair punched: the first blow west, the
    // second east.
    {.cr_strBuilding = "West tower 3", .cr_iTick = 187}, {.cr_strBuilding = "East tower 3", .cr_iTick = 221},
    {.cr_strBuilding = "West tower 2", .cr_iTick = 313}, {.cr_strBuilding = "East tower 2", .cr_iTick = 349},
    {.cr_strBuilding = "West tower 1", .cr_iTick = 447}, {.cr_strBuilding = "East tower 1", .cr_iTick = 481},
};

TEST_F(Host, TheBossRazesTheStreetFightsAvaEntersThePyramidAndDies) {
  const HostRun hr = Run(strFinalBoss);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 13: 14 CDevil \"Devil\" state \"Destroying city\"\n",
      // Its route's first walk: the left foot 0.4 s into the stride of 3 s.
      "tick 48: damage range 14 CDevil \"Devil\" -> 1 CWorldBase \"Ground\" type \"Impact\" amount 1000\n",
      "tick 48: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\WalkL.wav\" flags 3D\n",
      "tick 171: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\Punch.wav\" flags 3D\n",
      "tick 299: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\Smash.wav\" flags 3D\n",
      "tick 431: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\Punch.wav\" flags 3D\n",
      // The last blow and the end of the route in one tick; the marker's command comes in it too.
      "tick 481: 14 CDevil \"Devil\" state \"Enemy\"\n",
      "tick 481: 14 CDevil \"Devil\" attack power \"Low power attack\"\n",
      "tick 482: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\GrabWeaponsLower.wav\" flags 3D\n",
      // Its weapons grabbed, it goes for the player nearest, and its fire breath's fan flies at her.
      "tick 500: 14 CDevil \"Devil\" attacks 38 CPlayer \"Ava\"",
      "tick 585: projectile 101 \"Devil Guided Projectile\" launched by 14 CDevil \"Devil\", propelled at 80 m/s\n",
      "tick 641: 14 CDevil \"Devil\" state \"Jumping into pyramid\"\n",
      // The same trigger sends the ship off on its loop over the pyramid; it stops over the arena.
      "tick 641: 26 CPyramidSpaceShip \"Ship\" state \"Moving\"\n",
      "tick 800: 26 CPyramidSpaceShip \"Ship\" state \"Reached destination\"\n",
      // In the pyramid it takes both sets, and fights on at medium power.
      "tick 878: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\GrabWeaponsLower.wav\" flags 3D\n",
      "tick 896: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\GrabWeaponsUpper.wav\" flags 3D\n",
      "tick 914: 14 CDevil \"Devil\" state \"Pyramid fight\"\n",
      "tick 914: 14 CDevil \"Devil\" attack power \"Medium power attack\"\n",
      // Her lever opens the ship's doors, and pulled back starts its beam's charge.
      "tick 1010: 26 CPyramidSpaceShip \"Ship\" state \"Killing beam fireing\"\n",
      "tick 1010: 37 CSwitch \"Beam lever\" switched on\n",
      "tick 1060: 37 CSwitch \"Beam lever\" switched off\n",
      // Its electricity ray burns her, 100 a second, its sparks at her feet.
      "tick 1088: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\Ghostbuster.wav\" flags 3D\n",
      "tick 1088: damage direct 14 CDevil \"Devil\" -> 38 CPlayer \"Ava\" type \"Bullet\" amount 5\n",
      "tick 1088: + 132 CEffector\n",
      "tick 1089: damage direct 14 CDevil \"Devil\" -> 38 CPlayer \"Ava\" type \"Bullet\" amount 5\n",
      // The beam comes on as the kill cheat leaves the boss at its last breath: its first hit kills it;
      // its glare comes 1.5 s after the death's animation.
      "tick 1200: sound 26 CPyramidSpaceShip \"Ship\" \"Sounds\\CutSequences\\SpaceShip\\LaserBeam.wav\" flags LOOP|3D\n",
      "tick 1201: damage direct 26 CPyramidSpaceShip \"Ship\" -> 14 CDevil \"Devil\" type \"Bullet\" amount 62.5\n",
      "tick 1201: 14 CDevil \"Devil\" died\n",
      "tick 1201: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\Death.wav\" flags 3D|VOLUMETRIC\n",
      "tick 1332: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\Disappear.wav\" flags 3D|VOLUMETRIC\n",
      "tick 1337: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\DeathParticles.wav\" flags 3D\n",
  })) << strOut;
  // Each step of its route stomps once: five on the first walk, three on each of the two others; none
  // while it strikes.
  size_t ctRouteStomps = 0;
  for (const std::string &str : LinesWith(strOut, "-> 1 CWorldBase \"Ground\" type \"Impact\" amount 1000")) {
    if (std::stoi(str.substr(5)) < 481) ctRouteStomps++;
  }
  EXPECT_EQ(ctRouteStomps, 11u) << strOut;
  EXPECT_EQ(LinesWith(strOut, " attack power \"").size(), 2u) << strOut;
  EXPECT_EQ(LinesWith(strOut, " CDevil \"Devil\" died").size(), 1u) << strOut;
  // The dead body goes on taking the beam, but plays no wound: its glare comes as it would.
  EXPECT_EQ(LinesWith(strOut, " sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\Wound.wav\"").size(), 0u)
      << strOut;
  EXPECT_GT(LinesWith(strOut, "damage direct 26 CPyramidSpaceShip \"Ship\" -> 14 CDevil \"Devil\"").size(), 100u) << strOut;
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
}

TEST_F(Host, EachBuildingOfTheStreetCollapsesUnderItsBlowIntoPartsAndAnEffector) {
  const HostRun hr = Run(strFinalBoss);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  // The ID the run gave the entity of that class and name as the level made it.
  const auto idOf = [&](const std::string &strClassAndName) {
    for (const std::string &str : LinesWith(strOut, " " + strClassAndName)) {
      if (str.rfind("tick 0: + ", 0) == 0) return str.substr(10, str.find(' ', 10) - 10);
    }
    ADD_FAILURE() << "no " << strClassAndName << " made at the start in\n" << strOut;
    return std::string();
  };
  int iEntity = 40;  // the last of the level's and the player's
  for (const CollapseRow &cr : _acrCollapses) {
    SCOPED_TRACE(cr.cr_strBuilding);
    const std::string strBuilding = idOf(std::string("CDestroyableArchitecture \"") + cr.cr_strBuilding + "\"");
    const std::string strTick = "tick " + std::to_string(cr.cr_iTick) + ": ";
    // Its properties go back to their defaults as it falls, its name too.
    const std::vector<std::string> astrParts =
        LinesWith(strOut, " launched by " + strBuilding + " CDestroyableArchitecture \"DestroyableArchitecture\", thrown at ");
    ASSERT_EQ(astrParts.size(), 9u) << strOut;
    for (const std::string &str : astrParts) {
      EXPECT_EQ(str.rfind(strTick + "CDebris ", 0), 0u) << str;
      iEntity++;
      EXPECT_NE(strOut.find(strTick + "+ " + std::to_string(iEntity) + " CDebris\n"), std::string::npos) << strOut;
    }
    iEntity++;
    EXPECT_NE(strOut.find(strTick + "+ " + std::to_string(iEntity) + " CEffector\n"), std::string::npos) << strOut;
    // The effector plays the collapse for 6 s and goes.
    const std::string strGone = "tick " + std::to_string(cr.cr_iTick + 122) + ": - " + std::to_string(iEntity) + " CEffector\n";
    EXPECT_NE(strOut.find(strGone), std::string::npos) << strOut;
  }
  // Six made and six gone before the fight, whose ray's sparks are effectors too.
  size_t ctCollapseEffectors = 0;
  for (const std::string &str : LinesWith(strOut, " CEffector")) {
    if (str.rfind("tick ", 0) == 0) ctCollapseEffectors += std::stoi(str.substr(5)) < 640;
  }
  EXPECT_EQ(ctCollapseEffectors, 12u) << strOut;
}

// The route's end and the fight's triggers, as the boss's own trace tells the commands they relay.
TEST_F(Host, TheRoutesLastMarkerOrdersTheGrabAndATriggerLaterTheJumpIntoThePyramid) {
  const fs::path pathInput = m_pathTemp / "trace.input";
  std::ofstream(pathInput) << "1 cht_bDebugFinalBoss=1;\n"
                           << ReadFile(fs::path(VL_DATA_DIR) / "Levels" / "FinalBoss.input");
  const HostRun hr = Run("run 'Levels\\FinalBoss.lvl' --player Ava --input " + Quote(pathInput.string()) + " --ticks 800");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_TRUE(InOrder(hr.hr_strOut, {
      "tick 13: Main loop, event: Begin\n",
      "tick 481: Main loop, event: Return\n",
      "tick 481: Main loop, event: Devil command: Grab lower weapons\n",
      "tick 641: Main loop, event: Devil command: Jump into pyramid\n",
  })) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "Main loop, event: Devil command: ").size(), 2u) << hr.hr_strOut;
}

TEST_F(Host, TheFinalFightsLinesComeInJsonWithTheBoss) {
  const HostRun hr = Run(strFinalBoss + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const auto ajStates = JsonLinesOfKind(hr.hr_strOut, "devil state");
  ASSERT_EQ(ajStates.size(), 4u) << hr.hr_strOut;
  EXPECT_EQ(ajStates[0]["tick"], 13);
  EXPECT_EQ(ajStates[0]["state"], "Destroying city");
  EXPECT_EQ(ajStates[1]["tick"], 481);
  EXPECT_EQ(ajStates[1]["state"], "Enemy");
  EXPECT_EQ(ajStates[1]["devil"]["name"], "Devil");
  EXPECT_EQ(ajStates[1]["devil"]["class"], "CDevil");
  EXPECT_EQ(ajStates[2]["tick"], 641);
  EXPECT_EQ(ajStates[2]["state"], "Jumping into pyramid");
  EXPECT_EQ(ajStates[3]["tick"], 914);
  EXPECT_EQ(ajStates[3]["state"], "Pyramid fight");
  const auto ajPowers = JsonLinesOfKind(hr.hr_strOut, "attack power");
  ASSERT_EQ(ajPowers.size(), 2u) << hr.hr_strOut;
  EXPECT_EQ(ajPowers[0]["tick"], 481);
  EXPECT_EQ(ajPowers[0]["power"], "Low power attack");
  EXPECT_EQ(ajPowers[1]["power"], "Medium power attack");
  // The ship's phases, by the enumeration's names.
  const auto ajShip = JsonLinesOfKind(hr.hr_strOut, "ship state");
  ASSERT_EQ(ajShip.size(), 3u) << hr.hr_strOut;
  const nlohmann::json jShip = {{"id", 26}, {"class", "CPyramidSpaceShip"}, {"name", "Ship"}};
  const struct {
    int iTick;
    const char *strState;
  } aShipStates[] = {{641, "Moving"}, {800, "Reached destination"}, {1010, "Killing beam fireing"}};
  for (size_t i = 0; i < std::size(aShipStates); i++) {
    EXPECT_EQ(ajShip[i], (nlohmann::json{{"line", "ship state"}, {"tick", aShipStates[i].iTick}, {"ship", jShip},
                                         {"state", aShipStates[i].strState}}));
  }
  // The beam's hits on the boss, and its death.
  // The beam's hits: on the boss, and on the ground once its body is gone.
  size_t ctBeamHits = 0;
  for (const auto &j : JsonLinesOfKind(hr.hr_strOut, "damage")) {
    if (j["inflictor"]["class"] != "CPyramidSpaceShip") continue;
    EXPECT_EQ(j["amount"], 62.5);
    EXPECT_EQ(j["type"], "Bullet");
    ctBeamHits += j["target"]["class"] == "CDevil" ? 1 : 0;
  }
  EXPECT_GT(ctBeamHits, 100u) << hr.hr_strOut;
  size_t ctDeaths = 0;
  for (const auto &j : JsonLinesOfKind(hr.hr_strOut, "died")) {
    if (j["entity"]["class"] != "CDevil") continue;
    EXPECT_EQ(j["tick"], 1201);
    ctDeaths++;
  }
  EXPECT_EQ(ctDeaths, 1u) << hr.hr_strOut;
  // Its shots, each launched by the boss.
  size_t ctShots = 0;
  for (const auto &j : JsonLinesOfKind(hr.hr_strOut, "launched")) {
    if (j["launcher"]["class"] != "CDevil") continue;
    EXPECT_EQ(j["kind"], "Devil Guided Projectile");
    ctShots++;
  }
  EXPECT_GE(ctShots, 2u) << hr.hr_strOut;
  size_t ctStomps = 0;
  for (const auto &j : JsonLinesOfKind(hr.hr_strOut, "damage")) {
    if (j["inflictor"]["class"] != "CDevil" || j["target"]["class"] != "CWorldBase" || j["tick"] >= 481) continue;
    EXPECT_EQ(j["range"], true);
    EXPECT_EQ(j["type"], "Impact");
    EXPECT_EQ(j["amount"], 1000.0);
    ctStomps++;
  }
  EXPECT_EQ(ctStomps, 11u) << hr.hr_strOut;
  size_t ctParts = 0;
  for (const auto &j : JsonLinesOfKind(hr.hr_strOut, "created")) ctParts += j["entity"]["class"] == "CDebris" ? 1 : 0;
  EXPECT_EQ(ctParts, 6u * 9u) << hr.hr_strOut;
}

// Saved mid-stride and loaded again, the boss walks on with its steps where they fell in the unbroken run.
TEST_F(Host, TheStreetSavedMidStridePlaysOnAfterLoading) {
  const std::string strSave = Quote((m_pathTemp / "stride.sav").string());
  const HostRun hrSave = Run(
      "run 'Levels\\FinalBoss.lvl' --player Ava --input 'Levels\\FinalBoss.input' --ticks 250 --save " + strSave);
  ASSERT_EQ(hrSave.hr_iExit, 0) << hrSave.hr_strErr;
  const HostRun hrLoad = Run("run --load " + strSave + " --ticks 50");
  ASSERT_EQ(hrLoad.hr_iExit, 0) << hrLoad.hr_strErr;
  EXPECT_TRUE(InOrder(hrLoad.hr_strOut, {
      "tick 263: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\WalkR.wav\" flags 3D\n",
      "tick 290: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\WalkL.wav\" flags 3D\n",
      "tick 299: sound 14 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\Smash.wav\" flags 3D\n",
  })) << hrLoad.hr_strOut;
}

TEST_F(Host, TheFinalBossLevelChecksWithoutWarnings) {
  HostRun hr = Run("check 'Levels\\FinalBoss.lvl' --strict");
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
  Find(hr.hr_strOut, "checked level \"Levels\\FinalBoss.lvl\" (\"Final boss\"): 37 entities alive, 0 warnings\n");
  for (const char *str : {"  CDevil 1\n", "  CDevilMarker 9\n", "  CDestroyableArchitecture 6\n", "  CTrigger 3\n",
                          "  CPyramidSpaceShip 1\n", "  CPyramidSpaceShipMarker 7\n", "  CSwitch 1\n",
                          "  CModelHolder2 2\n"}) {
    Find(hr.hr_strOut, str);
  }
}

}  // namespace
