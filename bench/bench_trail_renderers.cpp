// The projectile trails one call at a time, with the arguments their projectiles hand them: the rocket
// over a full record of 16 positions, the cannon ball over its 12, and the cannon ball's fountain of 256
// sparks. The list of particle calls is off, so what is measured is the renderer and the engine's count
// of the primitives; items are the primitives drawn, beside the time per call.
#include "BenchLevel.h"
#include <Engine/Engine.h>
#include <Vorlund/Particles/Particles.h>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

constexpr FLOAT TM_NOW = 12.5f;

// One renderer called again and again in a particle pass for a movable entity at mip factor 1, whose
// record holds the positions of a curving flight.
void RunTrail(benchmark::State &state, INDEX ctPositions, const std::function<void(CEntity *)> &fnRender) {
  vl_bench::SetUpEngine();
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  CEntity *pen = pwo->CreateEntity(CPlacement3D(FLOAT3D(4, 1, -8), ANGLE3D(20, 10, 0)), &CMovableEntity_DLLClass);
  // The fountains read no record.
  CLastPositions *plp = ctPositions > 0 ? pen->GetLastPositions(ctPositions) : nullptr;
  for (INDEX i = 0; i < ctPositions; i++) plp->AddPosition(FLOAT3D(4.0f + 0.1f * (FLOAT)(i * i), 1.0f, -8.0f - (FLOAT)i));
  InitParticles();
  _pTimer->tm_iTick = (INDEX)(TM_NOW / CTimer::TickQuantum);
  _pTimer->tm_fLerpFactor = 0.5f;
  CDrawPort dp(640, 480);
  CAnyProjection3D apr;
  _pRecorder->Clear();
  _pRecorder->rec_bParticles = FALSE;
  Particle_PrepareSystem(&dp, apr);
  Particle_PrepareEntity(1.0f, FALSE, FALSE, pen);
  for (auto _ : state) fnRender(pen);
  Particle_EndSystem();
  const SQUAD ctPrimitives = _pRecorder->rec_ctParticlePrimitives;
  if (ctPrimitives == 0) state.SkipWithError("the renderer drew nothing");
  state.SetItemsProcessed(ctPrimitives);
  state.counters["primitives per call"] = (double)ctPrimitives / (double)state.iterations();
  _pRecorder->rec_bParticles = TRUE;
  CloseParticles();
  pwo.reset();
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
