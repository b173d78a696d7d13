/*
 * Steers the pitch and banking speeds of a target model from two ground probes per step. After one
 * initial wait, NextStep runs Stabilize and sets a timer, and WaitForStep leads back to it through
 * AfterStep. Stabilize has ProbeGround measure ahead and beside, and keeps the results in two
 * members that also serve as the fallbacks of the next step. The signs of those differences,
 * checked against the slope limits, decide the speeds written into the model.
 */
#include <Vorlund/Logic/PlaneTransceiver.h>
#include <Vorlund/Common/ActiveProcedures.h>
#include <Vorlund/Movers/MovableModel.h>
#include <Vorlund/World/Marker.h>
#include <cmath>

VL_PROPERTIES(CPlaneTransceiver,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Plane Transceiver")),
  VL_PROPERTY(STRING, 2, m_strKind, "", 0, CTString("Transceiver")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 3, m_penTarget, "Target", 'T', 0xC87878FFu, 0, nullptr),
  VL_PROPERTY(BOOL, 4, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(FLOAT, 5, m_fCheckRange, "Check range", 0, 5.0f),
  VL_PROPERTY(FLOAT, 6, m_fStabilizationSpeed, "Stabilization speed", 0, 30.0f),
  VL_PROPERTY(FLOAT, 7, m_fPrecisionAngle, "Precision angle", 0, 5.0f),
  VL_PROPERTY(FLOAT, 8, m_fMaxSlopeAngle, "Max slope angle", 0, 45.0f),
  VL_PROPERTY(ENTITYPTR, 9, m_penStored, "", 0, nullptr),
  VL_PROPERTY(BOOL, 10, m_bDebugMessages, "Debug messages", 0, FALSE),
  VL_PROPERTY(FLOAT, 12, m_fCheckAngle, "Check angle", 0, 45.0f),
  VL_PROPERTY(FLOAT, 13, m_fAheadDifference, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 14, m_fBesideDifference, "", 0, 0.0f))
VL_COMPONENTS(CPlaneTransceiver,
  VL_COMPONENT(MODEL, CPlaneTransceiver::MODEL_TRANSCEIVER, "EFNMModelsMP\\Editor\\Settings.mdl"),
  VL_COMPONENT(TEXTURE, CPlaneTransceiver::TEXTURE_TRANSCEIVER, "EFNMTexturesMP\\Detail\\White.tex"))
VL_STATES(CPlaneTransceiver,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForStart, 0x57b10000),
  VL_STEP(AfterStart, 0x57b10001),
  VL_STEP(NextStep, 0x57b10004),
  VL_STEP(WaitForStep, 0x57b10002),
  VL_STEP(AfterStep, 0x57b10003),
  VL_STEP(EndMain, 0x57b10005))
VL_CLASS_RECORD(CPlaneTransceiver, vl::names::PlaneTransceiver, "Thumbnails\\Settings.tbn")

SLONG CPlaneTransceiver::GetUsedMemory() {
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CPlaneTransceiver) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length() + m_strKind.Length();
}

const CTString &CPlaneTransceiver::GetDescription() const {
  return CMarker::DescribeTarget(m_strDescription, m_penTarget);
}

// Only the world's geometry is probed (portals too): models, the target among them, are never met.
void CPlaneTransceiver::CastProbe(CCastRay &cr) const {
  cr.cr_bHitPortals = TRUE;
  cr.cr_bHitTranslucentPortals = TRUE;
  cr.cr_ttHitModels = CCastRay::TT_NONE;
  cr.cr_bPhysical = FALSE;
  CWorld &wo = *GetWorld();
  wo.CastRay(cr);
  // Ends at a miss, at a hit that is no brush, or at a brush 1 unit or more away. After five
  // continues the last hit stands, however near it is.
  for (INDEX ctContinues = 0; ctContinues < ctMostContinues; ctContinues++) {
    if (cr.cr_penHit == nullptr || cr.cr_penHit->GetRenderType() != RT_BRUSH || cr.cr_fHitDistance >= fNearBrush) break;
    wo.ContinueCast(cr);
  }
}

FLOAT CPlaneTransceiver::GroundHeightDifference(FLOAT fDistance) const {
  // The sine gives the height of the probe point above the model's plane. With the defaults that
  // is 3.534, so ground met 3 units down gives 0.534 (higher than the plane) and ground met 4
  // units down gives -0.466 (lower).
  return m_fCheckRange * std::sin(m_fCheckAngle / fDegreesPerRadian) - fDistance;
}

// The probe point lies "Check range" along the slanted ray; from there a second ray goes straight down
// in the target's frame. A ray that meets something sooner (a wall, a rise) tells nothing.
FLOAT CPlaneTransceiver::ProbeGround(const ANGLE3D &aOffset, FLOAT fFallback) {
  const CPlacement3D &plTarget = m_penTarget->GetPlacement();
  const FLOAT3D &vTarget = plTarget.pl_PositionVector;
  const ANGLE3D aDirection = plTarget.pl_OrientationAngle + aOffset;
  CCastRay crSlant(m_penTarget, CPlacement3D(vTarget, aDirection));
  CastProbe(crSlant);
  const FLOAT fDistance = crSlant.cr_fHitDistance;
  // The second test matters when "Check range" is 0 or less: it keeps a zero distance out of the
  // division below.
  if (fDistance < m_fCheckRange || fDistance <= 0) return fFallback;
  // Scales the way to the hit down to the check range: a hit 20 units off with a range of 5 gives
  // a factor of 0.25, a quarter of the way.
  const FLOAT3D vProbe = vTarget + (crSlant.cr_vHit - vTarget) * (m_fCheckRange / fDistance);
  // The entity moves itself to the probe point before it casts the second ray from there. With the
  // default check angle, taking off 45 degrees leaves the target's own pitch.
  SetPlacement(CPlacement3D(vProbe, aDirection - ANGLE3D(0, 45, 0)));

  CCastRay crDown(this, CPlacement3D(vProbe, plTarget.pl_OrientationAngle + ANGLE3D(0, -90, 0)));
  CastProbe(crDown);
  // No ground below the probe point, as over a chasm, also keeps the last difference.
  if (crDown.cr_penHit == nullptr) return fFallback;
  return GroundHeightDifference(crDown.cr_fHitDistance);
}

