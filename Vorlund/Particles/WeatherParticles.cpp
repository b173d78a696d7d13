// Rain and snow around the viewer, for the environment particles holders. Nothing is kept between frames:
// every drop and flake follows from its grid cell, the random tables and the render time, so the weather
// stays put in the world while the viewer walks through it.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <bit>
#include <cmath>

namespace {

using vl::particles::Random;
using vl::particles::Row;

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
INDEX RowOf(FLOAT f) { return Row((ULONG)vl::particles::TruncFloat(f)); }
// The x component of the row after a row: the tables' extra random value.
FLOAT NextX(INDEX iRow) { return Random(iRow + 1)[0]; }

// The alpha of an intensity factor, 0 to 1.
UBYTE Alpha(FLOAT fFactor) {
  if (!(fFactor > 0.0f)) return 0;
  return (UBYTE)std::min<INDEX>(vl::TruncToIndex(fFactor * 255.0f), 255);
}

// fTrue where b holds, else fFalse, by bits rather than by a branch: whether a drop is cut short is a
// random pick per cell.
FLOAT Select(bool b, FLOAT fTrue, FLOAT fFalse) {
  const ULONG ulMask = 0u - (ULONG)b;
  return std::bit_cast<FLOAT>((std::bit_cast<ULONG>(fTrue) & ulMask) | (std::bit_cast<ULONG>(fFalse) & ~ulMask));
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
  FLOAT wg_fScaleU, wg_fScaleV;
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
    // Texels per unit, so that a point's texel costs no division.
    wg_fScaleU = wg_fTexelsX / wg_fWidth;
    wg_fScaleV = wg_fTexelsZ / wg_fDepth;
  }

  // The texel under a point and whether the map is there. The test is on the unrounded map coordinates, so
  // a point just before the map's first texel is outside it too, and a box without width has no inside.
  // A point outside gets a texel of nothing, read and ignored, and no row of the map is looked up for it.
  struct Spot {
    const UBYTE *sp_pub;
    bool sp_bOnMap;
  };
  Spot Locate(FLOAT fX, FLOAT fZ) {
    const FLOAT fU = (fX - wg_box.Min()(1)) * wg_fScaleU;
    const FLOAT fV = (fZ - wg_box.Min()(3)) * wg_fScaleV;
    // Tested all at once: near the map's edges whether a cell is on it is a random pick.
    const bool bOnMap = (fU >= 0.0f) & (fU < wg_fTexelsX) & (fV >= 0.0f) & (fV < wg_fTexelsZ);
    if (!bOnMap) return Spot{.sp_pub = _aubOffMap, .sp_bOnMap = false};
    return Spot{.sp_pub = RowOfTexels((INDEX)fV) + 4 * (size_t)(INDEX)fU, .sp_bOnMap = true};
  }
  static constexpr UBYTE _aubOffMap[4] = {0, 0, 0, 0};
  // The cells of a frame fall on a few dozen map rows: each row's texels are looked up once a frame.
  const UBYTE *RowOfTexels(INDEX iRow) {
    RowSlot &rs = wg_ars[(size_t)iRow % CT_ROW_SLOTS];
    if (rs.rs_iRow != iRow) {
      rs.rs_iRow = iRow;
      rs.rs_pub = reinterpret_cast<const UBYTE *>(wg_ptd->GetRowPointer(iRow));
    }
    return rs.rs_pub;
  }
  // The ground of an 8-bit sample (a texel's bits 8-15 read as a number: green, its second byte) and of a
  // texel's 16-bit one (bits 8-23: green, then blue).
  FLOAT Ground8(INDEX iSample) const {
    return vl::particles::BYTE_FRACTIONS[(size_t)iSample] * wg_fHeight + wg_box.Min()(2);
  }
  FLOAT Ground16(const UBYTE *pub) const {
    return (FLOAT)((ULONG)pub[1] | ((ULONG)pub[2] << 8)) * wg_fHeight / 65535.0f + wg_box.Min()(2);
  }
};

// A row of cells is worked out a block of columns at a time, in stages (the columns' own values, then every
// drop, then the cut by the map, then the drawing): one cell's chain of steps is long, and short loops of
// independent steps let the processor work on many cells at once. The block's columns are worked out once
// a frame when the grid is no wider than a block.
constexpr INDEX CT_BLOCK = 64;

