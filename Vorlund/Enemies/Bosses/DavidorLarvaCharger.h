#pragma once
// The floor charger of the larva fight, where the larva comes to heal. Switched on by a trigger, it stays
// powered while one of its six wall batteries is active, checking them every half second; the larva
// switches its charging beam on and off (EActivateBeam), and while the beam is on every active battery
// sends a ray to it and glows. When the last battery breaks down it switches itself off for good. It
// takes no damage.
#include <Vorlund/Enemies/Bosses/DavidorLarvaBattery.h>

// The beam on (TRUE) or off (FALSE); any other value asks for nothing.
class VL_API EActivateBeam : public TEntityEvent<EActivateBeam, EVENTCODE(351, 0)> {
public:
  BOOL bActivate = FALSE;
  INDEX RecordedValue() const override { return bActivate; }
};

class VL_API CDavidorLarvaCharger : public CRationalEntity {
  VL_ENTITY_CLASS(CDavidorLarvaCharger, CRationalEntity, 351)
  // The two classes are the battery's, listed only.
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x15f01;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x15f02;
  static constexpr SLONG MODEL_FLOOR_CHARGER = 0x15f05;
  static constexpr SLONG TEXTURE_FLOOR_CHARGER = 0x15f06;
  static constexpr SLONG MODEL_BEAM = 0x15f07;
  static constexpr SLONG TEXTURE_BEAM = 0x15f08;
  static constexpr SLONG MODEL_ELECTRICITY = 0x15f09;
  static constexpr SLONG TEXTURE_ELECTRICITY = 0x15f0a;
  static constexpr SLONG SOUND_HUM = 0x15f32;
  static constexpr SLONG SOUND_SHUTDOWN = 0x15f33;

  static constexpr INDEX ATT_BEAM = 0;
  static constexpr INDEX ATT_ELECTRICITY = 1;
  static constexpr INDEX ctBatteries = 6;

  BOOL m_bPowered;
  BOOL m_bBeamActive;
  FLOAT m_fStretch;
  CTString m_strName;
  FLOAT m_fSoundRange;
  CEntityPointer m_apenBatteries[ctBatteries];  // visited in this order
  BOOL m_bCustomShading;
  ANGLE3D m_aShadingDirection;
  COLOR m_colLight;
  COLOR m_colAmbient;
  CSoundObject m_soSound;

  void Precache() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void RenderParticles() override;
  void ReceiveDamage(CEntity *, INDEX, FLOAT, const FLOAT3D &, const FLOAT3D &) override {}

  // The link's battery when it is one and active; none otherwise.
  CDavidorLarvaBattery *ActiveBattery(INDEX iLink) const;
  // Powered while a battery is active; the first check that finds none switches the charger off.
  void CheckBatteries();

  VL_MAIN();
  VL_STATE(WaitBeforeSetUp, 0x03);
  VL_STATE(SetUp, 0x04);
  VL_STATE(WaitForTrigger, 0x05);
  VL_STATE(SwitchOn, 0x06);
  // Every half second, the batteries checked while it is powered; the beam switched between the checks.
  VL_STATE(CheckLoop, 0x09);
  VL_STATE(CheckWait, 0x07);
  VL_STATE(NextCheck, 0x08);
  VL_STATE(ActivateBeam, 0x01);
  VL_STATE(DeactivateBeam, 0x02);
  // The end of Main, after a loop without end.
  VL_RESERVED_STATES(0x0a);
};
