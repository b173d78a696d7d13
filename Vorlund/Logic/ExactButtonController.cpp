#include <Vorlund/Logic/ExactButtonController.h>
#include <Vorlund/Common/ActiveProcedures.h>
#include <Vorlund/Common/EventRouting.h>

VL_PROPERTIES(CExactButtonController,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Button Controller")),
  VL_PROPERTY(BOOL, 2, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(STRING, 3, m_strParameter, "Parameter", 0, CTString("ctl_bMoveForward")),
  VL_PROPERTY(ENTITYPTR, 4, m_penPressedTarget, "Pressed target", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 5, m_penReleasedTarget, "Released target", 0, nullptr),
  VL_PROPERTY(BOOL, 6, m_bPressed, "", 0, FALSE))
VL_COMPONENTS(CExactButtonController,
  VL_COMPONENT(MODEL, CExactButtonController::MODEL_CONTROLLER, "EFNMModels\\Editor\\WorldSettingsController.mdl"),
  VL_COMPONENT(TEXTURE, CExactButtonController::TEXTURE_CONTROLLER, "EFNMModels\\Editor\\WorldSettingsController.tex"))
VL_STATES(CExactButtonController,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForPoll, 0x01c10000),
  VL_STEP(AfterPoll, 0x01c10001),
  VL_STEP(NextPoll, 0x01c10002),
  VL_STEP(EndMain, 0x01c10003))
VL_CLASS_RECORD(CExactButtonController, vl::names::ExactButtonController, "Thumbnails\\WorldSettingsController.tbn")

// Only zero against not zero counts: a value that goes from 1 to 2 is still pressed. A name that is no
// variable reads as the shell gives it (0), so the button never counts as pressed.
void CExactButtonController::Poll() {
  const INDEX iValue = _pShell->GetINDEX(m_strParameter);
  if (iValue != 0 && !m_bPressed) {
    SendToTarget(m_penPressedTarget, EET_TRIGGER, this);
    m_bPressed = TRUE;
  } else if (iValue == 0 && m_bPressed) {
    SendToTarget(m_penReleasedTarget, EET_TRIGGER, this);
    m_bPressed = FALSE;
  }
}

BOOL CExactButtonController::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_CONTROLLER, TEXTURE_CONTROLLER);
  return vl::GoOn(*this, stNextPoll);
}

BOOL CExactButtonController::NextPoll(const CEntityEvent &__eeInput) {
  return vl::WaitFor(*this, tmPollPeriod, stWaitForPoll);
}

// Polls once at the start of each wait; while inactive it keeps its pressed state, so a change in that
// time is reported once at the first poll after it is activated again.
BOOL CExactButtonController::WaitForPoll(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) {
    if (m_bActive) Poll();
    return TRUE;
  }
  if (vl::active::Switched(*this, __eeInput)) return TRUE;
  return vl::OnTimer(*this, __eeInput, stAfterPoll);
}

BOOL CExactButtonController::AfterPoll(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stNextPoll); }

BOOL CExactButtonController::EndMain(const CEntityEvent &__eeInput) { return vl::Done(*this, EVoid()); }
