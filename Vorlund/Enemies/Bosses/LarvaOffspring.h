#pragma once
// The larva's tail projectile: a small creature launched at the launcher's enemy that slides toward its
// eyes, turning only about its vertical axis and weaving, for at most twelve seconds. It explodes when it
// passes through anything but another offspring, a twister or (in its first second) its launcher, when it
// is shot down and when its time is up; what it passes through takes its damage, in the launcher's name.
#include <Vorlund/Common/SpawnEvents.h>

class VL_API ELaunchLarvaOffspring : public TEntityEvent<ELaunchLarvaOffspring, EVENTCODE(353, 0)> {
public:
  CEntityPointer penLauncher;
};

class VL_API CLarvaOffspring : public CMovableModelEntity {
  VL_ENTITY_CLASS(CLarvaOffspring, CMovableModelEntity, 353)
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x16101;
  static constexpr SLONG MODEL_OFFSPRING = 0x1610a;
  static constexpr SLONG TEXTURE_OFFSPRING = 0x1610b;
  static constexpr SLONG SOUND_SQUEAK = 0x1610c;

  CEntityPointer m_penLauncher;
  CEntityPointer m_penTarget;  // the launcher's enemy at launch
  FLOAT m_tmIgnoreLauncher;    // passes through the launcher count only after this
  FLOAT m_fFlyTime;
  FLOAT m_tmStart;
  FLOAT m_fDamage;
  FLOAT m_fRangeDamage;
  FLOAT m_fDamageHotSpot;
  FLOAT m_fDamageFallOff;
  FLOAT m_fSoundRange;
  BOOL m_bExplode;
  FLOAT m_aRotationSpeed;   // the turn's limit, degrees per second
  FLOAT m_fExpandBoxDelay;  // 0: it keeps its first box
  CSoundObject m_soEffect;
  BOOL m_bReserved;
  CEntityPointer m_penPrediction;

  void Precache() override;
  CEntity *GetPredictionPair() override;
  void SetPredictionPair(CEntity *penPair) override;
  void PreMoving() override;

  void InitializeProjectile();
  // The range damage and noise of the blast; the offspring launched gives it neither.
  void ProjectileHit();
  // The blast, then the direct damage to what it went through.
  void ProjectileTouch(CEntityPointer penHit);
  void SpawnEffect(const CPlacement3D &plEffect, const ESpawnEffect &eSpawn);
  void LarvaTailExplosion();
  // The speed that turns through aAngle in tmTime, at most fMaxSpeed either way.
  FLOAT GetRotationSpeed(FLOAT aAngle, FLOAT fMaxSpeed, FLOAT tmTime);
  // One step toward the target: its turn, its speed and its weave.
  void SteerAtTarget();

  VL_MAIN();
  VL_STATE(CallFlight, 0x06);  // calls the flight and waits for its EEnd
  VL_STATE(Explode, 0x07);
  VL_STATE(LarvaOffspringGuidedSlide, 0x01);
  VL_STATE(Steer, 0x04);       // the loop's head: the lifetime, then a step
  VL_STATE(WaitForHit, 0x02);  // 0.1 s of passes and death
  VL_STATE(NextStep, 0x03);
  VL_STATE(LifetimeOver, 0x05);
};
