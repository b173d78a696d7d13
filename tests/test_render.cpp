// The render pass stand-in: which entities a view visits, the order of their rendering hooks, the
// interpolated time and placement they see, and what reaches the particle interface.
#include "Harness.h"
#include <Engine/Render/Render.h>
#include <cmath>
#include <cstring>

namespace {

struct ProbeSetup {
  const char *strName;
  FLOAT3D vPosition;
  INDEX iRenderType = RT_MODEL;
  BOOL bHidden = FALSE;
  FLOAT fMipBias = 0;
  INDEX ctSquares = 1;
};

class RenderTest : public EngineTest {
protected:
  CDrawPort m_dp{640, 480};
  CAnyProjection3D m_apr;

  void SetUp() override {
    EngineTest::SetUp();
    _pTimer->tm_fLerpFactor = 1.0f;
    CPerspectiveProjection3D prPerspective;
    prPerspective.FOVL() = 90.0f;
    prPerspective.ViewerPlacementL() = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
    prPerspective.Prepare();
    m_apr = prPerspective;
  }

  CEntity *Probe(const ProbeSetup &ps) {
    CEntity *pen = Create("Classes\\TestRenderProbe.ecl", CPlacement3D(ps.vPosition, ANGLE3D(0, 0, 0)));
    pen->PropertyValue<CTString>(pen->PropertyForName("Name")) = ps.strName;
    pen->PropertyValue<INDEX>(pen->PropertyForName("Render type")) = ps.iRenderType;
    pen->PropertyValue<BOOL>(pen->PropertyForName("Hidden")) = ps.bHidden;
    pen->PropertyValue<FLOAT>(pen->PropertyForName("Mip bias")) = ps.fMipBias;
    pen->PropertyValue<INDEX>(pen->PropertyForName("Squares")) = ps.ctSquares;
    pen->Initialize();
    return pen;
  }

  // The console lines printed since the last Clear that start with a prefix.
  static std::vector<std::string> Lines(const char *strPrefix = "") {
    std::vector<std::string> astr;
    for (const CTString &str : _pRecorder->rec_astrConsole) {
      std::string s = str.c_str();
      if (s.rfind(strPrefix, 0) == 0) astr.push_back(s);
    }
    return astr;
  }

  static std::vector<CRecordedCall> Calls(const std::vector<CRecordedCall> &acAll, const char *strCall) {
    std::vector<CRecordedCall> ac;
    for (const CRecordedCall &c : acAll) {
      if (c.strCall == strCall) ac.push_back(c);
    }
    return ac;
  }

