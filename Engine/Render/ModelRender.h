#pragma once
// Drawing models in a view of their own (the first-person weapon): the view set-up and every model drawn
// are recorded in rec_acDraws with their placement, render type, light and colours, and drawn as boxes on
// a GL raster (GLWorld.h).
#include <Engine/Entities/Assets.h>
#include <Engine/Render/DrawPort.h>
#include <Engine/Render/Projection.h>
#include <Engine/Render/Stereo.h>

// How models are drawn (MRT_* flags); kept until set again and recorded with every model drawn.
class ENGINE_API CModelRenderPrefs {
public:
  ULONG mrp_ulRenderType = MRT_TEXTURE | MRT_SHADING;
  void SetRenderType(ULONG ulType) { mrp_ulRenderType = ulType; }
  ULONG GetRenderType() const { return mrp_ulRenderType; }
};
ENGINE_API extern CModelRenderPrefs _mrpModelRenderPrefs;

// One model to draw: where it stands and how it is lit.
class ENGINE_API CRenderModel {
public:
  CPlacement3D rm_plObject = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  FLOAT3D rm_vLightDirection = FLOAT3D(0, -1, 0);
  COLOR rm_colLight = 0;
  COLOR rm_colAmbient = 0;
  COLOR rm_colBlend = 0xFFFFFFFF;  // multiplies the model's colour; its alpha is the opacity
  ULONG rm_ulFlags = 0;            // RMF_*

  void SetObjectPlacement(const CPlacement3D &pl) { rm_plObject = pl; }
};

// Opens a view of its own for models through the projection onto the port; models drawn until the
// view is closed use it. Recorded as "BeginModelRenderingView": port ID, field of view, front clip
// distance, depth-buffer range, viewer position and angles.
ENGINE_API void BeginModelRenderingView(const CProjection3D &prProjection, CDrawPort *pdp);
// Recorded as "EndModelRenderingView" with the flag (TRUE: the world's view is set up again).
ENGINE_API void EndModelRenderingView(BOOL bRestoreOrtho = TRUE);
