// Movement each tick: desired motion, acceleration, rotation, launches, impulses, gravity and forces,
// the ground under walkers, steps and edges.
#include "PhysicsHarness.h"

namespace {

// A body in empty space, moving only as it is told.
std::string Flyer(const char *strName, const char *strPlacement, const char *strExtra = "") {
  // strExtra goes between the properties and the placement, so it must be whole lines that end in
  // a newline. strPlacement may hold a second triple with the angles, as in "(0, 0, 0) (90, 0,
  // 0)".
  return std::string("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"") + strName +
        "\"\n  \"Physics\" = 0x200\n  \"Collision\" = 0\n" + strExtra + "  at " + strPlacement + "\nend\n";
}

// A heading in degrees, the physics flags and the desired velocity, with the position expected one
// tick after starting from the origin.
struct DesiredCase {
  const char *strName;
  ANGLE aHeading;
  INDEX iPhysics;
  FLOAT3D vDesired;
  FLOAT3D vAfterOneTick;
  friend void PrintTo(const DesiredCase &c, std::ostream *os) { *os << c.strName; }
};

class DesiredMotion : public PhysicsTest, public ::testing::WithParamInterface<DesiredCase> {};

TEST_P(DesiredMotion, OneTickMovesBySpeedTimesTick) {
  const DesiredCase &c = GetParam();
  Level(Flyer("Body", "(0, 0, 0)"));
  CMovableEntity *pen = Mover("Body");
  // Heading and flags are set after loading, so one level text serves all the cases.
  pen->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(c.aHeading, 0, 0)));
  pen->SetPhysicsFlags((ULONG)c.iPhysics);
  pen->SetDesiredTranslation(c.vDesired);
  m_pwo->RunTick();
  EXPECT_VEC_NEAR(Pos(pen), c.vAfterOneTick, 1e-5f);
  m_pwo->RunTicks(9);
  // Ten ticks in all at constant speed, hence ten times the first step.
  EXPECT_VEC_NEAR(Pos(pen), c.vAfterOneTick * 10.0f, 1e-4f);
  // A tick lasts 0.05 s, so the speed is 20 times the distance per tick: 0.5 m per tick is 10 m/s.
  EXPECT_VEC_NEAR(pen->en_vCurrentTranslationAbsolute, c.vAfterOneTick * 20.0f, 1e-4f);
}

// A heading of 90 turns -z into -x, and +x into -z. Sideways at 4 m/s therefore gives 4 * 0.05 =
// 0.2 m along -z. WorldAxes repeats TurnedLeft with one more flag bit, and the heading then no
// longer turns the velocity.
INSTANTIATE_TEST_SUITE_P(Frames, DesiredMotion,
                         ::testing::Values(DesiredCase{.strName = "Forward", .aHeading = 0, .iPhysics = 0x200,
                                                       .vDesired = FLOAT3D(0, 0, -10),
                                                       .vAfterOneTick = FLOAT3D(0, 0, -0.5f)},
                                           DesiredCase{.strName = "TurnedLeft", .aHeading = 90, .iPhysics = 0x200,
                                                       .vDesired = FLOAT3D(0, 0, -10),
                                                       .vAfterOneTick = FLOAT3D(-0.5f, 0, 0)},
                                           DesiredCase{.strName = "Sideways", .aHeading = 90, .iPhysics = 0x200,
                                                       .vDesired = FLOAT3D(4, 0, 0),
                                                       .vAfterOneTick = FLOAT3D(0, 0, -0.2f)},
                                           DesiredCase{.strName = "WorldAxes", .aHeading = 90, .iPhysics = 0x220,
                                                       .vDesired = FLOAT3D(0, 0, -10),
                                                       .vAfterOneTick = FLOAT3D(0, 0, -0.5f)}),
                         [](const auto &info) { return std::string(info.param.strName); });

