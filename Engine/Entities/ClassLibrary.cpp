/*
 * Finds entity classes by class file or by library and class name, and answers questions about
 * their records: properties, components, handlers, states and names. LoadClass_t reads a class
 * file and hands over to FindClass_t, which opens the shared library, looks up the exported
 * record, has RuntimeOf build the runtime data for it and its bases, and runs the init hooks
 * through InitClass. State lookups then use the sorted rows that ResolveStates prepared. The maps
 * and the init order live in the one CClassLibrary behind _pClassLibrary. ReleaseClasses ends the
 * classes but keeps records and libraries, while CloseLibraries forgets those as well, so it comes
 * last.
 */
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/Base/Recorder.h>
#include <Engine/Base/Stream.h>
#include <Engine/Entities/Entity.h>
#include <Engine/Entities/SymbolNames.h>
#include <Engine/World/World.h>
#include <algorithm>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <optional>

static CClassLibrary _classLibrary;
CClassLibrary *_pClassLibrary = &_classLibrary;

// Hook pointers are called without a null test (dec_OnInitClass in InitClass, dec_OnPrecache in
// PrecacheClass), so a class with nothing to do there needs a function like these.
void EmptyClassHook() {}
void EmptyPrecacheHook(CDLLEntityClass *pdec, INDEX iUser) {}
void EmptyWorldHook(CWorld *pwo) {}

// Called before the hook itself, so whatever the hook records in turn comes after its own entry.
// RuntimeOf builds the runtime data when the class has none yet, hence the cast away from const.
void RecordHook(const CDLLEntityClass *pdec, const char *strHook, INDEX iUser) {
  CClassRuntime *pcr = _pClassLibrary->RuntimeOf(const_cast<CDLLEntityClass *>(pdec));
  _pRecorder->rec_ahHooks.push_back({CTString(pcr->cr_strExportName), CTString(strHook), iUser});
}

// ---- enumeration descriptors

const char *CEntityPropertyEnumType::NameForValue(INDEX iValue) const {
  // With two entries of the same value the first in the table gives the name.
  for (INDEX i = 0; i < epet_ctValues; i++) {
    if (epet_aepevValues[i].epev_iValue == iValue) return epet_aepevValues[i].epev_strName;
  }
  return nullptr;
}
// The comparison is case-sensitive, and iValue keeps its old content when the name is not found.
BOOL CEntityPropertyEnumType::ValueForName(const char *strName, INDEX &iValue) const {
  for (INDEX i = 0; i < epet_ctValues; i++) {
    if (strcmp(epet_aepevValues[i].epev_strName, strName) == 0) {
      iValue = epet_aepevValues[i].epev_iValue;
      return TRUE;
    }
  }
  return FALSE;
}

const char *CEntityComponent::FileName() const {
  if (ec_strFile == nullptr) return "";
  // A leading "EFNM" is a tag and not part of the path: "EFNMModels\A.mdl" gives "Models\A.mdl".
  return strncmp(ec_strFile, "EFNM", 4) == 0 ? ec_strFile + 4 : ec_strFile;
}

// ---- class records

