// Growth: small crossed sprites planted on a grid around the viewer and set on the ground by the holder's
// height map. Planting reads four texels a cell, so it runs only when the viewer enters another grid cell or
// the density changes; a frame only measures depth, fades, sorts and draws what the port's cache holds.
#include <Vorlund/Effects/EnvironmentParticlesHolder.h>
#include <Vorlund/Particles/GrowthParticles.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/ViewPlacement.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using H = CEnvironmentParticlesHolder;
using vl::particles::Column;
using vl::particles::RandomPosition;
using vl::particles::Row;
using vl::particles::TruncToUnsigned;

constexpr FLOAT ENV_RANGE_MIN = 0.1f, ENV_RANGE_MAX = 2.0f;
// Steeper ground grows nothing; what grows sinks by its slope so that its foot stays in the ground.
constexpr FLOAT MAX_SLOPE = 1.5f;
constexpr FLOAT SLOPE_SINK = 0.75f;
// A cell's random row: only the first 256 rows of the table are planted from.
constexpr ULONG CELL_ROW_SCALE = 1234;
constexpr INDEX CELL_ROW_MASK = 0xFF;
constexpr FLOAT LOW_RES_LEVELS = 255.0f, HIGH_RES_LEVELS = 65535.0f;
constexpr size_t GROWTH_ALLOCATION_STEP = 256;
constexpr FLOAT DEPTH_ORDER_SCALE = 1000.0f;
constexpr size_t PREFETCH_AHEAD = 16;

// Both arrays grow by a step and keep what they took, so a warm frame and a warm rebuild allocate nothing.
void Append(std::vector<GrowthParticle> &agp, const GrowthParticle &gp) {
  if (agp.size() == agp.capacity()) agp.reserve(agp.capacity() + GROWTH_ALLOCATION_STEP);
  agp.push_back(gp);
}

// The depths of the particles visible this frame and where they stand in the port's cache, twice over: the
// sort merges from one copy into the other and back. Kept between frames; the pass runs on the rendering
// thread alone.
struct DepthKey {
  FLOAT dk_fDepth;
  ULONG dk_iParticle;  // in the cache
};
std::vector<DepthKey> _adkOrder, _adkScratch;

// Deeper first, in thousandths, rounded.
int CompareDepths(const GrowthParticle &gp0, const GrowthParticle &gp1) {
  const FLOAT f = std::round((gp1.gp_fDepth - gp0.gp_fDepth) * DEPTH_ORDER_SCALE);
  // Held inside an int, so that depths far apart still order by their sign.
  if (f >= 2147483647.0f) return 2147483647;
  if (f <= -2147483647.0f) return -2147483647;
  return f == f ? (int)f : 0;
}
// CompareDepths(first, second) > 0 without the rounding: the difference in thousandths rounds above 0
// exactly when it is a half or more.
inline bool SecondFirst(const DepthKey &dk0, const DepthKey &dk1) {
  return (dk1.dk_fDepth - dk0.dk_fDepth) * DEPTH_ORDER_SCALE >= 0.5f;
}

// The two sorted runs of pdkFrom, [0, ct1) and [ct1, ct), into pdkTo, the left one first where they compare
// equal.
void Merge(const DepthKey *pdkFrom, size_t ct1, size_t ct, DepthKey *pdkTo) {
  const DepthKey *pdk1 = pdkFrom, *pdk2 = pdkFrom + ct1;
  const DepthKey *const pdkEnd1 = pdk2, *const pdkEnd2 = pdkFrom + ct;
  while (pdk1 != pdkEnd1 && pdk2 != pdkEnd2) {
    const bool bSecond = SecondFirst(*pdk1, *pdk2);
    *pdkTo++ = bSecond ? *pdk2 : *pdk1;
    pdk2 += bSecond;
    pdk1 += !bSecond;
  }
  // The tails are short: a loop costs less than the call to copy them.
  while (pdk1 != pdkEnd1) *pdkTo++ = *pdk1++;
  while (pdk2 != pdkEnd2) *pdkTo++ = *pdk2++;
}

