// The credits holder placed by level text behind a world settings controller: its file read at the
// level's start and again at its first draw, its groups drawn into the recording draw port by its clock,
// its start and stop told to the controller, its end target fired.
#include "ScreenTextHarness.h"
#include <Vorlund/Logic/CreditsHolder.h>

namespace {

// One block of a credits file; the lines of the entry are its title followed by 2 and 3.
struct EntryText {
  std::string strTitle;
  std::string strTime = "0";
  std::string strAlignment = "LEFT";
  std::string strPosition = "10,20";
  std::string strSize = "1";
  std::string strKeyword = "ENTRY";
  BOOL bFirstLine = TRUE;
};
std::string Entry(const EntryText &e) {
  return (e.bFirstLine ? std::string("\n") : std::string()) + e.strKeyword + "\n" + e.strPosition + "\n" + e.strSize +
         "\n" + e.strAlignment + "\n" + e.strTitle + "\n" + e.strTitle + "2\n" + e.strTitle + "3\n" + e.strTime + "\n";
}
std::string Entry(const char *strTitle, const char *strTime = "0") { return Entry({.strTitle = strTitle, .strTime = strTime}); }

class CreditsHolderTest : public ScreenTextTest {
protected:
  static std::string CreditsHolder(const char *strFile, const char *strName = "T") {
    return Named("Classes\\CreditsHolder.ecl",
                 std::string("  \"Scroll Text\" = \"") + strFile + "\"\n  \"EndCredits trigger\" = @\"A\"\n", strName);
  }
  // The level with the controller, the end target A and a holder of the file, past its start.
  CCreditsHolder *Placed(const std::string &strCredits) {
    WriteText("Credits.txt", strCredits);
    Play(Controller() + Listener("A") + CreditsHolder("Credits.txt"));
    return Holder<CCreditsHolder>();
  }
  // The holder's clock stopped at t, the frame on its tick.
  static void ClockAt(CCreditsHolder *pen, FLOAT t) {
    pen->m_fMyTimer = t;
    pen->m_fMyTimerLast = t;
  }
  // The titles drawn (every third text) and the colour they share.
  static std::string Titles(const std::vector<Text> &at) {
    std::string str;
    for (size_t i = 0; i < at.size(); i += 3) str += at[i].strText;
    return str;
  }
};

// ---- the class

TEST_F(CreditsHolderTest, HolderIsAnEditorModelNamedAndDescribedByItsFile) {
  CCreditsHolder *pen = Placed("CREDITS\n");
  ASSERT_NE(pen, nullptr);
  ExpectRows(pen, 240, {{"Name", 1, 'N', 0x7F0000FF}, {"Scroll Text", 3, 'T', 0x7F0000FF},
                        {"EndCredits trigger", 15, 0, 0x7F0000FF}});
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\MessageHolder.mdl");
  EXPECT_EQ(pen->GetDescription(), "Credits");
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_TRUE(pen->IsImportant());
  EXPECT_FLOAT_EQ(pen->m_iTotalEntries, 0.0f);
  EXPECT_TRUE(pen->IsOfClass(vl::names::CreditsHolder));
}

// ---- the file

TEST_F(CreditsHolderTest, FileIsReadBlockByBlockAndRefusedWholeWhenABlockIsWrong) {
  const struct {
    const char *strCase;
    std::string strText;
    BOOL bValid;
    size_t ctEntries;
  } aCases[] = {
      {"the header alone", "CREDITS\n", TRUE, 0},
      {"a header with trailing spaces", "CREDITS   \n", TRUE, 0},
      {"entries without END", "CREDITS\n" + Entry("A") + Entry("B", "3"), TRUE, 2},
      {"END ends the file", "CREDITS\n" + Entry("A") + "\nEND\nwhatever follows\n", TRUE, 1},
      {"a keyword with trailing spaces", "CREDITS\n" + Entry({.strTitle = "A", .strKeyword = "ENTRY  "}), TRUE, 1},
      {"a keyword with a leading space", "CREDITS\n" + Entry({.strTitle = "A", .strKeyword = " ENTRY"}), FALSE, 0},
      {"another keyword after good entries", "CREDITS\n" + Entry("A") + "\nPAUSE\n", FALSE, 0},
      {"a block without its first line", "CREDITS\n" + Entry({.strTitle = "A", .bFirstLine = FALSE}), FALSE, 0},
      {"not a credits file", "SCROLL\n" + Entry("A"), FALSE, 0},
      {"an empty file", "", FALSE, 0},
      {"a position that does not parse", "CREDITS\n" + Entry({.strTitle = "A", .strPosition = "ten,20"}), FALSE, 0},
      {"a size that is no number", "CREDITS\n" + Entry({.strTitle = "A", .strSize = "nan"}), FALSE, 0},
      {"a time that is no number", "CREDITS\n" + Entry({.strTitle = "A", .strTime = "soon"}), FALSE, 0},
      {"a file that ends inside an entry", "CREDITS\n\nENTRY\n10,20\n1\n", FALSE, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    WriteText("Credits.txt", c.strText);
    std::vector<CreditsEntry> ace(3);
    EXPECT_EQ(ReadCreditsFile(CTFileName("Credits.txt"), ace), c.bValid);
    EXPECT_EQ(ace.size(), c.ctEntries);
  }
}

TEST_F(CreditsHolderTest, EntryReadsItsPositionSizeAlignmentLinesAndTime) {
  WriteText("Credits.txt", "CREDITS\n" + Entry({.strTitle = "Ava", .strTime = "2.5", .strAlignment = "CENTER  ",
                                                .strPosition = "320,-40", .strSize = "1.5"}) +
                               Entry({.strTitle = "B", .strAlignment = "RIGHT"}) +
                               Entry({.strTitle = "C", .strAlignment = "JUSTIFIED"}));
  std::vector<CreditsEntry> ace;
  ASSERT_TRUE(ReadCreditsFile(CTFileName("Credits.txt"), ace));
  ASSERT_EQ(ace.size(), 3u);
  EXPECT_EQ(ace[0].strTitle, "Ava");
  EXPECT_EQ(ace[0].strLine2, "Ava2");
  EXPECT_EQ(ace[0].strLine3, "Ava3");
  EXPECT_EQ(ace[0].craAlignment, CRA_CENTER);
  EXPECT_EQ(ace[0].iX, 320);
  EXPECT_EQ(ace[0].iY, -40);
  EXPECT_FLOAT_EQ(ace[0].fSize, 1.5f);
  EXPECT_FLOAT_EQ(ace[0].fTime, 2.5f);
  EXPECT_EQ(ace[1].craAlignment, CRA_RIGHT);
  EXPECT_EQ(ace[2].craAlignment, CRA_LEFT);
}

TEST_F(CreditsHolderTest, FaultyLineIsNamedWithItsFileAndLineAndTheHolderStaysInert) {
  const size_t iMark = ConsoleMark();
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A") + Entry({.strTitle = "B", .strPosition = "ten,20"}));
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(Lines("Credits.txt:13: ", iMark),
            std::vector<std::string>{"Credits.txt:13: expected a position \"x,y\" but found \"ten,20\"\n"});
  EXPECT_EQ(Lines("Error loading credits file", iMark),
            std::vector<std::string>{"Error loading credits file 'Credits.txt'!\n"});
  SendTo("T", EStart(), 3);
  EXPECT_EQ(Announced(ECredits::Code), 0u);
  SendTo("T", EStop());
  EXPECT_EQ(Firings(), 0u);
}

TEST_F(CreditsHolderTest, FilesMissingOrOutsideTheDataRootAreRefused) {
  for (const char *strFile : {"Missing.txt", "..\\Credits.txt", "", "/etc/passwd"}) {
    SCOPED_TRACE(strFile);
    FreshWorld();
    const size_t iMark = ConsoleMark();
    WriteText("Credits.txt", "CREDITS\n");
    // A level refuses such names as it loads; a save or a property changer may still set them.
    Play(Controller() + Listener("A"));
    auto *pen = static_cast<CCreditsHolder *>(Create("Classes\\CreditsHolder.ecl"));
    pen->m_strName = "T";
    pen->m_fnmMessage = CTFileName(strFile);
    pen->Initialize();
    m_pwo->RunTicks(3);
    EXPECT_EQ(Lines("Error loading credits file", iMark).size(), 1u);
    SendTo("T", EStart());
    EXPECT_EQ(Announced(ECredits::Code), 0u);
  }
}

// ---- drawing

TEST_F(CreditsHolderTest, FirstDrawLoadsWithoutDrawingAndLaterDrawsDrawTheDueGroup) {
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A", "5"));
  SendTo("T", EStart());
  CDrawPort dp;
  const size_t iMark = DrawMark();
  EXPECT_FLOAT_EQ(DrawCredits(pen, &dp), 1.0f);
  EXPECT_TRUE(TextsFrom(iMark).empty());
  ClockAt(pen, 2.0f);
  EXPECT_FLOAT_EQ(DrawCredits(pen, &dp), 0.0f);
  EXPECT_EQ(Titles(TextsFrom(iMark)), "A");
}

TEST_F(CreditsHolderTest, GroupsShowTogetherFadingInAndOutAndLeaveTheLastSecondOfTheirWindowBlank) {
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A") + Entry("B") + Entry("C", "5") + Entry("D") + Entry("E", "3"));
  CDrawPort dp;
  ASSERT_FLOAT_EQ(DrawCredits(pen, &dp), 1.0f);
  const struct {
    FLOAT t;
    const char *strTitles;
    UBYTE ubAlpha;
  } aCases[] = {
      {0.0f, "ABC", 0},   {0.4f, "ABC", 127}, {1.0f, "ABC", 255}, {3.0f, "ABC", 255}, {3.6f, "ABC", 127},
      {4.5f, "ABC", 0},   {5.0f, "DE", 0},    {5.2f, "DE", 127},  {6.0f, "DE", 255},  {6.8f, "DE", 127},
      {7.5f, "DE", 0},    {8.0f, "", 0},      {60.0f, "", 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.t);
    ClockAt(pen, c.t);
    const size_t iMark = DrawMark();
    DrawCredits(pen, &dp);
    const std::vector<Text> at = TextsFrom(iMark);
    EXPECT_EQ(Titles(at), c.strTitles);
    for (const Text &tx : at) EXPECT_EQ(tx.ulColour, 0xFFFFFF00u | c.ubAlpha) << tx.strText;
  }
}

TEST_F(CreditsHolderTest, EntriesAfterTheLastTimedOneAreDrawnUnseen) {
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A", "2") + Entry("B") + Entry("C"));
  CDrawPort dp;
  DrawCredits(pen, &dp);
  ClockAt(pen, 10.0f);
  const size_t iMark = DrawMark();
  DrawCredits(pen, &dp);
  const std::vector<Text> at = TextsFrom(iMark);
  EXPECT_EQ(Titles(at), "BC");
  for (const Text &tx : at) EXPECT_EQ(tx.ulColour, 0xFFFFFF00u);
}

TEST_F(CreditsHolderTest, FrameBetweenTwoTicksDrawsTheClockBetweenThem) {
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A", "5"));
  CDrawPort dp;
  DrawCredits(pen, &dp);
  pen->m_fMyTimerLast = 0.0f;
  pen->m_fMyTimer = 0.8f;
  for (const auto &[fLerp, ubAlpha] : {std::pair<FLOAT, UBYTE>{0.0f, 0}, {0.5f, 127}, {1.0f, 255}}) {
    _pTimer->tm_fLerpFactor = fLerp;
    const size_t iMark = DrawMark();
    DrawCredits(pen, &dp);
    ASSERT_FALSE(TextsFrom(iMark).empty());
    EXPECT_EQ(TextsFrom(iMark)[0].ulColour, 0xFFFFFF00u | ubAlpha) << fLerp;
  }
}

TEST_F(CreditsHolderTest, EntriesAreScaledToThePortAndSetByTheirAlignment) {
  const struct {
    const char *strAlignment;
    const char *strCall;
    std::vector<std::string> astrFonts;
  } aCases[] = {
      {"LEFT", "PutText", {"Fonts\\Display.fnt"}},
      {"RIGHT", "PutTextR", {"Fonts\\Display.fnt"}},
      {"CENTER", "PutTextC", {"Fonts\\Display.fnt", "Fonts\\Display3-normal.fnt"}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strAlignment);
    FreshWorld();
    CCreditsHolder *pen =
        Placed("CREDITS\n" + Entry({.strTitle = "A", .strTime = "5", .strAlignment = c.strAlignment, .strPosition = "320,100"}));
    CDrawPort dp(1280, 960);  // twice the 480-line screen
    DrawCredits(pen, &dp);
    ClockAt(pen, 2.0f);
    const size_t iMark = DrawMark();
    DrawCredits(pen, &dp);
    const std::vector<Text> at = TextsFrom(iMark);
    ASSERT_EQ(at.size(), 3u);
    // Line 1 at 1.2 of the size, line 2 at 2.0, line 3 at 0.75; each moves the next down 15 lines of its
    // size, by 1.2 and 1.1.
    const INDEX aiY[3] = {200, 243, 309};
    const FLOAT afScaling[3] = {2.4f, 4.0f, 1.5f};
    for (INDEX i = 0; i < 3; i++) {
      EXPECT_EQ(at[i].strCall, c.strCall);
      EXPECT_EQ(at[i].iX, 640);
      EXPECT_EQ(at[i].iY, aiY[i]);
      EXPECT_FLOAT_EQ(at[i].fScaling, afScaling[i]);
    }
    EXPECT_EQ(FontsFrom(iMark), c.astrFonts);
  }
}

TEST_F(CreditsHolderTest, FileGoneAtTheFirstDrawTurnsDrawingOffForGood) {
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A", "5"));
  RemoveText("Credits.txt");
  CDrawPort dp;
  const size_t iMark = DrawMark();
  const size_t iConsole = ConsoleMark();
  EXPECT_FLOAT_EQ(DrawCredits(pen, &dp), 0.0f);
  EXPECT_TRUE(pen->m_bDataError);
  EXPECT_EQ(ConsoleMark(), iConsole + 1) << "the engine's error, once";
  WriteText("Credits.txt", "CREDITS\n" + Entry("A", "5"));
  ClockAt(pen, 2.0f);
  EXPECT_FLOAT_EQ(DrawCredits(pen, &dp), 0.0f);
  EXPECT_TRUE(TextsFrom(iMark).empty());
}

TEST_F(CreditsHolderTest, EachHolderDrawsItsOwnCreditsWhenAnotherEnds) {
  WriteText("One.txt", "CREDITS\n" + Entry("One", "5"));
  WriteText("Two.txt", "CREDITS\n" + Entry("Two", "5"));
  Play(Controller() + Listener("A") + CreditsHolder("One.txt", "H1") + CreditsHolder("Two.txt", "H2"));
  CCreditsHolder *pen1 = Holder<CCreditsHolder>("H1");
  CCreditsHolder *pen2 = Holder<CCreditsHolder>("H2");
  CDrawPort dp;
  DrawCredits(pen1, &dp);
  DrawCredits(pen2, &dp);
  ClockAt(pen1, 2.0f);
  ClockAt(pen2, 2.0f);
  SendTo("H1", EStart());
  SendTo("H1", EStop());
  const size_t iMark = DrawMark();
  DrawCredits(pen2, &dp);
  EXPECT_EQ(Titles(TextsFrom(iMark)), "Two");
}

// ---- the run

TEST_F(CreditsHolderTest, StartShowsTheHolderToTheControllerAndRunsItsClockInRealTime) {
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A", "5"));
  SendTo("T", EStart());
  EXPECT_EQ(Wsc()->m_penActiveCredits.ep_pen, pen);
  EXPECT_EQ(Announced(ECredits::Code), 1u);
  m_pwo->RunTicks(19);
  EXPECT_NEAR(pen->m_fMyTimer, 1.0f, 1e-4f);
  EXPECT_NEAR(pen->m_fMyTimerLast, 0.95f, 1e-4f);
  // Half the game's speed: a tick of game time is two of real time.
  _pNetwork->SetRealTimeFactor(0.5f);
  m_pwo->RunTicks(10);
  EXPECT_NEAR(pen->m_fMyTimer, 2.0f, 1e-4f);
}

TEST_F(CreditsHolderTest, StartWhileRunningSetsTheClockBackAndStopWithdrawsAndFiresTheEndTarget) {
  CPlayer *ppl = Ava(FLOAT3D(3, 0, 0));
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A", "5"));
  SendTo("T", EStart(), 20);
  SendTo("T", EStart());
  EXPECT_EQ(Announced(ECredits::Code), 2u);
  EXPECT_NEAR(pen->m_fMyTimer, 0.05f, 1e-4f) << "back to 0, and the restart's first tick";
  m_pwo->RunTicks(2);
  EXPECT_NEAR(pen->m_fMyTimer, 0.15f, 1e-4f) << "one run, one step a tick";
  const size_t iMark = ConsoleMark();
  SendTo("T", EStop());
  EXPECT_EQ(Wsc()->m_penActiveCredits.ep_pen, nullptr);
  EXPECT_EQ(Announced(ECredits::Code), 3u);
  EXPECT_EQ(Lines("listener A", iMark), std::vector<std::string>{TriggeredBy("A", ppl)});
  EXPECT_TRUE(pen->m_aceEntries.empty());
  // Its credits are over: it takes no more starts.
  SendTo("T", EStart());
  EXPECT_EQ(Announced(ECredits::Code), 3u);
}

TEST_F(CreditsHolderTest, EventsOfTheLevelsFirstMomentAreLost) {
  WriteText("Credits.txt", "CREDITS\n");
  Level(Controller() + Listener("A") + CreditsHolder("Credits.txt"));
  m_pwo->EntityWithName("T")->SendEvent(EStart());
  m_pwo->RunTicks(3);
  EXPECT_EQ(Announced(ECredits::Code), 0u);
  SendTo("T", EStart());
  EXPECT_EQ(Announced(ECredits::Code), 1u);
}

TEST_F(CreditsHolderTest, WithoutAControllerTheClockRunsAndStopStillFiresTheEndTarget) {
  WriteText("Credits.txt", "CREDITS\n");
  Play(Listener("A") + CreditsHolder("Credits.txt"));
  CCreditsHolder *pen = Holder<CCreditsHolder>();
  SendTo("T", EStart(), 10);
  EXPECT_GT(pen->m_fMyTimer, 0.0f);
  SendTo("T", EStop());
  EXPECT_EQ(Firings(), 1u);
}

TEST_F(CreditsHolderTest, SavedRunningHolderLoadsAndSavesTheSameAndReadsItsFileAgainAtItsFirstDraw) {
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A", "5"));
  SendTo("T", EStart(), 40);
  CDrawPort dp;
  DrawCredits(pen, &dp);
  const ULONG ulID = pen->en_ulID;
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  auto *penLoaded = dynamic_cast<CCreditsHolder *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_NEAR(penLoaded->m_fMyTimer, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(DrawCredits(penLoaded, &dp), 1.0f);
  const size_t iMark = DrawMark();
  DrawCredits(penLoaded, &dp);
  EXPECT_EQ(Titles(TextsFrom(iMark)), "A");
  m_pwo->RunTicks(1);
  EXPECT_NEAR(penLoaded->m_fMyTimer, 2.05f, 1e-3f) << "the run goes on";
}

}  // namespace
