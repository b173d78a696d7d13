#pragma once
// The host's catalogue as the tests of one class read it: its row of `classes --json`.
#include "HostHarness.h"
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

}  // namespace host_test
