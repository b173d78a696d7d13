// The maths of a path segment between markers: Hermite basis, duration and tension-continuity-bias
// weights, tangents of positions and fields of view, and the orientations with their control quaternions.
#include <Vorlund/CutScenes/CameraSegment.h>
#include <gtest/gtest.h>
#include <cmath>

namespace {

constexpr FLOAT EPS = 1e-5f;
constexpr CurveShape ROUND = {.cs_fTension = 0, .cs_fContinuity = 0, .cs_fBias = 0};
constexpr DurationWeights EVEN = {.dw_fOut = 1, .dw_fIn = 1};

void ExpectNear(const FLOAT3D &v, const FLOAT3D &vExpected, FLOAT fEps = EPS) {
  for (int i = 1; i <= 3; i++) EXPECT_NEAR(v(i), vExpected(i), fEps) << "component " << i;
}

void ExpectQuatNear(const FLOATquat3D &q, const FLOATquat3D &qExpected, FLOAT fEps = EPS) {
  EXPECT_NEAR(q.q_w, qExpected.q_w, fEps) << "w";
  EXPECT_NEAR(q.q_x, qExpected.q_x, fEps) << "x";
  EXPECT_NEAR(q.q_y, qExpected.q_y, fEps) << "y";
  EXPECT_NEAR(q.q_z, qExpected.q_z, fEps) << "z";
}

// The angle in radians between the rotations of two unit quaternions, by the arc tangent of the turn
// between them: an acos of their dot would lose small angles to rounding.
FLOAT AngleBetween(const FLOATquat3D &q1, const FLOATquat3D &q2) {
  const FLOATquat3D q = q1.Conjugate() * q2;
  return 2 * std::atan2(std::sqrt(q.q_x * q.q_x + q.q_y * q.q_y + q.q_z * q.q_z), std::fabs(q.q_w));
}

FLOATquat3D Turn(FLOAT fDegrees, FLOAT x, FLOAT y, FLOAT z) {
  const FLOAT fHalf = fDegrees * PI / 360.0f;
  const FLOAT s = std::sin(fHalf);
  return FLOATquat3D(std::cos(fHalf), x * s, y * s, z * s);
}

FLOAT3D OnSegment(FLOAT t, const FLOAT3D &p1, const FLOAT3D &p2, const SegmentTangents<FLOAT3D> &st) {
  const HermiteWeights hw = HermiteAt(t);
  return p1 * hw.hw_f1 + p2 * hw.hw_f2 + st.st_tOut * hw.hw_f3 + st.st_tIn * hw.hw_f4;
}

// Four markers off any line, so that each difference of the tangents shows.
const FLOAT3D P0(0, 0, 0), P1(4, 0, 0), P2(4, 6, 0), P3(4, 6, 10);

}  // namespace

TEST(CameraSegmentHermite, WeighsTheEndsAtZeroAndOneAndIsNotClampedBeforeTheStart) {
  struct Case {
    FLOAT t;
    HermiteWeights hwExpected;
  } acases[] = {
      {0, {.hw_f1 = 1, .hw_f2 = 0, .hw_f3 = 0, .hw_f4 = 0}},
      {1, {.hw_f1 = 0, .hw_f2 = 1, .hw_f3 = 0, .hw_f4 = 0}},
      {0.5f, {.hw_f1 = 0.5f, .hw_f2 = 0.5f, .hw_f3 = 0.125f, .hw_f4 = -0.125f}},
      // Right after an advance, up to 1.5 ticks early, t is a little below 0.
      {-0.1f, {.hw_f1 = 0.968f, .hw_f2 = 0.032f, .hw_f3 = -0.121f, .hw_f4 = -0.011f}},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.t);
    const HermiteWeights hw = HermiteAt(c.t);
    EXPECT_NEAR(hw.hw_f1, c.hwExpected.hw_f1, EPS);
    EXPECT_NEAR(hw.hw_f2, c.hwExpected.hw_f2, EPS);
    EXPECT_NEAR(hw.hw_f3, c.hwExpected.hw_f3, EPS);
    EXPECT_NEAR(hw.hw_f4, c.hwExpected.hw_f4, EPS);
  }
}

TEST(CameraSegmentTangents, EqualTimesAndARoundShapeGiveCatmullRomTangentsForPositionsAndTheFieldOfView) {
  const DurationWeights dw = DurationWeightsOf(2, 2, 2);
  EXPECT_FLOAT_EQ(dw.dw_fOut, 1);
  EXPECT_FLOAT_EQ(dw.dw_fIn, 1);
  const CurveWeights cw = CurveWeightsOf(ROUND, ROUND);
  const SegmentTangents<FLOAT3D> st = TangentsOf(P0, P1, P2, P3, dw, cw);
  ExpectNear(st.st_tOut, (P2 - P0) / 2);
  ExpectNear(st.st_tIn, (P3 - P1) / 2);
  const SegmentTangents<FLOAT> stFOV = TangentsOf(90.0f, 60.0f, 80.0f, 30.0f, dw, cw);
  EXPECT_FLOAT_EQ(stFOV.st_tOut, (80.0f - 90.0f) / 2);
  EXPECT_FLOAT_EQ(stFOV.st_tIn, (30.0f - 60.0f) / 2);
}

