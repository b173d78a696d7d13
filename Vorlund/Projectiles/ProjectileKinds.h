#pragma once
// The rows the projectile's set-ups are written from: one per kind, as the kinds' descriptions give their
// looks, launch, flight and damage. Shared by the set-ups and the tests' tables of the same rows.
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Projectiles/Projectile.h>

enum ProjectileInit : INDEX { PI_MODEL, PI_EDITOR_MODEL };
// How the model is dressed: model and main texture, or with SetComponents (reflection and specular too).
enum ProjectileDress : INDEX { PD_MODEL, PD_COMPONENTS };
// Where the model's animation is started: between model and texture, after the stretch, or one of
// animations 1 to 5 at random after stretch and texture.
enum ProjectileAnimation : INDEX { PA_NONE, PA_BEFORE_TEXTURE, PA_AFTER_STRETCH, PA_RANDOM_1_TO_5 };
enum ProjectileStretch : INDEX { PS_NONE, PS_FIXED, PS_EVENT, PS_EVENT_AT_LEAST_1 };
enum ProjectileLaunch : INDEX { PL_PROPELLED, PL_FREE };
// The desired rotation: none, or drawn from the entity's random stream in the order the kinds give.
enum ProjectileSpin : INDEX {
  PSP_NONE,
  PSP_BANK_20,         // banking 20 r - 10
  PSP_PITCH_BANK_360,  // banking 360 r1 - 180, then pitch 360 r2 - 180
  PSP_PITCH_360,       // pitch 360 r - 180
  PSP_BANK_1800,       // banking 1800 r - 900
  PSP_GRENADE,         // banking 250 r1 - 125, then pitch 120 + 120 r2
};
enum ProjectileSoundAt : INDEX { PSA_NONE, PSA_BEFORE_LAUNCH, PSA_AFTER_SPIN };
// The four flags a set-up writes.
enum ProjectileFlag : ULONG { PF_RANGE = 1, PF_LIGHT = 2, PF_SAME_KIND = 4, PF_KILLABLE = 8 };

struct ProjectileAttachment {
  INDEX pa_iPosition = 0;
  SLONG pa_idModel = 0;
  SLONG pa_idTexture = 0;
};

struct ProjectileSetup {
  ProjectileType ps_prtKind;
  BOOL ps_bHoming = FALSE;  // an enemy launcher gives its current enemy as the target
  ProjectileInit ps_piInit = PI_MODEL;
  ULONG ps_ulPhysics = 0;
  ULONG ps_ulCollision = 0;
  BOOL ps_bSeeThrough = FALSE;
  ProjectileDress ps_pdDress = PD_MODEL;
  SLONG ps_idModel = 0;
  SLONG ps_idTexture = 0;
  SLONG ps_idReflection = 0;
  SLONG ps_idSpecular = 0;
  ProjectileAttachment ps_apaAttachments[3] = {};
  INDEX ps_ctAttachments = 0;
  BOOL ps_bEngineAttachments = FALSE;  // CEntity::AddAttachment rather than AddAttachmentToModel
  ProjectileAnimation ps_paAnimation = PA_NONE;
  INDEX ps_iAnimation = 0;
  ULONG ps_ulAnimationFlags = 0;
  ProjectileStretch ps_psStretch = PS_NONE;
  FLOAT3D ps_vStretch = FLOAT3D(1, 1, 1);
  BOOL ps_bStretchBeforeTexture = FALSE;
  ProjectileLaunch ps_plLaunch = PL_PROPELLED;
  FLOAT ps_fSpeed = 0;
  BOOL ps_bSpeedFromEvent = FALSE;
  FLOAT ps_fUpSpeed = 0;
  ProjectileSpin ps_pspSpin = PSP_NONE;
  ProjectileSoundAt ps_psaSound = PSA_NONE;
  SLONG ps_idSound = 0;
  FLOAT ps_afSound3D[4] = {0, 0, 0, 0};  // fall-off, hot spot, volume, pitch
  FLOAT ps_fFlyTime = 0;
  SessionTest ps_sesDamage = SES_ALWAYS;  // which of the two damages the session picks
  FLOAT ps_afDirectDamage[2] = {0, 0};
  FLOAT ps_afRangeDamage[2] = {0, 0};
  FLOAT ps_fHotSpot = 0;
  FLOAT ps_fFallOff = 0;
  FLOAT ps_fSoundRange = 0;
  // It flies on through what it passes, so a touch of the entity it damaged last does nothing.
  BOOL ps_bHitsEachOnce = FALSE;
  ULONG ps_ulFlags = 0;
  FLOAT ps_fWaitAfterDeath = 0;
  FLOAT ps_fHealth = 0;
  ProjectileMovingType ps_pmtMoving = PMT_FLY;
  FLOAT ps_fCollisionBoxDelay = 0;
  FLOAT ps_fInvisibleTime = 0;
  FLOAT ps_fRotationSpeed = 0;
  FLOAT ps_fGuidedSpeed = 30;
  INDEX ps_iRebounds = 0;
};

// The row of a kind; none for the kinds without a set-up (63 and the numbers the kinds leave out).
VL_API const ProjectileSetup *FindProjectileSetup(ProjectileType prt);
// Every row, for the tests' tables.
VL_API const ProjectileSetup *ProjectileSetups(INDEX &ct);
