// What every roster class shares, as one table of variants: the projectile each kind launches at a
// player, its score and the word its statistics add; the hits each kind ignores; the kill texts; the
// computer messages, built once.
#include "RosterHarness.h"
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Roster/Grunt.h>
#include <Vorlund/Enemies/Roster/Headman.h>
#include <Vorlund/Enemies/Roster/Scorpman.h>
#include <Vorlund/Enemies/Roster/Walker.h>
#include <ostream>

namespace {

// One row of the parameterised tests below. The rows are written with designated initialisers,
// which C++ accepts only in declaration order, so moving a field here means reordering it in each
// row too.
struct Variant {
  const char *strName;
  // googletest finds this friend by argument-dependent lookup and prints the variant's name in its
  // output. Without it a failing case would be shown as the raw bytes of the struct, pointers
  // included.
  friend void PrintTo(const Variant &v, std::ostream *os) { *os << v.strName; }
  const char *strClass;
  const char *strTypeProperty;  // nullptr for a class of one kind
  // Read only when strTypeProperty is set; the rows of one-kind classes hold 0 as filler.
  INDEX iType;
  INDEX iProjectile;            // -1: it launches none
  // Kept as a float and compared as one with the enemy's m_iScore.
  FLOAT fScore;
  // Checked twice on a fresh enemy, as its current health and as its maximum, so a kind that
  // started wounded would fail.
  FLOAT fHealth;
  const char *strStatistics;    // the class name with the kind's word
};

// The expected numbers are written out here rather than read from the classes, so a changed score,
// health or projectile in a class shows up as a failure. A new kind needs just one more row to be
// run through both parameterised tests. The two grunt classes and the walker have the same
// statistics word for both of their kinds, while the headman and the scorpman add one per kind.
const Variant avVariants[] = {
  {.strName = "FireCracker", .strClass = vl::names::Headman, .strTypeProperty = "Type", .iType = HDT_FIRECRACKER,
   .iProjectile = PRT_FIRECRACKER, .fScore = 200, .fHealth = 19.5f, .strStatistics = "Headman Firecracker"},
  {.strName = "Rocketman", .strClass = vl::names::Headman, .strTypeProperty = "Type", .iType = HDT_ROCKETMAN,
   .iProjectile = PRT_ROCKETMAN, .fScore = 100, .fHealth = 19.5f, .strStatistics = "Headman Rocketman"},
  {.strName = "Bomberman", .strClass = vl::names::Headman, .strTypeProperty = "Type", .iType = HDT_BOMBERMAN,
   .iProjectile = PRT_BOMBERMAN, .fScore = 500, .fHealth = 19.5f, .strStatistics = "Headman Bomberman"},
  {.strName = "Kamikaze", .strClass = vl::names::Headman, .strTypeProperty = "Type", .iType = HDT_KAMIKAZE,
   .iProjectile = -1, .fScore = 2500, .fHealth = 19.5f, .strStatistics = "Headman Kamikaze"},
  {.strName = "GruntSoldier", .strClass = vl::names::Grunt, .strTypeProperty = "Type", .iType = GT_SOLDIER,
   .iProjectile = PRT_GRUNT_SOLDIER_LASER, .fScore = 500, .fHealth = 40, .strStatistics = "Grunt"},
  {.strName = "GruntCommander", .strClass = vl::names::Grunt, .strTypeProperty = "Type", .iType = GT_COMMANDER,
   .iProjectile = PRT_GRUNT_COMMANDER_LASER, .fScore = 800, .fHealth = 60, .strStatistics = "Grunt"},
  {.strName = "KinroSoldier", .strClass = vl::names::GruntKinro, .strTypeProperty = "Type", .iType = GT_SOLDIER,
   .iProjectile = PRT_GRUNT_SOLDIER_LASER, .fScore = 500, .fHealth = 40, .strStatistics = "GruntKinro"},
  {.strName = "KinroCommander", .strClass = vl::names::GruntKinro, .strTypeProperty = "Type", .iType = GT_COMMANDER,
   .iProjectile = PRT_GRUNT_COMMANDER_LASER, .fScore = 800, .fHealth = 60, .strStatistics = "GruntKinro"},
  {.strName = "WalkerSoldier", .strClass = vl::names::Walker, .strTypeProperty = "Character", .iType = WLC_SOLDIER,
   .iProjectile = PRT_CYBORG_LASER, .fScore = 2000, .fHealth = 150, .strStatistics = "Walker"},
  {.strName = "WalkerSergeant", .strClass = vl::names::Walker, .strTypeProperty = "Character", .iType = WLC_SERGEANT,
   .iProjectile = PRT_WALKER_ROCKET, .fScore = 7500, .fHealth = 750, .strStatistics = "Walker"},
  {.strName = "Guffy", .strClass = vl::names::Guffy, .strTypeProperty = nullptr, .iType = 0, .iProjectile = PRT_GUFFY,
   .fScore = 3000, .fHealth = 210, .strStatistics = "Guffy"},
  // The scorpman's bullets are no projectiles.
  {.strName = "ScorpmanSoldier", .strClass = vl::names::Scorpman, .strTypeProperty = "Type", .iType = SMT_SOLDIER,
   .iProjectile = -1, .fScore = 1000, .fHealth = 300, .strStatistics = "Scorpman Soldier"},
  {.strName = "ScorpmanGeneral", .strClass = vl::names::Scorpman, .strTypeProperty = "Type", .iType = SMT_GENERAL,
   .iProjectile = -1, .fScore = 5000, .fHealth = 600, .strStatistics = "Scorpman General"},
  // Unchanged, the configurable enemy strikes a player this near rather than shoot.
  {.strName = "CustomEnemy", .strClass = vl::names::CustomEnemy, .strTypeProperty = nullptr, .iType = 0,
   .iProjectile = -1, .fScore = 1000, .fHealth = 125, .strStatistics = "CustomEnemy"},
};

// Joins the roster fixture with googletest's parameter interface, so that a TEST_P body can use
// the roster helpers and read its row with GetParam. Each body runs once for each row, with a
// fresh fixture.
class RosterVariantTest : public RosterTest, public ::testing::WithParamInterface<Variant> {
protected:
  // Builds the enemy of a row, at the origin unless told otherwise. For a class of one kind it
  // passes nullptr in place of a type setting, since there is no property to name.
  CEnemyBase *Make(const Variant &v, const FLOAT3D &vPos = FLOAT3D(0, 0, 0)) {
    return Roster(v.strClass, vPos, v.strTypeProperty != nullptr ? Typed(v.strTypeProperty, v.iType) : nullptr);
  }
};

// Facing a player 20 m away it attacks with its kind's projectile; its numbers are its kind's.
TEST_P(RosterVariantTest, AttacksWithItsKindsProjectileAndScoresItsKindsPoints) {
  // The reference stays valid for the whole body, because googletest keeps the parameter alive
  // while the test runs.
  const Variant &v = GetParam();
  // The enemy stands at the origin facing -z, so z = -20 puts the player straight ahead of it. The
  // player must be there before the ticks run, or there would be nobody to shoot at.
  StillPlayer(FLOAT3D(0, 0, -20));
  CEnemyBase *pen = Make(v);
  EXPECT_FLOAT_EQ(pen->m_iScore, v.fScore);
  EXPECT_FLOAT_EQ(pen->GetHealth(), v.fHealth);
  EXPECT_FLOAT_EQ(pen->m_fMaxHealth, v.fHealth);
  EXPECT_EQ(StatisticsName(pen), v.strStatistics);
  // Waits for one shot, for at most 120 ticks. A kind whose first shot came later than that would
  // look like one that launches nothing.
  const auto ash = TicksUntilShots(pen, 1, 120);
  // A row with -1 claims silence for the whole window: the kamikaze, both scorpmen and the custom
  // enemy must go through all 120 ticks without launching a projectile.
  if (v.iProjectile < 0) {
    EXPECT_TRUE(ash.empty());
  } else {
    // This has to be an ASSERT: the next line reads ash[0], which does not exist if no shot was
    // seen.
    ASSERT_FALSE(ash.empty());
    EXPECT_EQ(ash[0].iKind, v.iProjectile);
  }
}

// Saved and loaded, it saves the same again.
TEST_P(RosterVariantTest, SavesWhatItLoads) {
  // There is no player in this world, and the enemy runs 30 ticks before the comparison, so what
  // is saved is an enemy already under way and not one that was just placed.
  Make(GetParam());
  Ticks(30);
  ExpectSavesWhatItLoads();
}

// ValuesIn copies the rows, and every row becomes a separate test of each TEST_P: 14 variants and
// 2 bodies make 28 tests. The generator in the last argument must give each row a different name,
// as googletest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(Roster, RosterVariantTest, ::testing::ValuesIn(avVariants), EnemyCaseName<Variant>);

// Whose hits a roster enemy takes: a kind ignores its own class (the walker only its own size, the
// headman only the shots of fire crackers and rocketmen); grunts take every grunt's hits.
TEST_F(RosterTest, EachKindIgnoresTheHitsOfItsOwnKind) {
  // Each row is a target, an inflictor and whether the hit counts. The walker has all four
  // pairings of its two sizes, since its rule compares the size and not just the class. The
  // kamikaze is hit by a rocketman and by a bomberman to show that the headman's rule looks at who
  // shoots, not at who is hit.
  const struct {
    const char *strTarget;
    const char *strTargetType;
    INDEX iTargetType;
    const char *strInflictor;
    const char *strInflictorType;
    INDEX iInflictorType;
    BOOL bHurts;
  } aCases[] = {
    {.strTarget = vl::names::Walker, .strTargetType = "Character", .iTargetType = WLC_SOLDIER,
     .strInflictor = vl::names::Walker, .strInflictorType = "Character", .iInflictorType = WLC_SOLDIER,
     .bHurts = FALSE},
    {.strTarget = vl::names::Walker, .strTargetType = "Character", .iTargetType = WLC_SERGEANT,
     .strInflictor = vl::names::Walker, .strInflictorType = "Character", .iInflictorType = WLC_SOLDIER, .bHurts = TRUE},
    {.strTarget = vl::names::Walker, .strTargetType = "Character", .iTargetType = WLC_SERGEANT,
     .strInflictor = vl::names::Walker, .strInflictorType = "Character", .iInflictorType = WLC_SERGEANT,
     .bHurts = FALSE},
    {.strTarget = vl::names::Walker, .strTargetType = "Character", .iTargetType = WLC_SOLDIER,
     .strInflictor = vl::names::Walker, .strInflictorType = "Character", .iInflictorType = WLC_SERGEANT,
     .bHurts = TRUE},
    {.strTarget = vl::names::Guffy, .strTargetType = nullptr, .iTargetType = 0, .strInflictor = vl::names::Guffy,
     .strInflictorType = nullptr, .iInflictorType = 0, .bHurts = FALSE},
    {.strTarget = vl::names::Guffy, .strTargetType = nullptr, .iTargetType = 0, .strInflictor = vl::names::Grunt,
     .strInflictorType = "Type", .iInflictorType = GT_SOLDIER, .bHurts = TRUE},
    {.strTarget = vl::names::Grunt, .strTargetType = "Type", .iTargetType = GT_SOLDIER,
     .strInflictor = vl::names::Grunt, .strInflictorType = "Type", .iInflictorType = GT_COMMANDER, .bHurts = TRUE},
    {.strTarget = vl::names::Grunt, .strTargetType = "Type", .iTargetType = GT_COMMANDER,
     .strInflictor = vl::names::Grunt, .strInflictorType = "Type", .iInflictorType = GT_COMMANDER, .bHurts = TRUE},
    {.strTarget = vl::names::Headman, .strTargetType = "Type", .iTargetType = HDT_KAMIKAZE,
     .strInflictor = vl::names::Headman, .strInflictorType = "Type", .iInflictorType = HDT_ROCKETMAN, .bHurts = FALSE},
    {.strTarget = vl::names::Headman, .strTargetType = "Type", .iTargetType = HDT_KAMIKAZE,
     .strInflictor = vl::names::Headman, .strInflictorType = "Type", .iInflictorType = HDT_BOMBERMAN, .bHurts = TRUE},
    {.strTarget = vl::names::Headman, .strTargetType = "Type", .iTargetType = HDT_FIRECRACKER,
     .strInflictor = vl::names::Guffy, .strInflictorType = nullptr, .iInflictorType = 0, .bHurts = TRUE},
    {.strTarget = vl::names::Scorpman, .strTargetType = "Type", .iTargetType = SMT_SOLDIER,
     .strInflictor = vl::names::Scorpman, .strInflictorType = "Type", .iInflictorType = SMT_GENERAL, .bHurts = FALSE},
    {.strTarget = vl::names::Scorpman, .strTargetType = "Type", .iTargetType = SMT_GENERAL,
     .strInflictor = vl::names::Walker, .strInflictorType = "Character", .iInflictorType = WLC_SOLDIER, .bHurts = TRUE},
  };
  // Every pair gets its own strip of the world: targets stand at x = 0, 40, 80 and so on, each
  // with its inflictor 30 m away along z. Earlier pairs stay in the world, so the spacing keeps
  // them apart from the one being tested.
  FLOAT fX = 0;
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strTarget) + " by " + c.strInflictor);
    CEnemyBase *penTarget = Roster(c.strTarget, FLOAT3D(fX, 0, 0), c.strTargetType ? Typed(c.strTargetType, c.iTargetType) : nullptr);
    CEnemyBase *penInflictor = Roster(c.strInflictor, FLOAT3D(fX, 0, 30),
                                      c.strInflictorType ? Typed(c.strInflictorType, c.iInflictorType) : nullptr);
    fX += 40;
    // One tick passes between placing the pair and the hit, so the damage meets an enemy that has
    // already run. The health is read after that tick, so that only the hit lies between the two
    // readings.
    Tick();
    const FLOAT fBefore = penTarget->GetHealth();
    Damage(penTarget, penInflictor, 5.0f);
    // Only whether health fell is compared, not by how much, so body-type scaling of the 5 points
    // does not matter. The comparison yields 0 or 1, so bHurts has to be exactly FALSE or TRUE.
    EXPECT_EQ(penTarget->GetHealth() < fBefore, c.bHurts);
  }
}

