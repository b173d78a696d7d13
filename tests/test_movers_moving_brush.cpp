// The moving brush on its marker chain, placed by level text and driven by events and ticks: its legs,
// turns and arrivals, its marker events, blocking and bouncing, damage and the blow-up into debris.
#include "RosterHarness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Common/Global.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Movers/MovingBrushMarker.h>
#include <Vorlund/World/Light.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The brush reads its first marker 0.1 s into the level; a tick more and it listens.
constexpr INDEX ctStartUp = 3;

// Brings an angle into -180 up to but not including 180. The first fmod can be negative, so 360 is
// added and fmod taken again. 270 gives 450, then 90, then -90. -270 gives -90, then 270, then 90.
// Headings that differ by whole turns can then be compared.
ANGLE Wrap(ANGLE a) { return std::fmod(std::fmod(a + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f; }

// On the roster's floor, whose harness saves and loads the world.
class MovingBrushTest : public RosterTest {
protected:
  // A 2 x 1 x 2 brush named "Door" with the property lines given.
  static std::string Brush(const std::string &strLines, const char *strAt = "(0, 0, 0)") {
    // The property lines go in before the box and must each end in a newline. strAt may hold a
    // position alone or a position and angles.
    return std::string("entity \"Classes\\MovingBrush.ecl\"\n  \"Name\" = \"Door\"\n") + strLines +
           "  box (-1, 0, -1)-(1, 1, 1)\n  at " + strAt + "\nend\n";
  }
  static std::string Marker(const char *strName, const char *strTarget, const char *strAt,
                            const std::string &strLines = "") {
    // A null strTarget leaves the "Target" line out, which makes a marker with no next one.
    std::string str = std::string("entity \"Classes\\MovingBrushMarker.ecl\"\n  \"Name\" = \"") + strName + "\"\n";
    if (strTarget != nullptr) str += std::string("  \"Target\" = @\"") + strTarget + "\"\n";
    return str + strLines + "  at " + strAt + "\nend\n";
  }
  static std::string Listener(const char *strName = "Listener") {
    return std::string("entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"") + strName + "\"\nend\n";
  }
  // A body in the way that nothing pushes.
  static std::string Wall(const char *strAt) {
    return std::string("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Body\"\n  \"Physics\" = 0\n  at ") +
           strAt + "\nend\n";
  }
  // The cast is unchecked, so "Door" must name a moving brush. A blow-up sets the brush's name
  // back to its default, so tests keep the pointer they got before it.
  CMovingBrush *Door() { return static_cast<CMovingBrush *>(Named("Door")); }
  // The level, then the brush's start-up.
  CMovingBrush *Started(const std::string &strBody) {
    // The ticks let the brush read its first marker and reach the state in which it hears events.
    // An event sent earlier would meet a brush that is not yet ready for it.
    Level(strBody);
    m_pwo->RunTicks(ctStartUp);
    return Door();
  }
  void Send(CEntity *pen, const CEntityEvent &ee) { pen->SendEvent(ee); }
  size_t CountCreated(const char *strClass, size_t iFrom = 0) const {
    // Counts from iFrom on, so a test can leave out what existed before its own action. iFrom must
    // not exceed the size of the record.
    return (size_t)std::count_if(_pRecorder->rec_aeCreated.begin() + (long)iFrom, _pRecorder->rec_aeCreated.end(),
                                 [&](const CRecordedEntity &e) { return e.strClass == strClass; });
  }
  static ANGLE Heading(CEntity *pen) { return pen->GetPlacement().pl_OrientationAngle(1); }
};

// A route from where the brush stands (M0) to M1, where the run ends.
std::string Route(const char *strM1At, const std::string &strM0Lines = "", const std::string &strM1Lines = "") {
  // M0 has no place of its own and so lies at the origin, where the brush stands by default. The
  // targets form a ring, M0 to M1 to M2 and back, so each marker has a next one. The extra lines
  // go inside the blocks of M0 and M1.
  return std::string("entity \"Classes\\MovingBrushMarker.ecl\"\n  \"Name\" = \"M0\"\n  \"Target\" = @\"M1\"\n") +
         strM0Lines + "end\n" + "entity \"Classes\\MovingBrushMarker.ecl\"\n  \"Name\" = \"M1\"\n  \"Target\" = @\"M2\"\n" +
         "  \"Stop moving\" = true\n" + strM1Lines + "  at " + strM1At + "\nend\n" +
         "entity \"Classes\\MovingBrushMarker.ecl\"\n  \"Name\" = \"M2\"\n  \"Target\" = @\"M0\"\n  at (0, 0, -30)\nend\n";
}

// ---- the leg

TEST_F(MovingBrushTest, ALegMovesAndTurnsAtItsSpeedAndBothEndTogetherOnTheMarker) {
  // "Speed" is the seconds a leg takes, not units a second: 8 units in 2 s give 4 a second, and 90
  // degrees in 2 s give 45.
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Speed\" = 2\n") + Listener() +
                              Route("(8, 0, 0) (90, 0, 0)", "",
                                    "  \"Marker Event - Type\" = 2\n  \"Marker Event - Target\" = @\"Listener\"\n"));
  Send(pen, EStart());
  m_pwo->RunTicks(1);
  EXPECT_VEC_NEAR(pen->GetDesiredTranslation(), FLOAT3D(4, 0, 0), 1e-4f);
  EXPECT_VEC_NEAR(pen->GetDesiredRotation(), FLOAT3D(45, 0, 0), 1e-4f);
  // The start moves the target on from M0, where the brush already stands, to M1.
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("M1"));
  // Halfway in time, halfway in both.
  m_pwo->RunTicks(19);
  // 1 + 19 ticks of 0.05 s are one second, half of the leg.
  EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(4, 0, 0), 1e-3f);
  EXPECT_NEAR(Heading(pen), 45.0f, 1e-2f);
  EXPECT_TRUE(pen->m_bMoveToMarker);
  // Taken in the middle of the leg, so that M1's event counts no matter in which tick near the end
  // the brush arrives.
  const size_t iConsole = _pRecorder->rec_astrConsole.size();
  // Twenty ticks finish the leg and two more leave room for the arrival to be handled.
  m_pwo->RunTicks(22);
  EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(8, 0, 0), 1e-4f);
  EXPECT_NEAR(Heading(pen), 90.0f, 1e-3f);
  EXPECT_FALSE(pen->m_bMoveToMarker);
  EXPECT_FALSE(pen->m_bMoving) << "M1 says stop";
  // Compared exactly: a small leftover speed would make the standing brush creep.
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  // The marker's event once, at the arrival, and not again while the brush stands there.
  m_pwo->RunTicks(20);
  EXPECT_EQ(Lines(iConsole, "listener Listener:").size(), 1u);
  EXPECT_EQ(Lines(iConsole, "listener Listener:")[0], "listener Listener: trigger by -1\n");
}

