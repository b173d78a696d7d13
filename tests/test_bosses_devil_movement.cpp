// The final boss's work of every tick as a level sees it: its run speed by the distance to its target,
// its footsteps (stomp, shake and sound, once each, on the walk's cycle), its regeneration by health
// band and its impulse, the damage its phase lets through, the kill cheat, its particles, its physics.
#include "DevilHarness.h"
#include "HostHarness.h"
#include "ParticleHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/Particles.h>

namespace {

class DevilMovementTest : public DevilTest {
protected:
  static constexpr const char *strWalkLeft = "Models\\Enemies\\Devil\\Sounds\\WalkL.wav";
  static constexpr const char *strWalkRight = "Models\\Enemies\\Devil\\Sounds\\WalkR.wav";
  // A boss on its city walk in a given phase with a given health.
  CDevil *DevilIn(DevilState ds, FLOAT fHealth) {
    CDevil *pen = WalkingDevil();
    pen->m_dsDevilState = ds;
    pen->SetHealth(fHealth);
    return pen;
  }
  INDEX ImpulsesSince(size_t iMark, const CEntity *pen) const {
    return (INDEX)EventsFrom(iMark, pen, ERegenerationImpuls::Code).size();
  }
};

// ---- the run speed

struct SpeedCase {
  const char *strName;
  FLOAT fDistance;  // negative: no target
  FLOAT fSpeed;
};
class DevilRunSpeed : public DevilMovementTest, public ::testing::WithParamInterface<SpeedCase> {};

// Both run speeds grow from 6 at 75 or nearer to 14 from 200 on; without a target they stay as they were.
TEST_P(DevilRunSpeed, TheFartherItsTargetTheFasterItRuns) {
  const SpeedCase &sc = GetParam();
  cht_bDebugFinalBoss = 1;
  CDevil *pen = WalkingDevil();
  pen->m_fAttackRunSpeed = pen->m_fCloseRunSpeed = 8;
  if (sc.fDistance >= 0) pen->m_penEnemy = Join(FLOAT3D(0, 0, -sc.fDistance));
  const size_t iMark = ConsoleMark();
  pen->SetSpeedsToDesiredPosition(FLOAT3D(0, 0, -1), 1, TRUE);
  EXPECT_FLOAT_EQ(pen->m_fAttackRunSpeed, sc.fSpeed);
  EXPECT_FLOAT_EQ(pen->m_fCloseRunSpeed, sc.fSpeed);
  const std::vector<std::string> astrTrace = Lines("Enm dist:", iMark);
  if (sc.fDistance < 0) {
    EXPECT_TRUE(astrTrace.empty());
  } else {
    char strExpected[64];
    snprintf(strExpected, sizeof(strExpected), "Enm dist:%g, Speed=%g\n", sc.fDistance, sc.fSpeed);
    EXPECT_EQ(astrTrace, std::vector<std::string>{strExpected});
  }
}
INSTANTIATE_TEST_SUITE_P(Distances, DevilRunSpeed,
                         ::testing::Values(SpeedCase{.strName = "Near", .fDistance = 40, .fSpeed = 6},
                                           SpeedCase{.strName = "AtTheNearEnd", .fDistance = 75, .fSpeed = 6},
                                           SpeedCase{.strName = "HalfWay", .fDistance = 137.5f, .fSpeed = 10},
                                           SpeedCase{.strName = "AtTheFarEnd", .fDistance = 200, .fSpeed = 14},
                                           SpeedCase{.strName = "Far", .fDistance = 500, .fSpeed = 14},
                                           SpeedCase{.strName = "NoTarget", .fDistance = -1, .fSpeed = 8}),
                         EnemyCaseName<SpeedCase>);

// ---- footsteps

// A step as the level saw it: when, which foot's sound, and what it did.
struct SeenStep {
  TIME tm;
  std::string strSound;
};

struct StepCase {
  const char *strName;
  INDEX iAnim;
  TIME tmBlendEnd;  // > 0: at 11 s the boss turns to standing, which blends in until then
  std::vector<SeenStep> assSteps;
};

class DevilFootsteps : public DevilMovementTest, public ::testing::WithParamInterface<StepCase> {};

// An animation started at 10 s on the walk's cycle of 3 s: walking steps left 0.4 s and right 2.05 s
// into each cycle, stopping 0.6 s and 1.7 s; while standing blends in after a walk, the walk's cycle
// still steps; standing does not. Each step hurts at its foot, shakes the ground near it from the step's
// time and sounds its foot once.
TEST_P(DevilFootsteps, EachStepStompsShakesAndSoundsOnce) {
  const StepCase &sc = GetParam();
  CWorldSettingsController *pwsc = WorldSettings();
  ASSERT_NE(pwsc, nullptr);
  CDevil *pen = WalkingDevil();
  pen->SetPlacement(CPlacement3D(FLOAT3D(5, 0, -7), ANGLE3D(90, 0, 0)));
  TicksUntilTime(10);
  pen->StartModelAnim(sc.iAnim, AOF_LOOPING);
  std::vector<SeenStep> assSteps;
  const size_t iDamage = DamageMark();
  while (_pTimer->CurrentTick() < 16.5) {
    if (sc.tmBlendEnd > 0 && std::fabs(_pTimer->CurrentTick() - 11.0) < CTimer::TimeEpsilon) {
      CModelObject &mo = *pen->GetModelObject();
      mo.PlayAnim(CDevil::ANIM_STAND, AOF_LOOPING | AOF_SMOOTHCHANGE);
      // A slow blend, ending where the walk's cycle ends.
      mo.ao_tmAnimStart = sc.tmBlendEnd;
    }
    const size_t iSound = SoundMark();
    const FLOAT tmShakeBefore = pwsc->m_tmShakeBegin;
    Tick();
    const std::vector<std::string> astrSounds = Sounds(iSound, pen);
    if (astrSounds.empty()) {
      EXPECT_EQ(pwsc->m_tmShakeBegin, tmShakeBefore) << _pTimer->CurrentTick();
      continue;
    }
    ASSERT_EQ(astrSounds.size(), 1u) << _pTimer->CurrentTick();
    assSteps.push_back({_pTimer->CurrentTick(), astrSounds[0]});
    // The shake starts at the step's time and is felt around the boss.
    EXPECT_NEAR(pwsc->m_tmShakeBegin, _pTimer->CurrentTick(), 1e-4);
    EXPECT_EQ(pwsc->m_vShakeCentre, FLOAT3D(5, 0, -7));
    EXPECT_FLOAT_EQ(pwsc->m_fShakeRange, 400);
    EXPECT_FLOAT_EQ(pwsc->m_fShakeDecay, 3);
    EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeY, 0.1f);
    EXPECT_FLOAT_EQ(pwsc->m_fShakeRateY, 5);
    EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeB, 2.5f);
    EXPECT_FLOAT_EQ(pwsc->m_fShakeRateB, 7.2f);
    EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeZ, 0);
    EXPECT_FLOAT_EQ(pwsc->m_fShakeRateZ, 5);
    EXPECT_FALSE(pwsc->m_bShakeGrows);
  }
  ASSERT_EQ(assSteps.size(), sc.assSteps.size());
  for (size_t i = 0; i < assSteps.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(assSteps[i].tm, sc.assSteps[i].tm, 1e-4);
    EXPECT_EQ(assSteps[i].strSound, sc.assSteps[i].strSound);
  }
  // One stomp of 1000 a step, which the boss's own body, standing on the foot, is always in.
  const std::vector<CRecordedDamage> adStomps = RangeDamageBy(iDamage, pen, pen);
  ASSERT_EQ(adStomps.size(), sc.assSteps.size());
  for (size_t i = 0; i < adStomps.size(); i++) {
    EXPECT_EQ(adStomps[i].dmtType, DMT_IMPACT);
    EXPECT_FLOAT_EQ(adStomps[i].fAmount, 1000);
    EXPECT_NEAR(adStomps[i].iTick * CTimer::TickQuantum, sc.assSteps[i].tm, 1e-4);
  }
  // Its own stomps do not hurt it.
  EXPECT_FLOAT_EQ(pen->GetHealth(), CDevil::HEALTH_FULL);
}
constexpr const char *strL = "Models\\Enemies\\Devil\\Sounds\\WalkL.wav";
constexpr const char *strR = "Models\\Enemies\\Devil\\Sounds\\WalkR.wav";
INSTANTIATE_TEST_SUITE_P(
    Animations, DevilFootsteps,
    ::testing::Values(
        StepCase{.strName = "Walking", .iAnim = CDevil::ANIM_WALK, .tmBlendEnd = 0,
                 .assSteps = {{10.4, strL}, {12.05, strR}, {13.4, strL}, {15.05, strR}, {16.4, strL}}},
        StepCase{.strName = "StoppingTheWalk", .iAnim = CDevil::ANIM_WALK_STOP, .tmBlendEnd = 0,
                 .assSteps = {{10.6, strL}, {11.7, strR}, {13.6, strL}, {14.7, strR}}},
        StepCase{.strName = "StandingBlendsInAfterTheWalk", .iAnim = CDevil::ANIM_WALK, .tmBlendEnd = 13.0,
                 .assSteps = {{10.4, strL}, {12.05, strR}}},
        StepCase{.strName = "Standing", .iAnim = CDevil::ANIM_STAND, .tmBlendEnd = 0, .assSteps = {}}),
    EnemyCaseName<StepCase>);

