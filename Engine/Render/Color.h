#pragma once
// Colour arithmetic on 32-bit colours: red in the top byte, then green, blue, alpha in the low byte.
#include <Engine/Base/Types.h>

// Channel by channel from a to b; f is clamped to [0, 1], so 0 gives a and 1 gives b exactly.
ENGINE_API COLOR LerpColor(COLOR colA, COLOR colB, FLOAT fFactor);
// Channel by channel a × b / 255: 0xFFFFFFFF leaves a colour as it is.
ENGINE_API COLOR MulColors(COLOR colA, COLOR colB);
// Channel by channel a + b, saturating at 255.
ENGINE_API COLOR AddColors(COLOR colA, COLOR colB);
// Hue, saturation and value as bytes; the hue runs once round the colour circle over 0..255.
// The alpha byte is ignored; a grey has hue and saturation 0.
ENGINE_API void ColorToHSV(COLOR col, UBYTE &ubH, UBYTE &ubS, UBYTE &ubV);
// The colour of a hue, saturation and value, with alpha 0.
ENGINE_API COLOR HSVToColor(UBYTE ubH, UBYTE ubS, UBYTE ubV);

inline COLOR RGBAToColor(UBYTE ubR, UBYTE ubG, UBYTE ubB, UBYTE ubA) {
  return ((COLOR)ubR << 24) | ((COLOR)ubG << 16) | ((COLOR)ubB << 8) | (COLOR)ubA;
}
inline void ColorToRGBA(COLOR col, UBYTE &ubR, UBYTE &ubG, UBYTE &ubB, UBYTE &ubA) {
  ubR = (UBYTE)(col >> 24); ubG = (UBYTE)(col >> 16); ubB = (UBYTE)(col >> 8); ubA = (UBYTE)col;
}
