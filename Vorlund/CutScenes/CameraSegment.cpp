/*
 * Works out the numbers for one segment of a path, keeping no state between calls. The duration
 * and curve weights are computed first and then feed both TangentsOf, for positions and fields of
 * view, and ControlQuatsOf, for orientations. Both run the same weighted sum over three steps:
 * plain differences for the former, logarithms of relative rotations for the latter. Orientations
 * must pass through MarkerQuatsOf before ControlQuatsOf, since the signs chosen there decide which
 * way each logarithm turns.
 */
#include <Vorlund/CutScenes/CameraSegment.h>

namespace {

// Positions and fields of view alike (and rotation tangents, on the logarithms of the steps).
template <class T>
SegmentTangents<T> TangentsOfSteps(const T &d01, const T &d12, const T &d23, const DurationWeights &dw,
                                   const CurveWeights &cw) {
  return {.st_tOut = (d01 * cw.cw_fA + d12 * cw.cw_fB) * dw.dw_fOut,
          .st_tIn = (d12 * cw.cw_fC + d23 * cw.cw_fD) * dw.dw_fIn};
}

// The inverse by the norm itself, not its square: the same for the unit quaternions of the markers.
FLOATquat3D InverseOf(const FLOATquat3D &q) { return QuatDivScalar(QuatConjugate(q), QuatNorm(q)); }

// The rotation from qa to qb in rotation space.
FLOATquat3D LogStep(const FLOATquat3D &qa, const FLOATquat3D &qb) { return QuatLog(InverseOf(qa) * qb); }

}  // namespace

HermiteWeights HermiteAt(FLOAT t) {
  // At t = 0 the weights are 1, 0, 0, 0 and at t = 1 they are 0, 1, 0, 0, so the curve meets both
  // markers exactly; at 0.5 they are 0.5, 0.5, 0.125, -0.125.
  const FLOAT t2 = t * t, t3 = t2 * t;
  return {.hw_f1 = 2 * t3 - 3 * t2 + 1, .hw_f2 = -2 * t3 + 3 * t2, .hw_f3 = t3 - 2 * t2 + t, .hw_f4 = t3 - t2};
}

DurationWeights DurationWeightsOf(FLOAT fD0, FLOAT fD1, FLOAT fD2) {
  // Neighbouring durations must not sum to 0. Durations 1, 3, 1 give 1.5 twice; dividing a tangent
  // by its own segment's duration leaves 2 / (D0 + D1) on both sides of a marker, which keeps the
  // speed continuous there.
  return {.dw_fOut = 2 * fD1 / (fD0 + fD1), .dw_fIn = 2 * fD1 / (fD1 + fD2)};
}

CurveWeights CurveWeightsOf(const CurveShape &csStart, const CurveShape &csEnd) {
  const FLOAT fT1 = csStart.cs_fTension, fC1 = csStart.cs_fContinuity, fB1 = csStart.cs_fBias;
  const FLOAT fT2 = csEnd.cs_fTension, fC2 = csEnd.cs_fContinuity, fB2 = csEnd.cs_fBias;
  // All shapes 0 give four weights of 0.5, so steps of 2 and 4 under equal durations make a
  // tangent of 3. A tension of 1 zeroes the marker's tangent.
  return {.cw_fA = (1 - fT1) * (1 + fC1) * (1 + fB1) / 2,
          .cw_fB = (1 - fT1) * (1 - fC1) * (1 - fB1) / 2,
          .cw_fC = (1 - fT2) * (1 - fC2) * (1 + fB2) / 2,
          .cw_fD = (1 - fT2) * (1 + fC2) * (1 - fB2) / 2};
}

SegmentTangents<FLOAT3D> TangentsOf(const FLOAT3D &p0, const FLOAT3D &p1, const FLOAT3D &p2, const FLOAT3D &p3,
                                    const DurationWeights &dw, const CurveWeights &cw) {
  return TangentsOfSteps(p1 - p0, p2 - p1, p3 - p2, dw, cw);
}

SegmentTangents<FLOAT> TangentsOf(FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3, const DurationWeights &dw,
                                  const CurveWeights &cw) {
  return TangentsOfSteps(f1 - f0, f2 - f1, f3 - f2, dw, cw);
}

FLOATquat3D QuatFromAngles(const ANGLE3D &a) {
  const FLOATquat3D qH(Cos(a(1) / 2), 0, Sin(a(1) / 2), 0);
  const FLOATquat3D qP(Cos(a(2) / 2), Sin(a(2) / 2), 0, 0);
  const FLOATquat3D qB(Cos(a(3) / 2), 0, 0, Sin(a(3) / 2));
  return qH * qP * qB;
}

void TakeShorterArcs(FLOATquat3D &q0, FLOATquat3D &q1, FLOATquat3D &q2, FLOATquat3D &q3) {
  // In order: each test sees the one before as already flipped.
  if (q0 % q1 < 0) q1 = QuatNegate(q1);
  // If q1 was just flipped, a q2 that agreed with the old q1 now has a negative dot and flips too;
  // q0 is the fixed reference.
  if (q1 % q2 < 0) q2 = QuatNegate(q2);
  if (q2 % q3 < 0) q3 = QuatNegate(q3);
}

MarkerQuats MarkerQuatsOf(const ANGLE3D &a0, const ANGLE3D &a1, const ANGLE3D &a2, const ANGLE3D &a3) {
  MarkerQuats mq{.mq_q0 = QuatFromAngles(a0), .mq_q1 = QuatFromAngles(a1), .mq_q2 = QuatFromAngles(a2),
                 .mq_q3 = QuatFromAngles(a3)};
  TakeShorterArcs(mq.mq_q0, mq.mq_q1, mq.mq_q2, mq.mq_q3);
  return mq;
}

ControlQuats ControlQuatsOf(const FLOATquat3D &q0, const FLOATquat3D &q1, const FLOATquat3D &q2,
                            const FLOATquat3D &q3, const DurationWeights &dw, const CurveWeights &cw) {
  const FLOATquat3D l12 = LogStep(q1, q2);
  const SegmentTangents<FLOATquat3D> st = TangentsOfSteps(LogStep(q0, q1), l12, LogStep(q2, q3), dw, cw);
  // With shapes 0 and equal durations the exponent for A is (l01 - l12) / 4, so an even turn gives
  // exp(0) and A is q1 itself.
  return {.cq_qA = q1 * QuatExp(QuatDivScalar(QuatSub(st.st_tOut, l12), 2)),
          .cq_qB = q2 * QuatExp(QuatDivScalar(QuatSub(l12, st.st_tIn), 2))};
}
