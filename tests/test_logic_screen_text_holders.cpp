// What the credits holder and the scroll holder share, as their screen-text procedures give it to both:
// the class record, refused files, the file read again at the first draw and a file gone by then, the
// real-time clock and its restart, the stop that withdraws and fires the end target, the level's first
// moment, a missing controller and a saved run.
#include "ScreenTextHolderHarness.h"

namespace {

using Kinds = ::testing::Types<CreditsKind, ScrollKind>;
// Each test below runs once for CreditsKind and once for ScrollKind, so whatever it reads from K
// must exist in both. The fixture is a base that depends on the kind, which is why its members are
// reached through this-> and why Holder needs the template keyword.
TYPED_TEST_SUITE(ScreenTextHolderTest, Kinds, KindNames);

// ---- the class

TYPED_TEST(ScreenTextHolderTest, HolderIsAnEditorModelNamedAndDescribedByItsFile) {
  using K = TypeParam;
  auto *pen = this->Placed();
  ASSERT_NE(pen, nullptr);
  this->ExpectRows(pen, K::ulClassID, {{"Name", 1, 'N', 0x7F0000FF}, {"Scroll Text", 3, 'T', 0x7F0000FF},
                                       {K::strEndTrigger, 15, 0, 0x7F0000FF}});
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\MessageHolder.mdl");
  EXPECT_EQ(pen->GetDescription(), K::strDescription);
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_TRUE(pen->IsImportant());
  EXPECT_TRUE(pen->IsOfClass(K::strClassName));
}

// ---- the file

TYPED_TEST(ScreenTextHolderTest, FilesMissingOrOutsideTheDataRootLeaveTheHolderInert) {
  using K = TypeParam;
  for (const char *strFile : {"Missing.txt", K::strOutside, "", "/etc/passwd"}) {
    SCOPED_TRACE(strFile);
    this->FreshWorld();
    // The mark is taken before the holder is set up, so refusals printed during Initialize fall
    // into the counted lines.
    const size_t iMark = this->ConsoleMark();
    this->WriteText(K::strFile, K::Usual());
    // A level refuses such names as it loads; a save or a property changer may still set them.
    this->Play(this->Controller() + this->Listener("A"));
    // Created by hand, the holder needs its name and file before Initialize sets it up; "T" is the
    // name the events below are sent to.
    auto *pen = static_cast<typename K::Holder *>(this->Create(K::strClassFile));
    pen->m_strName = "T";
    pen->m_fnmMessage = CTFileName(strFile);
    pen->Initialize();
    // Three ticks carry the holder past the first moment, in which events are lost anyway. Without
    // them an ignored EStart would prove nothing about the file.
    this->m_pwo->RunTicks(3);
    EXPECT_EQ(this->Lines(K::strRefusal, iMark).size(), K::ctRefusals);
    this->SendTo("T", EStart());
    EXPECT_EQ(this->Announced(K::slAnnouncement), 0u);
    this->SendTo("T", EStop());
    EXPECT_EQ(this->Firings(), 0u);
  }
}

TYPED_TEST(ScreenTextHolderTest, FirstDrawLoadsWithoutDrawing) {
  auto *pen = this->Placed();
  this->SendTo("T", EStart());
  CDrawPort dp(1280, 720);
  const size_t iMark = this->DrawMark();
  // The first draw answers 1 but adds no text call to the record, so a test that looks at rows
  // needs one draw before the one it measures.
  EXPECT_FLOAT_EQ(TypeParam::Draw(pen, &dp), 1.0f);
  EXPECT_TRUE(this->TextsFrom(iMark).empty());
}

TYPED_TEST(ScreenTextHolderTest, FileGoneAtTheFirstDrawTurnsDrawingOffForGood) {
  using K = TypeParam;
  auto *pen = this->Placed();
  this->SendTo("T", EStart());
  // The file goes only after the holder was set up and started with it, so the failure falls on
  // the reading done by the draw and not on set-up.
  this->RemoveText(K::strFile);
  CDrawPort dp(1280, 720);
  const size_t iMark = this->DrawMark();
  const size_t iConsole = this->ConsoleMark();
  EXPECT_FLOAT_EQ(K::Draw(pen, &dp), 0.0f);
  EXPECT_TRUE(pen->m_bDataError);
  EXPECT_EQ(this->ConsoleMark(), iConsole + 1) << "the engine's error, once";
  // Putting the file back and moving the clock on does not help: the draw still answers 0, so the
  // failure outlasts its cause.
  this->WriteText(K::strFile, K::Usual());
  this->ClockAt(pen, 2.0f);
  EXPECT_FLOAT_EQ(K::Draw(pen, &dp), 0.0f);
  EXPECT_TRUE(this->TextsFrom(iMark).empty());
}

// ---- the run

TYPED_TEST(ScreenTextHolderTest, StartShowsTheHolderToTheControllerAndRunsItsClockInRealTime) {
  auto *pen = this->Placed();
  this->SendTo("T", EStart());
  EXPECT_EQ(this->Active(), pen);
  EXPECT_EQ(this->Announced(TypeParam::slAnnouncement), 1u);
  // SendTo has already run one tick, so 19 more make 20 ticks of 0.05 s: the clock reads 1.0 and
  // its previous value 0.95.
  this->m_pwo->RunTicks(19);
  EXPECT_NEAR(pen->m_fMyTimer, 1.0f, 1e-4f);
  EXPECT_NEAR(pen->m_fMyTimerLast, 0.95f, 1e-4f);
  // Half the game's speed: a tick of game time is two of real time.
  _pNetwork->SetRealTimeFactor(0.5f);
  // Each tick now adds 0.05 / 0.5 = 0.1 s, so ten of them take the clock from 1.0 to 2.0.
  this->m_pwo->RunTicks(10);
  EXPECT_NEAR(pen->m_fMyTimer, 2.0f, 1e-4f);
}

TYPED_TEST(ScreenTextHolderTest, ClockKeepsRealTimePaceWhenTheGameIsSlowed) {
  auto *pen = this->Placed();
  // The factor is set before the start, so the first step is stretched too: 5 ticks of 0.05 / 0.25
  // = 0.2 s make 1.0.
  _pNetwork->SetRealTimeFactor(0.25f);
  this->SendTo("T", EStart(), 5);
  EXPECT_NEAR(pen->m_fMyTimer, 1.0f, 1e-4f);
}

TYPED_TEST(ScreenTextHolderTest, StartWhileRunningSetsTheClockBackAndStopWithdrawsAndFiresTheEndTarget) {
  using K = TypeParam;
  CPlayer *ppl = this->Ava(FLOAT3D(3, 0, 0));
  auto *pen = this->Placed();
  this->SendTo("T", EStart(), 20);
  EXPECT_GT(pen->m_fMyTimer, 0.9f);
  // A restart must not leave two runs stepping one clock: the two ticks further down would then
  // add 0.2 and read 0.25 in place of 0.15.
  this->SendTo("T", EStart());
  EXPECT_EQ(this->Announced(K::slAnnouncement), 2u);
  EXPECT_NEAR(pen->m_fMyTimer, 0.05f, 1e-4f) << "back to 0, and the restart's first tick";
  this->m_pwo->RunTicks(2);
  EXPECT_NEAR(pen->m_fMyTimer, 0.15f, 1e-4f) << "one run, one step a tick";
  const size_t iMark = this->ConsoleMark();
  this->SendTo("T", EStop());
  EXPECT_EQ(this->Active(), nullptr);
  // The count reaches 3 because the withdrawal is announced just as the start and the restart
  // were.
  EXPECT_EQ(this->Announced(K::slAnnouncement), 3u);
  EXPECT_EQ(this->Lines("listener A", iMark), std::vector<std::string>{this->TriggeredBy("A", ppl)});
  EXPECT_EQ(this->Firings(), 1u);
  EXPECT_FALSE(K::HoldsText(*pen));
  // Its run is over: it takes no more starts.
  this->SendTo("T", EStart());
  EXPECT_EQ(this->Announced(K::slAnnouncement), 3u);
}

TYPED_TEST(ScreenTextHolderTest, EventsOfTheLevelsFirstMomentAreLost) {
  using K = TypeParam;
  this->WriteText(K::strFile, K::Usual());
  this->Level(this->Controller() + this->Listener("A") + this->HolderLines(K::strFile));
  // Sent right after Level with no tick between, this start falls into the first moment. It is
  // dropped and not kept for later: three ticks bring no announcement, and the same event sent
  // afterwards is the first to count.
  this->m_pwo->EntityWithName("T")->SendEvent(EStart());
  this->m_pwo->RunTicks(3);
  EXPECT_EQ(this->Announced(K::slAnnouncement), 0u);
  this->SendTo("T", EStart());
  EXPECT_EQ(this->Announced(K::slAnnouncement), 1u);
}

TYPED_TEST(ScreenTextHolderTest, WithoutAControllerTheClockRunsAndStopStillFiresTheEndTarget) {
  using K = TypeParam;
  this->WriteText(K::strFile, K::Usual());
  // With no controller in the level there is no announcement to go by, so the clock and the fired
  // listener show that the run starts and ends.
  this->Play(this->Listener("A") + this->HolderLines(K::strFile));
  auto *pen = this->template Holder<typename K::Holder>();
  this->SendTo("T", EStart(), 10);
  EXPECT_GT(pen->m_fMyTimer, 0.0f);
  this->SendTo("T", EStop());
  EXPECT_EQ(this->Firings(), 1u);
}

TYPED_TEST(ScreenTextHolderTest, SavedRunningHolderLoadsAndSavesTheSameAndReadsItsFileAgainAtItsFirstDraw) {
  auto *pen = this->Placed();
  this->SendTo("T", EStart(), 40);
  CDrawPort dp(1280, 720);
  // Drawing before the save makes the saved holder one that has already read its file.
  TypeParam::Draw(pen, &dp);
  auto *penLoaded = this->SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_NEAR(penLoaded->m_fMyTimer, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(TypeParam::Draw(penLoaded, &dp), 1.0f);
  this->m_pwo->RunTicks(1);
  // The 40 ticks before the save gave 2.0 s; one more takes the loaded clock to 2.05 without a new
  // EStart.
  EXPECT_NEAR(penLoaded->m_fMyTimer, 2.05f, 1e-3f) << "the run goes on";
}

}  // namespace
