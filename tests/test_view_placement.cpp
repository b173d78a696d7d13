// Where a player's screen is seen from: the viewer entity and view placement, the player's own turning
// shown at once, the screen shake, the field of view and front clip, and a cut-scene camera's zoom and
// fade, read back from the projection the view set up.
#include "PlayerHarness.h"
#include <Engine/Render/DrawPort.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerView.h>
#include <Vorlund/View/ViewPlacement.h>
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <cmath>
#include <cstring>

namespace {

constexpr FLOAT tmTick = (FLOAT)CTimer::TickQuantum;

// What one call of the view set-up gave.
struct View {
  CEntity *penViewer = nullptr;
  CPlacement3D pl;
  COLOR colBlend = 0x12345678;
  FLOAT fFOV = 0;
  FLOAT fFrontClip = 0;
  FLOAT2D vScreen;
  CPlacement3D plProjection;
  BOOL bPrepared = FALSE;
};

BOOL IsFinitePlacement(const CPlacement3D &pl) {
  for (INDEX i = 1; i <= 3; i++) {
    if (!std::isfinite(pl.pl_PositionVector(i)) || !std::isfinite(pl.pl_OrientationAngle(i))) return FALSE;
  }
  return TRUE;
}

class ViewPlacementTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;
  CWorldSettingsController *m_pwsc = nullptr;
  CDrawPort m_dp{800, 600};

  void SetUp() override {
    PlayerTest::SetUp();
    Level(Floor());
    Cooperative();
    m_ppl = Join(FLOAT3D(3, 0, -2));
    // Still: the same viewpoint and placement at the last tick as now.
    m_ppl->en_plLastViewpoint = m_ppl->en_plViewpoint;
    m_ppl->en_plLastPlacement = m_ppl->GetPlacement();
    At(20);
  }
  void TearDown() override {
    // The console keeps its variables from test to test.
    plr_fFOV = 90.0f;
    plr_fFrontClipDistance = 0.25f;
    _pTimer->tm_fLerpFactor = 1.0f;
    PlayerTest::TearDown();
  }

  static void Cooperative() { _pNetwork->SetSessionINDEX(SP_COOPERATIVE, 1); }
  static void Deathmatch() { _pNetwork->SetSessionINDEX(SP_COOPERATIVE, 0); }
  // A frame between tick iTick - 1 and iTick: lerped now = (iTick - 1 + fLerp) x the quantum.
  static void At(INDEX iTick, FLOAT fLerp = 1.0f) {
    _pTimer->tm_iTick = iTick;
    _pTimer->tm_fLerpFactor = fLerp;
  }
  static FLOAT LerpedNow() { return (FLOAT)_pTimer->GetLerpedCurrentTick(); }

  View Setup(BOOL bCamera = FALSE) {
    View v;
    CAnyProjection3D apr;
    m_ppl->SetupView(&m_dp, apr, v.penViewer, v.pl, v.colBlend, bCamera);
    EXPECT_TRUE(apr.IsPerspective());
    if (!apr.IsPerspective()) return v;
    v.fFOV = apr->GetFOV();
    v.fFrontClip = apr->FrontClipDistanceR();
    v.vScreen = apr->ScreenBBoxL().Max() - apr->ScreenBBoxL().Min();
    v.plProjection = apr->ViewerPlacementR();
    v.bPrepared = apr->pr_Prepared;
    return v;
  }

