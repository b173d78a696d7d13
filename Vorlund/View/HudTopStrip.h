#pragma once
// The elements along the top of the HUD: oxygen and boss gauges, score boxes, high score, message inbox.
#include <Vorlund/View/HudPass.h>
#include <Vorlund/View/HudPlayerList.h>

// The score boxes read what the player list of the same pass finds (_hsStandings).

// The gauges, drawn with the top strip's smaller units; the oxygen gauge first, as the boss gauge moves
// down a row while it is on screen.
void DrawOxygenGauge();
void DrawBossGauge();
void DrawScoreBoxes();
void DrawHighScore();
void DrawMessageInbox();
