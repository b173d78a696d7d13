#pragma once
// What every afterburner flame reads of its gradient map: the map a caller's number picks and the rows the
// flame's colours and sizes come from. The trail behind a moving entity and the one a timed effect runs
// both take them from here.
#include <Vorlund/Particles/ParticleMath.h>

namespace vl::particles {

constexpr INDEX CT_AFTERBURNER_POSITIONS = 32;
constexpr INDEX CT_GRADIENT_TEXELS = 256;

// 1 the blue map, 2 the meteor's, any other number the default one.
VL_API const CTextureObject &AfterBurnerGradient(INDEX iGradient);

// A scalar row: the red of its first 256 texels as 0..1, as the engine's FetchRow gives it, read through
// the row the engine keeps rather than texel by texel; a map the library has not loaded reads as 1.
inline void FetchScalarRow(const CTextureObject &to, INDEX iRow, FLOAT (&af)[CT_GRADIENT_TEXELS]) {
  const GradientRow gr(to, iRow);
  for (INDEX u = 0; u < CT_GRADIENT_TEXELS; u++) af[u] = (FLOAT)(gr.Texel(u) >> 24) * (1.0f / 255.0f);
}

// The rows of one map: colours read in place, sizes fetched into the caller's frame.
struct AfterBurnerRows {
  static constexpr INDEX HEAD_COLOUR = 0, SECOND_COLOUR = 1, FIRST_COLOUR = 2;
  static constexpr INDEX HEAD_SIZE = 4, SECOND_SIZE = 8, FIRST_SIZE = 12;
  GradientRow abr_grHead, abr_grSecond, abr_grFirst;
  FLOAT abr_afHead[CT_GRADIENT_TEXELS];
  FLOAT abr_afSecond[CT_GRADIENT_TEXELS];
  FLOAT abr_afFirst[CT_GRADIENT_TEXELS];
  // The rocket motor has no head: its rows are left unread.
  AfterBurnerRows(const CTextureObject &to, BOOL bHead)
      : abr_grHead(to, HEAD_COLOUR), abr_grSecond(to, SECOND_COLOUR), abr_grFirst(to, FIRST_COLOUR) {
    if (bHead) FetchScalarRow(to, HEAD_SIZE, abr_afHead);
    FetchScalarRow(to, SECOND_SIZE, abr_afSecond);
    FetchScalarRow(to, FIRST_SIZE, abr_afFirst);
  }
  // The column of a fraction 0..1 of the flame's life, truncated; anything else stays on the row.
  static INDEX Column(FLOAT fRatio) {
    return std::clamp(vl::TruncToIndex(fRatio * (FLOAT)(CT_GRADIENT_TEXELS - 1)), (INDEX)0, CT_GRADIENT_TEXELS - 1);
  }
};

}  // namespace vl::particles
