#include <Vorlund/Items/WeaponItem.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Weapons/WeaponsModule.h>

static_assert(SP_WEAPONS_STAY == 0x44);

VL_PROPERTIES(CWeaponItem, VL_PROPERTY_ENUM(WeaponItemType, 1, m_eType, "Type", 'Y', WIT_COLT))
VL_COMPONENTS(CWeaponItem,
  VL_COMPONENT(CLASS, CWeaponItem::CLASS_BASE, "EFNMClasses\\Item.ecl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_COLT, "EFNMModels\\Weapons\\Colt\\ColtItem.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_COLTCOCK, "EFNMModels\\Weapons\\Colt\\ColtCock.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_COLTMAIN, "EFNMModels\\Weapons\\Colt\\ColtMain.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_COLTBULLETS, "EFNMModels\\Weapons\\Colt\\ColtBullets.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_COLTMAIN, "EFNMModels\\Weapons\\Colt\\ColtMain.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_COLTCOCK, "EFNMModels\\Weapons\\Colt\\ColtCock.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_COLTBULLETS, "EFNMModels\\Weapons\\Colt\\ColtBullets.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_SINGLESHOTGUN, "EFNMModels\\Weapons\\SingleShotgun\\SingleShotgunItem.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_SS_SLIDER, "EFNMModels\\Weapons\\SingleShotgun\\Slider.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_SS_HANDLE, "EFNMModels\\Weapons\\SingleShotgun\\Handle.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_SS_BARRELS, "EFNMModels\\Weapons\\SingleShotgun\\Barrels.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_SS_HANDLE, "EFNMModels\\Weapons\\SingleShotgun\\Handle.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_SS_BARRELS, "EFNMModels\\Weapons\\SingleShotgun\\Barrels.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_DOUBLESHOTGUN, "EFNMModels\\Weapons\\DoubleShotgun\\DoubleShotgunItem.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_DS_HANDLE, "EFNMModels\\Weapons\\DoubleShotgun\\Dshotgunhandle.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_DS_BARRELS, "EFNMModels\\Weapons\\DoubleShotgun\\Dshotgunbarrels.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_DS_SWITCH, "EFNMModels\\Weapons\\DoubleShotgun\\Switch.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_DS_HANDLE, "EFNMModels\\Weapons\\DoubleShotgun\\Handle.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_DS_BARRELS, "EFNMModels\\Weapons\\DoubleShotgun\\Barrels.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_DS_SWITCH, "EFNMModels\\Weapons\\DoubleShotgun\\Switch.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_TOMMYGUN, "EFNMModels\\Weapons\\TommyGun\\TommyGunItem.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_TG_BODY, "EFNMModels\\Weapons\\TommyGun\\Body.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_TG_SLIDER, "EFNMModels\\Weapons\\TommyGun\\Slider.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_TG_BODY, "EFNMModels\\Weapons\\TommyGun\\Body.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_MINIGUN, "EFNMModels\\Weapons\\MiniGun\\MiniGunItem.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_MG_BARRELS, "EFNMModels\\Weapons\\MiniGun\\Barrels.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_MG_BODY, "EFNMModels\\Weapons\\MiniGun\\Body.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_MG_ENGINE, "EFNMModels\\Weapons\\MiniGun\\Engine.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_MG_BODY, "EFNMModels\\Weapons\\MiniGun\\Body.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_MG_BARRELS, "EFNMModels\\Weapons\\MiniGun\\Barrels.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_ROCKETLAUNCHER, "EFNMModels\\Weapons\\RocketLauncher\\RocketLauncherItem.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_RL_BODY, "EFNMModels\\Weapons\\RocketLauncher\\Body.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_RL_BODY, "EFNMModels\\Weapons\\RocketLauncher\\Body.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_RL_ROTATINGPART, "EFNMModels\\Weapons\\RocketLauncher\\RotatingPart.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_RL_ROTATINGPART, "EFNMModels\\Weapons\\RocketLauncher\\RotatingPart.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_RL_ROCKET, "EFNMModels\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_RL_ROCKET, "EFNMModels\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_GRENADELAUNCHER, "EFNMModels\\Weapons\\GrenadeLauncher\\GrenadeLauncherItem.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_GL_BODY, "EFNMModels\\Weapons\\GrenadeLauncher\\Body.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_GL_MOVINGPART, "EFNMModels\\Weapons\\GrenadeLauncher\\MovingPipe.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_GL_GRENADE, "EFNMModels\\Weapons\\GrenadeLauncher\\GrenadeBack.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_GL_BODY, "EFNMModels\\Weapons\\GrenadeLauncher\\Body.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_GL_MOVINGPART, "EFNMModels\\Weapons\\GrenadeLauncher\\MovingPipe.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_SNIPER, "EFNMModelsMP\\Weapons\\Sniper\\Sniper.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_SNIPER_BODY, "EFNMModelsMP\\Weapons\\Sniper\\Body.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_SNIPER_BODY, "EFNMModelsMP\\Weapons\\Sniper\\Body.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_FLAMER, "EFNMModelsMP\\Weapons\\Flamer\\FlamerItem.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_FL_BODY, "EFNMModelsMP\\Weapons\\Flamer\\Body.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_FL_RESERVOIR, "EFNMModelsMP\\Weapons\\Flamer\\FuelReservoir.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_FL_FLAME, "EFNMModelsMP\\Weapons\\Flamer\\Flame.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_FL_BODY, "EFNMModelsMP\\Weapons\\Flamer\\Body.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_FL_FLAME, "EFNMModelsMP\\Effects\\Flame\\Flame.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_FL_FUELRESERVOIR, "EFNMModelsMP\\Weapons\\Flamer\\FuelReservoir.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_LASER, "EFNMModels\\Weapons\\Laser\\LaserItem.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_LS_BODY, "EFNMModels\\Weapons\\Laser\\Body.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_LS_BARREL, "EFNMModels\\Weapons\\Laser\\Barrel.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_LS_BODY, "EFNMModels\\Weapons\\Laser\\Body.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_LS_BARREL, "EFNMModels\\Weapons\\Laser\\Barrel.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_CHAINSAW, "EFNMModelsMP\\Weapons\\Chainsaw\\ChainsawItem.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_CS_BODY, "EFNMModelsMP\\Weapons\\Chainsaw\\Body.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_CS_BLADE, "EFNMModelsMP\\Weapons\\Chainsaw\\Blade.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_CS_TEETH, "EFNMModelsMP\\Weapons\\Chainsaw\\Teeth.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_CS_BODY, "EFNMModelsMP\\Weapons\\Chainsaw\\Body.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_CS_BLADE, "EFNMModelsMP\\Weapons\\Chainsaw\\Blade.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_CS_TEETH, "EFNMModelsMP\\Weapons\\Chainsaw\\Teeth.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_CANNON, "EFNMModels\\Weapons\\Cannon\\Cannon.mdl"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_CN_BODY, "EFNMModels\\Weapons\\Cannon\\Body.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_CANNON, "EFNMModels\\Weapons\\Cannon\\Body.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEXTURE_FLARE, "EFNMModels\\Items\\Flares\\Flare.tex"),
  VL_COMPONENT(MODEL, CWeaponItem::MODEL_FLARE, "EFNMModels\\Items\\Flares\\Flare.mdl"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEX_REFL_BWRIPLES01, "EFNMModels\\ReflectionTextures\\BWRiples01.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEX_REFL_BWRIPLES02, "EFNMModels\\ReflectionTextures\\BWRiples02.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEX_REFL_LIGHTMETAL01, "EFNMModels\\ReflectionTextures\\LightMetal01.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEX_REFL_LIGHTBLUEMETAL01, "EFNMModels\\ReflectionTextures\\LightBlueMetal01.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEX_REFL_DARKMETAL, "EFNMModels\\ReflectionTextures\\DarkMetal.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEX_REFL_PURPLE01, "EFNMModels\\ReflectionTextures\\Purple01.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEX_SPEC_WEAK, "EFNMModels\\SpecularTextures\\Weak.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEX_SPEC_MEDIUM, "EFNMModels\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(TEXTURE, CWeaponItem::TEX_SPEC_STRONG, "EFNMModels\\SpecularTextures\\Strong.tex"),
  VL_COMPONENT(SOUND, CWeaponItem::SOUND_PICK, "EFNMSounds\\Items\\Weapon.wav"))
VL_STATES(CWeaponItem,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitWhileDropped, 0x03220002),
  VL_OVERRIDE(ItemCollected, 0x03220001, CItem::stItemCollected))
VL_CLASS_RECORD(CWeaponItem, vl::names::WeaponItem, "Thumbnails\\WeaponItem.tbn")

namespace {

using W = CWeaponItem;

// A part of the weapon on an attachment of the item model.
struct WeaponPart {
  INDEX wp_iAttachment;
  SLONG wp_idModel, wp_idTexture, wp_idReflection, wp_idSpecular;
};
struct WeaponItemKind {
  const char *wik_strName;
  SLONG wik_idModel, wik_idTexture;
  WeaponPart wik_awpParts[6];  // added in this order
  INDEX wik_ctParts;
  FLOAT wik_fStretch;
  WeaponType wik_wtWeapon;     // what the weapons give for it, whose resources are precached
};
constexpr SLONG LM = W::TEX_REFL_LIGHTMETAL01, MED = W::TEX_SPEC_MEDIUM;
// By WeaponItemType from 1.
const WeaponItemKind _awikWeapons[] = {
  {"Colt", W::MODEL_COLT, W::TEXTURE_COLTMAIN,
   {{1, W::MODEL_COLTBULLETS, W::TEXTURE_COLTBULLETS, W::TEX_REFL_LIGHTBLUEMETAL01, MED},
    {2, W::MODEL_COLTCOCK, W::TEXTURE_COLTCOCK, W::TEX_REFL_LIGHTBLUEMETAL01, MED},
    {0, W::MODEL_COLTMAIN, W::TEXTURE_COLTMAIN, W::TEX_REFL_LIGHTBLUEMETAL01, MED}}, 3, 4.5f, WEAPON_COLT},
  {"Single Shotgun", W::MODEL_SINGLESHOTGUN, W::TEXTURE_SS_HANDLE,
   {{1, W::MODEL_SS_BARRELS, W::TEXTURE_SS_BARRELS, W::TEX_REFL_DARKMETAL, W::TEX_SPEC_WEAK},
    {0, W::MODEL_SS_HANDLE, W::TEXTURE_SS_HANDLE, W::TEX_REFL_DARKMETAL, MED},
    {2, W::MODEL_SS_SLIDER, W::TEXTURE_SS_BARRELS, W::TEX_REFL_DARKMETAL, MED}}, 3, 3.5f, WEAPON_SINGLESHOTGUN},
  {"Double Shotgun", W::MODEL_DOUBLESHOTGUN, W::TEXTURE_DS_HANDLE,
   {{1, W::MODEL_DS_BARRELS, W::TEXTURE_DS_BARRELS, W::TEX_REFL_BWRIPLES01, MED},
    {0, W::MODEL_DS_HANDLE, W::TEXTURE_DS_HANDLE, LM, MED},
    {2, W::MODEL_DS_SWITCH, W::TEXTURE_DS_SWITCH, LM, MED}}, 3, 3, WEAPON_DOUBLESHOTGUN},
  {"Tommygun", W::MODEL_TOMMYGUN, W::TEXTURE_TG_BODY,
   {{0, W::MODEL_TG_BODY, W::TEXTURE_TG_BODY, LM, MED}, {1, W::MODEL_TG_SLIDER, W::TEXTURE_TG_BODY, LM, MED}}, 2, 3,
   WEAPON_TOMMYGUN},
  {"Minigun", W::MODEL_MINIGUN, W::TEXTURE_MG_BODY,
   {{1, W::MODEL_MG_BARRELS, W::TEXTURE_MG_BARRELS, LM, MED}, {0, W::MODEL_MG_BODY, W::TEXTURE_MG_BODY, LM, MED},
    {2, W::MODEL_MG_ENGINE, W::TEXTURE_MG_BARRELS, LM, MED}}, 3, 1.75f, WEAPON_MINIGUN},
  {"Rocket launcher", W::MODEL_ROCKETLAUNCHER, W::TEXTURE_RL_BODY,
   {{0, W::MODEL_RL_BODY, W::TEXTURE_RL_BODY, LM, MED},
    {1, W::MODEL_RL_ROTATINGPART, W::TEXTURE_RL_ROTATINGPART, LM, MED},
    {2, W::MODEL_RL_ROCKET, W::TEXTURE_RL_ROCKET, LM, MED}, {3, W::MODEL_RL_ROCKET, W::TEXTURE_RL_ROCKET, LM, MED},
    {4, W::MODEL_RL_ROCKET, W::TEXTURE_RL_ROCKET, LM, MED}, {5, W::MODEL_RL_ROCKET, W::TEXTURE_RL_ROCKET, LM, MED}}, 6,
   2.5f, WEAPON_ROCKETLAUNCHER},
  {"Grenade launcher", W::MODEL_GRENADELAUNCHER, W::TEXTURE_GL_BODY,
   {{1, W::MODEL_GL_BODY, W::TEXTURE_GL_BODY, LM, MED}, {2, W::MODEL_GL_MOVINGPART, W::TEXTURE_GL_MOVINGPART, LM, MED},
    {0, W::MODEL_GL_GRENADE, W::TEXTURE_GL_MOVINGPART, LM, MED}}, 3, 2.5f, WEAPON_GRENADELAUNCHER},
  {"Sniper", W::MODEL_SNIPER, W::TEXTURE_SNIPER_BODY, {{0, W::MODEL_SNIPER_BODY, W::TEXTURE_SNIPER_BODY, LM, MED}}, 1,
   3, WEAPON_SNIPER},
  {"Flamer", W::MODEL_FLAMER, W::TEXTURE_FL_BODY,
   {{0, W::MODEL_FL_BODY, W::TEXTURE_FL_BODY, W::TEX_REFL_BWRIPLES02, MED},
    {1, W::MODEL_FL_RESERVOIR, W::TEXTURE_FL_FUELRESERVOIR, LM, MED}, {2, W::MODEL_FL_FLAME, W::TEXTURE_FL_FLAME, 0, 0}},
   3, 2.5f, WEAPON_FLAMER},
  {"Laser", W::MODEL_LASER, W::TEXTURE_LS_BODY,
   {{0, W::MODEL_LS_BODY, W::TEXTURE_LS_BODY, LM, MED}, {1, W::MODEL_LS_BARREL, W::TEXTURE_LS_BARREL, LM, MED},
    {2, W::MODEL_LS_BARREL, W::TEXTURE_LS_BARREL, LM, MED}, {3, W::MODEL_LS_BARREL, W::TEXTURE_LS_BARREL, LM, MED},
    {4, W::MODEL_LS_BARREL, W::TEXTURE_LS_BARREL, LM, MED}}, 5, 2.5f, WEAPON_LASER},
  {"Chainsaw", W::MODEL_CHAINSAW, W::TEXTURE_CS_BODY,
   {{0, W::MODEL_CS_BODY, W::TEXTURE_CS_BODY, LM, MED}, {1, W::MODEL_CS_BLADE, W::TEXTURE_CS_BLADE, LM, MED}}, 2, 2,
   WEAPON_CHAINSAW},
  {"Cannon", W::MODEL_CANNON, W::TEXTURE_CANNON, {{0, W::MODEL_CN_BODY, W::TEXTURE_CANNON, LM, MED}}, 1, 3,
   WEAPON_IRONCANNON},
};
static_assert(ARRAYCOUNT(_awikWeapons) == WIT_CANNON);

const WeaponItemKind *WeaponKindOf(INDEX iType) {
  return iType >= WIT_COLT && iType <= WIT_CANNON ? &_awikWeapons[iType - WIT_COLT] : nullptr;
}

constexpr INDEX SNIPER_BODY_ANIM = 1;
constexpr INDEX CHAINSAW_BLADE = 1, CHAINSAW_TEETH = 0;
constexpr FLOAT PARTICLES_SIZE = 1.5f, PARTICLES_HEIGHT = 1.5f;
constexpr INDEX CT_PARTICLES = 12;

}  // namespace

