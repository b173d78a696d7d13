// The growth a holder plants on its height map around the viewer: the density held and stored back, the
// moments that draw nothing and leave the caches alone, the cache kept within a grid cell and planted afresh
// across one, two ports' own caches, what the texels give (height, brightness, tile, slope), the fade, the
// view plane, the depth order, rows of far positions, and a holder that goes with its caches.
#include "ParticleHarness.h"
#include <Vorlund/Effects/EnvironmentParticlesHolder.h>
#include <Vorlund/Particles/GrowthParticles.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/ViewPlacement.h>
#include <climits>

namespace {

using H = CEnvironmentParticlesHolder;

constexpr char MAP[] = "Textures\\Tests\\GrowthMap.tex";
constexpr char GRASS[] = "Textures\\Tests\\Grass.tex";
constexpr INDEX MAP_SIZE = 16;
// The grass texture: 4 x 2 tiles of 64 units.
constexpr INDEX GRASS_WIDTH = 256, GRASS_HEIGHT = 128;
constexpr INDEX TILES_X = 4, TILES_Y = 2;

// A texel as the map stores it, from the numbers the growth reads out of it.
COLOR Texel(UBYTE ubBrightness, ULONG uHeight, UBYTE ubTile) {
  return RGBAToColor(ubBrightness, (UBYTE)(uHeight & 0xFF), (UBYTE)((uHeight >> 8) & 0xFF), ubTile);
}
// A map whose every row is the same: texel u of each row is fn(u).
template <class Fn> CTextureData MapOfColumns(Fn &&fn) {
  CTextureData td;
  td.td_iWidth = MAP_SIZE;
  td.td_iHeight = MAP_SIZE;
  std::vector<COLOR> acol;
  for (INDEX u = 0; u < MAP_SIZE; u++) acol.push_back(fn(u));
  for (INDEX v = 0; v < MAP_SIZE; v++) td.td_aRows.push_back({v, acol});
  return td;
}
CTextureData FlatMap(COLOR col) {
  CTextureData td;
  td.td_iWidth = MAP_SIZE;
  td.td_iHeight = MAP_SIZE;
  td.td_colFill = col;
  return td;
}

// A flat map of height 100 under a box 255 high: one height level a unit, so the ground lies at 100.
const COLOR FLAT = Texel(0x80, 100, 0);
const FLOATaabbox3D MAP_BOX(FLOAT3D(0, 0, 0), FLOAT3D(16, 255, 16));

struct Planted {
  FLOAT3D pl_vCentre;
  FLOAT pl_fSize;
  COLOR pl_col;
  INDEX pl_iColumn, pl_iRow;
};

class GrowthTest : public ParticleStageTest {
protected:
  H *m_ph = nullptr;
  CEntity *m_pen = nullptr;
  FLOAT m_fDensityBefore = 1, m_fRangeBefore = 1;
  CProjection3D *m_pprBefore = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    CTextureData tdGrass;
    tdGrass.td_iWidth = GRASS_WIDTH;
    tdGrass.td_iHeight = GRASS_HEIGHT;
    _pAssets->RegisterTexture(GRASS, tdGrass);
    InitParticles();
    m_fDensityBefore = gfx_fEnvParticlesDensity;
    m_fRangeBefore = gfx_fEnvParticlesRange;
    m_pprBefore = _pprViewProjection;
    gfx_fEnvParticlesDensity = 1;
    gfx_fEnvParticlesRange = 1;
    Now(1.0);
    m_pen = Stage(FLOAT3D(0, 0, 0));
  }
  void TearDown() override {
    gfx_fEnvParticlesDensity = m_fDensityBefore;
    gfx_fEnvParticlesRange = m_fRangeBefore;
    _pprViewProjection = m_pprBefore;
    ParticleStageTest::TearDown();
  }

