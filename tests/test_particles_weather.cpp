// Rain and snow around a viewer: their batches and alpha, the height map's ground cutting drops and flakes
// (rain reading 8-bit samples, snow 16-bit ones), what lies outside the map, the pattern staying put in the
// world while the viewer walks, and viewers far from the origin.
#include "ParticleHarness.h"
#include <Vorlund/Particles/EffectCalls.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

// One drop or flake as drawn: its top, and the lowest point it reaches (a drop's end, a flake's centre less
// its size).
struct Piece {
  FLOAT3D pc_vTop;
  FLOAT pc_fLow;
};

using WeatherFn = std::function<void(CEntity *, FLOAT fFactor, CTextureData *, const FLOATaabbox3D &)>;
struct Weather {
  const char *wt_strName;
  const CTextureObject *wt_pto;
  INDEX wt_iPartWidth, wt_iPartHeight;
  const char *wt_strPrimitive;
  FLOAT wt_fGrid;
  INDEX wt_ctPerCell;
  WeatherFn wt_fn;
};
constexpr FLOAT SNOW_START = 3.0f;
const Weather RAIN{.wt_strName = "rain",
                   .wt_pto = &texRaindrop,
                   .wt_iPartWidth = 512,
                   .wt_iPartHeight = 4096,
                   .wt_strPrimitive = "Particle_RenderLine",
                   .wt_fGrid = 1.25f,
                   .wt_ctPerCell = 1,
                   .wt_fn = [](CEntity *pen, FLOAT f, CTextureData *ptd, const FLOATaabbox3D &box) {
                     Particles_Rain(pen, 1.25f, 32, f, ptd, box);
                   }};
const Weather SNOW{.wt_strName = "snow",
                   .wt_pto = &texSnowdrop,
                   .wt_iPartWidth = 512,
                   .wt_iPartHeight = 512,
                   .wt_strPrimitive = "Particle_RenderSquare",
                   .wt_fGrid = 2.0f,
                   .wt_ctPerCell = 3,
                   .wt_fn = [](CEntity *pen, FLOAT f, CTextureData *ptd, const FLOATaabbox3D &box) {
                     Particles_Snow(pen, 2.0f, 32, f, ptd, box, SNOW_START);
                   }};
const Weather *const AP_WEATHERS[] = {&RAIN, &SNOW};
constexpr size_t CT_CELLS = 32 * 32;
const FLOATaabbox3D NO_BOX(FLOAT3D(0, 0, 0), FLOAT3D(1, 1, 1));

class WeatherTest : public ParticleStageTest {
protected:
  void SetUp() override {
    ParticleStageTest::SetUp();
    Now(12.3);
  }
  // A height map of the project's own lines, 4 x 4 texels.
  CTextureData *Map(const char *strName, const char *strLine) {
    const std::string strFile = std::string("Textures\\Test\\") + strName + ".tex";
    const std::string strText =
        "vorlund-assets 1\ntexture \"" + strFile + "\"\n  size 4 4\n  " + strLine + "\nend\n";
    _pAssets->Parse_t(CTString(strText.c_str()), "Weather.txt");
    return _pAssets->ObtainTexture_t(CTFileName(strFile.c_str()));
  }
  std::vector<CRecordedCall> Fall(const Weather &w, CEntity *pen, FLOAT fFactor, CTextureData *ptd = nullptr,
                                  const FLOATaabbox3D &box = NO_BOX) {
    return Draw(pen, 1.0f, [&] { w.wt_fn(pen, fFactor, ptd, box); });
  }
  static std::vector<Piece> Pieces(const std::vector<CRecordedCall> &ac) {
    std::vector<Piece> apc;
    for (const CRecordedCall &c : ac) {
      if (c.strCall == "Particle_RenderLine") apc.push_back({Position(c), c.afArgs[4]});
      if (c.strCall == "Particle_RenderSquare") apc.push_back({Position(c), c.afArgs[1] - c.afArgs[3]});
    }
    return apc;
  }
  // How many of the pieces lie where one of the others does.
  static size_t Common(const std::vector<Piece> &apc, const std::vector<Piece> &apcOther) {
    size_t ct = 0;
    for (const Piece &pc : apc) {
      ct += std::any_of(apcOther.begin(), apcOther.end(), [&](const Piece &pcO) {
        return (pc.pc_vTop - pcO.pc_vTop).Length() < 1e-3f && std::fabs(pc.pc_fLow - pcO.pc_fLow) < 1e-3f;
      });
    }
    return ct;
  }
};

