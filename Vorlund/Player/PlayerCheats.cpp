// The cheat console variables, applied while cheats are allowed for the player.
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Player/Player.h>

// Allowed in a game for one player or a quick test, and never while scripted actions run.
BOOL CPlayer::CheatsEnabled() {
  return (SP_INDEX(SP_PLAYER_LIMIT) == 1 || SP_BOOL(SP_QUICK_TEST)) && m_penCurrentActionMarker == nullptr;
}

// Flying, ghosting, invisibility and the one-shot cheats come next.
void CPlayer::Cheats() {}
