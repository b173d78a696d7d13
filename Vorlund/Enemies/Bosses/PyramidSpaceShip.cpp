// The pyramid space ship's tables and record, its main loop and its doors; the flight and the beam are
// in the files its header names.
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShip.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShipMarker.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/World/Light.h>
#include <Vorlund/World/Marker.h>
#include <cmath>
#include <cstddef>

namespace {
// Placed by its own moving hook, not by physics.
constexpr ULONG ulPhysics = EPF_MOVABLE;
// Pins the engine's flag values: if they change, the build stops here instead of the ship moving
// or colliding differently.
static_assert(ulPhysics == 0x200 && ECF_MODEL_HOLDER == 0x3F840);
// The flight turns and speeds as the spline says, at once.
constexpr FLOAT fNoInertia = 1000000.0f;
constexpr TIME tmStartUpWait = 0.25;
static_assert(CPyramidSpaceShip::FLAGS_ONE_SHOT == 2 && CPyramidSpaceShip::FLAGS_BEAM_LOOP == 3);

// The ship's sounds share one fall-off, hot spot and pitch; only the volume differs from sound to
// sound.
void SetUp(CSoundObject &so, FLOAT fVolume) {
  using S = CPyramidSpaceShip;
  so.Set3DParameters(S::S3D_FALLOFF, S::S3D_HOTSPOT, fVolume, S::S3D_PITCH);
}
}  // namespace

VL_ENUM_DESCRIPTOR(PSSState, {PSS_IDLE, "Idle"}, {PSS_MOVING, "Moving"},
                   {PSS_REACHED_DESTINATION, "Reached destination"},
                   {PSS_KILLING_BEAM_FIREING, "Killing beam fireing"},
                   {PSS_KILLING_BEAM_DEACTIVATED, "Killing beam deactivated"}, {PSS_DOORS_CLOSED, "Doors closed"});
// Instantiated here so that other modules find them exported.
template VL_API void ClearToDefault<PSSState>(PSSState &);
template VL_API void ClearToDefault<EForcePathMarker>(EForcePathMarker &);

VL_PROPERTIES(CPyramidSpaceShip,
  VL_PROPERTY(STRING, 0x01, m_strName, "Name", 'N', CTString("Pyramid Space Ship")),
  VL_PROPERTY(FLOAT, 0x03, m_fSpare1, "", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 0x05, m_penBeamHitTarget, "Beam hit target marker", 'T', nullptr),
  VL_PROPERTY(ENTITYPTR, 0x06, m_penBeamHolder, "Beam model holder", 'B', nullptr),
  VL_PROPERTY(FLOAT, 0x07, m_tmBeamFadeStart, "", 0, -1.0f),
  VL_PROPERTY(ENTITYPTR, 0x08, m_penHitPlaceFlare, "Hit place flare", 'H', nullptr),
  VL_PROPERTY(FLOAT, 0x09, m_tmBeamStart, "", 0, -1.0f),
  VL_PROPERTY(FLOAT, 0x0a, m_fRingsSpawned, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0b, m_fSpare2, "", 0, 0.0f),
  VL_PROPERTY(STRING, 0x0c, m_strSpare, "", 0, CTString("")),
  VL_PROPERTY_ENUM(PSSState, 0x0d, m_ePSSState, "", 0, PSS_IDLE),
  VL_PROPERTY(FLOAT, 0x0e, m_fStretch, "Stretch", 'S', 1.0f),
  VL_PROPERTY(BOOL, 0x14, m_bStopMoving, "", 0, FALSE),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 0x15, m_penTarget, "Target", 'T', 0x7f7fffff, 0, nullptr),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 0x1d, m_penFlyAwayMarker, "Fly away path marker", 0, 0x7f7fffff, 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x16, m_penLastMarker, "", 0, nullptr),
  VL_PROPERTY(BOOL, 0x17, m_bMoving, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x18, m_fRotation, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x19, m_fLastRotationSpeed, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x1a, m_fRotationSpeed, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 0x1b, m_bSpare, "", 0, TRUE),
  VL_PROPERTY(FLOAT, 0x1c, m_tmBeamStep, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x1e, m_tmSegmentStart, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x1f, m_fSegmentTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0x20, m_vP1, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x21, m_vP2, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x22, m_vT1, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x23, m_vT2, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOATQUAT3D, 0x24, m_qP1, "", 0, FLOATquat3D(0, 0, 0, 0)),
  VL_PROPERTY(FLOATQUAT3D, 0x25, m_qP2, "", 0, FLOATquat3D(0, 0, 0, 0)),
  VL_PROPERTY(FLOATQUAT3D, 0x26, m_qA, "", 0, FLOATquat3D(0, 0, 0, 0)),
  VL_PROPERTY(FLOATQUAT3D, 0x27, m_qB, "", 0, FLOATquat3D(0, 0, 0, 0)),
  VL_PROPERTY(FLOAT, 0x28, m_fRotSpeed1, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x29, m_fRotSpeed2, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x2a, m_fRotSpeedT1, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x2b, m_fRotSpeedT2, "", 0, 0.0f),
  VL_PROPERTY(SOUNDOBJECT, 0x32, m_soPlates, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 0x33, m_soProbe, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 0x34, m_soBeam, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 0x35, m_soSpare, "", 0),
  VL_PROPERTY(BOOL, 0x36, m_bBeamDeactivated, "", 0, FALSE),
  VL_PROPERTY(BOOL, 0x37, m_bImmediate, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x38, m_fWaitAfterAutoBeam, "Wait after auto killing beam", 'W', 1.0f),
  VL_PROPERTY(BOOL, 0x3c, m_bInvisible, "Invisible", 'I', FALSE))
