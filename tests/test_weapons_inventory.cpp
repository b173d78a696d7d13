// The inventory: what a start marker gives and takes and the maxima the session makes, weapon and
// ammunition items and packs with their picked-up texts and mana, the weapon dropped at death, the two
// cheats, and what the HUD reads; with the faults of level and session data mended.
#include "WeaponsHarness.h"
#include <Vorlund/Items/WeaponItem.h>
#include <climits>
#include <cmath>
#include <ostream>

namespace {

// The tests built on this fixture start with a joined, armed player: m_ppl is that player and
// m_ppw the weapons whose counts they read and set directly. WeaponItemTest does not derive from
// it, because it joins with a player class of its own and must not join twice.
class WeaponsInventoryTest : public WeaponsTest {
protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    // The base SetUp has to run first, since joining needs what it prepares.
    JoinArmed();
  }
  // Takes the type as a plain INDEX and casts it, so that a test can also offer a number that no
  // row stands for, such as the 0 in TheObsoleteTypeAndTheBackPack.
  static EAmmoItem Ammo(INDEX iType, INDEX iQuantity) {
    EAmmoItem e;
    e.eAmmoType = (AmmoItemType)iType;
    e.iQuantity = iQuantity;
    return e;
  }
  // Needs all eight amounts, as ai[0] to ai[7] are read without a check of the size. The order
  // here is shells first and bullets second, while Counts() and Maxima() put bullets first, so the
  // two kinds of list cannot be swapped.
  static EAmmoPackItem Pack(std::vector<INDEX> ai) {
    EAmmoPackItem e;
    e.iShells = ai[0];
    e.iBullets = ai[1];
    e.iRockets = ai[2];
    e.iGrenades = ai[3];
    e.iNapalm = ai[4];
    e.iElectricity = ai[5];
    e.iIronBalls = ai[6];
    e.iSniperBullets = ai[7];
    return e;
  }
  // Offered as an item does, through the player.
  BOOL Offer(const CEntityEvent &ee) { return static_cast<CEntity *>(m_ppl)->ReceiveItem(ee); }
};

// ---- start markers

struct InitCase {
  // Doubles as the test's name through the generator at the end of the suite, so it must be unique
  // within the suite and hold letters and digits only, as googletest demands. PrintTo, found by
  // argument-dependent lookup, prints it in failures instead of the struct's raw bytes.
  const char *strName;
  friend void PrintTo(const InitCase &c, std::ostream *os) { *os << c.strName; }
  // One bit a weapon: 0x3 is the knife and the colt together, 0x8 the single shotgun, 0x20 the
  // tommygun, 0x40 the minigun.
  ULONG ulGive;
  // The share of a kind's maximum that comes with a weapon, with the weapon's minimum as the
  // floor: for the shotgun, 0 gives its 10 shells and 0.5 gives 50 of 100.
  FLOAT fRatio;
  // Goes into the session's SP_AMMO_QUANTITY, which scales the maxima and not the amounts given.
  FLOAT fFactor;
  ULONG ulOwned;
  WeaponType wtInHand;
  // In the order of Counts(): bullets, shells, rockets, grenades, napalm, electricity, iron balls,
  // sniper bullets. The maxima follow the same order.
  std::vector<INDEX> aiCounts;
  std::vector<INDEX> aiMaxima;
  // What the given ammunition earns, counted from a player who joined with no mana: 10 shells at 7
  // each are 70.
  INDEX iMana;
};
class WeaponsInitializeTest : public WeaponsInventoryTest, public ::testing::WithParamInterface<InitCase> {};

// The maxima at a factor of 1, in the order of Counts(). A kind's expected maximum elsewhere is
// this number times the factor, stopped at 999.
const std::vector<INDEX> _aiBase = {500, 100, 50, 50, 500, 400, 30, 50};

// The knife and the colt are always owned, only the fourteen weapon bits count, each new weapon brings
// its ammunition (against the maxima before the session scales them), and the best weapon is in hand.
TEST_P(WeaponsInitializeTest, GivesWeaponsTheirAmmunitionAndScalesTheMaxima) {
  const InitCase &c = GetParam();
  // Must come before InitializeWeapons, which is where the factor is applied to the maxima;
  // setting it afterwards would leave them as they were.
  SessionFloat(SP_AMMO_QUANTITY, c.fFactor);
  // The arguments are the weapon bits to give, the weapon bits to take, the flags of the
  // ammunition to take, and the ratio. This suite only gives; the taking is tested separately
  // below.
  m_ppw->InitializeWeapons((INDEX)c.ulGive, 0, 0, c.fRatio);
  // The owned weapons are kept in a signed INDEX, so the cast brings both sides to the same
  // unsigned type for the comparison.
  EXPECT_EQ((ULONG)m_ppw->m_iAvailableWeapons, c.ulOwned);
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, c.wtInHand);
  // Current and wanted weapon agree and no change is requested, so no weapon change is left to run
  // after the marker.
  EXPECT_EQ(m_ppw->m_iWantedWeapon, c.wtInHand);
  EXPECT_FALSE(m_ppw->m_bChangeWeaponRequested);
  EXPECT_EQ(Counts(), c.aiCounts);
  EXPECT_EQ(Maxima(), c.aiMaxima);
  EXPECT_EQ(m_ppl->m_iMana, c.iMana);
}

