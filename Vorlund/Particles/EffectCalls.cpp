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
void Particles_Leaves(CEntity *penTree, const FLOATaabbox3D &box, const FLOAT3D &vSource, FLOAT fDamagePower,
                      FLOAT fLaunchPower, const FLOAT3D &vGDir, FLOAT fGA, FLOAT tmStarted, COLOR colMax) {
  Record("Particles_Leaves", penTree,
         {box.Min()(1), box.Min()(2), box.Min()(3), box.Max()(1), box.Max()(2), box.Max()(3), vSource(1),
          vSource(2), vSource(3), fDamagePower, fLaunchPower, vGDir(1), vGDir(2), vGDir(3), fGA, tmStarted},
         colMax);
}
