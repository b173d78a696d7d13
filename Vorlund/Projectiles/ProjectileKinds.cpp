// The projectile's set-ups: a row per kind with its looks, launch and values, one procedure that follows
// a row in the order the kinds' set-ups share, and the few kinds that add to it; the light of each kind
// and the trail history started at launch.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Projectiles/ProjectileKinds.h>
#include <Vorlund/World/LensFlares.h>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using P = CProjectile;
// FlySound passes these flags to PlaySound for every kind that has a fly sound. The loop flag
// keeps the sound going for a flight whose length depends on what is hit, and the 3D flag goes
// with the four parameters taken from the row.
constexpr ULONG FLY_SOUND = SOF_3D | SOF_LOOP;

// Tables A and B of the kinds, in the order the kinds are described. The elemental rocks are made by
// ElementalRock from their own tables below.
const ProjectileSetup _apsSetups[] = {
  // ---- the player's kinds and the walker's rocket
  {.ps_prtKind = PRT_ROCKET, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_ROCKET, .ps_idTexture = P::TEXTURE_ROCKET, .ps_fSpeed = 30,
   .ps_psaSound = PSA_AFTER_SPIN, .ps_idSound = P::SOUND_ROCKET_FLY, .ps_afSound3D = {20, 2, 1, 1}, .ps_fFlyTime = 30,
   .ps_sesDamage = SES_COOPERATIVE, .ps_afDirectDamage = {100, 75}, .ps_afRangeDamage = {50, 75}, .ps_fHotSpot = 4,
   .ps_fFallOff = 8, .ps_fSoundRange = 50, .ps_ulFlags = PF_RANGE | PF_LIGHT | PF_SAME_KIND | PF_KILLABLE,
   .ps_fWaitAfterDeath = 1.125f, .ps_fHealth = 5, .ps_fCollisionBoxDelay = 0.1f, .ps_fInvisibleTime = 0.05f},
  {.ps_prtKind = PRT_WALKER_ROCKET, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_ROCKET, .ps_idTexture = P::TEXTURE_ROCKET, .ps_fSpeed = 30,
   .ps_psaSound = PSA_AFTER_SPIN, .ps_idSound = P::SOUND_ROCKET_FLY, .ps_afSound3D = {20, 2, 1, 1}, .ps_fFlyTime = 30,
   .ps_sesDamage = SES_ABOVE_EASY, .ps_afDirectDamage = {100, 40}, .ps_afRangeDamage = {50, 20},
   .ps_fHotSpot = 4, .ps_fFallOff = 8, .ps_fSoundRange = 50, .ps_ulFlags = PF_RANGE | PF_LIGHT | PF_SAME_KIND | PF_KILLABLE,
   .ps_fWaitAfterDeath = 1.125f, .ps_fHealth = 5, .ps_fCollisionBoxDelay = 0.1f, .ps_fInvisibleTime = 0.05f},
  {.ps_prtKind = PRT_GRENADE, .ps_ulPhysics = EPF_PROJECTILE_BOUNCING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_GRENADE, .ps_idTexture = P::TEXTURE_GRENADE, .ps_plLaunch = PL_FREE,
   .ps_bSpeedFromEvent = TRUE, .ps_fUpSpeed = 5, .ps_pspSpin = PSP_GRENADE, .ps_fFlyTime = 3,
   .ps_afDirectDamage = {75, 75}, .ps_afRangeDamage = {100, 100}, .ps_fHotSpot = 4, .ps_fFallOff = 8,
   .ps_fSoundRange = 50, .ps_ulFlags = PF_RANGE | PF_LIGHT | PF_SAME_KIND | PF_KILLABLE, .ps_fHealth = 20,
   .ps_pmtMoving = PMT_SLIDE, .ps_fCollisionBoxDelay = 0.1f, .ps_fInvisibleTime = 0.05f},
  {.ps_prtKind = PRT_FLAME, .ps_piInit = PI_EDITOR_MODEL, .ps_ulPhysics = EPF_PROJECTILE_SLIDING,
   .ps_ulCollision = ECF_PROJECTILE_MAGIC, .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_FLAME, .ps_fSpeed = 25,
   .ps_fFlyTime = 1, .ps_sesDamage = SES_COOPERATIVE, .ps_afDirectDamage = {10, 4}, .ps_bHitsEachOnce = TRUE,
   .ps_ulFlags = PF_LIGHT, .ps_fWaitAfterDeath = 0.3f, .ps_pmtMoving = PMT_SLIDE, .ps_fCollisionBoxDelay = 0.1f},
  {.ps_prtKind = PRT_LASER, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_LASER, .ps_idTexture = P::TEXTURE_LASER,
   .ps_paAnimation = PA_BEFORE_TEXTURE, .ps_iAnimation = 1, .ps_psStretch = PS_EVENT_AT_LEAST_1,
   .ps_bSpeedFromEvent = TRUE, .ps_fFlyTime = 3, .ps_afDirectDamage = {40, 40}, .ps_ulFlags = PF_LIGHT,
   .ps_pmtMoving = PMT_FLY_REBOUNDING, .ps_fCollisionBoxDelay = 0.1f},

  // ---- the enemies' kinds
  {.ps_prtKind = PRT_CATMAN, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_CATMAN, .ps_idTexture = P::TEXTURE_CATMAN, .ps_fSpeed = 15,
   .ps_fFlyTime = 5, .ps_afDirectDamage = {5, 5}, .ps_ulFlags = PF_LIGHT},
  {.ps_prtKind = PRT_FIRECRACKER, .ps_ulPhysics = EPF_CORPSE, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_FIRECRACKER, .ps_idTexture = P::TEXTURE_FIRECRACKER,
   .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(0.75f, 0.75f, 0.75f), .ps_fSpeed = 25, .ps_pspSpin = PSP_BANK_20,
   .ps_fFlyTime = 5, .ps_afDirectDamage = {4, 4}, .ps_pmtMoving = PMT_SLIDE},
  {.ps_prtKind = PRT_ROCKETMAN, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_pdDress = PD_COMPONENTS, .ps_idModel = P::MODEL_BLADE, .ps_idTexture = P::TEXTURE_BLADE,
   .ps_idReflection = P::TEXTURE_REFLECTION_LIGHTBLUEMETAL01, .ps_idSpecular = P::TEXTURE_SPECULAR_MEDIUM,
   .ps_apaAttachments = {
       {.pa_iPosition = 0, .pa_idModel = P::MODEL_BLADE_TRAIL, .pa_idTexture = P::TEXTURE_BLADE_TRAIL},
       {.pa_iPosition = 1, .pa_idModel = P::MODEL_BLADE_TRAIL, .pa_idTexture = P::TEXTURE_BLADE_TRAIL},
       {.pa_iPosition = 2, .pa_idModel = P::MODEL_BLADE_TRAIL, .pa_idTexture = P::TEXTURE_BLADE_TRAIL}},
   .ps_ctAttachments = 3, .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(0.5f, 0.5f, 0.5f), .ps_fSpeed = 30,
   .ps_fFlyTime = 5, .ps_afDirectDamage = {5, 5}, .ps_ulFlags = PF_LIGHT},
  {.ps_prtKind = PRT_BOMBERMAN, .ps_ulPhysics = EPF_PROJECTILE_BOUNCING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_BOMB, .ps_idTexture = P::TEXTURE_BOMB, .ps_plLaunch = PL_FREE, .ps_bSpeedFromEvent = TRUE,
   .ps_pspSpin = PSP_PITCH_BANK_360, .ps_fFlyTime = 2.5f, .ps_afDirectDamage = {10, 10}, .ps_afRangeDamage = {15, 15},
   .ps_fHotSpot = 1, .ps_fFallOff = 6, .ps_fSoundRange = 25, .ps_ulFlags = PF_RANGE | PF_SAME_KIND | PF_KILLABLE,
   .ps_fHealth = 5},
  {.ps_prtKind = PRT_BONEMAN, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_BONEMAN, .ps_idTexture = P::TEXTURE_BONEMAN, .ps_fSpeed = 30,
   .ps_fFlyTime = 5, .ps_afDirectDamage = {10, 10}, .ps_pmtMoving = PMT_SLIDE},
  {.ps_prtKind = PRT_WOMAN, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_WOMAN, .ps_idTexture = P::TEXTURE_WOMAN, .ps_fSpeed = 30,
   .ps_fFlyTime = 5, .ps_afDirectDamage = {8, 8}, .ps_ulFlags = PF_LIGHT},
  {.ps_prtKind = PRT_DRAGONMAN, .ps_ulPhysics = EPF_PROJECTILE_SLIDING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_DRAGONMAN, .ps_idTexture = P::TEXTURE_DRAGONMAN_WEAK,
   .ps_fSpeed = 30, .ps_fFlyTime = 5, .ps_afDirectDamage = {7, 7}, .ps_ulFlags = PF_LIGHT},
  {.ps_prtKind = PRT_DRAGONMAN_STRONG, .ps_ulPhysics = EPF_PROJECTILE_SLIDING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_DRAGONMAN, .ps_idTexture = P::TEXTURE_DRAGONMAN_STRONG,
   .ps_fSpeed = 40, .ps_fFlyTime = 5, .ps_afDirectDamage = {14, 14}, .ps_ulFlags = PF_LIGHT},
  {.ps_prtKind = PRT_LAVAMAN_BIG_BOMB, .ps_ulPhysics = EPF_PROJECTILE_BOUNCING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_LAVA_BOMB, .ps_idTexture = P::TEXTURE_LAVA_BOMB,
   .ps_apaAttachments = {
       {.pa_iPosition = 0, .pa_idModel = P::MODEL_LAVA_BOMB_FLARE, .pa_idTexture = P::TEXTURE_LAVA_BOMB_FLARE}},
   .ps_ctAttachments = 1, .ps_psStretch = PS_FIXED,
   .ps_vStretch = FLOAT3D(6, 6, 6), .ps_plLaunch = PL_FREE, .ps_bSpeedFromEvent = TRUE,
   .ps_pspSpin = PSP_PITCH_360, .ps_fFlyTime = 20, .ps_afDirectDamage = {20, 20}, .ps_afRangeDamage = {10, 10},
   .ps_fHotSpot = 7.5f, .ps_fFallOff = 15, .ps_fSoundRange = 50, .ps_ulFlags = PF_RANGE | PF_KILLABLE,
   .ps_fWaitAfterDeath = 4, .ps_fHealth = 30},
  {.ps_prtKind = PRT_LAVAMAN_BOMB, .ps_ulPhysics = EPF_PROJECTILE_BOUNCING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_LAVA_BOMB, .ps_idTexture = P::TEXTURE_LAVA_BOMB,
   .ps_apaAttachments = {
       {.pa_iPosition = 0, .pa_idModel = P::MODEL_LAVA_BOMB_FLARE, .pa_idTexture = P::TEXTURE_LAVA_BOMB_FLARE}},
   .ps_ctAttachments = 1, .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(1.5f, 1.5f, 1.5f), .ps_plLaunch = PL_FREE,
   .ps_bSpeedFromEvent = TRUE, .ps_pspSpin = PSP_PITCH_360, .ps_fFlyTime = 20, .ps_afDirectDamage = {10, 10},
   .ps_afRangeDamage = {5, 5}, .ps_fHotSpot = 5, .ps_fFallOff = 10, .ps_fSoundRange = 50,
   .ps_ulFlags = PF_RANGE | PF_KILLABLE, .ps_fWaitAfterDeath = 4, .ps_fHealth = 10},
  {.ps_prtKind = PRT_HUANMAN, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_pdDress = PD_COMPONENTS, .ps_idModel = P::MODEL_HUANMAN,
   .ps_idTexture = P::TEXTURE_HUANMAN, .ps_idReflection = P::TEXTURE_REFLECTION_LIGHTMETAL01,
   .ps_idSpecular = P::TEXTURE_SPECULAR_STRONG,
   .ps_apaAttachments = {
       {.pa_iPosition = 0, .pa_idModel = P::MODEL_HUANMAN_FLARE, .pa_idTexture = P::TEXTURE_HUANMAN_FLARE}},
   .ps_ctAttachments = 1, .ps_psStretch = PS_FIXED,
   .ps_vStretch = FLOAT3D(0.5f, 0.5f, 0.5f), .ps_fSpeed = 30, .ps_fFlyTime = 5,
   .ps_afDirectDamage = {10, 10}, .ps_ulFlags = PF_LIGHT},
  {.ps_prtKind = PRT_FISHMAN, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_pdDress = PD_COMPONENTS, .ps_idModel = P::MODEL_FISHMAN,
   .ps_idTexture = P::TEXTURE_FISHMAN, .ps_fSpeed = 30, .ps_fFlyTime = 5, .ps_afDirectDamage = {5, 5},
   .ps_ulFlags = PF_LIGHT},
  {.ps_prtKind = PRT_MANTAMAN, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_pdDress = PD_COMPONENTS, .ps_idModel = P::MODEL_MANTAMAN,
   .ps_idTexture = P::TEXTURE_MANTAMAN, .ps_fSpeed = 35, .ps_fFlyTime = 5, .ps_afDirectDamage = {7, 7},
   .ps_ulFlags = PF_LIGHT},
  {.ps_prtKind = PRT_CYBORG_LASER, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_pdDress = PD_COMPONENTS, .ps_idModel = P::MODEL_CYBORG_LASER,
   .ps_idTexture = P::TEXTURE_CYBORG_LASER, .ps_fSpeed = 60, .ps_fFlyTime = 4, .ps_afDirectDamage = {5, 5},
   .ps_ulFlags = PF_LIGHT},
  {.ps_prtKind = PRT_CYBORG_BOMB, .ps_ulPhysics = EPF_PROJECTILE_BOUNCING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_CYBORG_BOMB, .ps_idTexture = P::TEXTURE_CYBORG_BOMB, .ps_plLaunch = PL_FREE,
   .ps_bSpeedFromEvent = TRUE, .ps_fFlyTime = 2.5f, .ps_afDirectDamage = {10, 10}, .ps_afRangeDamage = {15, 15},
   .ps_fHotSpot = 1, .ps_fFallOff = 6, .ps_fSoundRange = 25, .ps_ulFlags = PF_RANGE | PF_SAME_KIND | PF_KILLABLE,
   .ps_fHealth = 5},
  {.ps_prtKind = PRT_BEAST, .ps_bHoming = TRUE, .ps_ulPhysics = EPF_PROJECTILE_SLIDING,
   .ps_ulCollision = ECF_PROJECTILE_SOLID, .ps_idModel = P::MODEL_BEAST, .ps_idTexture = P::TEXTURE_BEAST,
   .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(1.5f, 1.5f, 1.5f), .ps_fSpeed = 60,
   .ps_psaSound = PSA_BEFORE_LAUNCH, .ps_idSound = P::SOUND_PROJECTILE_FLY, .ps_afSound3D = {20, 2, 1, 1},
   .ps_fFlyTime = 10, .ps_afDirectDamage = {10, 10}, .ps_ulFlags = PF_KILLABLE, .ps_fHealth = 10,
   .ps_pmtMoving = PMT_GUIDED_FLY, .ps_fRotationSpeed = 175, .ps_fGuidedSpeed = 30},
  {.ps_prtKind = PRT_BEAST_BIG, .ps_bHoming = TRUE, .ps_ulPhysics = EPF_PROJECTILE_SLIDING,
   .ps_ulCollision = ECF_PROJECTILE_SOLID, .ps_idModel = P::MODEL_BEAST, .ps_idTexture = P::TEXTURE_BEAST_BIG,
   .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(2.5f, 2.5f, 2.5f), .ps_fSpeed = 60,
   .ps_psaSound = PSA_BEFORE_LAUNCH, .ps_idSound = P::SOUND_PROJECTILE_FLY, .ps_afSound3D = {50, 2, 1, 0.75f},
   .ps_fFlyTime = 10, .ps_afDirectDamage = {20, 20}, .ps_fHealth = 10000, .ps_pmtMoving = PMT_GUIDED_FAST_FLY,
   .ps_fRotationSpeed = 100, .ps_fGuidedSpeed = 90},
  {.ps_prtKind = PRT_BEAST_GIANT, .ps_bHoming = TRUE, .ps_ulPhysics = EPF_PROJECTILE_SLIDING,
   .ps_ulCollision = ECF_PROJECTILE_SOLID, .ps_idModel = P::MODEL_BEAST, .ps_idTexture = P::TEXTURE_BEAST_GIANT,
   .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(3, 3, 3), .ps_fSpeed = 60, .ps_psaSound = PSA_BEFORE_LAUNCH,
   .ps_idSound = P::SOUND_PROJECTILE_FLY, .ps_afSound3D = {50, 2, 1, 0.75f}, .ps_fFlyTime = 10,
   .ps_afDirectDamage = {20, 20}, .ps_ulFlags = PF_LIGHT, .ps_fHealth = 10000, .ps_pmtMoving = PMT_GUIDED_PE,
   .ps_fRotationSpeed = 300, .ps_fGuidedSpeed = 25},
  {.ps_prtKind = PRT_GRUNT_SOLDIER_LASER, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_GRUNT_LASER, .ps_idTexture = P::TEXTURE_GRUNT_LASER_SOLDIER,
   .ps_paAnimation = PA_BEFORE_TEXTURE, .ps_fSpeed = 45, .ps_fFlyTime = 3, .ps_afDirectDamage = {10, 10},
   .ps_ulFlags = PF_LIGHT, .ps_fCollisionBoxDelay = 0.1f, .ps_fInvisibleTime = 0.025f},
  {.ps_prtKind = PRT_GRUNT_COMMANDER_LASER, .ps_ulPhysics = EPF_PROJECTILE_FLYING,
   .ps_ulCollision = ECF_PROJECTILE_MAGIC, .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_GRUNT_LASER,
   .ps_idTexture = P::TEXTURE_GRUNT_LASER_COMMANDER, .ps_paAnimation = PA_BEFORE_TEXTURE, .ps_fSpeed = 55,
   .ps_fFlyTime = 3, .ps_afDirectDamage = {10, 10}, .ps_ulFlags = PF_LIGHT, .ps_fCollisionBoxDelay = 0.1f,
   .ps_fInvisibleTime = 0.025f},
  // Stretched by 1, which changes nothing, so the model's change is not told either.
  {.ps_prtKind = PRT_GUFFY, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_idModel = P::MODEL_GUFFY, .ps_idTexture = P::TEXTURE_GUFFY, .ps_paAnimation = PA_AFTER_STRETCH,
   .ps_ulAnimationFlags = AOF_LOOPING, .ps_fSpeed = 50, .ps_psaSound = PSA_AFTER_SPIN,
   .ps_idSound = P::SOUND_ROCKET_FLY, .ps_afSound3D = {20, 2, 1, 1}, .ps_fFlyTime = 30, .ps_afDirectDamage = {10, 10},
   .ps_afRangeDamage = {10, 10}, .ps_fHotSpot = 4, .ps_fFallOff = 8, .ps_fSoundRange = 50,
   .ps_ulFlags = PF_RANGE | PF_LIGHT, .ps_fWaitAfterDeath = 1.125f, .ps_fHealth = 10000,
   .ps_fCollisionBoxDelay = 0.1f, .ps_fInvisibleTime = 0.05f},
  {.ps_prtKind = PRT_DEMON_FIREBALL, .ps_bHoming = TRUE, .ps_ulPhysics = EPF_PROJECTILE_SLIDING,
   .ps_ulCollision = ECF_PROJECTILE_SOLID, .ps_idModel = P::MODEL_DEMON, .ps_idTexture = P::TEXTURE_DEMON,
   .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(2.5f, 2.5f, 2.5f), .ps_fSpeed = 100,
   .ps_psaSound = PSA_BEFORE_LAUNCH, .ps_idSound = P::SOUND_PROJECTILE_FLY, .ps_afSound3D = {50, 2, 1, 0.75f},
   .ps_fFlyTime = 12, .ps_afDirectDamage = {20, 20}, .ps_ulFlags = PF_KILLABLE, .ps_fHealth = 10000,
   .ps_pmtMoving = PMT_GUIDED_FAST_FLY, .ps_fRotationSpeed = 200, .ps_fGuidedSpeed = 90},

  // ---- bosses, level shooters, comets and debris
  {.ps_prtKind = PRT_LAVA_COMET, .ps_ulPhysics = EPF_PROJECTILE_FALLING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_idModel = P::MODEL_LAVA_DEBRIS, .ps_idTexture = P::TEXTURE_LAVA_DEBRIS,
   .ps_apaAttachments = {
       {.pa_iPosition = 0, .pa_idModel = P::MODEL_LAVA_DEBRIS_FLARE, .pa_idTexture = P::TEXTURE_LAVA_DEBRIS_FLARE}},
   .ps_ctAttachments = 1, .ps_bEngineAttachments = TRUE, .ps_plLaunch = PL_FREE, .ps_bSpeedFromEvent = TRUE,
   .ps_pspSpin = PSP_PITCH_BANK_360, .ps_fFlyTime = 5, .ps_afDirectDamage = {5, 5}, .ps_afRangeDamage = {5, 5},
   .ps_fHotSpot = 1, .ps_fFallOff = 4, .ps_ulFlags = PF_RANGE},
  {.ps_prtKind = PRT_BEAST_DEBRIS, .ps_ulPhysics = EPF_PROJECTILE_BOUNCING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_BEAST, .ps_idTexture = P::TEXTURE_BEAST, .ps_paAnimation = PA_RANDOM_1_TO_5,
   .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(0.75f, 0.75f, 0.75f), .ps_bStretchBeforeTexture = TRUE,
   .ps_plLaunch = PL_FREE, .ps_fSpeed = 20, .ps_fFlyTime = 10, .ps_ulFlags = PF_KILLABLE, .ps_fHealth = 1},
  {.ps_prtKind = PRT_BEAST_BIG_DEBRIS, .ps_ulPhysics = EPF_PROJECTILE_BOUNCING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_BEAST, .ps_idTexture = P::TEXTURE_BEAST_BIG, .ps_paAnimation = PA_RANDOM_1_TO_5,
   .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(1, 1, 1), .ps_bStretchBeforeTexture = TRUE,
   .ps_plLaunch = PL_FREE, .ps_fSpeed = 20, .ps_fFlyTime = 10, .ps_ulFlags = PF_KILLABLE, .ps_fHealth = 1},
  {.ps_prtKind = PRT_BEAST_GIANT_DEBRIS, .ps_ulPhysics = EPF_PROJECTILE_BOUNCING,
   .ps_ulCollision = ECF_PROJECTILE_SOLID, .ps_idModel = P::MODEL_BEAST, .ps_idTexture = P::TEXTURE_BEAST_GIANT,
   .ps_paAnimation = PA_RANDOM_1_TO_5, .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(1.25f, 1.25f, 1.25f),
   .ps_bStretchBeforeTexture = TRUE, .ps_plLaunch = PL_FREE, .ps_fSpeed = 20, .ps_fFlyTime = 10,
   .ps_ulFlags = PF_KILLABLE, .ps_fHealth = 1},
  {.ps_prtKind = PRT_DEVIL_LASER, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_bSeeThrough = TRUE, .ps_pdDress = PD_COMPONENTS, .ps_idModel = P::MODEL_CYBORG_LASER,
   .ps_idTexture = P::TEXTURE_CYBORG_LASER, .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(4, 4, 2),
   .ps_fSpeed = 100, .ps_fFlyTime = 5, .ps_afDirectDamage = {10, 10}, .ps_ulFlags = PF_LIGHT},
  // Its first box for the whole flight.
  {.ps_prtKind = PRT_DEVIL_ROCKET, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_ROCKET, .ps_idTexture = P::TEXTURE_ROCKET, .ps_psStretch = PS_FIXED,
   .ps_vStretch = FLOAT3D(12, 12, 8), .ps_fSpeed = 60, .ps_psaSound = PSA_AFTER_SPIN, .ps_idSound = P::SOUND_ROCKET_FLY,
   .ps_afSound3D = {100, 2, 1, 1}, .ps_fFlyTime = 50, .ps_afDirectDamage = {50, 50}, .ps_afRangeDamage = {50, 50},
   .ps_fHotSpot = 2, .ps_fFallOff = 10, .ps_fSoundRange = 100,
   .ps_ulFlags = PF_RANGE | PF_LIGHT | PF_SAME_KIND | PF_KILLABLE, .ps_fWaitAfterDeath = 1.125f, .ps_fHealth = 25,
   .ps_fCollisionBoxDelay = 10000, .ps_fInvisibleTime = 0.05f},
  {.ps_prtKind = PRT_DEVIL_GUIDED, .ps_bHoming = TRUE, .ps_ulPhysics = EPF_PROJECTILE_SLIDING,
   .ps_ulCollision = ECF_PROJECTILE_SOLID, .ps_idModel = P::MODEL_BEAST, .ps_idTexture = P::TEXTURE_BEAST_BIG,
   .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(2.5f, 2.5f, 2.5f), .ps_fSpeed = 80,
   .ps_psaSound = PSA_BEFORE_LAUNCH, .ps_idSound = P::SOUND_ROCKET_FLY, .ps_afSound3D = {250, 2, 1, 0.75f},
   .ps_fFlyTime = 20, .ps_afDirectDamage = {20, 20}, .ps_ulFlags = PF_KILLABLE, .ps_fHealth = 30,
   .ps_pmtMoving = PMT_GUIDED_FLY, .ps_fRotationSpeed = 100, .ps_fGuidedSpeed = 30},
  {.ps_prtKind = PRT_SHOOTER_DART, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_DART, .ps_idTexture = P::TEXTURE_DART, .ps_fSpeed = 30, .ps_fFlyTime = 10,
   .ps_sesDamage = SES_ABOVE_EASY, .ps_afDirectDamage = {10, 5}, .ps_ulFlags = PF_KILLABLE,
   .ps_fWaitAfterDeath = 1.125f, .ps_fHealth = 5, .ps_fCollisionBoxDelay = 0.1f, .ps_fInvisibleTime = 0.05f},
  {.ps_prtKind = PRT_SHOOTER_FIREBALL, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_BEAST, .ps_idTexture = P::TEXTURE_BEAST_BIG, .ps_psStretch = PS_FIXED,
   .ps_vStretch = FLOAT3D(0.25f, 0.25f, 0.25f), .ps_fSpeed = 30, .ps_fFlyTime = 10,
   .ps_sesDamage = SES_ABOVE_EASY, .ps_afDirectDamage = {15, 7.5f}, .ps_ulFlags = PF_LIGHT | PF_KILLABLE,
   .ps_fWaitAfterDeath = 0.125f, .ps_fHealth = 5, .ps_fCollisionBoxDelay = 0.1f, .ps_fInvisibleTime = 0.05f},
  {.ps_prtKind = PRT_SHOOTER_FLAME, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_FLAME, .ps_fSpeed = 10, .ps_fFlyTime = 1,
   .ps_afDirectDamage = {3, 3}, .ps_bHitsEachOnce = TRUE, .ps_ulFlags = PF_LIGHT, .ps_fWaitAfterDeath = 0.3f},
  {.ps_prtKind = PRT_LARVA_PLASMA, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_MAGIC,
   .ps_idModel = P::MODEL_LARVA_PLASMA_GUN, .ps_idTexture = P::TEXTURE_LARVA_PLASMA_GUN,
   .ps_apaAttachments = {
       {.pa_iPosition = 0, .pa_idModel = P::MODEL_LARVA_PLASMA, .pa_idTexture = P::TEXTURE_LARVA_PLASMA}},
   .ps_ctAttachments = 1, .ps_psStretch = PS_FIXED,
   .ps_vStretch = FLOAT3D(2.5f, 2.5f, 2.5f), .ps_fSpeed = 60, .ps_psaSound = PSA_AFTER_SPIN,
   .ps_idSound = P::SOUND_ROCKET_FLY, .ps_afSound3D = {20, 2, 1, 1}, .ps_fFlyTime = 30, .ps_sesDamage = SES_COOPERATIVE,
   .ps_afDirectDamage = {30, 25}, .ps_afRangeDamage = {30, 25}, .ps_fHotSpot = 4, .ps_fFallOff = 8,
   .ps_fSoundRange = 50, .ps_ulFlags = PF_RANGE | PF_LIGHT, .ps_fWaitAfterDeath = 0.05f, .ps_fHealth = 100,
   .ps_pmtMoving = PMT_FLY_REBOUNDING, .ps_fCollisionBoxDelay = 0.1f, .ps_fInvisibleTime = 0.05f, .ps_iRebounds = 4},
  {.ps_prtKind = PRT_LARVA_TAIL, .ps_bHoming = TRUE, .ps_ulPhysics = EPF_CORPSE, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_LARVA_TAIL, .ps_idTexture = P::TEXTURE_LARVA_TAIL, .ps_psStretch = PS_FIXED,
   .ps_vStretch = FLOAT3D(4, 4, 4), .ps_fSpeed = 30, .ps_psaSound = PSA_BEFORE_LAUNCH, .ps_idSound = P::SOUND_LARVA_SQUEAK,
   .ps_afSound3D = {50, 10, 1, 1}, .ps_fFlyTime = 12, .ps_afDirectDamage = {10, 10}, .ps_ulFlags = PF_KILLABLE,
   .ps_fHealth = 10, .ps_pmtMoving = PMT_GUIDED_SLIDE, .ps_fRotationSpeed = 275},
  {.ps_prtKind = PRT_WIND_BLAST, .ps_piInit = PI_EDITOR_MODEL, .ps_ulPhysics = EPF_CORPSE,
   .ps_ulCollision = ECF_PROJECTILE_MAGIC, .ps_bSeeThrough = TRUE, .ps_idModel = P::MODEL_WIND_BLAST,
   .ps_idTexture = P::TEXTURE_WIND_BLAST, .ps_psStretch = PS_FIXED, .ps_vStretch = FLOAT3D(3, 3, 3), .ps_fSpeed = 50,
   .ps_fFlyTime = 5, .ps_afDirectDamage = {20, 20}, .ps_bHitsEachOnce = TRUE, .ps_pmtMoving = PMT_SLIDE},
  {.ps_prtKind = PRT_AFTERBURNER_DEBRIS, .ps_piInit = PI_EDITOR_MODEL, .ps_ulPhysics = EPF_PROJECTILE_FALLING,
   .ps_ulCollision = ECF_PROJECTILE_MAGIC, .ps_idModel = P::MODEL_MARKER, .ps_idTexture = P::TEXTURE_MARKER,
   .ps_plLaunch = PL_FREE, .ps_bSpeedFromEvent = TRUE, .ps_pspSpin = PSP_PITCH_BANK_360, .ps_fFlyTime = 10,
   .ps_ulFlags = PF_RANGE, .ps_fWaitAfterDeath = 2},
  {.ps_prtKind = PRT_METEOR, .ps_ulPhysics = EPF_PROJECTILE_FLYING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
   .ps_idModel = P::MODEL_LAVA_BOMB, .ps_idTexture = P::TEXTURE_LAVA_BOMB, .ps_psStretch = PS_EVENT,
   .ps_bSpeedFromEvent = TRUE, .ps_psaSound = PSA_AFTER_SPIN, .ps_idSound = P::SOUND_ROCKET_FLY,
   .ps_afSound3D = {250, 10, 2, 1}, .ps_fFlyTime = 30, .ps_afDirectDamage = {100, 100}, .ps_afRangeDamage = {100, 100},
   .ps_fHotSpot = 15, .ps_fFallOff = 30, .ps_fSoundRange = 100, .ps_ulFlags = PF_RANGE | PF_SAME_KIND,
   .ps_fHealth = 100, .ps_fCollisionBoxDelay = 0.1f, .ps_fInvisibleTime = 0.05f},
};

