// The blocker's pass among 1,000 and 10,000 entities: a quarter enemies, a quarter movable models, 16
// players and the rest markers, on a grid over the benchmarks' floor, with all three kinds switched on
// and a radius that takes in about half of them. One iteration is one pass (PushAll), its impulses
// recorded and the list cleared as the host does after each tick. Then the class test it makes three
// times per entity: a hit at depth and a miss, against the name-by-name walk it replaced.
#include "BenchLevel.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/CutScenes/PlayerBlocker.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr INDEX ctPlayers = 16;

struct BlockerWorld {
  std::unique_ptr<CWorld> pwo;
  CPlayerBlocker *pen = nullptr;
};

CTFileName ClassFile(const char *strName) { return CTFileName(CTString("Classes\\") + strName + ".ecl"); }

BlockerWorld MakeField(INDEX ctEntities, FLOAT fRadius = 60) {
  vl_bench::SetUpEngine();
  BlockerWorld bw;
  bw.pwo = vl_bench::MakeBoxFloor();
  CWorld &wo = *bw.pwo;
  const INDEX ctSide = (INDEX)std::ceil(std::sqrt((double)ctEntities));
  auto at = [&](INDEX i) {
    return CPlacement3D(FLOAT3D(-95.0f + 190.0f * (i % ctSide) / ctSide, 0, -45.0f + 90.0f * (i / ctSide) / ctSide),
                        ANGLE3D(0, 0, 0));
  };
  vl_bench::JoinPlayers(ctPlayers, at);
  const CTFileName fnmEnemy = ClassFile(vl::names::Headman), fnmMovable = ClassFile("MovableModel"),
                   fnmMarker = ClassFile(vl::names::Marker);
  // Made, not started: the pass reads only their classes and positions.
  for (INDEX i = ctPlayers; i < ctEntities; i++) {
    const CTFileName &fnm = i % 4 == 0 ? fnmEnemy : i % 4 == 1 ? fnmMovable : fnmMarker;
    wo.CreateEntity_t(at(i), fnm);
  }
  bw.pen = vl::OfClass<CPlayerBlocker>(wo.CreateEntity_t(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                                                         ClassFile("PlayerBlocker")));
  bw.pen->m_bBlockEnemies = TRUE;
  bw.pen->m_bBlockMovables = TRUE;
  bw.pen->m_rFalloff = fRadius;
  bw.pen->Initialize();
  return bw;
}

void BM_BlockerPass(benchmark::State &state) {
  BlockerWorld bw = MakeField((INDEX)state.range(0));
  size_t ctImpulses = 0;
  for (auto _ : state) {
    bw.pen->PushAll();
    ctImpulses += _pRecorder->rec_aiImpulses.size();
    _pRecorder->rec_aiImpulses.clear();
  }
  state.counters["impulses"] = benchmark::Counter((double)ctImpulses / (double)state.iterations());
  state.counters["us_per_1000"] = benchmark::Counter((double)state.range(0) / 1000.0,
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed((int64_t)state.iterations() * state.range(0));
}
BENCHMARK(BM_BlockerPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same pass with nobody inside: what the pass costs without the engine's impulses.
void BM_BlockerPassNobodyInside(benchmark::State &state) {
  BlockerWorld bw = MakeField((INDEX)state.range(0), 0.5f);
  for (auto _ : state) bw.pen->PushAll();
  if (!_pRecorder->rec_aiImpulses.empty()) state.SkipWithError("somebody was inside");
  state.counters["us_per_1000"] = benchmark::Counter((double)state.range(0) / 1000.0,
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BlockerPassNobodyInside)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The test as it was: every record of the chain compared by its name.
BOOL NameByName(const CEntity &en, const char *strClassName) {
  for (const CDLLEntityClass *pdec = en.GetClass(); pdec != nullptr; pdec = pdec->dec_pdecBase) {
    if (std::strcmp(pdec->dec_strName, strClassName) == 0) return TRUE;
  }
  return FALSE;
}

// A roster enemy's chain: the enemy, the enemy base, then the engine's bases; "MovableEntity" is three
// records down, "Player" on none of them.
template <bool bRecords> void ClassTest(benchmark::State &state, const char *strClass, BOOL bExpected) {
  vl_bench::SetUpEngine();
  auto pwo = vl_bench::MakeBoxFloor();
  const CEntity *pen = pwo->CreateEntity_t(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), ClassFile(vl::names::Headman));
  benchmark::DoNotOptimize(pen);
  BOOL bAll = TRUE;
  for (auto _ : state) {
    const BOOL b = bRecords ? pen->IsDerivedFromClass(strClass) : NameByName(*pen, strClass);
    benchmark::DoNotOptimize(b);
    bAll &= b == bExpected;
  }
  if (!bAll) state.SkipWithError("the class test gave another answer");
}
void BM_IsDerivedFromClass_HitAtDepth(benchmark::State &state) { ClassTest<true>(state, vl::names::MovableEntity, TRUE); }
void BM_IsDerivedFromClass_Miss(benchmark::State &state) { ClassTest<true>(state, vl::names::Player, FALSE); }
// By a record's own name, as vl::DerivedOf asks: the enemy base, one record down.
void BM_IsDerivedFromClass_RecordsName(benchmark::State &state) { ClassTest<true>(state, vl::names::EnemyBase, TRUE); }
BENCHMARK(BM_IsDerivedFromClass_RecordsName);
void BM_NameByName_HitAtDepth(benchmark::State &state) { ClassTest<false>(state, vl::names::MovableEntity, TRUE); }
void BM_NameByName_Miss(benchmark::State &state) { ClassTest<false>(state, vl::names::Player, FALSE); }
BENCHMARK(BM_IsDerivedFromClass_HitAtDepth);
BENCHMARK(BM_IsDerivedFromClass_Miss);
BENCHMARK(BM_NameByName_HitAtDepth);
BENCHMARK(BM_NameByName_Miss);

}  // namespace
