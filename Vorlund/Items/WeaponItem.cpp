/*
 * Lets a player pick up a weapon shown on an item holder, built from the row of _awikWeapons for
 * m_eType: an item model with parts hung on its attachments. Main settles the type, starts the
 * holder, sets up the look and then splits. A weapon that was not dropped jumps straight into the
 * item loop; a dropped one runs the same loop above WaitWhileDropped, whose reminder brings it to
 * an end. Either way a passer reaches ItemCollected as an EPass, and the type goes out in an
 * EWeaponItem. Types count from 1, so a type and its row differ by one.
 */
#include <Vorlund/Items/WeaponItem.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Weapons/WeaponsModule.h>


// The type drives nearly everything else: the row, the respawn delay, the precached weapon and
// what the player is handed. Main may rewrite it once, before any of the set-up reads it.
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
  // The attachment's number on the item model, not the part's place in the list. The Colt, for
  // one, adds its parts on attachments 1, 2 and 0.
  INDEX wp_iAttachment = 0;
  SLONG wp_idModel = 0;
  SLONG wp_idTexture = 0;
  // Zero where a part has no reflection or specular texture, as with the flamer's flame; the zeros
  // are passed on to AddItemAttachment as they are.
  SLONG wp_idReflection = 0;
  SLONG wp_idSpecular = 0;
};
// One weapon as it lies in the world. SetupItemModel builds the model from it, and Precache uses
// its last field to load what the weapon itself will need once a player has it.
struct WeaponItemKind {
  const char *wik_strName;
  SLONG wik_idModel = 0;
  SLONG wik_idTexture = 0;
  // Room for six, which the rocket launcher fills with its body, its rotating part and four
  // rockets that share one model. A weapon with more parts needs a larger array.
  WeaponPart wik_awpParts[6] = {};  // added in this order
  // Has to be kept in step with the parts by hand, because the array is six long whatever the row
  // lists. Too low a count drops the last parts; one above the number listed adds parts whose ids
  // are zero, and one above six reads past the array.
  INDEX wik_ctParts = 0;
  // One factor for the three axes, so a weapon keeps its proportions. It goes from 1.75 for the
  // minigun to 4.5 for the Colt.
  FLOAT wik_fStretch = 1;
  // Must be 1 or more, since Precache shifts by this value less one. It is a WeaponType and not
  // the item's own type, so the two numberings must not be mixed.
  WeaponType wik_wtWeapon;          // what the weapons give for it, whose resources are precached
};
// Short names for the two ids that the rows repeat most, to keep the table readable.
constexpr SLONG LM = W::TEX_REFL_LIGHTMETAL01, MED = W::TEX_SPEC_MEDIUM;
// By WeaponItemType from 1.
const WeaponItemKind _awikWeapons[] = {
  {.wik_strName = "Colt", .wik_idModel = W::MODEL_COLT, .wik_idTexture = W::TEXTURE_COLTMAIN,
     .wik_awpParts = {{.wp_iAttachment = 1, .wp_idModel = W::MODEL_COLTBULLETS, .wp_idTexture = W::TEXTURE_COLTBULLETS,
     .wp_idReflection = W::TEX_REFL_LIGHTBLUEMETAL01, .wp_idSpecular = MED},
     {.wp_iAttachment = 2, .wp_idModel = W::MODEL_COLTCOCK, .wp_idTexture = W::TEXTURE_COLTCOCK,
     .wp_idReflection = W::TEX_REFL_LIGHTBLUEMETAL01, .wp_idSpecular = MED},
     {.wp_iAttachment = 0, .wp_idModel = W::MODEL_COLTMAIN, .wp_idTexture = W::TEXTURE_COLTMAIN,
     .wp_idReflection = W::TEX_REFL_LIGHTBLUEMETAL01, .wp_idSpecular = MED}},
     .wik_ctParts = 3, .wik_fStretch = 4.5f, .wik_wtWeapon = WEAPON_COLT},
  {.wik_strName = "Single Shotgun", .wik_idModel = W::MODEL_SINGLESHOTGUN, .wik_idTexture = W::TEXTURE_SS_HANDLE,
     .wik_awpParts = {{.wp_iAttachment = 1, .wp_idModel = W::MODEL_SS_BARRELS, .wp_idTexture = W::TEXTURE_SS_BARRELS,
     .wp_idReflection = W::TEX_REFL_DARKMETAL, .wp_idSpecular = W::TEX_SPEC_WEAK},
     {.wp_iAttachment = 0, .wp_idModel = W::MODEL_SS_HANDLE, .wp_idTexture = W::TEXTURE_SS_HANDLE,
     .wp_idReflection = W::TEX_REFL_DARKMETAL, .wp_idSpecular = MED},
     {.wp_iAttachment = 2, .wp_idModel = W::MODEL_SS_SLIDER, .wp_idTexture = W::TEXTURE_SS_BARRELS,
     .wp_idReflection = W::TEX_REFL_DARKMETAL, .wp_idSpecular = MED}},
     .wik_ctParts = 3, .wik_fStretch = 3.5f, .wik_wtWeapon = WEAPON_SINGLESHOTGUN},
  {.wik_strName = "Double Shotgun", .wik_idModel = W::MODEL_DOUBLESHOTGUN, .wik_idTexture = W::TEXTURE_DS_HANDLE,
     .wik_awpParts = {{.wp_iAttachment = 1, .wp_idModel = W::MODEL_DS_BARRELS, .wp_idTexture = W::TEXTURE_DS_BARRELS,
     .wp_idReflection = W::TEX_REFL_BWRIPLES01, .wp_idSpecular = MED},
     {.wp_iAttachment = 0, .wp_idModel = W::MODEL_DS_HANDLE, .wp_idTexture = W::TEXTURE_DS_HANDLE,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 2, .wp_idModel = W::MODEL_DS_SWITCH, .wp_idTexture = W::TEXTURE_DS_SWITCH,
     .wp_idReflection = LM, .wp_idSpecular = MED}},
     .wik_ctParts = 3, .wik_fStretch = 3, .wik_wtWeapon = WEAPON_DOUBLESHOTGUN},
  {.wik_strName = "Tommygun", .wik_idModel = W::MODEL_TOMMYGUN, .wik_idTexture = W::TEXTURE_TG_BODY,
     .wik_awpParts = {{.wp_iAttachment = 0, .wp_idModel = W::MODEL_TG_BODY, .wp_idTexture = W::TEXTURE_TG_BODY,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 1, .wp_idModel = W::MODEL_TG_SLIDER, .wp_idTexture = W::TEXTURE_TG_BODY, .wp_idReflection = LM,
     .wp_idSpecular = MED}},
     .wik_ctParts = 2, .wik_fStretch = 3, .wik_wtWeapon = WEAPON_TOMMYGUN},
  {.wik_strName = "Minigun", .wik_idModel = W::MODEL_MINIGUN, .wik_idTexture = W::TEXTURE_MG_BODY,
     .wik_awpParts = {{.wp_iAttachment = 1, .wp_idModel = W::MODEL_MG_BARRELS, .wp_idTexture = W::TEXTURE_MG_BARRELS,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 0, .wp_idModel = W::MODEL_MG_BODY, .wp_idTexture = W::TEXTURE_MG_BODY, .wp_idReflection = LM,
     .wp_idSpecular = MED},
     {.wp_iAttachment = 2, .wp_idModel = W::MODEL_MG_ENGINE, .wp_idTexture = W::TEXTURE_MG_BARRELS,
     .wp_idReflection = LM, .wp_idSpecular = MED}},
     .wik_ctParts = 3, .wik_fStretch = 1.75f, .wik_wtWeapon = WEAPON_MINIGUN},
  {.wik_strName = "Rocket launcher", .wik_idModel = W::MODEL_ROCKETLAUNCHER, .wik_idTexture = W::TEXTURE_RL_BODY,
     .wik_awpParts = {{.wp_iAttachment = 0, .wp_idModel = W::MODEL_RL_BODY, .wp_idTexture = W::TEXTURE_RL_BODY,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 1, .wp_idModel = W::MODEL_RL_ROTATINGPART, .wp_idTexture = W::TEXTURE_RL_ROTATINGPART,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 2, .wp_idModel = W::MODEL_RL_ROCKET, .wp_idTexture = W::TEXTURE_RL_ROCKET,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 3, .wp_idModel = W::MODEL_RL_ROCKET, .wp_idTexture = W::TEXTURE_RL_ROCKET,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 4, .wp_idModel = W::MODEL_RL_ROCKET, .wp_idTexture = W::TEXTURE_RL_ROCKET,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 5, .wp_idModel = W::MODEL_RL_ROCKET, .wp_idTexture = W::TEXTURE_RL_ROCKET,
     .wp_idReflection = LM, .wp_idSpecular = MED}},
     .wik_ctParts = 6, .wik_fStretch = 2.5f, .wik_wtWeapon = WEAPON_ROCKETLAUNCHER},
  {.wik_strName = "Grenade launcher", .wik_idModel = W::MODEL_GRENADELAUNCHER, .wik_idTexture = W::TEXTURE_GL_BODY,
     .wik_awpParts = {{.wp_iAttachment = 1, .wp_idModel = W::MODEL_GL_BODY, .wp_idTexture = W::TEXTURE_GL_BODY,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 2, .wp_idModel = W::MODEL_GL_MOVINGPART, .wp_idTexture = W::TEXTURE_GL_MOVINGPART,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 0, .wp_idModel = W::MODEL_GL_GRENADE, .wp_idTexture = W::TEXTURE_GL_MOVINGPART,
     .wp_idReflection = LM, .wp_idSpecular = MED}},
     .wik_ctParts = 3, .wik_fStretch = 2.5f, .wik_wtWeapon = WEAPON_GRENADELAUNCHER},
  {.wik_strName = "Sniper", .wik_idModel = W::MODEL_SNIPER, .wik_idTexture = W::TEXTURE_SNIPER_BODY,
     .wik_awpParts = {{.wp_iAttachment = 0, .wp_idModel = W::MODEL_SNIPER_BODY, .wp_idTexture = W::TEXTURE_SNIPER_BODY,
     .wp_idReflection = LM, .wp_idSpecular = MED}},
     .wik_ctParts = 1, .wik_fStretch = 3, .wik_wtWeapon = WEAPON_SNIPER},
  {.wik_strName = "Flamer", .wik_idModel = W::MODEL_FLAMER, .wik_idTexture = W::TEXTURE_FL_BODY,
     .wik_awpParts = {{.wp_iAttachment = 0, .wp_idModel = W::MODEL_FL_BODY, .wp_idTexture = W::TEXTURE_FL_BODY,
     .wp_idReflection = W::TEX_REFL_BWRIPLES02, .wp_idSpecular = MED},
     {.wp_iAttachment = 1, .wp_idModel = W::MODEL_FL_RESERVOIR, .wp_idTexture = W::TEXTURE_FL_FUELRESERVOIR,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 2, .wp_idModel = W::MODEL_FL_FLAME, .wp_idTexture = W::TEXTURE_FL_FLAME}},
     .wik_ctParts = 3, .wik_fStretch = 2.5f, .wik_wtWeapon = WEAPON_FLAMER},
  {.wik_strName = "Laser", .wik_idModel = W::MODEL_LASER, .wik_idTexture = W::TEXTURE_LS_BODY,
     .wik_awpParts = {{.wp_iAttachment = 0, .wp_idModel = W::MODEL_LS_BODY, .wp_idTexture = W::TEXTURE_LS_BODY,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 1, .wp_idModel = W::MODEL_LS_BARREL, .wp_idTexture = W::TEXTURE_LS_BARREL,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 2, .wp_idModel = W::MODEL_LS_BARREL, .wp_idTexture = W::TEXTURE_LS_BARREL,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 3, .wp_idModel = W::MODEL_LS_BARREL, .wp_idTexture = W::TEXTURE_LS_BARREL,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 4, .wp_idModel = W::MODEL_LS_BARREL, .wp_idTexture = W::TEXTURE_LS_BARREL,
     .wp_idReflection = LM, .wp_idSpecular = MED}},
     .wik_ctParts = 5, .wik_fStretch = 2.5f, .wik_wtWeapon = WEAPON_LASER},
  {.wik_strName = "Chainsaw", .wik_idModel = W::MODEL_CHAINSAW, .wik_idTexture = W::TEXTURE_CS_BODY,
     .wik_awpParts = {{.wp_iAttachment = 0, .wp_idModel = W::MODEL_CS_BODY, .wp_idTexture = W::TEXTURE_CS_BODY,
     .wp_idReflection = LM, .wp_idSpecular = MED},
     {.wp_iAttachment = 1, .wp_idModel = W::MODEL_CS_BLADE, .wp_idTexture = W::TEXTURE_CS_BLADE, .wp_idReflection = LM,
     .wp_idSpecular = MED}},
     .wik_ctParts = 2, .wik_fStretch = 2, .wik_wtWeapon = WEAPON_CHAINSAW},
  {.wik_strName = "Cannon", .wik_idModel = W::MODEL_CANNON, .wik_idTexture = W::TEXTURE_CANNON,
     .wik_awpParts = {{.wp_iAttachment = 0, .wp_idModel = W::MODEL_CN_BODY, .wp_idTexture = W::TEXTURE_CANNON,
     .wp_idReflection = LM, .wp_idSpecular = MED}},
     .wik_ctParts = 1, .wik_fStretch = 3, .wik_wtWeapon = WEAPON_IRONCANNON},
};
// Types run from 1, so the last type equals the number of rows: twelve weapons, and WIT_CANNON is
// 12. A weapon added after the cannon needs its row at the end, and both this check and the upper
// bound in WeaponKindOf moved to the new last type. Rows in the wrong order are not caught.
static_assert(ARRAYCOUNT(_awikWeapons) == WIT_CANNON);