// The elemental rocks: the material gives the model, the size the rest.
struct RockMaterial {
  SLONG rm_idModel = 0;
  // SetupFromTable skips the texture step when this id is 0, so a material without a texture keeps
  // whatever the model came with.
  SLONG rm_idTexture = 0;
  // ElementalRock copies this into the first attachment slot for every material, even where it is
  // left empty. Whether it is used depends on rm_ctAttachments alone.
  ProjectileAttachment rm_paFlare = {};
  // 0 or 1 here. The attachment loop of SetupFromTable runs up to this count, so with 0 the empty
  // flare of stone and ice is never added to the model.
  INDEX rm_ctAttachments = 0;
};
// The position in this table is the iMaterial of ElementalRock: 0 stone, 1 lava, 2 ice. The
// numbers in _assSpecialSetups and the clamp to 2 in ElementalRock rely on that order, so a new
// material goes at the end and needs the clamp raised.
const RockMaterial _armMaterials[] = {
  {.rm_idModel = P::MODEL_STONE, .rm_idTexture = P::TEXTURE_STONE},
  {.rm_idModel = P::MODEL_LAVA_STONE, .rm_idTexture = P::TEXTURE_LAVA_STONE,
   .rm_paFlare = {.pa_iPosition = 0, .pa_idModel = P::MODEL_LAVA_STONE_FLARE, .pa_idTexture = P::TEXTURE_LAVA_STONE_FLARE},
   .rm_ctAttachments = 1},
  {.rm_idModel = P::MODEL_ICE_PYRAMID, .rm_idTexture = P::TEXTURE_ICE_PYRAMID},
};
// What changes with a rock's size, whatever it is made of. PRT_STONEMAN_BIG and PRT_ICEMAN_BIG
// both use the middle row: stretch 0.75, speed 50, damage 12.5, health 20.
struct RockSize {
  // Used for all three axes, so a rock grows without changing its proportions.
  FLOAT rs_fStretch = 0;
  // Given as a positive number. SetupFromTable negates it, because forward is the negative z axis:
  // 30 launches along (0, 0, -30).
  FLOAT rs_fSpeed = 0;
  // ElementalRock writes this into both entries of the row's damage pair, so a rock hurts the same
  // in every kind of session.
  FLOAT rs_fDirectDamage = 0;
  FLOAT rs_fHealth = 0;
};
// The position here is the iSize of ElementalRock, from 0 for the smallest to 2 for the largest.
// As with the materials, the clamp there holds the last valid position and has to follow the
// table's length.
const RockSize _arsSizes[] = {
  {.rs_fStretch = 0.4f, .rs_fSpeed = 30, .rs_fDirectDamage = 7, .rs_fHealth = 10},
  {.rs_fStretch = 0.75f, .rs_fSpeed = 50, .rs_fDirectDamage = 12.5f, .rs_fHealth = 20},
  {.rs_fStretch = 2.25f, .rs_fSpeed = 80, .rs_fDirectDamage = 20, .rs_fHealth = 40},
};
// The part that all rocks share. Model, texture, flare, stretch, speed, damage and health are
// missing here, and ElementalRock fills them into a copy of its own. The kind named is a
// placeholder that it overwrites too. Since this row is not in _apsSetups, FindProjectileSetup
// returns null for rocks, and ProjectileTouch then applies no once-per-entity rule to them.
const ProjectileSetup _psRock = {
  .ps_prtKind = PRT_STONEMAN, .ps_ulPhysics = EPF_PROJECTILE_SLIDING, .ps_ulCollision = ECF_PROJECTILE_SOLID,
  .ps_psStretch = PS_FIXED, .ps_pspSpin = PSP_BANK_1800, .ps_fFlyTime = 5, .ps_ulFlags = PF_KILLABLE,
  .ps_pmtMoving = PMT_SLIDE};

