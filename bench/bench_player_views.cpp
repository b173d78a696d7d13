// The views of a full session: sixteen players in the boxed room, each with a third-person view and an
// alternative view, positioned as one tick positions them (5 rays for the one, 10 for the other); and
// the same tick with each player's animator at its work as the players walk, run, strafe and turn.
#include "BenchLevel.h"
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/View/PlayerView.h>
#include <benchmark/benchmark.h>
#include <iterator>
#include <memory>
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

// Sixteen players spread over the room, some near its walls so that rays meet them, each with its two
// views.
struct Session {
  static CPlacement3D PlaceOf(INDEX i) {
    return CPlacement3D(FLOAT3D(-95.0f + FLOAT(i % 8) * 27.0f, 0, -45.0f + FLOAT(i / 8) * 88.0f), ANGLE3D(FLOAT(i) * 45.0f, 0, 0));
  }

  std::unique_ptr<CWorld> pwo;
  std::vector<CPlayer *> appl;
  std::vector<CPlayerView *> appv;

  Session() {
    vl_bench::SetUpEngine();
    pwo = vl_bench::MakeBoxFloor();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
      CPlayerCharacter pc;
      pc.pc_strName = "Player";
      pc.pc_aubGUID[0] = UBYTE(i + 1);
      auto *ppl = static_cast<CPlayer *>(_pNetwork->JoinPlayer_t(i, pc, PlaceOf(i), i == 0));
      appl.push_back(ppl);
      appv.push_back(MakeView(*ppl, VT_3RDPERSONVIEW));
      appv.push_back(MakeView(*ppl, VT_PLAYERALTERNATIVE));
    }
    // With no start marker in the room each player starts up at the origin: then taken to its place.
    pwo->RunTicks(5);
    for (INDEX i = 0; i < (INDEX)appl.size(); i++) appl[i]->Teleport(PlaceOf(i), FALSE);
    pwo->RunTicks(5);
  }
  ~Session() {
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
  void PositionViews() {
    for (CPlayerView *ppv : appv) ppv->SetCameraPosition();
  }
};

void BM_PositionTheViewsOf16Players(benchmark::State &state) {
  Session s;
  for (auto _ : state) {
    s.PositionViews();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)s.appv.size());
}
BENCHMARK(BM_PositionTheViewsOf16Players)->Unit(benchmark::kMicrosecond);

// What a player wants and does this tick: a walk, a run, a strafe, a run back or a turn on the spot.
struct Gait {
  FLOAT3D vWish;
  FLOAT fHeading;
};
const Gait _agGaits[] = {
  {.vWish = FLOAT3D(0, 0, -4), .fHeading = 0},
  {.vWish = FLOAT3D(0, 0, -10), .fHeading = 0},
  {.vWish = FLOAT3D(6, 0, 0), .fHeading = 0},
  {.vWish = FLOAT3D(0, 0, 8), .fHeading = 0},
  {.vWish = FLOAT3D(0, 0, 0), .fHeading = 90},
};

// The whole tick of the views and the animators: each animator chooses its legs and body, banks and
// keeps its soft eyes as the player moves, then the views are positioned.
void BM_ViewsAndAnimatorsOf16PlayersOneTick(benchmark::State &state) {
  Session s;
  std::vector<CPlayerAnimator *> appa;
  for (INDEX i = 0; i < (INDEX)s.appl.size(); i++) {
    CPlayer &pl = *s.appl[i];
    const Gait &g = _agGaits[i % std::size(_agGaits)];
    pl.en_vDesiredTranslationRelative = g.vWish;
    pl.en_vCurrentTranslationAbsolute = g.vWish * !pl.GetRotationMatrix();
    pl.en_aDesiredRotationRelative = ANGLE3D(g.fHeading, 0, 0);
    if (CPlayerAnimator *ppa = pl.GetPlayerAnimator()) appa.push_back(ppa);
  }
  if (appa.size() != s.appl.size()) {
    state.SkipWithError("a player has no animator");
    return;
  }
  for (auto _ : state) {
    for (CPlayerAnimator *ppa : appa) {
      ppa->AnimatePlayer();
      ppa->AnimateBanking();
      ppa->AnimateSoftEyes();
    }
    s.PositionViews();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)s.appl.size());
}
BENCHMARK(BM_ViewsAndAnimatorsOf16PlayersOneTick)->Unit(benchmark::kMicrosecond);

}  // namespace
