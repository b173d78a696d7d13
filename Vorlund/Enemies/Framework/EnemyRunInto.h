#pragma once
// The charging enemy: its ranged attack is a charge. It turns in place until it faces its target, runs
// straight at it and runs on past it for a moment; what it touches on the way is told to the enemy's
// class, which deals the blow and may stop the charge once it has knocked aside too much mass, and a
// steep wall stops it at once.
#include <Vorlund/Enemies/Framework/EnemyBase.h>

class VL_API CEnemyRunInto : public CEnemyBase {
  VL_ENTITY_CLASS(CEnemyRunInto, CEnemyBase, 312)
  static constexpr SLONG CLASS_BASE = 0x13801;

  CEntityPointer m_penLastHit;  // set by the enemy's class when it hits, forgotten at every charge
  FLOAT m_tmLastHit;
  BOOL m_bKeepCharging;
  FLOAT m_fKickedMass;          // of the live entities hit in the current charge
  FLOAT m_fRunAwayDuration;
  FLOAT m_fChargeEndDistance;
  FLOAT m_fChargeAnimDistance;
  BOOL m_bChargeAnimEnabled;
  ANGLE m_aChargeRotateSpeed;

  void AdjustDifficulty() override;
  void ChargeAnim() override {}
  // A live entity touched while it runs, with the touch; the enemy's class deals its blow here.
  virtual void LiveEntityTouched(ETouch eTouch) {}
  // TRUE ends the charge at once.
  virtual BOOL HigherMass() { return FALSE; }
  void IncreaseKickedMass(CEntity *pen);

  // What a touch while running does to the charge.
  enum class TouchOutcome { Ignored, TargetTouched, ChargeEnded };
  TouchOutcome ExamineTouch(const ETouch &eTouch);
  // The target is gone: it drops it, and the charge ends.
  BOOL TargetGone();
  // The start of the turn and of the run, and the head of their loops of tenth-second steps.
  BOOL BeginPhase(SLONG slLoop);
  BOOL NextStep(SLONG slWait, SLONG slPhaseOver);

  VL_STATE(MainLoop, 0x11);
  VL_MAIN();
  // The charge: turn, run, run on.
  VL_STATE(Fire, 0x00);
  VL_STATE(RotateToEnemy, 0x01);
  VL_STATE(TurnLoop, 0x04);
  VL_STATE(WaitTurnStep, 0x02);
  VL_STATE(TurnStepDone, 0x03);
  VL_STATE(StartRun, 0x05);
  VL_STATE(RunIntoEnemy, 0x06);
  VL_STATE(RunLoop, 0x09);
  VL_STATE(WaitRunStep, 0x07);
  VL_STATE(RunStepDone, 0x08);
  VL_STATE(StartRunOn, 0x0a);
  VL_STATE(RunAwayFromEnemy, 0x0b);
  VL_STATE(WaitRunOn, 0x0c);
  VL_STATE(RanOn, 0x0d);
  VL_STATE(CallPostRunAway, 0x0e);
  VL_STATE(ChargeOver, 0x0f);
  // What the enemy's class does after a charge.
  VL_STATE(PostRunAwayFromEnemy, 0x10);
};
