// Where the player's view is rendered from and how: each step of the view's set-up is one call into the
// view placement (View/ViewPlacement.h).
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/ViewPlacement.h>

void CPlayer::SetupView(CDrawPort *pdp, CAnyProjection3D &apr, CEntity *&penViewer, CPlacement3D &plViewer,
                        COLOR &colBlend, BOOL bCamera) {
  const vl::view::ViewSource vs = vl::view::ChooseViewSource(*this, bCamera);
  penViewer = vs.penViewer;
  plViewer = vs.plViewer;
  FLOAT fFOV = vl::view::PlayerFOV(*this, vs.iViewState);
  ApplyShaking(plViewer);
  colBlend = 0;
  // A camera sets the whole field of view and may fade the screen.
  if (vs.pcam != nullptr) {
    fFOV = vl::view::CameraFOV(*vs.pcam);
    colBlend = vl::view::CameraFade(*vs.pcam);
  }
  vl::view::SetPerspective(apr, pdp, plViewer, fFOV, vl::view::FrontClip(*this, vs.iViewState));
}

void CPlayer::GetLerpedAbsoluteViewPlacement(CPlacement3D &plView) {
  vl::view::LerpedAbsoluteViewPlacement(*this, plView);
}

CEntity *CPlayer::GetViewEntity() { return vl::view::ViewEntity(*this); }

void CPlayer::ApplyShaking(CPlacement3D &plViewer) {
  vl::view::ApplyOwnShake(*this, plViewer);
  vl::view::ApplyWorldShake(*this, plViewer);
}
