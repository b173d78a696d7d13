// How the enemy moves: it never sets its position, only a forward speed and a heading speed toward its
// destination, and the engine moves it. On top of that: walking or running to a point, patrols around a
// point, idling, going home, and routes of enemy markers.
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/EnemyMarker.h>
#include <cmath>

namespace {
// Cones of the approach: within 45 degrees the enemy runs at its enemy, beyond 15 it turns on the spot.
constexpr ANGLE aRunCone = 45.0f;
constexpr ANGLE aTurnCone = 15.0f;
// A turn slower than this counts as none.
constexpr ANGLE aLeastTurn = 1.0f;
// Walks to a point are updated at this period, and given up after this long.
constexpr FLOAT tmMoveStep = 0.25f;
constexpr FLOAT tmMoveGiveUp = 45.0f;
// Between a marker and the next.
constexpr FLOAT tmMarkerStep = 0.05f;
// The standing pause of a patrol, and the idle sound's period.
constexpr FLOAT tmPatrolPause = 0.5f, tmPatrolPauseMore = 0.5f;
constexpr FLOAT tmIdleSound = 5.0f, tmIdleSoundMore = 15.0f;
}  // namespace

void CEnemyBase::StopRotating() { SetDesiredRotation(ANGLE3D(0, 0, 0)); }
void CEnemyBase::StopTranslating() { SetDesiredTranslation(FLOAT3D(0, 0, 0)); }

FLOAT &CEnemyBase::ModeTwin(FLOAT &fProperty, FLOAT *const (&apfTwins)[ctModeTwins]) {
  FLOAT *const apfBase[ctModeTwins] = {&m_fWalkSpeed, &m_aWalkRotateSpeed, &m_fAttackRunSpeed, &m_aAttackRotateSpeed,
                                       &m_fCloseRunSpeed, &m_aCloseRotateSpeed, &m_fAttackDistance, &m_fCloseDistance,
                                       &m_fAttackFireTime, &m_fCloseFireTime, &m_fStopDistance, &m_fIgnoreRange,
                                       &m_fLockOnEnemyTime};
  for (size_t i = 0; i < ctModeTwins; i++) {
    if (apfBase[i] == &fProperty) return *apfTwins[i];
  }
  return fProperty;
}

void CEnemyBase::TranslateStraightAtDestination() {
  FLOAT3D vOwn = (m_vDesiredPosition - GetPlacement().pl_PositionVector) * GetRotationMatrix();
  vOwn(1) = 0;
  if (vOwn(3) > 0) vOwn(3) = 0;
  const FLOAT fLength = vOwn.Length();
  SetDesiredTranslation(fLength > 0 ? vOwn / fLength * m_fMoveSpeed : FLOAT3D(0, 0, 0));
}

void CEnemyBase::StopMoving() {
  StopRotating();
  StopTranslating();
}

FLOAT CEnemyBase::CalcDistanceInPlaneToDestination() const {
  return Flattened(m_vDesiredPosition - GetPlacement().pl_PositionVector).Length();
}

CEnemyMarker *CEnemyBase::RouteMarker() const { return vl::OfClass<CEnemyMarker>(m_penMarker); }

FLOAT3D CEnemyBase::DesiredDirection() const { return GetRotationMatrix() * SafelyNormalized(GetDesiredTranslation()); }

// ---- speeds and animations toward the destination

