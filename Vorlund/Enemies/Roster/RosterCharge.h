#pragma once
// What the charging enemies of the roster share, over the charging mode: every living thing they run
// into during a charge is hit (the harder the more head-on), kicked aside and up, and the charge ends once
// they have knocked aside too much mass; close up they swing a blow that lands when the target came within
// reach at any of three looks during the swing; a looping run sound has a channel of its own; they die
// running or standing by their speed. A class gives these numbers as a row (Charge) beside its look and
// variant, and keeps as code only the parts of its blow that differ. ChainsawFreak.* is the example.
#include <Vorlund/Enemies/Framework/EnemyRunInto.h>
#include <Vorlund/Enemies/Roster/RosterShape.h>
#include <array>
#include <optional>

namespace vl::roster {

// Game times are whole ticks, kept as FLOAT in the properties: this near, two of them are the same moment.
inline constexpr TIME tmSameMoment = CTimer::TickQuantum / 100;

// A charging class's row: its contact hit, its close blow, its run sound, its crushing and its deaths.
struct Charge {
  // ---- the charging mode's settings; one not given keeps the mode's own
  std::optional<FLOAT> fRunStopDistance = {};
  std::optional<BOOL> bChargeAnim = {};
  std::optional<FLOAT> fChargeAnimDistance = {};
  std::optional<FLOAT> tmRunAway = {};
  // ---- the contact hit on what it runs into
  FLOAT tmTouchGuard = 0;     // the same entity touched again within this is not hit again
  SLONG idImpactSound = -1;
  INDEX dmtContact = DMT_NONE;
  FLOAT fContactDamage = 0;   // for a head-on touch; a glancing one less, down to none
  FLOAT fKickBack = 0;        // away from the surface touched
  FLOAT fKickAside = 0;       // sideways, away from its own heading
  FLOAT fKickUp = 0;          // the upward part of the kick, in its own frame
  FLOAT fMassLimit = 0;       // more than this knocked aside ends the charge
  // ---- the close blow
  FLOAT fReach = 0;           // started only nearer than this; lands only on a target that came nearer
  INDEX iBlowAnim = -1;
  FLOAT tmWindUp = 0;         // from the start to the blow's sound and first look
  SLONG idBlowSound = -1;
  FLOAT tmLook = 0;           // between the looks
  INDEX dmtBlow = DMT_NONE;
  FLOAT fBlowDamage = 0;
  FLOAT fBlowKick = 0;
  FLOAT tmAfterBlow = 0;      // a class that waits after its blow
  FLOAT tmBlowPause = 0;      // from the blow's end to the next attack
  // ---- the sounds it precaches (0: none)
  std::array<SLONG, 8> aidSounds = {};
  // ---- its body, its run sound, its weight against what crushes, its deaths
  FLOAT fDensity = 0;
  SLONG idRunSound = -1;
  Sound3D s3dRun = {};
  FLOAT fCrushHealth = 0;
  FLOAT fRunningDeathSpeed = 0;  // faster than this it dies running
  INDEX iDeathRunning = -1;
  INDEX iDeathStanding = -1;
  INDEX iDeathBox = -1;          // the collision box it falls with; none: the corpse's of its look
};

// The charging enemies' base. Its members are bound by each class's own property table (rows 1 to 5).
class VL_API Charger : public Shape<CEnemyRunInto> {
public:
  // ---- properties
  BOOL m_bSpare;                    // reset, read by nothing
  BOOL m_bTargetInReach;            // latched during a blow
  CEntityPointer m_penLastTouched;  // the last entity that took contact damage
  CSoundObject m_soRun;
  BOOL m_bRunSoundPlaying;

  virtual const Charge &RosterCharge() const = 0;

  // ---- the standard Main
  // A walking body of the model with its variant's and its row's values, standing; the charging mode's
  // settings of the row, and a charge that turns as fast as the attack.
  void SetUpCharger(SLONG idModel);

  // ---- the common forms of the operations
  void Precache() override;
  FLOAT GetCrushHealth() override;
  // Neither the charging mode's nor the common enemy's scaling by the session applies.
  void AdjustDifficulty() override;
  void EnemyPostInit() override;
  void LiveEntityTouched(ETouch eTouch) override;
  BOOL HigherMass() override;
  // By its speed as it falls; the run sound stops.
  INDEX AnimForDeath() override;
  // The corpse box of its look, and a body that still collides as a model.
  void DeathNotify() override;

  void StartRunSound();
  void StopRunSound();

  // ---- steps of the close blow; the class hands over its own state IDs
  BOOL BeginBlow(SLONG stWaitWindUp, SLONG stBlowDone);
  BOOL SoundBlowAndLook(SLONG stWait);
  BOOL LookAndWait(SLONG stWait);
  // The last look; the blow lands when the target came within reach.
  void StrikeIfInReach();
  BOOL EndBlow();
  // What the class does as the swing starts, and how it kicks the target the blow lands on (the way to
  // the target given).
  virtual void SwingStarts() = 0;
  virtual FLOAT3D BlowKick(const FLOAT3D &vToTarget) = 0;

private:
  void LookForTarget();
};

}  // namespace vl::roster

// The records every charging class gives, and the parts of its blow that are its own, in its body.
#define VL_CHARGE_RECORDS()                                  \
  const vl::roster::Look &RosterLook() const override;       \
  const vl::roster::Variant &RosterVariant() const override; \
  const vl::roster::Charge &RosterCharge() const override;   \
  void SwingStarts() override;                               \
  FLOAT3D BlowKick(const FLOAT3D &vToTarget) override;

// The first steps of the close blow (state n 0 to 5), in a charging class's body; the class gives the
// blow itself (Blow, 6, with StrikeIfInReach) and the steps after it, the last of them BlowDone (EndBlow).
#define VL_CHARGE_BLOW_STATES()                                                          \
  VL_STATE(Hit, 0x00) { return BeginBlow(stWaitWindUp, stBlowDone); }                   \
  VL_STATE(WaitWindUp, 0x01) { return vl::OnTimer(*this, __eeInput, stSoundBlow); }      \
  VL_STATE(SoundBlow, 0x02) { return SoundBlowAndLook(stWaitFirstLook); }                \
  VL_STATE(WaitFirstLook, 0x03) { return vl::OnTimer(*this, __eeInput, stLookAgain); }   \
  VL_STATE(LookAgain, 0x04) { return LookAndWait(stWaitSecondLook); }                    \
  VL_STATE(WaitSecondLook, 0x05) { return vl::OnTimer(*this, __eeInput, stBlow); }
// Their rows in the state table, from the class's state ID of n 0.
#define VL_CHARGE_BLOW_ROWS(slFirst)                   \
  VL_OVERRIDE(Hit, (slFirst) + 0, CEnemyBase::stHit),  \
  VL_STEP(WaitWindUp, (slFirst) + 1),                  \
  VL_STEP(SoundBlow, (slFirst) + 2),                   \
  VL_STEP(WaitFirstLook, (slFirst) + 3),               \
  VL_STEP(LookAgain, (slFirst) + 4),                   \
  VL_STEP(WaitSecondLook, (slFirst) + 5)
