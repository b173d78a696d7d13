#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/World/World.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

constexpr FLOAT CELL_SIZE = 4.0f;
constexpr FLOAT REGION_MARGIN = 32.0f;
// Cells of CELL_SIZE, made coarser where they would outnumber what the region holds: at most this many for
// each item, never fewer in all than MIN_CELLS nor more than MAX_CELLS.
constexpr DOUBLE CELLS_PER_ITEM = 8;
constexpr DOUBLE MIN_CELLS = 1 << 14;
constexpr DOUBLE MAX_CELLS = 1 << 20;
// Movers stop this far in front of what blocks them, so that a resting box never counts as inside.
constexpr DOUBLE CLIP_EPSILON = 0.002;
constexpr DOUBLE CLIP_TOLERANCE = 0.001;

// The model's own boxes, where the model object offers them.
template <class MO> INDEX ModelBoxCount(MO &mo) {
  if constexpr (requires { mo.GetCollisionBoxCount(); }) return (INDEX)mo.GetCollisionBoxCount();
  else return 0;
}
template <class MO> FLOATaabbox3D ModelBox(MO &mo, INDEX i) {
  if constexpr (requires { mo.GetCollisionBox(i); }) return mo.GetCollisionBox(i);
  else return FLOATaabbox3D();
}

const FLOATaabbox3D &DefaultBox() {
  static const FLOATaabbox3D box(FLOAT3D(-0.5f, 0.0f, -0.5f), FLOAT3D(0.5f, 2.0f, 0.5f));
  return box;
}

UQUAD KeyOf(const CEntity *pen, INDEX iSolid) { return ((UQUAD)pen->en_ulID << 32) | (UQUAD)(ULONG)(iSolid + 1); }

BOOL IsRayModel(const CEntity *pen) { return pen->en_RenderType == RT_MODEL || pen->en_RenderType == RT_SKAMODEL; }

// Geometry stands for an entity only while it is drawn as a brush.
BOOL UsesGeometry(const CEntity *pen) { return pen->en_pbrBrush != nullptr && HasBrushShape(pen); }

}  // namespace

// ---- shapes

INDEX CEntity::GetCollisionBoxCount() {
  if (!en_aboxCollision.empty()) return (INDEX)en_aboxCollision.size();
  if (en_pmoModelObject != nullptr) {
    const INDEX ct = ModelBoxCount(*en_pmoModelObject);
    if (ct > 0) return ct;
  }
  if (en_pmiModelInstance != nullptr) {
    const INDEX ct = ModelBoxCount(*en_pmiModelInstance);
    if (ct > 0) return ct;
  }
  return 1;
}

BOOL CEntity::GetOwnCollisionBox(FLOATaabbox3D &box, INDEX iBox) {
  if (!HasBoxShape(this)) return FALSE;
  if (iBox < 0) iBox = en_iCollisionBox;
  if (!en_aboxCollision.empty()) {
    box = en_aboxCollision[(size_t)Clamp(iBox, 0, (INDEX)en_aboxCollision.size() - 1)];
    return TRUE;
  }
  if (en_pmoModelObject != nullptr) {
    const INDEX ct = ModelBoxCount(*en_pmoModelObject);
    if (ct > 0) {
      box = ModelBox(*en_pmoModelObject, Clamp(iBox, 0, ct - 1));
      if (!box.IsEmpty()) return TRUE;
    }
  }
  if (en_pmiModelInstance != nullptr) {
    const INDEX ct = ModelBoxCount(*en_pmiModelInstance);
    if (ct > 0) {
      box = ModelBox(*en_pmiModelInstance, Clamp(iBox, 0, ct - 1));
      if (!box.IsEmpty()) return TRUE;
    }
  }
  box = DefaultBox();
  return TRUE;
}

BOOL WorldCollisionBox(CEntity *pen, FLOATaabbox3D &box) {
  if (!pen->GetOwnCollisionBox(box)) return FALSE;
  const FLOAT3D &p = pen->en_plPlacement.pl_PositionVector;
  box.minvect += p;
  box.maxvect += p;
  return TRUE;
}

FLOATaabbox3D QueryBox(CEntity *pen) {
  FLOATaabbox3D box;
  if (HasBrushShape(pen)) {
    box = pen->en_pbrBrush->WorldBounds();
    if (!box.IsEmpty()) return box;
  }
  if (WorldCollisionBox(pen, box)) return box;
  return FLOATaabbox3D(pen->en_plPlacement.pl_PositionVector);
}

// Links are many and small, made and freed as entities come and go: a pool keeps them side by side. Under
// AddressSanitizer a free link stays poisoned (but for the pool's own pointer), so a stale one is caught.
#if defined(__SANITIZE_ADDRESS__)
#define VL_LINK_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VL_LINK_POOL_ASAN 1
#endif
#endif
#ifdef VL_LINK_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif
namespace {
union LinkSlot {
  LinkSlot *ls_plsNext;
  alignas(CPhysicsLink) unsigned char ls_aub[sizeof(CPhysicsLink)];
};
struct LinkPool {
  std::vector<std::unique_ptr<LinkSlot[]>> lp_aBlocks;
  LinkSlot *lp_plsFree = nullptr;
  static constexpr size_t BLOCK = 256;
};
// Never freed: a link may go after the pool's static end would have come.
LinkPool &Links() {
  static LinkPool *plp = new LinkPool;
  return *plp;
}

void PoisonFreeLink(LinkSlot *pls, BOOL bPoison) {
#ifdef VL_LINK_POOL_ASAN
  char *pchRest = reinterpret_cast<char *>(pls) + sizeof(LinkSlot *);
  const size_t ctRest = sizeof(LinkSlot) - sizeof(LinkSlot *);
  if (bPoison) ASAN_POISON_MEMORY_REGION(pchRest, ctRest);
  else ASAN_UNPOISON_MEMORY_REGION(pchRest, ctRest);
#else
  (void)pls;
  (void)bPoison;
#endif
}

CModelKey ModelKeyOf(const CEntity *pen) {
  CModelKey mk;
  mk.mk_iRenderType = (INDEX)pen->en_RenderType;
  mk.mk_iBox = pen->en_iCollisionBox;
  mk.mk_pvBoxes = pen->en_aboxCollision.data();
  mk.mk_ctBoxes = pen->en_aboxCollision.size();
  if (const CModelObject *pmo = pen->en_pmoModelObject) {
    mk.mk_pvModelObject = pmo;
    mk.mk_pvModelData = pmo->ao_padData;
    mk.mk_vModelStretch = pmo->mo_Stretch;
  }
  if (const CModelInstance *pmi = pen->en_pmiModelInstance) {
    mk.mk_pvInstance = pmi;
    mk.mk_pvInstanceData = pmi->mi_pmdData;
    mk.mk_vInstanceStretch = pmi->mi_vStretch;
  }
  return mk;
}

BOOL WithinWorldRange(const FLOATaabbox3D &box) {
  return box.minvect(1) >= -WORLD_RANGE && box.minvect(3) >= -WORLD_RANGE && box.maxvect(1) <= WORLD_RANGE &&
         box.maxvect(3) <= WORLD_RANGE && std::isfinite(box.minvect(2)) && std::isfinite(box.maxvect(2));
}
}  // namespace

void *CPhysicsLink::operator new(size_t size) {
  static_assert(sizeof(LinkSlot) >= sizeof(CPhysicsLink));
  static_assert(offsetof(CGridItem, gi_pen) + sizeof(CEntity *) <= 64);
  (void)size;
  LinkPool &lp = Links();
  if (lp.lp_plsFree == nullptr) {
    lp.lp_aBlocks.emplace_back(new LinkSlot[LinkPool::BLOCK]);
    LinkSlot *als = lp.lp_aBlocks.back().get();
    // Handed out in address order.
    for (size_t i = LinkPool::BLOCK; i-- > 0;) {
      als[i].ls_plsNext = lp.lp_plsFree;
      lp.lp_plsFree = &als[i];
      PoisonFreeLink(&als[i], TRUE);
    }
  }
  LinkSlot *pls = lp.lp_plsFree;
  lp.lp_plsFree = pls->ls_plsNext;
  PoisonFreeLink(pls, FALSE);
  return pls;
}

void CPhysicsLink::operator delete(void *pv) {
  if (pv == nullptr) return;
  LinkSlot *pls = static_cast<LinkSlot *>(pv);
  LinkPool &lp = Links();
  pls->ls_plsNext = lp.lp_plsFree;
  lp.lp_plsFree = pls;
  PoisonFreeLink(pls, TRUE);
}

// ---- the grid

void CSpaceGrid::Reset(FLOAT fMinX, FLOAT fMinZ, INDEX ctX, INDEX ctZ, FLOAT fCell) {
  sg_fMinX = fMinX;
  sg_fMinZ = fMinZ;
  sg_ctX = ctX;
  sg_ctZ = ctZ;
  sg_fCell = fCell;
  sg_fInvCell = 1.0f / fCell;
  // Cells that were there keep their storage: a grid made again over a world like the last one (a
  // load over a load) fills it without allocating each cell anew. Every cell is empty after Clear, so
  // only those added need their values.
  Clear();
  const size_t ctCells = (size_t)ctX * (size_t)ctZ;
  sg_aapgiCells.resize(ctCells);
  sg_afMinY.resize(ctCells, 3e38f);
  sg_afMaxY.resize(ctCells, -3e38f);
  sg_abLoose.resize(ctCells, 0);
  sg_abUsed.resize(ctCells, 0);
  sg_auqChanged.resize(ctCells, 0);
}

void CSpaceGrid::Clear() {
  // A small level's grid has many cells and few items: only the cells that held something are emptied.
  for (size_t i : sg_aiUsed) {
    sg_aapgiCells[i].clear();
    sg_afMinY[i] = 3e38f;
    sg_afMaxY[i] = -3e38f;
    sg_abLoose[i] = 0;
    sg_abUsed[i] = 0;
  }
  sg_aiUsed.clear();
  sg_aiLoose.clear();
  sg_apgiOutside.clear();
  // Whatever was worked out from the cells before holds no more.
  sg_uqReset = ++sg_uqChanges;
}

