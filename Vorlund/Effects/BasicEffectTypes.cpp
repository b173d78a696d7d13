// The basic effect's types: a row per type with what it shows, plays and lights, one procedure that
// follows a row in the order the set-ups share, and the precache of each type.
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Effects/BasicEffect.h>
#include <algorithm>
#include <cmath>
#include <initializer_list>

// Turns a basic effect's type into a finished entity and loads a type's components ahead of use.
// FindBasicEffectSetup gives the row for a type, and SetupFromRow carries it out on the effect's
// model object, sound and placement, then leaves life, fade, wait and light values in the effect's
// members. PlayEffectSound and Orient are its steps for sound and direction, and both read members
// such as m_vStretch, m_vNormal and m_vDirection, which must be set beforehand. Precaching uses a
// second table, keyed by the same types but grouped in families, so a new type that needs
// components belongs in both tables.
VL_ENUM_DESCRIPTOR(BasicEffectType, {BEF_NONE, "None"}, {BEF_ROCKET, "Rocket"}, {BEF_ROCKET_PLANE, "Rocket plane"},
                   {BEF_GRENADE, "Grenade"}, {BEF_GRENADE_PLANE, "Grenade plane"},
                   {BEF_EXPLOSIONSTAIN, "Explosionstain"}, {BEF_SHOCKWAVE, "Shockwave"},
                   {BEF_LASERWAVE, "Laserwave"}, {BEF_BLOODSPILL, "Blood spill"}, {BEF_BLOODSTAIN, "Blood stain"},
                   {BEF_BLOODSTAINGROW, "Blood staingrow"}, {BEF_BLOODEXPLODE, "Blood explode"},
                   {BEF_CANNON, "Cannon"}, {BEF_CANNON_PLANE, "Cannon plane"},
                   {BEF_CANNONEXPLOSIONSTAIN, "Cannon explosion stain"}, {BEF_CANNONSHOCKWAVE, "Cannon shockwave"},
                   {BEF_TELEPORT, "Teleport"}, {BEF_BOMB, "Bomb"}, {BEF_BULLETTRAIL, "Bullet trail"},
                   {BEF_GIZMO_SPLASH_FX, "Gizmo splash fx"}, {BEF_GIZMO_STAIN, "Gizmo stain"},
                   {BEF_BULLETSTAINSTONE, "Bullet stain stone"}, {BEF_BULLETSTAINSAND, "Bullet stain sand"},
                   {BEF_BULLETSTAINWATER, "Bullet stain water"},
                   {BEF_BULLETSTAINUNDERWATER, "Bullet stain underwater"},
                   {BEF_BULLETSTAINSTONENOSOUND, "Bullet stain stonenosound"},
                   {BEF_BULLETSTAINSANDNOSOUND, "Bullet stain sandnosound"},
                   {BEF_BULLETSTAINWATERNOSOUND, "Bullet stain waternosound"},
                   {BEF_BULLETSTAINUNDERWATERNOSOUND, "Bullet stain underwater no sound"},
                   {BEF_BULLETSTAINREDSAND, "Bullet stain red sand"},
                   {BEF_BULLETSTAINREDSANDNOSOUND, "Bullet stain red sand no sound"},
                   {BEF_LIGHT_CANNON, "Light cannon"}, {BEF_CANNON_NOLIGHT, "Cannon no light"},
                   {BEF_BULLETSTAINGRASS, "Bullet stain grass"}, {BEF_BULLETSTAINWOOD, "Bullet stain wood"},
                   {BEF_BULLETSTAINGRASSNOSOUND, "Bullet stain grass no sound"},
                   {BEF_BULLETSTAINWOODNOSOUND, "Bullet stain wood no sound"},
                   {BEF_EXPLOSION_DEBRIS, "Explosion debris"}, {BEF_EXPLOSION_SMOKE, "Explosion smoke"},
                   {BEF_SUMMONER_STAR_EXPLOSION, "Summoner star explosion"},
                   {BEF_COLLECT_ENERGY, "Collect energy"}, {BEF_GROWING_SWIRL, "Growing swirl"},
                   {BEF_DISAPPEAR_DUST, "Disappear dust"}, {BEF_DUSTFALL, "Dust fall"},
                   // The silent one shares the name of the one with sound.
                   {BEF_BULLETSTAINSNOW, "Bullet stain snow"}, {BEF_BULLETSTAINSNOWNOSOUND, "Bullet stain snow"});
// A new type raises this count together with the one below the row table: 46 names are None plus
// 45 types with rows. Both asserts compare counts only, not which types are present.
static_assert(sizeof(BasicEffectType_values) / sizeof(BasicEffectType_values[0]) == 46);

