#pragma once
// One frame as one player sees it, with many entities 5 to 60 m in front of her: one RenderGameView with
// the HUD off and the recorder's particle and draw lists off, as a game's frame draws: only the counts go
// on. Reported per frame beside the time: the particle primitives drawn, and the entities.
#include "BenchLevel.h"
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <vector>

namespace vl_bench {

constexpr FLOAT VIEWER_Z = 45.0f;  // the player stands near the floor's far wall and looks down -z

// The place is where the entity stands on the floor; the entity is placed there and started.
using PlaceEntity = std::function<CEntity *(CWorld &wo, const FLOAT3D &vOnFloor, INDEX i)>;

// The entities are spread over a fan in front of her, 5 to 60 m away and across half the distance either
// side; the ticks run before the frame, and each of them is still there at it.
inline void RunViewFrame(benchmark::State &state, INDEX ctEntities, INDEX ctTicksBefore, const PlaceEntity &fnPlace) {
  SetUpEngine();
  std::unique_ptr<CWorld> pwo = MakeBoxFloor();
  CPlayerCharacter pc;
  pc.pc_strName = "Ava";
  pc.pc_aubGUID[0] = 1;
  auto *ppl = static_cast<CPlayer *>(
      _pNetwork->JoinPlayer_t(0, pc, CPlacement3D(FLOAT3D(0, 0, VIEWER_Z), ANGLE3D(0, 0, 0)), TRUE));
  pwo->RunTicks(10);
  if (!(ppl->m_ulPlayerFlags & PLF_INITIALIZED)) {
    state.SkipWithError("the player did not start up");
    return;
  }
  std::vector<CEntityPointer> apen;
  for (INDEX i = 0; i < ctEntities; i++) {
    const FLOAT fAway = 5.0f + 55.0f * (FLOAT)((i * 37) % ctEntities) / (FLOAT)(ctEntities - 1);
    const FLOAT fAcross = fAway * 0.5f * ((FLOAT)((i * 61) % 101) / 50.0f - 1.0f);
    apen.emplace_back(fnPlace(*pwo, FLOAT3D(fAcross, 0.0f, VIEWER_Z - fAway), i));
  }
  pwo->RunTicks(ctTicksBefore);
  INDEX ctLasted = 0;
  for (const CEntityPointer &pen : apen) ctLasted += pen.ep_pen->IsDeleted() ? 0 : 1;
  if (ctLasted != ctEntities) {
    state.SkipWithError(("only " + std::to_string(ctLasted) + " entities lasted to the frame").c_str());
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
  state.counters["entities"] = (double)ctLasted;
  _pRecorder->rec_bParticles = TRUE;
  _pRecorder->rec_bDraws = TRUE;
  hud_bShowAll = 1;
  _pNetwork->SetPlayerEntity(0, nullptr);
  apen.clear();
  pwo.reset();
  _pClassLibrary->ReleaseClasses();
}

}  // namespace vl_bench
