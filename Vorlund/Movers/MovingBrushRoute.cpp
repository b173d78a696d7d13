// The moving brush's route: reading a marker's settings, the leg that takes the brush to its target,
// the per-tick motion of the leg, and the run along the chain.
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/Finite.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Movers/MovingBrushMarker.h>
#include <cmath>

namespace {
// Below this remaining speed (units or degrees per second, after the division by the tick) an axis has
// arrived.
constexpr FLOAT fArrivedSpeed = 0.05f;

// Into [-180, 180).
ANGLE Wrap(ANGLE a) { return std::fmod(std::fmod(a + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f; }
FLOAT Sign(FLOAT f) { return f > 0 ? 1.0f : f < 0 ? -1.0f : 0.0f; }

// The remaining speed of one axis this tick: none once arrived, never more than the leg's speed.
FLOAT TickSpeed(FLOAT fRemaining, FLOAT fLegSpeed, FLOAT fSign) {
  if (std::fabs(fRemaining) < fArrivedSpeed) return 0.0f;
  if ((fRemaining - fLegSpeed) * fSign > 0) return fLegSpeed;
  return fRemaining;
}
}  // namespace

ANGLE CMovingBrush::ApplyInverseRotate(ANGLE a) const {
  if (!m_bInverseRotate) return a;
  if (a > 0) return a - 360.0f;
  if (a < 0) return a + 360.0f;
  return a;
}

void CMovingBrush::StartBanking() {
  if (m_fRotationSpeed == 0) {
    m_bRotating = FALSE;
    return;
  }
  m_bRotating = TRUE;
  SetDesiredRotation(ANGLE3D(0, 0, vl::PerSpan(360.0f, m_fRotationSpeed)));
}

void CMovingBrush::StopBanking() {
  m_bRotating = FALSE;
  SetDesiredRotation(ANGLE3D(0, 0, 0));
}

// Whether the brush may go on from the marker in 'Target'; a marker that ends the chain gives nothing.
BOOL CMovingBrush::ReadMarkerSettings() {
  if (m_penTarget == nullptr) return FALSE;
  CMovingBrushMarker *pmbm = vl::OfClass<CMovingBrushMarker>(m_penTarget);
  if (pmbm == nullptr) {
    WarningMessage("Entity '%s' is not of Moving Brush Marker class!", m_penTarget->GetName().c_str());
    return FALSE;
  }
  if (pmbm->GetTarget() == nullptr) return FALSE;

  if (pmbm->m_fSpeed > 0) m_fSpeed = pmbm->m_fSpeed;
  if (pmbm->m_fWaitTime >= 0) m_fWaitTime = pmbm->m_fWaitTime;
  m_bInverseRotate = pmbm->m_bInverseRotate;
  SetBoolFromBoolEType(m_bMoveOnTouch, pmbm->m_betMoveOnTouch);
  m_bStopMoving = pmbm->m_bStopMoving;
  if (pmbm->m_fBlockDamage >= 0) m_fBlockDamage = pmbm->m_fBlockDamage;
  if (pmbm->m_penTouchEvent != nullptr) {
    m_penTouchEvent = pmbm->m_penTouchEvent;
    m_eetTouchEvent = pmbm->m_eetTouchEvent;
  }
  SendToTarget(pmbm->m_penMarkerEvent, pmbm->m_eetMarkerEvent, nullptr);
  if (pmbm->m_penSoundStart != nullptr) m_penSoundStart = pmbm->m_penSoundStart;
  if (pmbm->m_penSoundStop != nullptr) m_penSoundStop = pmbm->m_penSoundStop;
  if (pmbm->m_penSoundFollow != nullptr) m_penSoundFollow = pmbm->m_penSoundFollow;
  m_bNoRotation = pmbm->m_bNoRotation;
  // The banking goes on at its old speed until it is started again.
  if (pmbm->m_fRotationSpeed >= 0) {
    m_fRotationSpeed = pmbm->m_bRotationClockwise ? pmbm->m_fRotationSpeed : -pmbm->m_fRotationSpeed;
  }
  return TRUE;
}

// ---- the per-tick motion

void CMovingBrush::PreMoving() {
  if (m_bMoveToMarker) MoveTowardTarget();
  CMovableBrushEntity::PreMoving();
}

void CMovingBrush::MoveTowardTarget() {
  // A target gone from the world ends the leg where the brush is.
  if (m_penTarget == nullptr || m_penTarget->IsDeleted()) {
    ForceFullStop();
    m_bMoveToMarker = FALSE;
    SendEvent(EEnd());
    return;
  }
  const FLOAT fTick = (FLOAT)CTimer::TickQuantum;
  const CPlacement3D &plTarget = m_penTarget->GetPlacement();
  const CPlacement3D &plBrush = GetPlacement();
  const FLOAT afSign[3] = {m_fSignX, m_fSignY, m_fSignZ};
  const ANGLE aaSign[3] = {m_aSignH, m_aSignP, m_aSignB};
  FLOAT3D vSpeed;
  ANGLE3D aSpeed;
  for (INDEX i = 1; i <= 3; i++) {
    const FLOAT fRemaining = (plTarget.pl_PositionVector(i) - plBrush.pl_PositionVector(i)) / fTick;
    vSpeed(i) = TickSpeed(fRemaining, m_vDesiredTranslation(i), afSign[i - 1]);
    // The remaining angle is turned in the leg's direction, so a leg the long way round (inverse rotate)
    // keeps its way; the short angle is the remainder only once less than half a turn is left, which is
    // when the leg's speed no longer caps it.
    const ANGLE aRemaining = std::fabs(Wrap(plTarget.pl_OrientationAngle(i) - plBrush.pl_OrientationAngle(i))) *
                             aaSign[i - 1] / fTick;
    aSpeed(i) = TickSpeed(aRemaining, m_aDesiredRotation(i), aaSign[i - 1]);
  }
  const BOOL bPlaced = vSpeed == FLOAT3D(0, 0, 0);
  const BOOL bTurned = m_fRotationSpeed != 0 || m_bNoRotation || aSpeed == ANGLE3D(0, 0, 0);
  if (bPlaced && bTurned) {
    ForceFullStop();
    m_bMoveToMarker = FALSE;
    SendEvent(EEnd());
    return;
  }
  SetDesiredTranslation(vSpeed);
  if (m_bRotating) StartBanking();
  else if (m_fRotationSpeed == 0 && !m_bNoRotation) SetDesiredRotation(aSpeed);
  else SetDesiredRotation(ANGLE3D(0, 0, 0));
}

// Where a stop leaves the brush during a leg or a wait: standing, its target kept, the run ending at the
// marker; a banking brush goes on banking.
void CMovingBrush::HoldStill() {
  SetDesiredTranslation(FLOAT3D(0, 0, 0));
  if (m_fRotationSpeed == 0) SetDesiredRotation(ANGLE3D(0, 0, 0));
  m_bForceStop = TRUE;
  m_bStopMoving = TRUE;
  m_bMoveToMarker = FALSE;
}

// ---- the leg

BOOL CMovingBrush::MoveToMarker(const CEntityEvent &__eeInput) {
  if (m_penTarget == nullptr || m_penTarget->IsDeleted()) return vl::Done(*this, EEnd());
  const CPlacement3D &plTarget = m_penTarget->GetPlacement();
  const CPlacement3D &plBrush = GetPlacement();
  // A leg shorter than a tick takes one tick.
  const FLOAT3D vToGo = plTarget.pl_PositionVector - plBrush.pl_PositionVector;
  const FLOAT fPerSecond = vl::PerSpan(1.0f, m_fSpeed);
  for (INDEX i = 1; i <= 3; i++) m_vDesiredTranslation(i) = vl::FloatOr(vToGo(i) * fPerSecond, vl::PerSpan(vToGo(i), m_fSpeed));
  m_fSignX = Sign(vToGo(1));
  m_fSignY = Sign(vToGo(2));
  m_fSignZ = Sign(vToGo(3));
  ANGLE *apaSign[3] = {&m_aSignH, &m_aSignP, &m_aSignB};
  for (INDEX i = 1; i <= 3; i++) {
    const ANGLE aTurn = ApplyInverseRotate(Wrap(plTarget.pl_OrientationAngle(i) - plBrush.pl_OrientationAngle(i)));
    m_aDesiredRotation(i) = vl::PerSpan(aTurn, m_fSpeed);
    *apaSign[i - 1] = Sign(aTurn);
  }
  m_bMoveToMarker = TRUE;
  SetDesiredTranslation(m_vDesiredTranslation);
  if (m_bRotating) StartBanking();
  else if (m_fRotationSpeed == 0) SetDesiredRotation(m_aDesiredRotation);
  return vl::WaitForEvents(*this, stWaitForArrival);
}

// The arrival's EEnd, from the per-tick motion, goes past to the run.
BOOL CMovingBrush::WaitForArrival(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) return TRUE;
  if (__eeInput.Is<EStop>()) {
    HoldStill();
    return vl::Done(*this, EEnd());
  }
  if (__eeInput.Is<EBlock>()) {
    if (!HandleBlock(__eeInput.As<EBlock>(), TRUE)) return TRUE;
    ForceFullStop();
    m_bMoveToMarker = FALSE;
    m_bSkipMarker = TRUE;
    return vl::Done(*this, EEnd());
  }
  return FALSE;
}

BOOL CMovingBrush::AfterArrival(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

// ---- the run along the chain

BOOL CMovingBrush::RunRoute(const CEntityEvent &__eeInput) {
  if (m_penTarget == nullptr) {
    LeaveMovingState();
    return vl::Done(*this);
  }
  EnterMovingState();
  return vl::GoOn(*this, stNextMarker);
}

// A run stopped short of its target heads for the same target again.
BOOL CMovingBrush::NextMarker(const CEntityEvent &__eeInput) {
  if (m_bForceStop) m_bForceStop = FALSE;
  else m_penTarget = m_penTarget->GetTarget();
  if (m_penTarget == nullptr) return vl::GoOn(*this, stEndRun);
  if (m_bSkipMarker) {
    m_bSkipMarker = FALSE;
    return vl::GoOn(*this, stLaunchLeg);
  }
  return vl::GoOn(*this, stDecideWait);
}

BOOL CMovingBrush::DecideWait(const CEntityEvent &__eeInput) {
  if (m_fWaitTime > 0) return vl::WaitFor(*this, m_fWaitTime, stWaitAtMarker);
  return vl::GoOn(*this, stWaitOver);
}

// A stop during the wait lets the wait run out and then ends the run here.
BOOL CMovingBrush::WaitAtMarker(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EStop>()) {
    HoldStill();
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stAfterWait);
}

BOOL CMovingBrush::AfterWait(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWaitOver); }