// The light of each kind that carries one.
struct ProjectileLight {
  // The key SetupLightSource searches by. Every row has to name its kind, since a row that left it
  // out would pass for a second PRT_ROCKET row.
  ProjectileType pl_prtKind = PRT_ROCKET;
  COLOR pl_colLight = 0;
  // Stays 0 in every row but the grenade's, which sets 0.2 inside a fall-off of 2.
  FLOAT pl_fHotSpot = 0;
  FLOAT pl_fFallOff = 0;
  // Points to a flare object that lives outside this table and is not owned by it. Null gives a
  // light without a lens flare.
  CLensFlareType *pl_plft = nullptr;
  BOOL pl_bDarkWhenSpent = FALSE;  // a spent rocket's light turns black
  // Adds LSF_DARKLIGHT to the common flags. Of the rows below, the giant beast's sets it.
  BOOL pl_bDarkLight = FALSE;
};
// One row for each kind, because the search in SetupLightSource stops at the first match. A row
// here does not switch a light on: m_bLightOn comes from PF_LIGHT in the set-up row, and
// SetupLightSource does not look at it. Giving a kind a light therefore means changing both
// tables.
const ProjectileLight _aplLights[] = {
  {.pl_prtKind = PRT_ROCKET, .pl_colLight = 0xA0A080FF, .pl_fFallOff = 5,
   .pl_plft = &LensFlare_YellowStarRedRingFar, .pl_bDarkWhenSpent = TRUE},
  {.pl_prtKind = PRT_WALKER_ROCKET, .pl_colLight = 0xA0A080FF, .pl_fFallOff = 5,
   .pl_plft = &LensFlare_YellowStarRedRingFar, .pl_bDarkWhenSpent = TRUE},
  {.pl_prtKind = PRT_DEVIL_ROCKET, .pl_colLight = 0xA0A080FF, .pl_fFallOff = 5,
   .pl_plft = &LensFlare_YellowStarRedRingFar, .pl_bDarkWhenSpent = TRUE},
  {.pl_prtKind = PRT_GRENADE, .pl_colLight = 0x2F1F0F00, .pl_fHotSpot = 0.2f, .pl_fFallOff = 2,
   .pl_plft = &LensFlare_YellowStarRedRingFar},
  {.pl_prtKind = PRT_FLAME, .pl_colLight = 0x7F3F0000, .pl_fFallOff = 1},
  {.pl_prtKind = PRT_SHOOTER_FLAME, .pl_colLight = 0x7F3F0000, .pl_fFallOff = 1},
  {.pl_prtKind = PRT_LASER, .pl_colLight = 0x5F1F0000, .pl_fFallOff = 1.5f},
  {.pl_prtKind = PRT_CATMAN, .pl_colLight = 0x0000FF00, .pl_fFallOff = 3.5f, .pl_plft = &LensFlare_Flare12},
  {.pl_prtKind = PRT_FIRECRACKER, .pl_colLight = 0xFF7F3F00, .pl_fFallOff = 1.5f},
  {.pl_prtKind = PRT_ROCKETMAN, .pl_colLight = 0xFFFF0000, .pl_fFallOff = 1.5f},
  {.pl_prtKind = PRT_WOMAN, .pl_colLight = 0xFFFFFF00, .pl_fFallOff = 3.5f, .pl_plft = &LensFlare_Flare12},
  {.pl_prtKind = PRT_DRAGONMAN, .pl_colLight = 0xFFFF0000, .pl_fFallOff = 3.5f, .pl_plft = &LensFlare_YellowBubble},
  {.pl_prtKind = PRT_DRAGONMAN_STRONG, .pl_colLight = 0xFF000000, .pl_fFallOff = 3.5f, .pl_plft = &LensFlare_Power},
  {.pl_prtKind = PRT_HUANMAN, .pl_colLight = 0x7F7FFF00, .pl_fFallOff = 2},
  {.pl_prtKind = PRT_FISHMAN, .pl_colLight = 0x7F7FFF00, .pl_fFallOff = 2},
  {.pl_prtKind = PRT_MANTAMAN, .pl_colLight = 0x7F7FFF00, .pl_fFallOff = 2},
  {.pl_prtKind = PRT_CYBORG_LASER, .pl_colLight = 0x00007F00, .pl_fFallOff = 1.5f},
  {.pl_prtKind = PRT_DEVIL_LASER, .pl_colLight = 0x00007F00, .pl_fFallOff = 5,
   .pl_plft = &LensFlare_YellowStarRedRingFar},
  {.pl_prtKind = PRT_GRUNT_SOLDIER_LASER, .pl_colLight = 0x3F000000, .pl_fFallOff = 1.5f},
  {.pl_prtKind = PRT_GRUNT_COMMANDER_LASER, .pl_colLight = 0x3F000000, .pl_fFallOff = 1.5f},
  {.pl_prtKind = PRT_GUFFY, .pl_colLight = 0x0000FF00, .pl_fFallOff = 1.5f},
  {.pl_prtKind = PRT_SHOOTER_FIREBALL, .pl_colLight = 0x7F3F0000, .pl_fFallOff = 5,
   .pl_plft = &LensFlare_YellowStarRedRingFar},
  {.pl_prtKind = PRT_LARVA_PLASMA, .pl_colLight = 0x00007F00, .pl_fFallOff = 5, .pl_plft = &LensFlare_Flare12},
  {.pl_prtKind = PRT_BEAST_GIANT, .pl_colLight = 0xFFFFFF00, .pl_fFallOff = 10, .pl_bDarkLight = TRUE},
};
// The flags common to every projectile light. SetupLightSource adds LSF_DARKLIGHT to them for a
// dark light.
constexpr ULONG PROJECTILE_LIGHT = LSF_NOSHADOW | LSF_DYNAMIC;
// Ties the combined flags to fixed numbers at compile time: 0xA0 for a normal light, and 0xA8 once
// the dark light adds its bit 0x08. If the value of one of these flags changes, the build stops
// here instead of the lights changing silently.
static_assert(PROJECTILE_LIGHT == 0xA0 && (PROJECTILE_LIGHT | LSF_DARKLIGHT) == 0xA8);

