// The sniper scope beneath the HUD while the viewer looks through the rifle: the mask and its black
// strips, the zoom wheel turned by the field of view, the shot light, and the distance and magnification
// texts laid out by the port's width.
#include "HudHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/View/HudSniperScope.h>
#include <cmath>

namespace {

constexpr const char *MASK = "TexturesMP\\Interface\\SniperMask.tex";
constexpr const char *WHEEL = "TexturesMP\\Interface\\SniperWheel.tex";
constexpr const char *ARROW = "TexturesMP\\Interface\\SniperArrow.tex";
constexpr const char *EYE = "TexturesMP\\Interface\\SniperEye.tex";
constexpr const char *LED = "TexturesMP\\Interface\\SniperLed.tex";

COLOR ScopeColor(ULONG ulAlpha) { return (LerpColor(0x7FFF7F00, 0xFFFFFF00, 0.25f) & 0xFFFFFF00) | ulAlpha; }

}  // namespace

class HudSniperScopeTest : public HudTest {
protected:
  CPlayerWeapons *m_ppw = nullptr;

  void SetUp() override {
    HudTest::SetUp();
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 1);  // no player list among the texts
    _pNetwork->SetSessionINDEX(SP_COOPERATIVE, 1);
    m_ppw = Weapons(m_ppl);
    m_ppw->m_iCurrentWeapon = WEAPON_SNIPER;
    m_ppw->m_bSniperZoomed = TRUE;
    Zoom(30, 30);
    m_ppw->m_fTargetDistance = 42.0f;
    m_ppw->m_tmSniperShotTime = 0;
    Settle();
  }
  void Zoom(FLOAT fLast, FLOAT fNow) {
    m_ppw->m_fSniperFOVLast = fLast;
    m_ppw->m_fSniperFOV = fNow;
  }
  // The pass as the viewer itself draws it.
  std::vector<CRecordedCall> Scoped(PIX pixWidth = 640, PIX pixHeight = 480) {
    CDrawPort dp(pixWidth, pixHeight);
    return Draw(dp, FALSE, m_ppl);
  }
  // The texts the scope puts, centred on x: distance, then magnification.
  static std::vector<CRecordedCall> ScopeTexts(const std::vector<CRecordedCall> &ac) { return Calls(ac, "PutTextC"); }
};

// The mask is a square of four mirrored quarters in the middle; black strips a pixel wider than the gaps
// cover the sides.
TEST_F(HudSniperScopeTest, TheMaskFillsTheMiddleAndStripsTheSides) {
  struct Case {
    PIX pixWidth, pixHeight;
    FLOAT fSide;
  } const acCases[] = {{640, 480, 80}, {1024, 768, 128}, {800, 800, 0}};
  for (const Case &c : acCases) {
    const std::vector<CRecordedCall> ac = Scoped(c.pixWidth, c.pixHeight);
    // Beneath everything: the first thing the pass draws.
    ASSERT_FALSE(ac.empty());
    EXPECT_EQ(ac[0].strCall, "InitTexture");
    EXPECT_EQ(ac[0].strText, MASK);
    const std::vector<CRecordedCall> acMask = Images(ac, MASK);
    ASSERT_EQ(acMask.size(), 4u) << c.pixWidth;
    const FLOAT w = (FLOAT)c.pixWidth, h = (FLOAT)c.pixHeight, cx = w / 2, cy = h / 2, s = c.fSide;
    const std::vector<std::vector<FLOAT>> aafQuads = {
        {s, 0, cx, cy, 0.98f, 0.02f, 0, 1},
        {cx, 0, w - s, cy, 0, 0.02f, 0.98f, 1},
        {s, cy, cx, h, 0.98f, 1, 0, 0.02f},
        {cx, cy, w - s, h, 0, 1, 0.98f, 0.02f},
    };
    for (size_t i = 0; i < 4; i++) {
      EXPECT_EQ(acMask[i].afArgs, aafQuads[i]) << c.pixWidth << " " << i;
      EXPECT_EQ(acMask[i].ulColor, 0xFFFFFFFF);
    }
    const std::vector<CRecordedCall> acFills = Calls(ac, "Fill");
    ASSERT_EQ(acFills.size(), 2u) << c.pixWidth;
    EXPECT_EQ(acFills[0].afArgs, (std::vector<FLOAT>{0, 0, s + 1, h})) << c.pixWidth;
    EXPECT_EQ(acFills[1].afArgs, (std::vector<FLOAT>{w - s - 1, 0, s + 1, h})) << c.pixWidth;
    EXPECT_EQ(acFills[0].ulColor, 0x000000FF);
  }
}

