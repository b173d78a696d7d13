// A glow of sprites over a model's surface, the streak of a meteor and a burst of leaves out of a tree.
// Every sprite is a closed-form function of the render time, the interpolated placement or the model's
// points and the random tables; nothing is kept between frames, and the glows spend the shared model points.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using vl::particles::Random;
using vl::particles::Row;
using vl::particles::SurfacePoints;
using vl::particles::TimeBase;

// ---- model glow

// The sprites pulse from half to one and a half times the surface offset, 300 degrees a second.
constexpr FLOAT GLOW_PULSE_DEGREES_PER_SECOND = 300.0f;
// Over its last five seconds the glow blinks out: 1.8 pi radians a second, 4.5 blinks, clear at the end.
constexpr FLOAT GLOW_BLINK_TIME = 5.0f;
constexpr FLOAT GLOW_BLINK_RADIANS_PER_SECOND = 5.654867f;

FLOAT Now() { return (FLOAT)_pTimer->GetLerpedCurrentTick(); }

FLOAT GlowOffset(FLOAT fSurfaceOffset, FLOAT tmNow) {
  return (1.0f - 0.5f * Sin(GLOW_PULSE_DEGREES_PER_SECOND * tmNow)) * fSurfaceOffset;
}

UBYTE GlowAlpha(FLOAT tmEnd, FLOAT tmNow) {
  const FLOAT fLeft = tmEnd - tmNow;
  if (!(fLeft < GLOW_BLINK_TIME)) return 255;
  const FLOAT fA = (0.5f - 0.5f * std::cos(fLeft * GLOW_BLINK_RADIANS_PER_SECOND)) * 255.0f;
  return (UBYTE)Clamp(std::round(fA), 0.0f, 255.0f);
}

// The stride between glowing vertices: a step of at least 1 advances by its whole part, as trunc(i + step)
// does from a whole i; a smaller one (or not a number) would never leave vertex 0, so it counts as 1.
INDEX GlowStride(FLOAT fStep) {
  if (!(fStep >= 1.0f)) return 1;
  return fStep < 2147483648.0f ? (INDEX)fStep : INT_MAX;
}

// A sprite on every stride-th point but the last, sized by the next row's x.
void DrawGlow(SurfacePoints &sp, FLOAT fSize, FLOAT fStep, COLOR col, UBYTE ubAlpha) {
  const std::vector<FLOAT3D> &av = sp.Array();
  const INDEX ctLast = sp.Count() - 1;
  const INDEX iStride = GlowStride(fStep);
  const COLOR colGlow = col | ubAlpha;
  for (INDEX i = 0; i < ctLast; i = i > ctLast - iStride ? ctLast : i + iStride) {
    const FLOAT fR = Random(Row((ULONG)i, 1u))[0];
    Particle_RenderSquare(av[(size_t)i], (1.0f + fR) * fSize, 0.0f, colGlow, 1.0f);
  }
  sp.Flush();
}

// ---- meteor

constexpr FLOAT METEOR_AHEAD = 0.05f, METEOR_LENGTH = 0.125f;  // seconds of the flight
constexpr FLOAT METEOR_WIDTH = 3.0f;
constexpr INDEX METEOR_PART_WIDTH = 1024, METEOR_PART_HEIGHT = 2048;

// ---- leaves

constexpr FLOAT LEAVES_LIFE = 5.0f;
constexpr FLOAT LEAVES_FADE_FROM = 0.8f;  // of the life
constexpr INDEX LEAVES_MOST = 128;
constexpr FLOAT LEAVES_FEWER_PER_DENSITY = 32.0f, LEAVES_DENSEST = 3.0f;
constexpr INDEX LEAF_CELL = 256;
constexpr ULONG LEAF_CELLS = 8;
constexpr FLOAT LEAF_CELL_SCALE = 100.0f;
// The four rows of a leaf: its launch, its start offset, its speed, size and spin, and its colour.
constexpr DOUBLE LEAF_ROW_LAUNCH = 12356.789, LEAF_ROW_OFFSET = 21341.789, LEAF_ROW_MOTION = 52672.789,
                 LEAF_ROW_COLOUR = 83652.458;
