// The afterburner's trail and head along the positions an entity keeps, and the rocket motor's two layers
// of exhaust: each sprite exactly where the record, the random rows and the gradient rows put it; pairs of
// equal positions skipped, a short record, the head's fade in, the ship without a head, the gradient a
// number picks, a carrier without gravity, the same flight drawn alike whatever memory its record lies
// in; the motor's cut-off by mip factor and its count taken as a float.
#include "ParticleHarness.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Particles/AfterBurner.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <cmath>

namespace {

constexpr char GRADIENT[] = "TexturesMP\\Effects\\Particles\\AfterBurnerGradient.tex";
constexpr char GRADIENT_BLUE[] = "TexturesMP\\Effects\\Particles\\AfterBurnerGradientBlue.tex";
constexpr char GRADIENT_METEOR[] = "TexturesMP\\Effects\\Particles\\AfterBurnerGradientMeteor.tex";
constexpr FLOAT TQ = (FLOAT)CTimer::TickQuantum;

// A map whose colour rows differ in every texel and between maps (so that a colour tells its row, column
// and map) and whose size rows are ramps of their own.
CTextureData Map(UBYTE ubMap) {
  CTextureData td;
  td.td_iWidth = 256;
  td.td_iHeight = 16;
  std::vector<COLOR> acol0, acol1, acol2, acol4, acol8, acol12;
  for (INDEX u = 0; u < 256; u++) {
    acol0.push_back(RGBAToColor((UBYTE)u, 10, ubMap, (UBYTE)(255 - u)));
    acol1.push_back(RGBAToColor((UBYTE)(255 - u), 20, ubMap, (UBYTE)u));
    acol2.push_back(RGBAToColor((UBYTE)u, 30, ubMap, 200));
    acol4.push_back(RGBAToColor((UBYTE)(255 - u / 2), 0, 0, 255));
    acol8.push_back(RGBAToColor((UBYTE)(40 + u / 2), 0, 0, 255));
    acol12.push_back(RGBAToColor((UBYTE)(u ^ 0x55), 0, 0, 255));
  }
  td.td_aRows = {{0, acol0}, {1, acol1}, {2, acol2}, {4, acol4}, {8, acol8}, {12, acol12}};
  return td;
}

FLOAT Scalar(const CTextureObject &to, INDEX iRow, INDEX gi) {
  return (FLOAT)(to.GetData()->GetTexel(gi, iRow) >> 24) / 255.0f;
}
COLOR Colour(const CTextureObject &to, INDEX iRow, INDEX gi) { return to.GetData()->GetTexel(gi, iRow); }

// One batch of a call list: its texture's name, blend, the squares in order and the flush's count.
struct Batch {
  CTString ba_strTexture;
  FLOAT ba_fBlend = -1;
  std::vector<CRecordedCall> ba_acSquares;
  FLOAT ba_fFlushed = -1;
};
std::vector<Batch> Batches(const std::vector<CRecordedCall> &ac) {
  std::vector<Batch> aba;
  for (const CRecordedCall &c : ac) {
    if (c.strCall == "Particle_PrepareTexture") {
      aba.push_back(Batch{.ba_strTexture = c.strText, .ba_fBlend = c.afArgs[0], .ba_acSquares = {}, .ba_fFlushed = -1});
    } else if (!aba.empty() && c.strCall == "Particle_RenderSquare") {
      aba.back().ba_acSquares.push_back(c);
    } else if (!aba.empty() && c.strCall == "Particle_Flush") {
      aba.back().ba_fFlushed = c.afArgs[0];
    }
  }
  return aba;
}

class AfterBurnerTest : public ParticleStageTest {
protected:
  static constexpr char SHIP[] = "Classes\\PyramidSpaceShip.ecl";
  static constexpr char CARRIER[] = "Classes\\TestAfterBurnerCarrier.ecl";
  void SetUp() override {
    EngineTest::SetUp();
    _pAssets->RegisterTexture(GRADIENT, Map(0));
    _pAssets->RegisterTexture(GRADIENT_BLUE, Map(1));
    _pAssets->RegisterTexture(GRADIENT_METEOR, Map(2));
    InitParticles();
  }
  // A flight along x with a climb, newest last in the list; the record keeps them newest first.
  static std::vector<FLOAT3D> Flight(INDEX ct) {
    std::vector<FLOAT3D> av;
    for (INDEX i = 0; i < ct; i++) av.push_back(FLOAT3D(2.0f * i, 0.5f * i * i / 8.0f, -1.0f - 0.25f * i));
    return av;
  }
  static void Keep(CEntity *pen, const std::vector<FLOAT3D> &av) {
    CLastPositions &lp = *pen->GetLastPositions(vl::particles::CT_AFTERBURNER_POSITIONS);
    lp.lp_avPositions.clear();
    lp.lp_ctUsed = 0;
    for (const FLOAT3D &v : av) lp.AddPosition(v);
  }
  std::vector<CRecordedCall> AfterBurner(CEntity *pen, FLOAT tmStart, FLOAT fStretch, INDEX iGradient) {
    return Draw(pen, 1.0f, [&] { Particles_AfterBurner(pen, tmStart, fStretch, iGradient); });
  }
};

// The trail, oldest pair first: the first sprite off the older position by t 5 (R.z, R'.x, R.y) and the drop
// g t^2 / 64, the second off the pair's middle by t 3 R; sizes from rows 12 and 8, colours from 2 and 1, the
// row from the older position's slot (12 bytes a position). The head: four sprites a pair back from the
// newest position, sizes from row 4, colours from row 0.
TEST_F(AfterBurnerTest, AFlightDrawsEveryPairOfItsTrailAndAHeadAtItsNewestEnd) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const std::vector<FLOAT3D> av = Flight(10);
  Keep(pen, av);
  const FLOAT fStretch = 1.5f;
  Now(30.0 + 0.3 * TQ);
  const FLOAT f = _pTimer->GetLerpFactor();
  const std::vector<Batch> aba = Batches(AfterBurner(pen, 10.0f, fStretch, 0));
  ASSERT_EQ(aba.size(), 2u);
  EXPECT_EQ(aba[0].ba_strTexture, CTString("TexturesMP\\Effects\\Particles\\AfterBurner.tex"));
  EXPECT_EQ(aba[0].ba_fBlend, (FLOAT)PBT_BLEND);
  ASSERT_EQ(aba[0].ba_acSquares.size(), 2u * 8u) << "pairs 8 down to 1";
  EXPECT_EQ(aba[0].ba_fFlushed, 16.0f);
  const FLOAT3D vG = FLOAT3D(0, -1, 0) * 30.0f;
  auto P = [&](INDEX k) { return av[av.size() - 1 - (size_t)k]; };
  for (INDEX k : {8, 5, 1}) {
    SCOPED_TRACE(k);
    const CRecordedCall &c1 = aba[0].ba_acSquares[(size_t)(2 * (8 - k))];
    const CRecordedCall &c2 = aba[0].ba_acSquares[(size_t)(2 * (8 - k) + 1)];
    const FLOAT t = (k + f) * TQ;
    const INDEX gi = (INDEX)(t / (32 * TQ) * 255);
    const INDEX r = ((k + 1) * 12) % 1024;
    const FLOAT3D R = RandomRow(r), Rn = RandomRow(r + 1);
    const FLOAT3D vDrop = vG * (0.5f * t * t / 32.0f);
    ExpectNear(Position(c1), P(k + 1) + FLOAT3D(R(3), Rn(1), R(2)) * (t * 5) + vDrop, 1e-4f);
    EXPECT_NEAR(c1.afArgs[3], (2.5f * Scalar(texAfterBurnerGradient, 12, gi) + 0.5f) * fStretch, 1e-5f);
    EXPECT_NEAR(c1.afArgs[4], R(3) * 360 + t * 120 * Rn(1), 1e-3f);
    EXPECT_EQ(c1.afArgs[5], 1.0f);
    EXPECT_EQ(c1.ulColor, Colour(texAfterBurnerGradient, 2, gi));
    ExpectNear(Position(c2), (P(k + 1) + P(k)) / 2.0f + R * (t * 3) + vDrop, 1e-4f);
    EXPECT_NEAR(c2.afArgs[3], (2.0f * Scalar(texAfterBurnerGradient, 8, gi) + 0.5f) * fStretch, 1e-5f);
    EXPECT_NEAR(c2.afArgs[4], R(1) * 360, 1e-3f);
    EXPECT_EQ(c2.ulColor, Colour(texAfterBurnerGradient, 1, gi));
  }
  EXPECT_EQ(aba[1].ba_strTexture, CTString("TexturesMP\\Effects\\Particles\\AfterBurnerHead.tex"));
  EXPECT_EQ(aba[1].ba_fBlend, (FLOAT)PBT_ADDALPHA);
  ASSERT_EQ(aba[1].ba_acSquares.size(), 16u);
  EXPECT_EQ(aba[1].ba_fFlushed, 16.0f);
  for (INDEX i : {3, 0}) {
    for (INDEX j : {3, 0}) {
      SCOPED_TRACE(testing::Message() << i << " " << j);
      const CRecordedCall &c = aba[1].ba_acSquares[(size_t)(4 * (3 - i) + (3 - j))];
      const FLOAT s = j / 4.0f;
      const FLOAT t = (s + i + f) * TQ;
      const FLOAT u = t / (5 * TQ);
      const INDEX gi = (INDEX)(u * 255);
      ExpectNear(Position(c), j == 0 ? P(i) : P(i) + (P(i + 1) - P(i)) * s, 1e-5f);
      EXPECT_NEAR(c.afArgs[3], 2 * Scalar(texAfterBurnerGradient, 4, gi) * fStretch, 1e-5f);
      EXPECT_NEAR(c.afArgs[4], u * 360 + RandomRow(j)(1) * 360, 1e-3f);
      EXPECT_EQ(c.ulColor, Colour(texAfterBurnerGradient, 0, gi)) << "whole fade";
    }
  }
}