// The C library's stable merge sort, step for step (the smaller half on the left, the left one first where
// they compare equal), sorting pdkTo with pdkFrom as its work: both hold the same keys on entry. Each level
// sorts its halves into the other copy and merges them back, so nothing is copied back after a merge. Its
// merges only compare what lies within the halves, so a comparator that is not transitive (depths under half a
// thousandth apart are equal, chains of them need not be) never leads it out of the list.
void MergeSort(DepthKey *pdkFrom, size_t ct, DepthKey *pdkTo) {
  if (ct <= 1) return;
  // The two smallest, as their halves and merge would sort them, without the calls.
  if (ct == 2) {
    const bool bSecond = SecondFirst(pdkFrom[0], pdkFrom[1]);
    pdkTo[0] = pdkFrom[bSecond];
    pdkTo[1] = pdkFrom[!bSecond];
    return;
  }
  if (ct == 3) {
    const bool bSecond = SecondFirst(pdkFrom[1], pdkFrom[2]);
    const DepthKey dk0 = pdkFrom[0], dk1 = pdkFrom[1 + bSecond], dk2 = pdkFrom[2 - bSecond];
    if (!SecondFirst(dk0, dk1)) {
      pdkTo[0] = dk0, pdkTo[1] = dk1, pdkTo[2] = dk2;
    } else if (!SecondFirst(dk0, dk2)) {
      pdkTo[0] = dk1, pdkTo[1] = dk0, pdkTo[2] = dk2;
    } else {
      pdkTo[0] = dk1, pdkTo[1] = dk2, pdkTo[2] = dk0;
    }
    return;
  }
  const size_t ct1 = ct / 2;
  MergeSort(pdkTo, ct1, pdkFrom);
  MergeSort(pdkTo + ct1, ct - ct1, pdkFrom + ct1);
  Merge(pdkFrom, ct1, ct, pdkTo);
}

template <class T> void ReserveInSteps(std::vector<T> &a, size_t ct) {
  if (a.capacity() < ct) a.reserve((ct + GROWTH_ALLOCATION_STEP - 1) / GROWTH_ALLOCATION_STEP * GROWTH_ALLOCATION_STEP);
}

// Not a number counts as the nearest range.
FLOAT Range() {
  return !(gfx_fEnvParticlesRange >= ENV_RANGE_MIN) ? ENV_RANGE_MIN : std::min(gfx_fEnvParticlesRange, ENV_RANGE_MAX);
}
// The density held to 0..1 and kept so; not a number counts as none.
FLOAT ClampedDensity() {
  gfx_fEnvParticlesDensity = !(gfx_fEnvParticlesDensity > 0.0f) ? 0.0f : std::min(gfx_fEnvParticlesDensity, 1.0f);
  return gfx_fEnvParticlesDensity;
}

// The map's texels are read as numbers with red in the lowest byte: the height in bits 8-15 (8-23 in a
// high-res map), the tile in bits 24-31, the brightness in bits 0-7.
ULONG TexelNumber(const CTextureData &td, INDEX u, INDEX v) {
  const COLOR col = td.GetTexel(u, v);
  return (col >> 24) | ((col >> 8) & 0xFF00u) | ((col << 8) & 0xFF0000u) | (col << 24);
}
FLOAT HeightSample(ULONG ulTexel, BOOL bHighRes) { return (FLOAT)((ulTexel >> 8) & (bHighRes ? 0xFFFFu : 0xFFu)); }

// Tiles below one would divide by nothing; a level that gives them has one tile.
INDEX Tiles(INDEX ct) { return std::max<INDEX>(ct, 1); }

GrowthCache *FindCache(H &h, INDEX iDrawPortID) {
  for (GrowthCache &gc : h.m_lhCache) {
    if (gc.gc_iDrawPortID == iDrawPortID) return &gc;
  }
  return nullptr;
}

struct View {
  FLOAT3D vw_vPosition;
  FLOAT3D vw_vAxis;  // the viewer's Z axis: depth grows away from the eye
};
View ViewOfProjection(const CProjection3D &pr) {
  const CPlacement3D &pl = pr.ViewerPlacementR();
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  return View{.vw_vPosition = pl.pl_PositionVector, .vw_vAxis = Column(m, 3)};
}

