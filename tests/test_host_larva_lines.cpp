// The host's lines of the larva fight's pieces: a wall battery breaking down once, and never at a hit
// it outlives; the floor charger's beam going off when its last battery breaks down, and no line for a
// switching off that finds the beam off already; in text and in JSON. No larva switches the beam on in
// these runs: a save with the beam on stands for one that did.
#include "HostHarness.h"
#include "SaveEdit.h"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace host_test;

namespace {

// The charger's flag of its beam, by its ID in the class's table: a save holds it by that.
constexpr ULONG ulBeamActive = 0x15f02;
constexpr ULONG ulPad = 2;

class HostLarvaLines : public Host {
protected:
  // The module's classes before the tests' stand-ins, which include a blood spray of their own.
  std::string Data() const { return " --data " + Quote(VL_DATA_DIR) + " --data " + Quote(VL_TEST_DATA_DIR); }
  HostRun RunLevel(const std::string &strMore) {
    HostRun hr = Run("run Levels/LarvaPower.lvl " + strMore + Data());
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    return hr;
  }
  // Saved at 2.5 s, between the two breakdowns, with the charger's beam on as a larva leaves it while
  // it heals; the run from the save goes on to 3.5 s.
  HostRun RunFromSaveWithTheBeamOn(const std::string &strMore) {
    const fs::path pathSave = m_pathTemp / "power.sav";
    RunLevel("--ticks 50 --save " + Quote(pathSave.string()));
    const std::string strSave = ReadFile(pathSave);
    std::vector<UBYTE> aub(strSave.begin(), strSave.end());
    EXPECT_TRUE(saveedit::RewriteProperty(aub, ulPad, ulBeamActive, saveedit::Bytes((BOOL)TRUE)));
    std::ofstream(pathSave, std::ios::binary).write(reinterpret_cast<const char *>(aub.data()), (std::streamsize)aub.size());
    HostRun hr = Run("run --load " + Quote(pathSave.string()) + " --ticks 20 " + strMore + Data());
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    return hr;
  }
  static nlohmann::json Piece(int iID, const char *strClass, const char *strName) {
    return {{"id", iID}, {"class", strClass}, {"name", strName}};
  }
};

TEST_F(HostLarvaLines, TheLevelChecksWithoutWarnings) { ExpectChecksClean("Levels/LarvaPower.lvl" + Data(), 11); }

// Cell A outlives the scratch at 1 s and breaks down at the blast at 3 s, Cell B at its blast at 2 s: a
// line each, after its death. The charger's check at 3 s finds no battery and sends itself the switching
// off, which finds the beam off: no beam line.
TEST_F(HostLarvaLines, EachBatteryBreaksDownOnceAndTheBeamOffIsNoLineWhileOff) {
  const HostRun hr = RunLevel("--ticks 100 --events");
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 22: damage direct 6 CDamager \"Scratch\" -> 3 CDavidorLarvaBattery \"Cell A\" type \"Explosion\" amount 20\n",
      "tick 42: 4 CDavidorLarvaBattery \"Cell B\" died\n",
      "tick 42: 4 CDavidorLarvaBattery \"Cell B\" breaks down\n",
      "tick 62: 3 CDavidorLarvaBattery \"Cell A\" died\n",
      "tick 62: event 2 CDavidorLarvaCharger \"Pad\" -> 2 CDavidorLarvaCharger \"Pad\" EActivateBeam\n",
      "tick 62: 3 CDavidorLarvaBattery \"Cell A\" breaks down\n",
  }));
  EXPECT_EQ(LinesWith(strOut, " breaks down"), (std::vector<std::string>{
      "tick 42: 4 CDavidorLarvaBattery \"Cell B\" breaks down",
      "tick 62: 3 CDavidorLarvaBattery \"Cell A\" breaks down",
  })) << strOut;
  EXPECT_TRUE(LinesWith(strOut, " beam o").empty()) << strOut;
  EXPECT_TRUE(LinesWith(strOut, "warning: ").empty()) << strOut;
}

TEST_F(HostLarvaLines, ABreakdownIsAJsonLineOfTheBattery) {
  const HostRun hr = RunLevel("--ticks 100 --json");
  const auto Line = [](int iTick, int iID, const char *strName) {
    return nlohmann::json{{"line", "breaks down"}, {"tick", iTick}, {"battery", Piece(iID, "CDavidorLarvaBattery", strName)}};
  };
  EXPECT_EQ(JsonLinesOfKind(hr.hr_strOut, "breaks down"), (std::vector<nlohmann::json>{Line(42, 4, "Cell B"), Line(62, 3, "Cell A")}))
      << hr.hr_strOut;
  EXPECT_TRUE(JsonLinesOfKind(hr.hr_strOut, "beam off").empty()) << hr.hr_strOut;
}

// The save's beam and its broken battery are taken as seen; the last battery's breakdown switches the
// beam off in the same tick, its line after the battery's.
TEST_F(HostLarvaLines, TheLastBreakdownSwitchesTheBeamOff) {
  const HostRun hr = RunFromSaveWithTheBeamOn("");
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {"tick 62: 3 CDavidorLarvaBattery \"Cell A\" breaks down\n",
                               "tick 62: 2 CDavidorLarvaCharger \"Pad\" beam off\n"}));
  EXPECT_EQ(LinesWith(strOut, " beam o"), (std::vector<std::string>{"tick 62: 2 CDavidorLarvaCharger \"Pad\" beam off"})) << strOut;
  EXPECT_EQ(LinesWith(strOut, " breaks down").size(), 1u) << strOut;
}

TEST_F(HostLarvaLines, ABeamSwitchedIsAJsonLineOfTheCharger) {
  const HostRun hr = RunFromSaveWithTheBeamOn("--json");
  EXPECT_EQ(JsonLinesOfKind(hr.hr_strOut, "beam off"),
            (std::vector<nlohmann::json>{
                {{"line", "beam off"}, {"tick", 62}, {"charger", Piece(2, "CDavidorLarvaCharger", "Pad")}}}))
      << hr.hr_strOut;
  EXPECT_TRUE(JsonLinesOfKind(hr.hr_strOut, "beam on").empty()) << hr.hr_strOut;
}

}  // namespace
