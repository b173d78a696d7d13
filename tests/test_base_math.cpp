/*
 * Checks the engine's math against results worked out by hand or by a second route: vectors,
 * scalar functions, rotations, quaternions, placements, boxes and planes. Angles are in degrees,
 * in the order heading, pitch, banking, and components are indexed from 1. ConventionTable ties
 * angles to fixed axes, and the rotation, matrix and quaternion tests after it build their
 * matrices through RotationOf. Read a failure in that table first, since a round trip can pass
 * even when both directions share the same mistake. The tests share no changing state, so they can
 * run in any order.
 */
#include <Engine/Math/Math.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Absolute tolerance, meant for values of about size 1. Tests with larger coordinates or with
// angles in degrees pass a wider one.
static const FLOAT EPS = 1e-5f;

static void ExpectNear(const FLOAT3D &v, const FLOAT3D &vExpected, FLOAT fEps, const std::string &strWhat) {
  for (int i = 1; i <= 3; i++) EXPECT_NEAR(v(i), vExpected(i), fEps) << strWhat << ", component " << i;
}
// The two indices are printed side by side, so "element 13" means i = 1, j = 3.
static void ExpectNear(const FLOATmatrix3D &m, const FLOATmatrix3D &mExpected, FLOAT fEps, const std::string &strWhat) {
  for (int i = 1; i <= 3; i++)
    for (int j = 1; j <= 3; j++) EXPECT_NEAR(m(i, j), mExpected(i, j), fEps) << strWhat << ", element " << i << j;
}
// Angles equal up to whole turns.
static void ExpectSameAngles(const ANGLE3D &a, const ANGLE3D &aExpected, FLOAT fEps, const std::string &strWhat) {
  // The difference is normalised, not the two angles: 180 against -180 differs by 360, which
  // becomes 0, and 179.9999 against -179.9999 counts as close too.
  for (int i = 1; i <= 3; i++) EXPECT_NEAR(NormalizeAngle(a(i) - aExpected(i)), 0.0f, fEps) << strWhat << ", angle " << i;
}
// UpVectorToAngles also passes a direction vector here, so this parameter must keep accepting one.
static std::string Show(const ANGLE3D &a) {
  std::string str = "(";
  str.append(std::to_string(a(1))).append(", ").append(std::to_string(a(2))).append(", ").append(std::to_string(a(3)));
  str += ')';
  return str;
}
// Returns the matrix by value so that tests can use it inside an expression. Its columns are the
// images of the X, Y and Z axes.
static FLOATmatrix3D RotationOf(const ANGLE3D &a) {
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, a);
  return m;
}
static FLOATmatrix3D Identity() {
  FLOATmatrix3D m;
  m.Diagonal(1);
  return m;
}

TEST(MathVector, OperationsAndNorms) {
  FLOAT3D v(1, -2, 3);
  EXPECT_EQ(v(1), 1);
  EXPECT_EQ(v(3), 3);
  // Between two vectors % is the dot product, here 4 - 10 + 18 = 12, and * is the cross product.
  // Small whole numbers are exact in floating point, so plain equality works.
  EXPECT_EQ(v % FLOAT3D(4, 5, 6), 1 * 4 - 2 * 5 + 3 * 6);
  // Right-handed: X cross Y is Z.
  EXPECT_EQ(FLOAT3D(1, 0, 0) * FLOAT3D(0, 1, 0), FLOAT3D(0, 0, 1));
  EXPECT_EQ(FLOAT3D(0, 1, 0) * FLOAT3D(1, 0, 0), FLOAT3D(0, 0, -1));
  EXPECT_EQ(v * 2.0f, FLOAT3D(2, -4, 6));
  EXPECT_EQ(2.0f * v, FLOAT3D(2, -4, 6));
  EXPECT_EQ(-v, FLOAT3D(-1, 2, -3));
  EXPECT_EQ(v / 2.0f, FLOAT3D(0.5f, -1, 1.5f));
  EXPECT_FLOAT_EQ(FLOAT3D(3, 0, -4).Length(), 5);
  // Both norms take absolute values: 1 + 2 + 3 = 6 for the sum, and 3 for the largest component.
  EXPECT_FLOAT_EQ(v.ManhattanNorm(), 6);
  EXPECT_FLOAT_EQ(v.MaxNorm(), 3);
  EXPECT_EQ(FLOAT3D(), FLOAT3D(0, 0, 0));
}

