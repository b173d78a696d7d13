// The pyramid space ship's flight as a level drives it: the loops it refuses, the loop it flies on its
// curve with each marker's trigger on arrival, the tangents its markers shape, the spin their rotation
// speeds add, the stop markers, the short segments, a path taken away or broken under the flight, the
// stop from outside, and a save mid-flight.
#include "LogicHarness.h"
#include <Vorlund/Enemies/Bosses/PyramidSpaceShip.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShipMarker.h>
#include <functional>
#include <string>
#include <vector>

namespace {

using Ship = CPyramidSpaceShip;
using M = CPyramidSpaceShipMarker;

constexpr char SHIP[] = "Classes\\PyramidSpaceShip.ecl";
constexpr char MARKER[] = "Classes\\PyramidSpaceShipMarker.ecl";
constexpr char TRIGGER[] = "Classes\\Trigger.ecl";
constexpr FLOAT TQ = (FLOAT)CTimer::TickQuantum;
// The ship's Main takes events after a quarter second, the triggers after a tenth; a tick more.
constexpr INDEX ctStartUp = 6;
// A one-second segment is left a tick and a half before its end: 19 ticks after it was taken.
constexpr INDEX ctSecond = 19;

// A ship marker of a level; its "Trigger" is the listener "T" + its name.
struct MarkerRow {
  const char *mr_strName;
  const char *mr_strTarget = nullptr;
  FLOAT3D mr_vPos = FLOAT3D(0, 0, 0);
  ANGLE3D mr_aAngles = ANGLE3D(0, 0, 0);
  FLOAT mr_fDeltaTime = 1.0f;
  FLOAT mr_fTension = 0;
  FLOAT mr_fContinuity = 0;
  FLOAT mr_fBias = 0;
  FLOAT mr_fRotationSpeed = 0;
  BOOL mr_bStop = FALSE;
  const char *mr_strSpaceShip = nullptr;
};

std::string Text(FLOAT f1, FLOAT f2, FLOAT f3) {
  return "(" + std::to_string(f1) + ", " + std::to_string(f2) + ", " + std::to_string(f3) + ")";
}

std::string Ref(const char *strName) { return std::string("@\"") + strName + "\""; }

std::string MarkerText(const MarkerRow &mr) {
  std::string str = std::string("entity \"") + MARKER + "\"\n  \"Name\" = \"" + mr.mr_strName + "\"\n";
  if (mr.mr_strTarget != nullptr) str += "  \"Target\" = " + Ref(mr.mr_strTarget) + "\n";
  str += "  \"Delta time\" = " + std::to_string(mr.mr_fDeltaTime) + "\n";
  str += "  \"Tension\" = " + std::to_string(mr.mr_fTension) + "\n";
  str += "  \"Continuity\" = " + std::to_string(mr.mr_fContinuity) + "\n";
  str += "  \"Bias\" = " + std::to_string(mr.mr_fBias) + "\n";
  str += "  \"Rotation speed\" = " + std::to_string(mr.mr_fRotationSpeed) + "\n";
  if (mr.mr_bStop) str += "  \"Stop moving\" = true\n";
  str += "  \"Trigger\" = " + Ref(("T" + std::string(mr.mr_strName)).c_str()) + "\n";
  if (mr.mr_strSpaceShip != nullptr) str += "  \"Space ship\" = " + Ref(mr.mr_strSpaceShip) + "\n";
  const FLOAT3D &v = mr.mr_vPos;
  const ANGLE3D &a = mr.mr_aAngles;
  return str + "  at " + Text(v(1), v(2), v(3)) + " " + Text(a(1), a(2), a(3)) + "\nend\n";
}

// A square of four markers, 10 m a side, a second apart.
const FLOAT3D vA(0, 10, 0), vB(10, 10, 0), vC(10, 10, -10), vD(0, 10, -10);
std::vector<MarkerRow> Square() {
  return {
      {.mr_strName = "A", .mr_strTarget = "B", .mr_vPos = vA},
      {.mr_strName = "B", .mr_strTarget = "C", .mr_vPos = vB},
      {.mr_strName = "C", .mr_strTarget = "D", .mr_vPos = vC},
      {.mr_strName = "D", .mr_strTarget = "A", .mr_vPos = vD},
  };
}
enum { iA, iB, iC, iD };

// Where the ship hangs before it flies.
const FLOAT3D vParked(0, 50, 0);

class PyramidShipFlightTest : public LogicTest {
protected:
  using LogicTest::Named;
  using PhysicsTest::Named;

