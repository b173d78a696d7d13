// The hit sprays' and bosses' effect renderers as recorded calls; see EffectCalls.h.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

// The fourth and fifth arguments, fSize and fParam here, are the ones the header declares as
// fSpeed and fSize; they are recorded in that order after the centre's three components.
void Particles_SummonerExplode(CEntity *pen, const FLOAT3D &vCenter, FLOAT fSize, FLOAT fParam, FLOAT tmStart,
                               FLOAT fDuration) {
  Record("Particles_SummonerExplode", pen, {vCenter(1), vCenter(2), vCenter(3), fSize, fParam, tmStart, fDuration});
}
void Particles_Leaves(CEntity *penTree, const FLOATaabbox3D &box, const FLOAT3D &vSource, FLOAT fDamagePower,
                      FLOAT fLaunchPower, const FLOAT3D &vGDir, FLOAT fGA, FLOAT tmStarted, COLOR colMax) {
  // Sixteen numbers: the box's minimum at 0 to 2 and maximum at 3 to 5, vSource at 6 to 8, the two
  // powers, vGDir at 11 to 13, fGA, then the start time.
  Record("Particles_Leaves", penTree,
         {box.Min()(1), box.Min()(2), box.Min()(3), box.Max()(1), box.Max()(2), box.Max()(3), vSource(1),
          vSource(2), vSource(3), fDamagePower, fLaunchPower, vGDir(1), vGDir(2), vGDir(3), fGA, tmStarted},
         colMax);
}
void Particles_DestroyingObelisk(CEntity *penEffector, FLOAT tmStarted) {
  Record("Particles_DestroyingObelisk", penEffector, {tmStarted});
}
void Particles_DestroyingPylon(CEntity *penEffector, const FLOAT3D &vDirection, FLOAT tmStarted) {
  // The direction is recorded as given, not turned by the effector's axes.
  Record("Particles_DestroyingPylon", penEffector, {vDirection(1), vDirection(2), vDirection(3), tmStarted});
}
void Particles_HitGround(CEntity *penEffector, FLOAT tmStarted, FLOAT fStretch) {
  Record("Particles_HitGround", penEffector, {tmStarted, fStretch});
}