namespace {

using B = CBasicEffect;
// Colours are written as red, green, blue and alpha bytes: 0x00FA00FF has green at 250 and the
// rest of the colour at 0, with full alpha.
constexpr COLOR GREEN_BLOOD = 0x00FA00FF;
constexpr COLOR RED_BLOOD = 0xFA1414FF;
// White, put in place of the blood colour when the flower textures are used.
constexpr COLOR FLOWERS = 0xFFFFFFFF;
// With flowers for blood, one of these by IRnd() % 4.
constexpr SLONG _aidFlowers[4] = {B::TEXTURE_FLOWER1, B::TEXTURE_FLOWER1, B::TEXTURE_FLOWER2, B::TEXTURE_FLOWER3};
// The stretch widens how far the sound carries but leaves its volume alone. The teleport uses it
// as it is; the bomb adds ESS_VOLUME.
constexpr ULONG SCALED_RANGE = ESS_FALLOFF | ESS_HOTSPOT;

// Expands to two designated initialisers without braces, so it must stand at the place in a row
// where those members come in declaration order. The four numbers are fall-off, hot spot, volume
// and pitch, read by index in PlayEffectSound.
#define VL_EXPLOSION_SOUND(fVolume) \
  .bes_idSound = B::SOUND_EXPLOSION, .bes_afSound3D = {150, 3, fVolume, 1}
// The three cannon explosions differ only in type, volume and light. With bLight FALSE the light
// animation becomes -1, while the light's colour and fall-off stay in the row.
#define VL_CANNON(betType, fVolume, bLight)                                                                      \
  {.bes_betType = betType, .bes_bPredictable = TRUE, .bes_esStretch = ES_PROPERTY, VL_EXPLOSION_SOUND(fVolume), \
   .bes_idModel = B::MODEL_CANNON_EXPLOSION, .bes_aidTextures = {B::TEXTURE_CANNON_EXPLOSION},                  \
   .bes_iTextureAnim = 0, .bes_ecColour = EC_MULTIPLIER, .bes_eoOrientation = EO_RANDOM_BANKING,               \
   .bes_fLife = 0.8f, .bes_bLight = bLight, .bes_iLightAnimation = (bLight) ? 1 : -1, .bes_colLight = 0xC8C8C800, \
   .bes_fLightFallOff = 12.5f}
// The bullet stains other than water: the surface's sound first (none for the silent ones), then the model.
#define VL_BULLET_STAIN(betType, idSound, idTexture, fScale, ecColour, colModel, eptSpray)                       \
  {.bes_betType = betType, .bes_bSoundFirst = TRUE, .bes_idSound = idSound, .bes_afSound3D = {20, 10, 1, 1},     \
   .bes_fPitchRandom = 0.2f, .bes_idModel = B::MODEL_BULLET_HIT, .bes_aidTextures = {idTexture},                 \
   .bes_fModelScale = fScale, .bes_ecColour = ecColour, .bes_colModel = colModel,                                 \
   .bes_eoOrientation = EO_FACING_NORMAL_RANDOM_BANKING, .bes_fLife = 2, .bes_fFade = 2, .bes_eptSpray = eptSpray, \
   .bes_efFit = EF_STAIN_KEEPING_STRETCH}
// Makes two rows that are equal except for the type and the sound. The silent one gets sound ID 0,
// which SetupFromRow tests before it plays anything. There is no comma after the second row, so
// the place of use supplies it.
#define VL_BULLET_STAINS(betSound, betSilent, idSound, idTexture, fScale, ecColour, colModel, eptSpray) \
  VL_BULLET_STAIN(betSound, idSound, idTexture, fScale, ecColour, colModel, eptSpray),                 \
  VL_BULLET_STAIN(betSilent, 0, idTexture, fScale, ecColour, colModel, eptSpray)
// Unlike the other bullet stains this one isn't fitted to a polygon: it takes gravity from its own
// sector, and it stays a second longer through its linger time.
#define VL_WATER_SPLASH(betType, idSound)                                                                        \
  {.bes_betType = betType, .bes_bSoundFirst = TRUE, .bes_idSound = idSound, .bes_afSound3D = {20, 10, 1, 1},     \
   .bes_fPitchRandom = 0.2f, .bes_idModel = B::MODEL_SHOCKWAVE, .bes_iModelAnim = 1,                            \
   .bes_aidTextures = {B::TEXTURE_WATER_WAVE}, .bes_fModelScale = 0.25f,                                         \
   .bes_eoOrientation = EO_FACING_NORMAL_RANDOM_BANKING, .bes_fLife = 0.5f, .bes_fFade = 0.5f, .bes_fLinger = 1, \
   .bes_eptSpray = (EffectParticlesType)3, .bes_efFit = EF_GRAVITY_FROM_SECTOR}
// Seen only by what it draws.
#define VL_PARTICLES_ONLY(betType, fLife, fLinger)                                                      \
  {.bes_betType = betType, .bes_bEditorModel = TRUE, .bes_bPredictable = TRUE,                          \
   .bes_idModel = B::MODEL_BULLET_PARTICLES, .bes_aidTextures = {B::TEXTURE_BULLET_PARTICLES},          \
   .bes_fLife = fLife, .bes_fLinger = fLinger}

// Rows are found by bes_betType, so their order here is free, but the members inside a row must
// follow the struct's declaration order. A member that a row leaves out gets the struct's default.
// With several textures, bes_ctTextures must match the list, because the random pick takes its
// index modulo that count; repeating a texture makes it likelier, as in the blood spill, where
// SPILL1 and SPILL2 each have two places of five and SPILL3 has one.
const BasicEffectSetup _abesSetups[] = {
  // ---- explosions, planes, shock waves and single effects
  {.bes_betType = BEF_ROCKET, .bes_bPredictable = TRUE, .bes_esStretch = ES_PROPERTY, VL_EXPLOSION_SOUND(1),
   .bes_idModel = B::MODEL_ROCKET_EXPLOSION, .bes_aidTextures = {B::TEXTURE_ROCKET_EXPLOSION},
   .bes_idAttachmentModel = B::MODEL_EXPLOSION_PARTICLES, .bes_idAttachmentTexture = B::TEXTURE_EXPLOSION_PARTICLES,
   .bes_bRestartAnimations = TRUE, .bes_eoOrientation = EO_RANDOM_BANKING, .bes_fLife = 0.95f, .bes_bLight = TRUE,
   .bes_iLightAnimation = 0, .bes_colLight = 0x64646400, .bes_fLightHotSpot = 3, .bes_fLightFallOff = 12.5f},
  {.bes_betType = BEF_ROCKET_PLANE, .bes_bPredictable = TRUE, .bes_esStretch = ES_PROPERTY,
   .bes_idModel = B::MODEL_ROCKET_PLANE, .bes_aidTextures = {B::TEXTURE_ROCKET_EXPLOSION},
   .bes_idAttachmentModel = B::MODEL_EXPLOSION_PARTICLES_PLANE,
   .bes_idAttachmentTexture = B::TEXTURE_EXPLOSION_PARTICLES, .bes_bRestartAnimations = TRUE,
   .bes_eoOrientation = EO_FACING_NORMAL_RANDOM_BANKING, .bes_fLife = 0.95f},
  {.bes_betType = BEF_GRENADE, .bes_bPredictable = TRUE, .bes_esStretch = ES_PROPERTY, VL_EXPLOSION_SOUND(1),
   .bes_idModel = B::MODEL_GRENADE_EXPLOSION, .bes_aidTextures = {B::TEXTURE_GRENADE_EXPLOSION},
   .bes_idAttachmentModel = B::MODEL_EXPLOSION_PARTICLES, .bes_idAttachmentTexture = B::TEXTURE_EXPLOSION_PARTICLES,
   .bes_bRestartAnimations = TRUE, .bes_eoOrientation = EO_RANDOM_BANKING, .bes_fLife = 0.95f, .bes_bLight = TRUE,
   .bes_iLightAnimation = 1, .bes_colLight = 0xC8C8C800, .bes_fLightFallOff = 12.5f},
  {.bes_betType = BEF_GRENADE_PLANE, .bes_bPredictable = TRUE, .bes_esStretch = ES_PROPERTY,
   .bes_idModel = B::MODEL_GRENADE_PLANE, .bes_aidTextures = {B::TEXTURE_GRENADE_EXPLOSION},
   .bes_idAttachmentModel = B::MODEL_EXPLOSION_PARTICLES_PLANE,
   .bes_idAttachmentTexture = B::TEXTURE_EXPLOSION_PARTICLES, .bes_bRestartAnimations = TRUE,
   .bes_eoOrientation = EO_FACING_NORMAL_RANDOM_BANKING, .bes_fLife = 0.95f},
  {.bes_betType = BEF_EXPLOSIONSTAIN, .bes_idModel = B::MODEL_EXPLOSION_STAIN,
   .bes_aidTextures = {B::TEXTURE_EXPLOSION_STAIN}, .bes_eoOrientation = EO_FACING_NORMAL_RANDOM_BANKING,
   .bes_fLife = 5, .bes_fFade = 2.5f, .bes_efFit = EF_STAIN},
  {.bes_betType = BEF_SHOCKWAVE, .bes_bPredictable = TRUE, .bes_idModel = B::MODEL_SHOCKWAVE, .bes_iModelAnim = 0,
   .bes_aidTextures = {B::TEXTURE_SHOCKWAVE}, .bes_bRestartAnimations = TRUE,
   .bes_eoOrientation = EO_FACING_NORMAL, .bes_fLife = 0.4f, .bes_fFade = 0.1f},
  {.bes_betType = BEF_LASERWAVE, .bes_idModel = B::MODEL_LASERWAVE, .bes_aidTextures = {B::TEXTURE_LASERWAVE},
   .bes_fModelScale = 0.75f, .bes_bRestartAnimations = TRUE, .bes_eoOrientation = EO_FACING_NORMAL_RANDOM_BANKING,
   .bes_fLife = 0.05f, .bes_fFade = 0.25f, .bes_efFit = EF_STAIN, .bes_bLight = TRUE, .bes_colLight = 0x00400000,
   .bes_fLightFallOff = 1.5f},
  VL_CANNON(BEF_CANNON, 1, TRUE),
  VL_CANNON(BEF_LIGHT_CANNON, 0.5f, TRUE),
  VL_CANNON(BEF_CANNON_NOLIGHT, 0.5f, FALSE),
  {.bes_betType = BEF_CANNON_PLANE, .bes_bPredictable = TRUE, .bes_esStretch = ES_PROPERTY,
   .bes_idModel = B::MODEL_CANNON_PLANE, .bes_aidTextures = {B::TEXTURE_CANNON_EXPLOSION}, .bes_iTextureAnim = 0,
   .bes_eoOrientation = EO_FACING_NORMAL_RANDOM_BANKING, .bes_fLife = 1.2f},
  {.bes_betType = BEF_CANNONEXPLOSIONSTAIN, .bes_esStretch = ES_PROPERTY, .bes_idModel = B::MODEL_CANNON_EXPLOSION_STAIN,
   .bes_aidTextures = {B::TEXTURE_CANNON_EXPLOSION_STAIN}, .bes_eoOrientation = EO_FACING_NORMAL_RANDOM_BANKING,
   .bes_fLife = 5, .bes_fFade = 2.5f, .bes_efFit = EF_STAIN},
  {.bes_betType = BEF_CANNONSHOCKWAVE, .bes_bPredictable = TRUE, .bes_esStretch = ES_PROPERTY,
   .bes_idModel = B::MODEL_CANNON_SHOCKWAVE, .bes_iModelAnim = 2, .bes_aidTextures = {B::TEXTURE_CANNON_SHOCKWAVE},
   .bes_iTextureAnim = 2, .bes_eoOrientation = EO_FACING_NORMAL, .bes_fLife = 1.25f, .bes_fFade = 0.25f},
  {.bes_betType = BEF_TELEPORT, .bes_bPredictable = TRUE, .bes_esStretch = ES_PROPERTY,
   .bes_idSound = B::SOUND_TELEPORT, .bes_afSound3D = {40, 10, 1, 1}, .bes_ulSoundByStretch = SCALED_RANGE,
   .bes_idModel = B::MODEL_TELEPORT_EFFECT, .bes_iModelAnim = 0, .bes_aidTextures = {B::TEXTURE_TELEPORT_EFFECT},
   .bes_eoOrientation = EO_RANDOM_BANKING, .bes_fLife = 0.8f},
  {.bes_betType = BEF_BOMB, .bes_bPredictable = TRUE, .bes_esStretch = ES_PROPERTY, .bes_idSound = B::SOUND_EXPLOSION,
   .bes_afSound3D = {50, 10, 1, 1}, .bes_ulSoundByStretch = SCALED_RANGE | ESS_VOLUME,
   .bes_idModel = B::MODEL_GRENADE_EXPLOSION, .bes_aidTextures = {B::TEXTURE_GRENADE_EXPLOSION},
   .bes_bRestartAnimations = TRUE, .bes_fLife = 0.95f, .bes_bLight = TRUE, .bes_iLightAnimation = 1,
   .bes_colLight = 0x64646400, .bes_fLightFallOff = 8},
  {.bes_betType = BEF_BULLETTRAIL, .bes_esStretch = ES_PROPERTY, .bes_idModel = B::MODEL_BULLET_TRAIL,
   .bes_aidTextures = {B::TEXTURE_BULLET_TRAIL}, .bes_ecColour = EC_MULTIPLIER, .bes_eoOrientation = EO_UP_TO_NORMAL,
   .bes_fLife = 0.1f},
  // An editor model: only its sound is perceived.
  {.bes_betType = BEF_GIZMO_SPLASH_FX, .bes_bEditorModel = TRUE, .bes_bPredictable = TRUE,
   .bes_idSound = B::SOUND_GIZMO_SPLASH, .bes_afSound3D = {50, 10, 1, 1}, .bes_idModel = B::MODEL_BULLET_PARTICLES,
   .bes_aidTextures = {B::TEXTURE_BULLET_PARTICLES}, .bes_fLife = 0.95f},
  VL_PARTICLES_ONLY(BEF_EXPLOSION_DEBRIS, 0.95f, 0),
  VL_PARTICLES_ONLY(BEF_EXPLOSION_SMOKE, 0.25f, 8),
  {.bes_betType = BEF_SUMMONER_STAR_EXPLOSION, .bes_bEditorModel = TRUE, .bes_bPredictable = TRUE,
   .bes_esStretch = ES_UNIT, .bes_idModel = B::MODEL_BULLET_PARTICLES, .bes_aidTextures = {B::TEXTURE_BULLET_PARTICLES},
   .bes_fLife = 16, .bes_fLinger = 8},
  VL_PARTICLES_ONLY(BEF_COLLECT_ENERGY, 2, 0),
  VL_PARTICLES_ONLY(BEF_GROWING_SWIRL, 10, 0),
  VL_PARTICLES_ONLY(BEF_DISAPPEAR_DUST, 10, 0),
  VL_PARTICLES_ONLY(BEF_DUSTFALL, 10, 0),

  // ---- blood, by the session's setting
  {.bes_betType = BEF_BLOODSPILL, .bes_bBlood = TRUE, .bes_esStretch = ES_PROPERTY, .bes_idModel = B::MODEL_BLOOD_STAIN,
   .bes_aidTextures = {B::TEXTURE_BLOOD_SPILL3, B::TEXTURE_BLOOD_SPILL1, B::TEXTURE_BLOOD_SPILL2,
                       B::TEXTURE_BLOOD_SPILL1, B::TEXTURE_BLOOD_SPILL2},
   .bes_ctTextures = 5, .bes_ecColour = EC_BLOOD_OR_MULTIPLIER, .bes_eoOrientation = EO_AGAINST_DIRECTION,
   .bes_fLife = 15, .bes_fLifeRandom = 2, .bes_fFade = 2, .bes_efFit = EF_STAIN},
  {.bes_betType = BEF_BLOODSTAIN, .bes_bBlood = TRUE, .bes_esStretch = ES_PROPERTY, .bes_idModel = B::MODEL_BLOOD_STAIN,
   .bes_aidTextures = {B::TEXTURE_BLOOD_STAIN4, B::TEXTURE_BLOOD_STAIN1, B::TEXTURE_BLOOD_STAIN2,
                       B::TEXTURE_BLOOD_STAIN3},
   .bes_ctTextures = 4, .bes_ecColour = EC_BLOOD, .bes_eoOrientation = EO_AGAINST_DIRECTION,
   .bes_fDepthSortOffset = -0.1f, .bes_fLife = 12, .bes_fLifeRandom = 3, .bes_fFade = 3, .bes_efFit = EF_STAIN},
  // It grows in: its animation plays last, its life is set after the fit.
  {.bes_betType = BEF_BLOODSTAINGROW, .bes_bBlood = TRUE, .bes_bPredictable = TRUE, .bes_esStretch = ES_PROPERTY,
   .bes_idModel = B::MODEL_BLOOD_STAIN, .bes_iModelAnim = 1, .bes_bModelAnimLast = TRUE,
   .bes_aidTextures = {B::TEXTURE_BLOOD_STAIN4}, .bes_ecColour = EC_BLOOD,
   .bes_eoOrientation = EO_AGAINST_DIRECTION, .bes_fDepthSortOffset = -0.1f, .bes_fFadeInSpeed = 4, .bes_fLife = 15,
   .bes_fLifeRandom = 2, .bes_fFade = 2, .bes_bLifeAfterFit = TRUE, .bes_efFit = EF_STAIN},
  {.bes_betType = BEF_GIZMO_STAIN, .bes_bBlood = TRUE, .bes_esStretch = ES_PROPERTY, .bes_idModel = B::MODEL_BLOOD_STAIN,
   .bes_aidTextures = {B::TEXTURE_BLOOD_STAIN4, B::TEXTURE_BLOOD_STAIN1, B::TEXTURE_BLOOD_STAIN2,
                       B::TEXTURE_BLOOD_STAIN3},
   .bes_ctTextures = 4, .bes_ecColour = EC_GREEN_BLOOD, .bes_eoOrientation = EO_AGAINST_DIRECTION,
   .bes_fDepthSortOffset = -0.1f, .bes_fLife = 15, .bes_fLifeRandom = 2, .bes_fFade = 2, .bes_efFit = EF_STAIN},
  {.bes_betType = BEF_BLOODEXPLODE, .bes_bBlood = TRUE, .bes_bPredictable = TRUE, .bes_esStretch = ES_PROPERTY,
   .bes_idSound = B::SOUND_BULLET_FLESH, .bes_afSound3D = {7.5f, 5, 1, 1}, .bes_idModel = B::MODEL_BLOOD_EXPLODE,
   .bes_aidTextures = {B::TEXTURE_BLOOD_EXPLODE}, .bes_ecColour = EC_BLOOD, .bes_fLife = 0.25f, .bes_fFade = 0.75f},

  // ---- bullet stains: sound and silent
  VL_BULLET_STAINS(BEF_BULLETSTAINSTONE, BEF_BULLETSTAINSTONENOSOUND, B::SOUND_BULLET_STONE, B::TEXTURE_BULLET_HIT, 0,
                   EC_NONE, 0xFFFFFFFF, (EffectParticlesType)1),
  VL_BULLET_STAINS(BEF_BULLETSTAINUNDERWATER, BEF_BULLETSTAINUNDERWATERNOSOUND, B::SOUND_BULLET_STONE,
                   B::TEXTURE_BULLET_HIT, 0, EC_NONE, 0xFFFFFFFF, (EffectParticlesType)4),
  VL_BULLET_STAINS(BEF_BULLETSTAINSAND, BEF_BULLETSTAINSANDNOSOUND, B::SOUND_BULLET_SAND, B::TEXTURE_BULLET_SAND, 1.5f,
                   EC_NONE, 0xFFFFFFFF, (EffectParticlesType)2),
  VL_BULLET_STAINS(BEF_BULLETSTAINREDSAND, BEF_BULLETSTAINREDSANDNOSOUND, B::SOUND_BULLET_SAND, B::TEXTURE_BULLET_SAND,
                   1.5f, EC_FIXED, 0x805030FF, (EffectParticlesType)5),
  VL_BULLET_STAINS(BEF_BULLETSTAINGRASS, BEF_BULLETSTAINGRASSNOSOUND, B::SOUND_BULLET_GRASS, B::TEXTURE_BULLET_HIT,
                   1.5f, EC_FIXED, 0x80F080FF, (EffectParticlesType)6),
  VL_BULLET_STAINS(BEF_BULLETSTAINWOOD, BEF_BULLETSTAINWOODNOSOUND, B::SOUND_BULLET_WOOD, B::TEXTURE_BULLET_HIT, 1.5f,
                   EC_FIXED, 0xFFC080FF, (EffectParticlesType)7),
  VL_BULLET_STAINS(BEF_BULLETSTAINSNOW, BEF_BULLETSTAINSNOWNOSOUND, B::SOUND_BULLET_SNOW, B::TEXTURE_BULLET_HIT, 1.5f,
                   EC_FIXED, 0x7F7F7FFF, (EffectParticlesType)8),
  VL_WATER_SPLASH(BEF_BULLETSTAINWATER, B::SOUND_BULLET_WATER),
  VL_WATER_SPLASH(BEF_BULLETSTAINWATERNOSOUND, 0),
};
#undef VL_EXPLOSION_SOUND
#undef VL_CANNON
#undef VL_BULLET_STAIN
#undef VL_BULLET_STAINS
#undef VL_WATER_SPLASH
#undef VL_PARTICLES_ONLY

// Every type but None has its row.
static_assert(sizeof(_abesSetups) / sizeof(_abesSetups[0]) == 45);

}  // namespace

