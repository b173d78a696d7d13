// The class catalogue as a designer reads it: a class found by any name a designer gives it, the line
// that names it in a level, its enumerations' values, the nearest classes to a name of none, and a
// level's unknown enumeration value answered with the values it could have been.
#include "HostHarness.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using namespace host_test;

class HostClasses : public Host {
protected:
  std::string GameData() const { return DataArg() + " --data " + Quote(VL_DATA_DIR); }
};

// The C++ name, the editor name, and either with other case or other blanks all find one class.
TEST_F(HostClasses, EveryNameFormFindsTheClassAndSaysWhatALevelWrites) {
  for (const char *strName : {"CKeyItem", "'Key Item'", "KeyItem", "'key item'", "KEYITEM", "ckeyitem", "' Key  Item '"}) {
    SCOPED_TRACE(strName);
    HostRun hr = Run(std::string("classes ") + strName);
    ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    EXPECT_EQ(hr.hr_strOut.rfind("class CKeyItem: editor name \"KeyItem\", ", 0), 0u) << hr.hr_strOut;
    EXPECT_EQ(LinesWith(hr.hr_strOut, "  in a level: entity \"Classes\\KeyItem.ecl\"").size(), 1u) << hr.hr_strOut;
  }
  HostRun hrJson = Run("classes 'key item' --json");
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hrJson.hr_strOut);
  EXPECT_EQ(j["name"], "CKeyItem");
  EXPECT_EQ(j["class_files"], nlohmann::json({"Classes\\KeyItem.ecl"}));
  EXPECT_EQ(j["in_level"], nlohmann::json({"entity \"Classes\\KeyItem.ecl\""}));

  // A name as it stands comes before one with case and blanks not counting; where those still name two
  // classes, the error names both.
  EXPECT_EQ(Run("classes CPlayerWeapons").hr_strOut.rfind("class CPlayerWeapons: ", 0), 0u);
  HostRun hrTwo = Run("classes playerweapons");
  EXPECT_EQ(hrTwo.hr_iExit, 1);
  EXPECT_NE(hrTwo.hr_strErr.find("vorlund: error: 'playerweapons' names more than one class of Vorlund: CPlayerWeapons ("),
            std::string::npos)
      << hrTwo.hr_strErr;
  EXPECT_NE(hrTwo.hr_strErr.find(", CPlayerWeapons2 ("), std::string::npos) << hrTwo.hr_strErr;

  // The line is one a level takes as it stands.
  WriteLevel("Key.lvl", "vorlund-level 1\n" + j["in_level"][0].get<std::string>() + "\n  \"Type\" = \"Gold cross\"\nend\n");
  HostRun hrCheck = Run("check Levels/Key.lvl " + GameData());
  EXPECT_EQ(hrCheck.hr_iExit, 0) << hrCheck.hr_strErr;
  EXPECT_EQ(LinesWith(hrCheck.hr_strOut, "  CKeyItem 1").size(), 1u) << hrCheck.hr_strOut;
}

// A property that takes an enumeration says which, with its kind, editor name and default, and the
// enumeration's values follow, each with its number.
TEST_F(HostClasses, AnEnumerationPropertyListsTheValuesItTakes) {
  HostRun hr = Run("classes 'PowerUp Item'");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_TRUE(InOrder(hr.hr_strOut, {
      "class CPowerUpItem: editor name \"PowerUp Item\"",
      "  in a level: entity \"Classes\\PowerUpItem.ecl\"",
      " ENUM \"Type\" = \"Invulnerability\" (CPowerUpItem, enum PowerUpItemType)",
      "  enum PowerUpItemType: 6 values",
      "    0 \"Invisibility\"",
      "    1 \"Invulnerability\"",
      "    5 \"JetPack\"",
  }));
}

// The help says which names find a class and what a class's listing tells.
TEST_F(HostClasses, TheHelpSaysWhichNamesFindAClass) {
  HostRun hr = Run("classes --help");
  EXPECT_EQ(hr.hr_iExit, 0);
  for (const char *strPart : {"usage: vorlund classes [NAME] [--json]", "entity\n          \"Classes\\KeyItem.ecl\"", "CKeyItem",
                              "\"Key Item\"", "case and blanks not counting", "suggests the nearest"}) {
    EXPECT_NE(hr.hr_strOut.find(strPart), std::string::npos) << strPart << "\n" << hr.hr_strOut;
  }
}

