/*
 * Drives a floor charger that lives off the batteries linked to it. After a short set-up it waits
 * for a trigger; SwitchOn then makes the first check, and CheckLoop, CheckWait and NextCheck go
 * round for as long as the charger exists. CheckWait also takes the beam events and calls
 * ActivateBeam or DeactivateBeam, which keep m_bBeamActive in step with the beam model. Power and
 * beam are separate flags: CheckBatteries decides the first, and when power is lost it asks for
 * the second to go off by sending an event. Drawing reads the beam flag and the batteries
 * directly, without waiting for a check.
 */
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Bosses/DavidorLarvaCharger.h>
#include <Vorlund/Particles/Particles.h>
#include <cmath>
#include <cstddef>

namespace {
constexpr TIME tmSetUp = 0.05;
// The longest a lost battery can go unnoticed by the power check: one that breaks down 0.1 seconds
// after a check is found about 0.4 seconds later.
constexpr TIME tmCheck = 0.5;
constexpr ULONG ulHum = SOF_3D | SOF_LOOP;
constexpr ULONG ulOneShot = SOF_3D;
// Pins the combined sound flags, so that a changed definition stops the build and not the looping
// of the hum.
static_assert(ulHum == 3 && ulOneShot == 2);

// The rays from the batteries and their glows.
constexpr FLOAT fRayLift = 0.2f;
constexpr INDEX ctRays = 32;
constexpr FLOAT fRaySize = 1.0f, fRayPower = 1.0f, fRayKneeDivider = 100.0f / 3.0f;
constexpr FLOAT tmGlowNeverFades = 1000000.0f;
constexpr FLOAT fGlowSize = 1.0f, fGlowPulse = 0.5f, fGlowPulseSpeed = 4.0f, fGlowStep = 4.0f;
constexpr COLOR colGlow = 0xFFFFFF00;

// Sets the same factor on all three axes and replaces any stretch the model had; ActivateBeam
// multiplies instead.
void Stretch(CModelObject &mo, FLOAT f) { mo.StretchModel(FLOAT3D(f, f, f)); }
}  // namespace

// Instantiated here so that other modules find it exported.
template VL_API void ClearToDefault<EActivateBeam>(EActivateBeam &);

// The six links as one array member, on the IDs and names a level knows.
#define VL_CHARGER_BATTERY(n, i, strName) \
  VL_PROPERTY_AT(ENTITYPTR, nullptr, n, m_apenBatteries, i, strName, 0, vl::DefaultColor(strName), nullptr)

// The IDs 0x0a to 0x0f stand for array elements 0 to 5, so they must stay in line with
// ctBatteries. The six links count singly in the assert below: ten other properties and six links
// make 16.
VL_PROPERTIES(CDavidorLarvaCharger,
  VL_PROPERTY(BOOL, 0x01, m_bPowered, "", 0, TRUE),
  VL_PROPERTY(BOOL, 0x02, m_bBeamActive, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x03, m_fStretch, "Stretch", 'S', 1.0f),
  VL_PROPERTY(STRING, 0x07, m_strName, "Name", 'N', CTString("DavidorLarva Floor Charger")),
  VL_PROPERTY(RANGE, 0x08, m_fSoundRange, "Sound Range", 0, 100.0f),
  VL_CHARGER_BATTERY(0x0a, 0, "Wall Battery 01"),
  VL_CHARGER_BATTERY(0x0b, 1, "Wall Battery 02"),
  VL_CHARGER_BATTERY(0x0c, 2, "Wall Battery 03"),
  VL_CHARGER_BATTERY(0x0d, 3, "Wall Battery 04"),
  VL_CHARGER_BATTERY(0x0e, 4, "Wall Battery 05"),
  VL_CHARGER_BATTERY(0x0f, 5, "Wall Battery 06"),
  VL_PROPERTY(BOOL, 0x14, m_bCustomShading, "Custom Shading", 0, FALSE),
  VL_PROPERTY(ANGLE3D, 0x15, m_aShadingDirection, "Light direction", 'D', ANGLE3D(45, 45, 45)),
  VL_PROPERTY(COLOR, 0x16, m_colLight, "Light Color", 0, 0xFFFFFF00u),
  VL_PROPERTY(COLOR, 0x17, m_colAmbient, "Ambient Light Color", 0, 0x00000000u),
  VL_PROPERTY(SOUNDOBJECT, 0x32, m_soSound, "", 0))
