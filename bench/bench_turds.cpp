// A tick of four stationary turd launchers firing at their limit, some 400 turds alive between them, in
// flight and stuck to the boxed floor as stains. Each repetition fills the level anew and times 20 ticks.
#include "BenchLevel.h"
#include <Vorlund/Projectiles/ShitgunStationery.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<CWorld> MakeLevel() {
  auto pwo = vl_bench::MakeBoxFloor();
  auto *penTarget = static_cast<CMovableModelEntity *>(
      pwo->CreateEntity(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), &CMovableModelEntity_DLLClass));
  penTarget->InitAsModel();
  penTarget->SetCollisionFlags(ECF_MODEL);
  penTarget->SetHealth(1e9f);
  // The lob's flight time comes from the gravity of player 0: the target stands in its slot.
  _pNetwork->SetPlayerEntity(0, penTarget);
  for (INDEX i = 0; i < 4; i++) {
    const CPlacement3D pl(FLOAT3D(i % 2 == 0 ? -60.0f : 60.0f, 2, i < 2 ? -30.0f : 30.0f), ANGLE3D(0, 0, 0));
    auto *pen = static_cast<CShitgunStationery *>(pwo->CreateEntity_t(pl, CTFileName("Classes\\ShitgunStationery.ecl")));
    pen->m_bTargetToPlayer = FALSE;
    pen->m_penTarget = penTarget;
    pen->m_fFireRate = 0.1f;
    pen->m_fRandomSpread = 25.0f;
    pen->m_iMaxTurds = 100;
    pen->Initialize();
    pen->SendEvent(EStart());
  }
  return pwo;
}

INDEX LiveTurds(CWorld &wo) {
  INDEX ct = 0;
  wo.ForEachEntity([&](CEntity *pen) {
    if (auto *penLauncher = dynamic_cast<CShitgunStationery *>(pen)) ct += penLauncher->m_iLiveTurds;
  });
  return ct;
}

void BM_TickOfFourTurdLaunchersAtTheirLimit(benchmark::State &state) {
  vl_bench::SetUpEngine();
  INDEX ctTurds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    _pRecorder->Clear();
    auto pwo = MakeLevel();
    // Until each launcher has its hundred out: a turd lasts some 15 s, its launcher fires ten a second.
    pwo->RunTicks(240);
    ctTurds = LiveTurds(*pwo);
    state.ResumeTiming();
    for (INDEX i = 0; i < 20; i++) pwo->RunTick();
    state.PauseTiming();
    _pNetwork->SetPlayerEntity(0, nullptr);
    pwo.reset();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  state.counters["turds"] = (double)ctTurds;
  state.counters["tick"] = benchmark::Counter((double)state.iterations() * 20, benchmark::Counter::kIsRate |
                                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickOfFourTurdLaunchersAtTheirLimit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace
