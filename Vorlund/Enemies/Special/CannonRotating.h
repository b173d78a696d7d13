#pragma once
// The rotating cannon: a turret placed as an enemy that never moves. It sweeps to and fro about its rest
// heading; a living player in the narrow slit ahead of it, in range and in sight, stops the sweep, the
// barrel tilts to a pitch worked out from the distance and an iron ball is lobbed at the player, at most
// once per "Cannon Wait After Fire". Triggers switch it off and on; destroyed, it credits its killer and
// bursts into debris. Its twin, the static cannon, shares its steps (CannonSteps.h).
#include <Vorlund/Enemies/Special/CannonSteps.h>

class VL_API CCannonRotating : public CEnemyBase {
  VL_ENTITY_CLASS(CCannonRotating, CEnemyBase, 345)
  static constexpr SLONG CLASS_BASE = 0x15901;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x15902;
  static constexpr SLONG CLASS_PROJECTILE = 0x15903;
  static constexpr SLONG CLASS_CANNONBALL = 0x15904;
  static constexpr SLONG MODEL_TURRET = 0x1590A;
  static constexpr SLONG MODEL_MECHANISM = 0x1590B;
  static constexpr SLONG MODEL_BARREL = 0x1590C;
  static constexpr SLONG TEXTURE_TURRET = 0x15914;
  static constexpr SLONG TEXTURE_MECHANISM = 0x15915;
  static constexpr SLONG TEXTURE_BARREL = 0x15916;
  static constexpr SLONG MODEL_DEBRIS_CANNON = 0x1591E;
  static constexpr SLONG MODEL_DEBRIS_2 = 0x1591F;  // the mechanism's
  static constexpr SLONG MODEL_DEBRIS_3 = 0x15920;  // the turret's
  static constexpr SLONG MODEL_BALL = 0x15923;
  static constexpr SLONG TEXTURE_BALL = 0x15924;
  static constexpr SLONG SOUND_FIRE = 0x15932;
  // The mechanism hangs on the turret's attachment 0, the barrel on the mechanism's.
  static constexpr INDEX ATTACH_MECHANISM = 0;
  static constexpr INDEX ATTACH_BARREL = 0;

  VL_CANNON_MEMBERS;
  FLOAT m_fWaitAfterFire;
  FLOAT m_fScanAngle;       // the whole sweep, half to each side of the rest heading
  FLOAT m_fRotationSpeed;   // of the sweep, degrees per second
  FLOAT3D m_vTurretSpeed;
  FLOAT m_fScanDirection;   // +1 or -1
  FLOAT m_tmLastFire;
  FLOAT3D m_vTurretAnglesLast;
  FLOAT3D m_vTurretAngles;

  CAttachmentModelObject *Mechanism();
  CAttachmentModelObject *Barrel();
  // What the shared steps ask of the class.
  void StopTurning();
  void PlayerSighted(CEntity *pen);
  BOOL FireDue() const;
  void ShotFired() { m_tmLastFire = (FLOAT)_pTimer->CurrentTick(); }
  // The sweep of one pass; TRUE at a turn, which stops the turret.
  BOOL SweepStep();

  // ---- states, in the order they run
  VL_SHARED_STATE(WaitStartTick, 0x1a);
  VL_RESERVED_STATES(0x02, {0x0c, 0x0f}, 0x19, 0x1b);
  VL_SHARED_STATE(CannonInactive, 0x17);
  VL_SHARED_STATE(InactiveWait, 0x18);
  // The sweep, an endless loop of passes 0.2 s apart.
  VL_STATE(ScanLoop, 0x03);
  VL_STATE(ScanPass, 0x04);
  VL_STATE(WaitScanPass, 0x05);
  VL_STATE(Sweep, 0x06);
  VL_STATE(WaitAfterTurn, 0x07);
  VL_SHARED_STATE(LookForPlayer, 0x08);
  VL_SHARED_STATE(PlayerInSight, 0x0c);
  VL_SHARED_STATE(CallFireCannon, 0x09);
  VL_STATE(FireCannonDone, 0x0a);
  VL_STATE(NextPass, 0x0b);
  VL_SHARED_STATE(FireCannon, 0x14);
  VL_SHARED_STATE(CallRotateBarrel, 0x15);
  VL_SHARED_STATE(LaunchBall, 0x16);
  VL_SHARED_STATE(RotateBarrel, 0x11);
  VL_SHARED_STATE(WaitBarrel, 0x12);
  VL_SHARED_STATE(BarrelTurned, 0x13);
  VL_SHARED_STATE(CannonDeath, 0x10);
  static constexpr SLONG stLoop = stScanLoop;
};