CEntityProperty *CDLLEntityClass::PropertyForID(ULONG ulID, INDEX iOccurrence) const {
  // IDs may repeat within one table, so iOccurrence picks among equal ones, counted from 0. With
  // the IDs 3, 5, 3, asking for ID 3 and occurrence 1 gives the third property. Bases are not
  // searched.
  INDEX ctSeen = 0;
  for (INDEX i = 0; i < dec_ctProperties; i++) {
    if (dec_aepProperties[i].ep_ulID != ulID) continue;
    if (ctSeen == iOccurrence) return &dec_aepProperties[i];
    ctSeen++;
  }
  return nullptr;
}
CEntityComponent *CDLLEntityClass::ComponentForID(ULONG ulID) const {
  for (INDEX i = 0; i < dec_ctComponents; i++) {
    if (dec_aecComponents[i].ec_slID == ulID) return &dec_aecComponents[i];
  }
  return nullptr;
}
// Looks in this class's own table only; HandlerNameForState adds the walk through the bases.
CEventHandlerEntry *CDLLEntityClass::HandlerEntryForState(SLONG slState) const {
  for (INDEX i = 0; i < dec_ctHandlers; i++) {
    if (dec_aeheHandlers[i].ehe_slState == slState) return &dec_aeheHandlers[i];
  }
  return nullptr;
}
const char *CDLLEntityClass::HandlerNameForState(SLONG slState) const {
  for (const CDLLEntityClass *pdec = this; pdec != nullptr; pdec = pdec->dec_pdecBase) {
    const CEventHandlerEntry *pehe = pdec->HandlerEntryForState(slState);
    // The nearest class that has the state decides: if its entry has no name the answer is "",
    // even when a base names the same state.
    if (pehe != nullptr) return pehe->ehe_strName != nullptr ? pehe->ehe_strName : "";
  }
  return "";
}
CEntityProperty *CDLLEntityClass::PropertyForName(const char *strName) const {
  // An empty name is refused here, so it cannot match a property whose own name is empty.
  if (strName == nullptr || strName[0] == 0) return nullptr;
  for (const CDLLEntityClass *pdec = this; pdec != nullptr; pdec = pdec->dec_pdecBase) {
    for (INDEX i = 0; i < pdec->dec_ctProperties; i++) {
      if (strcmp(pdec->dec_aepProperties[i].ep_strName, strName) == 0) return &pdec->dec_aepProperties[i];
    }
  }
  return nullptr;
}
// The most derived class wins, so a component hides one with the same ID in a base.
CEntityComponent *CDLLEntityClass::ComponentForIDInChain(ULONG ulID) const {
  for (const CDLLEntityClass *pdec = this; pdec != nullptr; pdec = pdec->dec_pdecBase) {
    if (CEntityComponent *pec = pdec->ComponentForID(ulID)) return pec;
  }
  return nullptr;
}
// A class counts as derived from itself. A null pdecBase gives FALSE, since the walk stops before
// comparing null.
BOOL CDLLEntityClass::IsDerivedFrom(const CDLLEntityClass *pdecBase) const {
  for (const CDLLEntityClass *pdec = this; pdec != nullptr; pdec = pdec->dec_pdecBase) {
    if (pdec == pdecBase) return TRUE;
  }
  return FALSE;
}
// Sets the defaults of this class's own properties only, so the bases need a call each. A property
// without a setter keeps the value it has.
void CDLLEntityClass::ApplyOwnDefaults(CEntity &en) const {
  for (INDEX i = 0; i < dec_ctProperties; i++) {
    const CEntityProperty &ep = dec_aepProperties[i];
    if (ep.ep_pSetDefault != nullptr) ep.ep_pSetDefault(&en);
  }
}

// Gives the component from the class or its bases, and ends in FatalError when there is none or
// its kind differs. The last line uses pec unchecked, so it relies on FatalError not returning.
static CEntityComponent &ComponentOrThrow(CDLLEntityClass *pdec, ULONG ulID, EntityComponentType ect) {
  CEntityComponent *pec = pdec->ComponentForIDInChain(ulID);
  CClassRuntime *pcr = _pClassLibrary->RuntimeOf(pdec);
  if (pec == nullptr) FatalError("%s: no component %u", pcr->cr_strExportName.c_str(), ulID);
  if (pec->ec_ectType != ect) {
    FatalError("%s: component %u is of kind %u, not %u", pcr->cr_strExportName.c_str(), ulID,
               (unsigned)pec->ec_ectType, (unsigned)ect);
  }
  return *pec;
}

// Callers record before they load, so a file that then fails to load is already in the record.
static void RecordPrecache(CDLLEntityClass *pdec, const char *strKind, const CEntityComponent &ec, INDEX iUser) {
  CClassRuntime *pcr = _pClassLibrary->RuntimeOf(pdec);
  _pRecorder->rec_apPrecaches.push_back({CTString(pcr->cr_strExportName), CTString(strKind), CTString(ec.FileName()), iUser});
}

// LoadClass_t also initializes the class, so its ClassInit hook has run before its precache hook.
// The precache hook runs at each call, even for a class already loaded; iUser is passed through to
// it unchanged.
void CDLLEntityClass::PrecacheClass(ULONG ulComponentID, INDEX iUser) {
  CEntityComponent &ec = ComponentOrThrow(this, ulComponentID, ECT_CLASS);
  RecordPrecache(this, "Class", ec, iUser);
  CDLLEntityClass *pdec;
  try {
    pdec = _pClassLibrary->LoadClass_t(CTFileName(ec.FileName()));
  } catch (const CEngineError &err) {
    FatalError("%s", err.what());
  }
  RecordHook(pdec, "Precache", iUser);
  pdec->dec_OnPrecache(pdec, iUser);
}
// Precaching loads the data through the asset registry; a file that cannot be loaded ends the game, as a
// class that cannot be loaded does.
template <class F>
static void PrecacheComponent(CDLLEntityClass *pdec, ULONG ulComponentID, EntityComponentType ect, const char *strKind, F fnObtain) {
  // The lookup comes before the try block: a wrong ID or kind is reported under the class's name,
  // a failed load with the registry's own message.
  CEntityComponent &ec = ComponentOrThrow(pdec, ulComponentID, ect);
  RecordPrecache(pdec, strKind, ec, 0);
  try {
    fnObtain(CTFileName(ec.FileName()));
  } catch (const CEngineError &err) {
    FatalError("%s", err.what());
  }
}
void CDLLEntityClass::PrecacheModel(ULONG ulComponentID) {
  PrecacheComponent(this, ulComponentID, ECT_MODEL, "Model", [](const CTFileName &fnm) { _pAssets->ObtainModel_t(fnm); });
}
void CDLLEntityClass::PrecacheTexture(ULONG ulComponentID) {
  PrecacheComponent(this, ulComponentID, ECT_TEXTURE, "Texture", [](const CTFileName &fnm) { _pAssets->ObtainTexture_t(fnm); });
}
void CDLLEntityClass::PrecacheSound(ULONG ulComponentID) {
  PrecacheComponent(this, ulComponentID, ECT_SOUND, "Sound", [](const CTFileName &fnm) { _pAssets->ObtainSound_t(fnm); });
}