  // A growth holder over the map: spacing 1, radius 4, no fade, sprites of half-size 0.5 unless told.
  template <class Setup> H *Holder(const CTextureData &tdMap, const FLOATaabbox3D &box, Setup &&setup) {
    _pAssets->RegisterTexture(MAP, tdMap);
    return CreateStarted<H>("Classes\\EnvironmentParticlesHolder.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                            [&](H &h) {
                              h.m_eptType = EPTH_GROWTH;
                              h.m_fnHeightMap = CTFileName(MAP);
                              h.m_fnTexture = CTFileName(GRASS);
                              h.m_boxHeightMap = box;
                              h.m_fGrowthRenderingStep = 1;
                              h.m_fGrowthRenderingRadius = 4;
                              h.m_fGrowthRenderingRadiusFade = 0;
                              h.m_bGrowthHighresMap = FALSE;
                              h.m_iGrowthMapX = TILES_X;
                              h.m_iGrowthMapY = TILES_Y;
                              h.m_fGrowthMinSize = 0.5f;
                              h.m_fGrowthMaxSize = 0.5f;
                              setup(h);
                            });
  }
  H *Holder(const CTextureData &tdMap) {
    return Holder(tdMap, MAP_BOX, [](H &) {});
  }
  // The player's view set up at the place (looking along -z at no angles).
  static void Look(const FLOAT3D &v, const ANGLE3D &a = ANGLE3D(0, 0, 0)) {
    CPerspectiveProjection3D pr;
    pr.ViewerPlacementL() = CPlacement3D(v, a);
    vl::view::KeepViewProjection(pr);
  }
  std::vector<CRecordedCall> Frame(H *ph, INDEX iDrawPort = 1) {
    return Draw(m_pen, 1.0f, [&] {
      CTextureData *ptd = nullptr;
      FLOATaabbox3D box;
      ph->GetHeightMapData(ptd, box);
      Particles_Growth(m_pen, ptd, box, ph, iDrawPort);
    });
  }
  static std::vector<CRecordedCall> Quads(const std::vector<CRecordedCall> &ac) { return Calls(ac, "Particle_RenderQuad3D"); }
  // Each sprite drawn: its texture part, then its two crossed quads around one centre.
  static std::vector<Planted> Sprites(const std::vector<CRecordedCall> &ac) {
    std::vector<Planted> apl;
    for (size_t i = 0; i + 2 < ac.size(); i++) {
      if (ac[i].strCall != "Particle_SetTexturePart") continue;
      const CRecordedCall &cA = ac[i + 1], &cB = ac[i + 2];
      EXPECT_EQ(cA.strCall, CTString("Particle_RenderQuad3D"));
      EXPECT_EQ(cB.strCall, CTString("Particle_RenderQuad3D"));
      // The first quad's first corner is centre + (-s, s, 0); the second's is centre + (0, s, -s).
      const FLOAT s = (cA.afArgs[6] - cA.afArgs[0]) / 2;
      const FLOAT3D vCentre(cA.afArgs[0] + s, cA.afArgs[1] - s, cA.afArgs[2]);
      EXPECT_EQ(ac[i].afArgs[0], (FLOAT)(GRASS_WIDTH / TILES_X));
      EXPECT_EQ(ac[i].afArgs[1], (FLOAT)(GRASS_HEIGHT / TILES_Y));
      EXPECT_NEAR(cB.afArgs[0], vCentre(1), 1e-4f);
      EXPECT_NEAR(cB.afArgs[2], vCentre(3) - s, 1e-4f);
      EXPECT_EQ(cA.ulColor, cB.ulColor);
      apl.push_back(Planted{.pl_vCentre = vCentre,
                            .pl_fSize = s,
                            .pl_col = cA.ulColor,
                            .pl_iColumn = (INDEX)ac[i].afArgs[2],
                            .pl_iRow = (INDEX)ac[i].afArgs[3]});
    }
    return apl;
  }
  static const GrowthCache *CacheOf(const H *ph, INDEX iDrawPort) {
    for (const GrowthCache &gc : ph->m_lhCache) {
      if (gc.gc_iDrawPortID == iDrawPort) return &gc;
    }
    return nullptr;
  }
  // The cell's random offset, as the growth takes it: the low byte of ix x 1234 + iz, wrapping.
  static FLOAT3D CellOffset(INDEX ix, INDEX iz) {
    return RandomRow((INDEX)(((ULONG)ix * 1234u + (ULONG)iz) & 0xFFu));
  }
  // The sprite planted in the cell (ix, iz), found among those drawn by its x and z.
  static const Planted *InCell(const std::vector<Planted> &apl, INDEX ix, INDEX iz) {
    const FLOAT3D e = CellOffset(ix, iz);
    for (const Planted &pl : apl) {
      if (std::fabs(pl.pl_vCentre(1) - ((FLOAT)ix + e(1))) < 1e-4f && std::fabs(pl.pl_vCentre(3) - ((FLOAT)iz + e(3))) < 1e-4f)
        return &pl;
    }
    return nullptr;
  }
};