// Heads straight for the destination (bent by the tactic when it is the enemy): a turn that fits into
// one update period is spread over it, a larger one is made at the limit.
ULONG CEnemyBase::SetDesiredMovement() {
  ULONG ulFlags = 0;
  FLOAT3D vDelta = m_vDesiredPosition - GetPlacement().pl_PositionVector;
  if (m_dtDestination == ToEnemy) ApplyTactics(vDelta);
  if (m_aRotateSpeed > 0) {
    ANGLE aHeading = GetRelativeHeading(SafelyNormalized(vDelta));
    aHeading = (ANGLE)(std::fmod(std::fmod(aHeading + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f);
    const ANGLE aLimit = m_aRotateSpeed;
    const FLOAT tmPeriod = m_fMoveFrequency;
    ANGLE aSpeed;
    // Without a period the whole turn would be due at once: it is made at the limit.
    if (!(tmPeriod > 0)) aSpeed = aHeading < 0 ? -aLimit : aHeading > 0 ? aLimit : 0.0f;
    else if (aHeading < -aLimit * tmPeriod) aSpeed = -aLimit;
    else if (aHeading <= aLimit * tmPeriod) aSpeed = aHeading / tmPeriod;
    else aSpeed = aLimit;
    SetDesiredRotation(ANGLE3D(aSpeed, 0, 0));
    if (std::fabs(aSpeed) > aLeastTurn) ulFlags |= MF_ROTATING;
  } else {
    StopRotating();
  }
  if (m_fMoveSpeed > 0) {
    SetDesiredTranslation(FLOAT3D(0, 0, -m_fMoveSpeed));
    ulFlags |= MF_TRANSLATING;
  } else {
    StopTranslating();
  }
  return ulFlags;
}

// Runs at its enemy when it may and faces it, or while a tactic bends its way; turns on the spot toward
// a destination far to the side; steps toward one nearly ahead only when that is not its enemy and the
// step keeps it within its radius.
void CEnemyBase::SetSpeedsToDesiredPosition(const FLOAT3D &vPosDelta, FLOAT fPosDist, BOOL bGoingToPlayer) {
  if (m_penEnemy == nullptr) {
    m_fMoveSpeed = 0;
    m_aRotateSpeed = 0;
    return;
  }
  const FLOAT fEnemyDistance = CalcDist(m_penEnemy);
  const FLOAT fCos = GetPlaneFrustumAngle(vPosDelta);
  const BOOL bClose = fEnemyDistance < GetPropA(m_fCloseDistance);
  const BOOL bRun = (MayMoveToAttack() && fCos > Cos(aRunCone) && fEnemyDistance > GetPropA(m_fStopDistance)) ||
                    m_bTacticsActive;
  if (bRun) {
    m_fMoveSpeed = bClose ? GetPropA(m_fCloseRunSpeed) : GetPropA(m_fAttackRunSpeed);
    m_aRotateSpeed = bClose ? GetPropA(m_aCloseRotateSpeed) : GetPropA(m_aAttackRotateSpeed);
  } else if (fCos < Cos(aTurnCone)) {
    m_fMoveSpeed = 0;
    m_aRotateSpeed = bClose ? GetPropA(m_aCloseRotateSpeed) : GetPropA(m_aAttackRotateSpeed);
  } else if (!bGoingToPlayer && WouldNotLeaveAttackRadius()) {
    m_fMoveSpeed = GetPropA(m_fCloseRunSpeed);
    m_aRotateSpeed = GetPropA(m_aCloseRotateSpeed);
  } else {
    m_fMoveSpeed = 0;
    m_aRotateSpeed = 0;
  }
}

void CEnemyBase::MovementAnimation(ULONG ulFlags) {
  if (ulFlags & MF_TRANSLATING) {
    if (m_fMoveSpeed == GetPropA(m_fAttackRunSpeed) || m_fMoveSpeed == GetPropA(m_fCloseRunSpeed) ||
        m_fMoveSpeed > GetPropA(m_fWalkSpeed)) {
      RunningAnim();
    } else {
      WalkingAnim();
    }
  } else if (ulFlags & MF_ROTATING) {
    RotatingAnim();
  } else if (m_penEnemy != nullptr) {
    StandingAnimFight();
  } else {
    StandingAnim();
  }
}

// ---- walking to a point: the caller sets the point, the speeds and the animation; the enemy keeps its
// last movement when it arrives, and the caller stops it

BOOL CEnemyBase::MoveToDestination(const CEntityEvent &__eeInput) {
  m_fMoveFrequency = tmMoveStep;
  m_fMoveTime = (FLOAT)(_pTimer->CurrentTick() + tmMoveGiveUp);
  return vl::GoOn(*this, stMoveLoopTest);
}

// Arrived within two periods of movement, measured across the gravity whatever the height; or given up.
BOOL CEnemyBase::MoveLoopTest(const CEntityEvent &__eeInput) {
  if (CalcDistanceInPlaneToDestination() > 2.0f * m_fMoveSpeed * m_fMoveFrequency && _pTimer->CurrentTick() < m_fMoveTime) {
    return vl::WaitFor(*this, m_fMoveFrequency, stWaitMoveStep);
  }
  return vl::GoOn(*this, stMoveArrived);
}

// The step's movement is set on its start.
BOOL CEnemyBase::WaitMoveStep(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) {
    MovementAnimation(SetDesiredMovement());
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stMoveStepDone);
}

BOOL CEnemyBase::MoveStepDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stMoveLoopTest); }

