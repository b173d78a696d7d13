// The fire streams: the flamer's stream, which only collects its sprites for the viewer-local pass so that
// the pieces of one burst draw as one curve in one batch, the flame at its muzzle, a shooter's flame and a
// creature's fire breath. Each is a function of the render time, the ages or times it is given and the
// random tables; nothing is kept between frames but the sprites waiting in the buffer.
#include <Vorlund/Particles/ParticleMath.h>
#include <cmath>

namespace {

using namespace vl::particles;
using vl::TruncToIndex;

constexpr INDEX CT_FLAME_FRAMES = 16;  // the flame atlas is 4 x 4 frames
constexpr INDEX CT_MUZZLE_FLAMES = 64;
constexpr INDEX CT_SHOOTER_SQUARES = 10;
constexpr INDEX CT_BREATH_PUFFS = 32;

FLOAT Now() { return (FLOAT)_pTimer->GetLerpedCurrentTick(); }

void PrepareWhole(CTextureObject &to, ParticleBlendType pbt) {
  Particle_PrepareTexture(&to, pbt);
  Particle_SetTexturePart(512, 512, 0, 0);
}

// From p0 to p1 with the tangent v at both ends.
struct Hermite {
  FLOAT3D he_v0, he_vA, he_vB, he_vC;
  Hermite(const FLOAT3D &v0, const FLOAT3D &v1, const FLOAT3D &vTangent)
      : he_v0(v0), he_vA(vTangent), he_vB((v1 - v0) * 3.0f - vTangent * 3.0f),
        he_vC(vTangent * 2.0f + (v0 - v1) * 2.0f) {}
  FLOAT3D At(FLOAT u) const { return he_v0 + he_vA * u + he_vB * (u * u) + he_vC * (u * u * u); }
};

// The frame of a sprite of that age; an age below 0 (a clock set back) shows the first frame rather than
// a cell outside the atlas.
INDEX FlameFrame(FLOAT fAge) { return std::clamp<INDEX>(TruncToIndex(4.0f * fAge * 4.0f), 0, CT_FLAME_FRAMES - 1); }

// The colour of a shooter's flame at an age: grey when new, warming toward the red it ends in, fading
// out over its last 0.4 s and gone past 1 s.
COLOR ShooterFlameColour(FLOAT fAge) {
  UBYTE ubAlpha = 255;
  if (fAge > 1.0f) ubAlpha = 0;
  else if (fAge > 0.6f) ubAlpha = (UBYTE)TruncToIndex((1.0f - fAge) * 2.5f * 255.0f);
  UBYTE ubR = 192, ubG = 192, ubB = 192;
  if (fAge > 0.95f) {
    ubG = ubB = 0;
  } else if (fAge > 0.4f) {
    const FLOAT fW = (1.0f - fAge) * 1.6666666666666667f;
    ubG = (UBYTE)TruncToIndex(fW * 100.0f + 92.0f);
    ubB = (UBYTE)TruncToIndex(fW * 112.0f + 80.0f);
  }
  return RGBAToColor(ubR, ubG, ubB, ubAlpha);
}

}  // namespace

void Particles_FlameThrower(const CPlacement3D &plEnd, const CPlacement3D &plStart, const FLOAT3D &vDirEnd,
                            const FLOAT3D &, FLOAT fEndElapsed, FLOAT fStartElapsed, INDEX iRndSeed, BOOL) {
  const Hermite he(plStart.pl_PositionVector, plEnd.pl_PositionVector, vDirEnd);
  const GradientRow grColour(texFlameThrowerGradient);
  const FLOAT fStart = fEndElapsed, fEnd = fStartElapsed;
  const FLOAT fStep = 0.1f / 10.0f;
  // Stops once the buffer is full: the rest would be dropped, and from a large age the steps would run far
  // past it (or, where the step no longer changes the age, for ever).
  INDEX n = 0;
  for (FLOAT f = fStart; f >= fEnd && FlameSpriteCount < CT_FLAME_SPRITES; f -= fStep, n++) {
    const INDEX iFrame = FlameFrame(f);
    const FLOAT u = fStart == fEnd ? 1.0f : 1.0f - (fStart - f) / (fStart - fEnd);
    FlameSprite &fs = FlameSpriteBuffer[FlameSpriteCount++];
    fs.fs_iColumn = iFrame % 4;
    fs.fs_iRow = iFrame / 4;
    // The oldest part of the stream wanders and rises.
    fs.fs_vPosition = he.At(u) + RandomPosition(Row((ULONG)iRndSeed, (ULONG)n)) * f + FLOAT3D(0, 2.0f * f * f * f, 0);
    fs.fs_fSize = (f * 0.4f + (6.0f - 0.075f) * 0.6f) * f + 0.075f;
    fs.fs_fAngle = f * 180.0f * Random(n)[0];
    fs.fs_col = grColour.Texel(TruncToIndex(Clamp(f * 1024.0f, 0.0f, 1023.0f)));
  }
}

