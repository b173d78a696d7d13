// The storm level played for a minute of game time as the host plays it, with Ava joined at the square's
// end: meteors falling from the first second, fireworks bursting every six seconds, the storm striking
// from the eighteenth second on, more often as it gains power. Each repetition loads the level anew and
// times its 1200 ticks; "game_second" is the real time per second of game time.
#include "BenchLevel.h"
#include <Engine/World/LevelFile.h>
#include <Game/Session.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr INDEX ctTicks = 1200;  // 60 s of 0.05 s ticks

void BM_StormLevelForAMinute(benchmark::State &state) {
  vl_bench::SetUpEngine();
  for (auto _ : state) {
    state.PauseTiming();
    _pRecorder->Clear();
    StartNewSession();
    std::unique_ptr<CWorld> pwo = vl_bench::LoadLevelAnew("Levels\\Storm.lvl");
    CPlayerCharacter pc;
    pc.pc_strName = "Ava";
    pc.pc_aubGUID[0] = 1;
    _pNetwork->JoinPlayer_t(0, pc, CPlacement3D(FLOAT3D(-20, 0, 0), ANGLE3D(-90, 0, 0)), TRUE);
    state.ResumeTiming();
    pwo->RunTicks(ctTicks);
    state.PauseTiming();
    _pNetwork->LeavePlayer(0);
    pwo.reset();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  state.counters["game_second"] = benchmark::Counter((double)state.iterations() * ctTicks / 20.0,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StormLevelForAMinute)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace
