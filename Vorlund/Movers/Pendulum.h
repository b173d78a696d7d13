#pragma once
// A brush that swings about its own banking axis like a damped pendulum: hits push it, a trigger kicks
// it, and every tick its swing decays and is pulled back toward the rest angle 0. It has no health:
// damage only moves it.
#include <Vorlund/Common/Global.h>

class VL_API CPendulum : public CMovableBrushEntity {
  VL_ENTITY_CLASS(CPendulum, CMovableBrushEntity, 106)
  CTString m_strName;
  BOOL m_bDynamicShadows;
  FLOAT m_fMaxAngle;             // degrees of banking beyond which the swing is not driven further out
  FLOAT m_fSpeed;                // the swing: banking speed in degrees per second
  FLOAT m_fDampFactor;           // per tick, not per second
  FLOAT m_fPendulumFactor;       // pull back per degree of banking, per tick
  FLOAT m_fDamageImpulseFactor;  // swing speed per point of damage
  FLOAT m_fImpulseOnTrigger;
  BOOL m_bActive;                // whether damage and triggers push it

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  void PostMoving() override;

  VL_MAIN();
  VL_STATE(Swinging, 0);
  VL_STATE(EndMain, 1);
};
