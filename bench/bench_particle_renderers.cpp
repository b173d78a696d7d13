// The explosion, ambient and item-cloud renderers one call at a time, with the arguments an effect or a
// particles holder hands them: the debris and the smoke 0.5 s after their start, the scenery at mip factor 1;
// the air elemental's whirl over a model of 5,000 points (its sort included) and the emitter renderers over
// 1,024 live particles; the twister grown and the wind blast before its fade, rain and snow with and without
// a height map, the model glow over 5,000 points, the leaves and the meteor, each counting what it allocates.
// The list of particle calls is off, so what is measured is the renderer and the
// engine's count of the primitives; items are the primitives drawn, beside the time per call.
#include "CountAllocations.h"
#include "ParticleBench.h"
#include <Engine/Engine.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/Emiter.h>
#include <Vorlund/Particles/Particles.h>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

constexpr FLOAT TM_START = 12.0f;

// 0.5 s after the start, between two ticks.
void RunRenderer(benchmark::State &state, const std::function<void(CEntity *)> &fnRender) {
  vl_bench::RunParticleRenderer(state, (INDEX)((TM_START + 0.5f) / CTimer::TickQuantum), 1.0f, nullptr, fnRender);
}

const FLOAT3D _vStretch(1.5f, 1.5f, 1.5f);

void BM_ExplosionDebris1(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_ExplosionDebris1(pen, TM_START, _vStretch, 0xFFFFFFFF); });
}
void BM_ExplosionDebris2(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_ExplosionDebris2(pen, TM_START, _vStretch, 0xFFFFFFFF); });
}
void BM_ExplosionDebris3(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_ExplosionDebris3(pen, TM_START, _vStretch, 0xFFFFFFFF); });
}
void BM_ExplosionSmoke(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_ExplosionSmoke(pen, TM_START, _vStretch, 0xFFFFFFFF); });
}
// The particles holder's defaults: count 16, stretches 1, size 0.1, params 1, disappearing at 8.
void BM_ChimneySmoke(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_ChimneySmoke(pen, 16, 1.0f, 8.0f); });
}
void BM_Waterfall(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_Waterfall(pen, 16, 1.0f, 1.0f, 1.0f, 1.0f, 0.1f, 8.0f, 1.0f); });
}
void BM_WaterfallFoam(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_WaterfallFoam(pen, 1.0f, 1.0f, 1.0f, 0.1f, 1.0f, 1.0f, 1.0f, 16); });
}
void BM_LavaErupting(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_LavaErupting(pen, 1.0f, 0.1f, 1.0f, 1.0f, 1.0f, TM_START); });
}
void BM_DustFall(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_DustFall(pen, TM_START, FLOAT3D(2, 2, 2)); });
}

// The damage smoke of a hit of 10 on a man-sized box: 22 puffs.
void BM_DamageSmoke(benchmark::State &state) {
  const FLOATaabbox3D box(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 2, 0.5f));
  RunRenderer(state, [&](CEntity *pen) { Particles_DamageSmoke(pen, TM_START, box, 10.0f); });
}
// The devil's regeneration, all 4,096 sparks launched: about 1,500 of them in flight 0.5 s after the 4.096 s
// of launches began (its start set 4.1 s back).
void BM_Regeneration(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_Regeneration(pen, TM_START + 0.5f - 4.1f, TM_START + 10.0f, 1.0f, FALSE); });
}
// The electric fish's beam: 32 rays in 33 knees over 5 units, a quarter of the rays showing.
void BM_Ghostbuster(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) {
    Particles_Ghostbuster(FLOAT3D(4, 1, -8), FLOAT3D(4, 1, -13), 32, 1.0f, 1.0f, 33.333332f);
  });
}
// The item clouds: 16 spiral and atomic particles, all of their trails drawn at mip factor 1, and a
// fountain of 64 droplets, three copies each.
void BM_Spiral(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_Spiral(pen, 1.0f, 0.5f, PT_STAR04, 16); });
}
void BM_Atomic(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_Atomic(pen, 1.0f, 0.5f, PT_STAR07, 16); });
}
void BM_Fountain(benchmark::State &state) {
  RunRenderer(state, [](CEntity *pen) { Particles_Fountain(pen, 1.0f, 0.5f, PT_WATER01, 64); });
}

