// The summoner's effects: the burst of 1024 stars at its start and a second later, a star's fade over the
// duration; the dissolve on the model's points (nothing after 4 s or while the model is hidden, clear before
// its start, the spread that flips through the centre just above a fifth and is 12.75 at 0.2 + 1/e^3, each
// star's twinkle and colour); the projectile's puff (size 0 at its start, nothing before it, its rows by the
// seed inside the tables for any seed, its drift, spin and fade).
#include "ParticleHarness.h"
#include <Vorlund/Particles/EffectCalls.h>
#include <cmath>

namespace {

constexpr char GRADIENT[] = "TexturesMP\\Effects\\Particles\\SummonerDisappearGradient.tex";
constexpr char PUFF_GRADIENT[] = "Textures\\Effects\\Particles\\LavaBombGradient.tex";
constexpr char BODY[] = "Models\\Test\\Summoner\\Body.mdl";
constexpr char HIDDEN[] = "Models\\Test\\Summoner\\Hidden.mdl";
constexpr FLOAT TM_START = 20.0f;
constexpr FLOAT HIDDEN_FROM = 3.0f;
// Past the tables' size, so that the last points take their rows round again.
constexpr INDEX CT_POINTS = 1030;

// Rows 0 and 1 of the dissolve's gradient, every texel its own (a colour tells its column and row).
CTextureData Gradient() {
  CTextureData td;
  td.td_iWidth = 256;
  td.td_iHeight = 2;
  std::vector<COLOR> acol0, acol1;
  for (INDEX u = 0; u < 256; u++) {
    acol0.push_back(RGBAToColor((UBYTE)u, (UBYTE)(255 - u), 40, (UBYTE)(u ^ 0x33)));
    acol1.push_back(RGBAToColor(10, (UBYTE)(u / 2), (UBYTE)u, 200));
  }
  td.td_aRows = {{0, acol0}, {1, acol1}};
  return td;
}

// The puff's gradient, 1024 texels of their own colours, clear but for the last (the fade is OR-ed in).
CTextureData PuffGradient() {
  CTextureData td;
  td.td_iWidth = 1024;
  td.td_iHeight = 1;
  std::vector<COLOR> acol;
  for (INDEX x = 0; x < 1024; x++) {
    acol.push_back(RGBAToColor((UBYTE)(x / 4), (UBYTE)(255 - x / 4), (UBYTE)x, x == 1023 ? 0x10 : 0));
  }
  td.td_aRows = {{0, acol}};
  return td;
}

// Points round the model's centre at various distances, none on it.
CModelData Model(FLOAT fMaxMip) {
  CModelData md;
  md.md_fMaxMip = fMaxMip;
  for (INDEX i = 0; i < CT_POINTS; i++) {
    const FLOAT f = (FLOAT)(i % 37) / 37.0f;
    md.md_avVertices.push_back(FLOAT3D(f * 2 - 1, (FLOAT)(i % 11) / 5.0f + 0.1f, 0.8f - f));
  }
  md.md_boxBounds = FLOATaabbox3D(FLOAT3D(-1, 0, -1), FLOAT3D(1, 2.2f, 1));
  return md;
}

class SummonerParticlesTest : public ParticleStageTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    _pAssets->RegisterTexture(GRADIENT, Gradient());
    _pAssets->RegisterTexture(PUFF_GRADIENT, PuffGradient());
    _pAssets->RegisterModel(BODY, Model(1e6f));
    _pAssets->RegisterModel(HIDDEN, Model(HIDDEN_FROM));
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
    pen->GetModelVerticesAbsolute(av, 0.05f, 0.0f);
    return av;
  }
  // The squares of one batch of blend 3 over the whole texture.
  static std::vector<CRecordedCall> Glows(const std::vector<CRecordedCall> &ac, const CTextureObject &to, INDEX ct) {
    ExpectBatch(ac, to, PBT_ADDALPHA, ct);
    EXPECT_EQ(ac.size(), (size_t)ct + 3);
    if (ac.size() > 1) {
      EXPECT_EQ(ac[1].afArgs, (std::vector<FLOAT>{512, 512, 0, 0}));
    }
    return Squares(ac);
  }
  static FLOAT Size(const CRecordedCall &c) { return c.afArgs[3]; }
  static FLOAT Rotation(const CRecordedCall &c) { return c.afArgs[4]; }
};

