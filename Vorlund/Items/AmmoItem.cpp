/*
 * Defines the ammunition pick-up: the item's type selects a row of a constant table, and the row
 * supplies its amount, description, model, flare, particles and statistics. Main settles the type,
 * has SetupItemModel build the item from its row and jumps into the item loop. AdjustDifficulty
 * scales the amount that SetupItemModel wrote, so it has to come after it. ItemCollected packs the
 * type and quantity into an event and offers it to the entity that passed. m_eType and m_fAmount
 * are the state these steps share.
 */
#include <Vorlund/Items/AmmoItem.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/Particles.h>
#include <cmath>


// The type is the one property this class adds. The amount is looked up from it at setup, so
// changing a row of the table changes every item of that type already placed in a level.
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
  // Attachment 0 is a real position, used by the rockets and by electricity, so a zeroed part does
  // not mark the end of a list; aik_ctParts does.
  INDEX ap_iAttachment = 0;
  SLONG ap_idModel = 0;
  SLONG ap_idTexture = 0;
};
// One row of the table. The rows name their fields with designated initialisers, which must follow
// the order of declaration here, so a field moved in this struct has to move in the rows too. A
// field that a row leaves out takes the default below.
struct AmmoItemKind {
  BOOL aik_bShown = TRUE;               // the obsolete kind has no look, no amount and no statistics
  // Units in one item before the session's factor is applied. SetupItemModel copies it to
  // m_fAmount.
  FLOAT aik_fAmount = 0;
  const char *aik_strDescription = "";  // filled with the amount
  ItemLook aik_il = {};
  // Five places because the rockets, the kind with the most parts, fill attachments 0 to 4. A kind
  // with more needs a larger array.
  AmmoPart aik_aapParts[5] = {};
  // How many entries of aik_aapParts are in use. SetupItemModel trusts it as its loop bound, so it
  // must match the parts listed and never exceed 5.
  INDEX aik_ctParts = 0;
  BOOL aik_bPartsAnimated = FALSE;      // each part plays its animation 1 (the rockets)
  // The three particle fields go straight to Particles_Spiral. The obsolete row fills them as
  // well, since RenderParticles does not look at aik_bShown.
  FLOAT aik_fParticleSize = 0;
  FLOAT aik_fParticleHeight = 0;
  INDEX aik_ctParticles = 0;
  // Null means that FillEntityStatistics leaves both the name and the value alone.
  const char *aik_strStatistics = nullptr;
  FLOAT aik_fValueEach = 0;             // the statistics' value of one unit
};
// Shared by the iron balls, both old packs, napalm and the sniper bullets. It stands above the
// table because objects in one source file are initialised in the order of their definitions, and
// the rows copy it.
const FLOAT3D vFlareHigh(0, 0.75f, 0);
// By AmmoItemType from 1.
const AmmoItemKind _aaikAmmo[] = {
  {.aik_fAmount = 10, .aik_strDescription = "Shells: %d", .aik_il = {.il_idModel = A::MODEL_SHELLS,
     .il_idTexture = A::TEXTURE_SHELLS, .il_vFlarePos = FLOAT3D(0, 0.25f, 0),
     .il_vFlareStretch = FLOAT3D(1.5f, 1.5f, 0.75f), .il_fStretch = 0.75f}, .aik_fParticleSize = 0.75f,
     .aik_fParticleHeight = 0.75f, .aik_ctParticles = 4, .aik_strStatistics = "Shells", .aik_fValueEach = 70},
  {.aik_fAmount = 50, .aik_strDescription = "Bullets: %d", .aik_il = {.il_idModel = A::MODEL_BULLETS,
     .il_idTexture = A::TEXTURE_BULLETS, .il_vFlarePos = FLOAT3D(0, 0.6f, 0), .il_vFlareStretch = FLOAT3D(3, 3, 1),
     .il_fStretch = 0.75f}, .aik_fParticleSize = 1.125f, .aik_fParticleHeight = 0.75f, .aik_ctParticles = 6,
     .aik_strStatistics = "Bullets", .aik_fValueEach = 10},
  {.aik_fAmount = 5, .aik_strDescription = "Rockets: %d", .aik_il = {.il_idModel = A::MODEL_ROCKETS,
     .il_idTexture = A::TEXTURE_RC_ROCKET, .il_vFlarePos = FLOAT3D(0, 0.6f, 0),
     .il_vFlareStretch = FLOAT3D(2, 2, 0.75f), .il_fStretch = 0.75f},
     .aik_aapParts = {{.ap_iAttachment = 0, .ap_idModel = A::MODEL_RC_ROCKET, .ap_idTexture = A::TEXTURE_RC_ROCKET},
     {.ap_iAttachment = 1, .ap_idModel = A::MODEL_RC_ROCKET, .ap_idTexture = A::TEXTURE_RC_ROCKET},
     {.ap_iAttachment = 2, .ap_idModel = A::MODEL_RC_ROCKET, .ap_idTexture = A::TEXTURE_RC_ROCKET},
     {.ap_iAttachment = 3, .ap_idModel = A::MODEL_RC_ROCKET, .ap_idTexture = A::TEXTURE_RC_ROCKET},
     {.ap_iAttachment = 4, .ap_idModel = A::MODEL_RC_ROCKET, .ap_idTexture = A::TEXTURE_RC_ROCKET}},
     .aik_ctParts = 5, .aik_bPartsAnimated = TRUE, .aik_fParticleSize = 1.125f, .aik_fParticleHeight = 0.9375f,
     .aik_ctParticles = 6, .aik_strStatistics = "Rockets", .aik_fValueEach = 150},
  {.aik_fAmount = 5, .aik_strDescription = "Grenades: %d", .aik_il = {.il_idModel = A::MODEL_GRENADES,
     .il_idTexture = A::TEXTURE_GRENADES, .il_vFlarePos = FLOAT3D(0, 0.6f, 0), .il_vFlareStretch = FLOAT3D(4, 4, 1),
     .il_fStretch = 0.75f}, .aik_fParticleSize = 1.5f, .aik_fParticleHeight = 0.9375f, .aik_ctParticles = 6,
     .aik_strStatistics = "Grenades", .aik_fValueEach = 150},
  {.aik_fAmount = 50, .aik_strDescription = "Electricity: %d", .aik_il = {.il_idModel = A::MODEL_ELECTRICITY,
     .il_idTexture = A::TEXTURE_ELECTRICITY, .il_idReflection = A::TEXTURE_EL_EFFECT,
     .il_idSpecular = A::TEXTURE_EL_EFFECT, .il_vFlarePos = FLOAT3D(0, 0.6f, 0),
     .il_vFlareStretch = FLOAT3D(3, 3, 0.8f), .il_fStretch = 0.75f},
     .aik_aapParts = {{.ap_iAttachment = 0, .ap_idModel = A::MODEL_EL_EFFECT, .ap_idTexture = A::TEXTURE_EL_EFFECT},
     {.ap_iAttachment = 1, .ap_idModel = A::MODEL_EL_EFFECT, .ap_idTexture = A::TEXTURE_EL_EFFECT},
     {.ap_iAttachment = 2, .ap_idModel = A::MODEL_EL_EFFECT2, .ap_idTexture = A::TEXTURE_EL_EFFECT}},
     .aik_ctParts = 3, .aik_fParticleSize = 1.125f, .aik_fParticleHeight = 0.84375f, .aik_ctParticles = 6,
     .aik_strStatistics = "Electricity", .aik_fValueEach = 250},
  {.aik_bShown = FALSE, .aik_fParticleSize = 0.9375f, .aik_fParticleHeight = 0.75f, .aik_ctParticles = 4},
  {.aik_fAmount = 4, .aik_strDescription = "Iron balls: %d", .aik_il = {.il_idModel = A::MODEL_CANNONBALLS,
     .il_idTexture = A::TEXTURE_IRONBALL, .il_idReflection = A::TEX_REFL_DARKMETAL, .il_idSpecular = A::TEX_SPEC_WEAK,
     .il_vFlarePos = vFlareHigh, .il_vFlareStretch = FLOAT3D(5, 5, 1.3f), .il_fStretch = 0.75f},
     .aik_fParticleSize = 1.5f, .aik_fParticleHeight = 0.9375f, .aik_ctParticles = 8, .aik_strStatistics = "Ironballs",
     .aik_fValueEach = 700},
  {.aik_fAmount = 1, .aik_strDescription = "ValkorPack: %d", .aik_il = {.il_idModel = A::MODEL_VALKORPACK,
     .il_idTexture = A::TEXTURE_VALKORPACK, .il_vFlarePos = vFlareHigh, .il_vFlareStretch = FLOAT3D(2, 2, 1.3f),
     .il_fStretch = 0.5f}, .aik_fParticleSize = 1.5f, .aik_fParticleHeight = 1.25f, .aik_ctParticles = 10,
     .aik_strStatistics = "ValkorPack", .aik_fValueEach = 100000},
  {.aik_fAmount = 1, .aik_strDescription = "BackPack: %d", .aik_il = {.il_idModel = A::MODEL_BACKPACK,
     .il_idTexture = A::TEXTURE_BACKPACK, .il_vFlarePos = vFlareHigh, .il_vFlareStretch = FLOAT3D(2, 2, 1.3f),
     .il_fStretch = 0.5f}, .aik_fParticleSize = 1.5f, .aik_fParticleHeight = 1.25f, .aik_ctParticles = 10,
     .aik_strStatistics = "BackPack", .aik_fValueEach = 100000},
  {.aik_fAmount = 100, .aik_strDescription = "Napalm: %d", .aik_il = {.il_idModel = A::MODEL_NAPALM,
     .il_idTexture = A::TEXTURE_NAPALM, .il_idReflection = A::TEX_REFL_LIGHTMETAL01,
     .il_idSpecular = A::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareHigh, .il_vFlareStretch = FLOAT3D(3, 3, 1),
     .il_fStretch = 1.25f}, .aik_fParticleSize = 1.5f, .aik_fParticleHeight = 1.25f, .aik_ctParticles = 10,
     .aik_strStatistics = "Napalm", .aik_fValueEach = 200},
  {.aik_fAmount = 5, .aik_strDescription = "Sniper bullets: %d", .aik_il = {.il_idModel = A::MODEL_SNIPERBULLETS,
     .il_idTexture = A::TEXTURE_SNIPERBULLETS, .il_idReflection = A::TEX_REFL_LIGHTMETAL01,
     .il_idSpecular = A::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlareHigh, .il_vFlareStretch = FLOAT3D(3, 3, 1),
     .il_fStretch = 1.25f}, .aik_fParticleSize = 1.125f, .aik_fParticleHeight = 0.9375f, .aik_ctParticles = 6,
     .aik_strStatistics = "Sniper bullets", .aik_fValueEach = 200},
};
// The table has 11 rows, so the last type must be 11. This catches a type added at the end without
// a row, or the reverse, but it cannot see two rows exchanged: their order has to be kept by hand.
static_assert(ARRAYCOUNT(_aaikAmmo) == AIT_SNIPERBULLETS);

