// The pyramid space ship's marker as a level gives it: the spline values its start fixes up, a target
// that is not a ship marker dropped with its warning, the path switch it sends the ship when triggered,
// the targets the editor offers, the marker it drops, a save, and its row of the host's catalogue.
#include "Harness.h"
#include "HostCatalogue.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShip.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShipMarker.h>
#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using M = CPyramidSpaceShipMarker;

constexpr char SHIP[] = "Classes\\PyramidSpaceShip.ecl";
constexpr char MARKER[] = "Classes\\PyramidSpaceShipMarker.ecl";

class PyramidShipMarkerTest : public EngineTest {
protected:
  template <class Setup> M *Marker(Setup &&setup, const FLOAT3D &vPos = FLOAT3D(10, 40, -20)) {
    return CreateStarted<M>(MARKER, CPlacement3D(vPos, ANGLE3D(30, 0, 0)), setup);
  }
  M *Marker() {
    return Marker([](M &) {});
  }
  CEntity *Ship() {
    CEntity *pen = Create(SHIP);
    EXPECT_TRUE(pen != nullptr && pen->IsOfClass(vl::names::PyramidSpaceShip));
    return pen;
  }
  void Level(const std::string &strBody) {
    ParseLevel_t(*m_pwo, ("vorlund-level 1\n" + strBody).c_str(), "Levels\\Test.lvl");
  }
  M *Named(const char *strName) {
    M *pen = vl::OfClass<M>(m_pwo->EntityWithName(strName));
    EXPECT_NE(pen, nullptr) << strName;
    return pen;
  }
  // Whether the marker took its trigger.
  BOOL Trigger(M *pen) {
    pen->SendEvent(ETrigger());
    return EventsTo(pen, ETrigger::Code).back().bHandled;
  }
};

class HostPyramidShipMarker : public host_test::CatalogueHost {};

// ---- what its start fixes up

// The ship divides by a segment's time and builds its tangents from the three spline values: the start
// keeps each in range, and what it corrected is what stays on the marker.
TEST_F(PyramidShipMarkerTest, MainClampsTheSplineValuesTheShipReads) {
  const struct {
    FLOAT fDeltaTime, fBias, fTension, fContinuity;  // as given
    FLOAT fDeltaTimeStarted, fBiasStarted, fTensionStarted, fContinuityStarted;
  } aCases[] = {
      {.fDeltaTime = 0, .fBias = 0, .fTension = 3, .fContinuity = 0.5f,
       .fDeltaTimeStarted = 0.001f, .fBiasStarted = 0, .fTensionStarted = 1, .fContinuityStarted = 0.5f},
      {.fDeltaTime = -4, .fBias = -2, .fTension = 0, .fContinuity = -0.25f,
       .fDeltaTimeStarted = 0.001f, .fBiasStarted = -1, .fTensionStarted = 0, .fContinuityStarted = -0.25f},
      {.fDeltaTime = 0.0009f, .fBias = 1, .fTension = -1, .fContinuity = 7,
       .fDeltaTimeStarted = 0.001f, .fBiasStarted = 1, .fTensionStarted = -1, .fContinuityStarted = 1},
      {.fDeltaTime = 0.001f, .fBias = 0.75f, .fTension = -5, .fContinuity = -1.5f,
       .fDeltaTimeStarted = 0.001f, .fBiasStarted = 0.75f, .fTensionStarted = -1, .fContinuityStarted = -1},
      {.fDeltaTime = 2.5f, .fBias = -0.999f, .fTension = 0.125f, .fContinuity = 1,
       .fDeltaTimeStarted = 2.5f, .fBiasStarted = -0.999f, .fTensionStarted = 0.125f, .fContinuityStarted = 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fDeltaTime << " " << c.fBias << " " << c.fTension << " " << c.fContinuity);
    M *pen = Marker([&](M &m) {
      m.m_fDeltaTime = c.fDeltaTime;
      m.m_fBias = c.fBias;
      m.m_fTension = c.fTension;
      m.m_fContinuity = c.fContinuity;
    });
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->m_fDeltaTime, c.fDeltaTimeStarted);
    EXPECT_EQ(pen->m_fBias, c.fBiasStarted);
    EXPECT_EQ(pen->m_fTension, c.fTensionStarted);
    EXPECT_EQ(pen->m_fContinuity, c.fContinuityStarted);
  }
}

