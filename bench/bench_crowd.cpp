// A crowd fighting: N enemies of every roster class and variant in a ring round 4 joined players, N/5
// rockets kept in flight into the crowd, and a route of 5N markers through it (bench/tools/CrowdLevel.h
// builds the level; bench_crowd_level writes the same level for the host). The session is the host's
// new cooperative game with players that take no damage and enemies a hundred times as strong, so the
// fight lasts. Each repetition loads the level anew, plays 20 ticks, then times ticks 21 to 40, one tick
// an iteration; "per_enemy" is the time of a tick per enemy. The idle level is the same enemies and
// route with nobody to fight and no rockets (nobody launches them).
//
// Rockets: each spot of the level's rocket spots holds one rocket; a rocket that ended (exploded, or gone)
// is launched again from its spot before the next tick, by the player of that spot, so N/5 fly at the
// start of every tick and the enemies they hit turn on the players.
//
// Peak memory is the process's: run each size in a process of its own, e.g.
//   bench_crowd --benchmark_filter='BM_CrowdFighting/10000$'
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

// One rocket per spot, launched again once it has ended.
class RocketLauncher {
public:
  explicit RocketLauncher(INDEX ct) : rl_asSpots(vl_bench::RocketSpots(ct)), rl_apenRockets(rl_asSpots.size()) {}

  // Returns how many were in flight before the launches.
  INDEX TopUp(CWorld &wo) {
    INDEX ctInFlight = 0;
    for (size_t i = 0; i < rl_asSpots.size(); i++) {
      if (InFlight(rl_apenRockets[i])) {
        ctInFlight++;
        continue;
      }
      const vl_bench::CrowdSpot &s = rl_asSpots[i];
      const CPlacement3D pl(FLOAT3D((FLOAT)s.x, (FLOAT)s.y, (FLOAT)s.z), ANGLE3D((FLOAT)s.h, 0, 0));
      CEntity *pen = wo.CreateEntity_t(pl, CTFileName("Classes\\Projectile.ecl"));
      rl_apenRockets[i] = pen;
      LaunchProjectile(*pen, _pNetwork->GetPlayerEntity((INDEX)(i % ctPlayers)), PRT_ROCKET);
    }
    return ctInFlight;
  }

private:
  // A spent rocket lingers out of collision before it goes.
  static bool InFlight(const CEntityPointer &pen) {
    return pen.ep_pen != nullptr && !(pen->GetFlags() & ENF_DELETED) && pen->GetCollisionFlags() != ECF_IMMATERIAL;
  }
  std::vector<vl_bench::CrowdSpot> rl_asSpots;
  std::vector<CEntityPointer> rl_apenRockets;
};

struct CrowdState {
  INDEX cs_ctAlive = 0;
  INDEX cs_ctAttacking = 0;
};
CrowdState CountEnemies(CWorld &wo) {
  CrowdState cs;
  wo.ForEachEntity([&](CEntity *pen) {
    if (auto *penEnemy = dynamic_cast<CEnemyBase *>(pen)) {
      if (!(penEnemy->GetFlags() & ENF_ALIVE)) return;
      cs.cs_ctAlive++;
      cs.cs_ctAttacking += penEnemy->m_penEnemy != nullptr;
    }
  });
  return cs;
}

void SetCommonCounters(benchmark::State &state, INDEX ctEnemies, CWorld &wo) {
  const CrowdState cs = CountEnemies(wo);
  state.counters["enemies_alive"] = (double)cs.cs_ctAlive;
  state.counters["attacking"] = (double)cs.cs_ctAttacking;
  state.counters["entities"] = (double)wo.EntityCount();
  state.counters["per_enemy"] = benchmark::Counter((double)state.iterations() * ctEnemies,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  state.counters["peak_MB"] = (double)ru.ru_maxrss / 1024.0;
}

void LeavePlayers() {
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
}

void BM_CrowdFighting(benchmark::State &state) {
  const INDEX ctEnemies = (INDEX)state.range(0);
  const vl_bench::CrowdCounts cc = vl_bench::CrowdOf(ctEnemies);
  auto pwo = LoadCrowd({cc.cc_ctEnemies, 0, cc.cc_ctMarkers});
  vl_bench::JoinPlayers(ctPlayers, [](INDEX i) {
    return CPlacement3D(FLOAT3D(-3.0f + (i % 2) * 6.0f, 0, -3.0f + (i / 2) * 6.0f), ANGLE3D(0, 0, 0));
  });
  RocketLauncher rl(cc.cc_ctRockets);
  INDEX iTick = 0;
  for (; iTick < ctWarmUpTicks; iTick++) {
    rl.TopUp(*pwo);
    vl_bench::WalkPlayers(ctPlayers, iTick, 4.0f, 4, 90);
    pwo->RunTick();
    _pRecorder->Clear();
  }
  size_t ctDamage = 0, ctLaunches = 0;
  double fDamage = 0, fInFlight = 0;
  for (auto _ : state) {
    fInFlight += rl.TopUp(*pwo);
    vl_bench::WalkPlayers(ctPlayers, iTick++, 4.0f, 4, 90);
    pwo->RunTick();
    state.PauseTiming();
    ctDamage += _pRecorder->rec_adDamage.size();
    for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) fDamage += rd.fAmount;
    ctLaunches += _pRecorder->rec_alLaunches.size();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  SetCommonCounters(state, ctEnemies, *pwo);
  state.counters["damage_records"] = (double)ctDamage;
  state.counters["damage"] = fDamage;
  state.counters["launches"] = (double)ctLaunches;
  state.counters["rockets_in_flight"] = fInFlight / (double)state.iterations();
  pwo.reset();
  LeavePlayers();
}
BENCHMARK(BM_CrowdFighting)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(ctMeasuredTicks)->Unit(benchmark::kMillisecond);

void BM_CrowdIdle(benchmark::State &state) {
  const INDEX ctEnemies = (INDEX)state.range(0);
  const vl_bench::CrowdCounts cc = vl_bench::CrowdOf(ctEnemies);
  auto pwo = LoadCrowd({cc.cc_ctEnemies, 0, cc.cc_ctMarkers});
  pwo->RunTicks(ctWarmUpTicks);
  _pRecorder->Clear();
  for (auto _ : state) {
    pwo->RunTick();
    state.PauseTiming();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  SetCommonCounters(state, ctEnemies, *pwo);
  pwo.reset();
}
BENCHMARK(BM_CrowdIdle)->Arg(1000)->Arg(10000)->Iterations(ctMeasuredTicks)->Unit(benchmark::kMillisecond);

}  // namespace
