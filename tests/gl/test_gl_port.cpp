// A port on the GL raster draws what it records: fills on exactly their pixels and only inside the port,
// queued quads with their texels in order at the flush, pictures, alpha blending, the screen tint, and
// texts in the cells the recorded position and the font's metrics give. One HUD frame records the same
// calls on either raster, and is written as a picture to look at.
#include "tests/HudHarness.h"
#include <Engine/Render/GLPort.h>
#include <Engine/Render/GLRaster.h>
#include <Engine/Render/GLText.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLOR BLACK = 0x000000FF, RED = 0xFF0000FF, GREEN = 0x00FF00FF, BLUE = 0x0000FFFF, WHITE = 0xFFFFFFFF;

// What the raster shows, read back once.
struct Pixels {
  PIX px_pixWidth = 0, px_pixHeight = 0;
  std::vector<UBYTE> px_aub;
  explicit Pixels(CGLRaster &ra) : px_pixWidth(ra.ra_Width), px_pixHeight(ra.ra_Height) { ra.ReadPixels(px_aub); }
  const UBYTE *At(PIX x, PIX y) const { return px_aub.data() + ((size_t)y * (size_t)px_pixWidth + (size_t)x) * 4; }
  COLOR Colour(PIX x, PIX y) const {
    const UBYTE *pub = At(x, y);
    return RGBAToColor(pub[0], pub[1], pub[2], pub[3]);
  }
  BOOL Lit(PIX x, PIX y) const {
    const UBYTE *pub = At(x, y);
    return pub[0] > 0 || pub[1] > 0 || pub[2] > 0;
  }
};

std::string Hex(COLOR col) {
  char ach[16];
  std::snprintf(ach, sizeof(ach), "%08X", (unsigned)col);
  return ach;
}

// A picture of the raster to look at: a PNG of uncompressed deflate blocks, which needs no library.
void WritePicture(const std::filesystem::path &path, const Pixels &px) {
  auto crc = [](const std::string &s) {
    ULONG ul = 0xFFFFFFFFu;
    for (unsigned char ch : s) {
      ul ^= ch;
      for (int k = 0; k < 8; k++) ul = (ul >> 1) ^ (0xEDB88320u & (0u - (ul & 1u)));
    }
    return ul ^ 0xFFFFFFFFu;
  };
  auto be32 = [](ULONG ul) {
    return std::string{(char)(ul >> 24), (char)(ul >> 16), (char)(ul >> 8), (char)ul};
  };
  std::string strRaw;
  for (PIX y = 0; y < px.px_pixHeight; y++) {
    strRaw += '\0';
    strRaw.append((const char *)px.At(0, y), (size_t)px.px_pixWidth * 4);
  }
  std::string strZ = "\x78\x01";
  ULONG ulA = 1, ulB = 0;
  for (unsigned char ch : strRaw) {
    ulA = (ulA + ch) % 65521;
    ulB = (ulB + ulA) % 65521;
  }
  for (size_t i = 0; i == 0 || i < strRaw.size(); i += 65535) {
    const size_t n = std::min<size_t>(65535, strRaw.size() - i);
    const bool bLast = i + n >= strRaw.size();
    strZ += (char)(bLast ? 1 : 0);
    strZ += {(char)(n & 0xFF), (char)(n >> 8), (char)(~n & 0xFF), (char)((~n >> 8) & 0xFF)};
    strZ.append(strRaw, i, n);
  }
  strZ += be32((ulB << 16) | ulA);
  auto chunk = [&](const char *strType, const std::string &strData) {
    const std::string s = std::string(strType) + strData;
    return be32((ULONG)strData.size()) + s + be32(crc(s));
  };
  const std::string strHeader = be32((ULONG)px.px_pixWidth) + be32((ULONG)px.px_pixHeight) + std::string("\x08\x06\0\0\0", 5);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n" << chunk("IHDR", strHeader) << chunk("IDAT", strZ)
                                        << chunk("IEND", "");
}

class GLPortTest : public EngineTest {
protected:
  // A 2 x 2 picture: red, green on the top row, blue, white below.
  static constexpr const char *QUAD = "Textures\\Test\\Quad.tex";
  CTextureObject m_toQuad;

