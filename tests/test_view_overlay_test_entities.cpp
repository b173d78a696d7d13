// The two test overlay entities: the VFX renderer, a text effect holder that makes itself the world
// settings controller's text holder on its own and says so, and the visual-effects entity, which only
// reports on the console.
#include "ScreenTextHarness.h"
#include <Vorlund/View/VFXRenderer.h>
#include <Vorlund/View/VisualEffects.h>

namespace {

// Builds small worlds from entity text, sends start and stop events, and reads the outcome back
// from console lines, recorded draw calls, recorded events, entity fields and saved bytes. Most
// checks take a mark first and compare only what was added after it, so the mark has to come
// before the action under test. Text files are written before the world is played, because the
// renderer reads its file while the world starts up. A renderer and a text holder keep their lines
// in two separate global stores, while the controller's single active-holder pointer is what they
// compete for.
class OverlayTestEntitiesTest : public ScreenTextTest {
protected:
  // The text file property is written first and strMore follows it unchanged, so strMore has to
  // bring its own indentation and line end.
  static std::string Overlay(const char *strClassFile, const char *strFile, const char *strName,
                             const std::string &strMore = "") {
    return Named(strClassFile, std::string("  \"Text file\" = \"") + strFile + "\"\n" + strMore, strName);
  }
  static std::string Renderer(const char *strFile, const char *strName = "V", const std::string &strMore = "") {
    return Overlay("Classes\\VFXRenderer.ecl", strFile, strName, strMore);
  }
  static std::string TextHolder(const char *strFile, const char *strName = "H", const std::string &strMore = "") {
    return Overlay("Classes\\TextFXHolder.ecl", strFile, strName, strMore);
  }
  // The mark is taken after the lock, so the result holds only what DrawTextFX itself put on this
  // fresh port.
  static std::vector<Text> Drawn(CTextFXHolder *pen) {
    CDrawPort dp(640, 480);
    dp.Lock();
    const size_t iMark = DrawMark();
    pen->DrawTextFX(&dp);
    return TextsFrom(iMark);
  }
  // A size mismatch returns from this helper before the loop can index past the shorter list, but
  // the calling test carries on. Scaling is compared exactly, without a tolerance, since both
  // sides are expected to come from the same arithmetic.
  static void ExpectSameTexts(const std::vector<Text> &at1, const std::vector<Text> &at2) {
    ASSERT_EQ(at1.size(), at2.size());
    for (size_t i = 0; i < at1.size(); i++) {
      EXPECT_EQ(at1[i].strCall, at2[i].strCall);
      EXPECT_EQ(at1[i].strText, at2[i].strText);
      EXPECT_EQ(at1[i].iX, at2[i].iX);
      EXPECT_EQ(at1[i].iY, at2[i].iY);
      EXPECT_EQ(at1[i].fScaling, at2[i].fScaling);
      EXPECT_EQ(at1[i].ulColour, at2[i].ulColour);
    }
  }
  static std::vector<std::string> Strings(const std::vector<Text> &at) {
    std::vector<std::string> astr;
    for (const Text &t : at) astr.push_back(t.strText);
    return astr;
  }
  CVisualEffects *VisualEffects() {
    Play(Named("Classes\\VisualEffects.ecl", ""));
    return Holder<CVisualEffects>();
  }
};

// ---- the VFX renderer

TEST_F(OverlayTestEntitiesTest, RendererHasTheTextHoldersPropertiesUnderItsOwnIDs) {
  WriteText("Text.txt", "");
  Play(Controller() + Renderer("Text.txt"));
  CVFXRenderer *pen = Holder<CVFXRenderer>("V");
  ASSERT_NE(pen, nullptr);
  ExpectRows(pen, 4239, {{"Name", 1, 'N', 0x7F0000FF}, {"Text file", 3, 'T', 0x7F0000FF},
                         {"Fade in time", 6, 'I', 0x7F0000FF}, {"Fade out time", 7, 'O', 0x7F0000FF},
                         {"Auto fade out time", 8, 'A', 0x7F0000FF}});
  EXPECT_TRUE(pen->IsOfClass(vl::names::VFXRenderer));
  EXPECT_FALSE(pen->IsDerivedFromClass(vl::names::TextFXHolder)) << "it shares the code, not the tables";
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetDescription(), "Text");
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_TRUE(pen->IsImportant());
  EXPECT_EQ(std::string(CVFXRenderer::ClassRecord().dec_strIconFileName), "Thumbnails\\TextFXHodler.tbn");
  // Created straight from the class with no properties given, so the name and the -1 are defaults,
  // not values from the world text above.
  auto *penNew = static_cast<CVFXRenderer *>(Create("Classes\\VFXRenderer.ecl"));
  EXPECT_EQ(penNew->m_strName, "Text FX holder");
  EXPECT_FLOAT_EQ(penNew->m_tmAutoFadeOut, -1.0f);
  EXPECT_FALSE(penNew->m_bLoaded);
}

