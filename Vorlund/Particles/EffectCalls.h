#pragma once
// Renderers of the hit sprays, the level's set pieces and the bosses' effects that the effects draw with;
// each says where it is drawn. The disappearing dust draws nothing.
#include <Vorlund/Particles/Particles.h>

// The spray of a bullet hit of a kind from the source along the direction, falling along the gravity, for
// 1.25 s after its spawn time; the seed tells sprays of one time apart (BulletSprayParticles.cpp).
VL_API void Particles_BulletSpray(INDEX iRndBase, const FLOAT3D &vSource, const FLOAT3D &vGDir, EffectParticlesType eptType,
                                  FLOAT tmSpawn, const FLOAT3D &vDirection, FLOAT fStretch);
// A lightning's bolt from the first point to the second, its shape fixed by the strike time, drawn
// (LightningParticles.cpp): one batch of lines, growing from the source, full for 0.2 s and gone at 0.4 s
// after the strike. A bolt from a point to itself draws nothing.
VL_API void Particles_Lightning(const FLOAT3D &vSrc, const FLOAT3D &vDst, FLOAT tmStarted);
// One bolt or branch of it into the open batch, the path being the length drawn up to its start and the
// row its place in the random table; its branches have a third of its power.
VL_API void RenderLightningBolt(const FLOAT3D &vFrom, const FLOAT3D &vTo, FLOAT fPath, FLOAT tmStrike, FLOAT tmNow,
                                FLOAT fPower, INDEX iRow);
// The sand, water and lava flows a particles holder pours along its own X axis, faded in after the start
// and out after the stop time. Drawn: FlowParticles.cpp.
VL_API void Particles_SandFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                               INDEX ctParticles);
VL_API void Particles_WaterFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                                INDEX ctParticles);
VL_API void Particles_LavaFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                               INDEX ctParticles);
// The exhaust of a fixed rocket motor: the first number is not read; the count is of each of its two layers.
// Drawn (AfterBurnerParticles.cpp).
VL_API void Particles_RocketMotorBurning(CEntity *pen, FLOAT fUnused, const FLOAT3D &vStretch, FLOAT fSize,
                                         FLOAT fCount);
// The growth around the viewer that the viewer-local pass hands the environment particles holders to
// draws (GrowthParticles.h).
#include <Vorlund/Particles/GrowthParticles.h>
// Rain and snow on a grid of count x count cells of the step around the viewer, drawn (WeatherParticles.cpp):
// their alpha the intensity, cut at the ground of the height map laid over its world box; a drop outside
// the map falls whole, a flake outside it is not drawn. The snow falls in cycles from its start time.
VL_API void Particles_Rain(CEntity *pen, FLOAT fGridSize, INDEX ctGrids, FLOAT fFactor, CTextureData *ptdHeightMap,
                           const FLOATaabbox3D &boxHeightMap);
VL_API void Particles_Snow(CEntity *pen, FLOAT fGridSize, INDEX ctGrids, FLOAT fFactor, CTextureData *ptdHeightMap,
                           const FLOATaabbox3D &boxHeightMap, FLOAT tmSnowStart);
// The spray of a hit body of a kind, from the box around the source along the spill direction, falling
// along the gravity; blood kinds follow the session's blood setting. Drawn: BloodSprayParticles.cpp.
VL_API void Particles_BloodSpray(SprayParticlesType sptType, const FLOAT3D &vSource, const FLOAT3D &vGDir,
                                 FLOAT fGA, const FLOATaabbox3D &boxOwner, const FLOAT3D &vSpilDirection,
                                 FLOAT tmStarted, FLOAT fDamagePower, COLOR colMultiply);
// Leaves flying out of the tree's box (its size the spread), tumbling and carried off along the push
// direction, full for four seconds from the start time and out over the fifth (GlowParticles.cpp): 32 at a
// density of 0 to 128 at 3, launched at the speed, about the colour. The vector after the box is not read.
VL_API void Particles_Leaves(CEntity *penTree, const FLOATaabbox3D &boxOwner, const FLOAT3D &vUnused, FLOAT fDensity,
                             FLOAT fSpeed, const FLOAT3D &vPushDirection, FLOAT fPushFactor, FLOAT tmStart,
                             COLOR col);
