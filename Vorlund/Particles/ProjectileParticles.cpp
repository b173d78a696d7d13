// The projectiles' afterburner, winds, meteor and burning as recorded calls until they are drawn; see
// Particles.h. The trails are drawn in TrailParticles.cpp, the flames in FlameParticles.cpp.
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

namespace {
// The positions the afterburner will follow once it is drawn.
constexpr INDEX CT_AFTERBURNER_POSITIONS = 32;

void RecordVector(std::vector<FLOAT> &af, const FLOAT3D &v) {
  for (INDEX i = 1; i <= 3; i++) af.push_back(v(i));
}
}  // namespace

void Particles_AfterBurner_Prepare(CEntity *pen) {
  pen->GetLastPositions(CT_AFTERBURNER_POSITIONS);
  Record("Particles_AfterBurner_Prepare", pen, {});
}
void Particles_AfterBurner(CEntity *pen, FLOAT tmSpawn, FLOAT fStretch, INDEX iGradientType) {
  Record("Particles_AfterBurner", pen, {tmSpawn, fStretch, (FLOAT)iGradientType});
}
void Particles_Twister(CEntity *pen, FLOAT fStretch, FLOAT tmStart, FLOAT tmFadeOutStart, FLOAT fParticleStretch) {
  Record("Particles_Twister", pen, {fStretch, tmStart, tmFadeOutStart, fParticleStretch});
}
void Particles_Windblast(CEntity *pen, FLOAT fStretch, FLOAT tmFadeOutStart) {
  Record("Particles_Windblast", pen, {fStretch, tmFadeOutStart});
}
void Particles_MeteorTrail(CEntity *pen, FLOAT fStretch, FLOAT fLength, const FLOAT3D &vSpeed) {
  Record("Particles_MeteorTrail", pen, {fStretch, fLength, vSpeed(1), vSpeed(2), vSpeed(3)});
}

void Particles_Burning(CEntity *pen, FLOAT fSize, FLOAT fFade) { Record("Particles_Burning", pen, {fSize, fFade}); }
// The count, the normal, size and fade, then the points.
void Particles_BrushBurning(CEntity *pen, const FLOAT3D *avPoints, INDEX ctPoints, const FLOAT3D &vNormal, FLOAT fSize,
                            FLOAT fFade) {
  std::vector<FLOAT> af = {pen != nullptr ? (FLOAT)pen->en_ulID : -1.0f, (FLOAT)ctPoints, vNormal(1), vNormal(2),
                           vNormal(3), fSize, fFade};
  for (INDEX i = 0; i < ctPoints; i++) RecordVector(af, avPoints[i]);
  _pRecorder->rec_acParticles.push_back(
      CRecordedCall{.iTick = _pTimer->tm_iTick, .strCall = "Particles_BrushBurning", .afArgs = std::move(af)});
}
