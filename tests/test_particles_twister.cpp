// The twister's funnel and the wind blast: a puff and a streak per particle spiralling along the entity's
// up or x axis, each particle exactly where its phase, random row and the map's rows put it; the funnel's
// grow-in after its start, the fade and widening after its stop (also when the stop cuts the grow-in
// short), the puffs' size by the mip factor; the blast's fixed puffs, its fade, and a stretch of 0.
#include "ParticleHarness.h"
#include <cmath>

namespace {

constexpr char TWISTER_GRADIENT[] = "TexturesMP\\Effects\\Particles\\TwisterGradient.tex";
constexpr INDEX CT_TWISTER = 128, CT_WINDBLAST = 16;
constexpr FLOAT TM_START = 20.0f;
constexpr FLOAT TM_ALIVE = 1000000.0f;  // a stop that never comes, as the particles holder passes

// A map whose every texel of row 0 differs (so that a colour tells its column) and whose rows 1 and 2 are
// ramps of their own.
CTextureData Map() {
  CTextureData td;
  td.td_iWidth = 256;
  td.td_iHeight = 4;
  std::vector<COLOR> acolHue, acolRadius, acolSize;
  for (INDEX u = 0; u < 256; u++) {
    acolHue.push_back(RGBAToColor((UBYTE)u, (UBYTE)(255 - u), (UBYTE)(u ^ 0x5A), (UBYTE)(255 - u / 2)));
    acolRadius.push_back(RGBAToColor((UBYTE)(32 + u * 7 / 8), 0, 0, 255));
    acolSize.push_back(RGBAToColor((UBYTE)(200 - u / 2), 0, 0, 255));
  }
  td.td_aRows = {{0, acolHue}, {1, acolRadius}, {2, acolSize}};
  return td;
}

// One particle as drawn: its puff's cell, its puff and its streak.
struct Drawn {
  INDEX dr_iCell;
  CRecordedCall dr_cSquare;
  CRecordedCall dr_cLine;
};

class TwisterParticlesTest : public ParticleStageTest {
protected:
  CEntity *m_pen = nullptr;
  const FLOAT3D m_vAt = FLOAT3D(3, 1, -6);
  void SetUp() override {
    EngineTest::SetUp();
    _pAssets->RegisterTexture(TWISTER_GRADIENT, Map());
    InitParticles();
    m_pen = Stage(m_vAt, ANGLE3D(30, 20, 10));
  }
  // The particles in order; every one selects its cell, draws its puff, selects the streak and draws it.
  static std::vector<Drawn> Particles(const std::vector<CRecordedCall> &ac, INDEX ct) {
    ExpectBatch(ac, texTwister, PBT_BLEND, 2 * ct);
    std::vector<Drawn> adr;
    EXPECT_EQ(ac.size(), (size_t)(4 * ct + 2));
    for (size_t i = 1; i + 4 < ac.size(); i += 4) {
      EXPECT_EQ(ac[i].strCall, CTString("Particle_SetTexturePart"));
      EXPECT_EQ(ac[i + 1].strCall, CTString("Particle_RenderSquare"));
      EXPECT_EQ(ac[i + 2].afArgs, (std::vector<FLOAT>{128, 128, 0, 0})) << "the streak's cell";
      EXPECT_EQ(ac[i + 3].strCall, CTString("Particle_RenderLine"));
      EXPECT_EQ(ac[i].afArgs[0], 128.0f);
      EXPECT_EQ(ac[i].afArgs[3], 0.0f);
      adr.push_back(Drawn{.dr_iCell = (INDEX)ac[i].afArgs[2], .dr_cSquare = ac[i + 1], .dr_cLine = ac[i + 3]});
    }
    return adr;
  }
  std::vector<Drawn> Twister(FLOAT fStretch, FLOAT tmStart, FLOAT tmStop, FLOAT fSize, FLOAT fMip = 7.0f) {
    return Particles(Draw(m_pen, fMip, [&] { Particles_Twister(m_pen, fStretch, tmStart, tmStop, fSize); }), CT_TWISTER);
  }
  std::vector<Drawn> Windblast(FLOAT fStretch, FLOAT tmStop) {
    return Particles(Draw(m_pen, 1.0f, [&] { Particles_Windblast(m_pen, fStretch, tmStop); }), CT_WINDBLAST);
  }
  static FLOAT3D Head(const Drawn &dr) { return Position(dr.dr_cSquare); }
  static FLOAT3D Tail(const Drawn &dr) { return Position(dr.dr_cLine, 3); }
  static FLOAT PuffSize(const Drawn &dr) { return dr.dr_cSquare.afArgs[3]; }
  static FLOAT Width(const Drawn &dr) { return dr.dr_cLine.afArgs[6]; }
  // A point's offset from the entity in the entity's own axes.
  FLOAT3D Own(const FLOAT3D &v) const {
    const FLOAT3D d = v - m_vAt;
    return FLOAT3D(d % Axis(m_pen, 1), d % Axis(m_pen, 2), d % Axis(m_pen, 3));
  }
  static FLOAT Phase(FLOAT tmNow, INDEX i, FLOAT fCycles) {
    return vl::particles::Frac((tmNow + vl::particles::RandomTime(i)) * fCycles);
  }
  // The fade F a stop gives now, as the renderers work it out (in double, from the render time).
  static FLOAT FadeAfter(FLOAT tmStop) {
    const DOUBLE dt = _pTimer->GetLerpedCurrentTick() - (DOUBLE)tmStop;
    return dt <= 0 ? 1.0f : dt < 2 ? (FLOAT)(1.0 - dt / 2) : 0.0f;
  }
  // The fade of row 0 at the particle's phase: what 0.75 of it the alpha is at fade 1.
  static UBYTE Fade(FLOAT t) { return (UBYTE)(texTwisterGradient.GetData()->GetTexel((INDEX)std::min(t * 1024.0f, 1023.0f), 0) & 0xFF); }
};

// Particle i at its phase t: 16 turns of radius row1 x 8 round the up axis while it climbs (x + 0.5) 2 + 25
// per unit of t, the streak to the phase t + (t + 0.5) 0.05; its cell, size, turn and colour by its row.
TEST_F(TwisterParticlesTest, AGrownFunnelPutsEachParticleWhereItsPhaseAndRowSay) {
  const FLOAT fStretch = 0.5f, fSize = 1.5f;
  const OtherID oi(m_pen, 1000);  // rows 1000 to 1127 wrap past the table's end
  const FLOAT tmNow = Now(TM_START + 3.3);
  const std::vector<Drawn> adr = Twister(fStretch, TM_START, TM_ALIVE, fSize);
  ASSERT_EQ(adr.size(), (size_t)CT_TWISTER);
  const CTextureData &td = *texTwisterGradient.GetData();
  for (INDEX i : {0, 1, 23, 24, 100, 127}) {
    SCOPED_TRACE(i);
    const Drawn &dr = adr[(size_t)i];
    const INDEX iRow = (1000 + i) % 1024;
    const FLOAT3D vR = RandomRow(iRow);
    const FLOAT t = Phase(tmNow, i, 0.1f);
    const INDEX gi = (INDEX)(t * 255);
    const FLOAT fRadius = (FLOAT)(td.GetTexel(gi, 1) >> 24) / 255.0f * 8.0f;
    const FLOAT fClimb = (vR(1) + 0.5f) * 2 + 25;
    auto At = [&](FLOAT tt) {
      const FLOAT a = RadAngle(tt * 360 * 16);
      return FLOAT3D(fStretch * fRadius * std::sin(a), fStretch * tt * fClimb, fStretch * fRadius * std::cos(a));
    };
    ExpectNear(Own(Head(dr)), At(t), 2e-3f);
    ExpectNear(Own(Tail(dr)), At(t + (t + 0.5f) * 0.05f), 2e-3f);
    EXPECT_EQ(dr.dr_iCell, iRow % 7 + 1);
    const FLOAT fPuff = (vR(2) * 0.125f + 1) * (FLOAT)(td.GetTexel(gi, 2) >> 24) / 255.0f * 8.0f;
    EXPECT_NEAR(PuffSize(dr), fPuff / (dr.dr_iCell > 3 ? 8.0f : 1.0f) * fSize, 1e-4f);
    EXPECT_NEAR(dr.dr_cSquare.afArgs[4], vR(1) * 360 + (1 + vR(2)) * 360 * t * 32, 0.01f);
    EXPECT_EQ(dr.dr_cSquare.afArgs[5], 1.0f);
    EXPECT_NEAR(Width(dr), (2 * t + 0.25f) * fSize, 1e-5f);
    const COLOR colHue = td.GetTexel(std::min((INDEX)((vR(3) + 0.5f) * 1024), (INDEX)1023), 0);
    EXPECT_EQ(dr.dr_cSquare.ulColor, (colHue & 0xFFFFFF00u) | (UBYTE)(INDEX)(Fade(t) * 0.75f));
    EXPECT_EQ(dr.dr_cLine.ulColor, dr.dr_cSquare.ulColor);
  }
}

// Before its start it has no stretch and no size: every point on the entity, the puffs of size 0, the
// streaks as wide as ever. Half a second on, half the funnel and half the puffs; from a second on, all.
TEST_F(TwisterParticlesTest, ItGrowsInOverTheSecondAfterItsStart) {
  const FLOAT fStretch = 2.0f;
  Now(TM_START + 7.25);
  const std::vector<Drawn> adrGrown = Twister(fStretch, TM_START, TM_ALIVE, 1.0f);
  const std::vector<Drawn> adrHalfStretch = Twister(fStretch / 2, TM_START, TM_ALIVE, 1.0f);
  struct Case {
    const char *strName;
    FLOAT tmStart;  // relative to now
    FLOAT fGrowth;
  } const acCases[] = {
      {.strName = "before its start", .tmStart = 0.5f, .fGrowth = 0.0f},
      {.strName = "at its start", .tmStart = 0.0f, .fGrowth = 0.0f},
      {.strName = "half a second on", .tmStart = -0.5f, .fGrowth = 0.5f},
      {.strName = "a second on", .tmStart = -1.0f, .fGrowth = 1.0f},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    const std::vector<Drawn> adr = Twister(fStretch, TM_START + 7.25f + c.tmStart, TM_ALIVE, 1.0f);
    for (size_t i = 0; i < adr.size(); i++) {
      SCOPED_TRACE(i);
      const FLOAT3D vGrown = Own(Head(adrGrown[i]));
      ExpectNear(Own(Head(adr[i])), vGrown * c.fGrowth, 1e-3f);
      ExpectNear(Own(Tail(adr[i])), Own(Tail(adrGrown[i])) * c.fGrowth, 1e-3f);
      EXPECT_NEAR(PuffSize(adr[i]), PuffSize(adrGrown[i]) * c.fGrowth, 1e-5f);
      EXPECT_EQ(Width(adr[i]), Width(adrGrown[i]));
      EXPECT_EQ(adr[i].dr_cSquare.ulColor, adrGrown[i].dr_cSquare.ulColor);
    }
    if (c.fGrowth == 0.5f) {
      // Half grown is the funnel of half the stretch, only its puffs halved too.
      for (size_t i = 0; i < adr.size(); i++) ExpectNear(Head(adr[i]), Head(adrHalfStretch[i]), 1e-4f);
    }
  }
  EXPECT_EQ(Own(Head(Twister(fStretch, TM_START + 7.5f, TM_ALIVE, 1.0f)[5])).Length(), 0.0f) << "exactly on the entity";
}

// After its stop the alpha falls from 0.75 of the map's over two seconds while the funnel widens by
// (2 - fade)^3 about its axis: halved and 3.375 wide one second on, clear and 8 wide from two seconds on.
// A stop before start + 1 ends the grow-in: past the stop it is grown, whatever the start.
TEST_F(TwisterParticlesTest, AfterItsStopItFadesOutOverTwoSecondsWideningEightfold) {
  const FLOAT tmNow = Now(TM_START + 4.6);
  const std::vector<Drawn> adrLiving = Twister(1.0f, TM_START - 5, TM_ALIVE, 1.0f);
  struct Case {
    const char *strName;
    FLOAT tmStart, tmStop;  // relative to now
    FLOAT fFade, fWidening;
  } const acCases[] = {
      {.strName = "at its stop", .tmStart = -5, .tmStop = 0, .fFade = 1, .fWidening = 1},
      {.strName = "a second after it", .tmStart = -5, .tmStop = -1, .fFade = 0.5f, .fWidening = 3.375f},
      {.strName = "two seconds after it", .tmStart = -5, .tmStop = -2, .fFade = 0, .fWidening = 8},
      {.strName = "long after it", .tmStart = -50, .tmStop = -40, .fFade = 0, .fWidening = 8},
      {.strName = "a stop cutting the grow-in short", .tmStart = -0.5f, .tmStop = -0.2f, .fFade = 0.9f,
       .fWidening = 1.1f * 1.1f * 1.1f},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    const std::vector<Drawn> adr = Twister(1.0f, tmNow + c.tmStart, tmNow + c.tmStop, 1.0f);
    const FLOAT fFade = FadeAfter(tmNow + c.tmStop);
    EXPECT_NEAR(fFade, c.fFade, 1e-5f);
    for (size_t i = 0; i < adr.size(); i++) {
      SCOPED_TRACE(i);
      const FLOAT3D vLiving = Own(Head(adrLiving[i]));
      ExpectNear(Own(Head(adr[i])), FLOAT3D(vLiving(1) * c.fWidening, vLiving(2), vLiving(3) * c.fWidening), 2e-3f);
      EXPECT_EQ(PuffSize(adr[i]), PuffSize(adrLiving[i])) << "grown";
      const FLOAT t = Phase(tmNow, (INDEX)i, 0.1f);
      EXPECT_EQ(Alpha(adr[i].dr_cSquare), (UBYTE)(INDEX)(Fade(t) * 0.75f * fFade));
      EXPECT_EQ(adr[i].dr_cSquare.ulColor & 0xFFFFFF00u, adrLiving[i].dr_cSquare.ulColor & 0xFFFFFF00u);
    }
  }
}

// The puffs and streaks are the size given divided by max(7 - mip, 0) / 2 + 1: a fifth over 4.5 up close,
// halved at 5, whole from 7 on.
TEST_F(TwisterParticlesTest, UpCloseItsPuffsAndStreaksAreSmaller) {
  Now(TM_START + 2.2);
  const FLOAT fSize = 3.0f;
  const std::vector<Drawn> adrWhole = Twister(1.0f, TM_START, TM_ALIVE, fSize, 7.0f);
  struct Case {
    FLOAT fMip, fDivisor;
  } const acCases[] = {{0.0f, 4.5f}, {5.0f, 2.0f}, {6.0f, 1.5f}, {7.0f, 1.0f}, {12.0f, 1.0f}, {-2.0f, 5.5f}};
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.fMip);
    const std::vector<Drawn> adr = Twister(1.0f, TM_START, TM_ALIVE, fSize, c.fMip);
    for (size_t i = 0; i < adr.size(); i++) {
      EXPECT_NEAR(PuffSize(adr[i]), PuffSize(adrWhole[i]) / c.fDivisor, 1e-5f) << i;
      EXPECT_NEAR(Width(adr[i]), Width(adrWhole[i]) / c.fDivisor, 1e-5f) << i;
      EXPECT_EQ(Head(adr[i]), Head(adrWhole[i])) << "the funnel's shape keeps";
    }
  }
}