// ---- the star burst

const FLOAT3D CENTRE(1, 2, 3);
constexpr FLOAT SPEED = 60, SIZE = 1, DURATION = 16;

class SummonerBurstTest : public SummonerParticlesTest {
protected:
  std::vector<CRecordedCall> Burst(FLOAT fDuration = DURATION) {
    CEntity *pen = Stage(FLOAT3D(0, 0, 0));
    return Glows(Draw(pen, 1.0f, [&] { Particles_SummonerExplode(pen, CENTRE, SPEED, SIZE, TM_START, fDuration); }),
                 texItemStar07, 1024);
  }
};

// At its start every star sits at the centre; a second later each is halfway out along its row (flipped
// into the upper half), 5 x speed x (z + 1), and 2 units lower at speed 60. Colour and turn by its colour row.
TEST_F(SummonerBurstTest, AtItsStartAllStarsSitAtTheCentreAndASecondLaterHalfwayOut) {
  Now(TM_START);
  const std::vector<CRecordedCall> acStart = Burst();
  Now(TM_START + 1.0);
  const std::vector<CRecordedCall> acLater = Burst();
  ASSERT_EQ(acStart.size(), 1024u);
  ASSERT_EQ(acLater.size(), 1024u);
  INDEX ctFlipped = 0;
  for (INDEX i = 0; i < 1024; i++) {
    SCOPED_TRACE(i);
    const CRecordedCall &c = acStart[(size_t)i];
    EXPECT_EQ(Position(c), CENTRE);
    EXPECT_EQ(Size(c), SIZE);
    const UBYTE *pub = ParticleRandomColours[i];
    EXPECT_EQ(Rotation(c), (FLOAT)pub[0]);
    EXPECT_EQ(c.ulColor, RGBAToColor(pub[0], pub[1], pub[2], 255));
    FLOAT3D vR = RandomRow(i);
    if (vR(2) < 0) {
      vR = -vR;
      ctFlipped++;
    }
    ExpectNear(Position(acLater[(size_t)i]), CENTRE + vR * (5 * SPEED * (RandomRow(i)(3) + 1)) - FLOAT3D(0, 2, 0),
               2e-3f);
    EXPECT_GE(Position(acLater[(size_t)i])(2), CENTRE(2) - 2 - 1e-4f);
  }
  EXPECT_GT(ctFlipped, 400);
}

// With duration 1 a star of z -0.5 and y 0.5 is opaque until 0.65 s, fades, and is gone at 1.0 s (its row
// set so; the row's y keeps it unflipped).
TEST_F(SummonerBurstTest, AStarsFadeRunsFromItsRowsShareOfTheDurationToItsEnd) {
  constexpr INDEX STAR = 5;
  ParticleRandomPositions[STAR][0] = 0.1f;
  ParticleRandomPositions[STAR][1] = 0.5f;
  ParticleRandomPositions[STAR][2] = -0.5f;
  const struct {
    TIME tmAge;
    INDEX iAlpha;
  } aCases[] = {{0, 255}, {0.6, 255}, {0.64, 255}, {0.7, 218}, {0.825, 127}, {0.95, 36}, {1.0, 0}, {1.5, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.tmAge);
    Now(TM_START + c.tmAge);
    const std::vector<CRecordedCall> ac = Burst(1.0f);
    EXPECT_NEAR(Alpha(ac[STAR]), c.iAlpha, 1);
  }
}

// ---- the dissolve