VL_COMPONENTS(CPyramidSpaceShip,
  VL_COMPONENT(MODEL, CPyramidSpaceShip::MODEL_SHIP, "EFNMModels\\CutSequences\\SpaceShip\\SpaceShip.mdl"),
  VL_COMPONENT(MODEL, CPyramidSpaceShip::MODEL_BODY, "EFNMModels\\CutSequences\\SpaceShip\\Body.mdl"),
  VL_COMPONENT(TEXTURE, CPyramidSpaceShip::TEXTURE_BODY, "EFNMModels\\CutSequences\\SpaceShip\\Body.tex"),
  VL_COMPONENT(MODEL, CPyramidSpaceShip::MODEL_DOOR, "EFNMModels\\CutSequences\\SpaceShip\\Door.mdl"),
  VL_COMPONENT(TEXTURE, CPyramidSpaceShip::TEXTURE_DOOR, "EFNMModels\\CutSequences\\SpaceShip\\Door.tex"),
  VL_COMPONENT(MODEL, CPyramidSpaceShip::MODEL_BEAM_MACHINE, "EFNMModels\\CutSequences\\SpaceShip\\BeamMachine.mdl"),
  VL_COMPONENT(TEXTURE, CPyramidSpaceShip::TEXTURE_BEAM_MACHINE,
               "EFNMModels\\CutSequences\\SpaceShip\\BeamMachine.tex"),
  VL_COMPONENT(MODEL, CPyramidSpaceShip::MODEL_BEAM_MACHINE_RIM,
               "EFNMModels\\CutSequences\\SpaceShip\\BeamMachineRim.mdl"),
  VL_COMPONENT(TEXTURE, CPyramidSpaceShip::TEXTURE_BEAM_MACHINE_RIM,
               "EFNMModels\\CutSequences\\SpaceShip\\BeamMachineRim.tex"),
  VL_COMPONENT(CLASS, CPyramidSpaceShip::CLASS_EFFECTOR, "EFNMClasses\\Effector.ecl"),
  VL_COMPONENT(MODEL, CPyramidSpaceShip::MODEL_FILLIN, "EFNMModels\\CutSequences\\SpaceShip\\Fillin.mdl"),
  VL_COMPONENT(SOUND, CPyramidSpaceShip::SOUND_PLATES, "EFNMSounds\\CutSequences\\SpaceShip\\SSPlates.wav"),
  VL_COMPONENT(SOUND, CPyramidSpaceShip::SOUND_PROBE, "EFNMSounds\\CutSequences\\SpaceShip\\SSProbe.wav"),
  VL_COMPONENT(SOUND, CPyramidSpaceShip::SOUND_BEAM, "EFNMSounds\\CutSequences\\SpaceShip\\LaserBeam.wav"),
  VL_COMPONENT(SOUND, CPyramidSpaceShip::SOUND_WARMUP, "EFNMSounds\\CutSequences\\SpaceShip\\Warmup.wav"))
