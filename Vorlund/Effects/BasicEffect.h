#pragma once
// The short-lived effect nearly every visible hit, blast and mark goes through: code spawns it with
// ESpawnEffect (Common/SpawnEvents.h, where its spawners find it), it sets itself up by its type
// (BasicEffectTypes.h), shows for its life, fades, waits out its sound hidden, lingers for its particles
// and goes; a stop or the destruction of the brush it is fitted to ends it at once.
#include <Vorlund/Effects/BasicEffectTypes.h>

class VL_API CBasicEffect : public CRationalEntity {
  VL_ENTITY_CLASS(CBasicEffect, CRationalEntity, 601)
  enum : SLONG {
    MODEL_ROCKET_EXPLOSION = (601 << 8) + 0x01,
    MODEL_ROCKET_PLANE = (601 << 8) + 0x02,
    TEXTURE_ROCKET_EXPLOSION = (601 << 8) + 0x03,
    MODEL_GRENADE_EXPLOSION = (601 << 8) + 0x04,
    MODEL_GRENADE_PLANE = (601 << 8) + 0x05,
    TEXTURE_GRENADE_EXPLOSION = (601 << 8) + 0x06,
    MODEL_EXPLOSION_PARTICLES = (601 << 8) + 0x07,
    MODEL_EXPLOSION_PARTICLES_PLANE = (601 << 8) + 0x08,
    TEXTURE_EXPLOSION_PARTICLES = (601 << 8) + 0x09,
    SOUND_EXPLOSION = (601 << 8) + 0x0A,
    MODEL_CANNON_EXPLOSION = (601 << 8) + 0x0B,
    MODEL_CANNON_PLANE = (601 << 8) + 0x0C,
    TEXTURE_CANNON_EXPLOSION = (601 << 8) + 0x0D,
    // The editor model of the effects seen only as sound or particles.
    MODEL_BULLET_PARTICLES = (601 << 8) + 0x0F,
    TEXTURE_BULLET_PARTICLES = (601 << 8) + 0x10,
    MODEL_BULLET_HIT = (601 << 8) + 0x12,
    TEXTURE_BULLET_HIT = (601 << 8) + 0x13,
    MODEL_BLOOD_EXPLODE = (601 << 8) + 0x15,
    TEXTURE_BLOOD_EXPLODE = (601 << 8) + 0x16,
    MODEL_BLOOD_STAIN = (601 << 8) + 0x17,
    TEXTURE_BLOOD_STAIN1 = (601 << 8) + 0x18,
    TEXTURE_BLOOD_STAIN2 = (601 << 8) + 0x19,
    TEXTURE_BLOOD_STAIN3 = (601 << 8) + 0x1A,
    TEXTURE_BLOOD_STAIN4 = (601 << 8) + 0x1B,
    TEXTURE_BLOOD_SPILL1 = (601 << 8) + 0x1C,
    TEXTURE_BLOOD_SPILL2 = (601 << 8) + 0x1D,
    TEXTURE_BLOOD_SPILL3 = (601 << 8) + 0x1E,
    TEXTURE_FLOWER1 = (601 << 8) + 0x1F,
    TEXTURE_FLOWER2 = (601 << 8) + 0x20,
    TEXTURE_FLOWER3 = (601 << 8) + 0x21,
    MODEL_SHOCKWAVE = (601 << 8) + 0x28,
    TEXTURE_SHOCKWAVE = (601 << 8) + 0x29,
    MODEL_CANNON_SHOCKWAVE = (601 << 8) + 0x2A,
    TEXTURE_CANNON_SHOCKWAVE = (601 << 8) + 0x2B,
    MODEL_EXPLOSION_STAIN = (601 << 8) + 0x2D,
    TEXTURE_EXPLOSION_STAIN = (601 << 8) + 0x2E,
    MODEL_CANNON_EXPLOSION_STAIN = (601 << 8) + 0x2F,
    TEXTURE_CANNON_EXPLOSION_STAIN = (601 << 8) + 0x30,
    MODEL_LASERWAVE = (601 << 8) + 0x32,
    TEXTURE_LASERWAVE = (601 << 8) + 0x33,
    MODEL_TELEPORT_EFFECT = (601 << 8) + 0x3D,
    TEXTURE_TELEPORT_EFFECT = (601 << 8) + 0x3E,
    SOUND_TELEPORT = (601 << 8) + 0x3F,
    TEXTURE_BULLET_TRAIL = (601 << 8) + 0x46,
    MODEL_BULLET_TRAIL = (601 << 8) + 0x47,
    SOUND_GIZMO_SPLASH = (601 << 8) + 0x50,
    SOUND_BULLET_STONE = (601 << 8) + 0x5A,
    SOUND_BULLET_SAND = (601 << 8) + 0x5B,
    SOUND_BULLET_WATER = (601 << 8) + 0x5C,
    SOUND_BULLET_FLESH = (601 << 8) + 0x5D,
    TEXTURE_BULLET_SAND = (601 << 8) + 0x5E,
    SOUND_BULLET_GRASS = (601 << 8) + 0x5F,
    SOUND_BULLET_WOOD = (601 << 8) + 0x60,
    SOUND_BULLET_SNOW = (601 << 8) + 0x61,
    TEXTURE_WATER_WAVE = (601 << 8) + 0x64,
  };