// Without a world settings controller there is nothing to keep the last step by: no step at all.
TEST_F(DevilMovementTest, WithoutAWorldSettingsControllerItWalksWithoutSteps) {
  CDevil *pen = WalkingDevil();
  TicksUntilTime(10);
  pen->StartModelAnim(CDevil::ANIM_WALK, AOF_LOOPING);
  const size_t iSound = SoundMark(), iDamage = DamageMark();
  TicksUntilTime(16);
  EXPECT_TRUE(Sounds(iSound, pen).empty());
  EXPECT_TRUE(RangeDamageBy(iDamage, pen, pen).empty());
}

// Two bosses keep one memory of the last step, the controller's shake: a step within 0.1 s after the
// other's last shake counts as taken, so a boss walking a tick behind the other never steps.
TEST_F(DevilMovementTest, TwoBossesShareTheLastStepSoTheOneATickBehindKeepsQuiet) {
  ASSERT_NE(WorldSettings(), nullptr);
  CDevil *penFirst = WalkingDevil();
  CDevil *penSecond = CreateStarted<CDevil>("Classes\\Devil.ecl", CPlacement3D(FLOAT3D(200, 0, 0), ANGLE3D(0, 0, 0)),
                                            [](CDevil &) {});
  Ticks(2);
  penSecond->SendEvent(ETrigger());
  TicksUntilTime(10);
  penFirst->StartModelAnim(CDevil::ANIM_WALK, AOF_LOOPING);
  Tick();
  penSecond->StartModelAnim(CDevil::ANIM_WALK, AOF_LOOPING);
  const size_t iSound = SoundMark();
  TicksUntilTime(16.5);
  EXPECT_EQ(Sounds(iSound, penFirst).size(), 5u) << "10.4, 12.05, 13.4, 15.05 and 16.4";
  EXPECT_TRUE(Sounds(iSound, penSecond).empty());
}