TEST(MathVector, NormalizeNeverMakesNaN) {
  FLOAT3D vZero;
  vZero.Normalize();
  EXPECT_EQ(vZero, FLOAT3D(0, 0, 0));
  FLOAT3D vSafe;
  vSafe.SafeNormalize();
  EXPECT_EQ(vSafe, FLOAT3D(0, 0, 0));

  // In single precision 1e-30 squared becomes 0 and 3e30 squared becomes infinity, so dividing by
  // a length computed from plain float squares would fail the last two cases.
  struct Case {
    FLOAT3D v, vUnit;
  } acases[] = {
      {FLOAT3D(0, 0, -7), FLOAT3D(0, 0, -1)},
      {FLOAT3D(3, 4, 0), FLOAT3D(0.6f, 0.8f, 0)},
      {FLOAT3D(1e-30f, 0, 0), FLOAT3D(1, 0, 0)},       // squares underflow
      {FLOAT3D(3e30f, 4e30f, 0), FLOAT3D(0.6f, 0.8f, 0)},  // squares overflow
  };
  for (const Case &c : acases) {
    // Normalize changes the vector in place, so it works on a copy of the constant case.
    FLOAT3D v = c.v;
    v.Normalize();
    ExpectNear(v, c.vUnit, EPS, "normalise");
  }
  DOUBLE3D d(0, 0, 0);
  d.Normalize();
  EXPECT_EQ(d, DOUBLE3D(0, 0, 0));
}

