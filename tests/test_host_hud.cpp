// The Hud level as the host plays it: the overlay texts on the player's screen lines from the start until
// they fade out, the message she picks up, her dive into the pool and the fight the enemy counter counts.
#include "HostHarness.h"

namespace {

using namespace host_test;

std::string TextsOf(const std::string &strLine) { return strLine.substr(strLine.find(" screen shows")); }

TEST_F(Host, TheHudLevelLoadsWithoutWarnings) {
  const HostRun hr = Run("check 'Levels\\Hud.lvl'");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "checked level \"Levels\\Hud.lvl\" (\"Hud\"): 15 entities alive, 0 warnings").size(), 1u)
      << hr.hr_strOut;
  for (const char *strClass : {"  CHudPicHolder 1", "  CTextFXHolder 1", "  CEnemyCounter 1", "  CMessageItem 1"}) {
    EXPECT_EQ(LinesWith(hr.hr_strOut, strClass).size(), 1u) << strClass;
  }
}

TEST_F(Host, TheHudLevelShowsItsTextsThenDivesAndFights) {
  const HostRun hr = Run("run 'Levels\\Hud.lvl' --player Ava --input 'Levels\\Hud.input' --ticks 300");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::vector<std::string> astrScreens = LinesWith(hr.hr_strOut, "player 0 \"Ava\" screen shows");
  ASSERT_FALSE(astrScreens.empty()) << hr.hr_strOut;

  // The text file's two lines come up together as the level starts and go together once faded out.
  const std::string strOverlay = " \"THE POOL\" \"Dive for the gate\"";
  size_t iFirst = astrScreens.size(), iGone = astrScreens.size();
  for (size_t i = 0; i < astrScreens.size(); i++) {
    const bool bShown = TextsOf(astrScreens[i]).find(strOverlay) != std::string::npos;
    if (bShown && iFirst == astrScreens.size()) iFirst = i;
    if (!bShown && iFirst < i && iGone == astrScreens.size()) iGone = i;
  }
  ASSERT_LT(iFirst, astrScreens.size()) << hr.hr_strOut;
  EXPECT_EQ(astrScreens[iFirst].rfind("tick 5: ", 0), 0u) << astrScreens[iFirst];
  ASSERT_LT(iGone, astrScreens.size()) << hr.hr_strOut;
  for (size_t i = iGone; i < astrScreens.size(); i++) {
    EXPECT_EQ(astrScreens[i].find("THE POOL"), std::string::npos) << astrScreens[i];
  }

  // The message on her way is picked up, then offered to read.
  EXPECT_EQ(LinesWith(hr.hr_strOut, "player 0 \"Ava\" picked up \"Ancient papyrus\"").size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(hr.hr_strOut.find("Unknown message type"), std::string::npos);
  EXPECT_FALSE(LinesWith(hr.hr_strOut, "\"Press USE to read the message!\"").empty()) << hr.hr_strOut;

  // She goes under water, and both rocketmen the counter waits for die.
  EXPECT_FALSE(LinesWith(hr.hr_strOut, "CPlayer \"Ava\" \"Sounds\\Player\\Underwater.wav\"").empty()) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "CPlayer \"Ava\" killed ").size(), 2u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, ", 0 warnings, 300 frames").size(), 1u) << hr.hr_strOut;
}

}  // namespace