  // Entity IDs of the "Render" records, in order.
  static std::vector<ULONG> RenderedIDs() {
    std::vector<ULONG> aul;
    for (const CRecordedCall &c : Calls(_pRecorder->rec_acParticles, "Render")) aul.push_back((ULONG)c.afArgs[0]);
    return aul;
  }
};

TEST_F(RenderTest, HooksRunPerEntityInOrderAtTheLerpedTimeAndPlacement) {
  CEntity *penNear = Probe({"near", FLOAT3D(0, 0, -4)});
  CEntity *penViewer = Probe({.strName = "viewer", .vPosition = FLOAT3D(0, 0, 0),
                              .iRenderType = RT_EDITORMODEL, .ctSquares = 0});
  CEntity *penFar = Probe({.strName = "far", .vPosition = FLOAT3D(0, 0, -8), .fMipBias = 1.5f});
  m_pwo->RunTicks(4);
  // Half way between the last two ticks the near probe stands at -4, at distance 4.
  penNear->en_plLastPlacement = CPlacement3D(FLOAT3D(0, 0, -2), ANGLE3D(0, 0, 0));
  penNear->en_plPlacement = CPlacement3D(FLOAT3D(0, 0, -6), ANGLE3D(0, 0, 0));
  _pTimer->tm_fLerpFactor = 0.5f;
  _pRecorder->Clear();

  RenderView(*m_pwo, *penViewer, m_apr, m_dp);
  _pTimer->tm_fLerpFactor = 1.0f;

  const CTString strPort = CTString::Format("%d", (int)m_dp.GetID());
  const std::vector<std::string> astrExpected = {
    "near AdjustMipFactor 2.000 at 0.175\n",
    "near AdjustShadingParameters C0C0C0FF 404040FF at 0.175\n",
    "near RenderParticles viewer viewer mip 2.000 port " + std::string(strPort.c_str()) + " at 0.175\n",
    "viewer AdjustMipFactor -10.000 at 0.175\n",
    "viewer AdjustShadingParameters C0C0C0FF 404040FF at 0.175\n",
    "viewer RenderParticles viewer viewer mip -10.000 port " + std::string(strPort.c_str()) + " at 0.175\n",
    "far AdjustMipFactor 3.000 at 0.175\n",
    "far AdjustShadingParameters C0C0C0FF 404040FF at 0.175\n",
    "far RenderParticles viewer viewer mip 4.500 port " + std::string(strPort.c_str()) + " at 0.175\n",
  };
  EXPECT_EQ(Lines(), astrExpected);
  EXPECT_EQ(RenderedIDs(), (std::vector<ULONG>{penNear->en_ulID, penViewer->en_ulID, penFar->en_ulID}));

  const std::vector<CRecordedCall> acViews = Calls(_pRecorder->rec_acParticles, "RenderView");
  ASSERT_EQ(acViews.size(), 1u);
  EXPECT_EQ(acViews[0].afArgs, (std::vector<FLOAT>{(FLOAT)penViewer->en_ulID, (FLOAT)m_dp.GetID(), 0.5f, 0.175f}));
  ASSERT_EQ(Calls(_pRecorder->rec_acDraws, "RenderView").size(), 1u);
  // Outside the pass nothing is being rendered.
  EXPECT_EQ(Particle_GetViewer(), nullptr);
  EXPECT_EQ(Particle_GetMipFactor(), 0.0f);
  EXPECT_EQ(Particle_GetDrawPortID(), 0);
}

// One pass over probes of every kind: only drawn kinds that are not hidden and lie within the far clip
// (brushes whatever their distance) are visited; the viewer always is.
TEST_F(RenderTest, VisibleEntities) {
  struct Case {
    ProbeSetup ps;
    bool bVisited;
  };
  const Case acCases[] = {
    {{"model", FLOAT3D(0, 0, -10)}, true},
    {{"skeletal", FLOAT3D(0, 0, -10), RT_SKAMODEL}, true},
    {{"brush far away", FLOAT3D(0, 0, -500), RT_BRUSH}, true},
    {{"model at the far clip", FLOAT3D(0, 0, -100)}, true},
    {{"model beyond the far clip", FLOAT3D(0, 0, -101)}, false},
    {{"void", FLOAT3D(0, 0, -10), RT_VOID}, false},
    {{"editor model", FLOAT3D(0, 0, -10), RT_EDITORMODEL}, false},
    {{"field brush", FLOAT3D(0, 0, -10), RT_FIELDBRUSH}, false},
    {{"hidden model", FLOAT3D(0, 0, -10), RT_MODEL, TRUE}, false},
    {{"hidden brush", FLOAT3D(0, 0, -10), RT_BRUSH, TRUE}, false},
  };
  CEntity *penViewer = Probe({"viewer", FLOAT3D(0, 0, 0), RT_VOID, TRUE});
  std::vector<ULONG> aulExpected{penViewer->en_ulID};
  for (const Case &c : acCases) {
    CEntity *pen = Probe(c.ps);
    if (c.bVisited) aulExpected.push_back(pen->en_ulID);
  }
  CEntity *penDestroyed = Probe({"destroyed", FLOAT3D(0, 0, -10)});
  penDestroyed->Destroy();
  m_apr->FarClipDistanceL() = 100.0f;
  _pRecorder->Clear();

  RenderView(*m_pwo, *penViewer, m_apr, m_dp);
  EXPECT_EQ(RenderedIDs(), aulExpected);
}

// The view draws only what its field of view holds: a probe's box (1 x 2 x 1 m, feet at its position)
// grown by the 3 m margin must reach inside every side of the view and in front of the eye. The view looks
// along -z, 90 degrees across and 2 x atan(3/4) up and down on the 640 x 480 port.
TEST_F(RenderTest, WhatTheFieldOfViewDoesNotHoldIsNotDrawn) {
  struct Case {
    ProbeSetup ps;
    bool bDrawn;
  };
  const Case acCases[] = {
    {{"ahead", FLOAT3D(0, 0, -10)}, true},
    {{"behind", FLOAT3D(0, 0, 10)}, false},
    {{"behind a long way", FLOAT3D(0, 0, 1000)}, false},
    {{"at the eye", FLOAT3D(0, 0, 2)}, true},
    // The margin reaches the right side of the view up to 17 m to the right at 10 m ahead.
    {{"right, straddling the edge", FLOAT3D(16.5f, 0, -10)}, true},
    {{"right, outside", FLOAT3D(17.5f, 0, -10)}, false},
    {{"left, straddling the edge", FLOAT3D(-16.5f, 0, -10)}, true},
    {{"left, outside", FLOAT3D(-17.5f, 0, -10)}, false},
    {{"right, far outside", FLOAT3D(100, 0, 0)}, false},
    // Up and down the port is narrower: the box reaches the top up to 13.125 m up at 10 m ahead, the
    // bottom (the box stands 2 m high) down to 15.125 m.
    {{"above, straddling the edge", FLOAT3D(0, 13, -10)}, true},
    {{"above, outside", FLOAT3D(0, 13.25f, -10)}, false},
    {{"below, straddling the edge", FLOAT3D(0, -15, -10)}, true},
    {{"below, outside", FLOAT3D(0, -15.25f, -10)}, false},
    {{"editor model behind", FLOAT3D(0, 0, 10), RT_EDITORMODEL}, false},
    {{"brush behind", FLOAT3D(0, 0, 10), RT_BRUSH}, true},
  };
  CEntity *penViewer = Probe({.strName = "viewer", .vPosition = FLOAT3D(0, 0, 0),
                              .iRenderType = RT_VOID, .ctSquares = 0});
  std::vector<ULONG> aulExpected{penViewer->en_ulID};
  std::vector<std::string> astrExpected;
  INDEX ctDrawn = 0;
  for (const Case &c : acCases) {
    CEntity *pen = Probe(c.ps);
    if (!c.bDrawn) continue;
    ctDrawn++;
    if (c.ps.iRenderType != RT_EDITORMODEL) {
      aulExpected.push_back(pen->en_ulID);
      astrExpected.push_back(std::string(c.ps.strName) + " AdjustMipFactor");
      astrExpected.push_back(std::string(c.ps.strName) + " AdjustShadingParameters");
    }
    astrExpected.push_back(std::string(c.ps.strName) + " RenderParticles");
  }
  _pRecorder->Clear();

  RenderView(*m_pwo, *penViewer, m_apr, m_dp);
  EXPECT_EQ(RenderedIDs(), aulExpected);
  // The hooks that ran, by the lines they printed: none of a culled probe.
  std::vector<std::string> astrHooks;
  for (const std::string &str : Lines()) {
    if (str.rfind("viewer ", 0) == 0) continue;
    for (const char *strHook : {" AdjustMipFactor ", " AdjustShadingParameters ", " RenderParticles "}) {
      const size_t iAt = str.find(strHook);
      if (iAt != std::string::npos) astrHooks.push_back(str.substr(0, iAt + strlen(strHook) - 1));
    }
  }
  EXPECT_EQ(astrHooks, astrExpected);
  // One square and one line for each drawn probe.
  EXPECT_EQ(_pRecorder->rec_ctParticlePrimitives, 2 * ctDrawn);
}

// A trail the entity keeps is drawn where it runs: a shot carried by an editor model that has flown past
// the viewer still shows the trail it left in front of it.
TEST_F(RenderTest, AnEntityIsSeenByTheTrailItKeeps) {
  CEntity *penViewer = Probe({.strName = "viewer", .vPosition = FLOAT3D(0, 0, 0),
                              .iRenderType = RT_VOID, .ctSquares = 0});
  CEntity *penShot = Probe({"shot", FLOAT3D(0, 0, 20), RT_EDITORMODEL});
  _pRecorder->Clear();
  RenderView(*m_pwo, *penViewer, m_apr, m_dp);
  EXPECT_TRUE(Lines("shot RenderParticles").empty());

  CLastPositions *plp = penShot->GetLastPositions(16);
  plp->AddPosition(FLOAT3D(0, 0, -10));
  plp->AddPosition(FLOAT3D(0, 0, 20));
  _pRecorder->Clear();
  RenderView(*m_pwo, *penViewer, m_apr, m_dp);
  EXPECT_EQ(Lines("shot RenderParticles").size(), 1u);
}

// Two views of one world, looking different ways, each see what lies in front of them, whichever
// entity the viewer is.
TEST_F(RenderTest, ViewsLookingDifferentWaysSeeDifferentEntities) {
  CEntity *penViewer = Probe({.strName = "viewer", .vPosition = FLOAT3D(0, 0, 0),
                              .iRenderType = RT_VOID, .ctSquares = 0});
  CEntity *penNorth = Probe({"north", FLOAT3D(0, 0, -20)});
  CEntity *penWest = Probe({"west", FLOAT3D(-20, 0, 0)});
  CEntity *penSouth = Probe({"south", FLOAT3D(0, 0, 20)});
  struct Case {
    ANGLE aHeading;
    std::vector<ULONG> aulSeen;
  } const acCases[] = {
    {0, {penViewer->en_ulID, penNorth->en_ulID}},
    {90, {penViewer->en_ulID, penWest->en_ulID}},
    {180, {penViewer->en_ulID, penSouth->en_ulID}},
    {135, {penViewer->en_ulID, penWest->en_ulID, penSouth->en_ulID}},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.aHeading);
    m_apr->ViewerPlacementL() = CPlacement3D(FLOAT3D(0, 1, 0), ANGLE3D(c.aHeading, 0, 0));
    _pRecorder->Clear();
    RenderView(*m_pwo, *penViewer, m_apr, m_dp);
    EXPECT_EQ(RenderedIDs(), c.aulSeen);
  }
}