// A name of no class is an error that offers the nearest classes by either of their names, nearest first.
TEST_F(HostClasses, ANameOfNoClassSuggestsTheNearest) {
  struct Case {
    const char *c_strName;
    const char *c_strNearest;  // the first suggestion
  } acase[] = {
      {"CGrnut", "CGrunt (\"Grunt\")"},
      {"'Key Itme'", "CKeyItem (\"KeyItem\")"},
      {"'Door Controler'", "CDoorController (\"DoorController\")"},
      {"MovingBrushMarkr", "CMovingBrushMarker (\"Moving Brush Marker\")"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strName);
    HostRun hr = Run(std::string("classes ") + c.c_strName);
    EXPECT_EQ(hr.hr_iExit, 1);
    EXPECT_TRUE(hr.hr_strOut.empty()) << hr.hr_strOut;
    const std::vector<std::string> astrErrors = LinesWith(hr.hr_strErr, "vorlund: error: Vorlund has no class named '");
    ASSERT_EQ(astrErrors.size(), 1u) << hr.hr_strErr;
    const std::string &strError = astrErrors[0];
    const size_t iNearest = strError.find("; the nearest: ");
    ASSERT_NE(iNearest, std::string::npos) << strError;
    EXPECT_EQ(strError.find(c.c_strNearest), iNearest + 15) << strError;
    // Three classes, each with its editor name.
    const std::string strList = strError.substr(iNearest + 15);
    EXPECT_EQ(std::count(strList.begin(), strList.end(), '('), 4) << strError;  // three and the closing hint's
    EXPECT_NE(strError.find(" (vorlund classes lists them all)"), std::string::npos) << strError;
  }
}

// A level's enumeration value that is none of its values is an error at its file and line that names
// them: all of a short enumeration, the nearest few of a long one, by name or by number.
TEST_F(HostClasses, AnUnknownEnumerationValueInALevelNamesTheValuesItCouldHaveBeen) {
  struct Case {
    const char *c_strClass;
    const char *c_strValue;
    const char *c_strError;
  } acase[] = {
      {"PowerUpItem", "\"Invisible\"",
       "Levels/Bad.lvl:4: property \"Type\" has no enum value named \"Invisible\" (names match exactly, blanks included); its values "
       "are \"Invisibility\" (0), \"Invulnerability\" (1), \"ValkorDamage\" (2), \"ValkorSpeed\" (3), \"ValkorBomb\" (4), "
       "\"JetPack\" (5)\n"},
      {"PowerUpItem", "9",
       "Levels/Bad.lvl:4: property \"Type\" has no enum value 9; its values are \"Invisibility\" (0), \"Invulnerability\" (1), "
       "\"ValkorDamage\" (2), \"ValkorSpeed\" (3), \"ValkorBomb\" (4), \"JetPack\" (5)\n"},
      {"KeyItem", "\"Gold crss\"",
       "Levels/Bad.lvl:4: property \"Type\" has no enum value named \"Gold crss\" (names match exactly, blanks included); the "
       "nearest of its 35 values are \"Gold cross\" (3), "},
      {"KeyItem", "40", "Levels/Bad.lvl:4: property \"Type\" has no enum value 40; the nearest of its 35 values are \"Sphinx 2\" (34), "
                        "\"Sphinx 1\" (33), \"Feather of Truth\" (32)\n"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strValue);
    WriteLevel("Bad.lvl", std::string("vorlund-level 1\n# a key or a power-up\nentity \"Classes\\") + c.c_strClass + ".ecl\"\n  \"Type\" = " +
                              c.c_strValue + "\nend\n");
    for (const char *strCommand : {"check", "run"}) {
      SCOPED_TRACE(strCommand);
      HostRun hr = Run(std::string(strCommand) + " Levels/Bad.lvl " + GameData());
      EXPECT_EQ(hr.hr_iExit, 1);
      EXPECT_NE(hr.hr_strErr.find(std::string("vorlund: error: ") + c.c_strError), std::string::npos) << hr.hr_strErr;
    }
  }
}