// ---- what is planted

// On a flat map a viewer at (8.3, 8.2) plants the 9 x 9 cells around (8, 8), each at its cell's random
// offset, centred on the ground; the batch is the holder's texture, blended, two quads a sprite, and only
// the sprites in front of the view and nearer than the radius are drawn.
TEST_F(GrowthTest, AFlatMapPlantsEveryCellAroundTheViewerOnTheGround) {
  H *ph = Holder(FlatMap(FLAT));
  ASSERT_NE(ph, nullptr);
  Look(FLOAT3D(8.3f, 101, 8.2f));
  const std::vector<CRecordedCall> ac = Frame(ph);
  const GrowthCache *pgc = CacheOf(ph, 1);
  ASSERT_NE(pgc, nullptr);
  EXPECT_EQ(pgc->gc_vGridPosition, FLOAT3D(8, 0, 8));
  EXPECT_EQ(pgc->gc_agpParticles.size(), 81u);
  const std::vector<Planted> apl = Sprites(ac);
  INDEX ctInFront = 0;
  for (INDEX ix = 4; ix <= 12; ix++) {
    for (INDEX iz = 4; iz <= 12; iz++) {
      const FLOAT fDepth = 8.2f - ((FLOAT)iz + CellOffset(ix, iz)(3));
      const Planted *ppl = InCell(apl, ix, iz);
      SCOPED_TRACE(testing::Message() << ix << " " << iz);
      if (!(fDepth > 0 && fDepth < 4)) {
        EXPECT_EQ(ppl, nullptr);
        continue;
      }
      ctInFront++;
      ASSERT_NE(ppl, nullptr);
      EXPECT_NEAR(ppl->pl_vCentre(2), 100.0f, 1e-4f);
      EXPECT_NEAR(ppl->pl_fSize, 0.5f, 1e-5f);
      EXPECT_EQ(ppl->pl_col, 0x808080FFu);
    }
  }
  ASSERT_GT(ctInFront, 10);
  EXPECT_EQ((INDEX)apl.size(), ctInFront);
  ExpectBatch(ac, ph->m_moParticleTextureHolder.mo_toTexture, PBT_BLEND, 2 * ctInFront);
}

