// The summoner fight's classes in the host's catalogue: each class's record, its properties field by
// field, its components and its states; the summoner under the air elemental's class ID 347 with rows of
// its own, and the common enemy's states it replaces.
#include "HostCatalogue.h"
#include "HostHarness.h"
#include <Vorlund/Common/ClassNames.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace host_test;

namespace {

// Checks the summoner's and its marker's rows in the host's catalogue against tables written out
// by hand. Two tests each build the expected properties, components and states and pass them to
// ExpectTables in one call; the summoner's property table is put together from a first block,
// three generated groups and a closing block. The last test reads the catalogue JSON directly,
// looking rows up by class name because two classes there carry the same ID. The fixtures add
// nothing to CatalogueHost and only give the tests their suites.
class HostSummoner : public CatalogueHost {};
// TEST_F takes the suite name from the fixture class, so a separate empty class lets the marker's
// test carry the same test name as the summoner's.
class HostSummonerMarker : public CatalogueHost {};

// The default expected for each of the four sound channels. nlohmann turns a list made up wholly
// of pairs that begin with a string into an object, so this becomes named fields. It also compares
// integers and floats by value, so a 1 here equals 1.0.
const nlohmann::json jSound = {{"sound", ""}, {"flags", 0}, {"volume", 1}, {"pitch", 1},
                               {"falloff", 0}, {"hot_spot", 0}, {"start", 0}};
// Plain numbers are not string-led pairs, so this list becomes a three-element array, not an
// object.
const nlohmann::json jZero = {0.0, 0.0, 0.0};

TEST_F(HostSummonerMarker, TheCatalogueShowsItsTablesFieldByField) {
  // The property IDs here are the class ID shifted left by eight bits plus a row number: 350 is
  // 0x15e, so the first row is 0x15e01. A field left out of a row, such as the second row's
  // strName, keeps the default of its struct.
  const ClassProperty aProperties[] = {
    {.ulID = 0x15e01, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "SummonerMarker"},
    {.ulID = 0x15e02, .strKind = "STRING", .strMember = "m_strDescription", .jDefault = "SummonerMarker"},
    {.ulID = 0x15e03, .strKind = "RANGE", .strName = "Marker Range", .strMember = "m_fMarkerRange", .strShortcut = "M",
     .jDefault = 0.0},
  };
  const ComponentRow aComponents[] = {
    {0x01, 2, "Models\\Editor\\EnemyMarker.mdl"},
    {0x02, 1, "Models\\Editor\\BoundingBox.tex"},
  };
  // The marker expects a single state, ID 1, with no class ID in its upper half, and passes no
  // overrides.
  ExpectTables({.strEditorName = vl::names::SummonerMarker, .strClass = "CSummonerMarker", .iClassID = 350,
                .strBase = "CMarker", .strThumbnail = "Thumbnails\\EnemyMarker.tbn", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = {1}, .strClassFile = "Classes\\SummonerMarker.ecl"});
}

// A group's seven rows: its hidden count, then its six named slots.
void AddGroup(std::vector<ClassProperty> &acp, std::uint32_t ulCount, const char *strGroup, const char *strCountMember,
              const char *strSlotsMember) {
  static std::vector<std::string> astrKept;
  acp.push_back({.ulID = ulCount, .strKind = "INDEX", .strMember = strCountMember, .jDefault = 0});
  for (int i = 0; i < 6; i++) {
    astrKept.push_back(std::string("Sum. ") + strGroup + " Template0" + std::to_string(i + 1));
    const char *strName = astrKept.back().c_str();
    astrKept.push_back(std::string(strSlotsMember) + "[" + std::to_string(i) + "]");
    // Slot IDs follow the count's own ID without a gap, so a count at 0x15b14 puts the six slots
    // at 0x15b15 to 0x15b1a. The shown name counts from one and the member index from zero: i = 0
    // gives "Sum. Group01 Template01" and "m_apenGroup01Templates[0]".
    acp.push_back({.ulID = ulCount + 1 + (std::uint32_t)i, .strKind = "ENTITYPTR", .strName = strName,
                   .strMember = astrKept.back().c_str(), .jDefault = nullptr});
  }
}

// The expected rows go into vectors because parts of them are generated: 21 group properties, nine
// quote sounds and 59 state IDs.
TEST_F(HostSummoner, TheCatalogueShowsItsTablesFieldByField) {
  std::vector<ClassProperty> acp = {
    {.ulID = 0x15b01, .strKind = "BOOL", .strMember = "m_bImmaterial", .jDefault = false},
    {.ulID = 0x15b02, .strKind = "ENTITYPTR", .strName = "Sum. Begin Death Target", .strMember = "m_penBeginDeathTarget",
     .jDefault = nullptr},
    {.ulID = 0x15b03, .strKind = "ENTITYPTR", .strName = "Sum. End Death Target", .strMember = "m_penEndDeathTarget",
     .jDefault = nullptr},
    {.ulID = 0x15b04, .strKind = "ENTITYPTR", .strName = "Sum. Explode Target", .strMember = "m_penExplodeTarget",
     .jDefault = nullptr},
    {.ulID = 0x15b05, .strKind = "BOOL", .strMember = "m_bSpareFlag", .jDefault = false},
    {.ulID = 0x15b06, .strKind = "FLOAT", .strMember = "m_fAttackPeriod", .jDefault = 3.0},
    {.ulID = 0x15b07, .strKind = "FLOAT", .strName = "Sum. Immaterial Duration", .strMember = "m_fImmaterialDuration",
     .jDefault = 5.0},
    {.ulID = 0x15b08, .strKind = "FLOAT", .strName = "Sum. Corporeal Duration", .strMember = "m_fCorporealDuration",
     .jDefault = 5.0},
    {.ulID = 0x15b09, .strKind = "FLOAT", .strMember = "m_fSpareTime", .jDefault = 0.0},
    {.ulID = 0x15b0a, .strKind = "FLOAT", .strName = "Sum. Stretch", .strMember = "m_fStretch", .jDefault = 7.0},
    {.ulID = 0x15b0b, .strKind = "INDEX", .strMember = "m_iSpareCount", .jDefault = 1},
    {.ulID = 0x15b0c, .strKind = "ENTITYPTR", .strName = "Sum. Control Area", .strMember = "m_penControlArea",
     .jDefault = nullptr},
  };
  // The groups start ten IDs apart but use seven each, so 0x15b1b to 0x15b1d stay free before the
  // second group begins at 0x15b1e. A slot added to a group must stay inside that gap.
  AddGroup(acp, 0x15b14, "Group01", "m_iGroup01Count", "m_apenGroup01Templates");
  AddGroup(acp, 0x15b1e, "Group02", "m_iGroup02Count", "m_apenGroup02Templates");
  AddGroup(acp, 0x15b28, "Group03", "m_iGroup03Count", "m_apenGroup03Templates");
  // These rows are not sorted by ID: 0x15b4e stands before 0x15b47, and 0x15b6f before 0x15b5f. An
  // ID therefore can't be worked out from a row's position.
  const ClassProperty aRest[] = {
    {.ulID = 0x15b3c, .strKind = "ENTITYPTR", .strName = "Sum. Teleport marker", .strMember = "m_penTeleportMarker",
     .jDefault = nullptr},
    {.ulID = 0x15b3d, .strKind = "INDEX", .strMember = "m_iTeleportMarkers", .jDefault = 0},
    {.ulID = 0x15b41, .strKind = "ENTITYPTR", .strName = "Sum. Enemy spawn marker", .strMember = "m_penSpawnMarker",
     .jDefault = nullptr},
    {.ulID = 0x15b42, .strKind = "INDEX", .strMember = "m_iSpawnMarkers", .jDefault = 0},
    {.ulID = 0x15b43, .strKind = "FLOAT", .strMember = "m_fSpareValue", .jDefault = 0.0},
    {.ulID = 0x15b46, .strKind = "FLOAT", .strMember = "m_fFuss", .jDefault = 0.0},
    {.ulID = 0x15b4e, .strKind = "INDEX", .strMember = "m_iSpareIndex", .jDefault = 0},
    {.ulID = 0x15b47, .strKind = "FLOAT", .strMember = "m_fCurrentMaxFuss", .jDefault = 0.0},
    {.ulID = 0x15b48, .strKind = "FLOAT", .strName = "Sum. Max Begin Fuss", .strMember = "m_fMaxBeginFuss",
     .jDefault = 10000.0},
    {.ulID = 0x15b49, .strKind = "FLOAT", .strName = "Sum. Max End Fuss", .strMember = "m_fMaxEndFuss",
     .jDefault = 60000.0},
    {.ulID = 0x15b4b, .strKind = "INDEX", .strMember = "m_iSummonStep", .jDefault = 0},
    {.ulID = 0x15b4c, .strKind = "BOOL", .strMember = "m_bFullSummon", .jDefault = true},
    {.ulID = 0x15b4f, .strKind = "BOOL", .strMember = "m_bSummonedSinceTeleport", .jDefault = false},
    {.ulID = 0x15b4d, .strKind = "FLOAT", .strMember = "m_fDamageSinceSummon", .jDefault = 0.0},
    {.ulID = 0x15b58, .strKind = "BOOL", .strMember = "m_bExploded", .jDefault = false},
    {.ulID = 0x15b5a, .strKind = "BOOL", .strMember = "m_bDying", .jDefault = false},
    {.ulID = 0x15b5c, .strKind = "FLOAT", .strMember = "m_fSpareWait", .jDefault = 0.0},
    {.ulID = 0x15b5d, .strKind = "FLOAT", .strMember = "m_fPostExplosionWait", .jDefault = 0.0},
    {.ulID = 0x15b5e, .strKind = "ENTITYPTR", .strMember = "m_penDeathInflictor", .jDefault = nullptr},
    {.ulID = 0x15b6f, .strKind = "ENTITYPTR", .strMember = "m_penKillerPlayer", .jDefault = nullptr},
    {.ulID = 0x15b5f, .strKind = "FLOAT3D", .strMember = "m_vSparePosition", .jDefault = jZero},
    {.ulID = 0x15b60, .strKind = "ENTITYPTR", .strName = "Sum. Death marker", .strMember = "m_penDeathMarker",
     .jDefault = nullptr},
    {.ulID = 0x15b64, .strKind = "INDEX", .strMember = "m_iExplosionsLeft", .jDefault = 0},
    {.ulID = 0x15b66, .strKind = "INDEX", .strMember = "m_iQuote", .jDefault = 0},
    {.ulID = 0x15b6e, .strKind = "FLOAT", .strMember = "m_tmDisappearStart", .jDefault = -1000000.0},
    {.ulID = 0x15b78, .strKind = "FLOAT", .strMember = "m_tmLastStaffParticles", .jDefault = 0.0},
    {.ulID = 0x15b96, .strKind = "SOUNDOBJECT", .strMember = "m_soChannel1", .jDefault = jSound},
    {.ulID = 0x15b97, .strKind = "SOUNDOBJECT", .strMember = "m_soChannel2", .jDefault = jSound},
    {.ulID = 0x15b98, .strKind = "SOUNDOBJECT", .strMember = "m_soChannel3", .jDefault = jSound},
    {.ulID = 0x15b99, .strKind = "SOUNDOBJECT", .strMember = "m_soChannel4", .jDefault = jSound},
  };
  // Appended only now, because AddGroup adds to the end of the vector and the groups belong
  // between the two blocks.
  acp.insert(acp.end(), std::begin(aRest), std::end(aRest));
  // 12 rows in the first block, three groups of seven and 30 closing rows make 63. A row added or
  // dropped above must change this number too, or the test stops here before comparing the tables.
  ASSERT_EQ(acp.size(), 63u);
  const std::string strSounds = "ModelsMP\\Enemies\\Summoner\\Sounds\\";
  // The numbers in the file names have gaps, so a quote's component ID comes from its place in
  // this list and not from its name.
  const std::string astrQuotes[] = {"Quote03", "Quote05", "Quote07", "Quote08", "Quote10",
                                    "Quote11", "Quote14", "Quote15", "Quote16"};
  // Holds the full paths for the rest of the test, since the component rows are built from
  // pointers into these strings.
  std::vector<std::string> astrQuoteFiles;
  for (const std::string &str : astrQuotes) astrQuoteFiles.push_back(strSounds + str + ".wav");
  // The second value goes with the kind of file: 1 for .tex, 2 for .mdl, 3 for .ecl and 4 for
  // .wav. As with the properties, the order is not strictly by ID: 0x6c comes before 0x6b.
  std::vector<ComponentRow> acr = {
    {0x00, 3, "Classes\\EnemyBase.ecl"},
    {0x01, 3, "Classes\\BloodSpray.ecl"},
    {0x02, 3, "Classes\\SpawnerProjectile.ecl"},
    {0x03, 3, "Classes\\BasicEffect.ecl"},
    {0x04, 3, "Classes\\Effector.ecl"},
    {0x0a, 2, "ModelsMP\\Enemies\\Summoner\\Summoner.mdl"},
    {0x0b, 1, "ModelsMP\\Enemies\\Summoner\\Summoner.tex"},
    {0x0c, 2, "ModelsMP\\Enemies\\Summoner\\Staff.mdl"},
    {0x0d, 1, "ModelsMP\\Enemies\\Summoner\\Staff.tex"},
    {0x10, 2, "ModelsMP\\Enemies\\Summoner\\Debris\\Cloth01.mdl"},
    {0x11, 2, "ModelsMP\\Enemies\\Summoner\\Debris\\Cloth02.mdl"},
    {0x12, 2, "ModelsMP\\Enemies\\Summoner\\Debris\\Cloth03.mdl"},
    {0x13, 2, "Models\\Effects\\Debris\\Flesh\\Flesh.mdl"},
    {0x14, 1, "Models\\Effects\\Debris\\Flesh\\FleshRed.tex"},
    {0x65, 4, "ModelsMP\\Enemies\\Summoner\\Sounds\\Laugh.wav"},
    {0x66, 4, "ModelsMP\\Enemies\\Summoner\\Sounds\\Explode.wav"},
    {0x67, 4, "ModelsMP\\Enemies\\Summoner\\Sounds\\Tremors.wav"},
    {0x68, 4, "ModelsMP\\Enemies\\Summoner\\Sounds\\Death.wav"},
    {0x69, 4, "ModelsMP\\Enemies\\Summoner\\Sounds\\LastWords.wav"},
    {0x6a, 4, "ModelsMP\\Enemies\\Summoner\\Sounds\\Fire.wav"},
    {0x6c, 4, "ModelsMP\\Enemies\\Summoner\\Sounds\\Chimes.wav"},
    {0x6b, 4, "ModelsMP\\Enemies\\Summoner\\Sounds\\Materialize.wav"},
    {0x6d, 4, "ModelsMP\\Enemies\\Summoner\\Sounds\\Teleport.wav"},
  };
  // Runs after the path vector is complete, so no later push_back can move the strings behind
  // these pointers. The IDs run from 0x96 to 0x9e; Quote05, second in the list, gets 0x97. The
  // bound must match the number of quotes.
  for (int i = 0; i < 9; i++) acr.push_back({0x96 + i, 4, astrQuoteFiles[(size_t)i].c_str()});
  std::vector<std::int32_t> aslStates = {1};
  // A state ID holds the class ID in its upper 16 bits: 347 is 0x15b, so the loop gives 0x015b0001
  // to 0x015b003b. With the plain 1 already in the list that makes 60 states.
  for (std::int32_t n = 0x01; n <= 0x3b; n++) aslStates.push_back((347 << 16) + n);
  // Each override pairs one of the summoner's own states with the common enemy's state it
  // replaces, whose upper half is 0x0136 instead of 0x015b.
  ExpectTables({.strEditorName = vl::names::Summoner, .strClass = "CSummoner", .iClassID = 347,
                .strBase = "CEnemyBase", .strThumbnail = "Thumbnails\\Summoner.tbn", .aProperties = acp,
                .aComponents = acr, .aslStates = aslStates,
                .mapOverrides = {{0x015b0004, 0x01360043}, {0x015b0013, 0x01360042}, {0x015b0014, 0x01360052},
                                 {0x015b002b, 0x0136006e}},
                .strClassFile = "Classes\\Summoner.ecl"});
}

// Class ID 347 is the air elemental's too: each class lists its own rows under the same IDs.
TEST_F(HostSummoner, TheSummonerAndTheAirElementalBothUnderClassId347) {
  const nlohmann::json jCatalogue = Catalogue();
  const nlohmann::json jSummoner = RowOf(jCatalogue, "CSummoner");
  const nlohmann::json jElemental = RowOf(jCatalogue, "CAirElemental");
  // Reading a key from a const null JSON value throws in nlohmann, so a null row has to end the
  // test here, before the lookups below.
  ASSERT_FALSE(jSummoner.is_null());
  ASSERT_FALSE(jElemental.is_null());
  EXPECT_EQ(jSummoner["id"], 347);
  EXPECT_EQ(jElemental["id"], 347);
  // Gives the ID of the state that the given one replaces. A result of 0 means the class doesn't
  // list the state at all, while -1 is read from the row itself, so expecting -1 below also proves
  // that the state is listed.
  const auto StateBase = [](const nlohmann::json &jClass, std::int32_t slID) {
    for (const nlohmann::json &js : jClass["states"]) {
      if (js["id"] == slID) return js["base"].get<std::int32_t>();
    }
    return 0;
  };
  // 0x015b0001 is the summoner's StartTeleport and the elemental's Die.
  EXPECT_EQ(StateBase(jSummoner, 0x015b0001), -1);
  // Both classes replace the common state 0x01360052, but from different IDs of their own: the
  // elemental from 0x015b0001, the summoner from 0x015b0014. A lookup by state ID alone would mix
  // them up.
  EXPECT_EQ(StateBase(jElemental, 0x015b0001), 0x01360052);
  EXPECT_EQ(StateBase(jSummoner, 0x015b0014), 0x01360052);
  // The same 60 as in the table test: state 1 and the 59 numbered from 0x01 to 0x3b.
  EXPECT_EQ(jSummoner["states"].size(), 60u);
  EXPECT_EQ(jElemental["states"].size(), 44u);
}

}  // namespace
