// The glow over a model: none over a hidden model (the shared points untouched), its pulsing offset, its
// blinking out before the end time, its step (one below 1 counting as 1) and its sizes by the next row, the
// bare model's form; the meteor's streak; the falling leaves' count by density, their fade, their start
// offsets, push and colours, their texture cells, and their rows after many hours of play.
#include "ParticleHarness.h"
#include <Vorlund/Particles/EffectCalls.h>
#include <cmath>

namespace {

constexpr char MODEL_10[] = "Models\\Test\\Glow\\Ten.mdl";
constexpr char MODEL_1100[] = "Models\\Test\\Glow\\Many.mdl";
constexpr char HIDDEN_FAR[] = "Models\\Test\\Glow\\HiddenFar.mdl";
constexpr FLOAT HIDDEN_FROM = 2.0f;

const FLOATaabbox3D BODY_BOX(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 2, 0.5f));

// Points spread through the box, none at its centre.
CModelData BodyModel(INDEX ctVertices, FLOAT fMaxMip = 1.0e6f) { return ModelOf(BODY_BOX, ctVertices, fMaxMip); }

// The colours the player passes, their low byte left for the alpha.
constexpr COLOR GLOW_COLOUR = 0x3333FF00;
constexpr FLOAT GLOW_SIZE = 0.15f, GLOW_OFFSET = 0.03f;
constexpr FLOAT END = 100.0f;

class GlowParticlesTest : public ParticleStageTest {
protected:
  void SetUp() override {
    ParticleStageTest::SetUp();
    _pAssets->RegisterModel(MODEL_10, BodyModel(10));
    _pAssets->RegisterModel(MODEL_1100, BodyModel(1100));
    _pAssets->RegisterModel(HIDDEN_FAR, BodyModel(10, HIDDEN_FROM));
  }
  CEntity *Body(const char *strModel, const FLOAT3D &v = FLOAT3D(0, 0, 0), const ANGLE3D &a = ANGLE3D(0, 0, 0)) {
    CEntity *pen = Create("Classes\\TestRenderProbe.ecl", CPlacement3D(v, a));
    pen->PropertyValue<INDEX>(pen->PropertyForName("Squares")) = 0;
    pen->Initialize();
    pen->GetModelObject()->SetData_t(CTFileName(strModel));
    return pen;
  }
  std::vector<CRecordedCall> Glow(CEntity *pen, FLOAT fStep, FLOAT fMip = 1.0f, FLOAT tmEnd = END) {
    return Draw(pen, fMip, [&] { Particles_ModelGlow(pen, tmEnd, PT_STAR05, GLOW_SIZE, fStep, GLOW_OFFSET, GLOW_COLOUR); });
  }
  static std::vector<FLOAT3D> PointsOf(CEntity *pen, FLOAT fOffset) {
    std::vector<FLOAT3D> av;
    pen->GetModelVerticesAbsolute(av, fOffset, 1.0f);
    return av;
  }
};

// ---- model glow

TEST_F(GlowParticlesTest, AHiddenModelGlowsNotAndLeavesTheSharedPointsAlone) {
  CEntity *pen = Body(HIDDEN_FAR);
  Now(10.0);
  // Points a caller left behind stay as they are when the model does not show.
  ParticleModelVertices = {FLOAT3D(1, 2, 3), FLOAT3D(4, 5, 6)};
  EXPECT_TRUE(Glow(pen, 2, HIDDEN_FROM).empty());
  EXPECT_EQ(ParticleModelVertices, (std::vector<FLOAT3D>{FLOAT3D(1, 2, 3), FLOAT3D(4, 5, 6)}));
  // Just nearer, it glows on its own points 0, 2, 4, 6 and 8, none of those left behind, and spends them.
  const std::vector<CRecordedCall> ac = Glow(pen, 2, HIDDEN_FROM - 0.01f);
  ExpectBatch(ac, texItemStar05, PBT_ADDALPHA, 5);
  EXPECT_TRUE(ParticleModelVertices.empty());
}

