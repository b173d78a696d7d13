// The player's body as the animator moves it, driven as the player and its weapons drive it: the legs by
// the way the player moves, the jump's one-tick window, the landing and crouch that hold the legs, the
// body by the weapon's group, the firing that holds it, the idle clock; and the motions the view takes
// on: the walking and strafing bank, the breathing, the soft eyes over a step, the body and head that
// lean after the view.
#include "PlayerHarness.h"
#include <Vorlund/Player/PlayerAppearance.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Player/PlayerSettings.h>
#include <cmath>
#include <fstream>
#include <ostream>

namespace {

// The tick length as FLOAT, used to turn seconds into a whole number of ticks. Twenty ticks make a
// second here, so one tick is 0.05 s.
constexpr FLOAT tmTick = (FLOAT)CTimer::TickQuantum;

class AnimatorBodyTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;
  CPlayerAnimator *m_ppa = nullptr;

  // The order matters: the class file must be on disk before the level and the player that need
  // it, and the appearance must be set before GetBody can find a body. The motion state is put in
  // by hand last, after the ticks have run.
  void SetUp() override {
    PlayerTest::SetUp();
    // The module's own animator, not the recording stand-in the player's tests get.
    std::filesystem::create_directories(m_pathWrite / "Classes");
    std::ofstream(m_pathWrite / "Classes" / "PlayerAnimator.ecl") << "library Vorlund\nclass CPlayerAnimator\n";
    Level(Floor());
    m_ppl = Join();
    CTString strName;
    SetPlayerAppearance(m_ppl->GetModelObject(), nullptr, strName, FALSE);
    // The render model gets the same appearance as the player's own model object, but the tests
    // read the legs from the latter.
    SetPlayerAppearance(&m_ppl->m_moRender, &m_ppl->en_pcCharacter, strName, FALSE);
    m_ppa = vl::OfClass<CPlayerAnimator>(m_ppl->m_penPlayerAnimator);
    ASSERT_NE(m_ppa, nullptr);
    ASSERT_NE(m_ppa->GetBody(), nullptr);
    // Started as a spawn starts it, and a second into the level standing on the floor.
    m_ppa->Initialize();
    m_ppa->Stand();
    // The clock moves a second away from zero, so a last activity of 0 differs from Now() in the
    // idle tests.
    m_pwo->RunTicks(20);
    // The reference entity stands for the ground under the player. The air test clears it to make
    // the legs keep their jump.
    m_ppl->en_penReference = Named("Floor");
    // A jump time well before Now() keeps both the jump's tick window and the soft eyes'
    // just-jumped check out of tests that don't set one.
    m_ppl->en_tmJumped = -1;
    // With a factor of 1 the view takes the current tick's values and nothing of the previous
    // ones. Tests of the interpolation set their own factor.
    _pTimer->tm_fLerpFactor = 1.0f;
  }
  // The breathing strength and the timer's factor are globals that outlive the fixture, so a value
  // left by one test would reach the next.
  void TearDown() override {
    plr_fBreathingStrength = 0.0f;
    _pTimer->tm_fLerpFactor = 1.0f;
    PlayerTest::TearDown();
  }

  static FLOAT Now() { return (FLOAT)_pTimer->CurrentTick(); }
  INDEX Legs() const { return m_ppl->GetModelObject()->GetAnim(); }
  INDEX Body() const { return m_ppa->GetBody()->GetAnim(); }
  // Only the weapon number changes. No draw or put-away runs, so the body keeps its animation
  // until the test asks for another.
  void Weapon(WeaponType wt) { Weapons(m_ppl)->m_iCurrentWeapon = wt; }
  // The player's wish and its real motion (absolute; the player faces -z), and its heading speed.
  void Move(const FLOAT3D &vWish, const FLOAT3D &vVelocity, ANGLE fHeading = 0) {
    // The wish is in the player's own axes while the velocity is in the world's. They agree only
    // at heading 0, which is why MoveAt can pass one vector for both.
    m_ppl->en_vDesiredTranslationRelative = vWish;
    m_ppl->en_vCurrentTranslationAbsolute = vVelocity;
    m_ppl->en_aDesiredRotationRelative = ANGLE3D(fHeading, 0, 0);
  }
  // Moving as it wishes.
  void MoveAt(const FLOAT3D &v) { Move(v, v); }
  // Runs ticks with the player standing idle, as its own actions and hooks run them.
  void RunFor(FLOAT tm) {
    // The added half rounds to the nearest tick, since a FLOAT division such as 0.6 / 0.05 may
    // land just under 12 and would otherwise lose a tick.
    for (INDEX i = 0; i < INDEX(tm / tmTick + 0.5f); i++) Tick();
  }
  // One moving tick of the player's hooks, with the player moved by hand between them.
  void MoveBy(const FLOAT3D &vStep) {
    // The old values must be stored before the step is animated, so that m_fEyeOffsetPrev holds
    // the offset from before this tick.
    m_ppa->StoreLast();
    CPlacement3D pl = m_ppl->GetPlacement();
    pl.pl_PositionVector += vStep;
    m_ppl->SetPlacement(pl);
    m_ppa->AnimateSoftEyes();
  }
  // The default view is level at a height of 1.8, so anything beyond that in the result was added
  // by ChangeView, which alters the placement it is given.
  CPlacement3D View(const CPlacement3D &pl = CPlacement3D(FLOAT3D(0, 1.8f, 0), ANGLE3D(0, 0, 0))) {
    CPlacement3D plView = pl;
    m_ppa->ChangeView(plView);
    return plView;
  }
  // The length of the event record now, to be passed to Received so that events recorded earlier
  // are not counted.
  size_t EventMark() const { return _pRecorder->rec_aeEvents.size(); }
  // Counts the recorded events from iFrom on whose receiver and code both match. The receiver is
  // compared by entity ID, as that is what the record holds.
  INDEX Received(size_t iFrom, const CEntity *pen, SLONG slCode) const {
    INDEX ct = 0;
    const auto &ae = _pRecorder->rec_aeEvents;
    for (size_t i = iFrom; i < ae.size(); i++) ct += ae[i].slReceiver == (SLONG)pen->en_ulID && ae[i].slCode == slCode;
    return ct;
  }
};

