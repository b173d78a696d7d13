#pragma once
// The multiplayer player list, the match information and the latency readout.
#include <Vorlund/View/HudPass.h>

void DrawPlayerList();
void DrawMatchInfo();
void DrawLatency();
