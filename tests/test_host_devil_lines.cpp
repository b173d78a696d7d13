// The final boss's fight phase and attack power in the host, on the boss's stand-in: the two hidden
// enumerations are found by their member names, and each change is a line naming the new value, in text
// and in JSON; a write of the value held is none, and a value neither enumeration declares shows as its
// number. A run from a save takes the values saved as seen.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

class DevilLines : public Host {
protected:
  std::string Data() const { return " --data " + Quote(VL_TEST_DATA_DIR) + " --data " + Quote(VL_DATA_DIR); }
  std::string Level() const { return "run 'Levels\\DevilPhases.lvl'"; }
  static std::vector<std::string> DevilLinesOf(const std::string &strOut) {
    std::vector<std::string> astr;
    for (const std::string &str : LinesWith(strOut, "CCheatDevil \"Boss\" ")) {
      if (str.find(" state ") != std::string::npos || str.find(" attack power ") != std::string::npos) astr.push_back(str);
    }
    return astr;
  }
};

TEST_F(DevilLines, TheLevelChecksWithoutAWarning) {
  ExpectChecksClean("'Levels\\DevilPhases.lvl'" + Data(), 4);
}

// A beat a second from tick 22: every value of both enumerations by its editor name, both lines of one
// step in one tick, the state first; 9 and the power 0 (which clearing writes) by number.
TEST_F(DevilLines, EachChangeNamesTheNewValue) {
  const HostRun hr = Run(Level() + " --ticks 200" + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(hr.hr_strErr, "");
  EXPECT_EQ(DevilLinesOf(hr.hr_strOut), (std::vector<std::string>{
      "tick 22: 3 CCheatDevil \"Boss\" state \"Destroying city\"",
      "tick 42: 3 CCheatDevil \"Boss\" state \"Enemy\"",
      "tick 42: 3 CCheatDevil \"Boss\" attack power \"Low power attack\"",
      "tick 82: 3 CCheatDevil \"Boss\" state \"Jumping into pyramid\"",
      "tick 82: 3 CCheatDevil \"Boss\" attack power \"Medium power attack\"",
      "tick 102: 3 CCheatDevil \"Boss\" state \"Pyramid fight\"",
      "tick 102: 3 CCheatDevil \"Boss\" attack power \"Full power attack\"",
      "tick 122: 3 CCheatDevil \"Boss\" state \"Regenerating with impulse\"",
      "tick 122: 3 CCheatDevil \"Boss\" attack power \"Not attacking\"",
      "tick 142: 3 CCheatDevil \"Boss\" state 9",
      "tick 142: 3 CCheatDevil \"Boss\" attack power 0",
      "tick 162: 3 CCheatDevil \"Boss\" state \"Not existing\"",
      "tick 162: 3 CCheatDevil \"Boss\" attack power \"Player hunt\"",
  })) << hr.hr_strOut;
}

// The beat at tick 62 reaches the boss and writes the state and power it holds: no line.
TEST_F(DevilLines, AWriteOfTheValueHeldIsNoLine) {
  const HostRun hr = Run(Level() + " --ticks 70 --events" + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "tick 62: event 4 CTrigger \"Beat\" -> 3 CCheatDevil \"Boss\" ETrigger"),
            (std::vector<std::string>{"tick 62: event 4 CTrigger \"Beat\" -> 3 CCheatDevil \"Boss\" ETrigger"}))
      << hr.hr_strOut;
  EXPECT_TRUE(LinesWith(hr.hr_strOut, "tick 62: 3 CCheatDevil").empty()) << hr.hr_strOut;
  EXPECT_EQ(DevilLinesOf(hr.hr_strOut).size(), 3u) << hr.hr_strOut;
}

TEST_F(DevilLines, TheLinesAreJsonLinesWithTheNameOrTheNumber) {
  const HostRun hr = Run(Level() + " --ticks 150 --json" + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json jBoss = {{"id", 3}, {"class", "CCheatDevil"}, {"name", "Boss"}};
  const auto State = [&](int iTick, nlohmann::json jState) {
    return nlohmann::json{{"line", "devil state"}, {"tick", iTick}, {"devil", jBoss}, {"state", jState}};
  };
  const auto Power = [&](int iTick, nlohmann::json jPower) {
    return nlohmann::json{{"line", "attack power"}, {"tick", iTick}, {"devil", jBoss}, {"power", jPower}};
  };
  EXPECT_EQ(JsonLinesOfKind(hr.hr_strOut, "devil state"),
            (std::vector<nlohmann::json>{State(22, "Destroying city"), State(42, "Enemy"), State(82, "Jumping into pyramid"),
                                         State(102, "Pyramid fight"), State(122, "Regenerating with impulse"), State(142, 9)}))
      << hr.hr_strOut;
  EXPECT_EQ(JsonLinesOfKind(hr.hr_strOut, "attack power"),
            (std::vector<nlohmann::json>{Power(42, "Low power attack"), Power(82, "Medium power attack"),
                                         Power(102, "Full power attack"), Power(122, "Not attacking"), Power(142, 0)}))
      << hr.hr_strOut;
}

// Saved at "Enemy" and "Low power attack": the loaded run says nothing of them, only of the next step.
TEST_F(DevilLines, ARunFromASaveTakesTheSavedValuesAsSeen) {
  const std::string strSave = Quote((m_pathTemp / "devil.sav").string());
  const HostRun hrSave = Run(Level() + " --ticks 50 --save " + strSave + Data());
  ASSERT_EQ(hrSave.hr_iExit, 0) << hrSave.hr_strErr;
  const HostRun hrRest = Run("run --load " + strSave + " --ticks 40" + Data());
  ASSERT_EQ(hrRest.hr_iExit, 0) << hrRest.hr_strErr;
  EXPECT_EQ(DevilLinesOf(hrRest.hr_strOut), (std::vector<std::string>{
      "tick 82: 3 CCheatDevil \"Boss\" state \"Jumping into pyramid\"",
      "tick 82: 3 CCheatDevil \"Boss\" attack power \"Medium power attack\"",
  })) << hrRest.hr_strOut;
}

}  // namespace
