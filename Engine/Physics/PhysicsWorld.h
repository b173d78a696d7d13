#pragma once
// The world's spatial index and the collision queries built on it. Space is cut into square columns
// along x and z over a region that holds everything within the world's range (it grows when something
// lands outside it); brush solids, sectors and entity boxes go into grids with the same cells, and
// whatever lies beyond the world's range into a list that every query also reads.
// docs/engine.md, "Physics", describes the model.
#include <Engine/Entities/Entity.h>
#include <Engine/Entities/EntityPointer.h>
#include <Engine/Physics/Brush.h>
#include <Engine/Physics/CastRay.h>
#include <Engine/World/WorldParams.h>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CWorld;

// The cells a box covers; none when it reaches out of the region.
struct CCellRange {
  INDEX cr_x0 = 0, cr_z0 = 0, cr_x1 = -1, cr_z1 = -1;
  BOOL cr_bOutside = FALSE;
};

// What a query reads of every item it looks at (kind, box, cells, entity) lies in the first cache line.
struct alignas(64) CGridItem {
  enum Kind : INDEX { GI_ENTITY, GI_SOLID, GI_SECTOR };
  Kind gi_eKind = GI_ENTITY;
  FLOATaabbox3D gi_box;
  INDEX gi_x0 = 0, gi_z0 = 0, gi_x1 = -1, gi_z1 = -1;  // cells covered; none when outside
  BOOL gi_bOutside = FALSE;
  BOOL gi_bLinked = FALSE;
  ULONG gi_ulStamp = 0;
  CEntity *gi_pen = nullptr;       // the entity, or the brush's entity
  CMovableEntity *gi_pmen = nullptr;
  CBrushSolid *gi_pbso = nullptr;
  CBrushSector *gi_pbsc = nullptr;
};

// What an entity's box is taken from when it has none of its own: while none of it changes, neither does the
// box, so the refresh before the moving phases asks the model again only for entities whose key changed.
struct CModelKey {
  INDEX mk_iRenderType = -1;
  INDEX mk_iBox = 0;
  const void *mk_pvBoxes = nullptr;
  size_t mk_ctBoxes = 0;
  const void *mk_pvModelObject = nullptr, *mk_pvModelData = nullptr;
  FLOAT3D mk_vModelStretch;
  const void *mk_pvInstance = nullptr, *mk_pvInstanceData = nullptr;
  FLOAT3D mk_vInstanceStretch;
  bool operator==(const CModelKey &o) const = default;
};

// What a swept box met first.
struct CTraceHit {
  DOUBLE th_fFraction = 1.0;       // of the displacement, backed off from the contact
  FLOAT3D th_vNormal;              // of the obstacle's surface, pointing toward the mover
  FLOAT th_fPlaneDistance = 0;     // of that surface's plane
  FLOAT3D th_vContact;             // a point of the contact, on the obstacle's surface
  CEntity *th_penHit = nullptr;
  CBrushPolygon *th_pbpoHit = nullptr;
  UQUAD th_uqKey = ~0ull;          // orders equal hits, so results never depend on the index
  BOOL th_bHit = FALSE;
};

// A walker's last sweep down to its ground, with all that its result came from: the mover's side of it,
// the ground it met as it stood, and the counts of the grids' changes then. Around the sweep there was
// nothing but the ground's solids, so while no cell the sweep covers has changed since and the ground is
// as it was, the same sweep meets the same.
struct CGroundProbe {
  BOOL gp_bKnown = FALSE;
  FLOAT3D gp_vFrom, gp_vDelta, gp_vHalf;
  ULONG gp_ulCollision = 0;
  const CEntity *gp_penParent = nullptr;
  const CEntity *gp_penLauncher = nullptr;
  ULONG gp_ulGroundFlags = 0;
  ULONG gp_ulGroundCollision = 0;
  INDEX gp_iGroundRender = 0;
  const CEntity *gp_penGroundParent = nullptr;
  UQUAD gp_uqStatic = 0, gp_uqEntities = 0;
  CTraceHit gp_th;
  // The other entities whose boxes lay in the sweep (a marker or a neighbour in a crowd), with what else
  // of them the sweep reads: their boxes are the grids', but a change of their flags, parent or launcher
  // moves nothing in the grids.
  struct Met {
    const CEntity *m_pen;
    const CMovableEntity *m_pmen;  // the same, when it moves (its item's)
    ULONG m_ulCollision;
    ULONG m_ulFlags;
    INDEX m_iRender;
    const CEntity *m_penParent;
    const CEntity *m_penLauncher;
  };
  static constexpr INDEX ctMet = 6;
  Met gp_am[ctMet];
  INDEX gp_ctMet = 0;
  // A sweep that met more than its ground is looked at again only after a while: in a crowd most do, and
  // looking costs a query of the grids each time.
  INDEX gp_iNextLook = 0;  // the world's tick
  INDEX gp_ctMisses = 0;
};

