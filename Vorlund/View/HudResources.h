#pragma once
// What the player's view and HUD load when the player class starts and release when it ends: the
// HUD's numbers font and its 43 interface images, module-wide from library load to unload.
#include <Vorlund/Common/ClassUnit.h>

VL_API extern CFontData _fdNumbersFont;

VL_API extern CTextureObject _toHealth;
VL_API extern CTextureObject _toOxygen;
VL_API extern CTextureObject _toScore;
VL_API extern CTextureObject _toSecondScore;
VL_API extern CTextureObject _toIScore;  // loaded only
VL_API extern CTextureObject _toHiScore;
VL_API extern CTextureObject _toMessage;
VL_API extern CTextureObject _toIValue;  // loaded only
VL_API extern CTextureObject _toArmorSmall;
VL_API extern CTextureObject _toArmorMedium;
VL_API extern CTextureObject _toArmorStrong;
VL_API extern CTextureObject _toAmmoShells;
VL_API extern CTextureObject _toAmmoBullets;
VL_API extern CTextureObject _toAmmoRockets;
VL_API extern CTextureObject _toAmmoGrenades;
VL_API extern CTextureObject _toAmmoFuel;
VL_API extern CTextureObject _toAmmoElectricity;
VL_API extern CTextureObject _toAmmoCannonBall;
VL_API extern CTextureObject _toAmmoSniperBullets;
VL_API extern CTextureObject _toValkorBomb;
VL_API extern CTextureObject _toWeaponKnife;
VL_API extern CTextureObject _toWeaponColt;
VL_API extern CTextureObject _toWeaponSingleShotgun;
VL_API extern CTextureObject _toWeaponDoubleShotgun;
VL_API extern CTextureObject _toWeaponTommygun;
VL_API extern CTextureObject _toWeaponMinigun;
VL_API extern CTextureObject _toWeaponRocketLauncher;
VL_API extern CTextureObject _toWeaponGrenadeLauncher;
VL_API extern CTextureObject _toWeaponLaser;
VL_API extern CTextureObject _toWeaponCannon;
VL_API extern CTextureObject _toWeaponChainsaw;
VL_API extern CTextureObject _toWeaponSniper;
VL_API extern CTextureObject _toWeaponFlamer;
// In the order of the player's power-up timers: invisibility, invulnerability, Valkor damage, Valkor speed.
VL_API extern CTextureObject _atoPowerUps[4];
VL_API extern CTextureObject _toSniperMask;
VL_API extern CTextureObject _toSniperWheel;
VL_API extern CTextureObject _toSniperArrow;
VL_API extern CTextureObject _toSniperEye;
VL_API extern CTextureObject _toSniperLed;
VL_API extern CTextureObject _toTile;

// One image and its file, in the order they load.
struct HudImageEntry {
  CTextureObject *hie_pto;
  const char *hie_strFile;
};
constexpr INDEX CT_HUD_IMAGES = 43;
VL_API extern const HudImageEntry _ahieHudImages[CT_HUD_IMAGES];
VL_API extern const char *const HUD_NUMBERS_FONT;


// Loads the HUD's font and interface textures; a missing file ends the game.
VL_API void LoadHudResources();
VL_API void ReleaseHudResources();
// Precaches the view entity's editor model and texture.
VL_API void PrecachePlayerView();