  // A controller behind the world's background viewer, shaking from tau seconds ago from a centre this
  // far from the calm eyes, of full strength everywhere within a reach of 100 and never dying away, its
  // three sines at their crests at tau.
  CWorldSettingsController *Shake(FLOAT tau, const FLOAT3D &vFromEyes = FLOAT3D(0, 0, 0)) {
    if (m_pwsc == nullptr) {
      m_pwsc = static_cast<CWorldSettingsController *>(Create("Classes\\WorldSettingsController.ecl"));
      m_pwsc->Initialize();
      auto *penViewer = static_cast<CBackgroundViewer *>(Create("Classes\\BackgroundViewer.ecl"));
      penViewer->m_penWorldSettingsController = m_pwsc;
      penViewer->Initialize();
    }
    CWorldSettingsController *pwsc = m_pwsc;
    pwsc->m_tmShakeBegin = -1.0f;
    pwsc->m_vShakeCentre = Eyes() + vFromEyes;
    pwsc->m_tmShakeBegin = LerpedNow() - tau;
    pwsc->m_fShakeRange = 100.0f;
    pwsc->m_fShakeDecay = 0.0f;
    pwsc->m_bShakeGrows = FALSE;
    // A quarter cycle at tau: each sine is 1 there.
    const FLOAT fRate = tau > 0 ? 0.25f / tau : 1.0f;
    pwsc->m_fShakeRateY = pwsc->m_fShakeRateZ = pwsc->m_fShakeRateB = fRate;
    pwsc->m_fShakeAmplitudeY = 1.0f;
    pwsc->m_fShakeAmplitudeZ = 2.0f;
    pwsc->m_fShakeAmplitudeB = 3.0f;
    return pwsc;
  }
  // How far the shake moved the view from where it is without one: y, z and banking.
  FLOAT3D ShakeOffset(CWorldSettingsController *pwsc) {
    const FLOAT tmBegin = pwsc->m_tmShakeBegin;
    pwsc->m_tmShakeBegin = -1.0f;
    const View vCalm = Setup();
    pwsc->m_tmShakeBegin = tmBegin;
    const View vShaken = Setup();
    EXPECT_TRUE(IsFinitePlacement(vShaken.pl));
    return FLOAT3D(vShaken.pl.pl_PositionVector(2) - vCalm.pl.pl_PositionVector(2),
                   vShaken.pl.pl_PositionVector(3) - vCalm.pl.pl_PositionVector(3),
                   vShaken.pl.pl_OrientationAngle(3) - vCalm.pl.pl_OrientationAngle(3));
  }
  FLOAT3D Eyes() { return Setup().pl.pl_PositionVector; }

