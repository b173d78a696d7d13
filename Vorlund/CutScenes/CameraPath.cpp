// The camera's movement tick by tick and between ticks: the orbit round an entity, and the flight along
// the marker loop on a tension-continuity-bias curve, turning by quaternions and looking at view targets.
// The camera has no physics: its hooks never call the engine's.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/Quaternions.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/CutScenes/CameraMarker.h>
#include <Vorlund/CutScenes/CameraSegment.h>
#include <algorithm>

namespace {

// A segment is left a little before its end, so that the tick that would overshoot it starts the next.
constexpr FLOAT EARLY_TICKS = 1.5f;

// A marker destroyed since the loop was checked is none: the flight cannot go through it.
CCameraMarker *LiveMarker(CEntity *pen) {
  CCameraMarker *pcm = vl::OfClass<CCameraMarker>(pen);
  return pcm != nullptr && !pcm->IsDeleted() ? pcm : nullptr;
}

CCameraMarker *NextMarker(const CCameraMarker *pcm) { return pcm != nullptr ? LiveMarker(pcm->m_penTarget.ep_pen) : nullptr; }

CurveShape ShapeOf(const CCameraMarker &cm) {
  return CurveShape{.cs_fTension = cm.m_fTension, .cs_fContinuity = cm.m_fContinuity, .cs_fBias = cm.m_fBias};
}

// The rotation that looks from vFrom at the ratio point of the target; none where the point is vFrom.
BOOL LookAt(const FLOAT3D &vFrom, CEntity &enTarget, const FLOAT3D &vRatio, BOOL bLerped, FLOATmatrix3D &m) {
  FLOAT3D vPoint;
  enTarget.GetEntityPointRatio(vRatio, vPoint, bLerped);
  FLOAT3D vDir = vPoint - vFrom;
  if (!(vDir.Length() > 0.0f)) return FALSE;
  vDir.Normalize();
  ANGLE3D a;
  DirectionVectorToAnglesNoSnap(vDir, a);
  MakeRotationMatrixFast(m, a);
  return TRUE;
}

FLOATmatrix3D MatrixOf(const FLOATquat3D &q) {
  FLOATmatrix3D m;
  q.ToMatrix(m);
  return m;
}

}  // namespace

// ---- the clock

FLOAT CCamera::TickNow() {
  if (!m_bIgnoreTimeStretch) return (FLOAT)_pTimer->CurrentTick();
  m_tmClockLast = m_tmClock;
  // A game stopped in real time stops the camera's clock with it.
  const FLOAT fFactor = _pNetwork->GetRealTimeFactor();
  if (fFactor > 0.0f) m_tmClock += (FLOAT)CTimer::TickQuantum / fFactor;
  return m_tmClock;
}

// ---- the hooks

void CCamera::PreMoving() { en_plLastPlacement = en_plPlacement; }

void CCamera::DoMoving() {
  if (!m_bMoving) return;
  const FLOAT tmNow = TickNow();
  if (m_bAutoRotate) Orbit(tmNow);
  else FlyPath(tmNow);
}

void CCamera::PostMoving() {
  if (!m_bMoving || !m_bStopMoving) return;
  m_bMoving = FALSE;
  en_ulFlags |= ENF_INRENDERING;
  SendEvent(EStop());
}

void CCamera::PlaceAt(const CPlacement3D &pl, const FLOATmatrix3D &m) {
  en_vNextPosition = pl.pl_PositionVector;
  en_mNextRotation = m;
  CacheNearPolygons();
  SetPlacement_internal(pl, m, TRUE);
}

// ---- the orbit

FLOAT3D CCamera::OrbitCentre(BOOL bLerped) const {
  const CCameraMarker *pcm = vl::OfClass<CCameraMarker>(m_penTarget.ep_pen);
  if (pcm == nullptr || pcm->m_penViewTarget.ep_pen == nullptr) return FLOAT3D(0, 0, 0);
  const CEntity &enView = *pcm->m_penViewTarget.ep_pen;
  const CPlacement3D pl = bLerped ? enView.GetLerpedPlacement() : enView.GetPlacement();
  return pl.pl_PositionVector + m_vCentreOffset;
}

// On an ellipse of the two radii at the height above the centre, looking at it; an offset of no length
// keeps the orientation the camera has.
CPlacement3D CCamera::OrbitPlacement(FLOAT tmOrbit, const FLOAT3D &vCentre, FLOATmatrix3D &m) const {
  const ANGLE aAngle = tmOrbit * m_fRotateSpeed + m_fStartHeading;
  const FLOAT3D vOffset(Sin(aAngle) * m_fRadX, -m_fHeight, Cos(aAngle) * m_fRadZ);
  ANGLE3D a = GetPlacement().pl_OrientationAngle;
  const FLOAT fLength = vOffset.Length();
  if (fLength > 0.0f) DirectionVectorToAngles(vOffset / fLength, a);
  MakeRotationMatrix(m, a);
  return CPlacement3D(vCentre - vOffset, a);
}