// The debris as a designer and a save see it: its eighteen hidden properties by ID, kind and default, the
// effect class it spawns stains from, its five states and its trails' enumeration of unnamed values.
TEST_F(HostClasses, TheDebrisListsItsPropertiesComponentStatesAndTrails) {
  HostRun hr = Run("classes CDebris --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["editor_name"], "Debris");
  EXPECT_EQ(j["id"], 602);
  EXPECT_EQ(j["base"], "CMovableModelEntity");
  struct Row {
    unsigned uID;
    const char *strKind;
    const char *strDefault;  // as JSON
    const char *strEnum = nullptr;
  };
  const Row arExpected[] = {
    {.uID = 0x25a01, .strKind = "ENUM", .strDefault = R"({"value": 0, "name": null})", .strEnum = "DebrisParticlesType"},
    {.uID = 0x25a02, .strKind = "INDEX", .strDefault = "0"},
    {.uID = 0x25a03, .strKind = "BOOL", .strDefault = "false"},
    {.uID = 0x25a04, .strKind = "FLOAT", .strDefault = "0"},
    {.uID = 0x25a05, .strKind = "FLOAT", .strDefault = "0"},
    {.uID = 0x25a06, .strKind = "FLOAT3D", .strDefault = "[0, 0, 0]"},
    {.uID = 0x25a07, .strKind = "ENUM", .strDefault = R"({"value": 0, "name": "None"})", .strEnum = "BasicEffectType"},
    {.uID = 0x25a08, .strKind = "INDEX", .strDefault = "0"},
    {.uID = 0x25a09, .strKind = "FLOAT", .strDefault = "0"},
    {.uID = 0x25a0a, .strKind = "FLOAT", .strDefault = "1"},
    {.uID = 0x25a0b, .strKind = "ANGLE3D", .strDefault = "[0, 0, 0]"},
    {.uID = 0x25a0c, .strKind = "BOOL", .strDefault = "false"},
    {.uID = 0x25a0d, .strKind = "COLOR", .strDefault = "4294967295"},
    {.uID = 0x25a0e, .strKind = "COLOR", .strDefault = "4294967295"},
    {.uID = 0x25a0f, .strKind = "BOOL", .strDefault = "false"},
    {.uID = 0x25a10, .strKind = "FLOAT", .strDefault = "0"},
    {.uID = 0x25a11, .strKind = "BOOL", .strDefault = "false"},
    {.uID = 0x25a12, .strKind = "ENTITYPTR", .strDefault = "null"},
  };
  std::vector<nlohmann::json> ajOwn;
  for (const nlohmann::json &jProperty : j["properties"]) {
    if (jProperty["class"] == "CDebris") ajOwn.push_back(jProperty);
  }
  ASSERT_EQ(ajOwn.size(), std::size(arExpected)) << j["properties"];
  for (size_t i = 0; i < ajOwn.size(); i++) {
    SCOPED_TRACE(arExpected[i].uID);
    EXPECT_EQ(ajOwn[i]["id"], arExpected[i].uID);
    EXPECT_EQ(ajOwn[i]["kind"], arExpected[i].strKind);
    EXPECT_EQ(ajOwn[i]["name"], "") << "hidden";
    EXPECT_EQ(ajOwn[i]["default"], nlohmann::json::parse(arExpected[i].strDefault));
    EXPECT_EQ(ajOwn[i]["enum"], arExpected[i].strEnum ? nlohmann::json(arExpected[i].strEnum) : nlohmann::json(nullptr));
  }

  HostRun hrAll = Run("classes --json");
  ASSERT_EQ(hrAll.hr_iExit, 0) << hrAll.hr_strErr;
  const nlohmann::json jAll = nlohmann::json::parse(hrAll.hr_strOut);
  int ctFound = 0;
  for (const nlohmann::json &jClass : jAll["classes"]) {
    if (jClass["name"] != "CDebris") continue;
    ctFound++;
    EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([{"kind": 3, "id": 154113, "file": "Classes\\BasicEffect.ecl"}])"));
    EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}, {"id": 39452673, "base": -1},
        {"id": 39452674, "base": -1}, {"id": 39452675, "base": -1}, {"id": 39452676, "base": -1}])"));
  }
  for (const nlohmann::json &jEnum : jAll["enums"]) {
    if (jEnum["name"] != "DebrisParticlesType") continue;
    ctFound++;
    EXPECT_EQ(jEnum["values"], nlohmann::json::parse(R"([{"value": 0, "name": ""}, {"value": 1, "name": ""},
        {"value": 2, "name": ""}, {"value": 3, "name": ""}, {"value": 4, "name": ""}, {"value": 5, "name": ""}])"));
  }
  EXPECT_EQ(ctFound, 2) << "the class and its enumeration";
}

}  // namespace
