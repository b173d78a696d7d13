#pragma once
// Renderers of the hit sprays and the bosses' effects that the basic effect draws with. Until those effects
// are drawn each records one call in the engine's particle record (RecordedCall.h); the disappearing dust
// draws nothing.
#include <Vorlund/Particles/Particles.h>

// The spray of a bullet hit of a kind from the source along the direction, falling along the gravity. It
// draws no entity of its own: its record has -1 for the entity, then the random base.
VL_API void Particles_BulletSpray(INDEX iRndBase, const FLOAT3D &vSource, const FLOAT3D &vGDir, EffectParticlesType eptType,
                                  FLOAT tmSpawn, const FLOAT3D &vDirection, FLOAT fStretch);
// The spray of a hit body of a kind, from the box around the source along the spill direction, falling
// along the gravity; blood kinds follow the session's blood setting.
VL_API void Particles_BloodSpray(SprayParticlesType sptType, const FLOAT3D &vSource, const FLOAT3D &vGDir,
                                 FLOAT fGA, const FLOATaabbox3D &boxOwner, const FLOAT3D &vSpilDirection,
                                 FLOAT tmStarted, FLOAT fDamagePower, COLOR colMultiply);
// Leaves falling from the owner's box, fading over their life.
VL_API void Particles_Leaves(CEntity *penTree, const FLOATaabbox3D &boxOwner, const FLOAT3D &vSource,
                             FLOAT fDamagePower, FLOAT fLaunchPower, const FLOAT3D &vGDir, FLOAT fGA,
                             FLOAT tmStarted, COLOR colMax);
VL_API void Particles_CollectEnergy(CEntity *pen, FLOAT tmStart, FLOAT tmStop);
VL_API void Particles_SummonerExplode(CEntity *pen, const FLOAT3D &vCenter, FLOAT fSize, FLOAT fParam, FLOAT tmStart,
                                      FLOAT fDuration);
VL_API void Particles_GrowingSwirl(CEntity *pen, FLOAT fStretch, FLOAT tmStart);
VL_API void Particles_DisappearDust(CEntity *pen, FLOAT fStretch, FLOAT tmStart);