void CCamera::Orbit(FLOAT tmNow) {
  const FLOAT tmOrbit = OrbitTime(tmNow);
  if (tmOrbit > m_fRotateTime) {
    m_bStopMoving = TRUE;
    return;
  }
  FLOATmatrix3D m;
  PlaceAt(OrbitPlacement(tmOrbit, OrbitCentre(FALSE), m), m);
}

// ---- the flight

void CCamera::FlyPath(FLOAT tmNow) {
  BOOL bCut = FALSE;
  if (m_tmSegmentStart + m_fSegmentDuration - EARLY_TICKS * (FLOAT)CTimer::TickQuantum < tmNow) {
    bCut = Advance();
    // The loop broke under the camera (a marker gone): it ends where it is.
    if (m_bStopMoving && !m_bMoving) return;
  }
  // Not clamped: just after an advance the time lies a little before the segment's start.
  const FLOAT t = (tmNow - m_tmSegmentStart) / std::max(m_fSegmentDuration, CCameraMarker::MIN_DELTA_TIME);
  const HermiteWeights hw = HermiteAt(t);
  const FLOAT3D vPos = m_vSegmentPos1 * hw.hw_f1 + m_vSegmentPos2 * hw.hw_f2 + m_vSegmentTangent1 * hw.hw_f3 +
                       m_vSegmentTangent2 * hw.hw_f4;
  const FLOAT fFOV = m_fSegmentFOV1 * hw.hw_f1 + m_fSegmentFOV2 * hw.hw_f2 + m_fFOVTangent1 * hw.hw_f3 +
                     m_fFOVTangent2 * hw.hw_f4;
  FLOATmatrix3D m = MatrixOf(QuatSquad(t, m_qSegmentRot1, m_qSegmentRot2, m_qControlA, m_qControlB));
  // Toward the view targets of the segment's ends: from one to the curve's turn, or from one to the other.
  if (m_penViewTarget1.ep_pen != nullptr || m_penViewTarget2.ep_pen != nullptr) {
    FLOATmatrix3D m1 = m, m2 = m;
    if (m_penViewTarget1.ep_pen != nullptr) LookAt(vPos, *m_penViewTarget1.ep_pen, m_vViewRatio1, FALSE, m1);
    if (m_penViewTarget2.ep_pen != nullptr) LookAt(vPos, *m_penViewTarget2.ep_pen, m_vViewRatio2, FALSE, m2);
    m = MatrixOf(QuatSlerp(Clamp(t, 0.0f, 1.0f), QuatFromMatrix(m1), QuatFromMatrix(m2)));
  }
  ANGLE3D a;
  DecomposeRotationMatrixNoSnap(a, m);
  PlaceAt(CPlacement3D(vPos, a), m);
  // A cut past skipped markers jumps: nothing sweeps across it between the ticks.
  if (bCut) en_plLastPlacement = en_plPlacement;
  m_fLastFOV = m_fFOV;
  m_fFOV = fFOV;
}

