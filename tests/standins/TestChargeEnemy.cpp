// A charging test enemy: a body of the test enemy's kind on the charging base. It charges for every
// ranged attack, prints every live entity it touches, adds the mass of those not of its class and stops
// once it has knocked aside more than 500 kg, as the roster's chargers do.
#include <Vorlund/Enemies/Framework/EnemyRunInto.h>
#include "TestBody.h"

class VL_API CTestChargeEnemy : public CEnemyRunInto {
  VL_ENTITY_CLASS(CTestChargeEnemy, CEnemyRunInto, 9704)
  static constexpr SLONG MODEL_BODY = (9704 << 8) + 1;
  static constexpr INDEX ANIM_RUN = 4;
  static constexpr INDEX ANIM_CHARGE = 6;
  static constexpr FLOAT fMostKickedMass = 500.0f;
  FLOAT m_fRun;
  void LiveEntityTouched(ETouch eTouch) override {
    CPrintF("charger %u: touches %u\n", en_ulID, eTouch.penOther->en_ulID);
    if (vl::OfClass<CTestChargeEnemy>(eTouch.penOther) == nullptr) IncreaseKickedMass(eTouch.penOther);
  }
  BOOL HigherMass() override { return m_fKickedMass > fMostKickedMass; }
  void RunningAnim() override { GetModelObject()->PlayAnim(ANIM_RUN, AOF_LOOPING | AOF_NORESTART); }
  void ChargeAnim() override { GetModelObject()->PlayAnim(ANIM_CHARGE, AOF_LOOPING | AOF_NORESTART); }
  VL_MAIN();
  VL_STATE(AfterCharge, 1);
};
VL_PROPERTIES(CTestChargeEnemy, VL_PROPERTY(FLOAT, 1, m_fRun, "Run speed", 0, 8.0f))
VL_COMPONENTS(CTestChargeEnemy, VL_COMPONENT(MODEL, CTestChargeEnemy::MODEL_BODY, "EFNMModels\\Test\\Enemy.mdl"))
VL_STATES(CTestChargeEnemy,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(AfterCharge, 0x25e80001, CEnemyRunInto::stPostRunAwayFromEnemy))
VL_CLASS_RECORD(CTestChargeEnemy, "Test Charge Enemy", "")

// It never bites: every attack is a charge.
BOOL CTestChargeEnemy::Main(const CEntityEvent &__eeInput) {
  StartTestBody(*this, MODEL_BODY, 100.0f);
  m_fAttackRunSpeed = m_fRun;
  m_fCloseDistance = 0;
  m_aChargeRotateSpeed = 90;
  Jump(stMainLoop, TRUE, EVoid());
  return TRUE;
}
BOOL CTestChargeEnemy::AfterCharge(const CEntityEvent &__eeInput) {
  CPrintF("charger %u: charge over\n", en_ulID);
  Return(EReturn());
  return TRUE;
}
