#pragma once
// What the two holders of a message for the player share (the message holder, the voice holder): each
// trigger while active hands the holder's message to the player who caused it, or to the player nearest;
// EDeactivate and EActivate switch it off and on, and the triggers it ignores meanwhile are lost. Each
// class's state table names these steps for its states (VL_STATES_SHARING), and the class answers what
// differs:
//
//   using HandedMessage = E...;   the event that hands the player the file m_fnmMessage
//   BOOL MessageHanded();         what follows each message handed; TRUE: the holder waits on
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/ActiveProcedures.h>

namespace vl::message {

template <class C> BOOL Main(C &en, const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(en, C::MODEL_HOLDER, C::TEXTURE_HOLDER);
  return vl::WaitForEvents(en, C::stWaitForTriggers);
}

template <class C> BOOL WaitForTriggers(C &en, const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (vl::active::Switched(en, __eeInput)) return TRUE;
  if (!__eeInput.Is<ETrigger>()) return FALSE;
  if (!en.m_bActive) return TRUE;
  if (CEntity *penPlayer = FixupCausedToPlayer(&en, __eeInput.As<ETrigger>().penCaused, TRUE)) {
    typename C::HandedMessage eMessage;
    eMessage.fnmMessage = en.m_fnmMessage;
    penPlayer->SendEvent(eMessage);
  }
  return en.MessageHanded();
}

template <class C> BOOL EndMain(C &en, const CEntityEvent &__eeInput) { return vl::Done(en, EVoid()); }

}  // namespace vl::message
