#pragma once
// Clocks that keep real-time pace whatever the game's speed: the credits and scroll clocks and the time
// controller's fades step by a tick of real time, which is a tick of game time divided by the real-time
// factor (game seconds per real second).
#include <Engine/Engine.h>
#include <algorithm>

namespace vl {

// The slowest the game may run: a factor of 0 or less would stop the game's time while these clocks
// divide by it.
inline constexpr FLOAT fMinRealTimeFactor = 0.01f;

inline FLOAT AtLeastMinRealTimeFactor(FLOAT fFactor) {
  return fFactor >= fMinRealTimeFactor ? fFactor : fMinRealTimeFactor;  // what is not a number too
}

// The real time one tick of game time takes now.
inline FLOAT RealTimeTick() {
  return (FLOAT)CTimer::TickQuantum / AtLeastMinRealTimeFactor(_pNetwork->GetRealTimeFactor());
}

}  // namespace vl