  // The markers with their listeners, the ship "Ship" flying from strStart (none: no "Target") and the
  // trigger "Go" that activates it, all past their start-up.
  Ship *World(const std::vector<MarkerRow> &amr, const char *strStart = "A", const std::string &strMore = "") {
    std::string str;
    for (const MarkerRow &mr : amr) str += Listener(("T" + std::string(mr.mr_strName)).c_str()) + MarkerText(mr);
    std::string strShip = strStart != nullptr ? "  \"Target\" = " + Ref(strStart) + "\n" : "";
    str += Named(SHIP, strShip + "  at " + Text(vParked(1), vParked(2), vParked(3)) + "\n", "Ship");
    str += Named(TRIGGER,
                 "  \"Target 01\" = @\"Ship\"\n  \"Event type Target 01\" = \"Activate event\"\n"
                 "  \"Wait\" = " + std::to_string(TQ) + "\n",
                 "Go");
    Level(str + strMore);
    m_pwo->RunTicks(ctStartUp);
    Ship *pss = vl::OfClass<Ship>(Named("Ship"));
    EXPECT_NE(pss, nullptr);
    return pss;
  }
  // "Go" activates the ship inside the next tick, before the movers, as level logic does: that tick is
  // the flight's first.
  void Activate() {
    Named("Go")->SendEvent(ETrigger());
    Tick();
  }
  M *Marker(const char *strName) { return vl::OfClass<M>(Named(strName)); }
  // Triggers the marker's listener got.
  size_t Hits(const char *strMarker) {
    return EventsTo(Named(("T" + std::string(strMarker)).c_str()), ETrigger::Code).size();
  }
  static std::vector<std::string> Warnings() {
    std::vector<std::string> astr;
    for (const CTString &str : _pRecorder->rec_astrWarnings) astr.push_back(str.c_str());
    return astr;
  }
  // The one warning expected, or none.
  static std::vector<std::string> Only(const char *strWarning) {
    return strWarning != nullptr ? std::vector<std::string>{strWarning} : std::vector<std::string>{};
  }
  static void ExpectMatrixNear(const FLOATmatrix3D &mIs, const FLOATmatrix3D &mWant, FLOAT fEps) {
    for (INDEX i = 1; i <= 3; i++) {
      for (INDEX j = 1; j <= 3; j++) EXPECT_NEAR(mIs(i, j), mWant(i, j), fEps) << i << "," << j;
    }
  }
  // Whether the ship stands still from now on for a number of ticks.
  void ExpectStandsStill(Ship *pss, INDEX ctTicks) {
    const FLOAT3D vStopped = Pos(pss);
    Ticks(ctTicks);
    EXPECT_EQ(Pos(pss), vStopped);
    EXPECT_FALSE(pss->m_bMoving);
  }
};

// ---- the loop checks

// A loop that does not close on its start through at least three markers is named by its warning and
// not flown, though the ship is "Moving" from then on; without a marker there is nothing to name.
TEST_F(PyramidShipFlightTest, ALoopThatCannotBeFlownIsNamedAndNotFlown) {
  const struct {
    const char *strCase;
    std::vector<MarkerRow> amr;
    const char *strStart;
    const char *strWarning;  // none: no warning
  } aCases[] = {
      {"A -> B -> (none)",
       {{.mr_strName = "A", .mr_strTarget = "B", .mr_vPos = vA}, {.mr_strName = "B", .mr_vPos = vB}},
       "A", "Space ship path - broken link!"},
      {"A -> B -> C -> D -> (none)",
       {{.mr_strName = "A", .mr_strTarget = "B", .mr_vPos = vA},
        {.mr_strName = "B", .mr_strTarget = "C", .mr_vPos = vB},
        {.mr_strName = "C", .mr_strTarget = "D", .mr_vPos = vC},
        {.mr_strName = "D", .mr_vPos = vD}},
       "A", "Space ship path - broken link!"},
      {"A -> B -> C -> B",
       {{.mr_strName = "A", .mr_strTarget = "B", .mr_vPos = vA},
        {.mr_strName = "B", .mr_strTarget = "C", .mr_vPos = vB},
        {.mr_strName = "C", .mr_strTarget = "B", .mr_vPos = vC}},
       "A", "Space ship path - invalid marker loop!"},
      {"A -> A", {{.mr_strName = "A", .mr_strTarget = "A", .mr_vPos = vA}}, "A",
       "Space ship path requires at least 2 markers in order to work!"},
      {"A -> (none)", {{.mr_strName = "A", .mr_vPos = vA}}, "A",
       "Space ship path requires at least 2 markers in order to work!"},
      {"A -> B -> A",
       {{.mr_strName = "A", .mr_strTarget = "B", .mr_vPos = vA},
        {.mr_strName = "B", .mr_strTarget = "A", .mr_vPos = vB}},
       "A", "Space ship path requires at least 2 markers in order to work!"},
      {"no target", {{.mr_strName = "A", .mr_strTarget = "A", .mr_vPos = vA}}, nullptr, nullptr},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Ship *pss = World(c.amr, c.strStart);
    ASSERT_NE(pss, nullptr);
    EXPECT_TRUE(Warnings().empty()) << "the level itself is sound";
    Activate();
    EXPECT_EQ(Warnings(), Only(c.strWarning));
    EXPECT_EQ(pss->m_ePSSState, PSS_MOVING);
    EXPECT_EQ(pss->m_penTarget.ep_pen, c.strStart != nullptr ? Named(c.strStart) : nullptr);
    EXPECT_FALSE(pss->m_bMoving);
    Ticks(2 * ctSecond);
    EXPECT_EQ(Pos(pss), vParked) << "not flown";
    EXPECT_EQ(Hits("A"), 0u);
  }
}

// ---- the flight

// Started at A, the ship stands at A in the flight's first tick and fires A's trigger, with no cause;
// each marker's trigger fires as the ship takes the segment leaving it, a tick and a half before each
// second is over, and A's again on the next lap.
TEST_F(PyramidShipFlightTest, ALoopOfThreeFiresEachMarkersTriggerOnArrival) {
  const FLOAT3D vTriA(0, 10, 0), vTriB(20, 10, 0), vTriC(10, 10, -20);
  Ship *pss = World({{.mr_strName = "A", .mr_strTarget = "B", .mr_vPos = vTriA},
                     {.mr_strName = "B", .mr_strTarget = "C", .mr_vPos = vTriB},
                     {.mr_strName = "C", .mr_strTarget = "A", .mr_vPos = vTriC}});
  ASSERT_NE(pss, nullptr);
  const size_t iMark = ConsoleMark();
  Activate();
  EXPECT_TRUE(Warnings().empty());
  EXPECT_TRUE(pss->m_bMoving);
  EXPECT_EQ(pss->m_ePSSState, PSS_MOVING);
  EXPECT_VEC_NEAR(Pos(pss), vTriA, 1e-4f);
  EXPECT_EQ(Lines("listener ", iMark), std::vector<std::string>{TriggeredBy("TA", nullptr)});
  EXPECT_EQ(pss->m_penLastMarker.ep_pen, Named("A"));
  EXPECT_EQ(pss->m_penTarget.ep_pen, Named("B"));
  EXPECT_FLOAT_EQ(pss->m_fSegmentTime, 1.0f) << "A's delta time";

  const struct {
    const char *strMarker;
    FLOAT3D vMarker;
  } aArrivals[] = {{"B", vTriB}, {"C", vTriC}, {"A", vTriA}};
  for (const auto &a : aArrivals) {
    SCOPED_TRACE(a.strMarker);
    const size_t ctBefore = Hits(a.strMarker);
    Ticks(ctSecond - 1);
    EXPECT_EQ(Hits(a.strMarker), ctBefore);
    Tick();
    EXPECT_EQ(Hits(a.strMarker), ctBefore + 1);
    EXPECT_EQ(pss->m_penLastMarker.ep_pen, Named(a.strMarker));
    EXPECT_VEC_NEAR(Pos(pss), a.vMarker, 1.0f);  // a tick before it
    Ticks(1);  // the rest of the second, so the next marker comes 19 ticks on
  }
  EXPECT_EQ(Hits("A"), 2u);
  EXPECT_EQ(Hits("B"), 1u);
  EXPECT_EQ(Hits("C"), 1u);
}

// With equal times and no tension, continuity or bias the curve is Catmull-Rom: the tangents are half
// the chords around each end, for the position and the rotation speed alike; halfway through the
// segment the ship is where that curve says.
TEST_F(PyramidShipFlightTest, EqualTimesAndAPlainCurveGiveCatmullRomTangents) {
  std::vector<MarkerRow> amr = Square();
  amr[iD].mr_fRotationSpeed = 1;
  amr[iB].mr_fRotationSpeed = 2;
  amr[iC].mr_fRotationSpeed = 4;
  Ship *pss = World(amr);
  ASSERT_NE(pss, nullptr);
  Activate();
  EXPECT_VEC_NEAR(pss->m_vP1, vA, 1e-5f);
  EXPECT_VEC_NEAR(pss->m_vP2, vB, 1e-5f);
  EXPECT_VEC_NEAR(pss->m_vT1, (vB - vD) / 2, 1e-4f);
  EXPECT_VEC_NEAR(pss->m_vT2, (vC - vA) / 2, 1e-4f);
  EXPECT_NEAR(pss->m_fRotSpeedT1, (2.0f - 1.0f) / 2, 1e-5f);
  EXPECT_NEAR(pss->m_fRotSpeedT2, (4.0f - 0.0f) / 2, 1e-5f);
  Ticks(10);
  const FLOAT3D vHalfway = (vA + vB) / 2 + (pss->m_vT1 - pss->m_vT2) / 8;
  EXPECT_VEC_NEAR(Pos(pss), vHalfway, 1e-3f);
  EXPECT_VEC_NEAR(Pos(pss), FLOAT3D(5, 10, 1.25f), 1e-3f);
}

// Each marker's tension, continuity and bias shape its own end of the segment, and the times of the
// segments around weigh the tangents: the first segment A -> B, between D and C.
TEST_F(PyramidShipFlightTest, TensionContinuityBiasAndTimesShapeTheTangents) {
  const struct {
    const char *strCase;
    std::function<void(std::vector<MarkerRow> &)> fnShape;
    FLOAT3D vT1, vT2;
  } aCases[] = {
      {"tension 1 everywhere",
       [](std::vector<MarkerRow> &amr) {
         for (MarkerRow &mr : amr) mr.mr_fTension = 1;
       },
       FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0)},
      {"tension 1 at A", [](std::vector<MarkerRow> &amr) { amr[iA].mr_fTension = 1; }, FLOAT3D(0, 0, 0), (vC - vA) / 2},
      {"tension 1 at B", [](std::vector<MarkerRow> &amr) { amr[iB].mr_fTension = 1; }, (vB - vD) / 2, FLOAT3D(0, 0, 0)},
      {"bias 1 at A and B",
       [](std::vector<MarkerRow> &amr) {
         amr[iA].mr_fBias = 1;
         amr[iB].mr_fBias = 1;
       },
       vA - vD, vB - vA},
      {"continuity 1 at A and B",
       [](std::vector<MarkerRow> &amr) {
         amr[iA].mr_fContinuity = 1;
         amr[iB].mr_fContinuity = 1;
       },
       vA - vD, vC - vB},
      {"3 s before, half a second after",
       [](std::vector<MarkerRow> &amr) {
         amr[iD].mr_fDeltaTime = 3;
         amr[iB].mr_fDeltaTime = 0.5f;
       },
       (vB - vD) / 2 * (2.0f * 1 / (3 + 1)), (vC - vA) / 2 * (2.0f * 1 / (1 + 0.5f))},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    std::vector<MarkerRow> amr = Square();
    c.fnShape(amr);
    Ship *pss = World(amr);
    ASSERT_NE(pss, nullptr);
    Activate();
    EXPECT_VEC_NEAR(pss->m_vT1, c.vT1, 1e-4f);
    EXPECT_VEC_NEAR(pss->m_vT2, c.vT2, 1e-4f);
    // The first tick stands at A whatever the tangents.
    EXPECT_VEC_NEAR(Pos(pss), vA, 1e-4f);
  }
}

