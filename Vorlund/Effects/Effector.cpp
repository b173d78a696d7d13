#include <Vorlund/Effects/Effector.h>

VL_ENUM_DESCRIPTOR(EffectorEffectType, {ET_NONE, "None"}, {ET_DESTROY_OBELISK, "Destroy obelisk"},
                   {ET_DESTROY_PYLON, "Destroy pylon"}, {ET_HIT_GROUND, "Hit ground"}, {ET_LIGHTNING, "Lightning"},
                   {ET_SIZING_BIG_BLUE_FLARE, "Sizing big blue flare"}, {ET_SIZING_RING_FLARE, "Sizing ring flare"},
                   {ET_MOVING_RING, "Moving ring"}, {ET_PORTAL_LIGHTNING, "Portal lightnings"},
                   {ET_MORPH_MODELS, "Morph two models"}, {ET_DISAPPEAR_MODEL, "Disappear model"},
                   {ET_APPEAR_MODEL, "Appear model"}, {ET_DISAPPEAR_MODEL_NOW, "Disappear model now"},
                   {ET_APPEAR_MODEL_NOW, "Appear model now"});
template VL_API void ClearToDefault<EffectorEffectType>(EffectorEffectType &);
template VL_API void ClearToDefault<ESpawnEffector>(ESpawnEffector &);

VL_NO_PROPERTIES(CEffector)
VL_NO_COMPONENTS(CEffector)
VL_STATES(CEffector,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLifeTime, 0x02600001))
VL_CLASS_RECORD(CEffector, vl::names::Effector, "")

// Until the effects come it shows nothing and hits nothing; it lives its life time and goes, as the
// effect would.
BOOL CEffector::Main(const CEntityEvent &__eeInput) {
  const ESpawnEffector &eSpawn = vl::InitEvent<ESpawnEffector>(__eeInput);
  InitAsVoid();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  return vl::WaitFor(*this, eSpawn.tmLifeTime, stWaitForLifeTime);
}

BOOL CEffector::WaitForLifeTime(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    Destroy();
    return vl::Done(*this, EVoid());
  });
}
