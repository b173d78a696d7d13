#pragma once
// What the player's view and HUD load when the player class starts and release when it ends.
#include <Vorlund/Common/ClassUnit.h>

// Loads the HUD's font and interface textures; a missing file ends the game.
VL_API void LoadHudResources();
VL_API void ReleaseHudResources();
// Precaches the view entity's editor model and texture.
VL_API void PrecachePlayerView();