class SummonerDissolveTest : public SummonerParticlesTest {
protected:
  CEntity *m_pen = nullptr;
  const FLOAT3D m_vAt = FLOAT3D(-4, 2, 7);
  void SetUp() override {
    SummonerParticlesTest::SetUp();
    m_pen = Body(BODY, m_vAt, ANGLE3D(40, 15, -10));
  }
  std::vector<CRecordedCall> Dissolve(FLOAT fMip = 1.0f) {
    return Draw(m_pen, fMip, [&] { Particles_SummonerDisappear(m_pen, TM_START); });
  }
  // The spread factor e a point was drawn with, read back along the entity's x axis.
  FLOAT SpreadOf(const FLOAT3D &vDrawn, const FLOAT3D &vPoint) const {
    const FLOAT3D vX = Axis(m_pen, 1);
    return ((vDrawn - m_vAt) % vX) / ((vPoint - m_vAt) % vX) - 1.0f;
  }
  // Where the Part puts a point at spread e and drop d.
  FLOAT3D Spread(const FLOAT3D &vPoint, FLOAT e, FLOAT fDrop) const {
    const FLOAT3D vX = Axis(m_pen, 1), vY = Axis(m_pen, 2), vZ = Axis(m_pen, 3);
    const FLOAT3D o = vPoint - m_vAt;
    return m_vAt + vX * ((1 + e) * (o % vX)) + vY * ((1 + e / 10) * (o % vY)) + vZ * ((1 + e) * (o % vZ)) - vY * fDrop;
  }
};

// After its four seconds and while the model is hidden at the pass's mip factor nothing is drawn, no batch
// opened; before its start every star is drawn clear and of size 0. The shared points are spent each time.
TEST_F(SummonerDissolveTest, NothingAfterFourSecondsNorOnAHiddenModelAndClearBeforeTheStart) {
  Now(TM_START + 4.05);
  EXPECT_TRUE(Dissolve().empty());
  Now(TM_START + 2.0);
  CEntity *penHidden = Body(HIDDEN, m_vAt, ANGLE3D(0, 0, 0));
  const auto fnHidden = [&] { Particles_SummonerDisappear(penHidden, TM_START); };
  EXPECT_TRUE(Draw(penHidden, HIDDEN_FROM + 0.5f, fnHidden).empty());
  EXPECT_EQ(Squares(Draw(penHidden, HIDDEN_FROM - 0.5f, fnHidden)).size(), (size_t)CT_POINTS);
  EXPECT_TRUE(ParticleModelVertices.empty());
  Now(TM_START - 0.5);
  const std::vector<CRecordedCall> ac = Glows(Dissolve(), texStar01MP, CT_POINTS);
  for (const CRecordedCall &c : ac) {
    EXPECT_EQ(Size(c), 0.0f);
    EXPECT_EQ(Alpha(c), 0);
  }
  EXPECT_TRUE(ParticleModelVertices.empty());
}

// Halfway through, each star twinkles by its row and the phase, coloured by row 0 at its row (mod 255) and
// the glow of row 1 at the phase, sized by the next row; the points past 1024 take their rows round again.
TEST_F(SummonerDissolveTest, EachStarTwinklesAndGlowsByItsRowAndThePhase) {
  Now(TM_START + 2.0);
  const std::vector<FLOAT3D> av = PointsOf(m_pen);
  const std::vector<CRecordedCall> ac = Glows(Dissolve(), texStar01MP, CT_POINTS);
  const CTextureData &td = *texSummonerDisappearGradient.GetData();
  const FLOAT u = 0.5f, e = 32 * 2 * (0.0506f * std::log(u - 0.2f) + 0.351f), fDrop = 100 * (u - 0.2f) * (u - 0.2f);
  for (INDEX j : {0, 1, 254, 255, 700, 1023, 1024, 1029}) {
    SCOPED_TRACE(j);
    const CRecordedCall &c = ac[(size_t)j];
    const INDEX r = j % 1024;
    const FLOAT3D vR = RandomRow(r), vNext = RandomRow((r + 1) % 1024);
    const FLOAT s = Sin(360 * vR(2) + 360 * u * 128 * vR(3));
    const UBYTE ubAlpha = (UBYTE)(INDEX)(255 * (1 - (s + 1) * u / 2));
    EXPECT_EQ(c.ulColor & 0xFFFFFF00u, AddColors(td.GetTexel(r % 255, 0), td.GetTexel(127, 1)) & 0xFFFFFF00u);
    EXPECT_NEAR((INDEX)Alpha(c), (INDEX)ubAlpha, 1);
    EXPECT_FLOAT_EQ(Size(c), (vNext(1) + 1) * 2);
    EXPECT_EQ(Rotation(c), 0.0f);
    ExpectNear(Position(c), Spread(av[(size_t)j], e, fDrop), 2e-3f);
  }
}

