/*
 * Moves an enemy between walking and flying and picks its numbers, steering and attacks to suit.
 * SetEntityPosition turns the type into two switches: m_bAirborne, the mode it is in now, and
 * m_bAttacksAirborne, the mode it fights in. AttackEnemy compares them, runs GroundToAir or
 * AirToGround if they differ, and then enters the base attack. GetPropA, PlayerDestinationPos, Hit
 * and Fire follow m_bAirborne, so the moment a transition changes it matters. A wound can clear
 * m_bAttacksAirborne and force a landing.
 */
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyFly.h>
#include <algorithm>

VL_ENUM_DESCRIPTOR(EnemyFlyType, {EFT_GROUND_ONLY, "Ground only"}, {EFT_FLY_ONLY, "Fly only"},
                   {EFT_FLY_GROUND_GROUND, "Fly(ground) - ground attack"}, {EFT_FLY_GROUND_AIR, "Fly(ground) - air attack"},
                   {EFT_FLY_AIR_GROUND, "Fly(air) - ground attack"}, {EFT_FLY_AIR_AIR, "Fly(air) - air attack"});

VL_PROPERTIES(CEnemyFly,
  VL_PROPERTY_ENUM(EnemyFlyType, 1, m_EeftType, "Type", 'T', EFT_FLY_GROUND_AIR),
  VL_PROPERTY(BOOL, 2, m_bAirborne, "", 0, FALSE),
  VL_PROPERTY(BOOL, 3, m_bAttacksAirborne, "", 0, FALSE),
  VL_PROPERTY(BOOL, 4, m_bStartedAirborne, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 16, m_fTakeOffSpeed, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 17, m_fLandingSpeed, "", 0, 4.0f),
  VL_PROPERTY(FLOAT, 18, m_fClimbTimeMin, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 19, m_fClimbTimeMax, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 27, m_fHoverHeight, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 10, m_fAirWalkSpeed, "", 0, 1.0f),
  VL_PROPERTY(ANGLE, 11, m_aAirWalkRotateSpeed, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 12, m_fAirAttackRunSpeed, "", 0, 1.0f),
  VL_PROPERTY(ANGLE, 13, m_aAirAttackRotateSpeed, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 14, m_fAirCloseRunSpeed, "", 0, 1.0f),
  VL_PROPERTY(ANGLE, 15, m_aAirCloseRotateSpeed, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 20, m_fAirAttackDistance, "", 0, 50.0f),
  VL_PROPERTY(FLOAT, 21, m_fAirCloseDistance, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 22, m_fAirAttackFireTime, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 23, m_fAirCloseFireTime, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 24, m_fAirStopDistance, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 25, m_fAirIgnoreRange, "", 0, 200.0f),
  VL_PROPERTY(FLOAT, 26, m_fAirLockOnEnemyTime, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 100, m_bInitiallyAirborne, "", 0, FALSE))
