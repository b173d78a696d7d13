// Rasters and the ports made from them (heads, wide screen), the draw list turned off, fonts and first
// mip levels from registry files, the time-stamp counter, the sound library's listener, stereo and the
// graphics settings the view writes.
#include "Harness.h"
#include <Engine/Render/Render.h>
#include <cstddef>

namespace {

class RenderPortsTest : public EngineTest {
protected:
  static std::vector<CRecordedCall> Calls(const char *strCall) {
    std::vector<CRecordedCall> ac;
    for (const CRecordedCall &c : _pRecorder->rec_acDraws) {
      if (c.strCall == strCall) ac.push_back(c);
    }
    return ac;
  }
  // What the last Lock recorded: port ID, x and y on the raster, width, height.
  static std::vector<FLOAT> LockOf(CDrawPort &dp) {
    _pRecorder->rec_acDraws.clear();
    EXPECT_TRUE(dp.Lock());
    dp.Unlock();
    return _pRecorder->rec_acDraws.empty() ? std::vector<FLOAT>() : _pRecorder->rec_acDraws.front().afArgs;
  }
};

// With dual head the selector picks the left or the right half; otherwise the whole port.
TEST_F(RenderPortsTest, SubPortsTakeAHeadOfADualHeadRasterAndTheWholeOfAnyOther) {
  struct Case {
    const char *strName;
    PIX pixWidth, pixHeight;
    BOOL bDualHead;
    BOOL bSelector;
    PIX pixX, pixW;  // the sub-port's part
    BOOL bBaseDual;
  } const acCases[] = {
    {"dual, first head", 1280, 480, TRUE, TRUE, 0, 640, TRUE},
    {"dual, second head", 1280, 480, TRUE, FALSE, 640, 640, TRUE},
    {"dual, odd width, first", 1281, 480, TRUE, TRUE, 0, 641, TRUE},
    {"dual, odd width, second", 1281, 480, TRUE, FALSE, 641, 640, TRUE},
    {"single, TRUE", 800, 600, FALSE, TRUE, 0, 800, FALSE},
    {"single, FALSE", 800, 600, FALSE, FALSE, 0, 800, FALSE},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    CRaster ra(c.pixWidth, c.pixHeight, c.bDualHead);
    CDrawPort dpWhole(&ra);
    dpWhole.SetTextScaling(1.5f);
    EXPECT_EQ(dpWhole.IsDualHead(), c.bBaseDual);
    EXPECT_EQ(dpWhole.GetWidth(), c.pixWidth);
    EXPECT_EQ(dpWhole.GetID(), ra.ra_iID);
    CDrawPort dpSub(&dpWhole, c.bSelector);
    EXPECT_FALSE(dpSub.IsDualHead());
    EXPECT_EQ(dpSub.GetID(), dpWhole.GetID());
    EXPECT_EQ(dpSub.GetWidth(), c.pixW);
    EXPECT_EQ(dpSub.GetHeight(), c.pixHeight);
    EXPECT_EQ(dpSub.dp_fTextScaling, 1.5f);
    EXPECT_EQ(LockOf(dpSub), (std::vector<FLOAT>{(FLOAT)ra.ra_iID, (FLOAT)c.pixX, 0, (FLOAT)c.pixW, (FLOAT)c.pixHeight}));
    // A head is a port of its own: its sub-ports are the whole head.
    CDrawPort dpSubSub(&dpSub, FALSE);
    EXPECT_EQ(LockOf(dpSubSub), LockOf(dpSub));
  }
  // A port made by size has a raster of its own, and a surface ID of its own.
  CDrawPort dpA(320, 200), dpB(320, 200);
  EXPECT_NE(dpA.GetID(), dpB.GetID());
  EXPECT_FALSE(dpA.IsDualHead());
  EXPECT_EQ(LockOf(dpA), (std::vector<FLOAT>{(FLOAT)dpA.GetID(), 0, 0, 320, 200}));
}

TEST_F(RenderPortsTest, WideScreenIsACentredSixteenByNineBandWithItsOwnAdjustment) {
  struct Case {
    PIX pixWidth, pixHeight;
    PIX pixTop, pixLines;  // of the wide-screen port
    FLOAT fAdjustment;     // of the wide-screen port
    FLOAT fPortAdjustment;  // of the port it is made of
  } const acCases[] = {
    {640, 480, 60, 360, 0.75f, 1.0f},
    {1024, 768, 96, 576, 0.75f, 1.0f},
    {800, 600, 75, 450, 0.75f, 1.0f},
    {1920, 1080, 0, 1080, 0.75f, 0.75f},    // already 16:9: the whole port
    {2560, 1080, 0, 1080, 0.5625f, 0.5625f},  // wider still: the whole port
    {640, 640, 140, 360, 0.75f, 4.0f / 3.0f},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(testing::Message() << c.pixWidth << " x " << c.pixHeight);
    CRaster ra(c.pixWidth, c.pixHeight);
    CDrawPort dp(&ra);
    dp.SetTextAspect(0.5f);
    EXPECT_FLOAT_EQ(dp.dp_fWideAdjustment, c.fPortAdjustment);
    CDrawPort dpWide;
    dp.MakeWideScreen(&dpWide);
    EXPECT_EQ(dpWide.GetID(), dp.GetID());
    EXPECT_EQ(dpWide.GetWidth(), c.pixWidth);
    EXPECT_EQ(dpWide.GetHeight(), c.pixLines);
    EXPECT_FLOAT_EQ(dpWide.dp_fWideAdjustment, c.fAdjustment);
    EXPECT_EQ(dpWide.dp_fTextAspect, 0.5f);
    // The 480-line layout, 640 units wide with square units, covers the port's lines exactly.
    EXPECT_FLOAT_EQ(480.0f * dpWide.dp_fWideAdjustment * (FLOAT)c.pixWidth / 640.0f, (FLOAT)c.pixLines);
    EXPECT_EQ(LockOf(dpWide), (std::vector<FLOAT>{(FLOAT)ra.ra_iID, 0, (FLOAT)c.pixTop, (FLOAT)c.pixWidth, (FLOAT)c.pixLines}));
  }
  // A head of a dual-head raster makes its band within that head.
  CRaster raDual(1280, 480, TRUE);
  CDrawPort dpDual(&raDual);
  CDrawPort dpRight(&dpDual, FALSE);
  CDrawPort dpWide;
  dpRight.MakeWideScreen(&dpWide);
  EXPECT_EQ(LockOf(dpWide), (std::vector<FLOAT>{(FLOAT)raDual.ra_iID, 640, 60, 640, 360}));
}

TEST_F(RenderPortsTest, PortsFollowTheirRasterWhenTheyRecalculate) {
  CRaster ra(1280, 480, TRUE);
  CDrawPort dp(&ra);
  CDrawPort dpRight(&dp, FALSE);
  CDrawPort dpWide;
  dpRight.MakeWideScreen(&dpWide);
  ra.Resize(2048, 768);
  EXPECT_EQ(dpRight.GetWidth(), 640) << "only when asked";
  for (CDrawPort *pdp : {&dp, &dpRight, &dpWide}) pdp->RecalculateDimensions();
  EXPECT_EQ(LockOf(dp), (std::vector<FLOAT>{(FLOAT)ra.ra_iID, 0, 0, 2048, 768}));
  EXPECT_EQ(LockOf(dpRight), (std::vector<FLOAT>{(FLOAT)ra.ra_iID, 1024, 0, 1024, 768}));
  EXPECT_EQ(LockOf(dpWide), (std::vector<FLOAT>{(FLOAT)ra.ra_iID, 1024, 96, 1024, 576}));
  EXPECT_FLOAT_EQ(dpRight.dp_fWideAdjustment, 1.0f);
  EXPECT_FLOAT_EQ(dpWide.dp_fWideAdjustment, 0.75f);
  // A raster without pixels gives ports that do not lock and draw nothing.
  ra.Resize(0, 0);
  dpRight.RecalculateDimensions();
  _pRecorder->rec_acDraws.clear();
  EXPECT_FALSE(dpRight.Lock());
  EXPECT_FALSE(dpRight.IsLocked());
  EXPECT_TRUE(_pRecorder->rec_acDraws.empty());
  EXPECT_FLOAT_EQ(dpRight.dp_fWideAdjustment, 1.0f);
}

// Every kind of draw call once: the same calls with the list on and off are counted alike.
void DrawOneOfEach(CDrawPort &dp, CTextureObject &to) {
  dp.Lock();
  dp.SetFont(_pfdDisplayFont);
  dp.PutText("^cFF0000100", 10, 20);
  dp.PutTextC("a\nb", 10, 20);
  dp.PutTextR("x", 10, 20);
  dp.PutTextCXY("y", 10, 20);
  dp.InitTexture(&to);
  dp.AddTexture(0, 0, 8, 8, 0xFFFFFFFF);
  dp.AddTexture(0, 0, 8, 8, 0, 0, 1, 1, 0xFFFFFFFF);
  dp.AddTexture(0, 0, 0, 0, 1, 8, 0, 1, 0, 2, 8, 8, 1, 1, 3, 0, 8, 0, 1, 4);
  dp.FlushRenderingQueue();
  dp.Fill(0x000000FF);
  dp.PutTexture(&to, PIXaabbox2D(PIX2D(0, 0), PIX2D(4, 4)));
  dp.dp_ulBlendingA = 10;
  dp.BlendScreen();
  Stereo_SetBuffer(STEREO_BOTH);
  dp.Unlock();
}

TEST_F(RenderPortsTest, TheDrawListCanBeTurnedOffAndCallsAreStillCounted) {
  CTextureObject to;
  to.SetData_t(CTFILENAME("Textures\\Interface\\Tile.tex"));
  CDrawPort dp(1920, 1080);
  _pRecorder->Clear();
  DrawOneOfEach(dp, to);
  const SQUAD ctListed = (SQUAD)_pRecorder->rec_acDraws.size();
  EXPECT_EQ(_pRecorder->rec_ctDraws, ctListed);
  EXPECT_EQ(_pRecorder->rec_ctDrawQuads, 3);
  EXPECT_EQ(_pRecorder->rec_ctDrawTexts, 4);
  EXPECT_EQ(Calls("FlushRenderingQueue").at(0).afArgs, (std::vector<FLOAT>{3}));

  _pRecorder->Clear();
  EXPECT_EQ(_pRecorder->rec_ctDraws, 0);
  EXPECT_EQ(_pRecorder->rec_ctDrawQuads, 0);
  EXPECT_EQ(_pRecorder->rec_ctDrawTexts, 0);
  _pRecorder->rec_bDraws = FALSE;
  DrawOneOfEach(dp, to);
  DrawOneOfEach(dp, to);
  EXPECT_TRUE(_pRecorder->rec_acDraws.empty());
  EXPECT_EQ(_pRecorder->rec_ctDraws, 2 * ctListed);
  EXPECT_EQ(_pRecorder->rec_ctDrawQuads, 6);
  EXPECT_EQ(_pRecorder->rec_ctDrawTexts, 8);
  EXPECT_EQ(dp.dp_ulBlendingA, 0u) << "the blend still clears the accumulators";
  EXPECT_FALSE(dp.IsLocked());
  // Turned on again, the queue's count is right: it was kept while nothing was listed.
  dp.InitTexture(&to);
  dp.AddTexture(0, 0, 8, 8, 0xFFFFFFFF);
  _pRecorder->rec_bDraws = TRUE;
  dp.AddTexture(0, 0, 8, 8, 0xFFFFFFFF);
  dp.FlushRenderingQueue();
  EXPECT_EQ(Calls("FlushRenderingQueue").at(0).afArgs, (std::vector<FLOAT>{2}));
}

const char *const _strRegistry =
    "vorlund-assets 1\n"
    "font \"Fonts\\Test.fnt\"\n"
    "  size 12 14\n"
    "  spacing -2\n"
    "  fixed\n"
    "end\n"
    "font \"Fonts\\Plain.fnt\"\n"
    "  size 9 11\n"
    "end\n"
    "texture \"Textures\\Hud\\Icon.tex\"\n"
    "  size 256 128\n"
    "  firstmip 2\n"
    "end\n"
    "missing \"Fonts\\Gone.fnt\"\n";

TEST_F(RenderPortsTest, FontsTakeTheirMetricsFromTheRegistry) {
  _pAssets->Parse_t(_strRegistry, "Test.txt");
  struct Case {
    const char *strFile;
    PIX pixWidth, pixHeight, pixSpacing;
    BOOL bFixed;
  } const acCases[] = {
    {"Fonts\\Test.fnt", 12, 14, -2, TRUE},
    {"Fonts\\Plain.fnt", 9, 11, 1, FALSE},     // what a description leaves out is the default
    {"Fonts\\Numbers3.fnt", 20, 24, 0, TRUE},  // described by the data root's registry
    {"Fonts\\Nobody.fnt", 16, 16, 1, FALSE},   // nobody described it
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strFile);
    CFontData fd;
    fd.fd_pixCharWidth = 99;
    fd.Load_t(CTFileName(c.strFile));
    EXPECT_EQ(fd.fd_fnmFont, c.strFile);
    EXPECT_EQ(fd.GetWidth(), c.pixWidth);
    EXPECT_EQ(fd.GetHeight(), c.pixHeight);
    EXPECT_EQ(fd.GetCharSpacing(), c.pixSpacing);
    EXPECT_EQ(fd.IsFixedWidth(), c.bFixed);
    // A port takes the font's spacing as its text spacing and records its size.
    CDrawPort dp;
    _pRecorder->rec_acDraws.clear();
    dp.SetFont(&fd);
    EXPECT_EQ(dp.dp_pixTextCharSpacing, c.pixSpacing);
    EXPECT_EQ(_pRecorder->rec_acDraws.back().afArgs, (std::vector<FLOAT>{(FLOAT)c.pixWidth, (FLOAT)c.pixHeight}));
  }
  // A missing font, or a file described as another kind, throws and leaves the font as it was.
  CFontData fd;
  fd.Load_t(CTFILENAME("Fonts\\Test.fnt"));
  for (const char *strFile : {"Fonts\\Gone.fnt", "Textures\\Hud\\Icon.tex"}) {
    EXPECT_THROW(fd.Load_t(CTFileName(strFile)), CEngineError) << strFile;
    EXPECT_EQ(fd.fd_fnmFont, "Fonts\\Test.fnt");
    EXPECT_EQ(fd.GetWidth(), 12);
  }
  try {
    fd.Load_t(CTFILENAME("Fonts\\Gone.fnt"));
  } catch (const CEngineError &err) {
    EXPECT_STREQ(err.what(), "Cannot load \"Fonts\\Gone.fnt\": the file is missing (Test.txt:14)");
  }
}

