// The ring of shells one call at a time: 32 live records of the casing, bubble and smoke kinds at ages
// through their lives, drawn for a movable entity with the list of particle calls off. Items are the
// primitives drawn; the allocations per call are counted too (none once warm).
#include "CountAllocations.h"
#include "ParticleBench.h"
#include <Engine/Engine.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/Player.h>
#include <benchmark/benchmark.h>

using vl_bench::_ctAllocations;

namespace {

constexpr FLOAT TM_NOW = 12.0f;

void BM_EmptyShells(benchmark::State &state) {
  static ShellLaunchData asld[MAX_FLYING_SHELLS];
  const INDEX aiKinds[] = {SRK_BULLET_SHELL, SRK_SHOTGUN_SHELL, SRK_BUBBLE, SRK_BULLET_SMOKE, SRK_SHOTGUN_SMOKE};
  for (INDEX i = 0; i < MAX_FLYING_SHELLS; i++) {
    asld[i] = ShellLaunchData{.sld_fSize = 1.0f, .sld_vPos = FLOAT3D(4, 2, -8), .sld_vSpeed = FLOAT3D(2, 5, -2),
                              .sld_vUp = FLOAT3D(0, 1, 0), .sld_tmLaunch = TM_NOW - 0.03f * (FLOAT)(i + 1),
                              .sld_estType = aiKinds[i % 5]};
  }
  long long ctAllocations = 0;
  vl_bench::RunParticleRenderer(state, (INDEX)(TM_NOW / CTimer::TickQuantum), 1.0f, nullptr, [&](CEntity *pen) {
    const long long ctBefore = _ctAllocations.load(std::memory_order_relaxed);
    Particles_EmptyShells(pen, asld);
    ctAllocations += _ctAllocations.load(std::memory_order_relaxed) - ctBefore;
  });
  state.counters["allocations per call"] = (double)ctAllocations / (double)state.iterations();
}

}  // namespace

BENCHMARK(BM_EmptyShells)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);
