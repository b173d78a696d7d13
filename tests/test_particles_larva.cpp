// The larva's laser, the smoke puffs and the sniper's residue as they draw: the beam split 2.5 units short
// of its target (at the source, beyond it, and a beam from a point to itself as its glows alone); the puffs
// counted by the entity and the source's place (rows never negative), each rising for its period from
// twice the offset, its alpha three quarters of the gradient's; the residue's 46 lines, each twice.
#include "ParticleBatches.h"
#include "ParticleHarness.h"
#include <Vorlund/Particles/EffectCalls.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace {

using particle_calls::Batch;
using particle_calls::Batches;

constexpr COLOR RED = 0xFF0000FFu, YELLOW = 0xFFFF00FFu;

class LarvaParticlesTest : public ParticleStageTest {
protected:
  std::vector<Batch> Laser(const FLOAT3D &vSource, const FLOAT3D &vTarget) {
    CEntity *pen = Stage(FLOAT3D(0, 0, 0));
    return Batches(Draw(pen, 1.0f, [&] { Particles_DavidorLarvaLaser(pen, vSource, vTarget); }));
  }
  static void ExpectLine(const CRecordedCall &c, const FLOAT3D &vFrom, const FLOAT3D &vTo, FLOAT fWidth, COLOR col) {
    ASSERT_EQ(c.strCall, CTString("Particle_RenderLine"));
    ExpectNear(Position(c, 0), vFrom, 1e-5f);
    ExpectNear(Position(c, 3), vTo, 1e-5f);
    EXPECT_EQ(c.afArgs[6], fWidth);
    EXPECT_EQ(c.ulColor, col);
  }
};

// ---- the laser

// Two red lines meeting 2.5 units from the target toward the source: at the source for a beam of exactly
// 2.5, beyond it (the first line running back past it) for a shorter one; a beam from a point to itself
// has no direction, so only its glows show. The glows are the same whatever the beam.
TEST_F(LarvaParticlesTest, TheLaserSplits2AndAHalfUnitsShortOfItsTarget) {
  const FLOAT3D vTarget(1, 2, 3);
  const FLOAT3D vDir = FLOAT3D(2, -1, 2) / 3.0f;  // a unit vector
  const struct {
    const char *strName;
    FLOAT fLength;
    size_t ctLines;
  } acCases[] = {{"long", 10.0f, 2}, {"exactly 2.5", 2.5f, 2}, {"shorter", 1.0f, 2}, {"equal", 0.0f, 0}};
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.strName);
    const FLOAT3D vSource = vTarget + vDir * c.fLength;
    const std::vector<Batch> aba = Laser(vSource, vTarget);
    ASSERT_EQ(aba.size(), 2u);
    EXPECT_EQ(aba[0].ba_strTexture, CTString(texLarvaLaser.GetName()));
    EXPECT_EQ(aba[0].ba_fBlend, (FLOAT)PBT_ADD);
    ASSERT_EQ(aba[0].ba_acPrimitives.size(), c.ctLines);
    EXPECT_EQ(aba[0].ba_fFlushed, (FLOAT)c.ctLines);
    if (c.ctLines == 2) {
      const FLOAT3D vSplit = vTarget + vDir * 2.5f;
      ExpectLine(aba[0].ba_acPrimitives[0], vSource, vSplit, 0.5f, RED);
      ExpectLine(aba[0].ba_acPrimitives[1], vSplit, vTarget, 0.5f, RED);
    }
    EXPECT_EQ(aba[1].ba_strTexture, CTString(texWater.GetName()));
    EXPECT_EQ(aba[1].ba_fBlend, (FLOAT)PBT_ADDALPHA);
    ASSERT_EQ(aba[1].ba_acPrimitives.size(), 2u);
    EXPECT_EQ(aba[1].ba_fFlushed, 2.0f);
    for (size_t i = 0; i < 2; i++) {
      const CRecordedCall &s = aba[1].ba_acPrimitives[i];
      ExpectNear(Position(s), i == 0 ? vSource : vTarget, 0.0f);
      EXPECT_EQ(s.afArgs[3], 0.5f);
      EXPECT_EQ(s.afArgs[4], 0.0f);
      EXPECT_EQ(s.afArgs[5], 1.0f);
      EXPECT_EQ(s.ulColor, RED);
    }
  }
  // Exactly at the source: the first line is of no length.
  const std::vector<Batch> aba = Laser(vTarget + FLOAT3D(0, 2.5f, 0), vTarget);
  ASSERT_EQ(aba[0].ba_acPrimitives.size(), 2u);
  EXPECT_EQ(Position(aba[0].ba_acPrimitives[0], 3), vTarget + FLOAT3D(0, 2.5f, 0));
}

// ---- the smoke puffs

// A gradient of 1024 columns whose colour tells its column and whose alpha falls from 255.
CTextureData SmokeGradient() {
  CTextureData td;
  td.td_iWidth = 1024;
  td.td_iHeight = 1;
  std::vector<COLOR> acol;
  for (INDEX x = 0; x < 1024; x++) acol.push_back(RGBAToColor((UBYTE)(x & 0xFF), (UBYTE)(x >> 2), 77, (UBYTE)(255 - x / 4)));
  td.td_aRows = {{0, acol}};
  return td;
}

