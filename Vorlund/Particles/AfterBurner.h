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

// The rows of one map the trail's and the motor's sprite pairs read, in place: colours as the texels'
// bytes reversed, sizes as the red of a texel over 255, as the engine's FetchRow gives them, without
// copying the rows a call.
struct FlameRows {
  static constexpr INDEX SECOND_COLOUR = 1, FIRST_COLOUR = 2, SECOND_SIZE = 8, FIRST_SIZE = 12;
  GradientRow fr_grSecond, fr_grFirst, fr_grSecondSize, fr_grFirstSize;
  explicit FlameRows(const CTextureObject &to)
      : fr_grSecond(to, SECOND_COLOUR), fr_grFirst(to, FIRST_COLOUR), fr_grSecondSize(to, SECOND_SIZE),
        fr_grFirstSize(to, FIRST_SIZE) {}
  // A size row's value at a column; a map the library has not loaded reads as 1.
  static FLOAT Scalar(const GradientRow &gr, INDEX gi) { return (FLOAT)(gr.Texel(gi) >> 24) / 255.0f; }
  COLOR FirstColour(INDEX gi) const { return fr_grFirst.Texel(gi); }
  COLOR SecondColour(INDEX gi) const { return fr_grSecond.Texel(gi); }
  FLOAT FirstSize(INDEX gi) const { return Scalar(fr_grFirstSize, gi); }
  FLOAT SecondSize(INDEX gi) const { return Scalar(fr_grSecondSize, gi); }
  // The column of a fraction 0..1 of the flame's life, truncated; anything else stays on the row.
  static INDEX Column(FLOAT fRatio) {
    return std::clamp(vl::TruncToIndex(fRatio * (FLOAT)(CT_GRADIENT_TEXELS - 1)), (INDEX)0, CT_GRADIENT_TEXELS - 1);
  }
};

// The afterburner's rows: the pairs' and its head's.
struct AfterBurnerRows : FlameRows {
  static constexpr INDEX HEAD_COLOUR = 0, HEAD_SIZE = 4;
  GradientRow abr_grHead, abr_grHeadSize;
  explicit AfterBurnerRows(const CTextureObject &to)
      : FlameRows(to), abr_grHead(to, HEAD_COLOUR), abr_grHeadSize(to, HEAD_SIZE) {}
  COLOR HeadColour(INDEX gi) const { return abr_grHead.Texel(gi); }
  FLOAT HeadSize(INDEX gi) const { return Scalar(abr_grHeadSize, gi); }
};

// What tells one afterburner flame from another: the alpha its trail's colours are scaled by (255 leaves
// the gradient's) and its head's colour, the head row's times that colour or, without the row, the colour
// alone.
struct AfterBurnerLook {
  UBYTE abl_ubTrailAlpha = 255;
  COLOR abl_colHead = 0xFFFFFFFF;
  BOOL abl_bHeadRow = TRUE;
};

// The flame along the entity's record of its last positions, in the map the number picks: the trail's
// batch, then the head's (none behind the pyramid's ship). The afterburner and the running afterburner
// both draw through it.
void DrawAfterBurner(CEntity &en, FLOAT fStretch, INDEX iGradient, const AfterBurnerLook &abl);

}  // namespace vl::particles
