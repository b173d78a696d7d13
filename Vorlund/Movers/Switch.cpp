#include <Vorlund/Movers/Switch.h>

VL_PROPERTIES(CSwitch,
  VL_PROPERTY(STRING, 19, m_strMessage, "Message", 'M', CTString("")),
  VL_PROPERTY(BOOL, 22, m_bUseable, "", 0, FALSE))
VL_NO_COMPONENTS(CSwitch)
VL_STATES(CSwitch, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, 0x00d10007))
VL_CLASS_RECORD(CSwitch, vl::names::Switch, "Thumbnails\\Switch.tbn")

// Ready for a trigger from the start, a body the aim finds where the level put it; its model and
// switching on and off come with the movers.
BOOL CSwitch::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  m_bUseable = TRUE;
  return vl::WaitForever(*this);
}
