// How an enemy moves: the heading and forward speeds it asks for, walking to a point until it is near
// enough or gives up, the animations that fit, the speeds of an attack's approach, and routes of enemy
// markers with their patrols, waits and settings; a route that cannot go on is let go.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Framework/EnemyMarker.h>
#include <cmath>
#include <functional>
#include <ostream>

namespace {

// Shared ground for the movement tests, which reach the enemy in two ways. Some write a level as
// text from GroundLines and MarkerLines, load it with Level and let the enemy's own machine walk
// the route. The others take a StandingEnemy, set the fields one method reads, call that method
// directly and check the speeds, flags or animation it leaves behind.
class EnemyMovementTest : public EnemyTest {
protected:
  // A slab 400 by 400 whose top face lies at y = 0, so markers and enemies placed at height 0 are
  // on the floor and a marker at height 10 hangs above it.
  static std::string GroundLines() {
    return "entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-200, -1, -200)-(200, 0, 200)\nend\n";
  }
  // One marker's entity block. strMore goes in as it stands between the name and the position, so
  // it must consist of whole lines, each with its own line break at the end. A "Target" may name a
  // marker that comes later in the level text, as A does with B.
  static std::string MarkerLines(const char *strName, const FLOAT3D &v, const std::string &strMore = "") {
    char strAt[96];
    snprintf(strAt, sizeof(strAt), "  at (%g, %g, %g)\n", (double)v(1), (double)v(2), (double)v(3));
    return std::string("entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"") + strName + "\"\n" + strMore + strAt + "end\n";
  }
  // A property of the test enemy's own, by its editor name.
  static void Set(CEnemyBase &en, const char *strName, FLOAT f) { en.PropertyValue<FLOAT>(en.PropertyForName(strName)) = f; }
  // The number of the animation the model is playing now, to be compared with the test enemy's own
  // numbers: 0 standing, 3 walking, 4 running, 5 turning.
  static INDEX Anim(CEnemyBase *pen) { return pen->GetModelObject()->GetAnim(); }
  // An enemy that stands where the test puts it: its machine does not run.
  CEnemyBase *StandingEnemy(const FLOAT3D &v, ANGLE aHeading = 0) {
    auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(v, ANGLE3D(aHeading, 0, 0))));
    // Initialize is not called here, so the body, the model and the collision flags are given by
    // hand. Without that call the fields a test sets next are not changed by the enemy's own
    // start.
    pen->InitAsModel();
    pen->SetModel(CTFileName("Models\\Test\\Enemy.mdl"));
    pen->SetCollisionFlags(ECF_MODEL);
    return pen;
  }
};

// ---- the heading and forward speeds toward the destination

