/*
 * Keeps the session's state in one static object and ties three things together by slot number:
 * the player entity, its local flag and the source that feeds it. JoinPlayer_t and AddPlayer_t
 * fill slots, and LeavePlayer empties them. A slot's action lives in its source if it has one,
 * otherwise in ga_apaActions, and SourceOfSlot makes that choice for reading and writing alike.
 * Active sources must stay packed at the front of their array, which NewSource_t and
 * RemoveSourceOfSlot see to. Level changes are only queued until ApplyLevelChange_t runs.
 */
#include <Engine/Network/Network.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/World/World.h>
#include <algorithm>
#include <cstring>
#include <utility>

static CNetworkLibrary _network;
CNetworkLibrary *_pNetwork = &_network;

CNetworkLibrary::CNetworkLibrary() {
  // The block has no initialiser in the class, so it must be zeroed here before the first read.
  ClearSessionProperties();
  for (BOOL &b : ga_abLocal) b = TRUE;
}

void CNetworkLibrary::ClearSessionProperties() { memset(ga_aubSessionProperties, 0, sizeof(ga_aubSessionProperties)); }

static void CheckOffset(size_t offset) {
  // A field is four bytes on a four-byte boundary: 252 is accepted as the last one, 254 is
  // misaligned and 256 lies past the end.
  if (offset + 4 > CNetworkLibrary::SessionPropertiesSize || (offset & 3) != 0) {
    FatalError("session settings offset %zu is out of the block", offset);
  }
}
void CNetworkLibrary::SetSessionINDEX(size_t offset, INDEX i) {
  CheckOffset(offset);
  // memcpy moves the bits without accessing the byte array through an INDEX pointer, which the
  // aliasing rules forbid.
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
  // A deleted entity counts as absent, so its slot can be taken again even while the pointer is
  // still stored.
  return (pen != nullptr && !pen->IsDeleted()) ? pen : nullptr;
}
INDEX CNetworkLibrary::GetPlayersCount() const {
  INDEX ct = 0;
  for (INDEX i = 0; i < MaxPlayers; i++) ct += GetPlayerEntity(i) != nullptr;
  return ct;
}

void CNetworkLibrary::SetPlayerEntity(INDEX iPlayer, CEntity *pen) {
  if (iPlayer < 0 || iPlayer >= MaxPlayers) return;
  // A latency belongs to the connection that measured it, not to whoever takes the slot next.
  if (ga_apenPlayers[iPlayer].ep_pen != pen) ga_atmLatencies[iPlayer] = 0.0f;
  // Stored only after the comparison above, which needs the previous occupant.
  ga_apenPlayers[iPlayer] = pen;
}
BOOL CNetworkLibrary::IsPlayerLocal(CEntity *pen) const {
  for (INDEX i = 0; i < MaxPlayers; i++) {
    // Compares the stored pointer itself, so an entity already marked deleted still gets its
    // slot's flag. The null test keeps empty slots from matching.
    if (pen != nullptr && ga_apenPlayers[i].ep_pen == pen) return ga_abLocal[i];
  }
  return FALSE;
}
void CNetworkLibrary::SetPlayerLocal(INDEX iPlayer, BOOL bLocal) {
  // Changes the flag alone; sources are created and removed elsewhere.
  if (iPlayer >= 0 && iPlayer < MaxPlayers) ga_abLocal[iPlayer] = bLocal;
}
CTString CNetworkLibrary::GetPlayerName(INDEX iPlayer) const { return CTString::Format("Player %d", (int)iPlayer + 1); }
void CNetworkLibrary::SetPlayerAction(INDEX iPlayer, const CPlayerAction &pa) {
  if (iPlayer < 0 || iPlayer >= MaxPlayers) return;
  if (CPlayerSource *pls = SourceOfSlot(iPlayer)) {
    pls->SetAction(pa);
  } else {
    ga_apaActions[iPlayer] = pa;
  }
}
const CPlayerAction &CNetworkLibrary::GetPlayerAction(INDEX iPlayer) const {
  // The reference points into live storage: the next SetPlayerAction changes what it shows, and so
  // may a removal that shifts the sources.
  if (const CPlayerSource *pls = SourceOfSlot(iPlayer)) return pls->pls_paAction;
  return ga_apaActions[iPlayer];
}
void CNetworkLibrary::SetPlayerLatency(INDEX iPlayer, FLOAT tmLatency) {
  if (iPlayer >= 0 && iPlayer < MaxPlayers) ga_atmLatencies[iPlayer] = tmLatency;
}
FLOAT CNetworkLibrary::GetPlayerLatency(INDEX iPlayer) const {
  return iPlayer >= 0 && iPlayer < MaxPlayers ? ga_atmLatencies[iPlayer] : 0.0f;
}

