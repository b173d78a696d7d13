// The cut-scene level in the host: the lever starts the flying camera, which looks at the lever, fades to
// black, cuts past its third marker with its console line, and hands over to the still camera at the
// fourth; Ava's fire gives her her own view back before the still camera's time is over.
#include "HostCatalogue.h"
#include "HostHarness.h"
#include <Vorlund/Common/ClassNames.h>
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

// The run ends at tick 160, eleven ticks after the last event the tests below expect from it, the
// still camera's stop at tick 149. A longer cut scene needs a higher count here.
const std::string strCutScene = "run 'Levels\\CutScene.lvl' --player Ava --input 'Levels\\CutScene.input' --ticks 160";
// Both strings spell a camera as the run's lines do: entity id, class, quoted name. The ids are
// part of what is compared, so a change to the level that renumbers its entities breaks these
// tests even when the cameras behave the same.
const char strFlight[] = "5 CCamera \"Flight\"";
const char strStill[] = "11 CCamera \"Still\"";

// The same story whoever the session shows the camera to: single play, a cooperative game, and one that
// keeps cameras to the player who started them (Ava then starts at the cooperative start, by the second
// lever).
TEST_F(Host, TheCutSceneFliesHandsOverAndGivesAvaHerViewBackWhenSheFires) {
  // Each suffix begins with its own space because it is appended straight to the command. One list
  // of expected lines serves the three sessions, so ticks, player number and entity ids have to
  // agree in all of them.
  for (const char *strSession : {"", " --mode cooperative", " --mode cooperative --per-player-cameras on"}) {
    // A failure inside the loop would otherwise not tell which session it came from.
    SCOPED_TRACE(strSession);
    HostRun hr = Run(strCutScene + strSession);
    // A failed ASSERT returns from the whole test body, so the sessions after the failing one are
    // not run.
    ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    const std::string &strOut = hr.hr_strOut;
    // The order within tick 89 counts as well: the still camera starts before the flying one
    // stops, and the view changes after both. The view goes back to Ava at tick 120 while the
    // still camera runs on to 149, so losing its viewer does not stop it. The std::string around
    // the first literal is needed because two character arrays cannot be joined with +.
    EXPECT_TRUE(InOrder(strOut, {
        std::string("tick 10: ") + strFlight + " starts\n",
        std::string("tick 10: player 0 \"Ava\" views from ") + strFlight + "\n",
        "tick 89: the camera cuts to the far side\n",
        std::string("tick 89: ") + strStill + " starts\n",
        std::string("tick 89: ") + strFlight + " stops\n",
        std::string("tick 89: player 0 \"Ava\" views from ") + strStill + "\n",
        "tick 120: player 0 \"Ava\" views from 26 CPlayer \"Ava\"\n",
        std::string("tick 149: ") + strStill + " stops\n",
    }));
    // The ordered list does not rule out further lines between its entries, so the count does: one
    // start for each of the two cameras and no third.
    EXPECT_EQ(LinesWith(strOut, " starts").size(), 2u) << strOut;
    EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
  }
}