// ---- legs

struct LegsCase {
  const char *strName;
  // GoogleTest finds this by argument lookup and prints the case's name in a failure rather than
  // the bytes of the struct.
  friend void PrintTo(const LegsCase &c, std::ostream *os) { *os << c.strName; }
  // The defaults describe a player standing still on dry land, so a case names only what differs.
  // iLegs has no default and is given by each case.
  BOOL bCrouched = FALSE;
  BOOL bInWater = FALSE;
  FLOAT3D vWish = FLOAT3D(0, 0, 0);
  FLOAT3D vVelocity = FLOAT3D(0, 0, 0);
  ANGLE fHeading = 0;
  // The index of the animation expected on the player's own model, not on the attached body.
  INDEX iLegs;
};

class AnimatorLegsTest : public AnimatorBodyTest, public ::testing::WithParamInterface<LegsCase> {};

TEST_P(AnimatorLegsTest, TheLegsPlayWhatTheWayThePlayerMovesAsksFor) {
  const LegsCase &c = GetParam();
  // The flags are set directly because Crouch() would also start a wait that holds the legs at the
  // crouching animation, and the posture's own choice would not be seen.
  m_ppa->m_bCrouched = c.bCrouched;
  m_ppa->m_bInWater = c.bInWater;
  Move(c.vWish, c.vVelocity, c.fHeading);
  m_ppa->AnimatePlayer();
  EXPECT_EQ(Legs(), c.iLegs);
}

// On land a speed of 6 runs and 3 walks, while in water 1.5 swims and 0.5 treads. Crouched legs
// use one animation for each direction, so a wish of 6 still gives the crouched 15.
INSTANTIATE_TEST_SUITE_P(
    Postures, AnimatorLegsTest,
    ::testing::Values(
        LegsCase{.strName = "StandingStill", .iLegs = 1},
        LegsCase{.strName = "RunningForward", .vWish = FLOAT3D(0, 0, -6), .vVelocity = FLOAT3D(0, 0, -6), .iLegs = 8},
        LegsCase{.strName = "RunningBack", .vWish = FLOAT3D(0, 0, 6), .vVelocity = FLOAT3D(0, 0, 6), .iLegs = 3},
        LegsCase{.strName = "WalkingForward", .vWish = FLOAT3D(0, 0, -3), .vVelocity = FLOAT3D(0, 0, -3), .iLegs = 9},
        LegsCase{.strName = "WalkingBack", .vWish = FLOAT3D(0, 0, 3), .vVelocity = FLOAT3D(0, 0, 3), .iLegs = 2},
        // Both the wish and the real motion must pass a speed: against a wall the legs stand.
        LegsCase{.strName = "PushingAWall", .vWish = FLOAT3D(0, 0, -6), .vVelocity = FLOAT3D(0, 0, -0.5f), .iLegs = 1},
        LegsCase{.strName = "WishingFastMovingSlowly", .vWish = FLOAT3D(0, 0, -6), .vVelocity = FLOAT3D(0, 0, -3), .iLegs = 9},
        LegsCase{.strName = "TurningLeft", .fHeading = 30, .iLegs = 6},
        LegsCase{.strName = "TurningRight", .fHeading = -30, .iLegs = 7},
        LegsCase{.strName = "TurningTooSlowly", .fHeading = 0.5f, .iLegs = 1},
        LegsCase{.strName = "CrouchedStill", .bCrouched = TRUE, .iLegs = 12},
        LegsCase{.strName = "CrouchedRunning", .bCrouched = TRUE, .vWish = FLOAT3D(0, 0, -6), .vVelocity = FLOAT3D(0, 0, -6), .iLegs = 15},
        LegsCase{.strName = "CrouchedBack", .bCrouched = TRUE, .vWish = FLOAT3D(0, 0, 3), .vVelocity = FLOAT3D(0, 0, 3), .iLegs = 16},
        LegsCase{.strName = "CrouchedTurningLeft", .bCrouched = TRUE, .fHeading = 30, .iLegs = 13},
        LegsCase{.strName = "CrouchedTurningRight", .bCrouched = TRUE, .fHeading = -30, .iLegs = 14},
        LegsCase{.strName = "Swimming", .bInWater = TRUE, .vWish = FLOAT3D(0, 0, -1.5f), .vVelocity = FLOAT3D(0, 0, -1.5f), .iLegs = 17},
        LegsCase{.strName = "Treading", .bInWater = TRUE, .vWish = FLOAT3D(0, 0, -0.5f), .vVelocity = FLOAT3D(0, 0, -0.5f), .iLegs = 18}),
    [](const auto &info) { return std::string(info.param.strName); });

TEST_F(AnimatorBodyTest, TheVelocityIsReadInThePlayersOwnAxes) {
  // Facing +x (heading -90), a run along +x is a run forwards.
  CPlacement3D pl = m_ppl->GetPlacement();
  pl.pl_OrientationAngle = ANGLE3D(-90, 0, 0);
  m_ppl->SetPlacement(pl);
  // Turned by -90, the world velocity (6, 0, 0) becomes (0, 0, -6) in the player's axes and agrees
  // with the wish. Read unturned, it would have no forward part and the run, 8, would not be
  // chosen.
  Move(FLOAT3D(0, 0, -6), FLOAT3D(6, 0, 0));
  m_ppa->AnimatePlayer();
  EXPECT_EQ(Legs(), 8);
}

