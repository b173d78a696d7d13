#pragma once
// The weapons' part of the player class's start-up, and precaching weapons by their bits.
#include <Vorlund/Common/ClassUnit.h>

// Declares the weapons' console variables, fills the per-weapon view tables and precaches the first
// weapons; called once from the player's class init.
VL_API void InitWeaponsModule();
// Precaches everything the weapons whose bits are set need.
VL_API void PrecacheWeaponsByMask(ULONG ulWeaponsMask);
