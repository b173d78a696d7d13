// The player's screen, composed once per frame: each step of its fixed order is one call into the game
// view (View/GameView.h).
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/GameView.h>

// Composes a player's frame from up to two views: the player's own, drawn when no camera is active
// or the display is dual head, and the active camera's. RenderGameView unlocks the port, gives
// each view a sub port and locks the port again on both ways out, so the caller must pass it
// locked and gets it back so. Each view sets up and renders eye by eye. Only one view sets the
// listener: on dual head the player's view has done it, so the camera's is told not to.
void CPlayer::RenderGameView(CDrawPort *pdp, void *pvUserData) {
  const BOOL bShowExtras = vl::view::ShowExtras(pvUserData);
  pdp->Unlock();
  if (!vl::view::ShowsGame(*this)) {
    vl::view::OnSubPort(pdp, TRUE, [&](CDrawPort *pdpSub) { RenderDummyView(pdpSub); });
    pdp->Lock();
    return;
  }
  if (pvUserData != nullptr) vl::view::TestFrameSpacing();
  const BOOL bDualHead = vl::view::ShowsDualHead(*this, pdp);
  if (bDualHead || m_penActiveCamera == nullptr) {
    vl::view::OnSubPort(pdp, TRUE, [&](CDrawPort *pdpSub) { RenderPlayerView(pdpSub, bShowExtras); });
  }
  if (m_penActiveCamera != nullptr) {
    vl::view::OnSubPort(pdp, m_penCurrentActionMarker != nullptr,
                        [&](CDrawPort *pdpSub) { RenderCameraView(pdpSub, !bDualHead); });
  } else if (bDualHead) {
    cmp_ppenDHPlayer = this;
  }
  pdp->Lock();
}

void CPlayer::RenderDummyView(CDrawPort *pdp) { vl::view::DrawDummyView(*this, pdp); }

void CPlayer::RenderPlayerView(CDrawPort *pdp, BOOL bShowExtras) {
  for (INDEX iEye = 0; iEye < vl::view::EyeCount(); iEye++) {
    CAnyProjection3D apr;
    CEntity *penViewer = nullptr;
    CPlacement3D plViewer;
    COLOR colBlend = 0;
    SetupView(pdp, apr, penViewer, plViewer, colBlend, FALSE);
    vl::view::RenderEye(*this, pdp, apr, penViewer, iEye, TRUE);
    // Once a frame, however many eyes are drawn; otherwise a stereo picture would register the
    // same listener twice.
    if (iEye == 0) ListenFromEntity(this, plViewer);
    RenderScroll(pdp);
    RenderTextFX(pdp);
    RenderCredits(pdp);
    RenderHudPicFX(pdp);
    // The perspective test guards the static_cast below, which checks nothing itself and would
    // misread any other kind of projection.
    if (hud_bShowAll && bShowExtras && apr.IsPerspective()) {
      RenderHUD(static_cast<CPerspectiveProjection3D &>(*apr), pdp, vl::view::ViewerLightDirection(plViewer),
                _colViewerLight, _colViewerAmbient, vl::view::MayDrawWeapon(*this, penViewer), iEye);
    }
  }
  vl::view::BothEyes();
  vl::view::DrawViewTexts(*this, pdp);
}

void CPlayer::RenderCameraView(CDrawPort *pdp, BOOL bListen) {
  CDrawPort dpWide;
  // Points at either the given port or dpWide, so dpWide is declared outside the branch to outlive
  // it.
  CDrawPort *pdpTarget = pdp;
  if (vl::view::CameraWantsWideScreen(*this)) {
    pdp->MakeWideScreen(&dpWide);
    pdpTarget = &dpWide;
  }
  // Released before the target is locked, since the target may be this very port or a part of it.
  pdp->Unlock();
  const BOOL bTargetLocked = pdpTarget->Lock();
  // The fade is filled even when the target could not be locked and SetupView never ran, so it
  // needs a value from the start.
  COLOR colFade = 0;
  if (bTargetLocked) {
    for (INDEX iEye = 0; iEye < vl::view::EyeCount(); iEye++) {
      CAnyProjection3D apr;
      CEntity *penViewer = nullptr;
      CPlacement3D plViewer;
      SetupView(pdpTarget, apr, penViewer, plViewer, colFade, TRUE);
      vl::view::RenderEye(*this, pdpTarget, apr, penViewer, iEye, FALSE);
      // The listener is the viewer that SetupView chose, so the sound follows the camera rather
      // than the player's body.
      if (iEye == 0 && bListen) ListenFromEntity(penViewer, plViewer);
    }
    vl::view::BothEyes();
    RenderScroll(pdpTarget);
    RenderTextFX(pdpTarget);
    RenderCredits(pdpTarget);
    RenderHudPicFX(pdpTarget);
    vl::view::AddGlareTint(*this, pdpTarget);
    pdpTarget->BlendScreen();
    pdpTarget->Unlock();
  }
  pdp->Lock();
  // Drawn on the full port and not the wide-screen one, so the fade also covers what lies outside
  // the wide picture.
  vl::view::FillCameraFade(pdp, colFade);
  vl::view::DrawCenterMessage(*this, pdp);
}

void CPlayer::RenderScroll(CDrawPort *pdp) { vl::view::DrawScroll(*this, pdp); }
void CPlayer::RenderTextFX(CDrawPort *pdp) { vl::view::DrawTextFX(*this, pdp); }
void CPlayer::RenderCredits(CDrawPort *pdp) { vl::view::DrawCredits(*this, pdp); }
void CPlayer::RenderHudPicFX(CDrawPort *pdp) { vl::view::DrawHudPic(*this, pdp); }

void CPlayer::ListenFromEntity(CEntity *penListener, const CPlacement3D &plSound) {
  vl::view::Listen(*this, penListener, plSound);
}

void CPlayer::RenderHUD(CPerspectiveProjection3D &prProjection, CDrawPort *pdp, FLOAT3D vViewerLightDirection,
                        COLOR colViewerLight, COLOR colViewerAmbient, BOOL bRenderWeapon, INDEX iEye) {
  const CPlacement3D plViewer = prProjection.ViewerPlacementL();
  vl::view::DrawWeaponModel(*this, prProjection, pdp, vViewerLightDirection, colViewerLight, colViewerAmbient,
                            bRenderWeapon, iEye);
  vl::view::DrawViewerSprays(*this, prProjection, plViewer, pdp, iEye);
  vl::view::DrawCrosshair(*this, prProjection, pdp);
  // Both tints are added before the one BlendScreen that puts them on the picture. The HUD comes
  // after it, so its figures keep their own colours while weapon, sprays and crosshair are tinted.
  vl::view::AddDamageTint(*this, pdp);
  vl::view::AddGlareTint(*this, pdp);
  pdp->BlendScreen();
  if (hud_bShowInfo) vl::view::DrawHud(*this, pdp);
}

COLOR CPlayer::GetWorldGlaring() { return vl::view::WorldGlaring(*this); }
