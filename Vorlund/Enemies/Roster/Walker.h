#pragma once
// The walker: a two-legged war machine in two sizes. The soldier fires a burst of alternating lasers, the
// sergeant a rocket from each side. It never flinches and never bursts; the sergeant crushes the scenery
// it walks into, and both fire one last shot as they collapse in a cloud of dust.
#include <Vorlund/Enemies/Roster/RosterShape.h>
#include <Vorlund/Projectiles/Projectile.h>

enum WalkerChar : INDEX { WLC_SOLDIER = 0, WLC_SERGEANT = 1 };
VL_DECLARE_ENUM(WalkerChar);

class VL_API CWalker : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CWalker, vl::roster::Shape<CEnemyBase>, 324)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x14400;
  static constexpr SLONG CLASS_PROJECTILE = 0x14401;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x14402;
  static constexpr SLONG MODEL_WALKER = 0x1440A;
  static constexpr SLONG TEXTURE_WALKER_SOLDIER = 0x1440B;
  static constexpr SLONG TEXTURE_WALKER_SERGEANT = 0x1440C;
  static constexpr SLONG MODEL_LASER = 0x1440E;
  static constexpr SLONG TEXTURE_LASER = 0x1440F;
  static constexpr SLONG MODEL_ROCKETLAUNCHER = 0x14410;
  static constexpr SLONG TEXTURE_ROCKETLAUNCHER = 0x14411;
  static constexpr SLONG SOUND_SOLDIER_IDLE = 0x14432;
  static constexpr SLONG SOUND_SOLDIER_SIGHT = 0x14433;
  static constexpr SLONG SOUND_SOLDIER_FIRE = 0x14435;
  static constexpr SLONG SOUND_SOLDIER_DEATH = 0x14436;
  static constexpr SLONG SOUND_SOLDIER_WALK = 0x14437;
  // Each sergeant sound is the soldier's of the same name plus this.
  static constexpr SLONG SOUND_SERGEANT = 10;
  static constexpr SLONG SOUND_SERGEANT_IDLE = 0x1443C;
  static constexpr SLONG SOUND_SERGEANT_SIGHT = 0x1443D;
  static constexpr SLONG SOUND_SERGEANT_FIRE = 0x1443F;
  static constexpr SLONG SOUND_SERGEANT_DEATH = 0x14440;
  static constexpr SLONG SOUND_SERGEANT_WALK = 0x14441;

  // Animations of the walker model.
  static constexpr INDEX ANIM_STAND = 1;
  static constexpr INDEX ANIM_FIGHT_STANCE = 2;
  static constexpr INDEX ANIM_START_FIRING = 3;
  static constexpr INDEX ANIM_STOP_FIRING = 4;
  static constexpr INDEX ANIM_FIRE_LEFT = 5;
  static constexpr INDEX ANIM_FIRE_RIGHT = 6;
  static constexpr INDEX ANIM_WALK_SERGEANT = 7;
  static constexpr INDEX ANIM_WALK_SOLDIER = 8;
  static constexpr INDEX ANIM_COLLAPSE = 9;

  // ---- properties
  WalkerChar m_EwcChar;
  INDEX m_iLoopCounter;
  FLOAT m_fSize;              // scale of the launch offsets
  BOOL m_bWalkSoundPlaying;
  FLOAT m_fThreatDistance;
  CSoundObject m_soFeet;      // the walking loop
  CSoundObject m_soFire1;
  CSoundObject m_soFire2;
  CSoundObject m_soFire3;
  CSoundObject m_soFire4;
  // The loop counter counts the laser shots left in the soldier's burst.
  INDEX &ShotsLeft() { return m_iLoopCounter; }

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  FLOAT GetCrushHealth() override;
  BOOL ForcesCannonballToExplode() override;
  FLOAT GetThreatDistance() override;
  // The walking loop sounds while it walks, and it walks where others run or turn.
  void StandingAnim() override;
  void StandingAnimFight() override;
  void WalkingAnim() override;
  void RunningAnim() override;
  void RotatingAnim() override;
  void EnemyPostInit() override;

  BOOL IsSergeant() const { return m_EwcChar == WLC_SERGEANT; }
  // The character's sound of a soldier's name.
  SLONG CharSound(SLONG slSoldierSound) const { return IsSergeant() ? slSoldierSound + SOUND_SERGEANT : slSoldierSound; }
  void StartWalkSound();
  void StopWalkSound();
  // The collapse's shot, aimed at nobody: forward and a little down.
  void LaunchDeathRocket(const FLOAT3D &vOffset);
  void LaunchDeathLaser(const FLOAT3D &vOffset);
  void LaunchDeathShot(const FLOAT3D &vOffset, ProjectileType prt);
  // The lock-on between shots: longer at the lowest difficulties.
  void SetLockOn(FLOAT tmAboveEasy, FLOAT tmEasy);

  // ---- states, in the order they run
  VL_MAIN();
  VL_STATE(Fire, 0x00);
  VL_STATE(LockOnBeforeFiring, 0x01);
  VL_STATE(FirstRocket, 0x02);
  VL_STATE(LockOnSecondRocket, 0x03);
  VL_STATE(SecondRocket, 0x04);
  VL_STATE(LaserBurstTest, 0x0a);
  VL_STATE(Laser, 0x0b);
  VL_STATE(LockOnNextLaser, 0x0c);
  VL_STATE(NextLaser, 0x0d);
  VL_STATE(StopFiring, 0x05);
  VL_STATE(WaitStopFiring, 0x06);
  VL_STATE(StandAfterFiring, 0x07);
  VL_STATE(WaitAfterFiring, 0x08);
  VL_STATE(FireDone, 0x09);
  VL_RESERVED_STATES(0x0e, 0x0f);
  // The collapse, in place of the framework's death.
  VL_STATE(Death, 0x10);
  VL_STATE(WaitCollapse, 0x11);
  VL_STATE(LastShot, 0x12);
  VL_STATE(WaitLastShot, 0x13);
  VL_STATE(RaiseDust, 0x14);
  VL_STATE(WaitDust, 0x15);
  VL_STATE(DeathDone, 0x16);
};
