// The Hud level's frames: the overlays shown at its start, the enemy counter's gauge in the fight and
// the oxygen gauge once Ava has held her breath under water for half of what she can.
#include "../HostHarness.h"
#include "FrameCompare.h"

namespace {

using namespace host_test;

const std::string _strHud = "run 'Levels\\Hud.lvl' --player Ava --input 'Levels\\Hud.input'";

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

}  // namespace
