// The clouds of the particle-texture family as the particles holder draws them (what each draws by the
// distance is in the item clouds' tests): the star dust's window, the rising cloud around its start and stop,
// the emanating plane's rectangle and dimming, the fountain's three copies and heat-map colours, the power-up
// indicator's own axes and long trails, and counts past the random tables.
#include <Engine/Math/Rotation.h>
#include <Vorlund/Particles/Particles.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include "ParticleHarness.h"

namespace {

class TextureFamilyTest : public ParticleStageTest {
protected:
  CEntity *m_pen = nullptr;
  void SetUp() override {
    ParticleStageTest::SetUp();
    m_pen = Stage(FLOAT3D(3, 1, -2));
    m_pen->en_plLastPlacement = m_pen->GetPlacement();
    Now(12.3);
  }
  std::vector<CRecordedCall> DrawAt(FLOAT fMip, const std::function<void(CEntity *)> &fn) {
    return Draw(m_pen, fMip, [&] { fn(m_pen); });
  }
};

using Renderer = std::function<void(CEntity *, INDEX ct)>;
// Each with the particles holder's defaults (stretches 1, size 0.1, params 1, disappearing at 8) where it has
// them.
const Renderer _rStardust = [](CEntity *pen, INDEX ct) { Particles_Stardust(pen, 1.0f, 0.5f, PT_STAR02, ct); };
const Renderer _rRising = [](CEntity *pen, INDEX ct) {
  Particles_Rising(pen, 0.0f, 1e6f, 1.0f, 1.0f, 1.0f, 1.0f, 0.1f, PT_STAR03, ct);
};
const Renderer _rSpiral = [](CEntity *pen, INDEX ct) { Particles_Spiral(pen, 1.0f, 0.5f, PT_STAR04, ct); };
const Renderer _rEmanate = [](CEntity *pen, INDEX ct) { Particles_Emanate(pen, 1.0f, 0.5f, PT_STAR05, ct, 8.0f); };
const Renderer _rEmanatePlane = [](CEntity *pen, INDEX ct) {
  Particles_EmanatePlane(pen, 1.0f, 1.0f, 1.0f, 0.1f, 1.0f, 1.0f, PT_STAR06, ct, 8.0f);
};
const Renderer _rFountain = [](CEntity *pen, INDEX ct) { Particles_Fountain(pen, 1.0f, 0.5f, PT_WATER01, ct); };

// A trail too short to show is no trail: the indicator with a trail of none or less opens no batch.
TEST_F(TextureFamilyTest, AnIndicatorWithoutATrailDrawsNothing) {
  for (const INDEX ctTrail : {0, -5}) {
    EXPECT_TRUE(
        DrawAt(0, [&](CEntity *pen) { Particles_PowerUpIndicator(pen, PT_STAR08, 0.1f, 1, 0, 4, ctTrail); }).empty())
        << ctTrail;
  }
}

// One star over one cycle of 3.33 s: it shows for its first 15 % (0.5 s) only, black at both ends of that
// window and brightest in its middle.
TEST_F(TextureFamilyTest, AStarShowsForItsWindowFadingInAndOut) {
  // From 1 s before the window of the star's row opens, over one cycle.
  const DOUBLE tmCycle = 10.0 / 3.0, tmOffset = ParticleRandomTimes[0];
  const DOUBLE tmFrom = std::ceil((20.0 + tmOffset) / tmCycle) * tmCycle - tmOffset - 1.0;
  std::vector<std::pair<FLOAT, UBYTE>> aShown;  // the time and the red of each shown star
  for (INDEX iStep = 0; iStep < 1000; iStep++) {
    const FLOAT tm = Now(tmFrom + iStep * tmCycle / 1000.0);
    for (const CRecordedCall &c : Squares(DrawAt(1, [&](CEntity *pen) { _rStardust(pen, 1); }))) {
      aShown.emplace_back(tm, (UBYTE)(c.ulColor >> 24));
      EXPECT_EQ(Alpha(c), 255);
    }
  }
  ASSERT_FALSE(aShown.empty());
  EXPECT_NEAR(aShown.size() / 1000.0, 0.15, 0.005);
  const FLOAT tmWindow = aShown.back().first - aShown.front().first;
  EXPECT_NEAR(tmWindow, 0.5f, 0.01f) << "shown in one window";
  // The star's own red, at the full fade, is its colour row's.
  const FLOAT3D vOrigin = m_pen->GetPlacement().pl_PositionVector;
  const INDEX iRow = vl::particles::Row((ULONG)((INDEX)(vOrigin(1) + vOrigin(3)) & 127));
  const UBYTE ubRed = ParticleRandomColours[iRow][0];
  EXPECT_LE(aShown.front().second, ubRed / 50 + 1);
  EXPECT_LE(aShown.back().second, ubRed / 50 + 1);
  UBYTE ubBrightest = 0;
  FLOAT tmBrightest = 0;
  for (const auto &[tm, ubR] : aShown) {
    if (ubR > ubBrightest) ubBrightest = ubR, tmBrightest = tm;
  }
  EXPECT_GE(ubBrightest, ubRed * 0.97f - 1.0f);
  EXPECT_NEAR(tmBrightest - aShown.front().first, 0.25f, 0.02f);
}

// The rising cloud's power: none before its start (every particle still drawn, of size 0 and clear), half
// 2.5 s in, full from 5 s after the start until the stop, half 2.5 s after the stop, none after 5 s.
TEST_F(TextureFamilyTest, TheRisingCloudFadesInAfterItsStartAndOutAfterItsStop) {
  constexpr FLOAT TM_START = 100.0f, TM_STOP = 200.0f, SIZE = 0.4f;
  struct Case {
    TIME tm;
    FLOAT fSize;
    UBYTE ubAlpha;
  } const acCases[] = {
      {.tm = 50, .fSize = 0, .ubAlpha = 0},
      {.tm = 102.5, .fSize = SIZE / 2, .ubAlpha = 127},
      {.tm = 150, .fSize = SIZE, .ubAlpha = 255},
      {.tm = 202.5, .fSize = SIZE / 2, .ubAlpha = 127},
      {.tm = 210, .fSize = 0, .ubAlpha = 0},
  };
  const auto rising = [&](CEntity *pen) { Particles_Rising(pen, TM_START, TM_STOP, 1, 1, 1, 1, SIZE, PT_STAR01, 512); };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.tm);
    Now(c.tm);
    const std::vector<CRecordedCall> ac = Squares(DrawAt(1, rising));
    // Each shows 0.6 of its 5 s cycle, whatever its power.
    EXPECT_NEAR(ac.size() / 512.0, 0.6, 0.08);
    for (const CRecordedCall &c2 : ac) {
      EXPECT_NEAR(c2.afArgs[3], c.fSize, 2e-3f);
      EXPECT_NEAR(Alpha(c2), c.ubAlpha, 1);
    }
  }
}