  void SetUp() override {
    EngineTest::SetUp();
    CTextureData td;
    td.td_iWidth = td.td_iHeight = 2;
    td.td_aRows = {{0, {RED, GREEN}}, {1, {BLUE, WHITE}}};
    _pAssets->RegisterTexture(QUAD, td);
    m_toQuad.SetData_t(QUAD);
  }

  // Pixels of the raster inside the box (x0, y0)-(x1, y1) that have the colour, and none outside it
  // that differ from the background.
  static void ExpectOnly(const Pixels &px, PIX x0, PIX y0, PIX x1, PIX y1, COLOR col, COLOR colBack = BLACK) {
    for (PIX y = 0; y < px.px_pixHeight; y++) {
      for (PIX x = 0; x < px.px_pixWidth; x++) {
        const BOOL bIn = x >= x0 && x < x1 && y >= y0 && y < y1;
        ASSERT_EQ(Hex(px.Colour(x, y)), Hex(bIn ? col : colBack)) << "pixel " << x << ", " << y;
      }
    }
  }
};

// ---- fills ----

TEST_F(GLPortTest, AFillLandsOnExactlyItsPixelsAndOnlyInsideItsPort) {
  enum Port { WHOLE, LEFT_HEAD, RIGHT_HEAD, BAND };
  constexpr PIX ALL = -1;  // Fill(colour): the whole port
  struct Case {
    const char *strName;
    PIX pixRasterHeight;
    BOOL bDualHead;
    Port ePort;
    PIX x, y, w, h;      // the fill, on the port
    PIX x0, y0, x1, y1;  // the pixels it must cover, on the raster
  } const acCases[] = {
      {"a box", 12, FALSE, WHOLE, 3, 2, 5, 4, 3, 2, 8, 6},
      {"a box reaching past the raster", 12, FALSE, WHOLE, -4, 7, 100, 100, 0, 7, 20, 12},
      {"the whole port", 12, FALSE, WHOLE, ALL, 0, 0, 0, 0, 0, 20, 12},
      {"an empty box", 12, FALSE, WHOLE, 3, 2, 0, 4, 0, 0, 0, 0},
      {"the left head, from its own origin", 12, TRUE, LEFT_HEAD, 1, 1, 2, 2, 1, 1, 3, 3},
      {"the right head, from its own origin", 12, TRUE, RIGHT_HEAD, 1, 1, 2, 2, 11, 1, 13, 3},
      {"the right head, all of it and beyond", 12, TRUE, RIGHT_HEAD, -30, -30, 90, 90, 10, 0, 20, 12},
      {"the left head, across into the right", 12, TRUE, LEFT_HEAD, 5, 0, 20, 1, 5, 0, 10, 1},
      // A 20 x 32 raster's band: round(20 × 9 / 16) = 11 lines from line (32 − 11) / 2 = 10.
      {"the letterbox band", 32, FALSE, BAND, ALL, 0, 0, 0, 0, 10, 20, 21},
      {"the letterbox band, beyond its top", 32, FALSE, BAND, 2, -5, 3, 7, 2, 10, 5, 12},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    CGLRaster ra(20, c.pixRasterHeight, c.bDualHead);
    CDrawPort dpRaster(&ra), dpLeft(&dpRaster, TRUE), dpRight(&dpRaster, FALSE), dpBand;
    dpRaster.MakeWideScreen(&dpBand);
    CDrawPort *apdp[] = {&dpRaster, &dpLeft, &dpRight, &dpBand};
    CDrawPort &dp = *apdp[c.ePort];
    ASSERT_TRUE(dp.Lock());
    if (c.x == ALL) {
      dp.Fill(RED);
    } else {
      dp.Fill(c.x, c.y, c.w, c.h, RED);
    }
    dp.Unlock();
    ExpectOnly(Pixels(ra), c.x0, c.y0, c.x1, c.y1, RED);
  }
}

TEST_F(GLPortTest, ColoursBlendByTheirAlphaAndTheRasterStaysOpaque) {
  CGLRaster ra(4, 4);
  CDrawPort dp(&ra);
  dp.Fill(RED);
  dp.Fill(0, 0, 2, 4, 0x0000FF40);  // a quarter of blue over red
  dp.Fill(2, 0, 2, 4, 0xFFFFFF00);  // nothing: alpha 0
  const Pixels px(ra);
  const UBYTE *pub = px.At(0, 0);
  EXPECT_NEAR(pub[0], 255 * (255 - 64) / 255, 1);
  EXPECT_EQ(pub[1], 0);
  EXPECT_NEAR(pub[2], 64, 1);
  EXPECT_EQ(pub[3], 255);
  EXPECT_EQ(Hex(px.Colour(3, 3)), Hex(RED));
}