// A step hurts what stands at its foot: the foot is 50 times its model offset out in the boss's axes.
TEST_F(DevilMovementTest, AStompHurtsWhatStandsAtTheFoot) {
  CDevil *pen = WalkingDevil();
  pen->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(90, 0, 0)));
  CPlayer *pplAtFoot = Join(pen->GetRotationMatrix() * FLOAT3D(0.374725f * 50, 0, 0.0754253f * 50));
  CPlayer *pplFar = Join(FLOAT3D(0, 0, 60), 1, TRUE, "Bea");
  const size_t iDamage = DamageMark();
  pen->StompRangeDamage(FLOAT3D(0.374725f, 0.0776713f, 0.0754253f) * CDevil::STRETCH);
  ASSERT_EQ(RangeDamageBy(iDamage, pen, pplAtFoot).size(), 1u);
  EXPECT_FLOAT_EQ(RangeDamageBy(iDamage, pen, pplAtFoot)[0].fAmount, 1000);
  EXPECT_TRUE(RangeDamageBy(iDamage, pen, pplFar).empty());
}

// The far shake reaches farther and dies away slower than a step's.
TEST_F(DevilMovementTest, TheFarShakeReachesFartherAndFadesSlower) {
  CWorldSettingsController *pwsc = WorldSettings();
  CDevil *pen = WalkingDevil();
  pen->ShakeGroundFar(7.5f, 2.0f);
  EXPECT_FLOAT_EQ(pwsc->m_tmShakeBegin, 7.5f);
  EXPECT_FLOAT_EQ(pwsc->m_fShakeRange, 2048);
  EXPECT_FLOAT_EQ(pwsc->m_fShakeDecay, 2);
  EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeY, 0.2f);
  EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeB, 5.0f);
}

