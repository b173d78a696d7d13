// The enemies' own particle renderers as recorded calls; see Particles.h.
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

namespace {
// How many past positions a running dust trail keeps.
constexpr INDEX CT_RUNNING_DUST_POSITIONS = 60;
}  // namespace

void Particles_RunningDust_Prepare(CEntity *pen) {
  pen->GetLastPositions(CT_RUNNING_DUST_POSITIONS);
  Record("Particles_RunningDust_Prepare", pen, {});
}
void Particles_RunningDust(CEntity *pen) { Record("Particles_RunningDust", pen, {}); }