// ---- joining and leaving

static BOOL IsPlayerClass(const CDLLEntityClass *pdec) {
  // Walks up the base classes and compares descriptor addresses, so a class derived from the
  // player class passes too.
  for (; pdec != nullptr; pdec = pdec->dec_pdecBase) {
    if (pdec == &CPlayerEntity_DLLClass) return TRUE;
  }
  return FALSE;
}

// Everything is checked before the entity is made, so a refused join leaves no trace in the world.
CEntity *CNetworkLibrary::JoinPlayer_t(INDEX iSlot, const CPlayerCharacter &pc, const CPlacement3D &pl, BOOL bLocal,
                                       const CTFileName &fnmClass) {
  if (iSlot < 0 || iSlot >= MaxPlayers) {
    ThrowF_t("player slot %d does not exist (slots 0 to %d)", (int)iSlot, (int)MaxPlayers - 1);
  }
  if (CPlayerEntity *pplIn = dynamic_cast<CPlayerEntity *>(GetPlayerEntity(iSlot))) {
    ThrowF_t("player slot %d is taken by \"%s\"", (int)iSlot, pplIn->GetPlayerName().c_str());
  }
  // Reached with an occupant only if that entity is not a player and so has no player name to
  // report.
  if (GetPlayerEntity(iSlot) != nullptr) ThrowF_t("player slot %d is taken", (int)iSlot);
  CWorld *pwo = _pwoCurrentWorld;
  if (pwo == nullptr) ThrowF_t("player slot %d: there is no world to join", (int)iSlot);
  CDLLEntityClass *pdec = _pClassLibrary->LoadClass_t(fnmClass);
  if (!IsPlayerClass(pdec)) {
    ThrowF_t("player slot %d: \"%s\" (%s) is not a player class", (int)iSlot, fnmClass.c_str(),
             _pClassLibrary->RuntimeOf(pdec)->cr_strExportName.c_str());
  }
  // A local player plays through a source; a slot that had one from an earlier world keeps it.
  CPlayerSource *pls = nullptr;
  if (bLocal) {
    pls = SourceOfSlot(iSlot);
    // May throw when the table is full, so it runs before the entity is created.
    if (pls == nullptr) pls = NewSource_t(iSlot, pc);
  }
  CWorld::Step step(pwo);
  // The static_cast relies on the IsPlayerClass check above.
  auto *ppl = static_cast<CPlayerEntity *>(pwo->CreateEntity(pl, pdec));
  ppl->en_pcCharacter = pc;
  SetPlayerEntity(iSlot, ppl);
  SetPlayerLocal(iSlot, bLocal);
  ga_apaActions[iSlot].Clear();
  if (pls != nullptr) {
    *pls = CPlayerSource();
    // The reset above wiped the old actions and their count, but also the active flag and slot,
    // without which SourceOfSlot would not find this source.
    pls->pls_bActive = TRUE;
    pls->pls_iSlot = iSlot;
    pls->pls_pcCharacter = pc;
  } else {
    // A source left from an earlier local player would otherwise keep supplying this slot's
    // action.
    RemoveSourceOfSlot(iSlot);
  }
  // Comes last, so that code run by it finds the slot, local flag, cleared action and source in
  // place.
  ppl->Initialize();
  return ppl;
}

