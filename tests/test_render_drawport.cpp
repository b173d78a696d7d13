// The drawing port stand-in records every call with its numbers, text and colour; the colour helpers.
#include "Harness.h"
#include <Engine/Render/Render.h>

namespace {

// Every test gets its own fixture object, so the port, its text settings and its blend
// accumulators start fresh each time, while the recorder is reached through a global and has to be
// cleared.
class DrawPortTest : public EngineTest {
protected:
  CDrawPort m_dp{800, 600};
  CTextureObject m_toTile;

  void SetUp() override {
    EngineTest::SetUp();
    m_toTile.SetData_t(CTFILENAME("Textures\\Interface\\Tile.tex"));
    // Clearing last drops whatever the setup itself recorded, so the tests can count draw calls
    // and index them from 0.
    _pRecorder->Clear();
  }
  // The list must hold at least one call, since back() on an empty vector is undefined. The
  // reference points into the vector and may dangle once another call is recorded, so use it at
  // once.
  const CRecordedCall &Last() const { return _pRecorder->rec_acDraws.back(); }
};

TEST_F(DrawPortTest, TextCallsKeepTextPositionColourAndTextSettings) {
  m_dp.SetFont(_pfdDisplayFont);
  m_dp.SetTextScaling(1.25f);
  m_dp.SetTextAspect(0.5f);
  struct Case {
    // One pointer type serves all four calls because they share this signature.
    void (CDrawPort::*pPut)(const CTString &, PIX, PIX, COLOR);
    const char *strCall;
  } const acCases[] = {
    {&CDrawPort::PutText, "PutText"},
    {&CDrawPort::PutTextC, "PutTextC"},
    {&CDrawPort::PutTextR, "PutTextR"},
    {&CDrawPort::PutTextCXY, "PutTextCXY"},
  };
  for (const Case &c : acCases) {
    (m_dp.*c.pPut)("^cFF0000Red\nline", 400, 510, 0xFFFFFFDD);
    EXPECT_EQ(Last().strCall, c.strCall);
    // The text is kept as passed, with its colour code and line break still in it.
    EXPECT_EQ(Last().strText, "^cFF0000Red\nline");
    EXPECT_EQ(Last().afArgs, (std::vector<FLOAT>{400, 510, 1.25f, 0.5f}));
    EXPECT_EQ(Last().ulColor, 0xFFFFFFDDu);
  }
  // Taken only after the loop, because recording more calls could move the vector's elements.
  // SetFont was the first call made, so it is at the front.
  const CRecordedCall &cFont = _pRecorder->rec_acDraws.front();
  EXPECT_EQ(cFont.strCall, "SetFont");
  EXPECT_EQ(cFont.strText, _pfdDisplayFont->fd_fnmFont);
  EXPECT_EQ(m_dp.dp_pfdFont, _pfdDisplayFont);
}

TEST_F(DrawPortTest, TextureQueueFormsAndFlush) {
  m_dp.InitTexture(&m_toTile, TRUE);
  m_dp.AddTexture(10, 20, 0, 40, 0x11223344);  // reversed corners mirror the texture
  m_dp.AddTexture(10, 20, 30, 40, 0, 0.5f, 1, 1, 0xFFFFFFFF);
  // Each corner is given as x, y, then the texture coordinate, then a colour, which the record
  // splits into bytes: 0x05060708 becomes 5, 6, 7, 8.
  m_dp.AddTexture(0, 0, 0, 0, 0x01020304, 8, 0, 1, 0, 0x05060708, 8, 8, 1, 1, 0x090A0B0C, 0, 8, 0, 1, 0xFFFEFDFC);
  m_dp.FlushRenderingQueue();
  const std::vector<CRecordedCall> &ac = _pRecorder->rec_acDraws;
  ASSERT_EQ(ac.size(), 5u);
  for (const CRecordedCall &c : ac) EXPECT_EQ(c.strText, "Textures\\Interface\\Tile.tex") << c.strCall.c_str();
  EXPECT_EQ(ac[0].afArgs, (std::vector<FLOAT>{1}));
  EXPECT_EQ(ac[1].afArgs, (std::vector<FLOAT>{10, 20, 0, 40}));
  EXPECT_EQ(ac[1].ulColor, 0x11223344u);
  EXPECT_EQ(ac[2].afArgs, (std::vector<FLOAT>{10, 20, 30, 40, 0, 0.5f, 1, 1}));
  // Four corners: position, texture coordinate and the four colour bytes each.
  EXPECT_EQ(ac[3].afArgs, (std::vector<FLOAT>{0, 0, 0, 0, 1, 2, 3, 4, 8, 0, 1, 0, 5, 6, 7, 8,
                                               8, 8, 1, 1, 9, 10, 11, 12, 0, 8, 0, 1, 255, 254, 253, 252}));
  EXPECT_EQ(ac[4].strCall, "FlushRenderingQueue");
  // The flush reports the three AddTexture calls queued since InitTexture and resets the count, so
  // a second flush reports 0.
  EXPECT_EQ(ac[4].afArgs, (std::vector<FLOAT>{3}));
  m_dp.FlushRenderingQueue();
  EXPECT_EQ(Last().afArgs, (std::vector<FLOAT>{0}));
}

TEST_F(DrawPortTest, FillsPicturesAndLocks) {
  EXPECT_TRUE(m_dp.Lock());
  m_dp.Fill(5, 6, 70, 80, 0x000000FF);
  m_dp.Fill(0x3FFF3FFF);
  // The box is built from its far corner first, yet is recorded with the smaller coordinates
  // leading: 20, 10, 100, 90.
  m_dp.PutTexture(&m_toTile, PIXaabbox2D(PIX2D(100, 90), PIX2D(20, 10)), 0xFFFFFF80);
  m_dp.Unlock();
  EXPECT_FALSE(m_dp.IsLocked());
  const std::vector<CRecordedCall> &ac = _pRecorder->rec_acDraws;
  ASSERT_EQ(ac.size(), 5u);
  EXPECT_EQ(ac[0].strCall, "Lock");
  EXPECT_EQ(ac[1].afArgs, (std::vector<FLOAT>{5, 6, 70, 80}));
  EXPECT_EQ(ac[1].ulColor, 0x000000FFu);
  EXPECT_EQ(ac[2].afArgs, (std::vector<FLOAT>{0, 0, 800, 600}));  // the whole port
  EXPECT_EQ(ac[2].ulColor, 0x3FFF3FFFu);
  EXPECT_EQ(ac[3].strCall, "PutTexture");
  EXPECT_EQ(ac[3].afArgs, (std::vector<FLOAT>{20, 10, 100, 90}));
  EXPECT_EQ(ac[3].strText, "Textures\\Interface\\Tile.tex");
  EXPECT_EQ(ac[4].strCall, "Unlock");
}

// Tints add up channel times alpha; the blend shows their weighted mean and starts over.
TEST_F(DrawPortTest, BlendScreenUsesAndClearsTheAccumulators) {
  auto AddTint = [&](UBYTE r, UBYTE g, UBYTE b, UBYTE a) {
    m_dp.dp_ulBlendingRA += r * a;
    m_dp.dp_ulBlendingGA += g * a;
    m_dp.dp_ulBlendingBA += b * a;
    m_dp.dp_ulBlendingA += a;
  };
  AddTint(255, 0, 0, 64);
  AddTint(0, 0, 255, 64);
  m_dp.BlendScreen();
  // The record holds the sums as they stood before clearing: red and blue 255 * 64 = 16320 each,
  // alpha 64 + 64 = 128.
  EXPECT_EQ(Last().afArgs, (std::vector<FLOAT>{255 * 64, 0, 255 * 64, 128}));
  // 16320 / 128 = 127.5 is cut down to 127 (0x7F), and the alpha sum 128 is 0x80.
  EXPECT_EQ(Last().ulColor, 0x7F007F80u);
  EXPECT_EQ(m_dp.dp_ulBlendingA, 0u);
  // With nothing accumulated the alpha sum is 0, and the blend must still give colour 0 instead of
  // dividing by it.
  m_dp.BlendScreen();
  EXPECT_EQ(Last().ulColor, 0u);
  AddTint(10, 20, 30, 200);
  AddTint(10, 20, 30, 200);
  m_dp.BlendScreen();
  // The alpha sum of 400 is capped at 255 only in the result; the mean still divides by 400, so
  // red is 10 * 400 / 400 = 10 (0x0A).
  EXPECT_EQ(Last().ulColor, 0x0A141EFFu);  // alpha saturates
}

TEST_F(DrawPortTest, SubPortsShareTheSurfaceID) {
  m_dp.SetTextScaling(2.0f);
  // Made after the scaling is set, so that the sub port can be seen to start with its parent's
  // 2.0.
  CDrawPort dpSub(&m_dp, TRUE);
  CDrawPort dpOther(320, 200);
  EXPECT_EQ(dpSub.GetID(), m_dp.GetID());
  EXPECT_NE(dpOther.GetID(), m_dp.GetID());
  EXPECT_EQ(dpSub.GetWidth(), 800);
  EXPECT_EQ(dpSub.GetHeight(), 600);
  EXPECT_EQ(dpSub.dp_fTextScaling, 2.0f);
}

TEST_F(DrawPortTest, FontsLoadAnyUsableName) {
  CFontData fd;
  fd.Load_t(CTFILENAME("Fonts\\Small.fnt"));
  EXPECT_EQ(fd.fd_fnmFont, "Fonts\\Small.fnt");
  EXPECT_GT(fd.GetWidth(), 0);
  EXPECT_GT(fd.GetHeight(), 0);
  EXPECT_THROW(fd.Load_t(CTFileName("..\\Outside.fnt")), CEngineError);
  // A failed load leaves the earlier font name in place.
  EXPECT_EQ(fd.fd_fnmFont, "Fonts\\Small.fnt");
  EXPECT_TRUE(_pfdConsoleFont->IsFixedWidth());
}

TEST(RenderColors, LerpMulAdd) {
  EXPECT_EQ(LerpColor(0x00FF8010, 0xFF00FF20, 0.0f), 0x00FF8010u);
  EXPECT_EQ(LerpColor(0x00FF8010, 0xFF00FF20, 1.0f), 0xFF00FF20u);
  // Halves round up here: 0x00 and 0xFF meet at 127.5, giving 0x80, and 0x80 and 0xFF at 191.5,
  // giving 0xC0.
  EXPECT_EQ(LerpColor(0x00FF8010, 0xFF00FF20, 0.5f), 0x8080C018u);
  // Factors outside 0 to 1 are clamped to the nearer end colour.
  EXPECT_EQ(LerpColor(0x00000000, 0xFFFFFFFF, -3.0f), 0x00000000u);
  EXPECT_EQ(LerpColor(0x00000000, 0xFFFFFFFF, 7.0f), 0xFFFFFFFFu);
  EXPECT_EQ(MulColors(0x12345678, 0xFFFFFFFF), 0x12345678u);
  // Channels multiply as fractions of 255: 0x80 * 0x40 / 255 is about 32, or 0x20.
  EXPECT_EQ(MulColors(0xFF808000, 0x80FF4040), 0x80802000u);
  // Each channel saturates by itself: 0xF0 + 0x20 stops at 0xFF and carries nothing into its
  // neighbours.
  EXPECT_EQ(AddColors(0xF0102030, 0x20304050), 0xFF406080u);
}

TEST(RenderColors, HSV) {
  struct Case {
    COLOR col;
    // Hue divides the full circle into 256 steps, so blue at two thirds is 170.67, rounded to 171.
    // Greys have no hue of their own and report 0.
    UBYTE h, s, v;
  } const acCases[] = {
    {0xFF000000, 0, 255, 255},   // red
    {0x00FF0000, 85, 255, 255},  // green, a third round
    {0x0000FFFF, 171, 255, 255}, // blue, alpha ignored
    {0x80808012, 0, 0, 128},     // grey
    {0x00000000, 0, 0, 0},
  };
  for (const Case &c : acCases) {
    UBYTE h, s, v;
    ColorToHSV(c.col, h, s, v);
    EXPECT_EQ(h, c.h) << std::hex << c.col;
    EXPECT_EQ(s, c.s) << std::hex << c.col;
    EXPECT_EQ(v, c.v) << std::hex << c.col;
  }
  EXPECT_EQ(HSVToColor(0, 255, 255), 0xFF000000u);
  // With zero saturation the hue of 200 has no effect, and the value 77 (0x4D) fills all three
  // channels.
  EXPECT_EQ(HSVToColor(200, 0, 77), 0x4D4D4D00u);
  // Round trips stay within a step or two per channel and always give alpha 0.
  for (COLOR col : {0x123456FFu, 0xFEDCBA00u, 0x40C08080u, 0xFF7F00FFu, 0x0A0B0C0Du}) {
    UBYTE h, s, v;
    ColorToHSV(col, h, s, v);
    const COLOR colBack = HSVToColor(h, s, v);
    EXPECT_EQ(colBack & 0xFF, 0u);
    // Starting at bit 8 skips the alpha byte, which does not survive the round trip.
    for (INDEX iShift = 8; iShift < 32; iShift += 8) {
      EXPECT_NEAR((FLOAT)((colBack >> iShift) & 0xFF), (FLOAT)((col >> iShift) & 0xFF), 3.0f) << std::hex << col;
    }
  }
}

}  // namespace