TEST_F(MovingBrushTest, TheFirstMarkersEventGoesOutAtLevelStartOnce) {
  // The level is loaded without Started, because the test has to look at the first tick, before
  // the brush has read its marker.
  Level(Brush("  \"Target\" = @\"M0\"\n") + Listener() +
        Route("(8, 0, 0)", "  \"Marker Event - Type\" = 0\n  \"Marker Event - Target\" = @\"Listener\"\n"));
  m_pwo->RunTicks(1);
  EXPECT_TRUE(Lines(0, "listener Listener:").empty());
  m_pwo->RunTicks(10);
  // No start was sent to the brush, so the event comes from reading M0 itself. Type 0 arrives as a
  // start, where type 2 in the test above arrives as a trigger.
  EXPECT_EQ(Lines(0, "listener Listener:"), std::vector<std::string>{"listener Listener: start by -1\n"});
}

TEST_F(MovingBrushTest, TheBrushTurnsTheShortWayUnlessTheMarkerBeforeSaysInverse) {
  // M1 lies where the brush stands, so the leg is a pure turn and still lasts its 2 s. The short
  // way to 270 is -90, hence -45 a second. The long way is 270, hence 135. For 90 the long way is
  // -270, hence -135. The flag is read from M0, the marker the leg leaves.
  const struct {
    const char *strCase;
    const char *strM1At;
    std::string strM0Lines;
    ANGLE aRate;  // degrees a second with a leg of 2 s
  } aCases[] = {
      {"270 is reached by -90", "(0, 0, 0) (270, 0, 0)", "", -45},
      {"-270 is reached by +90", "(0, 0, 0) (-270, 0, 0)", "", 45},
      {"inverse: 270 the long way", "(0, 0, 0) (270, 0, 0)", "  \"Inverse Rotate\" = true\n", 135},
      {"inverse: 90 the long way", "(0, 0, 0) (90, 0, 0)", "  \"Inverse Rotate\" = true\n", -135},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Speed\" = 2\n") + Route(c.strM1At, c.strM0Lines));
    const ANGLE aTarget = Heading(Named("M1"));
    Send(pen, EStart());
    m_pwo->RunTicks(1);
    EXPECT_NEAR(pen->GetDesiredRotation()(1), c.aRate, 1e-3f);
    m_pwo->RunTicks(19);
    // After 20 ticks, one second, the angle turned equals the rate, so the rate itself serves as
    // the expected heading.
    EXPECT_NEAR(Wrap(Heading(pen) - c.aRate), 0.0f, 1e-2f) << "a second in";
    m_pwo->RunTicks(22);
    EXPECT_FALSE(pen->m_bMoveToMarker) << "arrived";
    // The brush may end at -90 where the marker says 270. Wrapping the difference makes the two
    // equal.
    EXPECT_NEAR(Wrap(Heading(pen) - aTarget), 0.0f, 1e-2f);
    EXPECT_EQ(pen->GetDesiredRotation(), ANGLE3D(0, 0, 0));
  }
}

