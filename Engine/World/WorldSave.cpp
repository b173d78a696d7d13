// Saving and loading a world. Everything an entity holds goes through its class tables and its own
// chunks; loading builds a complete new world first, so a bad stream leaves the old one untouched.
#include <Engine/World/World.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/Math/Finite.h>
#include <Engine/Network/Network.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

// 3 added the real-time factor after the real-time clock; a save of 2 plays at the normal pace.
static constexpr ULONG WORLD_SAVE_VERSION = 3;
static constexpr ULONG WORLD_SAVE_VERSION_WITHOUT_FACTOR = 2;

// The real-time clock a save may hold: not below 0, and within what the calendar and the time-stamp
// counter convert to whole numbers.
static constexpr DOUBLE tmLastRealTime = 4611686018427387904.0;  // 2^62 s

static void CheckRealTimeFactor_t(FLOAT fFactor, CTStream &strm) {
  // The module's clocks divide by it: what is not a number would run them wild from the load on.
  if (!std::isfinite(fFactor)) strm.Throw_t("the real-time factor %g is not finite", (double)fFactor);
}

// What the engine's loader refuses is refused before the first byte is written, naming the entity, the
// member and the value: a save that is written loads again.
namespace {

[[noreturn]] void RefuseSave_t(const CEntity &en, const char *strMember, const FLOAT3D &v, const char *strWhy) {
  ThrowF_t("entity %u (%s): %s (%g, %g, %g) %s; the world is not saved", en.en_ulID, en.GetClass()->dec_strName, strMember,
           (double)v(1), (double)v(2), (double)v(3), strWhy);
}

void CheckPlacement_t(const CEntity &en, const char *strMember, const CPlacement3D &pl) {
  if (!IsFinite(pl.pl_PositionVector)) RefuseSave_t(en, (std::string(strMember) + " position").c_str(), pl.pl_PositionVector, "is not finite");
  if (!IsFinite(pl.pl_OrientationAngle)) RefuseSave_t(en, (std::string(strMember) + " angles").c_str(), pl.pl_OrientationAngle, "are not finite");
}

void CheckStretch_t(const CEntity &en, const CModelObject &mo) {
  if (!WithinStretch(mo.mo_Stretch)) RefuseSave_t(en, "mo_Stretch", mo.mo_Stretch, "is beyond what a box holds");
  for (const CAttachmentModelObject &amo : mo.mo_lhAttachments) CheckStretch_t(en, amo.amo_moModelObject);
}

void CheckSavable_t(const CEntity &en) {
  CheckPlacement_t(en, "en_plPlacement", en.GetPlacement());
  if (en.GetParent() != nullptr) CheckPlacement_t(en, "en_plRelativeToParent", en.en_plRelativeToParent);
  if (const CModelObject *pmo = const_cast<CEntity &>(en).GetModelObject()) CheckStretch_t(en, *pmo);
  if (const CModelInstance *pmi = const_cast<CEntity &>(en).GetModelInstance()) {
    if (!WithinStretch(pmi->mi_vStretch)) RefuseSave_t(en, "mi_vStretch", pmi->mi_vStretch, "is beyond what a box holds");
  }
  if (const auto *ppen = dynamic_cast<const CPlayerEntity *>(&en)) {
    CheckPlacement_t(en, "en_plViewpoint", ppen->en_plViewpoint);
    CheckPlacement_t(en, "en_plLastViewpoint", ppen->en_plLastViewpoint);
    if (!std::isfinite(ppen->en_tmPing)) {
      ThrowF_t("entity %u (%s): en_tmPing (%g) is not finite; the world is not saved", en.en_ulID, en.GetClass()->dec_strName,
               (double)ppen->en_tmPing);
    }
  }
}

}  // namespace