// What a move of a walker standing still reads of it, gathered so that a later tick can tell at once
// whether any of it changed. Compared as bytes (every one set, padding too).
struct CMoverKey {
  CPlacement3D mk_pl;
  FLOATmatrix3D mk_mRotation;
  FLOAT3D mk_vDesired, mk_aDesired, mk_vCurrent, mk_aCurrent, mk_vPlanned;
  FLOAT3D mk_vGravityDir;
  FLOAT mk_fGravityA, mk_fGravityV;
  FLOATplane3D mk_plReference;
  FLOAT mk_fImmersion;
  INDEX mk_iReferenceSurface, mk_iUpContent, mk_iDnContent;
  ULONG mk_ulFlags, mk_ulPhysicsFlags, mk_ulCollisionFlags;
  INDEX mk_iRender;
  const void *mk_apv[5];  // world, ground, launcher, parent, brush
  FLOAT mk_afParameters[10];  // acceleration to density, as the entity holds them
  TIME mk_tmMaxHoldBreath, mk_tmJumped, mk_tmControl;
  FLOATaabbox3D mk_boxOwn;
  BOOL mk_bHasBox, mk_bOwnKnown;
  // Its sectors with their contents, a few at most.
  static constexpr INDEX ctSectors = 4;
  INDEX mk_ctSectors;
  const CBrushSector *mk_apbsc[ctSectors];
  INDEX mk_aiContent[ctSectors];
};

// The cells a box covered when a grid stood as it did at a count of its changes: asked again and again
// what changed there since, without working the cells out each time.
struct CCellSpan {
  INDEX cs_x0 = 0, cs_z0 = 0, cs_x1 = -1, cs_z1 = -1;
  UQUAD cs_uqTaken = 0;
};

// A walker at rest: it stands still on its ground, and its last move left it exactly as it was. While its
// state, its ground, the force and contents where it stands and every cell around it are as they were
// then, its next move would leave it so again, and it is skipped (docs/engine.md, "Resting").
struct CRestingMove {
  BOOL rm_bResting = FALSE;
  CMoverKey rm_mk;
  CTraceHit rm_thGround;
  ULONG rm_ulGroundFlags = 0, rm_ulGroundCollision = 0;
  INDEX rm_iGroundRender = 0;
  const CEntity *rm_penGroundParent = nullptr;
  // The sweep to the ground (static and entity grids) and the box (sectors).
  CCellSpan rm_csStatic, rm_csEntities, rm_csSectors;
  UQUAD rm_uqStatic = 0, rm_uqEntities = 0, rm_uqSectors = 0;
  std::vector<CGroundProbe::Met> rm_amMet;
  // What the sector's entity answered for the force, before the engine normalised it.
  CForceStrength rm_fsGravity, rm_fsField;
  BOOL rm_bForce = FALSE;
  FLOAT rm_afContentDensity[CMoverKey::ctSectors + 1];  // of each sector's content, then of content 0
  FLOAT rm_fFriction = 0;
  BOOL rm_bNoControl = FALSE;
  // A walker whose rests end as soon as they begin (in a fight, with others moving around it) tries again
  // only after a while, twice as long for each in a row: coming to rest costs a query of the grids.
  INDEX rm_iRestedAt = 0;  // the world's tick
  INDEX rm_ctBroken = 0;
  INDEX rm_iNextTry = 0;
  // For the same reason it comes to rest only from the second move in a row that left it as it was with
  // nothing changed around it: the tick of the first (its key, cells and counts are kept from it).
  INDEX rm_iStillAt = -2;
};

