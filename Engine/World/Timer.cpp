#include <Engine/World/Timer.h>
#include <ctime>

static CTimer _timer;
CTimer *_pTimer = &_timer;

SQUAD CTimer::GetCalendarSecond() const {
  if (tm_bRealCalendar) return (SQUAD)std::time(nullptr);
  return tm_sqCalendarStart + (SQUAD)tm_tmRealTime;
}

static ULONG _ulRand15 = 1;

INDEX Rand15() {
  _ulRand15 = _ulRand15 * 214013u + 2531011u;
  return (INDEX)((_ulRand15 >> 16) & 0x7FFF);
}
void SRand15(ULONG ulSeed) { _ulRand15 = ulSeed; }
ULONG GetRand15State() { return _ulRand15; }
void SetRand15State(ULONG ulState) { _ulRand15 = ulState; }
