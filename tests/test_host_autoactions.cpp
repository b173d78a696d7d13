// The host's lines of a player's auto actions: the marker each chain reaches with its action, and the
// shell variable of the credits a chain sets for the game executable.
#include "HostHarness.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

class HostAutoActions : public Host {
protected:
  // The module's data, then the tests' levels, so that the player is the module's own.
  static std::string Data() { return " --data " + Quote(VL_DATA_DIR) + " --data " + Quote(VL_TEST_DATA_DIR); }
  // An input script of the test's own, by its host path.
  std::string Script(const std::string &strText) const {
    const fs::path path = m_pathTemp / "Script.input";
    std::ofstream(path) << strText;
    return Quote(path.string());
  }
  static std::vector<nlohmann::json> JsonLines(const std::string &strOut, const char *strKind) {
    std::vector<nlohmann::json> aj;
    for (const std::string &str : LinesWith(strOut, std::string("{\"line\":\"") + strKind + "\"")) aj.push_back(nlohmann::json::parse(str));
    return aj;
  }
};

const char strCredits[] = "run Levels/AutoActions.lvl --ticks 12 --input ";

// What the chain sets, in order; setting the value it already holds is no change, and no line.
TEST_F(HostAutoActions, TheCreditsVariableIsALineEachTimeATickChangesIt) {
  const std::string strScript = Script("3 dax_iStartCredits=2;\n5 dax_iStartCredits=2;\n7 dax_iStartCredits=1;\n9 dax_iStartCredits=-1;\n");
  HostRun hr = Run(strCredits + strScript + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "dax_iStartCredits"), (std::vector<std::string>{
      "tick 3: dax_iStartCredits = 2",
      "tick 7: dax_iStartCredits = 1",
      "tick 9: dax_iStartCredits = -1",
  })) << hr.hr_strOut;
}

TEST_F(HostAutoActions, TheCreditsVariableIsAJsonLineOfItsNameAndValue) {
  HostRun hr = Run(strCredits + Script("4 dax_iStartCredits=2;\n6 dax_iStartCredits=-1;\n") + Data() + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const auto Line = [](int iTick, int iValue) {
    return nlohmann::json{{"line", "shell variable"}, {"tick", iTick}, {"name", "dax_iStartCredits"}, {"value", iValue}};
  };
  EXPECT_EQ(JsonLines(hr.hr_strOut, "shell variable"), (std::vector<nlohmann::json>{Line(4, 2), Line(6, -1)})) << hr.hr_strOut;
}

// A run goes on from its save as the unbroken one would: the value the loaded run starts with is no line.
TEST_F(HostAutoActions, ALoadedRunTakesTheCreditsVariableAsItFindsIt) {
  const std::string strSave = Quote((m_pathTemp / "credits.sav").string());
  HostRun hrSaved = Run(strCredits + Script("3 dax_iStartCredits=2;\n") + Data() + " --save " + strSave);
  ASSERT_EQ(hrSaved.hr_iExit, 0) << hrSaved.hr_strErr;
  HostRun hr = Run("run --load " + strSave + " --ticks 6 --input " + Script("16 dax_iStartCredits=1;\n") + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "dax_iStartCredits"), (std::vector<std::string>{"tick 16: dax_iStartCredits = 1"})) << hr.hr_strOut;
}

}  // namespace
