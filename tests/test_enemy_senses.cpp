// What an enemy sees and whom it takes as its enemy: view cones, lines of sight through the world and
// past models, the rules for soft and hard targets, switching to another player and giving up.
#include "EnemyHarness.h"
#include <ostream>

namespace {

class EnemySensesTest : public EnemyTest {
protected:
  CEnemyBase *m_pen = nullptr;
  void SetUp() override {
    EnemyTest::SetUp();
    // A wall in front of the enemy, to the left of its facing (-z).
    Ground("  box (-10, 0, -12)-(-2, 10, -10)\n");
    // Not started: nothing but the tests changes its target.
    m_pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl"));
    m_pen->InitAsModel();
    m_pen->SetCollisionFlags(ECF_MODEL);
  }
  CPlayer *PlayerAt(const FLOAT3D &v, INDEX iSlot = 0) {
    CPlayer *ppl = Join(v, iSlot, TRUE, ("P" + std::to_string(iSlot)).c_str());
    ppl->SetPhysicsFlags(0);
    return ppl;
  }
};

TEST_F(EnemySensesTest, ViewConeOfHalfTheViewAngle) {
  CPlayer *pplAhead = PlayerAt(FLOAT3D(0, 0, -20), 0);
  CPlayer *pplAside = PlayerAt(FLOAT3D(20, 0, -20), 1);
  CPlayer *pplBehind = PlayerAt(FLOAT3D(0, 0, 20), 2);
  const struct {
    FLOAT fViewAngle;
    BOOL bAhead, bAside, bBehind;
  } aCases[] = {{360, TRUE, TRUE, TRUE}, {100, TRUE, TRUE, FALSE}, {80, TRUE, FALSE, FALSE}, {0, TRUE, FALSE, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fViewAngle);
    const FLOAT fCos = Cos(c.fViewAngle / 2);
    EXPECT_EQ(m_pen->IsInFrustum(pplAhead, fCos), c.bAhead);
    EXPECT_EQ(m_pen->IsInFrustum(pplAside, fCos), c.bAside);
    EXPECT_EQ(m_pen->IsInFrustum(pplBehind, fCos), c.bBehind);
    EXPECT_EQ(m_pen->IsInPlaneFrustum(pplAside, fCos), c.bAside);
  }
}

// Without a direction there is no angle: an entity at the enemy's place is outside the cone, and one
// straight above compares with the world's ahead in the plane.
TEST_F(EnemySensesTest, DegenerateDirectionsOfTheCones) {
  CPlayer *pplHere = PlayerAt(FLOAT3D(0, 0, 0), 0);
  EXPECT_FALSE(m_pen->IsInFrustum(pplHere, -1.0f));
  CPlayer *pplAbove = PlayerAt(FLOAT3D(0, 30, 0), 1);
  EXPECT_TRUE(m_pen->IsInPlaneFrustum(pplAbove, 0.99f));
  m_pen->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(180, 0, 0)));
  EXPECT_FALSE(m_pen->IsInPlaneFrustum(pplAbove, 0.0f));
}

// The world blocks every sight; another monster only the tests that check everything.
TEST_F(EnemySensesTest, WallsBlockSightAndModelsOnlyTheTestsThatCheckAll) {
  CPlayer *pplBehindWall = PlayerAt(FLOAT3D(-6, 0, -20), 0);
  CPlayer *pplBehindMonster = PlayerAt(FLOAT3D(4, 0, -20), 1);
  auto *penMonster = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(FLOAT3D(3, 0, -10), ANGLE3D(0, 0, 0))));
  penMonster->InitAsModel();
  penMonster->SetCollisionFlags(ECF_MODEL);
  penMonster->SetCollisionBox(FLOATaabbox3D(FLOAT3D(-2, 0, -1), FLOAT3D(2, 3, 1)));
  Tick();
  EXPECT_FALSE(m_pen->IsVisible(pplBehindWall));
  EXPECT_FALSE(m_pen->SeeEntity(pplBehindWall, -1));
  EXPECT_TRUE(m_pen->IsVisible(pplBehindMonster));
  EXPECT_TRUE(m_pen->SeeEntity(pplBehindMonster, -1));
  EXPECT_FALSE(m_pen->IsVisibleCheckAll(pplBehindMonster));
  EXPECT_FALSE(m_pen->CanHitEnemy(pplBehindMonster, -1));
  EXPECT_FALSE(m_pen->CanAttackEnemy(pplBehindMonster, -1));
  penMonster->Destroy();
  Tick();
  EXPECT_TRUE(m_pen->IsVisibleCheckAll(pplBehindMonster));
  EXPECT_TRUE(m_pen->CanHitEnemy(pplBehindMonster, Cos(45)));
}

