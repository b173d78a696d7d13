// A glow of sprites over a model's surface, the streak of a meteor and a burst of leaves out of a tree.
// Every sprite is a closed-form function of the render time, the interpolated placement or the model's
// points and the random tables; nothing is kept between frames, and the glows spend the shared model points.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <algorithm>
#include <climits>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
UBYTE HSVByte(FLOAT f) {
#if defined(__SSE__)
  // The vector unit's max and min are std::max(f, 0) and std::min(f, 255) to the bit, not a number kept,
  // where the compiler would branch on each.
  const __m128 vF = _mm_min_ss(_mm_set_ss(255.0f), _mm_max_ss(_mm_set_ss(0.0f), _mm_set_ss(f)));
  return (UBYTE)_mm_cvttss_si32(vF);
#else
  return (UBYTE)vl::particles::TruncFloat(std::min(std::max(f, 0.0f), 255.0f));
#endif
}

// What one call's leaves share, and what each is drawn with.
struct LeafFrame {
  FLOAT3D lf_vBase, lf_vSize, lf_vPush;
  FLOAT lf_fSpeed, lf_fT;
  ULONG lf_ulLaunch, lf_ulOffset, lf_ulMotion;
};
struct Leaf {
  FLOAT3D l_vPosition;
  FLOAT l_fSize, l_fAngle;
  COLOR l_col;
};

Leaf PlaceLeaf(const LeafFrame &lf, INDEX i) {
  const FLOAT *pfA = Random(Row(lf.lf_ulLaunch, (ULONG)i)), *pfB = Random(Row(lf.lf_ulOffset, (ULONG)i)),
              *pfC = Random(Row(lf.lf_ulMotion, (ULONG)i));
  const FLOAT fX = 2.0f * pfA[0], fY = 3.0f * (pfA[1] + 1.0f), fZ = 2.0f * pfA[2];
  const FLOAT fLaunch = lf.lf_fSpeed * (0.25f * pfC[0] + 1.0f) / std::sqrt(fX * fX + fY * fY + fZ * fZ);
  const FLOAT3D vW = FLOAT3D(fX, fY, fZ) * fLaunch;
  const FLOAT3D &vS = lf.lf_vSize;
  const FLOAT3D vO(vS(1) * 0.6f * pfB[0], vS(2) * (0.4f * pfB[1] + 0.6f), vS(3) * 0.6f * pfB[2]);
  return {.l_vPosition = lf.lf_vBase + vO + vW * lf.lf_fT + lf.lf_vPush,
          .l_fSize = (pfC[0] + 1.0f) * 0.5f,
          .l_fAngle = lf.lf_fT * pfC[1] * LEAF_SPIN_DEGREES,
          .l_col = 0};
}

#if defined(__SSE__)
// PlaceLeaf for leaves i to i + 3, each lane the same operations in the same order.
void PlaceFourLeaves(const LeafFrame &lf, INDEX i, Leaf *pl) {
  const FLOAT *apfA[4], *apfB[4], *apfC[4];
  for (INDEX l = 0; l < 4; l++) {
    apfA[l] = Random(Row(lf.lf_ulLaunch, (ULONG)(i + l)));
    apfB[l] = Random(Row(lf.lf_ulOffset, (ULONG)(i + l)));
    apfC[l] = Random(Row(lf.lf_ulMotion, (ULONG)(i + l)));
  }
  const auto Lanes = [](const FLOAT *const *apf, int k) { return _mm_setr_ps(apf[0][k], apf[1][k], apf[2][k], apf[3][k]); };
  const auto All = [](FLOAT f) { return _mm_set1_ps(f); };
  const __m128 vOne = All(1.0f), vT = All(lf.lf_fT);
  const __m128 vX = _mm_mul_ps(All(2.0f), Lanes(apfA, 0)), vY = _mm_mul_ps(All(3.0f), _mm_add_ps(Lanes(apfA, 1), vOne)),
               vZ = _mm_mul_ps(All(2.0f), Lanes(apfA, 2));
  const __m128 vLength =
      _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(vX, vX), _mm_mul_ps(vY, vY)), _mm_mul_ps(vZ, vZ)));
  const __m128 vC0 = Lanes(apfC, 0);
  const __m128 vLaunch =
      _mm_div_ps(_mm_mul_ps(All(lf.lf_fSpeed), _mm_add_ps(_mm_mul_ps(All(0.25f), vC0), vOne)), vLength);
  const FLOAT3D &vS = lf.lf_vSize;
  const __m128 avW[3] = {_mm_mul_ps(vX, vLaunch), _mm_mul_ps(vY, vLaunch), _mm_mul_ps(vZ, vLaunch)};
  const __m128 avO[3] = {
      _mm_mul_ps(All(vS(1) * 0.6f), Lanes(apfB, 0)),
      _mm_mul_ps(All(vS(2)), _mm_add_ps(_mm_mul_ps(All(0.4f), Lanes(apfB, 1)), All(0.6f))),
      _mm_mul_ps(All(vS(3) * 0.6f), Lanes(apfB, 2)),
  };
  alignas(16) FLOAT afOut[5][4];
  for (int k = 0; k < 3; k++) {
    const __m128 vSum = _mm_add_ps(_mm_add_ps(_mm_add_ps(All(lf.lf_vBase.vector[k]), avO[k]), _mm_mul_ps(avW[k], vT)),
                                   All(lf.lf_vPush.vector[k]));
    _mm_store_ps(afOut[k], vSum);
  }
  _mm_store_ps(afOut[3], _mm_mul_ps(_mm_add_ps(vC0, vOne), All(0.5f)));
  _mm_store_ps(afOut[4], _mm_mul_ps(_mm_mul_ps(vT, Lanes(apfC, 1)), All(LEAF_SPIN_DEGREES)));
  for (INDEX l = 0; l < 4; l++) {
    pl[l] = {.l_vPosition = FLOAT3D(afOut[0][l], afOut[1][l], afOut[2][l]),
             .l_fSize = afOut[3][l],
             .l_fAngle = afOut[4][l],
             .l_col = 0};
  }
}
#endif

