// An entity that answers every trigger by triggering its target: two that name each other trigger one
// another for ever, within the tick the first trigger came in.
#include <Vorlund/Common/Global.h>

class VL_API CEventEcho : public CRationalEntity {
  VL_ENTITY_CLASS(CEventEcho, CRationalEntity, 9710)
  CTString m_strName;
  CEntityPointer m_penTarget;
  const CTString &GetName() const override { return m_strName; }
  VL_MAIN();
  VL_STATE(Echo, 1);
};
VL_PROPERTIES(CEventEcho, VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Echo")),
              VL_PROPERTY(ENTITYPTR, 2, m_penTarget, "Target", 'T', nullptr))
VL_NO_COMPONENTS(CEventEcho)
VL_STATES(CEventEcho, VL_PROCEDURE(Main, 1), VL_STEP(Echo, 0x25ee0001))
VL_CLASS_RECORD(CEventEcho, "Event Echo", "")

BOOL CEventEcho::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  Jump(stEcho, FALSE, EBegin());
  return TRUE;
}

BOOL CEventEcho::Echo(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>() && m_penTarget != nullptr) {
    ETrigger eTrigger;
    eTrigger.penCaused = this;
    m_penTarget->SendEvent(eTrigger);
  }
  return TRUE;
}
