#pragma once
// The fire on something that burns: it rides on its entity, burns it four times a second until 7.5 s
// after it was last set alight, grows when it is fed, lights its surroundings, and draws its particles on
// the model or on up to six points of the brush polygon it was set on. It starts with EFlame (in
// Common/SpawnEvents.h), which SpawnFlame sends again to feed it.
#include <Vorlund/Common/SpawnEvents.h>

// Sent to a burning flame; with the flag set it stops at once, else its particles fade out in 4 s.
class VL_API EStopFlaming : public TEntityEvent<EStopFlaming, EVENTCODE(504, 1)> {
public:
  BOOL m_bNow = FALSE;
};

class VL_API CFlame : public CMovableModelEntity {
  VL_ENTITY_CLASS(CFlame, CMovableModelEntity, 504)

  static constexpr SLONG CLASS_LIGHT = 0x1F801;
  static constexpr SLONG MODEL_FLAME = 0x1F80A;
  static constexpr SLONG TEXTURE_FLAME = 0x1F80B;
  static constexpr SLONG SOUND_BURNING = 0x1F80C;
  static constexpr INDEX MAX_FLAME_POINTS = 10;
  // The most points a flame on a brush burns at, of the tries it makes to find them.
  static constexpr INDEX USED_FLAME_POINTS = 6, FLAME_POINT_TRIES = 20;

  // ---- properties, in table order (the saved state)
  CEntityPointer m_penOwner;     // credited with the burning damage; the newest fire's
  CEntityPointer m_penAttach;    // what burns, the flame's parent
  BOOL m_bBurning;               // alive; when it turns FALSE the flame goes
  FLOAT3D m_vUnused;             // kept for the saves; nothing reads it
  CSoundObject m_soBurning;
  FLOAT m_tmLastIgnition;        // it burns until 7.5 s after this
  FLOAT m_fStrength;             // 30 to 80, set on every feeding
  FLOAT m_fStrengthFactor;       // the strength over 30
  FLOAT m_fTotalDamage;
  FLOAT m_tmFirstIgnition;
  INDEX m_ctFlames;              // points found on a brush, 0 to 6
  FLOAT3D m_vPos01, m_vPos02, m_vPos03, m_vPos04, m_vPos05, m_vPos06, m_vPos07, m_vPos08, m_vPos09, m_vPos10;
  FLOAT3D m_vPlaneNormal;        // of the polygon it burns on, unit length
  BOOL m_bBurningBrush;          // what burns is not a model
  FLOAT m_tmDeathParticlesStart; // a soft stop's start; the particles fade out over 4 s from it
  CEntityPointer m_penPrediction;

  // Built when it starts and after loading; not saved.
  CLightSource m_lsLightSource;

  // ---- engine operations
  void Read_t(CTStream *istr) override;
  CLightSource *GetLightSource() override;
  void RenderParticles() override;
  CEntity *GetPredictionPair() override;
  void SetPredictionPair(CEntity *penPair) override;
  void AddDependentsToPrediction() override;
  void PostMoving() override;

  // ---- the flame's own operations
  void SetupLightSource();
  // The first points of the brush polygon it burns on, in the burning brush's own frame.
  FLOAT3D *FlamePoints() { return &m_vPos01; }
  // Inside the polygon, in the plane of the two axes other than the dominant one of its normal.
  static BOOL IsPointInPolygon(const FLOAT3D &vPoint, const CBrushPolygon &bpo);
  // The particles' fade by the flame's life and by a soft stop, and their size by its strength.
  FLOAT LifeFade(FLOAT tmNow) const;
  FLOAT StopFade(FLOAT tmNow) const;
  FLOAT ParticleSize() const;

  // ---- the state machine, in the order its states run
  VL_MAIN();
  VL_STATE(WaitToBurn, 0x02);      // burning: the next quarter second; not: gone
  VL_STATE(Burn, 0x03);            // the quarter second's damage, then feeding and stops until its end
  VL_STATE(BurnedOut, 0x04);
};

// The flame class's precache hook: its model, texture and sound.
VL_API void CFlame_Precache(CDLLEntityClass *pdec, INDEX iUser);