void CWeaponItem::Precache() {
  PrecacheSound(SOUND_PICK);
  if (const WeaponItemKind *pwik = WeaponKindOf(m_eType)) PrecacheWeaponsByMask(1UL << (pwik->wik_wtWeapon - 1));
}

void CWeaponItem::RenderParticles() {
  if (m_eType < WIT_COLT || m_eType > WIT_OBSOLETE || !ItemParticlesShown()) return;
  Particles_Atomic(this, PARTICLES_SIZE, PARTICLES_HEIGHT, PT_STAR07, CT_PARTICLES);
}

BOOL CWeaponItem::FillEntityStatistics(CEntityStatistics *pes) {
  pes->es_strName = m_strDescription;
  pes->es_ctCount = 1;
  pes->es_ctAmmount = 1;
  pes->es_fValue = 1.0f;
  pes->es_iScore = 0;
  return TRUE;
}

void CWeaponItem::SetupItemModel() {
  SetRespawnDelay(m_eType == WIT_CANNON ? 30.0f : 10.0f);
  if (const WeaponItemKind *pwik = WeaponKindOf(m_eType)) {
    m_strDescription = pwik->wik_strName;
    AddItem(pwik->wik_idModel, pwik->wik_idTexture, 0, 0, 0);
    for (INDEX i = 0; i < pwik->wik_ctParts; i++) {
      const WeaponPart &wp = pwik->wik_awpParts[i];
      AddItemAttachment(wp.wp_iAttachment, wp.wp_idModel, wp.wp_idTexture, wp.wp_idReflection, wp.wp_idSpecular, 0);
    }
    // Two weapons have a part of a part: the rifle's body moves, the chainsaw's blade carries its teeth.
    if (m_eType == WIT_SNIPER) SetItemAttachmentAnim(0, SNIPER_BODY_ANIM);
    if (m_eType == WIT_CHAINSAW) {
      CAttachmentModelObject *pamoItem = GetModelObject()->GetAttachmentModel(ITEMHOLDER_ATTACHMENT_ITEM);
      CAttachmentModelObject *pamoBlade =
          pamoItem != nullptr ? pamoItem->amo_moModelObject.GetAttachmentModel(CHAINSAW_BLADE) : nullptr;
      if (pamoBlade != nullptr) {
        AddAttachmentToModel(this, pamoBlade->amo_moModelObject, CHAINSAW_TEETH, MODEL_CS_TEETH, TEXTURE_CS_TEETH, 0, 0, 0);
      }
    }
    StretchItem(FLOAT3D(pwik->wik_fStretch, pwik->wik_fStretch, pwik->wik_fStretch));
  }
  AddFlare(MODEL_FLARE, TEXTURE_FLARE, FLOAT3D(0, 0.6f, 0), FLOAT3D(3, 3, 0.3f));
}