// EveryWeapon adds up what weapons share: 50 + 100 bullets for the tommygun and the minigun, 10 +
// 20 shells for the two shotguns. Its mana is 150 for bullets, 30 × 7 for shells, 5 × 15 for
// rockets, 5 × 10 for grenades, 50 × 1.5 each for napalm and electricity, 70 for the iron ball and
// 15 for sniper bullets. The best weapon is not the one with the highest bit: 0x3FFF ends with the
// minigun, and 0x80 alone leaves the colt in hand. A factor of 3 turns 500 into 999 and not 1500,
// but 30 into 90.
INSTANTIATE_TEST_SUITE_P(
    Markers, WeaponsInitializeTest,
    ::testing::Values(
        InitCase{.strName = "NothingGivenStillTheKnifeAndTheColt", .ulGive = 0, .fRatio = 0, .fFactor = 1,
                 .ulOwned = 0x3, .wtInHand = WEAPON_COLT, .aiCounts = {0, 0, 0, 0, 0, 0, 0, 0}, .aiMaxima = _aiBase,
                 .iMana = 0},
        InitCase{.strName = "BitsPastTheIronCannonOwnNothing", .ulGive = 0xFFFFC000, .fRatio = 0, .fFactor = 1,
                 .ulOwned = 0x3, .wtInHand = WEAPON_COLT, .aiCounts = {0, 0, 0, 0, 0, 0, 0, 0}, .aiMaxima = _aiBase,
                 .iMana = 0},
        InitCase{.strName = "AShotgunWithItsMinimum", .ulGive = 0x8, .fRatio = 0, .fFactor = 1, .ulOwned = 0xB,
                 .wtInHand = WEAPON_SINGLESHOTGUN, .aiCounts = {0, 10, 0, 0, 0, 0, 0, 0}, .aiMaxima = _aiBase,
                 .iMana = 70},
        InitCase{.strName = "AShotgunAtHalfItsMaximum", .ulGive = 0x8, .fRatio = 0.5f, .fFactor = 1, .ulOwned = 0xB,
                 .wtInHand = WEAPON_SINGLESHOTGUN, .aiCounts = {0, 50, 0, 0, 0, 0, 0, 0}, .aiMaxima = _aiBase,
                 .iMana = 350},
        InitCase{.strName = "TwoGunsShareTheirBullets", .ulGive = 0x60, .fRatio = 0, .fFactor = 1, .ulOwned = 0x63,
                 .wtInHand = WEAPON_MINIGUN, .aiCounts = {150, 0, 0, 0, 0, 0, 0, 0}, .aiMaxima = _aiBase, .iMana = 150},
        InitCase{.strName = "EveryWeapon", .ulGive = 0x3FFF, .fRatio = 0, .fFactor = 1, .ulOwned = 0x3FFF,
                 .wtInHand = WEAPON_MINIGUN, .aiCounts = {150, 30, 5, 5, 50, 50, 1, 15}, .aiMaxima = _aiBase,
                 .iMana = 150 + 210 + 75 + 50 + 75 + 75 + 70 + 15},
        InitCase{.strName = "AFactorOfOneAndAHalf", .ulGive = 0, .fRatio = 0, .fFactor = 1.5f, .ulOwned = 0x3,
                 .wtInHand = WEAPON_COLT, .aiCounts = {0, 0, 0, 0, 0, 0, 0, 0},
                 .aiMaxima = {750, 150, 75, 75, 750, 600, 45, 75}, .iMana = 0},
        InitCase{.strName = "AFactorOfThreeStopsAt999", .ulGive = 0, .fRatio = 0, .fFactor = 3, .ulOwned = 0x3,
                 .wtInHand = WEAPON_COLT, .aiCounts = {0, 0, 0, 0, 0, 0, 0, 0},
                 .aiMaxima = {999, 300, 150, 150, 999, 999, 90, 150}, .iMana = 0},
        InitCase{.strName = "AFactorBelowOneCountsAsOne", .ulGive = 0, .fRatio = 0, .fFactor = 0.5f, .ulOwned = 0x3,
                 .wtInHand = WEAPON_COLT, .aiCounts = {0, 0, 0, 0, 0, 0, 0, 0}, .aiMaxima = _aiBase, .iMana = 0},
        // The ammunition that comes with a weapon is counted against the maxima before the factor.
        InitCase{.strName = "ARatioCountsAgainstTheUnscaledMaximum", .ulGive = 0x20, .fRatio = 1, .fFactor = 3,
                 .ulOwned = 0x23, .wtInHand = WEAPON_TOMMYGUN, .aiCounts = {500, 0, 0, 0, 0, 0, 0, 0},
                 .aiMaxima = {999, 300, 150, 150, 999, 999, 90, 150}, .iMana = 500},
        // Session data out of range: not a number counts as 1, a huge factor makes every maximum the top.
        InitCase{.strName = "AFactorThatIsNoNumberCountsAsOne", .ulGive = 0, .fRatio = 0, .fFactor = NAN,
                 .ulOwned = 0x3, .wtInHand = WEAPON_COLT, .aiCounts = {0, 0, 0, 0, 0, 0, 0, 0}, .aiMaxima = _aiBase,
                 .iMana = 0},
        InitCase{.strName = "AHugeFactorStopsAt999", .ulGive = 0, .fRatio = 0, .fFactor = 1e30f, .ulOwned = 0x3,
                 .wtInHand = WEAPON_COLT, .aiCounts = {0, 0, 0, 0, 0, 0, 0, 0},
                 .aiMaxima = {999, 999, 999, 999, 999, 999, 999, 999}, .iMana = 0},
        // Level data out of range: a huge ratio fills the kind and earns what its amount is worth, no more
        // than an INDEX holds; one that is no number gives the minimum.
        InitCase{.strName = "AHugeRatioFillsTheKind", .ulGive = 0x80, .fRatio = 1e30f, .fFactor = 1, .ulOwned = 0x83,
                 .wtInHand = WEAPON_COLT, .aiCounts = {0, 0, 50, 0, 0, 0, 0, 0}, .aiMaxima = _aiBase, .iMana = INT_MAX},
        InitCase{.strName = "ARatioThatIsNoNumberGivesTheMinimum", .ulGive = 0x80, .fRatio = NAN, .fFactor = 1,
                 .ulOwned = 0x83, .wtInHand = WEAPON_COLT, .aiCounts = {0, 0, 5, 0, 0, 0, 0, 0}, .aiMaxima = _aiBase,
                 .iMana = 75}),
    [](const ::testing::TestParamInfo<InitCase> &info) { return std::string(info.param.strName); });

