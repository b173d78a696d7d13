#pragma once
// The particle library: its textures and random tables, and the renderers that draw through the
// engine's particle interface.
//
// The world base's class and the enemy classes each start the library in their class init and close it
// in their class end. Every start loads the textures again and draws new random tables; the closes are
// counted, and the last one empties every texture object, which stay empty until the next start.
#include <Engine/Render/Render.h>
#include <Vorlund/Common/Global.h>
#include <vector>

// The library's textures in load order: the object and its file.
#define VL_PARTICLE_TEXTURES(X) \
  X(texRomboid, "Textures\\Effects\\Particles\\Romboid.tex") \
  X(texWhiteBubble, "Textures\\Effects\\Particles\\WhiteBubble.tex") \
  X(texFireCracker, "Textures\\Effects\\Particles\\FireCracker.tex") \
  X(texSmoke01, "Textures\\Effects\\Particles\\Smoke01.tex") \
  X(texStar01, "Textures\\Effects\\Particles\\Star01.tex") \
  X(texFireball01, "Textures\\Effects\\Particles\\Fireball01.tex") \
  X(texSmoke02, "Textures\\Effects\\Particles\\Smoke02.tex") \
  X(texCannonBall, "Textures\\Effects\\Particles\\CannonBall.tex") \
  X(texSmoke06, "Textures\\Effects\\Particles\\Smoke06.tex") \
  X(texVerticalGradient, "Textures\\Effects\\Particles\\VerticalGradient.tex") \
  X(texVerticalGradientAlpha, "Textures\\Effects\\Particles\\VerticalGradientAlpha.tex") \
  X(texBlood02, "Textures\\Effects\\Particles\\Blood02.tex") \
  X(texLavaTrailGradient, "Textures\\Effects\\Particles\\LavaTrailGradient.tex") \
  X(texLavaTrailSmoke, "Textures\\Effects\\Particles\\LavaTrailSmoke.tex") \
  X(texFlameThrower01, "Textures\\Effects\\Particles\\FlameThrower01.tex") \
  X(texFlameThrower02, "TexturesMP\\Effects\\Particles\\FlameThrower02.tex") \
  X(texFire, "TexturesMP\\Effects\\Particles\\Fire.tex") \
  X(texBoubble01, "Models\\Items\\Particles\\Boubble01.tex") \
  X(texBoubble02, "Models\\Items\\Particles\\Boubble02.tex") \
  X(texBoubble03, "Models\\Items\\Particles\\Boubble03.tex") \
  X(texItemStar01, "Models\\Items\\Particles\\Star01.tex") \
  X(texItemStar02, "Models\\Items\\Particles\\Star02.tex") \
  X(texItemStar03, "Models\\Items\\Particles\\Star03.tex") \
  X(texItemStar04, "Models\\Items\\Particles\\Star04.tex") \
  X(texItemStar05, "Models\\Items\\Particles\\Star05.tex") \
  X(texItemStar06, "Models\\Items\\Particles\\Star06.tex") \
  X(texItemStar07, "Models\\Items\\Particles\\Star07.tex") \
  X(texItemStar08, "Models\\Items\\Particles\\Star08.tex") \
  X(texWaterfall08, "Models\\Effects\\Heatmaps\\Waterfall08.tex") \
  X(texRay, "Models\\Weapons\\GhostBuster\\Projectile\\Ray.tex") \
  X(texLightning, "Textures\\Effects\\Particles\\Lightning.tex") \
  X(texSand, "Textures\\Effects\\Particles\\Sand.tex") \
  X(texSandFlow01, "Models\\Effects\\Heatmaps\\SandFlow01.tex") \
  X(texWater, "Textures\\Effects\\Particles\\Water.tex") \
  X(texWaterFlow01, "Models\\Effects\\Heatmaps\\WaterFlow01.tex") \
  X(texLava, "Textures\\Effects\\Particles\\Lava.tex") \
  X(texLavaFlow01, "Models\\Effects\\Heatmaps\\LavaFlow01.tex") \
  X(texBlood03, "Textures\\Effects\\Particles\\Blood03.tex") \
  X(texFlowers, "Textures\\Effects\\Particles\\Flowers.tex") \
  X(texBonesSpill01, "Textures\\Effects\\Particles\\BonesSpill01.tex") \
  X(texFeatherSpill01, "Textures\\Effects\\Particles\\FeatherSpill01.tex") \
  X(texStonesSpill01, "Textures\\Effects\\Particles\\StonesSpill01.tex") \
  X(texLavaSpill01, "Textures\\Effects\\Particles\\LavaSpill01.tex") \
  X(texBeastProjectileSpill, "Textures\\Effects\\Particles\\BeastProjectileSpill.tex") \
  X(texLavaErupting, "Textures\\Effects\\Particles\\LavaErupting.tex") \
  X(texWoodSpill01, "Textures\\Effects\\Particles\\WoodSpill01.tex") \
  X(texTreeSpill01, "TexturesMP\\Effects\\Particles\\TreeSpill01.tex") \
  X(texLavaBomb, "Textures\\Effects\\Particles\\LavaBomb.tex") \
  X(texLavaBombGradient, "Textures\\Effects\\Particles\\LavaBombGradient.tex") \
  X(texBeastDebrisTrailGradient, "Textures\\Effects\\Particles\\BeastDebrisTrailGradient.tex") \
  X(texBeastProjectileTrail, "Textures\\Effects\\Particles\\BeastProjectileTrail.tex") \
  X(texBeastProjectileTrailGradient, "Textures\\Effects\\Particles\\BeastProjectileTrailGradient.tex") \
  X(texBeastBigProjectileTrail, "Textures\\Effects\\Particles\\BeastBigProjectileTrail.tex") \
  X(texBeastBigProjectileTrailGradient, "Textures\\Effects\\Particles\\BeastBigProjectileTrailGradient.tex") \
  X(texBeastDebrisTrail, "Textures\\Effects\\Particles\\BeastDebrisTrail.tex") \
  X(texElectricitySparks, "Textures\\Effects\\Particles\\ElectricitySparks.tex") \
  X(texRaindrop, "Textures\\Effects\\Particles\\Raindrop.tex") \
  X(texSnowdrop, "Textures\\Effects\\Particles\\Snowdrop.tex") \
  X(texBulletSpray, "Textures\\Effects\\Particles\\BulletSpray.tex") \
  X(texBulletSprayWater, "Textures\\Effects\\Particles\\BulletSprayWater.tex") \
  X(texBulletSpraySand, "Textures\\Effects\\Particles\\BulletSpraySand.tex") \
  X(texBulletSpark, "Textures\\Effects\\Particles\\BulletSpark.tex") \
  X(texSmokeAnim01, "Textures\\Effects\\Particles\\SmokeAnim01.tex") \
  X(texPlayerParticles, "Textures\\Effects\\Particles\\PlayerParticles.tex") \
  X(texWaterfallFoam, "Textures\\Effects\\Particles\\WaterfallFoam.tex") \
  X(texMetalSpill, "Textures\\Effects\\Particles\\MetalSpill.tex") \
  X(texBulletSprayGrass, "TexturesMP\\Effects\\Particles\\BulletSprayGrass.tex") \
  X(texBulletSprayWood, "TexturesMP\\Effects\\Particles\\BulletSprayWood.tex") \
  X(texBulletSpraySnow, "TexturesMP\\Effects\\Particles\\BulletSpraySnow.tex") \
  X(texAirSpray, "TexturesMP\\Effects\\Particles\\AirSpray.tex") \
  X(texFlameThrowerGradient, "TexturesMP\\Effects\\Particles\\FlameThrowerGradient.tex") \
  X(texFlameThrowerStartGradient, "TexturesMP\\Effects\\Particles\\FlameThrowerStartGradient.tex") \
  X(texSpawnerProjectile, "TexturesMP\\Effects\\Particles\\SpawnerProjectile.tex") \
  X(texExplosionDebris, "TexturesMP\\Effects\\Particles\\ExplosionDebris.tex") \
  X(texExplosionDebrisGradient, "TexturesMP\\Effects\\Particles\\ExplosionDebrisGradient.tex") \
  X(texExplosionSpark, "TexturesMP\\Effects\\Particles\\ExplosionSpark.tex") \
  X(texChimneySmoke, "TexturesMP\\Effects\\Particles\\ChimneySmoke.tex") \
  X(texTwister, "TexturesMP\\Effects\\Particles\\Twister.tex") \
  X(texChimneySmokeGradient, "TexturesMP\\Effects\\Particles\\ChimneySmokeGradient.tex") \
  X(texWaterfallFoamGradient, "TexturesMP\\Effects\\Particles\\WaterfallFoamGradient.tex") \
  X(texAfterBurner, "TexturesMP\\Effects\\Particles\\AfterBurner.tex") \
  X(texAfterBurnerHead, "TexturesMP\\Effects\\Particles\\AfterBurnerHead.tex") \
  X(texAfterBurnerGradient, "TexturesMP\\Effects\\Particles\\AfterBurnerGradient.tex") \
  X(texAfterBurnerGradientBlue, "TexturesMP\\Effects\\Particles\\AfterBurnerGradientBlue.tex") \
  X(texAfterBurnerGradientMeteor, "TexturesMP\\Effects\\Particles\\AfterBurnerGradientMeteor.tex") \
  X(texTwisterGradient, "TexturesMP\\Effects\\Particles\\TwisterGradient.tex") \
  X(texWaterfallFoamMP, "TexturesMP\\Effects\\Particles\\WaterfallFoam.tex") \
  X(texLarvaLaser, "TexturesMP\\Effects\\Particles\\LarvaLaser.tex") \
  X(texPlasmaProjectileSpill, "TexturesMP\\Effects\\Particles\\PlasmaProjectileSpill.tex") \
  X(texGrowingTwirl, "TexturesMP\\Effects\\Particles\\GrowingTwirl.tex") \
  X(texSummonerDisappearGradient, "TexturesMP\\Effects\\Particles\\SummonerDisappearGradient.tex") \
  X(texSummonerStaffGradient, "TexturesMP\\Effects\\Particles\\SummonerStaffGradient.tex") \
  X(texFireworks01Gradient, "TexturesMP\\Effects\\Particles\\Fireworks01Gradient.tex") \
  X(texStar01MP, "TexturesMP\\Effects\\Particles\\Star01.tex") \
  X(texMeteorTrail, "TexturesMP\\Effects\\Particles\\MeteorTrail.tex")

