#include <Vorlund/CutScenes/Camera.h>

VL_PROPERTIES(CCamera,
  VL_PROPERTY_X(ENTITYPTR, nullptr, 6, m_penOnBreak, "OnBreak", 'B', 0xFF7F7FFFu, 0, nullptr))
VL_NO_COMPONENTS(CCamera)
VL_STATES(CCamera, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, 0x00dc7fff))
VL_CLASS_RECORD(CCamera, vl::names::Camera, "Thumbnails\\Camera.tbn")

// Waits as the level placed it; its paths and showing come with the cut scenes.
BOOL CCamera::Main(const CEntityEvent &__eeInput) {
  return vl::WaitForever(*this);
}
