// The hit sprays' and bosses' effect renderers as recorded calls; see EffectCalls.h.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

void Particles_CollectEnergy(CEntity *pen, FLOAT tmStart, FLOAT tmStop) {
  Record("Particles_CollectEnergy", pen, {tmStart, tmStop});
}
void Particles_GrowingSwirl(CEntity *pen, FLOAT fStretch, FLOAT tmStart) {
  Record("Particles_GrowingSwirl", pen, {fStretch, tmStart});
}
void Particles_DisappearDust(CEntity *, FLOAT, FLOAT) {}