// An editor model shows nothing of itself, but its particles are drawn, at its distance's mip factor.
TEST_F(RenderTest, EditorModelsDrawTheirParticlesOnly) {
  CEntity *penViewer = Probe({"viewer", FLOAT3D(0, 0, 0), RT_VOID, TRUE});
  Probe({"flame", FLOAT3D(0, 0, -16), RT_EDITORMODEL});
  Probe({"hidden flame", FLOAT3D(0, 0, -16), RT_EDITORMODEL, TRUE});
  Probe({"far flame", FLOAT3D(0, 0, -101), RT_EDITORMODEL});
  m_apr->FarClipDistanceL() = 100.0f;
  _pRecorder->Clear();

  RenderView(*m_pwo, *penViewer, m_apr, m_dp);
  const CTString strPort = CTString::Format("%d", (int)m_dp.GetID());
  EXPECT_EQ(Lines("flame"), (std::vector<std::string>{"flame RenderParticles viewer viewer mip 4.000 port " +
                                               std::string(strPort.c_str()) + " at 0.000\n"}));
  EXPECT_EQ(RenderedIDs(), std::vector<ULONG>{penViewer->en_ulID});
}

TEST_F(RenderTest, MipFactorFollowsDistanceViewWidthAndPortWidth) {
  struct Case {
    FLOAT fDistance;
    ANGLE aFOV;
    PIX pixWidth;
    FLOAT fMip;
  } const acCases[] = {
    {1, 90, 640, 0}, {16, 90, 640, 4}, {0.5f, 90, 640, -1}, {16, 90, 1280, 3}, {16, 53.130102f, 640, 3},
    {0, 90, 640, -10},
  };
  for (const Case &c : acCases) {
    EXPECT_NEAR(GetDistanceMipFactor(c.fDistance, c.aFOV, c.pixWidth), c.fMip, 1e-4f)
        << c.fDistance << " m, " << c.aFOV << " degrees, " << c.pixWidth << " pixels";
  }
}

