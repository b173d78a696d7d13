// The explosion and ambient renderers: what each draws at and around its bounds (the start, the end of
// its life, the distance it disappears at, no particles), a few particles placed exactly, the rows of
// the random tables they read, and that huge entity IDs and long game times stay defined.
#include "ParticleHarness.h"
#include "ReferenceHSV.h"
#include <Vorlund/Particles/ParticleMath.h>
#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr char STAGE[] = "Classes\\TestParticleStage.ecl";
constexpr char DEBRIS_GRADIENT[] = "TexturesMP\\Effects\\Particles\\ExplosionDebrisGradient.tex";

class ParticleRenderersTest : public ParticlePassTest {
protected:
  CEntity *Stage(const FLOAT3D &v, const ANGLE3D &a = ANGLE3D(0, 0, 0)) { return Create(STAGE, CPlacement3D(v, a)); }
  // The renderers read nothing of an entity's ID but its number: a stage takes another one for a while,
  // so that a test need not create some thousands of entities first.
  struct OtherID {
    CEntity *oi_pen;
    ULONG oi_ulOwn;
    OtherID(CEntity *pen, ULONG ulID) : oi_pen(pen), oi_ulOwn(pen->en_ulID) { pen->en_ulID = ulID; }
    ~OtherID() { oi_pen->en_ulID = oi_ulOwn; }
  };
  static FLOAT3D Axis(const CEntity *pen, INDEX iColumn) {
    const FLOATmatrix3D &m = pen->GetRotationMatrix();
    return FLOAT3D(m(1, iColumn), m(2, iColumn), m(3, iColumn));
  }
  static FLOAT3D RandomRow(INDEX iRow) {
    const FLOAT *pf = ParticleRandomPositions[iRow];
    return FLOAT3D(pf[0], pf[1], pf[2]);
  }
  // A gradient that differs in every channel from column to column, whatever the data gives, so that a
  // texel read from the wrong column shows; a narrow one has its columns wrap round its width.
  static void Ramp(CTextureObject &to, INDEX iWidth) {
    CTextureData &td = *to.GetData();
    td.td_aRows.clear();
    td.td_bGradient = TRUE;
    td.td_colGradientFrom = 0x10E0400Fu;
    td.td_colGradientTo = 0xF020C0FFu;
    td.td_iWidth = iWidth;
  }
  static UBYTE GradientAlpha(const CTextureObject &to, INDEX iColumn) {
    return (UBYTE)(to.GetData()->GetTexel(iColumn, 0) & 0xFF);
  }
};

using Explosion = void (*)(CEntity *, FLOAT, const FLOAT3D &, COLOR);

// ---- explosions

TEST_F(ParticleRenderersTest, AtTheStartDebrisSitsAtTheCentreWhileEachSparkShowsAShortStreak) {
  // Banked, so that the centre lies up the entity's own Y and not the world's.
  CEntity *pen = Stage(FLOAT3D(3, 1, -2), ANGLE3D(30, 0, 90));
  const FLOAT tmStart = Now(2.0);
  const FLOAT3D vCentre = FLOAT3D(3, 1, -2) + Axis(pen, 2) * 0.5f;
  const FLOAT3D vStretch(1, 2, 1);
  struct Case {
    const char *strWhat;
    Explosion pfn;
    const char *strTexture;
    INDEX iBlend, ctParticles, ctFrames;
  } const acCases[] = {
    {"chunks", &Particles_ExplosionDebris1, "Textures\\Effects\\Particles\\LavaErupting.tex", 3, 128, 3},
    {"pieces", &Particles_ExplosionDebris2, "TexturesMP\\Effects\\Particles\\ExplosionDebris.tex", 0, 32, 8},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { c.pfn(pen, tmStart, vStretch, 0xFFFFFFFF); });
    ExpectBatch(ac, c.strTexture, c.iBlend, c.ctParticles);
    const std::vector<CRecordedCall> acSquares = Squares(ac);
    ASSERT_EQ((INDEX)acSquares.size(), c.ctParticles);
    for (const CRecordedCall &cs : acSquares) {
      ExpectNear(Position(cs), vCentre, 1e-5f);
      EXPECT_EQ(cs.afArgs[4], 0.0f) << "no spin yet";
      EXPECT_EQ(cs.ulColor & 0xFF, GradientAlpha(texExplosionDebrisGradient, 0)) << "the gradient's first column";
    }
    // Each piece its own frame of the strip.
    const std::vector<CRecordedCall> acParts = Calls(ac, "Particle_SetTexturePart");
    ASSERT_EQ((INDEX)acParts.size(), c.ctParticles);
    for (const CRecordedCall &cp : acParts) EXPECT_LT(cp.afArgs[2], (FLOAT)c.ctFrames);
  }
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_ExplosionDebris3(pen, tmStart, vStretch, 0xFFFFFFFF); });
  ExpectBatch(ac, "TexturesMP\\Effects\\Particles\\ExplosionSpark.tex", 3, 64);
  const std::vector<CRecordedCall> acParts = Calls(ac, "Particle_SetTexturePart");
  ASSERT_EQ(acParts.size(), 1u) << "the whole texture, once";
  EXPECT_EQ(acParts[0].afArgs, (std::vector<FLOAT>{1024, 1024, 0, 0}));
  const std::vector<CRecordedCall> acLines = Calls(ac, "Particle_RenderLine");
  ASSERT_EQ(acLines.size(), 64u);
  for (const CRecordedCall &cl : acLines) {
    ExpectNear(Position(cl, 3), vCentre, 1e-5f);
    EXPECT_GT((Position(cl, 3) - Position(cl, 0)).Length(), 0.0f) << "the tail lies 0.025 s back";
  }
}