TEST_F(MovingBrushTest, AMarkerOverridesSpeedAndWaitOnlyWithValuesItGives) {
  // The two values treat 0 differently: a marker speed of 0 counts as not given, while a wait of 0
  // is a real value and replaces the brush's 2 s.
  const struct {
    const char *strCase;
    std::string strM0Lines;
    FLOAT fSpeed, fWait;
  } aCases[] = {
      {"defaults keep the brush's", "", 3, 2},
      {"a speed of 0 keeps it too", "  \"Speed\" = 0\n", 3, 2},
      {"a speed and a wait of 0", "  \"Speed\" = 0.5\n  \"Wait time\" = 0\n", 0.5f, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Speed\" = 3\n  \"Wait time\" = 2\n") +
                                Route("(6, 0, 0)", c.strM0Lines));
    // M0's values are already in the brush's own members after start-up, before any run.
    EXPECT_FLOAT_EQ(pen->m_fSpeed, c.fSpeed);
    EXPECT_FLOAT_EQ(pen->m_fWaitTime, c.fWait);
    Send(pen, EStart());
    // The wait at the first marker, then the leg.
    m_pwo->RunTicks((INDEX)std::lround(c.fWait / 0.05f) + 2);
    // A wait of 2 s is 40 ticks, rounded because 0.05 is not exact in floating point, and two more
    // reach into the leg. The speed is then 6 / 3 = 2, or 6 / 0.5 = 12 units a second.
    EXPECT_NEAR(pen->GetDesiredTranslation()(1), 6.0f / c.fSpeed, 1e-3f);
  }
}

TEST_F(MovingBrushTest, AStopMidLegHoldsTheBrushAndTheNextStartResumesTowardTheSameMarker) {
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Speed\" = 2\n") + Route("(8, 0, 0)"));
  Send(pen, EStart());
  m_pwo->RunTicks(10);
  Send(pen, EStop());
  m_pwo->RunTicks(5);
  const FLOAT3D vHeld = Pos(pen);
  // Ten ticks at 4 units a second are 2 units. The tolerance covers one tick of motion, 0.2,
  // before or after the stop.
  EXPECT_NEAR(vHeld(1), 2.0f, 0.21f);
  EXPECT_FALSE(pen->m_bMoving);
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("M1"));
  // From about 2 the remaining 6 units are spread over the full 2 s, so the brush goes on at about
  // 3 units a second and not at 4.
  Send(pen, EStart());
  m_pwo->RunTicks(1);
  // The rest of the way in a full leg's time.
  EXPECT_NEAR(pen->GetDesiredTranslation()(1), (8.0f - vHeld(1)) / 2.0f, 1e-3f);
  // A full leg's 40 ticks and a few more. The close tolerance shows that the resumed leg still
  // ends on the marker.
  m_pwo->RunTicks(45);
  EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(8, 0, 0), 1e-4f);
}

TEST_F(MovingBrushTest, AMarkerDestroyedMidLegEndsTheRunWhereTheBrushIs) {
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Speed\" = 2\n") + Route("(8, 0, 0)"));
  Send(pen, EStart());
  m_pwo->RunTicks(10);
  // The brush holds M1 as its target at this moment. Without it there is no place to arrive at, so
  // the leg and the run must both end.
  Named("M1")->Destroy();
  m_pwo->RunTicks(5);
  EXPECT_FALSE(pen->m_bMoveToMarker);
  EXPECT_FALSE(pen->m_bMoving);
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  EXPECT_TRUE(IsFinite(Pos(pen)));
  // The brush stays at the roughly 2 units it had covered, give or take a tick, and neither jumps
  // back nor goes on.
  EXPECT_NEAR(Pos(pen)(1), 2.0f, 0.21f);
}

// ---- the speed fault

TEST_F(MovingBrushTest, ABrushWithoutLegTimeStandsAndWarnsOnce) {
  // With a leg time of 0 the speed would be 8 / 0, and with -1 the brush would run away from its
  // marker. Neither may reach the placement.
  for (const char *strSpeed : {"0", "-1"}) {
    SCOPED_TRACE(strSpeed);
    FreshWorld();
    // Counted before the brush exists, so that a warning from its start-up would be counted too.
    const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
    CMovingBrush *pen = Started(Brush(std::string("  \"Target\" = @\"M0\"\n  \"Speed\" = ") + strSpeed + "\n") +
                                Route("(8, 0, 0)"));
    // Three starts, one warning: the later starts must stay quiet and still leave the brush where
    // it is.
    for (INDEX i = 0; i < 3; i++) {
      Send(pen, EStart());
      m_pwo->RunTicks(5);
    }
    EXPECT_TRUE(IsFinite(Pos(pen)));
    EXPECT_EQ(Pos(pen), FLOAT3D(0, 0, 0));
    EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
    // The target does move on to M1, although the brush has not left its place.
    EXPECT_EQ(pen->m_penTarget.ep_pen, Named("M1"));
    EXPECT_FALSE(pen->m_bMoving);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
    EXPECT_NE(std::string(_pRecorder->rec_astrWarnings.back().c_str()).find("Door"), std::string::npos);
  }
}

