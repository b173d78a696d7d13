// Weapon selection: keys and their two weapons, the other weapon of a key, next and previous round the
// cycle, putting away and the best weapon; requests that come from saves or peers with anything in them.
#include "WeaponsHarness.h"
#include <climits>
#include <ostream>

namespace {

class WeaponsSelectionTest : public WeaponsTest {
protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    JoinArmed();
  }
};

struct SelectCase {
  const char *strName;
  friend void PrintTo(const SelectCase &c, std::ostream *os) { *os << c.strName; }
  std::vector<INDEX> aiOwned;         // the first is in hand and wanted
  std::vector<INDEX> aiSelectors;     // sent one after the other
  std::vector<INDEX> aiWanted;        // the wanted weapon after each
  BOOL bRequested;                    // a change is pending after the last
  INDEX iShells = 10, iBullets = 10, iRockets = 10, iGrenades = 10, iElectricity = 10, iIronBalls = 10;
};
class WeaponSelectTest : public WeaponsSelectionTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(WeaponSelectTest, RequestsGiveTheWantedWeapon) {
  const SelectCase &c = GetParam();
  Arm(c.aiOwned);
  m_ppw->m_iShells = c.iShells;
  m_ppw->m_iBullets = c.iBullets;
  m_ppw->m_iRockets = c.iRockets;
  m_ppw->m_iGrenades = c.iGrenades;
  m_ppw->m_iElectricity = c.iElectricity;
  m_ppw->m_iIronBalls = c.iIronBalls;
  for (size_t i = 0; i < c.aiSelectors.size(); i++) {
    m_ppw->SelectWeaponChange(c.aiSelectors[i]);
    EXPECT_EQ(m_ppw->m_iWantedWeapon, c.aiWanted[i]) << "after request " << i << " (" << c.aiSelectors[i] << ")";
  }
  EXPECT_EQ(m_ppw->m_bChangeWeaponRequested, c.bRequested);
  EXPECT_EQ(m_ppw->m_tmWeaponChangeTime, (FLOAT)_pTimer->CurrentTick());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WeaponSelectTest,
    ::testing::Values(
        // A key asks for its stronger weapon; the key of the wanted weapon again flips to the other one.
        SelectCase{"KeyTwoFlipsBetweenTheColts", {WEAPON_KNIFE, WEAPON_COLT, WEAPON_DOUBLECOLT}, {2, 2, 2},
                   {WEAPON_DOUBLECOLT, WEAPON_COLT, WEAPON_DOUBLECOLT}, TRUE},
        SelectCase{"KeyThreeWithTheSingleShotgunAlone", {WEAPON_KNIFE, WEAPON_SINGLESHOTGUN}, {3}, {WEAPON_SINGLESHOTGUN}, TRUE},
        // One shell is not enough for the double shotgun, none for either.
        SelectCase{"KeyThreeWithOneShell", {WEAPON_KNIFE, WEAPON_SINGLESHOTGUN, WEAPON_DOUBLESHOTGUN}, {3},
                   {WEAPON_SINGLESHOTGUN}, TRUE, 1},
        SelectCase{"KeyThreeWithoutShells", {WEAPON_KNIFE, WEAPON_SINGLESHOTGUN, WEAPON_DOUBLESHOTGUN}, {3}, {WEAPON_KNIFE},
                   FALSE, 0},
        SelectCase{"KeyEightWithoutTheCannon", {WEAPON_KNIFE, WEAPON_COLT}, {8}, {WEAPON_KNIFE}, FALSE},
        SelectCase{"KeysNineAndUpAndAnythingElse", {WEAPON_KNIFE, WEAPON_COLT, WEAPON_IRONCANNON}, {9, 29, -5, INT_MIN, INT_MAX},
                   {WEAPON_KNIFE, WEAPON_KNIFE, WEAPON_KNIFE, WEAPON_KNIFE, WEAPON_KNIFE}, FALSE},
        // The laser is its own other weapon: asked for again, and a change is requested all the same.
        SelectCase{"KeySevenWhileTheLaserIsWanted", {WEAPON_LASER, WEAPON_KNIFE}, {7}, {WEAPON_LASER}, TRUE},
        SelectCase{"TheOtherWeaponOfTheKnife", {WEAPON_KNIFE, WEAPON_CHAINSAW}, {-3, -3}, {WEAPON_CHAINSAW, WEAPON_KNIFE}, TRUE},
        // Next and previous go round the cycle; a second quick request steps on from the first.
        SelectCase{"NextFromTheCannonWrapsToTheKnife", {WEAPON_IRONCANNON, WEAPON_KNIFE, WEAPON_COLT}, {-1}, {WEAPON_KNIFE}, TRUE},
        SelectCase{"PreviousFromTheKnifeWrapsToTheCannon", {WEAPON_KNIFE, WEAPON_COLT, WEAPON_IRONCANNON}, {-2},
                   {WEAPON_IRONCANNON}, TRUE},
        SelectCase{"PreviousFromTheKnifeToTheNearestUsableBeforeTheCannon",
                   {WEAPON_KNIFE, WEAPON_COLT, WEAPON_LASER, WEAPON_IRONCANNON}, {-2}, {WEAPON_LASER}, TRUE, 10, 10, 10, 10, 10, 0},
        SelectCase{"TwoQuickNextsMoveTwoOn", {WEAPON_KNIFE, WEAPON_COLT, WEAPON_SINGLESHOTGUN, WEAPON_TOMMYGUN}, {-1, -1},
                   {WEAPON_COLT, WEAPON_SINGLESHOTGUN}, TRUE},
        SelectCase{"NextSkipsWeaponsWithoutAmmunition", {WEAPON_COLT, WEAPON_KNIFE, WEAPON_SINGLESHOTGUN, WEAPON_TOMMYGUN},
                   {-1}, {WEAPON_TOMMYGUN}, TRUE, 0},
        // Put away, then next starts from no weapon and finds the knife at worst.
        SelectCase{"PutAwayThenNext", {WEAPON_COLT, WEAPON_KNIFE}, {0, -1}, {WEAPON_NONE, WEAPON_KNIFE}, TRUE},
        // The best weapon stops at a usable one that is in hand already: nothing to change.
        SelectCase{"BestKeepsAMinigunWithBullets", {WEAPON_MINIGUN, WEAPON_KNIFE, WEAPON_TOMMYGUN}, {-4}, {WEAPON_MINIGUN}, FALSE},
        SelectCase{"BestAfterTheRocketsTheGrenades", {WEAPON_ROCKETLAUNCHER, WEAPON_KNIFE, WEAPON_GRENADELAUNCHER, WEAPON_MINIGUN},
                   {-4}, {WEAPON_GRENADELAUNCHER}, TRUE, 10, 10, 0},
        SelectCase{"BestAfterTheRocketsWithoutGrenadesTheMinigun",
                   {WEAPON_ROCKETLAUNCHER, WEAPON_KNIFE, WEAPON_GRENADELAUNCHER, WEAPON_MINIGUN}, {-4}, {WEAPON_MINIGUN}, TRUE, 10,
                   10, 0, 0},
        SelectCase{"BestAfterTheLaserTheFlamerBeforeTheMinigun", {WEAPON_LASER, WEAPON_KNIFE, WEAPON_FLAMER, WEAPON_MINIGUN},
                   {-4}, {WEAPON_FLAMER}, TRUE, 10, 10, 10, 10, 0},
        // The chainsaw, the sniper and the cannon are never the best.
        SelectCase{"BestNeverTheChainsawSniperOrCannon", {WEAPON_COLT, WEAPON_KNIFE, WEAPON_CHAINSAW, WEAPON_SNIPER, WEAPON_IRONCANNON},
                   {-4}, {WEAPON_COLT}, FALSE}),
    [](const ::testing::TestParamInfo<SelectCase> &info) { return std::string(info.param.strName); });