// ---- regeneration

struct RegenerationCase {
  const char *strName;
  FLOAT fHealth;
  FLOAT fAfterASecond;
};
class DevilRegeneration : public DevilMovementTest, public ::testing::WithParamInterface<RegenerationCase> {};

// It heals faster the lower it is, up to 15000 and no further.
TEST_P(DevilRegeneration, ItHealsByItsBand) {
  const RegenerationCase &rc = GetParam();
  CDevil *pen = DevilIn(DS_ENEMY, rc.fHealth);
  Ticks(20);
  EXPECT_NEAR(pen->GetHealth(), rc.fAfterASecond, 0.05f);
}
INSTANTIATE_TEST_SUITE_P(
    Bands, DevilRegeneration,
    ::testing::Values(RegenerationCase{.strName = "AtSixteenThousandNone", .fHealth = 16000, .fAfterASecond = 16000},
                      RegenerationCase{.strName = "AtFifteenThousandNone", .fHealth = 15000, .fAfterASecond = 15000},
                      RegenerationCase{.strName = "AtTwelveThousand45", .fHealth = 12000, .fAfterASecond = 12045},
                      RegenerationCase{.strName = "AtEightThousand135", .fHealth = 8000, .fAfterASecond = 8135},
                      RegenerationCase{.strName = "AtSixThousand221", .fHealth = 6000, .fAfterASecond = 6221.925f}),
    EnemyCaseName<RegenerationCase>);

// A beam hit holds the healing off for half a second; then it goes on at its band's rate.
TEST_F(DevilMovementTest, ABeamHitHoldsTheHealingOffForHalfASecond) {
  CDevil *pen = DevilIn(DS_ENEMY, 8000);
  pen->SendEvent(EHitBySpaceShipBeam());
  const TIME tmHit = _pTimer->CurrentTick();
  EXPECT_FLOAT_EQ(pen->m_tmHitBySpaceShipBeam, (FLOAT)tmHit);
  TicksUntilTime(tmHit + 0.45);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 8000);
  TicksUntilTime(tmHit + 1.45);
  EXPECT_NEAR(pen->GetHealth(), 8135, 0.05f);
}

// Below 5000 it asks for its impulse every tick instead of healing, until the impulse has begun (here
// never: hidden, it has no main loop to begin it); a hit meanwhile still takes no more than half its
// health.
TEST_F(DevilMovementTest, BelowFiveThousandItAsksForItsImpulseEveryTickUntilItBegins) {
  CDevil *pen = Devil();
  Ticks(2);
  pen->m_dsDevilState = DS_ENEMY;
  pen->SetHealth(4000);
  size_t iMark = EventMark();
  Ticks(5);
  EXPECT_EQ(ImpulsesSince(iMark, pen), 5);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 4000);
  CPlayer *ppl = Join(FLOAT3D(0, 0, -300));
  Damage(pen, ppl, 3000);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 2000);
  pen->m_dsDevilState = DS_REGENERATION_IMPULSE;
  iMark = EventMark();
  Ticks(5);
  EXPECT_EQ(ImpulsesSince(iMark, pen), 0);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 2000);
}

