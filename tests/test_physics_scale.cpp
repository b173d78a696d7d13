// Geometry and the index at the scale of real levels: solids of many faces, geometry far from the origin
// and beyond the world's range, the index's region, and what the index must notice without being told.
#include "PhysicsHarness.h"
#include <Engine/Physics/PhysicsWorld.h>
#include <cmath>

namespace {

std::string Face(const FLOAT3D &n, const FLOAT3D &p) {
  char str[200];
  snprintf(str, sizeof(str), "    face (%.7g, %.7g, %.7g) (%.9g, %.9g, %.9g)\n", n(1), n(2), n(3), p(1), p(2), p(3));
  return str;
}

// An upright prism of ctSides around the y axis at vCentre: faces at distance fRadius, caps at +-fHalf.
std::string Prism(const FLOAT3D &vCentre, INDEX ctSides, FLOAT fRadius, FLOAT fHalf) {
  std::string str = "  solid\n";
  for (INDEX i = 0; i < ctSides; i++) {
    const double a = 2 * M_PI * i / ctSides;
    const FLOAT3D n((FLOAT)std::cos(a), 0, (FLOAT)std::sin(a));
    str += Face(n, vCentre + n * fRadius);
  }
  str += Face(FLOAT3D(0, 1, 0), vCentre + FLOAT3D(0, fHalf, 0));
  str += Face(FLOAT3D(0, -1, 0), vCentre - FLOAT3D(0, fHalf, 0));
  return str + "  end\n";
}

// Faces touching a ball of fRadius at vCentre, their normals spread evenly over the sphere.
std::vector<FLOAT3D> RoundNormals(INDEX ctFaces) {
  std::vector<FLOAT3D> an;
  const double dGolden = M_PI * (3.0 - std::sqrt(5.0));
  for (INDEX i = 0; i < ctFaces; i++) {
    const double y = 1.0 - 2.0 * (i + 0.5) / ctFaces, r = std::sqrt(1.0 - y * y), a = dGolden * i;
    an.push_back(FLOAT3D((FLOAT)(std::cos(a) * r), (FLOAT)y, (FLOAT)(std::sin(a) * r)));
  }
  return an;
}
std::string RoundSolid(const FLOAT3D &vCentre, INDEX ctFaces, FLOAT fRadius) {
  std::string str = "  solid\n";
  for (const FLOAT3D &n : RoundNormals(ctFaces)) str += Face(n, vCentre + n * fRadius);
  return str + "  end\n";
}

std::string Brush(const char *strName, const std::string &strLines, const char *strAt = nullptr) {
  std::string str = std::string("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"") + strName + "\"\n" + strLines;
  if (strAt != nullptr) str += std::string("  at ") + strAt + "\n";
  return str + "end\n";
}
std::string Body(const char *strName, const FLOAT3D &v, const std::string &strLines = "") {
  char str[200];
  snprintf(str, sizeof(str), "  at (%.9g, %.9g, %.9g)\n", v(1), v(2), v(3));
  return std::string("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"") + strName + "\"\n" + strLines + str + "end\n";
}

std::vector<std::string> Warnings() {
  std::vector<std::string> astr;
  for (const CTString &str : _pRecorder->rec_astrWarnings) astr.push_back(str.c_str());
  return astr;
}

// ---- solids of many faces

// A closed convex solid: every face kept, every corner on its face and behind all the others, every
// polygon anticlockwise seen from the front, and corners, edges and faces as a closed surface counts them.
void ExpectClosedConvex(const CBrushSolid &bso, size_t ctFaces, FLOAT fTolerance) {
  ASSERT_EQ(bso.bso_abpoPolygons.size(), ctFaces);
  std::vector<FLOAT3D> avCorners;
  size_t ctEdgeEnds = 0, ctBackwards = 0;
  FLOAT fOffFace = 0, fOutside = -1e9f;
  for (const CBrushPolygon &bpo : bso.bso_abpoPolygons) {
    const std::vector<FLOAT3D> &av = bpo.bpo_avVertices;
    ASSERT_GE(av.size(), 3u);
    ctEdgeEnds += av.size();
    FLOAT3D vArea(0, 0, 0);
    for (size_t i = 0; i < av.size(); i++) vArea += (av[i] - av[0]) * (av[(i + 1) % av.size()] - av[0]);
    if (!(vArea % bpo.bpo_plPlane.Normal() > 0)) ctBackwards++;
    for (const FLOAT3D &v : av) {
      fOffFace = std::max(fOffFace, std::fabs(bpo.bpo_plPlane.PointDistance(v)));
      BOOL bKnown = FALSE;
      for (const FLOAT3D &vKnown : avCorners) {
        if ((vKnown - v).Length() < fTolerance) { bKnown = TRUE; break; }
      }
      if (!bKnown) avCorners.push_back(v);
    }
  }
  for (const FLOAT3D &v : avCorners) {
    for (const CBrushPolygon &bpo : bso.bso_abpoPolygons) fOutside = std::max(fOutside, bpo.bpo_plPlane.PointDistance(v));
  }
  EXPECT_EQ(ctBackwards, 0u) << "polygons that turn the wrong way";
  EXPECT_LT(fOffFace, fTolerance);
  EXPECT_LT(fOutside, fTolerance);
  EXPECT_EQ((INDEX)avCorners.size() - (INDEX)(ctEdgeEnds / 2) + (INDEX)ctFaces, 2);
}

TEST_F(PhysicsTest, RoundSolidsOfManyFacesKeepEveryFaceAndCloseExactly) {
  for (INDEX ctFaces : {64, 300, 1024}) {
    SCOPED_TRACE(ctFaces);
    NewWorld();
    Level(Brush("Ball", RoundSolid(FLOAT3D(3, 4, 5), ctFaces, 2.0f)));
    EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
    const CBrush *pbr = Named("Ball")->GetBrush();
    ASSERT_NE(pbr, nullptr);
    ASSERT_EQ(pbr->br_abso.size(), 1u);
    ExpectClosedConvex(pbr->br_abso[0], (size_t)ctFaces, 1e-4f);
    // Round, so it fills its box: the ball it touches fits in, and the box is no bigger than the corners.
    const FLOATaabbox3D &box = pbr->br_abso[0].bso_boxBoundingBox;
    for (int i = 1; i <= 3; i++) {
      EXPECT_LT(box.Size()(i), 4.0f * 1.2f);
      EXPECT_GT(box.Size()(i), 4.0f);
    }
  }
}

// Six faces that are no box (a cube turned about y, and a slab with a sloping end) take the general way.
TEST_F(PhysicsTest, SixFacesThatAreNoBoxMakeTheirSolid) {
  const FLOAT s = Sin(30.0f), c = Cos(30.0f);
  std::string strTurned = "  solid\n";
  for (const FLOAT3D &n : {FLOAT3D(c, 0, s), FLOAT3D(-c, 0, -s), FLOAT3D(-s, 0, c), FLOAT3D(s, 0, -c), FLOAT3D(0, 1, 0), FLOAT3D(0, -1, 0)}) {
    strTurned += Face(n, n * 2.0f);
  }
  const std::string strSloped = "  solid\n" + Face(FLOAT3D(1, 0, 0), FLOAT3D(10, 0, 0)) + Face(FLOAT3D(-1, 0, 0), FLOAT3D(-10, 0, 0)) +
                                Face(FLOAT3D(0, 1, 0), FLOAT3D(0, 1, 0)) + Face(FLOAT3D(0, -1, 0), FLOAT3D(0, -1, 0)) +
                                Face(FLOAT3D(0, 0, -1), FLOAT3D(0, 0, -5)) + Face(FLOAT3D(0, 0.6f, 0.8f), FLOAT3D(0, 0, 5));
  Level(Brush("Turned", strTurned + "  end\n") + Brush("Sloped", strSloped + "  end\n"));
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  for (const char *strName : {"Turned", "Sloped"}) {
    SCOPED_TRACE(strName);
    ASSERT_NE(Named(strName)->GetBrush(), nullptr);
    ASSERT_EQ(Named(strName)->GetBrush()->br_abso.size(), 1u);
    ExpectClosedConvex(Named(strName)->GetBrush()->br_abso[0], 6, 1e-4f);
  }
  // The turned cube reaches its corners, 2 * sqrt(2) out along its diagonals.
  const FLOATaabbox3D &box = Named("Turned")->GetBrush()->br_abso[0].bso_boxBoundingBox;
  EXPECT_NEAR(box.Max()(1), 2.0f * (c + s), 1e-4f);
  EXPECT_NEAR(box.Max()(2), 2.0f, 1e-5f);
}

struct PrismCase {
  const char *strName;
  FLOAT3D vCentre;
};

class Prisms : public PhysicsTest, public ::testing::WithParamInterface<PrismCase> {};

// The corners of a regular prism are known: the same solid wherever it stands, to what the level's numbers
// hold there (a float's step, magnified where two sides that meet at a shallow angle cross).
TEST_P(Prisms, APrismOfManySidesHasItsCornersWhereTheyBelong) {
  const PrismCase &c = GetParam();
  const INDEX ctSides = 60;
  const FLOAT fRadius = 8.0f, fHalf = 1.5f;
  Level(Brush("Prism", Prism(c.vCentre, ctSides, fRadius, fHalf)));
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  ASSERT_NE(Named("Prism")->GetBrush(), nullptr);
  ASSERT_EQ(Named("Prism")->GetBrush()->br_abso.size(), 1u);
  const CBrushSolid &bso = Named("Prism")->GetBrush()->br_abso[0];
  const FLOAT fStep = std::max(1e-6f, c.vCentre.MaxNorm() * 1.2e-7f);
  ExpectClosedConvex(bso, (size_t)ctSides + 2, std::max(1e-4f, fStep * 4));
  // Side i runs between the corners half a side to either hand, each at radius / cos(180 / sides).
  const double dCorner = fRadius / std::cos(M_PI / ctSides);
  const FLOAT fCornerTolerance = std::max(1e-4f, 4 * fStep / (FLOAT)std::sin(M_PI / ctSides));
  for (INDEX i = 0; i < ctSides; i++) {
    const std::vector<FLOAT3D> &av = bso.bso_abpoPolygons[(size_t)i].bpo_avVertices;
    ASSERT_EQ(av.size(), 4u) << "side " << i;
    for (int iHand = -1; iHand <= 1; iHand += 2) {
      const double a = 2 * M_PI * i / ctSides + iHand * M_PI / ctSides;
      for (FLOAT fY : {-fHalf, fHalf}) {
        const FLOAT3D vExpected = c.vCentre + FLOAT3D((FLOAT)(std::cos(a) * dCorner), fY, (FLOAT)(std::sin(a) * dCorner));
        FLOAT fNearest = 1e9f;
        for (const FLOAT3D &v : av) fNearest = std::min(fNearest, (v - vExpected).Length());
        EXPECT_LT(fNearest, fCornerTolerance) << "side " << i;
      }
    }
  }
  EXPECT_EQ(bso.bso_abpoPolygons[(size_t)ctSides].bpo_avVertices.size(), (size_t)ctSides);
  EXPECT_EQ(bso.bso_abpoPolygons[(size_t)ctSides + 1].bpo_avVertices.size(), (size_t)ctSides);
}

INSTANTIATE_TEST_SUITE_P(Places, Prisms,
                         ::testing::Values(PrismCase{"AtTheOrigin", FLOAT3D(0, 0, 0)},
                                           PrismCase{"TenKilometresOut", FLOAT3D(10000, 0, -3000)},
                                           PrismCase{"HighAndFar", FLOAT3D(-15000, 2000, 15000)}),
                         [](const auto &info) { return std::string(info.param.strName); });

TEST_F(PhysicsTest, ASolidOfMoreFacesThanASolidMayHaveIsLeftOut) {
  std::string str = "  solid\n";
  for (const FLOAT3D &n : RoundNormals(MAX_SOLID_FACES + 1)) str += Face(n, n * 2.0f);
  Level(Brush("Too round", str + "  end\n  box (-5, -1, -5)-(5, 0, 5)\n"));
  const std::vector<std::string> astr = Warnings();
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_EQ(astr[0], "Levels\\Test.lvl:4: the solid has 1025 faces, more than the 1024 a solid may have; it is left out");
  // The rest of the brush is there.
  ASSERT_EQ(Named("Too round")->GetBrush()->br_abso.size(), 1u);
  EXPECT_EQ(Named("Too round")->GetBrush()->br_abso[0].bso_iLine, 4 + (MAX_SOLID_FACES + 1) + 2);
}

// A sweep uses every face of a solid, also of one with more faces than the sweep keeps at hand.
TEST_F(PhysicsTest, ABodyStopsAtEveryFaceOfASolidOfManyFaces) {
  const INDEX ctFaces = 96;
  const std::vector<FLOAT3D> an = RoundNormals(ctFaces);
  for (INDEX iFace : {0, 57, 58, 70, 95}) {
    SCOPED_TRACE(iFace);
    NewWorld();
    const FLOAT3D &n = an[(size_t)iFace];
    // A small box flying straight at the face from 6 m out, stopping where it meets the solid.
    char strLines[300];
    snprintf(strLines, sizeof(strLines),
             "  \"Physics\" = 0xA0000260\n  \"Desired\" = (%.7g, %.7g, %.7g)\n  collision (-0.1, -0.1, -0.1)-(0.1, 0.1, 0.1)\n",
             -n(1) * 5, -n(2) * 5, -n(3) * 5);
    Level(Brush("Ball", RoundSolid(FLOAT3D(0, 0, 0), ctFaces, 3.0f)) + Body("Shot", n * 6.0f, strLines));
    CEntity *penShot = Named("Shot");
    m_pwo->RunTicks(40);
    EXPECT_GE(Prop<INDEX>(penShot, "Touches"), 1);
    EXPECT_EQ(Prop<CEntityPointer>(penShot, "Last other").ep_pen, Named("Ball"));
    // Still in front of the face it flew at, its box's nearest corner on the face.
    const FLOAT fSupport = 0.1f * (std::fabs(n(1)) + std::fabs(n(2)) + std::fabs(n(3)));
    EXPECT_NEAR(n % Pos(penShot) - 3.0f, fSupport, 0.01f);
  }
}

// ---- far from the origin

struct FarFloorCase {
  const char *strName;
  FLOAT3D vAt;
};

class FarFloors : public PhysicsTest, public ::testing::WithParamInterface<FarFloorCase> {};

TEST_P(FarFloors, AFloorFarFromTheOriginHoldsABodyThatFallsAndWalksOnIt) {
  const FarFloorCase &c = GetParam();
  char strBox[200];
  snprintf(strBox, sizeof(strBox), "  box (%.9g, %.9g, %.9g)-(%.9g, %.9g, %.9g)\n", c.vAt(1) - 50, c.vAt(2) - 1, c.vAt(3) - 50,
           c.vAt(1) + 50, c.vAt(2), c.vAt(3) + 50);
  Level(Brush("Floor", strBox) + Body("Body", c.vAt + FLOAT3D(0, 5, 0)));
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  ASSERT_NE(Named("Floor")->GetBrush(), nullptr);
  ASSERT_EQ(Named("Floor")->GetBrush()->br_abso.size(), 1u);
  CMovableEntity *pen = Mover("Body");
  m_pwo->RunTicks(30);
  EXPECT_EQ(pen->GetReference(), Named("Floor"));
  EXPECT_GE(Pos(pen)(2), c.vAt(2));
  EXPECT_NEAR(Pos(pen)(2), c.vAt(2), 0.01f);
  // And walks along it, 5 m/s for a second.
  pen->SetDesiredTranslation(FLOAT3D(0, 0, -5));
  m_pwo->RunTicks(20);
  EXPECT_EQ(pen->GetReference(), Named("Floor"));
  EXPECT_NEAR(Pos(pen)(2), c.vAt(2), 0.01f);
  EXPECT_NEAR(Pos(pen)(3), c.vAt(3) - 5.0f, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Places, FarFloors,
                         ::testing::Values(FarFloorCase{"AtTheOrigin", FLOAT3D(0, 0, 0)},
                                           FarFloorCase{"TenKilometresEast", FLOAT3D(10000, 0, 0)},
                                           FarFloorCase{"NearTheEdgeOfTheRange", FLOAT3D(-16000, 300, 16000)}),
                         [](const auto &info) { return std::string(info.param.strName); });

TEST_F(PhysicsTest, GeometryBeyondTheWorldsRangeIsLeftOutWithAWarning) {
  Level(Brush("World",
              "  box (-50, -1, -50)-(50, 0, 50)\n"             // 4: kept
              "  box (16000, 0, 0)-(16500, 1, 1)\n"           // 5: reaches beyond
              "  solid\n"                                     // 6: beyond, below
              "    face (0, -1, 0) (0, -20000, 0)\n"
              "    face (0, 1, 0) (0, -19999, 0)\n"
              "    face (1, 0, 0) (1, 0, 0)\n"
              "    face (-1, 0, 0) (-1, 0, 0)\n"
              "    face (0, 0, 1) (0, 0, 1)\n"
              "    face (0, 0, -1) (0, 0, -1)\n"
              "  end\n"
              "  sector (-50, 0, -50)-(50, 20, 50)\n"         // 14: kept
              "  sector (0, 0, 0)-(10, 10, 17000) content 1\n")  // 15: beyond
        +
        // Within range in its own frame, beyond it where the entity stands: turned a quarter to its left,
        // its +x runs along world -z.
        Brush("Far", "  box (0, 0, 0)-(2000, 1, 1)\n", "(0, 0, -15000) (90, 0, 0)") + Body("Body", FLOAT3D(0, 3, 0)));
  const std::vector<std::string> astrExpected = {
      "Levels\\Test.lvl:5: the box reaches beyond the world's range (16384 m from the origin along each axis); it is left out",
      "Levels\\Test.lvl:6: the solid reaches beyond the world's range (16384 m from the origin along each axis); it is left out",
      "Levels\\Test.lvl:15: the sector reaches beyond the world's range (16384 m from the origin along each axis); it is left out",
      "Levels\\Test.lvl:19: the box reaches beyond the world's range (16384 m from the origin along each axis); it is left out",
  };
  EXPECT_EQ(Warnings(), astrExpected);
  const CBrush *pbr = Named("World")->GetBrush();
  ASSERT_NE(pbr, nullptr);
  ASSERT_EQ(pbr->br_abso.size(), 1u);
  ASSERT_EQ(pbr->br_absc.size(), 1u);
  EXPECT_EQ(pbr->br_absc[0].bsc_iLine, 14);
  EXPECT_EQ(Named("Far")->GetBrush(), nullptr);
  // What is left works.
  m_pwo->RunTicks(30);
  EXPECT_EQ(Mover("Body")->GetReference(), Named("World"));
}

// ---- the index

BOOL InRegion(CWorld &wo, const FLOAT3D &v) {
  const FLOATaabbox3D &box = PhysicsOf(&wo).pw_boxRegion;
  return v(1) >= box.minvect(1) && v(1) <= box.maxvect(1) && v(3) >= box.minvect(3) && v(3) <= box.maxvect(3);
}

// Entities without geometry spread over kilometres: the index covers them all once the level stands, grows
// for one that comes later outside it, and keeps aside only what lies beyond the world's range, where
// queries still find it.
TEST_F(PhysicsTest, TheIndexCoversWhatTheLevelHoldsAndGrowsForWhatComesLater) {
  std::string strLevel;
  const FLOAT3D av[] = {FLOAT3D(0, 0, 0), FLOAT3D(3000, 0, 0), FLOAT3D(-2000, 50, 2500), FLOAT3D(500, 0, -4000)};
  for (size_t i = 0; i < std::size(av); i++) strLevel += Body(("Still " + std::to_string(i)).c_str(), av[i], "  \"Physics\" = 0\n");
  Level(strLevel);
  for (const FLOAT3D &v : av) EXPECT_TRUE(InRegion(*m_pwo, v)) << v(1) << " " << v(3);

  CEntityPointer penLater = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(9000, 0, 12000), ANGLE3D(0, 0, 0)));
  Prop<INDEX>(penLater, "Physics") = 0;
  penLater->Initialize();
  EXPECT_TRUE(InRegion(*m_pwo, FLOAT3D(9000, 0, 12000)));
  for (const FLOAT3D &v : av) EXPECT_TRUE(InRegion(*m_pwo, v));
  // Moved further out, still within the range.
  penLater->SetPlacement(CPlacement3D(FLOAT3D(-16000, 0, -16000), ANGLE3D(0, 0, 0)));
  EXPECT_TRUE(InRegion(*m_pwo, FLOAT3D(-16000, 0, -16000)));

  CEntityPointer penBeyond = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(40000, 0, 0), ANGLE3D(0, 0, 0)));
  Prop<INDEX>(penBeyond, "Physics") = 0;
  penBeyond->Initialize();
  EXPECT_FALSE(InRegion(*m_pwo, FLOAT3D(40000, 0, 0)));
  FLOATaabbox3D boxAround(FLOAT3D(40000, 1, 0));
  boxAround.Expand(3);
  std::vector<CEntity *> apen;
  PhysicsOf(m_pwo.get()).EntitiesInBox(boxAround, apen);
  ASSERT_EQ(apen.size(), 1u);
  EXPECT_EQ(apen[0], penBeyond.ep_pen);
  CCastRay cr(nullptr, FLOAT3D(39990, 1, 0), FLOAT3D(40010, 1, 0));
  m_pwo->CastRay(cr);
  EXPECT_EQ(cr.cr_penHit, penBeyond.ep_pen);
  // And one within the region still meets everything as before.
  CCastRay crNear(nullptr, FLOAT3D(-16010, 1, -16000), FLOAT3D(-15990, 1, -16000));
  m_pwo->CastRay(crNear);
  EXPECT_EQ(crNear.cr_penHit, penLater.ep_pen);
}