void CSpaceGrid::CellChanged(size_t iCell, UQUAD uqWhen) {
  sg_auqChanged[iCell] = uqWhen;
  if (sg_abUsed[iCell]) return;
  sg_abUsed[iCell] = 1;
  sg_aiUsed.push_back(iCell);
}

void CSpaceGrid::Changed(const CGridItem &gi) {
  if (!gi.gi_bLinked) return;
  const UQUAD uqWhen = ++sg_uqChanges;
  if (gi.gi_bOutside) sg_uqOutsideChanged = uqWhen;
  for (INDEX z = gi.gi_z0; z <= gi.gi_z1; z++) {
    for (INDEX x = gi.gi_x0; x <= gi.gi_x1; x++) CellChanged((size_t)(z * sg_ctX + x), uqWhen);
  }
}

BOOL CSpaceGrid::CellsOver(const FLOATaabbox3D &box, INDEX &x0, INDEX &z0, INDEX &x1, INDEX &z1) const {
  if (box.IsEmpty() || sg_ctX == 0) return FALSE;
  if (!(box.maxvect(1) >= sg_fMinX && box.maxvect(3) >= sg_fMinZ && box.minvect(1) <= sg_fMinX + sg_ctX * sg_fCell &&
        box.minvect(3) <= sg_fMinZ + sg_ctZ * sg_fCell)) {
    return FALSE;
  }
  // Clamped to the region: what lies beyond it is in the outside list.
  auto Cell = [this](FLOAT f, FLOAT fMin, INDEX ct) {
    const DOUBLE d = std::floor(((DOUBLE)f - fMin) * sg_fInvCell);
    return (INDEX)(d < 0 ? 0 : d >= ct ? ct - 1 : d);
  };
  x0 = Cell(box.minvect(1), sg_fMinX, sg_ctX);
  x1 = Cell(box.maxvect(1), sg_fMinX, sg_ctX);
  z0 = Cell(box.minvect(3), sg_fMinZ, sg_ctZ);
  z1 = Cell(box.maxvect(3), sg_fMinZ, sg_ctZ);
  return TRUE;
}

UQUAD CSpaceGrid::LastChange(const FLOATaabbox3D &box) const {
  UQUAD uq = std::max(sg_uqReset, sg_uqOutsideChanged);
  INDEX x0, z0, x1, z1;
  if (!CellsOver(box, x0, z0, x1, z1)) return uq;
  for (INDEX z = z0; z <= z1; z++) {
    for (INDEX x = x0; x <= x1; x++) uq = std::max(uq, sg_auqChanged[(size_t)(z * sg_ctX + x)]);
  }
  return uq;
}

CCellSpan CSpaceGrid::Span(const FLOATaabbox3D &box) const {
  CCellSpan cs;
  cs.cs_uqTaken = sg_uqChanges;
  if (!CellsOver(box, cs.cs_x0, cs.cs_z0, cs.cs_x1, cs.cs_z1)) cs.cs_x1 = -1;
  return cs;
}

UQUAD CSpaceGrid::LastChange(const CCellSpan &cs) const {
  // Cells made anew since are not the span's.
  UQUAD uq = std::max(sg_uqReset, sg_uqOutsideChanged);
  if (sg_uqReset > cs.cs_uqTaken) return uq;
  for (INDEX z = cs.cs_z0; z <= cs.cs_z1; z++) {
    for (INDEX x = cs.cs_x0; x <= cs.cs_x1; x++) uq = std::max(uq, sg_auqChanged[(size_t)(z * sg_ctX + x)]);
  }
  return uq;
}

void CSpaceGrid::LoosenHeights(size_t iCell) {
  if (sg_abLoose[iCell]) return;
  sg_abLoose[iCell] = 1;
  sg_aiLoose.push_back(iCell);
}

void CSpaceGrid::RecomputeHeights() {
  for (size_t i : sg_aiLoose) {
    FLOAT fMin = 3e38f, fMax = -3e38f;
    for (const CGridItem *pgi : sg_aapgiCells[i]) {
      fMin = std::min(fMin, pgi->gi_box.minvect(2));
      fMax = std::max(fMax, pgi->gi_box.maxvect(2));
    }
    sg_afMinY[i] = fMin;
    sg_afMaxY[i] = fMax;
    sg_abLoose[i] = 0;
  }
  sg_aiLoose.clear();
}

void CSpaceGrid::CellRange(const FLOATaabbox3D &box, INDEX &x0, INDEX &z0, INDEX &x1, INDEX &z1, BOOL &bOutside) const {
  const DOUBLE fx0 = std::floor(((DOUBLE)box.minvect(1) - sg_fMinX) * sg_fInvCell);
  const DOUBLE fz0 = std::floor(((DOUBLE)box.minvect(3) - sg_fMinZ) * sg_fInvCell);
  const DOUBLE fx1 = std::floor(((DOUBLE)box.maxvect(1) - sg_fMinX) * sg_fInvCell);
  const DOUBLE fz1 = std::floor(((DOUBLE)box.maxvect(3) - sg_fMinZ) * sg_fInvCell);
  // Anything reaching out of the region (or not a number) is kept aside and read by every query; every
  // corner is checked, so that an inverted box from a stream never turns a huge number into a cell.
  bOutside = !(fx0 >= 0 && fz0 >= 0 && fx1 >= 0 && fz1 >= 0 && fx0 < sg_ctX && fz0 < sg_ctZ && fx1 < sg_ctX &&
               fz1 < sg_ctZ);
  if (bOutside) {
    x0 = z0 = 0;
    x1 = z1 = -1;
    return;
  }
  x0 = (INDEX)fx0;
  z0 = (INDEX)fz0;
  x1 = (INDEX)fx1;
  z1 = (INDEX)fz1;
}

void CSpaceGrid::Link(CGridItem &gi, const FLOATaabbox3D &box, const FLOATaabbox3D &boxCells) {
  LinkInCells(gi, box, Range(boxCells));
}

void CSpaceGrid::LinkInCells(CGridItem &gi, const FLOATaabbox3D &box, const CCellRange &cr) {
  gi.gi_box = box;
  gi.gi_x0 = cr.cr_x0;
  gi.gi_z0 = cr.cr_z0;
  gi.gi_x1 = cr.cr_x1;
  gi.gi_z1 = cr.cr_z1;
  gi.gi_bOutside = cr.cr_bOutside;
  const UQUAD uqWhen = ++sg_uqChanges;
  if (gi.gi_bOutside) {
    sg_apgiOutside.push_back(&gi);
    sg_uqOutsideChanged = uqWhen;
  }
  for (INDEX z = gi.gi_z0; z <= gi.gi_z1; z++) {
    for (INDEX x = gi.gi_x0; x <= gi.gi_x1; x++) {
      const size_t i = (size_t)(z * sg_ctX + x);
      CellChanged(i, uqWhen);
      sg_aapgiCells[i].push_back(&gi);
      sg_afMinY[i] = std::min(sg_afMinY[i], box.minvect(2));
      sg_afMaxY[i] = std::max(sg_afMaxY[i], box.maxvect(2));
    }
  }
  gi.gi_bLinked = TRUE;
}

static void EraseItem(std::vector<CGridItem *> &apgi, CGridItem *pgi) {
  for (size_t i = 0; i < apgi.size(); i++) {
    if (apgi[i] == pgi) {
      // Keeps the order of the rest, so queries stay in the same order as before.
      apgi.erase(apgi.begin() + (long)i);
      return;
    }
  }
}

void CSpaceGrid::Unlink(CGridItem &gi) {
  if (!gi.gi_bLinked) return;
  Changed(gi);
  if (gi.gi_bOutside) EraseItem(sg_apgiOutside, &gi);
  for (INDEX z = gi.gi_z0; z <= gi.gi_z1; z++) {
    for (INDEX x = gi.gi_x0; x <= gi.gi_x1; x++) {
      const size_t i = (size_t)(z * sg_ctX + x);
      EraseItem(sg_aapgiCells[i], &gi);
      LoosenHeights(i);
    }
  }
  gi.gi_bLinked = FALSE;
}

void CSpaceGrid::Update(CGridItem &gi, const FLOATaabbox3D &box, const CCellRange &cr) {
  const INDEX x0 = cr.cr_x0, z0 = cr.cr_z0, x1 = cr.cr_x1, z1 = cr.cr_z1;
  const BOOL bOutside = cr.cr_bOutside;
  if (gi.gi_bLinked && bOutside == gi.gi_bOutside && x0 == gi.gi_x0 && z0 == gi.gi_z0 && x1 == gi.gi_x1 && z1 == gi.gi_z1) {
    // Lower at the top or higher at the bottom: the cells' heights may now say more than they hold.
    const BOOL bShrinks = box.minvect(2) > gi.gi_box.minvect(2) || box.maxvect(2) < gi.gi_box.maxvect(2);
    if (std::memcmp(&box, &gi.gi_box, sizeof(box)) != 0) Changed(gi);
    gi.gi_box = box;
    for (INDEX z = z0; z <= z1; z++) {
      for (INDEX x = x0; x <= x1; x++) {
        const size_t i = (size_t)(z * sg_ctX + x);
        sg_afMinY[i] = std::min(sg_afMinY[i], box.minvect(2));
        sg_afMaxY[i] = std::max(sg_afMaxY[i], box.maxvect(2));
        if (bShrinks) LoosenHeights(i);
      }
    }
    return;
  }
  Unlink(gi);
  LinkInCells(gi, box, cr);
}

void CSpaceGrid::CollectCell(INDEX x, INDEX z, ULONG ulStamp, std::vector<CGridItem *> &apgi) {
  for (CGridItem *pgi : sg_aapgiCells[(size_t)(z * sg_ctX + x)]) {
    if (pgi->gi_ulStamp == ulStamp) continue;
    pgi->gi_ulStamp = ulStamp;
    apgi.push_back(pgi);
  }
}

