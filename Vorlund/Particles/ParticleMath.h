#pragma once
// What the renderers share: the fade across a range, the rows of the random tables, the frames of a
// texture strip and the reading of gradients. Renderers run for every entity every frame for as long as
// a level plays, so every conversion here is defined for any entity ID and any time.
#include <Vorlund/Common/Truncate.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Particles/TurnSines.h>
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// The fade of a value across a range: 0 at or outside lo and hi; within it, rising over the first
// fraction a of the range and falling over the last fraction b, 1 between.
inline FLOAT FadeRatio(FLOAT fValue, FLOAT fLow, FLOAT fHigh, FLOAT fFadeIn, FLOAT fFadeOut) {
  if (!(fValue > fLow) || !(fValue < fHigh)) return 0.0f;
  const FLOAT fQ = (fValue - fLow) / (fHigh - fLow);
  if (fQ < fFadeIn) return Clamp(fQ / fFadeIn, 0.0f, 1.0f);
  if (fQ > 1.0f - fFadeOut) return Clamp((1.0f - fQ) / fFadeOut, 0.0f, 1.0f);
  return 1.0f;
}

// The points a surface renderer gathers (the same array Particles.h declares; this header comes first).
VL_API extern std::vector<FLOAT3D> ParticleModelVertices;

namespace vl::particles {

static_assert((CT_PARTICLE_RANDOM & (CT_PARTICLE_RANDOM - 1)) == 0, "rows are taken by masking");

// The row of the random tables for a base plus a particle number. The sum is an unsigned 32-bit number
// that wraps (an entity ID near the top of its range plus a time base), and the row is its non-negative
// remainder, so no index ever leaves the tables.
constexpr INDEX Row(ULONG ulBase, ULONG ulParticle = 0) {
  return (INDEX)((ulBase + ulParticle) & (ULONG)(CT_PARTICLE_RANDOM - 1));
}
// The base of a start time: the time times a constant, both single precision, truncated to an INDEX (the
// smallest INDEX once the product no longer fits, after hours of play) and taken as unsigned.
inline ULONG TimeBase(FLOAT tm, FLOAT fScale) { return (ULONG)vl::TruncToIndex(tm * fScale); }
// A float truncated as an integer and taken as unsigned, for sums that wrap.
inline ULONG TruncToUnsigned(FLOAT f) { return (ULONG)vl::TruncToIndex(f); }

// vl::TruncToIndex of a float without going through double: no float lies strictly between the smallest
// INDEX and one below it, so the two tests agree. The processor's own conversion answers the smallest INDEX
// out of range and for not a number, without a test: renderers truncate several times a particle.
inline INDEX TruncFloat(FLOAT f) {
#if defined(__SSE__)
  return (INDEX)_mm_cvtt_ss2si(_mm_set_ss(f));
#else
  return f >= -2147483648.0f && f < 2147483648.0f ? (INDEX)f : INT_MIN;
#endif
}

// u / 255 for every byte u, exactly as the division gives it: read for every texel a renderer samples.
inline constexpr auto BYTE_FRACTIONS = [] {
  std::array<FLOAT, 256> af{};
  for (INDEX u = 0; u < 256; u++) af[(size_t)u] = (FLOAT)u / 255.0f;
  return af;
}();

inline const FLOAT *Random(INDEX iRow) { return ParticleRandomPositions[iRow & (CT_PARTICLE_RANDOM - 1)]; }
inline FLOAT3D RandomPosition(INDEX iRow) {
  const FLOAT *pf = Random(iRow);
  return FLOAT3D(pf[0], pf[1], pf[2]);
}
inline FLOAT RandomTime(INDEX iRow) { return ParticleRandomTimes[iRow & (CT_PARTICLE_RANDOM - 1)]; }

// x - trunc(x): the fraction of a cycle, negative for a negative x.
inline FLOAT Frac(FLOAT f) { return f - std::trunc(f); }
// The same fraction (save that -0 stays -0), and the nearest INDEX to a float (halves away from 0, as
// vl::TruncToIndex takes std::round of it), in steps without a call or a branch, so that a loop over many
// particles runs several at a time. A float's size is told by its bits and what an INDEX cannot hold is
// masked to 0 before it is converted: tests and choices of floats around a conversion would be branches.
inline ULONG MagnitudeBelow(FLOAT f, ULONG ulLimitBits) {
  return 0u - (ULONG)((std::bit_cast<ULONG>(f) & 0x7FFFFFFFu) < ulLimitBits);
}
inline FLOAT MaskedFloat(FLOAT f, ULONG ulMask) { return std::bit_cast<FLOAT>(std::bit_cast<ULONG>(f) & ulMask); }
constexpr ULONG BITS_2_23 = 0x4B000000u, BITS_2_31 = 0x4F000000u;
inline FLOAT FracInSteps(FLOAT f) {
  // From 2^23 on a float is whole (its fraction 0); infinities and NaN give NaN.
  const ULONG ulSmall = MagnitudeBelow(f, BITS_2_23);
  const FLOAT fWhole = (FLOAT)(INDEX)MaskedFloat(f, ulSmall);
  return f - std::bit_cast<FLOAT>((std::bit_cast<ULONG>(fWhole) & ulSmall) | (std::bit_cast<ULONG>(f) & ~ulSmall));
}
inline INDEX NearestInSteps(FLOAT f) {
  // -2^31 itself converts to the smallest INDEX, the answer beyond the range and for NaN.
  const ULONG ulFits = MagnitudeBelow(f, BITS_2_31);
  const FLOAT fHeld = MaskedFloat(f, ulFits);
  const INDEX i = (INDEX)fHeld;
  // Exact: below 2^23 the truncation is 0 or within a factor of two of f, and beyond it f is whole.
  const FLOAT fRest = fHeld - (FLOAT)i;
  const INDEX iNearest = i + (INDEX)(fRest >= 0.5f) - (INDEX)(fRest <= -0.5f);
  return (INDEX)(((ULONG)iNearest & ulFits) | ((ULONG)INT_MIN & ~ulFits));
}
// Exactly p at 0 and q at 1, between them along the line.
inline FLOAT3D Lerp(const FLOAT3D &p, const FLOAT3D &q, FLOAT t) {
  if (t == 0.0f) return p;
  if (t == 1.0f) return q;
  return p + (q - p) * t;
}
// The low byte of a value truncated to an integer.
inline UBYTE LowByte(FLOAT f) { return (UBYTE)(vl::TruncToIndex(f) & 0xFF); }
// A particle's own colour times the colour an effect gives; white, the usual one, changes nothing.
inline COLOR Tinted(COLOR colOwn, COLOR col) { return col == 0xFFFFFFFFu ? colOwn : MulColors(colOwn, col); }
// The component-by-component product of a motion and a stretch.
inline FLOAT3D Stretched(const FLOAT3D &v, const FLOAT3D &vStretch) {
  return FLOAT3D(v(1) * vStretch(1), v(2) * vStretch(2), v(3) * vStretch(3));
}

// Frame n of a strip of square frames of that size side by side; the frame number wraps over the strip.
inline void SelectFrame(INDEX iFrameSize, ULONG ulFrame, ULONG ctFrames) {
  Particle_SetTexturePart(iFrameSize, iFrameSize, (INDEX)(ulFrame % ctFrames), 0);
}

// The gradient column of a fraction 0..1 of a particle's life: 1024 columns, the last one at 1 and beyond.
inline INDEX GradientColumn(FLOAT fRatio) { return vl::TruncToIndex(std::min(fRatio * 1024.0f, 1023.0f)); }

// A row of a gradient or flow map (the first unless told), which the library keeps readable while it is
// started, read as GetTexel reads it (columns, and rows, wrap round the size) without a call per texel:
// renderers read it for every particle of every frame. A map the library has not loaded (a renderer called
// before its start, or after its end) reads as one white texel.
class GradientRow {
public:
  // The map is looked up once: a renderer with a short list of particles opens a row or more every call.
  explicit GradientRow(const CTextureObject &to, INDEX iRow = 0) : GradientRow(to.GetData(), iRow) {}
  COLOR Texel(INDEX iColumn) const {
    const UBYTE *pub = gr_pub + 4 * (size_t)Wrap(iColumn);
    return RGBAToColor(pub[0], pub[1], pub[2], pub[3]);
  }
  UBYTE Alpha(INDEX iColumn) const { return gr_pub[4 * (size_t)Wrap(iColumn) + 3]; }

private:
  GradientRow(const CTextureData *ptd, INDEX iRow)
      : gr_pub(ptd != nullptr ? reinterpret_cast<const UBYTE *>(ptd->GetRowPointer(iRow)) : _aubWhite),
        gr_ctWidth(ptd != nullptr ? std::max<INDEX>(ptd->GetWidth(), 1) : 1),
        gr_bMasked((gr_ctWidth & (gr_ctWidth - 1)) == 0) {}
  static constexpr UBYTE _aubWhite[4] = {255, 255, 255, 255};
  const UBYTE *gr_pub;  // red, green, blue and alpha bytes per texel
  INDEX gr_ctWidth;
  BOOL gr_bMasked;  // a power of two wide
  INDEX Wrap(INDEX i) const {
    // The maps' usual widths wrap by a mask, without a division a texel, nor a test of the column (which
    // columns a renderer reads is often a random pick per particle).
    if (gr_bMasked) return (INDEX)((ULONG)i & (ULONG)(gr_ctWidth - 1));
    if ((ULONG)i < (ULONG)gr_ctWidth) return i;
    const INDEX iRest = i % gr_ctWidth;
    return iRest < 0 ? iRest + gr_ctWidth : iRest;
  }
};

// Column i (1 to 3) of a rotation: that axis in world space.
inline FLOAT3D Column(const FLOATmatrix3D &m, INDEX i) { return FLOAT3D(m(1, i), m(2, i), m(3, i)); }

// The axes of an entity's rotation: its X, Y and Z in world space.
struct EntityAxes {
  FLOAT3D ea_vX, ea_vY, ea_vZ;
  explicit EntityAxes(const CEntity &en) {
    const FLOATmatrix3D &m = en.GetRotationMatrix();
    ea_vX = Column(m, 1);
    ea_vY = Column(m, 2);
    ea_vZ = Column(m, 3);
  }
};

// ---- the points of a model's surface

// The shared model points belong to one renderer for the length of its call: they start empty and,
// whichever way the renderer returns, are spent (the count back to 0, the memory kept for the next).
class SurfacePoints {
public:
  SurfacePoints() { ParticleModelVertices.clear(); }
  ~SurfacePoints() { ParticleModelVertices.clear(); }
  SurfacePoints(const SurfacePoints &) = delete;
  SurfacePoints &operator=(const SurfacePoints &) = delete;
  std::vector<FLOAT3D> &Array() { return ParticleModelVertices; }
  INDEX Count() const { return (INDEX)ParticleModelVertices.size(); }
  // The last thing a renderer does: the points are spent before the batch is drawn.
  void Flush() {
    ParticleModelVertices.clear();
    Particle_Flush();
  }
};

// The step between the vertices that get a sprite at a mip factor: every one up close, every m-th further
// off (a fraction kept, so 1.5 takes vertices 0, 1, 3, 4, ...).
inline FLOAT MipStep(FLOAT fMipFactor) { return fMipFactor > 1.0f ? fMipFactor : 1.0f; }

// Vertices 0, step, 2 step, ... below the count, each index the truncated multiple: fn(index, vertex).
template <class Fn> void ForEveryStep(const std::vector<FLOAT3D> &av, FLOAT fStep, Fn &&fn) {
  const FLOAT fCount = (FLOAT)av.size();
  for (INDEX k = 0;; k++) {
    // The first vertex even at a step no float multiple reaches.
    const FLOAT fV = k == 0 ? 0.0f : (FLOAT)k * fStep;
    if (!(fV < fCount)) return;
    const INDEX iV = (INDEX)fV;
    fn(iV, av[(size_t)iV]);
  }
}

}  // namespace vl::particles