// Bullets of more than 100 are cut by a third; exactly 100 is taken in full.
TEST_F(RosterTest, WalkerTakesHeavyBulletsByTwoThirds) {
  // The player is the inflictor here, so the walker's rule about hits from its own kind plays no
  // part in the amounts.
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 60));
  // fTaken is the amount before the flesh factor is applied. The rows straddle the limit: 100
  // stays 100, while 100.1 becomes 100.1 * 0.666, about 66.7, so a bullet slightly above the limit
  // does less harm than one exactly on it. A check with >= instead of > would fail the first row.
  const struct {
    FLOAT fAmount;
    FLOAT fTaken;
  } aCases[] = {{100.0f, 100.0f}, {100.1f, 100.1f * 0.666f}, {50.0f, 50.0f}};
  FLOAT fX = 0;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAmount);
    // fX grows inside the call, so the walkers stand at x = 30, 60 and 90. The sergeant is used
    // for its 750 health: no amount here comes near killing it, and the whole loss can be
    // measured.
    CEnemyBase *pen = Roster(vl::names::Walker, FLOAT3D(fX += 30, 0, 0), Typed("Character", WLC_SERGEANT));
    Tick();
    const FLOAT fBefore = pen->GetHealth();
    Damage(pen, ppl, c.fAmount, DMT_BULLET);
    // The expected loss is multiplied by the same flesh-against-bullet strength the game uses, so
    // the test checks the walker's cut alone and survives a change of that table. The tolerance
    // covers rounding in the subtraction of two healths near 750.
    EXPECT_NEAR(fBefore - pen->GetHealth(), c.fTaken * DamageStrength(EIBT_FLESH, DMT_BULLET), 0.01f);
  }
}

