#pragma once
// Loading class records from libraries by exported name, and what the engine keeps per class.
#include <Engine/Base/FileName.h>
#include <Engine/Entities/EntityClass.h>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// A state of a class chain as the machine runs it: the row of the table at a depth of the chain.
struct CStateRow {
  SLONG sr_slState;
  INDEX sr_iDepth;  // of the class whose table holds the row
  const CDLLEntityClass *sr_pdecOwner;  // that class
  const CEventHandlerEntry *sr_pehe;
};

// What the engine derives once from a class record and its base chain.
struct ENGINE_API CClassRuntime {
  CDLLEntityClass *cr_pdec = nullptr;
  std::string cr_strExportName;   // "CReminder"
  std::string cr_strLibrary;      // "Vorlund"
  std::vector<CDLLEntityClass *> cr_apdecChain;  // this class first, then its bases
  std::vector<CClassRuntime *> cr_apcrChain;     // runtimes of the same chain
  // The states of the chain, resolved when the class is first seen so that a jump is a search in one
  // sorted table: by state ID, then depth; per class the first row of an ID.
  std::vector<CStateRow> cr_asrStates;
  // Where a state named with override TRUE leads, for every state and base state the chain's tables
  // name: (state named, index in cr_asrStates), sorted.
  std::vector<std::pair<SLONG, INDEX>> cr_aOverrides;
  // Per row of the class's own property table: which of the rows sharing its ID it is (saves name it so).
  std::vector<ULONG> cr_aulOccurrences;
  const CEntityProperty *cr_pepName = nullptr;  // the "Name" string property, if any
  // What the class's entities are, read from its chain once instead of asked of every entity.
  BOOL cr_bRational = FALSE;
  BOOL cr_bMovable = FALSE;
  BOOL cr_bPlayer = FALSE;
  BOOL cr_bInitialized = FALSE;

  // The row of a state at depth iFrom of the chain or past it, toward the bases; nullptr when missing.
  const CStateRow *FindRow(SLONG slState, INDEX iFrom) const;
  // The row a state named with override TRUE leads to: the most derived state whose base state names
  // it (an override of an override follows on), else the most derived state of that ID; nullptr for none.
  const CStateRow *OverrideRow(SLONG slState) const;
  // Finds a state's entry starting at class depth iFrom of the chain; -1 when missing.
  INDEX FindState(SLONG slState, INDEX iFrom, const CEventHandlerEntry **ppehe) const;
  INDEX DepthOf(const CDLLEntityClass *pdec) const;

  // Fills cr_asrStates and cr_aOverrides from the chain.
  void ResolveStates();
};

class ENGINE_API CClassLibrary {
public:
  // Folder where libraries are looked up as lib<Name>.so; defaults to the engine library's own folder.
  std::string cl_strLibraryDir;

  // Makes a library known under a name: an already opened handle (tests register their own binary) or
  // a path.
  void RegisterLibrary(const char *strName, void *hLibrary);
  void RegisterLibraryPath(const char *strName, const char *strPath);
  // Opens the library of that name if it is not yet open; throws when it cannot.
  void *OpenLibrary_t(const std::string &strName);

  // Reads a class file ("Classes\Reminder.ecl") and returns its class, initialised; throws on error.
  CDLLEntityClass *LoadClass_t(const CTFileName &fnmClass);
  // A class by library and exported name ("Vorlund", "CReminder"); throws when missing.
  CDLLEntityClass *FindClass_t(const std::string &strLibrary, const std::string &strClass);
  // An enumeration descriptor by its exported name ("BoolEType"); nullptr when missing.
  CEntityPropertyEnumType *FindEnum(const std::string &strLibrary, const std::string &strEnum);
  // The runtime data of a class record; records not loaded through the library (engine bases) get one too.
  CClassRuntime *RuntimeOf(CDLLEntityClass *pdec);
  // The records of that editor name the library has seen (through RuntimeOf: every entity's class and its
  // bases), usually one (a test's stand-in may take a module class's name); nullptr for none. The last
  // names asked for are kept by their address: a record's own name (what vl::DerivedOf asks with) is
  // taken as it is, any other text checked against the name kept once per call.
  const std::vector<const CDLLEntityClass *> *RecordsNamed(const char *strName) {
    const CNameLookup &nl = cl_anlNames[NameSlot(strName)];
    if (nl.nl_strAsked == strName && nl.nl_ulGeneration == cl_ulNamesGeneration &&
        (nl.nl_bRecordsOwn || std::strcmp(nl.nl_strName.c_str(), strName) == 0)) {
      return nl.nl_papdec;
    }
    return LookUpName(strName);
  }
  // Class file that a class was loaded from, if any.
  CTFileName ClassFileOf(const CDLLEntityClass *pdec) const;

  // Exported names in a library's dynamic symbol table ending in a suffix ("_DLLClass", "_enum").
  std::vector<std::string> ListExports_t(const std::string &strLibrary, const char *strSuffix);

  // Calls the class-end hooks of every initialised class, most recently initialised first.
  void ReleaseClasses();
  // Forgets all classes and closes the libraries this object opened (after ReleaseClasses; nothing of
  // them may be in use).
  void CloseLibraries();
  // World hooks of every initialised class.
  void CallWorldInitHooks(CWorld *pwo);
  void CallWorldFrameHooks(CWorld *pwo);
  std::vector<CClassRuntime *> InitializedClasses() const { return cl_apcrInitOrder; }

private:
  void InitClass(CClassRuntime *pcr);
  std::map<std::string, void *> cl_mapLibraries;
  std::vector<void *> cl_ahOpened;
  std::map<std::string, std::string> cl_mapLibraryPaths;
  std::unordered_map<const CDLLEntityClass *, std::unique_ptr<CClassRuntime>> cl_mapRuntimes;
  std::map<std::string, CDLLEntityClass *> cl_mapClassFiles;  // lower-cased class file -> class
  std::unordered_map<std::string, CDLLEntityClass *> cl_mapClasses;  // "library/class" -> class
  std::vector<CClassRuntime *> cl_apcrInitOrder;
  std::unordered_map<std::string, std::vector<const CDLLEntityClass *>> cl_mapRecordsNamed;  // editor name -> records
  std::unordered_set<const char *> cl_setRecordNameTexts;  // the records' own dec_strName pointers
  // Names asked for lately, by the address of the text asked with; an entry holds while the generation
  // does (a record seen or the records forgotten start a new one).
  struct CNameLookup {
    const char *nl_strAsked = nullptr;
    bool nl_bRecordsOwn = false;  // the text is a record's own name, which does not change
    std::string nl_strName;
    const std::vector<const CDLLEntityClass *> *nl_papdec = nullptr;
    ULONG nl_ulGeneration = 0;
  };
  CNameLookup cl_anlNames[16];
  ULONG cl_ulNamesGeneration = 1;
  static size_t NameSlot(const char *strName) {
    return (size_t)((reinterpret_cast<uintptr_t>(strName) * 0x9E3779B97F4A7C15ull) >> 60);
  }
  const std::vector<const CDLLEntityClass *> *LookUpName(const char *strName);
};
ENGINE_API extern CClassLibrary *_pClassLibrary;

// Records a class hook call (the engine calls this around every hook).
ENGINE_API void RecordHook(const CDLLEntityClass *pdec, const char *strHook, INDEX iUser);
