#pragma once
// The level weapon: fires one projectile of a kind, or one bullet, from where it stands in the direction
// it faces each time it is triggered while active, never faster than its minimum delay, with a sound.
#include <Vorlund/Projectiles/Projectile.h>

class VL_API CWeapon : public CRationalEntity {
  VL_ENTITY_CLASS(CWeapon, CRationalEntity, 21365)
  static constexpr SLONG CLASS_PROJECTILE = 0x537501;
  static constexpr SLONG CLASS_BULLET = 0x537502;
  static constexpr SLONG MODEL_WEAPON = 0x537503;
  static constexpr SLONG TEXTURE_WEAPON = 0x537504;

  BOOL m_bActive;
  FLOAT m_fSpeed;
  ProjectileType m_ptType;
  FLOAT m_fStretch;
  CTString m_strName;
  BOOL m_bBullet;
  FLOAT m_fDamage;
  CTFileName m_fnFireSound;
  FLOAT m_fJitter;
  CSoundObject m_soSound;
  FLOAT m_rFallOff;
  FLOAT m_rHotSpot;
  FLOAT m_fVolume;
  BOOL m_bSurround;
  BOOL m_bVolumetric;
  BOOL m_bBulletTrail;
  CEntityPointer m_penIgnore;  // shots do not hit it and their damage goes to it
  FLOAT m_fRange;
  CEntityPointer m_penTarget;
  FLOAT m_fMinFireDelay;
  FLOAT m_tmLastFire;

  void Precache() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) override;
  void FireShot(const CPlacement3D &pl);

  VL_MAIN();
  VL_STATE(WaitStart, 0x00);
  VL_STATE(Started, 0x01);
  VL_STATE(Work, 0x02);
  VL_STATE(Finish, 0x03);
};
