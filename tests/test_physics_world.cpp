// Contents and sectors, rays, nearest polygons, damage, teleporting, children, and what never turns
// into a NaN.
#include "PhysicsHarness.h"
#include <Engine/Physics/PhysicsWorld.h>
#include <bit>

namespace {

std::string Body(const char *strName, const char *strPlacement, const std::string &strLines = "") {
  return std::string("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"") + strName + "\"\n" + strLines +
         "  at " + strPlacement + "\nend\n";
}
std::string Still(const char *strName, const char *strPlacement, const std::string &strLines = "") {
  return Body(strName, strPlacement, "  \"Physics\" = 0\n" + strLines);
}

// A pool: water (content 1) from y = -10 to 0 over x < 0, and a pocket of lava (content 2) inside it.
class Contents : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    m_pwo->GetTables().wt_actContents[1].ct_fDensity = 1000;
    m_pwo->GetTables().wt_actContents[2].ct_fDensity = 2000;
    Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"World\"\n"
          "  box (-50, -11, -50)-(50, -10, 50)\n"
          "  sector (-50, -10, -50)-(50, 40, 50) environment 3\n"
          "  sector (-50, -10, -50)-(0, 0, 50) content 1 environment 7\n"
          "  sector (-20, -10, -50)-(-10, -5, 50) content 2\n"
          "end\n");
  }
};

struct ImmersionCase {
  const char *strName;
  FLOAT3D vPosition;  // feet of a 2 m high box
  FLOAT fImmersion;
  INDEX iDn, iUp;
  friend void PrintTo(const ImmersionCase &c, std::ostream *os) { *os << c.strName; }
};

class Immersion : public Contents, public ::testing::WithParamInterface<ImmersionCase> {};

TEST_P(Immersion, ContentsAtTheReferencePointsAndShareInLiquid) {
  const ImmersionCase &c = GetParam();
  CEntityPointer pen = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(c.vPosition, ANGLE3D(0, 0, 0)));
  Prop<INDEX>(pen, "Physics") = EPF_MOVABLE;
  pen->Initialize();
  m_pwo->RunTick();
  CMovableEntity *pmen = static_cast<CMovableEntity *>(pen.ep_pen);
  EXPECT_NEAR(pmen->en_fImmersionFactor, c.fImmersion, 1e-5f);
  EXPECT_EQ(pmen->en_iDnContent, c.iDn);
  EXPECT_EQ(pmen->en_iUpContent, c.iUp);
}

INSTANTIATE_TEST_SUITE_P(Pool, Immersion,
                         ::testing::Values(ImmersionCase{.strName = "Dry", .vPosition = FLOAT3D(10, 0, 0),
                                                         .fImmersion = 0.0f, .iDn = 0, .iUp = 0},
                                           ImmersionCase{.strName = "AtTheSurface", .vPosition = FLOAT3D(-30, 0, 0),
                                                         .fImmersion = 0.0f, .iDn = 0, .iUp = 0},
                                           ImmersionCase{.strName = "Waist", .vPosition = FLOAT3D(-30, -1, 0),
                                                         .fImmersion = 0.5f, .iDn = 1, .iUp = 0},
                                           ImmersionCase{.strName = "Under", .vPosition = FLOAT3D(-30, -4, 0),
                                                         .fImmersion = 1.0f, .iDn = 1, .iUp = 1},
                                           // Lava counts as dense too, and is the last sector listed there.
                                           ImmersionCase{.strName = "InLava", .vPosition = FLOAT3D(-15, -6, 0),
                                                         .fImmersion = 1.0f, .iDn = 2, .iUp = 1}),
                         [](const auto &info) { return std::string(info.param.strName); });

TEST_F(Contents, SectorsAroundEntitiesAndAtPoints) {
  CEntity *penWorld = Named("World");
  CBrushSector *pbsc = penWorld->GetSectorFromPoint(FLOAT3D(-15, -6, 0));
  ASSERT_NE(pbsc, nullptr);
  EXPECT_EQ(pbsc->GetContentType(), 2);
  EXPECT_EQ(pbsc->GetEntity(), penWorld);
  EXPECT_EQ(penWorld->GetSectorFromPoint(FLOAT3D(-30, -5, 0))->GetEnvironmentType(), 7);
  EXPECT_EQ(penWorld->GetSectorFromPoint(FLOAT3D(10, 5, 0))->GetEnvironmentType(), 3);
  EXPECT_EQ(penWorld->GetSectorFromPoint(FLOAT3D(10, 500, 0)), nullptr);

  CEntityPointer pen = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(-30, -1, 0), ANGLE3D(0, 0, 0)));
  pen->Initialize();
  pen->FindSectorsAroundEntity();
  // Both sectors it is in, the one at its centre first.
  ASSERT_EQ(pen->en_apbscSectors.size(), 2u);
  EXPECT_EQ(pen->en_apbscSectors[0]->GetContentType(), 1);
  EXPECT_EQ(pen->en_apbscSectors[1]->GetEnvironmentType(), 3);
  std::vector<CEntity *> apen;
  pen->en_apbscSectors[0]->FindEntities(apen);
  EXPECT_NE(std::find(apen.begin(), apen.end(), pen.ep_pen), apen.end());
  // Force and fog ride in the flags word.
  CBrushSector bsc;
  bsc.SetForceType(17);
  bsc.SetFogType(9);
  bsc.SetHazeType(4);
  EXPECT_EQ(bsc.bsc_ulFlags, (17u << 16) | (9u << 24) | (4u << 28));
  EXPECT_EQ(bsc.GetForceType(), 17);
  EXPECT_EQ(bsc.GetFogType(), 9);
  EXPECT_EQ(bsc.GetHazeType(), 4);
}

