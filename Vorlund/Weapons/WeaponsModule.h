#pragma once
// The weapons module beside the weapons entity: the per-weapon view tables and the console variables of
// the weapon in hand, the crosshair and player snooping; the module's start-up from the player's class
// init, and precaching weapons by their bits.
#include <Vorlund/Common/ClassUnit.h>

// Rows of the view tables, by WeaponType. No weapon bears 15, but a saved current weapon may hold it: its
// row is zeros, so nothing reads past the tables.
constexpr INDEX WEAPON_VIEW_ROWS = 16;

// One set of the module's variables. The weapons class reads its own set (CPlayerWeapons::Variant): the
// module's start-up fills and declares only the first weapons class's.
struct VL_API CWeaponsModule {
  // The weapon in hand, for the console; nothing in the module reads it.
  INDEX wpn_iCurrent = 0;
  // Where shots start, relative to the view (x right, y up), before the field of view scales them.
  FLOAT WeaponFireSourceX[WEAPON_VIEW_ROWS] = {};
  FLOAT WeaponFireSourceY[WEAPON_VIEW_ROWS] = {};
  // The projection the first-person model is drawn in.
  FLOAT WeaponClipDistance[WEAPON_VIEW_ROWS] = {};
  FLOAT WeaponFOV[WEAPON_VIEW_ROWS] = {};
  // Where the model sits relative to the view (z backwards), and how it is turned, in degrees.
  FLOAT WeaponModelX[WEAPON_VIEW_ROWS] = {};
  FLOAT WeaponModelY[WEAPON_VIEW_ROWS] = {};
  FLOAT WeaponModelZ[WEAPON_VIEW_ROWS] = {};
  FLOAT WeaponModelHeading[WEAPON_VIEW_ROWS] = {};
  FLOAT WeaponModelPitch[WEAPON_VIEW_ROWS] = {};
  FLOAT WeaponModelBanking[WEAPON_VIEW_ROWS] = {};
  // The crosshair and what it tells about the target.
  INDEX hud_bCrosshairFixed = 0;
  INDEX hud_bCrosshairColoring = 1;
  FLOAT hud_fCrosshairScale = 1.0f;
  FLOAT hud_fCrosshairRatio = 0.5f;
  FLOAT hud_fCrosshairOpacity = 1.0f;
  INDEX hud_bShowPlayerName = 1;
  INDEX hud_bShowCoords = 0;
  // How long the HUD keeps showing a snooped player, and how long one must be aimed at first.
  FLOAT plr_tmSnoopingTime = 1.0f;
  FLOAT plr_tmSnoopingDelay = 1.0f;
};

// The first weapons class's set: the one the console sees.
VL_API extern CWeaponsModule _wmPlayerWeapons;

// Declares the weapons' console variables, fills the view tables and precaches the knife and the colt;
// called once from the player's class init, before any player exists.
VL_API void InitWeaponsModule();
// Writes the view tables again (the alternate player's start).
VL_API void FillWeaponViewTables();
// Precaches what the weapons whose bits are set need, after the resources every weapon shares; bit i
// stands for weapon i + 1.
VL_API void PrecacheWeaponsByMask(ULONG ulWeaponsMask);
