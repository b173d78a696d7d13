// The projectiles' trail and stream renderers as recorded calls; see Particles.h.
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl::particles::Record;

namespace {
// How many past positions a trail keeps until the trails are drawn; the afterburner's is its own.
constexpr INDEX CT_TRAIL_POSITIONS = 16;
constexpr INDEX CT_AFTERBURNER_POSITIONS = 32;

void Prepare(const char *strCall, CEntity *pen, INDEX ctPositions) {
  pen->GetLastPositions(ctPositions);
  Record(strCall, pen, {});
}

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

void Particles_RocketTrail_Prepare(CEntity *pen) { Prepare("Particles_RocketTrail_Prepare", pen, CT_TRAIL_POSITIONS); }
void Particles_GrenadeTrail_Prepare(CEntity *pen) { Prepare("Particles_GrenadeTrail_Prepare", pen, CT_TRAIL_POSITIONS); }
void Particles_FirecrackerTrail_Prepare(CEntity *pen) {
  Prepare("Particles_FirecrackerTrail_Prepare", pen, CT_TRAIL_POSITIONS);
}
void Particles_Fireball01Trail_Prepare(CEntity *pen) {
  Prepare("Particles_Fireball01Trail_Prepare", pen, CT_TRAIL_POSITIONS);
}
void Particles_BombTrail_Prepare(CEntity *pen) { Prepare("Particles_BombTrail_Prepare", pen, CT_TRAIL_POSITIONS); }
void Particles_LavaBombTrail_Prepare(CEntity *pen) { Prepare("Particles_LavaBombTrail_Prepare", pen, CT_TRAIL_POSITIONS); }
void Particles_LavaTrail_Prepare(CEntity *pen) { Prepare("Particles_LavaTrail_Prepare", pen, CT_TRAIL_POSITIONS); }
void Particles_AfterBurner_Prepare(CEntity *pen) {
  Prepare("Particles_AfterBurner_Prepare", pen, CT_AFTERBURNER_POSITIONS);
}

void Particles_CannonBall_Prepare(CEntity *pen) { Prepare("Particles_CannonBall_Prepare", pen, CT_TRAIL_POSITIONS); }
void Particles_BeastProjectileDebrisTrail_Prepare(CEntity *pen) {
  Prepare("Particles_BeastProjectileDebrisTrail_Prepare", pen, CT_TRAIL_POSITIONS);
}
void Particles_BeastProjectileTrail_Prepare(CEntity *pen) {
  Prepare("Particles_BeastProjectileTrail_Prepare", pen, CT_TRAIL_POSITIONS);
}
void Particles_BeastBigProjectileTrail_Prepare(CEntity *pen) {
  Prepare("Particles_BeastBigProjectileTrail_Prepare", pen, CT_TRAIL_POSITIONS);
}
void Particles_RomboidTrail(CEntity *pen) { Record("Particles_RomboidTrail", pen, {}); }
void Particles_SpiralTrail(CEntity *pen) { Record("Particles_SpiralTrail", pen, {}); }
void Particles_ColoredStarsTrail(CEntity *pen) { Record("Particles_ColoredStarsTrail", pen, {}); }
void Particles_WhiteLineTrail(CEntity *pen) { Record("Particles_WhiteLineTrail", pen, {}); }
void Particles_GrenadeTrail(CEntity *pen) { Record("Particles_GrenadeTrail", pen, {}); }
void Particles_RocketTrail(CEntity *pen, FLOAT fStretch) { Record("Particles_RocketTrail", pen, {fStretch}); }
void Particles_CannonBall(CEntity *pen, FLOAT fSpeedRatio) { Record("Particles_CannonBall", pen, {fSpeedRatio}); }
void Particles_FirecrackerTrail(CEntity *pen) { Record("Particles_FirecrackerTrail", pen, {}); }
void Particles_Fireball01Trail(CEntity *pen) { Record("Particles_Fireball01Trail", pen, {}); }
void Particles_BombTrail(CEntity *pen) { Record("Particles_BombTrail", pen, {}); }
void Particles_LavaBombTrail(CEntity *pen, FLOAT fSize) { Record("Particles_LavaBombTrail", pen, {fSize}); }
void Particles_LavaTrail(CEntity *pen) { Record("Particles_LavaTrail", pen, {}); }
void Particles_BeastProjectileTrail(CEntity *pen, FLOAT fSize, FLOAT fHeight, INDEX ctParticles) {
  Record("Particles_BeastProjectileTrail", pen, {fSize, fHeight, (FLOAT)ctParticles});
}
void Particles_BeastProjectileDebrisTrail(CEntity *pen, FLOAT fSizeMultiplier) {
  Record("Particles_BeastProjectileDebrisTrail", pen, {fSizeMultiplier});
}
void Particles_BeastBigProjectileTrail(CEntity *pen, FLOAT fSize, FLOAT fZOffset, FLOAT fYOffset, INDEX ctParticles) {
  Record("Particles_BeastBigProjectileTrail", pen, {fSize, fZOffset, fYOffset, (FLOAT)ctParticles});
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