// The gradient and flow maps whose texels renderers read, in the order InitParticles forces them.
#define VL_PARTICLE_FORCED_TEXTURES(X)                                                                    \
  X(texLavaTrailGradient) X(texLavaBombGradient) X(texBeastDebrisTrailGradient)                           \
  X(texBeastProjectileTrailGradient) X(texBeastBigProjectileTrailGradient) X(texWaterfall08)              \
  X(texSandFlow01) X(texWaterFlow01) X(texLavaFlow01) X(texFlameThrowerGradient)                          \
  X(texFlameThrowerStartGradient) X(texExplosionDebrisGradient) X(texChimneySmokeGradient)                \
  X(texWaterfallFoamGradient) X(texAfterBurnerGradient) X(texAfterBurnerGradientBlue)                     \
  X(texAfterBurnerGradientMeteor) X(texTwisterGradient) X(texSummonerDisappearGradient)                   \
  X(texSummonerStaffGradient) X(texFireworks01Gradient)

#define VL_DECLARE_PARTICLE_TEXTURE(name, file) VL_API extern CTextureObject name;
VL_PARTICLE_TEXTURES(VL_DECLARE_PARTICLE_TEXTURE)
#undef VL_DECLARE_PARTICLE_TEXTURE

// The random tables, filled by InitParticles and only read by the renderers. Renderers index them with
// their own base plus the particle number, reduced to the non-negative remainder modulo 1024.
constexpr INDEX CT_PARTICLE_RANDOM = 1024;
VL_API extern FLOAT ParticleRandomTimes[CT_PARTICLE_RANDOM];         // seconds, 0 to 10
VL_API extern FLOAT ParticleRandomPositions[CT_PARTICLE_RANDOM][3];  // x, y, z, each -0.5 to 0.5
VL_API extern UBYTE ParticleRandomColours[CT_PARTICLE_RANDOM][3];    // red, green, blue

