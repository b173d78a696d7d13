// What the HUD picture holder and the text effect holder share, as their overlay procedures give it to
// both: the class record, the file read at the level's start and again at the first draw, the fades,
// one file a holder, refused files, and the life with the controller through starts, stops, automatic
// fade-outs, a missing controller and a saved game.
#include "OverlayHolderHarness.h"

namespace {

using Kinds = ::testing::Types<HudPicKind, TextFXKind>;
TYPED_TEST_SUITE(OverlayHolderTest, Kinds, KindNames);

// ---- the class

TYPED_TEST(OverlayHolderTest, HolderIsAnEditorModelNamedAndDescribedByItsFile) {
  using K = TypeParam;
  auto *pen = this->Placed();
  ASSERT_NE(pen, nullptr);
  this->ExpectRows(pen, K::ulClassID,
                   {{"Name", 1, 'N', 0x7F0000FF}, {K::strFileProperty, 3, K::chFileKey, 0x7F0000FF},
                    {"Fade in time", 6, 'I', 0x7F0000FF}, {"Fade out time", 7, 'O', 0x7F0000FF},
                    {"Auto fade out time", 8, 'A', 0x7F0000FF}});
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\MessageHolder.mdl");
  EXPECT_EQ(pen->GetDescription(), K::strDescription);
  EXPECT_TRUE(pen->IsOfClass(K::strClassName));
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_TRUE(pen->IsImportant());
  EXPECT_EQ(std::string(K::Holder::ClassRecord().dec_strIconFileName), K::strIcon);

  // The defaults a designer starts from: not shown until started, no automatic fade-out.
  auto *penNew = static_cast<typename K::Holder *>(this->Create(K::strClassFile));
  EXPECT_EQ(penNew->m_strName, K::strDefaultName);
  EXPECT_FLOAT_EQ(penNew->m_tmStarted, 1000000.0f);
  EXPECT_FLOAT_EQ(penNew->m_tmStopped, 1000000.0f);
  EXPECT_FLOAT_EQ(penNew->m_tmFadeIn, 0.5f);
  EXPECT_FLOAT_EQ(penNew->m_tmFadeOut, 0.5f);
  EXPECT_FLOAT_EQ(penNew->m_tmAutoFadeOut, -1.0f);
}

// ---- drawing

TYPED_TEST(OverlayHolderTest, FirstDrawLoadsItsFileAndNothingShowsBeforeTheStart) {
  auto *pen = this->Placed();
  this->Loaded(pen);
  BOOL bResult = TRUE;
  EXPECT_TRUE(this->Shown(pen, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult) << "start time 1000000";
}

TYPED_TEST(OverlayHolderTest, FadesInFromItsStartAndOutFromItsStop) {
  const struct {
    const char *strCase;
    FLOAT tmFadeIn, tmFadeOut, tmStopped, tmNow;
    INDEX iAlpha;  // -1: not drawn
  } aCases[] = {
      {.strCase = "at the start", .tmFadeIn = 0.5f, .tmFadeOut = 0.5f, .tmStopped = 20.0f, .tmNow = 10.0f,
       .iAlpha = 0},
      {.strCase = "half faded in", .tmFadeIn = 0.5f, .tmFadeOut = 0.5f, .tmStopped = 20.0f, .tmNow = 10.25f,
       .iAlpha = 127},
      {.strCase = "faded in", .tmFadeIn = 0.5f, .tmFadeOut = 0.5f, .tmStopped = 20.0f, .tmNow = 10.5f,
       .iAlpha = 255},
      {.strCase = "shown", .tmFadeIn = 0.5f, .tmFadeOut = 0.5f, .tmStopped = 20.0f, .tmNow = 15.0f, .iAlpha = 255},
      {.strCase = "before the start", .tmFadeIn = 0.5f, .tmFadeOut = 0.5f, .tmStopped = 20.0f, .tmNow = 9.75f,
       .iAlpha = -1},
      {.strCase = "at the stop", .tmFadeIn = 0.5f, .tmFadeOut = 0.5f, .tmStopped = 20.0f, .tmNow = 20.0f,
       .iAlpha = 255},
      {.strCase = "half faded out", .tmFadeIn = 0.5f, .tmFadeOut = 0.5f, .tmStopped = 20.0f, .tmNow = 20.25f,
       .iAlpha = 127},
      {.strCase = "the fade-out's last moment", .tmFadeIn = 0.5f, .tmFadeOut = 0.5f, .tmStopped = 20.0f,
       .tmNow = 20.5f, .iAlpha = 0},
      {.strCase = "after the fade-out", .tmFadeIn = 0.5f, .tmFadeOut = 0.5f, .tmStopped = 20.0f, .tmNow = 20.75f,
       .iAlpha = -1},
      {.strCase = "no fade-in: full from the start", .tmFadeIn = 0.0f, .tmFadeOut = 0.5f, .tmStopped = 20.0f,
       .tmNow = 10.0f, .iAlpha = 255},
      {.strCase = "no fade-out: gone after the stop", .tmFadeIn = 0.5f, .tmFadeOut = 0.0f, .tmStopped = 20.0f,
       .tmNow = 20.25f, .iAlpha = -1},
      // A stop during the fade-in: the fade-in wins while it lasts, then the fade-out goes on from the stop.
      {.strCase = "stopped in the fade-in, which wins while it lasts", .tmFadeIn = 0.5f, .tmFadeOut = 0.5f,
       .tmStopped = 10.1f, .tmNow = 10.25f, .iAlpha = 127},
      {.strCase = "stopped in the fade-in, still fading in", .tmFadeIn = 1.0f, .tmFadeOut = 1.0f, .tmStopped = 10.25f,
       .tmNow = 10.5f, .iAlpha = 127},
      {.strCase = "stopped in the fade-in, after it", .tmFadeIn = 1.0f, .tmFadeOut = 1.0f, .tmStopped = 10.25f,
       .tmNow = 11.0f, .iAlpha = 63},
  };
  auto *pen = this->Showing();
  const size_t ctShown = TypeParam::Files()[0].astrShown.size();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    pen->m_tmFadeIn = c.tmFadeIn;
    pen->m_tmFadeOut = c.tmFadeOut;
    this->ShownFromTo(pen, 10.0f, c.tmStopped);
    this->At(c.tmNow);
    std::vector<ULONG> acol;
    const std::vector<std::string> astr = this->Shown(pen, 640, 480, nullptr, &acol);
    if (c.iAlpha < 0) {
      EXPECT_TRUE(astr.empty());
      continue;
    }
    ASSERT_EQ(astr.size(), ctShown);
    for (ULONG col : acol) EXPECT_EQ(col, 0xFFFFFF00u | (ULONG)c.iAlpha);
  }
}

TYPED_TEST(OverlayHolderTest, EachHolderShowsItsOwnFileLoadedOnceWhileItIsShown) {
  using K = TypeParam;
  const char *strFirst = this->Provide(0);
  const char *strSecond = this->Provide(1);
  this->Play(this->Controller() + this->HolderLines(strFirst, "", "H1") + this->HolderLines(strSecond, "", "H2"));
  auto *pen1 = this->template Holder<typename K::Holder>("H1");
  auto *pen2 = this->template Holder<typename K::Holder>("H2");
  this->At(100.0f);
  this->ShownFromTo(pen1, 10.0f, 1000000.0f);
  this->ShownFromTo(pen2, 10.0f, 1000000.0f);
  const struct {
    typename K::Holder *pen;
    std::vector<std::string> astrShown;
  } aTurns[] = {{pen1, K::Files()[0].astrShown}, {pen2, K::Files()[1].astrShown}, {pen1, K::Files()[0].astrShown}};
  for (const auto &c : aTurns) {
    SCOPED_TRACE(c.pen->GetName().c_str());
    // The holder's first draw since the shared picture or lines held another file loads its own ...
    this->Loaded(c.pen);
    // ... and from then on every draw shows it, without loading again.
    for (INDEX i = 0; i < 3; i++) {
      const std::vector<std::string> astr = this->Shown(c.pen);
      ASSERT_EQ(astr.size(), c.astrShown.size());
      EXPECT_EQ(astr, c.astrShown);
    }
  }
}

// ---- the life

TYPED_TEST(OverlayHolderTest, FilesMissingOrOutsideTheDataRootLeaveTheHolderInert) {
  using K = TypeParam;
  const struct {
    const char *strFile;
    size_t ctMessages;
  } aCases[] = {{K::strMissing, 1}, {K::strOutside, 1}, {"/etc/passwd", 1}, {"", 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strFile);
    this->FreshWorld();
    this->Provide();
    this->Play(this->Controller());
    // A level refuses such names as it loads; a save or a property changer may still set them.
    auto *pen = static_cast<typename K::Holder *>(this->Create(K::strClassFile));
    pen->m_strName = "T";
    K::File(*pen) = CTFileName(c.strFile);
    const size_t iMark = this->ConsoleMark();
    pen->Initialize();
    this->m_pwo->RunTicks(3);
    EXPECT_EQ(_pRecorder->rec_astrConsole.size() - iMark, c.ctMessages);
    EXPECT_TRUE(K::HoldsNothing()) << "the shared picture or lines are emptied";
    this->SendTo("T", EStart());
    EXPECT_EQ(this->Announced(K::slAnnouncement), 0u);
    EXPECT_FLOAT_EQ(pen->m_tmStarted, 1000000.0f);
    this->SendTo("T", EStop());
    EXPECT_FLOAT_EQ(pen->m_tmStopped, 1000000.0f);
  }
}

// Shown through each tick of its fade-out, withdrawn when it is over.
TYPED_TEST(OverlayHolderTest, StartShowsTheHolderAndStopWithdrawsItAfterTheFadeOut) {
  const struct {
    const char *strMore;
    INDEX ctTicksShown;  // after the stop's own tick, the fade-out's others
  } aCases[] = {{"", 9}, {"  \"Fade out time\" = 1\n", 19}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.ctTicksShown);
    this->Fresh();
    auto *pen = this->Placed(c.strMore);
    this->SendTo("T", EStart());
    EXPECT_EQ(this->Active(), pen);
    EXPECT_FLOAT_EQ(pen->m_tmStarted, 0.15f);
    this->SendTo("T", EStop());
    EXPECT_FLOAT_EQ(pen->m_tmStopped, 0.2f);
    for (INDEX i = 0; i < c.ctTicksShown; i++) {
      EXPECT_EQ(this->Active(), pen) << _pTimer->CurrentTick();
      this->m_pwo->RunTicks(1);
    }
    EXPECT_EQ(this->Active(), nullptr);
    EXPECT_EQ(this->Announced(TypeParam::slAnnouncement), 2u);
  }
}

