// Every level of the data, played as the host plays it (a player who joins at its start, its input script
// where it has one), saved at every tenth tick and played on from what the save loads: the game never
// writes a save it cannot load again.
#include "PlayerHarness.h"
#include <Engine/World/LevelFile.h>
#include <Game/Input.h>
#include <Game/Session.h>
#include <Vorlund/Player/PlayerControls.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> DataLevels() {
  std::vector<std::string> astr;
  for (const auto &de : std::filesystem::directory_iterator(VL_DATA_DIR "/Levels")) {
    if (de.path().extension() == ".lvl") astr.push_back(de.path().stem().string());
  }
  std::sort(astr.begin(), astr.end());
  return astr;
}

class LevelSaveTest : public PlayerTest, public ::testing::WithParamInterface<std::string> {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Only the module's data: the levels' classes are the real ones, never the tests' stand-ins.
    _pFileSystem->SetDataRoot(m_pathWrite.c_str());
    _pFileSystem->AddDataRoot(VL_DATA_DIR);
  }

  // Runs the script's lines of a tick and the player's packet, as the host does, then the tick.
  void PlayTick(const InputScript &is, size_t &iLine) {
    const INDEX iTick = _pTimer->tm_iTick + 1;
    ANGLE3D aLook(0, 0, 0);
    for (; iLine < is.is_ail.size() && is.is_ail[iLine].il_iTick <= iTick; iLine++) {
      const InputLine &il = is.is_ail[iLine];
      if (il.il_iTick < iTick) continue;
      if (il.il_kind == InputLine::IL_SHELL) _pShell->Execute(il.il_strText.c_str());
      if (il.il_kind == InputLine::IL_LOOK) aLook += il.il_aLook;
    }
    if (auto *ppl = dynamic_cast<CPlayer *>(_pNetwork->GetPlayerEntity(0))) {
      CPlayerAction pa;
      pa.pa_aRotation = aLook;
      pa.pa_llCreated = iTick;
      ctl_ComposeActionPacket(ppl->GetCharacter(), pa, FALSE);
      _pNetwork->SetPlayerAction(0, pa);
    }
    m_pwo->RunTick();
    // A level change asked for during the tick happens between ticks, as the host does it.
    if (!_pNetwork->ga_alcLevelChanges.empty()) _pNetwork->ApplyLevelChange_t(*m_pwo);
  }
};

// Past the script's last line by a hundred ticks, and never fewer than three hundred (or until the game is
// finished): long enough for what the levels start (fights, doors, the finale) to play out.
TEST_P(LevelSaveTest, SavedAtEveryTenthTickLoadsAndPlaysOn) {
  const std::string strLevel = "Levels\\" + GetParam();
  StartNewSession();
  ApplySessionChoices(SessionChoices());
  LoadLevel_t(*m_pwo, CTFileName((strLevel + ".lvl").c_str()));
  InputScript is;
  if (std::filesystem::exists(VL_DATA_DIR "/Levels/" + GetParam() + ".input")) is = LoadInputScript_t(strLevel + ".input");
  CPlayerCharacter pc;
  pc.pc_strName = "Ava";
  pc.pc_aubGUID[0] = 1;
  CEntity *penStart = m_pwo->EntityWithName("Player Start");
  _pNetwork->JoinPlayer_t(0, pc, penStart != nullptr ? penStart->GetPlacement() : CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                          TRUE);
  const INDEX ctTicks = std::max<INDEX>(300, (is.is_ail.empty() ? 0 : is.is_ail.back().il_iTick) + 100);
  size_t iLine = 0;
  INDEX ctLoaded = 0;
  // A finished game ends the run, as the host ends it.
  while (_pTimer->tm_iTick < ctTicks && !_pNetwork->IsGameFinished()) {
    PlayTick(is, iLine);
    if (_pTimer->tm_iTick % 10 != 0) continue;
    const INDEX iTick = _pTimer->tm_iTick;
    CTMemoryStream strm;
    strm.strm_strName = GetParam() + " at tick " + std::to_string(iTick) + ".sav";
    ASSERT_NO_THROW(m_pwo->Save_t(strm)) << "tick " << iTick;
    NewWorld();
    strm.SetPos_t(0);
    ASSERT_NO_THROW(m_pwo->Load_t(strm)) << "tick " << iTick;
    ASSERT_EQ(_pTimer->tm_iTick, iTick);
    ctLoaded++;
  }
  EXPECT_GE(ctLoaded, 5);
}

INSTANTIATE_TEST_SUITE_P(Data, LevelSaveTest, ::testing::ValuesIn(DataLevels()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

}  // namespace
