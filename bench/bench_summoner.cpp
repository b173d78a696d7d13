// The summoner of Levels\Summoner.lvl with Ava in its arena and a crowd of 10, 50 or 200 grunts fighting
// her there, in a world filled to 2,000 entities: markers and lights, a tenth of them inside the arena and
// the rest over the level beyond it. The once-a-second arena check (the fuss it measures) is one
// iteration; its allocations once warm are counted. A full summoning by the table's last row into the empty
// arena, its spawner projectiles launched and then removed off the clock, is the other.
#include "BenchLevel.h"
#include "CountAllocations.h"
#include <Engine/World/LevelFile.h>
#include <Game/Session.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Enemies/Bosses/Summoner.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr INDEX ctWorld = 2000;
constexpr INDEX ctWarmUpTicks = 40;

struct Arena {
  std::unique_ptr<CWorld> pwo;
  CSummoner *penSummoner = nullptr;
};

INDEX CountAlive(CWorld &wo) {
  INDEX ct = 0;
  wo.ForEachEntity([&](CEntity *pen) { ct += !(pen->GetFlags() & ENF_DELETED); });
  return ct;
}

// The level, Ava in its middle, the summoner woken, the grunts on a grid round her and the filler.
Arena MakeArena(INDEX ctGrunts) {
  Arena a;
  StartNewSession();
  a.pwo = vl_bench::LoadLevelAnew("Levels\\Summoner.lvl");
  CWorld &wo = *a.pwo;
  vl_bench::JoinPlayers(1, [](INDEX) { return CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)); });
  for (INDEX i = 0; i < ctGrunts; i++) {
    const FLOAT3D v(-50.0f + 5.0f * (FLOAT)(i % 20), 0.0f, 10.0f + 4.0f * (FLOAT)(i / 20));
    CEntity *pen = wo.CreateEntity_t(CPlacement3D(v, ANGLE3D(180, 0, 0)), CTFileName("Classes\\Grunt.ecl"));
    pen->Initialize();
  }
  // Each grunt makes its watcher as it starts.
  const INDEX ctFiller = ctWorld - CountAlive(wo) - ctGrunts;
  for (INDEX i = 0; i < ctFiller; i++) {
    // Every tenth stands in the arena, the rest in rows east of the store.
    const FLOAT3D v = i % 10 == 0 ? FLOAT3D(-55.0f + (FLOAT)(i % 110), 1.0f, -55.0f + (FLOAT)((i / 110) % 110))
                                  : FLOAT3D(160.0f + 2.0f * (FLOAT)(i % 100), 1.0f, -100.0f + 2.0f * (FLOAT)(i / 100));
    CEntity *pen = wo.CreateEntity_t(CPlacement3D(v, ANGLE3D(0, 0, 0)),
                                     CTFileName(i % 2 == 0 ? "Classes\\Marker.ecl" : "Classes\\Light.ecl"));
    pen->Initialize();
  }
  a.penSummoner = vl::OfClass<CSummoner>(vl_bench::Named(wo, "Summoner"));
  if (a.penSummoner != nullptr) a.penSummoner->SendEvent(ETrigger());
  for (INDEX i = 0; i < ctWarmUpTicks; i++) wo.RunTick();
  return a;
}

void BM_SummonerArenaCheck(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pRecorder->Clear();
  const INDEX ctGrunts = (INDEX)state.range(0);
  Arena a = MakeArena(ctGrunts);
  if (a.penSummoner == nullptr) {
    state.SkipWithError("no summoner");
    return;
  }
  CSummoner &en = *a.penSummoner;
  INDEX ctFighting = 0;
  a.pwo->ForEachEntity([&](CEntity *pen) {
    const CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(pen);
    ctFighting += penEnemy != nullptr && penEnemy->m_penEnemy != nullptr && pen->IsOfClass(vl::names::Grunt);
  });
  en.UpdateFussStatus();
  const long long ctBefore = vl_bench::_ctAllocations.load();
  for (auto _ : state) {
    en.UpdateFussStatus();
    benchmark::DoNotOptimize(en.m_fFuss);
  }
  const long long ctAllocated = vl_bench::_ctAllocations.load() - ctBefore;
  INDEX ctCounted = 0;
  FLOAT fScore = 0;
  en.CountEnemiesInArea(ctCounted, fScore);
  // The crowd fights: a few may have fallen to each other's fire by now.
  if (ctCounted < ctGrunts * 9 / 10 || ctCounted > ctGrunts) state.SkipWithError("the check does not count the crowd");
  state.counters["counted"] = (double)ctCounted;
  state.counters["entities"] = (double)CountAlive(*a.pwo);
  state.counters["fighting"] = (double)ctFighting;
  state.counters["allocations"] = (double)ctAllocated;
  a.penSummoner = nullptr;
  a.pwo.reset();
}
BENCHMARK(BM_SummonerArenaCheck)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SummonerFullSummoningOfTheLastRow(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pRecorder->Clear();
  Arena a = MakeArena(0);
  if (a.penSummoner == nullptr) {
    state.SkipWithError("no summoner");
    return;
  }
  CSummoner &en = *a.penSummoner;
  std::vector<CEntity *> apenLaunched;
  double ctLaunched = 0, ctSummonings = 0;
  for (auto _ : state) {
    en.m_iSummonStep = CSummoner::ctSummonRows - 1;
    en.m_fCurrentMaxFuss = en.m_fMaxEndFuss;
    const size_t iMark = _pRecorder->rec_aeCreated.size();
    {
      CWorld::Step step(a.pwo.get());
      en.FullSummoning();
    }
    state.PauseTiming();
    const auto &ae = _pRecorder->rec_aeCreated;
    for (size_t i = iMark; i < ae.size(); i++) {
      CEntity *pen = a.pwo->EntityFromID((ULONG)ae[i].slID);
      if (pen == nullptr || !pen->IsOfClass(vl::names::SpawnerProjectile)) continue;
      ctLaunched++;
      pen->Destroy();
    }
    ctSummonings++;
    a.pwo->RunTick();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  state.counters["launched"] = ctSummonings > 0 ? ctLaunched / ctSummonings : 0;
  a.penSummoner = nullptr;
  a.pwo.reset();
}
BENCHMARK(BM_SummonerFullSummoningOfTheLastRow)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
