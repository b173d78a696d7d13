// A weapon change on the player's body as others see it: the old weapon's models taken off, the new
// one's hung on, and each time the render model synchronised with the body.
#include <Engine/Engine.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One player joined as the engine joins it, its start-up run: its animator and weapons.
struct JoinedPlayer {
  std::unique_ptr<CWorld> pwo;
  CPlayerAnimator *ppa = nullptr;
  CPlayerWeapons *ppw = nullptr;

  bool Join(benchmark::State &state) {
    _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
    _pFileSystem->SetDataRoot(VL_DATA_DIR);
    _pRecorder->rec_bEvents = FALSE;
    pwo = std::make_unique<CWorld>();
    pwo->MakeCurrent();
    CPlayerCharacter pc;
    pc.pc_strName = "Player";
    pc.pc_aubGUID[0] = 1;
    auto *ppl = static_cast<CPlayer *>(
        _pNetwork->JoinPlayer_t(0, pc, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), TRUE));
    pwo->RunTicks(10);
    ppa = ppl != nullptr ? ppl->GetPlayerAnimator() : nullptr;
    ppw = ppl != nullptr ? ppl->GetPlayerWeapons() : nullptr;
    if (ppa != nullptr && ppw != nullptr && ppa->GetBody() != nullptr) return true;
    state.SkipWithError("the player has no animator, weapons or body");
    return false;
  }
  ~JoinedPlayer() { _pNetwork->SetPlayerEntity(0, nullptr); }
};

// Between the double colt (two holders, six parts, two flares) and the rocket launcher (one holder, six
// parts): the changes with the most models to move.
void BM_WeaponChangeOnTheBody(benchmark::State &state) {
  JoinedPlayer jp;
  if (!jp.Join(state)) return;
  INDEX iChange = 0;
  for (auto _ : state) {
    jp.ppw->m_iCurrentWeapon = (iChange++ & 1) ? WEAPON_DOUBLECOLT : WEAPON_ROCKETLAUNCHER;
    jp.ppa->RemoveWeapon();
    jp.ppa->SetWeapon();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WeaponChangeOnTheBody)->Unit(benchmark::kMicrosecond);

// The synchronisation alone once the render model has caught up: thirteen positions compared, the
// carried weapon's trees synchronised.
void BM_SyncWeaponUnchanged(benchmark::State &state) {
  JoinedPlayer jp;
  if (!jp.Join(state)) return;
  jp.ppw->m_iCurrentWeapon = WEAPON_DOUBLECOLT;
  jp.ppa->RemoveWeapon();
  jp.ppa->SetWeapon();
  for (auto _ : state) jp.ppa->SyncWeapon();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SyncWeaponUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