// A whirl of 6 x 0.5 + 1 alive: the growth ratio halfway.
constexpr char WHIRL_MODEL[] = "Models\\Bench\\AirElemental5000.mdl";
void BM_AirElemental(benchmark::State &state) {
  vl_bench::RunParticleRenderer(
      state, (INDEX)((TM_START + 0.5f) / CTimer::TickQuantum), 0.5f,
      [](CEntity *pen) {
        CModelData md;
        for (INDEX i = 0; i < 5000; i++) {
          const FLOAT f = (FLOAT)i / 5000.0f;
          md.md_avVertices.push_back(FLOAT3D(f - 0.5f, 4.0f * (FLOAT)((i * 37) % 101) / 100.0f, 0.5f - f));
        }
        _pAssets->RegisterModel(WHIRL_MODEL, md);
        pen->InitAsModel();
        pen->GetModelObject()->SetData_t(CTFileName(WHIRL_MODEL));
      },
      [](CEntity *pen) { Particles_AirElemental(pen, 4.0f, 1.0f, 1000000.0f, 0xFFFFFFFF); });
}

// 1,024 particles born over the last second, each living 2 s, moved once so that they lie between two steps.
void RunEmitter(benchmark::State &state, INDEX iType) {
  CEmiter em;
  vl_bench::RunParticleRenderer(
      state, (INDEX)((TM_START + 0.5f) / CTimer::TickQuantum), 0.5f,
      [&](CEntity *pen) {
        em.Initialize(pen);
        em.em_iType = iType;
        em.em_iGradientRow = 5;
        const FLOAT tmNow = (FLOAT)((TM_START + 0.5f) / CTimer::TickQuantum * CTimer::TickQuantum);
        for (INDEX i = 0; i < 1024; i++) {
          em.AddParticle(FLOAT3D((FLOAT)(i % 32), 1, (FLOAT)(i / 32)), FLOAT3D(1, (FLOAT)(i % 7), -1), (FLOAT)i, 90,
                         tmNow - (FLOAT)i / 1024.0f, 2.0f, 0.5f, 0xFFC0A0FF);
        }
        _pTimer->tm_iTick = (INDEX)((TM_START + 0.5f) / CTimer::TickQuantum);
        em.AnimateParticles();
      },
      [&](CEntity *) { em.RenderParticles(); });
}
void BM_AirElementalBlow(benchmark::State &state) { RunEmitter(state, ET_AIR_ELEMENTAL); }
void BM_SummonerStaff(benchmark::State &state) { RunEmitter(state, ET_SUMMONER_STAFF); }
void BM_Fireworks01(benchmark::State &state) { RunEmitter(state, ET_FIREWORKS01); }

// A renderer that must allocate nothing: its allocations counted over every call but the first, whose
// reads of the gradient map fill the engine's cache of its rows once. fnRun runs the renderer it is handed.
void CountingAllocations(benchmark::State &state, const std::function<void(const std::function<void(CEntity *)> &)> &fnRun,
                         const std::function<void(CEntity *)> &fnRender) {
  long long ctAllocations = 0;
  BOOL bFirst = TRUE;
  fnRun([&](CEntity *pen) {
    const long long ctBefore = vl_bench::_ctAllocations.load(std::memory_order_relaxed);
    fnRender(pen);
    if (!bFirst) ctAllocations += vl_bench::_ctAllocations.load(std::memory_order_relaxed) - ctBefore;
    bFirst = FALSE;
  });
  state.counters["allocations per call"] = (double)ctAllocations / (double)state.iterations();
  if (ctAllocations != 0) state.SkipWithError("the renderer allocated");
}
void RunWithoutAllocation(benchmark::State &state, const std::function<void(CEntity *)> &fnRender) {
  CountingAllocations(state, [&](const std::function<void(CEntity *)> &fn) { RunRenderer(state, fn); }, fnRender);
}
// The holder's twister, a second past its start: at full size, 128 puffs and streaks.
void BM_Twister(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_Twister(pen, 1.0f, TM_START - 1.0f, 1000000.0f, 1.0f); });
}
// A wind blast three seconds before its fade: 16 puffs and streaks.
void BM_Windblast(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_Windblast(pen, 0.75f, TM_START + 3.0f); });
}
// A lightning's bolt 40 units down and aside, 0.1 s after its strike: grown to its end, branches and all.
void BM_Lightning(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *) { Particles_Lightning(FLOAT3D(0, 40, 0), FLOAT3D(10, 0, -10), TM_START + 0.4f); });
}

