#pragma once
// The world pass drawn on a GL raster: the render pass, the model views and the particle passes record
// as on any port and, on a port of a GL raster, also draw through a GL view. Brush polygons are
// flat-shaded in a colour of their surface type, those of a brush entity other than the world base
// (a door, a lift) tinted and edged apart; water sectors and brushes are translucent blue, and a view
// inside water is tinted. Models are their boxes in the colour of their kind (player, enemy, item,
// projectile, effect) with a mark on their facing; particles are textured squares, bands and quads
// (GLLayout.h holds the colours). What is translucent (water, faded models, particles) waits until the
// view's opaque geometry stands, then draws without writing depth.
#include <Engine/Render/DrawPort.h>
#include <Engine/Render/Particles.h>

class CEntity;
class CModelObject;
class CRenderModel;
class CProjection3D;
class CTextureObject;

namespace vl_render {

class CGLView;

// The colour a view shows where nothing is drawn.
constexpr COLOR GL_SKY_COLOR = 0x6E8CB4FF;
// How far a view without a far clip sees.
constexpr FLOAT GL_FAR_DISTANCE = 2000.0f;
// A translucent portal (water) shows its surface colour at this opacity.
constexpr UBYTE GL_PORTAL_ALPHA = 0x80;

// The colour of a surface type (a fixed palette, repeating).
ENGINE_API COLOR GL_SurfaceColor(INDEX iSurfaceType);
// A colour lit as a face with that normal is by the light (coming along the direction) and the ambient:
// each channel times (ambient + light × the cosine) / 255, limited to 255; the alpha stays.
ENGINE_API COLOR GL_ShadedColor(COLOR col, const FLOAT3D &vNormal, const FLOAT3D &vLightDirection, COLOR colLight,
                                COLOR colAmbient);

// A view through the projection onto the port, or nullptr when the port does not lie on a GL raster.
// The world view clears the port to the sky and its depth; the model view and the particle view keep
// what is drawn and draw into the projection's depth-buffer range.
CGLView *GL_BeginWorldView(CDrawPort &dp, const CProjection3D *ppr, const CPlacement3D &plView, ANGLE aFOV);
CGLView *GL_BeginModelView(CDrawPort *pdp, const CProjection3D &pr);
// Draws what waited and sets the port up for 2-D again (orthographic in pixels, no depth test).
void GL_EndView(CGLView *pglv);
// Ends the view however the pass that opened it ends.
struct GLViewEnd {
  CGLView *ve_pglv;
  ~GLViewEnd() { GL_EndView(ve_pglv); }
};

// The brush entity's visible polygons at its interpolated placement.
void GL_DrawBrush(CGLView &glv, CEntity &en);
// The entity's collision box at its interpolated placement, when its model shows at the mip factor.
void GL_DrawModelBox(CGLView &glv, CEntity &en, FLOAT fMipFactor, const FLOAT3D &vLightDirection, COLOR colLight,
                     COLOR colAmbient);
// The model's bounds at the render model's placement, in its light and blend colour.
void GL_DrawRenderModel(CGLView &glv, const CModelObject &mo, const CRenderModel &rm);

// Particles join the open batch of the view; a square spans its size either side of its centre and a
// band its width either side of its axis, as a particle's size is its radius.
void GL_ParticleTexture(CGLView &glv, CTextureObject *pto, ParticleBlendType pbt);
void GL_ParticlePart(CGLView &glv, INDEX iWidth, INDEX iHeight, INDEX iColumn, INDEX iRow);
void GL_ParticleSquare(CGLView &glv, const FLOAT3D &vPos, FLOAT fSize, ANGLE aRotation, COLOR col, FLOAT fYRatio);
void GL_ParticleLine(CGLView &glv, const FLOAT3D &vPos0, const FLOAT3D &vPos1, FLOAT fWidth, COLOR col);
void GL_ParticleQuad(CGLView &glv, const FLOAT3D &vPos0, const FLOAT3D &vPos1, const FLOAT3D &vPos2,
                     const FLOAT3D &vPos3, COLOR col);

}  // namespace vl_render
