#pragma once
// The maths of one segment of a path through markers, as the cut-scene camera and the pyramid space ship
// fly it: positions and fields of view on a Kochanek-Bartels Hermite curve whose tangents are weighted by
// the segments' durations, orientations by squad between the markers' quaternions. p0 .. p3 (q0 .. q3) are
// the markers before, at the start of, at the end of and after the segment p1 -> p2.
#include <Vorlund/Common/Quaternions.h>

// Hermite basis at t: h1 = 2t^3 - 3t^2 + 1, h2 = -2t^3 + 3t^2, h3 = t^3 - 2t^2 + t, h4 = t^3 - t^2.
struct HermiteWeights {
  FLOAT hw_f1, hw_f2, hw_f3, hw_f4;
};
VL_API HermiteWeights HermiteAt(FLOAT t);

// The duration weights of a segment of D1 between segments of D0 and D2: kOut = 2 D1/(D0+D1),
// kIn = 2 D1/(D1+D2).
struct DurationWeights {
  FLOAT dw_fOut, dw_fIn;
};
VL_API DurationWeights DurationWeightsOf(FLOAT fD0, FLOAT fD1, FLOAT fD2);

// Tension, continuity and bias of one marker.
struct CurveShape {
  FLOAT cs_fTension, cs_fContinuity, cs_fBias;
};
// a, b from the start marker's shape, c, d from the end marker's.
struct CurveWeights {
  FLOAT cw_fA, cw_fB, cw_fC, cw_fD;
};
VL_API CurveWeights CurveWeightsOf(const CurveShape &csStart, const CurveShape &csEnd);

// The outgoing tangent at p1 and the incoming one at p2 of the segment p1 -> p2.
template <class T>
struct SegmentTangents {
  T st_tOut, st_tIn;
};
VL_API SegmentTangents<FLOAT3D> TangentsOf(const FLOAT3D &p0, const FLOAT3D &p1, const FLOAT3D &p2, const FLOAT3D &p3,
                                           const DurationWeights &dw, const CurveWeights &cw);
VL_API SegmentTangents<FLOAT> TangentsOf(FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3, const DurationWeights &dw,
                                         const CurveWeights &cw);

// Q = qH qP qB of heading, pitch and banking in degrees.
VL_API FLOATquat3D QuatFromAngles(const ANGLE3D &a);

// q1, q2, q3 each negated in turn where its dot with the one before (as it now stands) is negative, so
// that the path turns the shorter way at every marker.
VL_API void TakeShorterArcs(FLOATquat3D &q0, FLOATquat3D &q1, FLOATquat3D &q2, FLOATquat3D &q3);

// The orientations of the four markers of a segment from their angles, the shorter arcs taken.
struct MarkerQuats {
  FLOATquat3D mq_q0, mq_q1, mq_q2, mq_q3;
};
VL_API MarkerQuats MarkerQuatsOf(const ANGLE3D &a0, const ANGLE3D &a1, const ANGLE3D &a2, const ANGLE3D &a3);

// The inner control quaternions A (at q1) and B (at q2) of the segment q1 -> q2, for QuatSquad.
struct ControlQuats {
  FLOATquat3D cq_qA, cq_qB;
};
VL_API ControlQuats ControlQuatsOf(const FLOATquat3D &q0, const FLOATquat3D &q1, const FLOATquat3D &q2,
                                   const FLOATquat3D &q3, const DurationWeights &dw, const CurveWeights &cw);