// A weapon owned before brings no ammunition again; taken weapons and the named kinds go, and the
// maxima hold their last scaling.
TEST_F(WeaponsInventoryTest, TakingWeaponsAndAmmunitionAndGivingAgain) {
  // With a ratio of 0 each weapon brings its minimum, 10 shells and 5 rockets.
  m_ppw->InitializeWeapons(0x8 | 0x80, 0, 0, 0);
  EXPECT_EQ(Counts(), (std::vector<INDEX>{0, 10, 5, 0, 0, 0, 0, 0}));
  // Giving the shotgun a second time would make 20 shells if ownership were not looked at first.
  m_ppw->InitializeWeapons(0x8, 0, 0, 0);
  EXPECT_EQ(m_ppw->m_iShells, 10) << "the shotgun was owned";
  // The knife and the colt cannot be taken; 0x40 of the ammunition flags names nothing.
  m_ppw->InitializeWeapons(0, 0x3FFF, 0x02 | 0x40, 0);
  EXPECT_EQ(m_ppw->m_iAvailableWeapons, 3);
  // Flag 0x02 took the shells alone. The 5 rockets stay although their launcher was just taken:
  // weapons and ammunition are removed independently of each other.
  EXPECT_EQ(Counts(), (std::vector<INDEX>{0, 0, 5, 0, 0, 0, 0, 0}));
  // With all the low flags set the remaining rockets go too, again without harm from the flag that
  // names nothing.
  m_ppw->InitializeWeapons(0, 0, 0x1FF, 0);
  EXPECT_EQ(Counts(), (std::vector<INDEX>{0, 0, 0, 0, 0, 0, 0, 0}));
}

// Set up at once: the model of the weapon in hand, its default pose, the body's weapon, the owned
// weapons' resources and the minigun's barrels at rest.
TEST_F(WeaponsInventoryTest, InitializingSetsTheWeaponUpAtOnce) {
  // Values other than 0 are put in beforehand, so that the zeros checked at the end prove a reset
  // and not just an untouched start.
  m_ppw->m_fMinigunAngle = m_ppw->m_fMinigunAngleLast = m_ppw->m_fMinigunSpinSpeed = 33;
  m_ppw->m_fChargeOffset = 0.3f;
  // Joining has already written animator lines to the log and recorded precaches, so both are
  // marked here and only what follows is judged.
  const size_t iMark = Mark();
  const size_t iPrecaches = _pRecorder->rec_apPrecaches.size();
  m_ppw->InitializeWeapons(0x20, 0, 0, 0);
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_TOMMYGUN);
  EXPECT_EQ(CTString(m_ppw->m_moWeapon.GetName()), "Models\\Weapons\\TommyGun\\TommyGun.mdl");
  EXPECT_EQ(m_ppw->m_moWeapon.GetAnim(), 2);
  // The order counts: the old weapon has to leave the body before the new one is attached. Exactly
  // one of each is expected.
  EXPECT_EQ(Lines(iMark, "animator: "), (std::vector<std::string>{"animator: RemoveWeapon\n", "animator: SetWeapon\n"}));
  // Checks only that something more was precached, not which resources, so a change to the
  // weapons' resource lists does not break the test.
  EXPECT_GT(_pRecorder->rec_apPrecaches.size(), iPrecaches);
  EXPECT_EQ((std::vector<FLOAT>{m_ppw->m_fMinigunAngle, m_ppw->m_fMinigunAngleLast, m_ppw->m_fMinigunSpinSpeed, m_ppw->m_fChargeOffset}),
            (std::vector<FLOAT>{0, 0, 0, 0}));
}

TEST_F(WeaponsInventoryTest, ARebirthLeavesTheKnifeTheColtAndTheMaxima) {
  SessionFloat(SP_AMMO_QUANTITY, 2);
  // A ratio of 1 with all weapons fills the inventory, which gives ClearWeapons something to
  // remove in each kind.
  m_ppw->InitializeWeapons(0x3FFF, 0, 0, 1);
  // Partly spent, to show that a rebirth also reloads the colt to its 6 rounds.
  m_ppw->m_iColtRounds = 2;
  m_ppw->ClearWeapons();
  EXPECT_EQ(m_ppw->m_iAvailableWeapons, 3);
  EXPECT_EQ(m_ppw->m_iColtRounds, 6);
  EXPECT_EQ(Counts(), (std::vector<INDEX>{0, 0, 0, 0, 0, 0, 0, 0}));
  // ClearWeapons empties the counts but leaves the maxima as the factor of 2 made them: 100 shells
  // became 200, while 500 bullets would be 1000 and stop at 999.
  EXPECT_EQ(Maxima(), (std::vector<INDEX>{999, 200, 100, 100, 999, 800, 60, 100}));
}

// ---- weapon items

struct ItemCase {
  const char *strName;
  friend void PrintTo(const ItemCase &c, std::ostream *os) { *os << c.strName; }
  // Kept as an INDEX like the helper's parameter, since other tests pass numbers that are no item
  // type.
  INDEX iItem;
  WeaponType wtGiven;
  const char *strText;
  // The message file expected in the log. A text of length zero means that no message line may
  // appear at all.
  const char *strMessage;
  std::vector<INDEX> aiCounts;
  INDEX iMana;
};
// The player tells which computer messages reach it.
class WeaponItemTest : public WeaponsTest, public ::testing::WithParamInterface<ItemCase> {
protected:
  // Joins at the origin with a test player class in place of the default one; its "player:
  // computer message" lines are what these tests read from the log.
  void SetUp() override {
    WeaponsTest::SetUp();
    JoinArmed(FLOAT3D(0, 0, 0), TRUE, "Classes\\TestMessagePlayer.ecl");
  }
};

