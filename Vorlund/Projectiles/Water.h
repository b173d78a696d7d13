#pragma once
// A water drop in three sizes: flies straight for at most five seconds, damages and kicks the first
// entity it reaches and is gone, with no effect left behind.
#include <Vorlund/Common/Global.h>

enum WaterSize : INDEX { WS_SMALL = 0, WS_MEDIUM = 1, WS_LARGE = 2 };
VL_DECLARE_ENUM(WaterSize);

class VL_API EWater : public TEntityEvent<EWater, EVENTCODE(508, 0)> {
public:
  CEntityPointer penLauncher;
  WaterSize wsSize = WS_SMALL;
};

class VL_API CWater : public CMovableModelEntity {
  VL_ENTITY_CLASS(CWater, CMovableModelEntity, 508)
  static constexpr SLONG CLASS_LIGHT = 0x1FC01;
  static constexpr SLONG MODEL_DROP = 0x1FC0A;
  static constexpr SLONG TEXTURE_DROP = 0x1FC0B;
  static constexpr SLONG TEXTURE_SPECULAR_WEAK = 0x1FCD2;
  static constexpr SLONG TEXTURE_SPECULAR_MEDIUM = 0x1FCD3;
  static constexpr SLONG TEXTURE_SPECULAR_STRONG = 0x1FCD4;

  CEntityPointer m_penLauncher;
  WaterSize m_wsSize;
  FLOAT m_fDamage;
  FLOAT m_tmIgnoreLauncher;  // the launcher is passed through until then
  FLOAT m_fKick;

  CLightSource m_lsLightSource;  // not saved: set up again on load

  void Read_t(CTStream *istr) override;
  CLightSource *GetLightSource() override;
  void RenderParticles() override {}
  void SetupWaterLight();
  void WaterHit(CEntity *penHit);

  VL_MAIN();
  VL_STATE(WaterMainWait, 4);
  VL_STATE(WaterMainEnd, 5);
  VL_STATE(WaterFlight, 1);
  VL_STATE(WaterFlightWait, 2);
  VL_STATE(WaterFlightEnd, 3);
};
