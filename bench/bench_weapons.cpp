// One frame of the first-person weapon: drawing it into one view and computing the position a shot
// starts from, for a player with the double colt (two models drawn) and with the rocket launcher.
#include <Engine/Engine.h>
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

}  // namespace