// Its warning of a target that is no marker comes with the brush, its level file and the line of its
// entity, so that the host names that line; what its handlers make (debris) comes from the same line.
TEST_F(MovingBrushTest, AWarningAndTheDebrisOfTheBrushNameItsLevelLine) {
  // The listener comes first so that the brush does not begin on the first entity line. It is also
  // the wrong kind of target, which raises the warning.
  CMovingBrush *pen = Started(Listener() + Brush("  \"Target\" = @\"Listener\"\n  \"Health\" = 10\n  \"Debris count\" = 3\n"));
  ASSERT_EQ(_pRecorder->rec_awWarnings.size(), 1u);
  const CRecordedWarning &rw = _pRecorder->rec_awWarnings[0];
  EXPECT_EQ(rw.strText, "Entity 'Listener' is not of Moving Brush Marker class!");
  EXPECT_EQ(rw.slEntity, (SLONG)pen->en_ulID);
  EXPECT_EQ(rw.strFile, "Levels\\Test.lvl");
  EXPECT_EQ(rw.iLine, 5);  // after the header and the listener's three lines
  EXPECT_EQ(rw.iTick, 2);  // 0.1 s into the level
  // The plain list of texts must hold the same single warning as the detailed record.
  EXPECT_EQ(_pRecorder->rec_astrWarnings, std::vector<CTString>{rw.strText});

  const size_t iCreated = _pRecorder->rec_aeCreated.size();
  CEntity *penShooter = Named("Listener");
  // 20 points against a health of 10 destroy the brush, and its handler then makes the three
  // pieces.
  penShooter->InflictDirectDamage(pen, penShooter, DMT_EXPLOSION, 20, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, -1));
  m_pwo->RunTicks(1);
  ASSERT_EQ(CountCreated("CDebrisStandin", iCreated), 3u);
  // The loop covers everything created since the mark and not just the debris, so whatever else
  // the blow-up made would have to carry the brush's line as well.
  for (size_t i = iCreated; i < _pRecorder->rec_aeCreated.size(); i++) {
    const CEntity *penMade = m_pwo->EntityFromID((ULONG)_pRecorder->rec_aeCreated[i].slID);
    ASSERT_NE(penMade, nullptr);
    EXPECT_STREQ(penMade->en_strLevelFile, "Levels\\Test.lvl");
    EXPECT_EQ(penMade->en_iLevelLine, 5);
  }
  // An entity no level line made names none.
  EXPECT_EQ(m_pwo->CreateEntity_t(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), CTFileName("Classes\\Marker.ecl"))->en_strLevelFile,
            nullptr);
}

TEST_F(MovingBrushTest, AFirstMarkerWithoutANextOneLeavesTheBrushDeafToStarts) {
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n") + Marker("M0", nullptr, "(0, 0, 0)"));
  // M0 has no next marker, so there is no leg to begin. The brush notes this at start-up and the
  // start below changes neither its motion nor its target.
  EXPECT_FALSE(pen->m_bValidMarker);
  Send(pen, EStart());
  m_pwo->RunTicks(5);
  EXPECT_FALSE(pen->m_bMoving);
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("M0"));
}

// ---- blocking

TEST_F(MovingBrushTest, ABodyInTheWayIsDamagedAtEachBlockAndABounceReversesTheLegForAPause) {
  // One second for 10 units gives 10 units a second. Without the body, ten ticks would take the
  // brush to 5. Its front face begins at x = 1 and the body stands at 3.
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Speed\" = 1\n  \"Block action\" = \"Bounce\"\n"
                                    "  \"Block damage\" = 5\n") +
                              Route("(10, 0, 0)") + Wall("(3, 0, 0)"));
  CEntity *penBody = Named("Body");
  Send(pen, EStart());
  m_pwo->RunTicks(10);
  const std::vector<CRecordedDamage> ad = DamageTo(0, pen, penBody);
  // More than one hit is expected, since the brush runs into the body again after a pause and does
  // damage at each block.
  ASSERT_GE(ad.size(), 2u);
  for (const CRecordedDamage &d : ad) {
    EXPECT_EQ(d.dmtType, DMT_BRUSH);
    EXPECT_FLOAT_EQ(d.fAmount, 5.0f);
    EXPECT_EQ(d.slInflictor, (SLONG)pen->en_ulID);
  }
  EXPECT_LT(Pos(pen)(1), 1.5f) << "the body holds the brush";
  // A bounce keeps the marker: the brush tries the same leg again.
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("M1"));

  // A block of its own: the leg reverses until the next tick's motion, and a pause of 0.2 s is on.
  EBlock eBlock;
  eBlock.penOther = penBody;
  eBlock.plCollision = FLOATplane3D(FLOAT3D(-1, 0, 0), 0.0f);
  // The blocks of the run above are already recorded, so the count for the block sent by hand
  // starts here.
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  Send(pen, eBlock);
  // Read without a tick in between. The live speed is reversed to -10, while the stored leg speed
  // stays at +10, which is what the brush returns to after the pause.
  EXPECT_VEC_NEAR(pen->GetDesiredTranslation(), FLOAT3D(-10, 0, 0), 1e-4f);
  EXPECT_VEC_NEAR(pen->m_vDesiredTranslation, FLOAT3D(10, 0, 0), 1e-4f);  // the leg keeps its speed
  EXPECT_EQ(DamageTo(iDamage, pen, penBody).size(), 1u);
  // An ASSERT guards the back() below, which needs a state on the stack. The top one must be the
  // bounce pause.
  ASSERT_FALSE(pen->en_stslStateStack.empty());
  EXPECT_EQ(pen->en_stslStateStack.back().sse_slState, CMovingBrush::stWaitBouncing);
}