// ---- textures ----

TEST_F(GLPortTest, QueuedQuadsShowTheirTexelsMirroredByReversedCorners) {
  // 16 pixels over 2 texels: the two pixels at each corner sample one texel alone.
  struct Case {
    const char *strName;
    std::function<void(CDrawPort &)> fQueue;
    COLOR colTopLeft, colTopRight, colBottomLeft, colBottomRight;
  } const acCases[] = {
      {"the whole texture", [](CDrawPort &dp) { dp.AddTexture(0, 0, 16, 16, WHITE); }, RED, GREEN, BLUE, WHITE},
      {"reversed across", [](CDrawPort &dp) { dp.AddTexture(16, 0, 0, 16, WHITE); }, GREEN, RED, WHITE, BLUE},
      {"reversed both ways", [](CDrawPort &dp) { dp.AddTexture(16, 16, 0, 0, WHITE); }, WHITE, BLUE, GREEN, RED},
      {"texture coordinates reversed up and down",
       [](CDrawPort &dp) { dp.AddTexture(0, 0, 16, 16, 0, 1, 1, 0, WHITE); }, BLUE, WHITE, RED, GREEN},
      {"the left column stretched", [](CDrawPort &dp) { dp.AddTexture(0, 0, 16, 16, 0, 0, 0.25f, 1, WHITE); }, RED, RED, BLUE, BLUE},
      {"four corners", [](CDrawPort &dp) {
         dp.AddTexture(0, 0, 1, 0, WHITE, 16, 0, 0, 0, WHITE, 16, 16, 0, 1, WHITE, 0, 16, 1, 1, WHITE);
       }, GREEN, RED, WHITE, BLUE},
      {"tinted by the quad's colour", [](CDrawPort &dp) { dp.AddTexture(0, 0, 16, 16, 0x00FFFFFF); }, BLACK, GREEN, BLUE, 0x00FFFFFF},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    CGLRaster ra(16, 16);
    CDrawPort dp(&ra);
    dp.InitTexture(&m_toQuad, TRUE);
    c.fQueue(dp);
    dp.FlushRenderingQueue();
    const Pixels px(ra);
    EXPECT_EQ(Hex(px.Colour(1, 1)), Hex(c.colTopLeft));
    EXPECT_EQ(Hex(px.Colour(14, 1)), Hex(c.colTopRight));
    EXPECT_EQ(Hex(px.Colour(1, 14)), Hex(c.colBottomLeft));
    EXPECT_EQ(Hex(px.Colour(14, 14)), Hex(c.colBottomRight));
  }
}

TEST_F(GLPortTest, QuadsWaitForTheFlushAndAreDrawnInOrder) {
  CGLRaster ra(8, 8);
  CDrawPort dp(&ra);
  CTextureObject toWhite;  // no data: the quads are their colour
  dp.InitTexture(&toWhite);
  dp.AddTexture(0, 0, 8, 8, RED);
  dp.AddTexture(2, 2, 6, 6, BLUE);
  EXPECT_EQ(Hex(Pixels(ra).Colour(4, 4)), Hex(BLACK)) << "nothing before the flush";
  dp.FlushRenderingQueue();
  const Pixels px(ra);
  EXPECT_EQ(Hex(px.Colour(0, 0)), Hex(RED));
  EXPECT_EQ(Hex(px.Colour(4, 4)), Hex(BLUE)) << "the later quad over the earlier";
  // A flush empties the queue: the next flush draws nothing again.
  dp.Fill(GREEN);
  dp.FlushRenderingQueue();
  EXPECT_EQ(Hex(Pixels(ra).Colour(4, 4)), Hex(GREEN));
}

