// Where the player's view is rendered from: its eyes or one of its view entities. The view's bobbing,
// head turning, sharp turning and camera distances come with the view entities and the animator.
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>

BOOL _bForceEyesPlacement = FALSE;

CEntity *CPlayer::GetViewEntity() {
  switch (m_iViewMode) {
    case PVT_PLAYEREYES: return this;
    case PVT_3RDPERSONVIEW:
      if ((m_ulPlayerFlags & PLF_ISZOOMING) || m_pen3rdPersonView == nullptr) return this;
      return m_pen3rdPersonView.ep_pen;
    case PVT_PLAYERAUTOVIEW: return m_penViewEntity != nullptr ? m_penViewEntity.ep_pen : this;
    default: return nullptr;
  }
}

void CPlayer::GetLerpedAbsoluteViewPlacement(CPlacement3D &plView) {
  if (!(m_ulPlayerFlags & PLF_INITIALIZED)) {
    plView = GetPlacement();
    _bForceEyesPlacement = FALSE;
    return;
  }
  plView.Lerp(en_plLastViewpoint, en_plViewpoint, _pTimer->GetLerpFactor());
  CEntity *penView = nullptr;
  if (m_iViewMode == PVT_3RDPERSONVIEW) penView = m_pen3rdPersonView.ep_pen;
  else if (m_iViewMode == PVT_PLAYERAUTOVIEW) penView = m_penViewEntity.ep_pen;
  if (m_iViewMode == PVT_PLAYEREYES || _bForceEyesPlacement || penView == nullptr) {
    plView.RelativeToAbsoluteSmooth(GetLerpedPlacement());
  } else {
    plView = penView->GetLerpedPlacement();
  }
  _bForceEyesPlacement = FALSE;
}