// A body placed in a pool before the brush that holds the pool has started knows the water from the first
// tick, as the same world saved and loaded does.
TEST_F(PhysicsTest, ABodyInAPoolKnowsTheWaterWhateverStartedFirst) {
  m_pwo->GetTables().wt_actContents[1].ct_fDensity = 1000;
  Level(Body("Sitter", FLOAT3D(0, 0, 0)) +
        Brush("Pool", "  box (-10, -1, -10)-(10, 0, 10)\n  sector (-10, 0, -10)-(10, 5, 10) content 1\n"));
  CMovableEntity *pen = Mover("Sitter");
  m_pwo->RunTick();
  EXPECT_EQ(pen->en_iDnContent, 1);
  EXPECT_EQ(pen->en_iUpContent, 1);
  EXPECT_NEAR(pen->en_fImmersionFactor, 1.0f, 1e-6f);
  EXPECT_EQ(pen->GetReference(), Named("Pool"));

  CTMemoryStream strm;
  m_pwo->Save_t(strm);
  std::vector<std::string> astrOriginal;
  for (INDEX i = 0; i < 10; i++) {
    m_pwo->RunTick();
    astrOriginal.push_back(std::to_string(pen->en_fImmersionFactor) + " " + std::to_string(Pos(pen)(2)) + " " +
                           std::to_string(pen->en_vCurrentTranslationAbsolute(2)));
  }
  NewWorld();
  m_pwo->GetTables().wt_actContents[1].ct_fDensity = 1000;
  strm.SetPos_t(0);
  m_pwo->Load_t(strm);
  pen = Mover("Sitter");
  for (INDEX i = 0; i < 10; i++) {
    m_pwo->RunTick();
    EXPECT_EQ(std::to_string(pen->en_fImmersionFactor) + " " + std::to_string(Pos(pen)(2)) + " " +
                  std::to_string(pen->en_vCurrentTranslationAbsolute(2)),
              astrOriginal[(size_t)i])
        << "tick " << i;
  }
}