BOOL CNetworkLibrary::LeavePlayer(INDEX iSlot) {
  auto *ppl = dynamic_cast<CPlayerEntity *>(GetPlayerEntity(iSlot));
  if (ppl == nullptr) return FALSE;
  {
    // What Disconnect sends arrives after the slot is free.
    CWorld::Step step(ppl->en_pwoWorld);
    // Runs while the slot still holds the player, so the class can still look itself up.
    ppl->Disconnect();
    SetPlayerEntity(iSlot, nullptr);
    // Back to the value the constructor gives an empty slot.
    SetPlayerLocal(iSlot, TRUE);
    ga_apaActions[iSlot].Clear();
    RemoveSourceOfSlot(iSlot);
  }
  return TRUE;
}

// ---- the local player sources

void CPlayerSource::SetAction(const CPlayerAction &pa) {
  // Copies from the oldest end so nothing is overwritten too early: with current D and kept C, B,
  // A, a new E leaves D, C, B kept and drops A.
  for (INDEX i = KeptActions - 1; i > 0; i--) pls_apaKept[i] = pls_apaKept[i - 1];
  pls_apaKept[0] = pls_paAction;
  pls_paAction = pa;
  pls_ctActions++;
}

CPlayerSource *CNetworkLibrary::SourceOfSlot(INDEX iSlot) {
  // as_const selects the const overload; without it this function would call itself forever.
  return const_cast<CPlayerSource *>(std::as_const(*this).SourceOfSlot(iSlot));
}
const CPlayerSource *CNetworkLibrary::SourceOfSlot(INDEX iSlot) const {
  if (iSlot < 0) return nullptr;
  for (const CPlayerSource &pls : ga_aplsLocal) {
    if (pls.pls_bActive && pls.pls_iSlot == iSlot) return &pls;
  }
  return nullptr;
}

// The first unused place; the used ones stay together at the front.
CPlayerSource *CNetworkLibrary::NewSource_t(INDEX iSlot, const CPlayerCharacter &pc) {
  // Does not look for an existing source of iSlot. Callers check first, since SourceOfSlot would
  // only ever find the first of two.
  for (CPlayerSource &pls : ga_aplsLocal) {
    if (pls.pls_bActive) continue;
    pls = CPlayerSource();
    pls.pls_bActive = TRUE;
    pls.pls_iSlot = iSlot;
    pls.pls_pcCharacter = pc;
    return &pls;
  }
  ThrowF_t("there is no room for another local player (%d)", (int)MaxPlayers);
}

void CNetworkLibrary::RemoveSourceOfSlot(INDEX iSlot) {
  CPlayerSource *pls = SourceOfSlot(iSlot);
  if (pls == nullptr) return;
  CPlayerSource *plsEnd = ga_aplsLocal + MaxPlayers;
  // Closes the gap by shifting later sources down one place: A, B, C without B becomes A, C. A
  // pointer held to a later source then shows its successor.
  std::move(pls + 1, plsEnd, pls);
  // The shift leaves the last place as it was, so in a full table it would remain as an active
  // duplicate.
  plsEnd[-1] = CPlayerSource();
}

CPlayerSource *CNetworkLibrary::AddPlayer_t(const CPlayerCharacter &pc, CEntity *penPlayer) {
  if (ga_strAddPlayerFailure != "") ThrowF_t("%s", ga_strAddPlayerFailure.c_str());
  auto *ppl = dynamic_cast<CPlayerEntity *>(penPlayer);
  // A deleted entity or one from another world is treated as if none had been passed.
  if (ppl != nullptr && (ppl->IsDeleted() || ppl->en_pwoWorld != _pwoCurrentWorld)) ppl = nullptr;
  // Already in the session: its own slot and source.
  if (ppl != nullptr) {
    const INDEX iSlot = ppl->GetMyPlayerIndex();
    if (iSlot >= 0) {
      CPlayerSource *pls = SourceOfSlot(iSlot);
      // An existing source is returned unchanged, so pc is used only when a new one has to be
      // made.
      return pls != nullptr ? pls : NewSource_t(iSlot, pc);
    }
  }
  for (INDEX iSlot = 0; iSlot < MaxPlayers; iSlot++) {
    // Both tests are needed: a slot may have a player without a source, or a source still waiting
    // for its player.
    if (GetPlayerEntity(iSlot) != nullptr || SourceOfSlot(iSlot) != nullptr) continue;
    CPlayerSource *pls = NewSource_t(iSlot, pc);
    if (ppl != nullptr) {
      SetPlayerEntity(iSlot, ppl);
      SetPlayerLocal(iSlot, TRUE);
    }
    return pls;
  }
  ThrowF_t("the session is full (%d players)", (int)MaxPlayers);
}