struct JumpCase {
  const char *strName;
  friend void PrintTo(const JumpCase &c, std::ostream *os) { *os << c.strName; }
  // Counted back from Now(), so a negative value puts the jump in the future.
  INDEX iTicksAgo;
  BOOL bJumps;
};

class AnimatorJumpTest : public AnimatorBodyTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(AnimatorJumpTest, AJumpIsSeenOnlyWithinTheTickItStarted) {
  const JumpCase &c = GetParam();
  m_ppl->en_tmJumped = Now() - c.iTicksAgo * CTimer::TickQuantum;
  // Three seconds back is old enough to tell a reset from no reset, yet short of the ten seconds
  // at which the idle clock would be set again by itself.
  m_ppa->m_tmLastActivity = Now() - 3;
  m_ppa->AnimatePlayer();
  EXPECT_EQ(Legs(), c.bJumps ? 4 : 1);
  EXPECT_EQ(m_ppa->m_bOnGround, (BOOL)!c.bJumps);
  // A jump counts as activity and sets the clock to Now(). Without one the player stands still, so
  // the clock must stay three seconds back.
  EXPECT_EQ(m_ppa->m_tmLastActivity == Now(), c.bJumps);
}

// The window takes in the current tick and the one before it. Two ticks ago is too old, and a time
// still ahead is not a jump either.
INSTANTIATE_TEST_SUITE_P(Window, AnimatorJumpTest,
                         ::testing::Values(JumpCase{"Now", 0, TRUE}, JumpCase{"ATickAgo", 1, TRUE},
                                           JumpCase{"TwoTicksAgo", 2, FALSE}, JumpCase{"NextTick", -1, FALSE}),
                         [](const auto &info) { return std::string(info.param.strName); });

TEST_F(AnimatorBodyTest, InTheAirTheLegsKeepTheJumpUntilTheyLand) {
  m_ppl->en_tmJumped = Now();
  m_ppa->AnimatePlayer();
  ASSERT_EQ(Legs(), 4);
  // With no ground under the player a forward run must not replace the jump animation, even though
  // wish and velocity both pass the running speed.
  m_ppl->en_penReference = nullptr;
  MoveAt(FLOAT3D(0, 0, -6));
  m_ppa->AnimatePlayer();
  EXPECT_EQ(Legs(), 4);
  EXPECT_FALSE(m_ppa->m_bWalkBob);  // no bobbing in the air
  // No tick has passed, so en_tmJumped still equals Now(), yet a landing is expected and not a
  // second jump, because the player was already off the ground.
  m_ppl->en_penReference = Named("Floor");
  m_ppa->AnimatePlayer();
  EXPECT_EQ(Legs(), 5);
  EXPECT_TRUE(m_ppa->m_bOnGround);
  EXPECT_TRUE(m_ppa->m_bLandingWait);
}

// The landing, a crouch and a rise each hold the legs for their length (1 s in the player's model): the
// ground's choice comes only after their reminders.
struct HoldCase {
  const char *strName;
  friend void PrintTo(const HoldCase &c, std::ostream *os) { *os << c.strName; }
  // A plain function pointer is enough, as the lambdas that start each hold capture nothing.
  void (*pStart)(CPlayerAnimator &);
  INDEX iHeld;
  INDEX iAfter;  // running forwards once the hold is over
};

class AnimatorHoldTest : public AnimatorBodyTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(AnimatorHoldTest, TheLegsWaitForTheirAnimationBeforeChoosingAgain) {
  const HoldCase &c = GetParam();
  c.pStart(*m_ppa);
  // For the landing this call starts the hold, since it finds the ground again with m_bOnGround
  // cleared. For the crouch and the rise the legs are already set and the call must leave them
  // alone.
  m_ppa->AnimatePlayer();
  ASSERT_EQ(Legs(), c.iHeld);
  // Ten ticks, half of the one-second hold, so the run asked for next must still be refused.
  RunFor(0.5f);
  MoveAt(FLOAT3D(0, 0, -6));
  m_ppa->AnimatePlayer();
  EXPECT_EQ(Legs(), c.iHeld);
  // Twelve more ticks make 1.1 s since the start, past the reminder that ends the hold.
  RunFor(0.6f);
  // The motion is set again because the ticks ran the player's own actions, which leave it
  // standing idle.
  MoveAt(FLOAT3D(0, 0, -6));
  m_ppa->AnimatePlayer();
  EXPECT_EQ(Legs(), c.iAfter);
  EXPECT_FALSE(m_ppa->m_bLandingWait);
  // The waits are counted, so every crouch or rise started must be matched by its reminder before
  // the legs are free again.
  EXPECT_EQ(m_ppa->m_ctCrouchWaits, 0);
  EXPECT_EQ(m_ppa->m_ctRiseWaits, 0);
}

// After the crouch the player is still crouched, so the same run gives 15 there and 8 after a
// landing or a rise.
INSTANTIATE_TEST_SUITE_P(
    Holds, AnimatorHoldTest,
    ::testing::Values(HoldCase{"Landing", [](CPlayerAnimator &pa) { pa.m_bOnGround = FALSE; }, 5, 8},
                      HoldCase{"Crouching", [](CPlayerAnimator &pa) { pa.Crouch(); }, 10, 15},
                      HoldCase{"Rising", [](CPlayerAnimator &pa) { pa.Rise(); }, 11, 8}),
    [](const auto &info) { return std::string(info.param.strName); });

