/*
 * Gives the trigger its start-up, its firing and its hold on the weather, while the waiting states
 * are shared through vl::trigger. Main waits out the level's start and LevelStarted hands over to
 * the active or inactive state. An accepted trigger arrives in AcceptTrigger, is counted, and when
 * the count allows it calls Fire on top of the waiting state. Fire waits if asked to, and FireStep
 * then does all the sending and returns with Done.
 */
#include <Vorlund/Logic/Trigger.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Logic/TriggerFiring.h>
#include <algorithm>

namespace {
constexpr TIME tmLevelStart = 0.1f;
constexpr FLOAT fMinSendRange = 0.01f;
// Only in this world do two triggers, by their names, also start and stop the rain.
constexpr char strRainWorld[] = "01_Memkaret";
constexpr char strStartRain[] = "Trigger start rain";
constexpr char strStopRain[] = "Trigger stop rain";
}  // namespace

VL_PROPERTIES(CTrigger,
  VL_TRIGGER_COMMON_PROPERTIES("Trigger"),
  VL_PROPERTY(INDEX, 91, m_ctMaxTrigsAtStart, "", 0, -1),
  VL_PROPERTY(BOOL, 92, m_bResetOnNewRound, "new Round=Trigger Reset", 0, TRUE),
  VL_PROPERTY(STRING, 97, m_strConsoleMessage, "Console Message", 0, CTString("")),
  VL_PROPERTY(BOOL, 98, m_bStartRain, "", 0, FALSE),
  VL_PROPERTY(BOOL, 99, m_bStopRain, "", 0, FALSE))
VL_COMPONENTS(CTrigger,
  VL_COMPONENT(MODEL, CTrigger::MODEL_TRIGGER, "EFNMModels\\Editor\\Trigger.mdl"),
  VL_COMPONENT(TEXTURE, CTrigger::TEXTURE_TRIGGER, "EFNMModels\\Editor\\Camera.tex"))
VL_STATES_SHARING(CTrigger, vl::trigger,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLevelStart, 0x00cd000e),
  VL_STEP(LevelStarted, 0x00cd000f),
  VL_SHARED_STEP(Active, 0x00cd0004),
  VL_SHARED_STEP(ActiveWait, 0x00cd0005),
  VL_SHARED_STEP(Inactive, 0x00cd0007),
  VL_SHARED_STEP(InactiveLoop, 0x00cd000c),
  VL_SHARED_STEP(InactiveWait, 0x00cd0008),
  VL_PROCEDURE(Fire, 0x00cd0000),
  VL_SHARED_STEP_AS(WaitBeforeFiring, 0x00cd0001, FiringWait, CTrigger::stWaitOver),
  VL_STEP(WaitOver, 0x00cd0002),
  VL_STEP(FireStep, 0x00cd0003))
VL_CLASS_RECORD(CTrigger, vl::names::Trigger, "Thumbnails\\Trigger.tbn")

SLONG CTrigger::GetUsedMemory() {
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CTrigger) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length() + m_strMessage.Length();
}

BOOL CTrigger::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  // Only the ambient colour is replaced; the light's direction and colour stay as the caller
  // passed them.
  colAmbient = m_colTrigger;
  return TRUE;
}

// ---- Main

BOOL CTrigger::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_TRIGGER, TEXTURE_TRIGGER);
  // A range of 0 or less becomes 0.01, so the box that SendIntoBox gets always has some size. The
  // property itself is changed.
  m_fSendRange = std::max(m_fSendRange, fMinSendRange);
  return vl::WaitFor(*this, tmLevelStart, stWaitForLevelStart);
}

BOOL CTrigger::WaitForLevelStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLevelStarted); }

BOOL CTrigger::LevelStarted(const CEntityEvent &__eeInput) {
  if (GetWorld()->GetFileName().FileName() == strRainWorld) {
    // The flags are only ever set here, never cleared; in any other world they keep the value they
    // had.
    if (m_strName == strStartRain) m_bStartRain = TRUE;
    if (m_strName == strStopRain) m_bStopRain = TRUE;
  }
  // Noted before the trigger can become active, because a firing lowers m_ctMaxTrigs.
  m_ctMaxTrigsAtStart = m_ctMaxTrigs;
  return vl::active::Start(*this, __eeInput);
}

// ---- active and inactive

void CTrigger::CallFiring() { Call(stFire, TRUE, EVoid()); }

void CTrigger::AcceptTrigger(CEntity *penCaused) {
  // Kept in a member because FireStep may need it only after a wait. Each accepted trigger
  // overwrites it, so when several are counted, the causer is the last one.
  m_penCaused = penCaused;
  vl::trigger::CountTrigger(*this, [&] { CallFiring(); });
}

// ---- firing

// A wait of 0 or less fires at once.
BOOL CTrigger::Fire(const CEntityEvent &__eeInput) {
  if (m_fWaitTime > 0) return vl::WaitFor(*this, m_fWaitTime, stWaitBeforeFiring);
  return vl::GoOn(*this, stFireStep);
}

BOOL CTrigger::WaitOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stFireStep); }

void CTrigger::SendToWeather(const CEntityEvent &ee) {
  // Every holder in the world gets the event; with none there, nothing happens.
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    if (pen->IsOfClass(vl::names::EnvironmentParticlesHolder)) pen->SendEvent(ee);
  });
}

// The order of the sends is part of the behaviour: the weather, the targets in order, the box, the
// player's score, the message, the console line, and the destruction last of all.
BOOL CTrigger::FireStep(const CEntityEvent &__eeInput) {
  if (m_bStartRain) SendToWeather(EStart());
  if (m_bStopRain) SendToWeather(EStop());
  for (INDEX i = 0; i < ctTargets; i++) SendToTarget(m_apenTarget[i], m_aeetTarget[i], m_penCaused);
  // EET_IGNORE turns the box off altogether, whatever its range.
  if (m_eetRange != EET_IGNORE) vl::trigger::SendIntoBox(*this, m_fSendRange, m_eetRange);
  // The score and the secret are given once in the trigger's life, found or not.
  if (m_fScore > 0) {
    vl::trigger::GiveScore(*this, m_penCaused, m_fScore);
    // Zero makes the test above fail at every later firing. It has to follow the call, which is
    // given the score.
    m_fScore = 0;
  }
  if (!m_strMessage.IsEmpty()) {
    PrintCenterMessage(this, m_penCaused, TranslateConst(m_strMessage.c_str(), 0), m_fMessageTime, m_mssMessageSound);
  }
  vl::trigger::PrintConsoleMessage(m_strConsoleMessage);
  // With 2, the first firing leaves 1 and the second leaves 0 and destroys the trigger. At 0 or -1
  // the count is not touched, so the firings never run out.
  if (m_ctMaxTrigs > 0) {
    m_ctMaxTrigs--;
    if (m_ctMaxTrigs <= 0) Destroy();
  }
  // Reached after Destroy as well, so the call made by CallFiring is ended in either case.
  return vl::Done(*this, EVoid());
}