// Loads the library's textures, keeps the gradient and flow maps readable and fills the random tables;
// a texture that cannot be loaded ends the game, and that start does not count.
VL_API void InitParticles();
// The last close of the starts empties every texture object InitParticles loaded.
VL_API void CloseParticles();

// Prepares the texture of a ParticleTexture value with its blend and selects the whole texture; the
// glow form blends the stars and bubbles by their alpha. A value without a texture prepares none but
// still selects the part.
VL_API void SetupParticleTexture(ParticleTexture pt);
VL_API void SetupParticleTextureGlow(ParticleTexture pt);

// The nearest multiple of the step; an exact half goes up.
VL_API void SnapToGrid(FLOAT &fValue, FLOAT fStep);

// FadeRatio and the rules the renderers share, which need the tables above.
#include <Vorlund/Particles/ParticleMath.h>

// ---- the clouds around pick-up items: ct particles of the texture around the entity's interpolated
// placement, spread by the size and centred fHeight up its own up axis. Each is a function of the render
// time and the random tables alone, so nothing is kept between frames; each draws nothing (and opens no
// batch) once the mip factor passes its limit: 7, or the given one for the emanating clouds; the fountain
// has none.
// Stars twinkling in a ball.
VL_API void Particles_Stardust(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles);
// Particles on Lissajous paths, each with a trail that shortens with the distance.
VL_API void Particles_Spiral(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles);
// Particles growing out of the centre and fading, dimmed toward the disappearing mip factor.
VL_API void Particles_Emanate(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles,
                              FLOAT fMipFactorDisappear);