// A body's sectors are worked out from the box its move linked; they must be those a fresh look at its box
// finds, also when its model changed untold just before it moved, before the next tick looked at the box.
TEST_F(Contents, AMovedBodyIsInTheSectorsItsBoxIsIn) {
  auto Sectors = [](CEntity *pen) {
    std::vector<CBrushSector *> apbscKept = pen->en_apbscSectors;
    pen->FindSectorsAroundEntity();
    EXPECT_EQ(pen->en_apbscSectors, apbscKept);
    return apbscKept;
  };
  // It walks under water out of the lava pocket and up out of the pool.
  CEntityPointer pen = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(-16, -6.5f, 0), ANGLE3D(0, 0, 0)));
  Prop<FLOAT3D>(pen, "Desired") = FLOAT3D(4, 0, 0);
  Prop<FLOAT>(pen, "Density") = 5000.0f;
  pen->Initialize();
  std::vector<size_t> actSeen;
  for (INDEX i = 0; i < 200; i++) {
    m_pwo->RunTick();
    const size_t ct = Sectors(pen).size();
    if (actSeen.empty() || actSeen.back() != ct) actSeen.push_back(ct);
  }
  EXPECT_EQ(actSeen, (std::vector<size_t>{3, 2, 1}));

  CModelData md;
  md.md_aBoxes = {{"Wide", FLOATaabbox3D(FLOAT3D(-3, 0, -0.5f), FLOAT3D(3, 2, 0.5f))}};
  _pAssets->RegisterModel("Models\\Test\\Wide.mdl", md);
  CEntityPointer penStill = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(5, 1, 0), ANGLE3D(0, 0, 0)));
  Prop<INDEX>(penStill, "Physics") = 0;
  penStill->Initialize();
  m_pwo->RunTick();
  ASSERT_EQ(Sectors(penStill).size(), 1u);
  penStill->GetModelObject()->SetData_t("Models\\Test\\Wide.mdl");
  penStill->SetPlacement(CPlacement3D(FLOAT3D(2, -0.5f, 0), ANGLE3D(0, 0, 0)));
  ASSERT_EQ(Sectors(penStill).size(), 2u);
  EXPECT_EQ(penStill->en_apbscSectors[1]->GetContentType(), 1);
}

TEST_F(Contents, LighterBodiesFloatAndDenserOnesSink) {
  Level(Body("Cork", "(-30, -6, 0)", "  \"Density\" = 500\n") + Body("Stone", "(-30, -6, 10)", "  \"Density\" = 5000\n") +
        Body("Weightless", "(-30, -6, 20)", "  \"Density\" = 0\n"));
  m_pwo->RunTicks(200);
  CMovableEntity *penCork = Mover("Cork");
  // Half as dense as the water: it floats half in, half out.
  EXPECT_NEAR(penCork->en_fImmersionFactor, 0.5f, 0.1f);
  EXPECT_NEAR(Pos(Named("Stone"))(2), -10.0f, 0.01f);
  // No mass: neither rises nor falls in the liquid, and stays a number.
  EXPECT_TRUE(IsFinite(Pos(Named("Weightless"))));
  EXPECT_NEAR(Pos(Named("Weightless"))(2), -6.0f, 0.5f);
}

TEST_F(Contents, LungsDrownLiquidsBurnAndAirComesBack) {
  auto &act = m_pwo->GetTables().wt_actContents;
  act[0].ct_ulFlags = 0x4;  // air
  act[1].ct_fDrowningDamageAmount = 10;
  act[1].ct_tmDrowningDamageFrequency = 1.0f;
  act[2].ct_ulFlags = 0x4;  // lava one breathes, and burns in
  act[2].ct_iSwimDamageType = 8;
  act[2].ct_fSwimDamageAmount = 5;
  act[2].ct_tmSwimDamageDelay = 0.5f;
  act[2].ct_tmSwimDamageFrequency = 0.25f;
  Level(Body("Diver", "(-30, -6, 0)", "  \"Physics\" = 0x280\n  \"Health\" = 1000\n") +
        Body("Burnt", "(-15, -8, 0)", "  \"Physics\" = 0x200\n  \"Health\" = 1000\n"));
  CMovableEntity *penDiver = Mover("Diver");
  penDiver->en_tmMaxHoldBreath = 1.0;
  // Out of breath after 1 s, then 10 each second.
  m_pwo->RunTicks(19);
  EXPECT_EQ(Prop<FLOAT>(penDiver, "Damage taken"), 0.0f);
  m_pwo->RunTicks(2);
  EXPECT_EQ(Prop<FLOAT>(penDiver, "Damage taken"), 10.0f);
  m_pwo->RunTicks(20);
  EXPECT_EQ(Prop<FLOAT>(penDiver, "Damage taken"), 20.0f);
  EXPECT_NEAR(penDiver->en_tmLastBreathed, 0.05, 1e-6);
  // Up into the air: a breath, told how long it went without.
  penDiver->Teleport(CPlacement3D(FLOAT3D(-30, 5, 0), ANGLE3D(0, 0, 0)), FALSE);
  m_pwo->RunTick();
  const std::vector<CRecordedEvent> aev = EventsTo(penDiver, EVENTCODE_EBreath);
  ASSERT_EQ(aev.size(), 1u);
  EXPECT_EQ(Prop<FLOAT>(penDiver, "Damage taken"), 20.0f);
  // In lava since 0.05 s: 5 half a second later, then every quarter: seven burns by 2.1 s, 19 by 5.1 s.
  EXPECT_EQ(Prop<FLOAT>(Named("Burnt"), "Damage taken"), 5.0f * 7);
  m_pwo->RunTicks(60);
  EXPECT_EQ(Prop<FLOAT>(Named("Burnt"), "Damage taken"), 5.0f * 19);
}

// ---- rays

class Rays : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // A wall at z = -10 (face toward the origin), a body behind it and one before it, a see-through
    // body, and a water surface (translucent portal) at x = 20.
    Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Wall\"\n  box (-5, -5, -11)-(5, 5, -10) surface 7\n"
          "  solid flags 0x30\n    face (0, 1, 0) (0, 0, 0)\n    face (0, -1, 0) (0, -1, 0)\n"
          "    face (1, 0, 0) (30, 0, 0)\n    face (-1, 0, 0) (10, 0, 0)\n    face (0, 0, 1) (0, 0, 10)\n"
          "    face (0, 0, -1) (0, 0, -30)\n  end\nend\n" +
          Still("Behind", "(0, -1, -15)") + Still("Before", "(3, -1, -5)") +
          Still("Ghost", "(-3, -1, -5)", "  \"Collision\" = 0\n"));
    Named("Ghost")->SetFlags(Named("Ghost")->GetFlags() | ENF_SEETHROUGH);
  }
};