// ---- targets

enum TakeKind { TAKE_SOFT, TAKE_HARD, TAKE_FORCE };

struct TargetCase {
  const char *strName;
  friend void PrintTo(const TargetCase &c, std::ostream *os) { *os << c.strName; }
  TargetType ttBefore;   // held on the first player, none for TargetNone
  TakeKind tkTake;
  INDEX iCandidate;      // 0 the held player, 1 another, 2 a dead player, 3 an enemy
  BOOL bChanged;
  INDEX iAfter;          // -1 none
  TargetType ttAfter;
};

class EnemyTargetTest : public EnemySensesTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(EnemyTargetTest, TakesTargetsByHowFirmlyItHoldsOne) {
  const TargetCase &c = GetParam();
  CPlayer *ppl0 = PlayerAt(FLOAT3D(0, 0, -20), 0);
  CPlayer *ppl1 = PlayerAt(FLOAT3D(0, 0, -5), 1);
  CPlayer *pplDead = PlayerAt(FLOAT3D(0, 0, -8), 2);
  pplDead->SetFlags(pplDead->GetFlags() & ~ENF_ALIVE);
  CEntity *penOther = Create("Classes\\TestEnemy.ecl");
  CEntity *apen[] = {ppl0, ppl1, pplDead, penOther};
  if (c.ttBefore != TargetNone) {
    m_pen->m_penEnemy = ppl0;
    m_pen->m_ttTarget = c.ttBefore;
  }
  m_pen->m_dtDestination = AlongPath;
  BOOL bChanged;
  switch (c.tkTake) {
    case TAKE_SOFT: bChanged = m_pen->SetTargetSoft(apen[c.iCandidate]); break;
    case TAKE_HARD: bChanged = m_pen->SetTargetHard(apen[c.iCandidate]); break;
    default: bChanged = m_pen->SetTargetHardForce(apen[c.iCandidate]); break;
  }
  EXPECT_EQ(bChanged, c.bChanged);
  EXPECT_EQ(m_pen->m_penEnemy.ep_pen, c.iAfter < 0 ? nullptr : apen[c.iAfter]);
  EXPECT_EQ(m_pen->m_ttTarget, c.ttAfter);
  // A target taken heads straight for it; a refused one leaves the destination.
  const BOOL bTaken = c.ttAfter != c.ttBefore || bChanged || (c.iCandidate == 0 && c.ttAfter != TargetNone && c.tkTake != TAKE_SOFT);
  EXPECT_EQ(m_pen->m_dtDestination, bTaken ? ToEnemy : AlongPath);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, EnemyTargetTest,
    ::testing::Values(TargetCase{"SoftWhenNone", TargetNone, TAKE_SOFT, 1, TRUE, 1, TargetSoft},
                      TargetCase{"SoftNeverOverSoft", TargetSoft, TAKE_SOFT, 1, FALSE, 0, TargetSoft},
                      TargetCase{"SoftNeverOverHard", TargetHard, TAKE_SOFT, 1, FALSE, 0, TargetHard},
                      TargetCase{"HardOverSoft", TargetSoft, TAKE_HARD, 1, TRUE, 1, TargetHard},
                      TargetCase{"HardUpgradesTheSamePlayer", TargetSoft, TAKE_HARD, 0, FALSE, 0, TargetHard},
                      TargetCase{"HardNeverOverHard", TargetHard, TAKE_HARD, 1, FALSE, 0, TargetHard},
                      TargetCase{"ForceOverHard", TargetHard, TAKE_FORCE, 1, TRUE, 1, TargetHard},
                      TargetCase{"ForceOnTheSamePlayer", TargetHard, TAKE_FORCE, 0, FALSE, 0, TargetHard},
                      TargetCase{"NeverADeadPlayer", TargetNone, TAKE_FORCE, 2, FALSE, -1, TargetNone},
                      TargetCase{"NeverAnotherEnemy", TargetNone, TAKE_HARD, 3, FALSE, -1, TargetNone}),
    EnemyCaseName<TargetCase>);