struct DesireCase {
  const char *strName;
  // GoogleTest finds this by argument lookup and prints the case's name in a failure message
  // instead of the bytes of the struct. The other case structs in this file do the same.
  friend void PrintTo(const DesireCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT3D vDestination;  // from an enemy at the origin facing -z
  // The most it may turn, in degrees per second; a rotation asked for beyond it is held to it.
  ANGLE aRotateSpeed;
  FLOAT fMoveSpeed;
  // Seconds until the next decision. The angle still to turn is divided by it, so that the turn
  // ends just as the period does.
  FLOAT fPeriod;
  // What SetDesiredMovement reports: 1 when it moves, 2 when it turns, 3 for both.
  ULONG ulFlags;
  ANGLE aHeadingSpeed;
};

class EnemyDesireTest : public EnemyMovementTest, public ::testing::WithParamInterface<DesireCase> {};

// Ten degrees to the left with a period of 0.25 s ask for 10 / 0.25 = 40 degrees per second, below
// the limit of 90. Forty degrees to the right would ask for 160 and get -90. At x = -0.02 and z =
// -10 the angle is about 0.115 degrees, which gives 0.4584 per second: the rotation is set, yet
// the turning flag stays off.
TEST_P(EnemyDesireTest, TurnsWithinOnePeriodOrAtItsLimit) {
  const DesireCase &c = GetParam();
  Ground();
  CEnemyBase *pen = StandingEnemy(FLOAT3D(0, 0, 0));
  pen->m_vDesiredPosition = c.vDestination;
  // With this kind of destination the enemy heads for the point in m_vDesiredPosition, so the test
  // needs no player and sets no current enemy.
  pen->m_dtDestination = ToLastSeenPosition;
  pen->m_aRotateSpeed = c.aRotateSpeed;
  pen->m_fMoveSpeed = c.fMoveSpeed;
  pen->m_fMoveFrequency = c.fPeriod;
  // The call both returns the flags and stores the wanted rotation and translation, so it has to
  // come before the checks that read them.
  EXPECT_EQ(pen->SetDesiredMovement(), c.ulFlags);
  EXPECT_NEAR(pen->GetDesiredRotation()(1), c.aHeadingSpeed, 1e-3f);
  EXPECT_EQ(pen->GetDesiredRotation()(2), 0.0f);
  // Ahead is -z in the enemy's own frame. The whole move speed is asked for even when the
  // destination lies behind; it is not lowered while the enemy turns.
  EXPECT_VEC_NEAR(pen->GetDesiredTranslation(), FLOAT3D(0, 0, -c.fMoveSpeed), 1e-6f);
}

// Left is positive. Behind wraps to -180, a full turn to the right; a period of 0 (the default) turns at
// the limit instead of dividing by it.
INSTANTIATE_TEST_SUITE_P(
    Desires, EnemyDesireTest,
    ::testing::Values(DesireCase{.strName = "AheadOnlyWalks", .vDestination = FLOAT3D(0, 0, -10), .aRotateSpeed = 90,
                                 .fMoveSpeed = 5, .fPeriod = 0.25f, .ulFlags = 1, .aHeadingSpeed = 0},
                      DesireCase{.strName = "NearlyAheadTurnsTooLittleToCount", .vDestination = FLOAT3D(-0.02f, 0, -10),
                                 .aRotateSpeed = 90, .fMoveSpeed = 5, .fPeriod = 0.25f, .ulFlags = 1,
                                 .aHeadingSpeed = 0.4584f},
                      DesireCase{.strName = "TenDegreesLeftWithinAPeriod",
                                 .vDestination = FLOAT3D(-Sin(10), 0, -Cos(10)), .aRotateSpeed = 90, .fMoveSpeed = 5,
                                 .fPeriod = 0.25f, .ulFlags = 3, .aHeadingSpeed = 40},
                      DesireCase{.strName = "FortyDegreesRightAtTheLimit",
                                 .vDestination = FLOAT3D(Sin(40), 0, -Cos(40)), .aRotateSpeed = 90, .fMoveSpeed = 5,
                                 .fPeriod = 0.25f, .ulFlags = 3, .aHeadingSpeed = -90},
                      DesireCase{.strName = "BehindTurnsAtTheLimitWhileWalking", .vDestination = FLOAT3D(0, 0, 10),
                                 .aRotateSpeed = 90, .fMoveSpeed = 5, .fPeriod = 0.25f, .ulFlags = 3,
                                 .aHeadingSpeed = -90},
                      DesireCase{.strName = "NoRotateSpeedNeverTurns", .vDestination = FLOAT3D(0, 0, 10),
                                 .aRotateSpeed = 0, .fMoveSpeed = 5, .fPeriod = 0.25f, .ulFlags = 1,
                                 .aHeadingSpeed = 0},
                      DesireCase{.strName = "NoMoveSpeedOnlyTurns", .vDestination = FLOAT3D(-10, 0, 0),
                                 .aRotateSpeed = 90, .fMoveSpeed = 0, .fPeriod = 0.25f, .ulFlags = 2,
                                 .aHeadingSpeed = 90},
                      DesireCase{.strName = "NoPeriodTurnsAtTheLimit", .vDestination = FLOAT3D(-Sin(10), 0, -Cos(10)),
                                 .aRotateSpeed = 90, .fMoveSpeed = 5, .fPeriod = 0, .ulFlags = 3, .aHeadingSpeed = 90},
                      DesireCase{.strName = "NoPeriodAheadDoesNotTurn", .vDestination = FLOAT3D(0, 0, -10),
                                 .aRotateSpeed = 90, .fMoveSpeed = 5, .fPeriod = 0, .ulFlags = 1, .aHeadingSpeed = 0}),
    EnemyCaseName<DesireCase>);

struct AnimCase {
  const char *strName;
  friend void PrintTo(const AnimCase &c, std::ostream *os) { *os << c.strName; }
  // The same bits SetDesiredMovement returns: 1 moving, 2 turning.
  ULONG ulFlags;
  FLOAT fMoveSpeed;
  // Whether the enemy has a current enemy; standing still must look the same with one as without.
  BOOL bEnemy;
  INDEX iAnim;
};

class EnemyAnimTest : public EnemyMovementTest, public ::testing::WithParamInterface<AnimCase> {};

// The test enemy's animations: 0 standing, 3 walking, 4 running, 5 turning. Walk 2, attack run 6, close
// run 1: the close run is slower than the walk and still a run.
TEST_P(EnemyAnimTest, AnimationFitsTheMovement) {
  const AnimCase &c = GetParam();
  Ground();
  CPlayer *ppl = Join(FLOAT3D(0, 0, -20));
  CEnemyBase *pen = StandingEnemy(FLOAT3D(0, 0, 0));
  // Animation 9 is none of the expected ones, so a match proves that MovementAnimation chose it.
  // Without this the cases that expect 0 could pass on an animation nobody had set.
  pen->GetModelObject()->PlayAnim(9, AOF_LOOPING);
  pen->m_fWalkSpeed = 2;
  pen->m_fAttackRunSpeed = 6;
  pen->m_fCloseRunSpeed = 1;
  pen->m_fMoveSpeed = c.fMoveSpeed;
  if (c.bEnemy) pen->m_penEnemy = ppl;
  // A speed equal to one of the run speeds counts as a run before it is compared with the walk. So
  // 1, the close run, plays 4 although it is below the walk speed of 2, while 1.5 matches neither
  // run and plays 3. A speed of 3 matches neither as well, but is above the walk and plays 4.
  pen->MovementAnimation(c.ulFlags);
  EXPECT_EQ(Anim(pen), c.iAnim);
}

INSTANTIATE_TEST_SUITE_P(Anims, EnemyAnimTest,
                         ::testing::Values(AnimCase{.strName = "AttackRunRuns", .ulFlags = 1, .fMoveSpeed = 6,
                                                    .bEnemy = FALSE, .iAnim = 4},
                                           AnimCase{.strName = "CloseRunRuns", .ulFlags = 1, .fMoveSpeed = 1,
                                                    .bEnemy = FALSE, .iAnim = 4},
                                           AnimCase{.strName = "FasterThanWalkRuns", .ulFlags = 1, .fMoveSpeed = 3,
                                                    .bEnemy = FALSE, .iAnim = 4},
                                           AnimCase{.strName = "WalkWalks", .ulFlags = 1, .fMoveSpeed = 2,
                                                    .bEnemy = FALSE, .iAnim = 3},
                                           AnimCase{.strName = "SlowerThanWalkWalks", .ulFlags = 1, .fMoveSpeed = 1.5f,
                                                    .bEnemy = FALSE, .iAnim = 3},
                                           AnimCase{.strName = "TurningTurns", .ulFlags = 2, .fMoveSpeed = 0,
                                                    .bEnemy = FALSE, .iAnim = 5},
                                           AnimCase{.strName = "TurningWhileWalkingWalks", .ulFlags = 3,
                                                    .fMoveSpeed = 2, .bEnemy = FALSE, .iAnim = 3},
                                           AnimCase{.strName = "StillStands", .ulFlags = 0, .fMoveSpeed = 0,
                                                    .bEnemy = FALSE, .iAnim = 0},
                                           AnimCase{.strName = "StillWithAnEnemyStands", .ulFlags = 0, .fMoveSpeed = 0,
                                                    .bEnemy = TRUE, .iAnim = 0}),
                         EnemyCaseName<AnimCase>);

// ---- the speeds of an attack's approach

struct ApproachCase {
  const char *strName;
  friend void PrintTo(const ApproachCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT3D vPlayer;       // the enemy is at the origin facing -z
  FLOAT3D vDestination;  // relative to the enemy
  // Whether the destination is the current enemy itself or some other point, such as a step aside.
  BOOL bToPlayer;
  BOOL bTactics;
  // With 0 the enemy does not run at its target, but it still turns toward a destination that is
  // off to the side.
  FLOAT fRadius;
  // Nearer to its enemy than this, it no longer walks at it; a point other than the enemy may
  // still be approached.
  FLOAT fStop;
  FLOAT fMoveSpeed;
  ANGLE aRotateSpeed;
};

class EnemyApproachTest : public EnemyMovementTest, public ::testing::WithParamInterface<ApproachCase> {};

// Attack run 7 and turn 100, close run 3 and turn 200, close distance 10.
TEST_P(EnemyApproachTest, RunsAtItsEnemyTurnsTowardItOrStepsAside) {
  const ApproachCase &c = GetParam();
  Ground();
  CPlayer *ppl = Join(c.vPlayer);
  CEnemyBase *pen = StandingEnemy(FLOAT3D(0, 0, 0));
  pen->m_penEnemy = ppl;
  // The four speeds all differ, so the pair of numbers that comes out tells which branch was
  // taken: 7 with 100 for the attack run, 3 with 200 for the close run.
  pen->m_fAttackRunSpeed = 7;
  pen->m_aAttackRotateSpeed = 100;
  pen->m_fCloseRunSpeed = 3;
  pen->m_aCloseRotateSpeed = 200;
  pen->m_bTacticsActive = c.bTactics;
  pen->m_fAttackRadius = c.fRadius;
  pen->m_fStopDistance = c.fStop;
  // The enemy stands at the origin, so the length of the destination is also its distance, which
  // the method takes as a separate argument.
  pen->SetSpeedsToDesiredPosition(c.vDestination, c.vDestination.Length(), c.bToPlayer);
  EXPECT_EQ(pen->m_fMoveSpeed, c.fMoveSpeed);
  EXPECT_EQ(pen->m_aRotateSpeed, c.aRotateSpeed);
}

// Thirty metres is beyond the close distance of 10 and gives 7 and 100; five metres gives 3 and
// 200. A destination behind drops the run to 0 and keeps the turn, unless a tactic is active. In
// the last row the enemy is 30 m from its target, inside the stop distance of 40, and the point
// about 20 m off is not the target: it goes there at the close speeds, though both distances are
// above 10.
INSTANTIATE_TEST_SUITE_P(
    Approaches, EnemyApproachTest,
    ::testing::Values(ApproachCase{.strName = "AheadAndFarRunsAtAttackSpeed", .vPlayer = FLOAT3D(0, 0, -30),
                                   .vDestination = FLOAT3D(0, 0, -30), .bToPlayer = TRUE, .bTactics = FALSE,
                                   .fRadius = 10000, .fStop = 0, .fMoveSpeed = 7, .aRotateSpeed = 100},
                      ApproachCase{.strName = "AheadAndCloseRunsAtCloseSpeed", .vPlayer = FLOAT3D(0, 0, -5),
                                   .vDestination = FLOAT3D(0, 0, -5), .bToPlayer = TRUE, .bTactics = FALSE,
                                   .fRadius = 10000, .fStop = 0, .fMoveSpeed = 3, .aRotateSpeed = 200},
                      ApproachCase{.strName = "BehindTurnsOnTheSpot", .vPlayer = FLOAT3D(0, 0, 30),
                                   .vDestination = FLOAT3D(0, 0, 30), .bToPlayer = TRUE, .bTactics = FALSE,
                                   .fRadius = 10000, .fStop = 0, .fMoveSpeed = 0, .aRotateSpeed = 100},
                      ApproachCase{.strName = "BehindAndCloseTurnsFaster", .vPlayer = FLOAT3D(0, 0, 5),
                                   .vDestination = FLOAT3D(0, 0, 5), .bToPlayer = TRUE, .bTactics = FALSE,
                                   .fRadius = 10000, .fStop = 0, .fMoveSpeed = 0, .aRotateSpeed = 200},
                      ApproachCase{.strName = "BehindWithATacticRuns", .vPlayer = FLOAT3D(0, 0, 30),
                                   .vDestination = FLOAT3D(0, 0, 30), .bToPlayer = TRUE, .bTactics = TRUE,
                                   .fRadius = 10000, .fStop = 0, .fMoveSpeed = 7, .aRotateSpeed = 100},
                      ApproachCase{.strName = "NoRadiusDoesNotRunAtIt", .vPlayer = FLOAT3D(0, 0, -30),
                                   .vDestination = FLOAT3D(0, 0, -30), .bToPlayer = TRUE, .bTactics = FALSE,
                                   .fRadius = 0, .fStop = 0, .fMoveSpeed = 0, .aRotateSpeed = 0},
                      ApproachCase{.strName = "NoRadiusStillTurnsToASideways", .vPlayer = FLOAT3D(0, 0, -30),
                                   .vDestination = FLOAT3D(30, 0, -30), .bToPlayer = TRUE, .bTactics = FALSE,
                                   .fRadius = 0, .fStop = 0, .fMoveSpeed = 0, .aRotateSpeed = 100},
                      ApproachCase{.strName = "WithinTheStopDistanceStands", .vPlayer = FLOAT3D(0, 0, -30),
                                   .vDestination = FLOAT3D(0, 0, -30), .bToPlayer = TRUE, .bTactics = FALSE,
                                   .fRadius = 10000, .fStop = 40, .fMoveSpeed = 0, .aRotateSpeed = 0},
                      ApproachCase{.strName = "WithinTheStopDistanceStepsToAnotherPointAhead",
                                   .vPlayer = FLOAT3D(0, 0, -30), .vDestination = FLOAT3D(1, 0, -20),
                                   .bToPlayer = FALSE, .bTactics = FALSE, .fRadius = 10000, .fStop = 40,
                                   .fMoveSpeed = 3, .aRotateSpeed = 200}),
    EnemyCaseName<ApproachCase>);

// ---- walking to a point

// A marker high above the ground: the enemy counts as there within two periods of movement of it, across
// the gravity, and makes the marker's settings its own there.
TEST_F(EnemyMovementTest, ArrivesWithinMoveSpeedTimesTwoPeriodsWhateverTheHeight) {
  // "Blind" on the second marker is the signal for arrival: the enemy starts without it and takes
  // it over when it counts as there.
  Level(GroundLines() + MarkerLines("Start", FLOAT3D(0, 0, 0), "  \"Target\" = @\"High\"\n") +
        MarkerLines("High", FLOAT3D(0, 10, -40), "  \"Blind\" = \"True\"\n"));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_penMarker = Named("Start");
    // At 8 m/s the bound of 4 m below stands for two periods of 0.25 s. The fast turn keeps the
    // heading from adding to the way.
    Set(en, "Walk speed", 8);
    Set(en, "Turn speed", 360);
  });
  ASSERT_GT(TicksUntil([&] { return pen->m_bBlind != FALSE; }, 200), 0);
  // It arrived at 4 or nearer and moved on for the rest of the tick.
  const FLOAT fLeft = pen->CalcDistanceInPlaneToDestination();
  EXPECT_LE(fLeft, 4.0f);
  // The lower bound shows that it counted as there while still short of the marker. One tick at
  // this speed covers 8 * 0.05 = 0.4 m.
  EXPECT_GT(fLeft, 1.0f);
  // The enemy stays on the floor while the marker hangs 10 m up. A distance that included the
  // height could never have come down to 4 m.
  EXPECT_GT(std::fabs(Pos(pen)(2) - 10.0f), 9.0f);
}

