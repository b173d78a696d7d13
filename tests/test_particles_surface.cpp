// The sprites on a model's surface: the death's and the appearing's sparkles only within their time and
// while the model shows, thinned by the mip factor, the death's spiral; the fire's step by the model's
// points and size, its flames by height, intensity and power, a flat model; the brush fire by the
// polygon's facing and slope; and the shared model points spent by every call.
#include "ParticleHarness.h"
#include <Vorlund/Common/ClassNames.h>

namespace {

constexpr char SMALL_500[] = "Models\\Test\\Surface\\Small500.mdl";
constexpr char SMALL_1000[] = "Models\\Test\\Surface\\Small1000.mdl";
constexpr char LARGE_500[] = "Models\\Test\\Surface\\Large500.mdl";
constexpr char LARGE_1000[] = "Models\\Test\\Surface\\Large1000.mdl";
constexpr char FLAT[] = "Models\\Test\\Surface\\Flat.mdl";
constexpr char HIDDEN_FAR[] = "Models\\Test\\Surface\\HiddenFar.mdl";

// A small model's box has a diagonal under 2 m, a large one's over 12 m.
const FLOATaabbox3D SMALL_BOX(FLOAT3D(-0.3f, 0, -0.3f), FLOAT3D(0.3f, 1.6f, 0.3f));
const FLOATaabbox3D LARGE_BOX(FLOAT3D(-4, 0, -4), FLOAT3D(4, 8, 4));
const FLOATaabbox3D FLAT_BOX(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 0, 0.5f));
// The hidden model shows only below this mip factor.
constexpr FLOAT HIDDEN_FROM = 2.0f;


class SurfaceParticlesTest : public ParticleStageTest {
protected:
  void SetUp() override {
    ParticleStageTest::SetUp();
    _pAssets->RegisterModel(SMALL_500, ModelOf(SMALL_BOX, 500));
    _pAssets->RegisterModel(SMALL_1000, ModelOf(SMALL_BOX, 1000));
    _pAssets->RegisterModel(LARGE_500, ModelOf(LARGE_BOX, 500));
    _pAssets->RegisterModel(LARGE_1000, ModelOf(LARGE_BOX, 1000));
    _pAssets->RegisterModel(FLAT, ModelOf(FLAT_BOX, 40));
    _pAssets->RegisterModel(HIDDEN_FAR, ModelOf(SMALL_BOX, 30, HIDDEN_FROM));
  }
  // A body drawing nothing of its own, with the model, where and turned as given.
  CEntity *Body(const char *strModel, const FLOAT3D &v = FLOAT3D(0, 0, 0), const ANGLE3D &a = ANGLE3D(0, 0, 0)) {
    CEntity *pen = Create("Classes\\TestRenderProbe.ecl", CPlacement3D(v, a));
    pen->PropertyValue<INDEX>(pen->PropertyForName("Squares")) = 0;
    pen->Initialize();
    pen->GetModelObject()->SetData_t(CTFileName(strModel));
    return pen;
  }
  // The model's points as the renderers get them, with the offset they ask for.
  static std::vector<FLOAT3D> PointsOf(CEntity *pen, FLOAT fOffset) {
    std::vector<FLOAT3D> av;
    pen->GetModelVerticesAbsolute(av, fOffset, 0.0f);
    return av;
  }
  static void ExpectNoCalls(const std::vector<CRecordedCall> &ac) { EXPECT_TRUE(ac.empty()) << ac.size() << " calls"; }
};

COLOR Grey(UBYTE ub) { return RGBAToColor(ub, ub, ub, 255); }

// ---- death and appearing

// Each renderer's start sits at 10 s.
struct Sparkles {
  const char *strName;
  void (*pfnRender)(CEntity *, TIME);
  FLOAT fLife;
};
const Sparkles _aSparkles[] = {{"death", &Particles_Death, 3.25f}, {"appearing", &Particles_Appearing, 10.0f}};

