#pragma once
// The zuzazero: a heavy charging beast. It charges its target, knocking everything living it runs into
// sideways and up, and close up tosses the target into the air with its horns. While it runs it kicks up
// a trail of dust and its run sound loops. On the charging group's form (RosterCharge.h).
#include <Vorlund/Enemies/Roster/RosterCharge.h>

// Exported for the editor; no property of the class uses it.
enum BullChar : INDEX { BC_SUMMER = 0, BC_WINTER = 1 };
VL_DECLARE_ENUM(BullChar);

class VL_API CZuzazero : public vl::roster::Charger {
  VL_ENTITY_CLASS(CZuzazero, vl::roster::Charger, 307)
  VL_RECORD_BASE(CEnemyRunInto)
  static constexpr SLONG CLASS_BASE = 0x13300;
  static constexpr SLONG MODEL_ZUZAZERO = 0x13301;
  static constexpr SLONG TEXTURE_ZUZAZERO = 0x13302;
  static constexpr SLONG SOUND_IDLE = 0x13332;
  static constexpr SLONG SOUND_SIGHT = 0x13333;
  static constexpr SLONG SOUND_KICKHORN = 0x13335;
  static constexpr SLONG SOUND_IMPACT = 0x13336;
  static constexpr SLONG SOUND_DEATH = 0x13337;
  static constexpr SLONG SOUND_RUN = 0x13338;

  // Animations of the zuzazero model.
  static constexpr INDEX ANIM_STAND = 1;
  static constexpr INDEX ANIM_RUN = 2;
  static constexpr INDEX ANIM_WALK = 3;
  static constexpr INDEX ANIM_HORN_KICK = 4;
  static constexpr INDEX ANIM_DEATH_STANDING = 5;
  static constexpr INDEX ANIM_DEATH_RUNNING = 6;

  // ---- its records, and the operations that differ from the charging group's forms
  VL_CHARGE_RECORDS()
  void RenderParticles() override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  // Its run sound goes with its gait.
  const vl::roster::GaitLoop &RosterGaitLoop() const override;
  void StartGaitSound() override { StartRunSound(); }
  void StopGaitSound() override { StopRunSound(); }

  // ---- states, in the order they run
  VL_MAIN();
  // The horn kick: three looks for the target, then the toss.
  VL_CHARGE_BLOW_STATES()
  VL_STATE(Blow, 0x06);
  VL_STATE(BlowDone, 0x07) { return EndBlow(); }
};