// Electrons on tilted orbits, each with a trail that shortens with the distance.
VL_API void Particles_Atomic(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles);
// Particles rising and swaying from the start time, faded in over 5 s and out over the 5 s after the stop.
VL_API void Particles_Rising(CEntity *pen, FLOAT tmStart, FLOAT tmStop, FLOAT fStretchAll, FLOAT fStretchX,
                             FLOAT fStretchY, FLOAT fStretchZ, FLOAT fSize, ParticleTexture ptTexture, INDEX ctParticles);
// Particles rising from a rectangle in the entity's X-Z plane and spreading, dimmed toward the
// disappearing mip factor.
VL_API void Particles_EmanatePlane(CEntity *pen, FLOAT fStretchX, FLOAT fStretchY, FLOAT fStretchZ, FLOAT fSize,
                                   FLOAT fSpread, FLOAT fPeriod, ParticleTexture ptTexture, INDEX ctParticles,
                                   FLOAT fMipFactorDisappear);
// Droplets thrown up and falling back, three copies of each, coloured from the waterfall's heat map; at
// any distance.
VL_API void Particles_Fountain(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles);
// The atomic orbits with a given particle size, radius and trail length, on the axes of the interpolated
// placement's angles.
VL_API void Particles_PowerUpIndicator(CEntity *pen, ParticleTexture ptTexture, FLOAT fSize, FLOAT fRadius,
                                       FLOAT fHeight, INDEX ctParticles, INDEX ctTrail);

// ---- renderers of the player's and the enemies' effects
// Until the effects themselves are drawn, each renderer records one call in the engine's particle record
// (rec_acParticles): its name, the entity's ID first among the numbers, then its own numbers in argument
// order (a vector as its three floats) and a colour where it takes one.
struct ShellLaunchData;
// The ejected shells, bubbles and smoke of the player's ring of MAX_FLYING_SHELLS records, drawn (not
// recorded), each from its launch time; the entity gives the fall of the casings.
VL_API void Particles_EmptyShells(CEntity *pen, ShellLaunchData *asldData);
// Two unit vectors perpendicular to a direction and to each other.
VL_API void MakePerpendicularBasis(const FLOAT3D &vDir, FLOAT3D &vP1, FLOAT3D &vP2);
// A glow of the texture's sprites on every step-th point of the model (a step below 1 counts as 1), pushed out
// by 0.5 to 1.5 times the offset as it pulses, blinking out over the five seconds before the end time; the
// colour's low byte is left for the alpha. Nothing over a model hidden at the pass's mip factor; the bare
// model's form at a placement has no such test. Both spend ParticleModelVertices (GlowParticles.cpp).
VL_API void Particles_ModelGlow(CEntity *pen, FLOAT tmEnd, ParticleTexture ptTexture, FLOAT fSize, FLOAT fStep,
                                FLOAT fSurfaceOffset, COLOR col);
VL_API void Particles_ModelGlow2(CModelObject *pmo, CPlacement3D plPlacement, FLOAT tmEnd, ParticleTexture ptTexture,
                                 FLOAT fSize, FLOAT fStep, FLOAT fSurfaceOffset, COLOR col);
