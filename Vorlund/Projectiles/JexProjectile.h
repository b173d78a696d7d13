#pragma once
// The ball the flying Jex fires in its three variants: flies at the point aimed at until it reaches
// something other than its launcher, then hurts it (the big variant: all around it), sounds and bursts.
#include <Vorlund/Common/Global.h>

enum JexType : INDEX { JT_SOLDIER = 0, JT_SERGEANT = 1, JT_JEX = 2 };
VL_DECLARE_ENUM(JexType);

class VL_API ELaunchJexProjectile : public TEntityEvent<ELaunchJexProjectile, EVENTCODE(4536, 0)> {
public:
  CEntityPointer penLauncher;
  FLOAT3D vTarget = FLOAT3D(0, 1, 0);
  JexType jtVariant = JT_SOLDIER;
};

class VL_API CJexProjectile : public CMovableModelEntity {
  VL_ENTITY_CLASS(CJexProjectile, CMovableModelEntity, 4536)
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x11B801;
  static constexpr SLONG MODEL_BALL = 0x11B802;
  static constexpr SLONG TEXTURE_BALL = 0x11B803;
  static constexpr SLONG SOUND_FIRE0 = 0x11B804;
  static constexpr SLONG SOUND_FIRE1 = 0x11B805;
  static constexpr SLONG SOUND_FIRE2 = 0x11B806;

  CEntityPointer m_penLauncher;
  CSoundObject m_soSound;
  FLOAT3D m_vTarget;
  FLOAT m_tmLaunch;
  FLOAT m_fArmingDelay;  // touches are ignored this long after the launch
  JexType m_jtVariant;
  CEntityPointer m_penHit;

  SLONG GetUsedMemory() override;
  void AdjustMipFactor(FLOAT &fMipFactor) override { fMipFactor = 0; }
  void InitializeDirect();
  void RandomHitSound();

  VL_MAIN();
  VL_STATE(WaitForImpact, 1);
  VL_STATE(Impact, 2);
};
