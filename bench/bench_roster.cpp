// The roster in a fight: 64 enemies of the first roster classes, every kind of each, attack four players
// who walk circles among them, for a minute of game time. Players take no damage (the session's factor on
// it is 0), so the fight lasts; enemies hurt each other as their rules allow, and the kamikazes blow up.
// The second roster's fight is the same with the beasts, bonemen, demons, gizmos, zorveks and configurable
// enemies; the huge beast stays out, as its body, sixty metres high, would stand between everyone on so
// small a ring.
#include "BenchLevel.h"
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <span>

namespace {

constexpr INDEX ctEnemies = 64;
constexpr INDEX ctPlayers = 4;
constexpr INDEX ctTicksPerSecond = 20;
constexpr INDEX ctGameSeconds = 60;

struct Setting {
  const char *strProperty;
  INDEX iValue;
};
struct Kind {
  const char *strClass;
  const char *strProperty;
  INDEX iValue;
  Setting sMore[2] = {};  // more properties of the kind, as a designer sets them
};
const Kind akKinds[] = {
  {"Classes\\Headman.ecl", "Type", 0}, {"Classes\\Headman.ecl", "Type", 1}, {"Classes\\Headman.ecl", "Type", 2},
  {"Classes\\Headman.ecl", "Type", 3}, {"Classes\\Grunt.ecl", "Type", 0}, {"Classes\\Grunt.ecl", "Type", 1},
  {"Classes\\GruntKinro.ecl", "Type", 0}, {"Classes\\GruntKinro.ecl", "Type", 1}, {"Classes\\Walker.ecl", "Character", 0},
  {"Classes\\Walker.ecl", "Character", 1}, {"Classes\\Guffy.ecl", nullptr, 0}, {"Classes\\Scorpman.ecl", "Type", 0},
  {"Classes\\Scorpman.ecl", "Type", 1},
};
const Kind akSecondKinds[] = {
  {"Classes\\Beast.ecl", "Character", 0}, {"Classes\\Beast.ecl", "Character", 1}, {"Classes\\Boneman.ecl", nullptr, 0},
  {"Classes\\Demon.ecl", nullptr, 0}, {"Classes\\Gizmo.ecl", nullptr, 0}, {"Classes\\Zorvek.ecl", nullptr, 0},
  // The configurable enemy as Roster2.lvl's spitter (dual volleys of soldier lasers, a double hit) and
  // leaper (no fire, a jump).
  {"Classes\\CustomEnemy.ecl", "&F Attack Type", 1, {{"&F Proj Type", 60}, {"&F Close Attack Type", 3}}},
  {"Classes\\CustomEnemy.ecl", "&F Attack Type", 2, {{"&F Proj Type", 60}, {"&F Close Attack Type", 4}}},
};

// The benchmarks' floor; the enemies on a ring 20 to 44 m from the middle, facing it; the players inside.
std::unique_ptr<CWorld> MakeFight(std::span<const Kind> akFighters) {
  auto pwo = vl_bench::MakeBoxFloor();
  pwo->CreateEntity_t(CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)), CTFileName("Classes\\MusicHolder.ecl"))->Initialize();
  for (INDEX i = 0; i < ctEnemies; i++) {
    const Kind &k = akFighters[(size_t)i % akFighters.size()];
    const ANGLE a = i * 360.0f / ctEnemies;
    const FLOAT fRadius = 20.0f + (i % 4) * 8.0f;
    const CPlacement3D pl(FLOAT3D(Sin(a) * fRadius, 0, Cos(a) * fRadius), ANGLE3D(a, 0, 0));
    CEntity *pen = pwo->CreateEntity_t(pl, CTFileName(k.strClass));
    if (k.strProperty != nullptr) pen->PropertyValue<INDEX>(pen->PropertyForName(k.strProperty)) = k.iValue;
    for (const Setting &s : k.sMore) {
      if (s.strProperty != nullptr) pen->PropertyValue<INDEX>(pen->PropertyForName(s.strProperty)) = s.iValue;
    }
    pen->Initialize();
  }
  vl_bench::JoinPlayers(ctPlayers, [](INDEX i) {
    return CPlacement3D(FLOAT3D(-10.0f + (i % 2) * 20.0f, 0, -10.0f + (i / 2) * 20.0f), ANGLE3D(0, 0, 0));
  });
  return pwo;
}

// One iteration is one game second; sixty of them are the minute of the fight.
void GameSecondsOfAFight(benchmark::State &state, std::span<const Kind> akFighters) {
  vl_bench::SetUpEngine();
  _pNetwork->ClearSessionProperties();
  auto pwo = MakeFight(akFighters);
  INDEX iTick = 0;
  size_t ctLaunches = 0, ctDamage = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < ctTicksPerSecond; i++) {
      vl_bench::WalkPlayers(ctPlayers, iTick++, 4.0f, 4, 90);
      pwo->RunTick();
    }
    ctLaunches += _pRecorder->rec_alLaunches.size();
    ctDamage += _pRecorder->rec_adDamage.size();
    _pRecorder->Clear();
  }
  INDEX ctAlive = 0, ctAttacking = 0;
  pwo->ForEachEntity([&](CEntity *pen) {
    if (auto *penEnemy = dynamic_cast<CEnemyBase *>(pen)) {
      ctAlive += (penEnemy->GetFlags() & ENF_ALIVE) != 0;
      ctAttacking += penEnemy->m_penEnemy != nullptr;
    }
  });
  state.counters["launches"] = (double)ctLaunches;
  state.counters["damage"] = (double)ctDamage;
  state.counters["enemies_alive"] = (double)ctAlive;
  state.counters["attacking"] = (double)ctAttacking;
  pwo.reset();
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
}
void BM_GameSecondOf64RosterEnemiesAttacking4Players(benchmark::State &state) { GameSecondsOfAFight(state, akKinds); }
BENCHMARK(BM_GameSecondOf64RosterEnemiesAttacking4Players)->Unit(benchmark::kMillisecond)->Iterations(ctGameSeconds)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_GameSecondOf64SecondRosterEnemiesAttacking4Players(benchmark::State &state) { GameSecondsOfAFight(state, akSecondKinds); }
BENCHMARK(BM_GameSecondOf64SecondRosterEnemiesAttacking4Players)->Unit(benchmark::kMillisecond)->Iterations(ctGameSeconds)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
