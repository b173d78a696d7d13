#pragma once
// The particle interface: entity particle hooks queue squares, bands and quads in batches of one
// texture while a view renders. Every call is recorded in rec_acParticles with its numbers (a position
// as its three floats), the texture file of the open batch as text, and its colour.
#include <Engine/Math/Vector.h>
#include <Engine/Render/LastPositions.h>
#include <Engine/Render/Projection.h>

class CEntity;
class CDrawPort;
class CTextureObject;

enum ParticleBlendType : INDEX {
  PBT_BLEND = 0,     // alpha-blended by the colour's alpha
  PBT_ADD = 1,       // additive, alpha ignored
  PBT_MULTIPLY = 2,  // darkening
  PBT_ADDALPHA = 3,  // additive, weighted by the colour's alpha
};

// Opens a batch; the primitives that follow use its texture until the flush.
ENGINE_API void Particle_PrepareTexture(CTextureObject *pto, ParticleBlendType pbt);
// Later primitives map cell (column, row) of a grid of cells of that size, in texture units.
ENGINE_API void Particle_SetTexturePart(INDEX iWidth, INDEX iHeight, INDEX iColumn, INDEX iRow);
// A viewer-facing square, size in world units, turned by the angle in degrees, height stretched.
ENGINE_API void Particle_RenderSquare(const FLOAT3D &vPos, FLOAT fSize, ANGLE aRotation, COLOR col,
                                      FLOAT fYRatio = 1.0f);
// A viewer-facing band between two points.
ENGINE_API void Particle_RenderLine(const FLOAT3D &vPos0, const FLOAT3D &vPos1, FLOAT fWidth, COLOR col);
ENGINE_API void Particle_RenderQuad3D(const FLOAT3D &vPos0, const FLOAT3D &vPos1, const FLOAT3D &vPos2,
                                      const FLOAT3D &vPos3, COLOR col);
// Draws and empties the batch; recorded with the number of primitives it held.
ENGINE_API void Particle_Flush();
ENGINE_API void Particle_Sort(BOOL bSort = FALSE);

// What the pass being rendered is about: the mip factor of the entity whose particles render (it grows
// as the entity shows smaller), the draw port and the entity whose view it is. Outside a pass: 0, 0
// and none.
ENGINE_API FLOAT Particle_GetMipFactor();
ENGINE_API INDEX Particle_GetDrawPortID();
ENGINE_API CEntity *Particle_GetViewer();

// A particle pass outside the world rendering (the view weapon's sprays).
ENGINE_API void Particle_PrepareSystem(CDrawPort *pdp, CAnyProjection3D &prProjection);
ENGINE_API void Particle_PrepareEntity(FLOAT fMipFactor, BOOL bRenderInFog, BOOL bRenderInHaze, CEntity *penViewer);
ENGINE_API void Particle_EndSystem(BOOL bRestoreOrtho = TRUE);
