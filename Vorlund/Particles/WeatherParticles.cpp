// Rain and snow around the viewer, for the environment particles holders. Nothing is kept between frames:
// every drop and flake follows from its grid cell, the random tables and the render time, so the weather
// stays put in the world while the viewer walks through it.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <cmath>

namespace {

using vl::particles::Random;
using vl::particles::Row;
using vl::particles::TruncToUnsigned;

constexpr INDEX RAIN_PART_WIDTH = 512, RAIN_PART_HEIGHT = 4096;
constexpr INDEX SNOW_PART_SIZE = 512;
constexpr FLOAT RAIN_FALL = 16.0f;  // a drop falls this far per cycle
constexpr FLOAT RAIN_WIDTH = 0.0125f;
constexpr ULONG RAIN_CELL_SCRAMBLE = 262147u;
constexpr FLOAT SNOW_LAYER = 16.0f;  // the flakes of a column are this far apart, and fall it in a cycle
constexpr FLOAT SNOW_CYCLE = 8.0f;
constexpr INDEX SNOW_FLAKES = 3;
constexpr ULONG SNOW_COLUMN_STEP = 37u;

// The row of an integer part: the low 10 bits of its two's-complement form, also far from the origin.
INDEX RowOf(FLOAT f) { return Row(TruncToUnsigned(f)); }
// The x component of the row after a row: the tables' extra random value.
FLOAT NextX(INDEX iRow) { return Random(iRow + 1)[0]; }

// The alpha of an intensity factor, 0 to 1.
UBYTE Alpha(FLOAT fFactor) {
  if (!(fFactor > 0.0f)) return 0;
  return (UBYTE)std::min<INDEX>(vl::TruncToIndex(fFactor * 255.0f), 255);
}

// What the weather shares: the viewer's corner of the grid, the time, and the height map laid over its
// box. A point's ground is known only inside the map.
struct WeatherGrid {
  FLOAT3D wg_vViewer;
  FLOAT wg_fX0, wg_fZ0;
  FLOAT wg_tmNow;
  const CTextureData *wg_ptd;
  FLOATaabbox3D wg_box;
  FLOAT wg_fWidth, wg_fDepth, wg_fHeight;
  FLOAT wg_fTexelsX, wg_fTexelsZ;
  struct RowSlot {
    INDEX rs_iRow = -1;
    const UBYTE *rs_pub = nullptr;
  };
  static constexpr size_t CT_ROW_SLOTS = 64;
  RowSlot wg_ars[CT_ROW_SLOTS];

  WeatherGrid(CEntity *penViewer, FLOAT fGrid, INDEX ctGrids, const CTextureData *ptd, const FLOATaabbox3D &box)
      : wg_ptd(ptd), wg_box(box) {
    wg_vViewer = penViewer->GetLerpedPlacement().pl_PositionVector;
    wg_fX0 = wg_vViewer(1) - (FLOAT)ctGrids * fGrid / 2.0f;
    wg_fZ0 = wg_vViewer(3) - (FLOAT)ctGrids * fGrid / 2.0f;
    SnapToGrid(wg_fX0, fGrid);
    SnapToGrid(wg_fZ0, fGrid);
    wg_tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
    const INDEX ctW = ptd != nullptr ? ptd->GetWidth() : 1, ctH = ptd != nullptr ? ptd->GetHeight() : 1;
    wg_fTexelsX = (FLOAT)ctW;
    wg_fTexelsZ = (FLOAT)ctH;
    wg_fWidth = box.Max()(1) - box.Min()(1);
    wg_fHeight = box.Max()(2) - box.Min()(2);
    wg_fDepth = box.Max()(3) - box.Min()(3);
  }

