#include <Engine/Entities/Properties.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/World/World.h>
#include <cmath>

namespace {

template <class T> T &At(CEntity &en, const CEntityProperty &ep) {
  return *reinterpret_cast<T *>(reinterpret_cast<UBYTE *>(&en) + ep.ep_slOffset);
}
template <class T> const T &At(const CEntity &en, const CEntityProperty &ep) {
  return *reinterpret_cast<const T *>(reinterpret_cast<const UBYTE *>(&en) + ep.ep_slOffset);
}

// How each type the kinds hold is saved and loaded. Several kinds share a type (FLOAT, RANGE and ANGLE
// are all a FLOAT), so a new kind of a type already here needs nothing more.
void Save(CStreamRun &strm, ULONG ul) { strm << ul; }
void Save(CStreamRun &strm, SLONG sl) { strm << sl; }
void Save(CStreamRun &strm, FLOAT f) { strm << f; }
void Save(CStreamRun &strm, const CTString &str) { strm << str; }
// Without the marker that file names carry in other chunks.
void Save(CStreamRun &strm, const CTFileName &fnm) { strm << (const CTString &)fnm; }
void Save(CStreamRun &strm, const FLOAT3D &v) { strm << v(1) << v(2) << v(3); }
void Save(CStreamRun &strm, const FLOATaabbox3D &box) {
  Save(strm, box.minvect);
  Save(strm, box.maxvect);
}
void Save(CStreamRun &strm, const CPlacement3D &pl) {
  Save(strm, pl.pl_PositionVector);
  Save(strm, pl.pl_OrientationAngle);
}
void Save(CStreamRun &strm, const FLOATquat3D &q) { strm << q.q_w << q.q_x << q.q_y << q.q_z; }
// A pointer to an entity that has left the world is saved as none.
void Save(CStreamRun &strm, const CEntityPointer &pen) {
  CEntity *penTarget = pen.ep_pen;
  strm << (SLONG)((penTarget != nullptr && !penTarget->IsDeleted()) ? (SLONG)penTarget->en_ulID : -1);
}
// Objects write their own chunks: into the run where they can, else to the stream after it.
template <class T> requires requires(const T &obj, CStreamRun &strm) { obj.Write_t(strm); }
void Save(CStreamRun &strm, const T &obj) { obj.Write_t(strm); }
template <class T> requires(!requires(const T &obj, CStreamRun &strm) { obj.Write_t(strm); }) &&
                           requires(const T &obj, CTStream &strm) { obj.Write_t(strm); }
void Save(CStreamRun &strm, const T &obj) {
  strm.Flush();
  obj.Write_t(strm.Stream());
}

void Load(CTStream &strm, ULONG &ul) { strm >> ul; }
void Load(CTStream &strm, SLONG &sl) { strm >> sl; }
void Load(CTStream &strm, FLOAT &f) { strm >> f; }
void Load(CTStream &strm, CTString &str) { strm >> str; }
void Load(CTStream &strm, CTFileName &fnm) {
  CTString str;
  strm >> str;
  fnm = str;
}
void Load(CTStream &strm, FLOAT3D &v) { strm >> v(1) >> v(2) >> v(3); }
void Load(CTStream &strm, FLOATaabbox3D &box) {
  Load(strm, box.minvect);
  Load(strm, box.maxvect);
}
void Load(CTStream &strm, CPlacement3D &pl) {
  Load(strm, pl.pl_PositionVector);
  Load(strm, pl.pl_OrientationAngle);
}
void Load(CTStream &strm, FLOATquat3D &q) { strm >> q.q_w >> q.q_x >> q.q_y >> q.q_z; }
template <class T> requires requires(T &obj, CTStream &strm) { obj.Read_t(strm); }
void Load(CTStream &strm, T &obj) { obj.Read_t(strm); }

// The entity an ID names, in the world of the entity being read, and one the row takes.
CEntity *LoadTarget(CTStream &strm, CEntity &en, const CEntityProperty &ep) {
  SLONG slID;
  strm >> slID;
  if (slID == -1) return nullptr;
  CEntity *penTarget = en.en_pwoWorld != nullptr ? en.en_pwoWorld->EntityFromID((ULONG)slID) : nullptr;
  if (penTarget == nullptr) strm.Throw_t("property '%s' names entity %d, which the stream does not hold", ep.ShownName(), (int)slID);
  std::string strWhy;
  if (!ep.TakesTarget(en, *penTarget, strWhy)) {
    strm.Throw_t("property '%s' of entity %u names %s", ep.ShownName(), en.en_ulID, strWhy.c_str());
  }
  return penTarget;
}

// A value copied or loaded into an entity becomes that entity's: a sound object plays for it.
template <class T> void Adopt(T &, CEntity &) {}
void Adopt(CSoundObject &so, CEntity &en) { so.so_penEntity = &en; }

void CopyValue(CEntity &dst, const CEntity &src, const CEntityProperty &ep) {
  VisitKind(ep.ep_eptType, [&]<class K>(K) {
    using T = typename K::Type;
    At<T>(dst, ep) = At<T>(src, ep);
    Adopt(At<T>(dst, ep), dst);
  });
}

void WriteValue(const CEntity &en, const CEntityProperty &ep, CStreamRun &strm) {
  VisitKind(ep.ep_eptType, [&]<class K>(K) { Save(strm, At<typename K::Type>(en, ep)); });
}

void ReadValue(CEntity &en, const CEntityProperty &ep, CTStream &strm) {
  const BOOL bKnown = VisitKind(ep.ep_eptType, [&]<class K>(K) {
    using T = typename K::Type;
    if constexpr (std::is_same_v<T, CEntityPointer>) {
      At<T>(en, ep) = LoadTarget(strm, en, ep);
    } else {
      Load(strm, At<T>(en, ep));
      Adopt(At<T>(en, ep), en);
    }
  });
  if (!bKnown) strm.Throw_t("property '%s' has unknown type %u", ep.ep_strName, (unsigned)ep.ep_eptType);
}

// The values that hold floats, and whether every number of one is one the game can go on with: finite,
// or, for a row whose class gives infinity a meaning, at least a number.
template <class T>
constexpr bool HoldsFloats = std::is_same_v<T, FLOAT> || std::is_same_v<T, FLOAT3D> || std::is_same_v<T, FLOATaabbox3D> ||
                             std::is_same_v<T, CPlacement3D> || std::is_same_v<T, FLOATquat3D>;
struct Numbers {
  BOOL n_bTakesInfinity;
  BOOL operator()(FLOAT f) const { return std::isfinite(f) || (n_bTakesInfinity && std::isinf(f)); }
  BOOL operator()(const FLOAT3D &v) const { return (*this)(v(1)) && (*this)(v(2)) && (*this)(v(3)); }
  BOOL operator()(const FLOATaabbox3D &box) const { return (*this)(box.minvect) && (*this)(box.maxvect); }
  BOOL operator()(const CPlacement3D &pl) const { return (*this)(pl.pl_PositionVector) && (*this)(pl.pl_OrientationAngle); }
  BOOL operator()(const FLOATquat3D &q) const { return (*this)(q.q_w) && (*this)(q.q_x) && (*this)(q.q_y) && (*this)(q.q_z); }
};
// What a row without a default of its own starts from.
void SetZero(FLOAT &f) { f = 0.0f; }
void SetZero(FLOAT3D &v) { v = FLOAT3D(0, 0, 0); }
void SetZero(FLOATaabbox3D &box) { box = FLOATaabbox3D(FLOAT3D(0, 0, 0)); }
void SetZero(CPlacement3D &pl) { pl = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)); }
void SetZero(FLOATquat3D &q) { q = FLOATquat3D(); }

