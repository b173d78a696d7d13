// The carriers' look-out: 50 women who carry kamikazes and sixteen players, the carriers' PreMoving of one
// tick (the drop rule, then the engine's). Out of their drop range every player costs a distance; within
// it behind a wall every player also costs a ray, and no carrier ever drops, so each tick pays it all
// again; in the half and half the two kinds of carrier stand side by side.
#include "BenchLevel.h"
#include <Vorlund/Enemies/Roster/Woman.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr INDEX ctCarriers = 50;
constexpr INDEX ctPlayers = CNetworkLibrary::MaxPlayers;

enum Arrangement : INDEX { ARR_OUTSIDE = 0, ARR_INSIDE_BEHIND_A_WALL = 1, ARR_HALF_AND_HALF = 2 };

// The players in a block west of a wall along the z axis; carriers east of it, within 40 m of every
// player, or beyond 60 m of all of them.
struct CarrierWorld {
  std::unique_ptr<CWorld> pwo;
  std::vector<CWoman *> apenCarriers;
};
CarrierWorld MakeCarriers(Arrangement arr) {
  CarrierWorld cw;
  cw.pwo = vl_bench::MakeBoxFloor();
  vl_bench::AddBoxBrush(*cw.pwo, {{FLOATaabbox3D(FLOAT3D(-1, 0, -50), FLOAT3D(1, 50, 50)), 0}});
  for (INDEX i = 0; i < ctCarriers; i++) {
    const BOOL bInside = arr == ARR_INSIDE_BEHIND_A_WALL || (arr == ARR_HALF_AND_HALF && i % 2 == 0);
    const FLOAT fX = (bInside ? 6.0f : 60.0f) + (FLOAT)(i % 5) * (bInside ? 2.0f : 8.0f);
    const CPlacement3D pl(FLOAT3D(fX, 0, -9.0f + (FLOAT)(i / 5) * 2.0f), ANGLE3D(90, 0, 0));
    auto *pen = static_cast<CWoman *>(cw.pwo->CreateEntity_t(pl, CTFileName("Classes\\Woman.ecl")));
    pen->m_bKamikazeCarrier = TRUE;
    pen->Initialize();
    cw.apenCarriers.push_back(pen);
  }
  vl_bench::JoinPlayers(ctPlayers, [](INDEX i) {
    return CPlacement3D(FLOAT3D(-6.0f - (FLOAT)(i % 4) * 2.0f, 0, -6.0f + (FLOAT)(i / 4) * 4.0f), ANGLE3D(0, 0, 0));
  });
  return cw;
}

// One iteration is the carriers' PreMoving of one tick.
void BM_PreMovingOf50CarriersWith16Players(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pNetwork->ClearSessionProperties();
  CarrierWorld cw = MakeCarriers((Arrangement)state.range(0));
  cw.pwo->RunTick();
  for (auto _ : state) {
    CWorld::Step step(cw.pwo.get());
    for (CWoman *pen : cw.apenCarriers) pen->PreMoving();
  }
  INDEX ctCarrying = 0;
  for (CWoman *pen : cw.apenCarriers) ctCarrying += pen->m_bKamikazeAttached != FALSE;
  state.counters["carrying"] = (double)ctCarrying;
  state.counters["created"] = (double)_pRecorder->rec_aeCreated.size();
  _pRecorder->Clear();
  cw.pwo.reset();
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
}
BENCHMARK(BM_PreMovingOf50CarriersWith16Players)
    ->ArgName("arrangement")
    ->Arg(ARR_OUTSIDE)
    ->Arg(ARR_INSIDE_BEHIND_A_WALL)
    ->Arg(ARR_HALF_AND_HALF)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
