// Stand-ins for what a hurt player reaches: a blood spray that prints what it was started with, and a
// bystander that deals damage and prints the noises it hears; and a player of a known mass.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Player/Player.h>

class VL_API CBloodSprayStandin : public CRationalEntity {
  VL_ENTITY_CLASS(CBloodSprayStandin, CRationalEntity, 9450)
  VL_MAIN();
  VL_STATE(IgnoreNoises, 1);
};
VL_NO_PROPERTIES(CBloodSprayStandin)
VL_NO_COMPONENTS(CBloodSprayStandin)
VL_STATES(CBloodSprayStandin, VL_PROCEDURE(Main, 1), VL_STEP(IgnoreNoises, 0x24ea0001))
VL_CLASS_RECORD(CBloodSprayStandin, vl::names::BloodSpray, "")

BOOL CBloodSprayStandin::Main(const CEntityEvent &__eeInput) {
  const ESpawnSpray &e = vl::InitEvent<ESpawnSpray>(__eeInput);
  InitAsVoid();
  const FLOAT3D &v = GetPlacement().pl_PositionVector;
  CPrintF("spray at %g %g %g parent %d type %d power %g size %g direction %g %g %g owner %d leaves %08x %g colour %08x\n",
          (double)v(1), (double)v(2), (double)v(3), GetParent() != nullptr ? (int)GetParent()->en_ulID : -1,
          (int)e.sptType, (double)e.fDamagePower, (double)e.fSizeMultiplier, (double)e.vDirection(1),
          (double)e.vDirection(2), (double)e.vDirection(3), e.penOwner != nullptr ? (int)e.penOwner->en_ulID : -1,
          (unsigned)e.colLeavesColor, (double)e.fLeavesFactor, (unsigned)e.colSprayColor);
  SetTimerAt(-1.0);
  Jump(stIgnoreNoises, FALSE, EBegin());
  return TRUE;
}
// Sprays hear the noises around them too; they mind none.
BOOL CBloodSprayStandin::IgnoreNoises(const CEntityEvent &__eeInput) { return TRUE; }

class VL_API CDamageBystander : public CRationalEntity {
  VL_ENTITY_CLASS(CDamageBystander, CRationalEntity, 9451)
  VL_MAIN();
  VL_STATE(ListenForNoises, 1);
};
VL_NO_PROPERTIES(CDamageBystander)
VL_NO_COMPONENTS(CDamageBystander)
VL_STATES(CDamageBystander, VL_PROCEDURE(Main, 1), VL_STEP(ListenForNoises, 0x24eb0001))
VL_CLASS_RECORD(CDamageBystander, "Damage Bystander", "")

BOOL CDamageBystander::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  SetTimerAt(-1.0);
  Jump(stListenForNoises, FALSE, EBegin());
  return TRUE;
}
BOOL CDamageBystander::ListenForNoises(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ESound>()) {
    const ESound &e = __eeInput.As<ESound>();
    CPrintF("bystander %u: sound %d of %d\n", en_ulID, (int)e.sndtType, e.penTarget != nullptr ? (int)e.penTarget->en_ulID : -1);
  }
  return TRUE;
}

// A player whose body weighs 50, whatever its state, so that knock-back can be checked against a known
// mass.

class VL_API CFiftyKiloPlayer : public CPlayer {
  VL_ENTITY_CLASS(CFiftyKiloPlayer, CPlayer, 9452)
  void *GetEntityInfo() override {
    static EntityInfo ei = {EIBT_FLESH, 50.0f, {0, 1.7f, 0}, {0, 1.0f, 0}};
    return &ei;
  }
};
VL_NO_PROPERTIES(CFiftyKiloPlayer)
VL_NO_COMPONENTS(CFiftyKiloPlayer)
VL_NO_STATES(CFiftyKiloPlayer)
VL_CLASS_RECORD(CFiftyKiloPlayer, "Fifty Kilo Player", "")