// Drawn: the afterburner's flame behind the entity in the map the gradient number picks, white-headed,
// fading out over the six seconds before the end time and clear from it on (EnergyParticles.cpp); a sniper
// shot's yellow residue from the start to the end, its whole line and then short segments of it, each
// twice (LarvaParticles.cpp; the entity is not read).
VL_API void Particles_RunAfterBurner(CEntity *pen, FLOAT tmEnd, FLOAT fStretch, INDEX iGradientType);
VL_API void Particles_SniperResidue(CEntity *pen, const FLOAT3D &vStart, const FLOAT3D &vEnd);
// Drawn over the model's points (SurfaceParticles.cpp), nothing beyond the distance the model shows at: the
// sparkles of a player who appears, for 10 s from the start, and of a dead enemy's body swirling apart, for
// 3.25 s from the moment it started.
VL_API void Particles_Appearing(CEntity *pen, TIME tmStart);
VL_API void Particles_Death(CEntity *pen, TIME tmStart);

// ---- renderers of the projectiles' trails and streams
// The trails follow the entity's recorded positions, each at most its own count; a "prepare" (at launch)
// only starts that record at the trail's count. The beast's fountains throw sparks from the placement. The
// afterburner's "prepare" records too.
// The twister's funnel (TwisterParticles.cpp) grows in over the second after its start and, after its
// stop, fades out over two seconds widening eightfold; the wind blast is the same spiral along x, its
// sprites of a fixed size, fading and widening after its stop.
VL_API void Particles_RocketTrail_Prepare(CEntity *pen);
VL_API void Particles_GrenadeTrail_Prepare(CEntity *pen);
VL_API void Particles_FirecrackerTrail_Prepare(CEntity *pen);
VL_API void Particles_Fireball01Trail_Prepare(CEntity *pen);
VL_API void Particles_BombTrail_Prepare(CEntity *pen);
VL_API void Particles_LavaBombTrail_Prepare(CEntity *pen);
VL_API void Particles_LavaTrail_Prepare(CEntity *pen);
// Keeps the last 32 positions.
VL_API void Particles_AfterBurner_Prepare(CEntity *pen);
VL_API void Particles_RocketTrail(CEntity *pen, FLOAT fStretch);
VL_API void Particles_CannonBall(CEntity *pen, FLOAT fSpeedRatio);
VL_API void Particles_FirecrackerTrail(CEntity *pen);
VL_API void Particles_Fireball01Trail(CEntity *pen);
VL_API void Particles_BombTrail(CEntity *pen);
VL_API void Particles_LavaBombTrail(CEntity *pen, FLOAT fSize);
VL_API void Particles_LavaTrail(CEntity *pen);
VL_API void Particles_BeastProjectileTrail(CEntity *pen, FLOAT fSize, FLOAT fHeight, INDEX ctParticles);
VL_API void Particles_BeastProjectileDebrisTrail(CEntity *pen, FLOAT fSizeMultiplier);
VL_API void Particles_BeastBigProjectileTrail(CEntity *pen, FLOAT fSize, FLOAT fZOffset, FLOAT fYOffset,
                                               INDEX ctParticles);
