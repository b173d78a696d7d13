// The pyramid space ship's flight: a closed loop of ship markers flown on the cut-scene camera's segment
// curve, its spin about the world's vertical one more channel through the same curve.
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/CutScenes/CameraSegment.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShip.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShipMarker.h>
#include <algorithm>

namespace {
// A loop walked further than this does not close on its start.
constexpr INDEX ctMaxLoopSteps = 500;
// A segment is left this many ticks before its end: the next one starts on time.
constexpr FLOAT fEarlyTicks = 1.5f;

CurveShape ShapeOf(const CPyramidSpaceShipMarker &psm) {
  return {.cs_fTension = psm.m_fTension, .cs_fContinuity = psm.m_fContinuity, .cs_fBias = psm.m_fBias};
}

FLOATmatrix3D MatrixOf(const FLOATquat3D &q) {
  FLOATmatrix3D m;
  q.ToMatrix(m);
  return m;
}
}  // namespace

// A marker destroyed under the flight is as good as none.
CPyramidSpaceShipMarker *CPyramidSpaceShip::LiveMarker(CEntity *pen) {
  CPyramidSpaceShipMarker *psm = vl::OfClass<CPyramidSpaceShipMarker>(pen);
  return psm != nullptr && !psm->IsDeleted() ? psm : nullptr;
}

CPyramidSpaceShipMarker *CPyramidSpaceShip::NextMarker(CEntity *penMarker) {
  CPyramidSpaceShipMarker *psm = LiveMarker(penMarker);
  return psm != nullptr ? LiveMarker(psm->m_penTarget) : nullptr;
}

void CPyramidSpaceShip::StartPath(CEntity *penMarker) {
  m_penTarget = penMarker;
  m_ePSSState = PSS_MOVING;
  // Whatever is refused here, the flight under way had its path taken away: it ends where it is.
  m_bMoving = FALSE;
  if (penMarker == nullptr) return;

  INDEX ctSteps = 1;
  CEntity *pen = NextMarker(penMarker);
  while (pen != nullptr && NextMarker(pen) != penMarker) {
    pen = NextMarker(pen);
    if (pen == nullptr) {
      WarningMessage("Space ship path - broken link!");
      return;
    }
    if (++ctSteps > ctMaxLoopSteps) {
      WarningMessage("Space ship path - invalid marker loop!");
      return;
    }
  }
  // A single marker and a loop of two have no segment before and after to shape the curve with.
  if (ctSteps < 2) {
    WarningMessage("Space ship path requires at least 2 markers in order to work!");
    return;
  }

  m_tmSegmentStart = (FLOAT)_pTimer->CurrentTick();
  m_fSegmentTime = 0;
  m_bStopMoving = FALSE;
  m_penLastMarker = pen;
  m_bMoving = TRUE;
  AddToMovers();
}

// Only the ship places itself.
void CPyramidSpaceShip::PreMoving() { en_plLastPlacement = en_plPlacement; }

