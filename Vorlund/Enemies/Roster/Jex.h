#pragma once
// The Jex: a flyer and walker in three sizes (soldier, sergeant and the big JEX) that fires its own
// ball at its enemy in either mode, dives at an enemy near it in the open air (an enemy in water or
// lava is shot at instead) and leaps at one near it on the ground. Its light is always grey, and a
// brighter one never darker than a dim grey.
#include <Vorlund/Enemies/Roster/RosterFly.h>
#include <Vorlund/Projectiles/JexProjectile.h>
#include <span>

class VL_API CJex : public vl::roster::Flyer {
  VL_ENTITY_CLASS(CJex, vl::roster::Flyer, 3240)
  VL_RECORD_BASE(CEnemyFly)
  static constexpr SLONG CLASS_BASE = 0xCA800;
  static constexpr SLONG MODEL_JEX = 0xCA801;
  static constexpr SLONG TEXTURE_JEX = 0xCA802;
  static constexpr SLONG CLASS_JEX_PROJECTILE = 0xCA803;
  static constexpr SLONG SOUND_IDLE = 0xCA832;
  static constexpr SLONG SOUND_SIGHT = 0xCA833;
  static constexpr SLONG SOUND_FIRE0 = 0xCA834;
  static constexpr SLONG SOUND_FIRE1 = 0xCA835;
  static constexpr SLONG SOUND_FIRE2 = 0xCA836;
  // Of a number of its own: the third fire sound keeps the one both shared.
  static constexpr SLONG SOUND_MELEE = 0xCA838;
  static constexpr SLONG SOUND_DEATH = 0xCA837;

  // Animations of the Jex model: one serves every pose of a mode.
  static constexpr INDEX ANIM_AIR = 0;
  static constexpr INDEX ANIM_FIRE_AIR = 1;
  static constexpr INDEX ANIM_DIVE = 2;
  static constexpr INDEX ANIM_GROUND = 3;
  static constexpr INDEX ANIM_FIRE_GROUND = 4;
  static constexpr INDEX ANIM_LEAP = 5;
  // Collision boxes of the Jex model; the ground's is also the dead body's.
  static constexpr INDEX BOX_AIR = 0;
  static constexpr INDEX BOX_GROUND = 1;

  // A character: its rows on the ground and in the air, its size (which places its launch too), its voice,
  // and what its dive and its leap do to what they strike.
  struct Character {
    vl::roster::Variant variant = {};
    vl::roster::AirVariant air = {};
    FLOAT fStretch = 1;
    vl::roster::Sound3D s3dVoice = {};
    vl::roster::ChargeBlow cbDive = {};
    vl::roster::ChargeBlow cbLeap = {};
  };
  // The rows of the characters in the order of the enumeration.
  static std::span<const Character> Characters();
  static const Character &CharacterOf(JexType jt);
  // The launch points in its own frame before its size and stretch, in the air and on the ground.
  static const FLOAT3D &LaunchOffset(BOOL bAirborne);

  // ---- properties
  BOOL m_bBrighter;
  JexType m_jtChar;

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  const vl::roster::Flight &RosterFlight() const override;
  const Character &MyCharacter() const { return CharacterOf(m_jtChar); }
  void Precache() override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void AdjustMipFactor(FLOAT &fMipFactor) override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  void EnemyPostInit() override;

  // Its ball at the current enemy's aiming point, from its launch point; none without a current enemy.
  void LaunchJexProjectile();
  void PlayJexFireSound();

  // ---- states, in the order they run
  VL_MAIN();
  VL_STATE(WaitBeforeMainLoop, 0x19) { return vl::OnTimer(*this, __eeInput, stEnterFlyingMainLoop); }
  VL_STATE(EnterFlyingMainLoop, 0x1a);
  // The shot in the air.
  VL_STATE(FlyFire, 0x00) { return BeginShot(shAir, stWaitFlyShot); }
  VL_STATE(WaitFlyShot, 0x01) { return vl::OnTimer(*this, __eeInput, stFlyShot); }
  VL_STATE(FlyShot, 0x02) { return LaunchShot(shAir, stWaitAfterFlyShot, [&] { FireBall(); }); }
  VL_STATE(WaitAfterFlyShot, 0x03) { return vl::OnTimer(*this, __eeInput, stFlyShotDone); }
  VL_STATE(FlyShotDone, 0x04) { return EndShot(stWaitFlyShotTail); }
  VL_STATE(WaitFlyShotTail, 0x05) { return vl::OnTimer(*this, __eeInput, stFlyFireDone); }
  VL_STATE(FlyFireDone, 0x06) { return vl::Done(*this); }
  // Near in the air: the dive, or a shot at an enemy in water or lava.
  VL_STATE(FlyHit, 0x07);
  VL_STATE(DiveAtEnemy, 0x08) { return ChargeAtEnemy(chDive, MyCharacter().cbDive, stAwaitDive); }
  VL_STATE(AwaitDive, 0x09) { return AwaitCharge(__eeInput, stDiveLanded); }
  VL_STATE(DiveLanded, 0x0a) { return ChargeLanded(chDive, stWaitAfterDive); }
  VL_STATE(WaitAfterDive, 0x0b) { return vl::OnTimer(*this, __eeInput, stDiveDone); }
  VL_STATE(DiveDone, 0x0c) { return vl::Done(*this); }
  // The shot on the ground.
  VL_STATE(GroundFire, 0x0d) { return BeginShot(shGround, stWaitGroundShot); }
  VL_STATE(WaitGroundShot, 0x0e) { return vl::OnTimer(*this, __eeInput, stGroundShot); }
  VL_STATE(GroundShot, 0x0f) { return LaunchShot(shGround, stWaitAfterGroundShot, [&] { FireBall(); }); }
  VL_STATE(WaitAfterGroundShot, 0x10) { return vl::OnTimer(*this, __eeInput, stGroundShotDone); }
  VL_STATE(GroundShotDone, 0x11) { return EndShot(stWaitGroundShotTail); }
  VL_STATE(WaitGroundShotTail, 0x12) { return vl::OnTimer(*this, __eeInput, stGroundFireDone); }
  VL_STATE(GroundFireDone, 0x13) { return vl::Done(*this); }
  // The leap on the ground.
  VL_STATE(GroundHit, 0x14) { return ChargeAtEnemy(chLeap, MyCharacter().cbLeap, stAwaitLeap); }
  VL_STATE(AwaitLeap, 0x15) { return AwaitCharge(__eeInput, stLeapLanded); }
  VL_STATE(LeapLanded, 0x16) { return ChargeLanded(chLeap, stWaitAfterLeap); }
  VL_STATE(WaitAfterLeap, 0x17) { return vl::OnTimer(*this, __eeInput, stLeapDone); }
  VL_STATE(LeapDone, 0x18) { return vl::Done(*this); }

  static const vl::roster::Shot shAir, shGround;
  static const vl::roster::Lunge chDive, chLeap;
  // The launch and its sound.
  void FireBall();
};