TEST_F(RenderTest, ShadingAsAdjustedIsRecordedAndTheViewerKeepsItsOwn) {
  CEntity *penViewer = Probe({"viewer", FLOAT3D(0, 0, 0)});
  penViewer->PropertyValue<COLOR>(penViewer->PropertyForName("Light")) = 0x11223344;
  penViewer->PropertyValue<COLOR>(penViewer->PropertyForName("Ambient")) = 0x01020304;
  CEntity *penOther = Probe({"other", FLOAT3D(0, 0, -3)});
  penOther->PropertyValue<BOOL>(penOther->PropertyForName("Shadows")) = FALSE;
  _pRecorder->Clear();

  RenderView(*m_pwo, *penViewer, m_apr, m_dp);
  std::vector<CRecordedCall> acRender = Calls(_pRecorder->rec_acParticles, "Render");
  ASSERT_EQ(acRender.size(), 2u);
  const FLOAT3D &vL = _vWorldLightDirection;
  ASSERT_EQ(acRender[0].afArgs.size(), 10u);
  EXPECT_NEAR(acRender[0].afArgs[1], -10.0f, 1e-4f);
  acRender[0].afArgs[1] = -10.0f;
  EXPECT_EQ(acRender[0].afArgs, (std::vector<FLOAT>{(FLOAT)penViewer->en_ulID, -10, vL(1), vL(2), vL(3), 1, 2, 3, 4, 1}));
  EXPECT_EQ(acRender[0].ulColor, 0x11223344u);
  EXPECT_EQ(acRender[0].strText, "CRenderProbe");
  EXPECT_EQ(acRender[1].afArgs.back(), 0.0f);  // no shadows
  EXPECT_EQ(acRender[1].ulColor, _colWorldLight);
  EXPECT_EQ(_colViewerLight, 0x11223344u);
  EXPECT_EQ(_colViewerAmbient, 0x01020304u);
  EXPECT_EQ(_vViewerLightDirection, _vWorldLightDirection);
}