// A number a save gives that is not one starts again from the row's default: classes add to their
// numbers, divide by them and place things by them, and one that is none would spread to the next save.
void RestartIfNotANumber(CEntity &en, const CEntityProperty &ep, const CTStream &strm) {
  const Numbers numbers{(ep.ep_ulFlags & CEntityProperty::EPROPF_TAKESINFINITY) != 0};
  VisitKind(ep.ep_eptType, [&]<class K>(K) {
    using T = typename K::Type;
    if constexpr (HoldsFloats<T>) {
      T &value = At<T>(en, ep);
      if (numbers(value)) return;
      WarningMessage("%s: %s entity %u: %s is not finite; it starts again from its default\n", strm.strm_strName.c_str(),
                     en.GetClass()->dec_strName, en.en_ulID, ep.ShownName());
      if (ep.ep_pSetDefault != nullptr) ep.ep_pSetDefault(&en);
      else SetZero(value);
    }
  });
}

const std::vector<CDLLEntityClass *> &ChainOf(const CEntity &en) {
  return en.en_pcrClass->cr_apdecChain;
}

}  // namespace

BOOL CEntityProperty::TakesTarget(const CEntity &en, const CEntity &enTarget, std::string &strWhy) const {
  if (ep_pTargetClass == nullptr) return TRUE;
  const char *strClass = ep_pTargetClass().dec_strName;
  if (&enTarget == &en) {
    strWhy = "the entity itself";
    return FALSE;
  }
  if (!enTarget.IsDerivedFromClass(strClass)) {
    strWhy = CTString::Format("entity %u of class \"%s\", not a \"%s\"", enTarget.en_ulID, enTarget.GetClass()->dec_strName,
                              strClass).str_String;
    return FALSE;
  }
  return TRUE;
}

