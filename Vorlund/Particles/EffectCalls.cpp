// The hit sprays' and bosses' effect renderers as recorded calls; see EffectCalls.h.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

void Particles_CollectEnergy(CEntity *pen, FLOAT tmStart, FLOAT tmStop) {
  Record("Particles_CollectEnergy", pen, {tmStart, tmStop});
}
void Particles_SummonerExplode(CEntity *pen, const FLOAT3D &vCenter, FLOAT fSize, FLOAT fParam, FLOAT tmStart,
                               FLOAT fDuration) {
  Record("Particles_SummonerExplode", pen, {vCenter(1), vCenter(2), vCenter(3), fSize, fParam, tmStart, fDuration});
}
void Particles_GrowingSwirl(CEntity *pen, FLOAT fStretch, FLOAT tmStart) {
  Record("Particles_GrowingSwirl", pen, {fStretch, tmStart});
}
void Particles_DisappearDust(CEntity *, FLOAT, FLOAT) {}
void Particles_DestroyingObelisk(CEntity *penEffector, FLOAT tmStarted) {
  Record("Particles_DestroyingObelisk", penEffector, {tmStarted});
}
void Particles_DestroyingPylon(CEntity *penEffector, const FLOAT3D &vDirection, FLOAT tmStarted) {
  Record("Particles_DestroyingPylon", penEffector, {vDirection(1), vDirection(2), vDirection(3), tmStarted});
}
void Particles_HitGround(CEntity *penEffector, FLOAT tmStarted, FLOAT fStretch) {
  Record("Particles_HitGround", penEffector, {tmStarted, fStretch});
}
