// The attack loop as it fights: the first attack at once within the close distance and within a second
// beyond it, the pauses after close and ranged attacks, a failed attempt tried again a quarter of a
// second later, when the enemy may move to attack, locking on before a shot, and the charge hit.
#include "EnemyHarness.h"
#include <cmath>
#include <ostream>

namespace {

class EnemyAttackTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    RecordProjectiles();
    Ground();
  }
  static void Set(CEnemyBase &en, const char *strName, FLOAT f) { en.PropertyValue<FLOAT>(en.PropertyForName(strName)) = f; }
  static void Switch(CEnemyBase &en, const char *strName) { en.PropertyValue<BOOL>(en.PropertyForName(strName)) = TRUE; }
  CPlayer *StillPlayer(const FLOAT3D &v, INDEX iSlot = 0) {
    CPlayer *ppl = Join(v, iSlot);
    ppl->SetPhysicsFlags(0);
    return ppl;
  }
  // Ticks until a console line starts so, at most ct; the ticks run, or -1.
  INDEX TicksUntilLine(const std::string &strPrefix, INDEX ct) {
    const size_t iMark = Mark();
    return TicksUntil([&] { return !Lines(iMark, strPrefix.c_str()).empty(); }, ct);
  }
  static FLOAT Now() { return (FLOAT)_pTimer->CurrentTick(); }
};

// Within the close distance the first attack comes in the step the attack starts; beyond it the first
// one comes within a second.
TEST_F(EnemyAttackTest, FirstAttackAtOnceWithinTheCloseDistanceWithinASecondBeyond) {
  const struct {
    FLOAT fDistance;
    const char *strAttack;
    INDEX ctLeast, ctMost;  // ticks from the attack's start to the attack
  } aCases[] = {{5, "hits", 0, 0}, {30, "fires", 1, 21}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fDistance);
    NewWorld();
    Ground();
    StillPlayer(FLOAT3D(0, 0, -c.fDistance));
    CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0));
    const std::string strLine = AttackLine(pen, c.strAttack);
    const size_t iMark = Mark();
    ASSERT_GT(TicksUntil([&] { return InState(pen, CEnemyBase::stAttackStep); }, 40), 0);
    if (c.ctMost == 0) {
      EXPECT_FALSE(Lines(iMark, strLine.c_str()).empty());
    } else {
      EXPECT_TRUE(Lines(iMark, strLine.c_str()).empty());
      const INDEX ctTicks = TicksUntilLine(strLine, 40);
      EXPECT_GE(ctTicks, c.ctLeast);
      EXPECT_LE(ctTicks, c.ctMost);
    }
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