// A render before the first tick (a time below 0) gives phases below 0: their column of rows 1 and 2 wraps
// round the row, as a column of row 0 does, instead of reading before it.
TEST_F(TwisterParticlesTest, PhasesBelow0ReadTheRadiusAndSizeRowsWrapped) {
  const CTextureData &td = *texTwisterGradient.GetData();
  for (DOUBLE tm : {-0.05, -2.5}) {
    SCOPED_TRACE(tm);
    const FLOAT tmNow = Now(tm);
    const std::vector<Drawn> adr = Twister(1.0f, -100, TM_ALIVE, 1.0f);
    INDEX ctBelow0 = 0;
    for (INDEX i = 0; i < CT_TWISTER; i++) {
      const FLOAT t = Phase(tmNow, i, 0.1f);
      if (t >= 0) continue;
      ctBelow0++;
      SCOPED_TRACE(i);
      const INDEX iColumn = (INDEX)(t * 255) & 255;
      const FLOAT3D v = Own(Head(adr[(size_t)i]));
      EXPECT_NEAR(std::sqrt(v(1) * v(1) + v(3) * v(3)), (FLOAT)(td.GetTexel(iColumn, 1) >> 24) / 255.0f * 8.0f, 1e-3f);
      const FLOAT fPuff = (RandomRow((INDEX)((m_pen->en_ulID + i) % 1024))(2) * 0.125f + 1) *
                          (FLOAT)(td.GetTexel(iColumn, 2) >> 24) / 255.0f * 8.0f;
      EXPECT_NEAR(PuffSize(adr[(size_t)i]), fPuff / (adr[(size_t)i].dr_iCell > 3 ? 8.0f : 1.0f), 1e-4f);
    }
    if (tm < -1) {
      EXPECT_GT(ctBelow0, 10);
    }
  }
}