TEST_F(RenderTest, ParticleCallsCarryTheirArgumentsAndTheBatchTexture) {
  CEntity *penViewer = Probe({.strName = "viewer", .vPosition = FLOAT3D(0, 0, 0),
                              .iRenderType = RT_VOID, .ctSquares = 0});
  Probe({.strName = "sparks", .vPosition = FLOAT3D(1, 2, -3), .ctSquares = 2});
  _pRecorder->Clear();

  RenderView(*m_pwo, *penViewer, m_apr, m_dp);
  std::vector<CRecordedCall> ac;
  for (const CRecordedCall &c : _pRecorder->rec_acParticles) {
    if (c.strCall.HasPrefix("Particle_")) ac.push_back(c);
  }
  const CTString strTex = "Textures\\Probe.tex";
  struct Expected {
    const char *strCall;
    std::vector<FLOAT> afArgs;
    ULONG ulColor;
  } const aeExpected[] = {
    {"Particle_PrepareTexture", {1}, 0},
    {"Particle_SetTexturePart", {256, 256, 1, 0}, 0},
    {"Particle_RenderSquare", {1, 2, -3, 0.5f, 0, 1}, 0x80FF40C0},
    {"Particle_RenderSquare", {1, 3, -3, 0.5f, 30, 1}, 0x80FF40C0},
    {"Particle_RenderLine", {1, 2, -3, 1, 4, -3, 0.125f}, 0x102030FF},
    {"Particle_Flush", {3}, 0},
  };
  ASSERT_EQ(ac.size(), ARRAYCOUNT(aeExpected));
  for (size_t i = 0; i < ac.size(); i++) {
    EXPECT_EQ(ac[i].strCall, aeExpected[i].strCall) << i;
    EXPECT_EQ(ac[i].afArgs, aeExpected[i].afArgs) << ac[i].strCall.c_str();
    EXPECT_EQ(ac[i].ulColor, aeExpected[i].ulColor) << ac[i].strCall.c_str();
    EXPECT_EQ(ac[i].strText, strTex) << ac[i].strCall.c_str();
  }
}

