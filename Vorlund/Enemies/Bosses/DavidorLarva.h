#pragma once
// The larva boss: a huge creature with two plasma-gun arms, a tail that launches offspring and a back
// laser. It waits unhurt for its trigger, walks to its first grid marker and fights from there under the
// common enemy's main loop, stepping between navigation markers toward its enemy or its floor charger.
// It loses its right arm below 66 % and its left below 33 % of its health, fires its laser once armless,
// heals at the charger while the wall batteries feed it, and dies in a chain of explosions.
// One class in several files, one per concern: DavidorLarva.cpp holds the tables and the record,
// DavidorLarvaMainLoop.cpp its start, main loop, idling and death, DavidorLarvaMovement.cpp its walk on
// the marker grid, its enemy and its recharging, DavidorLarvaDamage.cpp its damage intake and the loss
// of an arm, DavidorLarvaWeapons.cpp its plasma, offspring, laser and particles.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>

// What the grid walk heads for.
enum LarvaTarget : INDEX {
  LT_NONE = 0,
  LT_ENEMY = 1,
  LT_RECHARGER = 2,
};
VL_DECLARE_ENUM(LarvaTarget);

// Sent by the larva to itself: 1 the left arm is lost, 2 the right one.
class VL_API ELarvaArmDestroyed : public TEntityEvent<ELarvaArmDestroyed, EVENTCODE(346, 0)> {
public:
  INDEX iArm = 0;
  INDEX RecordedValue() const override { return iArm; }
};
// Sent by the larva to itself: 1 take the recharge pose, 0 leave it.
class VL_API ELarvaRechargePose : public TEntityEvent<ELarvaRechargePose, EVENTCODE(346, 1)> {
public:
  INDEX iPose = 0;
  INDEX RecordedValue() const override { return iPose; }
};

class CDavidorLarvaCharger;

class VL_API CDavidorLarva : public CEnemyBase {
  VL_ENTITY_CLASS(CDavidorLarva, CEnemyBase, 346)
  static constexpr SLONG CLASS_BASE = 0x15a01;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x15a02;
  static constexpr SLONG CLASS_PROJECTILE = 0x15a03;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x15a04;
  static constexpr SLONG CLASS_OFFSPRING = 0x15a05;
  static constexpr SLONG MODEL_LARVA = 0x15a0a;
  static constexpr SLONG TEXTURE_LARVA = 0x15a0b;
  static constexpr SLONG MODEL_BODY = 0x15a0c;
  static constexpr SLONG TEXTURE_BODY = 0x15a0d;
  static constexpr SLONG MODEL_BEAM = 0x15a0e;
  static constexpr SLONG TEXTURE_BEAM = 0x15a0f;
  static constexpr SLONG MODEL_ENERGY_BEAMS = 0x15a10;
  static constexpr SLONG TEXTURE_ENERGY_BEAMS = 0x15a11;
  static constexpr SLONG MODEL_FLARE = 0x15a12;
  static constexpr SLONG TEXTURE_FLARE = 0x15a13;
  static constexpr SLONG MODEL_ARM = 0x15a1e;
  static constexpr SLONG TEXTURE_ARM = 0x15a1f;
  static constexpr SLONG MODEL_PLASMA_GUN = 0x15a20;
  static constexpr SLONG TEXTURE_PLASMA_GUN = 0x15a21;
  static constexpr SLONG MODEL_BACK_ARMS = 0x15a22;
  static constexpr SLONG MODEL_BODY_DEBRIS = 0x15a24;
  static constexpr SLONG MODEL_TAIL_DEBRIS1 = 0x15a25;
  static constexpr SLONG MODEL_TAIL_DEBRIS2 = 0x15a26;
  static constexpr SLONG MODEL_FLESH = 0x15a27;
  static constexpr SLONG TEXTURE_FLESH = 0x15a28;
  static constexpr SLONG MODEL_SHOT = 0x15a29;
  static constexpr SLONG TEXTURE_SHOT = 0x15a2a;
  static constexpr SLONG SOUND_FIRE_PLASMA = 0x15a32;
  static constexpr SLONG SOUND_FIRE_TAIL = 0x15a33;
  static constexpr SLONG SOUND_LASER_CHARGE = 0x15a34;
  static constexpr SLONG SOUND_DEATH = 0x15a35;
  static constexpr SLONG SOUND_ARM_DESTROY = 0x15a36;
  static constexpr SLONG SOUND_CHIRP = 0x15a37;
  static constexpr SLONG SOUND_DEPLOY_LASER = 0x15a38;

  // The attachment tree: the body carries the arms, the back laser and the larva's shell; each arm its
  // gun, each gun its loaded shot; the shell the beam, the energy beams and the flare.
  static constexpr INDEX ATT_RIGHT_ARM = 0;
  static constexpr INDEX ATT_LEFT_ARM = 1;
  static constexpr INDEX ATT_SHELL = 2;
  static constexpr INDEX ATT_BACK_LASER = 3;
  static constexpr INDEX ATT_GUN = 0;         // on an arm
  static constexpr INDEX ATT_SHOT = 1;        // on a gun
  static constexpr INDEX ATT_BEAM = 0;        // on the shell
  static constexpr INDEX ATT_ENERGY_BEAMS = 1;
  static constexpr INDEX ATT_FLARE = 2;
  // The arms by the number the arm events carry.
  static constexpr INDEX ARM_LEFT = 1;
  static constexpr INDEX ARM_RIGHT = 2;

