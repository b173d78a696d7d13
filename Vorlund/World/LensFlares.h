#pragma once
// The module's lens-flare types. Light sources point at them by plain pointer (lights, projectiles,
// effectors); they hold flares only while the light class is initialised.
#include <Vorlund/Common/Global.h>

extern VL_API CLensFlareType LensFlare_Standard;
extern VL_API CLensFlareType LensFlare_StandardReflections;
extern VL_API CLensFlareType LensFlare_YellowStarRedRing;
extern VL_API CLensFlareType LensFlare_YellowStarRedRingFar;
extern VL_API CLensFlareType LensFlare_WhiteGlowStarRedRing;
extern VL_API CLensFlareType LensFlare_WhiteGlowStar;
extern VL_API CLensFlareType LensFlare_WhiteGlowStarNoGlare;
extern VL_API CLensFlareType LensFlare_WhiteStarRedRingStreaks;
extern VL_API CLensFlareType LensFlare_WhiteStarRedReflections;
extern VL_API CLensFlareType LensFlare_BlueStarBlueReflections;
extern VL_API CLensFlareType LensFlare_Power;
extern VL_API CLensFlareType LensFlare_WhiteBubble;
extern VL_API CLensFlareType LensFlare_YellowBubble;
extern VL_API CLensFlareType LensFlare_SpaceShipWindow;
extern VL_API CLensFlareType LensFlare_Flare12;
extern VL_API CLensFlareType LensFlare_WhiteGlowFar;

// Fills every type, loading all flare textures; a texture that cannot be loaded throws, and the types
// filled before it keep their flares.
VL_API void SetupLensFlareTypes();
// Empties every type; harmless when they are empty already.
VL_API void FreeLensFlareTypes();
