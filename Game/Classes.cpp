// vorlund classes: every class record and enumeration the module exports, with their tables, as text
// or as JSON for tools.
#include "Host.h"
#include "Text.h"
#include <Engine/Base/NearestNames.h>
#include <Engine/Engine.h>
#include <Engine/Entities/SymbolNames.h>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace {

// Collects the class records and enumerations that the module exports and prints them all, or one
// class in detail. ClassesCommand reads the arguments and sets the data root, then lets a Dump
// fill its lists in Collect_t; one of three printers then reads those lists without changing them.
// PrintClass_t does more than the other two: it resolves a loosely written name and creates an
// entity, so that default values come from a real object. The lists hold plain pointers to the
// records, so they must be done with before ReleaseClasses runs at the end of the command.
const char *const LIBRARY = "Vorlund";
// The classes an unknown name suggests.
constexpr size_t CLASSES_SUGGESTED = 3;

// Builds the JSON of one enumeration for both JSON printers. The caller passes the name because
// PrintJson has the exported name at hand, while PrintClass_t has to work it out with EnumName.
// Values keep the order of their table.
JsonValue EnumJson(const std::string &strName, const CEntityPropertyEnumType &epet) {
  JsonValue jValues = JsonValue::array();
  for (INDEX i = 0; i < epet.epet_ctValues; i++) {
    jValues.push_back({{"value", epet.epet_aepevValues[i].epev_iValue}, {"name", ValidUtf8(epet.epet_aepevValues[i].epev_strName)}});
  }
  return {{"name", strName}, {"values", std::move(jValues)}};
}

// An exported class name with its record. The pointer is borrowed: an entry neither copies nor
// frees the record.
struct ClassEntry {
  std::string ce_strName;
  CDLLEntityClass *ce_pdec;
};
struct EnumEntry {
  std::string ee_strName;
  CEntityPropertyEnumType *ee_pepet;
};

// Collect_t has to run before a printer or FindClass_t, since they work from the lists it fills.
// FindClass_t hands out a reference into d_ace, so that vector must not grow or be reordered while
// such a reference is in use.
class Dump {
public:
  std::vector<ClassEntry> d_ace;
  std::vector<EnumEntry> d_aee;
  // Leads from a table's address back to its exported name, because a property row refers to its
  // enumeration by pointer alone.
  std::map<const CEntityPropertyEnumType *, std::string> d_mapEnumNames;

  void Collect_t() {
    for (const std::string &strName : _pClassLibrary->ListExports_t(LIBRARY, "_DLLClass")) {
      d_ace.push_back({strName, _pClassLibrary->FindClass_t(LIBRARY, strName)});
    }
    for (const std::string &strName : _pClassLibrary->ListExports_t(LIBRARY, "_enum")) {
      CEntityPropertyEnumType *pepet = _pClassLibrary->FindEnum(LIBRARY, strName);
      // An exported name for which no table is found is left out of both the list and the map, so
      // the printers can dereference ee_pepet without a check.
      if (pepet == nullptr) continue;
      d_aee.push_back({strName, pepet});
      // If two exported names led to the same table, emplace would keep the first for EnumName,
      // while d_aee would still list both.
      d_mapEnumNames.emplace(pepet, strName);
    }
  }

  // The module's own enumerations by their exported names; others (the engine's) by their symbol.
  std::string EnumName(const CEntityPropertyEnumType *pepet) const {
    // An empty result means that the property has no enumeration; callers test for it to leave out
    // the text or to write a JSON null.
    if (pepet == nullptr) return "";
    auto it = d_mapEnumNames.find(pepet);
    if (it != d_mapEnumNames.end()) return it->second;
    if (const char *strSymbol = SymbolNameAt(pepet)) {
      std::string str = strSymbol;
      // Cuts the suffix so the name looks like the exported ones: "Mood_enum" has 9 characters and
      // gives "Mood". The size test keeps the subtraction from wrapping on short symbols, and
      // leaves a symbol that is just "_enum" whole instead of making it empty, which would read as
      // no enumeration.
      if (str.size() > 5 && str.compare(str.size() - 5, 5, "_enum") == 0) return str.substr(0, str.size() - 5);
      return str;
    }
    // Not empty on purpose: the property does have an enumeration, and callers would take an empty
    // string to mean that it has none.
    return "?";
  }

