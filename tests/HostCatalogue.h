#pragma once
// The host's catalogue as the tests of one class read it: its row of `classes --json`.
#include "HostHarness.h"
#include <cstdint>
#include <nlohmann/json.hpp>

namespace host_test {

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

}  // namespace host_test
