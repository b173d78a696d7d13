// The module's properties by name, and what the host says of one it cannot find.
#include "ClassProperty.h"
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace {

const char *KindText(ULONG ulKind) {
  const PropertyKindRow *pkr = FindPropertyKind(ulKind);
  return pkr != nullptr ? pkr->pkr_strName : "unknown";
}

// Said once per class and property: a printer asks for its rows once per class, but several may ask.
void TellMissing(const CEntity *pen, const char *strClass, const char *strName, ULONG ulKind, PropertyScope ps,
                 const CEntityProperty *pepOther) {
  static std::set<std::pair<const CDLLEntityClass *, std::string>> _setTold;
  if (!_setTold.emplace(pen->GetClass(), strName).second) return;
  const std::string strOther = pepOther != nullptr ? std::string(" (only a ") + KindText(pepOther->ep_eptType) + " of that name)" : "";
  fprintf(stderr, "vorlund: warning: %s, a \"%s\", has no %s property \"%s\"%s%s: the lines that read it are left out\n",
          pen->GetClassName(), strClass, KindText(ulKind), strName, ps == PropertyScope::OWN ? " of its own" : "", strOther.c_str());
}

}  // namespace

const CEntityProperty *FindClassProperty(const CEntity *pen, const char *strClass, const char *strName, ULONG ulKind,
                                         PropertyScope ps) {
  const CEntityProperty *pepOther = nullptr;  // one of that name but another kind
  auto find = [&](const CDLLEntityClass &dec) -> const CEntityProperty * {
    for (INDEX i = 0; i < dec.dec_ctProperties; i++) {
      const CEntityProperty &ep = dec.dec_aepProperties[i];
      if (strcmp(ep.ShownName(), strName) != 0) continue;
      if (ep.ep_eptType == ulKind) return &ep;
      if (pepOther == nullptr) pepOther = &ep;
    }
    return nullptr;
  };
  bool bOfClass = false;
  for (const CDLLEntityClass *pdec = pen->GetClass(); pdec != nullptr; pdec = pdec->dec_pdecBase) {
    if (strcmp(pdec->dec_strName, strClass) != 0) continue;
    bOfClass = true;
    if (ps == PropertyScope::OWN) break;
    if (const CEntityProperty *pep = find(*pdec)) return pep;
  }
  if (!bOfClass) return nullptr;
  if (ps == PropertyScope::OWN) {
    if (const CEntityProperty *pep = find(*pen->GetClass())) return pep;
  }
  TellMissing(pen, strClass, strName, ulKind, ps, pepOther);
  return nullptr;
}
