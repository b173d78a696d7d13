// The text effect holder's own cases (what it shares with the HUD picture holder is in
// test_view_overlay_holders.cpp): every line of its file, files that cannot be read, its lines centred on
// the recording port as a block by the port's height, a file gone at the first draw, the player's view
// drawing it, and the text read again after a load.
#include "OverlayHolderHarness.h"

namespace {

// Fixture for the holder's tests. Placed writes the text file and plays a world holding the
// holder; Showing goes further, reading the text and setting the clock inside the time it is
// shown; Drawn then gives what one draw put on a port.
class TextFXHolderTest : public OverlayHolderTest<TextFXKind> {
protected:
  // The default name "T" is the one the tests below pass to SendTo, so a holder given another name
  // would miss their events.
  static std::string TextHolder(const char *strFile, const std::string &strMore = "", const char *strName = "T") {
    return HolderLines(strFile, strMore, strName);
  }
  // Places the holder without drawing it, so its text is still unread on return. That lets a test
  // remove the file before the first draw. strMore holds further property lines, each with its own
  // line feed.
  CTextFXHolder *Placed(const std::string &strText, const std::string &strMore = "") {
    WriteText("Text.txt", strText);
    Play(Controller() + TextHolder("Text.txt", strMore));
    return Holder<CTextFXHolder>();
  }
  // What one draw put on a port of that size, and what it returned.
  static std::vector<Text> Drawn(CTextFXHolder *pen, PIX pixWidth = 640, PIX pixHeight = 480,
                                 BOOL *pbResult = nullptr) {
    return TextsFrom(DrawOnce(pen, pixWidth, pixHeight, pbResult));
  }
  // The holder of that text started long ago and never stopped, and its text read for drawing.
  CTextFXHolder *Showing(const std::string &strText) {
    CTextFXHolder *pen = Placed(strText);
    // This uses up the first draw, the one that reads the file, so that a later Drawn shows
    // drawing alone.
    Loaded(pen);
    At(100.0f);
    // With the clock at 100 the holder has been on for 90 seconds and its end is far off.
    ShownFromTo(pen, 10.0f, 1000000.0f);
    return pen;
  }
  static std::vector<std::string> Strings(const std::vector<Text> &at) {
    std::vector<std::string> astr;
    for (const Text &t : at) astr.push_back(t.strText);
    return astr;
  }
};

// ---- the class

TEST_F(TextFXHolderTest, FreshHolderHasNeitherReadNorFailed) {
  auto *penNew = static_cast<CTextFXHolder *>(Create(TextFXKind::strClassFile));
  EXPECT_FALSE(penNew->m_bLoadFailed);
  EXPECT_FALSE(penNew->m_bLoaded);
}

// ---- the file

TEST_F(TextFXHolderTest, EveryLineOfTheFileIsALineOfTheText) {
  // A line feed ends a line and does not begin another: "one\ntwo\n" is two lines, while
  // "\none\n\n" is three, the first and last empty. An empty file has no line at all, yet reading
  // it succeeds.
  const struct {
    const char *strCase;
    std::string strText;
    std::vector<std::string> astrLines;
  } aCases[] = {
      {"an empty file", "", {}},
      {"lines ending in line feeds", "one\ntwo\n", {"one", "two"}},
      {"a last line without one", "one\ntwo", {"one", "two"}},
      {"empty lines kept", "\none\n\n", {"", "one", ""}},
      {"carriage returns dropped", "one\r\ntwo\r\n", {"one", "two"}},
      {"a byte-order mark skipped", "\xEF\xBB\xBFone\ntwo\n", {"one", "two"}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    WriteText("Text.txt", c.strText);
    SharedTextLines stl;
    ASSERT_TRUE(stl.Read(CTFileName("Text.txt")));
    EXPECT_TRUE(stl.Holds(CTFileName("Text.txt")));
    ASSERT_EQ(stl.Lines().size(), c.astrLines.size());
    for (size_t i = 0; i < c.astrLines.size(); i++) EXPECT_EQ(stl.Lines()[i], c.astrLines[i].c_str());
  }
}

TEST_F(TextFXHolderTest, FileThatCannotBeReadLeavesTheLinesEmptyAndHoldingNothing) {
  WriteText("Text.txt", "one\n");
  for (const char *strFile : {"Missing.txt", "..\\Text.txt", "/etc/passwd", ""}) {
    SCOPED_TRACE(strFile);
    SharedTextLines stl;
    // A good read comes first, so that the failed one has lines and a held name to drop; neither
    // the old name nor the failed one may be held afterwards.
    ASSERT_TRUE(stl.Read(CTFileName("Text.txt")));
    EXPECT_FALSE(stl.Read(CTFileName(strFile)));
    EXPECT_TRUE(stl.Lines().empty());
    EXPECT_FALSE(stl.Holds(CTFileName("Text.txt")));
    EXPECT_FALSE(stl.Holds(CTFileName(strFile)));
  }
}

// ---- drawing

TEST_F(TextFXHolderTest, FirstDrawMarksTheTextRead) {
  CTextFXHolder *pen = Placed("one\n");
  Loaded(pen);
  EXPECT_TRUE(pen->m_bLoaded);
}

// A line's height is the port's height x 20 / 360 in whole pixels: 480 gives 26, 18 gives 1, 17
// gives 0 and so no line. At 480, three lines make a block of 78, which starts at (480 - 78) / 2 =
// 201; of thirty only 480 / 26 = 18 fit, 468 high, starting at 6.
TEST_F(TextFXHolderTest, LinesAreCentredAsABlockInLinesOfTwentyUnitsOnThreeHundredSixty) {
  const struct {
    const char *strCase;
    INDEX ctLines;
    PIX pixWidth, pixHeight;
    INDEX ctDrawn, iFirstY, iLineHeight;
  } aCases[] = {
      {.strCase = "three lines on 640 x 480", .ctLines = 3, .pixWidth = 640, .pixHeight = 480, .ctDrawn = 3,
       .iFirstY = 201, .iLineHeight = 26},
      {.strCase = "three lines on 1280 x 720", .ctLines = 3, .pixWidth = 1280, .pixHeight = 720, .ctDrawn = 3,
       .iFirstY = 300, .iLineHeight = 40},
      {.strCase = "more lines than 480 lines hold", .ctLines = 30, .pixWidth = 640, .pixHeight = 480, .ctDrawn = 18,
       .iFirstY = 6, .iLineHeight = 26},
      {.strCase = "a port of 18 lines holds 18 of a pixel", .ctLines = 30, .pixWidth = 64, .pixHeight = 18,
       .ctDrawn = 18, .iFirstY = 0, .iLineHeight = 1},
      {.strCase = "a port of 17 lines holds none", .ctLines = 3, .pixWidth = 64, .pixHeight = 17, .ctDrawn = 0,
       .iFirstY = 0, .iLineHeight = 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CTextFXHolder *pen = Showing(NumberedLines(c.ctLines));
    BOOL bResult = FALSE;
    const std::vector<Text> at = Drawn(pen, c.pixWidth, c.pixHeight, &bResult);
    EXPECT_TRUE(bResult);
    ASSERT_EQ((INDEX)at.size(), c.ctDrawn);
    for (INDEX i = 0; i < c.ctDrawn; i++) {
      EXPECT_EQ(at[i].strCall, "PutTextC");
      EXPECT_EQ(at[i].strText, "line " + std::to_string(i));
      EXPECT_EQ(at[i].iX, c.pixWidth / 2);
      EXPECT_EQ(at[i].iY, c.iFirstY + i * c.iLineHeight) << i;
      // The scale goes by the height alone and is not rounded as the line height is: 480 gives
      // 1.333, 720 gives 2.
      EXPECT_FLOAT_EQ(at[i].fScaling, (FLOAT)c.pixHeight / 360.0f);
      EXPECT_EQ(at[i].ulColour, 0xFFFFFFFFu);
    }
  }
}

TEST_F(TextFXHolderTest, EmptyFileLoadsAndDrawsNoLine) {
  CTextFXHolder *pen = Showing("");
  BOOL bResult = FALSE;
  EXPECT_TRUE(Drawn(pen, 640, 480, &bResult).empty());
  // No lines is not a failure: the draw still returns TRUE, unlike the draw of a file that is
  // gone.
  EXPECT_TRUE(bResult);
  EXPECT_FALSE(pen->m_bLoadFailed);
}

TEST_F(TextFXHolderTest, FileGoneAtTheFirstDrawTurnsThisHoldersDrawingOff) {
  CTextFXHolder *pen = Placed("one\n");
  RemoveText("Text.txt");
  BOOL bResult = TRUE;
  EXPECT_TRUE(Drawn(pen, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult);
  EXPECT_TRUE(pen->m_bLoadFailed);
  // The file is back, but m_bLoadFailed stays set and keeps the holder from reading it.
  WriteText("Text.txt", "one\n");
  EXPECT_TRUE(Drawn(pen, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult) << "the holder does not try again";
}

// ---- the player's view and a saved game

TEST_F(TextFXHolderTest, ShownHolderIsDrawnByThePlayersView) {
  CPlayer *ppl = Ava();
  Placed("one\ntwo\n", "  \"Fade in time\" = 0\n");
  SendTo("T", EStart());
  CDrawPort dp(640, 480);
  ASSERT_TRUE(dp.Lock());
  ppl->RenderGameView(&dp, reinterpret_cast<void *>(uintptr_t(1)));
  // The mark is taken after a first view, so only what the second one draws is looked at.
  const size_t iMark = DrawMark();
  ppl->RenderGameView(&dp, reinterpret_cast<void *>(uintptr_t(1)));
  dp.Unlock();
  std::vector<std::string> astr;
  for (const Text &t : TextsFrom(iMark)) {
    // The text is picked by its place: two lines of 26 on 480 start at (480 - 52) / 2 = 214, the
    // second at 240, both centred on 320.
    if (t.strCall == "PutTextC" && t.iX == 320 && (t.iY == 214 || t.iY == 240)) astr.push_back(t.strText);
  }
  EXPECT_EQ(astr, (std::vector<std::string>{"one", "two"}));
}

TEST_F(TextFXHolderTest, LoadedHolderReadsItsTextAgainAtItsFirstDraw) {
  CTextFXHolder *pen = Placed("one\ntwo\n", "  \"Auto fade out time\" = 1\n");
  SendTo("T", EStart(), 4);
  Loaded(pen);
  CTextFXHolder *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  // The loaded holder comes back with its text unread, so its next draw has to go to the file.
  EXPECT_FALSE(penLoaded->m_bLoaded);
  Loaded(penLoaded);
  EXPECT_EQ(Strings(Drawn(penLoaded)), (std::vector<std::string>{"one", "two"}));
}

}  // namespace
