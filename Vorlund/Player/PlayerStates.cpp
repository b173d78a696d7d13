// The player's life as a state machine. Its start-up, death and rebirth are not built yet: a new player
// goes straight to the event loop and waits there, taking nothing.
#include <Vorlund/Player/Player.h>

BOOL CPlayer::Main(const CEntityEvent &__eeInput) {
  SetTimerAt(-1.0);
  Jump(1, 0x019100a6, FALSE, EBegin());
  return TRUE;
}

BOOL CPlayer::H0x019100a6_Main_03(const CEntityEvent &__eeInput) { return __eeInput.Is<EBegin>(); }