TEST_F(ParticleRenderersTest, AChunkFliesOutFallsAndTakesItsColourFromItsRows) {
  CEntity *pen = Stage(FLOAT3D(0, 4, 0));
  const ULONG ulID = pen->en_ulID;
  // With start time 0 the rows are the ID plus the particle number. Row ID + 1's y of exactly 0.5 makes
  // 240 + 16 = 256, of which the low byte counts.
  const INDEX iRow = (INDEX)((ulID + 1) & 1023);
  ParticleRandomPositions[iRow][1] = 0.5f;
  Ramp(texExplosionDebrisGradient, 1024);
  const FLOAT fAge = Now(0.5);
  const FLOAT3D vStretch(2, 1, 0.5f);
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_ExplosionDebris1(pen, 0.0f, vStretch, 0xFFFFFFFF); });
  const std::vector<CRecordedCall> acSquares = Squares(ac);
  ASSERT_EQ(acSquares.size(), 128u);
  const CRecordedCall &c = acSquares[1];
  const FLOAT3D vR = RandomRow(iRow);
  const FLOAT fSpeed = (vR(1) + vR(2) + vR(3) + 1.5f) / 3.0f * 40.0f * (1.0f - 0.0625f);
  const FLOAT3D vFlight = vR * (fAge * fSpeed) - FLOAT3D(0, 1, 0) * (fAge * fAge * 5.0f);
  ExpectNear(Position(c), FLOAT3D(0, 4.5f, 0) + FLOAT3D(vFlight(1) * 2, vFlight(2), vFlight(3) * 0.5f));
  const FLOAT fFade = std::clamp(fAge / 0.75f * (vR(3) + 1.0f), 0.0f, 1.0f);
  const INDEX iColumn = (INDEX)std::min(1024.0f * fFade, 1023.0f);
  EXPECT_EQ(c.ulColor, RGBAToColor(0xFF, 0, (UBYTE)(INDEX)(240.0f + 32.0f * vR(3)), GradientAlpha(texExplosionDebrisGradient, iColumn)));
  // Both rows are ID + 1 at start time 0.
  EXPECT_NEAR(c.afArgs[3], (vR(1) * 0.2f + 0.2f) * (3.5f / 3.0f), 1e-5f);
  EXPECT_NEAR(c.afArgs[4], 0.5f * 720.0f * fAge, 1e-3f);
  // The colour argument multiplies every particle's own.
  const std::vector<CRecordedCall> acTinted = Draw(pen, 1.0f, [&] { Particles_ExplosionDebris1(pen, 0.0f, vStretch, 0x80FF00FF); });
  EXPECT_EQ(Squares(acTinted)[1].ulColor, MulColors(c.ulColor, 0x80FF00FF));
}

TEST_F(ParticleRenderersTest, ASparkStreaksBackAlongItsPathAndOneWithoutSpeedIsSkipped) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const ULONG ulID = pen->en_ulID;
  const FLOAT fAge = Now(0.25);
  const FLOAT3D vR = RandomRow((INDEX)(ulID & 1023));
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_ExplosionDebris3(pen, 0.0f, FLOAT3D(1, 1, 1), 0xFFFFFFFF); });
  const std::vector<CRecordedCall> acLines = Calls(ac, "Particle_RenderLine");
  ASSERT_EQ(acLines.size(), 64u);
  const FLOAT fSpeed = (vR(1) + vR(2) + vR(3) + 1.5f) / 3.0f * 50.0f * std::clamp(1.0f - 0.125f * 0.125f, 0.75f, 1.0f);
  const FLOAT fFade = std::clamp(fAge / 0.5f, 0.0f, 1.0f);
  const FLOAT3D vCentre(0, 0.5f, 0);
  ExpectNear(Position(acLines[0], 3), vCentre + vR * 1.25f * (fAge * fSpeed));
  ExpectNear(Position(acLines[0], 0), vCentre + vR * 1.25f * ((fAge - 0.025f - 0.1f * fFade) * fSpeed));
  // A spark whose row adds up to -1.5 has no speed and no streak; sparks fall by no gravity.
  ParticleRandomPositions[ulID & 1023][0] = -0.5f;
  ParticleRandomPositions[ulID & 1023][1] = -0.5f;
  ParticleRandomPositions[ulID & 1023][2] = -0.5f;
  const std::vector<CRecordedCall> acStill = Draw(pen, 1.0f, [&] { Particles_ExplosionDebris3(pen, 0.0f, FLOAT3D(1, 1, 1), 0xFFFFFFFF); });
  EXPECT_EQ(Calls(acStill, "Particle_RenderLine").size(), 63u);
  EXPECT_EQ(acStill.back().afArgs[0], 63.0f);
}

