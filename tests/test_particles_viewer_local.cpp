// The viewer-local pass: which environment particles holders of the chain reach the viewer (the range
// bounded, the growth box grown, faces that touch), what each kind hands its renderer, where the walk of
// the chain ends, the growth cache a holder loses when the viewer leaves it, and the flame sprites drawn
// in one batch and then gone.
#include "ParticleHarness.h"
#include <algorithm>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Effects/EnvironmentParticlesHolder.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/ViewPlacement.h>
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/WorldSettingsController.h>

namespace {

using H = CEnvironmentParticlesHolder;
// A holder's height-map box of one unit, from its position.
const FLOATaabbox3D UNIT_BOX(FLOAT3D(0, 0, 0), FLOAT3D(1, 1, 1));
// What a growth holder plants with: a map of brightness 0 everywhere, so that it plants but draws nothing.
constexpr char GROWTH_MAP[] = "Textures\\Tests\\DarkGrowthMap.tex";
constexpr char GROWTH_TEXTURE[] = "Textures\\Tests\\GrowthTexture.tex";

class ViewerLocalTest : public ParticleStageTest {
protected:
  CBackgroundViewer *m_pbv = nullptr;
  CWorldSettingsController *m_pwsc = nullptr;
  FLOAT m_fRangeBefore = 1.0f;
  CProjection3D *m_pprBefore = nullptr;

  void SetUp() override {
    ParticleStageTest::SetUp();
    CTextureData tdMap;
    tdMap.td_colFill = 0x00000000;
    _pAssets->RegisterTexture(GROWTH_MAP, tdMap);
    _pAssets->RegisterTexture(GROWTH_TEXTURE, CTextureData());
    m_pprBefore = _pprViewProjection;
    Now(1.0);
    m_fRangeBefore = gfx_fEnvParticlesRange;
    FlameSpriteCount = 0;
    m_pbv = vl::OfClass<CBackgroundViewer>(Create("Classes\\BackgroundViewer.ecl"));
    ASSERT_NE(m_pbv, nullptr);
    m_pbv->Initialize();
    m_pwsc = vl::OfClass<CWorldSettingsController>(Create("Classes\\WorldSettingsController.ecl"));
    ASSERT_NE(m_pwsc, nullptr);
    m_pbv->m_penWorldSettingsController = m_pwsc;
  }
  void TearDown() override {
    _pprViewProjection = m_pprBefore;
    gfx_fEnvParticlesRange = m_fRangeBefore;
    FlameSpriteCount = 0;
    ParticleStageTest::TearDown();
  }