// ---- the kill cheat

struct CheatCase {
  const char *strName;
  BOOL bSinglePlayer;
  FLOAT fHealth;
  INDEX iCheatAfter;
};
class DevilKillCheat : public DevilMovementTest, public ::testing::WithParamInterface<CheatCase> {};

// In a game of one it sets the health to -1 once and resets itself; elsewhere it stays set and does nothing.
TEST_P(DevilKillCheat, ItKillsTheBossInASinglePlayerGameOnly) {
  const CheatCase &cc = GetParam();
  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, cc.bSinglePlayer);
  CDevil *pen = DevilIn(DS_DESTROYING_CITY, 20000);
  cht_bKillFinalBoss = 1;
  Tick();
  EXPECT_FLOAT_EQ(pen->GetHealth(), cc.fHealth);
  EXPECT_EQ(cht_bKillFinalBoss, cc.iCheatAfter);
  // Once: the health set again stays.
  pen->SetHealth(20000);
  Ticks(3);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 20000);
}
// Left alive at -1, which no hit takes down to zero, the boss dies of the next hit that reaches it: in
// its fights, not while a hit passes it by.
TEST_F(DevilMovementTest, AfterTheKillCheatTheNextHitThatReachesItKillsIt) {
  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, TRUE);
  CDevil *pen = DevilIn(DS_DESTROYING_CITY, 20000);
  CEntity *penShooter = Marker(FLOAT3D(0, 0, -100));
  cht_bKillFinalBoss = 1;
  Tick();
  ASSERT_FLOAT_EQ(pen->GetHealth(), -1);
  const size_t iMark = EventMark();
  const size_t iSounds = SoundMark();
  Damage(pen, penShooter, 10);
  Ticks(2);
  EXPECT_TRUE(EventsFrom(iMark, pen, EDeath::Code).empty());
  pen->m_dsDevilState = DS_PYRAMID_FIGHT;
  Damage(pen, penShooter, 10);
  Damage(pen, penShooter, 10);
  Ticks(2);
  // Two hits in a row: the second finds it dying, no longer alive, and brings no second death.
  EXPECT_EQ(EventsFrom(iMark, pen, EDeath::Code).size(), 1u);
  EXPECT_FALSE(pen->GetFlags() & ENF_ALIVE);
  const std::vector<std::string> astrSounds = Sounds(iSounds, pen);
  EXPECT_EQ(std::count(astrSounds.begin(), astrSounds.end(), "Models\\Enemies\\Devil\\Sounds\\Death.wav"), 1);
}

INSTANTIATE_TEST_SUITE_P(Sessions, DevilKillCheat,
                         ::testing::Values(CheatCase{.strName = "SinglePlayer", .bSinglePlayer = TRUE, .fHealth = -1,
                                                     .iCheatAfter = 0},
                                           CheatCase{.strName = "MultiPlayer", .bSinglePlayer = FALSE, .fHealth = 20000,
                                                     .iCheatAfter = 1}),
                         EnemyCaseName<CheatCase>);

// ---- damage

struct DamageCase {
  const char *strName;
  DevilState ds;
  FLOAT fHealth;
  FLOAT fDamage;
  INDEX dmtType;
  BOOL bOwn;  // the boss deals it itself
  FLOAT fHealthAfter;
};
class DevilDamage : public DevilMovementTest, public ::testing::WithParamInterface<DamageCase> {};