constexpr FLOAT LEAF_SPIN_DEGREES = 600.0f;

// The base of a leaf's row: the start time times the scale in double, truncated, kept modulo 2^32 so that
// Row gives trunc(i + product) modulo 1024 for every leaf i. An INDEX would overflow after hours of play
// (83652.458 per second passes 2^31 after about 7 h) and its negative remainder would leave the table.
ULONG LeafBase(FLOAT tmStart, DOUBLE dScale) {
  const DOUBLE d = std::trunc((DOUBLE)tmStart * dScale);
  if (!std::isfinite(d)) return 0;
  const DOUBLE dWrapped = d - std::floor(d / 4294967296.0) * 4294967296.0;
  return dWrapped >= 0.0 && dWrapped < 4294967296.0 ? (ULONG)dWrapped : 0;
}

FLOAT LeavesFade(FLOAT fR) {
  if (!(fR > 0.0f) || !(fR < 1.0f)) return 0.0f;
  if (fR <= LEAVES_FADE_FROM) return 1.0f;
  return Clamp((1.0f - fR) / (1.0f - LEAVES_FADE_FROM), 0.0f, 1.0f);
}

INDEX LeavesCount(FLOAT fDensity) {
  const FLOAT fC = Clamp(LEAVES_DENSEST - fDensity, 0.0f, LEAVES_DENSEST);
  // Not a number leaves the fewest.
  if (!(fC >= 0.0f)) return (INDEX)(LEAVES_MOST - LEAVES_FEWER_PER_DENSITY * LEAVES_DENSEST);
  return (INDEX)((FLOAT)LEAVES_MOST - LEAVES_FEWER_PER_DENSITY * fC);
}

// A colour byte from a value meant to lie in 0..255, truncated; beyond it the nearest end, not a number 0.
// Without a branch: a leaf's hue runs past 255 at random.
UBYTE HSVByte(FLOAT f) { return (UBYTE)vl::particles::TruncFloat(std::min(std::max(f, 0.0f), 255.0f)); }

}  // namespace

void Particles_ModelGlow(CEntity *pen, FLOAT tmEnd, ParticleTexture ptTexture, FLOAT fSize, FLOAT fStep,
                         FLOAT fSurfaceOffset, COLOR col) {
  if (pen == nullptr) return;
  const FLOAT fMip = Particle_GetMipFactor();
  // A hidden model leaves the shared points as they are.
  if (pen->GetModelObject() == nullptr || !pen->GetModelObject()->IsModelVisible(fMip)) return;
  SurfacePoints sp;
  SetupParticleTextureGlow(ptTexture);
  const FLOAT tmNow = Now();
  pen->GetModelVerticesAbsolute(sp.Array(), GlowOffset(fSurfaceOffset, tmNow), fMip);
  DrawGlow(sp, fSize, fStep, col, GlowAlpha(tmEnd, tmNow));
}

void Particles_ModelGlow2(CModelObject *pmo, CPlacement3D plPlacement, FLOAT tmEnd, ParticleTexture ptTexture,
                          FLOAT fSize, FLOAT fStep, FLOAT fSurfaceOffset, COLOR col) {
  if (pmo == nullptr) return;
  SurfacePoints sp;
  SetupParticleTextureGlow(ptTexture);
  const FLOAT tmNow = Now();
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, plPlacement.pl_OrientationAngle);
  pmo->GetModelVertices(sp.Array(), m, plPlacement.pl_PositionVector, GlowOffset(fSurfaceOffset, tmNow), 0.0f);
  DrawGlow(sp, fSize, fStep, col, GlowAlpha(tmEnd, tmNow));
}

void Particles_MeteorTrail(CEntity *pen, FLOAT, FLOAT, const FLOAT3D &vSpeed) {
  if (pen == nullptr) return;
  Particle_PrepareTexture(&texMeteorTrail, PBT_ADD);
  Particle_SetTexturePart(METEOR_PART_WIDTH, METEOR_PART_HEIGHT, 0, 0);
  // From a little behind the meteor to a little ahead of it, the far end worked back from the near one.
  const FLOAT3D vAhead = pen->GetLerpedPlacement().pl_PositionVector + vSpeed * METEOR_AHEAD;
  Particle_RenderLine(vAhead - vSpeed * METEOR_LENGTH, vAhead, METEOR_WIDTH, 0xFFFFFFFFu);
  Particle_Flush();
}