TEST_F(Rays, RayBehindAWallHitsTheWall) {
  CCastRay cr(nullptr, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, -20));
  m_pwo->CastRay(cr);
  EXPECT_EQ(cr.cr_penHit, Named("Wall"));
  EXPECT_VEC_NEAR(cr.cr_vHit, FLOAT3D(0, 0, -10), 1e-5f);
  EXPECT_NEAR(cr.cr_fHitDistance, 10.0f, 1e-5f);
  ASSERT_NE(cr.cr_pbpoBrushPolygon, nullptr);
  EXPECT_EQ(cr.cr_pbpoBrushPolygon->GetSurfaceType(), 7);
  EXPECT_VEC_NEAR(cr.cr_pbpoBrushPolygon->bpo_plPlane.Normal(), FLOAT3D(0, 0, 1), 1e-6f);
  EXPECT_EQ(cr.cr_pbpoBrushPolygon->GetEntity(), Named("Wall"));
  // Going on: through the wall to the body behind it, then nothing.
  m_pwo->ContinueCast(cr);
  EXPECT_EQ(cr.cr_penHit, Named("Behind"));
  EXPECT_NEAR(cr.cr_fHitDistance, 14.5f, 1e-4f);
  EXPECT_EQ(cr.cr_pbpoBrushPolygon, nullptr);
  m_pwo->ContinueCast(cr);
  EXPECT_EQ(cr.cr_penHit, nullptr);
}

// Every cast counts, a going on and a ray that meets nothing or has no length too: the benchmarks tell
// the rays of a tick by it.
TEST_F(Rays, EveryCastIsCounted) {
  CPhysicsWorld &pw = PhysicsOf(m_pwo.get());
  const INDEX ctBefore = pw.pw_ctRaysCast;
  CCastRay cr(nullptr, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, -20));
  m_pwo->CastRay(cr);
  EXPECT_EQ(pw.pw_ctRaysCast, ctBefore + 1);
  m_pwo->ContinueCast(cr);
  EXPECT_EQ(pw.pw_ctRaysCast, ctBefore + 2);
  CCastRay crNothing(nullptr, FLOAT3D(0, 100, 0), FLOAT3D(0, 100, -100));
  m_pwo->CastRay(crNothing);
  CCastRay crZero(nullptr, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0));
  m_pwo->CastRay(crZero);
  EXPECT_EQ(pw.pw_ctRaysCast, ctBefore + 4);
}

struct RayCase {
  const char *strName;
  FLOAT3D vFrom, vTo;
  INDEX iModels;
  FLOAT fRadius;
  BOOL bPhysical;
  BOOL bHitPortals;
  const char *strHit;  // "" for none
  friend void PrintTo(const RayCase &c, std::ostream *os) { *os << c.strName; }
};

class RayOptions : public Rays, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayOptions, FirstEntityMet) {
  const RayCase &c = GetParam();
  CCastRay cr(nullptr, c.vFrom, c.vTo);
  cr.cr_ttHitModels = c.iModels;
  cr.cr_fTestR = c.fRadius;
  cr.cr_bPhysical = c.bPhysical;
  cr.cr_bHitTranslucentPortals = c.bHitPortals;
  m_pwo->CastRay(cr);
  if (c.strHit[0] == 0) {
    EXPECT_EQ(cr.cr_penHit, nullptr);
    EXPECT_EQ(cr.cr_vHit, c.vTo);
  } else {
    EXPECT_EQ(cr.cr_penHit, Named(c.strHit));
  }
  EXPECT_TRUE(IsFinite(cr.cr_vHit));
  EXPECT_TRUE(std::isfinite(cr.cr_fHitDistance));
}

INSTANTIATE_TEST_SUITE_P(
    Options, RayOptions,
    ::testing::Values(RayCase{.strName = "ModelsTested", .vFrom = FLOAT3D(3, 0, 0), .vTo = FLOAT3D(3, 0, -20),
                              .iModels = 2, .fRadius = 0, .bPhysical = FALSE, .bHitPortals = TRUE, .strHit = "Before"},
                      RayCase{.strName = "ModelsIgnored", .vFrom = FLOAT3D(3, 0, 0), .vTo = FLOAT3D(3, 0, -20),
                              .iModels = 0, .fRadius = 0, .bPhysical = FALSE, .bHitPortals = TRUE, .strHit = "Wall"},
                      RayCase{.strName = "MissesBesideTheBody", .vFrom = FLOAT3D(4, 0, 0), .vTo = FLOAT3D(4, 0, -20),
                              .iModels = 2, .fRadius = 0, .bPhysical = FALSE, .bHitPortals = TRUE, .strHit = "Wall"},
                      RayCase{.strName = "ThickRayMeetsIt", .vFrom = FLOAT3D(4, 0, 0), .vTo = FLOAT3D(4, 0, -20),
                              .iModels = 2, .fRadius = 0.6f, .bPhysical = FALSE, .bHitPortals = TRUE,
                              .strHit = "Before"},
                      RayCase{.strName = "SeeThroughIsMissed", .vFrom = FLOAT3D(-3, 0, 0), .vTo = FLOAT3D(-3, 0, -20),
                              .iModels = 2, .fRadius = 0, .bPhysical = FALSE, .bHitPortals = TRUE, .strHit = "Wall"},
                      RayCase{.strName = "ImmaterialIsMissedByABody", .vFrom = FLOAT3D(-3, 0, 0),
                              .vTo = FLOAT3D(-3, 0, -20), .iModels = 2, .fRadius = 0, .bPhysical = TRUE,
                              .bHitPortals = TRUE, .strHit = "Wall"},
                      RayCase{.strName = "WaterSurfaceFromAbove", .vFrom = FLOAT3D(20, 5, 0), .vTo = FLOAT3D(20, -5, 0),
                              .iModels = 2, .fRadius = 0, .bPhysical = FALSE, .bHitPortals = TRUE, .strHit = "Wall"},
                      RayCase{.strName = "WaterSurfaceNotAsked", .vFrom = FLOAT3D(20, 5, 0), .vTo = FLOAT3D(20, -5, 0),
                              .iModels = 2, .fRadius = 0, .bPhysical = FALSE, .bHitPortals = FALSE, .strHit = ""},
                      RayCase{.strName = "NothingThere", .vFrom = FLOAT3D(0, 100, 0), .vTo = FLOAT3D(0, 100, -100),
                              .iModels = 2, .fRadius = 0, .bPhysical = FALSE, .bHitPortals = TRUE, .strHit = ""},
                      RayCase{.strName = "ZeroLength", .vFrom = FLOAT3D(0, 0, 0), .vTo = FLOAT3D(0, 0, 0), .iModels = 2,
                              .fRadius = 0, .bPhysical = FALSE, .bHitPortals = TRUE, .strHit = ""},
                      RayCase{.strName = "StartsInsideABody", .vFrom = FLOAT3D(3, 0, -5), .vTo = FLOAT3D(3, 0, -20),
                              .iModels = 2, .fRadius = 0, .bPhysical = FALSE, .bHitPortals = TRUE, .strHit = "Before"}),
    [](const auto &info) { return std::string(info.param.strName); });

