#pragma once
// The static cannon: a field cannon on a fixed carriage that keeps the heading it was placed with. It
// watches a narrow slit straight ahead; a living player there, in range and in sight, gets an iron ball
// lobbed at it, and the cannon looks again "Cannon Shooting Period" seconds later. The rotating cannon's
// twin: the same set-up, slit, pitch rule, barrel turn, launch, credit and blow-up (CannonSteps.h).
#include <Vorlund/Enemies/Special/CannonSteps.h>

class VL_API CCannonStatic : public CEnemyBase {
  VL_ENTITY_CLASS(CCannonStatic, CEnemyBase, 345)
  static constexpr SLONG CLASS_BASE = 0x15901;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x15902;
  static constexpr SLONG CLASS_PROJECTILE = 0x15903;
  static constexpr SLONG CLASS_CANNONBALL = 0x15904;
  static constexpr SLONG MODEL_CARRIAGE = 0x1590A;
  static constexpr SLONG MODEL_BARREL = 0x1590B;
  static constexpr SLONG TEXTURE_CARRIAGE = 0x15914;
  static constexpr SLONG TEXTURE_BARREL = 0x15915;
  static constexpr SLONG MODEL_DEBRIS_CANNON = 0x1591E;
  static constexpr SLONG MODEL_DEBRIS_2 = 0x1591F;  // a wheel
  static constexpr SLONG MODEL_DEBRIS_3 = 0x15920;  // the wood
  static constexpr SLONG MODEL_BALL = 0x15923;
  static constexpr SLONG TEXTURE_BALL = 0x15924;
  static constexpr SLONG SOUND_FIRE = 0x15932;
  static constexpr INDEX ATTACH_BARREL = 0;

  VL_CANNON_MEMBERS;
  FLOAT m_fShootingPeriod;
  INDEX m_fScanDirection;  // kept in the table for levels that store it; nothing reads it

  CAttachmentModelObject *Barrel();
  // What the shared steps ask of the class.
  void StopTurning() { m_vBarrelSpeed = FLOAT3D(0, 0, 0); }
  void PlayerSighted(CEntity *) {}
  BOOL FireDue() const { return TRUE; }
  // It keeps no time of its shot: the period after it is a wait.
  void ShotFired() {}

  // ---- states, in the order they run
  VL_SHARED_STATE(WaitStartTick, 0x18);
  VL_RESERVED_STATES(0x02, {0x12, 0x14}, 0x17, 0x19);
  VL_SHARED_STATE(CannonInactive, 0x15);
  VL_SHARED_STATE(InactiveWait, 0x16);
  // The watch, an endless loop of passes 0.2 s apart, each shot followed by the period.
  VL_STATE(WatchLoop, 0x0a);
  VL_STATE(WatchPass, 0x0b);
  VL_STATE(WaitWatchPass, 0x0c);
  VL_SHARED_STATE(LookForPlayer, 0x0d);
  VL_SHARED_STATE(PlayerInSight, 0x12);
  VL_SHARED_STATE(CallFireCannon, 0x0e);
  VL_STATE(FireCannonDone, 0x0f);
  VL_STATE(WaitShootingPeriod, 0x10);
  VL_STATE(NextPass, 0x11);
  VL_SHARED_STATE(FireCannon, 0x07);
  VL_SHARED_STATE(CallRotateBarrel, 0x08);
  VL_SHARED_STATE(LaunchBall, 0x09);
  VL_SHARED_STATE(RotateBarrel, 0x04);
  VL_SHARED_STATE(WaitBarrel, 0x05);
  VL_SHARED_STATE(BarrelTurned, 0x06);
  VL_SHARED_STATE(CannonDeath, 0x03);
  static constexpr SLONG stLoop = stWatchLoop;
};