VL_COMPONENTS(CDavidorLarvaCharger,
  VL_COMPONENT(CLASS, CDavidorLarvaCharger::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CDavidorLarvaCharger::CLASS_BLOOD_SPRAY, "EFNMClasses\\BloodSpray.ecl"),
  VL_COMPONENT(MODEL, CDavidorLarvaCharger::MODEL_FLOOR_CHARGER,
               "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\FloorCharger.mdl"),
  VL_COMPONENT(TEXTURE, CDavidorLarvaCharger::TEXTURE_FLOOR_CHARGER,
               "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\FloorCharger.tex"),
  VL_COMPONENT(MODEL, CDavidorLarvaCharger::MODEL_BEAM, "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\Beam.mdl"),
  VL_COMPONENT(TEXTURE, CDavidorLarvaCharger::TEXTURE_BEAM, "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\Beam.tex"),
  VL_COMPONENT(MODEL, CDavidorLarvaCharger::MODEL_ELECTRICITY,
               "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\ElectricityBeams.mdl"),
  VL_COMPONENT(TEXTURE, CDavidorLarvaCharger::TEXTURE_ELECTRICITY, "EFNMModelsMP\\Effects\\Laser\\Laser_Red.tex"),
  VL_COMPONENT(SOUND, CDavidorLarvaCharger::SOUND_HUM,
               "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\Sounds\\FloorChargerHum.wav"),
  VL_COMPONENT(SOUND, CDavidorLarvaCharger::SOUND_SHUTDOWN,
               "EFNMModelsMP\\Enemies\\DavidorLarva\\Charger\\Sounds\\FloorChargerShutdown.wav"))
VL_STATES(CDavidorLarvaCharger,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeSetUp, 0x015f0003),
  VL_STEP(SetUp, 0x015f0004),
  VL_STEP(WaitForTrigger, 0x015f0005),
  VL_STEP(SwitchOn, 0x015f0006),
  VL_STEP(CheckWait, 0x015f0007),
  VL_STEP(NextCheck, 0x015f0008),
  VL_STEP(CheckLoop, 0x015f0009),
  VL_RESERVED_STEP(0x015f000a),
  VL_PROCEDURE(ActivateBeam, 0x015f0001),
  VL_PROCEDURE(DeactivateBeam, 0x015f0002))
VL_CLASS_RECORD(CDavidorLarvaCharger, vl::names::DavidorLarvaCharger, "Thumbnails\\DavidorLarvaCharger.tbn")

static_assert(vl_unit_CDavidorLarvaCharger::ctProperties == 16 && vl_unit_CDavidorLarvaCharger::ctComponents == 10 &&
              vl_unit_CDavidorLarvaCharger::ctStates == 11);
// The class number 351 is 0x15F and fills the upper half of the code, with event number 0 in the
// lower half. The assert holds the event to that value.
static_assert(EActivateBeam::Code == 0x015f0000);

// The body is not precached here.
void CDavidorLarvaCharger::Precache() {
  PrecacheModel(MODEL_ELECTRICITY);
  PrecacheTexture(TEXTURE_ELECTRICITY);
  PrecacheModel(MODEL_BEAM);
  PrecacheTexture(TEXTURE_BEAM);
  PrecacheSound(SOUND_HUM);
  PrecacheSound(SOUND_SHUTDOWN);
}

// A link takes a battery and nothing else.
BOOL CDavidorLarvaCharger::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  for (INDEX i = 0; i < ctBatteries; i++) {
    // Finds out which property is being set from its byte offset: link i lies i pointer sizes
    // after the start of the array. An offset that matches none of the six belongs to another
    // property and is left to the base class.
    if (slPropertyOffset == (SLONG)(offsetof(CDavidorLarvaCharger, m_apenBatteries) + i * sizeof(CEntityPointer))) {
      return vl::OfClass<CDavidorLarvaBattery>(penTarget) != nullptr;
    }
  }
  return CRationalEntity::IsTargetValid(slPropertyOffset, penTarget);
}

BOOL CDavidorLarvaCharger::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  // Uses the same template as the battery, which is why the shading fields must keep the same
  // names in both classes.
  return vl::larva::CustomShading(*this, vLightDirection, colLight, colAmbient);
}

