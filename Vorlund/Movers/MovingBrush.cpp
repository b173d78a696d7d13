#include <Vorlund/Movers/MovingBrush.h>

VL_PROPERTIES(CMovingBrush,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Moving Brush")),
  VL_PROPERTY(ENTITYPTR, 15, m_penSwitch, "Switch", 0, nullptr))
VL_NO_COMPONENTS(CMovingBrush)
VL_STATES(CMovingBrush, VL_LEGACY_PROCEDURE(1, -1, Main), VL_LEGACY_SUBHANDLER(0x00650000, Main, 01))
VL_CLASS_RECORD(CMovingBrush, "Moving Brush", "Thumbnails\\MovingBrush.tbn")

// Stands where the level put it until the movers make it travel.
BOOL CMovingBrush::Main(const CEntityEvent &__eeInput) {
  SetTimerAt(-1.0);
  Jump(0x00650000, FALSE, EBegin());
  return TRUE;
}
BOOL CMovingBrush::H0x00650000_Main_01(const CEntityEvent &__eeInput) { return __eeInput.Is<EBegin>(); }
