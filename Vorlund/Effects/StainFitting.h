#pragma once
// Fitting a freshly set-up stain to the wall it marks: shrunk to stay inside the nearest polygon,
// parented to the brush that owns it (so it moves and goes with a moving brush), or hidden where it
// cannot lie. Bullet stains also take the gravity their hit spray falls along.
#include <Vorlund/Common/SpawnEvents.h>

namespace vl::stain {

// The kinds of bullet hole: their hit spray falls along the gravity of the sector they lie in.
constexpr BasicEffectType _abetBulletStains[] = {
  BEF_BULLETSTAINSTONE,         BEF_BULLETSTAINSAND,         BEF_BULLETSTAINWATER,
  BEF_BULLETSTAINUNDERWATER,    BEF_BULLETSTAINSTONENOSOUND, BEF_BULLETSTAINSANDNOSOUND,
  BEF_BULLETSTAINWATERNOSOUND,  BEF_BULLETSTAINUNDERWATERNOSOUND, BEF_BULLETSTAINREDSAND,
  BEF_BULLETSTAINREDSANDNOSOUND, BEF_BULLETSTAINGRASS,       BEF_BULLETSTAINWOOD,
  BEF_BULLETSTAINGRASSNOSOUND,  BEF_BULLETSTAINWOODNOSOUND,  BEF_BULLETSTAINSNOW,
  BEF_BULLETSTAINSNOWNOSOUND,
};
constexpr bool IsBulletStain(BasicEffectType bet) {
  for (BasicEffectType betStain : _abetBulletStains) {
    if (betStain == bet) return true;
  }
  return false;
}
static_assert(IsBulletStain((BasicEffectType)30) && IsBulletStain((BasicEffectType)39) &&
              IsBulletStain((BasicEffectType)42) && IsBulletStain((BasicEffectType)45) &&
              IsBulletStain((BasicEffectType)54) && IsBulletStain((BasicEffectType)55));
static_assert(!IsBulletStain((BasicEffectType)29) && !IsBulletStain((BasicEffectType)40) &&
              !IsBulletStain((BasicEffectType)41) && !IsBulletStain((BasicEffectType)46) &&
              !IsBulletStain((BasicEffectType)53) && !IsBulletStain((BasicEffectType)56));
static_assert(ARRAYCOUNT(_abetBulletStains) == 16, "ten, four and two bullet-stain kinds");

// How far (summed along the axes) the nearest point of a wall may lie from a stain that fits on it.
constexpr FLOAT STAIN_REACH = 0.3f;
// A stain shrinks to fit its polygon, but never below this part of its size: then it is hidden.
constexpr FLOAT STAIN_LEAST_SCALE = 0.25f;
// Faces carrying this flag take no stains.
static_assert(BPOF_INVISIBLE == 0x00400000);

// Fits the effect to the nearest polygon, or switches it to its editor model. On a fit the stretch
// becomes the fitted scale of the model's stretch, the model takes it and the effect is parented to the
// polygon's brush; a bullet stain's gravity is fetched whether it fits or not. bBoxLinked says that the
// world's index already holds the model's box as it stands (the entity has told it since its last stretch).
VL_API void FitToNearestPolygon(CEntity &enEffect, BasicEffectType betType, FLOAT3D &vStretch, FLOAT3D &vGravity,
                                BOOL bBoxLinked = FALSE);
// The gravity of the first sector the effect is in; with none the gravity stays as it was.
VL_API void GravityFromOwnSector(CEntity &enEffect, FLOAT3D &vGravity);

}  // namespace vl::stain
