// The Hud level's frames: the overlays shown at its start, the enemy counter's gauge in the fight and
// the oxygen gauge once Ava has held her breath under water for half of what she can; and a frame of
// the corridor of items, with the armour she picked up in its block.
#include "../HostHarness.h"
#include "FrameCompare.h"

namespace {

using namespace host_test;

const std::string _strHud = "run 'Levels\\Hud.lvl' --player Ava --input 'Levels\\Hud.input'";
const std::string _strItems = "run 'Levels\\Items.lvl' --player Ava --input 'Levels\\Items.input'";

class HudFrames : public Host {
protected:
  Frame FrameOf(const char *strFile) {
    Frame fr;
    CTString strError;
    EXPECT_TRUE(fr.Read((m_pathTemp / "frames" / strFile).string(), strError)) << strError;
    return fr;
  }
  std::string FramesArg() const { return " --frames " + Quote((m_pathTemp / "frames").string()); }
};

TEST_F(HudFrames, TheHudLevelShowsTheOverlaysTheCounterAndTheOxygenGauge) {
  // Tick 40: the picture and the text over her view as she picks up the rockets; 100: the counter's
  // gauge while the rocketmen fight, the overlays still up; 740: under water, the oxygen gauge, the
  // overlays faded out.
  const HostRun hr = Run(_strHud + " --ticks 740 --every 20" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  for (const char *strTick : {"040", "100", "740"}) {
    SCOPED_TRACE(strTick);
    const Frame fr = FrameOf((std::string("tick-000") + strTick + ".png").c_str());
    EXPECT_TRUE(FrameMatches(std::string("hud-") + strTick, fr));
  }
}

TEST_F(HudFrames, TheItemsCorridorShowsTheArmourAboveTheHealth) {
  // Tick 90: the small armour of tick 10 in its frame above the health's, its value beside it; every
  // value at rest, the ammunition pack of tick 45 the last to have shaken.
  const HostRun hr = Run(_strItems + " --ticks 90 --every 90" + FramesArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_TRUE(FrameMatches("items-090", FrameOf("tick-000090.png")));
}

}  // namespace
