// The player view entity: where the third-person, death and alternative views put the camera behind a
// player, pulled in front of walls by rays, where they look, and when the player renders from them.
#include "PlayerHarness.h"
#include "HostCatalogue.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/View/HudResources.h>
#include <Vorlund/View/PlayerView.h>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>

namespace {

// The standing player's eyes as its entity info gives them, where the third-person and death views start
// from, and its viewpoint, where the alternative view starts from.
const FLOAT3D vEye(0, 1.7f, 0);
const FLOAT3D vViewpoint(0, plr_fEyeHeightStand, 0);

std::string Box(const FLOAT3D &vMin, const FLOAT3D &vMax) {
  char buf[200];
  snprintf(buf, sizeof(buf), "entity \"Classes\\TestPhysicsBrush.ecl\"\n  box (%g, %g, %g)-(%g, %g, %g)\nend\n",
           (double)vMin(1), (double)vMin(2), (double)vMin(3), (double)vMax(1), (double)vMax(2), (double)vMax(3));
  return buf;
}

FLOAT3D Axis(const ANGLE3D &a, int iColumn) {
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, a);
  return FLOAT3D(m(1, iColumn), m(2, iColumn), m(3, iColumn));
}

class ViewEntityTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;

  // A player at the origin looking along -z with the view's pitch, aiming 10 m ahead.
  void Start(const std::string &strWalls, ANGLE aViewPitch = 0) {
    Level(Floor() + strWalls);
    m_ppl = Join();
    m_ppl->en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, aViewPitch, 0);
    Weapons(m_ppl)->m_vTargetHitPoint = FLOAT3D(0, 1, -10);
  }
  CPlayerView *View(ViewType eType, BOOL bStayInPlace = FALSE, const FLOAT3D &vAt = FLOAT3D(0, 0, 0),
                    void (*pSetUp)(CPlayerView &) = nullptr) {
    auto *ppv = vl::OfClass<CPlayerView>(m_ppl->CreateEntity(CPlacement3D(vAt, ANGLE3D(0, 0, 0)), CPlayer::CLASS_PLAYER_VIEW));
    EXPECT_NE(ppv, nullptr);
    EViewInit eInit;
    eInit.penPlayer = m_ppl;
    eInit.eViewType = eType;
    eInit.bStayInPlace = bStayInPlace;
    ppv->Initialize(eInit);
    if (pSetUp != nullptr) pSetUp(*ppv);
    return ppv;
  }
  // Ticks with the player's view held where Start put it.
  void Run(INDEX ctTicks = 2) {
    const ANGLE3D aView = m_ppl->en_plViewpoint.pl_OrientationAngle;
    for (INDEX i = 0; i < ctTicks; i++) {
      m_ppl->en_plViewpoint.pl_OrientationAngle = aView;
      m_ppl->en_plViewpoint.pl_PositionVector = FLOAT3D(0, plr_fEyeHeightStand, 0);
      Tick();
    }
  }
  static FLOAT3D Forward(const CEntity *pen) { return -Axis(pen->GetPlacement().pl_OrientationAngle, 3); }
};

TEST_F(ViewEntityTest, TheClassIsThePlayerView) {
  Start("");
  CPlayerView *ppv = View(VT_3RDPERSONVIEW);
  ASSERT_NE(ppv, nullptr);
  EXPECT_STREQ(CPlayerView::ClassRecord().dec_strName, vl::names::PlayerView);
  EXPECT_EQ(CPlayerView::ClassRecord().dec_iID, 403);
}

// With free space behind, the camera stands 4.2 m from the eyes along the view's Z axis pitched 12
// degrees down (so above and behind the player), and looks at what the crosshair hits.
TEST_F(ViewEntityTest, AThirdPersonCameraWithFreeSpaceStandsBehindTheEyesAndLooksAtTheAim) {
  Start("");
  CPlayerView *ppv = View(VT_3RDPERSONVIEW);
  Run();
  const FLOAT3D vZ(0, std::sin(12.0f * PI / 180), std::cos(12.0f * PI / 180));
  EXPECT_NEAR(ppv->m_fCameraDistance, 4.2f, 1e-4f);
  const FLOAT3D vCamera = ppv->GetPlacement().pl_PositionVector;
  EXPECT_VEC_NEAR(vCamera, vEye + vZ * 4.2f, 1e-3f);
  const FLOAT3D vToAim = FLOAT3D(FLOAT3D(0, 1, -10) - vCamera).Normalize();
  EXPECT_VEC_NEAR(Forward(ppv), vToAim, 1e-3f);
  EXPECT_VEC_NEAR(ppv->m_vLookDirection, -vToAim, 1e-4f);
  EXPECT_NEAR(ppv->GetPlacement().pl_OrientationAngle(3), 0.0f, 1e-3f);
  // The aim is taken once, at the start.
  EXPECT_VEC_NEAR(ppv->m_vAimPoint, FLOAT3D(0, 1, -10), 1e-6f);
}