// ---- runtime data

static bool RowBefore(const CStateRow &sr, std::pair<SLONG, INDEX> key) {
  // Orders rows by state, then depth. It must agree with the sort in ResolveStates, or the binary
  // search in FindRow would miss rows.
  return sr.sr_slState < key.first || (sr.sr_slState == key.first && sr.sr_iDepth < key.second);
}

// Gives the first row of the state at depth iFrom or deeper, towards the bases; a negative iFrom
// counts as 0. With rows for state 7 at depths 0 and 2, iFrom 1 gives the one at depth 2 and iFrom
// 3 gives nullptr.
const CStateRow *CClassRuntime::FindRow(SLONG slState, INDEX iFrom) const {
  auto it = std::lower_bound(cr_asrStates.begin(), cr_asrStates.end(), std::pair(slState, std::max<INDEX>(iFrom, 0)), RowBefore);
  return it != cr_asrStates.end() && it->sr_slState == slState ? &*it : nullptr;
}

namespace {
// A handler that names a state as its base: the depth of its table and the state it overrides it with.
struct BaseHandler {
  INDEX bh_iDepth;
  SLONG bh_slState;
};
}  // namespace

// The search as the tables define it: from the state, the first handler of the most derived table that
// names it as its base (above the table of the last one found), again and again. FirstBase gives that
// handler of the tables above a depth, or nothing.
template <class FirstBase>
static const CStateRow *SearchOverride(const CClassRuntime &cr, SLONG slTarget, FirstBase firstBase) {
  // Take a chain of three classes, where depth 1 overrides state 5 with 8 and depth 0 overrides 8
  // with 9. Asked for 5, the first pass finds depth 1 and goes on with 8 and limit 1, the second
  // finds depth 0 and goes on with 9 and limit 0, and the third finds nothing. The answer is the
  // row of state 9 at depth 0. Each hit lies below the limit, so the limit shrinks and the loop
  // ends.
  SLONG slState = slTarget;
  INDEX iFound = -1;
  for (INDEX iLimit = (INDEX)cr.cr_apdecChain.size();;) {
    const std::optional<BaseHandler> obh = firstBase(slState, iLimit);
    if (!obh) break;
    slState = obh->bh_slState;
    iFound = iLimit = obh->bh_iDepth;
  }
  // After a hit the row is looked up from the depth of the overriding table. Without a hit, the
  // state's own most derived row is the answer, or nullptr when no class handles it.
  return iFound >= 0 ? cr.FindRow(slState, iFound) : cr.FindRow(slTarget, 0);
}

// The first base handler by walking the tables, table by table from the most derived.
static std::optional<BaseHandler> ScanForBase(const CClassRuntime &cr, SLONG slState, INDEX iLimit) {
  // Depth 0 is the most derived class. The limit itself is excluded, so a table already used, and
  // those deeper than it, are not looked at again.
  for (INDEX d = 0; d < iLimit; d++) {
    const CDLLEntityClass *pdec = cr.cr_apdecChain[(size_t)d];
    for (INDEX i = 0; i < pdec->dec_ctHandlers; i++) {
      if (pdec->dec_aeheHandlers[i].ehe_slBaseState == slState) return BaseHandler{d, pdec->dec_aeheHandlers[i].ehe_slState};
    }
  }
  return std::nullopt;
}

// For a state that no table of the chain names.
const CStateRow *CClassRuntime::OverrideRow(SLONG slState) const {
  // Answers from the table that ResolveStates built, and walks the handler tables only when the
  // state is not in it.
  auto it = std::lower_bound(cr_aOverrides.begin(), cr_aOverrides.end(), slState,
                             [](const std::pair<SLONG, INDEX> &ov, SLONG sl) { return ov.first < sl; });
  if (it != cr_aOverrides.end() && it->first == slState) return &cr_asrStates[(size_t)it->second];
  return SearchOverride(*this, slState, [this](SLONG sl, INDEX iLimit) { return ScanForBase(*this, sl, iLimit); });
}

