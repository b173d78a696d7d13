// The road level played for a minute of game time as the host plays it: its input script turned into
// the player's packets, the rocket launcher taken, two rocketmen killed, then the level at rest. Each
// repetition loads the level anew and times its 1200 ticks; "game_second" is the real time per second
// of game time.
#include "BenchLevel.h"
#include <Engine/World/LevelFile.h>
#include <Game/Input.h>
#include <Game/Session.h>
#include <Vorlund/Player/PlayerControls.h>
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
    _pTimer->tm_iTick = 0;
    auto pwo = std::make_unique<CWorld>();
    pwo->MakeCurrent();
    LoadLevel_t(*pwo, CTFileName("Levels\\Road.lvl"));
    CPlayerCharacter pc;
    pc.pc_strName = "Ava";
    pc.pc_aubGUID[0] = 1;
    CEntity *penPlayer = _pNetwork->JoinPlayer_t(0, pc, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), TRUE);
    const CPlayerCharacter &pcPlayer = static_cast<CPlayerEntity *>(penPlayer)->GetCharacter();
    state.ResumeTiming();
    size_t iLine = 0;
    for (INDEX iTick = _pTimer->tm_iTick + 1, iLast = iTick + ctTicks - 1; iTick <= iLast; iTick++) {
      ANGLE3D aLook(0, 0, 0);
      for (; iLine < is.is_ail.size() && is.is_ail[iLine].il_iTick <= iTick; iLine++) {
        const InputLine &il = is.is_ail[iLine];
        if (il.il_kind == InputLine::IL_SHELL) _pShell->Execute(il.il_strText.c_str());
        if (il.il_kind == InputLine::IL_LOOK) aLook += il.il_aLook;
      }
      CPlayerAction pa;
      pa.pa_aRotation = aLook;
      pa.pa_llCreated = iTick;
      ctl_ComposeActionPacket(pcPlayer, pa, FALSE);
      _pNetwork->SetPlayerAction(0, pa);
      pwo->RunTick();
    }
    state.PauseTiming();
    static_cast<CPlayerEntity *>(penPlayer)->GetGameStatistics(iScore, iKills, iDeaths);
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
