// The crate bus's stop: a seated bus on the benchmarks' floor, with four model holders parented to it,
// told to stop. One iteration is the tick that delivers the EStop: the range destruction sent to the four
// children, the 24 heads thrown as debris and the 8 explosions of 3 basic effects, and the world's tick
// around them; the same tick without the stop is the baseline. A new world, bus and children are set up
// (untimed) for every iteration.
#include "BenchLevel.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Enemies/Special/CrateBus.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr INDEX ctChildren = 4;
constexpr INDEX ctBeforeLoop = 3;  // the bus's first 0.1 s and a tick more

struct BusWorld {
  std::unique_ptr<CWorld> pwo;
  CCrateBus *pen = nullptr;
};

BusWorld MakeBusWorld() {
  BusWorld bw;
  bw.pwo = vl_bench::MakeBoxFloor();
  CWorld &wo = *bw.pwo;
  const CPlacement3D plBus(FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0));
  bw.pen = vl::OfClass<CCrateBus>(wo.CreateEntity_t(plBus, CTFileName(CTString("Classes\\") + vl::names::CrateBus + ".ecl")));
  bw.pen->Initialize();
  const CTFileName fnmHolder(CTString("Classes\\") + vl::names::ModelHolder2 + ".ecl");
  for (INDEX i = 0; i < ctChildren; i++) {
    CEntity *penHolder = wo.CreateEntity_t(CPlacement3D(FLOAT3D(0, 3, -12.0f + 8.0f * (FLOAT)i), ANGLE3D(0, 0, 0)), fnmHolder);
    penHolder->Initialize();
    penHolder->SetParent(bw.pen);
  }
  wo.RunTicks(ctBeforeLoop);
  return bw;
}

// The same tick with or without the stop: what the stop costs is the difference.
void BusTick(benchmark::State &state, bool bStop) {
  vl_bench::SetUpEngine();
  BusWorld bw;
  size_t ctMade = 0;
  INDEX ctStops = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bw = BusWorld();
    _pRecorder->Clear();
    bw = MakeBusWorld();
    const size_t ctBefore = _pRecorder->rec_aeCreated.size();
    state.ResumeTiming();
    if (bStop) bw.pen->SendEvent(EStop());
    bw.pwo->RunTick();
    state.PauseTiming();
    ctMade += _pRecorder->rec_aeCreated.size() - ctBefore;
    ctStops++;
    state.ResumeTiming();
  }
  state.counters["entities_made_per_stop"] = benchmark::Counter((double)ctMade / (double)std::max(ctStops, (INDEX)1));
  bw = BusWorld();
  _pRecorder->Clear();
}
void BM_CrateBusStop(benchmark::State &state) { BusTick(state, true); }
void BM_CrateBusTickWithoutStop(benchmark::State &state) { BusTick(state, false); }
// A fixed count: the untimed set-up of each iteration outweighs the tick many times over.
constexpr benchmark::IterationCount ctIterations = 1000;
BENCHMARK(BM_CrateBusStop)->Unit(benchmark::kNanosecond)->Iterations(ctIterations);
BENCHMARK(BM_CrateBusTickWithoutStop)->Unit(benchmark::kNanosecond)->Iterations(ctIterations);

}  // namespace
