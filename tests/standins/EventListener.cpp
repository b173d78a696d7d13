// A listener that prints every global event it gets, with the causing entity where the event has one:
// what watchers, spawners and level weapons send shows on the console.
#include <Vorlund/Common/Global.h>

class VL_API CEventListener : public CRationalEntity {
  VL_ENTITY_CLASS(CEventListener, CRationalEntity, 9700)
  CTString m_strName;
  const CTString &GetName() const override { return m_strName; }
  VL_MAIN();
  VL_STATE(Listen, 1);
};
VL_PROPERTIES(CEventListener, VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Listener")))
VL_NO_COMPONENTS(CEventListener)
VL_STATES(CEventListener, VL_PROCEDURE(Main, 1), VL_STEP(Listen, 0x25e40001))
VL_CLASS_RECORD(CEventListener, "Event Listener", "")

BOOL CEventListener::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  SetTimerAt(-1.0);
  Jump(stListen, FALSE, EBegin());
  return TRUE;
}

static int CausedID(const CEntityPointer &pen) { return pen != nullptr ? (int)pen->en_ulID : -1; }

BOOL CEventListener::Listen(const CEntityEvent &__eeInput) {
  const char *strName = m_strName.c_str();
  if (__eeInput.Is<ETrigger>()) {
    CPrintF("listener %s: trigger by %d\n", strName, CausedID(__eeInput.As<ETrigger>().penCaused));
  } else if (__eeInput.Is<EStart>()) {
    CPrintF("listener %s: start by %d\n", strName, CausedID(__eeInput.As<EStart>().penCaused));
  } else if (__eeInput.ee_slEvent >= EStop::Code && __eeInput.ee_slEvent <= EHitBySpaceShipBeam::Code) {
    CPrintF("listener %s: event %d\n", strName, (int)__eeInput.ee_slEvent);
  }
  return TRUE;
}