TEST_F(RenderPortsTest, ATexturePictureIsItsStoredSizeShiftedByItsFirstMipLevel) {
  _pAssets->Parse_t(_strRegistry, "Test.txt");
  CTextureObject to;
  to.SetData_t(CTFILENAME("Textures\\Hud\\Icon.tex"));
  const CTextureData &td = *to.GetData();
  EXPECT_EQ(td.td_iFirstMip, 2);
  EXPECT_EQ(td.GetWidth(), 256);
  EXPECT_EQ(td.GetHeight(), 128);
  EXPECT_EQ(td.GetPixWidth(), 64);
  EXPECT_EQ(td.GetPixHeight(), 32);
  EXPECT_EQ(to.GetWidth(), 64);
  EXPECT_EQ(to.GetPixHeight(), 32);
  EXPECT_EQ(CTextureData(td).GetPixWidth(), 64) << "a copy keeps the first mip level";
  CTextureObject toPlain;
  toPlain.SetData_t(CTFILENAME("Textures\\Hud\\Other.tex"));
  EXPECT_EQ(toPlain.GetData()->td_iFirstMip, 0);
  EXPECT_EQ(toPlain.GetWidth(), 256);
  EXPECT_EQ(CTextureObject().GetWidth(), 0);
}

TEST_F(RenderPortsTest, BadFontAndFirstMipLinesNameFileAndLine) {
  struct Case {
    const char *strLine;
    const char *strError;
  } const acCases[] = {
    {"font \"F.fnt\"\n  size 0 10", "Bad.txt:3: character size 0 x 10 is outside 1 to 1024"},
    {"font \"F.fnt\"\n  size 10", "Bad.txt:3: expected the character height, found the end of the line"},
    {"font \"F.fnt\"\n  spacing 2000", "Bad.txt:3: character spacing 2000 is outside -1024 to 1024"},
    {"font \"F.fnt\"\n  fixed 1", "Bad.txt:3: unexpected '1' at the end of the line"},
    {"font \"F.fnt\"\n  anim \"A\" 1 1", "Bad.txt:3: 'anim' does not belong in a font"},
    {"font \"F.fnt\"\n  firstmip 1", "Bad.txt:3: unknown line 'firstmip' in a font"},
    {"texture \"T.tex\"\n  firstmip 16", "Bad.txt:3: first mip level 16 is outside 0 to 15"},
    {"texture \"T.tex\"\n  firstmip -1", "Bad.txt:3: first mip level -1 is outside 0 to 15"},
    {"model \"M.mdl\"\n  fixed", "Bad.txt:3: unknown line 'fixed' in a model"},
    {"font \"F.fnt\"\nend\nfont \"f.FNT\"", "Bad.txt:4: \"f.FNT\" is already described in line 2"},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strLine);
    _pAssets->Clear();
    const CTString strText = CTString("vorlund-assets 1\n") + c.strLine + "\nend\n";
    try {
      _pAssets->Parse_t(strText, "Bad.txt");
      ADD_FAILURE() << "no error";
    } catch (const CEngineError &err) {
      EXPECT_STREQ(err.what(), c.strError);
    }
    // Nothing of the file was taken.
    CFontData fd;
    fd.Load_t(CTFILENAME("F.fnt"));
    EXPECT_EQ(fd.GetWidth(), 16);
  }
}