void Properties::CopyAll(CEntity &enDst, const CEntity &enSrc) {
  const auto &chain = ChainOf(enSrc);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const CDLLEntityClass *pdec = *it;
    for (INDEX i = 0; i < pdec->dec_ctProperties; i++) CopyValue(enDst, enSrc, pdec->dec_aepProperties[i]);
  }
}

void Properties::ClearPointers(CEntity &en) {
  for (const CDLLEntityClass *pdec : ChainOf(en)) {
    for (INDEX i = 0; i < pdec->dec_ctProperties; i++) {
      const CEntityProperty &ep = pdec->dec_aepProperties[i];
      if (ep.ep_eptType != CEntityProperty::EPT_ENTITYPTR) continue;
      CEntityPointer &pen = At<CEntityPointer>(en, ep);
      if (pen.ep_pen != nullptr) pen = nullptr;
    }
  }
}

// Layout: "PRPS", class count; per class (base first): exported name, property count; per property:
// ID, occurrence, type, byte length, value. The length lets a reader skip what it does not know.
void Properties::Write_t(CEntity &en, CStreamRun &strm) {
  const auto &chain = ChainOf(en);
  const auto &runtimes = en.en_pcrClass->cr_apcrChain;
  strm.WriteID("PRPS");
  strm << (ULONG)chain.size();
  for (size_t c = chain.size(); c-- > 0;) {
    const CDLLEntityClass *pdec = chain[c];
    const CClassRuntime &cr = *runtimes[c];
    strm.WriteString(cr.cr_strExportName);
    strm << (ULONG)pdec->dec_ctProperties;
    for (INDEX i = 0; i < pdec->dec_ctProperties; i++) {
      const CEntityProperty &ep = pdec->dec_aepProperties[i];
      strm << ep.ep_ulID << cr.cr_aulOccurrences[(size_t)i] << (ULONG)ep.ep_eptType;
      // The length is written after the value, in the place kept for it.
      size_t posLength = strm.GetPos();
      strm << (ULONG)0;
      WriteValue(en, ep, strm);
      strm.OverwriteULONG(posLength, (ULONG)(strm.GetPos() - posLength - 4));
    }
  }
}

void Properties::Read_t(CEntity &en, CTStream &strm) {
  const auto &chain = ChainOf(en);
  const auto &runtimes = en.en_pcrClass->cr_apcrChain;
  strm.ExpectID_t("PRPS");
  ULONG ctClasses;
  strm >> ctClasses;
  if (ctClasses > chain.size()) strm.Throw_t("%u classes of properties for a chain of %u", ctClasses, (unsigned)chain.size());
  std::string strClass;
  for (ULONG c = 0; c < ctClasses; c++) {
    ULONG ctProps;
    strm.ReadString_t(strClass);
    strm >> ctProps;
    const CClassRuntime *pcr = nullptr;
    for (size_t k = 0; k < chain.size(); k++) {
      if (runtimes[k]->cr_strExportName == strClass) pcr = runtimes[k];
    }
    if (pcr == nullptr) strm.Throw_t("class '%s' is not in the chain of '%s'", strClass.c_str(), en.GetClassName());
    const CDLLEntityClass *pdec = pcr->cr_pdec;
    for (ULONG p = 0; p < ctProps; p++) {
      ULONG ulID, ulOccurrence, ulType, ulSize;
      strm.ReadValues_t(ulID, ulOccurrence, ulType, ulSize);
      if (ulSize > strm.GetStreamSize() - strm.GetPos_t()) strm.Throw_t("property %u of '%s' runs past the end", ulID, strClass.c_str());
      // A save lists a class's properties in the order of its table: each is found in its own row.
      const CEntityProperty *pep = p < (ULONG)pdec->dec_ctProperties && pdec->dec_aepProperties[p].ep_ulID == ulID &&
                                           pcr->cr_aulOccurrences[p] == ulOccurrence
                                       ? &pdec->dec_aepProperties[p]
                                       : pdec->PropertyForID(ulID, (INDEX)ulOccurrence);
      if (pep == nullptr || (ULONG)pep->ep_eptType != ulType) {
        // Unknown to this build of the class: keep the default, but say so.
        WarningMessage("%s: property %u (type %u) of class '%s' is unknown; skipped\n", strm.strm_strName.c_str(),
                       ulID, ulType, strClass.c_str());
        strm.SetPos_t(strm.GetPos_t() + ulSize);
        continue;
      }
      size_t posStart = strm.GetPos_t();
      ReadValue(en, *pep, strm);
      if (strm.GetPos_t() - posStart != ulSize) strm.Throw_t("property %u of '%s' has a wrong size", ulID, strClass.c_str());
      RestartIfNotANumber(en, *pep, strm);
    }
  }
}