  // The body's animations, and the back laser's.
  static constexpr INDEX ANIM_FIGHT = 2;
  static constexpr INDEX ANIM_TAKE_RECHARGE_POSE = 5;
  static constexpr INDEX ANIM_HOLD_RECHARGE_POSE = 6;
  static constexpr INDEX ANIM_LEAVE_RECHARGE_POSE = 7;
  static constexpr INDEX ANIM_GUN_RELOAD = 1;
  static constexpr INDEX ANIM_LASER_UNFOLD = 1;
  static constexpr INDEX ANIM_LASER_DEPLOYED = 2;

  // The reminders it sends itself; the main loop's wait takes them by this value.
  enum Reminder : INDEX {
    REMINDER_RECHARGE_TICK = 128,
    REMINDER_LASER_RAYS = 129,
    REMINDER_LASER_EXPLOSIONS = 130,
    REMINDER_LASER_OFF = 131,
    REMINDER_PROXIMITY_TICK = 145,
    REMINDER_POSE_TAKEN = 156,
    REMINDER_POSE_LEFT = 157,
    REMINDER_LASER_DEPLOYED = 160,
  };

  // The health stages: the right arm goes below the upper, the left below the lower.
  static constexpr FLOAT STAGE_UPPER = 0.6666f;
  static constexpr FLOAT STAGE_LOWER = 0.3333f;
  // The body's middle lies this high above its position, at stretch 1: blasts and debris start there.
  static constexpr FLOAT BODY_LIFT = 4.4f;

  // ---- properties, in table order (the saved state)
  CEntityPointer m_penGridMarker;
  CEntityPointer m_penLastGridMarker;
  FLOAT m_fMinDistFromPlayer;
  FLOAT m_fStretch;
  FLOAT m_fLarvaHealth;
  FLOAT m_fRechargePerSecond;
  LarvaTarget m_ltTarget;
  CEntityPointer m_penFirstRechargeTarget;
  BOOL m_bFirstRechargeDone;
  FLOAT3D m_vLeftGunOffset;
  FLOAT3D m_vRightGunOffset;
  FLOAT3D m_vTailOffset;
  FLOAT3D m_vLeftLaserSource;
  FLOAT3D m_vRightLaserSource;
  BOOL m_bLeftArmActive;
  BOOL m_bRightArmActive;
  INDEX m_iArmDestroyed;
  FLOAT m_fRechargeLimit;
  BOOL m_bArmDestroying;
  BOOL m_bLarvaActive;
  BOOL m_bRechargePose;
  BOOL m_bLaserDeployed;
  BOOL m_bSpareFlag;
  CEntityPointer m_penRecharger;
  FLOAT m_tmLastTargetSwitch;
  CPlacement3D m_plArmDebris;
  FLOAT3D m_aArmDebrisRotation;
  CPlacement3D m_plGunDebris;
  FLOAT3D m_aGunDebrisRotation;
  FLOAT3D m_vDebrisSpeed;
  INDEX m_iExplosionsLeft;
  INDEX m_iVolleys;
  BOOL m_bGoingToRecharge;
  CEntityPointer m_penDeathInflictor;
  FLOAT m_tmNextLaser;
  FLOAT m_fMinLaserInterval;
  BOOL m_bLeftLaserOn;
  BOOL m_bRightLaserOn;
  FLOAT3D m_vLeftLaserHit;
  FLOAT3D m_vRightLaserHit;
  BOOL m_bInvulnerable;
  CEntityPointer m_penArmBlow1Target;
  CEntityPointer m_penArmBlow2Target;
  CEntityPointer m_penLarvaDeathTarget;
  CSoundObject m_soLeftGun;
  CSoundObject m_soRightGun;
  CSoundObject m_soTail;
  CSoundObject m_soArm;
  CSoundObject m_soVoice;
  CSoundObject m_soLaser;

  // ---- engine operations and the small virtual operations (DavidorLarvaMainLoop.cpp)
  void Precache() override;
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;
  void *GetEntityInfo() override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  const CTFileName &GetComputerMessageName() const override;
  // Its model is its own: the common enemy's stretch and blow-up leave it be.
  void SizeModel() override {}
  void BlowUp() override {}
  void EnemyPostInit() override;
  // Both required markers set; warns of the first one missing.
  BOOL MarkersValid();
  // The charger, when the link is one.
  CDavidorLarvaCharger *Recharger() const;
  // The main loop's reactions, by event and by reminder.
  void OnBegin(const CEntityEvent &ee);
  void OnArmDestroyed(const CEntityEvent &ee);
  void OnRechargePose(const CEntityEvent &ee);
  void OnReminder(const CEntityEvent &ee);
  void LaserRaysDue();
  void LaserExplosionsDue();
  void LaserOff();
  void PoseTaken();
  void PoseLeft();
  void LaserDeployed();
  // A body animation started now, and a reminder when it ends.
  void PlayBodyAnimThenRemind(INDEX iAnim, INDEX iReminder);
  CModelObject *BackLaser();
  void DeathExplosion();
  void DeathFinale();
  void OnDeath(const CEntityEvent &ee);

