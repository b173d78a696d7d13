// The enemies' own particle renderers as recorded calls; see Particles.h.
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

namespace {
// How many past positions a running dust trail keeps.
constexpr INDEX CT_RUNNING_DUST_POSITIONS = 60;
}  // namespace

void Particles_RunningDust_Prepare(CEntity *pen) {
  // The entity is dereferenced before anything is recorded, so it must not be null; the position
  // count stays out of the recorded arguments.
  pen->GetLastPositions(CT_RUNNING_DUST_POSITIONS);
  Record("Particles_RunningDust_Prepare", pen, {});
}
void Particles_RunningDust(CEntity *pen) { Record("Particles_RunningDust", pen, {}); }
void Particles_BloodTrail(CEntity *pen) { Record("Particles_BloodTrail", pen, {}); }
INDEX Particles_Regeneration(CEntity *pen, FLOAT tmStart, FLOAT tmStop, FLOAT fYFactor, BOOL bOutward) {
  // The list holds only floats, so the flag is cast to a number: FALSE goes in as 0. The result is
  // 0 whatever the arguments.
  Record("Particles_Regeneration", pen, {tmStart, tmStop, fYFactor, (FLOAT)bOutward});
  return 0;
}
void Particles_DamageSmoke(CEntity *pen, FLOAT tmStarted, const FLOATaabbox3D &box, FLOAT fDamage) {
  // The box is flattened corner by corner: a start of 5, a box from (-1, 0, -1) to (1, 2, 1) and
  // damage 0.5 give 5, -1, 0, -1, 1, 2, 1, 0.5.
  Record("Particles_DamageSmoke", pen, {tmStarted, box.Min()(1), box.Min()(2), box.Min()(3), box.Max()(1), box.Max()(2), box.Max()(3), fDamage});
}
void Particles_MetalParts(CEntity *pen, FLOAT tmStarted, const FLOATaabbox3D &box, FLOAT fDamage) {
  // Same eight-number layout as the damage smoke, so only the name tells the two records apart.
  Record("Particles_MetalParts", pen, {tmStarted, box.Min()(1), box.Min()(2), box.Min()(3), box.Max()(1), box.Max()(2), box.Max()(3), fDamage});
}
void Particles_ElectricitySparks(CEntity *pen, FLOAT tmStarted, FLOAT fSize, FLOAT fHeight, INDEX ctParticles) {
  // As a float the count stays exact up to 16777216.
  Record("Particles_ElectricitySparks", pen, {tmStarted, fSize, fHeight, (FLOAT)ctParticles});
}