// A default marker keeps its defaults and shows only in the editor, its axis four times its size.
TEST_F(PyramidShipMarkerTest, ADefaultMarkerKeepsItsDefaultsAndShowsOnlyInTheEditor) {
  Level("entity \"Classes\\PyramidSpaceShipMarker.ecl\"\n  \"Name\" = \"Path\"\nend\n");
  M *pen = Named("Path");
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_fDeltaTime, 5.0f);
  EXPECT_EQ(pen->m_fBias, 0.0f);
  EXPECT_EQ(pen->m_fRotationSpeed, 0.0f);
  EXPECT_FALSE(pen->m_bStopMoving);
  EXPECT_EQ(pen->m_penTrigger.ep_pen, nullptr);
  EXPECT_EQ(pen->m_penSpaceShip.ep_pen, nullptr);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pen->GetCollisionFlags(), 0u);
  ASSERT_NE(pen->GetModelObject(), nullptr);
  EXPECT_EQ(pen->GetModelObject()->mo_Stretch, FLOAT3D(4, 4, 4));
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

// ---- its target

// The loop runs only through ship markers: the ship itself, which the editor offers, and a plain marker
// are dropped with a warning that names them; a ship marker is kept without one.
TEST_F(PyramidShipMarkerTest, ATargetThatIsNotAShipMarkerIsDroppedWithAWarning) {
  CEntity *penShip = Ship();
  ASSERT_NE(penShip, nullptr);
  CEntity *penPlain = Create("Classes\\Marker.ecl");
  penPlain->Initialize();
  M *penNext = Marker();
  ASSERT_NE(penNext, nullptr);
  const struct {
    const char *strCase;
    CEntity *penTarget;
    CEntity *penKept;
  } aCases[] = {
      {"the ship", penShip, nullptr},
      {"a plain marker", penPlain, nullptr},
      {"a ship marker", penNext, penNext},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    _pRecorder->rec_astrWarnings.clear();
    M *pen = Marker([&](M &m) { m.m_penTarget = c.penTarget; });
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->m_penTarget.ep_pen, c.penKept);
    if (c.penKept != nullptr) {
      EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
    } else {
      ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
      EXPECT_EQ(std::string(_pRecorder->rec_astrWarnings[0].c_str()), std::string("Entity '") + c.penTarget->GetName().c_str() +
                                                     "' is not of Pyramid Space Ship Marker class!");
    }
  }
}

// ---- the path switch

// Triggered by anything, the marker sends the ship onto the loop at its target, not at itself.
TEST_F(PyramidShipMarkerTest, ATriggerSendsTheShipToTheMarkersTarget) {
  CEntity *penShip = Ship();
  ASSERT_NE(penShip, nullptr);
  M *penNext = Marker();
  M *pen = Marker([&](M &m) {
    m.m_penSpaceShip = penShip;
    m.m_penTarget = penNext;
  });
  ASSERT_NE(pen, nullptr);
  ASSERT_EQ(pen->m_penTarget.ep_pen, penNext);
  EXPECT_TRUE(Trigger(pen));
  const std::vector<CRecordedEvent> aev = EventsTo(penShip, EForcePathMarker::Code);
  ASSERT_EQ(aev.size(), 1u);
  EXPECT_EQ(aev[0].slSender, (SLONG)pen->en_ulID);
  EXPECT_EQ(aev[0].iValue, (INDEX)penNext->en_ulID);
  EXPECT_NE(aev[0].iValue, (INDEX)pen->en_ulID);
  // Each trigger sends again; other events it leaves alone.
  EXPECT_TRUE(Trigger(pen));
  EXPECT_EQ(EventsTo(penShip, EForcePathMarker::Code).size(), 2u);
  pen->SendEvent(EStart());
  EXPECT_FALSE(EventsTo(pen, EStart::Code).back().bHandled);
  EXPECT_EQ(EventsTo(penShip, EForcePathMarker::Code).size(), 2u);
}