VL_API void Particles_CannonBall_Prepare(CEntity *pen);
VL_API void Particles_BeastProjectileDebrisTrail_Prepare(CEntity *pen);
VL_API void Particles_BeastProjectileTrail_Prepare(CEntity *pen);
VL_API void Particles_BeastBigProjectileTrail_Prepare(CEntity *pen);
VL_API void Particles_RomboidTrail(CEntity *pen);
VL_API void Particles_SpiralTrail(CEntity *pen);
VL_API void Particles_ColoredStarsTrail(CEntity *pen);
VL_API void Particles_WhiteLineTrail(CEntity *pen);
VL_API void Particles_GrenadeTrail(CEntity *pen);
VL_API void Particles_AfterBurner(CEntity *pen, FLOAT tmSpawn, FLOAT fStretch, INDEX iGradientType);
VL_API void Particles_Windblast(CEntity *pen, FLOAT fStretch, FLOAT tmFadeOutStart);
VL_API void Particles_Twister(CEntity *pen, FLOAT fStretch, FLOAT tmStart, FLOAT tmFadeOutStart, FLOAT fParticleStretch);
// The meteor's streak (GlowParticles.cpp): one line along its velocity through its interpolated position; the
// two numbers are not read.
VL_API void Particles_MeteorTrail(CEntity *pen, FLOAT fUnused1, FLOAT fUnused2, const FLOAT3D &vSpeed);
// Fire (SurfaceParticles.cpp): over the model that burns, thicker on bigger models and thinner on models of
// many points, its flames growing with the power (and the model's height) and brighter, bigger and higher
// with the intensity (0 to 1); over a bare model at a placement, sized by the power alone; on a flame's
// points of a brush polygon (in its parent's own frame) with the polygon's normal, none on a polygon facing
// down, the power unread. The burning and the bare model spend ParticleModelVertices.
VL_API void Particles_Burning(CEntity *pen, FLOAT fPower, FLOAT fIntensity);
VL_API void Particles_Burning_Comp(CModelObject *pmo, FLOAT fPower, const CPlacement3D &plPlacement);
VL_API void Particles_BrushBurning(CEntity *pen, const FLOAT3D *avPoints, INDEX ctPoints, const FLOAT3D &vNormal,
                                   FLOAT fPower, FLOAT fIntensity);

// ---- the viewer's own particles and the flames
// One flame sprite waiting for the viewer-local pass: its frame of the 4 x 4 flame atlas, where it
// stands, its size, its turn in degrees and its colour.
struct FlameSprite {
  INDEX fs_iColumn = 0;
  INDEX fs_iRow = 0;
  FLOAT3D fs_vPosition = FLOAT3D(0, 0, 0);
  FLOAT fs_fSize = 0;
  FLOAT fs_fAngle = 0;
  COLOR fs_col = 0;
};
// The flame sprites of the stream collected while the entities render, shared by all views; records 0 to
// FlameSpriteCount - 1 wait, in the order they came. Appends beyond the last record are dropped.
constexpr INDEX CT_FLAME_SPRITES = 1024;
VL_API extern FlameSprite FlameSpriteBuffer[CT_FLAME_SPRITES];
VL_API extern INDEX FlameSpriteCount;

// What belongs to whoever looks rather than to an entity, once per view: the growth, rain and snow of
// the environment particles holders chained from the world settings controller whose box reaches the
// viewer, then the waiting flame sprites in one batch, which empties the buffer.
VL_API void Particles_ViewerLocal(CEntity *penView);

// A piece of a flamer's stream: appends flame sprites along the curve from the second placement to the
// first, aged from the first age down to the second; draws nothing itself. The second direction and the
// flag carry no behaviour.
VL_API void Particles_FlameThrower(const CPlacement3D &plEnd, const CPlacement3D &plStart, const FLOAT3D &vDirEnd,
                                   const FLOAT3D &vDirStart, FLOAT fEndElapsed, FLOAT fStartElapsed,
                                   INDEX iRndSeed, BOOL bNozzle);
// The flame at the muzzle, growing over 2 s after the start and dying over 2 s after the stop.
VL_API void Particles_FlameThrowerStart(const CPlacement3D &plPipe, FLOAT fStartTime, FLOAT fStopTime);
// Ten squares of a shooter's flame between it and the flame before it (or the shooter), by their ages.
VL_API void Particles_ShooterFlame(const CPlacement3D &plEnd, const CPlacement3D &plStart, FLOAT fEndElapsed,
                                   FLOAT fStartElapsed);
// A creature's fire breath from the source toward the target: 32 puffs born 0.25 s apart from the start
// time, none born after the stop, each seen for 2 s; the number of squares drawn.
VL_API INDEX Particles_FireBreath(CEntity *pen, const FLOAT3D &vSource, const FLOAT3D &vTarget, FLOAT tmStart,
                                  FLOAT tmStop);

