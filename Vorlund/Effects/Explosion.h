#pragma once
// An explosion a level designer places and sets off by triggers: after an optional delay it shows a
// rocket, grenade or cannonball blast of its size where it stands, marks and shakes the nearest surface
// when that is close, and deals range damage around itself. It goes off a limited number of times; the
// trigger after the last allowed one removes it.
#include <Vorlund/Common/SpawnEvents.h>

enum ExplosionType : INDEX {
  EXT_ROCKET = 0,
  EXT_GRENADE = 1,
  EXT_CANNONBALL = 2,
};
VL_DECLARE_ENUM(ExplosionType);

class VL_API CExplosion : public CRationalEntity {
  VL_ENTITY_CLASS(CExplosion, CRationalEntity, 234)
  static constexpr SLONG MODEL_AXIS = (234 << 8) + 0x01;
  static constexpr SLONG TEXTURE_VECTOR = (234 << 8) + 0x02;
  static constexpr SLONG CLASS_BASIC_EFFECT = (234 << 8) + 0x03;

  CTString m_strName;
  ExplosionType m_eetType;
  FLOAT m_fSize;
  FLOAT m_fDamage;
  FLOAT m_tmWait;       // between a trigger and its blast; 0 or less: none
  INDEX m_iMaxTrigs;    // blasts left; negative: no limit
  CSoundObject m_soSound;  // owned and stopped, never played

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }

  void SpawnEffect(const CPlacement3D &pl, const ESpawnEffect &ese);
  // A blast of the rocket or the grenade, as its row gives it.
  void ExplodeSmall(BasicEffectType betBlast, BasicEffectType betPlane);
  // One of the cannonball's blasts: its explosion moved by the offset, and on the nearby surface
  // the stain and the shock wave it asks for.
  void CannonBlast(const FLOAT3D &vOffset, FLOAT fExplosionStretch, FLOAT fGroundStretch, BOOL bExplosion,
                   BOOL bShockWave, BOOL bStain, BOOL bLight);

  VL_MAIN();
  VL_STATE(WaitStart, 0x0C);
  VL_STATE(Started, 0x0D);
  // The wait for triggers, each of which calls Explode.
  VL_STATE(WaitForTriggers, 0x07);
  VL_STATE(Listen, 0x0A);
  VL_STATE(AwaitTrigger, 0x08);
  // One trigger: the delay, the count, the blast of the type.
  VL_STATE(Explode, 0x03);
  VL_STATE(WaitDelay, 0x04);
  VL_STATE(DelayOver, 0x05);
  VL_STATE(CountTrigger, 0x06);
  VL_STATE(ExplodeRocket, 0x00);
  VL_STATE(ExplodeGrenade, 0x01);
  VL_STATE(ExplodeCannonball, 0x02);
  VL_RESERVED_STATES(0x09, 0x0B);
};
