#include <Engine/Entities/Properties.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/World/World.h>

namespace {

template <class T> T &At(CEntity &en, const CEntityProperty &ep) {
  return *reinterpret_cast<T *>(reinterpret_cast<UBYTE *>(&en) + ep.ep_slOffset);
}
template <class T> const T &At(const CEntity &en, const CEntityProperty &ep) {
  return *reinterpret_cast<const T *>(reinterpret_cast<const UBYTE *>(&en) + ep.ep_slOffset);
}

void WriteVector(CTStream &strm, const FLOAT3D &v) { strm << v(1) << v(2) << v(3); }
void ReadVector(CTStream &strm, FLOAT3D &v) { strm >> v(1) >> v(2) >> v(3); }

void CopyValue(CEntity &dst, const CEntity &src, const CEntityProperty &ep) {
  switch (ep.ep_eptType) {
    case CEntityProperty::EPT_ENUM: case CEntityProperty::EPT_BOOL: case CEntityProperty::EPT_COLOR:
    case CEntityProperty::EPT_INDEX: case CEntityProperty::EPT_ANIMATION:
    case CEntityProperty::EPT_ILLUMINATIONTYPE: case CEntityProperty::EPT_FLAGS:
      At<ULONG>(dst, ep) = At<ULONG>(src, ep); break;
    case CEntityProperty::EPT_FLOAT: case CEntityProperty::EPT_RANGE: case CEntityProperty::EPT_ANGLE:
      At<FLOAT>(dst, ep) = At<FLOAT>(src, ep); break;
    case CEntityProperty::EPT_STRING: case CEntityProperty::EPT_STRINGTRANS:
    case CEntityProperty::EPT_FILENAMENODEP:
      At<CTString>(dst, ep) = At<CTString>(src, ep); break;
    case CEntityProperty::EPT_FILENAME: At<CTFileName>(dst, ep) = At<CTFileName>(src, ep); break;
    case CEntityProperty::EPT_ENTITYPTR: At<CEntityPointer>(dst, ep) = At<CEntityPointer>(src, ep); break;
    case CEntityProperty::EPT_FLOATAABBOX3D: At<FLOATaabbox3D>(dst, ep) = At<FLOATaabbox3D>(src, ep); break;
    case CEntityProperty::EPT_FLOAT3D: case CEntityProperty::EPT_ANGLE3D:
      At<FLOAT3D>(dst, ep) = At<FLOAT3D>(src, ep); break;
    case CEntityProperty::EPT_PLACEMENT3D: At<CPlacement3D>(dst, ep) = At<CPlacement3D>(src, ep); break;
    case CEntityProperty::EPT_FLOATQUAT3D: At<FLOATquat3D>(dst, ep) = At<FLOATquat3D>(src, ep); break;
    case CEntityProperty::EPT_MODELOBJECT: At<CModelObject>(dst, ep) = At<CModelObject>(src, ep); break;
    case CEntityProperty::EPT_ANIMOBJECT: At<CAnimObject>(dst, ep) = At<CAnimObject>(src, ep); break;
    case CEntityProperty::EPT_SOUNDOBJECT: {
      CSoundObject &so = At<CSoundObject>(dst, ep);
      so = At<CSoundObject>(src, ep);
      so.so_penEntity = &dst;
      break;
    }
    case CEntityProperty::EPT_MODELINSTANCE: At<CModelInstance>(dst, ep) = At<CModelInstance>(src, ep); break;
  }
}

void WriteValue(const CEntity &en, const CEntityProperty &ep, CTStream &strm) {
  switch (ep.ep_eptType) {
    case CEntityProperty::EPT_ENUM: case CEntityProperty::EPT_BOOL: case CEntityProperty::EPT_COLOR:
    case CEntityProperty::EPT_INDEX: case CEntityProperty::EPT_ANIMATION:
    case CEntityProperty::EPT_ILLUMINATIONTYPE: case CEntityProperty::EPT_FLAGS:
      strm << At<ULONG>(en, ep); break;
    case CEntityProperty::EPT_FLOAT: case CEntityProperty::EPT_RANGE: case CEntityProperty::EPT_ANGLE:
      strm << At<FLOAT>(en, ep); break;
    case CEntityProperty::EPT_STRING: case CEntityProperty::EPT_STRINGTRANS:
    case CEntityProperty::EPT_FILENAMENODEP:
      strm << At<CTString>(en, ep); break;
    case CEntityProperty::EPT_FILENAME: strm << (const CTString &)At<CTFileName>(en, ep); break;
    case CEntityProperty::EPT_ENTITYPTR: {
      // A pointer to an entity that has left the world is saved as none.
      CEntity *penTarget = At<CEntityPointer>(en, ep).ep_pen;
      SLONG slID = (penTarget != nullptr && !penTarget->IsDeleted()) ? (SLONG)penTarget->en_ulID : -1;
      strm << slID;
      break;
    }
    case CEntityProperty::EPT_FLOATAABBOX3D: {
      const FLOATaabbox3D &box = At<FLOATaabbox3D>(en, ep);
      WriteVector(strm, box.minvect);
      WriteVector(strm, box.maxvect);
      break;
    }
    case CEntityProperty::EPT_FLOAT3D: case CEntityProperty::EPT_ANGLE3D:
      WriteVector(strm, At<FLOAT3D>(en, ep)); break;
    case CEntityProperty::EPT_PLACEMENT3D: {
      const CPlacement3D &pl = At<CPlacement3D>(en, ep);
      WriteVector(strm, pl.pl_PositionVector);
      WriteVector(strm, pl.pl_OrientationAngle);
      break;
    }
    case CEntityProperty::EPT_FLOATQUAT3D: {
      const FLOATquat3D &q = At<FLOATquat3D>(en, ep);
      strm << q.q_w << q.q_x << q.q_y << q.q_z;
      break;
    }
    case CEntityProperty::EPT_MODELOBJECT: At<CModelObject>(en, ep).Write_t(strm); break;
    case CEntityProperty::EPT_ANIMOBJECT: At<CAnimObject>(en, ep).Write_t(strm); break;
    case CEntityProperty::EPT_SOUNDOBJECT: At<CSoundObject>(en, ep).Write_t(strm); break;
    case CEntityProperty::EPT_MODELINSTANCE: At<CModelInstance>(en, ep).Write_t(strm); break;
  }
}

void ReadValue(CEntity &en, const CEntityProperty &ep, CTStream &strm) {
  switch (ep.ep_eptType) {
    case CEntityProperty::EPT_ENUM: case CEntityProperty::EPT_BOOL: case CEntityProperty::EPT_COLOR:
    case CEntityProperty::EPT_INDEX: case CEntityProperty::EPT_ANIMATION:
    case CEntityProperty::EPT_ILLUMINATIONTYPE: case CEntityProperty::EPT_FLAGS:
      strm >> At<ULONG>(en, ep); break;
    case CEntityProperty::EPT_FLOAT: case CEntityProperty::EPT_RANGE: case CEntityProperty::EPT_ANGLE:
      strm >> At<FLOAT>(en, ep); break;
    case CEntityProperty::EPT_STRING: case CEntityProperty::EPT_STRINGTRANS:
    case CEntityProperty::EPT_FILENAMENODEP:
      strm >> At<CTString>(en, ep); break;
    case CEntityProperty::EPT_FILENAME: {
      CTString str;
      strm >> str;
      At<CTFileName>(en, ep) = str;
      break;
    }
    case CEntityProperty::EPT_ENTITYPTR: {
      SLONG slID;
      strm >> slID;
      CEntity *penTarget = nullptr;
      if (slID != -1) {
        penTarget = en.en_pwoWorld != nullptr ? en.en_pwoWorld->EntityFromID((ULONG)slID) : nullptr;
        if (penTarget == nullptr) strm.Throw_t("property '%s' names entity %d, which the stream does not hold", ep.ep_strName, (int)slID);
      }
      At<CEntityPointer>(en, ep) = penTarget;
      break;
    }
    case CEntityProperty::EPT_FLOATAABBOX3D: {
      FLOATaabbox3D &box = At<FLOATaabbox3D>(en, ep);
      ReadVector(strm, box.minvect);
      ReadVector(strm, box.maxvect);
      break;
    }
    case CEntityProperty::EPT_FLOAT3D: case CEntityProperty::EPT_ANGLE3D:
      ReadVector(strm, At<FLOAT3D>(en, ep)); break;
    case CEntityProperty::EPT_PLACEMENT3D: {
      CPlacement3D &pl = At<CPlacement3D>(en, ep);
      ReadVector(strm, pl.pl_PositionVector);
      ReadVector(strm, pl.pl_OrientationAngle);
      break;
    }
    case CEntityProperty::EPT_FLOATQUAT3D: {
      FLOATquat3D &q = At<FLOATquat3D>(en, ep);
      strm >> q.q_w >> q.q_x >> q.q_y >> q.q_z;
      break;
    }
    case CEntityProperty::EPT_MODELOBJECT: At<CModelObject>(en, ep).Read_t(strm); break;
    case CEntityProperty::EPT_ANIMOBJECT: At<CAnimObject>(en, ep).Read_t(strm); break;
    case CEntityProperty::EPT_SOUNDOBJECT: {
      CSoundObject &so = At<CSoundObject>(en, ep);
      so.Read_t(strm);
      so.so_penEntity = &en;
      break;
    }
    case CEntityProperty::EPT_MODELINSTANCE: At<CModelInstance>(en, ep).Read_t(strm); break;
    default:
      strm.Throw_t("property '%s' has unknown type %u", ep.ep_strName, (unsigned)ep.ep_eptType);
  }
}

// Which of the properties sharing one ID within a class this one is.
ULONG OccurrenceOf(const CDLLEntityClass *pdec, INDEX iProperty) {
  ULONG ct = 0;
  for (INDEX i = 0; i < iProperty; i++) {
    if (pdec->dec_aepProperties[i].ep_ulID == pdec->dec_aepProperties[iProperty].ep_ulID) ct++;
  }
  return ct;
}

const std::vector<CDLLEntityClass *> &ChainOf(const CEntity &en) {
  return en.en_pcrClass->cr_apdecChain;
}

}  // namespace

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
      if (ep.ep_eptType == CEntityProperty::EPT_ENTITYPTR) At<CEntityPointer>(en, ep) = nullptr;
    }
  }
}