// The texts a player's death names its killer by, with the last damage's type where a kind tells.
TEST_F(RosterTest, KillTextsNameTheKillerByKindAndDamage) {
  // For the headman the explosion decides first: a bomberman has its own text, and the other three
  // kinds share the kamikaze's, even the rocketman. For other damage only the rocketman and the
  // firecracker have a text; the bomberman and the kamikaze give an empty string. The scorpman's
  // text changes between close range and bullets.
  const struct {
    const char *strClass;
    const char *strType;
    INDEX iType;
    INDEX dmtType;
    const char *strText;
  } aCases[] = {
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_BOMBERMAN, .dmtType = DMT_EXPLOSION,
     .strText = "Ava was bombed by a Bomberman"},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_ROCKETMAN, .dmtType = DMT_EXPLOSION,
     .strText = "Ava fell victim of a Kamikaze"},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_FIRECRACKER, .dmtType = DMT_EXPLOSION,
     .strText = "Ava fell victim of a Kamikaze"},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_KAMIKAZE, .dmtType = DMT_EXPLOSION,
     .strText = "Ava fell victim of a Kamikaze"},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_ROCKETMAN, .dmtType = DMT_PROJECTILE,
     .strText = "A Rocketeer tickled Ava to death"},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_FIRECRACKER, .dmtType = DMT_PROJECTILE,
     .strText = "A Firecracker tickled Ava to death"},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_BOMBERMAN, .dmtType = DMT_PROJECTILE,
     .strText = ""},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_KAMIKAZE, .dmtType = DMT_CLOSERANGE,
     .strText = ""},
    {.strClass = vl::names::Grunt, .strType = "Type", .iType = GT_COMMANDER, .dmtType = DMT_PROJECTILE,
     .strText = "A Grunt sent Ava into the halls of Valhalla"},
    {.strClass = vl::names::GruntKinro, .strType = "Type", .iType = GT_SOLDIER, .dmtType = DMT_PROJECTILE,
     .strText = "A Grunt sent Ava into the halls of Valhalla"},
    {.strClass = vl::names::Walker, .strType = "Character", .iType = WLC_SERGEANT, .dmtType = DMT_EXPLOSION,
     .strText = "A Vizodev blew Ava away"},
    {.strClass = vl::names::Guffy, .strType = nullptr, .iType = 0, .dmtType = DMT_EXPLOSION,
     .strText = "Guffy gunned Ava down"},
    {.strClass = vl::names::Scorpman, .strType = "Type", .iType = SMT_SOLDIER, .dmtType = DMT_CLOSERANGE,
     .strText = "Ava was stabbed by an Arachnoid"},
    {.strClass = vl::names::Scorpman, .strType = "Type", .iType = SMT_GENERAL, .dmtType = DMT_BULLET,
     .strText = "An Arachnoid poured lead into Ava"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strText);
    // No tick is run in this test, so the enemies of all rows can share the origin without acting
    // on one another.
    CEnemyBase *pen = Roster(c.strClass, FLOAT3D(0, 0, 0), c.strType ? Typed(c.strType, c.iType) : nullptr);
    // Only the type of the last damage is filled in, as that and the enemy's kind are what the
    // rows vary.
    EDeath eDeath;
    eDeath.eLastDamage.dmtType = c.dmtType;
    EXPECT_STREQ(pen->GetPlayerKillDescription("Ava", eDeath).c_str(), c.strText);
  }
}