void CWorld::Save_t(CTStream &strm) {
  // Refused before a byte is written, so that no save is written that would not load.
  CheckRealTimeFactor_t(_pTimer->tm_fRealTimeFactor, strm);
  std::vector<CEntity *> apen;
  for (CEntity *pen : wo_apenEntities) if (pen != nullptr && !pen->IsDeleted()) apen.push_back(pen);
  for (CEntity *pen : apen) CheckSavable_t(*pen);
  strm.WriteID_t("VLWD");
  strm << WORLD_SAVE_VERSION;
  strm << wo_iTick << _pTimer->tm_tmRealTime << _pTimer->tm_fRealTimeFactor << wo_ulNextID << wo_ulNextTimerSeq << wo_ulSeed << GetRand15State();
  strm << wo_strName << (const CTString &)wo_fnmFileName;
  strm << (ULONG)CNetworkLibrary::SessionPropertiesSize;
  strm.Write_t(_pNetwork->GetSessionProperties(), CNetworkLibrary::SessionPropertiesSize);
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
    CEntity *pen = _pNetwork->GetPlayerEntity(i);
    strm << (SLONG)(pen != nullptr && pen->en_pwoWorld == this ? (SLONG)pen->en_ulID : -1);
  }
  CEntity *penViewer = wo_penBackgroundViewer.ep_pen;
  strm << (SLONG)(penViewer != nullptr && !penViewer->IsDeleted() ? (SLONG)penViewer->en_ulID : -1);

  CStreamRun run(strm);
  run.WriteID("ENTS");
  run << (ULONG)apen.size();
  for (CEntity *pen : apen) {
    CClassRuntime *pcr = pen->en_pcrClass;
    if (pcr->cr_strLibrary.empty()) {
      ThrowF_t("entity %u: class '%s' was not loaded from a library and cannot be saved", pen->en_ulID, pcr->cr_strExportName.c_str());
    }
    run << pen->en_ulID;
    run.WriteString(pcr->cr_strLibrary);
    run.WriteString(pcr->cr_strExportName);
  }
  run.Flush();
  // The first entities tell what the rest will take, give or take a quarter.
  const size_t posFirst = strm.GetPos_t();
  constexpr size_t ctSample = 64;
  for (size_t i = 0; i < apen.size(); i++) {
    if (i == ctSample) strm.ExpectToWrite((strm.GetPos_t() - posFirst) / ctSample * (apen.size() - i) * 5 / 4);
    apen[i]->Write_t(&strm);
  }
  strm.WriteID_t("VLEN");
}