// The trail history each kind starts at launch.
struct TrailPrepare {
  ProjectileType tp_prtKind;
  // Called without a null test, so every row needs a function. It receives the projectile itself,
  // as the entity whose trail history is started.
  void (*tp_pPrepare)(CEntity *pen);
};
// Kinds that share a trail name the same function. PRT_AFTERBURNER_DEBRIS and PRT_METEOR are
// absent because their own set-ups call Particles_AfterBurner_Prepare. A kind listed twice would
// be prepared twice, since PrepareTrail does not stop at a match.
const TrailPrepare _atpTrails[] = {
  {PRT_ROCKET, &Particles_RocketTrail_Prepare},        {PRT_GRENADE, &Particles_GrenadeTrail_Prepare},
  {PRT_WALKER_ROCKET, &Particles_RocketTrail_Prepare}, {PRT_CATMAN, &Particles_RocketTrail_Prepare},
  {PRT_FIRECRACKER, &Particles_FirecrackerTrail_Prepare}, {PRT_ROCKETMAN, &Particles_Fireball01Trail_Prepare},
  {PRT_BOMBERMAN, &Particles_BombTrail_Prepare},       {PRT_LAVAMAN_BIG_BOMB, &Particles_LavaBombTrail_Prepare},
  {PRT_LAVAMAN_BOMB, &Particles_LavaBombTrail_Prepare}, {PRT_LAVA_COMET, &Particles_LavaTrail_Prepare},
  {PRT_BEAST, &Particles_Fireball01Trail_Prepare},     {PRT_BEAST_BIG, &Particles_FirecrackerTrail_Prepare},
  {PRT_DEVIL_ROCKET, &Particles_RocketTrail_Prepare},  {PRT_DEVIL_GUIDED, &Particles_FirecrackerTrail_Prepare},
  {PRT_DEMON_FIREBALL, &Particles_FirecrackerTrail_Prepare}, {PRT_SHOOTER_DART, &Particles_RocketTrail_Prepare},
  {PRT_SHOOTER_FIREBALL, &Particles_Fireball01Trail_Prepare}, {PRT_BEAST_GIANT, &Particles_FirecrackerTrail_Prepare},
};

}  // namespace