  // Gives the base's exported name rather than its editor name, and an empty string for a class at
  // the root. The text printers turn the empty string into "(none)"; the JSON ones write it as it
  // is.
  static std::string BaseName(CDLLEntityClass *pdec) {
    if (pdec->dec_pdecBase == nullptr) return "";
    return _pClassLibrary->RuntimeOf(pdec->dec_pdecBase)->cr_strExportName;
  }

  // Lists for each class the rows of its own tables only; inherited properties appear under the
  // class that declares them. PrintClass_t is the one that walks the whole chain.
  void PrintText() const {
    for (const ClassEntry &ce : d_ace) {
      const CDLLEntityClass &dec = *ce.ce_pdec;
      std::string strBase = BaseName(ce.ce_pdec);
      printf("class %s: editor name %s, class ID %d, base %s, thumbnail %s\n", ce.ce_strName.c_str(),
             Quoted(dec.dec_strName).c_str(), (int)dec.dec_iID, strBase.empty() ? "(none)" : strBase.c_str(),
             Quoted(dec.dec_strIconFileName).c_str());
      printf("  properties: %d\n", (int)dec.dec_ctProperties);
      for (INDEX i = 0; i < dec.dec_ctProperties; i++) {
        const CEntityProperty &ep = dec.dec_aepProperties[i];
        // A shortcut of 0 stands for no key. It has to be caught here, since a zero character put
        // into the string would end the %s output early.
        std::string strShortcut = ep.ep_chShortcut != 0 ? std::string("'") + ep.ep_chShortcut + "'" : std::string("none");
        std::string strEnum = EnumName(ep.ep_pepetEnumType);
        printf("    %s type %u (%s), offset %d, name %s, flags %u, shortcut %s, colour %s%s%s, member %s\n",
               Hex(ep.ep_ulID).c_str(), (unsigned)ep.ep_eptType, KindName(ep.ep_eptType), (int)ep.ep_slOffset,
               Quoted(ep.ep_strName).c_str(), (unsigned)ep.ep_ulFlags, strShortcut.c_str(), Hex(ep.ep_ulColor).c_str(),
               strEnum.empty() ? "" : ", enum ", strEnum.c_str(), ep.ep_strMember);
      }
      printf("  components: %d\n", (int)dec.dec_ctComponents);
      for (INDEX i = 0; i < dec.dec_ctComponents; i++) {
        const CEntityComponent &ec = dec.dec_aecComponents[i];
        printf("    %s kind %u, file %s\n", Hex(ec.ec_slID).c_str(), (unsigned)ec.ec_ectType, Quoted(ec.FileName()).c_str());
      }
      printf("  states: %d\n", (int)dec.dec_ctHandlers);
      for (INDEX i = 0; i < dec.dec_ctHandlers; i++) {
        const CEventHandlerEntry &ehe = dec.dec_aeheHandlers[i];
        // The base state -1 is printed as a plain number; through the cast to ULONG it would come
        // out as a large hexadecimal value that looks like a state.
        printf("    %s base %s\n", Hex((ULONG)ehe.ehe_slState).c_str(),
               ehe.ehe_slBaseState == -1 ? "-1" : Hex((ULONG)ehe.ehe_slBaseState).c_str());
      }
    }
    for (const EnumEntry &ee : d_aee) {
      printf("enum %s: %d values\n", ee.ee_strName.c_str(), (int)ee.ee_pepet->epet_ctValues);
      for (INDEX i = 0; i < ee.ee_pepet->epet_ctValues; i++) {
        const CEntityPropertyEnumValue &epev = ee.ee_pepet->epet_aepevValues[i];
        printf("  %d %s\n", (int)epev.epev_iValue, Quoted(epev.epev_strName).c_str());
      }
    }
  }

  static std::string Described(const ClassEntry &ce) { return ce.ce_strName + " (" + Quoted(ce.ce_pdec->dec_strName) + ")"; }

