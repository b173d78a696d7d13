#pragma once
// The joke projectile of the stationary turd launcher: lobbed (or shot straight) at a point, it splashes
// where it lands and sticks to the nearest wall as a stain and a turd that fade after ten seconds. It
// keeps its launcher's count of live turds while that launcher exists.
#include <Vorlund/Common/Global.h>

class VL_API ELaunchTurd : public TEntityEvent<ELaunchTurd, EVENTCODE(4506, 0)> {
public:
  CEntityPointer penLauncher;
  FLOAT3D vTarget = FLOAT3D(0, 1, 0);
  FLOAT fLaunchPitch = 0;
  FLOAT fSizeRandomizer = 0;
  FLOAT fSize = 0;
  BOOL bDirect = FALSE;  // exactly 1: straight at the target
  // The stationary launcher whose live turds this one counts among; none: it counts nowhere.
  CEntityPointer penTurdCounter;
};

class VL_API CTurd : public CMovableModelEntity {
  VL_ENTITY_CLASS(CTurd, CMovableModelEntity, 4506)
  static constexpr SLONG MODEL_STAIN = 0x119A01;
  static constexpr SLONG TEXTURE_STAIN = 0x119A02;
  static constexpr SLONG MODEL_TURD = 0x119A03;
  static constexpr SLONG TEXTURE_TURD = 0x119A04;
  static constexpr SLONG SOUND_SPLASH0 = 0x119A05;  // six splashes, 0x119A05 to 0x119A0A

  CEntityPointer m_penLauncher;
  FLOAT m_fHorizontalDistance;
  CSoundObject m_soSound;
  FLOAT m_tmFadeStart;
  FLOAT m_fFadeDuration;
  BOOL m_bFading;
  FLOAT3D m_vTarget;
  FLOAT m_tmLaunch;
  FLOAT m_fArmingDelay;  // touches are ignored this long after the launch
  FLOAT m_fLaunchPitch;
  FLOAT m_fSizeRandomizer;
  CEntityPointer m_penStainHolder;
  CEntityPointer m_penTurdHolder;
  BOOL m_bSpare;
  FLOAT m_fSize;

  // Counted and not saved: a turd of a loaded game, or one whose launcher is gone, counts nowhere.
  CEntityPointer m_penTurdCounter;

  SLONG GetUsedMemory() override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void AdjustMipFactor(FLOAT &fMipFactor) override { fMipFactor = 0; }

  void InitializeFree();
  void InitializeDirect();
  // The speed that lobs a turd at the pitch from the shooting point onto the target, and the heading
  // that leads a moving target; FALSE, with speed 0, when no finite speed reaches it.
  BOOL CalculateAngularLaunchParams(const FLOAT3D &vShooting, FLOAT fShootHeight, const FLOAT3D &vTarget,
                                    const FLOAT3D &vTargetSpeed, FLOAT fPitch, FLOAT &fLaunchSpeed, FLOAT &fRelativeHeading);
  BOOL LeaveStain();
  void CountLiveTurd(INDEX iChange);

  VL_MAIN();
  VL_STATE(WaitForImpact, 1);
  VL_STATE(Impact, 2);
  VL_STATE(WaitStuck, 3);
  VL_STATE(StartFade, 4);
  VL_STATE(AfterStuck, 5);
  VL_STATE(FadeLoop, 8);
  VL_STATE(FadeStep, 6);
  VL_STATE(FadeStepDone, 7);
  VL_STATE(Finish, 9);

private:
  void StartTurd(ULONG ulPhysics);
  void EndTurd();
};