// Builds the sorted rows and the table of resolved overrides from the handler tables of the whole
// chain. cr_apdecChain must be complete before the call.
void CClassRuntime::ResolveStates() {
  cr_asrStates.clear();
  cr_aOverrides.clear();
  std::vector<SLONG> aslNamed;
  // Every handler by its base state, then its depth, then its place in its table: the first of a base
  // state at the least depth is the one the walk through the tables finds.
  struct BaseRow {
    SLONG br_slBase;
    BaseHandler br_bh;
  };
  std::vector<BaseRow> abr;
  for (size_t d = 0; d < cr_apdecChain.size(); d++) {
    const CDLLEntityClass *pdec = cr_apdecChain[d];
    for (INDEX i = 0; i < pdec->dec_ctHandlers; i++) {
      const CEventHandlerEntry &ehe = pdec->dec_aeheHandlers[i];
      aslNamed.push_back(ehe.ehe_slState);
      // A base state of -1 stands for no override, so it is not added to the states to be
      // resolved.
      if (ehe.ehe_slBaseState != -1) aslNamed.push_back(ehe.ehe_slBaseState);
      cr_asrStates.push_back({ehe.ehe_slState, (INDEX)d, pdec, &ehe});
      abr.push_back({ehe.ehe_slBaseState, {(INDEX)d, ehe.ehe_slState}});
    }
  }
  // Rows were added by rising depth, and the stable sort keeps that order among equal base states.
  // firstBase relies on this: it looks only at the first match, and when that lies at or past the
  // limit, all later ones do too.
  std::stable_sort(abr.begin(), abr.end(), [](const BaseRow &a, const BaseRow &b) { return a.br_slBase < b.br_slBase; });
  auto firstBase = [&abr](SLONG slState, INDEX iLimit) -> std::optional<BaseHandler> {
    auto it = std::lower_bound(abr.begin(), abr.end(), slState, [](const BaseRow &br, SLONG sl) { return br.br_slBase < sl; });
    if (it == abr.end() || it->br_slBase != slState || it->br_bh.bh_iDepth >= iLimit) return std::nullopt;
    return it->br_bh;
  };
  // Sorted stably, so a class that lists an ID twice keeps its first row.
  std::stable_sort(cr_asrStates.begin(), cr_asrStates.end(), [](const CStateRow &a, const CStateRow &b) {
    return a.sr_slState < b.sr_slState || (a.sr_slState == b.sr_slState && a.sr_iDepth < b.sr_iDepth);
  });
  cr_asrStates.erase(std::unique(cr_asrStates.begin(), cr_asrStates.end(), [](const CStateRow &a, const CStateRow &b) {
    return a.sr_slState == b.sr_slState && a.sr_iDepth == b.sr_iDepth;
  }), cr_asrStates.end());
  // Duplicates go because a state is often named by several classes. The sorted order carries over
  // to cr_aOverrides, which OverrideRow searches by halves.
  std::sort(aslNamed.begin(), aslNamed.end());
  aslNamed.erase(std::unique(aslNamed.begin(), aslNamed.end()), aslNamed.end());
  for (SLONG sl : aslNamed) {
    const CStateRow *psr = SearchOverride(*this, sl, firstBase);
    // The row is kept as an index into cr_asrStates, so that vector must be in its final order by
    // now and must not be sorted or shortened afterwards.
    if (psr != nullptr) cr_aOverrides.push_back({sl, (INDEX)(psr - cr_asrStates.data())});
  }
}

// Gives the depth of the row found and its handler. When there is none it returns -1 and leaves
// *ppehe untouched.
INDEX CClassRuntime::FindState(SLONG slState, INDEX iFrom, const CEventHandlerEntry **ppehe) const {
  const CStateRow *psr = FindRow(slState, iFrom);
  if (psr == nullptr) return -1;
  *ppehe = psr->sr_pehe;
  return psr->sr_iDepth;
}

// 0 is the class itself and higher numbers are its bases; -1 means that the class is not in the
// chain.
INDEX CClassRuntime::DepthOf(const CDLLEntityClass *pdec) const {
  for (size_t d = 0; d < cr_apdecChain.size(); d++) {
    if (cr_apdecChain[d] == pdec) return (INDEX)d;
  }
  return -1;
}