  // A class by the name a designer gives it: its exported or its editor name as it stands, else either
  // with case and blanks not counting ("key item", "KeyItem"). A name that is none of them suggests the
  // nearest classes.
  const ClassEntry &FindClass_t(const std::string &strName) const {
    const std::string strFolded = FoldedName(strName);
    // The tests run from strictest to loosest, and a later one is tried only if the earlier ones
    // matched nothing. So if one class is exported as "Key" and another has the editor name "Key",
    // the name "Key" gives the first and is not ambiguous.
    const std::function<bool(const ClassEntry &)> afnMatches[] = {
        [&](const ClassEntry &ce) { return ce.ce_strName == strName; },
        [&](const ClassEntry &ce) { return strName == ce.ce_pdec->dec_strName; },
        [&](const ClassEntry &ce) { return FoldedName(ce.ce_strName) == strFolded || FoldedName(ce.ce_pdec->dec_strName) == strFolded; },
    };
    for (const auto &fnMatches : afnMatches) {
      std::vector<const ClassEntry *> apce;
      for (const ClassEntry &ce : d_ace) {
        if (fnMatches(ce)) apce.push_back(&ce);
      }
      if (apce.size() == 1) return *apce[0];
      // Two or more matches in the same round end the search with an error that names them all,
      // rather than picking one by list order or going on to a looser test.
      if (apce.size() > 1) {
        std::string strClasses;
        for (const ClassEntry *pce : apce) strClasses += (strClasses.empty() ? "" : ", ") + Described(*pce);
        ThrowF_t("'%s' names more than one class of %s: %s", strName.c_str(), LIBRARY, strClasses.c_str());
      }
    }
    std::vector<std::vector<std::string>> aastrNames;
    // One group of names for each class, in the order of d_ace, because the indexes that
    // NearestNames returns are used on d_ace below.
    for (const ClassEntry &ce : d_ace) aastrNames.push_back({ce.ce_strName, ce.ce_pdec->dec_strName});
    std::string strNearest;
    for (size_t i : NearestNames(strName, aastrNames, CLASSES_SUGGESTED)) strNearest += (strNearest.empty() ? "" : ", ") + Described(d_ace[i]);
    // This throws, so the function has no return after it; a caller that gets a reference back has
    // a class that exists.
    ThrowF_t("%s has no class named '%s'; the nearest: %s (vorlund classes lists them all)", LIBRARY, strName.c_str(),
             strNearest.c_str());
  }

  // The class files below the data root that make a class, as a level names them. A file that does not
  // load (a library that is not there) makes no class.
  static std::vector<std::string> ClassFiles(const CDLLEntityClass *pdec) {
    std::vector<CTFileName> afnm;
    MakeDirList(afnm, CTFileName("Classes\\"), "*.ecl", 0);
    std::vector<std::string> astr;
    for (const CTFileName &fnm : afnm) {
      // The try stands inside the loop so that one file that fails to load is passed over and the
      // search goes on with the next.
      try {
        // Compares record addresses, not names: a file counts when loading it yields this very
        // record.
        if (_pClassLibrary->LoadClass_t(fnm) == pdec) astr.push_back(fnm.str_String);
      } catch (const CEngineError &) {
      }
    }
    return astr;
  }

