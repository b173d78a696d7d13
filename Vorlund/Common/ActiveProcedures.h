#pragma once
// The shape every logic entity with an "Active" property shares (kept in Common, as the movers that an
// "Active" switches use Switched too): an active state whose wait switches off on EDeactivate, an inactive
// state whose wait takes nothing but EActivate, and the firing wait that takes every event but EDeactivate.
// Each class keeps "Active" in m_bActive and hands its own state IDs (stActive, stActiveWait, stInactive,
// stInactiveLoop, stInactiveWait); its state table names these steps for its states (VL_STATES_SHARING),
// and a wait of its own that takes events of its own handles them first and hands the rest to the step
// here.
#include <Vorlund/Common/Steps.h>

namespace vl::active {

// Into the state that "Active" names: the end of Main, or of the wait for the level's start.
template <class C> BOOL Start(C &en, const CEntityEvent &__eeInput) {
  en.Jump(en.m_bActive ? C::stActive : C::stInactive, TRUE, EVoid());
  return TRUE;
}

// The active state waits without a time-out; its wait is entered with EBegin, each time it is entered,
// which is what starts a class's "Auto start".
template <class C> BOOL Active(C &en, const CEntityEvent &__eeInput) { return vl::WaitForEvents(en, C::stActiveWait); }

// The active state's wait, for the events the class does not take itself: EDeactivate switches the
// entity off wherever it stands (a firing procedure above ends); every other event is not handled.
template <class C> BOOL ActiveWait(C &en, const CEntityEvent &__eeInput) {
  if (!__eeInput.Is<EDeactivate>()) return FALSE;
  en.m_bActive = FALSE;
  en.Jump(C::stInactive, TRUE, EVoid());
  return TRUE;
}

template <class C> BOOL Inactive(C &en, const CEntityEvent &__eeInput) { return vl::GoOn(en, C::stInactiveLoop); }
template <class C> BOOL InactiveLoop(C &en, const CEntityEvent &__eeInput) {
  return vl::WaitForEvents(en, C::stInactiveWait);
}

// Switched off, the entity takes every event and answers only EActivate.
template <class C> BOOL InactiveWait(C &en, const CEntityEvent &__eeInput) {
  if (!__eeInput.Is<EActivate>()) return TRUE;
  en.m_bActive = TRUE;
  en.Jump(C::stActive, TRUE, EVoid());
  return TRUE;
}

// The wait of a firing procedure, going on to slNext, which the table's row gives
// (VL_SHARED_STEP_AS(NormalWait, ..., FiringWait, CTrigger2::stNormalWaitOver)): EDeactivate passes down
// to the active state, which switches off and so abandons the firing; every other event is taken and
// lost, triggers included.
template <class C, SLONG slNext> BOOL FiringWait(C &en, const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EDeactivate>()) return FALSE;
  vl::OnTimer(en, __eeInput, [&] {
    en.UnsetTimer();
    return vl::GoOn(en, slNext);
  });
  return TRUE;
}

// Not a step: for a wait of a loop that runs on whether active or not, where "Active" only says whether
// its steps do their work. EActivate and EDeactivate set it and are taken (TRUE); any other event is
// left to the caller.
template <class C> BOOL Switched(C &en, const CEntityEvent &ee) {
  if (ee.Is<EActivate>()) en.m_bActive = TRUE;
  else if (ee.Is<EDeactivate>()) en.m_bActive = FALSE;
  else return FALSE;
  return TRUE;
}

}  // namespace vl::active
