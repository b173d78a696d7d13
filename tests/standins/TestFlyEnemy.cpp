// A flying test enemy: a body of the test enemy's kind on the flying base, printing its collision
// changes, its take-off and landing animations and its attack hooks.
#include <Vorlund/Enemies/Framework/EnemyFly.h>
#include "TestBody.h"

// Runs a plain body on the flying base's main loop and answers its hooks with printed lines. Main
// sets up the body and jumps into the inherited loop; the four states below stand in for the
// base's bite and shot, each in the air and on the ground. They print through one helper and
// return at once, so an attack neither hurts nor launches anything.
class VL_API CTestFlyEnemy : public CEnemyFly {
  VL_ENTITY_CLASS(CTestFlyEnemy, CEnemyFly, 9703)
  static constexpr SLONG MODEL_BODY = (9703 << 8) + 1;
  static constexpr INDEX ANIM_WOUND = 2;
  FLOAT m_fLandingAnim;
  FLOAT m_fTakeOffAnim;
  void ChangeCollisionToAir() override { CPrintF("flyer %u: air box\n", en_ulID); }
  void ChangeCollisionToGround() override { CPrintF("flyer %u: ground box\n", en_ulID); }
  // Plays no animation: the number returned comes from the property, 0.5 by default, so a test can
  // change it without another model. GroundToAirAnim works the same way.
  FLOAT AirToGroundAnim() override {
    CPrintF("flyer %u: lands\n", en_ulID);
    return m_fLandingAnim;
  }
  FLOAT GroundToAirAnim() override {
    CPrintF("flyer %u: takes off\n", en_ulID);
    return m_fTakeOffAnim;
  }
  // Prints as well as playing the wound, and returns the index of the animation it started.
  INDEX AnimForDamage(FLOAT fDamage) override {
    CPrintF("flyer %u: wounded\n", en_ulID);
    GetModelObject()->PlayAnim(ANIM_WOUND, AOF_ONCE);
    return ANIM_WOUND;
  }
  VL_MAIN();
  VL_STATE(BiteInTheAir, 1);
  VL_STATE(BiteOnTheGround, 2);
  VL_STATE(ShootInTheAir, 3);
  VL_STATE(ShootOnTheGround, 4);
};
VL_PROPERTIES(CTestFlyEnemy,
  VL_PROPERTY(FLOAT, 1, m_fLandingAnim, "Landing anim", 0, 0.5f),
  VL_PROPERTY(FLOAT, 2, m_fTakeOffAnim, "Take-off anim", 0, 0.5f))
VL_COMPONENTS(CTestFlyEnemy, VL_COMPONENT(MODEL, CTestFlyEnemy::MODEL_BODY, "EFNMModels\\Test\\Enemy.mdl"))
VL_STATES(CTestFlyEnemy,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(BiteInTheAir, 0x25e70001, CEnemyFly::stFlyHit),
  VL_OVERRIDE(BiteOnTheGround, 0x25e70002, CEnemyFly::stGroundHit),
  VL_OVERRIDE(ShootInTheAir, 0x25e70003, CEnemyFly::stFlyFire),
  VL_OVERRIDE(ShootOnTheGround, 0x25e70004, CEnemyFly::stGroundFire))
VL_CLASS_RECORD(CTestFlyEnemy, "Test Fly Enemy", "")

BOOL CTestFlyEnemy::Main(const CEntityEvent &__eeInput) {
  StartTestBody(*this, MODEL_BODY, 100.0f);
  Jump(stMainLoop, TRUE, EVoid());
  return TRUE;
}
// Only prints; each state must still send its own EReturn afterwards, or the attack would not end.
static BOOL Attack(CEntity &en, const char *strAttack) {
  CPrintF("flyer %u: %s\n", en.en_ulID, strAttack);
  return TRUE;
}
BOOL CTestFlyEnemy::BiteInTheAir(const CEntityEvent &__eeInput) {
  Attack(*this, "bites in the air");
  Return(EReturn());
  return TRUE;
}
BOOL CTestFlyEnemy::BiteOnTheGround(const CEntityEvent &__eeInput) {
  Attack(*this, "bites on the ground");
  Return(EReturn());
  return TRUE;
}
BOOL CTestFlyEnemy::ShootInTheAir(const CEntityEvent &__eeInput) {
  Attack(*this, "shoots in the air");
  Return(EReturn());
  return TRUE;
}
BOOL CTestFlyEnemy::ShootOnTheGround(const CEntityEvent &__eeInput) {
  Attack(*this, "shoots on the ground");
  Return(EReturn());
  return TRUE;
}