// Null for a type below WIT_COLT or above WIT_CANNON, and callers must test for it. WIT_COLT is
// taken off to turn the type into an index: the Colt, type 1, reads row 0, and the cannon, type
// 12, reads row 11.
const WeaponItemKind *WeaponKindOf(INDEX iType) {
  return iType >= WIT_COLT && iType <= WIT_CANNON ? &_awikWeapons[iType - WIT_COLT] : nullptr;
}

// An animation of the sniper's body model, the single part in that weapon's row.
constexpr INDEX SNIPER_BODY_ANIM = 1;
// Attachment numbers on two different models: the blade's on the chainsaw's item model, the
// teeth's on the blade. CHAINSAW_BLADE must equal the attachment that the chainsaw's row gives its
// blade, or the teeth find nothing to hang on.
constexpr INDEX CHAINSAW_BLADE = 1, CHAINSAW_TEETH = 0;
// Shared by the weapons whatever their type or stretch, which is why they are not in the table.
constexpr FLOAT PARTICLES_SIZE = 1.5f, PARTICLES_HEIGHT = 1.5f;
constexpr INDEX CT_PARTICLES = 12;

}  // namespace

// Loads the pick-up sound and also what the weapon in the player's hands will use, so that taking
// the item does not have to load it in the middle of play.
void CWeaponItem::Precache() {
  PrecacheSound(SOUND_PICK);
  // Turns the weapon's number into a mask with a single bit, number 1 being the lowest: a weapon
  // numbered 3 gives 1 shifted by 2, which is 4. A type without a row precaches only the sound.
  if (const WeaponItemKind *pwik = WeaponKindOf(m_eType)) PrecacheWeaponsByMask(1UL << (pwik->wik_wtWeapon - 1));
}

