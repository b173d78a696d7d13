// vorlund check as a designer relies on it: it plays the level's start, so that what a class warns of
// there (a moving brush whose target is an enemy) fails a strict check as the first run would tell it,
// and every warning a class gives names the level line of its entity, at check and at run, in text and
// in JSON.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using namespace host_test;

class HostCheck : public Host {
protected:
  // The game's classes after this test's root.
  std::string GameData() const { return DataArg() + " --data " + Quote(VL_DATA_DIR); }

  // The JSON lines of one kind.
  static std::vector<nlohmann::json> JsonLines(const std::string &strOut, const char *strKind) {
    std::vector<nlohmann::json> aj;
    std::istringstream is(strOut);
    for (std::string str; std::getline(is, str);) {
      nlohmann::json j = nlohmann::json::parse(str);
      if (j.value("line", "") == strKind) aj.push_back(std::move(j));
    }
    return aj;
  }
};

// The gate's "Target" names the grunt of line 11, not a marker: the gate says so 0.1 s into the level.
const char *const _strWrongTarget =
    "vorlund-level 1\n"
    "world \"Wrong\"\n"
    "entity \"Classes\\WorldBase.ecl\"\n"
    "  box (-20, -1, -20)-(20, 0, 20)\n"
    "end\n"
    "entity \"Classes\\MovingBrush.ecl\"\n"
    "  \"Name\" = \"Gate\"\n"
    "  \"Target\" = @\"Grunt\"\n"
    "  box (-1.5, 0, -0.25)-(1.5, 3, 0.25)\n"
    "end\n"
    "entity \"Classes\\Grunt.ecl\"\n"
    "  \"Name\" = \"Grunt\"\n"
    "  at (5, 0, 5)\n"
    "end\n";
const char *const _strWarning = "tick 2: Levels\\Wrong.lvl:6: warning: Entity 'Grunt' is not of Moving Brush Marker class!";

// The right way: the gate's target is its marker.
const char *const _strRightTarget =
    "vorlund-level 1\n"
    "world \"Right\"\n"
    "entity \"Classes\\WorldBase.ecl\"\n"
    "  box (-20, -1, -20)-(20, 0, 20)\n"
    "end\n"
    "entity \"Classes\\MovingBrush.ecl\"\n"
    "  \"Name\" = \"Gate\"\n"
    "  \"Target\" = @\"Gate down\"\n"
    "  box (-1.5, 0, -0.25)-(1.5, 3, 0.25)\n"
    "end\n"
    "entity \"Classes\\MovingBrushMarker.ecl\"\n"
    "  \"Name\" = \"Gate down\"\n"
    "  \"Target\" = @\"Gate down\"\n"
    "  \"Stop moving\" = true\n"
    "end\n"
    "entity \"Classes\\Grunt.ecl\"\n"
    "  \"Name\" = \"Grunt\"\n"
    "  at (5, 0, 5)\n"
    "end\n";

TEST_F(HostCheck, AStrictCheckFailsOnAClassWarningOfTheStartNamingTheEntitysLine) {
  WriteLevel("Wrong.lvl", _strWrongTarget);
  const HostRun hrStrict = Run("check 'Levels\\Wrong.lvl' --strict " + GameData());
  EXPECT_EQ(hrStrict.hr_iExit, 1) << hrStrict.hr_strOut << hrStrict.hr_strErr;
  EXPECT_EQ(LinesWith(hrStrict.hr_strOut, _strWarning).size(), 1u) << hrStrict.hr_strOut;
  EXPECT_EQ(LinesWith(hrStrict.hr_strOut, "checked level \"Levels\\Wrong.lvl\" (\"Wrong\"): 3 entities alive, 1 warnings").size(), 1u)
      << hrStrict.hr_strOut;
  EXPECT_NE(hrStrict.hr_strErr.find("vorlund: error: --strict: the level gave 1 warning\n"), std::string::npos) << hrStrict.hr_strErr;

  // Without --strict it is told and the check passes.
  const HostRun hr = Run("check 'Levels\\Wrong.lvl' " + GameData());
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, _strWarning).size(), 1u) << hr.hr_strOut;

  // A level given by its path is named as typed.
  const HostRun hrPath = Run("check Levels/Wrong.lvl " + GameData());
  EXPECT_EQ(LinesWith(hrPath.hr_strOut, "tick 2: Levels/Wrong.lvl:6: warning: Entity 'Grunt'").size(), 1u) << hrPath.hr_strOut;

  const HostRun hrJson = Run("check 'Levels\\Wrong.lvl' --json " + GameData());
  EXPECT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  EXPECT_EQ(hrJson.hr_strOut.substr(0, hrJson.hr_strOut.find('\n')), "{\"schema\":\"vorlund-check/1\"}");
  const std::vector<nlohmann::json> ajWarnings = JsonLines(hrJson.hr_strOut, "warning");
  ASSERT_EQ(ajWarnings.size(), 1u) << hrJson.hr_strOut;
  EXPECT_EQ(ajWarnings[0]["tick"], 2);
  EXPECT_EQ(ajWarnings[0]["source"], (nlohmann::json{{"file", "Levels\\Wrong.lvl"}, {"line", 6}}));
  EXPECT_EQ(ajWarnings[0]["text"], "Entity 'Grunt' is not of Moving Brush Marker class!");
  const std::vector<nlohmann::json> ajChecked = JsonLines(hrJson.hr_strOut, "checked");
  ASSERT_EQ(ajChecked.size(), 1u) << hrJson.hr_strOut;
  EXPECT_EQ(ajChecked[0]["level"], "Levels\\Wrong.lvl");
  EXPECT_EQ(ajChecked[0]["warnings"], 1);
  EXPECT_EQ(ajChecked[0]["alive_by_class"]["CGrunt"], 1);
}