// Behind a wall the camera stays 0.5 m short of the nearest hit, and a further quarter metre off a wall
// met square on; at 2 m or less the player renders from its own eyes. The view is pitched up 12 degrees
// so that the camera's axis runs level, square onto the wall.
TEST_F(ViewEntityTest, AWallBehindPullsTheCameraInAndTwoMetresOrLessIsThePlayersOwnView) {
  const struct {
    const char *strCase;
    FLOAT fWallZ;  // 0: no wall
    FLOAT fDistance;
    bool bFromView;
  } aCases[] = {
      {"free", 0, 4.2f, true},
      {"3 m behind", 3.0f, 3.0f - 0.5f - 0.25f, true},
      {"2.75 m behind", 2.75f, 2.0f, false},
      {"2.6 m behind", 2.6f, 1.85f, false},
      {"against the back", 0.6f, 0.0f, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    TearDown();
    SetUp();
    Start(c.fWallZ > 0 ? Box(FLOAT3D(-20, 0, c.fWallZ), FLOAT3D(20, 20, c.fWallZ + 1)) : "", 12.0f);
    CPlayerView *ppv = View(VT_3RDPERSONVIEW);
    m_ppl->m_pen3rdPersonView = ppv;
    m_ppl->m_iViewMode = PVT_3RDPERSONVIEW;
    Run();
    EXPECT_NEAR(ppv->m_fCameraDistance, c.fDistance, 1e-4f);
    EXPECT_VEC_NEAR(ppv->GetPlacement().pl_PositionVector, vEye + FLOAT3D(0, 0, c.fDistance), 1e-3f);
    EXPECT_EQ(m_ppl->GetViewEntity(), c.bFromView ? (CEntity *)ppv : (CEntity *)m_ppl);
  }
}

// The death view without a fixed place stands 3.5 m behind and keeps its own angles; a fixed one stays
// where it was made, looks straight down and measures its distance to the player.
TEST_F(ViewEntityTest, ADeathViewFollowsAndAFixedOneStaysLookingStraightDown) {
  Start("");
  CPlayerView *ppvFollow = View(VT_PLAYERDEATH);
  const FLOAT3D vFixed(3, 6, 2);
  CPlayerView *ppvFixed = View(VT_PLAYERDEATH, TRUE, vFixed);
  Run();
  EXPECT_NEAR(ppvFollow->m_fCameraDistance, 3.5f, 1e-4f);
  EXPECT_VEC_NEAR(ppvFollow->GetPlacement().pl_PositionVector, vEye + FLOAT3D(0, 0, 3.5f), 1e-3f);
  m_ppl->Teleport(CPlacement3D(FLOAT3D(4, 0, -5), ANGLE3D(30, 0, 0)), FALSE);
  Run();
  for (INDEX i = 1; i <= 3; i++) {
    EXPECT_EQ(ppvFixed->GetPlacement().pl_PositionVector(i), vFixed(i)) << i;
  }
  EXPECT_VEC_NEAR(ppvFixed->GetPlacement().pl_OrientationAngle, FLOAT3D(0, -90, 0), 1e-4f);
  EXPECT_VEC_NEAR(Forward(ppvFixed), FLOAT3D(0, -1, 0), 1e-4f);
  EXPECT_NEAR(ppvFixed->m_fCameraDistance, (vFixed - FLOAT3D(4, 0, -5)).Length(), 1e-4f);
  // The following view went with the player.
  EXPECT_NEAR(ppvFollow->GetPlacement().pl_PositionVector(1), 4 + 3.5f * std::sin(30.0f * PI / 180), 1e-3f);
}

// The alternative view stands at the eyes, pushed off walls that its probes meet nearer than the
// clearances. A wall 0.4 m along the +heading probe pushes it 1.0 - 0.4 = 0.6 m along the view's +X.
TEST_F(ViewEntityTest, AnAlternativeViewsHeadingProbeAtPointFourPushesItPointSixAlongX) {
  const FLOAT3D vProbe = -Axis(ANGLE3D(45, 0, 0), 3);
  const FLOAT fWallX = 0.4f * vProbe(1);
  ASSERT_GT(std::fabs(fWallX), 0.2f);
  // The wall's face toward the player, across the probe; the straight probe runs beside it.
  Start(fWallX < 0 ? Box(FLOAT3D(fWallX - 1, 0, -5), FLOAT3D(fWallX, 5, 5))
                   : Box(FLOAT3D(fWallX, 0, -5), FLOAT3D(fWallX + 1, 5, 5)));
  CPlayerView *ppv = View(VT_PLAYERALTERNATIVE);
  Run();
  EXPECT_VEC_NEAR(ppv->GetPlacement().pl_PositionVector, vViewpoint + FLOAT3D(0.6f, 0, 0), 1e-3f);
  EXPECT_EQ(ppv->m_fCameraDistance, 0.0f);
}

// The vertical probes keep the clearances up (property 9) and down (10) the designer gave, not the
// horizontal ones (7 and 8): the +pitch probe meets a ceiling 1.5 m away, the -pitch one the floor
// 1.9 / sin 45 = 2.687 m away.
TEST_F(ViewEntityTest, AnAlternativeViewsVerticalProbesKeepTheUpAndDownClearances) {
  const FLOAT fFloor = plr_fEyeHeightStand / std::sin(45.0f * PI / 180);
  const FLOAT fCeiling = plr_fEyeHeightStand + 1.5f * std::sin(45.0f * PI / 180);
  const struct {
    const char *strCase;
    FLOAT fClearLeft, fClearRight, fClearUp, fClearDown;
    FLOAT fY;
  } aCases[] = {
      {.strCase = "up 3", .fClearLeft = 1, .fClearRight = 1, .fClearUp = 3, .fClearDown = 2, .fY = 1.5f - 3},
      {.strCase = "down 3", .fClearLeft = 1, .fClearRight = 1, .fClearUp = 1, .fClearDown = 3, .fY = 3 - fFloor},
      {.strCase = "wide sides, small up and down", .fClearLeft = 3, .fClearRight = 3, .fClearUp = 1, .fClearDown = 1, .fY = 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    TearDown();
    SetUp();
    Start(Box(FLOAT3D(-20, fCeiling, -20), FLOAT3D(20, fCeiling + 1, 20)));
    CPlayerView *ppv = View(VT_PLAYERALTERNATIVE);
    ppv->m_fClearancePositive = c.fClearLeft;
    ppv->m_fClearanceNegative = c.fClearRight;
    ppv->m_fSpareRangeA = c.fClearUp;
    ppv->m_fSpareRangeB = c.fClearDown;
    Run();
    EXPECT_VEC_NEAR(ppv->GetPlacement().pl_PositionVector, vViewpoint + FLOAT3D(0, c.fY, 0), 1e-3f);
  }
}

// With a fan of 20 degrees every probe meets a wall 1.5 m ahead: the straight one at 1.5 (clearance 2)
// pushes the view back 0.5; the heading ones at 1.5 / cos 10 pass their clearances of 1; the +pitch one
// at the same distance pulls it down to its clearance of 2.
TEST_F(ViewEntityTest, AnAlternativeViewsFrontProbeAndFanAngle) {
  Start(Box(FLOAT3D(-5, 0, -2.5f), FLOAT3D(5, 5, -1.5f)));
  CPlayerView *ppv = View(VT_PLAYERALTERNATIVE);
  ppv->m_fProbeFanAngle = 20.0f;
  Run();
  const FLOAT fSlanted = 1.5f / std::cos(10.0f * PI / 180);
  EXPECT_VEC_NEAR(ppv->GetPlacement().pl_PositionVector, vViewpoint + FLOAT3D(0, fSlanted - 2, 0.5f), 1e-3f);
}

// A prediction copy is drawn at the timer's first lerp factor, the view itself at the second.
TEST_F(ViewEntityTest, TheLerpedPlacementTakesTheFactorByThePredictorFlag) {
  Start("");
  CPlayerView *ppv = View(VT_PLAYERDEATH, TRUE, FLOAT3D(0, 10, 0));
  Run();
  ppv->en_plLastPlacement.pl_PositionVector = FLOAT3D(0, 6, 0);
  _pTimer->tm_fLerpFactor = 0.25f;
  _pTimer->tm_fLerpFactor2 = 0.75f;
  EXPECT_NEAR(ppv->GetLerpedPlacement().pl_PositionVector(2), 9.0f, 1e-4f);
  ppv->SetFlags(ppv->GetFlags() | ENF_PREDICTOR);
  EXPECT_NEAR(ppv->GetLerpedPlacement().pl_PositionVector(2), 7.0f, 1e-4f);
  _pTimer->tm_fLerpFactor = 1.0f;
  _pTimer->tm_fLerpFactor2 = 1.0f;
}

// EEnd ends the view; other events are taken and change nothing.
TEST_F(ViewEntityTest, TheViewGoesOnEEndAndTakesEveryOtherEvent) {
  Start("");
  CPlayerView *ppv = View(VT_3RDPERSONVIEW);
  Run(1);
  const ULONG ulID = ppv->en_ulID;
  ppv->SendEvent(ETrigger());
  Run(1);
  ASSERT_NE(m_pwo->EntityFromID(ulID), nullptr);
  EXPECT_TRUE(EventsTo(ppv, ETrigger::Code).back().bHandled);
  ppv->SendEvent(EEnd());
  Run(1);
  EXPECT_EQ(m_pwo->EntityFromID(ulID), nullptr);
}

// The player's precache takes the view's editor model and texture, once each.
TEST_F(ViewEntityTest, ThePrecachePrecachesTheViewsModelAndTexture) {
  _pRecorder->rec_apPrecaches.clear();
  PrecachePlayerView();
  std::vector<std::string> astr;
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) astr.push_back(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str());
  EXPECT_EQ(astr, (std::vector<std::string>{"Model Models\\Editor\\Axis.mdl", "Texture Models\\Editor\\Vector.tex"}));
}

// ---- in the host

class HostPlayerView : public host_test::CatalogueHost {};

TEST_F(HostPlayerView, TheCatalogueShowsItsPropertiesComponentsAndStates) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::PlayerView) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CPlayerView");
  EXPECT_EQ(j["id"], 403);
  EXPECT_EQ(j["base"], "CMovableEntity");
  EXPECT_EQ(j["thumbnail"], "");
  const nlohmann::json zero = {0.0, 0.0, 0.0};
  // All hidden: none has a name.
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x19301, .strKind = "ENTITYPTR", .strMember = "m_penPlayer", .jDefault = nullptr},
    {.ulID = 0x19302, .strKind = "INDEX", .strMember = "m_eViewType", .jDefault = 0},
    {.ulID = 0x19303, .strKind = "FLOAT", .strMember = "m_fCameraDistance", .jDefault = 1.0},
    {.ulID = 0x19304, .strKind = "FLOAT3D", .strMember = "m_vLookDirection", .jDefault = zero},
    {.ulID = 0x19305, .strKind = "FLOAT3D", .strMember = "m_vAimPoint", .jDefault = zero},
    {.ulID = 0x19306, .strKind = "BOOL", .strMember = "m_bStayInPlace", .jDefault = false},
    {.ulID = 0x19307, .strKind = "FLOAT", .strMember = "m_fClearancePositive", .jDefault = 1.0},
    {.ulID = 0x19308, .strKind = "FLOAT", .strMember = "m_fClearanceNegative", .jDefault = 1.0},
    {.ulID = 0x19309, .strKind = "FLOAT", .strMember = "m_fSpareRangeA", .jDefault = 2.0},
    {.ulID = 0x1930A, .strKind = "FLOAT", .strMember = "m_fSpareRangeB", .jDefault = 2.0},
    {.ulID = 0x1930B, .strKind = "FLOAT", .strMember = "m_fClearanceFront", .jDefault = 2.0},
    {.ulID = 0x1930C, .strKind = "FLOAT", .strMember = "m_fProbeFanAngle", .jDefault = 90.0},
    {.ulID = 0x193FF, .strKind = "ENTITYPTR", .strMember = "m_penPredictionPair", .jDefault = nullptr},
  };
  // The movable base's properties come first.
  const nlohmann::json &jAll = j["properties"];
  ASSERT_GE(jAll.size(), std::size(aProperties)) << jAll;
  const nlohmann::json jOwn(jAll.end() - std::size(aProperties), jAll.end());
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(jOwn, aProperties, "CPlayerView"));
  // The view type is a plain INDEX: its values are the enumeration's, listed with the library's.
  EXPECT_EQ(j["enums"], nlohmann::json::array());

  const nlohmann::json jCatalogue = Catalogue();
  const nlohmann::json jClass = RowOf(jCatalogue, "CPlayerView");
  ASSERT_FALSE(jClass.is_null());
  EXPECT_EQ(jClass["editor_name"], vl::names::PlayerView);
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectCatalogueShortcuts(jClass, aProperties, host_test::Colors::ByName));
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 103169, "file": "Models\\Editor\\Axis.mdl"},
    {"kind": 1, "id": 103170, "file": "Models\\Editor\\Vector.tex"}])"));
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}, {"id": 26411009, "base": -1},
    {"id": 26411010, "base": -1}])"));
  const auto itEnum = std::find_if(jCatalogue["enums"].begin(), jCatalogue["enums"].end(),
                                   [](const nlohmann::json &je) { return je["name"] == "ViewType"; });
  ASSERT_NE(itEnum, jCatalogue["enums"].end());
  EXPECT_EQ((*itEnum)["values"], nlohmann::json::parse(R"([{"value": 0, "name": ""}, {"value": 1, "name": ""},
    {"value": 2, "name": ""}, {"value": 3, "name": ""}, {"value": 4, "name": ""}])"));
}