TEST(MathFunctions, AnglesAndScalars) {
  // The multiples of 90 are exact, so axes built from them are clean.
  EXPECT_EQ(Cos(90), 0.0f);
  // Exact equality is deliberate: the sine of pi rounded to a float is about -8.7e-8, not 0, so a
  // plain conversion to radians would fail here.
  EXPECT_EQ(Sin(180), 0.0f);
  EXPECT_EQ(Sin(-90), -1.0f);
  EXPECT_EQ(Cos(-180), -1.0f);
  EXPECT_EQ(Sin(450), 1.0f);
  EXPECT_NEAR(Sin(30), 0.5f, 1e-7f);
  EXPECT_NEAR(Tan(45), 1.0f, 1e-6f);
  // The Y argument comes first: y = 1, x = -1 lies in the second quadrant, hence 135 and not -45.
  EXPECT_NEAR(ATan2(1, -1), 135.0f, 1e-4f);
  EXPECT_NEAR(ASin(0.5f), 30.0f, 1e-4f);
  EXPECT_EQ(ACos(1.0000001f), 0.0f);  // rounding beyond 1 gives no NaN
  EXPECT_NEAR(RadAngle(180), PI, 1e-6f);
  EXPECT_NEAR(AngleRad(PI / 2), 90.0f, 1e-4f);
  EXPECT_EQ(Sqrt(-1e-9f), 0.0f);

  // The normal range excludes -180 and includes 180: 190 - 360 = -170, 540 - 360 = 180, and -180
  // itself becomes 180.
  struct Case {
    ANGLE a, aNormal;
  } acases[] = {{0, 0}, {190, -170}, {-190, 170}, {540, 180}, {180, 180}, {-180, 180}, {360, 0}, {720.5f, 0.5f}, {-45, -45}};
  for (const Case &c : acases) EXPECT_NEAR(NormalizeAngle(c.a), c.aNormal, 1e-4f) << c.a;

  EXPECT_EQ(Clamp(150.0f, 0, 100), 100.0f);
  EXPECT_EQ(Clamp(-5, 0, 100), 0);
  // ClampUp applies only an upper limit, 7 down to 5, and ClampDn only a lower one, 7 up to 9.
  EXPECT_EQ(ClampUp(7.0f, 5), 5.0f);
  EXPECT_EQ(ClampDn(7.0f, 9), 9.0f);
  EXPECT_EQ(Sgn(-3.0f), -1.0f);
  EXPECT_EQ(Sgn(0), 0);
  EXPECT_EQ(Abs(-2.5f), 2.5f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
  EXPECT_EQ(Lerp(FLOAT3D(0, 0, 0), FLOAT3D(2, 4, 8), 0.5f), FLOAT3D(1, 2, 4));
}

// Facing direction and axes for a set of orientations: the facts the module's formulas build on.
TEST(MathRotation, ConventionTable) {
  // Sine and cosine of 45 degrees, about 0.7071.
  const FLOAT s = std::sqrt(0.5f);
  struct Case {
    ANGLE3D a;
    FLOAT3D vFacing, vRight, vUp;
  } acases[] = {
      {ANGLE3D(0, 0, 0), FLOAT3D(0, 0, -1), FLOAT3D(1, 0, 0), FLOAT3D(0, 1, 0)},
      {ANGLE3D(90, 0, 0), FLOAT3D(-1, 0, 0), FLOAT3D(0, 0, -1), FLOAT3D(0, 1, 0)},   // a left turn
      {ANGLE3D(-90, 0, 0), FLOAT3D(1, 0, 0), FLOAT3D(0, 0, 1), FLOAT3D(0, 1, 0)},
      {ANGLE3D(180, 0, 0), FLOAT3D(0, 0, 1), FLOAT3D(-1, 0, 0), FLOAT3D(0, 1, 0)},
      {ANGLE3D(0, 90, 0), FLOAT3D(0, 1, 0), FLOAT3D(1, 0, 0), FLOAT3D(0, 0, 1)},     // looking straight up
      {ANGLE3D(0, -90, 0), FLOAT3D(0, -1, 0), FLOAT3D(1, 0, 0), FLOAT3D(0, 0, -1)},
      {ANGLE3D(0, 45, 0), FLOAT3D(0, s, -s), FLOAT3D(1, 0, 0), FLOAT3D(0, s, s)},
      {ANGLE3D(0, 0, 90), FLOAT3D(0, 0, -1), FLOAT3D(0, 1, 0), FLOAT3D(-1, 0, 0)},   // banking lifts the X axis
      {ANGLE3D(90, 45, 0), FLOAT3D(-s, s, 0), FLOAT3D(0, 0, -1), FLOAT3D(s, s, 0)},
  };
  for (const Case &c : acases) {
    const std::string strWhat = Show(c.a);
    FLOATmatrix3D m = RotationOf(c.a);
    // Column 3 is where +Z ends up, and an unturned object faces -Z, so the facing direction is
    // the negated column.
    ExpectNear(-m.GetColumn(3), c.vFacing, EPS, strWhat + " facing");
    ExpectNear(m.GetColumn(1), c.vRight, EPS, strWhat + " X axis");
    ExpectNear(m.GetColumn(2), c.vUp, EPS, strWhat + " Y axis");
    FLOAT3D vDirection;
    AnglesToDirectionVector(c.a, vDirection);
    ExpectNear(vDirection, c.vFacing, EPS, strWhat + " AnglesToDirectionVector");
    FLOATmatrix3D mInverse;
    // The inverse is built from the angles, not from m, so the product also proves that both
    // builders agree on the order of the turns.
    MakeInverseRotationMatrixFast(mInverse, c.a);
    ExpectNear(mInverse * m, Identity(), EPS, strWhat + " inverse");
  }
}

TEST(MathRotation, DirectionFormulaHoldsOffTheAxes) {
  for (ANGLE h : {-150.0f, -20.0f, 33.0f, 170.0f}) {
    for (ANGLE p : {-70.0f, 0.0f, 12.5f, 80.0f}) {
      FLOAT3D v;
      // Banking turns about the facing direction itself, so the 55 must not show in the result,
      // and the formula has no term for it.
      AnglesToDirectionVector(ANGLE3D(h, p, 55), v);
      // Uses the standard sine and cosine, so the expected value does not depend on the engine's
      // Sin and Cos. Heading 90 with pitch 0 gives (-1, 0, 0), as in the table.
      FLOAT3D vFormula(-std::sin(RadAngle(h)) * std::cos(RadAngle(p)), std::sin(RadAngle(p)),
                       -std::cos(RadAngle(h)) * std::cos(RadAngle(p)));
      ExpectNear(v, vFormula, EPS, Show(ANGLE3D(h, p, 55)));
      ExpectNear(-RotationOf(ANGLE3D(h, p, 55)).GetColumn(3), vFormula, EPS, Show(ANGLE3D(h, p, 55)) + " matrix");
    }
  }
}

TEST(MathRotation, DecomposeGivesTheAnglesBack) {
  for (ANGLE h : {-179.0f, -90.0f, -45.0f, 0.0f, 30.0f, 135.0f, 180.0f}) {
    // Pitch stops at 89 because at 90 heading and banking turn about the same line and cannot be
    // told apart.
    for (ANGLE p : {-89.0f, -60.0f, 0.0f, 45.0f, 89.0f}) {
      for (ANGLE b : {-170.0f, -90.0f, 0.0f, 10.0f, 180.0f}) {
        const ANGLE3D a(h, p, b);
        ANGLE3D aBack;
        DecomposeRotationMatrixNoSnap(aBack, RotationOf(a));
        // At pitch 89 the cosine is only about 0.0175, so rounding errors in the matrix grow some
        // 57 times on their way into the angles.
        ExpectSameAngles(aBack, a, 2e-3f, Show(a));
        for (int i = 1; i <= 3; i++) {
          // ExpectSameAngles accepts -180 for 180, so the range is checked separately: -180 is
          // excluded, 180 allowed.
          EXPECT_GT(aBack(i), -180.0f) << Show(a);
          EXPECT_LE(aBack(i), 180.0f) << Show(a);
        }
        ANGLE3D aSnapped;
        DecomposeRotationMatrix(aSnapped, RotationOf(a));
        // The inputs are whole degrees, and the snapping version must return them 2000 times
        // closer than the one above.
        ExpectSameAngles(aSnapped, a, 1e-6f, Show(a) + " snapped");
      }
    }
  }
}

TEST(MathRotation, GimbalLockGivesTheSameRotationWithoutNaN) {
  for (ANGLE p : {90.0f, -90.0f}) {
    // At pitch 90 only heading minus banking counts, here 10; at -90 only their sum, here 50. Many
    // angle triples therefore describe the same rotation.
    const ANGLE3D a(30, p, 20);
    ANGLE3D aBack;
    DecomposeRotationMatrixNoSnap(aBack, RotationOf(a));
    for (int i = 1; i <= 3; i++) EXPECT_FALSE(std::isnan(aBack(i))) << Show(a);
    EXPECT_NEAR(aBack(2), p, 1e-3f);
    // Compares matrices, since the returned heading and banking may rightly differ from 30 and 20.
    ExpectNear(RotationOf(aBack), RotationOf(a), 1e-5f, Show(a));
  }
}

TEST(MathRotation, DirectionVectorToAngles) {
  for (ANGLE h : {-135.0f, 0.0f, 90.0f, 179.0f}) {
    for (ANGLE p : {-80.0f, 0.0f, 30.0f}) {
      FLOAT3D v;
      // Banking is 0 because a direction holds no banking to give back.
      AnglesToDirectionVector(ANGLE3D(h, p, 0), v);
      ANGLE3D a;
      DirectionVectorToAnglesNoSnap(v * 3.0f, a);  // length does not matter
      ExpectSameAngles(a, ANGLE3D(h, p, 0), 1e-3f, Show(ANGLE3D(h, p, 0)));
      DirectionVectorToAngles(v, a);
      ExpectSameAngles(a, ANGLE3D(h, p, 0), 1e-3f, Show(ANGLE3D(h, p, 0)) + " snapping");
    }
  }
  // A zero vector gives zero angles, and a vertical one, which has no heading of its own, gives
  // heading 0.
  struct Case {
    FLOAT3D v;
    ANGLE3D a;
  } acases[] = {
      {FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)},
      {FLOAT3D(0, 5, 0), ANGLE3D(0, 90, 0)},
      {FLOAT3D(0, -1, 0), ANGLE3D(0, -90, 0)},
      {FLOAT3D(0, 0, 1), ANGLE3D(180, 0, 0)},  // 180, never -180
      {FLOAT3D(-1, 0, 0), ANGLE3D(90, 0, 0)},
  };
  for (const Case &c : acases) {
    ANGLE3D a;
    DirectionVectorToAngles(c.v, a);
    // Exact equality, so that -180 in place of 180 fails here.
    for (int i = 1; i <= 3; i++) EXPECT_EQ(a(i), c.a(i)) << Show(c.a) << " angle " << i;
  }
}

