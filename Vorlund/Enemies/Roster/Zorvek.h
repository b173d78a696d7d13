#pragma once
// The zorvek: a boss that fights with a turd launcher it carries above its head. Its ranged attack is a
// timed burst: a taunt, the launcher switched on, twenty steps turning to the target while the launch
// angle rises and the aim and size of the turds follow the target's distance, the launcher switched off.
// Up close it strikes and throws its target sideways.
#include <Vorlund/Enemies/Roster/RosterShape.h>

class VL_API CZorvek : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CZorvek, vl::roster::Shape<CEnemyBase>, 4143)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x102F01;
  static constexpr SLONG CLASS_SHITGUN = 0x102F02;
  static constexpr SLONG MODEL_ZORVEK = 0x102F0A;
  static constexpr SLONG MODEL_BODY = 0x102F0B;
  static constexpr SLONG MODEL_HEAD = 0x102F0C;
  static constexpr SLONG MODEL_WEAPON = 0x102F0D;
  static constexpr SLONG TEXTURE_ZORVEK = 0x102F14;
  static constexpr SLONG TEXTURE_BODY = 0x102F15;
  static constexpr SLONG TEXTURE_HEAD = 0x102F16;
  static constexpr SLONG TEXTURE_WEAPON = 0x102F17;
  static constexpr SLONG SOUND_IDLE = 0x102F32;
  static constexpr SLONG SOUND_SIGHT = 0x102F33;
  static constexpr SLONG SOUND_WOUND_1 = 0x102F34;
  static constexpr SLONG SOUND_WOUND_2 = 0x102F35;
  static constexpr SLONG SOUND_WOUND_3 = 0x102F36;
  static constexpr SLONG SOUND_STRIKE = 0x102F37;  // also the first taunt
  static constexpr SLONG SOUND_TAUNT = 0x102F38;
  static constexpr SLONG SOUND_DEATH = 0x102F39;

  // Animations of the root model, and of the body on it.
  static constexpr INDEX ANIM_STAND = 1;
  static constexpr INDEX ANIM_RUN = 8;
  static constexpr INDEX ANIM_WALK = 9;
  static constexpr INDEX ANIM_FIRE_POSE = 10;   // also the wound
  static constexpr INDEX ANIM_FIRE_POSE_END = 11;
  static constexpr INDEX ANIM_DEATH_FRONT = 21;
  static constexpr INDEX ANIM_DEATH_BACK = 23;
  static constexpr INDEX BODY_ANIM_STRIKE = 6;
  static constexpr INDEX BODY_ANIM_STAND = 13;
  static constexpr INDEX BODY_ANIM_FIRE = 32;
  static constexpr INDEX BODY_ANIM_DEATH_FRONT = 35;
  static constexpr INDEX BODY_ANIM_WOUND = 36;
  static constexpr INDEX BODY_ANIM_DEATH_BACK = 37;
  // The body on the root, the head and the weapon on the body.
  static constexpr INDEX ATTACH_BODY = 0;
  static constexpr INDEX ATTACH_HEAD = 0;
  static constexpr INDEX ATTACH_WEAPON = 1;
  // Collision boxes: standing, firing, dead.
  static constexpr INDEX BOX_STAND = 0;
  static constexpr INDEX BOX_FIRE = 1;
  static constexpr INDEX BOX_DEAD = 2;
  // A burst takes this many steps.
  static constexpr INDEX ctFireSteps = 20;

  // ---- properties
  CEntityPointer m_penGun;
  FLOAT m_fFiringTime;
  BOOL m_bZorvekBoss;
  FLOAT m_fZorvekHealth;
  INDEX m_iTaunt;
  BOOL m_bFiring;
  INDEX m_iFireSteps;
  FLOAT m_fEnemyDistance;
  FLOAT m_tmFireStarted;

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  // The launcher goes with it however it ends, and stops whenever a burst is left.
  BOOL HandleEvent(const CEntityEvent &ee) override;
  void OnEnd() override;
  void RenderParticles() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  void StandingAnim() override;
  void WalkingAnim() override;
  void RunningAnim() override;
  INDEX AnimForDamage(FLOAT fDamage) override;
  INDEX AnimForDeath() override;
  void DeathNotify() override;
  void WoundSound() override;
  void EnemyPostInit() override;

  // Where the launcher is held: 2 m up and 1 m ahead.
  CPlacement3D GunPlacement() const;
  // The body's model object, which plays the body's animations and tilts in a burst; none without it.
  CModelObject *BodyModel();
  void PlayAnims(INDEX iRoot, INDEX iBody, ULONG ulFlags);
  void SetBodyTilt(ANGLE aPitch);
  // A step of a burst waits this long: a twentieth of the firing time, at least a tick.
  FLOAT FireStepTime() const;
  // Whether a step of the burst is on the stack: the launcher fires while one is.
  BOOL IsBursting() const;
  void BurstStepTick();
  void CreateGun();

  // ---- states, in the order they run
  VL_MAIN();
  VL_STATE(WaitBeforeGun, 0x11) { return vl::OnTimer(*this, __eeInput, stSetUp); }
  VL_STATE(SetUp, 0x12);
  // The strike.
  VL_STATE(Hit, 0x00);
  VL_STATE(WaitStrikeSound, 0x01) { return vl::OnTimer(*this, __eeInput, stStrikeDone); }
  VL_STATE(StrikeDone, 0x02) { return vl::Done(*this); }
  // The burst.
  VL_STATE(Fire, 0x03);
  VL_STATE(FirstTaunt, 0x04);
  VL_STATE(WaitFirstTaunt, 0x05) { return vl::OnTimer(*this, __eeInput, stStartBurst); }
  VL_STATE(SecondTaunt, 0x06);
  VL_STATE(WaitSecondTaunt, 0x07) { return vl::OnTimer(*this, __eeInput, stTauntDone); }
  VL_STATE(TauntDone, 0x08) { return vl::GoOn(*this, stStartBurst); }
  VL_STATE(StartBurst, 0x09);
  VL_STATE(BurstTest, 0x0c);
  VL_STATE(BurstStep, 0x0a) { return vl::OnTimer(*this, __eeInput, stBurstStepDone, [&] { BurstStepTick(); }); }
  VL_STATE(BurstStepDone, 0x0b) { return vl::GoOn(*this, stBurstTest); }
  VL_STATE(StopBurst, 0x0d);
  VL_STATE(EndPose, 0x0e);
  VL_STATE(WaitEndPose, 0x0f) { return vl::OnTimer(*this, __eeInput, stFireDone); }
  VL_STATE(FireDone, 0x10) { return vl::Done(*this); }
};
