// The charging enemy: its charge turns it in steps of a tenth of a second until it faces its target, runs
// it at the target and on past it; touches on the way end the run, the charge or nothing, and the masses
// it knocks aside add up.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Framework/EnemyRunInto.h>
#include <cmath>

namespace {

class EnemyRunIntoTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
  }
  // A charger at the origin, turned by the heading away from a still player 30 m down -z.
  CEnemyRunInto *Charger(ANGLE aHeading = 0, const std::function<void(CEnemyRunInto &)> &fnSetUp = {}) {
    m_ppl = Join(FLOAT3D(0, 0, -30));
    m_ppl->SetPhysicsFlags(0);
    auto *pen = static_cast<CEnemyRunInto *>(
        Create("Classes\\TestChargeEnemy.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(aHeading, 0, 0))));
    if (fnSetUp) fnSetUp(*pen);
    pen->Initialize();
    return pen;
  }
  INDEX TicksUntilState(CRationalEntity *pen, SLONG slState, INDEX ct) {
    return TicksUntil([&] { return InState(pen, slState); }, ct);
  }
  // Whether the charge, any of its three phases, still runs.
  static BOOL Charging(CRationalEntity *pen) {
    return InState(pen, CEnemyRunInto::stWaitTurnStep) || InState(pen, CEnemyRunInto::stWaitRunStep) ||
           InState(pen, CEnemyRunInto::stWaitRunOn) || InState(pen, CEnemyRunInto::stCallPostRunAway);
  }
  std::vector<std::string> ChargerLines(size_t iFrom, const CEntity *pen, const char *strWhat) const {
    return Lines(iFrom, ("charger " + std::to_string(pen->en_ulID) + ": " + strWhat).c_str());
  }
  // A touch as the engine sends it: the entity met and the normal of the surface, pointing at the charger.
  static void Touch(CEntity *pen, CEntity *penOther, const FLOAT3D &vNormal) {
    ETouch eTouch;
    eTouch.penOther = penOther;
    eTouch.plCollision = FLOATplane3D(vNormal, 0.0f);
    pen->SendEvent(eTouch);
  }
  // A wall's normal that far from up, facing the charger running down -z.
  static FLOAT3D WallNormal(ANGLE aFromUp) { return FLOAT3D(0, Cos(aFromUp), Sin(aFromUp)); }
  CEntity *Body(FLOAT fMass, BOOL bNoInfo = FALSE) {
    auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(FLOAT3D(50, 0, 50), ANGLE3D(0, 0, 0))));
    pen->PropertyValue<FLOAT>(pen->PropertyForName("Mass")) = fMass;
    pen->PropertyValue<BOOL>(pen->PropertyForName("No body info")) = bNoInfo;
    pen->Initialize();
    return pen;
  }
  CPlayer *m_ppl = nullptr;
};