TEST(MathRotation, UpVectorToAngles) {
  for (const FLOAT3D &vUp : {FLOAT3D(0, 1, 0), FLOAT3D(0, -1, 0), FLOAT3D(1, 0, 0), FLOAT3D(0, 0, -2),
                             FLOAT3D(1, 1, 1), FLOAT3D(-0.3f, -0.9f, 0.2f)}) {
    ANGLE3D a;
    UpVectorToAngles(vUp, a);
    for (int i = 1; i <= 3; i++) EXPECT_FALSE(std::isnan(a(i)));
    // Some inputs are not of unit length, such as (0, 0, -2), while a rotation's column is.
    FLOAT3D vUnit = vUp;
    vUnit.Normalize();
    ExpectNear(RotationOf(a).GetColumn(2), vUnit, 1e-5f, "up " + Show(vUp));
  }
  ANGLE3D a;
  // Every heading shares this up vector, so the test fixes which one is chosen: zero.
  UpVectorToAngles(FLOAT3D(0, 1, 0), a);
  EXPECT_EQ(a, ANGLE3D(0, 0, 0));
}

TEST(MathMatrix, ProductsAndTransposes) {
  const FLOATmatrix3D mA = RotationOf(ANGLE3D(30, -20, 75));
  const FLOATmatrix3D mB = RotationOf(ANGLE3D(-100, 40, 5));
  const FLOAT3D v(1, -2, 0.5f);
  // Rotations compose: the matrix of the product turns like turning by one after the other.
  ExpectNear((mA * mB) * v, mA * (mB * v), EPS, "associative");
  // A row vector times the matrix is the transpose times the column vector.
  ExpectNear(v * mA, mA.Transposed() * v, EPS, "row vector");
  // The ! operator transposes, which inverts a matrix only if it is a pure rotation.
  ExpectNear(mA * !mA, Identity(), EPS, "transpose is inverse");
  FLOATmatrix3D mT = mA;
  mT.Transpose();
  EXPECT_EQ(mT, mA.Transposed());
  EXPECT_EQ(Identity() * v, v);
  // Heading composes by adding when only heading turns.
  ExpectNear(RotationOf(ANGLE3D(30, 0, 0)) * RotationOf(ANGLE3D(60, 0, 0)), RotationOf(ANGLE3D(90, 0, 0)), EPS, "headings");
}

TEST(MathQuaternion, MatrixRoundTrip) {
  FLOATquat3D q;
  q.FromMatrix(Identity());
  EXPECT_EQ(q, FLOATquat3D(1, 0, 0, 0));
  // A half turn about Y, with diagonal (-1, 1, -1). Its trace is -1, so w is 0 and a conversion
  // that divides by w would break down.
  FLOATmatrix3D mY180;
  mY180.Diagonal(1);
  mY180(1, 1) = -1;
  mY180(3, 3) = -1;
  q.FromMatrix(mY180);
  EXPECT_NEAR(q.q_w, 0, EPS);
  EXPECT_NEAR(q.q_y, 1, EPS);

  for (const ANGLE3D &a : {ANGLE3D(0, 0, 0), ANGLE3D(180, 0, 0), ANGLE3D(0, 180, 0), ANGLE3D(0, 0, 180),
                           ANGLE3D(30, -20, 75), ANGLE3D(-170, 85, -100), ANGLE3D(90, 90, 0)}) {
    FLOATquat3D qa;
    qa.FromMatrix(RotationOf(a));
    EXPECT_NEAR(qa.Norm(), 1, EPS) << Show(a);
    FLOATmatrix3D m;
    qa.ToMatrix(m);
    ExpectNear(m, RotationOf(a), 1e-5f, Show(a));

    // The same orientation as the product of one quaternion per angle, heading on the left.
    const FLOAT h = a(1) / 2, p = a(2) / 2, b = a(3) / 2;
    // Quaternions take half angles: heading 90 gives (0.7071, 0, 0.7071, 0). Heading turns about
    // Y, pitch about X, banking about Z.
    FLOATquat3D qProduct = FLOATquat3D(Cos(h), 0, Sin(h), 0) * FLOATquat3D(Cos(p), Sin(p), 0, 0) *
                           FLOATquat3D(Cos(b), 0, 0, Sin(b));
    // % is the dot product. A quaternion and its negative are the same rotation, so 1 and -1 both
    // count as equal.
    EXPECT_NEAR(std::fabs(qProduct % qa), 1, 1e-5f) << Show(a);
  }
  FLOATquat3D qr(0.5f, 0.5f, -0.5f, 0.5f);
  FLOATquat3D qI = qr * qr.Inv();
  EXPECT_NEAR(qI.q_w, 1, EPS);
  EXPECT_NEAR(qI.q_x, 0, EPS);
  EXPECT_EQ(qr.Conjugate(), FLOATquat3D(0.5f, -0.5f, 0.5f, -0.5f));
}