TEST_F(AnimatorBodyTest, PosturesSetTheLegsAndWhereTheyAre) {
  m_ppa->Crouch();
  EXPECT_TRUE(m_ppa->m_bCrouched);
  EXPECT_EQ(m_ppa->m_ctCrouchWaits, 1);
  // The crouch's wait is still open here. Swim sets the legs itself, so the wait does not hold
  // them back, and it takes the player out of the crouch.
  m_ppa->Swim();
  EXPECT_EQ(Legs(), 17);
  EXPECT_TRUE(m_ppa->m_bInWater);
  EXPECT_FALSE(m_ppa->m_bCrouched);
  m_ppa->Stand();
  EXPECT_EQ(Legs(), 1);
  EXPECT_FALSE(m_ppa->m_bInWater);
  // Fall uses the same animation as a jump and leaves the ground flag cleared, so the next
  // AnimatePlayer with ground underfoot would treat it as a landing.
  m_ppa->Fall();
  EXPECT_EQ(Legs(), 4);
  EXPECT_FALSE(m_ppa->m_bOnGround);
}

TEST_F(AnimatorBodyTest, WithTheAnimationOffNothingMoves) {
  m_ppa->m_bAnimationOff = TRUE;
  // Running forwards would normally set the idle clock to Now(), so the old value is kept to show
  // that AnimatePlayer did nothing at all.
  const FLOAT tmActivity = m_ppa->m_tmLastActivity;
  MoveAt(FLOAT3D(0, 0, -6));
  m_ppa->AnimatePlayer();
  m_ppa->Crouch();
  m_ppa->Swim();
  m_ppa->Fall();
  EXPECT_EQ(Legs(), 1);
  EXPECT_FALSE(m_ppa->m_bCrouched);
  EXPECT_FALSE(m_ppa->m_bInWater);
  EXPECT_TRUE(m_ppa->m_bOnGround);
  EXPECT_EQ(m_ppa->m_ctCrouchWaits, 0);
  EXPECT_EQ(m_ppa->m_tmLastActivity, tmActivity);
}

// ---- idle

TEST_F(AnimatorBodyTest, TenSecondsWithoutActivityBoreTheWeaponsOnce) {
  // Exactly ten seconds is not yet idle: the clock would have been set again with the send.
  m_ppa->m_tmLastActivity = Now() - 10.0f;
  m_ppa->AnimatePlayer();
  EXPECT_EQ(m_ppa->m_tmLastActivity, Now() - 10.0f);

  m_ppa->m_tmLastActivity = Now() - 10.1f;
  // The mark is taken before the call that sends, so an earlier event to the same weapons cannot
  // be counted.
  const size_t iMark = EventMark();
  m_ppa->AnimatePlayer();
  EXPECT_EQ(m_ppa->m_tmLastActivity, Now());
  // A tick is run before the record is read, to let the event reach the weapons.
  m_pwo->RunTick();
  EXPECT_EQ(Received(iMark, Weapons(m_ppl), EBoringWeapon::Code), 1);
}

TEST_F(AnimatorBodyTest, TurningOrMovingResetsTheIdleClock) {
  // Both signs are tried, since a turn to either side has to count as activity.
  for (const ANGLE fHeading : {0.02f, -0.02f}) {
    m_ppa->m_tmLastActivity = 0;
    Move(FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0), fHeading);
    m_ppa->AnimatePlayer();
    EXPECT_EQ(m_ppa->m_tmLastActivity, Now()) << fHeading;
  }
  m_ppa->m_tmLastActivity = Now() - 3;
  // This wish is only about 0.0064 long, too small to count as moving, so the clock stays where it
  // was.
  Move(FLOAT3D(0.005f, 0, 0.004f), FLOAT3D(0, 0, 0));
  m_ppa->AnimatePlayer();
  EXPECT_EQ(m_ppa->m_tmLastActivity, Now() - 3);
}

// ---- the upper body

struct BodyCase {
  const char *strName;
  friend void PrintTo(const BodyCase &c, std::ostream *os) { *os << c.strName; }
  WeaponType wt;
  BOOL bInWater;
  // The animation BodyStillAnimation is expected to choose for this weapon, on land or in water.
  INDEX iStill;
  INDEX iFire5;  // FireAnimation(5, ...)
};

class AnimatorBodyGroupTest : public AnimatorBodyTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(AnimatorBodyGroupTest, TheBodyPlaysTheAnimationOfItsWeaponsGroup) {
  const BodyCase &c = GetParam();
  Weapon(c.wt);
  m_ppa->m_bInWater = c.bInWater;
  m_ppa->BodyStillAnimation();
  EXPECT_EQ(Body(), c.iStill);
  // The caller gives the land animation and FireAnimation moves it to the swimming set of the
  // weapon's group. The Colt's 5 becomes 11 in water, the laser's 10, and without a weapon it
  // stays 5.
  m_ppa->FireAnimation(5, AOF_LOOPING);
  EXPECT_EQ(Body(), c.iFire5);
}

// The swimming animations lie six after the land ones for the pistols and five after for the long
// and heavy weapons: still is 1 and 7 for the Colt, 23 for the minigun and 28 for the chainsaw.
// With no weapon, water changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Groups, AnimatorBodyGroupTest,
    ::testing::Values(BodyCase{"None", WEAPON_NONE, FALSE, 48, 5}, BodyCase{"NoneInWater", WEAPON_NONE, TRUE, 48, 5},
                      BodyCase{"Knife", WEAPON_KNIFE, FALSE, 1, 5}, BodyCase{"ColtInWater", WEAPON_COLT, TRUE, 7, 11},
                      BodyCase{"DoubleColtInWater", WEAPON_DOUBLECOLT, TRUE, 7, 11},
                      BodyCase{"Shotgun", WEAPON_SINGLESHOTGUN, FALSE, 13, 5},
                      BodyCase{"LaserInWater", WEAPON_LASER, TRUE, 18, 10},
                      BodyCase{"Minigun", WEAPON_MINIGUN, FALSE, 23, 5},
                      BodyCase{"ChainsawInWater", WEAPON_CHAINSAW, TRUE, 28, 10},
                      BodyCase{"CannonInWater", WEAPON_IRONCANNON, TRUE, 28, 10}),
    [](const auto &info) { return std::string(info.param.strName); });

