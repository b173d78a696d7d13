// The second roster level in the host: every enemy wakes and attacks Ava, each with its own attack (the
// beasts' spit, the demon's fireball, the boneman's leap, the zorvek's turds, the configurable spitter's lasers), two of them die at her
// hands, the boneman breaking into its bones, and her death is told with the killer's text.
#include "HostHarness.h"

using namespace host_test;

namespace {

TEST_F(Host, TheSecondRostersEnemiesFightThePlayer) {
  HostRun hr = Run("run 'Levels\\Roster2.lvl' --player Ava --input 'Levels\\Roster2.input' --mode cooperative --ticks 400");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_EQ(LinesWith(strOut, " attacks 13 CPlayer \"Ava\" at ").size(), 8u) << strOut;
  for (const char *strLine : {"\"Beast Projectile\" launched by 8 CBeast \"Small beast\"",
                              "\"Beast Big Projectile\" launched by 9 CBeast \"Big beast\"",
                              "\"Demon Fireball\" launched by 7 CDemon \"Demon\"", "CTurd",
                              "\"Grunt Soldier Laser\" launched by 11 CCustomEnemy \"Spitter\"", "sound 6 CBoneman \"Boneman\" \"Models\\Enemies\\Boneman\\Sounds\\Kick.wav\"",
                              ": 13 CPlayer \"Ava\" killed 5 CGizmo \"Gizmo\"", ": 13 CPlayer \"Ava\" killed 6 CBoneman \"Boneman\""}) {
    EXPECT_FALSE(LinesWith(strOut, strLine).empty()) << strLine;
  }
  size_t ctBones = 0;
  for (const std::string &str : LinesWith(strOut, " launched by 6 CBoneman \"Boneman\"")) ctBones += str.find(" CDebris ") != std::string::npos;
  EXPECT_EQ(ctBones, 4u) << strOut;
  EXPECT_EQ(LinesWith(strOut, "A Reptiloid killed Ava").size(), 1u) << strOut;
}

}  // namespace