// The engine is not told when a model object gets other data or another stretch: the index sees the new
// box at the next tick's moving phases, and a ray then meets it.
TEST_F(PhysicsTest, AModelThatChangesUntoldIsSeenAtTheNextTick) {
  CModelData md;
  md.md_aBoxes = {{"Tall", FLOATaabbox3D(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 3, 0.5f))}};
  _pAssets->RegisterModel("Models\\Test\\Tall.mdl", md);
  Level(Body("Post", FLOAT3D(0, 0, 0), "  \"Physics\" = 0\n"));
  CEntity *pen = Named("Post");
  auto RayMeets = [&](FLOAT fHeight) {
    CCastRay cr(nullptr, FLOAT3D(-5, fHeight, 0), FLOAT3D(5, fHeight, 0));
    m_pwo->CastRay(cr);
    return cr.cr_penHit == pen;
  };
  m_pwo->RunTick();
  EXPECT_TRUE(RayMeets(1.5f));
  EXPECT_FALSE(RayMeets(2.5f));
  pen->GetModelObject()->SetData_t("Models\\Test\\Tall.mdl");
  m_pwo->RunTick();
  EXPECT_TRUE(RayMeets(2.5f));
  EXPECT_FALSE(RayMeets(4.5f));
  pen->GetModelObject()->StretchModel(FLOAT3D(1, 2, 1));
  m_pwo->RunTick();
  EXPECT_TRUE(RayMeets(4.5f));
  EXPECT_FALSE(RayMeets(6.5f));
  // Every other way a model's box changes is seen as well.
  pen->GetModelObject()->StretchSingleModel(FLOAT3D(1, 3, 1));
  m_pwo->RunTick();
  EXPECT_TRUE(RayMeets(8.5f));
  EXPECT_FALSE(RayMeets(9.5f));
  CModelObject moOther;
  moOther.SetData_t("Models\\Test\\Tall.mdl");
  pen->GetModelObject()->Synchronize(moOther);
  m_pwo->RunTick();
  EXPECT_TRUE(RayMeets(2.5f));
  EXPECT_FALSE(RayMeets(3.5f));
  moOther.StretchModel(FLOAT3D(1, 0.5f, 1));
  pen->GetModelObject()->Copy(moOther);
  m_pwo->RunTick();
  EXPECT_TRUE(RayMeets(1.25f));
  EXPECT_FALSE(RayMeets(1.75f));
  CTMemoryStream strm;
  moOther.StretchModel(FLOAT3D(1, 2, 1));
  moOther.Write_t(strm);
  strm.SetPos_t(0);
  pen->GetModelObject()->Read_t(strm);
  m_pwo->RunTick();
  EXPECT_TRUE(RayMeets(5.5f));
  EXPECT_FALSE(RayMeets(6.5f));
}

}  // namespace

