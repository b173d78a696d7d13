// Armed mines in a crowded level: 50 mines among 4,950 bodies that are neither players nor enemies, about
// seven of them within each mine's sense range, so that every scan finds candidates and no mine goes off.
// The mines' share of a tick is the tick with them less the tick of the same level with bodies in their
// places; the last benchmark times the same scans made by walking the whole world, for comparison.
#include "BenchLevel.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Projectiles/Mine.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr INDEX ctEntities = 5000;
constexpr INDEX ctMines = 50;

// The floor of the shared level (one entity), then a grid of 99 x 50 places 2 m apart over it; every 99th
// place holds a mine when bMines is set, a body otherwise.
std::unique_ptr<CWorld> MakeLevel(BOOL bMines) {
  auto pwo = vl_bench::MakeBoxFloor();
  INDEX ctMinesMade = 0;
  for (INDEX i = 0; pwo->EntityCount() < ctEntities; i++) {
    const CPlacement3D pl(FLOAT3D(-98.0f + (i % 99) * 2.0f, 0, -49.0f + (i / 99) * 2.0f), ANGLE3D(0, 0, 0));
    if (bMines && ctMinesMade < ctMines && i % 99 == (i / 99) % 99) {
      pwo->CreateEntity_t(pl, CTFileName("Classes\\Mine.ecl"))->Initialize();
      ctMinesMade++;
      continue;
    }
    CEntity *pen = pwo->CreateEntity(pl, &CMovableModelEntity_DLLClass);
    pen->InitAsModel();
    pen->SetCollisionFlags(ECF_MODEL);
  }
  // Past the mines' first wait.
  pwo->RunTicks(4);
  return pwo;
}

// Two ticks a round: each mine scans once in every 0.1 s.
void TickLevel(benchmark::State &state, BOOL bMines) {
  vl_bench::SetUpEngine();
  auto pwo = MakeLevel(bMines);
  if (pwo->EntityCount() != ctEntities) state.SkipWithError("the level is not of its size");
  _pRecorder->Clear();
  for (auto _ : state) {
    pwo->RunTicks(2);
    _pRecorder->Clear();
  }
  INDEX ctArmed = 0;
  pwo->ForEachEntity([&](CEntity *pen) {
    if (auto *penMine = dynamic_cast<CMine *>(pen)) ctArmed += penMine->m_bArmed != FALSE;
  });
  if (bMines && ctArmed != ctMines) state.SkipWithError("a mine went off or is missing");
  state.counters["tick"] = benchmark::Counter((double)state.iterations() * 2, benchmark::Counter::kIsRate |
                                                                                   benchmark::Counter::kInvert);
}

void BM_TickOf50ArmedMinesAmong5000Entities(benchmark::State &state) { TickLevel(state, TRUE); }
BENCHMARK(BM_TickOf50ArmedMinesAmong5000Entities)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TickOf5000EntitiesWithoutMines(benchmark::State &state) { TickLevel(state, FALSE); }
BENCHMARK(BM_TickOf5000EntitiesWithoutMines)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The 50 scans of one 0.1 s as a walk over every entity of the world would make them.
void BM_ScansOf50MinesByWalkingTheWorld(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = MakeLevel(TRUE);
  std::vector<CMine *> apenMines;
  pwo->ForEachEntity([&](CEntity *pen) {
    if (auto *penMine = dynamic_cast<CMine *>(pen)) apenMines.push_back(penMine);
  });
  for (auto _ : state) {
    INDEX ctFound = 0;
    for (CMine *penMine : apenMines) {
      const FLOAT3D vMine = penMine->GetPlacement().pl_PositionVector;
      pwo->ForEachEntity([&](CEntity *pen) {
        if (!pen->IsDerivedFromClass(vl::names::EnemyBase) && !pen->IsDerivedFromClass(vl::names::Player)) return;
        ctFound += (pen->GetPlacement().pl_PositionVector - vMine).Length() <= penMine->m_fSenseRange;
      });
    }
    benchmark::DoNotOptimize(ctFound);
  }
  state.counters["tick"] = benchmark::Counter((double)state.iterations() * 2, benchmark::Counter::kIsRate |
                                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScansOf50MinesByWalkingTheWorld)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
