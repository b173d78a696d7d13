#pragma once
// One particle renderer called again and again in a particle pass for a movable entity at mip factor 1,
// at a time between two ticks, with the list of particle calls off: what is measured is the renderer and
// the engine's count of the primitives; items are the primitives drawn, beside the time per call.
#include "BenchLevel.h"
#include <Vorlund/Particles/Particles.h>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace vl_bench {

// The set-up gives the entity what the renderer reads besides its placement (a record of positions).
inline void RunParticleRenderer(benchmark::State &state, INDEX iTick, FLOAT fLerpFactor,
                                const std::function<void(CEntity *)> &fnSetUp,
                                const std::function<void(CEntity *)> &fnRender) {
  SetUpEngine();
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  CEntity *pen = pwo->CreateEntity(CPlacement3D(FLOAT3D(4, 1, -8), ANGLE3D(20, 0, 0)), &CMovableEntity_DLLClass);
  if (fnSetUp) fnSetUp(pen);
  InitParticles();
  _pTimer->tm_iTick = iTick;
  _pTimer->tm_fLerpFactor = fLerpFactor;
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

}  // namespace vl_bench
