// The credits holder's own cases (what it shares with the scroll holder is in
// test_logic_screen_text_holders.cpp): its file read block by block and refused whole on a fault, its
// groups drawn into the recording draw port by its clock, scaled and set by their alignment, and each
// holder drawing its own credits.
#include "ScreenTextHolderHarness.h"

namespace {

class CreditsHolderTest : public ScreenTextHolderTest<CreditsKind> {
protected:
  static std::string CreditsHolder(const char *strFile, const char *strName = "T") {
    return HolderLines(strFile, strName);
  }
  // The titles drawn (every third text) and the colour they share.
  static std::string Titles(const std::vector<Text> &at) {
    std::string str;
    // An entry is drawn as three texts, the title first, so the titles sit at indices 0, 3, 6 and
    // so on. A change in the number of texts for an entry breaks this.
    for (size_t i = 0; i < at.size(); i += 3) str += at[i].strText;
    return str;
  }
};

// ---- the class

TEST_F(CreditsHolderTest, HolderCountsTheEntriesOfItsFile) {
  CCreditsHolder *pen = Placed("CREDITS\n");
  ASSERT_NE(pen, nullptr);
  EXPECT_FLOAT_EQ(pen->m_iTotalEntries, 0.0f);
  // The second holder takes the same name and file as the first, so it needs a world of its own.
  FreshWorld();
  pen = Placed("CREDITS\n" + Entry("A") + Entry("B", "3"));
  ASSERT_NE(pen, nullptr);
  EXPECT_FLOAT_EQ(pen->m_iTotalEntries, 2.0f);
}

// ---- the file

TEST_F(CreditsHolderTest, FileIsReadBlockByBlockAndRefusedWholeWhenABlockIsWrong) {
  // Spaces after a keyword are dropped while a space before it is a fault. A fault anywhere
  // refuses the whole file, so good entries ahead of it are lost as well, but text after END is
  // not looked at.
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
    // The vector starts with three entries so that the sizes below prove it is emptied: a valid
    // file replaces what was there, and a refused one leaves nothing behind.
    std::vector<CreditsEntry> ace(3);
    EXPECT_EQ(ReadCreditsFile(CTFileName("Credits.txt"), ace), c.bValid);
    EXPECT_EQ(ace.size(), c.ctEntries);
  }
}

TEST_F(CreditsHolderTest, EntryReadsItsPositionSizeAlignmentLinesAndTime) {
  // The first entry strays from the plain values in every field: a negative y, fractions for size
  // and time, and spaces after the alignment word.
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
  // An alignment word that is not known does not refuse the file; the entry falls back to the
  // left.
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
  // A holder whose file was refused still receives events: starting it announces no credits, and
  // stopping it fires no target.
  SendTo("T", EStart(), 3);
  EXPECT_EQ(Announced(ECredits::Code), 0u);
  SendTo("T", EStop());
  EXPECT_EQ(Firings(), 0u);
}

// ---- drawing

// The first draw loads (what all screen-text holders share); the later ones draw.
TEST_F(CreditsHolderTest, LaterDrawsDrawTheDueGroup) {
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A", "5"));
  SendTo("T", EStart());
  CDrawPort dp;
  // The mark is set before the loading draw, so a title drawn there would show up as a second "A"
  // below.
  const size_t iMark = DrawMark();
  DrawCredits(pen, &dp);
  ClockAt(pen, 2.0f);
  EXPECT_FLOAT_EQ(DrawCredits(pen, &dp), 0.0f);
  EXPECT_EQ(Titles(TextsFrom(iMark)), "A");
}

TEST_F(CreditsHolderTest, GroupsShowTogetherFadingInAndOutAndLeaveTheLastSecondOfTheirWindowBlank) {
  // An entry without a time joins the group closed by the next timed one. A, B and C share the
  // window from 0 to 5, and D and E the one from 5 to 5 + 3 = 8.
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A") + Entry("B") + Entry("C", "5") + Entry("D") + Entry("E", "3"));
  CDrawPort dp;
  ASSERT_FLOAT_EQ(DrawCredits(pen, &dp), 1.0f);
  // The alphas fit a fade of a fifth of the time shown, the window less its blank second. For 5
  // seconds that is 4 / 5 = 0.8, so 0.4 is halfway in and 3.6 halfway out, ending at 4. For 3
  // seconds it is 0.4, so 5.2 and 6.8 are the halfway points. Half of 255 is cut to 127.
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
    // The alpha is the low byte of the colour, under a constant white. In the blank second the
    // texts are still drawn, at alpha 0; once the last window is over none are drawn.
    for (const Text &tx : at) EXPECT_EQ(tx.ulColour, 0xFFFFFF00u | c.ubAlpha) << tx.strText;
  }
}

TEST_F(CreditsHolderTest, EntriesAfterTheLastTimedOneAreDrawnUnseen) {
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A", "2") + Entry("B") + Entry("C"));
  CDrawPort dp;
  DrawCredits(pen, &dp);
  // A's window ended at 2. B and C have no time to close their group, so they are still drawn, at
  // alpha 0, where a finished file would draw nothing.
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
  // The two clock values stand for the last tick and the current one. A factor of 0.5 draws at
  // 0.4, halfway through the 0.8 second fade of a 5 second window, hence 127.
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
        Placed("CREDITS\n" +
               Entry({.strTitle = "A", .strTime = "5", .strAlignment = c.strAlignment, .strPosition = "320,100"}));
    // The scale is 960 / 480 = 2, so the position 320,100 lands at 640,200, and the text sizes
    // double too.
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
      // The same x goes to all three calls; the alignment lies in which call is made, not in a
      // shifted position.
      EXPECT_EQ(at[i].iX, 640);
      EXPECT_EQ(at[i].iY, aiY[i]);
      EXPECT_FLOAT_EQ(at[i].fScaling, afScaling[i]);
    }
    // The lists are compared whole, so a second font set for a left or right entry would fail here
    // as much as one missing for a centred entry.
    EXPECT_EQ(FontsFrom(iMark), c.astrFonts);
  }
}

TEST_F(CreditsHolderTest, EachHolderDrawsItsOwnCreditsWhenAnotherEnds) {
  WriteText("One.txt", "CREDITS\n" + Entry("One", "5"));
  WriteText("Two.txt", "CREDITS\n" + Entry("Two", "5"));
  Play(Controller() + Listener("A") + CreditsHolder("One.txt", "H1") + CreditsHolder("Two.txt", "H2"));
  CCreditsHolder *pen1 = Holder<CCreditsHolder>("H1");
  CCreditsHolder *pen2 = Holder<CCreditsHolder>("H2");
  CDrawPort dp;
  // Both holders make their loading draw before H1 is stopped, so credits kept in common would be
  // gone or be the wrong ones by the time H2 draws again.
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

// ---- a saved run

TEST_F(CreditsHolderTest, LoadedHolderDrawsTheGroupDueAtItsClock) {
  CCreditsHolder *pen = Placed("CREDITS\n" + Entry("A", "5"));
  // Forty ticks of 0.05 bring the clock to 2 seconds, well inside the 5 second window of "A".
  SendTo("T", EStart(), 40);
  CDrawPort dp;
  DrawCredits(pen, &dp);
  CCreditsHolder *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  // The loaded holder has to load its credits again on its first draw, so the mark comes after it
  // and the second draw is the one checked.
  DrawCredits(penLoaded, &dp);
  const size_t iMark = DrawMark();
  DrawCredits(penLoaded, &dp);
  EXPECT_EQ(Titles(TextsFrom(iMark)), "A");
}

}  // namespace