  // The texel under a point as it lies in memory (red, green, blue, alpha bytes), none outside the map.
  // The test is on the unrounded map coordinates, so a point just before the map's first texel is outside
  // it too, and a box without width has no inside.
  const UBYTE *Texel(FLOAT fX, FLOAT fZ) {
    if (wg_ptd == nullptr) return nullptr;
    const FLOAT fU = (fX - wg_box.Min()(1)) / wg_fWidth * wg_fTexelsX;
    const FLOAT fV = (fZ - wg_box.Min()(3)) / wg_fDepth * wg_fTexelsZ;
    if (!(fU >= 0.0f && fU < wg_fTexelsX && fV >= 0.0f && fV < wg_fTexelsZ)) return nullptr;
    // The cells of a frame fall on a few dozen map rows: each row's texels are looked up once a frame.
    const INDEX iRow = (INDEX)fV;
    RowSlot &rs = wg_ars[(size_t)iRow % CT_ROW_SLOTS];
    if (rs.rs_iRow != iRow) {
      rs.rs_iRow = iRow;
      rs.rs_pub = reinterpret_cast<const UBYTE *>(wg_ptd->GetRowPointer(iRow));
    }
    return rs.rs_pub + 4 * (size_t)(INDEX)fU;
  }
  // The ground of a texel's 8-bit sample (bits 8-15 of the texel read as a number: green) and of its
  // 16-bit one (bits 8-23: green, then blue).
  FLOAT Ground8(const UBYTE *pub) const { return (FLOAT)pub[1] / 255.0f * wg_fHeight + wg_box.Min()(2); }
  FLOAT Ground16(const UBYTE *pub) const {
    return (FLOAT)((ULONG)pub[1] | ((ULONG)pub[2] << 8)) * wg_fHeight / 65535.0f + wg_box.Min()(2);
  }
};

}  // namespace

void Particles_Rain(CEntity *pen, FLOAT fGridSize, INDEX ctGrids, FLOAT fFactor, CTextureData *ptdHeightMap,
                    const FLOATaabbox3D &boxHeightMap) {
  Particle_PrepareTexture(&texRaindrop, PBT_BLEND);
  Particle_SetTexturePart(RAIN_PART_WIDTH, RAIN_PART_HEIGHT, 0, 0);
  WeatherGrid wg(pen, fGridSize, ctGrids, ptdHeightMap, boxHeightMap);
  FLOAT fY0 = wg.wg_vViewer(2);
  SnapToGrid(fY0, fGridSize);
  const UBYTE ubAlpha = Alpha(fFactor);
  for (INDEX iz = 0; iz < ctGrids; iz++) {
    // The row of a cell by its corner in the world, as the snow's: by the cell's number plus the corner
    // the rows would change under the drops whenever the viewer crossed a grid line.
    const INDEX kz = RowOf((FLOAT)iz * fGridSize + wg.wg_fZ0);
    const FLOAT fZCell = ((FLOAT)iz + NextX(kz)) * fGridSize + wg.wg_fZ0;
    const FLOAT fSpeed = 1.0f + 0.1f * Random(kz)[2];
    for (INDEX ix = 0; ix < ctGrids; ix++) {
      const INDEX kx = RowOf((FLOAT)ix * fGridSize + wg.wg_fX0);
      const FLOAT fXCell = ((FLOAT)ix + Random(kx)[1]) * fGridSize + wg.wg_fX0;
      // Unsigned, so that the product wraps instead of overflowing far from the origin.
      const INDEX k = Row(TruncToUnsigned(std::fabs(fXCell) + 2.0f + std::fabs(fZCell)) * RAIN_CELL_SCRAMBLE);
      const FLOAT *pfCell = Random(k);
      const FLOAT fPhase = fSpeed * wg.wg_tmNow + pfCell[2];
      const INDEX iFall = vl::TruncToIndex(fPhase);
      // A float that large is whole.
      const FLOAT fFall = std::fabs(fPhase) < 8388608.0f ? fPhase - (FLOAT)iFall : 0.0f;
      // Each fall lands on a spot of its own.
      const FLOAT *pfSpot = Random(Row((ULONG)iFall));
      const FLOAT fX = fXCell + pfSpot[1], fZ = fZCell + pfSpot[2];
      const FLOAT fY = fY0 + (1.0f - fFall) * RAIN_FALL;
      FLOAT fLength = 1.75f + pfCell[1];
      if (const UBYTE *pub = wg.Texel(fX, fZ); pub != nullptr) {
        const FLOAT fGround = wg.Ground8(pub);
        if (fY <= fGround) continue;
        if (fY - fLength < fGround) fLength = fY - fGround;
      }
      const UBYTE ubGrey = (UBYTE)vl::TruncToIndex(64.0f + 64.0f * pfCell[0]);
      Particle_RenderLine(FLOAT3D(fX, fY, fZ), FLOAT3D(fX, fY - fLength, fZ), RAIN_WIDTH,
                          RGBAToColor(ubGrey, ubGrey, ubGrey, ubAlpha));
    }
  }
  Particle_Flush();
}

