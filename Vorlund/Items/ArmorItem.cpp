#include <Vorlund/Items/ArmorItem.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/Player.h>

static_assert(SP_ALLOW_ARMOR == 0x58);

VL_ENUM_DESCRIPTOR(ArmorItemType, {ARIT_SHARD, "Shard"}, {ARIT_SMALL, "Small"}, {ARIT_MEDIUM, "Medium"},
                   {ARIT_STRONG, "Strong"}, {ARIT_SUPER, "Super"}, {ARIT_HELM, "Helm"});
template VL_API void ClearToDefault<ArmorItemType>(ArmorItemType &);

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
VL_STATES(CArmorItem,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(ItemCollected, 0x03240001, CItem::stItemCollected))
VL_CLASS_RECORD(CArmorItem, vl::names::ArmorItem, "Thumbnails\\ArmorItem.tbn")

namespace {

using A = CArmorItem;
constexpr FLOAT ARMOR_PARTICLES_DISAPPEAR = 7.0f;
// By ArmorItemType; every piece has the same specular sheen, and all but the shard and the helm shine.
const PointsItemKind _apikArmor[] = {
  {1, TRUE, 10, "Shard - H:%g  T:%g", 0,
   {A::MODEL_1, A::TEXTURE_1, 0, A::TEX_SPEC_MEDIUM, 0, FLOAT3D(0, 0.4f, 0), FLOAT3D(1, 1, 0.3f), 0.5625f},
   A::SOUND_SHARD, "PU_ArmourShard", 0.5625f, 0.5625f, 8, " shard"},
  {25, FALSE, 10, "Small - H:%g  T:%g", 1,
   {A::MODEL_25, A::TEXTURE_25, A::TEX_REFL_LIGHTMETAL01, A::TEX_SPEC_MEDIUM, 0, FLOAT3D(0, 0.6f, 0), FLOAT3D(2, 2, 0.5f), 2},
   A::SOUND_SMALL, "PU_ArmourSmall", 0.75f, 0.75f, 32, " small"},
  {50, FALSE, 25, "Medium - H:%g  T:%g", 1,
   {A::MODEL_50, A::TEXTURE_50, A::TEX_REFL_LIGHTMETAL01, A::TEX_SPEC_MEDIUM, 0, FLOAT3D(0, 1, 0), FLOAT3D(3, 3, 0.5f), 2},
   A::SOUND_MEDIUM, "PU_ArmourMedium", 1.125f, 1.125f, 64, " medium"},
  {100, FALSE, 60, "Strong - H:%g  T:%g", 1,
   {A::MODEL_100, A::TEXTURE_100, A::TEX_REFL_LIGHTMETAL01, A::TEX_SPEC_MEDIUM, 0, FLOAT3D(0, 0.75f, 0), FLOAT3D(3.5f, 3.5f, 1), 2.5f},
   A::SOUND_STRONG, "PU_ArmourStrong", 1.5f, 0.9375f, 96, " strong"},
  {200, TRUE, 120, "Super - H:%g  T:%g", 1,
   {A::MODEL_200, A::TEXTURE_200, A::TEX_REFL_LIGHTMETAL01, A::TEX_SPEC_MEDIUM, 0, FLOAT3D(0, 0.75f, 0), FLOAT3D(3, 3, 1), 2.5f},
   A::SOUND_SUPER, "PU_ArmourSuper", 1.875f, 1.125f, 128, " super"},
  {5, FALSE, 10, "Helm - H:%g  T:%g", 0,
   {A::MODEL_5, A::TEXTURE_5, 0, A::TEX_SPEC_MEDIUM, 0, FLOAT3D(0, 0.5f, 0), FLOAT3D(1.5f, 1.5f, 0.4f), 0.65625f},
   A::SOUND_HELM, "PU_ArmourHelm", 0.65625f, 0.65625f, 16, " helm"},
};

}  // namespace

void CArmorItem::Precache() {
  if (const PointsItemKind *ppik = PointsKindOf(_apikArmor, m_eType)) PrecacheSound(ppik->pik_idSound);
}

void CArmorItem::RenderParticles() {
  const PointsItemKind *ppik = PointsKindOf(_apikArmor, m_eType);
  if (ppik == nullptr || !ItemParticlesShown()) return;
  Particles_Emanate(this, ppik->pik_fParticleSize, ppik->pik_fParticleHeight, PT_STAR04, ppik->pik_ctParticles,
                    ARMOR_PARTICLES_DISAPPEAR);
}

// Armour counts twice its points.
BOOL CArmorItem::FillEntityStatistics(CEntityStatistics *pes) {
  return FillPointsStatistics(pes, "Armor", PointsKindOf(_apikArmor, m_eType), *this, 2.0f);
}

void CArmorItem::AdjustDifficulty() {
  GoUnlessNeeded(SP_BOOL(SP_ALLOW_ARMOR));
}

void CArmorItem::SetupItemModel() {
  const PointsItemKind *ppik = PointsKindOf(_apikArmor, m_eType);
  if (ppik != nullptr) SetUpPointsItem(*this, *ppik, MODEL_FLARE, TEXTURE_FLARE, m_bOverTop, m_iSoundComponent);
}

BOOL CArmorItem::Main(const CEntityEvent &__eeInput) {
  Initialize();
  StartModelAnim(1, AOF_IDLE);
  SetupItemModel();
  Jump(stItemLoop, TRUE, EVoid());
  return TRUE;
}

BOOL CArmorItem::ItemCollected(const CEntityEvent &__eeInput) {
  CEntity *penPasser = __eeInput.As<EPass>().penOther.ep_pen;
  CPlayer *ppl = PlayerOf(penPasser);
  EArmor eArmor;
  eArmor.fAmount = m_fAmount;
  eArmor.bOverTop = m_bOverTop;
  PickUpPoints(*this, penPasser, eArmor,
               ppl != nullptr && PointsItemRefused(ppl->m_fArmor, m_bOverTop, GetArmorTop(), GetArmorLimit()),
               PointsKindOf(_apikArmor, m_eType), m_iSoundComponent);
  return TRUE;
}
