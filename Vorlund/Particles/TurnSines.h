#pragma once
// The sine and cosine of a number of whole turns without a call, for renderers that take one or two per
// particle every frame.
#include <Engine/Base/Types.h>
#include <bit>

namespace vl::particles {

// The sine and cosine of so many turns (t x 360 degrees). Renderers take one or two a particle every frame,
// so they are worked out in straight-line steps rather than by a call: the turns fall to the nearest quarter,
// leaving at most an eighth of one either side (exactly, whole turns and all), where the series of its sine
// and cosine to the 9th and 10th power are exact in single precision; the quarter turns them round.
struct TurnSines {
  FLOAT ts_fSin, ts_fCos;
};
namespace turn_series {
constexpr DOUBLE TAU = 6.283185307179586;
// The series' coefficients by the power of the turn fraction r (x = 2 pi r).
constexpr FLOAT SIN1 = (FLOAT)TAU, SIN3 = (FLOAT)(-TAU * TAU * TAU / 6.0),
                SIN5 = (FLOAT)(TAU * TAU * TAU * TAU * TAU / 120.0),
                SIN7 = (FLOAT)(-TAU * TAU * TAU * TAU * TAU * TAU * TAU / 5040.0),
                SIN9 = (FLOAT)(TAU * TAU * TAU * TAU * TAU * TAU * TAU * TAU * TAU / 362880.0);
constexpr FLOAT COS2 = (FLOAT)(-TAU * TAU / 2.0), COS4 = (FLOAT)(TAU * TAU * TAU * TAU / 24.0),
                COS6 = (FLOAT)(-TAU * TAU * TAU * TAU * TAU * TAU / 720.0),
                COS8 = (FLOAT)(TAU * TAU * TAU * TAU * TAU * TAU * TAU * TAU / 40320.0),
                COS10 = (FLOAT)(-TAU * TAU * TAU * TAU * TAU * TAU * TAU * TAU * TAU * TAU / 3628800.0);
// Adding 1.5 x 2^23 rounds a float below 2^22 in size to a whole number, which then sits in the sum's low
// bits: the nearest quarter, with no conversion to test (the steps run four particles at a time). Far
// beyond any turn drawn here, or for not a number, the result is what the float says, not undefined.
constexpr FLOAT QUARTER_SHIFT = 12582912.0f;
}  // namespace turn_series
inline TurnSines TurnSinCos(FLOAT fTurns) {
  using namespace turn_series;
  const FLOAT fShifted = fTurns * 4.0f + QUARTER_SHIFT;
  const ULONG ulQuarter = std::bit_cast<ULONG>(fShifted);
  const FLOAT r = fTurns - (fShifted - QUARTER_SHIFT) * 0.25f;
  const FLOAT r2 = r * r;
  const FLOAT fSin = r * (SIN1 + r2 * (SIN3 + r2 * (SIN5 + r2 * (SIN7 + r2 * SIN9))));
  const FLOAT fCos = 1.0f + r2 * (COS2 + r2 * (COS4 + r2 * (COS6 + r2 * (COS8 + r2 * COS10))));
  // Which quarter is a random pick per particle, so it turns (s, c) by bits rather than by branches: an odd
  // quarter swaps them, and a quarter turn takes (s, c) to (c, -s), a half turn to (-s, -c).
  const ULONG ulSwap = 0u - (ulQuarter & 1u);
  const ULONG ulSin = std::bit_cast<ULONG>(fSin), ulCos = std::bit_cast<ULONG>(fCos);
  const ULONG ulS = (ulSin & ~ulSwap) | (ulCos & ulSwap), ulC = (ulCos & ~ulSwap) | (ulSin & ulSwap);
  const ULONG ulNegSin = (ulQuarter & 2u) << 30, ulNegCos = ((ulQuarter + 1u) & 2u) << 30;
  return TurnSines{.ts_fSin = std::bit_cast<FLOAT>(ulS ^ ulNegSin), .ts_fCos = std::bit_cast<FLOAT>(ulC ^ ulNegCos)};
}

}  // namespace vl::particles