VL_COMPONENTS(CEnemyFly, VL_COMPONENT(CLASS, CEnemyFly::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"))
VL_STATES(CEnemyFly,
  VL_OVERRIDE(ReturnToStartPosition, 0x01370000, CEnemyBase::stReturnToStartPosition),
  VL_OVERRIDE(BeWounded, 0x01370001, CEnemyBase::stBeWounded),
  VL_STEP(CallWoundLanding, 0x01370002),
  VL_STEP(WoundLanded, 0x01370003),
  VL_STEP(AfterWoundLanding, 0x01370004),
  VL_STEP(ReturnFromWoundLanding, 0x01370005),
  VL_STEP(FallOutOfTheAir, 0x01370006),
  VL_PROCEDURE(AirToGround, 0x01370007),
  VL_STEP(WaitTouchDown, 0x01370008),
  VL_STEP(TouchDown, 0x01370009),
  VL_STEP(WaitLandingAnim, 0x0137000a),
  VL_STEP(Landed, 0x0137000b),
  VL_PROCEDURE(GroundToAir, 0x0137000c),
  VL_STEP(WaitTakeOffAnim, 0x0137000d),
  VL_STEP(StartClimb, 0x0137000e),
  VL_STEP(WaitClimb, 0x0137000f),
  VL_STEP(Climbed, 0x01370010),
  VL_OVERRIDE(AttackEnemy, 0x01370011, CEnemyBase::stAttackEnemy),
  VL_STEP(CallTakeOff, 0x01370012),
  VL_STEP(TookOff, 0x01370013),
  VL_STEP(ReadyInTheAir, 0x01370014),
  VL_STEP(CallLandForAttack, 0x01370015),
  VL_STEP(LandedForAttack, 0x01370016),
  VL_STEP(ReadyOnTheGround, 0x01370017),
  VL_STEP(GroundModeChosen, 0x01370018),
  VL_STEP(EnterBaseAttack, 0x01370019),
  VL_STEP(ChooseLanding, 0x0137001a),
  VL_OVERRIDE(Hit, 0x0137001b, CEnemyBase::stHit),
  VL_OVERRIDE(Fire, 0x0137001c, CEnemyBase::stFire),
  VL_OVERRIDE(Death, 0x0137001d, CEnemyBase::stDeath),
  VL_OVERRIDE(MainLoop, 0x0137001e, CEnemyBase::stMainLoop),
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(GroundHit, 0x0137001f),
  VL_PROCEDURE(GroundFire, 0x01370020),
  VL_PROCEDURE(FlyHit, 0x01370021),
  VL_PROCEDURE(FlyFire, 0x01370022))
VL_CLASS_RECORD(CEnemyFly, vl::names::EnemyFly, "")

// Each setting clears exactly what the other sets.
void CEnemyFly::UseFlyingPhysics() { SetPhysicsFlags((GetPhysicsFlags() & ~EPF_WALKER) | EPF_FLOATER); }
// The old mode's bits are cleared before the new ones are set, so a bit that both settings share
// stays on.
void CEnemyFly::UseWalkingPhysics() { SetPhysicsFlags((GetPhysicsFlags() & ~EPF_FLOATER) | EPF_WALKER); }

// The result is a reference to a member, either the caller's own or its air twin, so a write
// through it changes the set now in use.
FLOAT &CEnemyFly::GetPropA(FLOAT &fProperty) {
  if (!m_bAirborne) return fProperty;
  // The entries run in pairs of speed and turn rate for walking, attacking and closing in, then
  // the distances, fire times and limits. ModeTwin gets them by position, so the order must stay
  // as in the diving enemy's table.
  FLOAT *const apfAir[ctModeTwins] = {&m_fAirWalkSpeed, &m_aAirWalkRotateSpeed, &m_fAirAttackRunSpeed,
                                      &m_aAirAttackRotateSpeed, &m_fAirCloseRunSpeed, &m_aAirCloseRotateSpeed,
                                      &m_fAirAttackDistance, &m_fAirCloseDistance, &m_fAirAttackFireTime,
                                      &m_fAirCloseFireTime, &m_fAirStopDistance, &m_fAirIgnoreRange, &m_fAirLockOnEnemyTime};
  return ModeTwin(fProperty, apfAir);
}

// In the air it heads above its target, the higher the farther it is.
FLOAT3D CEnemyFly::PlayerDestinationPos() {
  if (!m_bAirborne) return CEnemyBase::PlayerDestinationPos();
  const FLOAT fDistance = CalcDist(m_penEnemy);
  FLOAT fHeight = m_fHoverHeight;
  // With the default hover height of 2 and close distance of 10, a target 10 away is approached at
  // height 2 and one 50 away at 50 / 5 + 2 = 12. The height is not continuous: just beyond 10 it
  // is already 4.
  if (fDistance > m_fAirCloseDistance) fHeight = fDistance / 5 + m_fHoverHeight;
  const FLOATmatrix3D &mTarget = m_penEnemy->GetRotationMatrix();
  // The second column of the target's rotation matrix is its own up axis, so the hover point tilts
  // with a tilted target. In the air m_penEnemy must be set, as it is dereferenced here.
  const FLOAT3D vUp(mTarget(1, 2), mTarget(2, 2), mTarget(3, 2));
  return m_penEnemy->GetPlacement().pl_PositionVector + vUp * fHeight;
}

// In the air it climbs or sinks straight at its destination while it turns toward it.
ULONG CEnemyFly::SetDesiredMovement() {
  const ULONG ulFlags = CEnemyBase::SetDesiredMovement();
  // The base works out the movement first, then the straight course is laid over it; with no move
  // speed the enemy hovers without being driven at its destination. The base's flags go back
  // unchanged.
  if (m_bAirborne && m_fMoveSpeed > 0) TranslateStraightAtDestination();
  return ulFlags;
}

// Navigation markers are on the ground: in the air it heads straight for its destination.
void CEnemyFly::StartPathFinding() {
  if (!m_bAirborne) {
    CEnemyBase::StartPathFinding();
    return;
  }
  m_dtDestination = ToLastSeenPosition;
  // In the air this gives the hover point above the target, not the target's own position.
  m_vPlayerSpotted = PlayerDestinationPos();
}

BOOL CEnemyFly::CanHitEnemy(CEntity *penTarget, FLOAT fCosAngle) {
  // The cheaper-to-fail order matters to the second test: it runs only when the target lies inside
  // the frustum.
  return IsInPlaneFrustum(penTarget, fCosAngle) && IsVisibleCheckAll(penTarget);
}

// The air walking speeds stay as they are.
void CEnemyFly::AdjustDifficulty() {
  const FLOAT fSpeed = SP_FLOAT(SP_ENEMY_MOVEMENT_SPEED);
  // Without a session's factor nothing is scaled, as in the common enemy.
  if (!(fSpeed > 0)) return;
  m_fAirAttackFireTime /= fSpeed;
  m_fAirCloseFireTime /= fSpeed;
  m_fAirLockOnEnemyTime /= fSpeed;
  m_fAirAttackRunSpeed *= fSpeed;
  m_aAirAttackRotateSpeed *= fSpeed;
  m_fAirCloseRunSpeed *= fSpeed;
  m_aAirCloseRotateSpeed *= fSpeed;
  // The climb times are not scaled, so a faster take-off also climbs higher: at a factor of 1.5
  // the default longest climb grows from 2 * 2 = 4 to 3 * 2 = 6. LandingTimeLimit reads the scaled
  // speeds.
  m_fTakeOffSpeed *= fSpeed;
  m_fLandingSpeed *= fSpeed;
  CEnemyBase::AdjustDifficulty();
}

// The result is how long TouchDown waits before the landing counts as finished. No animation is
// started here, so a single tick is enough.
FLOAT CEnemyFly::AirToGroundAnim() { return (FLOAT)CTimer::TickQuantum; }
FLOAT CEnemyFly::GroundToAirAnim() { return (FLOAT)CTimer::TickQuantum; }

void CEnemyFly::SetEntityPosition() {
  struct Mode {
    BOOL bAirborne = FALSE;
    BOOL bAttacksAirborne = FALSE;
  };
  // The rows are indexed by the number of the type, so they must stay in the order of
  // EnemyFlyType.
  static constexpr Mode amdModes[] = {
    {},                                               // ground only
    {.bAirborne = TRUE, .bAttacksAirborne = TRUE},    // fly only
    {},                                               // starts on the ground, lands to attack
    {.bAttacksAirborne = TRUE},                       // starts on the ground, takes off to attack
    {.bAirborne = TRUE},                              // starts in the air, lands to attack
    {.bAirborne = TRUE, .bAttacksAirborne = TRUE},    // starts in the air, attacks there
  };
  // A type outside the table leaves the mode, physics and collision as they were, and only the
  // standing animation is set.
  if (m_EeftType >= 0 && m_EeftType < (INDEX)std::size(amdModes)) {
    m_bAirborne = amdModes[m_EeftType].bAirborne;
    m_bAttacksAirborne = amdModes[m_EeftType].bAttacksAirborne;
    // These two keep the starting mode, while m_bAirborne changes with each take-off and landing.
    m_bStartedAirborne = m_bInitiallyAirborne = m_bAirborne;
    if (m_bAirborne) {
      UseFlyingPhysics();
      ChangeCollisionToAir();
    } else {
      UseWalkingPhysics();
      ChangeCollisionToGround();
    }
  }
  StandingAnim();
}

// A landing over a pit or onto a model touches no brush: the height it climbs at most, or that of its
// hover point at its attack distance, whichever is higher, taken at its landing speed (at least a tick).
FLOAT CEnemyFly::LandingTimeLimit() const {
  // With the defaults the climb gives 2 * 2 = 4 and the hover point 2 + 50 / 5 = 12, so 12 is
  // taken; at a landing speed of 4 that is 3 seconds, times LANDING_LIMIT_FACTOR. A landing speed
  // of zero or less skips the division and leaves the one-tick minimum.
  const FLOAT fHeight = std::max(m_fTakeOffSpeed * m_fClimbTimeMax, m_fHoverHeight + m_fAirAttackDistance / 5);
  const FLOAT fDescent = m_fLandingSpeed > 0 ? fHeight / m_fLandingSpeed : 0.0f;
  return std::max(LANDING_LIMIT_FACTOR * fDescent, (FLOAT)CTimer::TickQuantum);
}

BOOL CEnemyFly::MainLoop(const CEntityEvent &__eeInput) {
  // This also restores m_bAttacksAirborne from the type, so entering the loop again undoes what a
  // wound did to it.
  SetEntityPosition();
  Jump(CEnemyBase::stMainLoop, FALSE, EVoid());
  return TRUE;
}
// Placed by itself it does nothing: the flying enemies give their own Main.
BOOL CEnemyFly::Main(const CEntityEvent &__eeInput) { return vl::Done(*this, EVoid()); }

BOOL CEnemyFly::AttackEnemy(const CEntityEvent &__eeInput) {
  // There are four ways from here: an air fighter already flying goes straight on, one on the
  // ground takes off first, a ground fighter in the air lands first, and one on the ground goes
  // straight on. All of them meet in EnterBaseAttack.
  if (!m_bAttacksAirborne) return vl::GoOn(*this, stChooseLanding);
  return vl::GoOn(*this, m_bAirborne ? stReadyInTheAir : stCallTakeOff);
}
// GroundToAir finishes in Climbed, and the attack resumes at TookOff, by then with the air twins
// in use.
BOOL CEnemyFly::CallTakeOff(const CEntityEvent &__eeInput) { return vl::CallThen(*this, __eeInput, stGroundToAir, stTookOff); }
BOOL CEnemyFly::TookOff(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stReadyInTheAir); }
BOOL CEnemyFly::ReadyInTheAir(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stEnterBaseAttack); }
BOOL CEnemyFly::ChooseLanding(const CEntityEvent &__eeInput) {
  return vl::GoOn(*this, m_bAirborne ? stCallLandForAttack : stReadyOnTheGround);
}
BOOL CEnemyFly::CallLandForAttack(const CEntityEvent &__eeInput) {
  // By the time LandedForAttack runs, TouchDown has cleared m_bAirborne, so the base attack starts
  // with the ground numbers.
  return vl::CallThen(*this, __eeInput, stAirToGround, stLandedForAttack);
}
BOOL CEnemyFly::LandedForAttack(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stReadyOnTheGround); }
BOOL CEnemyFly::ReadyOnTheGround(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stGroundModeChosen); }
BOOL CEnemyFly::GroundModeChosen(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stEnterBaseAttack); }
BOOL CEnemyFly::EnterBaseAttack(const CEntityEvent &__eeInput) {
  // This class overrides the attack state, so FALSE is needed to reach the base's own; a jump that
  // honoured overrides would come back to AttackEnemy.
  Jump(CEnemyBase::stAttackEnemy, FALSE, EVoid());
  return TRUE;
}

