#include <Vorlund/Effects/Lightning.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/World/Light.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <iterator>

VL_PROPERTIES(CLightning,
  VL_PROPERTY(ENTITYPTR, 0x01, m_penTarget, "Target", 'T', nullptr),
  VL_PROPERTY_PTR(CWorldSettingsController, 0x02, m_penWSC, "", 0),
  VL_PROPERTY(STRING, 0x03, m_strName, "Name", 'N', CTString("Lightning")),
  VL_PROPERTY(FLOAT, 0x04, m_tmStrike, "", 0, -1.0f),
  VL_PROPERTY(SOUNDOBJECT, 0x05, m_soThunder, "", 0),
  VL_PROPERTY(BOOL, 0x06, m_bBackground, "Background", 'B', FALSE),
  VL_PROPERTY(ENTITYPTR, 0x07, m_penLight, "Light", 'L', nullptr),
  VL_PROPERTY(ANIMATION, 0x08, m_iLightAnim, "Light Animation", 'A', 0),
  VL_PROPERTY(INDEX, 0x09, m_iThunder, "", 0, 0),
  VL_PROPERTY(FLOAT, 0x0A, m_fLightningPower, "Lightning power", 'P', 1.0f),
  VL_PROPERTY(FLOAT, 0x0B, m_fSoundDelay, "Sound delay", 'D', 0.0f))
VL_COMPONENTS(CLightning,
  VL_COMPONENT(MODEL, CLightning::MODEL_TELEPORT, "EFNMModels\\Editor\\Teleport.mdl"),
  VL_COMPONENT(TEXTURE, CLightning::TEXTURE_BOUNDING_BOX, "EFNMModels\\Editor\\BoundingBox.tex"),
  VL_COMPONENT(SOUND, CLightning::SOUND_THUNDER1, "EFNMSounds\\Environment\\Thunders\\Thunder1.wav"),
  VL_COMPONENT(SOUND, CLightning::SOUND_THUNDER2, "EFNMSounds\\Environment\\Thunders\\Thunder2.wav"),
  VL_COMPONENT(SOUND, CLightning::SOUND_THUNDER3, "EFNMSounds\\Environment\\Thunders\\Thunder3.wav"))
VL_STATES(CLightning,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitSetUp, 0x025f0001),
  VL_STEP(WaitForTriggers, 0x025f0002),
  VL_PROCEDURE(Strike, 0x025f0003),
  VL_STEP(WaitFlash, 0x025f0004),
  VL_STEP(Flash, 0x025f0005),
  VL_STEP(WaitSoundDelay, 0x025f0006),
  VL_STEP(WaitThunderEnd, 0x025f0007))
VL_CLASS_RECORD(CLightning, vl::names::Lightning, "Thumbnails\\Lightning.tbn")

namespace {

using L = CLightning;

// Thunder1, whose crack lies 0.6 s in, goes with a sound delay; the other two without.
constexpr L::Thunder _athThunders[] = {
  {.th_idSound = L::SOUND_THUNDER1, .th_tmFlashDelay = 0.6f},
  {.th_idSound = L::SOUND_THUNDER2, .th_tmFlashDelay = 0.0f},
  {.th_idSound = L::SOUND_THUNDER3, .th_tmFlashDelay = 0.0f},
};
constexpr INDEX THUNDER_DELAYED = 0;
constexpr INDEX THUNDER_FIRST_UNDELAYED = 1;
constexpr ULONG CT_UNDELAYED = (ULONG)std::size(_athThunders) - THUNDER_FIRST_UNDELAYED;

// The thunder is heard louder than the flash is bright; a sound object keeps a quarter of the volume
// it is given, so that is what is set.
constexpr FLOAT THUNDER_LOUDNESS = 1.5f;
constexpr FLOAT SOUND_VOLUME_KEPT = 0.25f;
constexpr FLOAT PITCH_LOW = 0.9f;
constexpr FLOAT PITCH_SPAN = 0.3f;
// The set-up waits for the level's other entities to start.
constexpr TIME SET_UP_WAIT = 0.1f;

}  // namespace

static_assert(L::MODEL_TELEPORT == (607 << 8) + 1 && L::SOUND_THUNDER3 == (607 << 8) + 5);

const L::Thunder &CLightning::ThunderOf(INDEX iThunder) {
  // A saved row out of the table is the delayed thunder's.
  if (iThunder < 0 || iThunder >= (INDEX)std::size(_athThunders)) return _athThunders[THUNDER_DELAYED];
  return _athThunders[iThunder];
}

void CLightning::Precache() {
  for (const Thunder &th : _athThunders) PrecacheSound(th.th_idSound);
}

CAnimData *CLightning::GetAnimData(SLONG slPropertyOffset) {
  CEntity *pen = m_penLight.ep_pen;
  if (pen == nullptr) return nullptr;
  CLight *penLight = vl::OfClass<CLight>(pen);
  if (penLight == nullptr) {
    WarningMessage("Target '%s' is not of light class!", pen->GetName().c_str());
    return nullptr;
  }
  if (slPropertyOffset == (SLONG)offsetof(CLightning, m_iLightAnim)) return penLight->m_aoLightAnimation.GetData();
  return nullptr;
}

