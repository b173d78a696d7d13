#pragma once
// A marker a level designer triggers to run one scripted effect: effectors over model holders (portal
// lightnings, a growing flare, fades and cross-fades), hiding or showing its target, a view shake or
// glare, a teleport, a parent set or cleared, or one basic effect. It has no states of its own: it acts
// in its event handler, by a row per type.
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/World/Marker.h>

// Fixed underlying type: a value outside the list is still a value, and does nothing.
enum EffectMarkerType : INDEX {
  EMT_NONE = 0,
  EMT_PLAYER_APPEAR = 1,
  EMT_APPEAR_BIG_BLUE_FLARE = 2,
  EMT_BLEND_MODELS = 3,
  EMT_DISAPPEAR_MODEL = 4,
  EMT_APPEAR_MODEL = 5,
  EMT_HIDE_ENTITY = 6,
  EMT_SHOW_ENTITY = 7,
  EMT_SHAKE = 8,
  EMT_APPEAR_OR_DISAPPEAR = 9,
  EMT_TELEPORT = 10,
  EMT_SET_PARENT = 11,
  EMT_CLEAR_PARENT = 12,
  EMT_BASIC_EFFECT = 13,
  EMT_GLARE = 14,
};
VL_DECLARE_ENUM(EffectMarkerType);

class VL_API CEffectMarker : public CMarker {
  VL_ENTITY_CLASS(CEffectMarker, CMarker, 611)
  static constexpr SLONG MODEL_MARKER = 0x26301;
  static constexpr SLONG TEXTURE_MARKER = 0x26302;
  static constexpr SLONG CLASS_EFFECTOR = 0x26303;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x26304;

  EffectMarkerType m_emtType;
  CEntityPointer m_penModel;
  FLOAT m_tmLifeTime;
  CEntityPointer m_penModel2;
  // The effector spawned last, which the two-step types trigger again; a saved game keeps it.
  CEntityPointer m_penEffector;
  FLOAT m_fShakeFalloff;
  FLOAT m_fShakeFade;
  FLOAT m_fShakeIntensityY;
  FLOAT m_fShakeFrequencyY;
  FLOAT m_fShakeIntensityB;
  FLOAT m_fShakeFrequencyB;
  FLOAT m_fShakeIntensityZ;
  FLOAT m_fShakeFrequencyZ;
  BasicEffectType m_betType;
  FLOAT m_fStretch;
  COLOR m_colGlare;

  void Precache() override;
  BOOL HandleEvent(const CEntityEvent &ee) override;
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;

  // What each type does (EffectMarker.cpp).
  struct Row;
  static const Row *RowOf(EffectMarkerType emt);
  void Act(const Row &row);
  void SpawnEffector(const Row &row, EffectorEffectType eetType, BOOL bRemember);
  void SpawnBasicEffect();
  void StartShake();
  void StartGlare();

  VL_MAIN();
};