// Walks the table and returns a pointer to the matching row, which lives as long as the program
// and must not be freed. BEF_NONE, or a number without a row, gives nullptr, so the caller has to
// test the result before passing a row to SetupFromRow.
const BasicEffectSetup *FindBasicEffectSetup(BasicEffectType bet) {
  for (const BasicEffectSetup &bes : _abesSetups) {
    if (bes.bes_betType == bet) return &bes;
  }
  return nullptr;
}

// Hands out the whole table for callers that go through every row; ct receives the number of rows,
// 45, and any earlier value in it is overwritten.
const BasicEffectSetup *BasicEffectSetups(INDEX &ct) {
  ct = (INDEX)(sizeof(_abesSetups) / sizeof(_abesSetups[0]));
  return _abesSetups;
}

// ---- the procedure a row is followed by

// Blood first asks the session: without blood nothing at all is set up, so the effect ends at once.
void CBasicEffect::SetupFromRow(const BasicEffectSetup &bes) {
  // Stays 0 for rows without bes_bBlood. The blood colours below depend on it, so a row that uses
  // EC_BLOOD or EC_BLOOD_OR_MULTIPLIER must also set bes_bBlood, or the setting would never be
  // asked for.
  INDEX iBlood = 0;
  if (bes.bes_bBlood) {
    iBlood = SP_INDEX(SP_BLOOD);
    // Leaves before any member is written, so life, fade and wait times keep the values they had
    // before the call.
    if (iBlood < 1) return;
  }
  // The setting selects the look: 1 gives green blood, 3 gives flowers, and other values from 2 up
  // give the row's ordinary blood colours.
  const BOOL bFlowers = bes.bes_bBlood && iBlood == 3;
  if (bes.bes_bPredictable) SetPredictable(TRUE);
  // Rows with the sound first draw their random pitch before the random banking in Orient; for the
  // other rows the pitch comes after it. Moving either call changes the order of the random draws.
  if (bes.bes_bSoundFirst && bes.bes_idSound != 0) PlayEffectSound(bes);
  // Replaces whatever stretch the effect was given, and must come before the next line, which puts
  // m_vStretch on the model.
  if (bes.bes_esStretch == ES_UNIT) m_vStretch = FLOAT3D(1, 1, 1);
  if (bes.bes_esStretch != ES_NONE) ApplyStretchToModel();

  CModelObject &mo = *GetModelObject();
  SetModel(bes.bes_idModel);
  // Index 0 is a real animation, so a negative index means none. It is played after SetModel
  // because the index belongs to the model just set; a row with bes_bModelAnimLast waits until the
  // end of the procedure.
  if (bes.bes_iModelAnim >= 0 && !bes.bes_bModelAnimLast) mo.PlayAnim(bes.bes_iModelAnim, 0);
  SLONG idTexture = bes.bes_aidTextures[0];
  // The flower list holds FLOWER1 twice, so it comes up for two of the four remainders and the
  // other two flowers for one each. The row's own textures are passed over entirely.
  if (bFlowers) idTexture = _aidFlowers[IRnd() % 4];
  else if (bes.bes_ctTextures > 1) idTexture = bes.bes_aidTextures[IRnd() % (ULONG)bes.bes_ctTextures];
  SetModelMainTexture(idTexture);
  if (bes.bes_iTextureAnim >= 0) mo.mo_toTexture.PlayAnim(bes.bes_iTextureAnim, 0);
  // Has to come before RestartModelAnimations, which also starts the attachments that are on the
  // model by then.
  if (bes.bes_idAttachmentModel != 0) AddAttachment(0, (ULONG)bes.bes_idAttachmentModel, (ULONG)bes.bes_idAttachmentTexture);
  // Zero means that the row sets no scale, as with the stone stains. Otherwise all three axes get
  // the same factor, for example 0.25 for the water splash, and the change is announced
  // afterwards.
  if (bes.bes_fModelScale > 0) {
    mo.StretchModel(FLOAT3D(bes.bes_fModelScale, bes.bes_fModelScale, bes.bes_fModelScale));
    ModelChangeNotify();
  }
  // EC_NONE falls to the default and leaves the model's colour alone. With the setting at 2, a
  // blood stain turns red while a blood spill takes m_colMultiplyColor; with 1 both are green.
  // EC_GREEN_BLOOD is green for either setting.
  switch (bes.bes_ecColour) {
    case EC_MULTIPLIER: mo.SetModelColor(m_colMultiplyColor); break;
    case EC_FIXED: mo.SetModelColor(bes.bes_colModel); break;
    case EC_BLOOD: mo.SetModelColor(iBlood == 1 ? GREEN_BLOOD : RED_BLOOD); break;
    case EC_BLOOD_OR_MULTIPLIER: mo.SetModelColor(iBlood == 1 ? GREEN_BLOOD : m_colMultiplyColor); break;
    case EC_GREEN_BLOOD: mo.SetModelColor(GREEN_BLOOD); break;
    default: break;
  }
  // Must follow the switch, since it replaces the colour chosen there, even the fixed green of the
  // gizmo stain.
  if (bFlowers) mo.SetModelColor(FLOWERS);
  // Starts animation 0 on the model, so a row that asks for this can't also keep another
  // bes_iModelAnim played above. The shock wave sets both, but its index is 0 as well.
  if (bes.bes_bRestartAnimations) RestartModelAnimations();
  Orient(bes.bes_eoOrientation);
  // The two sound calls test bes_bSoundFirst in opposite ways, so a row plays its sound once at
  // most.
  if (!bes.bes_bSoundFirst && bes.bes_idSound != 0) PlayEffectSound(bes);

  m_fDepthSortOffset = bes.bes_fDepthSortOffset;
  m_fFadeInSpeed = bes.bes_fFadeInSpeed;
  // Runs once for each effect that is set up, either before or after the fit. The random part is
  // added to the base life: a blood spill with a draw of 0.5 lives 15 + 2 * 0.5 = 16. Without a
  // random part no number is drawn.
  auto SetTimes = [&]() {
    m_fLifeTime = bes.bes_fLife + (bes.bes_fLifeRandom > 0 ? bes.bes_fLifeRandom * FRnd() : 0.0f);
    m_fFadeTime = bes.bes_fFade;
    m_fWaitTime = bes.bes_fLinger;
  };
  if (!bes.bes_bLifeAfterFit) SetTimes();
  // Only the flag and the animation index are kept in members here; the row's light colour, hot
  // spot and fall-off are not copied by this procedure.
  m_bLightSource = bes.bes_bLight;
  m_iLightAnimation = bes.bes_iLightAnimation;
  m_eptType = bes.bes_eptSpray;
  // The fit comes after scale and orientation, so it starts from an effect already turned towards
  // its surface. Rows without a fit keep the placement they have.
  switch (bes.bes_efFit) {
    case EF_STAIN: StainToNearestPolygon(); break;
    case EF_STAIN_KEEPING_STRETCH: {
      // The fit changes only the model's scale: the property is the spray's direction.
      const FLOAT3D vSprayDirection = m_vStretch;
      StainToNearestPolygon();
      // The bullet stains carry the spray's direction in m_vStretch, so it is put back once the
      // fit has finished with it.
      m_vStretch = vSprayDirection;
      break;
    }
    case EF_GRAVITY_FROM_SECTOR: GravityFromOwnSector(); break;
    default: break;
  }
  // Only the growing blood stain takes this path: its times are written after the fit, and its
  // random life is drawn after it too.
  if (bes.bes_bLifeAfterFit) SetTimes();
  if (bes.bes_iModelAnim >= 0 && bes.bes_bModelAnimLast) mo.PlayAnim(bes.bes_iModelAnim, 0);
}

