#include <Engine/Render/GLWorld.h>
#include <Engine/Render/LastPositions.h>
#include <Engine/Render/RenderRecord.h>
#include <Engine/Render/RenderState.h>
#include <Engine/Render/RenderView.h>
#include <Engine/World/World.h>
#include <algorithm>
#include <cmath>

using vl_render::_ppCurrent;
using vl_render::Record;

// From above, slightly to the side and from the front; a plain grey light.
const FLOAT3D _vWorldLightDirection = FLOAT3D(-1, -2, -1).Normalize();
const COLOR _colWorldLight = 0xC0C0C0FF;
const COLOR _colWorldAmbient = 0x404040FF;
FLOAT3D _vViewerLightDirection = _vWorldLightDirection;
COLOR _colViewerLight = _colWorldLight;
COLOR _colViewerAmbient = _colWorldAmbient;

FLOAT GetDistanceMipFactor(FLOAT fDistance, ANGLE aFOV, PIX pixWidth) {
  const FLOAT fDist = fDistance > (1.0f / 1024.0f) ? fDistance : (1.0f / 1024.0f);
  const ANGLE aHalf = Clamp(aFOV, 1.0f, 179.0f) / 2.0f;
  const FLOAT fWidth = pixWidth > 0 ? (FLOAT)pixWidth : 640.0f;
  return (FLOAT)std::log2(fDist * Tan(aHalf) * 640.0f / fWidth);
}

static BOOL IsDrawnType(RenderType rt) { return rt == RT_MODEL || rt == RT_SKAMODEL || rt == RT_BRUSH; }

static FLOAT ColorByte(COLOR col, INDEX iShift) { return (FLOAT)((col >> iShift) & 0xFF); }

namespace {

// What a model draws around its shape (its attachments, its flare, the particle clouds about it) reaches
// this far out of its box.
constexpr FLOAT RENDER_CULL_MARGIN = 3.0f;

// The view's field of view as five planes through the eye, normals pointing in: the four sides and the
// plane of the eye itself, so that nothing behind the viewer is seen.
class CViewFrustum {
public:
  CViewFrustum(const CPlacement3D &plView, ANGLE aFOV, const CDrawPort &dp) {
    // As the projection takes a field of view out of (0, 180) degrees.
    const ANGLE aHalf = std::isfinite(aFOV) ? std::clamp(aFOV * 0.5f, 0.01f, 89.99f) : 45.0f;
    const FLOAT fTanH = Tan(aHalf);
    // The port the view fills gives its height to its width.
    const FLOAT fTanV = dp.GetWidth() > 0 && dp.GetHeight() > 0
                            ? fTanH * (FLOAT)dp.GetHeight() / (FLOAT)dp.GetWidth()
                            : fTanH * 0.75f;
    const FLOAT3D avInView[CT_PLANES] = {
      FLOAT3D(-1, 0, -fTanH), FLOAT3D(1, 0, -fTanH), FLOAT3D(0, -1, -fTanV), FLOAT3D(0, 1, -fTanV), FLOAT3D(0, 0, -1),
    };
    FLOATmatrix3D m;
    MakeRotationMatrixFast(m, plView.pl_OrientationAngle);
    // The normals are not of unit length: only the side a box lies on is asked.
    for (INDEX i = 0; i < CT_PLANES; i++) vf_apl[i] = FLOATplane3D(m * avInView[i], plView.pl_PositionVector);
  }

  // FALSE when the box lies wholly on the outer side of one of the planes.
  BOOL Sees(const FLOATaabbox3D &box) const {
    const FLOAT3D vCentre = box.Center(), vHalf = box.Size() / 2.0f;
    for (const FLOATplane3D &pl : vf_apl) {
      const FLOAT fReach = std::fabs(pl(1)) * vHalf(1) + std::fabs(pl(2)) * vHalf(2) + std::fabs(pl(3)) * vHalf(3);
      if (pl.PointDistance(vCentre) + fReach < 0.0f) return FALSE;
    }
    return TRUE;
  }

private:
  static constexpr INDEX CT_PLANES = 5;
  FLOATplane3D vf_apl[CT_PLANES];
};

// Where a model or editor model may draw this frame: its box at its interpolated position, the trail
// of positions it keeps, and the margin around them.
FLOATaabbox3D RenderBox(CEntity &en, const FLOAT3D &vLerpedPosition) {
  FLOATaabbox3D box;
  en.GetSize(box);
  box.minvect += vLerpedPosition;
  box.maxvect += vLerpedPosition;
  if (const CLastPositions *plp = en.en_plpLastPositions) {
    for (INDEX i = 0; i < plp->GetCount(); i++) box |= plp->GetPosition(i);
  }
  return box.Expand(RENDER_CULL_MARGIN);
}

}  // namespace