VL_STATES(CPyramidSpaceShip,
  VL_PROCEDURE(Main, 1),
  VL_STEP(StartUpWait, 0x0261002e),
  VL_STEP(HideHolders, 0x0261002f),
  VL_STEP(MainLoop, 0x02610030),
  VL_PROCEDURE(AutoKillingBeam, 0x02610001),
  VL_STEP(AutoOpenDoors, 0x02610002),
  VL_STEP(AutoFirstBeam, 0x02610003),
  VL_STEP(AutoDeactivate, 0x02610004),
  VL_STEP(AutoWaitAfterBeam, 0x02610005),
  VL_STEP(AutoSecondBeam, 0x02610006),
  VL_STEP(AutoCloseDoors, 0x02610007),
  VL_STEP(AutoDone, 0x02610008),
  VL_RESERVED_STEPS(0x02610009, 3),
  VL_PROCEDURE(OpenDoors, 0x0261000c),
  VL_PROCEDURE(CloseDoors, 0x0261000d),
  VL_STEP(DoorsClosing, 0x0261000e),
  VL_STEP(FlyAway, 0x0261000f),
  VL_RESERVED_STEP(0x02610010),
  VL_PROCEDURE(FireKillingBeam, 0x02610011),
  VL_STEP(ProbeOut, 0x02610012),
  VL_STEP(Charge, 0x02610013),
  VL_STEP(WarmUp, 0x02610014),
  VL_STEP(Lightnings, 0x02610015),
  VL_STEP(LightningsWait, 0x02610016),
  VL_STEP(BigBlueFlare, 0x02610017),
  VL_STEP(FlareWait, 0x02610018),
  VL_STEP(BeamOn, 0x02610019),
  VL_STEP(BeamStep, 0x0261001a),
  VL_STEP(NextBeamTick, 0x0261001b),
  VL_STEP(BeamTickWait, 0x0261001c),
  VL_STEP(Fade, 0x0261001d),
  VL_STEP(NextFadeTick, 0x0261001e),
  VL_STEP(FadeTickWait, 0x0261001f),
  VL_STEP(HideBeam, 0x02610020),
  VL_STEP(BeamGone, 0x02610021),
  VL_STEP(Retract, 0x02610022),
  VL_STEP(Retracted, 0x02610023),
  VL_STEP(BeamOver, 0x02610024),
  VL_RESERVED_STEPS(0x02610025, 9))
VL_CLASS_RECORD(CPyramidSpaceShip, vl::names::PyramidSpaceShip, "Thumbnails\\PyramidSpaceShip.tbn")

// ---- what the editor and the engine ask