// The plane's particles start on a rectangle spanned by the entity's X and Z (stretched by X and Z), rise up
// its Y to the Y stretch, and spread outward from the rectangle's corner at the origin by the spread; a
// period of 0 shows nothing rather than squares at no position.
TEST_F(TextureFamilyTest, ThePlanesParticlesRiseFromARectangleOnTheEntitysOwnAxes) {
  CEntity *pen = Stage(FLOAT3D(5, 2, -7), ANGLE3D(90, 0, 0));
  pen->en_plLastPlacement = pen->GetPlacement();
  const FLOAT3D vO(5, 2, -7), vX = Axis(pen, 1), vY = Axis(pen, 2), vZ = Axis(pen, 3);
  for (const FLOAT fSpread : {0.0f, 1.5f}) {
    SCOPED_TRACE(fSpread);
    INDEX ctSquares = 0;
    for (INDEX iTick = 0; iTick < 20; iTick++) {
      Now(30.0 + iTick * 0.37);
      for (const CRecordedCall &c : Squares(
               Draw(pen, 2, [&] { Particles_EmanatePlane(pen, 2, 3, 4, 0.25f, fSpread, 1.5f, PT_STAR01, 128, 8); }))) {
        ctSquares++;
        const FLOAT3D v = Position(c) - vO;
        const FLOAT fF = (v % vY) / 3.0f;
        ASSERT_GE(fF, -1e-4f);
        ASSERT_LE(fF, 1.0f + 1e-4f);
        const FLOAT fG = fF * fSpread + 1.0f;
        EXPECT_GE(v % vX, -1e-4f);
        EXPECT_LE(v % vX, 2.0f * fG + 1e-4f);
        EXPECT_GE(v % vZ, -1e-4f);
        EXPECT_LE(v % vZ, 4.0f * fG + 1e-4f);
        EXPECT_FLOAT_EQ(c.afArgs[3], 0.25f);
        // Grey: red, green and blue alike.
        EXPECT_EQ((c.ulColor >> 24) & 0xFF, (c.ulColor >> 16) & 0xFF);
        EXPECT_EQ((c.ulColor >> 24) & 0xFF, (c.ulColor >> 8) & 0xFF);
      }
    }
    EXPECT_NEAR(ctSquares / (20.0 * 128), 0.5, 0.08);
  }
  const std::vector<CRecordedCall> ac =
      Draw(pen, 2, [&] { Particles_EmanatePlane(pen, 2, 3, 4, 0.25f, 1, 0, PT_STAR01, 128, 8); });
  EXPECT_TRUE(Squares(ac).empty());
  ExpectBatch(ac, "Models\\Items\\Particles\\Star01.tex", 1, 0);
}

