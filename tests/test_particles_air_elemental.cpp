// The air elemental's whirl: a puff on every point of its model, its cell, size, colour and spin by the
// point's random row, on the model until the death time and then widening and falling; rows repeating
// past 1024 points; a row of x 0 that does not spin; the bare model's form at a placement in red alone;
// one sorted batch, and the shared model points spent.
#include "ParticleHarness.h"
#include <Vorlund/Particles/EffectCalls.h>
#include <cmath>

namespace {

constexpr char BODY_40[] = "Models\\Test\\AirElemental\\Body40.mdl";
constexpr char BODY_1100[] = "Models\\Test\\AirElemental\\Body1100.mdl";
constexpr char TWISTER_GRADIENT[] = "TexturesMP\\Effects\\Particles\\TwisterGradient.tex";
constexpr FLOAT TM_DEATH = 10.0f;
// What the elemental passes until it dies.
constexpr FLOAT TM_ALIVE = 1000000.0f;

// Points through a man-sized box, none at its centre.
CModelData ModelOf(INDEX ctVertices) {
  CModelData md;
  const FLOATaabbox3D box(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 2, 0.5f));
  md.md_aBoxes = {{"Default", box}};
  md.md_boxBounds = box;
  for (INDEX i = 0; i < ctVertices; i++) {
    md.md_avVertices.push_back(FLOAT3D((FLOAT)(i % 10) * 0.1f - 0.45f, (FLOAT)(i % 17) * 0.11f + 0.1f,
                                       (FLOAT)(i % 13) * 0.07f - 0.4f));
  }
  return md;
}

// A ramp of 1024 texels, every one of them different, so that a colour tells the column it came from.
CTextureData Ramp() {
  CTextureData td;
  td.td_iWidth = 1024;
  td.td_iHeight = 1;
  std::vector<COLOR> acol;
  for (INDEX u = 0; u < 1024; u++) {
    acol.push_back(RGBAToColor((UBYTE)(u & 0xFF), (UBYTE)(u >> 2), (UBYTE)(255 - (u & 0xFF)), (UBYTE)(u >> 2 ^ 0x5A)));
  }
  td.td_aRows = {{0, acol}};
  return td;
}

// One puff as drawn: its square and the cell selected for it.
struct Puff {
  CRecordedCall pf_cSquare;
  INDEX pf_iCell;
};

class AirElementalParticlesTest : public ParticleStageTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    _pAssets->RegisterTexture(TWISTER_GRADIENT, Ramp());
    _pAssets->RegisterModel(BODY_40, ModelOf(40));
    _pAssets->RegisterModel(BODY_1100, ModelOf(1100));
    InitParticles();
  }
  CEntity *Body(const char *strModel, const FLOAT3D &v, const ANGLE3D &a) {
    CEntity *pen = Create("Classes\\TestRenderProbe.ecl", CPlacement3D(v, a));
    pen->PropertyValue<INDEX>(pen->PropertyForName("Squares")) = 0;
    pen->Initialize();
    pen->GetModelObject()->SetData_t(CTFileName(strModel));
    return pen;
  }
  static std::vector<FLOAT3D> PointsOf(CEntity *pen) {
    std::vector<FLOAT3D> av;
    pen->GetModelVerticesAbsolute(av, 0.0f, 0.0f);
    return av;
  }
  // The squares in order, each with the cell the texture part last named.
  static std::vector<Puff> Puffs(const std::vector<CRecordedCall> &ac) {
    std::vector<Puff> apf;
    INDEX iCell = -1;
    for (const CRecordedCall &c : ac) {
      if (c.strCall == "Particle_SetTexturePart") {
        EXPECT_EQ(c.afArgs, (std::vector<FLOAT>{128, 128, c.afArgs[2], 0}));
        iCell = (INDEX)c.afArgs[2];
      }
      if (c.strCall == "Particle_RenderSquare") apf.push_back(Puff{.pf_cSquare = c, .pf_iCell = iCell});
    }
    return apf;
  }
  // One batch of the twister texture, blended, sorted off right before its flush; the points spent.
  static void ExpectSortedBatch(const std::vector<CRecordedCall> &ac, INDEX ctPuffs) {
    ExpectBatch(ac, texTwister, PBT_BLEND, ctPuffs);
    ASSERT_GE(ac.size(), 3u);
    EXPECT_EQ(ac[ac.size() - 2].strCall, CTString("Particle_Sort"));
    EXPECT_EQ(ac[ac.size() - 2].afArgs, (std::vector<FLOAT>{0}));
    EXPECT_EQ(Calls(ac, "Particle_PrepareTexture").size(), 1u);
    EXPECT_TRUE(ParticleModelVertices.empty());
  }
  static COLOR Texel(INDEX u) { return texTwisterGradient.GetData()->GetTexel(u, 0); }
  static INDEX HueColumn(INDEX iRow) { return (INDEX)((RandomRow(iRow)(3) + 0.5f) * 1024.0f); }
};

