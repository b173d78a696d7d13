#pragma once
// The sniper scope's overlay, drawn beneath the rest of the HUD while the viewer snipes.
#include <Vorlund/View/HudPass.h>

void DrawSniperScope();
