/*
 * Drives the engine's real-time factor through nested procedures: Stretch fades to the wanted
 * speed and may then call Clear, and both leave the fading itself to Fade. IdleWait lies below
 * them, starting a stretch on EStart and resetting the factor on EStop. The ends of a fade reach
 * Fade through m_fFadeFrom and m_fFadeTo, so BeginFade has to run before Fade is called. Each
 * procedure finishes with Done, and its caller then goes on to its next step.
 */
#include <Vorlund/Logic/TimeController.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Logic/RealTime.h>
#include <algorithm>

VL_PROPERTIES(CTimeController,
  VL_PROPERTY(FLOAT, 1, m_fTimeStretch, "Time speed", 0, 1.0f),
  VL_PROPERTY(FLOAT, 2, m_tmFadeIn, "Fade in time", 0, 0.25f),
  VL_PROPERTY(FLOAT, 3, m_tmAutoClear, "Auto clear stretch after...", 0, -1.0f),
  VL_PROPERTY(BOOL, 4, m_bAbsolute, "Absolute", 0, TRUE),
  VL_PROPERTY(FLOAT, 5, m_tmElapsed, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 6, m_fReserved, "", 0, 0.0f),
  VL_PROPERTY(STRING, 7, m_strName, "Name", 'N', CTString("Time controller")),
  VL_PROPERTY(FLOAT, 8, m_fFadeFrom, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 9, m_fFadeTo, "", 0, 0.0f))
VL_COMPONENTS(CTimeController,
  VL_COMPONENT(MODEL, CTimeController::MODEL_TIMECONTROLLER, "EFNMModelsMP\\Editor\\TimeControler.mdl"),
  VL_COMPONENT(TEXTURE, CTimeController::TEXTURE_TIMECONTROLLER, "EFNMModelsMP\\Editor\\TimeController.tex"))
VL_STATES(CTimeController,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLevelStart, 0x02650010),
  VL_STEP(Idle, 0x02650011),
  VL_STEP(IdleWait, 0x02650012),
  VL_PROCEDURE(Stretch, 0x02650005),
  VL_STEP(StretchFade, 0x02650006),
  VL_STEP(AutoClear, 0x02650007),
  VL_STEP(AutoClearWait, 0x02650008),
  VL_STEP(AutoClearOver, 0x02650009),
  VL_STEP(StretchClear, 0x0265000a),
  VL_STEP(ClearOver, 0x0265000b),
  VL_STEP(StretchEnd, 0x0265000c),
  VL_PROCEDURE(Clear, 0x0265000d),
  VL_STEP(ClearFade, 0x0265000e),
  VL_STEP(ClearEnd, 0x0265000f),
  VL_PROCEDURE(Fade, 0x02650000),
  VL_STEP(FadeLoop, 0x02650003),
  VL_STEP(FadeTick, 0x02650001),
  VL_STEP(FadeStep, 0x02650002),
  VL_STEP(FadeEnd, 0x02650004),
  VL_STEP(EndMain, 0x02650013))
VL_CLASS_RECORD(CTimeController, vl::names::TimeController, "Thumbnails\\TimeController.tbn")

namespace {
constexpr TIME tmLevelStart = 0.1;
constexpr FLOAT fNormalSpeed = 1.0f;
// The factor lives in the network object and no copy is kept here, so a fade starts from whatever
// is in force, whoever set it.
FLOAT RealTimeFactor() { return _pNetwork->GetRealTimeFactor(); }
void SetRealTimeFactor(FLOAT f) { _pNetwork->SetRealTimeFactor(f); }
}  // namespace

// Only notes the two ends; the factor does not move until Fade runs.
void CTimeController::BeginFade(FLOAT fTo) {
  m_fFadeFrom = RealTimeFactor();
  m_fFadeTo = fTo;
}

BOOL CTimeController::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_TIMECONTROLLER, TEXTURE_TIMECONTROLLER);
  return vl::WaitFor(*this, tmLevelStart, stWaitForLevelStart);
}

BOOL CTimeController::WaitForLevelStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stIdle); }

BOOL CTimeController::Idle(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stIdleWait); }

