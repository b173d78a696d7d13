// The host's lines of a player's auto actions: the marker each chain reaches with its action, and the
// shell variable of the credits a chain sets for the game executable.
#include "HostHarness.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

class HostAutoActions : public Host {
protected:
  // The module's data, then the tests' levels, so that the player is the module's own.
  static std::string Data() { return " --data " + Quote(VL_DATA_DIR) + " --data " + Quote(VL_TEST_DATA_DIR); }
  // An input script of the test's own, by its host path.
  std::string Script(const std::string &strText) const {
    const fs::path path = m_pathTemp / "Script.input";
    std::ofstream(path) << strText;
    return Quote(path.string());
  }
};

const char strCredits[] = "run Levels/AutoActions.lvl --ticks 12 --input ";

// What the chain sets, in order; setting the value it already holds is no change, and no line.
TEST_F(HostAutoActions, TheCreditsVariableIsALineEachTimeATickChangesIt) {
  const std::string strScript = Script("3 dax_iStartCredits=2;\n5 dax_iStartCredits=2;\n7 dax_iStartCredits=1;\n9 dax_iStartCredits=-1;\n");
  HostRun hr = Run(strCredits + strScript + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "dax_iStartCredits"), (std::vector<std::string>{
      "tick 3: dax_iStartCredits = 2",
      "tick 7: dax_iStartCredits = 1",
      "tick 9: dax_iStartCredits = -1",
  })) << hr.hr_strOut;
}

TEST_F(HostAutoActions, TheCreditsVariableIsAJsonLineOfItsNameAndValue) {
  HostRun hr = Run(strCredits + Script("4 dax_iStartCredits=2;\n6 dax_iStartCredits=-1;\n") + Data() + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const auto Line = [](int iTick, int iValue) {
    return nlohmann::json{{"line", "shell variable"}, {"tick", iTick}, {"name", "dax_iStartCredits"}, {"value", iValue}};
  };
  EXPECT_EQ(JsonLinesOfKind(hr.hr_strOut, "shell variable"), (std::vector<nlohmann::json>{Line(4, 2), Line(6, -1)})) << hr.hr_strOut;
}

// A run goes on from its save as the unbroken one would: the value the loaded run starts with is no line.
TEST_F(HostAutoActions, ALoadedRunTakesTheCreditsVariableAsItFindsIt) {
  const std::string strSave = Quote((m_pathTemp / "credits.sav").string());
  HostRun hrSaved = Run(strCredits + Script("3 dax_iStartCredits=2;\n") + Data() + " --save " + strSave);
  ASSERT_EQ(hrSaved.hr_iExit, 0) << hrSaved.hr_strErr;
  HostRun hr = Run("run --load " + strSave + " --ticks 6 --input " + Script("16 dax_iStartCredits=1;\n") + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "dax_iStartCredits"), (std::vector<std::string>{"tick 16: dax_iStartCredits = 1"})) << hr.hr_strOut;
}

const std::string strChain = "run Levels/AutoActions.lvl --player Ava --input Levels/AutoActions.input --ticks 60";

