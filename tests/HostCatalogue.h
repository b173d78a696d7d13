#pragma once
// The host's catalogue as the tests of one class read it: its row of `classes --json`.
#include "HostHarness.h"
#include <algorithm>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

namespace host_test {

struct ClassTables;

class CatalogueHost : public Host {
protected:
  // The whole catalogue; null, with a failure, where the host did not list it.
  nlohmann::json Catalogue() {
    const HostRun hr = Run("classes --json");
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    nlohmann::json j = nlohmann::json::parse(hr.hr_strOut, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << hr.hr_strOut;
    return j.is_discarded() ? nlohmann::json() : j;
  }
  // A class's row by its C++ name; null where the catalogue does not list it.
  static nlohmann::json RowOf(const nlohmann::json &jCatalogue, const char *strClass) {
    if (!jCatalogue.is_object() || !jCatalogue.contains("classes")) return nullptr;
    for (const nlohmann::json &jc : jCatalogue["classes"]) {
      if (jc["name"] == strClass) return jc;
    }
    return nullptr;
  }
  nlohmann::json CatalogueRow(const char *strClass) { return RowOf(Catalogue(), strClass); }
  // `classes NAME --json` and the class's row of the catalogue show these tables (below).
  void ExpectTables(const ClassTables &ct);
};

// A property as a class's row of the catalogue shows it.
struct PropertyRow {
  std::uint32_t ulID;
  const char *strKind;
  const char *strName;
  const char *strMember;
  const char *strShortcut;
  std::uint32_t ulColor;
};
// A class's row shows these properties, in this order.
template <size_t ct> void ExpectProperties(const nlohmann::json &jClass, const PropertyRow (&apr)[ct]) {
  const nlohmann::json &jProperties = jClass["properties"];
  ASSERT_EQ(jProperties.size(), ct) << jProperties;
  for (size_t i = 0; i < ct; i++) {
    SCOPED_TRACE(apr[i].strMember);
    EXPECT_EQ(jProperties[i]["id"], apr[i].ulID);
    EXPECT_EQ(jProperties[i]["kind"], apr[i].strKind);
    EXPECT_EQ(jProperties[i]["name"], apr[i].strName);
    EXPECT_EQ(jProperties[i]["member"], apr[i].strMember);
    EXPECT_EQ(jProperties[i]["shortcut"], apr[i].strShortcut);
    EXPECT_EQ(jProperties[i]["color"], apr[i].ulColor);
  }
}

// A property as `classes NAME --json` lists it; most are hidden: no name, no shortcut, no enum.
struct ClassProperty {
  std::uint32_t ulID;
  const char *strKind;
  const char *strName = "";
  const char *strMember;
  const char *strShortcut = "";
  const char *strEnum = nullptr;
  nlohmann::json jDefault;
  std::uint32_t ulColor = 0;  // where given, the colour a named property shows in instead of the usual one
};
// The colour the editor shows a named property in; a hidden one has none.
constexpr std::uint32_t SHOWN_COLOR = 0x7F0000FF;
enum class Colors { Unchecked, ByName };

// `classes NAME --json` lists these properties, in this order; given a class, each is that class's.
// A FLOAT default is printed from the float it is stored as, so floats compare within rounding.
inline void ExpectClassProperties(const nlohmann::json &jProperties, std::span<const ClassProperty> aRows,
                                  const char *strClass = nullptr) {
  ASSERT_EQ(jProperties.size(), aRows.size()) << jProperties;
  for (size_t i = 0; i < aRows.size(); i++) {
    const ClassProperty &r = aRows[i];
    const nlohmann::json &jp = jProperties[i];
    SCOPED_TRACE(r.strMember);
    if (strClass != nullptr) {
      EXPECT_EQ(jp["class"], std::string(strClass));
    }
    EXPECT_EQ(jp["id"], r.ulID);
    EXPECT_EQ(jp["kind"], std::string(r.strKind));
    EXPECT_EQ(jp["name"], std::string(r.strName));
    EXPECT_EQ(jp["member"], std::string(r.strMember));
    EXPECT_EQ(jp["enum"], r.strEnum != nullptr ? nlohmann::json(r.strEnum) : nlohmann::json(nullptr));
    if (r.jDefault.is_number_float() && jp["default"].is_number()) {
      EXPECT_NEAR(jp["default"].get<double>(), r.jDefault.get<double>(), 1e-6) << jp;
    } else {
      EXPECT_EQ(jp["default"], r.jDefault) << jp;
    }
  }
}
// A class's row of the catalogue lists its own properties with these shortcuts (and colours).
inline void ExpectCatalogueShortcuts(const nlohmann::json &jClass, std::span<const ClassProperty> aRows,
                                     Colors colors) {
  const nlohmann::json &jProperties = jClass["properties"];
  ASSERT_EQ(jProperties.size(), aRows.size()) << jProperties;
  for (size_t i = 0; i < aRows.size(); i++) {
    const ClassProperty &r = aRows[i];
    SCOPED_TRACE(r.strMember);
    EXPECT_EQ(jProperties[i]["member"], std::string(r.strMember));
    EXPECT_EQ(jProperties[i]["shortcut"], std::string(r.strShortcut));
    if (colors == Colors::ByName) {
      EXPECT_EQ(jProperties[i]["color"], r.ulColor != 0 ? r.ulColor : r.strName[0] != '\0' ? SHOWN_COLOR : 0u);
    }
  }
}

// A component as a class's row of the catalogue lists it: its number within the class, kind and file.
struct ComponentRow {
  int n;
  int iKind;
  const char *strFile;
};
// A class's row lists these components, in this order, under the class's ID.
inline void ExpectComponents(const nlohmann::json &jClass, int iClassID, std::span<const ComponentRow> aRows) {
  const nlohmann::json &jComponents = jClass["components"];
  ASSERT_EQ(jComponents.size(), aRows.size()) << jComponents;
  for (size_t i = 0; i < aRows.size(); i++) {
    EXPECT_EQ(jComponents[i]["id"], (iClassID << 8) + aRows[i].n) << jComponents[i];
    EXPECT_EQ(jComponents[i]["kind"], aRows[i].iKind) << jComponents[i];
    EXPECT_EQ(jComponents[i]["file"], aRows[i].strFile) << jComponents[i];
  }
}
// A class's row lists exactly these state IDs (in any order), and these of them over a base's state.
inline void ExpectStates(const nlohmann::json &jClass, std::vector<std::int32_t> aslExpected,
                         const std::map<std::int32_t, std::int32_t> &mapOverrides) {
  std::vector<std::int32_t> aslStates;
  std::map<std::int32_t, std::int32_t> mapBases;
  for (const nlohmann::json &js : jClass["states"]) {
    aslStates.push_back(js["id"].get<std::int32_t>());
    if (js["base"] != -1) mapBases[js["id"].get<std::int32_t>()] = js["base"].get<std::int32_t>();
  }
  std::sort(aslStates.begin(), aslStates.end());
  std::sort(aslExpected.begin(), aslExpected.end());
  EXPECT_EQ(aslStates, aslExpected);
  EXPECT_EQ(mapBases, mapOverrides);
}

// What `classes NAME --json` and the class's row of the catalogue show of one class: its record, its
// own properties (after its bases'), its components and exactly its states.
struct ClassTables {
  const char *strEditorName;
  const char *strClass;
  int iClassID;
  const char *strBase;
  const char *strThumbnail;
  std::span<const ClassProperty> aProperties;
  std::span<const ComponentRow> aComponents;
  std::vector<std::int32_t> aslStates;
  std::map<std::int32_t, std::int32_t> mapOverrides = {};
  // Where given, the class file the class is found by.
  const char *strClassFile = nullptr;
};

inline void CatalogueHost::ExpectTables(const ClassTables &ct) {
  SCOPED_TRACE(ct.strClass);
  const HostRun hr = Run(std::string("classes ") + Quote(ct.strEditorName) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], ct.strClass);
  EXPECT_EQ(j["editor_name"], ct.strEditorName);
  EXPECT_EQ(j["id"], ct.iClassID);
  EXPECT_EQ(j["base"], ct.strBase);
  EXPECT_EQ(j["thumbnail"], ct.strThumbnail);
  if (ct.strClassFile != nullptr) {
    EXPECT_EQ(j["class_files"], nlohmann::json({ct.strClassFile}));
  }
  // The bases' properties come first, then the class's own.
  const nlohmann::json &jAll = j["properties"];
  ASSERT_GE(jAll.size(), ct.aProperties.size()) << jAll;
  const long iOwn = (long)(jAll.size() - ct.aProperties.size());
  for (long i = 0; i < iOwn; i++) EXPECT_NE(jAll[(size_t)i]["class"], ct.strClass) << jAll[(size_t)i];
  ASSERT_NO_FATAL_FAILURE(ExpectClassProperties(nlohmann::json(jAll.begin() + iOwn, jAll.end()), ct.aProperties,
                                                ct.strClass));
  const nlohmann::json jClass = CatalogueRow(ct.strClass);
  ASSERT_FALSE(jClass.is_null());
  // The row ends with the class's own properties too.
  const nlohmann::json &jRow = jClass["properties"];
  ASSERT_GE(jRow.size(), ct.aProperties.size()) << jRow;
  const nlohmann::json jRowOwn(jRow.end() - (long)ct.aProperties.size(), jRow.end());
  ExpectCatalogueShortcuts(nlohmann::json{{"properties", jRowOwn}}, ct.aProperties, Colors::ByName);
  ExpectComponents(jClass, ct.iClassID, ct.aComponents);
  ExpectStates(jClass, ct.aslStates, ct.mapOverrides);
}

}  // namespace host_test
