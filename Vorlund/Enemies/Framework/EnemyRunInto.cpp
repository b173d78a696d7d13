/*
 * Carries out the charge as a chain of states that hand over by jumps. Fire clears the marks of
 * the last charge and jumps to the turn, the turn jumps to the run, and the run jumps to the
 * run-on, which calls the procedure for the aftermath. The turn and the run share one loop:
 * NextStep sets a timer, the wait state steers or tests, and the step's end leads back to
 * NextStep. m_bKeepCharging is the signal between them: a wait state clears it, and the next
 * NextStep leaves the phase.
 */
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyRunInto.h>
#include <Vorlund/Enemies/Framework/Watcher.h>

VL_PROPERTIES(CEnemyRunInto,
  VL_PROPERTY(ENTITYPTR, 1, m_penLastHit, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 2, m_tmLastHit, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 3, m_bKeepCharging, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 5, m_fKickedMass, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 7, m_fRunAwayDuration, "", 0, 1.3f),
  VL_PROPERTY(FLOAT, 8, m_fChargeEndDistance, "", 0, 6.75f),
  VL_PROPERTY(FLOAT, 9, m_fChargeAnimDistance, "", 0, 15.0f),
  VL_PROPERTY(BOOL, 10, m_bChargeAnimEnabled, "", 0, FALSE),
  VL_PROPERTY(ANGLE, 20, m_aChargeRotateSpeed, "", 0, 1.0f))
