// How the enemy moves: stopping, idling and going home. Walking to a point, patrols, marker routes,
// path finding and tactics come with the enemies' movement; until then an enemy stands where it is, and
// these operations and procedures are the least the behaviour loop calls.
#include <Vorlund/Enemies/Framework/EnemyBase.h>

void CEnemyBase::StopRotating() { SetDesiredRotation(ANGLE3D(0, 0, 0)); }
void CEnemyBase::StopTranslating() { SetDesiredTranslation(FLOAT3D(0, 0, 0)); }

void CEnemyBase::StopMoving() {
  StopRotating();
  StopTranslating();
}

FLOAT CEnemyBase::CalcDistanceInPlaneToDestination() const {
  return Flattened(m_vDesiredPosition - GetPlacement().pl_PositionVector).Length();
}

// Standing: no speeds toward the destination, no movement, the standing animations.
void CEnemyBase::SetSpeedsToDesiredPosition(const FLOAT3D &vPosDelta, FLOAT fPosDist, BOOL bGoingToPlayer) {}

ULONG CEnemyBase::SetDesiredMovement() {
  StopMoving();
  return 0;
}

void CEnemyBase::MovementAnimation(ULONG ulFlags) {
  if (m_penEnemy != nullptr) StandingAnimFight();
  else StandingAnim();
}

void CEnemyBase::StartPathFinding() {}
void CEnemyBase::FindNextPathMarker() {}
BOOL CEnemyBase::CheckTouchForPathFinding(const ETouch &eTouch) { return FALSE; }
BOOL CEnemyBase::CheckFallForPathFinding(const EWouldFall &eWouldFall) { return FALSE; }
FLOAT CEnemyBase::PathMarkerRange() { return 0.0f; }
void CEnemyBase::ApplyTactics(FLOAT3D &vDesiredPos) {}
void CEnemyBase::StartTacticsNow() {}

// ---- walking to a point and patrols: nothing calls them before the routes come

BOOL CEnemyBase::MoveToDestination(const CEntityEvent &__eeInput) {
  Return(EReturn());
  return TRUE;
}
BOOL CEnemyBase::WaitMoveStep(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::MoveStepDone(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::MoveLoopTest(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::MoveArrived(const CEntityEvent &__eeInput) { return FALSE; }

BOOL CEnemyBase::MoveToRandomPatrolPosition(const CEntityEvent &__eeInput) {
  Return(EReturn());
  return TRUE;
}
BOOL CEnemyBase::CallMoveToPatrolPosition(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::PatrolPositionReached(const CEntityEvent &__eeInput) { return FALSE; }

BOOL CEnemyBase::DoPatrolling(const CEntityEvent &__eeInput) {
  Return(EReturn());
  return TRUE;
}
BOOL CEnemyBase::PatrolLoop(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::WaitPatrolPause(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::PatrolPauseOver(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::CallPatrolMove(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::PatrolMoveDone(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::PatrolLoopEnd(const CEntityEvent &__eeInput) { return FALSE; }

// ---- idling: stands, lets the watcher look out, and now and then makes its idle sound

BOOL CEnemyBase::BeIdle(const CEntityEvent &__eeInput) {
  if (m_penWatcher != nullptr) m_penWatcher->SendEvent(EStart());
  StandingAnim();
  Jump(stIdleLoop, FALSE, EInternal());
  return TRUE;
}

BOOL CEnemyBase::IdleLoop(const CEntityEvent &__eeInput) {
  SetTimerAfter(5.0f + FRnd() * 15.0f);
  Jump(stWaitIdle, FALSE, EBegin());
  return TRUE;
}

BOOL CEnemyBase::WaitIdle(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: return TRUE;
    case EVENTCODE_ETimer: Jump(stIdleSoundDue, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}

BOOL CEnemyBase::IdleSoundDue(const CEntityEvent &__eeInput) {
  IdleSound();
  Jump(stIdleLoop, FALSE, EInternal());
  return TRUE;
}

// The idle loop never ends.
BOOL CEnemyBase::IdleLoopEnd(const CEntityEvent &__eeInput) { return TRUE; }

// The enemy does not walk back: it idles where it stands.
BOOL CEnemyBase::ReturnToStartPosition(const CEntityEvent &__eeInput) {
  Jump(stBeIdle, TRUE, EVoid());
  return TRUE;
}

// ---- marker routes: until they come, the enemy stands at its first marker with the watcher looking
// out, and the route's loop passes every event on to Active.

BOOL CEnemyBase::MoveThroughMarkers(const CEntityEvent &__eeInput) {
  if (m_penWatcher != nullptr) m_penWatcher->SendEvent(EStart());
  StopMoving();
  StandingAnim();
  SetTimerAt(-1.0);
  Jump(stRouteLoop, FALSE, EBegin());
  return TRUE;
}
BOOL CEnemyBase::RouteLoop(const CEntityEvent &__eeInput) { return __eeInput.Is<EBegin>(); }
BOOL CEnemyBase::CallMoveToMarker(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::ArrivedAtMarker(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::CallPatrolAtMarker(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::PatrolAtMarkerDone(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::MarkerWaitTest(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::WaitAtMarker(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::MarkerWaitOver(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::WaitBeforeNextMarker(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::NextMarker(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::RouteLoopEnd(const CEntityEvent &__eeInput) { return FALSE; }
BOOL CEnemyBase::RouteEnded(const CEntityEvent &__eeInput) { return FALSE; }