// What only the editor shows is met when the ray asks for it, and then as a body would be by its box;
// a see-through one stays unseen, and so does one the ray starts in.
TEST_F(Rays, EditorModelsAreMetOnlyWhenAskedFor) {
  Level(Still("Marker", "(0, -1, -5)", "  \"Render\" = 5\n  \"Collision\" = 0\n") +
        Still("Glass", "(4, -1, -7)", "  \"Render\" = 5\n"));
  Named("Glass")->SetFlags(Named("Glass")->GetFlags() | ENF_SEETHROUGH);
  struct EditorCase {
    FLOAT fX;
    BOOL bAsked;
    const char *strHit;
  };
  const EditorCase aec[] = {{0, FALSE, "Wall"}, {0, TRUE, "Marker"}, {4, TRUE, "Wall"}};
  for (const EditorCase &ec : aec) {
    SCOPED_TRACE(::testing::Message() << ec.fX << (ec.bAsked ? " asked" : ""));
    CCastRay cr(nullptr, FLOAT3D(ec.fX, 0, 0), FLOAT3D(ec.fX, 0, -20));
    cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
    cr.cr_bHitEditorModels = ec.bAsked;
    m_pwo->CastRay(cr);
    EXPECT_EQ(cr.cr_penHit, Named(ec.strHit));
  }
  CCastRay crInside(nullptr, FLOAT3D(0, 0, -5), FLOAT3D(0, 0, -20));
  crInside.cr_bHitEditorModels = TRUE;
  m_pwo->CastRay(crInside);
  EXPECT_EQ(crInside.cr_penHit, Named("Wall")) << "one the ray starts in is looked past";
  CCastRay crBody(nullptr, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, -20));
  crBody.cr_bHitEditorModels = TRUE;
  crBody.cr_bPhysical = TRUE;
  m_pwo->CastRay(crBody);
  EXPECT_EQ(crBody.cr_penHit, Named("Wall")) << "a body's ray misses what has no collision";
}

TEST_F(Rays, OriginIsIgnoredAndPlacementRaysFollowTheFacing) {
  CEntity *penBefore = Named("Before");
  // From inside the body it is cast from: that body is not hit.
  CCastRay cr(penBefore, CPlacement3D(FLOAT3D(3, 0, -5), ANGLE3D(0, 0, 0)));
  m_pwo->CastRay(cr);
  EXPECT_EQ(cr.cr_penHit, Named("Wall"));
  EXPECT_NEAR(cr.cr_fHitDistance, 5.0f, 1e-4f);
  // Turned round, it looks away from the wall, at nothing within 3 m.
  CCastRay crBack(penBefore, CPlacement3D(FLOAT3D(3, 0, -5), ANGLE3D(180, 0, 0)), 3.0f);
  m_pwo->CastRay(crBack);
  EXPECT_EQ(crBack.cr_penHit, nullptr);
  EXPECT_VEC_NEAR(crBack.cr_vHit, FLOAT3D(3, 0, -2), 1e-5f);
}

TEST_F(Rays, NearestPolygonGivesPointPlaneAndRoomToTheEdge) {
  CEntityPointer pen = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(4, 1, -8), ANGLE3D(0, 0, 0)));
  FLOAT3D v;
  FLOATplane3D pl;
  FLOAT fEdge = -1;
  CBrushPolygon *pbpo = pen->GetNearestPolygon(v, pl, fEdge);
  ASSERT_NE(pbpo, nullptr);
  EXPECT_VEC_NEAR(v, FLOAT3D(4, 1, -10), 1e-5f);
  EXPECT_VEC_NEAR(pl.Normal(), FLOAT3D(0, 0, 1), 1e-6f);
  EXPECT_NEAR(pl.pl_distance, -10.0f, 1e-5f);
  EXPECT_NEAR(fEdge, 1.0f, 1e-5f);
  EXPECT_EQ(pbpo->GetSurfaceType(), 7);
  ASSERT_NE(pbpo->GetSector(), nullptr);
  EXPECT_EQ(pbpo->GetSector()->GetEntity(), Named("Wall"));
  // Beside the wall's corner the nearest point is on its edge.
  pen->SetPlacement(CPlacement3D(FLOAT3D(7, 1, -8), ANGLE3D(0, 0, 0)));
  pbpo = pen->GetNearestPolygon(v, pl, fEdge);
  ASSERT_NE(pbpo, nullptr);
  EXPECT_VEC_NEAR(v, FLOAT3D(5, 1, -10), 1e-5f);
  EXPECT_NEAR(fEdge, 0.0f, 1e-5f);
  // Nothing within reach.
  pen->SetPlacement(CPlacement3D(FLOAT3D(0, 1, -100), ANGLE3D(0, 0, 0)));
  EXPECT_EQ(pen->GetNearestPolygon(v, pl, fEdge), nullptr);
}

