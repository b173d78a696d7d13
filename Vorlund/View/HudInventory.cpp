#include <Vorlund/View/HudInventory.h>
#include <Vorlund/View/HudPass.h>
#include <Vorlund/View/HudResources.h>

namespace {
enum HudAmmo : INDEX {
  HA_SHELLS = 0,
  HA_BULLETS = 1,
  HA_ROCKETS = 2,
  HA_GRENADES = 3,
  HA_FUEL = 4,
  HA_ELECTRICITY = 5,
  HA_CANNON_BALLS = 6,
  HA_SNIPER_BULLETS = 7,
};
}  // namespace

HudAmmoSlot _ahasAmmo[CT_HUD_AMMO_SLOTS] = {
    {.has_ptoImage = &_toAmmoShells, .has_piAmount = &CPlayerWeapons::m_iShells, .has_piMaximum = &CPlayerWeapons::m_iMaxShells},
    {.has_ptoImage = &_toAmmoBullets, .has_piAmount = &CPlayerWeapons::m_iBullets, .has_piMaximum = &CPlayerWeapons::m_iMaxBullets},
    {.has_ptoImage = &_toAmmoRockets, .has_piAmount = &CPlayerWeapons::m_iRockets, .has_piMaximum = &CPlayerWeapons::m_iMaxRockets},
    {.has_ptoImage = &_toAmmoGrenades, .has_piAmount = &CPlayerWeapons::m_iGrenades, .has_piMaximum = &CPlayerWeapons::m_iMaxGrenades},
    {.has_ptoImage = &_toAmmoFuel, .has_piAmount = &CPlayerWeapons::m_iNapalm, .has_piMaximum = &CPlayerWeapons::m_iMaxNapalm},
    {.has_ptoImage = &_toAmmoElectricity, .has_piAmount = &CPlayerWeapons::m_iElectricity, .has_piMaximum = &CPlayerWeapons::m_iMaxElectricity},
    {.has_ptoImage = &_toAmmoCannonBall, .has_piAmount = &CPlayerWeapons::m_iIronBalls, .has_piMaximum = &CPlayerWeapons::m_iMaxIronBalls},
    {.has_ptoImage = &_toAmmoSniperBullets, .has_piAmount = &CPlayerWeapons::m_iSniperBullets, .has_piMaximum = &CPlayerWeapons::m_iMaxSniperBullets},
};

// The two colts share an image; the knife and the chainsaw use no ammunition.
HudWeaponSlot _ahwsWeapons[CT_HUD_WEAPON_SLOTS] = {
    {.hws_iWeapon = WEAPON_NONE},
    {.hws_iWeapon = WEAPON_KNIFE, .hws_ptoImage = &_toWeaponKnife},
    {.hws_iWeapon = WEAPON_COLT, .hws_ptoImage = &_toWeaponColt},
    {.hws_iWeapon = WEAPON_DOUBLECOLT, .hws_ptoImage = &_toWeaponColt},
    {.hws_iWeapon = WEAPON_SINGLESHOTGUN, .hws_ptoImage = &_toWeaponSingleShotgun, .hws_iAmmo = HA_SHELLS},
    {.hws_iWeapon = WEAPON_DOUBLESHOTGUN, .hws_ptoImage = &_toWeaponDoubleShotgun, .hws_iAmmo = HA_SHELLS},
    {.hws_iWeapon = WEAPON_TOMMYGUN, .hws_ptoImage = &_toWeaponTommygun, .hws_iAmmo = HA_BULLETS},
    {.hws_iWeapon = WEAPON_MINIGUN, .hws_ptoImage = &_toWeaponMinigun, .hws_iAmmo = HA_BULLETS},
    {.hws_iWeapon = WEAPON_ROCKETLAUNCHER, .hws_ptoImage = &_toWeaponRocketLauncher, .hws_iAmmo = HA_ROCKETS},
    {.hws_iWeapon = WEAPON_GRENADELAUNCHER, .hws_ptoImage = &_toWeaponGrenadeLauncher, .hws_iAmmo = HA_GRENADES},
    {.hws_iWeapon = WEAPON_CHAINSAW, .hws_ptoImage = &_toWeaponChainsaw},
    {.hws_iWeapon = WEAPON_FLAMER, .hws_ptoImage = &_toWeaponFlamer, .hws_iAmmo = HA_FUEL},
    {.hws_iWeapon = WEAPON_LASER, .hws_ptoImage = &_toWeaponLaser, .hws_iAmmo = HA_ELECTRICITY},
    {.hws_iWeapon = WEAPON_SNIPER, .hws_ptoImage = &_toWeaponSniper, .hws_iAmmo = HA_SNIPER_BULLETS},
    {.hws_iWeapon = WEAPON_IRONCANNON, .hws_ptoImage = &_toWeaponCannon, .hws_iAmmo = HA_CANNON_BALLS},
};
static_assert(WEAPON_LAST == CT_HUD_WEAPON_SLOTS, "one weapon slot per weapon number");

const HudWeaponSlot *HudWeaponSlotOf(INDEX iWeapon) {
  return iWeapon >= 0 && iWeapon < CT_HUD_WEAPON_SLOTS ? &_ahwsWeapons[iWeapon] : nullptr;
}

void RefreshInventoryTables() {
  CPlayerWeapons *penWeapons = _hpHud.hp_penWeapons;
  for (HudAmmoSlot &has : _ahasAmmo) {
    has.has_iAmount = penWeapons->*has.has_piAmount;
    has.has_iMaximum = penWeapons->*has.has_piMaximum;
    has.has_iOwned = 0;
  }
  for (INDEX i = 1; i < CT_HUD_WEAPON_SLOTS; i++) {
    HudWeaponSlot &hws = _ahwsWeapons[i];
    if (hws.hws_iWeapon == WEAPON_NONE) continue;
    hws.hws_iOwned = penWeapons->m_iAvailableWeapons & (1 << (hws.hws_iWeapon - 1));
    if (hws.hws_iAmmo != HUD_NO_AMMO) _ahasAmmo[hws.hws_iAmmo].has_iOwned |= hws.hws_iOwned;
  }
}

// The lists themselves come with the inventory's drawing.
void DrawValkorBomb() {}
void DrawAmmoList() {}
void DrawPowerUpList() {}
void DrawWeaponList() {}
