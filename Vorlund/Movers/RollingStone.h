#pragma once
// A trap: a stone ball that waits to be triggered, is pushed off, and from then on rolls, bounces and
// spins under the engine's physics plus a rolling model of its own. It hurts what it touches, sounds its
// impacts and its roll by its speed and size, and on death fires its death target and breaks into stones.
// The entity itself never turns: the drawn stone is an attachment turned by the stone's orientation.
#include <Vorlund/Common/Global.h>

class VL_API CRollingStone : public CMovableModelEntity {
  VL_ENTITY_CLASS(CRollingStone, CMovableModelEntity, 604)
  static constexpr SLONG MODEL_ROLLINGSTONE = (604 << 8) + 1;
  static constexpr SLONG MODEL_STONESPHERE = (604 << 8) + 2;
  static constexpr SLONG TEXTURE_ROLLINGSTONE = (604 << 8) + 3;
  static constexpr SLONG CLASS_BASIC_EFFECT = (604 << 8) + 4;
  static constexpr SLONG TEXTURE_DETAIL = (604 << 8) + 5;
  static constexpr SLONG MODEL_STONE = (604 << 8) + 14;
  static constexpr SLONG TEXTURE_STONE = (604 << 8) + 15;
  static constexpr SLONG CLASS_DEBRIS = (604 << 8) + 16;
  static constexpr SLONG SOUND_STONE = (604 << 8) + 20;
  static constexpr SLONG SOUND_ROLL = (604 << 8) + 21;
  static constexpr INDEX ctImpactSounds = 5;

  FLOAT m_fBounce;
  FLOAT m_fHealth;
  FLOAT m_fDamage;
  BOOL m_bFixedDamage;
  FLOAT m_fStretch;
  FLOAT m_fDeceleration;
  FLOAT m_fStartSpeed;
  ANGLE3D m_vStartDir;
  CEntityPointer m_penDeathTarget;
  CSoundObject m_soBounce[ctImpactSounds];
  INDEX m_iNextChannel;
  CSoundObject m_soRoll;
  BOOL m_bRollPlaying;
  FLOATquat3D m_qA;      // the drawn stone's orientation
  FLOATquat3D m_qALast;  // the same a tick before, drawn from between the two
  FLOAT m_fASpeed;       // spin, degrees a second
  FLOAT3D m_vR;          // the spin's axis, a unit vector

  BOOL IsTargetable() const override { return TRUE; }
  void Precache() override;
  void AdjustMipFactor(FLOAT &fMipFactor) override;
  void PostMoving() override;

  // The stone's radius for its rolling.
  FLOAT Radius() const { return 4.0f * m_fStretch; }
  // The contact with a plane: sliding turns into spin and spin into speed along it, as a ball rolls.
  void RollOnPlane(const FLOAT3D &vNormal);
  void BlendRollAndSpeed(FLOAT &fSpeed, FLOAT &fRoll) const;
  void PlayImpactSound(FLOAT fSpeed);
  void UpdateRollingSound(FLOAT fSpeed);
  void HandleTouch(const ETouch &eTouch);
  void BreakUp(const EDeath &eDeath);

  VL_MAIN();
  VL_STATE(StartUpWait, 0);
  VL_STATE(Arm, 1);
  VL_STATE(Rolling, 2);
  VL_STATE(End, 3);
};
