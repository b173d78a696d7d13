// The state-stack listing for level designers: the target's states with their handler names on the
// left of the screen, only while the engine's debug integer 9 holds 12345.
#include "HudHarness.h"
#include "standins/StandinEvents.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/View/HudStateStack.h>

namespace {

constexpr const char *SHOW = "tmp_ai[9] = 12345;";

}  // namespace

class HudStateStackTest : public HudTest {
protected:
  void TearDown() override {
    SetStateStackTarget(nullptr);
    HudTest::TearDown();
  }
  // The listing's lines of one pass: the texts at its left margin (the player list and the match
  // information put texts of their own).
  std::vector<CRecordedCall> Listing(PIX pixWidth = 640, PIX pixHeight = 480) {
    CDrawPort dp(pixWidth, pixHeight);
    std::vector<CRecordedCall> ac = Calls(Draw(dp), "PutText");
    std::erase_if(ac, [](const CRecordedCall &c) { return c.afArgs.empty() || c.afArgs[0] != 1.0f; });
    return ac;
  }
  static PIX LineHeight() { return _pfdConsoleFont->GetHeight(); }
};

// The header on top, the innermost state right under it, Main's on the bottom line, which ends at 83 %
// of the port's height; each state with the handler name its class or a base gives it.
TEST_F(HudStateStackTest, ListsTheTargetsStatesFromTheInnermostDown) {
  CEntityPointer pen = Create("Classes\\TestProcDerived.ecl");
  pen->Initialize();  // Main calls the derived Work, which calls the base's, which waits
  SetStateStackTarget(pen.get());
  _pShell->Execute(SHOW);
  struct Case {
    PIX pixWidth, pixHeight;
    PIX pixBase;
  } const acCases[] = {{640, 480, 398}, {1024, 768, 637}};
  for (const Case &c : acCases) {
    const std::vector<CRecordedCall> ac = Listing(c.pixWidth, c.pixHeight);
    const std::vector<std::string> astrLines = {"-- stack of ''(ProcDerived)@10s\n", "0x232a0011 WaitForActivate\n",
                                                "0x232b0001 CallBaseWork\n", "0x232a0001 CallWork\n"};
    ASSERT_EQ(ac.size(), astrLines.size()) << c.pixHeight;
    for (size_t i = 0; i < ac.size(); i++) {
      EXPECT_EQ(ac[i].strText, astrLines[i].c_str()) << c.pixHeight;
      EXPECT_EQ(ac[i].afArgs[0], 1) << c.pixHeight;
      EXPECT_EQ(ac[i].afArgs[1], c.pixBase - (PIX)(4 - i) * LineHeight()) << c.pixHeight << " " << i;
      EXPECT_EQ(ac[i].afArgs[2], 1.0f) << "text scaling";
      EXPECT_EQ(ac[i].ulColor, HUD_COL_HUD | ALPHA);
    }
  }
  // The listing follows the stack: the work done, Main returns and the machine ends.
  pen->SendEvent(EActivate());
  _pTimer->tm_iTick = 230;
  const std::vector<CRecordedCall> ac = Listing();
  ASSERT_EQ(ac.size(), 1u);
  EXPECT_EQ(ac[0].strText, "-- stack of ''(ProcDerived)@11.5s\n");
  EXPECT_EQ(ac[0].afArgs[1], 398 - LineHeight());
}

TEST_F(HudStateStackTest, ShownOnlyAtTwelveThousandThreeHundredFortyFiveInElementNine) {
  CEntityPointer pen = Create("Classes\\TestProcDerived.ecl");
  pen->Initialize();
  SetStateStackTarget(pen.get());
  EXPECT_TRUE(Listing().empty()) << "off by default";
  for (const char *strCommand : {"tmp_ai[9] = 0;", "tmp_ai[9] = 12344;", "tmp_ai[9] = 12346;", "tmp_ai[9] = -12345;",
                                 "tmp_ai[9] = 0; tmp_ai[8] = 12345;"}) {
    _pShell->Execute(strCommand);
    EXPECT_TRUE(Listing().empty()) << strCommand;
  }
  _pShell->Execute(SHOW);
  EXPECT_EQ(tmp_ai[9], 12345);
  EXPECT_EQ(Listing().size(), 4u);
  // Without a target, nothing.
  SetStateStackTarget(nullptr);
  EXPECT_TRUE(Listing().empty());
  // The engine's debug integers start at 0 again with a cleared shell.
  _pShell->Clear();
  EXPECT_EQ(tmp_ai[9], 0);
  EXPECT_EQ(_pShell->GetINDEX("tmp_ai", 9), 0);
}