BOOL CWeaponItem::Main(const CEntityEvent &__eeInput) {
  if (m_eType == WIT_OBSOLETE) m_eType = WIT_LASER;
  StartOnHolder(3, 2);
  SetupItemModel();
  if (!m_bDropped) {
    Jump(stItemLoop, TRUE, EVoid());
    return TRUE;
  }
  Jump(stWaitWhileDropped, FALSE, EBegin());
  return TRUE;
}

// The loop runs above this wait; the reminder it does not take comes down here and ends it.
BOOL CWeaponItem::WaitWhileDropped(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin:
      SpawnReminder(this, m_fRespawnDelay, 0);
      Call(stItemLoop, TRUE, EVoid());
      return TRUE;
    case EReminder::Code: SendEvent(EEnd()); return TRUE;
    default: return FALSE;
  }
}

BOOL CWeaponItem::ItemCollected(const CEntityEvent &__eeInput) {
  EWeaponItem eWeapon;
  eWeapon.iWeapon = m_eType;
  eWeapon.iAmmo = -1;
  eWeapon.bDropped = m_bDropped;
  PickUpBy(__eeInput.As<EPass>().penOther.ep_pen, eWeapon,
           {SP_BOOL(SP_WEAPONS_STAY), m_bDropped, "PU_Weapon", SOUND_PICK, 0, 1.0f, nullptr});
  return TRUE;
}
