// A recording stand-in under the player's editor name and class ID, with the fields that helpers of the
// common library read through the property table; and a class derived from it.
#include <Vorlund/Common/EntityInfo.h>

class VL_API CPlayerStandin : public CPlayerEntity {
  VL_ENTITY_CLASS(CPlayerStandin, CPlayerEntity, 401)
  FLOAT m_tmValkorDamage;
  ANGLE3D m_aAccumulatedRotation;
  ANGLE3D m_aAccumulatedViewRotation;
  FLOAT3D m_vAccumulatedTranslation;
  VL_MAIN();
  VL_STATE(PrintCenterMessages, 1);
  void *GetEntityInfo() override {
    // Eyes 1.5 m up, aimed at 1 m up.
    static EntityInfo ei = {EIBT_FLESH, 100, {0, 1.5f, 0}, {0, 1.0f, 0}};
    return &ei;
  }
};
VL_PROPERTIES(CPlayerStandin,
  VL_PROPERTY(FLOAT, 0xA2, m_tmValkorDamage, "", 0, 0.0f),
  VL_PROPERTY(ANGLE3D, 0x9A, m_aAccumulatedRotation, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(ANGLE3D, 0x9B, m_aAccumulatedViewRotation, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x9C, m_vAccumulatedTranslation, "", 0, FLOAT3D(0, 0, 0)))
VL_NO_COMPONENTS(CPlayerStandin)
VL_STATES(CPlayerStandin, VL_PROCEDURE(Main, 1), VL_STEP(PrintCenterMessages, 0x01910001))
VL_CLASS_RECORD(CPlayerStandin, "Player", "")

BOOL CPlayerStandin::Main(const CEntityEvent &__eeInput) {
  en_ulFlags |= ENF_ALIVE;
  SetTimerAt(-1.0);
  Jump(stPrintCenterMessages, FALSE, EBegin());
  return TRUE;
}
BOOL CPlayerStandin::PrintCenterMessages(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ECenterMessage>()) {
    const ECenterMessage &e = __eeInput.As<ECenterMessage>();
    CPrintF("player %u: center message '%s' %.1f %d\n", en_ulID, e.strMessage.c_str(), (double)e.tmLength, (int)e.mssSound);
  }
  return TRUE;
}

class VL_API CPlayerStandinDerived : public CPlayerStandin {
  VL_ENTITY_CLASS(CPlayerStandinDerived, CPlayerStandin, 9402)
};
VL_NO_PROPERTIES(CPlayerStandinDerived)
VL_NO_COMPONENTS(CPlayerStandinDerived)
VL_NO_STATES(CPlayerStandinDerived)
VL_CLASS_RECORD(CPlayerStandinDerived, "PlayerDerived", "")