// A rational entity whose machine has not started, or an entity without states, shows its header alone,
// one line above the base.
TEST_F(HudStateStackTest, ATargetWithoutStatesShowsTheHeaderAlone) {
  struct Case {
    const char *strClass;
    const char *strHeader;
  } const acCases[] = {
      {"Classes\\TestProbe.ecl", "-- stack of ''(Probe)@10s\n"},
      {"Classes\\TestPlainProbe.ecl", "-- stack of ''(PlainProbe)@10s\n"},
  };
  _pShell->Execute(SHOW);
  for (const Case &c : acCases) {
    CEntityPointer pen = Create(c.strClass);
    SetStateStackTarget(pen.get());
    const std::vector<CRecordedCall> ac = Listing();
    ASSERT_EQ(ac.size(), 1u) << c.strClass;
    EXPECT_EQ(ac[0].strText, c.strHeader);
    EXPECT_EQ(ac[0].afArgs[1], 398 - LineHeight());
    SetStateStackTarget(nullptr);
  }
}

// As a level sets it up: the display entity hands the HUD its target, and the listing goes with it.
TEST_F(HudStateStackTest, ALevelsDisplayShowsItsTargetUntilTheDisplayGoes) {
  Level("entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Gate\"\nend\n"
        "entity \"Classes\\EntityStateDisplay.ecl\"\n  \"Name\" = \"D\"\n  \"Target\" = @\"Gate\"\nend\n");
  m_pwo->RunTicks(3);
  _pShell->Execute(SHOW);
  const std::vector<CRecordedCall> ac = Listing();
  auto *penGate = dynamic_cast<CRationalEntity *>(Named("Gate"));
  ASSERT_NE(penGate, nullptr);
  ASSERT_FALSE(penGate->en_stslStateStack.empty());
  ASSERT_EQ(ac.size(), penGate->en_stslStateStack.size() + 1);
  EXPECT_EQ(std::string(ac[0].strText.c_str()).rfind("-- stack of 'Gate'(Trigger)@", 0), 0u) << ac[0].strText;
  // The first level at the bottom, named from the trigger's own table.
  const std::string strBottom = ac.back().strText.c_str();
  const std::string strId = CTString::Format("0x%08x ", (unsigned)penGate->en_stslStateStack[0].sse_slState).c_str();
  EXPECT_EQ(strBottom.rfind(strId, 0), 0u) << strBottom;
  EXPECT_GT(strBottom.size(), strId.size() + 1) << "a handler name";
  Named("D")->Destroy();
  EXPECT_TRUE(Listing().empty());
}

// The engine's lookup of a state's handler name: the class's own table first, then its bases'.
TEST_F(HudStateStackTest, HandlerNamesComeFromTheClassOrItsBases) {
  CEntityPointer pen = Create("Classes\\TestProcDerived.ecl");
  const CDLLEntityClass *pdec = pen->GetClass();
  struct Case {
    SLONG slState;
    const char *strName;
  } const acCases[] = {
      {0x232b0001, "CallBaseWork"},     // the class's own
      {0x232b0010, "Work"},             // its override
      {0x232a0011, "WaitForActivate"},  // the base's
      {1, "Main"},                      // the base's Main
      {0x12345678, ""},                 // nobody's
  };
  for (const Case &c : acCases) EXPECT_STREQ(pdec->HandlerNameForState(c.slState), c.strName) << std::hex << c.slState;
}
