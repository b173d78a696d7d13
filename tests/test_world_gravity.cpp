// Gravity markers and routers as the physics feels them: a probe in a sector whose force is a world
// base gravity slot falls along the marker's field, and triggering another marker switches the router.
#include "Harness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Common/Global.h>
#include <Vorlund/World/GravityMarker.h>
#include <Vorlund/World/GravityRouter.h>
#include <Vorlund/World/WorldBase.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

BOOL IsFinite(const FLOAT3D &v) { return std::isfinite(v(1)) && std::isfinite(v(2)) && std::isfinite(v(3)); }

void ExpectNear(const FLOAT3D &v, const FLOAT3D &vExpected, const std::string &strWhat) {
  EXPECT_NEAR(v(1), vExpected(1), 1e-4f) << strWhat;
  EXPECT_NEAR(v(2), vExpected(2), 1e-4f) << strWhat;
  EXPECT_NEAR(v(3), vExpected(3), 1e-4f) << strWhat;
}

class Gravity : public EngineTest {
protected:
  template <class T> T *Named(const char *strName) { return static_cast<T *>(m_pwo->EntityWithName(strName)); }
  CMovableEntity *Probe() { return Named<CMovableEntity>("Probe"); }

  // A space whose only sector takes force 10, the world base's "Gravity 0", which names the router; the
  // router starts on "A". The markers' own lines come from the case; the probe falls freely, its centre
  // (a metre above its feet) at vCentre.
  void Load(const std::string &strMarkers, const FLOAT3D &vCentre) {
    const FLOAT3D vProbe = vCentre - FLOAT3D(0, 1, 0);
    const std::string strLevel =
        "vorlund-level 1\n"
        "entity \"Classes\\WorldBase.ecl\"\n"
        "  \"Name\" = \"Space\"\n"
        "  \"Gravity 0\" = @\"Router\"\n"
        "  sector (-200, -200, -200)-(200, 200, 200) force 10\n"
        "end\n"
        "entity \"Classes\\GravityRouter.ecl\"\n"
        "  \"Name\" = \"Router\"\n"
        "  \"Target\" = @\"A\"\n"
        "end\n" +
        strMarkers +
        "entity \"Classes\\TestPhysicsProbe.ecl\"\n"
        "  \"Name\" = \"Probe\"\n"
        "  \"Collision\" = 0\n"
        "  at (" + std::to_string(vProbe(1)) + ", " + std::to_string(vProbe(2)) + ", " + std::to_string(vProbe(3)) + ")\n"
        "end\n";
    ParseLevel_t(*m_pwo, strLevel.c_str(), "Gravity.lvl");
    ASSERT_NE(Probe(), nullptr);
    ExpectNear(Centre(), vCentre, "the probe's centre");
  }

  // A probe's centre: where the engine asks for the force.
  FLOAT3D Centre() {
    FLOATaabbox3D box;
    CMovableEntity *pen = Probe();
    return pen->GetOwnCollisionBox(box) ? pen->GetPlacement().pl_PositionVector + box.Center()
                                        : pen->GetPlacement().pl_PositionVector;
  }
};

