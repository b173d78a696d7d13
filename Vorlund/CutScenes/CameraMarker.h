#pragma once
// One point of a cut-scene camera's path. It holds what the camera needs there (the time to the next
// marker, the curve's shape through it, field of view, fade, what to look at and trigger, whether to stop
// or cut on) and does nothing by itself: after its start-up checks the camera reads it.
#include <Vorlund/Common/Global.h>
#include <Vorlund/World/Marker.h>

class VL_API CCameraMarker : public CMarker {
  VL_ENTITY_CLASS(CCameraMarker, CMarker, 224)
  static constexpr SLONG MODEL_MARKER = (224 << 8) + 1;
  static constexpr SLONG TEXTURE_MARKER = (224 << 8) + 2;

  FLOAT m_fDeltaTime;    // at least MIN_DELTA_TIME once started
  FLOAT m_fBias;         // the curve's values, each in [-1, 1] once started
  FLOAT m_fTension;
  FLOAT m_fContinuity;
  BOOL m_bStopMoving;
  FLOAT m_fFOV;
  BOOL m_bSkipToNext;
  COLOR m_colFade;       // alpha 0: no fade
  CEntityPointer m_penTrigger;
  CEntityPointer m_penViewTarget;
  // The three ratios as the start found them; the camera reads this one.
  FLOAT3D m_vViewRatio;
  FLOAT m_fViewRatioX;
  FLOAT m_fViewRatioY;
  FLOAT m_fViewRatioZ;
  FLOAT m_fMotionBlurStrength;

  // The shortest time a segment takes, so that the camera never divides by a zero span.
  static constexpr FLOAT MIN_DELTA_TIME = 0.001f;

  SLONG GetUsedMemory() override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;

  VL_MAIN();
};