// The size runs from the least to the most by the offset's z; a high-res map reads 16 bits of height
// (green and blue) over 65535 levels and sets the sprite's lower edge on the ground; the sink factor
// lowers it by twice its size times the factor; the tile is the alpha byte scaled to the tiles.
TEST_F(GrowthTest, TheTexelGivesHeightBrightnessAndTile) {
  const struct {
    BOOL bHighRes;
    ULONG uHeight;
    UBYTE ubTile;
    FLOAT fSink;
    FLOAT fGroundY;    // of a sprite of size 0
    BOOL bLowerEdge;  // the sprite's size above the ground
    INDEX iColumn, iRow;
  } aCases[] = {
    {.bHighRes = FALSE, .uHeight = 100, .ubTile = 0, .fSink = 0, .fGroundY = 100, .bLowerEdge = FALSE, .iColumn = 0, .iRow = 0},
    {.bHighRes = FALSE, .uHeight = 100 + (7 << 8), .ubTile = 0x9F, .fSink = 0, .fGroundY = 100, .bLowerEdge = FALSE, .iColumn = 0, .iRow = 1},
    {.bHighRes = TRUE, .uHeight = 13107, .ubTile = 0x40, .fSink = 0, .fGroundY = 51, .bLowerEdge = TRUE, .iColumn = 2, .iRow = 0},
    {.bHighRes = TRUE, .uHeight = 65535, .ubTile = 0xFF, .fSink = 0.5f, .fGroundY = 255, .bLowerEdge = TRUE, .iColumn = 3, .iRow = 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.uHeight << " high res " << c.bHighRes);
    NewWorld();
    Now(1.0);
    m_pen = Stage(FLOAT3D(0, 0, 0));
    H *ph = Holder(FlatMap(Texel(0x40, c.uHeight, c.ubTile)), MAP_BOX, [&](H &h) {
      h.m_bGrowthHighresMap = c.bHighRes;
      h.m_fGrowthMinSize = 0.2f;
      h.m_fGrowthMaxSize = 0.6f;
      h.m_fParticlesSinkFactor = c.fSink;
    });
    ASSERT_NE(ph, nullptr);
    Look(FLOAT3D(8.3f, 101, 8.2f));
    const std::vector<Planted> apl = Sprites(Frame(ph));
    const Planted *ppl = InCell(apl, 8, 6);
    ASSERT_NE(ppl, nullptr);
    const FLOAT fSize = 0.2f + 0.4f * (CellOffset(8, 6)(3) + 0.5f);
    EXPECT_NEAR(ppl->pl_fSize, fSize, 1e-5f);
    EXPECT_NEAR(ppl->pl_vCentre(2), c.fGroundY + (c.bLowerEdge ? fSize : 0) - 2 * fSize * c.fSink, 1e-3f);
    EXPECT_EQ(ppl->pl_col, 0x404040FFu);
    EXPECT_EQ(ppl->pl_iColumn, c.iColumn);
    EXPECT_EQ(ppl->pl_iRow, c.iRow);
  }
}

// A texel of brightness 0 plants no sprite that is drawn; the other texels still are.
TEST_F(GrowthTest, ATexelOfBrightnessZeroPlantsNothingThere) {
  // Columns 0-7 dark, 8-15 lit: every cell whose texel (x0) lies left of column 8 is dark.
  H *ph = Holder(MapOfColumns([](INDEX u) { return Texel(u < 8 ? 0 : 0xC0, 100, 0); }));
  ASSERT_NE(ph, nullptr);
  Look(FLOAT3D(8.3f, 101, 8.2f));
  const std::vector<Planted> apl = Sprites(Frame(ph));
  ASSERT_FALSE(apl.empty());
  for (const Planted &pl : apl) {
    EXPECT_GE(std::floor(pl.pl_vCentre(1) - 0.5f), 8.0f);
    EXPECT_EQ(pl.pl_col, 0xC0C0C0FFu);
  }
}

// Height levels rising 3 a texel under texels 2 units wide and one unit a level: a slope of exactly 1.5
// still plants, each sprite sunk by its size x 1.5 x 0.75; 4 a texel (slope 2) plants nothing.
TEST_F(GrowthTest, ASlopeOfExactlyOneAndAHalfStillPlants) {
  const FLOATaabbox3D box(FLOAT3D(0, 0, 0), FLOAT3D(32, 255, 32));
  for (const ULONG uRise : {3u, 4u}) {
    SCOPED_TRACE(uRise);
    NewWorld();
    Now(1.0);
    m_pen = Stage(FLOAT3D(0, 0, 0));
    H *ph = Holder(MapOfColumns([&](INDEX u) { return Texel(0x80, uRise * (ULONG)u, 0); }), box, [](H &) {});
    ASSERT_NE(ph, nullptr);
    Look(FLOAT3D(16.3f, 101, 16.2f));
    const std::vector<Planted> apl = Sprites(Frame(ph));
    if (uRise == 4) {
      EXPECT_TRUE(apl.empty());
      continue;
    }
    const Planted *ppl = InCell(apl, 16, 14);
    ASSERT_NE(ppl, nullptr);
    // The ground between the texels' centres: u' = x / 2 - 0.5, height 3 u'.
    const FLOAT fX = ppl->pl_vCentre(1);
    const FLOAT fGround = 3.0f * (fX / 2.0f - 0.5f);
    EXPECT_NEAR(ppl->pl_vCentre(2), fGround - 0.5f * 1.5f * 0.75f, 1e-3f);
  }
}