// Floor tiles 2 m wide in two brushes, a wall 3 m off, a low step, a post beside it and a hidden slab: the nearest polygon is
// the one the walk over every face in order finds, wherever the point is, seams and ties included.
class NearestPolygons : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"West\"\n"
          "  box (-6, -1, -6)-(-4, 0, 6)\n  box (-4, -1, -6)-(-2, 0, 6)\n  box (-2, -1, -6)-(0, 0, 6)\n"
          "  box (-9, 0, -6)-(-6, 8, 6)\nend\n"
          "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"East\"\n"
          "  box (0, -1, -6)-(2, 0, 6)\n  box (2, -1, -6)-(4, 0, 6)\n  box (2, 0, -6)-(4, 0.3, -5)\n"
          "  box (4.95, 0, -6)-(5.5, 2, -5)\nend\n"
          "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Hidden\"\n  box (-1, 0.05, 2)-(1, 0.1, 4)\nend\n");
    Named("Hidden")->SetFlags(Named("Hidden")->GetFlags() | ENF_HIDDEN);
  }

  // The walk over every face of every brush in order: the first nearest face that looks at the point.
  CBrushPolygon *EveryFace(const FLOAT3D &p, FLOAT3D &vBest) {
    CBrushPolygon *pbpoBest = nullptr;
    FLOAT fBest = 8.0f;
    for (const char *strName : {"West", "East"}) {
      for (CBrushSolid &bso : Named(strName)->en_pbrBrush->br_abso) {
        for (CBrushPolygon &bpo : bso.bso_abpoPolygons) {
          if (bpo.bpo_ulFlags & BPOF_PORTAL) continue;
          const FLOAT fPlane = bpo.bpo_plPlane.PointDistance(p);
          if (fPlane < -0.01f || fPlane > fBest) continue;
          const FLOAT3D vOn = bpo.NearestPoint(p);
          const FLOAT f = (vOn - p).Length();
          if (f < fBest) {
            fBest = f;
            vBest = vOn;
            pbpoBest = &bpo;
          }
        }
      }
    }
    return pbpoBest;
  }
};

TEST_F(NearestPolygons, AreTheFirstNearestOfEveryFaceWhereverThePointIs) {
  const FLOAT3D avPoints[] = {
      FLOAT3D(-3, 0.1f, 0),         // on a tile
      FLOAT3D(-2, 0.1f, 0),         // over the seam of two tiles: a tie
      FLOAT3D(0, 0.2f, 1),          // over the seam of two brushes
      FLOAT3D(0, 0.05f, 3),         // under the hidden slab
      FLOAT3D(-5.7f, 0.3f, 0),      // as near the wall as the floor
      FLOAT3D(-5.6f, 0.45f, 0),     // the wall just inside the first reach
      FLOAT3D(-5.4f, 2.0f, 0),      // the wall beyond the first reach, the floor farther
      FLOAT3D(3, 0.6f, -5.5f),      // on the step, beyond the first reach
      FLOAT3D(4.3f, 0.1f, -5.2f),   // beside the step's corner
      FLOAT3D(4.4f, 0.75f, -5.5f),  // the post beyond the first reach, nearer than the step's edge within it
      FLOAT3D(1, 7.5f, 0),          // high over the floor, near the end of reach
      FLOAT3D(1.3f, -0.5f, 0),      // inside a tile: no face looks at it but its neighbours'
      FLOAT3D(10, 0.1f, 0),         // beyond the floor's edge
  };
  for (const FLOAT3D &v : avPoints) {
    CEntityPointer pen = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0)));
    FLOAT3D vNear(0, 0, 0), vWalk(0, 0, 0);
    FLOATplane3D pl;
    FLOAT fEdge = -1;
    CBrushPolygon *pbpoWalk = EveryFace(v, vWalk);
    EXPECT_EQ(pen->GetNearestPolygon(vNear, pl, fEdge), pbpoWalk) << v(1) << " " << v(2) << " " << v(3);
    if (pbpoWalk == nullptr) continue;
    EXPECT_EQ(std::bit_cast<ULONG>(vNear(1)), std::bit_cast<ULONG>(vWalk(1)));
    EXPECT_EQ(std::bit_cast<ULONG>(vNear(2)), std::bit_cast<ULONG>(vWalk(2)));
    EXPECT_EQ(std::bit_cast<ULONG>(vNear(3)), std::bit_cast<ULONG>(vWalk(3)));
    EXPECT_EQ(fEdge, pbpoWalk->DistanceToEdge(vWalk));
  }
}

// ---- damage

struct RangeCase {
  const char *strName;
  FLOAT fDistance;  // from the centre to the body's nearest side
  FLOAT fDamage;
  friend void PrintTo(const RangeCase &c, std::ostream *os) { *os << c.strName; }
};

