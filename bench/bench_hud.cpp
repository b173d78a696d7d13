// One HUD pass of a player into a 1920 x 1080 recording port with the draw list off: health, armour and a
// weapon with its ammunition, a value that changes every second pass (so the jitter runs) and every cheat
// tag on. Reported per pass: the quads queued, the flushes and the heap allocations of the pass.
#include "BenchLevel.h"
#include "CountAllocations.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/HudDrawer.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

using vl_bench::_ctAllocations;

namespace {

void BM_PlayerHud(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  CPlayerCharacter pc;
  pc.pc_strName = "Ava";
  pc.pc_aubGUID[0] = 1;
  auto *ppl = static_cast<CPlayer *>(
      _pNetwork->JoinPlayer_t(0, pc, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), TRUE));
  pwo->RunTicks(10);
  auto *penWeapons = static_cast<CPlayerWeapons *>(ppl->m_penPlayerWeapons.ep_pen);
  if (!(ppl->m_ulPlayerFlags & PLF_INITIALIZED) || penWeapons == nullptr) {
    state.SkipWithError("the player did not start up");
    return;
  }
  ppl->m_fArmor = 75;
  penWeapons->m_iCurrentWeapon = WEAPON_TOMMYGUN;
  penWeapons->m_iBullets = 150;
  penWeapons->m_iMaxBullets = 500;
  _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, 1);
  cht_bGod = cht_bFly = cht_bGhost = cht_bInvisible = 1;
  cht_fTranslationMultiplier = 2;
  _pTimer->tm_fLerpFactor = 1;

  CDrawPort dp(1920, 1080);
  // One pass with the draw list on tells the flushes; the pass draws the same every time.
  _pRecorder->rec_acDraws.clear();
  DrawPlayerHud(ppl, &dp, FALSE, ppl);
  long long ctFlushesPerPass = 0;
  for (const CRecordedCall &rc : _pRecorder->rec_acDraws) ctFlushesPerPass += rc.strCall == "FlushRenderingQueue";
  _pRecorder->rec_acDraws.clear();
  // The rest with the list off, as a game's frame draws: only the counts go on.
  _pRecorder->rec_bDraws = FALSE;
  DrawPlayerHud(ppl, &dp, FALSE, ppl);  // warm

  const SQUAD ctQuadsBefore = _pRecorder->rec_ctDrawQuads;
  long long ctAllocations = 0;
  INDEX iPass = 0;
  for (auto _ : state) {
    // A health that changes every second pass keeps the jitter and the flash running.
    ppl->SetHealth((iPass++ & 2) ? 90.0f : 100.0f);
    const long long ctBefore = _ctAllocations.load(std::memory_order_relaxed);
    DrawPlayerHud(ppl, &dp, FALSE, ppl);
    ctAllocations += _ctAllocations.load(std::memory_order_relaxed) - ctBefore;
  }
  const double dPasses = (double)state.iterations();
  state.counters["quads"] = (double)(_pRecorder->rec_ctDrawQuads - ctQuadsBefore) / dPasses;
  state.counters["flushes"] = (double)ctFlushesPerPass;
  state.counters["allocations"] = (double)ctAllocations / dPasses;
  _pRecorder->rec_bDraws = TRUE;
  _pNetwork->SetPlayerEntity(0, nullptr);
}
BENCHMARK(BM_PlayerHud)->Unit(benchmark::kMicrosecond);

}  // namespace