// A walk that gets nowhere (no speed) is given up after 45 seconds.
TEST_F(EnemyMovementTest, GivesUpAWalkAfterFortyFiveSeconds) {
  Level(GroundLines() + MarkerLines("Start", FLOAT3D(0, 0, 0), "  \"Target\" = @\"Far\"\n") +
        MarkerLines("Far", FLOAT3D(0, 0, -40), "  \"Blind\" = \"True\"\n"));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_penMarker = Named("Start");
    Set(en, "Walk speed", 0);
  });
  Tick();
  // The walk has begun by now, so the count below starts with it and not with the enemy's
  // creation.
  ASSERT_TRUE(InState(pen, CEnemyBase::stWaitMoveStep));
  const INDEX ctTicks = TicksUntil([&] { return pen->m_bBlind != FALSE; }, 1000);
  // 45 s at 0.05 s a tick are 900 ticks. Giving up is treated like arriving: the marker's "Blind"
  // is taken over although the enemy has not moved. The limit of 1000 leaves room for a wrong time
  // to show up as a number.
  EXPECT_EQ(ctTicks, 900);
  EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(0, 0, 0), 0.01f);
}

// ---- routes of enemy markers

// The route starts at the first marker's target; each marker the enemy heads for becomes its home; at
// the end "Marker" is empty and the enemy idles where the route left it.
TEST_F(EnemyMovementTest, RouteGoesFromTheFirstMarkersTargetToTheEndAndIdles) {
  Level(GroundLines() + MarkerLines("A", FLOAT3D(0, 0, 0), "  \"Target\" = @\"B\"\n") +
        MarkerLines("B", FLOAT3D(0, 0, -10), "  \"Target\" = @\"C\"\n") + MarkerLines("C", FLOAT3D(10, 0, -10)));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_penMarker = Named("A");
    Set(en, "Walk speed", 4);
    Set(en, "Turn speed", 360);
  });
  Tick();
  // One tick is enough to pass from A to its target. A itself is not walked to; it only says where
  // the route begins.
  EXPECT_EQ(pen->m_penMarker, Named("B"));
  EXPECT_VEC_NEAR(pen->m_vStartPosition, FLOAT3D(0, 0, -10), 1e-4f);
  EXPECT_EQ(Anim(pen), 3);
  // "Marker" changes to C when the enemy leaves B, so its position at this moment shows how near
  // to B it came. The bound of 4 m is looser than the arrival distance.
  ASSERT_GT(TicksUntil([&] { return pen->m_penMarker == Named("C"); }, 200), 0);
  EXPECT_LT((Pos(pen) - FLOAT3D(0, 0, -10)).Length(), 4.0f);
  EXPECT_VEC_NEAR(pen->m_vStartPosition, FLOAT3D(10, 0, -10), 1e-4f);
  ASSERT_GT(TicksUntil([&] { return pen->m_penMarker == nullptr; }, 200), 0);
  // The end of the route empties "Marker" but leaves the home at the last marker the enemy headed
  // for.
  EXPECT_VEC_NEAR(pen->m_vStartPosition, FLOAT3D(10, 0, -10), 1e-4f);
  EXPECT_LT((Pos(pen) - FLOAT3D(10, 0, -10)).Length(), 4.0f);
  // Idling begins on the tick after the route has ended.
  Tick();
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitIdle));
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  EXPECT_EQ(Anim(pen), 0);
}