// A saved or sent inventory where nothing is usable, with no weapon or 15 wanted: the cycle is walked
// once and the wanted weapon stays, instead of going round for ever.
TEST_F(WeaponsSelectionTest, NextAndPreviousEndWhenNothingIsUsable) {
  for (INDEX iWanted : {(INDEX)WEAPON_NONE, (INDEX)WEAPON_LAST, (INDEX)WEAPON_COLT}) {
    m_ppw->m_iAvailableWeapons = 0;
    m_ppw->m_iWantedWeapon = (WeaponType)iWanted;
    m_ppw->m_bChangeWeaponRequested = FALSE;
    EXPECT_EQ(m_ppw->FindWeaponInDirection(+1), iWanted);
    EXPECT_EQ(m_ppw->FindWeaponInDirection(-1), iWanted);
    m_ppw->SelectWeaponChange(-1);
    m_ppw->SelectWeaponChange(-2);
    EXPECT_EQ(m_ppw->m_iWantedWeapon, iWanted);
    EXPECT_FALSE(m_ppw->m_bChangeWeaponRequested) << iWanted;
  }
}

// Only weapons 1 to 14 are ever owned or usable, whatever the mask holds.
TEST_F(WeaponsSelectionTest, OnlyWeaponNumbersAreOwnedOrUsable) {
  m_ppw->m_iAvailableWeapons = -1;
  for (INDEX w : {0, 15, 16, -1, 32, INT_MIN}) {
    EXPECT_FALSE(m_ppw->IsOwned(w)) << w;
    EXPECT_FALSE(m_ppw->WeaponSelectOk(w)) << w;
  }
  EXPECT_FALSE(m_ppw->m_bChangeWeaponRequested);
  EXPECT_TRUE(m_ppw->WeaponSelectOk(WEAPON_KNIFE)) << "the weapon in hand is accepted without a change";
  EXPECT_FALSE(m_ppw->m_bChangeWeaponRequested);
}

