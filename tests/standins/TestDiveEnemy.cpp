// A diving test enemy: a body of the test enemy's kind on the diving base, printing its collision changes
// and its attack hooks.
#include <Vorlund/Enemies/Framework/EnemyDive.h>
#include "TestBody.h"

// Runs a plain body on the diving base's main loop and puts printing states in place of that
// base's liquid and ground bites. Main sets up the body first and then jumps into the inherited
// loop, from which control comes back through the two bite states. The collision hooks print and
// leave the collision box alone.
class VL_API CTestDiveEnemy : public CEnemyDive {
  VL_ENTITY_CLASS(CTestDiveEnemy, CEnemyDive, 9702)
  static constexpr SLONG MODEL_BODY = (9702 << 8) + 1;
  void ChangeCollisionToLiquid() override { CPrintF("diver %u: liquid box\n", en_ulID); }
  void ChangeCollisionToGround() override { CPrintF("diver %u: ground box\n", en_ulID); }
  VL_MAIN();
  VL_STATE(BiteInLiquid, 1);
  VL_STATE(BiteOnGround, 2);
};
VL_NO_PROPERTIES(CTestDiveEnemy)
VL_COMPONENTS(CTestDiveEnemy, VL_COMPONENT(MODEL, CTestDiveEnemy::MODEL_BODY, "EFNMModels\\Test\\Enemy.mdl"))
VL_STATES(CTestDiveEnemy,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(BiteInLiquid, 0x25e60001, CEnemyDive::stDiveHit),
  VL_OVERRIDE(BiteOnGround, 0x25e60002, CEnemyDive::stGroundHit))
VL_CLASS_RECORD(CTestDiveEnemy, "Test Dive Enemy", "")

BOOL CTestDiveEnemy::Main(const CEntityEvent &__eeInput) {
  StartTestBody(*this, MODEL_BODY, 100.0f);
  Jump(stMainLoop, TRUE, EVoid());
  return TRUE;
}
// Deals no damage: it prints and hands control straight back with EReturn, so the bite takes no
// time.
BOOL CTestDiveEnemy::BiteInLiquid(const CEntityEvent &__eeInput) {
  CPrintF("diver %u: bites in liquid\n", en_ulID);
  Return(EReturn());
  return TRUE;
}
BOOL CTestDiveEnemy::BiteOnGround(const CEntityEvent &__eeInput) {
  CPrintF("diver %u: bites on ground\n", en_ulID);
  Return(EReturn());
  return TRUE;
}