class RangeDamage : public PhysicsTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeDamage, FullInsideTheHotSpotNoneBeyondTheFallOffLinearBetween) {
  const RangeCase &c = GetParam();
  char strAt[64];
  // The body's near side (x - 0.5) lies at the distance.
  snprintf(strAt, sizeof(strAt), "(%g, 0, 0)", (double)(c.fDistance + 0.5f));
  Level(Still("Body", strAt, "  \"Health\" = 1000\n") + Still("Bomb", "(0, 100, 0)"));
  CEntity *pen = Named("Body");
  CEntity *penBomb = Named("Bomb");
  _pRecorder->rec_adDamage.clear();
  penBomb->InflictRangeDamage(penBomb, 1, 100.0f, FLOAT3D(0, 1, 0), 2.0f, 10.0f);
  EXPECT_NEAR(Prop<FLOAT>(pen, "Damage taken"), c.fDamage, 1e-3f);
  EXPECT_NEAR(static_cast<CLiveEntity *>(pen)->GetHealth(), 1000.0f - c.fDamage, 1e-3f);
  if (c.fDamage > 0) {
    ASSERT_EQ(_pRecorder->rec_adDamage.size(), 1u);
    const CRecordedDamage &rd = _pRecorder->rec_adDamage[0];
    EXPECT_TRUE(rd.bRange);
    EXPECT_EQ(rd.slInflictor, (SLONG)penBomb->en_ulID);
    EXPECT_EQ(rd.slTarget, (SLONG)pen->en_ulID);
    EXPECT_EQ(rd.dmtType, 1);
    EXPECT_NEAR(rd.fAmount, c.fDamage, 1e-3f);
  } else {
    EXPECT_TRUE(_pRecorder->rec_adDamage.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, RangeDamage,
                         ::testing::Values(RangeCase{"AtTheCentre", 0.0f, 100.0f}, RangeCase{"InHotSpot", 1.5f, 100.0f},
                                           RangeCase{"AtHotSpot", 2.0f, 100.0f}, RangeCase{"Between", 6.0f, 50.0f},
                                           RangeCase{"NearTheEnd", 9.0f, 12.5f}, RangeCase{"AtFallOff", 10.0f, 0.0f},
                                           RangeCase{"Beyond", 12.0f, 0.0f}),
                         [](const auto &info) { return std::string(info.param.strName); });

// ---- entities near a point

// Found by their positions within the range, in ID order, through the index: a box far from the position
// it is given at does not hide the entity, nor does a box within the range bring in one whose position
// lies beyond it; a body that moves is found where it went.
TEST_F(PhysicsTest, EntitiesNearAPointAreFoundByTheirPositions) {
  Level(Still("Far", "(0, 0, -40)") + Still("AtTheRange", "(3, 0, 0)") + Still("Beyond", "(0, 3.01, 0)") +
        Still("BoxAway", "(0, 0, -2)", "  collision (20, 0, 20)-(21, 2, 21)\n") +
        Still("BoxNear", "(20, 0, 0)", "  collision (-20, 0, -0.5)-(-19, 2, 0.5)\n") + Still("Inside", "(-1, 0.5, 1)"));
  std::vector<CEntity *> apen;
  m_pwo->FindEntitiesNear(FLOAT3D(0, 0, 0), 3.0f, apen);
  EXPECT_EQ(apen, (std::vector<CEntity *>{Named("AtTheRange"), Named("BoxAway"), Named("Inside")}));

  Named("Far")->Teleport(CPlacement3D(FLOAT3D(0, 0, 2), ANGLE3D(0, 0, 0)), FALSE);
  apen.clear();
  m_pwo->FindEntitiesNear(FLOAT3D(0, 0, 0), 3.0f, apen);
  EXPECT_EQ(apen, (std::vector<CEntity *>{Named("Far"), Named("AtTheRange"), Named("BoxAway"), Named("Inside")}));
  apen.clear();
  m_pwo->FindEntitiesNear(FLOAT3D(0, 0, 0), -1.0f, apen);
  EXPECT_TRUE(apen.empty()) << "a negative range holds nothing";
}

TEST_F(PhysicsTest, DirectDamageReachesReceiveDamageAndKills) {
  Level(Still("Body", "(0, 0, 0)", "  \"Health\" = 30\n") + Still("Shooter", "(5, 0, 0)"));
  CEntity *pen = Named("Body");
  CEntity *penShooter = Named("Shooter");
  _pRecorder->rec_adDamage.clear();
  pen->InflictDirectDamage(pen, penShooter, 4, 20.0f, FLOAT3D(0, 1, 0), FLOAT3D(-1, 0, 0));
  EXPECT_EQ(Prop<INDEX>(pen, "Deaths"), 0);
  pen->InflictDirectDamage(pen, nullptr, 4, 20.0f, FLOAT3D(0, 1, 0), FLOAT3D(-1, 0, 0));
  EXPECT_EQ(Prop<INDEX>(pen, "Deaths"), 1);
  EXPECT_FLOAT_EQ(Prop<FLOAT>(pen, "Damage taken"), 40.0f);
  ASSERT_EQ(_pRecorder->rec_adDamage.size(), 2u);
  const CRecordedDamage &rd = _pRecorder->rec_adDamage[0];
  EXPECT_FALSE(rd.bRange);
  EXPECT_EQ(rd.slInflictor, (SLONG)penShooter->en_ulID);
  EXPECT_EQ(rd.slTarget, (SLONG)pen->en_ulID);
  EXPECT_EQ(rd.dmtType, 4);
  EXPECT_EQ(rd.fAmount, 20.0f);
  EXPECT_EQ(_pRecorder->rec_adDamage[1].slInflictor, -1);
  // Nothing to damage: nothing happens.
  pen->InflictDirectDamage(nullptr, penShooter, 4, 20.0f, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0));
  EXPECT_EQ(_pRecorder->rec_adDamage.size(), 2u);
}

TEST_F(PhysicsTest, ALivingThingDiesOnceThoughHitsGoOnBeforeItHandlesItsDeath) {
  // A blast and a direct hit of one rocket in one tick: both hurt it, only the first kills it.
  Level(Still("Body", "(0, 0, 0)", "  \"Health\" = 30\n") + Still("Shooter", "(5, 0, 0)"));
  CEntity *pen = Named("Body");
  for (FLOAT fAmount : {40.0f, 20.0f, 5.0f}) pen->InflictDirectDamage(pen, Named("Shooter"), 4, fAmount, FLOAT3D(0, 1, 0), FLOAT3D(-1, 0, 0));
  EXPECT_FLOAT_EQ(static_cast<CLiveEntity *>(pen)->GetHealth(), -35.0f);
  EXPECT_FLOAT_EQ(Prop<FLOAT>(pen, "Damage taken"), 65.0f);
  EXPECT_EQ(Prop<INDEX>(pen, "Deaths"), 1);
}

TEST_F(PhysicsTest, AThingThatIsNotAliveIsHurtOnlyWhileItHasHealth) {
  // A shot with health can be shot down, once; without health nothing touches it.
  Level(Still("Shot", "(0, 0, 0)", "  \"Health\" = 30\n  \"Alive\" = false\n") +
        Still("Crate", "(3, 0, 0)", "  \"Health\" = 0\n  \"Alive\" = false\n") + Still("Shooter", "(5, 0, 0)"));
  CEntity *pen = Named("Shot");
  CEntity *penCrate = Named("Crate");
  for (INDEX i = 0; i < 3; i++) pen->InflictDirectDamage(pen, Named("Shooter"), 4, 20.0f, FLOAT3D(0, 1, 0), FLOAT3D(-1, 0, 0));
  EXPECT_FLOAT_EQ(static_cast<CLiveEntity *>(pen)->GetHealth(), -10.0f);
  EXPECT_FLOAT_EQ(Prop<FLOAT>(pen, "Damage taken"), 40.0f);
  EXPECT_EQ(Prop<INDEX>(pen, "Deaths"), 1);
  pen->InflictDirectDamage(penCrate, Named("Shooter"), 4, 20.0f, FLOAT3D(0, 1, 0), FLOAT3D(-1, 0, 0));
  EXPECT_FLOAT_EQ(Prop<FLOAT>(penCrate, "Damage taken"), 0.0f);
  EXPECT_EQ(Prop<INDEX>(penCrate, "Deaths"), 0);
}

TEST_F(PhysicsTest, DamageAndEntitiesRecordWhoseHandlerDealtAndMadeThem) {
  // A body that explodes on touch deals the range damage and makes a body from its own handler; one
  // thrown at the floor hits it hard enough to be hurt by the impact.
  Level(Floor() + Body("Bomb", "(0, 3, 0)", "  \"On touch\" = 2\n") + Body("Near", "(1, 0, 0)") +
        Body("Spawner", "(8, 3, 0)", "  \"On touch\" = 3\n") +
        Body("Diver", "(-8, 3, 0)", "  \"Launch\" = (0, -40, 0)\n  \"Launch mode\" = 1\n"));
  const SLONG slBomb = (SLONG)Named("Bomb")->en_ulID, slSpawner = (SLONG)Named("Spawner")->en_ulID;
  const SLONG slDiver = (SLONG)Named("Diver")->en_ulID;
  _pRecorder->rec_adDamage.clear();
  m_pwo->RunTicks(20);
  BOOL bRangeByBomb = FALSE;
  INDEX ctDiverImpacts = 0;
  for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) {
    if (rd.bRange) bRangeByBomb = bRangeByBomb || rd.slBy == slBomb;
    else EXPECT_EQ(rd.slBy, -1) << "impacts come from the physics";
    if (!rd.bRange && rd.slTarget == slDiver) ctDiverImpacts++;
  }
  EXPECT_GT(ctDiverImpacts, 0) << "the diver's impact is recorded";
  EXPECT_TRUE(bRangeByBomb);
  ASSERT_FALSE(_pRecorder->rec_aeCreated.empty());
  EXPECT_EQ(_pRecorder->rec_aeCreated.front().slBy, -1) << "a level's entities";
  EXPECT_EQ(_pRecorder->rec_aeCreated.back().slBy, slSpawner);
}