// Its parameters, grown by the largest stretch component where the row says so.
void CBasicEffect::PlayEffectSound(const BasicEffectSetup &bes) {
  // Absolute values are taken because a mirrored model can have a negative stretch: (-2, 1, 0.5)
  // gives 2.
  const FLOAT fStretch = std::max({std::fabs(m_vStretch(1)), std::fabs(m_vStretch(2)), std::fabs(m_vStretch(3))});
  // Multiplies a parameter only if the row has its bit. A bomb stretched by 2 gets fall-off 50 * 2
  // = 100, hot spot 10 * 2 = 20 and volume 1 * 2 = 2; a teleport stretched the same way gets 80
  // and 20, but keeps volume 1.
  auto Scaled = [&](INDEX i, ULONG ulBit) {
    return bes.bes_afSound3D[i] * ((bes.bes_ulSoundByStretch & ulBit) ? fStretch : 1.0f);
  };
  // The pitch is not affected by the stretch. The random part only raises it: a bullet stain with
  // a draw of 0.5 plays at 1 + 0.2 * 0.5 = 1.1.
  const FLOAT fPitch = bes.bes_afSound3D[3] + (bes.bes_fPitchRandom > 0 ? bes.bes_fPitchRandom * FRnd() : 0.0f);
  m_soEffect.Set3DParameters(Scaled(0, ESS_FALLOFF), Scaled(1, ESS_HOTSPOT), Scaled(2, ESS_VOLUME), fPitch);
  // Must come before the SOF_PLAYING test below, which decides where the length is read from. Rows
  // with sound ID 0 never get here, so m_fSoundTime keeps its former value for them.
  PlaySound(m_soEffect, bes.bes_idSound, SOF_3D);
  // The length the play found, rather than a second look-up of the file; a sound that would not play is
  // asked for again, which reports it as before.
  m_fSoundTime = (m_soEffect.so_ulFlags & SOF_PLAYING) ? m_soEffect.so_fLength : GetSoundLength(bes.bes_idSound);
}