// Each field kind, through the physics: the gravity the probe feels after a tick and the way it has
// fallen after more. Fields reach 100 at full strength, so the probes stand well inside.
TEST_F(Gravity, AProbeFallsAlongEachKindOfField) {
  const struct {
    const char *strName;
    const char *strMarker;  // the property lines of marker "A"
    FLOAT3D vProbe;
    FLOAT3D vDirection;     // the pull at the probe's start
    FLOAT fAcceleration;
  } aCases[] = {
      {.strName = "parallel, up along y", .strMarker = "\"Type\" = \"Parallel\"\n", .vProbe = FLOAT3D(0, 10, 0),
       .vDirection = FLOAT3D(0, -1, 0), .fAcceleration = 30},
      // Pitched 90 degrees the marker's up axis lies along +z, so the pull is along -z.
      {.strName = "parallel, tilted", .strMarker = "\"Type\" = \"Parallel\"\n  at (0, 0, 0) (0, 90, 0)\n",
       .vProbe = FLOAT3D(0, 0, 10), .vDirection = FLOAT3D(0, 0, -1), .fAcceleration = 30},
      {.strName = "parallel, negative strength pulls along up", .strMarker = "\"Type\" = 0\n  \"Strength\" = -2\n",
       .vProbe = FLOAT3D(0, -10, 0), .vDirection = FLOAT3D(0, 1, 0), .fAcceleration = 60},
      {.strName = "central pulls to the centre", .strMarker = "\"Type\" = \"Central\"\n  at (20, 0, 0)\n",
       .vProbe = FLOAT3D(0, 0, 0), .vDirection = FLOAT3D(1, 0, 0), .fAcceleration = 30},
      {.strName = "central, negative strength pushes",
       .strMarker = "\"Type\" = \"Central\"\n  \"Strength\" = -1\n  at (20, 0, 0)\n", .vProbe = FLOAT3D(0, 0, 0),
       .vDirection = FLOAT3D(-1, 0, 0), .fAcceleration = 30},
      // The axis runs along y through (0, 0, 20): the pull is across it, not along it.
      {.strName = "cylindrical pulls to the axis", .strMarker = "\"Type\" = \"Cylindirical\"\n  at (0, 0, 20)\n",
       .vProbe = FLOAT3D(0, 40, 0), .vDirection = FLOAT3D(0, 0, 1), .fAcceleration = 30},
      // 30 beyond a ring of radius 60 in the x-z plane; a negative strength pulls toward the ring.
      {.strName = "torus pulls to the ring",
       .strMarker = "\"Type\" = \"Torus\"\n  \"Strength\" = -1\n  \"Torus Radius\" = 60\n", .vProbe = FLOAT3D(90, 0, 0),
       .vDirection = FLOAT3D(-1, 0, 0), .fAcceleration = 30},
      {.strName = "torus pushes from the ring", .strMarker = "\"Type\" = \"Torus\"\n  \"Torus Radius\" = 60\n",
       .vProbe = FLOAT3D(0, 0, -40), .vDirection = FLOAT3D(0, 0, 1), .fAcceleration = 30},
      // Full strength up to 10, none at 60: half way at 35.
      {.strName = "central fall-off",
       .strMarker = "\"Type\" = \"Central\"\n  \"HotSpot\" = 10\n  \"FallOff\" = 60\n  at (35, 0, 0)\n",
       .vProbe = FLOAT3D(0, 0, 0), .vDirection = FLOAT3D(1, 0, 0), .fAcceleration = 15},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    const BOOL bOwnRange = std::string(c.strMarker).find("HotSpot") != std::string::npos;
    Load(std::string("entity \"Classes\\GravityMarker.ecl\"\n  \"Name\" = \"A\"\n  ") +
             (bOwnRange ? "" : "\"HotSpot\" = 100\n  \"FallOff\" = 200\n  ") + c.strMarker + "end\n",
         c.vProbe);
    ASSERT_NE(Probe(), nullptr);
    const FLOAT3D vStart = Centre();
    m_pwo->RunTicks(1);
    ExpectNear(Probe()->en_vGravityDir, c.vDirection, "direction");
    EXPECT_NEAR(Probe()->en_fGravityA, c.fAcceleration, 0.3f);
    EXPECT_FLOAT_EQ(Probe()->en_fGravityV, 70.0f);
    m_pwo->RunTicks(5);
    FLOAT3D vMoved = Centre() - vStart;
    ASSERT_GT(vMoved.Length(), 0.1f);
    vMoved.Normalize();
    EXPECT_GT(vMoved % c.vDirection, 0.99f) << vMoved(1) << ", " << vMoved(2) << ", " << vMoved(3);
  }
}

