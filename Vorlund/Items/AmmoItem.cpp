#include <Vorlund/Items/AmmoItem.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/Particles.h>
#include <cmath>

static_assert(SP_AMMO_STAYS == 0x48);
static_assert(SP_INFINITE_AMMO == 0x5C);
static_assert(SP_AMMO_QUANTITY == 0x70);

VL_PROPERTIES(CAmmoItem, VL_PROPERTY_ENUM(AmmoItemType, 1, m_eType, "Type", 'Y', AIT_SHELLS))
VL_COMPONENTS(CAmmoItem,
  VL_COMPONENT(CLASS, CAmmoItem::CLASS_BASE, "EFNMClasses\\Item.ecl"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_SHELLS, "EFNMModels\\Items\\Ammo\\Shells\\Shells.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_SHELLS, "EFNMModels\\Items\\Ammo\\Shells\\Shells.tex"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_BULLETS, "EFNMModels\\Items\\Ammo\\Bullets\\Bullets.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_BULLETS, "EFNMModels\\Items\\Ammo\\Bullets\\Bullets.tex"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_ROCKETS, "EFNMModels\\Items\\Ammo\\Rockets\\Rockets.mdl"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_RC_ROCKET, "EFNMModels\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_RC_ROCKET, "EFNMModels\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_GRENADES, "EFNMModels\\Items\\Ammo\\Grenades\\Grenades.mdl"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_GR_GRENADE, "EFNMModels\\Items\\Ammo\\Grenades\\Grenade.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_GRENADES, "EFNMModels\\Items\\Ammo\\Grenades\\Grenades.tex"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_GR_GRENADE, "EFNMModels\\Weapons\\GrenadeLauncher\\Grenade\\Grenade.tex"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_ELECTRICITY, "EFNMModels\\Items\\Ammo\\Electricity\\Electricity.mdl"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_EL_EFFECT, "EFNMModels\\Items\\Ammo\\Electricity\\Effect.mdl"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_EL_EFFECT2, "EFNMModels\\Items\\Ammo\\Electricity\\Effect2.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_ELECTRICITY, "EFNMModels\\Items\\Ammo\\Electricity\\Electricity.tex"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_EL_EFFECT, "EFNMModels\\Items\\Ammo\\Electricity\\Effect.tex"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_CANNONBALL, "EFNMModels\\Items\\Ammo\\Cannonball\\Cannonball.mdl"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_CANNONBALLS, "EFNMModels\\Items\\Ammo\\Cannonball\\CannonballQuad.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_IRONBALL, "EFNMModels\\Weapons\\Cannon\\Projectile\\IronBall.tex"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_BACKPACK, "EFNMModels\\Items\\PowerUps\\BackPack\\BackPack.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_BACKPACK, "EFNMModels\\Items\\PowerUps\\BackPack\\BackPack.tex"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_VALKORPACK, "EFNMModels\\Items\\PowerUps\\ValkorPack\\ValkorPack.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_VALKORPACK, "EFNMModels\\Items\\PowerUps\\ValkorPack\\ValkorPack.tex"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_NAPALM, "EFNMModelsMP\\Items\\Ammo\\Napalm\\Napalm.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_NAPALM, "EFNMModelsMP\\Weapons\\Flamer\\FuelReservoir.tex"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_SNIPERBULLETS, "EFNMModelsMP\\Items\\Ammo\\SniperBullets\\SniperBullets.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_SNIPERBULLETS, "EFNMModelsMP\\Items\\Ammo\\SniperBullets\\SniperBullets.tex"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEXTURE_FLARE, "EFNMModels\\Items\\Flares\\Flare.tex"),
  VL_COMPONENT(MODEL, CAmmoItem::MODEL_FLARE, "EFNMModels\\Items\\Flares\\Flare.mdl"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEX_REFL_BWRIPLES01, "EFNMModels\\ReflectionTextures\\BWRiples01.tex"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEX_REFL_BWRIPLES02, "EFNMModels\\ReflectionTextures\\BWRiples02.tex"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEX_REFL_LIGHTMETAL01, "EFNMModels\\ReflectionTextures\\LightMetal01.tex"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEX_REFL_LIGHTBLUEMETAL01, "EFNMModels\\ReflectionTextures\\LightBlueMetal01.tex"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEX_REFL_DARKMETAL, "EFNMModels\\ReflectionTextures\\DarkMetal.tex"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEX_REFL_PURPLE01, "EFNMModels\\ReflectionTextures\\Purple01.tex"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEX_SPEC_WEAK, "EFNMModels\\SpecularTextures\\Weak.tex"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEX_SPEC_MEDIUM, "EFNMModels\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(TEXTURE, CAmmoItem::TEX_SPEC_STRONG, "EFNMModels\\SpecularTextures\\Strong.tex"),
  VL_COMPONENT(SOUND, CAmmoItem::SOUND_PICK, "EFNMSounds\\Items\\Ammo.wav"),
  VL_COMPONENT(SOUND, CAmmoItem::SOUND_DEFAULT, "EFNMSounds\\Default.wav"))
VL_STATES(CAmmoItem,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(ItemCollected, 0x03230001, CItem::stItemCollected))
VL_CLASS_RECORD(CAmmoItem, vl::names::AmmoItem, "Thumbnails\\AmmoItem.tbn")

namespace {

using A = CAmmoItem;

// A part on an attachment of the item model.
struct AmmoPart {
  INDEX ap_iAttachment;
  SLONG ap_idModel, ap_idTexture;
};
struct AmmoItemKind {
  BOOL aik_bShown;                 // the obsolete kind has no look, no amount and no statistics
  FLOAT aik_fAmount;
  const char *aik_strDescription;  // filled with the amount
  ItemLook aik_il;
  AmmoPart aik_aapParts[5];
  INDEX aik_ctParts;
  BOOL aik_bPartsAnimated;         // each part plays its animation 1 (the rockets)
  FLOAT aik_fParticleSize, aik_fParticleHeight;
  INDEX aik_ctParticles;
  const char *aik_strStatistics;
  FLOAT aik_fValueEach;            // the statistics' value of one unit
};
const FLOAT3D vFlareHigh(0, 0.75f, 0);
// By AmmoItemType from 1.
const AmmoItemKind _aaikAmmo[] = {
  {TRUE, 10, "Shells: %d", {A::MODEL_SHELLS, A::TEXTURE_SHELLS, 0, 0, 0, FLOAT3D(0, 0.25f, 0), FLOAT3D(1.5f, 1.5f, 0.75f), 0.75f},
   {}, 0, FALSE, 0.75f, 0.75f, 4, "Shells", 70},
  {TRUE, 50, "Bullets: %d", {A::MODEL_BULLETS, A::TEXTURE_BULLETS, 0, 0, 0, FLOAT3D(0, 0.6f, 0), FLOAT3D(3, 3, 1), 0.75f},
   {}, 0, FALSE, 1.125f, 0.75f, 6, "Bullets", 10},
  {TRUE, 5, "Rockets: %d", {A::MODEL_ROCKETS, A::TEXTURE_RC_ROCKET, 0, 0, 0, FLOAT3D(0, 0.6f, 0), FLOAT3D(2, 2, 0.75f), 0.75f},
   {{0, A::MODEL_RC_ROCKET, A::TEXTURE_RC_ROCKET}, {1, A::MODEL_RC_ROCKET, A::TEXTURE_RC_ROCKET},
    {2, A::MODEL_RC_ROCKET, A::TEXTURE_RC_ROCKET}, {3, A::MODEL_RC_ROCKET, A::TEXTURE_RC_ROCKET},
    {4, A::MODEL_RC_ROCKET, A::TEXTURE_RC_ROCKET}}, 5, TRUE, 1.125f, 0.9375f, 6, "Rockets", 150},
  {TRUE, 5, "Grenades: %d", {A::MODEL_GRENADES, A::TEXTURE_GRENADES, 0, 0, 0, FLOAT3D(0, 0.6f, 0), FLOAT3D(4, 4, 1), 0.75f},
   {}, 0, FALSE, 1.5f, 0.9375f, 6, "Grenades", 150},
  {TRUE, 50, "Electricity: %d",
   {A::MODEL_ELECTRICITY, A::TEXTURE_ELECTRICITY, A::TEXTURE_EL_EFFECT, A::TEXTURE_EL_EFFECT, 0, FLOAT3D(0, 0.6f, 0),
    FLOAT3D(3, 3, 0.8f), 0.75f},
   {{0, A::MODEL_EL_EFFECT, A::TEXTURE_EL_EFFECT}, {1, A::MODEL_EL_EFFECT, A::TEXTURE_EL_EFFECT},
    {2, A::MODEL_EL_EFFECT2, A::TEXTURE_EL_EFFECT}}, 3, FALSE, 1.125f, 0.84375f, 6, "Electricity", 250},
  {FALSE, 0, "", {}, {}, 0, FALSE, 0.9375f, 0.75f, 4, nullptr, 0},
  {TRUE, 4, "Iron balls: %d",
   {A::MODEL_CANNONBALLS, A::TEXTURE_IRONBALL, A::TEX_REFL_DARKMETAL, A::TEX_SPEC_WEAK, 0, vFlareHigh, FLOAT3D(5, 5, 1.3f), 0.75f},
   {}, 0, FALSE, 1.5f, 0.9375f, 8, "Ironballs", 700},
  {TRUE, 1, "ValkorPack: %d", {A::MODEL_VALKORPACK, A::TEXTURE_VALKORPACK, 0, 0, 0, vFlareHigh, FLOAT3D(2, 2, 1.3f), 0.5f},
   {}, 0, FALSE, 1.5f, 1.25f, 10, "ValkorPack", 100000},
  {TRUE, 1, "BackPack: %d", {A::MODEL_BACKPACK, A::TEXTURE_BACKPACK, 0, 0, 0, vFlareHigh, FLOAT3D(2, 2, 1.3f), 0.5f},
   {}, 0, FALSE, 1.5f, 1.25f, 10, "BackPack", 100000},
  {TRUE, 100, "Napalm: %d",
   {A::MODEL_NAPALM, A::TEXTURE_NAPALM, A::TEX_REFL_LIGHTMETAL01, A::TEX_SPEC_MEDIUM, 0, vFlareHigh, FLOAT3D(3, 3, 1), 1.25f},
   {}, 0, FALSE, 1.5f, 1.25f, 10, "Napalm", 200},
  {TRUE, 5, "Sniper bullets: %d",
   {A::MODEL_SNIPERBULLETS, A::TEXTURE_SNIPERBULLETS, A::TEX_REFL_LIGHTMETAL01, A::TEX_SPEC_MEDIUM, 0, vFlareHigh,
    FLOAT3D(3, 3, 1), 1.25f},
   {}, 0, FALSE, 1.125f, 0.9375f, 6, "Sniper bullets", 200},
};
static_assert(ARRAYCOUNT(_aaikAmmo) == AIT_SNIPERBULLETS);

const AmmoItemKind *AmmoKindOf(INDEX iType) {
  return iType >= AIT_SHELLS && iType <= AIT_SNIPERBULLETS ? &_aaikAmmo[iType - AIT_SHELLS] : nullptr;
}

// The two old packs of several kinds at once: taken as ammunition still, but the level should use the
// ammunition pack instead.
BOOL IsOldPack(INDEX iType) { return iType == AIT_VALKORPACK || iType == AIT_BACKPACK; }

}  // namespace

void CAmmoItem::Precache() { PrecacheSound(SOUND_PICK); }

void CAmmoItem::RenderParticles() {
  const AmmoItemKind *paik = AmmoKindOf(m_eType);
  if (paik == nullptr || !ItemParticlesShown()) return;
  Particles_Spiral(this, paik->aik_fParticleSize, paik->aik_fParticleHeight, PT_STAR04, paik->aik_ctParticles);
}

BOOL CAmmoItem::FillEntityStatistics(CEntityStatistics *pes) {
  pes->es_ctCount = 1;
  pes->es_ctAmmount = AmountGiven();
  pes->es_iScore = 0;
  const AmmoItemKind *paik = AmmoKindOf(m_eType);
  if (paik != nullptr && paik->aik_strStatistics != nullptr) {
    pes->es_strName = paik->aik_strStatistics;
    pes->es_fValue = m_fAmount * paik->aik_fValueEach;
  }
  return TRUE;
}

// Once: the session's factor rounds the amount up, and a session of infinite ammunition wants none but
// those a level needs (with a target).
void CAmmoItem::AdjustDifficulty() {
  m_fAmount = std::ceil(m_fAmount * SP_FLOAT(SP_AMMO_QUANTITY));
  GoUnlessNeeded(!SP_BOOL(SP_INFINITE_AMMO));
}

void CAmmoItem::SetupItemModel() {
  SetRespawnDelay(30.0f);
  const AmmoItemKind *paik = AmmoKindOf(m_eType);
  if (paik == nullptr || !paik->aik_bShown) return;
  m_fAmount = paik->aik_fAmount;
  m_strDescription = CTString::Format(paik->aik_strDescription, (int)AmountGiven());
  AddItem(paik->aik_il.il_idModel, paik->aik_il.il_idTexture, paik->aik_il.il_idReflection,
          paik->aik_il.il_idSpecular, 0);
  for (INDEX i = 0; i < paik->aik_ctParts; i++) {
    const AmmoPart &ap = paik->aik_aapParts[i];
    AddItemAttachment(ap.ap_iAttachment, ap.ap_idModel, ap.ap_idTexture, 0, 0, 0);
    if (paik->aik_bPartsAnimated) SetItemAttachmentAnim(ap.ap_iAttachment, 1);
  }
  AddFlare(MODEL_FLARE, TEXTURE_FLARE, paik->aik_il.il_vFlarePos, paik->aik_il.il_vFlareStretch);
  StretchItem(FLOAT3D(paik->aik_il.il_fStretch, paik->aik_il.il_fStretch, paik->aik_il.il_fStretch));
}

BOOL CAmmoItem::Main(const CEntityEvent &__eeInput) {
  if (m_eType == AIT_OBSOLETE) m_eType = AIT_SHELLS;
  StartOnHolder(2, 1);
  SetupItemModel();
  Jump(stItemLoop, TRUE, EVoid());
  return TRUE;
}

BOOL CAmmoItem::ItemCollected(const CEntityEvent &__eeInput) {
  EAmmoItem eAmmo;
  eAmmo.eAmmoType = m_eType;
  eAmmo.iQuantity = AmountGiven();
  const BOOL bOldPack = IsOldPack(m_eType);
  PickUpBy(__eeInput.As<EPass>().penOther.ep_pen, eAmmo,
           {SP_BOOL(SP_AMMO_STAYS), FALSE, "PU_Ammo", bOldPack ? SOUND_DEFAULT : SOUND_PICK, SOUND_PICK, 1.0f,
            bOldPack ? TRANS("^cFF0000^f5Warning!!! Replace old valkor pack with new, BackPack entity!^r\n") : nullptr});
  return TRUE;
}