// Every cell draws in one batch of the weather's texture and part; the alpha is the factor x 255,
// truncated. Drops are grey between 32 and 96 and 1.25 to 2.25 long, flakes white and 0.15 to 0.25.
TEST_F(WeatherTest, TheFactorIsTheAlphaOfEveryDropAndFlake) {
  CEntity *pen = Stage(FLOAT3D(3, 1, -4));
  const struct {
    FLOAT fFactor;
    UBYTE ubAlpha;
  } acCases[] = {{0.0f, 0}, {0.5f, 127}, {1.0f, 255}};
  for (const Weather *pw : AP_WEATHERS) {
    for (const auto &c : acCases) {
      SCOPED_TRACE(testing::Message() << pw->wt_strName << " " << c.fFactor);
      const std::vector<CRecordedCall> ac = Fall(*pw, pen, c.fFactor);
      ExpectBatch(ac, *pw->wt_pto, PBT_BLEND, (INDEX)(CT_CELLS * pw->wt_ctPerCell));
      ASSERT_GE(ac.size(), 3u);
      EXPECT_EQ(ac[1].strCall, CTString("Particle_SetTexturePart"));
      EXPECT_EQ(ac[1].afArgs, (std::vector<FLOAT>{(FLOAT)pw->wt_iPartWidth, (FLOAT)pw->wt_iPartHeight, 0, 0}));
      const std::vector<CRecordedCall> acPrimitives = Calls(ac, pw->wt_strPrimitive);
      ASSERT_EQ(acPrimitives.size(), CT_CELLS * pw->wt_ctPerCell);
      for (const CRecordedCall &p : acPrimitives) {
        ASSERT_EQ(Alpha(p), c.ubAlpha);
        const UBYTE ubRed = (UBYTE)(p.ulColor >> 24);
        ASSERT_EQ(p.ulColor >> 8, (COLOR)ubRed * 0x10101u);  // grey
        if (pw == &RAIN) {
          ASSERT_GE(ubRed, 32);
          ASSERT_LE(ubRed, 96);
          const FLOAT fLength = p.afArgs[1] - p.afArgs[4];
          ASSERT_GE(fLength, 1.25f - 1e-4f);
          ASSERT_LE(fLength, 2.25f + 1e-4f);
          ASSERT_EQ(p.afArgs[6], 0.0125f);
        } else {
          ASSERT_EQ(ubRed, 255);
          ASSERT_GE(p.afArgs[3], 0.15f - 1e-6f);
          ASSERT_LE(p.afArgs[3], 0.25f + 1e-6f);
          ASSERT_EQ(p.afArgs[5], 1.0f);
        }
      }
    }
  }
}

// One texel whose green is 0x40 and blue 0x80: rain reads 0x40 / 255 of the box's height, snow 0x8040 /
// 65535. What lies at or under that ground is not drawn, what crosses it ends on it, the rest is as without
// a map.
TEST_F(WeatherTest, TheGroundOfTheMapCutsDropsAtTheir8BitSampleAndFlakesAtTheir16BitOne) {
  CTextureData *ptd = Map("Ground", "fill 0x004080FF");
  const FLOATaabbox3D box(FLOAT3D(-100, -2, -100), FLOAT3D(100, 38, 100));
  CEntity *pen = Stage(FLOAT3D(0.3f, 0, 0.6f));
  const struct {
    const Weather *pw;
    FLOAT fGround;
  } acCases[] = {{&RAIN, 64.0f / 255.0f * 40.0f - 2.0f}, {&SNOW, 32832.0f * 40.0f / 65535.0f - 2.0f}};
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.pw->wt_strName);
    const std::vector<Piece> apcWhole = Pieces(Fall(*c.pw, pen, 1.0f));
    const std::vector<Piece> apcCut = Pieces(Fall(*c.pw, pen, 1.0f, ptd, box));
    std::vector<Piece> apcExpected;
    size_t ctShortened = 0;
    for (const Piece &pc : apcWhole) {
      if (pc.pc_vTop(2) <= c.fGround + 1e-4f) continue;
      ctShortened += pc.pc_fLow < c.fGround;
      apcExpected.push_back({pc.pc_vTop, std::max(pc.pc_fLow, c.fGround)});
    }
    // The case bites: some are gone, some shortened.
    EXPECT_LT(apcExpected.size(), apcWhole.size());
    EXPECT_GT(ctShortened, 10u);
    ASSERT_EQ(apcCut.size(), apcExpected.size());
    for (size_t i = 0; i < apcCut.size(); i++) {
      ExpectNear(apcCut[i].pc_vTop, apcExpected[i].pc_vTop, 1e-5f);
      ASSERT_NEAR(apcCut[i].pc_fLow, apcExpected[i].pc_fLow, 1e-4f) << i;
    }
  }
}

