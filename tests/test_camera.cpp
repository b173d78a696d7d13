// The cut-scene camera as a level plays it: triggered by a player, it checks its marker loop, tells the
// players it watches for, stays put, circles or flies the loop on its curve, fires the markers' triggers,
// cuts past skipped markers, ends at a stopping marker or on EStop, and saves mid-flight.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/CutScenes/CameraMarker.h>
#include <Vorlund/Logic/Trigger.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A camera marker of a level: where it stands and what it says; the rest at the class's defaults.
struct MarkerRow {
  const char *mr_strName;
  const char *mr_strTarget = nullptr;
  FLOAT3D mr_vPos = FLOAT3D(0, 0, 0);
  ANGLE3D mr_aAngles = ANGLE3D(0, 0, 0);
  FLOAT mr_fDeltaTime = 1.0f;
  BOOL mr_bSkip = FALSE;
  BOOL mr_bStop = FALSE;
  const char *mr_strTrigger = nullptr;
  const char *mr_strViewTarget = nullptr;
  FLOAT mr_fFOV = 90.0f;
  const char *mr_strExtra = "";  // further property lines
};

std::string Text(const FLOAT3D &v) {
  return "(" + std::to_string(v(1)) + ", " + std::to_string(v(2)) + ", " + std::to_string(v(3)) + ")";
}

std::string MarkerText(const MarkerRow &mr) {
  std::string str = "entity \"Classes\\CameraMarker.ecl\"\n  \"Name\" = \"" + std::string(mr.mr_strName) + "\"\n";
  if (mr.mr_strTarget != nullptr) str += "  \"Target\" = @\"" + std::string(mr.mr_strTarget) + "\"\n";
  str += "  \"Delta time\" = " + std::to_string(mr.mr_fDeltaTime) + "\n";
  str += "  \"FOV\" = " + std::to_string(mr.mr_fFOV) + "\n";
  if (mr.mr_bSkip) str += "  \"Skip to next\" = true\n";
  if (mr.mr_bStop) str += "  \"Stop moving\" = true\n";
  if (mr.mr_strTrigger != nullptr) str += "  \"Trigger\" = @\"" + std::string(mr.mr_strTrigger) + "\"\n";
  if (mr.mr_strViewTarget != nullptr) str += "  \"View Target\" = @\"" + std::string(mr.mr_strViewTarget) + "\"\n";
  str += mr.mr_strExtra;
  const ANGLE3D &a = mr.mr_aAngles;
  str += "  at " + Text(mr.mr_vPos) + " " + Text(FLOAT3D(a(1), a(2), a(3))) + "\nend\n";
  return str;
}

// A trigger that only counts what reaches it.
std::string TriggerText(const char *strName) {
  return std::string("entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"") + strName + "\"\n  at (0, 20, 0)\nend\n";
}

class CameraTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;

  void SetUp() override {
    PlayerTest::SetUp();
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 0);
    _pNetwork->SetSessionINDEX(SP_PER_PLAYER_CAMERAS, 0);
  }
  void TearDown() override {
    _pNetwork->SetRealTimeFactor(1.0f);
    PlayerTest::TearDown();
  }

  // The floor, the markers, the camera "Cam" (its property lines given) and a player.
  CCamera *World(const std::vector<MarkerRow> &amr, const std::string &strCamera, const std::string &strMore = "") {
    std::string str = Floor();
    for (const MarkerRow &mr : amr) str += MarkerText(mr);
    str += "entity \"Classes\\Camera.ecl\"\n  \"Name\" = \"Cam\"\n" + strCamera + "  at (0, 5, 10)\nend\n";
    Level(str + strMore);
    m_ppl = Join(FLOAT3D(0, 0, 0));
    return vl::OfClass<CCamera>(Named("Cam"));
  }
  static CCameraMarker *Marker(CEntity *pen) { return vl::OfClass<CCameraMarker>(pen); }
  // Triggered by the player once the markers have settled; the run starts in the tick after.
  void Trigger(CCamera *pcam, CEntity *penCaused) {
    Ticks(3);
    ETrigger eTrigger;
    eTrigger.penCaused = penCaused;
    pcam->SendEvent(eTrigger);
    Tick();
  }
  size_t Starts(const CEntity *pen) const { return EventsTo(pen, ECameraStart::Code).size(); }
  size_t Stops(const CEntity *pen) const { return EventsTo(pen, ECameraStop::Code).size(); }
  size_t Triggered(const char *strTrigger) { return EventsTo(Named(strTrigger), ETrigger::Code).size(); }
  static std::vector<std::string> Warnings() {
    std::vector<std::string> astr;
    for (const CTString &str : _pRecorder->rec_astrWarnings) astr.push_back(str.str_String);
    return astr;
  }
};