TEST(CameraSegmentTangents, TensionContinuityAndBiasAtTheirLimitsLeaveOneTermOrNone) {
  struct Case {
    const char *strWhat;
    CurveShape csStart, csEnd;
    FLOAT3D vOut, vIn;
  } acases[] = {
      {"tension 1: still at both markers", {.cs_fTension = 1, .cs_fContinuity = 0, .cs_fBias = 0},
       {.cs_fTension = 1, .cs_fContinuity = 0, .cs_fBias = 0}, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0)},
      {"tension 1 at the start only", {.cs_fTension = 1, .cs_fContinuity = 0, .cs_fBias = 0}, ROUND,
       FLOAT3D(0, 0, 0), (P3 - P1) / 2},
      {"continuity 1: the step in at the start, the step out at the end",
       {.cs_fTension = 0, .cs_fContinuity = 1, .cs_fBias = 0}, {.cs_fTension = 0, .cs_fContinuity = 1, .cs_fBias = 0},
       P1 - P0, P3 - P2},
      {"continuity -1: the segment's own step at both ends", {.cs_fTension = 0, .cs_fContinuity = -1, .cs_fBias = 0},
       {.cs_fTension = 0, .cs_fContinuity = -1, .cs_fBias = 0}, P2 - P1, P2 - P1},
      {"bias 1: the step before", {.cs_fTension = 0, .cs_fContinuity = 0, .cs_fBias = 1},
       {.cs_fTension = 0, .cs_fContinuity = 0, .cs_fBias = 1}, P1 - P0, P2 - P1},
      {"bias -1: the step after", {.cs_fTension = 0, .cs_fContinuity = 0, .cs_fBias = -1},
       {.cs_fTension = 0, .cs_fContinuity = 0, .cs_fBias = -1}, P2 - P1, P3 - P2},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strWhat);
    const SegmentTangents<FLOAT3D> st = TangentsOf(P0, P1, P2, P3, EVEN, CurveWeightsOf(c.csStart, c.csEnd));
    ExpectNear(st.st_tOut, c.vOut);
    ExpectNear(st.st_tIn, c.vIn);
  }
}

TEST(CameraSegmentTangents, UnequalTimesWeighTheTangentsSoThatEvenSpeedStaysEvenAcrossAMarker) {
  const DurationWeights dw = DurationWeightsOf(1, 2, 3);
  EXPECT_FLOAT_EQ(dw.dw_fOut, 4.0f / 3);
  EXPECT_FLOAT_EQ(dw.dw_fIn, 4.0f / 5);
  // Markers along x, as far apart as their segments last: one unit a second all along. The segment of
  // 2 s then runs 2 units per unit of t at both ends, so the curve is the straight even line.
  const FLOAT3D p0(0, 0, 0), p1(1, 0, 0), p2(3, 0, 0), p3(6, 0, 0);
  const SegmentTangents<FLOAT3D> st = TangentsOf(p0, p1, p2, p3, dw, CurveWeightsOf(ROUND, ROUND));
  ExpectNear(st.st_tOut, FLOAT3D(2, 0, 0));
  ExpectNear(st.st_tIn, FLOAT3D(2, 0, 0));
  for (FLOAT t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    SCOPED_TRACE(t);
    ExpectNear(OnSegment(t, p1, p2, st), FLOAT3D(1 + 2 * t, 0, 0));
  }
}

TEST(CameraSegmentOrientation, AnglesGiveTheQuaternionOfTheEnginesRotationMatrix) {
  for (const ANGLE3D &a : {ANGLE3D(0, 0, 0), ANGLE3D(90, 0, 0), ANGLE3D(0, -45, 0), ANGLE3D(0, 0, 30),
                           ANGLE3D(30, -20, 75), ANGLE3D(-170, 85, -100)}) {
    SCOPED_TRACE(testing::Message() << a(1) << ", " << a(2) << ", " << a(3));
    const FLOATquat3D q = QuatFromAngles(a);
    EXPECT_NEAR(QuatNorm(q), 1, EPS);
    FLOATmatrix3D m, mExpected;
    q.ToMatrix(m);
    MakeRotationMatrix(mExpected, a);
    for (int i = 1; i <= 3; i++)
      for (int j = 1; j <= 3; j++) EXPECT_NEAR(m(i, j), mExpected(i, j), 1e-5f) << i << j;
  }
}

