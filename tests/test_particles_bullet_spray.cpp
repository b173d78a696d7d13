// The spray of a bullet hit: what each surface throws (textures, counts, sizes and colours), how it thins
// out with the distance and ends after 1.25 s, where a piece of debris, a spark and the smoke lie, water
// that stays above its surface, the seed that tells sprays of one time apart, and the largest seeds and
// hours of play inside the tables.
#include "ParticleHarness.h"
#include <Vorlund/Particles/EffectCalls.h>

namespace {

// The look of each surface.
struct Kind {
  EffectParticlesType ept;
  const CTextureObject *pto;
  FLOAT fSize, fSpeed, fSpread;
  COLOR colDebris;
  BOOL bSparksAndSmoke;
  COLOR colSmoke;
};
constexpr COLOR WHITE = 0xFFFFFF00, DUST = 0xFFE8C000;
const Kind _akKinds[] = {
  {.ept = EPTT_NONE, .pto = &texBulletSpray, .fSize = 0.05f, .fSpeed = 1.5f, .fSpread = 1, .colDebris = WHITE, .bSparksAndSmoke = TRUE, .colSmoke = WHITE},
  {.ept = EPTT_BULLET_STONE, .pto = &texBulletSpray, .fSize = 0.05f, .fSpeed = 1.5f, .fSpread = 1, .colDebris = WHITE, .bSparksAndSmoke = TRUE, .colSmoke = WHITE},
  {.ept = EPTT_BULLET_SAND, .pto = &texBulletSpraySand, .fSize = 0.15f, .fSpeed = 0.75f, .fSpread = 1, .colDebris = WHITE, .bSparksAndSmoke = TRUE, .colSmoke = DUST},
  {.ept = EPTT_BULLET_WATER, .pto = &texBulletSprayWater, .fSize = 0.08f, .fSpeed = 1.75f, .fSpread = 0.125f, .colDebris = WHITE, .bSparksAndSmoke = FALSE, .colSmoke = 0},
  {.ept = EPTT_BULLET_UNDER_WATER, .pto = &texBulletSpray, .fSize = 0.05f, .fSpeed = 1.5f, .fSpread = 1, .colDebris = WHITE, .bSparksAndSmoke = FALSE, .colSmoke = 0},
  {.ept = EPTT_BULLET_RED_SAND, .pto = &texBulletSpraySand, .fSize = 0.15f, .fSpeed = 0.75f, .fSpread = 1, .colDebris = 0x80503000, .bSparksAndSmoke = TRUE, .colSmoke = 0xA0402000},
  {.ept = EPTT_BULLET_GRASS, .pto = &texBulletSprayGrass, .fSize = 0.15f, .fSpeed = 1.75f, .fSpread = 1, .colDebris = WHITE, .bSparksAndSmoke = TRUE, .colSmoke = DUST},
  {.ept = EPTT_BULLET_WOOD, .pto = &texBulletSprayWood, .fSize = 0.15f, .fSpeed = 1.25f, .fSpread = 1, .colDebris = WHITE, .bSparksAndSmoke = TRUE, .colSmoke = DUST},
  {.ept = EPTT_BULLET_SNOW, .pto = &texBulletSpraySnow, .fSize = 0.15f, .fSpeed = 1.25f, .fSpread = 1, .colDebris = WHITE, .bSparksAndSmoke = TRUE, .colSmoke = DUST},
  {.ept = EPTT_9, .pto = &texBulletSpray, .fSize = 0.05f, .fSpeed = 1.5f, .fSpread = 1, .colDebris = WHITE, .bSparksAndSmoke = TRUE, .colSmoke = WHITE},
  {.ept = EPTT_10, .pto = &texBulletSpray, .fSize = 0.05f, .fSpeed = 1.5f, .fSpread = 1, .colDebris = WHITE, .bSparksAndSmoke = TRUE, .colSmoke = WHITE},
};
const Kind &KindOf(EffectParticlesType ept) { return _akKinds[(size_t)ept]; }

// The arguments of one spray: up from a floor, falling down.
struct Spray {
  INDEX iSeed = 5;
  FLOAT3D vSource = FLOAT3D(1, 2, 3);
  FLOAT3D vGDir = FLOAT3D(0, -1, 0);
  EffectParticlesType ept = EPTT_BULLET_STONE;
  FLOAT tmSpawn = 10.0f;
  FLOAT3D vDirection = FLOAT3D(0, 1, 0);
  FLOAT fStretch = 2.0f;
};

class BulletSprayTest : public ParticleStageTest {
protected:
  CEntity *m_pen = nullptr;
  void SetUp() override {
    ParticleStageTest::SetUp();
    m_pen = Stage(FLOAT3D(0, 0, 0));
  }
  std::vector<CRecordedCall> DrawSpray(const Spray &s, FLOAT fMip = 1.0f) {
    return Draw(m_pen, fMip, [&] {
      Particles_BulletSpray(s.iSeed, s.vSource, s.vGDir, s.ept, s.tmSpawn, s.vDirection, s.fStretch);
    });
  }
  // The calls split at each opened batch.
  static std::vector<std::vector<CRecordedCall>> Batches(const std::vector<CRecordedCall> &ac) {
    std::vector<std::vector<CRecordedCall>> aac;
    for (const CRecordedCall &c : ac) {
      if (c.strCall == "Particle_PrepareTexture") aac.emplace_back();
      if (!aac.empty()) aac.back().push_back(c);
    }
    return aac;
  }
  // The row of a spray spawned at a time of whole milliseconds with a small seed.
  static INDEX RowOf(const Spray &s) { return ((INDEX)(s.tmSpawn * 1000.0f) + s.iSeed) & 63; }
  static FLOAT3D DebrisAt(const Spray &s, INDEX r, INDEX i, FLOAT fAge) {
    const Kind &k = KindOf(s.ept);
    const FLOAT3D vR = RandomRow(i + r);
    const FLOAT3D vThrow(vR(1) * 3 * k.fSpread, (vR(2) + 1) * 3, vR(3) * 3 * k.fSpread);
    const FLOAT fSpeed = k.fSpeed + RandomRow(i + 2 * r + 1)(1);
    return s.vSource + (s.vDirection + vThrow) * (fAge * fSpeed) + s.vGDir * (10 * fAge * fAge);
  }
  static FLOAT DebrisSize(const Spray &s, INDEX r, INDEX i) {
    return (RandomRow(3 * r + 2 * i)(1) / 20 + KindOf(s.ept).fSize) * s.fStretch;
  }
  static UBYTE SmokeAlpha(INDEX r, FLOAT fAmount, FLOAT fAge) {
    return (UBYTE)(INDEX)(255 * fAmount * ((1.5f - fAge) / 1.5f) / (2 * RandomRow(r + 1)(1) + 4));
  }
};

// Every surface draws its debris in its texture, four frames side by side, its colour opaque early on;
// all but water and under water then streak sparks and puff smoke of their colour.
TEST_F(BulletSprayTest, EachSurfaceThrowsItsOwnDebrisSparksAndSmoke) {
  const FLOAT fAge = Now(10.1) - 10.0f;
  for (const Kind &k : _akKinds) {
    SCOPED_TRACE((int)k.ept);
    const Spray s{.ept = k.ept};
    const INDEX r = RowOf(s);
    const std::vector<std::vector<CRecordedCall>> aac = Batches(DrawSpray(s));
    ASSERT_EQ(aac.size(), k.bSparksAndSmoke ? 3u : 1u);

    ExpectBatch(aac[0], *k.pto, PBT_BLEND, 12);
    const std::vector<CRecordedCall> acParts = Calls(aac[0], "Particle_SetTexturePart");
    ASSERT_EQ(acParts.size(), 12u);
    EXPECT_EQ(acParts[6].afArgs, (std::vector<FLOAT>{512, 512, 2, 0}));
    const std::vector<CRecordedCall> acDebris = Squares(aac[0]);
    for (INDEX i : {0, 7}) {
      const CRecordedCall &c = acDebris[(size_t)i];
      ExpectNear(Position(c), DebrisAt(s, r, i, fAge));
      EXPECT_FLOAT_EQ(c.afArgs[3], DebrisSize(s, r, i));
      EXPECT_NEAR(c.afArgs[4], fAge * 500, 1e-3f);
      EXPECT_EQ(c.afArgs[5], 1.0f);
      EXPECT_EQ(c.ulColor, k.colDebris | 255);
    }
    if (!k.bSparksAndSmoke) continue;

    ExpectBatch(aac[1], texBulletSpark, PBT_ADD, 8);
    EXPECT_TRUE(Calls(aac[1], "Particle_SetTexturePart").empty());
    ExpectBatch(aac[2], texSmokeAnim01, PBT_BLEND, 1);
    EXPECT_EQ(Calls(aac[2], "Particle_SetTexturePart").at(0).afArgs, (std::vector<FLOAT>{512, 512, (FLOAT)(r % 3), 0}));
    EXPECT_EQ(Squares(aac[2]).at(0).ulColor, k.colSmoke | SmokeAlpha(r, 1, fAge));
  }
}

// A spark streaks 0.05 s of its flight along the direction, spread by its row; the smoke rises against
// the gravity and grows and turns with the age.
TEST_F(BulletSprayTest, ASparkStreaksAlongTheDirectionAndTheSmokeRisesAgainstTheGravity) {
  const Spray s{.vGDir = FLOAT3D(0, 0, -1), .vDirection = FLOAT3D(1, 0, 0)};
  const INDEX r = RowOf(s);
  const FLOAT fAge = Now(10.1) - 10.0f;
  const std::vector<std::vector<CRecordedCall>> aac = Batches(DrawSpray(s));
  ASSERT_EQ(aac.size(), 3u);
  const INDEX i = 3;
  const FLOAT3D vD = s.vDirection + RandomRow(i + r) * 0.75f;
  const CRecordedCall cSpark = Lines(aac[1]).at((size_t)i);
  ExpectNear(Position(cSpark, 0), s.vSource + vD * (12 * fAge));
  ExpectNear(Position(cSpark, 3), s.vSource + vD * (12 * (fAge + 0.05f)));
  EXPECT_EQ(cSpark.afArgs[6], 0.05f);
  // Full until 0.05 s, then barely dimming.
  const UBYTE ubGrey = (UBYTE)(INDEX)(255 * (1 - (fAge - 0.05f) * 0.075f));
  EXPECT_EQ(cSpark.ulColor, RGBAToColor(ubGrey, ubGrey, ubGrey, 255));

  const FLOAT3D vR = RandomRow(r);
  const CRecordedCall cSmoke = Squares(aac[2]).at(0);
  ExpectNear(Position(cSmoke), s.vSource + FLOAT3D(0, 0, fAge * (2 * vR(1) + 1.5f)));
  EXPECT_NEAR(cSmoke.afArgs[3], (vR(3) + 0.5f) * fAge + 0.25f, 1e-5f);
  EXPECT_NEAR(cSmoke.afArgs[4], vR(2) * 300 * fAge, 1e-3f);
}

// Beyond a mip factor of 6 the debris and sparks thin out and the smoke fades, to none at 8; beyond 8
// nothing is drawn at all.
TEST_F(BulletSprayTest, TheSprayThinsOutWithTheDistanceAndIsGoneBeyondMipFactorEight) {
  const Spray s;
  const INDEX r = RowOf(s);
  const FLOAT fAge = Now(10.1) - 10.0f;
  struct Case {
    FLOAT fMip;
    INDEX ctDebris, ctSparks;
    FLOAT fAmount;
  } const acCases[] = {
    {.fMip = 6.0f, .ctDebris = 12, .ctSparks = 8, .fAmount = 1.0f},
    {.fMip = 6.5f, .ctDebris = 9, .ctSparks = 6, .fAmount = 0.75f},
    {.fMip = 7.0f, .ctDebris = 6, .ctSparks = 4, .fAmount = 0.5f},
    {.fMip = 7.9f, .ctDebris = 1, .ctSparks = 1, .fAmount = 0.05f},
    {.fMip = 8.0f, .ctDebris = 0, .ctSparks = 0, .fAmount = 0.0f},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.fMip);
    const std::vector<std::vector<CRecordedCall>> aac = Batches(DrawSpray(s, c.fMip));
    ASSERT_EQ(aac.size(), 3u);
    ExpectBatch(aac[0], texBulletSpray, PBT_BLEND, c.ctDebris);
    ExpectBatch(aac[1], texBulletSpark, PBT_ADD, c.ctSparks);
    ExpectBatch(aac[2], texSmokeAnim01, PBT_BLEND, 1);
    EXPECT_EQ(Alpha(Squares(aac[2]).at(0)), SmokeAlpha(r, c.fAmount, fAge));
  }
  EXPECT_EQ(Alpha(Squares(DrawSpray(s, 8.0f)).back()), 0);
  EXPECT_TRUE(DrawSpray(s, 8.01f).empty());
  EXPECT_TRUE(DrawSpray(s, 8.5f).empty());
}

