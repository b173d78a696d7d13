/*
 * Holds one stereo switch for the whole program and counts eye calls as draws, listing them while
 * the draw list is kept; the switch does not gate them.
 */
#include <Engine/Render/RenderRecord.h>
#include <Engine/Render/Stereo.h>

using vl_render::DrawListed;
using vl_render::Record;

static BOOL _bStereo = FALSE;

BOOL Stereo_IsEnabled() { return _bStereo; }
void Stereo_Enable(BOOL bEnabled) { _bStereo = bEnabled; }

void Stereo_SetBuffer(INDEX iEye) {
  if (DrawListed()) Record(_pRecorder->rec_acDraws, "Stereo_SetBuffer", {(FLOAT)iEye});
}

void Stereo_AdjustProjection(CProjection3D &prProjection, INDEX iEye, FLOAT fFactor) {
  if (DrawListed()) Record(_pRecorder->rec_acDraws, "Stereo_AdjustProjection", {(FLOAT)iEye, fFactor});
}