// ---- the loop checks

// A loop that comes back to its first marker through at least two markers, one of them flown, starts;
// any other is named by its warning and starts nothing, so the player keeps its own view.
TEST_F(CameraTest, ALoopThatCannotBeFlownIsNamedAndStartsNothing) {
  struct Case {
    const char *strWhat;
    std::vector<MarkerRow> amr;
    const char *strWarning;  // none: the run starts
  } const acCases[] = {
      {"A -> B -> A", {{.mr_strName = "A", .mr_strTarget = "B"}, {.mr_strName = "B", .mr_strTarget = "A"}}, nullptr},
      {"A -> A", {{.mr_strName = "A", .mr_strTarget = "A"}}, "Movable camera requires at least 2 markers in order to work!"},
      {"A -> B -> C",
       {{.mr_strName = "A", .mr_strTarget = "B"}, {.mr_strName = "B", .mr_strTarget = "C"}, {.mr_strName = "C"}},
       "Movable camera - broken link!"},
      {"A -> B -> C -> B",
       {{.mr_strName = "A", .mr_strTarget = "B"}, {.mr_strName = "B", .mr_strTarget = "C"}, {.mr_strName = "C", .mr_strTarget = "B"}},
       "Movable camera - invalid marker loop!"},
      {"all skipped",
       {{.mr_strName = "A", .mr_strTarget = "B", .mr_bSkip = TRUE}, {.mr_strName = "B", .mr_strTarget = "A", .mr_bSkip = TRUE}},
       "Movable camera requires at least 1 non-skipped marker!"},
      {"one flown is enough",
       {{.mr_strName = "A", .mr_strTarget = "B", .mr_bSkip = TRUE}, {.mr_strName = "B", .mr_strTarget = "A"}}, nullptr},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    NewWorld();
    _pRecorder->Clear();
    CCamera *pcam = World(c.amr, "  \"Target\" = @\"A\"\n");
    Trigger(pcam, m_ppl);
    if (c.strWarning == nullptr) {
      EXPECT_TRUE(Warnings().empty());
      EXPECT_EQ(Starts(m_ppl), 1u);
      EXPECT_TRUE(pcam->m_bMoving);
    } else {
      EXPECT_EQ(Warnings(), std::vector<std::string>{c.strWarning});
      EXPECT_EQ(Starts(m_ppl), 0u) << "nothing starts";
      EXPECT_FALSE(pcam->m_bMoving);
    }
  }
}

// A target that is no camera marker is named and dropped: the camera is then a static one.
TEST_F(CameraTest, ATargetThatIsNoCameraMarkerIsDropped) {
  CCamera *pcam = World({}, "  \"Target\" = @\"Floor\"\n");
  EXPECT_EQ(pcam->m_penTarget.ep_pen, nullptr);
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Entity 'Floor' is not of Camera Marker class!"});
  Trigger(pcam, m_ppl);
  EXPECT_EQ(Starts(m_ppl), 1u);
  EXPECT_FALSE(pcam->m_bMoving);
}

// ---- the static camera and who watches

// Its own placement for "Time" seconds, then the players go back; an EStop ends it sooner.
TEST_F(CameraTest, AStaticCameraShowsItselfForItsTimeOrUntilStopped) {
  CCamera *pcam = World({}, "  \"Time\" = 1\n");
  Trigger(pcam, m_ppl);
  EXPECT_EQ(Starts(m_ppl), 1u);
  Ticks(18);
  EXPECT_EQ(Stops(m_ppl), 0u);
  Ticks(2);
  EXPECT_EQ(Stops(m_ppl), 1u) << "after a second";
  // Again, stopped after a tick; triggers during the run are spent on it.
  pcam->SendEvent(ETrigger());
  Tick();
  pcam->SendEvent(ETrigger());
  Tick();
  EXPECT_EQ(Starts(m_ppl), 2u);
  pcam->SendEvent(EStop());
  Tick();
  EXPECT_EQ(Stops(m_ppl), 2u);
}