// Equal neighbours give no pair: a resting entity keeps one position and draws neither trail nor head
// (both batches still opened and flushed); a pause in a flight drops its pairs only.
TEST_F(AfterBurnerTest, EqualPositionsDrawNothingAndARestingEntityNoTrailNorHead) {
  CEntity *pen = Stage(FLOAT3D(4, 5, 6));
  Now(20.0);
  std::vector<Batch> aba = Batches(AfterBurner(pen, 0.0f, 1.0f, 0));
  ASSERT_EQ(aba.size(), 2u);
  EXPECT_EQ(aba[0].ba_fFlushed, 0.0f);
  EXPECT_EQ(aba[1].ba_fFlushed, 0.0f);
  // Kept newest first, record k being av[7 - k]: 1 and 2 equal, 5 and 6 equal.
  std::vector<FLOAT3D> av = Flight(8);
  av[2] = av[1];
  av[6] = av[5];
  Keep(pen, av);
  aba = Batches(AfterBurner(pen, 0.0f, 1.0f, 0));
  EXPECT_EQ(aba[0].ba_fFlushed, 2.0f * (6 - 2)) << "pairs 6 to 1 but (2, 1) and (6, 5)";
  EXPECT_EQ(aba[1].ba_fFlushed, 4.0f * 3) << "head pairs 3 to 0 but (2, 1)";
}