// An entity's entry in the index (CEntity::en_pplLink), with its box in its own frame as last looked at,
// so that moving it does not ask its model again. Entries come from one pool, side by side in memory as
// their entities are, so that a pass over many entities reads their boxes in order.
class CPhysicsLink : public CGridItem {
public:
  // What a move reads of its mover's entry each tick, in one line with the end of the item's.
  FLOATaabbox3D pl_boxOwn;
  BOOL pl_bHasBox = FALSE;
  BOOL pl_bOwnKnown = FALSE;
  BOOL pl_bQueued = FALSE;  // waits for the next refresh
  CModelKey pl_mkKey;
  // Made for a walker's first sweep to its ground: most entries never sweep.
  std::unique_ptr<CGroundProbe> pl_pgpGround;
  // Made when a walker first comes to rest.
  std::unique_ptr<CRestingMove> pl_prmRest;

  static void *operator new(size_t size);
  static void operator delete(void *pv);
};

class CSpaceGrid {
public:
  void Reset(FLOAT fMinX, FLOAT fMinZ, INDEX ctX, INDEX ctZ, FLOAT fCell);
  void Clear();
  // The item is filed in the cells boxCells covers (its box unless given), and is tested by its box.
  void Link(CGridItem &gi, const FLOATaabbox3D &box) { Link(gi, box, box); }
  void Link(CGridItem &gi, const FLOATaabbox3D &box, const FLOATaabbox3D &boxCells);
  void Unlink(CGridItem &gi);
  // Relinks only when the covered cells change.
  void Update(CGridItem &gi, const FLOATaabbox3D &box) { Update(gi, box, box); }
  void Update(CGridItem &gi, const FLOATaabbox3D &box, const FLOATaabbox3D &boxCells) { Update(gi, box, Range(boxCells)); }
  // With the cells already worked out (Range) for the box that gives them.
  void Update(CGridItem &gi, const FLOATaabbox3D &box, const CCellRange &cr);
  // Every item whose cells meet the box (and the outside ones), once each, appended to apgi. With bHeights,
  // cells whose heights the box does not reach are passed over, which leaves out only items it does not meet
  // while no item's height is not a number (geometry's boxes, grown point by point, never have one).
  void Query(const FLOATaabbox3D &box, std::vector<CGridItem *> &apgi, BOOL bHeights = FALSE);
  // Items of one cell not yet seen with the stamp, appended.
  void CollectCell(INDEX x, INDEX z, ULONG ulStamp, std::vector<CGridItem *> &apgi);
  void CollectOutside(ULONG ulStamp, std::vector<CGridItem *> &apgi);
  ULONG NextStamp() { return ++sg_ulStamp; }
  // Heights a cell's items may reach: at least what they do, so a ray above or below skips the cell.
  BOOL CellMeetsHeights(INDEX x, INDEX z, FLOAT fMinY, FLOAT fMaxY) const {
    const size_t i = (size_t)(z * sg_ctX + x);
    return !(fMaxY < sg_afMinY[i] || fMinY > sg_afMaxY[i]);
  }
  // Makes the heights exact again where they only grew (an item left a cell or got lower in it).
  void RecomputeHeights();
  // The count of the grid's changes: what came, went or changed shape. A result worked out from the
  // cells a box covers holds while LastChange of that box is no later than the count it was worked out at.
  UQUAD Changes() const { return sg_uqChanges; }
  UQUAD LastChange(const FLOATaabbox3D &box) const;
  CCellSpan Span(const FLOATaabbox3D &box) const;
  UQUAD LastChange(const CCellSpan &cs) const;
  // An item changed in a way its box does not show (its entity's shape or a solid's faces).
  void Changed(const CGridItem &gi);
  BOOL IsOutside(const FLOATaabbox3D &box) const { return Range(box).cr_bOutside; }
  CCellRange Range(const FLOATaabbox3D &box) const {
    CCellRange cr;
    CellRange(box, cr.cr_x0, cr.cr_z0, cr.cr_x1, cr.cr_z1, cr.cr_bOutside);
    return cr;
  }

