// Scripted players: sixteen players each running round its own loop of four "Run" markers, as a level's
// chains move a full session, timed as the world's whole tick and as the players' auto steering alone;
// and a chain of two markers that lead to each other with nothing that waits, timed until the bound on
// such a loop ends it.
#include "BenchLevel.h"
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Player/Player.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

CPlacement3D PlaceOf(INDEX i) {
  return CPlacement3D(FLOAT3D(-95.0f + FLOAT(i % 8) * 27.0f, 0, -45.0f + FLOAT(i / 8) * 88.0f), ANGLE3D(0, 0, 0));
}

CPlayerActionMarker *Marker(CWorld &wo, const FLOAT3D &vPos, PlayerAutoAction paa) {
  auto *pam = static_cast<CPlayerActionMarker *>(
      wo.CreateEntity_t(CPlacement3D(vPos, ANGLE3D(0, 0, 0)), CTFileName("Classes\\PlayerActionMarker.ecl")));
  pam->m_paaAction = paa;
  pam->Initialize();
  return pam;
}

// The session, every player started up at its place.
struct Session {
  std::unique_ptr<CWorld> pwo;
  std::vector<CPlayer *> appl;

  explicit Session(INDEX ctPlayers) {
    vl_bench::SetUpEngine();
    pwo = vl_bench::MakeBoxFloor();
    _pTimer->tm_iTick = 0;
    for (INDEX i = 0; i < ctPlayers; i++) {
      CPlayerCharacter pc;
      pc.pc_strName = "Player";
      pc.pc_aubGUID[0] = UBYTE(i + 1);
      appl.push_back(static_cast<CPlayer *>(_pNetwork->JoinPlayer_t(i, pc, PlaceOf(i), i == 0)));
    }
    pwo->RunTicks(5);
    for (INDEX i = 0; i < (INDEX)appl.size(); i++) appl[i]->Teleport(PlaceOf(i), FALSE);
    pwo->RunTicks(2);
  }
  ~Session() {
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
  static void Start(CPlayer &pl, CPlayerActionMarker *pam) {
    EAutoAction eAction;
    eAction.penStartMarker = pam;
    pl.SendEvent(eAction);
  }
  // Each player on a square of "Run" markers 8 m a side round its place, the last leading to the first.
  void RunRounds() {
    const FLOAT3D avCorners[] = {FLOAT3D(-4, 0, -4), FLOAT3D(4, 0, -4), FLOAT3D(4, 0, 4), FLOAT3D(-4, 0, 4)};
    for (INDEX i = 0; i < (INDEX)appl.size(); i++) {
      std::vector<CPlayerActionMarker *> apam;
      for (const FLOAT3D &v : avCorners) apam.push_back(Marker(*pwo, PlaceOf(i).pl_PositionVector + v, PAA_RUN));
      for (size_t j = 0; j < apam.size(); j++) apam[j]->m_penTarget = apam[(j + 1) % apam.size()];
      Start(*appl[i], apam[0]);
    }
    // Under way, some at a corner already.
    pwo->RunTicks(30);
  }
};

void BM_TickOf16PlayersRunningTheirChains(benchmark::State &state) {
  Session s(CNetworkLibrary::MaxPlayers);
  s.RunRounds();
  for (auto _ : state) s.pwo->RunTick();
  for (CPlayer *ppl : s.appl) {
    if (ppl->m_penCurrentActionMarker == nullptr) state.SkipWithError("a chain ended");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickOf16PlayersRunningTheirChains)->Unit(benchmark::kMicrosecond);

// The per-tick steering of the sixteen, as their actions are applied, without the rest of the tick.
void BM_AutoSteeringOf16Players(benchmark::State &state) {
  Session s(CNetworkLibrary::MaxPlayers);
  s.RunRounds();
  const CPlayerAction pa;
  for (auto _ : state) {
    for (CPlayer *ppl : s.appl) ppl->AutoActions(pa);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)s.appl.size());
}
BENCHMARK(BM_AutoSteeringOf16Players)->Unit(benchmark::kMicrosecond);

// Two markers naming each other, neither of which waits: the chain passes a thousand markers and ends.
void BM_ALoopWithoutAWaitUntilItEnds(benchmark::State &state) {
  Session s(1);
  CPlayerActionMarker *pamA = Marker(*s.pwo, FLOAT3D(0, 0, 0), PAA_TAKEWEAPONS);
  CPlayerActionMarker *pamB = Marker(*s.pwo, FLOAT3D(0, 0, 0), PAA_GIVEWEAPONS);
  pamA->m_penTarget = pamB;
  pamB->m_penTarget = pamA;
  CPlayer &pl = *s.appl[0];
  for (auto _ : state) {
    Session::Start(pl, pamA);
    if (pl.m_penCurrentActionMarker != nullptr) state.SkipWithError("the loop did not end");
    // The bound counts the markers of a tick.
    state.PauseTiming();
    s.pwo->RunTick();
    _pRecorder->rec_astrWarnings.clear();
    _pRecorder->rec_awWarnings.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ALoopWithoutAWaitUntilItEnds)->Unit(benchmark::kMicrosecond);

}  // namespace
