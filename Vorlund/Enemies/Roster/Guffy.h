#pragma once
// The guffy: a soldier with a gun on each side of its body. Both guns fire in the same moment; the one
// on the target's side turns 9 degrees outward, toward that side, the other fires straight at it.
#include <Vorlund/Enemies/Roster/RosterShape.h>

class VL_API CGuffy : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CGuffy, vl::roster::Shape<CEnemyBase>, 344)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x15800;
  static constexpr SLONG CLASS_PROJECTILE = 0x15801;
  static constexpr SLONG MODEL_GUFFY = 0x1580A;
  static constexpr SLONG TEXTURE_GUFFY = 0x1580B;
  static constexpr SLONG MODEL_GUN = 0x1580C;
  static constexpr SLONG TEXTURE_GUN = 0x1580D;
  static constexpr SLONG SOUND_IDLE = 0x15828;
  static constexpr SLONG SOUND_SIGHT = 0x15829;
  static constexpr SLONG SOUND_FIRE = 0x1582B;
  static constexpr SLONG SOUND_WOUND = 0x1582C;
  static constexpr SLONG SOUND_DEATH = 0x1582D;

  // Animations of the guffy model.
  static constexpr INDEX ANIM_STAND = 1;
  static constexpr INDEX ANIM_FIRE = 3;
  static constexpr INDEX ANIM_WOUND = 4;
  static constexpr INDEX ANIM_DEATH_FRONT = 5;
  static constexpr INDEX ANIM_DEATH_BACK = 6;
  static constexpr INDEX ANIM_RUN = 7;
  // The guns: the first on the negative x side, mirrored.
  static constexpr INDEX ATTACH_GUN_LEFT = 0;
  static constexpr INDEX ATTACH_GUN_RIGHT = 1;

  // ---- properties
  INDEX m_iReserved;
  FLOAT m_fBodyScale;  // the body's size, and the muzzles' with it
  BOOL m_bReserved1;
  FLOAT m_fReserved;
  BOOL m_bReserved2;
  CSoundObject m_soFire1;
  CSoundObject m_soFire2;

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  void EnemyPostInit() override;

  // ---- states, in the order they run
  VL_MAIN();
  VL_STATE(Fire, 0x00);
  VL_STATE(WaitBeforeGuns, 0x01);
  VL_STATE(FireGuns, 0x02);
  VL_STATE(WaitAfterGuns, 0x03);
  VL_STATE(AttackTail, 0x04);
  VL_STATE(WaitAttackTail, 0x05);
  VL_STATE(FireDone, 0x06);
};
