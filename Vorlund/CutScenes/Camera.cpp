#include <Vorlund/CutScenes/Camera.h>

VL_PROPERTIES(CCamera,
  VL_PROPERTY_X(ENTITYPTR, nullptr, 6, m_penOnBreak, "OnBreak", 'B', 0xFF7F7FFFu, 0, nullptr))
VL_NO_COMPONENTS(CCamera)
VL_STATES(CCamera, VL_LEGACY_PROCEDURE(1, -1, Main), VL_LEGACY_SUBHANDLER(0x00dc7fff, Main, 01))
VL_CLASS_RECORD(CCamera, "Camera", "Thumbnails\\Camera.tbn")

// Waits as the level placed it; its paths and showing come with the cut scenes.
BOOL CCamera::Main(const CEntityEvent &__eeInput) {
  SetTimerAt(-1.0);
  Jump(0x00dc7fff, FALSE, EBegin());
  return TRUE;
}
BOOL CCamera::H0x00dc7fff_Main_01(const CEntityEvent &__eeInput) { return __eeInput.Is<EBegin>(); }
