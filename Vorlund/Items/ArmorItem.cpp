/*
 * Builds the armour pick-ups from data: one table row per piece gives its points, delay, look,
 * sound and particles, and a twin record adds what the pieces share, such as the flare, the
 * session flag and the functions that read a player's armour and its two limits. The class methods
 * are thin and pass the item and the twin to the shared vl::points functions, which also supply
 * the Main and ItemCollected steps. Only the particles are drawn by code of its own, from the same
 * rows.
 */
#include <Vorlund/Items/ArmorItem.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/Player.h>

// The values run from 0 to 5 and the rows of _apikArmor stand in the same order, so the helm is
// row 5, after the super piece, though it gives only 5 points. A new piece needs an enum value, a
// name here and a row at the matching place.
VL_ENUM_DESCRIPTOR(ArmorItemType, {ARIT_SHARD, "Shard"}, {ARIT_SMALL, "Small"}, {ARIT_MEDIUM, "Medium"},
                   {ARIT_STRONG, "Strong"}, {ARIT_SUPER, "Super"}, {ARIT_HELM, "Helm"});
template VL_API void ClearToDefault<ArmorItemType>(ArmorItemType &);

// A new item starts as a shard, which is value 0 and so the first row.
VL_PROPERTIES(CArmorItem,
  VL_PROPERTY_ENUM(ArmorItemType, 1, m_eType, "Type", 'Y', ARIT_SHARD),
  VL_PROPERTY(BOOL, 2, m_bOverTop, "", 0, FALSE),
  VL_PROPERTY(INDEX, 3, m_iSoundComponent, "", 0, 0))
