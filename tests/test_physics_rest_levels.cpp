// Every level of the data and of the tests, played as the host plays it (a player who joins at its start,
// its input script where it has one) once with walkers resting and once with every move made in full:
// the world saved after each tick, and what the recorders saw, come out the same.
#include "LevelPlay.h"
#include "PlayerHarness.h"
#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/World/LevelFile.h>
#include <Game/Input.h>
#include <Game/Session.h>
#include <Vorlund/Player/PlayerControls.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct RestLevel {
  std::string rl_strDir;  // the data root it lies in
  std::string rl_strName;
};

std::vector<RestLevel> AllLevels() {
  std::vector<RestLevel> arl;
  for (const char *strDir : {VL_DATA_DIR, VL_TEST_DATA_DIR}) {
    for (const std::string &str : LevelsIn(strDir)) arl.push_back({strDir, str});
  }
  return arl;
}

struct LevelRun {
  std::vector<size_t> aiSaves;  // a hash of the save after each tick
  std::vector<std::string> astrEvents;
  INDEX ctResting = 0;
  std::string strError;
};

class RestLevelTest : public PlayerTest, public ::testing::WithParamInterface<RestLevel> {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // A level of the data sees only the module's data: its classes are the real ones.
    if (GetParam().rl_strDir == VL_DATA_DIR) {
      _pFileSystem->SetDataRoot(m_pathWrite.c_str());
      _pFileSystem->AddDataRoot(VL_DATA_DIR);
    }
  }

  LevelRun Play(BOOL bRest) {
    NewWorld();
    _pRecorder->Clear();
    _pRecorder->rec_bEvents = TRUE;
    const std::string strLevel = "Levels\\" + GetParam().rl_strName;
    StartNewSession();
    ApplySessionChoices(SessionChoices());
    LevelRun run;
    // A level that does not load (one that names a class there is none of) fails alike both ways.
    try {
      LoadLevel_t(*m_pwo, CTFileName((strLevel + ".lvl").c_str()));
    } catch (const CEngineError &err) {
      run.strError = err.what();
      return run;
    }
    InputScript is;
    if (std::filesystem::exists(GetParam().rl_strDir + "/Levels/" + GetParam().rl_strName + ".input")) {
      is = LoadInputScript_t(strLevel + ".input");
    }
    JoinPlayerAtStart(*m_pwo);
    // The runtime's sequence is drawn from by the classes set up on their first load (in the first play
    // only) and by fireworks as they tick, and a save keeps it: both plays go on from one state.
    SRand15(1);
    const INDEX ctTicks = TicksToPlay(is);
    size_t iLine = 0;
    while (_pTimer->tm_iTick < ctTicks && !_pNetwork->IsGameFinished()) {
      // Set again every tick: a level change may make the world's physics anew.
      PhysicsOf(m_pwo.get()).pw_bRestShortcut = bRest;
      const INDEX ctBefore = PhysicsOf(m_pwo.get()).pw_ctRestingMoves;
      PlayLevelTick(*m_pwo, is, iLine);
      run.ctResting += std::max<INDEX>(0, PhysicsOf(m_pwo.get()).pw_ctRestingMoves - ctBefore);
      CTMemoryStream strm;
      m_pwo->Save_t(strm);
      const std::vector<UBYTE> &aub = strm.mstrm_aubData;
      run.aiSaves.push_back(std::hash<std::string_view>()(std::string_view((const char *)aub.data(), aub.size())));
    }
    for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) {
      run.astrEvents.push_back(std::to_string(ev.iTick) + " " + std::to_string(ev.slSender) + " -> " +
                               std::to_string(ev.slReceiver) + " " + std::to_string(ev.slCode) + " " +
                               std::to_string(ev.iValue));
    }
    return run;
  }
};

TEST_P(RestLevelTest, PlaysTheSameWithAndWithoutResting) {
  const LevelRun runFull = Play(FALSE);
  const LevelRun runRest = Play(TRUE);
  EXPECT_EQ(runFull.ctResting, 0);
  RecordProperty("resting_moves", (int)runRest.ctResting);
  ASSERT_EQ(runRest.aiSaves.size(), runFull.aiSaves.size());
  for (size_t i = 0; i < runFull.aiSaves.size(); i++) {
    ASSERT_EQ(runRest.aiSaves[i], runFull.aiSaves[i]) << "the save after tick " << i + 1 << " differs";
  }
  EXPECT_EQ(runRest.astrEvents, runFull.astrEvents);
  EXPECT_EQ(runRest.strError, runFull.strError);
}

INSTANTIATE_TEST_SUITE_P(Levels, RestLevelTest, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<RestLevel> &info) {
                           return std::string(info.param.rl_strDir == VL_DATA_DIR ? "Data_" : "Tests_") + info.param.rl_strName;
                         });

}  // namespace