  // One class by its exported or its editor name: its record, the class file a level names it by, every
  // property of its chain (base class first) with the value a new entity of the class gets, and the
  // enumerations those properties use.
  void PrintClass_t(const std::string &strName, bool bJson) const {
    const ClassEntry *pce = &FindClass_t(strName);
    CDLLEntityClass &dec = *pce->ce_pdec;
    const std::vector<std::string> astrFiles = ClassFiles(&dec);
    // Without a class file, a level names the class by its library.
    std::vector<std::string> astrEntityLines;
    for (const std::string &strFile : astrFiles) astrEntityLines.push_back("entity " + LevelText(strFile.c_str()));
    // For a class exported as KeyItem this gives "entity class KeyItem library Vorlund".
    if (astrFiles.empty()) astrEntityLines.push_back("entity class " + pce->ce_strName + " library " + LIBRARY);
    const CClassRuntime &cr = *_pClassLibrary->RuntimeOf(&dec);
    // The defaults are what a new entity holds: one made in a world of its own, never started.
    CWorld wo;
    // The entity belongs to the world above, and the lambdas below read their values from it, so
    // both must stay until the last property has been written.
    CEntity *pen = wo.CreateEntity(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), &dec);
    auto write = [&](CValueWriter &vw, const CEntityProperty &ep) {
      // A value that cannot be written becomes a null, so that each property still has something
      // in the place of its default.
      if (!WritePropertyValue(vw, *pen, ep)) vw.Null();
    };
    auto text = [&](const CEntityProperty &ep) {
      CDumpWriter dw;
      write(dw, ep);
      return dw.dw_str;
    };
    auto json = [&](const CEntityProperty &ep) {
      CJsonWriter jw;
      write(jw, ep);
      // The move is needed because a member of a local object is not moved by a plain return;
      // without it the whole value would be copied.
      return std::move(jw.jw_j);
    };
    // The vector keeps the enumerations in order of first use and the set keeps out repeats, so
    // two properties that share an enumeration list it once.
    std::vector<const CEntityPropertyEnumType *> apepetUsed;
    std::set<const CEntityPropertyEnumType *> setUsed;
    JsonValue jProperties = JsonValue::array();
    // The rows are gathered as text first because the line above them gives their count, which is
    // known only after the loop.
    std::string strProperties;
    INDEX ctProperties = 0;
    // The chain starts with the class itself, so counting down puts the base first. The test
    // compares before it decrements: a chain of 3 visits 2, 1, 0 and stops, with no unsigned index
    // going below zero in the body.
    for (size_t c = cr.cr_apdecChain.size(); c-- > 0;) {
      const CDLLEntityClass &decOwner = *cr.cr_apdecChain[c];
      // The two chain arrays run in parallel: the same index gives a class's record and its
      // runtime.
      const std::string &strOwner = cr.cr_apcrChain[c]->cr_strExportName;
      // ctProperties counts across the whole chain while i starts again for each class: tables of
      // 2, 0 and 5 rows give 7.
      for (INDEX i = 0; i < decOwner.dec_ctProperties; i++, ctProperties++) {
        const CEntityProperty &ep = decOwner.dec_aepProperties[i];
        const std::string strEnum = EnumName(ep.ep_pepetEnumType);
        if (ep.ep_pepetEnumType != nullptr && setUsed.insert(ep.ep_pepetEnumType).second) apepetUsed.push_back(ep.ep_pepetEnumType);
        // A property by its editor name, a hidden one by its member's name, as dumps and levels name them.
        const std::string strLabel = ep.ep_strName[0] != 0 ? LevelText(ep.ep_strName) : std::string(ep.ep_strMember);
        strProperties += "    " + Hex(ep.ep_ulID) + " " + KindName(ep.ep_eptType) + " " + strLabel + " = " + text(ep) + " (" +
                         strOwner + (strEnum.empty() ? "" : ", enum " + strEnum) + ")\n";
        jProperties.push_back({{"class", strOwner}, {"id", ep.ep_ulID}, {"kind", KindName(ep.ep_eptType)},
                               {"name", ValidUtf8(ep.ep_strName)}, {"member", ValidUtf8(ep.ep_strMember)},
                               {"enum", strEnum.empty() ? JsonValue(nullptr) : JsonValue(strEnum)},
                               {"default", json(ep)}});
      }
    }
    const std::string strBase = BaseName(&dec);
    if (bJson) {
      JsonValue jEnums = JsonValue::array();
      for (const CEntityPropertyEnumType *pepet : apepetUsed) jEnums.push_back(EnumJson(EnumName(pepet), *pepet));
      const JsonValue j = {{"library", LIBRARY}, {"name", pce->ce_strName}, {"editor_name", ValidUtf8(dec.dec_strName)},
                           {"id", dec.dec_iID}, {"base", strBase}, {"thumbnail", ValidUtf8(dec.dec_strIconFileName)},
                           {"class_files", astrFiles}, {"in_level", astrEntityLines}, {"properties", jProperties},
                           {"enums", jEnums}};
      printf("%s\n", JsonText(j).c_str());
      return;
    }
    printf("class %s: editor name %s, class ID %d, base %s, thumbnail %s\n", pce->ce_strName.c_str(), Quoted(dec.dec_strName).c_str(),
           (int)dec.dec_iID, strBase.empty() ? "(none)" : strBase.c_str(), Quoted(dec.dec_strIconFileName).c_str());
    for (const std::string &strLine : astrEntityLines) printf("  in a level: %s\n", strLine.c_str());
    printf("  properties: %d, base class first, each with its default\n%s", (int)ctProperties, strProperties.c_str());
    for (const CEntityPropertyEnumType *pepet : apepetUsed) {
      printf("  enum %s: %d values\n", EnumName(pepet).c_str(), (int)pepet->epet_ctValues);
      for (INDEX i = 0; i < pepet->epet_ctValues; i++) {
        printf("    %d %s\n", (int)pepet->epet_aepevValues[i].epev_iValue, Quoted(pepet->epet_aepevValues[i].epev_strName).c_str());
      }
    }
  }

  // Writes the same tables as PrintText as one document, again with each class's own rows only.
  // Here "enum" is null for a property without an enumeration, and "shortcut" is an empty string
  // where there is no key.
  void PrintJson() const {
    JsonValue jClasses = JsonValue::array();
    for (const ClassEntry &ce : d_ace) {
      const CDLLEntityClass &dec = *ce.ce_pdec;
      JsonValue jProperties = JsonValue::array();
      for (INDEX i = 0; i < dec.dec_ctProperties; i++) {
        const CEntityProperty &ep = dec.dec_aepProperties[i];
        const std::string strEnum = EnumName(ep.ep_pepetEnumType);
        jProperties.push_back({{"type", (unsigned)ep.ep_eptType},
                               {"kind", KindName(ep.ep_eptType)},
                               {"id", ep.ep_ulID},
                               {"offset", ep.ep_slOffset},
                               {"name", ValidUtf8(ep.ep_strName)},
                               {"flags", ep.ep_ulFlags},
                               {"shortcut", ep.ep_chShortcut != 0 ? ValidUtf8(std::string(1, ep.ep_chShortcut)) : std::string()},
                               {"color", ep.ep_ulColor},
                               {"enum", strEnum.empty() ? JsonValue(nullptr) : JsonValue(strEnum)},
                               {"member", ep.ep_strMember}});
      }
      JsonValue jComponents = JsonValue::array();
      for (INDEX i = 0; i < dec.dec_ctComponents; i++) {
        const CEntityComponent &ec = dec.dec_aecComponents[i];
        jComponents.push_back({{"kind", (unsigned)ec.ec_ectType}, {"id", ec.ec_slID}, {"file", ValidUtf8(ec.FileName())}});
      }
      JsonValue jStates = JsonValue::array();
      for (INDEX i = 0; i < dec.dec_ctHandlers; i++) {
        // The base state is written as the raw number, so a reader sees -1 where the text also
        // prints -1.
        jStates.push_back({{"id", dec.dec_aeheHandlers[i].ehe_slState}, {"base", dec.dec_aeheHandlers[i].ehe_slBaseState}});
      }
      jClasses.push_back({{"name", ce.ce_strName},
                          {"editor_name", ValidUtf8(dec.dec_strName)},
                          {"id", dec.dec_iID},
                          {"base", BaseName(ce.ce_pdec)},
                          {"thumbnail", ValidUtf8(dec.dec_strIconFileName)},
                          {"properties", std::move(jProperties)},
                          {"components", std::move(jComponents)},
                          {"states", std::move(jStates)}});
    }
    JsonValue jEnums = JsonValue::array();
    for (const EnumEntry &ee : d_aee) jEnums.push_back(EnumJson(ee.ee_strName, *ee.ee_pepet));
    printf("%s\n", JsonText({{"library", LIBRARY}, {"classes", std::move(jClasses)}, {"enums", std::move(jEnums)}}).c_str());
  }
};

}  // namespace

int ClassesCommand(const std::vector<std::string> &astrArgs) {
  bool bJson = false;
  std::string strClass;  // one class, or all
  for (const std::string &str : astrArgs) {
    // Repeating --json changes nothing, but a second name, an empty argument or anything else that
    // starts with a dash is a usage error. It is thrown before any class is loaded, and outside
    // ReportingErrors, so the caller has to handle it.
    if (str == "--json") bJson = true;
    else if (!str.empty() && str[0] != '-' && strClass.empty()) strClass = str;
    else throw UsageError{"classes takes a NAME and --json, not '" + str + "'"};
  }
  // Finding a class starts it, and a class's start may load what it uses (class files, models) from
  // the data root.
  _pFileSystem->SetDataRoot(DefaultDataRoot().c_str());
  const int iResult = ReportingErrors([&] {
    // The Dump lives inside the lambda so that its pointers are gone before the classes are
    // released below; the world that PrintClass_t makes has ended by then too.
    Dump d;
    d.Collect_t();
    if (!strClass.empty()) d.PrintClass_t(strClass, bJson);
    else if (bJson) d.PrintJson();
    else d.PrintText();
  });
  _pClassLibrary->ReleaseClasses();
  return iResult;
}
