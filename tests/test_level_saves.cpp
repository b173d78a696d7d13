// Every level of the data, played as the host plays it (a player who joins at its start, its input script
// where it has one), saved at every tenth tick and played on from what the save loads: the game never
// writes a save it cannot load again.
#include "LevelPlay.h"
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

class LevelSaveTest : public PlayerTest, public ::testing::WithParamInterface<std::string> {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Only the module's data: the levels' classes are the real ones, never the tests' stand-ins.
    _pFileSystem->SetDataRoot(m_pathWrite.c_str());
    _pFileSystem->AddDataRoot(VL_DATA_DIR);
  }
};

// For the ticks TicksToPlay gives, or until the game is finished.
TEST_P(LevelSaveTest, SavedAtEveryTenthTickLoadsAndPlaysOn) {
  const std::string strLevel = "Levels\\" + GetParam();
  StartNewSession();
  ApplySessionChoices(SessionChoices());
  LoadLevel_t(*m_pwo, CTFileName((strLevel + ".lvl").c_str()));
  InputScript is;
  if (std::filesystem::exists(VL_DATA_DIR "/Levels/" + GetParam() + ".input")) is = LoadInputScript_t(strLevel + ".input");
  JoinPlayerAtStart(*m_pwo);
  const INDEX ctTicks = TicksToPlay(is);
  size_t iLine = 0;
  INDEX ctLoaded = 0;
  // A finished game ends the run, as the host ends it.
  while (_pTimer->tm_iTick < ctTicks && !_pNetwork->IsGameFinished()) {
    PlayLevelTick(*m_pwo, is, iLine);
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

INSTANTIATE_TEST_SUITE_P(Data, LevelSaveTest, ::testing::ValuesIn(LevelsIn(VL_DATA_DIR)),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

}  // namespace