TEST_F(ParticleRenderersTest, TwoEffectsWithOneIDStartedAtZeroLookAlikeAndOtherStartsDiffer) {
  CEntity *penFirst = Stage(FLOAT3D(10, 0, 0));
  const ULONG ulID = penFirst->en_ulID;
  // Where each chunk and piece lies from the entity 0.6 s after the start.
  const auto Offsets = [&](CEntity *pen, FLOAT tmStart) {
    Now(tmStart + 0.6);
    std::vector<FLOAT3D> av;
    const FLOAT3D vOrigin = pen->GetPlacement().pl_PositionVector;
    for (Explosion pfn : {&Particles_ExplosionDebris1, &Particles_ExplosionDebris2}) {
      for (const CRecordedCall &c : Squares(Draw(pen, 1.0f, [&] { pfn(pen, tmStart, FLOAT3D(1, 1, 1), 0xFFFFFFFF); }))) {
        av.push_back(Position(c) - vOrigin);
      }
    }
    return av;
  };
  const std::vector<FLOAT3D> avFirst = Offsets(penFirst, 0.0f);
  const std::vector<FLOAT3D> avLater = Offsets(penFirst, 0.1f);
  // The same ID in a new world, somewhere else.
  NewWorld();
  CEntity *penSecond = Stage(FLOAT3D(-5, 2, 7));
  ASSERT_EQ(penSecond->en_ulID, ulID);
  const std::vector<FLOAT3D> avSecond = Offsets(penSecond, 0.0f);
  ASSERT_EQ(avSecond.size(), 160u);
  ASSERT_EQ(avFirst.size(), 160u);
  INDEX ctDiffer = 0;
  for (size_t i = 0; i < avFirst.size(); i++) {
    ExpectNear(avSecond[i], avFirst[i], 1e-4f);
    if ((avLater[i] - avFirst[i]).Length() > 1e-3f) ctDiffer++;
  }
  EXPECT_GT(ctDiffer, 100) << "another start time takes other rows";
}

TEST_F(ParticleRenderersTest, TheSmokeRisesFromItsFirstPuffsStartToItsLastPuffsEnd) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const ULONG ulID = pen->en_ulID;
  const FLOAT tmStart = 1.0f;
  const INDEX iCountRow = (INDEX)(((ULONG)vl::TruncToIndex(tmStart * 5311234.12531f) + 2 * ulID) & 1023);
  const INDEX iRowBase = vl::TruncToIndex(tmStart * 317309.15625f);
  const auto X = [&](INDEX i) { return ParticleRandomPositions[(iRowBase + ulID + i) & 1023][0]; };
  const auto Smoke = [&](TIME tm) {
    Now(tm);
    return Draw(pen, 1.0f, [&] { Particles_ExplosionSmoke(pen, tmStart, FLOAT3D(1, 1, 1), 0xFFFFFFFF); });
  };
  for (const FLOAT fX : {-0.5f, 0.25f, 0.5f}) {
    SCOPED_TRACE(fX);
    ParticleRandomPositions[iCountRow][0] = fX;
    const INDEX ctPuffs = fX == 0.5f ? 8 : (fX > 0 ? 7 : 6);
    // The first puff starts up to 0.1 s early or late by its row, the last one 0.4 s per puff later.
    const TIME tmFirst = tmStart + 0.2 * X(0), tmLast = tmStart + 0.4 * (ctPuffs - 1) + 0.2 * X(ctPuffs - 1);
    std::vector<CRecordedCall> ac = Smoke(tmFirst - 0.01);
    ExpectBatch(ac, "Textures\\Effects\\Particles\\SmokeAnim01.tex", 0, 0);
    EXPECT_EQ((INDEX)Calls(ac, "Particle_SetTexturePart").size(), ctPuffs);
    EXPECT_EQ(Squares(Smoke(tmFirst + 0.01)).size(), 1u);
    EXPECT_EQ((INDEX)Squares(Smoke(tmLast + 0.01)).size(), ctPuffs);
    EXPECT_EQ(Squares(Smoke(tmLast + 3.99)).size(), 1u) << "the last puff fades out at 4 s";
    EXPECT_EQ(Squares(Smoke(tmLast + 4.01)).size(), 0u);
    EXPECT_EQ(Squares(Smoke(tmStart + 0.4 * (ctPuffs - 1) + 0.1 + 4.0)).size(), 0u);
  }
}