TEST_F(SurfaceParticlesTest, SparklesOnlyWithinTheirTimeAndWhileTheModelShows) {
  CEntity *pen = Body(HIDDEN_FAR);
  for (const Sparkles &s : _aSparkles) {
    SCOPED_TRACE(s.strName);
    struct Case {
      const char *strName;
      FLOAT fAge, fMip;
      INDEX ctDrawn;  // of the model's 30 points; 0: no batch at all
    } const acCases[] = {
        {.strName = "before its time", .fAge = -0.05f, .fMip = 0, .ctDrawn = 0},
        {.strName = "at its start", .fAge = 0, .fMip = 0, .ctDrawn = 30},
        {.strName = "near its end", .fAge = s.fLife - 0.01f, .fMip = 0, .ctDrawn = 30},
        {.strName = "after its end", .fAge = s.fLife + 0.05f, .fMip = 0, .ctDrawn = 0},
        {.strName = "just nearer than hidden", .fAge = 1, .fMip = HIDDEN_FROM - 0.01f, .ctDrawn = 16},
        {.strName = "hidden", .fAge = 1, .fMip = HIDDEN_FROM, .ctDrawn = 0},
    };
    for (const Case &c : acCases) {
      SCOPED_TRACE(c.strName);
      Now(10.0 + c.fAge);
      const std::vector<CRecordedCall> ac = Draw(pen, c.fMip, [&] { s.pfnRender(pen, 10.0); });
      if (c.ctDrawn == 0) {
        ExpectNoCalls(ac);
        continue;
      }
      ExpectBatch(ac, texItemStar07, PBT_ADD, c.ctDrawn);
    }
  }
}

// At a mip factor of 3 every third point gets a sparkle; up close (below 1) every one.
TEST_F(SurfaceParticlesTest, SparklesOnEveryMipFactorthPoint) {
  CEntity *pen = Body(SMALL_500, FLOAT3D(2, 0, -3));
  const std::vector<FLOAT3D> av = PointsOf(pen, 0.05f);
  ASSERT_EQ(av.size(), 500u);
  for (const Sparkles &s : _aSparkles) {
    SCOPED_TRACE(s.strName);
    // Before the death's spiral starts every sparkle sits on its point.
    Now(10.5);
    for (const auto &[fMip, aiPoints] : {std::pair{3.0f, std::vector<INDEX>{0, 3, 6, 498}},
                                         std::pair{0.5f, std::vector<INDEX>{0, 1, 2, 499}},
                                         std::pair{2.5f, std::vector<INDEX>{0, 2, 5, 497}}}) {
      SCOPED_TRACE(fMip);
      const std::vector<CRecordedCall> acSquares = Squares(Draw(pen, fMip, [&] { s.pfnRender(pen, 10.0); }));
      ASSERT_EQ(acSquares.size(), (size_t)std::ceil(500.0f / std::max(fMip, 1.0f)));
      const size_t aiAt[] = {0, 1, 2, acSquares.size() - 1};
      for (size_t i = 0; i < 4; i++) ExpectNear(Position(acSquares[aiAt[i]]), av[(size_t)aiPoints[i]], 1e-5f);
    }
  }
}

// Sizes and greys by the age: the death grows over 1 s, holds to 1.75 s and shrinks over 1.5 s; the
// appearing grows over 2 s, holds to 5 s and fades over 5 s.
TEST_F(SurfaceParticlesTest, SparklesGrowHoldAndShrinkWithTheirAge) {
  CEntity *pen = Body(SMALL_500);
  struct Case {
    const char *strName;
    void (*pfnRender)(CEntity *, TIME);
    FLOAT fAge, fSize;
    UBYTE ubGrey;
  } const acCases[] = {
      {.strName = "death growing", .pfnRender = &Particles_Death, .fAge = 0.5f, .fSize = 0.05f, .ubGrey = 127},
      {.strName = "death holding", .pfnRender = &Particles_Death, .fAge = 1.5f, .fSize = 0.1f, .ubGrey = 255},
      {.strName = "death shrinking", .pfnRender = &Particles_Death, .fAge = 2.5f, .fSize = 0.05f, .ubGrey = 127},
      {.strName = "death nearly gone", .pfnRender = &Particles_Death, .fAge = 3, .fSize = 0.1f / 6, .ubGrey = 42},
      {.strName = "appearing growing", .pfnRender = &Particles_Appearing, .fAge = 1, .fSize = 0.05f, .ubGrey = 127},
      {.strName = "appearing holding", .pfnRender = &Particles_Appearing, .fAge = 4, .fSize = 0.1f, .ubGrey = 255},
      {.strName = "appearing fading", .pfnRender = &Particles_Appearing, .fAge = 7.5f, .fSize = 0.05f, .ubGrey = 127},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    Now(10.0 + c.fAge);
    const std::vector<CRecordedCall> acSquares = Squares(Draw(pen, 1.0f, [&] { c.pfnRender(pen, 10.0); }));
    ASSERT_EQ(acSquares.size(), 500u);
    EXPECT_NEAR(acSquares[7].afArgs[3], c.fSize, 1e-5f);
    EXPECT_EQ(acSquares[7].ulColor, Grey(c.ubGrey));
    EXPECT_EQ(acSquares[7].afArgs[5], 1.0f);
  }
}

