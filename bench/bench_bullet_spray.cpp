// The bullet spray of a stone wall 0.1 s after the hit, drawn as a basic effect draws it, with the list of
// particle calls off; items are the primitives drawn, and a warm call should allocate nothing.
#include "CountAllocations.h"
#include "ParticleBench.h"
#include <Vorlund/Particles/EffectCalls.h>

using vl_bench::_ctAllocations;

namespace {

void BM_BulletSpray(benchmark::State &state) {
  long long ctAllocations = 0;
  // Tick 240 half over: 11.975 s; the hit at 11.875 s.
  vl_bench::RunParticleRenderer(state, 240, 0.5f, nullptr, [&](CEntity *pen) {
    const long long ctBefore = _ctAllocations.load(std::memory_order_relaxed);
    Particles_BulletSpray((INDEX)pen->en_ulID, FLOAT3D(4, 1, -8), FLOAT3D(0, -1, 0), EPTT_BULLET_STONE, 11.875f,
                          FLOAT3D(0, 0, 1), 1.0f);
    ctAllocations += _ctAllocations.load(std::memory_order_relaxed) - ctBefore;
  });
  state.counters["allocations per call"] = (double)ctAllocations / (double)state.iterations();
}

}  // namespace

BENCHMARK(BM_BulletSpray)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);
