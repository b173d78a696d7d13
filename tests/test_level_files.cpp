// Level files: entities in file order, properties by editor name, targets by entity name, and errors
// that name file and line and leave the world as it was.
#include "Harness.h"
#include <Engine/World/LevelFile.h>
#include <fstream>
#include <string_view>

namespace {

// Drives the level loader on the fixture's world and checks the result by looking entities up by
// name and reading their properties. LoadLevel_t takes a file name, while ParseLevel_t takes the
// text itself plus the name that its messages carry, so most cases sit in the test as string
// literals. What cannot be read from the world afterwards, such as creation, destruction, warnings
// and console output, comes from the shared _pRecorder, which has to be cleared wherever a test
// needs to see only its own records.
class Levels : public EngineTest {
protected:
  // The caller names the C++ type, so T has to match how the class stores the property; enum
  // properties such as "Surface" are read as INDEX. The check is an EXPECT because gtest's ASSERT
  // macros return without a value and cannot stand in a function that returns a reference.
  template <class T> T &Value(CEntity *pen, const char *strName) {
    CEntityProperty *pep = pen->PropertyForName(strName);
    EXPECT_NE(pep, nullptr) << strName;
    return pen->PropertyValue<T>(pep);
  }
  std::vector<CEntity *> Entities() {
    std::vector<CEntity *> apen;
    m_pwo->ForEachEntity([&](CEntity *pen) { apen.push_back(pen); });
    return apen;
  }
  // Gives nullptr when no entity has the name; a label from a level file does not count as a name
  // here.
  CEntity *Named(const char *strName) { return m_pwo->EntityWithName(strName); }
  // Console lines that begin with a prefix, in order.
  std::vector<std::string> ConsoleLines(const char *strPrefix) {
    // The lines are copied out as std::string so that a whole list can be compared with one
    // EXPECT_EQ, which checks order and count as well as wording.
    std::vector<std::string> astr;
    for (const CTString &str : _pRecorder->rec_astrConsole) {
      if (str.HasPrefix(strPrefix)) astr.push_back(str.str_String);
    }
    return astr;
  }
};

// Probes.lvl holds three probes and a reminder. Creation records show all four, while the world
// holds only three afterwards, because the reminder is gone by the time the load returns.
TEST_F(Levels, LoadsEntitiesInFileOrderWithTheirPropertiesAndPlacements) {
  LoadLevel_t(*m_pwo, CTFileName("Levels\\Probes.lvl"));

  EXPECT_EQ(m_pwo->GetName(), "Probe yard");
  EXPECT_EQ(m_pwo->GetFileName(), "Levels\\Probes.lvl");
  EXPECT_EQ(m_pwo->GetSeed(), 77u);
  // An ASSERT, because the loop below indexes four records and must not run on a shorter list.
  ASSERT_EQ(_pRecorder->rec_aeCreated.size(), 4u);
  const char *astrClasses[] = {"CLevelProbe", "CLevelProbe", "CLevelProbe", "CReminder"};
  for (size_t i = 0; i < 4; i++) {
    EXPECT_EQ(_pRecorder->rec_aeCreated[i].strClass, astrClasses[i]);
    // IDs are handed out from 1 in file order, so record 0 has ID 1 and record 3, the reminder,
    // has ID 4.
    EXPECT_EQ(_pRecorder->rec_aeCreated[i].slID, (SLONG)i + 1);
  }

  CEntity *penFirst = Named("First");
  CEntity *penSecond = Named("Second");
  CEntity *penThird = Named("Third");
  // The checks below dereference all three, so the test stops here if one was not found.
  ASSERT_TRUE(penFirst != nullptr && penSecond != nullptr && penThird != nullptr);
  EXPECT_EQ(penFirst->en_ulID, 1u);
  EXPECT_EQ(penThird->en_ulID, 3u);

  // The enum value is given in the level by its name and stored as its number: "Rock " is 3 in the
  // list of values that the bad levels below also quote.
  EXPECT_EQ(Value<INDEX>(penFirst, "Surface"), 3);  // "Rock " with its blank
  EXPECT_EQ(Value<BOOL>(penFirst, "Active"), TRUE);
  EXPECT_FLOAT_EQ(Value<FLOAT>(penFirst, "Wait"), 0.5f);
  EXPECT_EQ(Value<COLOR>(penFirst, "Color"), 0x11223344u);
  EXPECT_FLOAT_EQ(Value<FLOAT>(penFirst, "Range"), 12.5f);
  EXPECT_EQ(Value<CEntityPointer>(penFirst, "Target").ep_pen, penThird);  // named before it was read
  EXPECT_EQ(Value<CTFileName>(penFirst, "Model file"), "Models\\Probe.mdl");
  EXPECT_EQ(Value<INDEX>(penFirst, "Count"), -3);
  EXPECT_EQ(Value<INDEX>(penFirst, "Animation"), 2);
  EXPECT_EQ(Value<INDEX>(penFirst, "Illumination"), 4);
  const FLOATaabbox3D &box = Value<FLOATaabbox3D>(penFirst, "Area box");
  EXPECT_EQ(box.minvect, FLOAT3D(-1, -2.5f, -3));
  EXPECT_EQ(box.maxvect, FLOAT3D(1, 2, 3));
  EXPECT_FLOAT_EQ(Value<FLOAT>(penFirst, "Angle"), 45.0f);
  EXPECT_EQ(Value<FLOAT3D>(penFirst, "Offset"), FLOAT3D(1.5f, -2, 300));
  EXPECT_EQ(Value<FLOAT3D>(penFirst, "Direction"), FLOAT3D(90, -10, 0));
  EXPECT_EQ(Value<CTString>(penFirst, "World"), "Levels\\Next.lvl");
  EXPECT_EQ(Value<CTString>(penFirst, "Message"), "Say \"hi\" # not a comment");
  EXPECT_EQ(Value<ULONG>(penFirst, "Bits"), 0x80000001u);
  EXPECT_EQ(penFirst->GetPlacement(), CPlacement3D(FLOAT3D(10, 0, -5), ANGLE3D(180, 0, 0)));
  // The hidden property keeps its default.
  CEntityProperty *pepHidden = penFirst->PropertyForID((9100 << 8) + 19);
  // This property is fetched by its ID, (9100 << 8) + 19 = 2329619, and not by an editor name as
  // elsewhere; a level that tries to set it through the name "" is refused as hidden.
  ASSERT_NE(pepHidden, nullptr);
  EXPECT_FLOAT_EQ(penFirst->PropertyValue<FLOAT>(pepHidden), 7.0f);

  // What the second does not set keeps the class defaults.
  EXPECT_EQ(Value<INDEX>(penSecond, "Surface"), 4);
  EXPECT_EQ(Value<BOOL>(penSecond, "Active"), FALSE);
  EXPECT_EQ(Value<CEntityPointer>(penSecond, "Target").ep_pen, nullptr);
  EXPECT_FLOAT_EQ(Value<FLOAT>(penSecond, "Wait"), 1.0f);
  EXPECT_EQ(penSecond->GetPlacement(), CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  // First and Third point at each other, so one of the two references has to name an entity
  // further down the file and the other one further up.
  EXPECT_EQ(Value<CEntityPointer>(penThird, "Target").ep_pen, penFirst);
  EXPECT_EQ(penThird->GetPlacement().pl_PositionVector, FLOAT3D(0, 1, 0));

  // Started in file order with their properties set; what they sent while starting arrived after all
  // of them ran. The reminder had nothing to wait for and ended itself.
  std::vector<std::string> astrExpected = {
      "level probe 'First' starts: count -3, target 'Third'\n",
      "level probe 'Second' starts: count 0, target ''\n",
      "level probe 'Third' starts: count 0, target 'First'\n",
      "level probe 'Third' pinged by 'First'\n",
      "level probe 'First' pinged by 'Third'\n",
  };
  // Three start lines come before any ping. First started before Third, so its ping to Third is
  // delivered first; Second has no target and sends none.
  EXPECT_EQ(ConsoleLines("level probe"), astrExpected);
  // Four entities were created and the reminder, ID 4, was destroyed, which leaves three.
  EXPECT_EQ(m_pwo->EntityCount(), 3);
  ASSERT_EQ(_pRecorder->rec_aeDestroyed.size(), 1u);
  EXPECT_EQ(_pRecorder->rec_aeDestroyed[0].slID, 4);
}

// The name is given with '/' but the world reports it with '\', so later comparisons of level
// names need only one spelling.
TEST_F(Levels, ForwardSlashesNameTheSameLevel) {
  LoadLevel_t(*m_pwo, CTFileName("Levels/Probes.lvl"));
  EXPECT_EQ(m_pwo->GetFileName(), "Levels\\Probes.lvl");
  EXPECT_EQ(m_pwo->EntityCount(), 3);
}

// A pointer whose row names its class takes an entity of that class or a derived one; another class, or
// the entity itself, is left out with a warning naming file and line, and the level goes on. Saved
// and loaded, the one it took stays.
TEST_F(Levels, APointerThatNamesItsClassTakesOnlyThatClass) {
  ParseLevel_t(*m_pwo,
               "vorlund-level 1\n"
               "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Post\"\nend\n"
               "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"Stop\"\nend\n"
               "entity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"Probe\"\nend\n"
               "entity \"Classes\\MarkerKeeper.ecl\"\n  \"Name\" = \"A\"\n  \"Marker\" = @\"Post\"\nend\n"
               "entity \"Classes\\MarkerKeeper.ecl\"\n  \"Name\" = \"B\"\n  \"Marker\" = @\"Stop\"\nend\n"
               "entity \"Classes\\MarkerKeeper.ecl\"\n  \"Name\" = \"C\"\n  \"Marker\" = @\"Probe\"\nend\n"
               "entity \"Classes\\MarkerKeeper.ecl\"\n  \"Name\" = \"D\"\n  \"Marker\" = @\"D\"\nend\n",
               "Levels\\Keepers.lvl");
  EXPECT_EQ(Value<CEntityPointer>(Named("A"), "Marker").ep_pen, Named("Post"));
  // Stop is a CEnemyMarker entity, the derived class, and is taken just like the plain marker.
  EXPECT_EQ(Value<CEntityPointer>(Named("B"), "Marker").ep_pen, Named("Stop"));
  EXPECT_EQ(Value<CEntityPointer>(Named("C"), "Marker").ep_pen, nullptr);
  // D names itself, and a keeper is no marker, so it is refused on its class like the probe.
  EXPECT_EQ(Value<CEntityPointer>(Named("D"), "Marker").ep_pen, nullptr);
  std::vector<std::string> astrWarnings;
  for (const CTString &str : _pRecorder->rec_astrWarnings) astrWarnings.push_back(str.str_String);
  // Comparing the whole list also proves that A and B raised no warning.
  EXPECT_EQ(astrWarnings, (std::vector<std::string>{
                              "Levels\\Keepers.lvl:21: property \"Marker\" of CMarkerKeeper cannot take CLevelProbe \"Probe\"; left empty",
                              "Levels\\Keepers.lvl:25: property \"Marker\" of CMarkerKeeper cannot take CMarkerKeeper \"D\"; left empty"}));

  // The round trip uses B because its target is of the derived class: the class test must not drop
  // on loading what it accepted in the level.
  CTMemoryStream strm;
  m_pwo->Save_t(strm);
  NewWorld();
  // Writing left the position at the end of the data, so it goes back to the start before the
  // fresh world reads it.
  strm.SetPos_t(0);
  m_pwo->Load_t(strm);
  // Both entities are looked up again by name, since the pointers have to be those of the newly
  // loaded world.
  EXPECT_EQ(Value<CEntityPointer>(Named("B"), "Marker").ep_pen, Named("Stop"));
}

// Whether a spawner takes its template depends on the template's own "Template", which a template
// listed after the spawner gets as well.
TEST_F(Levels, ATargetIsTestedWithItsOwnValuesWhereverItStands) {
  // Both orders must give the same result. With the spawner first, the template's own "Template" =
  // true stands further down the text than the line that points to it.
  for (const bool bTemplateFirst : {true, false}) {
    SCOPED_TRACE(bTemplateFirst ? "template first" : "spawner first");
    NewWorld();
    // The recorder is shared by both rounds, so a warning from the first would otherwise be
    // counted against the second.
    _pRecorder->rec_astrWarnings.clear();
    const std::string strSpawner =
        "entity \"Classes\\EnemySpawner.ecl\"\n  \"Name\" = \"Gate\"\n  \"Template Target\" = @\"Template\"\nend\n";
    const std::string strTemplate = "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Template\"\n  \"Template\" = true\nend\n";
    ParseLevel_t(*m_pwo, "vorlund-level 1\n" + (bTemplateFirst ? strTemplate + strSpawner : strSpawner + strTemplate),
                 "Levels\\Gate.lvl");
    EXPECT_EQ(Value<CEntityPointer>(Named("Gate"), "Template Target").ep_pen, Named("Template"));
    // The streamed text is evaluated only when the check fails, which is when there is a warning
    // at index 0 to show.
    EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty()) << _pRecorder->rec_astrWarnings[0].str_String;
  }
}

TEST_F(Levels, TheFirstEntityOfANameIsTheTarget) {
  // Two entities share the name Twin and differ only in "Count", which tells which of them was
  // chosen. The duplicate name itself is no error.
  ParseLevel_t(*m_pwo,
               "vorlund-level 1\n"
               "entity \"Classes\\LevelProbe.ecl\"\n  \"Target\" = @\"Twin\"\nend\n"
               "entity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"Twin\"\n  \"Count\" = 1\nend\n"
               "entity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"Twin\"\n  \"Count\" = 2\nend\n",
               "Levels\\Twins.lvl");
  // The source has no name of its own, so it is fetched by ID; as the first entity in the text it
  // has ID 1.
  CEntity *penSource = m_pwo->EntityFromID(1);
  CEntity *penTarget = Value<CEntityPointer>(penSource, "Target").ep_pen;
  ASSERT_NE(penTarget, nullptr);
  EXPECT_EQ(Value<INDEX>(penTarget, "Count"), 1);
}

// A class without a "Name" property cannot be named by a level; a label makes it a target all the same.
TEST_F(Levels, ALabelMakesAnEntityWithoutANameATargetAndGivesItNoName) {
  ParseLevel_t(*m_pwo,
               "vorlund-level 1\n"
               "entity \"Classes\\LevelProbe.ecl\"\n  \"Target\" = @\"Plain\"\nend\n"
               "entity \"Classes\\TestPlainProbe.ecl\"\n  label \"Plain\"\nend\n"
               "entity \"Classes\\TestPlainProbe.ecl\"\n  label \"Plain\"\nend\n",
               "Levels\\Labels.lvl");
  // The two plain probes have IDs 2 and 3 and carry the same label, so the ID of the target shows
  // which one the label stands for.
  CEntity *penTarget = Value<CEntityPointer>(m_pwo->EntityFromID(1), "Target").ep_pen;
  ASSERT_NE(penTarget, nullptr);
  // The first entity of that label, and the label is no name of it.
  EXPECT_EQ(penTarget->en_ulID, 2u);
  EXPECT_TRUE(penTarget->GetName().IsEmpty());
  // The label serves only to resolve references inside the level text; once loaded, the world does
  // not find the entity by it.
  EXPECT_EQ(Named("Plain"), nullptr);
}

// A child keeps where the level puts it and from then on rides with its parent, as it would on a moving
// platform; the parent may stand after it.
TEST_F(Levels, AParentLineCarriesTheEntityWithItsParent) {
  // The platform is turned by 90 degrees and stands away from the origin, so a rider position
  // wrongly read as relative to its parent would not come out at (2, 1, 0).
  ParseLevel_t(*m_pwo,
               "vorlund-level 1\n"
               "entity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"Rider\"\n  parent @\"Platform\"\n  at (2, 1, 0)\nend\n"
               "entity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"Platform\"\n  at (0, 0, -4) (90, 0, 0)\nend\n",
               "Levels\\Parents.lvl");
  CEntity *penRider = Named("Rider"), *penPlatform = Named("Platform");
  ASSERT_NE(penRider, nullptr);
  ASSERT_EQ(penRider->GetParent(), penPlatform);
  // Vector components are indexed from 1 to 3. A small tolerance is allowed because the rider's
  // place is worked out through the parent's rotation.
  auto expectAt = [&](const FLOAT3D &v) {
    for (INDEX i = 1; i <= 3; i++) EXPECT_NEAR(penRider->GetPlacement().pl_PositionVector(i), v(i), 1e-4f) << i;
  };
  // Checked before anything moves: attaching the rider must not shift it from where the level put
  // it.
  expectAt(FLOAT3D(2, 1, 0));
  EXPECT_EQ(penPlatform->GetParent(), nullptr);
  // The angle stays the same and only z changes, from -4 to -14, so the rider must move by (0, 0,
  // -10), from (2, 1, 0) to (2, 1, -10).
  penPlatform->Teleport(CPlacement3D(FLOAT3D(0, 0, -14), ANGLE3D(90, 0, 0)), FALSE);
  expectAt(FLOAT3D(2, 1, -10));
}

TEST_F(Levels, TheSeedIsSetBeforeAnyEntityIsMade) {
  const char *strLevel = "vorlund-level 1\nseed 5\nentity \"Classes\\LevelProbe.ecl\"\nend\n";
  // Each call begins with a new world, so the entity with ID 1 is the one this level made, and the
  // runs differ only in the options passed.
  auto seedOfFirst = [&](const CLevelOptions &lo) {
    NewWorld();
    ParseLevel_t(*m_pwo, strLevel, "Levels\\Seed.lvl", lo);
    // The entity's own random seed shows which world seed was in force when it was created;
    // setting the world seed after creation would leave it unaffected.
    return std::make_pair(m_pwo->GetSeed(), m_pwo->EntityFromID(1)->en_ulRandomSeed);
  };
  auto [ulLevel, ulEntityLevel] = seedOfFirst({});
  auto [ulAgain, ulEntityAgain] = seedOfFirst({});
  CLevelOptions lo;
  // With an override of 6 the world's seed is 6 although the level says 5, and the entity's seed
  // changes with it.
  lo.lo_oulSeed = 6;
  auto [ulHost, ulEntityHost] = seedOfFirst(lo);
  EXPECT_EQ(ulLevel, 5u);
  EXPECT_EQ(ulEntityAgain, ulEntityLevel);
  EXPECT_EQ(ulHost, 6u);  // the host's seed wins over the level's
  EXPECT_NE(ulEntityHost, ulEntityLevel);
}

TEST_F(Levels, WindowsLineEndsAndBlanksAroundTokensAreAccepted) {
  // Covers CR LF ends, tabs, a comment after a token, no blanks around '=', uneven blanks inside a
  // vector, and two bracketed groups that touch.
  ParseLevel_t(*m_pwo,
               "vorlund-level 1\r\n"
               "\tentity   \"Classes\\LevelProbe.ecl\"\t# comment\r\n"
               "\"Name\"=\"Tight\"\r\n"
               "  \"Offset\" = ( 1 ,2,  3 )\r\n"
               "  at(1,2,3)(4,5,6)\r\n"
               "end\r\n",
               "Levels\\Crlf.lvl");
  CEntity *pen = Named("Tight");
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(Value<FLOAT3D>(pen, "Offset"), FLOAT3D(1, 2, 3));
  EXPECT_EQ(pen->GetPlacement(), CPlacement3D(FLOAT3D(1, 2, 3), ANGLE3D(4, 5, 6)));
}

// Every case starts from a world that already holds one entity and a title; a failing level must
// leave both as they were.
struct BadLevel {
  // Shown through SCOPED_TRACE, so a failure tells which row of the table it belongs to.
  const char *bl_strCase;
  // Passed on as a plain C string, so a text with a zero byte inside cannot be a row here; that
  // case has a test of its own.
  const char *bl_strText;
  int bl_iLine;
  // Only a part of the message that has to appear somewhere in it, so the rest of the wording may
  // change without touching the table.
  const char *bl_strFragment;
};

const BadLevel _abl[] = {
    {"no header", "entity \"Classes\\LevelProbe.ecl\"\nend\n", 1, "header 'vorlund-level 1'"},
    {"empty text", "", 1, "empty"},
    {"only comments", "# nothing\n\n", 1, "empty"},
    {"other version", "vorlund-level 2\n", 1, "version 2"},
    {"missing class file", "vorlund-level 1\n\nentity \"Classes\\Missing.ecl\"\nend\n", 3, "Classes\\Missing.ecl"},
    {"unknown class name", "vorlund-level 1\nentity class CNoSuch library VorlundStandins\nend\n", 2, "CNoSuch"},
    {"engine base without Main", "vorlund-level 1\nentity class CRationalEntity library Engine\nend\n", 2, "no Main procedure"},
    {"unknown library", "vorlund-level 1\nentity class CLevelProbe library NoSuchLib\nend\n", 2, "NoSuchLib"},
    {"unknown property", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Colour\" = 0x11223344\nend\n", 3,
     "class 'CLevelProbe' has no property \"Colour\""},
    {"member name", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"m_fHidden\" = 1\nend\n", 3, "no property"},
    {"hidden property", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"\" = 1\nend\n", 3, "hidden"},
    {"kind a level cannot set", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Spot\" = (0, 0, 0)\nend\n", 3,
     "cannot set"},
    {"text for a float", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Wait\" = \"soon\"\nend\n", 3,
     "\"Wait\" (FLOAT) needs a finite number"},
    {"float too large", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Wait\" = 1e999\nend\n", 3, "finite"},
    {"word for a bool", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Active\" = yes\nend\n", 3, "BOOL"},
    {"2 for a bool", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Active\" = 2\nend\n", 3, "BOOL"},
    {"enum name without its blank", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Surface\" = \"Rock\"\nend\n", 3,
     "no enum value named \"Rock\" (names match exactly, blanks included); its values are \"Flesh\" (0), \"Rock \" (3), \"Fire \" (4), 7"},
    {"undeclared enum number", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Surface\" = 5\nend\n", 3,
     "no enum value 5; its values are \"Flesh\" (0), \"Rock \" (3), \"Fire \" (4), 7"},
    {"empty enum name", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Surface\" = \"\"\nend\n", 3, "by its number"},
    {"short colour", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Color\" = 0xFFF\nend\n", 3, "0xRRGGBBAA"},
    {"decimal colour", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Color\" = 4294967295\nend\n", 3, "0xRRGGBBAA"},
    {"index out of range", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Count\" = 3000000000\nend\n", 3,
     "out of range"},
    {"fraction for an index", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Count\" = 1.5\nend\n", 3, "whole number"},
    {"negative flags", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Bits\" = -1\nend\n", 3, "out of range"},
    {"string for a pointer", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Target\" = \"First\"\nend\n", 3,
     "@\"Name\""},
    {"two coordinates", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Offset\" = (1, 2)\nend\n", 3,
     "expected ','"},
    {"box without its dash", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Area box\" = (0,0,0) (1,1,1)\nend\n", 3,
     "expected '-'"},
    {"file name out of the data root", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Model file\" = \"../x.mdl\"\nend\n", 3,
     "climbs out"},
    {"unresolved target", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"A\"\n  \"Target\" = @\"Nobody\"\nend\n"
     "entity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"B\"\nend\n", 4, "no entity of the level is named \"Nobody\""},
    {"property set twice", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Wait\" = 1\n  \"Wait\" = 2\nend\n", 4,
     "already set in line 3"},
    {"label on a class with a name", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  label \"A\"\nend\n", 3,
     "named by its property \"Name\""},
    {"label twice", "vorlund-level 1\nentity \"Classes\\TestPlainProbe.ecl\"\n  label \"A\"\n  label \"B\"\nend\n", 4,
     "already has a label in line 3"},
    {"label without its text", "vorlund-level 1\nentity \"Classes\\TestPlainProbe.ecl\"\n  label A\nend\n", 3, "label"},
    {"label outside an entity", "vorlund-level 1\nlabel \"A\"\n", 2, "outside an entity"},
    {"parent twice", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"A\"\n  parent @\"A\"\n  parent @\"A\"\nend\n",
     5, "already has a parent in line 4"},
    {"parent by a text", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  parent \"A\"\nend\n", 3, "@\"Name\""},
    {"unresolved parent", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  parent @\"Nobody\"\nend\n", 3,
     "no entity of the level is named \"Nobody\""},
    {"parent of itself", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"A\"\n  parent @\"A\"\nend\n", 4,
     "carried by this entity itself"},
    {"parents in a ring", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"A\"\n  parent @\"B\"\nend\n"
     "entity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"B\"\n  parent @\"A\"\nend\n", 4, "carried by this entity itself"},
    {"parent outside an entity", "vorlund-level 1\nparent @\"A\"\n", 2, "outside an entity"},
    {"placement twice", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  at (0,0,0)\n  at (1,1,1)\nend\n", 4, "twice"},
    {"missing equals", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Wait\" 0.5\nend\n", 3, "expected '='"},
    {"stray character", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Wait\" = 0.5;\nend\n", 3,
     "unexpected character ';'"},
    {"trailing token", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Wait\" = 0.5 0.6\nend\n", 3, "after the value"},
    {"string not closed", "vorlund-level 1\nworld \"Demo\n", 2, "not closed"},
    {"entity without class", "vorlund-level 1\nentity\nend\n", 2, "after 'entity'"},
    {"class without library", "vorlund-level 1\nentity class CLevelProbe\nend\n", 2, "'library NAME'"},
    {"entity not closed", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n  \"Wait\" = 1\n", 2, "not closed with 'end'"},
    {"entity inside an entity", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\nentity \"Classes\\LevelProbe.ecl\"\nend\n", 3,
     "line 2 is not closed"},
    {"end outside an entity", "vorlund-level 1\nend\n", 2, "outside"},
    {"property outside an entity", "vorlund-level 1\n\"Wait\" = 1\n", 2, "outside an entity"},
    {"unknown keyword", "vorlund-level 1\nspawn \"Classes\\LevelProbe.ecl\"\n", 2, "expected 'entity'"},
    {"title twice", "vorlund-level 1\nworld \"A\"\nworld \"B\"\n", 3, "twice"},
    {"seed out of range", "vorlund-level 1\nseed 4294967296\n", 2, "out of range"},
    {"bad line after good entities", "vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\nend\nentity \"Classes\\LevelProbe.ecl\"\n"
     "  \"Wait\" = x\nend\n", 5, "\"Wait\""},
};

TEST_F(Levels, BadLevelsNameFileAndLineAndLeaveTheWorldAsItWas) {
  for (const BadLevel &bl : _abl) {
    SCOPED_TRACE(bl.bl_strCase);
    // A fresh world for each row keeps a row that wrongly changed something from spoiling the next
    // ones.
    NewWorld();
    m_pwo->SetName("Before");
    Create("Classes\\LevelProbe.ecl");
    // Must come after Create, which leaves records of its own; from here on any creation or
    // console line can only come from the bad level.
    _pRecorder->Clear();
    // Stays empty when nothing is thrown, and the prefix check below then fails, so a missing
    // error needs no separate test.
    std::string strError;
    try {
      ParseLevel_t(*m_pwo, bl.bl_strText, "Levels\\Bad.lvl");
    } catch (const CEngineError &err) {
      strError = err.what();
    }
    const std::string strPrefix = "Levels\\Bad.lvl:" + std::to_string(bl.bl_iLine) + ": ";
    EXPECT_EQ(strError.substr(0, strPrefix.size()), strPrefix) << strError;
    EXPECT_NE(strError.find(bl.bl_strFragment), std::string::npos) << strError;
    EXPECT_EQ(m_pwo->EntityCount(), 1);
    // Stricter than the entity count: none of these levels may create an entity even for a moment,
    // so the whole text and its references have to be checked before the first one is made.
    EXPECT_TRUE(_pRecorder->rec_aeCreated.empty());
    EXPECT_TRUE(_pRecorder->rec_astrConsole.empty());
    EXPECT_EQ(m_pwo->GetName(), "Before");
    // The world was not loaded from a file, so it has no file name, and the failed level must not
    // leave its own behind.
    EXPECT_TRUE(m_pwo->GetFileName().IsEmpty());
  }
}

TEST_F(Levels, AnEntityThatCannotStartTakesTheLevelWithIt) {
  // Title and seed are given values that differ from those in the level, so that any of the
  // level's values left behind would show.
  m_pwo->SetName("Before");
  m_pwo->SetSeed(3);
  try {
    // This fault appears only when entities start, after all three exist and the seed has been
    // set, so the load has to undo work already done instead of merely refusing the text.
    ParseLevel_t(*m_pwo,
                 "vorlund-level 1\nworld \"Broken\"\nseed 9\n"
                 "entity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"Fine\"\nend\n"
                 "entity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"Bad\"\n  \"Fail on start\" = true\nend\n"
                 "entity \"Classes\\LevelProbe.ecl\"\n  \"Name\" = \"Never\"\nend\n",
                 "Levels\\Broken.lvl");
    FAIL() << "no error";
  } catch (const CEngineError &err) {
    EXPECT_STREQ(err.what(), "Levels\\Broken.lvl:7: while starting CLevelProbe: probe 'Bad' cannot start");
  }
  EXPECT_EQ(m_pwo->EntityCount(), 0);
  // All three are destroyed, including Fine, which had already started, and Never, which had not.
  EXPECT_EQ(_pRecorder->rec_aeDestroyed.size(), 3u);
  // Entities start in file order, so the failure of the second keeps the third from printing its
  // start line.
  EXPECT_EQ(ConsoleLines("level probe 'Never'").size(), 0u);
  EXPECT_EQ(m_pwo->GetName(), "Before");
  EXPECT_EQ(m_pwo->GetSeed(), 3u);
  EXPECT_TRUE(m_pwo->GetFileName().IsEmpty());
  m_pwo->RunTicks(2);  // nothing of it is left to run
  EXPECT_EQ(m_pwo->EntityCount(), 0);
  // Nor is the entity that threw still the one whose handler runs: what comes after is nobody's.
  WarningMessage("after the level");
  // back() must not be called on an empty list, hence the ASSERT.
  ASSERT_FALSE(_pRecorder->rec_awWarnings.empty());
  EXPECT_EQ(_pRecorder->rec_awWarnings.back().slEntity, -1);
  EXPECT_TRUE(_pRecorder->rec_awWarnings.back().strFile.IsEmpty());
}

TEST_F(Levels, ANulByteIsAnErrorNotTheEndOfTheText) {
  const std::string strText("vorlund-level 1\nentity \"Classes\\LevelProbe.ecl\"\n\0end\n", 51);
  try {
    // A string_view carries the length along, so the parser gets the zero byte and what follows
    // it.
    ParseLevel_t(*m_pwo, std::string_view(strText), "Levels\\Nul.lvl");
    FAIL() << "no error";
  } catch (const CEngineError &err) {
    EXPECT_STREQ(err.what(), "Levels\\Nul.lvl:3: unexpected character 0x00");
  }
  EXPECT_EQ(m_pwo->EntityCount(), 0);
}

TEST_F(Levels, AByteOrderMarkAtTheStartOfALevelOrClassFileIsSkipped) {
  std::filesystem::create_directories(m_pathWrite / "Classes");
  // The stream is a temporary that closes at the end of this statement, so the class file is fully
  // written before the level below asks for it.
  std::ofstream(m_pathWrite / "Classes" / "Marked.ecl") << "\xEF\xBB\xBFlibrary VorlundStandins\r\nclass CLevelProbe\r\n";
  // Level and class file both begin with the mark and use CR LF. In such literals the text after
  // \xBF must not begin with a hexadecimal digit, since the escape would swallow it: an 'e' there
  // would become part of the number.
  ParseLevel_t(*m_pwo, "\xEF\xBB\xBFvorlund-level 1\r\nentity \"Classes\\Marked.ecl\"\r\n  \"Name\" = \"Marked\"\r\nend\r\n",
               "Levels\\Marked.lvl");
  EXPECT_NE(Named("Marked"), nullptr);

  // Anywhere else the mark is a character the format does not take.
  struct Case {
    const char *strText;
    // Only the start of the message is compared. The three cases are a mark on a later line, a
    // second mark right after the first, and a mark cut short after two bytes.
    const char *strError;
  } acases[] = {
      {"vorlund-level 1\n\xEF\xBB\xBF# a comment\n", "Levels\\Bad.lvl:2: unexpected character 0xEF"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFvorlund-level 1\n", "Levels\\Bad.lvl:1: unexpected character 0xEF"},
      {"\xEF\xBBvorlund-level 1\n", "Levels\\Bad.lvl:1: unexpected character 0xEF"},
  };
  for (const Case &c : acases) {
    try {
      ParseLevel_t(*m_pwo, c.strText, "Levels\\Bad.lvl");
      // ADD_FAILURE records the failure and goes on, so the remaining cases still run; FAIL would
      // leave the test.
      ADD_FAILURE() << "no error: " << c.strText;
    } catch (const CEngineError &err) {
      EXPECT_EQ(std::string(err.what()).substr(0, strlen(c.strError)), c.strError);
    }
  }
  // The one entity is Marked from the good level above; none of the three failing texts added to
  // it or removed it.
  EXPECT_EQ(m_pwo->EntityCount(), 1);
}

TEST_F(Levels, AMissingClassFileInALevelFileNamesTheLevelTheLineAndTheClassFile) {
  try {
    LoadLevel_t(*m_pwo, CTFileName("Levels\\MissingClass.lvl"));
    FAIL() << "no error";
  } catch (const CEngineError &err) {
    std::string str = err.what();
    // rfind with position 0 can match only at the very start, so this tests that the message
    // begins with the level's name and line. The reason from the class file follows after that
    // prefix.
    EXPECT_EQ(str.rfind("Levels\\MissingClass.lvl:6: ", 0), 0u) << str;
    EXPECT_NE(str.find("Cannot find \"Classes\\NoSuchClass.ecl\""), std::string::npos) << str;
  }
  EXPECT_EQ(m_pwo->EntityCount(), 0);
  EXPECT_TRUE(_pRecorder->rec_aeCreated.empty());
}

TEST_F(Levels, ALevelOrClassFileThatALinkTakesOutsideTheDataRootIsRefused) {
  // The outside directory is a sibling whose path begins with the same text as the root's. A check
  // that only compared leading characters would take it for a part of the root.
  const std::filesystem::path pathOutside = m_pathWrite.string() + "-outside";
  std::filesystem::create_directories(pathOutside);
  const char *strLevel = "vorlund-level 1\nworld \"Elsewhere\"\nentity \"Classes\\Outside.ecl\"\nend\n";
  std::ofstream(pathOutside / "Out.lvl") << strLevel;
  std::ofstream(pathOutside / "Outside.ecl") << "library VorlundStandins\nclass CLevelProbe\n";
  std::filesystem::create_directories(m_pathWrite / "Levels");
  std::filesystem::create_directories(m_pathWrite / "Classes");
  std::filesystem::create_symlink(pathOutside / "Out.lvl", m_pathWrite / "Levels" / "Out.lvl");
  std::filesystem::create_symlink(pathOutside / "Outside.ecl", m_pathWrite / "Classes" / "Outside.ecl");
  std::ofstream(m_pathWrite / "Levels" / "Inside.lvl") << strLevel;
  // The link target is relative and resolves against the directory that holds the link, so
  // Alias.lvl leads to Inside.lvl beside it and never leaves the root.
  std::filesystem::create_symlink("Inside.lvl", m_pathWrite / "Levels" / "Alias.lvl");
  m_pwo->SetName("Before");
  const std::string strLeadsOut = "a link leads out of the data root \"" + m_pathWrite.string() + "\"";
  // The first link is refused when the level is opened, so there is no line to name. The second
  // opens, and the load then fails at the class file, with the message naming the alias that was
  // asked for and not the file behind it.
  for (const char *strFile : {"Levels\\Out.lvl", "Levels\\Alias.lvl"}) {
    SCOPED_TRACE(strFile);
    try {
      LoadLevel_t(*m_pwo, CTFileName(strFile));
      FAIL() << "no error";
    } catch (const CEngineError &err) {
      const std::string str = err.what();
      // The level itself, or (through a link that stays inside) the class file it names.
      const std::string strExpected = strFile == std::string("Levels\\Out.lvl")
                                          ? "Cannot open \"Levels\\Out.lvl\": " + strLeadsOut
                                          : "Levels\\Alias.lvl:3: Cannot open \"Classes\\Outside.ecl\": " + strLeadsOut;
      EXPECT_EQ(str, strExpected);
    }
    EXPECT_EQ(m_pwo->EntityCount(), 0);
    EXPECT_EQ(m_pwo->GetName(), "Before");
  }
  std::error_code ec;
  // The directory lies beside m_pathWrite and not in it, so the test removes it itself. The
  // error_code form reports a failed removal without throwing.
  std::filesystem::remove_all(pathOutside, ec);
}

TEST_F(Levels, AMissingLevelFileIsAnError) {
  EXPECT_THROW(LoadLevel_t(*m_pwo, CTFileName("Levels\\NoSuchLevel.lvl")), CEngineError);
  // The second name reaches for a level by way of "..", and it must throw too, although
  // Levels\Demo.lvl loads under its plain name in the next test.
  EXPECT_THROW(LoadLevel_t(*m_pwo, CTFileName("..\\Data\\Levels\\Demo.lvl")), CEngineError);
}

TEST_F(Levels, TheDemoLevelLoadsAndRuns) {
  LoadLevel_t(*m_pwo, CTFileName("Levels\\Demo.lvl"));
  EXPECT_GT(m_pwo->EntityCount(), 0);
  m_pwo->RunTicks(20);
  // Checked after the ticks, so it covers warnings from loading, from starting and from the first
  // 20 ticks of running.
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

}  // namespace
