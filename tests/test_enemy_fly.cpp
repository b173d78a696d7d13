// The flying enemy: its mode from its type at the start, take-off and landing at the start of its
// attacks, wounds that bring it down, its air twins, the point above its target and its straight flight
// there; a landing that touches no brush still ends.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Framework/EnemyFly.h>

namespace {

class EnemyFlyTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
  }
  CEnemyFly *Flyer(EnemyFlyType eft, const FLOAT3D &vPos = FLOAT3D(0, 0, 0),
                   const std::function<void(CEnemyFly &)> &fnSetUp = {}) {
    auto *pen = static_cast<CEnemyFly *>(Create("Classes\\TestFlyEnemy.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0))));
    pen->m_EeftType = eft;
    if (fnSetUp) fnSetUp(*pen);
    pen->Initialize();
    return pen;
  }
  CPlayer *StillPlayer(const FLOAT3D &v) {
    CPlayer *ppl = Join(v);
    ppl->SetPhysicsFlags(0);
    return ppl;
  }
  std::vector<std::string> FlyerLines(size_t iFrom, const CEntity *pen, const char *strWhat) const {
    return Lines(iFrom, ("flyer " + std::to_string(pen->en_ulID) + ": " + strWhat).c_str());
  }
  // Ticks until the flyer prints a line so, at most ct; the ticks run, or -1.
  INDEX TicksUntilFlyer(const CEntity *pen, const char *strWhat, INDEX ct) {
    const size_t iMark = Mark();
    return TicksUntil([&] { return !FlyerLines(iMark, pen, strWhat).empty(); }, ct);
  }
};

struct StartCase {
  std::string strName;
  INDEX iType;
  BOOL bAirborne, bAttacksAirborne;
  const char *strBox;  // the collision change, or none
};
class EnemyFlyStart : public EnemyFlyTest, public ::testing::WithParamInterface<StartCase> {};

// The editor's "Airborne" choice does not survive a known type; an unknown type keeps it and the
// walking body the enemy's Main gave.
TEST_P(EnemyFlyStart, TheTypeSetsTheModePhysicsAndCollision) {
  const StartCase &c = GetParam();
  const size_t iMark = Mark();
  CEnemyFly *pen = Flyer((EnemyFlyType)c.iType, FLOAT3D(0, 3, 0), [](CEnemyFly &en) { en.m_bAirborne = TRUE; });
  Tick();
  EXPECT_EQ(pen->m_bAirborne, c.bAirborne);
  EXPECT_EQ(pen->m_bAttacksAirborne, c.bAttacksAirborne);
  EXPECT_EQ(pen->GetPhysicsFlags(), c.bAirborne && c.strBox != nullptr ? EPF_FLOATER : EPF_WALKER);
  const std::vector<std::string> astrBoxes = FlyerLines(iMark, pen, "");
  if (c.strBox == nullptr) {
    EXPECT_TRUE(astrBoxes.empty());
  } else {
    ASSERT_EQ(astrBoxes.size(), 1u);
    EXPECT_NE(astrBoxes[0].find(c.strBox), std::string::npos) << astrBoxes[0];
    EXPECT_EQ(pen->m_bStartedAirborne, c.bAirborne);
    EXPECT_EQ(pen->m_bInitiallyAirborne, c.bAirborne);
  }
}
INSTANTIATE_TEST_SUITE_P(Fly, EnemyFlyStart,
  ::testing::Values(StartCase{"GroundOnly", EFT_GROUND_ONLY, FALSE, FALSE, "ground box"},
                    StartCase{"FlyOnly", EFT_FLY_ONLY, TRUE, TRUE, "air box"},
                    StartCase{"GroundThenGroundAttack", EFT_FLY_GROUND_GROUND, FALSE, FALSE, "ground box"},
                    StartCase{"GroundThenAirAttack", EFT_FLY_GROUND_AIR, FALSE, TRUE, "ground box"},
                    StartCase{"AirThenGroundAttack", EFT_FLY_AIR_GROUND, TRUE, FALSE, "air box"},
                    StartCase{"AirThenAirAttack", EFT_FLY_AIR_AIR, TRUE, TRUE, "air box"},
                    StartCase{"UnknownTypeKeepsAll", 6, TRUE, FALSE, nullptr}),
  EnemyCaseName<StartCase>);

struct AttackCase {
  std::string strName;
  EnemyFlyType eft;
  FLOAT fHeight;  // where it is placed
  size_t ctTakeOffs, ctLandings;
  const char *strShot;
};
class EnemyFlyAttack : public EnemyFlyTest, public ::testing::WithParamInterface<AttackCase> {};

// Twenty metres off, the first attack is a shot: from the mode the type attacks in, reached first.
TEST_P(EnemyFlyAttack, AnAttackStartsInTheModeTheTypeAttacksIn) {
  const AttackCase &c = GetParam();
  StillPlayer(FLOAT3D(0, 0, -20));
  const size_t iMark = Mark();
  CEnemyFly *pen = Flyer(c.eft, FLOAT3D(0, c.fHeight, 0));
  ASSERT_GT(TicksUntilFlyer(pen, "shoots", 200), 0);
  EXPECT_EQ(FlyerLines(iMark, pen, "takes off").size(), c.ctTakeOffs);
  EXPECT_EQ(FlyerLines(iMark, pen, "lands").size(), c.ctLandings);
  EXPECT_EQ(FlyerLines(iMark, pen, "shoots").size(), 1u);
  EXPECT_EQ(FlyerLines(iMark, pen, c.strShot).size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(Fly, EnemyFlyAttack,
  ::testing::Values(AttackCase{"GroundOnlyNeverTakesOff", EFT_GROUND_ONLY, 0, 0, 0, "shoots on the ground"},
                    AttackCase{"GroundAttackerStaysDown", EFT_FLY_GROUND_GROUND, 0, 0, 0, "shoots on the ground"},
                    AttackCase{"AirAttackerTakesOff", EFT_FLY_GROUND_AIR, 0, 1, 0, "shoots in the air"},
                    AttackCase{"AirborneGroundAttackerLands", EFT_FLY_AIR_GROUND, 3, 0, 1, "shoots on the ground"},
                    AttackCase{"AirborneAirAttackerStaysUp", EFT_FLY_AIR_AIR, 3, 0, 0, "shoots in the air"},
                    AttackCase{"FlyOnlyStaysUp", EFT_FLY_ONLY, 3, 0, 0, "shoots in the air"}),
  EnemyCaseName<AttackCase>);

// Each attack that finds it on the ground takes it up again; one that finds it in the air does not.
TEST_F(EnemyFlyTest, TheAirAttackerTakesOffAtEveryAttackThatFindsItOnTheGround) {
  StillPlayer(FLOAT3D(0, 0, -20));
  CEnemyFly *pen = Flyer(EFT_FLY_GROUND_AIR);
  ASSERT_GT(TicksUntilFlyer(pen, "shoots in the air", 200), 0);
  for (BOOL bPutDown : {FALSE, TRUE, FALSE}) {
    SCOPED_TRACE(bPutDown);
    if (bPutDown) {
      pen->m_bAirborne = FALSE;
      pen->SetPhysicsFlags(EPF_WALKER);
    }
    const size_t iMark = Mark();
    pen->SendEvent(ERestartAttack());
    ASSERT_GT(TicksUntilFlyer(pen, "shoots in the air", 300), 0);
    EXPECT_EQ(FlyerLines(iMark, pen, "takes off").size(), bPutDown ? 1u : 0u);
  }
}

// One that only flies is wounded in the air every time; one that may land comes down on about one
// wound in four, without the wound, and fights on the ground from then on.
TEST_F(EnemyFlyTest, WoundsBringDownAllButTheOneThatOnlyFlies) {
  for (EnemyFlyType eft : {EFT_FLY_ONLY, EFT_FLY_AIR_AIR}) {
    SCOPED_TRACE(eft);
    NewWorld();
    Ground();
    StillPlayer(FLOAT3D(0, 0, -20));
    CEnemyFly *pen = Flyer(eft, FLOAT3D(0, 3, 0));
    ASSERT_GT(TicksUntilFlyer(pen, "shoots in the air", 200), 0);
    const size_t iMark = Mark();
    INDEX ctWounds = 0;
    for (; ctWounds < 24 && pen->m_bAirborne; ctWounds++) {
      pen->SendEvent(EForceWound());
      Ticks(30);
    }
    const size_t ctWounded = FlyerLines(iMark, pen, "wounded").size();
    if (eft == EFT_FLY_ONLY) {
      EXPECT_TRUE(pen->m_bAirborne);
      EXPECT_EQ(ctWounded, 24u);
      EXPECT_TRUE(FlyerLines(iMark, pen, "lands").empty());
    } else {
      EXPECT_FALSE(pen->m_bAirborne);
      EXPECT_EQ(ctWounded, (size_t)ctWounds - 1) << "the wound that brings it down plays no wound";
      EXPECT_EQ(FlyerLines(iMark, pen, "lands").size(), 1u);
      EXPECT_FALSE(pen->m_bAttacksAirborne);
      EXPECT_EQ(pen->GetPhysicsFlags(), EPF_WALKER);
      const size_t iShots = Mark();
      ASSERT_GT(TicksUntilFlyer(pen, "shoots", 200), 0);
      EXPECT_EQ(FlyerLines(iShots, pen, "shoots on the ground").size(), 1u);
      EXPECT_TRUE(FlyerLines(iShots, pen, "takes off").empty());
    }
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// While it takes off nothing but its death gets through: no wound, the climb goes on.
TEST_F(EnemyFlyTest, OnlyDeathGetsThroughATakeOff) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -20));
  CEnemyFly *pen = Flyer(EFT_FLY_GROUND_AIR, FLOAT3D(0, 0, 0), [](CEnemyFly &en) {
    en.m_fClimbTimeMin = en.m_fClimbTimeMax = 2;
  });
  ASSERT_GT(TicksUntil([&] { return InState(pen, CEnemyFly::stWaitClimb); }, 40), 0);
  const size_t iMark = Mark();
  pen->SendEvent(EForceWound());
  Damage(pen, ppl, 10);
  Ticks(5);
  EXPECT_TRUE(InState(pen, CEnemyFly::stWaitClimb));
  EXPECT_TRUE(FlyerLines(iMark, pen, "wounded").empty());
  EXPECT_GT(pen->GetDesiredTranslation()(2), 0);
  Damage(pen, ppl, 1000);
  Tick();
  EXPECT_FALSE(InState(pen, CEnemyFly::stWaitClimb));
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitDeathSequence));
  EXPECT_EQ(pen->GetPhysicsFlags(), EPF_CORPSE);
}

