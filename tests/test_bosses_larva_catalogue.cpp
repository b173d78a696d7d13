// The larva fight's wall battery and floor charger in the host's catalogue: each class's record, its
// properties field by field, its components and its states, both under class ID 351 with rows of their own.
#include "HostCatalogue.h"
#include "HostHarness.h"
#include <Vorlund/Common/ClassNames.h>
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

class HostLarvaBattery : public CatalogueHost {};
class HostLarvaCharger : public CatalogueHost {};

const nlohmann::json jSound = {{"sound", ""}, {"flags", 0}, {"volume", 1}, {"pitch", 1},
                               {"falloff", 0}, {"hot_spot", 0}, {"start", 0}};
const nlohmann::json jShadingDirection = {45.0, 45.0, 45.0};
constexpr std::uint32_t colLightDefault = 0xFFFFFF00u;

// Main and every number of the class's runs, those no step enters among them.
std::vector<std::int32_t> StatesOf(std::int32_t nFirst, std::int32_t nLast) {
  std::vector<std::int32_t> asl = {1};
  for (std::int32_t n = nFirst; n <= nLast; n++) asl.push_back((351 << 16) + n);
  return asl;
}

TEST_F(HostLarvaBattery, TheCatalogueShowsItsTablesFieldByField) {
  const ClassProperty aProperties[] = {
    {.ulID = 0x15f01, .strKind = "BOOL", .strMember = "m_bActive", .jDefault = true},
    {.ulID = 0x15f02, .strKind = "FLOAT", .strName = "Health", .strMember = "m_fMaxHealth", .strShortcut = "H",
     .jDefault = 100.0},
    {.ulID = 0x15f03, .strKind = "FLOAT", .strName = "Stretch", .strMember = "m_fStretch", .strShortcut = "S",
     .jDefault = 1.0},
    {.ulID = 0x15f04, .strKind = "FLOAT", .strMember = "m_fBurningHealth", .jDefault = 0.0},
    {.ulID = 0x15f05, .strKind = "ENTITYPTR", .strMember = "m_penSpray", .jDefault = nullptr},
    {.ulID = 0x15f06, .strKind = "FLOAT", .strMember = "m_tmLastSpray", .jDefault = 0.0},
    {.ulID = 0x15f07, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "DavidorLarva Wall Battery"},
    {.ulID = 0x15f0a, .strKind = "BOOL", .strName = "Custom Shading", .strMember = "m_bCustomShading", .jDefault = false},
    {.ulID = 0x15f0b, .strKind = "ANGLE3D", .strName = "Light direction", .strMember = "m_aShadingDirection",
     .strShortcut = "D", .jDefault = jShadingDirection},
    {.ulID = 0x15f0c, .strKind = "COLOR", .strName = "Light Color", .strMember = "m_colLight",
     .jDefault = colLightDefault},
    {.ulID = 0x15f0d, .strKind = "COLOR", .strName = "Ambient Light Color", .strMember = "m_colAmbient", .jDefault = 0},
    {.ulID = 0x15f14, .strKind = "SOUNDOBJECT", .strMember = "m_soSound", .jDefault = jSound},
  };
  const ComponentRow aComponents[] = {
    {0x01, 3, "Classes\\BasicEffect.ecl"},
    {0x02, 3, "Classes\\BloodSpray.ecl"},
    {0x05, 2, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\WallCharger.mdl"},
    {0x06, 1, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\WallCharger.tex"},
    {0x07, 2, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\Beam.mdl"},
    {0x08, 1, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\Beam.tex"},
    {0x0a, 2, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\PlasmaBeam.mdl"},
    {0x0b, 1, "ModelsMP\\Effects\\Laser\\Laser_Red.tex"},
    {0x0c, 2, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\Electricity.mdl"},
    {0x0d, 1, "ModelsMP\\Enemies\\DavidorLarva\\Projectile\\Projectile.tex"},
    {0x32, 4, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\Sounds\\WallChargerShutdown.wav"},
  };
  ExpectTables({.strEditorName = vl::names::DavidorLarvaBattery, .strClass = "CDavidorLarvaBattery", .iClassID = 351,
                .strBase = "CRationalEntity", .strThumbnail = "Thumbnails\\DavidorLarvaBattery.tbn",
                .aProperties = aProperties, .aComponents = aComponents, .aslStates = StatesOf(0x00, 0x08),
                .strClassFile = "Classes\\DavidorLarvaBattery.ecl"});
}

TEST_F(HostLarvaCharger, TheCatalogueShowsItsTablesFieldByField) {
  const ClassProperty aProperties[] = {
    {.ulID = 0x15f01, .strKind = "BOOL", .strMember = "m_bPowered", .jDefault = true},
    {.ulID = 0x15f02, .strKind = "BOOL", .strMember = "m_bBeamActive", .jDefault = false},
    {.ulID = 0x15f03, .strKind = "FLOAT", .strName = "Stretch", .strMember = "m_fStretch", .strShortcut = "S",
     .jDefault = 1.0},
    {.ulID = 0x15f07, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "DavidorLarva Floor Charger"},
    {.ulID = 0x15f08, .strKind = "RANGE", .strName = "Sound Range", .strMember = "m_fSoundRange", .jDefault = 100.0},
    {.ulID = 0x15f0a, .strKind = "ENTITYPTR", .strName = "Wall Battery 01", .strMember = "m_apenBatteries[0]",
     .jDefault = nullptr},
    {.ulID = 0x15f0b, .strKind = "ENTITYPTR", .strName = "Wall Battery 02", .strMember = "m_apenBatteries[1]",
     .jDefault = nullptr},
    {.ulID = 0x15f0c, .strKind = "ENTITYPTR", .strName = "Wall Battery 03", .strMember = "m_apenBatteries[2]",
     .jDefault = nullptr},
    {.ulID = 0x15f0d, .strKind = "ENTITYPTR", .strName = "Wall Battery 04", .strMember = "m_apenBatteries[3]",
     .jDefault = nullptr},
    {.ulID = 0x15f0e, .strKind = "ENTITYPTR", .strName = "Wall Battery 05", .strMember = "m_apenBatteries[4]",
     .jDefault = nullptr},
    {.ulID = 0x15f0f, .strKind = "ENTITYPTR", .strName = "Wall Battery 06", .strMember = "m_apenBatteries[5]",
     .jDefault = nullptr},
    {.ulID = 0x15f14, .strKind = "BOOL", .strName = "Custom Shading", .strMember = "m_bCustomShading", .jDefault = false},
    {.ulID = 0x15f15, .strKind = "ANGLE3D", .strName = "Light direction", .strMember = "m_aShadingDirection",
     .strShortcut = "D", .jDefault = jShadingDirection},
    {.ulID = 0x15f16, .strKind = "COLOR", .strName = "Light Color", .strMember = "m_colLight",
     .jDefault = colLightDefault},
    {.ulID = 0x15f17, .strKind = "COLOR", .strName = "Ambient Light Color", .strMember = "m_colAmbient", .jDefault = 0},
    {.ulID = 0x15f32, .strKind = "SOUNDOBJECT", .strMember = "m_soSound", .jDefault = jSound},
  };
  const ComponentRow aComponents[] = {
    {0x01, 3, "Classes\\BasicEffect.ecl"},
    {0x02, 3, "Classes\\BloodSpray.ecl"},
    {0x05, 2, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\FloorCharger.mdl"},
    {0x06, 1, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\FloorCharger.tex"},
    {0x07, 2, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\Beam.mdl"},
    {0x08, 1, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\Beam.tex"},
    {0x09, 2, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\ElectricityBeams.mdl"},
    {0x0a, 1, "ModelsMP\\Effects\\Laser\\Laser_Red.tex"},
    {0x32, 4, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\Sounds\\FloorChargerHum.wav"},
    {0x33, 4, "ModelsMP\\Enemies\\DavidorLarva\\Charger\\Sounds\\FloorChargerShutdown.wav"},
  };
  ExpectTables({.strEditorName = vl::names::DavidorLarvaCharger, .strClass = "CDavidorLarvaCharger", .iClassID = 351,
                .strBase = "CRationalEntity", .strThumbnail = "Thumbnails\\DavidorLarvaCharger.tbn",
                .aProperties = aProperties, .aComponents = aComponents, .aslStates = StatesOf(0x01, 0x0a),
                .strClassFile = "Classes\\DavidorLarvaCharger.ecl"});
}

// Class ID 351 is both classes', each with its own rows under the same IDs.
TEST_F(HostLarvaCharger, TheBatteryAndTheChargerBothUnderClassId351) {
  const nlohmann::json jCatalogue = Catalogue();
  const nlohmann::json jBattery = RowOf(jCatalogue, "CDavidorLarvaBattery");
  const nlohmann::json jCharger = RowOf(jCatalogue, "CDavidorLarvaCharger");
  ASSERT_FALSE(jBattery.is_null());
  ASSERT_FALSE(jCharger.is_null());
  EXPECT_EQ(jBattery["id"], 351);
  EXPECT_EQ(jCharger["id"], 351);
  const auto Member = [](const nlohmann::json &jClass, std::uint32_t ulID) {
    for (const nlohmann::json &jp : jClass["properties"]) {
      if (jp["id"] == ulID) return jp["member"].get<std::string>();
    }
    return std::string();
  };
  EXPECT_EQ(Member(jBattery, 0x15f01), "m_bActive");
  EXPECT_EQ(Member(jCharger, 0x15f01), "m_bPowered");
  EXPECT_EQ(Member(jBattery, 0x15f0a), "m_bCustomShading");
  EXPECT_EQ(Member(jCharger, 0x15f0a), "m_apenBatteries[0]");
}

}  // namespace
