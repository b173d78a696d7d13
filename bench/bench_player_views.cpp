// The views of a full session: sixteen players in the boxed room, each with a third-person view and an
// alternative view, positioned as one tick positions them (5 rays for the one, 10 for the other).
#include "BenchLevel.h"
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/PlayerView.h>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

CPlayerView *MakeView(CPlayer &pl, ViewType eType) {
  auto *ppv = static_cast<CPlayerView *>(pl.CreateEntity(pl.GetPlacement(), CPlayer::CLASS_PLAYER_VIEW));
  EViewInit eInit;
  eInit.penPlayer = &pl;
  eInit.eViewType = eType;
  ppv->Initialize(eInit);
  return ppv;
}

void BM_PositionTheViewsOf16Players(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = vl_bench::MakeBoxFloor();
  std::vector<CPlayerView *> appv;
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
    CPlayerCharacter pc;
    pc.pc_strName = "Player";
    pc.pc_aubGUID[0] = UBYTE(i + 1);
    // Spread over the room, some near its walls so that rays meet them.
    const CPlacement3D pl(FLOAT3D(-95.0f + FLOAT(i % 8) * 27.0f, 0, -45.0f + FLOAT(i / 8) * 88.0f), ANGLE3D(FLOAT(i) * 45.0f, 0, 0));
    auto *ppl = static_cast<CPlayer *>(_pNetwork->JoinPlayer_t(i, pc, pl, i == 0));
    appv.push_back(MakeView(*ppl, VT_3RDPERSONVIEW));
    appv.push_back(MakeView(*ppl, VT_PLAYERALTERNATIVE));
  }
  pwo->RunTicks(10);
  for (auto _ : state) {
    for (CPlayerView *ppv : appv) ppv->SetCameraPosition();
    benchmark::ClobberMemory();
  }
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  state.SetItemsProcessed(state.iterations() * (int64_t)appv.size());
}
BENCHMARK(BM_PositionTheViewsOf16Players)->Unit(benchmark::kMicrosecond);

}  // namespace
