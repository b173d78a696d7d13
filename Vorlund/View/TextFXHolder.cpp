#include <Vorlund/View/TextFXHolder.h>

BOOL CTextFXHolder::DrawTextFX(CDrawPort *pdp) { return FALSE; }
