#include <Vorlund/View/HudSniperScope.h>

// The scope comes with its drawing.
void DrawSniperScope() {}
