// The HUD picture holder placed by level text behind a world settings controller: its picture loaded at
// the level's start and again at its first draw, the box it is put into on the recording port by the
// picture's shape, the stretch and the ratios, its fades, and its life with the controller.
#include "ScreenTextHarness.h"
#include <Vorlund/View/HudPicHolder.h>
#include <climits>
#include <limits>

namespace {

constexpr const char *WIDE = "Pictures\\Wide.tex";
constexpr const char *TALL = "Pictures\\Tall.tex";

class HudPicHolderTest : public ScreenTextTest {
protected:
  void SetUp() override {
    ScreenTextTest::SetUp();
    ForgetPicture();
    Picture(WIDE, 256, 128);
    Picture(TALL, 128, 256);
  }
  // The shared picture as the module has it after loading: nothing loaded by a draw, nothing failed.
  // Later draws load only a file the picture does not hold.
  static void ForgetPicture() {
    _hpHudPicture.hp_to.SetData(nullptr);
    _hpHudPicture.hp_fnmHeld = CTFileName();
    _hpHudPicture.hp_bLoaded = FALSE;
    _hpHudPicture.hp_bFailed = FALSE;
  }
  void Fresh() {
    FreshWorld();
    ForgetPicture();
  }
  static void Picture(const char *strFile, INDEX iWidth, INDEX iHeight, INDEX iFirstMip = 0) {
    CTextureData td;
    td.td_iWidth = iWidth;
    td.td_iHeight = iHeight;
    td.td_iFirstMip = iFirstMip;
    _pAssets->RegisterTexture(CTFileName(strFile), td);
  }
  static std::string PicHolder(const char *strFile, const std::string &strMore = "", const char *strName = "T") {
    return Named("Classes\\HudPicHolder.ecl", std::string("  \"Picture file\" = \"") + strFile + "\"\n" + strMore, strName);
  }
  CHudPicHolder *Placed(const char *strFile = WIDE, const std::string &strMore = "") {
    Play(Controller() + PicHolder(strFile, strMore));
    return Holder<CHudPicHolder>();
  }
  static void At(FLOAT tm) { _pTimer->tm_iTick = (INDEX)(tm / CTimer::TickQuantum + 0.5); }
  static void ShownFromTo(CHudPicHolder *pen, FLOAT tmStarted, FLOAT tmStopped) {
    pen->m_tmStarted = tmStarted;
    pen->m_tmStopped = tmStopped;
  }

