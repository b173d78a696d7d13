// The electric beams as a recorded call; see Particles.h.
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Particles/RecordedCall.h>

// Passes both beam ends, the ray count and three shape values to Record as ten floats in parameter
// order, drawing nothing itself.
void Particles_Ghostbuster(const FLOAT3D &vSource, const FLOAT3D &vTarget, INDEX ctRays, FLOAT fSize, FLOAT fPower,
                           FLOAT fKneeDivider) {
  // The count travels as a FLOAT, exact only up to 16777216.
  vl::particles::Record("Particles_Ghostbuster", nullptr,
                       {vSource(1), vSource(2), vSource(3), vTarget(1), vTarget(2), vTarget(3), (FLOAT)ctRays, fSize,
                        fPower, fKneeDivider});
}
