#include <Engine/Render/RenderRecord.h>
#include <Engine/Render/RenderState.h>
#include <Engine/Render/RenderView.h>
#include <Engine/World/World.h>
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

void RenderView(CWorld &woWorld, CEntity &enViewer, CAnyProjection3D &prProjection, CDrawPort &dpDrawport) {
  const CPlacement3D plView = prProjection.IsValid() ? prProjection->ViewerPlacementR() : enViewer.GetLerpedPlacement();
  const ANGLE aFOV = prProjection.IsValid() ? prProjection->GetFOV() : 90.0f;
  const FLOAT fFarClip = prProjection.IsValid() ? prProjection->FarClipDistanceR() : -1.0f;
  const FLOAT fViewerID = (FLOAT)enViewer.en_ulID;

  Record(_pRecorder->rec_acDraws, "RenderView", {fViewerID, (FLOAT)dpDrawport.GetID(), aFOV});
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

  // Whatever the hooks send or destroy waits until the whole view has rendered.
  CWorld::Step step(&woWorld);
  woWorld.ForEachEntity([&](CEntity *pen) {
    const BOOL bViewer = pen == &enViewer;
    const RenderType rt = pen->GetRenderType();
    // An editor model is not drawn, but its particles are: a shot carried by one shows its trail.
    const BOOL bParticlesOnly = !bViewer && RenderTypeIsEditorModel(rt);
    if (!bViewer && ((!IsDrawnType(rt) && !bParticlesOnly) || (pen->GetFlags() & ENF_HIDDEN))) return;
    const FLOAT fDistance = (pen->GetLerpedPlacement().pl_PositionVector - plView.pl_PositionVector).Length();
    // Brushes are world geometry: their origin says nothing about how near they are.
    if (!bViewer && rt != RT_BRUSH && fFarClip > 0 && fDistance > fFarClip) return;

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

    _ppCurrent.pp_fMipFactor = fMipFactor;
    pen->RenderParticles();
    _ppCurrent.pp_ptoBatch = nullptr;
    _ppCurrent.pp_ctBatch = 0;
  });
}
