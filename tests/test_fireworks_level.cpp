// The fireworks level in the host: two triggers set the rockets off a second and four seconds in, each
// burst a line of its own in text and in JSON, the dud never; a save during the first burst loads and
// saves again to the same bytes, and the loaded run bursts a second time as the unbroken one does.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

class FireworksLevel : public Host {
protected:
  std::string Data() const { return " --data " + Quote(VL_TEST_DATA_DIR) + " --data " + Quote(VL_DATA_DIR); }
  std::string Level() const { return "run 'Levels\\Fireworks.lvl'"; }
};

TEST_F(FireworksLevel, TheLevelChecksWithoutAWarning) {
  ExpectChecksClean("'Levels\\Fireworks.lvl'" + Data(), 4);
}

// A trigger fires a tick after the level's start and its wait; the whizz takes half a second.
TEST_F(FireworksLevel, EachTriggerGivesABurstAfterTheWhizz) {
  const HostRun hr = Run(Level() + " --ticks 120" + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 22: sound 1 CFireworks \"Rockets\" \"SoundsMP\\Misc\\Whizz.wav\" flags none\n",
      "tick 32: sound 1 CFireworks \"Rockets\" \"SoundsMP\\Misc\\Firecrackers.wav\" flags none\n",
      "tick 32: 1 CFireworks \"Rockets\" bursts\n",
      "tick 92: 1 CFireworks \"Rockets\" bursts\n",
  }));
  EXPECT_EQ(LinesWith(strOut, " bursts").size(), 2u) << strOut;
  EXPECT_TRUE(LinesWith(strOut, "\"Dud\" bursts").empty()) << strOut;
}

TEST_F(FireworksLevel, TheBurstLinesAreJsonLines) {
  const HostRun hr = Run(Level() + " --ticks 120 --json" + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<nlohmann::json> aj;
  for (const std::string &str : LinesWith(hr.hr_strOut, "\"line\":\"bursts\"")) aj.push_back(nlohmann::json::parse(str));
  const auto Burst = [](int iTick) {
    return nlohmann::json{{"line", "bursts"}, {"tick", iTick},
                          {"fireworks", {{"id", 1}, {"class", "CFireworks"}, {"name", "Rockets"}}}};
  };
  EXPECT_EQ(aj, (std::vector<nlohmann::json>{Burst(32), Burst(92)})) << hr.hr_strOut;
}

// Saved while the first burst's particles fly (they live in the fireworks' own chunk), loaded and saved
// again: the same bytes; run on from the save, the second burst comes at its tick.
TEST_F(FireworksLevel, ASaveDuringABurstRoundTripsAndPlaysOn) {
  const std::string strSave = Quote((m_pathTemp / "burst.sav").string());
  const std::string strAgain = Quote((m_pathTemp / "again.sav").string());
  const HostRun hrSave = Run(Level() + " --ticks 40 --save " + strSave + Data());
  ASSERT_EQ(hrSave.hr_iExit, 0) << hrSave.hr_strErr;
  const std::string strBytes = ReadFile(m_pathTemp / "burst.sav");
  EXPECT_NE(strBytes.find("EMT0"), std::string::npos);
  const HostRun hrAgain = Run("run --load " + strSave + " --ticks 0 --save " + strAgain + Data());
  ASSERT_EQ(hrAgain.hr_iExit, 0) << hrAgain.hr_strErr;
  EXPECT_EQ(ReadFile(m_pathTemp / "again.sav"), strBytes);

  const HostRun hrRest = Run("run --load " + strSave + " --ticks 60" + Data());
  ASSERT_EQ(hrRest.hr_iExit, 0) << hrRest.hr_strErr;
  EXPECT_EQ(LinesWith(hrRest.hr_strOut, " bursts"), (std::vector<std::string>{"tick 92: 1 CFireworks \"Rockets\" bursts"}))
      << hrRest.hr_strOut;
}

}  // namespace
