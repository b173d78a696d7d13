#pragma once
// Fitting a freshly set-up stain to the nearest wall, and the gravity a hit spray falls by.
#include <Engine/Engine.h>
#include <Vorlund/Common/SpawnEvents.h>

namespace vl::stain {
void FitToNearestPolygon(CEntity &enEffect, BasicEffectType betType, FLOAT3D &vStretch, FLOAT3D &vGravity);
void GravityFromOwnSector(CEntity &enEffect, FLOAT3D &vGravity);
}  // namespace vl::stain
