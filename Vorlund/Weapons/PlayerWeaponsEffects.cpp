/*
 * Runs the short life of a spent shell as a chain of states. Main keeps the owner and the kind
 * from the initialising event and picks a branch; that branch calls a procedure which throws the
 * shell, waits on a timer and returns EEnd. Both branches then meet again and the entity destroys
 * itself. One table, indexed by kind, supplies model, texture and lifetime to the launch and
 * drives the precache as well.
 */
#include <Vorlund/Weapons/PlayerWeaponsEffects.h>
#include <Vorlund/Common/Steps.h>

VL_ENUM_DESCRIPTOR(WeaponEffectType, {WET_SHOTGUNSHELL, ""}, {WET_MACHINEGUNSHELL, ""});

// The numbers in the tables below are built from class ID 405, which is 0x195: state 0x01950007
// has it in the upper half and 7 below, component 0x19501 has it above the low byte. Main alone
// has the plain number 1.
VL_PROPERTIES(CPlayerWeaponsEffects,
  VL_PROPERTY(ENTITYPTR, 1, m_penOwner, "", 0, nullptr),
  VL_PROPERTY_ENUM(WeaponEffectType, 2, m_EwetEffect, "", 0, WET_SHOTGUNSHELL),
  VL_PROPERTY(ENTITYPTR, 255, m_penPrediction, "", 0, nullptr))
VL_COMPONENTS(CPlayerWeaponsEffects,
  VL_COMPONENT(MODEL, CPlayerWeaponsEffects::MODEL_SG_SHELL, "EFNMModels\\Weapons\\SingleShotgun\\Shell\\Shell.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeaponsEffects::TEXTURE_SG_SHELL, "EFNMModels\\Weapons\\SingleShotgun\\Shell\\Shell.tex"),
  VL_COMPONENT(MODEL, CPlayerWeaponsEffects::MODEL_MG_SHELL, "EFNMModels\\Weapons\\Minigun\\Shell\\Shell.mdl"),
  VL_COMPONENT(TEXTURE, CPlayerWeaponsEffects::TEXTURE_MG_SHELL, "EFNMModels\\Weapons\\Minigun\\Shell\\Shell.tex"))
VL_STATES(CPlayerWeaponsEffects,
  VL_PROCEDURE(EjectShotgunShell, 0x01950001),
  VL_STEP(WaitShotgunShell, 0x01950002),
  VL_STEP(ShotgunShellDone, 0x01950003),
  VL_PROCEDURE(EjectMinigunShell, 0x01950004),
  VL_STEP(WaitMinigunShell, 0x01950005),
  VL_STEP(MinigunShellDone, 0x01950006),
  VL_PROCEDURE(Main, 1),
  VL_STEP(CallShotgunShell, 0x01950007),
  VL_STEP(AfterShotgunShell, 0x01950008),
  VL_STEP(CallMinigunShell, 0x01950009),
  VL_STEP(AfterMinigunShell, 0x0195000a),
  VL_STEP(ShellTestsJoined, 0x0195000b),
  VL_STEP(NeitherShell, 0x0195000c),
  VL_STEP(DestroyShell, 0x0195000d),
  VL_STEP(TestMinigunShell, 0x0195000e))
VL_CLASS_RECORD(CPlayerWeaponsEffects, vl::names::PlayerWeaponsEffects, "")

template VL_API void ClearToDefault<EWeaponEffectInit>(EWeaponEffectInit &);
template VL_API void ClearToDefault<WeaponEffectType>(WeaponEffectType &);

namespace {

// A shell bounces off what it falls on, and is not pushed about.
constexpr ULONG EPF_SHELL = EPF_ONBLOCK_BOUNCE | EPF_MOVABLE | EPF_TRANSLATEDBYGRAVITY;
// Pins the combined bits, so a changed flag value stops the build instead of altering how shells
// move.
static_assert(EPF_SHELL == 0x60000202);
constexpr FLOAT SHELL_STRETCH = 0.5f;

// Each kind's model and texture, and how long it lives after it is thrown.
struct ShellRow {
  SLONG sr_idModel = 0;
  SLONG sr_idTexture = 0;
  FLOAT sr_tmLife = 0;
};
// Indexed by WeaponEffectType, so the rows must stay in the order of its values: 0 shotgun, 1
// minigun.
constexpr ShellRow _asrShells[] = {
  {.sr_idModel = CPlayerWeaponsEffects::MODEL_SG_SHELL, .sr_idTexture = CPlayerWeaponsEffects::TEXTURE_SG_SHELL,
   .sr_tmLife = 1.5f},  // shotgun
  {.sr_idModel = CPlayerWeaponsEffects::MODEL_MG_SHELL, .sr_idTexture = CPlayerWeaponsEffects::TEXTURE_MG_SHELL,
   .sr_tmLife = 0.5f},  // minigun
};

}  // namespace

void PrecacheWeaponEffects() {
  CDLLEntityClass &dec = CPlayerWeaponsEffects::ClassRecord();
  for (const ShellRow &sr : _asrShells) {
    dec.PrecacheModel((ULONG)sr.sr_idModel);
    dec.PrecacheTexture((ULONG)sr.sr_idTexture);
  }
}

BOOL CPlayerWeaponsEffects::Main(const CEntityEvent &__eeInput) {
  const EWeaponEffectInit &eInit = vl::InitEvent<EWeaponEffectInit>(__eeInput);
  // Both fields must be set before the jump: later states get other events and read the owner and
  // the kind from here.
  m_penOwner = eInit.penOwner;
  m_EwetEffect = eInit.EwetEffect;
  // Shots and sight go through it.
  SetFlags(GetFlags() | ENF_SEETHROUGH);
  SetPredictable(TRUE);
  // Kind 0 goes straight to its call; kind 1 passes through TestMinigunShell first.
  return vl::GoOn(*this, m_EwetEffect == WET_SHOTGUNSHELL ? stCallShotgunShell : stTestMinigunShell);
}

BOOL CPlayerWeaponsEffects::CallShotgunShell(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stEjectShotgunShell, stAfterShotgunShell);
}

