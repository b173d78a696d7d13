#include <Engine/Render/GLWorld.h>
#include <Engine/Render/ModelRender.h>
#include <Engine/Render/RenderRecord.h>

using vl_render::Record;

CModelRenderPrefs _mrpModelRenderPrefs;

static FLOAT ColorByte(COLOR col, INDEX iShift) { return (FLOAT)((col >> iShift) & 0xFF); }

// The model view open now on a GL raster, or none.
static vl_render::CGLView *_pglvModels = nullptr;

void BeginModelRenderingView(const CProjection3D &prProjection, CDrawPort *pdp) {
  const BOOL bListed = vl_render::DrawListed();
  vl_render::GL_EndView(_pglvModels);
  _pglvModels = vl_render::GL_BeginModelView(pdp, prProjection);
  if (!bListed) return;
  const CPlacement3D &pl = prProjection.ViewerPlacementR();
  Record(_pRecorder->rec_acDraws, "BeginModelRenderingView",
         {pdp != nullptr ? (FLOAT)pdp->GetID() : 0.0f, prProjection.GetFOV(), prProjection.FrontClipDistanceR(),
          prProjection.pr_fDepthBufferNear, prProjection.pr_fDepthBufferFar, pl.pl_PositionVector(1),
          pl.pl_PositionVector(2), pl.pl_PositionVector(3), pl.pl_OrientationAngle(1), pl.pl_OrientationAngle(2),
          pl.pl_OrientationAngle(3)});
}

void EndModelRenderingView(BOOL bRestoreOrtho) {
  vl_render::GL_EndView(_pglvModels);
  _pglvModels = nullptr;
  if (vl_render::DrawListed()) Record(_pRecorder->rec_acDraws, "EndModelRenderingView", {(FLOAT)bRestoreOrtho});
}

// The model's own colour blends with the render model's, as a renderer would multiply them.
void CModelObject::SetupModelRendering(CRenderModel &rm) { rm.rm_colBlend = MulColors(rm.rm_colBlend, mo_colBlendColor); }

// Recorded as "RenderModel": position, angles, render type, flags, light direction, ambient bytes, blend
// bytes; the model's file as the text and the light as the colour.
void CModelObject::RenderModel(CRenderModel &rm) {
  const BOOL bListed = vl_render::DrawListed();
  if (_pglvModels != nullptr) vl_render::GL_DrawRenderModel(*_pglvModels, *this, rm);
  if (!bListed) return;
  const CPlacement3D &pl = rm.rm_plObject;
  Record(_pRecorder->rec_acDraws, "RenderModel",
         {pl.pl_PositionVector(1), pl.pl_PositionVector(2), pl.pl_PositionVector(3), pl.pl_OrientationAngle(1),
          pl.pl_OrientationAngle(2), pl.pl_OrientationAngle(3), (FLOAT)_mrpModelRenderPrefs.GetRenderType(),
          (FLOAT)rm.rm_ulFlags, rm.rm_vLightDirection(1), rm.rm_vLightDirection(2), rm.rm_vLightDirection(3),
          ColorByte(rm.rm_colAmbient, 24), ColorByte(rm.rm_colAmbient, 16), ColorByte(rm.rm_colAmbient, 8),
          ColorByte(rm.rm_colAmbient, 0), ColorByte(rm.rm_colBlend, 24), ColorByte(rm.rm_colBlend, 16),
          ColorByte(rm.rm_colBlend, 8), ColorByte(rm.rm_colBlend, 0)},
         CTString(mo_fnmModel), rm.rm_colLight);
}