// Looks a kind up by a plain walk through the table. The pointer leads into constant data that
// lasts as long as the program, so callers may keep it but have to copy the row before changing a
// value. Null means the kind has no row, as with the elemental rocks. ProjectileTouch and
// SetupByKind test for that, while the special set-ups dereference the result directly, so the
// rows they ask for must stay in the table.
const ProjectileSetup *FindProjectileSetup(ProjectileType prt) {
  for (const ProjectileSetup &ps : _apsSetups) {
    // The first match wins, so a second row for the same kind would never be reached.
    if (ps.ps_prtKind == prt) return &ps;
  }
  return nullptr;
}

// Gives the whole table to a caller that wants to walk through it: the count goes out through ct
// and the return value is the first row. The elemental rocks are not among the rows, because
// ElementalRock builds theirs on the fly.
const ProjectileSetup *ProjectileSetups(INDEX &ct) {
  // Worked out from the array itself, so an added row is counted without a number to maintain.
  ct = (INDEX)(sizeof(_apsSetups) / sizeof(_apsSetups[0]));
  return _apsSetups;
}

// The kinds whose set-up adds to their row, or is made from tables of its own.
struct SpecialSetup {
  ProjectileType ss_prtKind;
  // A plain function pointer. A lambda converts to it only if it captures nothing, which is why
  // the projectile comes in as a parameter. When it is called, m_prtType already holds the kind,
  // and LavaManBomb and ElementalRock read it from there.
  void (*ss_pSetup)(CProjectile &pr);
};
// SetupByKind searches this table before _apsSetups. Kinds such as the grenade stand in both: here
// for the extra steps, there for the values those steps start from. The rocks stand only here, and
// their two numbers are size and material: PRT_ICEMAN_BIG calls ElementalRock(1, 2), which makes
// an ice pyramid stretched by 0.75 and flying at 50.
static const SpecialSetup _assSpecialSetups[] = {
  {PRT_GRENADE, [](CProjectile &pr) { pr.PlayerGrenade(); }},
  {PRT_FLAME, [](CProjectile &pr) { pr.PlayerFlame(); }},
  {PRT_LASER, [](CProjectile &pr) { pr.PlayerLaserRay(); }},
  {PRT_DRAGONMAN, [](CProjectile &pr) { pr.DragonmanProjectile(0); }},
  {PRT_DRAGONMAN_STRONG, [](CProjectile &pr) { pr.DragonmanProjectile(1); }},
  {PRT_STONEMAN, [](CProjectile &pr) { pr.ElementalRock(0, 0); }},
  {PRT_STONEMAN_BIG, [](CProjectile &pr) { pr.ElementalRock(1, 0); }},
  {PRT_STONEMAN_LARGE, [](CProjectile &pr) { pr.ElementalRock(2, 0); }},
  {PRT_LAVAMAN_STONE, [](CProjectile &pr) { pr.ElementalRock(0, 1); }},
  {PRT_ICEMAN, [](CProjectile &pr) { pr.ElementalRock(0, 2); }},
  {PRT_ICEMAN_BIG, [](CProjectile &pr) { pr.ElementalRock(1, 2); }},
  {PRT_ICEMAN_LARGE, [](CProjectile &pr) { pr.ElementalRock(2, 2); }},
  {PRT_LAVAMAN_BIG_BOMB, [](CProjectile &pr) { pr.LavaManBomb(); }},
  {PRT_LAVAMAN_BOMB, [](CProjectile &pr) { pr.LavaManBomb(); }},
  // Its trail's history starts before anything else.
  {PRT_AFTERBURNER_DEBRIS,
   [](CProjectile &pr) {
     Particles_AfterBurner_Prepare(&pr);
     pr.SetupFromTable(*FindProjectileSetup(PRT_AFTERBURNER_DEBRIS));
   }},
  {PRT_METEOR, [](CProjectile &pr) { pr.Meteor(); }},
};

// A kind without a set-up (63, and numbers no kind has) stays as its defaults left it, without a model.
void CProjectile::SetupByKind() {
  // The special kinds have to be tried first. A grenade would also be found by
  // FindProjectileSetup, and would then be launched without its bounce and collision values. The
  // kind must be in m_prtType before this method is called.
  for (const SpecialSetup &ss : _assSpecialSetups) {
    if (ss.ss_prtKind == m_prtType) {
      ss.ss_pSetup(*this);
      // The special set-up has already run SetupFromTable itself. Without this return, a kind with
      // a row of its own would be set up and launched a second time.
      return;
    }
  }
  // The remaining kinds need nothing but their row. Where there is none the pointer is null and
  // nothing happens.
  if (const ProjectileSetup *pps = FindProjectileSetup(m_prtType)) SetupFromTable(*pps);
}