// Started, the renderer is drawn exactly as a text holder of the same properties, and says "set".
TEST_F(OverlayTestEntitiesTest, StartedRendererIsTheControllersTextHolderAndIsDrawnAsOne) {
  WriteText("Text.txt", "first\nsecond\n");
  Play(Controller() + Renderer("Text.txt") + TextHolder("Text.txt"));
  CVFXRenderer *penRenderer = Holder<CVFXRenderer>("V");
  CTextFXHolder *penHolder = Holder<CTextFXHolder>("H");
  const size_t iMark = ConsoleMark();
  SendTo("V", EStart());
  // Comparing the whole list also fails if the line is printed twice.
  EXPECT_EQ(Lines("set", iMark), std::vector<std::string>{"set\n"});
  EXPECT_EQ(Wsc()->m_penActiveTextFX.ep_pen, penRenderer);
  EXPECT_EQ(Announced(ETextFX::Code), 0u) << "no event: it sets the controller itself";
  // The holder was never sent a start. Without the copied start time the two would be at different
  // points of their fades and the exact comparison would fail.
  penHolder->m_tmStarted = penRenderer->m_tmStarted;
  // Frames two ticks apart compare the pair at several ages of the text, not at a single moment.
  for (INDEX iFrame = 0; iFrame < 3; iFrame++) {
    SCOPED_TRACE(iFrame);
    m_pwo->RunTicks(2);
    ExpectSameTexts(Drawn(penRenderer), Drawn(penHolder));
  }
  // Two empty draws would also count as equal, so this proves that text was really drawn.
  EXPECT_EQ(Strings(Drawn(penRenderer)), (std::vector<std::string>{"first", "second"}));
}

TEST_F(OverlayTestEntitiesTest, RendererWithdrawsByTheTextHoldersEventAfterItsFadeOut) {
  WriteText("Text.txt", "first\n");
  Play(Controller() + Renderer("Text.txt"));
  CVFXRenderer *penRenderer = Holder<CVFXRenderer>("V");
  SendTo("V", EStart());
  // The 12 leaves room for the fade-out to finish, as the controller lets go only after it.
  SendTo("V", EStop(), 12);
  EXPECT_EQ(Wsc()->m_penActiveTextFX.ep_pen, nullptr);
  const std::vector<CRecordedEvent> aev = EventsTo(Wsc(), ETextFX::Code);
  ASSERT_EQ(aev.size(), 1u);
  // Starting writes the controller's pointer directly, but leaving goes through an event, and its
  // sender shows whose withdrawal it is.
  EXPECT_EQ(aev[0].slSender, (SLONG)penRenderer->en_ulID);
}

TEST_F(OverlayTestEntitiesTest, StopOfARendererThatAnotherHolderReplacedLeavesTheControllersHolder) {
  WriteText("Text.txt", "first\n");
  Play(Controller() + Renderer("Text.txt") + TextHolder("Text.txt"));
  SendTo("V", EStart());
  SendTo("H", EStart());
  CTextFXHolder *penHolder = Holder<CTextFXHolder>("H");
  // Must hold before the stop, or the check after it would prove nothing about a replaced
  // renderer.
  ASSERT_EQ(Wsc()->m_penActiveTextFX.ep_pen, penHolder);
  SendTo("V", EStop(), 20);
  EXPECT_EQ(Wsc()->m_penActiveTextFX.ep_pen, penHolder);
  // And the renderer takes the place of the holder it finds there.
  SendTo("V", EStart());
  EXPECT_EQ(Wsc()->m_penActiveTextFX.ep_pen, Holder<CVFXRenderer>("V"));
}

// The renderer reads its file at start into lines of its own; the view's draw reads it into the text
// holders' lines, and its own draw, which nothing calls, works on its own lines.
TEST_F(OverlayTestEntitiesTest, RendererReadsItsFileIntoItsOwnLinesAtStart) {
  WriteText("Mine.txt", "mine\n");
  WriteText("Theirs.txt", "theirs\n");
  Play(Controller() + TextHolder("Theirs.txt") + Renderer("Mine.txt"));
  // The two files have different names, so lines read into the wrong store would show here.
  EXPECT_TRUE(_astrVFXLines.Holds(CTFileName("Mine.txt")));
  EXPECT_TRUE(_astrTextLines.Holds(CTFileName("Theirs.txt")));
  CVFXRenderer *pen = Holder<CVFXRenderer>("V");
  // Set by hand in place of a start event, so the controller is not involved.
  pen->m_tmStarted = 0.0f;
  CDrawPort dp(640, 480);
  dp.Lock();
  const size_t iConsole = ConsoleMark();
  pen->DrawVFX(&dp);
  const size_t iMark = DrawMark();
  // Texts are checked for this second draw only, while the console mark precedes both draws, hence
  // two "hello" lines.
  pen->DrawVFX(&dp);
  EXPECT_EQ(Lines("hello", iConsole).size(), 2u);
  EXPECT_EQ(Strings(TextsFrom(iMark)), std::vector<std::string>{"mine"});
  EXPECT_TRUE(_astrTextLines.Holds(CTFileName("Theirs.txt")));
}