TEST_F(MovingBrushTest, AStandingBankingBrushBouncedTurnsBackItsBankingForThePauseAndDoesNotDrift) {
  // A banking speed of 4 is the seconds for a full turn: 360 / 4 = 90 degrees a second. The body
  // stands far beyond the route and merely serves as the other party of the block event.
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Speed\" = 2\n  \"Block action\" = \"Bounce\"\n"
                                    "  \"Banking rotation speed\" = 4\n") +
                              Route("(8, 0, 0)") + Wall("(20, 0, 0)"));
  // A run to the end of the route leaves a leg's speed behind.
  Send(pen, EStart());
  // The leg takes 40 ticks. 45 bring the brush to its end and leave it standing.
  m_pwo->RunTicks(45);
  ASSERT_FALSE(pen->m_bMoving);
  // The arrival's full stop halts the banking; it turns again once deactivated and activated.
  Send(pen, EDeactivate());
  Send(pen, EActivate());
  EXPECT_VEC_NEAR(pen->GetDesiredRotation(), FLOAT3D(0, 0, 90), 1e-4f);
  EBlock eBlock;
  eBlock.penOther = Named("Body");
  eBlock.plCollision = FLOATplane3D(FLOAT3D(-1, 0, 0), 0.0f);
  Send(pen, eBlock);
  EXPECT_VEC_NEAR(pen->GetDesiredRotation(), FLOAT3D(0, 0, -90), 1e-4f);
  // The last leg's speed of 4 units a second is still stored. Reversing it here would push the
  // standing brush off its marker.
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  // Five ticks are 0.25 s, just longer than the pause of 0.2 s, so the banking must be back to its
  // old direction.
  m_pwo->RunTicks(5);
  EXPECT_VEC_NEAR(pen->GetDesiredRotation(), FLOAT3D(0, 0, 90), 1e-4f);
  // The same trap at the end of the pause: putting back the stored leg speed would start a motion
  // nobody asked for.
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(8, 0, 0), 1e-4f);
}

TEST_F(MovingBrushTest, ABounceWhileTheRunWaitsAtAMarkerEndsTheRunAndTheBrushStartsAgain) {
  // The wait of 2 s applies at M0 as well, before the first leg.
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Speed\" = 1\n  \"Block action\" = \"Bounce\"\n"
                                    "  \"Wait time\" = 2\n") +
                              Route("(4, 0, 0)") + Wall("(20, 0, 0)"));
  Send(pen, EStart());
  m_pwo->RunTicks(5);
  // The two flags mean different things: m_bMoving says that a run is on, m_bMoveToMarker that a
  // leg is under way. After 0.25 s of the wait just the first is set.
  ASSERT_TRUE(pen->m_bMoving);
  ASSERT_FALSE(pen->m_bMoveToMarker) << "waiting at the first marker";
  EBlock eBlock;
  eBlock.penOther = Named("Body");
  eBlock.plCollision = FLOATplane3D(FLOAT3D(-1, 0, 0), 0.0f);
  Send(pen, eBlock);
  m_pwo->RunTicks(5);
  // With no leg to reverse, the bounce ends the run.
  EXPECT_FALSE(pen->m_bMoving);
  // The brush must still hear a start afterwards and must not be stuck between waiting and
  // bouncing.
  Send(pen, EStart());
  m_pwo->RunTicks(1);
  EXPECT_TRUE(pen->m_bMoving);
}

TEST_F(MovingBrushTest, SkipMarkerReadsTheBlockedMarkerAndHeadsOnForTheNext) {
  CMovingBrush *pen = Started(
      Brush("  \"Target\" = @\"M0\"\n  \"Speed\" = 1\n  \"Block action\" = \"Skip marker\"\n") + Listener() +
      Route("(10, 0, 0)", "", "  \"Marker Event - Type\" = 2\n  \"Marker Event - Target\" = @\"Listener\"\n") +
      Wall("(3, 0, 0)"));
  const size_t iConsole = _pRecorder->rec_astrConsole.size();
  Send(pen, EStart());
  m_pwo->RunTicks(10);
  EXPECT_EQ(Lines(iConsole, "listener Listener:").size(), 1u);  // M1 is read as reached
  // M1 is treated as reached although the body kept the brush from getting there. Its "Stop
  // moving" would normally end the run, but the skip goes on.
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("M2")) << "M1's stop is overruled";
  EXPECT_TRUE(pen->m_bMoveToMarker);
  // M2 lies at z = -30, so a negative z speed shows that the brush has really set off for it.
  EXPECT_LT(pen->GetDesiredTranslation()(3), 0.0f);
}

// ---- damage and the blow-up