// From where it flies, the point above its target rises by a fifth of the distance once the target is
// farther than the air close distance; at exactly that distance it does not.
TEST_F(EnemyFlyTest, TheHoverPointRisesWithDistanceBeyondTheCloseDistance) {
  struct Case {
    FLOAT fDistance, fHeight;
  };
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 0));
  CEnemyFly *pen = Flyer(EFT_FLY_AIR_AIR, FLOAT3D(0, 0, 400));
  pen->m_penEnemy = ppl;
  for (const Case &c : {Case{5, 2}, Case{10, 2}, Case{12.5f, 4.5f}, Case{20, 6}}) {
    SCOPED_TRACE(c.fDistance);
    pen->SetPlacement(CPlacement3D(FLOAT3D(0, 0, c.fDistance), ANGLE3D(0, 0, 0)));
    EXPECT_NEAR((pen->PlayerDestinationPos() - FLOAT3D(0, c.fHeight, 0)).Length(), 0, 1e-4f);
  }
  // On the ground it heads for the target itself.
  pen->m_bAirborne = FALSE;
  EXPECT_NEAR(pen->PlayerDestinationPos().Length(), 0, 1e-4f);
}

// Each of the thirteen values the framework reads has its own twin, with the same number in the table.
TEST_F(EnemyFlyTest, InTheAirTheFrameworkReadsTheAirTwins) {
  CEnemyFly *pen = Flyer(EFT_FLY_AIR_AIR, FLOAT3D(0, 3, 0));
  Tick();
  const std::pair<FLOAT CEnemyBase::*, FLOAT CEnemyFly::*> aTwins[] = {
    {&CEnemyBase::m_fWalkSpeed, &CEnemyFly::m_fAirWalkSpeed},
    {&CEnemyBase::m_aWalkRotateSpeed, &CEnemyFly::m_aAirWalkRotateSpeed},
    {&CEnemyBase::m_fAttackRunSpeed, &CEnemyFly::m_fAirAttackRunSpeed},
    {&CEnemyBase::m_aAttackRotateSpeed, &CEnemyFly::m_aAirAttackRotateSpeed},
    {&CEnemyBase::m_fCloseRunSpeed, &CEnemyFly::m_fAirCloseRunSpeed},
    {&CEnemyBase::m_aCloseRotateSpeed, &CEnemyFly::m_aAirCloseRotateSpeed},
    {&CEnemyBase::m_fAttackDistance, &CEnemyFly::m_fAirAttackDistance},
    {&CEnemyBase::m_fCloseDistance, &CEnemyFly::m_fAirCloseDistance},
    {&CEnemyBase::m_fAttackFireTime, &CEnemyFly::m_fAirAttackFireTime},
    {&CEnemyBase::m_fCloseFireTime, &CEnemyFly::m_fAirCloseFireTime},
    {&CEnemyBase::m_fStopDistance, &CEnemyFly::m_fAirStopDistance},
    {&CEnemyBase::m_fIgnoreRange, &CEnemyFly::m_fAirIgnoreRange},
    {&CEnemyBase::m_fLockOnEnemyTime, &CEnemyFly::m_fAirLockOnEnemyTime}};
  // Twins share the number n of their property IDs: 10 to 15 and 20 to 26.
  const ULONG anTwins[] = {10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25, 26};
  const auto Offset = [&](const FLOAT &f) { return (SLONG)((const UBYTE *)&f - (const UBYTE *)pen); };
  for (size_t i = 0; i < std::size(aTwins); i++) {
    const CEntityProperty *pepBase = CEnemyBase::ClassRecord().PropertyForID((310 << 8) + anTwins[i]);
    const CEntityProperty *pepAir = CEnemyFly::ClassRecord().PropertyForID((311 << 8) + anTwins[i]);
    ASSERT_TRUE(pepBase != nullptr && pepAir != nullptr) << anTwins[i];
    EXPECT_EQ(pepBase->ep_slOffset, Offset(pen->*aTwins[i].first)) << anTwins[i];
    EXPECT_EQ(pepAir->ep_slOffset, Offset(pen->*aTwins[i].second)) << anTwins[i];
  }
  FLOAT fValue = 1;
  for (const auto &[pfBase, pfAir] : aTwins) {
    pen->*pfBase = fValue;
    pen->*pfAir = fValue + 100;
    fValue++;
  }
  for (BOOL bAirborne : {TRUE, FALSE}) {
    pen->m_bAirborne = bAirborne;
    fValue = 1;
    for (const auto &[pfBase, pfAir] : aTwins) {
      EXPECT_FLOAT_EQ(pen->GetPropA(pen->*pfBase), bAirborne ? fValue + 100 : fValue) << fValue;
      fValue++;
    }
  }
}