void CPyramidSpaceShip::Precache() {
  // The ship model and the fill-in have no texture of their own here: Main and OpenDoors give both
  // TEXTURE_BODY.
  PrecacheModel(MODEL_SHIP);
  PrecacheModel(MODEL_BODY);
  PrecacheTexture(TEXTURE_BODY);
  PrecacheModel(MODEL_DOOR);
  PrecacheTexture(TEXTURE_DOOR);
  PrecacheModel(MODEL_BEAM_MACHINE);
  PrecacheTexture(TEXTURE_BEAM_MACHINE);
  PrecacheModel(MODEL_BEAM_MACHINE_RIM);
  PrecacheModel(MODEL_FILLIN);
  PrecacheTexture(TEXTURE_BEAM_MACHINE_RIM);
  // The effector class is precached once for each effect type, because the type is passed along to
  // tell it which effect to prepare.
  for (const EffectorEffectType eet : {ET_SIZING_RING_FLARE, ET_SIZING_BIG_BLUE_FLARE, ET_LIGHTNING, ET_MOVING_RING}) {
    PrecacheClass(CLASS_EFFECTOR, eet);
  }
  for (const SLONG idSound : {SOUND_PLATES, SOUND_PROBE, SOUND_BEAM, SOUND_WARMUP}) PrecacheSound(idSound);
}

const CTString &CPyramidSpaceShip::GetDescription() const {
  return CMarker::DescribeTarget(m_strDescription, m_penTarget);
}

BOOL CPyramidSpaceShip::MovesByTargetedRoute(CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(strTargetProperty);
}

BOOL CPyramidSpaceShip::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  // The class dropped here has to be one that IsTargetValid accepts for the path, or the new
  // marker could not be linked.
  return CMarker::TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\PyramidSpaceShipMarker.ecl");
}

// Both paths run through ship markers only.
BOOL CPyramidSpaceShip::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  if (penTarget == nullptr) return FALSE;
  // The property is known by its byte offset in the object, so both path pointers are named here.
  // A new path pointer needs its own test.
  if (slPropertyOffset == (SLONG)offsetof(CPyramidSpaceShip, m_penTarget) ||
      slPropertyOffset == (SLONG)offsetof(CPyramidSpaceShip, m_penFlyAwayMarker)) {
    return penTarget->IsDerivedFromClass(vl::names::PyramidSpaceShipMarker);
  }
  // The other pointers, such as the beam's target, its holder and the flare, take any entity that
  // is not null.
  return TRUE;
}

// ---- the model

FLOAT3D CPyramidSpaceShip::StretchVector() const {
  // The stretch comes in twice, so size grows with its square: 1 gives 200, 100, 200; 2 gives 800,
  // 400, 800; 0.5 gives 50, 25, 50. The sign drops out, so -1 gives the same size as 1.
  const FLOAT s = m_fStretch;
  return FLOAT3D(200 * s, 100 * s, 200 * s) * s;
}

BOOL CPyramidSpaceShip::HasAttachment(INDEX iAttachment) {
  return GetModelObject()->GetAttachmentModel(iAttachment) != nullptr;
}

// The two parts are stretched one by one because they are added after the whole model was
// stretched, in Main or in OpenDoors, and would otherwise keep their own size.
void CPyramidSpaceShip::AddBeamMachine() {
  CModelObject &mo = *GetModelObject();
  AddAttachmentToModel(this, mo, ATT_BEAM_MACHINE_RIM, MODEL_BEAM_MACHINE_RIM, TEXTURE_BEAM_MACHINE_RIM, 0, 0, 0);
  AddAttachmentToModel(this, mo, ATT_BEAM_MACHINE, MODEL_BEAM_MACHINE, TEXTURE_BEAM_MACHINE, 0, 0, 0);
  for (const INDEX iAttachment : {ATT_BEAM_MACHINE_RIM, ATT_BEAM_MACHINE}) {
    CAttachmentModelObject *pamo = mo.GetAttachmentModel(iAttachment);
    if (pamo != nullptr) pamo->amo_moModelObject.StretchModel(StretchVector());
  }
}

void CPyramidSpaceShip::RemoveBeamMachine() {
  CModelObject &mo = *GetModelObject();
  for (const INDEX iAttachment : {ATT_BEAM_MACHINE_RIM, ATT_BEAM_MACHINE}) {
    // Tested first, so a second call does nothing. The automatic sequence needs this, since it
    // reaches FlyAway more than once.
    if (HasAttachment(iAttachment)) RemoveAttachmentFromModel(mo, iAttachment);
  }
}