// Without a ship to tell, or a loop to send it onto, nothing is sent and the trigger stays unhandled.
TEST_F(PyramidShipMarkerTest, WithoutAShipOrATargetATriggerSendsNothing) {
  CEntity *penShip = Ship();
  ASSERT_NE(penShip, nullptr);
  M *penNext = Marker();
  const struct {
    const char *strCase;
    CEntity *penShip;
    CEntity *penTarget;
  } aCases[] = {
      {"no ship", nullptr, penNext},
      {"no target", penShip, nullptr},
      {"neither", nullptr, nullptr},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    M *pen = Marker([&](M &m) {
      m.m_penSpaceShip = c.penShip;
      m.m_penTarget = c.penTarget;
    });
    ASSERT_NE(pen, nullptr);
    EXPECT_FALSE(Trigger(pen));
  }
  EXPECT_TRUE(EventsTo(penShip, EForcePathMarker::Code).empty());
}

// ---- the editor

// "Target" takes a ship marker or the ship (which the start then drops); the trigger and the ship's
// slot take any entity; no property takes none.
TEST_F(PyramidShipMarkerTest, TheEditorOffersTargetsByProperty) {
  CEntity *penShip = Ship();
  ASSERT_NE(penShip, nullptr);
  CEntity *penPlain = Create("Classes\\Marker.ecl");
  M *penOther = Marker();
  M *pen = Marker();
  ASSERT_NE(pen, nullptr);
  const SLONG slTarget = (SLONG)offsetof(M, m_penTarget);
  const SLONG slTrigger = (SLONG)offsetof(M, m_penTrigger);
  const SLONG slShip = (SLONG)offsetof(M, m_penSpaceShip);
  const struct {
    const char *strCase;
    SLONG slProperty;
    CEntity *penTarget;
    BOOL bValid;
  } aCases[] = {
      {"target: a ship marker", slTarget, penOther, TRUE},
      {"target: the ship", slTarget, penShip, TRUE},
      {"target: a plain marker", slTarget, penPlain, FALSE},
      {"target: none", slTarget, nullptr, FALSE},
      {"trigger: a plain marker", slTrigger, penPlain, TRUE},
      {"trigger: none", slTrigger, nullptr, FALSE},
      {"space ship: the ship", slShip, penShip, TRUE},
      {"space ship: a plain marker", slShip, penPlain, TRUE},
      {"space ship: none", slShip, nullptr, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    EXPECT_EQ(pen->IsTargetValid(c.slProperty, c.penTarget), c.bValid);
  }
}

// The editor's drop-marker command places a new ship marker and links it through "Target".
TEST_F(PyramidShipMarkerTest, ItDropsAShipMarkerLinkedThroughTarget) {
  M *pen = Marker();
  ASSERT_NE(pen, nullptr);
  CTFileName fnmClass;
  CTString strProperty;
  EXPECT_TRUE(pen->DropsMarker(fnmClass, strProperty));
  EXPECT_EQ(fnmClass, "Classes\\PyramidSpaceShipMarker.ecl");
  EXPECT_EQ(strProperty, "Target");
  CTString strRoute;
  EXPECT_TRUE(pen->MovesByTargetedRoute(strRoute));
  EXPECT_EQ(strRoute, "Target");
}

// ---- a save

TEST_F(PyramidShipMarkerTest, ASaveKeepsWhatTheStartFixedAndItsPointers) {
  Level("entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Lamp\"\nend\n"
        "entity \"Classes\\PyramidSpaceShipMarker.ecl\"\n  \"Name\" = \"Next\"\n  \"Target\" = @\"Loop\"\nend\n"
        "entity \"Classes\\PyramidSpaceShipMarker.ecl\"\n  \"Name\" = \"Loop\"\n  \"Target\" = @\"Next\"\n"
        "  \"Delta time\" = -2\n  \"Tension\" = 2.5\n  \"Bias\" = 0.5\n  \"Stop moving\" = true\n"
        "  \"Rotation speed\" = 1.5\n  \"Trigger\" = @\"Lamp\"\n  \"Space ship\" = @\"Lamp\"\nend\n");
  M *pen = SavedAndLoaded(Named("Loop"));
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_fDeltaTime, 0.001f);
  EXPECT_EQ(pen->m_fTension, 1.0f);
  EXPECT_EQ(pen->m_fBias, 0.5f);
  EXPECT_TRUE(pen->m_bStopMoving);
  EXPECT_EQ(pen->m_fRotationSpeed, 1.5f);
  EXPECT_EQ(pen->m_penTrigger.ep_pen, m_pwo->EntityWithName("Lamp"));
  EXPECT_EQ(pen->m_penSpaceShip.ep_pen, m_pwo->EntityWithName("Lamp"));
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("Next"));
}