  // The pictures put on a port of that size by one draw, and what the draw returned.
  // The corners as the port recorded them.
  struct Put {
    std::string strFile;
    FLOAT x0, y0, x1, y1;
    ULONG ulColour;
  };
  static std::vector<Put> Puts(CHudPicHolder *pen, PIX pixWidth = 640, PIX pixHeight = 480, BOOL *pbResult = nullptr) {
    CDrawPort dp(pixWidth, pixHeight);
    dp.Lock();
    const size_t iFrom = DrawMark();
    const BOOL bResult = pen->DrawHudPic(&dp);
    if (pbResult != nullptr) *pbResult = bResult;
    EXPECT_EQ(dp.dp_ctLocks, 1) << "the port is left locked as it came";
    std::vector<Put> ap;
    const auto &ac = _pRecorder->rec_acDraws;
    for (size_t i = iFrom; i < ac.size(); i++) {
      if (ac[i].strCall != "PutTexture") continue;
      ap.push_back({ac[i].strText.c_str(), ac[i].afArgs[0], ac[i].afArgs[1], ac[i].afArgs[2], ac[i].afArgs[3],
                    ac[i].ulColor});
    }
    return ap;
  }
  // The first draw loads the picture and draws nothing.
  static void Loaded(CHudPicHolder *pen) {
    BOOL bResult = FALSE;
    EXPECT_TRUE(Puts(pen, 640, 480, &bResult).empty());
    EXPECT_TRUE(bResult);
  }
  // The holder started long ago and never stopped, and its picture loaded.
  CHudPicHolder *Showing(const char *strFile = WIDE, const std::string &strMore = "") {
    CHudPicHolder *pen = Placed(strFile, strMore);
    Loaded(pen);
    At(100.0f);
    ShownFromTo(pen, 10.0f, 1000000.0f);
    return pen;
  }
};

// ---- the class

TEST_F(HudPicHolderTest, HolderIsAnEditorModelNamedAndDescribedByItsPicture) {
  CHudPicHolder *pen = Placed();
  ASSERT_NE(pen, nullptr);
  ExpectRows(pen, 241, {{"Name", 1, 'N', 0x7F0000FF}, {"Picture file", 3, 'P', 0x7F0000FF},
                        {"Fade in time", 6, 'I', 0x7F0000FF}, {"Fade out time", 7, 'O', 0x7F0000FF},
                        {"Auto fade out time", 8, 'A', 0x7F0000FF}, {"Vertical position ratio", 9, 'Y', 0x7F0000FF},
                        {"Horizontal position ratio", 10, 'X', 0x7F0000FF}, {"Picture stretch", 11, 'S', 0x7F0000FF}});
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\MessageHolder.mdl");
  EXPECT_EQ(pen->GetDescription(), "Wide");
  EXPECT_TRUE(pen->IsOfClass(vl::names::HudPicHolder));
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_TRUE(pen->IsImportant());
  EXPECT_EQ(std::string(CHudPicHolder::ClassRecord().dec_strIconFileName), "Thumbnails\\HudPicHolder.tbn");

  // The defaults a designer starts from: not shown until started, no automatic fade-out.
  auto *penNew = static_cast<CHudPicHolder *>(Create("Classes\\HudPicHolder.ecl"));
  EXPECT_EQ(penNew->m_strName, "Hud pic holder");
  EXPECT_FLOAT_EQ(penNew->m_tmStarted, 1000000.0f);
  EXPECT_FLOAT_EQ(penNew->m_tmStopped, 1000000.0f);
  EXPECT_FLOAT_EQ(penNew->m_tmFadeIn, 0.5f);
  EXPECT_FLOAT_EQ(penNew->m_tmFadeOut, 0.5f);
  EXPECT_FLOAT_EQ(penNew->m_tmAutoFadeOut, -1.0f);
  EXPECT_FLOAT_EQ(penNew->m_fXRatio, 0.5f);
  EXPECT_FLOAT_EQ(penNew->m_fYRatio, 0.5f);
  EXPECT_FLOAT_EQ(penNew->m_fStretch, 1.0f);
}

// ---- drawing

TEST_F(HudPicHolderTest, FirstDrawLoadsThePictureAndNothingShowsBeforeTheStart) {
  CHudPicHolder *pen = Placed();
  Loaded(pen);
  BOOL bResult = TRUE;
  EXPECT_TRUE(Puts(pen, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult) << "start time 1000000";
}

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
      {"wide, centred on 640 x 480", WIDE, 640, 480, 1.0f, 0.5f, 0.5f, 192, 176, 448, 304},
      {"tall", TALL, 640, 480, 1.0f, 0.5f, 0.5f, 256, 112, 384, 368},
      {"square", "Pictures\\Square.tex", 640, 480, 1.0f, 0.5f, 0.5f, 256, 176, 384, 304},
      {"four to one", "Pictures\\Band.tex", 640, 480, 1.0f, 0.5f, 0.5f, 64, 176, 576, 304},
      {"stretched by half", WIDE, 640, 480, 0.5f, 0.5f, 0.5f, 256, 208, 384, 272},
      {"top left quarter", WIDE, 640, 480, 1.0f, 0.25f, 0.25f, 32, 56, 288, 184},
      {"scaled with 768 lines", WIDE, 1024, 768, 1.0f, 0.5f, 0.5f, 308, 282, 716, 486},
      {"a negative stretch still gives ascending ends", WIDE, 640, 480, -1.0f, 0.5f, 0.5f, 192, 176, 448, 304},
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
      {"a huge stretch", 1e30f, 0.5f, 0.0f, 320 - INT_MAX / 2, 320 + INT_MAX / 2, 255},
      {"a huge ratio", 1.0f, 1e30f, 0.0f, INT_MAX, INT_MAX, 255},
      {"a ratio that is not a number", 1.0f, fNaN, 0.0f, 0, 0, 255},
      {"a fade-in that is not a number", 1.0f, 0.5f, fNaN, 192, 448, 255},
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

TEST_F(HudPicHolderTest, PictureFadesInFromItsStartAndOutFromItsStop) {
  const struct {
    const char *strCase;
    FLOAT tmFadeIn, tmFadeOut, tmStopped, tmNow;
    INDEX iAlpha;  // -1: not drawn
  } aCases[] = {
      {"at the start", 0.5f, 0.5f, 20.0f, 10.0f, 0},
      {"half faded in", 0.5f, 0.5f, 20.0f, 10.25f, 127},
      {"faded in", 0.5f, 0.5f, 20.0f, 10.5f, 255},
      {"before the start", 0.5f, 0.5f, 20.0f, 9.75f, -1},
      {"at the stop", 0.5f, 0.5f, 20.0f, 20.0f, 255},
      {"half faded out", 0.5f, 0.5f, 20.0f, 20.25f, 127},
      {"the fade-out's last moment", 0.5f, 0.5f, 20.0f, 20.5f, 0},
      {"after the fade-out", 0.5f, 0.5f, 20.0f, 20.75f, -1},
      {"no fade-in: full from the start", 0.0f, 0.5f, 20.0f, 10.0f, 255},
      {"no fade-out: gone after the stop", 0.5f, 0.0f, 20.0f, 20.25f, -1},
      // A stop during the fade-in: the fade-in wins while it lasts, then the fade-out goes on from the stop.
      {"stopped in the fade-in, still fading in", 1.0f, 1.0f, 10.25f, 10.5f, 127},
      {"stopped in the fade-in, after it", 1.0f, 1.0f, 10.25f, 11.0f, 63},
  };
  CHudPicHolder *pen = Showing();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    pen->m_tmFadeIn = c.tmFadeIn;
    pen->m_tmFadeOut = c.tmFadeOut;
    ShownFromTo(pen, 10.0f, c.tmStopped);
    At(c.tmNow);
    const std::vector<Put> ap = Puts(pen);
    if (c.iAlpha < 0) {
      EXPECT_TRUE(ap.empty());
      continue;
    }
    ASSERT_EQ(ap.size(), 1u);
    EXPECT_EQ(ap[0].ulColour, 0xFFFFFF00u | (ULONG)c.iAlpha);
  }
}

TEST_F(HudPicHolderTest, EachHolderShowsItsOwnPictureLoadedOnceWhileItIsShown) {
  Play(Controller() + PicHolder(WIDE, "", "H1") + PicHolder(TALL, "", "H2"));
  CHudPicHolder *pen1 = Holder<CHudPicHolder>("H1");
  CHudPicHolder *pen2 = Holder<CHudPicHolder>("H2");
  At(100.0f);
  ShownFromTo(pen1, 10.0f, 1000000.0f);
  ShownFromTo(pen2, 10.0f, 1000000.0f);
  for (CHudPicHolder *pen : {pen1, pen2, pen1}) {
    SCOPED_TRACE(pen->GetName().c_str());
    // The holder's first draw since the texture held another picture loads its own ...
    Loaded(pen);
    // ... and from then on every draw puts it, without loading again.
    for (INDEX i = 0; i < 3; i++) {
      const std::vector<Put> ap = Puts(pen);
      ASSERT_EQ(ap.size(), 1u);
      EXPECT_EQ(ap[0].strFile, pen->m_fnmPicture.c_str());
    }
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

// ---- the life

TEST_F(HudPicHolderTest, PicturesMissingOrOutsideTheDataRootLeaveTheHolderInert) {
  _pAssets->MarkMissing(CTFileName("Pictures\\Gone.tex"));
  const struct {
    const char *strFile;
    size_t ctMessages;
  } aCases[] = {{"Pictures\\Gone.tex", 1}, {"..\\Pictures\\Wide.tex", 1}, {"/etc/passwd", 1}, {"", 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strFile);
    FreshWorld();
    Play(Controller());
    // A level refuses such names as it loads; a save or a property changer may still set them.
    auto *pen = static_cast<CHudPicHolder *>(Create("Classes\\HudPicHolder.ecl"));
    pen->m_strName = "T";
    pen->m_fnmPicture = CTFileName(c.strFile);
    const size_t iMark = ConsoleMark();
    pen->Initialize();
    m_pwo->RunTicks(3);
    EXPECT_EQ(_pRecorder->rec_astrConsole.size() - iMark, c.ctMessages);
    EXPECT_EQ(_hpHudPicture.hp_to.GetData(), nullptr) << "the shared picture is emptied";
    SendTo("T", EStart());
    EXPECT_EQ(Announced(EHudPicFX::Code), 0u);
    EXPECT_FLOAT_EQ(pen->m_tmStarted, 1000000.0f);
    SendTo("T", EStop());
    EXPECT_FLOAT_EQ(pen->m_tmStopped, 1000000.0f);
  }
}

TEST_F(HudPicHolderTest, StartShowsTheHolderAndStopWithdrawsItAfterTheFadeOut) {
  CHudPicHolder *pen = Placed();
  SendTo("T", EStart());
  EXPECT_EQ(Wsc()->m_penActiveHudPic.ep_pen, pen);
  EXPECT_FLOAT_EQ(pen->m_tmStarted, 0.15f);
  SendTo("T", EStop());
  const FLOAT tmStopped = pen->m_tmStopped;
  EXPECT_FLOAT_EQ(tmStopped, 0.2f);
  // Shown through its fade-out of 0.5 s, then withdrawn.
  while ((FLOAT)_pTimer->CurrentTick() < tmStopped + 0.45f) {
    EXPECT_EQ(Wsc()->m_penActiveHudPic.ep_pen, pen) << _pTimer->CurrentTick();
    m_pwo->RunTicks(1);
  }
  m_pwo->RunTicks(2);
  EXPECT_EQ(Wsc()->m_penActiveHudPic.ep_pen, nullptr);
  EXPECT_EQ(Announced(EHudPicFX::Code), 2u);
}

TEST_F(HudPicHolderTest, AutomaticFadeOutStopsTheHolderAndTheControllerForgetsItAfterTheFade) {
  CHudPicHolder *pen = Placed(WIDE, "  \"Auto fade out time\" = 2\n");
  SendTo("T", EStart());
  const FLOAT tmStarted = pen->m_tmStarted;
  m_pwo->RunTicks(45);  // 2.3 s after the start
  EXPECT_NEAR(pen->m_tmStopped, tmStarted + 2.0f, 0.051f);
  EXPECT_EQ(Wsc()->m_penActiveHudPic.ep_pen, pen);
  m_pwo->RunTicks(6);  // 2.6 s
  EXPECT_EQ(Wsc()->m_penActiveHudPic.ep_pen, nullptr);
}

TEST_F(HudPicHolderTest, SecondStartAfterAFinishedFadeOutRegistersButDrawsNothing) {
  CHudPicHolder *pen = Placed();
  Loaded(pen);
  SendTo("T", EStart());
  SendTo("T", EStop(), 20);
  ASSERT_EQ(Wsc()->m_penActiveHudPic.ep_pen, nullptr);
  SendTo("T", EStart());
  EXPECT_EQ(Wsc()->m_penActiveHudPic.ep_pen, pen);
  BOOL bResult = TRUE;
  EXPECT_TRUE(Puts(pen, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult) << "the stop and its fade-out lie in the past";
}

TEST_F(HudPicHolderTest, WithoutAControllerStartDoesNothingAndStopOnlyMarksTheTime) {
  Play(PicHolder(WIDE));
  CHudPicHolder *pen = Holder<CHudPicHolder>();
  SendTo("T", EStart());
  EXPECT_FLOAT_EQ(pen->m_tmStarted, 1000000.0f);
  SendTo("T", EStop());
  EXPECT_FLOAT_EQ(pen->m_tmStopped, 0.2f);
  // Back waiting for orders at once: a second stop marks the time again.
  SendTo("T", EStop(), 4);
  EXPECT_FLOAT_EQ(pen->m_tmStopped, 0.25f);
}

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

TEST_F(HudPicHolderTest, SavedFadingHolderLoadsAndSavesTheSame) {
  CHudPicHolder *pen = Placed(WIDE, "  \"Auto fade out time\" = 1\n  \"Picture stretch\" = 2\n");
  SendTo("T", EStart(), 22);
  const ULONG ulID = pen->en_ulID;
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  auto *penLoaded = dynamic_cast<CHudPicHolder *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_FLOAT_EQ(penLoaded->m_fStretch, 2.0f);
  // The loaded holder fades out and withdraws as the saved one would have.
  m_pwo->RunTicks(12);
  EXPECT_EQ(static_cast<CWorldSettingsController *>(m_pwo->EntityWithName("WSC"))->m_penActiveHudPic.ep_pen, nullptr);
}

}  // namespace