  FLOAT sg_fMinX = 0, sg_fMinZ = 0, sg_fCell = 4, sg_fInvCell = 0.25f;
  INDEX sg_ctX = 0, sg_ctZ = 0;

private:
  void CellRange(const FLOATaabbox3D &box, INDEX &x0, INDEX &z0, INDEX &x1, INDEX &z1, BOOL &bOutside) const;
  void LinkInCells(CGridItem &gi, const FLOATaabbox3D &box, const CCellRange &cr);
  void LoosenHeights(size_t iCell);
  void CellChanged(size_t iCell, UQUAD uqWhen);
  // The cells over a box, clamped to the region; FALSE when it covers none.
  BOOL CellsOver(const FLOATaabbox3D &box, INDEX &x0, INDEX &z0, INDEX &x1, INDEX &z1) const;
  std::vector<std::vector<CGridItem *>> sg_aapgiCells;
  std::vector<FLOAT> sg_afMinY, sg_afMaxY;
  std::vector<UBYTE> sg_abLoose;      // per cell: its heights may be more than its items reach
  std::vector<size_t> sg_aiLoose;     // those cells
  std::vector<CGridItem *> sg_apgiOutside;
  ULONG sg_ulStamp = 0;
  // Cells that have held something since the grid was made or cleared: only these need clearing.
  std::vector<UBYTE> sg_abUsed;
  std::vector<size_t> sg_aiUsed;
  // Per cell, the count at its last change; for the outside list, and for the whole grid at its reset.
  std::vector<UQUAD> sg_auqChanged;
  UQUAD sg_uqOutsideChanged = 0, sg_uqReset = 0, sg_uqChanges = 0;
};

// A plane of a sweep: the obstacle's face moved out by the mover's half size.
struct CClipPlane {
  DOUBLE n[3];
  DOUBLE d;
};

struct CTracePass {
  DOUBLE tp_fFraction;
  CEntity *tp_pen;
  UQUAD tp_uqKey;
  BOOL tp_bMoverPasses;  // the mover's own PASS bit matched: it is told too
  BOOL tp_bOtherPasses;
};

// A test a query puts to an entity before it takes it. It refers to the caller's callable (which lives
// through the query) and neither copies nor allocates.
class CEntityTest {
public:
  CEntityTest() = default;
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, CEntityTest>)
  CEntityTest(const F &f)
      : et_pvTest(&f), et_pfnTest([](const void *pv, CEntity *pen) -> BOOL { return (*static_cast<const F *>(pv))(pen) ? TRUE : FALSE; }) {}
  BOOL operator()(CEntity *pen) const { return et_pfnTest == nullptr || et_pfnTest(et_pvTest, pen); }

private:
  const void *et_pvTest = nullptr;
  BOOL (*et_pfnTest)(const void *pv, CEntity *pen) = nullptr;
};

// What a box query takes, and in which order it gives it.
struct CBoxQuery {
  // ID order where the order is observable (damage, events, what a save holds). Otherwise the order of the
  // index's walk, fixed for a world as it stands but not kept by a save and load: only for a caller that
  // collects a set or picks by a rule of its own.
  BOOL bq_bByID = TRUE;
  // Of this class only (the record's name, as IsOfClass tests it).
  const char *bq_strClass = nullptr;
  // Only what this accepts, asked after the box and the class; it must not change the world.
  CEntityTest bq_etTest = {};
};

class CPhysicsWorld {
public:
  explicit CPhysicsWorld(CWorld *pwo);
  ~CPhysicsWorld();
  CPhysicsWorld(const CPhysicsWorld &) = delete;
  CPhysicsWorld &operator=(const CPhysicsWorld &) = delete;

  // Drops the index; entities keep no link.
  void Clear();
  // Indexes every entity of the world again, the region around everything it holds.
  void Rebuild();
  // While a level's entities are placed, the index is dropped and not made again on every change (a query
  // still makes it); released, it is made once around all of them.
  void HoldIndex();
  void ReleaseIndex();
  // An entity moved (bShape FALSE), or changed its box or geometry.
  void EntityChanged(CEntity *pen, BOOL bShape = TRUE);
  void EntityRemoved(CEntity *pen);
  // A box that may have changed without a word (a model's data or stretch, a render type): the next
  // refresh looks at it again.
  void BoxMayHaveChanged(CEntity *pen);
  // Catches up the boxes that may have changed; run before the moving phases. Only the entities queued
  // since the last refresh are looked at, and of those only the ones whose model key changed are linked
  // again.
  void RefreshAll();