TEST_F(ParticleRenderersTest, ASmokePuffFadesInHoldsAndFadesOut) {
  CEntity *pen = Stage(FLOAT3D(1, 0, 1));
  const ULONG ulID = pen->en_ulID;
  const INDEX iRow = (INDEX)(ulID & 1023);
  ParticleRandomPositions[iRow][0] = 0.0f;  // puff 0 starts right at the start
  ParticleRandomPositions[iRow][2] = 0.5f;  // and is as opaque as puffs come: 96 at full
  struct Case {
    FLOAT fAge, fFade;
  } const acCases[] = {{0.2f, 0.5f}, {1.0f, 1.0f}, {2.4f, 1.0f}, {3.2f, 0.5f}};
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.fAge);
    const FLOAT fAge = Now(c.fAge);
    const std::vector<CRecordedCall> acSquares =
        Squares(Draw(pen, 1.0f, [&] { Particles_ExplosionSmoke(pen, 0.0f, FLOAT3D(1, 1, 1), 0xFFFFFFFF); }));
    ASSERT_FALSE(acSquares.empty());
    const CRecordedCall &c0 = acSquares[0];
    const FLOAT fY = ParticleRandomPositions[iRow][1];
    const FLOAT fSpeed = 1.0f + 0.25f + 1.5f;
    ExpectNear(Position(c0), FLOAT3D(1, 1.25f, 1) + FLOAT3D(0, 0.2f * fY + 1, 0.075f) * (fAge * fSpeed));
    EXPECT_NEAR(c0.afArgs[3], (fY + 0.5f) * fAge + 2.25f, 1e-4f);
    EXPECT_NEAR((FLOAT)(c0.ulColor & 0xFF), 96.0f * c.fFade, 1.01f);
    EXPECT_EQ(c0.ulColor & 0xFFFFFF00, HSVToColor(255, 0, 96));
  }
}

// ---- ambient renderers

struct DistanceCase {
  const char *strWhat;
  std::function<void(CEntity *)> fnRender;
  const char *strTexture;
  INDEX iBlend;
};

TEST_F(ParticleRenderersTest, ChimneySmokeAndWaterfallDimToTheirDisappearingMipFactorAndDrawNothingBeyond) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(3.0);
  const DistanceCase acCases[] = {
    {"chimney", [](CEntity *p) { Particles_ChimneySmoke(p, 99, 1.0f, 6.0f); },
     "TexturesMP\\Effects\\Particles\\ChimneySmoke.tex", 0},
    {"waterfall", [](CEntity *p) { Particles_Waterfall(p, 40, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 6.0f, 2.0f); },
     "TexturesMP\\Effects\\Particles\\WaterfallFoam.tex", 3},
  };
  for (const DistanceCase &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    EXPECT_TRUE(Draw(pen, 6.01f, [&] { c.fnRender(pen); }).empty()) << "no batch beyond the factor";
    for (const FLOAT fMip : {6.0f, 0.0f, -1.0f}) {
      SCOPED_TRACE(fMip);
      const std::vector<CRecordedCall> ac = Draw(pen, fMip, [&] { c.fnRender(pen); });
      const std::vector<CRecordedCall> acSquares = Squares(ac);
      ExpectBatch(ac, c.strTexture, c.iBlend, (INDEX)acSquares.size());
      ASSERT_FALSE(acSquares.empty());
      for (const CRecordedCall &cs : acSquares) EXPECT_EQ(cs.ulColor & 0xFF, 0u) << "transparent at the factor and up close";
    }
    // In between, three quarters of the gradient's alpha.
    INDEX ctSeen = 0;
    for (const CRecordedCall &cs : Squares(Draw(pen, 3.0f, [&] { c.fnRender(pen); }))) {
      EXPECT_LE(cs.ulColor & 0xFF, 191u);
      if ((cs.ulColor & 0xFF) > 0) ctSeen++;
    }
    EXPECT_GT(ctSeen, 0);
  }
}

