// The weapons module's start-up: its console variables exactly as declared, its ten view tables, and
// precaching weapons by their bits through the weapons class's components.
#include "WeaponsHarness.h"
#include <ostream>
#include <string>

namespace {

// Expected lists are built in two parts: the shared entries of Common() followed by a weapon's
// own, compared as whole vectors. Order and repetition therefore count as much as content, and
// moving one precache in the module breaks the comparison. What other classes record is left out
// by the class name given to Precaches().
class WeaponsModuleTest : public WeaponsTest {
protected:
  // The precaches recorded from a mark on, as "Kind file (value)" lines; "Class" lines carry the value.
  // The precaches made on the weapons' own record; what a precached class then precaches of its own (the
  // projectile its kind's resources) is that class's.
  static std::vector<std::string> Precaches(size_t iFrom = 0, const char *strClass = "CPlayerWeapons") {
    std::vector<std::string> astr;
    // Taken by reference from the recorder's running list, so a call sees whatever has been
    // recorded up to that moment.
    const auto &ap = _pRecorder->rec_apPrecaches;
    for (size_t i = iFrom; i < ap.size(); i++) {
      // Entries of other classes are skipped here, after indexing. iFrom therefore counts
      // positions in the whole record, not in the filtered result, and a mark must be taken from
      // rec_apPrecaches.size().
      if (ap[i].strClass != CTString(strClass)) continue;
      std::string str = std::string(ap[i].strKind.c_str()) + " " + ap[i].strFile.c_str();
      // The value tells apart lines whose file is the same: the rocket launcher and the grenade
      // launcher both load Projectile.ecl, with 0 and 1. For other kinds it is dropped, so a
      // difference there would not show.
      if (ap[i].strKind == CTString("Class")) str += " " + std::to_string(ap[i].iUser);
      astr.push_back(str);
    }
    return astr;
  }
  static const std::vector<std::string> &Common() {
    // Built once on first use and handed out by reference; callers that extend it copy it first.
    // Its 14 entries stand in the order they are precached, and several tests use its size as the
    // index where a weapon's own entries begin.
    static const std::vector<std::string> astr = {
      "Texture Models\\ReflectionTextures\\BWRiples01.tex", "Texture Models\\ReflectionTextures\\BWRiples02.tex",
      "Texture Models\\ReflectionTextures\\LightMetal01.tex", "Texture Models\\ReflectionTextures\\LightBlueMetal01.tex",
      "Texture Models\\ReflectionTextures\\DarkMetal.tex", "Texture Models\\ReflectionTextures\\Purple01.tex",
      "Texture Models\\SpecularTextures\\Weak.tex", "Texture Models\\SpecularTextures\\Medium.tex",
      "Texture Models\\SpecularTextures\\Strong.tex", "Texture Models\\Weapons\\Hand.tex",
      "Texture Models\\Effects\\Weapons\\Flare01\\Flare.tex", "Model Models\\Effects\\Weapons\\Flare01\\Flare.mdl",
      "Class Classes\\Bullet.ecl -1", "Sound Sounds\\Misc\\Silence.wav",
    };
    return astr;
  }
  // What the animator's precache, which ends every precache by mask, loads through the shells' class
  // whatever the mask.
  static const std::vector<std::string> &Shells() {
    // Compared under the class name CPlayerWeaponsEffects, apart from Common(), because
    // Precaches() returns the entries of one class at a time.
    static const std::vector<std::string> astr = {
      "Model Models\\Weapons\\SingleShotgun\\Shell\\Shell.mdl", "Texture Models\\Weapons\\SingleShotgun\\Shell\\Shell.tex",
      "Model Models\\Weapons\\Minigun\\Shell\\Shell.mdl", "Texture Models\\Weapons\\Minigun\\Shell\\Shell.tex",
    };
    return astr;
  }
};

TEST_F(WeaponsModuleTest, TheConsoleDeclarationsAreTheDescribedOnes) {
  // Clearing comes before the start-up, so that the symbols looked up below are those
  // InitWeaponsModule declares and not ones left from earlier.
  _pShell->Clear();
  InitWeaponsModule();
  struct Declared {
    const char *strName;
    BOOL bPersistent;
    FLOAT fDefault;
  };
  // Of the ten, wpn_iCurrent alone is not persistent. The defaults 0, 0.5 and 1 have exact float
  // values, which lets the loop compare them without a tolerance.
  const Declared ad[] = {
    {"wpn_iCurrent", FALSE, 0},         {"hud_bCrosshairFixed", TRUE, 0},   {"hud_bCrosshairColoring", TRUE, 1},
    {"hud_fCrosshairScale", TRUE, 1},   {"hud_fCrosshairRatio", TRUE, 0.5f}, {"hud_fCrosshairOpacity", TRUE, 1},
    {"hud_bShowPlayerName", TRUE, 1},   {"hud_bShowCoords", TRUE, 0},       {"plr_tmSnoopingTime", TRUE, 1},
    {"plr_tmSnoopingDelay", TRUE, 1},
  };
  // The loop runs from this table to the shell, so a variable added to the module is checked only
  // once it has a row here. Each expectation carries the name, since a bare failure would not tell
  // which row it came from.
  for (const Declared &d : ad) {
    EXPECT_TRUE(_pShell->HasSymbol(d.strName)) << d.strName;
    EXPECT_TRUE(_pShell->IsUser(d.strName)) << d.strName;
    EXPECT_EQ(_pShell->IsPersistent(d.strName), d.bPersistent) << d.strName;
    // Switches and the weapon number are read as FLOAT too, so one column of defaults serves
    // variables of every type.
    EXPECT_EQ(_pShell->GetFLOAT(d.strName), d.fDefault) << d.strName;
  }
  // The console's variables are the module's own storage.
  _pShell->Execute("hud_fCrosshairScale=1.5;");
  // 1.5 differs from the declared default of 1, so the equality holds only if the console's
  // assignment reached the module's member.
  EXPECT_EQ(_wmPlayerWeapons.hud_fCrosshairScale, 1.5f);
  // The streamed message is evaluated only when the expectation fails, which means the list has an
  // entry, so taking element 0 is valid there. The check comes last and so covers the assignment
  // through Execute as well as the declarations.
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty()) << _pRecorder->rec_astrWarnings[0].c_str();
}