// The stop reaches here from any wait above, so a fade under way goes on setting the factor until it ends.
// A start from any wait above ends the stretch under way (the call is made from below it) and begins anew
// from the factor then in force.
BOOL CTimeController::IdleWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EStop>()) {
    SetRealTimeFactor(fNormalSpeed);
    return TRUE;
  }
  if (__eeInput.Is<EStart>()) {
    // A speed of 0 or less would stop the game and the clocks that divide by it.
    BeginFade(vl::AtLeastMinRealTimeFactor(m_fTimeStretch));
    // The ends of the fade must be set by now, for Stretch goes into Fade without setting them,
    // whereas Clear sets its own.
    Call(stStretch, TRUE, EVoid());
    return TRUE;
  }
  // EBegin comes on entering the state and EReturn when the stretch called above is over; other
  // events are reported as not handled.
  return __eeInput.Is<EBegin>() || __eeInput.Is<EReturn>();
}

// ---- the stretch

BOOL CTimeController::Stretch(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStretchFade); }

BOOL CTimeController::StretchFade(const CEntityEvent &__eeInput) { return vl::CallThen(*this, __eeInput, stFade, stAutoClear); }

BOOL CTimeController::AutoClear(const CEntityEvent &__eeInput) {
  // The wait starts only when the fade has ended. With the default of -1 the stretch ends at once
  // and the factor stays where the fade left it.
  if (m_tmAutoClear > 0.0f) return vl::WaitFor(*this, m_tmAutoClear, stAutoClearWait);
  return vl::GoOn(*this, stStretchEnd);
}

BOOL CTimeController::AutoClearWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAutoClearOver); }

BOOL CTimeController::AutoClearOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStretchClear); }

BOOL CTimeController::StretchClear(const CEntityEvent &__eeInput) { return vl::CallThen(*this, __eeInput, stClear, stClearOver); }

BOOL CTimeController::ClearOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStretchEnd); }

BOOL CTimeController::StretchEnd(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- the clearing

BOOL CTimeController::Clear(const CEntityEvent &__eeInput) {
  // If the factor was put back to 1 during the wait, as EStop does, there is nothing to fade and
  // the clearing ends here.
  if (RealTimeFactor() == fNormalSpeed) return vl::Done(*this);
  BeginFade(fNormalSpeed);
  return vl::GoOn(*this, stClearFade);
}

BOOL CTimeController::ClearFade(const CEntityEvent &__eeInput) { return vl::CallThen(*this, __eeInput, stFade, stClearEnd); }

BOOL CTimeController::ClearEnd(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- the fade, a tick at a time in real time

BOOL CTimeController::Fade(const CEntityEvent &__eeInput) {
  // Every fade counts from zero, and the fade back to normal takes "Fade in time" as well.
  m_tmElapsed = 0.0f;
  return vl::GoOn(*this, stFadeLoop);
}

BOOL CTimeController::FadeLoop(const CEntityEvent &__eeInput) {
  // Half a tick of tolerance keeps rounding in the sum from costing an extra tick. If a tick were
  // 0.05 s, a fade of 0.25 s would go on below 0.225: four ticks (0.20) are not enough, five
  // (0.25) are. A fade time of 0 goes straight to FadeEnd.
  if (m_tmElapsed < m_tmFadeIn - (FLOAT)CTimer::TickQuantum / 2) return vl::WaitFor(*this, CTimer::TickQuantum, stFadeTick);
  return vl::GoOn(*this, stFadeEnd);
}

BOOL CTimeController::FadeTick(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFadeStep); }

BOOL CTimeController::FadeStep(const CEntityEvent &__eeInput) {
  // The wait is one game tick, whose real length changes with the very factor being faded, so it
  // is asked for at each step.
  m_tmElapsed += vl::RealTimeTick();
  // FadeLoop comes here only when the fade time is more than half a tick, so this never divides by
  // zero.
  const FLOAT p = std::clamp(m_tmElapsed / m_tmFadeIn, 0.0f, 1.0f);
  // Halfway from 1 to 0.2 this gives 1 + 0.5 * (0.2 - 1) = 0.6. At the end the goal itself is
  // written, free of rounding, which matters to the exact comparison in Clear.
  SetRealTimeFactor(p >= 1.0f ? m_fFadeTo : m_fFadeFrom + p * (m_fFadeTo - m_fFadeFrom));
  return vl::GoOn(*this, stFadeLoop);
}

BOOL CTimeController::FadeEnd(const CEntityEvent &__eeInput) {
  // Needed although FadeStep sets the factor too: the loop may end up to half a tick short of the
  // goal, and a fade time of 0 runs no step at all.
  SetRealTimeFactor(m_fFadeTo);
  return vl::Done(*this);
}

BOOL CTimeController::EndMain(const CEntityEvent &__eeInput) { return vl::Done(*this, EVoid()); }