TEST_F(ParticleRenderersTest, AChimneyCountsItsPuffsFromWhereItStands) {
  // Placed so that the truncated sum is -23, plus ID 1: the magnitude 22 picks the row (not 1002, the
  // remainder of -22).
  CEntity *pen = Stage(FLOAT3D(-0.01f, 0, 0));
  ASSERT_EQ(pen->en_ulID, 1u);
  ParticleRandomPositions[22][0] = 0.5f;
  ParticleRandomPositions[1002][0] = -0.5f;
  Now(1.0);
  EXPECT_EQ(Squares(Draw(pen, 1.0f, [&] { Particles_ChimneySmoke(pen, 5, 1.0f, 8.0f); })).size(), 30u);
  ParticleRandomPositions[22][0] = -0.5f;
  EXPECT_EQ(Squares(Draw(pen, 1.0f, [&] { Particles_ChimneySmoke(pen, 5, 1.0f, 8.0f); })).size(), 22u);
  // Far out the sum no longer fits an INDEX: the smallest one plus ID 2 is -2147483646, row 1022.
  CEntity *penFar = Stage(FLOAT3D(3e6f, 0, 0));
  ASSERT_EQ(penFar->en_ulID, 2u);
  ParticleRandomPositions[1022][0] = 0.25f;
  EXPECT_EQ(Squares(Draw(penFar, 1.0f, [&] { Particles_ChimneySmoke(penFar, 5, 1.0f, 8.0f); })).size(), 28u);
}

TEST_F(ParticleRenderersTest, AChimneyPuffRisesOverItsCycleInTheGradientsColours) {
  CEntity *pen = Stage(FLOAT3D(2, 0, 0));
  const ULONG ulID = pen->en_ulID;
  Ramp(texChimneySmokeGradient, 300);
  const FLOAT tmNow = Now(4.0);
  const std::vector<CRecordedCall> acSquares =
      Squares(Draw(pen, 1.0f, [&] { Particles_ChimneySmoke(pen, 0, 2.0f, 8.0f); }));
  ASSERT_GE(acSquares.size(), 22u);
  const FLOAT3D vR = RandomRow((INDEX)(ulID & 1023));
  const FLOAT fT = (tmNow + ParticleRandomTimes[0]) * 0.1f - std::trunc((tmNow + ParticleRandomTimes[0]) * 0.1f);
  const FLOAT3D vDir(vR(1) * 0.15f, (vR(2) * 0.1f + 0.8f) * (1 - fT * 0.25f), vR(3) * 0.15f);
  ExpectNear(Position(acSquares[0]), FLOAT3D(2, 0, 0) + vDir * (((vR(1) + 0.5f) * 2 + 25) * fT * 2.0f));
  EXPECT_NEAR(acSquares[0].afArgs[3], (fT * (vR(2) + 0.5f) * 4 + 0.75f) * 2.0f, 1e-4f);
  const CTextureData &td = *texChimneySmokeGradient.GetData();
  const COLOR colHue = td.GetTexel((INDEX)((vR(3) + 0.5f) * 1024.0f), 0);
  const UBYTE ubAlpha = (UBYTE)(INDEX)((FLOAT)(td.GetTexel((INDEX)std::min(fT * 1024.0f, 1023.0f), 0) & 0xFF) * 0.75f);
  EXPECT_EQ(acSquares[0].ulColor, (colHue & 0xFFFFFF00) | ubAlpha);
}

TEST_F(ParticleRenderersTest, WaterfallsAndFoamWithoutDropsOrPeriodsDrawNothing) {
  CEntity *pen = Stage(FLOAT3D(0, 10, 0));
  Now(2.0);
  const char *strFall = "TexturesMP\\Effects\\Particles\\WaterfallFoam.tex";
  // No drops: the waterfall still opens and flushes its batch.
  ExpectBatch(Draw(pen, 1.0f, [&] { Particles_Waterfall(pen, 0, 1, 1, 1, 1, 1, 8, 2); }), strFall, 3, 0);
  // A period of 0 has no cycle to place its drops on.
  ExpectBatch(Draw(pen, 1.0f, [&] { Particles_Waterfall(pen, 10, 1, 1, 1, 1, 1, 8, 0); }), strFall, 3, 0);
  for (const FLOAT fPeriod : {0.0f, -1.0f}) {
    EXPECT_TRUE(Draw(pen, 1.0f, [&] { Particles_WaterfallFoam(pen, 1, 1, 1, 1, 1, 1, fPeriod, 10); }).empty()) << fPeriod;
  }
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_WaterfallFoam(pen, 1, 1, 1, 1, 1, 1, 1, 0); });
  ExpectBatch(ac, "Textures\\Effects\\Particles\\WaterfallFoam.tex", 1, 0);
}

TEST_F(ParticleRenderersTest, MoreDropsThanTheTablesHaveRowsWrapAround) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(7.0);
  EXPECT_EQ(Squares(Draw(pen, 1.0f, [&] { Particles_Waterfall(pen, 2500, 1, 1, 1, 1, 1, 8, 2); })).size(), 2500u);
  const std::vector<CRecordedCall> acFoam =
      Squares(Draw(pen, 1.0f, [&] { Particles_WaterfallFoam(pen, 1, 1, 1, 0.5f, 2, 3, 1.5f, 2500); }));
  ASSERT_EQ(acFoam.size(), 2500u);
  // Drop 1024 reads the rows of drop 0.
  ExpectNear(Position(acFoam[1024]), Position(acFoam[0]), 1e-5f);
}