#if defined(__SSE2__)
// HSVByte of the hue, saturation and value of leaves i to i + 3, lane by lane the same operations.
void FourHSVBytes(ULONG ulColour, INDEX i, UBYTE ubH, UBYTE ubS, UBYTE ubV, UBYTE *pubH, UBYTE *pubS, UBYTE *pubV) {
  const FLOAT *apfD[4];
  for (INDEX l = 0; l < 4; l++) apfD[l] = Random(Row(ulColour, (ULONG)(i + l)));
  const __m128 vD1 = _mm_setr_ps(apfD[0][1], apfD[1][1], apfD[2][1], apfD[3][1]),
               vD2 = _mm_setr_ps(apfD[0][2], apfD[1][2], apfD[2][2], apfD[3][2]);
  const __m128 vOne = _mm_set1_ps(1.0f), vEighth = _mm_set1_ps(0.125f);
  const auto Bytes = [](__m128 vF, UBYTE *pub) {
    alignas(16) INDEX ai[4];
    _mm_store_si128((__m128i *)ai, _mm_cvttps_epi32(_mm_min_ps(_mm_set1_ps(255.0f), _mm_max_ps(_mm_setzero_ps(), vF))));
    for (INDEX l = 0; l < 4; l++) pub[l] = (UBYTE)ai[l];
  };
  Bytes(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(vEighth, vD1), vOne), _mm_set1_ps((FLOAT)ubH)), pubH);
  Bytes(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(vEighth, vD2), vOne), _mm_set1_ps((FLOAT)ubS)), pubS);
  Bytes(_mm_mul_ps(_mm_sub_ps(vOne, _mm_mul_ps(_mm_set1_ps(0.25f), _mm_add_ps(vD2, _mm_set1_ps(0.5f)))),
                   _mm_set1_ps((FLOAT)ubV)),
        pubV);
}
#endif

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
  // division makes it unit long and gives it its speed. Every leaf is worked out before any is drawn, four
  // at a time in the vector unit, whose roots, quotients, products and sums are rounded as the scalar ones
  // in the same order: the draws then wait on no arithmetic.
  Leaf aLeaves[LEAVES_MOST];
  const LeafFrame lf{.lf_vBase = vP, .lf_vSize = vS, .lf_vPush = vPush, .lf_fSpeed = fSpeed, .lf_fT = fT,
                     .lf_ulLaunch = ulLaunch, .lf_ulOffset = ulOffset, .lf_ulMotion = ulMotion};
  INDEX i = 0;
#if defined(__SSE__)
  for (; i + 4 <= ctLeaves; i += 4) PlaceFourLeaves(lf, i, aLeaves + i);
#endif
  for (; i < ctLeaves; i++) aLeaves[i] = PlaceLeaf(lf, i);
  // The bytes first and then the conversions, which then wait on nothing but each other.
  UBYTE aubH[LEAVES_MOST], aubS[LEAVES_MOST], aubV[LEAVES_MOST];
  i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= ctLeaves; i += 4) FourHSVBytes(ulColour, i, ubH, ubS, ubV, aubH + i, aubS + i, aubV + i);
#endif
  for (; i < ctLeaves; i++) {
    const FLOAT *pfD = Random(Row(ulColour, (ULONG)i));
    aubH[i] = HSVByte((0.125f * pfD[1] + 1.0f) * (FLOAT)ubH);
    aubS[i] = HSVByte((0.125f * pfD[2] + 1.0f) * (FLOAT)ubS);
    aubV[i] = HSVByte((1.0f - 0.25f * (pfD[2] + 0.5f)) * (FLOAT)ubV);
  }
  for (i = 0; i < ctLeaves; i++) aLeaves[i].l_col = HSVToColor(aubH[i], aubS[i], aubV[i]) | ubAlpha;
  Particle_PrepareTexture(&texTreeSpill01, PBT_BLEND);
  for (i = 0; i < ctLeaves; i++) {
    const Leaf &l = aLeaves[i];
    vl::particles::SelectFrame(LEAF_CELL, (ulCell & (LEAF_CELLS - 1)) + (ULONG)i, LEAF_CELLS);
    Particle_RenderSquare(l.l_vPosition, l.l_fSize, l.l_fAngle, l.l_col, 1.0f);
  }
  Particle_Flush();
}
