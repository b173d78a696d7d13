// The player's and the enemies' effect renderers as recorded calls; see Particles.h. The viewer's own
// particles are drawn in ViewerLocalParticles.cpp, the death and the appearing in SurfaceParticles.cpp, the
// shells in ShellParticles.cpp.
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

void Particles_ModelGlow(CEntity *pen, FLOAT tmEnd, INDEX ptTexture, FLOAT fSize, FLOAT fCountFactor, FLOAT fSpeed,
                         COLOR col) {
  Record("Particles_ModelGlow", pen, {tmEnd, (FLOAT)ptTexture, fSize, fCountFactor, fSpeed}, col);
}
