// The add-ons' level in the host: Ava walks through the touch field, which puts the lamp on her, starts
// the controller that keeps the colt in her hands and has the advanced parenter ride the sign before her
// view; in the corridor the flashlight carries its light, the guard before the door pushes her back until
// it gives way, and she goes on through the door.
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
      "tick 15: 6 CModelHolder2 \"Lamp\" parented to 22 CPlayer \"Ava\"\n",
      "tick 19: + 27 CPlayerView\n",
      "tick 19: 11 CModelHolder2 \"Sign\" teleported to ",
      "tick 19: 11 CModelHolder2 \"Sign\" parented to 27 CPlayerView\n",
      "tick 74: the torch lights where she aims\n",
      "tick 136: 16 CPlayerBlocker \"Door guard\" pushes 22 CPlayer \"Ava\"\n",
      "tick 141: 19 CMovingBrush \"Door\" reached ",
      "tick 153: the door's guard gives way\n",
  })) << strOut;
  EXPECT_EQ(LinesWith(strOut, "+ 27 CPlayerView").size(), 1u) << strOut;
  EXPECT_TRUE(LinesWith(strOut, "aims at 11 CModelHolder2 \"Sign\"").empty()) << strOut;
  // She draws her knife at tick 45; the controller wants the colt back before the colt is put away.
  EXPECT_EQ(LinesWith(strOut, "holds weapon").size(), 1u) << strOut;
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
  // The guard pushes her each pass while she is inside, but tells it once.
  EXPECT_EQ(LinesWith(strOut, " pushes ").size(), 1u) << strOut;
  // Past the door, in the room beyond.
  Find(strOut, "summary: player 0 \"Ava\" (22) at (0.00, 0.00, -60.70)");
}

TEST_F(Host, TheAddOnsLinesComeInJsonWithTheirEntities) {
  HostRun hr = Run(strAddOns + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const auto ajPushes = JsonLinesOfKind(hr.hr_strOut, "pushes");
  ASSERT_EQ(ajPushes.size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(ajPushes[0]["tick"], 136);
  EXPECT_EQ(ajPushes[0]["blocker"]["name"], "Door guard");
  EXPECT_EQ(ajPushes[0]["entity"]["id"], 22);
  const auto ajParented = JsonLinesOfKind(hr.hr_strOut, "parented to");
  ASSERT_EQ(ajParented.size(), 2u) << hr.hr_strOut;
  EXPECT_EQ(ajParented[0]["entity"]["name"], "Lamp");
  EXPECT_EQ(ajParented[0]["parent"]["name"], "Ava");
  EXPECT_EQ(ajParented[1]["entity"]["name"], "Sign");
  EXPECT_EQ(ajParented[1]["parent"]["class"], "CPlayerView");
}

TEST_F(Host, TheAddOnsLevelChecksWithoutWarnings) {
  HostRun hr = Run("check 'Levels\\AddOns.lvl' --strict");
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
  Find(hr.hr_strOut, "checked level \"Levels\\AddOns.lvl\" (\"AddOns\"): 21 entities alive, 0 warnings\n");
  for (const char *str : {"  CAdvancedPlayerParenter 1\n", "  CPlayerController 1\n", "  CFlashlight 1\n",
                          "  CPlayerBlocker 1\n", "  CPlayerParenter 1\n"}) {
    Find(hr.hr_strOut, str);
  }
}

}  // namespace
