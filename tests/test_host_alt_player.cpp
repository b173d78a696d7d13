// The alternate player in the host: its tables in the catalogue, and a level whose test entity makes it
// when triggered, played with the module's data first so that it is the module's own.
#include "HostCatalogue.h"

using namespace host_test;

namespace {

class HostAltPlayer : public CatalogueHost {
protected:
  static std::string Data() { return " --data " + Quote(VL_DATA_DIR) + " --data " + Quote(VL_TEST_DATA_DIR); }
};

TEST_F(HostAltPlayer, TheAlternatePlayersTablesFieldByField) {
  const HostRun hr = Run("classes AltPlayer --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CAltPlayer");
  EXPECT_EQ(j["editor_name"], "AltPlayer");
  EXPECT_EQ(j["id"], 24014);
  EXPECT_EQ(j["base"], "CPlayerEntity");
  EXPECT_EQ(j["thumbnail"], "");
  EXPECT_EQ(j["class_files"], nlohmann::json({"Classes\\AltPlayer.ecl"}));
  const ClassProperty aProperties[] = {
    {.ulID = (24014u << 8) + 1, .strKind = "ENTITYPTR", .strMember = "m_penSpare", .jDefault = nullptr},
    {.ulID = (24014u << 8) + 255, .strKind = "ENTITYPTR", .strMember = "m_penPrediction", .jDefault = nullptr},
  };
  ASSERT_NO_FATAL_FAILURE(ExpectClassProperties(j["properties"], aProperties, "CAltPlayer"));
  const nlohmann::json jClass = CatalogueRow("CAltPlayer");
  ASSERT_FALSE(jClass.is_null());
  ExpectCatalogueShortcuts(jClass, aProperties, Colors::ByName);
  const ComponentRow aComponents[] = {{1, 2, "Models\\Editor\\Axis.mdl"}, {2, 1, "Models\\Editor\\Vector.tex"}};
  ExpectComponents(jClass, 24014, aComponents);
  ExpectStates(jClass, {1, (24014 << 16) + 0}, {});
}

// Half a second in the trigger fires the test entity, which puts the alternate player where Ava stands.
TEST_F(HostAltPlayer, ATriggeredTestEntityMakesTheAlternatePlayerWherePlayerZeroStands) {
  const HostRun hr = Run("run Levels/AltPlayer.lvl --player Ava --ticks 20" + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, ": + 8 "), (std::vector<std::string>{"tick 12: + 8 CAltPlayer"})) << hr.hr_strOut;
  // It joined the session: the second player of the summary, where Ava stands.
  EXPECT_NE(hr.hr_strOut.find("summary: player 1 \"\" (8) at (2.00, 0.00, -3.00)"), std::string::npos) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "no player added"), std::vector<std::string>{}) << hr.hr_strOut;

  const HostRun hrJson = Run("run Levels/AltPlayer.lvl --player Ava --ticks 20 --json" + Data());
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  size_t ctMade = 0;
  for (const nlohmann::json &jl : JsonLinesOfKind(hrJson.hr_strOut, "created")) {
    if (jl["entity"].dump().find("AltPlayer") != std::string::npos) ctMade++;
  }
  EXPECT_EQ(ctMade, 1u) << hrJson.hr_strOut;
}

}  // namespace