// The blast: 16 particles from 12 back along x travelling 0.75 of their climb along it, turning with radius 3
// on y and z, puffs of 3 (0.375 in cells 4 to 7) and streaks 2t + 0.25 wide, a cycle every 2 s.
TEST_F(TwisterParticlesTest, AWindBlastRunsAlongItsXAxisWithPuffsOfItsOwnSize) {
  const FLOAT fStretch = 0.75f;
  const FLOAT tmNow = Now(TM_START + 1.15);
  const std::vector<Drawn> adr = Windblast(fStretch, TM_START + 3);
  ASSERT_EQ(adr.size(), (size_t)CT_WINDBLAST);
  const CTextureData &td = *texTwisterGradient.GetData();
  for (INDEX i = 0; i < CT_WINDBLAST; i++) {
    SCOPED_TRACE(i);
    const Drawn &dr = adr[(size_t)i];
    const INDEX iRow = (INDEX)((m_pen->en_ulID + i) % 1024);
    const FLOAT3D vR = RandomRow(iRow);
    const FLOAT t = Phase(tmNow, i, 0.5f);
    const FLOAT fClimb = (vR(1) + 0.5f) * 2 + 25;
    auto At = [&](FLOAT tt) {
      const FLOAT a = RadAngle(tt * 360 * 16);
      return FLOAT3D(fStretch * (tt * fClimb * 0.75f - 12), fStretch * 3 * std::sin(a), fStretch * 3 * std::cos(a));
    };
    ExpectNear(Own(Head(dr)), At(t), 2e-3f);
    ExpectNear(Own(Tail(dr)), At(t + (t + 0.5f) * 0.05f), 2e-3f);
    EXPECT_EQ(dr.dr_iCell, iRow % 7 + 1);
    EXPECT_EQ(PuffSize(dr), dr.dr_iCell > 3 ? 0.375f : 3.0f);
    EXPECT_NEAR(Width(dr), 2 * t + 0.25f, 1e-6f);
    const COLOR colHue = td.GetTexel(std::min((INDEX)((vR(3) + 0.5f) * 1024), (INDEX)1023), 0);
    EXPECT_EQ(dr.dr_cLine.ulColor, (colHue & 0xFFFFFF00u) | (UBYTE)(INDEX)(Fade(t) * 0.75f));
  }
}

// Its fade after the stop is the twister's, widening along x and z but not y; a stretch of 0 puts every
// puff and streak on the entity, the puffs and streaks keeping their size.
TEST_F(TwisterParticlesTest, AWindBlastFadesAfterItsStopAndOfStretch0SitsOnTheEntity) {
  const FLOAT tmNow = Now(TM_START + 5.4);
  const std::vector<Drawn> adrLiving = Windblast(1.0f, TM_ALIVE);
  const std::vector<Drawn> adrFading = Windblast(1.0f, tmNow - 1);
  const std::vector<Drawn> adrGone = Windblast(1.0f, tmNow - 2);
  const std::vector<Drawn> adrFlat = Windblast(0.0f, TM_ALIVE);
  for (size_t i = 0; i < adrLiving.size(); i++) {
    SCOPED_TRACE(i);
    const FLOAT3D v = Own(Head(adrLiving[i]));
    ExpectNear(Own(Head(adrFading[i])), FLOAT3D(v(1) * 3.375f, v(2), v(3) * 3.375f), 5e-3f);
    ExpectNear(Own(Head(adrGone[i])), FLOAT3D(v(1) * 8, v(2), v(3) * 8), 1e-2f);
    const FLOAT t = Phase(tmNow, (INDEX)i, 0.5f);
    EXPECT_EQ(Alpha(adrLiving[i].dr_cSquare), (UBYTE)(INDEX)(Fade(t) * 0.75f));
    EXPECT_EQ(Alpha(adrFading[i].dr_cSquare), (UBYTE)(INDEX)(Fade(t) * 0.75f * FadeAfter(tmNow - 1)));
    EXPECT_EQ(Alpha(adrGone[i].dr_cSquare), 0);
    EXPECT_EQ(Head(adrFlat[i]), m_vAt);
    EXPECT_EQ(Tail(adrFlat[i]), m_vAt);
    EXPECT_EQ(PuffSize(adrFlat[i]), PuffSize(adrLiving[i]));
    EXPECT_EQ(Width(adrFlat[i]), Width(adrLiving[i]));
  }
}

}  // namespace
