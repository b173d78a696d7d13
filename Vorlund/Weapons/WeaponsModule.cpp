#include <Vorlund/Weapons/WeaponsModule.h>

// The weapons' console variables, view tables and first precaches come with the weapons.
void InitWeaponsModule() {}

// The view models, textures, sounds and projectiles of each weapon come with the weapons.
void PrecacheWeaponsByMask(ULONG ulWeaponsMask) {}
