#pragma once
// The wall battery of the larva fight: a power cell that feeds the floor charger while it is active. It
// shows its damage in stages (a beam lost and an explosion as its health falls through 66 % and through
// 33 %, flames below 66 %) and at zero health breaks down: inactive, it stays as a burning, smoking wreck.
// It sends nothing; the charger polls its flag.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Movers/HolderShading.h>

class VL_API CDavidorLarvaBattery : public CRationalEntity {
  VL_ENTITY_CLASS(CDavidorLarvaBattery, CRationalEntity, 351)
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x15f01;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x15f02;
  static constexpr SLONG MODEL_WALL_CHARGER = 0x15f05;
  static constexpr SLONG TEXTURE_WALL_CHARGER = 0x15f06;
  static constexpr SLONG MODEL_BEAM = 0x15f07;
  static constexpr SLONG TEXTURE_BEAM = 0x15f08;
  static constexpr SLONG MODEL_PLASMA_BEAM = 0x15f0a;
  static constexpr SLONG TEXTURE_PLASMA_BEAM = 0x15f0b;
  static constexpr SLONG MODEL_ELECTRICITY = 0x15f0c;
  static constexpr SLONG TEXTURE_ELECTRICITY = 0x15f0d;
  static constexpr SLONG SOUND_SHUTDOWN = 0x15f32;

  // The model's attachments: the beam goes at the first stage, the plasma beam at the second, the two
  // electricities at the breakdown.
  static constexpr INDEX ATT_BEAM = 0;
  static constexpr INDEX ATT_PLASMA_BEAM = 1;
  static constexpr INDEX ATT_ELECTRICITY = 2;
  static constexpr INDEX ATT_ELECTRICITY2 = 3;
  static constexpr INDEX ANIM_IDLE = 0;
  static constexpr INDEX ANIM_FIRST_STAGE = 1;
  static constexpr INDEX ANIM_SECOND_STAGE = 2;
  static constexpr INDEX ANIM_BREAKDOWN = 3;
  // The stages, as shares of "Health".
  static constexpr FLOAT FIRST_STAGE = 0.66f;
  static constexpr FLOAT SECOND_STAGE = 0.33f;
  // What each stage's and the breakdown's explosion deals around the battery, the battery among them.
  static constexpr FLOAT EXPLOSION_DAMAGE = 25.0f;
  static constexpr FLOAT EXPLOSION_HOT_SPOT = 5.0f;
  static constexpr FLOAT EXPLOSION_FALL_OFF = 25.0f;
  static constexpr INDEX SPRAY_TICKS = 8;  // at most one spark spray in this many ticks

  BOOL m_bActive;
  FLOAT m_fMaxHealth;
  FLOAT m_fStretch;
  FLOAT m_fBurningHealth;
  CEntityPointer m_penSpray;
  FLOAT m_tmLastSpray;
  CTString m_strName;
  BOOL m_bCustomShading;
  ANGLE3D m_aShadingDirection;
  COLOR m_colLight;
  COLOR m_colAmbient;
  CSoundObject m_soSound;

  void Precache() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void RenderParticles() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;

  void AddAttachments();
  void RemoveAttachment(INDEX iAttachment);
  void SpawnSparks(const FLOAT3D &vHitPoint);
  void SpawnExplosion();

  VL_MAIN();
  VL_STATE(WaitBeforeSetUp, 0x05);
  VL_STATE(SetUp, 0x06);
  VL_STATE(WaitForBreakdown, 0x07);
  VL_STATE(BreakDown, 0x00);
  VL_STATE(Idle, 0x03);
  VL_STATE(IdleWait, 0x01);
  VL_STATE(IdleAgain, 0x02);
  // The ends of Main and of BreakDown, after waits that never end.
  VL_RESERVED_STATES(0x04, 0x08);
};

namespace vl::larva {
// The battery and the charger shade alike: the designer's light, ambient and direction when asked for,
// the engine's own otherwise.
template <class C> BOOL CustomShading(const C &en, FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  if (en.m_bCustomShading) {
    colLight = en.m_colLight;
    colAmbient = en.m_colAmbient;
    vLightDirection = vl::shading::LightFrom(en.m_aShadingDirection);
  }
  return TRUE;
}
}  // namespace vl::larva