// A block's cells kept after the cut, in their order.
struct Kept {
  INDEX kp_ai[CT_BLOCK];
  INDEX kp_ct = 0;
  // Without a branch: whether a cell is cut is a random pick per cell.
  void Add(INDEX i, bool bKeep) {
    kp_ai[kp_ct] = i;
    kp_ct += bKeep ? 1 : 0;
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
  // The columns' corners (with the 2 of the cell's row added) and the drops of a block.
  FLOAT afXCell[CT_BLOCK], afXKey[CT_BLOCK];
  FLOAT afX[CT_BLOCK], afY[CT_BLOCK], afZ[CT_BLOCK], afLength[CT_BLOCK], afGrey[CT_BLOCK];
  WeatherGrid::Spot asp[CT_BLOCK];
  // The ground of every sample, read for each drop on the map.
  FLOAT afGround8[256];
  if (ptdHeightMap != nullptr) {
    for (INDEX u = 0; u < 256; u++) afGround8[u] = wg.Ground8(u);
  }
  INDEX ixBlock = -1;
  for (INDEX iz = 0; iz < ctGrids; iz++) {
    // The row of a cell by its corner in the world, as the snow's: by the cell's number plus the corner
    // the rows would change under the drops whenever the viewer crossed a grid line.
    const INDEX kz = RowOf((FLOAT)iz * fGridSize + wg.wg_fZ0);
    const FLOAT fZCell = ((FLOAT)iz + NextX(kz)) * fGridSize + wg.wg_fZ0;
    const FLOAT fZKey = std::fabs(fZCell);
    const FLOAT fSpeed = 1.0f + 0.1f * Random(kz)[2];
    const FLOAT fTime = fSpeed * wg.wg_tmNow;
    for (INDEX ix0 = 0; ix0 < ctGrids; ix0 += CT_BLOCK) {
      const INDEX ct = std::min(ctGrids - ix0, CT_BLOCK);
      if (ix0 != ixBlock) {
        ixBlock = ix0;
        for (INDEX i = 0; i < ct; i++) {
          const INDEX ix = ix0 + i;
          const INDEX kx = RowOf((FLOAT)ix * fGridSize + wg.wg_fX0);
          afXCell[i] = ((FLOAT)ix + Random(kx)[1]) * fGridSize + wg.wg_fX0;
          afXKey[i] = std::fabs(afXCell[i]) + 2.0f;
        }
      }
      for (INDEX i = 0; i < ct; i++) {
        // Unsigned, so that the product wraps instead of overflowing far from the origin.
        const INDEX k = Row((ULONG)vl::particles::TruncFloat(afXKey[i] + fZKey) * RAIN_CELL_SCRAMBLE);
        const FLOAT *pfCell = Random(k);
        const FLOAT fPhase = fTime + pfCell[2];
        const INDEX iFall = vl::particles::TruncFloat(fPhase);
        // A float that large is whole.
        const FLOAT fFall = std::fabs(fPhase) < 8388608.0f ? fPhase - (FLOAT)iFall : 0.0f;
        // Each fall lands on a spot of its own.
        const FLOAT *pfSpot = Random(Row((ULONG)iFall));
        afX[i] = afXCell[i] + pfSpot[1];
        afZ[i] = fZCell + pfSpot[2];
        afY[i] = fY0 + (1.0f - fFall) * RAIN_FALL;
        afLength[i] = 1.75f + pfCell[1];
        afGrey[i] = 64.0f + 64.0f * pfCell[0];
      }
      Kept kp;
      if (ptdHeightMap == nullptr) {
        for (INDEX i = 0; i < ct; i++) kp.Add(i, true);
      } else {
        // The texels first, then the cut: the first loop looks rows up, the second is arithmetic only.
        for (INDEX i = 0; i < ct; i++) asp[i] = wg.Locate(afX[i], afZ[i]);
        for (INDEX i = 0; i < ct; i++) {
          const FLOAT fGround = asp[i].sp_bOnMap ? afGround8[asp[i].sp_pub[1]] : -INFINITY;
          const FLOAT fY = afY[i];
          // Below ground a drop is cut; one reaching into it is cut short.
          afLength[i] = Select(fY - afLength[i] < fGround, fY - fGround, afLength[i]);
          kp.Add(i, !(fY <= fGround));
        }
      }
      for (INDEX j = 0; j < kp.kp_ct; j++) {
        const INDEX i = kp.kp_ai[j];
        const UBYTE ubGrey = (UBYTE)vl::particles::TruncFloat(afGrey[i]);
        Particle_RenderLine(FLOAT3D(afX[i], afY[i], afZ[i]), FLOAT3D(afX[i], afY[i] - afLength[i], afZ[i]), RAIN_WIDTH,
                            RGBAToColor(ubGrey, ubGrey, ubGrey, ubAlpha));
      }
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
  // The flakes' heights below a column's top.
  FLOAT afDrop[SNOW_FLAKES];
  for (INDEX n = 0; n < SNOW_FLAKES; n++) afDrop[n] = SNOW_LAYER * (FLOAT)n;
  const FLOAT fFallen = SNOW_LAYER * fFall;
  ULONG aulKX[CT_BLOCK];
  FLOAT afSway[CT_BLOCK], afSin[CT_BLOCK], afCos[CT_BLOCK];
  FLOAT afX[CT_BLOCK], afZ[CT_BLOCK], afTop[CT_BLOCK], afSize[CT_BLOCK], afRotation[CT_BLOCK], afGround[CT_BLOCK];
  INDEX ak[CT_BLOCK], ak2[CT_BLOCK];
  WeatherGrid::Spot asp[CT_BLOCK];
  INDEX ixBlock = -1;
  for (INDEX iz = 0; iz < ctGrids; iz++) {
    const ULONG kz = (ULONG)RowOf((FLOAT)iz * fGridSize + wg.wg_fZ0);
    for (INDEX ix0 = 0; ix0 < ctGrids; ix0 += CT_BLOCK) {
      const INDEX ct = std::min(ctGrids - ix0, CT_BLOCK);
      if (ix0 != ixBlock) {
        ixBlock = ix0;
        for (INDEX i = 0; i < ct; i++) aulKX[i] = (ULONG)RowOf((FLOAT)(ix0 + i) * fGridSize + wg.wg_fX0);
      }
      for (INDEX i = 0; i < ct; i++) {
        const INDEX k = Row(kz + SNOW_COLUMN_STEP * aulKX[i]), k2 = Row((ULONG)k, 2);
        ak[i] = k;
        ak2[i] = k2;
        const FLOAT *pfColumn = Random(k);
        afSway[i] = fSwayTime + 360.0f * Random(k2)[1];
        afTop[i] = fY0 + 2.0f * SNOW_LAYER + SNOW_LAYER * pfColumn[1];
        afSize[i] = 0.2f + 0.1f * pfColumn[0];
        afRotation[i] = wg.wg_tmNow * Random(k + 1)[1] * 360.0f;
      }
      for (INDEX i = 0; i < ct; i++) {
        afSin[i] = std::sin(afSway[i]);
        afCos[i] = std::cos(afSway[i]);
      }
      for (INDEX i = 0; i < ct; i++) {
        const INDEX k = ak[i], k2 = ak2[i];
        afX[i] = ((FLOAT)(ix0 + i) + NextX(k)) * fGridSize + wg.wg_fX0 + 2.0f * Random(k2)[2] * afSin[i];
        afZ[i] = ((FLOAT)iz + Random(k)[2]) * fGridSize + wg.wg_fZ0 + 2.0f * NextX(k2) * afCos[i];
      }
      // A flake falls only onto the map; without one it falls everywhere.
      Kept kp;
      if (ptdHeightMap == nullptr) {
        for (INDEX i = 0; i < ct; i++) {
          afGround[i] = -INFINITY;
          kp.Add(i, true);
        }
      } else {
        for (INDEX i = 0; i < ct; i++) asp[i] = wg.Locate(afX[i], afZ[i]);
        for (INDEX i = 0; i < ct; i++) {
          afGround[i] = asp[i].sp_bOnMap ? wg.Ground16(asp[i].sp_pub) : -INFINITY;
          kp.Add(i, asp[i].sp_bOnMap);
        }
      }
      for (INDEX j = 0; j < kp.kp_ct; j++) {
        const INDEX i = kp.kp_ai[j];
        const FLOAT fGround = afGround[i], fSize = afSize[i];
        for (INDEX n = 0; n < SNOW_FLAKES; n++) {
          const FLOAT fY = afTop[i] - afDrop[n] - fFallen;
          if (fY <= fGround) continue;
          const FLOAT fFlake = fY - fSize < fGround ? fY - fGround : fSize;
          Particle_RenderSquare(FLOAT3D(afX[i], fY, afZ[i]), fFlake, afRotation[i], col, 1.0f);
        }
      }
    }
  }
  Particle_Flush();
}
