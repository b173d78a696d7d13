#pragma once
// The HUD's inventory: the tables that map the weapons entity's state to images, and the lists drawn
// from them in the bottom-right corner and, after a weapon change, at the bottom centre.
#include <Vorlund/Weapons/PlayerWeapons.h>

// One kind of ammunition. Only the last amount and the change time outlive a pass, so that a gauge
// shakes when its amount changes; the slots are shared by every player drawn.
struct HudAmmoSlot {
  CTextureObject *has_ptoImage = nullptr;
  INDEX CPlayerWeapons::*has_piAmount = nullptr;
  INDEX CPlayerWeapons::*has_piMaximum = nullptr;
  INDEX has_iAmount = 0;
  INDEX has_iMaximum = 0;
  INDEX has_iLastAmount = 0;
  FLOAT has_tmChanged = -9;
  INDEX has_iOwned = 0;  // nonzero while a weapon that uses it is owned
};
constexpr INDEX CT_HUD_AMMO_SLOTS = 8;
constexpr INDEX HUD_NO_AMMO = -1;

// One weapon, indexed by its number.
struct HudWeaponSlot {
  WeaponType hws_iWeapon = WEAPON_NONE;
  CTextureObject *hws_ptoImage = nullptr;  // none for no weapon
  INDEX hws_iAmmo = HUD_NO_AMMO;            // its ammunition slot
  INDEX hws_iOwned = 0;
};
constexpr INDEX CT_HUD_WEAPON_SLOTS = 15;

VL_API extern HudAmmoSlot _ahasAmmo[CT_HUD_AMMO_SLOTS];
VL_API extern HudWeaponSlot _ahwsWeapons[CT_HUD_WEAPON_SLOTS];

// The slot of a weapon number; none for a number outside the table.
VL_API const HudWeaponSlot *HudWeaponSlotOf(INDEX iWeapon);

// Fills the slots from the pass's weapons entity.
VL_API void RefreshInventoryTables();
// The bottom-right column, right to left: the bomb first, then the ammunition from where it left off.
void DrawValkorBomb();
void DrawAmmoList();
// One row above the column.
void DrawPowerUpList();
// At the bottom centre, at the HUD's full size.
void DrawWeaponList();