TEST_F(RenderPortsTest, TheTimeStampCounterFollowsTheClockUntilATestSetsIt) {
  static_assert(offsetof(CTimer, tm_llCPUSpeedHZ) < offsetof(CTimer, tm_tmRealTime) &&
                    offsetof(CTimer, tm_llCPUSpeedHZ) < offsetof(CTimer, tm_sqCalendarStart),
                "the counter frequency is the timer's first 64-bit field");
  EXPECT_EQ(_pTimer->tm_llCPUSpeedHZ, 1000000000);
  EXPECT_EQ(ReadTimeStampCounter(), 0u);
  // The real-time stand-in summed tick by tick still gives whole ticks of counts.
  for (INDEX i = 0; i < 7; i++) _pTimer->tm_tmRealTime += CTimer::TickQuantum;
  EXPECT_EQ(ReadTimeStampCounter(), 350000000u);
  _pTimer->tm_llCPUSpeedHZ = 3000000000LL;
  EXPECT_EQ(ReadTimeStampCounter(), 1050000000u);
  SetTimeStampCounter(123456789012345ULL);
  _pTimer->tm_tmRealTime += 10;
  EXPECT_EQ(ReadTimeStampCounter(), 123456789012345ULL);
  SetTimeStampCounter(5);
  EXPECT_EQ(ReadTimeStampCounter(), 5u);
  ClearTimeStampCounter();
  EXPECT_EQ(ReadTimeStampCounter(), 31050000000ULL);
  // Out of range either way reads as the nearest end.
  _pTimer->tm_tmRealTime = -1;
  EXPECT_EQ(ReadTimeStampCounter(), 0u);
  _pTimer->tm_tmRealTime = 1e30;
  EXPECT_EQ(ReadTimeStampCounter(), ~(UQUAD)0);
}

