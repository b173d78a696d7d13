#pragma once
// The fish: an electric fish that swims in liquid and wriggles on land. Its one attack, in water and out of
// it, is a discharge around itself: after a short build-up it glows, throws beams at its enemy and about,
// flickers in bluish-white light and shocks everything within 8 m, kicking its enemy away.
#include <Vorlund/Enemies/Framework/EnemyDive.h>
#include <Vorlund/Enemies/Roster/RosterShape.h>

class VL_API CFish : public vl::roster::Shape<CEnemyDive> {
  VL_ENTITY_CLASS(CFish, vl::roster::Shape<CEnemyDive>, 337)
  VL_RECORD_BASE(CEnemyDive)
  static constexpr SLONG CLASS_BASE = 0x15100;
  static constexpr SLONG MODEL_FISH = 0x15101;
  static constexpr SLONG TEXTURE_FISH = 0x15102;
  static constexpr SLONG MODEL_GLOW = 0x15103;
  static constexpr SLONG TEXTURE_GLOW = 0x15104;
  static constexpr SLONG TEXTURE_SPECULAR = 0x15105;
  static constexpr SLONG SOUND_IDLE = 0x15132;
  static constexpr SLONG SOUND_SIGHT = 0x15133;
  static constexpr SLONG SOUND_WOUND = 0x15134;
  static constexpr SLONG SOUND_DEATH = 0x15135;
  static constexpr SLONG SOUND_ATTACK = 0x15136;
  static constexpr SLONG SOUND_WOUND_AIR = 0x15137;
  static constexpr SLONG SOUND_DEATH_AIR = 0x15138;

  // Animations of the fish model; out of liquid it wriggles, and it wriggles when wounded.
  static constexpr INDEX ANIM_DISCHARGE = 1;
  static constexpr INDEX ANIM_DEATH_SINK = 2;
  static constexpr INDEX ANIM_SWIM = 3;
  static constexpr INDEX ANIM_WRIGGLE = 4;
  static constexpr INDEX ANIM_STAND = 5;
  static constexpr INDEX ANIM_DEATH_TURN = 6;
  static constexpr INDEX ANIM_DEATH_ROLL = 7;
  // The glow around the body while it discharges.
  static constexpr INDEX ATTACH_GLOW = 0;

  // Its discharge reaches this far; an enemy exactly this far away is in range to start one, not to be hit.
  static constexpr FLOAT fDischargeRange = 8.0f;

  // ---- properties
  BOOL m_bDischarging;        // the glow flickers and the beams are drawn
  FLOAT m_tmDischargeStart;   // when the current discharge began

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void RenderParticles() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  INDEX AnimForDamage(FLOAT fDamage) override;
  INDEX AnimForDeath() override;
  void DeathNotify() override;

  // The discharge ends with its glow, however it ends.
  void StopDischarge();

  // ---- states, in the order they run
  VL_MAIN();
  // The discharge: the build-up, the shock, the rest after it.
  VL_STATE(DiveHit, 0x00);
  VL_STATE(WaitBuildUp, 0x01) { return vl::OnTimer(*this, __eeInput, stDischarge); }
  VL_STATE(Discharge, 0x02);
  VL_STATE(WaitDischarge, 0x03) { return vl::OnTimer(*this, __eeInput, stDischargeOver); }
  VL_STATE(DischargeOver, 0x04);
  VL_STATE(WaitRest, 0x05) { return vl::OnTimer(*this, __eeInput, stDischargeDone); }
  VL_STATE(DischargeDone, 0x06) { return vl::Done(*this); }
  // Its close attack is the discharge, out of liquid too.
  VL_STATE(Hit, 0x07);
};
