// The special enemies I in a fight: 20 lava golems of the three sizes, some waiting as rocks or unseen,
// and 2 air elementals woken by a trigger, against 4 players among the 200 brush boxes of the benchmarks'
// floor; two players walk circles, two stand. The players' health is topped up every tick, so the fight
// lasts. Nobody of the players shoots: once a second the Big and Large golems that have attacked lose 3 %
// of their health and the air elementals 1.5 % of theirs, each as a player's explosion, down to a floor
// above death, so that golems break off children (which land as rocks and grow out of them) and the air
// elementals grow in steps, before and during the ticks measured. One iteration is one world tick, after
// a warm-up of 25 game seconds in which the golems must have thrown lava and stomped and the elementals
// launched twisters and wind blasts. Small golems still die, as twisters lift them and the fall kills
// them; the counters tell how many are left and fight.
#include "BenchLevel.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Global.h>
#include <Vorlund/Enemies/Special/AirElemental.h>
#include <Vorlund/Enemies/Special/Elemental.h>
#include <benchmark/benchmark.h>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr INDEX ctPlayers = 4;
constexpr INDEX ctWalkingPlayers = 2;
constexpr INDEX ctTicksPerSecond = 20;
constexpr INDEX ctWarmUpTicks = 25 * ctTicksPerSecond;
constexpr INDEX ctMeasuredTicks = 20 * ctTicksPerSecond;

// The golems, by size and the form they wait in: 2 Large, 6 Big, 12 Small.
struct Golem {
  ElementalCharacter elc;
  ElementalState es;
};
constexpr Golem agSmallAndBig[] = {
  {ELC_SMALL, ELS_NORMAL}, {ELC_BIG, ELS_NORMAL}, {ELC_SMALL, ELS_BOX},
  {ELC_SMALL, ELS_PLANE},  {ELC_BIG, ELS_BOX},    {ELC_SMALL, ELS_NORMAL},
  {ELC_SMALL, ELS_BOX},    {ELC_BIG, ELS_PLANE},  {ELC_SMALL, ELS_PLANE},
};
constexpr INDEX ctSmallAndBig = 18;
// A Large golem is 40 m wide and 72 m high: one at each end of the floor, clear of the walls.
const FLOAT3D avLarge[] = {FLOAT3D(-70, 0, 0), FLOAT3D(70, 0, 0)};
// An air elemental grows to a box 24 m wide: in opposite corners, clear of the walls and the Large ones.
const FLOAT3D avAir[] = {FLOAT3D(-40, 0, -35), FLOAT3D(40, 0, 35)};

// The share of the maximum health taken once a second, and the share below which nothing more is taken:
// a Large golem breaks off a child about every 7 s, a Big one once after 21 s; an air elemental passes
// 80 % (its first growth) in the warm-up and 60 % (its second) in the ticks measured, and never 40 %.
struct Hurt {
  FLOAT fShare;
  FLOAT fFloor;
};
constexpr Hurt hurtGolem = {.fShare = 0.03f, .fFloor = 0.2f};
constexpr Hurt hurtAir = {.fShare = 0.015f, .fFloor = 0.45f};

struct ElementalWorld {
  std::unique_ptr<CWorld> pwo;
  std::vector<CAirElemental *> apenAir;
};

// An entity of the class at the point, facing the middle of the floor; not yet initialised.
CEntity *Place(CWorld &wo, const char *strClass, const FLOAT3D &v) {
  ANGLE3D a;
  DirectionVectorToAngles(-v, a);
  const CTString strFile = CTString("Classes\\") + strClass + ".ecl";
  return wo.CreateEntity_t(CPlacement3D(v, ANGLE3D(a(1), 0, 0)), CTFileName(strFile));
}

// The players in a square at the middle; the Small and Big golems on a ring 15 to 30 m round them, facing
// them; the Large ones and the air elementals farther out.
ElementalWorld MakeElementalFight() {
  ElementalWorld ew;
  ew.pwo = vl_bench::MakeBoxFloor();
  CWorld &wo = *ew.pwo;
  Place(wo, vl::names::MusicHolder, FLOAT3D(0, 10, 0))->Initialize();
  auto AddGolem = [&](const Golem &g, const FLOAT3D &v) {
    auto *pen = vl::OfClass<CElemental>(Place(wo, vl::names::Elemental, v));
    pen->m_EecType = ELT_LAVA;
    pen->m_EecChar = g.elc;
    pen->m_EesStartState = g.es;
    pen->Initialize();
  };
  for (INDEX i = 0; i < ctSmallAndBig; i++) {
    const ANGLE a = i * 360.0f / ctSmallAndBig;
    const FLOAT fRadius = 15.0f + (i % 4) * 5.0f;
    AddGolem(agSmallAndBig[(size_t)i % std::size(agSmallAndBig)], FLOAT3D(Sin(a) * fRadius, 0, Cos(a) * fRadius));
  }
  for (const FLOAT3D &v : avLarge) AddGolem({ELC_LARGE, ELS_NORMAL}, v);
  for (const FLOAT3D &v : avAir) {
    CEntity *pen = Place(wo, vl::names::AirElemental, v);
    pen->Initialize();
    ew.apenAir.push_back(vl::OfClass<CAirElemental>(pen));
  }
  vl_bench::JoinPlayers(ctPlayers, [](INDEX i) {
    return CPlacement3D(FLOAT3D(-3.0f + (i % 2) * 6.0f, 0, -3.0f + (i / 2) * 6.0f), ANGLE3D(0, 0, 0));
  });
  return ew;
}

