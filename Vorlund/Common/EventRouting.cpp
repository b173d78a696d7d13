/*
 * Turns an event choice stored as a number into a real event object and sends it, to one entity or
 * to those in a box. Both senders share one switch, which builds the event on the stack and passes
 * it to the sender's lambda. A null target or source sends nothing.
 */
#include <Vorlund/Common/EventRouting.h>

namespace {
// Builds the chosen event with its defaults and hands it to fn; FALSE when the choice sends nothing.
template <class F> BOOL WithEvent(EventEType eet, CEntity *penCaused, BOOL bTeleportAllowed, F fn) {
  switch (eet) {
    case EET_START: { EStart e; e.penCaused = penCaused; fn(e); return TRUE; }
    case EET_STOP: { EStop e; fn(e); return TRUE; }
    case EET_TRIGGER: { ETrigger e; e.penCaused = penCaused; fn(e); return TRUE; }
    case EET_ACTIVATE: { EActivate e; fn(e); return TRUE; }
    case EET_DEACTIVATE: { EDeactivate e; fn(e); return TRUE; }
    case EET_ENVIRONMENTSTART: { EEnvironmentStart e; fn(e); return TRUE; }
    case EET_ENVIRONMENTSTOP: { EEnvironmentStop e; fn(e); return TRUE; }
    case EET_STARTATTACK: { EStartAttack e; fn(e); return TRUE; }
    case EET_STOPATTACK: { EStopAttack e; fn(e); return TRUE; }
    case EET_STOPBLINDNESS: { EStopBlindness e; fn(e); return TRUE; }
    case EET_STOPDEAFNESS: { EStopDeafness e; fn(e); return TRUE; }
    // Goes to a single target only: SendInRange passes FALSE here, so a whole box never receives
    // it.
    case EET_TELEPORTMOVINGBRUSH:
      if (!bTeleportAllowed) return FALSE;
      { ETeleportMovingBrush e; fn(e); return TRUE; }
    default:  // "Don't send event" and values out of range
      return FALSE;
  }
}
}  // namespace

void SendToTarget(CEntity *penTarget, EventEType eetEventType, CEntity *penCaused) {
  if (penTarget == nullptr) return;
  WithEvent(eetEventType, penCaused, TRUE, [&](const CEntityEvent &ee) { penTarget->SendEvent(ee); });
}

void SendInRange(CEntity *penSource, EventEType eetEventType, const FLOATaabbox3D &boxRange) {
  if (penSource == nullptr) return;
  WithEvent(eetEventType, nullptr, FALSE, [&](const CEntityEvent &ee) { penSource->SendEventInRange(ee, boxRange); });
}

// The flag is written only for the two definite choices, so the caller must have given it a value
// beforehand.
void SetBoolFromBoolEType(BOOL &bSet, BoolEType bet) {
  if (bet == BET_TRUE) bSet = TRUE;
  else if (bet == BET_FALSE) bSet = FALSE;
}
