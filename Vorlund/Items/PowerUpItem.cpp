#include <Vorlund/Items/PowerUpItem.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/Player.h>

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

struct PowerUpKind {
  FLOAT puk_fRespawnDelay;
  const char *puk_strDescription;
  ItemLook puk_il;
  const char *puk_strFeedback;
  BOOL puk_bAtomic;                // else stardust
  FLOAT puk_fParticleSize, puk_fParticleHeight;
  ParticleTexture puk_ptParticles;
  INDEX puk_ctParticles;
  const char *puk_strStatistics;   // the whole name in the world statistics
};
const FLOAT3D vFlarePos(0, 0.2f, 0), vFlareStretch(1, 1, 0.3f);
// By PowerUpItemType. The two first wear a reflection map as their texture.
const PowerUpKind _apukPowerUps[] = {
  {40, "Invisibility", {P::MODEL_INVISIB, P::TEX_REFL_LIGHTMETAL01, 0, P::TEX_SPEC_STRONG, 0, vFlarePos, vFlareStretch, 0.75f},
   "PU_Invulnerability", FALSE, 1.5f, 0.75f, PT_STAR08, 320, "PowerUp invisibility"},
  {60, "Invulnerability",
   {P::MODEL_INVULNER, P::TEX_REFL_GOLD01, P::TEX_REFL_LIGHTMETAL01, P::TEX_SPEC_MEDIUM, 0, vFlarePos, vFlareStretch, 0.75f},
   "PU_Invulnerability", FALSE, 1.5f, 0.75f, PT_STAR08, 192, "PowerUp invulnerability"},
  {40, "ValkorDamage", {P::MODEL_DAMAGE, P::TEXTURE_DAMAGE, 0, P::TEX_SPEC_STRONG, 0, vFlarePos, vFlareStretch, 0.75f},
   "PU_Invulnerability", FALSE, 0.75f, 0.5625f, PT_STAR08, 128, "PowerUp valkor damage"},
  {40, "ValkorSpeed", {P::MODEL_SPEED, P::TEXTURE_SPEED, 0, 0, 0, vFlarePos, vFlareStretch, 0.75f},
   "PU_FastShoes", FALSE, 0.75f, 0.5625f, PT_STAR08, 128, "PowerUp valkor speed"},
  {40, "Valkor Bomb!", {P::MODEL_BOMB, P::TEXTURE_BOMB, 0, 0, 0, vFlarePos, vFlareStretch, 3.0f},
   "PU_ValkorBomb", TRUE, 1.5f, 1.9f, PT_STAR05, 12, "Valkor Bomb!"},
  {40, "JetPack", {P::MODEL_JETPACK, P::TEXTURE_JETPACK, 0, 0, 0, vFlarePos, vFlareStretch, 0.5f},
   nullptr, FALSE, 0.75f, 0.5625f, PT_STAR08, 128, "PowerUp"},
};
static_assert(ARRAYCOUNT(_apukPowerUps) == PUIT_JETPACK + 1);

const PowerUpKind *PowerUpKindOf(INDEX iType) {
  return iType >= 0 && (size_t)iType < ARRAYCOUNT(_apukPowerUps) ? &_apukPowerUps[iType] : nullptr;
}

}  // namespace

void CPowerUpItem::Precache() { PrecacheSound(m_eType == PUIT_BOMB ? SOUND_BOMB : SOUND_PICKUP); }

void CPowerUpItem::RenderParticles() {
  const PowerUpKind *ppuk = PowerUpKindOf(m_eType);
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
  if (ppuk == nullptr) return;
  SetRespawnDelay(ppuk->puk_fRespawnDelay);
  m_strDescription = ppuk->puk_strDescription;
  ShowLook(ppuk->puk_il, MODEL_FLARE, TEXTURE_FLARE);
}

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
  if (m_eType == PUIT_BOMB && ppl != nullptr && ppl->m_iBombsLeft >= MAX_BOMBS) {
    Return(EReturn());
    return TRUE;
  }
  EPowerUp ePowerUp;
  ePowerUp.ePowerUpType = m_eType;
  if (m_eType == PUIT_JETPACK) ePowerUp.iJetpackFuel = m_iJetpackFuel;
  const PowerUpKind *ppuk = PowerUpKindOf(m_eType);
  // Louder than the other pick-ups.
  PickUpBy(penPasser, ePowerUp,
           {TRUE, FALSE, ppuk != nullptr ? ppuk->puk_strFeedback : nullptr,
            m_eType == PUIT_BOMB ? SOUND_BOMB : SOUND_PICKUP, 0, 2.0f, nullptr});
  return TRUE;
}