// Under three positions there is no pair for the trail; the head still reads the five newest, the record
// giving its oldest for those it has not got. With none at all there is no head either.
TEST_F(AfterBurnerTest, AShortRecordHasNoTrailAndAnEmptyOneNoHead) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(20.0);
  const std::vector<FLOAT3D> av = {FLOAT3D(0, 0, 0), FLOAT3D(1, 0, 0)};
  Keep(pen, av);
  std::vector<Batch> aba = Batches(AfterBurner(pen, 0.0f, 1.0f, 0));
  ASSERT_EQ(aba.size(), 2u);
  EXPECT_EQ(aba[0].ba_fFlushed, 0.0f);
  ASSERT_EQ(aba[1].ba_acSquares.size(), 4u) << "the one pair (1, 0)";
  ExpectNear(Position(aba[1].ba_acSquares[3]), FLOAT3D(1, 0, 0));
  ExpectNear(Position(aba[1].ba_acSquares[0]), FLOAT3D(0.25f, 0, 0));
  Keep(pen, {});
  aba = Batches(AfterBurner(pen, 0.0f, 1.0f, 0));
  ASSERT_EQ(aba.size(), 2u);
  EXPECT_EQ(aba[1].ba_fFlushed, 0.0f) << "no head at the origin";
}

// The head fades in over the half second after the start: clear at the start and before it, half at a
// quarter second, whole from half a second on; the fade multiplies every byte of the head's colour.
TEST_F(AfterBurnerTest, TheHeadFadesInOverHalfASecond) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Keep(pen, Flight(6));
  const struct {
    FLOAT fAfter;
    UBYTE ubFade;
  } acCases[] = {{-1.0f, 0}, {0.0f, 0}, {0.25f, 127}, {0.5f, 255}, {3.0f, 255}};
  // A time whose differences with the starts are exact.
  const FLOAT tmNow = Now(40.0);
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.fAfter);
    const std::vector<Batch> aba = Batches(AfterBurner(pen, tmNow - c.fAfter, 1.0f, 0));
    ASSERT_EQ(aba.size(), 2u);
    ASSERT_EQ(aba[1].ba_acSquares.size(), 16u);
    const FLOAT u = (0.75f + 3 + _pTimer->GetLerpFactor()) * TQ / (5 * TQ);
    const COLOR colFade = RGBAToColor(c.ubFade, c.ubFade, c.ubFade, c.ubFade);
    EXPECT_EQ(aba[1].ba_acSquares[0].ulColor, MulColors(Colour(texAfterBurnerGradient, 0, (INDEX)(u * 255)), colFade));
  }
}

