#pragma once
// The grunt: a ranged foot soldier. The soldier fires two lasers an attack, the commander a fan of five;
// neither has a close attack. CGruntKinro is the same soldier on a skeletal model and shares all of this
// but its model and animations.
#include <Vorlund/Enemies/Roster/RosterShape.h>
#include <Vorlund/Projectiles/Projectile.h>

enum GruntType : INDEX { GT_SOLDIER = 0, GT_COMMANDER = 1 };
VL_DECLARE_ENUM(GruntType);

class VL_API CGrunt : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CGrunt, vl::roster::Shape<CEnemyBase>, 343)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x15701;
  static constexpr SLONG CLASS_PROJECTILE = 0x15703;
  static constexpr SLONG MODEL_GRUNT = 0x1570A;
  static constexpr SLONG MODEL_GUN_COMMANDER = 0x1570B;
  static constexpr SLONG MODEL_GUN = 0x1570C;
  static constexpr SLONG TEXTURE_SOLDIER = 0x15714;
  static constexpr SLONG TEXTURE_COMMANDER = 0x15715;
  static constexpr SLONG TEXTURE_GUN_COMMANDER = 0x15716;
  static constexpr SLONG TEXTURE_GUN = 0x15717;
  static constexpr SLONG SOUND_IDLE = 0x15732;
  static constexpr SLONG SOUND_SIGHT = 0x15734;
  static constexpr SLONG SOUND_WOUND = 0x15735;
  static constexpr SLONG SOUND_FIRE = 0x15739;
  static constexpr SLONG SOUND_DEATH = 0x1573A;

  // Animations of the grunt model.
  static constexpr INDEX ANIM_STAND = 1;
  static constexpr INDEX ANIM_FIRE = 3;
  static constexpr INDEX ANIM_RUN = 4;
  static constexpr INDEX ANIM_WOUND = 5;
  static constexpr INDEX ANIM_DEATH_FORWARD = 6;
  static constexpr INDEX ANIM_DEATH_BACKWARD = 7;

  // ---- properties
  GruntType m_gtType;
  CSoundObject m_soFire1;
  CSoundObject m_soFire2;

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  void EnemyPostInit() override;

  // The start of either volley: the fighting stance and a wait.
  BOOL BeginVolley(SLONG stWait);
  // One laser of a volley with its firing animation, by model kind.
  void FireLaser(ProjectileType prt, const FLOAT3D &vOffset, const vl::roster::VolleyShot &vs);
  BOOL SoldierShot(INDEX iShot);
  BOOL CommanderShot(INDEX iShot);

  // ---- states, in the order they run
  VL_MAIN();
  VL_STATE(Fire, 0x00);
  VL_STATE(AwaitVolley, 0x01);
  VL_STATE(VolleyDone, 0x02);
  // The soldier's volley of two.
  VL_STATE(SoldierVolley, 0x09);
  VL_STATE(WaitBeforeSoldierShots, 0x0a);
  VL_VOLLEY_STATES(0x0b, SoldierShot, SoldierVolleyDone, FirstSoldierShot, WaitSecondSoldierShot, SecondSoldierShot,
                   WaitAfterSoldierShots)
  VL_STATE(SoldierVolleyDone, 0x0f);
  // The commander's volley: a fan of five.
  VL_STATE(CommanderVolley, 0x10);
  VL_STATE(WaitBeforeCommanderShots, 0x11);
  VL_VOLLEY_STATES(0x12, CommanderShot, CommanderVolleyDone, FirstCommanderShot, WaitSecondCommanderShot,
                   SecondCommanderShot, WaitThirdCommanderShot, ThirdCommanderShot, WaitFourthCommanderShot,
                   FourthCommanderShot, WaitFifthCommanderShot, FifthCommanderShot, WaitAfterCommanderShots)
  VL_STATE(CommanderVolleyDone, 0x1c);
  // IDs of the fire procedure that no step of this one enters.
  VL_RESERVED_STATES({0x03, 0x08});
};

// The skeletal grunt: its body, texture and gun come from a configuration file per variant, and its
// animations are started by name. It shares the grunt's C++ code and state IDs, but its record names
// the common enemy as its base, as the grunt's does.
enum GruntKinroType : INDEX { GKT_SOLDIER = 0, GKT_COMMANDER = 1 };
VL_DECLARE_ENUM(GruntKinroType);

class VL_API CGruntKinro : public CGrunt {
  // The grunt's class ID too: their property, component and state IDs coincide and each class resolves
  // its own, so neither ID is a mistake to mend.
  VL_ENTITY_CLASS(CGruntKinro, CEnemyBase, 343)
  // Name IDs of the skeletal model, shared by all grunts of this class; -1 until the first is made.
  static INDEX idWound, idRun, idIdleAttack, idFire, idDeathForward, idDeathBackward, idBoxDeath;

  FLOAT m_fReserved;
  CModelInstance m_miReserved;

  CGruntKinro();
  void StandingAnim() override;
  void RunningAnim() override;
  INDEX AnimForDamage(FLOAT fDamage) override;
  INDEX AnimForDeath() override;
  FLOAT WaitForDust(FLOAT3D &vStretch) override;
  void DeathNotify() override;

  VL_MAIN();
};