void CPyramidSpaceShip::PlayDoors(INDEX iAnim) {
  for (INDEX i = ATT_FIRST_DOOR; i <= ATT_LAST_DOOR; i++) {
    CAttachmentModelObject *pamo = GetModelObject()->GetAttachmentModel(i);
    // Flags of 0 play the animation once without looping, so the doors stay in its last frame.
    // Doors the model lacks are skipped.
    if (pamo != nullptr) pamo->amo_moModelObject.PlayAnim(iAnim, 0);
  }
}

// The lights hung on the ship come alive with the open doors.
void CPyramidSpaceShip::StartLights() {
  // Lights are told apart by their exact names in the level. A light with another name, or a child
  // that is no light, gets no event and keeps its animation.
  for (CEntity *penChild : en_apenChildren) {
    if (!penChild->IsOfClass(vl::names::Light)) continue;
    EChangeAnim eca;
    eca.bLightLoop = TRUE;
    if (penChild->GetName() == LIGHT_PULSATING) {
      eca.iLightAnim = LIGHT_ANIM_PULSATING;
    } else if (penChild->GetName() == LIGHT_MOTORS) {
      eca.iLightAnim = LIGHT_ANIM_MOTORS;
    } else {
      continue;
    }
    penChild->SendEvent(eca);
  }
}

// ---- Main

BOOL CPyramidSpaceShip::Main(const CEntityEvent &__eeInput) {
  // An editor model is not drawn in play, so the ship stays unseen until SwitchToModel is called,
  // by EActivate or by the automatic beam.
  InitAsEditorModel();
  SetPhysicsFlags(ulPhysics);
  SetCollisionFlags(ECF_MODEL_HOLDER);
  m_bImmediate = FALSE;
  en_fAcceleration = fNoInertia;
  en_fDeceleration = fNoInertia;

  SetUp(m_soBeam, S3D_VOLUME_LOUD);
  SetUp(m_soProbe, S3D_VOLUME);
  SetUp(m_soPlates, S3D_VOLUME);
  SetUp(m_soSpare, S3D_VOLUME_LOUD);

  // Keeps the size within MAX_STRETCH either way and preserves the sign. The negated test also
  // catches NaN, which then fails the test against 0 and becomes MAX_STRETCH.
  if (!(std::fabs(m_fStretch) <= MAX_STRETCH)) m_fStretch = m_fStretch < 0 ? -MAX_STRETCH : MAX_STRETCH;
  SetModel(MODEL_SHIP);
  SetModelMainTexture(TEXTURE_BODY);
  CModelObject &mo = *GetModelObject();
  AddAttachmentToModel(this, mo, ATT_BODY, MODEL_BODY, TEXTURE_BODY, 0, 0, 0);
  for (INDEX i = ATT_FIRST_DOOR; i <= ATT_LAST_DOOR; i++) AddAttachmentToModel(this, mo, i, MODEL_DOOR, TEXTURE_DOOR, 0, 0, 0);
  // Comes after the body and doors are attached, because stretching the model passes the stretch
  // on to the attachments it has at that moment.
  mo.StretchModel(StretchVector());
  ModelChangeNotify();

  m_bMoving = FALSE;
  m_ePSSState = PSS_IDLE;
  m_bBeamDeactivated = FALSE;
  // HideHolders works on other entities, so it is put off for a quarter of a second after the
  // ship's own start.
  return vl::WaitFor(*this, tmStartUpWait, stStartUpWait);
}

BOOL CPyramidSpaceShip::StartUpWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stHideHolders); }

// The holders stand in the editor until the beam needs them.
BOOL CPyramidSpaceShip::HideHolders(const CEntityEvent &__eeInput) {
  HideBeamHolder();
  HideHitPlaceFlare();
  // From here on MainLoop stays beneath whatever runs: the procedures it calls return to it.
  return vl::WaitForEvents(*this, stMainLoop);
}