// The cameras and ticks are those of the text output, here read as one JSON object per line. The
// lines are picked by their "camera" key, so starts and stops are compared without the rest of the
// output.
TEST_F(Host, TheCamerasStartsAndStopsAreJsonLinesNamingTheCamera) {
  HostRun hr = Run(strCutScene + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<nlohmann::json> aj;
  // Each line is parsed by itself, as the output as a whole is not one JSON document. A malformed
  // line throws, which fails the test.
  for (const std::string &str : LinesWith(hr.hr_strOut, "\"camera\":")) aj.push_back(nlohmann::json::parse(str));
  // Builds the complete object expected for one line. JSON objects compare by content, so the
  // order of the keys in the output does not matter, but an additional or absent key makes the
  // line unequal.
  const auto Line = [](const char *strLine, int iTick, int iCamera, const char *strName) {
    return nlohmann::json{{"line", strLine}, {"tick", iTick}, {"camera", {{"id", iCamera}, {"class", "CCamera"}, {"name", strName}}}};
  };
  // Comparing whole vectors checks number, order and content at once: start 10, start 89, stop 89,
  // stop 149. The parentheses around the expected vector keep the macro from taking the commas
  // inside its braces as separators between arguments.
  EXPECT_EQ(aj, (std::vector<nlohmann::json>{Line("camera starts", 10, 5, "Flight"), Line("camera starts", 89, 11, "Still"),
                                             Line("camera stops", 89, 5, "Flight"), Line("camera stops", 149, 11, "Still")}))
      << hr.hr_strOut;
}

TEST_F(Host, TheCutSceneLevelChecksWithoutWarnings) {
  HostRun hr = Run("check 'Levels\\CutScene.lvl' --strict");
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strOut << hr.hr_strErr;
  // The 25 entities agree with the ids in the runs, where the last marker is 25 and Ava, who joins
  // afterwards, is 26.
  Find(hr.hr_strOut, "checked level \"Levels\\CutScene.lvl\" (\"Cut scene\"): 25 entities alive, 0 warnings\n");
  // The line break after the number is part of the text looked for, so 4 cannot match the
  // beginning of 40.
  Find(hr.hr_strOut, "  CCameraMarker 4\n");
  // The eight are the markers 14, 15, 19, 20, 21, 22, 24 and 25 that the chain test sees Ava act
  // at.
  Find(hr.hr_strOut, "  CPlayerActionMarker 8\n");
}

// After the cameras Ava steps back over the skull into the doorway, and the chain takes her to the door,
// which the skull opens, to the far corner and back by the doorway, where the witness camera sees her
// appear until she is released.
TEST_F(Host, TheChainTakesAvaThroughTheDoorToHerAppearanceAndReleasesHer) {
  // The same level and input as above, run to tick 600 because the chain releases Ava at tick 577.
  HostRun hr = Run("run 'Levels\\CutScene.lvl' --player Ava --input 'Levels\\CutScene.input' --ticks 600");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  // The skull is picked up at tick 126, before the chain's first action at 128, and the door needs
  // it at 151. At tick 329 the witness camera starts ahead of the teleport and the appearance, and
  // the view changes after them; at 577 the release gives the view back. The summary entry stops
  // after the position, which leaves the rest of that line free.
  EXPECT_TRUE(InOrder(strOut, {
      "tick 126: player 0 \"Ava\" picked up \"Crystal Skull\"\n",
      "tick 128: player 0 \"Ava\" acts \"RunAndStop\" at 14 CPlayerActionMarker \"To the door\"\n",
      "tick 151: player 0 \"Ava\" acts \"UseItem\" at 15 CPlayerActionMarker \"Use the skull\"\n",
      "tick 195: the shed door opens\n",
      "tick 216: player 0 \"Ava\" acts \"PickItem\" at 19 CPlayerActionMarker \"Pick the ankh\"\n",
      "tick 289: player 0 \"Ava\" acts \"LookAround\" at 20 CPlayerActionMarker \"Look around\"\n",
      "tick 329: 23 CCamera \"Witness\" starts\n",
      "tick 329: player 0 \"Ava\" acts \"Teleport\" at 21 CPlayerActionMarker \"To the corner\"\n",
      "tick 329: player 0 \"Ava\" acts \"Appearing\" at 22 CPlayerActionMarker \"Appear\"\n",
      "tick 329: player 0 \"Ava\" views from 23 CCamera \"Witness\"\n",
      "tick 577: player 0 \"Ava\" acts \"ReleasePlayer\" at 24 CPlayerActionMarker \"Release\"\n",
      "tick 577: player 0 \"Ava\" acts \"StartCredits\" at 25 CPlayerActionMarker \"Credits\"\n",
      "tick 577: dax_iStartCredits = 2\n",
      "tick 577: player 0 \"Ava\" views from 26 CPlayer \"Ava\"\n",
      "summary: player 0 \"Ava\" (26) at (-4.00, 0.00, 6.00)",
  })) << strOut;
  // One action for each of the level's eight action markers: the ordered list names them all, and
  // the count shows that none is repeated.
  EXPECT_EQ(LinesWith(strOut, " acts ").size(), 8u) << strOut;
  // The PickItem action at tick 216 appears as an action without a pick-up line, unlike the skull,
  // which Ava picks up by walking over it.
  EXPECT_EQ(LinesWith(strOut, "picked up \"Gold ankh\"").size(), 0u) << "a chain takes no keys";
  EXPECT_EQ(LinesWith(strOut, "warning: ").size(), 0u) << strOut;
}

// A loop the level breaks is named when the camera is triggered, and Ava keeps her own view.
TEST_F(Host, ABrokenLoopIsNamedAndTheCameraStartsNothing) {
  // The level is edited in the test's temporary directory, so the data the other tests run on
  // stays as it is.
  CopyData();
  std::string strLevel = ReadFile(m_pathTemp / "Data" / "Levels" / "CutScene.lvl");
  // The text spans two lines so that it matches a marker having both the link to "Mark 1" and a
  // "Stop moving" property. A link to "Mark 1" followed by something else is not taken.
  const std::string strLink = "  \"Target\" = @\"Mark 1\"\n  \"Stop moving\"";
  // Should the level's wording change, the test stops here; replacing at npos would throw instead.
  ASSERT_NE(strLevel.find(strLink), std::string::npos);
  // Puts the second of the two lines back, so the marker loses its target and keeps its other
  // properties.
  strLevel.replace(strLevel.find(strLink), strLink.size(), "  \"Stop moving\"");
  WriteLevel("Broken.lvl", strLevel);
  // Forty ticks are enough, as the same input triggers the camera at tick 10.
  HostRun hr = Run("run Levels/Broken.lvl --player Ava --input 'Levels\\CutScene.input' --ticks 40 " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::vector<std::string> astrWarnings = LinesWith(hr.hr_strOut, "warning: ");
  // An ASSERT, because the checks below read the first element.
  ASSERT_EQ(astrWarnings.size(), 1u) << hr.hr_strOut;
  // rfind with position 0 can match at the very beginning only, which makes this a test for a
  // prefix. With the ending checked next, the text between the tick and the warning is left open.
  EXPECT_EQ(astrWarnings[0].rfind("tick 10: ", 0), 0u) << astrWarnings[0];
  EXPECT_TRUE(astrWarnings[0].ends_with("warning: Movable camera - broken link!")) << astrWarnings[0];
  EXPECT_EQ(LinesWith(hr.hr_strOut, " starts").size(), 0u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, " views from ").size(), 0u) << hr.hr_strOut;
}

// The camera's record in the catalogue: every property of its table, in order, with its default, its
// editor colour (the target's and the break's their own), its components and its states.
class HostCamera : public CatalogueHost {};

// The class is read twice: from its own JSON output for the names, ids and property table, then
// from its catalogue row for shortcuts, colours, components and states.
TEST_F(HostCamera, TheCatalogueShowsItsPropertiesComponentsAndStates) {
  HostRun hr = Run(std::string("classes ") + Quote(vl::names::Camera) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CCamera");
  // The numbers further down build on this id: 220 is 0xDC, so the property ids begin at 0xDC01,
  // the component id 56321 is 220 * 256 + 1, and the states count from 220 << 16.
  EXPECT_EQ(j["id"], 220);
  EXPECT_EQ(j["base"], "CMovableModelEntity");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\Camera.tbn");
  // The rows stand in table order, which is not id order: 0xDC05 comes before 0xDC03, and some
  // numbers are skipped. A row without strName is a property with no editor name, which the colour
  // check below relies on.
  const ClassProperty aProperties[] = {
    {.ulID = 0xDC01, .strKind = "FLOAT", .strName = "Time", .strMember = "m_fTime", .strShortcut = "E", .jDefault = 5.0},
    {.ulID = 0xDC02, .strKind = "FLOAT", .strName = "FOV", .strMember = "m_fFOV", .strShortcut = "F", .jDefault = 90.0},
    {.ulID = 0xDC05, .strKind = "FLOAT", .strMember = "m_fLastFOV", .jDefault = 90.0},
    {.ulID = 0xDC03, .strKind = "ENTITYPTR", .strName = "Target", .strMember = "m_penTarget", .strShortcut = "T", .jDefault = nullptr},
    {.ulID = 0xDC04, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N", .jDefault = "Camera"},
    {.ulID = 0xDC06, .strKind = "ENTITYPTR", .strName = "OnBreak", .strMember = "m_penOnBreak", .strShortcut = "B", .jDefault = nullptr},
    {.ulID = 0xDC07, .strKind = "BOOL", .strName = "WideScreen", .strMember = "m_bWideScreen", .strShortcut = "W", .jDefault = true},
    {.ulID = 0xDC08, .strKind = "BOOL", .strName = "Forbid Player Movement", .strMember = "m_bForbidPlayerMovement", .jDefault = true},
    {.ulID = 0xDC0A, .strKind = "FLOAT", .strMember = "m_tmSegmentStart", .jDefault = 0.0},
    {.ulID = 0xDC0B, .strKind = "FLOAT", .strMember = "m_fSegmentDuration", .jDefault = 0.0},
    {.ulID = 0xDC0D, .strKind = "FLOAT3D", .strMember = "m_vSegmentPos1", .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0xDC0E, .strKind = "FLOAT3D", .strMember = "m_vSegmentPos2", .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0xDC0F, .strKind = "FLOAT3D", .strMember = "m_vSegmentTangent1", .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0xDC10, .strKind = "FLOAT3D", .strMember = "m_vSegmentTangent2", .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0xDC11, .strKind = "FLOAT", .strMember = "m_fSegmentFOV1", .jDefault = 0.0},
    {.ulID = 0xDC12, .strKind = "FLOAT", .strMember = "m_fSegmentFOV2", .jDefault = 0.0},
    {.ulID = 0xDC13, .strKind = "FLOAT", .strMember = "m_fFOVTangent1", .jDefault = 0.0},
    {.ulID = 0xDC14, .strKind = "FLOAT", .strMember = "m_fFOVTangent2", .jDefault = 0.0},
    {.ulID = 0xDC1F, .strKind = "FLOATQUAT3D", .strMember = "m_qSegmentRot1", .jDefault = {0.0, 0.0, 0.0, 0.0}},
    {.ulID = 0xDC20, .strKind = "FLOATQUAT3D", .strMember = "m_qSegmentRot2", .jDefault = {0.0, 0.0, 0.0, 0.0}},
    {.ulID = 0xDC21, .strKind = "FLOATQUAT3D", .strMember = "m_qControlA", .jDefault = {0.0, 0.0, 0.0, 0.0}},
    {.ulID = 0xDC22, .strKind = "FLOATQUAT3D", .strMember = "m_qControlB", .jDefault = {0.0, 0.0, 0.0, 0.0}},
    {.ulID = 0xDC28, .strKind = "ENTITYPTR", .strMember = "m_penLastMarker", .jDefault = nullptr},
    {.ulID = 0xDC29, .strKind = "ENTITYPTR", .strMember = "m_penPlayer", .jDefault = nullptr},
    {.ulID = 0xDC2A, .strKind = "STRING", .strMember = "m_strDescription", .jDefault = ""},
    {.ulID = 0xDC2B, .strKind = "BOOL", .strMember = "m_bStopMoving", .jDefault = false},
    {.ulID = 0xDC32, .strKind = "COLOR", .strMember = "m_colFade1", .jDefault = 0},
    {.ulID = 0xDC33, .strKind = "COLOR", .strMember = "m_colFade2", .jDefault = 0},
    {.ulID = 0xDC34, .strKind = "BOOL", .strMember = "m_bMoving", .jDefault = false},
    {.ulID = 0xDC35, .strKind = "ENTITYPTR", .strMember = "m_penViewTarget1", .jDefault = nullptr},
    {.ulID = 0xDC36, .strKind = "ENTITYPTR", .strMember = "m_penViewTarget2", .jDefault = nullptr},
    {.ulID = 0xDC37, .strKind = "FLOAT3D", .strMember = "m_vViewRatio1", .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0xDC38, .strKind = "FLOAT3D", .strMember = "m_vViewRatio2", .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0xDC3C, .strKind = "FLOAT", .strMember = "m_tmClock", .jDefault = 0.0},
    {.ulID = 0xDC3D, .strKind = "FLOAT", .strMember = "m_tmClockLast", .jDefault = 0.0},
    {.ulID = 0xDC3E, .strKind = "BOOL", .strName = "Ignore time stretch", .strMember = "m_bIgnoreTimeStretch", .jDefault = false},
    {.ulID = 0xDC3F, .strKind = "BOOL", .strName = "Auto rotate (AR)", .strMember = "m_bAutoRotate", .strShortcut = "A", .jDefault = false},
    {.ulID = 0xDC40, .strKind = "FLOAT", .strName = "AR start heading", .strMember = "m_fStartHeading", .strShortcut = "D", .jDefault = 0.0},
    {.ulID = 0xDC41, .strKind = "FLOAT", .strName = "AR Rotate speed", .strMember = "m_fRotateSpeed", .strShortcut = "S", .jDefault = 180.0},
    {.ulID = 0xDC42, .strKind = "FLOAT", .strName = "AR Rotate time", .strMember = "m_fRotateTime", .strShortcut = "I", .jDefault = 8.0},
    {.ulID = 0xDC43, .strKind = "FLOAT", .strName = "AR Radius X", .strMember = "m_fRadX", .strShortcut = "X", .jDefault = 8.0},
    {.ulID = 0xDC44, .strKind = "FLOAT", .strName = "AR Height (controlls pitch)", .strMember = "m_fHeight", .strShortcut = "H", .jDefault = 4.0},
    {.ulID = 0xDC45, .strKind = "FLOAT", .strName = "AR Radius Z", .strMember = "m_fRadZ", .strShortcut = "Z", .jDefault = 8.0},
    {.ulID = 0xDC46, .strKind = "ENTITYPTR", .strName = "Auto camera end target", .strMember = "m_penAutoCameraEndTarget", .jDefault = nullptr},
    {.ulID = 0xDC47, .strKind = "ENUM", .strName = "Auto camera end event", .strMember = "m_eetAutoCameraEndEvent", .strEnum = "EventEType", .jDefault = {{"value", 1}, {"name", "Stop event"}}},
    {.ulID = 0xDC48, .strKind = "FLOAT3D", .strMember = "m_vCentreOffset", .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0xDC49, .strKind = "BOOL", .strName = "Use for all Players", .strMember = "m_bUseForAllPlayers", .jDefault = false},
    {.ulID = 0xDC4A, .strKind = "FLOAT", .strName = "Motion Blur Strength", .strMember = "m_fMotionBlurStrength", .jDefault = 0.0},
    {.ulID = 0xDC4C, .strKind = "BOOL", .strName = "Show Radar", .strMember = "m_bShowRadar", .jDefault = false},
  };
  // A fatal failure inside the helper returns from the helper alone; this wrapper makes it end the
  // test too.
  ASSERT_NO_FATAL_FAILURE(ExpectClassProperties(j["properties"], aProperties, "CCamera"));
  const nlohmann::json jClass = CatalogueRow("CCamera");
  // A null row has no keys to read, so the test must not go on to index it.
  ASSERT_FALSE(jClass.is_null());
  // Colours are left out here because two properties have their own; the loop below checks them
  // one by one.
  ExpectCatalogueShortcuts(jClass, aProperties, Colors::Unchecked);
  const nlohmann::json &jRows = jClass["properties"];
  for (size_t i = 0; i < std::size(aProperties); i++) {
    const std::string strName = aProperties[i].strName;
    // The two special names are tested first, then the unnamed properties, which have colour 0. So
    // "Target" gets 0x7F7FFFFF, "Time" gets SHOWN_COLOR, and m_fLastFOV, having no name, gets 0.
    const std::uint32_t ulColor = strName == "Target" ? 0x7F7FFFFFu : strName == "OnBreak" ? 0xFF7F7FFFu : strName.empty() ? 0u : SHOWN_COLOR;
    // The message gives the member, since an unnamed property could not be told from the others by
    // its name.
    EXPECT_EQ(jRows[i]["color"], ulColor) << aProperties[i].strMember;
  }
  // The raw string hands both backslashes to the JSON parser, which reads them as one, so the path
  // compared is Models\Editor\Camera.mdl.
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 56321, "file": "Models\\Editor\\Camera.mdl"},
    {"kind": 1, "id": 56322, "file": "Models\\Editor\\Camera.tex"}])"));
  std::vector<int> aiStates;
  for (const nlohmann::json &jState : jClass["states"]) aiStates.push_back(jState["id"]);
  // State 1 comes first, outside the class's own numbering, followed by fourteen states from
  // 14417920 (220 << 16) to 14417933. The comparison is ordered, so adding, removing or reordering
  // a state changes the result.
  std::vector<int> aiExpected = {1};
  for (int i = 0; i <= 13; i++) aiExpected.push_back((220 << 16) + i);
  EXPECT_EQ(aiStates, aiExpected);
}

}  // namespace