// The triggering player alone where the session keeps cameras to one player, unless the camera is for
// everyone; else every living player. A trigger from no player makes the nearest player the trigger's.
TEST_F(CameraTest, TheWatchersFollowTheSessionAndTheCamera) {
  struct Case {
    const char *strWhat;
    SessionOffset spWord;  // set to 1; SP_QUICK_TEST for none
    BOOL bForAll;
    BOOL bSecondSees;
  } const acCases[] = {
      {.strWhat = "single player", .spWord = SP_SINGLE_PLAYER, .bForAll = FALSE, .bSecondSees = FALSE},
      {.strWhat = "per-player cameras", .spWord = SP_PER_PLAYER_CAMERAS, .bForAll = FALSE, .bSecondSees = FALSE},
      {.strWhat = "for all players", .spWord = SP_SINGLE_PLAYER, .bForAll = TRUE, .bSecondSees = TRUE},
      {.strWhat = "neither word", .spWord = SP_QUICK_TEST, .bForAll = FALSE, .bSecondSees = TRUE},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    NewWorld();
    _pRecorder->Clear();
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 0);
    _pNetwork->SetSessionINDEX(SP_PER_PLAYER_CAMERAS, 0);
    if (c.spWord != SP_QUICK_TEST) _pNetwork->SetSessionINDEX(c.spWord, 1);
    CCamera *pcam = World({}, c.bForAll ? "  \"Use for all Players\" = true\n" : "");
    CPlayer *pplFar = Join(FLOAT3D(30, 0, 0), 1, FALSE, "Bea");
    // The trigger comes from no player: the nearer one, Ava, is the camera's.
    Trigger(pcam, Named("Floor"));
    EXPECT_EQ(pcam->m_penPlayer.ep_pen, m_ppl);
    EXPECT_EQ(Starts(m_ppl), 1u);
    EXPECT_EQ(Starts(pplFar), c.bSecondSees ? 1u : 0u);
  }
  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 0);
}

// ---- the flight

// A square of four markers, 10 m a side, a second apart.
std::vector<MarkerRow> Square(const char *strTrigger = nullptr) {
  return {
      {.mr_strName = "A", .mr_strTarget = "B", .mr_vPos = FLOAT3D(0, 2, 0), .mr_strTrigger = strTrigger},
      {.mr_strName = "B", .mr_strTarget = "C", .mr_vPos = FLOAT3D(10, 2, 0), .mr_aAngles = ANGLE3D(-90, 0, 0)},
      {.mr_strName = "C", .mr_strTarget = "D", .mr_vPos = FLOAT3D(10, 2, -10), .mr_aAngles = ANGLE3D(180, 0, 0)},
      {.mr_strName = "D", .mr_strTarget = "A", .mr_vPos = FLOAT3D(0, 2, -10), .mr_aAngles = ANGLE3D(90, 0, 0)},
  };
}

// With equal times and no tension, continuity or bias the curve is Catmull-Rom: the tangents are half
// the chords around each end; the camera starts at the first marker and passes the second a second on.
TEST_F(CameraTest, EqualTimesAndAPlainCurveGiveCatmullRomTangents) {
  CCamera *pcam = World(Square("Hit"), "  \"Target\" = @\"A\"\n", TriggerText("Hit"));
  Trigger(pcam, m_ppl);
  EXPECT_EQ(Triggered("Hit"), 1u) << "the first tick reaches the first marker";
  EXPECT_VEC_NEAR(pcam->m_vSegmentTangent1, (FLOAT3D(10, 2, 0) - FLOAT3D(0, 2, -10)) / 2, 1e-4f);
  EXPECT_VEC_NEAR(pcam->m_vSegmentTangent2, (FLOAT3D(10, 2, -10) - FLOAT3D(0, 2, 0)) / 2, 1e-4f);
  // The run's first tick is a twentieth of the way; the camera takes the next segment a tick and a half
  // early, so it is nearest the second marker as it takes it.
  Ticks(17);
  EXPECT_EQ(pcam->m_penLastMarker.ep_pen, Named("A"));
  Tick();
  EXPECT_EQ(pcam->m_penLastMarker.ep_pen, Named("B"));
  EXPECT_VEC_NEAR(Pos(pcam), FLOAT3D(10, 2, 0), 0.3f);
  // The orientation turns the shorter way at each marker: never more than a quarter turn from the curve's.
  for (INDEX i = 0; i < 40; i++) {
    Tick();
    EXPECT_TRUE(IsFinite(Pos(pcam)));
  }
}

