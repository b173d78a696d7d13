#pragma once
// The render pass stand-in. What the pass asks of each entity is recorded, so that the entities'
// rendering hooks run at the interpolated time and can be asserted on; on a GL raster it is also drawn
// (GLWorld.h).
#include <Engine/Render/DrawPort.h>
#include <Engine/Render/Projection.h>

class CWorld;
class CEntity;

// Renders the world as the viewer sees it through the projection onto the port, at the timer's
// current lerp factor. Each visible entity, in creation order, gets AdjustMipFactor (starting from the
// distance mip factor), AdjustShadingParameters (starting from the world's light) and RenderParticles.
// Visible: render type model, skeletal model or brush, not hidden, and a model no farther than the far
// clip distance (when there is one) whose box, trail and margin reach into the field of view. The viewer
// itself is always visited, so that it draws the particles around it.
ENGINE_API void RenderView(CWorld &woWorld, CEntity &enViewer, CAnyProjection3D &prProjection, CDrawPort &dpDrawport);

// log2 of the distance scaled to a 90-degree view on a 640-pixel-wide port: 0 at one metre, one more
// each time the distance doubles, FOV narrowing or the port widening making it smaller.
ENGINE_API FLOAT GetDistanceMipFactor(FLOAT fDistance, ANGLE aFOV, PIX pixWidth);

// The world's light before an entity adjusts it.
ENGINE_API extern const FLOAT3D _vWorldLightDirection;
ENGINE_API extern const COLOR _colWorldLight;
ENGINE_API extern const COLOR _colWorldAmbient;
// The shading the viewer got in the last view rendered (the view weapon is drawn with it).
ENGINE_API extern FLOAT3D _vViewerLightDirection;
ENGINE_API extern COLOR _colViewerLight;
ENGINE_API extern COLOR _colViewerAmbient;
