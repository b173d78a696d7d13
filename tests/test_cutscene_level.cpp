// The cut-scene level in the host: the lever starts the flying camera, which looks at the lever, fades to
// black, cuts past its third marker with its console line, and hands over to the still camera at the
// fourth; Ava's fire gives her her own view back before the still camera's time is over.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

const std::string strCutScene = "run 'Levels\\CutScene.lvl' --player Ava --input 'Levels\\CutScene.input' --ticks 160";
const char strFlight[] = "5 CCamera \"Flight\"";
const char strStill[] = "11 CCamera \"Still\"";

// The same story whoever the session shows the camera to: single play, a cooperative game, and one that
// keeps cameras to the player who started them (Ava then starts at the cooperative start, by the second
// lever).
TEST_F(Host, TheCutSceneFliesHandsOverAndGivesAvaHerViewBackWhenSheFires) {
  for (const char *strSession : {"", " --mode cooperative", " --mode cooperative --per-player-cameras on"}) {
    SCOPED_TRACE(strSession);
    HostRun hr = Run(strCutScene + strSession);
    ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    const std::string &strOut = hr.hr_strOut;
    EXPECT_TRUE(InOrder(strOut, {
        std::string("tick 10: ") + strFlight + " starts\n",
        std::string("tick 10: player 0 \"Ava\" views from ") + strFlight + "\n",
        "tick 89: the camera cuts to the far side\n",
        std::string("tick 89: ") + strStill + " starts\n",
        std::string("tick 89: ") + strFlight + " stops\n",
        std::string("tick 89: player 0 \"Ava\" views from ") + strStill + "\n",
        "tick 120: player 0 \"Ava\" views from 12 CPlayer \"Ava\"\n",
        std::string("tick 149: ") + strStill + " stops\n",
    }));
    EXPECT_EQ(LinesWith(strOut, " starts").size(), 2u) << strOut;
    EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
  }
}

TEST_F(Host, TheCamerasStartsAndStopsAreJsonLinesNamingTheCamera) {
  HostRun hr = Run(strCutScene + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<nlohmann::json> aj;
  for (const std::string &str : LinesWith(hr.hr_strOut, "\"camera\":")) aj.push_back(nlohmann::json::parse(str));
  const auto Line = [](const char *strLine, int iTick, int iCamera, const char *strName) {
    return nlohmann::json{{"line", strLine}, {"tick", iTick}, {"camera", {{"id", iCamera}, {"class", "CCamera"}, {"name", strName}}}};
  };
  EXPECT_EQ(aj, (std::vector<nlohmann::json>{Line("camera starts", 10, 5, "Flight"), Line("camera starts", 89, 11, "Still"),
                                             Line("camera stops", 89, 5, "Flight"), Line("camera stops", 149, 11, "Still")}))
      << hr.hr_strOut;
}

TEST_F(Host, TheCutSceneLevelChecksWithoutWarnings) {
  HostRun hr = Run("check 'Levels\\CutScene.lvl' --strict");
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
  Find(hr.hr_strOut, "checked level \"Levels\\CutScene.lvl\" (\"Cut scene\"): 11 entities alive, 0 warnings\n");
  Find(hr.hr_strOut, "  CCameraMarker 4\n");
}

// A loop the level breaks is named when the camera is triggered, and Ava keeps her own view.
TEST_F(Host, ABrokenLoopIsNamedAndTheCameraStartsNothing) {
  CopyData();
  std::string strLevel = ReadFile(m_pathTemp / "Data" / "Levels" / "CutScene.lvl");
  const std::string strLink = "  \"Target\" = @\"Mark 1\"\n  \"Stop moving\"";
  ASSERT_NE(strLevel.find(strLink), std::string::npos);
  strLevel.replace(strLevel.find(strLink), strLink.size(), "  \"Stop moving\"");
  WriteLevel("Broken.lvl", strLevel);
  HostRun hr = Run("run Levels/Broken.lvl --player Ava --input 'Levels\\CutScene.input' --ticks 40 " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::vector<std::string> astrWarnings = LinesWith(hr.hr_strOut, "warning: ");
  ASSERT_EQ(astrWarnings.size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(astrWarnings[0].rfind("tick 10: ", 0), 0u) << astrWarnings[0];
  EXPECT_TRUE(astrWarnings[0].ends_with("warning: Movable camera - broken link!")) << astrWarnings[0];
  EXPECT_EQ(LinesWith(hr.hr_strOut, " starts").size(), 0u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, " views from ").size(), 0u) << hr.hr_strOut;
}

}  // namespace