// Always taken: the weapon with its minimum ammunition, its picked-up text and, in a cooperative game,
// its message.
TEST_P(WeaponItemTest, GivesItsWeaponTextAndMessage) {
  const ItemCase &c = GetParam();
  // Set before the pickup, because it decides whether a message is sent for the weapon.
  Session(SP_COOPERATIVE, 1);
  const size_t iMark = Mark();
  EXPECT_TRUE(static_cast<CEntity *>(m_ppl)->ReceiveItem(WeaponItem(c.iItem)));
  EXPECT_TRUE(m_ppw->IsOwned(c.wtGiven));
  EXPECT_EQ(Counts(), c.aiCounts);
  EXPECT_EQ(m_ppl->m_iMana, c.iMana);
  EXPECT_EQ(m_ppl->m_strPickedName, CTString(c.strText));
  // A weapon item shows its name without an amount, unlike an ammunition item, where the amount is
  // the quantity.
  EXPECT_EQ(m_ppl->m_fPickedAmount, 0.0f);
  // The log is read after a tick, so that a message delivered as an event has had time to reach
  // the player.
  Tick();
  const std::vector<std::string> astrMessages = Lines(iMark, "player: computer message");
  // Both branches compare the complete list of message lines, so a second or unexpected message
  // fails as well.
  if (c.strMessage[0] == 0) EXPECT_TRUE(astrMessages.empty());
  else EXPECT_EQ(astrMessages, (std::vector<std::string>{std::string("player: computer message '") + c.strMessage + "'\n"}));
}

// Ammunition that comes with a weapon is not always worth what the same ammunition is worth as an
// item. Bullets, shells, rockets and iron balls agree (10 shells give 70 either way), but five
// grenades earn 50 here and 75 as an item, and 50 cells earn 75 here where a single cell item unit
// is worth 25. Changing one set of values therefore does not change the other.
INSTANTIATE_TEST_SUITE_P(
    Items, WeaponItemTest,
    ::testing::Values(
        ItemCase{.strName = "Colt", .iItem = WIT_COLT, .wtGiven = WEAPON_COLT, .strText = "Shofield .45 w/ TMAR",
                 .strMessage = "Data\\Messages\\Weapons\\colt.txt", .aiCounts = {0, 0, 0, 0, 0, 0, 0, 0}, .iMana = 0},
        ItemCase{.strName = "SingleShotgun", .iItem = WIT_SINGLESHOTGUN, .wtGiven = WEAPON_SINGLESHOTGUN,
                 .strText = "12 Gauge Pump Action Shotgun", .strMessage = "Data\\Messages\\Weapons\\singleshotgun.txt",
                 .aiCounts = {0, 10, 0, 0, 0, 0, 0, 0}, .iMana = 70},
        ItemCase{.strName = "DoubleShotgun", .iItem = WIT_DOUBLESHOTGUN, .wtGiven = WEAPON_DOUBLESHOTGUN,
                 .strText = "Double Barrel Coach Gun", .strMessage = "Data\\Messages\\Weapons\\doubleshotgun.txt",
                 .aiCounts = {0, 20, 0, 0, 0, 0, 0, 0}, .iMana = 140},
        ItemCase{.strName = "Tommygun", .iItem = WIT_TOMMYGUN, .wtGiven = WEAPON_TOMMYGUN, .strText = "M1-A2 Tommygun",
                 .strMessage = "Data\\Messages\\Weapons\\tommygun.txt", .aiCounts = {50, 0, 0, 0, 0, 0, 0, 0},
                 .iMana = 50},
        ItemCase{.strName = "Minigun", .iItem = WIT_MINIGUN, .wtGiven = WEAPON_MINIGUN, .strText = "XM214-A Minigun",
                 .strMessage = "Data\\Messages\\Weapons\\minigun.txt", .aiCounts = {100, 0, 0, 0, 0, 0, 0, 0},
                 .iMana = 100},
        ItemCase{.strName = "RocketLauncher", .iItem = WIT_ROCKETLAUNCHER, .wtGiven = WEAPON_ROCKETLAUNCHER,
                 .strText = "XPML21 Rocket Launcher", .strMessage = "Data\\Messages\\Weapons\\rocketlauncher.txt",
                 .aiCounts = {0, 0, 5, 0, 0, 0, 0, 0}, .iMana = 75},
        // Five grenades at a hundred mana a unit: 50.
        ItemCase{.strName = "GrenadeLauncher", .iItem = WIT_GRENADELAUNCHER, .wtGiven = WEAPON_GRENADELAUNCHER,
                 .strText = "MKIII Grenade Launcher", .strMessage = "Data\\Messages\\Weapons\\grenadelauncher.txt",
                 .aiCounts = {0, 0, 0, 5, 0, 0, 0, 0}, .iMana = 50},
        ItemCase{.strName = "Sniper", .iItem = WIT_SNIPER, .wtGiven = WEAPON_SNIPER, .strText = "RAPTOR 16mm Sniper",
                 .strMessage = "DataMP\\Messages\\Weapons\\sniper.txt", .aiCounts = {0, 0, 0, 0, 0, 0, 0, 15},
                 .iMana = 15},
        ItemCase{.strName = "Flamer", .iItem = WIT_FLAMER, .wtGiven = WEAPON_FLAMER, .strText = "XOP Flamethrower",
                 .strMessage = "DataMP\\Messages\\Weapons\\flamer.txt", .aiCounts = {0, 0, 0, 0, 50, 0, 0, 0},
                 .iMana = 75},
        ItemCase{.strName = "Laser", .iItem = WIT_LASER, .wtGiven = WEAPON_LASER, .strText = "XL2 Lasergun",
                 .strMessage = "Data\\Messages\\Weapons\\laser.txt", .aiCounts = {0, 0, 0, 0, 0, 50, 0, 0},
                 .iMana = 75},
        ItemCase{.strName = "Chainsaw", .iItem = WIT_CHAINSAW, .wtGiven = WEAPON_CHAINSAW,
                 .strText = "'Bonecracker' P-LAH Chainsaw", .strMessage = "DataMP\\Messages\\Weapons\\chainsaw.txt",
                 .aiCounts = {0, 0, 0, 0, 0, 0, 0, 0}, .iMana = 0},
        ItemCase{.strName = "Cannon", .iItem = WIT_CANNON, .wtGiven = WEAPON_IRONCANNON, .strText = "TLR Cannon",
                 .strMessage = "Data\\Messages\\Weapons\\cannon.txt", .aiCounts = {0, 0, 0, 0, 0, 0, 1, 0},
                 .iMana = 70},
        // The obsolete type gives the weapon of its own number, and shows and sends nothing.
        ItemCase{.strName = "Obsolete", .iItem = WIT_OBSOLETE, .wtGiven = WEAPON_SNIPER, .strText = "",
                 .strMessage = "", .aiCounts = {0, 0, 0, 0, 0, 0, 0, 15}, .iMana = 15}),
    [](const ::testing::TestParamInfo<ItemCase> &info) { return std::string(info.param.strName); });

