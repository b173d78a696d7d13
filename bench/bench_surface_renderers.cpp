// The model-surface renderers one call at a time with typical arguments: the death and the appearing over
// a model of 5,000 points at mip factor 1 (1.5 s and 3 s into them), the burning over one of 1,000, the
// brush fire on 64 points. The list of particle calls is off; items are the primitives drawn, beside the
// time per call and the allocations per call once warm (the shared points keep their memory).
#include "CountAllocations.h"
#include "ParticleBench.h"
#include <Engine/Engine.h>
#include <Vorlund/Particles/Particles.h>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace {

constexpr FLOAT TM_START = 12.0f;
constexpr char MODEL_5000[] = "Models\\Bench\\Surface5000.mdl";
constexpr char MODEL_1000[] = "Models\\Bench\\Surface1000.mdl";

// Points through a man-sized box.
CModelData ModelOf(INDEX ctVertices) {
  CModelData md;
  const FLOATaabbox3D box(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 2, 0.5f));
  md.md_aBoxes = {{"Default", box}};
  for (INDEX i = 0; i < ctVertices; i++) {
    const FLOAT f = (FLOAT)i / (FLOAT)ctVertices;
    md.md_avVertices.push_back(FLOAT3D(f - 0.5f, 2.0f * (FLOAT)((i * 37) % 101) / 100.0f, 0.5f - f));
  }
  return md;
}

// The renderer at that time after the start, on the entity given the model; the allocations counted after a
// first warm call.
void RunRenderer(benchmark::State &state, FLOAT tmAfter, const char *strModel,
                 const std::function<void(CEntity *)> &fnRender) {
  long long ctAllocations = 0;
  INDEX ctCalls = 0;
  vl_bench::RunParticleRenderer(
      state, (INDEX)((TM_START + tmAfter) / CTimer::TickQuantum), 0.5f,
      [&](CEntity *pen) {
        if (strModel == nullptr) return;
        _pAssets->RegisterModel(strModel, ModelOf(strModel == MODEL_5000 ? 5000 : 1000));
        pen->InitAsModel();
        pen->GetModelObject()->SetData_t(CTFileName(strModel));
      },
      [&](CEntity *pen) {
        if (ctCalls++ == 0) {
          fnRender(pen);
          return;
        }
        const long long ctBefore = vl_bench::_ctAllocations.load(std::memory_order_relaxed);
        fnRender(pen);
        ctAllocations += vl_bench::_ctAllocations.load(std::memory_order_relaxed) - ctBefore;
      });
  state.counters["allocations per call"] = ctCalls > 1 ? (double)ctAllocations / (double)(ctCalls - 1) : 0.0;
}

void BM_Death(benchmark::State &state) {
  RunRenderer(state, 1.5f, MODEL_5000, [](CEntity *pen) { Particles_Death(pen, TM_START); });
}
void BM_Appearing(benchmark::State &state) {
  RunRenderer(state, 3.0f, MODEL_5000, [](CEntity *pen) { Particles_Appearing(pen, TM_START); });
}
void BM_Burning(benchmark::State &state) {
  RunRenderer(state, 1.0f, MODEL_1000, [](CEntity *pen) { Particles_Burning(pen, 0.25f, 1.0f); });
}
// A flame on a floor: its points on the brush's top around it, the parent a second entity.
void BM_BrushBurning(benchmark::State &state) {
  std::vector<FLOAT3D> avPoints;
  for (INDEX i = 0; i < 64; i++) avPoints.push_back(FLOAT3D((FLOAT)(i % 8) * 0.25f, 0, (FLOAT)(i / 8) * 0.25f));
  RunRenderer(state, 1.0f, nullptr, [&](CEntity *pen) {
    if (pen->GetParent() == nullptr) {
      CEntity *penBrush = pen->GetWorld()->CreateEntity(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                                                        &CMovableEntity_DLLClass);
      pen->SetParent(penBrush);
    }
    Particles_BrushBurning(pen, avPoints.data(), 64, FLOAT3D(0, 1, 0), 1.0f, 1.0f);
  });
}

#define VL_RENDERER_BENCHMARK(name) \
  BENCHMARK(name)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true)
VL_RENDERER_BENCHMARK(BM_Death);
VL_RENDERER_BENCHMARK(BM_Appearing);
VL_RENDERER_BENCHMARK(BM_Burning);
VL_RENDERER_BENCHMARK(BM_BrushBurning);

}  // namespace
