#pragma once
// The life of a holder that the player's view draws over the screen with fades (the HUD picture holder,
// the text effect holder and its test copy, the VFX renderer): on the opening it shares with the screen
// texts (HolderOpening.h) it reads its file once the level has begun, waits for EStart, shows itself to
// the world settings controller, fades out on EStop or after a time of its own, and withdraws from the
// controller when the fade is over. Each class's state table names these steps for its states
// (VL_STATES_SHARING), and the class answers what differs: Show and Hide, and
//
//   BOOL ReadFile();                          reads the holder's file at the level's start; FALSE: refused
#include <Vorlund/Logic/HolderOpening.h>

namespace vl::overlay {

// The automatic fade-out time that means none.
inline constexpr FLOAT tmNoAutoFadeOut = -1.0f;

inline FLOAT Now() { return (FLOAT)_pTimer->CurrentTick(); }

// Whether the overlay shows at all: from its start until its fade-out is over.
inline BOOL Shows(FLOAT tmNow, FLOAT tmStarted, FLOAT tmStopped, FLOAT tmFadeOut) {
  return !(tmNow < tmStarted || tmNow > tmStopped + tmFadeOut);
}

// How opaque the overlay is: it fades in from its start and out from its stop, and while the fade-in
// lasts it wins over the fade-out (a stop during the fade-in shows only after it). A fade time of 0
// makes the change at once; what is not a number shows nothing.
inline FLOAT Opacity(FLOAT tmNow, FLOAT tmStarted, FLOAT tmStopped, FLOAT tmFadeIn, FLOAT tmFadeOut) {
  FLOAT r = 1.0f;
  if (tmNow > tmStopped) r = tmNow < tmStopped + tmFadeOut ? 1.0f - (tmNow - tmStopped) / tmFadeOut : 0.0f;
  if (tmNow < tmStarted + tmFadeIn) r = tmNow > tmStarted ? (tmNow - tmStarted) / tmFadeIn : 0.0f;
  return r > 0.0f ? (r < 1.0f ? r : 1.0f) : 0.0f;
}

// White at that opacity.
inline COLOR WhiteAt(FLOAT fOpacity) { return 0xFFFFFF00u | (COLOR)(UBYTE)(fOpacity * 255.0f); }

using opening::Main;

template <class C> BOOL WaitForLevelStart(C &en, const CEntityEvent &__eeInput) {
  return vl::OnTimer(en, __eeInput, C::stReadAtLevelStart);
}

template <class C> BOOL ReadAtLevelStart(C &en, const CEntityEvent &__eeInput) {
  return opening::AfterReading(en, en.ReadFile());
}

// A start while a fade-out runs without an automatic one leaves that fade-out going: it withdraws the
// holder when it is over. EStart does not move the stop time back.
template <class C> BOOL Start(C &en, CWorldSettingsController *pwsc) {
  if (pwsc != nullptr) {
    en.m_tmStarted = Now();
    en.Show(*pwsc);
    if (en.m_tmAutoFadeOut != tmNoAutoFadeOut) en.Call(C::stAutoFadeOut, TRUE, EVoid());
  }
  return TRUE;
}

template <class C> BOOL Stop(C &en, CWorldSettingsController *pwsc) {
  en.Call(C::stFadeOut, TRUE, EVoid());
  return TRUE;
}

// The fade-outs return here.
template <class C> BOOL WaitForOrders(C &en, const CEntityEvent &__eeInput) {
  return opening::WaitForOrders(en, __eeInput, Start<C>, Stop<C>) || __eeInput.Is<EReturn>();
}

template <class C> BOOL AutoFadeOut(C &en, const CEntityEvent &__eeInput) {
  return vl::WaitFor(en, en.m_tmAutoFadeOut, C::stAutoFadeOutWait);
}
template <class C> BOOL AutoFadeOutWait(C &en, const CEntityEvent &__eeInput) {
  return vl::OnTimer(en, __eeInput, C::stAutoFadeOutOver);
}
// The fade-out takes the automatic one's place: its return goes to the wait for orders.
template <class C> BOOL AutoFadeOutOver(C &en, const CEntityEvent &__eeInput) {
  en.Jump(C::stFadeOut, TRUE, EVoid());
  return TRUE;
}

template <class C> BOOL FadeOut(C &en, const CEntityEvent &__eeInput) {
  en.m_tmStopped = Now();
  if (GetWSC(&en) == nullptr) return vl::GoOn(en, C::stFadeOutReturn);
  return vl::WaitFor(en, en.m_tmFadeOut, C::stFadeOutWait);
}
template <class C> BOOL FadeOutWait(C &en, const CEntityEvent &__eeInput) {
  return vl::OnTimer(en, __eeInput, C::stFadeOutOver);
}
template <class C> BOOL FadeOutOver(C &en, const CEntityEvent &__eeInput) {
  if (CWorldSettingsController *pwsc = GetWSC(&en)) en.Hide(*pwsc);
  return vl::GoOn(en, C::stFadeOutReturn);
}
template <class C> BOOL FadeOutReturn(C &en, const CEntityEvent &__eeInput) { return vl::Done(en); }

}  // namespace vl::overlay