// One file name per kind, the same object every time; an unknown kind reads the default kind's.
TEST_F(RosterTest, ComputerMessagesAreBuiltOncePerKind) {
  // The rows with type 7 and type 5 are values outside the named kinds: the headman then answers
  // as a rocketman and the grunt as a soldier. A lookup that indexed by type without checking the
  // range would break on them.
  const struct {
    const char *strClass;
    const char *strType;
    INDEX iType;
    const char *strFile;
  } aCases[] = {
    {vl::names::Headman, "Type", HDT_FIRECRACKER, "Data\\Messages\\Enemies\\Firecracker.txt"},
    {vl::names::Headman, "Type", HDT_ROCKETMAN, "Data\\Messages\\Enemies\\Rocketman.txt"},
    {vl::names::Headman, "Type", HDT_BOMBERMAN, "Data\\Messages\\Enemies\\Bomberman.txt"},
    {vl::names::Headman, "Type", HDT_KAMIKAZE, "Data\\Messages\\Enemies\\Kamikaze.txt"},
    {vl::names::Headman, "Type", 7, "Data\\Messages\\Enemies\\Rocketman.txt"},
    {vl::names::Grunt, "Type", GT_SOLDIER, "DataMP\\Messages\\Enemies\\GruntSoldier.txt"},
    {vl::names::Grunt, "Type", GT_COMMANDER, "DataMP\\Messages\\Enemies\\GruntCommander.txt"},
    {vl::names::Grunt, "Type", 5, "DataMP\\Messages\\Enemies\\GruntSoldier.txt"},
    {vl::names::Walker, "Character", WLC_SOLDIER, "Data\\Messages\\Enemies\\WalkerSmall.txt"},
    {vl::names::Walker, "Character", WLC_SERGEANT, "Data\\Messages\\Enemies\\WalkerBig.txt"},
    {vl::names::Guffy, nullptr, 0, "DataMP\\Messages\\Enemies\\Guffy.txt"},
    {vl::names::Scorpman, "Type", SMT_SOLDIER, "Data\\Messages\\Enemies\\ScorpmanSoldier.txt"},
    {vl::names::Scorpman, "Type", SMT_GENERAL, "Data\\Messages\\Enemies\\ScorpmanGeneral.txt"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strFile);
    CEnemyBase *pen1 = Roster(c.strClass, FLOAT3D(0, 0, 0), c.strType ? Typed(c.strType, c.iType) : nullptr);
    // A second enemy of the same kind, to show that the name belongs to the kind and not to the
    // entity.
    CEnemyBase *pen2 = Roster(c.strClass, FLOAT3D(10, 0, 0), c.strType ? Typed(c.strType, c.iType) : nullptr);
    EXPECT_STREQ(pen1->GetComputerMessageName().c_str(), c.strFile);
    // This compares addresses, not text. A name stored in each entity would have the right text
    // and still fail, so the getter has to return a reference to one object shared by the kind.
    EXPECT_EQ(&pen1->GetComputerMessageName(), &pen2->GetComputerMessageName());
  }
  // The opposite check: one shared object per class would pass the loop's address test but hand
  // both grunt kinds the same name, so two kinds of one class must have different objects.
  CEnemyBase *penSoldier = Roster(vl::names::Grunt, FLOAT3D(0, 0, 0), Typed("Type", GT_SOLDIER));
  CEnemyBase *penCommander = Roster(vl::names::Grunt, FLOAT3D(0, 0, 0), Typed("Type", GT_COMMANDER));
  EXPECT_NE(&penSoldier->GetComputerMessageName(), &penCommander->GetComputerMessageName());
}

