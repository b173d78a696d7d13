#include <Vorlund/View/HudPlayerList.h>

// The player list's elements come with its drawing.
void DrawPlayerList() {}
void DrawMatchInfo() {}
void DrawLatency() {}