class SmokeTest : public ParticleStageTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    _pAssets->RegisterTexture("TexturesMP\\Effects\\Particles\\ChimneySmokeGradient.tex", SmokeGradient());
    InitParticles();
  }
  // The battery's arguments at a size factor of 2.
  std::vector<Batch> Smoke(CEntity *pen, const FLOAT3D &vOffset = FLOAT3D(0, 0, 0.5f), FLOAT fPeriod = 6.0f) {
    return Batches(Draw(pen, 1.0f, [&] { Particles_Smoke(pen, vOffset, 99, fPeriod, 0.4f, 8.0f, 2.5f); }));
  }
  // The puffs of an ID at a source, by the hash of its place: the remainder is taken of the unsigned sum.
  static INDEX PuffsAt(ULONG ulID, const FLOAT3D &vSource) {
    const FLOAT fSum = 2343.1123f * vSource(1) + 3251.16732f * vSource(2) + 2761.6323f * vSource(3);
    const DOUBLE dTrunc = std::trunc((DOUBLE)fSum);
    const INDEX iTrunc = dTrunc > -2147483649.0 && dTrunc < 2147483648.0 ? (INDEX)dTrunc : INT_MIN;
    const INDEX iRow = (INDEX)((ulID + (ULONG)iTrunc) % 1024u);
    return 22 + (INDEX)(8 * (RandomRow(iRow)(1) + 0.5f));
  }
};

// The count goes by the ID and the source's place alone: two emitters of one ID at one source draw as
// many, and another place or ID draws as many as its own hash says, from 22 to 30. Places whose hash is
// negative, or beyond what an INDEX holds, still give a row of the table.
TEST_F(SmokeTest, ThePuffsAreCountedByTheEntityAndTheSourcesPlace) {
  Now(20.0);
  const struct {
    ULONG ulID;
    FLOAT3D vAt;
  } acCases[] = {
      {5, FLOAT3D(4, 1, -8)},       {5, FLOAT3D(4, 1.5f, -8)}, {5, FLOAT3D(-3, -2, -1)}, {900, FLOAT3D(-3, -2, -1)},
      {0, FLOAT3D(-0.1f, 0, 0)},    {1023, FLOAT3D(7, 0, 2)},  {5, FLOAT3D(3e6f, 2e6f, 1e6f)}, {7, FLOAT3D(-3e6f, 0, 0)},
  };
  std::set<INDEX> setCounts;
  for (const auto &c : acCases) {
    SCOPED_TRACE(testing::Message() << c.ulID << " " << c.vAt(1) << " " << c.vAt(2) << " " << c.vAt(3));
    CEntity *pen1 = Stage(c.vAt), *pen2 = Stage(c.vAt);
    const OtherID oi1(pen1, c.ulID), oi2(pen2, c.ulID);
    const std::vector<Batch> aba1 = Smoke(pen1, FLOAT3D(0, 0, 0)), aba2 = Smoke(pen2, FLOAT3D(0, 0, 0));
    ASSERT_EQ(aba1.size(), 1u);
    const INDEX ct = (INDEX)aba1[0].ba_acPrimitives.size();
    EXPECT_EQ(ct, PuffsAt(c.ulID, c.vAt));
    EXPECT_EQ(aba2[0].ba_acPrimitives.size(), (size_t)ct);
    EXPECT_GE(ct, 22);
    EXPECT_LE(ct, 30);
    setCounts.insert(ct);
  }
  EXPECT_GT(setCounts.size(), 1u) << "the place and the ID change the count";
}

