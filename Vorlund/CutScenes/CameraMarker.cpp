#include <Vorlund/CutScenes/CameraMarker.h>

VL_PROPERTIES(CCameraMarker,
  VL_PROPERTY(FLOAT, 1, m_fDeltaTime, "Delta time", 'D', 5.0f),
  VL_PROPERTY(FLOAT, 2, m_fBias, "Bias", 'B', 0.0f),
  VL_PROPERTY(FLOAT, 3, m_fTension, "Tension", 'E', 0.0f),
  VL_PROPERTY(FLOAT, 4, m_fContinuity, "Continuity", 'C', 0.0f),
  VL_PROPERTY(BOOL, 5, m_bStopMoving, "Stop moving", 'O', FALSE),
  VL_PROPERTY(FLOAT, 6, m_fFOV, "FOV", 'F', 90.0f),
  VL_PROPERTY(BOOL, 7, m_bSkipToNext, "Skip to next", 'S', FALSE),
  // Shares its shortcut with "Continuity", as stored levels have it.
  VL_PROPERTY(COLOR, 8, m_colFade, "Fade Color", 'C', 0u),
  VL_PROPERTY(ENTITYPTR, 9, m_penTrigger, "Trigger", 'G', nullptr),
  VL_PROPERTY(ENTITYPTR, 10, m_penViewTarget, "View Target", 'V', nullptr),
  VL_PROPERTY(FLOAT3D, 11, m_vViewRatio, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 12, m_fViewRatioX, "View pos ratio X", 'X', 0.5f),
  VL_PROPERTY(FLOAT, 13, m_fViewRatioY, "View pos ratio Y", 'Y', 0.5f),
  VL_PROPERTY(FLOAT, 14, m_fViewRatioZ, "View pos ratio Z", 'Z', 0.5f),
  VL_PROPERTY(FLOAT, 15, m_fMotionBlurStrength, "Motion Blur Strength", 0, 0.0f))
VL_COMPONENTS(CCameraMarker,
  VL_COMPONENT(MODEL, CCameraMarker::MODEL_MARKER, "EFNMModels\\Editor\\CameraMarker.mdl"),
  VL_COMPONENT(TEXTURE, CCameraMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\CameraMarker.tex"))
VL_STATES(CCameraMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CCameraMarker, vl::names::CameraMarker, "Thumbnails\\CameraMarker.tbn")

SLONG CCameraMarker::GetUsedMemory() {
  return CMarker::GetUsedMemory() + (SLONG)(sizeof(CCameraMarker) - sizeof(CMarker));
}

// A camera's path grows marker by marker.
BOOL CCameraMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\CameraMarker.ecl");
}

// The values are fixed up in place before any camera reads them: a camera waits 0.1 s after its own
// start, so the order of starts in a level does not matter.
BOOL CCameraMarker::Main(const CEntityEvent &__eeInput) {
  if (m_fDeltaTime < MIN_DELTA_TIME) m_fDeltaTime = MIN_DELTA_TIME;
  m_fBias = Clamp(m_fBias, -1.0f, 1.0f);
  m_fTension = Clamp(m_fTension, -1.0f, 1.0f);
  m_fContinuity = Clamp(m_fContinuity, -1.0f, 1.0f);
  m_vViewRatio = FLOAT3D(m_fViewRatioX, m_fViewRatioY, m_fViewRatioZ);

  vl::InitAsEditorOnly(*this, MODEL_MARKER, TEXTURE_MARKER);

  // A path never runs into a marker of another kind; the camera's own checks name a path that ends here.
  if (m_penTarget != nullptr && !m_penTarget->IsOfClass(vl::names::CameraMarker)) {
    WarningMessage("Entity '%s' is not of Camera Marker class!", m_penTarget->GetName().c_str());
    m_penTarget = nullptr;
  }
  return TRUE;
}
