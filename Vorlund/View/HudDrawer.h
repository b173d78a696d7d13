#pragma once
// One player's heads-up display, drawn once per rendered frame of that player's view.
#include <Vorlund/Common/ClassUnit.h>

class CPlayer;

// penPlayer: whose values are shown; bSnooping: the viewer looks at another player's HUD; penOwner: the
// viewing player, whose weapons decide whether the sniper scope is drawn.
VL_API void DrawPlayerHud(CPlayer *penPlayer, CDrawPort *pdp, BOOL bSnooping, CPlayer *penOwner);
