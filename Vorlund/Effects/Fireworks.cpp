#include <Vorlund/Effects/Fireworks.h>
#include <algorithm>
#include <cmath>

VL_PROPERTIES(CFireworks,
  VL_PROPERTY(RANGE, 0x01, m_fRndRadius, "Random radius", 0, 50.0f),
  VL_PROPERTY(SOUNDOBJECT, 0x0A, m_soLaunch, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 0x0B, m_soBurst, "", 0),
  VL_PROPERTY(FLOAT, 0x0C, m_tmBurst, "", 0, 0.0f),
  VL_PROPERTY(STRING, 0x14, m_strName, "Name", 'N', CTString("")),
  VL_PROPERTY(FLOAT, 0x32, m_tmLastAnimation, "", 0, 0.0f))
VL_COMPONENTS(CFireworks,
  VL_COMPONENT(MODEL, CFireworks::MODEL_AXIS, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CFireworks::TEXTURE_VECTOR, "EFNMModels\\Editor\\Vector.tex"),
  VL_COMPONENT(SOUND, CFireworks::SOUND_WHIZZ, "EFNMSoundsMP\\Misc\\Whizz.wav"),
  VL_COMPONENT(SOUND, CFireworks::SOUND_FIRECRACKERS, "EFNMSoundsMP\\Misc\\Firecrackers.wav"))
VL_STATES(CFireworks,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(Launch, 0x02680000),
  VL_STEP(WaitWhizz, 0x02680001),
  VL_STEP(WaitFirstTick, 0x02680002),
  VL_STEP(WaitForTriggers, 0x02680003))
VL_CLASS_RECORD(CFireworks, vl::names::Fireworks, "Thumbnails\\Eruptor.tbn")

namespace {

constexpr FLOAT fEditorStretch = 4.0f;
constexpr INDEX ctBurstParticles = 128;
constexpr FLOAT fBurstSpeed = 32.0f;
constexpr FLOAT fSpinRange = 360.0f;  // the turn and the spin: within half of it either way
constexpr FLOAT fLifeMiddle = 4.0f;   // seconds, 3 to 5
constexpr FLOAT fLifeRange = 2.0f;
constexpr FLOAT fSizeMiddle = 2.5f;
constexpr FLOAT fSizeRange = 0.25f;   // of the middle size, either way half of it
constexpr INDEX ctGradientRows = 16;
// The drag: a particle leaves at about 60.6 units a second and slows towards the last speed.
constexpr FLOAT fDragBase = 0.421f;
constexpr FLOAT fDragSpeed = 1.77f * 32.0f;
constexpr FLOAT tmDrag = 6.0f;
constexpr FLOAT fLastSpeed = 4.0f;
// The pull ramps in over the six seconds before the burst and is the full one from then on.
constexpr FLOAT tmGravityRamp = 6.0f;
constexpr FLOAT fGravity = 10.0f;

// The C runtime's draw as a fraction, less one half: -0.5 to 0.5.
FLOAT Centred() { return (FLOAT)Rand15() / 32767.0f - 0.5f; }
// Three draws in the order x, y, z.
FLOAT3D CentredCube() {
  const FLOAT x = Centred();
  const FLOAT y = Centred();
  const FLOAT z = Centred();
  return FLOAT3D(x, y, z);
}

// The burst time never lies ahead of now, so the ramp always gives the full pull down. Kept as the ramp
// it was written as: one that acts after a burst would change how every burst falls.
FLOAT GravityY(FLOAT tmBurst, FLOAT tmNow) {
  const FLOAT t = tmBurst - tmNow;
  const FLOAT r = std::min(t > 0 && t < tmGravityRamp ? t / tmGravityRamp : 0.0f, 0.5f);
  return (r - 0.5f) * 2 * fGravity;
}

}  // namespace

VL_EMITTER_SAVED_AFTER(CFireworks, CRationalEntity)