// A grunt of a type the editor does not offer keeps the bare model and the framework's numbers, does
// not shoot, and is weighed by the soldier's body record: without one the framework would take it for
// 100 kg of flesh.
TEST_F(RosterTest, GruntOfAnUnknownTypeIsASoldiersBodyThatDoesNotShoot) {
  // The same 20 m at which both known grunt kinds shoot in the variant test, so the silence
  // expected below comes from the type and not from the distance.
  StillPlayer(FLOAT3D(0, 0, -20));
  CEnemyBase *pen = Roster(vl::names::Grunt, FLOAT3D(0, 0, 0), Typed("Type", 2));
  const auto *pei = static_cast<const EntityInfo *>(pen->GetEntityInfo());
  // Stops before the reads below: the static_cast does not check what it is given, and a null
  // record would be dereferenced.
  ASSERT_NE(pei, nullptr);
  // 200 is the soldier's record; the framework's fallback would give 100 here, so this line tells
  // the two apart.
  EXPECT_FLOAT_EQ(pei->eil_fMass, 200.0f);
  EXPECT_FLOAT_EQ(pei->eil_afTargetOffset[1], 1.56f);
  // The framework's distance, left as it was. The player at 20 m is well inside it, so range
  // cannot be why the grunt holds its fire.
  EXPECT_FLOAT_EQ(pen->m_fAttackDistance, 50.0f);
  EXPECT_TRUE(TicksUntilShots(pen, 1, 80).empty());
  CEnemyBase *penKinro = Roster(vl::names::GruntKinro, FLOAT3D(10, 0, 0), Typed("Type", 2));
  // This class draws with a model instance instead of a model object. Having no instance and
  // having one without data both count as bare; the first half of the condition guards the pointer
  // used in the second.
  EXPECT_FALSE(penKinro->HasModelInstance() && penKinro->GetModelInstance()->GetData() != nullptr);
  ASSERT_NE(penKinro->GetEntityInfo(), nullptr);
}

}  // namespace