// The wheel turns with the field of view between 14.2 and 53.1 degrees, from 314 degrees through 292
// more; it is a square of half side 40 (in 480ths of the height) around the centre.
TEST_F(HudSniperScopeTest, TheWheelTurnsWithTheFieldOfView) {
  struct Case {
    FLOAT fFOV;
    ANGLE aWheel;
  } const acCases[] = {{10, 314}, {14.2f, 314}, {33.65f, 460}, {53.1f, 606}, {90, 606}};
  for (const Case &c : acCases) {
    Zoom(c.fFOV, c.fFOV);
    const std::vector<CRecordedCall> acWheel = Images(Scoped(1024, 768), WHEEL);
    ASSERT_EQ(acWheel.size(), 1u);
    const std::vector<FLOAT> &af = acWheel[0].afArgs;
    ASSERT_EQ(af.size(), 32u);
    const FLOAT fSize = 40 * 768 / 480.0f, s = Sin(c.aWheel), k = Cos(c.aWheel);
    const FLOAT p = (k + s) * fSize, q = (s - k) * fSize;
    const FLOAT afCorners[4][4] = {
        {512 - p, 384 - q, 0, 0}, {512 + q, 384 - p, 0, 1}, {512 + p, 384 + q, 1, 1}, {512 - q, 384 + p, 1, 0}};
    for (INDEX i = 0; i < 4; i++) {
      for (INDEX j = 0; j < 4; j++) EXPECT_NEAR(af[i * 8 + j], afCorners[i][j], 0.01f) << c.fFOV << " " << i;
      EXPECT_EQ(af[i * 8 + 7], 0x44) << c.fFOV;  // each corner's alpha
    }
    EXPECT_EQ(acWheel[0].ulColor, ScopeColor(0x44)) << c.fFOV;
  }
}

// The distance of the aimed-at point and the magnification of the field of view, which is read between
// the last two ticks.
TEST_F(HudSniperScopeTest, DistanceAndMagnificationTexts) {
  struct Case {
    FLOAT fDistance;
    FLOAT fLast, fNow, fLerp;
    const char *strDistance, *strZoom;
  } const acCases[] = {
      {10000, 90, 90, 1, "---.-", "1.0x"},
      {9999.9f, 90, 30, 0, "9999.9", "1.0x"},
      {12.34f, 90, 30, 1, "12.3", "3.7x"},
      {0, 90, 30, 0.5f, "0.0", "1.7x"},
      {5, 90, 450, 1, "5.0", "1.0x"},  // a field of view beyond a turn is taken modulo 360
  };
  for (const Case &c : acCases) {
    m_ppw->m_fTargetDistance = c.fDistance;
    Zoom(c.fLast, c.fNow);
    _pTimer->tm_fLerpFactor = c.fLerp;
    const std::vector<CRecordedCall> acTexts = ScopeTexts(Scoped());
    ASSERT_EQ(acTexts.size(), 2u) << c.fDistance;
    EXPECT_EQ(acTexts[0].strText, c.strDistance);
    EXPECT_EQ(acTexts[1].strText, c.strZoom) << c.fLast << " " << c.fNow << " " << c.fLerp;
    EXPECT_EQ(acTexts[0].ulColor, ScopeColor(0xAA));
    EXPECT_EQ(acTexts[1].ulColor, ScopeColor(0xAA));
  }
}

// Up to 1.3 times 640 pixels wide the console font at its size, wider the display font scaled with the
// height; a port narrower than 640 has no texts, arrow or eye.
TEST_F(HudSniperScopeTest, TextLayoutFollowsThePortWidth) {
  struct Case {
    PIX pixWidth, pixHeight;
    BOOL bTexts;
    const char *strFont;
    FLOAT fScaling, fIcon, fX;
  } const acCases[] = {
      {640, 480, TRUE, "Fonts\\Console.fnt", 1, 22.8f, 159},
      {832, 624, TRUE, "Fonts\\Console.fnt", 1, 22.8f, 159},
      {1024, 768, TRUE, "Fonts\\Display.fnt", 0.7f * 1.6f, 19, 162},
      {639, 480, FALSE, nullptr, 0, 0, 0},
      {320, 240, FALSE, nullptr, 0, 0, 0},
  };
  for (const Case &c : acCases) {
    const std::vector<CRecordedCall> ac = Scoped(c.pixWidth, c.pixHeight);
    const FLOAT cx = c.pixWidth / 2.0f, cy = c.pixHeight / 2.0f, ys = c.pixHeight / 480.0f;
    EXPECT_EQ(Images(ac, MASK).size(), 4u) << c.pixWidth;
    EXPECT_EQ(Images(ac, WHEEL).size(), 1u) << c.pixWidth;
    EXPECT_EQ(Images(ac, LED).size(), 1u) << c.pixWidth;
    const std::vector<CRecordedCall> acArrow = Images(ac, ARROW), acEye = Images(ac, EYE);
    const std::vector<CRecordedCall> acTexts = ScopeTexts(ac);
    if (!c.bTexts) {
      EXPECT_TRUE(acArrow.empty()) << c.pixWidth;
      EXPECT_TRUE(acEye.empty()) << c.pixWidth;
      EXPECT_TRUE(acTexts.empty()) << c.pixWidth;
      continue;
    }
    ASSERT_EQ(acArrow.size(), 1u);
    ASSERT_EQ(acEye.size(), 1u);
    ASSERT_EQ(acTexts.size(), 2u);
    // The icons are square: the images are.
    const FLOAT fHalf = c.fIcon * ys / 2;
    EXPECT_EQ(acArrow[0].afArgs, (std::vector<FLOAT>{cx - c.fX * ys - fHalf, cy - 8 * ys - fHalf, cx - c.fX * ys + fHalf,
                                                     cy - 8 * ys + fHalf}))
        << c.pixWidth;
    EXPECT_EQ(acEye[0].afArgs, (std::vector<FLOAT>{cx + c.fX * ys - fHalf, cy - 11 * ys - fHalf, cx + c.fX * ys + fHalf,
                                                   cy - 11 * ys + fHalf}))
        << c.pixWidth;
    EXPECT_EQ(acArrow[0].ulColor, 0xFFCC3399);
    EXPECT_EQ(acTexts[0].afArgs[0], (FLOAT)(PIX)(cx - c.fX * ys)) << c.pixWidth;
    EXPECT_EQ(acTexts[0].afArgs[1], (FLOAT)(PIX)(cy + 6 * ys)) << c.pixWidth;
    EXPECT_EQ(acTexts[1].afArgs[0], (FLOAT)(PIX)(cx + c.fX * ys)) << c.pixWidth;
    EXPECT_FLOAT_EQ(acTexts[0].afArgs[2], c.fScaling) << c.pixWidth;
    EXPECT_EQ(acTexts[0].afArgs[3], 1.0f);  // text aspect
    // The font selected last before the texts.
    std::string strFont;
    for (const CRecordedCall &cl : ac) {
      if (cl.strCall == "SetFont") strFont = cl.strText.c_str();
      if (cl.strCall == "PutTextC") break;
    }
    EXPECT_EQ(strFont, c.strFont) << c.pixWidth;
  }
}