// The view weapon's pass outside the world rendering, and a view rendered while it is open (a camera
// view inside a player's), which must hand the outer pass back.
TEST_F(RenderTest, SeparatePassAndNestedView) {
  CEntity *penPlayer = Probe({.strName = "player", .vPosition = FLOAT3D(0, 0, 0), .ctSquares = 0});
  CEntity *penCamera = Probe({.strName = "camera", .vPosition = FLOAT3D(0, 0, 0),
                              .iRenderType = RT_EDITORMODEL, .ctSquares = 0});
  CDrawPort dpHud(800, 600);
  _pRecorder->Clear();

  Particle_PrepareSystem(&dpHud, m_apr);
  Particle_PrepareEntity(2.0f, FALSE, FALSE, penPlayer);
  EXPECT_EQ(Particle_GetViewer(), penPlayer);
  EXPECT_EQ(Particle_GetMipFactor(), 2.0f);
  EXPECT_EQ(Particle_GetDrawPortID(), dpHud.GetID());

  RenderView(*m_pwo, *penCamera, m_apr, m_dp);
  EXPECT_EQ(Particle_GetViewer(), penPlayer);
  EXPECT_EQ(Particle_GetMipFactor(), 2.0f);
  EXPECT_EQ(Particle_GetDrawPortID(), dpHud.GetID());

  Particle_EndSystem(TRUE);
  EXPECT_EQ(Particle_GetViewer(), nullptr);
  EXPECT_EQ(Particle_GetDrawPortID(), 0);

  const std::vector<CRecordedCall> &ac = _pRecorder->rec_acParticles;
  ASSERT_GE(ac.size(), 3u);
  EXPECT_EQ(ac.front().strCall, "Particle_PrepareSystem");
  EXPECT_EQ(ac.front().afArgs, (std::vector<FLOAT>{(FLOAT)dpHud.GetID(), 90}));
  EXPECT_EQ(ac[1].strCall, "Particle_PrepareEntity");
  EXPECT_EQ(ac[1].afArgs, (std::vector<FLOAT>{2, 0, 0, (FLOAT)penPlayer->en_ulID}));
  EXPECT_EQ(ac.back().strCall, "Particle_EndSystem");
  EXPECT_EQ(ac.back().afArgs, (std::vector<FLOAT>{1}));
  // Inside the camera's view the camera was the viewer.
  EXPECT_EQ(Lines("camera RenderParticles"),
            (std::vector<std::string>{CTString::Format("camera RenderParticles viewer camera mip -10.000 port %d at 0.000\n",
                                                       (int)m_dp.GetID()).c_str()}));
}

// Without a projection the view is from the viewer's own interpolated placement.
TEST_F(RenderTest, WithoutAProjectionTheViewerPlacementIsUsed) {
  CEntity *penViewer = Probe({.strName = "viewer", .vPosition = FLOAT3D(0, 0, 10),
                              .iRenderType = RT_VOID, .ctSquares = 0});
  Probe({.strName = "target", .vPosition = FLOAT3D(0, 0, 2), .ctSquares = 0});
  CAnyProjection3D aprNone;
  _pRecorder->Clear();
  RenderView(*m_pwo, *penViewer, aprNone, m_dp);
  EXPECT_EQ(Lines("target AdjustMipFactor"), (std::vector<std::string>{"target AdjustMipFactor 3.000 at 0.000\n"}));
}

TEST_F(RenderTest, ForceFeedbackEffectsAreRecordedByName) {
  IFeel_PlayEffect("SniperZoom");
  IFeel_StopEffect("SniperZoom");
  IFeel_StopEffect(nullptr);
  const std::vector<CRecordedCall> &ac = _pRecorder->rec_acFeedback;
  ASSERT_EQ(ac.size(), 3u);
  EXPECT_EQ(ac[0].strCall, "IFeel_PlayEffect");
  EXPECT_EQ(ac[0].strText, "SniperZoom");
  EXPECT_EQ(ac[1].strCall, "IFeel_StopEffect");
  EXPECT_EQ(ac[1].strText, "SniperZoom");
  EXPECT_EQ(ac[2].strText, "");
}

