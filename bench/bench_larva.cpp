// The larva fight of Levels\Larva.lvl among 200 more brush boxes (pillars along the hall's walls). Busiest:
// the larva armless, its laser deployed, in its recharge pose on the charger with the beam on and the six
// batteries sending their rays, four offspring in flight at the player and the laser's rays burning every
// 1.5 s, the larva kept below the health that ends its charging; one iteration is one world tick, and with
// particles:1 the frame's particle pass too (the rays, beams and energy as the recording renderer takes them). Sprays: the larva hit 20 times a second for 30 s from all sides, each hit a spray; the
// live sprays counted each tick, their most the figure.
#include "BenchLevel.h"
#include <Engine/World/LevelFile.h>
#include <Game/Session.h>
#include <Vorlund/Enemies/Bosses/DavidorLarva.h>
#include <Vorlund/Enemies/Bosses/DavidorLarvaCharger.h>
#include <Vorlund/Particles/Particles.h>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr INDEX ctTicksPerSecond = 20;
constexpr INDEX ctPillars = 200;
constexpr INDEX ctOffspring = 4;
constexpr INDEX ctLaserPeriod = 30;  // ticks between the laser's rays
constexpr FLOAT fBelowCharged = 13000.0f;  // below the 70 % that sends it to the charger

struct Fight {
  std::unique_ptr<CWorld> pwo;
  CDavidorLarva *penLarva = nullptr;
  CDavidorLarvaCharger *penCharger = nullptr;
};

INDEX CountOf(CWorld &wo, const char *strClass) {
  INDEX ct = 0;
  wo.ForEachEntity([&](CEntity *pen) { ct += pen->IsOfClass(strClass) && !(pen->GetFlags() & ENF_DELETED); });
  return ct;
}

// The level with Ava in it and the fight woken, and the pillars: 50 along each wall, 1 m square and 6 m high.
Fight MakeFight() {
  Fight f;
  StartNewSession();
  f.pwo = vl_bench::LoadLevelAnew("Levels\\Larva.lvl");
  CWorld &wo = *f.pwo;
  for (INDEX i = 0; i < ctPillars; i++) {
    const INDEX iWall = i / 50, iAlong = i % 50;
    const FLOAT fAlong = -38.0f + 1.5f * (FLOAT)iAlong;
    FLOAT3D v0 = iWall == 0 ? FLOAT3D(-39, 0, -50 + fAlong) : iWall == 1 ? FLOAT3D(38, 0, -50 + fAlong)
                 : iWall == 2 ? FLOAT3D(fAlong, 0, -89) : FLOAT3D(fAlong, 0, -12);
    vl_bench::AddBoxBrush(wo, {{FLOATaabbox3D(v0, v0 + FLOAT3D(1, 6, 1)), 0}});
  }
  vl_bench::JoinPlayers(1, [](INDEX) { return CPlacement3D(FLOAT3D(0, 0, -20), ANGLE3D(0, 0, 0)); });
  for (INDEX i = 0; i < 4; i++) wo.RunTick();
  f.penLarva = vl::OfClass<CDavidorLarva>(vl_bench::Named(wo, "Larva"));
  f.penCharger = vl::OfClass<CDavidorLarvaCharger>(vl_bench::Named(wo, "Floor charger"));
  if (f.penLarva == nullptr || f.penCharger == nullptr) return f;
  f.penLarva->SendEvent(ETrigger());
  f.penCharger->SendEvent(ETrigger());
  return f;
}

// Armless and on the charger in its pose with the beam on: the fight at its busiest.
void MakeBusiest(Fight &f) {
  CDavidorLarva &en = *f.penLarva;
  for (INDEX i = 0; i < 5 * ctTicksPerSecond; i++) f.pwo->RunTick();
  CPlacement3D pl = f.penCharger->GetPlacement();
  pl.pl_PositionVector(2) = en.GetPlacement().pl_PositionVector(2);
  en.Teleport(pl, FALSE);
  en.m_penGridMarker = vl_bench::Named(*f.pwo, "Grid C3");
  en.m_bLeftArmActive = en.m_bRightArmActive = FALSE;
  en.m_bLaserDeployed = TRUE;
  en.SetHealth(fBelowCharged);
  for (INDEX i = 0; i < 10 * ctTicksPerSecond && !f.penCharger->m_bBeamActive; i++) f.pwo->RunTick();
}