// Each puff rises for the period from the source plus the offset once more, the offset in the entity's
// axes: its phase (now plus its time offset) over the period, its colour a random column of the
// gradient, its alpha three quarters of the gradient's at its phase, 191 at the most. A period later it
// is back where it was.
TEST_F(SmokeTest, EachPuffRisesForItsPeriodFromTwiceTheOffset) {
  CEntity *pen = Stage(FLOAT3D(-2, 3, -7), ANGLE3D(40, 0, 0));
  const OtherID oi(pen, 1000);
  const FLOAT3D vOffset(0.3f, 0, 0.5f);
  const FLOAT3D vO = Axis(pen, 1) * vOffset(1) + Axis(pen, 2) * vOffset(2) + Axis(pen, 3) * vOffset(3);
  const FLOAT3D vSource = FLOAT3D(-2, 3, -7) + vO;
  const FLOAT tmNow = Now(33.0 + 0.25 * CTimer::TickQuantum);
  const std::vector<Batch> aba = Smoke(pen, vOffset);
  ASSERT_EQ(aba.size(), 1u);
  EXPECT_EQ(aba[0].ba_strTexture, CTString(texChimneySmoke.GetName()));
  EXPECT_EQ(aba[0].ba_fBlend, (FLOAT)PBT_BLEND);
  const std::vector<CRecordedCall> &ac = aba[0].ba_acPrimitives;
  ASSERT_GE(ac.size(), 22u);
  EXPECT_EQ(aba[0].ba_fFlushed, (FLOAT)ac.size());
  const CTextureData &td = *texChimneySmokeGradient.GetData();
  for (size_t i : {(size_t)0, (size_t)9, ac.size() - 1}) {
    SCOPED_TRACE(i);
    const CRecordedCall &s = ac[i];
    const FLOAT3D R = RandomRow((INDEX)((1000 + i) % 1024));
    FLOAT t = (tmNow + vl::particles::RandomTime((INDEX)i)) / 6.0f;
    t -= std::trunc(t);
    const FLOAT3D vDrift(0.4f * R(1), (0.1f * R(2) + 0.8f) * (1 - 0.25f * t), 0.4f * R(3));
    const FLOAT w = (R(1) + 0.5f) * 2.5f + 25;
    ExpectNear(Position(s), vSource + vO + vDrift * (t * w), 2e-3f);
    EXPECT_NEAR(s.afArgs[3], 0.25f * 8 + (R(2) + 0.5f) * 8 * t, 1e-4f);
    EXPECT_NEAR(s.afArgs[4], 360 * R(1) + 360 * R(2) * t, 1e-2f);
    EXPECT_EQ(s.afArgs[5], 1.0f);
    const COLOR colTint = td.GetTexel((INDEX)((R(3) + 0.5f) * 1024) & 1023, 0);
    EXPECT_EQ(s.ulColor & 0xFFFFFF00u, colTint & 0xFFFFFF00u);
    const UBYTE ubGradient = (UBYTE)td.GetTexel(std::min((INDEX)(t * 1024), (INDEX)1023), 0);
    EXPECT_EQ((UBYTE)s.ulColor, (UBYTE)(0.75f * ubGradient));
  }
  Now(33.0 + 6.0 + 0.25 * CTimer::TickQuantum);
  const std::vector<Batch> abaLater = Smoke(pen, vOffset);
  ASSERT_EQ(abaLater[0].ba_acPrimitives.size(), ac.size());
  for (size_t i = 0; i < ac.size(); i++) {
    ExpectNear(Position(abaLater[0].ba_acPrimitives[i]), Position(ac[i]), 5e-2f);
  }
}

// Whatever the time, no puff is more opaque than three quarters of the gradient's most: 191.
TEST_F(SmokeTest, APuffsAlphaIsAtMost191) {
  CEntity *pen = Stage(FLOAT3D(1, 1, 1));
  UBYTE ubMost = 0;
  for (INDEX iTick = 0; iTick < 240; iTick += 3) {
    Now(100.0 + iTick * CTimer::TickQuantum);
    const std::vector<Batch> aba = Smoke(pen);
    for (const CRecordedCall &s : aba[0].ba_acPrimitives) ubMost = std::max(ubMost, (UBYTE)s.ulColor);
  }
  EXPECT_LE(ubMost, 191);
  EXPECT_GE(ubMost, 185) << "puffs just risen are nearly that";
}

// ---- the sniper's residue

// The whole line, then the stretch from the end back to 10/255 of the way, then the short segments between
// the points at 255 i / 24 over 255 of the way up to 233/255: 23 lines, each drawn twice, one batch.
TEST_F(LarvaParticlesTest, TheResidueDrawsItsWholeLineAndThenShortSegmentsEachTwice) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const FLOAT3D vStart(1, 2, 3), vEnd(-50, 12, 80);
  auto At = [&](INDEX i) { return vStart + (vEnd - vStart) * ((FLOAT)(255 * i / 24) / 255.0f); };
  const std::vector<Batch> aba = Batches(Draw(pen, 1.0f, [&] { Particles_SniperResidue(pen, vStart, vEnd); }));
  ASSERT_EQ(aba.size(), 1u);
  EXPECT_EQ(aba[0].ba_strTexture, CTString(texLightning.GetName()));
  EXPECT_EQ(aba[0].ba_fBlend, (FLOAT)PBT_ADDALPHA);
  const std::vector<CRecordedCall> &ac = aba[0].ba_acPrimitives;
  ASSERT_EQ(ac.size(), 46u);
  EXPECT_EQ(aba[0].ba_fFlushed, 46.0f);
  for (size_t k = 0; k < 23; k++) {
    SCOPED_TRACE(k);
    const FLOAT3D vFrom = k == 0 ? vStart : k == 1 ? vEnd : At((INDEX)k - 1);
    const FLOAT3D vTo = k == 0 ? vEnd : At((INDEX)k);
    ExpectLine(ac[2 * k], vFrom, vTo, 0.05f, YELLOW);
    EXPECT_EQ(ac[2 * k + 1].afArgs, ac[2 * k].afArgs) << "drawn twice";
  }
  // The first and the last of the segments.
  ExpectNear(Position(ac[2], 3), vStart + (vEnd - vStart) * (10.0f / 255.0f), 1e-4f);
  ExpectNear(Position(ac[44], 3), vStart + (vEnd - vStart) * (233.0f / 255.0f), 1e-4f);
}

}  // namespace