// A model drawn in a view of its own: the view with its depth range, then the model with where it stands,
// how it is drawn and lit, and its colour blended with the model's own.
TEST_F(RenderTest, AModelDrawnInItsOwnViewIsRecordedWithTheView) {
  CPerspectiveProjection3D pr;
  pr.FOVL() = 57.0f;
  pr.FrontClipDistanceL() = 0.1f;
  pr.DepthBufferNearL() = 0.0f;
  pr.DepthBufferFarL() = 0.1f;
  pr.ViewerPlacementL() = CPlacement3D(FLOAT3D(1, 2, 3), ANGLE3D(90, 0, 0));
  CModelObject mo;
  mo.SetData_t(CTFILENAME("Models\\Probe.mdl"));
  mo.SetModelColor(0xFFFFFF80);
  CRenderModel rm;
  rm.SetObjectPlacement(CPlacement3D(FLOAT3D(4, 5, 6), ANGLE3D(10, 20, 30)));
  rm.rm_colLight = 0x20304000;
  rm.rm_colAmbient = 0x01020300;
  rm.rm_vLightDirection = FLOAT3D(0, -1, 0);
  rm.rm_ulFlags = RMF_WEAPON;
  _mrpModelRenderPrefs.SetRenderType(MRT_TEXTURE | MRT_SHADING);
  BeginModelRenderingView(pr, &m_dp);
  Stereo_AdjustProjection(pr, 1, 0.1f);
  mo.SetupModelRendering(rm);
  mo.RenderModel(rm);
  EndModelRenderingView(TRUE);
  std::vector<CRecordedCall> ac = _pRecorder->rec_acDraws;
  ASSERT_EQ(ac.size(), 4u);
  // Moving the projection to an eye is recorded where it was asked, and changes nothing of it.
  EXPECT_EQ(ac[1].strCall, "Stereo_AdjustProjection");
  EXPECT_EQ(ac[1].afArgs, (std::vector<FLOAT>{1, 0.1f}));
  ac.erase(ac.begin() + 1);
  EXPECT_EQ(ac[0].strCall, "BeginModelRenderingView");
  EXPECT_EQ(ac[0].afArgs, (std::vector<FLOAT>{(FLOAT)m_dp.GetID(), 57, 0.1f, 0, 0.1f, 1, 2, 3, 90, 0, 0}));
  EXPECT_EQ(ac[1].strCall, "RenderModel");
  EXPECT_EQ(ac[1].strText, "Models\\Probe.mdl");
  EXPECT_EQ(ac[1].ulColor, 0x20304000u);
  EXPECT_EQ(ac[1].afArgs, (std::vector<FLOAT>{4, 5, 6, 10, 20, 30, 0x480, 0x100, 0, -1, 0, 1, 2, 3, 0, 255, 255, 255, 0x80}));
  EXPECT_EQ(ac[2].strCall, "EndModelRenderingView");
  EXPECT_EQ(ac[2].afArgs, (std::vector<FLOAT>{1}));
}

