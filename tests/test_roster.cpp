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

struct Variant {
  const char *strName;
  friend void PrintTo(const Variant &v, std::ostream *os) { *os << v.strName; }
  const char *strClass;
  const char *strTypeProperty;  // nullptr for a class of one kind
  INDEX iType;
  INDEX iProjectile;            // -1: it launches none
  FLOAT fScore;
  FLOAT fHealth;
  const char *strStatistics;    // the class name with the kind's word
};

const Variant avVariants[] = {
  {"FireCracker", vl::names::Headman, "Type", HDT_FIRECRACKER, PRT_FIRECRACKER, 200, 19.5f, "Headman Firecracker"},
  {"Rocketman", vl::names::Headman, "Type", HDT_ROCKETMAN, PRT_ROCKETMAN, 100, 19.5f, "Headman Rocketman"},
  {"Bomberman", vl::names::Headman, "Type", HDT_BOMBERMAN, PRT_BOMBERMAN, 500, 19.5f, "Headman Bomberman"},
  {"Kamikaze", vl::names::Headman, "Type", HDT_KAMIKAZE, -1, 2500, 19.5f, "Headman Kamikaze"},
  {"GruntSoldier", vl::names::Grunt, "Type", GT_SOLDIER, PRT_GRUNT_SOLDIER_LASER, 500, 40, "Grunt"},
  {"GruntCommander", vl::names::Grunt, "Type", GT_COMMANDER, PRT_GRUNT_COMMANDER_LASER, 800, 60, "Grunt"},
  {"KinroSoldier", vl::names::GruntKinro, "Type", GT_SOLDIER, PRT_GRUNT_SOLDIER_LASER, 500, 40, "GruntKinro"},
  {"KinroCommander", vl::names::GruntKinro, "Type", GT_COMMANDER, PRT_GRUNT_COMMANDER_LASER, 800, 60, "GruntKinro"},
  {"WalkerSoldier", vl::names::Walker, "Character", WLC_SOLDIER, PRT_CYBORG_LASER, 2000, 150, "Walker"},
  {"WalkerSergeant", vl::names::Walker, "Character", WLC_SERGEANT, PRT_WALKER_ROCKET, 7500, 750, "Walker"},
  {"Guffy", vl::names::Guffy, nullptr, 0, PRT_GUFFY, 3000, 210, "Guffy"},
  // The scorpman's bullets are no projectiles.
  {"ScorpmanSoldier", vl::names::Scorpman, "Type", SMT_SOLDIER, -1, 1000, 300, "Scorpman Soldier"},
  {"ScorpmanGeneral", vl::names::Scorpman, "Type", SMT_GENERAL, -1, 5000, 600, "Scorpman General"},
  // Unchanged, the configurable enemy strikes a player this near rather than shoot.
  {"CustomEnemy", vl::names::CustomEnemy, nullptr, 0, -1, 1000, 125, "CustomEnemy"},
};

class RosterVariantTest : public RosterTest, public ::testing::WithParamInterface<Variant> {
protected:
  CEnemyBase *Make(const Variant &v, const FLOAT3D &vPos = FLOAT3D(0, 0, 0)) {
    return Roster(v.strClass, vPos, v.strTypeProperty != nullptr ? Typed(v.strTypeProperty, v.iType) : nullptr);
  }
};

// Facing a player 20 m away it attacks with its kind's projectile; its numbers are its kind's.
TEST_P(RosterVariantTest, AttacksWithItsKindsProjectileAndScoresItsKindsPoints) {
  const Variant &v = GetParam();
  StillPlayer(FLOAT3D(0, 0, -20));
  CEnemyBase *pen = Make(v);
  EXPECT_FLOAT_EQ(pen->m_iScore, v.fScore);
  EXPECT_FLOAT_EQ(pen->GetHealth(), v.fHealth);
  EXPECT_FLOAT_EQ(pen->m_fMaxHealth, v.fHealth);
  EXPECT_EQ(StatisticsName(pen), v.strStatistics);
  const auto ash = TicksUntilShots(pen, 1, 120);
  if (v.iProjectile < 0) {
    EXPECT_TRUE(ash.empty());
  } else {
    ASSERT_FALSE(ash.empty());
    EXPECT_EQ(ash[0].iKind, v.iProjectile);
  }
}

