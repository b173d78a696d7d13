#include <Engine/World/Timer.h>
#include <cmath>
#include <ctime>

static CTimer _timer;
CTimer *_pTimer = &_timer;

SQUAD CTimer::GetCalendarSecond() const {
  if (tm_bRealCalendar) return (SQUAD)std::time(nullptr);
  return tm_sqCalendarStart + (SQUAD)tm_tmRealTime;
}

static BOOL _bCounterSet = FALSE;
static UQUAD _uqCounterSet = 0;

UQUAD ReadTimeStampCounter() {
  if (_bCounterSet) return _uqCounterSet;
  // Rounded to the nearest count: a clock summed in steps of a quantum sits a hair off its tick.
  const DOUBLE fCounts = std::floor(_pTimer->tm_tmRealTime * (DOUBLE)_pTimer->tm_llCPUSpeedHZ + 0.5);
  // A clock or a speed below 0, or one that does not fit, reads as the nearest end.
  if (!(fCounts > 0)) return 0;
  if (fCounts >= 18446744073709551615.0) return ~(UQUAD)0;
  return (UQUAD)fCounts;
}

void SetTimeStampCounter(UQUAD uqCounter) {
  _bCounterSet = TRUE;
  _uqCounterSet = uqCounter;
}

void ClearTimeStampCounter() { _bCounterSet = FALSE; }

static ULONG _ulRand15 = 1;

INDEX Rand15() {
  _ulRand15 = _ulRand15 * 214013u + 2531011u;
  return (INDEX)((_ulRand15 >> 16) & 0x7FFF);
}
void SRand15(ULONG ulSeed) { _ulRand15 = ulSeed; }
ULONG GetRand15State() { return _ulRand15; }
void SetRand15State(ULONG ulState) { _ulRand15 = ulState; }
