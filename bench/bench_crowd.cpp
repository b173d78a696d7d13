// A crowd fighting: N enemies of every roster class and variant in a ring round 4 joined players, N/5
// rockets launched into the crowd, and a route of 5N markers through it (bench/tools/CrowdLevel.h builds
// the level; bench_crowd_level writes the same level for the host). The session is the host's new
// cooperative game with players that take no damage and enemies a hundred times as strong, so the fight
// lasts. Each run loads the level anew, plays 20 ticks, then times ticks 21 to 40, one tick an
// iteration; "per_enemy" is the time of a tick per enemy. The idle level is the same enemies and route
// with nobody to fight and no rockets (nobody launches them).
//
// Rockets: all N/5 are launched at the start, one from each rocket spot of the level, by the players in
// turn (so that the enemies they hit turn on the players). With a second argument of 1 each is launched
// again from its spot once the last one from there has gone, its explosion faded, so that the crowd is
// under fire throughout; with 0 the crowd fights on after the first volley. The crowd closes in on the
// players, so most meet an enemy soon and take their neighbours with them; the counters say how many fly.
//
// Peak memory is the process's: run each size in a process of its own, e.g.
//   bench_crowd --benchmark_filter='BM_CrowdFighting/10000/'
#include "BenchLevel.h"
#include "tools/CrowdLevel.h"
#include <Engine/World/LevelFile.h>
#include <Game/Session.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <memory>
#include <vector>

namespace {

constexpr INDEX ctPlayers = 4;
constexpr INDEX ctWarmUpTicks = 20;
constexpr INDEX ctMeasuredTicks = 20;

void StartCrowdSession() {
  SessionChoices asc;
  ParseSessionOption("--mode", "cooperative", asc);
  ParseSessionOption("--damage-to-players", "0", asc);
  ParseSessionOption("--extra-enemy-strength", "99", asc);
  StartNewSession();
  ApplySessionChoices(asc);
}

std::unique_ptr<CWorld> LoadCrowd(const vl_bench::CrowdCounts &cc) {
  vl_bench::SetUpEngine();
  _pRecorder->Clear();
  StartCrowdSession();
  _pTimer->tm_iTick = 0;
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  ParseLevel_t(*pwo, vl_bench::CrowdLevelText(cc).c_str(), "Levels\\Crowd.lvl");
  return pwo;
}

// One rocket per spot, launched again once the last one from there has gone.
class RocketLauncher {
public:
  explicit RocketLauncher(INDEX ct) : rl_asSpots(vl_bench::RocketSpots(ct)), rl_apenRockets(rl_asSpots.size()) {}

  // How many it launched.
  INDEX Launch(CWorld &wo) {
    INDEX ctLaunched = 0;
    for (size_t i = 0; i < rl_asSpots.size(); i++) {
      const CEntityPointer &pen = rl_apenRockets[i];
      if (pen.ep_pen != nullptr && !(pen->GetFlags() & ENF_DELETED)) continue;
      const vl_bench::CrowdSpot &s = rl_asSpots[i];
      const CPlacement3D pl(FLOAT3D((FLOAT)s.x, (FLOAT)s.y, (FLOAT)s.z), ANGLE3D((FLOAT)s.h, 0, 0));
      CEntity *penRocket = wo.CreateEntity_t(pl, CTFileName("Classes\\Projectile.ecl"));
      rl_apenRockets[i] = penRocket;
      LaunchProjectile(*penRocket, _pNetwork->GetPlayerEntity((INDEX)(i % ctPlayers)), PRT_ROCKET);
      ctLaunched++;
    }
    return ctLaunched;
  }

