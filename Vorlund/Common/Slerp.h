#pragma once
// Orientations interpolated between ticks by quaternion slerp along the shorter arc, with the straight
// blend taken when the two lie so close that the sine of their angle would divide by almost nothing.
#include <Engine/Engine.h>
#include <algorithm>
#include <cmath>

namespace vl {

inline FLOATquat3D Slerp(const FLOATquat3D &qFrom, FLOATquat3D qTo, FLOAT t) {
  FLOAT fDot = qFrom % qTo;
  if (fDot < 0) {
    qTo = -qTo;
    fDot = -fDot;
  }
  FLOAT fFrom = 1.0f - t, fTo = t;
  if (1.0f - fDot > 0.001f) {
    const FLOAT fOmega = std::acos(std::min(fDot, 1.0f));
    const FLOAT fSin = std::sin(fOmega);
    fFrom = std::sin((1.0f - t) * fOmega) / fSin;
    fTo = std::sin(t * fOmega) / fSin;
  }
  return qFrom * fFrom + qTo * fTo;
}

}  // namespace vl