VL_COMPONENTS(CEnemyRunInto, VL_COMPONENT(CLASS, CEnemyRunInto::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"))
VL_STATES(CEnemyRunInto,
  VL_OVERRIDE(Fire, 0x01380000, CEnemyBase::stFire),
  VL_PROCEDURE(RotateToEnemy, 0x01380001),
  VL_STEP(WaitTurnStep, 0x01380002),
  VL_STEP(TurnStepDone, 0x01380003),
  VL_STEP(TurnLoop, 0x01380004),
  VL_STEP(StartRun, 0x01380005),
  VL_PROCEDURE(RunIntoEnemy, 0x01380006),
  VL_STEP(WaitRunStep, 0x01380007),
  VL_STEP(RunStepDone, 0x01380008),
  VL_STEP(RunLoop, 0x01380009),
  VL_STEP(StartRunOn, 0x0138000a),
  VL_PROCEDURE(RunAwayFromEnemy, 0x0138000b),
  VL_STEP(WaitRunOn, 0x0138000c),
  VL_STEP(RanOn, 0x0138000d),
  VL_STEP(CallPostRunAway, 0x0138000e),
  VL_STEP(ChargeOver, 0x0138000f),
  VL_PROCEDURE(PostRunAwayFromEnemy, 0x01380010),
  VL_OVERRIDE(MainLoop, 0x01380011, CEnemyBase::stMainLoop),
  VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CEnemyRunInto, vl::names::EnemyRunInto, "")

namespace {
constexpr FLOAT fStepTime = 0.1f;
// It runs once its target is this near its heading, and gives up once the target is behind it.
constexpr ANGLE aFacingCone = 15.0f;
// A half angle: its cosine is 0, so while running the target may be anywhere in the half space
// ahead.
constexpr ANGLE aRunCone = 90.0f;
// A wall steeper than this stops the charge.
constexpr ANGLE aSteepestRun = 50.0f;
}  // namespace

void CEnemyRunInto::AdjustDifficulty() {
  const FLOAT fSpeed = SP_FLOAT(SP_ENEMY_MOVEMENT_SPEED);
  if (!(fSpeed > 0)) return;
  // Scaled in place, so a second call would scale it again: at a speed of 1.5 the default 1.0
  // becomes 1.5, then 2.25.
  m_aChargeRotateSpeed *= fSpeed;
  CEnemyBase::AdjustDifficulty();
}

// A body without a record weighs nothing here.
void CEnemyRunInto::IncreaseKickedMass(CEntity *pen) {
  const auto *pei = static_cast<const EntityInfo *>(pen->GetEntityInfo());
  if (pei != nullptr) m_fKickedMass += pei->eil_fMass;
}

// Entities that move by themselves (enemies, players, items) and gentle slopes are run past.
CEnemyRunInto::TouchOutcome CEnemyRunInto::ExamineTouch(const ETouch &eTouch) {
  CEntity *penOther = eTouch.penOther;
  if (penOther == nullptr) return TouchOutcome::Ignored;
  if (penOther->GetFlags() & ENF_ALIVE) {
    // The blow comes before the mass is asked about, so that mass added during the blow already
    // counts for this touch. The mass is also asked before the target is compared: a target that
    // proves too heavy ends the charge instead of starting the run-on.
    LiveEntityTouched(eTouch);
    if (HigherMass()) return TouchOutcome::ChargeEnded;
    return penOther == m_penEnemy ? TouchOutcome::TargetTouched : TouchOutcome::Ignored;
  }
  if (penOther->GetPhysicsFlags() & EPF_MOVABLE) return TouchOutcome::Ignored;
  const FLOAT3D vUp = -en_vGravityDir;
  // The product is the cosine of the surface's tilt: 1 for a level floor, 0 for an upright wall.
  // The limit is about 0.64, so a slope of 40 degrees (0.77) is ignored and one of 60 degrees
  // (0.5) ends the charge. An overhang gives a negative value and ends it too.
  return eTouch.plCollision.Normal() % vUp < Cos(aSteepestRun) ? TouchOutcome::ChargeEnded : TouchOutcome::Ignored;
}

BOOL CEnemyRunInto::TargetGone() {
  if (m_penEnemy != nullptr && (m_penEnemy->GetFlags() & ENF_ALIVE) && !(m_penEnemy->GetFlags() & ENF_DELETED)) return FALSE;
  SetTargetNone();
  return TRUE;
}

BOOL CEnemyRunInto::MainLoop(const CEntityEvent &__eeInput) {
  // FALSE asks for the base's own loop; with TRUE the jump would resolve to this override again.
  Jump(CEnemyBase::stMainLoop, FALSE, EVoid());
  return TRUE;
}
// Placed by itself it does nothing: the charging enemies give their own Main.
BOOL CEnemyRunInto::Main(const CEntityEvent &__eeInput) { return vl::Done(*this, EVoid()); }

// The three phases jump to each other, so the last return goes to whoever asked for the shot.
BOOL CEnemyRunInto::Fire(const CEntityEvent &__eeInput) {
  // The sum belongs to one charge; left standing, the mass from earlier charges would count
  // against this one.
  m_fKickedMass = 0;
  m_penLastHit = nullptr;
  Jump(stRotateToEnemy, TRUE, EVoid());
  return TRUE;
}

BOOL CEnemyRunInto::BeginPhase(SLONG slLoop) {
  if (TargetGone()) return vl::Done(*this);
  // Set anew for each phase: the turn ends by clearing it, and the run would otherwise be over
  // before its first step.
  m_bKeepCharging = TRUE;
  return vl::GoOn(*this, slLoop);
}
BOOL CEnemyRunInto::NextStep(SLONG slWait, SLONG slPhaseOver) {
  // The target can be lost between steps. The phase then ends in the ordinary way, and the start
  // of the next one finds no target and ends the charge, so the wait states may use m_penEnemy on
  // entry without a test.
  if (m_penEnemy == nullptr || !m_bKeepCharging) return vl::GoOn(*this, slPhaseOver);
  m_fMoveFrequency = fStepTime;
  return vl::WaitFor(*this, m_fMoveFrequency, slWait);
}

BOOL CEnemyRunInto::RotateToEnemy(const CEntityEvent &__eeInput) { return BeginPhase(stTurnLoop); }
BOOL CEnemyRunInto::TurnLoop(const CEntityEvent &__eeInput) { return NextStep(stWaitTurnStep, stStartRun); }
// Facing its target, it still stands one step before it runs. What it does not take goes to the
// procedures that asked for the shot.
BOOL CEnemyRunInto::WaitTurnStep(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) {
    m_vDesiredPosition = m_penEnemy->GetPlacement().pl_PositionVector;
    // Measured in the floor plane, so a target high above or below still counts as faced once the
    // heading is right.
    if (IsInPlaneFrustum(m_penEnemy, Cos(aFacingCone))) {
      m_aRotateSpeed = 0;
      m_fMoveSpeed = 0;
      // The timer of this step is already running; the cleared flag is first read when it has run
      // out and the loop comes round.
      m_bKeepCharging = FALSE;
    } else {
      m_aRotateSpeed = m_aChargeRotateSpeed;
      m_fMoveSpeed = 0;
      MovementAnimation(SetDesiredMovement());
    }
    return TRUE;
  }
  // Taken here and dropped, so that a noise or a watcher's report does not reach the callers in
  // mid-turn.
  if (__eeInput.Is<ESound>() || __eeInput.Is<EWatch>()) return TRUE;
  return vl::OnTimer(*this, __eeInput, stTurnStepDone);
}
BOOL CEnemyRunInto::TurnStepDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stTurnLoop); }
BOOL CEnemyRunInto::StartRun(const CEntityEvent &__eeInput) {
  Jump(stRunIntoEnemy, TRUE, EVoid());
  return TRUE;
}