// The light below left of the centre glows red-orange for 1.25 seconds after a shot, green otherwise.
TEST_F(HudSniperScopeTest, TheShotLightGlowsAfterAShot) {
  struct Case {
    TIME tmNow;
    COLOR col;
  } const acCases[] = {{20.0, 0xFF4422DD}, {21.25, 0xFF4422DD}, {21.3, 0x44FF22BB}, {30.0, 0x44FF22BB}};
  m_ppw->m_tmSniperShotTime = 20.0f;
  for (const Case &c : acCases) {
    At(c.tmNow);
    const std::vector<CRecordedCall> acLed = Images(Scoped(), LED);
    ASSERT_EQ(acLed.size(), 1u);
    EXPECT_EQ(acLed[0].ulColor, c.col) << c.tmNow;
    // 15 wide, centred 37 left of and 36 below the centre.
    EXPECT_EQ(acLed[0].afArgs, (std::vector<FLOAT>{320 - 37 - 7.5f, 240 + 36 - 7.5f, 320 - 37 + 7.5f, 240 + 36 + 7.5f}));
  }
}

// Only the viewer's own zoomed sniper rifle brings the scope; a player without a weapons entity has none
// to show even when the viewer snipes.
TEST_F(HudSniperScopeTest, TheScopeNeedsTheViewersZoomedRifle) {
  EXPECT_EQ(Images(Scoped(), MASK).size(), 4u);
  m_ppw->m_bSniperZoomed = FALSE;
  EXPECT_TRUE(Images(Scoped(), MASK).empty());
  m_ppw->m_bSniperZoomed = TRUE;
  m_ppw->m_iCurrentWeapon = WEAPON_COLT;
  EXPECT_TRUE(Images(Scoped(), MASK).empty());
  CDrawPort dp(640, 480);
  EXPECT_TRUE(Images(Draw(dp), MASK).empty());  // no viewer

  m_ppw->m_iCurrentWeapon = WEAPON_SNIPER;
  CPlayer *pplOther = Join(FLOAT3D(4, 0, 0), 1, FALSE, "Bo");
  pplOther->m_penPlayerWeapons = nullptr;
  const size_t iFrom = _pRecorder->rec_acDraws.size();
  DrawPlayerHud(pplOther, &dp, TRUE, m_ppl);
  const std::vector<CRecordedCall> ac(_pRecorder->rec_acDraws.begin() + iFrom, _pRecorder->rec_acDraws.end());
  EXPECT_FALSE(ac.empty());  // the rest of the HUD
  EXPECT_TRUE(Images(ac, MASK).empty());
}

// An image without pixels has no shape to keep: nothing is drawn, instead of a quad of no number.
TEST_F(HudSniperScopeTest, AScaledImageWithoutPixelsDrawsNothing) {
  CDrawPort dp(640, 480);
  Pass(dp);
  CTextureObject toEmpty;
  const size_t iFrom = _pRecorder->rec_acDraws.size();
  DrawScaledImage(toEmpty, 100, 100, 20, 0xFFFFFFFF);
  EXPECT_EQ(_pRecorder->rec_acDraws.size(), iFrom);
  DrawScaledImage(_toSniperEye, 100, 100, 20, 0xFFFFFFFF);
  EXPECT_EQ(Images(std::vector<CRecordedCall>(_pRecorder->rec_acDraws.begin() + iFrom, _pRecorder->rec_acDraws.end()), EYE).size(),
            1u);
}
