#pragma once
// The grabbing spinner: attached to what a twister grabs, as its child, for the time the twister gives.
// Here it only stays attached that long and goes; its spinning and lifting come with the effects.
#include <Vorlund/Common/Global.h>

class VL_API ESpinnerInit : public TEntityEvent<ESpinnerInit, EVENTCODE(348, 0)> {
public:
  CEntityPointer penSpun;
  CEntityPointer penTwister;
  FLOAT3D vRotationAngle = FLOAT3D(0, 1, 0);
  FLOAT tmSpinTime = 0;
  FLOAT fUpSpeed = 0;
  BOOL bImpulse = FALSE;  // the spun entity is a player
  FLOAT tmImpulseDuration = 0;
};

class VL_API CSpinner : public CRationalEntity {
  VL_ENTITY_CLASS(CSpinner, CRationalEntity, 348)
  CEntityPointer m_penSpun;
  CEntityPointer m_penTwister;
  FLOAT3D m_vRotationAngle;
  FLOAT m_tmSpinTime;
  FLOAT m_fUpSpeed;
  BOOL m_bImpulse;
  FLOAT m_tmImpulseDuration;

  VL_MAIN();
  VL_STATE(WaitSpin, 1);
};