// Equal orientations keep the ship facing as the markers do; their rotation speeds add that many
// degrees of heading a tick about the world's vertical, whatever the markers' pitch and banking, from
// the flight's first tick on and past the markers.
TEST_F(PyramidShipFlightTest, RotationSpeedsTurnTheShipAboutTheWorldsVertical) {
  const struct {
    FLOAT fSpeed;
    ANGLE3D aMarkers;
  } aCases[] = {
      {0, ANGLE3D(30, 20, 10)},
      {2, ANGLE3D(0, 0, 0)},
      {2, ANGLE3D(30, 20, 10)},
      {-1.5f, ANGLE3D(-60, 0, 15)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fSpeed << " at (" << c.aMarkers(1) << ", " << c.aMarkers(2) << ", "
                                    << c.aMarkers(3) << ")");
    FreshWorld();
    std::vector<MarkerRow> amr = Square();
    for (MarkerRow &mr : amr) {
      mr.mr_aAngles = c.aMarkers;
      mr.mr_fRotationSpeed = c.fSpeed;
    }
    Ship *pss = World(amr);
    ASSERT_NE(pss, nullptr);
    Activate();
    for (INDEX iTick = 0; iTick <= 2 * ctSecond; iTick++) {
      SCOPED_TRACE(iTick);
      const ANGLE3D aWant(c.aMarkers(1) + c.fSpeed * iTick, c.aMarkers(2), c.aMarkers(3));
      FLOATmatrix3D mWant, mPlaced;
      MakeRotationMatrix(mWant, aWant);
      MakeRotationMatrix(mPlaced, pss->GetPlacement().pl_OrientationAngle);
      ExpectMatrixNear(pss->en_mRotation, mWant, 1e-4f);
      ExpectMatrixNear(mPlaced, mWant, 1e-4f);
      EXPECT_NEAR(pss->m_fRotationSpeed, c.fSpeed, 1e-4f);
      if (HasFailure()) break;
      Tick();
    }
  }
}

