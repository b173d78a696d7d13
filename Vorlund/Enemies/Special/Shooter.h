#pragma once
// A placed scenery model that shoots along its own forward axis, never aiming: a dart trap, a fire
// spout, an iron-ball mortar or a fireball launcher, by its "Type". Level triggers drive it: EActivate
// starts a cycle of shots with a pause after each, EDeactivate ends the cycle once its current shot and
// pause are over, ETrigger fires one shot while no cycle runs. Its looks are the model holder's; given
// health and a model destruction it can be hurt, sprays that destruction's particles when hit and breaks
// as a holder breaks. Its Main replaces the holder's, and so does its damage intake.
#include <Vorlund/Movers/ModelHolder2.h>
#include <Vorlund/Projectiles/Projectile.h>

enum FireType : INDEX {
  FIT_WOODEN_DART = 0,
  FIT_FIRE = 1,
  FIT_NONE = 2,
  FIT_IRONBALL = 3,
  FIT_FIREBALL = 4,
};
VL_DECLARE_ENUM(FireType);

class VL_API CShooter : public CModelHolder2 {
  VL_ENTITY_CLASS(CShooter, CModelHolder2, 345)
  static constexpr SLONG CLASS_PROJECTILE = (345 << 8) + 1;
  static constexpr SLONG CLASS_BLOODSPRAY = (345 << 8) + 2;
  static constexpr SLONG CLASS_CANNONBALL = (345 << 8) + 3;

  FLOAT m_fShootingPeriod;
  FireType m_fitType;
  FLOAT m_fHealth;           // 0 or less: indestructible
  FLOAT m_fCannonBallSize;
  FLOAT m_fCannonBallPower;  // the launch power less 10
  INDEX m_iModelPreFireAnimation;
  INDEX m_iTexturePreFireAnimation;
  INDEX m_iModelPostFireAnimation;
  INDEX m_iTexturePostFireAnimation;
  FLOAT m_fFlameBurstDuration;
  FLOAT m_fRndBeginWait;
  CEntityPointer m_penSoundLaunch;
  CSoundObject m_soLaunch;
  CEntityPointer m_penLastFlame;  // the newest flame of the running burst
  BOOL m_bFiring;                 // the cycle is on
  BOOL m_bIndestructible;
  FLOAT m_tmFlameStart;

  // The shots (Shooter.cpp).
  void LaunchShooterProjectile(ProjectileType prt);
  void LaunchIronBall();
  void FireFlame();
  void StopFlame();
  void PlayLaunchSound();
  // What one shot of the type launches, and the animations around it; a shot of fire is a burst instead.
  void FireByType();
  BOOL FiresFlames() const;
  void PlayFireAnimations(INDEX iModelAnimation, INDEX iTextureAnimation);

  void Precache() override;
  BOOL IsTargetable() const override { return TRUE; }
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;
  // Replaces the holder's intake (ShooterDamage.cpp).
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;

  // The states (ShooterStates.cpp), in the order they run.
  VL_MAIN();
  VL_STATE(WaitFirstTick, 0x17);
  VL_STATE(ShooterIdle, 0x14);      // a procedure: waits for the triggers below the shots it calls
  VL_STATE(IdleWait, 0x15);
  VL_STATE(FireCycle, 0x05);        // a procedure
  VL_STATE(WaitBeginDelay, 0x06);
  VL_STATE(CycleTurn, 0x07);        // on while the cycle is on
  VL_STATE(CallShot, 0x08);
  VL_STATE(WaitPeriod, 0x09);
  VL_STATE(FireShot, 0x00);         // a procedure, ending with EEnd
  VL_STATE(PreFire, 0x01);
  VL_STATE(WaitPreFire, 0x02);
  VL_STATE(Launch, 0x03);
  VL_STATE(WaitPostFire, 0x04);
  VL_STATE(FlameBurst, 0x0F);       // a procedure, finishing a shot of fire in its place
  VL_STATE(FlameTurn, 0x10);        // on while the burst lasts
  VL_STATE(WaitFlame, 0x11);
  VL_RESERVED_STATES({0x0A, 0x0E}, {0x12, 0x13}, 0x16, 0x18);

private:
  // Damage helper (ShooterDamage.cpp).
  void SpawnSpray(const CModelDestruction &md, FLOAT fAmount, const FLOAT3D &vHitPoint, const FLOAT3D &vDirection);
};