// The steps every set-up shares, in their order: target, initialisation, flag words, model and textures,
// stretch, launch, spin, then the values; the fly sound where its kind plays it.
void CProjectile::SetupFromTable(const ProjectileSetup &ps) {
  // Needs m_penLauncher to be set already. The target is taken once, here; nothing in the steps
  // below looks at the launcher's enemy again.
  if (ps.ps_bHoming) TakeLaunchersEnemyAsTarget();
  // Either call makes the entity a model, which has to happen before GetModelObject below can hand
  // one out.
  if (ps.ps_piInit == PI_EDITOR_MODEL) InitAsEditorModel();
  else InitAsModel();
  SetPhysicsFlags(ps.ps_ulPhysics);
  SetCollisionFlags(ps.ps_ulCollision);
  // Adds the one bit to the flags the entity already has. Setting ENF_SEETHROUGH alone would clear
  // all the others.
  if (ps.ps_bSeeThrough) SetFlags(GetFlags() | ENF_SEETHROUGH);

  CModelObject &mo = *GetModelObject();
  // The texture step is wrapped up because its place differs by kind: normally it comes before the
  // attachments and the stretch, but for the beast debris it comes after the stretch. Exactly one
  // of the two calls below runs in each set-up.
  auto Texture = [&]() {
    // Does nothing for PD_COMPONENTS, where SetComponents has been given the texture already, nor
    // for an id of 0, which stands for no texture.
    if (ps.ps_pdDress == PD_MODEL && ps.ps_idTexture != 0) SetModelMainTexture(ps.ps_idTexture);
  };
  // Dressing by components sets model, texture, reflection and specular in one call. The other way
  // sets the model alone here and leaves the texture to the lambda above.
  if (ps.ps_pdDress == PD_COMPONENTS) {
    SetComponents(this, mo, ps.ps_idModel, ps.ps_idTexture, ps.ps_idReflection, ps.ps_idSpecular, 0);
  } else {
    SetModel(ps.ps_idModel);
  }
  // Only a row that asks for this moment plays its animation here. The player's laser asks for
  // animation 1; the two other moments follow the stretch.
  if (ps.ps_paAnimation == PA_BEFORE_TEXTURE) mo.PlayAnim(ps.ps_iAnimation, ps.ps_ulAnimationFlags);
  if (!ps.ps_bStretchBeforeTexture) Texture();
  // ps_ctAttachments decides how many slots are read; what stands in the slots after it is
  // ignored. It must not exceed the size of ps_apaAttachments, because the loop does not check
  // that.
  for (INDEX i = 0; i < ps.ps_ctAttachments; i++) {
    const ProjectileAttachment &pa = ps.ps_apaAttachments[i];
    // Two ways to attach the same three values: the entity's own AddAttachment, which the lava
    // comet's row asks for, or the helper that works on the model object and takes three more
    // texture ids, passed as 0 here.
    if (ps.ps_bEngineAttachments) AddAttachment(pa.pa_iPosition, pa.pa_idModel, pa.pa_idTexture);
    else AddAttachmentToModel(this, mo, pa.pa_iPosition, pa.pa_idModel, pa.pa_idTexture, 0, 0, 0);
  }

  // A working copy, because the row is constant and the two event stretches below replace its
  // value with the one the launch brought along in m_fStretch.
  FLOAT3D vStretch = ps.ps_vStretch;
  if (ps.ps_psStretch == PS_EVENT) vStretch = FLOAT3D(m_fStretch, m_fStretch, m_fStretch);
  // The launch may make the model larger but not smaller than it is: an m_fStretch of 0.5 counts
  // as 1, while 2.5 stays 2.5.
  if (ps.ps_psStretch == PS_EVENT_AT_LEAST_1) {
    const FLOAT f = m_fStretch < 1.0f ? 1.0f : m_fStretch;
    vStretch = FLOAT3D(f, f, f);
  }
  // With PS_NONE the model is left alone and vStretch goes unused, whatever it holds.
  if (ps.ps_psStretch != PS_NONE) {
    mo.StretchModel(vStretch);
    // Has to come after the stretch, because it is the new size that the engine must take note of.
    ModelChangeNotify();
  }
  if (ps.ps_bStretchBeforeTexture) Texture();
  if (ps.ps_paAnimation == PA_AFTER_STRETCH) mo.PlayAnim(ps.ps_iAnimation, ps.ps_ulAnimationFlags);
  if (ps.ps_paAnimation == PA_RANDOM_1_TO_5) {
    // The cast cuts off the fraction, so a draw of 0.5 gives 1 + 2 = 3 and one of 0.9 gives 1 + 4
    // = 5. Starting from 1 leaves animation 0 out of the choice.
    mo.StartAnim(1 + (INDEX)(FRnd() * 5.0f));
    ModelChangeNotify();
  }

  // Also a lambda because of its moment: a row names one of two, before the launch or after the
  // spin, so the sound starts at most once. The homing kinds use the first, the rockets, the
  // meteor and the like the second. The sound object is the one BounceSound uses for grenades,
  // whose row has no fly sound of its own.
  auto FlySound = [&]() {
    m_soFlySound.Set3DParameters(ps.ps_afSound3D[0], ps.ps_afSound3D[1], ps.ps_afSound3D[2], ps.ps_afSound3D[3]);
    PlaySound(m_soFlySound, ps.ps_idSound, FLY_SOUND);
  };
  if (ps.ps_psaSound == PSA_BEFORE_LAUNCH) FlySound();
  // Rows with ps_bSpeedFromEvent ignore ps_fSpeed and fly at what the launch asked for. That is
  // why PlayerLaserRay fills in m_fLaunchSpeed before it comes here.
  const FLOAT fSpeed = ps.ps_bSpeedFromEvent ? m_fLaunchSpeed : ps.ps_fSpeed;
  // Null if there is no launcher, or if it is an entity that cannot move. The launch is made in
  // either case and is handed that null.
  CMovableEntity *penLauncher = dynamic_cast<CMovableEntity *>(m_penLauncher.ep_pen);
  // The launch vector is relative to the projectile, with forward along negative z. A free launch
  // can add an upward part: a grenade thrown at 30 starts with (0, 5, -30). A propelled launch has
  // no such part, so ps_fUpSpeed counts only with PL_FREE.
  if (ps.ps_plLaunch == PL_FREE) LaunchAsFreeProjectile(FLOAT3D(0, ps.ps_fUpSpeed, -fSpeed), penLauncher);
  else LaunchAsPropelledProjectile(FLOAT3D(0, 0, -fSpeed), penLauncher);

  // The components are numbered from 1: heading, pitch, banking. A row without a spin keeps all
  // three at zero.
  ANGLE3D aSpin(0, 0, 0);
  switch (ps.ps_pspSpin) {
    // The pattern for the even spreads below: twice the limit times the draw, minus the limit. A
    // draw of 0.75 gives 20 * 0.75 - 10 = 5, and the result lies between -10 and 10.
    case PSP_BANK_20: aSpin(3) = 20.0f * FRnd() - 10.0f; break;
    case PSP_PITCH_BANK_360:
      // Banking is drawn before pitch, here and for the grenade. Swapping the two lines would give
      // each axis the random number meant for the other.
      aSpin(3) = 360.0f * FRnd() - 180.0f;
      aSpin(2) = 360.0f * FRnd() - 180.0f;
      break;
    case PSP_PITCH_360: aSpin(2) = 360.0f * FRnd() - 180.0f; break;
    case PSP_BANK_1800: aSpin(3) = 1800.0f * FRnd() - 900.0f; break;
    case PSP_GRENADE:
      aSpin(3) = 250.0f * FRnd() - 125.0f;
      // Unlike the other spins this one does not spread around zero: the pitch lies between 120
      // and 240, so a grenade always tumbles the same way. A draw of 0.5 gives 180.
      aSpin(2) = 120.0f + 120.0f * FRnd();
      break;
    default: break;
  }
  // Called for every kind, so a projectile without a spin gets a desired rotation of zero set
  // explicitly.
  SetDesiredRotation(aSpin);
  if (ps.ps_psaSound == PSA_AFTER_SPIN) FlySound();

  // From here on the row's values are copied into the projectile, replacing what the fields held.
  // A special set-up that wants another value, as the meteor does for its wait after death, has to
  // set it after this method returns.
  m_fFlyTime = ps.ps_fFlyTime;
  // BySession gets the row's session rule and both numbers of the pair. Rows whose two numbers are
  // equal, such as {10, 10}, do not depend on the session, whereas the player's rocket carries 100
  // and 75.
  m_fDirectDamage = BySession(ps.ps_sesDamage, ps.ps_afDirectDamage[0], ps.ps_afDirectDamage[1]);
  m_fRangeDamage = BySession(ps.ps_sesDamage, ps.ps_afRangeDamage[0], ps.ps_afRangeDamage[1]);
  // ProjectileHit passes this and the fall-off on to InflictRangeDamage. They have no effect
  // unless PF_RANGE is set as well.
  m_fDamageHotSpot = ps.ps_fHotSpot;
  m_fDamageFallOff = ps.ps_fFallOff;
  // Half the side of the box in which ProjectileHit sends its sound event: 50 reaches 50 to each
  // side of the impact, a box 100 wide. With 0 no event is sent.
  m_fSoundRange = ps.ps_fSoundRange;
  // This flag, not the damage number, makes ProjectileHit inflict range damage. A row that has a
  // range damage but lacks PF_RANGE does not explode.
  m_bInflictsRangeDamage = (ps.ps_ulFlags & PF_RANGE) != 0;
  m_bLightOn = (ps.ps_ulFlags & PF_LIGHT) != 0;
  m_bCanHitSameKind = (ps.ps_ulFlags & PF_SAME_KIND) != 0;
  m_bExplodesWhenKilled = (ps.ps_ulFlags & PF_KILLABLE) != 0;
  // For the two flames this is more than a delay: ProjectileTouch treats them as burning only
  // while it is above 0. A flame row with 0 here would deal plain projectile damage and set
  // nothing on fire.
  m_fWaitAfterDeath = ps.ps_fWaitAfterDeath;
  // Set for every kind, including those without PF_KILLABLE. The health says how much damage the
  // projectile can take, the flag goes separately into m_bExplodesWhenKilled.
  SetHealth(ps.ps_fHealth);
  m_fCollisionBoxDelay = ps.ps_fCollisionBoxDelay;
  m_fInvisibleTime = ps.ps_fInvisibleTime;
  m_fRotationSpeed = ps.ps_fRotationSpeed;
  m_fGuidedSpeed = ps.ps_fGuidedSpeed;
  m_iRebounds = ps.ps_iRebounds;
  m_pmtMovingType = ps.ps_pmtMoving;
}

// ---- the kinds that add to their row

// Thrown as fast as the power it was charged with; it rolls to a stop and explodes when struck hard.
void CProjectile::PlayerGrenade() {
  // The row is dereferenced without a test, so the grenade's row must exist. The movement values
  // below do not come from the table and are set once the common steps are done.
  SetupFromTable(*FindProjectileSetup(PRT_GRENADE));
  // This and the next value are multipliers for the two parts of the speed at a bounce, along the
  // surface and away from it. Hitting the floor at 20 straight down sends the grenade back up at
  // 20 * 0.75 = 15, while a sliding speed of 20 drops to 12.
  en_fBounceDampParallel = 0.6f;
  en_fBounceDampNormal = 0.75f;
  // The collision speed up to which an impact does no damage. Above it the factor on the next line
  // scales the damage, which is set against the row's health of 20.
  en_fCollisionSpeedLimit = 45.0f;
  en_fCollisionDamageFactor = 10.0f;
  en_fDeceleration = 25.0f;
  en_fJumpControlMultiplier = 0.0f;
}

// 25 ahead, plus the launcher's own speed along the flame's direction (never less).
void CProjectile::PlayerFlame() {
  // A copy, because the speed worked out here holds for this one flame while the row is shared by
  // all of them and constant.
  ProjectileSetup ps = *FindProjectileSetup(PRT_FLAME);
  // Stays 0 if the launcher is gone or is not a movable entity. The flame then flies at the row's
  // own 25.
  FLOAT fAhead = 0;
  if (auto *pmenLauncher = dynamic_cast<CMovableEntity *>(m_penLauncher.ep_pen)) {
    FLOAT3D vForward;
    AnglesToDirectionVector(GetPlacement().pl_OrientationAngle, vForward);
    // The operator % is the dot product, so this is the part of the launcher's velocity that
    // points along the flame. Running forward at 10 gives 10 and a flame speed of 35; running
    // backward at 10 gives -10, which the maximum turns into 0, so the flame keeps its 25. Pure
    // sidestepping gives 0 as well.
    fAhead = std::max(pmenLauncher->en_vCurrentTranslationAbsolute % vForward, 0.0f);
  }
  // Must happen before SetupFromTable, which launches the flame with the speed it finds in the
  // row.
  ps.ps_fSpeed += fAhead;
  SetupFromTable(ps);
}

// Without a speed of its own it flies at 200; its grace toward the launcher is a fixed game time.
void CProjectile::PlayerLaserRay() {
  // Comes before the common set-up because the laser's row takes its speed from m_fLaunchSpeed
  // during the launch. Only an exact 0 is replaced; any other speed is used as given.
  if (m_fLaunchSpeed == 0) m_fLaunchSpeed = 200.0f;
  SetupFromTable(*FindProjectileSetup(PRT_LASER));
  m_tmIgnoreLauncherUntil = 20.0f;
}

// A strength of 1 picks the strong row, and every other value the weak one. The row comes from the
// parameter and not from m_prtType, so the table of special set-ups has to pass the strength that
// fits the kind. The strong shot flies at 40 for 14 damage, the weak one at 30 for 7.
void CProjectile::DragonmanProjectile(INDEX iStrength) {
  SetupFromTable(*FindProjectileSetup(iStrength == 1 ? PRT_DRAGONMAN_STRONG : PRT_DRAGONMAN));
}

// Builds a row from three sources, the shared rock row, a size and a material, and then runs the
// common set-up on it. This way three sizes and three materials need six short rows instead of
// nine full ones.
void CProjectile::ElementalRock(INDEX iSize, INDEX iMaterial) {
  // Both numbers are clamped to the rows that exist, so a wrong one gives a nearby rock instead of
  // a read outside the table: a size of 5 becomes 2 and one of -1 becomes 0.
  const RockSize &rs = _arsSizes[Clamp(iSize, (INDEX)0, (INDEX)2)];
  const RockMaterial &rm = _armMaterials[Clamp(iMaterial, (INDEX)0, (INDEX)2)];
  ProjectileSetup ps = _psRock;
  // Replaces the placeholder kind. SetupFromTable does not read this field, so the rock's
  // behaviour does not depend on it.
  ps.ps_prtKind = m_prtType;
  ps.ps_idModel = rm.rm_idModel;
  ps.ps_idTexture = rm.rm_idTexture;
  // Copied for every material, empty or not; the count on the next line decides whether it is
  // attached.
  ps.ps_apaAttachments[0] = rm.rm_paFlare;
  ps.ps_ctAttachments = rm.rm_ctAttachments;
  // Takes effect because the shared rock row asks for PS_FIXED. With an event stretch
  // SetupFromTable would replace it by m_fStretch.
  ps.ps_vStretch = FLOAT3D(rs.rs_fStretch, rs.rs_fStretch, rs.rs_fStretch);
  ps.ps_fSpeed = rs.rs_fSpeed;
  // Both entries get the same value, so BySession has nothing to choose between.
  ps.ps_afDirectDamage[0] = ps.ps_afDirectDamage[1] = rs.rs_fDirectDamage;
  ps.ps_fHealth = rs.rs_fHealth;
  SetupFromTable(ps);
  // Rocks take no harm from what they bump into; only shooting them down ends them early.
  en_fCollisionSpeedLimit = 1000.0f;
  en_fCollisionDamageFactor = 0.0f;
}