// The renderers an emitter's type names, drawn (EmitterParticles.cpp): the air elemental's wind puffs
// growing and fading over their life, the summoner's staff stars and the fireworks' sparks coloured along
// their gradient row; each draws the live particles where they are between their last two steps.
class CEmiter;
VL_API void Particles_AirElementalBlow(CEmiter &em);
VL_API void Particles_SummonerStaff(CEmiter &em);
VL_API void Particles_Fireworks01(CEmiter &em);
// The air elemental's whirl of puffs on its model's points, drawn (AirElementalParticles.cpp): the size scales
// every puff, the third number is not read, and from the death time on the cloud widens and falls; the
// colour tints every puff. The bare model's form draws the whirl at the placement, never dissolving, in the
// gradient's red alone. Both spend ParticleModelVertices.
VL_API void Particles_AirElemental(CEntity *pen, FLOAT fSize, FLOAT fUnused, FLOAT tmDeath, COLOR col);
VL_API void Particles_AirElemental_Comp(CModelObject *pmo, FLOAT fSize, FLOAT fUnused, const CPlacement3D &plPlacement);
// Energy collected to the entity, drawn (EnergyParticles.cpp): 128 sparks streaking in from far off every
// half second and 32 orange stars circling up round its up axis every 0.3 s, counted from the start time
// (the second time is not read), clear before it. The larva's energy is the same round its position plus
// the offset, counted from time 0, so that it never begins nor ends.
VL_API void Particles_CollectEnergy(CEntity *pen, FLOAT tmStart, FLOAT tmStop);
VL_API void Particles_LarvaEnergy(CEntity *pen, const FLOAT3D &vOffset);
// A blue spiral of sprites growing out of a point 4 up the entity's axis, the stretch scaling it, shown over
// the four seconds from the start time (EnergyParticles.cpp). The disappearing dust draws nothing.
VL_API void Particles_GrowingSwirl(CEntity *pen, FLOAT fStretch, FLOAT tmStart);
VL_API void Particles_DisappearDust(CEntity *pen, FLOAT fStretch, FLOAT tmStart);
// The larva's red beam from the source to the target, split 2.5 units short of it, with a glow at each end;
// a beam from a point to itself is its glows alone (LarvaParticles.cpp; the entity is not read).
VL_API void Particles_DavidorLarvaLaser(CEntity *pen, const FLOAT3D &vSource, const FLOAT3D &vTarget);
// 22 to 30 smoke puffs, by the entity's ID and the source's place, each rising for the period from the
// offset (in the entity's axes) given twice; the count given is not read (LarvaParticles.cpp).
VL_API void Particles_Smoke(CEntity *pen, const FLOAT3D &vOffset, INDEX ctCount, FLOAT fPeriod, FLOAT fSpread,
                            FLOAT fSize, FLOAT fSpeed);
// The stone chips of a collapsing obelisk, of a collapsing pylon (flying by the direction, in the effector's
// own axes) and of a blow on the ground (faster and bigger by the stretch), from the effector's placement and
// the start time, opaque until 7.5 s and clear from 10 s on. Drawn: StoneParticles.cpp.
VL_API void Particles_DestroyingObelisk(CEntity *penEffector, FLOAT tmStarted);
VL_API void Particles_DestroyingPylon(CEntity *penEffector, const FLOAT3D &vDirection, FLOAT tmStarted);
VL_API void Particles_HitGround(CEntity *penEffector, FLOAT tmStarted, FLOAT fStretch);
// The summoner fight's effects, drawn (SummonerParticles.cpp): a burst of 1024 stars from the centre that
// slow, sink and fade over the duration (the entity is not read); the entity's model dissolving into
// twinkling stars that spread and sink over 4 s (nothing while the model is hidden, spending
// ParticleModelVertices); and a puff of 25 growing smoke sprites at the entity, its rows picked by the seed,
// nothing before its start.
VL_API void Particles_SummonerExplode(CEntity *pen, const FLOAT3D &vCenter, FLOAT fSpeed, FLOAT fSize, FLOAT tmStart,
                                      FLOAT fDuration);
VL_API void Particles_SummonerDisappear(CEntity *pen, FLOAT tmStart);
VL_API void Particles_SummonerProjectileExplode(CEntity *pen, FLOAT fSize, FLOAT tmStart, FLOAT fDuration, FLOAT fSeed);
