#include <Vorlund/CutScenes/Camera.h>

VL_PROPERTIES(CCamera,
  VL_PROPERTY(FLOAT, 2, m_fFOV, "FOV", 'F', 90.0f),
  VL_PROPERTY(FLOAT, 5, m_fLastFOV, "", 0, 90.0f),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 6, m_penOnBreak, "OnBreak", 'B', 0xFF7F7FFFu, 0, nullptr),
  VL_PROPERTY(BOOL, 7, m_bWideScreen, "WideScreen", 'W', TRUE),
  VL_PROPERTY(FLOAT, 10, m_tmSegmentStart, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 11, m_fSegmentDuration, "", 0, 0.0f),
  VL_PROPERTY(COLOR, 50, m_colFade1, "", 0, 0u),
  VL_PROPERTY(COLOR, 51, m_colFade2, "", 0, 0u))
VL_NO_COMPONENTS(CCamera)
VL_STATES(CCamera, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, 0x00dc7fff))
VL_CLASS_RECORD(CCamera, vl::names::Camera, "Thumbnails\\Camera.tbn")

// Waits as the level placed it; its paths and showing come with the cut scenes.
BOOL CCamera::Main(const CEntityEvent &__eeInput) {
  return vl::WaitForever(*this);
}
