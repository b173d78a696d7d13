#pragma once
// The engine's damage types: what a hit was, for armour, blood, knock-back and death messages. The
// editor names of DamageType_enum are these, in this order.
#include <Engine/Base/Types.h>

enum : INDEX {
  DMT_NONE = 0,
  DMT_EXPLOSION = 1,
  DMT_PROJECTILE = 2,
  DMT_CLOSERANGE = 3,  // melee: knives, claws, charges
  DMT_BULLET = 4,
  DMT_DROWNING = 5,
  DMT_IMPACT = 6,      // bumping into something too fast
  DMT_BRUSH = 7,       // crushed by a moving brush
  DMT_BURNING = 8,
  DMT_ACID = 9,
  DMT_TELEFRAG = 10,   // standing where somebody teleports in
  DMT_FREEZER = 11,
  DMT_CANNONBALL = 12,
  DMT_CANNONBALL_EXPLOSION = 13,
  DMT_SPIKES = 14,
  DMT_ABYSS = 15,      // falling out of the world
  DMT_HEAT = 16,
  DMT_DAMAGER = 17,    // a level's damager
  DMT_CHAINSAW = 18,
  DMT_LAVA = 19,
  DMT_COUNT = 20,
};