// The console shows 0 until a weapon is made current, then the weapon in hand.
TEST_F(WeaponsModuleTest, TheConsoleFollowsTheWeaponMadeCurrent) {
  JoinArmed();
  EXPECT_EQ(_pShell->GetINDEX("wpn_iCurrent"), 0);
  // The mask holds a single weapon, which leaves no choice about which one becomes current. The
  // variable then shows the weapon's number, 6, not its bit, 0x20.
  m_ppw->InitializeWeapons(WeaponBit(WEAPON_TOMMYGUN), 0, 0, 0);
  EXPECT_EQ(_pShell->GetINDEX("wpn_iCurrent"), WEAPON_TOMMYGUN);
}

// Filled by brace initialization, so the order of the members is the order in each row below:
// name, weapon number, ten values. PrintTo makes the test library print the name instead of the
// raw bytes.
struct ViewCase {
  const char *strName;
  friend void PrintTo(const ViewCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iWeapon;
  // The order must match afActual in the test, because the two arrays are compared position by
  // position.
  FLOAT afRow[10];  // fire source x, y, clip distance, FOV, model x, y, z, heading, pitch, banking
};
// Joins the module fixture with the parameter, so each row runs as a separate test with its own
// set-up.
class WeaponViewTableTest : public WeaponsModuleTest, public ::testing::WithParamInterface<ViewCase> {};

// Written again by FillWeaponViewTables, the same values.
TEST_P(WeaponViewTableTest, TheRowHoldsTheDescribedValues) {
  const ViewCase &c = GetParam();
  // The first round fills the tables through the start-up, the second fills them again over the
  // values already there. A fill that added to the old contents instead of replacing them would
  // pass the first round and fail the second.
  for (INDEX iFill = 0; iFill < 2; iFill++) {
    if (iFill == 0) InitWeaponsModule();
    else FillWeaponViewTables();
    const CWeaponsModule &wm = _wmPlayerWeapons;
    const INDEX w = c.iWeapon;
    // One element is taken from each of the ten tables at the same index. A failure reported as
    // "column 6" therefore means WeaponModelZ, and "column 3" means WeaponFOV.
    const FLOAT afActual[10] = {wm.WeaponFireSourceX[w], wm.WeaponFireSourceY[w], wm.WeaponClipDistance[w],
                                wm.WeaponFOV[w],         wm.WeaponModelX[w],      wm.WeaponModelY[w],
                                wm.WeaponModelZ[w],      wm.WeaponModelHeading[w], wm.WeaponModelPitch[w],
                                wm.WeaponModelBanking[w]};
    // The comparison is exact, so a literal in a row has to round to the very float the module
    // stores.
    for (INDEX i = 0; i < 10; i++) EXPECT_EQ(afActual[i], c.afRow[i]) << "column " << i;
  }
}

// Weapon numbers 0 to 15 are covered. Row 0 is not blank: it has a FOV of 2, a model x of 0.08 and
// a heading of 10, unlike row 15. The names become part of the test names, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Weapons, WeaponViewTableTest,
    ::testing::Values(ViewCase{"None", 0, {0, 0, 0, 2, 0.08f, 0, 0, 10, 0, 0}},
                      ViewCase{"Knife", 1, {0, 0, 0.1f, 41.5f, 0.23f, -0.28f, -0.44f, -1, 10, 6}},
                      ViewCase{"Colt", 2, {0, 0, 0.1f, 57, 0.19f, -0.21f, -0.1f, -1, 0, 0}},
                      ViewCase{"DoubleColt", 3, {0, 0, 0.1f, 57, 0.19f, -0.21f, -0.1f, -1, 0, 0}},
                      ViewCase{"SingleShotgun", 4, {0, 0, 0.1f, 41, 0.12f, -0.22f, -0.34f, 2, 2, 0}},
                      ViewCase{"DoubleShotgun", 5, {0, 0, 0.1f, 52.5f, 0.13f, -0.21f, -0.364f, 2, 1, 0}},
                      ViewCase{"Tommygun", 6, {0, 0, 0.1f, 49, 0.121f, -0.213f, -0.285f, 4, 3, 0}},
                      ViewCase{"Minigun", 7, {0, 0, 0.1f, 66.9f, 0.137f, -0.24f, -0.328f, 2, 0, 0}},
                      ViewCase{"RocketLauncher", 8, {-0.1f, 0.11f, 0.1f, 66, 0.17f, -0.325f, -0.24f, 2, 1, 0}},
                      ViewCase{"GrenadeLauncher", 9, {0, 0, 0.1f, 44.5f, 0.14f, -0.41f, -0.335001f, 2, 6, 0}},
                      ViewCase{"Chainsaw", 10, {0, 0, 0.1f, 73.5f, 0.125f, -0.29f, -0.405f, 5, 6, -1}},
                      ViewCase{"Flamer", 11, {0.05f, 0.03f, 0.1f, 50, 0.204f, -0.306f, -0.57f, 4.6f, 2.8f, 0}},
                      ViewCase{"Laser", 12, {-0.1f, -0.4f, 0.1f, 70.5f, 0.141f, -0.174f, -0.175f, 1, 3, 0}},
                      ViewCase{"Sniper", 13, {0, 0, 0.1f, 23, 0.095f, -0.26f, -0.85f, 4, 2.5f, -0.5f}},
                      ViewCase{"IronCannon", 14, {0.25f, -0.5f, 0.1f, 50, 0.17f, -0.3f, -0.625f, 2.5f, 6, 0}},
                      // No weapon bears 15, but a saved current weapon may: its row is zeros.
                      ViewCase{"NoWeaponBearsIt", 15, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<ViewCase> &info) { return std::string(info.param.strName); });

// The grenade launcher's depth is the float nearest to -0.335001, not to -0.335.
TEST_F(WeaponsModuleTest, TheGrenadeLaunchersDepthIsItsOwnFloat) {
  InitWeaponsModule();
  // Floats near 0.335 lie about 0.00000003 apart, so the difference of 0.000001 survives rounding
  // and the two literals are distinct values. Shortening the constant to -0.335 would move the
  // stored depth by some thirty steps.
  EXPECT_NE(_wmPlayerWeapons.WeaponModelZ[WEAPON_GRENADELAUNCHER], -0.335f);
}

// The start-up precaches the knife and the colt after what every weapon shares.
TEST_F(WeaponsModuleTest, TheStartUpPrecachesTheKnifeAndTheColt) {
  InitWeaponsModule();
  // A copy, since the shared list is const and the weapons' own entries are appended to it.
  std::vector<std::string> astr = Common();
  // Seven entries for the knife, then nine for the colt, which with the 14 shared ones makes 30.
  // Within each weapon the models come first, then textures, then sounds.
  for (const char *str : {"Model Models\\Weapons\\Knife\\Knife.mdl", "Model Models\\Weapons\\Knife\\KnifeItem.mdl",
                          "Texture Models\\Weapons\\Knife\\KnifeItem.tex", "Sound Models\\Weapons\\Knife\\Sounds\\Back.wav",
                          "Sound Models\\Weapons\\Knife\\Sounds\\High.wav", "Sound Models\\Weapons\\Knife\\Sounds\\Long.wav",
                          "Sound Models\\Weapons\\Knife\\Sounds\\Low.wav", "Model Models\\Weapons\\Colt\\Colt.mdl",
                          "Model Models\\Weapons\\Colt\\ColtCock.mdl", "Model Models\\Weapons\\Colt\\ColtMain.mdl",
                          "Model Models\\Weapons\\Colt\\ColtBullets.mdl", "Texture Models\\Weapons\\Colt\\ColtMain.tex",
                          "Texture Models\\Weapons\\Colt\\ColtCock.tex", "Texture Models\\Weapons\\Colt\\ColtBullets.tex",
                          "Sound Models\\Weapons\\Colt\\Sounds\\Fire.wav", "Sound Models\\Weapons\\Colt\\Sounds\\Reload.wav"}) {
    astr.push_back(str);
  }
  // Read from the start of the record, so the equality also requires that nothing was precached
  // under this class before InitWeaponsModule.
  EXPECT_EQ(Precaches(), astr);
  // Two weapons are precached, yet the shells appear once: they belong to the call, not to each
  // weapon.
  EXPECT_EQ(Precaches(0, "CPlayerWeaponsEffects"), Shells());
  // The third-person models of the two weapons end the animator's part, after what all its weapons share.
  const std::vector<std::string> astrAnimator = Precaches(0, "CPlayerAnimator");
  // Fifteen shared entries, two for the knife and eight for the colt make 25. The knife's
  // therefore begin at index 15 and the colt's at 17. An assertion that stops the test is used
  // because the next lines index into the vector.
  ASSERT_EQ(astrAnimator.size(), 15u + 2u + 8u);
  EXPECT_EQ(astrAnimator[15], "Model Models\\Weapons\\Knife\\KnifeItem.mdl");
  EXPECT_EQ(astrAnimator[17], "Model Models\\Weapons\\Colt\\ColtItem.mdl");
  // The rest is the bullet's own hook, precaching the marks a bullet leaves.
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
    // The raw record is walked here because Precaches() needs a class name, while this looks for
    // names not expected. An entry from any class besides these three and CBullet fails.
    if (rp.strClass != CTString("CPlayerWeapons") && rp.strClass != CTString("CPlayerWeaponsEffects") &&
        rp.strClass != CTString("CPlayerAnimator")) {
      EXPECT_EQ(rp.strClass, CTString("CBullet"));
    }
  }
}

