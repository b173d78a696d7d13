// The text effect holder placed by level text behind a world settings controller: its file read at the
// level's start and again at its first draw, its lines centred on the recording port as a block by the
// port's height, its fades, and its life with the controller.
#include "ScreenTextHarness.h"
#include <Vorlund/View/TextFXHolder.h>

namespace {

class TextFXHolderTest : public ScreenTextTest {
protected:
  static std::string TextHolder(const char *strFile, const std::string &strMore = "", const char *strName = "T") {
    return Named("Classes\\TextFXHolder.ecl", std::string("  \"Text file\" = \"") + strFile + "\"\n" + strMore, strName);
  }
  CTextFXHolder *Placed(const std::string &strText, const std::string &strMore = "") {
    WriteText("Text.txt", strText);
    Play(Controller() + TextHolder("Text.txt", strMore));
    return Holder<CTextFXHolder>();
  }
  static void At(FLOAT tm) { _pTimer->tm_iTick = (INDEX)(tm / CTimer::TickQuantum + 0.5); }
  // What one draw put on a port of that size, and what it returned.
  static std::vector<Text> Drawn(CTextFXHolder *pen, PIX pixWidth = 640, PIX pixHeight = 480, BOOL *pbResult = nullptr) {
    CDrawPort dp(pixWidth, pixHeight);
    dp.Lock();
    const size_t iMark = DrawMark();
    const BOOL bResult = pen->DrawTextFX(&dp);
    if (pbResult != nullptr) *pbResult = bResult;
    EXPECT_EQ(dp.dp_ctLocks, 1) << "the port is left locked as it came";
    return TextsFrom(iMark);
  }
  // The first draw reads the text and draws nothing.
  static void Loaded(CTextFXHolder *pen) {
    BOOL bResult = FALSE;
    EXPECT_TRUE(Drawn(pen, 640, 480, &bResult).empty());
    EXPECT_TRUE(bResult);
  }
  // The holder started long ago and never stopped, and its text read for drawing.
  CTextFXHolder *Showing(const std::string &strText) {
    CTextFXHolder *pen = Placed(strText);
    Loaded(pen);
    At(100.0f);
    pen->m_tmStarted = 10.0f;
    pen->m_tmStopped = 1000000.0f;
    return pen;
  }
  static std::vector<std::string> Strings(const std::vector<Text> &at) {
    std::vector<std::string> astr;
    for (const Text &t : at) astr.push_back(t.strText);
    return astr;
  }
};

// ---- the class

TEST_F(TextFXHolderTest, HolderIsAnEditorModelNamedAndDescribedByItsFile) {
  CTextFXHolder *pen = Placed("");
  ASSERT_NE(pen, nullptr);
  ExpectRows(pen, 7239, {{"Name", 1, 'N', 0x7F0000FF}, {"Text file", 3, 'T', 0x7F0000FF},
                         {"Fade in time", 6, 'I', 0x7F0000FF}, {"Fade out time", 7, 'O', 0x7F0000FF},
                         {"Auto fade out time", 8, 'A', 0x7F0000FF}});
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\MessageHolder.mdl");
  EXPECT_EQ(pen->GetDescription(), "Text");
  EXPECT_TRUE(pen->IsOfClass(vl::names::TextFXHolder));
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_TRUE(pen->IsImportant());
  EXPECT_EQ(std::string(CTextFXHolder::ClassRecord().dec_strIconFileName), "Thumbnails\\TextFXHodler.tbn");

  auto *penNew = static_cast<CTextFXHolder *>(Create("Classes\\TextFXHolder.ecl"));
  EXPECT_EQ(penNew->m_strName, "Text FX holder");
  EXPECT_FLOAT_EQ(penNew->m_tmStarted, 1000000.0f);
  EXPECT_FLOAT_EQ(penNew->m_tmStopped, 1000000.0f);
  EXPECT_FLOAT_EQ(penNew->m_tmFadeIn, 0.5f);
  EXPECT_FLOAT_EQ(penNew->m_tmFadeOut, 0.5f);
  EXPECT_FLOAT_EQ(penNew->m_tmAutoFadeOut, -1.0f);
  EXPECT_FALSE(penNew->m_bLoadFailed);
  EXPECT_FALSE(penNew->m_bLoaded);
}

// ---- the file

TEST_F(TextFXHolderTest, EveryLineOfTheFileIsALineOfTheText) {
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
    ASSERT_TRUE(stl.Read(CTFileName("Text.txt")));
    EXPECT_FALSE(stl.Read(CTFileName(strFile)));
    EXPECT_TRUE(stl.Lines().empty());
    EXPECT_FALSE(stl.Holds(CTFileName("Text.txt")));
    EXPECT_FALSE(stl.Holds(CTFileName(strFile)));
  }
}

