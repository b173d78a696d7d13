#pragma once
// The boneman (a Ruzav): a skeleton warrior that throws two bone projectiles at range, leaps at a target
// that comes near and punches one within reach, twice, knocking it sideways. It runs with a rattle of its
// own, leaves no blood, and when blown apart breaks into its own bones.
#include <Vorlund/Enemies/Roster/RosterShape.h>

class VL_API CBoneman : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CBoneman, vl::roster::Shape<CEnemyBase>, 305)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x13100;
  static constexpr SLONG MODEL_BONEMAN = 0x13101;
  static constexpr SLONG TEXTURE_BONEMAN = 0x13102;
  static constexpr SLONG CLASS_PROJECTILE = 0x13103;
  static constexpr SLONG MODEL_BODY = 0x1310A;
  static constexpr SLONG MODEL_HAND = 0x1310B;
  static constexpr SLONG MODEL_LEGS = 0x1310C;
  static constexpr SLONG SOUND_IDLE = 0x13132;
  static constexpr SLONG SOUND_SIGHT = 0x13133;
  static constexpr SLONG SOUND_WOUND = 0x13134;
  static constexpr SLONG SOUND_FIRE = 0x13135;
  static constexpr SLONG SOUND_KICK = 0x13136;
  static constexpr SLONG SOUND_PUNCH = 0x13137;
  static constexpr SLONG SOUND_DEATH = 0x13138;
  static constexpr SLONG SOUND_RUN = 0x13139;

  // Animations of the boneman model.
  static constexpr INDEX ANIM_THROW = 1;  // also the punches
  static constexpr INDEX ANIM_LEAP = 2;
  static constexpr INDEX ANIM_DEATH_1 = 3;
  static constexpr INDEX ANIM_DEATH_2 = 4;
  static constexpr INDEX ANIM_WOUND_4 = 5;
  static constexpr INDEX ANIM_WOUND_5 = 6;
  static constexpr INDEX ANIM_RUN = 7;
  static constexpr INDEX ANIM_STAND = 8;
  static constexpr INDEX ANIM_WALK = 10;
  static constexpr INDEX ANIM_WOUND_1 = 11;
  static constexpr INDEX ANIM_WOUND_2 = 12;
  static constexpr INDEX ANIM_WOUND_3 = 13;

  // Within this a target is punched; nearer than the leap range it is leapt at; farther nothing.
  static constexpr FLOAT fPunchReach = 2.8f;
  static constexpr FLOAT fLeapRange = 10.0f;

  // ---- properties
  BOOL m_bInPunchReach;    // the target was within reach at one of the two checks of this punch
  BOOL m_bSpareFlag;
  CSoundObject m_soRunning;
  BOOL m_bRunningSoundOn;

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  void BlowUp() override;
  void LeaveStain(BOOL bGrow) override;
  const vl::roster::GaitLoop &RosterGaitLoop() const override;
  void StartGaitSound() override { StartRunningSound(); }
  void StopGaitSound() override { StopRunningSound(); }
  INDEX AnimForDamage(FLOAT fDamage) override;
  INDEX AnimForDeath() override;

  void StartRunningSound();
  void StopRunningSound();
  // A punch's check of the reach, and its blow when the target was within it at either check.
  void CheckPunchReach();
  void LandPunch(INDEX iPunch);

  // ---- states, in the order they run
  VL_MAIN();
  // Two throws, one from each hand.
  VL_STATE(Fire, 0x00);
  VL_STATE(WaitFirstThrow, 0x01) { return vl::OnTimer(*this, __eeInput, stFirstThrow); }
  VL_STATE(FirstThrow, 0x02) { return Throw(0, stWaitSecondThrow); }
  VL_STATE(WaitSecondThrow, 0x03) { return vl::OnTimer(*this, __eeInput, stSecondThrow); }
  VL_STATE(SecondThrow, 0x04) { return Throw(1, stWaitAfterThrows); }
  VL_STATE(WaitAfterThrows, 0x05) { return vl::OnTimer(*this, __eeInput, stThrowsDone); }
  VL_STATE(ThrowsDone, 0x06) { return vl::Done(*this); }
  // Near: a punch, a leap or nothing, by the distance.
  VL_STATE(Hit, 0x07);
  VL_STATE(JumpAttack, 0x08);
  VL_STATE(AwaitLeap, 0x09);
  VL_STATE(WaitAfterLeap, 0x0a) { return vl::OnTimer(*this, __eeInput, stLeapDone); }
  VL_STATE(LeapDone, 0x0b) { return vl::Done(*this); }
  VL_STATE(PunchAttack, 0x0d);
  VL_STATE(WaitFirstPunch, 0x0e) { return vl::OnTimer(*this, __eeInput, stFirstPunchSwing); }
  VL_STATE(FirstPunchSwing, 0x0f) { return PunchSwing(stWaitFirstPunchLands); }
  VL_STATE(WaitFirstPunchLands, 0x10) { return vl::OnTimer(*this, __eeInput, stFirstPunchLands); }
  VL_STATE(FirstPunchLands, 0x11);
  VL_STATE(WaitSecondPunch, 0x12) { return vl::OnTimer(*this, __eeInput, stSecondPunchSwing); }
  VL_STATE(SecondPunchSwing, 0x13) { return PunchSwing(stWaitSecondPunchLands); }
  VL_STATE(WaitSecondPunchLands, 0x14) { return vl::OnTimer(*this, __eeInput, stSecondPunchLands); }
  VL_STATE(SecondPunchLands, 0x15);
  // An ID of the leap that no step of it enters.
  VL_RESERVED_STATES(0x0c);

  BOOL Throw(INDEX iThrow, SLONG stWait);
  BOOL PunchSwing(SLONG stWait);
};