namespace {

// The death animation by the side and strength of the recent hits, and the dust its fall raises: the
// headman has a weak and a strong fall each way, the grunt and the guffy one each way, the scorpman one.
TEST_F(RosterTest, DeathAnimationFollowsTheHitsAndItsDustFollowsTheAnimation) {
  // The headman's rows use 30 for a strong hit and 5 for a weak one, from each side, and expect
  // four different animations; its strong falls raise dust two and a half times as large as its
  // weak ones (0.75 against 0.3). The scorpman has one row because it has one death. The iAnim
  // values are the models' own animation indices, so reordering a model's animations changes them.
  const struct {
    const char *strClass;
    const char *strType;
    INDEX iType;
    FLOAT fAlong;     // the damage vector along the heading (the enemy faces -z): below 0 from the front
    INDEX iAnim;
    FLOAT tmDust;
    FLOAT3D vStretch;
  } aCases[] = {
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_ROCKETMAN, .fAlong = -30, .iAnim = 7,
     .tmDust = 0.48f, .vStretch = FLOAT3D(0.75f, 0.75f, 1.5f)},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_ROCKETMAN, .fAlong = -5, .iAnim = 10,
     .tmDust = 0.864f, .vStretch = FLOAT3D(0.3f, 0.3f, 0.6f)},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_ROCKETMAN, .fAlong = 30, .iAnim = 8,
     .tmDust = 1.035f, .vStretch = FLOAT3D(0.75f, 0.75f, 1.5f)},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_ROCKETMAN, .fAlong = 5, .iAnim = 9,
     .tmDust = 1.12f, .vStretch = FLOAT3D(0.3f, 0.3f, 0.6f)},
    {.strClass = vl::names::Grunt, .strType = "Type", .iType = GT_COMMANDER, .fAlong = -30, .iAnim = 7, .tmDust = 0.5f,
     .vStretch = FLOAT3D(1, 1, 2)},
    {.strClass = vl::names::Grunt, .strType = "Type", .iType = GT_COMMANDER, .fAlong = 30, .iAnim = 6, .tmDust = 1.0f,
     .vStretch = FLOAT3D(1, 1, 2)},
    {.strClass = vl::names::Guffy, .strType = nullptr, .iType = 0, .fAlong = -30, .iAnim = 5, .tmDust = 0.48f,
     .vStretch = FLOAT3D(1.5f, 1.5f, 3)},
    {.strClass = vl::names::Guffy, .strType = nullptr, .iType = 0, .fAlong = 30, .iAnim = 6, .tmDust = 1.0f,
     .vStretch = FLOAT3D(1.5f, 1.5f, 3)},
    {.strClass = vl::names::Scorpman, .strType = "Type", .iType = SMT_GENERAL, .fAlong = 30, .iAnim = 5, .tmDust = 1.3f,
     .vStretch = FLOAT3D(1.5f, 1.5f, 1.5f)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strClass) + " " + std::to_string(c.fAlong));
    CEnemyBase *pen = Roster(c.strClass, FLOAT3D(0, 0, 0), c.strType ? Typed(c.strType, c.iType) : nullptr);
    // The enemy faces -z, so the sign is turned round: fAlong = -30 gives a sum of (0, 0, 30), a
    // push against its heading as from a hit in front. The sum is set directly, which spares the
    // test real hits and their scaling.
    pen->m_vDamageSum = FLOAT3D(0, 0, -c.fAlong);
    // AnimForDeath both returns the index and sets it on the model, and the next line checks that
    // the two agree.
    EXPECT_EQ(pen->AnimForDeath(), c.iAnim);
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), c.iAnim);
    FLOAT3D vStretch;
    // This has to come after AnimForDeath, because the answer depends on the animation the model
    // is playing. The delay is returned and the size of the dust comes back through the argument.
    EXPECT_FLOAT_EQ(pen->WaitForDust(vStretch), c.tmDust);
    EXPECT_NEAR((vStretch - c.vStretch).Length(), 0.0f, 1e-5f);
    // Another animation raises none.
    pen->StandingAnim();
    // A negative delay is how WaitForDust says there is no dust; the stretch is not looked at
    // then.
    EXPECT_LT(pen->WaitForDust(vStretch), 0.0f);
  }
}