// Without a patrol or a wait the enemy goes on one tick (0.05 s) after it arrives.
TEST_F(EnemyMovementTest, MarkerWithoutPatrolOrWaitIsLeftAfterOneTick) {
  Level(GroundLines() + MarkerLines("A", FLOAT3D(0, 0, 0), "  \"Target\" = @\"B\"\n") +
        MarkerLines("B", FLOAT3D(0, 0, -10), "  \"Target\" = @\"C\"\n  \"Deaf\" = \"True\"\n") +
        MarkerLines("C", FLOAT3D(0, 0, -30)));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_penMarker = Named("A");
    Set(en, "Walk speed", 4);
  });
  ASSERT_GT(TicksUntil([&] { return pen->m_bDeaf != FALSE; }, 200), 0);
  // The settings are taken over first and "Marker" moves on a tick later. In the tick in which the
  // enemy turns deaf it still belongs to B.
  EXPECT_EQ(pen->m_penMarker, Named("B"));
  Tick();
  EXPECT_EQ(pen->m_penMarker, Named("C"));
}

// The marker's wait (its hidden time) stands the enemy still that long, then one tick more.
TEST_F(EnemyMovementTest, WaitsAtAMarkerAsLongAsItSays) {
  Level(GroundLines() + MarkerLines("A", FLOAT3D(0, 0, 0), "  \"Target\" = @\"B\"\n") +
        MarkerLines("B", FLOAT3D(0, 0, -10), "  \"Target\" = @\"C\"\n  \"Deaf\" = \"True\"\n") +
        MarkerLines("C", FLOAT3D(0, 0, -30)));
  // The wait is set on the placed marker itself, before the enemy exists and could reach it.
  static_cast<CEnemyMarker *>(Named("B"))->m_fWaitTime = 1.5f;
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_penMarker = Named("A");
    Set(en, "Walk speed", 4);
  });
  ASSERT_GT(TicksUntil([&] { return pen->m_bDeaf != FALSE; }, 200), 0);
  // It has arrived but not gone on, so it must stand with the standing animation until the wait is
  // over.
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  EXPECT_EQ(Anim(pen), 0);
  // 1.5 s are 30 ticks, and the one tick that a marker without a wait takes as well makes 31.
  EXPECT_EQ(TicksUntil([&] { return pen->m_penMarker == Named("C"); }, 100), 31);
}

