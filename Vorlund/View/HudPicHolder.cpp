#include <Vorlund/View/HudPicHolder.h>

BOOL CHudPicHolder::DrawHudPic(CDrawPort *pdp) { return FALSE; }
