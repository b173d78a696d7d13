#pragma once
// The colour of a hue as the engine first computed it, in doubles and floors: what every colour drawn
// from a hue must still be, bit for bit.
#include <Engine/Render/Color.h>
#include <cmath>

namespace vl_test {

inline COLOR ReferenceHSVToColor(UBYTE ubH, UBYTE ubS, UBYTE ubV) {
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

}  // namespace vl_test