// ---- what follows creatures, debris and beams
// Keeps the entity's last 60 positions for its dust trail; draws nothing.
VL_API void Particles_RunningDust_Prepare(CEntity *pen);
// Dust puffs along the entity's recent positions, at one place in four where it ran a unit or more.
VL_API void Particles_RunningDust(CEntity *pen);
// Blood drops along the entity's last 15 positions, falling by its gravity, in the colour of the session's
// blood setting; nothing at all without blood.
VL_API void Particles_BloodTrail(CEntity *pen);
// Sparks converging on a point above the entity (or streaming out of it), launched between the start and
// the stop time, each flying for 1.5 s; the number of lines drawn. Empties ParticleModelVertices.
VL_API INDEX Particles_Regeneration(CEntity *pen, FLOAT tmStart, FLOAT tmStop, FLOAT fYFactor, BOOL bOutward);
// Electric beams from one point to another: ct jagged lines, broken into pieces of (distance / divisor),
// their zigzag and width by the size, their brightness by the power; each flashes in the first quarter
// of its 1.5 s cycle. No segment without a distance or with a divisor of 0 or less. They draw no entity
// of their own.
VL_API void Particles_Ghostbuster(const FLOAT3D &vSource, const FLOAT3D &vTarget, INDEX ctRays, FLOAT fSize,
                                  FLOAT fPower, FLOAT fKneeDivider);

// ---- the debris of an electric or plasma hit around the entity, from its start time, sized by the box of
// the body hit and the damage: 2 * damage + 2 smoke puffs rising for up to 4 s, 3 * damage + 6 metal
// shards thrown and falling, and sparks streaking up from the height for a second.
VL_API void Particles_DamageSmoke(CEntity *pen, FLOAT tmStarted, const FLOATaabbox3D &boxOwner, FLOAT fDamage);
VL_API void Particles_MetalParts(CEntity *pen, FLOAT tmStarted, const FLOATaabbox3D &boxOwner, FLOAT fDamage);
VL_API void Particles_ElectricitySparks(CEntity *pen, FLOAT tmStarted, FLOAT fSize, FLOAT fHeight, INDEX ctParticles);

// The points of models that effects scatter particles over: filled by an effect and emptied (its memory
// kept) before it returns, so that it is empty between the renderers' calls.
VL_API extern std::vector<FLOAT3D> ParticleModelVertices;

// ---- an explosion's particles around an effect entity, from its start time: the stretch scales the
// flight and the sizes, the colour multiplies every particle's own.
// 128 glowing chunks flying out and falling.
VL_API void Particles_ExplosionDebris1(CEntity *pen, FLOAT tmStart, const FLOAT3D &vStretch, COLOR col);
// 32 debris pieces of an eight-frame strip.
VL_API void Particles_ExplosionDebris2(CEntity *pen, FLOAT tmStart, const FLOAT3D &vStretch, COLOR col);
// 64 spark streaks.
VL_API void Particles_ExplosionDebris3(CEntity *pen, FLOAT tmStart, const FLOAT3D &vStretch, COLOR col);
// Six to eight smoke puffs rising one after another, each for 4 s.
VL_API void Particles_ExplosionSmoke(CEntity *pen, FLOAT tmStart, const FLOAT3D &vStretch, COLOR col);

// ---- smoke, water, lava and dust in the scenery. The chimney smoke and the waterfall dim toward their
// disappearing mip factor and draw nothing (open no batch) beyond it.
// 22 to 30 rising puffs, as many as where the chimney stands says; the count is not used.
VL_API void Particles_ChimneySmoke(CEntity *pen, INDEX ctCount, FLOAT fStretch, FLOAT fMipDisappear);
// Drops leaving along the holder's -Z and falling along its Y, each on a cycle of the period.
VL_API void Particles_Waterfall(CEntity *pen, INDEX ctCount, FLOAT fStretchAll, FLOAT fStretchX, FLOAT fStretchY,
                                FLOAT fStretchZ, FLOAT fSize, FLOAT fMipDisappear, FLOAT fPeriod);
// Foam spreading and dropping under a waterfall; nothing without a positive period.
VL_API void Particles_WaterfallFoam(CEntity *pen, FLOAT fStretchX, FLOAT fStretchY, FLOAT fStretchZ, FLOAT fSize,
                                    FLOAT fSpread, FLOAT fDrop, FLOAT fPeriod, INDEX ctCount);
// One stone thrown by the eruption of that activation time and falling by the entity's gravity, for 10 s.
VL_API void Particles_LavaErupting(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fStretchX, FLOAT fStretchY,
                                   FLOAT fStretchZ, FLOAT tmActivation);
// 32 dust puffs billowing out for 1.5 s from the start, as far as the stretch is long.
VL_API void Particles_DustFall(CEntity *pen, FLOAT tmStart, const FLOAT3D &vStretch);
