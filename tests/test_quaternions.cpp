// The quaternion helpers the cut-scene camera and the space ship turn by, and the view's and the rolling
// stone's slerp, which is the same function.
#include <Vorlund/Common/Quaternions.h>
#include <Vorlund/Common/Slerp.h>
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

constexpr FLOAT EPS = 1e-5f;

void ExpectQuatNear(const FLOATquat3D &q, const FLOATquat3D &qExpected, FLOAT fEps = EPS) {
  EXPECT_NEAR(q.q_w, qExpected.q_w, fEps) << "w";
  EXPECT_NEAR(q.q_x, qExpected.q_x, fEps) << "x";
  EXPECT_NEAR(q.q_y, qExpected.q_y, fEps) << "y";
  EXPECT_NEAR(q.q_z, qExpected.q_z, fEps) << "z";
}

// A turn by fDegrees about a unit axis.
FLOATquat3D Turn(FLOAT fDegrees, FLOAT x, FLOAT y, FLOAT z) {
  const FLOAT fHalf = fDegrees * PI / 360.0f;
  const FLOAT s = std::sin(fHalf);
  return FLOATquat3D(std::cos(fHalf), x * s, y * s, z * s);
}

FLOATmatrix3D MatrixOf(const ANGLE3D &a) {
  FLOATmatrix3D m;
  MakeRotationMatrix(m, a);
  return m;
}

FLOATmatrix3D Diagonal(FLOAT f11, FLOAT f22, FLOAT f33) {
  FLOATmatrix3D m;
  m.Diagonal(1);
  m(1, 1) = f11;
  m(2, 2) = f22;
  m(3, 3) = f33;
  return m;
}

}  // namespace

TEST(QuaternionFromMatrix, TheIdentityAndHalfTurnsAboutEachAxisGiveTheirUnitQuaternions) {
  struct Case {
    const char *strWhat;
    FLOATmatrix3D m;
    FLOATquat3D qExpected;
  } acases[] = {
      {"identity", Diagonal(1, 1, 1), FLOATquat3D(1, 0, 0, 0)},
      // A trace of -1: the largest diagonal element picks the component to start from.
      {"180 about x", Diagonal(1, -1, -1), FLOATquat3D(0, 1, 0, 0)},
      {"180 about y", Diagonal(-1, 1, -1), FLOATquat3D(0, 0, 1, 0)},
      {"180 about z", Diagonal(-1, -1, 1), FLOATquat3D(0, 0, 0, 1)},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strWhat);
    ExpectQuatNear(QuatFromMatrix(c.m), c.qExpected);
  }
}

TEST(QuaternionFromMatrix, TurnedBackIntoAMatrixGivesTheSameRotation) {
  // Traces above and below 0, so both branches and every starting component are crossed.
  for (const ANGLE3D &a : {ANGLE3D(0, 0, 0), ANGLE3D(30, -20, 75), ANGLE3D(170, 30, -120), ANGLE3D(-170, 85, -100),
                           ANGLE3D(90, 90, 0), ANGLE3D(0, 179, 0), ANGLE3D(45, 0, 179), ANGLE3D(-135, -60, 150)}) {
    SCOPED_TRACE(testing::Message() << a(1) << ", " << a(2) << ", " << a(3));
    const FLOATquat3D q = QuatFromMatrix(MatrixOf(a));
    EXPECT_NEAR(QuatNorm(q), 1, EPS);
    FLOATmatrix3D m;
    q.ToMatrix(m);
    const FLOATmatrix3D mExpected = MatrixOf(a);
    for (int i = 1; i <= 3; i++)
      for (int j = 1; j <= 3; j++) EXPECT_NEAR(m(i, j), mExpected(i, j), 1e-5f) << i << j;
  }
}

TEST(QuaternionLog, GivesTheAxisTimesTheHalfAngleAndNoRotationAtAWholeOrEmptyTurn) {
  struct Case {
    const char *strWhat;
    FLOATquat3D q, qExpected;
  } acases[] = {
      {"identity", FLOATquat3D(1, 0, 0, 0), FLOATquat3D(0, 0, 0, 0)},
      {"minus identity", FLOATquat3D(-1, 0, 0, 0), FLOATquat3D(0, 0, 0, 0)},
      {"60 about x", FLOATquat3D(std::cos(PI / 6), std::sin(PI / 6), 0, 0), FLOATquat3D(0, PI / 6, 0, 0)},
      {"90 about z", Turn(90, 0, 0, 1), FLOATquat3D(0, 0, 0, PI / 4)},
      // A w a hair above 1 from rounding: its acos would be NaN.
      {"w above 1", FLOATquat3D(1.0000001f, 1e-4f, 0, 0), FLOATquat3D(0, 1e-4f, 0, 0)},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strWhat);
    ExpectQuatNear(QuatLog(c.q), c.qExpected);
  }
}

TEST(QuaternionExp, TurnsAnAxisTimesAHalfAngleBackAndKeepsTheVectorWhereTheSineIsNearZero) {
  struct Case {
    const char *strWhat;
    FLOATquat3D v, qExpected;
  } acases[] = {
      {"pi/6 about x", FLOATquat3D(0, PI / 6, 0, 0), FLOATquat3D(std::cos(PI / 6), std::sin(PI / 6), 0, 0)},
      {"zero", FLOATquat3D(0, 0, 0, 0), FLOATquat3D(1, 0, 0, 0)},
      // The sine of pi is below the threshold, so the vector part is kept as it is.
      {"pi about x", FLOATquat3D(0, PI, 0, 0), FLOATquat3D(-1, PI, 0, 0)},
      {"w ignored", FLOATquat3D(5, 0, PI / 4, 0), Turn(90, 0, 1, 0)},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strWhat);
    ExpectQuatNear(QuatExp(c.v), c.qExpected);
  }
}