CPlayerSource *CNetworkLibrary::GetPlayerSource(CEntity *pen) {
  // Without this test a null pen would match the first empty slot.
  if (pen == nullptr) return nullptr;
  for (INDEX i = 0; i < MaxPlayers; i++) {
    if (GetPlayerEntity(i) == pen) return SourceOfSlot(i);
  }
  return nullptr;
}

CPlayerSource *CNetworkLibrary::GetLocalPlayerSource(INDEX iSource) {
  // Unused places are returned too; pls_bActive tells them apart.
  return iSource >= 0 && iSource < MaxPlayers ? &ga_aplsLocal[iSource] : nullptr;
}
INDEX CNetworkLibrary::GetLocalSourcesCount() const {
  INDEX ct = 0;
  for (const CPlayerSource &pls : ga_aplsLocal) ct += pls.pls_bActive ? 1 : 0;
  return ct;
}

BOOL CNetworkLibrary::CharacterChange(INDEX iSlot, const CPlayerCharacter &pc) {
  auto *ppl = dynamic_cast<CPlayerEntity *>(GetPlayerEntity(iSlot));
  if (ppl == nullptr) return FALSE;
  CWorld::Step step(ppl->en_pwoWorld);
  // Only the entity is told; the copy in the slot's source is not updated here.
  ppl->CharacterChanged(pc);
  return TRUE;
}

BOOL CNetworkLibrary::GetEntityWithName(const CTString &strName, INDEX iOccurrence, CEntity *&pen) {
  pen = _pwoCurrentWorld != nullptr ? _pwoCurrentWorld->EntityWithName(strName, iOccurrence) : nullptr;
  return pen != nullptr;
}

void CNetworkLibrary::ChangeLevel(const CTString &strNewLevel, BOOL bRemember, INDEX iUserData) {
  ga_alcLevelChanges.push_back({strNewLevel, bRemember, iUserData});
}

BOOL CNetworkLibrary::ApplyLevelChange_t(CWorld &wo) {
  if (ga_alcLevelChanges.empty()) return FALSE;
  // Copied because the clear below would destroy the referenced element. The last request wins:
  // after A, B and C only C is carried out. Clearing before the load means a throw leaves nothing
  // to retry.
  const LevelChange lc = ga_alcLevelChanges.back();
  ga_alcLevelChanges.clear();
  wo.ChangeLevel_t(CTFileName(lc.lc_strLevel.c_str()), lc.lc_iUserData);
  return TRUE;
}

INDEX CNetworkLibrary::GetNumberOfEntitiesWithName(const CTString &strName) {
  if (_pwoCurrentWorld == nullptr) return 0;
  INDEX ct = 0;
  _pwoCurrentWorld->ForEachEntity([&](CEntity *pen) {
    if (pen->GetName() == strName) ct++;
  });
  return ct;
}

TIME CNetworkLibrary::GetGameTime() const { return _pTimer->CurrentTick(); }

FLOAT CNetworkLibrary::GetRealTimeFactor() const { return _pTimer->tm_fRealTimeFactor; }
void CNetworkLibrary::SetRealTimeFactor(FLOAT f) { _pTimer->tm_fRealTimeFactor = f; }
