// The doors level in the host: the locked gate tells Ava so, she fetches the crystal skull behind her,
// gives it up at the gate, which unlocks and slides open; the open gate sets off the yard's alarm, which
// rings, brings a rocketman and falls silent in that order; the music turns to the fight and back once
// she has shot it, and the teleport beyond the wall sends her to the far corner of the yard.
#include "HostHarness.h"
#include <regex>

using namespace host_test;

namespace {

TEST_F(Host, TheDoorsGateOpensWithItsKeyTheAlarmFiresInOrderTheMusicFollowsTheFightAndTheTeleportSendsAvaOn) {
  HostRun hr = Run("run 'Levels\\Doors.lvl' --player Ava --input 'Levels\\Doors.input' --ticks 420");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  const size_t iLocked = Find(strOut, ": the gate is locked\n");
  const size_t iKey = Find(strOut, "player 0 \"Ava\" picked up \"Crystal Skull\"\n");
  const size_t iUnlocked = Find(strOut, ": the gate is unlocked\n");
  const size_t iOpen = Find(strOut, ": the gate is open\n");
  const size_t iRings = Find(strOut, ": the yard alarm rings\n");
  const size_t iBrought = Find(strOut, "CHeadman \"Rocketman\" teleported to (0.00, 0.05, -28.00)\n");
  const size_t iSilent = Find(strOut, ": the yard alarm falls silent\n");
  const size_t iFight = Find(strOut, "sound resume 2 CMusicHolder \"MusicHolder\" \"Music\\Yard\\Fight.ogg\"\n");
  const size_t iCalmGone = Find(strOut, "sound pause 2 CMusicHolder \"MusicHolder\" \"Music\\Yard\\Calm.ogg\"\n", iFight);
  const size_t iDied = Find(strOut, "CHeadman \"Rocketman\" died\n");
  Find(strOut, "sound resume 2 CMusicHolder \"MusicHolder\" \"Music\\Yard\\Calm.ogg\"\n", iDied);
  const size_t iSent = Find(strOut, "CPlayer \"Ava\" teleported to (20.00, 0.00, -25.00)\n");
  Find(strOut, "sound pause 2 CMusicHolder \"MusicHolder\" \"Music\\Yard\\Fight.ogg\"\n", iDied);
  if (::testing::Test::HasFailure()) return;
  // Shut until she has the key; the skull is spent on the one opening.
  EXPECT_LT(iLocked, iKey);
  EXPECT_LT(iKey, iUnlocked);
  EXPECT_EQ(strOut.find(": the gate is unlocked\n", iUnlocked + 1), std::string::npos) << strOut;
  // The alarm's three targets, in their order, after the gate is open.
  EXPECT_LT(iUnlocked, iOpen);
  EXPECT_LT(iOpen, iRings);
  EXPECT_LT(iRings, iBrought);
  EXPECT_LT(iBrought, iSilent);
  // The fight's music while the rocketman fights her, the calm music again once it is dead.
  EXPECT_LT(iBrought, iFight);
  EXPECT_LT(iCalmGone, iDied);
  EXPECT_LT(iDied, iSent);
  // The spawn places Ava herself and is no line of its own.
  EXPECT_EQ(strOut.find("CPlayer \"Ava\" teleported"), iSent) << strOut;
}

}  // namespace
