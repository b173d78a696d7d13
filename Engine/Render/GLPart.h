#pragma once
// The drawing part: what draws with GL, EGL and FreeType lives in a library of the engine's own
// (libEngineGL), opened from beside libEngine when the first GL raster is asked for, so that a run
// without frames loads none of them. The engine's GL functions (GLRaster.h, GLPort.h, GLTextures.h,
// GLText.h, GLWorld.h) lead into the part through this table; inside the part the same names are its
// own and stay hidden from the rest of the process.
#include <Engine/Render/GLPort.h>
#include <Engine/Render/GLRaster.h>
#include <Engine/Render/GLTextures.h>
#include <Engine/Render/GLWorld.h>

// The calls that lead into the part under their own names. Each row: name, return type, parameters,
// arguments. They are reached only once a GL raster or view exists, or answer "nothing drawn" before.
#define VL_GL_PART_CALLS(X)                                                                                         \
  X(GLPort_Lock, void, (CDrawPort & dp), (dp))                                                                     \
  X(GLPort_Unlock, void, (CDrawPort & dp), (dp))                                                                   \
  X(GLPort_Fill, void, (CDrawPort & dp, PIX pixX, PIX pixY, PIX pixWidth, PIX pixHeight, COLOR col),               \
    (dp, pixX, pixY, pixWidth, pixHeight, col))                                                                    \
  X(GLPort_InitTexture, void, (CDrawPort & dp, CTextureObject * pto, BOOL bClamp), (dp, pto, bClamp))              \
  X(GLPort_AddQuad, void,                                                                                          \
    (CDrawPort & dp, const GLQuadCorner &qc0, const GLQuadCorner &qc1, const GLQuadCorner &qc2,                    \
     const GLQuadCorner &qc3),                                                                                     \
    (dp, qc0, qc1, qc2, qc3))                                                                                      \
  X(GLPort_Flush, void, (CDrawPort & dp), (dp))                                                                    \
  X(GLPort_PutTexture, void, (CDrawPort & dp, CTextureObject * pto, const PIXaabbox2D &box, COLOR col),            \
    (dp, pto, box, col))                                                                                           \
  X(GLPort_BlendScreen, void, (CDrawPort & dp, COLOR col), (dp, col))                                              \
  X(GLPort_PutText, void, (CDrawPort & dp, const CTString &str, PIX pixX, PIX pixY, COLOR col, GLTextAnchor gta), \
    (dp, str, pixX, pixY, col, gta))                                                                               \
  X(GL_Texture, unsigned int, (const CTextureData *ptd), (ptd))

// The same for the world pass, whose functions are in vl_render.
#define VL_GL_PART_VIEW_CALLS(X)                                                                                  \
  X(GL_BeginWorldView, vl_render::CGLView *,                                                                     \
    (CDrawPort & dp, const CProjection3D *ppr, const CPlacement3D &plView, ANGLE aFOV), (dp, ppr, plView, aFOV)) \
  X(GL_BeginModelView, vl_render::CGLView *, (CDrawPort * pdp, const CProjection3D &pr), (pdp, pr))             \
  X(GL_EndView, void, (vl_render::CGLView * pglv), (pglv))                                                       \
  X(GL_DrawBrush, void, (vl_render::CGLView & glv, CEntity & en), (glv, en))                                     \
  X(GL_DrawModelBox, void,                                                                                       \
    (vl_render::CGLView & glv, CEntity & en, FLOAT fMipFactor, const FLOAT3D &vLightDirection, COLOR colLight,   \
     COLOR colAmbient),                                                                                          \
    (glv, en, fMipFactor, vLightDirection, colLight, colAmbient))                                                \
  X(GL_DrawRenderModel, void, (vl_render::CGLView & glv, const CModelObject &mo, const CRenderModel &rm),        \
    (glv, mo, rm))                                                                                               \
  X(GL_ParticleTexture, void, (vl_render::CGLView & glv, CTextureObject * pto, ParticleBlendType pbt),           \
    (glv, pto, pbt))                                                                                             \
  X(GL_ParticlePart, void, (vl_render::CGLView & glv, INDEX iWidth, INDEX iHeight, INDEX iColumn, INDEX iRow),   \
    (glv, iWidth, iHeight, iColumn, iRow))                                                                       \
  X(GL_ParticleSquare, void,                                                                                     \
    (vl_render::CGLView & glv, const FLOAT3D &vPos, FLOAT fSize, ANGLE aRotation, COLOR col, FLOAT fYRatio),     \
    (glv, vPos, fSize, aRotation, col, fYRatio))                                                                 \
  X(GL_ParticleLine, void,                                                                                       \
    (vl_render::CGLView & glv, const FLOAT3D &vPos0, const FLOAT3D &vPos1, FLOAT fWidth, COLOR col),             \
    (glv, vPos0, vPos1, fWidth, col))                                                                            \
  X(GL_ParticleQuad, void,                                                                                       \
    (vl_render::CGLView & glv, const FLOAT3D &vPos0, const FLOAT3D &vPos1, const FLOAT3D &vPos2,                 \
     const FLOAT3D &vPos3, COLOR col),                                                                           \
    (glv, vPos0, vPos1, vPos2, vPos3, col))

#define VL_GL_PART_MEMBER(name, ret, params, args) ret(*name) params;

struct GLPartCalls {
  VL_GL_PART_CALLS(VL_GL_PART_MEMBER)
  VL_GL_PART_VIEW_CALLS(VL_GL_PART_MEMBER)
  // The context and a raster's buffers, which CGLRaster's members and GL_MakeContextCurrent lead to.
  BOOL (*MakeContextCurrent)(CTString &strReason);
  void (*MakeBuffers)(CGLRaster &ra);
  void (*FreeBuffers)(CGLRaster &ra);
  void (*Bind)(CGLRaster &ra);
  void (*Clear)(CGLRaster &ra, COLOR col);
  void (*ReadPixels)(CGLRaster &ra, std::vector<UBYTE> &aubRGBA);
  void (*SetFaceFile)(const CTString &strFile);
};

// The one name the part exports: its table.
#define GL_PART_ENTRY "vl_GLPartCalls"
extern "C" typedef const GLPartCalls *GLPartEntry();

// The part's table, opened on the first call; nullptr, with the reason (the same for the rest of the
// run), when the part or a library it needs cannot load.
const GLPartCalls *GL_OpenPart(CTString &strReason);
// The table when the part is open already, else nullptr: nothing can have been drawn.
const GLPartCalls *GL_OpenedPart();

// The part's own functions behind the table's context and raster rows.
BOOL GLPart_MakeContextCurrent(CTString &strReason);
void GLPart_MakeBuffers(CGLRaster &ra);
void GLPart_FreeBuffers(CGLRaster &ra);
void GLPart_Bind(CGLRaster &ra);
void GLPart_Clear(CGLRaster &ra, COLOR col);
void GLPart_ReadPixels(CGLRaster &ra, std::vector<UBYTE> &aubRGBA);
