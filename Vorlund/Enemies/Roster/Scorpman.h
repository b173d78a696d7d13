#pragma once
// The scorpman: a large arachnoid soldier with a chain gun. At range it turns to its target and fires a
// burst of bullets with a muzzle flare and a flickering light; up close it stabs with its sting. It may be
// placed asleep, and then ignores everything until it is triggered or hurt.
#include <Vorlund/Enemies/Roster/RosterShape.h>

enum ScorpmanType : INDEX { SMT_SOLDIER = 0, SMT_GENERAL = 1, SMT_MONSTER = 2 };
VL_DECLARE_ENUM(ScorpmanType);

class VL_API CScorpman : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CScorpman, vl::roster::Shape<CEnemyBase>, 306)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x13200;
  static constexpr SLONG CLASS_BULLET = 0x13201;
  static constexpr SLONG MODEL_SCORPMAN = 0x13205;
  static constexpr SLONG TEXTURE_SOLDIER = 0x13206;
  static constexpr SLONG TEXTURE_GENERAL = 0x13207;
  static constexpr SLONG MODEL_GUN = 0x13209;
  static constexpr SLONG MODEL_FLARE = 0x1320A;
  static constexpr SLONG TEXTURE_GUN = 0x1320B;
  static constexpr SLONG TEXTURE_SPECULAR = 0x1320C;
  static constexpr SLONG SOUND_IDLE = 0x13232;
  static constexpr SLONG SOUND_SIGHT = 0x13233;
  static constexpr SLONG SOUND_WOUND = 0x13234;
  static constexpr SLONG SOUND_FIRE = 0x13235;
  static constexpr SLONG SOUND_KICK = 0x13236;
  static constexpr SLONG SOUND_DEATH = 0x13237;

  // Animations of the scorpman model.
  static constexpr INDEX ANIM_WALK = 1;
  static constexpr INDEX ANIM_FIRE_TURNING = 2;
  static constexpr INDEX ANIM_FIRE_AIMED = 3;
  static constexpr INDEX ANIM_STING = 4;
  static constexpr INDEX ANIM_DEATH = 5;
  static constexpr INDEX ANIM_STAND = 6;
  static constexpr INDEX ANIM_SLEEP = 7;
  static constexpr INDEX ANIM_WAKE_UP = 8;
  static constexpr INDEX ANIM_RAISE_GUN = 9;
  static constexpr INDEX ANIM_LOWER_GUN = 10;
  static constexpr INDEX ANIM_WOUND1 = 11;
  static constexpr INDEX ANIM_WOUND2 = 12;
  static constexpr INDEX ANIM_WOUND3 = 13;
  // Animations of the gun, and of the light.
  static constexpr INDEX GUN_ANIM_IDLE = 1;
  static constexpr INDEX GUN_ANIM_SPIN = 2;
  static constexpr INDEX LIGHT_ANIM_FIRE = 3;
  static constexpr INDEX LIGHT_ANIM_OUT = 5;
  // The gun on the body, the flare on the gun.
  static constexpr INDEX ATTACH_GUN = 0;
  static constexpr INDEX ATTACH_FLARE = 0;

  // ---- properties
  ScorpmanType m_smtType;
  INDEX m_iShotToggle;       // a bullet flies each time it comes back to 0
  INDEX m_iReserved;
  FLOAT m_fFireTime;         // the burst's length, then the moment it ends
  CAnimObject m_aoLightAnimation;
  BOOL m_bSleeping;

  // ---- members outside the property table
  CLightSource m_lsLightSource;

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Read_t(CTStream *istr) override;
  void Precache() override;
  CLightSource *GetLightSource() override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  BOOL ForcesCannonballToExplode() override;
  // A wound or its death takes the flare off the gun.
  INDEX AnimForDamage(FLOAT fDamage) override;
  INDEX AnimForDeath() override;
  void DeathNotify() override;
  void EnemyPostInit() override;

  void SetupLightSource();
  void PlayLightAnim(INDEX iAnim, ULONG ulFlags);
  void ShowMuzzleFlare();
  void HideMuzzleFlare();
  // Where the gun's muzzle is now.
  FLOAT3D MuzzlePoint();
  // Whether the line from the muzzle to the enemy's aiming point is free of the world.
  BOOL IsFireLineClear();
  // Every second step of the burst fires a bullet.
  void FireBullet();
  // What each step of the burst does as its wait begins: fire, and turn to the target.
  void BurstTick();

  // ---- states, in the order they run
  VL_MAIN();
  VL_STATE(PreMainLoop, 0x14);
  VL_STATE(AwaitSleep, 0x15);
  VL_STATE(SleepOver, 0x16);
  VL_STATE(Sleep, 0x0e);
  VL_STATE(Sleeping, 0x0f);
  VL_STATE(WakeUp, 0x11);
  VL_STATE(WaitWakeUp, 0x12);
  VL_STATE(Awake, 0x13);
  // The burst.
  VL_STATE(Fire, 0x00);
  VL_STATE(LockOnBeforeBurst, 0x01);
  VL_STATE(StartBurst, 0x02);
  VL_STATE(BurstTest, 0x03);
  VL_STATE(BurstStep, 0x04);
  VL_STATE(EndBurst, 0x05);
  VL_STATE(WaitGunLowered, 0x06);
  VL_STATE(BurstDone, 0x07);
  // The sting.
  VL_STATE(Hit, 0x09);
  VL_STATE(WaitSting, 0x0a);
  VL_STATE(Sting, 0x0b);
  VL_STATE(WaitAfterSting, 0x0c);
  VL_STATE(StingDone, 0x0d);
  // IDs that no step of these procedures enters.
  VL_RESERVED_STATES(0x08, 0x10, 0x17);
};