TEST(CameraSegmentOrientation, EachQuaternionIsFlippedAgainstTheOneBeforeAsItNowStands) {
  const FLOATquat3D r0 = Turn(0, 0, 1, 0), r1 = Turn(30, 0, 1, 0), r2 = Turn(60, 0, 1, 0), r3 = Turn(90, 0, 1, 0);
  struct Case {
    const char *strWhat;
    FLOATquat3D q0, q1, q2, q3;
  } acases[] = {
      {"none negative", r0, r1, r2, r3},
      {"the second alone", r0, -r1, r2, r3},
      // Against the second as flipped, the third's sign is wrong too; against the second as given it was right.
      {"the second and third", r0, -r1, -r2, r3},
      {"the last", r0, r1, r2, -r3},
      // The first is the reference and is never flipped: all the others follow it.
      {"the first", -r0, r1, r2, r3},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strWhat);
    FLOATquat3D q0 = c.q0, q1 = c.q1, q2 = c.q2, q3 = c.q3;
    TakeShorterArcs(q0, q1, q2, q3);
    EXPECT_EQ(q0, c.q0);
    const FLOAT fSign = c.q0 % r0 > 0 ? 1.0f : -1.0f;
    EXPECT_EQ(q1, r1 * fSign);
    EXPECT_EQ(q2, r2 * fSign);
    EXPECT_EQ(q3, r3 * fSign);
  }
}

TEST(CameraSegmentOrientation, TheControlsOfASteadyTurnLieOnItSoTheSquadIsTheTurnItself) {
  // Markers turned by equal steps about a tilted axis, from a start that is not the identity.
  const FLOATquat3D qStep = Turn(40, 0.48f, 0.6f, 0.64f), qStart = QuatFromAngles(ANGLE3D(20, -10, 5));
  const FLOATquat3D q0 = qStart, q1 = q0 * qStep, q2 = q1 * qStep, q3 = q2 * qStep;
  const ControlQuats cq = ControlQuatsOf(q0, q1, q2, q3, EVEN, CurveWeightsOf(ROUND, ROUND));
  ExpectQuatNear(cq.cq_qA, q1);
  ExpectQuatNear(cq.cq_qB, q2);
  ExpectQuatNear(QuatSquad(0, q1, q2, cq.cq_qA, cq.cq_qB), q1);
  ExpectQuatNear(QuatSquad(0.5f, q1, q2, cq.cq_qA, cq.cq_qB), q1 * Turn(20, 0.48f, 0.6f, 0.64f));
  ExpectQuatNear(QuatSquad(1, q1, q2, cq.cq_qA, cq.cq_qB), q2);
}

TEST(CameraSegmentOrientation, ARoundShapeGivesTheClassicSquadControlsOnAnUnevenTurn) {
  // Unequal steps about different axes: A = q1 exp(-(log(q1^-1 q2) + log(q1^-1 q0)) / 4), and B likewise
  // at q2, the controls of the spline through the markers' orientations.
  const FLOATquat3D q0 = Turn(0, 0, 1, 0), q1 = Turn(30, 0, 1, 0), q2 = q1 * Turn(50, 1, 0, 0),
                    q3 = q2 * Turn(20, 0, 0, 1);
  const ControlQuats cq = ControlQuatsOf(q0, q1, q2, q3, EVEN, CurveWeightsOf(ROUND, ROUND));
  const auto Classic = [](const FLOATquat3D &qBefore, const FLOATquat3D &q, const FLOATquat3D &qAfter) {
    const FLOATquat3D qSum = QuatLog(q.Inv() * qAfter) + QuatLog(q.Inv() * qBefore);
    return q * QuatExp(qSum * -0.25f);
  };
  ExpectQuatNear(cq.cq_qA, Classic(q0, q1, q2));
  ExpectQuatNear(cq.cq_qB, Classic(q1, q2, q3));
}

TEST(CameraSegmentOrientation, TensionOneStopsTheTurnAtBothMarkers) {
  const FLOATquat3D q0 = Turn(0, 0, 1, 0), q1 = Turn(30, 0, 1, 0), q2 = q1 * Turn(60, 1, 0, 0),
                    q3 = q2 * Turn(30, 0, 0, 1);
  const CurveShape csStill = {.cs_fTension = 1, .cs_fContinuity = 0, .cs_fBias = 0};
  const ControlQuats cqStill = ControlQuatsOf(q0, q1, q2, q3, EVEN, CurveWeightsOf(csStill, csStill));
  const ControlQuats cqRound = ControlQuatsOf(q0, q1, q2, q3, EVEN, CurveWeightsOf(ROUND, ROUND));
  // A hundredth into the segment and before its end: the still shape has barely turned (second order),
  // the round one has turned about a hundredth of the way (first order).
  const FLOAT t = 0.01f, fWhole = AngleBetween(q1, q2);
  const FLOAT fStillStart = AngleBetween(QuatSquad(t, q1, q2, cqStill.cq_qA, cqStill.cq_qB), q1);
  const FLOAT fStillEnd = AngleBetween(QuatSquad(1 - t, q1, q2, cqStill.cq_qA, cqStill.cq_qB), q2);
  const FLOAT fRoundStart = AngleBetween(QuatSquad(t, q1, q2, cqRound.cq_qA, cqRound.cq_qB), q1);
  EXPECT_LT(fStillStart, 0.05f * t * fWhole);
  EXPECT_LT(fStillEnd, 0.05f * t * fWhole);
  EXPECT_GT(fRoundStart, 0.5f * t * fWhole);
  // Still it reaches the ends.
  ExpectQuatNear(QuatSquad(1, q1, q2, cqStill.cq_qA, cqStill.cq_qB), q2);
}