// The spray draws up to and at 1.25 s, the debris then still at 43.75 % of its alpha, and nothing after;
// the sparks are gone after their first 0.125 s.
TEST_F(BulletSprayTest, TheSprayEndsAfterOneAndAQuarterSeconds) {
  const FLOAT fNow = Now(20.0);
  struct Case {
    const char *strWhat;
    FLOAT fAge;
    size_t ctBatches;
    INDEX iDebrisAlpha;
  } const acCases[] = {
    {.strWhat = "sparks to the end", .fAge = 0.125f - 1.0f / 64, .ctBatches = 3, .iDebrisAlpha = 255},
    {.strWhat = "sparks gone", .fAge = 0.125f, .ctBatches = 2, .iDebrisAlpha = 255},
    {.strWhat = "fading", .fAge = 1.0f, .ctBatches = 2, .iDebrisAlpha = (INDEX)(255 * (1 - 0.5f * 0.75f))},
    {.strWhat = "the last moment", .fAge = 1.25f, .ctBatches = 2, .iDebrisAlpha = 111},
    {.strWhat = "just after", .fAge = 1.25f + 1.0f / 1024, .ctBatches = 0, .iDebrisAlpha = -1},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    const Spray s{.tmSpawn = fNow - c.fAge};
    const std::vector<std::vector<CRecordedCall>> aac = Batches(DrawSpray(s));
    ASSERT_EQ(aac.size(), c.ctBatches);
    if (c.ctBatches == 0) continue;
    ExpectBatch(aac[0], texBulletSpray, PBT_BLEND, 12);
    for (const CRecordedCall &cDebris : Squares(aac[0])) EXPECT_EQ(Alpha(cDebris), c.iDebrisAlpha);
    ExpectBatch(aac.back(), texSmokeAnim01, PBT_BLEND, 1);
  }
}