void CSpaceGrid::CollectOutside(ULONG ulStamp, std::vector<CGridItem *> &apgi) {
  for (CGridItem *pgi : sg_apgiOutside) {
    if (pgi->gi_ulStamp == ulStamp) continue;
    pgi->gi_ulStamp = ulStamp;
    apgi.push_back(pgi);
  }
}

void CSpaceGrid::Query(const FLOATaabbox3D &box, std::vector<CGridItem *> &apgi, BOOL bHeights) {
  const ULONG ulStamp = NextStamp();
  CollectOutside(ulStamp, apgi);
  INDEX x0, z0, x1, z1;
  if (!CellsOver(box, x0, z0, x1, z1)) return;
  // An item is taken in the first of its cells the walk comes to, so it needs no stamp: the same items in
  // the same order, read but not written.
  for (INDEX z = z0; z <= z1; z++) {
    for (INDEX x = x0; x <= x1; x++) {
      if (bHeights && !CellMeetsHeights(x, z, box.minvect(2), box.maxvect(2))) continue;
      for (CGridItem *pgi : sg_aapgiCells[(size_t)(z * sg_ctX + x)]) {
        if (x == std::max(pgi->gi_x0, x0) && z == std::max(pgi->gi_z0, z0)) apgi.push_back(pgi);
      }
    }
  }
}

// ---- the index

static BOOL SectorBefore(const CBrushSector *a, const CBrushSector *b);

CPhysicsWorld::CPhysicsWorld(CWorld *pwo) : pw_pwo(pwo) {}

CPhysicsWorld::~CPhysicsWorld() { Clear(); }

CPhysicsWorld &PhysicsOf(CWorld *pwo) {
  if (!pwo->wo_pphWorld) pwo->wo_pphWorld = std::make_unique<CPhysicsWorld>(pwo);
  return *pwo->wo_pphWorld;
}

// Every entity's placement as the tick starts becomes its last one. Only those placed since the last
// tick can differ, and the physics lists them; all of them are walked when it cannot tell.
void CPhysicsWorld::KeepLastPlacements() {
  const std::vector<CEntity *> &apen = pw_pwo->wo_apenEntities;
  // Written only when it differs: a line left clean is not written back.
  auto Keep = [](CEntity *pen) {
    if (!pen->IsDeleted() && std::memcmp(&pen->en_plLastPlacement, &pen->en_plPlacement, sizeof(CPlacement3D)) != 0) {
      pen->en_plLastPlacement = pen->en_plPlacement;
    }
  };
  if (!pw_bAllPlaced) {
    for (const CPlaced &pd : pw_apdPlaced) {
      // Only a slot still holding the entity named is read through.
      if ((size_t)pd.pd_iSlot < apen.size() && apen[(size_t)pd.pd_iSlot] == pd.pd_pen) Keep(pd.pd_pen);
    }
    pw_apdPlaced.clear();
#ifndef NDEBUG
    for (const CEntity *pen : apen) {
      if (pen != nullptr && !pen->IsDeleted() &&
          std::memcmp(&pen->en_plLastPlacement, &pen->en_plPlacement, sizeof(CPlacement3D)) != 0) {
        FatalError("the placement of entity %u (%s) changed without a word to the physics", (unsigned)pen->en_ulID,
                   pen->GetClassName());
      }
    }
#endif
    return;
  }
  pw_bAllPlaced = FALSE;
  pw_apdPlaced.clear();
  // The placements a few entities ahead are fetched while this one is copied.
  for (size_t i = 0; i < apen.size(); i++) {
    if (i + 8 < apen.size() && apen[i + 8] != nullptr) {
      __builtin_prefetch(&apen[i + 8]->en_plPlacement);
      __builtin_prefetch(&apen[i + 8]->en_plLastPlacement);
    }
    if (CEntity *pen = apen[i]) Keep(pen);
  }
}

void CPhysicsWorld::Clear() {
  pw_bAllPlaced = TRUE;
  pw_apdPlaced.clear();
  // Only pointers are dropped here: the entities may already be on their way out.
  for (auto &[pen, apgi] : pw_mapGeometry) {
    for (auto &pgi : apgi) {
      if (pgi->gi_pbso != nullptr && pgi->gi_pbso->bso_pvGridItem == pgi.get()) pgi->gi_pbso->bso_pvGridItem = nullptr;
      if (pgi->gi_pbsc != nullptr && pgi->gi_pbsc->bsc_pvGridItem == pgi.get()) pgi->gi_pbsc->bsc_pvGridItem = nullptr;
    }
  }
  pw_mapGeometry.clear();
  pw_ctGeometryItems = 0;
  pw_apbscAll.clear();
  if (pw_pwo != nullptr) {
    for (CEntity *pen : pw_pwo->wo_apenEntities) {
      if (pen == nullptr) continue;
      pen->en_apbscSectors.clear();
      delete pen->en_pplLink;
      pen->en_pplLink = nullptr;
    }
  }
  pw_sgStatic.Clear();
  pw_sgSectors.Clear();
  pw_sgEntities.Clear();
  pw_apenRefresh.clear();
  pw_bBuilt = FALSE;
}

void CPhysicsWorld::HoldIndex() {
  Clear();
  pw_bHeld = TRUE;
}

void CPhysicsWorld::ReleaseIndex() {
  pw_bHeld = FALSE;
  if (!pw_bBuilt) Rebuild();
}

void CPhysicsWorld::ResetGrids(FLOATaabbox3D box, size_t ctItems) {
  const DOUBLE dMaxCells = std::clamp(CELLS_PER_ITEM * (DOUBLE)ctItems, MIN_CELLS, MAX_CELLS);
  FLOAT fCell = CELL_SIZE;
  INDEX ctX, ctZ;
  // Counted in doubles first: a region of far-flung entities must not overflow the cell counts.
  for (;;) {
    const DOUBLE dX = std::ceil((DOUBLE)box.Size()(1) / fCell);
    const DOUBLE dZ = std::ceil((DOUBLE)box.Size()(3) / fCell);
    if (std::isfinite(dX) && std::isfinite(dZ) && dX * dZ <= dMaxCells) {
      ctX = std::max((INDEX)dX, (INDEX)1);
      ctZ = std::max((INDEX)dZ, (INDEX)1);
      break;
    }
    fCell *= 2;
  }
  pw_boxRegion = FLOATaabbox3D(box.minvect, box.minvect + FLOAT3D(ctX * fCell, 0, ctZ * fCell));
  pw_boxRegion.maxvect(2) = box.maxvect(2);
  pw_sgStatic.Reset(box.minvect(1), box.minvect(3), ctX, ctZ, fCell);
  pw_sgSectors.Reset(box.minvect(1), box.minvect(3), ctX, ctZ, fCell);
  pw_sgEntities.Reset(box.minvect(1), box.minvect(3), ctX, ctZ, fCell);
}

// Around what lies within the world's range, with room to spare; only what lies beyond the range is
// kept outside the cells.
static FLOATaabbox3D RegionAround(FLOATaabbox3D box, FLOAT fRoom) {
  if (box.IsEmpty()) box = FLOATaabbox3D(FLOAT3D(0, 0, 0));
  const FLOAT fMargin = REGION_MARGIN + fRoom * std::max(box.Size()(1), box.Size()(3));
  box.Expand(fMargin);
  const FLOAT fLimit = WORLD_RANGE + REGION_MARGIN;
  for (int i = 1; i <= 3; i += 2) {
    box.minvect(i) = std::max(box.minvect(i), -fLimit);
    box.maxvect(i) = std::min(box.maxvect(i), fLimit);
  }
  return box;
}

// The entity's link, made when it has none, with its box in its own frame taken from its model again when
// bShape asks (or it is not known yet).
static CPhysicsLink &LinkWithBox(CEntity *pen, BOOL bShape) {
  CPhysicsLink *ppl = pen->en_pplLink;
  if (ppl == nullptr) {
    ppl = pen->en_pplLink = new CPhysicsLink;
    ppl->gi_pen = pen;
    ppl->gi_pmen = MovableOf(pen);
  }
  if (bShape || !ppl->pl_bOwnKnown) {
    ppl->pl_bHasBox = pen->GetOwnCollisionBox(ppl->pl_boxOwn);
    ppl->pl_mkKey = ModelKeyOf(pen);
    ppl->pl_bOwnKnown = TRUE;
  }
  return *ppl;
}

static FLOATaabbox3D LinkBox(const CEntity *pen, const CPhysicsLink &pl) {
  const FLOAT3D &p = pen->en_plPlacement.pl_PositionVector;
  return pl.pl_bHasBox ? FLOATaabbox3D(pl.pl_boxOwn.minvect + p, pl.pl_boxOwn.maxvect + p) : FLOATaabbox3D(p);
}

void CPhysicsWorld::Rebuild() {
  Clear();
  // Around the geometry, also of brushes that have not started yet, and where every other entity stands.
  FLOATaabbox3D box;
  size_t ctItems = 0;
  for (CEntity *pen : pw_pwo->wo_apenEntities) {
    if (pen == nullptr || pen->IsDeleted()) continue;
    ctItems++;
    if (pen->en_pbrBrush != nullptr) {
      CBrush &br = *pen->en_pbrBrush;
      br.br_penEntity = pen;
      if (!br.br_bPlaced || br.br_plPlaced != pen->en_plPlacement) br.Place(pen->en_plPlacement);
      const FLOATaabbox3D boxGeometry = br.WorldBounds();
      if (WithinWorldRange(boxGeometry)) box |= boxGeometry;
      ctItems += br.br_abso.size() + br.br_absc.size();
      if (UsesGeometry(pen)) continue;
    }
    // The box is taken once: linking below uses it.
    const FLOATaabbox3D boxEntity = LinkBox(pen, LinkWithBox(pen, TRUE));
    if (WithinWorldRange(boxEntity)) box |= boxEntity;
  }
  ResetGrids(RegionAround(box, 0.25f), ctItems);
  pw_bBuilt = TRUE;
  for (CEntity *pen : pw_pwo->wo_apenEntities) {
    if (pen == nullptr || pen->IsDeleted()) continue;
    if (UsesGeometry(pen)) LinkGeometry(pen, FALSE);
    else LinkEntity(pen, FALSE);
  }
  // Without a sector in the world every entity is in none, as Clear left it.
  if (pw_apbscAll.empty()) return;
  for (CEntity *pen : pw_pwo->wo_apenEntities) {
    if (pen != nullptr && !pen->IsDeleted()) pen->FindSectorsAroundEntity();
  }
}