void KeepPlayersAlive() {
  for (INDEX i = 0; i < ctPlayers; i++) {
    if (auto *pen = static_cast<CLiveEntity *>(_pNetwork->GetPlayerEntity(i))) pen->SetHealth(1e6f);
  }
}

// A player's explosion that takes the share of the enemy's maximum health its body and the game let
// through, unless that would take it below the floor.
void HurtAsAPlayer(CEnemyBase &en, const Hurt &h, INDEX iPlayer) {
  if (en.GetHealth() - h.fShare * en.m_fMaxHealth < h.fFloor * en.m_fMaxHealth) return;
  const auto *pei = static_cast<const EntityInfo *>(en.GetEntityInfo());
  const FLOAT fStrength =
      DamageStrength((EntityInfoBodyType)pei->eil_eibtBodyType, DMT_EXPLOSION) * GetGameDamageMultiplier();
  CEntity *penPlayer = _pNetwork->GetPlayerEntity(iPlayer);
  if (fStrength <= 0 || penPlayer == nullptr) return;
  const FLOAT3D vAt = en.GetPlacement().pl_PositionVector;
  const FLOAT3D vDirection = CEnemyBase::SafelyNormalized(vAt - penPlayer->GetPlacement().pl_PositionVector);
  en.InflictDirectDamage(&en, penPlayer, DMT_EXPLOSION, h.fShare * en.m_fMaxHealth / fStrength, vAt, vDirection);
}

// Once a second, between ticks. A golem is hurt only once it has thrown lava, as only then does it break
// off children; a Small one breaks off none and is left alone.
void HurtTheElementals(CWorld &wo, INDEX iTick) {
  if (iTick % ctTicksPerSecond != 0) return;
  CWorld::Step step(&wo);
  INDEX iPlayer = 0;
  wo.ForEachEntity([&](CEntity *pen) {
    if (!(pen->GetFlags() & ENF_ALIVE)) return;
    if (auto *penGolem = vl::OfClass<CElemental>(pen)) {
      if (penGolem->IsSmall() || !penGolem->m_bHasAttacked) return;
      HurtAsAPlayer(*penGolem, hurtGolem, iPlayer++ % ctPlayers);
    } else if (auto *penAir = vl::OfClass<CAirElemental>(pen)) {
      HurtAsAPlayer(*penAir, hurtAir, iPlayer++ % ctPlayers);
    }
  });
}

// What the fight did, from the recorder's lists of one tick.
struct FightCounts {
  size_t ctLava = 0;       // bombs and stones thrown by golems
  size_t ctChildren = 0;   // golems thrown off by golems
  size_t ctStomps = 0;     // shock waves of golems
  size_t ctWindBlasts = 0;
  size_t ctTwisters = 0;
  size_t ctGrowthSteps = 0;  // growth steps the air elementals began
  std::vector<BOOL> abGrowing;

  void Count(CWorld &wo, const std::vector<CAirElemental *> &apenAir) {
    abGrowing.resize(apenAir.size(), FALSE);
    for (size_t i = 0; i < apenAir.size(); i++) {
      ctGrowthSteps += apenAir[i]->m_bGrowing && !abGrowing[i];
      abGrowing[i] = apenAir[i]->m_bGrowing;
    }
    for (const CRecordedLaunch &rl : _pRecorder->rec_alLaunches) {
      CEntity *penLauncher = wo.EntityFromID((ULONG)rl.slLauncher);
      CEntity *penLaunched = wo.EntityFromID((ULONG)rl.slID);
      if (vl::OfClass<CElemental>(penLauncher) != nullptr) {
        (vl::OfClass<CElemental>(penLaunched) != nullptr ? ctChildren : ctLava)++;
      } else if (vl::OfClass<CAirElemental>(penLauncher) != nullptr) {
        // A blast spent in its own tick is gone; a twister lives for 20 s.
        (penLaunched != nullptr && penLaunched->IsOfClass(vl::names::Twister) ? ctTwisters : ctWindBlasts)++;
      }
    }
    for (const CRecordedEntity &re : _pRecorder->rec_aeCreated) {
      CEntity *pen = wo.EntityFromID((ULONG)re.slID);
      const BOOL bByGolem = vl::OfClass<CElemental>(wo.EntityFromID((ULONG)re.slBy)) != nullptr;
      ctStomps += pen != nullptr && bByGolem && pen->IsOfClass(vl::names::BasicEffect);
    }
  }
};

