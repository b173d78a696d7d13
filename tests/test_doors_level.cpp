// The doors level in the host: the locked gate tells Ava so, she fetches the crystal skull behind her,
// gives it up at the gate, which unlocks and slides open, and the teleport beyond the wall sends her to
// the far corner of the yard in a flash.
#include "HostHarness.h"
#include <regex>

using namespace host_test;

namespace {

TEST_F(Host, TheDoorsGateOpensWithItsKeyAndTheTeleportSendsAvaOn) {
  HostRun hr = Run("run 'Levels\\Doors.lvl' --player Ava --input 'Levels\\Doors.input' --ticks 260");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  const size_t iLocked = strOut.find("\nthe gate is locked\n");
  const size_t iKey = strOut.find("player 0 \"Ava\" picked up \"Crystal Skull\"\n");
  const size_t iUnlocked = strOut.find("\nthe gate is unlocked\n");
  const size_t iFlash = strOut.find(" CBasicEffect\n");
  ASSERT_NE(iLocked, std::string::npos) << strOut;
  ASSERT_NE(iKey, std::string::npos) << strOut;
  ASSERT_NE(iUnlocked, std::string::npos) << strOut;
  ASSERT_NE(iFlash, std::string::npos) << strOut;
  // Shut until she has the key; the skull is spent on the one opening.
  EXPECT_LT(iLocked, iKey);
  EXPECT_LT(iKey, iUnlocked);
  EXPECT_LT(iUnlocked, iFlash);
  EXPECT_EQ(strOut.find("\nthe gate is unlocked\n", iUnlocked + 1), std::string::npos) << strOut;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(strOut, m, std::regex(R"(summary: player 0 "Ava" \([0-9]+\) at \(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\))")))
      << strOut;
  // At the far corner, a step or two on from where she arrived.
  EXPECT_NEAR(std::stof(m[1]), 20.0f, 3.0f);
  EXPECT_FLOAT_EQ(std::stof(m[2]), 0.0f);
  EXPECT_NEAR(std::stof(m[3]), -25.0f, 0.01f);
}

}  // namespace
