// Rotating cannons in a fight: 100 of them in two rows along the long walls of the benchmarks' floor of
// 200 brush boxes, facing the middle, against 16 players spread over the yard in four staggered rows;
// the players of two rows walk circles, those of the other two stand. The cannons sweep, stop on a
// player in their slit, look at it with a ray, tilt their barrels and lob iron balls across the yard;
// their health is out of reach of the balls that fall among them, and the players' is topped up every
// tick, so the fight lasts. One iteration is one world tick, after a warm-up of 10 game seconds in which
// cannons must have sighted players and fired.
#include "BenchLevel.h"
#include <Engine/Physics/PhysicsWorld.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Enemies/Special/CannonRotating.h>
#include <Vorlund/Projectiles/CannonBall.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

constexpr INDEX ctCannonsPerRow = 50;
constexpr INDEX ctPlayers = 16;
constexpr INDEX ctWalkingPlayers = 8;
constexpr INDEX ctTicksPerSecond = 20;
constexpr INDEX ctWarmUpTicks = 10 * ctTicksPerSecond;
constexpr INDEX ctMeasuredTicks = 20 * ctTicksPerSecond;
// Far beyond what the balls that miss and land among the cannons take off in a minute of the fight.
constexpr FLOAT fCannonHealth = 1e7f;
// The rows of cannons stand 6 m off the long walls (z = -50 and 50), clear of the walls' faces.
constexpr FLOAT fCannonRowZ = 44.0f;

struct CannonWorld {
  std::unique_ptr<CWorld> pwo;
  std::vector<CCannonRotating *> apenCannons;
};

// Four rows of four across the yard, each row shifted half a step from the next; the walkers (the first
// slots) take rows 0 and 2, so that walking and standing players are met by every part of each row of
// cannons.
CPlacement3D PlayerPlacement(INDEX i) {
  const INDEX iRow = i < ctWalkingPlayers ? (i / 4) * 2 : ((i - ctWalkingPlayers) / 4) * 2 + 1;
  const INDEX iColumn = i % 4;
  const FLOAT fX = -87.5f + iColumn * 50.0f + (iRow % 2) * 25.0f;
  const FLOAT fZ = -27.0f + iRow * 18.0f;
  return CPlacement3D(FLOAT3D(fX, 0, fZ), ANGLE3D(0, 0, 0));
}

CannonWorld MakeCannonFight() {
  CannonWorld cw;
  cw.pwo = vl_bench::MakeBoxFloor();
  CWorld &wo = *cw.pwo;
  wo.CreateEntity_t(CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)),
                    CTFileName(CTString("Classes\\") + vl::names::MusicHolder + ".ecl"))
      ->Initialize();
  const CTFileName fnmCannon(CTString("Classes\\") + vl::names::CannonRotating + ".ecl");
  // A cannon's rest heading 0 looks along -z: the row at +z looks that way, the one at -z turned round.
  for (const FLOAT fSide : {1.0f, -1.0f}) {
    for (INDEX i = 0; i < ctCannonsPerRow; i++) {
      const FLOAT fX = -96.0f + i * 192.0f / (ctCannonsPerRow - 1);
      const CPlacement3D pl(FLOAT3D(fX, 0, fSide * fCannonRowZ), ANGLE3D(fSide > 0 ? 0.0f : 180.0f, 0, 0));
      auto *pen = vl::OfClass<CCannonRotating>(wo.CreateEntity_t(pl, fnmCannon));
      pen->m_fCannonHealth = fCannonHealth;
      pen->Initialize();
      cw.apenCannons.push_back(pen);
    }
  }
  vl_bench::JoinPlayers(ctPlayers, PlayerPlacement);
  return cw;
}

void KeepPlayersAlive() {
  for (INDEX i = 0; i < ctPlayers; i++) {
    if (auto *pen = static_cast<CLiveEntity *>(_pNetwork->GetPlayerEntity(i))) pen->SetHealth(1e6f);
  }
}

// What the fight did, from the recorder's list of one tick and the cannons as they stand after it.
struct FightCounts {
  size_t ctBalls = 0;         // launched by the cannons
  size_t ctAiming = 0;        // cannons that held a player, summed over the ticks
  size_t ctBallsInFlight = 0; // summed over the ticks
  std::unordered_set<ULONG> setSighted;  // cannons that have held a player at least once