// Takes a plain INDEX and checks both ends, so a number outside the enumeration gives null instead
// of a read past the table. With types counted from 1, type 1 gives row 0 and type 11 gives row
// 10. Callers must test for null.
const AmmoItemKind *AmmoKindOf(INDEX iType) {
  return iType >= AIT_SHELLS && iType <= AIT_SNIPERBULLETS ? &_aaikAmmo[iType - AIT_SHELLS] : nullptr;
}

// The two old packs of several kinds at once: taken as ammunition still, but the level should use the
// ammunition pack instead.
BOOL IsOldPack(INDEX iType) { return iType == AIT_VALKORPACK || iType == AIT_BACKPACK; }

}  // namespace

// Each pick-up uses this sound, if not to play it then for its length, as ItemCollected does for
// the old packs.
void CAmmoItem::Precache() { PrecacheSound(SOUND_PICK); }

// Looks the row up anew at each call, so the particles follow the current m_eType and nothing
// about them is stored in the item.
void CAmmoItem::RenderParticles() {
  const AmmoItemKind *paik = AmmoKindOf(m_eType);
  if (paik == nullptr || !ItemParticlesShown()) return;
  Particles_Spiral(this, paik->aik_fParticleSize, paik->aik_fParticleHeight, PT_STAR04, paik->aik_ctParticles);
}

// Reports this item as one entity with its amount and worth. The count, amount and score are
// written for any type; the name and value keep what the caller put there when the type has no row
// or the row has no statistics name.
BOOL CAmmoItem::FillEntityStatistics(CEntityStatistics *pes) {
  pes->es_ctCount = 1;
  pes->es_ctAmmount = AmountGiven();
  pes->es_iScore = 0;
  const AmmoItemKind *paik = AmmoKindOf(m_eType);
  if (paik != nullptr && paik->aik_strStatistics != nullptr) {
    pes->es_strName = paik->aik_strStatistics;
    // Worth of the whole item, from the current amount and not the row's: 50 bullets at 10 each
    // give 500, and if the amount has been scaled to 25 they give 250.
    pes->es_fValue = m_fAmount * paik->aik_fValueEach;
  }
  return TRUE;
}

// Once: the session's factor rounds the amount up, and a session of infinite ammunition wants none but
// those a level needs (with a target).
void CAmmoItem::AdjustDifficulty() {
  // Rounding up keeps at least one unit for any factor above zero: 5 rockets at 0.5 make 2.5 and
  // so 3, and a single pack at 0.5 stays 1. A second call would scale the scaled amount again, 3
  // to 2.
  m_fAmount = std::ceil(m_fAmount * SP_FLOAT(SP_AMMO_QUANTITY));
  // The argument says whether the session wants the item, hence the negation.
  GoUnlessNeeded(!SP_BOOL(SP_INFINITE_AMMO));
}

