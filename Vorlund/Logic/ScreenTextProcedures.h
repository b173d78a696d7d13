#pragma once
// The life of a holder whose text the player draws over the game view (the credits holder, the scroll
// holder): on the opening it shares with the overlays (HolderOpening.h) it checks its file once the level
// has begun, waits for EStart, shows itself to the world settings controller, runs its real-time clock a
// tick at a time until EStop (or its own end), withdraws, and fires its end target. Each class's state
// table names these steps for its states (VL_STATES_SHARING), and the class answers what differs: Show
// and Hide, and
//
//   BOOL ReadText();                       reads the file into the holder's own list; FALSE when refused
//   void RefuseText();                     what the class says about a file it refuses at start-up
//   void ForgetText();                     empties the holder's list
//   BOOL RunIsOver() const;                the running loop ends by itself
//   CEntity *EndTarget();                  fired when the run is over
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Logic/HolderOpening.h>
#include <Vorlund/Logic/RealTime.h>

namespace vl::screentext {

using opening::Main;

template <class C> BOOL WaitForLevelStart(C &en, const CEntityEvent &__eeInput) {
  return vl::OnTimer(en, __eeInput, C::stCheckText);
}

template <class C> BOOL CheckText(C &en, const CEntityEvent &__eeInput) {
  const BOOL bRead = en.ReadText();
  if (bRead) {
    en.m_bDataError = FALSE;
  } else {
    en.RefuseText();
    en.ForgetText();
  }
  return opening::AfterReading(en, bRead);
}

// A start while running ends the run it interrupts (the call is made from below it) and begins anew.
template <class C> BOOL Start(C &en, CWorldSettingsController *pwsc) {
  if (pwsc != nullptr) {
    en.m_fMyTimer = 0.0f;
    en.m_fMyTimerLast = 0.0f;
    en.Show(*pwsc);
  }
  en.Call(C::stRun, TRUE, EVoid());
  return TRUE;
}

template <class C> BOOL Stop(C &en, CWorldSettingsController *pwsc) {
  if (pwsc != nullptr) en.Hide(*pwsc);
  en.UnsetTimer();
  return vl::GoOn(en, C::stEnd);
}

template <class C> BOOL WaitForOrders(C &en, const CEntityEvent &__eeInput) {
  return opening::WaitForOrders(en, __eeInput, Start<C>, Stop<C>);
}

template <class C> BOOL Run(C &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, C::stRunLoop); }

template <class C> BOOL RunLoop(C &en, const CEntityEvent &__eeInput) {
  if (en.RunIsOver()) return vl::GoOn(en, C::stRunOver);
  return vl::WaitFor(en, CTimer::TickQuantum, C::stRunTick);
}

// Events other than the tick reach the wait for orders below: EStop ends the run, EStart restarts it.
template <class C> BOOL RunTick(C &en, const CEntityEvent &__eeInput) {
  return vl::OnTimer(en, __eeInput, C::stAdvance);
}

template <class C> BOOL Advance(C &en, const CEntityEvent &__eeInput) {
  en.m_fMyTimerLast = en.m_fMyTimer;
  en.m_fMyTimer += vl::RealTimeTick();
  return vl::GoOn(en, C::stRunLoop);
}

template <class C> BOOL RunOver(C &en, const CEntityEvent &__eeInput) { return vl::Done(en, EStop()); }

template <class C> BOOL End(C &en, const CEntityEvent &__eeInput) {
  en.ForgetText();
  if (CEntity *penTarget = en.EndTarget()) SendToTarget(penTarget, EET_TRIGGER, FixupCausedToPlayer(&en, nullptr, FALSE));
  return vl::Done(en);
}

// The drawing time: the clock between its last two ticks, as the frame lies between them.
template <class C> FLOAT DrawingTime(const C &en) {
  const FLOAT f = _pTimer->GetLerpFactor();
  return en.m_fMyTimerLast + f * (en.m_fMyTimer - en.m_fMyTimerLast);
}

}  // namespace vl::screentext