// On the model, each puff by its row: cell (row mod 7) + 1, (x + 1.5) 2 size (a fifth of it in cells 4 to 7),
// the texel's colour at 191 tinted, turning 720 (|y| + 1) degrees a second in the direction of x.
TEST_F(AirElementalParticlesTest, BeforeItsDeathEachPuffSitsOnItsPointLookingAsItsRowSays) {
  CEntity *pen = Body(BODY_40, FLOAT3D(3, 1, -6), ANGLE3D(30, 0, 20));
  const std::vector<FLOAT3D> av = PointsOf(pen);
  const COLOR colTint = 0x80FF40C0;
  const FLOAT fSize = 2.5f;
  const FLOAT tmNow = Now(TM_DEATH - 0.35);
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_AirElemental(pen, fSize, 1.0f, TM_DEATH, colTint); });
  ExpectSortedBatch(ac, 40);
  const std::vector<Puff> apf = Puffs(ac);
  ASSERT_EQ(apf.size(), 40u);
  for (INDEX i = 0; i < 40; i++) {
    SCOPED_TRACE(i);
    const FLOAT3D vR = RandomRow(i);
    const CRecordedCall &c = apf[(size_t)i].pf_cSquare;
    EXPECT_EQ(apf[(size_t)i].pf_iCell, i % 7 + 1);
    ExpectNear(Position(c), av[(size_t)i], 1e-5f);
    EXPECT_NEAR(c.afArgs[3], (vR(1) + 1.5f) * 2 * fSize / (i % 7 + 1 > 3 ? 5.0f : 1.0f), 1e-5f);
    EXPECT_NEAR(c.afArgs[4], tmNow * 720 * (std::fabs(vR(2)) + 1) * (vR(1) > 0 ? 1.0f : -1.0f), 0.05f);
    EXPECT_EQ(c.afArgs[5], 1.0f);
    EXPECT_EQ(c.ulColor, MulColors((Texel(HueColumn(i)) & 0xFFFFFF00u) | 191, colTint));
  }
}