// The pyramid's ship has its trail but no head: its head batch is never opened.
TEST_F(AfterBurnerTest, ThePyramidSpaceShipGetsTheTrailButNoHead) {
  CEntity *pen = Create(SHIP, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  ASSERT_NE(pen, nullptr);
  ASSERT_TRUE(pen->IsOfClass(vl::names::PyramidSpaceShip));
  CEntity *penStage = Stage(FLOAT3D(0, 0, 0));
  Keep(pen, Flight(12));
  Keep(penStage, Flight(12));
  Now(20.0);
  const std::vector<CRecordedCall> ac = AfterBurner(pen, 0.0f, 1.0f, 0);
  const std::vector<CRecordedCall> acStage = AfterBurner(penStage, 0.0f, 1.0f, 0);
  ASSERT_EQ(Batches(ac).size(), 1u);
  EXPECT_EQ(Batches(ac)[0].ba_fFlushed, 20.0f);
  ExpectSameCalls(ac, std::vector<CRecordedCall>(acStage.begin(), acStage.begin() + (ptrdiff_t)ac.size()));
}

// 1 picks the blue map, 2 the meteor's, any other number the default one: each sprite's colour is its row
// of the map picked.
TEST_F(AfterBurnerTest, TheGradientNumberPicksItsMap) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Keep(pen, Flight(8));
  Now(20.0);
  const struct {
    INDEX iGradient;
    const CTextureObject *pto;
  } acCases[] = {{0, &texAfterBurnerGradient},     {-1, &texAfterBurnerGradient},     {3, &texAfterBurnerGradient},
                 {1, &texAfterBurnerGradientBlue}, {2, &texAfterBurnerGradientMeteor}};
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.iGradient);
    EXPECT_EQ(&vl::particles::AfterBurnerGradient(c.iGradient), c.pto);
    const std::vector<Batch> aba = Batches(AfterBurner(pen, 0.0f, 1.0f, c.iGradient));
    ASSERT_EQ(aba.size(), 2u);
    const INDEX giTrail = (INDEX)((6 + _pTimer->GetLerpFactor()) * TQ / (32 * TQ) * 255);
    EXPECT_EQ(aba[0].ba_acSquares[0].ulColor, Colour(*c.pto, 2, giTrail));
    EXPECT_EQ(aba[0].ba_acSquares[1].ulColor, Colour(*c.pto, 1, giTrail));
    const INDEX giHead = (INDEX)((0.75f + 3 + _pTimer->GetLerpFactor()) * TQ / (5 * TQ) * 255);
    EXPECT_EQ(aba[1].ba_acSquares[0].ulColor, Colour(*c.pto, 0, giHead));
  }
}

