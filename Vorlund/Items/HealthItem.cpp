/*
 * Gives health through pick-ups described by data. Each row of _apikHealth holds one kind's
 * points, delay, look, sound, feedback and particles, and _pitHealth joins the rows to the session
 * flag and to the functions that read a player's health and its two limits. Main and ItemCollected
 * come from the shared vl::points steps, and precaching, statistics and difficulty only pass the
 * item and the twin on. Two things are this class's own: the stardust it draws, and the looping
 * animation the super kind gets once the shared set-up is done.
 */
#include <Vorlund/Items/HealthItem.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/Player.h>

// A kind is known by its place: the rows of _apikHealth follow the order pill, small, medium,
// large, super, so a row put in or moved without the enum would give kinds each other's points and
// looks.
VL_ENUM_DESCRIPTOR(HealthItemType, {HIT_PILL, "Pill"}, {HIT_SMALL, "Small"}, {HIT_MEDIUM, "Medium"},
                   {HIT_LARGE, "Large"}, {HIT_SUPER, "Super"});
template VL_API void ClearToDefault<HealthItemType>(HealthItemType &);

// The default is the small kind, not the pill, so an item left alone gives 10 points and has a
// respawn delay of 10.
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
VL_STATES_SHARING(CHealthItem, vl::points,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_OVERRIDE(ItemCollected, 0x03210001, CItem::stItemCollected))
VL_CLASS_RECORD(CHealthItem, vl::names::HealthItem, "Thumbnails\\HealthItem.tbn")

namespace {

using H = CHealthItem;
// By HealthItemType. The pill keeps a bump map, the large one a golden sheen.
const PointsItemKind _apikHealth[] = {
  {.pik_fAmount = 1, .pik_bOverTop = TRUE, .pik_fRespawnDelay = 10, .pik_strDescription = "Pill - H:%g  T:%g",
   .pik_il = {.il_idModel = H::MODEL_PILL, .il_idTexture = H::TEXTURE_PILL, .il_idSpecular = H::TEX_SPEC_STRONG,
              .il_idBump = H::TEXTURE_PILL_BUMP, .il_vFlarePos = FLOAT3D(0, 0.2f, 0), .il_vFlareStretch = FLOAT3D(1, 1, 0.3f),
              .il_fStretch = 0.75f},
   .pik_idSound = H::SOUND_PILL, .pik_strFeedback = "PU_HealthPill", .pik_fParticleSize = 0.675f,
   .pik_fParticleHeight = 0.525f, .pik_ctParticles = 32, .pik_strStatistics = " pill"},
  {.pik_fAmount = 10, .pik_fRespawnDelay = 10, .pik_strDescription = "Small - H:%g  T:%g", .pik_iCollisionBox = 1,
   .pik_il = {.il_idModel = H::MODEL_SMALL, .il_idTexture = H::TEXTURE_SMALL, .il_idReflection = H::TEX_REFL_LIGHTMETAL01,
              .il_idSpecular = H::TEX_SPEC_MEDIUM, .il_vFlarePos = FLOAT3D(0, 0.4f, 0), .il_vFlareStretch = FLOAT3D(2, 2, 0.4f),
              .il_fStretch = 0.75f},
   .pik_idSound = H::SOUND_SMALL, .pik_strFeedback = "PU_HealthSmall", .pik_fParticleSize = 0.75f,
   .pik_fParticleHeight = 0.5625f, .pik_ctParticles = 128, .pik_strStatistics = " small"},
  {.pik_fAmount = 25, .pik_fRespawnDelay = 25, .pik_strDescription = "Medium - H:%g  T:%g", .pik_iCollisionBox = 1,
   .pik_il = {.il_idModel = H::MODEL_MEDIUM, .il_idTexture = H::TEXTURE_MEDIUM, .il_idReflection = H::TEX_REFL_LIGHTMETAL01,
              .il_idSpecular = H::TEX_SPEC_MEDIUM, .il_vFlarePos = FLOAT3D(0, 0.6f, 0),
              .il_vFlareStretch = FLOAT3D(2.5f, 2.5f, 0.5f), .il_fStretch = 1.125f},
   .pik_idSound = H::SOUND_MEDIUM, .pik_strFeedback = "PU_HealthMedium", .pik_fParticleSize = 0.75f,
   .pik_fParticleHeight = 0.5625f, .pik_ctParticles = 128, .pik_strStatistics = " medium"},
  {.pik_fAmount = 50, .pik_fRespawnDelay = 60, .pik_strDescription = "Large - H:%g  T:%g", .pik_iCollisionBox = 1,
   .pik_il = {.il_idModel = H::MODEL_LARGE, .il_idTexture = H::TEXTURE_LARGE, .il_idReflection = H::TEX_REFL_GOLD01,
              .il_idSpecular = H::TEX_SPEC_STRONG, .il_vFlarePos = FLOAT3D(0, 0.8f, 0),
              .il_vFlareStretch = FLOAT3D(2.8f, 2.8f, 1), .il_fStretch = 0.9f},
   .pik_idSound = H::SOUND_LARGE, .pik_strFeedback = "PU_HealthLarge", .pik_fParticleSize = 1.5f,
   .pik_fParticleHeight = 0.75f, .pik_ctParticles = 192, .pik_strStatistics = " large"},
  {.pik_fAmount = 100, .pik_bOverTop = TRUE, .pik_fRespawnDelay = 120, .pik_strDescription = "Super - H:%g  T:%g",
   .pik_iCollisionBox = 1,
   .pik_il = {.il_idModel = H::MODEL_SUPER, .il_idTexture = H::TEXTURE_SUPER, .il_idSpecular = H::TEX_SPEC_MEDIUM,
              .il_vFlarePos = FLOAT3D(0, 1, 0), .il_vFlareStretch = FLOAT3D(3, 3, 1), .il_fStretch = 0.75f},
   .pik_idSound = H::SOUND_SUPER, .pik_strFeedback = "PU_HealthSuper", .pik_fParticleSize = 1.725f,
   .pik_fParticleHeight = 1.125f, .pik_ctParticles = 320, .pik_strStatistics = " super"},
};
// GetHealthTop fills the maximum and GetHealthLimit the top, so the function names do not match
// the slots: the maximum is where ordinary kinds stop, the top is as far as a kind with
// pik_bOverTop may go, here the pill and the super one. No value factor is given, so it keeps its
// declared default, where armour sets 2. The lambda captures nothing and so can turn into a plain
// function pointer.
const PointsItemTwin _pitHealth = {.pit_apikKinds = _apikHealth, .pit_idFlareModel = H::MODEL_FLARE,
                                   .pit_idFlareTexture = H::TEXTURE_FLARE, .pit_strStatistics = "Health",
                                   .pit_spAllowed = SP_ALLOW_HEALTH,
                                   .pit_pfnValue = [](const CPlayer &pl) { return pl.GetHealth(); },
                                   .pit_pfnMaximum = &GetHealthTop, .pit_pfnTop = &GetHealthLimit};

}  // namespace