// Both emanating clouds are black at exactly their disappearing mip factor and up close, at full brightness
// between, and fall to half at 0.95 of it.
TEST_F(TextureFamilyTest, EmanatingCloudsDimTowardTheirDisappearingMipFactor) {
  constexpr FLOAT D = 4.0f;
  const Renderer rEmanate = [](CEntity *pen, INDEX ct) { Particles_Emanate(pen, 1, 0, PT_STAR01, ct, D); };
  const Renderer rPlane = [](CEntity *pen, INDEX ct) {
    Particles_EmanatePlane(pen, 1, 1, 1, 0.1f, 1, 1, PT_STAR01, ct, D);
  };
  for (const Renderer *pr : {&rEmanate, &rPlane}) {
    for (const FLOAT fMip : {0.0f, -1.0f, D}) {
      const std::vector<CRecordedCall> ac = Squares(DrawAt(fMip, [&](CEntity *pen) { (*pr)(pen, 256); }));
      EXPECT_FALSE(ac.empty()) << fMip;
      for (const CRecordedCall &c : ac) EXPECT_EQ(c.ulColor, 0x000000FFu) << fMip;
    }
    UBYTE ubNear = 0, ubFar = 0;
    for (const CRecordedCall &c : Squares(DrawAt(2, [&](CEntity *pen) { (*pr)(pen, 256); }))) {
      ubNear = std::max(ubNear, (UBYTE)(c.ulColor >> 24));
    }
    for (const CRecordedCall &c : Squares(DrawAt(0.95f * D, [&](CEntity *pen) { (*pr)(pen, 256); }))) {
      ubFar = std::max(ubFar, (UBYTE)(c.ulColor >> 24));
    }
    EXPECT_GE(ubNear, 250);
    EXPECT_NEAR(ubFar, 128, 3);
  }
}

// Three copies of each droplet, each a little behind and dimmer than the one before; a fully faded-in first
// copy reads the heat map at column 2048, which wraps to its first column.
TEST_F(TextureFamilyTest, TheFountainDrawsThreeCopiesOfEachDropletFromTheHeatMap) {
  const vl::particles::GradientRow grHeat(texWaterfall08);
  INDEX ctFirstCopies = 0;
  for (INDEX iTick = 0; iTick < 12; iTick++) {
    const FLOAT tmNow = Now(40.0 + iTick * 0.13);
    const std::vector<CRecordedCall> ac = Squares(DrawAt(3, [&](CEntity *pen) { _rFountain(pen, 32); }));
    ASSERT_EQ(ac.size(), 96u);
    for (INDEX i = 0; i < 32; i++) {
      const FLOAT fT = vl::particles::Frac((tmNow + ParticleRandomTimes[i]) * 1.6666666f);
      for (INDEX j = 0; j < 3; j++) EXPECT_FLOAT_EQ(ac[3 * i + j].afArgs[3], 0.05f);
      if (fT > 0.45f || fT < 0.25f) continue;  // all three copies within their first 0.6, on the way up
      ctFirstCopies++;
      EXPECT_EQ(ac[3 * i].ulColor, grHeat.Texel(0));
      // A copy at two thirds and one third: its column and its alpha both scaled.
      for (INDEX j = 1; j < 3; j++) {
        const FLOAT fFade = (FLOAT)(3 - j) * 0.33333334f;
        const INDEX iColumn = (INDEX)std::round(fFade * 2048.0f);
        EXPECT_EQ(ac[3 * i + j].ulColor >> 8, grHeat.Texel(iColumn) >> 8) << i << " copy " << j;
        EXPECT_NEAR(Alpha(ac[3 * i + j]), grHeat.Alpha(iColumn) * fFade, 1) << i << " copy " << j;
      }
      // A copy behind is lower on the way up.
      const FLOAT3D vCentre = FLOAT3D(3, 1.5f, -2);
      EXPECT_GT(Position(ac[3 * i])(2) - vCentre(2), Position(ac[3 * i + 2])(2) - vCentre(2)) << i;
    }
  }
  EXPECT_GT(ctFirstCopies, 20);
}