// A box need not hold the position it is given at: the position's cell is covered too (EntitiesNear).
static FLOATaabbox3D EntityCells(const CEntity *pen, const FLOATaabbox3D &box) {
  FLOATaabbox3D boxCells = box;
  boxCells |= pen->en_plPlacement.pl_PositionVector;
  return boxCells;
}

void CPhysicsWorld::MakeRoomFor(const FLOATaabbox3D &box) {
  if (box.IsEmpty() || !pw_sgEntities.IsOutside(box) || !WithinWorldRange(box)) return;
  FLOATaabbox3D boxNew = pw_boxRegion;
  boxNew |= box;
  // Half as big again, so that what lands outside one after another grows it only now and then.
  ResetGrids(RegionAround(boxNew, 0.5f), pw_pwo->wo_apenEntities.size() + pw_ctGeometryItems);
  // Everything linked as it was, now in the new cells.
  for (CEntity *pen : pw_pwo->wo_apenEntities) {
    if (pen == nullptr) continue;
    if (CPhysicsLink *ppl = pen->en_pplLink) {
      ppl->gi_bLinked = FALSE;
      pw_sgEntities.Link(*ppl, ppl->gi_box, EntityCells(pen, ppl->gi_box));
    }
    auto it = pw_mapGeometry.find(pen);
    if (it == pw_mapGeometry.end()) continue;
    for (auto &pgi : it->second) {
      pgi->gi_bLinked = FALSE;
      (pgi->gi_eKind == CGridItem::GI_SECTOR ? pw_sgSectors : pw_sgStatic).Link(*pgi, pgi->gi_box);
    }
  }
}

// Asked of the class, which every mover shares, rather than of the entity's link.
BOOL IsPlayerMover(CEntity *pen) { return PlayerOf(pen) != nullptr; }

void CPhysicsWorld::LinkEntity(CEntity *pen, BOOL bShape) {
  CPhysicsLink *ppl = &LinkWithBox(pen, bShape);
  const FLOATaabbox3D box = LinkBox(pen, *ppl);
  const FLOATaabbox3D boxCells = EntityCells(pen, box);
  // The cells are worked out once: only a box outside the region can make it grow, and then again.
  CCellRange cr = pw_sgEntities.Range(boxCells);
  if (cr.cr_bOutside) {
    MakeRoomFor(boxCells);
    cr = pw_sgEntities.Range(boxCells);
  }
  pw_sgEntities.Update(*ppl, box, cr);
  // A new render type or model can change what meets it with the box as it was.
  if (bShape) pw_sgEntities.Changed(*ppl);
}

void CPhysicsWorld::LinkGeometry(CEntity *pen, BOOL bTellOthers) {
  CBrush &br = *pen->en_pbrBrush;
  br.br_penEntity = pen;
  br.Place(pen->en_plPlacement);
  MakeRoomFor(br.WorldBounds());
  auto &apgiOwn = pw_mapGeometry[pen];
  FLOATaabbox3D boxSectorsMoved;
  for (CBrushSolid &bso : br.br_abso) {
    CGridItem *pgi = static_cast<CGridItem *>(bso.bso_pvGridItem);
    if (pgi == nullptr) {
      apgiOwn.push_back(std::make_unique<CGridItem>());
      pw_ctGeometryItems++;
      pgi = apgiOwn.back().get();
      pgi->gi_eKind = CGridItem::GI_SOLID;
      pgi->gi_pbso = &bso;
      bso.bso_pvGridItem = pgi;
    }
    pgi->gi_pen = pen;
    pw_sgStatic.Update(*pgi, bso.bso_boxBoundingBox);
    // Its faces may have moved within the same box (a turn).
    pw_sgStatic.Changed(*pgi);
  }
  for (CBrushSector &bsc : br.br_absc) {
    CGridItem *pgi = static_cast<CGridItem *>(bsc.bsc_pvGridItem);
    if (pgi == nullptr) {
      apgiOwn.push_back(std::make_unique<CGridItem>());
      pw_ctGeometryItems++;
      pgi = apgiOwn.back().get();
      pgi->gi_eKind = CGridItem::GI_SECTOR;
      pgi->gi_pbsc = &bsc;
      bsc.bsc_pvGridItem = pgi;
      // Brushes mostly start in the order they were made: the sector goes at the end.
      pw_apbscAll.insert(std::upper_bound(pw_apbscAll.begin(), pw_apbscAll.end(), &bsc, SectorBefore), &bsc);
      boxSectorsMoved |= bsc.bsc_boxBoundingBox;
    } else if (!pgi->gi_bLinked || pgi->gi_box.minvect != bsc.bsc_boxBoundingBox.minvect ||
               pgi->gi_box.maxvect != bsc.bsc_boxBoundingBox.maxvect) {
      if (pgi->gi_bLinked) boxSectorsMoved |= pgi->gi_box;
      boxSectorsMoved |= bsc.bsc_boxBoundingBox;
    }
    pgi->gi_pen = pen;
    pw_sgSectors.Update(*pgi, bsc.bsc_boxBoundingBox);
  }
  if (bTellOthers && !boxSectorsMoved.IsEmpty()) SectorsMoved(boxSectorsMoved, pen);
}

// The brush that moved finds its own sectors once it is linked (EntityChanged), not here as well.
void CPhysicsWorld::SectorsMoved(const FLOATaabbox3D &box, const CEntity *penMoved) {
  std::vector<CEntity *> apen;
  // Each finds its own sectors: who goes first changes nothing.
  EntitiesInBox(box, apen, {.bq_bByID = FALSE});
  for (CEntity *pen : apen) {
    if (pen != penMoved) pen->FindSectorsAroundEntity();
  }
}

void CPhysicsWorld::UnlinkGeometry(CEntity *pen) {
  auto it = pw_mapGeometry.find(pen);
  if (it == pw_mapGeometry.end()) return;
  BOOL bSectors = FALSE;
  for (auto &pgi : it->second) {
    (pgi->gi_eKind == CGridItem::GI_SECTOR ? pw_sgSectors : pw_sgStatic).Unlink(*pgi);
    if (pgi->gi_pbso != nullptr && pgi->gi_pbso->bso_pvGridItem == pgi.get()) pgi->gi_pbso->bso_pvGridItem = nullptr;
    if (pgi->gi_pbsc != nullptr && pgi->gi_pbsc->bsc_pvGridItem == pgi.get()) pgi->gi_pbsc->bsc_pvGridItem = nullptr;
    bSectors |= pgi->gi_eKind == CGridItem::GI_SECTOR;
  }
  pw_ctGeometryItems -= it->second.size();
  pw_mapGeometry.erase(it);
  if (!bSectors) return;
  // Nobody may keep a sector that is gone.
  auto Gone = [pen](CBrushSector *pbsc) { return pbsc->GetEntity() == pen; };
  pw_apbscAll.erase(std::remove_if(pw_apbscAll.begin(), pw_apbscAll.end(), Gone), pw_apbscAll.end());
  for (CEntity *penOther : pw_pwo->wo_apenEntities) {
    if (penOther == nullptr || penOther->en_apbscSectors.empty()) continue;
    auto &apbsc = penOther->en_apbscSectors;
    apbsc.erase(std::remove_if(apbsc.begin(), apbsc.end(), Gone), apbsc.end());
  }
}

void CPhysicsWorld::EntityChanged(CEntity *pen, BOOL bShape) {
  if (!pw_bBuilt) {
    if (!pw_bHeld) Rebuild();
    return;
  }
  if (pen->IsDeleted()) return;
  if (UsesGeometry(pen)) {
    // Geometry in place of a box.
    if (pen->en_pplLink != nullptr) {
      pw_sgEntities.Unlink(*pen->en_pplLink);
      delete pen->en_pplLink;
      pen->en_pplLink = nullptr;
    }
    CBrush &br = *pen->en_pbrBrush;
    // Solids and sectors the index does not know: whatever else the entity has in it is of a brush that
    // is no more.
    const BOOL bNew = br.br_abso.empty() ? (br.br_absc.empty() || br.br_absc[0].bsc_pvGridItem == nullptr)
                                         : br.br_abso[0].bso_pvGridItem == nullptr;
    if (bNew) UnlinkGeometry(pen);
    LinkGeometry(pen, TRUE);
  } else {
    // Geometry it no longer uses (it was drawn as a brush before).
    if (pen->en_pbrBrush != nullptr) UnlinkGeometry(pen);
    LinkEntity(pen, bShape);
    FindSectorsOfLink(pen);
    return;
  }
  pen->FindSectorsAroundEntity();
}

void CPhysicsWorld::EntityRemoved(CEntity *pen) {
  if (pen->en_pplLink != nullptr) {
    pw_sgEntities.Unlink(*pen->en_pplLink);
    delete pen->en_pplLink;
    pen->en_pplLink = nullptr;
  }
  if (pen->en_pbrBrush != nullptr) UnlinkGeometry(pen);
  pen->en_apbscSectors.clear();
}

void CPhysicsWorld::BoxMayHaveChanged(CEntity *pen) {
  // An index not made yet takes every box when it is.
  if (!pw_bBuilt || pen->IsDeleted()) return;
  CPhysicsLink *ppl = pen->en_pplLink;
  if (ppl != nullptr) {
    if (ppl->pl_bQueued) return;
    ppl->pl_bQueued = TRUE;
  }
  pw_apenRefresh.emplace_back(pen);
}