// Builds the item from its row: the amount and text, then the model with its parts, the flare and
// the size. It overwrites m_fAmount, so running it after AdjustDifficulty would discard the
// session's factor.
void CAmmoItem::SetupItemModel() {
  // Set ahead of the early return, so an item without a usable row gets its delay too.
  SetRespawnDelay(30.0f);
  const AmmoItemKind *paik = AmmoKindOf(m_eType);
  // An unknown type or the hidden kind stops here, with no model or flare added and m_fAmount and
  // the description unchanged.
  if (paik == nullptr || !paik->aik_bShown) return;
  m_fAmount = paik->aik_fAmount;
  // The cast matches the %d in the row's text, since a formatted argument is not converted to the
  // type its placeholder expects.
  m_strDescription = CTString::Format(paik->aik_strDescription, (int)AmountGiven());
  // A row that names no reflection or specular texture passes on the default of ItemLook for it.
  AddItem(paik->aik_il.il_idModel, paik->aik_il.il_idTexture, paik->aik_il.il_idReflection,
          paik->aik_il.il_idSpecular, 0);
  // Runs three times for electricity and five for the rockets; a kind without parts skips it.
  for (INDEX i = 0; i < paik->aik_ctParts; i++) {
    const AmmoPart &ap = paik->aik_aapParts[i];
    AddItemAttachment(ap.ap_iAttachment, ap.ap_idModel, ap.ap_idTexture, 0, 0, 0);
    // Addresses the part by its attachment number, so the part has to be added first.
    if (paik->aik_bPartsAnimated) SetItemAttachmentAnim(ap.ap_iAttachment, 1);
  }
  AddFlare(MODEL_FLARE, TEXTURE_FLARE, paik->aik_il.il_vFlarePos, paik->aik_il.il_vFlareStretch);
  // One factor on all three axes keeps the model's proportions: 0.75 for shells, 1.25 for napalm.
  StretchItem(FLOAT3D(paik->aik_il.il_fStretch, paik->aik_il.il_fStretch, paik->aik_il.il_fStretch));
}

// Sets the item up once and hands over to the item loop. This class registers no loop state of its
// own, only its ItemCollected in place of the one in CItem.
BOOL CAmmoItem::Main(const CEntityEvent &__eeInput) {
  // The property itself is changed, not a local copy, so the model, the statistics and the event
  // sent on collection all agree on shells. It has to precede SetupItemModel, which would
  // otherwise find the hidden row and build nothing.
  if (m_eType == AIT_OBSOLETE) m_eType = AIT_SHELLS;
  StartOnHolder(2, 1);
  SetupItemModel();
  Jump(stItemLoop, TRUE, EVoid());
  return TRUE;
}

// Must be entered with an EPass event, whose penOther is the entity that receives the ammunition.
BOOL CAmmoItem::ItemCollected(const CEntityEvent &__eeInput) {
  EAmmoItem eAmmo;
  eAmmo.eAmmoType = m_eType;
  // The quantity is read at the moment of collection, so it reflects any scaling done since setup.
  eAmmo.iQuantity = AmountGiven();
  const BOOL bOldPack = IsOldPack(m_eType);
  // Whether the item stays is read from the session at each pick-up. An old pack still hands over
  // its event like any other kind, but with the default sound and a warning line for the level's
  // maker; the other kinds pass null for that line. The sound length comes from SOUND_PICK in both
  // cases, so the choice of sound does not alter it.
  PickUpBy(__eeInput.As<EPass>().penOther.ep_pen, eAmmo,
           {.pu_bStays = SP_BOOL(SP_AMMO_STAYS), .pu_strFeedback = "PU_Ammo",
            .pu_idSound = bOldPack ? SOUND_DEFAULT : SOUND_PICK, .pu_idSoundLength = SOUND_PICK,
            .pu_strTakenLine =
                bOldPack ? TRANS("^cFF0000^f5Warning!!! Replace old valkor pack with new, BackPack entity!^r\n") : nullptr});
  return TRUE;
}
