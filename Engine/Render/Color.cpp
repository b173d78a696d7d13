#include <Engine/Render/Color.h>
#include <array>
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

namespace {

// s / 255 for every saturation byte, exactly as the division gives it.
constexpr auto SATURATIONS = [] {
  std::array<DOUBLE, 256> ad{};
  for (size_t i = 0; i < ad.size(); i++) ad[i] = (DOUBLE)i / 255.0;
  return ad;
}();

// One channel of a hue: v × (1 - s × w/256) rounded half up in doubles, s = S/255. Never below 0, so the
// truncation is the floor; the division read from the table and no floor call leave a few products per
// channel, and no branch: leaves and stones convert a colour per particle in every frame.
ULONG HueChannel(INDEX iV, INDEX iS, INDEX iW) {
  return (ULONG)(INDEX)((DOUBLE)iV * (1.0 - SATURATIONS[(size_t)iS] * ((DOUBLE)iW / 256.0)) + 0.5);
}

// Where value, p, q and t go in each sector of the circle: red, green and blue are bits 24, 16 and 8 of
// a colour; 40 leaves the one a sector does not use out of it.
struct HuePlaces {
  UBYTE hp_ubV, hp_ubP, hp_ubQ, hp_ubT;
};
constexpr HuePlaces _ahpSectors[6] = {
  {.hp_ubV = 24, .hp_ubP = 8, .hp_ubQ = 40, .hp_ubT = 16}, {.hp_ubV = 16, .hp_ubP = 8, .hp_ubQ = 24, .hp_ubT = 40},
  {.hp_ubV = 16, .hp_ubP = 24, .hp_ubQ = 40, .hp_ubT = 8}, {.hp_ubV = 8, .hp_ubP = 24, .hp_ubQ = 16, .hp_ubT = 40},
  {.hp_ubV = 8, .hp_ubP = 16, .hp_ubQ = 40, .hp_ubT = 24}, {.hp_ubV = 24, .hp_ubP = 16, .hp_ubQ = 8, .hp_ubT = 40},
};

}  // namespace

// Particles ask for a colour per puff in every frame: no branch on the sector, nor a division or a floor.
// Greys, which smoke asks for, need none of it.
COLOR HSVToColor(UBYTE ubH, UBYTE ubS, UBYTE ubV) {
  if (ubS == 0) return RGBAToColor(ubV, ubV, ubV, 0);
  const INDEX iFraction = ubH * 6 % 256;
  const HuePlaces &hp = _ahpSectors[ubH * 6 / 256];
  const UQUAD ulV = ubV, ulP = HueChannel(ubV, ubS, 256), ulQ = HueChannel(ubV, ubS, iFraction),
                 ulT = HueChannel(ubV, ubS, 256 - iFraction);
  return (COLOR)(ulV << hp.hp_ubV | ulP << hp.hp_ubP | ulQ << hp.hp_ubQ | ulT << hp.hp_ubT);
}