TEST_F(RenderPortsTest, EachListenIsRecordedWithEverythingTheListenerHolds) {
  CEntity *pen = Create("Classes\\TestRenderProbe.ecl");
  _pTimer->tm_iTick = 7;
  CSoundListener sl;
  sl.sli_vPosition = FLOAT3D(1, 2, 3);
  MakeRotationMatrixFast(sl.sli_mRotation, ANGLE3D(90, 0, 0));
  sl.sli_vSpeed = FLOAT3D(0, 0, -4);
  sl.sli_fVolume = 0.5f;
  sl.sli_iFilter = 20;
  sl.sli_penEntity = pen;
  sl.sli_iEnvironment = 3;
  sl.sli_fEnvironmentSize = 12.5f;
  _pSound->Listen(sl);
  // A copy carries every value (and starts unlinked); without an entity the ID is -1.
  sl.sli_bLinked = TRUE;
  CSoundListener slCopy = sl;
  EXPECT_FALSE(slCopy.sli_bLinked);
  slCopy.sli_penEntity = nullptr;
  _pSound->Listen(slCopy);
  const std::vector<CRecordedListen> &al = _pRecorder->rec_alListens;
  ASSERT_EQ(al.size(), 2u);
  for (const CRecordedListen &rl : al) {
    EXPECT_EQ(rl.iTick, 7);
    EXPECT_EQ(rl.vPosition, FLOAT3D(1, 2, 3));
    for (INDEX i = 1; i <= 3; i++) {
      for (INDEX j = 1; j <= 3; j++) EXPECT_EQ(rl.mRotation(i, j), sl.sli_mRotation(i, j));
    }
    EXPECT_EQ(rl.vSpeed, FLOAT3D(0, 0, -4));
    EXPECT_EQ(rl.fVolume, 0.5f);
    EXPECT_EQ(rl.fFilter, 20.0f);
    EXPECT_EQ(rl.iEnvironmentType, 3);
    EXPECT_EQ(rl.fEnvironmentSize, 12.5f);
  }
  EXPECT_EQ(al[0].slEntity, (SLONG)pen->en_ulID);
  EXPECT_EQ(al[1].slEntity, -1);
  _pRecorder->Clear();
  EXPECT_TRUE(_pRecorder->rec_alListens.empty());
}

