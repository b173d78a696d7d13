// One frame of a busy fight as one player sees it: 1,000 basic effects 5 to 60 m in front of the player,
// one in ten an explosion's debris, the rest the smoke of explosions, dust falls and bullet stains with
// their spray, all started half a second before the frame. One RenderGameView with the HUD off and the
// recorder's particle and draw lists off, as a game's frame draws: only the counts go on. Reported per
// frame beside the time: the particle primitives drawn.
#include "BenchLevel.h"
#include <Vorlund/Effects/BasicEffect.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr INDEX CT_EFFECTS = 1000;
constexpr FLOAT PLAYER_Z = 45.0f;  // the player stands near the floor's far wall and looks down -z

BasicEffectType KindOf(INDEX i) {
  if (i % 10 == 0) return BEF_EXPLOSION_DEBRIS;
  switch (i % 3) {
    case 0: return BEF_EXPLOSION_SMOKE;
    case 1: return BEF_DUSTFALL;
    default: return BEF_BULLETSTAINSTONE;
  }
}

void BM_ParticleFrame(benchmark::State &state) {
  vl_bench::SetUpEngine();
  std::unique_ptr<CWorld> pwo = vl_bench::MakeBoxFloor();
  CPlayerCharacter pc;
  pc.pc_strName = "Ava";
  pc.pc_aubGUID[0] = 1;
  auto *ppl = static_cast<CPlayer *>(
      _pNetwork->JoinPlayer_t(0, pc, CPlacement3D(FLOAT3D(0, 0, PLAYER_Z), ANGLE3D(0, 0, 0)), TRUE));
  pwo->RunTicks(10);
  if (!(ppl->m_ulPlayerFlags & PLF_INITIALIZED)) {
    state.SkipWithError("the player did not start up");
    return;
  }
  // Spread over a fan in front of her: 5 to 60 m away, across half the distance either side. Stains lie
  // on the floor, the rest stand a little above it.
  std::vector<CEntityPointer> apenEffects;
  for (INDEX i = 0; i < CT_EFFECTS; i++) {
    const FLOAT fAway = 5.0f + 55.0f * (FLOAT)((i * 37) % CT_EFFECTS) / (FLOAT)(CT_EFFECTS - 1);
    const FLOAT fAcross = fAway * 0.5f * ((FLOAT)((i * 61) % 101) / 50.0f - 1.0f);
    const BasicEffectType bet = KindOf(i);
    const BOOL bStain = bet == BEF_BULLETSTAINSTONE;
    const CPlacement3D pl(FLOAT3D(fAcross, bStain ? 0.0f : 1.0f, PLAYER_Z - fAway), ANGLE3D(0, 0, 0));
    CEntity *pen = pwo->CreateEntity_t(pl, CTFileName("Classes\\BasicEffect.ecl"));
    ESpawnEffect e;
    e.betType = bet;
    e.vNormal = FLOAT3D(0, 1, 0);
    e.vDirection = FLOAT3D(0, 0, -1);
    // A bullet stain's stretch is its spray's direction; the others' their size.
    e.vStretch = bStain ? FLOAT3D(0, 1, 0) : FLOAT3D(1, 1, 1);
    pen->Initialize(e);
    apenEffects.emplace_back(pen);
  }
  // Half a second on: the debris flies, the smoke rises, the stains spray.
  pwo->RunTicks(10);
  INDEX ctEffects = 0;
  for (const CEntityPointer &pen : apenEffects) ctEffects += pen.ep_pen->IsDeleted() ? 0 : 1;
  if (ctEffects != CT_EFFECTS) {
    state.SkipWithError(("only " + std::to_string(ctEffects) + " effects lasted to the frame").c_str());
    return;
  }

  hud_bShowAll = 0;
  _pTimer->tm_fLerpFactor = 0.5f;
  CDrawPort dp(1920, 1080);
  _pRecorder->Clear();
  _pRecorder->rec_bParticles = FALSE;
  _pRecorder->rec_bDraws = FALSE;
  ppl->RenderGameView(&dp, nullptr);  // warm
  const SQUAD ctBefore = _pRecorder->rec_ctParticlePrimitives;
  for (auto _ : state) ppl->RenderGameView(&dp, nullptr);
  state.counters["primitives"] =
      benchmark::Counter((double)(_pRecorder->rec_ctParticlePrimitives - ctBefore) / (double)state.iterations());
  state.counters["effects"] = (double)ctEffects;
  _pRecorder->rec_bParticles = TRUE;
  _pRecorder->rec_bDraws = TRUE;
  hud_bShowAll = 1;
  _pNetwork->SetPlayerEntity(0, nullptr);
  apenEffects.clear();
  pwo.reset();
  _pClassLibrary->ReleaseClasses();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