// ---- orientation and model operations

// Through the limiting setter: a big enemy's stain asks for more than a box holds, and a save must hold it.
void CBasicEffect::ApplyStretchToModel() { GetModelObject()->StretchSingleModel(m_vStretch); }

// Starts animation 0 on the model and on each attachment directly on it; attachments of
// attachments are not visited.
void CBasicEffect::RestartModelAnimations() {
  CModelObject &mo = *GetModelObject();
  mo.PlayAnim(0, 0);
  for (CAttachmentModelObject &amo : mo.mo_lhAttachments) amo.amo_moModelObject.PlayAnim(0, 0);
}

// Works on a copy of the placement and changes only its angles, so the effect turns where it
// stands. Nothing takes effect until SetPlacement at the end, and EO_NONE leaves without calling
// it.
void CBasicEffect::Orient(EffectOrientation eo) {
  CPlacement3D pl = GetPlacement();
  ANGLE3D &a = pl.pl_OrientationAngle;
  switch (eo) {
    case EO_NONE: return;
    // Changes only the banking, the third angle; heading and pitch stay as placed.
    case EO_RANDOM_BANKING: a(3) = 360.0f * FRnd(); break;
    case EO_FACING_NORMAL: DirectionVectorToAngles(m_vNormal, a); break;
    case EO_FACING_NORMAL_RANDOM_BANKING:
      DirectionVectorToAngles(m_vNormal, a);
      // Set after the conversion, so that the angles worked out from the normal can't overwrite
      // the random roll.
      a(3) = 360.0f * FRnd();
      break;
    case EO_UP_TO_NORMAL: UpVectorToAngles(m_vNormal, a); break;
    case EO_AGAINST_DIRECTION: {
      // Without a direction to lie against, it faces the normal as the other stains do.
      if (m_vDirection.Length() < 0.01f) {
        // Goes one level deep at most, since the inner call gets a different orientation and can't
        // reach this case again.
        Orient(EO_FACING_NORMAL_RANDOM_BANKING);
        // The inner call has already set the placement. Going on to the SetPlacement below would
        // write back the old angles held in this copy.
        return;
      }
      // Builds three axes at right angles, with * as the cross product. On a floor with normal (0,
      // 1, 0) and direction (1, 0, 0), vD is (-1, 0, 0) and vN is (0, -1, 0), which gives vR = (0,
      // 0, 1) and vU = (-1, 0, 0). So the model's up axis lies in the surface and points against
      // the direction, and its third axis points into the surface.
      const FLOAT3D vD = -m_vDirection;
      FLOAT3D vN = -m_vNormal;
      vN.Normalize();
      FLOAT3D vR = vD * vN;
      vR.Normalize();
      // Crossing vN with vR drops the part of vD that stands out of the surface: a direction of
      // (1, -1, 0) on the same floor still gives (-1, 0, 0).
      FLOAT3D vU = vN * vR;
      vU.Normalize();
      FLOATmatrix3D m;
      // Columns count from 1 and hold the model's right, up and third axis in that order; swapping
      // two of them would mirror the matrix, and it would no longer be a rotation.
      m.SetColumn(1, vR);
      m.SetColumn(2, vU);
      m.SetColumn(3, vN);
      // Writes into a, a reference to the angles inside pl, so SetPlacement below picks the result
      // up.
      DecomposeRotationMatrixNoSnap(a, m);
      break;
    }
  }
  SetPlacement(pl);
}