// Gives the runtime data of a record, building it at the first request together with that of all
// its bases. Building it does not initialize the class; InitClass does that.
CClassRuntime *CClassLibrary::RuntimeOf(CDLLEntityClass *pdec) {
  auto it = cl_mapRuntimes.find(pdec);
  if (it != cl_mapRuntimes.end()) return it->second.get();
  auto pcr = std::make_unique<CClassRuntime>();
  pcr->cr_pdec = pdec;
  // Records that did not come through a library are the engine's own; find their exported names.
  if (const char *strSymbol = SymbolNameAt(pdec)) {
    std::string strName = strSymbol;
    const std::string strSuffix = "_DLLClass";
    // A symbol "CDoor_DLLClass" gives "CDoor". A symbol that is nothing but the suffix is kept
    // whole, as the name would otherwise be empty.
    if (strName.size() > strSuffix.size() && strName.compare(strName.size() - strSuffix.size(), strSuffix.size(), strSuffix) == 0) {
      strName.resize(strName.size() - strSuffix.size());
    }
    pcr->cr_strExportName = strName;
  } else {
    pcr->cr_strExportName = pdec->dec_strName;
  }
  // The map owns the object from the next line on, and this pointer stays good while the recursion
  // below adds further entries.
  CClassRuntime *p = pcr.get();
  cl_mapRuntimes[pdec] = std::move(pcr);
  cl_mapRecordsNamed[pdec->dec_strName != nullptr ? pdec->dec_strName : ""].push_back(pdec);
  if (pdec->dec_strName != nullptr) cl_setRecordNameTexts.insert(pdec->dec_strName);
  // The count changes whenever records are added or dropped, so a name lookup stored with an older
  // count can be told from a current one.
  cl_ulNamesGeneration++;
  for (CDLLEntityClass *pdecChain = pdec; pdecChain != nullptr; pdecChain = pdecChain->dec_pdecBase) {
    p->cr_apdecChain.push_back(pdecChain);
    // Bases get runtime data of their own through recursion, which ends because each call starts
    // further up the chain. Both chain vectors have the class itself at index 0 and run in step.
    p->cr_apcrChain.push_back(pdecChain == pdec ? p : RuntimeOf(pdecChain));
  }
  p->ResolveStates();
  p->cr_bRational = pdec->IsDerivedFrom(&CRationalEntity_DLLClass);
  p->cr_bMovable = pdec->IsDerivedFrom(&CMovableEntity_DLLClass);
  p->cr_bPlayer = pdec->IsDerivedFrom(&CPlayerEntity_DLLClass);
  for (INDEX i = 0; i < pdec->dec_ctProperties; i++) {
    // Counts the earlier properties with the same ID, the iOccurrence that PropertyForID takes:
    // the IDs 3, 5, 3 give 0, 0, 1.
    ULONG ct = 0;
    for (INDEX j = 0; j < i; j++) ct += pdec->dec_aepProperties[j].ep_ulID == pdec->dec_aepProperties[i].ep_ulID;
    p->cr_aulOccurrences.push_back(ct);
  }
  // The most derived string property called "Name" is kept; a property of that name but another
  // type is passed over.
  for (CDLLEntityClass *pdecChain : p->cr_apdecChain) {
    for (INDEX i = 0; i < pdecChain->dec_ctProperties; i++) {
      const CEntityProperty &ep = pdecChain->dec_aepProperties[i];
      if (p->cr_pepName == nullptr && ep.ep_eptType == CEntityProperty::EPT_STRING && strcmp(ep.ep_strName, "Name") == 0) {
        p->cr_pepName = &ep;
      }
    }
  }
  return p;
}

// ---- libraries

void CClassLibrary::RegisterLibrary(const char *strName, void *hLibrary) { cl_mapLibraries[strName] = hLibrary; }
// The path is used when the library is opened, so registering one for a library already open
// changes nothing until CloseLibraries.
void CClassLibrary::RegisterLibraryPath(const char *strName, const char *strPath) { cl_mapLibraryPaths[strName] = strPath; }

static std::string DefaultLibraryDir() {
  Dl_info info;
  // Asks the loader which file holds this very function, and takes that file's folder:
  // "/game/bin/libx.so" gives "/game/bin". Without a folder in the path the current directory is
  // used.
  if (dladdr((void *)&DefaultLibraryDir, &info) && info.dli_fname != nullptr) {
    std::string str = info.dli_fname;
    size_t i = str.rfind('/');
    if (i != std::string::npos) return str.substr(0, i);
  }
  return ".";
}

static std::string LibraryPath(const std::map<std::string, std::string> &paths, const std::string &dir, const std::string &strName) {
  auto it = paths.find(strName);
  // A registered path wins over the folder. Otherwise folder "Bin" and name "Doors" give
  // "Bin/libDoors.so".
  if (it != paths.end()) return it->second;
  return (dir.empty() ? DefaultLibraryDir() : dir) + "/lib" + strName + ".so";
}