void Particles_Snow(CEntity *pen, FLOAT fGridSize, INDEX ctGrids, FLOAT fFactor, CTextureData *ptdHeightMap,
                    const FLOATaabbox3D &boxHeightMap, FLOAT tmSnowStart) {
  Particle_PrepareTexture(&texSnowdrop, PBT_BLEND);
  Particle_SetTexturePart(SNOW_PART_SIZE, SNOW_PART_SIZE, 0, 0);
  WeatherGrid wg(pen, fGridSize, ctGrids, ptdHeightMap, boxHeightMap);
  FLOAT fY0 = wg.wg_vViewer(2);
  SnapToGrid(fY0, SNOW_LAYER);
  const FLOAT tmSince = wg.wg_tmNow - tmSnowStart;
  FLOAT tmSnapped = tmSince;
  SnapToGrid(tmSnapped, SNOW_CYCLE);
  const FLOAT fFall = (tmSince - tmSnapped) / SNOW_CYCLE;
  const COLOR col = RGBAToColor(255, 255, 255, Alpha(fFactor));
  const FLOAT fSwayTime = 3.0f * wg.wg_tmNow;
  for (INDEX iz = 0; iz < ctGrids; iz++) {
    const ULONG kz = (ULONG)RowOf((FLOAT)iz * fGridSize + wg.wg_fZ0);
    for (INDEX ix = 0; ix < ctGrids; ix++) {
      const ULONG kx = (ULONG)RowOf((FLOAT)ix * fGridSize + wg.wg_fX0);
      const INDEX k = Row(kz + SNOW_COLUMN_STEP * kx), k2 = Row((ULONG)k, 2);
      const FLOAT *pfColumn = Random(k), *pfSway = Random(k2);
      const FLOAT fTop = fY0 + 2.0f * SNOW_LAYER + SNOW_LAYER * pfColumn[1];
      const FLOAT fSway = fSwayTime + 360.0f * pfSway[1];
      const FLOAT fX = ((FLOAT)ix + NextX(k)) * fGridSize + wg.wg_fX0 + 2.0f * pfSway[2] * std::sin(fSway);
      const FLOAT fZ = ((FLOAT)iz + pfColumn[2]) * fGridSize + wg.wg_fZ0 + 2.0f * NextX(k2) * std::cos(fSway);
      const FLOAT fSize = 0.2f + 0.1f * pfColumn[0];
      const ANGLE aRotation = wg.wg_tmNow * Random(k + 1)[1] * 360.0f;
      // A flake falls only onto the map; without one it falls everywhere.
      FLOAT fGround = -INFINITY;
      if (ptdHeightMap != nullptr) {
        const UBYTE *pub = wg.Texel(fX, fZ);
        if (pub == nullptr) continue;
        fGround = wg.Ground16(pub);
      }
      for (INDEX n = 0; n < SNOW_FLAKES; n++) {
        const FLOAT fY = fTop - SNOW_LAYER * (FLOAT)n - SNOW_LAYER * fFall;
        if (fY <= fGround) continue;
        const FLOAT fFlake = fY - fSize < fGround ? fY - fGround : fSize;
        Particle_RenderSquare(FLOAT3D(fX, fY, fZ), fFlake, aRotation, col, 1.0f);
      }
    }
  }
  Particle_Flush();
}