void Particles_FlameThrowerStart(const CPlacement3D &plPipe, FLOAT fStartTime, FLOAT fStopTime) {
  PrepareWhole(texLavaTrailSmoke, PBT_ADDALPHA);
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, plPipe.pl_OrientationAngle);
  const FLOAT3D vX(m(1, 1), m(2, 1), m(3, 1)), vY(m(1, 2), m(2, 2), m(3, 2)), vZ(m(1, 3), m(2, 3), m(3, 3));
  const FLOAT3D &vMuzzle = plPipe.pl_PositionVector;
  const GradientRow grColour(texFlameThrowerStartGradient);
  const FLOAT tmNow = Now();
  const FLOAT fPower =
      Clamp((tmNow - fStartTime) / 2.0f, 0.0f, 1.0f) * Clamp((fStopTime - tmNow) / 2.0f + 1.0f, 0.0f, 1.0f);
  const INDEX ctFlames = TruncToIndex(CT_MUZZLE_FLAMES * fPower);
  for (INDEX i = 0; i < ctFlames; i++) {
    // Each flame runs a 0.2 s cycle; only those born while the weapon fired (or in the 2 s after) show.
    const FLOAT t = Frac((RandomTime(i) / 10.0f + tmNow) * 5.0f);
    const FLOAT tmBirth = tmNow - t * 0.2f;
    if (!(tmBirth >= fStartTime && tmBirth <= fStopTime + 2.0f)) continue;
    const FLOAT *pf = Random(i);
    const FLOAT3D vPos = vMuzzle + vX * (pf[0] * 0.15f * t) + vY * (pf[1] * 0.15f * t) - vZ * (t * 1.5f);
    const FLOAT fSize = (Random(i + 16)[0] + 0.5f) * 0.04f;
    Particle_RenderSquare(vPos, fSize, t * Random(i + 8)[0] * 360.0f, grColour.Texel(GradientColumn(t)), 1.0f);
  }
  Particle_Flush();
}

void Particles_ShooterFlame(const CPlacement3D &plEnd, const CPlacement3D &plStart, FLOAT fEndElapsed,
                            FLOAT fStartElapsed) {
  PrepareWhole(texFlameThrower02, PBT_ADDALPHA);
  const FLOAT3D &vHead = plEnd.pl_PositionVector, &vTail = plStart.pl_PositionVector;
  for (INDEX i = 0; i < CT_SHOOTER_SQUARES; i++) {
    const FLOAT s = (FLOAT)i / (FLOAT)CT_SHOOTER_SQUARES;
    const FLOAT a = fStartElapsed + (fEndElapsed - fStartElapsed) * s;
    const ULONG k = (ULONG)TruncToIndex(std::floor(a * 8.0f + 0.5f));
    const INDEX r = Row(2u * (ULONG)i * k + 2u);
    const FLOAT *pf = Random(r);
    const FLOAT3D vPos = vTail + (vHead - vTail) * s + FLOAT3D(a * pf[0], a * pf[1] + a * a * 0.25f, a * pf[2]);
    Particle_RenderSquare(vPos, a + 0.05f, a * 180.0f * pf[0], ShooterFlameColour(a), 1.0f);
  }
  Particle_Flush();
}

INDEX Particles_FireBreath(CEntity *, const FLOAT3D &vSource, const FLOAT3D &vTarget, FLOAT tmStart, FLOAT tmStop) {
  PrepareWhole(texFlameThrower01, PBT_ADD);
  const FLOAT3D vFocus = vSource + (vTarget - vSource) * 0.25f;
  const FLOAT tmNow = Now();
  INDEX ctDrawn = 0;
  for (INDEX i = 0; i < CT_BREATH_PUFFS; i++) {
    const FLOAT tmBirth = (FLOAT)i * 0.25f + tmStart + 0.25f * Random(2 * i)[0];
    const FLOAT fAge = tmNow - tmBirth;
    if (!(fAge >= 0.0f && fAge <= 2.0f && tmBirth <= tmStop)) continue;
    const FLOAT t = Frac(fAge / 2.0f);
    const FLOAT3D vPos = Lerp(vSource, vFocus + RandomPosition(i) * 10.0f, t);
    const UBYTE ubV = (UBYTE)TruncToIndex(FadeRatio(t, 0.0f, 1.0f, 0.1f, 0.2f) * 255.0f);
    Particle_RenderSquare(vPos, t * 5.0f + 5.0f, t * (Random(3 * i)[1] + 1.0f) * 360.0f, RGBAToColor(ubV, ubV, ubV, 255),
                          1.0f);
    ctDrawn++;
  }
  Particle_Flush();
  return ctDrawn;
}
