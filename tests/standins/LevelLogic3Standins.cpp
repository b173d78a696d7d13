// Recording stand-ins for the classes the destroyable architecture, the damager and the effect marker
// meet before the module holds them: the effector, which prints the event it is started with and the
// triggers it gets, and a larva boss that is nothing but an enemy of that class name.
#include <Vorlund/Effects/Effector.h>
#include "TestBody.h"
#include <string>

class VL_API CEffectorStandin : public CRationalEntity {
  VL_ENTITY_CLASS(CEffectorStandin, CRationalEntity, 608)
  FLOAT m_tmLifeTime;
  VL_MAIN();
  VL_STATE(WaitForTrigger, 1);
  VL_STATE(Fade, 2);
};
VL_PROPERTIES(CEffectorStandin, VL_PROPERTY(FLOAT, 1, m_tmLifeTime, "", 0, 0.0f))
VL_NO_COMPONENTS(CEffectorStandin)
VL_STATES(CEffectorStandin,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForTrigger, 0x02600001),
  VL_STEP(Fade, 0x02600002))
VL_CLASS_RECORD(CEffectorStandin, vl::names::Effector, "")

namespace {
// The model effects that wait for a trigger before they fade.
BOOL WaitsForTrigger(EffectorEffectType eet) {
  return eet == ET_MORPH_MODELS || eet == ET_DISAPPEAR_MODEL || eet == ET_APPEAR_MODEL;
}
}  // namespace

// The models it works on follow the line, by their IDs, only when given: the lines of the effects
// without them stay as they were. One that waits for a trigger stays, printing each it gets, until its
// life time after the last; the others go at once.
BOOL CEffectorStandin::Main(const CEntityEvent &__eeInput) {
  const ESpawnEffector &e = vl::InitEvent<ESpawnEffector>(__eeInput);
  const FLOAT3D &v = GetPlacement().pl_PositionVector;
  std::string strModels;
  if (e.penModel != nullptr) strModels += " model " + std::to_string(e.penModel->en_ulID);
  if (e.penModel2 != nullptr) strModels += " model2 " + std::to_string(e.penModel2->en_ulID);
  CPrintF("effector %d at %g %g %g blow %g %g %g to %g %g %g life %g size %g count %d%s\n", (int)e.eetType, (double)v(1),
          (double)v(2), (double)v(3), (double)e.vDamageDir(1), (double)e.vDamageDir(2), (double)e.vDamageDir(3),
          (double)e.vDestination(1), (double)e.vDestination(2), (double)e.vDestination(3), (double)e.tmLifeTime,
          (double)e.fSize, (int)e.ctCount, strModels.c_str());
  if (WaitsForTrigger(e.eetType)) {
    InitAsVoid();
    m_tmLifeTime = e.tmLifeTime;
    return vl::WaitForEvents(*this, stWaitForTrigger);
  }
  Destroy();
  return TRUE;
}

BOOL CEffectorStandin::WaitForTrigger(const CEntityEvent &__eeInput) {
  return vl::OnEvent<ETrigger>(*this, __eeInput, [&] {
    CPrintF("effector %u triggered\n", (unsigned)en_ulID);
    return vl::WaitFor(*this, m_tmLifeTime, stFade);
  });
}

// A trigger during the fade starts it again.
BOOL CEffectorStandin::Fade(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) return WaitForTrigger(__eeInput);
  return vl::OnTimer(*this, __eeInput, [&] {
    Destroy();
    return vl::Done(*this, EVoid());
  });
}

class VL_API CTestLarva : public CEnemyBase {
  VL_ENTITY_CLASS(CTestLarva, CEnemyBase, 9650)
  static constexpr SLONG MODEL_BODY = (9650 << 8) + 1;
  VL_MAIN();
};
VL_NO_PROPERTIES(CTestLarva)
VL_COMPONENTS(CTestLarva, VL_COMPONENT(MODEL, CTestLarva::MODEL_BODY, "EFNMModels\\Test\\Enemy.mdl"))
VL_STATES(CTestLarva, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CTestLarva, vl::names::DavidorLarva, "")

BOOL CTestLarva::Main(const CEntityEvent &__eeInput) {
  StartTestBody(*this, MODEL_BODY, 100.0f);
  Jump(stMainLoop, TRUE, EVoid());
  return TRUE;
}