// A second colt makes the pair, with the colt's text and message.
TEST_F(WeaponItemTest, ASecondColtMakesThePair) {
  Session(SP_COOPERATIVE, 1);
  // Resets ownership to the knife and one colt, so the item is certain to be the second colt and
  // the pair is not owned yet.
  m_ppw->m_iAvailableWeapons = 3;
  const size_t iMark = Mark();
  EXPECT_TRUE(static_cast<CEntity *>(m_ppl)->ReceiveItem(WeaponItem(WIT_COLT)));
  EXPECT_TRUE(m_ppw->IsOwned(WEAPON_DOUBLECOLT));
  EXPECT_EQ(m_ppl->m_strPickedName, CTString("Shofield .45 w/ TMAR"));
  Tick();
  EXPECT_EQ(Lines(iMark, "player: computer message"),
            (std::vector<std::string>{"player: computer message 'Data\\Messages\\Weapons\\colt.txt'\n"}));
}

// Outside cooperative games no message comes; an item type nobody knows gives nothing and stays.
TEST_F(WeaponItemTest, NoMessageInDeathmatchAndNothingForAnUnknownItem) {
  const size_t iMark = Mark();
  EXPECT_TRUE(static_cast<CEntity *>(m_ppl)->ReceiveItem(WeaponItem(WIT_LASER)));
  Tick();
  EXPECT_TRUE(Lines(iMark, "player: computer message").empty());
  // The snapshots are taken after the laser and its cells came in, so the loop compares with the
  // inventory as it stands and not with an empty one.
  const INDEX iOwned = m_ppw->m_iAvailableWeapons;
  const std::vector<INDEX> aiCounts = Counts();
  for (INDEX iItem : {0, 14, -1, INT_MAX}) {
    // FALSE is the answer that leaves the item in the level, and it has to come without a change
    // to weapons or ammunition.
    EXPECT_FALSE(static_cast<CEntity *>(m_ppl)->ReceiveItem(WeaponItem(iItem))) << iItem;
    EXPECT_EQ(m_ppw->m_iAvailableWeapons, iOwned);
    EXPECT_EQ(Counts(), aiCounts);
  }
}

struct AutoSelectCase {
  const char *strName;
  friend void PrintTo(const AutoSelectCase &c, std::ostream *os) { *os << c.strName; }
  // 0 takes up a weapon not owned before, 1 none, 2 whatever is picked up, 3 one better than the
  // weapon in hand; other values act like 1.
  INDEX iSetting;
  BOOL bOwnedBefore;
  WeaponType wtInHand;
  INDEX iItem;
  // Whether the offered weapon should end up in hand; if not, wtInHand should still be there.
  BOOL bChanges;
};
class WeaponAutoSelectTest : public WeaponsInventoryTest, public ::testing::WithParamInterface<AutoSelectCase> {};

// The player's setting decides whether a weapon picked up comes into the hand.
TEST_P(WeaponAutoSelectTest, ThePlayersSettingDecides) {
  const AutoSelectCase &c = GetParam();
  // Has to be set before the item is offered, since the choice is made on the pickup. The setting
  // is stored as a signed byte, hence the cast.
  m_ppl->GetSettings()->ps_iWeaponAutoSelect = (SBYTE)c.iSetting;
  // The weapon in hand comes first. In the cases that start with the colt it is listed twice,
  // which must not matter.
  Arm({c.wtInHand, WEAPON_KNIFE, WEAPON_COLT});
  // Adds both weapons the cases offer, so one line serves each case whichever item it uses.
  if (c.bOwnedBefore) m_ppw->m_iAvailableWeapons |= (INDEX)(WeaponBit(WEAPON_TOMMYGUN) | WeaponBit(WEAPON_SINGLESHOTGUN));
  EXPECT_TRUE(Offer(WeaponItem(c.iItem)));
  // A weapon change takes several ticks, and reading the current weapon before it has ended would
  // still show the old one.
  TicksUntilIdle();
  // Maps the item back to its weapon for the two items used here. A case with a third item would
  // be expected to give the shotgun unless this mapping is extended.
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, c.bChanges ? (c.iItem == WIT_TOMMYGUN ? WEAPON_TOMMYGUN : WEAPON_SINGLESHOTGUN) : c.wtInHand);
}

// With setting 3 ownership does not matter, the ranking does: the tommygun replaces the colt
// although owned before, and the shotgun does not replace the minigun.
INSTANTIATE_TEST_SUITE_P(
    Settings, WeaponAutoSelectTest,
    ::testing::Values(AutoSelectCase{.strName = "NewWeaponsOnlyANewOne", .iSetting = 0, .bOwnedBefore = FALSE,
                                     .wtInHand = WEAPON_COLT, .iItem = WIT_TOMMYGUN, .bChanges = TRUE},
                      AutoSelectCase{.strName = "NewWeaponsOnlyNotAnOwnedOne", .iSetting = 0, .bOwnedBefore = TRUE,
                                     .wtInHand = WEAPON_COLT, .iItem = WIT_TOMMYGUN, .bChanges = FALSE},
                      AutoSelectCase{.strName = "Never", .iSetting = 1, .bOwnedBefore = FALSE, .wtInHand = WEAPON_COLT,
                                     .iItem = WIT_TOMMYGUN, .bChanges = FALSE},
                      AutoSelectCase{.strName = "Always", .iSetting = 2, .bOwnedBefore = TRUE, .wtInHand = WEAPON_COLT,
                                     .iItem = WIT_TOMMYGUN, .bChanges = TRUE},
                      AutoSelectCase{.strName = "BetterALaterOne", .iSetting = 3, .bOwnedBefore = TRUE,
                                     .wtInHand = WEAPON_COLT, .iItem = WIT_TOMMYGUN, .bChanges = TRUE},
                      AutoSelectCase{.strName = "BetterNotAnEarlierOne", .iSetting = 3, .bOwnedBefore = TRUE,
                                     .wtInHand = WEAPON_MINIGUN, .iItem = WIT_SINGLESHOTGUN, .bChanges = FALSE},
                      AutoSelectCase{.strName = "AnyOtherValueNever", .iSetting = 7, .bOwnedBefore = FALSE,
                                     .wtInHand = WEAPON_COLT, .iItem = WIT_TOMMYGUN, .bChanges = FALSE}),
    [](const ::testing::TestParamInfo<AutoSelectCase> &info) { return std::string(info.param.strName); });