struct MaskCase {
  const char *strName;
  friend void PrintTo(const MaskCase &c, std::ostream *os) { *os << c.strName; }
  ULONG ulMask;
  // Left empty where the mask adds nothing; the test then expects exactly the shared list.
  std::vector<std::string> astrOwn;  // after the shared resources
};
// Each mask runs as its own test, so the entries recorded for one weapon do not mix with those of
// another.
class PrecacheMaskTest : public WeaponsModuleTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(PrecacheMaskTest, PrecachesTheSharedResourcesAndThoseOfTheWeaponsOfTheMask) {
  const MaskCase &c = GetParam();
  // Called without InitWeaponsModule, so the knife and the colt that the start-up adds are absent
  // from the expected lists.
  PrecacheWeaponsByMask(c.ulMask);
  std::vector<std::string> astr = Common();
  astr.insert(astr.end(), c.astrOwn.begin(), c.astrOwn.end());
  EXPECT_EQ(Precaches(), astr);
  // Checked for every mask, including 0, where no weapon is named and the shells are still loaded.
  EXPECT_EQ(Precaches(0, "CPlayerWeaponsEffects"), Shells());
}

// Weapon number n has bit n - 1: the single shotgun, 4, is 0x8 and the iron cannon, 14, is 0x2000.
// 0xFFFFC000 is thus bits 14 to 31, all above the last weapon. The knife and the colt have no case
// here, their entries being listed in the start-up test. Projectile.ecl carries 0 for the rocket
// launcher, 1 for the grenade launcher, 2 for the flamer and 3 for the laser.
INSTANTIATE_TEST_SUITE_P(
    Masks, PrecacheMaskTest,
    ::testing::Values(
        MaskCase{"Nothing", 0, {}},
        // The double colt is drawn with the colt's resources; bits past the iron cannon name no weapon.
        MaskCase{"TheDoubleColtAlone", 0x4, {}},
        MaskCase{"BitsPastTheIronCannon", 0xFFFFC000, {}},
        MaskCase{"SingleShotgun", 0x8,
                 {"Model Models\\Weapons\\SingleShotgun\\SingleShotgun.mdl", "Model Models\\Weapons\\SingleShotgun\\Slider.mdl",
                  "Model Models\\Weapons\\SingleShotgun\\Handle.mdl", "Model Models\\Weapons\\SingleShotgun\\Barrels.mdl",
                  "Texture Models\\Weapons\\SingleShotgun\\Handle.tex", "Texture Models\\Weapons\\SingleShotgun\\Barrels.tex",
                  "Sound Models\\Weapons\\SingleShotgun\\Sounds\\_Fire.wav"}},
        MaskCase{"DoubleShotgun", 0x10,
                 {"Model Models\\Weapons\\DoubleShotgun\\DoubleShotgun.mdl", "Model Models\\Weapons\\DoubleShotgun\\Dshotgunhandle.mdl",
                  "Model Models\\Weapons\\DoubleShotgun\\Dshotgunbarrels.mdl", "Model Models\\Weapons\\DoubleShotgun\\Ammo.mdl",
                  "Model Models\\Weapons\\DoubleShotgun\\Switch.mdl", "Model Models\\Weapons\\DoubleShotgun\\HandWithAmmo.mdl",
                  "Texture Models\\Weapons\\DoubleShotgun\\Handle.tex", "Texture Models\\Weapons\\DoubleShotgun\\Barrels.tex",
                  "Texture Models\\Weapons\\DoubleShotgun\\Ammo.tex", "Texture Models\\Weapons\\DoubleShotgun\\Switch.tex",
                  "Sound Models\\Weapons\\DoubleShotgun\\Sounds\\Fire.wav", "Sound Models\\Weapons\\DoubleShotgun\\Sounds\\Reload.wav"}},
        MaskCase{"Tommygun", 0x20,
                 {"Model Models\\Weapons\\TommyGun\\TommyGun.mdl", "Model Models\\Weapons\\TommyGun\\Body.mdl",
                  "Model Models\\Weapons\\TommyGun\\Slider.mdl", "Texture Models\\Weapons\\TommyGun\\Body.tex",
                  "Sound Models\\Weapons\\TommyGun\\Sounds\\_Fire.wav"}},
        MaskCase{"Minigun", 0x40,
                 {"Model Models\\Weapons\\MiniGun\\MiniGun.mdl", "Model Models\\Weapons\\MiniGun\\Barrels.mdl",
                  "Model Models\\Weapons\\MiniGun\\Body.mdl", "Model Models\\Weapons\\MiniGun\\Engine.mdl",
                  "Texture Models\\Weapons\\MiniGun\\Body.tex", "Texture Models\\Weapons\\MiniGun\\Barrels.tex",
                  "Sound Models\\Weapons\\MiniGun\\Sounds\\Fire.wav", "Sound Models\\Weapons\\MiniGun\\Sounds\\Rotate.wav",
                  "Sound Models\\Weapons\\MiniGun\\Sounds\\RotateUp.wav", "Sound Models\\Weapons\\MiniGun\\Sounds\\RotateDown.wav",
                  "Sound Models\\Weapons\\MiniGun\\Sounds\\Click.wav"}},
        MaskCase{"RocketLauncher", 0x80,
                 {"Model Models\\Weapons\\RocketLauncher\\RocketLauncher.mdl", "Model Models\\Weapons\\RocketLauncher\\Body.mdl",
                  "Model Models\\Weapons\\RocketLauncher\\RotatingPart.mdl",
                  "Model Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl", "Texture Models\\Weapons\\RocketLauncher\\Body.tex",
                  "Texture Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex",
                  "Sound Models\\Weapons\\RocketLauncher\\Sounds\\_Fire.wav", "Class Classes\\Projectile.ecl 0"}},
        MaskCase{"GrenadeLauncher", 0x100,
                 {"Model Models\\Weapons\\GrenadeLauncher\\GrenadeLauncher.mdl", "Model Models\\Weapons\\GrenadeLauncher\\Body.mdl",
                  "Model Models\\Weapons\\GrenadeLauncher\\MovingPipe.mdl", "Model Models\\Weapons\\GrenadeLauncher\\GrenadeBack.mdl",
                  "Texture Models\\Weapons\\GrenadeLauncher\\Body.tex", "Texture Models\\Weapons\\GrenadeLauncher\\MovingPipe.tex",
                  "Sound Models\\Weapons\\GrenadeLauncher\\Sounds\\_Fire.wav", "Class Classes\\Projectile.ecl 1"}},
        MaskCase{"Chainsaw", 0x200,
                 {"Model ModelsMP\\Weapons\\Chainsaw\\Chainsaw.mdl", "Model ModelsMP\\Weapons\\Chainsaw\\Body.mdl",
                  "Model ModelsMP\\Weapons\\Chainsaw\\Blade.mdl", "Model ModelsMP\\Weapons\\Chainsaw\\Teeth.mdl",
                  "Texture ModelsMP\\Weapons\\Chainsaw\\Body.tex", "Texture ModelsMP\\Weapons\\Chainsaw\\Blade.tex",
                  "Texture ModelsMP\\Weapons\\Chainsaw\\Teeth.tex", "Sound ModelsMP\\Weapons\\Chainsaw\\Sounds\\Fire.wav",
                  "Sound ModelsMP\\Weapons\\Chainsaw\\Sounds\\BeginFire.wav", "Sound ModelsMP\\Weapons\\Chainsaw\\Sounds\\EndFire.wav",
                  "Sound ModelsMP\\Weapons\\Chainsaw\\Sounds\\BringUp.wav", "Sound ModelsMP\\Weapons\\Chainsaw\\Sounds\\BringDown.wav",
                  "Sound ModelsMP\\Weapons\\Chainsaw\\Sounds\\Idle.wav"}},
        MaskCase{"Flamer", 0x400,
                 {"Model ModelsMP\\Weapons\\Flamer\\Flamer.mdl", "Model ModelsMP\\Weapons\\Flamer\\Body.mdl",
                  "Model ModelsMP\\Weapons\\Flamer\\FuelReservoir.mdl", "Model ModelsMP\\Weapons\\Flamer\\Flame.mdl",
                  "Texture ModelsMP\\Weapons\\Flamer\\Body.tex", "Texture ModelsMP\\Effects\\Flame\\Flame.tex",
                  "Texture ModelsMP\\Weapons\\Flamer\\FuelReservoir.tex", "Sound ModelsMP\\Weapons\\Flamer\\Sounds\\Fire.wav",
                  "Sound ModelsMP\\Weapons\\Flamer\\Sounds\\Start.wav", "Sound ModelsMP\\Weapons\\Flamer\\Sounds\\Stop.wav",
                  "Class Classes\\Projectile.ecl 2"}},
        MaskCase{"Laser", 0x800,
                 {"Model Models\\Weapons\\Laser\\Laser.mdl", "Model Models\\Weapons\\Laser\\Body.mdl",
                  "Model Models\\Weapons\\Laser\\Barrel.mdl", "Texture Models\\Weapons\\Laser\\Body.tex",
                  "Texture Models\\Weapons\\Laser\\Barrel.tex", "Sound Models\\Weapons\\Laser\\Sounds\\_Fire.wav",
                  "Class Classes\\Projectile.ecl 3"}},
        MaskCase{"Sniper", 0x1000,
                 {"Model ModelsMP\\Weapons\\Sniper\\Sniper.mdl", "Model ModelsMP\\Weapons\\Sniper\\Body.mdl",
                  "Texture ModelsMP\\Weapons\\Sniper\\Body.tex", "Sound ModelsMP\\Weapons\\Sniper\\Sounds\\Fire.wav"}},
        MaskCase{"IronCannon", 0x2000,
                 {"Model Models\\Weapons\\Cannon\\Cannon.mdl", "Model Models\\Weapons\\Cannon\\Body.mdl",
                  "Texture Models\\Weapons\\Cannon\\Body.tex", "Sound Models\\Weapons\\Cannon\\Sounds\\Fire.wav",
                  "Sound Models\\Weapons\\Cannon\\Sounds\\Prepare.wav", "Class Classes\\CannonBall.ecl -1"}}),
    [](const ::testing::TestParamInfo<MaskCase> &info) { return std::string(info.param.strName); });