// The holder's flows at count 32, long on, stretch 1, size 0.1 and a reach of 1: 96 sand, 320 water and
// 256 lava squares.
void BM_SandFlow(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_SandFlow(pen, 1.0f, 0.1f, 1.0f, TM_START - 5.0f, 1000000.0f, 32); });
}
void BM_WaterFlow(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_WaterFlow(pen, 1.0f, 0.1f, 1.0f, TM_START - 5.0f, 1000000.0f, 32); });
}
void BM_LavaFlow(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_LavaFlow(pen, 1.0f, 0.1f, 1.0f, TM_START - 5.0f, 1000000.0f, 32); });
}

// Rain and snow on the viewer-local pass's 32 x 32 cells, without a height map and over one of 64 x 64
// texels rising across the grid (8-bit samples for the rain, 16-bit for the snow), which cuts part of them.
const FLOATaabbox3D _boxWeather(FLOAT3D(-40, -1, -48), FLOAT3D(48, 9, 32));
CTextureData HeightMap(INDEX iBits) {
  CTextureData td;
  td.td_iWidth = td.td_iHeight = 64;
  td.td_colFill = 0xFF0000FF;
  td.td_iHeightBits = iBits;
  td.td_iHeightTo = iBits == 8 ? 255 : 65535;
  return td;
}
void BM_Rain(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_Rain(pen, 1.25f, 32, 1.0f, nullptr, _boxWeather); });
}
void BM_RainOverAMap(benchmark::State &state) {
  CTextureData td = HeightMap(8);
  RunWithoutAllocation(state, [&](CEntity *pen) { Particles_Rain(pen, 1.25f, 32, 1.0f, &td, _boxWeather); });
}
void BM_Snow(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_Snow(pen, 2.0f, 32, 1.0f, nullptr, _boxWeather, TM_START); });
}
void BM_SnowOverAMap(benchmark::State &state) {
  CTextureData td = HeightMap(16);
  RunWithoutAllocation(state, [&](CEntity *pen) { Particles_Snow(pen, 2.0f, 32, 1.0f, &td, _boxWeather, TM_START); });
}

// The afterburner over a flight of 32 positions, a second after its start (60 trail squares and 16 of the
// head), and the holder's rocket motor at count 16 (32 squares a layer), neither allocating once warm.
void RunFlameWithoutAllocation(benchmark::State &state, const std::function<void(CEntity *)> &fnSetUp,
                               const std::function<void(CEntity *)> &fnRender) {
  CountingAllocations(
      state,
      [&](const std::function<void(CEntity *)> &fn) {
        vl_bench::RunParticleRenderer(state, (INDEX)((TM_START + 0.5f) / CTimer::TickQuantum), 0.5f, fnSetUp, fn);
      },
      fnRender);
}
void BM_AfterBurner(benchmark::State &state) {
  RunFlameWithoutAllocation(
      state,
      [](CEntity *pen) {
        CLastPositions &lp = *pen->GetLastPositions(32);
        for (INDEX i = 0; i < 32; i++) lp.AddPosition(FLOAT3D(4.0f + 0.8f * (FLOAT)i, 1.0f + 0.01f * (FLOAT)(i * i), -8.0f));
      },
      [](CEntity *pen) { Particles_AfterBurner(pen, TM_START - 0.5f, 1.0f, 0); });
}
void BM_RocketMotorBurning(benchmark::State &state) {
  RunFlameWithoutAllocation(state, nullptr, [](CEntity *pen) {
    Particles_RocketMotorBurning(pen, 16.0f, FLOAT3D(1, 1, 1), 0.1f, 16.0f);
  });
}