BOOL CMovingBrush::WaitOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stLaunchLeg); }

BOOL CMovingBrush::LaunchLeg(const CEntityEvent &__eeInput) {
  if (m_bForceStop) return vl::GoOn(*this, stReadReachedMarker);
  // A leg of no time would put NaN into the placement: the brush stands where it is, its target kept.
  if (!(m_fSpeed > 0)) {
    if (!m_bSpeedWarned) {
      WarningMessage("Moving brush '%s': a \"Speed\" of %g gives a leg no time; it stands", m_strName.c_str(),
                     (double)m_fSpeed);
      m_bSpeedWarned = TRUE;
    }
    m_bForceStop = TRUE;
    return vl::GoOn(*this, stReadReachedMarker);
  }
  StartBanking();
  PlayStartSound();
  PlayFollowSound();
  return vl::GoOn(*this, stRunLeg);
}

BOOL CMovingBrush::RunLeg(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stMoveToMarker, stEndLeg);
}

BOOL CMovingBrush::EndLeg(const CEntityEvent &__eeInput) {
  StopFollowSound();
  PlayStopSound();
  return vl::GoOn(*this, stReadReachedMarker);
}

// A skipped marker is read as reached, but its 'Stop moving' does not hold the brush.
BOOL CMovingBrush::ReadReachedMarker(const CEntityEvent &__eeInput) {
  if (!m_bForceStop) m_bValidMarker = ReadMarkerSettings();
  if (m_bSkipMarker) m_bStopMoving = FALSE;
  if (m_bStopMoving || !m_bValidMarker || m_bForceStop) return vl::GoOn(*this, stEndRun);
  return vl::GoOn(*this, stNextMarker);
}

BOOL CMovingBrush::EndRun(const CEntityEvent &__eeInput) {
  LeaveMovingState();
  return vl::Done(*this);
}
