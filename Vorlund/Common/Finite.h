#pragma once
// What a class computes from a level's numbers stays a number, however far out the level sets them:
// the sum or quotient is taken in double and stops at the largest float, a span of time is never
// shorter than the tick it is played in, and what is not a number falls back to what the caller names.
// A value that is not finite would be saved, and a save holding one cannot be loaded again.
#include <Engine/Engine.h>
#include <cfloat>
#include <cmath>

namespace vl {

inline FLOAT FiniteFloat(DOUBLE d, FLOAT fOr = 0.0f) {
  if (!(d == d)) return fOr;
  return d > (DOUBLE)FLT_MAX ? FLT_MAX : d < -(DOUBLE)FLT_MAX ? -FLT_MAX : (FLOAT)d;
}
inline FLOAT3D FiniteVector(DOUBLE d1, DOUBLE d2, DOUBLE d3) {
  return FLOAT3D(FiniteFloat(d1), FiniteFloat(d2), FiniteFloat(d3));
}

// A value as the game has always computed it in floats, where that is finite; where the float overflows
// (or a sum of infinities makes no number), the same taken in double and held within a float. Normal
// values keep their every bit.
inline FLOAT FloatOr(FLOAT fAsFloat, DOUBLE dInDouble) { return std::isfinite(fAsFloat) ? fAsFloat : FiniteFloat(dInDouble); }

// The product of two settings, such as a speed and its damping, held within a float.
inline FLOAT FiniteProduct(FLOAT a, FLOAT b) { return FiniteFloat((DOUBLE)a * (DOUBLE)b); }

// An amount per second of a span the level gives: a span shorter than a tick takes one tick; the span's
// sign stays (a negative time turns the other way).
inline FLOAT PerSpan(FLOAT fAmount, FLOAT fSeconds) {
  const DOUBLE dTick = (DOUBLE)CTimer::TickQuantum;
  const DOUBLE dSeconds = std::fabs((DOUBLE)fSeconds) < dTick ? (fSeconds < 0 ? -dTick : dTick) : (DOUBLE)fSeconds;
  return FiniteFloat((DOUBLE)fAmount / dSeconds);
}

// A float compared with a whole bound: its whole part as a float, so a value past what an INDEX holds
// is not converted (1000.7 is 1000; 3e38 stays 3e38; NaN is 0).
inline FLOAT WholePart(FLOAT f) { return f == f ? std::trunc(f) : 0.0f; }

}  // namespace vl