TYPED_TEST(OverlayHolderTest, AutomaticFadeOutStopsTheHolderAndTheControllerForgetsItAfterTheFade) {
  const struct {
    const char *strMore;
    FLOAT tmAutoFadeOut;
    INDEX ctTicksStopped;  // from the start to a tick in the fade-out
    FLOAT fTolerance;
    INDEX ctTicksGone;  // from there to after the fade
  } aCases[] = {
      {.strMore = "  \"Auto fade out time\" = 2\n", .tmAutoFadeOut = 2.0f, .ctTicksStopped = 45, .fTolerance = 0.051f,
       .ctTicksGone = 6},
      // Of no time, the fade-out starts at once.
      {.strMore = "  \"Auto fade out time\" = 0\n", .tmAutoFadeOut = 0.0f, .ctTicksStopped = 1,
       .fTolerance = (FLOAT)(CTimer::TickQuantum * 1.01), .ctTicksGone = 11},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.tmAutoFadeOut);
    this->Fresh();
    auto *pen = this->Placed(c.strMore);
    this->SendTo("T", EStart());
    const FLOAT tmStarted = pen->m_tmStarted;
    this->m_pwo->RunTicks(c.ctTicksStopped);
    EXPECT_NEAR(pen->m_tmStopped, tmStarted + c.tmAutoFadeOut, c.fTolerance);
    EXPECT_EQ(this->Active(), pen);
    this->m_pwo->RunTicks(c.ctTicksGone);
    EXPECT_EQ(this->Active(), nullptr);
  }
}

