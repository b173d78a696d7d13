#include <Vorlund/View/HudResources.h>

// The HUD's font and textures come with the HUD.
void LoadHudResources() {}

// The HUD's resources stay loaded until the library unloads, so there is nothing to release here.
void ReleaseHudResources() {}

// The view entity's model and texture come with the player's view.
void PrecachePlayerView() {}