BOOL CPlayerWeaponsEffects::AfterShotgunShell(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stShellTestsJoined); }

BOOL CPlayerWeaponsEffects::TestMinigunShell(const CEntityEvent &__eeInput) {
  return vl::GoOn(*this, m_EwetEffect == WET_MACHINEGUNSHELL ? stCallMinigunShell : stNeitherShell);
}

BOOL CPlayerWeaponsEffects::CallMinigunShell(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stEjectMinigunShell, stAfterMinigunShell);
}

BOOL CPlayerWeaponsEffects::AfterMinigunShell(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stShellTestsJoined); }

// Reached without InitAsModel or a launch, so an entity of another kind goes on to its destruction
// at once.
BOOL CPlayerWeaponsEffects::NeitherShell(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stShellTestsJoined); }

BOOL CPlayerWeaponsEffects::ShellTestsJoined(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stDestroyShell); }

BOOL CPlayerWeaponsEffects::DestroyShell(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}

// The caller's wait state comes in as slWait, because each procedure has to resume in its own
// steps. The kind indexes the table unchecked, so it must be 0 or 1; both callers pass constants.
BOOL CPlayerWeaponsEffects::EjectShell(WeaponEffectType wet, SLONG slWait) {
  const ShellRow &sr = _asrShells[wet];
  InitAsModel();
  SetPhysicsFlags(EPF_SHELL);
  SetCollisionFlags(ECF_SHELL);
  GetModelObject()->StretchModel(FLOAT3D(SHELL_STRETCH, SHELL_STRETCH, SHELL_STRETCH));
  SetModel(sr.sr_idModel);
  // Comes after the stretch and the model, so that it takes in the shell at its final half size.
  ModelChangeNotify();
  SetModelMainTexture(sr.sr_idTexture);
  // Drawn in this order: out to the right, up, and back.
  const FLOAT f1 = FRnd(), f2 = FRnd(), f3 = FRnd();
  // With draws from 0 to 1 the speeds are 2 to 3, 5 to 6 and -3 to -2: draws of 0.5, 0.2 and 0.5
  // give (2.5, 5.2, -2.5). The draws are named first because C++ leaves the order of evaluating
  // arguments open. The cast gives null for an owner that is not a movable entity.
  LaunchAsFreeProjectile(FLOAT3D(f1 + 2.0f, f2 + 5.0f, -f3 - 2.0f), dynamic_cast<CMovableEntity *>(m_penOwner.ep_pen));
  // The wait passes everything but its timer on to Main, which takes nothing.
  return vl::WaitFor(*this, sr.sr_tmLife, slWait);
}

BOOL CPlayerWeaponsEffects::EjectShotgunShell(const CEntityEvent &__eeInput) {
  return EjectShell(WET_SHOTGUNSHELL, stWaitShotgunShell);
}
BOOL CPlayerWeaponsEffects::WaitShotgunShell(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stShotgunShellDone);
}
// EEnd is the event CallShotgunShell waits for; it resumes Main's chain at AfterShotgunShell.
BOOL CPlayerWeaponsEffects::ShotgunShellDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }
BOOL CPlayerWeaponsEffects::EjectMinigunShell(const CEntityEvent &__eeInput) {
  return EjectShell(WET_MACHINEGUNSHELL, stWaitMinigunShell);
}
BOOL CPlayerWeaponsEffects::WaitMinigunShell(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stMinigunShellDone);
}
// Returns to CallMinigunShell in the same way, and the chain goes on to DestroyShell.
BOOL CPlayerWeaponsEffects::MinigunShellDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }
