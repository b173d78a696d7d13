#include <Engine/World/World.h>
#include <Engine/Base/Recorder.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/Entities/Properties.h>
#include <Engine/Network/Network.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/World/LevelFile.h>
#include <algorithm>
#include <set>

namespace {

// Pointers that would lead back into the level left behind become none.
void CutPointersOutside(CEntity &en, const std::set<CEntity *> &setCarried) {
  auto keep = [&](CEntityPointer &ep) {
    if (ep.ep_pen != nullptr && setCarried.count(ep.ep_pen) == 0) ep = nullptr;
  };
  for (CDLLEntityClass *pdec = en.en_pdecClass; pdec != nullptr; pdec = pdec->dec_pdecBase) {
    for (INDEX i = 0; i < pdec->dec_ctProperties; i++) {
      CEntityProperty &ep = pdec->dec_aepProperties[i];
      if (ep.ep_eptType == CEntityProperty::EPT_ENTITYPTR) keep(en.PropertyValue<CEntityPointer>(&ep));
    }
  }
  keep(en.en_penPredictionPair);
  if (CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(&en)) {
    // Ground and launcher belong to the old level's geometry.
    pmen->en_penReference = nullptr;
    pmen->en_penLauncher = nullptr;
    pmen->en_mkKnobs.mk_openReference.reset();
  }
  if (en.en_penParent != nullptr && setCarried.count(en.en_penParent) == 0) en.SetParent(nullptr);
}

}  // namespace

void CWorld::ChangeLevel_t(const CTFileName &fnmLevel, INDEX iUserData) {
  // Inside a step the running handler's own entity could be ended under it.
  if (wo_ctStepDepth > 0 || wo_bDraining) {
    ThrowF_t("Cannot change to \"%s\" while the world is running a step", fnmLevel.c_str());
  }
  // The new level first, in a world of its own that is current while its entities start, so a level
  // that cannot be loaded leaves this one as it was.
  CWorld woNew;
  woNew.wo_iTick = wo_iTick;
  woNew.wo_ulSeed = wo_ulSeed;
  // Numbered after everything of this level, so the travellers keep their IDs.
  woNew.wo_ulNextID = wo_ulNextID;
  try {
    woNew.MakeCurrent();
    LoadLevel_t(woNew, fnmLevel);
  } catch (...) {
    woNew.wo_bSilentTeardown = TRUE;
    MakeCurrent();
    throw;
  }
  MakeCurrent();

  auto notify = [this](const CEntityEvent &ee) {
    Step step(this);
    ForEachEntity([&](CEntity *pen) {
      if (pen->en_ulFlags & ENF_NOTIFYLEVELCHANGE) QueueEvent(nullptr, pen, ee);
    });
  };
  EPreLevelChange ePre;
  ePre.iUserData = iUserData;
  notify(ePre);

  // The travellers leave with their state; the world's references go with them.
  std::vector<CEntity *> apenCarried;
  ForEachEntity([&](CEntity *pen) {
    if (pen->en_ulFlags & ENF_CROSSESLEVELS) apenCarried.push_back(pen);
  });
  const std::set<CEntity *> setCarried(apenCarried.begin(), apenCarried.end());
  INDEX aiSlots[CNetworkLibrary::MaxPlayers];
  BOOL abLocal[CNetworkLibrary::MaxPlayers];
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
    CEntity *pen = _pNetwork->GetPlayerEntity(i);
    aiSlots[i] = -1;
    abLocal[i] = pen != nullptr && _pNetwork->IsPlayerLocal(pen);
    if (pen == nullptr) continue;
    auto it = std::find(apenCarried.begin(), apenCarried.end(), pen);
    if (it != apenCarried.end()) aiSlots[i] = (INDEX)(it - apenCarried.begin());
  }
  std::vector<TIME> atmTimers;
  std::vector<BOOL> abMoving;
  for (CEntity *pen : apenCarried) {
    CRationalEntity *pren = dynamic_cast<CRationalEntity *>(pen);
    atmTimers.push_back(pren != nullptr && pren->en_ulTimerSeq != 0 && wo_mapTimers.Find(pren->en_ulTimerSeq) != nullptr
                            ? pren->en_timeTimer : -1);
    if (pren != nullptr) CancelTimer(pren);
    CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(pen);
    abMoving.push_back(pmen != nullptr && pmen->en_bInMovers);
    if (pmen != nullptr) pmen->en_bInMovers = FALSE;
    wo_apenEntities[(size_t)pen->en_iWorldSlot] = nullptr;
    wo_bHasHoles = TRUE;
    wo_ctHoles++;
    wo_mapIDs.Erase(pen->en_ulID);
    if (wo_pphWorld) wo_pphWorld->EntityRemoved(pen);
    wo_piPositions.Removed(pen);
    CutPointersOutside(*pen, setCarried);
  }
  wo_apenMovers.erase(std::remove_if(wo_apenMovers.begin(), wo_apenMovers.end(),
                                     [&](const CEntityPointer &ep) { return setCarried.count(ep.ep_pen) != 0; }),
                      wo_apenMovers.end());

  // The old level ends as a world does, then the new one moves in.
  DestroyAll();
  const CWorldTables wtNew = woNew.wo_wtTables;
  TakeFrom(woNew);
  wo_wtTables = wtNew;
  wo_ulSeed = woNew.wo_ulSeed;

  for (size_t i = 0; i < apenCarried.size(); i++) {
    CEntity *pen = apenCarried[i];
    AddEntity(pen, pen->en_ulID);
    pen->RemReference();  // AddEntity took one more; the one from the old level stays the world's
    if (atmTimers[i] >= 0) {
      auto *pren = static_cast<CRationalEntity *>(pen);
      pren->en_timeTimer = atmTimers[i];
      pren->en_ulTimerSeq = wo_ulNextTimerSeq++;
      RestoreTimer(pren);
    }
    if (abMoving[i]) static_cast<CMovableEntity *>(pen)->AddToMovers();
  }
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
    if (aiSlots[i] < 0) continue;
    _pNetwork->SetPlayerEntity(i, apenCarried[(size_t)aiSlots[i]]);
    _pNetwork->SetPlayerLocal(i, abLocal[i]);
  }
  PhysicsOf(this).Rebuild();

  EPostLevelChange ePost;
  ePost.iUserData = iUserData;
  notify(ePost);
}
