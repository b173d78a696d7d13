// The scroll holder's own cases (what it shares with the credits holder is in
// test_logic_screen_text_holders.cpp): every line of its file, its rows drawn into the recording draw
// port by its clock and the port's size, and its run ending by itself once the text has gone by.
#include "ScreenTextHolderHarness.h"

namespace {

// Binds the shared fixture to ScrollKind, so these tests are plain TEST_F cases that call its
// helpers without this->. Rows are checked through RowsAt, which sets the clock by hand, while
// tests of the run let ticks move the clock and watch the controller's slot.
class ScrollHolderTest : public ScreenTextHolderTest<ScrollKind> {
protected:
  static std::string ScrollHolder(const char *strFile, const char *strName = "T") {
    return HolderLines(strFile, strName);
  }
  // The rows drawn at t into a port of that size, after the first draw has loaded the text.
  static std::vector<Text> RowsAt(CScrollHolder *pen, FLOAT t, PIX pixWidth, PIX pixHeight, FLOAT *pfResult = nullptr) {
    CDrawPort dp(pixWidth, pixHeight);
    // The first draw only loads and records no rows, so it is made and thrown away here. It must
    // come before the mark and the measured draw, or a fresh holder would return no rows.
    if (!pen->m_bDataLoaded) DrawScrollText(pen, &dp);
    ClockAt(pen, t);
    const size_t iMark = DrawMark();
    const FLOAT fResult = DrawScrollText(pen, &dp);
    if (pfResult != nullptr) *pfResult = fResult;
    return TextsFrom(iMark);
  }
  // Runs ticks until the controller's scroll slot is empty again; the ticks it took, or -1.
  INDEX TicksUntilWithdrawn(INDEX ctMax) {
    // The tick runs before the slot is looked at, so a holder withdrawn by the very first tick
    // gives 1, and 0 is never returned.
    for (INDEX i = 1; i <= ctMax; i++) {
      m_pwo->RunTicks(1);
      if (Active() == nullptr) return i;
    }
    return -1;
  }
};

// ---- the class

TEST_F(ScrollHolderTest, ScrollsALineASecondUnlessToldOtherwise) {
  CScrollHolder *pen = Placed("");
  ASSERT_NE(pen, nullptr);
  EXPECT_FLOAT_EQ(pen->m_fSpeed, 1.0f);
}

TEST_F(ScrollHolderTest, EveryLineOfTheFileIsALineOfTheScrollEmptyOnesIncluded) {
  const struct {
    const char *strCase;
    std::string strText;
    std::vector<std::string> astrLines;
  } aCases[] = {
      {"an empty file", "", {}},
      {"lines ending in line feeds", "one\ntwo\n", {"one", "two"}},
      {"a last line without one", "one\ntwo", {"one", "two"}},
      {"empty lines", "\none\n\n\ntwo\n", {"", "one", "", "", "two"}},
      {"spaces kept", "  centred  \n", {"  centred  "}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    WriteText("Scroll.txt", c.strText);
    // The vector starts with two strings in it, so the empty file passes only if the reader drops
    // what was there before; a reader that merely appended would fail each case.
    std::vector<CTString> astr(2);
    ASSERT_TRUE(ReadScrollFile(CTFileName("Scroll.txt"), astr));
    ASSERT_EQ(astr.size(), c.astrLines.size());
    for (size_t i = 0; i < astr.size(); i++) EXPECT_EQ(astr[i], c.astrLines[i].c_str());
  }
}

// ---- drawing

TEST_F(ScrollHolderTest, RowsFollowThePortsHeightAndTheClock) {
  const struct {
    const char *strCase;
    PIX pixWidth, pixHeight;
    FLOAT t;
    INDEX ctRows, iFirstY, iLineHeight;
    INDEX iRowOfLine0;  // -1: line 0 is not drawn
    FLOAT fScaling;
  } aCases[] = {
      {.strCase = "720 high at the start", .pixWidth = 1280, .pixHeight = 720, .t = 0.0f, .ctRows = 19, .iFirstY = 0,
       .iLineHeight = 40, .iRowOfLine0 = 18, .fScaling = 2.0f},
      {.strCase = "720 high half a line on", .pixWidth = 1280, .pixHeight = 720, .t = 0.5f, .ctRows = 19,
       .iFirstY = -20, .iLineHeight = 40, .iRowOfLine0 = 18, .fScaling = 2.0f},
      {.strCase = "720 high two and a quarter lines on", .pixWidth = 1280, .pixHeight = 720, .t = 2.25f, .ctRows = 19,
       .iFirstY = -10, .iLineHeight = 40, .iRowOfLine0 = 16, .fScaling = 2.0f},
      {.strCase = "480 high: lines of 26 pixels", .pixWidth = 640, .pixHeight = 480, .t = 0.0f, .ctRows = 19,
       .iFirstY = 0, .iLineHeight = 26, .iRowOfLine0 = 18, .fScaling = 480.0f / 360.0f},
      {.strCase = "far on: line 0 has gone", .pixWidth = 1280, .pixHeight = 720, .t = 30.0f, .ctRows = 19, .iFirstY = 0,
       .iLineHeight = 40, .iRowOfLine0 = -1, .fScaling = 2.0f},
      {.strCase = "10 high: lines of a pixel", .pixWidth = 64, .pixHeight = 10, .t = 0.0f, .ctRows = 11, .iFirstY = 0,
       .iLineHeight = 1, .iRowOfLine0 = 10, .fScaling = 10.0f / 360.0f},
      {.strCase = "no height at all", .pixWidth = 64, .pixHeight = 0, .t = 0.0f, .ctRows = 1, .iFirstY = 0,
       .iLineHeight = 1, .iRowOfLine0 = 0, .fScaling = 0.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CScrollHolder *pen = Placed(NumberedLines(40));
    const std::vector<Text> at = RowsAt(pen, c.t, c.pixWidth, c.pixHeight);
    // The count must hold before the loop indexes the rows. Rows with no line of text to show are
    // recorded as well, which is why 19 come back even at the start.
    ASSERT_EQ((INDEX)at.size(), c.ctRows);
    for (INDEX i = 0; i < c.ctRows; i++) {
      EXPECT_EQ(at[i].strCall, "PutTextC");
      EXPECT_EQ(at[i].iX, c.pixWidth / 2);
      EXPECT_EQ(at[i].iY, c.iFirstY + i * c.iLineHeight) << i;
      EXPECT_FLOAT_EQ(at[i].fScaling, c.fScaling);
      EXPECT_EQ(at[i].ulColour, 0xFFFFFFFFu);
      if (i == c.iRowOfLine0) {
        EXPECT_EQ(at[i].strText, "line 0");
      }
    }
    if (c.iRowOfLine0 < 0) {
      for (const Text &tx : at) EXPECT_NE(tx.strText, "line 0");
    }
  }
}

TEST_F(ScrollHolderTest, EmptyLinesAreScrolledAsEmptyRows) {
  CScrollHolder *pen = Placed("top\n\n\nbottom\n");
  // Three lines on: "top" in row 15 of the 720-high port, "bottom" in the last.
  const std::vector<Text> at = RowsAt(pen, 3.0f, 1280, 720);
  ASSERT_EQ(at.size(), 19u);
  EXPECT_EQ(at[15].strText, "top");
  EXPECT_EQ(at[16].strText, "");
  EXPECT_EQ(at[17].strText, "");
  EXPECT_EQ(at[18].strText, "bottom");
}

TEST_F(ScrollHolderTest, DrawSaysHowMuchOfThePortTheTextStillFills) {
  CScrollHolder *pen = Placed(NumberedLines(40));
  // The answer is the lines still to go out of 18, capped at 1, with 40 + 18 = 58 in all. At 50
  // that leaves 8 / 18. The clock counts in whole lines, so 57.5 still gives 1 / 18 and not half
  // of that, and from 58 on it is 0.
  const struct {
    FLOAT t;
    FLOAT fResult;
  } aCases[] = {{0.0f, 1.0f}, {40.0f, 1.0f}, {50.0f, 8.0f / 18.0f}, {57.5f, 1.0f / 18.0f}, {58.5f, 0.0f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.t);
    FLOAT fResult = -1.0f;
    RowsAt(pen, c.t, 1280, 720, &fResult);
    EXPECT_FLOAT_EQ(fResult, c.fResult);
  }
}

// Drawing is off for good (what all screen-text holders share) while the run goes on and ends by itself.
TEST_F(ScrollHolderTest, FileGoneAtTheFirstDrawTurnsDrawingOffWhileTheRunGoesOn) {
  CScrollHolder *pen = Placed("");
  SendTo("T", EStart());
  RemoveText("Scroll.txt");
  CDrawPort dp(1280, 720);
  const size_t iMark = DrawMark();
  EXPECT_FLOAT_EQ(DrawScrollText(pen, &dp), 0.0f);
  EXPECT_FLOAT_EQ(DrawScrollText(pen, &dp), 0.0f);
  EXPECT_TRUE(TextsFrom(iMark).empty());
  // An empty text runs for 18 s at a line a second, which is 360 ticks, so 400 leave some room. A
  // result of -1 would mean that the run never ended.
  EXPECT_GT(TicksUntilWithdrawn(400), 0);
}

TEST_F(ScrollHolderTest, EachHolderDrawsItsOwnTextWhenAnotherEnds) {
  WriteText("One.txt", "one\n");
  WriteText("Two.txt", "two\n");
  Play(Controller() + Listener("A") + ScrollHolder("One.txt", "H1") + ScrollHolder("Two.txt", "H2"));
  CScrollHolder *pen1 = Holder<CScrollHolder>("H1");
  CScrollHolder *pen2 = Holder<CScrollHolder>("H2");
  // Both texts are loaded before the first holder stops. A stopped holder gives up its text, so
  // lines kept in common would be missing from the second one's rows afterwards.
  RowsAt(pen1, 0.0f, 1280, 720);
  RowsAt(pen2, 0.0f, 1280, 720);
  SendTo("H1", EStart());
  SendTo("H1", EStop());
  const std::vector<Text> at = RowsAt(pen2, 0.0f, 1280, 720);
  ASSERT_EQ(at.size(), 19u);
  EXPECT_EQ(at[18].strText, "two");
}

// ---- the run

TEST_F(ScrollHolderTest, RunEndsByItselfOnceTheTextAndEighteenLinesHaveGoneBy) {
  const struct {
    const char *strCase;
    INDEX ctLines;
    FLOAT tmEnd;
  } aCases[] = {{"an empty file", 0, 18.0f}, {"forty lines", 40, 58.0f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CPlayer *ppl = Ava(FLOAT3D(2, 0, 0));
    CScrollHolder *pen = Placed(NumberedLines(c.ctLines));
    // No tick is run with the start, so the ticks counted below begin with the clock at 0. The
    // controller's slot is nevertheless filled at once.
    SendTo("T", EStart(), 0);
    EXPECT_EQ(Wsc()->m_penActiveScroll.ep_pen, pen);
    const size_t iMark = ConsoleMark();
    // The limit of 2000 ticks is 100 s, well above the longest case: 58 s, or 1160 ticks.
    const INDEX ctTicks = TicksUntilWithdrawn(2000);
    // The tick that brings the clock to the end ends the run.
    EXPECT_NEAR(ctTicks * (FLOAT)CTimer::TickQuantum, c.tmEnd, CTimer::TickQuantum * 1.01);
    // The clock is a sum of many float steps and may reach the end a tick early or late, hence a
    // tolerance of just over one tick.
    EXPECT_NEAR(pen->m_fMyTimer, c.tmEnd, CTimer::TickQuantum * 1.01);
    EXPECT_EQ(Announced(EScroll::Code), 2u);
    EXPECT_EQ(Lines("listener A", iMark), std::vector<std::string>{TriggeredBy("A", ppl)});
    EXPECT_TRUE(pen->m_astrLines.empty());
  }
}

TEST_F(ScrollHolderTest, LoadedHolderDrawsTheRowsDueAtItsClock) {
  CScrollHolder *pen = Placed(NumberedLines(40));
  SendTo("T", EStart(), 40);
  RowsAt(pen, 2.0f, 1280, 720);
  CScrollHolder *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  const std::vector<Text> at = RowsAt(penLoaded, 2.0f, 1280, 720);
  ASSERT_EQ(at.size(), 19u);
  EXPECT_EQ(at[18].strText, "line 2");
}

}  // namespace
