#pragma once
// The opening that the holders drawn over the player's view share, the screen texts here and the overlays
// of the view: seen in the editor only, a holder waits for the level's start, reads its file, and waits
// for orders, which it takes with the level's world settings controller. Each family names its read and
// answers EStart and EStop; each class answers
//
//   void Show(CWorldSettingsController &wsc); makes the holder the controller's holder of its kind
//   void Hide(CWorldSettingsController &wsc); the holder stops being it
#include <Vorlund/Common/Steps.h>
#include <Vorlund/World/WorldSettingsController.h>

namespace vl::opening {

// Events of the level's first moments are lost: the holder waits so long before it reads its file.
inline constexpr TIME tmLevelStart = 0.05;

template <class C> BOOL Main(C &en, const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(en, C::MODEL_HOLDER, C::TEXTURE_HOLDER);
  return vl::WaitFor(en, tmLevelStart, C::stWaitForLevelStart);
}

// The end of the read: a refused file leaves the holder in the level without a state that takes
// anything.
template <class C> BOOL AfterReading(C &en, BOOL bRead) {
  if (!bRead) return vl::Done(en);
  return vl::WaitForEvents(en, C::stWaitForOrders);
}

// The wait for orders: the family's answers to EStart and EStop get the controller, none when the level
// has none, and return the step.
template <class C, class Start, class Stop>
BOOL WaitForOrders(C &en, const CEntityEvent &__eeInput, Start start, Stop stop) {
  if (vl::IsStepEntry(__eeInput)) return TRUE;
  if (__eeInput.Is<EStart>()) return start(en, GetWSC(&en));
  if (__eeInput.Is<EStop>()) return stop(en, GetWSC(&en));
  return FALSE;
}

// Tells the controller that the holder starts or stops showing, by the event of its kind (EHudPicFX,
// ETextFX, ECredits, EScroll).
template <class E> void Announce(CWorldSettingsController &wsc, CEntity &en, BOOL bStart) {
  E e;
  e.bStart = bStart;
  e.penSender = &en;
  wsc.SendEvent(e);
}

}  // namespace vl::opening
