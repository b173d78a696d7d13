// The camera marker as a level gives it: the values its start fixes up (the delta time, the curve's three
// values, the view ratios), a target of another class dropped with its warning, the marker it drops in the
// editor, a save that keeps what the start fixed, and its row of the host's catalogue.
#include "Harness.h"
#include "HostCatalogue.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/CutScenes/CameraMarker.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using M = CCameraMarker;

class CameraMarkerTest : public EngineTest {
protected:
  // A marker as a level gives it, set up by what the test changes before its start.
  template <class Setup> M *Marker(Setup &&setup) {
    return CreateStarted<M>("Classes\\CameraMarker.ecl", CPlacement3D(FLOAT3D(2, 1, -6), ANGLE3D(30, 0, 0)), setup);
  }
  // A level of these lines, after the header; every entity starts in file order.
  void Level(const std::string &strBody) {
    ParseLevel_t(*m_pwo, ("vorlund-level 1\n" + strBody).c_str(), "Levels\\Test.lvl");
  }
  static std::string Placed(const char *strClassFile, const char *strName, const char *strTarget = nullptr) {
    std::string str = std::string("entity \"") + strClassFile + "\"\n  \"Name\" = \"" + strName + "\"\n";
    if (strTarget != nullptr) str += std::string("  \"Target\" = @\"") + strTarget + "\"\n";
    return str + "end\n";
  }
  M *Named(const char *strName) {
    M *pen = vl::OfClass<M>(m_pwo->EntityWithName(strName));
    EXPECT_NE(pen, nullptr) << strName;
    return pen;
  }
};

class HostCameraMarker : public host_test::CatalogueHost {};

// ---- what its start fixes up

// The camera divides by a segment's time: none is shorter than a thousandth of a second.
TEST_F(CameraMarkerTest, ADeltaTimeBelowAThousandthBecomesAThousandthAndOthersStay) {
  const struct {
    FLOAT fGiven, fStarted;
  } aCases[] = {
      {.fGiven = 0.0f, .fStarted = 0.001f},    {.fGiven = -1.0f, .fStarted = 0.001f},
      {.fGiven = 0.0009f, .fStarted = 0.001f}, {.fGiven = 0.001f, .fStarted = 0.001f},
      {.fGiven = 0.05f, .fStarted = 0.05f},    {.fGiven = 5.0f, .fStarted = 5.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fGiven);
    M *pen = Marker([&](M &m) { m.m_fDeltaTime = c.fGiven; });
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->m_fDeltaTime, c.fStarted);
  }
}

// Each of the three curve values is clamped on its own; values inside are kept exactly.
TEST_F(CameraMarkerTest, TheCurveValuesAreClampedEachToPlusMinusOne) {
  const struct {
    FLOAT fBias, fTension, fContinuity;  // as given
    FLOAT fBiasStarted, fTensionStarted, fContinuityStarted;
  } aCases[] = {
      {.fBias = -3, .fTension = 2.5f, .fContinuity = 0, .fBiasStarted = -1, .fTensionStarted = 1, .fContinuityStarted = 0},
      {.fBias = 1, .fTension = -1, .fContinuity = 7, .fBiasStarted = 1, .fTensionStarted = -1, .fContinuityStarted = 1},
      {.fBias = 0.25f, .fTension = -0.5f, .fContinuity = -1.5f, .fBiasStarted = 0.25f, .fTensionStarted = -0.5f,
       .fContinuityStarted = -1},
      {.fBias = -0.999f, .fTension = 0.75f, .fContinuity = 0.125f, .fBiasStarted = -0.999f, .fTensionStarted = 0.75f,
       .fContinuityStarted = 0.125f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fBias << " " << c.fTension << " " << c.fContinuity);
    M *pen = Marker([&](M &m) {
      m.m_fBias = c.fBias;
      m.m_fTension = c.fTension;
      m.m_fContinuity = c.fContinuity;
    });
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->m_fBias, c.fBiasStarted);
    EXPECT_EQ(pen->m_fTension, c.fTensionStarted);
    EXPECT_EQ(pen->m_fContinuity, c.fContinuityStarted);
  }
}

// The camera reads the vector the start filled, so a ratio changed later counts only from the next start.
TEST_F(CameraMarkerTest, TheViewRatioIsTakenAtTheStartOnly) {
  M *pen = Marker([](M &m) {
    m.m_fViewRatioX = 0.25f;
    m.m_fViewRatioY = 1.0f;
    m.m_fViewRatioZ = 0.0f;
  });
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_vViewRatio, FLOAT3D(0.25f, 1.0f, 0.0f));
  pen->m_fViewRatioX = 0.75f;
  m_pwo->RunTicks(3);
  EXPECT_EQ(pen->m_vViewRatio, FLOAT3D(0.25f, 1.0f, 0.0f));
  pen->Initialize();
  EXPECT_EQ(pen->m_vViewRatio, FLOAT3D(0.75f, 1.0f, 0.0f));
}

// A default marker keeps every default but the ratio vector, which its start fills from the ratios.
TEST_F(CameraMarkerTest, ADefaultMarkerKeepsItsDefaultsAndShowsOnlyInTheEditor) {
  Level(Placed("Classes\\CameraMarker.ecl", "Cam"));
  M *pen = Named("Cam");
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_fDeltaTime, 5.0f);
  EXPECT_EQ(pen->m_fFOV, 90.0f);
  EXPECT_EQ(pen->m_colFade, 0u);
  EXPECT_EQ(pen->m_vViewRatio, FLOAT3D(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pen->GetCollisionFlags(), 0u);
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

// ---- its target

// A path runs only through camera markers: a target of another class, even another marker, is dropped with
// a warning that names it; a camera marker, or none, gives no warning.
TEST_F(CameraMarkerTest, ATargetOfAnotherClassIsDroppedWithAWarningThatNamesIt) {
  Level(Placed("Classes\\Marker.ecl", "Plain") + Placed("Classes\\CameraMarker.ecl", "Wrong", "Plain") +
        Placed("Classes\\CameraMarker.ecl", "A", "B") + Placed("Classes\\CameraMarker.ecl", "B", "A") +
        Placed("Classes\\CameraMarker.ecl", "Last"));
  M *penWrong = Named("Wrong");
  ASSERT_NE(penWrong, nullptr);
  EXPECT_EQ(penWrong->m_penTarget.ep_pen, nullptr);
  ASSERT_EQ(_pRecorder->rec_awWarnings.size(), 1u);
  const CRecordedWarning &rw = _pRecorder->rec_awWarnings[0];
  EXPECT_EQ(rw.strText, "Entity 'Plain' is not of Camera Marker class!");
  EXPECT_EQ(rw.slEntity, (SLONG)penWrong->en_ulID);
  EXPECT_EQ(rw.iLine, 5);  // after the header and the plain marker's three lines

  EXPECT_EQ(Named("A")->m_penTarget.ep_pen, Named("B"));
  EXPECT_EQ(Named("B")->m_penTarget.ep_pen, Named("A"));
  EXPECT_EQ(Named("Last")->m_penTarget.ep_pen, nullptr);
  EXPECT_TRUE(Named("A")->m_penTarget->IsOfClass(vl::names::CameraMarker));
}

// The editor's drop-marker command places a new camera marker and links it through "Target".
TEST_F(CameraMarkerTest, ItDropsACameraMarkerLinkedThroughTarget) {
  M *pen = Marker([](M &) {});
  ASSERT_NE(pen, nullptr);
  CTFileName fnmClass;
  CTString strProperty;
  EXPECT_TRUE(pen->DropsMarker(fnmClass, strProperty));
  EXPECT_EQ(fnmClass, "Classes\\CameraMarker.ecl");
  EXPECT_EQ(strProperty, "Target");
  CTString strRoute;
  EXPECT_TRUE(pen->MovesByTargetedRoute(strRoute));
  EXPECT_EQ(strRoute, "Target");
}

// ---- a save

TEST_F(CameraMarkerTest, ASaveKeepsWhatTheStartFixedAndItsPointers) {
  Level(Placed("Classes\\Marker.ecl", "Look") + Placed("Classes\\CameraMarker.ecl", "Next", "Cam") +
        "entity \"Classes\\CameraMarker.ecl\"\n  \"Name\" = \"Cam\"\n  \"Target\" = @\"Next\"\n  \"Delta time\" = -2\n"
        "  \"Tension\" = 2.5\n  \"Fade Color\" = 0x10203040\n  \"View Target\" = @\"Look\"\n  \"Trigger\" = @\"Look\"\n"
        "  \"View pos ratio Y\" = 0.75\n  \"Skip to next\" = true\n  \"Motion Blur Strength\" = 0.5\nend\n");
  M *pen = SavedAndLoaded(Named("Cam"));
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_fDeltaTime, 0.001f);
  EXPECT_EQ(pen->m_fTension, 1.0f);
  EXPECT_EQ(pen->m_colFade, 0x10203040u);
  EXPECT_EQ(pen->m_vViewRatio, FLOAT3D(0.5f, 0.75f, 0.5f));
  EXPECT_TRUE(pen->m_bSkipToNext);
  EXPECT_EQ(pen->m_fMotionBlurStrength, 0.5f);
  EXPECT_EQ(pen->m_penViewTarget.ep_pen, m_pwo->EntityWithName("Look"));
  EXPECT_EQ(pen->m_penTrigger.ep_pen, m_pwo->EntityWithName("Look"));
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("Next"));
}

