// A moving cut-scene camera on a loop of eight camera markers, the first and fifth with view targets: its
// tick inside a segment, its tick that reaches a marker and sets up the next segment, and the placement
// a watching player renders from. Items are ticks or placements; allocations are counted per call.
#include "BenchLevel.h"
#include "CountAllocations.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/CutScenes/Camera.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

using vl_bench::_ctAllocations;

namespace {

constexpr INDEX CT_MARKERS = 8;

// The loop round a courtyard, each marker turned to face the middle, with the given time per segment.
std::string LoopLevel(FLOAT fDeltaTime) {
  std::string str = "vorlund-level 1\n";
  str += "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Statue\"\n  at (0, 0, 0)\nend\n";
  for (INDEX i = 0; i < CT_MARKERS; i++) {
    const FLOAT aHeading = 360.0f * (FLOAT)i / CT_MARKERS;
    str += "entity \"Classes\\CameraMarker.ecl\"\n  \"Name\" = \"M" + std::to_string(i) + "\"\n";
    str += "  \"Target\" = @\"M" + std::to_string((i + 1) % CT_MARKERS) + "\"\n";
    str += "  \"Delta time\" = " + std::to_string(fDeltaTime) + "\n  \"FOV\" = " + std::to_string(60 + 5 * i) + "\n";
    if (i % 4 == 0) str += "  \"View Target\" = @\"Statue\"\n";
    str += "  at (" + std::to_string(10.0f * Sin(aHeading)) + ", 3, " + std::to_string(10.0f * Cos(aHeading)) + ") (" +
           std::to_string(aHeading) + ", -10, 0)\nend\n";
  }
  str += "entity \"Classes\\Camera.ecl\"\n  \"Name\" = \"Cam\"\n  \"Target\" = @\"M0\"\n  at (0, 3, 10)\nend\n";
  return str;
}

struct Flight {
  std::unique_ptr<CWorld> fl_pwo;
  CCamera *fl_pcam = nullptr;
};

// The camera triggered and flown into its first segments.
Flight Fly(FLOAT fDeltaTime) {
  vl_bench::SetUpEngine();
  Flight fl;
  fl.fl_pwo = std::make_unique<CWorld>();
  fl.fl_pwo->MakeCurrent();
  _pTimer->tm_iTick = 0;
  ParseLevel_t(*fl.fl_pwo, LoopLevel(fDeltaTime), "Levels\\Bench.lvl");
  CCamera *pcam = static_cast<CCamera *>(fl.fl_pwo->EntityWithName("Cam"));
  for (INDEX i = 0; i < 3; i++) fl.fl_pwo->RunTick();
  // A player entity that never starts triggers it: it is in no slot, so nobody watches.
  ETrigger eTrigger;
  eTrigger.penCaused = fl.fl_pwo->CreateEntity_t(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                                                  CTFileName("Classes\\Player.ecl"));
  pcam->SendEvent(eTrigger);
  for (INDEX i = 0; i < 3; i++) fl.fl_pwo->RunTick();
  fl.fl_pcam = pcam;
  return fl;
}

// A tick of the world, whose only mover is the camera: its moving phases and what the engine does
// with the placement it takes.
void RunTicks(benchmark::State &state, FLOAT fDeltaTime) {
  Flight fl = Fly(fDeltaTime);
  CCamera &cam = *fl.fl_pcam;
  long long ctAllocations = 0;
  for (auto _ : state) {
    const long long ctBefore = _ctAllocations.load(std::memory_order_relaxed);
    fl.fl_pwo->RunTick();
    ctAllocations += _ctAllocations.load(std::memory_order_relaxed) - ctBefore;
    benchmark::DoNotOptimize(cam.en_plPlacement);
  }
  if (!cam.m_bMoving) state.SkipWithError("the camera stopped");
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations per call"] = (double)ctAllocations / (double)state.iterations();
}

// Segments of a million seconds: no tick reaches a marker.
void BM_CameraTickInSegment(benchmark::State &state) { RunTicks(state, 1e6f); }
// Segments of a tick: every tick reaches the next marker.
void BM_CameraTickReachingAMarker(benchmark::State &state) { RunTicks(state, 0.05f); }

// Between two ticks of a segment whose start marker has a view target, and of one whose has none.
void BM_CameraLerpedPlacement(benchmark::State &state) {
  Flight fl = Fly(1e6f);
  CCamera &cam = *fl.fl_pcam;
  if (state.range(0) == 0) cam.m_penViewTarget1 = nullptr;
  _pTimer->tm_fLerpFactor2 = 0.37f;
  long long ctAllocations = 0;
  for (auto _ : state) {
    const long long ctBefore = _ctAllocations.load(std::memory_order_relaxed);
    benchmark::DoNotOptimize(cam.GetLerpedPlacement());
    ctAllocations += _ctAllocations.load(std::memory_order_relaxed) - ctBefore;
  }
  _pTimer->tm_fLerpFactor2 = 1.0f;
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations per call"] = (double)ctAllocations / (double)state.iterations();
}

BENCHMARK(BM_CameraTickInSegment)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CameraTickReachingAMarker)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CameraLerpedPlacement)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