// From 1 s the body turns into a spiral: a point's turn r = (v / n + 1) (a - 1)^2.5 x 4 about the model's
// up axis, 2r radians, lifted r x H x 0.075 and drawn in by 1 / max(0.2 r, 1); the appearing never moves.
TEST_F(SurfaceParticlesTest, TheDeadBodySwirlsUpAndInAfterASecond) {
  const FLOAT3D vP(2, 1, -3);
  // Turned a quarter: the body's own X is the world's -Z.
  CEntity *pen = Body(SMALL_500, vP, ANGLE3D(90, 0, 0));
  const std::vector<FLOAT3D> av = PointsOf(pen, 0.05f);
  const FLOAT3D vX = Axis(pen, 1), vY = Axis(pen, 2), vZ = Axis(pen, 3);
  Now(12.0);  // a = 2
  const std::vector<CRecordedCall> acSquares = Squares(Draw(pen, 1.0f, [&] { Particles_Death(pen, 10.0); }));
  ASSERT_EQ(acSquares.size(), 500u);
  for (const size_t iV : {(size_t)0, (size_t)250}) {
    SCOPED_TRACE(iV);
    const FLOAT fR = ((FLOAT)iV / 500.0f + 1.0f) * 4.0f;
    const FLOAT fQ = 1.0f / std::max(0.2f * fR, 1.0f);
    const FLOAT3D vD = av[iV] - vP;
    const FLOAT fX = (vD % vX) * fQ, fY = (vD % vY) * fQ, fZ = (vD % vZ) * fQ;
    const FLOAT3D vExpected = vP + vX * (std::cos(2 * fR) * fX - std::sin(2 * fR) * fZ) +
                              vY * (fR * SMALL_BOX.Size()(2) * 0.075f + fY) +
                              vZ * (std::sin(2 * fR) * fX + std::cos(2 * fR) * fZ);
    ExpectNear(Position(acSquares[iV]), vExpected, 1e-4f);
  }
  const std::vector<CRecordedCall> acStill = Squares(Draw(pen, 1.0f, [&] { Particles_Appearing(pen, 10.0); }));
  ExpectNear(Position(acStill[250]), av[250], 1e-5f);
}

// ---- burning

// F = (S + 1)^2 / 8 + max(H^0.25, 1) x power / 5 + 1/8, with S from the box's diagonal.
FLOAT FlameSize(FLOAT fS, FLOAT fH, FLOAT fPower) {
  return (fS + 1) * (fS + 1) * 0.125f + std::max(std::pow(fH, 0.25f), 1.0f) * fPower / 5.0f + 0.125f;
}

// The step is densest (2) for a large model of 500 points or fewer and sparsest (14) for a small one of
// 1000 or more.
TEST_F(SurfaceParticlesTest, TheFireThinsOutWithThePointsAndThickensWithTheSize) {
  struct Case {
    const char *strModel;
    INDEX iStep;
  } const acCases[] = {
      {SMALL_500, 8},
      {SMALL_1000, 14},
      {LARGE_500, 2},
      {LARGE_1000, 8},
  };
  Now(10.0);
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strModel);
    CEntity *pen = Body(c.strModel);
    const std::vector<FLOAT3D> av = PointsOf(pen, 0.0f);
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_Burning(pen, 0.25f, 1.0f); });
    const size_t ctExpected = (av.size() + (size_t)c.iStep - 1) / (size_t)c.iStep;
    ExpectBatch(ac, texFire, PBT_ADD, (INDEX)ctExpected);
    const std::vector<CRecordedCall> acSquares = Squares(ac);
    ASSERT_EQ(acSquares.size(), ctExpected);
    // The second flame burns on point "step", and heights only lift it.
    const FLOAT3D vSecond = Position(acSquares[1]);
    EXPECT_EQ(vSecond(1), av[(size_t)c.iStep](1));
    EXPECT_EQ(vSecond(3), av[(size_t)c.iStep](3));
    pen->Destroy();
  }
}

