#pragma once
// What the flying enemies of the roster share, on the flying base: the numbers they use in the air (the
// twins of a variant's ground numbers, drawn after them, and how they climb), the look of each mode,
// the animations of a take-off and a landing with the collision box of each mode, and a body record of
// the air where it differs from the ground's. Eyeman.* is the example a new flying class copies.
#include <Vorlund/Enemies/Framework/EnemyFly.h>
#include <Vorlund/Enemies/Roster/RosterShape.h>

namespace vl::roster {

// The in-air twins of a variant's speeds and ranges (one not given is not written), and the flying
// base's climb.
struct AirVariant {
  Speeds speeds = {};
  Ranges ranges = {};
  std::optional<FLOAT> fClimbSpeed = {};  // up and down alike
  BOOL bClimbAtCloseRun = FALSE;          // up and down at the in-air close run speed it drew
  std::optional<FLOAT> tmRiseMin = {}, tmRiseMax = {};
  std::optional<FLOAT> fFlyingHeight = {};
};

// How it changes mode: the take-off and landing animations (none: a tick), the collision box of each
// mode (none: it keeps the one it has), and its body in the air (none: the variant's, as on the ground).
struct Flight {
  INDEX iTakeOffAnim = -1;
  INDEX iLandingAnim = -1;
  INDEX iAirBox = -1;
  INDEX iGroundBox = -1;
  std::optional<EntityInfo> eiAir = {};
};

// A shot: its animation, the waits before and after the launch; then it stands a moment.
struct Shot {
  INDEX iAnim = -1;
  FLOAT tmBefore = 0;
  FLOAT tmAfter = 0;
};

// A lunge (a dive or a leap) at the current enemy that strikes the first body it touches ahead (the
// framework's charge hit): the animation, played for its length, with its flags; the sound; how fast, as
// a factor of the close run speed of its mode; the hop up in its own frame of a leap; when the lunge
// stops; the wait after it.
struct Lunge {
  INDEX iAnim = -1;
  ULONG ulAnimFlags = AOF_ONCE;
  SLONG idSound = -1;
  FLOAT fSpeedFactor = 1;
  std::optional<FLOAT> fHop = {};
  FLOAT tmStop = 0;
  FLOAT tmAfter = 0;
};
// What the charge does to what it strikes: the damage, the angle off its heading it kicks at, the kick.
struct ChargeBlow {
  FLOAT fDamage = 0;
  ANGLE aAngle = 0;
  FLOAT fKick = 0;
};

// The in-air numbers, the speeds drawn in their order.
void SetUpAir(CEnemyFly &en, const AirVariant &av);
// Starts the animation once and gives its length; a tick without one.
FLOAT PlayModeChange(CEnemyFly &en, INDEX iAnim);

class VL_API Flyer : public Shape<CEnemyFly> {
public:
  virtual const Flight &RosterFlight() const = 0;
  // The look of the mode it is in now.
  const Look &ByMode(const Look &lkAir, const Look &lkGround) const { return m_bAirborne ? lkAir : lkGround; }

  void *GetEntityInfo() override {
    const Flight &fl = RosterFlight();
    if (m_bAirborne && fl.eiAir) return const_cast<EntityInfo *>(&*fl.eiAir);
    return Shape<CEnemyFly>::GetEntityInfo();
  }
  FLOAT GroundToAirAnim() override { return PlayModeChange(*this, RosterFlight().iTakeOffAnim); }
  FLOAT AirToGroundAnim() override { return PlayModeChange(*this, RosterFlight().iLandingAnim); }
  void ChangeCollisionToAir() override { ChangeBox(RosterFlight().iAirBox); }
  void ChangeCollisionToGround() override { ChangeBox(RosterFlight().iGroundBox); }

  void SetUpAir(const AirVariant &av) { vl::roster::SetUpAir(*this, av); }

  // The first step of a blow: with the current enemy beyond its reach the attack is put off a quarter
  // of a second instead; whether it was.
  BOOL PutOffBeyond(FLOAT fReach);
  // Whether the current enemy's feet are in the open air, not in water or lava; one that is not movable
  // has no content of its own and counts as in the open.
  BOOL EnemyStandsInTheOpen();

  // ---- steps of a shot: its animation and the wait before, the launch and the wait after, the stand and
  // a short wait before the attack ends.
  BOOL BeginShot(const Shot &sh, SLONG stWait) {
    StartModelAnim(sh.iAnim, AOF_ONCE);
    return vl::WaitFor(*this, sh.tmBefore, stWait);
  }
  template <class Launch> BOOL LaunchShot(const Shot &sh, SLONG stWait, Launch &&launch) {
    launch();
    return vl::WaitFor(*this, sh.tmAfter, stWait);
  }
  BOOL EndShot(SLONG stWait);

  // ---- steps of a charge: the start, the framework's charge hit (the step that calls it), the stand
  // and the wait after it.
  BOOL ChargeAtEnemy(const Lunge &ch, const ChargeBlow &cb, SLONG stAwait);
  BOOL AwaitCharge(const CEntityEvent &ee, SLONG stLanded) {
    return vl::CallThen(*this, ee, CEnemyBase::stChargeHitEnemy, stLanded);
  }
  BOOL ChargeLanded(const Lunge &ch, SLONG stWait) {
    StandingAnim();
    return vl::WaitFor(*this, ch.tmAfter, stWait);
  }

private:
  void ChangeBox(INDEX iBox) {
    if (iBox >= 0) ChangeCollisionBoxIndexWhenPossible(iBox);
  }
};

}  // namespace vl::roster
