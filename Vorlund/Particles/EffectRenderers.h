#pragma once
// The explosion and ambient renderers the basic effect draws with.
#include <Vorlund/Particles/Particles.h>

// Glowing chunks, debris pieces and spark streaks of an explosion, from its start time.
VL_API void Particles_ExplosionDebris1(CEntity *pen, FLOAT tmStart, FLOAT3D vStretch, COLOR colMultiply);
VL_API void Particles_ExplosionDebris2(CEntity *pen, FLOAT tmStart, FLOAT3D vStretch, COLOR colMultiply);
VL_API void Particles_ExplosionDebris3(CEntity *pen, FLOAT tmStart, FLOAT3D vStretch, COLOR colMultiply);
// The smoke puffs rising after an explosion, from their start time.
VL_API void Particles_ExplosionSmoke(CEntity *pen, FLOAT tmStart, FLOAT3D vStretch, COLOR colMultiply);
// A cloud of dust billowing out from its start time.
VL_API void Particles_DustFall(CEntity *pen, FLOAT tmStart, FLOAT3D vStretch);