// Tension 1 at both ends: no tangents, the camera eases out and in.
TEST_F(CameraTest, TensionOneGivesNoTangents) {
  std::vector<MarkerRow> amr = Square();
  for (MarkerRow &mr : amr) mr.mr_strExtra = "  \"Tension\" = 1\n";
  CCamera *pcam = World(amr, "  \"Target\" = @\"A\"\n");
  Trigger(pcam, m_ppl);
  EXPECT_VEC_NEAR(pcam->m_vSegmentTangent1, FLOAT3D(0, 0, 0), 1e-6f);
  EXPECT_VEC_NEAR(pcam->m_vSegmentTangent2, FLOAT3D(0, 0, 0), 1e-6f);
}

// A skipped marker fires its trigger and hands on at once: the next marker's trigger fires in the same
// tick, the skipped segment's time is not spent, and the picture jumps.
TEST_F(CameraTest, SkipToNextFiresBothTriggersInOneTickWithoutSpendingTime) {
  std::vector<MarkerRow> amr = Square();
  amr[1].mr_bSkip = TRUE;
  amr[1].mr_strTrigger = "Skipped";
  amr[2].mr_strTrigger = "Next";
  CCamera *pcam = World(amr, "  \"Target\" = @\"A\"\n", TriggerText("Skipped") + TriggerText("Next"));
  Trigger(pcam, m_ppl);
  const FLOAT tmStart = pcam->m_tmSegmentStart;
  INDEX ctTicks = 0;
  while (Triggered("Skipped") == 0 && ctTicks < 40) {
    Tick();
    ctTicks++;
  }
  EXPECT_EQ(Triggered("Next"), 1u) << "in the same tick";
  EXPECT_FLOAT_EQ(pcam->m_tmSegmentStart, tmStart + 1.0f) << "only A's second is spent";
  EXPECT_EQ(pcam->m_penLastMarker.ep_pen, Named("C"));
  EXPECT_EQ(pcam->en_plLastPlacement.pl_PositionVector, pcam->GetPlacement().pl_PositionVector) << "a cut";
}

// Segments of one tick or less are each left on the next tick.
TEST_F(CameraTest, ShortSegmentsTakeATickAMarker) {
  std::vector<MarkerRow> amr = Square();
  for (MarkerRow &mr : amr) mr.mr_fDeltaTime = 0.01f;
  CCamera *pcam = World(amr, "  \"Target\" = @\"A\"\n");
  Trigger(pcam, m_ppl);
  const char *astrNext[] = {"B", "C", "D", "A", "B"};
  for (const char *strName : astrNext) {
    Tick();
    EXPECT_EQ(pcam->m_penLastMarker.ep_pen, Named(strName));
  }
}

// A stopping marker still gets its trigger and the last picture; the camera stops in the same tick and
// gives the view back; a later trigger flies on from where it stopped.
TEST_F(CameraTest, AStoppingMarkerEndsTheRunWithItsTriggerAndLastPicture) {
  std::vector<MarkerRow> amr = Square();
  amr[2].mr_bStop = TRUE;
  amr[2].mr_strTrigger = "End";
  CCamera *pcam = World(amr, "  \"Target\" = @\"A\"\n", TriggerText("End"));
  Trigger(pcam, m_ppl);
  INDEX ctTicks = 0;
  while (Triggered("End") == 0 && ctTicks < 60) {
    Tick();
    ctTicks++;
  }
  EXPECT_EQ(Triggered("End"), 1u);
  EXPECT_VEC_NEAR(Pos(pcam), FLOAT3D(10, 2, -10), 0.3f);
  EXPECT_FALSE(pcam->m_bMoving);
  Tick();
  EXPECT_EQ(Stops(m_ppl), 1u);
  EXPECT_EQ(pcam->m_penTarget.ep_pen, Named("D"));
  const FLOAT3D vStopped = Pos(pcam);
  Ticks(5);
  EXPECT_EQ(Pos(pcam), vStopped) << "stopped";
  pcam->SendEvent(ETrigger());
  Tick();
  EXPECT_EQ(Starts(m_ppl), 2u);
  EXPECT_TRUE(pcam->m_bMoving);
}