BOOL CEnemyBase::MoveArrived(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- patrols: within the ring of the route's marker around the start position

BOOL CEnemyBase::MoveToRandomPatrolPosition(const CEntityEvent &__eeInput) {
  const CEnemyMarker *pem = RouteMarker();
  if (pem == nullptr) return vl::Done(*this);
  const FLOAT fInner = std::max(pem->m_fPatrolAreaInner, 0.0f);
  const FLOAT fOuter = std::max(pem->m_fPatrolAreaOuter, fInner);
  const FLOAT fRadius = fInner + (fOuter - fInner) * FRnd();
  const FLOAT3D vDirection = GetHeadingDirection(FRnd() * 360.0f);
  m_vDesiredPosition = m_vStartPosition + vDirection * fRadius;
  m_fMoveSpeed = GetPropA(m_fWalkSpeed);
  m_aRotateSpeed = GetPropA(m_aWalkRotateSpeed);
  WalkingAnim();
  return vl::GoOn(*this, stCallMoveToPatrolPosition);
}

BOOL CEnemyBase::CallMoveToPatrolPosition(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stMoveToDestination, stPatrolPositionReached);
}

BOOL CEnemyBase::PatrolPositionReached(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// Never returns: whoever called it jumps away.
BOOL CEnemyBase::DoPatrolling(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stPatrolLoop); }

BOOL CEnemyBase::PatrolLoop(const CEntityEvent &__eeInput) {
  StopMoving();
  StandingAnim();
  return vl::WaitFor(*this, tmPatrolPause + tmPatrolPauseMore * FRnd(), stWaitPatrolPause);
}

BOOL CEnemyBase::WaitPatrolPause(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stPatrolPauseOver); }

BOOL CEnemyBase::PatrolPauseOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stCallPatrolMove); }

BOOL CEnemyBase::CallPatrolMove(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stMoveToRandomPatrolPosition, stPatrolMoveDone);
}

BOOL CEnemyBase::PatrolMoveDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stPatrolLoop); }

// The patrol loop never ends.
BOOL CEnemyBase::PatrolLoopEnd(const CEntityEvent &__eeInput) { return TRUE; }

// ---- idling: stands, lets the watcher look out, and now and then makes its idle sound

BOOL CEnemyBase::BeIdle(const CEntityEvent &__eeInput) {
  if (m_penWatcher != nullptr) m_penWatcher->SendEvent(EStart());
  StandingAnim();
  return vl::GoOn(*this, stIdleLoop);
}

BOOL CEnemyBase::IdleLoop(const CEntityEvent &__eeInput) {
  return vl::WaitFor(*this, tmIdleSound + tmIdleSoundMore * FRnd(), stWaitIdle);
}

BOOL CEnemyBase::WaitIdle(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stIdleSoundDue); }

BOOL CEnemyBase::IdleSoundDue(const CEntityEvent &__eeInput) {
  IdleSound();
  return vl::GoOn(*this, stIdleLoop);
}

// The idle loop never ends.
BOOL CEnemyBase::IdleLoopEnd(const CEntityEvent &__eeInput) { return TRUE; }

// The enemy does not walk back: it idles where it stands.
BOOL CEnemyBase::ReturnToStartPosition(const CEntityEvent &__eeInput) {
  Jump(stBeIdle, TRUE, EVoid());
  return TRUE;
}

// ---- marker routes: to each enemy marker of the chain in turn, taking over its settings there

BOOL CEnemyBase::MoveThroughMarkers(const CEntityEvent &__eeInput) {
  if (m_penWatcher != nullptr) m_penWatcher->SendEvent(EStart());
  return vl::GoOn(*this, stRouteLoop);
}

