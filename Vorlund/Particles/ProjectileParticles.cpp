// The projectiles' meteor as a recorded call until it is drawn; see Particles.h. The afterburner is drawn
// in AfterBurnerParticles.cpp, the trails in TrailParticles.cpp, the flames in FlameParticles.cpp, the burning in
// SurfaceParticles.cpp, the twister and the wind blast in TwisterParticles.cpp.
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

void Particles_MeteorTrail(CEntity *pen, FLOAT fStretch, FLOAT fLength, const FLOAT3D &vSpeed) {
  Record("Particles_MeteorTrail", pen, {fStretch, fLength, vSpeed(1), vSpeed(2), vSpeed(3)});
}