// Numbers a level may give that would divide by nothing or loop without end: no tiles plant one tile over
// the whole texture, a spacing of 0 or not a number plants nothing, a density that is not a number is none.
TEST_F(GrowthTest, TilesOfNoneASpacingOfNoneAndADensityOfNoNumberPlantSafely) {
  const struct {
    INDEX ctTiles;
    FLOAT fSpacing, fDensity;
    size_t ctPlanted;
  } aCases[] = {{0, 1, 1, 81}, {-2, 1, 1, 81}, {4, 0, 1, 0}, {4, NAN, 1, 0}, {4, -1, 1, 0}, {4, 1, NAN, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.ctTiles << " " << c.fSpacing << " " << c.fDensity);
    NewWorld();
    Now(1.0);
    m_pen = Stage(FLOAT3D(0, 0, 0));
    H *ph = Holder(FlatMap(Texel(0x80, 100, 0xFF)), MAP_BOX, [&](H &h) {
      h.m_iGrowthMapX = h.m_iGrowthMapY = c.ctTiles;
      h.m_fGrowthRenderingStep = c.fSpacing;
    });
    ASSERT_NE(ph, nullptr);
    gfx_fEnvParticlesDensity = c.fDensity;
    Look(FLOAT3D(8.3f, 101, 8.2f));
    const std::vector<CRecordedCall> ac = Frame(ph);
    ASSERT_NE(CacheOf(ph, 1), nullptr);
    EXPECT_EQ(CacheOf(ph, 1)->gc_agpParticles.size(), c.ctPlanted);
    EXPECT_FALSE(std::isnan(gfx_fEnvParticlesDensity));
    if (c.ctPlanted == 0) continue;
    const std::vector<CRecordedCall> acParts = Calls(ac, "Particle_SetTexturePart");
    ASSERT_FALSE(acParts.empty());
    EXPECT_EQ(acParts[0].afArgs, (std::vector<FLOAT>{GRASS_WIDTH, GRASS_HEIGHT, 0, 0}));
  }
}

// ---- the density

// The density is held to 0..1 and stored back; 0 draws nothing and plants nothing; 0.25 plants one cell
// in two each way.
TEST_F(GrowthTest, TheDensityIsHeldToZeroToOneAndStoredBack) {
  const struct {
    FLOAT fDensity, fStored;
    size_t ctPlanted;
  } aCases[] = {{0, 0, 0}, {1.5f, 1, 81}, {-1, 0, 0}, {1, 1, 81}, {0.25f, 0.25f, 25}};
  H *ph = Holder(FlatMap(FLAT));
  ASSERT_NE(ph, nullptr);
  Look(FLOAT3D(8.3f, 101, 8.2f));
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fDensity);
    gfx_fEnvParticlesDensity = c.fDensity;
    const std::vector<CRecordedCall> ac = Frame(ph);
    EXPECT_EQ(gfx_fEnvParticlesDensity, c.fStored);
    const GrowthCache *pgc = CacheOf(ph, 1);
    ASSERT_NE(pgc, nullptr);
    EXPECT_EQ(pgc->gc_agpParticles.size(), c.ctPlanted);
    EXPECT_EQ(pgc->gc_fDensityStep, c.fStored > 0 ? 1 / c.fStored : 0.0f);
    EXPECT_EQ(ac.empty(), c.ctPlanted == 0);
  }
}

