#pragma once
// The level-wide blackboard: storm timeline and sky colours, lightning flash, plate and morph-room times,
// screen shake and glare, the environment particle holder, two level options and the overlay holders
// showing now. One per level, found through the world's background viewer (GetWSC).
#include <Vorlund/Common/Global.h>

class VL_API CWorldSettingsController : public CEntity {
  VL_ENTITY_CLASS(CWorldSettingsController, CEntity, 605)
  static constexpr SLONG MODEL_WORLDSETTINGSCONTROLLER = 0x25D01;
  static constexpr SLONG TEXTURE_WORLDSETTINGSCONTROLLER = 0x25D02;

  FLOAT m_tmStormBegin;
  CTString m_strName;
  FLOAT m_tmFlashStart;       // -1: no flash
  FLOAT m_fFlashStrength;     // 1 is full power
  FLOAT m_tmStormFinish;
  // Not happened yet: 1000000.
  FLOAT m_tmPlatesAppear;
  FLOAT m_tmPlate1On, m_tmPlate1Off;
  FLOAT m_tmPlate2On, m_tmPlate2Off;
  FLOAT m_tmPlate3On, m_tmPlate3Off;
  FLOAT m_tmPlate4On, m_tmPlate4Off;
  FLOAT m_tmMorphRoomOn;

  // The shake: negative begin means none. Strength falls with distance from the centre to nothing at
  // the range and dies away at the decay rate (or builds up when it grows); Y, banking and Z are sines.
  FLOAT m_tmShakeBegin;
  FLOAT3D m_vShakeCentre;
  FLOAT m_fShakeRange;
  FLOAT m_fShakeDecay;
  FLOAT m_fShakeAmplitudeY;
  FLOAT m_fShakeRateY;
  FLOAT m_fShakeAmplitudeB;
  FLOAT m_fShakeRateB;
  FLOAT m_fShakeAmplitudeZ;
  FLOAT m_fShakeRateZ;
  BOOL m_bShakeGrows;

  CEntityPointer m_penEnvironmentParticles;
  BOOL m_bNoQuickSaveOnStart;

  // The glare: negative on-time means none; it fades in over the rise part of its span and out over
  // the fall part. The colour's alpha is not used.
  FLOAT m_tmGlareOn;
  FLOAT m_tmGlareOff;
  FLOAT m_fGlareRiseRatio;
  FLOAT m_fGlareFallRatio;
  COLOR m_colGlare;

  // The sky's "Wsc blend" and "Wsc shade" colours without storm and at full storm.
  COLOR m_colSkyBlendFrom;
  COLOR m_colSkyBlendTo;
  COLOR m_colSkyShadeFrom;
  COLOR m_colSkyShadeTo;
  BOOL m_bShadeModels;
  FLOAT m_tmStormFadeIn;
  FLOAT m_tmStormFadeOut;

  // The overlay holders showing now.
  CEntityPointer m_penActiveScroll;
  CEntityPointer m_penActiveTextFX;
  CEntityPointer m_penActiveCredits;
  CEntityPointer m_penActiveHudPic;

  BOOL HandleEvent(const CEntityEvent &ee) override;
  const CTString &GetName() const override;
  BOOL IsTargetable() const override;
  BOOL IsImportant() const override;
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;

  // How much storm shows at the interpolated time: 0 none, 1 full.
  FLOAT GetStormFactor();

  VL_MAIN();
};

// The world settings controller of the entity's world, or none when the world has no background viewer,
// the viewer has no controller, or either is not of its class.
VL_API CWorldSettingsController *GetWSC(CEntity *pen);

namespace vl {

// A shake as its source starts it, centred on the source; a field left out is no Z sway, and a shake
// that dies away rather than builds up.
struct ScreenShake {
  FLOAT tmBegin = 0;
  FLOAT fRange = 0;
  FLOAT fDecay = 0;
  FLOAT fAmplitudeY = 0;
  FLOAT fRateY = 0;
  FLOAT fAmplitudeB = 0;
  FLOAT fRateB = 0;
  FLOAT fAmplitudeZ = 0;
  FLOAT fRateZ = 0;
  BOOL bGrows = FALSE;
};

// A heavy blow's shake: its up and down and its banking in proportion to its power, at fixed rates, no
// Z sway.
struct BlowShake {
  static constexpr FLOAT fUpPerPower = 0.1f;
  static constexpr FLOAT fUpRate = 5;
  static constexpr FLOAT fBankingPerPower = 2.5f;
  static constexpr FLOAT fBankingRate = 7.2f;
  static constexpr FLOAT fZRate = 5;

  FLOAT tmBegin = 0;
  FLOAT fPower = 0;
  FLOAT fRange = 0;
  FLOAT fDecay = 0;
  BOOL bGrows = FALSE;

  constexpr ScreenShake Shake() const {
    return {.tmBegin = tmBegin,
            .fRange = fRange,
            .fDecay = fDecay,
            .fAmplitudeY = fUpPerPower * fPower,
            .fRateY = fUpRate,
            .fAmplitudeB = fBankingPerPower * fPower,
            .fRateB = fBankingRate,
            .fAmplitudeZ = 0,
            .fRateZ = fZRate,
            .bGrows = bGrows};
  }
};

// Every field of the shake in the source's world settings controller; a world without one does not shake.
VL_API void StartScreenShake(CEntity &enSource, const ScreenShake &shake);
inline void StartScreenShake(CEntity &enSource, const BlowShake &blow) { StartScreenShake(enSource, blow.Shake()); }

}  // namespace vl
