// A player whose scripted actions finish the game at once, the way the end-of-game action does: the
// only road into the player's TheEnd.
#include <Vorlund/Player/Player.h>

class VL_API CEndingPlayerStandin : public CPlayer {
  VL_ENTITY_CLASS(CEndingPlayerStandin, CPlayer, 9440)
  VL_HANDLER(EndGameAtOnce);
};
VL_NO_PROPERTIES(CEndingPlayerStandin)
VL_NO_COMPONENTS(CEndingPlayerStandin)
VL_STATES(CEndingPlayerStandin, VL_LEGACY_PROCEDURE(0x24c00001, 0x0191004e, EndGameAtOnce))
VL_CLASS_RECORD(CEndingPlayerStandin, "Player", "")

BOOL CEndingPlayerStandin::EndGameAtOnce(const CEntityEvent &__eeInput) {
  CPrintF("actions: end of game\n");
  Jump(0x0191000d, TRUE, EVoid());
  return TRUE;
}