TEST_F(TextFXHolderTest, FilesMissingOrOutsideTheDataRootLeaveTheHolderInert) {
  const struct {
    const char *strFile;
    size_t ctMessages;
  } aCases[] = {{"Missing.txt", 1}, {"..\\Text.txt", 1}, {"/etc/passwd", 1}, {"", 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strFile);
    FreshWorld();
    WriteText("Text.txt", "line\n");
    Play(Controller());
    // A level refuses such names as it loads; a save or a property changer may still set them.
    auto *pen = static_cast<CTextFXHolder *>(Create("Classes\\TextFXHolder.ecl"));
    pen->m_strName = "T";
    pen->m_fnmText = CTFileName(c.strFile);
    const size_t iMark = ConsoleMark();
    pen->Initialize();
    m_pwo->RunTicks(3);
    EXPECT_EQ(_pRecorder->rec_astrConsole.size() - iMark, c.ctMessages);
    SendTo("T", EStart());
    EXPECT_EQ(Announced(ETextFX::Code), 0u);
    EXPECT_FLOAT_EQ(pen->m_tmStarted, 1000000.0f);
    SendTo("T", EStop());
    EXPECT_FLOAT_EQ(pen->m_tmStopped, 1000000.0f);
  }
}

// ---- drawing

TEST_F(TextFXHolderTest, FirstDrawReadsTheTextAndNothingShowsBeforeTheStart) {
  CTextFXHolder *pen = Placed("one\n");
  Loaded(pen);
  EXPECT_TRUE(pen->m_bLoaded);
  BOOL bResult = TRUE;
  EXPECT_TRUE(Drawn(pen, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult) << "start time 1000000";
}

TEST_F(TextFXHolderTest, LinesAreCentredAsABlockInLinesOfTwentyUnitsOnThreeHundredSixty) {
  const struct {
    const char *strCase;
    INDEX ctLines;
    PIX pixWidth, pixHeight;
    INDEX ctDrawn, iFirstY, iLineHeight;
  } aCases[] = {
      {"three lines on 640 x 480", 3, 640, 480, 3, 201, 26},
      {"three lines on 1280 x 720", 3, 1280, 720, 3, 300, 40},
      {"more lines than 480 lines hold", 30, 640, 480, 18, 6, 26},
      {"a port of 18 lines holds 18 of a pixel", 30, 64, 18, 18, 0, 1},
      {"a port of 17 lines holds none", 3, 64, 17, 0, 0, 0},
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
      EXPECT_FLOAT_EQ(at[i].fScaling, (FLOAT)c.pixHeight / 360.0f);
      EXPECT_EQ(at[i].ulColour, 0xFFFFFFFFu);
    }
  }
}

TEST_F(TextFXHolderTest, EmptyFileLoadsAndDrawsNoLine) {
  CTextFXHolder *pen = Showing("");
  BOOL bResult = FALSE;
  EXPECT_TRUE(Drawn(pen, 640, 480, &bResult).empty());
  EXPECT_TRUE(bResult);
  EXPECT_FALSE(pen->m_bLoadFailed);
}

TEST_F(TextFXHolderTest, LinesFadeInFromTheStartAndOutFromTheStop) {
  const struct {
    const char *strCase;
    FLOAT tmStopped, tmNow;
    INDEX iAlpha;  // -1: not drawn
  } aCases[] = {
      {"at the start", 20.0f, 10.0f, 0},
      {"half faded in", 20.0f, 10.25f, 127},
      {"shown", 20.0f, 15.0f, 255},
      {"half faded out", 20.0f, 20.25f, 127},
      {"after the fade-out", 20.0f, 20.75f, -1},
      {"stopped in the fade-in, which wins while it lasts", 10.1f, 10.25f, 127},
  };
  CTextFXHolder *pen = Showing("one\ntwo\n");
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    pen->m_tmStopped = c.tmStopped;
    At(c.tmNow);
    const std::vector<Text> at = Drawn(pen);
    if (c.iAlpha < 0) {
      EXPECT_TRUE(at.empty());
      continue;
    }
    ASSERT_EQ(at.size(), 2u);
    for (const Text &t : at) EXPECT_EQ(t.ulColour, 0xFFFFFF00u | (ULONG)c.iAlpha);
  }
}

