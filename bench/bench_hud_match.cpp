// A full HUD frame of a 16-player frag match into a 1920 x 1080 port: the drawn player owns every
// weapon with ammunition of each kind, runs all four power-ups, carries Valkor bombs and has just
// changed weapons, so the ammunition, power-up, bomb and weapon lists are all up; the player list,
// the match information, the latency and every cheat tag too. Once on the recording port with the draw
// list off (what the goal is for), once on the GL raster (the pass drawn and finished). Reported per
// pass: the quads queued, the flushes and the heap allocations of the pass.
#include "BenchLevel.h"
#include "CountAllocations.h"
#include <Engine/Render/GLRaster.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/HudDrawer.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <GL/gl.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>

using vl_bench::_ctAllocations;

namespace {

constexpr INDEX CT_PLAYERS = 16;

// The match, its players and the drawn player's inventory; nullptr when the players did not start up.
CPlayer *SetUpMatch() {
  vl_bench::SetUpEngine();
  _pNetwork->SetSessionINDEX(SP_USE_FRAGS, 1);
  _pNetwork->SetSessionINDEX(SP_FRAG_LIMIT, 50);
  _pNetwork->SetSessionINDEX(SP_TIME_LIMIT, 20);
  CPlayer *pplDrawn = nullptr;
  for (INDEX i = 0; i < CT_PLAYERS; i++) {
    CPlayerCharacter pc;
    pc.pc_strName = CTString::Format("Player%02d", (int)i);
    if (i == 0) pc.pc_strName = "Ava";
    pc.pc_aubGUID[0] = (UBYTE)(i + 1);
    auto *ppl = static_cast<CPlayer *>(
        _pNetwork->JoinPlayer_t(i, pc, CPlacement3D(FLOAT3D(3.0f * i, 0, 0), ANGLE3D(0, 0, 0)), i == 0));
    if (i == 0) pplDrawn = ppl;
  }
  _pwoCurrentWorld->RunTicks(10);
  for (INDEX i = 0; i < CT_PLAYERS; i++) {
    auto *ppl = static_cast<CPlayer *>(_pNetwork->GetPlayerEntity(i));
    if (ppl == nullptr || !(ppl->m_ulPlayerFlags & PLF_INITIALIZED)) return nullptr;
    ppl->m_psGameStats.ps_iKills = (i * 7) % 23;
    ppl->m_psGameStats.ps_iDeaths = (i * 5) % 11;
    ppl->m_psGameStats.ps_iScore = 100 * i;
    _pNetwork->SetPlayerLatency(i, 0.01f * (FLOAT)(i + 1));
  }
  auto *penWeapons = static_cast<CPlayerWeapons *>(pplDrawn->m_penPlayerWeapons.ep_pen);
  if (penWeapons == nullptr) return nullptr;
  penWeapons->m_iAvailableWeapons = 0x3FFF;
  penWeapons->m_iBullets = 150, penWeapons->m_iMaxBullets = 500;
  penWeapons->m_iShells = 20, penWeapons->m_iMaxShells = 100;
  penWeapons->m_iRockets = 10, penWeapons->m_iMaxRockets = 50;
  penWeapons->m_iGrenades = 5, penWeapons->m_iMaxGrenades = 50;
  penWeapons->m_iNapalm = 100, penWeapons->m_iMaxNapalm = 500;
  penWeapons->m_iElectricity = 200, penWeapons->m_iMaxElectricity = 400;
  penWeapons->m_iIronBalls = 10, penWeapons->m_iMaxIronBalls = 30;
  penWeapons->m_iSniperBullets = 15, penWeapons->m_iMaxSniperBullets = 50;
  penWeapons->m_iCurrentWeapon = WEAPON_ROCKETLAUNCHER;
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  penWeapons->m_tmWeaponChangeTime = tmNow;
  pplDrawn->m_tmInvisibility = pplDrawn->m_tmInvulnerability = tmNow + 20;
  pplDrawn->m_tmValkorDamage = pplDrawn->m_tmValkorSpeed = tmNow + 20;
  pplDrawn->m_tmInvisibilityMax = pplDrawn->m_tmInvulnerabilityMax = 30;
  pplDrawn->m_tmValkorDamageMax = pplDrawn->m_tmValkorSpeedMax = 30;
  pplDrawn->m_iBombsLeft = 2;
  pplDrawn->m_fArmor = 75;
  hud_iShowPlayers = 1;
  hud_bShowMatchInfo = 1;
  hud_bShowLatency = 1;
  hud_tmWeaponsOnScreen = 10;
  cht_bGod = cht_bFly = cht_bGhost = cht_bInvisible = 1;
  cht_fTranslationMultiplier = 2;
  _pTimer->tm_fLerpFactor = 1;
  return pplDrawn;
}

void HudPasses(benchmark::State &state, CDrawPort &dp, BOOL bFinish) {
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  CPlayer *ppl = SetUpMatch();
  if (ppl == nullptr) {
    state.SkipWithError("the players did not start up");
    return;
  }
  // One pass with the draw list on tells the flushes; the pass draws the same every time.
  _pRecorder->rec_acDraws.clear();
  DrawPlayerHud(ppl, &dp, FALSE, ppl);
  long long ctFlushesPerPass = 0;
  for (const CRecordedCall &rc : _pRecorder->rec_acDraws) ctFlushesPerPass += rc.strCall == "FlushRenderingQueue";
  _pRecorder->rec_acDraws.clear();
  _pRecorder->rec_bDraws = FALSE;
  DrawPlayerHud(ppl, &dp, FALSE, ppl);  // warm

  const SQUAD ctQuadsBefore = _pRecorder->rec_ctDrawQuads;
  long long ctAllocations = 0;
  for (auto _ : state) {
    const long long ctBefore = _ctAllocations.load(std::memory_order_relaxed);
    dp.Lock();
    DrawPlayerHud(ppl, &dp, FALSE, ppl);
    dp.Unlock();
    if (bFinish) glFinish();
    ctAllocations += _ctAllocations.load(std::memory_order_relaxed) - ctBefore;
  }
  const double dPasses = (double)state.iterations();
  state.counters["quads"] = (double)(_pRecorder->rec_ctDrawQuads - ctQuadsBefore) / dPasses;
  state.counters["flushes"] = (double)ctFlushesPerPass;
  state.counters["allocations"] = (double)ctAllocations / dPasses;
  _pRecorder->rec_bDraws = TRUE;
  for (INDEX i = 0; i < CT_PLAYERS; i++) _pNetwork->SetPlayerEntity(i, nullptr);
}

void BM_FragMatchHud(benchmark::State &state) {
  CDrawPort dp(1920, 1080);
  HudPasses(state, dp, FALSE);
}
BENCHMARK(BM_FragMatchHud)->Unit(benchmark::kMicrosecond);

// The same pass drawn by OpenGL on the software rasteriser, waited for.
void BM_FragMatchHudOnGL(benchmark::State &state) {
  std::unique_ptr<CGLRaster> pra;
  try {
    pra = std::make_unique<CGLRaster>(1920, 1080);
  } catch (const CEngineError &err) {
    state.SkipWithError(err.what());
    return;
  }
  CDrawPort dp(pra.get());
  HudPasses(state, dp, TRUE);
}
BENCHMARK(BM_FragMatchHudOnGL)->Unit(benchmark::kMicrosecond);

}  // namespace