// A flame of size F x h x intensity rises 2 F x h x intensity along the model's up axis, h its point's
// height up the box from 1/8 to 1; grey by the intensity, a frame of the 8 x 4 fire at 16 a second, twice
// as high as wide.
TEST_F(SurfaceParticlesTest, FlamesBySizeHeightAndIntensity) {
  CEntity *pen = Body(SMALL_500, FLOAT3D(0, 2, 0));
  const std::vector<FLOAT3D> av = PointsOf(pen, 0.0f);
  FLOATaabbox3D box;
  pen->GetBoundingBox(box);
  const FLOAT fH = box.Size()(2);
  const FLOAT fF = FlameSize(0, fH, 1.0f);
  Now(10.0);
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_Burning(pen, 1.0f, 0.5f); });
  const std::vector<CRecordedCall> acSquares = Squares(ac);
  const std::vector<CRecordedCall> acParts = Calls(ac, "Particle_SetTexturePart");
  ASSERT_EQ(acSquares.size(), 63u);
  ASSERT_EQ(acParts.size(), 63u);
  for (const size_t i : {(size_t)0, (size_t)5, (size_t)62}) {
    SCOPED_TRACE(i);
    const FLOAT3D &v = av[i * 8];
    const FLOAT fRatio = (v(2) - 2.0f) / fH * 0.875f + 0.125f;
    ExpectNear(Position(acSquares[i]), v + FLOAT3D(0, 2 * fF * fRatio * 0.5f, 0), 1e-4f);
    EXPECT_NEAR(acSquares[i].afArgs[3], fF * fRatio * 0.5f, 1e-5f);
    EXPECT_EQ(acSquares[i].afArgs[5], 2.0f);
    EXPECT_EQ(acSquares[i].ulColor, Grey(127));
    const INDEX iFrame = (INDEX)((RandomRow((INDEX)i * 8)(1) + 0.5f) * 32 + 10.0f * 16) % 32;
    EXPECT_EQ(acParts[i].afArgs, (std::vector<FLOAT>{128, 256, (FLOAT)(iFrame % 8), (FLOAT)(iFrame / 8)}));
  }
}

// With intensity 0 every flame is black, of no size, on its point; on a model whose box has no height
// every flame is at its lowest (h = 1/8) rather than a division by 0.
TEST_F(SurfaceParticlesTest, NoIntensityCollapsesTheFlamesAndAFlatModelBurnsAtItsLowest) {
  Now(10.0);
  CEntity *pen = Body(SMALL_500);
  const std::vector<FLOAT3D> av = PointsOf(pen, 0.0f);
  const std::vector<CRecordedCall> acOut = Squares(Draw(pen, 1.0f, [&] { Particles_Burning(pen, 1.0f, 0.0f); }));
  ASSERT_EQ(acOut.size(), 63u);
  for (size_t i = 0; i < acOut.size(); i++) {
    EXPECT_EQ(acOut[i].afArgs[3], 0.0f);
    EXPECT_EQ(acOut[i].ulColor, Grey(0));
    ExpectNear(Position(acOut[i]), av[i * 8], 0);
  }

  CEntity *penFlat = Body(FLAT, FLOAT3D(5, 0, 0));
  FLOATaabbox3D box;
  penFlat->GetBoundingBox(box);
  ASSERT_EQ(box.Size()(2), 0.0f);
  const std::vector<FLOAT3D> avFlat = PointsOf(penFlat, 0.0f);
  const FLOAT fF = FlameSize((std::clamp(box.Size().Length(), 2.0f, 12.0f) - 2) / 10, 0, 1.0f);
  const std::vector<CRecordedCall> acFlat = Squares(Draw(penFlat, 1.0f, [&] { Particles_Burning(penFlat, 1.0f, 1.0f); }));
  ASSERT_EQ(acFlat.size(), 5u);
  for (size_t i = 0; i < acFlat.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(acFlat[i].afArgs[3], fF * 0.125f, 1e-6f);
    ExpectNear(Position(acFlat[i]), avFlat[i * 8] + FLOAT3D(0, 2 * fF * 0.125f, 0), 1e-5f);
  }
}

// The bare model burns at a placement: its all-frames box, white flames of power x h rising 2 power x h
// along the placement's up axis, no intensity and no growth.
TEST_F(SurfaceParticlesTest, ABareModelBurnsAtItsPlacementByThePowerAlone) {
  CModelObject mo;
  mo.SetData_t(CTFileName(LARGE_500));
  const CPlacement3D pl(FLOAT3D(1, 2, 3), ANGLE3D(0, 90, 0));
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  std::vector<FLOAT3D> av;
  mo.GetModelVertices(av, m, pl.pl_PositionVector, 0, 0);
  const FLOAT3D vUp(m(1, 2), m(2, 2), m(3, 2));
  Now(10.0);
  CEntity *penStage = Stage(FLOAT3D(0, 0, 0));
  const std::vector<CRecordedCall> ac = Draw(penStage, 1.0f, [&] { Particles_Burning_Comp(&mo, 0.5f, pl); });
  ExpectBatch(ac, texFire, PBT_ADD, 250);
  const std::vector<CRecordedCall> acSquares = Squares(ac);
  ASSERT_EQ(acSquares.size(), 250u);
  for (const size_t i : {(size_t)0, (size_t)101}) {
    SCOPED_TRACE(i);
    const FLOAT3D &v = av[i * 2];
    const FLOAT fRatio = (v(2) - 2.0f) / LARGE_BOX.Size()(2) * 0.875f + 0.125f;
    EXPECT_EQ(acSquares[i].ulColor, 0xFFFFFFFFu);
    EXPECT_NEAR(acSquares[i].afArgs[3], 0.5f * fRatio, 1e-5f);
    ExpectNear(Position(acSquares[i]), v + vUp * (2 * 0.5f * fRatio), 1e-4f);
  }
}

// ---- the brush fire

class BrushFireTest : public SurfaceParticlesTest {
protected:
  CEntity *m_penBrush = nullptr;
  CEntity *m_penFlame = nullptr;
  const FLOAT3D m_avPoints[3] = {FLOAT3D(1, 0, 0), FLOAT3D(0, 0, 1), FLOAT3D(-1, 0, -1)};
  void SetUp() override {
    SurfaceParticlesTest::SetUp();
    // The brush stands turned a quarter, so the points turn with it.
    m_penBrush = Stage(FLOAT3D(10, 1, 0), ANGLE3D(90, 0, 0));
    m_penFlame = Stage(FLOAT3D(10, 1, 0));
    m_penFlame->SetParent(m_penBrush);
    Now(10.0);
  }
  std::vector<CRecordedCall> Burn(const FLOAT3D &vNormal, FLOAT fIntensity) {
    return Draw(m_penFlame, 1.0f,
                [&] { Particles_BrushBurning(m_penFlame, m_avPoints, 3, vNormal, 1.0f, fIntensity); });
  }
  // Where a point of the brush lies in the world.
  FLOAT3D AtPoint(INDEX j) const {
    FLOATmatrix3D m;
    MakeRotationMatrixFast(m, m_penBrush->GetLerpedPlacement().pl_OrientationAngle);
    return m * m_avPoints[j] + m_penBrush->GetLerpedPlacement().pl_PositionVector;
  }
};

// Facing up the flames stand straight up from their points, 2 z x i above them; the intensity is
// clamped to 1.
TEST_F(BrushFireTest, APolygonFacingUpBurnsStraightUp) {
  const std::vector<CRecordedCall> ac = Burn(FLOAT3D(0, 1, 0), 3.0f);
  ExpectBatch(ac, texFire, PBT_ADD, 3);
  const std::vector<CRecordedCall> acSquares = Squares(ac);
  ASSERT_EQ(acSquares.size(), 3u);
  for (INDEX j = 0; j < 3; j++) {
    SCOPED_TRACE(j);
    const FLOAT3D vE = RandomRow(vl::particles::Row(m_penFlame->en_ulID, (ULONG)j));
    const FLOAT fZ = vE(1) * 0.3f + 0.25f;
    ExpectNear(Position(acSquares[(size_t)j]), AtPoint(j) + FLOAT3D(0, 2 * fZ, 0), 1e-5f);
    EXPECT_NEAR(acSquares[(size_t)j].afArgs[3], fZ, 1e-6f);
    EXPECT_EQ(acSquares[(size_t)j].afArgs[5], 2.0f);
    EXPECT_EQ(acSquares[(size_t)j].ulColor, RGBAToColor(255, (UBYTE)(224 + 32 * (vE(2) + 0.5f)),
                                                        (UBYTE)(224 + 32 * (vE(3) + 0.5f)), 255));
  }
}

