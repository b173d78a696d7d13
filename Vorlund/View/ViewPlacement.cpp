#include <Vorlund/View/ViewPlacement.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/Slerp.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/CutScenes/CameraSegment.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/View/PlayerView.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <algorithm>
#include <cmath>

BOOL _bForceEyesPlacement = FALSE;
CProjection3D *_pprViewProjection = nullptr;

namespace vl::view {

namespace {

// One of each kind, so that the pointer outlives the frame that set it up.
CPerspectiveProjection3D _prPerspective;
CParallelProjection3D _prParallel;
CSimpleProjection3D _prSimple;
CIsometricProjection3D _prIsometric;

FLOAT LerpedNow() { return (FLOAT)_pTimer->GetLerpedCurrentTick(); }

// A view entity (death or third-person view) shows when the camera stands off far enough to see the
// player; one pulled in against a wall, or of another class, gives the player's own view.
CEntity *ViewEntityFarEnough(CPlayer &pl, CEntity *penView) {
  const auto *ppv = dynamic_cast<const CPlayerView *>(penView);
  if (ppv == nullptr || !(ppv->m_fCameraDistance > VIEW_ENTITY_MIN_DISTANCE)) return &pl;
  return penView;
}

// The body's orientation for a locally played player: this tick's turn (the desired rotation speed of
// the prediction tail) is shown whole at once; only what is left between the last and the current
// placement is interpolated.
ANGLE3D SharpBodyOrientation(const CPlayer &pl, const CPlayer &plTail) {
  FLOATmatrix3D mS, mC, mL;
  MakeRotationMatrixFast(mS, plTail.en_aDesiredRotationRelative * (FLOAT)CTimer::TickQuantum);
  const FLOATmatrix3D &mE = pl.GetRotationMatrix();
  const FLOATmatrix3D mW = mE * mS * !mE;
  MakeRotationMatrixFast(mC, plTail.GetPlacement().pl_OrientationAngle);
  MakeRotationMatrixFast(mL, plTail.en_plLastPlacement.pl_OrientationAngle);
  ANGLE3D aResidual;
  DecomposeRotationMatrixNoSnap(aResidual, !mW * mC * !mL);
  if (std::max({Abs(aResidual(1)), Abs(aResidual(2)), Abs(aResidual(3))}) < 0.01f) aResidual = ANGLE3D(0, 0, 0);
  FLOATmatrix3D mR;
  vl::Slerp(FLOATquat3D(1, 0, 0, 0), QuatFromAngles(aResidual), _pTimer->GetLerpFactor()).ToMatrix(mR);
  ANGLE3D aBody;
  DecomposeRotationMatrixNoSnap(aBody, mR * mW * mL);
  return aBody;
}

// The view's angles for a locally played player: the turn composed here but not yet applied is added,
// scaled as the zoom scales the applied one.
ANGLE3D SharpViewAngles(CPlayer &pl, const CPlayer &plTail) {
  ANGLE3D aTurn = plTail.m_aAccumulatedViewRotation - plTail.m_aPrevActionViewRotation;
  const CPlayerWeapons *ppw = pl.GetPlayerWeapons();
  if ((pl.m_ulPlayerFlags & PLF_ISZOOMING) && ppw != nullptr) aTurn *= ppw->m_fSniperFOV / ppw->m_fSniperUnzoomedFOV;
  ANGLE3D a = plTail.en_plViewpoint.pl_OrientationAngle + aTurn;
  pl.RoundViewAngle(a(2), 90.0f);
  pl.RoundViewAngle(a(3), 45.0f);
  return a;
}

}  // namespace

FLOAT ClampedFOV() {
  plr_fFOV = Clamp(plr_fFOV, FOV_MIN, FOV_MAX);
  return plr_fFOV;
}

FLOAT ClampedFrontClip() {
  plr_fFrontClipDistance = Clamp(plr_fFrontClipDistance, FRONT_CLIP_MIN, FRONT_CLIP_MAX);
  return plr_fFrontClipDistance;
}

ViewSource ChooseViewSource(CPlayer &pl, BOOL bCamera) {
  ViewSource vs{nullptr, CPlacement3D(), pl.m_iViewMode, nullptr};
  pl.GetLerpedAbsoluteViewPlacement(vs.plViewer);
  vs.penViewer = pl.GetViewEntity();
  auto *pcam = dynamic_cast<CCamera *>(pl.m_penActiveCamera.ep_pen);
  if (pcam != nullptr && bCamera) {
    vs.iViewState = VIEW_STATE_CAMERA;
    vs.plViewer = pcam->GetLerpedPlacement();
    vs.penViewer = pcam;
    vs.pcam = pcam;
  }
  return vs;
}

FLOAT PlayerFOV(CPlayer &pl, INDEX iViewState) {
  FLOAT fFOV = ClampedFOV();
  if (!SP_BOOL(SP_COOPERATIVE)) fFOV = FOV_FIXED;
  const CPlayerWeapons *ppw = pl.GetPlayerWeapons();
  if (ppw != nullptr && ppw->m_iCurrentWeapon == WEAPON_SNIPER) {
    fFOV = LerpExact(ppw->m_fSniperFOVLast, ppw->m_fSniperFOV, _pTimer->GetLerpFactor());
  }
  // Under water the view sways gently.
  if (pl.m_pstState == PST_DIVE && iViewState == PVT_PLAYEREYES) fFOV += 2.0f * std::sin(LerpedNow() * 0.79f);
  return fFOV;
}

FLOAT CameraFOV(const CCamera &cam) { return LerpExact(cam.m_fLastFOV, cam.m_fFOV, _pTimer->GetLerpFactor()); }

COLOR CameraFade(const CCamera &cam) {
  if (!(cam.m_fSegmentDuration > 0.001f)) return cam.m_colFade1;
  const FLOAT fRatio = Clamp((LerpedNow() - cam.m_tmSegmentStart) / cam.m_fSegmentDuration, 0.0f, 1.0f);
  return LerpColor(cam.m_colFade1, cam.m_colFade2, fRatio);
}

FLOAT FrontClip(const CPlayer &pl, INDEX iViewState) {
  FLOAT fClip = ClampedFrontClip();
  if (pl.m_pstState == PST_SWIM && iViewState == PVT_PLAYEREYES) fClip *= FRONT_CLIP_SWIMMING;
  return fClip;
}

void SetPerspective(CAnyProjection3D &apr, const CDrawPort *pdp, const CPlacement3D &plViewer, FLOAT fFOV,
                    FLOAT fFrontClip) {
  CPerspectiveProjection3D pr;
  pr.FOVL() = fFOV;
  if (pdp != nullptr) {
    pr.ScreenBBoxL() = FLOATaabbox2D(FLOAT2D(0, 0), FLOAT2D((FLOAT)pdp->GetWidth(), (FLOAT)pdp->GetHeight()));
  }
  pr.AspectRatioL() = 1.0f;
  pr.FrontClipDistanceL() = fFrontClip;
  pr.ViewerPlacementL() = plViewer;
  pr.ObjectPlacementL() = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  pr.Prepare();
  apr = pr;
  KeepViewProjection(pr);
}

void KeepViewProjection(const CProjection3D &pr) {
  CProjection3D *ppr = nullptr;
  if (const auto *p = dynamic_cast<const CPerspectiveProjection3D *>(&pr)) ppr = &(_prPerspective = *p);
  else if (const auto *p = dynamic_cast<const CParallelProjection3D *>(&pr)) ppr = &(_prParallel = *p);
  else if (const auto *p = dynamic_cast<const CSimpleProjection3D *>(&pr)) ppr = &(_prSimple = *p);
  else if (const auto *p = dynamic_cast<const CIsometricProjection3D *>(&pr)) ppr = &(_prIsometric = *p);
  if (ppr == nullptr) return;
  ppr->Prepare();
  _pprViewProjection = ppr;
}

void LerpedAbsoluteViewPlacement(CPlayer &pl, CPlacement3D &plView) {
  if (!(pl.m_ulPlayerFlags & PLF_INITIALIZED)) {
    plView = pl.GetPlacement();
    _bForceEyesPlacement = FALSE;
    return;
  }
  auto *pplTail = dynamic_cast<CPlayer *>(pl.GetPredictionTail());
  if (pplTail == nullptr) pplTail = &pl;
  const BOOL bSharpTurning = (pl.GetSettings()->ps_ulFlags & PSF_SHARPTURNING) && _pNetwork->IsPlayerLocal(pplTail);

  plView.Lerp(pl.en_plLastViewpoint, pl.en_plViewpoint, _pTimer->GetLerpFactor());
  if (CPlayerAnimator *ppa = pl.GetPlayerAnimator()) {
    ppa->ChangeView(plView);
    ppa->BodyAndHeadOrientation(plView);
  }

  CEntity *penView = nullptr;
  if (pl.m_iViewMode == PVT_3RDPERSONVIEW) penView = pl.m_pen3rdPersonView.ep_pen;
  else if (pl.m_iViewMode == PVT_PLAYERAUTOVIEW) penView = pl.m_penViewEntity.ep_pen;
  // A view state whose view entity is gone shows the eyes rather than nothing.
  if (pl.m_iViewMode == PVT_PLAYEREYES || _bForceEyesPlacement || penView == nullptr) {
    CPlacement3D plBody = pl.GetLerpedPlacement();
    if (bSharpTurning) {
      plView.pl_OrientationAngle = SharpViewAngles(pl, *pplTail);
      plBody.pl_OrientationAngle = SharpBodyOrientation(pl, *pplTail);
    }
    plView.RelativeToAbsoluteSmooth(plBody);
  } else {
    plView = penView->GetLerpedPlacement();
  }
  _bForceEyesPlacement = FALSE;
}

CEntity *ViewEntity(CPlayer &pl) {
  switch (pl.m_iViewMode) {
    case PVT_PLAYEREYES: return &pl;
    case PVT_3RDPERSONVIEW:
      if (pl.m_ulPlayerFlags & PLF_ISZOOMING) return &pl;
      return ViewEntityFarEnough(pl, pl.m_pen3rdPersonView.ep_pen);
    case PVT_PLAYERAUTOVIEW: return ViewEntityFarEnough(pl, pl.m_penViewEntity.ep_pen);
    default: return nullptr;
  }
}

void ApplyOwnShake(CPlayer &pl, CPlacement3D &plView) {
  const FLOAT t = LerpedNow();
  if (!(t < pl.m_tmShakeEnd)) return;
  const FLOAT fPhase = t * pl.m_fShakeFrequency;
  pl.m_fShakeOffsetX = 0.03f * pl.m_fShakeAmplitude * Sin(fPhase * 3300.0f);
  pl.m_fShakeOffsetY = 0.03f * pl.m_fShakeAmplitude * Sin(fPhase * 2900.0f);
  plView.pl_PositionVector(1) += pl.m_fShakeOffsetX;
  plView.pl_PositionVector(3) += pl.m_fShakeOffsetY;
}

FLOAT WorldShakeEnvelope(FLOAT tau, FLOAT fFade, BOOL bFadeIn) {
  if (!bFadeIn) return std::exp(-tau * fFade);
  // Rising from nothing at the start to 1 at 2 s, and on towards exp(fade); at the very start there is
  // nothing yet (and nothing to divide by).
  if (!(tau > 0)) return 0.0f;
  return std::exp(fFade * (tau - 2.0f) / tau);
}

FLOAT WorldShakeDistanceFactor(FLOAT fDistance, FLOAT fFallOff) {
  // A shake that reaches nowhere shakes nobody, not even at its very centre.
  if (!(fFallOff > 0) || fDistance > fFallOff) return 0.0f;
  return (fFallOff - fDistance) / fFallOff;
}

void ApplyWorldShake(CPlayer &pl, CPlacement3D &plView) {
  const CWorldSettingsController *pwsc = GetWSC(&pl);
  if (pwsc == nullptr || pwsc->m_tmShakeBegin < 0) return;
  const FLOAT tau = LerpedNow() - pwsc->m_tmShakeBegin;
  if (tau < 0) return;
  const FLOAT fDistance = (plView.pl_PositionVector - pwsc->m_vShakeCentre).Length();
  const FLOAT fStrength = WorldShakeEnvelope(tau, pwsc->m_fShakeDecay, pwsc->m_bShakeGrows) *
                          WorldShakeDistanceFactor(fDistance, pwsc->m_fShakeRange);
  plView.pl_PositionVector(2) += Sin(tau * pwsc->m_fShakeRateY * 360.0f) * fStrength * pwsc->m_fShakeAmplitudeY;
  plView.pl_PositionVector(3) += Sin(tau * pwsc->m_fShakeRateZ * 360.0f) * fStrength * pwsc->m_fShakeAmplitudeZ;
  plView.pl_OrientationAngle(3) += Sin(tau * pwsc->m_fShakeRateB * 360.0f) * fStrength * pwsc->m_fShakeAmplitudeB;
}

}  // namespace vl::view