struct PauseCase {
  const char *strName;
  friend void PrintTo(const PauseCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT3D vPlayer;
  const char *strAttack;
  FLOAT fLeast, fMost;  // the pause after it
};

class EnemyPauseTest : public EnemyAttackTest, public ::testing::WithParamInterface<PauseCase> {};

// Close fire time 1, attack fire time 2: each stretched by 1 to 4/3. A ranged attack from within the close
// distance (the player too high for the close attack's cone) pauses as a close one.
TEST_P(EnemyPauseTest, PauseAfterAnAttackIsItsFireTimeStretchedByUpToAThird) {
  const PauseCase &c = GetParam();
  StillPlayer(c.vPlayer);
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [](CEnemyBase &en) {
    en.m_fCloseFireTime = 1;
    en.m_fAttackFireTime = 2;
  });
  for (INDEX iAttack = 0; iAttack < 4; iAttack++) {
    ASSERT_GT(TicksUntilLine(AttackLine(pen, c.strAttack), 100), 0) << iAttack;
    const FLOAT fPause = pen->m_fShootTime - Now();
    EXPECT_GE(fPause, c.fLeast - 1e-4f);
    EXPECT_LT(fPause, c.fMost + 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Pauses, EnemyPauseTest,
                         ::testing::Values(PauseCase{"AfterAClose", FLOAT3D(0, 0, -5), "hits", 1, 4.0f / 3},
                                           PauseCase{"AfterARanged", FLOAT3D(0, 0, -30), "fires", 2, 8.0f / 3},
                                           PauseCase{"AfterARangedFromClose", FLOAT3D(0, 8, -5), "fires", 1, 4.0f / 3}),
                         EnemyCaseName<PauseCase>);

// A fire time below nothing, or not a number, ends each attack's pause in the past: the enemy attacks
// once a tick at most, not again and again within the tick the attack ended.
TEST_F(EnemyAttackTest, AFireTimeBelowNothingAttacksAtMostOnceATick) {
  for (const FLOAT tmFire : {-1.0f, -3e38f, NAN}) {
    for (const FLOAT fDistance : {5.0f, 30.0f}) {
      SCOPED_TRACE(testing::Message() << tmFire << " at " << fDistance);
      NewWorld();
      Ground();
      StillPlayer(FLOAT3D(0, 0, -fDistance));
      CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
        en.m_fCloseFireTime = tmFire;
        en.m_fAttackFireTime = tmFire;
      });
      const std::string strLine = AttackLine(pen, fDistance < 10 ? "hits" : "fires");
      const size_t iMark = Mark();
      Ticks(40);
      const size_t ctAttacks = Lines(iMark, strLine.c_str()).size();
      EXPECT_GT(ctAttacks, 0u);
      EXPECT_LE(ctAttacks, 40u);
      m_pwo.reset();
      for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    }
  }
}

// Out of range: no attack, another try 0.25 s later, and the enemy runs at its enemy meanwhile.
TEST_F(EnemyAttackTest, FailedAttemptIsTriedAgainAQuarterSecondLater) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -80));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [](CEnemyBase &en) { en.m_fAttackDistance = 40; });
  ASSERT_GT(TicksUntil([&] { return InState(pen, CEnemyBase::stAttackStep); }, 40), 0);
  INDEX ctTries = 0;
  FLOAT fShootTime = pen->m_fShootTime;
  for (INDEX i = 0; i < 60; i++) {
    Tick();
    if (pen->m_fShootTime != fShootTime) {
      if (ctTries++ > 0) {
        EXPECT_NEAR(pen->m_fShootTime, Now() + 0.25f, 1e-4f);
      }
      fShootTime = pen->m_fShootTime;
    }
  }
  EXPECT_GE(ctTries, 4);
  EXPECT_TRUE(Lines(0, "enemy ").empty());
  EXPECT_LT(pen->CalcDist(ppl), 79.0f);
}

struct SwitchCase {
  const char *strName;
  friend void PrintTo(const SwitchCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fStopDistance;    // 20 makes the nearer player a threat (the threat distance is the larger of it and 10)
  BOOL bSwitchesPlayers;  // the class asks after every shot whether another player is the better target
};

class EnemySwitchTest : public EnemyAttackTest, public ::testing::WithParamInterface<SwitchCase> {};

// A player comes 15 m from an enemy that fires at one 40 m away. Whether the attack finds it closer than
// the threat distance or the class turns to it after a shot, the enemy starts its attack anew on it: it
// has spotted the new player where that one stands, and its next attack comes within a second, as the
// first of an attack does, not after the pause its last shot left.
TEST_P(EnemySwitchTest, TurningToAnotherPlayerStartsTheAttackAnew) {
  const SwitchCase &c = GetParam();
  CPlayer *pplFar = StillPlayer(FLOAT3D(6, 0, -39.5f), 0);
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_fStopDistance = c.fStopDistance;
    if (c.bSwitchesPlayers) Switch(en, "Switches players");
  });
  ASSERT_GT(TicksUntilLine(AttackLine(pen, "fires"), 60), 0);
  ASSERT_EQ(pen->m_penEnemy, pplFar);
  CPlayer *pplNear = StillPlayer(FLOAT3D(-3, 0, -14.7f), 1);
  ASSERT_GT(TicksUntil([&] { return pen->m_penEnemy == pplNear; }, 80), 0);
  EXPECT_LT((pen->m_vPlayerSpotted - pplNear->GetPlacement().pl_PositionVector).Length(), 1e-3f);
  EXPECT_LE(pen->m_fShootTime, Now() + 1.0f + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Switches, EnemySwitchTest,
                         ::testing::Values(SwitchCase{"ToACloserPlayerTheAttackFinds", 20, FALSE},
                                           SwitchCase{"ToAnotherPlayerTheClassAsksFor", 0, TRUE}),
                         EnemyCaseName<SwitchCase>);