struct PatrolCase {
  const char *strName;
  friend void PrintTo(const PatrolCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fInner, fOuter;
  // The bounds the test checks. They differ from the marker's own radii where those are negative
  // or the wrong way round.
  FLOAT fLeast, fMost;  // how far from the marker its patrol points lie
};

class EnemyPatrolTest : public EnemyMovementTest, public ::testing::WithParamInterface<PatrolCase> {};

// For the patrol time it stands a while and walks to random points of the marker's ring, then goes on.
TEST_P(EnemyPatrolTest, PatrolsInTheRingUntilThePatrolTimeIsOver) {
  const PatrolCase &c = GetParam();
  char strRing[160];
  snprintf(strRing, sizeof(strRing), "  \"Target\" = @\"C\"\n  \"Patrol Time\" = 6\n  \"Patrol Area Inner\" = %g\n  \"Patrol Area Outer\" = %g\n",
           (double)c.fInner, (double)c.fOuter);
  Level(GroundLines() + MarkerLines("A", FLOAT3D(0, 0, 0), "  \"Target\" = @\"B\"\n") +
        MarkerLines("B", FLOAT3D(0, 0, -10), strRing) + MarkerLines("C", FLOAT3D(0, 0, -40)));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_penMarker = Named("A");
    Set(en, "Walk speed", 4);
    Set(en, "Turn speed", 360);
  });
  // Counted after the enemy has been made, so that the growth checked below comes from what
  // happened on the way and at the start of the patrol.
  const size_t iCreated = _pRecorder->rec_aeCreated.size();
  ASSERT_GT(TicksUntil([&] { return InState(pen, CEnemyBase::stCallPatrolAtMarker); }, 200), 0);
  // A reminder ends the patrol.
  EXPECT_EQ(_pRecorder->rec_aeCreated.back().strClass, "CReminder");
  EXPECT_GT(_pRecorder->rec_aeCreated.size(), iCreated);
  Tick();
  INDEX ctPoints = 0;
  // Starts with the present destination, so a point is counted when it replaces another one.
  FLOAT3D vLast = pen->m_vDesiredPosition;
  const INDEX ctTicks = TicksUntil([&] {
    // Each new destination while it patrols is a patrol point (some are reached at once).
    if (InState(pen, CEnemyBase::stCallPatrolAtMarker) && pen->m_vDesiredPosition != vLast) {
      vLast = pen->m_vDesiredPosition;
      ctPoints++;
      const FLOAT fOff = (vLast - FLOAT3D(0, 0, -10)).Length();
      EXPECT_GE(fOff, c.fLeast - 1e-4f);
      EXPECT_LE(fOff, c.fMost + 1e-4f);
    }
    return pen->m_penMarker == Named("C");
  }, 200);
  // Two points or more show that it keeps choosing new ones until the time is up, and does not
  // walk to one and stay there.
  EXPECT_GE(ctPoints, 2);
  // 6 s of patrol from the tick after it began, and the step to the next marker.
  EXPECT_EQ(ctTicks, 120);
}

