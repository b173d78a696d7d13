#include <Vorlund/Items/HealthItem.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/Player.h>

static_assert(SP_ALLOW_HEALTH == 0x54);
static_assert(AOF_LOOPING == 2);

VL_ENUM_DESCRIPTOR(HealthItemType, {HIT_PILL, "Pill"}, {HIT_SMALL, "Small"}, {HIT_MEDIUM, "Medium"},
                   {HIT_LARGE, "Large"}, {HIT_SUPER, "Super"});
template VL_API void ClearToDefault<HealthItemType>(HealthItemType &);

VL_PROPERTIES(CHealthItem,
  VL_PROPERTY_ENUM(HealthItemType, 1, m_eType, "Type", 'Y', HIT_SMALL),
  VL_PROPERTY(BOOL, 2, m_bOverTop, "", 0, FALSE),
  VL_PROPERTY(INDEX, 3, m_iSoundComponent, "", 0, 0))
VL_COMPONENTS(CHealthItem,
  VL_COMPONENT(CLASS, CHealthItem::CLASS_BASE, "EFNMClasses\\Item.ecl"),
  VL_COMPONENT(MODEL, CHealthItem::MODEL_PILL, "EFNMModels\\Items\\Health\\Pill\\Pill.mdl"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEXTURE_PILL, "EFNMModels\\Items\\Health\\Pill\\Pill.tex"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEXTURE_PILL_BUMP, "EFNMModels\\Items\\Health\\Pill\\PillBump.tex"),
  VL_COMPONENT(MODEL, CHealthItem::MODEL_SMALL, "EFNMModels\\Items\\Health\\Small\\Small.mdl"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEXTURE_SMALL, "EFNMModels\\Items\\Health\\Small\\Small.tex"),
  VL_COMPONENT(MODEL, CHealthItem::MODEL_MEDIUM, "EFNMModels\\Items\\Health\\Medium\\Medium.mdl"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEXTURE_MEDIUM, "EFNMModels\\Items\\Health\\Medium\\Medium.tex"),
  VL_COMPONENT(MODEL, CHealthItem::MODEL_LARGE, "EFNMModels\\Items\\Health\\Large\\Large.mdl"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEXTURE_LARGE, "EFNMModels\\Items\\Health\\Large\\Large.tex"),
  VL_COMPONENT(MODEL, CHealthItem::MODEL_SUPER, "EFNMModels\\Items\\Health\\Super\\Super.mdl"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEXTURE_SUPER, "EFNMModels\\Items\\Health\\Super\\Super.tex"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEX_SPEC_STRONG, "EFNMModels\\SpecularTextures\\Strong.tex"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEX_SPEC_MEDIUM, "EFNMModels\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEX_REFL_LIGHTMETAL01, "EFNMModels\\ReflectionTextures\\LightMetal01.tex"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEX_REFL_GOLD01, "EFNMModels\\ReflectionTextures\\Gold01.tex"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEX_REFL_PURPLE01, "EFNMModels\\ReflectionTextures\\Purple01.tex"),
  VL_COMPONENT(TEXTURE, CHealthItem::TEXTURE_FLARE, "EFNMModels\\Items\\Flares\\Flare.tex"),
  VL_COMPONENT(MODEL, CHealthItem::MODEL_FLARE, "EFNMModels\\Items\\Flares\\Flare.mdl"),
  VL_COMPONENT(SOUND, CHealthItem::SOUND_PILL, "EFNMSounds\\Items\\HealthPill.wav"),
  VL_COMPONENT(SOUND, CHealthItem::SOUND_SMALL, "EFNMSounds\\Items\\HealthSmall.wav"),
  VL_COMPONENT(SOUND, CHealthItem::SOUND_MEDIUM, "EFNMSounds\\Items\\HealthMedium.wav"),
  VL_COMPONENT(SOUND, CHealthItem::SOUND_LARGE, "EFNMSounds\\Items\\HealthLarge.wav"),
  VL_COMPONENT(SOUND, CHealthItem::SOUND_SUPER, "EFNMSounds\\Items\\HealthSuper.wav"))
VL_STATES(CHealthItem,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(ItemCollected, 0x03210001, CItem::stItemCollected))
VL_CLASS_RECORD(CHealthItem, vl::names::HealthItem, "Thumbnails\\HealthItem.tbn")

namespace {

using H = CHealthItem;
// By HealthItemType. The pill keeps a bump map, the large one a golden sheen.
const PointsItemKind _apikHealth[] = {
  {1, TRUE, 10, "Pill - H:%g  T:%g", 0,
   {H::MODEL_PILL, H::TEXTURE_PILL, 0, H::TEX_SPEC_STRONG, H::TEXTURE_PILL_BUMP, FLOAT3D(0, 0.2f, 0), FLOAT3D(1, 1, 0.3f), 0.75f},
   H::SOUND_PILL, "PU_HealthPill", 0.675f, 0.525f, 32, " pill"},
  {10, FALSE, 10, "Small - H:%g  T:%g", 1,
   {H::MODEL_SMALL, H::TEXTURE_SMALL, H::TEX_REFL_LIGHTMETAL01, H::TEX_SPEC_MEDIUM, 0, FLOAT3D(0, 0.4f, 0), FLOAT3D(2, 2, 0.4f), 0.75f},
   H::SOUND_SMALL, "PU_HealthSmall", 0.75f, 0.5625f, 128, " small"},
  {25, FALSE, 25, "Medium - H:%g  T:%g", 1,
   {H::MODEL_MEDIUM, H::TEXTURE_MEDIUM, H::TEX_REFL_LIGHTMETAL01, H::TEX_SPEC_MEDIUM, 0, FLOAT3D(0, 0.6f, 0), FLOAT3D(2.5f, 2.5f, 0.5f), 1.125f},
   H::SOUND_MEDIUM, "PU_HealthMedium", 0.75f, 0.5625f, 128, " medium"},
  {50, FALSE, 60, "Large - H:%g  T:%g", 1,
   {H::MODEL_LARGE, H::TEXTURE_LARGE, H::TEX_REFL_GOLD01, H::TEX_SPEC_STRONG, 0, FLOAT3D(0, 0.8f, 0), FLOAT3D(2.8f, 2.8f, 1), 0.9f},
   H::SOUND_LARGE, "PU_HealthLarge", 1.5f, 0.75f, 192, " large"},
  {100, TRUE, 120, "Super - H:%g  T:%g", 1,
   {H::MODEL_SUPER, H::TEXTURE_SUPER, 0, H::TEX_SPEC_MEDIUM, 0, FLOAT3D(0, 1, 0), FLOAT3D(3, 3, 1), 0.75f},
   H::SOUND_SUPER, "PU_HealthSuper", 1.725f, 1.125f, 320, " super"},
};

}  // namespace

void CHealthItem::Precache() {
  if (const PointsItemKind *ppik = PointsKindOf(_apikHealth, m_eType)) PrecacheSound(ppik->pik_idSound);
}

void CHealthItem::RenderParticles() {
  const PointsItemKind *ppik = PointsKindOf(_apikHealth, m_eType);
  if (ppik == nullptr || !ItemParticlesShown()) return;
  Particles_Stardust(this, ppik->pik_fParticleSize, ppik->pik_fParticleHeight, PT_STAR08, ppik->pik_ctParticles);
}

BOOL CHealthItem::FillEntityStatistics(CEntityStatistics *pes) {
  return FillPointsStatistics(pes, "Health", PointsKindOf(_apikHealth, m_eType), *this, 1.0f);
}

void CHealthItem::AdjustDifficulty() {
  GoUnlessNeeded(SP_BOOL(SP_ALLOW_HEALTH));
}

void CHealthItem::SetupItemModel() {
  StartModelAnim(1, AOF_IDLE);
  const PointsItemKind *ppik = PointsKindOf(_apikHealth, m_eType);
  if (ppik == nullptr) return;
  SetUpPointsItem(*this, *ppik, MODEL_FLARE, TEXTURE_FLARE, m_bOverTop, m_iSoundComponent);
  if (m_eType == HIT_SUPER) {
    if (CAttachmentModelObject *pamo = GetModelObject()->GetAttachmentModel(ITEMHOLDER_ATTACHMENT_ITEM)) {
      pamo->amo_moModelObject.PlayAnim(0, AOF_LOOPING);
    }
  }
}

BOOL CHealthItem::Main(const CEntityEvent &__eeInput) {
  Initialize();
  SetupItemModel();
  Jump(stItemLoop, TRUE, EVoid());
  return TRUE;
}

BOOL CHealthItem::ItemCollected(const CEntityEvent &__eeInput) {
  CEntity *penPasser = __eeInput.As<EPass>().penOther.ep_pen;
  CPlayer *ppl = PlayerOf(penPasser);
  EHealth eHealth;
  eHealth.fAmount = m_fAmount;
  eHealth.bOverTop = m_bOverTop;
  PickUpPoints(*this, penPasser, eHealth,
               ppl != nullptr && PointsItemRefused(ppl->GetHealth(), m_bOverTop, GetHealthTop(), GetHealthLimit()),
               PointsKindOf(_apikHealth, m_eType), m_iSoundComponent);
  return TRUE;
}