// e = 2 (ln(2 dt + e^-1.5) + 2.5) times as far from the centre, fallen 50 ((1 + dt)^2 - 1) down the body's
// own down axis; at the death time itself still on the model.
TEST_F(AirElementalParticlesTest, FromItsDeathTheCloudWidensAndFallsAlongTheBodysDown) {
  const FLOAT3D vP(3, 1, -6);
  CEntity *pen = Body(BODY_40, vP, ANGLE3D(30, 0, 20));
  const std::vector<FLOAT3D> av = PointsOf(pen);
  const FLOAT3D vDown = -Axis(pen, 2);
  ASSERT_GT(std::fabs(vDown(1)), 0.1f);  // turned, so down is not the world's
  struct Case {
    const char *strName;
    FLOAT fDt;
    FLOAT fSpread, fFall;
  } const acCases[] = {
      {.strName = "alive", .fDt = -1.0f, .fSpread = 1.0f, .fFall = 0.0f},
      {.strName = "at the death time", .fDt = 0.0f, .fSpread = 1.0f, .fFall = 0.0f},
      {.strName = "half a second", .fDt = 0.5f, .fSpread = 5.40283f, .fFall = 62.5f},
      {.strName = "one second", .fDt = 1.0f, .fSpread = 6.59783f, .fFall = 150.0f},
      {.strName = "two seconds", .fDt = 2.0f, .fSpread = 7.88115f, .fFall = 400.0f},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    Now(TM_DEATH + c.fDt);
    const std::vector<Puff> apf =
        Puffs(Draw(pen, 1.0f, [&] { Particles_AirElemental(pen, 1.0f, 1.0f, TM_DEATH, 0xFFFFFFFF); }));
    ASSERT_EQ(apf.size(), 40u);
    for (const size_t i : {(size_t)0, (size_t)17, (size_t)39}) {
      ExpectNear(Position(apf[i].pf_cSquare), vP + (av[i] - vP) * c.fSpread + vDown * c.fFall, 2e-3f);
    }
  }
  // Just past the death time the cloud is already twice the model.
  Now(TM_DEATH + 1e-5);
  const std::vector<Puff> apf = Puffs(Draw(pen, 1.0f, [&] { Particles_AirElemental(pen, 1.0f, 1.0f, TM_DEATH, 0xFFFFFFFF); }));
  EXPECT_NEAR((Position(apf[17].pf_cSquare) - vP).Length() / (av[17] - vP).Length(), 2.0f, 0.02f);
}

// Vertex 1024 takes row 0 again: its size, cell, colour and spin are vertex 0's; it stands on its own point.
TEST_F(AirElementalParticlesTest, AModelOfMoreThan1024PointsRepeatsItsPuffs) {
  CEntity *pen = Body(BODY_1100, FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  const std::vector<FLOAT3D> av = PointsOf(pen);
  Now(12.3);
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_AirElemental(pen, 1.0f, 1.0f, TM_ALIVE, 0xFFFFFFFF); });
  ExpectSortedBatch(ac, 1100);
  const std::vector<Puff> apf = Puffs(ac);
  for (const auto &[iFirst, iAgain] : {std::pair{0, 1024}, std::pair{75, 1099}}) {
    SCOPED_TRACE(iAgain);
    const Puff &pf = apf[(size_t)iFirst], &pfAgain = apf[(size_t)iAgain];
    EXPECT_EQ(pfAgain.pf_iCell, pf.pf_iCell);
    EXPECT_EQ(pfAgain.pf_cSquare.afArgs[3], pf.pf_cSquare.afArgs[3]);
    EXPECT_EQ(pfAgain.pf_cSquare.afArgs[4], pf.pf_cSquare.afArgs[4]);
    EXPECT_EQ(pfAgain.pf_cSquare.ulColor, pf.pf_cSquare.ulColor);
    ExpectNear(Position(pfAgain.pf_cSquare), av[(size_t)iAgain], 1e-5f);
  }
}