// An outer radius below the inner one is raised to it: with 3 and 1 the points all lie at 3. A
// negative inner radius counts as 0, so -2 and 2 allow anything from the marker itself out to 2.
INSTANTIATE_TEST_SUITE_P(Patrols, EnemyPatrolTest,
                         ::testing::Values(PatrolCase{.strName = "InTheRing", .fInner = 2, .fOuter = 4, .fLeast = 2,
                                                      .fMost = 4},
                                           PatrolCase{.strName = "OuterBelowInnerOnTheInnerCircle", .fInner = 3,
                                                      .fOuter = 1, .fLeast = 3, .fMost = 3},
                                           PatrolCase{.strName = "NegativeInnerFromTheMarker", .fInner = -2,
                                                      .fOuter = 2, .fLeast = 0, .fMost = 2}),
                         EnemyCaseName<PatrolCase>);

struct ArrivalCase {
  const char *strName;
  friend void PrintTo(const ArrivalCase &c, std::ostream *os) { *os << c.strName; }
  const char *strMarker;  // the second marker's settings
  // What the enemy was given before it started; a marker without these settings has to leave them
  // as they are.
  BOOL bBlindBefore, bDeafBefore;
  BOOL bBlind, bDeaf;
  BOOL bTactics;
};

class EnemyArrivalTest : public EnemyMovementTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(EnemyArrivalTest, TakesOverTheMarkersSenses) {
  const ArrivalCase &c = GetParam();
  Level(GroundLines() + MarkerLines("A", FLOAT3D(0, 0, 0), "  \"Target\" = @\"B\"\n") +
        MarkerLines("B", FLOAT3D(0, 0, -10), c.strMarker) + MarkerLines("C", FLOAT3D(0, 0, -40), "  \"Patrol Time\" = 100\n"));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_penMarker = Named("A");
    en.m_bBlind = c.bBlindBefore;
    en.m_bDeaf = c.bDeafBefore;
    Set(en, "Walk speed", 4);
  });
  // Once the enemy heads for C, the settings of B have been applied, and C's own have not been
  // reached yet.
  ASSERT_GT(TicksUntil([&] { return pen->m_penMarker == Named("C"); }, 200), 0);
  EXPECT_EQ(pen->m_bBlind, c.bBlind);
  EXPECT_EQ(pen->m_bDeaf, c.bDeaf);
  // A start time of -1 is the mark a marker with "Start Tactics" leaves; after the other markers
  // the field must hold something else.
  EXPECT_EQ(pen->m_tmTacticsStart == -1.0f, c.bTactics);
}