// Water throws its drops an eighth as wide sideways and draws none that fell below its surface; under
// water the same throw draws every piece.
TEST_F(BulletSprayTest, WaterDrawsNoDropBelowItsSurface) {
  const FLOAT fAge = Now(10.3) - 10.0f;
  // Thrown sideways, so that some fall below the source by 0.3 s.
  const Spray sWater{.ept = EPTT_BULLET_WATER, .vDirection = FLOAT3D(0, 0, 1)};
  const INDEX r = RowOf(sWater);
  std::vector<INDEX> aiAbove;
  for (INDEX i = 0; i < 12; i++) {
    if (DebrisAt(sWater, r, i, fAge)(2) >= sWater.vSource(2)) aiAbove.push_back(i);
  }
  ASSERT_GT(aiAbove.size(), 0u);
  ASSERT_LT(aiAbove.size(), 12u) << "the case shows no drop below";
  const std::vector<CRecordedCall> ac = DrawSpray(sWater);
  ExpectBatch(ac, texBulletSprayWater, PBT_BLEND, (INDEX)aiAbove.size());
  const std::vector<CRecordedCall> acDrops = Squares(ac);
  for (size_t j = 0; j < aiAbove.size(); j++) {
    SCOPED_TRACE(aiAbove[j]);
    ExpectNear(Position(acDrops[j]), DebrisAt(sWater, r, aiAbove[j], fAge));
    EXPECT_FLOAT_EQ(acDrops[j].afArgs[3], DebrisSize(sWater, r, aiAbove[j]));
  }
  // Every piece is drawn under water, where the throw's width is the stone's.
  Spray sUnder = sWater;
  sUnder.ept = EPTT_BULLET_UNDER_WATER;
  const std::vector<CRecordedCall> acUnder = DrawSpray(sUnder);
  ExpectBatch(acUnder, texBulletSpray, PBT_BLEND, 12);
  const FLOAT3D vWide = Position(Squares(acUnder).at(0)) - DebrisAt(sUnder, r, 0, fAge);
  ExpectNear(vWide, FLOAT3D(0, 0, 0));
}