// A map over the half x >= 0 of the grid, its ground below everything: every drop falls whole, inside or
// outside it; only the flakes over the map are drawn, none from just before its first texel either.
TEST_F(WeatherTest, OutsideTheMapADropIsDrawnWholeAndAFlakeNotAtAll) {
  CTextureData *ptd = Map("Low", "heights16 0 0");
  const FLOATaabbox3D box(FLOAT3D(0, -50, -100), FLOAT3D(100, -40, 100));
  CEntity *pen = Stage(FLOAT3D(0.3f, 0, 0.6f));
  ExpectSameCalls(Fall(RAIN, pen, 1.0f, ptd, box), Fall(RAIN, pen, 1.0f));
  std::vector<Piece> apcExpected;
  for (const Piece &pc : Pieces(Fall(SNOW, pen, 1.0f))) {
    if (pc.pc_vTop(1) >= 0.0f) apcExpected.push_back(pc);
  }
  const std::vector<Piece> apcOver = Pieces(Fall(SNOW, pen, 1.0f, ptd, box));
  EXPECT_GT(apcOver.size(), CT_CELLS);
  EXPECT_LT(apcOver.size(), 2 * CT_CELLS);
  EXPECT_EQ(apcOver.size(), apcExpected.size());
  EXPECT_EQ(Common(apcOver, apcExpected), apcExpected.size());
}

// A viewer moving inside one grid cell sees the same drops and flakes; one step across a grid line in X and
// in Z leaves all but the first row and column where they were, in the world.
TEST_F(WeatherTest, TheWeatherStaysPutWhileTheViewerWalksAndShiftsByWholeCells) {
  for (const Weather *pw : AP_WEATHERS) {
    SCOPED_TRACE(pw->wt_strName);
    const FLOAT fStep = pw->wt_fGrid;
    const std::vector<CRecordedCall> acHere = Fall(*pw, Stage(FLOAT3D(0.1f, 0, 0.1f)), 1.0f);
    ExpectSameCalls(Fall(*pw, Stage(FLOAT3D(0.5f, 0.2f, 0.35f)), 1.0f), acHere);
    const std::vector<Piece> apcOn = Pieces(Fall(*pw, Stage(FLOAT3D(0.1f + fStep, 0, 0.1f + fStep)), 1.0f));
    EXPECT_EQ(Common(apcOn, Pieces(acHere)), 31u * 31u * (size_t)pw->wt_ctPerCell);
  }
}

