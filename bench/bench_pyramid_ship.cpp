// The pyramid space ship. Its beam: one tick of the beam (the ray of radius 16 from the ship down to its
// target, the damage on what it meets and the event that tells it) over a field of 100, 1,000 and 5,000
// placed models, the one under the ship taking the beam. Its flight: one tick of its moving hooks with an
// advance to the next marker, on a loop of segments shorter than a tick. The final fight: FinalBoss.lvl
// played as the host plays it, by its input script, its 60 game seconds from the street's second pair of
// buildings to the beam that kills the boss and its glare; "game_second" is the real time per second of
// game time.
#include "BenchLevel.h"
#include "ScriptedPlay.h"
#include <Engine/World/LevelFile.h>
#include <Game/Session.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShip.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShipMarker.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const CPlacement3D plShip(FLOAT3D(0, 400, 0), ANGLE3D(0, 0, 0));
// The events the beam queues are handled, and the damage records dropped, this often.
constexpr INDEX ctBeamTicksPerFlush = 256;

struct Field {
  std::unique_ptr<CWorld> pwo;
  CPyramidSpaceShip *pShip = nullptr;
  CEntity *penVictim = nullptr;
};

CEntity *Holder(CWorld &wo, const FLOAT3D &v) {
  CEntity *pen = wo.CreateEntity_t(CPlacement3D(v, ANGLE3D(0, 0, 0)), CTFileName("Classes\\ModelHolder2.ecl"));
  pen->Initialize();
  return pen;
}

// The floor, the ship over its target marker on the ground, a holder at the target and the rest of the
// field's holders spread over a square kilometre around it.
Field MakeField(INDEX ctEntities) {
  Field f;
  f.pwo = vl_bench::MakeBoxFloor();
  CWorld &wo = *f.pwo;
  CEntity *penTarget = wo.CreateEntity_t(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), CTFileName("Classes\\Marker.ecl"));
  penTarget->Initialize();
  f.penVictim = Holder(wo, FLOAT3D(0, 0, 0));
  f.pShip = vl::OfClass<CPyramidSpaceShip>(wo.CreateEntity_t(plShip, CTFileName("Classes\\PyramidSpaceShip.ecl")));
  f.pShip->m_penBeamHitTarget = penTarget;
  f.pShip->Initialize();
  for (INDEX i = 0; wo.EntityCount() < ctEntities; i++) {
    const FLOAT fX = (FLOAT)((i * 7919) % 1000) - 500.0f, fZ = (FLOAT)((i * 104729) % 1000) - 500.0f;
    // None stands in the beam's way.
    if (fX * fX + fZ * fZ < 100.0f * 100.0f) continue;
    Holder(wo, FLOAT3D(fX, 0, fZ));
  }
  for (INDEX i = 0; i < 10; i++) wo.RunTick();
  return f;
}