TEST(MathPlacement, RelativeAndAbsoluteRoundTrip) {
  // A frame at (10, 0, 0) turned left by 90: one unit forward in it is one unit towards -X in the world.
  const CPlacement3D plFrame(FLOAT3D(10, 0, 0), ANGLE3D(90, 0, 0));
  CPlacement3D pl(FLOAT3D(0, 0, -1), ANGLE3D(0, 0, 0));
  // Converts in place: (0, 0, -1) turned left by 90 is (-1, 0, 0), and adding the frame's (10, 0,
  // 0) gives (9, 0, 0).
  pl.RelativeToAbsolute(plFrame);
  ExpectNear(pl.pl_PositionVector, FLOAT3D(9, 0, 0), EPS, "position");
  ExpectSameAngles(pl.pl_OrientationAngle, ANGLE3D(90, 0, 0), 1e-4f, "angles");

  const CPlacement3D aframes[] = {
      CPlacement3D(FLOAT3D(1, 2, 3), ANGLE3D(30, -20, 75)),
      CPlacement3D(FLOAT3D(-50, 0.5f, 7), ANGLE3D(-170, 60, -100)),
  };
  const CPlacement3D aplacements[] = {
      CPlacement3D(FLOAT3D(4, -5, 6), ANGLE3D(10, 20, 30)),
      CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(-120, -45, 170)),
  };
  for (const CPlacement3D &plF : aframes) {
    for (const CPlacement3D &plStart : aplacements) {
      CPlacement3D plRound = plStart;
      plRound.RelativeToAbsoluteSmooth(plF);
      plRound.AbsoluteToRelativeSmooth(plF);
      // Coordinates reach 50, where neighbouring floats are about 4e-6 apart, so EPS would leave
      // little room for rounding.
      ExpectNear(plRound.pl_PositionVector, plStart.pl_PositionVector, 1e-4f, "relative position");
      ExpectSameAngles(plRound.pl_OrientationAngle, plStart.pl_OrientationAngle, 1e-2f, "relative angles");

      // Starts afresh and goes the other way round, into the frame and back out, with the pair of
      // calls not named Smooth.
      plRound = plStart;
      plRound.AbsoluteToRelative(plF);
      plRound.RelativeToAbsolute(plF);
      ExpectNear(plRound.pl_PositionVector, plStart.pl_PositionVector, 1e-4f, "absolute position");
      ExpectSameAngles(plRound.pl_OrientationAngle, plStart.pl_OrientationAngle, 1e-2f, "absolute angles");
    }
  }
}

