// The debris of an electric or plasma hit: how many smoke puffs and metal shards a damage gives, where a
// puff, a shard and a spark lie at an age, how each fades out and what shows before the start, and that
// the largest entity ID and hours of play stay inside the tables.
#include "ParticleHarness.h"
#include "ReferenceHSV.h"

namespace {

using DamageParticlesTest = ParticleStageTest;

const FLOATaabbox3D _boxBody(FLOAT3D(-1, 0, -1), FLOAT3D(1, 2, 1));
const FLOAT _fBody = std::sqrt(12.0f);  // the length of the box's diagonal

TEST_F(DamageParticlesTest, DamageCountsUpToTheNextWholePuffAndShard) {
  CEntity *pen = Stage(FLOAT3D(1, 0, 2));
  Now(0.5);
  struct Case {
    FLOAT fDamage;
    INDEX ctPuffs, ctShards;
  } const acCases[] = {
    {0.0f, 2, 6},
    {0.25f, 3, 7},
    {1.5f, 5, 11},
    {3.0f, 8, 15},
    {-5.0f, 0, 0},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.fDamage);
    const std::vector<CRecordedCall> acSmoke = Draw(pen, 1.0f, [&] { Particles_DamageSmoke(pen, 0.0f, _boxBody, c.fDamage); });
    ExpectBatch(acSmoke, texSmokeAnim01, PBT_BLEND, c.ctPuffs);
    // One frame of three for every puff of the burst.
    const std::vector<CRecordedCall> acSmokeParts = Calls(acSmoke, "Particle_SetTexturePart");
    ASSERT_EQ(acSmokeParts.size(), 1u);
    EXPECT_EQ(acSmokeParts[0].afArgs, (std::vector<FLOAT>{512, 512, (FLOAT)((pen->en_ulID & 1023) % 3), 0}));
    const std::vector<CRecordedCall> acMetal = Draw(pen, 1.0f, [&] { Particles_MetalParts(pen, 0.0f, _boxBody, c.fDamage); });
    ExpectBatch(acMetal, texMetalSpill, PBT_BLEND, c.ctShards);
    // Each shard its own frame of eight, one after another.
    const std::vector<CRecordedCall> acMetalParts = Calls(acMetal, "Particle_SetTexturePart");
    ASSERT_EQ((INDEX)acMetalParts.size(), c.ctShards);
    for (INDEX i = 0; i < c.ctShards; i++) {
      EXPECT_EQ(acMetalParts[(size_t)i].afArgs, (std::vector<FLOAT>{256, 256, (FLOAT)(i % 8), 0}));
    }
  }
}

TEST_F(DamageParticlesTest, ASmokePuffRisesGrowsAndTurnsFromItsRows) {
  CEntity *pen = Stage(FLOAT3D(1, 0, 2));
  const FLOAT fAge = Now(1.0);
  // Started at 0 with damage 1, puff i reads rows 10 + i on.
  const std::vector<CRecordedCall> acSquares = Squares(Draw(pen, 1.0f, [&] { Particles_DamageSmoke(pen, 0.0f, _boxBody, 1.0f); }));
  ASSERT_EQ(acSquares.size(), 4u);
  const CRecordedCall &c = acSquares[1];
  const INDEX r = 11;
  const FLOAT3D vR = RandomRow(r);
  const FLOAT3D vExpected(1 + _fBody * vR(1) * 0.125f, ((RandomRow(r + 4)(2) + 0.5f) * 2 + 1.5f) * fAge + 2 * 0.0025f,
                          2 + _fBody * vR(3) * 0.125f);
  ExpectNear(Position(c), vExpected);
  EXPECT_NEAR(c.afArgs[3], 0.025f + (RandomRow(r + 6)(3) + 0.5f) * 0.075f + fAge * ((RandomRow(r + 2)(2) + 0.5f) * 0.075f * _fBody + 0.15f), 1e-4f);
  EXPECT_NEAR(c.afArgs[4], RandomRow(r + 5)(1) * 360 + fAge * 200 * RandomRow(r + 3)(1), 1e-3f);
  // Dark grey, at most a quarter opaque.
  const FLOAT fLife = (vR(1) + 0.5f) * 2 + 2;
  EXPECT_EQ(c.ulColor, RGBAToColor(63, 63, 63, (UBYTE)(INDEX)(FadeRatio(fAge, 0, fLife, 0.4f, 0.6f) * 64)));
}

