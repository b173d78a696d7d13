// The module's off-screen render target on the GL raster: its buffers and when they are made again,
// the blur's weights, the capture's throttle, the frame trail's pace, and what happens without the
// framebuffer and shader entry points.
#define GL_GLEXT_PROTOTYPES 1
#include <Engine/Render/GLRaster.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <Vorlund/View/RenderTarget.h>
#include <cmath>
#include <tests/Harness.h>

namespace {

// Equals the module's fixed buffer size, so one raster pixel falls on one capture texel and the
// tests can use the same coordinates for both. Texels sizes its buffer by it too.
constexpr INDEX Side = 512;

// The module's functions act on GL's current bindings and viewport, so the helpers here that bind
// a texture or read framebuffer put the binding back before returning. The tests mark pixels or
// texels, call the module, then read the result back through GL.
class RenderTargetTest : public EngineTest {
protected:
  CGLRaster m_ra{Side, Side};

  void SetUp() override {
    EngineTest::SetUp();
    // Comes before the releases below, since they delete GL objects and need the raster's context
    // to act on.
    m_ra.Bind();
    // The target's state is the module's own and outlives a test: every test starts from nothing.
    ReleaseCaptureTexture();
    ReleaseTrailTextures();
    // After these resets the entry points must count as Unknown again: the last test reads that
    // state before it creates an entity.
    RenderTarget_ReleasePrograms();
    // Undoes the hiding done by the test without entry points, which would otherwise carry over
    // into whichever test runs next.
    RenderTarget_HideEntryPoints(FALSE);
    _pNetwork->SetPaused(FALSE);
  }
  void TearDown() override {
    _pNetwork->SetPaused(FALSE);
    EngineTest::TearDown();
  }

  // Turns seconds into ticks of the CPU counter, rounded to the nearest tick, so that a time such
  // as 1.025 s is off by no more than half a tick when the module compares it with its intervals.
  static void SetSeconds(DOUBLE tm) { SetTimeStampCounter((UQUAD)std::llround(tm * (DOUBLE)_pTimer->tm_llCPUSpeedHZ)); }

  static GLint InternalFormat(unsigned int uiTexture) {
    // Stays 0 if the query fails, which matches neither GL_RGBA8 nor GL_RGB8.
    GLint iFormat = 0;
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &iFormat);
    glBindTexture(GL_TEXTURE_2D, 0);
    return iFormat;
  }