TEST_F(Gravity, TriggeringAMarkerSwitchesTheRouterAndThePullTheProbeFeels) {
  Load("entity \"Classes\\GravityMarker.ecl\"\n"
       "  \"Name\" = \"A\"\n"
       "  \"Type\" = \"Central\"\n"
       "  \"HotSpot\" = 100\n"
       "  \"FallOff\" = 200\n"
       "  \"Target\" = @\"Router\"\n"
       "  at (50, 0, 0)\n"
       "end\n"
       "entity \"Classes\\GravityMarker.ecl\"\n"
       "  \"Name\" = \"B\"\n"
       "  \"Strength\" = -3\n"
       "  \"HotSpot\" = 100\n"
       "  \"FallOff\" = 200\n"
       "  \"Target\" = @\"Router\"\n"
       "end\n"
       "entity \"Classes\\GravityMarker.ecl\"\n"
       "  \"Name\" = \"Loose\"\n"
       "end\n",
       FLOAT3D(0, 0, 0));
  auto *penRouter = Named<CGravityRouter>("Router");
  auto *penA = Named<CGravityMarker>("A");
  auto *penB = Named<CGravityMarker>("B");
  ASSERT_TRUE(penRouter != nullptr && penA != nullptr && penB != nullptr);
  EXPECT_EQ(Named<CWorldBase>("Space")->GetForceController(10), penRouter);

  m_pwo->RunTicks(2);
  ExpectNear(Probe()->en_vGravityDir, FLOAT3D(1, 0, 0), "pulled toward A");
  EXPECT_NEAR(Probe()->en_fGravityA, 30.0f, 1e-3f);

  penB->SendEvent(ETrigger());
  EXPECT_EQ(penRouter->m_penTarget.ep_pen, penB);
  const auto aevChanges = EventsTo(penRouter, EChangeGravity::Code);
  ASSERT_EQ(aevChanges.size(), 1u);
  EXPECT_TRUE(aevChanges[0].bHandled);
  EXPECT_EQ(penRouter->GetForceName(10), "Router");

  // B is parallel with strength -3: twice the pull, upward.
  m_pwo->RunTicks(1);
  ExpectNear(Probe()->en_vGravityDir, FLOAT3D(0, 1, 0), "pulled up by B");
  EXPECT_NEAR(Probe()->en_fGravityA, 90.0f, 1e-3f);
  const FLOAT fY = Centre()(2);
  m_pwo->RunTicks(5);
  EXPECT_GT(Centre()(2), fY);

  // Back to A by its own trigger; a marker without a target sends nothing and changes nothing.
  penA->SendEvent(ETrigger());
  EXPECT_EQ(penRouter->m_penTarget.ep_pen, penA);
  Named<CGravityMarker>("Loose")->SendEvent(ETrigger());
  EXPECT_EQ(penRouter->m_penTarget.ep_pen, penA);
  EXPECT_EQ(EventsTo(penRouter, EChangeGravity::Code).size(), 2u);
  // The change event means nothing to a marker.
  EChangeGravity eChange;
  eChange.penNewGravity = penB;
  penA->SendEvent(eChange);
  const auto aevToMarker = EventsTo(penA, EChangeGravity::Code);
  ASSERT_EQ(aevToMarker.size(), 1u);
  EXPECT_FALSE(aevToMarker[0].bHandled);
}

TEST_F(Gravity, ARouterForgetsATargetThatIsNoGravityMarkerAndAnswersNothing) {
  Load("entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"A\"\nend\n", FLOAT3D(0, 0, 0));
  auto *penRouter = Named<CGravityRouter>("Router");
  EXPECT_EQ(penRouter->m_penTarget.ep_pen, nullptr);
  ASSERT_FALSE(_pRecorder->rec_astrWarnings.empty());
  EXPECT_NE(std::string(_pRecorder->rec_astrWarnings.back().c_str()).find("Entity 'A' is not of Gravity Marker class!"),
            std::string::npos);
  CForceStrength fsGravity, fsField;
  fsGravity.fs_vDirection = FLOAT3D(1, 2, 3);
  fsGravity.fs_fAcceleration = 4;
  fsField.fs_fVelocity = 5;
  penRouter->GetForce(10, FLOAT3D(0, 0, 0), fsGravity, fsField);
  EXPECT_EQ(fsGravity.fs_vDirection, FLOAT3D(1, 2, 3));
  EXPECT_EQ(fsGravity.fs_fAcceleration, 4.0f);
  EXPECT_EQ(fsField.fs_fVelocity, 5.0f);
  // The engine's default gravity holds.
  m_pwo->RunTicks(1);
  ExpectNear(Probe()->en_vGravityDir, FLOAT3D(0, -1, 0), "default");
  EXPECT_FLOAT_EQ(Probe()->en_fGravityA, 30.0f);
}

