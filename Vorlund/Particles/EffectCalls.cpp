// The hit sprays' and bosses' effect renderers as recorded calls; see EffectCalls.h.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

void Particles_BulletSpray(INDEX iRndBase, const FLOAT3D &vSource, const FLOAT3D &vGDir, EffectParticlesType eptType,
                           FLOAT tmSpawn, const FLOAT3D &vDirection, FLOAT fStretch) {
  Record("Particles_BulletSpray", nullptr,
         {(FLOAT)iRndBase, vSource(1), vSource(2), vSource(3), vGDir(1), vGDir(2), vGDir(3), (FLOAT)eptType, tmSpawn,
          vDirection(1), vDirection(2), vDirection(3), fStretch});
}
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