// Far from the origin every cell still draws, round the viewer: the rows come from unsigned sums that wrap
// (a signed product of the coordinates overflows past 8,000 m), also on grids wider than the tables.
TEST_F(WeatherTest, FarFromTheOriginEveryCellDrawsRoundTheViewer) {
  const struct {
    FLOAT3D vAt;
    FLOAT fReach;  // how far from the viewer a piece may lie, in X and Z
  } acCases[] = {
      {FLOAT3D(9000.3f, 0, -12000.6f), 40.0f},
      {FLOAT3D(-3e6f, 50, 2e6f), 40.0f},
      {FLOAT3D(5e9f, 0, -5e9f), 2000.0f},  // past what an INDEX holds
  };
  for (const Weather *pw : AP_WEATHERS) {
    for (const auto &c : acCases) {
      SCOPED_TRACE(testing::Message() << pw->wt_strName << " " << c.vAt(1));
      const std::vector<Piece> apc = Pieces(Fall(*pw, Stage(c.vAt), 1.0f));
      ASSERT_EQ(apc.size(), CT_CELLS * pw->wt_ctPerCell);
      for (const Piece &pc : apc) {
        ASSERT_TRUE(std::isfinite(pc.pc_fLow));
        ASSERT_LE(std::fabs(pc.pc_vTop(1) - c.vAt(1)), c.fReach);
        ASSERT_LE(std::fabs(pc.pc_vTop(3) - c.vAt(3)), c.fReach);
      }
    }
  }
  // A grid of 48 cells a side reads rows past the tables' end, wrapped.
  CEntity *pen = Stage(FLOAT3D(9000.3f, 0, -12000.6f));
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_Snow(pen, 2.0f, 48, 1.0f, nullptr, NO_BOX, 0); });
  EXPECT_EQ(Squares(ac).size(), 48u * 48u * 3u);
}

// The first drop and the first flake by the tables: the cell at the grid's corner, its row the low bits of
// the corner's whole part.
TEST_F(WeatherTest, TheCornerCellFallsAsTheTablesSay) {
  const FLOAT3D vViewer(0.3f, 0, 0.6f);
  CEntity *pen = Stage(vViewer);
  const FLOAT tm = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const auto E = [](INDEX i) { return vl::particles::Random(i); };
  {
    // Corner (-20, -20): rows 1004 of -20 in X and Z.
    const INDEX k0 = (INDEX)((ULONG)-20 & 1023u);
    const FLOAT fZ = E(k0 + 1)[0] * 1.25f - 20.0f, fX = E(k0)[1] * 1.25f - 20.0f;
    const INDEX k = (INDEX)(((ULONG)(INDEX)(std::fabs(fX) + 2.0f + std::fabs(fZ)) * 262147u) & 1023u);
    const FLOAT fPhase = (1.0f + 0.1f * E(k0)[2]) * tm + E(k)[2];
    const INDEX c = (INDEX)fPhase;
    const std::vector<CRecordedCall> acLines = Lines(Fall(RAIN, pen, 1.0f));
    ASSERT_FALSE(acLines.empty());
    ExpectNear(Position(acLines[0]),
               FLOAT3D(fX + E(c)[1], (1.0f - (fPhase - (FLOAT)c)) * 16.0f, fZ + E(c)[2]), 1e-4f);
  }
  {
    // Corner (-32, -32); the fall phase 8 s after the start snaps to the cycle's middle.
    const INDEX kc = (INDEX)((ULONG)-32 & 1023u);
    const INDEX k = (INDEX)(((ULONG)kc + 37u * (ULONG)kc) & 1023u), k2 = (k + 2) & 1023;
    const FLOAT fSince = tm - SNOW_START;
    const FLOAT fFall = (fSince - 8.0f * std::floor(fSince / 8.0f + 0.5f)) / 8.0f;
    const FLOAT fSway = 3.0f * tm + 360.0f * E(k2)[1];
    const FLOAT fX = E(k + 1)[0] * 2.0f - 32.0f + 2.0f * E(k2)[2] * std::sin(fSway);
    const FLOAT fZ = E(k)[2] * 2.0f - 32.0f + 2.0f * E(k2 + 1)[0] * std::cos(fSway);
    const std::vector<CRecordedCall> acSquares = Squares(Fall(SNOW, pen, 1.0f));
    ASSERT_GE(acSquares.size(), 3u);
    for (INDEX n = 0; n < 3; n++) {
      SCOPED_TRACE(n);
      ExpectNear(Position(acSquares[(size_t)n]), FLOAT3D(fX, 32.0f + 16.0f * E(k)[1] - 16.0f * (FLOAT)n - 16.0f * fFall, fZ),
                 1e-3f);
      EXPECT_NEAR(acSquares[(size_t)n].afArgs[4], tm * E(k + 1)[1] * 360.0f, 1e-2f);
    }
  }
}

}  // namespace