// Up to a fifth of the way the stars keep to the model's points; just above it the logarithm throws the
// spread strongly negative, so the points flip through the centre; at 0.2 + 1/e^3 it is 12.75 and the stars
// have sunk by 100 (u - 0.2)^2 along the entity's down axis.
TEST_F(SummonerDissolveTest, TheSpreadFlipsThroughTheCentreJustAboveAFifthAndIs12Point75At0Point25) {
  const std::vector<FLOAT3D> av = PointsOf(m_pen);
  const struct {
    const char *strWhat;
    FLOAT u;
    FLOAT fSpreadFrom, fSpreadTo;
  } aCases[] = {
      {.strWhat = "a tenth", .u = 0.1f, .fSpreadFrom = 0, .fSpreadTo = 0},
      {.strWhat = "nearly a fifth", .u = 0.199f, .fSpreadFrom = 0, .fSpreadTo = 0},
      {.strWhat = "just above a fifth", .u = 0.2001f, .fSpreadFrom = -7.5f, .fSpreadTo = -7.2f},
      {.strWhat = "0.2 + 1/e^3", .u = 0.2f + std::exp(-3.0f), .fSpreadFrom = 12.74f, .fSpreadTo = 12.76f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strWhat);
    Now(TM_START + (TIME)c.u * 4.0);
    const std::vector<CRecordedCall> ac = Squares(Dissolve());
    ASSERT_EQ(ac.size(), (size_t)CT_POINTS);
    const FLOAT u = vl::particles::Frac(((FLOAT)(_pTimer->GetLerpedCurrentTick() - TM_START)) / 4.0f);
    const FLOAT e = u > 0.2f ? 32 * 2 * (0.0506f * std::log(u - 0.2f) + 0.351f) : 0.0f;
    const FLOAT fDrop = u > 0.2f ? 100 * (u - 0.2f) * (u - 0.2f) : 0.0f;
    EXPECT_GE(e, c.fSpreadFrom);
    EXPECT_LE(e, c.fSpreadTo);
    for (INDEX j : {0, 5, 36, 520}) {
      SCOPED_TRACE(j);
      const FLOAT3D vDrawn = Position(ac[(size_t)j]);
      ExpectNear(vDrawn, Spread(av[(size_t)j], e, fDrop), 2e-3f);
      EXPECT_NEAR(SpreadOf(vDrawn, av[(size_t)j]), e, 0.01f);
    }
  }
}

// ---- the projectile's puff

class SummonerPuffTest : public SummonerParticlesTest {
protected:
  CEntity *m_pen = nullptr;
  const FLOAT3D m_vAt = FLOAT3D(5, 3, -2);
  void SetUp() override {
    SummonerParticlesTest::SetUp();
    m_pen = Stage(m_vAt);
  }
  std::vector<CRecordedCall> Puff(FLOAT fSize, FLOAT fDuration, FLOAT fSeed) {
    return Draw(m_pen, 1.0f, [&] { Particles_SummonerProjectileExplode(m_pen, fSize, TM_START, fDuration, fSeed); });
  }
  // The row of the table a sprite drawn at its start came from: its offset is 2 x size times the row.
  static INDEX RowOf(const FLOAT3D &vOffset) {
    for (INDEX r = 0; r < 1024; r++) {
      if ((RandomRow(r) - vOffset).Length() < 1e-6f) return r;
    }
    return -1;
  }
};