TEST_F(EnemySensesTest, GivesUpWithoutALiveEnemyOrLongAfterTheLastFuss) {
  EXPECT_TRUE(m_pen->ShouldCeaseAttack());
  CPlayer *ppl = PlayerAt(FLOAT3D(0, 0, -5));
  m_pen->m_penEnemy = ppl;
  m_pen->m_tmLastFussTime = (FLOAT)_pTimer->CurrentTick();
  EXPECT_FALSE(m_pen->ShouldCeaseAttack());
  Ticks(100);  // "Give up time" is 5 s: exactly then it goes on
  EXPECT_FALSE(m_pen->ShouldCeaseAttack());
  Tick();
  EXPECT_TRUE(m_pen->ShouldCeaseAttack());
  m_pen->m_tmLastFussTime = (FLOAT)_pTimer->CurrentTick();
  ppl->SetFlags(ppl->GetFlags() & ~ENF_ALIVE);
  EXPECT_TRUE(m_pen->ShouldCeaseAttack());
  ppl->SetFlags(ppl->GetFlags() | ENF_ALIVE);
  EXPECT_FALSE(m_pen->ShouldCeaseAttack());
  // Held by the enemy, a player that has left the world is still there to be asked.
  _pNetwork->SetPlayerEntity(0, nullptr);
  ppl->Destroy();
  EXPECT_TRUE(m_pen->ShouldCeaseAttack());
}

// In a game of several players a far current enemy is traded for another seen player nearer than 1.5 of
// its distance; one within the threat distance, a single-player game or no current enemy keep things.
TEST_F(EnemySensesTest, SwitchesToAnotherPlayerOnlyFromAFarOne) {
  CEnemyBase *pen = StartedEnemy(FLOAT3D(40, 0, 0), [](CEnemyBase &en) { en.m_tmReflexMin = en.m_tmReflexMax = 100; });
  CPlayer *pplFar = PlayerAt(FLOAT3D(40, 0, -30), 0);
  CPlayer *pplOther = PlayerAt(FLOAT3D(40, 0, -25), 1);
  pen->MaybeSwitchToAnotherPlayer();
  EXPECT_EQ(pen->m_penEnemy, nullptr);
  pen->m_penEnemy = pplFar;
  pen->m_ttTarget = TargetHard;
  const size_t iMark = EventMark();
  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 1);
  pen->MaybeSwitchToAnotherPlayer();
  EXPECT_EQ(pen->m_penEnemy, pplFar);
  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 0);
  pen->m_fCloseDistance = 31;
  pen->MaybeSwitchToAnotherPlayer();
  EXPECT_EQ(pen->m_penEnemy, pplFar);
  pen->m_fCloseDistance = 10;
  pen->MaybeSwitchToAnotherPlayer();
  EXPECT_EQ(pen->m_penEnemy, pplOther);
  EXPECT_EQ(pen->m_ttTarget, TargetHard);
  Tick();
  EXPECT_EQ(EventsFrom(iMark, pen, EReconsiderBehavior::Code).size(), 1u);
}

// Only a model holder weaker than the enemy's crush health is crushed, and only with something touched.
TEST_F(EnemySensesTest, CrushesOnlyAWeakModelHolder) {
  CEntity *penHolder = Create("Classes\\TestCrushable.ecl", CPlacement3D(FLOAT3D(0, 0, -3), ANGLE3D(0, 0, 0)));
  penHolder->Initialize();
  ASSERT_TRUE(penHolder->IsOfClass(vl::names::ModelHolder2));
  const struct {
    FLOAT fCrush;
    BOOL bCrushed;
  } aCases[] = {{0, FALSE}, {10, FALSE}, {11, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fCrush);
    Prop<FLOAT>(m_pen, "Crush health") = c.fCrush;
    const size_t iDamage = _pRecorder->rec_adDamage.size();
    EXPECT_EQ(m_pen->IfTargetCrushed(penHolder, FLOAT3D(0, 0, 1)), c.bCrushed);
    ASSERT_EQ(_pRecorder->rec_adDamage.size(), iDamage + (c.bCrushed ? 1 : 0));
    if (c.bCrushed) {
      const CRecordedDamage &rd = _pRecorder->rec_adDamage.back();
      EXPECT_EQ(rd.slInflictor, (SLONG)m_pen->en_ulID);
      EXPECT_EQ(rd.dmtType, DMT_EXPLOSION);
      EXPECT_EQ(rd.fAmount, c.fCrush);
    }
  }
  // Without anything touched there is nothing to crush.
  EXPECT_FALSE(m_pen->IfTargetCrushed(nullptr, FLOAT3D(0, 0, 1)));
}

}  // namespace