  // Queries. Results come in a fixed order (entity ID, then solid or sector order), appended.
  // The entities whose boxes (a brush drawn as one: its solids) touch the box, each once.
  void EntitiesInBox(const FLOATaabbox3D &box, std::vector<CEntity *> &apen) { EntitiesInBox(box, apen, CBoxQuery()); }
  void EntitiesInBox(const FLOATaabbox3D &box, std::vector<CEntity *> &apen, const CBoxQuery &bq);
  // Entities whose position lies within the range (CWorld::FindEntitiesNear): an entity's cells cover
  // its position as well as its box, so the columns of the range hold every one of them.
  void EntitiesNear(const FLOAT3D &vCentre, FLOAT fRange, std::vector<CEntity *> &apen);
  void SolidsInBox(const FLOATaabbox3D &box, std::vector<CBrushSolid *> &apbso);
  void SectorsInBox(const FLOATaabbox3D &box, std::vector<CBrushSector *> &apbsc);
  // The sector that holds a point: of those holding it, the last in creation order; sectors the engine
  // made for brushes without one count only where no other holds the point.
  CBrushSector *SectorAt(const FLOAT3D &v);
  // The winner among the given sectors (as SectorAt).
  static CBrushSector *Winner(const std::vector<CBrushSector *> &apbsc, const FLOAT3D &v);
  // Fills the entity's sectors with those the box (the entity's own) touches, the one at its centre first.
  void FindSectorsAround(CEntity *pen, const FLOATaabbox3D &box);

  // Sweeps a box (given by its centre and half size) by vDelta and reports the first obstacle the mover
  // would be blocked by; with apPasses, also what it would pass into on the way (entered, not already
  // overlapping), unsorted. penIgnore is left out (a pusher).
  // With papgiNear, only those candidates are looked at: they must hold everything within the sweep.
  void Trace(CEntity *penMover, ULONG ulMoverCollision, const FLOAT3D &vCentre, const FLOAT3D &vHalf,
             const FLOAT3D &vDelta, CTraceHit &th, std::vector<CTracePass> *pPasses, CEntity *penIgnore = nullptr,
             const std::vector<CGridItem *> *papgiNear = nullptr);
  // The solids and entity boxes whose cells meet the box (a superset of what meets it); with bHeights,
  // of the solids only those the box may meet in height as they stand now.
  void Candidates(const FLOATaabbox3D &box, std::vector<CGridItem *> &apgi, BOOL bHeights);
  // The first entity (or brush) the box overlaps now, Block or Pass, in ID order; nullptr when none.
  CEntity *FirstOverlap(CEntity *penMover, ULONG ulMoverCollision, const FLOATaabbox3D &box, BOOL bBlockOnly);

  void CastRay(CCastRay &cr, BOOL bContinue);
  // Every cast and every going on of one, for the benchmarks to tell how many rays a tick costs.
  INDEX pw_ctRaysCast = 0;

  // Moving (Movement.cpp).
  void MoveEntity(CMovableEntity *pen);

  // A mover whose move would leave it exactly as it is skips the sweep, and a walker standing where it
  // stood takes its ground from the sweep before; tests turn that off to compare, and count how often
  // a sweep was skipped.
  // A walker at rest skips its moves altogether while nothing it stands on or in changes (CRestingMove).
  BOOL pw_bRestShortcut = TRUE;
  INDEX pw_ctRestingMoves = 0;

  // The entities whose placement was set since the tick began, so that the next tick's start copies
  // only their placements to the last ones: most stand still. Each is named by its slot, with its pointer
  // to tell a slot emptied or taken by another (never read through); one may be named twice. All of them
  // are copied while pw_bAllPlaced holds (a new world, slots renumbered, a list grown too long).
  struct CPlaced {
    CEntity *pd_pen;
    INDEX pd_iSlot;
  };
  std::vector<CPlaced> pw_apdPlaced;
  BOOL pw_bAllPlaced = TRUE;
  void NotePlaced(CEntity *pen) {
    if (pw_bAllPlaced) return;
    if (pw_apdPlaced.size() >= ctMostPlaced) {
      pw_bAllPlaced = TRUE;
      return;
    }
    pw_apdPlaced.push_back({pen, pen->en_iWorldSlot});
  }
  static constexpr size_t ctMostPlaced = size_t(1) << 17;
  // At a tick's start: the placements become the last ones.
  void KeepLastPlacements();

