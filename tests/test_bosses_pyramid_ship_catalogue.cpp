// The pyramid space ship in the host's catalogue: its record, its properties field by field with their
// shortcuts and colours (its two paths in the link colour), its components, its states and its phases.
#include "HostCatalogue.h"
#include "HostHarness.h"
#include <Vorlund/Common/ClassNames.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

// Checks what the host reports for one entity class against tables written out in the test. The
// first half runs the `classes` command for that class alone and compares its record and property
// rows; the second half looks the same class up in the full catalogue and checks shortcuts,
// colours, components, states and one enum. Both halves share the table of expected properties,
// whose length also decides which rows count as the class's own. The fixture adds nothing to
// CatalogueHost and gives the test its own suite name.
class HostPyramidShip : public CatalogueHost {};

// Expected only for the properties named "Target" and "Fly away path marker"; the other named
// properties are held to SHOWN_COLOR.
constexpr std::uint32_t PATH_COLOR = 0x7F7FFFFF;

// ASSERT guards the steps that later ones depend on, such as the exit code, the row count and the
// class lookup. The EXPECT checks let the test run on, so one run can report several differing
// fields.
TEST_F(HostPyramidShip, TheCatalogueShowsItsTablesFieldByField) {
  const HostRun hr = Run(std::string("classes ") + Quote(vl::names::PyramidSpaceShip) + " --json");
  // Stops before parsing, so a failed run shows its error text instead of a JSON parse exception.
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CPyramidSpaceShip");
  EXPECT_EQ(j["editor_name"], "PyramidSpaceShip");
  // The same 609 returns below: it is 0x261, the leading digits of each property id, and it forms
  // the upper half of the state numbers.
  EXPECT_EQ(j["id"], 609);
  EXPECT_EQ(j["base"], "CMovableModelEntity");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\PyramidSpaceShip.tbn");
  EXPECT_EQ(j["class_files"], nlohmann::json({"Classes\\PyramidSpaceShip.ecl"}));
  const nlohmann::json jZero = {0.0, 0.0, 0.0};
  // Four zeros, so the expected default is not the identity rotation, which would have a 1 in its
  // scalar part.
  const nlohmann::json jQuatZero = {0.0, 0.0, 0.0, 0.0};
  // Pairs that begin with a string make nlohmann build an object here, not an array. Volume and
  // pitch default to 1, the other numbers to 0.
  const nlohmann::json jSound = {{"sound", ""}, {"flags", 0}, {"volume", 1}, {"pitch", 1},
                                 {"falloff", 0}, {"hot_spot", 0}, {"start", 0}};
  // An id is (609 << 8) plus a small number, so 0x26115 is number 0x15. Row order matters because
  // the colour loop pairs rows by index: 0x2611d stands between 0x26115 and 0x26116, not in
  // numeric place. Rows without strName are the unnamed properties, for which that loop expects
  // colour 0.
  const ClassProperty aProperties[] = {
    {.ulID = 0x26101, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "Pyramid Space Ship"},
    {.ulID = 0x26103, .strKind = "FLOAT", .strMember = "m_fSpare1", .jDefault = 0.0},
    {.ulID = 0x26105, .strKind = "ENTITYPTR", .strName = "Beam hit target marker", .strMember = "m_penBeamHitTarget",
     .strShortcut = "T", .jDefault = nullptr},
    {.ulID = 0x26106, .strKind = "ENTITYPTR", .strName = "Beam model holder", .strMember = "m_penBeamHolder",
     .strShortcut = "B", .jDefault = nullptr},
    {.ulID = 0x26107, .strKind = "FLOAT", .strMember = "m_tmBeamFadeStart", .jDefault = -1.0},
    {.ulID = 0x26108, .strKind = "ENTITYPTR", .strName = "Hit place flare", .strMember = "m_penHitPlaceFlare",
     .strShortcut = "H", .jDefault = nullptr},
    {.ulID = 0x26109, .strKind = "FLOAT", .strMember = "m_tmBeamStart", .jDefault = -1.0},
    {.ulID = 0x2610a, .strKind = "FLOAT", .strMember = "m_fRingsSpawned", .jDefault = 0.0},
    {.ulID = 0x2610b, .strKind = "FLOAT", .strMember = "m_fSpare2", .jDefault = 0.0},
    {.ulID = 0x2610c, .strKind = "STRING", .strMember = "m_strSpare", .jDefault = ""},
    {.ulID = 0x2610d, .strKind = "ENUM", .strMember = "m_ePSSState", .strEnum = "PSSState",
     .jDefault = {{"name", "Idle"}, {"value", 0}}},
    {.ulID = 0x2610e, .strKind = "FLOAT", .strName = "Stretch", .strMember = "m_fStretch", .strShortcut = "S",
     .jDefault = 1.0},
    {.ulID = 0x26114, .strKind = "BOOL", .strMember = "m_bStopMoving", .jDefault = false},
    {.ulID = 0x26115, .strKind = "ENTITYPTR", .strName = "Target", .strMember = "m_penTarget", .strShortcut = "T",
     .jDefault = nullptr},
    {.ulID = 0x2611d, .strKind = "ENTITYPTR", .strName = "Fly away path marker", .strMember = "m_penFlyAwayMarker",
     .jDefault = nullptr},
    {.ulID = 0x26116, .strKind = "ENTITYPTR", .strMember = "m_penLastMarker", .jDefault = nullptr},
    {.ulID = 0x26117, .strKind = "BOOL", .strMember = "m_bMoving", .jDefault = false},
    {.ulID = 0x26118, .strKind = "FLOAT", .strMember = "m_fRotation", .jDefault = 0.0},
    {.ulID = 0x26119, .strKind = "FLOAT", .strMember = "m_fLastRotationSpeed", .jDefault = 0.0},
    {.ulID = 0x2611a, .strKind = "FLOAT", .strMember = "m_fRotationSpeed", .jDefault = 0.0},
    {.ulID = 0x2611b, .strKind = "BOOL", .strMember = "m_bSpare", .jDefault = true},
    {.ulID = 0x2611c, .strKind = "FLOAT", .strMember = "m_tmBeamStep", .jDefault = 0.0},
    {.ulID = 0x2611e, .strKind = "FLOAT", .strMember = "m_tmSegmentStart", .jDefault = 0.0},
    {.ulID = 0x2611f, .strKind = "FLOAT", .strMember = "m_fSegmentTime", .jDefault = 0.0},
    {.ulID = 0x26120, .strKind = "FLOAT3D", .strMember = "m_vP1", .jDefault = jZero},
    {.ulID = 0x26121, .strKind = "FLOAT3D", .strMember = "m_vP2", .jDefault = jZero},
    {.ulID = 0x26122, .strKind = "FLOAT3D", .strMember = "m_vT1", .jDefault = jZero},
    {.ulID = 0x26123, .strKind = "FLOAT3D", .strMember = "m_vT2", .jDefault = jZero},
    {.ulID = 0x26124, .strKind = "FLOATQUAT3D", .strMember = "m_qP1", .jDefault = jQuatZero},
    {.ulID = 0x26125, .strKind = "FLOATQUAT3D", .strMember = "m_qP2", .jDefault = jQuatZero},
    {.ulID = 0x26126, .strKind = "FLOATQUAT3D", .strMember = "m_qA", .jDefault = jQuatZero},
    {.ulID = 0x26127, .strKind = "FLOATQUAT3D", .strMember = "m_qB", .jDefault = jQuatZero},
    {.ulID = 0x26128, .strKind = "FLOAT", .strMember = "m_fRotSpeed1", .jDefault = 0.0},
    {.ulID = 0x26129, .strKind = "FLOAT", .strMember = "m_fRotSpeed2", .jDefault = 0.0},
    {.ulID = 0x2612a, .strKind = "FLOAT", .strMember = "m_fRotSpeedT1", .jDefault = 0.0},
    {.ulID = 0x2612b, .strKind = "FLOAT", .strMember = "m_fRotSpeedT2", .jDefault = 0.0},
    {.ulID = 0x26132, .strKind = "SOUNDOBJECT", .strMember = "m_soPlates", .jDefault = jSound},
    {.ulID = 0x26133, .strKind = "SOUNDOBJECT", .strMember = "m_soProbe", .jDefault = jSound},
    {.ulID = 0x26134, .strKind = "SOUNDOBJECT", .strMember = "m_soBeam", .jDefault = jSound},
    {.ulID = 0x26135, .strKind = "SOUNDOBJECT", .strMember = "m_soSpare", .jDefault = jSound},
    {.ulID = 0x26136, .strKind = "BOOL", .strMember = "m_bBeamDeactivated", .jDefault = false},
    {.ulID = 0x26137, .strKind = "BOOL", .strMember = "m_bImmediate", .jDefault = false},
    {.ulID = 0x26138, .strKind = "FLOAT", .strName = "Wait after auto killing beam", .strMember = "m_fWaitAfterAutoBeam",
     .strShortcut = "W", .jDefault = 1.0},
    {.ulID = 0x2613c, .strKind = "BOOL", .strName = "Invisible", .strMember = "m_bInvisible", .strShortcut = "I",
     .jDefault = false},
  };
  // The table's length sets where the class's own rows begin, so a row lost or added by accident
  // would shift the slice. Change this number together with the table.
  static_assert(std::size(aProperties) == 44);
  const nlohmann::json &jAll = j["properties"];
  // Keeps the offset below from going negative when fewer rows come back than the table holds.
  ASSERT_GE(jAll.size(), std::size(aProperties));
  // The class's own properties are taken as the last ones in the list, with anything before them
  // left unchecked. With 50 rows, for example, the slice would start at index 6.
  const long iOwn = (long)(jAll.size() - std::size(aProperties));
  // A fatal assertion inside a helper only leaves the helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(ExpectClassProperties(nlohmann::json(jAll.begin() + iOwn, jAll.end()), aProperties,
                                                "CPyramidSpaceShip"));

  const nlohmann::json jCatalogue = Catalogue();
  const nlohmann::json jClass = RowOf(jCatalogue, "CPyramidSpaceShip");
  // A null row has no properties to slice, so the test must stop here.
  ASSERT_FALSE(jClass.is_null());
  const nlohmann::json jOwn(jClass["properties"].end() - (long)std::size(aProperties), jClass["properties"].end());
  // The slice is wrapped in an object with a "properties" key, the shape of a class row. Colours
  // are left out here because two rows differ from the rest; the loop below compares them.
  ExpectCatalogueShortcuts(nlohmann::json{{"properties", jOwn}}, aProperties, Colors::Unchecked);
  for (size_t i = 0; i < std::size(aProperties); i++) {
    const std::string strName = aProperties[i].strName;
    const BOOL bPath = strName == "Target" || strName == "Fly away path marker";
    // "Target" expects PATH_COLOR, "Stretch" expects SHOWN_COLOR and the unnamed m_fSpare1 expects
    // 0. The failure message uses the member, since the name may be empty.
    EXPECT_EQ(jOwn[i]["color"], bPath ? PATH_COLOR : strName.empty() ? 0u : SHOWN_COLOR) << aProperties[i].strMember;
  }

  // The second number follows the kind of file: 1 for .tex, 2 for .mdl, 3 for .ecl and 4 for .wav.
  // The ids jump from 0x0b to 0x14.
  const ComponentRow aComponents[] = {
    {0x01, 2, "Models\\CutSequences\\SpaceShip\\SpaceShip.mdl"},
    {0x02, 2, "Models\\CutSequences\\SpaceShip\\Body.mdl"},
    {0x03, 1, "Models\\CutSequences\\SpaceShip\\Body.tex"},
    {0x04, 2, "Models\\CutSequences\\SpaceShip\\Door.mdl"},
    {0x05, 1, "Models\\CutSequences\\SpaceShip\\Door.tex"},
    {0x06, 2, "Models\\CutSequences\\SpaceShip\\BeamMachine.mdl"},
    {0x07, 1, "Models\\CutSequences\\SpaceShip\\BeamMachine.tex"},
    {0x08, 2, "Models\\CutSequences\\SpaceShip\\BeamMachineRim.mdl"},
    {0x09, 1, "Models\\CutSequences\\SpaceShip\\BeamMachineRim.tex"},
    {0x0a, 3, "Classes\\Effector.ecl"},
    {0x0b, 2, "Models\\CutSequences\\SpaceShip\\Fillin.mdl"},
    {0x14, 4, "Sounds\\CutSequences\\SpaceShip\\SSPlates.wav"},
    {0x15, 4, "Sounds\\CutSequences\\SpaceShip\\SSProbe.wav"},
    {0x16, 4, "Sounds\\CutSequences\\SpaceShip\\LaserBeam.wav"},
    {0x17, 4, "Sounds\\CutSequences\\SpaceShip\\Warmup.wav"},
  };
  ExpectComponents(jClass, 609, aComponents);

  // Main, and every number of its procedures' runs from 0x01 to 0x30, the ones no step enters among them.
  std::vector<std::int32_t> aslStates = {1};
  // 609 << 16 is 39911424, so this adds 39911425 to 39911472, both ends included; with the leading
  // 1 the list holds 49 numbers.
  for (std::int32_t n = 0x01; n <= 0x30; n++) aslStates.push_back((609 << 16) + n);
  ExpectStates(jClass, aslStates, {});

  // Stays null if no enum is called PSSState, which makes the comparison below fail.
  nlohmann::json jPhases;
  for (const nlohmann::json &jEnum : jCatalogue["enums"]) {
    if (jEnum["name"] == "PSSState") jPhases = jEnum["values"];
  }
  // The order of the values counts, but the order of keys within each one does not. Value 0,
  // "Idle", is also the default expected for m_ePSSState above.
  EXPECT_EQ(jPhases, nlohmann::json::parse(R"([{"value": 0, "name": "Idle"}, {"value": 1, "name": "Moving"},
      {"value": 2, "name": "Reached destination"}, {"value": 3, "name": "Killing beam fireing"},
      {"value": 4, "name": "Killing beam deactivated"}, {"value": 5, "name": "Doors closed"}])"));
}

}  // namespace