// The body is first brought to a known animation, so that its staying at 1 shows the call changed
// nothing.
TEST_F(AnimatorBodyTest, AWeaponOutsideTheTablePlaysNothing) {
  Weapon(WEAPON_COLT);
  m_ppa->BodyStillAnimation();
  ASSERT_EQ(Body(), 1);
  Weapons(m_ppl)->m_iCurrentWeapon = WeaponType(15);
  m_ppa->BodyPushAnimation();
  EXPECT_EQ(Body(), 1);
}

TEST_F(AnimatorBodyTest, ALoopingShotHoldsTheBodyUntilTheWeaponsLetGo) {
  Weapon(WEAPON_MINIGUN);
  // A timed end would create a reminder entity, so an unchanged count of created entities shows
  // that none was started.
  const size_t iCreated = _pRecorder->rec_aeCreated.size();
  m_ppa->FireAnimation(30, AOF_LOOPING);
  EXPECT_EQ(_pRecorder->rec_aeCreated.size(), iCreated);  // no reminder: nothing ends it by time
  // Twice the length of a single shot's animation, so an end by time would have shown.
  RunFor(2.0f);
  EXPECT_TRUE(m_ppa->m_bFiringAnim);
  // While m_bFiringAnim is set a request for the still animation is ignored, and the body stays at
  // 30. The same request after FireAnimationOff gives the minigun's 23.
  m_ppa->BodyStillAnimation();
  EXPECT_EQ(Body(), 30);
  m_ppa->FireAnimationOff();
  EXPECT_FALSE(m_ppa->m_bFiringAnim);
  m_ppa->BodyStillAnimation();
  EXPECT_EQ(Body(), 23);
}

TEST_F(AnimatorBodyTest, APutAwayEndsAShotAndHoldsTheBodyUntilADraw) {
  Weapon(WEAPON_MINIGUN);
  m_ppa->FireAnimation(30, AOF_LOOPING);
  // The put-away swaps one hold for another: the firing flag goes and m_bBodyAnimHeld comes. The
  // still animation is therefore refused as before, now for the sake of 24.
  m_ppa->BodyPushAnimation();
  EXPECT_FALSE(m_ppa->m_bFiringAnim);
  EXPECT_TRUE(m_ppa->m_bBodyAnimHeld);
  EXPECT_EQ(Body(), 24);
  m_ppa->BodyStillAnimation();
  EXPECT_EQ(Body(), 24);
}

TEST_F(AnimatorBodyTest, ASecondSingleShotMovesTheEndSoTheFirstReminderLeavesTheBodyFiring) {
  Weapon(WEAPON_SINGLESHOTGUN);
  m_ppa->FireAnimation(16, 0);
  EXPECT_FLOAT_EQ(m_ppa->m_tmFiringAnimEnd, Now() + 1.0f);
  RunFor(0.5f);
  // If the shots come at 0 and 0.5 s, the end moves from 1.0 to 1.5. The first reminder arrives at
  // 1.0, before that end, and must change nothing. By 1.1 the body still fires, and by 1.6 the
  // second reminder has ended it.
  m_ppa->FireAnimation(16, 0);
  const FLOAT tmEnd = m_ppa->m_tmFiringAnimEnd;
  EXPECT_FLOAT_EQ(tmEnd, Now() + 1.0f);
  RunFor(0.6f);  // past the first shot's end
  EXPECT_TRUE(m_ppa->m_bFiringAnim);
  RunFor(0.5f);  // past the second's
  EXPECT_FALSE(m_ppa->m_bFiringAnim);
}

TEST_F(AnimatorBodyTest, ADrawHoldsTheBodyForItsLengthButDrawingNothingHoldsNothing) {
  Weapon(WEAPON_TOMMYGUN);
  m_ppa->BodyPushAnimation();
  // The draw takes over the hold left by the put-away and keeps it for the length of its own
  // animation, so the body is free only after that second.
  m_ppa->BodyPullAnimation();
  EXPECT_EQ(Body(), 15);
  EXPECT_TRUE(m_ppa->m_bBodyAnimHeld);
  EXPECT_EQ(m_ppa->m_fBodyAnimLength, 1.0f);
  RunFor(1.1f);
  EXPECT_FALSE(m_ppa->m_bBodyAnimHeld);

  Weapon(WEAPON_NONE);
  m_ppa->BodyPushAnimation();
  // With no weapon there is no draw to wait for. The body goes straight to 48 and no hold may
  // remain, even right after a put-away.
  m_ppa->BodyPullAnimation();
  EXPECT_EQ(Body(), 48);
  EXPECT_FALSE(m_ppa->m_bBodyAnimHeld);
}

TEST_F(AnimatorBodyTest, ADrawReplacesTheModelsOfAWeaponAtTheSamePlace) {
  Weapon(WEAPON_MINIGUN);
  m_ppa->BodyPullAnimation();
  ASSERT_NE(m_ppa->GetBody()->GetAttachmentModel(10), nullptr);
  // The name is copied out because the next draw replaces the model at this attachment.
  const CTFileName fnmMinigun = m_ppa->GetBody()->GetAttachmentModel(10)->amo_moModelObject.mo_fnmModel;
  // The chainsaw hangs at the same attachment, 10, as the minigun, so the place being filled
  // proves nothing and the model's file name must differ.
  Weapon(WEAPON_CHAINSAW);
  m_ppa->BodyPushAnimation();
  m_ppa->BodyPullAnimation();
  ASSERT_NE(m_ppa->GetBody()->GetAttachmentModel(10), nullptr);
  EXPECT_NE(m_ppa->GetBody()->GetAttachmentModel(10)->amo_moModelObject.mo_fnmModel, fnmMinigun);
  EXPECT_EQ(m_ppa->m_iAttachedWeapon, WEAPON_CHAINSAW);
}