// A tick of the fight; the hurt of the second it falls in, as a player's hits would be, is in it.
void BM_TickOf20LavaGolemsAnd2AirElementalsFighting4Players(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pNetwork->ClearSessionProperties();
  _pRecorder->Clear();
  ElementalWorld ew = MakeElementalFight();
  CWorld &wo = *ew.pwo;
  INDEX iTick = 0;
  auto BeforeTick = [&]() {
    KeepPlayersAlive();
    HurtTheElementals(wo, iTick);
    vl_bench::WalkPlayers(ctWalkingPlayers, iTick, 4.0f, 4, 90);
    // Placed hidden, an air elemental answers a trigger once its first tick has set it up.
    if (iTick == 2) {
      for (CAirElemental *pen : ew.apenAir) pen->SendEvent(ETrigger());
    }
    iTick++;
  };
  FightCounts fcWarmUp;
  for (INDEX i = 0; i < ctWarmUpTicks; i++) {
    BeforeTick();
    wo.RunTick();
    fcWarmUp.Count(wo, ew.apenAir);
    _pRecorder->Clear();
  }
  if (fcWarmUp.ctLava == 0 || fcWarmUp.ctStomps == 0 || fcWarmUp.ctTwisters == 0 || fcWarmUp.ctWindBlasts == 0) {
    state.SkipWithError("the warm-up had no lava, stomp, twister or wind blast");
  }
  FightCounts fc;
  fc.abGrowing = fcWarmUp.abGrowing;
  for (auto _ : state) {
    BeforeTick();
    wo.RunTick();
    state.PauseTiming();
    fc.Count(wo, ew.apenAir);
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  INDEX ctGolems = 0, ctGrownChildren = 0, ctGolemsAttacking = 0, ctAirAttacking = 0, ctTwistersLive = 0;
  wo.ForEachEntity([&](CEntity *pen) {
    if (pen->IsOfClass(vl::names::Twister)) ctTwistersLive++;
    if (auto *penAir = vl::OfClass<CAirElemental>(pen)) ctAirAttacking += penAir->m_penEnemy != nullptr;
    auto *penGolem = vl::OfClass<CElemental>(pen);
    if (penGolem == nullptr || !(penGolem->GetFlags() & ENF_ALIVE)) return;
    ctGolems++;
    ctGolemsAttacking += penGolem->m_penEnemy != nullptr;
    ctGrownChildren += penGolem->m_iCountsAsKill == 0 && penGolem->m_esCurrentState == ELS_NORMAL;
  });
  if (fcWarmUp.ctChildren + fc.ctChildren == 0 || fcWarmUp.ctGrowthSteps + fc.ctGrowthSteps == 0) {
    state.SkipWithError("no golem broke off a child or no air elemental grew");
  }
  const auto PerTick = benchmark::Counter::kAvgIterations;
  state.counters["lava_per_tick"] = benchmark::Counter((double)fc.ctLava, PerTick);
  state.counters["stomps_per_tick"] = benchmark::Counter((double)fc.ctStomps, PerTick);
  state.counters["twisters_per_tick"] = benchmark::Counter((double)fc.ctTwisters, PerTick);
  state.counters["blasts_per_tick"] = benchmark::Counter((double)fc.ctWindBlasts, PerTick);
  state.counters["warm_up_lava"] = (double)fcWarmUp.ctLava;
  state.counters["warm_up_stomps"] = (double)fcWarmUp.ctStomps;
  state.counters["warm_up_twisters"] = (double)fcWarmUp.ctTwisters;
  state.counters["warm_up_blasts"] = (double)fcWarmUp.ctWindBlasts;
  state.counters["children_warm_up"] = (double)fcWarmUp.ctChildren;
  state.counters["children_measured"] = (double)fc.ctChildren;
  state.counters["children_grown"] = (double)ctGrownChildren;
  state.counters["golems_alive"] = (double)ctGolems;
  state.counters["golems_attacking"] = (double)ctGolemsAttacking;
  state.counters["air_attacking"] = (double)ctAirAttacking;
  state.counters["air_growths_warm_up"] = (double)fcWarmUp.ctGrowthSteps;
  state.counters["air_growths_measured"] = (double)fc.ctGrowthSteps;
  state.counters["twisters_live"] = (double)ctTwistersLive;
  state.counters["entities"] = (double)wo.EntityCount();
  ew.apenAir.clear();
  ew.pwo.reset();
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  _pRecorder->Clear();
}
BENCHMARK(BM_TickOf20LavaGolemsAnd2AirElementalsFighting4Players)
    ->Iterations(ctMeasuredTicks)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