BOOL CPyramidSpaceShip::AdvanceSegment() {
  CPyramidSpaceShipMarker *psm0 = LiveMarker(m_penLastMarker);
  CPyramidSpaceShipMarker *psm1 = LiveMarker(m_penTarget);
  CPyramidSpaceShipMarker *psm2 = NextMarker(psm1);
  CPyramidSpaceShipMarker *psm3 = NextMarker(psm2);
  // The loop changed under the ship (a marker gone, a link cut): it stops where it is.
  if (psm0 == nullptr || psm1 == nullptr || psm2 == nullptr || psm3 == nullptr) {
    m_bMoving = FALSE;
    return FALSE;
  }
  if (psm1->m_penTrigger != nullptr) SendToTarget(psm1->m_penTrigger, EET_TRIGGER, nullptr);
  m_penTarget = psm2;
  m_penLastMarker = psm1;

  const MarkerQuats mq = MarkerQuatsOf(psm0->GetPlacement().pl_OrientationAngle, psm1->GetPlacement().pl_OrientationAngle,
                                       psm2->GetPlacement().pl_OrientationAngle, psm3->GetPlacement().pl_OrientationAngle);

  // The finished segment's time is carried on, so a marker neither loses nor gains any.
  m_tmSegmentStart += m_fSegmentTime;
  m_fSegmentTime = psm1->m_fDeltaTime;
  m_vP1 = psm1->GetPlacement().pl_PositionVector;
  m_vP2 = psm2->GetPlacement().pl_PositionVector;
  m_fRotSpeed1 = psm1->m_fRotationSpeed;
  m_fRotSpeed2 = psm2->m_fRotationSpeed;
  m_qP1 = mq.mq_q1;
  m_qP2 = mq.mq_q2;

  const DurationWeights dw = DurationWeightsOf(psm0->m_fDeltaTime, psm1->m_fDeltaTime, psm2->m_fDeltaTime);
  const CurveWeights cw = CurveWeightsOf(ShapeOf(*psm1), ShapeOf(*psm2));
  const SegmentTangents<FLOAT3D> stPos =
      TangentsOf(psm0->GetPlacement().pl_PositionVector, m_vP1, m_vP2, psm3->GetPlacement().pl_PositionVector, dw, cw);
  m_vT1 = stPos.st_tOut;
  m_vT2 = stPos.st_tIn;
  const SegmentTangents<FLOAT> stSpin =
      TangentsOf(psm0->m_fRotationSpeed, m_fRotSpeed1, m_fRotSpeed2, psm3->m_fRotationSpeed, dw, cw);
  m_fRotSpeedT1 = stSpin.st_tOut;
  m_fRotSpeedT2 = stSpin.st_tIn;
  const ControlQuats cq = ControlQuatsOf(mq.mq_q0, mq.mq_q1, mq.mq_q2, mq.mq_q3, dw, cw);
  m_qA = cq.cq_qA;
  m_qB = cq.cq_qB;

  // A ship still turning flies past the stop.
  if (psm1->m_bStopMoving && m_fRotationSpeed == 0) m_bStopMoving = TRUE;
  return TRUE;
}

void CPyramidSpaceShip::DoMoving() {
  if (!m_bMoving) return;
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  if (m_tmSegmentStart + m_fSegmentTime - fEarlyTicks * (FLOAT)CTimer::TickQuantum < tmNow && !AdvanceSegment()) {
    return;
  }
  // Not clamped: just after an advance the time lies a little before the segment's start.
  const FLOAT u = (tmNow - m_tmSegmentStart) / std::max(m_fSegmentTime, CPyramidSpaceShipMarker::MIN_DELTA_TIME);
  const HermiteWeights hw = HermiteAt(u);
  const FLOAT3D vPos = m_vP1 * hw.hw_f1 + m_vP2 * hw.hw_f2 + m_vT1 * hw.hw_f3 + m_vT2 * hw.hw_f4;
  const FLOAT fSpin =
      m_fRotSpeed1 * hw.hw_f1 + m_fRotSpeed2 * hw.hw_f2 + m_fRotSpeedT1 * hw.hw_f3 + m_fRotSpeedT2 * hw.hw_f4;
  // The spin turns the whole ship about the world's vertical, by the heading gathered until the last tick.
  FLOATmatrix3D mSpin;
  MakeRotationMatrixFast(mSpin, ANGLE3D(m_fRotation, 0, 0));
  const FLOATmatrix3D m = mSpin * MatrixOf(QuatSquad(u, m_qP1, m_qP2, m_qA, m_qB));
  ANGLE3D a;
  DecomposeRotationMatrixNoSnap(a, m);
  en_vNextPosition = vPos;
  en_mNextRotation = m;
  CacheNearPolygons();
  SetPlacement_internal(CPlacement3D(vPos, a), m, TRUE);

  m_fLastRotationSpeed = m_fRotationSpeed;
  m_fRotationSpeed = fSpin;
  m_fRotation += fSpin;
}

void CPyramidSpaceShip::PostMoving() {
  if (!m_bMoving) return;
  if (en_plpLastPositions != nullptr) en_plpLastPositions->AddPosition(en_vNextPosition);
  if (!m_bStopMoving) return;
  m_bMoving = FALSE;
  en_ulFlags |= ENF_INRENDERING;
  m_ePSSState = PSS_REACHED_DESTINATION;
  // It stands: nothing is drawn sliding in from an older placement.
  en_plLastPlacement = en_plPlacement;
}