void BM_TickOfTheLarvaFightAtItsBusiest(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pRecorder->Clear();
  Fight f = MakeFight();
  if (f.penLarva == nullptr) {
    state.SkipWithError("the level has no larva or charger");
    return;
  }
  MakeBusiest(f);
  if (!f.penCharger->m_bBeamActive || !f.penLarva->m_bRechargePose) state.SkipWithError("the larva is not charging");
  CEntity *penAva = _pNetwork->GetPlayerEntity(0);
  CAnyProjection3D apr;
  CDrawPort dp(640, 480);
  INDEX iTick = 0, ctRaysOn = 0, ctOffspringSeen = 0;
  for (auto _ : state) {
    state.PauseTiming();
    static_cast<CLiveEntity *>(penAva)->SetHealth(100000);
    f.penLarva->SetHealth(fBelowCharged);
    // A fight of hours: the larva keeps her as its enemy whatever the common enemy's giving up does.
    if (f.penLarva->m_penEnemy == nullptr) f.penLarva->m_penEnemy = penAva;
    if (CountOf(*f.pwo, vl::names::LarvaOffspring) < ctOffspring) f.penLarva->LaunchOffspring();
    if (iTick++ % ctLaserPeriod == 0) {
      EReminder eRays;
      eRays.iValue = CDavidorLarva::REMINDER_LASER_RAYS;
      f.penLarva->SendEvent(eRays);
    }
    state.ResumeTiming();
    f.pwo->RunTick();
    if (state.range(0) != 0) {
      Particle_PrepareSystem(&dp, apr);
      f.pwo->ForEachEntity([&](CEntity *pen) {
        Particle_PrepareEntity(1.0f, FALSE, FALSE, pen);
        pen->RenderParticles();
      });
      Particle_EndSystem();
    }
    state.PauseTiming();
    ctRaysOn += f.penLarva->m_bLeftLaserOn || f.penLarva->m_bRightLaserOn;
    ctOffspringSeen += CountOf(*f.pwo, vl::names::LarvaOffspring);
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  const auto PerTick = benchmark::Counter::kAvgIterations;
  state.counters["rays_on_per_tick"] = benchmark::Counter((double)ctRaysOn, PerTick);
  state.counters["offspring_per_tick"] = benchmark::Counter((double)ctOffspringSeen, PerTick);
  state.counters["beam_on"] = f.penCharger->m_bBeamActive ? 1 : 0;
  state.counters["entities"] = (double)f.pwo->EntityCount();
  f.pwo.reset();
  _pNetwork->SetPlayerEntity(0, nullptr);
  _pRecorder->Clear();
}
BENCHMARK(BM_TickOfTheLarvaFightAtItsBusiest)->ArgName("particles")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 20 hits a second for 30 s, each from another side: every hit sprays; the live sprays are counted.
void BM_LarvaHitTwentyTimesASecondForThirtySeconds(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pRecorder->Clear();
  INDEX ctMost = 0, ctLast = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Fight f = MakeFight();
    if (f.penLarva == nullptr) {
      state.SkipWithError("the level has no larva");
      return;
    }
    for (INDEX i = 0; i < 5 * ctTicksPerSecond; i++) f.pwo->RunTick();
    CEntity *penAva = _pNetwork->GetPlayerEntity(0);
    state.ResumeTiming();
    for (INDEX i = 0; i < 30 * ctTicksPerSecond; i++) {
      f.penLarva->SetHealth(19000);
      const FLOAT fAngle = (FLOAT)(i * 37 % 360) * PI / 180.0f;
      const FLOAT3D vSide(std::sin(fAngle), 0.5f, std::cos(fAngle));
      const FLOAT3D vHit = f.penLarva->GetPlacement().pl_PositionVector + vSide * 4.0f;
      {
        CWorld::Step step(f.pwo.get());
        f.penLarva->ReceiveDamage(penAva, DMT_BULLET, 20, vHit, -vSide);
      }
      f.pwo->RunTick();
      state.PauseTiming();
      ctLast = CountOf(*f.pwo, vl::names::BloodSpray);
      ctMost = std::max(ctMost, ctLast);
      _pRecorder->Clear();
      state.ResumeTiming();
    }
    state.PauseTiming();
    f.pwo.reset();
    _pNetwork->SetPlayerEntity(0, nullptr);
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  state.counters["most_live_sprays"] = (double)ctMost;
  state.counters["live_sprays_at_end"] = (double)ctLast;
}
BENCHMARK(BM_LarvaHitTwentyTimesASecondForThirtySeconds)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