TEST_F(ParticleRenderersTest, WaterfallDropsTurnOnTheirFirstTwoFramesOnly) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(5.0);
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_Waterfall(pen, 64, 1, 1, 1, 1, 1, 8, 2); });
  const std::vector<CRecordedCall> acParts = Calls(ac, "Particle_SetTexturePart");
  const std::vector<CRecordedCall> acSquares = Squares(ac);
  ASSERT_EQ(acParts.size(), 64u);
  ASSERT_EQ(acSquares.size(), 64u);
  INDEX ctStill = 0;
  for (size_t i = 0; i < acParts.size(); i++) {
    EXPECT_EQ(acParts[i].afArgs[2], (FLOAT)((pen->en_ulID + i) % 4));
    if (acParts[i].afArgs[2] >= 2) {
      EXPECT_EQ(acSquares[i].afArgs[4], 0.0f);
      ctStill++;
    }
  }
  EXPECT_GT(ctStill, 0);
}

// A drop leaves the holder along the holder's -Z and a little along its X and Y, each stretched, and
// falls under 10 m/s2 down the holder's own Y as its period runs; the next period starts it at the
// holder again.
TEST_F(ParticleRenderersTest, WaterfallDropsLeaveAlongTheHoldersMinusZAndFallDownItsY) {
  // Turned, so that the holder's axes are not the world's.
  CEntity *pen = Stage(FLOAT3D(1, 20, -4), ANGLE3D(90, 30, 0));
  // Drop 0 reads the row of the holder's ID: 0.125 of its way along X and Y for 1.625 along -Z, at 22 m/s,
  // the axes stretched by 1, 2 and 3; its period of 2 s starts at time 0. At t of the period it stands
  // (0.125, 0.25, -4.875) x 22 t from the holder, and 5 (2 t)^2 lower.
  ParticleRandomPositions[pen->en_ulID & 1023][0] = 0.5f;
  ParticleRandomTimes[0] = 0.0f;
  struct Case {
    TIME tm;
    FLOAT3D vOffset;  // from the holder, in its own axes
  } const acCases[] = {
    {0.0, FLOAT3D(0, 0, 0)},
    {0.5, FLOAT3D(0.6875f, 0.125f, -26.8125f)},
    {1.0, FLOAT3D(1.375f, -2.25f, -53.625f)},
    {1.5, FLOAT3D(2.0625f, -7.125f, -80.4375f)},
    {2.5, FLOAT3D(0.6875f, 0.125f, -26.8125f)},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.tm);
    Now(c.tm);
    const std::vector<CRecordedCall> acSquares =
        Squares(Draw(pen, 1.0f, [&] { Particles_Waterfall(pen, 1, 1.0f, 1.0f, 2.0f, 3.0f, 1.0f, 8.0f, 2.0f); }));
    ASSERT_EQ(acSquares.size(), 1u);
    const FLOAT3D vExpected = FLOAT3D(1, 20, -4) + Axis(pen, 1) * c.vOffset(1) + Axis(pen, 2) * c.vOffset(2) +
                              Axis(pen, 3) * c.vOffset(3);
    ExpectNear(Position(acSquares[0]), vExpected);
  }
}

TEST_F(ParticleRenderersTest, ALavaStoneShowsBeforeItsEruptionFallsAfterAndGoesAfterTenSeconds) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  static_cast<CMovableEntity *>(pen)->en_fGravityA = 30.0f;
  // Activation time 0: k = 0, rows 0 and 1023, and the size from row 1023 + 1, which is row 0.
  ParticleRandomPositions[0][0] = 0.4f;
  ParticleRandomPositions[1023][0] = 0.0f;
  const FLOAT3D vR1 = RandomRow(0), vR2 = RandomRow(1023);
  struct Case {
    TIME tm;
    BOOL bDrawn;
  } const acCases[] = {{-0.5, TRUE}, {0.0, TRUE}, {2.0, TRUE}, {10.0, TRUE}, {10.05, FALSE}};
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.tm);
    const FLOAT fE = Now(c.tm);
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_LavaErupting(pen, 1.0f, 0.5f, 1, 2, 1, 0.0f); });
    if (!c.bDrawn) {
      EXPECT_TRUE(ac.empty());
      continue;
    }
    ExpectBatch(ac, "Textures\\Effects\\Particles\\LavaErupting.tex", 1, 1);
    EXPECT_EQ(Calls(ac, "Particle_SetTexturePart")[0].afArgs, (std::vector<FLOAT>{512, 512, 0, 0}));
    const CRecordedCall cs = Squares(ac)[0];
    ExpectNear(Position(cs), FLOAT3D(fE * vR1(1) * 10.0f + vR2(1), fE * (2.0f + 0.5f * vR1(2)) - fE * fE * 15.0f,
                                     fE * vR1(3) * 10.0f + vR2(2)));
    EXPECT_NEAR(cs.afArgs[3], 0.5f + 0.5f * 0.4f * 0.5f, 1e-6f);
    EXPECT_EQ(cs.ulColor, 0xFFFFFFFFu);
    if (c.tm < 0) {
      EXPECT_LT(Position(cs)(2), 0.0f) << "behind the source along the throw";
    }
  }
  // A later eruption throws from other rows and another frame.
  Now(20.0);
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_LavaErupting(pen, 1.0f, 0.5f, 1, 2, 1, 17.5f); });
  EXPECT_EQ(Calls(ac, "Particle_SetTexturePart")[0].afArgs[2], (FLOAT)(17 % 3));
}