// At its start the sprites are of size 0, each at the projectile plus 2 x size times its row; the seed picks
// 25 rows in a run, 0 to 24 for seed 0, never past 1022, and a negative seed rows inside the tables too.
TEST_F(SummonerPuffTest, AtItsStartTheSpritesHaveNoSizeAndTheSeedPicksARunOfRowsInsideTheTables) {
  Now(TM_START);
  const FLOAT fSize = 1.5f;
  const struct {
    FLOAT fSeed;
    INDEX iFirstRow;  // -1: anywhere, as long as the run lies in the tables
  } aCases[] = {{0, 0}, {0.35f, 3}, {99.8f, 998}, {998, 989}, {-0.1f, -1}, {-37.5f, -1}, {-1e12f, -1}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fSeed);
    const std::vector<CRecordedCall> ac = Glows(Puff(fSize, 1.0f, c.fSeed), texSmoke06, 25);
    ASSERT_EQ(ac.size(), 25u);
    const INDEX iFirst = RowOf((Position(ac[0]) - m_vAt) / (2 * fSize));
    if (c.iFirstRow >= 0) {
      EXPECT_EQ(iFirst, c.iFirstRow);
    }
    ASSERT_GE(iFirst, 0);
    ASSERT_LE(iFirst + 24, 1022);
    for (INDEX i = 0; i < 25; i++) {
      SCOPED_TRACE(i);
      const CRecordedCall &s = ac[(size_t)i];
      EXPECT_EQ(Size(s), 0.0f);
      ExpectNear(Position(s), m_vAt + RandomRow(iFirst + i) * (2 * fSize), 1e-5f);
      EXPECT_EQ(s.ulColor, texLavaBombGradient.GetData()->GetTexel(0, 0) | 0xFF);
      EXPECT_EQ(s.ulColor, RGBAToColor(0, 255, 0, 255));
    }
  }
}

// Before its start nothing is drawn, no batch opened: the rise would be the root of a negative number.
TEST_F(SummonerPuffTest, BeforeItsStartNothingIsDrawn) {
  for (TIME tmBefore : {0.1, 0.001, 5.0}) {
    SCOPED_TRACE(tmBefore);
    Now(TM_START - tmBefore);
    EXPECT_TRUE(Puff(1.0f, 1.0f, 0.0f).empty());
  }
}

// On its way the sprites grow by 2 x size a second, drift toward positive x and z and rise, spin at 5
// degrees a second from their random times (wrapped into [-180, 180)), take the gradient's colour at their
// age and fade over the last 0.3 of the duration.
TEST_F(SummonerPuffTest, TheSpritesGrowDriftRiseSpinAndFadeOverTheLastThreeTenths) {
  const FLOAT fSize = 0.5f, fDuration = 2.0f, fSeed = 12.3f;
  const CTextureData &td = *texLavaBombGradient.GetData();
  const struct {
    FLOAT fAge;
    INDEX iAlpha;
  } aCases[] = {{0.5f, 255}, {1.4f, 255}, {1.7f, 127}, {1.9f, 42}, {2.5f, 0}, {40, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAge);
    Now(TM_START + (TIME)c.fAge);
    const FLOAT dt = (FLOAT)(_pTimer->GetLerpedCurrentTick() - TM_START);
    const std::vector<CRecordedCall> ac = Glows(Puff(fSize, fDuration, fSeed), texSmoke06, 25);
    for (INDEX i : {0, 12, 24}) {
      SCOPED_TRACE(i);
      const CRecordedCall &s = ac[(size_t)i];
      const INDEX j = 123 + i;
      const FLOAT3D vR = RandomRow(j);
      EXPECT_NEAR(Size(s), 2 * fSize * dt, 1e-5f);
      const FLOAT fX = dt * vR(1), fZ = dt * vR(3);
      ExpectNear(Position(s), m_vAt + vR * (2 * fSize) + FLOAT3D(fX * fX, std::sqrt(4 * dt * (vR(2) + 0.5f)), fZ * fZ),
                 1e-3f);
      const FLOAT fSpin = 5 * (dt + vl::particles::RandomTime(j));
      EXPECT_GE(Rotation(s), -180.0f);
      EXPECT_LT(Rotation(s), 180.0f);
      EXPECT_NEAR(std::remainder(Rotation(s) - fSpin, 360.0f), 0.0f, 1e-3f);
      // The texel's own alpha is OR-ed with the fade: the last column's 0x10 stays in after the end.
      const COLOR colTexel = td.GetTexel(std::min((INDEX)(dt * 1024), (INDEX)1023), 0);
      EXPECT_EQ(s.ulColor & 0xFFFFFF00u, colTexel & 0xFFFFFF00u);
      EXPECT_NEAR((INDEX)Alpha(s), (INDEX)(colTexel & 0xFF) | c.iAlpha, 1);
    }
  }
}

}  // namespace