// A model of 5,000 points down a diagonal, fHeight high, registered under the name and set on the entity.
void SetPointsModel(CEntity *pen, const char *strModel, FLOAT fHeight) {
  CModelData md;
  for (INDEX i = 0; i < 5000; i++) {
    const FLOAT f = (FLOAT)i / 5000.0f;
    md.md_avVertices.push_back(FLOAT3D(f - 0.5f, fHeight * (FLOAT)((i * 37) % 101) / 100.0f, 0.5f - f));
  }
  _pAssets->RegisterModel(strModel, md);
  pen->InitAsModel();
  pen->GetModelObject()->SetData_t(CTFileName(strModel));
}

// An obelisk collapsing 2 s after its start (128 chips), the summoner's burst of 1,024 stars a second after
// its start, and its dissolve 2 s into its 4 over a model of 5,000 points, none allocating once warm.
void BM_DestroyingObelisk(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_DestroyingObelisk(pen, TM_START + 0.5f - 2.0f); });
}
void BM_SummonerExplode(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) {
    Particles_SummonerExplode(pen, FLOAT3D(4, 1, -8), 60.0f, 1.0f, TM_START + 0.5f - 1.0f, 16.0f);
  });
}
constexpr char SUMMONER_MODEL[] = "Models\\Bench\\Summoner5000.mdl";
void BM_SummonerDisappear(benchmark::State &state) {
  RunFlameWithoutAllocation(
      state,
      [](CEntity *pen) { SetPointsModel(pen, SUMMONER_MODEL, 4.0f); },
      [](CEntity *pen) { Particles_SummonerDisappear(pen, TM_START + 0.5f - 2.0f); });
}

// The player's power-up glow (step 2) over a model of 5,000 points, more than five seconds before its end:
// 2,500 stars; a tree's 128 leaves a second into their fall; a meteor's single streak.
constexpr char GLOW_MODEL[] = "Models\\Bench\\Glow5000.mdl";
void BM_ModelGlow(benchmark::State &state) {
  RunFlameWithoutAllocation(
      state,
      [](CEntity *pen) { SetPointsModel(pen, GLOW_MODEL, 2.0f); },
      [](CEntity *pen) { Particles_ModelGlow(pen, TM_START + 60.0f, PT_STAR05, 0.15f, 2, 0.03f, 0x3333FF00); });
}
void BM_Leaves(benchmark::State &state) {
  const FLOATaabbox3D box(FLOAT3D(-2, 0, -2), FLOAT3D(2, 8, 2));
  RunWithoutAllocation(state, [&](CEntity *pen) {
    Particles_Leaves(pen, box, FLOAT3D(0, 1, 0), 3.0f, 6.0f, FLOAT3D(0, -1, 0), 5.0f, TM_START - 0.5f, 0x40C040FF);
  });
}
void BM_MeteorTrail(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_MeteorTrail(pen, 1.0f, 1.0f, FLOAT3D(20, -60, 10)); });
}
// Energy collected half a second after its start (128 sparks, 32 stars), the larva's energy as much, a
// damaged battery's smoke (22 to 30 puffs, its arguments at size 1), a sniper shot's residue (46 lines) and
// the running afterburner over a run of 32 positions three seconds before its end (as the afterburner's
// 76 squares), none allocating once warm.
void BM_CollectEnergy(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_CollectEnergy(pen, TM_START, TM_START + 2.0f); });
}
void BM_Smoke(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_Smoke(pen, FLOAT3D(0, 0, 0.25f), 0, 6.0f, 0.4f, 4.0f, 2.5f); });
}
void BM_SniperResidue(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_SniperResidue(pen, FLOAT3D(4, 1.5f, -8), FLOAT3D(40, 2, -90)); });
}
void BM_LarvaEnergy(benchmark::State &state) {
  RunWithoutAllocation(state, [](CEntity *pen) { Particles_LarvaEnergy(pen, FLOAT3D(0, 4.4f, 0)); });
}
void BM_RunAfterBurner(benchmark::State &state) {
  RunFlameWithoutAllocation(
      state,
      [](CEntity *pen) {
        CLastPositions &lp = *pen->GetLastPositions(32);
        for (INDEX i = 0; i < 32; i++) lp.AddPosition(FLOAT3D(4.0f + 0.8f * (FLOAT)i, 1.0f + 0.01f * (FLOAT)(i * i), -8.0f));
      },
      [](CEntity *pen) { Particles_RunAfterBurner(pen, TM_START + 0.5f + 3.0f, 0.3f, 0); });
}

