/*
 * Owns the font and textures that the HUD drawing code uses, and fills them from disk. The objects
 * exist empty from library load; LoadHudResources then walks one table that pairs each texture
 * object with its file, so drawing code must not run before that call. Drawing functions refer to
 * the objects by name, while the loader reaches the textures only through the table. A new image
 * therefore needs a definition, a header declaration, a table row and a higher CT_HUD_IMAGES.
 */
#include <Vorlund/View/HudResources.h>

// Defined in one unit so that they are made in this order at library load and go in the reverse one.
CFontData _fdNumbersFont;
// Serves the boss gauge as its icon too.
CTextureObject _toHealth;
CTextureObject _toOxygen;
// Stands beside the first score box whatever it shows: score, the cooperative sum, or kills in a
// frag match.
CTextureObject _toScore;
// Stands beside mana in a score match and deaths in a frag match.
CTextureObject _toSecondScore;
CTextureObject _toIScore;
CTextureObject _toHiScore;
// Drawn with ratio 0 and blinking on, so it blinks while unread messages remain.
CTextureObject _toMessage;
CTextureObject _toIValue;
CTextureObject _toArmorSmall;
CTextureObject _toArmorMedium;
CTextureObject _toArmorStrong;
CTextureObject _toAmmoShells;
CTextureObject _toAmmoBullets;
CTextureObject _toAmmoRockets;
CTextureObject _toAmmoGrenades;
CTextureObject _toAmmoFuel;
CTextureObject _toAmmoElectricity;
CTextureObject _toAmmoCannonBall;
CTextureObject _toAmmoSniperBullets;
CTextureObject _toValkorBomb;
CTextureObject _toWeaponKnife;
CTextureObject _toWeaponColt;
CTextureObject _toWeaponSingleShotgun;
CTextureObject _toWeaponDoubleShotgun;
CTextureObject _toWeaponTommygun;
CTextureObject _toWeaponMinigun;
CTextureObject _toWeaponRocketLauncher;
CTextureObject _toWeaponGrenadeLauncher;
CTextureObject _toWeaponLaser;
CTextureObject _toWeaponCannon;
CTextureObject _toWeaponChainsaw;
CTextureObject _toWeaponSniper;
CTextureObject _toWeaponFlamer;
// The table fills these by index, so its four rows must keep the timers' order: element 2 gets
// PValkorDamage.tex.
CTextureObject _atoPowerUps[4];
// Holds one quarter of the scope picture; DrawSniperScope mirrors it into the other three.
CTextureObject _toSniperMask;
CTextureObject _toSniperWheel;
CTextureObject _toSniperArrow;
CTextureObject _toSniperEye;
// One image for both lights: the colour passed when drawing tells a recent shot from ready.
CTextureObject _toSniperLed;
// DrawHudFrame stretches the strip from 0.4 to 0.6 of this texture, so the border art has to lie
// outside that middle.
CTextureObject _toTile;

// The extern declaration in the header gives this constant and the table external linkage; a
// namespace-scope const would otherwise be private to this unit.
const char *const HUD_NUMBERS_FONT = "Fonts\\Numbers3.fnt";