// A target already in front still costs one tenth of a second of turning; one further off is turned to
// in steps until it is within 15 degrees.
TEST_F(EnemyRunIntoTest, TurningTakesTenthsOfASecondUntilTheTargetIsWithin15Degrees) {
  struct Case {
    ANGLE aHeading;
    INDEX ctLeast, ctMost;  // ticks of turning
  };
  for (const Case &c : {Case{0, 2, 2}, Case{14, 2, 2}, Case{40, 6, 8}}) {
    SCOPED_TRACE(c.aHeading);
    NewWorld();
    Ground();
    CEnemyRunInto *pen = Charger(c.aHeading);
    ASSERT_GT(TicksUntilState(pen, CEnemyRunInto::stWaitTurnStep, 200), 0);
    const INDEX ctTurning = TicksUntilState(pen, CEnemyRunInto::stWaitRunStep, 100);
    EXPECT_GE(ctTurning, c.ctLeast);
    EXPECT_LE(ctTurning, c.ctMost);
    EXPECT_EQ(ctTurning % 2, 0) << "whole steps of a tenth";
    EXPECT_TRUE(pen->IsInPlaneFrustum(m_ppl, Cos(15.0f)));
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// It runs at its attack speed until the target is nearer than the charge's end distance, then runs on
// 1.3 s straight, without turning, and the enemy's class has its say after the charge.
TEST_F(EnemyRunIntoTest, TheRunEndsNearTheTargetAndRunsOnStraightFor1_3Seconds) {
  CEnemyRunInto *pen = Charger();
  ASSERT_GT(TicksUntilState(pen, CEnemyRunInto::stWaitRunStep, 200), 0);
  EXPECT_FLOAT_EQ(pen->m_fMoveSpeed, 8);
  EXPECT_FLOAT_EQ(pen->m_aRotateSpeed, pen->m_aChargeRotateSpeed);
  ASSERT_GT(TicksUntilState(pen, CEnemyRunInto::stWaitRunOn, 100), 0);
  // Measured at each step's start: at most a step and the tick since nearer.
  const FLOAT fDistance = pen->CalcDist(m_ppl);
  EXPECT_LT(fDistance, 6.75f);
  EXPECT_GT(fDistance, 6.75f - 8 * 0.15f - 0.05f);
  const size_t iMark = Mark();
  INDEX ctRunOn = 0;
  while (InState(pen, CEnemyRunInto::stWaitRunOn) && ctRunOn < 100) {
    EXPECT_EQ(pen->GetDesiredRotation(), ANGLE3D(0, 0, 0));
    EXPECT_NEAR(pen->GetDesiredTranslation()(3), -8, 1e-4f);
    Tick();
    ctRunOn++;
  }
  EXPECT_EQ(ctRunOn, 26);
  EXPECT_EQ(ChargerLines(iMark, pen, "charge over").size(), 1u);
  EXPECT_FALSE(Charging(pen));
}

// Running into its target ends the run, not the run-on: it still runs on its full time, pressing on.
TEST_F(EnemyRunIntoTest, TouchingTheTargetEndsTheRunButNotTheRunOn) {
  CEnemyRunInto *pen = Charger(0, [](CEnemyRunInto &en) { en.m_fChargeEndDistance = 0; });
  ASSERT_GT(TicksUntilState(pen, CEnemyRunInto::stWaitRunStep, 200), 0);
  const size_t iMark = Mark();
  ASSERT_GT(TicksUntilState(pen, CEnemyRunInto::stWaitRunOn, 100), 0);
  EXPECT_FALSE(ChargerLines(iMark, pen, ("touches " + std::to_string(m_ppl->en_ulID)).c_str()).empty());
  EXPECT_LT(pen->CalcDist(m_ppl), 3);
  const size_t iRunOn = Mark();
  Touch(pen, m_ppl, FLOAT3D(0, 0, -1));
  EXPECT_EQ(TicksUntil([&] { return !InState(pen, CEnemyRunInto::stWaitRunOn); }, 100), 26);
  EXPECT_FALSE(ChargerLines(iRunOn, pen, "touches").empty());
  EXPECT_EQ(ChargerLines(iRunOn, pen, "charge over").size(), 1u);
}

struct SurfaceCase {
  std::string strName;
  ANGLE aFromUp;
  BOOL bMovable;   // a body that moves by itself, not alive
  BOOL bRunningOn;  // touched while running on instead of running
  BOOL bEnds;
};
class EnemyRunIntoSurface : public EnemyRunIntoTest, public ::testing::WithParamInterface<SurfaceCase> {};

// A surface steeper than 50 degrees ends the whole charge at once, also while running on; a gentler one
// or a body that moves by itself is run past.
TEST_P(EnemyRunIntoSurface, OnlyASurfaceSteeperThan50DegreesEndsTheCharge) {
  const SurfaceCase &c = GetParam();
  CEntity *penBody = nullptr;
  if (c.bMovable) {
    penBody = Create("Classes\\TestTarget.ecl", CPlacement3D(FLOAT3D(50, 0, 50), ANGLE3D(0, 0, 0)));
    penBody->PropertyValue<BOOL>(penBody->PropertyForName("Alive")) = FALSE;
    penBody->Initialize();
  }
  CEnemyRunInto *pen = Charger();
  ASSERT_GT(TicksUntilState(pen, c.bRunningOn ? CEnemyRunInto::stWaitRunOn : CEnemyRunInto::stWaitRunStep, 300), 0);
  pen->m_penLastHit = m_ppl;
  const size_t iMark = Mark();
  Touch(pen, c.bMovable ? penBody : Named("Ground"), WallNormal(c.aFromUp));
  Tick();
  EXPECT_EQ(!Charging(pen), c.bEnds);
  if (c.bEnds) {
    EXPECT_TRUE(ChargerLines(iMark, pen, "charge over").empty()) << "no run-on, no after-charge";
    EXPECT_TRUE(pen->m_penLastHit == nullptr);
  }
}
INSTANTIATE_TEST_SUITE_P(Charge, EnemyRunIntoSurface,
  ::testing::Values(SurfaceCase{"SlopeOf49IsRunUp", 49, FALSE, FALSE, FALSE},
                    SurfaceCase{"WallOf51EndsTheRun", 51, FALSE, FALSE, TRUE},
                    SurfaceCase{"UprightWallEndsTheRunOn", 90, FALSE, TRUE, TRUE},
                    SurfaceCase{"SlopeWhileRunningOnIsRunUp", 30, FALSE, TRUE, FALSE},
                    SurfaceCase{"MovableBodyIsNoWall", 90, TRUE, FALSE, FALSE}),
  EnemyCaseName<SurfaceCase>);

struct MassCase {
  std::string strName;
  std::vector<FLOAT> afMasses;  // bodies touched in turn; a negative one has no body record
  BOOL bEnds;
};
class EnemyRunIntoMass : public EnemyRunIntoTest, public ::testing::WithParamInterface<MassCase> {};

// This charger stops once it has knocked aside more than 500 kg; exactly 500 does not stop it.
TEST_P(EnemyRunIntoMass, TheChargeEndsOnceTheKickedMassExceedsTheLimit) {
  const MassCase &c = GetParam();
  std::vector<CEntity *> apenBodies;
  for (FLOAT fMass : c.afMasses) apenBodies.push_back(Body(std::fabs(fMass), fMass < 0));
  CEnemyRunInto *pen = Charger();
  ASSERT_GT(TicksUntilState(pen, CEnemyRunInto::stWaitRunStep, 300), 0);
  const size_t iMark = Mark();
  for (CEntity *penBody : apenBodies) {
    Touch(pen, penBody, FLOAT3D(0, 0, 1));
    Tick();
  }
  EXPECT_EQ(ChargerLines(iMark, pen, "touches").size(), c.afMasses.size());
  EXPECT_EQ(!Charging(pen), c.bEnds);
  EXPECT_TRUE(ChargerLines(iMark, pen, "charge over").empty());
}
INSTANTIATE_TEST_SUITE_P(Charge, EnemyRunIntoMass,
  ::testing::Values(MassCase{"Exactly500GoesOn", {500}, FALSE}, MassCase{"Over500Ends", {500.5f}, TRUE},
                    MassCase{"TwoMakingExactly500GoOn", {300, 200}, FALSE},
                    MassCase{"TwoMakingOver500End", {300, 201}, TRUE},
                    MassCase{"ABodyWithoutARecordWeighsNothing", {-1000}, FALSE}),
  EnemyCaseName<MassCase>);

// The kicked mass and the last hit start afresh with every charge.
TEST_F(EnemyRunIntoTest, EveryChargeStartsWithNoKickedMass) {
  CEnemyRunInto *pen = Charger();
  ASSERT_GT(TicksUntilState(pen, CEnemyRunInto::stWaitRunOn, 300), 0);
  pen->m_fKickedMass = 400;
  pen->m_penLastHit = m_ppl;
  ASSERT_GT(TicksUntil([&] { return !Charging(pen); }, 100), 0);
  ASSERT_GT(TicksUntilState(pen, CEnemyRunInto::stWaitTurnStep, 300), 0);
  EXPECT_FLOAT_EQ(pen->m_fKickedMass, 0);
  EXPECT_TRUE(pen->m_penLastHit == nullptr);
}

// Damage does not stop the run nor the run-on; while it still turns, a wound goes to the attack.
TEST_F(EnemyRunIntoTest, OnlyATurnIsInterruptedByAWound) {
  for (SLONG slPhase : {CEnemyRunInto::stWaitTurnStep, CEnemyRunInto::stWaitRunStep, CEnemyRunInto::stWaitRunOn}) {
    SCOPED_TRACE(slPhase);
    NewWorld();
    Ground();
    CEnemyRunInto *pen = Charger(slPhase == CEnemyRunInto::stWaitTurnStep ? 40 : 0);
    ASSERT_GT(TicksUntilState(pen, slPhase, 300), 0);
    pen->SendEvent(EForceWound());
    Damage(pen, m_ppl, 1);
    Tick();
    EXPECT_EQ(InState(pen, CEnemyBase::stWaitWoundAnim), slPhase == CEnemyRunInto::stWaitTurnStep);
    EXPECT_EQ(InState(pen, slPhase), slPhase != CEnemyRunInto::stWaitTurnStep);
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// A target dead by the time the run starts is dropped and the charge ends without a run.
TEST_F(EnemyRunIntoTest, ATargetGoneEndsTheChargeAndIsDropped) {
  CEnemyRunInto *pen = Charger(40);
  ASSERT_GT(TicksUntilState(pen, CEnemyRunInto::stWaitTurnStep, 300), 0);
  m_ppl->SetFlags(m_ppl->GetFlags() & ~ENF_ALIVE);
  const INDEX ct = TicksUntil([&] { return !Charging(pen); }, 100);
  ASSERT_GT(ct, 0);
  EXPECT_TRUE(pen->m_penEnemy == nullptr);
}

// Near the target the charge animation replaces the run, when the class allows it.
TEST_F(EnemyRunIntoTest, TheChargeAnimationPlaysNearTheTargetWhenAllowed) {
  for (BOOL bAllowed : {FALSE, TRUE}) {
    SCOPED_TRACE(bAllowed);
    NewWorld();
    Ground();
    CEnemyRunInto *pen = Charger(0, [&](CEnemyRunInto &en) { en.m_bChargeAnimEnabled = bAllowed; });
    ASSERT_GT(TicksUntilState(pen, CEnemyRunInto::stWaitRunStep, 300), 0);
    Ticks(2);
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), 4) << "running, far off";
    ASSERT_GT(TicksUntil([&] { return pen->CalcDist(m_ppl) < 14; }, 100), 0);
    Ticks(2);
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), bAllowed ? 6 : 4);
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

TEST_F(EnemyRunIntoTest, EnemySpeedScalesTheChargesTurn) {
  _pNetwork->SetSessionFLOAT(SP_ENEMY_MOVEMENT_SPEED, 2);
  CEnemyRunInto *pen = Charger(0, [](CEnemyRunInto &en) { en.m_fMoveSpeed = 0; });
  Ticks(2);
  EXPECT_FLOAT_EQ(pen->m_aChargeRotateSpeed, 180);
}

}  // namespace