// The lever starts the chain: the credits and the first wait in its tick, the scroller stopped and the
// second wait when the first is over, the intro scroll when the second is, and the plain marker ends it
// without a line.
TEST_F(HostAutoActions, EachMarkerTheChainReachesIsALineWithItsActionInTheTickItIsReached) {
  HostRun hr = Run(strChain + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(InOrder(strOut, {
      "tick 10: 3 CSwitch \"Lever\" switched on\n",
      "tick 10: player 0 \"Ava\" acts \"StartCredits\" at 4 CPlayerActionMarker \"Credits\"\n",
      "tick 10: player 0 \"Ava\" acts \"Wait\" at 5 CPlayerActionMarker \"Pause\"\n",
      "tick 10: dax_iStartCredits = 2\n",
      "tick 30: player 0 \"Ava\" acts \"StopScroller\" at 6 CPlayerActionMarker \"Stop\"\n",
      "tick 30: player 0 \"Ava\" acts \"Wait\" at 7 CPlayerActionMarker \"Pause 2\"\n",
      "tick 30: dax_iStartCredits = -1\n",
      "tick 40: player 0 \"Ava\" acts \"StartIntroScroll\" at 8 CPlayerActionMarker \"Intro\"\n",
      "tick 40: dax_iStartCredits = 1\n",
  }));
  EXPECT_EQ(LinesWith(strOut, " acts ").size(), 5u) << strOut;
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
}

TEST_F(HostAutoActions, TheActsLinesAreJsonOfTheSlotPlayerActionAndMarker) {
  HostRun hr = Run(strChain + Data() + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const auto Line = [](int iTick, const char *strAction, int iMarker, const char *strName) {
    return nlohmann::json{{"line", "acts"}, {"tick", iTick}, {"slot", 0}, {"player", "Ava"}, {"action", strAction},
                          {"marker", {{"id", iMarker}, {"class", "CPlayerActionMarker"}, {"name", strName}}}};
  };
  EXPECT_EQ(JsonLinesOfKind(hr.hr_strOut, "acts"), (std::vector<nlohmann::json>{
      Line(10, "StartCredits", 4, "Credits"), Line(10, "Wait", 5, "Pause"), Line(30, "StopScroller", 6, "Stop"),
      Line(30, "Wait", 7, "Pause 2"), Line(40, "StartIntroScroll", 8, "Intro")}))
      << hr.hr_strOut;
}

// Saved while the chain waits at its first wait, the run goes on from the save as the unbroken one: the
// marker it waits at is no line again.
TEST_F(HostAutoActions, ALoadedRunTakesTheMarkerTheChainIsAtAsSeen) {
  const std::string strSave = Quote((m_pathTemp / "chain.sav").string());
  HostRun hrSaved = Run("run Levels/AutoActions.lvl --player Ava --input Levels/AutoActions.input --ticks 20 --save " + strSave + Data());
  ASSERT_EQ(hrSaved.hr_iExit, 0) << hrSaved.hr_strErr;
  HostRun hr = Run("run --load " + strSave + " --ticks 40" + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, " acts "), (std::vector<std::string>{
      "tick 30: player 0 \"Ava\" acts \"StopScroller\" at 6 CPlayerActionMarker \"Stop\"",
      "tick 30: player 0 \"Ava\" acts \"Wait\" at 7 CPlayerActionMarker \"Pause 2\"",
      "tick 40: player 0 \"Ava\" acts \"StartIntroScroll\" at 8 CPlayerActionMarker \"Intro\"",
  })) << hr.hr_strOut;
}

// Two markers that name each other and take no time: the chain goes round until it ends itself, and
// each marker is one line.
TEST_F(HostAutoActions, ALoopOfMarkersThatTakeNoTimeShowsEachMarkerOnceAndTheChainsWarning) {
  HostRun hr = Run("run Levels/AutoActionLoop.lvl --player Ava --input Levels/AutoActions.input --ticks 20" + Data());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, " acts "), (std::vector<std::string>{
      "tick 10: player 0 \"Ava\" acts \"Take Weapons\" at 4 CPlayerActionMarker \"A\"",
      "tick 10: player 0 \"Ava\" acts \"Take Weapons\" at 5 CPlayerActionMarker \"B\"",
  })) << hr.hr_strOut;
  const std::vector<std::string> astrWarnings = LinesWith(hr.hr_strOut, "warning: ");
  ASSERT_EQ(astrWarnings.size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(astrWarnings[0].rfind("tick 10: ", 0), 0u) << astrWarnings[0];
  EXPECT_TRUE(astrWarnings[0].ends_with("warning: Player action markers loop without a wait; chain ended at 'A'")) << astrWarnings[0];
}

// The end of the game leaves the player dead in the tick it starts: the marker is still its line, and
// the run ends as a finished game.
TEST_F(HostAutoActions, AChainThatEndsTheGameShowsItsMarkerAndFinishesTheRun) {
  std::string strLevel = ReadFile(fs::path(VL_TEST_DATA_DIR) / "Levels" / "AutoActions.lvl");
  const std::string strAction = "\"Action\" = \"StartCredits\"";
  ASSERT_NE(strLevel.find(strAction), std::string::npos);
  strLevel.replace(strLevel.find(strAction), strAction.size(), "\"Action\" = \"EndOfGame\"");
  WriteLevel("EndOfGame.lvl", strLevel);
  HostRun hr = Run("run Levels/EndOfGame.lvl --player Ava --input Levels/AutoActions.input --ticks 60" + Data() + " " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_TRUE(InOrder(hr.hr_strOut, {
      "tick 10: player 0 \"Ava\" acts \"EndOfGame\" at 4 CPlayerActionMarker \"Credits\"\n",
      "tick 10: game finished\n",
      "summary: 10 ticks",
  }));
  EXPECT_EQ(LinesWith(hr.hr_strOut, " acts ").size(), 1u) << hr.hr_strOut;
}

}  // namespace
