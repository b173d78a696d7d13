#pragma once
// The elements along the top of the HUD: oxygen and boss gauges, score boxes, high score, message inbox.
#include <Vorlund/View/HudPass.h>

// What the player list of the same pass finds for the score boxes: each value's colour by whether the
// drawn player leads in it (white) or not (grey), and the sum of all listed players' game scores, which
// a cooperative game shows in the first box. The list runs in every pass but single play's, where the
// boxes take the HUD colour instead.
struct HudStandings {
  COLOR hs_colScore = HUD_COL_WHITE;
  COLOR hs_colMana = HUD_COL_WHITE;
  COLOR hs_colFrags = HUD_COL_WHITE;
  COLOR hs_colDeaths = HUD_COL_WHITE;
  INDEX hs_iScoreSum = 0;
};
VL_API extern HudStandings _hsStandings;

// The gauges, drawn with the top strip's smaller units; the oxygen gauge first, as the boss gauge moves
// down a row while it is on screen.
void DrawOxygenGauge();
void DrawBossGauge();
void DrawScoreBoxes();
void DrawHighScore();
void DrawMessageInbox();