// A row too many fails to compile, but a row too few leaves a null hie_pto at the end, which the
// loader would dereference.
const HudImageEntry _ahieHudImages[CT_HUD_IMAGES] = {
    {&_toHealth, "TexturesMP\\Interface\\HSuper.tex"},
    {&_toOxygen, "TexturesMP\\Interface\\Oxygen-2.tex"},
    {&_toScore, "TexturesMP\\Interface\\IBead.tex"},
    {&_toSecondScore, "TexturesMP\\Interface\\ISkull.tex"},
    {&_toIScore, "TexturesMP\\Interface\\IScore.tex"},
    {&_toHiScore, "TexturesMP\\Interface\\IHiScore.tex"},
    {&_toMessage, "TexturesMP\\Interface\\IMessage.tex"},
    {&_toIValue, "TexturesMP\\Interface\\IValue.tex"},
    {&_toArmorSmall, "TexturesMP\\Interface\\ArSmall.tex"},
    {&_toArmorMedium, "TexturesMP\\Interface\\ArMedium.tex"},
    {&_toArmorStrong, "TexturesMP\\Interface\\ArStrong.tex"},
    {&_toAmmoShells, "TexturesMP\\Interface\\AmShells.tex"},
    {&_toAmmoBullets, "TexturesMP\\Interface\\AmBullets.tex"},
    {&_toAmmoRockets, "TexturesMP\\Interface\\AmRockets.tex"},
    {&_toAmmoGrenades, "TexturesMP\\Interface\\AmGrenades.tex"},
    {&_toAmmoFuel, "TexturesMP\\Interface\\AmFuelReservoir.tex"},
    {&_toAmmoElectricity, "TexturesMP\\Interface\\AmElectricity.tex"},
    {&_toAmmoCannonBall, "TexturesMP\\Interface\\AmCannonBall.tex"},
    {&_toAmmoSniperBullets, "TexturesMP\\Interface\\AmSniperBullets.tex"},
    {&_toValkorBomb, "TexturesMP\\Interface\\AmValkorBomb.tex"},
    {&_toWeaponKnife, "TexturesMP\\Interface\\WKnife.tex"},
    {&_toWeaponColt, "TexturesMP\\Interface\\WColt.tex"},
    {&_toWeaponSingleShotgun, "TexturesMP\\Interface\\WSingleShotgun.tex"},
    {&_toWeaponDoubleShotgun, "TexturesMP\\Interface\\WDoubleShotgun.tex"},
    {&_toWeaponTommygun, "TexturesMP\\Interface\\WTommygun.tex"},
    {&_toWeaponMinigun, "TexturesMP\\Interface\\WMinigun.tex"},
    {&_toWeaponRocketLauncher, "TexturesMP\\Interface\\WRocketLauncher.tex"},
    {&_toWeaponGrenadeLauncher, "TexturesMP\\Interface\\WGrenadeLauncher.tex"},
    {&_toWeaponLaser, "TexturesMP\\Interface\\WLaser.tex"},
    {&_toWeaponCannon, "TexturesMP\\Interface\\WCannon.tex"},
    {&_toWeaponChainsaw, "TexturesMP\\Interface\\WChainsaw.tex"},
    {&_toWeaponSniper, "TexturesMP\\Interface\\WSniper.tex"},
    {&_toWeaponFlamer, "TexturesMP\\Interface\\WFlamer.tex"},
    {&_atoPowerUps[0], "TexturesMP\\Interface\\PInvisibility.tex"},
    {&_atoPowerUps[1], "TexturesMP\\Interface\\PInvulnerability.tex"},
    {&_atoPowerUps[2], "TexturesMP\\Interface\\PValkorDamage.tex"},
    {&_atoPowerUps[3], "TexturesMP\\Interface\\PValkorSpeed.tex"},
    {&_toSniperMask, "TexturesMP\\Interface\\SniperMask.tex"},
    {&_toSniperWheel, "TexturesMP\\Interface\\SniperWheel.tex"},
    {&_toSniperArrow, "TexturesMP\\Interface\\SniperArrow.tex"},
    {&_toSniperEye, "TexturesMP\\Interface\\SniperEye.tex"},
    {&_toSniperLed, "TexturesMP\\Interface\\SniperLed.tex"},
    {&_toTile, "Textures\\Interface\\Tile.tex"},
};

// One handler for the whole load: the first file that fails ends the game, with what loaded before it
// left loaded. The two images no element draws are loaded all the same, so a broken install shows here.
void LoadHudResources() {
  try {
    _fdNumbersFont.Load_t(CTFileName(HUD_NUMBERS_FONT));
    for (const HudImageEntry &hie : _ahieHudImages) hie.hie_pto->SetData_t(CTFileName(hie.hie_strFile));
    // A separate pass, so no texture is forced until every file has loaded.
    for (const HudImageEntry &hie : _ahieHudImages) hie.hie_pto->GetData()->Force(TXF_STATIC);
  } catch (const CEngineError &err) {
    // The message goes in as an argument, so a percent sign in a file name is not read as a
    // format.
    FatalError("%s", err.what());
  }
}

// The HUD's resources stay loaded until the library unloads, so there is nothing to release here.
void ReleaseHudResources() {}