// ---- when nothing can be drawn

// No particle texture, no game time yet, no height map, or no view set up yet (before the player's first
// view): nothing drawn, no cache made, the caches there untouched.
TEST_F(GrowthTest, WithoutTextureTimeMapOrViewNothingIsDrawnAndTheCachesStay) {
  enum Lack { NO_TEXTURE, NO_TIME, NO_MAP, NO_VIEW };
  for (const Lack lack : {NO_TEXTURE, NO_TIME, NO_MAP, NO_VIEW}) {
    SCOPED_TRACE(lack);
    NewWorld();
    Now(1.0);
    m_pen = Stage(FLOAT3D(0, 0, 0));
    H *ph = Holder(FlatMap(FLAT));
    ASSERT_NE(ph, nullptr);
    Look(FLOAT3D(8.3f, 101, 8.2f));
    Frame(ph, 1);
    ASSERT_EQ(ph->m_lhCache.size(), 1u);
    const GrowthCache gcBefore = ph->m_lhCache.front();
    // The viewer goes elsewhere: a frame that could plant would plant afresh.
    Look(FLOAT3D(3.3f, 101, 3.2f));
    CTextureData *ptdMap = nullptr;
    FLOATaabbox3D box;
    ph->GetHeightMapData(ptdMap, box);
    switch (lack) {
      case NO_TEXTURE: ph->m_moParticleTextureHolder.mo_toTexture.SetData(nullptr); break;
      case NO_TIME: _pTimer->tm_iTick = 0; break;
      case NO_MAP: ptdMap = nullptr; break;
      case NO_VIEW: _pprViewProjection = nullptr; break;
    }
    BOOL bUpdated = TRUE;
    const std::vector<CRecordedCall> ac = Draw(m_pen, 1.0f, [&] {
      bUpdated = UpdateGrowthCache(m_pen, ptdMap, box, ph, 2);
      Particles_Growth(m_pen, ptdMap, box, ph, 1);
      Particles_Growth(m_pen, ptdMap, box, ph, 2);
    });
    EXPECT_FALSE(bUpdated);
    EXPECT_TRUE(ac.empty());
    ASSERT_EQ(ph->m_lhCache.size(), 1u);
    EXPECT_EQ(ph->m_lhCache.front().gc_vGridPosition, gcBefore.gc_vGridPosition);
    EXPECT_EQ(ph->m_lhCache.front().gc_agpParticles.size(), gcBefore.gc_agpParticles.size());
  }
}

// ---- the cache

// Within a grid cell the cache is kept as it was planted (a map changed since is not read again) and
// keeps its memory; crossing a grid line plants afresh from the map.
TEST_F(GrowthTest, AMoveWithinAGridCellKeepsTheCacheACrossingPlantsAfresh) {
  H *ph = Holder(FlatMap(FLAT));
  ASSERT_NE(ph, nullptr);
  Look(FLOAT3D(8.3f, 101, 8.2f));
  Frame(ph);
  const GrowthCache *pgc = CacheOf(ph, 1);
  ASSERT_NE(pgc, nullptr);
  const GrowthParticle *pgpMemory = pgc->gc_agpParticles.data();
  CTextureData *ptdMap = ph->m_moHeightMapHolder.mo_toTexture.GetData();
  ASSERT_NE(ptdMap, nullptr);
  ptdMap->td_colFill = Texel(0x80, 120, 0);

  // 8.49 still snaps to 8.
  Look(FLOAT3D(8.49f, 101, 7.6f));
  std::vector<Planted> apl = Sprites(Frame(ph));
  ASSERT_FALSE(apl.empty());
  for (const Planted &pl : apl) EXPECT_NEAR(pl.pl_vCentre(2), 100.0f, 1e-4f);
  EXPECT_EQ(CacheOf(ph, 1), pgc);
  EXPECT_EQ(pgc->gc_agpParticles.data(), pgpMemory);

  Look(FLOAT3D(8.51f, 101, 7.6f));
  apl = Sprites(Frame(ph));
  ASSERT_FALSE(apl.empty());
  for (const Planted &pl : apl) EXPECT_NEAR(pl.pl_vCentre(2), 120.0f, 1e-4f);
  EXPECT_EQ(pgc->gc_vGridPosition, FLOAT3D(9, 0, 8));
  EXPECT_EQ(pgc->gc_agpParticles.size(), 81u);
  // Planted afresh into the memory it had: 81 particles fit the first step of 256.
  EXPECT_EQ(pgc->gc_agpParticles.data(), pgpMemory);
  EXPECT_EQ(pgc->gc_agpParticles.capacity(), 256u);
}

