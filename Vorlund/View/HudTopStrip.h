#pragma once
// The elements along the top of the HUD: oxygen and boss gauges, score boxes, high score, message inbox.
#include <Vorlund/View/HudPass.h>

void DrawOxygenGauge();
void DrawBossGauge();
void DrawScoreBoxes();
void DrawHighScore();
void DrawMessageInbox();
