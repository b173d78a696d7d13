#pragma once
// The demon: it casts fireballs. A cast takes three seconds: it stops, gathers energy in its hand, a
// fireball grows there and flies at the target, or where the target was last seen when it cannot see
// it. Near its target it strikes once. A reminder it sends itself at each cast takes the fireball out
// of its hand when the cast was cut short.
#include <Vorlund/Enemies/Roster/RosterShape.h>

class VL_API CDemon : public vl::roster::Shape<CEnemyBase> {
  // The beast's class ID too: their property, component and state IDs coincide (0x15003 is an entity
  // pointer here and a BOOL there) and each class resolves its own, so neither ID is a mistake to mend.
  VL_ENTITY_CLASS(CDemon, vl::roster::Shape<CEnemyBase>, 336)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x15000;
  static constexpr SLONG CLASS_PROJECTILE = 0x15001;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x15002;
  static constexpr SLONG MODEL_DEMON = 0x1500A;
  static constexpr SLONG TEXTURE_DEMON = 0x1500B;
  static constexpr SLONG MODEL_FIREBALL = 0x1500F;
  static constexpr SLONG TEXTURE_FIREBALL = 0x15010;
  static constexpr SLONG SOUND_IDLE = 0x15032;
  static constexpr SLONG SOUND_SIGHT = 0x15033;
  static constexpr SLONG SOUND_WOUND = 0x15034;
  static constexpr SLONG SOUND_DEATH = 0x15037;
  static constexpr SLONG SOUND_CAST = 0x15039;

  // Animations of the demon model.
  static constexpr INDEX ANIM_STAND = 3;
  static constexpr INDEX ANIM_CAST = 4;
  static constexpr INDEX ANIM_WOUND = 5;  // also the strike
  static constexpr INDEX ANIM_RUN = 6;
  static constexpr INDEX ANIM_DEATH = 7;
  // The fireball in its hand.
  static constexpr INDEX ATTACH_FIREBALL = 0;
  // The value of the reminder of a cast.
  static constexpr INDEX iCastReminder = 666;

  // ---- properties
  INDEX m_iSpareIndex;
  CEntityPointer m_penEnergyEffect;  // the energy of the latest cast

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  BOOL HandleEvent(const CEntityEvent &ee) override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  BOOL ForcesCannonballToExplode() override;
  INDEX AnimForDamage(FLOAT fDamage) override;
  INDEX AnimForDeath() override;
  void EnemyPostInit() override;

  // Where its hand is, in the world.
  CPlacement3D HandPlacement() const;

  // ---- states, in the order they run
  VL_MAIN();
  // The cast.
  VL_STATE(Fire, 0x00);
  VL_STATE(AwaitCast, 0x01) { return AwaitAnimStart(__eeInput, stStartCast); }
  VL_STATE(StartCast, 0x02);
  VL_STATE(WaitEnergy, 0x03) { return vl::OnTimer(*this, __eeInput, stGatherEnergy); }
  VL_STATE(GatherEnergy, 0x04);
  VL_STATE(WaitFireball, 0x05) { return vl::OnTimer(*this, __eeInput, stGrowFireball); }
  VL_STATE(GrowFireball, 0x06);
  VL_STATE(WaitThrow, 0x07) { return vl::OnTimer(*this, __eeInput, stThrowFireball); }
  VL_STATE(ThrowFireball, 0x08);
  VL_STATE(WaitAfterThrow, 0x09) { return vl::OnTimer(*this, __eeInput, stCastDone); }
  VL_STATE(CastDone, 0x0a) { return vl::Done(*this); }
  // The strike.
  VL_STATE(Hit, 0x0b);
  VL_STATE(WaitStrike, 0x0c) { return vl::OnTimer(*this, __eeInput, stStrike); }
  VL_STATE(Strike, 0x0d);
  VL_STATE(WaitAfterStrike, 0x0e) { return vl::OnTimer(*this, __eeInput, stStrikeDone); }
  VL_STATE(StrikeDone, 0x0f);
  // IDs of the strike that no step of it enters.
  VL_RESERVED_STATES(0x10, 0x11);
};