VL_COMPONENTS(CArmorItem,
  VL_COMPONENT(CLASS, CArmorItem::CLASS_BASE, "EFNMClasses\\Item.ecl"),
  VL_COMPONENT(MODEL, CArmorItem::MODEL_1, "EFNMModels\\Items\\Armor\\Armor_1.mdl"),
  VL_COMPONENT(TEXTURE, CArmorItem::TEXTURE_1, "EFNMModels\\Items\\Armor\\Armor_1.tex"),
  VL_COMPONENT(MODEL, CArmorItem::MODEL_25, "EFNMModels\\Items\\Armor\\Armor_25.mdl"),
  VL_COMPONENT(TEXTURE, CArmorItem::TEXTURE_25, "EFNMModels\\Items\\Armor\\Armor_25.tex"),
  VL_COMPONENT(MODEL, CArmorItem::MODEL_50, "EFNMModels\\Items\\Armor\\Armor_50.mdl"),
  VL_COMPONENT(TEXTURE, CArmorItem::TEXTURE_50, "EFNMModels\\Items\\Armor\\Armor_50.tex"),
  VL_COMPONENT(MODEL, CArmorItem::MODEL_100, "EFNMModels\\Items\\Armor\\Armor_100.mdl"),
  VL_COMPONENT(TEXTURE, CArmorItem::TEXTURE_100, "EFNMModels\\Items\\Armor\\Armor_100.tex"),
  VL_COMPONENT(MODEL, CArmorItem::MODEL_200, "EFNMModels\\Items\\Armor\\Armor_200.mdl"),
  VL_COMPONENT(TEXTURE, CArmorItem::TEXTURE_200, "EFNMModels\\Items\\Armor\\Armor_200.tex"),
  VL_COMPONENT(MODEL, CArmorItem::MODEL_5, "EFNMModelsMP\\Items\\Armor\\Armor_5.mdl"),
  VL_COMPONENT(TEXTURE, CArmorItem::TEXTURE_5, "EFNMModelsMP\\Items\\Armor\\Armor_5.tex"),
  VL_COMPONENT(TEXTURE, CArmorItem::TEXTURE_FLARE, "EFNMModels\\Items\\Flares\\Flare.tex"),
  VL_COMPONENT(MODEL, CArmorItem::MODEL_FLARE, "EFNMModels\\Items\\Flares\\Flare.mdl"),
  VL_COMPONENT(TEXTURE, CArmorItem::TEX_REFL_LIGHTMETAL01, "EFNMModels\\ReflectionTextures\\LightMetal01.tex"),
  VL_COMPONENT(TEXTURE, CArmorItem::TEX_SPEC_MEDIUM, "EFNMModels\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(SOUND, CArmorItem::SOUND_SHARD, "EFNMSounds\\Items\\ArmourShard.wav"),
  VL_COMPONENT(SOUND, CArmorItem::SOUND_SMALL, "EFNMSounds\\Items\\ArmourSmall.wav"),
  VL_COMPONENT(SOUND, CArmorItem::SOUND_MEDIUM, "EFNMSounds\\Items\\ArmourMedium.wav"),
  VL_COMPONENT(SOUND, CArmorItem::SOUND_STRONG, "EFNMSounds\\Items\\ArmourStrong.wav"),
  VL_COMPONENT(SOUND, CArmorItem::SOUND_SUPER, "EFNMSounds\\Items\\ArmourSuper.wav"),
  VL_COMPONENT(SOUND, CArmorItem::SOUND_HELM, "EFNMSoundsMP\\Items\\ArmourHelm.wav"))
VL_STATES_SHARING(CArmorItem, vl::points,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_OVERRIDE(ItemCollected, 0x03240001, CItem::stItemCollected))
VL_CLASS_RECORD(CArmorItem, vl::names::ArmorItem, "Thumbnails\\ArmorItem.tbn")

namespace {

using A = CArmorItem;
// One value for the six pieces; the rows set only the size, height and number of their particles.
constexpr FLOAT ARMOR_PARTICLES_DISAPPEAR = 7.0f;
// By ArmorItemType; every piece has the same specular sheen, and all but the shard and the helm shine.
const PointsItemKind _apikArmor[] = {
  {.pik_fAmount = 1, .pik_bOverTop = TRUE, .pik_fRespawnDelay = 10, .pik_strDescription = "Shard - H:%g  T:%g",
   .pik_il = {.il_idModel = A::MODEL_1, .il_idTexture = A::TEXTURE_1, .il_idSpecular = A::TEX_SPEC_MEDIUM,
              .il_vFlarePos = FLOAT3D(0, 0.4f, 0), .il_vFlareStretch = FLOAT3D(1, 1, 0.3f), .il_fStretch = 0.5625f},
   .pik_idSound = A::SOUND_SHARD, .pik_strFeedback = "PU_ArmourShard", .pik_fParticleSize = 0.5625f,
   .pik_fParticleHeight = 0.5625f, .pik_ctParticles = 8, .pik_strStatistics = " shard"},
  {.pik_fAmount = 25, .pik_fRespawnDelay = 10, .pik_strDescription = "Small - H:%g  T:%g", .pik_iCollisionBox = 1,
   .pik_il = {.il_idModel = A::MODEL_25, .il_idTexture = A::TEXTURE_25, .il_idReflection = A::TEX_REFL_LIGHTMETAL01,
              .il_idSpecular = A::TEX_SPEC_MEDIUM, .il_vFlarePos = FLOAT3D(0, 0.6f, 0), .il_vFlareStretch = FLOAT3D(2, 2, 0.5f),
              .il_fStretch = 2},
   .pik_idSound = A::SOUND_SMALL, .pik_strFeedback = "PU_ArmourSmall", .pik_fParticleSize = 0.75f,
   .pik_fParticleHeight = 0.75f, .pik_ctParticles = 32, .pik_strStatistics = " small"},
  {.pik_fAmount = 50, .pik_fRespawnDelay = 25, .pik_strDescription = "Medium - H:%g  T:%g", .pik_iCollisionBox = 1,
   .pik_il = {.il_idModel = A::MODEL_50, .il_idTexture = A::TEXTURE_50, .il_idReflection = A::TEX_REFL_LIGHTMETAL01,
              .il_idSpecular = A::TEX_SPEC_MEDIUM, .il_vFlarePos = FLOAT3D(0, 1, 0), .il_vFlareStretch = FLOAT3D(3, 3, 0.5f),
              .il_fStretch = 2},
   .pik_idSound = A::SOUND_MEDIUM, .pik_strFeedback = "PU_ArmourMedium", .pik_fParticleSize = 1.125f,
   .pik_fParticleHeight = 1.125f, .pik_ctParticles = 64, .pik_strStatistics = " medium"},
  {.pik_fAmount = 100, .pik_fRespawnDelay = 60, .pik_strDescription = "Strong - H:%g  T:%g", .pik_iCollisionBox = 1,
   .pik_il = {.il_idModel = A::MODEL_100, .il_idTexture = A::TEXTURE_100, .il_idReflection = A::TEX_REFL_LIGHTMETAL01,
              .il_idSpecular = A::TEX_SPEC_MEDIUM, .il_vFlarePos = FLOAT3D(0, 0.75f, 0),
              .il_vFlareStretch = FLOAT3D(3.5f, 3.5f, 1), .il_fStretch = 2.5f},
   .pik_idSound = A::SOUND_STRONG, .pik_strFeedback = "PU_ArmourStrong", .pik_fParticleSize = 1.5f,
   .pik_fParticleHeight = 0.9375f, .pik_ctParticles = 96, .pik_strStatistics = " strong"},
  {.pik_fAmount = 200, .pik_bOverTop = TRUE, .pik_fRespawnDelay = 120, .pik_strDescription = "Super - H:%g  T:%g",
   .pik_iCollisionBox = 1,
   .pik_il = {.il_idModel = A::MODEL_200, .il_idTexture = A::TEXTURE_200, .il_idReflection = A::TEX_REFL_LIGHTMETAL01,
              .il_idSpecular = A::TEX_SPEC_MEDIUM, .il_vFlarePos = FLOAT3D(0, 0.75f, 0), .il_vFlareStretch = FLOAT3D(3, 3, 1),
              .il_fStretch = 2.5f},
   .pik_idSound = A::SOUND_SUPER, .pik_strFeedback = "PU_ArmourSuper", .pik_fParticleSize = 1.875f,
   .pik_fParticleHeight = 1.125f, .pik_ctParticles = 128, .pik_strStatistics = " super"},
  {.pik_fAmount = 5, .pik_fRespawnDelay = 10, .pik_strDescription = "Helm - H:%g  T:%g",
   .pik_il = {.il_idModel = A::MODEL_5, .il_idTexture = A::TEXTURE_5, .il_idSpecular = A::TEX_SPEC_MEDIUM,
              .il_vFlarePos = FLOAT3D(0, 0.5f, 0), .il_vFlareStretch = FLOAT3D(1.5f, 1.5f, 0.4f), .il_fStretch = 0.65625f},
   .pik_idSound = A::SOUND_HELM, .pik_strFeedback = "PU_ArmourHelm", .pik_fParticleSize = 0.65625f,
   .pik_fParticleHeight = 0.65625f, .pik_ctParticles = 16, .pik_strStatistics = " helm"},
};
// Armour counts twice its points in the statistics.
const PointsItemTwin _pitArmor = {.pit_apikKinds = _apikArmor, .pit_idFlareModel = A::MODEL_FLARE,
                                  .pit_idFlareTexture = A::TEXTURE_FLARE, .pit_strStatistics = "Armor",
                                  .pit_fValueFactor = 2, .pit_spAllowed = SP_ALLOW_ARMOR,
                                  .pit_pfnValue = [](const CPlayer &pl) { return pl.m_fArmor; },
                                  .pit_pfnMaximum = &GetArmorTop, .pit_pfnTop = &GetArmorLimit};

}  // namespace

// The twin sits in an unnamed namespace, so code in other files cannot name it and can get at it
// through this function. It is a static object, so the reference outlives the call.
const PointsItemTwin &CArmorItem::Twin() { return _pitArmor; }

// Hands over the item itself as well as the twin, since the piece's type is a member of the item
// while the rows hang on the twin.
void CArmorItem::Precache() { vl::points::Precache(*this, _pitArmor); }

void CArmorItem::RenderParticles() {
  const PointsItemKind *ppik = PointsKindOf(_pitArmor, m_eType);
  // The null test covers the reads below: a type without a row draws nothing, just as when item
  // particles are not shown.
  if (ppik == nullptr || !ItemParticlesShown()) return;
  // A shard passes 0.5625 for both size and height with 8 particles, the super piece 1.875 and
  // 1.125 with 128.
  Particles_Emanate(this, ppik->pik_fParticleSize, ppik->pik_fParticleHeight, PT_STAR04, ppik->pik_ctParticles,
                    ARMOR_PARTICLES_DISAPPEAR);
}

// The twin carries a value factor of 2, so a strong piece of 100 points is worth 200 in the
// statistics.
BOOL CArmorItem::FillEntityStatistics(CEntityStatistics *pes) { return vl::points::FillStatistics(pes, *this, _pitArmor); }

// The twin names SP_ALLOW_ARMOR as the session flag for this class; the health item goes through
// the same function with SP_ALLOW_HEALTH.
void CArmorItem::AdjustDifficulty() { vl::points::AdjustDifficulty(*this, _pitArmor); }

// The rows leave out what a piece does without. The shard and the helm name no reflection and no
// collision box, and only the shard and the super piece set pik_bOverTop. Fields left out take the
// default declared for them, or zero, so changing such a default in PointsItemKind changes these
// pieces too.
void CArmorItem::SetupItemModel() { vl::points::SetUpModel(*this, _pitArmor); }
