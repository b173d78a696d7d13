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
void TellMissing(const CEntity *pen, const char *strClass, const char *strName, ULONG ulKind, const CEntityProperty *pepOther) {
  static std::set<std::pair<const CDLLEntityClass *, std::string>> _setTold;
  if (!_setTold.emplace(pen->GetClass(), strName).second) return;
  const std::string strOther = pepOther != nullptr ? std::string(" (only a ") + KindText(pepOther->ep_eptType) + " of that name)" : "";
  fprintf(stderr, "vorlund: warning: %s, of class \"%s\", has no %s property \"%s\"%s: the run leaves out what it would tell\n",
          pen->GetClassName(), strClass, KindText(ulKind), strName, strOther.c_str());
}

}  // namespace

const CEntityProperty *FindClassProperty(const CEntity *pen, const char *strClass, const char *strName, ULONG ulKind) {
  bool bOfClass = false;
  const CEntityProperty *pepOther = nullptr;
  for (const CDLLEntityClass *pdecIn = pen->GetClass(); pdecIn != nullptr; pdecIn = pdecIn->dec_pdecBase) {
    if (strcmp(pdecIn->dec_strName, strClass) != 0) continue;
    bOfClass = true;
    for (INDEX i = 0; i < pdecIn->dec_ctProperties; i++) {
      const CEntityProperty &ep = pdecIn->dec_aepProperties[i];
      if (strcmp(ep.ShownName(), strName) != 0) continue;
      if (ep.ep_eptType == ulKind) return &ep;
      if (pepOther == nullptr) pepOther = &ep;
    }
  }
  if (bOfClass) TellMissing(pen, strClass, strName, ulKind, pepOther);
  return nullptr;
}