void Properties::ApplyOwnDefaults(CEntity &en, const CDLLEntityClass *pdec) {
  for (INDEX i = 0; i < pdec->dec_ctProperties; i++) {
    const CEntityProperty &ep = pdec->dec_aepProperties[i];
    if (ep.ep_pSetDefault != nullptr) ep.ep_pSetDefault(&en);
  }
}

// Layout: "PRPS", class count; per class (base first): exported name, property count; per property:
// ID, occurrence, type, byte length, value. The length lets a reader skip what it does not know.
void Properties::Write_t(CEntity &en, CTStream &strm) {
  const auto &chain = ChainOf(en);
  const auto &runtimes = en.en_pcrClass->cr_apcrChain;
  strm.WriteID_t("PRPS");
  strm << (ULONG)chain.size();
  for (size_t c = chain.size(); c-- > 0;) {
    const CDLLEntityClass *pdec = chain[c];
    strm << CTString(runtimes[c]->cr_strExportName);
    strm << (ULONG)pdec->dec_ctProperties;
    for (INDEX i = 0; i < pdec->dec_ctProperties; i++) {
      const CEntityProperty &ep = pdec->dec_aepProperties[i];
      strm << ep.ep_ulID << OccurrenceOf(pdec, i) << (ULONG)ep.ep_eptType;
      // The length is written after the value, in the place kept for it.
      size_t posLength = strm.GetPos_t();
      strm << (ULONG)0;
      WriteValue(en, ep, strm);
      size_t posEnd = strm.GetPos_t();
      strm.SetPos_t(posLength);
      strm << (ULONG)(posEnd - posLength - 4);
      strm.SetPos_t(posEnd);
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
  for (ULONG c = 0; c < ctClasses; c++) {
    CTString strClass;
    ULONG ctProps;
    strm >> strClass >> ctProps;
    const CDLLEntityClass *pdec = nullptr;
    for (size_t k = 0; k < chain.size(); k++) {
      if (runtimes[k]->cr_strExportName == strClass.str_String) pdec = chain[k];
    }
    if (pdec == nullptr) strm.Throw_t("class '%s' is not in the chain of '%s'", strClass.c_str(), en.GetClassName());
    for (ULONG p = 0; p < ctProps; p++) {
      ULONG ulID, ulOccurrence, ulType, ulSize;
      strm >> ulID >> ulOccurrence >> ulType >> ulSize;
      if (ulSize > strm.GetStreamSize() - strm.GetPos_t()) strm.Throw_t("property %u of '%s' runs past the end", ulID, strClass.c_str());
      const CEntityProperty *pep = pdec->PropertyForID(ulID, (INDEX)ulOccurrence);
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
    }
  }
}