TEST_F(DamageParticlesTest, AMetalShardFliesOutFallsAndTakesAColdHue) {
  CEntity *pen = Stage(FLOAT3D(1, 0, 2));
  const FLOAT fAge = Now(0.75);
  const std::vector<CRecordedCall> acSquares = Squares(Draw(pen, 1.0f, [&] { Particles_MetalParts(pen, 0.0f, _boxBody, 0.0f); }));
  ASSERT_EQ(acSquares.size(), 6u);
  // Started at 0, shard i reads row i for its flight and for its hue.
  const CRecordedCall &c = acSquares[3];
  const FLOAT3D vR = RandomRow(3);
  ExpectNear(Position(c), FLOAT3D(1 + fAge * vR(1) * 15, fAge * vR(2) * 15 - 15 * fAge * fAge + 2 * 0.25f, 2 + fAge * vR(3) * 15));
  EXPECT_NEAR(c.afArgs[3], _fBody * 0.005f + 0.125f + vR(2) * 0.025f, 1e-5f);
  EXPECT_NEAR(c.afArgs[4], fAge * 400 * vR(1), 1e-3f);
  const FLOAT fFade = FadeRatio(fAge, 0, (vR(1) + 0.5f) * 2 + 2, 0.1f, 0.1f);
  const COLOR colHue = vl_test::ReferenceHSVToColor((UBYTE)(INDEX)(vR(1) * 16 + 180), (UBYTE)(INDEX)(vR(2) * 8 + 12), 255);
  EXPECT_EQ(c.ulColor, colHue | (UBYTE)(INDEX)(fFade * 255));
}

TEST_F(DamageParticlesTest, ASparkStreaksAlongTheEntitysOwnAxesFromAboveIt) {
  // Turned and banked, so that the axes are the entity's own and not the world's.
  CEntity *pen = Stage(FLOAT3D(0, 1, 0), ANGLE3D(90, 0, 30));
  const vl::particles::EntityAxes ea(*pen);
  const FLOAT fAge = Now(0.3);
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_ElectricitySparks(pen, 0.0f, 5.0f, 2.0f, 32); });
  ExpectBatch(ac, texElectricitySparks, PBT_BLEND, 32);
  EXPECT_EQ(Calls(ac, "Particle_SetTexturePart").at(0).afArgs, (std::vector<FLOAT>{512, 1024, 0, 0}));
  const std::vector<CRecordedCall> acLines = Lines(ac);
  const INDEX i = 5;
  const FLOAT3D vR = RandomRow(i);
  const FLOAT fFall = RandomRow(2 * i)(2) * 15 + 15;
  const auto At = [&](FLOAT t) {
    return FLOAT3D(0, 1, 0) + ea.ea_vY * 2.0f + ea.ea_vX * (t * vR(1) * 15) + ea.ea_vY * (vR(2) * 10 * t - fFall * t * t) +
           ea.ea_vZ * (t * vR(3) * 15);
  };
  const CRecordedCall &c = acLines[(size_t)i];
  ExpectNear(Position(c, 0), At(fAge - 0.05f));
  ExpectNear(Position(c, 3), At(fAge));
  EXPECT_EQ(c.afArgs[6], 0.075f);
  const UBYTE ubC = (UBYTE)std::min<INDEX>(255, (INDEX)((vR(3) + 0.5f) * 32 + 224));
  EXPECT_EQ(c.ulColor, RGBAToColor(ubC, ubC, 160, 255));
}

