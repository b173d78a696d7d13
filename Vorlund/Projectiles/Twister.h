#pragma once
// The air elemental's whirlwind: spins up, wanders along a slowly turning path and grabs what passes
// through it with a spinner, then fades out and goes. An entity counts as held while a spinner is among
// its children.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Global.h>

// Its code is the spawner projectile's too: the two share class ID 507.
class VL_API ETwister : public TEntityEvent<ETwister, EVENTCODE(507, 0)> {
public:
  CEntityPointer penOwner;
  FLOAT fSize = 0;
  FLOAT fDuration = 0;
  INDEX iSpinDirection = 0;  // 0 is taken as 1
  BOOL bAnimated = FALSE;
  BOOL bFreeRoaming = FALSE;
};

class VL_API CTwister : public CMovableModelEntity {
  VL_ENTITY_CLASS(CTwister, CMovableModelEntity, 507)
  static constexpr SLONG CLASS_SPINNER = 0x1FB01;
  static constexpr SLONG MODEL_TWISTER = 0x1FB0A;
  static constexpr SLONG TEXTURE_TWISTER = 0x1FB0B;
  static constexpr SLONG SOUND_SPIN = 0x1FBC8;

  CEntityPointer m_penOwner;
  FLOAT m_fSize;
  FLOAT3D m_vTravelVelocity;
  INDEX m_iSpinDirection;
  BOOL m_bAnimated;
  FLOAT m_tmLastTurn;
  FLOAT3D m_vTurnSpeed;
  BOOL m_bTurning;
  BOOL m_bFreeRoaming;
  FLOAT3D m_vSpare1;
  FLOAT3D m_vSpare2;
  FLOAT m_tmEnd;
  FLOAT m_fSizeScale;
  FLOAT m_fSizeScaleCopy;
  FLOAT m_fLiftScale;
  FLOAT m_fSizeScaleHalf;
  BOOL m_bFading;
  FLOAT m_tmFadeStart;
  FLOAT m_fFadeTime;
  FLOAT m_tmBirth;
  CSoundObject m_soSound;

  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void RenderParticles() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamage, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override {}
  void *GetEntityInfo() override;
  void PreMoving() override;
  void SpinEntity(CEntity *pen);

  VL_MAIN();
  VL_STATE(WaitBeforeSpinUp, 1);
  VL_STATE(SpinUp, 2);
  VL_STATE(WaitSpinUp, 3);
  VL_STATE(StartWandering, 4);
  VL_STATE(WanderLoop, 7);
  VL_STATE(Wander, 5);
  VL_STATE(NextTurn, 6);
  VL_STATE(FadeOut, 8);
  VL_STATE(WaitFadeOut, 9);
  VL_STATE(Finish, 10);
};