BOOL CEnemyFly::Hit(const CEntityEvent &__eeInput) {
  // The choice follows the mode at this moment, not the type: a flyer brought down by a wound uses
  // its ground hooks.
  Jump(m_bAirborne ? stFlyHit : stGroundHit, TRUE, EVoid());
  return TRUE;
}
BOOL CEnemyFly::Fire(const CEntityEvent &__eeInput) {
  Jump(m_bAirborne ? stFlyFire : stGroundFire, TRUE, EVoid());
  return TRUE;
}
// The four hooks return at once, so an enemy that leaves one as it is makes no attack in that
// mode.
BOOL CEnemyFly::GroundHit(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CEnemyFly::GroundFire(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CEnemyFly::FlyHit(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CEnemyFly::FlyFire(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// Nothing but its death reaches the callers while it takes off or lands.
static BOOL IgnoreAllButDeath(const CEntityEvent &ee) { return !ee.Is<EDeath>(); }

BOOL CEnemyFly::GroundToAir(const CEntityEvent &__eeInput) {
  UseFlyingPhysics();
  // The air numbers apply from the first moment of take-off, unlike in a landing, where they are
  // given up last.
  m_bAirborne = TRUE;
  // The rise starts here, so the enemy already gains height during the take-off animation, before
  // the timed climb begins.
  SetDesiredTranslation(FLOAT3D(0, m_fTakeOffSpeed, 0));
  StopRotating();
  ChangeCollisionToAir();
  return vl::WaitFor(*this, GroundToAirAnim(), stWaitTakeOffAnim);
}
BOOL CEnemyFly::WaitTakeOffAnim(const CEntityEvent &__eeInput) {
  // The timer moves the sequence on and other events are swallowed, so nothing can interrupt a
  // half-finished take-off. EDeath gives FALSE and is left for the callers to handle.
  return vl::OnTimer(*this, __eeInput, stStartClimb) || IgnoreAllButDeath(__eeInput);
}
BOOL CEnemyFly::StartClimb(const CEntityEvent &__eeInput) {
  WalkingAnim();
  const FLOAT fRandom = FRnd();
  // The climb lasts a random time between the two limits: a draw of 0.5 with the defaults gives
  // 1.5 seconds, which at a take-off speed of 2 is a rise of 3.
  return vl::WaitFor(*this, m_fClimbTimeMin + fRandom * (m_fClimbTimeMax - m_fClimbTimeMin), stWaitClimb);
}
BOOL CEnemyFly::WaitClimb(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stClimbed) || IgnoreAllButDeath(__eeInput);
}
BOOL CEnemyFly::Climbed(const CEntityEvent &__eeInput) {
  // Without this the upward speed set in GroundToAir would still be asked for after the climb.
  StopTranslating();
  return vl::Done(*this);
}

// The air twins still hold on the way down: it counts as airborne until it is on the ground.
BOOL CEnemyFly::AirToGround(const CEntityEvent &__eeInput) {
  SetDesiredTranslation(FLOAT3D(0, -m_fLandingSpeed, 0));
  StopRotating();
  WalkingAnim();
  // The timer here is only the upper limit of the descent; a touch normally ends it sooner.
  return vl::WaitFor(*this, LandingTimeLimit(), stWaitTouchDown);
}
// It is down when it touches a brush, or when the landing has taken as long as it may.
BOOL CEnemyFly::WaitTouchDown(const CEntityEvent &__eeInput) {
  // Touch and time limit end the descent in the same way. After a touch the limit's timer is still
  // pending, so it is dropped before the next step.
  const auto touchDown = [&] {
    StopTranslating();
    UnsetTimer();
    return vl::GoOn(*this, stTouchDown);
  };
  if (__eeInput.Is<ETouch>()) {
    const CEntityPointer &penOther = __eeInput.As<ETouch>().penOther;
    // A touch of a model or of nothing is swallowed, and the enemy goes on sinking.
    if (penOther == nullptr || !(penOther->GetRenderType() & RT_BRUSH)) return TRUE;
    return touchDown();
  }
  return vl::OnTimer(*this, __eeInput, touchDown) || IgnoreAllButDeath(__eeInput);
}
BOOL CEnemyFly::TouchDown(const CEntityEvent &__eeInput) {
  // The mode changes here, before the landing animation's wait, so a caller that resumes after
  // Landed finds physics, collision and numbers all set for the ground.
  UseWalkingPhysics();
  m_bAirborne = FALSE;
  ChangeCollisionToGround();
  return vl::WaitFor(*this, AirToGroundAnim(), stWaitLandingAnim);
}
BOOL CEnemyFly::WaitLandingAnim(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stLanded) || IgnoreAllButDeath(__eeInput);
}
BOOL CEnemyFly::Landed(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// One wound in four brings it down, and it fights on the ground from then on; one that only flies never
// comes down.
BOOL CEnemyFly::BeWounded(const CEntityEvent &__eeInput) {
  // IRnd() & 3 is zero for one value in four, such as 0, 4 or 8, and only then does the enemy
  // fall. The number is drawn only for an airborne enemy that may land. Otherwise the base handles
  // the wound and gets the same event.
  if (m_EeftType == EFT_FLY_ONLY || !m_bAirborne || (IRnd() & 3)) {
    Jump(CEnemyBase::stBeWounded, FALSE, __eeInput);
    return TRUE;
  }
  return vl::GoOn(*this, stFallOutOfTheAir);
}
BOOL CEnemyFly::FallOutOfTheAir(const CEntityEvent &__eeInput) {
  // With this cleared, the next AttackEnemy goes through ChooseLanding and finds the enemy already
  // on the ground, so it does not take off again.
  m_bAttacksAirborne = FALSE;
  return vl::GoOn(*this, stCallWoundLanding);
}
BOOL CEnemyFly::CallWoundLanding(const CEntityEvent &__eeInput) {
  // The landing takes the place of the base's wound handling: when it ends, the steps below return
  // to whoever called BeWounded.
  return vl::CallThen(*this, __eeInput, stAirToGround, stWoundLanded);
}
BOOL CEnemyFly::WoundLanded(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stAfterWoundLanding); }
BOOL CEnemyFly::AfterWoundLanding(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stReturnFromWoundLanding); }
BOOL CEnemyFly::ReturnFromWoundLanding(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// A flying enemy never walks back home.
BOOL CEnemyFly::ReturnToStartPosition(const CEntityEvent &__eeInput) {
  // There is no test of the mode, so it idles where it is even after it has landed.
  Jump(CEnemyBase::stBeIdle, FALSE, EVoid());
  return TRUE;
}

BOOL CEnemyFly::Death(const CEntityEvent &__eeInput) {
  // The base's Death later replaces the physics flags with EPF_CORPSE, but it does not call the
  // ground collision hook, so that must happen here. m_bAirborne is left alone, so GetPropA still
  // answers for the mode in which the enemy died.
  UseWalkingPhysics();
  ChangeCollisionToGround();
  Jump(CEnemyBase::stDeath, FALSE, EVoid());
  return TRUE;
}