// A link a level gave to something else counts as no battery.
CDavidorLarvaBattery *CDavidorLarvaCharger::ActiveBattery(INDEX iLink) const {
  // The class is checked before m_bActive is read, as a link is stored as a plain entity pointer.
  // Checks and drawing both go through here, so they agree on what an active battery is.
  CDavidorLarvaBattery *pen = vl::OfClass<CDavidorLarvaBattery>(m_apenBatteries[iLink].ep_pen);
  return pen != nullptr && pen->m_bActive ? pen : nullptr;
}

// The beam goes off through the loop, by the event the charger sends itself.
void CDavidorLarvaCharger::CheckBatteries() {
  // One active battery is enough, so the search ends at the first. If links 0 and 1 are broken and
  // link 2 is active, links 3 to 5 are not looked at. With no link set at all, the charger ends up
  // unpowered.
  for (INDEX i = 0; i < ctBatteries; i++) {
    if (ActiveBattery(i) != nullptr) {
      m_bPowered = TRUE;
      return;
    }
  }
  // The flag is what keeps the rest from running again: CheckWait calls this method only while it
  // is TRUE, so the shutdown sound is not repeated at later checks.
  m_bPowered = FALSE;
  EActivateBeam eOff;
  eOff.bActivate = FALSE;
  // If the beam is already off, as on a first check from SwitchOn, CheckWait takes this event and
  // does nothing with it.
  SendEvent(eOff);
  // Played on the same sound object as the looping hum, so that the shutdown takes the place of
  // the hum.
  PlaySound(m_soSound, SOUND_SHUTDOWN, ulOneShot);
  RemoveAttachmentFromModel(*GetModelObject(), ATT_ELECTRICITY);
}

void CDavidorLarvaCharger::RenderParticles() {
  if (!m_bBeamActive) return;
  // The interpolated time lets the glow pulse smoothly in frames drawn between two ticks.
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const FLOAT3D vLift(0, fRayLift, 0);
  const FLOAT3D vCharger = GetPlacement().pl_PositionVector + vLift;
  for (INDEX i = 0; i < ctBatteries; i++) {
    CDavidorLarvaBattery *penBattery = ActiveBattery(i);
    // A battery that breaks down loses its ray and glow in the next frame drawn, even if the next
    // power check is still to come.
    if (penBattery == nullptr) continue;
    Particles_Ghostbuster(vCharger, penBattery->GetPlacement().pl_PositionVector + vLift, ctRays, fRaySize, fRayPower,
                          fRayKneeDivider);
    // The size swings between 1 - 0.5 = 0.5 and 1 + 0.5 = 1.5; at a speed of 4 a full pulse takes
    // 2 * pi / 4, about 1.57 seconds.
    Particles_ModelGlow(penBattery, tmGlowNeverFades, PT_STAR05, fGlowSize + fGlowPulse * std::sin(fGlowPulseSpeed * tmNow),
                        fGlowStep, 0.0f, colGlow);
  }
}

// ---- Main

BOOL CDavidorLarvaCharger::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  SetFlags(GetFlags() | ENF_ALIVE);
  SetModel(MODEL_FLOOR_CHARGER);
  SetModelMainTexture(TEXTURE_FLOOR_CHARGER);
  // Scales the body alone, as nothing is attached yet. The electricity and the beam are added
  // later and are stretched where they are added.
  Stretch(*GetModelObject(), m_fStretch);
  ModelChangeNotify();
  return vl::WaitFor(*this, tmSetUp, stWaitBeforeSetUp);
}

BOOL CDavidorLarvaCharger::WaitBeforeSetUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSetUp); }

// Unpowered until the level switches it on, so that the larva does not come to heal before.
BOOL CDavidorLarvaCharger::SetUp(const CEntityEvent &__eeInput) {
  // The second distance follows the designer's range at half of it: a range of 100 gives 50.
  m_soSound.Set3DParameters(m_fSoundRange, m_fSoundRange / 2, 2.0f, 1.0f);
  // Needed because the property starts as TRUE: during the short pause before this state the
  // charger still reads as powered.
  m_bPowered = FALSE;
  m_bBeamActive = FALSE;
  return vl::WaitForEvents(*this, stWaitForTrigger);
}

