#include <Vorlund/Movers/MovingBrush.h>

VL_PROPERTIES(CMovingBrush,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Moving Brush")),
  VL_PROPERTY(ENTITYPTR, 15, m_penSwitch, "Switch", 0, nullptr))
VL_NO_COMPONENTS(CMovingBrush)
VL_STATES(CMovingBrush, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, 0x00650016))
VL_CLASS_RECORD(CMovingBrush, vl::names::MovingBrush, "Thumbnails\\MovingBrush.tbn")

// Stands where the level put it, as the brush the level gives it, until the movers make it travel.
BOOL CMovingBrush::Main(const CEntityEvent &__eeInput) {
  InitAsBrush();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_BRUSH_SOLID);
  return vl::WaitForever(*this);
}
