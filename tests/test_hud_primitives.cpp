// The HUD's drawing primitives: value colours, the jitter of a changed value, frames, images and
// gauges on ports of any size.
#include "HudHarness.h"
#include <cmath>

TEST_F(HudTest, ValueColorsAtEachThreshold) {
  HealthScheme();
  struct Case {
    FLOAT fRatio;
    COLOR col;
  } const acCases[] = {
      {-1.0f, HUD_COL_RED},      {0.0f, HUD_COL_RED},         {0.2499f, HUD_COL_RED},
      {0.25f, HudMediumColor()}, {0.5f, HudMediumColor()},    {0.5001f, HUD_COL_HIGH},
      {1.0f, HUD_COL_HIGH},      {1.0001f, HUD_COL_OVERFULL},
  };
  for (const Case &c : acCases) EXPECT_EQ(ValueColor(c.fRatio), c.col) << c.fRatio;
  EXPECT_EQ(HudMediumColor(), 0xFF6C0000u);
  // A scheme's alpha bytes never reach the drawing: the pass's alpha goes in instead.
  SetValueColors({.hvc_colOverfull = 0xBFFFBFFF,
                  .hvc_colHigh = 0xFFD700FF,
                  .hvc_colMedium = 0xFF6C00FF,
                  .hvc_colLow = 0xFF0000FF});
  EXPECT_EQ(ValueColor(0.1f), HUD_COL_RED);
}

// The value changes at 10 s: it flashes white for two thirds of a second, jitters for two seconds, and a
// change that comes again starts both afresh.
TEST_F(HudTest, AChangedValueJittersAndFlashesThenRests) {
  CDrawPort dp(640, 480);
  Pass(dp);
  INDEX iLast = 100;
  FLOAT tmChanged = -10.0f;
  FLOAT fDX = 1, fDY = 1;
  EXPECT_EQ(ShakeOnChange(HSS_HEALTH, 100, iLast, tmChanged, fDX, fDY), 0u);
  EXPECT_EQ(fDX, 0.0f);
  EXPECT_EQ(fDY, 0.0f);

  struct Case {
    TIME tm;
    COLOR colFlash;
    BOOL bMoves;
  } const acCases[] = {
      {10.0, HUD_COL_WHITE, TRUE}, {10.6, HUD_COL_WHITE, TRUE}, {10.7, 0, TRUE},
      {11.95, 0, TRUE},            {12.05, 0, FALSE},           {30.0, 0, FALSE},
  };
  for (const Case &c : acCases) {
    At(c.tm);
    const COLOR col = ShakeOnChange(HSS_HEALTH, 90, iLast, tmChanged, fDX, fDY);
    EXPECT_EQ(col, c.colFlash) << c.tm;
    EXPECT_EQ(iLast, 90) << c.tm;
    EXPECT_FLOAT_EQ(tmChanged, 10.0f) << c.tm;
    EXPECT_EQ(fDX != 0 || fDY != 0, c.bMoves) << c.tm << " " << fDX << " " << fDY;
    EXPECT_LE(std::fabs(fDX), 5.0f);
    EXPECT_LE(std::fabs(fDY), 5.0f);
  }
  // Another change restarts the shake from its own time.
  At(31.0);
  EXPECT_EQ(ShakeOnChange(HSS_HEALTH, 80, iLast, tmChanged, fDX, fDY), HUD_COL_WHITE);
  EXPECT_FLOAT_EQ(tmChanged, 31.0f);
  EXPECT_EQ(iLast, 80);
}

TEST_F(HudTest, AChangeTimeInTheFutureShakesFromNow) {
  CDrawPort dp(640, 480);
  Pass(dp);
  INDEX iLast = 50;
  FLOAT tmChanged = 99.0f;
  FLOAT fDX, fDY;
  EXPECT_EQ(ShakeOnChange(HSS_AMMO, 50, iLast, tmChanged, fDX, fDY), HUD_COL_WHITE);
  EXPECT_FLOAT_EQ(tmChanged, 10.0f);
}

// After a day of play the seed leaves 32 bits; the offsets stay within the shake's reach.
TEST_F(HudTest, TheJitterAfterLongPlayStaysInReach) {
  CDrawPort dp(1920, 1080);
  Pass(dp);
  _pTimer->tm_iTick = 2000000;  // 100000 s
  INDEX iLast = 0;
  FLOAT tmChanged = 0;
  FLOAT fDX, fDY;
  EXPECT_EQ(ShakeOnChange(HSS_HEALTH, 200, iLast, tmChanged, fDX, fDY), HUD_COL_WHITE);
  EXPECT_TRUE(std::isfinite(fDX) && std::isfinite(fDY));
  EXPECT_LE(std::fabs(fDX), 15.0f);
  EXPECT_LE(std::fabs(fDY), 15.0f);
}

