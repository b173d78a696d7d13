// Stand-in: a stain stays as its set-up left it and its spray keeps its gravity, until the fitting lands.
#include <Vorlund/Effects/StainFitting.h>

namespace vl::stain {
void FitToNearestPolygon(CEntity &, BasicEffectType, FLOAT3D &, FLOAT3D &) {}
void GravityFromOwnSector(CEntity &, FLOAT3D &) {}
}  // namespace vl::stain