TEST_F(GLPortTest, OnlyTheClampFlagKeepsAnEdgeFromTheFarSide) {
  for (BOOL bClamp : {TRUE, FALSE}) {
    CGLRaster ra(16, 16);
    CDrawPort dp(&ra);
    dp.InitTexture(&m_toQuad, bClamp);
    dp.AddTexture(0, 0, 16, 16, WHITE);
    dp.FlushRenderingQueue();
    // The top left pixel samples a quarter texel in from the edge: repeating mixes the far column in.
    const COLOR col = Pixels(ra).Colour(0, 0);
    if (bClamp) {
      EXPECT_EQ(Hex(col), Hex(RED));
    } else {
      EXPECT_NE(Hex(col), Hex(RED));
      EXPECT_GT((col >> 16) & 0xFF, 0u) << "green of the far column";
    }
  }
}

TEST_F(GLPortTest, APictureIsStretchedOverItsBox) {
  CGLRaster ra(24, 24);
  CDrawPort dp(&ra);
  dp.PutTexture(&m_toQuad, PIXaabbox2D(PIX2D(20, 20), PIX2D(4, 4)));
  const Pixels px(ra);
  EXPECT_EQ(Hex(px.Colour(4, 4)), Hex(RED));
  EXPECT_EQ(Hex(px.Colour(19, 4)), Hex(GREEN));
  EXPECT_EQ(Hex(px.Colour(4, 19)), Hex(BLUE));
  EXPECT_EQ(Hex(px.Colour(19, 19)), Hex(WHITE));
  for (PIX i = 0; i < 24; i++) {
    EXPECT_EQ(Hex(px.Colour(i, 3)), Hex(BLACK)) << i;
    EXPECT_EQ(Hex(px.Colour(20, i)), Hex(BLACK)) << i;
  }
}

// ---- the screen tint ----

TEST_F(GLPortTest, TheScreenBlendLaysTheAccumulatedTintOverThePortOnce) {
  CGLRaster ra(8, 4, TRUE);
  CDrawPort dp(&ra), dpRight(&dp, FALSE);
  // Two tints as the view adds them, (R·A, G·A, B·A, A): red at 64 and blue at 64.
  dpRight.dp_ulBlendingRA = 255 * 64;
  dpRight.dp_ulBlendingBA = 255 * 64;
  dpRight.dp_ulBlendingA = 128;
  dpRight.BlendScreen();
  EXPECT_EQ(Hex(_pRecorder->rec_acDraws.back().ulColor), "7F007F80");
  dpRight.BlendScreen();  // cleared: nothing more
  const Pixels px(ra);
  const UBYTE *pub = px.At(6, 2);
  EXPECT_NEAR(pub[0], 0x7F * 128 / 255, 1);
  EXPECT_EQ(pub[1], 0);
  EXPECT_NEAR(pub[2], 0x7F * 128 / 255, 1);
  EXPECT_EQ(Hex(px.Colour(3, 2)), Hex(BLACK)) << "the other head";
}

// ---- texts ----

class GLTextTest : public GLPortTest {
protected:
  CFontData m_fd;
  void SetUp() override {
    GLPortTest::SetUp();
    m_fd.fd_pixCharWidth = 10;
    m_fd.fd_pixCharHeight = 16;
    m_fd.fd_pixCharSpacing = 2;
  }
  void TearDown() override {
    GLText_SetFaceFile(GLTEXT_FACE_FILE);
    GLPortTest::TearDown();
  }
  // The cells (left, top, width, height) of a text's characters must hold every lit pixel, and each
  // cell some of them.
  static void ExpectCells(const Pixels &px, const std::vector<std::array<PIX, 4>> &aCells) {
    for (PIX y = 0; y < px.px_pixHeight; y++) {
      for (PIX x = 0; x < px.px_pixWidth; x++) {
        if (!px.Lit(x, y)) continue;
        BOOL bInCell = FALSE;
        for (const auto &a : aCells) bInCell |= x >= a[0] && x < a[0] + a[2] && y >= a[1] && y < a[1] + a[3];
        ASSERT_TRUE(bInCell) << "lit pixel " << x << ", " << y << " outside every cell";
      }
    }
    for (const auto &a : aCells) {
      INDEX ctLit = 0;
      for (PIX y = a[1]; y < a[1] + a[3]; y++) {
        for (PIX x = a[0]; x < a[0] + a[2]; x++) ctLit += px.Lit(x, y);
      }
      EXPECT_GT(ctLit, a[2] * a[3] / 8) << "cell at " << a[0] << ", " << a[1];
    }
  }
  // ct cells of w × h, advance apart, from (x, y).
  static std::vector<std::array<PIX, 4>> Row(INDEX ct, PIX x, PIX y, PIX pixAdvance = 12, PIX w = 10, PIX h = 16) {
    std::vector<std::array<PIX, 4>> a;
    for (INDEX i = 0; i < ct; i++) a.push_back({x + i * pixAdvance, y, w, h});
    return a;
  }
};

