#include <Engine/Math/Rotation.h>

void MakeRotationMatrix(FLOATmatrix3D &m, const ANGLE3D &a) {
  FLOAT sh, ch, sp, cp, sb, cb;
  SinCos(a(1), sh, ch);
  SinCos(a(2), sp, cp);
  SinCos(a(3), sb, cb);
  // Ry(h) * Rx(p) * Rz(b), multiplied out.
  m(1, 1) = ch * cb + sh * sp * sb;
  m(1, 2) = -ch * sb + sh * sp * cb;
  m(1, 3) = sh * cp;
  m(2, 1) = cp * sb;
  m(2, 2) = cp * cb;
  m(2, 3) = -sp;
  m(3, 1) = -sh * cb + ch * sp * sb;
  m(3, 2) = sh * sb + ch * sp * cb;
  m(3, 3) = ch * cp;
}

void MakeRotationMatrixFast(FLOATmatrix3D &m, const ANGLE3D &a) { MakeRotationMatrix(m, a); }

void MakeInverseRotationMatrix(FLOATmatrix3D &m, const ANGLE3D &a) {
  MakeRotationMatrix(m, a);
  m.Transpose();
}

void MakeInverseRotationMatrixFast(FLOATmatrix3D &m, const ANGLE3D &a) { MakeInverseRotationMatrix(m, a); }

void DecomposeRotationMatrixNoSnap(ANGLE3D &a, const FLOATmatrix3D &m) {
  // m(2,1) = cos p sin b and m(2,2) = cos p cos b, so their length is cos p; taking the pitch from atan2
  // stays accurate near +-90 where asin(-m(2,3)) would not.
  DOUBLE m21 = m(2, 1), m22 = m(2, 2);
  DOUBLE dCosP = std::sqrt(m21 * m21 + m22 * m22);
  ANGLE p = (ANGLE)(std::atan2(-(DOUBLE)m(2, 3), dCosP) * (180.0 / PI_DOUBLE));
  ANGLE h, b;
  if (dCosP > 1e-6) {
    h = (ANGLE)(std::atan2((DOUBLE)m(1, 3), (DOUBLE)m(3, 3)) * (180.0 / PI_DOUBLE));
    b = (ANGLE)(std::atan2(m21, m22) * (180.0 / PI_DOUBLE));
  } else {
    // Gimbal lock: with banking 0, m(1,1) = cos h and m(3,1) = -sin h.
    h = (ANGLE)(std::atan2(-(DOUBLE)m(3, 1), (DOUBLE)m(1, 1)) * (180.0 / PI_DOUBLE));
    b = 0.0f;
  }
  // atan2 gives -180 for a negative zero; the range is (-180, 180].
  a = ANGLE3D(NormalizeAngle(h) + 0.0f, p + 0.0f, NormalizeAngle(b) + 0.0f);
}

static ANGLE Snap(ANGLE a) {
  FLOAT fRound = std::nearbyint(a);
  return std::fabs(a - fRound) < 1e-3f ? fRound + 0.0f : a;
}

void DecomposeRotationMatrix(ANGLE3D &a, const FLOATmatrix3D &m) {
  DecomposeRotationMatrixNoSnap(a, m);
  for (int i = 1; i <= 3; i++) a(i) = NormalizeAngle(Snap(a(i)));
}

void AnglesToDirectionVector(const ANGLE3D &a, FLOAT3D &v) {
  FLOAT sh, ch, sp, cp;
  SinCos(a(1), sh, ch);
  SinCos(a(2), sp, cp);
  v = FLOAT3D(-sh * cp, sp, -ch * cp);
}

void DirectionVectorToAnglesNoSnap(const FLOAT3D &v, ANGLE3D &a) {
  DOUBLE x = v(1), y = v(2), z = v(3);
  DOUBLE dHorizontal = std::sqrt(x * x + z * z);
  ANGLE h = dHorizontal > 0 ? (ANGLE)(std::atan2(-x, -z) * (180.0 / PI_DOUBLE)) : 0.0f;
  ANGLE p = (dHorizontal > 0 || y != 0) ? (ANGLE)(std::atan2(y, dHorizontal) * (180.0 / PI_DOUBLE)) : 0.0f;
  a = ANGLE3D(NormalizeAngle(h) + 0.0f, p + 0.0f, 0.0f);
}

void DirectionVectorToAngles(const FLOAT3D &v, ANGLE3D &a) {
  DirectionVectorToAnglesNoSnap(v, a);
  a(1) = NormalizeAngle(Snap(a(1)));
  a(2) = Snap(a(2));
}

void UpVectorToAngles(const FLOAT3D &v, ANGLE3D &a) {
  // With banking 0 the up axis is (sin h sin p, cos p, cos h sin p): pick h and p (p in 0..180) to match,
  // then decompose the matrix so that the angles come back in the usual ranges.
  DOUBLE x = v(1), y = v(2), z = v(3);
  DOUBLE dHorizontal = std::sqrt(x * x + z * z);
  if (dHorizontal == 0 && y == 0) {
    a = ANGLE3D(0, 0, 0);
    return;
  }
  ANGLE h = dHorizontal > 0 ? (ANGLE)(std::atan2(x, z) * (180.0 / PI_DOUBLE)) : 0.0f;
  ANGLE p = (ANGLE)(std::atan2(dHorizontal, y) * (180.0 / PI_DOUBLE));
  FLOATmatrix3D m;
  MakeRotationMatrix(m, ANGLE3D(h, p, 0));
  DecomposeRotationMatrixNoSnap(a, m);
}