// Where the field has no size, no strength or no direction, the answer is a number all the same.
TEST_F(Gravity, DegenerateFieldsGiveNumbers) {
  const struct {
    const char *strName;
    GravityType eType;
    FLOAT fStrength, fHotSpot, fFallOff;
    FLOAT3D vPoint;
    FLOAT3D vDirection;
    FLOAT fAcceleration;
  } aCases[] = {
      // Fall-off equal to hot spot: an infinite step, full pull inside, none at the edge and beyond.
      {.strName = "zero-size, inside", .eType = GT_PARALLEL, .fStrength = 1, .fHotSpot = 50, .fFallOff = 50,
       .vPoint = FLOAT3D(0, 10, 0), .vDirection = FLOAT3D(0, -1, 0), .fAcceleration = 30},
      {.strName = "zero-size, at the edge", .eType = GT_CENTRAL, .fStrength = 1, .fHotSpot = 50, .fFallOff = 50,
       .vPoint = FLOAT3D(50, 0, 0), .vDirection = FLOAT3D(-1, 0, 0), .fAcceleration = 0},
      {.strName = "zero-size, beyond", .eType = GT_CENTRAL, .fStrength = 1, .fHotSpot = 50, .fFallOff = 50,
       .vPoint = FLOAT3D(80, 0, 0), .vDirection = FLOAT3D(-1, 0, 0), .fAcceleration = 0},
      // No strength and no size: the step is 0/0.
      {.strName = "zero strength, zero size", .eType = GT_CENTRAL, .fStrength = 0, .fHotSpot = 50, .fFallOff = 50,
       .vPoint = FLOAT3D(10, 0, 0), .vDirection = FLOAT3D(-1, 0, 0), .fAcceleration = 0},
      {.strName = "fall-off below hot spot, near", .eType = GT_CENTRAL, .fStrength = 1, .fHotSpot = 60, .fFallOff = 10,
       .vPoint = FLOAT3D(5, 0, 0), .vDirection = FLOAT3D(-1, 0, 0), .fAcceleration = 0},
      {.strName = "fall-off below hot spot, far", .eType = GT_CENTRAL, .fStrength = 1, .fHotSpot = 60, .fFallOff = 10,
       .vPoint = FLOAT3D(80, 0, 0), .vDirection = FLOAT3D(-1, 0, 0), .fAcceleration = 30},
      {.strName = "central at the centre", .eType = GT_CENTRAL, .fStrength = 1, .fHotSpot = 50, .fFallOff = 60,
       .vPoint = FLOAT3D(0, 0, 0), .vDirection = FLOAT3D(0, 0, 0), .fAcceleration = 30},
      {.strName = "torus on the ring", .eType = GT_TORUS, .fStrength = 1, .fHotSpot = 50, .fFallOff = 60,
       .vPoint = FLOAT3D(100, 0, 0), .vDirection = FLOAT3D(0, 0, 0), .fAcceleration = 30},
      {.strName = "torus on its axis", .eType = GT_TORUS, .fStrength = 1, .fHotSpot = 50, .fFallOff = 60,
       .vPoint = FLOAT3D(0, 25, 0), .vDirection = FLOAT3D(0, 0, 0), .fAcceleration = 0},
      {.strName = "torus at its centre", .eType = GT_TORUS, .fStrength = 1, .fHotSpot = 50, .fFallOff = 60,
       .vPoint = FLOAT3D(0, 0, 0), .vDirection = FLOAT3D(0, 0, 0), .fAcceleration = 0},
      {.strName = "type out of range", .eType = (GravityType)4, .fStrength = 1, .fHotSpot = 50, .fFallOff = 60,
       .vPoint = FLOAT3D(500, 0, 0), .vDirection = FLOAT3D(0, -1, 0), .fAcceleration = 30},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    auto *pen = static_cast<CGravityMarker *>(Create("Classes\\GravityMarker.ecl"));
    pen->m_eType = c.eType;
    pen->m_fStrength = c.fStrength;
    pen->m_fHotSpot = c.fHotSpot;
    pen->m_fFallOff = c.fFallOff;
    pen->Initialize();
    CForceStrength fsGravity, fsField;
    pen->GetForce(10, c.vPoint, fsGravity, fsField);
    ASSERT_TRUE(IsFinite(fsGravity.fs_vDirection));
    ExpectNear(fsGravity.fs_vDirection, c.vDirection, "direction");
    EXPECT_FLOAT_EQ(fsGravity.fs_fAcceleration, c.fAcceleration);
    EXPECT_FLOAT_EQ(fsGravity.fs_fVelocity, 70.0f);
    pen->Destroy();
  }
}

TEST_F(Gravity, AProbeOnTheTorusAxisHangsStill) {
  Load("entity \"Classes\\GravityMarker.ecl\"\n  \"Name\" = \"A\"\n  \"Type\" = \"Torus\"\n  \"FallOff\" = 200\nend\n",
       FLOAT3D(0, 30, 0));
  const FLOAT3D vStart = Centre();
  ASSERT_EQ(vStart(1), 0.0f);  // exactly on the axis
  ASSERT_EQ(vStart(3), 0.0f);
  m_pwo->RunTicks(10);
  EXPECT_TRUE(IsFinite(Probe()->GetPlacement().pl_PositionVector));
  EXPECT_TRUE(IsFinite(Probe()->en_vGravityDir));
  EXPECT_EQ(Probe()->en_fGravityA, 0.0f);
  ExpectNear(Centre(), vStart, "still");
}