// Saved and loaded, it saves the same again.
TEST_P(RosterVariantTest, SavesWhatItLoads) {
  Make(GetParam());
  Ticks(30);
  ExpectSavesWhatItLoads();
}

INSTANTIATE_TEST_SUITE_P(Roster, RosterVariantTest, ::testing::ValuesIn(avVariants), EnemyCaseName<Variant>);

// Whose hits a roster enemy takes: a kind ignores its own class (the walker only its own size, the
// headman only the shots of fire crackers and rocketmen); grunts take every grunt's hits.
TEST_F(RosterTest, EachKindIgnoresTheHitsOfItsOwnKind) {
  const struct {
    const char *strTarget;
    const char *strTargetType;
    INDEX iTargetType;
    const char *strInflictor;
    const char *strInflictorType;
    INDEX iInflictorType;
    BOOL bHurts;
  } aCases[] = {
    {vl::names::Walker, "Character", WLC_SOLDIER, vl::names::Walker, "Character", WLC_SOLDIER, FALSE},
    {vl::names::Walker, "Character", WLC_SERGEANT, vl::names::Walker, "Character", WLC_SOLDIER, TRUE},
    {vl::names::Walker, "Character", WLC_SERGEANT, vl::names::Walker, "Character", WLC_SERGEANT, FALSE},
    {vl::names::Walker, "Character", WLC_SOLDIER, vl::names::Walker, "Character", WLC_SERGEANT, TRUE},
    {vl::names::Guffy, nullptr, 0, vl::names::Guffy, nullptr, 0, FALSE},
    {vl::names::Guffy, nullptr, 0, vl::names::Grunt, "Type", GT_SOLDIER, TRUE},
    {vl::names::Grunt, "Type", GT_SOLDIER, vl::names::Grunt, "Type", GT_COMMANDER, TRUE},
    {vl::names::Grunt, "Type", GT_COMMANDER, vl::names::Grunt, "Type", GT_COMMANDER, TRUE},
    {vl::names::Headman, "Type", HDT_KAMIKAZE, vl::names::Headman, "Type", HDT_ROCKETMAN, FALSE},
    {vl::names::Headman, "Type", HDT_KAMIKAZE, vl::names::Headman, "Type", HDT_BOMBERMAN, TRUE},
    {vl::names::Headman, "Type", HDT_FIRECRACKER, vl::names::Guffy, nullptr, 0, TRUE},
    {vl::names::Scorpman, "Type", SMT_SOLDIER, vl::names::Scorpman, "Type", SMT_GENERAL, FALSE},
    {vl::names::Scorpman, "Type", SMT_GENERAL, vl::names::Walker, "Character", WLC_SOLDIER, TRUE},
  };
  FLOAT fX = 0;
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strTarget) + " by " + c.strInflictor);
    CEnemyBase *penTarget = Roster(c.strTarget, FLOAT3D(fX, 0, 0), c.strTargetType ? Typed(c.strTargetType, c.iTargetType) : nullptr);
    CEnemyBase *penInflictor = Roster(c.strInflictor, FLOAT3D(fX, 0, 30),
                                      c.strInflictorType ? Typed(c.strInflictorType, c.iInflictorType) : nullptr);
    fX += 40;
    Tick();
    const FLOAT fBefore = penTarget->GetHealth();
    Damage(penTarget, penInflictor, 5.0f);
    EXPECT_EQ(penTarget->GetHealth() < fBefore, c.bHurts);
  }
}

// Bullets of more than 100 are cut by a third; exactly 100 is taken in full.
TEST_F(RosterTest, WalkerTakesHeavyBulletsByTwoThirds) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 60));
  const struct {
    FLOAT fAmount;
    FLOAT fTaken;
  } aCases[] = {{100.0f, 100.0f}, {100.1f, 100.1f * 0.666f}, {50.0f, 50.0f}};
  FLOAT fX = 0;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAmount);
    CEnemyBase *pen = Roster(vl::names::Walker, FLOAT3D(fX += 30, 0, 0), Typed("Character", WLC_SERGEANT));
    Tick();
    const FLOAT fBefore = pen->GetHealth();
    Damage(pen, ppl, c.fAmount, DMT_BULLET);
    EXPECT_NEAR(fBefore - pen->GetHealth(), c.fTaken * DamageStrength(EIBT_FLESH, DMT_BULLET), 0.01f);
  }
}