TEST_F(MovingBrushTest, OnlyTheDamageItsSettingsAllowDestroysTheBrush) {
  // Type and amount both count. A health of 0 is a real health that the first hit uses up, while a
  // brush without a "Health" line cannot be destroyed. The two "Blowup by" settings narrow the
  // accepted damage further, so that even 100 points of another type do nothing.
  const struct {
    const char *strCase;
    std::string strLines;
    INDEX dmtType;
    FLOAT fAmount;
    BOOL bDestroyed;
  } aCases[] = {
      {"an explosion", "  \"Health\" = 10\n", DMT_EXPLOSION, 20, TRUE},
      {"too weak a shot", "  \"Health\" = 10\n", DMT_PROJECTILE, 5, FALSE},
      {"bullets do not count", "  \"Health\" = 10\n", DMT_BULLET, 50, FALSE},
      {"a cannon ball", "  \"Health\" = 10\n", DMT_CANNONBALL, 20, TRUE},
      {"health 0 dies of its first hit", "  \"Health\" = 0\n", DMT_PROJECTILE, 1, TRUE},
      {"indestructible", "", DMT_EXPLOSION, 1000, FALSE},
      {"a damager's brush ignores a rocket", "  \"Health\" = 10\n  \"Blowup by Damager\" = true\n", DMT_EXPLOSION, 100,
       FALSE},
      {"a damager's brush takes the damager", "  \"Health\" = 10\n  \"Blowup by Damager\" = true\n", DMT_DAMAGER, 20,
       TRUE},
      {"a bull's brush ignores anything else", "  \"Health\" = 10\n  \"Blowup by Bull\" = true\n", DMT_IMPACT, 100,
       FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CMovingBrush *pen = Started(Brush(c.strLines) + Listener("Shooter"));
    Named("Shooter")->InflictDirectDamage(pen, Named("Shooter"), c.dmtType, c.fAmount, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, -1));
    m_pwo->RunTicks(1);
    // A destroyed brush is hidden and immaterial but stays in the world, so its flags can still be
    // read here.
    EXPECT_EQ((pen->GetFlags() & ENF_HIDDEN) != 0, (bool)c.bDestroyed);
    EXPECT_EQ(pen->GetCollisionFlags(), c.bDestroyed ? (ULONG)ECF_IMMATERIAL : (ULONG)ECF_BRUSH_SOLID);
  }
}

TEST_F(MovingBrushTest, MoveOnDamageStartsARunAndNeitherHurtsNorSendsTheTouchEvent) {
  // All that the touch event needs is set as well, including "Players Only" off so that the
  // listener would qualify. Its absence is then due to the move on damage.
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Health\" = 10\n  \"Move on damage\" = true\n"
                                    "  \"Send touch event on damage\" = \"Both\"\n  \"Players Only\" = false\n"
                                    "  \"Touch Event - Type\" = 2\n  \"Touch Event - Target\" = @\"Listener\"\n") +
                              Listener() + Route("(8, 0, 0)"));
  const size_t iConsole = _pRecorder->rec_astrConsole.size();
  Named("Listener")->InflictDirectDamage(pen, Named("Listener"), DMT_EXPLOSION, 50, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, -1));
  m_pwo->RunTicks(2);
  EXPECT_TRUE(pen->m_bMoving);
  // 50 points of explosion would destroy a brush with health 10. The move takes the place of the
  // damage.
  EXPECT_FLOAT_EQ(pen->GetHealth(), 10.0f);
  EXPECT_TRUE(Lines(iConsole, "listener Listener:").empty());
}

TEST_F(MovingBrushTest, ABlowUpThrowsItsDebrisTellsItsChildrenAndFiresItsTargetWithTheKiller) {
  // Zero pieces are tried too: the child and the target must hear of the blow-up even when there
  // is no debris.
  for (INDEX ctDebris : {5, 0}) {
    SCOPED_TRACE(ctDebris);
    FreshWorld();
    CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Health\" = 10\n  \"Debris count\" = " +
                                      std::to_string(ctDebris) +
                                      "\n  \"Blowup Event - Type\" = 2\n  \"Blowup Event - Target\" = @\"Listener\"\n") +
                                Listener() + Listener("Shooter") + Route("(8, 0, 0)") +
                                "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Child\"\nend\n");
    CEntity *penChild = Named("Child");
    CEntity *penShooter = Named("Shooter");
    penChild->SetParent(pen);
    // The marks are taken after the child is attached, so the records below begin with the
    // blow-up.
    const size_t iCreated = _pRecorder->rec_aeCreated.size();
    const size_t iConsole = _pRecorder->rec_astrConsole.size();
    const size_t iEvents = _pRecorder->rec_aeEvents.size();
    penShooter->InflictDirectDamage(pen, penShooter, DMT_EXPLOSION, 20, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, -1));
    m_pwo->RunTicks(1);
    EXPECT_EQ(CountCreated("CDebrisStandin", iCreated), (size_t)ctDebris);
    // The child hears first that the brush is gone, then that the destruction reaches it.
    std::vector<SLONG> aslChild;
    // Picks out the child's events and keeps their order, because the comparison below is about
    // the order as well as the codes.
    for (size_t i = iEvents; i < _pRecorder->rec_aeEvents.size(); i++) {
      if (_pRecorder->rec_aeEvents[i].slReceiver == (SLONG)penChild->en_ulID) aslChild.push_back(_pRecorder->rec_aeEvents[i].slCode);
    }
    EXPECT_EQ(aslChild, (std::vector<SLONG>{EBrushDestroyed::Code, ERangeModelDestruction::Code}));
    EXPECT_EQ(Lines(iConsole, "listener Listener:"),
              std::vector<std::string>{"listener Listener: trigger by " + std::to_string(penShooter->en_ulID) + "\n"});
    // Hidden, immaterial, back to its defaults, and deaf from now on.
    EXPECT_NE(pen->GetFlags() & ENF_HIDDEN, 0u);
    EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
    EXPECT_EQ(pen->m_penTarget.ep_pen, nullptr);
    // The health goes back to -1, the value of an indestructible brush.
    EXPECT_FLOAT_EQ(pen->m_fHealth, -1.0f);
    EXPECT_EQ(pen->m_strName, "Moving Brush");
    // A second start and a second hit must add neither debris nor another event to the totals from
    // before.
    Send(pen, EStart());
    penShooter->InflictDirectDamage(pen, penShooter, DMT_EXPLOSION, 20, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, -1));
    m_pwo->RunTicks(2);
    EXPECT_EQ(CountCreated("CDebrisStandin", iCreated), (size_t)ctDebris);
    EXPECT_EQ(Lines(iConsole, "listener Listener:").size(), 1u);
  }
}