  // ---- the grid walk, the enemy and recharging (DavidorLarvaMovement.cpp)
  ULONG SetDesiredMovement() override;
  void PreMoving() override;
  void MoveToGridMarker(CEntity *penMarker);
  BOOL IsAtGridMarker(CEntity *penMarker) const;
  static FLOAT HorizontalDistance(CEntity *penA, CEntity *penB);
  void AcquirePlayer();
  BOOL IsPlayerWithin(FLOAT fDistance) const;
  void CheckTargetSwitch();
  void ShakeWorld(FLOAT tmStart, FLOAT fIntensity, BOOL bFadeIn);
  BOOL IsRechargerPowered() const;
  void RechargeTick();
  void SendPose(INDEX iPose);
  void SendBeam(BOOL bActivate);

  // ---- damage and the loss of an arm (DavidorLarvaDamage.cpp)
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  // The hit's amount after the stages: what leaves the larva short of a stage it may not pass yet.
  FLOAT StagedDamage(FLOAT fScaled, FLOAT fFinal) const;
  void SprayAt(FLOAT fDamage, const FLOAT3D &vHitPoint, const FLOAT3D &vDirection);
  void SpawnArmDebris();
  void RemoveArm(INDEX iArm);
  // Where an attachment of the body (and its own attachment 0 when bGun) sits, in the larva's frame.
  FLOAT3D AttachmentPosition(INDEX iBodyAttachment, BOOL bGun);
  void SpawnBlast(const CPlacement3D &pl, BasicEffectType bet, FLOAT fStretch);

  // ---- weapons, laser and particles (DavidorLarvaWeapons.cpp)
  void LaunchOffspring();
  void LaunchOffspringWithSound();
  void ProximityTick();
  void CalculateLaserSources();
  void FireLaserRays();
  void SpawnLaserExplosions();
  void RenderParticles() override;
  // One gun's part of a volley: the shot, the reload animation, the shot back on the gun.
  BOOL FireGun(INDEX iArm);
  void ReloadAnim(INDEX iArm);
  void ReloadShot(INDEX iArm);
  CModelObject *GunModel(INDEX iArm);
  BOOL MayLaunchOffspring() const;

  // ---- the state machine: each procedure with its steps, in the order they run
  VL_MAIN();
  VL_STATE(AwaitSetUp, 0x29);
  VL_STATE(CheckMarkers, 0x2a);
  VL_STATE(WaitForTrigger, 0x2b);  // every event but the trigger swallowed
  VL_STATE(Triggered, 0x2c);
  VL_STATE(ApproachTest, 0x2d);
  VL_STATE(ApproachStep, 0x2e);
  VL_STATE(Arrived, 0x2f);
  VL_STATE(LarvaMainLoop, 0x26);
  VL_STATE(FightWait, 0x27);
  VL_STATE(BeWounded, 0x02);
  VL_STATE(Hit, 0x1e);
  VL_STATE(BeIdle, 0x1f);
  VL_STATE(IdleFirstWait, 0x20);
  VL_STATE(IdleLoop, 0x21);
  VL_STATE(IdleWait, 0x22);
  VL_STATE(DestroyArm, 0x03);
  VL_STATE(FirstBlastWait, 0x04);
  VL_STATE(SecondBlast, 0x05);
  VL_STATE(SecondBlastWait, 0x06);
  VL_STATE(FinalBlast, 0x07);
  VL_STATE(FinalBlastWait, 0x08);
  VL_STATE(ArmGone, 0x09);
  VL_STATE(Die, 0x0a);
  VL_STATE(DeathExplosions, 0x0b);
  VL_STATE(DeathExplosionWait, 0x0c);
  VL_STATE(Finale, 0x0e);
  VL_STATE(Fire, 0x0f);
  VL_STATE(VolleyTest, 0x10);
  VL_STATE(LeftShotWait, 0x11);
  VL_STATE(LeftReload, 0x12);
  VL_STATE(LeftReloadWait, 0x13);
  VL_STATE(LeftReloaded, 0x14);
  VL_STATE(RightGun, 0x15);
  VL_STATE(RightShotWait, 0x16);
  VL_STATE(RightReload, 0x17);
  VL_STATE(RightReloadWait, 0x18);
  VL_STATE(RightReloaded, 0x19);
  VL_STATE(VolleyDone, 0x1a);
  VL_STATE(ArmlessFire, 0x1d);
  // Steps the class description numbers that no procedure enters.
  VL_RESERVED_STATES(0x0d, {0x1b, 0x1c}, {0x23, 0x25}, 0x28, 0x30);
};