  CWorld *pw_pwo;
  CSpaceGrid pw_sgStatic;    // solids
  CSpaceGrid pw_sgSectors;
  CSpaceGrid pw_sgEntities;  // entity boxes
  // Each brush entity's solids and sectors in the index.
  std::unordered_map<const CEntity *, std::vector<std::unique_ptr<CGridItem>>> pw_mapGeometry;
  size_t pw_ctGeometryItems = 0;
  // Every sector in order, kept so as sectors come and go; worlds with few are read without the grid.
  std::vector<CBrushSector *> pw_apbscAll;
  BOOL pw_bBuilt = FALSE;
  // Waiting for the next refresh, in the order they were queued.
  std::vector<CEntityPointer> pw_apenRefresh;
  BOOL pw_bHeld = FALSE;
  FLOATaabbox3D pw_boxRegion;

  // Scratch buffers, reused by the queries that do not nest.
  std::vector<CGridItem *> pw_apgiScratch;
  std::vector<CGridItem *> pw_apgiSectorScratch;
  std::vector<CGridItem *> pw_apgiNearScratch;
  std::vector<CGridItem *> pw_apgiBoxScratch;
  std::vector<CGridItem *> pw_apgiSolidScratch;
  std::vector<CEntity *> pw_apenBoxBrushes;
  std::vector<CGridItem *> pw_apgiProbeScratch;
  std::vector<CTracePass> pw_atpScratch;
  std::vector<CGridItem *> pw_apgiMoveNear;
  std::vector<CEntity *> pw_apenMoveTouched;
  std::vector<CTracePass> pw_atpMovePasses;
  // Planes of a solid with more faces than a sweep keeps at hand.
  std::vector<CClipPlane> pw_aplScratch;
  // Taken by a range damage while it runs (one dealt from a target's answer finds it empty).
  std::vector<CEntity *> pw_apenRangeScratch;

private:
  void LinkEntity(CEntity *pen, BOOL bShape);
  // The entity's sectors, right after LinkEntity.
  void FindSectorsOfLink(CEntity *pen);
  void UnlinkGeometry(CEntity *pen);
  // Links the brush's solids and sectors where it stands now; with bTellOthers the entities around sectors
  // that came or moved learn of them.
  void LinkGeometry(CEntity *pen, BOOL bTellOthers);
  // The cells over a region of space (x and z), doubled in size until there are not too many of them for
  // that many items.
  void ResetGrids(FLOATaabbox3D boxRegion, size_t ctItems);
  // Grows the region so that a box within the world's range lies in it, every item linked anew.
  void MakeRoomFor(const FLOATaabbox3D &box);
  // The entities whose boxes touch the box find their sectors again.
  void SectorsMoved(const FLOATaabbox3D &box, const CEntity *penMoved);
};

CPhysicsWorld &PhysicsOf(CWorld *pwo);
// Whether a mover moves with the players, after everyone else.
BOOL IsPlayerMover(CEntity *pen);

// Shapes. An entity drawn as a model (or editor model) has a collision box; a brush entity (render type 4
// or 6) has its solids; everything else has no shape.
inline BOOL HasBoxShape(const CEntity *pen) {
  switch (pen->en_RenderType) {
    case RT_MODEL: case RT_EDITORMODEL: case RT_SKAMODEL: case RT_SKAEDITORMODEL: return TRUE;
    default: return FALSE;
  }
}
inline BOOL HasBrushShape(const CEntity *pen) {
  return pen->en_pbrBrush != nullptr && (pen->en_RenderType == RT_BRUSH || pen->en_RenderType == RT_FIELDBRUSH);
}
// The collision box in world space (not turned with the entity); FALSE without one.
BOOL WorldCollisionBox(CEntity *pen, FLOATaabbox3D &box);
// The box that stands for the entity in queries: its collision box, its brush's bounds, or its position.
FLOATaabbox3D QueryBox(CEntity *pen);