// ---- the teleport, the collision set and what the brush offers the engine

TEST_F(MovingBrushTest, ATeleportPutsTheBrushOnTheFirstStopMarkerAndKeepsItsTarget) {
  // M0 does not say stop, so the search along the chain passes it and ends at M1. The brush takes
  // over M1's angles along with its position.
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n") + Route("(8, 2, 0) (45, 0, 0)"));
  Send(pen, ETeleportMovingBrush());
  EXPECT_EQ(pen->GetPlacement().pl_PositionVector, FLOAT3D(8, 2, 0));
  EXPECT_NEAR(Heading(pen), 45.0f, 1e-4f);
  EXPECT_EQ(pen->en_plLastPlacement.pl_PositionVector, FLOAT3D(8, 2, 0)) << "nothing to interpolate";
  // The target stays on M0, so a later start sets out from there as if there had been no teleport.
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("M0"));
  EXPECT_FALSE(pen->m_bMoving);
}

TEST_F(MovingBrushTest, AVeryBigBrushUsesTheMovingCollisionSetExactlyWhileItRuns) {
  // The wait of 0.5 s puts a stretch into the run in which the brush stands but m_bMoving is set.
  // The moving collision set must hold through that stretch too.
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Very Big Brush\" = true\n  \"Wait time\" = 0.5\n") +
                              Route("(2, 0, 0)"));
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_BRUSH_SOLID);
  Send(pen, EStart());
  // The first check comes before the first tick, so the set must change within the start event
  // itself.
  for (INDEX i = 0; i < 40; i++) {
    EXPECT_EQ(pen->GetCollisionFlags(), pen->m_bMoving ? (ULONG)ECF_BRUSH_VERYBIG : (ULONG)ECF_BRUSH_SOLID);
    m_pwo->RunTicks(1);
  }
  // Makes sure that the loop saw the end of the run and not just its moving part.
  EXPECT_FALSE(pen->m_bMoving);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_BRUSH_SOLID);
}

TEST_F(MovingBrushTest, MirrorsByIndexAreTheStandardOnesThenTheMarkersOfItsFiveSlots) {
  // The five slots follow the eight standard mirrors: slot 0 is index 9 and slot 4 is 9 + 4 = 13.
  // Index 0 and index 14 lie outside both groups and have no name.
  CMovingBrush *pen = Started(Brush("  \"Mirror 4\" = @\"Glass\"\n") +
                              "entity \"Classes\\MirrorMarker.ecl\"\n  \"Name\" = \"Glass\"\nend\n");
  const struct {
    INDEX iMirror;
    const char *strName;
    BOOL bMirror;
  } aCases[] = {{0, "", FALSE},  {1, "std mirror 1", TRUE}, {8, "std mirror 8", TRUE}, {9, "Marker not set", FALSE},
                {11, "Marker not set", FALSE}, {13, "Glass", TRUE}, {14, "", FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iMirror);
    EXPECT_EQ(pen->GetMirrorName(c.iMirror), c.strName);
    CMirrorParameters mp;
    // The kind is set to something else first, so that the check for a standard mirror shows that
    // GetMirror wrote it.
    mp.mp_iKind = CMirrorParameters::MPT_WARP;
    EXPECT_EQ(pen->GetMirror(c.iMirror, mp), c.bMirror);
    if (c.iMirror >= 1 && c.iMirror <= 8) {
      EXPECT_EQ(mp.mp_iKind, CMirrorParameters::MPT_MIRROR);
    }
  }
}

// ---- sounds