// Hands out the one constant record by reference; the health items share it, so nothing about a
// single item can be kept in it.
const PointsItemTwin &CHealthItem::Twin() { return _pitHealth; }

void CHealthItem::Precache() { vl::points::Precache(*this, _pitHealth); }

void CHealthItem::RenderParticles() {
  const PointsItemKind *ppik = PointsKindOf(_pitHealth, m_eType);
  // ppik may be nullptr, and the || stops at that; the row is read only after both tests have
  // passed.
  if (ppik == nullptr || !ItemParticlesShown()) return;
  // The small and the medium kind look alike here, both with 0.75, 0.5625 and 128 particles; the
  // pill has 32 and the super one 320.
  Particles_Stardust(this, ppik->pik_fParticleSize, ppik->pik_fParticleHeight, PT_STAR08, ppik->pik_ctParticles);
}

BOOL CHealthItem::FillEntityStatistics(CEntityStatistics *pes) { return vl::points::FillStatistics(pes, *this, _pitHealth); }

void CHealthItem::AdjustDifficulty() { vl::points::AdjustDifficulty(*this, _pitHealth); }

// The super one turns as well.
void CHealthItem::SetupItemModel() {
  // Comes first, as the attachment looked up below is part of the model that this call sets up.
  vl::points::SetUpModel(*this, _pitHealth);
  // The other four kinds are finished at this point and go without the animation below.
  if (m_eType != HIT_SUPER) return;
  // The attachment can be missing, and then no animation is started; pamo exists only inside this
  // if.
  if (CAttachmentModelObject *pamo = GetModelObject()->GetAttachmentModel(ITEMHOLDER_ATTACHMENT_ITEM)) {
    // The animation goes to the attached item's model object, not to the holder's own. AOF_LOOPING
    // makes it repeat, so one call at set-up is enough.
    pamo->amo_moModelObject.PlayAnim(0, AOF_LOOPING);
  }
}