static bool IsLibraryName(const std::string &str) {
  // Accepts 1 to 64 letters, digits and underscores, so neither '/' nor '.' can get into a path or
  // symbol built from the name.
  if (str.empty() || str.size() > 64) return false;
  for (char ch : str) {
    if (!isalnum((unsigned char)ch) && ch != '_') return false;
  }
  return true;
}

void *CClassLibrary::OpenLibrary_t(const std::string &strName) {
  // Libraries already known, registered handles included, are found here before the name is
  // checked.
  auto it = cl_mapLibraries.find(strName);
  if (it != cl_mapLibraries.end()) return it->second;
  // Level data names libraries; only plain names, looked up in the library folder, are accepted.
  if (!IsLibraryName(strName)) ThrowF_t("'%s' is not a library name", strName.c_str());
  std::string strPath = LibraryPath(cl_mapLibraryPaths, cl_strLibraryDir, strName);
  // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, instead of at some
  // later call. RTLD_LOCAL keeps the library's symbols from other libraries, so its records are
  // reached through dlsym on the handle.
  void *h = dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) ThrowF_t("Cannot load library '%s': %s", strPath.c_str(), dlerror());
  cl_mapLibraries[strName] = h;
  // Handles from RegisterLibrary never enter this list, so CloseLibraries leaves those open.
  cl_ahOpened.push_back(h);
  return h;
}

CDLLEntityClass *CClassLibrary::FindClass_t(const std::string &strLibrary, const std::string &strClass) {
  std::string strKey = strLibrary + "/" + strClass;
  auto itFound = cl_mapClasses.find(strKey);
  if (itFound != cl_mapClasses.end()) {
    // A class found earlier may have been ended by ReleaseClasses, which keeps this map, so it is
    // initialized again here. For one still initialized the call does nothing.
    InitClass(RuntimeOf(itFound->second));
    return itFound->second;
  }
  void *h = OpenLibrary_t(strLibrary);
  if (!IsLibraryName(strClass)) ThrowF_t("'%s' is not a class name", strClass.c_str());
  std::string strSymbol = strClass + "_DLLClass";
  auto *pdec = (CDLLEntityClass *)dlsym(h, strSymbol.c_str());
  if (pdec == nullptr) ThrowF_t("Class '%s' not found in library '%s'", strClass.c_str(), strLibrary.c_str());
  CClassRuntime *pcr = RuntimeOf(pdec);
  // The name asked for replaces the one RuntimeOf worked out. This has to come before InitClass,
  // whose hook records carry the name.
  pcr->cr_strExportName = strClass;
  pcr->cr_strLibrary = strLibrary;
  cl_mapClasses[strKey] = pdec;
  InitClass(pcr);
  return pdec;
}

// Looks up the symbol NAME_enum. Unlike FindClass_t it does not throw: a library that cannot be
// opened, an unfit name and a missing symbol all give nullptr.
CEntityPropertyEnumType *CClassLibrary::FindEnum(const std::string &strLibrary, const std::string &strEnum) {
  void *h;
  try {
    h = OpenLibrary_t(strLibrary);
  } catch (const CEngineError &) {
    return nullptr;
  }
  if (!IsLibraryName(strEnum)) return nullptr;
  return (CEntityPropertyEnumType *)dlsym(h, (strEnum + "_enum").c_str());
}

void CClassLibrary::InitClass(CClassRuntime *pcr) {
  if (pcr->cr_bInitialized) return;
  // Bases first: a class's init may rely on its base's.
  for (size_t d = pcr->cr_apcrChain.size(); d-- > 1;) InitClass(pcr->cr_apcrChain[d]);
  // Set before the hooks run, so a hook that leads back to this class returns at once instead of
  // starting over.
  pcr->cr_bInitialized = TRUE;
  cl_apcrInitOrder.push_back(pcr);
  RecordHook(pcr->cr_pdec, "ClassInit", 0);
  pcr->cr_pdec->dec_OnInitClass();
  // A class loaded while a world exists gets its WorldInit hook here, right after its ClassInit
  // hook.
  if (_pwoCurrentWorld != nullptr) {
    RecordHook(pcr->cr_pdec, "WorldInit", 0);
    pcr->cr_pdec->dec_OnWorldInit(_pwoCurrentWorld);
  }
}