TEST(MathPlacement, MovingAndTurning) {
  CPlacement3D pl(FLOAT3D(0, 0, 0), ANGLE3D(90, 0, 0));
  pl.Translate_OwnSystem(FLOAT3D(0, 0, -2));  // two units forward
  ExpectNear(pl.pl_PositionVector, FLOAT3D(-2, 0, 0), EPS, "own system");
  pl.Translate_AbsoluteSystem(FLOAT3D(0, 1, 0));
  ExpectNear(pl.pl_PositionVector, FLOAT3D(-2, 1, 0), EPS, "absolute system");

  CPlacement3D plPitched(FLOAT3D(0, 0, 0), ANGLE3D(0, 30, 0));
  CPlacement3D plTrack = plPitched;
  plTrack.Rotate_TrackBall(ANGLE3D(40, 0, 0));  // about the world's up axis
  ExpectSameAngles(plTrack.pl_OrientationAngle, ANGLE3D(40, 30, 0), 1e-3f, "track ball");
  CPlacement3D plAir = plPitched;
  plAir.Rotate_Airplane(ANGLE3D(0, 30, 0));  // about its own X axis
  ExpectSameAngles(plAir.pl_OrientationAngle, ANGLE3D(0, 60, 0), 1e-3f, "airplane");
  CPlacement3D plHPB = plPitched;
  // Adds angle by angle, 0 + 10 and 30 + 5, without composing rotations.
  plHPB.Rotate_HPB(ANGLE3D(10, 5, 0));
  EXPECT_EQ(plHPB.pl_OrientationAngle, ANGLE3D(10, 35, 0));

  // Lerping goes the short way round: from 170 to -170 passes 180, not 0.
  CPlacement3D plLerp;
  // The difference -340 becomes 20 once normalised; half of it added to 170 gives 180.
  plLerp.Lerp(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(170, 0, 0)), CPlacement3D(FLOAT3D(2, 0, 0), ANGLE3D(-170, 0, 0)), 0.5f);
  ExpectNear(plLerp.pl_PositionVector, FLOAT3D(1, 0, 0), EPS, "lerp position");
  ExpectSameAngles(plLerp.pl_OrientationAngle, ANGLE3D(180, 0, 0), 1e-3f, "lerp angles");
}