// Straight at the destination in its own frame, never sideways or backward; nowhere left to go, it stops.
TEST_F(EnemyFlyTest, InTheAirItFliesStraightAtItsDestinationButNeverSidewaysOrBack) {
  CEnemyFly *pen = Flyer(EFT_FLY_AIR_AIR, FLOAT3D(0, 3, 0));
  Tick();
  ExpectStraightAtDestination(pen);
}

// The session's enemy speed scales the air runs, turns, take-off and landing and shortens the air
// pauses; the air walk stays. Without a factor nothing changes, as in the common enemy.
TEST_F(EnemyFlyTest, EnemySpeedScalesTheAirRunsTheTakeOffAndTheLanding) {
  for (FLOAT fSpeed : {2.0f, 0.0f}) {
    SCOPED_TRACE(fSpeed);
    _pNetwork->SetSessionFLOAT(SP_ENEMY_MOVEMENT_SPEED, fSpeed);
    CEnemyFly *pen = Flyer(EFT_GROUND_ONLY, FLOAT3D(0, 0, 0));
    Ticks(2);
    const FLOAT f = fSpeed > 0 ? fSpeed : 1;
    EXPECT_FLOAT_EQ(pen->m_fAirAttackRunSpeed, f);
    EXPECT_FLOAT_EQ(pen->m_aAirCloseRotateSpeed, 10 * f);
    EXPECT_FLOAT_EQ(pen->m_fTakeOffSpeed, 2 * f);
    EXPECT_FLOAT_EQ(pen->m_fLandingSpeed, 4 * f);
    EXPECT_FLOAT_EQ(pen->m_fAirAttackFireTime, 2 / f);
    EXPECT_FLOAT_EQ(pen->m_fAirCloseFireTime, 1 / f);
    EXPECT_FLOAT_EQ(pen->m_fAirWalkSpeed, 1);
    EXPECT_FLOAT_EQ(pen->m_aAirWalkRotateSpeed, 10);
    pen->Destroy();
  }
}