void CWeaponItem::RenderParticles() {
  // No row is read here, so the type is checked by its range alone, and WIT_OBSOLETE is let
  // through as well. ItemParticlesShown is asked last, only for a type that may have particles.
  if (m_eType < WIT_COLT || m_eType > WIT_OBSOLETE || !ItemParticlesShown()) return;
  Particles_Atomic(this, PARTICLES_SIZE, PARTICLES_HEIGHT, PT_STAR07, CT_PARTICLES);
}

BOOL CWeaponItem::FillEntityStatistics(CEntityStatistics *pes) {
  // The description is what SetupItemModel copied from the row, so the item is listed under its
  // weapon's name only once that has run. Renaming a weapon in the table renames it here too.
  pes->es_strName = m_strDescription;
  pes->es_ctCount = 1;
  pes->es_ctAmmount = 1;
  // Each weapon counts as one item worth 1, whatever its type; there is no value per weapon in the
  // table.
  pes->es_fValue = 1.0f;
  pes->es_iScore = 0;
  return TRUE;
}

// Builds the look from the inside out: the item model, then its parts, then parts of parts, then
// the stretch and the flare. The order matters, since each step looks for what an earlier one has
// hung up.
void CWeaponItem::SetupItemModel() {
  // For a dropped weapon this is also how long it lies there, since WaitWhileDropped takes its
  // wait from the same field: 30 for the cannon and 10 for the others, unless the item has a
  // respawn time of its own. It stands before the look-up, so a type without a row gets a delay
  // too.
  SetRespawnDelay(m_eType == WIT_CANNON ? 30.0f : 10.0f);
  if (const WeaponItemKind *pwik = WeaponKindOf(m_eType)) {
    m_strDescription = pwik->wik_strName;
    // The item model goes on with no reflection, specular or bump texture; the shine comes from
    // the parts, which bring their own textures.
    AddItem(pwik->wik_idModel, pwik->wik_idTexture, 0, 0, 0);
    // Runs to the row's count and not to the array's length, so the unused places at the end are
    // not added.
    for (INDEX i = 0; i < pwik->wik_ctParts; i++) {
      const WeaponPart &wp = pwik->wik_awpParts[i];
      AddItemAttachment(wp.wp_iAttachment, wp.wp_idModel, wp.wp_idTexture, wp.wp_idReflection, wp.wp_idSpecular, 0);
    }
    // Two weapons have a part of a part: the rifle's body moves, the chainsaw's blade carries its teeth.
    if (m_eType == WIT_SNIPER) SetItemAttachmentAnim(0, SNIPER_BODY_ANIM);
    // The teeth cannot be a WeaponPart, as those hang on the item model itself while the teeth
    // hang on the blade. So the way is walked down by hand: from the holder to the item, then to
    // the blade, then the teeth are added. It works only after the loop above has hung up the
    // blade. If either step finds no attachment, the chainsaw is left without teeth and the rest
    // of the set-up goes on.
    if (m_eType == WIT_CHAINSAW) {
      CAttachmentModelObject *pamoItem = GetModelObject()->GetAttachmentModel(ITEMHOLDER_ATTACHMENT_ITEM);
      CAttachmentModelObject *pamoBlade =
          pamoItem != nullptr ? pamoItem->amo_moModelObject.GetAttachmentModel(CHAINSAW_BLADE) : nullptr;
      if (pamoBlade != nullptr) {
        AddAttachmentToModel(this, pamoBlade->amo_moModelObject, CHAINSAW_TEETH, MODEL_CS_TEETH, TEXTURE_CS_TEETH, 0, 0, 0);
      }
    }
    // Inside the test for a row, because the factor comes from it; a type without one is not
    // stretched.
    StretchItem(FLOAT3D(pwik->wik_fStretch, pwik->wik_fStretch, pwik->wik_fStretch));
  }
  // Outside the test, so the flare is there even for a type without a row. Its place and size are
  // the same for each weapon and do not follow the weapon's stretch.
  AddFlare(MODEL_FLARE, TEXTURE_FLARE, FLOAT3D(0, 0.6f, 0), FLOAT3D(3, 3, 0.3f));
}