// The big bomb carries a spray of lava stones with it.
void CProjectile::LavaManBomb() {
  // Both bomb kinds come here and are told apart by m_prtType, unlike the rocks and the
  // dragonman's shots, which get their variant as a parameter.
  const BOOL bBig = m_prtType == PRT_LAVAMAN_BIG_BOMB;
  SetupFromTable(*FindProjectileSetup(bBig ? PRT_LAVAMAN_BIG_BOMB : PRT_LAVAMAN_BOMB));
  if (bBig) SpawnSpray(GetPlacement(), this, SPT_LAVA_STONES, 4.0f, 0.5f, FLOAT3D(0, -0.5f, 0), 0xFFFFFFFF);
}

// The meteor stays until its blast has sounded.
void CProjectile::Meteor() {
  SetupFromTable(*FindProjectileSetup(PRT_METEOR));
  // Done here because PrepareTrail has no row for the meteor. The debris that shares this trail
  // starts it before its set-up, the meteor after.
  Particles_AfterBurner_Prepare(this);
  // Has to follow SetupFromTable, which copies the row's own wait into this field. The length
  // comes from the sound itself, so replacing the sound adapts the wait: a blast of 3 seconds
  // gives 3.25.
  m_fWaitAfterDeath = GetSoundLength(SOUND_METEOR_BLAST) + 0.25f;
}

// Copies the enemy the launcher has at this moment; if the launcher turns to another enemy later,
// the projectile keeps its target. When the launcher is not a CEnemyBase, m_penTarget stays as it
// was, so a target set before the launch is not wiped out.
void CProjectile::TakeLaunchersEnemyAsTarget() {
  if (CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(m_penLauncher.ep_pen)) m_penTarget = penEnemy->m_penEnemy;
}

// ---- light and trail

void CProjectile::SetupLightSource(BOOL bLive) {
  // A fresh light is filled in and handed over as a whole, so nothing of an earlier call remains.
  // A kind without a row still reaches the end and sets a light that has just its entity filled
  // in.
  CLightSource ls;
  ls.ls_penEntity = this;
  for (const ProjectileLight &pl : _aplLights) {
    if (pl.pl_prtKind != m_prtType) continue;
    // The parentheses matter to the reader more than to the compiler: a dark light keeps the two
    // common flags and adds its own.
    ls.ls_ulFlags = pl.pl_bDarkLight ? (PROJECTILE_LIGHT | LSF_DARKLIGHT) : PROJECTILE_LIGHT;
    ls.ls_rHotSpot = pl.pl_fHotSpot;
    ls.ls_rFallOff = pl.pl_fFallOff;
    // Turns black only if the row asks for it and bLive is false. A spent rocket therefore loses
    // its light, while a grenade keeps its colour whatever bLive says.
    ls.ls_colColor = pl.pl_bDarkWhenSpent && !bLive ? 0x000000FF : pl.pl_colLight;
    ls.ls_plftLensFlare = pl.pl_plft;
    break;
  }
  m_lsLightSource.SetLightSource(ls);
}

// Runs the trail function listed for this kind. A kind without a row gets no trail history here,
// which is also the case for the two kinds that start theirs during set-up.
void CProjectile::PrepareTrail() {
  for (const TrailPrepare &tp : _atpTrails) {
    if (tp.tp_prtKind == m_prtType) tp.tp_pPrepare(this);
  }
}

// ---- precaching by kind