struct LandingCase {
  std::string strName;
  FLOAT fX;  // over the floor, or beyond its edge over nothing
  FLOAT fLeast, fMost;  // seconds from the start of the landing to its animation
};
class EnemyFlyLanding : public EnemyFlyTest, public ::testing::WithParamInterface<LandingCase> {};

// A landing that touches no brush ends after four times the descent from the highest it flies (here the
// hover point at its attack distance, 12 m at 4 m/s), as if it had touched down, and the attack goes on
// (over the pit it now falls).
TEST_P(EnemyFlyLanding, ALandingEndsOnABrushOrAtItsTimeLimit) {
  const LandingCase &c = GetParam();
  StillPlayer(FLOAT3D(c.fX, 5, -20));
  CEnemyFly *pen = Flyer(EFT_FLY_AIR_GROUND, FLOAT3D(c.fX, 5, 0));
  ASSERT_GT(TicksUntil([&] { return InState(pen, CEnemyFly::stWaitTouchDown); }, 40), 0);
  const FLOAT tmStart = (FLOAT)_pTimer->CurrentTick();
  ASSERT_GT(TicksUntilFlyer(pen, "lands", 400), 0);
  const FLOAT tmLanding = (FLOAT)_pTimer->CurrentTick() - tmStart;
  EXPECT_GE(tmLanding, c.fLeast);
  EXPECT_LE(tmLanding, c.fMost);
  EXPECT_FALSE(pen->m_bAirborne);
  EXPECT_EQ(pen->GetPhysicsFlags(), EPF_WALKER);
  Ticks(20);
  EXPECT_FALSE(InState(pen, CEnemyFly::stAirToGround) || InState(pen, CEnemyFly::stWaitLandingAnim));
  EXPECT_TRUE(InState(pen, CEnemyBase::stCallPerformAttack));
}
INSTANTIATE_TEST_SUITE_P(Fly, EnemyFlyLanding,
  ::testing::Values(LandingCase{"OnTheFloor", 0, 1.0f, 1.5f},
                    LandingCase{"OverAPit", 300, CEnemyFly::LANDING_LIMIT_FACTOR * 3 - 0.06f,
                                CEnemyFly::LANDING_LIMIT_FACTOR * 3 + 0.06f}),
  EnemyCaseName<LandingCase>);

}  // namespace
