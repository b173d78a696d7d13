#pragma once
// The chainsaw freak: a melee enemy that charges its target with a chainsaw, hitting and kicking aside
// every living thing it runs into, and close up lunges and swings the saw. Once it has been attacking for
// more than 2 s a looping run sound goes with it until it goes idle or dies. The model of the charging
// group (RosterCharge.h).
#include <Vorlund/Enemies/Roster/RosterCharge.h>

class VL_API CChainsawFreak : public vl::roster::Charger {
  VL_ENTITY_CLASS(CChainsawFreak, vl::roster::Charger, 342)
  VL_RECORD_BASE(CEnemyRunInto)
  static constexpr SLONG CLASS_BASE = 0x15600;
  static constexpr SLONG MODEL_FREAK = 0x15601;
  static constexpr SLONG MODEL_SAW = 0x15602;
  static constexpr SLONG TEXTURE_FREAK = 0x15603;
  static constexpr SLONG TEXTURE_SAW = 0x15604;
  static constexpr SLONG SOUND_IDLE = 0x15632;
  static constexpr SLONG SOUND_RUN = 0x15633;
  static constexpr SLONG SOUND_ATTACK = 0x15636;
  static constexpr SLONG SOUND_WOUND = 0x15637;
  static constexpr SLONG SOUND_DEATH = 0x15638;
  static constexpr SLONG SOUND_SIGHT = 0x15639;

  // Animations of the freak model.
  static constexpr INDEX ANIM_RECOVER_STAND = 2;
  static constexpr INDEX ANIM_RUN = 3;  // also its stand, walk and charge
  static constexpr INDEX ANIM_RECOVER_SLIDE = 6;
  static constexpr INDEX ANIM_SWIPE = 8;
  static constexpr INDEX ANIM_DEATH_STANDING = 9;
  static constexpr INDEX ANIM_DEATH_RUNNING = 10;
  // The saw in its hands.
  static constexpr INDEX ATTACH_SAW = 0;
  // Run variants drawn: every one runs alike.
  static constexpr INDEX ctRunVariants = 3;

  // ---- properties (1 to 5 are the charging base's)
  INDEX m_iRunVariant;
  BOOL m_bCharging;     // from an attack's start until it goes idle or dies
  FLOAT m_tmSighted;    // when the current attack began

  // ---- its records, and the operations that differ from the charging group's forms
  VL_CHARGE_RECORDS()
  void PreMoving() override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  void RotatingAnim() override;
  void ChargeAnim() override;
  INDEX AnimForDeath() override;

  // ---- states, in the order they run
  VL_MAIN();
  // The saw swipe: a lunge, three looks for the target, the blow, a pause.
  VL_CHARGE_BLOW_STATES()
  VL_STATE(Blow, 0x06);
  VL_STATE(WaitAfterBlow, 0x07) { return vl::OnTimer(*this, __eeInput, stBlowOver); }
  VL_STATE(BlowOver, 0x08) { return vl::GoOn(*this, stBlowDone); }
  VL_STATE(BlowDone, 0x09) { return EndBlow(); }
  // An attack's start, and going idle.
  VL_STATE(AttackEnemy, 0x0a);
  VL_STATE(BeIdle, 0x0b);
  // After the charge: it slides to a stop and stands up.
  VL_STATE(PostRunAwayFromEnemy, 0x0c);
  VL_STATE(WaitSlide, 0x0d) { return vl::OnTimer(*this, __eeInput, stStandUp); }
  VL_STATE(StandUp, 0x0e);
  VL_STATE(WaitStandUp, 0x0f) { return vl::OnTimer(*this, __eeInput, stRecovered); }
  VL_STATE(Recovered, 0x10) { return vl::Done(*this); }
};