void BM_BeamTick(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pRecorder->Clear();
  Field f = MakeField((INDEX)state.range(0));
  INDEX ctHits = 0, ctTicks = 0;
  for (auto _ : state) {
    f.pShip->BeamTick();
    if (++ctTicks % ctBeamTicksPerFlush == 0) {
      state.PauseTiming();
      for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) ctHits += rd.slTarget == (SLONG)f.penVictim->en_ulID;
      f.pwo->RunTick();
      _pRecorder->Clear();
      state.ResumeTiming();
    }
  }
  for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) ctHits += rd.slTarget == (SLONG)f.penVictim->en_ulID;
  state.counters["entities"] = (double)f.pwo->EntityCount();
  state.counters["hits_per_tick"] = benchmark::Counter((double)ctHits, benchmark::Counter::kAvgIterations);
  f.pwo.reset();
  _pRecorder->Clear();
}
BENCHMARK(BM_BeamTick)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A loop of three markers, each segment 0.001 s: every tick takes the next segment.
void BM_FlightTickWithAnAdvance(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pRecorder->Clear();
  std::unique_ptr<CWorld> pwo = vl_bench::MakeBoxFloor();
  CPyramidSpaceShipMarker *apsm[3];
  const FLOAT3D av[3] = {FLOAT3D(0, 300, 0), FLOAT3D(100, 320, -100), FLOAT3D(-100, 310, -100)};
  for (INDEX i = 0; i < 3; i++) {
    apsm[i] = vl::OfClass<CPyramidSpaceShipMarker>(
        pwo->CreateEntity_t(CPlacement3D(av[i], ANGLE3D(30.0f * i, 10, 0)), CTFileName("Classes\\PyramidSpaceShipMarker.ecl")));
    apsm[i]->m_fDeltaTime = 0.001f;
    apsm[i]->m_fRotationSpeed = 2.0f * i;
  }
  for (INDEX i = 0; i < 3; i++) {
    apsm[i]->m_penTarget = apsm[(i + 1) % 3];
    apsm[i]->Initialize();
  }
  auto *pShip = vl::OfClass<CPyramidSpaceShip>(pwo->CreateEntity_t(plShip, CTFileName("Classes\\PyramidSpaceShip.ecl")));
  pShip->Initialize();
  for (INDEX i = 0; i < 10; i++) pwo->RunTick();
  pShip->StartPath(apsm[0]);
  INDEX ctAdvances = 0;
  for (auto _ : state) {
    // The segment is over: this tick's DoMoving takes the next one.
    pShip->m_tmSegmentStart = (FLOAT)_pTimer->CurrentTick() - 1.0f;
    CEntity *penBefore = pShip->m_penTarget;
    pShip->PreMoving();
    pShip->DoMoving();
    pShip->PostMoving();
    ctAdvances += pShip->m_penTarget.ep_pen != penBefore;
  }
  if (!pShip->m_bMoving) state.SkipWithError("the ship stopped flying");
  state.counters["advances_per_tick"] = benchmark::Counter((double)ctAdvances, benchmark::Counter::kAvgIterations);
  pwo.reset();
  _pRecorder->Clear();
}
BENCHMARK(BM_FlightTickWithAnAdvance)->Unit(benchmark::kNanosecond)->Repetitions(5);

// Where the level's player marker stands, as the host joins her there.
const CPlacement3D plAva(FLOAT3D(0, 0, 20), ANGLE3D(0, 0, 0));
constexpr INDEX ctUntimedTicks = 200;  // the street's first pair of buildings
constexpr INDEX ctTimedTicks = 1200;   // 60 s of 0.05 s ticks

void BM_FinalBossLevelForAMinute(benchmark::State &state) {
  vl_bench::SetUpEngine();
  const InputScript is = LoadInputScript_t("Levels\\FinalBoss.input");
  INDEX ctBeamHits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    _pRecorder->Clear();
    StartNewSession();
    std::unique_ptr<CWorld> pwo = vl_bench::LoadLevelAnew("Levels\\FinalBoss.lvl");
    vl_bench::ScriptedPlay sp(is, vl_bench::JoinAva(plAva));
    const ULONG ulShip = pwo->EntityWithName("Ship")->en_ulID;
    for (INDEX iTick = _pTimer->tm_iTick + 1, iLast = iTick + ctUntimedTicks + ctTimedTicks - 1; iTick <= iLast; iTick++) {
      if (iTick == ctUntimedTicks + 1) state.ResumeTiming();
      sp.Tick(*pwo, iTick);
    }
    state.PauseTiming();
    for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) ctBeamHits += rd.slInflictor == (SLONG)ulShip;
    _pShell->Execute("ctl_bFire=0; ctl_bMoveForward=0; ctl_bUse=0; cht_bGod=0; cht_bKillFinalBoss=0;");
    _pNetwork->LeavePlayer(0);
    pwo.reset();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  state.counters["beam_hits"] = benchmark::Counter((double)ctBeamHits, benchmark::Counter::kAvgIterations);
  state.counters["game_second"] = benchmark::Counter((double)state.iterations() * ctTimedTicks / 20.0,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FinalBossLevelForAMinute)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace
