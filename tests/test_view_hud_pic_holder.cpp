// The HUD picture holder's own cases (what it shares with the text effect holder is in
// test_view_overlay_holders.cpp): the box it is put into on the recording port by the picture's shape,
// the stretch and the ratios, pictures without a shape, a picture that fails at the draw, and the
// player's view drawing it.
#include "OverlayHolderHarness.h"
#include <climits>
#include <limits>

namespace {

constexpr const char *WIDE = HudPicKind::strWide;
constexpr const char *TALL = HudPicKind::strTall;

class HudPicHolderTest : public OverlayHolderTest<HudPicKind> {
protected:
  static void Picture(const char *strFile, INDEX iWidth, INDEX iHeight, INDEX iFirstMip = 0) {
    HudPicKind::Picture(strFile, iWidth, iHeight, iFirstMip);
  }
  static std::string PicHolder(const char *strFile, const std::string &strMore = "", const char *strName = "T") {
    return HolderLines(strFile, strMore, strName);
  }
  using OverlayHolderTest::Placed;
  CHudPicHolder *Placed(const char *strFile, const std::string &strMore = "") {
    Play(Controller() + PicHolder(strFile, strMore));
    return Holder<CHudPicHolder>();
  }

  // The pictures put on a port of that size by one draw, and what the draw returned.
  // The corners as the port recorded them.
  struct Put {
    std::string strFile;
    FLOAT x0, y0, x1, y1;
    ULONG ulColour;
  };
  static std::vector<Put> Puts(CHudPicHolder *pen, PIX pixWidth = 640, PIX pixHeight = 480, BOOL *pbResult = nullptr) {
    const size_t iFrom = DrawOnce(pen, pixWidth, pixHeight, pbResult);
    std::vector<Put> ap;
    const auto &ac = _pRecorder->rec_acDraws;
    for (size_t i = iFrom; i < ac.size(); i++) {
      if (ac[i].strCall != "PutTexture") continue;
      ap.push_back({.strFile = ac[i].strText.c_str(), .x0 = ac[i].afArgs[0], .y0 = ac[i].afArgs[1],
                    .x1 = ac[i].afArgs[2], .y1 = ac[i].afArgs[3], .ulColour = ac[i].ulColor});
    }
    return ap;
  }
  // The holder of that picture started long ago and never stopped, and its picture loaded.
  using OverlayHolderTest::Showing;
  CHudPicHolder *Showing(const char *strFile, const std::string &strMore = "") {
    CHudPicHolder *pen = Placed(strFile, strMore);
    Loaded(pen);
    At(100.0f);
    ShownFromTo(pen, 10.0f, 1000000.0f);
    return pen;
  }
};

// ---- the class

// Where the picture stands and how large: the rows a designer sets, and the middle of the screen at the
// picture's own size before any is set.
TEST_F(HudPicHolderTest, PictureIsPlacedByRatiosAndAStretchThatDefaultToTheMiddleAtItsOwnSize) {
  CHudPicHolder *pen = Placed();
  ExpectRows(pen, HudPicKind::ulClassID,
             {{"Vertical position ratio", 9, 'Y', 0x7F0000FF}, {"Horizontal position ratio", 10, 'X', 0x7F0000FF},
              {"Picture stretch", 11, 'S', 0x7F0000FF}});
  auto *penNew = static_cast<CHudPicHolder *>(Create(HudPicKind::strClassFile));
  EXPECT_FLOAT_EQ(penNew->m_fXRatio, 0.5f);
  EXPECT_FLOAT_EQ(penNew->m_fYRatio, 0.5f);
  EXPECT_FLOAT_EQ(penNew->m_fStretch, 1.0f);
}

// ---- drawing

TEST_F(HudPicHolderTest, BoxFollowsThePicturesShapeTheStretchTheRatiosAndThePortsHeight) {
  Picture("Pictures\\Square.tex", 256, 256);
  Picture("Pictures\\Band.tex", 512, 128);
  const struct {
    const char *strCase;
    const char *strFile;
    PIX pixWidth, pixHeight;
    FLOAT fStretch, fXRatio, fYRatio;
    INDEX x0, y0, x1, y1;
  } aCases[] = {
      {.strCase = "wide, centred on 640 x 480", .strFile = WIDE, .pixWidth = 640, .pixHeight = 480, .fStretch = 1.0f,
       .fXRatio = 0.5f, .fYRatio = 0.5f, .x0 = 192, .y0 = 176, .x1 = 448, .y1 = 304},
      {.strCase = "tall", .strFile = TALL, .pixWidth = 640, .pixHeight = 480, .fStretch = 1.0f, .fXRatio = 0.5f,
       .fYRatio = 0.5f, .x0 = 256, .y0 = 112, .x1 = 384, .y1 = 368},
      {.strCase = "square", .strFile = "Pictures\\Square.tex", .pixWidth = 640, .pixHeight = 480, .fStretch = 1.0f,
       .fXRatio = 0.5f, .fYRatio = 0.5f, .x0 = 256, .y0 = 176, .x1 = 384, .y1 = 304},
      {.strCase = "four to one", .strFile = "Pictures\\Band.tex", .pixWidth = 640, .pixHeight = 480, .fStretch = 1.0f,
       .fXRatio = 0.5f, .fYRatio = 0.5f, .x0 = 64, .y0 = 176, .x1 = 576, .y1 = 304},
      {.strCase = "stretched by half", .strFile = WIDE, .pixWidth = 640, .pixHeight = 480, .fStretch = 0.5f,
       .fXRatio = 0.5f, .fYRatio = 0.5f, .x0 = 256, .y0 = 208, .x1 = 384, .y1 = 272},
      {.strCase = "top left quarter", .strFile = WIDE, .pixWidth = 640, .pixHeight = 480, .fStretch = 1.0f,
       .fXRatio = 0.25f, .fYRatio = 0.25f, .x0 = 32, .y0 = 56, .x1 = 288, .y1 = 184},
      {.strCase = "scaled with 768 lines", .strFile = WIDE, .pixWidth = 1024, .pixHeight = 768, .fStretch = 1.0f,
       .fXRatio = 0.5f, .fYRatio = 0.5f, .x0 = 308, .y0 = 282, .x1 = 716, .y1 = 486},
      {.strCase = "a negative stretch still gives ascending ends", .strFile = WIDE, .pixWidth = 640, .pixHeight = 480,
       .fStretch = -1.0f, .fXRatio = 0.5f, .fYRatio = 0.5f, .x0 = 192, .y0 = 176, .x1 = 448, .y1 = 304},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    Fresh();
    CHudPicHolder *pen = Showing(c.strFile);
    pen->m_fStretch = c.fStretch;
    pen->m_fXRatio = c.fXRatio;
    pen->m_fYRatio = c.fYRatio;
    BOOL bResult = FALSE;
    const std::vector<Put> ap = Puts(pen, c.pixWidth, c.pixHeight, &bResult);
    EXPECT_TRUE(bResult);
    ASSERT_EQ(ap.size(), 1u);
    EXPECT_EQ(ap[0].strFile, c.strFile);
    EXPECT_EQ(ap[0].x0, (FLOAT)c.x0);
    EXPECT_EQ(ap[0].y0, (FLOAT)c.y0);
    EXPECT_EQ(ap[0].x1, (FLOAT)c.x1);
    EXPECT_EQ(ap[0].y1, (FLOAT)c.y1);
    EXPECT_EQ(ap[0].ulColour, 0xFFFFFFFFu);
  }
}

// Without a width or a height the picture has no shape to keep: nothing is put, nothing is divided by 0.
TEST_F(HudPicHolderTest, PictureWithoutWidthOrHeightDrawsNothing) {
  const struct {
    const char *strCase;
    INDEX iWidth, iHeight, iFirstMip;
  } aCases[] = {{"no width", 0, 128, 0}, {"no height", 128, 0, 0}, {"one column halved away", 1, 256, 1}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    Fresh();
    Picture("Pictures\\Thin.tex", c.iWidth, c.iHeight, c.iFirstMip);
    CHudPicHolder *pen = Showing("Pictures\\Thin.tex");
    BOOL bResult = TRUE;
    EXPECT_TRUE(Puts(pen, 640, 480, &bResult).empty());
    EXPECT_FALSE(bResult);
  }
}

// Level data may give any number: a box beyond every screen stops at the ends of the pixel range, and a
// ratio or fade that is not a number puts the picture at 0 or shows it without alpha.
TEST_F(HudPicHolderTest, NumbersBeyondTheScreenKeepTheBoxWithinThePixelRange) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    const char *strCase;
    FLOAT fStretch, fXRatio, tmFadeIn;
    INDEX x0, x1;
    ULONG ulAlpha;
  } aCases[] = {
      {.strCase = "a huge stretch", .fStretch = 1e30f, .fXRatio = 0.5f, .tmFadeIn = 0.0f, .x0 = 320 - INT_MAX / 2,
       .x1 = 320 + INT_MAX / 2, .ulAlpha = 255},
      {.strCase = "a huge ratio", .fStretch = 1.0f, .fXRatio = 1e30f, .tmFadeIn = 0.0f, .x0 = INT_MAX, .x1 = INT_MAX,
       .ulAlpha = 255},
      {.strCase = "a ratio that is not a number", .fStretch = 1.0f, .fXRatio = fNaN, .tmFadeIn = 0.0f, .x0 = 0, .x1 = 0,
       .ulAlpha = 255},
      {.strCase = "a fade-in that is not a number", .fStretch = 1.0f, .fXRatio = 0.5f, .tmFadeIn = fNaN, .x0 = 192,
       .x1 = 448, .ulAlpha = 255},
  };
  CHudPicHolder *pen = Showing();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    pen->m_fStretch = c.fStretch;
    pen->m_fXRatio = c.fXRatio;
    pen->m_tmFadeIn = c.tmFadeIn;
    const std::vector<Put> ap = Puts(pen);
    ASSERT_EQ(ap.size(), 1u);
    EXPECT_EQ(ap[0].x0, (FLOAT)c.x0);
    EXPECT_EQ(ap[0].x1, (FLOAT)c.x1);
    EXPECT_EQ(ap[0].ulColour, 0xFFFFFF00u | c.ulAlpha);
  }
}

