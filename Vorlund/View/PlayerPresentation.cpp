// What the player's view and voice need of the player entity. The view's bobbing, head turning, sharp
// turning and camera distances come with the player's view entities and animator.
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Player/Player.h>

// Decides for CPlayer through which entity the player is seen and where that view stands between
// two ticks, keeps a pointer to the level's music holder, and sets the player's light and voice
// sounds. FindMusicHolder has to have found the holder before IsFuss and UpdateLevelStats can use
// it: without one, the first answers FALSE and the second only clears the level's statistics.
// _bForceEyesPlacement makes the next view placement come from the eyes, and that one call uses it
// up.
BOOL _bForceEyesPlacement = FALSE;

CEntity *CPlayer::GetViewEntity() {
  switch (m_iViewMode) {
    case PVT_PLAYEREYES: return this;
    case PVT_3RDPERSONVIEW:
      // Zooming is seen from the eyes even when a third-person view entity exists.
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
  // This viewpoint is still relative to the player. It becomes absolute in the eyes branch and is
  // replaced whole when a view entity gives the placement.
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

// True while enemies fight the players; the music holder keeps that list.
BOOL CPlayer::IsFuss() {
  const CMusicHolder *pmh = dynamic_cast<const CMusicHolder *>(m_penMusicHolder.ep_pen);
  return pmh != nullptr && !pmh->m_cenFussMakers.empty();
}

void CPlayer::FindMusicHolder() {
  // A search that finds nothing leaves the pointer null, so the next call searches again.
  if (m_penMusicHolder != nullptr) return;
  CEntity *pen = nullptr;
  _pNetwork->GetEntityWithName("MusicHolder", 0, pen);
  m_penMusicHolder = pen;
}

// The level's totals come from the holder, which counts them once, on the first request.
void CPlayer::UpdateLevelStats() {
  m_psLevelStats = PlayerStats();
  CMusicHolder *pmh = dynamic_cast<CMusicHolder *>(m_penMusicHolder.ep_pen);
  if (pmh == nullptr) return;
  if (pmh->m_ctEnemiesInWorld == 0) pmh->CountEnemiesAndSecrets();
  m_psLevelTotal.ps_iKills = pmh->m_ctEnemiesInWorld;
  m_psLevelTotal.ps_iSecrets = pmh->m_ctSecretsInWorld;
  // Level totals are set but game totals grow, so call this once for each level: levels of 40 and
  // 60 enemies leave 60 and 100.
  m_psGameTotal.ps_iKills += pmh->m_ctEnemiesInWorld;
  m_psGameTotal.ps_iSecrets += pmh->m_ctSecretsInWorld;
}

void CPlayer::SetupLightSource() {
  CLightSource lsNew;
  lsNew.ls_ulFlags = 0xA0;
  lsNew.ls_rHotSpot = 1.0f;
  lsNew.ls_rFallOff = 2.5f;
  lsNew.ls_colColor = 0xFFFFFF00;
  lsNew.ls_plftLensFlare = nullptr;
  lsNew.ls_ubPolygonalMask = 0;
  lsNew.ls_paoLightAnimation = &m_aoLightAnimation;
  lsNew.ls_penEntity = this;
  m_lsLightSource.SetLightSource(lsNew);
}

void CPlayer::PlayLightAnim(INDEX iAnim, ULONG ulFlags) {
  if (m_aoLightAnimation.GetData() != nullptr) m_aoLightAnimation.PlayAnim(iAnim, ulFlags);
}

void CPlayer::SetDefaultMouthPitch() { m_soMouth.Set3DParameters(50.0f, 10.0f, 1.0f, 1.0f); }
void CPlayer::SetRandomMouthPitch(FLOAT fMin, FLOAT fMax) {
  // With fMin 0.9, fMax 1.1 and a draw of 0.5 the pitch is 1.0.
  m_soMouth.Set3DParameters(50.0f, 10.0f, 1.0f, fMin + (fMax - fMin) * FRnd());
}
void CPlayer::SetSpeakMouthPitch() { m_soSpeech.Set3DParameters(50.0f, 10.0f, 2.0f, 1.0f); }