// Each case that changes a sense starts from the opposite value, so the change can be seen. In the
// last one both senses start off and the marker says "True" to both: they stay off, because
// starting tactics clears them whatever the marker says.
INSTANTIATE_TEST_SUITE_P(
    Arrivals, EnemyArrivalTest,
    ::testing::Values(ArrivalCase{.strName = "BlindAndDeafTrue",
                                  .strMarker = "  \"Target\" = @\"C\"\n  \"Blind\" = \"True\"\n  \"Deaf\" = \"True\"\n",
                                  .bBlindBefore = FALSE, .bDeafBefore = FALSE, .bBlind = TRUE, .bDeaf = TRUE,
                                  .bTactics = FALSE},
                      ArrivalCase{.strName = "FalseClears",
                                  .strMarker = "  \"Target\" = @\"C\"\n  \"Blind\" = \"False\"\n  \"Deaf\" = \"False\"\n",
                                  .bBlindBefore = TRUE, .bDeafBefore = TRUE, .bBlind = FALSE, .bDeaf = FALSE,
                                  .bTactics = FALSE},
                      ArrivalCase{.strName = "IgnoreKeeps", .strMarker = "  \"Target\" = @\"C\"\n",
                                  .bBlindBefore = TRUE, .bDeafBefore = FALSE, .bBlind = TRUE, .bDeaf = FALSE,
                                  .bTactics = FALSE},
                      ArrivalCase{.strName = "StartTacticsWinsOverBlind",
                                  .strMarker = "  \"Target\" = @\"C\"\n  \"Blind\" = \"True\"\n  \"Deaf\" = \"True\"\n"
                                               "  \"Start Tactics\" = true\n",
                                  .bBlindBefore = FALSE, .bDeafBefore = FALSE, .bBlind = FALSE, .bDeaf = FALSE,
                                  .bTactics = TRUE}),
    EnemyCaseName<ArrivalCase>);

struct RunCase {
  const char *strName;
  friend void PrintTo(const RunCase &c, std::ostream *os) { *os << c.strName; }
  const char *strRun;
  FLOAT fSpeed;
  INDEX iAnim;
};

class EnemyRunTest : public EnemyMovementTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(EnemyRunTest, RunsToAMarkerOnlyWhenTold) {
  const RunCase &c = GetParam();
  Level(GroundLines() + MarkerLines("A", FLOAT3D(0, 0, 0), "  \"Target\" = @\"B\"\n") +
        MarkerLines("B", FLOAT3D(0, 0, -30), std::string("  \"Run to marker\" = \"") + c.strRun + "\"\n"));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_penMarker = Named("A");
    Set(en, "Walk speed", 2);
    Set(en, "Run speed", 5);
  });
  // Three ticks are enough to be under way and far too few to arrive: at 5 m/s they cover 0.75 m
  // of the 30.
  Ticks(3);
  EXPECT_EQ(pen->m_fMoveSpeed, c.fSpeed);
  EXPECT_EQ(Anim(pen), c.iAnim);
}

// "Ignore" has no earlier choice to keep here and walks like "False".
INSTANTIATE_TEST_SUITE_P(Runs, EnemyRunTest,
                         ::testing::Values(RunCase{"TrueRuns", "True", 5, 4}, RunCase{"FalseWalks", "False", 2, 3},
                                           RunCase{"IgnoreWalks", "Ignore", 2, 3}),
                         EnemyCaseName<RunCase>);

// A "Marker" that is no enemy marker, placed so or reached at a route's end, once made the route return
// at once with "Marker" still set, and Active called it again within the same tick for ever. It is let
// go: the enemy idles.
TEST_F(EnemyMovementTest, PlainMarkerAsTheRouteIsLetGoAndTheEnemyIdles) {
  Level(GroundLines() + "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Plain\"\n  at (0, 0, -10)\nend\n");
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) { en.m_penMarker = Named("Plain"); });
  // That these ticks return at all is part of the test, since a route called again and again
  // within one tick would never come back.
  Ticks(2);
  EXPECT_EQ(pen->m_penMarker, nullptr);
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitIdle));
}

