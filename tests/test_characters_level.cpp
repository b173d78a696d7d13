// The set-piece characters' level in the host: Ava steps through the field that sends the crate bus up the
// yard on its platform; where the platform stops the bus is told to stop and blows apart, its heads thrown
// as debris; she pulls the lever that wakes the big head, which walks up and says its name; then she shoots
// Santa, who throws out copies of its templates, at most one a second.
#include "HostHarness.h"
#include <string>

using namespace host_test;

namespace {

const std::string strCharacters =
    "run 'Levels\\Characters.lvl' --player Ava --input 'Levels\\Characters.input' --ticks 420";

TEST_F(Host, TheBusBlowsApartTheHeadSaysItsNameAndSantaDrops) {
  HostRun hr = Run(strCharacters);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 7: the bus sets off\n",
      "tick 168: the bus is told to stop\n",
      "tick 168: + 28 CDebris\n",
      "tick 208: - 8 CCrateBus \"Crate bus\"\n",
      "tick 209: - 51 CDebris\n",
      "tick 210: 16 CSwitch \"Wake lever\" switched on\n",
      "tick 234: 17 CBigHead \"Sleeper\" woke\n",
      "tick 264: 17 CBigHead \"Sleeper\" says its name\n",
      "tick 330: + 111 CAmmoItem \"Shells\"\n",
      "tick 360: + 114 CHealthItem \"Medkit\"\n",
  })) << strOut;
  // Every seat's head flies, and every third seat's explosion is three effects.
  EXPECT_EQ(LinesWith(strOut, "tick 168: + ").size(), 48u) << strOut;
  size_t ctDebrisLines = 0;
  for (const std::string &str : LinesWith(strOut, " CDebris")) ctDebrisLines += str.ends_with(" CDebris");
  EXPECT_EQ(ctDebrisLines, 2 * 24u) << "made and gone again" << strOut;
  EXPECT_EQ(LinesWith(strOut, " says its name").size(), 1u) << strOut;
  // The shot at tick 370 comes a second too soon after the drop at 360; the one at 400 drops again.
  EXPECT_EQ(LinesWith(strOut, "tick 370: + ").size(), 2u) << "the reminder and the bullet alone" << strOut;
  EXPECT_EQ(LinesWith(strOut, "tick 400: + ").size(), 3u) << "the reminder, the bullet and the drop" << strOut;
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
}

TEST_F(Host, TheCharactersLinesComeInJsonWithTheirEntities) {
  HostRun hr = Run(strCharacters + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const auto ajSays = JsonLinesOfKind(hr.hr_strOut, "says its name");
  ASSERT_EQ(ajSays.size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(ajSays[0]["tick"], 264);
  EXPECT_EQ(ajSays[0]["head"]["name"], "Sleeper");
  EXPECT_EQ(ajSays[0]["head"]["class"], "CBigHead");
  size_t ctDebris = 0, ctDrops = 0;
  for (const auto &j : JsonLinesOfKind(hr.hr_strOut, "created")) {
    if (j["entity"]["class"] == "CDebris") {
      EXPECT_EQ(j["tick"], 168);
      ctDebris++;
    }
    if (j["tick"] >= 330 && (j["entity"]["class"] == "CAmmoItem" || j["entity"]["class"] == "CHealthItem")) ctDrops++;
  }
  EXPECT_EQ(ctDebris, 24u);
  EXPECT_EQ(ctDrops, 3u);
  bool bBusGone = false;
  for (const auto &j : JsonLinesOfKind(hr.hr_strOut, "destroyed")) bBusGone |= j["entity"]["class"] == "CCrateBus";
  EXPECT_TRUE(bBusGone) << hr.hr_strOut;
}

// Saved as the bus blows apart and loaded again, the yard plays on as it would have: the bus vanishes when
// its two seconds are up and its first head settles the tick after, as in the unbroken run.
TEST_F(Host, TheYardSavedAsTheBusBlowsApartPlaysOnAfterLoading) {
  const std::string strSave = Quote((m_pathTemp / "bus.sav").string());
  const HostRun hrSave = Run(
      "run 'Levels\\Characters.lvl' --player Ava --input 'Levels\\Characters.input' --ticks 172 --save " + strSave);
  ASSERT_EQ(hrSave.hr_iExit, 0) << hrSave.hr_strErr;
  const HostRun hrLoad = Run("run --load " + strSave + " --ticks 40");
  ASSERT_EQ(hrLoad.hr_iExit, 0) << hrLoad.hr_strErr;
  EXPECT_TRUE(InOrder(hrLoad.hr_strOut, {
      "tick 208: - 8 CCrateBus \"Crate bus\"\n",
      "tick 209: - 51 CDebris\n",
  })) << hrLoad.hr_strOut;
}

TEST_F(Host, TheCharactersLevelChecksWithoutWarnings) {
  HostRun hr = Run("check 'Levels\\Characters.lvl' --strict");
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
  Find(hr.hr_strOut, "checked level \"Levels\\Characters.lvl\" (\"Characters\"): 20 entities alive, 0 warnings\n");
  for (const char *str : {"  CCrateBus 1\n", "  CCrateRider 2\n", "  CBigHead 1\n", "  CSanta 1\n"}) Find(hr.hr_strOut, str);
}

}  // namespace
