// The add-ons' level in the host: Ava walks through the touch field, the advanced parenter gives her its
// view and rides the sign before it down the corridor, and she goes on through the door at its end.
#include "HostHarness.h"
#include <string>

using namespace host_test;

namespace {

const std::string strAddOns = "run 'Levels\\AddOns.lvl' --player Ava --input 'Levels\\AddOns.input' --ticks 240";

// The field switches the parenter on at tick 15; its first check (tick 17) finds her, its second (19)
// makes the view and puts the sign on it. Her aim never meets the sign, so the view never turns to it.
TEST_F(Host, TheSignRidesBeforeAvasViewAndSheWalksOnThroughTheDoor) {
  HostRun hr = Run(strAddOns);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 15: the sign rides before her view\n",
      "tick 15: + 17 CCyclicReminder\n",
      "tick 19: + 18 CPlayerView\n",
      "tick 19: 9 CModelHolder2 \"Sign\" teleported to ",
      "tick 141: 11 CMovingBrush \"Door\" reached ",
  })) << strOut;
  EXPECT_EQ(LinesWith(strOut, "+ 18 CPlayerView").size(), 1u) << strOut;
  EXPECT_TRUE(LinesWith(strOut, "aims at 9 CModelHolder2 \"Sign\"").empty()) << strOut;
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
  // Past the door, in the room beyond.
  Find(strOut, "summary: player 0 \"Ava\" (14) at (0.00, 0.00, -60.70)");
}

TEST_F(Host, TheAddOnsLevelChecksWithoutWarnings) {
  HostRun hr = Run("check 'Levels\\AddOns.lvl' --strict");
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
  Find(hr.hr_strOut, "checked level \"Levels\\AddOns.lvl\" (\"AddOns\"): 13 entities alive, 0 warnings\n");
  Find(hr.hr_strOut, "  CAdvancedPlayerParenter 1\n");
}

}  // namespace