// The map as planting reads it: its size and how a world distance maps onto texels and heights.
struct MapFrame {
  const CTextureData &mf_td;
  const FLOATaabbox3D &mf_box;
  BOOL mf_bHighRes;
  FLOAT mf_fW, mf_fH;
  FLOAT mf_fSizeX, mf_fSizeY, mf_fSizeZ;
  FLOAT mf_fLevels;
  MapFrame(const CTextureData &td, const FLOATaabbox3D &box, BOOL bHighRes)
      : mf_td(td), mf_box(box), mf_bHighRes(bHighRes), mf_fW((FLOAT)td.GetWidth()), mf_fH((FLOAT)td.GetHeight()),
        mf_fSizeX(box.Max()(1) - box.Min()(1)), mf_fSizeY(box.Max()(2) - box.Min()(2)),
        mf_fSizeZ(box.Max()(3) - box.Min()(3)), mf_fLevels(bHighRes ? HIGH_RES_LEVELS : LOW_RES_LEVELS) {}
};

// One cell's particle set on the ground; FALSE where nothing grows (off the map or too steep).
BOOL PlantCell(const H &h, const MapFrame &mf, FLOAT fX, FLOAT fZ, GrowthParticle &gp) {
  const FLOAT fU = (fX - mf.mf_box.Min()(1)) / mf.mf_fSizeX * mf.mf_fW;
  const FLOAT fV = (fZ - mf.mf_box.Min()(3)) / mf.mf_fSizeZ * mf.mf_fH;
  // Written so that a flat box's not-a-number lands off the map too.
  if (!(fU > 0.0f && fU < mf.mf_fW && fV > 0.0f && fV < mf.mf_fH)) return FALSE;
  const FLOAT fU1 = fU - 0.5f, fV1 = fV - 0.5f;
  const FLOAT fX0 = std::floor(fU1), fY0 = std::floor(fV1);
  const INDEX x0 = (INDEX)fX0, x1 = (INDEX)std::ceil(fU1), y0 = (INDEX)fY0, y1 = (INDEX)std::ceil(fV1);
  // Texels one outside the map wrap round it, as the engine reads them.
  const ULONG ul00 = TexelNumber(mf.mf_td, x0, y0);
  const FLOAT s00 = HeightSample(ul00, mf.mf_bHighRes), s10 = HeightSample(TexelNumber(mf.mf_td, x1, y0), mf.mf_bHighRes),
              s01 = HeightSample(TexelNumber(mf.mf_td, x0, y1), mf.mf_bHighRes),
              s11 = HeightSample(TexelNumber(mf.mf_td, x1, y1), mf.mf_bHighRes);
  const FLOAT fFu = fU1 - fX0, fFv = fV1 - fY0;
  const FLOAT fHeight = (s00 * (1.0f - fFu) + s10 * fFu) * (1.0f - fFv) + (s01 * (1.0f - fFu) + s11 * fFu) * fFv;

  const FLOAT fQ = mf.mf_fSizeY / mf.mf_fLevels;
  const FLOAT fSlopeX = fQ * std::max(std::fabs(s00 - s10), std::fabs(s01 - s11)) / (mf.mf_fSizeX / mf.mf_fW);
  const FLOAT fSlopeZ = fQ * std::max(std::fabs(s00 - s01), std::fabs(s10 - s11)) / (mf.mf_fSizeZ / mf.mf_fH);
  const FLOAT fSlope = std::max(fSlopeX, fSlopeZ);
  if (fSlope > MAX_SLOPE) return FALSE;

  // A low-res map sets a sprite's centre on the ground, a high-res one its lower edge.
  FLOAT fGround = mf.mf_box.Min()(2) + fHeight * mf.mf_fSizeY / mf.mf_fLevels;
  if (mf.mf_bHighRes) fGround += gp.gp_fSize;
  const FLOAT fY = fGround - 2.0f * gp.gp_fSize * h.m_fParticlesSinkFactor - gp.gp_fSize * fSlope * SLOPE_SINK;
  gp.gp_vPosition = FLOAT3D(fX, fY, fZ);

  const INDEX ctX = Tiles(h.m_iGrowthMapX), ctY = Tiles(h.m_iGrowthMapY);
  const ULONG ulTile = ((ul00 >> 24) * (ULONG)ctX * (ULONG)ctY) >> 8;
  gp.gp_iColumn = (INDEX)(ulTile % (ULONG)ctX);
  gp.gp_iRow = (INDEX)(ulTile / (ULONG)ctX);
  gp.gp_ubBrightness = (UBYTE)(ul00 & 0xFF);
  return TRUE;
}