void CWorld::Load_t(CTStream &strm) {
  CWorld woNew;
  woNew.wo_bSilentTeardown = TRUE;
  UBYTE aubSession[CNetworkLibrary::SessionPropertiesSize];
  SLONG aslPlayers[CNetworkLibrary::MaxPlayers];
  ULONG ulRand;
  DOUBLE tmReal;
  FLOAT fRealTimeFactor = 1.0f;
  {
    strm.ExpectID_t("VLWD");
    ULONG ulVersion;
    strm >> ulVersion;
    if (ulVersion != WORLD_SAVE_VERSION && ulVersion != WORLD_SAVE_VERSION_WITHOUT_FACTOR) {
      strm.Throw_t("save version %u is not %u", ulVersion, WORLD_SAVE_VERSION);
    }
    // Ticks and IDs within what a world reaches, so that none wraps or is given twice.
    strm >> woNew.wo_iTick;
    if (woNew.wo_iTick < 0 || woNew.wo_iTick > LastTick) {
      strm.Throw_t("tick %d lies outside the ticks a world runs (0 to %d)", (int)woNew.wo_iTick, (int)LastTick);
    }
    strm >> tmReal;
    if (!(tmReal >= 0 && tmReal <= tmLastRealTime)) strm.Throw_t("the real-time clock %g lies outside 0 to 2^62 s", tmReal);
    if (ulVersion != WORLD_SAVE_VERSION_WITHOUT_FACTOR) {
      strm >> fRealTimeFactor;
      CheckRealTimeFactor_t(fRealTimeFactor, strm);
    }
    strm >> woNew.wo_ulNextID;
    if (woNew.wo_ulNextID < 1 || woNew.wo_ulNextID > LastEntityID + 1) {
      strm.Throw_t("next entity ID %u lies outside the IDs a world gives (1 to %u)", woNew.wo_ulNextID, LastEntityID + 1);
    }
    strm >> woNew.wo_ulNextTimerSeq >> woNew.wo_ulSeed >> ulRand;
    CTString strFile;
    strm >> woNew.wo_strName >> strFile;
    woNew.wo_fnmFileName = strFile;
    ULONG ulSize;
    strm >> ulSize;
    if (ulSize != CNetworkLibrary::SessionPropertiesSize) strm.Throw_t("session block of %u bytes", ulSize);
    strm.Read_t(aubSession, sizeof(aubSession));
    for (SLONG &sl : aslPlayers) strm >> sl;
    SLONG slViewer;
    strm >> slViewer;

    // Entities are made first and filled after, so pointers between them resolve in any order.
    strm.ExpectID_t("ENTS");
    ULONG ctEntities;
    strm >> ctEntities;
    if (ctEntities > (strm.GetStreamSize() - strm.GetPos_t()) / 12) strm.Throw_t("%u entities cannot fit in the stream", ctEntities);
    // Time and session rules as they were when the world was saved, for whatever reading an entity
    // does (a player reading itself follows the saved game's rules).
    INDEX iOldTick = _pTimer->tm_iTick;
    _pTimer->tm_iTick = woNew.wo_iTick;
    UBYTE aubOldSession[CNetworkLibrary::SessionPropertiesSize];
    memcpy(aubOldSession, _pNetwork->GetSessionProperties(), sizeof(aubOldSession));
    memcpy(_pNetwork->GetSessionProperties(), aubSession, sizeof(aubSession));
    std::vector<CEntity *> apen;
    apen.reserve(ctEntities);
    woNew.wo_apenEntities.reserve(ctEntities);
    woNew.wo_mapIDs.Reserve(ctEntities);
    try {
      // Entities of one class come in runs: the class is looked up once per run.
      std::string strLibrary, strClass, strLastLibrary, strLastClass;
      CDLLEntityClass *pdec = nullptr;
      CClassRuntime *pcr = nullptr;
      // A save lists entities in creation order, so mostly by rising ID: one above all before it is new.
      ULONG ulHighest = 0;
      for (ULONG i = 0; i < ctEntities; i++) {
        ULONG ulID;
        strm >> ulID;
        const size_t posNames = strm.GetPos_t();
        strm.ReadString_t(strLibrary);
        strm.ReadString_t(strClass);
        if (ulID <= ulHighest && woNew.wo_mapIDs.Find(ulID) != nullptr) strm.Throw_t("entity %u appears twice", ulID);
        if (ulID < 1 || ulID > LastEntityID) strm.Throw_t("entity ID %u lies outside the IDs a world gives (1 to %u)", ulID, LastEntityID);
        if (pdec == nullptr || strClass != strLastClass || strLibrary != strLastLibrary) {
          try {
            pdec = _pClassLibrary->FindClass_t(strLibrary, strClass);
          } catch (const CEngineError &err) {
            // A damaged name is a fault of the stream like any other: named with where it stands.
            strm.SetPos_t(posNames);
            strm.Throw_t("entity %u: %s", ulID, err.what());
          }
          pcr = _pClassLibrary->RuntimeOf(pdec);
          strLastLibrary = strLibrary;
          strLastClass = strClass;
        }
        ulHighest = std::max(ulHighest, ulID);
        CEntity *pen = pdec->dec_New();
        pen->en_pdecClass = pdec;
        pen->en_pcrClass = pcr;
        woNew.AddEntity(pen, ulID);
        pen->SetDefaultProperties();
        apen.push_back(pen);
      }
      if (woNew.wo_ulNextID <= MaxEntityID(apen)) strm.Throw_t("next entity ID is below an existing one");
      woNew.wo_bReadingEntities = TRUE;
      for (CEntity *pen : apen) pen->Read_t(&strm);
      for (CEntity *pen : apen) CheckTimer_t(woNew, pen, strm);
      woNew.wo_bReadingEntities = FALSE;
      strm.ExpectID_t("VLEN");
      if (slViewer != -1) {
        woNew.wo_penBackgroundViewer = woNew.EntityFromID((ULONG)slViewer);
        if (woNew.wo_penBackgroundViewer.ep_pen == nullptr) strm.Throw_t("background viewer %d is not in the stream", (int)slViewer);
      }
      for (SLONG sl : aslPlayers) {
        if (sl != -1 && woNew.EntityFromID((ULONG)sl) == nullptr) strm.Throw_t("player entity %d is not in the stream", (int)sl);
      }
      // A world that loads saves again: what the writer would refuse of the whole world (a companion
      // that an entity read after its player took out of the world) is refused here, as the stream's.
      CTMemoryStream strmTrial;
      try {
        woNew.Save_t(strmTrial);
      } catch (const CEngineError &err) {
        strm.Throw_t("%s", err.what());
      }
    } catch (...) {
      _pTimer->tm_iTick = iOldTick;
      memcpy(_pNetwork->GetSessionProperties(), aubOldSession, sizeof(aubOldSession));
      throw;
    }
  }
  // Everything read: the new world replaces this one.
  DestroyAll();
  TakeFrom(woNew);
  memcpy(_pNetwork->GetSessionProperties(), aubSession, sizeof(aubSession));
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
    _pNetwork->SetPlayerEntity(i, aslPlayers[i] == -1 ? nullptr : EntityFromID((ULONG)aslPlayers[i]));
  }
  SetRand15State(ulRand);
  _pTimer->tm_tmRealTime = tmReal;
  _pTimer->tm_fRealTimeFactor = fRealTimeFactor;
  MakeCurrent();
}