// Sprays of one spawn time are told apart by their seeds, which move them to other rows.
TEST_F(BulletSprayTest, TwoSeedsAtOneTimeDrawTwoSprays) {
  const FLOAT fAge = Now(10.1) - 10.0f;
  const Spray s1{.iSeed = 1}, s2{.iSeed = 2};
  ASSERT_NE(RowOf(s1), RowOf(s2));
  const std::vector<CRecordedCall> ac1 = DrawSpray(s1), ac2 = DrawSpray(s2);
  const std::vector<CRecordedCall> acSquares1 = Squares(ac1), acSquares2 = Squares(ac2);
  ASSERT_EQ(acSquares1.size(), acSquares2.size());
  ExpectNear(Position(acSquares1[0]), DebrisAt(s1, RowOf(s1), 0, fAge));
  ExpectNear(Position(acSquares2[0]), DebrisAt(s2, RowOf(s2), 0, fAge));
  EXPECT_NE(Position(acSquares1[0]), Position(acSquares2[0]));
  EXPECT_NE(Position(acSquares1.back()), Position(acSquares2.back())) << "the smoke rises by its row";
}

// The largest seed plus a spawn time after some 800 hours of play, whose thousandfold no INDEX holds,
// still give a row: the time's base is the smallest INDEX, the sum wraps, and the row is its low six bits.
TEST_F(BulletSprayTest, TheLargestSeedAfterHoursOfPlayStaysInsideTheTables) {
  const FLOAT tmSpawn = 3000000.0f;
  const FLOAT fAge = Now(3000000.25) - tmSpawn;
  ASSERT_EQ(fAge, 0.25f);
  const Spray s{.iSeed = 0x7FFFFFFF, .tmSpawn = tmSpawn};
  const INDEX r = (INDEX)((0x80000000u + 0x7FFFFFFFu) & 63);
  const std::vector<std::vector<CRecordedCall>> aac = Batches(DrawSpray(s));
  ASSERT_EQ(aac.size(), 2u);
  const std::vector<CRecordedCall> acDebris = Squares(aac[0]);
  ASSERT_EQ(acDebris.size(), 12u);
  ExpectNear(Position(acDebris[11]), DebrisAt(s, r, 11, fAge));
  EXPECT_FLOAT_EQ(acDebris[11].afArgs[3], DebrisSize(s, r, 11));
  EXPECT_EQ(Calls(aac[1], "Particle_SetTexturePart").at(0).afArgs, (std::vector<FLOAT>{512, 512, (FLOAT)(r % 3), 0}));
  EXPECT_EQ(Alpha(Squares(aac[1]).at(0)), SmokeAlpha(r, 1, fAge));
  // An entity ID at the top of its range, taken as a seed, two hours in.
  const Spray sTop{.iSeed = (INDEX)0xFFFFFFF0u, .tmSpawn = 7200.0f};
  const FLOAT fTopAge = Now(7200.1) - sTop.tmSpawn;
  const INDEX rTop = (INDEX)((7200000u + 0xFFFFFFF0u) & 63);
  const std::vector<CRecordedCall> acTop = Squares(DrawSpray(sTop));
  ASSERT_EQ(acTop.size(), 13u);
  ExpectNear(Position(acTop[0]), DebrisAt(sTop, rTop, 0, fTopAge));
}

}  // namespace
