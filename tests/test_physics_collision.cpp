// Collision: who blocks, passes or ignores whom, the touch and pass events, what a blocked mover does,
// edges, pushing brushes, collision boxes, and entities made or ended while the world moves.
#include "PhysicsHarness.h"

namespace {

std::string Body(const char *strName, const char *strPlacement, const std::string &strLines = "") {
  return std::string("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"") + strName + "\"\n" + strLines +
         "  at " + strPlacement + "\nend\n";
}

// A wall across z = -10 (its face toward the origin at z = -10).
const char *WALL = "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Wall\"\n  box (-50, -50, -11)-(50, 50, -10)\nend\n";

TEST_F(PhysicsTest, ProjectilePassesABodyAndStopsAtTheWallWithItsNormal) {
  // A solid shot passes bodies (its PASS model bit) and stops exactly where it meets the wall.
  Level(std::string(WALL) +
        Body("Target", "(0, -1, -5)", "  \"Physics\" = 0\n") +
        Body("Shot", "(0, 0, 0)",
             "  \"Physics\" = 0xA0000204\n  \"Collision\" = 0xA3AC08\n  \"Launch\" = (0, 0, -20)\n  \"Launch mode\" = 2\n"));
  CEntity *penShot = Named("Shot");
  CEntity *penTarget = Named("Target");
  CEntity *penWall = Named("Wall");
  penShot->SetCollisionBox(FLOATaabbox3D(FLOAT3D(-0.1f, -0.1f, -0.1f), FLOAT3D(0.1f, 0.1f, 0.1f)));
  m_pwo->RunTicks(6);
  EXPECT_EQ(Prop<INDEX>(penShot, "Passes"), 1);
  EXPECT_EQ(Prop<INDEX>(penTarget, "Passes"), 0);
  EXPECT_EQ(Prop<INDEX>(penTarget, "Touches"), 0);
  EXPECT_EQ(Prop<INDEX>(penShot, "Touches"), 0);
  m_pwo->RunTicks(10);
  EXPECT_GE(Prop<INDEX>(penShot, "Touches"), 1);
  EXPECT_EQ(Prop<CEntityPointer>(penShot, "Last other").ep_pen, penWall);
  EXPECT_VEC_NEAR(Prop<FLOAT3D>(penShot, "Last normal"), FLOAT3D(0, 0, 1), 1e-6f);
  EXPECT_NEAR(Prop<FLOAT>(penShot, "Last plane distance"), -10.0f, 1e-3f);
  EXPECT_TRUE(Prop<BOOL>(penShot, "Last this moved"));
  // Stopped exactly at the face.
  EXPECT_NEAR(Pos(penShot)(3), -9.9f, 0.005f);
  // The wall is told too, with the normal toward itself.
  EXPECT_GE(Prop<INDEX>(penWall, "Touches"), 1);
  EXPECT_EQ(Prop<CEntityPointer>(penWall, "Last other").ep_pen, penShot);
}

TEST_F(PhysicsTest, ProjectileAndItsLauncherDoNotMeetUntilTheyPart) {
  // This shot is blocked by bodies, but not by the one that launched it while it is inside it.
  Level(Body("Launcher", "(0, 0, 0)", "  \"Physics\" = 0\n") + Body("Other", "(0, 0, -6)", "  \"Physics\" = 0\n") +
        Body("Shot", "(0, 1, 0)",
             "  \"Physics\" = 0xA0000204\n  \"Collision\" = 0x0C08\n  \"Launch\" = (0, 0, -10)\n  \"Launch mode\" = 1\n"
             "  \"Launcher\" = @\"Launcher\"\n"));
  auto *penShot = static_cast<CMovableEntity *>(Named("Shot"));
  penShot->SetCollisionBox(FLOATaabbox3D(FLOAT3D(-0.1f, -0.1f, -0.1f), FLOAT3D(0.1f, 0.1f, 0.1f)));
  // Inside its launcher at the start: the overlap tests do not see it either.
  CEntity *penOverlap = nullptr;
  EXPECT_FALSE(penShot->CheckForCollisionNow(0, &penOverlap));
  EXPECT_EQ(penOverlap, nullptr);
  EXPECT_EQ(penShot->en_penLauncher.ep_pen, Named("Launcher"));
  m_pwo->RunTick();
  EXPECT_EQ(penShot->en_penLauncher.ep_pen, Named("Launcher")) << "still inside";
  m_pwo->RunTick();
  // Out of its box: parted for good.
  EXPECT_EQ(penShot->en_penLauncher.ep_pen, nullptr);
  m_pwo->RunTicks(13);
  EXPECT_EQ(Prop<INDEX>(Named("Launcher"), "Touches"), 0);
  EXPECT_EQ(Prop<CEntityPointer>(penShot, "Last other").ep_pen, Named("Other"));
  EXPECT_NEAR(Pos(penShot)(3), -5.5f + 0.1f, 0.005f);
}

TEST_F(PhysicsTest, AProjectileThatPartedFromItsLauncherHitsItOnTheWayBack) {
  // Fired from inside the launcher at a wall, the shot bounces back into whoever fired it.
  Level(std::string(WALL) + Body("Launcher", "(0, 0, 0)", "  \"Physics\" = 0\n") +
        Body("Shot", "(0, 1, 0)",
             "  \"Physics\" = 0x60000200\n  \"Collision\" = 0x0C08\n  \"Launch\" = (0, 0, -20)\n  \"Launch mode\" = 1\n"
             "  \"Launcher\" = @\"Launcher\"\n"));
  auto *penShot = static_cast<CMovableEntity *>(Named("Shot"));
  penShot->SetCollisionBox(FLOATaabbox3D(FLOAT3D(-0.1f, -0.1f, -0.1f), FLOAT3D(0.1f, 0.1f, 0.1f)));
  m_pwo->RunTicks(30);
  EXPECT_EQ(Prop<INDEX>(Named("Launcher"), "Touches"), 1);
  EXPECT_EQ(Prop<CEntityPointer>(penShot, "Last other").ep_pen, Named("Launcher"));
  // Bounced back off the launcher's front at z = -0.5.
  EXPECT_LT(penShot->en_vCurrentTranslationAbsolute(3), 0.0f);
  EXPECT_LT(Pos(penShot)(3), -0.6f + 0.005f);
}

TEST_F(PhysicsTest, ATouchCarriesTheVelocityTheMoverHitWith) {
  // A shot that stops exactly at the wall has no velocity left; its touch still says how it came.
  Level(std::string(WALL) +
        Body("Shot", "(0, 0, -8)", "  \"Physics\" = 0xA0000204\n  \"Collision\" = 0xA3AC08\n  \"Launch\" = (0, 0, -20)\n"
                                   "  \"Launch mode\" = 2\n"));
  auto *penShot = static_cast<CMovableEntity *>(Named("Shot"));
  penShot->SetCollisionBox(FLOATaabbox3D(FLOAT3D(-0.1f, -0.1f, -0.1f), FLOAT3D(0.1f, 0.1f, 0.1f)));
  EXPECT_VEC_NEAR(penShot->en_vPlannedVelocity, FLOAT3D(0, 0, -20), 1e-5f);
  // The second move meets the wall.
  m_pwo->RunTicks(2);
  std::vector<CRecordedEvent> aev = EventsTo(penShot, EVENTCODE_ETouch);
  ASSERT_FALSE(aev.empty());
  EXPECT_VEC_NEAR(penShot->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0), 1e-5f);
  EXPECT_VEC_NEAR(penShot->en_vPlannedVelocity, FLOAT3D(0, 0, -20), 1e-4f);
  EXPECT_VEC_NEAR(Prop<FLOAT3D>(penShot, "Last velocity"), FLOAT3D(0, 0, -20), 1e-4f);
  EXPECT_VEC_NEAR(Prop<FLOAT3D>(Named("Wall"), "Last velocity"), FLOAT3D(0, 0, 0), 1e-6f);
}

// A body thrown at a wall at 45 degrees, once per on-block mode.
struct BlockCase {
  const char *strName;
  ULONG ulMode;
  FLOAT3D vVelocityAfter;  // after the tick that hits
  FLOAT3D vPositionAfter;
  friend void PrintTo(const BlockCase &c, std::ostream *os) { *os << c.strName; }
};

class BlockModes : public PhysicsTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockModes, BlockedMoverActsByItsMode) {
  const BlockCase &c = GetParam();
  char strPhysics[64];
  snprintf(strPhysics, sizeof(strPhysics), "  \"Physics\" = 0x%X\n", (unsigned)(c.ulMode | EPF_MOVABLE));
  // The shot starts 0.6 m before the wall; it moves 0.5 m along z and x each tick.
  Level(std::string(WALL) + Body("Shot", "(0, 0, -9.2)", std::string(strPhysics) + "  \"Collision\" = 0xA3AC08\n"));
  CMovableEntity *pen = Mover("Shot");
  pen->SetCollisionBox(FLOATaabbox3D(FLOAT3D(-0.1f, -0.1f, -0.1f), FLOAT3D(0.1f, 0.1f, 0.1f)));
  pen->LaunchAsFreeProjectile(FLOAT3D(10, 0, -10), nullptr);
  pen->en_fBounceDampParallel = 0.5f;
  pen->en_fBounceDampNormal = 0.5f;
  m_pwo->RunTick();
  EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(0.5f, 0, -9.7f), 1e-4f);
  m_pwo->RunTick();
  EXPECT_EQ(Prop<INDEX>(pen, "Touches"), 1);
  EXPECT_VEC_NEAR(pen->en_vCurrentTranslationAbsolute, c.vVelocityAfter, 1e-4f);
  EXPECT_VEC_NEAR(Pos(pen), c.vPositionAfter, 0.003f);
  for (INDEX i = 0; i < 10; i++) {
    m_pwo->RunTick();
    EXPECT_TRUE(IsFinite(Pos(pen)));
    EXPECT_GE(Pos(pen)(3), -9.9f - 0.001f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlockModes,
    // It meets the wall 0.4 of the way through the tick: stop stays where it was, stop-exact stays at the
    // wall, slide goes on along it, bounce comes back with half its speed across and along.
    ::testing::Values(BlockCase{"Stop", EPF_ONBLOCK_STOP, FLOAT3D(0, 0, 0), FLOAT3D(0.5f, 0, -9.7f)},
                      BlockCase{"StopExact", EPF_ONBLOCK_STOPEXACT, FLOAT3D(0, 0, 0), FLOAT3D(0.7f, 0, -9.9f)},
                      BlockCase{"Slide", EPF_ONBLOCK_SLIDE, FLOAT3D(10, 0, 0), FLOAT3D(1.0f, 0, -9.9f)},
                      BlockCase{"Bounce", EPF_ONBLOCK_BOUNCE, FLOAT3D(5, 0, 5), FLOAT3D(0.849f, 0, -9.747f)}),
    [](const auto &info) { return std::string(info.param.strName); });

TEST_F(PhysicsTest, TouchGoesToBothWithNormalsTowardEachReceiver) {
  Level(Floor() + Body("Walker", "(0, 0, 0)", "  \"Desired\" = (0, 0, -10)\n") + Body("Post", "(0, 0, -3)", "  \"Physics\" = 0\n"));
  CEntity *penWalker = Named("Walker");
  CEntity *penPost = Named("Post");
  m_pwo->RunTicks(10);
  // The walker presses on the post each tick; both hear of it every time.
  EXPECT_GT(Prop<INDEX>(penWalker, "Touches"), 3);
  EXPECT_EQ(Prop<INDEX>(penPost, "Touches"), Prop<INDEX>(penWalker, "Touches"));
  EXPECT_VEC_NEAR(Prop<FLOAT3D>(penWalker, "Last normal"), FLOAT3D(0, 0, 1), 1e-6f);
  EXPECT_VEC_NEAR(Prop<FLOAT3D>(penPost, "Last normal"), FLOAT3D(0, 0, -1), 1e-6f);
  EXPECT_TRUE(Prop<BOOL>(penWalker, "Last this moved"));
  EXPECT_FALSE(Prop<BOOL>(penPost, "Last this moved"));
  EXPECT_NEAR(Pos(penWalker)(3), -2.0f, 0.01f);
  EXPECT_EQ(Prop<INDEX>(Named("Floor"), "Touches"), 0);
}

TEST_F(PhysicsTest, PassIsToldOnEntryOnly) {
  // A field every body passes; a walker goes in, stays, comes out and goes in again.
  Level(Floor() +
        "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Field\"\n  \"Field\" = true\n  \"Collision\" = 0x200801\n"
        "  box (-5, 0, -8)-(5, 3, -4)\nend\n" +
        Body("Walker", "(0, 0, 0)", "  \"Desired\" = (0, 0, -5)\n"));
  CMovableEntity *penWalker = Mover("Walker");
  CEntity *penField = Named("Field");
  m_pwo->RunTicks(30);  // 7.5 m: inside
  EXPECT_EQ(Prop<INDEX>(penField, "Passes"), 1);
  EXPECT_EQ(Prop<CEntityPointer>(penField, "Last other").ep_pen, penWalker);
  EXPECT_EQ(Prop<INDEX>(penWalker, "Passes"), 0);
  penWalker->SetDesiredTranslation(FLOAT3D(0, 0, 0));
  m_pwo->RunTicks(10);
  EXPECT_EQ(Prop<INDEX>(penField, "Passes"), 1);
  // Out through the near side and back in.
  penWalker->SetDesiredTranslation(FLOAT3D(0, 0, 5));
  m_pwo->RunTicks(40);
  penWalker->SetDesiredTranslation(FLOAT3D(0, 0, -5));
  m_pwo->RunTicks(30);
  EXPECT_EQ(Prop<INDEX>(penField, "Passes"), 2);
  EXPECT_EQ(Prop<INDEX>(penField, "Touches"), 0);
  // TouchingEntity finds the walker inside.
  EXPECT_EQ(penField->TouchingEntity(nullptr, nullptr), penWalker);
  EXPECT_EQ(penField->TouchingEntity([](CEntity *) -> BOOL { return FALSE; }, penWalker), nullptr);
}

TEST_F(PhysicsTest, BlockingFieldStopsBodiesButLetsPlayersThrough) {
  Level(Floor() +
        "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Field\"\n  \"Field\" = true\n  \"Collision\" = 0x10C43801\n"
        "  box (-50, 0, -6)-(50, 3, -4)\nend\n" +
        Body("Monster", "(0, 0, 0)", "  \"Desired\" = (0, 0, -5)\n") +
        Body("Player", "(10, 0, 0)", "  \"Desired\" = (0, 0, -5)\n  \"Collision\" = 0x37D02\n"));
  m_pwo->RunTicks(40);
  EXPECT_NEAR(Pos(Named("Monster"))(3), -3.5f, 0.01f);
  EXPECT_LT(Pos(Named("Player"))(3), -8.0f);
  EXPECT_EQ(Prop<INDEX>(Named("Field"), "Passes"), 1);
  EXPECT_GT(Prop<INDEX>(Named("Field"), "Touches"), 0);
}

TEST_F(PhysicsTest, EditorModelsAreNeverFelt) {
  // A marker with blocking flags drawn in the editor only: walked through, never named in a touch.
  Level(Floor() + Body("Walker", "(0, 0, 0)", "  \"Desired\" = (0, 0, -5)\n") +
        Body("Marker", "(0, 0, -3)", "  \"Physics\" = 0\n  \"Render\" = 5\n"));
  m_pwo->RunTicks(30);
  EXPECT_LT(Pos(Named("Walker"))(3), -6.0f);
  EXPECT_EQ(Prop<INDEX>(Named("Walker"), "Touches"), 0);
  EXPECT_EQ(Prop<INDEX>(Named("Marker"), "Touches"), 0);
}

TEST_F(PhysicsTest, WalkerRefusesAnEdgeDeeperThanItsStepDown) {
  // A ledge ending at z = -3 over a 5 m drop.
  const std::string strLedge =
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Ledge\"\n  box (-50, -1, -3)-(50, 0, 50)\n"
      "  box (-50, -6, -50)-(50, -5, 50)\nend\n";
  Level(strLedge + Body("Careful", "(0, 0, 0)", "  \"Step down\" = 2\n") + Body("Bold", "(10, 0, 0)") +
        Body("Running", "(20, 0, 0)"));
  CMovableEntity *penCareful = Mover("Careful");
  CMovableEntity *penBold = Mover("Bold");
  CMovableEntity *penRunning = Mover("Running");
  // A negative step-down height, as a running player has, refuses no edge.
  penRunning->en_fStepDnHeight = -1.0f;
  m_pwo->RunTick();
  penCareful->SetDesiredTranslation(FLOAT3D(0, 0, -5));
  penBold->SetDesiredTranslation(FLOAT3D(0, 0, -5));
  penRunning->SetDesiredTranslation(FLOAT3D(0, 0, -5));
  m_pwo->RunTicks(40);
  EXPECT_EQ(Prop<INDEX>(penRunning, "Would falls"), 0);
  EXPECT_NEAR(Pos(penRunning)(2), -5.0f, 0.01f);
  EXPECT_GT(Prop<INDEX>(penCareful, "Would falls"), 0);
  EXPECT_VEC_NEAR(Prop<FLOAT3D>(penCareful, "Last fall direction"), FLOAT3D(0, 0, -1), 1e-4f);
  EXPECT_GT(Pos(penCareful)(3), -3.6f);
  EXPECT_NEAR(Pos(penCareful)(2), 0.0f, 0.01f);
  EXPECT_EQ(penCareful->GetReference(), Named("Ledge"));
  // Without a step-down limit it walks off and lands below.
  EXPECT_EQ(Prop<INDEX>(penBold, "Would falls"), 0);
  EXPECT_NEAR(Pos(penBold)(2), -5.0f, 0.01f);
}

TEST_F(PhysicsTest, MovingBrushPushesCarriesAndIsBlocked) {
  // A platform moving along +x; a crate on it rides, a pushable body in its way is pushed, and a wall
  // of bodies that cannot be pushed stops it.
  Level(Floor() +
        "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Platform\"\n  \"Physics\" = 0x80000270\n"
        "  \"Desired\" = (2, 0, 0)\n  box (-2, 0, -2)-(2, 1, 2)\n  at (0, 0, -20)\nend\n" +
        Body("Rider", "(0, 1, -20)") + Body("Pushed", "(3, 0, -20)") +
        Body("Fixed", "(9, 0, -20)", "  \"Physics\" = 0x200\n"));
  CEntity *penPlatform = Named("Platform");
  m_pwo->RunTicks(2);
  EXPECT_EQ(Mover("Rider")->GetReference(), penPlatform);
  m_pwo->RunTicks(20);
  EXPECT_NEAR(Pos(penPlatform)(1), 2.2f, 0.01f);
  // It rides from the tick after it first stood on the platform.
  EXPECT_NEAR(Pos(Named("Rider"))(1), 2.1f, 0.01f);
  EXPECT_EQ(Mover("Rider")->GetReference(), penPlatform);
  EXPECT_NEAR(Pos(Named("Pushed"))(1), 4.7f, 0.02f);
  EXPECT_GT(Prop<INDEX>(Named("Pushed"), "Touches"), 0);
  m_pwo->RunTicks(60);
  // The pushed body is held by the fixed one: the platform stops and hears of it.
  EXPECT_GT(Prop<INDEX>(penPlatform, "Blocks"), 0);
  EXPECT_NEAR(Pos(Named("Pushed"))(1), 8.0f - 0.002f, 0.01f);
  EXPECT_NEAR(Pos(penPlatform)(1), 5.5f, 0.02f);
}

TEST_F(PhysicsTest, TurningBrushCarriesWhatStandsOnItRoundWithIt) {
  // A turntable turning about its vertical axis at 90 degrees a second; a body standing 3 m east of its
  // centre rides a quarter turn round in a second: heading 90 turns east (+x) to north (-z).
  Level(Floor() +
        "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Turntable\"\n  \"Physics\" = 0x80000270\n"
        "  \"Rotation\" = (90, 0, 0)\n  box (-5, 0, -5)-(5, 1, 5)\n  at (0, 0, -20)\nend\n" +
        Body("Rider", "(3, 1, -20)"));
  CEntity *penTable = Named("Turntable");
  m_pwo->RunTicks(2);
  ASSERT_EQ(Mover("Rider")->GetReference(), penTable);
  const FLOAT3D vCentre = Pos(penTable);
  const ANGLE aHeading = penTable->GetPlacement().pl_OrientationAngle(1);
  const FLOAT3D vFrom = Pos(Named("Rider")) - vCentre;
  m_pwo->RunTicks(20);
  EXPECT_NEAR(penTable->GetPlacement().pl_OrientationAngle(1) - aHeading, 90.0f, 0.01f);
  EXPECT_VEC_NEAR(Pos(penTable), vCentre, 1e-4f);
  const FLOAT3D vTo = Pos(Named("Rider")) - vCentre;
  EXPECT_NEAR(vTo(1), vFrom(3), 0.01f);
  EXPECT_NEAR(vTo(3), -vFrom(1), 0.01f);
  EXPECT_NEAR(vTo(2), vFrom(2), 0.01f);
  EXPECT_EQ(Mover("Rider")->GetReference(), penTable);
}

TEST_F(PhysicsTest, CollisionBoxesFromTheLevelAndBoxChanges) {
  Level(Floor() + Body("Body", "(0, 0, 0)", "  collision (-0.5, 0, -0.5)-(0.5, 2, 0.5)\n  collision (-0.5, 0, -0.5)-(0.5, 4, 0.5)\n") +
        "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Ceiling\"\n  box (-5, 3, -5)-(5, 4, 5)\nend\n");
  CMovableEntity *pen = Mover("Body");
  EXPECT_EQ(pen->GetCollisionBoxCount(), 2);
  EXPECT_EQ(pen->GetSize(), FLOAT3D(1, 2, 1));
  // The tall box does not fit under the ceiling.
  EXPECT_FALSE(pen->ChangeCollisionBoxIndexNow(1));
  EXPECT_EQ(pen->GetCollisionBoxIndex(), 0);
  pen->ChangeCollisionBoxIndexWhenPossible(1);
  EXPECT_EQ(pen->GetCollisionBoxIndex(), 0);
  pen->SetDesiredTranslation(FLOAT3D(10, 0, 0));
  m_pwo->RunTicks(20);
  EXPECT_EQ(pen->GetCollisionBoxIndex(), 1);
  EXPECT_EQ(pen->GetSize(), FLOAT3D(1, 4, 1));
  pen->ForceCollisionBoxIndexChange(0);
  EXPECT_EQ(pen->GetCollisionBoxIndex(), 0);
  // Out of range picks the nearest box there is.
  pen->ForceCollisionBoxIndexChange(7);
  EXPECT_EQ(pen->GetCollisionBoxIndex(), 1);
}

TEST_F(PhysicsTest, DefaultBoxAndPoints) {
  Level(Body("Body", "(10, 0, 0) (90, 0, 0)", "  \"Physics\" = 0\n"));
  CEntity *pen = Named("Body");
  FLOATaabbox3D box;
  pen->GetBoundingBox(box);
  EXPECT_EQ(box.Min(), FLOAT3D(9.5f, 0, -0.5f));
  EXPECT_EQ(box.Max(), FLOAT3D(10.5f, 2, 0.5f));
  FLOAT3D v;
  // Ratios of the box in the entity's own frame, turned with it: (1, 0.5, 0) is its right side, in front.
  pen->GetEntityPointRatio(FLOAT3D(1, 0.5f, 0), v);
  EXPECT_VEC_NEAR(v, FLOAT3D(9.5f, 1, -0.5f), 1e-5f);
  CMovableEntity *pmen = static_cast<CMovableEntity *>(pen);
  EXPECT_NEAR(pmen->GetRelativeHeading(FLOAT3D(0, 0, 1)), 90.0f, 1e-4f);
  EXPECT_NEAR(pmen->GetRelativeHeading(FLOAT3D(-1, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(pmen->GetRelativePitch(FLOAT3D(-1, 1, 0)), 45.0f, 1e-4f);
  EXPECT_EQ(pmen->GetRelativeHeading(FLOAT3D(0, 0, 0)), 0.0f);
  EXPECT_VEC_NEAR(pmen->GetHeadingDirection(0), FLOAT3D(-1, 0, 0), 1e-6f);
  EXPECT_VEC_NEAR(pmen->GetHeadingDirection(90), FLOAT3D(0, 0, 1), 1e-6f);
}

TEST_F(PhysicsTest, WhatGoesAwayUnderAWalkerLetsItFall) {
  // One floor is destroyed, the other hidden; both walkers fall, and nothing keeps the floors' sectors.
  Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Doomed\"\n  box (-5, -1, -5)-(5, 0, 5)\n"
        "  sector (-5, -1, -5)-(5, 5, 5) environment 2\nend\n"
        "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Hidden\"\n  box (15, -1, -5)-(25, 0, 5)\nend\n" +
        Body("A", "(0, 0, 0)") + Body("B", "(20, 0, 0)"));
  CMovableEntity *penA = Mover("A");
  CMovableEntity *penB = Mover("B");
  m_pwo->RunTicks(2);
  ASSERT_EQ(penA->GetReference(), Named("Doomed"));
  ASSERT_FALSE(penA->en_apbscSectors.empty());
  Named("Doomed")->Destroy();
  Named("Hidden")->SetFlags(Named("Hidden")->GetFlags() | ENF_HIDDEN);
  EXPECT_TRUE(penA->en_apbscSectors.empty());
  m_pwo->RunTicks(10);
  EXPECT_EQ(penA->GetReference(), nullptr);
  EXPECT_EQ(penB->GetReference(), nullptr);
  EXPECT_LT(Pos(penA)(2), -1.0f);
  EXPECT_LT(Pos(penB)(2), -1.0f);
  CCastRay cr(nullptr, FLOAT3D(0, 5, 0), FLOAT3D(0, -5, 0));
  m_pwo->CastRay(cr);
  EXPECT_EQ(cr.cr_penHit, penA);
}

TEST_F(PhysicsTest, EntitiesMadeAndEndedInMovingHooks) {
  // Bodies that end themselves before moving, beside ones that make a body after moving, all walking
  // into each other.
  std::string strLevel = Floor();
  for (int i = 0; i < 8; i++) {
    char strName[32], strAt[64], strLines[128];
    snprintf(strName, sizeof(strName), "Body %d", i);
    snprintf(strAt, sizeof(strAt), "(%d, 0, 0)", i);
    snprintf(strLines, sizeof(strLines), "  \"Hook\" = %d\n  \"Desired\" = (%d, 0, 0)\n", 1 + i % 2, i % 2 ? -5 : 5);
    strLevel += Body(strName, strAt, strLines);
  }
  Level(strLevel);
  const INDEX ctBefore = m_pwo->EntityCount();
  m_pwo->RunTick();
  EXPECT_EQ(m_pwo->EntityCount(), ctBefore);
  EXPECT_EQ(m_pwo->EntityWithName("Body 0"), nullptr);
  m_pwo->RunTicks(10);
  EXPECT_EQ(m_pwo->EntityCount(), ctBefore);
}

TEST_F(PhysicsTest, TheMoversListLetsGoOfWhatEndedByTheEndOfTheTick) {
  // One ends between ticks, one in its own hook before moving, one in a tick after a tick where nothing
  // ended; each is let go by the tick it ended in or the next, while the rest move on.
  Level(Floor() + Body("Early", "(0, 0, 0)") + Body("Hooked", "(4, 0, 0)", "  \"Hook\" = 1\n") +
        Body("Late", "(8, 0, 0)") + Body("Walker", "(12, 0, 0)", "  \"Desired\" = (0, 0, -2)\n"));
  const CEntityPointer penEarly = Named("Early");
  const CEntityPointer penHooked = Named("Hooked");
  const CEntityPointer penLate = Named("Late");
  penEarly->Destroy();
  EXPECT_GT(penEarly->GetReferenceCount(), 1);
  m_pwo->RunTick();
  // Only this test holds them now.
  EXPECT_EQ(penEarly->GetReferenceCount(), 1);
  EXPECT_EQ(penHooked->GetReferenceCount(), 1);
  EXPECT_GT(penLate->GetReferenceCount(), 1);
  m_pwo->RunTick();
  penLate->Destroy();
  m_pwo->RunTick();
  EXPECT_EQ(penLate->GetReferenceCount(), 1);
  const FLOAT fZ = Pos(Named("Walker"))(3);
  m_pwo->RunTicks(4);
  EXPECT_LT(Pos(Named("Walker"))(3), fZ);
}

TEST_F(PhysicsTest, EntitiesMadeAndEndedInTouchHandlers) {
  // Shots that explode (range damage, then destroy themselves) or spawn a body when they touch the wall.
  std::string strLevel = WALL;
  for (int i = 0; i < 6; i++) {
    char strName[32], strAt[64];
    snprintf(strName, sizeof(strName), "Shot %d", i);
    snprintf(strAt, sizeof(strAt), "(%d, 0, 0)", i * 2);
    strLevel += Body(strName, strAt,
                     std::string("  \"Physics\" = 0xA0000204\n  \"Collision\" = 0xA3AC08\n  \"Launch\" = (0, 0, -30)\n"
                                 "  \"Launch mode\" = 2\n  \"On touch\" = ") + (i % 2 ? "3" : "2") + "\n");
  }
  strLevel += Body("Bystander", "(1, 0, -8)", "  \"Physics\" = 0\n");
  Level(strLevel);
  const INDEX ctBefore = m_pwo->EntityCount();
  m_pwo->RunTicks(20);
  // Three exploded and went; three spawned a body each.
  EXPECT_EQ(m_pwo->EntityCount(), ctBefore);
  EXPECT_EQ(m_pwo->EntityWithName("Shot 0"), nullptr);
  EXPECT_NE(m_pwo->EntityWithName("Shot 1"), nullptr);
  EXPECT_GT(Prop<FLOAT>(Named("Bystander"), "Damage taken"), 0.0f);
  // The spawned bodies fall away; nothing is left touching a freed entity.
  m_pwo->RunTicks(20);
  EXPECT_EQ(m_pwo->EntityCount(), ctBefore);
}

}  // namespace
