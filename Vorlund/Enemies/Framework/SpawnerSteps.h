#pragma once
// The small steps the spawners' procedures are made of: go on, wait, call and go on.
#include <Vorlund/Common/Global.h>

namespace vl::steps {

// Enters the next step as a wait is entered, so that a step which calls on its start calls.
template <class E> BOOL Go(E &en, SLONG slNext) {
  en.Jump(slNext, FALSE, EBegin());
  return TRUE;
}
// Sets the timer and enters the wait.
template <class E> BOOL Wait(E &en, FLOAT tmWait, SLONG slWait) {
  en.SetTimerAfter(tmWait);
  en.Jump(slWait, FALSE, EBegin());
  return TRUE;
}
// A wait that takes its start and its timer, and passes every other event down.
template <class E> BOOL OnTimer(E &en, const CEntityEvent &ee, SLONG slNext) {
  if (ee.Is<EBegin>()) return TRUE;
  if (ee.ee_slEvent != EVENTCODE_ETimer) return FALSE;
  return Go(en, slNext);
}
// Calls a procedure on entry and goes on when it returns; other events pass down.
template <class E> BOOL CallThen(E &en, const CEntityEvent &ee, SLONG slProcedure, SLONG slNext) {
  if (ee.Is<EBegin>()) {
    en.Call(slProcedure, TRUE, EVoid());
    return TRUE;
  }
  if (!ee.Is<EReturn>()) return FALSE;
  return Go(en, slNext);
}
// Reports an event as handled and does nothing: the ends of endless loops.
inline BOOL Unreached() { return TRUE; }

}  // namespace vl::steps