// Level logic drives the ship by these events alone, from whoever sends them. The procedures' waits
// take nothing but their timers: every event reaches this loop, even while one runs.
BOOL CPyramidSpaceShip::MainLoop(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EActivate>()) {
    // An invisible ship still flies its path and takes its events; it only keeps the editor model.
    if (!m_bInvisible) SwitchToModel();
    StartPath(m_penTarget);
    return TRUE;
  }
  if (__eeInput.Is<EDeactivate>()) {
    // Only the state changes. The next trigger still fires the beam, but with the state at
    // PSS_KILLING_BEAM_DEACTIVATED.
    m_ePSSState = PSS_KILLING_BEAM_DEACTIVATED;
    return TRUE;
  }
  if (__eeInput.Is<EEnvironmentStart>()) {
    // The call puts the procedure on top of this loop; its return comes back as an EReturn, taken
    // at the end of this method.
    Call(stAutoKillingBeam, TRUE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EEnvironmentStop>()) {
    // Only the moving flag drops. m_ePSSState is left alone, so a later trigger is still read by
    // the state the ship was in.
    m_bMoving = FALSE;
    return TRUE;
  }
  if (__eeInput.Is<ETrigger>()) {
    // A trigger means what the state says. At the destination the first one opens the doors, which
    // sets PSS_KILLING_BEAM_FIREING, so the next one fires the beam. In the idle, moving and doors
    // closed states it is taken without effect.
    if (m_ePSSState == PSS_REACHED_DESTINATION) {
      Call(stOpenDoors, TRUE, EVoid());
    } else if (m_ePSSState == PSS_KILLING_BEAM_FIREING || m_ePSSState == PSS_KILLING_BEAM_DEACTIVATED) {
      Call(stFireKillingBeam, TRUE, EVoid());
    }
    return TRUE;
  }
  if (__eeInput.Is<EForcePathMarker>()) {
    // An idle ship ignores the order and keeps its old target; a later EActivate then starts from
    // that one.
    if (m_ePSSState != PSS_IDLE) {
      // The marker replaces the ship's target for good, so a later EActivate also starts from it.
      m_penTarget = __eeInput.As<EForcePathMarker>().penMarker;
      StartPath(m_penTarget);
    }
    return TRUE;
  }
  // Takes the returns of the procedures called above, which need no answer. Other events are
  // reported as not handled.
  return __eeInput.Is<EReturn>();
}

// ---- the automatic beam

BOOL CPyramidSpaceShip::AutoKillingBeam(const CEntityEvent &__eeInput) {
  // Shows the ship even when m_bInvisible is set, unlike EActivate. The steps that follow run in a
  // fixed order: open the doors, fire, deactivate, wait, fire again, close.
  SwitchToModel();
  // Must be set before the doors are opened: OpenDoors then uses the at-once animation and leaves
  // out the sound of the plates. AutoCloseDoors clears it.
  m_bImmediate = TRUE;
  return vl::GoOn(*this, stAutoOpenDoors);
}

BOOL CPyramidSpaceShip::AutoOpenDoors(const CEntityEvent &__eeInput) {
  // A step of this kind is entered twice: first to call the procedure, then with its return, which
  // leads to the next step.
  return vl::CallThen(*this, __eeInput, stOpenDoors, stAutoFirstBeam);
}

BOOL CPyramidSpaceShip::AutoFirstBeam(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stFireKillingBeam, stAutoDeactivate);
}

BOOL CPyramidSpaceShip::AutoDeactivate(const CEntityEvent &__eeInput) {
  // Set after the first beam and before the second, since OpenDoors left the state at
  // PSS_KILLING_BEAM_FIREING. This is what makes the second beam the harmless one.
  m_ePSSState = PSS_KILLING_BEAM_DEACTIVATED;
  // The pause is set in the editor, in seconds, and is 1 by default.
  return vl::WaitFor(*this, m_fWaitAfterAutoBeam, stAutoWaitAfterBeam);
}

BOOL CPyramidSpaceShip::AutoWaitAfterBeam(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stAutoSecondBeam);
}

