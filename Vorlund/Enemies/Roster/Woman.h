#pragma once
// The woman (a Ruzuviza Zuruz): a winged enemy that flies and walks, shoots and, near, dives at its target
// in the air or leaps at it on the ground. A carrier holds a live kamikaze under her body and lets it go
// when a player she sees comes within her drop range, or when she lands, dies or bursts; in the air she
// neither shoots nor dives while she carries it.
#include <Vorlund/Enemies/Roster/RosterFly.h>

class VL_API CWoman : public vl::roster::Flyer {
  VL_ENTITY_CLASS(CWoman, vl::roster::Flyer, 320)
  VL_RECORD_BASE(CEnemyFly)
  static constexpr SLONG CLASS_BASE = 0x14000;
  static constexpr SLONG MODEL_WOMAN = 0x14001;
  static constexpr SLONG TEXTURE_WOMAN = 0x14002;
  static constexpr SLONG CLASS_PROJECTILE = 0x14003;
  static constexpr SLONG CLASS_HEADMAN = 0x14005;
  static constexpr SLONG MODEL_KAMIKAZE = 0x14007;
  static constexpr SLONG TEXTURE_KAMIKAZE = 0x14008;
  static constexpr SLONG MODEL_BOMB = 0x14009;
  static constexpr SLONG TEXTURE_BOMB = 0x1400A;
  static constexpr SLONG SOUND_IDLE = 0x14032;
  static constexpr SLONG SOUND_SIGHT = 0x14033;
  static constexpr SLONG SOUND_WOUND = 0x14034;
  static constexpr SLONG SOUND_FIRE = 0x14035;
  static constexpr SLONG SOUND_KICK = 0x14036;
  static constexpr SLONG SOUND_DEATH = 0x14037;

  // Animations of the woman model.
  static constexpr INDEX ANIM_AIR_DIVE = 0;
  static constexpr INDEX ANIM_AIR_FIRE = 1;
  static constexpr INDEX ANIM_AIR_DEATH = 2;
  static constexpr INDEX ANIM_AIR_FLY = 3;
  static constexpr INDEX ANIM_AIR_STAND = 4;
  static constexpr INDEX ANIM_AIR_WOUND = 5;
  static constexpr INDEX ANIM_GROUND_DEATH = 6;
  static constexpr INDEX ANIM_TAKE_OFF = 8;
  static constexpr INDEX ANIM_LANDING = 9;
  static constexpr INDEX ANIM_GROUND_WALK = 10;
  static constexpr INDEX ANIM_GROUND_RUN = 11;
  static constexpr INDEX ANIM_GROUND_LEAP = 12;
  static constexpr INDEX ANIM_GROUND_FIRE = 13;
  static constexpr INDEX ANIM_GROUND_WOUND = 14;
  static constexpr INDEX ANIM_GROUND_STAND = 15;
  // Collision boxes of the woman model.
  static constexpr INDEX BOX_GROUND = 0;
  static constexpr INDEX BOX_AIR = 1;
  static constexpr INDEX BOX_DEAD = 2;
  // The carried kamikaze hangs on her attachment; its bombs on its own, and it plays its run.
  static constexpr INDEX ATTACH_KAMIKAZE = 0;
  static constexpr INDEX ATTACH_BOMB_RIGHT = 3;
  static constexpr INDEX ATTACH_BOMB_LEFT = 4;
  static constexpr INDEX ANIM_KAMIKAZE_CARRIED = 6;

  // Her shots and charges in the air and on the ground, where her shots leave her (in her own frame) and
  // what her charges do to what they strike.
  static const vl::roster::Shot shFly, shGround;
  static const vl::roster::Lunge chDive, chLeap;
  static const vl::roster::ChargeBlow cbCharge;
  static const FLOAT3D &LaunchOffset(BOOL bAirborne);
  // The record of her body on the ground (her flight gives the one in the air).
  static const EntityInfo &GroundBody();
  // Where the kamikaze leaves her, in her own frame.
  static const FLOAT3D &DropOffset();
  // Within this of its target, a flying woman hits.
  static constexpr FLOAT fDiveReach = 5.0f;