// Every step-th point but the last: a step's whole part, a step below 1 (which would never advance)
// counting as 1, a step beyond every point drawing only the first.
TEST_F(GlowParticlesTest, TheGlowStepsThroughThePointsButTheLast) {
  CEntity *pen = Body(MODEL_10, FLOAT3D(2, 0, -3));
  Now(0.3);  // the pulse at its lowest: half the offset
  const std::vector<FLOAT3D> av = PointsOf(pen, 0.5f * GLOW_OFFSET);
  struct Case {
    FLOAT fStep;
    std::vector<size_t> aiPoints;
  } const acCases[] = {
      {.fStep = 2, .aiPoints = {0, 2, 4, 6, 8}},
      {.fStep = 2.5f, .aiPoints = {0, 2, 4, 6, 8}},
      {.fStep = 4, .aiPoints = {0, 4, 8}},
      {.fStep = 1, .aiPoints = {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {.fStep = 0.5f, .aiPoints = {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {.fStep = 0, .aiPoints = {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {.fStep = -3, .aiPoints = {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {.fStep = NAN, .aiPoints = {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {.fStep = 1e10f, .aiPoints = {0}},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.fStep);
    const std::vector<CRecordedCall> ac = Glow(pen, c.fStep);
    ExpectBatch(ac, texItemStar05, PBT_ADDALPHA, (INDEX)c.aiPoints.size());
    const std::vector<CRecordedCall> acSquares = Squares(ac);
    ASSERT_EQ(acSquares.size(), c.aiPoints.size());
    for (size_t i = 0; i < acSquares.size(); i++) {
      ExpectNear(Position(acSquares[i]), av[c.aiPoints[i]], 1e-5f);
      EXPECT_EQ(acSquares[i].afArgs[4], 0.0f) << "no rotation";
      EXPECT_EQ(acSquares[i].afArgs[5], 1.0f) << "square";
    }
  }
}

// A model of a single point glows nowhere: the last point never glows.
TEST_F(GlowParticlesTest, AModelOfOnePointGlowsNowhere) {
  _pAssets->RegisterModel("Models\\Test\\Glow\\One.mdl", BodyModel(1));
  CEntity *pen = Body("Models\\Test\\Glow\\One.mdl");
  ASSERT_EQ(PointsOf(pen, 0).size(), 1u);
  Now(1.0);
  ExpectBatch(Glow(pen, 2), texItemStar05, PBT_ADDALPHA, 0);
}

// Pushed out by (1 - 0.5 Sin(300 now)) times the offset: half of it at 0.3 s, one and a half at 0.9 s.
TEST_F(GlowParticlesTest, TheGlowPulsesOutFromTheSurface) {
  CEntity *pen = Body(MODEL_10, FLOAT3D(0, 1, 0), ANGLE3D(30, 0, 0));
  for (const auto &[tm, fTimes] : {std::pair{0.3, 0.5f}, std::pair{0.9, 1.5f}, std::pair{1.2, 1.0f}}) {
    SCOPED_TRACE(tm);
    Now(tm);
    const std::vector<FLOAT3D> av = PointsOf(pen, fTimes * GLOW_OFFSET);
    const std::vector<CRecordedCall> acSquares = Squares(Glow(pen, 2));
    ASSERT_EQ(acSquares.size(), 5u);
    ExpectNear(Position(acSquares[3]), av[6], 1e-5f);
  }
}

// Opaque until five seconds before the end, then blinking 4.5 times out to 0 at the end; the alpha OR-ed
// into the colour's low byte.
TEST_F(GlowParticlesTest, TheGlowBlinksOutOverItsLastFiveSeconds) {
  CEntity *pen = Body(MODEL_10);
  struct Case {
    const char *strName;
    FLOAT fLeft;
    INDEX iAlpha;
  } const acCases[] = {
      {.strName = "long before", .fLeft = 60, .iAlpha = 255},
      {.strName = "just over five seconds", .fLeft = 5.05f, .iAlpha = 255},
      {.strName = "the last blink's peak", .fLeft = 1.0f / 1.8f, .iAlpha = 255},
      {.strName = "between blinks", .fLeft = 2.0f / 1.8f, .iAlpha = 0},
      {.strName = "half way up a blink", .fLeft = 0.5f / 1.8f, .iAlpha = 128},
      {.strName = "at the end", .fLeft = 0, .iAlpha = 0},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    Now(END - c.fLeft);
    const std::vector<CRecordedCall> acSquares = Squares(Glow(pen, 2));
    ASSERT_EQ(acSquares.size(), 5u);
    for (const CRecordedCall &cs : acSquares) {
      EXPECT_EQ(cs.ulColor & 0xFFFFFF00u, GLOW_COLOUR);
      EXPECT_NEAR((INDEX)Alpha(cs), c.iAlpha, 1);
    }
  }
}

// A sprite's size is (1 + the next row's x) times the size: point 1023 takes row 0, point 1024 row 1.
TEST_F(GlowParticlesTest, ASpritesSizeComesFromTheNextRowWrappingAfter1023) {
  CEntity *pen = Body(MODEL_1100);
  Now(1.0);
  const std::vector<CRecordedCall> acSquares = Squares(Glow(pen, 1));
  ASSERT_EQ(acSquares.size(), 1099u);
  for (const auto &[iPoint, iRow] : {std::pair{0, 1}, std::pair{1022, 1023}, std::pair{1023, 0}, std::pair{1024, 1}}) {
    SCOPED_TRACE(iPoint);
    EXPECT_FLOAT_EQ(acSquares[(size_t)iPoint].afArgs[3], (1.0f + RandomRow(iRow)(1)) * GLOW_SIZE);
  }
}

// The bare model's form glows at the placement, turned by its angles, whatever the mip factor.
TEST_F(GlowParticlesTest, ABareModelGlowsAtThePlacementWithoutAVisibilityTest) {
  CModelObject mo;
  mo.SetData_t(CTFileName(HIDDEN_FAR));
  const CPlacement3D pl(FLOAT3D(3, 1, -2), ANGLE3D(90, 0, 0));
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  Now(0.9);  // one and a half times the offset
  std::vector<FLOAT3D> av;
  mo.GetModelVertices(av, m, pl.pl_PositionVector, 1.5f * GLOW_OFFSET, 0.0f);
  CEntity *penStage = Stage(FLOAT3D(0, 0, 0));
  const std::vector<CRecordedCall> ac = Draw(penStage, HIDDEN_FROM + 5, [&] {
    Particles_ModelGlow2(&mo, pl, END, PT_STAR08, GLOW_SIZE, 0.5f, GLOW_OFFSET, 0xFF777700);
  });
  ExpectBatch(ac, texItemStar08, PBT_ADDALPHA, 9);
  const std::vector<CRecordedCall> acSquares = Squares(ac);
  ASSERT_EQ(acSquares.size(), 9u);
  ExpectNear(Position(acSquares[4]), av[4], 1e-5f);
  EXPECT_EQ(acSquares[4].ulColor, 0xFF7777FFu);
  EXPECT_TRUE(ParticleModelVertices.empty());
}

// ---- meteor

TEST_F(GlowParticlesTest, TheMeteorStreaksAlongItsVelocityAndAtRestIsAPoint) {
  const FLOAT3D vP(4, 10, -6);
  CEntity *pen = Stage(vP);
  Now(1.0);
  for (const FLOAT3D &vSpeed : {FLOAT3D(0, 0, 0), FLOAT3D(40, -80, 20)}) {
    SCOPED_TRACE(vSpeed(1));
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_MeteorTrail(pen, 7.0f, 1.0f, vSpeed); });
    ExpectBatch(ac, texMeteorTrail, PBT_ADD, 1);
    ASSERT_EQ(Calls(ac, "Particle_SetTexturePart").size(), 1u);
    EXPECT_EQ(Calls(ac, "Particle_SetTexturePart")[0].afArgs, (std::vector<FLOAT>{1024, 2048, 0, 0}));
    const std::vector<CRecordedCall> acLines = Lines(ac);
    ASSERT_EQ(acLines.size(), 1u);
    ExpectNear(Position(acLines[0], 0), vP - vSpeed * 0.075f, 1e-4f);
    ExpectNear(Position(acLines[0], 3), vP + vSpeed * 0.05f, 1e-4f);
    EXPECT_EQ(acLines[0].afArgs[6], 3.0f);
    EXPECT_EQ(acLines[0].ulColor, 0xFFFFFFFFu);
  }
}

// ---- leaves

constexpr FLOAT LEAVES_START = 10.0f;
const FLOATaabbox3D TREE_BOX(FLOAT3D(-2, 0, -1), FLOAT3D(2, 6, 3));

// The row of a leaf as a row of the table: trunc(i + start x K) modulo 1024, worked in double.
INDEX LeafRow(INDEX i, FLOAT tmStart, DOUBLE dK) {
  const DOUBLE d = std::fmod(std::trunc((DOUBLE)i + (DOUBLE)tmStart * dK), 1024.0);
  return (INDEX)(d < 0 ? d + 1024.0 : d);
}
constexpr DOUBLE ROW_OFFSET = 21341.789, ROW_MOTION = 52672.789, ROW_COLOUR = 83652.458;

class LeavesTest : public GlowParticlesTest {
protected:
  std::vector<CRecordedCall> Leaves(CEntity *pen, FLOAT fDensity, FLOAT fSpeed, const FLOAT3D &vPush, FLOAT fPushFactor,
                                    FLOAT tmStart = LEAVES_START, COLOR col = 0xFFFFFFFF) {
    return Draw(pen, 1.0f, [&] {
      Particles_Leaves(pen, TREE_BOX, FLOAT3D(100, 100, 100), fDensity, fSpeed, vPush, fPushFactor, tmStart, col);
    });
  }
  // A white leaf's grey: its value scaled by 1 - 0.25 (row d's z + 0.5).
  static UBYTE WhiteLeafGrey(INDEX iRow) {
    return (UBYTE)std::min((1.0f - 0.25f * (RandomRow(iRow)(3) + 0.5f)) * 255.0f, 255.0f);
  }
};

// 128 - 32 x (3 - density) leaves, the density held to 0 .. 3.
TEST_F(LeavesTest, TheDensityGivesThirtyTwoToOneHundredTwentyEightLeaves) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(LEAVES_START + 1);
  for (const auto &[fDensity, ctLeaves] :
       {std::pair{-1.0f, 32}, std::pair{0.0f, 32}, std::pair{1.5f, 80}, std::pair{2.9f, 124}, std::pair{3.0f, 128},
        std::pair{7.0f, 128}}) {
    SCOPED_TRACE(fDensity);
    ExpectBatch(Leaves(pen, fDensity, 1, FLOAT3D(0, -1, 0), 10), texTreeSpill01, PBT_BLEND, ctLeaves);
  }
}

// Full for four seconds, out over the fifth; before the start and from five seconds on drawn clear.
TEST_F(LeavesTest, TheLeavesFadeOutOverTheirFifthSecondAndAreClearOutsideTheirLife) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  for (const auto &[fAge, ubAlpha] : {std::pair{-0.5f, 0}, std::pair{0.0f, 0}, std::pair{0.05f, 255},
                                      std::pair{4.0f, 255}, std::pair{4.5f, 127}, std::pair{5.0f, 0},
                                      std::pair{8.0f, 0}}) {
    SCOPED_TRACE(fAge);
    Now(LEAVES_START + fAge);
    const std::vector<CRecordedCall> acSquares = Squares(Leaves(pen, 1.5f, 1, FLOAT3D(0, -1, 0), 10));
    ASSERT_EQ(acSquares.size(), 80u) << "still drawn";
    for (const CRecordedCall &c : acSquares) EXPECT_NEAR((INDEX)Alpha(c), (INDEX)ubAlpha, 1);
  }
}

// At rest (speed 0) a leaf sits at its start offset in the box's size and falls by t^2 x the push.
TEST_F(LeavesTest, StillLeavesStartInTheBoxAndArePushedByTheSquareOfTheirAge) {
  const FLOAT3D vP(5, 1, -4);
  CEntity *pen = Stage(vP);
  const FLOAT3D vS = TREE_BOX.Size();
  for (const FLOAT fAge : {0.0f, 2.0f}) {
    SCOPED_TRACE(fAge);
    Now(LEAVES_START + fAge);
    const std::vector<CRecordedCall> acSquares = Squares(Leaves(pen, 3, 0, FLOAT3D(0, -1, 0), 15));
    ASSERT_EQ(acSquares.size(), 128u);
    for (const INDEX i : {0, 77, 127}) {
      SCOPED_TRACE(i);
      const FLOAT3D vB = RandomRow(LeafRow(i, LEAVES_START, ROW_OFFSET));
      const FLOAT3D vO(vS(1) * 0.6f * vB(1), vS(2) * (0.4f * vB(2) + 0.6f), vS(3) * 0.6f * vB(3));
      ExpectNear(Position(acSquares[(size_t)i]), vP + vO + FLOAT3D(0, -15 * fAge * fAge, 0), 1e-3f);
      // Size and spin from row c.
      const FLOAT3D vC = RandomRow(LeafRow(i, LEAVES_START, ROW_MOTION));
      EXPECT_FLOAT_EQ(acSquares[(size_t)i].afArgs[3], (vC(1) + 1) * 0.5f);
      EXPECT_NEAR(acSquares[(size_t)i].afArgs[4], fAge * vC(2) * 600, 1e-3f);
    }
  }
}

// A leaf flies at the speed (scaled by 0.25 row c's x + 1), up and out.
TEST_F(LeavesTest, MovingLeavesFlyAtTheirSpeedUpAndOut) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(LEAVES_START);
  const std::vector<CRecordedCall> acAt0 = Squares(Leaves(pen, 3, 8, FLOAT3D(0, -1, 0), 0));
  Now(LEAVES_START + 1);
  const std::vector<CRecordedCall> acAt1 = Squares(Leaves(pen, 3, 8, FLOAT3D(0, -1, 0), 0));
  ASSERT_EQ(acAt1.size(), 128u);
  for (const INDEX i : {0, 50, 127}) {
    SCOPED_TRACE(i);
    const FLOAT3D vW = Position(acAt1[(size_t)i]) - Position(acAt0[(size_t)i]);
    const FLOAT3D vC = RandomRow(LeafRow(i, LEAVES_START, ROW_MOTION));
    EXPECT_NEAR(vW.Length(), 8 * (0.25f * vC(1) + 1), 1e-3f);
    EXPECT_GT(vW(2), 0.0f) << "launched upward";
  }
}

// A leaf's colour about the base colour: a white one's grey from row d; its texture cell turns with the
// start time's hundredths.
TEST_F(LeavesTest, ALeafsColourAndCellFollowItsRows) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(LEAVES_START + 1);
  const std::vector<CRecordedCall> ac = Leaves(pen, 0, 1, FLOAT3D(0, -1, 0), 10, LEAVES_START + 0.03f);
  const std::vector<CRecordedCall> acSquares = Squares(ac), acParts = Calls(ac, "Particle_SetTexturePart");
  ASSERT_EQ(acSquares.size(), 32u);
  ASSERT_EQ(acParts.size(), 32u);
  // trunc(10.03 x 100) = 1003, 1003 mod 8 = 3.
  for (const INDEX i : {0, 4, 5, 31}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(acParts[(size_t)i].afArgs, (std::vector<FLOAT>{256, 256, (FLOAT)((3 + i) % 8), 0}));
    const UBYTE ub = WhiteLeafGrey(LeafRow(i, LEAVES_START + 0.03f, ROW_COLOUR));
    EXPECT_EQ(acSquares[(size_t)i].ulColor, RGBAToColor(ub, ub, ub, 255)) << std::hex << acSquares[(size_t)i].ulColor;
  }
}

// After eight hours of play the start time times 83652.458 no longer fits an INDEX: the colour row still
// is trunc(i + start x K) modulo 1024, within the table.
TEST_F(LeavesTest, LeavesOfALateStartTakeTheirRowsModulo1024) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const FLOAT tmLate = 30000.0f;
  ASSERT_GT((DOUBLE)tmLate * ROW_COLOUR, 2147483648.0);
  Now(tmLate + 1);
  const std::vector<CRecordedCall> acSquares = Squares(Leaves(pen, 3, 0, FLOAT3D(0, -1, 0), 0, tmLate));
  ASSERT_EQ(acSquares.size(), 128u);
  for (const INDEX i : {0, 1, 64, 127}) {
    SCOPED_TRACE(i);
    const UBYTE ub = WhiteLeafGrey(LeafRow(i, tmLate, ROW_COLOUR));
    EXPECT_EQ(acSquares[(size_t)i].ulColor, RGBAToColor(ub, ub, ub, 255)) << std::hex << acSquares[(size_t)i].ulColor;
  }
}

// The leaves are worked out four at a time: every leaf of a tinted tree, the last two of a count that is no
// multiple of four among them, is drawn where, as large, as turned and in the colour the formula gives, to
// the bit.
TEST_F(LeavesTest, EveryLeafIsTheFormulasToTheBit) {
  constexpr DOUBLE ROW_LAUNCH = 12356.789;
  const FLOAT3D vPush(0.3f, -1, 0.2f);
  const COLOR col = 0x40C040FF;
  CEntity *pen = Stage(FLOAT3D(5, 1, -4), ANGLE3D(30, 0, 0));
  Now(LEAVES_START + 1.3f);
  const std::vector<CRecordedCall> acSquares = Squares(Leaves(pen, 2.95f, 6, vPush, 5, LEAVES_START, col));
  ASSERT_EQ(acSquares.size(), 126u);
  const FLOAT fT = (FLOAT)(_pTimer->GetLerpedCurrentTick() - (DOUBLE)LEAVES_START);
  const FLOAT3D vP = pen->GetLerpedPlacement().pl_PositionVector, vS = TREE_BOX.Size();
  UBYTE ubH, ubS, ubV;
  ColorToHSV(col, ubH, ubS, ubV);
  const auto Byte = [](FLOAT f) { return (UBYTE)(INDEX)std::min(std::max(f, 0.0f), 255.0f); };
  for (INDEX i = 0; i < 126; i++) {
    SCOPED_TRACE(i);
    const FLOAT3D vA = RandomRow(LeafRow(i, LEAVES_START, ROW_LAUNCH)), vB = RandomRow(LeafRow(i, LEAVES_START, ROW_OFFSET)),
                  vC = RandomRow(LeafRow(i, LEAVES_START, ROW_MOTION)), vD = RandomRow(LeafRow(i, LEAVES_START, ROW_COLOUR));
    const FLOAT fX = 2.0f * vA(1), fY = 3.0f * (vA(2) + 1.0f), fZ = 2.0f * vA(3);
    const FLOAT3D vW = FLOAT3D(fX, fY, fZ) * (6.0f * (0.25f * vC(1) + 1.0f) / std::sqrt(fX * fX + fY * fY + fZ * fZ));
    const FLOAT3D vO(vS(1) * 0.6f * vB(1), vS(2) * (0.4f * vB(2) + 0.6f), vS(3) * 0.6f * vB(3));
    const FLOAT3D vAt = vP + vO + vW * fT + vPush * (fT * fT * 5.0f);
    const CRecordedCall &c = acSquares[(size_t)i];
    EXPECT_EQ(Position(c), vAt);
    EXPECT_EQ(c.afArgs[3], (vC(1) + 1.0f) * 0.5f);
    EXPECT_EQ(c.afArgs[4], fT * vC(2) * 600.0f);
    const COLOR colLeaf = HSVToColor(Byte((0.125f * vD(2) + 1.0f) * (FLOAT)ubH), Byte((0.125f * vD(3) + 1.0f) * (FLOAT)ubS),
                                     Byte((1.0f - 0.25f * (vD(3) + 0.5f)) * (FLOAT)ubV)) | 255;
    EXPECT_EQ(c.ulColor, colLeaf) << std::hex << c.ulColor;
  }
}

}  // namespace