TEST(MathBox, EmptyByDefaultAndGrowing) {
  FLOATaabbox3D box;
  EXPECT_TRUE(box.IsEmpty());
  for (int i = 1; i <= 3; i++) {
    // The limits start inside out, so the first point wins both comparisons and becomes both
    // corners.
    EXPECT_EQ(box.minvect(i), 3.0e38f);
    EXPECT_EQ(box.maxvect(i), -3.0e38f);
  }
  EXPECT_FALSE(box.HasContactWith(FLOATaabbox3D(FLOAT3D(0, 0, 0), FLOAT3D(1, 1, 1))));
  box |= FLOAT3D(1, 2, 3);
  EXPECT_FALSE(box.IsEmpty());
  EXPECT_EQ(box.minvect, FLOAT3D(1, 2, 3));
  EXPECT_EQ(box.maxvect, FLOAT3D(1, 2, 3));
  box |= FLOATaabbox3D();  // an empty box adds nothing
  EXPECT_EQ(box.maxvect, FLOAT3D(1, 2, 3));
  box |= FLOATaabbox3D(FLOAT3D(4, 0, 3), FLOAT3D(-1, 5, 3));  // corners in any order
  EXPECT_EQ(box.minvect, FLOAT3D(-1, 0, 3));
  EXPECT_EQ(box.maxvect, FLOAT3D(4, 5, 3));
  EXPECT_EQ(box.Center(), FLOAT3D(1.5f, 2.5f, 3));
  EXPECT_EQ(box.Size(), FLOAT3D(5, 5, 0));
}

TEST(MathBox, ContactExpandStretch) {
  const FLOATaabbox3D box(FLOAT3D(0, 0, 0), FLOAT3D(2, 2, 2));
  EXPECT_TRUE(box.HasContactWith(FLOATaabbox3D(FLOAT3D(2, 2, 2), FLOAT3D(3, 3, 3))));  // touching corners
  EXPECT_FALSE(box.HasContactWith(FLOATaabbox3D(FLOAT3D(2.01f, 0, 0), FLOAT3D(3, 1, 1))));
  EXPECT_TRUE(box.HasContactWith(FLOAT3D(2, 1, 0)));
  EXPECT_FALSE(box.HasContactWith(FLOAT3D(1, -0.01f, 1)));
  FLOATaabbox3D boxE = box;
  boxE.Expand(0.5f);
  EXPECT_EQ(boxE.minvect, FLOAT3D(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(boxE.maxvect, FLOAT3D(2.5f, 2.5f, 2.5f));
  FLOATaabbox3D boxS(FLOAT3D(-1, 1, 2), FLOAT3D(1, 3, 4));
  // Scales each axis about the origin. A negative factor swaps the ends: y from 1 to 3 times -1
  // must be stored as -3 to -1.
  boxS.StretchByVector(FLOAT3D(2, -1, 0.5f));
  EXPECT_EQ(boxS.minvect, FLOAT3D(-2, -3, 1));
  EXPECT_EQ(boxS.maxvect, FLOAT3D(2, -1, 2));
}

TEST(MathPlane, DistanceProjectionReflection) {
  const FLOATplane3D pl(FLOAT3D(0, 1, 0), FLOAT3D(5, 2, -3));  // the floor at height 2
  // The distance is the normal dotted with the given point, 0 * 5 + 1 * 2 + 0 * -3 = 2. Point
  // distances are signed: height 5 gives 3, height 0 gives -2.
  EXPECT_FLOAT_EQ(pl.pl_distance, 2);
  EXPECT_FLOAT_EQ(pl.PointDistance(FLOAT3D(7, 5, 1)), 3);
  EXPECT_FLOAT_EQ(pl.PointDistance(FLOAT3D(0, 0, 0)), -2);
  EXPECT_EQ(pl.ProjectPoint(FLOAT3D(7, 5, 1)), FLOAT3D(7, 2, 1));
  EXPECT_EQ(pl.ReflectDirectionVector(FLOAT3D(1, -1, 0)), FLOAT3D(1, 1, 0));
  const FLOAT s = std::sqrt(0.5f);
  const FLOATplane3D plSlope(FLOAT3D(s, s, 0), FLOAT3D(0, 0, 0));
  // The direction dotted with the normal is -s; taking away twice that along the normal gives (-1
  // + 1, 1, 0).
  ExpectNear(plSlope.ReflectDirectionVector(FLOAT3D(-1, 0, 0)), FLOAT3D(0, 1, 0), EPS, "slope");
  EXPECT_NEAR(plSlope.PointDistance(plSlope.ProjectPoint(FLOAT3D(3, -1, 4))), 0, EPS);
}