void RenderView(CWorld &woWorld, CEntity &enViewer, CAnyProjection3D &prProjection, CDrawPort &dpDrawport) {
  const CPlacement3D plView = prProjection.IsValid() ? prProjection->ViewerPlacementR() : enViewer.GetLerpedPlacement();
  const ANGLE aFOV = prProjection.IsValid() ? prProjection->GetFOV() : 90.0f;
  const FLOAT fFarClip = prProjection.IsValid() ? prProjection->FarClipDistanceR() : -1.0f;
  const FLOAT fViewerID = (FLOAT)enViewer.en_ulID;
  const CViewFrustum vf(plView, aFOV, dpDrawport);

  if (vl_render::DrawListed()) Record(_pRecorder->rec_acDraws, "RenderView", {fViewerID, (FLOAT)dpDrawport.GetID(), aFOV});
  const BOOL bListed = _pRecorder->rec_bParticles;
  if (bListed) {
    Record(_pRecorder->rec_acParticles, "RenderView",
           {fViewerID, (FLOAT)dpDrawport.GetID(), _pTimer->GetLerpFactor(), (FLOAT)_pTimer->GetLerpedCurrentTick()});
  }

  vl_render::PassScope psOuter;
  _ppCurrent = vl_render::ParticlePass();
  _ppCurrent.pp_bActive = TRUE;
  _ppCurrent.pp_penViewer = &enViewer;
  _ppCurrent.pp_iDrawPortID = dpDrawport.GetID();
  // Drawn as well on a GL raster; the view ends before the outer pass comes back.
  const vl_render::GLViewEnd veWorld{vl_render::GL_BeginWorldView(
      dpDrawport, prProjection.IsValid() ? prProjection.ap_pr.get() : nullptr, plView, aFOV)};
  _ppCurrent.pp_pglView = veWorld.ve_pglv;

  // Whatever the hooks send or destroy waits until the whole view has rendered.
  CWorld::Step step(&woWorld);
  woWorld.ForEachEntity([&](CEntity *pen) {
    const BOOL bViewer = pen == &enViewer;
    const RenderType rt = pen->GetRenderType();
    // An editor model is not drawn, but its particles are: a shot carried by one shows its trail.
    const BOOL bParticlesOnly = !bViewer && RenderTypeIsEditorModel(rt);
    if (!bViewer && ((!IsDrawnType(rt) && !bParticlesOnly) || (pen->GetFlags() & ENF_HIDDEN))) return;
    const FLOAT3D vPosition = pen->GetLerpedPlacement().pl_PositionVector;
    const FLOAT fDistance = (vPosition - plView.pl_PositionVector).Length();
    // Brushes are world geometry: their origin says nothing about how near they are.
    if (!bViewer && rt != RT_BRUSH) {
      if (fFarClip > 0 && fDistance > fFarClip) return;
      // What the view does not see is not drawn, and its hooks are not asked.
      if (!vf.Sees(RenderBox(*pen, vPosition))) return;
    }

    FLOAT fMipFactor = GetDistanceMipFactor(fDistance, aFOV, dpDrawport.GetWidth());
    if (bParticlesOnly) {
      _ppCurrent.pp_fMipFactor = fMipFactor;
      pen->RenderParticles();
      _ppCurrent.pp_ptoBatch = nullptr;
      _ppCurrent.pp_ctBatch = 0;
      return;
    }
    pen->AdjustMipFactor(fMipFactor);
    FLOAT3D vLightDirection = _vWorldLightDirection;
    COLOR colLight = _colWorldLight, colAmbient = _colWorldAmbient;
    const BOOL bShadows = pen->AdjustShadingParameters(vLightDirection, colLight, colAmbient);
    if (bViewer) {
      _vViewerLightDirection = vLightDirection;
      _colViewerLight = colLight;
      _colViewerAmbient = colAmbient;
    }
    if (bListed) {
      Record(_pRecorder->rec_acParticles, "Render",
             {(FLOAT)pen->en_ulID, fMipFactor, vLightDirection(1), vLightDirection(2), vLightDirection(3),
              ColorByte(colAmbient, 24), ColorByte(colAmbient, 16), ColorByte(colAmbient, 8), ColorByte(colAmbient, 0),
              (FLOAT)bShadows},
             pen->GetClassName(), colLight);
    }

    // The viewer is visited for the particles about it; the view is from inside its box.
    if (veWorld.ve_pglv != nullptr && !bViewer) {
      if (rt == RT_BRUSH) vl_render::GL_DrawBrush(*veWorld.ve_pglv, *pen);
      else vl_render::GL_DrawModelBox(*veWorld.ve_pglv, *pen, fMipFactor, vLightDirection, colLight, colAmbient);
    }

    _ppCurrent.pp_fMipFactor = fMipFactor;
    pen->RenderParticles();
    _ppCurrent.pp_ptoBatch = nullptr;
    _ppCurrent.pp_ctBatch = 0;
  });
}
