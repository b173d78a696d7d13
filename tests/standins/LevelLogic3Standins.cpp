// Recording stand-ins for the classes the destroyable architecture and the damager meet before the
// module holds them: the effector, which prints the event it is started with, and a larva boss that is
// nothing but an enemy of that class name.
#include <Vorlund/Effects/Effector.h>
#include "TestBody.h"

class VL_API CEffectorStandin : public CRationalEntity {
  VL_ENTITY_CLASS(CEffectorStandin, CRationalEntity, 608)
  VL_MAIN();
};
VL_NO_PROPERTIES(CEffectorStandin)
VL_NO_COMPONENTS(CEffectorStandin)
VL_STATES(CEffectorStandin, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CEffectorStandin, vl::names::Effector, "")

BOOL CEffectorStandin::Main(const CEntityEvent &__eeInput) {
  const ESpawnEffector &e = vl::InitEvent<ESpawnEffector>(__eeInput);
  const FLOAT3D &v = GetPlacement().pl_PositionVector;
  CPrintF("effector %d at %g %g %g blow %g %g %g to %g %g %g life %g size %g count %d\n", (int)e.eetType, (double)v(1),
          (double)v(2), (double)v(3), (double)e.vDamageDir(1), (double)e.vDamageDir(2), (double)e.vDamageDir(3),
          (double)e.vDestination(1), (double)e.vDestination(2), (double)e.vDestination(3), (double)e.tmLifeTime,
          (double)e.fSize, (int)e.ctCount);
  Destroy();
  return TRUE;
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