// The weapons' keys, their other weapons, their places in the cycle and their pairs.
TEST_F(WeaponsSelectionTest, TheWeaponTables) {
  struct Row {
    INDEX iWeapon, iSlot, iAlt, iCycle, iPrimaryToSecondary, iSecondaryToPrimary;
  };
  const Row ar[] = {
    {0, 0, 0, 0, 0, 0},    {1, 1, 10, 1, 1, 10},  {10, 1, 1, 2, 1, 10},  {2, 2, 3, 3, 2, 3},     {3, 2, 2, 4, 2, 3},
    {4, 3, 5, 5, 4, 5},    {5, 3, 4, 6, 4, 5},    {6, 4, 7, 7, 6, 7},    {7, 4, 6, 8, 6, 7},     {8, 5, 9, 9, 9, 8},
    {9, 5, 8, 10, 9, 8},   {11, 6, 13, 11, 11, 13}, {13, 6, 11, 12, 11, 13}, {12, 7, 12, 13, 12, 12}, {14, 8, 14, 14, 14, 14},
    {15, 0, 0, 15, 15, 15},
  };
  for (const Row &r : ar) {
    EXPECT_EQ(CPlayerWeapons::GetSelectedWeapon(r.iWeapon), r.iSlot) << r.iWeapon;
    EXPECT_EQ(CPlayerWeapons::GetAltWeapon(r.iWeapon), r.iAlt) << r.iWeapon;
    EXPECT_EQ(m_ppw->FindRemapedPos(r.iWeapon), r.iCycle) << r.iWeapon;
    EXPECT_EQ(CPlayerWeapons::PrimaryToSecondary(r.iWeapon), r.iPrimaryToSecondary) << r.iWeapon;
    EXPECT_EQ(CPlayerWeapons::SecondaryToPrimary(r.iWeapon), r.iSecondaryToPrimary) << r.iWeapon;
  }
  EXPECT_EQ(m_ppw->FindRemapedPos(99), 0);
  const INDEX aiStronger[] = {0, 10, 3, 5, 7, 8, 11, 12, 14, 0};
  for (INDEX iSlot = 0; iSlot <= 9; iSlot++) EXPECT_EQ(CPlayerWeapons::GetStrongerWeapon(iSlot), aiStronger[iSlot]) << iSlot;
  EXPECT_EQ(CPlayerWeapons::GetStrongerWeapon(-1), WEAPON_NONE);
}

// A key pressed by the player reaches the weapons through its action, and the weapon comes up.
TEST_F(WeaponsSelectionTest, APlayersKeySelectsThroughItsAction) {
  Arm({WEAPON_KNIFE, WEAPON_COLT, WEAPON_TOMMYGUN});
  Tick(Act(FLOAT3D(0, 0, 0), 4UL << 14));
  Tick();
  EXPECT_EQ(m_ppw->m_iWantedWeapon, WEAPON_TOMMYGUN);
  EXPECT_GE(TicksUntilIdle(), 1);
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_TOMMYGUN);
}

}  // namespace