// A carrier that physics does not move has no gravity of its own: its trail does not sag, and what its
// memory would have held there is never read as one.
TEST_F(AfterBurnerTest, ACarrierThatIsNotMovableHasNoDrop) {
  CEntity *pen = Create(CARRIER, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  ASSERT_NE(pen, nullptr);
  ASSERT_FALSE(pen->IsDerivedFromClass(vl::names::MovableEntity));
  const std::vector<FLOAT3D> av = Flight(8);
  Keep(pen, av);
  Now(20.0);
  const std::vector<Batch> aba = Batches(AfterBurner(pen, 0.0f, 1.0f, 0));
  ASSERT_EQ(aba.size(), 2u);
  ASSERT_EQ(aba[0].ba_acSquares.size(), 12u);
  const INDEX k = 6;
  const FLOAT t = (k + _pTimer->GetLerpFactor()) * TQ;
  const INDEX r = (k + 1) * 12;
  ExpectNear(Position(aba[0].ba_acSquares[0]),
             av[av.size() - 1 - (size_t)(k + 1)] + FLOAT3D(RandomRow(r)(3), RandomRow(r + 1)(1), RandomRow(r)(2)) * (t * 5),
             1e-5f);
}

// Two records of one flight, in memory of their own, draw the same frame: the rows come from the slots.
TEST_F(AfterBurnerTest, OneFlightDrawsTheSameFrameWhereverItsRecordLies) {
  CEntity *pen1 = Stage(FLOAT3D(0, 0, 0));
  std::vector<CEntity *> apenSpacers;
  for (INDEX i = 0; i < 3; i++) apenSpacers.push_back(Stage(FLOAT3D(0, 0, 0)));
  for (size_t i = 0; i < apenSpacers.size(); i++) Keep(apenSpacers[i], Flight(3 + 5 * (INDEX)i));
  CEntity *pen2 = Stage(FLOAT3D(0, 0, 0));
  Keep(pen1, Flight(32));
  Keep(pen2, Flight(32));
  Now(25.0 + 0.6 * TQ);
  ExpectSameCalls(AfterBurner(pen2, 0.0f, 1.0f, 0), AfterBurner(pen1, 0.0f, 1.0f, 0));
}

// ---- the rocket motor

class RocketMotorTest : public ParticleStageTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    _pAssets->RegisterTexture(GRADIENT, Map(0));
    InitParticles();
  }
  std::vector<CRecordedCall> Motor(CEntity *pen, FLOAT fMip, const FLOAT3D &vStretch, FLOAT fSize, FLOAT fCount) {
    return Draw(pen, fMip, [&] { Particles_RocketMotorBurning(pen, 99.0f, vStretch, fSize, fCount); });
  }
};