struct MayMoveCase {
  const char *strName;
  friend void PrintTo(const MayMoveCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fRadius;
  INDEX iContent;  // where the player stands
  FLOAT3D vEnemy;  // the enemy's start is the origin
  BOOL bWouldNotLeave;
  BOOL bMayMove;
};

class EnemyMayMoveTest : public EnemyAttackTest, public ::testing::WithParamInterface<MayMoveCase> {};

// The enemy may leave its radius only toward its start; it follows no enemy that stands in water or lava.
TEST_P(EnemyMayMoveTest, MayMoveToAttackInsideItsRadiusAndOutOfLiquids) {
  const MayMoveCase &c = GetParam();
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -30));
  CMovementKnobs mk;
  mk.mk_oiDnContent = c.iContent;
  ppl->SetMovementKnobs(mk);
  auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(c.vEnemy, ANGLE3D(0, 0, 0))));
  pen->m_penEnemy = ppl;
  pen->m_fAttackRadius = c.fRadius;
  EXPECT_EQ(pen->WouldNotLeaveAttackRadius(), c.bWouldNotLeave);
  EXPECT_EQ(pen->MayMoveToAttack(), c.bMayMove);
}

INSTANTIATE_TEST_SUITE_P(
    MayMoves, EnemyMayMoveTest,
    ::testing::Values(MayMoveCase{"InsideOnLand", 10000, 0, FLOAT3D(0, 0, 0), TRUE, TRUE},
                      MayMoveCase{"NoRadius", 0, 0, FLOAT3D(0, 0, 0), FALSE, FALSE},
                      MayMoveCase{"EnemyInWater", 10000, 1, FLOAT3D(0, 0, 0), TRUE, FALSE},
                      MayMoveCase{"EnemyInLava", 10000, 2, FLOAT3D(0, 0, 0), TRUE, FALSE},
                      MayMoveCase{"EnemyOnSpikes", 10000, 4, FLOAT3D(0, 0, 0), TRUE, TRUE},
                      MayMoveCase{"OutsideGoingBackToward", 10, 0, FLOAT3D(0, 0, 15), TRUE, TRUE},
                      MayMoveCase{"OutsideGoingAway", 10, 0, FLOAT3D(0, 0, -20), FALSE, FALSE}),
    EnemyCaseName<MayMoveCase>);

// An enemy that may not move to attack turns toward its enemy but does not run at it.
TEST_F(EnemyAttackTest, EnemyInWaterIsNotRunAt) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -80));
  CMovementKnobs mk;
  mk.mk_oiDnContent = 1;
  ppl->SetMovementKnobs(mk);
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [](CEnemyBase &en) {
    en.m_fAttackDistance = 40;
    Set(en, "Turn speed", 90);
  }, 90);
  Ticks(60);
  EXPECT_TRUE(InState(pen, CEnemyBase::stAttackStep));
  EXPECT_LT((Pos(pen) - FLOAT3D(0, 0, 0)).Length(), 0.5f);
  EXPECT_TRUE(pen->IsInPlaneFrustum(ppl, Cos(10)));
}