  // ---- properties
  BOOL m_bKamikazeCarrier;
  FLOAT m_fKamikazeDropRange;
  BOOL m_bKamikazeAttached;  // a kamikaze hangs from her now

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  const vl::roster::Flight &RosterFlight() const override;
  void Precache() override;
  void PreMoving() override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  void BlowUp() override;
  INDEX CountsAsEnemies() const override { return m_bKamikazeCarrier ? 2 : 1; }

  void AttachKamikaze();
  // Lets the kamikaze go as a headman of its own; nothing when none hangs from her.
  void DropKamikaze();
  // A player she sees within her drop range makes her let it go.
  void DropOnSight();
  // Her shot at the current enemy, from where it leaves her in the mode she is in, and its sound.
  void FireShot();

  // ---- states, in the order they run
  VL_MAIN();
  VL_STATE(WaitBeforeMainLoop, 0x1b) { return vl::OnTimer(*this, __eeInput, stStartMainLoop); }
  VL_STATE(StartMainLoop, 0x1c);
  // The shot in the air, never while she carries.
  VL_STATE(FlyFire, 0x00);
  VL_STATE(WaitFlyShot, 0x01) { return vl::OnTimer(*this, __eeInput, stFlyShot); }
  VL_STATE(FlyShot, 0x02) { return LaunchShot(shFly, stWaitAfterFlyShot, [&] { FireShot(); }); }
  VL_STATE(WaitAfterFlyShot, 0x03) { return vl::OnTimer(*this, __eeInput, stFlyShotDone); }
  VL_STATE(FlyShotDone, 0x04) { return EndShot(stWaitFlyShotTail); }
  VL_STATE(WaitFlyShotTail, 0x05) { return vl::OnTimer(*this, __eeInput, stFlyFireDone); }
  VL_STATE(FlyFireDone, 0x06) { return vl::Done(*this); }
  // Near in the air: a dive at a target in the open, a shot at one in water or lava.
  VL_STATE(FlyHit, 0x07);
  // Each lets the kamikaze go first.
  VL_STATE(Death, 0x08);
  VL_STATE(AirToGround, 0x09);
  // The dive.
  VL_STATE(DiveAtEnemy, 0x0a) { return ChargeAtEnemy(chDive, cbCharge, stAwaitDive); }
  VL_STATE(AwaitDive, 0x0b) { return AwaitCharge(__eeInput, stDiveLanded); }
  VL_STATE(DiveLanded, 0x0c) { return ChargeLanded(chDive, stWaitAfterDive); }
  VL_STATE(WaitAfterDive, 0x0d) { return vl::OnTimer(*this, __eeInput, stDiveDone); }
  VL_STATE(DiveDone, 0x0e) { return vl::Done(*this); }
  // The shot on the ground, carrying or not.
  VL_STATE(GroundFire, 0x0f) { return BeginShot(shGround, stWaitGroundShot); }
  VL_STATE(WaitGroundShot, 0x10) { return vl::OnTimer(*this, __eeInput, stGroundShot); }
  VL_STATE(GroundShot, 0x11) { return LaunchShot(shGround, stWaitAfterGroundShot, [&] { FireShot(); }); }
  VL_STATE(WaitAfterGroundShot, 0x12) { return vl::OnTimer(*this, __eeInput, stGroundShotDone); }
  VL_STATE(GroundShotDone, 0x13) { return EndShot(stWaitGroundShotTail); }
  VL_STATE(WaitGroundShotTail, 0x14) { return vl::OnTimer(*this, __eeInput, stGroundFireDone); }
  VL_STATE(GroundFireDone, 0x15) { return vl::Done(*this); }
  // The leap on the ground.
  VL_STATE(GroundHit, 0x16) { return ChargeAtEnemy(chLeap, cbCharge, stAwaitLeap); }
  VL_STATE(AwaitLeap, 0x17) { return AwaitCharge(__eeInput, stLeapLanded); }
  VL_STATE(LeapLanded, 0x18) { return ChargeLanded(chLeap, stWaitAfterLeap); }
  VL_STATE(WaitAfterLeap, 0x19) { return vl::OnTimer(*this, __eeInput, stLeapDone); }
  VL_STATE(LeapDone, 0x1a) { return vl::Done(*this); }
};