// The marker becomes the home, and the goal a random point within its range of it.
BOOL CEnemyBase::RouteLoop(const CEntityEvent &__eeInput) {
  const CEnemyMarker *pem = RouteMarker();
  if (pem == nullptr) return vl::GoOn(*this, stRouteLoopEnd);
  m_vStartPosition = pem->GetPlacement().pl_PositionVector;
  const FLOAT fRange = FRnd() * pem->m_fMarkerRange;
  const ANGLE aAround = FRnd() * 360.0f;
  m_vDesiredPosition = m_vStartPosition + FLOAT3D(fRange * Cos(aAround), 0, fRange * Sin(aAround));
  if (pem->m_betRunToMarker == BET_TRUE) {
    m_fMoveSpeed = GetPropA(m_fAttackRunSpeed);
    m_aRotateSpeed = GetPropA(m_aAttackRotateSpeed);
    RunningAnim();
  } else {
    m_fMoveSpeed = GetPropA(m_fWalkSpeed);
    m_aRotateSpeed = GetPropA(m_aWalkRotateSpeed);
    WalkingAnim();
  }
  return vl::GoOn(*this, stCallMoveToMarker);
}

BOOL CEnemyBase::CallMoveToMarker(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stMoveToDestination, stArrivedAtMarker);
}

// "Start Tactics" wins over the marker's "Blind" and "Deaf": the enemy sees and hears again.
BOOL CEnemyBase::ArrivedAtMarker(const CEntityEvent &__eeInput) {
  const CEnemyMarker *pem = RouteMarker();
  if (pem == nullptr) return vl::GoOn(*this, stRouteLoopEnd);
  SetBoolFromBoolEType(m_bBlind, pem->m_betBlind);
  SetBoolFromBoolEType(m_bDeaf, pem->m_betDeaf);
  if (pem->m_bStartTactics) {
    m_bBlind = FALSE;
    m_bDeaf = FALSE;
    StartTacticsNow();
  }
  if (pem->m_fPatrolTime > 0) {
    SpawnReminder(this, pem->m_fPatrolTime, 0);
    return vl::WaitForEvents(*this, stCallPatrolAtMarker);
  }
  return vl::GoOn(*this, stMarkerWaitTest);
}

// The patrol goes on until the reminder comes, whatever its value.
BOOL CEnemyBase::CallPatrolAtMarker(const CEntityEvent &__eeInput) {
  return vl::CallThen<EReminder>(*this, __eeInput, stDoPatrolling, [&] {
    UnsetTimer();
    return vl::GoOn(*this, stPatrolAtMarkerDone);
  });
}

BOOL CEnemyBase::PatrolAtMarkerDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stMarkerWaitTest); }

BOOL CEnemyBase::MarkerWaitTest(const CEntityEvent &__eeInput) {
  const CEnemyMarker *pem = RouteMarker();
  if (pem != nullptr && pem->m_fWaitTime > 0) {
    StopMoving();
    StandingAnim();
    return vl::WaitFor(*this, pem->m_fWaitTime, stWaitAtMarker);
  }
  return vl::GoOn(*this, stMarkerWaitOver);
}

BOOL CEnemyBase::WaitAtMarker(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stMarkerWaitOver); }

BOOL CEnemyBase::MarkerWaitOver(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmMarkerStep, stWaitBeforeNextMarker); }

BOOL CEnemyBase::WaitBeforeNextMarker(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stNextMarker); }

BOOL CEnemyBase::NextMarker(const CEntityEvent &__eeInput) {
  const CEnemyMarker *pem = RouteMarker();
  m_penMarker = pem != nullptr ? pem->GetTarget() : nullptr;
  return vl::GoOn(*this, stRouteLoop);
}

// The route is over, or could not start (no marker, or one of another class). "Marker" is let go, so
// that the next reconsideration idles or goes home instead of walking the same dead end again, at once
// and for ever.
BOOL CEnemyBase::RouteLoopEnd(const CEntityEvent &__eeInput) {
  m_penMarker = nullptr;
  StopMoving();
  StandingAnim();
  return vl::GoOn(*this, stRouteEnded);
}

BOOL CEnemyBase::RouteEnded(const CEntityEvent &__eeInput) { return vl::Done(*this); }
