#pragma once
// The steps a procedure is written with. A procedure is split into steps at every wait and every call,
// each step a state of its own, and each step's handler is one line of this vocabulary:
//
//   return vl::GoOn(*this, stNext);                          go on at once
//   return vl::WaitFor(*this, tmWait, stWait);               wait tmWait seconds in the step stWait
//   return vl::WaitForEvents(*this, stWait);                 wait without a timeout in the step stWait
//   return vl::WaitForever(*this);                           wait for nothing (VL_WAIT_FOREVER)
//   return vl::OnTimer(*this, __eeInput, stNext);            the wait: the timer goes on
//   return vl::OnTimer(*this, __eeInput, stNext, [&] {...}); the same, doing what each tick does first
//   return vl::OnEvent<EStop>(*this, __eeInput, stNext);     a wait that goes on at one event
//   return vl::CallThen(*this, __eeInput, stProc, stNext);   call, go on when it returns (EReturn)
//   return vl::CallThen<EEnd>(*this, __eeInput, stProc, stNext);   ... when it ends (EEnd)
//   return vl::Done(*this);                                  return EReturn (or the event given)
//
// Where a step goes on, a lambda may stand for the next state: it runs in its place and leaves the step
// in the same vocabulary (`[&] { return vl::WaitFor(*this, 2.0f, stWaitAgain); }`).
//
// Going on enters the next step with EInternal; starting a wait enters its step with EBegin. A wait
// takes either as its start, and a call step makes its call on either, so a step may go on straight into
// a call. A wait or call step passes every event it does not name down to the procedure that called
// this one (damage and deaths reach the framework while an attack waits). A wait that names events of
// its own handles them first and hands the rest to OnTimer or OnEvent.
//
// The entity is a template parameter: classes that route Jump and Call (the weapons) hide the engine's.
#include <Engine/Engine.h>
#include <type_traits>
#include <utility>

namespace vl {

// The events a step is entered with: by a step going on, or by the start of a wait or call.
inline bool IsStepEntry(const CEntityEvent &ee) { return ee.Is<EBegin>() || ee.Is<EInternal>(); }

template <class E> BOOL GoOn(E &en, SLONG slNext) {
  en.Jump(slNext, FALSE, EInternal());
  return TRUE;
}

// Where a step goes on: a state, or a lambda that leaves the step itself.
template <class E, class Then> BOOL Continue(E &en, Then &&then) {
  if constexpr (std::is_convertible_v<Then, SLONG>) {
    return GoOn(en, (SLONG)then);
  } else {
    static_assert(std::is_invocable_r_v<BOOL, Then>, "a step goes on to a state or by a lambda returning a step");
    return then();
  }
}

// A delay of 0 or less still waits: the timer fires in the next tick.
template <class E> BOOL WaitFor(E &en, TIME tmWait, SLONG slWait) {
  en.SetTimerAfter(tmWait);
  en.Jump(slWait, FALSE, EBegin());
  return TRUE;
}

template <class E> BOOL WaitForEvents(E &en, SLONG slWait) {
  en.SetTimerAt(-1.0);
  en.Jump(slWait, FALSE, EBegin());
  return TRUE;
}

// Enters the class's wait without end (VL_WAIT_FOREVER).
template <class E> BOOL WaitForever(E &en) { return WaitForEvents(en, E::stWaitForever); }

// A wait that goes on at the event Ev; its start is taken, everything else passes down.
template <class Ev, class E, class Then> BOOL OnEvent(E &en, const CEntityEvent &ee, Then &&then) {
  if (IsStepEntry(ee)) return TRUE;
  if (!ee.Is<Ev>()) return FALSE;
  return Continue(en, std::forward<Then>(then));
}

template <class E, class Then> BOOL OnTimer(E &en, const CEntityEvent &ee, Then &&then) {
  return OnEvent<ETimer>(en, ee, std::forward<Then>(then));
}

// A tick of a loop: what the tick does, then the step it goes on to.
template <class E, class Action> BOOL OnTimer(E &en, const CEntityEvent &ee, SLONG slNext, Action &&action) {
  static_assert(std::is_invocable_v<Action>, "a tick's action takes nothing");
  if (IsStepEntry(ee)) return TRUE;
  if (!ee.Is<ETimer>()) return FALSE;
  action();
  return GoOn(en, slNext);
}

// Calls the procedure when entered and goes on when the awaited event (EReturn, or the EEnd such
// procedures end with) comes back from it.
template <class Ev = EReturn, class E, class Then> BOOL CallThen(E &en, const CEntityEvent &ee, SLONG slProcedure, Then &&then) {
  if (IsStepEntry(ee)) {
    en.Call(slProcedure, TRUE, EVoid());
    return TRUE;
  }
  if (!ee.Is<Ev>()) return FALSE;
  return Continue(en, std::forward<Then>(then));
}

// The procedure ends: its caller gets the event (from Main the machine ends).
template <class E> BOOL Done(E &en, const CEntityEvent &eeReturn = EReturn()) {
  en.Return(eeReturn);
  return TRUE;
}

}  // namespace vl