// With gibs allowed a dead commander bursts at any damage (its limit stays the framework's 0), a soldier
// only above 80; the guffy and the walker never at these amounts.
TEST_F(RosterTest, BodiesBurstAboveTheirKindsLimit) {
  // Must be set before any enemy dies, since with gibs off none of the bodies would burst and the
  // TRUE rows would fail.
  _pNetwork->SetSessionINDEX(SP_GIBS, TRUE);
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 300));
  // Every amount is enough to kill, so a body left in the world is a corpse and not a survivor: 61
  // against the commander's 60 health, 41 against the soldier's 40, 20 against a headman's 19.5.
  // The soldier's 41 kills it but stays under its limit of 80, and 120 goes over it.
  const struct {
    const char *strClass;
    const char *strType;
    INDEX iType;
    FLOAT fDamage;
    BOOL bBursts;
  } aCases[] = {
    {.strClass = vl::names::Grunt, .strType = "Type", .iType = GT_COMMANDER, .fDamage = 61, .bBursts = TRUE},
    {.strClass = vl::names::Grunt, .strType = "Type", .iType = GT_SOLDIER, .fDamage = 41, .bBursts = FALSE},
    {.strClass = vl::names::Grunt, .strType = "Type", .iType = GT_SOLDIER, .fDamage = 120, .bBursts = TRUE},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_KAMIKAZE, .fDamage = 20, .bBursts = TRUE},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_FIRECRACKER, .fDamage = 20, .bBursts = FALSE},
    {.strClass = vl::names::Guffy, .strType = nullptr, .iType = 0, .fDamage = 5000, .bBursts = FALSE},
    {.strClass = vl::names::Walker, .strType = "Character", .iType = WLC_SOLDIER, .fDamage = 5000, .bBursts = FALSE},
  };
  // The step is added before use, so the seven enemies stand from x = -120 to x = 60, 30 m apart,
  // and a corpse from one row is not in the way of the next.
  FLOAT fX = -150;
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strClass) + " " + std::to_string(c.fDamage));
    CEnemyBase *pen = Roster(c.strClass, FLOAT3D(fX += 30, 0, 0), c.strType ? Typed(c.strType, c.iType) : nullptr);
    Ticks(2);
    // The id is taken while the enemy surely exists. A body that bursts is removed from the world,
    // so after the damage the test asks by id and does not touch the pointer.
    const ULONG ulID = pen->en_ulID;
    Damage(pen, ppl, c.fDamage, DMT_PROJECTILE);
    Ticks(2);
    // Bursting is seen as the entity being gone two ticks after the hit; a body that stays whole
    // is still in the world as a corpse at that point.
    EXPECT_EQ(!IsInWorld(ulID), c.bBursts);
  }
}

}  // namespace