TEST_F(MovingBrushTest, ALegPlaysItsHoldersStartAndFollowSoundsAndEndsWithTheStopSound) {
  // Just the looping differs between the holders in kind. The volume of 0.5 is shared, so one
  // check at the end covers all three.
  auto Holder = [](const char *strName, const char *strSound, const char *strLooping) {
    return std::string("entity \"Classes\\SoundHolder.ecl\"\n  \"Name\" = \"") + strName + "\"\n  \"Sound\" = \"" +
           strSound + "\"\n  \"Looping\" = " + strLooping + "\n  \"Volume\" = 0.5\nend\n";
  };
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Speed\" = 1\n  \"Sound start entity\" = @\"Start\"\n"
                                    "  \"Sound stop entity\" = @\"Stop\"\n  \"Sound follow entity\" = @\"Follow\"\n") +
                              Holder("Start", "Sounds\\DoorStart.wav", "false") + Holder("Stop", "Sounds\\DoorStop.wav", "false") +
                              Holder("Follow", "Sounds\\DoorMoving.wav", "true") + Route("(2, 0, 0)"));
  const size_t iMark = _pRecorder->rec_asSounds.size();
  // Turns the brush's part of the record into short texts, file and flags for a play and "stop"
  // for a stop, so that the order can be compared in one go.
  auto SoundsOfBrush = [&] {
    std::vector<std::string> astr;
    for (size_t i = iMark; i < _pRecorder->rec_asSounds.size(); i++) {
      const CRecordedSound &s = _pRecorder->rec_asSounds[i];
      if (s.slOwner != (SLONG)pen->en_ulID) continue;
      astr.push_back(s.bStop ? std::string("stop") : std::string(s.strFile.c_str()) + " " + std::to_string(s.ulFlags));
    }
    return astr;
  };
  Send(pen, EStart());
  // Both sounds begin within the start event, before a tick. The flags of the looping holder are
  // higher by 1 than those of the others.
  EXPECT_EQ(SoundsOfBrush(), (std::vector<std::string>{"Sounds\\DoorStart.wav 6", "Sounds\\DoorMoving.wav 7"}));
  // The leg takes 20 ticks, and the rest lets the arrival be handled.
  m_pwo->RunTicks(25);
  EXPECT_EQ(SoundsOfBrush(),
            (std::vector<std::string>{"Sounds\\DoorStart.wav 6", "Sounds\\DoorMoving.wav 7", "stop", "Sounds\\DoorStop.wav 6"}));
  // The volume comes from the holder. Stops are left out, since a volume belongs to a played
  // sound.
  for (const CRecordedSound &s : _pRecorder->rec_asSounds) {
    if (s.slOwner == (SLONG)pen->en_ulID && !s.bStop) {
      EXPECT_FLOAT_EQ(s.fVolume, 0.5f);
    }
  }
}

// ---- the bull

// The bull's speed into the brush is weighed against the brush's health; above it the brush blows up
// and the bull dies of the brush's blow.
TEST_F(MovingBrushTest, ABullDrivingInFasterThanTheHealthBlowsTheBrushUpAndDies) {
  // One speed on each side of the health of 10: 12 breaks the brush, 8 does not.
  for (FLOAT fSpeed : {12.0f, 8.0f}) {
    SCOPED_TRACE(fSpeed);
    FreshWorld();
    auto *pen = static_cast<CMovingBrush *>(Create("Classes\\MovingBrush.ecl", CPlacement3D(FLOAT3D(0, 0, -10), ANGLE3D(0, 0, 0))));
    // The brush is made in code here, so its properties must be set before Initialize.
    pen->m_fHealth = 10.0f;
    pen->m_bBlowupByBull = TRUE;
    pen->Initialize();
    CEnemyBase *penBull = Roster(vl::names::Zuzazero, FLOAT3D(0, 0, 0));
    m_pwo->RunTicks(3);
    const size_t iEvents = _pRecorder->rec_aeEvents.size();
    auto *pmenBull = static_cast<CMovableEntity *>(penBull);
    // The speed is written straight into the bull and the touch is sent by hand, so the result
    // does not depend on how fast the bull would get by itself. It points along -z, towards the
    // brush at z = -10.
    pmenBull->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, -fSpeed);
    ETouch eTouch;
    eTouch.penOther = penBull;
    eTouch.plCollision = FLOATplane3D(FLOAT3D(0, 0, -1), 9.0f);
    pen->SendEvent(eTouch);
    m_pwo->RunTicks(1);
    const bool bBreaks = fSpeed > 10.0f;
    EXPECT_EQ((pen->GetFlags() & ENF_HIDDEN) != 0, bBreaks);
    // The bull's death must go with the brush's: after the slower touch both are still there.
    EXPECT_EQ(!EventsFrom(iEvents, penBull, EVENTCODE_EDeath).empty(), bBreaks);
  }
}

// ---- saving

TEST_F(MovingBrushTest, AGameSavedMidLegLoadsAndGoesOnToTheMarker) {
  CMovingBrush *pen = Started(Brush("  \"Target\" = @\"M0\"\n  \"Speed\" = 2\n  \"Banking rotation speed\" = 0\n") +
                              Route("(8, 0, 0) (90, 0, 0)"));
  Send(pen, EStart());
  m_pwo->RunTicks(10);
  // The brush is found again by its id after the save and load, because the old pointer may belong
  // to the world from before.
  const ULONG ulID = pen->en_ulID;
  ExpectSavesWhatItLoads();
  auto *penLoaded = static_cast<CMovingBrush *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_TRUE(penLoaded->m_bMoveToMarker);
  // Ten ticks of the 40 are done, so 40 more finish the leg with room to spare. Reaching place and
  // angle exactly shows that the leg's remaining time and speeds came through the save.
  m_pwo->RunTicks(40);
  EXPECT_VEC_NEAR(Pos(penLoaded), FLOAT3D(8, 0, 0), 1e-4f);
  EXPECT_NEAR(Heading(penLoaded), 90.0f, 1e-3f);
  EXPECT_FALSE(penLoaded->m_bMoving);
}

}  // namespace
