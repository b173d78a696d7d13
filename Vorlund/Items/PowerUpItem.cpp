/*
 * Gives a player one of six pick-ups chosen by m_eType, which also picks the row of _apukPowerUps
 * that supplies the look, respawn delay, particles, texts and statistics name. Main sets the item
 * up once and enters the item loop; a passer then arrives as an EPass in ItemCollected, which the
 * state table puts in place of the base's state. There the type goes into an EPowerUp that
 * PickUpBy offers to the passer. A type outside the table has no row, and each method that looks
 * one up copes with the null.
 */
#include <Vorlund/Items/PowerUpItem.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/Player.h>

// The fuel is read for PUIT_JETPACK alone; on an item of another type the value has no effect,
// since ItemCollected does not copy it.
VL_PROPERTIES(CPowerUpItem,
  VL_PROPERTY_ENUM(PowerUpItemType, 1, m_eType, "Type", 'Y', PUIT_INVULNER),
  VL_PROPERTY(INDEX, 562, m_iJetpackFuel, "Jetpack Fuel", 0, 1000))
VL_COMPONENTS(CPowerUpItem,
  VL_COMPONENT(CLASS, CPowerUpItem::CLASS_BASE, "EFNMClasses\\Item.ecl"),
  VL_COMPONENT(MODEL, CPowerUpItem::MODEL_INVISIB, "EFNMModelsMP\\Items\\PowerUps\\Invisibility\\Invisibility.mdl"),
  VL_COMPONENT(MODEL, CPowerUpItem::MODEL_INVULNER, "EFNMModelsMP\\Items\\PowerUps\\Invulnerability\\Invulnerability.mdl"),
  VL_COMPONENT(MODEL, CPowerUpItem::MODEL_DAMAGE, "EFNMModelsMP\\Items\\PowerUps\\ValkorDamage\\ValkorDamage.mdl"),
  VL_COMPONENT(TEXTURE, CPowerUpItem::TEXTURE_DAMAGE, "EFNMModelsMP\\Items\\PowerUps\\ValkorDamage\\ValkorDamage.tex"),
  VL_COMPONENT(MODEL, CPowerUpItem::MODEL_SPEED, "EFNMModelsMP\\Items\\PowerUps\\ValkorSpeed\\ValkorSpeed.mdl"),
  VL_COMPONENT(TEXTURE, CPowerUpItem::TEXTURE_SPEED, "EFNMModelsMP\\Items\\PowerUps\\ValkorSpeed\\ValkorSpeed.tex"),
  VL_COMPONENT(MODEL, CPowerUpItem::MODEL_BOMB, "EFNMModelsMP\\Items\\PowerUps\\ValkorBomb\\ValkorBomb.mdl"),
  VL_COMPONENT(TEXTURE, CPowerUpItem::TEXTURE_BOMB, "EFNMModelsMP\\Items\\PowerUps\\ValkorBomb\\ValkorBomb.tex"),
  VL_COMPONENT(TEXTURE, CPowerUpItem::TEX_SPEC_STRONG, "EFNMModelsMP\\SpecularTextures\\Strong.tex"),
  VL_COMPONENT(TEXTURE, CPowerUpItem::TEX_SPEC_MEDIUM, "EFNMModelsMP\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(TEXTURE, CPowerUpItem::TEX_REFL_LIGHTMETAL01, "EFNMModelsMP\\ReflectionTextures\\LightMetal01.tex"),
  VL_COMPONENT(TEXTURE, CPowerUpItem::TEX_REFL_GOLD01, "EFNMModelsMP\\ReflectionTextures\\Gold01.tex"),
  VL_COMPONENT(TEXTURE, CPowerUpItem::TEX_REFL_PURPLE01, "EFNMModelsMP\\ReflectionTextures\\Purple01.tex"),
  VL_COMPONENT(TEXTURE, CPowerUpItem::TEXTURE_FLARE, "EFNMModels\\Items\\Flares\\Flare.tex"),
  VL_COMPONENT(MODEL, CPowerUpItem::MODEL_FLARE, "EFNMModels\\Items\\Flares\\Flare.mdl"),
  VL_COMPONENT(MODEL, CPowerUpItem::MODEL_JETPACK, "EFNMModelsMP\\Jetpack\\Jetpack.mdl"),
  VL_COMPONENT(TEXTURE, CPowerUpItem::TEXTURE_JETPACK, "EFNMModelsMP\\Jetpack\\Jetpack.tex"),
  VL_COMPONENT(SOUND, CPowerUpItem::SOUND_PICKUP, "EFNMSoundsMP\\Items\\PowerUp.wav"),
  VL_COMPONENT(SOUND, CPowerUpItem::SOUND_BOMB, "EFNMSoundsMP\\Items\\ValkorBomb.wav"))
VL_STATES(CPowerUpItem,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(ItemCollected, 0x03280001, CItem::stItemCollected))
VL_CLASS_RECORD(CPowerUpItem, vl::names::PowerUpItem, "Thumbnails\\PowerUpItem.tbn")

namespace {

using P = CPowerUpItem;

// What sets one type apart from another, as data, so that a new type is mostly a new row. The
// bomb's own sound, the bomb limit and the jet pack's fuel are not here; the methods test m_eType
// for those.
struct PowerUpKind {
  FLOAT puk_fRespawnDelay = 0;
  const char *puk_strDescription = "";
  ItemLook puk_il = {};
  // Left null by the jet pack's row, and handed to PickUpBy as null.
  const char *puk_strFeedback = nullptr;
  // Chooses the particle function; the size, height, texture and count below go to either one in
  // the same order.
  BOOL puk_bAtomic = FALSE;              // else stardust
  FLOAT puk_fParticleSize = 0;
  FLOAT puk_fParticleHeight = 0;
  ParticleTexture puk_ptParticles;
  INDEX puk_ctParticles = 0;
  const char *puk_strStatistics = "";    // the whole name in the world statistics
};
// Shared by the six rows, so a change here moves or reshapes the flare of each type.
const FLOAT3D vFlarePos(0, 0.2f, 0), vFlareStretch(1, 1, 0.3f);
// By PowerUpItemType. The two first wear a reflection map as their texture.
const PowerUpKind _apukPowerUps[] = {
  {.puk_fRespawnDelay = 40, .puk_strDescription = "Invisibility", .puk_il = {.il_idModel = P::MODEL_INVISIB,
     .il_idTexture = P::TEX_REFL_LIGHTMETAL01, .il_idSpecular = P::TEX_SPEC_STRONG, .il_vFlarePos = vFlarePos,
     .il_vFlareStretch = vFlareStretch, .il_fStretch = 0.75f}, .puk_strFeedback = "PU_Invulnerability",
     .puk_fParticleSize = 1.5f, .puk_fParticleHeight = 0.75f, .puk_ptParticles = PT_STAR08, .puk_ctParticles = 320,
     .puk_strStatistics = "PowerUp invisibility"},
  {.puk_fRespawnDelay = 60, .puk_strDescription = "Invulnerability", .puk_il = {.il_idModel = P::MODEL_INVULNER,
     .il_idTexture = P::TEX_REFL_GOLD01, .il_idReflection = P::TEX_REFL_LIGHTMETAL01,
     .il_idSpecular = P::TEX_SPEC_MEDIUM, .il_vFlarePos = vFlarePos, .il_vFlareStretch = vFlareStretch,
     .il_fStretch = 0.75f}, .puk_strFeedback = "PU_Invulnerability", .puk_fParticleSize = 1.5f,
     .puk_fParticleHeight = 0.75f, .puk_ptParticles = PT_STAR08, .puk_ctParticles = 192,
     .puk_strStatistics = "PowerUp invulnerability"},
  {.puk_fRespawnDelay = 40, .puk_strDescription = "ValkorDamage", .puk_il = {.il_idModel = P::MODEL_DAMAGE,
     .il_idTexture = P::TEXTURE_DAMAGE, .il_idSpecular = P::TEX_SPEC_STRONG, .il_vFlarePos = vFlarePos,
     .il_vFlareStretch = vFlareStretch, .il_fStretch = 0.75f}, .puk_strFeedback = "PU_Invulnerability",
     .puk_fParticleSize = 0.75f, .puk_fParticleHeight = 0.5625f, .puk_ptParticles = PT_STAR08, .puk_ctParticles = 128,
     .puk_strStatistics = "PowerUp valkor damage"},
  {.puk_fRespawnDelay = 40, .puk_strDescription = "ValkorSpeed", .puk_il = {.il_idModel = P::MODEL_SPEED,
     .il_idTexture = P::TEXTURE_SPEED, .il_vFlarePos = vFlarePos, .il_vFlareStretch = vFlareStretch,
     .il_fStretch = 0.75f}, .puk_strFeedback = "PU_FastShoes", .puk_fParticleSize = 0.75f,
     .puk_fParticleHeight = 0.5625f, .puk_ptParticles = PT_STAR08, .puk_ctParticles = 128,
     .puk_strStatistics = "PowerUp valkor speed"},
  {.puk_fRespawnDelay = 40, .puk_strDescription = "Valkor Bomb!", .puk_il = {.il_idModel = P::MODEL_BOMB,
     .il_idTexture = P::TEXTURE_BOMB, .il_vFlarePos = vFlarePos, .il_vFlareStretch = vFlareStretch,
     .il_fStretch = 3.0f}, .puk_strFeedback = "PU_ValkorBomb", .puk_bAtomic = TRUE, .puk_fParticleSize = 1.5f,
     .puk_fParticleHeight = 1.9f, .puk_ptParticles = PT_STAR05, .puk_ctParticles = 12,
     .puk_strStatistics = "Valkor Bomb!"},
  {.puk_fRespawnDelay = 40, .puk_strDescription = "JetPack", .puk_il = {.il_idModel = P::MODEL_JETPACK,
     .il_idTexture = P::TEXTURE_JETPACK, .il_vFlarePos = vFlarePos, .il_vFlareStretch = vFlareStretch,
     .il_fStretch = 0.5f}, .puk_fParticleSize = 0.75f, .puk_fParticleHeight = 0.5625f, .puk_ptParticles = PT_STAR08,
     .puk_ctParticles = 128, .puk_strStatistics = "PowerUp"},
};
// The rows are found by position, so they must follow the order of the enumeration. This catches a
// row too few or too many, but not two rows swapped.
static_assert(ARRAYCOUNT(_apukPowerUps) == PUIT_JETPACK + 1);

// The sign is tested before the cast, as a negative type would turn into a huge unsigned number.
// With six rows, type 5 gives the last one and type 6 gives null.
const PowerUpKind *PowerUpKindOf(INDEX iType) {
  return iType >= 0 && (size_t)iType < ARRAYCOUNT(_apukPowerUps) ? &_apukPowerUps[iType] : nullptr;
}

}  // namespace

// Makes the same choice of sound as ItemCollected; change the two together, or the sound played is
// not the one precached.
void CPowerUpItem::Precache() { PrecacheSound(m_eType == PUIT_BOMB ? SOUND_BOMB : SOUND_PICKUP); }

void CPowerUpItem::RenderParticles() {
  const PowerUpKind *ppuk = PowerUpKindOf(m_eType);
  // The row is tested first, so an unknown type draws nothing whatever ItemParticlesShown says.
  if (ppuk == nullptr || !ItemParticlesShown()) return;
  if (ppuk->puk_bAtomic) {
    Particles_Atomic(this, ppuk->puk_fParticleSize, ppuk->puk_fParticleHeight, ppuk->puk_ptParticles,
                     ppuk->puk_ctParticles);
  } else {
    Particles_Stardust(this, ppuk->puk_fParticleSize, ppuk->puk_fParticleHeight, ppuk->puk_ptParticles,
                       ppuk->puk_ctParticles);
  }
}

BOOL CPowerUpItem::FillEntityStatistics(CEntityStatistics *pes) {
  const PowerUpKind *ppuk = PowerUpKindOf(m_eType);
  // The row holds the whole name here, so nothing is put together; a type without a row falls back
  // to the plain name.
  pes->es_strName = ppuk != nullptr ? ppuk->puk_strStatistics : "PowerUp";
  pes->es_ctCount = 1;
  pes->es_ctAmmount = 1;
  pes->es_fValue = 0.0f;
  pes->es_iScore = 0;
  return TRUE;
}

void CPowerUpItem::SetupItemModel() {
  StartModelAnim(1, AOF_IDLE);
  ForceCollisionBoxIndexChange(2);
  const PowerUpKind *ppuk = PowerUpKindOf(m_eType);
  // The animation and the collision box are already set by now, so a type without a row still has
  // those, but gets no description, look or respawn delay from here.
  if (ppuk == nullptr) return;
  SetRespawnDelay(ppuk->puk_fRespawnDelay);
  m_strDescription = ppuk->puk_strDescription;
  ShowLook(ppuk->puk_il, MODEL_FLARE, TEXTURE_FLARE);
}

// The look must be set up before the jump, because the loop takes over from there and this state
// does not come back to it.
BOOL CPowerUpItem::Main(const CEntityEvent &__eeInput) {
  Initialize();
  SetupItemModel();
  Jump(stItemLoop, TRUE, EVoid());
  return TRUE;
}

BOOL CPowerUpItem::ItemCollected(const CEntityEvent &__eeInput) {
  CEntity *penPasser = __eeInput.As<EPass>().penOther.ep_pen;
  // A player with all the bombs it can hold leaves the bomb for later, unmarked.
  const CPlayer *ppl = PlayerOf(penPasser);
  // With MAX_BOMBS at 3, a player holding 2 goes on to the pick-up and one holding 3 is turned
  // away here. A passer that is no player has no count to check and goes on to PickUpBy.
  if (m_eType == PUIT_BOMB && ppl != nullptr && ppl->m_iBombsLeft >= MAX_BOMBS) {
    Return(EReturn());
    return TRUE;
  }
  EPowerUp ePowerUp;
  ePowerUp.ePowerUpType = m_eType;
  // Only a jet pack fills in the fuel, so a receiver should look at that field only after checking
  // the type.
  if (m_eType == PUIT_JETPACK) ePowerUp.iJetpackFuel = m_iJetpackFuel;
  const PowerUpKind *ppuk = PowerUpKindOf(m_eType);
  // Louder than the other pick-ups.
  PickUpBy(penPasser, ePowerUp,
           {.pu_bStays = TRUE, .pu_strFeedback = ppuk != nullptr ? ppuk->puk_strFeedback : nullptr,
            .pu_idSound = m_eType == PUIT_BOMB ? SOUND_BOMB : SOUND_PICKUP, .pu_fVolume = 2.0f});
  return TRUE;
}