TYPED_TEST(OverlayHolderTest, SecondStartAfterAFinishedFadeOutRegistersButDrawsNothing) {
  auto *pen = this->Placed();
  this->Loaded(pen);
  this->SendTo("T", EStart());
  this->SendTo("T", EStop(), 20);
  ASSERT_EQ(this->Active(), nullptr);
  this->SendTo("T", EStart());
  EXPECT_EQ(this->Active(), pen);
  BOOL bResult = TRUE;
  EXPECT_TRUE(this->Shown(pen, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult) << "the stop and its fade-out lie in the past";
}

TYPED_TEST(OverlayHolderTest, WithoutAControllerStartDoesNothingAndStopOnlyMarksTheTime) {
  this->Play(this->HolderLines(this->Provide()));
  auto *pen = this->template Holder<typename TypeParam::Holder>();
  this->SendTo("T", EStart());
  EXPECT_FLOAT_EQ(pen->m_tmStarted, 1000000.0f);
  this->SendTo("T", EStop());
  EXPECT_FLOAT_EQ(pen->m_tmStopped, 0.2f);
  // Back waiting for orders at once: a second stop marks the time again.
  this->SendTo("T", EStop(), 4);
  EXPECT_FLOAT_EQ(pen->m_tmStopped, 0.25f);
}

// Saved while shown or while fading, the loaded holder fades out and withdraws as the saved one would have.
TYPED_TEST(OverlayHolderTest, SavedFadingHolderLoadsAndSavesTheSame) {
  const struct {
    const char *strCase;
    INDEX ctTicksSaved;  // from the start; the automatic fade-out comes after 20
  } aCases[] = {{"shown", 4}, {"fading", 22}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    this->Fresh();
    auto *pen = this->Placed("  \"Auto fade out time\" = 1\n");
    this->SendTo("T", EStart(), c.ctTicksSaved);
    this->Loaded(pen);
    auto *penLoaded = this->SavedAndLoaded(pen);
    ASSERT_NE(penLoaded, nullptr);
    this->m_pwo->RunTicks(34 - c.ctTicksSaved);
    EXPECT_EQ(this->Active(), nullptr);
  }
}

}  // namespace