// Points of the view on the screen box: straight ahead is its centre, the edge of the field of view its
// edge, y counted up from the bottom; the object placement moves the point first; behind the eye is
// still a number.
TEST(Projection, PointsLandWhereThePerspectiveSeesThem) {
  CPerspectiveProjection3D pr;
  pr.FOVL() = 90.0f;
  pr.ScreenBBoxL() = FLOATaabbox2D(FLOAT2D(0, 0), FLOAT2D(640, 480));
  pr.ViewerPlacementL() = CPlacement3D(FLOAT3D(0, 2, 0), ANGLE3D(90, 0, 0));
  struct PointCase {
    FLOAT3D vPoint;
    FLOAT fX, fY, fZ;
  };
  // Turned 90 degrees to the left, the view looks along -x.
  const PointCase apc[] = {
      {FLOAT3D(-10, 2, 0), 320, 240, -10},
      {FLOAT3D(-10, 2, -10), 640, 240, -10},
      {FLOAT3D(-10, 7, 0), 320, 400, -10},
      {FLOAT3D(-4, 0, 4), 0, 80, -4},
  };
  for (const PointCase &pc : apc) {
    FLOAT3D v;
    pr.ProjectCoordinate(pc.vPoint, v);
    EXPECT_NEAR(v(1), pc.fX, 1e-2f);
    EXPECT_NEAR(v(2), pc.fY, 1e-2f);
    EXPECT_NEAR(v(3), pc.fZ, 1e-4f);
  }
  pr.ObjectPlacementL() = CPlacement3D(FLOAT3D(-10, 0, 0), ANGLE3D(0, 0, 0));
  FLOAT3D v;
  pr.ProjectCoordinate(FLOAT3D(0, 2, 0), v);
  EXPECT_NEAR(v(1), 320, 1e-2f);
  pr.ProjectCoordinate(FLOAT3D(20, 2, 0), v);
  EXPECT_TRUE(std::isfinite(v(1)) && std::isfinite(v(2)));
}

TEST(LastPositions, NewestFirstUpToTheMaximum) {
  CLastPositions lp(3);
  EXPECT_EQ(lp.GetCount(), 0);
  EXPECT_EQ(lp.GetPosition(0), FLOAT3D(0, 0, 0));
  for (INDEX i = 1; i <= 4; i++) lp.AddPosition(FLOAT3D((FLOAT)i, 0, 0));
  EXPECT_EQ(lp.GetCount(), 3);
  EXPECT_EQ(lp.GetPosition(0), FLOAT3D(4, 0, 0));
  EXPECT_EQ(lp.GetPosition(2), FLOAT3D(2, 0, 0));
  // Beyond what was recorded: the oldest.
  EXPECT_EQ(lp.GetPosition(7), FLOAT3D(2, 0, 0));
  EXPECT_EQ(lp.GetPosition(-1), FLOAT3D(4, 0, 0));
  lp.SetMax(2);
  EXPECT_EQ(lp.GetCount(), 2);
  EXPECT_EQ(lp.GetPosition(1), FLOAT3D(3, 0, 0));
  lp.SetMax(5);
  lp.AddPosition(FLOAT3D(5, 0, 0));
  EXPECT_EQ(lp.GetCount(), 3);
  EXPECT_EQ(lp.GetPosition(2), FLOAT3D(3, 0, 0));
  CLastPositions lpNone;
  lpNone.AddPosition(FLOAT3D(1, 1, 1));
  EXPECT_EQ(lpNone.GetCount(), 0);
}

// A benchmark may keep no list of particle calls; the primitives drawn are counted all the same.
TEST_F(RenderTest, ParticleCallsGoUnlistedOnRequestAndThePrimitivesAreStillCounted) {
  CEntity *penViewer = Probe({.strName = "viewer", .vPosition = FLOAT3D(0, 0, 0),
                              .iRenderType = RT_VOID, .ctSquares = 0});
  Probe({.strName = "sparks", .vPosition = FLOAT3D(1, 2, -3), .ctSquares = 3});
  for (const BOOL bListed : {TRUE, FALSE}) {
    SCOPED_TRACE(bListed);
    _pRecorder->Clear();
    _pRecorder->rec_bParticles = bListed;
    RenderView(*m_pwo, *penViewer, m_apr, m_dp);
    _pRecorder->rec_bParticles = TRUE;
    EXPECT_EQ(_pRecorder->rec_ctParticlePrimitives, 4) << "three squares and a line";
    EXPECT_EQ(Calls(_pRecorder->rec_acParticles, "Particle_RenderSquare").size(), bListed ? 3u : 0u);
    EXPECT_EQ(_pRecorder->rec_acParticles.empty(), !bListed);
  }
  _pRecorder->Clear();
  EXPECT_EQ(_pRecorder->rec_ctParticlePrimitives, 0);
}

}  // namespace