TEST_F(OverlayTestEntitiesTest, RendererWithAFileThatCannotBeReadIgnoresStart) {
  // No file is written first, so the read at start-up fails.
  Play(Controller() + Renderer("Missing.txt"));
  const size_t iMark = ConsoleMark();
  SendTo("V", EStart());
  EXPECT_TRUE(Lines("set", iMark).empty());
  EXPECT_EQ(Wsc()->m_penActiveTextFX.ep_pen, nullptr);
}

// ---- the visual-effects entity

TEST_F(OverlayTestEntitiesTest, VisualEffectsReportsOnceShortlyAfterTheLevelStartsAndTakesEveryEvent) {
  const size_t iMark = ConsoleMark();
  Level(Named("Classes\\VisualEffects.ecl", ""));
  m_pwo->RunTicks(1);
  CVisualEffects *pen = Holder<CVisualEffects>();
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "ModelsMP\\Editor\\EnvironmentParticlesHolder.mdl");
  EXPECT_TRUE(pen->IsOfClass(vl::names::VisualEffects));
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_EQ(ConsoleMark(), iMark) << "nothing before 0.1 s";
  // A tick is 0.05 s: one tick stays short of the 0.1 s wait, and two more bring it to 0.15 s.
  m_pwo->RunTicks(2);
  EXPECT_EQ(Lines("", iMark), std::vector<std::string>{_pGfx->gl_strDescription});
  SendTo("T", ETrigger(), 20);
  SendTo("T", EStart(), 20);
  SendTo("T", EStop(), 20);
  EXPECT_EQ(ConsoleMark(), iMark + 1);
  // Still in the same state on top of the stack, so none of the three events ended the procedure.
  EXPECT_EQ(pen->en_stslStateStack.back().sse_slState, CVisualEffects::stReport);
}

TEST_F(OverlayTestEntitiesTest, VisualEffectsViewHookPrintsItsNameWithoutAlpha) {
  CVisualEffects *pen = VisualEffects();
  pen->m_strName = "Effects";
  CDrawPort dp(640, 480);
  dp.Lock();
  const size_t iConsole = ConsoleMark();
  const size_t iMark = DrawMark();
  pen->RenderGameView(&dp, nullptr);
  EXPECT_EQ(Lines("", iConsole), std::vector<std::string>{"Rendering\n"});
  const std::vector<Text> at = TextsFrom(iMark);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(at[0].strCall, "PutTextCXY");
  EXPECT_EQ(at[0].strText, "Effects");
  EXPECT_EQ(at[0].iX, 1);
  EXPECT_EQ(at[0].iY, 1);
  // The scale follows the port's height: 480 / 360 is about 1.33.
  EXPECT_FLOAT_EQ(at[0].fScaling, 480.0f / 360.0f);
  // The lowest byte is the alpha, here 0 under full white.
  EXPECT_EQ(at[0].ulColour, 0xFFFFFF00u);
  // The hook leaves the caller's own lock in place and adds none.
  EXPECT_EQ(dp.dp_ctLocks, 1);
}

TEST_F(OverlayTestEntitiesTest, VisualEffectsCountsItsNameAndProcedureStackInItsMemory) {
  CVisualEffects *pen = VisualEffects();
  pen->m_strName = "VisualEffects";
  // The qualified call bypasses the override and gives the base class's share alone.
  const SLONG slBase = pen->CRationalEntity::GetUsedMemory();
  const SLONG ctStack = (SLONG)pen->en_stslStateStack.size();
  // 13 is the length of "VisualEffects" with no terminator counted; each stack entry adds 4.
  EXPECT_EQ(pen->GetUsedMemory(), slBase + 40 + 4 * ctStack + 13);
  pen->m_strName = "";
  EXPECT_EQ(pen->GetUsedMemory(), slBase + 40 + 4 * ctStack);
}

// ---- saves

TEST_F(OverlayTestEntitiesTest, StartedRendererAndVisualEffectsLoadAndSaveTheSame) {
  WriteText("Text.txt", "first\n");
  Play(Controller() + Renderer("Text.txt", "V", "  \"Auto fade out time\" = 1\n") +
       Named("Classes\\VisualEffects.ecl", "", "E"));
  SendTo("V", EStart(), 4);
  // The ID is kept because pointers into the old world are of no use after the load.
  const ULONG ulRenderer = Holder<CVFXRenderer>("V")->en_ulID;
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  m_pwo->Load_t(strm);
  // Saved again before any tick runs, since a tick could change the state and so the bytes.
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  auto *penLoaded = dynamic_cast<CVFXRenderer *>(m_pwo->EntityFromID(ulRenderer));
  ASSERT_NE(penLoaded, nullptr);
  auto *pwsc = static_cast<CWorldSettingsController *>(m_pwo->EntityWithName("WSC"));
  EXPECT_EQ(pwsc->m_penActiveTextFX.ep_pen, penLoaded);
  // 30 ticks are 1.5 s, past the automatic fade-out time of 1, so the loaded renderer must carry
  // on its procedure and withdraw by itself.
  m_pwo->RunTicks(30);
  EXPECT_EQ(pwsc->m_penActiveTextFX.ep_pen, nullptr);
}

}  // namespace