// Before its first strike the strike time is -1, which would put a bolt in the first half second of
// every level: a lightning that never struck draws nothing.
void CLightning::RenderParticles() {
  if (m_penTarget == nullptr || m_tmStrike < 0.0f) return;
  const FLOAT tmSince = (FLOAT)_pTimer->GetLerpedCurrentTick() - m_tmStrike;
  if (!(tmSince > 0.0f && tmSince < BOLT_TIME)) return;
  Particles_Lightning(GetPlacement().pl_PositionVector, m_penTarget->GetPlacement().pl_PositionVector, m_tmStrike);
}

void CLightning::Read_t(CTStream *istr) {
  Base::Read_t(istr);
  SetThunderVolume();
}

void CLightning::SetThunderVolume() {
  const FLOAT fVolume = THUNDER_LOUDNESS * m_fLightningPower * SOUND_VOLUME_KEPT;
  m_soThunder.SetVolume(fVolume, fVolume);
}

void CLightning::PlayThunder() { PlaySound(m_soThunder, ThunderOf(m_iThunder).th_idSound, 0); }

// ---- set-up

BOOL CLightning::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  SetModel(MODEL_TELEPORT);
  SetModelMainTexture(TEXTURE_BOUNDING_BOX);
  if (m_bBackground) SetFlags(GetFlags() | ENF_BACKGROUND);
  else SetFlags(GetFlags() & ~ENF_BACKGROUND);

  // Without the controller there is no sky to flash: the lightning stays inert, and says nothing.
  m_penWSC = GetWSC(this);
  if (m_penWSC == nullptr) return vl::Done(*this);

  CEntity *penTarget = m_penTarget.ep_pen;
  if (penTarget == nullptr || !penTarget->IsOfClass(vl::names::Marker)) {
    if (penTarget != nullptr) WarningMessage("Target '%s' is not of Marker class!", penTarget->GetName().c_str());
    return vl::Done(*this);
  }
  // The editor model spans the bolt and looks at the marker; a marker on the spot leaves it as placed.
  const FLOAT3D vOwn = GetPlacement().pl_PositionVector;
  FLOAT3D vToTarget = penTarget->GetPlacement().pl_PositionVector - vOwn;
  GetModelObject()->StretchModel(FLOAT3D(1.0f, 1.0f, -vToTarget.Length()));
  ANGLE3D aToTarget = GetPlacement().pl_OrientationAngle;
  if (vToTarget.Length() > 0.0f) DirectionVectorToAngles(vToTarget.Normalize(), aToTarget);
  SetPlacement(CPlacement3D(vOwn, aToTarget));
  ModelChangeNotify();

  m_fLightningPower = Clamp(m_fLightningPower, 0.0f, 1.0f);
  return vl::WaitFor(*this, SET_UP_WAIT, stWaitSetUp);
}

BOOL CLightning::WaitSetUp(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::WaitForEvents(*this, stWaitForTriggers); });
}

// A trigger during a strike's waits for the flash or the thunder comes down here and starts a new strike
// in its place; everything else is ignored.
BOOL CLightning::WaitForTriggers(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) Call(stStrike, TRUE, EVoid());
  return TRUE;
}

// ---- a strike

BOOL CLightning::Strike(const CEntityEvent &__eeInput) {
  // The draw is made with a sound delay too, so that what follows draws alike. IRnd is unsigned: the
  // remainder is taken of the unsigned value.
  m_iThunder = THUNDER_FIRST_UNDELAYED + (INDEX)(IRnd() % CT_UNDELAYED);
  if (m_fSoundDelay != 0.0f) m_iThunder = THUNDER_DELAYED;
  SetThunderVolume();
  m_soThunder.so_fPitch = PITCH_LOW + PITCH_SPAN * FRnd();
  if (m_fSoundDelay == 0.0f) PlayThunder();
  const TIME tmFlashDelay = ThunderOf(m_iThunder).th_tmFlashDelay;
  if (tmFlashDelay > 0.0f) return vl::WaitFor(*this, tmFlashDelay, stWaitFlash);
  return vl::GoOn(*this, stFlash);
}

BOOL CLightning::WaitFlash(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFlash); }

BOOL CLightning::Flash(const CEntityEvent &__eeInput) {
  m_tmStrike = (FLOAT)_pTimer->CurrentTick();
  if (CWorldSettingsController *pwsc = vl::OfClass<CWorldSettingsController>(m_penWSC.ep_pen)) {
    pwsc->m_tmFlashStart = m_tmStrike;
    pwsc->m_fFlashStrength = m_fLightningPower;
  }
  if (m_penLight != nullptr) {
    EChangeAnim eChange;
    eChange.iLightAnim = m_iLightAnim;
    eChange.bLightLoop = FALSE;
    m_penLight->SendEvent(eChange);
  }
  if (m_fSoundDelay != 0.0f) return vl::WaitFor(*this, m_fSoundDelay, stWaitSoundDelay);
  const Thunder &th = ThunderOf(m_iThunder);
  return vl::WaitFor(*this, GetSoundLength(th.th_idSound) - th.th_tmFlashDelay, stWaitThunderEnd);
}

BOOL CLightning::WaitSoundDelay(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    PlayThunder();
    const Thunder &th = ThunderOf(m_iThunder);
    return vl::WaitFor(*this, GetSoundLength(th.th_idSound) - th.th_tmFlashDelay, stWaitThunderEnd);
  });
}

// The rest of the thunder: nothing reaches the lightning until it has rolled away.
BOOL CLightning::WaitThunderEnd(const CEntityEvent &__eeInput) {
  vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
  return TRUE;
}
