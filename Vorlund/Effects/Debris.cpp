#include <Vorlund/Effects/Debris.h>

// The trails go by number: none of them has an editor name.
VL_ENUM_DESCRIPTOR(DebrisParticlesType, {DPT_NONE, ""}, {DPT_BLOODTRAIL, ""}, {DPT_SMOKETRAIL, ""}, {DPT_SPARKS, ""},
                   {DPT_BOMB, ""}, {DPT_AFTERBURNER, ""});

VL_NO_PROPERTIES(CDebris)
VL_NO_COMPONENTS(CDebris)
VL_STATES(CDebris,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitToFade, 0x025A0001))
VL_CLASS_RECORD(CDebris, vl::names::Debris, "")

// Until the effects come it shows nothing and hits nothing; it lives as long as a piece would before
// fading, so its spawner may launch it as it does a real piece.
BOOL CDebris::Main(const CEntityEvent &__eeInput) {
  vl::InitEvent<ESpawnDebris>(__eeInput);
  InitAsVoid();
  SetPhysicsFlags(EPF_MOVABLE);
  SetCollisionFlags(0);
  return vl::WaitFor(*this, 3.0f + 2.0f * FRnd(), stWaitToFade);
}

// Killed, it goes as it does when its time is up.
BOOL CDebris::WaitToFade(const CEntityEvent &__eeInput) {
  auto fade = [&] {
    Destroy();
    return vl::Done(*this, EVoid());
  };
  if (__eeInput.Is<EDeath>()) return fade();
  return vl::OnTimer(*this, __eeInput, fade);
}
