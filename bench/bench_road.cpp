// The road level played for a minute of game time as the host plays it: its input script turned into
// the player's packets, the rocket launcher taken, two rocketmen killed, then the level at rest. Each
// repetition loads the level anew and times its 1200 ticks; "game_second" is the real time per second
// of game time.
#include "BenchLevel.h"
#include "ScriptedPlay.h"
#include <Engine/World/LevelFile.h>
#include <Game/Input.h>
#include <Game/Session.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr INDEX ctTicks = 1200;  // 60 s of 0.05 s ticks

void BM_RoadLevelForAMinute(benchmark::State &state) {
  vl_bench::SetUpEngine();
  const InputScript is = LoadInputScript_t("Levels\\Road.input");
  INDEX iScore = 0, iKills = 0, iDeaths = 0;
  for (auto _ : state) {
    state.PauseTiming();
    _pRecorder->Clear();
    SessionChoices asc;
    ParseSessionOption("--gibs", "off", asc);
    StartNewSession();
    ApplySessionChoices(asc);
    std::unique_ptr<CWorld> pwo = vl_bench::LoadLevelAnew("Levels\\Road.lvl");
    CPlayerEntity *penPlayer = vl_bench::JoinAva(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
    vl_bench::ScriptedPlay sp(is, penPlayer);
    state.ResumeTiming();
    for (INDEX iTick = _pTimer->tm_iTick + 1, iLast = iTick + ctTicks - 1; iTick <= iLast; iTick++) sp.Tick(*pwo, iTick);
    state.PauseTiming();
    penPlayer->GetGameStatistics(iScore, iKills, iDeaths);
    _pShell->Execute("ctl_bFire=0; ctl_bMoveForward=0;");
    _pNetwork->LeavePlayer(0);
    pwo.reset();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  state.counters["kills"] = (double)iKills;
  state.counters["game_second"] = benchmark::Counter((double)state.iterations() * ctTicks / 20.0,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoadLevelForAMinute)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace
