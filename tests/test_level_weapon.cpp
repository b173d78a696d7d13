// The level weapon: a shot per trigger while active, never sooner than its minimum delay after the last,
// nothing in its first tenth of a second; its sound settings kept sane.
#include "ProjectileHarness.h"
#include <Vorlund/Projectiles/Weapon.h>

namespace {

class LevelWeaponTest : public ProjectileTest {
protected:
  CWeapon *Weapon(const std::string &strLines = "") {
    return static_cast<CWeapon *>(Place("Classes\\Weapon.ecl", FLOAT3D(0, 5, 0), strLines));
  }
  size_t LaunchMark() const { return _pRecorder->rec_alLaunches.size(); }
  size_t Launches(size_t iFrom) const { return _pRecorder->rec_alLaunches.size() - iFrom; }
  void Trigger(CEntity *pen) {
    pen->SendEvent(ETrigger());
    Tick();
  }
};

TEST_F(LevelWeaponTest, EventsOfItsFirstTenthOfASecondAreLost) {
  CWeapon *pen = Weapon("  \"Min Fire Delay\" = 0\n");
  const size_t iMark = LaunchMark();
  pen->SendEvent(EDeactivate());
  Trigger(pen);
  EXPECT_EQ(Launches(iMark), 0u);
  Ticks(2);
  EXPECT_TRUE(pen->m_bActive) << "the deactivation was lost too";
  Trigger(pen);
  EXPECT_EQ(Launches(iMark), 1u);
}

// Triggers one tick apart against a delay of 0.5 s: the one exactly 0.5 s after a shot does not fire.
TEST_F(LevelWeaponTest, ATriggerExactlyTheMinimumDelayAfterAShotDoesNotFireTheNextOneDoes) {
  CWeapon *pen = Weapon("  \"Min Fire Delay\" = 0.5\n");
  Ticks(12);
  const size_t iMark = LaunchMark();
  Trigger(pen);
  ASSERT_EQ(Launches(iMark), 1u);
  const FLOAT tmShot = pen->m_tmLastFire;
  Ticks(9);
  EXPECT_FLOAT_EQ((FLOAT)_pTimer->CurrentTick() - tmShot, 0.5f);
  Trigger(pen);
  EXPECT_EQ(Launches(iMark), 1u);
  Trigger(pen);
  EXPECT_EQ(Launches(iMark), 2u);
}

TEST_F(LevelWeaponTest, WithNoDelayItFiresOnceAMomentAndInactiveItFiresNothingAndKeepsItsTime) {
  CWeapon *pen = Weapon("  \"Min Fire Delay\" = 0\n");
  Ticks(3);
  const size_t iMark = LaunchMark();
  pen->SendEvent(ETrigger());
  pen->SendEvent(ETrigger());
  Tick();
  EXPECT_EQ(Launches(iMark), 1u);
  const FLOAT tmShot = pen->m_tmLastFire;
  pen->SendEvent(EDeactivate());
  Ticks(2);
  Trigger(pen);
  EXPECT_EQ(Launches(iMark), 1u);
  EXPECT_EQ(pen->m_tmLastFire, tmShot);
  pen->SendEvent(EActivate());
  Trigger(pen);
  EXPECT_EQ(Launches(iMark), 2u);
}

TEST_F(LevelWeaponTest, WithAnIgnoredEntityItsShotsAreThatEntitys) {
  CEntity *penIgnored = Target(FLOAT3D(0, 4, -3));
  CWeapon *pen = Weapon("  \"Type\" = \"Rocket\"\n");
  pen->m_penIgnore = penIgnored;
  Ticks(3);
  const size_t iMark = LaunchMark();
  Trigger(pen);
  ASSERT_EQ(Launches(iMark), 1u);
  EXPECT_EQ(_pRecorder->rec_alLaunches.back().slLauncher, (SLONG)penIgnored->en_ulID);
}

TEST_F(LevelWeaponTest, ItsSoundSettingsAreKeptSane) {
  CWeapon *pen = Weapon("  \"Sound Volume\" = 5\n  \"Sound Fall-off\" = 10\n  \"Sound Hot-spot\" = 30\n  \"Sound Surround\" = true\n");
  Ticks(3);
  const size_t iSound = SoundMark();
  Trigger(pen);
  EXPECT_EQ(Sounds(iSound, pen), std::vector<std::string>{"Models\\Weapons\\RocketLauncher\\Sounds\\_Fire.wav"});
  EXPECT_FLOAT_EQ(pen->m_soSound.so_fVolume, 4.0f);
  EXPECT_FLOAT_EQ(pen->m_soSound.so_fFalloff, 30.0f);
  EXPECT_FLOAT_EQ(pen->m_soSound.so_fHotSpot, 30.0f);
  EXPECT_EQ(pen->m_soSound.so_ulFlags & (SOF_3D | SOF_SURROUND | SOF_VOLUMETRIC), (ULONG)(SOF_3D | SOF_SURROUND | SOF_VOLUMETRIC));
}

// The bullet's ray comes with the projectiles; the weapon makes it and removes it in the one shot.
TEST_F(LevelWeaponTest, ABulletWeaponMakesAndRemovesABulletPerShot) {
  CWeapon *pen = Weapon("  \"Bullet\" = true\n");
  Ticks(3);
  const size_t iCreated = _pRecorder->rec_aeCreated.size();
  const size_t iMark = LaunchMark();
  Trigger(pen);
  ASSERT_EQ(_pRecorder->rec_aeCreated.size(), iCreated + 1);
  EXPECT_EQ(std::string(_pRecorder->rec_aeCreated.back().strClass.c_str()), "CBullet");
  EXPECT_FALSE(IsInWorld((ULONG)_pRecorder->rec_aeCreated.back().slID));
  EXPECT_EQ(Launches(iMark), 0u);
}

}  // namespace
