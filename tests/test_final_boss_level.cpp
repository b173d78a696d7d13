// The final fight's street in the host: Ava steps into the square's field, which shows the boss at the
// street's far end and sets it off on its route; three seconds later the square's devil marker orders it
// to grab its weapons, which it does once it has stopped; its fight then starts at her, the nearest
// player, and it walks down the street, each step a stomp on the ground, a shake and a sound.
#include "HostHarness.h"
#include <string>

using namespace host_test;

namespace {

const std::string strFinalBoss =
    "run 'Levels\\FinalBoss.lvl' --player Ava --input 'Levels\\FinalBoss.input' --ticks 500";

TEST_F(Host, TheBossWakesTurnsOnAvaAndStampsDownTheStreet) {
  const HostRun hr = Run(strFinalBoss);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 13: 17 CDevil \"Devil\" state \"Destroying city\"\n",
      // Its route's first walk: the left foot 0.4 s into the stride of 3 s.
      "tick 48: damage range 17 CDevil \"Devil\" -> 1 CWorldBase \"Ground\" type \"Impact\" amount 1000\n",
      "tick 48: sound 17 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\WalkL.wav\" flags 3D\n",
      "tick 73: 17 CDevil \"Devil\" state \"Enemy\"\n",
      "tick 73: 17 CDevil \"Devil\" attack power \"Low power attack\"\n",
      // It ends its stride, stops and grabs its weapons; armed, it goes for Ava and walks at her.
      "tick 118: sound 17 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\GrabWeaponsLower.wav\" flags 3D\n",
      "tick 137: 17 CDevil \"Devil\" attacks 25 CPlayer \"Ava\"",
      "tick 146: damage range 17 CDevil \"Devil\" -> 1 CWorldBase \"Ground\" type \"Impact\" amount 1000\n",
      "tick 146: sound 17 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\WalkL.wav\" flags 3D\n",
      "tick 179: sound 17 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\WalkR.wav\" flags 3D\n",
  })) << strOut;
  // Each step stomps once: three on its route before it stops to grab, twelve in the 18 s of its walk at
  // Ava, and nothing before it walks.
  EXPECT_EQ(LinesWith(strOut, "-> 1 CWorldBase \"Ground\" type \"Impact\" amount 1000").size(), 15u) << strOut;
  EXPECT_EQ(LinesWith(strOut, "Sounds\\WalkL.wav").size() + LinesWith(strOut, "Sounds\\WalkR.wav").size(), 15u) << strOut;
  EXPECT_EQ(strOut.find("damage range 17 CDevil"), strOut.find("tick 48: damage range") + 9) << strOut;
  // Its phase and power change once each here: the two changes and no more.
  EXPECT_EQ(LinesWith(strOut, " state \"").size(), 2u) << strOut;
  EXPECT_EQ(LinesWith(strOut, " attack power \"").size(), 1u) << strOut;
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
}

TEST_F(Host, TheFinalFightsLinesComeInJsonWithTheBoss) {
  const HostRun hr = Run(strFinalBoss + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const auto ajStates = JsonLinesOfKind(hr.hr_strOut, "devil state");
  ASSERT_EQ(ajStates.size(), 2u) << hr.hr_strOut;
  EXPECT_EQ(ajStates[0]["tick"], 13);
  EXPECT_EQ(ajStates[0]["state"], "Destroying city");
  EXPECT_EQ(ajStates[1]["state"], "Enemy");
  EXPECT_EQ(ajStates[1]["devil"]["name"], "Devil");
  EXPECT_EQ(ajStates[1]["devil"]["class"], "CDevil");
  const auto ajPowers = JsonLinesOfKind(hr.hr_strOut, "attack power");
  ASSERT_EQ(ajPowers.size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(ajPowers[0]["tick"], 73);
  EXPECT_EQ(ajPowers[0]["power"], "Low power attack");
  size_t ctStomps = 0;
  for (const auto &j : JsonLinesOfKind(hr.hr_strOut, "damage")) {
    if (j["inflictor"]["class"] != "CDevil" || j["target"]["class"] != "CWorldBase") continue;
    EXPECT_EQ(j["range"], true);
    EXPECT_EQ(j["type"], "Impact");
    EXPECT_EQ(j["amount"], 1000.0);
    ctStomps++;
  }
  EXPECT_EQ(ctStomps, 15u) << hr.hr_strOut;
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
      "tick 266: sound 17 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\WalkL.wav\" flags 3D\n",
      "tick 299: sound 17 CDevil \"Devil\" \"Models\\Enemies\\Devil\\Sounds\\WalkR.wav\" flags 3D\n",
  })) << hrLoad.hr_strOut;
}

TEST_F(Host, TheFinalBossLevelChecksWithoutWarnings) {
  HostRun hr = Run("check 'Levels\\FinalBoss.lvl' --strict");
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
  Find(hr.hr_strOut, "checked level \"Levels\\FinalBoss.lvl\" (\"Final boss\"): 24 entities alive, 0 warnings\n");
  for (const char *str : {"  CDevil 1\n", "  CDevilMarker 8\n", "  CDestroyableArchitecture 6\n"}) Find(hr.hr_strOut, str);
}

}  // namespace