TEST_F(RenderPortsTest, StereoIsATestSettingAndItsCallsAreRecorded) {
  EXPECT_FALSE(Stereo_IsEnabled());
  Stereo_Enable(TRUE);
  EXPECT_TRUE(Stereo_IsEnabled());
  CPerspectiveProjection3D pr;
  pr.FOVL() = 75.0f;
  pr.ViewerPlacementL() = CPlacement3D(FLOAT3D(1, 2, 3), ANGLE3D(10, 20, 30));
  for (INDEX iEye : {STEREO_LEFT, STEREO_RIGHT}) {
    Stereo_SetBuffer(iEye);
    Stereo_AdjustProjection(pr, iEye, 1.0f);
  }
  Stereo_SetBuffer(STEREO_BOTH);
  const std::vector<CRecordedCall> &ac = _pRecorder->rec_acDraws;
  ASSERT_EQ(ac.size(), 5u);
  EXPECT_EQ(ac[0].strCall, "Stereo_SetBuffer");
  EXPECT_EQ(ac[0].afArgs, (std::vector<FLOAT>{0}));
  EXPECT_EQ(ac[1].strCall, "Stereo_AdjustProjection");
  EXPECT_EQ(ac[1].afArgs, (std::vector<FLOAT>{0, 1}));
  EXPECT_EQ(ac[3].afArgs, (std::vector<FLOAT>{1, 1}));
  EXPECT_EQ(ac[4].afArgs, (std::vector<FLOAT>{2}));
  EXPECT_EQ(pr.FOVL(), 75.0f) << "every eye sees from the middle";
  EXPECT_EQ(pr.ViewerPlacementR().pl_PositionVector, FLOAT3D(1, 2, 3));
  Stereo_Enable(FALSE);
  EXPECT_FALSE(Stereo_IsEnabled());
}

TEST_F(RenderPortsTest, TheEngineDeclaresItsRenderModelsVariableAndKeepsTheGraphicsFlag) {
  EXPECT_EQ(_pGfx->gl_iFrameSpacingFlag, 0);
  EXPECT_TRUE(_pShell->HasSymbol("gfx_bRenderModels"));
  EXPECT_EQ(_pShell->GetINDEX("gfx_bRenderModels"), 1);
  _pShell->Execute("gfx_bRenderModels = 0;");
  EXPECT_EQ(gfx_bRenderModels, 0);
  EXPECT_EQ(_pShell->GetINDEX("gfx_bRenderModels"), 0);
  // Cleared, the engine's shell starts over with its own variables at their defaults; another shell
  // has none of them.
  _pShell->Clear();
  EXPECT_EQ(_pShell->GetINDEX("gfx_bRenderModels"), 1);
  EXPECT_FALSE(_pShell->IsPersistent("gfx_bRenderModels"));
  CShell sh;
  EXPECT_FALSE(sh.HasSymbol("gfx_bRenderModels"));
  sh.Clear();
  EXPECT_FALSE(sh.HasSymbol("gfx_bRenderModels"));
}

}  // namespace
