#pragma once
// The life of a holder whose text the player draws over the game view (the credits holder, the scroll
// holder): it checks its file once the level has begun, waits for EStart, announces itself to the world
// settings controller, runs its real-time clock a tick at a time until EStop (or its own end), withdraws,
// and fires its end target. Each class hands its own states and answers what differs:
//
//   BOOL ReadText();                       reads the file into the holder's own list; FALSE when refused
//   void RefuseText();                     what the class says about a file it refuses at start-up
//   void ForgetText();                     empties the holder's list
//   BOOL RunIsOver() const;                the running loop ends by itself
//   static E Announcement(BOOL, CEntity*); the ECredits or EScroll that tells the controller
//   CEntity *EndTarget();                  fired when the run is over
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Logic/RealTime.h>
#include <Vorlund/World/WorldSettingsController.h>

namespace vl::screentext {

// Events of the level's first moments are lost: the holder waits so long before it reads its file.
inline constexpr TIME tmLevelStart = 0.05;

template <class C> BOOL Main(C &en) {
  vl::InitAsEditorOnly(en, C::MODEL_HOLDER, C::TEXTURE_HOLDER);
  return vl::WaitFor(en, tmLevelStart, C::stWaitForLevelStart);
}

template <class C> BOOL WaitForLevelStart(C &en, const CEntityEvent &ee) { return vl::OnTimer(en, ee, C::stCheckText); }

// A refused file leaves the holder in the level without a state that takes anything.
template <class C> BOOL CheckText(C &en) {
  if (!en.ReadText()) {
    en.RefuseText();
    en.ForgetText();
    return vl::Done(en);
  }
  en.m_bDataError = FALSE;
  return vl::WaitForEvents(en, C::stWaitForOrders);
}

template <class C> BOOL WaitForOrders(C &en, const CEntityEvent &ee) {
  if (vl::IsStepEntry(ee)) return TRUE;
  if (ee.Is<EStart>()) {
    // A start while running ends the run it interrupts (the call is made from below it) and begins anew.
    if (CWorldSettingsController *pwsc = GetWSC(&en)) {
      en.m_fMyTimer = 0.0f;
      en.m_fMyTimerLast = 0.0f;
      pwsc->SendEvent(C::Announcement(TRUE, &en));
    }
    en.Call(C::stRun, TRUE, EVoid());
    return TRUE;
  }
  if (ee.Is<EStop>()) {
    if (CWorldSettingsController *pwsc = GetWSC(&en)) pwsc->SendEvent(C::Announcement(FALSE, &en));
    en.UnsetTimer();
    return vl::GoOn(en, C::stEnd);
  }
  return FALSE;
}

template <class C> BOOL Run(C &en) { return vl::GoOn(en, C::stRunLoop); }

template <class C> BOOL RunLoop(C &en) {
  if (en.RunIsOver()) return vl::GoOn(en, C::stRunOver);
  return vl::WaitFor(en, CTimer::TickQuantum, C::stRunTick);
}

// Events other than the tick reach the wait for orders below: EStop ends the run, EStart restarts it.
template <class C> BOOL RunTick(C &en, const CEntityEvent &ee) { return vl::OnTimer(en, ee, C::stAdvance); }

template <class C> BOOL Advance(C &en) {
  en.m_fMyTimerLast = en.m_fMyTimer;
  en.m_fMyTimer += vl::RealTimeTick();
  return vl::GoOn(en, C::stRunLoop);
}

template <class C> BOOL RunOver(C &en) { return vl::Done(en, EStop()); }

template <class C> BOOL End(C &en) {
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