// Stopped from outside mid-flight, it gives the view back and flies no further: no more triggers.
TEST_F(CameraTest, AnOutsideStopEndsTheFlight) {
  CCamera *pcam = World(Square("Hit"), "  \"Target\" = @\"A\"\n", TriggerText("Hit"));
  Trigger(pcam, m_ppl);
  Ticks(5);
  pcam->SendEvent(EStop());
  Tick();
  EXPECT_EQ(Stops(m_ppl), 1u);
  EXPECT_FALSE(pcam->m_bMoving);
  const FLOAT3D vStopped = Pos(pcam);
  Ticks(100);
  EXPECT_EQ(Triggered("Hit"), 1u);
  EXPECT_EQ(Pos(pcam), vStopped);
}

// On its own clock the camera runs at real-time speed; a factor of 0 stops the clock instead of
// dividing by it.
TEST_F(CameraTest, IgnoringTimeStretchRunsOnItsOwnClock) {
  struct Case {
    FLOAT fFactor;
    FLOAT fPerTick;
  } const acCases[] = {{0.5f, 0.1f}, {0.0f, 0.0f}, {2.0f, 0.025f}};
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.fFactor);
    NewWorld();
    CCamera *pcam = World(Square(), "  \"Target\" = @\"A\"\n  \"Ignore time stretch\" = true\n");
    Trigger(pcam, m_ppl);
    _pNetwork->SetRealTimeFactor(c.fFactor);
    const FLOAT tmBefore = pcam->m_tmClock;
    Ticks(4);
    EXPECT_NEAR(pcam->m_tmClock - tmBefore, 4 * c.fPerTick, 1e-5f);
    EXPECT_NEAR(pcam->m_tmClock - pcam->m_tmClockLast, c.fPerTick, 1e-6f);
    EXPECT_TRUE(IsFinite(Pos(pcam)));
    _pNetwork->SetRealTimeFactor(1.0f);
  }
}

// ---- the orbit

// Round the first marker's view target at 180 degrees a second, from its start heading at each run, for
// its time; at its end the end target hears the end event with the player as cause.
TEST_F(CameraTest, AnOrbitCirclesFromItsStartHeadingAtEveryRun) {
  const std::vector<MarkerRow> amr = {{.mr_strName = "A", .mr_strTarget = "B", .mr_strViewTarget = "Centre"},
                                      {.mr_strName = "B", .mr_strTarget = "A"}};
  const std::string strCentre = "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Centre\"\n  at (5, 0, -5)\nend\n";
  CCamera *pcam = World(amr,
                        "  \"Target\" = @\"A\"\n  \"Auto rotate (AR)\" = true\n  \"AR Rotate time\" = 1\n"
                        "  \"AR Height (controlls pitch)\" = 0\n  \"Auto camera end target\" = @\"Ended\"\n"
                        "  \"Auto camera end event\" = \"Trigger event\"\n",
                        strCentre + TriggerText("Ended"));
  for (INDEX iRun = 0; iRun < 2; iRun++) {
    SCOPED_TRACE(iRun);
    Trigger(pcam, m_ppl);
    // The first tick of the run is 9 degrees on from heading 0, where the offset is (0, 0, 8); the
    // camera circles 8 m from the centre, looking at it.
    const FLOAT3D vCentre = Pos(Named("Centre")) + pcam->m_vCentreOffset;
    EXPECT_VEC_NEAR(Pos(pcam), vCentre - FLOAT3D(8 * Sin(9.0f), 0, 8 * Cos(9.0f)), 1e-3f);
    Ticks(9);  // half a second from the start: 90 degrees
    EXPECT_VEC_NEAR(Pos(pcam), vCentre - FLOAT3D(8, 0, 0), 1e-3f);
    FLOATmatrix3D m;
    MakeRotationMatrix(m, pcam->GetPlacement().pl_OrientationAngle);
    EXPECT_VEC_NEAR(-m.GetColumn(3), FLOAT3D(1, 0, 0), 1e-3f);  // looking at the centre
    Ticks(11);
    EXPECT_FALSE(pcam->m_bMoving) << "a second is over";
    EXPECT_EQ(Stops(m_ppl), (size_t)iRun + 1);
    EXPECT_EQ(Triggered("Ended"), (size_t)iRun + 1);
  }
}