// ---- ammunition items and packs

TEST_F(WeaponsInventoryTest, AFullKindRefusesTheItemAndAlmostFullTakesAllOfIt) {
  // 100 is the maximum for shells at a factor of 1, so there is no room for even one more.
  m_ppw->m_iShells = 100;
  EXPECT_FALSE(Offer(Ammo(AIT_SHELLS, 10)));
  EXPECT_EQ(m_ppw->m_iShells, 100);
  m_ppw->m_iShells = 99;
  EXPECT_TRUE(Offer(Ammo(AIT_SHELLS, 10)));
  EXPECT_EQ(m_ppw->m_iShells, 100);
  EXPECT_EQ(m_ppl->m_strPickedName, CTString("Shells"));
  // The amount shown is the item's 10, although only one shell fitted; the mana below follows the
  // same rule, 10 shells at 7 each.
  EXPECT_EQ(m_ppl->m_fPickedAmount, 10.0f);
  EXPECT_EQ(m_ppl->m_iMana, 70) << "the whole item's worth";
  // Above the maximum (a lowered maximum), refused and set back to it.
  m_ppw->m_iShells = 150;
  EXPECT_FALSE(Offer(Ammo(AIT_SHELLS, 1)));
  // A refusal can still change the count: the offer returned FALSE, yet 150 was brought down to
  // 100.
  EXPECT_EQ(m_ppw->m_iShells, 100);
}

struct AmmoCase {
  INDEX iItem;
  const char *strText;
  INDEX iKind;  // in the counts' order
  // In tenths of a mana point, so that a bullet's 10 means one point.
  INDEX iManaPerUnit;
};

TEST_F(WeaponsInventoryTest, EachKindHasItsTextAndMana) {
  const AmmoCase ac[] = {{AIT_BULLETS, "Bullets", 0, 10}, {AIT_SHELLS, "Shells", 1, 70}, {AIT_ROCKETS, "Rockets", 2, 150},
                         {AIT_GRENADES, "Grenades", 3, 150}, {AIT_NAPALM, "Napalm", 4, 200}, {AIT_ELECTRICITY, "Cells", 5, 250},
                         {AIT_IRONBALLS, "Cannonballs", 6, 700}, {AIT_SNIPERBULLETS, "Sniper bullets", 7, 200}};
  for (const AmmoCase &c : ac) {
    // Mana piles up over the loop, so each kind is judged by the difference from here.
    const INDEX iMana = m_ppl->m_iMana;
    ASSERT_TRUE(Offer(Ammo(c.iItem, 5))) << c.strText;
    EXPECT_EQ(Counts()[c.iKind], 5) << c.strText;
    EXPECT_EQ(m_ppl->m_strPickedName, CTString(c.strText));
    // Five rockets make 5 × 150 / 10 = 75, five cells 5 × 250 / 10 = 125.
    EXPECT_EQ(m_ppl->m_iMana - iMana, 5 * c.iManaPerUnit / 10) << c.strText;
  }
}

// A level's quantity past what an INDEX holds fills the kind; its worth in mana stops at the top too.
TEST_F(WeaponsInventoryTest, AHugeQuantityFillsTheKindWithoutOverflowing) {
  // Starting above 0 matters: 50 + INT_MAX does not fit an INDEX, so a sum taken before the limit
  // would turn negative instead of stopping at 500.
  m_ppw->m_iBullets = 50;
  EXPECT_TRUE(Offer(Ammo(AIT_BULLETS, INT_MAX)));
  EXPECT_EQ(m_ppw->m_iBullets, 500);
  EXPECT_EQ(m_ppl->m_iMana, INT_MAX);
  // The first offer tests the item's worth, this one the addition: the worth is already INT_MAX,
  // and adding it to 100 must stop there too.
  m_ppl->m_iMana = 100;
  EXPECT_TRUE(Offer(Ammo(AIT_IRONBALLS, INT_MAX)));
  EXPECT_EQ(m_ppw->m_iIronBalls, 30);
  EXPECT_EQ(m_ppl->m_iMana, INT_MAX) << "the player's mana stops at the top";
}

