#include <Vorlund/Common/Quaternions.h>
#include <algorithm>
#include <cmath>

namespace {
// Below this a sine is taken for zero: the formulas that divide by it fall back to their first-order form.
constexpr FLOAT QUAT_EPSILON = 0.001f;
}  // namespace

FLOATquat3D QuatFromMatrix(const FLOATmatrix3D &m) {
  FLOATquat3D q;
  q.FromMatrix(m);
  return q;
}

FLOATquat3D QuatSub(const FLOATquat3D &a, const FLOATquat3D &b) { return a - b; }

FLOATquat3D QuatDivScalar(const FLOATquat3D &q, FLOAT s) { return q / s; }

FLOATquat3D QuatLog(const FLOATquat3D &q) {
  if (std::fabs(q.q_w) >= 1.0f) return FLOATquat3D(0, q.q_x, q.q_y, q.q_z);
  const FLOAT fAngle = std::acos(q.q_w);
  const FLOAT fSin = std::sin(fAngle);
  if (std::fabs(fSin) < QUAT_EPSILON) return FLOATquat3D(0, q.q_x, q.q_y, q.q_z);
  const FLOAT f = fAngle / fSin;
  return FLOATquat3D(0, q.q_x * f, q.q_y * f, q.q_z * f);
}

FLOATquat3D QuatExp(const FLOATquat3D &v) {
  const FLOAT fAngle = std::sqrt(v.q_x * v.q_x + v.q_y * v.q_y + v.q_z * v.q_z);
  const FLOAT fSin = std::sin(fAngle), fCos = std::cos(fAngle);
  if (std::fabs(fSin) < QUAT_EPSILON) return FLOATquat3D(fCos, v.q_x, v.q_y, v.q_z);
  const FLOAT f = fSin / fAngle;
  return FLOATquat3D(fCos, v.q_x * f, v.q_y * f, v.q_z * f);
}

FLOATquat3D QuatSlerp(FLOAT t, const FLOATquat3D &q1, const FLOATquat3D &q2) {
  FLOATquat3D qTo = q2;
  FLOAT fDot = q1 % q2;
  if (fDot < 0) {
    qTo = -qTo;
    fDot = -fDot;
  }
  // Nearly equal rotations blend straight: the sine of their angle would divide by almost nothing.
  FLOAT fFrom = 1.0f - t, fTo = t;
  if (1.0f - fDot > QUAT_EPSILON) {
    // The acos of a dot a hair above 1 would be NaN: clamped, though the test above keeps such dots out.
    const FLOAT fAngle = std::acos(std::min(fDot, 1.0f));
    const FLOAT fSin = std::sin(fAngle);
    fFrom = std::sin((1.0f - t) * fAngle) / fSin;
    fTo = std::sin(t * fAngle) / fSin;
  }
  return q1 * fFrom + qTo * fTo;
}

FLOATquat3D QuatSquad(FLOAT t, const FLOATquat3D &q1, const FLOATquat3D &q2, const FLOATquat3D &a,
                      const FLOATquat3D &b) {
  return QuatSlerp(2.0f * t * (1.0f - t), QuatSlerp(t, q1, q2), QuatSlerp(t, a, b));
}

FLOATquat3D QuatNegate(const FLOATquat3D &q) { return -q; }

FLOATquat3D QuatConjugate(const FLOATquat3D &q) { return q.Conjugate(); }

FLOAT QuatNorm(const FLOATquat3D &q) { return q.Norm(); }