// ---- the catalogue

TEST_F(HostPyramidShipMarker, TheCatalogueShowsItsTablesFieldByField) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::PyramidSpaceShipMarker) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CPyramidSpaceShipMarker");
  EXPECT_EQ(j["id"], 610);
  EXPECT_EQ(j["base"], "CMarker");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\PyramidSpaceShipMarker.tbn");
  EXPECT_EQ(j["class_files"], nlohmann::json({"Classes\\PyramidSpaceShipMarker.ecl"}));
  using host_test::ClassProperty;
  const ClassProperty aProperties[] = {
    {.ulID = 0x26201, .strKind = "FLOAT", .strName = "Delta time", .strMember = "m_fDeltaTime", .strShortcut = "D",
     .jDefault = 5.0},
    {.ulID = 0x26202, .strKind = "FLOAT", .strName = "Bias", .strMember = "m_fBias", .strShortcut = "B",
     .jDefault = 0.0},
    {.ulID = 0x26203, .strKind = "FLOAT", .strName = "Tension", .strMember = "m_fTension", .strShortcut = "E",
     .jDefault = 0.0},
    {.ulID = 0x26204, .strKind = "FLOAT", .strName = "Continuity", .strMember = "m_fContinuity", .strShortcut = "C",
     .jDefault = 0.0},
    {.ulID = 0x26205, .strKind = "BOOL", .strName = "Stop moving", .strMember = "m_bStopMoving", .strShortcut = "O",
     .jDefault = false},
    {.ulID = 0x26206, .strKind = "ENTITYPTR", .strName = "Trigger", .strMember = "m_penTrigger", .strShortcut = "G",
     .jDefault = nullptr},
    {.ulID = 0x26207, .strKind = "FLOAT", .strName = "Rotation speed", .strMember = "m_fRotationSpeed",
     .strShortcut = "R", .jDefault = 0.0},
    {.ulID = 0x26208, .strKind = "ENTITYPTR", .strName = "Space ship", .strMember = "m_penSpaceShip",
     .strShortcut = "S", .jDefault = nullptr},
  };
  // The base marker's name, description and target come first.
  const nlohmann::json &jAll = j["properties"];
  ASSERT_EQ(jAll.size(), 3 + std::size(aProperties)) << jAll;
  for (size_t i = 0; i < 3; i++) EXPECT_EQ(jAll[i]["class"], "CMarker") << jAll[i];
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(nlohmann::json(jAll.begin() + 3, jAll.end()), aProperties,
                                                           "CPyramidSpaceShipMarker"));
  const nlohmann::json jCatalogue = Catalogue();
  const nlohmann::json jClass = RowOf(jCatalogue, "CPyramidSpaceShipMarker");
  ASSERT_FALSE(jClass.is_null());
  const nlohmann::json jOwn(jClass["properties"].end() - (long)std::size(aProperties), jClass["properties"].end());
  host_test::ExpectCatalogueShortcuts(nlohmann::json{{"properties", jOwn}}, aProperties, host_test::Colors::ByName);
  const host_test::ComponentRow aComponents[] = {
    {0x01, 2, "Models\\Editor\\Axis.mdl"},
    {0x02, 1, "Models\\Editor\\Vector.tex"},
  };
  host_test::ExpectComponents(jClass, 610, aComponents);
  host_test::ExpectStates(jClass, {1}, {});
}

}  // namespace