TEST_F(TextFXHolderTest, FileGoneAtTheFirstDrawTurnsThisHoldersDrawingOff) {
  CTextFXHolder *pen = Placed("one\n");
  RemoveText("Text.txt");
  BOOL bResult = TRUE;
  EXPECT_TRUE(Drawn(pen, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult);
  EXPECT_TRUE(pen->m_bLoadFailed);
  WriteText("Text.txt", "one\n");
  EXPECT_TRUE(Drawn(pen, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult) << "the holder does not try again";
}

TEST_F(TextFXHolderTest, EachHolderShowsItsOwnTextReadOnceWhileItIsShown) {
  WriteText("One.txt", "one\n");
  WriteText("Two.txt", "two\nzwei\n");
  Play(Controller() + TextHolder("One.txt", "", "H1") + TextHolder("Two.txt", "", "H2"));
  CTextFXHolder *pen1 = Holder<CTextFXHolder>("H1");
  CTextFXHolder *pen2 = Holder<CTextFXHolder>("H2");
  At(100.0f);
  for (CTextFXHolder *pen : {pen1, pen2}) {
    pen->m_tmStarted = 10.0f;
    pen->m_tmStopped = 1000000.0f;
  }
  const struct {
    CTextFXHolder *pen;
    std::vector<std::string> astrLines;
  } aTurns[] = {{pen1, {"one"}}, {pen2, {"two", "zwei"}}, {pen1, {"one"}}};
  for (const auto &c : aTurns) {
    SCOPED_TRACE(c.pen->GetName().c_str());
    // The holder's first draw since the lines held another file reads its own ...
    Loaded(c.pen);
    // ... and from then on every draw shows them, without reading again.
    for (INDEX i = 0; i < 3; i++) EXPECT_EQ(Strings(Drawn(c.pen)), c.astrLines);
  }
}

// ---- the life

TEST_F(TextFXHolderTest, StartShowsTheHolderAndStopWithdrawsItAfterTheFadeOut) {
  CTextFXHolder *pen = Placed("one\n", "  \"Fade out time\" = 1\n");
  SendTo("T", EStart());
  EXPECT_EQ(Wsc()->m_penActiveTextFX.ep_pen, pen);
  EXPECT_FLOAT_EQ(pen->m_tmStarted, 0.15f);
  SendTo("T", EStop(), 19);
  EXPECT_FLOAT_EQ(pen->m_tmStopped, 0.2f);
  EXPECT_EQ(Wsc()->m_penActiveTextFX.ep_pen, pen);
  m_pwo->RunTicks(2);
  EXPECT_EQ(Wsc()->m_penActiveTextFX.ep_pen, nullptr);
  EXPECT_EQ(Announced(ETextFX::Code), 2u);
}

TEST_F(TextFXHolderTest, AutomaticFadeOutOfNoTimeStartsTheFadeOutAtOnce) {
  CTextFXHolder *pen = Placed("one\n", "  \"Auto fade out time\" = 0\n");
  SendTo("T", EStart());
  m_pwo->RunTicks(1);
  EXPECT_NEAR(pen->m_tmStopped, pen->m_tmStarted, CTimer::TickQuantum * 1.01);
  EXPECT_EQ(Wsc()->m_penActiveTextFX.ep_pen, pen);
  m_pwo->RunTicks(11);
  EXPECT_EQ(Wsc()->m_penActiveTextFX.ep_pen, nullptr);
}

TEST_F(TextFXHolderTest, SecondStartAfterAFinishedFadeOutRegistersButDrawsNothing) {
  CTextFXHolder *pen = Placed("one\n");
  Loaded(pen);
  SendTo("T", EStart());
  SendTo("T", EStop(), 20);
  ASSERT_EQ(Wsc()->m_penActiveTextFX.ep_pen, nullptr);
  SendTo("T", EStart());
  EXPECT_EQ(Wsc()->m_penActiveTextFX.ep_pen, pen);
  BOOL bResult = TRUE;
  EXPECT_TRUE(Drawn(pen, 640, 480, &bResult).empty());
  EXPECT_FALSE(bResult) << "the stop and its fade-out lie in the past";
}

TEST_F(TextFXHolderTest, ShownHolderIsDrawnByThePlayersView) {
  CPlayer *ppl = Ava();
  Placed("one\ntwo\n", "  \"Fade in time\" = 0\n");
  SendTo("T", EStart());
  CDrawPort dp(640, 480);
  ASSERT_TRUE(dp.Lock());
  ppl->RenderGameView(&dp, reinterpret_cast<void *>(uintptr_t(1)));
  const size_t iMark = DrawMark();
  ppl->RenderGameView(&dp, reinterpret_cast<void *>(uintptr_t(1)));
  dp.Unlock();
  std::vector<std::string> astr;
  for (const Text &t : TextsFrom(iMark)) {
    if (t.strCall == "PutTextC" && t.iX == 320 && (t.iY == 214 || t.iY == 240)) astr.push_back(t.strText);
  }
  EXPECT_EQ(astr, (std::vector<std::string>{"one", "two"}));
}

TEST_F(TextFXHolderTest, SavedShownHolderLoadsAndSavesTheSameAndReadsItsTextAgainAtItsFirstDraw) {
  CTextFXHolder *pen = Placed("one\ntwo\n", "  \"Auto fade out time\" = 1\n");
  SendTo("T", EStart(), 4);
  Loaded(pen);
  const ULONG ulID = pen->en_ulID;
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  auto *penLoaded = dynamic_cast<CTextFXHolder *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_FALSE(penLoaded->m_bLoaded);
  Loaded(penLoaded);
  EXPECT_EQ(Strings(Drawn(penLoaded)), (std::vector<std::string>{"one", "two"}));
  // The automatic fade-out goes on in the loaded world.
  m_pwo->RunTicks(30);
  EXPECT_EQ(static_cast<CWorldSettingsController *>(m_pwo->EntityWithName("WSC"))->m_penActiveTextFX.ep_pen, nullptr);
}

}  // namespace
