#pragma once
// The gizmo: a small hopper that attacks by leaping at its target and bursting on it. Its attack is a
// cycle of pause and jump: straight at a near target in front, a low turning hop at a near one aside, a
// wide random hop at a far one, steering toward it in the air. Whatever kills it, it bursts into slime.
#include <Vorlund/Enemies/Roster/RosterShape.h>

class VL_API CGizmo : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CGizmo, vl::roster::Shape<CEnemyBase>, 335)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x14F01;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x14F02;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x14F03;
  static constexpr SLONG MODEL_GIZMO = 0x14F0A;
  static constexpr SLONG TEXTURE_GIZMO = 0x14F14;
  static constexpr SLONG SOUND_IDLE = 0x14F32;
  static constexpr SLONG SOUND_JUMP = 0x14F33;
  static constexpr SLONG SOUND_JUMP_DEATH = 0x14F34;
  static constexpr SLONG SOUND_SIGHT = 0x14F35;

  static constexpr INDEX ANIM_JUMP = 2;
  // Nearer than this in the plane the jump is aimed; from here on it is the wide random hop.
  static constexpr FLOAT fNearJump = 10.0f;

  // ---- properties
  BOOL m_bExploded;  // the burst has happened; it happens once

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  // Gizmos hurt each other: every hit goes to the framework.
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  BOOL ShouldBlowUp() override;
  void LeaveStain(BOOL bGrow) override;
  // It walks and turns without an animation of its own; it runs by hopping.
  void WalkingAnim() override;
  void RunningAnim() override;
  void RotatingAnim() override;
  void BlowUpNotify() override;

  // The slime spray and the splash, once.
  void SpawnSplash();
  // Landing on a player: the bite, and its own end.
  void BurstOnPlayer(CEntity *penPlayer);

  // ---- states, in the order they run
  VL_MAIN();
  // The attack: a pause, a jump, again.
  VL_STATE(PerformAttack, 0x00) { return vl::GoOn(*this, stAttackLoopTest); }
  VL_STATE(AttackLoopTest, 0x01);
  VL_STATE(WaitPause, 0x02);
  VL_STATE(CallJump, 0x03) { return vl::CallThen(*this, __eeInput, stJumpOnEnemy, stJumpLanded); }
  VL_STATE(JumpLanded, 0x04) { return vl::GoOn(*this, stAttackLoopTest); }
  // One jump, steering in the air until it lands.
  VL_STATE(JumpOnEnemy, 0x07);
  VL_STATE(SteerInAir, 0x08);
  VL_STATE(InAir, 0x09);
  VL_RESERVED_STATES(0x05, 0x06, 0x0a, 0x0b);
};