// Smoke and shards are invisible before the start and once their fade has run out, by 4 s at the
// latest; sparks show in full before the start and until 0.4 s, then fade out by 1 s.
TEST_F(DamageParticlesTest, EachBurstFadesOutByItselfAndSparksShowBeforeTheStart) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const FLOAT tmStart = 10.0f;
  struct Case {
    const char *strWhat;
    TIME tmNow;
    INDEX iSmokeAlpha, iMetalAlpha, iSparkAlpha;  // -1: not all are 0
  } const acCases[] = {
    {.strWhat = "before the start", .tmNow = 9.5, .iSmokeAlpha = 0, .iMetalAlpha = 0, .iSparkAlpha = 255},
    {.strWhat = "at the start", .tmNow = 10.0, .iSmokeAlpha = 0, .iMetalAlpha = 0, .iSparkAlpha = 255},
    {.strWhat = "full sparks at 0.4 s", .tmNow = 10.4, .iSmokeAlpha = -1, .iMetalAlpha = -1, .iSparkAlpha = 255},
    {.strWhat = "sparks fading", .tmNow = 10.75, .iSmokeAlpha = -1, .iMetalAlpha = -1, .iSparkAlpha = 106},
    {.strWhat = "sparks out", .tmNow = 11.0, .iSmokeAlpha = -1, .iMetalAlpha = -1, .iSparkAlpha = 0},
    {.strWhat = "everything out at 4 s", .tmNow = 14.0, .iSmokeAlpha = 0, .iMetalAlpha = 0, .iSparkAlpha = 0},
    {.strWhat = "long after", .tmNow = 20.0, .iSmokeAlpha = 0, .iMetalAlpha = 0, .iSparkAlpha = 0},
  };
  const auto ExpectAlphas = [](const std::vector<CRecordedCall> &ac, INDEX iAlpha) {
    ASSERT_FALSE(ac.empty());
    INDEX ctZero = 0;
    for (const CRecordedCall &c : ac) {
      ctZero += Alpha(c) == 0;
      if (iAlpha >= 0) {
        EXPECT_EQ(Alpha(c), iAlpha);
      }
    }
    if (iAlpha < 0) {
      EXPECT_LT(ctZero, (INDEX)ac.size());
    }
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    Now(c.tmNow);
    ExpectAlphas(Squares(Draw(pen, 1.0f, [&] { Particles_DamageSmoke(pen, tmStart, _boxBody, 2.0f); })), c.iSmokeAlpha);
    ExpectAlphas(Squares(Draw(pen, 1.0f, [&] { Particles_MetalParts(pen, tmStart, _boxBody, 2.0f); })), c.iMetalAlpha);
    ExpectAlphas(Lines(Draw(pen, 1.0f, [&] { Particles_ElectricitySparks(pen, tmStart, 5.0f, 0.0f, 32); })), c.iSparkAlpha);
  }
  // Before the start a spark lies where its flight gives for a negative age: below its centre, flying
  // backwards.
  const FLOAT fAge = Now(9.0) - tmStart;
  const CRecordedCall cSpark = Lines(Draw(pen, 1.0f, [&] { Particles_ElectricitySparks(pen, tmStart, 5.0f, 0.0f, 32); })).at(0);
  const FLOAT3D vR = RandomRow(0);
  ExpectNear(Position(cSpark, 3), FLOAT3D(fAge * vR(1) * 15, vR(2) * 10 * fAge - (vR(2) * 15 + 15) * fAge * fAge, fAge * vR(3) * 15));
}

TEST_F(DamageParticlesTest, TheLargestEntityIDAndHoursOfPlayStayInTheTables) {
  // Under the sanitizers a conversion out of range or a row outside the tables stops the run.
  CEntity *pen = Stage(FLOAT3D(5e5f, -3e5f, 2e6f), ANGLE3D(10, 20, 30));
  const OtherID oi(pen, CWorld::LastEntityID);
  // Some 83 hours: the start times 12345 no longer fit an INDEX.
  const FLOAT tmStart = 3e5f;
  Now(3e5 + 0.5);
  struct Case {
    const char *strWhat;
    std::function<void()> fnRender;
    INDEX ctPrimitives;
  } const acCases[] = {
    {"smoke", [&] { Particles_DamageSmoke(pen, tmStart, _boxBody, 10.0f); }, 22},
    {"metal", [&] { Particles_MetalParts(pen, tmStart, _boxBody, 10.0f); }, 36},
    {"sparks past the tables' rows", [&] { Particles_ElectricitySparks(pen, tmStart, 5.0f, 1.0f, 2000); }, 2000},
    {"smoke of a time no INDEX holds", [&] { Particles_DamageSmoke(pen, 3e9f, _boxBody, 1.0f); }, 4},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, c.fnRender);
    ASSERT_FALSE(ac.empty());
    EXPECT_EQ(ac.back().afArgs[0], (FLOAT)c.ctPrimitives);
  }
  // The smallest INDEX plus the largest ID wraps to 0x7FFFFFFF: frame 1023 mod 3.
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_DamageSmoke(pen, 3e9f, _boxBody, 1.0f); });
  EXPECT_EQ(Calls(ac, "Particle_SetTexturePart").at(0).afArgs[2], (FLOAT)(1023 % 3));
}

}  // namespace