TEST_F(ParticleRenderersTest, TheDustFallBillowsForOneAndAHalfSecondsAndNotBeforeItsStart) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const FLOAT tmStart = 4.0f;
  struct Case {
    TIME tm;
    INDEX ctPuffs;
  } const acCases[] = {{3.96, 0}, {4.01, 32}, {4.75, 32}, {5.49, 32}, {5.51, 0}, {9.0, 0}};
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.tm);
    Now(c.tm);
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_DustFall(pen, tmStart, FLOAT3D(3, 0, 4)); });
    ExpectBatch(ac, "Textures\\Effects\\Particles\\SmokeAnim01.tex", 0, c.ctPuffs);
    for (const CRecordedCall &cs : Squares(ac)) {
      for (FLOAT f : cs.afArgs) EXPECT_TRUE(std::isfinite(f));
    }
  }
}

TEST_F(ParticleRenderersTest, DustPuffsShrinkJustBeyondMipFactorTwoAndGrowBackBySix) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(1.0);
  const auto Size = [&](FLOAT fMip) {
    return Squares(Draw(pen, fMip, [&] { Particles_DustFall(pen, 0.5f, FLOAT3D(0, 5, 0)); }))[0].afArgs[3];
  };
  const FLOAT fFull = Size(2.0f);
  struct Case {
    FLOAT fMip, fScale;
  } const acCases[] = {{-3.0f, 1.0f}, {2.0f, 1.0f}, {2.0001f, 0.125f}, {4.0f, 0.5625f}, {6.0f, 1.0f}, {9.0f, 1.0f}};
  for (const Case &c : acCases) EXPECT_NEAR(Size(c.fMip) / fFull, c.fScale, 1e-3f) << c.fMip;
}

// Every puff has the colour the doubles give the hue, saturation and value of its row: over the rows
// as drawn, then over rows changed to sweep every hue, saturation and value a puff takes, so that a
// colour kept for a row is never one of the row as it was.
TEST_F(ParticleRenderersTest, EveryDustPuffHasTheColourOfItsRowAsItIsNow) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(1.0);
  const auto ExpectColoursOfTheirRows = [&](const char *strRows) {
    SCOPED_TRACE(strRows);
    // The puffs of an ID read 32 rows from its base, and the bases of IDs 0 to 1023 are every row once.
    for (ULONG ulID = 0; ulID < CT_PARTICLE_RANDOM; ulID++) {
      const INDEX iBase = vl::particles::Row(ulID * 12345u);
      if (iBase % 32 != 0) continue;
      const OtherID oi(pen, ulID);
      const std::vector<CRecordedCall> acSquares = Squares(Draw(pen, 1.0f, [&] { Particles_DustFall(pen, 0.5f, FLOAT3D(1, 1, 1)); }));
      ASSERT_EQ(acSquares.size(), 32u);
      for (INDEX i = 0; i < 32; i++) {
        const FLOAT *pf = ParticleRandomPositions[iBase + i];
        const COLOR colRow = vl_test::ReferenceHSVToColor((UBYTE)vl::TruncToIndex((pf[0] + 0.5f) * 64.0f),
                                                          (UBYTE)vl::TruncToIndex((pf[1] + 0.5f) * 32.0f),
                                                          (UBYTE)vl::TruncToIndex(pf[2] * 64.0f + 128.0f));
        EXPECT_EQ(acSquares[(size_t)i].ulColor & 0xFFFFFF00, colRow) << "row " << iBase + i;
      }
    }
  };
  ExpectColoursOfTheirRows("as drawn");
  // Hues 0 to 64, saturations 0 to 32 and values 96 to 160, in steps the floats hold exactly.
  for (INDEX iRow = 0; iRow < CT_PARTICLE_RANDOM; iRow++) {
    ParticleRandomPositions[iRow][0] = (FLOAT)(iRow * 7 % 65) / 64.0f - 0.5f;
    ParticleRandomPositions[iRow][1] = (FLOAT)(iRow * 3 % 33) / 32.0f - 0.5f;
    ParticleRandomPositions[iRow][2] = (FLOAT)(iRow * 5 % 65) / 64.0f - 0.5f;
  }
  ExpectColoursOfTheirRows("sweeping the range");
}

