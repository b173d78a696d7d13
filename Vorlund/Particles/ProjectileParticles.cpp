// The projectiles' stream renderers and the afterburner as recorded calls until they are drawn; see
// Particles.h. The trails are drawn in TrailParticles.cpp.
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

namespace {
// The positions the afterburner will follow once it is drawn.
constexpr INDEX CT_AFTERBURNER_POSITIONS = 32;

void RecordPlacement(std::vector<FLOAT> &af, const CPlacement3D &pl) {
  for (INDEX i = 1; i <= 3; i++) af.push_back(pl.pl_PositionVector(i));
  for (INDEX i = 1; i <= 3; i++) af.push_back(pl.pl_OrientationAngle(i));
}
void RecordVector(std::vector<FLOAT> &af, const FLOAT3D &v) {
  for (INDEX i = 1; i <= 3; i++) af.push_back(v(i));
}
// The stream pieces draw no entity of their own: their numbers are placements (position and angles),
// directions and ages.
void RecordNumbers(const char *strCall, std::vector<FLOAT> &&af) {
  if (!_pRecorder->rec_bParticles) return;
  af.insert(af.begin(), -1.0f);
  _pRecorder->rec_acParticles.push_back(
      CRecordedCall{.iTick = _pTimer->tm_iTick, .strCall = strCall, .afArgs = std::move(af)});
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

void Particles_FlameThrower(const CPlacement3D &plEnd, const CPlacement3D &plStart, const FLOAT3D &vDirEnd,
                            const FLOAT3D &vDirStart, FLOAT fEndElapsed, FLOAT fStartElapsed, INDEX iRndSeed,
                            BOOL bNozzle) {
  std::vector<FLOAT> af;
  RecordPlacement(af, plEnd);
  RecordPlacement(af, plStart);
  RecordVector(af, vDirEnd);
  RecordVector(af, vDirStart);
  af.insert(af.end(), {fEndElapsed, fStartElapsed, (FLOAT)iRndSeed, (FLOAT)bNozzle});
  RecordNumbers("Particles_FlameThrower", std::move(af));
}
void Particles_FlameThrowerStart(const CPlacement3D &plPipe, FLOAT fStartTime, FLOAT fStopTime) {
  std::vector<FLOAT> af;
  RecordPlacement(af, plPipe);
  af.insert(af.end(), {fStartTime, fStopTime});
  RecordNumbers("Particles_FlameThrowerStart", std::move(af));
}
void Particles_ShooterFlame(const CPlacement3D &plEnd, const CPlacement3D &plStart, FLOAT fEndElapsed,
                            FLOAT fStartElapsed) {
  std::vector<FLOAT> af;
  RecordPlacement(af, plEnd);
  RecordPlacement(af, plStart);
  af.insert(af.end(), {fEndElapsed, fStartElapsed});
  RecordNumbers("Particles_ShooterFlame", std::move(af));
}
