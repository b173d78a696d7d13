// The final boss's flare in the host's catalogue: its record on the engine's movable model entity, its
// hidden properties field by field, its four components (the two classes it never uses among them) and
// its states.
#include "HostCatalogue.h"
#include "HostHarness.h"
#include <Vorlund/Common/ClassNames.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

// One test writes out the expected class tables as literals and hands them to ExpectTables in a
// single call, with the fixture adding nothing to CatalogueHost.
class HostDevilProjectile : public CatalogueHost {};

TEST_F(HostDevilProjectile, TheCatalogueShowsItsTablesFieldByField) {
  // An empty sound object is not null: its default is this whole record, with volume and pitch at
  // 1.
  const nlohmann::json jSound = {{"sound", ""}, {"flags", 0}, {"volume", 1}, {"pitch", 1},
                                 {"falloff", 0}, {"hot_spot", 0}, {"start", 0}};
  // Each ID is the class number shifted left 8 bits plus a low byte, so 0x1ff14 is 511 * 256 +
  // 0x14; the low bytes have gaps.
  const ClassProperty aProperties[] = {
    {.ulID = 0x1ff01, .strKind = "ENTITYPTR", .strMember = "m_penLauncher", .jDefault = nullptr},
    {.ulID = 0x1ff02, .strKind = "ENTITYPTR", .strMember = "m_penTarget", .jDefault = nullptr},
    {.ulID = 0x1ff0a, .strKind = "FLOAT", .strMember = "m_tmIgnoreLauncher", .jDefault = 0.0},
    {.ulID = 0x1ff0b, .strKind = "FLOAT", .strMember = "m_tmStart", .jDefault = 0.0},
    {.ulID = 0x1ff0c, .strKind = "FLOAT3D", .strMember = "m_vDesiredDirection", .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0x1ff0d, .strKind = "BOOL", .strMember = "m_bFly", .jDefault = false},
    {.ulID = 0x1ff14, .strKind = "SOUNDOBJECT", .strMember = "m_soEffect", .jDefault = jSound},
  };
  // Adding or dropping a row stops the build until this count changes too.
  static_assert(std::size(aProperties) == 7);
  // The second number follows the file kind: 3 for .ecl, 2 for .mdl, 1 for .tex.
  const ComponentRow aComponents[] = {
    {0x01, 3, "Classes\\BasicEffect.ecl"},
    {0x02, 3, "Classes\\Light.ecl"},
    {0x0a, 2, "Models\\Enemies\\Devil\\Flare.mdl"},
    {0x0b, 1, "Models\\Enemies\\Devil\\12.tex"},
  };
  // State 1 carries no class number; the loop adds seven that do, 0x01ff0001 to 0x01ff0007, making
  // eight.
  std::vector<std::int32_t> aslStates = {1};
  for (std::int32_t n = 0x01; n <= 0x07; n++) aslStates.push_back((511 << 16) + n);
  ExpectTables({.strEditorName = vl::names::DevilProjectile, .strClass = "CDevilProjectile", .iClassID = 511,
                .strBase = "CMovableModelEntity", .strThumbnail = "", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = aslStates, .strClassFile = "Classes\\DevilProjectile.ecl"});
}

}  // namespace