TEST_F(PhysicsTest, AccelerationAndDecelerationRates) {
  Level(Flyer("Slow", "(0, 0, 0)"));
  CMovableEntity *pen = Mover("Slow");
  // At 0.05 s per tick these rates change the speed by 1 m/s per tick when speeding up and by 2
  // m/s when slowing down.
  pen->en_fAcceleration = 20;
  pen->en_fDeceleration = 40;
  pen->SetDesiredTranslation(FLOAT3D(0, 0, -10));
  m_pwo->RunTick();
  EXPECT_NEAR(pen->en_vCurrentTranslationAbsolute(3), -1.0f, 1e-5f);
  // The body moves by the speed it has after the change, 1 * 0.05 = 0.05 m, not by the one it
  // began the tick with.
  EXPECT_NEAR(Pos(pen)(3), -0.05f, 1e-6f);
  // Nine more ticks bring it from 1 to 10 m/s; the rest show that it does not go past the desired
  // speed.
  m_pwo->RunTicks(20);
  EXPECT_NEAR(pen->en_vCurrentTranslationAbsolute(3), -10.0f, 1e-5f);
  pen->SetDesiredTranslation(FLOAT3D(0, 0, 0));
  m_pwo->RunTick();
  // One tick of slowing down: 10 - 40 * 0.05 = 8.
  EXPECT_NEAR(pen->en_vCurrentTranslationAbsolute(3), -8.0f, 1e-5f);
  // Without acceleration the speed is there at once.
  pen->SetPhysicsFlags(EPF_MOVABLE | EPF_NOACCELERATION);
  // From -8 to 30 would take more than 30 ticks at the rates set above, yet one tick must do.
  pen->SetDesiredTranslation(FLOAT3D(0, 0, 30));
  m_pwo->RunTick();
  EXPECT_NEAR(pen->en_vCurrentTranslationAbsolute(3), 30.0f, 1e-5f);
  pen->ForceFullStop();
  // Without acceleration limits, a desired speed still in place would bring back 30 m/s in this
  // tick. Standing still afterwards shows that the stop cleared the desired motion too.
  m_pwo->RunTick();
  EXPECT_EQ(pen->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0));
}

TEST_F(PhysicsTest, DesiredRotationTurnsByDegreesPerSecond) {
  Level(Flyer("Body", "(0, 0, 0)"));
  CMovableEntity *pen = Mover("Body");
  pen->SetDesiredRotation(ANGLE3D(90, 0, 0));
  // Twenty ticks are one second, so 90 degrees per second adds up to 90 degrees in steps of 4.5.
  m_pwo->RunTicks(20);
  EXPECT_FLOAT_EQ(pen->GetPlacement().pl_OrientationAngle(1), 90.0f);
  EXPECT_EQ(pen->en_aCurrentRotationAbsolute, ANGLE3D(90, 0, 0));
  // Turned, it walks the other way with the same desired translation.
  pen->SetDesiredRotation(ANGLE3D(0, 0, 0));
  // The body turned on the spot, so it is still at the origin and the position after one tick is
  // the step itself.
  pen->SetDesiredTranslation(FLOAT3D(0, 0, -10));
  m_pwo->RunTick();
  EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(-0.5f, 0, 0), 1e-5f);
  // Pitch and banking turn it about its own axes.
  pen->SetDesiredTranslation(FLOAT3D(0, 0, 0));
  pen->SetDesiredRotation(ANGLE3D(0, 30, 0));
  m_pwo->RunTicks(20);
  EXPECT_NEAR(pen->GetPlacement().pl_OrientationAngle(2), 30.0f, 1e-3f);
  // At this heading, a turn about the world's x axis would show up as banking. Pitch at 30 with
  // the heading unchanged means the turn was about the body's own axis.
  EXPECT_NEAR(pen->GetPlacement().pl_OrientationAngle(1), 90.0f, 1e-3f);
}

TEST_F(PhysicsTest, LaunchesAndImpulses) {
  Level(Flyer("Free", "(0, 0, 0) (90, 0, 0)") + Flyer("Propelled", "(0, 0, 10) (90, 0, 0)"));
  CMovableEntity *penFree = Mover("Free");
  CMovableEntity *penPropelled = Mover("Propelled");
  // The checks below use indices 0 and 1, so the list has to be empty before the two launches.
  _pRecorder->rec_alLaunches.clear();
  penFree->LaunchAsFreeProjectile(FLOAT3D(0, 0, -20), nullptr);
  penPropelled->LaunchAsPropelledProjectile(FLOAT3D(0, 0, -20), penFree);
  // Both launches are recorded with the velocity they gave, turned by the heading.
  ASSERT_EQ(_pRecorder->rec_alLaunches.size(), 2u);
  EXPECT_EQ(_pRecorder->rec_alLaunches[0].slID, (SLONG)penFree->en_ulID);
  EXPECT_FALSE(_pRecorder->rec_alLaunches[0].bPropelled);
  // A launch without a launcher is recorded with -1 in place of an ID.
  EXPECT_EQ(_pRecorder->rec_alLaunches[0].slLauncher, -1);
  EXPECT_VEC_NEAR(_pRecorder->rec_alLaunches[0].vVelocity, FLOAT3D(-20, 0, 0), 1e-5f);
  EXPECT_TRUE(_pRecorder->rec_alLaunches[1].bPropelled);
  EXPECT_EQ(_pRecorder->rec_alLaunches[1].slLauncher, (SLONG)penFree->en_ulID);
  m_pwo->RunTick();
  // The launch speed holds in full from the first tick: 20 * 0.05 = 1 m.
  EXPECT_VEC_NEAR(Pos(penFree), FLOAT3D(-1, 0, 0), 1e-5f);
  EXPECT_VEC_NEAR(Pos(penPropelled), FLOAT3D(-1, 0, 10), 1e-5f);
  // An impulse changes a free projectile for good; a propelled one goes back to its speed.
  penFree->GiveImpulseTranslationAbsolute(FLOAT3D(0, 0, 10));
  // This impulse is relative, so with a heading of 90 it becomes (-10, 0, 0) and speeds the
  // projectile up along its path, to 30 m/s for a moment.
  penPropelled->GiveImpulseTranslationRelative(FLOAT3D(0, 0, -10));
  m_pwo->RunTicks(10);
  // Ten ticks later the free projectile still has the sum of launch and impulse, with no pull back
  // to the launch velocity.
  EXPECT_VEC_NEAR(penFree->en_vCurrentTranslationAbsolute, FLOAT3D(-20, 0, 10), 1e-4f);
  EXPECT_VEC_NEAR(penPropelled->en_vCurrentTranslationAbsolute, FLOAT3D(-20, 0, 0), 1e-4f);
}