// Particle i of the outer layer rises up the motor's axis, spread by its row (the ID plus i) times its
// stretch, sized by its phase; of the inner layer (rows 3 on) narrower and lower, sized by rows 12 and 8.
TEST_F(RocketMotorTest, EachLayerPutsItsParticlesWhereTheirPhaseAndRowSay) {
  CEntity *pen = Stage(FLOAT3D(3, -2, 5), ANGLE3D(0, 30, 0));
  const OtherID oi(pen, 1020);
  const FLOAT3D vStretch(2, 0.5f, 1.5f);
  const FLOAT fSize = 0.75f, fCount = 6;
  const FLOAT tmNow = Now(12.0 + 0.4 * TQ);
  const std::vector<Batch> aba = Batches(Motor(pen, 5.0f, vStretch, fSize, fCount));
  ASSERT_EQ(aba.size(), 2u);
  EXPECT_EQ(aba[0].ba_strTexture, CTString("TexturesMP\\Effects\\Particles\\AfterBurner.tex"));
  EXPECT_EQ(aba[0].ba_fBlend, (FLOAT)PBT_BLEND);
  EXPECT_EQ(aba[1].ba_fBlend, (FLOAT)PBT_ADDALPHA);
  ASSERT_EQ(aba[0].ba_acSquares.size(), 12u);
  ASSERT_EQ(aba[1].ba_acSquares.size(), 12u);
  const FLOAT3D vP(3, -2, 5), vY = Axis(pen, 2);
  for (INDEX i : {0, 3, 5}) {
    SCOPED_TRACE(i);
    {
      const INDEX r = (1020 + i) % 1024;
      const FLOAT3D R = RandomRow(r), Rn = RandomRow(r + 1);
      const FLOAT S = 1.5f / fCount;
      FLOAT t = (S * vl::particles::RandomTime(i) * 0.1f + i * S + tmNow) * (2.0f / 3.0f);
      t -= std::trunc(t);
      const FLOAT3D v = FLOAT3D(R(1) * 0.75f * vStretch(1), R(2) * 0.5f * vStretch(2), R(3) * 0.75f) * vStretch(3);
      const FLOAT w = (R(1) + 0.5f) * 10 + 25;
      const FLOAT3D q = vP + v * (w * t) + vY * ((0.202f * std::log(t + 0.01f) + 0.926f + 0.2f) * 60);
      const INDEX gi = (INDEX)(t * 255);
      const CRecordedCall &c1 = aba[0].ba_acSquares[(size_t)(2 * i)], &c2 = aba[0].ba_acSquares[(size_t)(2 * i + 1)];
      ExpectNear(Position(c1), q, 2e-3f);
      EXPECT_NEAR(c1.afArgs[3], (4.5f * t + 3) * fSize, 1e-4f);
      EXPECT_NEAR(c1.afArgs[4], 120 * t * Rn(1) + 360 * R(3), 1e-2f);
      EXPECT_EQ(c1.ulColor, Colour(texAfterBurnerGradient, 2, gi));
      ExpectNear(Position(c2), q - vY * 0.1f, 2e-3f);
      EXPECT_NEAR(c2.afArgs[3], (4 * t + 2.5f) * fSize, 1e-4f);
      EXPECT_NEAR(c2.afArgs[4], 360 * R(1), 1e-2f);
      EXPECT_EQ(c2.ulColor, Colour(texAfterBurnerGradient, 1, gi));
    }
    {
      const INDEX r = (1020 + 3 + i) % 1024;
      const FLOAT3D R = RandomRow(r);
      const FLOAT S = 1.0f / fCount;
      FLOAT t = S * vl::particles::RandomTime(i) * 0.1f + i * S + tmNow;
      t -= std::trunc(t);
      const FLOAT3D v(R(1) * 0.15f, R(2) * 0.01f, R(3) * 0.15f);
      const FLOAT w = (R(1) + 0.5f) * 2 + 25;
      const FLOAT3D q = vP + v * (w * t) + vY * ((0.202f * std::log(t + 0.01f) + 0.926f) * 60 / 1.75f);
      const INDEX gi = (INDEX)(t * 255);
      const CRecordedCall &c1 = aba[1].ba_acSquares[(size_t)(2 * i)], &c2 = aba[1].ba_acSquares[(size_t)(2 * i + 1)];
      ExpectNear(Position(c1), q, 2e-3f);
      EXPECT_NEAR(c1.afArgs[3], (2.5f * Scalar(texAfterBurnerGradient, 12, gi) + 1.5f) * fSize * 0.6f, 1e-4f);
      EXPECT_NEAR(c2.afArgs[3], (2 * Scalar(texAfterBurnerGradient, 8, gi) + 1.5f) * fSize * 0.6f, 1e-4f);
      EXPECT_EQ(c2.ulColor, Colour(texAfterBurnerGradient, 1, gi));
    }
  }
}

// 13 still draws, a hundredth more nothing at all; 10.5 draws 11 particles a layer, 0 and less none while
// both batches are still opened and flushed.
TEST_F(RocketMotorTest, TheMipFactorCutsItOffAndTheCountIsTakenAsAFloat) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(5.0);
  const struct {
    FLOAT fMip, fCount;
    size_t ctBatches;
    FLOAT fPerLayer;
  } acCases[] = {{13.0f, 16, 2, 32}, {13.01f, 16, 0, 0}, {1.0f, 10.5f, 2, 22}, {1.0f, 0, 2, 0}, {1.0f, -3, 2, 0}};
  for (const auto &c : acCases) {
    SCOPED_TRACE(testing::Message() << c.fMip << " " << c.fCount);
    const std::vector<CRecordedCall> ac = Motor(pen, c.fMip, FLOAT3D(1, 1, 1), 1.0f, c.fCount);
    if (c.ctBatches == 0) {
      EXPECT_TRUE(ac.empty());
      continue;
    }
    const std::vector<Batch> aba = Batches(ac);
    ASSERT_EQ(aba.size(), c.ctBatches);
    for (const Batch &ba : aba) EXPECT_EQ(ba.ba_fFlushed, c.fPerLayer);
  }
}

}  // namespace