BOOL CEnemyRunInto::RunIntoEnemy(const CEntityEvent &__eeInput) { return BeginPhase(stRunLoop); }
BOOL CEnemyRunInto::RunLoop(const CEntityEvent &__eeInput) { return NextStep(stWaitRunStep, stStartRunOn); }
// Damage does not stop the run; only its death reaches the callers.
BOOL CEnemyRunInto::WaitRunStep(const CEntityEvent &__eeInput) {
  // Ends a step early. The timer set by NextStep is still pending and must go first, or it could
  // fire into a later wait.
  const auto stepDone = [&] {
    UnsetTimer();
    return vl::GoOn(*this, stRunStepDone);
  };
  if (vl::IsStepEntry(__eeInput)) {
    // The run-on begins when the target is out of sight or behind, or already when it is nearer
    // than the end distance (6.75 by default), so a charge need not touch its target to go past
    // it.
    if (!SeeEntity(m_penEnemy, Cos(aRunCone)) || CalcDist(m_penEnemy) < m_fChargeEndDistance) {
      m_bKeepCharging = FALSE;
      return stepDone();
    }
    m_fMoveSpeed = m_fAttackRunSpeed;
    m_aRotateSpeed = m_aChargeRotateSpeed;
    m_vDesiredPosition = m_penEnemy->GetPlacement().pl_PositionVector;
    SetDesiredMovement();
    // With the default distances the charge animation shows between 15 and 6.75 from the target;
    // nearer than that, the test above has already ended the run.
    if (m_bChargeAnimEnabled && CalcDist(m_penEnemy) < m_fChargeAnimDistance) ChargeAnim();
    else RunningAnim();
    AddToFuss();
    return TRUE;
  }
  if (__eeInput.Is<ETouch>()) {
    switch (ExamineTouch(__eeInput.As<ETouch>())) {
      case TouchOutcome::ChargeEnded:
        m_penLastHit = nullptr;
        UnsetTimer();
        // Ends the whole charge from here: neither the run-on nor the aftermath procedure takes
        // place.
        return vl::Done(*this);
      case TouchOutcome::TargetTouched:
        // Touching the target does not stop the enemy; it only leaves the loop for the run-on,
        // with its speed kept.
        m_bKeepCharging = FALSE;
        return stepDone();
      case TouchOutcome::Ignored: return TRUE;
    }
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stRunStepDone) || !__eeInput.Is<EDeath>();
}
BOOL CEnemyRunInto::RunStepDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stRunLoop); }
BOOL CEnemyRunInto::StartRunOn(const CEntityEvent &__eeInput) {
  Jump(stRunAwayFromEnemy, TRUE, EVoid());
  return TRUE;
}

// It keeps its speed without turning; touching the target now changes nothing.
BOOL CEnemyRunInto::RunAwayFromEnemy(const CEntityEvent &__eeInput) {
  // The blow during the run may have killed the target; the charge then ends without a run-on.
  if (TargetGone()) return vl::Done(*this);
  StopRotating();
  return vl::WaitFor(*this, m_fRunAwayDuration, stWaitRunOn);
}
// Only its death reaches the callers.
BOOL CEnemyRunInto::WaitRunOn(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETouch>()) {
    // Live entities touched now still get their blow, and too much mass can still end the charge.
    if (ExamineTouch(__eeInput.As<ETouch>()) == TouchOutcome::ChargeEnded) {
      m_penLastHit = nullptr;
      UnsetTimer();
      return vl::Done(*this);
    }
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stRanOn) || !__eeInput.Is<EDeath>();
}
BOOL CEnemyRunInto::RanOn(const CEntityEvent &__eeInput) {
  m_penLastHit = nullptr;
  return vl::GoOn(*this, stCallPostRunAway);
}
BOOL CEnemyRunInto::CallPostRunAway(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stPostRunAwayFromEnemy, stChargeOver);
}
BOOL CEnemyRunInto::ChargeOver(const CEntityEvent &__eeInput) { return vl::Done(*this); }
// Returns at once, so without an override the charge goes straight on to its end.
BOOL CEnemyRunInto::PostRunAwayFromEnemy(const CEntityEvent &__eeInput) { return vl::Done(*this); }