// ---- the catalogue

TEST_F(HostCameraMarker, TheCatalogueShowsItsPropertiesComponentsAndState) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::CameraMarker) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CCameraMarker");
  EXPECT_EQ(j["id"], 224);
  EXPECT_EQ(j["base"], "CMarker");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\CameraMarker.tbn");
  EXPECT_EQ(j["class_files"], nlohmann::json({"Classes\\CameraMarker.ecl"}));
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0xE001, .strKind = "FLOAT", .strName = "Delta time", .strMember = "m_fDeltaTime", .strShortcut = "D",
     .jDefault = 5.0},
    {.ulID = 0xE002, .strKind = "FLOAT", .strName = "Bias", .strMember = "m_fBias", .strShortcut = "B", .jDefault = 0.0},
    {.ulID = 0xE003, .strKind = "FLOAT", .strName = "Tension", .strMember = "m_fTension", .strShortcut = "E",
     .jDefault = 0.0},
    {.ulID = 0xE004, .strKind = "FLOAT", .strName = "Continuity", .strMember = "m_fContinuity", .strShortcut = "C",
     .jDefault = 0.0},
    {.ulID = 0xE005, .strKind = "BOOL", .strName = "Stop moving", .strMember = "m_bStopMoving", .strShortcut = "O",
     .jDefault = false},
    {.ulID = 0xE006, .strKind = "FLOAT", .strName = "FOV", .strMember = "m_fFOV", .strShortcut = "F", .jDefault = 90.0},
    {.ulID = 0xE007, .strKind = "BOOL", .strName = "Skip to next", .strMember = "m_bSkipToNext", .strShortcut = "S",
     .jDefault = false},
    {.ulID = 0xE008, .strKind = "COLOR", .strName = "Fade Color", .strMember = "m_colFade", .strShortcut = "C",
     .jDefault = 0},
    {.ulID = 0xE009, .strKind = "ENTITYPTR", .strName = "Trigger", .strMember = "m_penTrigger", .strShortcut = "G",
     .jDefault = nullptr},
    {.ulID = 0xE00A, .strKind = "ENTITYPTR", .strName = "View Target", .strMember = "m_penViewTarget", .strShortcut = "V",
     .jDefault = nullptr},
    {.ulID = 0xE00B, .strKind = "FLOAT3D", .strMember = "m_vViewRatio", .jDefault = {0, 0, 0}},
    {.ulID = 0xE00C, .strKind = "FLOAT", .strName = "View pos ratio X", .strMember = "m_fViewRatioX", .strShortcut = "X",
     .jDefault = 0.5},
    {.ulID = 0xE00D, .strKind = "FLOAT", .strName = "View pos ratio Y", .strMember = "m_fViewRatioY", .strShortcut = "Y",
     .jDefault = 0.5},
    {.ulID = 0xE00E, .strKind = "FLOAT", .strName = "View pos ratio Z", .strMember = "m_fViewRatioZ", .strShortcut = "Z",
     .jDefault = 0.5},
    {.ulID = 0xE00F, .strKind = "FLOAT", .strName = "Motion Blur Strength", .strMember = "m_fMotionBlurStrength",
     .jDefault = 0.0},
  };
  // The base marker's name, description and target come first.
  const nlohmann::json &jAll = j["properties"];
  ASSERT_EQ(jAll.size(), 3 + std::size(aProperties)) << jAll;
  for (size_t i = 0; i < 3; i++) EXPECT_EQ(jAll[i]["class"], "CMarker") << jAll[i];
  EXPECT_EQ(jAll[2]["name"], "Target");
  ASSERT_NO_FATAL_FAILURE(
      host_test::ExpectClassProperties(nlohmann::json(jAll.begin() + 3, jAll.end()), aProperties, "CCameraMarker"));

  const nlohmann::json jClass = CatalogueRow("CCameraMarker");
  ASSERT_FALSE(jClass.is_null());
  host_test::ExpectCatalogueShortcuts(jClass, aProperties, host_test::Colors::ByName);
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 57345, "file": "Models\\Editor\\CameraMarker.mdl"},
    {"kind": 1, "id": 57346, "file": "Models\\Editor\\CameraMarker.tex"}])"));
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}])"));
}

}  // namespace
