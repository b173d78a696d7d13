// A player whose scripted actions finish the game at once, the way the end-of-game action does: the
// only road into the player's TheEnd.
#include <Vorlund/Player/Player.h>

class VL_API CEndingPlayerStandin : public CPlayer {
  VL_ENTITY_CLASS(CEndingPlayerStandin, CPlayer, 9440)
  // Stands in for the player's scripted actions.
  VL_STATE(EndGameAtOnce, 1);
};
VL_NO_PROPERTIES(CEndingPlayerStandin)
VL_NO_COMPONENTS(CEndingPlayerStandin)
VL_STATES(CEndingPlayerStandin, VL_OVERRIDE(EndGameAtOnce, 0x24e00001, CPlayer::stDoAutoActions))
VL_CLASS_RECORD(CEndingPlayerStandin, vl::names::Player, "")

BOOL CEndingPlayerStandin::EndGameAtOnce(const CEntityEvent &__eeInput) {
  CPrintF("actions: end of game\n");
  Jump(stTheEnd, TRUE, EVoid());
  return TRUE;
}
