// The final boss in a city of 2,000 brush boxes, against a player on the street down its middle. Walking:
// it comes down the street at the player from its far end, its footsteps stomping and shaking the ground
// through the level's world settings controller, regenerating (12000 health heals), its main loop having
// handed it to the common enemy's. Burning: teleported by its marker's order to 800 m from the player,
// all its weapons in hand, it fights her at medium power, and each tick of its electricity ray on her (a
// ray cast and direct damage each tick) is one iteration, while the lava bombs of its projectile gun, one
// every 0.8 s, fly; the fight between its rays runs untimed. One iteration is one world tick, after a
// warm-up of 5 game seconds; the same city with the player alone is the baseline, so the boss's share is
// the difference of the two.
#include "BenchLevel.h"
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr INDEX ctTicksPerSecond = 20;
constexpr INDEX ctWarmUpTicks = 5 * ctTicksPerSecond;
constexpr INDEX ctMeasuredTicks = 20 * ctTicksPerSecond;
constexpr INDEX ctSpawnTicks = 10;
// The blocks: 40 across by 50 along, 25 m apart, 10 m square and 20 to 40 m high, but for the street
// down the middle, 60 m wide, that the boss walks.
constexpr INDEX ctAcross = 40;
constexpr INDEX ctAlong = 50;
constexpr FLOAT fBlockPitch = 25.0f;
constexpr FLOAT fHalfStreet = 30.0f;
constexpr FLOAT fBossHealth = 12000.0f;
const CPlacement3D plPlayer(FLOAT3D(0, 0, -600), ANGLE3D(0, 0, 0));
const CPlacement3D plBoss(FLOAT3D(0, 0, 600), ANGLE3D(0, 0, 0));

struct City {
  std::unique_ptr<CWorld> pwo;
  CDevil *penDevil = nullptr;
  CWorldSettingsController *pwsc = nullptr;
};