  void Count(CWorld &wo, const std::vector<CCannonRotating *> &apenCannons) {
    // The record names a class by its export name; a ball may be gone by the end of its tick.
    const CTString &strBall = _pClassLibrary->RuntimeOf(&CCannonBall::ClassRecord())->cr_strExportName;
    for (const CRecordedEntity &re : _pRecorder->rec_aeCreated) {
      if (std::strcmp(re.strClass.c_str(), strBall.c_str()) != 0) continue;
      ctBalls += vl::OfClass<CCannonRotating>(wo.EntityFromID((ULONG)re.slBy)) != nullptr;
    }
    for (CCannonRotating *pen : apenCannons) {
      if (!Aiming(*pen)) continue;
      ctAiming++;
      setSighted.insert(pen->en_ulID);
    }
    wo.ForEachEntity([&](CEntity *pen) { ctBallsInFlight += vl::OfClass<CCannonBall>(pen) != nullptr; });
  }

  // A cannon holds a player while its turret stands still off a turn of its sweep: only a player seen
  // at its last look (or a shot on the way to it) stops it there.
  static BOOL Aiming(const CCannonRotating &en) {
    if (en.m_penEnemy == nullptr || en.m_vTurretSpeed != FLOAT3D(0, 0, 0)) return FALSE;
    const auto &stsl = en.en_stslStateStack;
    return !stsl.empty() && stsl.back().sse_slState != CCannonRotating::stWaitAfterTurn;
  }
};

// A tick of the fight; the players' health topped up before it.
void BM_TickOf100RotatingCannonsFighting16Players(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pNetwork->ClearSessionProperties();
  _pRecorder->Clear();
  CannonWorld cw = MakeCannonFight();
  CWorld &wo = *cw.pwo;
  const CPhysicsWorld &pw = PhysicsOf(&wo);
  INDEX iTick = 0;
  auto BeforeTick = [&]() {
    KeepPlayersAlive();
    vl_bench::WalkPlayers(ctWalkingPlayers, iTick, 4.0f, 4, 45);
    iTick++;
  };
  FightCounts fcWarmUp;
  for (INDEX i = 0; i < ctWarmUpTicks; i++) {
    BeforeTick();
    wo.RunTick();
    fcWarmUp.Count(wo, cw.apenCannons);
    _pRecorder->Clear();
  }
  if (fcWarmUp.setSighted.empty() || fcWarmUp.ctBalls == 0) {
    state.SkipWithError("no cannon sighted a player or fired in the warm-up");
  }
  FightCounts fc;
  const INDEX ctRaysBefore = pw.pw_ctRaysCast;
  for (auto _ : state) {
    BeforeTick();
    wo.RunTick();
    state.PauseTiming();
    fc.Count(wo, cw.apenCannons);
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  const INDEX ctRays = pw.pw_ctRaysCast - ctRaysBefore;
  INDEX ctAlive = 0;
  for (CCannonRotating *pen : cw.apenCannons) ctAlive += (pen->GetFlags() & ENF_ALIVE) != 0;
  if (fc.ctBalls == 0) state.SkipWithError("no cannon fired in the ticks measured");
  const auto PerTick = benchmark::Counter::kAvgIterations;
  state.counters["rays_per_tick"] = benchmark::Counter((double)ctRays, PerTick);
  state.counters["balls_fired_per_tick"] = benchmark::Counter((double)fc.ctBalls, PerTick);
  state.counters["cannons_aiming"] = benchmark::Counter((double)fc.ctAiming, PerTick);
  state.counters["balls_in_flight"] = benchmark::Counter((double)fc.ctBallsInFlight, PerTick);
  state.counters["cannons_sighted"] = (double)fc.setSighted.size();
  state.counters["warm_up_balls"] = (double)fcWarmUp.ctBalls;
  state.counters["warm_up_sighted"] = (double)fcWarmUp.setSighted.size();
  state.counters["cannons_alive"] = (double)ctAlive;
  state.counters["entities"] = (double)wo.EntityCount();
  cw.apenCannons.clear();
  cw.pwo.reset();
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  _pRecorder->Clear();
}
BENCHMARK(BM_TickOf100RotatingCannonsFighting16Players)
    ->Iterations(ctMeasuredTicks)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
