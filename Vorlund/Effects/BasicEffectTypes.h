#pragma once
// The rows the basic effect's set-ups are written from: one per type, with what it shows, plays and
// lights, how long it lasts and how it lies. Shared by the set-up and the tests' tables of the same rows.
#include <Vorlund/Common/SpawnEvents.h>

// The model's scale taken from the stretch property first; for the unit kind the property becomes
// (1, 1, 1) before.
enum EffectStretch : INDEX { ES_NONE, ES_PROPERTY, ES_UNIT };
enum EffectOrientation : INDEX {
  EO_NONE,                          // as spawned
  EO_RANDOM_BANKING,                // as spawned, banking 360 r
  EO_FACING_NORMAL,                 // facing along the normal
  EO_FACING_NORMAL_RANDOM_BANKING,  // the same, banking 360 r
  EO_UP_TO_NORMAL,                  // its up axis along the normal
  EO_AGAINST_DIRECTION,             // into the surface, its up axis against the travel along it
};
// Where the model's colour comes from: kept, the event's multiplier, the row's own, or the blood's by the
// session's setting (green for 1, red or the event's multiplier or green again for 2, as the kind says).
enum EffectColour : INDEX { EC_NONE, EC_MULTIPLIER, EC_FIXED, EC_BLOOD, EC_BLOOD_OR_MULTIPLIER, EC_GREEN_BLOOD };
// The sound's parameters that grow with the largest stretch component.
enum EffectSoundByStretch : ULONG { ESS_FALLOFF = 1, ESS_HOTSPOT = 2, ESS_VOLUME = 4 };
enum EffectFit : INDEX {
  EF_NONE,
  EF_STAIN,                   // fitted to the nearest wall
  EF_STAIN_KEEPING_STRETCH,   // fitted, its stretch property (the spray's direction) put back after
  EF_GRAVITY_FROM_SECTOR,     // not fitted; the spray's gravity from its own sector
};

struct BasicEffectSetup {
  BasicEffectType bes_betType;
  BOOL bes_bEditorModel = FALSE;  // seen only by its sound or particles
  BOOL bes_bBlood = FALSE;        // nothing at all without blood; flowers for setting 3
  BOOL bes_bPredictable = FALSE;
  EffectStretch bes_esStretch = ES_NONE;
  BOOL bes_bSoundFirst = FALSE;   // played before the model is set
  SLONG bes_idSound = 0;
  FLOAT bes_afSound3D[4] = {0, 0, 1, 1};  // fall-off, hot spot, volume, pitch
  ULONG bes_ulSoundByStretch = 0;
  FLOAT bes_fPitchRandom = 0;     // added to the pitch times FRnd
  SLONG bes_idModel = 0;
  INDEX bes_iModelAnim = -1;
  BOOL bes_bModelAnimLast = FALSE;
  // The main texture; with more than one, the one IRnd() % count picks.
  SLONG bes_aidTextures[5] = {};
  INDEX bes_ctTextures = 1;
  INDEX bes_iTextureAnim = -1;
  SLONG bes_idAttachmentModel = 0;
  SLONG bes_idAttachmentTexture = 0;
  FLOAT bes_fModelScale = 0;      // a fixed scale; 0 keeps the model's
  EffectColour bes_ecColour = EC_NONE;
  COLOR bes_colModel = 0xFFFFFFFF;
  BOOL bes_bRestartAnimations = FALSE;
  EffectOrientation bes_eoOrientation = EO_NONE;
  FLOAT bes_fDepthSortOffset = 0;
  FLOAT bes_fFadeInSpeed = 0;
  FLOAT bes_fLife = 0;
  FLOAT bes_fLifeRandom = 0;      // added to the life times FRnd
  FLOAT bes_fFade = 0;
  FLOAT bes_fLinger = 0;
  BOOL bes_bLifeAfterFit = FALSE;
  EffectParticlesType bes_eptSpray = (EffectParticlesType)0;
  EffectFit bes_efFit = EF_NONE;
  BOOL bes_bLight = FALSE;
  INDEX bes_iLightAnimation = -1;
  COLOR bes_colLight = 0;
  FLOAT bes_fLightHotSpot = 0;
  FLOAT bes_fLightFallOff = 0;
};

// The row of a type; none for 0 and the numbers that are no type.
VL_API const BasicEffectSetup *FindBasicEffectSetup(BasicEffectType bet);
// Every row, for the tests' tables.
VL_API const BasicEffectSetup *BasicEffectSetups(INDEX &ct);
// The precache hook: the components of the type the user value names.
VL_API void CBasicEffect_Precache(CDLLEntityClass *pdec, INDEX iUser);