TEST_F(PhysicsTest, FallingBodyLandsAndGetsTheFloorAsReference) {
  Level(Floor() + "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Body\"\n  at (0, 5, 0)\nend\n");
  CMovableEntity *pen = Mover("Body");
  CEntity *penFloor = Named("Floor");
  m_pwo->RunTick();
  // Gravity of 30 m/s² adds 30 * 0.05 = 1.5 m/s per tick, and the body already moves by that in
  // the same tick: 1.5 * 0.05 = 0.075 m.
  EXPECT_NEAR(pen->en_vCurrentTranslationAbsolute(2), -1.5f, 1e-5f);
  EXPECT_NEAR(Pos(pen)(2), 5.0f - 0.075f, 1e-5f);
  EXPECT_EQ(pen->GetReference(), nullptr);
  // Starts at 1 for the tick already run. The limit of 100 ends the loop if the body does not
  // land.
  INDEX ctTicks = 1;
  while (pen->GetReference() == nullptr && ctTicks < 100) {
    m_pwo->RunTick();
    ctTicks++;
  }
  // After n ticks the fall is 0.075 * n * (n + 1) / 2, which passes 5 m at about the twelfth tick,
  // so 20 leaves some room.
  EXPECT_LT(ctTicks, 20);
  EXPECT_EQ(pen->GetReference(), penFloor);
  EXPECT_NEAR(Pos(pen)(2), 0.0f, 0.01f);
  // A small gap above the floor is allowed, but sinking into it is not.
  EXPECT_GE(Pos(pen)(2), 0.0f);
  EXPECT_NEAR(pen->en_vCurrentTranslationAbsolute(2), 0.0f, 1e-6f);
  EXPECT_VEC_NEAR(pen->en_plReference.Normal(), FLOAT3D(0, 1, 0), 1e-6f);
  // It lands once: the floor it then stands on is no touch.
  EXPECT_EQ(Prop<INDEX>(pen, "Touches"), 1);
  const FLOAT3D vRest = Pos(pen);
  m_pwo->RunTicks(20);
  // Exact equality on purpose: a resting body must not creep or jitter, even by the last bit.
  EXPECT_EQ(Pos(pen), vRest);
  EXPECT_EQ(Prop<INDEX>(pen, "Touches"), 1);
  EXPECT_EQ(pen->GetReference(), penFloor);
}

TEST_F(PhysicsTest, SpinFadesOnlyOnTheGround) {
  // Debris spinning as it falls: it keeps spinning in the air, and its spin dies down once it lies.
  Level(Floor() + "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Debris\"\n  \"Physics\" = 0x60001206\n"
                  "  \"Collision\" = 0x420\n  \"Rotation\" = (0, 0, 720)\n  at (0, 3, 0)\nend\n");
  CMovableEntity *pen = Mover("Debris");
  m_pwo->RunTicks(3);
  // After three ticks it has fallen about 0.45 m of the 3 m, so it is still in the air and its
  // desired spin must be untouched.
  EXPECT_EQ(pen->GetDesiredRotation(), ANGLE3D(0, 0, 720));
  m_pwo->RunTicks(60);
  EXPECT_NE(pen->GetReference(), nullptr);
  // The desired rotation itself has to reach exact zero, or the body would go on turning where it
  // lies.
  EXPECT_EQ(pen->GetDesiredRotation(), ANGLE3D(0, 0, 0));
}

TEST_F(PhysicsTest, FallingReachesTerminalSpeed) {
  Level("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Body\"\n  at (0, 1000, 0)\nend\n");
  CMovableEntity *pen = Mover("Body");
  // Five seconds of gravity would give 150 m/s without a limit. The cap of 70 is reached after
  // about 47 ticks, and the start at y = 1000 with no floor leaves room to fall.
  m_pwo->RunTicks(100);
  EXPECT_FLOAT_EQ(pen->en_vCurrentTranslationAbsolute(2), -70.0f);
  EXPECT_EQ(pen->en_vGravityDir, FLOAT3D(0, -1, 0));
  EXPECT_EQ(pen->en_fGravityA, 30.0f);
}

