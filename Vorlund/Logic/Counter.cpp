#include <Vorlund/Logic/Counter.h>
#include <Vorlund/Common/EventRouting.h>
#include <cmath>
#include <cstdint>

namespace {
constexpr TIME tmLevelStart = 0.1f;
constexpr FLOAT fMinStep = 0.01f;
constexpr FLOAT fMaxStep = 1.0f;
constexpr FLOAT fClickFallOff = 200.0f;
constexpr FLOAT fClickHotSpot = 100.0f;
constexpr ULONG ulClickFlags = SOF_3D | SOF_VOLUMETRIC;
constexpr ULONG colZeroTarget = 0xFFFFFF80u;
constexpr ULONG colBit = 0xFF000030u;

// The count as the bits show it, truncated toward zero; a start beyond what a FLOAT holds exactly
// still converts without overflow.
int64_t ShownCount(FLOAT fCount) { return std::isfinite(fCount) ? (int64_t)fCount : 0; }
}  // namespace

VL_PROPERTIES(CCounter,
  VL_PROPERTY(FLOAT, 1, m_fCountdownSpeed, "Countdown speed", 'S', 12.0f),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 2, m_penTarget, "Zero target", 'T', colZeroTarget, 0, nullptr),
  VL_PROPERTY(FLOAT, 3, m_fCount, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 4, m_tmStarted, "", 0, -1.0f),
  VL_PROPERTY(STRING, 5, m_strName, "Name", 'N', CTString("")),
  VL_PROPERTY(SOUNDOBJECT, 6, m_soSound, "", 0),
  VL_PROPERTY(INDEX, 7, m_iCountFrom, "Count start", 'A', 1023),
  VL_PROPERTY_ARRAY_X(ENTITYPTR, 10, m_apenBit, "Bit ", 0, colBit, 10, nullptr))
VL_COMPONENTS(CCounter,
  VL_COMPONENT(SOUND, CCounter::SOUND_SELECT, "EFNMSounds\\Menu\\Select.wav"),
  VL_COMPONENT(MODEL, CCounter::MODEL_COUNTER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CCounter::TEXTURE_COUNTER, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CCounter,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLevelStart, 0x00e80005),
  VL_STEP(LevelStarted, 0x00e80006),
  VL_STEP(WaitForTriggers, 0x00e80007),
  VL_STEP(EndMain, 0x00e80008),
  VL_PROCEDURE(CountDown, 0x00e80000),
  VL_STEP(NextTick, 0x00e80003),
  VL_STEP(TickWait, 0x00e80001),
  VL_STEP(CountStep, 0x00e80002),
  VL_STEP(AfterLoop, 0x00e80004))
VL_CLASS_RECORD(CCounter, vl::names::Counter, "Thumbnails\\Counter.tbn")

void CCounter::Precache() { PrecacheSound(SOUND_SELECT); }

// From pitch 1 at "Count start" to 3 at zero; a start of 0 has nothing to rise over.
FLOAT CCounter::ClickPitch() const {
  if (m_iCountFrom == 0) return 1.0f;
  const FLOAT fPitch = 1.0f + 2.0f * ((FLOAT)m_iCountFrom - m_fCount) / (FLOAT)m_iCountFrom;
  if (!(fPitch >= 1.0f)) return 1.0f;
  return fPitch > 3.0f ? 3.0f : fPitch;
}

// Only the lowest bit clicks, when its shown value flips and no click is still sounding.
void CCounter::DisplayNumber() {
  const int64_t llCount = ShownCount(m_fCount);
  for (INDEX i = 0; i < ctBits; i++) {
    CEntity *penBit = m_apenBit[i];
    CModelObject *pmo = penBit != nullptr ? penBit->GetModelObject() : nullptr;
    if (pmo == nullptr || pmo->GetData() == nullptr) continue;
    const INDEX iShown = pmo->GetAnim();
    const INDEX iBit = (INDEX)((llCount >> i) & 1);
    pmo->PlayAnim(iBit, AOF_ONCE);
    m_soSound.Set3DParameters(fClickFallOff, fClickHotSpot, 1.0f, ClickPitch());
    if (i == 0 && iBit != iShown && !m_soSound.IsPlaying()) PlaySound(m_soSound, SOUND_SELECT, ulClickFlags);
  }
}

// ---- Main

BOOL CCounter::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_COUNTER, TEXTURE_COUNTER);
  return vl::WaitFor(*this, tmLevelStart, stWaitForLevelStart);
}

BOOL CCounter::WaitForLevelStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLevelStarted); }

BOOL CCounter::LevelStarted(const CEntityEvent &__eeInput) {
  m_fCount = (FLOAT)m_iCountFrom;
  DisplayNumber();
  return vl::WaitForEvents(*this, stWaitForTriggers);
}

// A trigger while the countdown runs starts it again from the top.
BOOL CCounter::WaitForTriggers(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (__eeInput.Is<ETrigger>()) {
    m_fCount = (FLOAT)m_iCountFrom;
    DisplayNumber();
    m_tmStarted = _pTimer->CurrentTick();
    Call(stCountDown, TRUE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EReturn>()) {
    SendToTarget(m_penTarget, EET_TRIGGER, nullptr);
    UnsetTimer();
    return vl::GoOn(*this, stEndMain);
  }
  return FALSE;
}

BOOL CCounter::EndMain(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- the countdown

BOOL CCounter::CountDown(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stNextTick); }

BOOL CCounter::NextTick(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, _pTimer->TickQuantum, stTickWait); }

BOOL CCounter::TickWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stCountStep); }

// The step grows with the time since the trigger: 0.01 at first, a whole 1 per tick after "Countdown
// speed" seconds (at once for a speed of 0). Below 0 the count stops at 0, even under a negative start.
BOOL CCounter::CountStep(const CEntityEvent &__eeInput) {
  const FLOAT tmSince = _pTimer->CurrentTick() - m_tmStarted;
  FLOAT fStep = m_fCountdownSpeed != 0 ? tmSince / m_fCountdownSpeed : (tmSince > 0 ? fMaxStep : fMinStep);
  if (!(fStep >= fMinStep)) fStep = fMinStep;
  if (fStep > fMaxStep) fStep = fMaxStep;
  m_fCount -= fStep;
  if (m_fCount < 0) m_fCount = 0;
  else if (m_fCount > (FLOAT)m_iCountFrom) m_fCount = (FLOAT)m_iCountFrom;
  DisplayNumber();
  if (m_fCount == 0) return vl::Done(*this);
  return vl::GoOn(*this, stNextTick);
}

BOOL CCounter::AfterLoop(const CEntityEvent &__eeInput) { return TRUE; }