// The road played with the third-person view toggled on at tick 30, off at 50 and on at 54: the screen
// renders from the view entity while it stands more than 2 m behind Ava, from her eyes when it is off,
// and from her eyes again at 59, when, turned to the rocketman, she has the wall close beside her and
// the camera's side ray meets it.
// The script is the tests' own, given by its path: the road is played with the game's own classes.
const std::string _strRoad3rd = "run 'Levels\\Road.lvl' --player Ava --input " +
                                host_test::Quote(std::string(VL_TEST_DATA_DIR) + "/Levels/Road3rdPerson.input") + " --ticks 70";

TEST_F(HostPlayerView, TheRoadInTheThirdPersonViewTellsWhatTheScreenViewsFrom) {
  host_test::HostRun hr = Run(_strRoad3rd);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::vector<std::string> astr = LinesWith(hr.hr_strOut, " views from ");
  const std::string strView = "views from [0-9]+ CPlayerView", strAva = "views from 10 CPlayer \"Ava\"";
  const std::vector<std::string> astrExpected = {"tick 30: player 0 \"Ava\" " + strView, "tick 50: player 0 \"Ava\" " + strAva,
                                                 "tick 54: player 0 \"Ava\" " + strView, "tick 59: player 0 \"Ava\" " + strAva};
  ASSERT_EQ(astr.size(), astrExpected.size()) << hr.hr_strOut;
  for (size_t i = 0; i < astr.size(); i++) EXPECT_TRUE(std::regex_match(astr[i], std::regex(astrExpected[i]))) << astr[i];
  EXPECT_TRUE(InOrder(hr.hr_strOut, {"tick 50: - ", "tick 50: player 0 \"Ava\" views from"})) << hr.hr_strOut;
  EXPECT_EQ(hr.hr_strErr, "");
}

TEST_F(HostPlayerView, TheViewsFromLinesAreJsonLines) {
  host_test::HostRun hr = Run(_strRoad3rd + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<nlohmann::json> aj;
  for (const std::string &str : LinesWith(hr.hr_strOut, "\"views from\"")) aj.push_back(nlohmann::json::parse(str));
  ASSERT_EQ(aj.size(), 4u) << hr.hr_strOut;
  const nlohmann::json jAva = nlohmann::json::parse(R"({"id": 10, "class": "CPlayer", "name": "Ava"})");
  for (size_t i = 0; i < aj.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(aj[i]["line"], "views from");
    EXPECT_EQ(aj[i]["tick"], (std::vector<int>{30, 50, 54, 59}[i]));
    EXPECT_EQ(aj[i]["slot"], 0);
    EXPECT_EQ(aj[i]["player"], "Ava");
    if (i % 2 == 0) {
      EXPECT_EQ(aj[i]["entity"]["class"], "CPlayerView");
    } else {
      EXPECT_EQ(aj[i]["entity"], jAva);
    }
  }
}

// Without the toggle the road never views from anything but Ava's eyes.
TEST_F(HostPlayerView, TheRoadInHerOwnEyesPrintsNoViewsFromLine) {
  host_test::HostRun hr = Run("run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input' --ticks 70");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, " views from ").size(), 0u) << hr.hr_strOut;
}

}  // namespace