  // The texture's texels as RGBA bytes, its first row first.
  static std::vector<UBYTE> Texels(unsigned int uiTexture) {
    // glGetTexImage writes the whole of level 0 and takes no buffer size, so the texture must be
    // no larger than Side by Side. A row is 2048 bytes, a multiple of four, so the default pack
    // alignment adds no padding.
    std::vector<UBYTE> aub((size_t)Side * Side * 4);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, aub.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return aub;
  }
  // Reads back the whole texture for one texel. Column 3, row 4 starts at byte (4 * 512 + 3) * 4 =
  // 8204.
  static COLOR TexelAt(unsigned int uiTexture, INDEX iColumn, INDEX iRow) {
    const std::vector<UBYTE> aub = Texels(uiTexture);
    const UBYTE *pub = &aub[((size_t)iRow * Side + iColumn) * 4];
    return RGBAToColor(pub[0], pub[1], pub[2], pub[3]);
  }
  static void PutTexel(unsigned int uiTexture, INDEX iColumn, INDEX iRow, COLOR col) {
    // A COLOR holds red in its highest byte and alpha in its lowest; the shifts lay the bytes out
    // in GL_RGBA order.
    const UBYTE aub[4] = {(UBYTE)(col >> 24), (UBYTE)(col >> 16), (UBYTE)(col >> 8), (UBYTE)col};
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, iColumn, iRow, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, aub);
    // Four is GL's default; the setting is global to the context, so it is put back for later
    // uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  // One row of a framebuffer's colour, red channel, from a column on.
  static std::vector<INDEX> RedRow(unsigned int uiFramebuffer, INDEX iColumn, INDEX iRow, INDEX ctColumns) {
    std::vector<UBYTE> aub((size_t)ctColumns * 4);
    GLint iRead = 0;
    // The read binding decides where later glReadPixels and copy calls take their pixels from, so
    // it is saved here and restored after the read.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &iRead);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, uiFramebuffer);
    glReadPixels(iColumn, iRow, ctColumns, 1, GL_RGBA, GL_UNSIGNED_BYTE, aub.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)iRead);
    std::vector<INDEX> ai;
    for (INDEX i = 0; i < ctColumns; i++) ai.push_back(aub[(size_t)i * 4]);
    return ai;
  }

  // A block of the raster in one colour; GL rows count from the bottom.
  static void Fill(COLOR col, INDEX iColumn, INDEX iGLRow, INDEX iWidth, INDEX iHeight) {
    // glClear ignores the viewport but obeys the scissor box, which is what limits the colour to
    // the block. Left enabled, the scissor would also clip the next clear of the raster.
    glEnable(GL_SCISSOR_TEST);
    glScissor(iColumn, iGLRow, iWidth, iHeight);
    glClearColor((col >> 24) / 255.0f, ((col >> 16) & 0xFF) / 255.0f, ((col >> 8) & 0xFF) / 255.0f, (col & 0xFF) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  // The top half of the raster in one colour, the bottom half in another.
  void PaintHalves(COLOR colTop, COLOR colBottom) {
    // The bottom colour first covers the whole raster, then the top one overwrites GL rows 256 to
    // 511. The other order would lose the top half.
    m_ra.Clear(colBottom);
    Fill(colTop, 0, Side / 2, Side, Side / 2);
  }

  // Indexed by distance from the centre texel; the kernel is symmetric. The centre plus twice the
  // other four gives 0.273 + 2 * 0.362906 = 0.9988, so a blur pass keeps nearly the full
  // brightness.
  static constexpr FLOAT afWeights[5] = {0.273f, 0.219f, 0.109f, 0.031f, 0.003906f};
};

TEST_F(RenderTargetTest, OneViewportMakesTheBuffersOnceAndAChangedWidthAloneMakesThemAgain) {
  PreparePostProcessBuffers();
  PrepareTrailTextures();
  // A reference to the module's live state, so the checks after the later prepares see the new
  // values without fetching it again.
  const RenderTargetState &rts = RenderTarget_GetState();
  ASSERT_TRUE(rts.rts_bMade);
  EXPECT_EQ(rts.rts_iViewportWidth, Side);
  EXPECT_EQ(rts.rts_iViewportHeight, Side);
  // Names may come back after a release, so a mark in the texels tells a remade texture.
  PutTexel(rts.rts_uiCapture, 3, 4, 0xFFFFFFFF);
  PutTexel(RenderTarget_GetTrailState().fts_auiTextures[0], 3, 4, 0xFFFFFFFF);

  // The viewport has not changed, so this pair of calls must leave the textures alone and the
  // marks must survive.
  PreparePostProcessBuffers();
  PrepareTrailTextures();
  EXPECT_EQ(TexelAt(rts.rts_uiCapture, 3, 4), 0xFFFFFFFFu);
  EXPECT_EQ(TexelAt(RenderTarget_GetTrailState().fts_auiTextures[0], 3, 4), 0xFFFFFFFFu);

  // Only the width differs from the first prepare; a check that compared the height alone would
  // miss it.
  glViewport(0, 0, 640, Side);
  PreparePostProcessBuffers();
  PrepareTrailTextures();
  EXPECT_TRUE(rts.rts_bMade);
  EXPECT_EQ(rts.rts_iViewportWidth, 640);
  EXPECT_EQ(rts.rts_iViewportHeight, Side);
  // The mark is gone. A new capture reads as transparent black, while a new trail texture reads as
  // opaque black, hence the different alpha in the two expected values.
  EXPECT_EQ(TexelAt(rts.rts_uiCapture, 3, 4), 0x00000000u);
  EXPECT_EQ(TexelAt(RenderTarget_GetTrailState().fts_auiTextures[0], 3, 4), 0x000000FFu);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(RenderTargetTest, TheSizesAre512WhateverTheViewport) {
  struct Viewport {
    INDEX iWidth, iHeight;
  };
  for (const Viewport &vp : {Viewport{1, 1}, Viewport{640, 480}, Viewport{2048, 64}}) {
    SCOPED_TRACE(vp.iWidth);
    glViewport(0, 0, vp.iWidth, vp.iHeight);
    PreparePostProcessBuffers();
    EXPECT_EQ(GetPostProcessWidth(), 512);
    EXPECT_EQ(GetPostProcessHeight(), 512);
    EXPECT_EQ(GetTrailWidth(), 512);
    EXPECT_EQ(GetTrailHeight(), 512);
    // Shows that the prepare did take in the new viewport, so the unchanged sizes above are not
    // left over from a skipped call.
    EXPECT_EQ(RenderTarget_GetState().rts_iViewportHeight, vp.iHeight);
  }
}

TEST_F(RenderTargetTest, TheCaptureIsRGBA8AndBothFramebuffersAreCompleteRGB8) {
  const size_t iMark = ConsoleMark();
  PreparePostProcessBuffers();
  const RenderTargetState &rts = RenderTarget_GetState();
  EXPECT_EQ(rts.rts_eEntryPoints, RenderTargetEntryPoints::Loaded);
  EXPECT_EQ(InternalFormat(rts.rts_uiCapture), GL_RGBA8);
  EXPECT_EQ(InternalFormat(rts.rts_uiTextureA), GL_RGB8);
  EXPECT_EQ(InternalFormat(rts.rts_uiTextureB), GL_RGB8);
  // Drawing goes on where it went before: into the raster's own framebuffer.
  GLint iDraw = 0;
  // Making the framebuffers has to bind them, so the prepare must restore the draw binding or the
  // game's next draw would land in a blur buffer.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &iDraw);
  EXPECT_EQ((unsigned int)iDraw, m_ra.gr_uiFramebuffer);
  for (unsigned int uiFramebuffer : {rts.rts_uiFramebufferA, rts.rts_uiFramebufferB}) {
    ASSERT_NE(uiFramebuffer, 0u);
    // Completeness is asked of the bound framebuffer, so each is bound in turn and the raster's
    // own is bound again afterwards.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, uiFramebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE);
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_ra.gr_uiFramebuffer);
  EXPECT_EQ(ConsoleMark(), iMark);
}

TEST_F(RenderTargetTest, AnEmptyFramebufferIsToldAsAnInvalidConfig) {
  // This test calls CreateColorFramebuffer directly, without the prepare, so it loads the GL entry
  // points itself.
  RenderTarget_InitGLEW();
  const size_t iMark = ConsoleMark();
  unsigned int uiFramebuffer = 0, uiTexture = 0;
  // GL counts an attached image of zero width or height as incomplete, so a size of 0 by 0 brings
  // out the error on purpose.
  CreateColorFramebuffer(uiFramebuffer, uiTexture, 0, 0);
  EXPECT_EQ(Lines("Error", iMark), std::vector<std::string>{"Error: invalid framebuffer config\n"});
  // Deleting a bound framebuffer makes GL fall back to framebuffer 0, so the raster's is bound
  // first.
  glBindFramebuffer(GL_FRAMEBUFFER, m_ra.gr_uiFramebuffer);
  glDeleteFramebuffers(1, &uiFramebuffer);
  glDeleteTextures(1, &uiTexture);
}

TEST_F(RenderTargetTest, AProgramIsBoundOnlyWhenBothShadersCompiled) {
  RenderTarget_InitGLEW();
  constexpr const char *astrBad[] = {"#version 330 core\n", "void main() { undeclared = 1.0; }\n"};
  struct Case {
    const char *strName;
    std::span<const char *const> astrVertex, astrFragment;
    BOOL bBound;
  };
  const Case acCases[] = {
      {.strName = "both good", .astrVertex = RenderTarget_VertexSource(),
       .astrFragment = RenderTarget_HorizontalBlurSource(), .bBound = TRUE},
      {.strName = "bad fragment", .astrVertex = RenderTarget_VertexSource(), .astrFragment = astrBad, .bBound = FALSE},
      {.strName = "bad vertex", .astrVertex = astrBad, .astrFragment = RenderTarget_VerticalBlurSource(), .bBound = FALSE},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    const size_t iMark = ConsoleMark();
    ShaderProgram sp;
    sp.Build(c.astrVertex, c.astrFragment);
    EXPECT_EQ(sp.Use(), c.bBound);
    GLint iCurrent = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &iCurrent);
    // A failed Use must leave program 0 current. That holds only because each case ends with
    // glUseProgram(0); otherwise the good program of the first case would still be bound.
    EXPECT_EQ((unsigned int)iCurrent, c.bBound ? sp.sp_uiProgram : 0u);
    if (c.bBound) {
      EXPECT_EQ(ConsoleMark(), iMark);
    } else {
      // The compiler's log names what it did not know.
      ASSERT_EQ(ConsoleMark(), iMark + 1);
      // The mark is the count of console lines taken before the build, so it is also the index of
      // the first new line.
      EXPECT_NE(std::string(_pRecorder->rec_astrConsole[iMark].c_str()).find("undeclared"), std::string::npos);
    }
    // GL only flags a program for deletion while it is in use, so it is unbound before the
    // release.
    glUseProgram(0);
    sp.Release();
  }
}

TEST_F(RenderTargetTest, TheBlurProgramsBuildAndTheExitReleaseDeletesThemWithTheirShaders) {
  PreparePostProcessBuffers();
  const size_t iMark = ConsoleMark();
  RunBlurPasses(1, Side, Side);
  EXPECT_EQ(ConsoleMark(), iMark);
  // Copies, because the release zeroes the module's own records and the old names are needed to
  // ask GL about them.
  std::vector<ShaderProgram> asp;
  for (INDEX i = 0; i < 3; i++) {
    const ShaderProgram &sp = RenderTarget_GetProgram(i);
    EXPECT_TRUE(sp.sp_bCompiled) << i;
    EXPECT_TRUE(glIsProgram(sp.sp_uiProgram)) << i;
    asp.push_back(sp);
  }
  RenderTarget_ReleasePrograms();
  for (const ShaderProgram &sp : asp) {
    EXPECT_FALSE(glIsProgram(sp.sp_uiProgram));
    // A shader deleted while still attached lives on until its program goes, so this fails if
    // either the shader or the program was left behind.
    EXPECT_FALSE(glIsShader(sp.sp_uiVertex));
    EXPECT_FALSE(glIsShader(sp.sp_uiFragment));
  }
  EXPECT_EQ(RenderTarget_GetProgram(0).sp_uiProgram, 0u);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(RenderTargetTest, AHorizontalPassSpreadsOneWhiteTexelByTheWeights) {
  PreparePostProcessBuffers();
  const RenderTargetState &rts = RenderTarget_GetState();
  constexpr INDEX iColumn = 200, iRow = 100;
  PutTexel(rts.rts_uiCapture, iColumn, iRow, 0xFFFFFFFF);
  RunBlurPasses(0, Side, Side);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

  // With a pass count of 0 the horizontal result is still found in framebuffer A. Eleven columns
  // from 195 on cover offsets -5 to 5 around column 200.
  const std::vector<INDEX> aiRow = RedRow(rts.rts_uiFramebufferA, iColumn - 5, iRow, 11);
  for (INDEX iOffset = -5; iOffset <= 5; iOffset++) {
    // Offset 5 lies past the table and must stay dark. The centre should read 0.273 * 255 = 69.6
    // and offset 4 about 1.0, within one step of eight-bit rounding.
    const FLOAT fWeight = std::abs(iOffset) < 5 ? afWeights[std::abs(iOffset)] : 0.0f;
    EXPECT_NEAR(aiRow[iOffset + 5], fWeight * 255.0f, 1.0f) << "offset " << iOffset;
  }
  // The rows above and below stay black, so the pass spreads along the row only.
  for (INDEX iOther : {iRow - 1, iRow + 1}) {
    for (INDEX i : RedRow(rts.rts_uiFramebufferA, iColumn - 5, iOther, 11)) EXPECT_EQ(i, 0) << "row " << iOther;
  }
}

TEST_F(RenderTargetTest, AVerticalPassSpreadsTheHorizontalOneDownTheColumns) {
  PreparePostProcessBuffers();
  const RenderTargetState &rts = RenderTarget_GetState();
  constexpr INDEX iColumn = 300, iRow = 250;
  PutTexel(rts.rts_uiCapture, iColumn, iRow, 0xFFFFFFFF);
  RunBlurPasses(1, Side, Side);
  // B holds the first pair's vertical pass: the horizontal spread times the vertical one, each stored
  // in eight bits.
  for (INDEX iOffset = -4; iOffset <= 4; iOffset++) {
    const INDEX i = RedRow(rts.rts_uiFramebufferB, iColumn, iRow + iOffset, 1)[0];
    // The horizontal pass has already been rounded into a byte: 69.6 becomes 70. The vertical pass
    // then gives 70 * 0.273 = 19.1 at the centre and 70 * 0.219 = 15.3 one row away.
    const FLOAT fCentre = std::round(afWeights[0] * 255.0f);
    EXPECT_NEAR(i, fCentre * afWeights[std::abs(iOffset)], 1.0f) << "offset " << iOffset;
  }
}

TEST_F(RenderTargetTest, TheCaptureHoldsTheFrameTopRowFirstAtMostSixtyTimesASecond) {
  PreparePostProcessBuffers();
  const RenderTargetState &rts = RenderTarget_GetState();
  PaintHalves(0xFF0000FF, 0x0000FFFF);
  // One green pixel in the top left corner, GL row 511, fixes both the left edge and the first
  // row: a mirrored or flipped capture would put it elsewhere.
  Fill(0x00FF00FF, 0, Side - 1, 1, 1);
  std::vector<UBYTE> aubBefore;
  m_ra.ReadPixels(aubBefore);
  SetSeconds(10.0);
  CaptureScreenToTexture();
  EXPECT_EQ(TexelAt(rts.rts_uiCapture, 7, 0), 0xFF0000FFu);
  EXPECT_EQ(TexelAt(rts.rts_uiCapture, 0, 0), 0x00FF00FFu);
  EXPECT_EQ(TexelAt(rts.rts_uiCapture, 7, Side - 1), 0x0000FFFFu);
  // The player's frame is left as it was.
  std::vector<UBYTE> aubAfter;
  m_ra.ReadPixels(aubAfter);
  EXPECT_EQ(aubAfter, aubBefore);
  EXPECT_DOUBLE_EQ(rts.rts_tmLastCapture, 10.0);

  m_ra.Clear(0x00FF00FF);
  // Half an interval after the last capture, so the green frame must not be taken yet and the
  // capture stays red.
  SetSeconds(10.0 + 1.0 / 120.0);
  CaptureScreenToTexture();
  EXPECT_EQ(TexelAt(rts.rts_uiCapture, 7, 0), 0xFF0000FFu);
  // One full interval after the capture at 10.0 s. Had the skipped call moved the time on, only
  // 1/120 s would have passed and the capture would still be red.
  SetSeconds(10.0 + 1.0 / 60.0);
  CaptureScreenToTexture();
  EXPECT_EQ(TexelAt(rts.rts_uiCapture, 7, 0), 0x00FF00FFu);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(RenderTargetTest, BloomAddsTheGlowOfALightAroundIt) {
  PreparePostProcessBuffers();
  m_ra.Clear(0x000000FF);
  // One bright block, away from the middle row, so that an upside-down copy would stand elsewhere.
  Fill(0xFFFFFFFF, 100, 400, 8, 8);
  ApplyBloom(Side, Side);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  std::vector<UBYTE> aub;
  m_ra.ReadPixels(aub);
  // ReadPixels gives the top row first while Fill counts from the bottom, so GL row 403 is read
  // from row 511 - 403 = 108.
  auto Red = [&](INDEX iColumn, INDEX iGLRow) { return aub[((size_t)(Side - 1 - iGLRow) * Side + iColumn) * 4]; };
  // The block stays where it was; beside it, where the frame was black, the glow is lit; far from it,
  // and where the block would stand upside down, nothing is.
  EXPECT_EQ(Red(103, 403), 255);
  // The block covers columns 100 to 107 and GL rows 400 to 407, so column 110 and row 410 lie
  // three texels outside it, within the blur's reach.
  EXPECT_GT(Red(110, 403), 0);
  EXPECT_GT(Red(103, 410), 0);
  EXPECT_EQ(Red(103, 300), 0);
  // Turned upside down, the block would cover GL rows 104 to 111, and row 107 lies inside that.
  EXPECT_EQ(Red(103, 107), 0);
  EXPECT_EQ(Red(300, 300), 0);
}

TEST_F(RenderTargetTest, TheTrailAdvancesEveryFortiethOfASecondAndNotWhilePaused) {
  PrepareTrailTextures();
  struct Step {
    DOUBLE tmNow;
    BOOL bPaused;
    INDEX iSlot;
  };
  // The slot is the one expected after the call. At 1.05 a step is due but the pause holds it; at
  // 1.06 it advances, so the paused call did not restart the interval counted from 1.025. The long
  // gap up to 1.2 still moves one slot only, and after slot 4 comes 0.
  const Step asStep[] = {
      {1.0, FALSE, 1},   {1.02, FALSE, 1}, {1.025, FALSE, 2}, {1.05, TRUE, 2},
      {1.06, FALSE, 3},  {1.2, FALSE, 4},  {1.3, FALSE, 0},   {1.31, FALSE, 0},
  };
  for (const Step &s : asStep) {
    SCOPED_TRACE(s.tmNow);
    SetSeconds(s.tmNow);
    _pNetwork->SetPaused(s.bPaused);
    RenderFrameTrail();
    EXPECT_EQ(RenderTarget_GetTrailState().fts_iSlot, s.iSlot);
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(RenderTargetTest, ASteadyFrameTrailsIntoItselfAndTheOverlayBlendsItByItsAlpha) {
  PrepareTrailTextures();
  const FrameTrailState &fts = RenderTarget_GetTrailState();
  for (INDEX i = 0; i < FrameTrailState::ctSlots; i++) {
    // The trail draws over the frame: each frame is drawn anew, as the game does.
    m_ra.Clear(0xC08040FF);
    // Steps of 0.1 s are well over the trail's fortieth of a second, so each call advances and the
    // loop goes through the slots once.
    SetSeconds(1.0 + i * 0.1);
    RenderFrameTrail();
  }
  // The texture after the slots holds the mixed trail. Mixing equal frames must give the same
  // colour back, neither darker nor brighter.
  EXPECT_EQ(TexelAt(fts.fts_auiTextures[FrameTrailState::ctSlots], 9, 9), 0xC08040FFu);
  m_ra.Clear(0x000000FF);
  DrawTrailOverlay(0.5f, Side, Side);
  std::vector<UBYTE> aub;
  m_ra.ReadPixels(aub);
  // Over black at alpha 0.5 the trail's colour is halved: 192, 128 and 64 become 96, 64 and 32.
  EXPECT_NEAR(aub[0], 0xC0 / 2, 1);
  EXPECT_NEAR(aub[1], 0x80 / 2, 1);
  EXPECT_NEAR(aub[2], 0x40 / 2, 1);
}

TEST_F(RenderTargetTest, ReleaseFreesTheCaptureBothFramebuffersAndTheirTextures) {
  PreparePostProcessBuffers();
  // A copy, so that the names are still at hand once the release has cleared the module's state.
  const RenderTargetState rtsMade = RenderTarget_GetState();
  for (unsigned int ui : {rtsMade.rts_uiCapture, rtsMade.rts_uiTextureA, rtsMade.rts_uiTextureB}) {
    EXPECT_TRUE(glIsTexture(ui));
  }
  EXPECT_TRUE(glIsFramebuffer(rtsMade.rts_uiFramebufferA));
  EXPECT_TRUE(glIsFramebuffer(rtsMade.rts_uiFramebufferB));

  ReleaseCaptureTexture();
  EXPECT_FALSE(RenderTarget_GetState().rts_bMade);
  for (unsigned int ui : {rtsMade.rts_uiCapture, rtsMade.rts_uiTextureA, rtsMade.rts_uiTextureB}) {
    EXPECT_FALSE(glIsTexture(ui)) << ui;
  }
  EXPECT_FALSE(glIsFramebuffer(rtsMade.rts_uiFramebufferA));
  EXPECT_FALSE(glIsFramebuffer(rtsMade.rts_uiFramebufferB));

  // The next prepare makes all of them again.
  PreparePostProcessBuffers();
  EXPECT_TRUE(RenderTarget_GetState().rts_bMade);
  EXPECT_TRUE(glIsFramebuffer(RenderTarget_GetState().rts_uiFramebufferB));

  PrepareTrailTextures();
  const FrameTrailState ftsMade = RenderTarget_GetTrailState();
  ReleaseTrailTextures();
  for (unsigned int ui : ftsMade.fts_auiTextures) EXPECT_FALSE(glIsTexture(ui)) << ui;
}

TEST_F(RenderTargetTest, WithoutTheEntryPointsTheRequirementsAreToldOnceAndNothingIsDrawn) {
  RenderTarget_HideEntryPoints(TRUE);
  // Two halves of different colours, so a stray quad, a blur or a flipped copy would change the
  // frame read back below.
  PaintHalves(0x336699FF, 0x996633FF);
  std::vector<UBYTE> aubBefore;
  m_ra.ReadPixels(aubBefore);
  const size_t iMark = ConsoleMark();

  PreparePostProcessBuffers();
  CaptureScreenToTexture();
  ApplyBlurPasses(Side, Side);
  RunBlurPasses(2, Side, Side);
  ApplyBloom(Side, Side);
  DrawClipSpaceQuad();
  // A second prepare after the failed first one must not print the requirements again.
  PreparePostProcessBuffers();

  const std::vector<std::string> astrTold(_pRecorder->rec_astrConsole.begin() + (ptrdiff_t)iMark,
                                          _pRecorder->rec_astrConsole.end());
  EXPECT_EQ(astrTold, (std::vector<std::string>{"GL_EXT_framebuffer_object is required\n", "OpenGL 2.0 is required\n",
                                                "GL_ARB_half_float_pixel is required\n"}));
  const RenderTargetState &rts = RenderTarget_GetState();
  EXPECT_EQ(rts.rts_eEntryPoints, RenderTargetEntryPoints::Missing);
  EXPECT_FALSE(rts.rts_bMade);
  // Names of 0 show that nothing was half made before the prepare gave up.
  EXPECT_EQ(rts.rts_uiCapture, 0u);
  EXPECT_EQ(rts.rts_uiFramebufferA, 0u);
  EXPECT_EQ(RenderTarget_GetProgram(0).sp_uiProgram, 0u);
  GLint iDraw = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &iDraw);
  EXPECT_EQ((unsigned int)iDraw, m_ra.gr_uiFramebuffer);
  std::vector<UBYTE> aubAfter;
  m_ra.ReadPixels(aubAfter);
  EXPECT_EQ(aubAfter, aubBefore);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(RenderTargetTest, TheTestEntitysClassInitLoadsTheEntryPoints) {
  // Relies on SetUp having put the state back, since earlier tests in the same process load the
  // entry points.
  EXPECT_EQ(RenderTarget_GetState().rts_eEntryPoints, RenderTargetEntryPoints::Unknown);
  Create("Classes\\TestEntity.ecl");
  EXPECT_EQ(RenderTarget_GetState().rts_eEntryPoints, RenderTargetEntryPoints::Loaded);
}

}  // namespace