TEST_F(ParticleRenderersTest, ADustPuffOnTheLastRowTakesItsSidewaysDirectionFromTheFirst) {
  // ID 233: 233 * 12345 leaves 993, so puff 30 reads row 1023 and row 1023 + 1, which is row 0.
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const OtherID oi(pen, 233);
  ParticleRandomPositions[1023][1] = 0.3f;
  ParticleRandomPositions[0][0] = -0.4f;
  const FLOAT fE = Now(1.5) - 0.5f;
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_DustFall(pen, 0.5f, FLOAT3D(0, 0, 2)); });
  const std::vector<CRecordedCall> acSquares = Squares(ac);
  ASSERT_EQ(acSquares.size(), 32u);
  const FLOAT fF = fE / 1.5f;
  const FLOAT fSpeed = (FLOAT)(std::log(fF + 0.001) * 0.050599999725818634 + 0.35100001096725464);
  ExpectNear(Position(acSquares[30]), FLOAT3D(0.6f, 0, -0.8f) * (2.0f * fSpeed * 3.0f) + FLOAT3D(0, 1, 0) * (std::max(fF - 0.5f, 0.0f) * 0.25f));
}

// ---- IDs and times at the ends of their ranges

TEST_F(ParticleRenderersTest, TheLargestEntityIDAndHoursOfPlayStayInTheTables) {
  // Under the sanitizers a conversion out of range or a row outside the tables stops the run.
  CEntity *pen = Stage(FLOAT3D(5e5f, -3e5f, 2e6f), ANGLE3D(10, 20, 30));
  const OtherID oi(pen, CWorld::LastEntityID);
  static_cast<CMovableEntity *>(pen)->en_fGravityA = 30.0f;
  const FLOAT tmStart = 50000.0f;
  Now(50000.5);
  struct Case {
    const char *strWhat;
    std::function<void()> fnRender;
    INDEX ctPrimitives;  // -1: some
  } const acCases[] = {
    {"chunks", [&] { Particles_ExplosionDebris1(pen, tmStart, FLOAT3D(1, 1, 1), 0xFFFFFFFF); }, 128},
    {"pieces", [&] { Particles_ExplosionDebris2(pen, tmStart, FLOAT3D(1, 1, 1), 0xFFFFFFFF); }, 32},
    {"sparks", [&] { Particles_ExplosionDebris3(pen, tmStart, FLOAT3D(1, 1, 1), 0xFFFFFFFF); }, -1},
    {"smoke", [&] { Particles_ExplosionSmoke(pen, tmStart, FLOAT3D(1, 1, 1), 0xFFFFFFFF); }, -1},
    {"chimney", [&] { Particles_ChimneySmoke(pen, 0, 1.0f, 8.0f); }, -1},
    {"waterfall", [&] { Particles_Waterfall(pen, 2000, 1, 1, 1, 1, 1, 8, 3); }, 2000},
    {"foam", [&] { Particles_WaterfallFoam(pen, 1, 1, 1, 1, 1, 1, 2, 2000); }, 2000},
    {"lava", [&] { Particles_LavaErupting(pen, 1, 1, 1, 1, 1, tmStart); }, 1},
    {"lava from a time no INDEX holds", [&] { Particles_LavaErupting(pen, 1, 1, 1, 1, 1, 3e9f); }, 1},
    {"dust", [&] { Particles_DustFall(pen, tmStart, FLOAT3D(1, 1, 1)); }, 32},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, c.fnRender);
    ASSERT_FALSE(ac.empty());
    if (c.ctPrimitives >= 0) {
      EXPECT_EQ(ac.back().afArgs[0], (FLOAT)c.ctPrimitives);
    } else {
      EXPECT_GT(ac.back().afArgs[0], 0.0f);
    }
  }
  // The start's product no longer fits an INDEX, so both rows start from the smallest one: that plus
  // the largest ID is 0xFFFFFFFF, and chunk 1 wraps round to row 0.
  Now(50000.0);
  ParticleRandomPositions[0][0] = 0.5f;
  ParticleRandomPositions[0][1] = 0.5f;
  ParticleRandomPositions[0][2] = 0.5f;
  const std::vector<CRecordedCall> acSquares =
      Squares(Draw(pen, 1.0f, [&] { Particles_ExplosionDebris1(pen, tmStart, FLOAT3D(1, 1, 1), 0xFFFFFFFF); }));
  ASSERT_EQ(acSquares.size(), 128u);
  EXPECT_EQ(acSquares[1].ulColor & 0xFFFFFF00, 0xFF000000u) << "240 + 16 on both tints: the low byte 0";
  EXPECT_NEAR(acSquares[1].afArgs[3], 0.5f * 0.2f + 0.2f, 1e-6f);
}

}  // namespace