#define VL_RENDERER_BENCHMARK(name) \
  BENCHMARK(name)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true)
VL_RENDERER_BENCHMARK(BM_ExplosionDebris1);
VL_RENDERER_BENCHMARK(BM_ExplosionDebris2);
VL_RENDERER_BENCHMARK(BM_ExplosionDebris3);
VL_RENDERER_BENCHMARK(BM_ExplosionSmoke);
VL_RENDERER_BENCHMARK(BM_ChimneySmoke);
VL_RENDERER_BENCHMARK(BM_Waterfall);
VL_RENDERER_BENCHMARK(BM_WaterfallFoam);
VL_RENDERER_BENCHMARK(BM_LavaErupting);
VL_RENDERER_BENCHMARK(BM_DustFall);
VL_RENDERER_BENCHMARK(BM_DamageSmoke);
VL_RENDERER_BENCHMARK(BM_Regeneration);
VL_RENDERER_BENCHMARK(BM_Ghostbuster);
VL_RENDERER_BENCHMARK(BM_Spiral);
VL_RENDERER_BENCHMARK(BM_Atomic);
VL_RENDERER_BENCHMARK(BM_Fountain);
VL_RENDERER_BENCHMARK(BM_AirElemental);
VL_RENDERER_BENCHMARK(BM_AirElementalBlow);
VL_RENDERER_BENCHMARK(BM_SummonerStaff);
VL_RENDERER_BENCHMARK(BM_Fireworks01);
VL_RENDERER_BENCHMARK(BM_Twister);
VL_RENDERER_BENCHMARK(BM_Windblast);
VL_RENDERER_BENCHMARK(BM_Lightning);
VL_RENDERER_BENCHMARK(BM_SandFlow);
VL_RENDERER_BENCHMARK(BM_WaterFlow);
VL_RENDERER_BENCHMARK(BM_LavaFlow);
VL_RENDERER_BENCHMARK(BM_Rain);
VL_RENDERER_BENCHMARK(BM_RainOverAMap);
VL_RENDERER_BENCHMARK(BM_Snow);
VL_RENDERER_BENCHMARK(BM_SnowOverAMap);
VL_RENDERER_BENCHMARK(BM_AfterBurner);
VL_RENDERER_BENCHMARK(BM_RocketMotorBurning);
VL_RENDERER_BENCHMARK(BM_DestroyingObelisk);
VL_RENDERER_BENCHMARK(BM_SummonerExplode);
VL_RENDERER_BENCHMARK(BM_SummonerDisappear);
VL_RENDERER_BENCHMARK(BM_ModelGlow);
VL_RENDERER_BENCHMARK(BM_Leaves);
VL_RENDERER_BENCHMARK(BM_MeteorTrail);
VL_RENDERER_BENCHMARK(BM_CollectEnergy);
VL_RENDERER_BENCHMARK(BM_Smoke);
VL_RENDERER_BENCHMARK(BM_SniperResidue);
VL_RENDERER_BENCHMARK(BM_LarvaEnergy);
VL_RENDERER_BENCHMARK(BM_RunAfterBurner);

}  // namespace