// The texts a player's death names its killer by, with the last damage's type where a kind tells.
TEST_F(RosterTest, KillTextsNameTheKillerByKindAndDamage) {
  const struct {
    const char *strClass;
    const char *strType;
    INDEX iType;
    INDEX dmtType;
    const char *strText;
  } aCases[] = {
    {vl::names::Headman, "Type", HDT_BOMBERMAN, DMT_EXPLOSION, "Ava was bombed by a Bomberman"},
    {vl::names::Headman, "Type", HDT_ROCKETMAN, DMT_EXPLOSION, "Ava fell victim of a Kamikaze"},
    {vl::names::Headman, "Type", HDT_FIRECRACKER, DMT_EXPLOSION, "Ava fell victim of a Kamikaze"},
    {vl::names::Headman, "Type", HDT_KAMIKAZE, DMT_EXPLOSION, "Ava fell victim of a Kamikaze"},
    {vl::names::Headman, "Type", HDT_ROCKETMAN, DMT_PROJECTILE, "A Rocketeer tickled Ava to death"},
    {vl::names::Headman, "Type", HDT_FIRECRACKER, DMT_PROJECTILE, "A Firecracker tickled Ava to death"},
    {vl::names::Headman, "Type", HDT_BOMBERMAN, DMT_PROJECTILE, ""},
    {vl::names::Headman, "Type", HDT_KAMIKAZE, DMT_CLOSERANGE, ""},
    {vl::names::Grunt, "Type", GT_COMMANDER, DMT_PROJECTILE, "A Grunt sent Ava into the halls of Valhalla"},
    {vl::names::GruntKinro, "Type", GT_SOLDIER, DMT_PROJECTILE, "A Grunt sent Ava into the halls of Valhalla"},
    {vl::names::Walker, "Character", WLC_SERGEANT, DMT_EXPLOSION, "A Vizodev blew Ava away"},
    {vl::names::Guffy, nullptr, 0, DMT_EXPLOSION, "Guffy gunned Ava down"},
    {vl::names::Scorpman, "Type", SMT_SOLDIER, DMT_CLOSERANGE, "Ava was stabbed by an Arachnoid"},
    {vl::names::Scorpman, "Type", SMT_GENERAL, DMT_BULLET, "An Arachnoid poured lead into Ava"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strText);
    CEnemyBase *pen = Roster(c.strClass, FLOAT3D(0, 0, 0), c.strType ? Typed(c.strType, c.iType) : nullptr);
    EDeath eDeath;
    eDeath.eLastDamage.dmtType = c.dmtType;
    EXPECT_STREQ(pen->GetPlayerKillDescription("Ava", eDeath).c_str(), c.strText);
  }
}

// One file name per kind, the same object every time; an unknown kind reads the default kind's.
TEST_F(RosterTest, ComputerMessagesAreBuiltOncePerKind) {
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
    CEnemyBase *pen2 = Roster(c.strClass, FLOAT3D(10, 0, 0), c.strType ? Typed(c.strType, c.iType) : nullptr);
    EXPECT_STREQ(pen1->GetComputerMessageName().c_str(), c.strFile);
    EXPECT_EQ(&pen1->GetComputerMessageName(), &pen2->GetComputerMessageName());
  }
  CEnemyBase *penSoldier = Roster(vl::names::Grunt, FLOAT3D(0, 0, 0), Typed("Type", GT_SOLDIER));
  CEnemyBase *penCommander = Roster(vl::names::Grunt, FLOAT3D(0, 0, 0), Typed("Type", GT_COMMANDER));
  EXPECT_NE(&penSoldier->GetComputerMessageName(), &penCommander->GetComputerMessageName());
}