// Two draw ports keep a cache each: planting for one leaves the other's grid and particles alone.
TEST_F(GrowthTest, TwoDrawPortsKeepTwoIndependentCaches) {
  H *ph = Holder(FlatMap(FLAT));
  ASSERT_NE(ph, nullptr);
  Look(FLOAT3D(8.3f, 101, 8.2f));
  const std::vector<Planted> aplFirst = Sprites(Frame(ph, 7));
  Look(FLOAT3D(3.2f, 101, 12.1f));
  const std::vector<Planted> aplSecond = Sprites(Frame(ph, 9));
  ASSERT_EQ(ph->m_lhCache.size(), 2u);
  EXPECT_EQ(CacheOf(ph, 7)->gc_vGridPosition, FLOAT3D(8, 0, 8));
  EXPECT_EQ(CacheOf(ph, 9)->gc_vGridPosition, FLOAT3D(3, 0, 12));
  // Port 7 seen again from where it was draws what it drew.
  CTextureData *ptdMap = ph->m_moHeightMapHolder.mo_toTexture.GetData();
  ptdMap->td_colFill = Texel(0x80, 120, 0);
  Look(FLOAT3D(8.3f, 101, 8.2f));
  const std::vector<Planted> aplAgain = Sprites(Frame(ph, 7));
  ASSERT_EQ(aplAgain.size(), aplFirst.size());
  for (size_t i = 0; i < aplAgain.size(); i++) EXPECT_EQ(aplAgain[i].pl_vCentre, aplFirst[i].pl_vCentre);
  EXPECT_NE(aplSecond.size(), 0u);
}

// A holder that goes with caches of two ports frees them (the run's leak check sees no particle left).
TEST_F(GrowthTest, AHolderThatGoesFreesItsCaches) {
  H *ph = Holder(FlatMap(FLAT));
  ASSERT_NE(ph, nullptr);
  const ULONG ulID = ph->en_ulID;
  Look(FLOAT3D(8.3f, 101, 8.2f));
  Frame(ph, 1);
  Frame(ph, 2);
  ASSERT_EQ(ph->m_lhCache.size(), 2u);
  ph->Destroy();
  EXPECT_FALSE(IsInWorld(ulID));
  NewWorld();
}

// ---- the view

