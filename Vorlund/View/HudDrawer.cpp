#include <Vorlund/View/HudDrawer.h>

void DrawPlayerHud(CPlayer *penPlayer, CDrawPort *pdp, BOOL bSnooping, CPlayer *penOwner) {}
