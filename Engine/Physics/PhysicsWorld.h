#pragma once
// The world's spatial index and the collision queries built on it. Space is cut into square columns
// along x and z; brush solids and sectors go into one grid, entity boxes into another with the same
// cells, and whatever lies outside the covered region into a list that every query also reads.
// docs/engine.md, "Physics", describes the model.
#include <Engine/Entities/Entity.h>
#include <Engine/Physics/Brush.h>
#include <Engine/Physics/CastRay.h>
#include <memory>
#include <vector>

class CWorld;

struct CGridItem {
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

// An entity's entry in the index (CEntity::en_pplLink), with its box in its own frame as last looked at,
// so that moving it does not ask its model again.
class CPhysicsLink : public CGridItem {
public:
  FLOATaabbox3D pl_boxOwn;
  BOOL pl_bHasBox = FALSE;
  BOOL pl_bOwnKnown = FALSE;
  BOOL pl_bPlayer = FALSE;  // a CPlayerEntity: it moves after the others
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
  void Update(CGridItem &gi, const FLOATaabbox3D &box, const FLOATaabbox3D &boxCells);
  // Every item whose cells meet the box (and the outside ones), once each, appended to apgi.
  void Query(const FLOATaabbox3D &box, std::vector<CGridItem *> &apgi);
  // Items of one cell not yet seen with the stamp, appended.
  void CollectCell(INDEX x, INDEX z, ULONG ulStamp, std::vector<CGridItem *> &apgi);
  void CollectOutside(ULONG ulStamp, std::vector<CGridItem *> &apgi);
  ULONG NextStamp() { return ++sg_ulStamp; }
  // Heights a cell's items may reach: at least what they do, so a ray above or below skips the cell.
  BOOL CellMeetsHeights(INDEX x, INDEX z, FLOAT fMinY, FLOAT fMaxY) const {
    const size_t i = (size_t)(z * sg_ctX + x);
    return !(fMaxY < sg_afMinY[i] || fMinY > sg_afMaxY[i]);
  }
  // Makes the heights exact again (they only grow while items move about), in the cells items left or
  // moved in since the last time: a huge sparse grid costs nothing for its empty cells.
  void RecomputeHeights();

  FLOAT sg_fMinX = 0, sg_fMinZ = 0, sg_fCell = 4, sg_fInvCell = 0.25f;
  INDEX sg_ctX = 0, sg_ctZ = 0;

private:
  void CellRange(const FLOATaabbox3D &box, INDEX &x0, INDEX &z0, INDEX &x1, INDEX &z1, BOOL &bOutside) const;
  void MarkLoose(size_t iCell);
  std::vector<std::vector<CGridItem *>> sg_aapgiCells;
  std::vector<FLOAT> sg_afMinY, sg_afMaxY;
  std::vector<CGridItem *> sg_apgiOutside;
  std::vector<size_t> sg_aiLoose;  // cells whose heights may be looser than their items need
  std::vector<UBYTE> sg_abLoose;   // per cell: listed in sg_aiLoose
  ULONG sg_ulStamp = 0;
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

struct CTracePass {
  DOUBLE tp_fFraction;
  CEntity *tp_pen;
  UQUAD tp_uqKey;
  BOOL tp_bMoverPasses;  // the mover's own PASS bit matched: it is told too
  BOOL tp_bOtherPasses;
};

class CPhysicsWorld {
public:
  explicit CPhysicsWorld(CWorld *pwo);
  ~CPhysicsWorld();
  CPhysicsWorld(const CPhysicsWorld &) = delete;
  CPhysicsWorld &operator=(const CPhysicsWorld &) = delete;

  // Drops the index; entities keep no link.
  void Clear();
  // Indexes every entity of the world again, choosing the region around the geometry.
  void Rebuild();
  // An entity moved (bShape FALSE), or changed its box or geometry.
  void EntityChanged(CEntity *pen, BOOL bShape = TRUE);
  void EntityRemoved(CEntity *pen);
  // Catches box changes nobody reported (a model that grew); run before the moving phases.
  void RefreshAll();

  // Queries. Results come in a fixed order (entity ID, then solid or sector order).
  void EntitiesInBox(const FLOATaabbox3D &box, std::vector<CEntity *> &apen);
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

  // Sweeps a box (given by its centre and half size) by vDelta and reports the first obstacle the mover
  // would be blocked by; with apPasses, also what it would pass into on the way (entered, not already
  // overlapping), unsorted. penIgnore is left out (a pusher).
  // With papgiNear, only those candidates are looked at: they must hold everything within the sweep.
  void Trace(CEntity *penMover, ULONG ulMoverCollision, const FLOAT3D &vCentre, const FLOAT3D &vHalf,
             const FLOAT3D &vDelta, CTraceHit &th, std::vector<CTracePass> *pPasses, CEntity *penIgnore = nullptr,
             const std::vector<CGridItem *> *papgiNear = nullptr);
  // The solids and entity boxes whose cells meet the box (a superset of what meets it).
  void Candidates(const FLOATaabbox3D &box, std::vector<CGridItem *> &apgi);
  // The first entity (or brush) the box overlaps now, Block or Pass, in ID order; nullptr when none.
  CEntity *FirstOverlap(CEntity *penMover, ULONG ulMoverCollision, const FLOATaabbox3D &box, BOOL bBlockOnly);

  void CastRay(CCastRay &cr, BOOL bContinue);

  // Moving (Movement.cpp).
  void MoveEntity(CMovableEntity *pen);

  CWorld *pw_pwo;
  CSpaceGrid pw_sgStatic;    // solids
  CSpaceGrid pw_sgSectors;
  CSpaceGrid pw_sgEntities;  // entity boxes
  std::vector<std::unique_ptr<CGridItem>> pw_apgiGeometry;
  // Every sector in order, for worlds with few of them, which are read without the grid.
  std::vector<CBrushSector *> pw_apbscAll;
  BOOL pw_bSectorsListed = FALSE;
  BOOL pw_bBuilt = FALSE;
  FLOATaabbox3D pw_boxRegion;

  // Scratch buffers, reused by the queries that do not nest.
  std::vector<CGridItem *> pw_apgiScratch;
  std::vector<CGridItem *> pw_apgiSectorScratch;
  std::vector<CGridItem *> pw_apgiNearScratch;
  std::vector<CTracePass> pw_atpScratch;
  std::vector<CGridItem *> pw_apgiMoveNear;
  std::vector<CEntity *> pw_apenMoveTouched;
  std::vector<CTracePass> pw_atpMovePasses;

private:
  void LinkEntity(CEntity *pen, BOOL bShape);
  void UnlinkGeometry(CEntity *pen);
  void LinkGeometry(CEntity *pen);
  BOOL GeometryFits(const CBrush &br) const;
  void ListSectors();
};

CPhysicsWorld &PhysicsOf(CWorld *pwo);
// Whether a mover moves with the players, after everyone else.
BOOL IsPlayerMover(CEntity *pen);

// Shapes. An entity drawn as a model (or editor model) has a collision box; a brush entity (render type 4
// or 6) has its solids; everything else has no shape.
BOOL HasBoxShape(const CEntity *pen);
BOOL HasBrushShape(const CEntity *pen);
// The collision box in world space (not turned with the entity); FALSE without one.
BOOL WorldCollisionBox(CEntity *pen, FLOATaabbox3D &box);
// The box that stands for the entity in queries: its collision box, its brush's bounds, or its position.
FLOATaabbox3D QueryBox(CEntity *pen);