// The impact of a move waits until the mover has handled the touch of that move; one that its touch
// ends is not hurt by it at all.
TEST_F(PhysicsTest, AMoverHandlesItsTouchBeforeTheImpactOfTheMove) {
  const std::string strDive = "  \"Launch\" = (0, -40, 0)\n  \"Launch mode\" = 1\n";
  Level(Floor() + Body("Diver", "(-8, 3, 0)", strDive) + Body("Vanisher", "(8, 3, 0)", strDive + "  \"On touch\" = 1\n"));
  CEntity *pen = Named("Diver");
  const SLONG slVanisher = (SLONG)Named("Vanisher")->en_ulID;
  _pRecorder->rec_adDamage.clear();
  m_pwo->RunTicks(20);
  EXPECT_FLOAT_EQ(Prop<FLOAT>(pen, "Health at first touch"), 100.0f);
  EXPECT_GT(Prop<FLOAT>(pen, "Damage taken"), 0.0f) << "the impact came after";
  EXPECT_FALSE(IsInWorld((ULONG)slVanisher));
  for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) EXPECT_NE(rd.slTarget, slVanisher);
}

TEST_F(PhysicsTest, FallingFastHurts) {
  Level(Floor() + Body("Jumper", "(0, 30, 0)") + Body("Feather", "(5, 30, 0)"));
  Mover("Feather")->SetPhysicsFlags(Mover("Feather")->GetPhysicsFlags() | EPF_NOIMPACT);
  m_pwo->RunTicks(60);
  // About 42 m/s at the ground, 20 of it harmless: some 22 x 20.
  EXPECT_GT(Prop<FLOAT>(Named("Jumper"), "Damage taken"), 100.0f);
  EXPECT_EQ(Prop<FLOAT>(Named("Feather"), "Damage taken"), 0.0f);
}

TEST_F(PhysicsTest, TeleportMovesAtOnceAndKillsWhatIsInTheWay) {
  Level(Still("Traveller", "(0, 0, 0)") + Still("Victim", "(20, 0, 0)") + Still("Wallflower", "(22, 0, 0)"));
  CEntity *pen = Named("Traveller");
  pen->Teleport(CPlacement3D(FLOAT3D(20, 0, 0.5f), ANGLE3D(90, 0, 0)), TRUE);
  EXPECT_EQ(Pos(pen), FLOAT3D(20, 0, 0.5f));
  EXPECT_EQ(pen->en_plLastPlacement, pen->GetPlacement());
  EXPECT_EQ(Prop<INDEX>(pen, "Teleports"), 1);
  EXPECT_EQ(Prop<INDEX>(Named("Victim"), "Deaths"), 1);
  EXPECT_EQ(Prop<INDEX>(Named("Wallflower"), "Deaths"), 0);
  pen->Teleport(CPlacement3D(FLOAT3D(22, 0, 0), ANGLE3D(0, 0, 0)), FALSE);
  EXPECT_EQ(Prop<INDEX>(Named("Wallflower"), "Deaths"), 0);
  // Both are recorded with where they went; made from outside any handler, by nobody.
  ASSERT_EQ(_pRecorder->rec_atTeleports.size(), 2u);
  EXPECT_EQ(_pRecorder->rec_atTeleports[0].slID, (SLONG)pen->en_ulID);
  EXPECT_EQ(_pRecorder->rec_atTeleports[0].slBy, -1);
  EXPECT_EQ(_pRecorder->rec_atTeleports[0].vPosition, FLOAT3D(20, 0, 0.5f));
  EXPECT_EQ(_pRecorder->rec_atTeleports[1].vPosition, FLOAT3D(22, 0, 0));
}

