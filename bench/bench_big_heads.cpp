// Big heads going for players: 50 of them on rings 9 m around 4 players who stand apart on the
// benchmarks' floor of 200 brush boxes, within the 10 m the heads sense. Each head walks up to its
// player and says its name within reach; a head that has said it is put back on its ring and made to
// listen again between the ticks, outside the time, so that the ticks measured are ones of heads on
// their way. One iteration is one world tick, after a warm-up of 5 game seconds in which heads must
// have walked and spoken.
#include "BenchLevel.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Enemies/Special/BigHead.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr INDEX ctHeads = 50;
constexpr INDEX ctPlayers = 4;
constexpr INDEX ctTicksPerSecond = 20;
constexpr INDEX ctWarmUpTicks = 5 * ctTicksPerSecond;
constexpr INDEX ctMeasuredTicks = 20 * ctTicksPerSecond;
constexpr FLOAT fRing = 9.0f;
constexpr INDEX ctSpawnTicks = 10;

struct HeadWorld {
  std::unique_ptr<CWorld> pwo;
  std::vector<CBigHead *> apenHeads;
  std::vector<CPlacement3D> aplStarts;
};

// The players stand in a row along x, 40 m apart.
CPlacement3D PlayerPlacement(INDEX i) { return CPlacement3D(FLOAT3D(-60.0f + i * 40.0f, 0, 0), ANGLE3D(0, 0, 0)); }

HeadWorld MakeHeads() {
  HeadWorld hw;
  hw.pwo = vl_bench::MakeBoxFloor();
  CWorld &wo = *hw.pwo;
  wo.CreateEntity_t(CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)),
                    CTFileName(CTString("Classes\\") + vl::names::MusicHolder + ".ecl"))
      ->Initialize();
  // The players spawn at the start and are then put in their places, before any head looks for them.
  vl_bench::JoinPlayers(ctPlayers, PlayerPlacement);
  for (INDEX i = 0; i < ctSpawnTicks; i++) wo.RunTick();
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->GetPlayerEntity(i)->Teleport(PlayerPlacement(i), FALSE);
  const CTFileName fnmHead(CTString("Classes\\") + vl::names::BigHead + ".ecl");
  for (INDEX i = 0; i < ctHeads; i++) {
    const INDEX iPlayer = i % ctPlayers;
    const FLOAT aAround = 360.0f * (FLOAT)(i / ctPlayers) / (FLOAT)((ctHeads + ctPlayers - 1) / ctPlayers);
    const FLOAT3D vPlayer = PlayerPlacement(iPlayer).pl_PositionVector;
    const FLOAT3D vAt = vPlayer + FLOAT3D(Sin(aAround), 0, Cos(aAround)) * fRing;
    const CPlacement3D pl(vAt, ANGLE3D(aAround, 0, 0));
    auto *pen = vl::OfClass<CBigHead>(wo.CreateEntity_t(pl, fnmHead));
    pen->m_bhtType = (BigHeadType)(i % 3);
    pen->m_fnmNameSound = CTFileName("Sounds\\Bench\\Name.wav");
    pen->Initialize();
    hw.apenHeads.push_back(pen);
    hw.aplStarts.push_back(pl);
  }
  return hw;
}

// A head that has said its name goes back to its ring, listening. How many did.
INDEX SendBackThoseThatSpoke(HeadWorld &hw) {
  INDEX ctSpoke = 0;
  for (size_t i = 0; i < hw.apenHeads.size(); i++) {
    CBigHead *pen = hw.apenHeads[i];
    if (pen->m_tmNameSaid < 0 || pen->m_penEnemy != nullptr) continue;
    ctSpoke++;
    pen->m_tmNameSaid = -100.0f;
    pen->m_bDeaf = FALSE;
    pen->m_fSenseRange = 10.0f;
    pen->Teleport(hw.aplStarts[i], FALSE);
  }
  return ctSpoke;
}

INDEX Walking(const HeadWorld &hw) {
  INDEX ct = 0;
  for (const CBigHead *pen : hw.apenHeads) ct += pen->m_penEnemy != nullptr;
  return ct;
}

void BM_TickOf50BigHeadsWalkingTo4Players(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pNetwork->ClearSessionProperties();
  _pRecorder->Clear();
  HeadWorld hw = MakeHeads();
  CWorld &wo = *hw.pwo;
  INDEX ctSpokeInWarmUp = 0, ctWalkingInWarmUp = 0;
  for (INDEX i = 0; i < ctWarmUpTicks; i++) {
    wo.RunTick();
    ctWalkingInWarmUp = std::max(ctWalkingInWarmUp, Walking(hw));
    ctSpokeInWarmUp += SendBackThoseThatSpoke(hw);
    _pRecorder->Clear();
  }
  if (ctWalkingInWarmUp == 0) state.SkipWithError("no head went for a player in the warm-up");
  if (ctSpokeInWarmUp == 0) state.SkipWithError("no head said its name in the warm-up");
  INDEX ctSpoke = 0, ctWalking = 0;
  for (auto _ : state) {
    wo.RunTick();
    state.PauseTiming();
    ctWalking += Walking(hw);
    ctSpoke += SendBackThoseThatSpoke(hw);
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  const auto PerTick = benchmark::Counter::kAvgIterations;
  state.counters["heads_walking"] = benchmark::Counter((double)ctWalking, PerTick);
  state.counters["names_said_per_tick"] = benchmark::Counter((double)ctSpoke, PerTick);
  state.counters["entities"] = (double)wo.EntityCount();
  hw.apenHeads.clear();
  hw.pwo.reset();
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  _pRecorder->Clear();
}
BENCHMARK(BM_TickOf50BigHeadsWalkingTo4Players)
    ->Iterations(ctMeasuredTicks)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