// A polygon facing down (its normal along the gravity) never burns, nor one facing the flame's own
// turned gravity, nor a flame without a parent.
TEST_F(BrushFireTest, APolygonFacingDownOrAFlameWithoutParentDrawsNothing) {
  ExpectNoCalls(Burn(FLOAT3D(0, -1, 0), 1.0f));
  ExpectNoCalls(Burn(FLOAT3D(0.6f, -0.8f, 0), 1.0f));
  static_cast<CMovableEntity *>(m_penFlame)->en_vGravityDir = FLOAT3D(0, 1, 0);
  ExpectNoCalls(Burn(FLOAT3D(0, 1, 0), 1.0f));
  EXPECT_EQ(Squares(Burn(FLOAT3D(0, -1, 0), 1.0f)).size(), 3u);
  m_penFlame->SetParent(nullptr);
  static_cast<CMovableEntity *>(m_penFlame)->en_vGravityDir = FLOAT3D(0, -1, 0);
  ExpectNoCalls(Burn(FLOAT3D(0, 1, 0), 1.0f));
}

// On a slope the flames lean z x i across the gravity, toward where the normal leans; dimmed by the
// intensity.
TEST_F(BrushFireTest, FlamesOnASlopeLeanAndDimWithTheIntensity) {
  const FLOAT fI = 0.5f;
  const std::vector<CRecordedCall> acSquares = Squares(Burn(FLOAT3D(0.6f, 0.8f, 0), fI));
  ASSERT_EQ(acSquares.size(), 3u);
  const FLOAT3D vE = RandomRow(vl::particles::Row(m_penFlame->en_ulID, 0));
  const FLOAT fZ = vE(1) * 0.3f + 0.25f;
  ExpectNear(Position(acSquares[0]), AtPoint(0) + FLOAT3D(fZ * fI, 2 * fZ * fI, 0), 1e-5f);
  EXPECT_EQ(acSquares[0].ulColor & 0xFF000000u, (COLOR)127 << 24);
}

// A random row whose y is at the top of the table gives the greenest flame, not a green that wraps to 0.
TEST_F(BrushFireTest, TheGreenestFlameStaysGreen) {
  const INDEX iRow = vl::particles::Row(m_penFlame->en_ulID, 0);
  const FLOAT fKept = ParticleRandomPositions[iRow][1];
  ParticleRandomPositions[iRow][1] = 0.5f;
  const std::vector<CRecordedCall> acSquares = Squares(Burn(FLOAT3D(0, 1, 0), 1.0f));
  ParticleRandomPositions[iRow][1] = fKept;
  ASSERT_EQ(acSquares.size(), 3u);
  EXPECT_EQ((acSquares[0].ulColor >> 16) & 0xFF, 255u);
}

// ---- the shared model points

TEST_F(SurfaceParticlesTest, EveryCallLeavesTheSharedModelPointsEmptyAndReadsOnlyItsOwn) {
  CEntity *pen = Body(SMALL_500);
  CModelObject mo;
  mo.SetData_t(CTFileName(SMALL_500));
  const CPlacement3D pl(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  struct Case {
    const char *strName;
    TIME tmNow;
    std::function<void()> fnRender;
    size_t ctSquares;
  } const acCases[] = {
      {.strName = "death drawn", .tmNow = 11, .fnRender = [&] { Particles_Death(pen, 10.0); }, .ctSquares = 500},
      {.strName = "death not yet", .tmNow = 9, .fnRender = [&] { Particles_Death(pen, 10.0); }, .ctSquares = 0},
      {.strName = "appearing drawn", .tmNow = 11, .fnRender = [&] { Particles_Appearing(pen, 10.0); }, .ctSquares = 500},
      {.strName = "appearing over", .tmNow = 30, .fnRender = [&] { Particles_Appearing(pen, 10.0); }, .ctSquares = 0},
      {.strName = "burning", .tmNow = 11, .fnRender = [&] { Particles_Burning(pen, 0.25f, 1.0f); }, .ctSquares = 63},
      {.strName = "bare model", .tmNow = 11, .fnRender = [&] { Particles_Burning_Comp(&mo, 0.25f, pl); }, .ctSquares = 63},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    // Points left over by some other effect are no part of this model.
    ParticleModelVertices.assign(700, FLOAT3D(1, 2, 3));
    const size_t ctCapacity = ParticleModelVertices.capacity();
    Now(c.tmNow);
    EXPECT_EQ(Squares(Draw(pen, 1.0f, c.fnRender)).size(), c.ctSquares);
    EXPECT_TRUE(ParticleModelVertices.empty());
    EXPECT_EQ(ParticleModelVertices.capacity(), ctCapacity);
  }
}

}  // namespace