INDEX CPlaneTransceiver::PitchLimitSide() const {
  const FLOAT fPitch = m_penTarget->GetPlacement().pl_OrientationAngle(2);
  // The limits themselves count as reached: with a maximum of 45, a pitch of 45 gives 1, one of
  // -45 gives -1 and one of 44 gives 0.
  if (fPitch >= m_fMaxSlopeAngle) return 1;
  if (fPitch <= -m_fMaxSlopeAngle) return -1;
  return 0;
}

// Banking the other way round: a positive command lowers the banking.
INDEX CPlaneTransceiver::BankingLimitSide() const {
  const FLOAT fBanking = m_penTarget->GetPlacement().pl_OrientationAngle(3);
  if (fBanking >= m_fMaxSlopeAngle) return -1;
  if (fBanking <= -m_fMaxSlopeAngle) return 1;
  return 0;
}

// Without a target or while inactive nothing is written: the model keeps turning at the speeds last set.
void CPlaneTransceiver::Stabilize() {
  if (!m_bActive || m_penTarget == nullptr) return;
  m_fAheadDifference = ProbeGround(ANGLE3D(0, m_fCheckAngle, 0), m_fAheadDifference);
  // The same slant turned 90 degrees in heading, so that it looks to the model's side.
  m_fBesideDifference = ProbeGround(ANGLE3D(90, m_fCheckAngle, 0), m_fBesideDifference);
  const ANGLE3D &aTarget = m_penTarget->GetPlacement().pl_OrientationAngle;
  if (m_bDebugMessages) {
    CPrintF(TRANS("The angle is %g and %g\n Actual angle is  %g and %g \n"), m_fAheadDifference, m_fBesideDifference,
            aTarget(2), aTarget(3));
  }
  CMovableModel *pmm = vl::DerivedOf<CMovableModel>(m_penTarget);
  // A target of another class is still probed and reported above, but nothing is turned.
  if (pmm == nullptr) return;
  // Inside the tolerance, or at the limit on the side the command leads to, the speed becomes 0.
  // With a precision of 0.2 and a speed of 30, a difference of 0.534 pitches at 30 and one of 0.1
  // stops the pitching. At the upper limit only the negative speed is still possible, so the model
  // can always turn back.
  if (m_fAheadDifference > m_fPrecisionAngle && PitchLimitSide() < 1) {
    pmm->m_fPitchRotation = m_fStabilizationSpeed;
  } else if (m_fAheadDifference < -m_fPrecisionAngle && PitchLimitSide() > -1) {
    pmm->m_fPitchRotation = -m_fStabilizationSpeed;
  } else {
    pmm->m_fPitchRotation = 0;
  }
  if (m_fBesideDifference > m_fPrecisionAngle && BankingLimitSide() < 1) {
    // The sign is opposite to that of the pitch, and BankingLimitSide is reversed to match: at a
    // banking of 45 it returns -1, which blocks the raising command below but lets this lowering
    // one through.
    pmm->m_fBankingRotation = -m_fStabilizationSpeed;
  } else if (m_fBesideDifference < -m_fPrecisionAngle && BankingLimitSide() > -1) {
    pmm->m_fBankingRotation = m_fStabilizationSpeed;
  } else {
    pmm->m_fBankingRotation = 0;
  }
}

BOOL CPlaneTransceiver::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_TRANSCEIVER, TEXTURE_TRANSCEIVER);
  return vl::WaitFor(*this, 0.1, stWaitForStart);
}

BOOL CPlaneTransceiver::WaitForStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAfterStart); }

BOOL CPlaneTransceiver::AfterStart(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stNextStep); }

BOOL CPlaneTransceiver::NextStep(const CEntityEvent &__eeInput) {
  // Runs while inactive too, but Stabilize then returns before it probes anything.
  Stabilize();
  return vl::WaitFor(*this, tmStepPeriod, stWaitForStep);
}

// Activation switches the steps on and off; the loop goes on either way.
BOOL CPlaneTransceiver::WaitForStep(const CEntityEvent &__eeInput) {
  // Activation is tried first and ends the handling. For other events the result of OnTimer is
  // dropped, since the state answers TRUE regardless.
  if (vl::active::Switched(*this, __eeInput)) return TRUE;
  vl::OnTimer(*this, __eeInput, stAfterStep);
  return TRUE;
}

BOOL CPlaneTransceiver::AfterStep(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stNextStep); }

BOOL CPlaneTransceiver::EndMain(const CEntityEvent &__eeInput) { return vl::Done(*this, EVoid()); }
