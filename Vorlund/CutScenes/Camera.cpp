#include <Vorlund/CutScenes/Camera.h>

VL_PROPERTIES(CCamera,
  VL_PROPERTY_X(ENTITYPTR, nullptr, 6, m_penOnBreak, "OnBreak", 'B', 0xFF7F7FFFu, 0, nullptr))
VL_NO_COMPONENTS(CCamera)
VL_NO_STATES(CCamera)
VL_CLASS_RECORD(CCamera, "Camera", "Thumbnails\\Camera.tbn")