  // A spent rocket lingers out of collision before it goes.
  INDEX InFlight() const {
    INDEX ct = 0;
    for (const CEntityPointer &pen : rl_apenRockets) {
      ct += pen.ep_pen != nullptr && !(pen->GetFlags() & ENF_DELETED) && pen->GetCollisionFlags() != ECF_IMMATERIAL;
    }
    return ct;
  }

private:
  std::vector<vl_bench::CrowdSpot> rl_asSpots;
  std::vector<CEntityPointer> rl_apenRockets;
};

void SetCommonCounters(benchmark::State &state, INDEX ctEnemies, CWorld &wo) {
  INDEX ctAlive = 0, ctAttacking = 0;
  wo.ForEachEntity([&](CEntity *pen) {
    auto *penEnemy = dynamic_cast<CEnemyBase *>(pen);
    if (penEnemy == nullptr || !(penEnemy->GetFlags() & ENF_ALIVE)) return;
    ctAlive++;
    ctAttacking += penEnemy->m_penEnemy != nullptr;
  });
  state.counters["enemies_alive"] = (double)ctAlive;
  state.counters["attacking"] = (double)ctAttacking;
  state.counters["entities"] = (double)wo.EntityCount();
  state.counters["per_enemy"] = benchmark::Counter((double)state.iterations() * ctEnemies,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  state.counters["peak_MB"] = (double)ru.ru_maxrss / 1024.0;
}

void BM_CrowdFighting(benchmark::State &state) {
  const vl_bench::CrowdCounts cc = vl_bench::CrowdOf((int)state.range(0));
  auto pwo = LoadCrowd({cc.cc_ctEnemies, 0, cc.cc_ctMarkers});
  vl_bench::JoinPlayers(ctPlayers, [](INDEX i) {
    return CPlacement3D(FLOAT3D(-3.0f + (i % 2) * 6.0f, 0, -3.0f + (i / 2) * 6.0f), ANGLE3D(0, 0, 0));
  });
  RocketLauncher rl(cc.cc_ctRockets);
  // The second argument: 1 launches each rocket again once spent, 0 launches them all once, at the start.
  const BOOL bAgain = state.range(1) != 0;
  INDEX iTick = 0;
  for (; iTick < ctWarmUpTicks; iTick++) {
    if (iTick == 0 || bAgain) rl.Launch(*pwo);
    vl_bench::WalkPlayers(ctPlayers, iTick, 4.0f, 4, 90);
    pwo->RunTick();
    _pRecorder->Clear();
  }
  double fDamageRecords = 0, fDamage = 0, fLaunches = 0, fRocketsLaunched = 0, fRocketsInFlight = 0, fEvents = 0;
  for (auto _ : state) {
    if (bAgain) fRocketsLaunched += rl.Launch(*pwo);
    vl_bench::WalkPlayers(ctPlayers, iTick++, 4.0f, 4, 90);
    pwo->RunTick();
    state.PauseTiming();
    fRocketsInFlight += rl.InFlight();
    fDamageRecords += (double)_pRecorder->rec_adDamage.size();
    for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) fDamage += rd.fAmount;
    fLaunches += (double)_pRecorder->rec_alLaunches.size();
    fEvents += (double)_pRecorder->rec_ctEvents;
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  SetCommonCounters(state, cc.cc_ctEnemies, *pwo);
  // Per tick: damage as dealt (before the enemies' strength takes its share), every projectile launched,
  // the rockets launched and those still flying after the tick.
  const auto PerTick = benchmark::Counter::kAvgIterations;
  state.counters["damages"] = benchmark::Counter(fDamageRecords, PerTick);
  state.counters["damage"] = benchmark::Counter(fDamage, PerTick);
  state.counters["launches"] = benchmark::Counter(fLaunches, PerTick);
  state.counters["events"] = benchmark::Counter(fEvents, PerTick);
  state.counters["rockets_launched"] = benchmark::Counter(fRocketsLaunched, PerTick);
  state.counters["rockets_in_flight"] = benchmark::Counter(fRocketsInFlight, PerTick);
  pwo.reset();
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
}
BENCHMARK(BM_CrowdFighting)
    ->ArgsProduct({{100, 1000, 10000}, {1, 0}})
    ->Iterations(ctMeasuredTicks)
    ->Unit(benchmark::kMillisecond);

void BM_CrowdIdle(benchmark::State &state) {
  const vl_bench::CrowdCounts cc = vl_bench::CrowdOf((int)state.range(0));
  auto pwo = LoadCrowd({cc.cc_ctEnemies, 0, cc.cc_ctMarkers});
  pwo->RunTicks(ctWarmUpTicks);
  _pRecorder->Clear();
  for (auto _ : state) {
    pwo->RunTick();
    state.PauseTiming();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  SetCommonCounters(state, cc.cc_ctEnemies, *pwo);
  pwo.reset();
}
BENCHMARK(BM_CrowdIdle)->Arg(1000)->Arg(10000)->Iterations(ctMeasuredTicks)->Unit(benchmark::kMillisecond);

}  // namespace