// Only its two fights let damage through, never a telefrag nor its own; before the pyramid a hit takes at
// most half its health, and below 1000 none.
TEST_P(DevilDamage, ItsPhaseDecidesWhatDamageItTakes) {
  const DamageCase &dc = GetParam();
  CDevil *pen = DevilIn(dc.ds, dc.fHealth);
  CPlayer *ppl = Join(FLOAT3D(0, 0, -300));
  Damage(pen, dc.bOwn ? (CEntity *)pen : (CEntity *)ppl, dc.fDamage, dc.dmtType);
  EXPECT_FLOAT_EQ(pen->GetHealth(), dc.fHealthAfter);
}
INSTANTIATE_TEST_SUITE_P(
    Phases, DevilDamage,
    ::testing::Values(
        DamageCase{.strName = "EnemyCapsAHitAtHalf", .ds = DS_ENEMY, .fHealth = 4000, .fDamage = 3000,
                   .dmtType = DMT_BULLET, .bOwn = FALSE, .fHealthAfter = 2000},
        DamageCase{.strName = "EnemyTakesASmallHitWhole", .ds = DS_ENEMY, .fHealth = 4000, .fDamage = 500,
                   .dmtType = DMT_BULLET, .bOwn = FALSE, .fHealthAfter = 3500},
        DamageCase{.strName = "EnemyBelowAThousandTakesNothing", .ds = DS_ENEMY, .fHealth = 900, .fDamage = 3000,
                   .dmtType = DMT_BULLET, .bOwn = FALSE, .fHealthAfter = 900},
        DamageCase{.strName = "PyramidFightTakesItWhole", .ds = DS_PYRAMID_FIGHT, .fHealth = 80000, .fDamage = 50000,
                   .dmtType = DMT_BULLET, .bOwn = FALSE, .fHealthAfter = 30000},
        DamageCase{.strName = "NotExisting", .ds = DS_NOT_EXISTING, .fHealth = 4000, .fDamage = 3000,
                   .dmtType = DMT_BULLET, .bOwn = FALSE, .fHealthAfter = 4000},
        DamageCase{.strName = "DestroyingCity", .ds = DS_DESTROYING_CITY, .fHealth = 4000, .fDamage = 3000,
                   .dmtType = DMT_BULLET, .bOwn = FALSE, .fHealthAfter = 4000},
        DamageCase{.strName = "JumpingIntoPyramid", .ds = DS_JUMPING_INTO_PYRAMID, .fHealth = 4000, .fDamage = 3000,
                   .dmtType = DMT_BULLET, .bOwn = FALSE, .fHealthAfter = 4000},
        DamageCase{.strName = "RegeneratingWithImpulse", .ds = DS_REGENERATION_IMPULSE, .fHealth = 4000,
                   .fDamage = 3000, .dmtType = DMT_BULLET, .bOwn = FALSE, .fHealthAfter = 4000},
        DamageCase{.strName = "ATelefragInTheEnemyPhase", .ds = DS_ENEMY, .fHealth = 4000, .fDamage = 1000,
                   .dmtType = DMT_TELEFRAG, .bOwn = FALSE, .fHealthAfter = 4000},
        DamageCase{.strName = "ATelefragInThePyramid", .ds = DS_PYRAMID_FIGHT, .fHealth = 4000, .fDamage = 1000,
                   .dmtType = DMT_TELEFRAG, .bOwn = FALSE, .fHealthAfter = 4000},
        DamageCase{.strName = "ItsOwnStompInThePyramid", .ds = DS_PYRAMID_FIGHT, .fHealth = 4000, .fDamage = 1000,
                   .dmtType = DMT_IMPACT, .bOwn = TRUE, .fHealthAfter = 4000}),
    EnemyCaseName<DamageCase>);

// A session that weighs damage up (the tourist's doubling) does not let a hit past half its health
// before the pyramid: weighed, the capped hit would take its whole health there.
TEST_F(DevilMovementTest, ASessionThatDoublesDamageStillCapsAHitAtHalf) {
  _pNetwork->SetSessionINDEX(SP_DIFFICULTY, GD_TOURIST);
  CDevil *pen = DevilIn(DS_ENEMY, 4000);
  CPlayer *ppl = Join(FLOAT3D(0, 0, -300));
  Damage(pen, ppl, 3000);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 2000);
  EXPECT_TRUE(pen->GetFlags() & ENF_ALIVE);
  // In the pyramid the doubling goes through as for any enemy.
  pen->m_dsDevilState = DS_PYRAMID_FIGHT;
  Damage(pen, ppl, 500);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 1000);
}

// ---- physics

TEST_F(DevilMovementTest, ItsTwoSetsOfPhysicsFlags) {
  CDevil *pen = WalkingDevil();
  pen->SetNormalPhysics();
  EXPECT_EQ(pen->GetPhysicsFlags(), 0x40000207u);
  EXPECT_EQ(pen->GetCollisionFlags(), 0x00037C02u);
  pen->SetCityPhysics();
  EXPECT_EQ(pen->GetPhysicsFlags(), 0x40000205u);
  EXPECT_EQ(pen->GetCollisionFlags(), 0x00200810u);
}

// ---- particles

class DevilParticlesTest : public DevilMovementTest {
protected:
  CDrawPort m_dp{640, 480};
  void SetUp() override {
    DevilMovementTest::SetUp();
    InitParticles();
  }
  void TearDown() override {
    CloseParticles();
    DevilMovementTest::TearDown();
  }
  // The particle calls of one pass over the boss, rendered at the current tick.
  std::vector<CRecordedCall> Draw(CDevil *pen) {
    _pTimer->tm_fLerpFactor = 1.0f;
    CAnyProjection3D apr;
    Particle_PrepareSystem(&m_dp, apr);
    Particle_PrepareEntity(1.0f, FALSE, FALSE, pen);
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    pen->RenderParticles();
    std::vector<CRecordedCall> ac(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom, _pRecorder->rec_acParticles.end());
    Particle_EndSystem();
    return ac;
  }
};

// The fire breath draws from its start; once it has stopped and its last puff is gone it switches
// itself off, and a boss that dies stops it first.
TEST_F(DevilParticlesTest, TheFireBreathSwitchesItselfOffOnceItsPuffsAreGone) {
  CDevil *pen = WalkingDevil();
  const FLOAT tmStart = (FLOAT)_pTimer->CurrentTick();
  pen->m_tmFireBreathStart = tmStart;
  pen->m_tmFireBreathStop = 3e38f;
  pen->m_vFireBreathSource = FLOAT3D(0, 80, -20);
  pen->m_vFireBreathTarget = FLOAT3D(0, 0, -100);
  Ticks(10);
  EXPECT_FALSE(Draw(pen).empty());
  pen->DeathNotify();
  EXPECT_FLOAT_EQ(pen->m_tmFireBreathStop, (FLOAT)_pTimer->CurrentTick());
  EXPECT_FLOAT_EQ(pen->m_tmRegenerationStop, (FLOAT)_pTimer->CurrentTick());
  Ticks(10);
  Draw(pen);
  EXPECT_FLOAT_EQ(pen->m_tmFireBreathStart, tmStart);
  Ticks(60);
  Draw(pen);
  EXPECT_FLOAT_EQ(pen->m_tmFireBreathStart, 3e38f);
  EXPECT_TRUE(Draw(pen).empty());
}

// The regeneration sparks the same: on while they fly, off once stopped and the last has landed.
TEST_F(DevilParticlesTest, TheRegenerationSparksSwitchThemselvesOff) {
  CDevil *pen = WalkingDevil();
  const FLOAT tmStart = (FLOAT)_pTimer->CurrentTick();
  pen->m_tmRegenerationStart = tmStart;
  pen->m_tmRegenerationStop = tmStart + 1.0f;
  Ticks(10);
  EXPECT_FALSE(Draw(pen).empty());
  TicksUntilTime(tmStart + 1.2);
  Draw(pen);
  EXPECT_FLOAT_EQ(pen->m_tmRegenerationStart, tmStart);
  TicksUntilTime(tmStart + 4.0);
  Draw(pen);
  EXPECT_FLOAT_EQ(pen->m_tmRegenerationStart, 3e38f);
  EXPECT_TRUE(Draw(pen).empty());
}

