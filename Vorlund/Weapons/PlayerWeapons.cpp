// The weapons entity's tables and record, and what the engine and the other concerns ask of it: the
// variant through which a second weapons class shares this code, prediction and the accessors; at the
// end, the second weapons class's tables and record, made from these.
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Weapons/PlayerWeapons2.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/PlayerAnimator.h>

// Lists the values 0 to 15 of the weapon type. The current, wanted and previous weapon properties
// below are declared with this descriptor.
VL_ENUM_DESCRIPTOR(WeaponType, {0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, ""}, {9, ""},
                   {10, ""}, {11, ""}, {12, ""}, {13, ""}, {14, ""}, {15, ""});

// Each row ties a property number to a member and its starting value. The numbers identify the
// rows, not their position: 0x18 and 0x1c stand before 0x12, and 0xff comes last, after 0x110. A
// new property therefore needs a number that is still free, wherever its row is put. A fresh
// entity has the knife as current, wanted and previous weapon, 1 in the mask of available weapons
// and 6 rounds in the colt; its ammunition counts are 0, each followed by its own maximum. The
// second class's table at the end is copied from these rows, so a change here reaches both
// classes.
VL_PROPERTIES(CPlayerWeapons,
  VL_PROPERTY(ENTITYPTR, 0x01, m_penPlayer, "", 0, nullptr),
  VL_PROPERTY(BOOL, 0x02, m_bFireHeld, "", 0, FALSE),
  VL_PROPERTY(BOOL, 0x03, m_bFireHasAmmo, "", 0, FALSE),
  VL_PROPERTY_ENUM(WeaponType, 0x04, m_iCurrentWeapon, "", 0, WEAPON_KNIFE),
  VL_PROPERTY_ENUM(WeaponType, 0x05, m_iWantedWeapon, "", 0, WEAPON_KNIFE),
  VL_PROPERTY_ENUM(WeaponType, 0x06, m_iPreviousWeapon, "", 0, WEAPON_KNIFE),
  VL_PROPERTY(INDEX, 0x0b, m_iAvailableWeapons, "", 0, 1),
  VL_PROPERTY(BOOL, 0x0c, m_bChangeWeaponRequested, "", 0, FALSE),
  VL_PROPERTY(BOOL, 0x0d, m_bReloadRequested, "", 0, FALSE),
  VL_PROPERTY(BOOL, 0x0e, m_bMirrorFire, "", 0, FALSE),
  VL_PROPERTY(INDEX, 0x0f, m_iAnimationIndex, "", 0, 0),
  VL_PROPERTY(FLOAT, 0x10, m_fAnimationWaitTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x11, m_tmRangeSoundTime, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 0x17, m_bSpareFlag, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x18, m_fSniperFOV, "", 0, 90.0f),
  VL_PROPERTY(FLOAT, 0x1c, m_fSniperFOVLast, "", 0, 90.0f),
  VL_PROPERTY(STRING, 0x12, m_strTargetText, "", 0, CTString("")),
  VL_PROPERTY(FLOAT, 0x13, m_tmSnoopStartTime, "", 0, -99.0f),
  VL_PROPERTY(FLOAT, 0x14, m_tmTargetTextUntil, "", 0, -99.0f),
  VL_PROPERTY(FLOAT, 0x15, m_tmSnoopTime, "", 0, -99.0f),
  VL_PROPERTY(ENTITYPTR, 0x16, m_penSnoopedPlayer, "", 0, nullptr),
  VL_PROPERTY(MODELOBJECT, 0x19, m_moWeapon, "", 0, CModelObject()),
  VL_PROPERTY(MODELOBJECT, 0x1a, m_moWeaponSecond, "", 0, CModelObject()),
  VL_PROPERTY(FLOAT, 0x1b, m_tmWeaponChangeTime, "", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 0x1e, m_penTargetedEntity, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 0x1f, m_fTargetDistance, "", 0, 100.0f),
  VL_PROPERTY(FLOAT, 0x20, m_fTargetHealthRatio, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0x21, m_vTargetHitPoint, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x22, m_vTargetHitPointLast, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x23, m_vSniperShotStart, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x24, m_vSniperShotEnd, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(INDEX, 0x28, m_iBullets, "", 0, 0),
  VL_PROPERTY(INDEX, 0x29, m_iMaxBullets, "", 0, 500),
  VL_PROPERTY(INDEX, 0x2a, m_iShells, "", 0, 0),
  VL_PROPERTY(INDEX, 0x2b, m_iMaxShells, "", 0, 100),
  VL_PROPERTY(INDEX, 0x2c, m_iRockets, "", 0, 0),
  VL_PROPERTY(INDEX, 0x2d, m_iMaxRockets, "", 0, 50),
  VL_PROPERTY(INDEX, 0x2e, m_iGrenades, "", 0, 0),
  VL_PROPERTY(INDEX, 0x2f, m_iMaxGrenades, "", 0, 50),
  VL_PROPERTY(INDEX, 0x30, m_iNapalm, "", 0, 0),
  VL_PROPERTY(INDEX, 0x31, m_iMaxNapalm, "", 0, 500),
  VL_PROPERTY(INDEX, 0x32, m_iElectricity, "", 0, 0),
  VL_PROPERTY(INDEX, 0x33, m_iMaxElectricity, "", 0, 400),
  VL_PROPERTY(INDEX, 0x34, m_iIronBalls, "", 0, 0),
  VL_PROPERTY(INDEX, 0x35, m_iMaxIronBalls, "", 0, 30),
  VL_PROPERTY(INDEX, 0x36, m_iSniperBullets, "", 0, 0),
  VL_PROPERTY(INDEX, 0x37, m_iMaxSniperBullets, "", 0, 50),
  VL_PROPERTY(INDEX, 0xd2, m_iKnifeStand, "", 0, 1),
  VL_PROPERTY(INDEX, 0xd7, m_iColtRounds, "", 0, 6),
  VL_PROPERTY(FLOAT, 0xdc, m_fMinigunAngle, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0xdd, m_fMinigunAngleLast, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0xde, m_fMinigunSpinSpeed, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0xe6, m_vSpareVector, "", 0, FLOAT3D(32000, 32000, 32000)),
  VL_PROPERTY(INDEX, 0xe7, m_iBulletsAtFireStart, "", 0, 0),
  VL_PROPERTY(FLOAT, 0xe9, m_fSniperUnzoomedFOV, "", 0, 90.0f),
  VL_PROPERTY(FLOAT, 0xea, m_fSniperMinimumFOV, "", 0, 14.2f),
  VL_PROPERTY(FLOAT, 0xeb, m_fSniperZoomStep, "", 0, 2.0f),
  VL_PROPERTY(BOOL, 0xec, m_bSniperZoomed, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0xed, m_fSniperFirstZoomFOV, "", 0, 53.1f),
  VL_PROPERTY(FLOAT, 0xee, m_tmSniperShotTime, "", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 0xf0, m_penCurrentFlame, "", 0, nullptr),
  VL_PROPERTY(INDEX, 0xf5, m_iLaserBarrel, "", 0, 0),
  VL_PROPERTY(INDEX, 0xfb, m_iFlareState, "", 0, FLS_HIDDEN),
  VL_PROPERTY(INDEX, 0xfc, m_iSecondFlareState, "", 0, FLS_HIDDEN),
  VL_PROPERTY(FLOAT, 0x104, m_fChargeOffsetLast, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x105, m_fChargeOffset, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x106, m_tmShakeStartTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x10e, m_tmFlamerStartTime, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x10f, m_tmFlamerStopTime, "", 0, 1000000000.0f),
  VL_PROPERTY(FLOAT, 0x110, m_tmChainsawSprayTime, "", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 0xff, m_penPrediction, "", 0, nullptr))

VL_COMPONENTS(CPlayerWeapons,
  VL_COMPONENT(CLASS, CPlayerWeapons::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CPlayerWeapons::CLASS_BULLET, "EFNMClasses\\Bullet.ecl"),
  VL_COMPONENT(CLASS, CPlayerWeapons::CLASS_WEAPONEFFECTS, "EFNMClasses\\PlayerWeaponsEffects.ecl"),
  VL_COMPONENT(CLASS, CPlayerWeapons::CLASS_PIPEBOMB, "EFNMClasses\\Pipebomb.ecl"),
  VL_COMPONENT(CLASS, CPlayerWeapons::CLASS_GHOSTBUSTERRAY, "EFNMClasses\\GhostBusterRay.ecl"),
  VL_COMPONENT(CLASS, CPlayerWeapons::CLASS_CANNONBALL, "EFNMClasses\\CannonBall.ecl"),
  VL_COMPONENT(CLASS, CPlayerWeapons::CLASS_WEAPONITEM, "EFNMClasses\\WeaponItem.ecl"),
  VL_COMPONENT(CLASS, CPlayerWeapons::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_HAND, "EFNMModels\\Weapons\\Hand.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEX_REFL_BWRIPLES01, "EFNMModels\\ReflectionTextures\\BWRiples01.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEX_REFL_BWRIPLES02, "EFNMModels\\ReflectionTextures\\BWRiples02.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEX_REFL_LIGHTMETAL01, "EFNMModels\\ReflectionTextures\\LightMetal01.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEX_REFL_LIGHTBLUEMETAL01, "EFNMModels\\ReflectionTextures\\LightBlueMetal01.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEX_REFL_DARKMETAL, "EFNMModels\\ReflectionTextures\\DarkMetal.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEX_REFL_PURPLE01, "EFNMModels\\ReflectionTextures\\Purple01.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEX_SPEC_WEAK, "EFNMModels\\SpecularTextures\\Weak.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEX_SPEC_MEDIUM, "EFNMModels\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEX_SPEC_STRONG, "EFNMModels\\SpecularTextures\\Strong.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_SILENCE, "EFNMSounds\\Misc\\Silence.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_KNIFEITEM, "EFNMModels\\Weapons\\Knife\\KnifeItem.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_KNIFEITEM, "EFNMModels\\Weapons\\Knife\\KnifeItem.tex"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_KNIFE, "EFNMModels\\Weapons\\Knife\\Knife.mdl"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_KNIFE_BACK, "EFNMModels\\Weapons\\Knife\\Sounds\\Back.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_KNIFE_HIGH, "EFNMModels\\Weapons\\Knife\\Sounds\\High.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_KNIFE_LONG, "EFNMModels\\Weapons\\Knife\\Sounds\\Long.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_KNIFE_LOW, "EFNMModels\\Weapons\\Knife\\Sounds\\Low.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_COLT, "EFNMModels\\Weapons\\Colt\\Colt.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_COLTCOCK, "EFNMModels\\Weapons\\Colt\\ColtCock.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_COLTMAIN, "EFNMModels\\Weapons\\Colt\\ColtMain.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_COLTBULLETS, "EFNMModels\\Weapons\\Colt\\ColtBullets.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_COLTMAIN, "EFNMModels\\Weapons\\Colt\\ColtMain.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_COLTCOCK, "EFNMModels\\Weapons\\Colt\\ColtCock.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_COLTBULLETS, "EFNMModels\\Weapons\\Colt\\ColtBullets.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_COLT_FIRE, "EFNMModels\\Weapons\\Colt\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_COLT_RELOAD, "EFNMModels\\Weapons\\Colt\\Sounds\\Reload.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_SINGLESHOTGUN, "EFNMModels\\Weapons\\SingleShotgun\\SingleShotgun.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_SS_SLIDER, "EFNMModels\\Weapons\\SingleShotgun\\Slider.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_SS_HANDLE, "EFNMModels\\Weapons\\SingleShotgun\\Handle.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_SS_BARRELS, "EFNMModels\\Weapons\\SingleShotgun\\Barrels.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_SS_HANDLE, "EFNMModels\\Weapons\\SingleShotgun\\Handle.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_SS_BARRELS, "EFNMModels\\Weapons\\SingleShotgun\\Barrels.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_SINGLESHOTGUN_FIRE, "EFNMModels\\Weapons\\SingleShotgun\\Sounds\\_Fire.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_DOUBLESHOTGUN, "EFNMModels\\Weapons\\DoubleShotgun\\DoubleShotgun.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_DS_HANDLE, "EFNMModels\\Weapons\\DoubleShotgun\\Dshotgunhandle.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_DS_BARRELS, "EFNMModels\\Weapons\\DoubleShotgun\\Dshotgunbarrels.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_DS_AMMO, "EFNMModels\\Weapons\\DoubleShotgun\\Ammo.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_DS_SWITCH, "EFNMModels\\Weapons\\DoubleShotgun\\Switch.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_DS_HANDWITHAMMO, "EFNMModels\\Weapons\\DoubleShotgun\\HandWithAmmo.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_DS_HANDLE, "EFNMModels\\Weapons\\DoubleShotgun\\Handle.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_DS_BARRELS, "EFNMModels\\Weapons\\DoubleShotgun\\Barrels.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_DS_AMMO, "EFNMModels\\Weapons\\DoubleShotgun\\Ammo.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_DS_SWITCH, "EFNMModels\\Weapons\\DoubleShotgun\\Switch.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_DOUBLESHOTGUN_FIRE, "EFNMModels\\Weapons\\DoubleShotgun\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_DOUBLESHOTGUN_RELOAD, "EFNMModels\\Weapons\\DoubleShotgun\\Sounds\\Reload.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_TOMMYGUN, "EFNMModels\\Weapons\\TommyGun\\TommyGun.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_TG_BODY, "EFNMModels\\Weapons\\TommyGun\\Body.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_TG_SLIDER, "EFNMModels\\Weapons\\TommyGun\\Slider.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_TG_BODY, "EFNMModels\\Weapons\\TommyGun\\Body.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_TOMMYGUN_FIRE, "EFNMModels\\Weapons\\TommyGun\\Sounds\\_Fire.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_MINIGUN, "EFNMModels\\Weapons\\MiniGun\\MiniGun.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_MG_BARRELS, "EFNMModels\\Weapons\\MiniGun\\Barrels.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_MG_BODY, "EFNMModels\\Weapons\\MiniGun\\Body.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_MG_ENGINE, "EFNMModels\\Weapons\\MiniGun\\Engine.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_MG_BODY, "EFNMModels\\Weapons\\MiniGun\\Body.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_MG_BARRELS, "EFNMModels\\Weapons\\MiniGun\\Barrels.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_MINIGUN_FIRE, "EFNMModels\\Weapons\\MiniGun\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_MINIGUN_ROTATE, "EFNMModels\\Weapons\\MiniGun\\Sounds\\Rotate.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_MINIGUN_SPINUP, "EFNMModels\\Weapons\\MiniGun\\Sounds\\RotateUp.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_MINIGUN_SPINDOWN, "EFNMModels\\Weapons\\MiniGun\\Sounds\\RotateDown.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_MINIGUN_CLICK, "EFNMModels\\Weapons\\MiniGun\\Sounds\\Click.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_ROCKETLAUNCHER, "EFNMModels\\Weapons\\RocketLauncher\\RocketLauncher.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_RL_BODY, "EFNMModels\\Weapons\\RocketLauncher\\Body.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_RL_BODY, "EFNMModels\\Weapons\\RocketLauncher\\Body.tex"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_RL_ROTATINGPART, "EFNMModels\\Weapons\\RocketLauncher\\RotatingPart.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_RL_ROTATINGPART, "EFNMModels\\Weapons\\RocketLauncher\\RotatingPart.tex"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_RL_ROCKET, "EFNMModels\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_RL_ROCKET, "EFNMModels\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_ROCKETLAUNCHER_FIRE, "EFNMModels\\Weapons\\RocketLauncher\\Sounds\\_Fire.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_GRENADELAUNCHER, "EFNMModels\\Weapons\\GrenadeLauncher\\GrenadeLauncher.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_GL_BODY, "EFNMModels\\Weapons\\GrenadeLauncher\\Body.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_GL_MOVINGPIPE, "EFNMModels\\Weapons\\GrenadeLauncher\\MovingPipe.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_GL_GRENADEBACK, "EFNMModels\\Weapons\\GrenadeLauncher\\GrenadeBack.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_GL_BODY, "EFNMModels\\Weapons\\GrenadeLauncher\\Body.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_GL_MOVINGPIPE, "EFNMModels\\Weapons\\GrenadeLauncher\\MovingPipe.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_GRENADELAUNCHER_FIRE, "EFNMModels\\Weapons\\GrenadeLauncher\\Sounds\\_Fire.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_SNIPER, "EFNMModelsMP\\Weapons\\Sniper\\Sniper.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_SNIPER_BODY, "EFNMModelsMP\\Weapons\\Sniper\\Body.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_SNIPER_BODY, "EFNMModelsMP\\Weapons\\Sniper\\Body.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_SNIPER_FIRE, "EFNMModelsMP\\Weapons\\Sniper\\Sounds\\Fire.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_FLAMER, "EFNMModelsMP\\Weapons\\Flamer\\Flamer.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_FL_BODY, "EFNMModelsMP\\Weapons\\Flamer\\Body.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_FL_RESERVOIR, "EFNMModelsMP\\Weapons\\Flamer\\FuelReservoir.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_FL_FLAME, "EFNMModelsMP\\Weapons\\Flamer\\Flame.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_FL_BODY, "EFNMModelsMP\\Weapons\\Flamer\\Body.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_FL_FLAME, "EFNMModelsMP\\Effects\\Flame\\Flame.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_FL_FIRE, "EFNMModelsMP\\Weapons\\Flamer\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_FL_START, "EFNMModelsMP\\Weapons\\Flamer\\Sounds\\Start.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_FL_STOP, "EFNMModelsMP\\Weapons\\Flamer\\Sounds\\Stop.wav"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_FL_FUELRESERVOIR, "EFNMModelsMP\\Weapons\\Flamer\\FuelReservoir.tex"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_LASER, "EFNMModels\\Weapons\\Laser\\Laser.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_LS_BODY, "EFNMModels\\Weapons\\Laser\\Body.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_LS_BARREL, "EFNMModels\\Weapons\\Laser\\Barrel.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_LS_BODY, "EFNMModels\\Weapons\\Laser\\Body.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_LS_BARREL, "EFNMModels\\Weapons\\Laser\\Barrel.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_LASER_FIRE, "EFNMModels\\Weapons\\Laser\\Sounds\\_Fire.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_CHAINSAW, "EFNMModelsMP\\Weapons\\Chainsaw\\Chainsaw.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_CS_BODY, "EFNMModelsMP\\Weapons\\Chainsaw\\Body.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_CS_BLADE, "EFNMModelsMP\\Weapons\\Chainsaw\\Blade.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_CS_TEETH, "EFNMModelsMP\\Weapons\\Chainsaw\\Teeth.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_CS_BODY, "EFNMModelsMP\\Weapons\\Chainsaw\\Body.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_CS_BLADE, "EFNMModelsMP\\Weapons\\Chainsaw\\Blade.tex"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_CS_TEETH, "EFNMModelsMP\\Weapons\\Chainsaw\\Teeth.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_CS_FIRE, "EFNMModelsMP\\Weapons\\Chainsaw\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_CS_BEGINFIRE, "EFNMModelsMP\\Weapons\\Chainsaw\\Sounds\\BeginFire.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_CS_ENDFIRE, "EFNMModelsMP\\Weapons\\Chainsaw\\Sounds\\EndFire.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_CS_BRINGUP, "EFNMModelsMP\\Weapons\\Chainsaw\\Sounds\\BringUp.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_CS_IDLE, "EFNMModelsMP\\Weapons\\Chainsaw\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_CS_BRINGDOWN, "EFNMModelsMP\\Weapons\\Chainsaw\\Sounds\\BringDown.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_CANNON, "EFNMModels\\Weapons\\Cannon\\Cannon.mdl"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_CN_BODY, "EFNMModels\\Weapons\\Cannon\\Body.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_CANNON, "EFNMModels\\Weapons\\Cannon\\Body.tex"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_CANNON, "EFNMModels\\Weapons\\Cannon\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CPlayerWeapons::SOUND_CANNON_PREPARE, "EFNMModels\\Weapons\\Cannon\\Sounds\\Prepare.wav"),
  VL_COMPONENT(MODEL, CPlayerWeapons::MODEL_FLARE01, "EFNMModels\\Effects\\Weapons\\Flare01\\Flare.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeapons::TEXTURE_FLARE01, "EFNMModels\\Effects\\Weapons\\Flare01\\Flare.tex"))

VL_STATES(CPlayerWeapons,
  VL_PROCEDURE(ChangeWeapon, 0x01920007),
  VL_STEP(KeepWeapon, 0x01920008),
  VL_STEP(CallChangeKnifeStand, 0x01920009),
  VL_STEP(KnifeStandChanged, 0x0192000a),
  VL_STEP(PutAwayOldWeapon, 0x0192000b),
  VL_STEP(CallPutDown, 0x0192000c),
  VL_STEP(TakeWantedWeapon, 0x0192000d),
  VL_STEP(CallBringUp, 0x0192000e),
  VL_STEP(StartChainsawIdle, 0x0192000f),
  VL_STEP(ChangeDone, 0x01920010),
  VL_PROCEDURE(PutDown, 0x01920011),
  VL_STEP(PutDownSecondColt, 0x01920012),
  VL_STEP(WaitSecondColtDown, 0x01920013),
  VL_STEP(PutDownWeapon, 0x01920014),
  VL_STEP(WaitWeaponDown, 0x01920015),
  VL_STEP(WeaponIsDown, 0x01920016),
  VL_PROCEDURE(BringUp, 0x01920017),
  VL_STEP(BringUpSecondColt, 0x01920018),
  VL_STEP(WaitSecondColtUp, 0x01920019),
  VL_STEP(BringUpWeapon, 0x0192001a),
  VL_STEP(WaitWeaponUp, 0x0192001b),
  VL_STEP(WeaponIsUp, 0x0192001c),
  VL_PROCEDURE(Fire, 0x0192001d),
  VL_STEP(ReplaceEmptyWeapon, 0x0192001e),
  VL_STEP(StartRun, 0x0192001f),
  VL_STEP(CallTommyGunStart, 0x01920020),
  VL_STEP(PrepareLoop, 0x01920021),
  VL_STEP(FireLoop, 0x01920022),
  VL_STEP(CallSwingKnife, 0x01920023),
  VL_STEP(CallFireColt, 0x01920024),
  VL_STEP(CallFireDoubleColt, 0x01920025),
  VL_STEP(CallFireSingleShotgun, 0x01920026),
  VL_STEP(CallFireDoubleShotgun, 0x01920027),
  VL_STEP(CallFireTommyGun, 0x01920028),
  VL_STEP(CallFireRocketLauncher, 0x01920029),
  VL_STEP(CallFireGrenadeLauncher, 0x0192002a),
  VL_STEP(CallFireLaser, 0x0192002b),
  VL_STEP(CallFireSniper, 0x0192002c),
  VL_STEP(EndRun, 0x0192002d),
  VL_PROCEDURE(SwingKnife, 0x0192002e),
  VL_STEP(WaitAfterCut, 0x0192002f),
  VL_STEP(WaitHalfSwing, 0x01920030),
  VL_STEP(CutAgain, 0x01920031),
  VL_STEP(WaitRestOfSwing, 0x01920032),
  VL_STEP(FinishSwing, 0x01920033),
  VL_STEP(WaitSwingAnimation, 0x01920034),
  VL_STEP(SwingDone, 0x01920035),
  VL_RESERVED_STEPS(0x01920036, 5),
  VL_PROCEDURE(FireColt, 0x0192003b),
  VL_STEP(WaitColtShot, 0x0192003c),
  VL_STEP(ColtShotDone, 0x0192003d),
  VL_PROCEDURE(ReloadColt, 0x0192003e),
  VL_STEP(WaitColtReload, 0x0192003f),
  VL_STEP(ColtReloaded, 0x01920040),
  VL_PROCEDURE(FireDoubleColt, 0x01920041),
  VL_STEP(WaitFirstColt, 0x01920042),
  VL_STEP(FireSecondColt, 0x01920043),
  VL_STEP(WaitSecondColt, 0x01920044),
  VL_STEP(DoubleColtShotDone, 0x01920045),
  VL_PROCEDURE(ReloadDoubleColt, 0x01920046),
  VL_STEP(WaitFirstColtReload, 0x01920047),
  VL_STEP(ReloadSecondColt, 0x01920048),
  VL_STEP(WaitSecondColtReload, 0x01920049),
  VL_STEP(DoubleColtReloaded, 0x0192004a),
  VL_PROCEDURE(FireSingleShotgun, 0x0192004b),
  VL_STEP(WaitPump, 0x0192004c),
  VL_STEP(EjectShotgunShell, 0x0192004d),
  VL_STEP(WaitSingleShotgunCycle, 0x0192004e),
  VL_STEP(SingleShotgunShotDone, 0x0192004f),
  VL_RESERVED_STEPS(0x01920050, 2),
  VL_PROCEDURE(FireDoubleShotgun, 0x01920052),
  VL_STEP(WaitBreakOpen, 0x01920053),
  VL_STEP(ReloadDoubleShotgun, 0x01920054),
  VL_STEP(WaitDoubleShotgunCycle, 0x01920055),
  VL_STEP(DoubleShotgunShotDone, 0x01920056),
  VL_RESERVED_STEPS(0x01920057, 2),
  VL_PROCEDURE(TommyGunStart, 0x01920059),
  VL_PROCEDURE(TommyGunStop, 0x0192005a),
  VL_PROCEDURE(FireTommyGun, 0x0192005b),
  VL_STEP(WaitTommyGunShot, 0x0192005c),
  VL_STEP(TommyGunShotDone, 0x0192005d),
  VL_RESERVED_STEPS(0x0192005e, 2),
  VL_PROCEDURE(FireSniper, 0x01920060),
  VL_STEP(WaitSniperBolt, 0x01920061),
  VL_STEP(EjectSniperShell, 0x01920062),
  VL_STEP(WaitSniperReady, 0x01920063),
  VL_STEP(SniperShotDone, 0x01920064),
  VL_RESERVED_STEPS(0x01920065, 2),
  VL_PROCEDURE(MiniGunSpinUp, 0x01920067),
  VL_STEP(SpinUp, 0x01920068),
  VL_STEP(WaitSpinUpTick, 0x01920069),
  VL_STEP(SpinUpDone, 0x0192006a),
  VL_RESERVED_STEP(0x0192006b),
  VL_PROCEDURE(MiniGunFire, 0x0192006c),
  VL_STEP(MiniGunFireTick, 0x0192006d),
  VL_STEP(WaitMiniGunTick, 0x0192006e),
  VL_STEP(MiniGunFireDone, 0x0192006f),
  VL_RESERVED_STEP(0x01920070),
  VL_PROCEDURE(MiniGunSpinDown, 0x01920071),
  VL_STEP(SpinDown, 0x01920072),
  VL_STEP(WaitSpinDownTick, 0x01920073),
  VL_STEP(SpinDownDone, 0x01920074),
  VL_STEP(WaitForBullets, 0x01920075),
  VL_STEP(WaitEmptyTick, 0x01920076),
  VL_STEP(EmptyMiniGunDone, 0x01920077),
  VL_RESERVED_STEPS(0x01920078, 3),
  VL_PROCEDURE(FireRocketLauncher, 0x0192007b),
  VL_STEP(WaitRocketLeaves, 0x0192007c),
  VL_STEP(HideNextRocket, 0x0192007d),
  VL_STEP(WaitRocketLauncherCycle, 0x0192007e),
  VL_STEP(RocketShotDone, 0x0192007f),
  VL_RESERVED_STEPS(0x01920080, 2),
  VL_PROCEDURE(FireGrenadeLauncher, 0x01920082),
  VL_STEP(ChargeGrenade, 0x01920083),
  VL_STEP(WaitGrenadeCharge, 0x01920084),
  VL_STEP(ReleaseGrenade, 0x01920085),
  VL_STEP(GrenadeRecoil, 0x01920086),
  VL_STEP(WaitGrenadeRecoil, 0x01920087),
  VL_STEP(GrenadeRecoilDone, 0x01920088),
  VL_STEP(WaitGrenadeReady, 0x01920089),
  VL_STEP(GrenadeShotDone, 0x0192008a),
  VL_RESERVED_STEPS(0x0192008b, 7),
  VL_PROCEDURE(FlamerStart, 0x01920092),
  VL_STEP(WaitFlamerIgnition, 0x01920093),
  VL_STEP(IgniteFlamer, 0x01920094),
  VL_STEP(WaitFirstFlame, 0x01920095),
  VL_RESERVED_STEP(0x01920096),
  VL_PROCEDURE(FlamerFire, 0x01920097),
  VL_STEP(FeedFlames, 0x01920098),
  VL_STEP(WaitNextFlame, 0x01920099),
  VL_STEP(FlamesDone, 0x0192009a),
  VL_RESERVED_STEP(0x0192009b),
  VL_PROCEDURE(FlamerStop, 0x0192009c),
  VL_STEP(WaitFlamerStop, 0x0192009d),
  VL_STEP(FlamerStopped, 0x0192009e),
  VL_PROCEDURE(ChainsawFire, 0x0192009f),
  VL_STEP(WaitChainsawStart, 0x019200a0),
  VL_STEP(StartSawing, 0x019200a1),
  VL_STEP(Saw, 0x019200a2),
  VL_STEP(WaitCut, 0x019200a3),
  VL_STEP(StopSawing, 0x019200a4),
  VL_STEP(WaitChainsawEnd, 0x019200a5),
  VL_STEP(ChainsawStopped, 0x019200a6),
  VL_RESERVED_STEP(0x019200a7),
  VL_PROCEDURE(ChainsawBringUp, 0x019200a8),
  VL_STEP(WaitChainsawBringUp, 0x019200a9),
  VL_STEP(ChainsawBroughtUp, 0x019200aa),
  VL_PROCEDURE(FireLaser, 0x019200ab),
  VL_STEP(WaitLaserCycle, 0x019200ac),
  VL_STEP(ShootLaser, 0x019200ad),
  VL_RESERVED_STEPS(0x019200ae, 2),
  VL_PROCEDURE(CannonFireStart, 0x019200b0),
  VL_STEP(ChargeCannon, 0x019200b1),
  VL_STEP(WaitCannonCharge, 0x019200b2),
  VL_STEP(ReleaseCannonBall, 0x019200b3),
  VL_STEP(CannonRecoil, 0x019200b4),
  VL_STEP(WaitCannonRecoil, 0x019200b5),
  VL_STEP(CannonShotDone, 0x019200b6),
  VL_RESERVED_STEPS(0x019200b7, 4),
  VL_PROCEDURE(Reload, 0x019200bb),
  VL_STEP(CallReloadColt, 0x019200bc),
  VL_STEP(CallReloadDoubleColt, 0x019200bd),
  VL_STEP(ReloadDone, 0x019200be),
  VL_RESERVED_STEPS(0x019200bf, 4),
  VL_PROCEDURE(ChangeKnifeStand, 0x019200c3),
  VL_RESERVED_STEP(0x019200c4),
  VL_PROCEDURE(BoringWeaponAnimation, 0x019200c5),
  VL_STEP(WaitBoringAnimation, 0x019200c6),
  VL_STEP(BoringAnimationDone, 0x019200c7),
  VL_RESERVED_STEP(0x019200c8),
  VL_PROCEDURE(Idle, 0x019200c9),
  VL_STEP(WaitForRequests, 0x019200ca),
  VL_STEP(TakeUpPendingWork, 0x019200cb),
  VL_PROCEDURE(Stopped, 0x019200cc),
  VL_STEP(WaitForStart, 0x019200cd),
  VL_STEP(ResumeAfterStop, 0x019200ce),
  VL_PROCEDURE(Main, 1),
  VL_STEP(EventLoop, 0x019200cf),
  VL_STEP(EndOfWeapons, 0x019200d0))
VL_CLASS_RECORD(CPlayerWeapons, vl::names::PlayerWeapons, "")

// Instantiated here so that other modules find them exported.
template VL_API void ClearToDefault<EWeaponsInit>(EWeaponsInit &);
// An explicit instantiation emits the function for its type even when nothing in this unit calls
// it. A further event that other modules are to find exported needs its own line in this list.
template VL_API void ClearToDefault<ESelectWeapon>(ESelectWeapon &);
template VL_API void ClearToDefault<EBoringWeapon>(EBoringWeapon &);
template VL_API void ClearToDefault<EFireWeapon>(EFireWeapon &);
template VL_API void ClearToDefault<EReleaseWeapon>(EReleaseWeapon &);
template VL_API void ClearToDefault<EReloadWeapon>(EReloadWeapon &);
template VL_API void ClearToDefault<EWeaponChanged>(EWeaponChanged &);
// The enum goes through the same template as the events, so a lone weapon type can be cleared in
// the same way as a whole event.
template VL_API void ClearToDefault<WeaponType>(WeaponType &);

namespace {

// This class: its own numbers, the module's first set of variables, and everything switched on.
constexpr CWeaponsVariant _wvPlayerWeapons = {.wv_iClassID = CPlayerWeapons::ClassID, .wv_pwm = &_wmPlayerWeapons};

}  // namespace

// Changes the caller's counter in place through the reference. There is no floor: 3 less 5 leaves
// -2, so whoever calls this must already know that iDec rounds are there.
void DecrementAmmo(INDEX &iAmmo, INDEX iDec) {
  // The session's setting is consulted at each call and not remembered. With infinite ammunition
  // the counter keeps its value, so a weapon with 10 rounds still has 10 after the shot.
  if (!SP_BOOL(SP_INFINITE_AMMO)) iAmmo -= iDec;
}

// The methods below ask this for the class number, the state shift and the switches instead of
// using constants, which is what lets one body of code serve two classes. The reference is to a
// constant with static storage, so it stays valid after the call. The constant names no state
// shift, which leaves that field at the default its type gives it.
const CWeaponsVariant &CPlayerWeapons::Variant() const { return _wvPlayerWeapons; }

// Only this class's own numbers move: the states of a class built on it (a test's stand-in) stay its own.
SLONG CPlayerWeapons::State(SLONG slState) const {
  // Callers write state numbers as the table above lists them, and the translation happens here.
  // The second class's state table is renumbered by the same function, so a number translated here
  // for that class meets its row there, provided its variant holds the same class number and shift
  // as the loop at the end uses.
  return VariantState(slState, Variant().wv_iClassID, Variant().wv_iStateShift);
}

// The counterpart of State for models, textures, sounds and classes. Components have no shift,
// only the class number changes. The component table of the second class gets its numbers from the
// same VariantID, and both sides have to keep using it or the lookup would ask for a number that
// the table does not list.
ULONG CPlayerWeapons::Component(SLONG slComponent) const { return VariantID((ULONG)slComponent, Variant().wv_iClassID); }

// Takes the target as the first class numbers it; the override flag and the event pass through
// untouched. A caller should not translate the state beforehand, since that is done here.
void CPlayerWeapons::Jump(SLONG slTargetState, BOOL bOverride, const CEntityEvent &eeInput) {
  // The base class is named explicitly because an unqualified Jump would find this method again
  // and recurse without end.
  CRationalEntity::Jump(State(slTargetState), bOverride, eeInput);
}

// The same translation as in Jump, for a call to a procedure. Both entrances need it: if only one
// translated, the second class would mix its own state numbers with the first class's.
void CPlayerWeapons::Call(SLONG slTargetState, BOOL bOverride, const CEntityEvent &eeInput) {
  // Only the target is translated. Whatever the procedure later returns to is not handled here.
  CRationalEntity::Call(State(slTargetState), bOverride, eeInput);
}

// Tells whether a state can be handled at all, by looking for an entry in the object's class and
// then in each of its bases. It takes the untranslated number, as Jump and Call do, so the same
// constant can be tested first and then used as a target.
BOOL CPlayerWeapons::HasState(SLONG slState) const {
  // Translated once before the walk, because the number depends on the variant and not on the
  // class whose table is being searched.
  const SLONG sl = State(slState);
  // The walk goes from the derived class towards the root and ends at the null base pointer. A
  // class that lists few states of its own is thus still credited with those of the classes it is
  // built on.
  for (const CDLLEntityClass *pdec = GetClass(); pdec != nullptr; pdec = pdec->dec_pdecBase) {
    // The first entry found settles the answer. The handler is only looked up here and does not
    // run.
    if (pdec->HandlerEntryForState(sl) != nullptr) return TRUE;
  }
  // Reached when the whole chain has been searched without a match, and also when there was no
  // class to start from.
  return FALSE;
}

// Sounds are named by the first class's constants, such as SOUND_COLT_FIRE, whichever class the
// object belongs to. The caller chooses the sound object, and with it which of the weapon's sounds
// are kept apart from each other.
void CPlayerWeapons::PlayWeaponSound(CSoundObject &so, SLONG idSound, ULONG ulFlags) {
  // Without the translation the second class would ask for a sound under the first class's number
  // instead of the one in its own table. Component returns an unsigned number, and the casts bring
  // it and the flags to the signed types used in this call.
  PlaySound(so, (SLONG)Component(idSound), (SLONG)ulFlags);
}

// The place where the variant decides whether the session's infinite ammunition counts. Weapon
// code that lowered a counter directly, or called DecrementAmmo itself, would pass over that
// choice.
void CPlayerWeapons::SpendAmmo(INDEX &iAmmo, INDEX iDec) {
  // Take 10 rounds and a cost of 2 in a session with infinite ammunition: a variant that keeps the
  // setting goes through DecrementAmmo and still has 10, one that does not is left with 8. In a
  // session without the setting both end at 8. Neither branch compares the cost with what is left.
  if (Variant().wv_bInfiniteAmmoKept) DecrementAmmo(iAmmo, iDec);
  else iAmmo -= iDec;
}

// A variant with precaching switched off makes this do nothing, so its resources are not requested
// from here.
void CPlayerWeapons::Precache() {
  // The available weapons are held in a signed property but read as a set of bits, hence the cast.
  // The starting value 1 sets just the lowest bit. Weapons picked up later are covered only by a
  // call made after their bits are in the mask.
  if (Variant().wv_bPrecaches) PrecacheWeaponsByMask((ULONG)m_iAvailableWeapons);
}

// Hands out the bare pointer, so the caller holds no reference of its own; the entity pointer
// member is what holds one. The result is null until a pair has been set, and again after it has
// been set to null.
CEntity *CPlayerWeapons::GetPredictionPair() { return m_penPrediction.ep_pen; }

// The new pair is counted before the old one is dropped, so setting the current pair keeps it alive.
void CPlayerWeapons::SetPredictionPair(CEntity *penPair) { m_penPrediction = penPair; }

// Predicting the weapons predicts whom they belong to and the flame they shoot.
void CPlayerWeapons::AddDependentsToPrediction() {
  // The owner starts out null, so weapons that have not been given a player yet are predicted
  // without one.
  if (m_penPlayer != nullptr) m_penPlayer->AddToPrediction();
  // Tested apart from the owner: with no flame burning the player is still added, and the other
  // way round.
  if (m_penCurrentFlame != nullptr) m_penCurrentFlame->AddToPrediction();
}

// Yields null both when no owner is set and when the owner is an entity of another class, because
// the cast checks the real type. Callers have to test the result before using it, as the two
// methods below do.
CPlayer *CPlayerWeapons::GetPlayer() const { return dynamic_cast<CPlayer *>(m_penPlayer.ep_pen); }

// Reaches the animator by way of the owner, so it depends on the same link as GetPlayer and is
// looked up anew on each call.
CPlayerAnimator *CPlayerWeapons::GetAnimator() const {
  CPlayer *ppl = GetPlayer();
  // Null can come from two places: there is no player, or the player has no animator. The caller
  // sees no difference between them.
  return ppl != nullptr ? ppl->GetPlayerAnimator() : nullptr;
}

// Finds the model of the chainsaw's teeth by descending from the player's own model through nested
// attachments. The result points into that model and is not a copy, so changes made through it
// show on the player, and it should not be kept once the attachments may have been rebuilt.
CModelObject *CPlayerWeapons::GetChainSawTeeth() {
  CPlayer *ppl = GetPlayer();
  // A missing player gives a null start, which the first pass of the loop turns into a null
  // result.
  CModelObject *pmo = ppl != nullptr ? ppl->GetModelObject() : nullptr;
  // The numbers form a path and their order matters, since each is looked up in the model that the
  // step before it reached. The first and the last 0 are therefore attachments of different
  // models. A model whose attachments are numbered differently needs this path changed with it.
  for (INDEX iAttachment : {0, 10, 1, 0}) {
    // Guards the next lookup against a gap left by the previous step. If attachment 10 is absent,
    // the second pass leaves pmo null and the third returns here before touching it.
    if (pmo == nullptr) return nullptr;
    // An attachment may be absent, for instance while another weapon is in the player's hands, so
    // the lookup is allowed to fail.
    CAttachmentModelObject *pamo = pmo->GetAttachmentModel(iAttachment);
    // The model is a member of its attachment, so its address lasts no longer than the attachment
    // itself. A failed lookup becomes null here and is dealt with on the next pass, or by the
    // return after the loop.
    pmo = pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
  }
  // The last step has no further pass to check it, so this can still be null when only the final
  // attachment is missing. Callers need the null test in either case.
  return pmo;
}


// ---- the second weapons class's tables: these, under its own numbers (PlayerWeapons2.h)

namespace vl_unit_CPlayerWeapons2 {
namespace first = vl_unit_CPlayerWeapons;
// The sizes come from the first class at compile time. A row added to its tables lengthens these
// as well, with no second count to keep in step.
constexpr INDEX ctProperties = first::ctProperties;
constexpr INDEX ctComponents = first::ctComponents;
constexpr INDEX ctStates = first::ctStates;
// The three arrays bear the same names as the tables they are filled from. The source therefore
// has to be written with first:: in the loops below, since the bare name means the array in this
// namespace and would be copied onto itself. They are not constant because they are filled at run
// time.
CEntityProperty aepProperties[ctProperties];
CEntityComponent aecComponents[ctComponents];
// Until the initializer below has run, these rows do not yet describe the second class.
CEventHandlerEntry aeheStates[ctStates];
// Copied when the library starts, after this unit has made the first class's tables above.
const BOOL bRenumbered = [] {
  // Each row is copied whole and then only its number is replaced, so names, starting values and
  // whatever else a row holds are the same for both classes.
  for (INDEX i = 0; i < ctProperties; i++) {
    aepProperties[i] = first::aepProperties[i];
    // The number is worked out from the source row, so the result does not depend on the copy made
    // just before.
    aepProperties[i].ep_ulID = VariantID(first::aepProperties[i].ep_ulID, CPlayerWeapons2::ClassID);
  }
  // The same two steps for the components. File names stay as they are, so both classes load the
  // same models, textures and sounds under different numbers.
  for (INDEX i = 0; i < ctComponents; i++) {
    aecComponents[i] = first::aecComponents[i];
    // This has to give the same number as Component does for an object of the second class. If the
    // two drift apart, a sound or model would be asked for under a number that no row here has.
    aecComponents[i].ec_slID = VariantID(first::aecComponents[i].ec_slID, CPlayerWeapons2::ClassID);
  }
  // The handlers are carried over with the rows, so both classes run the same procedures, and only
  // the numbers by which the states are found differ.
  for (INDEX i = 0; i < ctStates; i++) {
    aeheStates[i] = first::aeheStates[i];
    // States take a shift besides the class number, unlike the two tables before. State must
    // arrive at the same result, so the class number and the shift given here have to equal those
    // in the second class's variant; otherwise Jump and Call would aim at states that this table
    // does not contain.
    aeheStates[i].ehe_slState =
        VariantState(first::aeheStates[i].ehe_slState, CPlayerWeapons2::ClassID, CPlayerWeapons2::StateShift);
  }
  // The value carries no information. It only gives the constant something to be initialized with,
  // and that initialization is what makes the loops run, once.
  return TRUE;
}();
}  // namespace vl_unit_CPlayerWeapons2
// Stands after the copying because objects in one unit are initialized in the order they are
// defined, so the tables are filled before this record is set up. It is given the same name
// constant as the first class's record; the class passed as the first argument is what sets the
// two apart.
VL_CLASS_RECORD(CPlayerWeapons2, vl::names::PlayerWeapons, "")