  BasicEffectType m_betType;
  FLOAT m_fLifeTime;    // shown this long before the fade
  FLOAT m_fFadeTime;
  BOOL m_bFade;         // fading now
  FLOAT m_fFadeStartTime;
  FLOAT m_fFadeStartAlpha;  // the model's alpha when the fade began, 0 to 1
  FLOAT3D m_vNormal;
  FLOAT3D m_vStretch;   // the model's scale; for bullet stains the direction of their spray
  FLOAT3D m_vDirection;
  FLOAT m_fDepthSortOffset;
  FLOAT m_fFadeInSpeed;  // 0: no fade-in
  FLOAT m_tmSpawn;
  FLOAT m_fWaitTime;    // lingered hidden after life, fade and sound, for the particles
  BOOL m_bLightSource;
  CAnimObject m_aoLightAnimation;
  INDEX m_iLightAnimation;  // negative: none
  COLOR m_colMultiplyColor;
  CSoundObject m_soEffect;
  FLOAT m_fSoundTime;   // the length of the sound it played
  EffectParticlesType m_eptType;  // its hit spray, 0 for none
  FLOAT m_tmWaitAfterDeath;  // kept in saves, never read
  FLOAT3D m_vGravity;   // what the hit spray falls along
  CEntityPointer m_penPrediction;

  // Built from the properties whenever needed, never saved.
  CLightSource m_lsLightSource;

  void Read_t(CTStream *istr) override;
  void DumpSync_t(CTStream &strm, INDEX iExtensiveSyncCheck) override;
  CLightSource *GetLightSource() override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void RenderParticles() override;
  FLOAT GetDepthSortOffset() override { return m_fDepthSortOffset; }
  CEntity *GetPredictionPair() override { return m_penPrediction.ep_pen; }
  void SetPredictionPair(CEntity *penPair) override { m_penPrediction = penPair; }

  // The light of its type, its animation started unless a load brought the animation back as it was.
  void InitEffectLight(BOOL bStartAnimation);
  // The stain fitting (StainFitting.h) on the effect's own fields.
  void StainToNearestPolygon();
  void GravityFromOwnSector();

  // ---- the set-ups by type (BasicEffectTypes.cpp)
  void SetupFromRow(const BasicEffectSetup &bes);
  void PlayEffectSound(const BasicEffectSetup &bes);
  void Orient(EffectOrientation eo);
  void ApplyStretchToModel();
  void RestartModelAnimations();

  VL_MAIN();
  // Main's wait: the life runs as a procedure above it; a stop or the brush's destruction cuts it short.
  VL_STATE(LiveOut, 0x01);
  VL_STATE(Vanish, 0x02);
  // The life procedure: shown, faded, its sound's tail hidden, lingered hidden; each phase skipped at 0.
  VL_STATE(Life, 0x03);
  VL_STATE(WaitLife, 0x04);
  VL_STATE(LifeOver, 0x05);
  VL_STATE(Fade, 0x06);
  VL_STATE(WaitFade, 0x07);
  VL_STATE(FadeOver, 0x08);
  VL_STATE(SoundTail, 0x09);
  VL_STATE(WaitSoundTail, 0x0A);
  VL_STATE(SoundTailOver, 0x0B);
  VL_STATE(Linger, 0x0C);
  VL_STATE(WaitLinger, 0x0D);
  VL_STATE(LingerOver, 0x0E);
  VL_STATE(LifeDone, 0x0F);
};