// A grunt of a type the editor does not offer keeps the bare model and the framework's numbers, does
// not shoot, and is weighed by the soldier's body record: without one the framework would take it for
// 100 kg of flesh.
TEST_F(RosterTest, GruntOfAnUnknownTypeIsASoldiersBodyThatDoesNotShoot) {
  StillPlayer(FLOAT3D(0, 0, -20));
  CEnemyBase *pen = Roster(vl::names::Grunt, FLOAT3D(0, 0, 0), Typed("Type", 2));
  const auto *pei = static_cast<const EntityInfo *>(pen->GetEntityInfo());
  ASSERT_NE(pei, nullptr);
  EXPECT_FLOAT_EQ(pei->eil_fMass, 200.0f);
  EXPECT_FLOAT_EQ(pei->eil_afTargetOffset[1], 1.56f);
  EXPECT_FLOAT_EQ(pen->m_fAttackDistance, 50.0f);
  EXPECT_TRUE(TicksUntilShots(pen, 1, 80).empty());
  CEnemyBase *penKinro = Roster(vl::names::GruntKinro, FLOAT3D(10, 0, 0), Typed("Type", 2));
  EXPECT_FALSE(penKinro->HasModelInstance() && penKinro->GetModelInstance()->GetData() != nullptr);
  ASSERT_NE(penKinro->GetEntityInfo(), nullptr);
}

}  // namespace

namespace {

// The death animation by the side and strength of the recent hits, and the dust its fall raises: the
// headman has a weak and a strong fall each way, the grunt and the guffy one each way, the scorpman one.
TEST_F(RosterTest, DeathAnimationFollowsTheHitsAndItsDustFollowsTheAnimation) {
  const struct {
    const char *strClass;
    const char *strType;
    INDEX iType;
    FLOAT fAlong;     // the damage vector along the heading (the enemy faces -z): below 0 from the front
    INDEX iAnim;
    FLOAT tmDust;
    FLOAT3D vStretch;
  } aCases[] = {
    {vl::names::Headman, "Type", HDT_ROCKETMAN, -30, 7, 0.48f, FLOAT3D(0.75f, 0.75f, 1.5f)},
    {vl::names::Headman, "Type", HDT_ROCKETMAN, -5, 10, 0.864f, FLOAT3D(0.3f, 0.3f, 0.6f)},
    {vl::names::Headman, "Type", HDT_ROCKETMAN, 30, 8, 1.035f, FLOAT3D(0.75f, 0.75f, 1.5f)},
    {vl::names::Headman, "Type", HDT_ROCKETMAN, 5, 9, 1.12f, FLOAT3D(0.3f, 0.3f, 0.6f)},
    {vl::names::Grunt, "Type", GT_COMMANDER, -30, 7, 0.5f, FLOAT3D(1, 1, 2)},
    {vl::names::Grunt, "Type", GT_COMMANDER, 30, 6, 1.0f, FLOAT3D(1, 1, 2)},
    {vl::names::Guffy, nullptr, 0, -30, 5, 0.48f, FLOAT3D(1.5f, 1.5f, 3)},
    {vl::names::Guffy, nullptr, 0, 30, 6, 1.0f, FLOAT3D(1.5f, 1.5f, 3)},
    {vl::names::Scorpman, "Type", SMT_GENERAL, 30, 5, 1.3f, FLOAT3D(1.5f, 1.5f, 1.5f)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strClass) + " " + std::to_string(c.fAlong));
    CEnemyBase *pen = Roster(c.strClass, FLOAT3D(0, 0, 0), c.strType ? Typed(c.strType, c.iType) : nullptr);
    pen->m_vDamageSum = FLOAT3D(0, 0, -c.fAlong);
    EXPECT_EQ(pen->AnimForDeath(), c.iAnim);
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), c.iAnim);
    FLOAT3D vStretch;
    EXPECT_FLOAT_EQ(pen->WaitForDust(vStretch), c.tmDust);
    EXPECT_NEAR((vStretch - c.vStretch).Length(), 0.0f, 1e-5f);
    // Another animation raises none.
    pen->StandingAnim();
    EXPECT_LT(pen->WaitForDust(vStretch), 0.0f);
  }
}

