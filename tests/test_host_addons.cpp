// The player parenter and the blocker as the host shows them: their tables in the catalogue (the
// parenter under the moving brush's class ID, each with its own rows), and the lines of a run where a
// field pushes the player out and a parenter puts a lamp on her, in text and in JSON.
#include "HostCatalogue.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/CutScenes/PlayerBlocker.h>
#include <Vorlund/CutScenes/PlayerParenter.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <sstream>

namespace {

using namespace host_test;

// Runs the host with a command line and compares its output with values written out here, so a
// changed ID, default or output line fails a test. The table tests hand their expected rows to
// ExpectTables, while the class ID test reads the catalogue's JSON and holds the moving brush's
// row against the class record linked into the test. The two run tests play the same 40 ticks
// through RunField, once as text and once with --json, where JsonLines picks out the lines of one
// kind. Each test starts its own run and leaves nothing for the next.
class HostAddOns : public CatalogueHost {
protected:
  // A run of the test level; what it printed.
  std::string RunField(const char *strMore = "") {
    // The test data is named before the module's, the reverse of the order in the alternate player
    // and auto action tests, which put the module's first to get its own player. strMore gets a
    // space on both sides, so callers pass a bare option, and the empty default only leaves a
    // wider gap.
    const HostRun hr = Run(std::string("run Levels/FieldAndLamp.lvl --player Ava --ticks 40 ") + strMore + " --data " +
                           Quote(VL_TEST_DATA_DIR) + " --data " + Quote(VL_DATA_DIR));
    // EXPECT, since gtest's ASSERT macros return without a value and can't stand in a function
    // that returns a string. After a failed run the caller therefore goes on with whatever was
    // printed.
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    return hr.hr_strOut;
  }
  // Gives the objects whose "line" field equals strKind, in the order they were printed, or an
  // empty vector if there are none.
  static std::vector<nlohmann::json> JsonLines(const std::string &strOut, const char *strKind) {
    std::vector<nlohmann::json> aj;
    std::istringstream is(strOut);
    std::string strLine;
    while (std::getline(is, strLine)) {
      // With exceptions turned off, a line that isn't JSON comes back as a discarded value instead
      // of ending the test.
      const nlohmann::json j = nlohmann::json::parse(strLine, nullptr, false);
      // The discarded check has to come first, because value() throws on anything but an object.
      // An object without a "line" field yields "", which matches no kind asked for here.
      if (!j.is_discarded() && j.value("line", "") == strKind) aj.push_back(j);
    }
    return aj;
  }
};

TEST_F(HostAddOns, TheParentersTablesFieldByField) {
  // The property IDs are the class ID shifted up eight bits plus a running number: 101 is 0x65, so
  // they go from 0x6501 to 0x650D for the thirteenth. A row that names no shortcut keeps that
  // field's default.
  const ClassProperty aProperties[] = {
    {.ulID = 0x6501, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "Player Parenter"},
    {.ulID = 0x6502, .strKind = "FLOAT", .strName = "X Offset", .strMember = "m_fOffsetX", .jDefault = 0.0},
    {.ulID = 0x6503, .strKind = "FLOAT", .strName = "Y Offset", .strMember = "m_fOffsetY", .jDefault = 0.0},
    {.ulID = 0x6504, .strKind = "FLOAT", .strName = "Z Offset", .strMember = "m_fOffsetZ", .jDefault = 0.0},
    {.ulID = 0x6505, .strKind = "BOOL", .strName = "Teleport to player", .strMember = "m_bTeleportToPlayer", .jDefault = true},
    {.ulID = 0x6506, .strKind = "BOOL", .strName = "Copy Entity", .strMember = "m_bCopyEntity", .jDefault = false},
    {.ulID = 0x6507, .strKind = "ENTITYPTR", .strName = "Entity to Parent", .strMember = "m_penEntityToParent",
     .jDefault = nullptr},
    {.ulID = 0x6508, .strKind = "BOOL", .strName = "Absolute Offset", .strMember = "m_bAbsoluteOffset", .jDefault = false},
    {.ulID = 0x6509, .strKind = "BOOL", .strName = "Adjust Rotation", .strMember = "m_bAdjustRotation", .jDefault = true},
    {.ulID = 0x650A, .strKind = "FLOAT", .strName = "Heading Offset", .strMember = "m_fHeadingOffset", .jDefault = 0.0},
    {.ulID = 0x650B, .strKind = "FLOAT", .strName = "Pitch Offset", .strMember = "m_fPitchOffset", .jDefault = 0.0},
    {.ulID = 0x650C, .strKind = "FLOAT", .strName = "Banking Offset", .strMember = "m_fBankingOffset", .jDefault = 0.0},
    {.ulID = 0x650D, .strKind = "BOOL", .strName = "Parent Player to Entity", .strMember = "m_bParentPlayerToEntity",
     .jDefault = false},
  };
  const ComponentRow aComponents[] = {
    {1, 2, "ModelsMP\\Editor\\PlayerParenter.mdl"},
    {2, 1, "ModelsMP\\Editor\\PlayerParenter.tex"},
  };
  // After the leading 1, the state IDs are the class ID shifted up sixteen bits plus an index: 101
  // << 16 is 0x00650000.
  ExpectTables({.strEditorName = vl::names::PlayerParenter, .strClass = "CPlayerParenter", .iClassID = 101,
                .strBase = "CRationalEntity", .strThumbnail = "Thumbnails\\PlayerParenter.tbn", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = {1, 0x00650000, 0x00650001, 0x00650002, 0x00650003}});
}

TEST_F(HostAddOns, TheBlockersTablesFieldByField) {
  // The same scheme with a larger class ID: 22100 is 0x5654, so the first property is 0x565401 and
  // the tenth 0x56540A.
  const ClassProperty aProperties[] = {
    {.ulID = 0x565401, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "Blocker"},
    {.ulID = 0x565402, .strKind = "BOOL", .strName = "Block Players", .strMember = "m_bBlockPlayers", .strShortcut = "P",
     .jDefault = true},
    {.ulID = 0x565403, .strKind = "BOOL", .strName = "Block Enemies", .strMember = "m_bBlockEnemies", .jDefault = false},
    {.ulID = 0x565404, .strKind = "BOOL", .strName = "Active", .strMember = "m_bActive", .strShortcut = "A", .jDefault = true},
    {.ulID = 0x565405, .strKind = "ANGLE3D", .strName = "Force Direction", .strMember = "m_aForceDirection",
     .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0x565406, .strKind = "RANGE", .strName = "Force Falloff", .strMember = "m_rFalloff", .jDefault = 20.0},
    {.ulID = 0x565407, .strKind = "FLOAT", .strName = "Strength", .strMember = "m_fStrength", .jDefault = 5.0},
    {.ulID = 0x565408, .strKind = "BOOL", .strName = "Central Force", .strMember = "m_bCentralForce", .jDefault = true},
    {.ulID = 0x565409, .strKind = "BOOL", .strName = "Inverted", .strMember = "m_bInverted", .jDefault = false},
    {.ulID = 0x56540A, .strKind = "BOOL", .strName = "Block Movable Entities", .strMember = "m_bBlockMovables",
     .jDefault = false},
  };
  const ComponentRow aComponents[] = {
    {1, 2, "ModelsMP\\Editor\\PlayerBlocker.mdl"},
    {2, 1, "TexturesMP\\Detail\\White.tex"},
  };
  ExpectTables({.strEditorName = vl::names::Blocker, .strClass = "CPlayerBlocker", .iClassID = 22100,
                .strBase = "CRationalEntity", .strThumbnail = "Thumbnails\\PlayerBlocker.tbn", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = {1, 0x56540000, 0x56540001, 0x56540002}});
}

// Class ID 101 is both classes', each with its own rows under the same IDs.
TEST_F(HostAddOns, TheParenterAndTheMovingBrushBothUnderClassId101) {
  const nlohmann::json jCatalogue = Catalogue();
  // Rows are looked up by class name, as the number 101 alone would not tell the two apart.
  const nlohmann::json jParenter = RowOf(jCatalogue, "CPlayerParenter");
  const nlohmann::json jBrush = RowOf(jCatalogue, "CMovingBrush");
  // Both rows must be found before they are indexed, since reading a key of a constant null value
  // throws.
  ASSERT_FALSE(jParenter.is_null());
  ASSERT_FALSE(jBrush.is_null());
  EXPECT_EQ(jParenter["id"], 101);
  EXPECT_EQ(jBrush["id"], 101);
  EXPECT_EQ(jBrush["editor_name"], vl::names::MovingBrush);
  // The moving brush's row is its record's tables as they were.
  const CDLLEntityClass &decBrush = CMovingBrush::ClassRecord();
  // The sizes must agree before the loop, which indexes the JSON array by the record's count.
  ASSERT_EQ(jBrush["properties"].size(), (size_t)decBrush.dec_ctProperties);
  for (INDEX i = 0; i < decBrush.dec_ctProperties; i++) {
    EXPECT_EQ(jBrush["properties"][i]["id"], decBrush.dec_aepProperties[i].ep_ulID);
    EXPECT_EQ(jBrush["properties"][i]["name"], decBrush.dec_aepProperties[i].ep_strName);
  }
  ASSERT_EQ(jBrush["states"].size(), (size_t)decBrush.dec_ctHandlers);
  ASSERT_EQ(jBrush["components"].size(), (size_t)decBrush.dec_ctComponents);
  // Both are (101 << 8) + 1 = 0x6501, so a property ID identifies a row only together with its
  // class.
  EXPECT_EQ(jBrush["properties"][0]["id"], jParenter["properties"][0]["id"]) << "the same ID, a row of each";
  // The fixed counts catch what the comparison with the record can't: a row missing from the
  // record would be missing from the catalogue too, and both would still agree. A change to the
  // brush's tables has to be matched here.
  EXPECT_EQ(jBrush["states"].size(), 23u);
  EXPECT_EQ(jBrush["properties"].size(), 67u);
}

// She stands inside the field for the whole run, pushed by each of its 31 passes from tick 10 on: one line.
TEST_F(HostAddOns, AFieldPushesThePlayerOnceAndTheLampRidesOnHer) {
  const std::string strOut = RunField();
  // The whole list is compared, so a second push line at a later tick would fail as surely as a
  // missing one.
  EXPECT_EQ(LinesWith(strOut, " pushes "),
            std::vector<std::string>{"tick 10: 5 CPlayerBlocker \"Door field\" pushes 6 CPlayer \"Ava\""}) << strOut;
  EXPECT_EQ(LinesWith(strOut, " parented to "),
            std::vector<std::string>{"tick 4: 3 CMarker \"Lamp\" parented to 6 CPlayer \"Ava\""}) << strOut;
  // The start marker triggers the parenter as she spawns: the lamp is put on her, then parented.
  EXPECT_LT(Find(strOut, "tick 4: 3 CMarker \"Lamp\" teleported to (0.00, 2.10, 0.00)"), Find(strOut, " parented to "));
}

TEST_F(HostAddOns, ThePushAndTheParentingAreJsonLines) {
  const std::string strOut = RunField("--json");
  // Ava is the entity of the push and the parent of the lamp, so both lines must describe her by
  // this same object.
  const nlohmann::json jAva = {{"id", 6}, {"class", "CPlayer"}, {"name", "Ava"}};
  const std::vector<nlohmann::json> ajPushes = JsonLines(strOut, "pushes");
  // A count other than one ends the test here, before the first element is read from what may be
  // an empty vector.
  ASSERT_EQ(ajPushes.size(), 1u) << strOut;
  // Equality covers the whole object: an extra or missing field fails, while the order of the keys
  // makes no difference.
  EXPECT_EQ(ajPushes[0], nlohmann::json({{"line", "pushes"}, {"tick", 10},
                                         {"blocker", {{"id", 5}, {"class", "CPlayerBlocker"}, {"name", "Door field"}}},
                                         {"entity", jAva}}));
  const std::vector<nlohmann::json> ajParented = JsonLines(strOut, "parented to");
  ASSERT_EQ(ajParented.size(), 1u) << strOut;
  EXPECT_EQ(ajParented[0], nlohmann::json({{"line", "parented to"}, {"tick", 4},
                                           {"entity", {{"id", 3}, {"class", "CMarker"}, {"name", "Lamp"}}},
                                           {"parent", jAva}}));
}

}  // namespace
