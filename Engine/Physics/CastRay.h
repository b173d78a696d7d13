#pragma once
// A ray through the world: the first brush polygon or entity box it meets, its origin entity ignored.
#include <Engine/Math/Math.h>
#include <vector>

class CEntity;
class CBrushPolygon;

class ENGINE_API CCastRay {
public:
  // How models are tested; this engine knows models only by their collision boxes, so 1 and 2 agree.
  enum : INDEX { TT_NONE = 0, TT_SIMPLE = 1, TT_COLLISIONBOX = 2 };
  static constexpr FLOAT DefaultLength = 10000.0f;

  // Options, in this order.
  BOOL cr_bHitPortals = FALSE;             // report portal polygons that are not translucent
  BOOL cr_bHitTranslucentPortals = TRUE;   // report translucent portal polygons (water surfaces)
  INDEX cr_ttHitModels = TT_SIMPLE;        // TT_NONE: models are not hit
  // FALSE: entities are seen as by the eye, see-through ones (ENF_SEETHROUGH) are missed; TRUE: as by a
  // body, entities with collision flags 0 are missed and see-through ones are hit.
  BOOL cr_bPhysical = FALSE;
  FLOAT cr_fTestR = 0.0f;                  // model boxes are this much bigger on every side
  // Also meet what only the editor shows (render types 5 and 10) by its box, unless the ray starts in it:
  // what a player looks at to use it, as a message holder, is seen in the editor only.
  BOOL cr_bHitEditorModels = FALSE;

  CEntity *cr_penOrigin = nullptr;
  FLOAT3D cr_vOrigin;
  FLOAT3D cr_vTarget;

  // Results: the entity hit or none, where, how far from the origin, and the polygon for a brush.
  CEntity *cr_penHit = nullptr;
  FLOAT3D cr_vHit;
  FLOAT cr_fHitDistance = 0.0f;
  CBrushPolygon *cr_pbpoBrushPolygon = nullptr;

  // Models passed by ContinueCast, so that a ray going on from inside one does not hit it again.
  std::vector<CEntity *> cr_apenPassed;
  FLOAT cr_fContinueFrom = 0.0f;

  CCastRay(CEntity *penOrigin, const FLOAT3D &vOrigin, const FLOAT3D &vTarget);
  // From a placement along its facing (minus its third axis).
  CCastRay(CEntity *penOrigin, const CPlacement3D &plOrigin, FLOAT fMaxTestDistance = DefaultLength);
};