namespace {

// Each kind precaches the projectile kind (or effect) it uses, after the framework's.
TEST_F(RosterTest, EachKindPrecachesWhatItLaunches) {
  // The kamikaze launches nothing, so its row expects the bomb effect's class in place of a
  // projectile. iUser is the projectile or effect kind passed along with the class file, which is
  // what separates the rows that share Projectile.ecl.
  const struct {
    const char *strClass;
    const char *strType;
    INDEX iType;
    const char *strPrecachedClass;  // its class file
    INDEX iUser;
  } aCases[] = {
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_FIRECRACKER,
     .strPrecachedClass = "Classes\\Projectile.ecl", .iUser = PRT_FIRECRACKER},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_ROCKETMAN,
     .strPrecachedClass = "Classes\\Projectile.ecl", .iUser = PRT_ROCKETMAN},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_BOMBERMAN,
     .strPrecachedClass = "Classes\\Projectile.ecl", .iUser = PRT_BOMBERMAN},
    {.strClass = vl::names::Headman, .strType = "Type", .iType = HDT_KAMIKAZE,
     .strPrecachedClass = "Classes\\BasicEffect.ecl", .iUser = BEF_BOMB},
    {.strClass = vl::names::Grunt, .strType = "Type", .iType = GT_SOLDIER,
     .strPrecachedClass = "Classes\\Projectile.ecl", .iUser = PRT_GRUNT_SOLDIER_LASER},
    {.strClass = vl::names::GruntKinro, .strType = "Type", .iType = GT_COMMANDER,
     .strPrecachedClass = "Classes\\Projectile.ecl", .iUser = PRT_GRUNT_COMMANDER_LASER},
    {.strClass = vl::names::Walker, .strType = "Character", .iType = WLC_SOLDIER,
     .strPrecachedClass = "Classes\\Projectile.ecl", .iUser = PRT_CYBORG_LASER},
    {.strClass = vl::names::Walker, .strType = "Character", .iType = WLC_SERGEANT,
     .strPrecachedClass = "Classes\\Projectile.ecl", .iUser = PRT_WALKER_ROCKET},
    {.strClass = vl::names::Guffy, .strType = nullptr, .iType = 0, .strPrecachedClass = "Classes\\Projectile.ecl",
     .iUser = PRT_GUFFY},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strClass) + " " + std::to_string(c.iType));
    CEnemyBase *pen = Roster(c.strClass, FLOAT3D(0, 0, 0), c.strType ? Typed(c.strType, c.iType) : nullptr);
    // The recorder keeps adding to one list through the whole test, so the mark leaves out
    // whatever was recorded before this call, earlier rows included.
    const size_t iMark = _pRecorder->rec_apPrecaches.size();
    pen->Precache();
    const auto &ap = _pRecorder->rec_apPrecaches;
    // Both start as FALSE, so a Precache that records nothing fails the row instead of passing
    // through an empty loop.
    BOOL bFound = FALSE, bBaseFirst = FALSE;
    for (size_t i = iMark; i < ap.size(); i++) {
      // File and kind number must match in the same entry: the right class precached for another
      // kind does not count.
      if (ap[i].strKind == "Class" && ap[i].strFile == c.strPrecachedClass && ap[i].iUser == c.iUser) bFound = TRUE;
      // The framework's gibs come first.
      if (i == iMark) bBaseFirst = ap[i].strFile == "Models\\Effects\\Debris\\Flesh\\Flesh.mdl";
    }
    EXPECT_TRUE(bFound);
    EXPECT_TRUE(bBaseFirst);
  }
}

// While a volley waits, a killing hit reaches the framework at once: the grunt dies mid-volley.
TEST_F(RosterTest, KillingHitDuringAVolleyIsTheFrameworksAtOnce) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -20));
  CEnemyBase *pen = Roster(vl::names::Grunt, FLOAT3D(0, 0, 0), Typed("Type", GT_COMMANDER));
  // Runs until the commander is waiting before its shots, for at most 120 ticks; a result of 0 or
  // less means it never got there, and the rest would prove nothing. Stopping in this state puts
  // the hit after the volley was decided on and before its shots.
  ASSERT_GT(TicksUntil([&] { return InState(pen, CGrunt::stWaitBeforeCommanderShots); }, 120), 0);
  // Taken before the hit, so that any shot created from here on is counted.
  const size_t iMark = CreatedMark();
  // 100 points against the commander's 60 health, so this hit kills and cannot be mistaken for a
  // wound.
  Damage(pen, ppl, 100.0f);
  Tick();
  // Either outcome means that the framework took the death within one tick: the enemy is in its
  // death sequence or has already left the world. One still waiting to shoot fails.
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitDeathSequence) || !IsInWorld(pen->en_ulID));
  // Ten more ticks give the interrupted volley time to go off if its wait had outlived the death;
  // no shot since the mark shows that it was dropped.
  Ticks(10);
  EXPECT_TRUE(ShotsFrom(iMark, pen).empty());
}

}  // namespace