TEST_F(GLTextTest, ATextStandsInTheCellsOfItsPositionAndMetrics) {
  // Cells 10 × 16, 12 apart (width + spacing 2): "MMMM" is 3 × 12 + 10 = 46 wide, two lines 32 high.
  using Cells = std::vector<std::array<PIX, 4>>;
  auto join = [](Cells a, const Cells &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char *strName;
    void (CDrawPort::*pPut)(const CTString &, PIX, PIX, COLOR);
    const char *strText;
    PIX x, y;
    FLOAT fScaling, fAspect;
    Cells aCells;
  } const acCases[] = {
      {"starting at x", &CDrawPort::PutText, "MMMM", 20, 10, 1, 1, Row(4, 20, 10)},
      {"centred on x", &CDrawPort::PutTextC, "MMMM", 100, 10, 1, 1, Row(4, 77, 10)},
      {"ending at x", &CDrawPort::PutTextR, "MMMM", 100, 10, 1, 1, Row(4, 54, 10)},
      {"centred on x and y", &CDrawPort::PutTextCXY, "MMMM", 100, 50, 1, 1, Row(4, 77, 42)},
      {"a line break starts a new line", &CDrawPort::PutText, "MM\nMMM", 20, 10, 1, 1, join(Row(2, 20, 10), Row(3, 20, 26))},
      {"each line centred, both centred on y", &CDrawPort::PutTextCXY, "MM\nMMMM", 100, 50, 1, 1,
       join(Row(2, 89, 34), Row(4, 77, 50))},
      {"codes take no cell", &CDrawPort::PutTextR, "^cFF0000MM^rMM", 100, 10, 1, 1, Row(4, 54, 10)},
      {"a space takes its cell", &CDrawPort::PutText, "M M", 20, 10, 1, 1, join(Row(1, 20, 10), Row(1, 44, 10))},
      {"scaled twice", &CDrawPort::PutText, "MM", 20, 10, 2, 1, Row(2, 20, 10, 24, 20, 32)},
      {"half as wide", &CDrawPort::PutTextC, "MMMM", 100, 10, 1, 0.5f, Row(4, 89, 10, 6, 5, 16)},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    CGLRaster ra(200, 100);
    CDrawPort dp(&ra);
    dp.SetFont(&m_fd);
    dp.SetTextScaling(c.fScaling);
    dp.SetTextAspect(c.fAspect);
    (dp.*c.pPut)(c.strText, c.x, c.y, WHITE);
    ExpectCells(Pixels(ra), c.aCells);
  }
}

TEST_F(GLTextTest, AColourCodeChangesTheColourAndKeepsTheAlphaOfTheCall) {
  CGLRaster ra(100, 40);
  CDrawPort dp(&ra);
  dp.SetFont(&m_fd);
  dp.PutText("M^c00FF00M^rM", 0, 0, WHITE);
  dp.PutText("^c0000FFM", 0, 20, 0xFFFFFF80);
  const Pixels px(ra);
  // The brightest pixel of a cell: the glyph's full coverage.
  auto brightest = [&](PIX x0, PIX y0) {
    COLOR colBest = 0;
    INDEX iBest = -1;
    for (PIX y = y0; y < y0 + 16; y++) {
      for (PIX x = x0; x < x0 + 10; x++) {
        const UBYTE *pub = px.At(x, y);
        if (pub[0] + pub[1] + pub[2] > iBest) {
          iBest = pub[0] + pub[1] + pub[2];
          colBest = px.Colour(x, y);
        }
      }
    }
    return colBest;
  };
  EXPECT_EQ(Hex(brightest(0, 0)), Hex(WHITE));
  EXPECT_EQ(Hex(brightest(12, 0)), Hex(GREEN));
  EXPECT_EQ(Hex(brightest(24, 0)), Hex(WHITE)) << "^r: the call's colour again";
  const COLOR colHalf = brightest(0, 20);
  EXPECT_EQ(colHalf >> 16 & 0xFFFF, 0u);
  EXPECT_NEAR((INDEX)(colHalf >> 8 & 0xFF), 128, 1) << "blue at the call's alpha";
}

