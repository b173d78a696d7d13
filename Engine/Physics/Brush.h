#pragma once
// Brush geometry: convex solids with a surface type and flags per face, and sectors, the axis-aligned
// regions that give space its content, force, fog, haze and environment. A brush belongs to one entity
// and is given in that entity's own frame; the world-space copies follow the entity's placement.
#include <Engine/Base/CTString.h>
#include <Engine/Math/Math.h>
#include <Engine/World/WorldParams.h>
#include <vector>

class CEntity;
class CTStream;
class CBrush;
class CBrushSolid;
class CBrushSector;

// The most faces a convex solid may have, in levels and in saves.
constexpr INDEX MAX_SOLID_FACES = 1024;

// Polygon flags (bpo_ulFlags).
enum : ULONG {
  BPOF_PORTAL = 0x00000010,       // not solid: movers go through it, rays report it only when asked to
  BPOF_TRANSLUCENT = 0x00000020,  // with BPOF_PORTAL: a surface one sees through (water)
  BPOF_SHOOTTHRU = 0x00000800,    // solid for movers; shots go on through it (grates)
  BPOF_INVISIBLE = 0x00400000,    // not drawn, so nothing sticks to it
};

// One face of a solid, as the level gives it: a plane in the brush's own frame, its normal pointing out.
struct ENGINE_API CBrushFace {
  FLOATplane3D bf_plPlane;
  INDEX bf_iSurfaceType = 0;
  ULONG bf_ulFlags = 0;
};

class ENGINE_API CBrushPolygon {
public:
  FLOATplane3D bpo_plPlane;             // world space; the normal points out of the solid
  std::vector<FLOAT3D> bpo_avVertices;  // world space, anticlockwise seen from the front
  FLOATaabbox3D bpo_boxBoundingBox;
  INDEX bpo_iSurfaceType = 0;           // row of the world's surface table
  ULONG bpo_ulFlags = 0;
  CBrushSector *bpo_pbscSector = nullptr;  // the sector the face looks into; never none in a world
  CBrushSolid *bpo_pbsoSolid = nullptr;

  INDEX GetSurfaceType() const { return bpo_iSurfaceType; }
  CBrushSector *GetSector() const { return bpo_pbscSector; }
  // The brush entity the polygon belongs to.
  CEntity *GetEntity() const;
  FLOAT3D GetCenter() const;
  // The point of the polygon nearest to v.
  FLOAT3D NearestPoint(const FLOAT3D &v) const;
  // How far a point on the polygon lies from its nearest edge (0 on the boundary).
  FLOAT DistanceToEdge(const FLOAT3D &vOnPolygon) const;
};

class ENGINE_API CBrushSolid {
public:
  std::vector<CBrushFace> bso_abfFaces;            // own frame, one per polygon
  std::vector<std::vector<FLOAT3D>> bso_aavLocal;  // each face's vertices in the own frame
  std::vector<CBrushPolygon> bso_abpoPolygons;     // world space, in face order
  FLOATaabbox3D bso_boxLocal;
  FLOATaabbox3D bso_boxBoundingBox;                // world space
  BOOL bso_bAxisAligned = FALSE;  // every face is an axis plane (boxes): no bevel planes needed
  BOOL bso_bCollides = TRUE;      // FALSE when every face is a portal
  CBrush *bso_pbrBrush = nullptr;
  INDEX bso_iIndex = 0;
  INDEX bso_iLine = 0;            // line of the level that gave it (0 for none)
  void *bso_pvGridItem = nullptr;  // the world's spatial index

  CBrushSolid() = default;
  CBrushSolid(const CBrushSolid &other);
  CBrushSolid(CBrushSolid &&other) noexcept;
  CBrushSolid &operator=(const CBrushSolid &other);
  CBrushSolid &operator=(CBrushSolid &&other) noexcept;

  // Builds the polygons from the faces, in time square in their number. Faces that do not touch the solid
  // are dropped (their numbers, 1-based in the order given, go to aiDropped). FALSE with a reason when the
  // faces enclose no volume or leave it open.
  BOOL Build(CTString &strProblem, std::vector<INDEX> &aiDropped);
  // A box as six axis faces.
  static CBrushSolid Box(const FLOATaabbox3D &box, INDEX iSurface, ULONG ulFlags);

private:
  // Owner, sectors and the index entry belong to a copy's own brush and world.
  void TakeOverPolygons();
};

// Sector flags word: the force index in bits 16-23, the fog in bits 24-27, the haze in bits 28-31.
class ENGINE_API CBrushSector {
public:
  FLOATaabbox3D bsc_boxLocal;          // own frame
  FLOATaabbox3D bsc_boxBoundingBox;    // world space, around the placed local box
  INDEX bsc_iContentType = 0;          // row of the world's content table
  INDEX bsc_iEnvironmentType = 0;      // row of the world's environment table
  ULONG bsc_ulFlags = 0;
  BOOL bsc_bImplicit = FALSE;  // made by the engine for a brush the level gave no sector
  CBrush *bsc_pbrBrush = nullptr;
  INDEX bsc_iIndex = 0;
  INDEX bsc_iLine = 0;
  void *bsc_pvGridItem = nullptr;

  INDEX GetContentType() const { return bsc_iContentType; }
  INDEX GetEnvironmentType() const { return bsc_iEnvironmentType; }
  INDEX GetForceType() const { return (INDEX)((bsc_ulFlags >> 16) & 0xFF); }
  INDEX GetFogType() const { return (INDEX)((bsc_ulFlags >> 24) & 0x0F); }
  INDEX GetHazeType() const { return (INDEX)((bsc_ulFlags >> 28) & 0x0F); }
  void SetForceType(INDEX i) { bsc_ulFlags = (bsc_ulFlags & ~0x00FF0000u) | (((ULONG)i & 0xFF) << 16); }
  void SetFogType(INDEX i) { bsc_ulFlags = (bsc_ulFlags & ~0x0F000000u) | (((ULONG)i & 0x0F) << 24); }
  void SetHazeType(INDEX i) { bsc_ulFlags = (bsc_ulFlags & ~0xF0000000u) | (((ULONG)i & 0x0F) << 28); }
  // The entity that owns the sector's brush.
  CEntity *GetEntity() const;
  // Entities whose box touches the sector, in creation order (brush entities by their solids).
  void FindEntities(std::vector<CEntity *> &apen) const;
};

class ENGINE_API CBrush {
public:
  CEntity *br_penEntity = nullptr;
  std::vector<CBrushSolid> br_abso;
  std::vector<CBrushSector> br_absc;
  CPlacement3D br_plPlaced;  // the placement the world-space data was made for
  BOOL br_bPlaced = FALSE;

  CBrush() = default;
  CBrush(const CBrush &other);
  CBrush &operator=(const CBrush &other) = delete;

  // World-space polygons, boxes and sectors for a placement.
  void Place(const CPlacement3D &pl);
  // Gives the brush one sector around its solids when it has none.
  void AddImplicitSector();
  FLOATaabbox3D LocalBounds() const;
  FLOATaabbox3D WorldBounds() const;

  void Write_t(CTStream &strm) const;
  // Reads what Write_t wrote and rebuilds the polygons.
  void Read_t(CTStream &strm);

private:
  void Relink();
};