// Takes every event and heeds only the trigger: a beam asked for before it is dropped.
BOOL CDavidorLarvaCharger::WaitForTrigger(const CEntityEvent &__eeInput) {
  // The result is dropped on purpose in favour of TRUE, so that events other than the trigger
  // count as handled here and go no further.
  vl::OnEvent<ETrigger>(*this, __eeInput, stSwitchOn);
  return TRUE;
}

BOOL CDavidorLarvaCharger::SwitchOn(const CEntityEvent &__eeInput) {
  // Must come before the test, since it sets m_bPowered, which SetUp left FALSE. Without an active
  // battery it plays the shutdown at once, and the charger gets neither electricity nor hum but
  // still enters the loop.
  CheckBatteries();
  if (m_bPowered) {
    CModelObject &mo = *GetModelObject();
    AddAttachmentToModel(this, mo, ATT_ELECTRICITY, MODEL_ELECTRICITY, TEXTURE_ELECTRICITY, 0, 0, 0);
    // The attachment is looked up again after being added, and the stretch is skipped if the model
    // has none under that number.
    if (CAttachmentModelObject *pamo = mo.GetAttachmentModel(ATT_ELECTRICITY)) Stretch(pamo->amo_moModelObject, m_fStretch);
    PlaySound(m_soSound, SOUND_HUM, ulHum);
  }
  return vl::GoOn(*this, stCheckLoop);
}

BOOL CDavidorLarvaCharger::CheckLoop(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmCheck, stCheckWait); }

// The beam's calls return at once, and the wait goes on with its timer. An unpowered charger checks
// nothing more: it switches off once.
BOOL CDavidorLarvaCharger::CheckWait(const CEntityEvent &__eeInput) {
  // Dealt with before the timer, and without starting a new wait, so that a stream of beam events
  // cannot put off the next battery check.
  if (__eeInput.Is<EActivateBeam>()) {
    const BOOL bActivate = __eeInput.As<EActivateBeam>().bActivate;
    // Compares with the exact values, so a bActivate of 2 switches nothing. The test of
    // m_bBeamActive makes a repeated request harmless: a second TRUE would otherwise attach and
    // stretch the beam again.
    if (bActivate == TRUE && !m_bBeamActive) {
      Call(stActivateBeam, TRUE, EVoid());
    } else if (bActivate == FALSE && m_bBeamActive) {
      Call(stDeactivateBeam, TRUE, EVoid());
    }
    return TRUE;
  }
  // The beam procedures end with a return event, which is taken here so that it does not reach the
  // timer handling below.
  if (__eeInput.Is<EReturn>()) return TRUE;
  return vl::OnTimer(*this, __eeInput, stNextCheck, [&] {
    // Runs when the wait is over, before the step to NextCheck. Power is never regained here: once
    // CheckBatteries has cleared the flag, this test keeps it from being called again.
    if (m_bPowered) CheckBatteries();
  });
}

BOOL CDavidorLarvaCharger::NextCheck(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stCheckLoop); }

BOOL CDavidorLarvaCharger::ActivateBeam(const CEntityEvent &__eeInput) {
  CModelObject &mo = *GetModelObject();
  AddAttachmentToModel(this, mo, ATT_BEAM, MODEL_BEAM, TEXTURE_BEAM, 0, 0, 0);
  if (CAttachmentModelObject *pamo = mo.GetAttachmentModel(ATT_BEAM)) {
    CModelObject &moBeam = pamo->amo_moModelObject;
    // Multiplies the stretch the beam already has, so its own proportions are kept: a stretch of
    // (1, 2, 1) with a factor of 1.5 becomes (1.5, 3, 1.5).
    moBeam.StretchModel(moBeam.mo_Stretch * m_fStretch);
  }
  // From here on RenderParticles draws the rays, and CheckWait accepts a request to switch off.
  m_bBeamActive = TRUE;
  return vl::Done(*this);
}

BOOL CDavidorLarvaCharger::DeactivateBeam(const CEntityEvent &__eeInput) {
  // Takes away the model and then the flag, so that a later request finds the beam off and can
  // attach a fresh one with its stretch applied once.
  RemoveAttachmentFromModel(*GetModelObject(), ATT_BEAM);
  m_bBeamActive = FALSE;
  return vl::Done(*this);
}