// Weapons follow one another in the order of their bits.
TEST_F(WeaponsModuleTest, SeveralWeaponsPrecacheInTheOrderOfTheirBits) {
  // The higher bit is written first, but the mask is simply 0x2008, so the order seen below comes
  // from the module's walk over the bits, lowest first.
  PrecacheWeaponsByMask(0x2000 | 0x8);
  std::vector<std::string> astr = Precaches();
  // Drops the shared entries to leave the weapons' own. The minimum keeps the range inside the
  // vector if fewer than 14 were recorded; the vector then ends up empty.
  astr.erase(astr.begin(), astr.begin() + (std::ptrdiff_t)std::min(astr.size(), Common().size()));
  // Stops the test before front() and back(), which are undefined on an empty vector.
  ASSERT_FALSE(astr.empty());
  EXPECT_EQ(astr.front(), "Model Models\\Weapons\\SingleShotgun\\SingleShotgun.mdl");
  // The shotgun's first entry in front and the cannon's last at the back show that bit 3 was
  // handled before bit 13.
  EXPECT_EQ(astr.back(), "Class Classes\\CannonBall.ecl -1");
}

// The entity precaches what it owns.
TEST_F(WeaponsModuleTest, TheEntityPrecachesItsOwnedWeapons) {
  JoinArmed();
  // Assigned whole, not added to, so what JoinArmed gave the player does not affect the count
  // expected below.
  m_ppw->m_iAvailableWeapons = (INDEX)(WeaponBit(WEAPON_KNIFE) | WeaponBit(WEAPON_LASER));
  // The mark is taken after joining and right before the call, which keeps anything recorded while
  // the player joined out of the comparison.
  const size_t iMark = _pRecorder->rec_apPrecaches.size();
  m_ppw->Precache();
  const std::vector<std::string> astr = Precaches(iMark);
  // 14 shared entries, seven for the knife and seven for the laser make 28. The shared ones are
  // expected again on each precache, even if loaded before. The test stops on a mismatch because
  // the next line indexes the vector.
  ASSERT_EQ(astr.size(), Common().size() + 7 + 7);
  EXPECT_EQ(astr[Common().size()], "Model Models\\Weapons\\Knife\\Knife.mdl");
  // The value 3 marks the laser's projectile, so this also shows that the laser, the higher bit,
  // came after the knife.
  EXPECT_EQ(astr.back(), "Class Classes\\Projectile.ecl 3");
}

}  // namespace