void Particles_Leaves(CEntity *pen, const FLOATaabbox3D &box, const FLOAT3D &, FLOAT fDensity, FLOAT fSpeed,
                      const FLOAT3D &vPushDirection, FLOAT fPushFactor, FLOAT tmStart, COLOR col) {
  if (pen == nullptr) return;
  const FLOAT fT = (FLOAT)(_pTimer->GetLerpedCurrentTick() - (DOUBLE)tmStart);
  const FLOAT3D vP = pen->GetLerpedPlacement().pl_PositionVector;
  const FLOAT3D vS = box.Size();
  UBYTE ubH, ubS, ubV;
  ColorToHSV(col, ubH, ubS, ubV);
  const INDEX ctLeaves = LeavesCount(fDensity);
  const UBYTE ubAlpha = HSVByte(255.0f * LeavesFade(fT / LEAVES_LIFE));
  const FLOAT3D vPush = vPushDirection * (fT * fT * fPushFactor);
  const ULONG ulCell = TimeBase(tmStart, LEAF_CELL_SCALE);
  const ULONG ulLaunch = LeafBase(tmStart, LEAF_ROW_LAUNCH), ulOffset = LeafBase(tmStart, LEAF_ROW_OFFSET),
              ulMotion = LeafBase(tmStart, LEAF_ROW_MOTION), ulColour = LeafBase(tmStart, LEAF_ROW_COLOUR);
  // Each launch's upward part is at least 1.5, so its length needs none of Normalize's guards, and one
  // division makes it unit long and gives it its speed. Worked out for every leaf before any is drawn, the
  // roots and divisions of one leaf do not wait on those of the last.
  FLOAT afLaunch[LEAVES_MOST];
  for (INDEX i = 0; i < ctLeaves; i++) {
    const FLOAT *pfA = Random(Row(ulLaunch, (ULONG)i)), *pfC = Random(Row(ulMotion, (ULONG)i));
    const FLOAT fX = 2.0f * pfA[0], fY = 3.0f * (pfA[1] + 1.0f), fZ = 2.0f * pfA[2];
    afLaunch[i] = fSpeed * (0.25f * pfC[0] + 1.0f) / std::sqrt(fX * fX + fY * fY + fZ * fZ);
  }
  Particle_PrepareTexture(&texTreeSpill01, PBT_BLEND);
  for (INDEX i = 0; i < ctLeaves; i++) {
    vl::particles::SelectFrame(LEAF_CELL, (ulCell & (LEAF_CELLS - 1)) + (ULONG)i, LEAF_CELLS);
    const FLOAT *pfA = Random(Row(ulLaunch, (ULONG)i)), *pfB = Random(Row(ulOffset, (ULONG)i)),
                *pfC = Random(Row(ulMotion, (ULONG)i)), *pfD = Random(Row(ulColour, (ULONG)i));
    const FLOAT3D vW = FLOAT3D(2.0f * pfA[0], 3.0f * (pfA[1] + 1.0f), 2.0f * pfA[2]) * afLaunch[i];
    const FLOAT3D vO(vS(1) * 0.6f * pfB[0], vS(2) * (0.4f * pfB[1] + 0.6f), vS(3) * 0.6f * pfB[2]);
    const COLOR colLeaf = HSVToColor(HSVByte((0.125f * pfD[1] + 1.0f) * (FLOAT)ubH),
                                     HSVByte((0.125f * pfD[2] + 1.0f) * (FLOAT)ubS),
                                     HSVByte((1.0f - 0.25f * (pfD[2] + 0.5f)) * (FLOAT)ubV)) |
                          ubAlpha;
    Particle_RenderSquare(vP + vO + vW * fT + vPush, (pfC[0] + 1.0f) * 0.5f, fT * pfC[1] * LEAF_SPIN_DEGREES,
                          colLeaf, 1.0f);
  }
  Particle_Flush();
}