BOOL CCamera::Advance() {
  CCameraMarker *pcm0 = LiveMarker(m_penLastMarker.ep_pen);
  CCameraMarker *pcm1 = LiveMarker(m_penTarget.ep_pen);
  CCameraMarker *pcm2 = NextMarker(pcm1), *pcm3 = NextMarker(pcm2);
  BOOL bCut = FALSE;
  // Markers passed by "Skip to next" fire and are left in the same tick; the loop was checked to hold
  // one that is not, unless it changed since: then as many as the loop's longest.
  for (INDEX ctPassed = 0; pcm1 != nullptr; ctPassed++) {
    if (pcm1->m_penTrigger.ep_pen != nullptr) SendToTarget(pcm1->m_penTrigger.ep_pen, EET_TRIGGER, m_penPlayer.ep_pen);
    m_fMotionBlurStrength = pcm1->m_fMotionBlurStrength;
    if (!pcm1->m_bSkipToNext || ctPassed > MAX_LOOP_MARKERS) break;
    pcm0 = pcm1;
    pcm1 = pcm2;
    pcm2 = pcm3;
    pcm3 = NextMarker(pcm3);
    bCut = TRUE;
  }
  if (pcm0 == nullptr || pcm1 == nullptr || pcm2 == nullptr || pcm3 == nullptr) {
    m_bStopMoving = TRUE;
    m_bMoving = FALSE;
    SendEvent(EStop());
    return bCut;
  }
  m_penTarget = pcm2;
  m_penLastMarker = pcm1;
  m_colFade1 = pcm1->m_colFade;
  m_colFade2 = pcm2->m_colFade;
  m_penViewTarget1 = pcm1->m_penViewTarget;
  m_penViewTarget2 = pcm2->m_penViewTarget;
  m_vViewRatio1 = pcm1->m_penViewTarget.ep_pen != nullptr ? pcm1->m_vViewRatio : FLOAT3D(0, 0, 0);
  m_vViewRatio2 = pcm2->m_penViewTarget.ep_pen != nullptr ? pcm2->m_vViewRatio : FLOAT3D(0, 0, 0);

  const MarkerQuats mq = MarkerQuatsOf(pcm0->GetPlacement().pl_OrientationAngle, pcm1->GetPlacement().pl_OrientationAngle,
                                       pcm2->GetPlacement().pl_OrientationAngle, pcm3->GetPlacement().pl_OrientationAngle);

  // The finished segment's time is carried on, so a marker neither loses nor gains any.
  m_tmSegmentStart += m_fSegmentDuration;
  m_fSegmentDuration = pcm1->m_fDeltaTime;
  m_vSegmentPos1 = pcm1->GetPlacement().pl_PositionVector;
  m_vSegmentPos2 = pcm2->GetPlacement().pl_PositionVector;
  m_fSegmentFOV1 = pcm1->m_fFOV;
  m_fSegmentFOV2 = pcm2->m_fFOV;
  m_qSegmentRot1 = mq.mq_q1;
  m_qSegmentRot2 = mq.mq_q2;

  const DurationWeights dw = DurationWeightsOf(pcm0->m_fDeltaTime, pcm1->m_fDeltaTime, pcm2->m_fDeltaTime);
  const CurveWeights cw = CurveWeightsOf(ShapeOf(*pcm1), ShapeOf(*pcm2));
  const SegmentTangents<FLOAT3D> stPos = TangentsOf(pcm0->GetPlacement().pl_PositionVector, m_vSegmentPos1,
                                                    m_vSegmentPos2, pcm3->GetPlacement().pl_PositionVector, dw, cw);
  m_vSegmentTangent1 = stPos.st_tOut;
  m_vSegmentTangent2 = stPos.st_tIn;
  const SegmentTangents<FLOAT> stFOV = TangentsOf(pcm0->m_fFOV, pcm1->m_fFOV, pcm2->m_fFOV, pcm3->m_fFOV, dw, cw);
  m_fFOVTangent1 = stFOV.st_tOut;
  m_fFOVTangent2 = stFOV.st_tIn;
  const ControlQuats cq = ControlQuatsOf(mq.mq_q0, mq.mq_q1, mq.mq_q2, mq.mq_q3, dw, cw);
  m_qControlA = cq.cq_qA;
  m_qControlB = cq.cq_qB;

  if (pcm1->m_bStopMoving) m_bStopMoving = TRUE;
  return bCut;
}

// ---- between the ticks

CPlacement3D CCamera::GetLerpedPlacement() const {
  const FLOAT f = (GetFlags() & ENF_PREDICTOR) != 0 ? _pTimer->GetLerpFactor() : _pTimer->GetLerpFactor2();
  if (m_bAutoRotate && m_bMoving) {
    // Between this tick's orbit time and the one before, on the clock the ticks read.
    const FLOAT tmNow = m_bIgnoreTimeStretch ? m_tmClock : (FLOAT)_pTimer->CurrentTick();
    const FLOAT tmLast = m_bIgnoreTimeStretch ? m_tmClockLast : tmNow - (FLOAT)CTimer::TickQuantum;
    const FLOAT tm = f == 0.0f ? tmLast : f == 1.0f ? tmNow : tmLast + f * (tmNow - tmLast);
    FLOATmatrix3D m;
    return OrbitPlacement(std::max(OrbitTime(tm), 0.0f), OrbitCentre(TRUE), m);
  }
  CPlacement3D pl = LerpPlacementsPrecise(en_plLastPlacement, en_plPlacement, f);
  // A segment from a marker with a view target looks straight at it all along.
  if (m_penViewTarget1.ep_pen != nullptr) {
    FLOATmatrix3D m;
    if (LookAt(pl.pl_PositionVector, *m_penViewTarget1.ep_pen, m_vViewRatio1, TRUE, m)) {
      DecomposeRotationMatrixNoSnap(pl.pl_OrientationAngle, m);
    }
  }
  return pl;
}