namespace {
// PK_LAVA_STONES: the elementals' lava stones and bombs, all of them.
enum PrecacheKind : INDEX { PK_MODEL, PK_TEXTURE, PK_SOUND, PK_CLASS, PK_EFFECT, PK_LAVA_STONES };
// One thing to load. pi_pk decides how pi_id is read, so the two always have to be changed
// together. For PK_LAVA_STONES the id is not read, and the rows put 0 there.
struct PrecacheItem {
  PrecacheKind pi_pk;
  SLONG pi_id;  // a component, or the basic effect's type for PK_EFFECT
};
// A list of fixed capacity with its real length beside it. Slots that are not filled hold the
// value 0, which could be mistaken for a kind, so a search must stop at kl_ctKinds. More than nine
// kinds in one group do not compile until the array is enlarged.
struct KindList {
  ProjectileType kl_aprtKinds[9];
  INDEX kl_ctKinds;
};
// Built like KindList, with room for sixteen items; il_ctItems says how many of them are real.
struct ItemList {
  PrecacheItem il_apiItems[16];
  INDEX il_ctItems;
};
// A group: whichever of its kinds is asked for, all of its items are loaded. Asking for
// PRT_DRAGONMAN thus brings in the texture of the strong shot as well.
struct KindPrecache {
  KindList kp_klKinds;
  ItemList kp_ilItems;
};
// Uses the arguments twice, once to fill the array and once to count them through an
// initializer_list, because the array's own size would give 9 however few are listed.
// VL_KINDS(PRT_GRENADE) becomes a list with a count of 1.
#define VL_KINDS(...) KindList{{__VA_ARGS__}, (INDEX)std::initializer_list<ProjectileType>{__VA_ARGS__}.size()}
// Being variadic is what lets this take items in braces: the preprocessor splits them at their
// inner commas, and __VA_ARGS__ puts them back together unchanged.
#define VL_ITEMS(...) ItemList{{__VA_ARGS__}, (INDEX)std::initializer_list<PrecacheItem>{__VA_ARGS__}.size()}
// Loaded as a block wherever a group contains PK_LAVA_STONES. It must not contain that entry
// itself, since Precache would then call itself without end.
const PrecacheItem _apiLavaStones[] = {
  {PK_MODEL, P::MODEL_LAVA_STONE}, {PK_TEXTURE, P::TEXTURE_LAVA_STONE}, {PK_MODEL, P::MODEL_LAVA_STONE_FLARE},
  {PK_TEXTURE, P::TEXTURE_LAVA_STONE_FLARE}, {PK_MODEL, P::MODEL_LAVA_BOMB}, {PK_TEXTURE, P::TEXTURE_LAVA_BOMB},
  {PK_MODEL, P::MODEL_LAVA_BOMB_FLARE}, {PK_TEXTURE, P::TEXTURE_LAVA_BOMB_FLARE}, {PK_EFFECT, BEF_SHOCKWAVE},
  {PK_CLASS, P::CLASS_BLOOD_SPRAY}};
// A kind belongs in one group only, because CProjectile_Precache stops at the first that contains
// it. Anything a kind needs beyond the shared textures has to be listed in that same group.
const KindPrecache _akpPrecaches[] = {
  {VL_KINDS(PRT_ROCKET, PRT_WALKER_ROCKET, PRT_DEVIL_ROCKET),
   VL_ITEMS({PK_MODEL, P::MODEL_ROCKET}, {PK_TEXTURE, P::TEXTURE_ROCKET}, {PK_SOUND, P::SOUND_ROCKET_FLY},
            {PK_EFFECT, BEF_ROCKET}, {PK_EFFECT, BEF_EXPLOSIONSTAIN}, {PK_EFFECT, BEF_SHOCKWAVE},
            {PK_EFFECT, BEF_ROCKET_PLANE})},
  {VL_KINDS(PRT_GRENADE),
   VL_ITEMS({PK_MODEL, P::MODEL_GRENADE}, {PK_TEXTURE, P::TEXTURE_GRENADE}, {PK_SOUND, P::SOUND_GRENADE_BOUNCE},
            {PK_EFFECT, BEF_GRENADE}, {PK_EFFECT, BEF_EXPLOSIONSTAIN}, {PK_EFFECT, BEF_SHOCKWAVE},
            {PK_EFFECT, BEF_GRENADE_PLANE})},
  {VL_KINDS(PRT_FLAME, PRT_SHOOTER_FLAME), VL_ITEMS({PK_MODEL, P::MODEL_FLAME}, {PK_CLASS, P::CLASS_FLAME})},
  {VL_KINDS(PRT_LASER),
   VL_ITEMS({PK_MODEL, P::MODEL_LASER}, {PK_TEXTURE, P::TEXTURE_LASER}, {PK_EFFECT, BEF_LASERWAVE})},
  {VL_KINDS(PRT_GRUNT_SOLDIER_LASER),
   VL_ITEMS({PK_MODEL, P::MODEL_GRUNT_LASER}, {PK_TEXTURE, P::TEXTURE_GRUNT_LASER_SOLDIER}, {PK_EFFECT, BEF_LASERWAVE})},
  {VL_KINDS(PRT_GRUNT_COMMANDER_LASER),
   VL_ITEMS({PK_MODEL, P::MODEL_GRUNT_LASER}, {PK_TEXTURE, P::TEXTURE_GRUNT_LASER_COMMANDER},
            {PK_EFFECT, BEF_LASERWAVE})},
  {VL_KINDS(PRT_CATMAN), VL_ITEMS({PK_MODEL, P::MODEL_CATMAN}, {PK_TEXTURE, P::TEXTURE_CATMAN})},
  {VL_KINDS(PRT_FIRECRACKER), VL_ITEMS({PK_MODEL, P::MODEL_FIRECRACKER}, {PK_TEXTURE, P::TEXTURE_FIRECRACKER})},
  {VL_KINDS(PRT_BONEMAN), VL_ITEMS({PK_MODEL, P::MODEL_BONEMAN}, {PK_TEXTURE, P::TEXTURE_BONEMAN})},
  {VL_KINDS(PRT_WOMAN), VL_ITEMS({PK_MODEL, P::MODEL_WOMAN}, {PK_TEXTURE, P::TEXTURE_WOMAN})},
  {VL_KINDS(PRT_FISHMAN), VL_ITEMS({PK_MODEL, P::MODEL_FISHMAN}, {PK_TEXTURE, P::TEXTURE_FISHMAN})},
  {VL_KINDS(PRT_MANTAMAN), VL_ITEMS({PK_MODEL, P::MODEL_MANTAMAN}, {PK_TEXTURE, P::TEXTURE_MANTAMAN})},
  {VL_KINDS(PRT_SHOOTER_DART), VL_ITEMS({PK_MODEL, P::MODEL_DART}, {PK_TEXTURE, P::TEXTURE_DART})},
  {VL_KINDS(PRT_WIND_BLAST), VL_ITEMS({PK_MODEL, P::MODEL_WIND_BLAST}, {PK_TEXTURE, P::TEXTURE_WIND_BLAST})},
  {VL_KINDS(PRT_AFTERBURNER_DEBRIS), VL_ITEMS({PK_MODEL, P::MODEL_MARKER}, {PK_TEXTURE, P::TEXTURE_MARKER})},
  {VL_KINDS(PRT_ROCKETMAN),
   VL_ITEMS({PK_MODEL, P::MODEL_BLADE}, {PK_TEXTURE, P::TEXTURE_BLADE}, {PK_MODEL, P::MODEL_BLADE_TRAIL},
            {PK_TEXTURE, P::TEXTURE_BLADE_TRAIL})},
  {VL_KINDS(PRT_BOMBERMAN),
   VL_ITEMS({PK_MODEL, P::MODEL_BOMB}, {PK_TEXTURE, P::TEXTURE_BOMB}, {PK_EFFECT, BEF_BOMB},
            {PK_EFFECT, BEF_EXPLOSIONSTAIN}, {PK_EFFECT, BEF_GRENADE_PLANE})},
  {VL_KINDS(PRT_DRAGONMAN, PRT_DRAGONMAN_STRONG),
   VL_ITEMS({PK_MODEL, P::MODEL_DRAGONMAN}, {PK_TEXTURE, P::TEXTURE_DRAGONMAN_WEAK},
            {PK_TEXTURE, P::TEXTURE_DRAGONMAN_STRONG})},
  {VL_KINDS(PRT_STONEMAN, PRT_STONEMAN_BIG, PRT_STONEMAN_LARGE),
   VL_ITEMS({PK_MODEL, P::MODEL_STONE}, {PK_TEXTURE, P::TEXTURE_STONE})},
  {VL_KINDS(PRT_LAVAMAN_BIG_BOMB, PRT_LAVAMAN_BOMB, PRT_LAVAMAN_STONE), VL_ITEMS({PK_LAVA_STONES, 0})},
  {VL_KINDS(PRT_ICEMAN, PRT_ICEMAN_BIG, PRT_ICEMAN_LARGE),
   VL_ITEMS({PK_MODEL, P::MODEL_ICE_PYRAMID}, {PK_MODEL, P::MODEL_ICE_PYRAMID_FLARE},
            {PK_TEXTURE, P::TEXTURE_ICE_PYRAMID})},
  {VL_KINDS(PRT_HUANMAN),
   VL_ITEMS({PK_MODEL, P::MODEL_HUANMAN}, {PK_TEXTURE, P::TEXTURE_HUANMAN}, {PK_MODEL, P::MODEL_HUANMAN_FLARE},
            {PK_TEXTURE, P::TEXTURE_HUANMAN_FLARE})},
  {VL_KINDS(PRT_CYBORG_LASER, PRT_CYBORG_BOMB, PRT_DEVIL_LASER),
   VL_ITEMS({PK_MODEL, P::MODEL_CYBORG_LASER}, {PK_TEXTURE, P::TEXTURE_CYBORG_LASER}, {PK_MODEL, P::MODEL_CYBORG_BOMB},
            {PK_TEXTURE, P::TEXTURE_CYBORG_BOMB}, {PK_EFFECT, BEF_BOMB}, {PK_EFFECT, BEF_EXPLOSIONSTAIN},
            {PK_EFFECT, BEF_GRENADE_PLANE})},
  {VL_KINDS(PRT_LAVA_COMET),
   VL_ITEMS({PK_LAVA_STONES, 0}, {PK_MODEL, P::MODEL_LAVA_DEBRIS}, {PK_TEXTURE, P::TEXTURE_LAVA_DEBRIS},
            {PK_MODEL, P::MODEL_LAVA_DEBRIS_FLARE}, {PK_TEXTURE, P::TEXTURE_LAVA_DEBRIS_FLARE}, {PK_EFFECT, BEF_SHOCKWAVE},
            {PK_CLASS, P::CLASS_BLOOD_SPRAY})},
  {VL_KINDS(PRT_BEAST, PRT_BEAST_DEBRIS),
   VL_ITEMS({PK_SOUND, P::SOUND_PROJECTILE_FLY}, {PK_MODEL, P::MODEL_BEAST}, {PK_TEXTURE, P::TEXTURE_BEAST},
            {PK_EFFECT, BEF_CANNON})},
  {VL_KINDS(PRT_BEAST_BIG, PRT_BEAST_BIG_DEBRIS, PRT_DEVIL_GUIDED, PRT_SHOOTER_FIREBALL),
   VL_ITEMS({PK_SOUND, P::SOUND_PROJECTILE_FLY}, {PK_MODEL, P::MODEL_BEAST}, {PK_TEXTURE, P::TEXTURE_BEAST_BIG},
            {PK_EFFECT, BEF_LIGHT_CANNON})},
  {VL_KINDS(PRT_BEAST_GIANT, PRT_BEAST_GIANT_DEBRIS),
   VL_ITEMS({PK_SOUND, P::SOUND_PROJECTILE_FLY}, {PK_MODEL, P::MODEL_BEAST}, {PK_TEXTURE, P::TEXTURE_BEAST_GIANT},
            {PK_EFFECT, BEF_LIGHT_CANNON})},
  {VL_KINDS(PRT_GUFFY),
   VL_ITEMS({PK_SOUND, P::SOUND_ROCKET_FLY}, {PK_MODEL, P::MODEL_GUFFY}, {PK_TEXTURE, P::TEXTURE_GUFFY},
            {PK_EFFECT, BEF_ROCKET})},
  {VL_KINDS(PRT_DEMON_FIREBALL, PRT_DEMON_FIREBALL_DEBRIS),
   VL_ITEMS({PK_SOUND, P::SOUND_PROJECTILE_FLY_MP}, {PK_MODEL, P::MODEL_DEMON}, {PK_TEXTURE, P::TEXTURE_DEMON},
            {PK_EFFECT, BEF_LIGHT_CANNON})},
  {VL_KINDS(PRT_LARVA_PLASMA),
   VL_ITEMS({PK_SOUND, P::SOUND_PROJECTILE_FLY_MP}, {PK_MODEL, P::MODEL_LARVA_PLASMA},
            {PK_TEXTURE, P::TEXTURE_LARVA_PLASMA}, {PK_EFFECT, BEF_LIGHT_CANNON})},
  {VL_KINDS(PRT_LARVA_TAIL),
   VL_ITEMS({PK_SOUND, P::SOUND_LARVA_SQUEAK}, {PK_MODEL, P::MODEL_LARVA_TAIL}, {PK_TEXTURE, P::TEXTURE_LARVA_TAIL},
            {PK_EFFECT, BEF_CANNON})},
  {VL_KINDS(PRT_METEOR),
   VL_ITEMS({PK_SOUND, P::SOUND_ROCKET_FLY}, {PK_SOUND, P::SOUND_METEOR_BLAST}, {PK_MODEL, P::MODEL_LAVA_BOMB},
            {PK_TEXTURE, P::TEXTURE_LAVA_BOMB}, {PK_CLASS, P::CLASS_BLOOD_SPRAY}, {PK_EFFECT, BEF_CANNON})},
};
#undef VL_KINDS
#undef VL_ITEMS

// Every kind's model may carry them.
const SLONG _aidSharedTextures[] = {
  P::TEXTURE_REFLECTION_BWRIPLES01, P::TEXTURE_REFLECTION_BWRIPLES02, P::TEXTURE_REFLECTION_LIGHTMETAL01,
  P::TEXTURE_REFLECTION_LIGHTBLUEMETAL01, P::TEXTURE_REFLECTION_DARKMETAL, P::TEXTURE_REFLECTION_PURPLE01,
  P::TEXTURE_SPECULAR_WEAK, P::TEXTURE_SPECULAR_MEDIUM, P::TEXTURE_SPECULAR_STRONG,
};

// Sends one item to the loader that fits its sort. Calls itself for the lava stones, one level
// deep, as their list holds none but simple items.
void Precache(CDLLEntityClass *pdec, const PrecacheItem &pi) {
  switch (pi.pi_pk) {
    case PK_MODEL: pdec->PrecacheModel((ULONG)pi.pi_id); break;
    case PK_TEXTURE: pdec->PrecacheTexture((ULONG)pi.pi_id); break;
    case PK_SOUND: pdec->PrecacheSound((ULONG)pi.pi_id); break;
    case PK_CLASS: pdec->PrecacheClass((ULONG)pi.pi_id); break;
    // Effects are not components of their own: each is the one basic effect class, loaded with the
    // effect's type as its user number. {PK_EFFECT, BEF_ROCKET} loads CLASS_BASIC_EFFECT for
    // BEF_ROCKET, in the same way as iUser carries the kind into CProjectile_Precache.
    case PK_EFFECT: pdec->PrecacheClass((ULONG)CProjectile::CLASS_BASIC_EFFECT, (INDEX)pi.pi_id); break;
    case PK_LAVA_STONES:
      for (const PrecacheItem &piStone : _apiLavaStones) Precache(pdec, piStone);
      break;
  }
}
}  // namespace

// Loads what a projectile of one kind needs, with that kind coming in as the plain number iUser.
// Nothing is created or launched here, and no projectile has to exist.
void CProjectile_Precache(CDLLEntityClass *pdec, INDEX iUser) {
  // Done before the search, so these textures are loaded even for a number that no group contains.
  for (SLONG id : _aidSharedTextures) pdec->PrecacheTexture((ULONG)id);
  for (const KindPrecache &kp : _akpPrecaches) {
    const KindList &kl = kp.kp_klKinds;
    // std::find returns the end of the searched range when the kind is not there. The end is taken
    // from kl_ctKinds and not from the array's size, which keeps the unused zero slots out of the
    // search.
    if (std::find(kl.kl_aprtKinds, kl.kl_aprtKinds + kl.kl_ctKinds, (ProjectileType)iUser) == kl.kl_aprtKinds + kl.kl_ctKinds) {
      continue;
    }
    for (INDEX i = 0; i < kp.kp_ilItems.il_ctItems; i++) Precache(pdec, kp.kp_ilItems.il_apiItems[i]);
    // Ends the search with the first group that matches. If a kind stood in a second group, the
    // items listed there would not be loaded.
    return;
  }
}