// The harmless beam closes the doors and starts the fly-away itself.
BOOL CPyramidSpaceShip::AutoSecondBeam(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stFireKillingBeam, stAutoCloseDoors);
}

// The fill-in is gone by now: this only sets state 5 and starts the fly-away once more.
BOOL CPyramidSpaceShip::AutoCloseDoors(const CEntityEvent &__eeInput) {
  // The step is also entered when CloseDoors returns, so the flag is cleared on the first entry
  // alone. From then on the doors open with their sound and their slow animation again.
  if (vl::IsStepEntry(__eeInput)) m_bImmediate = FALSE;
  return vl::CallThen(*this, __eeInput, stCloseDoors, stAutoDone);
}

BOOL CPyramidSpaceShip::AutoDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- the doors

// The beam machine comes out at once; the doors are not waited for.
BOOL CPyramidSpaceShip::OpenDoors(const CEntityEvent &__eeInput) {
  // The fill-in also serves as the sign that the doors are open: CloseDoors looks for it and
  // DoorsClosing takes it away. The test keeps a second opening from adding another.
  if (!HasAttachment(ATT_FILLIN)) {
    AddAttachmentToModel(this, *GetModelObject(), ATT_FILLIN, MODEL_FILLIN, TEXTURE_BODY, 0, 0, 0);
    // The fill-in was just added without a size, so the whole model is stretched again. The vector
    // is the same as in Main, so the other parts do not change.
    GetModelObject()->StretchModel(StretchVector());
  }
  AddBeamMachine();
  if (m_bImmediate) {
    PlayDoors(ANIM_DOORS_OPEN_AT_ONCE);
  } else {
    PlaySound(m_soPlates, SOUND_PLATES, FLAGS_ONE_SHOT);
    PlayDoors(ANIM_DOORS_OPEN);
  }
  StartLights();
  // From here on a trigger fires the beam, even while the doors are still opening.
  m_ePSSState = PSS_KILLING_BEAM_FIREING;
  return vl::Done(*this);
}

BOOL CPyramidSpaceShip::CloseDoors(const CEntityEvent &__eeInput) {
  // Set before the test, so the state changes even when there is nothing to close. A path started
  // in FlyAway changes it again.
  m_ePSSState = PSS_DOORS_CLOSED;
  // No fill-in means the doors are shut already: sound, animation and wait are skipped.
  if (!HasAttachment(ATT_FILLIN)) return vl::GoOn(*this, stFlyAway);
  PlaySound(m_soPlates, SOUND_PLATES, FLAGS_ONE_SHOT);
  PlayDoors(ANIM_DOORS_CLOSE);
  // All the doors play the same animation, so the first one's length serves for the wait. If that
  // door is missing, the wait is 0 seconds and the ship goes on at the next timer event.
  const CAttachmentModelObject *pamoDoor = GetModelObject()->GetAttachmentModel(ATT_FIRST_DOOR);
  return vl::WaitFor(*this, pamoDoor != nullptr ? pamoDoor->amo_moModelObject.GetAnimLength(ANIM_DOORS_CLOSE) : 0.0f,
                     stDoorsClosing);
}

BOOL CPyramidSpaceShip::DoorsClosing(const CEntityEvent &__eeInput) {
  // The body runs only when the timer fires, so the fill-in stays in place until the doors have
  // finished closing.
  return vl::OnTimer(*this, __eeInput, [&] {
    RemoveAttachmentFromModel(*GetModelObject(), ATT_FILLIN);
    return vl::GoOn(*this, stFlyAway);
  });
}

// Without a fly-away path the ship stays where it is, in state 1.
BOOL CPyramidSpaceShip::FlyAway(const CEntityEvent &__eeInput) {
  // The beam machine goes before the new path starts, so the ship flies away without it. When
  // CloseDoors came through its waiting branch, the doors are shut by now.
  RemoveBeamMachine();
  StartPath(m_penFlyAwayMarker);
  return vl::Done(*this);
}
