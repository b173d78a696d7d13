// The carriers' look-out: 50 women who carry kamikazes and sixteen players, the carriers' PreMoving of one
// tick (the drop rule, then the engine's). Out of their drop range every player costs a distance. Within
// it in sight, every carrier lets her kamikaze go in the tick measured (each is given a new one, and the
// headmen taken away, between the ticks). Within it behind a wall every player also costs a ray and no
// carrier ever drops, so each tick pays it all again; in the half and half, half of them stand out of
// range.
#include "BenchLevel.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Enemies/Roster/Woman.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr INDEX ctCarriers = 50;
constexpr INDEX ctPlayers = CNetworkLibrary::MaxPlayers;

enum Arrangement : INDEX { ARR_OUTSIDE = 0, ARR_INSIDE_IN_SIGHT = 1, ARR_INSIDE_BEHIND_A_WALL = 2, ARR_HALF_AND_HALF = 3 };

// The players in a block west of a wall along the z axis (or of where it would stand); carriers east of
// it, within 40 m of every player, or beyond 60 m of all of them.
struct CarrierWorld {
  std::unique_ptr<CWorld> pwo;
  std::vector<CWoman *> apenCarriers;
};
CarrierWorld MakeCarriers(Arrangement arr) {
  CarrierWorld cw;
  cw.pwo = vl_bench::MakeBoxFloor();
  if (arr != ARR_INSIDE_IN_SIGHT) vl_bench::AddBoxBrush(*cw.pwo, {{FLOATaabbox3D(FLOAT3D(-1, 0, -50), FLOAT3D(1, 50, 50)), 0}});
  for (INDEX i = 0; i < ctCarriers; i++) {
    const BOOL bInside = arr == ARR_INSIDE_IN_SIGHT || arr == ARR_INSIDE_BEHIND_A_WALL || (arr == ARR_HALF_AND_HALF && i % 2 == 0);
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
  const auto arr = (Arrangement)state.range(0);
  CarrierWorld cw = MakeCarriers(arr);
  if (arr != ARR_INSIDE_IN_SIGHT) cw.pwo->RunTick();
  size_t ctDropped = 0;
  for (auto _ : state) {
    {
      CWorld::Step step(cw.pwo.get());
      for (CWoman *pen : cw.apenCarriers) pen->PreMoving();
    }
    if (arr != ARR_INSIDE_IN_SIGHT) continue;
    state.PauseTiming();
    {
      CWorld::Step step(cw.pwo.get());
      for (const CRecordedEntity &re : _pRecorder->rec_aeCreated) {
        CEntity *pen = cw.pwo->EntityFromID((ULONG)re.slID);
        if (pen != nullptr && pen->IsOfClass(vl::names::Headman)) {
          pen->Destroy();
          ctDropped++;
        }
      }
      for (CWoman *pen : cw.apenCarriers) pen->AttachKamikaze();
    }
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  INDEX ctCarrying = 0;
  for (CWoman *pen : cw.apenCarriers) ctCarrying += pen->m_bKamikazeAttached != FALSE;
  state.counters["carrying"] = (double)ctCarrying;
  state.counters["dropped_per_tick"] = (double)ctDropped / (double)state.iterations();
  _pRecorder->Clear();
  cw.pwo.reset();
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
}
BENCHMARK(BM_PreMovingOf50CarriersWith16Players)
    ->ArgName("arrangement")
    ->Arg(ARR_OUTSIDE)
    ->Arg(ARR_INSIDE_IN_SIGHT)
    ->Arg(ARR_INSIDE_BEHIND_A_WALL)
    ->Arg(ARR_HALF_AND_HALF)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
