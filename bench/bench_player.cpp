// Input of a full session: sixteen players each composing a packet and applying it, as one tick does.
#include <Engine/Engine.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Players placed as their start-up places them: initialised, alive, walking, with weapons and animator.
std::vector<CPlayer *> JoinPlayers(CWorld &wo, INDEX ct) {
  std::vector<CPlayer *> appl;
  for (INDEX i = 0; i < ct; i++) {
    CPlacement3D pl(FLOAT3D(FLOAT(i) * 3.0f, 0, 0), ANGLE3D(0, 0, 0));
    auto *ppl = static_cast<CPlayer *>(wo.CreateEntity_t(pl, CTFileName("Classes\\Player.ecl")));
    ppl->en_pcCharacter.pc_aubGUID[0] = UBYTE(i + 1);
    ppl->Initialize();
    ppl->InitAsModel();
    ppl->SetPhysicsFlags(0x40000287);
    ppl->SetCollisionFlags(ECF_PLAYER);
    ppl->en_ulFlags |= ENF_ALIVE;
    ppl->SetHealth(100.0f);
    ppl->m_ulPlayerFlags |= PLF_INITIALIZED;
    ppl->en_tmMaxHoldBreath = 60.0f;
    ppl->en_fDensity = 1000.0f;
    ppl->en_plViewpoint.pl_PositionVector = FLOAT3D(0, plr_fEyeHeightStand, 0);
    ppl->m_penPlayerWeapons = ppl->CreateEntity(pl, CPlayer::CLASS_WEAPONS);
    EWeaponsInit eWeapons;
    eWeapons.penOwner = ppl;
    ppl->m_penPlayerWeapons->Initialize(eWeapons);
    ppl->m_penPlayerAnimator = ppl->CreateEntity(pl, CPlayer::CLASS_ANIMATOR);
    EAnimatorInit eAnimator;
    eAnimator.penPlayer = ppl;
    ppl->m_penPlayerAnimator->Initialize(eAnimator);
    _pNetwork->SetPlayerEntity(i, ppl);
    _pNetwork->SetPlayerLocal(i, i == 0);
    appl.push_back(ppl);
  }
  return appl;
}

void BM_ComposeAndApplyActionOf16Players(benchmark::State &state) {
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pRecorder->rec_bEvents = FALSE;
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  std::vector<CPlayer *> appl = JoinPlayers(*pwo, CNetworkLibrary::MaxPlayers);
  // Walking forward, turning and firing on and off: the button rules and the movement all run.
  ctl_Controls.ctl_bMoveForward = 1;
  ctl_Controls.ctl_bTurnLeft = 1;
  INDEX iFrame = 0;
  for (auto _ : state) {
    ctl_Controls.ctl_bFire = (iFrame++ / 4) & 1;
    for (CPlayer *ppl : appl) {
      CPlayerAction pa;
      ctl_ComposeActionPacket(ppl->GetCharacter(), pa, FALSE);
      CWorld::Step step(pwo.get());  // as the tick does: what the action sends is delivered after it
      ppl->ApplyAction(pa, 0.0f);
    }
    _pRecorder->Clear();
  }
  ctl_Controls = ControlsBlock{};
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  state.SetItemsProcessed(state.iterations() * CNetworkLibrary::MaxPlayers);
}
BENCHMARK(BM_ComposeAndApplyActionOf16Players)->Unit(benchmark::kMicrosecond);

}  // namespace