// ---- stops

// A stop marker between markers that do not turn stops the ship as it takes the segment leaving it, a
// tick before it is there, or at once when the path starts at it: "Reached destination", the stop's
// trigger once, no sliding in from an older placement, and no flight after.
TEST_F(PyramidShipFlightTest, AStopMarkerStopsTheShipWithinATickAndAHalf) {
  const struct {
    const char *strCase;
    const char *strStart;
    INDEX ctTicksToStop;  // after the flight's first
    FLOAT fNear;
  } aCases[] = {
      {.strCase = "flown to", .strStart = "A", .ctTicksToStop = 2 * ctSecond + 1, .fNear = 0.5f},
      {.strCase = "started at", .strStart = "C", .ctTicksToStop = 0, .fNear = 1e-4f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    std::vector<MarkerRow> amr = Square();
    amr[iC].mr_bStop = TRUE;
    Ship *pss = World(amr, c.strStart);
    ASSERT_NE(pss, nullptr);
    Activate();
    if (c.ctTicksToStop > 0) {
      Ticks(c.ctTicksToStop - 1);
      EXPECT_TRUE(pss->m_bMoving);
      EXPECT_EQ(Hits("C"), 0u);
      Tick();
    }
    EXPECT_FALSE(pss->m_bMoving);
    EXPECT_EQ(pss->m_ePSSState, PSS_REACHED_DESTINATION);
    EXPECT_EQ(Hits("C"), 1u);
    EXPECT_VEC_NEAR(Pos(pss), vC, c.fNear);
    EXPECT_EQ(pss->en_plLastPlacement.pl_PositionVector, Pos(pss));
    EXPECT_NE(pss->en_ulFlags & ENF_INRENDERING, 0u);
    ExpectStandsStill(pss, 2 * ctSecond);
    EXPECT_EQ(pss->m_ePSSState, PSS_REACHED_DESTINATION);
    EXPECT_EQ(Hits("C"), 1u);
    EXPECT_EQ(Hits("D"), 0u);
  }
}

// A ship still turning flies past a stop marker: its trigger fires, the flight goes on to the next.
TEST_F(PyramidShipFlightTest, AStopMarkerPassedWhileTurningDoesNotStopTheShip) {
  std::vector<MarkerRow> amr = Square();
  for (MarkerRow &mr : amr) mr.mr_fRotationSpeed = 2;
  amr[iC].mr_bStop = TRUE;
  Ship *pss = World(amr);
  ASSERT_NE(pss, nullptr);
  Activate();
  Ticks(2 * ctSecond + 1);
  EXPECT_EQ(Hits("C"), 1u);
  EXPECT_TRUE(pss->m_bMoving);
  EXPECT_EQ(pss->m_ePSSState, PSS_MOVING);
  Ticks(ctSecond + 1);
  EXPECT_EQ(Hits("D"), 1u);
  EXPECT_TRUE(pss->m_bMoving);
  const FLOAT3D vNow = Pos(pss);
  Tick();
  EXPECT_FALSE(Pos(pss) == vNow) << "still flying";
}

// ---- short segments

// Segments shorter than a tick and a half are taken one a tick, never two: each tick one marker's
// trigger, and the curve, far outside its segment, stays finite.
TEST_F(PyramidShipFlightTest, ShortSegmentsAdvanceOneMarkerATick) {
  for (const FLOAT fDeltaTime : {TQ, 0.01f, 0.0f}) {
    SCOPED_TRACE(fDeltaTime);
    FreshWorld();
    std::vector<MarkerRow> amr = Square();
    for (MarkerRow &mr : amr) mr.mr_fDeltaTime = fDeltaTime;
    Ship *pss = World(amr);
    ASSERT_NE(pss, nullptr);
    Activate();
    const char *astrTaken[] = {"A", "B", "C", "D", "A", "B", "C", "D", "A"};
    size_t ctHits = 0;
    for (const char *strMarker : astrTaken) {
      SCOPED_TRACE(strMarker);
      ctHits++;
      EXPECT_EQ(pss->m_penLastMarker.ep_pen, Named(strMarker));
      EXPECT_EQ(Hits("A") + Hits("B") + Hits("C") + Hits("D"), ctHits);
      EXPECT_TRUE(IsFinite(Pos(pss)));
      Tick();
    }
  }
}

// ---- the path changed under the flight

// A marker sends the ship onto another loop: the timing starts over there, the next tick takes the new
// start marker, and the old loop's markers are not reached any more.
TEST_F(PyramidShipFlightTest, APathSwitchMidFlightFliesTheNewLoopFromItsStart) {
  const FLOAT3D vX(100, 10, 0), vY(120, 10, 0), vZ(110, 10, -20);
  std::vector<MarkerRow> amr = Square();
  amr.push_back({.mr_strName = "X", .mr_strTarget = "Y", .mr_vPos = vX});
  amr.push_back({.mr_strName = "Y", .mr_strTarget = "Z", .mr_vPos = vY});
  amr.push_back({.mr_strName = "Z", .mr_strTarget = "X", .mr_vPos = vZ});
  amr.push_back({.mr_strName = "Switch", .mr_strTarget = "X", .mr_strSpaceShip = "Ship"});
  Ship *pss = World(amr);
  ASSERT_NE(pss, nullptr);
  Activate();
  Ticks(10);
  Named("Switch")->SendEvent(ETrigger());
  EXPECT_EQ(pss->m_penTarget.ep_pen, Named("X"));
  Tick();
  EXPECT_TRUE(pss->m_bMoving);
  EXPECT_EQ(pss->m_ePSSState, PSS_MOVING);
  EXPECT_EQ(Hits("X"), 1u);
  EXPECT_EQ(pss->m_penLastMarker.ep_pen, Named("X"));
  EXPECT_VEC_NEAR(Pos(pss), vX, 1.0f);  // a tick into the new loop
  Ticks(ctSecond);
  EXPECT_EQ(Hits("Y"), 1u);
  Ticks(2 * ctSecond);
  EXPECT_EQ(Hits("A"), 1u);
  EXPECT_EQ(Hits("B"), 0u);
  EXPECT_TRUE(Warnings().empty());
}

// A path refused mid-flight takes the old one away: the flight ends where it is, "Moving" still, and
// no marker of either path is reached.
TEST_F(PyramidShipFlightTest, APathRefusedMidFlightEndsTheFlight) {
  const struct {
    const char *strCase;
    const char *strSwitch;  // the marker triggered; none: the ship is sent no marker
    const char *strTarget;  // the ship's target after
    const char *strWarning;
  } aCases[] = {
      {"to a lone marker", "ToLone", "Lone", "Space ship path requires at least 2 markers in order to work!"},
      {"to a broken chain", "ToChain", "Chain1", "Space ship path - broken link!"},
      {"to no marker", nullptr, nullptr, nullptr},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    std::vector<MarkerRow> amr = Square();
    amr.push_back({.mr_strName = "Lone", .mr_vPos = FLOAT3D(50, 10, 0)});
    amr.push_back({.mr_strName = "Chain1", .mr_strTarget = "Chain2", .mr_vPos = FLOAT3D(60, 10, 0)});
    amr.push_back({.mr_strName = "Chain2", .mr_strTarget = "Chain3", .mr_vPos = FLOAT3D(70, 10, 0)});
    amr.push_back({.mr_strName = "Chain3", .mr_vPos = FLOAT3D(80, 10, 0)});
    amr.push_back({.mr_strName = "ToLone", .mr_strTarget = "Lone", .mr_strSpaceShip = "Ship"});
    amr.push_back({.mr_strName = "ToChain", .mr_strTarget = "Chain1", .mr_strSpaceShip = "Ship"});
    Ship *pss = World(amr);
    ASSERT_NE(pss, nullptr);
    Activate();
    Ticks(10);
    if (c.strSwitch != nullptr) {
      Named(c.strSwitch)->SendEvent(ETrigger());
    } else {
      pss->SendEvent(EForcePathMarker());
    }
    EXPECT_EQ(Warnings(), Only(c.strWarning));
    EXPECT_EQ(pss->m_penTarget.ep_pen, c.strTarget != nullptr ? Named(c.strTarget) : nullptr);
    EXPECT_EQ(pss->m_ePSSState, PSS_MOVING);
    EXPECT_FALSE(pss->m_bMoving);
    ExpectStandsStill(pss, 3 * ctSecond);
    EXPECT_EQ(pss->m_ePSSState, PSS_MOVING);
    EXPECT_TRUE(IsFinite(Pos(pss)));
    EXPECT_EQ(Hits("A"), 1u);
    for (const char *strMarker : {"B", "C", "D", "Lone", "Chain1", "Chain2"}) {
      EXPECT_EQ(Hits(strMarker), 0u) << strMarker;
    }
  }
}

// A marker of the loop destroyed, or a link of it cut, under the flight: the next segment would need
// it, so the flight stops there instead of reading it, and nothing crashes. The next segment is
// B -> C, between A and D.
TEST_F(PyramidShipFlightTest, AMarkerGoneOrALinkCutMidFlightStopsTheFlight) {
  const struct {
    const char *strCase;
    const char *strMarker;
    BOOL bDestroy;  // else its "Target" is cut
  } aCases[] = {
      {"the marker flown to destroyed", "B", TRUE},
      {"the marker after it destroyed", "C", TRUE},
      {"the marker after that destroyed", "D", TRUE},
      {"the marker flown from destroyed", "A", TRUE},
      {"the link past the marker flown to cut", "B", FALSE},
      {"the link after it cut", "C", FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Ship *pss = World(Square());
    ASSERT_NE(pss, nullptr);
    Activate();
    Ticks(5);
    M *pm = Marker(c.strMarker);
    ASSERT_NE(pm, nullptr);
    if (c.bDestroy) {
      pm->Destroy();
    } else {
      pm->m_penTarget = nullptr;
    }
    Ticks(ctSecond - 5);
    EXPECT_FALSE(pss->m_bMoving) << "stopped by the advance that needs it";
    EXPECT_EQ(pss->m_ePSSState, PSS_MOVING);
    EXPECT_TRUE(IsFinite(Pos(pss)));
    ExpectStandsStill(pss, 3 * ctSecond);
    EXPECT_EQ(Hits("A"), 1u);
    EXPECT_EQ(Hits("C"), 0u);
    EXPECT_EQ(Hits("D"), 0u);
  }
}

// ---- the stop from outside

// EEnvironmentStop stops the flight where the ship is and leaves its state as it was; activated again,
// it flies on from the marker it was flying to.
TEST_F(PyramidShipFlightTest, EnvironmentStopStopsTheFlightWhereItIs) {
  const struct {
    const char *strCase;
    BOOL bDeactivated;
    PSSState eState;
  } aCases[] = {
      {"flying", FALSE, PSS_MOVING},
      {"flying, deactivated", TRUE, PSS_KILLING_BEAM_DEACTIVATED},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Ship *pss = World(Square());
    ASSERT_NE(pss, nullptr);
    Activate();
    Ticks(5);
    if (c.bDeactivated) {
      pss->SendEvent(EDeactivate());
      Tick();
      EXPECT_TRUE(pss->m_bMoving) << "deactivated, it still flies";
    }
    const FLOAT3D vWhere = Pos(pss);
    pss->SendEvent(EEnvironmentStop());
    EXPECT_FALSE(pss->m_bMoving);
    EXPECT_EQ(pss->m_ePSSState, c.eState);
    EXPECT_EQ(Pos(pss), vWhere);
    ExpectStandsStill(pss, 2 * ctSecond);
    EXPECT_EQ(pss->m_ePSSState, c.eState);
    EXPECT_EQ(Hits("B"), 0u);

    Activate();
    EXPECT_TRUE(pss->m_bMoving);
    EXPECT_EQ(pss->m_ePSSState, PSS_MOVING);
    EXPECT_EQ(Hits("B"), 1u);
    EXPECT_VEC_NEAR(Pos(pss), vB, 1e-4f);
  }
}

// ---- saves

// Saved mid-flight, turning and between markers of different orientations, the loaded ship flies on to
// the same placements and takes the same markers.
TEST_F(PyramidShipFlightTest, ASaveMidFlightFliesOnTheSame) {
  std::vector<MarkerRow> amr = Square();
  const ANGLE3D aAngles[] = {ANGLE3D(0, 0, 0), ANGLE3D(-90, 10, 0), ANGLE3D(180, 0, 20), ANGLE3D(90, -15, 0)};
  for (size_t i = 0; i < amr.size(); i++) {
    amr[i].mr_aAngles = aAngles[i];
    amr[i].mr_fRotationSpeed = (FLOAT)i;
    amr[i].mr_fTension = 0.25f;
  }
  Ship *pss = World(amr);
  ASSERT_NE(pss, nullptr);
  Activate();
  Ticks(ctSecond + 7);
  CTMemoryStream strm = Save();
  const ULONG ulID = pss->en_ulID;
  std::vector<CPlacement3D> apl;
  std::vector<ULONG> aulLast;
  for (INDEX i = 0; i < 2 * ctSecond; i++) {
    Tick();
    apl.push_back(pss->GetPlacement());
    aulLast.push_back(pss->m_penLastMarker->en_ulID);
  }
  NewWorld();
  m_pwo->Load_t(strm);
  Ship *pssLoaded = SavedAndLoaded(vl::OfClass<Ship>(m_pwo->EntityFromID(ulID)));
  ASSERT_NE(pssLoaded, nullptr);
  EXPECT_TRUE(pssLoaded->m_bMoving);
  for (size_t i = 0; i < apl.size(); i++) {
    SCOPED_TRACE(i);
    Tick();
    EXPECT_EQ(pssLoaded->GetPlacement().pl_PositionVector, apl[i].pl_PositionVector);
    EXPECT_EQ(pssLoaded->GetPlacement().pl_OrientationAngle, apl[i].pl_OrientationAngle);
    EXPECT_EQ(pssLoaded->m_penLastMarker->en_ulID, aulLast[i]);
    if (HasFailure()) break;
  }
}

}  // namespace