// ---- banking

TEST_F(AnimatorBodyTest, TheWalkingPhaseSwingsBetweenItsEnds) {
  m_ppa->m_bWalkBob = TRUE;
  std::vector<FLOAT> afPhase;
  for (INDEX i = 0; i < 8; i++) {
    // Each tick adds 0.35 up to the end at 1, where 0.7 + 0.35 is cut to 1.0, and then the phase
    // runs back by 0.35 a tick through zero.
    m_ppa->AnimateBanking();
    afPhase.push_back(m_ppa->m_fWalkBob);
  }
  const FLOAT afExpected[] = {0.35f, 0.7f, 1.0f, 0.65f, 0.3f, -0.05f, -0.4f, -0.75f};
  for (INDEX i = 0; i < 8; i++) EXPECT_NEAR(afPhase[i], afExpected[i], 1e-5f) << i;
  // Stopped, it returns to 0 by a tenth a tick and stays there.
  m_ppa->m_bWalkBob = FALSE;
  // Seven tenths bring -0.75 to -0.05. The eighth would overshoot to 0.05 and must stop at exactly
  // 0, hence the exact comparison after it.
  for (INDEX i = 0; i < 7; i++) m_ppa->AnimateBanking();
  EXPECT_NEAR(m_ppa->m_fWalkBob, -0.05f, 1e-5f);
  m_ppa->AnimateBanking();
  EXPECT_EQ(m_ppa->m_fWalkBob, 0.0f);
  m_ppa->AnimateBanking();
  EXPECT_EQ(m_ppa->m_fWalkBob, 0.0f);
}

TEST_F(AnimatorBodyTest, StrafingLeansTheViewAndTheLeanReturns) {
  MoveAt(FLOAT3D(-3, 0, 0));
  m_ppa->AnimatePlayer();
  ASSERT_TRUE(m_ppa->m_bStrafeLeft);
  ASSERT_FALSE(m_ppa->m_bStrafeRight);
  // The lean grows by 0.4 a tick: 0.4, 0.8, then 1.0, where it stops, so the fourth tick shows the
  // limit holding.
  for (INDEX i = 0; i < 4; i++) m_ppa->AnimateBanking();
  EXPECT_EQ(m_ppa->m_fStrafeBank, 1.0f);
  MoveAt(FLOAT3D(3, 0, 0));
  m_ppa->AnimatePlayer();
  ASSERT_TRUE(m_ppa->m_bStrafeRight);
  // From 1.0 to the opposite limit takes five ticks of 0.4, and the sixth shows that it goes no
  // further.
  for (INDEX i = 0; i < 6; i++) m_ppa->AnimateBanking();
  EXPECT_EQ(m_ppa->m_fStrafeBank, -1.0f);
  MoveAt(FLOAT3D(0, 0, 0));
  m_ppa->AnimatePlayer();
  ASSERT_FALSE(m_ppa->m_bWalkBob);
  m_ppa->AnimateBanking();
  EXPECT_NEAR(m_ppa->m_fStrafeBank, -0.6f, 1e-5f);
  // From -0.6 the lean goes to -0.2 and then to exactly 0 without swinging over to the other side.
  for (INDEX i = 0; i < 3; i++) m_ppa->AnimateBanking();
  EXPECT_EQ(m_ppa->m_fStrafeBank, 0.0f);
}

TEST_F(AnimatorBodyTest, WithoutBobbingNeitherWalkNorStrafeReachesTheViewButTheEyesDo) {
  for (const BOOL bNoBobbing : {FALSE, TRUE}) {
    // Both settings run in one test, so the phase and lean of the first pass must be cleared
    // before the second.
    m_ppa->Initialize();
    if (bNoBobbing) m_ppl->GetSettings()->ps_ulFlags |= PSF_NOBOBBING;
    else m_ppl->GetSettings()->ps_ulFlags &= ~PSF_NOBOBBING;
    // A diagonal move walks and strafes at once, so both banks are exercised together.
    MoveAt(FLOAT3D(-3, 0, -3));
    m_ppa->AnimatePlayer();
    for (INDEX i = 0; i < 2; i++) {
      m_ppa->StoreLast();
      m_ppa->AnimateBanking();
    }
    // Both the previous and the current offset are set, so the eyes sit at -0.2 whatever the
    // factor, and 1.8 becomes 1.6 with or without bobbing.
    m_ppa->m_fEyeOffsetPrev = m_ppa->m_fEyeOffset = -0.2f;
    const CPlacement3D pl = View();
    EXPECT_NEAR(pl.pl_PositionVector(2), 1.6f, 1e-5f) << bNoBobbing;
    if (bNoBobbing) {
      EXPECT_EQ(m_ppa->m_fWalkBob, 0.0f);
      EXPECT_EQ(m_ppa->m_fStrafeBank, 0.0f);
      EXPECT_EQ(pl.pl_OrientationAngle(3), 0.0f);
    } else {
      // 0.7 x 0.7 x 0.25 of the walk and 0.8 of the lean.
      EXPECT_NEAR(pl.pl_OrientationAngle(3), 0.1225f + 0.8f, 1e-5f);
    }
  }
}

