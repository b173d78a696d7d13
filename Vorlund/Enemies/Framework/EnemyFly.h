#pragma once
// The flying enemy: walks and flies. In the air it uses a twin of each of its speeds, distances and fire
// times, heads for a point above its target, steers straight at its destination in three dimensions and
// attacks through its fly hooks; it takes off or lands as its type asks when an attack starts, and a
// wound may bring it down.
#include <Vorlund/Enemies/Framework/EnemyBase.h>

enum EnemyFlyType : INDEX {
  EFT_GROUND_ONLY = 0,
  EFT_FLY_ONLY = 1,
  EFT_FLY_GROUND_GROUND = 2,
  EFT_FLY_GROUND_AIR = 3,
  EFT_FLY_AIR_GROUND = 4,
  EFT_FLY_AIR_AIR = 5,
};
VL_DECLARE_ENUM(EnemyFlyType);

class VL_API CEnemyFly : public CEnemyBase {
  VL_ENTITY_CLASS(CEnemyFly, CEnemyBase, 311)
  static constexpr SLONG CLASS_BASE = 0x13701;
  // A landing that has touched no brush after this many times its expected descent ends as if it had.
  static constexpr FLOAT LANDING_LIMIT_FACTOR = 4.0f;

  EnemyFlyType m_EeftType;
  BOOL m_bAirborne;
  BOOL m_bAttacksAirborne;
  BOOL m_bStartedAirborne;
  FLOAT m_fTakeOffSpeed;
  FLOAT m_fLandingSpeed;
  FLOAT m_fClimbTimeMin;
  FLOAT m_fClimbTimeMax;
  FLOAT m_fHoverHeight;
  FLOAT m_fAirWalkSpeed;
  ANGLE m_aAirWalkRotateSpeed;
  FLOAT m_fAirAttackRunSpeed;
  ANGLE m_aAirAttackRotateSpeed;
  FLOAT m_fAirCloseRunSpeed;
  ANGLE m_aAirCloseRotateSpeed;
  FLOAT m_fAirAttackDistance;
  FLOAT m_fAirCloseDistance;
  FLOAT m_fAirAttackFireTime;
  FLOAT m_fAirCloseFireTime;
  FLOAT m_fAirStopDistance;
  FLOAT m_fAirIgnoreRange;
  FLOAT m_fAirLockOnEnemyTime;
  BOOL m_bInitiallyAirborne;

  FLOAT &GetPropA(FLOAT &fProperty) override;
  FLOAT3D PlayerDestinationPos() override;
  ULONG SetDesiredMovement() override;
  void StartPathFinding() override;
  BOOL CanHitEnemy(CEntity *penTarget, FLOAT fCosAngle) override;
  void AdjustDifficulty() override;
  // The lengths of the landing and take-off animations a flying enemy starts here; one tick without.
  virtual FLOAT AirToGroundAnim();
  virtual FLOAT GroundToAirAnim();
  // Hooks where a flying enemy changes its collision box.
  virtual void ChangeCollisionToAir() {}
  virtual void ChangeCollisionToGround() {}
  void SetEntityPosition();
  void UseFlyingPhysics();
  void UseWalkingPhysics();
  // How long a landing may go on without touching a brush.
  FLOAT LandingTimeLimit() const;

  // Starts by its type, then the common enemy's loop.
  VL_STATE(MainLoop, 0x1e);
  VL_MAIN();
  // Attacks from its mode: takes off or lands first.
  VL_STATE(AttackEnemy, 0x11);
  VL_STATE(CallTakeOff, 0x12);
  VL_STATE(TookOff, 0x13);
  VL_STATE(ReadyInTheAir, 0x14);
  VL_STATE(ChooseLanding, 0x1a);
  VL_STATE(CallLandForAttack, 0x15);
  VL_STATE(LandedForAttack, 0x16);
  VL_STATE(ReadyOnTheGround, 0x17);
  VL_STATE(GroundModeChosen, 0x18);
  VL_STATE(EnterBaseAttack, 0x19);
  VL_STATE(Hit, 0x1b);
  VL_STATE(Fire, 0x1c);
  // The attack hooks a flying enemy fills in.
  VL_STATE(GroundHit, 0x1f);
  VL_STATE(GroundFire, 0x20);
  VL_STATE(FlyHit, 0x21);
  VL_STATE(FlyFire, 0x22);
  // Take-off: the animation, then a climb of a random time.
  VL_STATE(GroundToAir, 0x0c);
  VL_STATE(WaitTakeOffAnim, 0x0d);
  VL_STATE(StartClimb, 0x0e);
  VL_STATE(WaitClimb, 0x0f);
  VL_STATE(Climbed, 0x10);
  // Landing: down until it touches a brush (or its time is up), then the animation.
  VL_STATE(AirToGround, 0x07);
  VL_STATE(WaitTouchDown, 0x08);
  VL_STATE(TouchDown, 0x09);
  VL_STATE(WaitLandingAnim, 0x0a);
  VL_STATE(Landed, 0x0b);
  // A wound may bring it down instead.
  VL_STATE(BeWounded, 0x01);
  VL_STATE(FallOutOfTheAir, 0x06);
  VL_STATE(CallWoundLanding, 0x02);
  VL_STATE(WoundLanded, 0x03);
  VL_STATE(AfterWoundLanding, 0x04);
  VL_STATE(ReturnFromWoundLanding, 0x05);
  VL_STATE(ReturnToStartPosition, 0x00);
  VL_STATE(Death, 0x1d);
};
