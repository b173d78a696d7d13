#include <Engine/Render/Color.h>
#include <cmath>

static inline INDEX Channel(COLOR col, INDEX iShift) { return (INDEX)((col >> iShift) & 0xFF); }

COLOR LerpColor(COLOR colA, COLOR colB, FLOAT fFactor) {
  if (!(fFactor > 0.0f)) return colA;  // also catches NaN
  if (fFactor >= 1.0f) return colB;
  COLOR col = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    const FLOAT fA = (FLOAT)Channel(colA, iShift), fB = (FLOAT)Channel(colB, iShift);
    const INDEX i = (INDEX)std::floor(fA + (fB - fA) * fFactor + 0.5f);
    col |= (COLOR)(i < 0 ? 0 : i > 255 ? 255 : i) << iShift;
  }
  return col;
}

COLOR MulColors(COLOR colA, COLOR colB) {
  COLOR col = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    col |= (COLOR)(Channel(colA, iShift) * Channel(colB, iShift) / 255) << iShift;
  }
  return col;
}

COLOR AddColors(COLOR colA, COLOR colB) {
  COLOR col = 0;
  for (INDEX iShift = 0; iShift < 32; iShift += 8) {
    const INDEX i = Channel(colA, iShift) + Channel(colB, iShift);
    col |= (COLOR)(i > 255 ? 255 : i) << iShift;
  }
  return col;
}

// The hue circle is six sectors of 256/6 hue steps each, the same way in both directions.
void ColorToHSV(COLOR col, UBYTE &ubH, UBYTE &ubS, UBYTE &ubV) {
  const INDEX r = Channel(col, 24), g = Channel(col, 16), b = Channel(col, 8);
  const INDEX iMax = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const INDEX iMin = r < g ? (r < b ? r : b) : (g < b ? g : b);
  const INDEX iDelta = iMax - iMin;
  ubV = (UBYTE)iMax;
  if (iDelta == 0) {
    ubH = 0;
    ubS = 0;
    return;
  }
  ubS = (UBYTE)((iDelta * 255 + iMax / 2) / iMax);
  DOUBLE dSector;
  if (iMax == r) dSector = (DOUBLE)(g - b) / iDelta;
  else if (iMax == g) dSector = 2.0 + (DOUBLE)(b - r) / iDelta;
  else dSector = 4.0 + (DOUBLE)(r - g) / iDelta;
  if (dSector < 0) dSector += 6.0;
  ubH = (UBYTE)((INDEX)std::floor(dSector * 256.0 / 6.0 + 0.5) & 0xFF);
}

COLOR HSVToColor(UBYTE ubH, UBYTE ubS, UBYTE ubV) {
  if (ubS == 0) return RGBAToColor(ubV, ubV, ubV, 0);
  const DOUBLE dSector = ubH * 6.0 / 256.0;
  const INDEX iSector = (INDEX)dSector;
  const DOUBLE dFraction = dSector - iSector;
  const DOUBLE v = ubV, s = ubS / 255.0;
  const UBYTE p = (UBYTE)std::floor(v * (1.0 - s) + 0.5);
  const UBYTE q = (UBYTE)std::floor(v * (1.0 - s * dFraction) + 0.5);
  const UBYTE t = (UBYTE)std::floor(v * (1.0 - s * (1.0 - dFraction)) + 0.5);
  switch (iSector) {
    case 0: return RGBAToColor(ubV, t, p, 0);
    case 1: return RGBAToColor(q, ubV, p, 0);
    case 2: return RGBAToColor(p, ubV, t, 0);
    case 3: return RGBAToColor(p, q, ubV, 0);
    case 4: return RGBAToColor(t, p, ubV, 0);
    default: return RGBAToColor(ubV, p, q, 0);
  }
}
