#pragma once
// A thunderstorm a level starts and stops: it hands the world settings controller the storm's times, fades
// and sky colours, so that the world darkens its sky, and while the storm lasts it triggers one of its
// lightnings at random, more often as the storm gains power. EEnvironmentStart starts it at full strength
// at once; EEnvironmentStop puts the next strike off by a second.
#include <Vorlund/Common/Global.h>

class VL_API CStormController : public CRationalEntity {
  VL_ENTITY_CLASS(CStormController, CRationalEntity, 606)
  static constexpr SLONG MODEL_STORM_CONTROLLER = 0x25E01;
  static constexpr SLONG TEXTURE_STORM_CONTROLLER = 0x25E02;
  static constexpr INDEX ctLightnings = 20;

  CEntityPointer m_penWSC;
  CTString m_strName;
  FLOAT m_fReserved;  // kept for the editor; nothing reads it
  BOOL m_bStormActive;
  FLOAT m_tmNextLightning;
  // The strikes go to the leading run of set pointers, up to the first empty one.
  CEntityPointer m_apenLightnings[ctLightnings];
  FLOAT m_tmStormAppear;
  FLOAT m_tmStormDisappear;
  FLOAT m_tmFirstLightningDelay;
  FLOAT m_tmMaxLightningPeriod;
  FLOAT m_tmMinLightningPeriod;
  FLOAT m_tmMaxStormPowerTime;
  COLOR m_colBlendStart;
  COLOR m_colBlendStop;
  COLOR m_colShadeStart;
  COLOR m_colShadeStop;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }

  INDEX CountStormLightnings() const;

  // The controller the storm writes into, while it is one.
  class CWorldSettingsController *Controller() const;
  // The storm runs on while this holds.
  BOOL StormGoesOn() const;
  void StrikeOrEnd();

  VL_MAIN();
  VL_STATE(WaitSetUp, 0x01);
  VL_STATE(MainLoop, 0x02);
  VL_STATE(Storm, 0x03);
  VL_STATE(WaitStormAppear, 0x04);
  VL_STATE(StormLoop, 0x05);
  VL_STATE(CheckLightningTime, 0x06);
  VL_STATE(WaitLightningTime, 0x07);
  VL_STATE(WaitLastTick, 0x08);
};