// Rows set by hand: the spin's direction follows the sign of x and a row of x exactly 0 stands still; the
// size follows x, and the small cells take a fifth of it.
TEST_F(AirElementalParticlesTest, ThePuffsSpinBySignOfTheirRowsXAndARowOfXZeroStandsStill) {
  struct Row {
    FLOAT fX, fY;
    FLOAT fSpin;  // in turns of 720 degrees a second
    FLOAT fSize;  // of a size of 1
  } const aRows[] = {
      {.fX = 0.25f, .fY = 0.5f, .fSpin = 1.5f, .fSize = 3.5f},
      {.fX = -0.25f, .fY = -0.5f, .fSpin = -1.5f, .fSize = 2.5f},
      {.fX = 0.0f, .fY = 0.5f, .fSpin = 0.0f, .fSize = 3.0f},
      {.fX = 0.0f, .fY = -0.25f, .fSpin = 0.0f, .fSize = 3.0f / 5},  // cell 4
      {.fX = -0.5f, .fY = 0.0f, .fSpin = -1.0f, .fSize = 2.0f / 5},
  };
  for (INDEX i = 0; i < 5; i++) {
    ParticleRandomPositions[i][0] = aRows[i].fX;
    ParticleRandomPositions[i][1] = aRows[i].fY;
  }
  CEntity *pen = Body(BODY_40, FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  const FLOAT tmNow = Now(11.4);
  const std::vector<Puff> apf = Puffs(Draw(pen, 1.0f, [&] { Particles_AirElemental(pen, 1.0f, 1.0f, TM_ALIVE, 0xFFFFFFFF); }));
  ASSERT_EQ(apf.size(), 40u);
  for (INDEX i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(apf[(size_t)i].pf_cSquare.afArgs[4], tmNow * 720 * aRows[i].fSpin, 0.05f);
    EXPECT_NEAR(apf[(size_t)i].pf_cSquare.afArgs[3], aRows[i].fSize, 1e-6f);
  }
  EXPECT_EQ(apf[2].pf_cSquare.afArgs[4], 0.0f);
}

// The bare model's whirl stands at the placement, turned by its angles, never dissolves and keeps only the
// texel's red, untinted; the third number is not read.
TEST_F(AirElementalParticlesTest, TheBareModelsWhirlStandsAtThePlacementInTheGradientsRedAlone) {
  CEntity *pen = Body(BODY_40, FLOAT3D(50, 0, 0), ANGLE3D(0, 0, 0));
  CModelObject *pmo = pen->GetModelObject();
  const CPlacement3D pl(FLOAT3D(-2, 4, 7), ANGLE3D(45, 10, 0));
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  std::vector<FLOAT3D> av;
  pmo->GetModelVertices(av, m, pl.pl_PositionVector, 0.0f, 0.0f);
  // Long after any death time the model could have had.
  Now(TM_DEATH + 5.0);
  for (const FLOAT fThird : {1.0f, -7.0f}) {
    SCOPED_TRACE(fThird);
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_AirElemental_Comp(pmo, 1.5f, fThird, pl); });
    ExpectSortedBatch(ac, 40);
    const std::vector<Puff> apf = Puffs(ac);
    for (const size_t i : {(size_t)0, (size_t)4, (size_t)39}) {
      SCOPED_TRACE(i);
      ExpectNear(Position(apf[i].pf_cSquare), av[i], 1e-5f);
      EXPECT_EQ(apf[i].pf_iCell, (INDEX)(i % 7) + 1);
      EXPECT_EQ(apf[i].pf_cSquare.ulColor, (Texel(HueColumn((INDEX)i)) & 0xFF000000u) | 191);
      EXPECT_NEAR(apf[i].pf_cSquare.afArgs[3],
                  (RandomRow((INDEX)i)(1) + 1.5f) * 2 * 1.5f / (i % 7 + 1 > 3 ? 5.0f : 1.0f), 1e-5f);
    }
  }
}

// Without an entity or a model nothing is drawn, and points another renderer left behind are spent.
TEST_F(AirElementalParticlesTest, NothingToDrawFromDrawsNothingAndSpendsThePoints) {
  CEntity *pen = Body(BODY_40, FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  ParticleModelVertices.assign(3, FLOAT3D(1, 1, 1));
  EXPECT_TRUE(Draw(pen, 1.0f, [] { Particles_AirElemental(nullptr, 1, 1, TM_ALIVE, 0xFFFFFFFF); }).empty());
  EXPECT_TRUE(ParticleModelVertices.empty());
  ParticleModelVertices.assign(3, FLOAT3D(1, 1, 1));
  const CPlacement3D pl(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  EXPECT_TRUE(Draw(pen, 1.0f, [&] { Particles_AirElemental_Comp(nullptr, 1, 1, pl); }).empty());
  EXPECT_TRUE(ParticleModelVertices.empty());
}

}  // namespace
