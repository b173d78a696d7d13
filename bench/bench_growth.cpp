// The growth renderer's two costs, for a holder of the default growth (spacing 1, radius 50) over a map
// larger than its reach: planting a draw port's cache afresh, the viewer crossing a grid line every call,
// at range 1 (10,201 cells) and range 2 (40,401 cells); and a frame's draw of a kept cache of those sizes
// (depth, fade, sort and the quads of what is in front), which must allocate nothing once warm. The list of
// particle calls is off; a draw's items are the primitives drawn.
#include "BenchLevel.h"
#include "CountAllocations.h"
#include <Vorlund/Effects/EnvironmentParticlesHolder.h>
#include <Vorlund/Particles/GrowthParticles.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/ViewPlacement.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr char MAP[] = "Textures\\Bench\\GrowthMap.tex";
constexpr char GRASS[] = "Textures\\Bench\\Grass.tex";
constexpr INDEX DRAW_PORT = 1;

// A holder over a 256 x 256 map 256 m wide, its ground rising gently along x, every texel lit.
class GrowthBench {
public:
  CEnvironmentParticlesHolder *gb_ph = nullptr;
  CTextureData *gb_ptdMap = nullptr;
  FLOATaabbox3D gb_box;

  explicit GrowthBench(FLOAT fRange) {
    vl_bench::SetUpEngine();
    CTextureData tdMap;
    tdMap.td_iWidth = tdMap.td_iHeight = 256;
    tdMap.td_bGradient = TRUE;
    tdMap.td_colGradientFrom = 0xC0000000;
    tdMap.td_colGradientTo = 0xFFFF4000;
    _pAssets->RegisterTexture(MAP, tdMap);
    _pAssets->RegisterTexture(GRASS, CTextureData());
    gb_pwo = std::make_unique<CWorld>();
    gb_pwo->MakeCurrent();
    gb_ph = static_cast<CEnvironmentParticlesHolder *>(gb_pwo->CreateEntity_t(
        CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), CTFileName("Classes\\EnvironmentParticlesHolder.ecl")));
    gb_ph->m_eptType = EPTH_GROWTH;
    gb_ph->m_fnHeightMap = CTFileName(MAP);
    gb_ph->m_fnTexture = CTFileName(GRASS);
    gb_ph->m_boxHeightMap = FLOATaabbox3D(FLOAT3D(-128, 0, -128), FLOAT3D(128, 20, 128));
    gb_ph->Initialize();
    gb_ph->GetHeightMapData(gb_ptdMap, gb_box);
    gfx_fEnvParticlesRange = fRange;
    gfx_fEnvParticlesDensity = 1.0f;
    _pTimer->tm_iTick = 100;
    _pTimer->tm_fLerpFactor = 0.5f;
    _pRecorder->Clear();
    _pRecorder->rec_bParticles = FALSE;
    Particle_PrepareSystem(&gb_dp, gb_apr);
    Particle_PrepareEntity(1.0f, FALSE, FALSE, gb_ph);
  }
  ~GrowthBench() {
    Particle_EndSystem();
    _pRecorder->rec_bParticles = TRUE;
    gfx_fEnvParticlesRange = 1.0f;
    _pprViewProjection = nullptr;
    gb_pwo.reset();
  }
  GrowthBench(const GrowthBench &) = delete;
  GrowthBench &operator=(const GrowthBench &) = delete;

  static void Look(const FLOAT3D &v) {
    CPerspectiveProjection3D pr;
    pr.ViewerPlacementL() = CPlacement3D(v, ANGLE3D(30, 0, 0));
    vl::view::KeepViewProjection(pr);
  }
  BOOL Update() { return UpdateGrowthCache(gb_ph, gb_ptdMap, gb_box, gb_ph, DRAW_PORT); }
  void Draw() { Particles_Growth(gb_ph, gb_ptdMap, gb_box, gb_ph, DRAW_PORT); }
  size_t Cached() const { return gb_ph->m_lhCache.empty() ? 0 : gb_ph->m_lhCache.front().gc_agpParticles.size(); }

private:
  std::unique_ptr<CWorld> gb_pwo;
  CDrawPort gb_dp{640, 480};
  CAnyProjection3D gb_apr;
};

// Two places a grid line apart, in turn: every call plants the whole cache afresh.
void RunRebuild(benchmark::State &state, FLOAT fRange) {
  GrowthBench gb(fRange);
  BOOL bEast = FALSE;
  for (auto _ : state) {
    GrowthBench::Look(FLOAT3D(bEast ? 1.2f : 0.2f, 5, 0.2f));
    bEast = !bEast;
    benchmark::DoNotOptimize(gb.Update());
  }
  state.counters["particles planted"] = (double)gb.Cached();
}
void BM_GrowthRebuild(benchmark::State &state) { RunRebuild(state, 1.0f); }
void BM_GrowthRebuildRange2(benchmark::State &state) { RunRebuild(state, 2.0f); }

// The viewer still: the cache is kept, and each call draws it, counting what every call but the first allocates.
void RunDraw(benchmark::State &state, FLOAT fRange) {
  GrowthBench gb(fRange);
  GrowthBench::Look(FLOAT3D(0.2f, 5, 0.2f));
  gb.Draw();
  const SQUAD ctPrimitivesBefore = _pRecorder->rec_ctParticlePrimitives;
  long long ctAllocations = 0;
  for (auto _ : state) {
    const long long ctBefore = vl_bench::_ctAllocations.load(std::memory_order_relaxed);
    gb.Draw();
    ctAllocations += vl_bench::_ctAllocations.load(std::memory_order_relaxed) - ctBefore;
  }
  const SQUAD ctPrimitives = _pRecorder->rec_ctParticlePrimitives - ctPrimitivesBefore;
  if (ctPrimitives == 0) state.SkipWithError("the growth drew nothing");
  if (ctAllocations != 0) state.SkipWithError("the growth allocated once warm");
  state.SetItemsProcessed(ctPrimitives);
  state.counters["particles cached"] = (double)gb.Cached();
  state.counters["primitives per call"] = (double)ctPrimitives / (double)state.iterations();
  state.counters["allocations per call"] = (double)ctAllocations / (double)state.iterations();
}
void BM_GrowthDraw10k(benchmark::State &state) { RunDraw(state, 1.0f); }
void BM_GrowthDraw40k(benchmark::State &state) { RunDraw(state, 2.0f); }

#define VL_GROWTH_BENCHMARK(name) \
  BENCHMARK(name)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true)
VL_GROWTH_BENCHMARK(BM_GrowthRebuild);
VL_GROWTH_BENCHMARK(BM_GrowthRebuildRange2);
VL_GROWTH_BENCHMARK(BM_GrowthDraw10k);
VL_GROWTH_BENCHMARK(BM_GrowthDraw40k);

}  // namespace