// Fade radius 0: full alpha up to the far distance, nothing from it on; fade radius 2 of 4: full alpha
// nearer than 2, then falling to 0 at 4.
TEST_F(GrowthTest, TheFadeRunsFromRadiusLessFadeRadiusToTheRadius) {
  for (const FLOAT fFade : {0.0f, 2.0f}) {
    SCOPED_TRACE(fFade);
    NewWorld();
    Now(1.0);
    m_pen = Stage(FLOAT3D(0, 0, 0));
    H *ph = Holder(FlatMap(FLAT), MAP_BOX, [&](H &h) {
      h.m_fGrowthRenderingRadius = 6;
      h.m_fGrowthRenderingRadiusFade = fFade;
    });
    ASSERT_NE(ph, nullptr);
    // Range 2/3 makes the far distance 4 and the fade start 4 - 2/3 fFade.
    gfx_fEnvParticlesRange = 2.0f / 3.0f;
    Look(FLOAT3D(8.3f, 101, 12.4f));
    const FLOAT fFar = gfx_fEnvParticlesRange * 6.0f;
    const FLOAT fNear = gfx_fEnvParticlesRange * (6.0f - fFade);
    const std::vector<Planted> apl = Sprites(Frame(ph));
    ASSERT_FALSE(apl.empty());
    for (const Planted &pl : apl) {
      const FLOAT fDepth = 12.4f - pl.pl_vCentre(3);
      EXPECT_LT(fDepth, fFar);
      const UBYTE ubAlpha = fDepth < fNear ? 255 : (UBYTE)(INDEX)((fFar - fDepth) / (fFar - fNear) * 255.0f);
      EXPECT_EQ(pl.pl_col & 0xFF, ubAlpha) << fDepth;
    }
  }
}

// Turned to look along +x, only the sprites east of the viewer are drawn, deepest first.
TEST_F(GrowthTest, OnlySpritesInFrontOfTheViewPlaneAreDrawnDeepestFirst) {
  H *ph = Holder(FlatMap(FLAT));
  ASSERT_NE(ph, nullptr);
  // Heading -90 turns -z (forward) to +x.
  Look(FLOAT3D(8.3f, 101, 8.2f), ANGLE3D(-90, 0, 0));
  const std::vector<Planted> apl = Sprites(Frame(ph));
  ASSERT_GT(apl.size(), 10u);
  FLOAT fDepthBefore = 1e9f;
  for (const Planted &pl : apl) {
    const FLOAT fDepth = pl.pl_vCentre(1) - 8.3f;
    EXPECT_GT(fDepth, 0);
    EXPECT_LE(fDepth, fDepthBefore + 0.0005f);
    fDepthBefore = fDepth;
  }
}

TEST(GrowthDistance, DeeperComesFirstAndDepthsUnderHalfAThousandthApartAreEqual) {
  const struct {
    FLOAT fFirst, fSecond;
    int iOrder;
  } aCases[] = {{1, 2, 1000}, {2, 1, -1000}, {5, 5.0004f, 0}, {5, 4.9996f, 0}, {5, 5.002f, 2}, {0, 1e9f, INT_MAX}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fFirst << " " << c.fSecond);
    GrowthParticle gp0, gp1;
    gp0.gp_fDepth = c.fFirst;
    gp1.gp_fDepth = c.fSecond;
    EXPECT_EQ(CompareGrowthDistance(&gp0, &gp1), c.iOrder);
  }
}

// ---- far positions

// Cells far out (ix x 1234 past what an INDEX holds) and below zero take their rows from the product
// wrapped as an unsigned number, not from an overflow.
TEST_F(GrowthTest, CellsFarOutAndBelowZeroTakeWrappedRows) {
  const struct {
    FLOAT fX, fZ;
  } aCases[] = {{2000000, 1000}, {-3000000, -2000}, {-3, -5}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fX << " " << c.fZ);
    NewWorld();
    Now(1.0);
    m_pen = Stage(FLOAT3D(0, 0, 0));
    const FLOATaabbox3D box(FLOAT3D(c.fX - 8, 0, c.fZ - 8), FLOAT3D(c.fX + 8, 255, c.fZ + 8));
    H *ph = Holder(FlatMap(FLAT), box, [](H &) {});
    ASSERT_NE(ph, nullptr);
    Look(FLOAT3D(c.fX, 101, c.fZ + 0.25f));
    const std::vector<Planted> apl = Sprites(Frame(ph));
    const INDEX ix = (INDEX)c.fX, iz = (INDEX)c.fZ - 2;
    const Planted *ppl = InCell(apl, ix, iz);
    ASSERT_NE(ppl, nullptr) << "row " << (((ULONG)ix * 1234u + (ULONG)iz) & 0xFFu);
  }
}

}  // namespace