// ---- precaching by type

namespace {
// A family of types with the components they share. The arrays have fixed room, 18 types and 14
// components, and the counts say how much of it is used. The bullet stains come closest with 16
// and 13; a longer list than the room allows does not compile.
struct TypePrecache {
  BasicEffectType atp_abetTypes[18];
  INDEX atp_ctTypes;
  SLONG atp_aidComponents[14];
  INDEX atp_ctComponents;
};
// Gives two initialisers, the list and its length, so the count follows the list by itself: two
// rocket types give the list and 2.
#define VL_TYPES(...) {__VA_ARGS__}, (INDEX)std::initializer_list<BasicEffectType>{__VA_ARGS__}.size()
#define VL_PRECACHE(...) {__VA_ARGS__}, (INDEX)std::initializer_list<SLONG>{__VA_ARGS__}.size()
// Asking for one type loads the whole family's components, so precaching BEF_ROCKET also brings
// the rocket plane's models. A component may stand in several rows, as the explosion sound does,
// but a type belongs in one only, because the search stops at the first row that holds it.
const TypePrecache _atpPrecaches[] = {
  {VL_TYPES(BEF_ROCKET, BEF_ROCKET_PLANE),
   VL_PRECACHE(B::SOUND_EXPLOSION, B::MODEL_ROCKET_EXPLOSION, B::MODEL_EXPLOSION_PARTICLES, B::MODEL_ROCKET_PLANE,
               B::MODEL_EXPLOSION_PARTICLES_PLANE, B::TEXTURE_ROCKET_EXPLOSION, B::TEXTURE_EXPLOSION_PARTICLES)},
  {VL_TYPES(BEF_GRENADE, BEF_GRENADE_PLANE, BEF_BOMB),
   VL_PRECACHE(B::SOUND_EXPLOSION, B::MODEL_GRENADE_EXPLOSION, B::MODEL_EXPLOSION_PARTICLES, B::MODEL_GRENADE_PLANE,
               B::MODEL_EXPLOSION_PARTICLES_PLANE, B::TEXTURE_GRENADE_EXPLOSION, B::TEXTURE_EXPLOSION_PARTICLES)},
  {VL_TYPES(BEF_EXPLOSIONSTAIN), VL_PRECACHE(B::MODEL_EXPLOSION_STAIN, B::TEXTURE_EXPLOSION_STAIN)},
  {VL_TYPES(BEF_SHOCKWAVE), VL_PRECACHE(B::MODEL_SHOCKWAVE, B::TEXTURE_SHOCKWAVE)},
  {VL_TYPES(BEF_LASERWAVE), VL_PRECACHE(B::MODEL_LASERWAVE, B::TEXTURE_LASERWAVE)},
  {VL_TYPES(BEF_BLOODSPILL, BEF_BLOODSTAIN, BEF_BLOODSTAINGROW, BEF_GIZMO_STAIN),
   VL_PRECACHE(B::MODEL_BLOOD_STAIN, B::TEXTURE_BLOOD_STAIN1, B::TEXTURE_BLOOD_STAIN2, B::TEXTURE_BLOOD_STAIN3,
               B::TEXTURE_BLOOD_STAIN4, B::TEXTURE_BLOOD_SPILL1, B::TEXTURE_BLOOD_SPILL2, B::TEXTURE_BLOOD_SPILL3,
               B::TEXTURE_FLOWER1, B::TEXTURE_FLOWER2, B::TEXTURE_FLOWER3)},
  {VL_TYPES(BEF_BLOODEXPLODE), VL_PRECACHE(B::MODEL_BLOOD_EXPLODE, B::TEXTURE_BLOOD_EXPLODE, B::SOUND_BULLET_FLESH)},
  {VL_TYPES(BEF_CANNON, BEF_CANNON_PLANE, BEF_CANNONSHOCKWAVE, BEF_LIGHT_CANNON, BEF_CANNON_NOLIGHT),
   VL_PRECACHE(B::SOUND_EXPLOSION, B::MODEL_CANNON_EXPLOSION, B::MODEL_CANNON_PLANE, B::MODEL_CANNON_SHOCKWAVE,
               B::TEXTURE_CANNON_EXPLOSION, B::TEXTURE_CANNON_SHOCKWAVE)},
  {VL_TYPES(BEF_CANNONEXPLOSIONSTAIN), VL_PRECACHE(B::MODEL_CANNON_EXPLOSION_STAIN, B::TEXTURE_CANNON_EXPLOSION_STAIN)},
  {VL_TYPES(BEF_TELEPORT), VL_PRECACHE(B::MODEL_TELEPORT_EFFECT, B::TEXTURE_TELEPORT_EFFECT, B::SOUND_TELEPORT)},
  {VL_TYPES(BEF_BULLETTRAIL), VL_PRECACHE(B::MODEL_BULLET_TRAIL, B::TEXTURE_BULLET_TRAIL)},
  {VL_TYPES(BEF_GIZMO_SPLASH_FX),
   VL_PRECACHE(B::MODEL_BULLET_PARTICLES, B::TEXTURE_BULLET_PARTICLES, B::SOUND_GIZMO_SPLASH)},
  {VL_TYPES(BEF_BULLETSTAINSTONE, BEF_BULLETSTAINSAND, BEF_BULLETSTAINWATER, BEF_BULLETSTAINUNDERWATER,
            BEF_BULLETSTAINSTONENOSOUND, BEF_BULLETSTAINSANDNOSOUND, BEF_BULLETSTAINWATERNOSOUND,
            BEF_BULLETSTAINUNDERWATERNOSOUND, BEF_BULLETSTAINREDSAND, BEF_BULLETSTAINREDSANDNOSOUND,
            BEF_BULLETSTAINGRASS, BEF_BULLETSTAINWOOD, BEF_BULLETSTAINGRASSNOSOUND, BEF_BULLETSTAINWOODNOSOUND,
            BEF_BULLETSTAINSNOW, BEF_BULLETSTAINSNOWNOSOUND),
   VL_PRECACHE(B::MODEL_BULLET_PARTICLES, B::MODEL_SHOCKWAVE, B::MODEL_BULLET_HIT, B::TEXTURE_BULLET_PARTICLES,
               B::TEXTURE_BULLET_SAND, B::TEXTURE_WATER_WAVE, B::TEXTURE_BULLET_HIT, B::SOUND_BULLET_STONE,
               B::SOUND_BULLET_SAND, B::SOUND_BULLET_WATER, B::SOUND_BULLET_GRASS, B::SOUND_BULLET_WOOD,
               B::SOUND_BULLET_SNOW)},
};
#undef VL_TYPES
#undef VL_PRECACHE

// A component by its ID, precached as the kind the class's table gives it.
void PrecacheComponent(CDLLEntityClass *pdec, SLONG id) {
  // An ID that is not in the class's table passes through the loop and precaches nothing, without
  // any report.
  for (INDEX i = 0; i < pdec->dec_ctComponents; i++) {
    const CEntityComponent &ec = pdec->dec_aecComponents[i];
    if (ec.ec_slID != (ULONG)id) continue;
    switch (ec.ec_ectType) {
      case ECT_MODEL: pdec->PrecacheModel(ec.ec_slID); break;
      case ECT_TEXTURE: pdec->PrecacheTexture(ec.ec_slID); break;
      case ECT_SOUND: pdec->PrecacheSound(ec.ec_slID); break;
      // Components of other kinds are skipped here, though the search still ends with them.
      default: break;
    }
    return;
  }
}
}  // namespace

// The types that show only particles, and the numbers that are no type, precache nothing.
void CBasicEffect_Precache(CDLLEntityClass *pdec, INDEX iUser) {
  for (const TypePrecache &tp : _atpPrecaches) {
    // The search ends at the used count, not at the array's end. Unused places are filled with
    // zero, so with the whole array searched an iUser of 0 would match the first row.
    const BasicEffectType *pbetEnd = tp.atp_abetTypes + tp.atp_ctTypes;
    if (std::find(tp.atp_abetTypes, pbetEnd, (BasicEffectType)iUser) == pbetEnd) continue;
    for (INDEX i = 0; i < tp.atp_ctComponents; i++) PrecacheComponent(pdec, tp.atp_aidComponents[i]);
    // One row is enough, since it lists everything that is loaded for its family.
    return;
  }
}
