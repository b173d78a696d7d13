#pragma once
// Game time: a fixed tick of 0.05 s; the current tick's time is tick count x quantum.
#include <Engine/Base/Types.h>

class ENGINE_API CTimer {
public:
  static constexpr TIME TickQuantum = 0.05;
  // Two times within this much are the same time: a tick's time summed in steps, or kept in a FLOAT
  // field, may sit a hair off it (10 x 0.05 meets a wait of 0.5).
  static constexpr TIME TimeEpsilon = 1e-4;
  INDEX tm_iTick = 0;          // ticks run so far in the current world
  FLOAT tm_fLerpFactor = 1.0f;  // where the rendered frame lies between the last two ticks
  FLOAT tm_fLerpFactor2 = 1.0f;
  // Counts per second of the processor's time-stamp counter (ReadTimeStampCounter). The module finds it
  // as the timer's first 64-bit field: keep it first. Not saved.
  static constexpr SQUAD DefaultCPUSpeedHZ = 1000000000;  // 1 GHz
  SQUAD tm_llCPUSpeedHZ = DefaultCPUSpeedHZ;
  DOUBLE tm_tmRealTime = 0;    // real-time clock stand-in: one quantum more with every tick, saved with the world
  FLOAT tm_fRealTimeFactor = 1.0f;

  TIME CurrentTick() const { return tm_iTick * TickQuantum; }
  TIME GetLerpedCurrentTick() const { return (tm_iTick - 1 + tm_fLerpFactor) * TickQuantum; }
  FLOAT GetLerpFactor() const { return tm_fLerpFactor; }
  FLOAT GetLerpFactor2() const { return tm_fLerpFactor2; }
  DOUBLE GetRealTimeTick() const { return tm_tmRealTime; }
  // The fine real-time clock, in seconds. There is no processor clock here: it is the real-time clock
  // above, so what is measured with it comes out the same on every run.
  DOUBLE GetHighPrecisionTimer() const { return tm_tmRealTime; }

  // The calendar a game reads (the second since 1970 its statistics date from). It starts at
  // tm_sqCalendarStart and goes on with the real-time clock above, so that two runs save the same bytes;
  // the host may ask for another start, or for the computer's own clock.
  static constexpr SQUAD DefaultCalendarStart = 946684800;  // 2000-01-01 00:00:00 UTC
  SQUAD tm_sqCalendarStart = DefaultCalendarStart;
  BOOL tm_bRealCalendar = FALSE;
  SQUAD GetCalendarSecond() const;
};
ENGINE_API extern CTimer *_pTimer;

// The processor's time-stamp counter. There is no processor clock here: it follows the real-time clock
// stand-in, tm_tmRealTime x tm_llCPUSpeedHZ (to the nearest count), so it comes out the same on every run. A test
// or the host may set it: from then on it gives that value, until set again or cleared.
ENGINE_API UQUAD ReadTimeStampCounter();
ENGINE_API void SetTimeStampCounter(UQUAD uqCounter);
ENGINE_API void ClearTimeStampCounter();

// The module's "rand()": a 15-bit linear congruential generator, 0..32767, seed 1, kept with saves.
ENGINE_API INDEX Rand15();
ENGINE_API void SRand15(ULONG ulSeed);
ENGINE_API ULONG GetRand15State();
ENGINE_API void SetRand15State(ULONG ulState);
