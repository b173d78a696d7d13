// The viewer-local pass drawing a full flame buffer, and one piece of the flamer's stream filling it. The
// list of particle calls is off, so what is measured is the renderer and the engine's count of the
// primitives; the pass's items are the primitives drawn, the stream's the sprites it stored.
#include "ParticleBench.h"
#include <Engine/Engine.h>
#include <Vorlund/Particles/Particles.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 1,024 sprites over the frames of the atlas, as a long stream leaves them; no world settings, so the
// pass draws the flames alone.
void BM_ViewerLocalFullFlameBuffer(benchmark::State &state) {
  const auto Fill = [](CEntity *) {
    for (INDEX i = 0; i < CT_FLAME_SPRITES; i++) {
      FlameSpriteBuffer[i] = FlameSprite{.fs_iColumn = i % 4,
                                         .fs_iRow = (i / 4) % 4,
                                         .fs_vPosition = FLOAT3D(4, 1, -8.0f - 0.01f * (FLOAT)i),
                                         .fs_fSize = 0.075f + 0.002f * (FLOAT)i,
                                         .fs_fAngle = (FLOAT)(i % 180),
                                         .fs_col = 0xFFC08040};
    }
  };
  vl_bench::RunParticleRenderer(state, 240, 0.5f, Fill, [](CEntity *pen) {
    // The pass empties the buffer; the records stay, so the next call draws them again.
    FlameSpriteCount = CT_FLAME_SPRITES;
    Particles_ViewerLocal(pen);
  });
  FlameSpriteCount = 0;
}

// One piece between two flames a tick apart in age, in a buffer emptied before each call.
void BM_FlameThrowerPiece(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  InitParticles();
  const CPlacement3D plHead(FLOAT3D(0, 1.5f, -6), ANGLE3D(0, 0, 0)), plTail(FLOAT3D(0, 1.5f, -4), ANGLE3D(0, 0, 0));
  const FLOAT3D vDir(0, 0, -1);
  SQUAD ctStored = 0;
  for (auto _ : state) {
    FlameSpriteCount = 0;
    Particles_FlameThrower(plHead, plTail, vDir, vDir, 0.5f, 0.45f, 1234, FALSE);
    ctStored += FlameSpriteCount;
    benchmark::DoNotOptimize(FlameSpriteBuffer);
  }
  FlameSpriteCount = 0;
  if (ctStored == 0) state.SkipWithError("the piece stored nothing");
  state.SetItemsProcessed(ctStored);
  state.counters["sprites per call"] = (double)ctStored / (double)state.iterations();
  CloseParticles();
  pwo.reset();
}

#define VL_FLAME_BENCHMARK(name) \
  BENCHMARK(name)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true)
VL_FLAME_BENCHMARK(BM_ViewerLocalFullFlameBuffer);
VL_FLAME_BENCHMARK(BM_FlameThrowerPiece);

}  // namespace