TEST_F(EnemyMovementTest, ChainEndingAtAMarkerOfAnotherClassIsLetGo) {
  Level(GroundLines() + MarkerLines("A", FLOAT3D(0, 0, 0), "  \"Target\" = @\"B\"\n") + MarkerLines("B", FLOAT3D(0, 0, -8)) +
        "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Plain\"\n  at (0, 0, -20)\nend\n");
  // A level refuses a plain marker as an enemy marker's target; a change made at run time does not.
  static_cast<CEnemyMarker *>(Named("B"))->m_penTarget = Named("Plain");
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_penMarker = Named("A");
    Set(en, "Walk speed", 4);
  });
  // The first tick takes "Marker" from A to B, so the first value other than B is what the end of
  // the chain left behind. It must be empty and not the plain marker.
  ASSERT_GT(TicksUntil([&] { return pen->m_penMarker != Named("B"); }, 200), 0);
  EXPECT_EQ(pen->m_penMarker, nullptr);
  Tick();
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitIdle));
}

// Going home is idling where it stands.
TEST_F(EnemyMovementTest, ReturnToStartPositionLeavesItWhereItStands) {
  Ground();
  // Not being at its start position is what sends the enemy home once it has started.
  CEnemyBase *pen = StartedEnemy(FLOAT3D(0, 0, 0), [](CEnemyBase &en) { en.m_bOnStartPosition = FALSE; });
  // Going home may already have passed into idling by the time the start is over, so either state
  // will do.
  ASSERT_TRUE(InState(pen, CEnemyBase::stReturnToStartPosition) || InState(pen, CEnemyBase::stWaitIdle));
  // Moved about 20 m from its home, it has 2 s to set off again if it were going to walk back.
  pen->Teleport(CPlacement3D(FLOAT3D(20, 0, 5), ANGLE3D(0, 0, 0)), FALSE);
  Ticks(40);
  EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(20, 0, 5), 0.01f);
  // The home is still the origin. The enemy stays where it is even though it has a place to return
  // to.
  EXPECT_VEC_NEAR(pen->m_vStartPosition, FLOAT3D(0, 0, 0), 0.01f);
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitIdle));
}

// ---- a route saved on the way plays on as the unsaved one

TEST_F(EnemyMovementTest, RouteSavedOnTheWayPlaysOnAsTheUnsaved) {
  // C leads back to A, so the route is a ring and cannot run out while the 120 ticks are compared.
  Level(GroundLines() + MarkerLines("A", FLOAT3D(0, 0, 0), "  \"Target\" = @\"B\"\n") +
        MarkerLines("B", FLOAT3D(0, 0, -10), "  \"Target\" = @\"C\"\n  \"Patrol Time\" = 2\n  \"Patrol Area Outer\" = 3\n") +
        MarkerLines("C", FLOAT3D(15, 0, -10), "  \"Target\" = @\"A\"\n"));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_penMarker = Named("A");
    Set(en, "Walk speed", 4);
  });
  ASSERT_GT(TicksUntil([&] { return InState(pen, CEnemyBase::stCallPatrolAtMarker); }, 200), 0);
  // The patrol lasts 2 s, or 40 ticks. Seven ticks in, its end is still pending, so the save has
  // to carry the patrol and its reminder as well as the route.
  Ticks(7);
  CTMemoryStream strmSaved = Save();
  // Loading builds the entities anew, so the old pointer must not be used after it. The ID
  // survives and finds the enemy again in either run.
  const ULONG ulID = pen->en_ulID;
  auto Play = [&]() {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < 120; i++) {
      Tick();
      auto *penNow = static_cast<CEnemyBase *>(m_pwo->EntityFromID(ulID));
      const FLOAT3D v = Pos(penNow);
      char str[128];
      // The tick number, the place to four decimals and the marker's ID, or -1 without one. As the
      // tick is part of the line, loading has to set the clock back too, and the random patrol
      // points must come out the same.
      snprintf(str, sizeof(str), "%d %.4f %.4f %.4f %d", (int)_pTimer->tm_iTick, (double)v(1), (double)v(2), (double)v(3),
               penNow->m_penMarker != nullptr ? (int)penNow->m_penMarker->en_ulID : -1);
      astr.push_back(str);
    }
    return astr;
  };
  // The unsaved run goes first, from the very state that was saved; loading then returns the world
  // to it for the second run.
  const std::vector<std::string> astrUnsaved = Play();
  m_pwo->Load_t(strmSaved);
  EXPECT_EQ(Play(), astrUnsaved);
  CTMemoryStream strmA = Save();
  m_pwo->Load_t(strmA);
  strmA.SetPos_t(0);
  CTMemoryStream strmB = Save();
  // Saving, loading and saving again must give the same bytes, which also catches state that the
  // positions above do not show.
  EXPECT_EQ(strmA.mstrm_aubData, strmB.mstrm_aubData);
}

}  // namespace
