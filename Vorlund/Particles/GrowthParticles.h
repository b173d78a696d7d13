#pragma once
// The growth a holder plants on its height map around whoever looks: planted once per grid cell the
// viewer stands in, per draw port, in the holder's caches (EnvironmentParticlesHolder.h); each frame
// only faded, sorted and drawn.
#include <Vorlund/Particles/Particles.h>

// The holder's cache for the draw port brought up to date: FALSE when nothing can be drawn (no particle
// texture, no game time yet, no height map, or no view set up yet), and then no cache is touched.
VL_API BOOL UpdateGrowthCache(CEntity *pen, CTextureData *ptdHeightMap, const FLOATaabbox3D &boxHeightMap,
                              CEntity *penHolder, INDEX iDrawPortID);
// The growth of the holder for the draw port, deepest first, faded toward its far distance. The rendering
// entity is not read: the view comes from the player's view projection.
VL_API void Particles_Growth(CEntity *pen, CTextureData *ptdHeightMap, const FLOATaabbox3D &boxHeightMap,
                             CEntity *penHolder, INDEX iDrawPortID);
// The sort of the visible growth: deeper first; depths less than half a thousandth apart are equal.
VL_API int CompareGrowthDistance(const void *pvFirst, const void *pvSecond);
