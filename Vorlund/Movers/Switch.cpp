#include <Vorlund/Movers/Switch.h>

VL_PROPERTIES(CSwitch, VL_PROPERTY(BOOL, 22, m_bUseable, "", 0, FALSE))
VL_NO_COMPONENTS(CSwitch)
VL_STATES(CSwitch, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, 0x00d10007))
VL_CLASS_RECORD(CSwitch, "Switch", "Thumbnails\\Switch.tbn")

// Ready for a trigger from the start; switching on and off comes with the movers.
BOOL CSwitch::Main(const CEntityEvent &__eeInput) {
  m_bUseable = TRUE;
  return vl::WaitForever(*this);
}
