/*
 * Works out light and ambient colours for a model with custom shading, keeping no state of its
 * own. Customized reads two frames of a light animation as colours, blends them channel by channel
 * into factors and scales both of the designer's colours by the same factors. Constant and
 * LightFrom stand alone: one folds light into ambient, the other turns angles into a vector.
 */
#include <Vorlund/Movers/HolderShading.h>
#include <Engine/Render/Color.h>
#include <algorithm>

namespace {
UBYTE Channel(COLOR col, INDEX iShift) { return (UBYTE)((col >> iShift) & 0xFF); }

// One channel of the blend between two frame colours, as a factor of 0 to 1.
FLOAT AnimatedChannel(COLOR col0, COLOR col1, FLOAT fRatio, INDEX iShift) {
  const INDEX i0 = Channel(col0, iShift), i1 = Channel(col1, iShift);
  INDEX v;
  // The ends give their colour exactly; between them the cast drops the fraction: 100 to 51 at 0.5
  // is 75.5, so 75, a factor of about 0.294.
  if (fRatio == 0) v = i0;
  else if (fRatio == 1.0f) v = i1;
  else v = (INDEX)(i0 + fRatio * (i1 - i0));
  return v / 255.0f;
}

COLOR ScaledColor(COLOR col, FLOAT fR, FLOAT fG, FLOAT fB) {
  return RGBAToColor((UBYTE)(Channel(col, 24) * fR), (UBYTE)(Channel(col, 16) * fG), (UBYTE)(Channel(col, 8) * fB), 0);
}
}  // namespace

namespace vl::shading {

void Customized(const CAnimObject &aoLight, COLOR colLight, COLOR colAmbient, COLOR &colLightOut, COLOR &colAmbientOut) {
  // Without data the colours pass through whole, alpha included; the scaled ones below get alpha
  // 0.
  if (aoLight.GetData() == nullptr) {
    colLightOut = colLight;
    colAmbientOut = colAmbient;
    return;
  }
  INDEX iFrame0, iFrame1;
  FLOAT fRatio;
  aoLight.GetFrame(iFrame0, iFrame1, fRatio);
  const COLOR col0 = (COLOR)iFrame0, col1 = (COLOR)iFrame1;
  const FLOAT fR = AnimatedChannel(col0, col1, fRatio, 24);
  const FLOAT fG = AnimatedChannel(col0, col1, fRatio, 16);
  const FLOAT fB = AnimatedChannel(col0, col1, fRatio, 8);
  colLightOut = ScaledColor(colLight, fR, fG, fB);
  colAmbientOut = ScaledColor(colAmbient, fR, fG, fB);
}

void Constant(COLOR &colLight, COLOR &colAmbient) {
  auto sum = [&](INDEX iShift) { return (UBYTE)std::min<INDEX>(Channel(colLight, iShift) + Channel(colAmbient, iShift), 255); };
  // Summed before colLight is cleared, because the lambda reads both colours by reference.
  const COLOR colSum = RGBAToColor(sum(24), sum(16), sum(8), 0);
  colLight = 0;
  colAmbient = colSum;
}

FLOAT3D LightFrom(const ANGLE3D &aDirection) {
  FLOAT3D v;
  AnglesToDirectionVector(aDirection, v);
  return -v;
}

}  // namespace vl::shading