// Locking on stands and turns to face the enemy for the lock-on time; then the shot is made.
TEST_F(EnemyAttackTest, LockOnTurnsTowardTheEnemyForTheLockOnTime) {
  CPlayer *ppl = StillPlayer(FLOAT3D(-20 * Sin(30), 0, -20 * Cos(30)));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [](CEnemyBase &en) {
    Switch(en, "Shoots");
    Switch(en, "Locks on");
    en.m_fLockOnEnemyTime = 0.5f;
  });
  ASSERT_GT(TicksUntilLine(AttackLine(pen, "fires"), 60), 0);
  const INDEX iFired = _pTimer->tm_iTick;
  EXPECT_TRUE(InState(pen, CEnemyBase::stLockOnTurn));
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), 6);
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  ASSERT_GT(TicksUntilLine("projectile", 40), 0);
  EXPECT_EQ(_pTimer->tm_iTick - iFired, 10);
  EXPECT_TRUE(pen->IsInPlaneFrustum(ppl, Cos(5)));
  EXPECT_EQ(pen->GetDesiredRotation(), ANGLE3D(0, 0, 0));
  EXPECT_FALSE(InState(pen, CEnemyBase::stLockOnEnemy));
}

struct ChargeCase {
  const char *strName;
  friend void PrintTo(const ChargeCase &c, std::ostream *os) { *os << c.strName; }
  BOOL bFirstAlive;
  const char *strHit;
};

class EnemyChargeTest : public EnemyAttackTest, public ::testing::WithParamInterface<ChargeCase> {};

// The charge runs ahead: the first live body it touches in front is hurt where it stands (type 3, the
// charge's damage) and pushed, and that is all of it; a dead one is pushed aside and hurt by nothing, and
// the charge goes on.
TEST_P(EnemyChargeTest, ChargeHurtsTheFirstLiveBodyAheadWhereItStands) {
  const ChargeCase &c = GetParam();
  StillPlayer(FLOAT3D(-5, 0, -6));
  Level("entity \"Classes\\TestTarget.ecl\"\n  \"Name\" = \"First\"\n  \"Alive\" = " + std::string(c.bFirstAlive ? "true" : "false") +
        "\n  at (0, 0, -2)\nend\nentity \"Classes\\TestTarget.ecl\"\n  \"Name\" = \"Second\"\n  at (0, 0, -4)\nend\n");
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [](CEnemyBase &en) {
    Switch(en, "Charges");
    Set(en, "Run speed", 6);
    Set(en, "Charge damage", 25);
  });
  ASSERT_GT(TicksUntilLine(AttackLine(pen, "hits"), 60), 0);
  CEntity *penHit = Named(c.strHit);
  // Where it stood when it was hit: it is pushed on after.
  FLOAT3D vHit = Pos(penHit);
  const size_t iMark = Mark();
  for (INDEX i = 0; i < 30 && Lines(iMark, "target ").empty(); i++) {
    vHit = Pos(penHit);
    Tick();
  }
  Ticks(20);
  const std::vector<std::string> astrHits = Lines(0, "target ");
  ASSERT_EQ(astrHits.size(), 1u);
  char strExpected[160];
  snprintf(strExpected, sizeof(strExpected), "target %u hit by %u type 3 amount 25 at ", (unsigned)penHit->en_ulID,
           (unsigned)pen->en_ulID);
  EXPECT_EQ(astrHits[0].substr(0, strlen(strExpected)), strExpected);
  FLOAT3D vPoint;
  ASSERT_EQ(sscanf(astrHits[0].c_str() + strlen(strExpected), "%f %f %f", &vPoint(1), &vPoint(2), &vPoint(3)), 3);
  EXPECT_LT((vPoint - vHit).Length(), 0.5f);
  EXPECT_GT(vPoint.Length(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Charges, EnemyChargeTest,
                         ::testing::Values(ChargeCase{"LiveBodyIsHit", TRUE, "First"}, ChargeCase{"DeadBodyIsPassedOver", FALSE, "Second"}),
                         EnemyCaseName<ChargeCase>);

}  // namespace