// On a 1920 x 1080 port a layout unit is three pixels both ways: a 32 x 32 frame is a square of 96
// pixels with 24-pixel corners, grown by a pixel on each side.
TEST_F(HudTest, AFrameIsNineQuadsOfTheTileOnAWidePort) {
  CDrawPort dp(1920, 1080);
  dp.dp_fWideAdjustment = 0.75f;
  Pass(dp);
  const size_t iFrom = _pRecorder->rec_acDraws.size();
  DrawHudFrame(100, 200, 32, 32, HUD_COL_HUD);
  const std::vector<CRecordedCall> ac(_pRecorder->rec_acDraws.begin() + iFrom, _pRecorder->rec_acDraws.end());
  ASSERT_EQ(ac.size(), 11u);
  EXPECT_EQ(ac[0].strCall, "InitTexture");
  EXPECT_EQ(ac[0].strText, TILE);
  EXPECT_EQ(ac[0].afArgs, std::vector<FLOAT>{1});
  EXPECT_EQ(ac[10].strCall, "FlushRenderingQueue");
  EXPECT_EQ(ac[10].afArgs, std::vector<FLOAT>{9});
  const FLOAT l = 251, r = 349, t = 551, b = 649, c = 24;
  const std::vector<std::vector<FLOAT>> aafQuads = {
      {l, t, l + c, t + c},
      {r, t, r - c, t + c},
      {r, b, r - c, b - c},
      {l, b, l + c, b - c},
      {l + c, t, r - c, t + c, 0.4f, 0, 0.6f, 1},
      {l + c, b, r - c, b - c, 0.4f, 0, 0.6f, 1},
      {l, t + c, l + c, b - c, 0, 0.4f, 1, 0.6f},
      {r, t + c, r - c, b - c, 0, 0.4f, 1, 0.6f},
      {l + c, t + c, r - c, b - c, 0.4f, 0.4f, 0.6f, 0.6f},
  };
  for (size_t i = 0; i < aafQuads.size(); i++) {
    EXPECT_EQ(ac[i + 1].strCall, "AddTexture") << i;
    EXPECT_EQ(ac[i + 1].afArgs, aafQuads[i]) << i;
    EXPECT_EQ(ac[i + 1].ulColor, HUD_COL_HUD | ALPHA) << i;
  }
}

// An image is drawn at its own size times the scales, centred; a low value makes a blinking one go dark
// in the odd quarter seconds.
TEST_F(HudTest, AnImageKeepsItsSizeAndBlinksWhenLow) {
  CDrawPort dp(1280, 960);
  HealthScheme();
  struct Case {
    TIME tm;
    FLOAT fRatio;
    BOOL bBlink;
    COLOR col;
  } const acCases[] = {
      {10.3, 0.125f, TRUE, 0x1F1F1F00},  // odd quarter, at half the low threshold
      {10.1, 0.125f, TRUE, HUD_COL_WHITE},
      {10.3, 0.13f, TRUE, HUD_COL_WHITE},
      {10.3, 0.1f, FALSE, HUD_COL_WHITE},
  };
  for (const Case &c : acCases) {
    At(c.tm);
    Pass(dp, 0.5f);
    const size_t iFrom = _pRecorder->rec_acDraws.size();
    DrawHudImage(100, 100, _toHealth, HUD_COL_WHITE, c.fRatio, c.bBlink);
    const std::vector<CRecordedCall> ac(_pRecorder->rec_acDraws.begin() + iFrom, _pRecorder->rec_acDraws.end());
    const std::vector<CRecordedCall> acQuads = Images(ac, "TexturesMP\\Interface\\HSuper.tex");
    ASSERT_EQ(acQuads.size(), 1u) << c.tm;
    // 64 pixels wide, times 2 for the port and 0.5 for the HUD's size.
    EXPECT_EQ(acQuads[0].afArgs, (std::vector<FLOAT>{168, 168, 232, 232})) << c.tm;
    EXPECT_EQ(acQuads[0].ulColor, c.col | ALPHA) << c.tm << " " << c.fRatio;
  }
}

// A gauge of 10 x 40 at the port's centre filled a quarter keeps the side it is anchored to.
TEST_F(HudTest, GaugeAnchors) {
  CDrawPort dp(640, 480);
  Pass(dp);
  HealthScheme();
  struct Case {
    HudGaugeAnchor hga;
    std::vector<FLOAT> afFill;
  } const acCases[] = {
      {HGA_LEFT, {315, 220, 2, 40}},
      {HGA_RIGHT, {323, 220, 2, 40}},
      {HGA_TOP, {315, 220, 10, 10}},
      {HGA_BOTTOM, {315, 250, 10, 10}},
      {HudGaugeAnchor(0), {315, 220, 10, 40}},
  };
  for (const Case &c : acCases) {
    const size_t iFrom = _pRecorder->rec_acDraws.size();
    DrawHudGauge(320, 240, 10, 40, c.hga, 0, 0.25f);
    ASSERT_EQ(_pRecorder->rec_acDraws.size(), iFrom + 1) << c.hga;
    const CRecordedCall &rc = _pRecorder->rec_acDraws.back();
    EXPECT_EQ(rc.strCall, "Fill");
    EXPECT_EQ(rc.afArgs, c.afFill) << c.hga;
    EXPECT_EQ(rc.ulColor, HudMediumColor() | ALPHA) << c.hga;
  }
}
