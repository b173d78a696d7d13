#include <Vorlund/Movers/Switch.h>

VL_PROPERTIES(CSwitch, VL_PROPERTY(BOOL, 22, m_bUseable, "", 0, FALSE))
VL_NO_COMPONENTS(CSwitch)
VL_STATES(CSwitch, VL_LEGACY_PROCEDURE(1, -1, Main), VL_LEGACY_SUBHANDLER(0x00d10006, Main, 01))
VL_CLASS_RECORD(CSwitch, "Switch", "Thumbnails\\Switch.tbn")

// Ready for a trigger from the start; switching on and off comes with the movers.
BOOL CSwitch::Main(const CEntityEvent &__eeInput) {
  m_bUseable = TRUE;
  SetTimerAt(-1.0);
  Jump(0x00d10006, FALSE, EBegin());
  return TRUE;
}
BOOL CSwitch::H0x00d10006_Main_01(const CEntityEvent &__eeInput) { return __eeInput.Is<EBegin>(); }