  H *Holder(EnvironmentParticlesHolderType ept, const FLOAT3D &vAt) {
    H *ph = vl::OfClass<H>(Create("Classes\\EnvironmentParticlesHolder.ecl", CPlacement3D(vAt, ANGLE3D(0, 0, 0))));
    EXPECT_NE(ph, nullptr);
    if (ph == nullptr) return nullptr;
    ph->m_eptType = ept;
    ph->m_boxHeightMap = UNIT_BOX;
    ph->Initialize();
    return ph;
  }
  // A growth holder that can plant: a pass that reaches it leaves the rendered port a cache in it, and one
  // that does not takes the port's cache away, so a port's cache tells whether the pass reached it.
  static void CanPlant(H *ph) {
    ph->m_moHeightMapHolder.mo_toTexture.SetData_t(CTFileName(GROWTH_MAP));
    ph->m_moParticleTextureHolder.mo_toTexture.SetData_t(CTFileName(GROWTH_TEXTURE));
  }
  static BOOL Reached(const H *ph, INDEX iDrawPort) {
    return std::any_of(ph->m_lhCache.begin(), ph->m_lhCache.end(),
                       [&](const GrowthCache &gc) { return gc.gc_iDrawPortID == iDrawPort; });
  }
  // The holders chained from the controller in that order.
  void Chain(std::initializer_list<CEntity *> apen) {
    CEntity *penBefore = nullptr;
    for (CEntity *pen : apen) {
      if (penBefore == nullptr) m_pwsc->m_penEnvironmentParticles = pen;
      else static_cast<H *>(penBefore)->m_penNextHolder = pen;
      penBefore = pen;
    }
  }
  // Rain and snow switched on long enough ago to be at full strength.
  static void StartWeather(H *ph) {
    Now(1.0);
    ph->SendEvent(EStart());
    Now(100.0);
  }
  // The pass for the viewer, seen from where it stands, and the port's ID it ran with.
  std::vector<CRecordedCall> Pass(CEntity *penViewer, INDEX *piDrawPort = nullptr) {
    CPerspectiveProjection3D pr;
    pr.ViewerPlacementL() = penViewer->GetPlacement();
    vl::view::KeepViewProjection(pr);
    return Draw(penViewer, 1.0f, [&] {
      if (piDrawPort != nullptr) *piDrawPort = Particle_GetDrawPortID();
      Particles_ViewerLocal(penViewer);
    });
  }
  // The batches of a texture among the calls.
  static size_t Batches(const std::vector<CRecordedCall> &ac, const CTextureObject &to) {
    return (size_t)std::count_if(ac.begin(), ac.end(), [&](const CRecordedCall &c) {
      return c.strCall == "Particle_PrepareTexture" && c.strText == CTString(to.GetName());
    });
  }
  static void Fill(INDEX ctSprites) {
    for (INDEX i = 0; i < ctSprites; i++) {
      FlameSpriteBuffer[i] = FlameSprite{.fs_iColumn = i % 4,
                                         .fs_iRow = (i / 4) % 4,
                                         .fs_vPosition = FLOAT3D((FLOAT)i, 1, -2),
                                         .fs_fSize = 0.5f + (FLOAT)i,
                                         .fs_fAngle = (FLOAT)(i % 360),
                                         .fs_col = 0x10203000u + (COLOR)(i & 0xFF)};
    }
    FlameSpriteCount = ctSprites;
  }
};

// ---- which holders reach the viewer

// The growth box grows by range x radius + 5 on each side, the range held to 0.1..2: a viewer on the
// grown face is reached, one a little beyond it is not.
TEST_F(ViewerLocalTest, TheGrowthBoxGrowsByTheBoundedRangeTimesTheRadiusPlusFive) {
  H *ph = Holder(EPTH_GROWTH, FLOAT3D(0, 0, 0));
  ASSERT_NE(ph, nullptr);
  ph->m_fGrowthRenderingRadius = 10.0f;
  CanPlant(ph);
  Chain({ph});
  const struct {
    FLOAT fRange, fGrowth;
  } aCases[] = {{1.0f, 15.0f}, {0.0f, 6.0f}, {-3.0f, 6.0f}, {0.5f, 10.0f}, {2.0f, 25.0f}, {5.0f, 25.0f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fRange);
    gfx_fEnvParticlesRange = c.fRange;
    CEntity *penOnFace = Stage(FLOAT3D(1.0f + c.fGrowth, 0.5f, 0.5f));
    CEntity *penBeyond = Stage(FLOAT3D(1.0f + c.fGrowth + 0.01f, 0.5f, 0.5f));
    CEntity *penBelow = Stage(FLOAT3D(0.5f, -c.fGrowth, 0.5f));
    INDEX iDrawPort = -1;
    Pass(penOnFace, &iDrawPort);
    EXPECT_TRUE(Reached(ph, iDrawPort));
    Pass(penBeyond);
    EXPECT_FALSE(Reached(ph, iDrawPort));
    Pass(penBelow);
    EXPECT_TRUE(Reached(ph, iDrawPort));
  }
}

// Rain and snow boxes do not grow; they lie at the holder's position and count a touching face.
TEST_F(ViewerLocalTest, AWeatherBoxLiesAtTheHolderAndReachesAViewerOnItsFaces) {
  H *ph = Holder(EPTH_RAIN, FLOAT3D(10, 0, 0));
  ASSERT_NE(ph, nullptr);
  Chain({ph});
  StartWeather(ph);
  gfx_fEnvParticlesRange = 2.0f;
  const struct {
    FLOAT3D vAt;
    size_t ctCalls;
  } aCases[] = {
    {FLOAT3D(10, 0, 0), 1},      {FLOAT3D(11, 1, 1), 1},    {FLOAT3D(10.5f, 0.5f, 1), 1},
    {FLOAT3D(11.01f, 0.5f, 0.5f), 0}, {FLOAT3D(9.99f, 0.5f, 0.5f), 0}, {FLOAT3D(0.5f, 0.5f, 0.5f), 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.vAt(1) << " " << c.vAt(2) << " " << c.vAt(3));
    EXPECT_EQ(Batches(Pass(Stage(c.vAt)), texRaindrop), c.ctCalls);
  }
}

// ---- what each kind hands its renderer

TEST_F(ViewerLocalTest, EachKindHandsItsRendererTheViewerTheHeightMapAndItsNumbers) {
  H *phGrowth = Holder(EPTH_GROWTH, FLOAT3D(0, 0, 0));
  H *phRain = Holder(EPTH_RAIN, FLOAT3D(0, 0, 0));
  H *phSnow = Holder(EPTH_SNOW, FLOAT3D(0, 0, 0));
  H *phNone = Holder(EPTH_NONE, FLOAT3D(0, 0, 0));
  ASSERT_TRUE(phGrowth && phRain && phSnow && phNone);
  CanPlant(phGrowth);
  Chain({phGrowth, phRain, phNone, phSnow});
  Now(1.0);
  phRain->SendEvent(EStart());
  phSnow->SendEvent(EStart());
  Now(6.0);  // half way up both 10 s fades
  CEntity *pen = Stage(FLOAT3D(0.5f, 0.5f, 0.5f));
  INDEX iDrawPort = -1;
  const std::vector<CRecordedCall> ac = Pass(pen, &iDrawPort);
  // The growth planted for the port the pass drew (on a dark map, so it drew nothing).
  EXPECT_TRUE(Reached(phGrowth, iDrawPort));
  EXPECT_GT(phRain->GetRainFactor(), 0.4f);
  EXPECT_LT(phRain->GetRainFactor(), 0.6f);
  // Rain and snow draw what their renderers draw when called with the pass's grids, the holders' factors,
  // no height map (the holders loaded none) and the snow's start time: in the chain's order, and nothing
  // for the holder of no kind.
  const std::vector<CRecordedCall> acRain = Draw(pen, 1.0f, [&] {
    Particles_Rain(pen, 1.25f, 32, phRain->GetRainFactor(), nullptr, FLOATaabbox3D(FLOAT3D(0, 0, 0), FLOAT3D(1, 1, 1)));
  });
  const std::vector<CRecordedCall> acSnow = Draw(pen, 1.0f, [&] {
    Particles_Snow(pen, 2.0f, 32, phSnow->GetSnowFactor(), nullptr, FLOATaabbox3D(FLOAT3D(0, 0, 0), FLOAT3D(1, 1, 1)),
                   phSnow->m_tmSnowStart);
  });
  ASSERT_EQ(ac.size(), acRain.size() + acSnow.size());
  ExpectSameCalls(std::vector<CRecordedCall>(ac.begin(), ac.begin() + (ptrdiff_t)acRain.size()), acRain);
  ExpectSameCalls(std::vector<CRecordedCall>(ac.begin() + (ptrdiff_t)acRain.size(), ac.end()), acSnow);
  EXPECT_EQ(Lines(acRain).size(), 1024u);
  EXPECT_EQ(Squares(acSnow).size(), 3072u);
}

// Rain and snow that are off (factor exactly 0) draw nothing; growth is never off.
TEST_F(ViewerLocalTest, WeatherThatIsOffDrawsNothing) {
  H *phRain = Holder(EPTH_RAIN, FLOAT3D(0, 0, 0));
  H *phSnow = Holder(EPTH_SNOW, FLOAT3D(0, 0, 0));
  ASSERT_TRUE(phRain && phSnow);
  Chain({phRain, phSnow});
  Now(50.0);
  EXPECT_TRUE(Pass(Stage(FLOAT3D(0.5f, 0.5f, 0.5f))).empty());
}

// ---- the walk of the chain

TEST_F(ViewerLocalTest, TheWalkEndsAtAnEmptyLinkAnotherClassOrAHolderSeenBefore) {
  CEntity *pen = Stage(FLOAT3D(0.5f, 0.5f, 0.5f));
  H *phA = Holder(EPTH_GROWTH, FLOAT3D(0, 0, 0));
  H *phB = Holder(EPTH_GROWTH, FLOAT3D(0, 0, 0));
  H *phC = Holder(EPTH_GROWTH, FLOAT3D(0, 0, 0));
  ASSERT_TRUE(phA && phB && phC);
  for (H *ph : {phA, phB, phC}) CanPlant(ph);
  CEntity *penStandin = Create("Classes\\TestEnvironmentParticlesHolder.ecl");
  ASSERT_TRUE(penStandin->IsOfClass(vl::names::EnvironmentParticlesHolder));
  // The holders the pass reached, freed of their caches first.
  const auto Holders = [&] {
    for (H *ph : {phA, phB, phC}) ph->m_lhCache.clear();
    INDEX iDrawPort = -1;
    Pass(pen, &iDrawPort);
    std::vector<FLOAT> af;
    for (H *ph : {phA, phB, phC}) {
      if (Reached(ph, iDrawPort)) af.push_back((FLOAT)ph->en_ulID);
    }
    return af;
  };
  const FLOAT fA = (FLOAT)phA->en_ulID, fB = (FLOAT)phB->en_ulID, fC = (FLOAT)phC->en_ulID;

  Chain({phA, phB, phC});
  EXPECT_EQ(Holders(), (std::vector<FLOAT>{fA, fB, fC}));
  // A ring: each holder once.
  phC->m_penNextHolder = phA;
  EXPECT_EQ(Holders(), (std::vector<FLOAT>{fA, fB, fC}));
  phB->m_penNextHolder = phB;
  EXPECT_EQ(Holders(), (std::vector<FLOAT>{fA, fB}));
  // A link to another class, even one that took the holder's name, ends the walk; so does one to a
  // holder's class that is not a holder at all.
  phB->m_penNextHolder = penStandin;
  EXPECT_EQ(Holders(), (std::vector<FLOAT>{fA, fB}));
  phA->m_penNextHolder = m_pwsc;
  EXPECT_EQ(Holders(), (std::vector<FLOAT>{fA}));
  m_pwsc->m_penEnvironmentParticles = penStandin;
  EXPECT_TRUE(Holders().empty());
  m_pwsc->m_penEnvironmentParticles = nullptr;
  EXPECT_TRUE(Holders().empty());
}

// Without a background viewer or a controller there are no holders, but the flames are drawn.
TEST_F(ViewerLocalTest, WithoutViewerOrControllerOnlyTheFlamesAreDrawn) {
  H *ph = Holder(EPTH_GROWTH, FLOAT3D(0, 0, 0));
  ASSERT_NE(ph, nullptr);
  CanPlant(ph);
  Chain({ph});
  CEntity *pen = Stage(FLOAT3D(0.5f, 0.5f, 0.5f));
  m_pbv->m_penWorldSettingsController = nullptr;
  Fill(2);
  INDEX iDrawPort = -1;
  std::vector<CRecordedCall> ac = Pass(pen, &iDrawPort);
  EXPECT_FALSE(Reached(ph, iDrawPort));
  EXPECT_EQ(Squares(ac).size(), 2u);
  m_pbv->m_penWorldSettingsController = m_pwsc;
  m_pwo->SetBackgroundViewer(nullptr);
  Fill(3);
  ac = Pass(pen);
  EXPECT_FALSE(Reached(ph, iDrawPort));
  EXPECT_EQ(Squares(ac).size(), 3u);
}

// ---- the growth caches

// A viewer out of a growth holder's reach frees that port's caches only; in reach, every cache stays.
TEST_F(ViewerLocalTest, AGrowthHolderTheViewerLeftLosesOnlyTheRenderedPortsCache) {
  H *ph = Holder(EPTH_GROWTH, FLOAT3D(0, 0, 0));
  H *phRain = Holder(EPTH_RAIN, FLOAT3D(0, 0, 0));
  ASSERT_TRUE(ph && phRain);
  ph->m_fGrowthRenderingRadius = 10.0f;
  Chain({ph, phRain});
  INDEX iDrawPort = -1;
  Pass(Stage(FLOAT3D(0, 0, 0)), &iDrawPort);
  const auto AddCache = [](H *phTo, INDEX iPort) {
    phTo->m_lhCache.push_back(GrowthCache{.gc_iDrawPortID = iPort, .gc_agpParticles = std::vector<GrowthParticle>(8)});
  };
  AddCache(ph, iDrawPort);
  AddCache(ph, iDrawPort + 1);
  AddCache(ph, iDrawPort);
  AddCache(phRain, iDrawPort);
  const auto Ports = [](const H *phOf) {
    std::vector<INDEX> ai;
    for (const GrowthCache &gc : phOf->m_lhCache) ai.push_back(gc.gc_iDrawPortID);
    return ai;
  };

  Pass(Stage(FLOAT3D(16, 0.5f, 0.5f)));  // on the grown face
  EXPECT_EQ(Ports(ph), (std::vector<INDEX>{iDrawPort, iDrawPort + 1, iDrawPort}));
  Pass(Stage(FLOAT3D(17, 0.5f, 0.5f)));
  EXPECT_EQ(Ports(ph), (std::vector<INDEX>{iDrawPort + 1}));
  // A rain holder keeps whatever its list holds.
  EXPECT_EQ(Ports(phRain), (std::vector<INDEX>{iDrawPort}));
}

// ---- the flames

TEST_F(ViewerLocalTest, AFullBufferIsDrawnWholeInOneBatchAndThenReadsEmpty) {
  CEntity *pen = Stage(FLOAT3D(100, 0, 0));
  Fill(CT_FLAME_SPRITES);
  std::vector<CRecordedCall> ac = Pass(pen);
  ExpectBatch(ac, texFlameThrower02, PBT_ADDALPHA, CT_FLAME_SPRITES);
  EXPECT_EQ(Calls(ac, "Particle_PrepareTexture").size(), 1u);
  EXPECT_EQ(Calls(ac, "Particle_Flush").size(), 1u);
  const std::vector<CRecordedCall> acParts = Calls(ac, "Particle_SetTexturePart");
  const std::vector<CRecordedCall> acSquares = Squares(ac);
  ASSERT_EQ(acParts.size(), (size_t)CT_FLAME_SPRITES);
  ASSERT_EQ(acSquares.size(), (size_t)CT_FLAME_SPRITES);
  for (INDEX i : {0, 1, 6, 513, CT_FLAME_SPRITES - 1}) {
    SCOPED_TRACE(i);
    const FlameSprite &fs = FlameSpriteBuffer[i];
    EXPECT_EQ(acParts[(size_t)i].afArgs, (std::vector<FLOAT>{256, 256, (FLOAT)fs.fs_iColumn, (FLOAT)fs.fs_iRow}));
    EXPECT_EQ(acSquares[(size_t)i].afArgs,
              (std::vector<FLOAT>{fs.fs_vPosition(1), fs.fs_vPosition(2), fs.fs_vPosition(3), fs.fs_fSize, fs.fs_fAngle, 1}));
    EXPECT_EQ(acSquares[(size_t)i].ulColor, fs.fs_col);
  }
  EXPECT_EQ(FlameSpriteCount, 0);
  // An empty buffer opens no batch at all.
  ac = Pass(pen);
  EXPECT_TRUE(ac.empty());
}

}  // namespace
