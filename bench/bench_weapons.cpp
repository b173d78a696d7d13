// One frame of the first-person weapon: drawing it into one view and computing the position a shot
// starts from, for a player with the double colt (two models drawn) and with the rocket launcher; and
// one tick of aiming for sixteen players, each one's aim ray and crosshair.
#include "BenchLevel.h"
#include <Engine/Engine.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_RenderWeaponModelAndCalcWeaponPosition(benchmark::State &state) {
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pRecorder->rec_bEvents = FALSE;
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  CPlayerCharacter pc;
  pc.pc_strName = "Player";
  pc.pc_aubGUID[0] = 1;
  auto *ppl = static_cast<CPlayer *>(_pNetwork->JoinPlayer_t(0, pc, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(30, 0, 0))));
  pwo->RunTicks(10);
  CPlayerWeapons *ppw = ppl->GetPlayerWeapons();
  if (ppw == nullptr) {
    state.SkipWithError("the player did not start up");
    return;
  }
  ppw->m_iAvailableWeapons = (INDEX)WEAPONS_ALL;
  ppw->m_iCurrentWeapon = ppw->m_iWantedWeapon = (WeaponType)state.range(0);
  ppw->SetCurrentWeaponModel();
  CPerspectiveProjection3D pr;
  pr.FOVL() = 90.0f;
  CDrawPort dp(640, 480);
  _pTimer->tm_fLerpFactor = 0.5f;
  INDEX iFrame = 0;
  for (auto _ : state) {
    // A shot every other frame keeps the flare turning on and off.
    ppw->m_iFlareState = (iFrame++ & 1) ? 2 : 1;
    ppw->RenderWeaponModel(pr, &dp, FLOAT3D(0, -1, 0), 0xC0C0C0FF, 0x404040FF, TRUE, 0);
    CPlacement3D plShot;
    ppw->CalcWeaponPosition(FLOAT3D(-0.1f, 0.11f, 0), plShot, TRUE);
    benchmark::DoNotOptimize(plShot);
    // The recorder keeps every draw; a frame's worth at a time keeps its memory flat.
    _pRecorder->rec_acDraws.clear();
  }
  _pNetwork->SetPlayerEntity(0, nullptr);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderWeaponModelAndCalcWeaponPosition)
    ->Arg(WEAPON_DOUBLECOLT)
    ->Arg(WEAPON_ROCKETLAUNCHER)
    ->Unit(benchmark::kMicrosecond);

// Sixteen players on a ring of 20 m about the middle of the floor, each facing the middle, so that most aim
// at a player across it (with its name and health colour) and the rest past them at the walls.
void BM_TargetingAndCrosshairOf16Players(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = vl_bench::MakeBoxFloor();
  constexpr INDEX ctPlayers = CNetworkLibrary::MaxPlayers;
  std::vector<CPlayer *> appl;
  for (INDEX i = 0; i < ctPlayers; i++) {
    CPlayerCharacter pc;
    pc.pc_strName = CTString::Format("Player %d", (int)i);
    pc.pc_aubGUID[0] = UBYTE(i + 1);
    const FLOAT a = 360.0f / ctPlayers * i + 5.0f * (i % 3);
    const FLOAT aRad = a * PI / 180.0f;
    const CPlacement3D pl(FLOAT3D(20.0f * std::sin(aRad), 0, 20.0f * std::cos(aRad)), ANGLE3D(a, 0, 0));
    appl.push_back(static_cast<CPlayer *>(_pNetwork->JoinPlayer_t(i, pc, pl, i == 0)));
  }
  pwo->RunTicks(10);
  std::vector<CPlayerWeapons *> appw;
  for (CPlayer *ppl : appl) {
    if (ppl == nullptr || ppl->GetPlayerWeapons() == nullptr) {
      state.SkipWithError("a player did not start up");
      return;
    }
    appw.push_back(ppl->GetPlayerWeapons());
  }
  CPerspectiveProjection3D pr;
  pr.FOVL() = 90.0f;
  CDrawPort dp(640, 480);
  _pRecorder->Clear();
  INDEX ctTargeted = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < ctPlayers; i++) {
      appw[i]->UpdateTargetingInfo();
      CPlacement3D plView = appl[i]->en_plViewpoint;
      plView.RelativeToAbsolute(appl[i]->GetPlacement());
      appw[i]->RenderCrosshair(pr, &dp, plView);
    }
    // A tick's worth of draws at a time keeps the recorder's memory flat.
    _pRecorder->rec_acDraws.clear();
  }
  for (CPlayerWeapons *ppw : appw) ctTargeted += ppw->m_penTargetedEntity != nullptr && ppw->m_penTargetedEntity->IsOfClass(vl::names::Player);
  state.counters["aiming_at_players"] = (double)ctTargeted;
  pwo.reset();
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
}
BENCHMARK(BM_TargetingAndCrosshairOf16Players)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
