// A stand-in for what the player's use reaches: a switch that prints the triggers it gets.
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Movers/Switch.h>

class VL_API CUseSwitchStandin : public CSwitch {
  VL_ENTITY_CLASS(CUseSwitchStandin, CSwitch, 9480)
  VL_MAIN();
  VL_STATE(WaitForTriggers, 1);
};
VL_NO_PROPERTIES(CUseSwitchStandin)
VL_NO_COMPONENTS(CUseSwitchStandin)
VL_STATES(CUseSwitchStandin, VL_PROCEDURE(Main, 1), VL_STEP(WaitForTriggers, 0x25080001))
VL_CLASS_RECORD(CUseSwitchStandin, vl::names::Switch, "")

// Ready as the level made it: a test sets the flag by hand.
BOOL CUseSwitchStandin::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  SetTimerAt(-1.0);
  Jump(stWaitForTriggers, FALSE, EBegin());
  return TRUE;
}
BOOL CUseSwitchStandin::WaitForTriggers(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    const CEntity *penCaused = __eeInput.As<ETrigger>().penCaused.ep_pen;
    CPrintF("switch: trigger by %d\n", penCaused != nullptr ? (int)penCaused->en_ulID : -1);
  }
  return TRUE;
}