// Every cell within n of the grid position that the density keeps, planted afresh.
void Plant(GrowthCache &gc, const H &h, const CTextureData &td, const FLOATaabbox3D &box, FLOAT fStep, INDEX n) {
  gc.gc_agpParticles.clear();
  // Below 1 only at density 0; a spacing of none or less plants nothing rather than everywhere at once.
  if (gc.gc_fDensityStep < 1.0f || !(fStep > 0.0f)) return;
  const FLOAT fX = gc.gc_vGridPosition(1), fZ = gc.gc_vGridPosition(3);
  const DOUBLE dCx = std::nearbyint((DOUBLE)fX / fStep), dCz = std::nearbyint((DOUBLE)fZ / fStep);
  const DOUBLE dKeep = std::sqrt((DOUBLE)gc.gc_fDensityStep);
  const MapFrame mf(td, box, h.m_bGrowthHighresMap);
  for (INDEX i = -n; i <= n; i++) {
    if (!(std::fabs(std::fmod((DOUBLE)i + dCx, dKeep)) < 1.0)) continue;
    for (INDEX j = -n; j <= n; j++) {
      if (!(std::fabs(std::fmod((DOUBLE)j + dCz, dKeep)) < 1.0)) continue;
      const ULONG ulIx = TruncToUnsigned((FLOAT)i * fStep + fX), ulIz = TruncToUnsigned((FLOAT)j * fStep + fZ);
      const FLOAT3D e = RandomPosition(Row(ulIx * CELL_ROW_SCALE, ulIz) & CELL_ROW_MASK);
      GrowthParticle gp;
      gp.gp_fSize = h.m_fGrowthMinSize + (h.m_fGrowthMaxSize - h.m_fGrowthMinSize) * (e(3) + 0.5f);
      if (PlantCell(h, mf, (FLOAT)(INDEX)ulIx + fStep * e(1), (FLOAT)(INDEX)ulIz + fStep * e(3), gp)) {
        Append(gc.gc_agpParticles, gp);
      }
    }
  }
}

// The cells either way of the grid position: none for a radius or spacing that makes no sense, and never
// so many that the loop's bound would wrap.
INDEX CellsOut(FLOAT fRadius, FLOAT fStep) {
  const DOUBLE d = (DOUBLE)fRadius / (DOUBLE)fStep;
  if (!(d >= 0.0)) return -1;
  return d < 2147483646.0 ? (INDEX)d : 2147483646;
}

void RenderCrossedQuads(const FLOAT3D &p, FLOAT s, COLOR col) {
  Particle_RenderQuad3D(p + FLOAT3D(-s, s, 0), p + FLOAT3D(-s, -s, 0), p + FLOAT3D(s, -s, 0), p + FLOAT3D(s, s, 0), col);
  Particle_RenderQuad3D(p + FLOAT3D(0, s, -s), p + FLOAT3D(0, -s, -s), p + FLOAT3D(0, -s, s), p + FLOAT3D(0, s, s), col);
}

}  // namespace

int CompareGrowthDistance(const void *pvFirst, const void *pvSecond) {
  return CompareDepths(*static_cast<const GrowthParticle *>(pvFirst), *static_cast<const GrowthParticle *>(pvSecond));
}

BOOL UpdateGrowthCache(CEntity *, CTextureData *ptdHeightMap, const FLOATaabbox3D &boxHeightMap, CEntity *penHolder,
                       INDEX iDrawPortID) {
  H *ph = vl::OfClass<H>(penHolder);
  if (ph == nullptr || ph->m_moParticleTextureHolder.mo_toTexture.GetData() == nullptr) return FALSE;
  if (_pTimer->CurrentTick() == 0) return FALSE;
  if (ptdHeightMap == nullptr || ptdHeightMap->GetWidth() <= 0 || ptdHeightMap->GetHeight() <= 0) return FALSE;
  // Before the player's first view set-up there is nobody to plant around.
  if (_pprViewProjection == nullptr) return FALSE;

  const FLOAT fDensity = ClampedDensity();
  const FLOAT fDensityStep = fDensity > 0.0f ? 1.0f / fDensity : 0.0f;
  const FLOAT fStep = ph->m_fGrowthRenderingStep;
  FLOAT3D vGrid(0, 0, 0);
  if (fStep > 0.0f) {
    const FLOAT3D &vViewer = _pprViewProjection->ViewerPlacementR().pl_PositionVector;
    vGrid(1) = vViewer(1);
    vGrid(3) = vViewer(3);
    SnapToGrid(vGrid(1), fStep);
    SnapToGrid(vGrid(3), fStep);
  }
  const INDEX n = CellsOut(Range() * ph->m_fGrowthRenderingRadius, fStep);

  GrowthCache *pgc = FindCache(*ph, iDrawPortID);
  if (pgc == nullptr) {
    pgc = &ph->m_lhCache.emplace_back();
    pgc->gc_iDrawPortID = iDrawPortID;
  } else if (pgc->gc_vGridPosition == vGrid && pgc->gc_fDensityStep == fDensityStep) {
    return TRUE;
  }
  pgc->gc_vGridPosition = vGrid;
  pgc->gc_fDensityStep = fDensityStep;
  Plant(*pgc, *ph, *ptdHeightMap, boxHeightMap, fStep, n);
  return TRUE;
}