namespace {

// Solids at many heights and of many cells (a floor, a long kerb, a high ledge, a post, a turned prism, all
// of one brush) with bodies standing and hanging among them: what a sweep meets must not depend on which
// nearby items were gathered for it, and the gathering must hold everything that meets the box once.
class Sweeps : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Level(Brush("World", "  box (-20, -1, -20)-(20, 0, 20)\n  box (-18, 0, 3)-(18, 0.5, 4)\n"
                         "  box (2, 4, -6)-(9, 5, 6)\n  box (-3, 0, -3)-(-2.5, 8, -2.5)\n" +
                             Prism(FLOAT3D(-8, 2.5f, 0), 7, 1.5f, 1.0f)) +
          Body("Standing", FLOAT3D(5, 0, -10), "  \"Physics\" = 0\n") +
          Body("Hanging", FLOAT3D(-12, 6, 8), "  \"Physics\" = 0\n  \"Collision\" = " + std::to_string(ECF_MODEL_PASSMODELS) + "\n"));
    m_pwo->RunTick();
  }
};

std::vector<const CGridItem *> MeetingItems(CWorld &wo, const FLOATaabbox3D &box) {
  std::vector<const CGridItem *> apgi;
  wo.ForEachEntity([&](CEntity *pen) {
    if (pen->en_pplLink != nullptr && pen->en_pplLink->gi_box.HasContactWith(box)) apgi.push_back(pen->en_pplLink);
    if (pen->en_pbrBrush == nullptr) return;
    for (const CBrushSolid &bso : pen->en_pbrBrush->br_abso) {
      const CGridItem *pgi = static_cast<const CGridItem *>(bso.bso_pvGridItem);
      if (pgi != nullptr && pgi->gi_box.HasContactWith(box)) apgi.push_back(pgi);
    }
  });
  return apgi;
}