void CPhysicsWorld::RefreshAll() {
  if (!pw_bBuilt) {
    Rebuild();
    return;
  }
  if (!pw_apenRefresh.empty()) {
    // In ID order, as a pass over the whole world would take them.
    std::vector<CEntityPointer> apen;
    apen.swap(pw_apenRefresh);
    std::sort(apen.begin(), apen.end(), [](const CEntityPointer &a, const CEntityPointer &b) {
      return a.ep_pen->en_ulID < b.ep_pen->en_ulID;
    });
    for (size_t i = 0; i < apen.size(); i++) {
      CEntity *pen = apen[i].ep_pen;
      if (i > 0 && pen == apen[i - 1].ep_pen) continue;
      if (pen->en_pplLink != nullptr) pen->en_pplLink->pl_bQueued = FALSE;
      if (pen->IsDeleted() || UsesGeometry(pen)) continue;
      // A box taken from what it was taken from before is the same box.
      const CPhysicsLink *ppl = pen->en_pplLink;
      if (ppl != nullptr && ppl->pl_bOwnKnown && ppl->pl_mkKey == ModelKeyOf(pen)) continue;
      LinkEntity(pen, TRUE);
      FindSectorsOfLink(pen);
    }
  }
#ifndef NDEBUG
  // Every change of what a box is taken from must have been queued: a box that changed unseen would make
  // collisions, rays and range queries miss it.
  for (CEntity *pen : pw_pwo->wo_apenEntities) {
    if (pen == nullptr || pen->IsDeleted() || UsesGeometry(pen)) continue;
    const CPhysicsLink *ppl = pen->en_pplLink;
    if (ppl == nullptr || !ppl->pl_bOwnKnown || !(ppl->pl_mkKey == ModelKeyOf(pen))) {
      FatalError("the box of entity %u (%s) changed without a word to the index", (unsigned)pen->en_ulID,
                 pen->GetClassName());
    }
  }
#endif
  pw_sgEntities.RecomputeHeights();
  pw_sgStatic.RecomputeHeights();
  pw_sgSectors.RecomputeHeights();
}

// ---- queries

namespace {
// A query's class test: the name is compared once for each class record met, not for each entity.
struct ClassTest {
  const char *ct_strClass;
  const CDLLEntityClass *ct_pdecYes = nullptr, *ct_pdecNo = nullptr;
  BOOL operator()(const CEntity *pen) {
    if (ct_strClass == nullptr) return TRUE;
    const CDLLEntityClass *pdec = pen->GetClass();
    if (pdec == nullptr) return FALSE;
    if (pdec == ct_pdecYes) return TRUE;
    if (pdec == ct_pdecNo) return FALSE;
    const BOOL bOf = pen->IsOfClass(ct_strClass);
    (bOf ? ct_pdecYes : ct_pdecNo) = pdec;
    return bOf;
  }
};
}  // namespace

void CPhysicsWorld::EntitiesInBox(const FLOATaabbox3D &box, std::vector<CEntity *> &apen, const CBoxQuery &bq) {
  if (!pw_bBuilt) Rebuild();
  ClassTest ctClass{bq.bq_strClass};
  auto Takes = [&](CEntity *pen) { return ctClass(pen) && bq.bq_etTest(pen); };
  // A box over much of the region is answered from the container, which is in ID order already.
  const CSpaceGrid &sg = pw_sgEntities;
  const DOUBLE fCellsX = std::min<DOUBLE>(((DOUBLE)box.maxvect(1) - box.minvect(1)) * sg.sg_fInvCell + 1, sg.sg_ctX);
  const DOUBLE fCellsZ = std::min<DOUBLE>(((DOUBLE)box.maxvect(3) - box.minvect(3)) * sg.sg_fInvCell + 1, sg.sg_ctZ);
  if (!box.IsEmpty() && fCellsX * fCellsZ * 4 > (DOUBLE)sg.sg_ctX * sg.sg_ctZ) {
    for (CEntity *pen : pw_pwo->wo_apenEntities) {
      if (pen == nullptr || pen->IsDeleted()) continue;
      BOOL bMeets = FALSE;
      if (pen->en_pplLink != nullptr) {
        bMeets = pen->en_pplLink->gi_box.HasContactWith(box);
      } else if (pen->en_pbrBrush != nullptr) {
        for (const CBrushSolid &bso : pen->en_pbrBrush->br_abso) {
          const CGridItem *pgi = static_cast<const CGridItem *>(bso.bso_pvGridItem);
          if (pgi != nullptr && pgi->gi_box.HasContactWith(box)) {
            bMeets = TRUE;
            break;
          }
        }
      }
      if (bMeets && Takes(pen)) apen.push_back(pen);
    }
    return;
  }
  std::vector<CGridItem *> &apgi = pw_apgiBoxScratch;
  apgi.clear();
  pw_sgEntities.Query(box, apgi);
  pw_sgStatic.Query(box, apgi, TRUE);
  const size_t iFirst = apen.size();
  // The walk gives each item once; only a brush of several solids can come again.
  std::vector<CEntity *> &apenBrushes = pw_apenBoxBrushes;
  apenBrushes.clear();
  for (CGridItem *pgi : apgi) {
    CEntity *pen = pgi->gi_pen;
    if (pen == nullptr || pen->IsDeleted()) continue;
    if (pgi->gi_eKind == CGridItem::GI_SECTOR) continue;
    if (!pgi->gi_box.HasContactWith(box)) continue;
    if (pgi->gi_eKind == CGridItem::GI_SOLID) {
      if (std::find(apenBrushes.begin(), apenBrushes.end(), pen) != apenBrushes.end()) continue;
      apenBrushes.push_back(pen);
    }
    if (Takes(pen)) apen.push_back(pen);
  }
  if (bq.bq_bByID) {
    std::sort(apen.begin() + (long)iFirst, apen.end(), [](CEntity *a, CEntity *b) { return a->en_ulID < b->en_ulID; });
  }
}

void CPhysicsWorld::EntitiesNear(const FLOAT3D &vCentre, FLOAT fRange, std::vector<CEntity *> &apen) {
  if (!pw_bBuilt) Rebuild();
  if (!(fRange >= 0) || !std::isfinite(vCentre.Length())) return;
  FLOATaabbox3D box(vCentre);
  box.Expand(fRange);
  std::vector<CGridItem *> &apgi = pw_apgiNearScratch;
  apgi.clear();
  pw_sgEntities.Query(box, apgi);
  const size_t iFirst = apen.size();
  for (CGridItem *pgi : apgi) {
    CEntity *pen = pgi->gi_pen;
    if (pen == nullptr || pen->IsDeleted()) continue;
    if ((pen->en_plPlacement.pl_PositionVector - vCentre).Length() <= fRange) apen.push_back(pen);
  }
  std::sort(apen.begin() + (long)iFirst, apen.end(), [](CEntity *a, CEntity *b) { return a->en_ulID < b->en_ulID; });
}

void CPhysicsWorld::SolidsInBox(const FLOATaabbox3D &box, std::vector<CBrushSolid *> &apbso) {
  if (!pw_bBuilt) Rebuild();
  // Every stain's fit asks this: nothing is allocated once the buffers have grown.
  std::vector<CGridItem *> &apgi = pw_apgiSolidScratch;
  apgi.clear();
  pw_sgStatic.Query(box, apgi, TRUE);
  apbso.reserve(apbso.size() + apgi.size());
  for (CGridItem *pgi : apgi) {
    if (pgi->gi_eKind != CGridItem::GI_SOLID || pgi->gi_pen->IsDeleted()) continue;
    if (!pgi->gi_box.HasContactWith(box)) continue;
    apbso.push_back(pgi->gi_pbso);
  }
  std::sort(apbso.begin(), apbso.end(), [](CBrushSolid *a, CBrushSolid *b) {
    return KeyOf(a->bso_pbrBrush->br_penEntity, a->bso_iIndex) < KeyOf(b->bso_pbrBrush->br_penEntity, b->bso_iIndex);
  });
}

static BOOL SectorBefore(const CBrushSector *a, const CBrushSector *b) {
  const ULONG ulA = a->bsc_pbrBrush->br_penEntity->en_ulID, ulB = b->bsc_pbrBrush->br_penEntity->en_ulID;
  return ulA != ulB ? ulA < ulB : a->bsc_iIndex < b->bsc_iIndex;
}

void CPhysicsWorld::SectorsInBox(const FLOATaabbox3D &box, std::vector<CBrushSector *> &apbsc) {
  if (!pw_bBuilt) Rebuild();
  if (pw_apbscAll.size() <= 16) {
    for (CBrushSector *pbsc : pw_apbscAll) {
      if (!pbsc->bsc_pbrBrush->br_penEntity->IsDeleted() && pbsc->bsc_boxBoundingBox.HasContactWith(box)) apbsc.push_back(pbsc);
    }
    return;
  }
  std::vector<CGridItem *> &apgi = pw_apgiSectorScratch;
  apgi.clear();
  pw_sgSectors.Query(box, apgi);
  const size_t iFirst = apbsc.size();
  for (CGridItem *pgi : apgi) {
    if (pgi->gi_pen->IsDeleted() || !pgi->gi_box.HasContactWith(box)) continue;
    apbsc.push_back(pgi->gi_pbsc);
  }
  std::sort(apbsc.begin() + (long)iFirst, apbsc.end(), SectorBefore);
}

CBrushSector *CPhysicsWorld::Winner(const std::vector<CBrushSector *> &apbsc, const FLOAT3D &v) {
  CBrushSector *pbscExplicit = nullptr, *pbscImplicit = nullptr;
  for (CBrushSector *pbsc : apbsc) {
    if (!pbsc->bsc_boxBoundingBox.HasContactWith(v)) continue;
    CBrushSector *&pbsc2 = pbsc->bsc_bImplicit ? pbscImplicit : pbscExplicit;
    if (pbsc2 == nullptr || SectorBefore(pbsc2, pbsc)) pbsc2 = pbsc;
  }
  return pbscExplicit != nullptr ? pbscExplicit : pbscImplicit;
}

void CPhysicsWorld::FindSectorsAround(CEntity *pen, const FLOATaabbox3D &box) {
  std::vector<CBrushSector *> &apbsc = pen->en_apbscSectors;
  apbsc.clear();
  SectorsInBox(box, apbsc);
  CBrushSector *pbsc = Winner(apbsc, box.Center());
  if (pbsc != nullptr) {
    auto it = std::find(apbsc.begin(), apbsc.end(), pbsc);
    std::rotate(apbsc.begin(), it, it + 1);
  }
}