void Particles_Growth(CEntity *pen, CTextureData *ptdHeightMap, const FLOATaabbox3D &boxHeightMap, CEntity *penHolder,
                      INDEX iDrawPortID) {
  if (!UpdateGrowthCache(pen, ptdHeightMap, boxHeightMap, penHolder, iDrawPortID)) return;
  H &h = *vl::OfClass<H>(penHolder);
  CTextureObject &to = h.m_moParticleTextureHolder.mo_toTexture;
  GrowthCache *pgc = FindCache(h, iDrawPortID);
  if (pgc == nullptr) return;

  const FLOAT fRange = Range();
  const FLOAT fFar = fRange * h.m_fGrowthRenderingRadius;
  const FLOAT fFadeStart = fRange * (h.m_fGrowthRenderingRadius - h.m_fGrowthRenderingRadiusFade);
  const View vw = ViewOfProjection(*_pprViewProjection);
  std::vector<GrowthParticle> &agp = pgc->gc_agpParticles;
  ReserveInSteps(_adkOrder, agp.size());
  ReserveInSteps(_adkScratch, agp.size());
  // Both copies are written as the depths are measured, so the sort starts with nothing to copy.
  _adkOrder.resize(agp.size());
  _adkScratch.resize(agp.size());
  DepthKey *const pdkOrder = _adkOrder.data(), *const pdkScratch = _adkScratch.data();
  GrowthParticle *const pgp = agp.data();
  const size_t ctCached = agp.size();
  size_t ctVisible = 0;
  for (size_t i = 0; i < ctCached; i++) {
    GrowthParticle &gp = pgp[i];
    if (gp.gp_ubBrightness == 0) continue;
    const FLOAT fDepth = (vw.vw_vPosition - gp.gp_vPosition) % vw.vw_vAxis;
    gp.gp_fDepth = fDepth;
    if (!(fDepth > 0.0f && fDepth < fFar)) continue;
    gp.gp_ubAlpha = fDepth < fFadeStart ? 255 : (UBYTE)vl::TruncToIndex((fFar - fDepth) / (fFar - fFadeStart) * 255.0f);
    // Built once and stored twice: reading one copy back to write the other would stall on the store.
    const DepthKey dk{.dk_fDepth = fDepth, .dk_iParticle = (ULONG)i};
    pdkOrder[ctVisible] = dk;
    pdkScratch[ctVisible] = dk;
    ctVisible++;
  }
  if (ctVisible == 0) return;
  MergeSort(pdkScratch, ctVisible, pdkOrder);

  const INDEX iTileWidth = to.GetWidth() / Tiles(h.m_iGrowthMapX), iTileHeight = to.GetHeight() / Tiles(h.m_iGrowthMapY);
  Particle_PrepareTexture(&to, PBT_BLEND);
  for (size_t i = 0; i < ctVisible; i++) {
    // The sorted order jumps about the cache: fetch a few particles ahead of the one drawn.
    if (i + PREFETCH_AHEAD < ctVisible) __builtin_prefetch(&pgp[pdkOrder[i + PREFETCH_AHEAD].dk_iParticle]);
    const GrowthParticle &gp = pgp[pdkOrder[i].dk_iParticle];
    Particle_SetTexturePart(iTileWidth, iTileHeight, gp.gp_iColumn, gp.gp_iRow);
    const UBYTE ub = gp.gp_ubBrightness;
    RenderCrossedQuads(gp.gp_vPosition, gp.gp_fSize, RGBAToColor(ub, ub, ub, gp.gp_ubAlpha));
  }
  Particle_Flush();
}