TEST_F(Gravity, TheForceFieldIsTheSameEverywhere) {
  auto *pen = static_cast<CGravityMarker *>(Create("Classes\\GravityMarker.ecl"));
  EXPECT_EQ(pen->m_strName, "Marker");
  pen->m_aForceFieldDirection = FLOAT3D(90, 0, 0);
  pen->m_fForceFieldAcceleration = 4;
  pen->m_fForceFieldVelocity = 9;
  pen->Initialize();
  EXPECT_EQ(pen->GetForceName(3), "Gravity Marker");
  FLOAT3D vExpected;
  AnglesToDirectionVector(ANGLE3D(90, 0, 0), vExpected);
  for (const FLOAT3D &vPoint : {FLOAT3D(0, 0, 0), FLOAT3D(-300, 7, 1000)}) {
    CForceStrength fsGravity, fsField;
    pen->GetForce(0, vPoint, fsGravity, fsField);
    ExpectNear(fsField.fs_vDirection, vExpected, "field direction");
    EXPECT_EQ(fsField.fs_fAcceleration, 4.0f);
    EXPECT_EQ(fsField.fs_fVelocity, 9.0f);
  }
}

// A save's floats that are not finite start again from their defaults, each with a warning naming the save
// and the member, so that nothing divides or pulls by them; the one exception is the step of a field whose
// fall-off equals its hot spot, infinite by the marker's own rule (no pull at the edge), which a save keeps.
TEST_F(Gravity, FloatsASaveGivesThatAreNotFiniteStartAgainFromTheirDefaultsButAnInfiniteStep) {
  struct Case {
    const char *strShown;
    FLOAT CGravityMarker::*pm;
    FLOAT fSaved;
    FLOAT fLoaded;
    BOOL bWarned;
  };
  const Case acase[] = {
      {.strShown = "m_fStep", .pm = &CGravityMarker::m_fStep, .fSaved = INFINITY, .fLoaded = INFINITY, .bWarned = FALSE},
      {.strShown = "m_fStep", .pm = &CGravityMarker::m_fStep, .fSaved = -INFINITY, .fLoaded = -INFINITY, .bWarned = FALSE},
      {.strShown = "m_fStep", .pm = &CGravityMarker::m_fStep, .fSaved = NAN, .fLoaded = 0.0f, .bWarned = TRUE},
      {.strShown = "m_fAcceleration", .pm = &CGravityMarker::m_fAcceleration, .fSaved = INFINITY, .fLoaded = 0.0f, .bWarned = TRUE},
      {.strShown = "Strength", .pm = &CGravityMarker::m_fStrength, .fSaved = NAN, .fLoaded = 1.0f, .bWarned = TRUE},
      {.strShown = "FallOff", .pm = &CGravityMarker::m_fFallOff, .fSaved = -INFINITY, .fLoaded = 50.0f, .bWarned = TRUE},
      {.strShown = "HotSpot", .pm = &CGravityMarker::m_fHotSpot, .fSaved = 3e38f, .fLoaded = 3e38f, .bWarned = FALSE},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(std::string(c.strShown) + " " + std::to_string(c.fSaved));
    NewWorld();
    auto *pen = static_cast<CGravityMarker *>(Create("Classes\\GravityMarker.ecl"));
    pen->Initialize();
    pen->*c.pm = c.fSaved;
    pen->m_vForceFieldDirection = FLOAT3D(0, NAN, 0);
    CTMemoryStream strm;
    strm.strm_strName = "Gravity.sav";
    m_pwo->Save_t(strm);
    const ULONG ulID = pen->en_ulID;
    NewWorld();
    _pRecorder->rec_astrWarnings.clear();
    strm.SetPos_t(0);
    m_pwo->Load_t(strm);
    auto *penLoaded = static_cast<CGravityMarker *>(m_pwo->EntityFromID(ulID));
    ASSERT_NE(penLoaded, nullptr);
    if (std::isnan(c.fLoaded)) EXPECT_TRUE(std::isnan(penLoaded->*c.pm));
    else EXPECT_EQ(penLoaded->*c.pm, c.fLoaded);
    EXPECT_EQ(penLoaded->m_vForceFieldDirection, FLOAT3D(1, 0, 0)) << "a vector starts again from its default too";
    auto Warned = [&](const char *strShown) {
      const CTString strWarning = CTString::Format("Gravity.sav: %s entity %u: %s is not finite; it starts again from its default\n",
                                                   vl::names::GravityMarker, ulID, strShown);
      const auto &astr = _pRecorder->rec_astrWarnings;
      return std::count(astr.begin(), astr.end(), strWarning);
    };
    EXPECT_EQ(Warned(c.strShown), c.bWarned ? 1 : 0);
    EXPECT_EQ(Warned("m_vForceFieldDirection"), 1);
  }
}

}  // namespace
