#include <Engine/Network/Network.h>
#include <Engine/World/World.h>
#include <cstring>

static CNetworkLibrary _network;
CNetworkLibrary *_pNetwork = &_network;

CNetworkLibrary::CNetworkLibrary() {
  ClearSessionProperties();
  for (BOOL &b : ga_abLocal) b = TRUE;
}

void CNetworkLibrary::ClearSessionProperties() { memset(ga_aubSessionProperties, 0, sizeof(ga_aubSessionProperties)); }

static void CheckOffset(size_t offset) {
  if (offset + 4 > CNetworkLibrary::SessionPropertiesSize || (offset & 3) != 0) {
    FatalError("session settings offset %zu is out of the block", offset);
  }
}
void CNetworkLibrary::SetSessionINDEX(size_t offset, INDEX i) {
  CheckOffset(offset);
  memcpy(ga_aubSessionProperties + offset, &i, 4);
}
void CNetworkLibrary::SetSessionFLOAT(size_t offset, FLOAT f) {
  CheckOffset(offset);
  memcpy(ga_aubSessionProperties + offset, &f, 4);
}
INDEX CNetworkLibrary::GetSessionINDEX(size_t offset) const {
  CheckOffset(offset);
  INDEX i;
  memcpy(&i, ga_aubSessionProperties + offset, 4);
  return i;
}
FLOAT CNetworkLibrary::GetSessionFLOAT(size_t offset) const {
  CheckOffset(offset);
  FLOAT f;
  memcpy(&f, ga_aubSessionProperties + offset, 4);
  return f;
}

CEntity *CNetworkLibrary::GetPlayerEntity(INDEX iPlayer) const {
  if (iPlayer < 0 || iPlayer >= MaxPlayers) return nullptr;
  CEntity *pen = ga_apenPlayers[iPlayer].ep_pen;
  return (pen != nullptr && !pen->IsDeleted()) ? pen : nullptr;
}
INDEX CNetworkLibrary::GetPlayersCount() const {
  INDEX ct = 0;
  for (INDEX i = 0; i < MaxPlayers; i++) ct += GetPlayerEntity(i) != nullptr;
  return ct;
}

void CNetworkLibrary::SetPlayerEntity(INDEX iPlayer, CEntity *pen) {
  if (iPlayer >= 0 && iPlayer < MaxPlayers) ga_apenPlayers[iPlayer] = pen;
}
BOOL CNetworkLibrary::IsPlayerLocal(CEntity *pen) const {
  for (INDEX i = 0; i < MaxPlayers; i++) {
    if (pen != nullptr && ga_apenPlayers[i].ep_pen == pen) return ga_abLocal[i];
  }
  return FALSE;
}
void CNetworkLibrary::SetPlayerLocal(INDEX iPlayer, BOOL bLocal) {
  if (iPlayer >= 0 && iPlayer < MaxPlayers) ga_abLocal[iPlayer] = bLocal;
}
CTString CNetworkLibrary::GetPlayerName(INDEX iPlayer) const { return CTString::Format("Player %d", (int)iPlayer + 1); }
void CNetworkLibrary::SetPlayerAction(INDEX iPlayer, const CPlayerAction &pa) {
  if (iPlayer >= 0 && iPlayer < MaxPlayers) ga_apaActions[iPlayer] = pa;
}

BOOL CNetworkLibrary::GetEntityWithName(const CTString &strName, INDEX iOccurrence, CEntity *&pen) {
  pen = _pwoCurrentWorld != nullptr ? _pwoCurrentWorld->EntityWithName(strName, iOccurrence) : nullptr;
  return pen != nullptr;
}

void CNetworkLibrary::ChangeLevel(const CTString &strNewLevel, BOOL bRemember, INDEX iUserData) {
  ga_alcLevelChanges.push_back({strNewLevel, bRemember, iUserData});
}

FLOAT CNetworkLibrary::GetRealTimeFactor() const { return _pTimer->tm_fRealTimeFactor; }
void CNetworkLibrary::SetRealTimeFactor(FLOAT f) { _pTimer->tm_fRealTimeFactor = f; }