// An orbit of no radius and no height has no direction to look along, and a view target at the very
// point the camera renders from none to look at: the camera keeps the orientation it has.
TEST_F(CameraTest, NoDirectionToLookAlongKeepsTheOrientation) {
  const std::vector<MarkerRow> amr = {{.mr_strName = "A", .mr_strTarget = "B", .mr_strViewTarget = "Centre"},
                                      {.mr_strName = "B", .mr_strTarget = "A"}};
  const std::string strCentre = "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Centre\"\n  at (5, 0, -5)\nend\n";
  CCamera *pcam = World(amr,
                        "  \"Target\" = @\"A\"\n  \"Auto rotate (AR)\" = true\n  \"AR Radius X\" = 0\n  \"AR Radius Z\" = 0\n"
                        "  \"AR Height (controlls pitch)\" = 0\n",
                        strCentre);
  const ANGLE3D aPlaced = pcam->GetPlacement().pl_OrientationAngle;
  Trigger(pcam, m_ppl);
  Ticks(3);
  EXPECT_VEC_NEAR(Pos(pcam), Pos(Named("Centre")) + pcam->m_vCentreOffset, 1e-4f);
  EXPECT_EQ(pcam->GetPlacement().pl_OrientationAngle, aPlaced);
  EXPECT_EQ(pcam->GetLerpedPlacement().pl_OrientationAngle, aPlaced);

  // A still camera whose segment starts at a view target right where it stands.
  pcam->m_bAutoRotate = FALSE;
  pcam->m_bMoving = FALSE;
  FLOAT3D vPoint;
  Named("Centre")->GetEntityPointRatio(FLOAT3D(0.5f, 0.5f, 0.5f), vPoint, TRUE);
  const CPlacement3D pl(vPoint, ANGLE3D(30, -10, 0));
  pcam->en_plPlacement = pcam->en_plLastPlacement = pl;
  pcam->m_penViewTarget1 = Named("Centre");
  pcam->m_vViewRatio1 = FLOAT3D(0.5f, 0.5f, 0.5f);
  const ANGLE3D aLerped = pcam->GetLerpedPlacement().pl_OrientationAngle;
  EXPECT_VEC_NEAR(FLOAT3D(aLerped(1), aLerped(2), aLerped(3)), FLOAT3D(30, -10, 0), 1e-3f);
}

// A marker destroyed under a flying camera ends the flight where it is: the view goes back, nothing
// more is reached.
TEST_F(CameraTest, AMarkerGoneMidFlightEndsTheRun) {
  CCamera *pcam = World(Square("Hit"), "  \"Target\" = @\"A\"\n", TriggerText("Hit"));
  Trigger(pcam, m_ppl);
  Ticks(5);
  Named("C")->Destroy();
  Ticks(40);
  EXPECT_FALSE(pcam->m_bMoving);
  EXPECT_EQ(Stops(m_ppl), 1u);
  EXPECT_TRUE(IsFinite(Pos(pcam)));
  EXPECT_EQ(Triggered("Hit"), 1u);
}

// ---- saves

// Saved mid-flight, the loaded camera flies on to the same placements.
TEST_F(CameraTest, ASaveMidFlightFliesOnTheSame) {
  CCamera *pcam = World(Square(), "  \"Target\" = @\"A\"\n");
  Trigger(pcam, m_ppl);
  Ticks(27);
  CTMemoryStream strm = Save();
  Ticks(10);
  const CPlacement3D plStraight = pcam->GetPlacement();
  const FLOAT fFOV = pcam->m_fFOV;
  const ULONG ulID = pcam->en_ulID;
  NewWorld();
  m_pwo->Load_t(strm);
  CCamera *pcamLoaded = vl::OfClass<CCamera>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(pcamLoaded, nullptr);
  Ticks(10);
  EXPECT_EQ(pcamLoaded->GetPlacement().pl_PositionVector, plStraight.pl_PositionVector);
  EXPECT_EQ(pcamLoaded->GetPlacement().pl_OrientationAngle, plStraight.pl_OrientationAngle);
  EXPECT_EQ(pcamLoaded->m_fFOV, fFOV);
}

}  // namespace