// Class file: text lines "library NAME" and "class NAME"; '#' starts a comment.
CDLLEntityClass *CClassLibrary::LoadClass_t(const CTFileName &fnmClass) {
  std::string strKey = fnmClass.str_String;
  // Upper and lower case and both slashes lead to one entry: "Classes/Door.ecl" becomes
  // "classes\door.ecl". The file itself is opened under the name as given.
  for (char &ch : strKey) ch = (ch == '/') ? '\\' : (char)tolower((unsigned char)ch);
  auto it = cl_mapClassFiles.find(strKey);
  if (it != cl_mapClassFiles.end()) return it->second;

  CTFileStream strm;
  strm.Open_t(fnmClass);
  std::string strLibrary, strClass;
  CTString strLine;
  INDEX iLine = 0;
  while (strm.GetLineOrEOF_t(strLine)) {
    iLine++;
    strLine.TrimSpacesLeft();
    strLine.TrimSpacesRight();
    if (strLine.IsEmpty() || strLine[0] == '#') continue;
    std::string s = strLine.str_String;
    size_t sp = s.find_first_of(" \t");
    std::string strKeyword = s.substr(0, sp);
    // The value is the whole rest of the line after the gap. A keyword alone gives an empty value
    // and is reported below with its line number; of repeated lines the last one counts.
    std::string strValue = sp == std::string::npos ? "" : s.substr(s.find_first_not_of(" \t", sp));
    if (strKeyword == "library" && !strValue.empty()) strLibrary = strValue;
    else if (strKeyword == "class" && !strValue.empty()) strClass = strValue;
    else ThrowF_t("%s: expected 'library NAME' or 'class NAME'", FileLine(fnmClass.c_str(), iLine).c_str());
  }
  if (strLibrary.empty() || strClass.empty()) ThrowF_t("%s: needs both 'library' and 'class' lines", fnmClass.c_str());
  CDLLEntityClass *pdec;
  try {
    pdec = FindClass_t(strLibrary, strClass);
  } catch (const CEngineError &err) {
    ThrowF_t("%s: %s", fnmClass.c_str(), err.what());
  }
  // Stored only after success, so a file that failed is read again at the next request.
  cl_mapClassFiles[strKey] = pdec;
  return pdec;
}

// Gives the stored key, in lower case with backslashes, not the name as first written. It is empty
// for a class that came from no class file, and for every class after ReleaseClasses.
CTFileName CClassLibrary::ClassFileOf(const CDLLEntityClass *pdec) const {
  for (const auto &[strFile, pdecFile] : cl_mapClassFiles) {
    if (pdecFile == pdec) return CTFileName(strFile.c_str());
  }
  return CTFileName();
}

void CClassLibrary::ReleaseClasses() {
  // Goes backwards through the init order, so a class ends before the bases it may rely on. The
  // entry is taken off before its hook runs.
  while (!cl_apcrInitOrder.empty()) {
    CClassRuntime *pcr = cl_apcrInitOrder.back();
    cl_apcrInitOrder.pop_back();
    pcr->cr_bInitialized = FALSE;
    RecordHook(pcr->cr_pdec, "ClassEnd", 0);
    pcr->cr_pdec->dec_OnEndClass();
  }
  // Without this, LoadClass_t would return a class from the map without initializing it again. The
  // next load now goes through FindClass_t, which does.
  cl_mapClassFiles.clear();
}

// The address alone is not enough for any other text: one freed and another made in its place asks for
// another name.
const std::vector<const CDLLEntityClass *> *CClassLibrary::LookUpName(const char *strName) {
  // The slot is overwritten whatever it held, and a name that no record has is stored too, with
  // nullptr as its result.
  CNameLookup &nl = cl_anlNames[NameSlot(strName)];
  nl.nl_strAsked = strName;
  nl.nl_bRecordsOwn = cl_setRecordNameTexts.count(strName) != 0;
  nl.nl_strName = strName;
  nl.nl_ulGeneration = cl_ulNamesGeneration;
  auto it = cl_mapRecordsNamed.find(nl.nl_strName);
  nl.nl_papdec = it != cl_mapRecordsNamed.end() ? &it->second : nullptr;
  return nl.nl_papdec;
}

// Forgets every class and library it knew and closes what it opened itself.
void CClassLibrary::CloseLibraries() {
  // Runs no ClassEnd hooks; where those are wanted, ReleaseClasses has to come first. Paths given
  // to RegisterLibraryPath are kept.
  cl_mapRecordsNamed.clear();
  cl_setRecordNameTexts.clear();
  cl_ulNamesGeneration++;
  cl_apcrInitOrder.clear();
  cl_mapClassFiles.clear();
  cl_mapClasses.clear();
  cl_mapRuntimes.clear();
  cl_mapLibraries.clear();
  ForgetSymbolNames();
  // Closing comes after the maps are emptied, because class records lie in the memory of their
  // libraries and pointers to them are worthless once that is unmapped.
  for (void *h : cl_ahOpened) dlclose(h);
  cl_ahOpened.clear();
}

void CClassLibrary::CallWorldInitHooks(CWorld *pwo) {
  // Goes by index and reads the size anew each time, since a hook may load a class and so make the
  // vector grow and move. Bases come before the classes derived from them.
  for (size_t i = 0; i < cl_apcrInitOrder.size(); i++) {
    CClassRuntime *pcr = cl_apcrInitOrder[i];
    RecordHook(pcr->cr_pdec, "WorldInit", 0);
    pcr->cr_pdec->dec_OnWorldInit(pwo);
  }
}

