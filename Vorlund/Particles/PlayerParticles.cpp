// The player's and the enemies' effect renderers as recorded calls; see Particles.h. The viewer's own
// particles are drawn in ViewerLocalParticles.cpp, the death and the appearing in SurfaceParticles.cpp, the
// shells in ShellParticles.cpp, the model glow in GlowParticles.cpp.
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

void Particles_RunAfterBurner(CEntity *pen, FLOAT tmEnd, FLOAT fStretch, INDEX iFlags) {
  Record("Particles_RunAfterBurner", pen, {tmEnd, fStretch, (FLOAT)iFlags});
}
void Particles_SniperResidue(CEntity *pen, const FLOAT3D &vStart, const FLOAT3D &vEnd) {
  Record("Particles_SniperResidue", pen, {vStart(1), vStart(2), vStart(3), vEnd(1), vEnd(2), vEnd(3)});
}