BOOL CWeaponItem::Main(const CEntityEvent &__eeInput) {
  // Done before the set-up, and written to the field itself, so the row, the description, the
  // delay and the event handed to the player are those of the laser from here on.
  if (m_eType == WIT_OBSOLETE) m_eType = WIT_LASER;
  // The holder has to be started before SetupItemModel, which hangs the weapon on the holder's
  // model.
  StartOnHolder(3, 2);
  SetupItemModel();
  // A weapon that was not dropped stays in the item loop for good, with no reminder to end it.
  if (!m_bDropped) {
    Jump(stItemLoop, TRUE, EVoid());
    return TRUE;
  }
  // EBegin is passed along because the wait starts its reminder and its loop on that event.
  Jump(stWaitWhileDropped, FALSE, EBegin());
  return TRUE;
}

// The loop runs above this wait; the reminder it does not take comes down here and ends it.
BOOL CWeaponItem::WaitWhileDropped(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin:
      // The reminder is ordered before the loop is called, so the time counts from the moment the
      // wait begins. SetupItemModel must already have set the delay, which Main sees to by its
      // order of calls.
      SpawnReminder(this, m_fRespawnDelay, 0);
      // A call and not a jump: this state stays underneath the loop, and so can still get the
      // reminder. With a jump there would be nothing left to end a dropped weapon.
      Call(stItemLoop, TRUE, EVoid());
      return TRUE;
    // The item sends EEnd to itself. This state has no case for that event, so it is meant for the
    // loop running above.
    case EReminder::Code: SendEvent(EEnd()); return TRUE;
    // Reports the event as not handled here.
    default: return FALSE;
  }
}

// Expects to be entered with an EPass, from which it takes the passer. The event is filled in
// completely before PickUpBy, which is given it to hand on.
BOOL CWeaponItem::ItemCollected(const CEntityEvent &__eeInput) {
  EWeaponItem eWeapon;
  // The item's type number goes out, not the WeaponType of the row, so the receiver has to read it
  // as a WeaponItemType.
  eWeapon.iWeapon = m_eType;
  eWeapon.iAmmo = -1;
  // The dropped flag is used twice: in the event, to tell the receiver, and below in
  // pu_bHidesAnyway, beside the session's flag for weapons staying.
  eWeapon.bDropped = m_bDropped;
  PickUpBy(__eeInput.As<EPass>().penOther.ep_pen, eWeapon,
           {.pu_bStays = SP_BOOL(SP_WEAPONS_STAY), .pu_bHidesAnyway = m_bDropped, .pu_strFeedback = "PU_Weapon",
            .pu_idSound = SOUND_PICK});
  return TRUE;
}