TEST_F(AnimatorBodyTest, TheViewsBankIsInterpolatedBetweenTicksAndKeptWithinFiveDegrees) {
  m_ppa->m_fWalkBobPrev = 0.0f;
  m_ppa->m_fWalkBob = -1.0f;
  m_ppa->m_fStrafeBankPrev = 0.0f;
  m_ppa->m_fStrafeBank = 1.0f;
  _pTimer->tm_fLerpFactor = 0.5f;
  // -(0.5 x 0.5 x 0.25) + 0.5
  EXPECT_NEAR(View().pl_OrientationAngle(3), 0.4375f, 1e-5f);
  // Far beyond any real phase, so that the sum certainly passes the limit and the view's bank must
  // come out as exactly 5.
  m_ppa->m_fWalkBob = 1000.0f;
  _pTimer->tm_fLerpFactor = 1.0f;
  EXPECT_EQ(View().pl_OrientationAngle(3), 5.0f);
}

// ---- breathing and sway

TEST_F(AnimatorBodyTest, WithoutBreathingStrengthTheViewDoesNotBreathe) {
  for (INDEX iTick : {21, 25, 33, 230}) {
    // Only the clock is set and no ticks run, so the breathing can be read at several moments with
    // nothing else in the level moving.
    _pTimer->tm_iTick = iTick;
    for (const FLOAT fLerp : {0.0f, 0.3f, 1.0f}) {
      _pTimer->tm_fLerpFactor = fLerp;
      plr_fBreathingStrength = 0.0f;
      EXPECT_EQ(View().pl_PositionVector(2), 1.8f) << iTick << " " << fLerp;
      plr_fBreathingStrength = 1.0f;
      // Read after the tick and the factor are set, since the breathing follows the interpolated
      // time and not the whole tick.
      const FLOAT T = (FLOAT)_pTimer->GetLerpedCurrentTick();
      EXPECT_NEAR(View().pl_PositionVector(2), 1.8f + std::sin(1.5f * T) * 0.05f, 1e-5f);
    }
  }
}

TEST_F(AnimatorBodyTest, InWaterTheViewSwaysEachAngleAtItsOwnPace) {
  m_ppa->m_bInWater = TRUE;
  const FLOAT T = (FLOAT)_pTimer->GetLerpedCurrentTick();
  // The heading and pitch start away from zero to show that the sway is added to the view and does
  // not replace its angles.
  const CPlacement3D pl = View(CPlacement3D(FLOAT3D(0, 1.8f, 0), ANGLE3D(10, 20, 0)));
  EXPECT_NEAR(pl.pl_OrientationAngle(1), 10 + 2 * std::sin(0.9f * T), 1e-4f);
  EXPECT_NEAR(pl.pl_OrientationAngle(2), 20 + 2 * std::sin(1.7f * T), 1e-4f);
  EXPECT_NEAR(pl.pl_OrientationAngle(3), 2 * std::sin(2.5f * T), 1e-4f);
}

// ---- soft eyes

struct StepCase {
  const char *strName;
  friend void PrintTo(const StepCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fStep = 0;
  BOOL bInWater = FALSE;
  BOOL bJustJumped = FALSE;
  // The eyes' offset after the step, negative while they lag below their place and positive while
  // they lag above it.
  FLOAT fEyes;
  FLOAT fWeaponDrop;
};

class AnimatorSoftEyesTest : public AnimatorBodyTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AnimatorSoftEyesTest, TheEyesLagAStepAndSpringAfterIt) {
  const StepCase &c = GetParam();
  m_ppa->m_bInWater = c.bInWater;
  // A jump 0.4 s ago still counts as recent. A rise is then taken for part of the jump and leaves
  // the eyes alone, while a drop is softened as usual.
  if (c.bJustJumped) m_ppl->en_tmJumped = Now() - 0.4f;
  MoveBy(FLOAT3D(0, c.fStep, 0));
  EXPECT_NEAR(m_ppa->m_fEyeOffset, c.fEyes, 1e-5f);
  EXPECT_NEAR(m_ppa->m_fWeaponDrop, c.fWeaponDrop, 1e-5f);
  // The offset before the step was 0, and MoveBy stored it before the step was animated.
  EXPECT_EQ(m_ppa->m_fEyeOffsetPrev, 0.0f);
}

// The limits apply after the spring's step: down 0.3 gives 0.3 - 0.072 = 0.228, cut to 0.1, while
// down 0.1 gives 0.1 - 0.024 = 0.076 and stays. Upwards the limit is -0.4, or -0.1 in water. The
// weapon drops only with a positive offset, by the same amount.
INSTANTIATE_TEST_SUITE_P(
    Steps, AnimatorSoftEyesTest,
    ::testing::Values(
        // -0.3, then the spring's first step of 0.4 x 0.3 x 0.6.
        StepCase{.strName = "UpAStep", .fStep = 0.3f, .fEyes = -0.228f, .fWeaponDrop = 0},
        StepCase{.strName = "UpAStepInWater", .fStep = 0.3f, .bInWater = TRUE, .fEyes = -0.1f, .fWeaponDrop = 0},
        StepCase{.strName = "UpAHighStep", .fStep = 1.0f, .fEyes = -0.4f, .fWeaponDrop = 0},
        StepCase{.strName = "DownAStep", .fStep = -0.3f, .fEyes = 0.1f, .fWeaponDrop = 0.1f},
        StepCase{.strName = "DownASmallStep", .fStep = -0.1f, .fEyes = 0.076f, .fWeaponDrop = 0.076f},
        StepCase{.strName = "UpJustAfterAJump", .fStep = 0.3f, .bJustJumped = TRUE, .fEyes = 0, .fWeaponDrop = 0},
        StepCase{.strName = "DownJustAfterAJump", .fStep = -0.1f, .bJustJumped = TRUE, .fEyes = 0.076f, .fWeaponDrop = 0.076f}),
    [](const auto &info) { return std::string(info.param.strName); });