TEST_F(GLTextTest, WithoutTheFaceTextsDrawNothingAndTheConsoleIsToldOnce) {
  GLText_SetFaceFile("/nonexistent/NoSuchFace.ttf");
  CGLRaster ra(100, 40);
  CDrawPort dp(&ra);
  dp.SetFont(&m_fd);
  const size_t iMark = ConsoleMark();
  dp.PutText("MMMM", 0, 0, WHITE);
  dp.PutTextC("MMMM", 50, 20, WHITE);
  const Pixels px(ra);
  for (PIX y = 0; y < 40; y++) {
    for (PIX x = 0; x < 100; x++) ASSERT_FALSE(px.Lit(x, y)) << x << ", " << y;
  }
  const std::vector<std::string> astr = Lines("GL texts are not drawn", iMark);
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_NE(astr[0].find("/nonexistent/NoSuchFace.ttf"), std::string::npos) << astr[0];
  EXPECT_EQ(_pRecorder->rec_acDraws.back().strCall, "PutTextC") << "still recorded";
}

}  // namespace

// ---- the drop-in ----

class GLPortHudTest : public HudTest {};

// The same frame records the same calls on the recording raster and on the GL raster, which also
// draws it.
TEST_F(GLPortHudTest, AHudFrameRecordsTheSameCallsOnEitherRaster) {
  m_ppl->SetHealth(100);
  m_ppl->m_fArmor = 120;
  Settle();
  const SQUAD ctDraws0 = _pRecorder->rec_ctDraws, ctQuads0 = _pRecorder->rec_ctDrawQuads;
  const SQUAD ctTexts0 = _pRecorder->rec_ctDrawTexts;
  CDrawPort dpRecording(640, 480);
  const std::vector<CRecordedCall> acRecording = Draw(dpRecording);
  const SQUAD ctDraws = _pRecorder->rec_ctDraws - ctDraws0, ctQuads = _pRecorder->rec_ctDrawQuads - ctQuads0;
  const SQUAD ctTexts = _pRecorder->rec_ctDrawTexts - ctTexts0;

  CGLRaster ra(640, 480);
  ra.Clear(0x304050FF);
  CDrawPort dpGL(&ra);
  const std::vector<CRecordedCall> acGL = Draw(dpGL);
  ASSERT_FALSE(acRecording.empty());
  ASSERT_EQ(acGL.size(), acRecording.size());
  for (size_t i = 0; i < acGL.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(acGL[i].iTick, acRecording[i].iTick);
    EXPECT_EQ(acGL[i].strCall, acRecording[i].strCall);
    EXPECT_EQ(acGL[i].afArgs, acRecording[i].afArgs);
    EXPECT_EQ(acGL[i].strText, acRecording[i].strText);
    EXPECT_EQ(acGL[i].ulColor, acRecording[i].ulColor);
  }
  EXPECT_EQ(_pRecorder->rec_ctDraws - ctDraws0, 2 * ctDraws);
  EXPECT_EQ(_pRecorder->rec_ctDrawQuads - ctQuads0, 2 * ctQuads);
  EXPECT_EQ(_pRecorder->rec_ctDrawTexts - ctTexts0, 2 * ctTexts);

  // And it drew: the health value's gold digits stand at the bottom left, where it was recorded.
  const Pixels px(ra);
  const std::vector<CRecordedCall> acTexts = Texts(acGL);
  ASSERT_FALSE(acTexts.empty());
  const PIX x = (PIX)acTexts[0].afArgs[0], y = (PIX)acTexts[0].afArgs[1];
  INDEX ctGold = 0;
  for (PIX j = y - 12; j < y + 12; j++) {
    for (PIX i = x - 20; i < x + 20; i++) {
      const UBYTE *pub = px.At(i, j);
      ctGold += pub[0] > 200 && pub[1] > 150 && pub[2] < 100;
    }
  }
  EXPECT_GT(ctGold, 20) << "the health value " << acTexts[0].strText.c_str();
  WritePicture(std::filesystem::path(VL_OUTPUT_DIR) / "gl-port-hud.png", px);
}
