// The projectiles' afterburner and meteor as recorded calls until they are drawn; see Particles.h.
// The trails are drawn in TrailParticles.cpp, the flames in FlameParticles.cpp, the burning in
// SurfaceParticles.cpp, the twister and the wind blast in TwisterParticles.cpp.
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

namespace {
// The positions the afterburner will follow once it is drawn.
constexpr INDEX CT_AFTERBURNER_POSITIONS = 32;
}  // namespace

void Particles_AfterBurner_Prepare(CEntity *pen) {
  pen->GetLastPositions(CT_AFTERBURNER_POSITIONS);
  Record("Particles_AfterBurner_Prepare", pen, {});
}
void Particles_AfterBurner(CEntity *pen, FLOAT tmSpawn, FLOAT fStretch, INDEX iGradientType) {
  Record("Particles_AfterBurner", pen, {tmSpawn, fStretch, (FLOAT)iGradientType});
}
void Particles_MeteorTrail(CEntity *pen, FLOAT fStretch, FLOAT fLength, const FLOAT3D &vSpeed) {
  Record("Particles_MeteorTrail", pen, {fStretch, fLength, vSpeed(1), vSpeed(2), vSpeed(3)});
}