// With gibs allowed a dead commander bursts at any damage (its limit stays the framework's 0), a soldier
// only above 80; the guffy and the walker never at these amounts.
TEST_F(RosterTest, BodiesBurstAboveTheirKindsLimit) {
  _pNetwork->SetSessionINDEX(SP_GIBS, TRUE);
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 300));
  const struct {
    const char *strClass;
    const char *strType;
    INDEX iType;
    FLOAT fDamage;
    BOOL bBursts;
  } aCases[] = {
    {vl::names::Grunt, "Type", GT_COMMANDER, 61, TRUE},
    {vl::names::Grunt, "Type", GT_SOLDIER, 41, FALSE},
    {vl::names::Grunt, "Type", GT_SOLDIER, 120, TRUE},
    {vl::names::Headman, "Type", HDT_KAMIKAZE, 20, TRUE},
    {vl::names::Headman, "Type", HDT_FIRECRACKER, 20, FALSE},
    {vl::names::Guffy, nullptr, 0, 5000, FALSE},
    {vl::names::Walker, "Character", WLC_SOLDIER, 5000, FALSE},
  };
  FLOAT fX = -150;
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strClass) + " " + std::to_string(c.fDamage));
    CEnemyBase *pen = Roster(c.strClass, FLOAT3D(fX += 30, 0, 0), c.strType ? Typed(c.strType, c.iType) : nullptr);
    Ticks(2);
    const ULONG ulID = pen->en_ulID;
    Damage(pen, ppl, c.fDamage, DMT_PROJECTILE);
    Ticks(2);
    EXPECT_EQ(!IsInWorld(ulID), c.bBursts);
  }
}

}  // namespace

namespace {

// Each kind precaches the projectile kind (or effect) it uses, after the framework's.
TEST_F(RosterTest, EachKindPrecachesWhatItLaunches) {
  const struct {
    const char *strClass;
    const char *strType;
    INDEX iType;
    const char *strPrecachedClass;  // its class file
    INDEX iUser;
  } aCases[] = {
    {vl::names::Headman, "Type", HDT_FIRECRACKER, "Classes\\Projectile.ecl", PRT_FIRECRACKER},
    {vl::names::Headman, "Type", HDT_ROCKETMAN, "Classes\\Projectile.ecl", PRT_ROCKETMAN},
    {vl::names::Headman, "Type", HDT_BOMBERMAN, "Classes\\Projectile.ecl", PRT_BOMBERMAN},
    {vl::names::Headman, "Type", HDT_KAMIKAZE, "Classes\\BasicEffect.ecl", BEF_BOMB},
    {vl::names::Grunt, "Type", GT_SOLDIER, "Classes\\Projectile.ecl", PRT_GRUNT_SOLDIER_LASER},
    {vl::names::GruntKinro, "Type", GT_COMMANDER, "Classes\\Projectile.ecl", PRT_GRUNT_COMMANDER_LASER},
    {vl::names::Walker, "Character", WLC_SOLDIER, "Classes\\Projectile.ecl", PRT_CYBORG_LASER},
    {vl::names::Walker, "Character", WLC_SERGEANT, "Classes\\Projectile.ecl", PRT_WALKER_ROCKET},
    {vl::names::Guffy, nullptr, 0, "Classes\\Projectile.ecl", PRT_GUFFY},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strClass) + " " + std::to_string(c.iType));
    CEnemyBase *pen = Roster(c.strClass, FLOAT3D(0, 0, 0), c.strType ? Typed(c.strType, c.iType) : nullptr);
    const size_t iMark = _pRecorder->rec_apPrecaches.size();
    pen->Precache();
    const auto &ap = _pRecorder->rec_apPrecaches;
    BOOL bFound = FALSE, bBaseFirst = FALSE;
    for (size_t i = iMark; i < ap.size(); i++) {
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
  ASSERT_GT(TicksUntil([&] { return InState(pen, CGrunt::stWaitBeforeCommanderShots); }, 120), 0);
  const size_t iMark = CreatedMark();
  Damage(pen, ppl, 100.0f);
  Tick();
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitDeathSequence) || !IsInWorld(pen->en_ulID));
  Ticks(10);
  EXPECT_TRUE(ShotsFrom(iMark, pen).empty());
}

}  // namespace