// Its death sparks stream out for the 4 s after its death time and not before it.
TEST_F(DevilParticlesTest, TheDeathSparksRunFromTheDeathTime) {
  CDevil *pen = WalkingDevil();
  const FLOAT tmDeath = (FLOAT)_pTimer->CurrentTick() + 1.0f;
  pen->m_tmDeathTime = tmDeath;
  EXPECT_TRUE(Draw(pen).empty());
  TicksUntilTime(tmDeath + 0.5);
  EXPECT_FALSE(Draw(pen).empty());
  TicksUntilTime(tmDeath + 4.5);
  EXPECT_TRUE(Draw(pen).empty());
  EXPECT_FLOAT_EQ(pen->m_tmDeathTime, tmDeath);
}

// The electricity ray draws while it is on.
TEST_F(DevilParticlesTest, TheElectricityRayDrawsWhileItIsOn) {
  CDevil *pen = WalkingDevil();
  pen->m_vElectricitySource = FLOAT3D(0, 80, 0);
  pen->m_vElectricityTarget = FLOAT3D(0, 0, -100);
  EXPECT_TRUE(Draw(pen).empty());
  pen->m_bRenderElectricity = TRUE;
  EXPECT_FALSE(particle_calls::Calls(Draw(pen), "Particle_RenderLine").empty());
}

}  // namespace

// ---- the kill cheat through the host

namespace {

struct HostCheatCase {
  const char *strName;
  const char *strSession;
  bool bKilled;
};
class HostDevilKillCheat : public host_test::Host, public ::testing::WithParamInterface<HostCheatCase> {};

// The cheat set by the input script kills the boss of a single-player game, with one player or a limit
// of four; a cooperative game leaves it whole, even with the limit of 1 that turns cheats on.
TEST_P(HostDevilKillCheat, TheCheatKillsTheBossOfASinglePlayerGameOnly) {
  const HostCheatCase &hc = GetParam();
  WriteLevel("DevilCheat.lvl", "vorlund-level 1\nworld \"Devil cheat\"\n"
                               "entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n"
                               "  box (-200, -1, -200)-(200, 0, 200)\n  sector (-200, -10, -200)-(200, 200, 200)\nend\n"
                               "entity \"Classes\\Devil.ecl\"\n  at (0, 0, 100)\nend\n");
  const host_test::fs::path pathInput = m_pathTemp / "Cheat.input";
  std::ofstream(pathInput) << "5 cht_bKillFinalBoss=1;\n";
  const host_test::fs::path pathSave = m_pathTemp / "cheat.sav";
  const std::string strData = DataArg() + " --data " + host_test::Quote(VL_DATA_DIR);
  const host_test::HostRun hr = Run("run 'Levels\\DevilCheat.lvl' --player Ava --input " + host_test::Quote(pathInput.string()) +
                                    " " + hc.strSession + " --ticks 10 --save " + host_test::Quote(pathSave.string()) + " " + strData);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr << hr.hr_strOut;
  const host_test::HostRun hrDump = Run("dump " + host_test::Quote(pathSave.string()) + " --json " + strData);
  ASSERT_EQ(hrDump.hr_iExit, 0) << hrDump.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hrDump.hr_strOut);
  std::vector<double> afHealths;
  for (const nlohmann::json &jEntity : j["entities"]) {
    if (jEntity["class"] == "CDevil") afHealths.push_back(jEntity["health"].get<double>());
  }
  EXPECT_EQ(afHealths, std::vector<double>{hc.bKilled ? -1.0 : 40000.0});
}
INSTANTIATE_TEST_SUITE_P(
    Sessions, HostDevilKillCheat,
    ::testing::Values(HostCheatCase{.strName = "Single", .strSession = "--mode single", .bKilled = true},
                      HostCheatCase{.strName = "SingleOfFour", .strSession = "--mode single --max-players 4", .bKilled = true},
                      HostCheatCase{.strName = "CooperativeOfOne", .strSession = "--mode cooperative --max-players 1",
                                    .bKilled = false}),
    EnemyCaseName<HostCheatCase>);

}  // namespace
