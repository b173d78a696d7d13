// The worm's classes in the host's catalogue: each class's record, its properties field by field (the
// look block in both, under each class's own numbers), its components and its states.
#include "HostCatalogue.h"
#include "HostHarness.h"
#include <Vorlund/Common/ClassNames.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace host_test;

namespace {

// Spells out, as literal tables, what the catalogue should hold for two entity classes and hands
// each table set to ExpectTables in one call. Each test builds a property list, a component list
// and a state list, then passes them with the class's names, ID and base. The nine look rows come
// from Block, which both tests call with their own IDs, so a change to a row's text or default
// there alters both expectations. Property IDs are the class ID shifted left 8 bits plus a number,
// and state IDs the class ID shifted left 16 bits plus a number.
class HostWorm : public CatalogueHost {};
// A fixture of its own gives the second test its own suite, which is why both tests can carry the
// same name.
class HostWormMarker : public CatalogueHost {};

// The look block's nine rows, numbered from the class's ID by the class's own numbers.
struct BlockNumbers {
  // These are complete IDs, not offsets. A start plus a running index would not serve both
  // classes: reflection is 0x7D6816, well after the stretches, in one and 0x7D6904, right after
  // the texture, in the other.
  std::uint32_t ulModel, ulTexture, ulReflection, ulSpecular, ulBump, ulAll, ulX, ulY, ulZ;
};
// Only the IDs vary between callers; kind, name, member, shortcut and default are fixed here. A
// look property that differs between the two classes in anything but its ID can't stay in this
// shared list.
std::vector<ClassProperty> Block(const BlockNumbers &bn) {
  // A field left out of a row keeps its default, so Reflection, Specular and Bump expect no
  // shortcut. Designated initialisers must follow the struct's declaration order.
  return {
    {.ulID = bn.ulModel, .strKind = "FILENAME", .strName = "Model", .strMember = "m_fnmModel", .strShortcut = "M",
     .jDefault = "Models\\Editor\\Axis.mdl"},
    {.ulID = bn.ulTexture, .strKind = "FILENAME", .strName = "Texture", .strMember = "m_fnmTexture", .strShortcut = "T",
     .jDefault = "Models\\Editor\\Vector.tex"},
    {.ulID = bn.ulReflection, .strKind = "FILENAME", .strName = "Reflection", .strMember = "m_fnmReflection", .jDefault = ""},
    {.ulID = bn.ulSpecular, .strKind = "FILENAME", .strName = "Specular", .strMember = "m_fnmSpecular", .jDefault = ""},
    {.ulID = bn.ulBump, .strKind = "FILENAME", .strName = "Bump", .strMember = "m_fnmBump", .jDefault = ""},
    {.ulID = bn.ulAll, .strKind = "FLOAT", .strName = "StretchAll", .strMember = "m_fStretchAll", .strShortcut = "S",
     .jDefault = 1.0},
    {.ulID = bn.ulX, .strKind = "FLOAT", .strName = "StretchX", .strMember = "m_fStretchX", .strShortcut = "X", .jDefault = 1.0},
    {.ulID = bn.ulY, .strKind = "FLOAT", .strName = "StretchY", .strMember = "m_fStretchY", .strShortcut = "Y", .jDefault = 1.0},
    {.ulID = bn.ulZ, .strKind = "FLOAT", .strName = "StretchZ", .strMember = "m_fStretchZ", .strShortcut = "Z", .jDefault = 1.0},
  };
}

TEST_F(HostWorm, TheCatalogueShowsItsTablesFieldByField) {
  // 32104 is 0x7D68, so number 0x16 gives 0x7D6816.
  std::vector<ClassProperty> acp = Block({.ulModel = 0x7D6801, .ulTexture = 0x7D6802, .ulReflection = 0x7D6816,
                                          .ulSpecular = 0x7D6817, .ulBump = 0x7D6818, .ulAll = 0x7D6803,
                                          .ulX = 0x7D6804, .ulY = 0x7D6805, .ulZ = 0x7D6806});
  // Rows without a strName expect the field's default there. IDs neither ascend nor run without
  // gaps: 0x75 and 0x7E come before 0x08, and 0x0B, 0x0D and 0x15 are not used. The box and enum
  // defaults are lists of key and value pairs, which nlohmann::json turns into objects.
  const ClassProperty aRest[] = {
    {.ulID = 0x7D6807, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N", .jDefault = "Worm"},
    {.ulID = 0x7D680C, .strKind = "STRING", .strMember = "m_strDescription", .jDefault = ""},
    {.ulID = 0x7D6875, .strKind = "COLOR", .strName = "Color", .strMember = "m_colColor", .strShortcut = "A", .jDefault = 0},
    {.ulID = 0x7D687E, .strKind = "ENTITYPTR", .strName = "Death Target", .strMember = "m_penDeathTarget",
     .jDefault = nullptr, .ulColor = 0xFFFFFFFF},
    {.ulID = 0x7D6808, .strKind = "BOOL", .strMember = "m_bSegment", .jDefault = false},
    {.ulID = 0x7D6809, .strKind = "FLOAT", .strName = "Speed", .strMember = "m_fSpeed", .jDefault = 4.0},
    {.ulID = 0x7D680A, .strKind = "ENTITYPTR", .strMember = "m_penChild", .jDefault = nullptr},
    {.ulID = 0x7D680E, .strKind = "ENTITYPTR", .strName = "Marker", .strMember = "m_penMarker", .jDefault = nullptr},
    {.ulID = 0x7D680F, .strKind = "ENTITYPTR", .strMember = "m_penNextMarker", .jDefault = nullptr},
    {.ulID = 0x7D6810, .strKind = "INDEX", .strName = "Initial length", .strMember = "m_iInitialLength", .jDefault = 3},
    {.ulID = 0x7D6811, .strKind = "ENTITYPTR", .strMember = "m_penHead", .jDefault = nullptr},
    {.ulID = 0x7D6812, .strKind = "INDEX", .strMember = "m_iChildrenToSpawn", .jDefault = 0},
    {.ulID = 0x7D6813, .strKind = "ENTITYPTR", .strMember = "m_penGoalMarker", .jDefault = nullptr},
    {.ulID = 0x7D6814, .strKind = "BOOL", .strMember = "m_bGrow", .jDefault = false},
    {.ulID = 0x7D6819, .strKind = "FLOAT", .strName = "Particles width", .strMember = "m_fParticlesWidth", .jDefault = 1.0},
    {.ulID = 0x7D681A, .strKind = "FLOATAABBOX3D", .strName = "Proximity area", .strMember = "m_boxProximity",
     .jDefault = {{"min", {-2.0, 0.0, -2.0}}, {"max", {2.0, 4.0, 2.0}}}},
    {.ulID = 0x7D681B, .strKind = "ENUM", .strName = "On player death", .strMember = "m_eOnPlayerDeath",
     .strEnum = "EOnPlayerDeath", .jDefault = {{"name", "Stop"}, {"value", 1}}},
    {.ulID = 0x7D681C, .strKind = "ENTITYPTR", .strMember = "m_penTrail", .jDefault = nullptr},
    {.ulID = 0x7D681D, .strKind = "ENTITYPTR", .strMember = "m_penReminder", .jDefault = nullptr},
  };
  // The look rows come first here, then these 19, making 28.
  acp.insert(acp.end(), std::begin(aRest), std::end(aRest));
  const ComponentRow aComponents[] = {
    {0x01, 2, "Models\\Editor\\Axis.mdl"},
    {0x02, 1, "Models\\Editor\\Vector.tex"},
  };
  // State 1 carries no class ID, unlike the states added below.
  std::vector<std::int32_t> aslStates = {1};
  // The bound is inclusive: 7 to 0x14 adds 14 states, from 0x7D680007 to 0x7D680014. The shift
  // fits a signed 32-bit value because 32104 is below 0x8000.
  for (std::int32_t n = 7; n <= 0x14; n++) aslStates.push_back((32104 << 16) + n);
  // The editor name comes from the shared constant and follows it when that changes; the other
  // names and paths are literals to edit by hand.
  ExpectTables({.strEditorName = vl::names::Worm, .strClass = "CWorm", .iClassID = 32104, .strBase = "CMovableModelEntity",
                .strThumbnail = "Thumbnails\\ModelHolder.tbn", .aProperties = acp, .aComponents = aComponents,
                .aslStates = aslStates, .strClassFile = "Classes\\Worm.ecl"});
}

TEST_F(HostWormMarker, TheCatalogueShowsItsTablesFieldByField) {
  // The four targets share one colour, while the Worm pointer leaves its colour at the default.
  // Shortcut T stands on Target 0 and again on Block's Texture row, so shortcuts are not unique
  // within a class.
  std::vector<ClassProperty> acp = {
    {.ulID = 0x7D6901, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N", .jDefault = "Marker"},
    {.ulID = 0x7D6964, .strKind = "ENTITYPTR", .strName = "Target 0", .strMember = "m_penTarget0", .strShortcut = "T",
     .jDefault = nullptr, .ulColor = 0x00007FFF},
    {.ulID = 0x7D6965, .strKind = "ENTITYPTR", .strName = "Target 1", .strMember = "m_penTarget1", .jDefault = nullptr,
     .ulColor = 0x00007FFF},
    {.ulID = 0x7D6966, .strKind = "ENTITYPTR", .strName = "Target 2", .strMember = "m_penTarget2", .jDefault = nullptr,
     .ulColor = 0x00007FFF},
    {.ulID = 0x7D6967, .strKind = "ENTITYPTR", .strName = "Target 3", .strMember = "m_penTarget3", .jDefault = nullptr,
     .ulColor = 0x00007FFF},
    {.ulID = 0x7D6968, .strKind = "ENTITYPTR", .strName = "Worm", .strMember = "m_penWorm", .jDefault = nullptr},
  };
  const std::vector<ClassProperty> acpBlock = Block({.ulModel = 0x7D6902, .ulTexture = 0x7D6903, .ulReflection = 0x7D6904,
                                                     .ulSpecular = 0x7D6905, .ulBump = 0x7D6906, .ulAll = 0x7D6907,
                                                     .ulX = 0x7D6908, .ulY = 0x7D6909, .ulZ = 0x7D690A});
  // Here the look rows go last, the reverse of the other test, for 15 rows in all.
  acp.insert(acp.end(), acpBlock.begin(), acpBlock.end());
  const ComponentRow aComponents[] = {
    {0x01, 2, "Models\\Editor\\NavigationMarker.mdl"},
    {0x02, 1, "Models\\Editor\\NavigationMarker.tex"},
  };
  // 32105 is 0x7D69, so the states after 1 run from 0x7D690000 to 0x7D690003, starting at 0 rather
  // than 7.
  ExpectTables({.strEditorName = vl::names::WormMarker, .strClass = "CWormMarker", .iClassID = 32105,
                .strBase = "CRationalEntity", .strThumbnail = "Thumbnails\\NavigationMarker.tbn", .aProperties = acp,
                .aComponents = aComponents,
                .aslStates = {1, (32105 << 16) + 0, (32105 << 16) + 1, (32105 << 16) + 2, (32105 << 16) + 3},
                .strClassFile = "Classes\\WormMarker.ecl"});
}

}  // namespace