// A destroyed parent can be freed while the child lives on: the child is left without one.
TEST_F(PhysicsTest, ADestroyedEntityTakesNoChildren) {
  Level(Body("Parent", "(0, 0, 0)", "  \"Physics\" = 0\n") + Body("Child", "(0, 2, -1)", "  \"Physics\" = 0\n"));
  CEntity *penChild = Named("Child");
  {
    CEntityPointer penParent = Named("Parent");
    penParent->Destroy();
    m_pwo->RunTick();
    penChild->SetParent(penParent);
    EXPECT_EQ(penChild->GetParent(), nullptr);
  }
  // The parent is freed now; the child still moves and goes without touching it.
  m_pwo->RunTick();
  penChild->Destroy();
  m_pwo->RunTick();
}

TEST_F(PhysicsTest, ChildrenKeepTheirPlaceOnTheParent) {
  Level(Body("Parent", "(0, 0, 0)", "  \"Physics\" = 0x200\n  \"Collision\" = 0\n") +
        Body("Child", "(0, 2, -1)", "  \"Physics\" = 0\n  \"Collision\" = 0\n"));
  CMovableEntity *penParent = Mover("Parent");
  CEntity *penChild = Named("Child");
  penChild->SetParent(penParent);
  penParent->SetDesiredTranslation(FLOAT3D(0, 0, -10));
  penParent->SetDesiredRotation(ANGLE3D(90, 0, 0));
  m_pwo->RunTicks(20);
  // The parent went 10 m forward while turning a quarter; the child stays 2 up and 1 ahead of it.
  FLOAT3D vExpected = FLOAT3D(0, 2, -1);
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, penParent->GetPlacement().pl_OrientationAngle);
  vExpected = Pos(penParent) + m * vExpected;
  EXPECT_VEC_NEAR(Pos(penChild), vExpected, 1e-4f);
  EXPECT_NEAR(penChild->GetPlacement().pl_OrientationAngle(1), 90.0f, 1e-3f);
}

TEST_F(PhysicsTest, NoNumberTurnsIntoANaN) {
  Level(Body("Body", "(0, 5, 0)"));
  CMovableEntity *pen = Mover("Body");
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  pen->GiveImpulseTranslationAbsolute(FLOAT3D(fNaN, 0, 0));
  pen->LaunchAsFreeProjectile(FLOAT3D(0, fNaN, 0), nullptr);
  FLOAT3D vSpeed(0, 0, 0);
  // A jump with no direction: the strength goes nowhere.
  pen->FakeJump(vSpeed, FLOAT3D(0, 0, 0), 20.0f, 0.0f, 1.0f, 200.0f, 0.5);
  EXPECT_TRUE(IsFinite(vSpeed));
  ASSERT_EQ(_pRecorder->rec_ajJumps.size(), 1u);
  EXPECT_TRUE(IsFinite(_pRecorder->rec_ajJumps[0].vVelocity));
  pen->SetDesiredTranslation(FLOAT3D(0, fNaN, 0));
  pen->en_fDensity = 0;
  m_pwo->RunTicks(5);
  EXPECT_TRUE(IsFinite(Pos(pen)));
  EXPECT_TRUE(IsFinite(pen->en_vCurrentTranslationAbsolute));
  FLOAT3D vDir(0, 0, 0);
  EXPECT_EQ(vDir.Normalize(), FLOAT3D(0, 0, 0));
  pen->InflictRangeDamage(pen, 1, 10.0f, FLOAT3D(fNaN, 0, 0), 1, 2);
  pen->Teleport(CPlacement3D(FLOAT3D(fNaN, 0, 0), ANGLE3D(0, 0, 0)), TRUE);
  EXPECT_TRUE(IsFinite(Pos(pen)));
  EXPECT_TRUE(_pRecorder->rec_atTeleports.empty());
}

// So far out that the index's margin is lost in the float: the region still has cells along both axes.
TEST_F(PhysicsTest, ABodySoFarOutThatTheMarginVanishesStillMoves) {
  Level(Body("Far", "(0, 0, 1.78e31)") + Body("Near", "(1, 5, 0)"));
  m_pwo->RunTicks(3);
  EXPECT_TRUE(IsFinite(Pos(Named("Far"))));
  EXPECT_LT(Pos(Named("Near"))(2), 5.0f);
}

TEST_F(PhysicsTest, FakeJumpThrowsOffTheGround) {
  Level(Floor() + Body("Jumper", "(0, 0, 0)", "  \"Desired\" = (0, 0, -4)\n"));
  CMovableEntity *pen = Mover("Jumper");
  m_pwo->RunTicks(5);
  ASSERT_NE(pen->GetReference(), nullptr);
  FLOAT3D vDir;
  AnglesToDirectionVector(ANGLE3D(0, 90, 0), vDir);
  const INDEX iTick = _pTimer->tm_iTick;
  pen->FakeJump(pen->en_vCurrentTranslationAbsolute, vDir, 20.0f, 0.0f, 1.0f, 200.0f, 5.0);
  EXPECT_VEC_NEAR(pen->en_vCurrentTranslationAbsolute, FLOAT3D(0, 20, 0), 1e-4f);
  EXPECT_EQ(pen->GetReference(), nullptr);
  // The throw is recorded with the velocity it gave.
  ASSERT_EQ(_pRecorder->rec_ajJumps.size(), 1u);
  EXPECT_EQ(_pRecorder->rec_ajJumps[0].iTick, iTick);
  EXPECT_EQ(_pRecorder->rec_ajJumps[0].slID, (SLONG)pen->en_ulID);
  EXPECT_VEC_NEAR(_pRecorder->rec_ajJumps[0].vVelocity, FLOAT3D(0, 20, 0), 1e-4f);
  m_pwo->RunTicks(10);
  // No control while it flies: it keeps going straight up.
  EXPECT_GT(Pos(pen)(2), 5.0f);
  EXPECT_NEAR(pen->en_vCurrentTranslationAbsolute(3), 0.0f, 1e-5f);
}

}  // namespace
