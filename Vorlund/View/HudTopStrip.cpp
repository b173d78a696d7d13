#include <Vorlund/View/HudTopStrip.h>

// The top strip's elements come with its drawing.
void DrawOxygenGauge() {}
void DrawBossGauge() {}
void DrawScoreBoxes() {}
void DrawHighScore() {}
void DrawMessageInbox() {}