TEST_F(AnimatorBodyTest, AfterAStepTheEyesReturnTowardsTheirPlace) {
  MoveBy(FLOAT3D(0, 0.3f, 0));
  FLOAT fLast = m_ppa->m_fEyeOffset;
  // The spring rises back over two ticks, swings a little past and settles.
  for (INDEX i = 0; i < 2; i++) {
    // A step of zero leaves only the spring at work.
    MoveBy(FLOAT3D(0, 0, 0));
    EXPECT_GT(m_ppa->m_fEyeOffset, fLast) << i;
    EXPECT_LE(m_ppa->m_fEyeOffset, 0.0f) << i;
    EXPECT_EQ(m_ppa->m_fEyeOffsetPrev, fLast);
    fLast = m_ppa->m_fEyeOffset;
  }
  // Two more seconds, enough for the swing past zero to die down to within a thousandth.
  for (INDEX i = 0; i < 40; i++) MoveBy(FLOAT3D(0, 0, 0));
  EXPECT_NEAR(m_ppa->m_fEyeOffset, 0.0f, 1e-3f);
}

TEST_F(AnimatorBodyTest, TheViewTakesTheEyesInterpolatedBetweenTicks) {
  MoveBy(FLOAT3D(0, 0.3f, 0));
  // At 0 the view uses the offset from before the step, which is 0, and at 1 the full -0.228.
  _pTimer->tm_fLerpFactor = 0.0f;
  EXPECT_EQ(View().pl_PositionVector(2), 1.8f);
  _pTimer->tm_fLerpFactor = 1.0f;
  EXPECT_NEAR(View().pl_PositionVector(2), 1.8f - 0.228f, 1e-5f);
}

// ---- the body and head after the view

struct LeanCase {
  const char *strName;
  friend void PrintTo(const LeanCase &c, std::ostream *os) { *os << c.strName; }
  BOOL bAlive;
  ANGLE3D aView;
  // The angles expected on the body's attachment to the player; aHead are those on the head's
  // attachment to the body.
  ANGLE3D aBody;
  ANGLE3D aHead;
};

class AnimatorLeanTest : public AnimatorBodyTest, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(AnimatorLeanTest, TheBodyAndHeadTurnAndLeanAfterTheView) {
  const LeanCase &c = GetParam();
  // A dead player's body and head must not follow the view, so all their angles are expected to be
  // 0.
  if (!c.bAlive) m_ppl->en_ulFlags &= ~ENF_ALIVE;
  const CPlacement3D plView(FLOAT3D(0.1f, 1.7f, 0.2f), c.aView);
  m_ppa->BodyAndHeadOrientation(plView);
  // The body is attachment 0 of the player's model and the head is attachment 0 of the body, so
  // the head's angles add to those the body already has.
  CAttachmentModelObject *pamoBody = m_ppl->GetModelObject()->GetAttachmentModel(0);
  ASSERT_NE(pamoBody, nullptr);
  CAttachmentModelObject *pamoHead = pamoBody->amo_moModelObject.GetAttachmentModel(0);
  ASSERT_NE(pamoHead, nullptr);
  for (INDEX i = 1; i <= 3; i++) {
    EXPECT_NEAR(pamoBody->amo_plRelative.pl_OrientationAngle(i), c.aBody(i), 1e-5f) << i;
    EXPECT_NEAR(pamoHead->amo_plRelative.pl_OrientationAngle(i), c.aHead(i), 1e-5f) << i;
  }
  // Where they hang stays the model's.
  EXPECT_EQ(pamoBody->amo_plRelative.pl_PositionVector(2), 1.0f);
}

// The body takes the view's heading and pitch as they are, and the head adds only bank. A view
// bank of 1 gives 4, while -2 stops at the limit of -5 where four times would be -8.
INSTANTIATE_TEST_SUITE_P(
    Views, AnimatorLeanTest,
    ::testing::Values(LeanCase{"Alive", TRUE, ANGLE3D(30, -10, 1), ANGLE3D(30, -10, 4), ANGLE3D(0, 0, 4)},
                      LeanCase{"AliveLeaningFar", TRUE, ANGLE3D(-30, 15, -2), ANGLE3D(-30, 15, -5), ANGLE3D(0, 0, -5)},
                      LeanCase{"Dead", FALSE, ANGLE3D(30, -10, 1), ANGLE3D(0, 0, 0), ANGLE3D(0, 0, 0)}),
    [](const auto &info) { return std::string(info.param.strName); });

// ---- start

TEST_F(AnimatorBodyTest, InitializeStartsTheBodyAfreshOnTheGround) {
  // Each value is first set to something other than its starting one, so that Initialize has to
  // change it for the checks to pass.
  m_ppa->m_bOnGround = FALSE;
  m_ppa->m_bLandingWait = TRUE;
  m_ppa->m_ctCrouchWaits = 2;
  m_ppa->m_bFiringAnim = TRUE;
  m_ppa->m_fEyeOffset = 0.3f;
  m_ppa->m_fWalkBob = 0.5f;
  m_ppa->m_bStrafeLeft = TRUE;
  m_ppa->m_fStrafeBank = 0.4f;
  m_ppa->Initialize();
  EXPECT_TRUE(m_ppa->m_bOnGround);
  EXPECT_FALSE(m_ppa->m_bLandingWait);
  EXPECT_EQ(m_ppa->m_ctCrouchWaits, 0);
  EXPECT_FALSE(m_ppa->m_bFiringAnim);
  EXPECT_EQ(m_ppa->m_fEyeOffset, 0.0f);
  EXPECT_EQ(m_ppa->m_fWalkBob, 0.0f);
  EXPECT_FALSE(m_ppa->m_bStrafeLeft);
  EXPECT_EQ(m_ppa->m_fStrafeBank, 0.0f);
  // The firing flag set above would have held the body, so it must be cleared before the still
  // animation is chosen.
  EXPECT_EQ(Body(), 1);
}

}  // namespace