TEST_F(HostCheck, ACleanLevelPassesAStrictCheck) {
  WriteLevel("Right.lvl", _strRightTarget);
  const HostRun hr = Run("check 'Levels\\Right.lvl' --strict " + GameData());
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "checked level \"Levels\\Right.lvl\" (\"Right\"): 4 entities alive, 0 warnings").size(), 1u)
      << hr.hr_strOut;
  EXPECT_TRUE(LinesWith(hr.hr_strOut, "warning:").empty()) << hr.hr_strOut;
}

// The run tells the same warning with the same line, in text and in JSON; the level's own warnings keep
// the line in their text.
TEST_F(HostCheck, ARunNamesTheLevelLineOfAClassWarning) {
  WriteLevel("Wrong.lvl", _strWrongTarget);
  const HostRun hr = Run("run 'Levels\\Wrong.lvl' --ticks 5 " + GameData());
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, _strWarning).size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, ", 1 warnings").size(), 1u) << hr.hr_strOut;
  // Among the tick's lines in the order the world gave them: after the gate's timer that made it.
  const HostRun hrEvents = Run("run 'Levels\\Wrong.lvl' --ticks 5 --events " + GameData());
  EXPECT_TRUE(InOrder(hrEvents.hr_strOut, {"tick 1: ", "tick 2: event engine -> 2 CMovingBrush \"Gate\" ETimer\n",
                                           std::string(_strWarning) + "\n", "summary: "}));

  const HostRun hrJson = Run("run 'Levels\\Wrong.lvl' --ticks 5 --json " + GameData());
  EXPECT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  const std::vector<nlohmann::json> ajWarnings = JsonLines(hrJson.hr_strOut, "warning");
  ASSERT_EQ(ajWarnings.size(), 1u) << hrJson.hr_strOut;
  EXPECT_EQ(ajWarnings[0]["tick"], 2);
  EXPECT_EQ(ajWarnings[0]["source"], (nlohmann::json{{"file", "Levels\\Wrong.lvl"}, {"line", 6}}));
  EXPECT_EQ(ajWarnings[0]["text"], "Entity 'Grunt' is not of Moving Brush Marker class!");

  WriteLevel("Flat.lvl", "vorlund-level 1\nentity class CMarker library Vorlund\n  box (0, 0, 0)-(0, 1, 1)\nend\n");
  const HostRun hrFlat = Run("run Levels/Flat.lvl --ticks 1 --json " + DataArg());
  const std::vector<nlohmann::json> ajFlat = JsonLines(hrFlat.hr_strOut, "warning");
  ASSERT_FALSE(ajFlat.empty()) << hrFlat.hr_strOut;
  EXPECT_TRUE(ajFlat[0]["source"].is_null()) << ajFlat[0];
  EXPECT_EQ(ajFlat[0]["tick"], 0) << ajFlat[0];
  EXPECT_EQ(ajFlat[0]["text"].get<std::string>().rfind("Levels/Flat.lvl:3: ", 0), 0u) << ajFlat[0];
}

}  // namespace
