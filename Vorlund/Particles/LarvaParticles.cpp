// Three small effects: the larva's red laser beam between two points with a glow at each end, the column of
// smoke puffs a damaged battery of the larva's wall gives off, and the thin yellow residue a sniper shot
// leaves along its path. Every primitive is a closed-form function of the render time, the points given,
// the entity's interpolated placement and ID and the random tables; nothing is kept between frames.
#include <Vorlund/Particles/EffectCalls.h>
#include <algorithm>

namespace {

using vl::particles::Frac;
using vl::particles::Random;
using vl::particles::RandomTime;
using vl::particles::Row;

constexpr INDEX WHOLE_PART = 512;

// The laser: two lines split 2.5 units short of the target, and a glow square at each end.
constexpr FLOAT LASER_SPLIT = 2.5f, LASER_WIDTH = 0.5f, LASER_GLOW = 0.5f;
const COLOR LASER_RED = RGBAToColor(255, 0, 0, 255);

// The puffs: 22 to 30 of them by the source's place; each rises for its period from twice the offset,
// coloured from a random column of the smoke's gradient and faded by its column of its rise.
constexpr INDEX MIN_PUFFS = 22;
constexpr FLOAT PUFF_COUNT_SPREAD = 8.0f;
constexpr FLOAT PUFF_HASH_X = 2343.1123f, PUFF_HASH_Y = 3251.16732f, PUFF_HASH_Z = 2761.6323f;
constexpr FLOAT PUFF_RISE = 0.8f, PUFF_RISE_SPREAD = 0.1f, PUFF_RISE_SLOWING = 0.25f;
constexpr FLOAT PUFF_BASE_SPEED = 25.0f;
constexpr FLOAT PUFF_START_SIZE = 0.25f;
constexpr FLOAT PUFF_ALPHA = 0.75f;
constexpr INDEX PUFF_PART = 1024;
constexpr INDEX CT_SMOKE_COLUMNS = 1024;

// The residue: its whole line, then 22 short segments between the points at 255 i / 24 over 255 of the way,
// every line drawn twice.
constexpr INDEX CT_RESIDUE_STEPS = 24;
constexpr FLOAT RESIDUE_WIDTH = 0.05f;
const COLOR RESIDUE_YELLOW = RGBAToColor(255, 255, 0, 255);

// A column of the smoke's gradient of a fraction 0..1, the last one at 1.
inline INDEX SmokeColumn(FLOAT fRatio) {
  return vl::particles::TruncFloat(std::min(fRatio * (FLOAT)CT_SMOKE_COLUMNS, (FLOAT)(CT_SMOKE_COLUMNS - 1)));
}

}  // namespace

void Particles_DavidorLarvaLaser(CEntity *, const FLOAT3D &vSource, const FLOAT3D &vTarget) {
  Particle_PrepareTexture(&texLarvaLaser, PBT_ADD);
  Particle_SetTexturePart(WHOLE_PART, WHOLE_PART, 0, 0);
  const FLOAT3D vBack = vSource - vTarget;
  const FLOAT fLength = vBack.Length();
  // A beam from a point to itself has no direction to split along: only its glows show.
  if (fLength > 0.0f) {
    const FLOAT3D vSplit = vTarget + vBack / fLength * LASER_SPLIT;
    Particle_RenderLine(vSource, vSplit, LASER_WIDTH, LASER_RED);
    Particle_RenderLine(vSplit, vTarget, LASER_WIDTH, LASER_RED);
  }
  Particle_Flush();
  Particle_PrepareTexture(&texWater, PBT_ADDALPHA);
  Particle_SetTexturePart(WHOLE_PART, WHOLE_PART, 0, 0);
  Particle_RenderSquare(vSource, LASER_GLOW, 0.0f, LASER_RED, 1.0f);
  Particle_RenderSquare(vTarget, LASER_GLOW, 0.0f, LASER_RED, 1.0f);
  Particle_Flush();
}

void Particles_Smoke(CEntity *pen, const FLOAT3D &vOffset, INDEX, FLOAT fPeriod, FLOAT fSpread, FLOAT fSize,
                     FLOAT fSpeed) {
  const vl::particles::EntityAxes ea(*pen);
  const FLOAT3D vOffsetAbs = ea.ea_vX * vOffset(1) + ea.ea_vY * vOffset(2) + ea.ea_vZ * vOffset(3);
  const FLOAT3D vSource = pen->GetLerpedPlacement().pl_PositionVector + vOffsetAbs;
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  // The count hashes the source's place; the sum wraps and its row is never negative.
  const ULONG ulHash = vl::particles::TruncToUnsigned(PUFF_HASH_X * vSource(1) + PUFF_HASH_Y * vSource(2) +
                                                      PUFF_HASH_Z * vSource(3));
  const INDEX ctPuffs = MIN_PUFFS + vl::TruncToIndex(PUFF_COUNT_SPREAD * (Random(Row(pen->en_ulID, ulHash))[0] + 0.5f));
  const vl::particles::GradientRow grSmoke(texChimneySmokeGradient);
  Particle_PrepareTexture(&texChimneySmoke, PBT_BLEND);
  Particle_SetTexturePart(PUFF_PART, PUFF_PART, 0, 0);
  for (INDEX i = 0; i < ctPuffs; i++) {
    const FLOAT *pfR = Random(Row(pen->en_ulID, (ULONG)i));
    const FLOAT t = Frac((tmNow + RandomTime(i)) / fPeriod);
    const FLOAT3D vDrift(fSpread * pfR[0], (PUFF_RISE_SPREAD * pfR[1] + PUFF_RISE) * (1.0f - PUFF_RISE_SLOWING * t),
                         fSpread * pfR[2]);
    const FLOAT fPuffSpeed = (pfR[0] + 0.5f) * fSpeed + PUFF_BASE_SPEED;
    // The offset counts twice: once in the source, once more here.
    const FLOAT3D v = vSource + vOffsetAbs + vDrift * (t * fPuffSpeed);
    const COLOR colTint = grSmoke.Texel(SmokeColumn(pfR[2] + 0.5f));
    const UBYTE ubAlpha = (UBYTE)vl::TruncToIndex(PUFF_ALPHA * (FLOAT)grSmoke.Alpha(SmokeColumn(t)));
    Particle_RenderSquare(v, PUFF_START_SIZE * fSize + (pfR[1] + 0.5f) * fSize * t, 360.0f * pfR[0] + 360.0f * pfR[1] * t,
                          (colTint & 0xFFFFFF00u) | ubAlpha, 1.0f);
  }
  Particle_Flush();
}

void Particles_SniperResidue(CEntity *, const FLOAT3D &vStart, const FLOAT3D &vEnd) {
  Particle_PrepareTexture(&texLightning, PBT_ADDALPHA);
  Particle_SetTexturePart(WHOLE_PART, WHOLE_PART, 0, 0);
  FLOAT3D vA = vStart, vB = vEnd;
  for (INDEX i = 1; i < CT_RESIDUE_STEPS; i++) {
    Particle_RenderLine(vA, vB, RESIDUE_WIDTH, RESIDUE_YELLOW);
    Particle_RenderLine(vA, vB, RESIDUE_WIDTH, RESIDUE_YELLOW);
    // The share of the way in whole 255ths, the division of whole numbers first.
    const FLOAT f = (FLOAT)(255 * i / CT_RESIDUE_STEPS) / 255.0f;
    vA = vB;
    vB = vl::particles::Lerp(vStart, vEnd, f);
  }
  Particle_Flush();
}
