// What the spawn helpers make and dress: recording stand-ins for the flame, debris and basic effect
// classes, which print the initialisation events they get so that the helpers can be checked field by
// field, and a class with model and texture components.
#include <Vorlund/Common/SpawnHelpers.h>

// Takes the place of three effect classes by using their editor names, and reports the event each
// is initialised with. Each of the three reads its typed event at the start of Main and prints it
// with the entity's ID or position. They differ in what follows: the flame stays and listens for
// more events, the debris stays as a movable model, and the effect destroys itself. The component
// probe prints nothing and only supplies a component table.
class VL_API CFlameStandin : public CRationalEntity {
  VL_ENTITY_CLASS(CFlameStandin, CRationalEntity, 504)
  VL_MAIN();
  VL_STATE(Burn, 1);
};
VL_NO_PROPERTIES(CFlameStandin)
VL_NO_COMPONENTS(CFlameStandin)
VL_STATES(CFlameStandin, VL_PROCEDURE(Main, 1), VL_STEP(Burn, 0x01f80001))
VL_CLASS_RECORD(CFlameStandin, vl::names::Flame, "")

BOOL CFlameStandin::Main(const CEntityEvent &__eeInput) {
  const EFlame &e = vl::InitEvent<EFlame>(__eeInput);
  SetParent(e.penAttach);
  // A missing parent or owner prints as 0.
  CPrintF("flame %u on %u by %u\n", en_ulID, e.penAttach ? e.penAttach->en_ulID : 0, e.penOwner ? e.penOwner->en_ulID : 0);
  // No timer is set, so Burn runs only when an event is sent to the flame.
  SetTimerAt(-1.0);
  Jump(stBurn, FALSE, EBegin());
  return TRUE;
}
BOOL CFlameStandin::Burn(const CEntityEvent &__eeInput) {
  // An EFlame sent to a flame that already burns arrives here and not in Main. Only the owner is
  // printed, and the parent set in Main stays. The EBegin from Main's jump passes through
  // silently.
  if (__eeInput.Is<EFlame>()) {
    const EFlame &e = __eeInput.As<EFlame>();
    CPrintF("flame %u again by %u\n", en_ulID, e.penOwner ? e.penOwner->en_ulID : 0);
  }
  return TRUE;
}

class VL_API CDebrisStandin : public CMovableModelEntity {
  VL_ENTITY_CLASS(CDebrisStandin, CMovableModelEntity, 602)
  VL_MAIN();
};
VL_NO_PROPERTIES(CDebrisStandin)
VL_NO_COMPONENTS(CDebrisStandin)
VL_STATES(CDebrisStandin, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CDebrisStandin, vl::names::Debris, "")

BOOL CDebrisStandin::Main(const CEntityEvent &__eeInput) {
  const ESpawnDebris &e = vl::InitEvent<ESpawnDebris>(__eeInput);
  InitAsModel();
  SetPhysicsFlags(EPF_MOVABLE);
  CPrintF("debris %u body %d trail %d stain %d size %g stretch %g %g %g colour %08x\n", en_ulID, (int)e.Eeibt,
          (int)e.dptParticles, (int)e.betStain, (double)e.fSize, (double)e.vStretch(1), (double)e.vStretch(2),
          (double)e.vStretch(3), (unsigned)e.colDebris);
  return TRUE;
}

class VL_API CBasicEffectStandin : public CRationalEntity {
  VL_ENTITY_CLASS(CBasicEffectStandin, CRationalEntity, 601)
  VL_MAIN();
};
VL_NO_PROPERTIES(CBasicEffectStandin)
VL_NO_COMPONENTS(CBasicEffectStandin)
VL_STATES(CBasicEffectStandin, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBasicEffectStandin, vl::names::BasicEffect, "")

BOOL CBasicEffectStandin::Main(const CEntityEvent &__eeInput) {
  const ESpawnEffect &e = vl::InitEvent<ESpawnEffect>(__eeInput);
  const FLOAT3D &v = GetPlacement().pl_PositionVector;
  // Printed before Destroy, since v refers to the entity's own placement.
  CPrintF("effect %d at %g %g %g colour %08x normal %g %g %g stretch %g %g %g direction %g %g %g\n", (int)e.betType,
          (double)v(1), (double)v(2), (double)v(3), (unsigned)e.colMuliplier, (double)e.vNormal(1), (double)e.vNormal(2),
          (double)e.vNormal(3), (double)e.vStretch(1), (double)e.vStretch(2), (double)e.vStretch(3),
          (double)e.vDirection(1), (double)e.vDirection(2), (double)e.vDirection(3));
  // The console line is all that remains of an effect, so repeated spawns leave no entities behind
  // in the world.
  Destroy();
  return TRUE;
}

// A class with model and texture components, for dressing models from components.
class VL_API CComponentProbe : public CMovableModelEntity {
  VL_ENTITY_CLASS(CComponentProbe, CMovableModelEntity, 9500)
  enum : SLONG {
    // The class ID sits above the low 8 bits, which number the component: (9500 << 8) + 1 is
    // 2432001. The component table below must use these same values.
    MODEL_BODY = (9500 << 8) + 1,
    TEXTURE_BODY = (9500 << 8) + 2,
    TEXTURE_SHINE = (9500 << 8) + 3,
    MODEL_HEAD = (9500 << 8) + 4,
  };
  VL_MAIN();
};
VL_NO_PROPERTIES(CComponentProbe)
VL_COMPONENTS(CComponentProbe,
  VL_COMPONENT(MODEL, CComponentProbe::MODEL_BODY, "EFNMModels\\Test\\Body.mdl"),
  VL_COMPONENT(TEXTURE, CComponentProbe::TEXTURE_BODY, "EFNMModels\\Test\\Body.tex"),
  VL_COMPONENT(TEXTURE, CComponentProbe::TEXTURE_SHINE, "EFNMModels\\Test\\Shine.tex"),
  VL_COMPONENT(MODEL, CComponentProbe::MODEL_HEAD, "EFNMModels\\Test\\Head.mdl"))
VL_STATES(CComponentProbe, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CComponentProbe, "ComponentProbe", "")
BOOL CComponentProbe::Main(const CEntityEvent &__eeInput) {
  // No model or texture is chosen here, so dressing starts from a bare model entity.
  InitAsModel();
  return TRUE;
}
