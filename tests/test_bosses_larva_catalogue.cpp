// The larva fight's classes in the host's catalogue: each class's record, its properties field by field,
// its components and its states; the wall battery and the floor charger both under class ID 351 with rows
// of their own, the larva with the common enemy's states it replaces.
#include "HostCatalogue.h"
#include "HostHarness.h"
#include <Vorlund/Common/ClassNames.h>
#include <nlohmann/json.hpp>
#include <vector>

using namespace host_test;

namespace {

// The three fixtures add nothing to CatalogueHost. They are separate types because TEST_F names
// the suite after the fixture, which lets each class have a test called
// TheCatalogueShowsItsTablesFieldByField. Put under one fixture, those equal names would collide
// at compile time.
class HostLarvaBattery : public CatalogueHost {};
class HostLarvaBoss : public CatalogueHost {};
class HostLarvaCharger : public CatalogueHost {};

// The default of a SOUNDOBJECT row, shared by the battery, the charger and the larva's six sound
// members. Each inner pair begins with a string, so nlohmann builds an object here and not an
// array of arrays. A change to one key therefore reaches all three catalogue tests.
const nlohmann::json jSound = {{"sound", ""}, {"flags", 0}, {"volume", 1}, {"pitch", 1},
                               {"falloff", 0}, {"hot_spot", 0}, {"start", 0}};
// Three plain numbers make a JSON array, the form in which an ANGLE3D default is expected. Both
// the battery and the charger use it for m_aShadingDirection, though under different IDs, 0x15f0b
// and 0x15f15.
const nlohmann::json jShadingDirection = {45.0, 45.0, 45.0};
// Kept unsigned on purpose: as JSON it is then 4294967040. The same bits in a signed 32-bit
// integer would become -256, which does not compare equal to it.
constexpr std::uint32_t colLightDefault = 0xFFFFFF00u;

// Main and every number of the class's runs, those no step enters among them.
std::vector<std::int32_t> StatesOf(std::int32_t nFirst, std::int32_t nLast) {
  // State 1 is Main. It stands outside the class's own run and carries no class ID, so it is put
  // in first by hand.
  std::vector<std::int32_t> asl = {1};
  // A state number holds the class ID in its upper 16 bits and the state's own number below, so
  // 351 and 0x08 give 0x015f0008. Both ends of the range are included, and a first number above
  // the last leaves Main alone. The parentheses matter because + binds tighter than <<: without
  // them the shift count itself would grow with n.
  for (std::int32_t n = nFirst; n <= nLast; n++) asl.push_back((351 << 16) + n);
  return asl;
}

// Guards the battery's rows against silent change. A property that is renumbered, renamed, retyped
// or given another default in the class has to be changed here as well.
TEST_F(HostLarvaBattery, TheCatalogueShowsItsTablesFieldByField) {
  // A property ID is the class ID shifted by 8 bits plus the row's own number: 351 is 0x15f, so
  // number 0x0a gives 0x15f0a. A field left out of a row, such as strName on m_bActive, keeps the
  // default of ClassProperty. Designated initializers must follow the order in which the fields
  // are declared, so a new field in a row cannot be put just anywhere.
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
  // Each row is the component's ID, its kind and its file. The kind goes with the file's
  // extension: 1 for .tex, 2 for .mdl, 3 for .ecl and 4 for .wav. Unlike property IDs these
  // numbers carry no class ID, and they have gaps, as at 0x09 here.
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
  // The battery's run starts at 0x00, so its first own state is 0x015f0000, and with Main the list
  // has ten numbers. The editor name comes from the shared vl::names constant, while the class
  // name, base and paths are written out, so a change to any of those needs an edit here.
  ExpectTables({.strEditorName = vl::names::DavidorLarvaBattery, .strClass = "CDavidorLarvaBattery", .iClassID = 351,
                .strBase = "CRationalEntity", .strThumbnail = "Thumbnails\\DavidorLarvaBattery.tbn",
                .aProperties = aProperties, .aComponents = aComponents, .aslStates = StatesOf(0x00, 0x08),
                .strClassFile = "Classes\\DavidorLarvaBattery.ecl"});
}

// The charger has the battery's class ID but a table of its own. A row must not be copied from one
// test to the other by its ID: 0x15f02 is the maximum health there and m_bBeamActive here.
TEST_F(HostLarvaCharger, TheCatalogueShowsItsTablesFieldByField) {
  // The array m_apenBatteries has one row for each of its six elements, with consecutive IDs from
  // 0x15f0a to 0x15f0f and the index as part of the member's name. Those IDs cover the numbers
  // that the battery gives to its shading rows, and the charger's shading rows start at 0x15f14
  // instead.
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
  // Component numbers belong to their class alone: 0x0a is the red laser texture here but the
  // plasma beam model in the battery's table, and 0x32 is the hum here but the shutdown sound
  // there.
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
  // This run goes from 0x01 to 0x0a, eleven numbers with Main. It overlaps the battery's in
  // 0x015f0001 to 0x015f0008, so a state number alone does not tell which of the two classes it
  // belongs to.
  ExpectTables({.strEditorName = vl::names::DavidorLarvaCharger, .strClass = "CDavidorLarvaCharger", .iClassID = 351,
                .strBase = "CRationalEntity", .strThumbnail = "Thumbnails\\DavidorLarvaCharger.tbn",
                .aProperties = aProperties, .aComponents = aComponents, .aslStates = StatesOf(0x01, 0x0a),
                .strClassFile = "Classes\\DavidorLarvaCharger.ecl"});
}

// The larva has class ID 346, or 0x15a, and builds on CEnemyBase. The table holds only rows whose
// IDs carry 0x15a.
TEST_F(HostLarvaBoss, TheCatalogueShowsItsTablesFieldByField) {
  // One zero vector serves every FLOAT3D default below and both halves of the placement default.
  const nlohmann::json jZero = {0.0, 0.0, 0.0};
  // A PLACEMENT3D default is an object with the angles and the position under keys of their own,
  // not one array of six numbers.
  const nlohmann::json jPlacement = {{"angles", jZero}, {"position", jZero}};
  // The rows do not ascend by ID: 0x15a13 stands before 0x15a12, and 0x15a1e and 0x15a1f before
  // 0x15a14. A row's place therefore cannot be worked out from its number. Only m_penRecharger
  // sets ulColor; the other rows keep that field's default. The ENUM default is an object of name
  // and value, with a null name beside the value 1.
  const ClassProperty aProperties[] = {
    {.ulID = 0x15a0a, .strKind = "ENTITYPTR", .strName = "Larva 1st Grid Marker", .strMember = "m_penGridMarker", .jDefault = nullptr},
    {.ulID = 0x15a0b, .strKind = "ENTITYPTR", .strMember = "m_penLastGridMarker", .jDefault = nullptr},
    {.ulID = 0x15a0f, .strKind = "FLOAT", .strName = "Larva MinDist From Player", .strMember = "m_fMinDistFromPlayer",
     .jDefault = 25.0},
    {.ulID = 0x15a10, .strKind = "FLOAT", .strMember = "m_fStretch", .jDefault = 2.5},
    {.ulID = 0x15a11, .strKind = "FLOAT", .strMember = "m_fLarvaHealth", .jDefault = 20000.0},
    {.ulID = 0x15a13, .strKind = "FLOAT", .strName = "Larva Recharge health/sec", .strMember = "m_fRechargePerSecond",
     .jDefault = 100.0},
    {.ulID = 0x15a12, .strKind = "ENUM", .strMember = "m_ltTarget", .strEnum = "LarvaTarget",
     .jDefault = {{"name", nullptr}, {"value", 1}}},  // the values have no editor texts
    {.ulID = 0x15a1e, .strKind = "ENTITYPTR", .strName = "Larva First Recharge target", .strMember = "m_penFirstRechargeTarget",
     .jDefault = nullptr},
    {.ulID = 0x15a1f, .strKind = "BOOL", .strMember = "m_bFirstRechargeDone", .jDefault = false},
    {.ulID = 0x15a14, .strKind = "FLOAT3D", .strMember = "m_vLeftGunOffset", .jDefault = jZero},
    {.ulID = 0x15a15, .strKind = "FLOAT3D", .strMember = "m_vRightGunOffset", .jDefault = jZero},
    {.ulID = 0x15a17, .strKind = "FLOAT3D", .strMember = "m_vTailOffset", .jDefault = jZero},
    {.ulID = 0x15a18, .strKind = "FLOAT3D", .strMember = "m_vLeftLaserSource", .jDefault = jZero},
    {.ulID = 0x15a19, .strKind = "FLOAT3D", .strMember = "m_vRightLaserSource", .jDefault = jZero},
    {.ulID = 0x15a28, .strKind = "BOOL", .strMember = "m_bLeftArmActive", .jDefault = true},
    {.ulID = 0x15a29, .strKind = "BOOL", .strMember = "m_bRightArmActive", .jDefault = true},
    {.ulID = 0x15a2a, .strKind = "INDEX", .strMember = "m_iArmDestroyed", .jDefault = 1},
    {.ulID = 0x15a2d, .strKind = "FLOAT", .strMember = "m_fRechargeLimit", .jDefault = 1.0},
    {.ulID = 0x15a2e, .strKind = "BOOL", .strMember = "m_bArmDestroying", .jDefault = false},
    {.ulID = 0x15a2f, .strKind = "BOOL", .strMember = "m_bLarvaActive", .jDefault = true},
    {.ulID = 0x15a30, .strKind = "BOOL", .strMember = "m_bRechargePose", .jDefault = false},
    {.ulID = 0x15a31, .strKind = "BOOL", .strMember = "m_bLaserDeployed", .jDefault = false},
    {.ulID = 0x15a33, .strKind = "BOOL", .strMember = "m_bSpareFlag", .jDefault = true},
    {.ulID = 0x15a36, .strKind = "ENTITYPTR", .strName = "Larva Recharger", .strMember = "m_penRecharger", .jDefault = nullptr,
     .ulColor = 0x00FF00FFu},
    {.ulID = 0x15a3c, .strKind = "FLOAT", .strMember = "m_tmLastTargetSwitch", .jDefault = 0.0},
    {.ulID = 0x15a46, .strKind = "PLACEMENT3D", .strMember = "m_plArmDebris", .jDefault = jPlacement},
    {.ulID = 0x15a47, .strKind = "FLOAT3D", .strMember = "m_aArmDebrisRotation", .jDefault = jZero},
    {.ulID = 0x15a48, .strKind = "PLACEMENT3D", .strMember = "m_plGunDebris", .jDefault = jPlacement},
    {.ulID = 0x15a49, .strKind = "FLOAT3D", .strMember = "m_aGunDebrisRotation", .jDefault = jZero},
    {.ulID = 0x15a4a, .strKind = "FLOAT3D", .strMember = "m_vDebrisSpeed", .jDefault = jZero},
    {.ulID = 0x15a4b, .strKind = "INDEX", .strMember = "m_iExplosionsLeft", .jDefault = 0},
    {.ulID = 0x15a50, .strKind = "INDEX", .strMember = "m_iVolleys", .jDefault = 0},
    {.ulID = 0x15a51, .strKind = "BOOL", .strMember = "m_bGoingToRecharge", .jDefault = false},
    {.ulID = 0x15a5a, .strKind = "ENTITYPTR", .strMember = "m_penDeathInflictor", .jDefault = nullptr},
    {.ulID = 0x15a64, .strKind = "FLOAT", .strMember = "m_tmNextLaser", .jDefault = 0.0},
    {.ulID = 0x15a65, .strKind = "FLOAT", .strName = "Larva min. laser interval", .strMember = "m_fMinLaserInterval",
     .jDefault = 5.0},
    {.ulID = 0x15a66, .strKind = "BOOL", .strMember = "m_bLeftLaserOn", .jDefault = false},
    {.ulID = 0x15a67, .strKind = "BOOL", .strMember = "m_bRightLaserOn", .jDefault = false},
    {.ulID = 0x15a68, .strKind = "FLOAT3D", .strMember = "m_vLeftLaserHit", .jDefault = jZero},
    {.ulID = 0x15a69, .strKind = "FLOAT3D", .strMember = "m_vRightLaserHit", .jDefault = jZero},
    {.ulID = 0x15a6e, .strKind = "BOOL", .strMember = "m_bInvulnerable", .jDefault = false},
    {.ulID = 0x15a96, .strKind = "ENTITYPTR", .strName = "Larva ArmBlow#1 Target", .strMember = "m_penArmBlow1Target",
     .jDefault = nullptr},
    {.ulID = 0x15a97, .strKind = "ENTITYPTR", .strName = "Larva ArmBlow#2 Target", .strMember = "m_penArmBlow2Target",
     .jDefault = nullptr},
    {.ulID = 0x15a98, .strKind = "ENTITYPTR", .strName = "Larva Death Target", .strMember = "m_penLarvaDeathTarget",
     .jDefault = nullptr},
    {.ulID = 0x15ac8, .strKind = "SOUNDOBJECT", .strMember = "m_soLeftGun", .jDefault = jSound},
    {.ulID = 0x15ac9, .strKind = "SOUNDOBJECT", .strMember = "m_soRightGun", .jDefault = jSound},
    {.ulID = 0x15aca, .strKind = "SOUNDOBJECT", .strMember = "m_soTail", .jDefault = jSound},
    {.ulID = 0x15acb, .strKind = "SOUNDOBJECT", .strMember = "m_soArm", .jDefault = jSound},
    {.ulID = 0x15acc, .strKind = "SOUNDOBJECT", .strMember = "m_soVoice", .jDefault = jSound},
    {.ulID = 0x15acd, .strKind = "SOUNDOBJECT", .strMember = "m_soLaser", .jDefault = jSound},
  };
  // Models and textures mostly stand in pairs of neighbouring IDs, but not throughout:
  // BackArms.mdl at 0x22 and the three debris models from 0x24 to 0x26 have no texture row after
  // them, and 0x23 is unused. The pairing cannot be used to fill in a missing row.
  const ComponentRow aComponents[] = {
    {0x01, 3, "Classes\\EnemyBase.ecl"},
    {0x02, 3, "Classes\\BasicEffect.ecl"},
    {0x03, 3, "Classes\\Projectile.ecl"},
    {0x04, 3, "Classes\\BloodSpray.ecl"},
    {0x05, 3, "Classes\\LarvaOffspring.ecl"},
    {0x0a, 2, "ModelsMP\\Enemies\\DavidorLarva\\DavidorLarva.mdl"},
    {0x0b, 1, "ModelsMP\\Enemies\\DavidorLarva\\DavidorLarva.tex"},
    {0x0c, 2, "ModelsMP\\Enemies\\DavidorLarva\\Body.mdl"},
    {0x0d, 1, "ModelsMP\\Enemies\\DavidorLarva\\Body.tex"},
    {0x0e, 2, "ModelsMP\\Enemies\\DavidorLarva\\Beam.mdl"},
    {0x0f, 1, "ModelsMP\\Effects\\Laser\\Laser.tex"},
    {0x10, 2, "ModelsMP\\Enemies\\DavidorLarva\\EnergyBeams.mdl"},
    {0x11, 1, "ModelsMP\\Enemies\\DavidorLarva\\EnergyBeams.tex"},
    {0x12, 2, "ModelsMP\\Enemies\\DavidorLarva\\EffectFlare.mdl"},
    {0x13, 1, "ModelsMP\\Enemies\\DavidorLarva\\EffectFlare.tex"},
    {0x1e, 2, "ModelsMP\\Enemies\\DavidorLarva\\Arm.mdl"},
    {0x1f, 1, "ModelsMP\\Enemies\\DavidorLarva\\Arm.tex"},
    {0x20, 2, "ModelsMP\\Enemies\\DavidorLarva\\Weapons\\PlasmaGun.mdl"},
    {0x21, 1, "ModelsMP\\Enemies\\DavidorLarva\\Weapons\\PlasmaGun.tex"},
    {0x22, 2, "ModelsMP\\Enemies\\DavidorLarva\\BackArms.mdl"},
    {0x24, 2, "ModelsMP\\Enemies\\DavidorLarva\\Debris\\BodyDebris.mdl"},
    {0x25, 2, "ModelsMP\\Enemies\\DavidorLarva\\Debris\\TailDebris01.mdl"},
    {0x26, 2, "ModelsMP\\Enemies\\DavidorLarva\\Debris\\TailDebris02.mdl"},
    {0x27, 2, "Models\\Effects\\Debris\\Flesh\\Flesh.mdl"},
    {0x28, 1, "Models\\Effects\\Debris\\Flesh\\FleshRed.tex"},
    {0x29, 2, "ModelsMP\\Enemies\\DavidorLarva\\Projectile\\Projectile.mdl"},
    {0x2a, 1, "ModelsMP\\Enemies\\DavidorLarva\\Projectile\\Projectile.tex"},
    {0x32, 4, "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\FirePlasma.wav"},
    {0x33, 4, "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\FireTail.wav"},
    {0x34, 4, "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\LaserCharge.wav"},
    {0x35, 4, "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\Death.wav"},
    {0x36, 4, "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\ArmDestroy.wav"},
    {0x37, 4, "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\Chirp.wav"},
    {0x38, 4, "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\DeployLaser.wav"},
  };
  // StatesOf is no help here, as it has 351 built in, so the list is put together in place and
  // again starts with Main.
  std::vector<std::int32_t> aslStates = {1};
  // The larva's own states start at 0x02, not 0x01, and run through 0x30. That is 47 numbers, from
  // 0x015a0002 to 0x015a0030, or 48 with Main.
  for (std::int32_t n = 0x02; n <= 0x30; n++) aslStates.push_back((346 << 16) + n);
  // In each override pair the first number is the larva's state and the second the state it
  // replaces. The upper halves show the owners: 0x015a is 346, the larva, and 0x0136 is 310. All
  // five first numbers also lie within the run in aslStates, so an overriding state must be listed
  // in both places.
  ExpectTables({.strEditorName = vl::names::DavidorLarva, .strClass = "CDavidorLarva", .iClassID = 346,
                .strBase = "CEnemyBase", .strThumbnail = "Thumbnails\\DavidorLarva.tbn",
                .aProperties = aProperties, .aComponents = aComponents, .aslStates = aslStates,
                .mapOverrides = {{0x015a0002, 0x0136004f}, {0x015a000a, 0x01360052}, {0x015a000f, 0x01360043},
                                 {0x015a001e, 0x01360042}, {0x015a001f, 0x01360012}},
                .strClassFile = "Classes\\DavidorLarva.ecl"});
}

// Class ID 351 is both classes', each with its own rows under the same IDs.
TEST_F(HostLarvaCharger, TheBatteryAndTheChargerBothUnderClassId351) {
  // Both rows are taken from one catalogue and looked up by class name, since the ID 351 could not
  // tell them apart.
  const nlohmann::json jCatalogue = Catalogue();
  const nlohmann::json jBattery = RowOf(jCatalogue, "CDavidorLarvaBattery");
  const nlohmann::json jCharger = RowOf(jCatalogue, "CDavidorLarvaCharger");
  // These must be ASSERT and not EXPECT: they leave the test when a row is null. The lines below
  // index the const rows by key, which is only valid on a JSON object.
  ASSERT_FALSE(jBattery.is_null());
  ASSERT_FALSE(jCharger.is_null());
  EXPECT_EQ(jBattery["id"], 351);
  EXPECT_EQ(jCharger["id"], 351);
  // Searches a class's properties in order and gives the member name of the first row with that
  // ID. An ID that is not there gives an empty string, so the comparison below fails with both
  // values shown instead of the lookup throwing.
  const auto Member = [](const nlohmann::json &jClass, std::uint32_t ulID) {
    for (const nlohmann::json &jp : jClass["properties"]) {
      if (jp["id"] == ulID) return jp["member"].get<std::string>();
    }
    return std::string();
  };
  // The member name is what has to be compared here: in both tables 0x15f01 is a BOOL with default
  // true and no editor name, so the other fields would look alike even if one class had been given
  // the other's row.
  EXPECT_EQ(Member(jBattery, 0x15f01), "m_bActive");
  EXPECT_EQ(Member(jCharger, 0x15f01), "m_bPowered");
  // Under 0x15f0a even the kinds differ, a BOOL in the battery and an ENTITYPTR in the charger. An
  // ID such as 0x15f03 would prove nothing, because it is m_fStretch in both classes.
  EXPECT_EQ(Member(jBattery, 0x15f0a), "m_bCustomShading");
  EXPECT_EQ(Member(jCharger, 0x15f0a), "m_apenBatteries[0]");
}

}  // namespace
