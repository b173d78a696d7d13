// The blood and debris spray one call at a time, as the blood-spray entity hands it a hit on a man-sized
// body 0.15 s after the hit, with red blood: a burst of blood (one batch) and of feathers (two). The list of
// particle calls is off; items are the primitives drawn, beside the time and the allocations per call.
#include "CountAllocations.h"
#include "ParticleBench.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/EffectCalls.h>

using vl_bench::_ctAllocations;

namespace {

constexpr FLOAT TM_START = 12.0f;
const FLOATaabbox3D _boxOwner(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 2, 0.5f));

void RunSpray(benchmark::State &state, SprayParticlesType spt) {
  _pNetwork->SetSessionINDEX(SP_BLOOD, 2);
  long long ctAllocations = 0;
  INDEX ctCalls = 0;
  vl_bench::RunParticleRenderer(state, (INDEX)((TM_START + 0.15f) / CTimer::TickQuantum), 0.5f, nullptr,
                                [&](CEntity *) {
                                  const long long ctBefore = _ctAllocations.load(std::memory_order_relaxed);
                                  Particles_BloodSpray(spt, FLOAT3D(4, 2, -8), FLOAT3D(0, -1, 0), 30.0f, _boxOwner,
                                                       FLOAT3D(0, 0.5f, -1), TM_START, 3.0f, 0xFFFFFFFF);
                                  ctAllocations += _ctAllocations.load(std::memory_order_relaxed) - ctBefore;
                                  ctCalls++;
                                });
  state.counters["allocations per call"] = ctCalls > 0 ? (double)ctAllocations / ctCalls : 0.0;
}

void BM_BloodSpray(benchmark::State &state) { RunSpray(state, SPT_BLOOD); }
void BM_FeatherSpray(benchmark::State &state) { RunSpray(state, SPT_FEATHER); }

BENCHMARK(BM_BloodSpray)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FeatherSpray)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