void CClassLibrary::CallWorldFrameHooks(CWorld *pwo) {
  // Unlike the other world hook, this one leaves no entry in the recorder.
  for (size_t i = 0; i < cl_apcrInitOrder.size(); i++) cl_apcrInitOrder[i]->cr_pdec->dec_OnWorldTick(pwo);
}

static void ReadExportsOfFile_t(const std::string &strPath, const std::function<void(const char *, size_t)> &take);

// The dynamic symbol table of the library, read from the library loaded (the file's own table) or, where
// that cannot be walked, from the file as it stands.
std::vector<std::string> CClassLibrary::ListExports_t(const std::string &strLibrary, const char *strSuffix) {
  void *h = OpenLibrary_t(strLibrary);
  std::vector<std::string> astr;
  const size_t len = strlen(strSuffix);
  auto take = [&](const char *name, size_t ctMax) {
    // ctMax bounds the search for the terminator. A name no longer than the suffix is dropped, as
    // nothing would be left of it.
    size_t n = strnlen(name, ctMax);
    if (n <= len || memcmp(name + n - len, strSuffix, len) != 0) return;
    // Only plain exported names; sanitizer bookkeeping symbols carry dots.
    std::string str(name, n - len);
    if (IsLibraryName(str) && str.compare(0, 2, "__") != 0) astr.push_back(str);
  };
  if (!ForEachDefinedSymbol(h, take)) ReadExportsOfFile_t(LibraryPath(cl_mapLibraryPaths, cl_strLibraryDir, strLibrary), take);
  // Gives the names in alphabetical order, each once, however often they were taken.
  std::sort(astr.begin(), astr.end());
  astr.erase(std::unique(astr.begin(), astr.end()), astr.end());
  return astr;
}

static void ReadExportsOfFile_t(const std::string &strPath, const std::function<void(const char *, size_t)> &take) {
  std::ifstream file(strPath, std::ios::binary);
  if (!file) ThrowF_t("Cannot read '%s'", strPath.c_str());
  // Read at once: a library of the sanitizer build is large, and a byte at a time took half a minute.
  file.seekg(0, std::ios::end);
  // tellg gives -1 on failure, which as a size would be enormous; it is raised to 0, and the
  // checks that follow then throw.
  std::vector<char> data((size_t)std::max<std::streamoff>(file.tellg(), 0));
  file.seekg(0);
  if (!file.read(data.data(), (std::streamsize)data.size())) ThrowF_t("Cannot read '%s'", strPath.c_str());
  auto fail = [&]() { ThrowF_t("'%s' is not a 64-bit ELF library", strPath.c_str()); };
  // The size is tested first, so the magic and class bytes are there to be read.
  if (data.size() < sizeof(Elf64_Ehdr) || memcmp(data.data(), ELFMAG, SELFMAG) != 0 || data[EI_CLASS] != ELFCLASS64) fail();
  Elf64_Ehdr eh;
  // Headers and symbols are copied out of the byte buffer rather than read through a cast pointer,
  // as their offsets need not be aligned for the type.
  memcpy(&eh, data.data(), sizeof eh);
  if (eh.e_shoff == 0 || eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shoff + (size_t)eh.e_shnum * sizeof(Elf64_Shdr) > data.size()) fail();
  std::vector<Elf64_Shdr> sh(eh.e_shnum);
  memcpy(sh.data(), data.data() + eh.e_shoff, sh.size() * sizeof(Elf64_Shdr));
  for (const Elf64_Shdr &s : sh) {
    // For a dynamic symbol section, sh_link is the index of the section with its names.
    if (s.sh_type != SHT_DYNSYM || s.sh_link >= sh.size()) continue;
    const Elf64_Shdr &strtab = sh[s.sh_link];
    if (s.sh_offset + s.sh_size > data.size() || strtab.sh_offset + strtab.sh_size > data.size()) fail();
    for (size_t off = 0; off + sizeof(Elf64_Sym) <= s.sh_size; off += sizeof(Elf64_Sym)) {
      Elf64_Sym sym;
      memcpy(&sym, data.data() + s.sh_offset + off, sizeof sym);
      // Undefined symbols are those the library takes from others, so they are not its exports.
      if (sym.st_shndx == SHN_UNDEF || sym.st_name >= strtab.sh_size) continue;
      // Passes the bytes left in the string table as the limit, so a name without a terminator
      // ends with the table.
      take(data.data() + strtab.sh_offset + sym.st_name, strtab.sh_size - sym.st_name);
    }
  }
}