TEST_F(WeaponsInventoryTest, TheObsoleteTypeAndTheBackPack) {
  const std::vector<INDEX> aiBefore = Counts();
  // Taken, so the item disappears, but it adds no ammunition. The exact mana checked after the
  // back pack shows that these two offers earned nothing either.
  EXPECT_TRUE(Offer(Ammo(AIT_OBSOLETE, 10)));
  EXPECT_TRUE(Offer(Ammo(0, 10))) << "a type without a row is taken without effect";
  EXPECT_EQ(Counts(), aiBefore);
  // The back pack scales with the session's factor as it stands, below 1 too.
  SessionFloat(SP_AMMO_QUANTITY, 0.5f);
  EXPECT_TRUE(Offer(Ammo(AIT_BACKPACK, 0)));
  EXPECT_EQ(Counts(), (std::vector<INDEX>{100, 10, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m_ppl->m_strPickedName, CTString("Ammo pack"));
  EXPECT_EQ(m_ppl->m_iMana, 10000000);
  // Empties the counts so that the next result comes from the second pack alone. The maxima are
  // still those of joining, as changing the factor does not rescale them by itself.
  m_ppw->ClearWeapons();
  SessionFloat(SP_AMMO_QUANTITY, 1);
  EXPECT_TRUE(Offer(Ammo(AIT_VALKORPACK, 0)));
  // The kinds this pack contains are filled to their maxima; napalm and sniper bullets are not
  // among them and stay at 0.
  EXPECT_EQ(Counts(), (std::vector<INDEX>{500, 100, 50, 50, 0, 400, 30, 0}));
}

TEST_F(WeaponsInventoryTest, InfiniteAmmunitionTakesEveryItemAndChangesNothing) {
  Session(SP_INFINITE_AMMO, 1);
  // Full on purpose: without the infinite setting this shell item would be refused, as the earlier
  // test shows.
  m_ppw->m_iShells = 100;
  EXPECT_TRUE(Offer(Ammo(AIT_SHELLS, 10)));
  EXPECT_TRUE(Offer(Ammo(AIT_ROCKETS, 10)));
  EXPECT_TRUE(Offer(Pack({10, 10, 10, 10, 10, 10, 10, 10})));
  EXPECT_EQ(Counts(), (std::vector<INDEX>{0, 100, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m_ppl->m_strPickedName, CTString(""));
}

struct PackCase {
  const char *strName;
  friend void PrintTo(const PackCase &c, std::ostream *os) { *os << c.strName; }
  // This order also fixes the order of the words in the text, so cells come before sniper bullets.
  std::vector<INDEX> aiPack;  // shells, bullets, rockets, grenades, napalm, electricity, iron balls, sniper bullets
  const char *strText;
};
class WeaponAmmoPackTest : public WeaponsInventoryTest, public ::testing::WithParamInterface<PackCase> {};

// The text lists the pack's own amounts after a blank, each kind followed by a comma but the last; more
// than four kinds are an "Ammo pack".
TEST_P(WeaponAmmoPackTest, ShowsWhatThePackHeld) {
  const PackCase &c = GetParam();
  // Leaves room for 5 shells, so the pack of 10 does not fit whole, and the text must still say 10
  // and not 5.
  m_ppw->m_iShells = 95;
  EXPECT_TRUE(Offer(Pack(c.aiPack)));
  EXPECT_EQ(std::string(m_ppl->m_strPickedName.c_str()), c.strText);
  // The amounts are already part of the text, so the separate amount stays 0.
  EXPECT_EQ(m_ppl->m_fPickedAmount, 0.0f);
  // A pack of 10 stops at the maximum of 100, one with a single shell gives 96, one without shells
  // leaves 95.
  EXPECT_EQ(m_ppw->m_iShells, std::min(95 + c.aiPack[0], 100));
}

// Four kinds are the longest list still written out; the fifth switches to the short name.
INSTANTIATE_TEST_SUITE_P(
    Packs, WeaponAmmoPackTest,
    ::testing::Values(PackCase{"ShellsAndBullets", {10, 50, 0, 0, 0, 0, 0, 0}, " 10 Shells, 50 Bullets"},
                      PackCase{"OneKind", {0, 0, 0, 0, 0, 0, 3, 0}, " 3 Cannonballs"},
                      PackCase{"FourKinds", {1, 2, 3, 4, 0, 0, 0, 0}, " 1 Shells, 2 Bullets, 3 Rockets, 4 Grenades"},
                      PackCase{"FiveKinds", {1, 2, 3, 4, 5, 0, 0, 0}, "Ammo pack"},
                      PackCase{"SniperBulletsAndCells", {0, 0, 0, 0, 0, 7, 0, 8}, " 7 Cells, 8 Sniper bullets"}),
    [](const ::testing::TestParamInfo<PackCase> &info) { return std::string(info.param.strName); });

TEST_F(WeaponsInventoryTest, APackOfFullKindsStays) {
  m_ppw->m_iShells = 100;
  m_ppw->m_iBullets = 500;
  EXPECT_FALSE(Offer(Pack({5, 5, 0, 0, 0, 0, 0, 0})));
  EXPECT_FALSE(Offer(Pack({0, 0, 0, 0, 0, 0, 0, 0}))) << "nor does an empty one get taken";
  // One kind with room, here a single rocket, is enough for the whole pack to be taken, although
  // its shells and bullets do not fit.
  EXPECT_TRUE(Offer(Pack({5, 5, 1, 0, 0, 0, 0, 0})));
  EXPECT_EQ(m_ppw->m_iRockets, 1);
}

// ---- the dropped weapon

struct DropCase {
  INDEX iWeapon;
  WeaponItemType witDropped;
};

TEST_F(WeaponsInventoryTest, TheWeaponInHandIsDroppedAsAnItemThrownForward) {
  // Turned by 90 degrees, because with no turn the rotation matrix is the identity and a throw
  // that ignored the player's heading would pass too.
  m_ppl->SetPlacement(CPlacement3D(FLOAT3D(4, 0, -2), ANGLE3D(90, 0, 0)));
  // The weapons without an item of their own, the knife, the pair of colts and the two values at
  // the ends of the range, fall back to a colt; the others drop their matching item.
  const DropCase ac[] = {{WEAPON_NONE, WIT_COLT},          {WEAPON_KNIFE, WIT_COLT},
                         {WEAPON_COLT, WIT_COLT},          {WEAPON_DOUBLECOLT, WIT_COLT},
                         {WEAPON_SINGLESHOTGUN, WIT_SINGLESHOTGUN}, {WEAPON_DOUBLESHOTGUN, WIT_DOUBLESHOTGUN},
                         {WEAPON_TOMMYGUN, WIT_TOMMYGUN},  {WEAPON_MINIGUN, WIT_MINIGUN},
                         {WEAPON_ROCKETLAUNCHER, WIT_ROCKETLAUNCHER}, {WEAPON_GRENADELAUNCHER, WIT_GRENADELAUNCHER},
                         {WEAPON_CHAINSAW, WIT_CHAINSAW},  {WEAPON_FLAMER, WIT_FLAMER},
                         {WEAPON_LASER, WIT_LASER},        {WEAPON_SNIPER, WIT_SNIPER},
                         {WEAPON_IRONCANNON, WIT_CANNON},  {WEAPON_LAST, WIT_COLT}};
  for (const DropCase &c : ac) {
    m_ppw->m_iCurrentWeapon = (WeaponType)c.iWeapon;
    // Entities pile up over the loop, so each drop is found by its position after this count.
    const size_t iCreated = _pRecorder->rec_aeCreated.size();
    m_ppw->DropWeapon();
    // The item, and the reminder that ends it if nobody takes it.
    ASSERT_EQ(_pRecorder->rec_aeCreated.size(), iCreated + 2);
    // The item is the first of the two created. The cast also checks the class, so the null test
    // below covers both a missing entity and one of another kind.
    auto *pwi = dynamic_cast<CWeaponItem *>(m_pwo->EntityFromID((ULONG)_pRecorder->rec_aeCreated[iCreated].slID));
    ASSERT_NE(pwi, nullptr);
    EXPECT_EQ(pwi->m_eType, c.witDropped) << c.iWeapon;
    EXPECT_TRUE(pwi->m_bDropped);
    EXPECT_EQ(pwi->GetPlacement().pl_PositionVector, FLOAT3D(4, 0, -2));
    // 5 to the player's right, 10 up and 7.5 forward.
    EXPECT_VEC_NEAR(pwi->en_vCurrentTranslationAbsolute, m_ppl->GetRotationMatrix() * FLOAT3D(5, 10, -7.5f), 1e-4);
  }
}

// ---- cheats and what the HUD reads

TEST_F(WeaponsInventoryTest, GiveAllOwnsEveryWeaponFull) {
  m_ppw->CheatGiveAll();
  EXPECT_EQ((ULONG)m_ppw->m_iAvailableWeapons, WEAPONS_ALL);
  // Compared with the maxima in force and not with fixed numbers, so the check does not depend on
  // the session's factor.
  EXPECT_EQ(Counts(), Maxima());
}

TEST_F(WeaponsInventoryTest, OpenTriggersOnlyAMovingBrushUnderTheCrosshair) {
  Level("entity \"Classes\\MovingBrush.ecl\"\n  \"Name\" = \"Door\"\nend\nentity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Post\"\nend\n");
  for (const char *strName : {"Post", "Door"}) {
    // The target is put in by hand, so the test needs no aiming and no geometry in front of the
    // player.
    m_ppw->m_penTargetedEntity = Named(strName);
    m_ppw->CheatOpen();
    // Gives a trigger sent by the cheat time to arrive before the events are counted.
    Tick();
  }
  EXPECT_TRUE(EventsTo(Named("Post"), ETrigger::Code).empty());
  EXPECT_EQ(EventsTo(Named("Door"), ETrigger::Code).size(), 1u);
  m_ppw->m_penTargetedEntity = nullptr;
  // With nothing under the crosshair the call has to return quietly; there is no further result to
  // check.
  m_ppw->CheatOpen();
}

struct HudCase {
  INDEX iWeapon;
  INDEX iAmmo, iMaxAmmo;
  // Whether there is enough for one shot, which is not the same as iAmmo being above 0: the knife
  // and the chainsaw need none, and the double shotgun shows 1 but cannot fire with it.
  BOOL bHasAmmo;
};

// With 7 bullets and shells of each kind... the values each weapon shows, and whether one shot is there.
TEST_F(WeaponsInventoryTest, WhatTheHudShowsAndWhetherAShotIsThere) {
  m_ppw->m_iBullets = 7;
  // One shell separates the two shotguns: enough for the single, too little for the double.
  m_ppw->m_iShells = 1;
  m_ppw->m_iRockets = 2;
  m_ppw->m_iGrenades = 0;
  m_ppw->m_iNapalm = 9;
  m_ppw->m_iElectricity = 0;
  m_ppw->m_iIronBalls = 3;
  m_ppw->m_iSniperBullets = 4;
  // The colts show their loaded rounds, 5 of 6, and not a kind of ammunition; the pair reads the
  // same number as the single colt.
  m_ppw->m_iColtRounds = 5;
  const HudCase ac[] = {
    {WEAPON_NONE, 0, 0, FALSE},           {WEAPON_KNIFE, 0, 0, TRUE},           {WEAPON_COLT, 5, 6, TRUE},
    {WEAPON_DOUBLECOLT, 5, 6, TRUE},      {WEAPON_SINGLESHOTGUN, 1, 100, TRUE}, {WEAPON_DOUBLESHOTGUN, 1, 100, FALSE},
    {WEAPON_TOMMYGUN, 7, 500, TRUE},      {WEAPON_MINIGUN, 7, 500, TRUE},       {WEAPON_ROCKETLAUNCHER, 2, 50, TRUE},
    {WEAPON_GRENADELAUNCHER, 0, 50, FALSE}, {WEAPON_CHAINSAW, 0, 500, TRUE},    {WEAPON_FLAMER, 9, 500, TRUE},
    {WEAPON_LASER, 0, 400, FALSE},        {WEAPON_SNIPER, 4, 50, TRUE},         {WEAPON_IRONCANNON, 3, 30, TRUE},
    {WEAPON_LAST, 0, 0, FALSE},
  };
  for (const HudCase &c : ac) {
    // GetAmmo and GetMaxAmmo go by the weapon in hand, while HasAmmo is told its weapon, so both
    // have to be given the same one.
    m_ppw->m_iCurrentWeapon = (WeaponType)c.iWeapon;
    EXPECT_EQ(m_ppw->GetAmmo(), c.iAmmo) << c.iWeapon;
    EXPECT_EQ(m_ppw->GetMaxAmmo(), c.iMaxAmmo) << c.iWeapon;
    EXPECT_EQ(m_ppw->HasAmmo(c.iWeapon), c.bHasAmmo) << c.iWeapon;
  }
  // Numbers outside the weapons' range count as having no shot, on both sides.
  EXPECT_FALSE(m_ppw->HasAmmo(-1));
  EXPECT_FALSE(m_ppw->HasAmmo(16));
}

}  // namespace