TEST(QuaternionExp, UndoesTheLogOfARotation) {
  for (const FLOATquat3D &q : {Turn(10, 1, 0, 0), Turn(120, 0, 0.6f, 0.8f), Turn(-75, 0.48f, 0.6f, 0.64f),
                               Turn(179, 0, 1, 0)}) {
    ExpectQuatNear(QuatExp(QuatLog(q)), q);
  }
}

TEST(QuaternionSlerp, GoesFromTheFirstAtZeroToTheSecondAtOneTheShorterWay) {
  const FLOATquat3D q1 = Turn(20, 0, 1, 0), q2 = Turn(100, 0, 1, 0);
  ExpectQuatNear(QuatSlerp(0, q1, q2), q1);
  ExpectQuatNear(QuatSlerp(1, q1, q2), q2);
  ExpectQuatNear(QuatSlerp(0.5f, q1, q2), Turn(60, 0, 1, 0));
  // -q2 is the same rotation: its negative dot flips it, and the way stays the short one.
  ExpectQuatNear(QuatSlerp(1, q1, -q2), q2);
  ExpectQuatNear(QuatSlerp(0.5f, q1, -q2), Turn(60, 0, 1, 0));
  // From 0 to 300 degrees is a turn of 60 the other way.
  ExpectQuatNear(QuatSlerp(0.5f, Turn(0, 0, 1, 0), Turn(300, 0, 1, 0)), Turn(-30, 0, 1, 0));
}

TEST(QuaternionSlerp, OfAQuaternionAndItsNegativeReturnsTheFirstForEveryT) {
  const FLOATquat3D q = Turn(70, 0.6f, 0, 0.8f);
  for (FLOAT t : {0.0f, 0.25f, 0.5f, 1.0f, 1.5f}) {
    SCOPED_TRACE(t);
    ExpectQuatNear(QuatSlerp(t, q, -q), q);
  }
}

TEST(QuaternionSlerp, BlendsNearlyEqualRotationsStraightWithoutNaN) {
  const FLOATquat3D q1 = Turn(30, 0, 1, 0), q2 = Turn(30.01f, 0, 1, 0);
  for (FLOAT t : {0.0f, 0.3f, 1.0f}) {
    const FLOATquat3D q = QuatSlerp(t, q1, q2);
    ExpectQuatNear(q, q1 * (1 - t) + q2 * t, 1e-7f);
  }
  const FLOATquat3D qSame = QuatSlerp(0.5f, q1, q1);
  EXPECT_FALSE(std::isnan(qSame.q_w));
  ExpectQuatNear(qSame, q1);
}

TEST(QuaternionSlerp, IsTheSlerpTheViewAndTheRollingStoneBlendWith) {
  struct Case {
    FLOATquat3D qFrom, qTo;
    FLOAT t;
  } acases[] = {
      {Turn(0, 0, 1, 0), Turn(90, 0, 1, 0), 0.25f},
      {Turn(40, 1, 0, 0), -Turn(10, 0, 0.6f, 0.8f), 0.7f},
      {Turn(15, 0, 0, 1), Turn(15.01f, 0, 0, 1), 0.5f},
      {Turn(-120, 0.48f, 0.6f, 0.64f), Turn(150, 0, 1, 0), 1.2f},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.t);
    // The very same numbers, with vl::Slerp's argument order.
    EXPECT_EQ(vl::Slerp(c.qFrom, c.qTo, c.t), QuatSlerp(c.t, c.qFrom, c.qTo));
  }
}

TEST(QuaternionSquad, StartsAtTheFirstEndsAtTheSecondAndIsPulledHalfwayToItsControlsInTheMiddle) {
  // All about y, so every blend is a plain angle: the curve's middle is 45 degrees, the controls' 90, and
  // the outer weight 2t(1 - t) is 0.5 there.
  const FLOATquat3D q1 = Turn(0, 0, 1, 0), q2 = Turn(90, 0, 1, 0), a = Turn(60, 0, 1, 0), b = Turn(120, 0, 1, 0);
  ExpectQuatNear(QuatSquad(0, q1, q2, a, b), q1);
  ExpectQuatNear(QuatSquad(1, q1, q2, a, b), q2);
  ExpectQuatNear(QuatSquad(0.5f, q1, q2, a, b), Turn(67.5f, 0, 1, 0));
  // With the ends as their own controls it is the slerp.
  for (FLOAT t : {0.2f, 0.5f, 0.9f}) ExpectQuatNear(QuatSquad(t, q1, q2, q1, q2), QuatSlerp(t, q1, q2));
}

TEST(QuaternionComponents, NormNegateConjugateSubtractAndDivideActOnAllFourComponents) {
  const FLOATquat3D q(1, 2, 2, 4);
  EXPECT_FLOAT_EQ(QuatNorm(q), 5);
  EXPECT_EQ(QuatNegate(q), FLOATquat3D(-1, -2, -2, -4));
  EXPECT_EQ(QuatConjugate(q), FLOATquat3D(1, -2, -2, -4));
  EXPECT_EQ(QuatSub(q, FLOATquat3D(0.5f, 3, -1, 4)), FLOATquat3D(0.5f, -1, 3, 0));
  EXPECT_EQ(QuatDivScalar(q, 2), FLOATquat3D(0.5f, 1, 1, 2));
  // The arguments are left as they were.
  EXPECT_EQ(q, FLOATquat3D(1, 2, 2, 4));
}
