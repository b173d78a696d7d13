#pragma once
// Scalar helpers. Angles are in degrees everywhere: the trigonometric functions take and return degrees.
#include <Engine/Base/Types.h>
#include <cmath>
#include <type_traits>

constexpr FLOAT PI = 3.14159265358979323846f;
constexpr DOUBLE PI_DOUBLE = 3.14159265358979323846;

// Degrees to radians and back.
inline FLOAT RadAngle(ANGLE a) { return (FLOAT)((DOUBLE)a * (PI_DOUBLE / 180.0)); }
inline ANGLE AngleRad(FLOAT fRad) { return (ANGLE)((DOUBLE)fRad * (180.0 / PI_DOUBLE)); }

// Sine and cosine with the angle reduced to within 45 degrees of a multiple of 90 first, so the multiples of
// 90 come out exact (Cos(90) is 0, not -4e-8) and the axes the rotation code builds are clean.
inline void SinCos(ANGLE a, FLOAT &fSin, FLOAT &fCos) {
  DOUBLE d = std::fmod((DOUBLE)a, 360.0);
  if (!std::isfinite(d)) {
    fSin = fCos = (FLOAT)d;
    return;
  }
  DOUBLE q = std::nearbyint(d / 90.0);
  DOUBLE r = (d - q * 90.0) * (PI_DOUBLE / 180.0);
  DOUBLE s = std::sin(r), c = std::cos(r);
  switch (((int)q % 4 + 4) % 4) {
    case 0: fSin = (FLOAT)s; fCos = (FLOAT)c; break;
    case 1: fSin = (FLOAT)c; fCos = (FLOAT)-s; break;
    case 2: fSin = (FLOAT)-s; fCos = (FLOAT)-c; break;
    default: fSin = (FLOAT)-c; fCos = (FLOAT)s; break;
  }
}
inline FLOAT Sin(ANGLE a) { FLOAT s, c; SinCos(a, s, c); return s; }
inline FLOAT Cos(ANGLE a) { FLOAT s, c; SinCos(a, s, c); return c; }
inline FLOAT Tan(ANGLE a) { FLOAT s, c; SinCos(a, s, c); return s / c; }

// Inverse functions return degrees; arguments outside -1..1 are clamped rather than giving NaN.
inline ANGLE ASin(FLOAT f) { return AngleRad((FLOAT)std::asin(f < -1 ? -1.0 : f > 1 ? 1.0 : (DOUBLE)f)); }
inline ANGLE ACos(FLOAT f) { return AngleRad((FLOAT)std::acos(f < -1 ? -1.0 : f > 1 ? 1.0 : (DOUBLE)f)); }
inline ANGLE ATan(FLOAT f) { return AngleRad((FLOAT)std::atan((DOUBLE)f)); }
inline ANGLE ATan2(FLOAT y, FLOAT x) { return AngleRad((FLOAT)std::atan2((DOUBLE)y, (DOUBLE)x)); }

// The square root of a negative number (a rounding error below 0) is 0.
inline FLOAT Sqrt(FLOAT f) { return f > 0 ? std::sqrt(f) : 0.0f; }
inline DOUBLE Sqrt(DOUBLE f) { return f > 0 ? std::sqrt(f) : 0.0; }

template <class Type>
inline Type Abs(Type x) { return x < Type(0) ? -x : x; }
template <class Type>
inline Type Sgn(Type x) { return x > Type(0) ? Type(1) : x < Type(0) ? Type(-1) : Type(0); }

// The limits take the type of the value, so Clamp(fHealth, 0, 100) compiles.
template <class Type>
inline Type Clamp(Type x, std::type_identity_t<Type> lo, std::type_identity_t<Type> hi) {
  return x < lo ? lo : x > hi ? hi : x;
}
template <class Type>
inline Type ClampUp(Type x, std::type_identity_t<Type> hi) { return x > hi ? hi : x; }
template <class Type>
inline Type ClampDn(Type x, std::type_identity_t<Type> lo) { return x < lo ? lo : x; }

// a for f = 0, b for f = 1; works for scalars and vectors.
template <class Type, class Factor>
inline Type Lerp(const Type &a, const std::type_identity_t<Type> &b, Factor f) {
  return a + (b - a) * f;
}

// Into (-180, 180]: 180 stays 180, -180 becomes 180.
inline ANGLE NormalizeAngle(ANGLE a) {
  DOUBLE d = std::fmod((DOUBLE)a, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return (ANGLE)d;
}