// The floor and the blocks, and the controller the steps shake.
City MakeCity() {
  City c;
  c.pwo = std::make_unique<CWorld>();
  CWorld &wo = *c.pwo;
  wo.MakeCurrent();
  SetupWorldTables(&wo);
  vl_bench::AddBoxBrush(wo, {{FLOATaabbox3D(FLOAT3D(-600, -1, -700), FLOAT3D(600, 0, 700)), 0}});
  // Each block a brush entity of its own, as a level's buildings are.
  std::vector<std::pair<FLOATaabbox3D, ULONG>> aBlocks;
  for (INDEX x = 0; aBlocks.size() < (size_t)(ctAcross * ctAlong); x++) {
    const FLOAT fX = (x % 2 == 0 ? 1.0f : -1.0f) * (fHalfStreet + fBlockPitch * (FLOAT)(x / 2));
    for (INDEX z = 0; z < ctAlong; z++) {
      const FLOAT fZ = -625.0f + fBlockPitch * (FLOAT)z;
      const FLOAT fHeight = 20.0f + (FLOAT)((x * 7 + z * 3) % 5) * 5.0f;
      const FLOAT3D v0(fX < 0 ? fX - 10 : fX, 0, fZ);
      aBlocks.push_back({FLOATaabbox3D(v0, v0 + FLOAT3D(10, fHeight, 10)), 0});
    }
  }
  for (const auto &block : aBlocks) vl_bench::AddBoxBrush(wo, {block});
  const CPlacement3D plOrigin(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  auto *pbv = vl::OfClass<CBackgroundViewer>(
      wo.CreateEntity_t(plOrigin, CTFileName("Classes\\BackgroundViewer.ecl")));
  pbv->Initialize();
  c.pwsc = vl::OfClass<CWorldSettingsController>(
      wo.CreateEntity_t(plOrigin, CTFileName("Classes\\WorldSettingsController.ecl")));
  c.pwsc->Initialize();
  pbv->m_penWorldSettingsController = c.pwsc;
  vl_bench::JoinPlayers(1, [](INDEX) { return plPlayer; });
  for (INDEX i = 0; i < ctSpawnTicks; i++) wo.RunTick();
  _pNetwork->GetPlayerEntity(0)->Teleport(plPlayer, FALSE);
  return c;
}

// The boss shown and turned on the players, as a marker's order to grab its lower weapons does, and woken
// by the player.
void AddDevil(City &c) {
  CWorld &wo = *c.pwo;
  c.penDevil = vl::OfClass<CDevil>(wo.CreateEntity_t(plBoss, CTFileName("Classes\\Devil.ecl")));
  c.penDevil->Initialize();
  for (INDEX i = 0; i < 3; i++) wo.RunTick();
  c.penDevil->SendEvent(ETrigger());
  EDevilCommand edc;
  edc.dctType = DCT_GRAB_LOWER_WEAPONS;
  c.penDevil->SendEvent(edc);
  c.penDevil->SetHealth(fBossHealth);
  // In the common enemy's loop it waits as a common enemy does, until the player wakes it.
  for (INDEX i = 0; i < 2; i++) wo.RunTick();
  ETrigger eTrigger;
  eTrigger.penCaused = _pNetwork->GetPlayerEntity(0);
  c.penDevil->SendEvent(eTrigger);
}

// Far enough from the player that its chase does not bring it to her feet and its stomp.
const CPlacement3D plPyramid(FLOAT3D(0, 0, 200), ANGLE3D(0, 0, 0));
constexpr INDEX ctBombTicks = 16;
constexpr FLOAT fUnhurt = 1000000.0f;
// The ray is one draw in five, so its volleys come far apart: each lasts 15 ticks, three to a volley.
constexpr INDEX ctWaitForRayTicks = 20000;
constexpr INDEX ctMeasuredRayTicks = 150;

// The boss fighting from the pyramid, teleported in by its marker's order: all its weapons in hand, at
// medium power; its fight draws the ray among its five attacks.
void AddPyramidDevil(City &c) {
  AddDevil(c);
  for (INDEX i = 0; i < 2; i++) c.pwo->RunTick();
  CEntity *penEntry = c.pwo->CreateEntity_t(plPyramid, CTFileName("Classes\\DevilMarker.ecl"));
  penEntry->Initialize();
  EDevilCommand edc;
  edc.dctType = DCT_TELEPORT_INTO_PYRAMID;
  edc.penEntity = penEntry;
  c.penDevil->SendEvent(edc);
}

void ReleaseCity(City &c) {
  c.pwo.reset();
  _pNetwork->SetPlayerEntity(0, nullptr);
  _pRecorder->Clear();
}

void BM_TickOfTheCityWithAPlayer(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pNetwork->ClearSessionProperties();
  _pRecorder->Clear();
  City c = MakeCity();
  for (INDEX i = 0; i < ctWarmUpTicks; i++) {
    c.pwo->RunTick();
    _pRecorder->Clear();
  }
  for (auto _ : state) {
    c.pwo->RunTick();
    state.PauseTiming();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  state.counters["entities"] = (double)c.pwo->EntityCount();
  ReleaseCity(c);
}

void BM_TickOfTheDevilWalkingThroughTheCity(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pNetwork->ClearSessionProperties();
  _pRecorder->Clear();
  City c = MakeCity();
  AddDevil(c);
  INDEX ctSteps = 0;
  FLOAT tmShake = c.pwsc->m_tmShakeBegin;
  const auto CountStep = [&] {
    if (c.pwsc->m_tmShakeBegin != tmShake) ctSteps++;
    tmShake = c.pwsc->m_tmShakeBegin;
  };
  for (INDEX i = 0; i < ctWarmUpTicks; i++) {
    c.pwo->RunTick();
    CountStep();
    _pRecorder->Clear();
  }
  if (ctSteps == 0) state.SkipWithError("the boss took no step in the warm-up");
  if (c.penDevil->m_penEnemy == nullptr) state.SkipWithError("the boss went for no player in the warm-up");
  const FLOAT3D vStart = c.penDevil->GetPlacement().pl_PositionVector;
  const FLOAT fHealthStart = c.penDevil->GetHealth();
  ctSteps = 0;
  INDEX ctStomps = 0;
  for (auto _ : state) {
    c.pwo->RunTick();
    state.PauseTiming();
    CountStep();
    for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) ctStomps += rd.bRange && rd.slInflictor == (SLONG)c.penDevil->en_ulID;
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  const auto PerTick = benchmark::Counter::kAvgIterations;
  state.counters["steps_per_tick"] = benchmark::Counter((double)ctSteps, PerTick);
  state.counters["stomp_hits_per_tick"] = benchmark::Counter((double)ctStomps, PerTick);
  state.counters["walked_m"] = (double)(c.penDevil->GetPlacement().pl_PositionVector - vStart).Length();
  state.counters["healed"] = (double)(c.penDevil->GetHealth() - fHealthStart);
  state.counters["entities"] = (double)c.pwo->EntityCount();
  c.penDevil = nullptr;
  ReleaseCity(c);
}

void BM_TickOfTheDevilBurningItsTargetWhileBombsFly(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pNetwork->ClearSessionProperties();
  _pRecorder->Clear();
  City c = MakeCity();
  AddPyramidDevil(c);
  auto *penPlayer = static_cast<CLiveEntity *>(_pNetwork->GetPlayerEntity(0));
  INDEX iTick = 0;
  // The player stands the burning; a bomb leaves the gun every 0.8 s, as in a volley.
  const auto Tick = [&] {
    penPlayer->SetHealth(fUnhurt);
    if (iTick++ % ctBombTicks == 0) c.penDevil->FireLavaBomb();
    c.pwo->RunTick();
  };
  for (INDEX i = 0; i < ctWarmUpTicks; i++) {
    Tick();
    _pRecorder->Clear();
  }
  if (c.penDevil->m_dsDevilState != DS_PYRAMID_FIGHT) state.SkipWithError("the boss is not in the pyramid fight");
  // Only the ticks of the ray count: between its volleys the fight goes on untimed.
  const auto UntilTheRayBurns = [&] {
    for (INDEX i = 0; i < ctWaitForRayTicks && !c.penDevil->m_bRenderElectricity; i++) {
      Tick();
      _pRecorder->Clear();
    }
    return c.penDevil->m_bRenderElectricity;
  };
  INDEX ctBurns = 0;
  INDEX ctBombsInFlight = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!UntilTheRayBurns()) {
      state.SkipWithError("the boss's ray did not burn");
      break;
    }
    penPlayer->SetHealth(fUnhurt);
    if (iTick++ % ctBombTicks == 0) c.penDevil->FireLavaBomb();
    state.ResumeTiming();
    c.pwo->RunTick();
    state.PauseTiming();
    for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) {
      ctBurns += !rd.bRange && rd.slInflictor == (SLONG)c.penDevil->en_ulID && rd.dmtType == DMT_BULLET;
    }
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  c.pwo->ForEachEntity([&](CEntity *pen) { ctBombsInFlight += pen->IsDerivedFromClass(vl::names::Projectile); });
  const auto PerTick = benchmark::Counter::kAvgIterations;
  state.counters["burns_per_tick"] = benchmark::Counter((double)ctBurns, PerTick);
  state.counters["projectiles_at_end"] = (double)ctBombsInFlight;
  state.counters["entities"] = (double)c.pwo->EntityCount();
  c.penDevil = nullptr;
  ReleaseCity(c);
}

BENCHMARK(BM_TickOfTheCityWithAPlayer)
    ->Iterations(ctMeasuredTicks)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TickOfTheDevilWalkingThroughTheCity)
    ->Iterations(ctMeasuredTicks)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TickOfTheDevilBurningItsTargetWhileBombsFly)
    ->Iterations(ctMeasuredRayTicks)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