void CPhysicsWorld::FindSectorsOfLink(CEntity *pen) {
  const CPhysicsLink &pl = *pen->en_pplLink;
  // A change of what the box is taken from waits for the refresh: until then only the model knows the box.
  if (pl.pl_bQueued) {
    pen->FindSectorsAroundEntity();
    return;
  }
  // Otherwise the box just linked is the entity's box (QueryBox), and its model need not be asked again.
  const FLOAT3D &p = pen->en_plPlacement.pl_PositionVector;
  FLOATaabbox3D box(p);
  if (pl.pl_bHasBox) {
    box = pl.pl_boxOwn;
    box.minvect += p;
    box.maxvect += p;
  }
  FindSectorsAround(pen, box);
}

CBrushSector *CPhysicsWorld::SectorAt(const FLOAT3D &v) {
  std::vector<CBrushSector *> apbsc;
  SectorsInBox(FLOATaabbox3D(v), apbsc);
  return Winner(apbsc, v);
}

// ---- sweeping a box

namespace {

// Clips the segment p0 -> p1 against a convex region (the planes, normals out). TRUE with the entering
// fraction (backed off by the epsilon) and plane when the segment enters it from outside. A start that
// touches a face, or lies within the tolerance behind it, counts as outside, so a box placed exactly on a
// floor stands on it; a start deeper inside sets bStartInside.
BOOL ClipSegment(const CClipPlane *apl, INDEX ct, const DOUBLE p0[3], const DOUBLE p1[3], DOUBLE fEpsilon,
                 DOUBLE &fEnter, INDEX &iPlane, BOOL &bStartInside) {
  const DOUBLE fTolerance = CLIP_TOLERANCE;
  DOUBLE fIn = -1, fOut = 1;
  BOOL bStartOut = FALSE;
  iPlane = -1;
  bStartInside = FALSE;
  for (INDEX i = 0; i < ct; i++) {
    const CClipPlane &pl = apl[i];
    const DOUBLE s0 = pl.n[0] * p0[0] + pl.n[1] * p0[1] + pl.n[2] * p0[2] - pl.d;
    const DOUBLE s1 = pl.n[0] * p1[0] + pl.n[1] * p1[1] + pl.n[2] * p1[2] - pl.d;
    const BOOL bOut0 = s0 > -fTolerance;
    if (bOut0) bStartOut = TRUE;
    // In front of one face all the way, or moving away from it: no contact.
    if (bOut0 && (s1 >= fEpsilon || s1 >= s0)) return FALSE;
    if (!bOut0 && s1 <= -fTolerance) continue;
    if (s0 > s1) {
      DOUBLE f = (s0 - fEpsilon) / (s0 - s1);
      if (f < 0) f = 0;
      if (f > fIn) {
        fIn = f;
        iPlane = i;
      }
    } else {
      DOUBLE f = (s0 + fEpsilon) / (s0 - s1);
      if (f > 1) f = 1;
      if (f < fOut) fOut = f;
    }
  }
  if (!bStartOut) {
    bStartInside = TRUE;
    return FALSE;
  }
  if (fIn < fOut && fIn > -1 && iPlane >= 0) {
    fEnter = fIn;
    return TRUE;
  }
  return FALSE;
}

void BoxPlanes(const FLOATaabbox3D &box, const FLOAT3D &vHalf, CClipPlane apl[6]) {
  for (int a = 0; a < 3; a++) {
    CClipPlane &plMax = apl[a * 2], &plMin = apl[a * 2 + 1];
    plMax = {{0, 0, 0}, (DOUBLE)box.maxvect(a + 1) + vHalf(a + 1)};
    plMax.n[a] = 1;
    plMin = {{0, 0, 0}, -((DOUBLE)box.minvect(a + 1) - vHalf(a + 1))};
    plMin.n[a] = -1;
  }
}

}  // namespace

void CPhysicsWorld::Candidates(const FLOATaabbox3D &box, std::vector<CGridItem *> &apgi, BOOL bHeights) {
  if (!pw_bBuilt) Rebuild();
  pw_sgStatic.Query(box, apgi, bHeights);
  pw_sgEntities.Query(box, apgi);
}

void CPhysicsWorld::Trace(CEntity *penMover, ULONG ulMoverCollision, const FLOAT3D &vCentre, const FLOAT3D &vHalf,
                          const FLOAT3D &vDelta, CTraceHit &th, std::vector<CTracePass> *pPasses, CEntity *penIgnore,
                          const std::vector<CGridItem *> *papgiNear) {
  if (!pw_bBuilt) Rebuild();
  th.th_fFraction = 1.0;
  th.th_penHit = nullptr;
  th.th_pbpoHit = nullptr;
  th.th_uqKey = ~0ull;
  th.th_bHit = FALSE;
  const DOUBLE p0[3] = {vCentre(1), vCentre(2), vCentre(3)};
  const DOUBLE p1[3] = {p0[0] + vDelta(1), p0[1] + vDelta(2), p0[2] + vDelta(3)};
  FLOATaabbox3D boxSwept(vCentre - vHalf, vCentre + vHalf);
  boxSwept |= FLOATaabbox3D(vCentre + vDelta - vHalf, vCentre + vDelta + vHalf);
  boxSwept.Expand(0.01f);

  CMovableEntity *pmenMover = penMover == nullptr ? nullptr
                              : penMover->en_pplLink != nullptr ? penMover->en_pplLink->gi_pmen
                                                                : dynamic_cast<CMovableEntity *>(penMover);
  CEntity *penLauncher = pmenMover != nullptr ? pmenMover->en_penLauncher.ep_pen : nullptr;

  std::vector<CGridItem *> &apgiQueried = pw_apgiScratch;
  if (papgiNear == nullptr) {
    apgiQueried.clear();
    pw_sgStatic.Query(boxSwept, apgiQueried, TRUE);
    pw_sgEntities.Query(boxSwept, apgiQueried);
  }
  const std::vector<CGridItem *> &apgi = papgiNear != nullptr ? *papgiNear : apgiQueried;

  // Room for the planes of solids of up to 58 faces with their bevels; bigger ones use the world's buffer.
  CClipPlane aplLocal[64];
  for (CGridItem *pgi : apgi) {
    CEntity *pen = pgi->gi_pen;
    if (pgi->gi_eKind == CGridItem::GI_SECTOR || pen == penMover || pen == penIgnore || pen == nullptr) continue;
    if (!pgi->gi_box.HasContactWith(boxSwept)) continue;
    if (pen->IsDeleted() || (pen->en_ulFlags & ENF_HIDDEN)) continue;
    if (pen == penLauncher) continue;
    if (pgi->gi_pmen != nullptr && pgi->gi_pmen->en_penLauncher.ep_pen == penMover && penMover != nullptr) continue;
    if (penMover != nullptr && (pen->en_penParent == penMover || penMover->en_penParent == pen)) continue;

    const CollisionResponse cr = ResponseBetween(ulMoverCollision, pen->en_ulCollisionFlags, pen->en_RenderType);
    if (cr == CollisionResponse::Ignore || (cr == CollisionResponse::Pass && pPasses == nullptr)) continue;
    INDEX ctPlanes = 0;
    CClipPlane *apl = aplLocal;
    CBrushSolid *pbso = nullptr;
    if (pgi->gi_eKind == CGridItem::GI_SOLID) {
      if (!HasBrushShape(pen)) continue;
      pbso = pgi->gi_pbso;
      if (!pbso->bso_bCollides) continue;
      const size_t ctNeeded = pbso->bso_abpoPolygons.size() + 6;
      if (ctNeeded > std::size(aplLocal)) {
        if (pw_aplScratch.size() < ctNeeded) pw_aplScratch.resize(ctNeeded);
        apl = pw_aplScratch.data();
      }
      for (const CBrushPolygon &bpo : pbso->bso_abpoPolygons) {
        const FLOAT3D &n = bpo.bpo_plPlane.Normal();
        CClipPlane &pl = apl[ctPlanes++];
        pl.n[0] = n(1), pl.n[1] = n(2), pl.n[2] = n(3);
        pl.d = bpo.bpo_plPlane.pl_distance + std::fabs(n(1)) * vHalf(1) + std::fabs(n(2)) * vHalf(2) + std::fabs(n(3)) * vHalf(3);
      }
      if (!pbso->bso_bAxisAligned) {
        BoxPlanes(pbso->bso_boxBoundingBox, vHalf, apl + ctPlanes);
        ctPlanes += 6;
      }
    } else {
      // The index keeps every entity's box as it stands.
      if (!HasBoxShape(pen)) continue;
      BoxPlanes(pgi->gi_box, vHalf, apl);
      ctPlanes = 6;
    }
    if (cr == CollisionResponse::Pass) {
      DOUBLE f;
      INDEX iPlane;
      BOOL bInside;
      if (!ClipSegment(apl, ctPlanes, p0, p1, 0.0, f, iPlane, bInside)) continue;
      CTracePass tp;
      tp.tp_fFraction = f;
      tp.tp_pen = pen;
      tp.tp_uqKey = KeyOf(pen, pbso != nullptr ? pbso->bso_iIndex : -1);
      tp.tp_bOtherPasses = (CollisionPasses(pen->en_ulCollisionFlags) & CollisionIs(ulMoverCollision)) != 0;
      tp.tp_bMoverPasses = (CollisionPasses(ulMoverCollision) & CollisionIs(pen->en_ulCollisionFlags)) != 0;
      pPasses->push_back(tp);
      continue;
    }

    DOUBLE f;
    INDEX iPlane;
    BOOL bInside;
    // A mover that starts inside an obstacle is not held by it, so it can get out.
    if (!ClipSegment(apl, ctPlanes, p0, p1, CLIP_EPSILON, f, iPlane, bInside)) continue;
    const UQUAD uqKey = KeyOf(pen, pbso != nullptr ? pbso->bso_iIndex : -1);
    if (f > th.th_fFraction || (f == th.th_fFraction && (th.th_bHit && uqKey >= th.th_uqKey))) continue;
    th.th_bHit = TRUE;
    th.th_fFraction = f;
    th.th_uqKey = uqKey;
    th.th_penHit = pen;
    th.th_vNormal = FLOAT3D((FLOAT)apl[iPlane].n[0], (FLOAT)apl[iPlane].n[1], (FLOAT)apl[iPlane].n[2]);
    // The obstacle's own surface: the plane moved back in by the mover's half size.
    th.th_fPlaneDistance = (FLOAT)(apl[iPlane].d - (std::fabs(apl[iPlane].n[0]) * vHalf(1) + std::fabs(apl[iPlane].n[1]) * vHalf(2) +
                                                    std::fabs(apl[iPlane].n[2]) * vHalf(3)));
    th.th_pbpoHit = nullptr;
    if (pbso != nullptr) {
      // A bevel stands for the face most like it.
      INDEX iFace = iPlane;
      if (iFace >= (INDEX)pbso->bso_abpoPolygons.size()) {
        FLOAT fBest = -2;
        for (size_t i = 0; i < pbso->bso_abpoPolygons.size(); i++) {
          const FLOAT fDot = pbso->bso_abpoPolygons[i].bpo_plPlane.Normal() % th.th_vNormal;
          if (fDot > fBest) {
            fBest = fDot;
            iFace = (INDEX)i;
          }
        }
      }
      th.th_pbpoHit = &pbso->bso_abpoPolygons[(size_t)iFace];
    }
  }
  if (th.th_bHit) {
    const FLOAT3D vAt = vCentre + vDelta * (FLOAT)th.th_fFraction;
    FLOAT3D vSupport;
    for (int i = 1; i <= 3; i++) vSupport(i) = -Sgn(th.th_vNormal(i)) * vHalf(i);
    const FLOATplane3D pl(th.th_vNormal, th.th_fPlaneDistance);
    th.th_vContact = pl.ProjectPoint(vAt + vSupport);
  }
}