TEST_F(PhysicsTest, SectorForceGivesGravity) {
  Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Space\"\n"
        "  sector (-100, -100, -100)-(0, 100, 100) force 1\n"
        "  sector (0, -100, -100)-(100, 100, 100) force 2\n"
        "end\n"
        "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Sideways\"\n  at (-50, 0, 0)\nend\n"
        "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Weightless\"\n  at (50, 0, 0)\nend\n");
  CMovableEntity *penSide = Mover("Sideways");
  CMovableEntity *penZero = Mover("Weightless");
  m_pwo->RunTicks(2);
  EXPECT_EQ(penSide->en_vGravityDir, FLOAT3D(1, 0, 0));
  // Two ticks of 1.5 m/s each: the same strength as the default gravity, but along +x.
  EXPECT_VEC_NEAR(penSide->en_vCurrentTranslationAbsolute, FLOAT3D(3, 0, 0), 1e-5f);
  EXPECT_EQ(penZero->en_fGravityA, 0.0f);
  // Exact, since without gravity or desired motion nothing may move the body at all.
  EXPECT_EQ(Pos(penZero), FLOAT3D(50, 0, 0));
  // Oriented by gravity: its down axis turns to +x.
  FLOATmatrix3D m;
  // The second column of the matrix is the body's up axis in world space, so its negative is the
  // direction the feet point.
  MakeRotationMatrixFast(m, penSide->GetPlacement().pl_OrientationAngle);
  EXPECT_VEC_NEAR(-m.GetColumn(2), FLOAT3D(1, 0, 0), 1e-5f);
}

// Walkers meet a step of a given height 3 m ahead.
struct StepCase {
  // fStepHeight is in metres above the floor, and bClimbs tells which of the two sets of checks in
  // the test applies.
  const char *strName;
  FLOAT fStepHeight;
  BOOL bClimbs;
  friend void PrintTo(const StepCase &c, std::ostream *os) { *os << c.strName; }
};

class Steps : public PhysicsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, WalkerClimbsOnlyLowSteps) {
  const StepCase &c = GetParam();
  char strStep[200];
  // The step is a second box of the same brush as the floor, with its face at z = -3. Touches of
  // the step are therefore counted on the entity named "Floor".
  snprintf(strStep, sizeof(strStep), "  box (-50, 0, -50)-(50, %g, -3)\n", (double)c.fStepHeight);
  Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Floor\"\n  box (-50, -1, -50)-(50, 0, 50)\n" +
        std::string(strStep) + "end\n" +
        "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Walker\"\n  at (0, 0, 0)\nend\n");
  CMovableEntity *pen = Mover("Walker");
  // Lets the walker settle on the floor first, so that it starts walking with ground under it.
  m_pwo->RunTicks(2);
  pen->SetDesiredTranslation(FLOAT3D(0, 0, -5));
  // Two seconds at 5 m/s are enough to pass z = -5 over a low step. In front of a high one the
  // walker arrives after about 10 ticks and presses on it for the other 30 or so, hence the bound
  // of more than 20 touches.
  m_pwo->RunTicks(40);
  if (c.bClimbs) {
    EXPECT_LT(Pos(pen)(3), -5.0f);
    EXPECT_NEAR(Pos(pen)(2), c.fStepHeight, 0.01f);
    EXPECT_NE(pen->GetReference(), nullptr);
  } else {
    // Held at the step's face, 0.5 m (its half width) in front of it.
    EXPECT_NEAR(Pos(pen)(3), -2.5f, 0.01f);
    EXPECT_NEAR(Pos(pen)(2), 0.0f, 0.01f);
    // Pressing on it: a touch in each tick.
    EXPECT_GT(Prop<INDEX>(pen, "Touches"), 20);
    // The normal points out of the step's face, toward the walker, which came along -z.
    EXPECT_VEC_NEAR(Prop<FLOAT3D>(pen, "Last normal"), FLOAT3D(0, 0, 1), 1e-6f);
    // The step was told each time too.
    EXPECT_EQ(Prop<INDEX>(Named("Floor"), "Touches"), Prop<INDEX>(pen, "Touches"));
  }
}

// The cases lie on both sides of the height a walker can climb: 0.99 m is still taken, 1.5 m is
// not.
INSTANTIATE_TEST_SUITE_P(Heights, Steps,
                         ::testing::Values(StepCase{"Low", 0.5f, TRUE}, StepCase{"AtTheLimit", 0.99f, TRUE},
                                           StepCase{"High", 1.5f, FALSE}),
                         [](const auto &info) { return std::string(info.param.strName); });

}  // namespace
