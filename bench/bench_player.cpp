// Input of a full session: sixteen players each composing a packet and applying it, as one tick does.
#include <Engine/Engine.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerControls.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Players joined as the engine joins them, once their start-up has run (weapons, animator, placement).
std::vector<CPlayer *> JoinPlayers(CWorld &wo, INDEX ct) {
  std::vector<CPlayer *> appl;
  for (INDEX i = 0; i < ct; i++) {
    CPlayerCharacter pc;
    pc.pc_strName = "Player";
    pc.pc_aubGUID[0] = UBYTE(i + 1);
    CPlacement3D pl(FLOAT3D(FLOAT(i) * 3.0f, 0, 0), ANGLE3D(0, 0, 0));
    appl.push_back(static_cast<CPlayer *>(_pNetwork->JoinPlayer_t(i, pc, pl, i == 0)));
  }
  wo.RunTicks(10);
  return appl;
}

void BM_ComposeAndApplyActionOf16Players(benchmark::State &state) {
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pRecorder->rec_bEvents = FALSE;
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  std::vector<CPlayer *> appl = JoinPlayers(*pwo, CNetworkLibrary::MaxPlayers);
  for (CPlayer *ppl : appl) {
    if (!(ppl->m_ulPlayerFlags & PLF_INITIALIZED)) state.SkipWithError("a player did not start up");
  }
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