CEntity *CPhysicsWorld::FirstOverlap(CEntity *penMover, ULONG ulMoverCollision, const FLOATaabbox3D &box, BOOL bBlockOnly) {
  if (!pw_bBuilt) Rebuild();
  std::vector<CGridItem *> apgi;
  pw_sgStatic.Query(box, apgi, TRUE);
  pw_sgEntities.Query(box, apgi);
  CEntity *penFirst = nullptr;
  UQUAD uqFirst = ~0ull;
  const FLOAT3D vCentre = box.Center(), vHalf = box.Size() / 2.0f;
  // A projectile and its launcher do not meet until they have parted.
  const CMovableEntity *pmenMover = dynamic_cast<CMovableEntity *>(penMover);
  const CEntity *penLauncher = pmenMover != nullptr ? pmenMover->en_penLauncher.ep_pen : nullptr;
  for (CGridItem *pgi : apgi) {
    CEntity *pen = pgi->gi_pen;
    if (pgi->gi_eKind == CGridItem::GI_SECTOR || pen == penMover || pen == nullptr) continue;
    if (pen->IsDeleted() || (pen->en_ulFlags & ENF_HIDDEN) || !pgi->gi_box.HasContactWith(box)) continue;
    if (pen == penLauncher || (pgi->gi_pmen != nullptr && penMover != nullptr && pgi->gi_pmen->en_penLauncher.ep_pen == penMover)) continue;
    const CollisionResponse cr = ResponseBetween(ulMoverCollision, pen->en_ulCollisionFlags, pen->en_RenderType);
    if (cr == CollisionResponse::Ignore || (bBlockOnly && cr != CollisionResponse::Block)) continue;
    UQUAD uqKey;
    if (pgi->gi_eKind == CGridItem::GI_SOLID) {
      if (!HasBrushShape(pen) || !pgi->gi_pbso->bso_bCollides) continue;
      // Overlap with the solid: the box centre inside every face moved out by the half size.
      BOOL bInside = TRUE;
      for (const CBrushPolygon &bpo : pgi->gi_pbso->bso_abpoPolygons) {
        const FLOAT3D &n = bpo.bpo_plPlane.Normal();
        const FLOAT fR = std::fabs(n(1)) * vHalf(1) + std::fabs(n(2)) * vHalf(2) + std::fabs(n(3)) * vHalf(3);
        if (bpo.bpo_plPlane.PointDistance(vCentre) >= fR) { bInside = FALSE; break; }
      }
      if (!bInside) continue;
      uqKey = KeyOf(pen, pgi->gi_pbso->bso_iIndex);
    } else {
      FLOATaabbox3D boxOther;
      if (!HasBoxShape(pen) || !WorldCollisionBox(pen, boxOther)) continue;
      // Touching faces are not an overlap.
      BOOL bOverlap = TRUE;
      for (int i = 1; i <= 3; i++) {
        if (!(box.maxvect(i) > boxOther.minvect(i) && box.minvect(i) < boxOther.maxvect(i))) bOverlap = FALSE;
      }
      if (!bOverlap) continue;
      uqKey = KeyOf(pen, -1);
    }
    if (uqKey < uqFirst) {
      uqFirst = uqKey;
      penFirst = pen;
    }
  }
  return penFirst;
}

// ---- rays

CCastRay::CCastRay(CEntity *penOrigin, const FLOAT3D &vOrigin, const FLOAT3D &vTarget)
    : cr_penOrigin(penOrigin), cr_vOrigin(vOrigin), cr_vTarget(vTarget), cr_vHit(vTarget) {}

CCastRay::CCastRay(CEntity *penOrigin, const CPlacement3D &plOrigin, FLOAT fMaxTestDistance)
    : cr_penOrigin(penOrigin), cr_vOrigin(plOrigin.pl_PositionVector) {
  FLOAT3D vDirection;
  AnglesToDirectionVector(plOrigin.pl_OrientationAngle, vDirection);
  cr_vTarget = cr_vOrigin + vDirection * fMaxTestDistance;
  cr_vHit = cr_vTarget;
}

namespace {

// Entering distance along a unit ray into a convex solid; the face it enters through.
BOOL RaySolid(const CBrushSolid &bso, const DOUBLE o[3], const DOUBLE u[3], DOUBLE &t, INDEX &iFace) {
  DOUBLE tIn = -1e300, tOut = 1e300;
  iFace = -1;
  for (size_t i = 0; i < bso.bso_abpoPolygons.size(); i++) {
    const FLOATplane3D &pl = bso.bso_abpoPolygons[i].bpo_plPlane;
    const DOUBLE s0 = pl(1) * o[0] + pl(2) * o[1] + pl(3) * o[2] - pl.pl_distance;
    const DOUBLE den = pl(1) * u[0] + pl(2) * u[1] + pl(3) * u[2];
    if (den == 0) {
      if (s0 > 0) return FALSE;
      continue;
    }
    const DOUBLE ti = -s0 / den;
    if (den < 0) {
      if (ti > tIn) {
        tIn = ti;
        iFace = (INDEX)i;
      }
    } else if (ti < tOut) {
      tOut = ti;
    }
  }
  if (iFace < 0 || tIn > tOut) return FALSE;
  t = tIn;
  return TRUE;
}

// Entering distance into a box with the direction's inverse (infinite along an axis it does not move
// on); 0 when the ray starts inside.
BOOL RayBoxInv(const FLOATaabbox3D &box, const DOUBLE o[3], const DOUBLE inv[3], DOUBLE &t) {
  DOUBLE tIn = -1e300, tOut = 1e300;
  for (int a = 0; a < 3; a++) {
    const DOUBLE lo = box.minvect(a + 1), hi = box.maxvect(a + 1);
    if (!std::isfinite(inv[a])) {
      if (o[a] < lo || o[a] > hi) return FALSE;
      continue;
    }
    DOUBLE t0 = (lo - o[a]) * inv[a], t1 = (hi - o[a]) * inv[a];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tIn) tIn = t0;
    if (t1 < tOut) tOut = t1;
    if (tIn > tOut) return FALSE;
  }
  if (tOut < 0) return FALSE;
  t = tIn < 0 ? 0 : tIn;
  return TRUE;
}

// Entering distance into a box; 0 when the ray starts inside.
BOOL RayBox(const FLOATaabbox3D &box, const DOUBLE o[3], const DOUBLE u[3], DOUBLE &t) {
  DOUBLE tIn = -1e300, tOut = 1e300;
  for (int a = 0; a < 3; a++) {
    const DOUBLE lo = box.minvect(a + 1), hi = box.maxvect(a + 1);
    if (u[a] == 0) {
      if (o[a] < lo || o[a] > hi) return FALSE;
      continue;
    }
    DOUBLE t0 = (lo - o[a]) / u[a], t1 = (hi - o[a]) / u[a];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tIn) tIn = t0;
    if (t1 < tOut) tOut = t1;
  }
  if (tIn > tOut || tOut < 0) return FALSE;
  t = tIn < 0 ? 0 : tIn;
  return TRUE;
}

}  // namespace

