#pragma once
// The records the engine asks a world brush entity to fill: the force acting in a sector and the fog,
// haze, mirror and gradient of a polygon. The entity answers them (GetForce, GetFog, ...) from its
// markers; the renderer and the physics read them.
#include <Engine/Base/Types.h>
#include <Engine/Math/Math.h>
#include <cstddef>

// The engine's world range: geometry lies within this many metres of the origin along every axis, where a
// float still tells millimetres apart, finer than the clearance movers keep from what blocks them.
constexpr FLOAT WORLD_RANGE = 16384.0f;

// One force: its direction, the acceleration toward its speed, and the speed.
struct CForceStrength {
  FLOAT3D fs_vDirection = FLOAT3D(0, -1, 0);
  FLOAT fs_fAcceleration = 0.0f;
  FLOAT fs_fVelocity = 0.0f;
};

// A fog layer along a direction: heights are measured along fp_vDirection.
struct CFogParameters {
  FLOAT3D fp_vDirection = FLOAT3D(0, 1, 0);
  FLOAT fp_fLowest = 0.0f;    // lowest height covered
  FLOAT fp_fBottom = 0.0f;    // bottom of the layer
  FLOAT fp_fTop = 0.0f;       // top of the layer
  FLOAT fp_fHighest = 0.0f;   // highest height covered
  FLOAT fp_fFar = 0.0f;       // farthest distance
  INDEX fp_iSizeDistance = 0; // table size along the distance
  INDEX fp_iSizeDepth = 0;    // table size along the depth
  COLOR fp_colColor = 0;
  INDEX fp_iAttenuationType = 0;  // 0 linear, 1 exponential, 2 squared exponential
  FLOAT fp_fDensity = 0.0f;
  INDEX fp_iGraduationType = 0;   // 0 constant, 1 linear, 2 exponential
  FLOAT fp_fGraduation = 0.0f;
};

// A distance fog whose colour depends on the direction it is seen in.
struct CHazeParameters {
  enum : ULONG { HPF_VISIBLEFROMOUTSIDE = 1 };
  ULONG hp_ulFlags = 0;
  FLOAT hp_fNear = 0.0f;
  FLOAT hp_fFar = 0.0f;
  INDEX hp_iSize = 0;
  COLOR hp_colColor = 0;      // for the direction the query was made with
  INDEX hp_iAttenuationType = 0;
  FLOAT hp_fDensity = 0.0f;
};

class CEntity;
// A mirror, or a warp from an entrance to an exit placement.
struct CMirrorParameters {
  enum : INDEX { MPT_MIRROR = 0, MPT_WARP = 1 };
  INDEX mp_iKind = MPT_MIRROR;
  CPlacement3D mp_plWarpIn;
  CPlacement3D mp_plWarpOut;
  CEntity *mp_penWarpViewer = nullptr;  // the exit entity; not counted
  FLOAT mp_fWarpAngle = -1.0f;          // view angle through the warp, -1 for the viewer's own
};

// A shading ramp along a direction, from colour 0 at one height to colour 1 at another.
struct CGradientParameters {
  FLOAT3D gp_vDirection = FLOAT3D(0, 1, 0);
  FLOAT gp_fHeight0 = 0.0f;
  FLOAT gp_fHeight1 = 0.0f;
  BOOL gp_bDarkLight = FALSE;
  COLOR gp_colColor0 = 0;
  COLOR gp_colColor1 = 0;
};

// The records hold 32-bit fields at fixed places; only the mirror's exit pointer follows the platform.
static_assert(sizeof(FLOAT3D) == 12 && sizeof(CForceStrength) == 20);
static_assert(offsetof(CFogParameters, fp_fLowest) == 12 && offsetof(CFogParameters, fp_fGraduation) == 56);
static_assert(offsetof(CHazeParameters, hp_colColor) == 16 && offsetof(CHazeParameters, hp_fDensity) == 24);
static_assert(offsetof(CGradientParameters, gp_fHeight0) == 12 && offsetof(CGradientParameters, gp_colColor1) == 28);
