// The crate rider and the big head as the host shows them: their tables in the catalogue field by
// field, the big head's kinds among the enumerations, and the line of a run where a big head says its
// name, in text and in JSON.
#include "HostCatalogue.h"
#include <Vorlund/Common/ClassNames.h>
#include <sstream>

namespace {

using namespace host_test;

// Runs the host program and reads what it prints: two tests compare the class tables it gives for
// the crate rider and the big head with literal rows, and two play a level to find the line of a
// big head saying its name. The catalogue tests hand their rows to ExpectTables, while the run
// tests go through RunHeads. The last test plays the level twice, so it needs both runs to give
// the same tick and entity id.
class HostHeads : public CatalogueHost {
protected:
  // A failed exit is recorded without ending the test, and the output is returned anyway, so
  // callers still check for the lines they need before indexing.
  std::string RunHeads(const char *strMore = "") {
    const HostRun hr = Run(std::string("run Levels/BigHeads.lvl --player Ava --ticks 100 ") + strMore + " --data " +
                           Quote(VL_TEST_DATA_DIR) + " --data " + Quote(VL_DATA_DIR));
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    return hr.hr_strOut;
  }
};

TEST_F(HostHeads, TheCrateRidersTablesFieldByField) {
  // A field left out of a row is expected at its ClassProperty default, so the second texture's
  // missing shortcut is part of the expectation. The IDs start with the class ID in hex: 341 is
  // 0x155, giving 0x15501 onwards.
  const ClassProperty aProperties[] = {
    {.ulID = 0x15501, .strKind = "FILENAME", .strName = "Head texture1", .strMember = "m_fnmHeadTexture1",
     .strShortcut = "H", .jDefault = ""},
    {.ulID = 0x15502, .strKind = "FILENAME", .strName = "Head texture2", .strMember = "m_fnmHeadTexture2", .jDefault = ""},
    {.ulID = 0x15503, .strKind = "FILENAME", .strName = "Drive sound", .strMember = "m_fnmDriveSound", .strShortcut = "S",
     .jDefault = ""},
  };
  // The middle number goes with the kind of file: 1 for .tex, 2 for .mdl, 3 for .ecl and, in the
  // big head's table, 4 for .wav.
  const ComponentRow aComponents[] = {
    {1, 3, "Classes\\EnemyBase.ecl"},
    {2, 3, "Classes\\Debris.ecl"},
    {3, 3, "Classes\\BloodSpray.ecl"},
    {4, 3, "Classes\\BasicEffect.ecl"},
    {10, 2, "Models\\Enemies\\Morvane\\Morvane.mdl"},
    {11, 1, "Models\\Enemies\\Morvane\\Morvane.tex"},
    {12, 2, "Models\\Enemies\\Morvane\\Head.mdl"},
    {13, 2, "Models\\CutSequences\\CrateRider\\Crate.mdl"},
    {14, 1, "Models\\CutSequences\\CrateRider\\Crate.tex"},
    {15, 1, "Models\\CutSequences\\Bridge\\BridgeBump.tex"},
  };
  ExpectTables({.strEditorName = vl::names::CrateRider, .strClass = "CCrateRider", .iClassID = 341,
                .strBase = "CEnemyBase", .strThumbnail = "Thumbnails\\Morvane.tbn", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = {1}, .mapOverrides = {{1, 1}}});
}

TEST_F(HostHeads, TheBigHeadsTablesFieldByField) {
  // Rows without strName expect a property with a member but no display name. The shortcut "S"
  // stands on two rows, so it cannot serve as a key. An enum's default is an object with both name
  // and value, unlike the plain defaults of the other kinds.
  const ClassProperty aProperties[] = {
    {.ulID = 0x15401, .strKind = "FILENAME", .strName = "Head texture", .strMember = "m_fnmHeadTexture",
     .strShortcut = "H", .jDefault = ""},
    {.ulID = 0x15402, .strKind = "FILENAME", .strName = "Name sound", .strMember = "m_fnmNameSound", .strShortcut = "S",
     .jDefault = ""},
    {.ulID = 0x15403, .strKind = "FLOAT", .strMember = "m_tmNameSaid", .jDefault = -100.0},
    {.ulID = 0x15404, .strKind = "ENUM", .strName = "Type", .strMember = "m_bhtType", .strShortcut = "Y",
     .strEnum = "BigHeadType", .jDefault = {{"name", "Normal"}, {"value", 0}}},
    {.ulID = 0x15405, .strKind = "BOOL", .strName = "Ignore player", .strMember = "m_bIgnorePlayer", .strShortcut = "I",
     .jDefault = false},
    {.ulID = 0x15406, .strKind = "BOOL", .strMember = "m_bWalkSoundPlayed", .jDefault = false},
    {.ulID = 0x15407, .strKind = "BOOL", .strName = "Sleeping", .strMember = "m_bSleeping", .strShortcut = "S",
     .jDefault = false},
    {.ulID = 0x15408, .strKind = "FLOAT", .strMember = "m_tmWalkSound", .jDefault = -100.0},
    {.ulID = 0x15409, .strKind = "FLOAT", .strName = "Walk sound frequency", .strMember = "m_fWalkSoundFrequency",
     .jDefault = 5.0},
  };
  const ComponentRow aComponents[] = {
    {1, 3, "Classes\\EnemyBase.ecl"},
    {2, 3, "Classes\\BloodSpray.ecl"},
    {3, 3, "Classes\\BasicEffect.ecl"},
    {10, 2, "ModelsMP\\Enemies\\Morvane\\Morvane.mdl"},
    {11, 1, "ModelsMP\\Enemies\\Morvane\\Morvane.tex"},
    {12, 2, "ModelsMP\\Enemies\\Morvane\\Head.mdl"},
    {13, 2, "ModelsMP\\Enemies\\Morvane\\Horns.mdl"},
    {14, 1, "ModelsMP\\Enemies\\Morvane\\Horns.tex"},
    {15, 2, "ModelsMP\\Enemies\\Morvane\\Aura.mdl"},
    {16, 1, "ModelsMP\\Enemies\\Morvane\\Aura.tex"},
    {50, 4, "Models\\Enemies\\Morvane\\Sounds\\Idle.wav"},
    {51, 4, "Models\\Enemies\\Morvane\\Sounds\\Sight.wav"},
    {52, 4, "Models\\Enemies\\Morvane\\Sounds\\Wound.wav"},
    {53, 4, "Models\\Enemies\\Morvane\\Sounds\\Death.wav"},
    {54, 4, "ModelsMP\\Enemies\\Morvane\\Sounds\\ComeToDaddy.wav"},
    {55, 4, "ModelsMP\\Enemies\\Morvane\\Sounds\\PeaceWithYou.wav"},
  };
  // State 1 comes first, then fourteen states numbered from the class ID in the upper 16 bits: 340
  // is 0x154, so they run from 0x01540000 to 0x0154000d.
  std::vector<std::int32_t> aslStates = {1};
  for (std::int32_t i = 0; i <= 0x0d; i++) aslStates.push_back(0x01540000 + i);
  ExpectTables({.strEditorName = vl::names::BigHead, .strClass = "CBigHead", .iClassID = 340, .strBase = "CEnemyBase",
                .strThumbnail = "Thumbnails\\Morvane.tbn", .aProperties = aProperties, .aComponents = aComponents,
                .aslStates = aslStates, .mapOverrides = {{1, 1}, {0x01540000, 0x01360043}, {0x0154000a, 0x0136006e}}});
  const HostRun hr = Run(std::string("classes ") + Quote(vl::names::BigHead) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  // Stays null if no enumeration is called BigHeadType, so the comparison below fails instead of
  // passing unnoticed.
  nlohmann::json jValues;
  for (const nlohmann::json &jEnum : j["enums"]) {
    if (jEnum["name"] == "BigHeadType") jValues = jEnum["values"];
  }
  // Arrays compare in order, so the kinds must be listed as 0, 1, 2; the order of keys inside each
  // object does not matter.
  EXPECT_EQ(jValues, nlohmann::json::parse(R"([{"value": 0, "name": "Normal"}, {"value": 1, "name": "Zombie"},
      {"value": 2, "name": "Saint"}])"));
}

// Morvane walks up to Ava and says its name once; the sleeper behind her never does.
TEST_F(HostHeads, ABigHeadSaysItsNameOnce) {
  const std::string strOut = RunHeads();
  const std::vector<std::string> astr = LinesWith(strOut, " says its name");
  ASSERT_EQ(astr.size(), 1u) << strOut;
  EXPECT_NE(astr[0].find(" CBigHead \"Morvane\" says its name"), std::string::npos) << astr[0];
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(astr[0].rfind("tick ", 0), 0u) << astr[0];
}

TEST_F(HostHeads, SayingItsNameIsAJsonLine) {
  const std::string strText = RunHeads();
  const std::string strOut = RunHeads("--json");
  std::vector<nlohmann::json> aj;
  std::istringstream is(strOut);
  std::string strLine;
  while (std::getline(is, strLine)) {
    // With exceptions turned off, a line that is not JSON comes back discarded and is skipped.
    // That check must precede value(), which throws on anything but an object.
    const nlohmann::json j = nlohmann::json::parse(strLine, nullptr, false);
    if (!j.is_discarded() && j.value("line", "") == "says its name") aj.push_back(j);
  }
  ASSERT_EQ(aj.size(), 1u) << strOut;
  EXPECT_EQ(aj[0]["head"]["class"], "CBigHead");
  EXPECT_EQ(aj[0]["head"]["name"], "Morvane");
  // at(0) throws if the text run has no such line, which fails the test rather than reading past
  // the end.
  const std::string strTextLine = LinesWith(strText, " says its name").at(0);
  // The text line is rebuilt from the JSON fields and compared whole: tick 12 and id 5 would give
  // "tick 12: 5 CBigHead "Morvane" says its name", with nothing allowed after it.
  EXPECT_EQ(strTextLine, "tick " + std::to_string(aj[0]["tick"].get<int>()) + ": " + std::to_string(aj[0]["head"]["id"].get<int>()) +
                             " CBigHead \"Morvane\" says its name");
}

}  // namespace