void CPhysicsWorld::CastRay(CCastRay &cr, BOOL bContinue) {
  pw_ctRaysCast++;
  if (!pw_bBuilt) Rebuild();
  DOUBLE tStart = 0;
  if (bContinue) {
    if (cr.cr_penHit == nullptr) return;  // nothing left to go on from
    if (cr.cr_pbpoBrushPolygon == nullptr) {
      cr.cr_apenPassed.push_back(cr.cr_penHit);
      tStart = cr.cr_fHitDistance;
    } else {
      tStart = cr.cr_fHitDistance + 1e-4;
    }
  }
  cr.cr_penHit = nullptr;
  cr.cr_pbpoBrushPolygon = nullptr;
  const FLOAT3D vDir = cr.cr_vTarget - cr.cr_vOrigin;
  const DOUBLE fLength = vDir.Length();
  cr.cr_vHit = cr.cr_vTarget;
  cr.cr_fHitDistance = std::isfinite(fLength) ? (FLOAT)fLength : 0.0f;
  if (!(fLength > 1e-6) || !std::isfinite(fLength) || !std::isfinite(cr.cr_vOrigin.Length())) return;
  const DOUBLE o[3] = {cr.cr_vOrigin(1), cr.cr_vOrigin(2), cr.cr_vOrigin(3)};
  const DOUBLE u[3] = {vDir(1) / fLength, vDir(2) / fLength, vDir(3) / fLength};
  // Axes the ray does not move on come first, as they decide at once.
  const DOUBLE inv[3] = {u[0] != 0 ? 1.0 / u[0] : HUGE_VAL, u[1] != 0 ? 1.0 / u[1] : HUGE_VAL, u[2] != 0 ? 1.0 / u[2] : HUGE_VAL};
  const FLOAT fR = cr.cr_fTestR > 0 ? cr.cr_fTestR : 0.0f;

  DOUBLE tBest = fLength;
  CEntity *penBest = nullptr;
  CBrushPolygon *pbpoBest = nullptr;
  UQUAD uqBest = ~0ull;

  auto TestItem = [&](CGridItem *pgi) {
    DOUBLE t;
    {
      // What the ray cannot reach before the best hit so far is not looked at closer (nor its entity).
      FLOATaabbox3D boxNear = pgi->gi_box;
      if (pgi->gi_eKind == CGridItem::GI_ENTITY) boxNear.Expand(fR + 0.01f);
      if (!RayBoxInv(boxNear, o, inv, t) || t > tBest + 0.01) return;
    }
    CEntity *pen = pgi->gi_pen;
    if (pgi->gi_eKind == CGridItem::GI_SECTOR || pen == nullptr || pen == cr.cr_penOrigin) return;
    if (pen->IsDeleted() || (pen->en_ulFlags & ENF_HIDDEN)) return;
    if (cr.cr_bPhysical ? pen->en_ulCollisionFlags == 0 : (pen->en_ulFlags & ENF_SEETHROUGH) != 0) return;
    UQUAD uqKey;
    CBrushPolygon *pbpo = nullptr;
    if (pgi->gi_eKind == CGridItem::GI_SOLID) {
      if (pen->en_RenderType != RT_BRUSH || pen->en_pbrBrush == nullptr) return;
      INDEX iFace;
      if (!RaySolid(*pgi->gi_pbso, o, u, t, iFace)) return;
      pbpo = &pgi->gi_pbso->bso_abpoPolygons[(size_t)iFace];
      if (pbpo->bpo_ulFlags & BPOF_PORTAL) {
        if (!((pbpo->bpo_ulFlags & BPOF_TRANSLUCENT) ? cr.cr_bHitTranslucentPortals : cr.cr_bHitPortals)) return;
      }
      uqKey = KeyOf(pen, pgi->gi_pbso->bso_iIndex);
    } else {
      if (cr.cr_ttHitModels == CCastRay::TT_NONE) return;
      const BOOL bEditorModel = !IsRayModel(pen);
      if (bEditorModel && !(cr.cr_bHitEditorModels && RenderTypeIsEditorModel(pen->en_RenderType))) return;
      for (CEntity *penPassed : cr.cr_apenPassed) if (penPassed == pen) return;
      FLOATaabbox3D box;
      if (!WorldCollisionBox(pen, box)) return;
      box.Expand(fR);
      if (!RayBox(box, o, u, t)) return;
      const FLOAT3D vStart((FLOAT)(o[0] + u[0] * tStart), (FLOAT)(o[1] + u[1] * tStart), (FLOAT)(o[2] + u[2] * tStart));
      // What only the editor shows is not met from inside it: a player on its start marker looks past it.
      if (bEditorModel && box.HasContactWith(vStart)) return;
      if (t < tStart) {
        // Inside the box where the ray goes on: met right there.
        if (!box.HasContactWith(vStart)) return;
        t = tStart;
      }
      uqKey = KeyOf(pen, -1);
    }
    if (t < tStart || t > tBest || (t == tBest && penBest != nullptr && uqKey >= uqBest)) return;
    tBest = t;
    penBest = pen;
    pbpoBest = pbpo;
    uqBest = uqKey;
  };

  std::vector<CGridItem *> &apgi = pw_apgiScratch;
  apgi.clear();
  const ULONG ulStampS = pw_sgStatic.NextStamp(), ulStampE = pw_sgEntities.NextStamp();
  // A ray that tests no models meets only the world's geometry (sight): the entities' columns are not read.
  const BOOL bModels = cr.cr_ttHitModels != CCastRay::TT_NONE;
  pw_sgStatic.CollectOutside(ulStampS, apgi);
  if (bModels) pw_sgEntities.CollectOutside(ulStampE, apgi);
  for (CGridItem *pgi : apgi) TestItem(pgi);

  // Walk the columns the ray crosses, nearest first, until a hit lies before the next column.
  const CSpaceGrid &sg = pw_sgEntities;
  const DOUBLE fCell = sg.sg_fCell;
  const DOUBLE fMinX = sg.sg_fMinX, fMinZ = sg.sg_fMinZ;
  const DOUBLE fMaxX = fMinX + sg.sg_ctX * fCell, fMaxZ = fMinZ + sg.sg_ctZ * fCell;
  // The part of the ray over the region.
  DOUBLE tA = tStart, tB = fLength;
  const DOUBLE aLo[2] = {fMinX, fMinZ}, aHi[2] = {fMaxX, fMaxZ};
  const int aAxis[2] = {0, 2};
  for (int i = 0; i < 2; i++) {
    const int a = aAxis[i];
    if (u[a] == 0) {
      if (o[a] < aLo[i] || o[a] >= aHi[i]) tB = -1;
      continue;
    }
    DOUBLE t0 = (aLo[i] - o[a]) / u[a], t1 = (aHi[i] - o[a]) / u[a];
    if (t0 > t1) std::swap(t0, t1);
    tA = std::max(tA, t0);
    tB = std::min(tB, t1);
  }
  if (sg.sg_ctX > 0 && tA <= tB && tA <= tBest) {
    const DOUBLE xA = o[0] + u[0] * tA, zA = o[2] + u[2] * tA;
    INDEX x = Clamp((INDEX)std::floor((xA - fMinX) / fCell), 0, sg.sg_ctX - 1);
    INDEX z = Clamp((INDEX)std::floor((zA - fMinZ) / fCell), 0, sg.sg_ctZ - 1);
    const INDEX stepX = u[0] > 0 ? 1 : -1, stepZ = u[2] > 0 ? 1 : -1;
    auto NextT = [&](INDEX c, INDEX step, DOUBLE fMin, int a) {
      if (u[a] == 0) return 1e300;
      const DOUBLE fEdge = fMin + (step > 0 ? c + 1 : c) * fCell;
      return (fEdge - o[a]) / u[a];
    };
    DOUBLE tNextX = NextT(x, stepX, fMinX, 0), tNextZ = NextT(z, stepZ, fMinZ, 2);
    const DOUBLE tDeltaX = u[0] != 0 ? fCell / std::fabs(u[0]) : 1e300, tDeltaZ = u[2] != 0 ? fCell / std::fabs(u[2]) : 1e300;
    // A thick ray also reads the columns its radius reaches into, where this part of it comes within
    // the radius of them.
    auto CellRange = [&](DOUBLE fA, DOUBLE fB, DOUBLE fMin, INDEX c, INDEX ct, INDEX &c0, INDEX &c1) {
      c0 = c1 = c;
      if (fR <= 0) return;
      c0 = std::min(c, Clamp((INDEX)std::floor((std::min(fA, fB) - fR - fMin) / fCell), 0, ct - 1));
      c1 = std::max(c, Clamp((INDEX)std::floor((std::max(fA, fB) + fR - fMin) / fCell), 0, ct - 1));
    };
    DOUBLE tCellStart = tA;
    for (INDEX ctSteps = 0; ctSteps < sg.sg_ctX + sg.sg_ctZ + 2; ctSteps++) {
      const DOUBLE tCellEnd = std::min(tNextX, tNextZ);
      const DOUBLE tPartEnd = std::min(tCellEnd, tB);
      // The heights the ray has over this column.
      const DOUBLE yA = o[1] + u[1] * tCellStart, yB = o[1] + u[1] * tPartEnd;
      const FLOAT fMinY = (FLOAT)std::min(yA, yB) - fR - 0.01f, fMaxY = (FLOAT)std::max(yA, yB) + fR + 0.01f;
      INDEX x0, x1, z0, z1;
      CellRange(o[0] + u[0] * tCellStart, o[0] + u[0] * tPartEnd, fMinX, x, sg.sg_ctX, x0, x1);
      CellRange(o[2] + u[2] * tCellStart, o[2] + u[2] * tPartEnd, fMinZ, z, sg.sg_ctZ, z0, z1);
      apgi.clear();
      for (INDEX zz = z0; zz <= z1; zz++) {
        for (INDEX xx = x0; xx <= x1; xx++) {
          if (pw_sgStatic.CellMeetsHeights(xx, zz, fMinY, fMaxY)) pw_sgStatic.CollectCell(xx, zz, ulStampS, apgi);
          if (bModels && pw_sgEntities.CellMeetsHeights(xx, zz, fMinY, fMaxY)) pw_sgEntities.CollectCell(xx, zz, ulStampE, apgi);
        }
      }
      for (CGridItem *pgi : apgi) TestItem(pgi);
      tCellStart = tCellEnd;
      if (tCellEnd >= tB || tBest <= tCellEnd) break;
      if (tNextX < tNextZ) {
        x += stepX;
        tNextX += tDeltaX;
      } else {
        z += stepZ;
        tNextZ += tDeltaZ;
      }
      if (x < 0 || z < 0 || x >= sg.sg_ctX || z >= sg.sg_ctZ) break;
    }
  }
  if (penBest == nullptr) return;
  cr.cr_penHit = penBest;
  cr.cr_pbpoBrushPolygon = pbpoBest;
  cr.cr_fHitDistance = (FLOAT)tBest;
  cr.cr_vHit = FLOAT3D((FLOAT)(o[0] + u[0] * tBest), (FLOAT)(o[1] + u[1] * tBest), (FLOAT)(o[2] + u[2] * tBest));
}