// A timer read from a save is ordered by a number the world gave out: below the next one, and no
// other entity's, so that no timer is lost under another.
void CWorld::CheckTimer_t(CWorld &wo, CEntity *pen, CTStream &strm) {
  CRationalEntity *pren = RationalOf(pen);
  if (pren == nullptr || pren->en_timeTimer < 0) return;
  const ULONG ulSeq = pren->en_ulTimerSeq;
  if (ulSeq < 1 || ulSeq >= wo.wo_ulNextTimerSeq) {
    strm.Throw_t("timer %u of entity %u lies outside the timers set (1 to %u)", ulSeq, pen->en_ulID, wo.wo_ulNextTimerSeq - 1);
  }
  if (wo.wo_mapTimers.Find(ulSeq) != pren) strm.Throw_t("timer %u of entity %u is another entity's", ulSeq, pen->en_ulID);
}

ULONG CWorld::MaxEntityID(const std::vector<CEntity *> &apen) {
  ULONG ul = 0;
  for (CEntity *pen : apen) if (pen->en_ulID > ul) ul = pen->en_ulID;
  return ul;
}

void CWorld::TakeFrom(CWorld &woOther) {
  wo_strName = woOther.wo_strName;
  wo_fnmFileName = woOther.wo_fnmFileName;
  wo_penBackgroundViewer = woOther.wo_penBackgroundViewer;
  woOther.wo_penBackgroundViewer = nullptr;
  wo_ulSeed = woOther.wo_ulSeed;
  wo_apenEntities.swap(woOther.wo_apenEntities);
  wo_piPositions.Reset();
  woOther.wo_piPositions.Reset();
  wo_bHasHoles = woOther.wo_bHasHoles;
  wo_ctHoles = woOther.wo_ctHoles;
  wo_mapIDs.swap(woOther.wo_mapIDs);
  wo_ulNextID = woOther.wo_ulNextID;
  wo_ulNextTimerSeq = woOther.wo_ulNextTimerSeq;
  wo_mapTimers.swap(woOther.wo_mapTimers);
  std::swap(wo_aTimers, woOther.wo_aTimers);
  wo_apenMovers.swap(woOther.wo_apenMovers);
  std::swap(wo_bMoversToSweep, woOther.wo_bMoversToSweep);
  wo_iTick = woOther.wo_iTick;
  for (CEntity *pen : wo_apenEntities) if (pen != nullptr) pen->en_pwoWorld = this;
  // The index is made again from what was read; what is derived from it comes out as it was saved.
  if (woOther.wo_pphWorld) woOther.wo_pphWorld->Clear();
  PhysicsOf(this).Rebuild();
  PhysicsOf(this).pw_bAllPlaced = TRUE;
}
