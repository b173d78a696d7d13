// The hit sprays' and bosses' effect renderers as recorded calls; see EffectCalls.h.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

namespace {
// The environment renderers' calls: the height map's file as the text, the numbers after the viewer's ID.
void RecordOverHeightMap(const char *strCall, CEntity *pen, CTextureData *ptdHeightMap, const FLOATaabbox3D &box,
                         std::initializer_list<FLOAT> afArgs) {
  if (!_pRecorder->rec_bParticles) return;
  std::vector<FLOAT> af = {pen != nullptr ? (FLOAT)pen->en_ulID : -1.0f, box.Min()(1), box.Min()(2), box.Min()(3),
                           box.Max()(1), box.Max()(2), box.Max()(3)};
  af.insert(af.end(), afArgs.begin(), afArgs.end());
  _pRecorder->rec_acParticles.push_back(
      CRecordedCall{.iTick = _pTimer->tm_iTick,
                    .strCall = strCall,
                    .afArgs = std::move(af),
                    .strText = ptdHeightMap != nullptr ? CTString(ptdHeightMap->GetName()) : CTString("")});
}
}  // namespace

void Particles_Rain(CEntity *pen, FLOAT fGridSize, INDEX ctGrids, FLOAT fFactor, CTextureData *ptdHeightMap,
                    const FLOATaabbox3D &boxHeightMap) {
  RecordOverHeightMap("Particles_Rain", pen, ptdHeightMap, boxHeightMap, {fGridSize, (FLOAT)ctGrids, fFactor});
}
void Particles_Snow(CEntity *pen, FLOAT fGridSize, INDEX ctGrids, FLOAT fFactor, CTextureData *ptdHeightMap,
                    const FLOATaabbox3D &boxHeightMap, FLOAT tmSnowStart) {
  RecordOverHeightMap("Particles_Snow", pen, ptdHeightMap, boxHeightMap,
                      {fGridSize, (FLOAT)ctGrids, fFactor, tmSnowStart});
}

void Particles_Lightning(const FLOAT3D &vSrc, const FLOAT3D &vDst, FLOAT tmStarted) {
  Record("Particles_Lightning", nullptr, {vSrc(1), vSrc(2), vSrc(3), vDst(1), vDst(2), vDst(3), tmStarted});
}
void Particles_SandFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                        INDEX ctParticles) {
  Record("Particles_SandFlow", pen, {fStretchAll, fSize, fSpeed, tmStart, tmStop, (FLOAT)ctParticles});
}
void Particles_WaterFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                         INDEX ctParticles) {
  Record("Particles_WaterFlow", pen, {fStretchAll, fSize, fSpeed, tmStart, tmStop, (FLOAT)ctParticles});
}
void Particles_LavaFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                        INDEX ctParticles) {
  Record("Particles_LavaFlow", pen, {fStretchAll, fSize, fSpeed, tmStart, tmStop, (FLOAT)ctParticles});
}
void Particles_RocketMotorBurning(CEntity *pen, FLOAT fUnused, const FLOAT3D &vStretch, FLOAT fSize, FLOAT fCount) {
  Record("Particles_RocketMotorBurning", pen, {fUnused, vStretch(1), vStretch(2), vStretch(3), fSize, fCount});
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
void Particles_Leaves(CEntity *penTree, const FLOATaabbox3D &box, const FLOAT3D &vSource, FLOAT fDamagePower,
                      FLOAT fLaunchPower, const FLOAT3D &vGDir, FLOAT fGA, FLOAT tmStarted, COLOR colMax) {
  Record("Particles_Leaves", penTree,
         {box.Min()(1), box.Min()(2), box.Min()(3), box.Max()(1), box.Max()(2), box.Max()(3), vSource(1),
          vSource(2), vSource(3), fDamagePower, fLaunchPower, vGDir(1), vGDir(2), vGDir(3), fGA, tmStarted},
         colMax);
}
void Particles_DestroyingObelisk(CEntity *penEffector, FLOAT tmStarted) {
  Record("Particles_DestroyingObelisk", penEffector, {tmStarted});
}
void Particles_DestroyingPylon(CEntity *penEffector, const FLOAT3D &vDirection, FLOAT tmStarted) {
  Record("Particles_DestroyingPylon", penEffector, {vDirection(1), vDirection(2), vDirection(3), tmStarted});
}
void Particles_HitGround(CEntity *penEffector, FLOAT tmStarted, FLOAT fStretch) {
  Record("Particles_HitGround", penEffector, {tmStarted, fStretch});
}
