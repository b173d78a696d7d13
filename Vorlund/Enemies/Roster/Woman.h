#pragma once
// The woman (a Ruzuviza Zuruz): a winged enemy that flies and walks, shoots and, near, dives at its target
// in the air or leaps at it on the ground. A carrier holds a live kamikaze under her body and lets it go
// when a player she sees comes within her drop range, or when she lands, dies or bursts; in the air she
// neither shoots nor dives while she carries it.
#include <Vorlund/Enemies/Framework/EnemyFly.h>
#include <Vorlund/Enemies/Roster/RosterShape.h>

class VL_API CWoman : public vl::roster::Shape<CEnemyFly> {
  VL_ENTITY_CLASS(CWoman, vl::roster::Shape<CEnemyFly>, 320)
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

  // One of her shots: its animation, the wait before it, where it leaves her, the wait after it.
  struct Shot {
    INDEX iAnim = 0;
    FLOAT tmWindUp = 0;
    FLOAT3D vLaunch = FLOAT3D(0, 0, 0);
    FLOAT tmAfter = 0;
  };
  // One of her charges: its animation, its speed as a factor of the close run speed of its mode, a hop
  // (none below 0) and the charge hit's damage, angle and kick.
  struct Charge {
    INDEX iAnim = 0;
    FLOAT fSpeedFactor = 1;
    FLOAT fHop = -1;
    FLOAT fDamage = 0;
    ANGLE aAngle = 0;
    FLOAT fKick = 0;
  };
  // Her attacks in the air and on the ground.
  static const Shot &FlyShot();
  static const Shot &GroundShot();
  static const Charge &Dive();
  static const Charge &Leap();
  // The record of her body in the air and on the ground.
  static const EntityInfo &AirBody();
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
  void Precache() override;
  void *GetEntityInfo() override;
  void PreMoving() override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  void BlowUp() override;
  FLOAT AirToGroundAnim() override;
  FLOAT GroundToAirAnim() override;
  void ChangeCollisionToAir() override;
  void ChangeCollisionToGround() override;

  void AttachKamikaze();
  // Lets the kamikaze go as a headman of its own; nothing when none hangs from her.
  void DropKamikaze();
  // A player she sees within her drop range makes her let it go.
  void DropOnSight();
  // Whether the current enemy stands in the open, where a dive may reach it; one that is not movable
  // keeps no content and counts as in the open.
  BOOL EnemyInTheOpen();

  // ---- states, in the order they run
  VL_MAIN();
  VL_STATE(WaitBeforeMainLoop, 0x1b) { return vl::OnTimer(*this, __eeInput, stStartMainLoop); }
  VL_STATE(StartMainLoop, 0x1c);
  // The shot in the air, never while she carries.
  VL_STATE(FlyFire, 0x00);
  VL_STATE(WaitFlyWindUp, 0x01) { return vl::OnTimer(*this, __eeInput, stFlyShoot); }
  VL_STATE(FlyShoot, 0x02) { return Shoot(FlyShot(), stWaitAfterFlyShot); }
  VL_STATE(WaitAfterFlyShot, 0x03) { return vl::OnTimer(*this, __eeInput, stFlyFireTail); }
  VL_STATE(FlyFireTail, 0x04) { return ShotTail(stWaitFlyFireTail); }
  VL_STATE(WaitFlyFireTail, 0x05) { return vl::OnTimer(*this, __eeInput, stFlyFireDone); }
  VL_STATE(FlyFireDone, 0x06) { return vl::Done(*this); }
  // Near in the air: a dive at a target in the open, a shot at one in water or lava.
  VL_STATE(FlyHit, 0x07);
  // Each lets the kamikaze go first.
  VL_STATE(Death, 0x08);
  VL_STATE(AirToGround, 0x09);
  // The dive.
  VL_STATE(DiveAtEnemy, 0x0a);
  VL_STATE(AwaitDive, 0x0b) { return vl::CallThen(*this, __eeInput, CEnemyBase::stChargeHitEnemy, stAfterDive); }
  VL_STATE(AfterDive, 0x0c) { return ChargeTail(stWaitAfterDive); }
  VL_STATE(WaitAfterDive, 0x0d) { return vl::OnTimer(*this, __eeInput, stDiveDone); }
  VL_STATE(DiveDone, 0x0e) { return vl::Done(*this); }
  // The shot on the ground, carrying or not.
  VL_STATE(GroundFire, 0x0f);
  VL_STATE(WaitGroundWindUp, 0x10) { return vl::OnTimer(*this, __eeInput, stGroundShoot); }
  VL_STATE(GroundShoot, 0x11) { return Shoot(GroundShot(), stWaitAfterGroundShot); }
  VL_STATE(WaitAfterGroundShot, 0x12) { return vl::OnTimer(*this, __eeInput, stGroundFireTail); }
  VL_STATE(GroundFireTail, 0x13) { return ShotTail(stWaitGroundFireTail); }
  VL_STATE(WaitGroundFireTail, 0x14) { return vl::OnTimer(*this, __eeInput, stGroundFireDone); }
  VL_STATE(GroundFireDone, 0x15) { return vl::Done(*this); }
  // The leap on the ground.
  VL_STATE(GroundHit, 0x16);
  VL_STATE(AwaitLeap, 0x17) { return vl::CallThen(*this, __eeInput, CEnemyBase::stChargeHitEnemy, stAfterLeap); }
  VL_STATE(AfterLeap, 0x18) { return ChargeTail(stWaitAfterLeap); }
  VL_STATE(WaitAfterLeap, 0x19) { return vl::OnTimer(*this, __eeInput, stLeapDone); }
  VL_STATE(LeapDone, 0x1a) { return vl::Done(*this); }

  // The steps her two shots and her two charges share.
  BOOL WindUp(const Shot &sh, SLONG stWait);
  BOOL Shoot(const Shot &sh, SLONG stWait);
  BOOL ShotTail(SLONG stWait);
  // Starts the charge along the direction (in world axes) and goes on to the step that makes it.
  BOOL StartCharge(const Charge &ch, const FLOAT3D &vDirection, FLOAT fCloseRunSpeed, SLONG stCharge);
  BOOL ChargeTail(SLONG stWait);
};