void CFireworks::Burst() {
  PlaySound(m_soBurst, SOUND_FIRECRACKERS, 0);
  const FLOAT3D vCentre = GetPlacement().pl_PositionVector + CentredCube() * m_fRndRadius;
  // One gravity and one gradient row for the whole emitter: the latest burst's.
  m_emEmiter.em_vGravity = FLOAT3D(0, 0, 0);
  m_emEmiter.em_iGradientRow = (INDEX)(ctGradientRows * FRnd());
  m_emEmiter.em_colMultiply = 0xFFFFFFFF;
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  m_tmBurst = tmNow;
  const FLOAT q = (FLOAT)CTimer::TickQuantum;
  for (INDEX i = 0; i < ctBurstParticles; i++) {
    // The draws in this order: the speed's three, the turn, the spin, the birth, the life and the size.
    FLOAT3D vSpeed = CentredCube();
    vSpeed.Normalize();
    vSpeed *= fBurstSpeed;
    const FLOAT fRot = Centred() * fSpinRange;
    const FLOAT fRotSpeed = Centred() * fSpinRange;
    // The births spread over about two ticks, in the order of the particles.
    const FLOAT tmBirth = tmNow + 2 * ((Centred() + i) * q / ctBurstParticles);
    const FLOAT tmLife = Centred() * fLifeRange + fLifeMiddle;
    const FLOAT fSize = (Centred() * fSizeRange + 1) * fSizeMiddle;
    m_emEmiter.AddParticle(vCentre, vSpeed, fRot, fRotSpeed, tmBirth, tmLife, fSize, 0xFFFFFFFF);
  }
}

// Stepped at most once a tick, and only while drawn: unseen particles stay where they are, and still die
// on time, since their death is judged against the tick of the next step.
void CFireworks::RenderParticles() {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  if (tmNow > m_tmLastAnimation) {
    m_emEmiter.em_vGravity = FLOAT3D(0, GravityY(m_tmBurst, tmNow), 0);
    m_emEmiter.AnimateParticles();
    m_tmLastAnimation = tmNow;
    for (INDEX i = 0; i < m_emEmiter.Count(); i++) {
      CEmittedParticle &ep = m_emEmiter[i];
      if (ep.ep_tmBirth < 0) continue;
      const FLOAT tmAge = tmNow - ep.ep_tmBirth;
      const FLOAT fDrag = tmAge < tmDrag ? std::pow(fDragBase, tmAge) * fDragSpeed : 0.0f;
      ep.ep_vSpeed.Normalize();
      ep.ep_vSpeed *= fDrag + fLastSpeed;
    }
  }
  m_emEmiter.RenderParticles();
}

// ---- the states

BOOL CFireworks::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  SetModel(MODEL_AXIS);
  SetModelMainTexture(TEXTURE_VECTOR);
  GetModelObject()->StretchModel(FLOAT3D(fEditorStretch, fEditorStretch, fEditorStretch));
  ModelChangeNotify();
  return vl::WaitFor(*this, CTimer::TickQuantum, stWaitFirstTick);
}

BOOL CFireworks::WaitFirstTick(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    m_emEmiter.Initialize(this);
    m_emEmiter.em_iType = ET_FIREWORKS01;
    return vl::WaitForEvents(*this, stWaitForTriggers);
  });
}

// Every event ends here, taken: a trigger, also one passed down from a launch still whizzing, starts a
// launch of its own in the running one's place.
BOOL CFireworks::WaitForTriggers(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) Call(stLaunch, TRUE, EVoid());
  return TRUE;
}

BOOL CFireworks::Launch(const CEntityEvent &__eeInput) {
  PlaySound(m_soLaunch, SOUND_WHIZZ, 0);
  return vl::WaitFor(*this, GetSoundLength(SOUND_WHIZZ), stWaitWhizz);
}

BOOL CFireworks::WaitWhizz(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    Burst();
    return vl::Done(*this);
  });
}