std::string Described(const CTraceHit &th, std::vector<CTracePass> atp) {
  std::sort(atp.begin(), atp.end(), [](const CTracePass &a, const CTracePass &b) {
    return a.tp_uqKey != b.tp_uqKey ? a.tp_uqKey < b.tp_uqKey : a.tp_fFraction < b.tp_fFraction;
  });
  char str[300];
  snprintf(str, sizeof(str), "%d %.9g %s %p (%.9g %.9g %.9g) %.9g", (int)th.th_bHit, th.th_fFraction,
           th.th_penHit != nullptr ? th.th_penHit->GetName().c_str() : "-", (const void *)th.th_pbpoHit,
           th.th_vNormal(1), th.th_vNormal(2), th.th_vNormal(3), th.th_fPlaneDistance);
  std::string strOut = str;
  for (const CTracePass &tp : atp) strOut += " pass " + std::to_string(tp.tp_uqKey) + "@" + std::to_string(tp.tp_fFraction);
  return strOut;
}

TEST_F(Sweeps, ASweepMeetsTheSameWhateverNearbyItemsWereGatheredForIt) {
  CPhysicsWorld &pw = PhysicsOf(m_pwo.get());
  const FLOAT3D avHalf[] = {FLOAT3D(0.25f, 0.25f, 0.25f), FLOAT3D(0.5f, 1, 0.5f), FLOAT3D(2, 0.1f, 0.3f)};
  const FLOAT3D avDelta[] = {FLOAT3D(6, 0, 0), FLOAT3D(-3, -4, 1), FLOAT3D(0, 9, 0), FLOAT3D(0.5f, -0.2f, -7),
                             FLOAT3D(11, 3, 5), FLOAT3D(0, -0.01f, 0)};
  size_t ctAll = 0, ctByHeight = 0, ctHits = 0;
  for (INDEX x = -16; x <= 16; x += 4) {
    for (INDEX z = -14; z <= 14; z += 4) {
      for (FLOAT y : {0.3f, 1.2f, 3.6f, 5.5f, 7.9f}) {
        for (const FLOAT3D &vHalf : avHalf) {
          for (const FLOAT3D &vDelta : avDelta) {
            const FLOAT3D c((FLOAT)x + 0.37f, y, (FLOAT)z - 0.21f);
            FLOATaabbox3D boxNear(c - vHalf, c + vHalf);
            boxNear |= FLOATaabbox3D(c + vDelta - vHalf, c + vDelta + vHalf);
            boxNear.Expand(0.6f);
            std::vector<CGridItem *> apgiAll, apgiByHeight;
            pw.Candidates(boxNear, apgiAll, FALSE);
            pw.Candidates(boxNear, apgiByHeight, TRUE);
            // Whatever meets the box is gathered both ways, and nothing twice.
            for (const CGridItem *pgi : MeetingItems(*m_pwo, boxNear)) {
              EXPECT_EQ(std::count(apgiAll.begin(), apgiAll.end(), pgi), 1);
              EXPECT_EQ(std::count(apgiByHeight.begin(), apgiByHeight.end(), pgi), 1);
            }
            for (const CGridItem *pgi : apgiAll) EXPECT_EQ(std::count(apgiAll.begin(), apgiAll.end(), pgi), 1);
            // So do the queries for solids and entities in a box.
            std::vector<CBrushSolid *> apbsoMeeting, apbso;
            std::vector<CEntity *> apenMeeting, apen;
            for (const CGridItem *pgi : MeetingItems(*m_pwo, boxNear)) {
              if (pgi->gi_pbso != nullptr) apbsoMeeting.push_back(pgi->gi_pbso);
              if (apenMeeting.empty() || apenMeeting.back() != pgi->gi_pen) apenMeeting.push_back(pgi->gi_pen);
            }
            pw.SolidsInBox(boxNear, apbso);
            pw.EntitiesInBox(boxNear, apen);
            EXPECT_EQ(apbso, apbsoMeeting);
            EXPECT_EQ(apen, apenMeeting);
            ctAll += apgiAll.size();
            ctByHeight += apgiByHeight.size();

            CTraceHit thOwn, thAll, thByHeight;
            std::vector<CTracePass> atpOwn, atpAll, atpByHeight;
            pw.Trace(nullptr, ECF_MODEL, c, vHalf, vDelta, thOwn, &atpOwn);
            pw.Trace(nullptr, ECF_MODEL, c, vHalf, vDelta, thAll, &atpAll, nullptr, &apgiAll);
            pw.Trace(nullptr, ECF_MODEL, c, vHalf, vDelta, thByHeight, &atpByHeight, nullptr, &apgiByHeight);
            const std::string strOwn = Described(thOwn, atpOwn);
            EXPECT_EQ(Described(thAll, atpAll), strOwn);
            EXPECT_EQ(Described(thByHeight, atpByHeight), strOwn) << "from " << c(1) << " " << c(2) << " " << c(3);
            ctHits += thOwn.th_bHit ? 1 : 0;
          }
        }
      }
    }
  }
  // The sweeps hit things, and the heights left solids out.
  EXPECT_GT(ctHits, 100u);
  EXPECT_LT(ctByHeight, ctAll);
}

}  // namespace