TEST_F(HudPicHolderTest, PictureThatFailsAtTheDrawStopsItsHoldersButNotOthers) {
  Play(Controller() + PicHolder(WIDE, "", "H1") + PicHolder(TALL, "", "H2"));
  CHudPicHolder *pen1 = Holder<CHudPicHolder>("H1");
  CHudPicHolder *pen2 = Holder<CHudPicHolder>("H2");
  At(100.0f);
  ShownFromTo(pen1, 10.0f, 1000000.0f);
  ShownFromTo(pen2, 10.0f, 1000000.0f);
  // The file goes after the level has started.
  _pAssets->MarkMissing(CTFileName(WIDE));
  const size_t iMark = ConsoleMark();
  BOOL bResult = TRUE;
  EXPECT_TRUE(Puts(pen1, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult);
  EXPECT_EQ(Lines("Cannot load", iMark).size(), 1u);
  EXPECT_TRUE(Puts(pen1, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult);
  EXPECT_EQ(Lines("Cannot load", iMark).size(), 1u) << "tried once";
  Loaded(pen2);
  EXPECT_EQ(Puts(pen2).size(), 1u);
}

// ---- the player's view and a saved game

TEST_F(HudPicHolderTest, ShownHolderIsDrawnByThePlayersView) {
  CPlayer *ppl = Ava();
  CHudPicHolder *pen = Placed();
  SendTo("T", EStart());
  pen->m_tmFadeIn = 0.0f;
  CDrawPort dp(640, 480);
  ASSERT_TRUE(dp.Lock());
  const size_t iFrom = DrawMark();
  ppl->RenderGameView(&dp, reinterpret_cast<void *>(uintptr_t(1)));
  ppl->RenderGameView(&dp, reinterpret_cast<void *>(uintptr_t(1)));
  dp.Unlock();
  size_t ctPuts = 0;
  for (size_t i = iFrom; i < _pRecorder->rec_acDraws.size(); i++) {
    if (_pRecorder->rec_acDraws[i].strCall == "PutTexture" && _pRecorder->rec_acDraws[i].strText == WIDE) ctPuts++;
  }
  EXPECT_EQ(ctPuts, 1u) << "the first frame loads, the second draws";
}

TEST_F(HudPicHolderTest, SavedHolderLoadsWithItsStretch) {
  CHudPicHolder *pen = Placed(WIDE, "  \"Auto fade out time\" = 1\n  \"Picture stretch\" = 2\n");
  SendTo("T", EStart(), 22);
  CHudPicHolder *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_FLOAT_EQ(penLoaded->m_fStretch, 2.0f);
}

}  // namespace
