// The player's link to the level's music holder, which lists the enemies in a fight and counts the
// level's enemies and secrets.
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Player/Player.h>

// True while enemies fight the players; the music holder keeps that list.
BOOL CPlayer::IsFuss() {
  const CMusicHolder *pmh = dynamic_cast<const CMusicHolder *>(m_penMusicHolder.ep_pen);
  return pmh != nullptr && !pmh->m_cenFussMakers.empty();
}

void CPlayer::FindMusicHolder() {
  if (m_penMusicHolder != nullptr) return;
  CEntity *pen = nullptr;
  _pNetwork->GetEntityWithName(MusicHolderName, 0, pen);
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
  m_psGameTotal.ps_iKills += pmh->m_ctEnemiesInWorld;
  m_psGameTotal.ps_iSecrets += pmh->m_ctSecretsInWorld;
}
