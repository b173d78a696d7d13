// The projectile trails one call at a time, with the arguments their projectiles hand them: the rocket
// over a full record of 16 positions, the cannon ball over its 12, and the cannon ball's fountain of 256
// sparks (ParticleBench.h says what is measured).
#include "ParticleBench.h"
#include <functional>

namespace {

constexpr FLOAT TM_NOW = 12.5f;

// Between two ticks, with the record holding the positions of a curving flight.
void RunTrail(benchmark::State &state, INDEX ctPositions, const std::function<void(CEntity *)> &fnRender) {
  const auto Record = [ctPositions](CEntity *pen) {
    // The fountains read no record.
    if (ctPositions == 0) return;
    CLastPositions *plp = pen->GetLastPositions(ctPositions);
    for (INDEX i = 0; i < ctPositions; i++) plp->AddPosition(FLOAT3D(4.0f + 0.1f * (FLOAT)(i * i), 1.0f, -8.0f - (FLOAT)i));
  };
  vl_bench::RunParticleRenderer(state, (INDEX)(TM_NOW / CTimer::TickQuantum), 0.5f, Record, fnRender);
}

void BM_RocketTrail(benchmark::State &state) {
  RunTrail(state, 16, [](CEntity *pen) { Particles_RocketTrail(pen, 1.0f); });
}
// A ball at 112 m/s.
void BM_CannonBall(benchmark::State &state) {
  RunTrail(state, 12, [](CEntity *pen) { Particles_CannonBall(pen, 0.8f); });
}
// The cannon ball's fountain at full speed: 256 sparks.
void BM_BeastBigProjectileTrail(benchmark::State &state) {
  RunTrail(state, 0, [](CEntity *pen) { Particles_BeastBigProjectileTrail(pen, 2.0f, 1.0f, 0.75f, 256); });
}

#define VL_RENDERER_BENCHMARK(name) \
  BENCHMARK(name)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true)
VL_RENDERER_BENCHMARK(BM_RocketTrail);
VL_RENDERER_BENCHMARK(BM_CannonBall);
VL_RENDERER_BENCHMARK(BM_BeastBigProjectileTrail);

}  // namespace