  CPlayerView *ViewEntity(FLOAT fDistance, const FLOAT3D &vPos = FLOAT3D(10, 4, 10)) {
    auto *ppv = static_cast<CPlayerView *>(Create("Classes\\PlayerView.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0))));
    ppv->m_fCameraDistance = fDistance;
    return ppv;
  }
  CCamera *Camera(const CPlacement3D &pl = CPlacement3D(FLOAT3D(-5, 8, 6), ANGLE3D(45, -10, 0))) {
    auto *pcam = static_cast<CCamera *>(Create("Classes\\Camera.ecl", pl));
    m_ppl->m_penActiveCamera = pcam;
    return pcam;
  }
  // Its appearance settings: sharp turning preferred, or not.
  void SharpTurning(BOOL bOn) {
    CPlayerSettings *pps = m_ppl->GetSettings();
    pps->ps_ulFlags = bOn ? (pps->ps_ulFlags | PSF_SHARPTURNING) : (pps->ps_ulFlags & ~PSF_SHARPTURNING);
  }
  // The body turned from heading 0 at the last tick to hHeading now, with a desired turn of fSpeed
  // degrees a second.
  void Turned(ANGLE hHeading, FLOAT fSpeed) {
    const FLOAT3D vPos = m_ppl->GetPlacement().pl_PositionVector;
    m_ppl->SetPlacement(CPlacement3D(vPos, ANGLE3D(hHeading, 0, 0)));
    m_ppl->en_plLastPlacement = CPlacement3D(vPos, ANGLE3D(0, 0, 0));
    m_ppl->en_aDesiredRotationRelative = ANGLE3D(fSpeed, 0, 0);
  }
  CPlacement3D LerpedView() {
    CPlacement3D pl;
    m_ppl->GetLerpedAbsoluteViewPlacement(pl);
    return pl;
  }
};

// ---- the console's field of view and front clip

TEST_F(ViewPlacementTest, TheFieldOfViewAndFrontClipArePulledIntoTheirLimitsAndWrittenBack) {
  const struct {
    FLOAT fAsked, fUsed;
  } aFOV[] = {{200, 160}, {0, 1}, {-30, 1}, {160, 160}, {75, 75}};
  for (const auto &c : aFOV) {
    plr_fFOV = c.fAsked;
    EXPECT_FLOAT_EQ(Setup().fFOV, c.fUsed) << c.fAsked;
    EXPECT_FLOAT_EQ(plr_fFOV, c.fUsed) << "written back for " << c.fAsked;
  }
  const struct {
    FLOAT fAsked, fUsed;
  } aClip[] = {{0.01f, 0.05f}, {0.9f, 0.5f}, {0.3f, 0.3f}};
  for (const auto &c : aClip) {
    plr_fFrontClipDistance = c.fAsked;
    EXPECT_FLOAT_EQ(Setup().fFrontClip, c.fUsed) << c.fAsked;
    EXPECT_FLOAT_EQ(plr_fFrontClipDistance, c.fUsed) << "written back for " << c.fAsked;
  }
}

TEST_F(ViewPlacementTest, OutsideCooperativeEveryPlayerSeesNinetyDegreesButTheClampStillWritesBack) {
  Deathmatch();
  plr_fFOV = 200.0f;
  EXPECT_FLOAT_EQ(Setup().fFOV, 90.0f);
  EXPECT_FLOAT_EQ(plr_fFOV, 160.0f);
  plr_fFOV = 40.0f;
  EXPECT_FLOAT_EQ(Setup().fFOV, 90.0f);
}

TEST_F(ViewPlacementTest, TheSniperZoomOverridesTheSessionAndEndsExactlyOnItsLastAndCurrentValues) {
  Deathmatch();
  CPlayerWeapons *ppw = Weapons(m_ppl);
  ppw->m_iCurrentWeapon = WEAPON_SNIPER;
  // 90 + (4.3 - 90) x 1 is not 4.3 in floats: the ends must be the values themselves.
  ppw->m_fSniperFOVLast = 90.0f;
  ppw->m_fSniperFOV = 4.3f;
  const struct {
    FLOAT fLerp, fFOV;
  } aCases[] = {{0.0f, 90.0f}, {1.0f, 4.3f}, {0.5f, 47.15f}};
  for (const auto &c : aCases) {
    At(20, c.fLerp);
    if (c.fLerp == 0.5f) {
      EXPECT_NEAR(Setup().fFOV, c.fFOV, 1e-4f);
    } else {
      EXPECT_EQ(Setup().fFOV, c.fFOV) << c.fLerp;
    }
  }
  // Another weapon leaves the zoom values unused.
  ppw->m_iCurrentWeapon = WEAPON_COLT;
  EXPECT_FLOAT_EQ(Setup().fFOV, 90.0f);
}

TEST_F(ViewPlacementTest, TheProjectionCoversThePortFromTheViewAndIsKeptAsTheViewProjection) {
  plr_fFOV = 70.0f;
  View v;
  {
    v = Setup();
  }
  EXPECT_EQ(v.penViewer, m_ppl);
  EXPECT_EQ(v.colBlend, 0u) << "no camera, no fade";
  EXPECT_TRUE(v.bPrepared);
  EXPECT_FLOAT_EQ(v.vScreen(1), 800.0f);
  EXPECT_FLOAT_EQ(v.vScreen(2), 600.0f);
  EXPECT_VEC_NEAR(v.plProjection.pl_PositionVector, v.pl.pl_PositionVector, 1e-6f);
  EXPECT_VEC_NEAR(v.pl.pl_PositionVector, FLOAT3D(3, plr_fEyeHeightStand, -2), 1e-4f);
  // The copy outlives the set-up's own projection.
  ASSERT_NE(_pprViewProjection, nullptr);
  EXPECT_NE(dynamic_cast<CPerspectiveProjection3D *>(_pprViewProjection), nullptr);
  EXPECT_FLOAT_EQ(_pprViewProjection->GetFOV(), 70.0f);
  EXPECT_TRUE(_pprViewProjection->pr_Prepared);
  EXPECT_VEC_NEAR(_pprViewProjection->ViewerPlacementR().pl_PositionVector, v.pl.pl_PositionVector, 1e-6f);
  EXPECT_FLOAT_EQ(_pprViewProjection->FrontClipDistanceR(), 0.25f);
}

// ---- under water

TEST_F(ViewPlacementTest, SwimmingBringsTheFrontClipInAndDivingSwaysTheFieldOfViewOnlyAtTheEyes) {
  m_ppl->m_pstState = PST_SWIM;
  EXPECT_EQ(Setup().fFrontClip, 0.25f * 0.6666f) << "the game's factor, not two thirds";
  EXPECT_FLOAT_EQ(Setup().fFOV, 90.0f) << "swimming does not sway";

  m_ppl->m_pstState = PST_DIVE;
  At(41, 0.5f);
  const FLOAT fSway = 2.0f * std::sin(LerpedNow() * 0.79f);
  ASSERT_GT(Abs(fSway), 1.0f);
  EXPECT_NEAR(Setup().fFOV, 90.0f + fSway, 1e-4f);
  EXPECT_FLOAT_EQ(Setup().fFrontClip, 0.25f) << "a diver's clip stays";

  // Seen from outside, neither.
  m_ppl->m_pen3rdPersonView = ViewEntity(4.0f);
  m_ppl->m_iViewMode = PVT_3RDPERSONVIEW;
  EXPECT_FLOAT_EQ(Setup().fFOV, 90.0f);
  m_ppl->m_pstState = PST_SWIM;
  EXPECT_FLOAT_EQ(Setup().fFrontClip, 0.25f);
}

// ---- the viewer entity

TEST_F(ViewPlacementTest, AViewEntityPulledInToTwoUnitsOrLessShowsThePlayerInstead) {
  const struct {
    INDEX iViewMode;
    FLOAT fDistance;
    BOOL bZooming;
    BOOL bViewEntity;
  } aCases[] = {
      {.iViewMode = PVT_3RDPERSONVIEW, .fDistance = 4.0f, .bZooming = FALSE, .bViewEntity = TRUE},
      {.iViewMode = PVT_3RDPERSONVIEW, .fDistance = 2.0f, .bZooming = FALSE, .bViewEntity = FALSE},
      {.iViewMode = PVT_3RDPERSONVIEW, .fDistance = 2.01f, .bZooming = FALSE, .bViewEntity = TRUE},
      {.iViewMode = PVT_3RDPERSONVIEW, .fDistance = 4.0f, .bZooming = TRUE, .bViewEntity = FALSE},
      {.iViewMode = PVT_PLAYERAUTOVIEW, .fDistance = 4.0f, .bZooming = FALSE, .bViewEntity = TRUE},
      {.iViewMode = PVT_PLAYERAUTOVIEW, .fDistance = 1.5f, .bZooming = FALSE, .bViewEntity = FALSE},
      {.iViewMode = PVT_PLAYERAUTOVIEW, .fDistance = 4.0f, .bZooming = TRUE, .bViewEntity = TRUE},
  };
  for (const auto &c : aCases) {
    CPlayerView *ppv = ViewEntity(c.fDistance);
    m_ppl->m_pen3rdPersonView = ppv;
    m_ppl->m_penViewEntity = ppv;
    m_ppl->m_iViewMode = c.iViewMode;
    m_ppl->m_ulPlayerFlags &= ~PLF_ISZOOMING;
    if (c.bZooming) m_ppl->m_ulPlayerFlags |= PLF_ISZOOMING;
    const View v = Setup();
    const std::string strCase = std::to_string(c.iViewMode) + " at " + std::to_string(c.fDistance);
    EXPECT_EQ(v.penViewer, c.bViewEntity ? (CEntity *)ppv : (CEntity *)m_ppl) << strCase;
    // Placed at the view entity either way.
    EXPECT_VEC_NEAR(v.pl.pl_PositionVector, FLOAT3D(10, 4, 10), 1e-4f);
  }
  m_ppl->m_iViewMode = 7;
  EXPECT_EQ(m_ppl->GetViewEntity(), nullptr);
}

TEST_F(ViewPlacementTest, AViewStateWhoseViewEntityIsGoneShowsTheEyes) {
  m_ppl->m_iViewMode = PVT_3RDPERSONVIEW;
  m_ppl->m_pen3rdPersonView = nullptr;
  const View v = Setup();
  EXPECT_EQ(v.penViewer, m_ppl);
  EXPECT_VEC_NEAR(v.pl.pl_PositionVector, FLOAT3D(3, plr_fEyeHeightStand, -2), 1e-4f);
}

TEST_F(ViewPlacementTest, TheAnimatorBobsTheViewRelativeToThePlayerBeforeTheBodyTurnsAfterIt) {
  m_ppl->m_penPlayerAnimator = Create("Classes\\TestViewAnimator.ecl");
  const size_t iMark = Mark();
  const CPlacement3D pl = LerpedView();
  EXPECT_EQ(Lines(iMark, "view: "), (std::vector<std::string>{"view: animator ChangeView 1.9\n",
                                                               "view: animator BodyAndHeadOrientation 2\n"}));
  EXPECT_NEAR(pl.pl_PositionVector(2), plr_fEyeHeightStand + 0.1f, 1e-4f);

  // A player not yet in the level is seen where it stands, without asking the animator.
  m_ppl->m_ulPlayerFlags &= ~PLF_INITIALIZED;
  _bForceEyesPlacement = TRUE;
  const size_t iMark2 = Mark();
  EXPECT_VEC_NEAR(LerpedView().pl_PositionVector, FLOAT3D(3, 0, -2), 1e-6f);
  EXPECT_TRUE(Lines(iMark2, "view: ").empty());
  EXPECT_FALSE(_bForceEyesPlacement) << "every view placement clears it";
}

// ---- the player's own turning

TEST_F(ViewPlacementTest, WithSharpTurningTheTicksTurnShowsAtOnceAndOnlyTheResidualIsInterpolated) {
  const struct {
    FLOAT fSpeed;   // desired heading speed, degrees a second
    FLOAT fLerp;
    BOOL bSharp;
    ANGLE hHeading;  // of the view
  } aCases[] = {
      // Without it the body is interpolated from 0 to 30.
      {.fSpeed = 600, .fLerp = 0.0f, .bSharp = FALSE, .hHeading = 0},
      {.fSpeed = 600, .fLerp = 0.5f, .bSharp = FALSE, .hHeading = 15},
      // One tick of 600 degrees a second is the whole 30: shown at once.
      {.fSpeed = 600, .fLerp = 0.0f, .bSharp = TRUE, .hHeading = 30},
      {.fSpeed = 600, .fLerp = 0.5f, .bSharp = TRUE, .hHeading = 30},
      // 400 turns 20 at once; the 10 left over comes in with the lerp factor.
      {.fSpeed = 400, .fLerp = 0.0f, .bSharp = TRUE, .hHeading = 20},
      {.fSpeed = 400, .fLerp = 0.5f, .bSharp = TRUE, .hHeading = 25},
      {.fSpeed = 400, .fLerp = 1.0f, .bSharp = TRUE, .hHeading = 30},
  };
  for (const auto &c : aCases) {
    SharpTurning(c.bSharp);
    Turned(30, c.fSpeed);
    At(20, c.fLerp);
    EXPECT_NEAR(LerpedView().pl_OrientationAngle(1), c.hHeading, 1e-3f)
        << c.fSpeed << " at " << c.fLerp << (c.bSharp ? " sharp" : "");
  }
}

TEST_F(ViewPlacementTest, WithSharpTurningTheViewShowsTheTurnComposedButNotYetApplied) {
  SharpTurning(TRUE);
  m_ppl->en_plViewpoint.pl_OrientationAngle = m_ppl->en_plLastViewpoint.pl_OrientationAngle = ANGLE3D(0, 5, 0);
  m_ppl->m_aAccumulatedViewRotation = ANGLE3D(0, 12, 20);
  m_ppl->m_aPrevActionViewRotation = ANGLE3D(0, 2, 0);
  ANGLE3D a = LerpedView().pl_OrientationAngle;
  EXPECT_NEAR(a(2), 15.0f, 1e-3f);
  EXPECT_NEAR(a(3), 20.0f, 1e-3f);

  // Zoomed in, the same input turns less.
  m_ppl->m_ulPlayerFlags |= PLF_ISZOOMING;
  Weapons(m_ppl)->m_fSniperFOV = 45.0f;
  Weapons(m_ppl)->m_fSniperUnzoomedFOV = 90.0f;
  a = LerpedView().pl_OrientationAngle;
  EXPECT_NEAR(a(2), 10.0f, 1e-3f);
  m_ppl->m_ulPlayerFlags &= ~PLF_ISZOOMING;

  // The pitch stops at 90 and the banking at 45.
  m_ppl->m_aAccumulatedViewRotation = ANGLE3D(0, 12, 0);
  m_ppl->en_plViewpoint.pl_OrientationAngle = m_ppl->en_plLastViewpoint.pl_OrientationAngle = ANGLE3D(0, 85, 0);
  EXPECT_NEAR(LerpedView().pl_OrientationAngle(2), 90.0f, 1e-3f);
  m_ppl->m_aAccumulatedViewRotation = ANGLE3D(0, 2, 20);
  m_ppl->en_plViewpoint.pl_OrientationAngle = m_ppl->en_plLastViewpoint.pl_OrientationAngle = ANGLE3D(0, 0, 40);
  EXPECT_NEAR(LerpedView().pl_OrientationAngle(3), 45.0f, 1e-3f);

  // A player played on another machine is only interpolated.
  _pNetwork->SetPlayerLocal(0, FALSE);
  EXPECT_NEAR(LerpedView().pl_OrientationAngle(3), 40.0f, 1e-3f);
}

// ---- the shake

TEST_F(ViewPlacementTest, TheWorldShakeFallsOffWithDistanceToNothingAtTheFallOff) {
  const FLOAT3D vEyes = Eyes();
  CWorldSettingsController *pwsc = Shake(0.25f, FLOAT3D(0, 0, 5));
  pwsc->m_fShakeRange = 10.0f;
  // Half way: half strength.
  EXPECT_VEC_NEAR(ShakeOffset(pwsc), FLOAT3D(0.5f, 1.0f, 1.5f), 1e-4f);
  pwsc->m_vShakeCentre = vEyes + FLOAT3D(0, 0, 10.5f);
  EXPECT_VEC_NEAR(ShakeOffset(pwsc), FLOAT3D(0, 0, 0), 1e-6f);
  pwsc->m_vShakeCentre = vEyes;
  EXPECT_VEC_NEAR(ShakeOffset(pwsc), FLOAT3D(1, 2, 3), 1e-4f);
  // It dies away at its rate.
  pwsc->m_fShakeDecay = 2.0f;
  EXPECT_VEC_NEAR(ShakeOffset(pwsc), FLOAT3D(1, 2, 3) * std::exp(-0.5f), 1e-4f);
  // Before it starts, and with no start, nothing.
  pwsc->m_tmShakeBegin = LerpedNow() + 1.0f;
  EXPECT_VEC_NEAR(ShakeOffset(pwsc), FLOAT3D(0, 0, 0), 1e-6f);
}

TEST_F(ViewPlacementTest, AGrowingShakeRisesFromNothingToFullAtTwoSecondsAndOnTowardsItsRate) {
  // Late enough that every start lies after 0 (a start below 0 is no shake).
  At(200);
  const struct {
    FLOAT tau, fFade, fEnvelope;
  } aCases[] = {
      {.tau = 2.0f, .fFade = 1.5f, .fEnvelope = 1.0f},
      {.tau = 1.0f, .fFade = 1.5f, .fEnvelope = std::exp(-1.5f)},
      {.tau = 4.0f, .fFade = 1.5f, .fEnvelope = std::exp(0.75f)},
  };
  for (const auto &c : aCases) {
    CWorldSettingsController *pwsc = Shake(c.tau);
    pwsc->m_bShakeGrows = TRUE;
    pwsc->m_fShakeDecay = c.fFade;
    SCOPED_TRACE(c.tau);
    EXPECT_VEC_NEAR(ShakeOffset(pwsc), FLOAT3D(1, 2, 3) * c.fEnvelope, 1e-4f);
  }
}

TEST_F(ViewPlacementTest, AShakeAtItsFirstInstantOrOfNoReachLeavesTheViewFiniteAndStill) {
  // Growing, at tau 0, with no decay: 0 x (-2 / 0) would be NaN.
  CWorldSettingsController *pwsc = Shake(0.0f);
  pwsc->m_bShakeGrows = TRUE;
  pwsc->m_fShakeRateY = pwsc->m_fShakeRateZ = pwsc->m_fShakeRateB = 1.0f;
  EXPECT_VEC_NEAR(ShakeOffset(pwsc), FLOAT3D(0, 0, 0), 1e-6f);
  EXPECT_TRUE(IsFinitePlacement(Setup().pl));
  pwsc->m_bShakeGrows = FALSE;

  // A fall-off of 0 at its very centre: (0 - 0) / 0 would be NaN.
  pwsc = Shake(0.25f);
  pwsc->m_fShakeRange = 0.0f;
  EXPECT_VEC_NEAR(ShakeOffset(pwsc), FLOAT3D(0, 0, 0), 1e-6f);
  EXPECT_TRUE(IsFinitePlacement(Setup().pl));
}

TEST_F(ViewPlacementTest, TheChainsawsBiteShakesThePlayersOwnViewUntilItsEndAndKeepsTheOffsets) {
  At(41, 0.5f);
  const FLOAT3D vCalm = Eyes();
  const FLOAT t = LerpedNow();
  m_ppl->m_tmShakeEnd = t + 0.075f;
  m_ppl->m_fShakeAmplitude = 0.85f;
  m_ppl->m_fShakeFrequency = 1.0f;
  const FLOAT fX = 0.03f * 0.85f * Sin(t * 3300.0f), fZ = 0.03f * 0.85f * Sin(t * 2900.0f);
  ASSERT_GT(Abs(fX), 0.001f);
  ASSERT_GT(Abs(fZ), 0.001f);
  EXPECT_VEC_NEAR(Eyes(), vCalm + FLOAT3D(fX, 0, fZ), 1e-5f);
  EXPECT_NEAR(m_ppl->m_fShakeOffsetX, fX, 1e-6f);
  EXPECT_NEAR(m_ppl->m_fShakeOffsetY, fZ, 1e-6f);
  // At its end it stops; the last offsets stay for the weapon.
  m_ppl->m_tmShakeEnd = t;
  EXPECT_VEC_NEAR(Eyes(), vCalm, 1e-6f);
  EXPECT_NEAR(m_ppl->m_fShakeOffsetX, fX, 1e-6f);
}

// ---- the cut-scene camera

TEST_F(ViewPlacementTest, ACameraGivesItsPlacementAndZoomsFromItsLastFieldOfViewWhateverTheSession) {
  Deathmatch();
  Weapons(m_ppl)->m_iCurrentWeapon = WEAPON_SNIPER;
  Weapons(m_ppl)->m_fSniperFOV = Weapons(m_ppl)->m_fSniperFOVLast = 10.0f;
  CCamera *pcam = Camera();
  pcam->m_fLastFOV = 90.0f;
  pcam->m_fFOV = 4.3f;
  const struct {
    FLOAT fLerp, fFOV;
  } aCases[] = {{0.0f, 90.0f}, {1.0f, 4.3f}};
  for (const auto &c : aCases) {
    At(20, c.fLerp);
    const View v = Setup(TRUE);
    EXPECT_EQ(v.fFOV, c.fFOV) << c.fLerp;
    EXPECT_EQ(v.penViewer, pcam);
    EXPECT_VEC_NEAR(v.pl.pl_PositionVector, FLOAT3D(-5, 8, 6), 1e-5f);
    EXPECT_VEC_NEAR(v.pl.pl_OrientationAngle, ANGLE3D(45, -10, 0), 1e-4f);
  }
  // Without the camera flag the player's own view, with its zoom.
  const View v = Setup(FALSE);
  EXPECT_EQ(v.penViewer, m_ppl);
  EXPECT_FLOAT_EQ(v.fFOV, 10.0f);
}

TEST_F(ViewPlacementTest, ACameraFadesOverItsSegmentAndAtALengthOfAThousandthOrLessShowsTheFirstColour) {
  CCamera *pcam = Camera();
  pcam->m_colFade1 = 0x000000FF;
  pcam->m_colFade2 = 0xFF804000;
  pcam->m_tmSegmentStart = LerpedNow() - 1.0f;
  const struct {
    FLOAT fLength;
    COLOR col;
  } aCases[] = {
      {.fLength = 2.0f, .col = LerpColor(0x000000FF, 0xFF804000, 0.5f)},
      {.fLength = 0.5f, .col = 0xFF804000},  // past its end
      {.fLength = 0.001f, .col = 0x000000FF},
      {.fLength = 0.0f, .col = 0x000000FF},
      {.fLength = -1.0f, .col = 0x000000FF},
  };
  for (const auto &c : aCases) {
    pcam->m_fSegmentDuration = c.fLength;
    EXPECT_EQ(Setup(TRUE).colBlend, c.col) << c.fLength;
  }
  // Before the segment starts: the first colour.
  pcam->m_fSegmentDuration = 2.0f;
  pcam->m_tmSegmentStart = LerpedNow() + 1.0f;
  EXPECT_EQ(Setup(TRUE).colBlend, 0x000000FFu);
  EXPECT_EQ(Setup(FALSE).colBlend, 0u) << "not through the camera: no fade";
}

TEST_F(ViewPlacementTest, TheCamerasViewFieldsHaveTheirNamesAndDefaultsAndSaveAsTheyLoad) {
  _pNetwork->SetPlayerEntity(0, nullptr);
  m_ppl->Destroy();
  CCamera *pcam = static_cast<CCamera *>(Create("Classes\\Camera.ecl"));
  const struct {
    SLONG n;
    const char *strName;
    char chShortcut;
  } aRows[] = {{2, "FOV", 'F'}, {5, "", 0}, {7, "WideScreen", 'W'}, {10, "", 0}, {11, "", 0}, {50, "", 0}, {51, "", 0}};
  for (const auto &r : aRows) {
    const CEntityProperty *pep = pcam->PropertyForID((CCamera::ClassID << 8) + r.n);
    ASSERT_NE(pep, nullptr) << r.n;
    EXPECT_STREQ(pep->ep_strName, r.strName);
    EXPECT_EQ(pep->ep_chShortcut, r.chShortcut);
    if (r.strName[0] != 0) {
      EXPECT_EQ(pep->ep_ulColor, 0x7F0000FFu);
    }
  }
  EXPECT_EQ(pcam->m_fFOV, 90.0f);
  EXPECT_EQ(pcam->m_fLastFOV, 90.0f);
  EXPECT_TRUE(pcam->m_bWideScreen);
  EXPECT_EQ(pcam->m_tmSegmentStart, 0.0f);
  EXPECT_EQ(pcam->m_fSegmentDuration, 0.0f);
  EXPECT_EQ(pcam->m_colFade1, 0u);
  EXPECT_EQ(pcam->m_colFade2, 0u);

  pcam->Initialize();
  pcam->m_fFOV = 35.0f;
  pcam->m_fLastFOV = 40.0f;
  pcam->m_bWideScreen = FALSE;
  pcam->m_tmSegmentStart = 3.5f;
  pcam->m_fSegmentDuration = 1.25f;
  pcam->m_colFade1 = 0x11223344;
  pcam->m_colFade2 = 0x55667788;
  auto *pcamLoaded = SavedAndLoaded(pcam);
  ASSERT_NE(pcamLoaded, nullptr);
  EXPECT_EQ(pcamLoaded->m_fFOV, 35.0f);
  EXPECT_EQ(pcamLoaded->m_fLastFOV, 40.0f);
  EXPECT_FALSE(pcamLoaded->m_bWideScreen);
  EXPECT_EQ(pcamLoaded->m_tmSegmentStart, 3.5f);
  EXPECT_EQ(pcamLoaded->m_fSegmentDuration, 1.25f);
  EXPECT_EQ(pcamLoaded->m_colFade1, 0x11223344u);
  EXPECT_EQ(pcamLoaded->m_colFade2, 0x55667788u);
}

}  // namespace