// The indicator's orbits stand on the axes of the interpolated placement's angles, not on the entity's own
// rotation: particle 0 circles in the plane of those Y and Z, at the radius; a trail longer than the atomic
// cloud's 32 steps fades over all of its steps.
TEST_F(TextureFamilyTest, TheIndicatorOrbitsOnTheInterpolatedAnglesWithItsOwnSizes) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0), ANGLE3D(90, 0, 0));
  pen->en_plLastPlacement = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 30, 0));
  _pTimer->tm_fLerpFactor = 0.5f;
  const CPlacement3D pl = pen->GetLerpedPlacement();
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  const FLOAT3D vX(m(1, 1), m(2, 1), m(3, 1)), vY(m(1, 2), m(2, 2), m(3, 2));
  ASSERT_GT((vX - Axis(pen, 1)).Length(), 0.1f) << "the interpolated axes differ from the entity's own";
  const FLOAT3D vCentre = pl.pl_PositionVector + vY * 0.75f;
  const std::vector<CRecordedCall> ac =
      Squares(Draw(pen, 0, [&] { Particles_PowerUpIndicator(pen, PT_STAR01, 0.3f, 2.0f, 0.75f, 2, 40); }));
  ASSERT_EQ(ac.size(), 80u);
  for (INDEX j = 0; j < 40; j++) {
    const FLOAT3D v = Position(ac[j]) - vCentre;
    EXPECT_NEAR(v % vX, 0.0f, 1e-3f) << j;
    EXPECT_NEAR(v.Length(), 2.0f, 1e-3f) << j;
    EXPECT_FLOAT_EQ(ac[j].afArgs[3], 0.3f);
  }
  EXPECT_EQ(ac[0].ulColor, 0xFFFFFFFFu);
  EXPECT_EQ(ac[39].ulColor, RGBAToColor(6, 6, 6, 255));
}

// Past 1,024 particles the rows of the tables come round again: the clouds that take a particle's row from
// its number draw the second thousand exactly as the first, at any place and any time.
TEST_F(TextureFamilyTest, ACountPastTheTablesReusesItsRows) {
  const struct {
    const char *strWhat;
    const Renderer *pr;
  } acCases[] = {
      {"stardust", &_rStardust}, {"rising", &_rRising},      {"spiral", &_rSpiral},
      {"emanating", &_rEmanate}, {"plane", &_rEmanatePlane}, {"fountain", &_rFountain},
  };
  // Far off and late, where the entity's position and the time no longer fit an INDEX's row arithmetic.
  for (const FLOAT3D &vAt : {FLOAT3D(3, 1, -2), FLOAT3D(-3e9f, 0, -1e10f)}) {
    m_pen->SetPlacement(CPlacement3D(vAt, ANGLE3D(0, 0, 0)));
    m_pen->en_plLastPlacement = m_pen->GetPlacement();
    Now(1e5);
    for (const auto &c : acCases) {
      SCOPED_TRACE(c.strWhat);
      const std::vector<CRecordedCall> ac1 = Squares(DrawAt(1, [&](CEntity *pen) { (*c.pr)(pen, 1024); }));
      const std::vector<CRecordedCall> ac2 = Squares(DrawAt(1, [&](CEntity *pen) { (*c.pr)(pen, 2048); }));
      ASSERT_FALSE(ac1.empty());
      ASSERT_EQ(ac2.size(), 2 * ac1.size());
      for (size_t i = 0; i < ac1.size(); i++) {
        EXPECT_EQ(Position(ac2[ac1.size() + i]), Position(ac1[i]));
        EXPECT_EQ(ac2[ac1.size() + i].ulColor, ac1[i].ulColor);
      }
    }
  }
}

}  // namespace
