/*
 * Receives one EChangeAnim, keeps its values in members and sends them to the targets one after
 * another. WaitChange stores the event and Forward sets m_iNextTarget to 0; then NextTarget, Delay
 * when there is a wait, Serve and Send repeat for each slot. The round ends through Forwarded and
 * EndForwarding back to WaitLoop, and only from there is another change taken. The stored values
 * have to stay unchanged for the whole round, since Send builds a new event from them each time.
 */
#include <Vorlund/Logic/AnimationHub.h>
#include <Vorlund/Logic/AnimationChanger.h>

// The arrays start at IDs 10 and 20 with ten elements each, so even one ID per element (10 to 19,
// 20 to 29) overlaps nothing.
VL_PROPERTIES(CAnimationHub,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Animation hub")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString()),
  VL_PROPERTY(FLOAT, 3, m_fDelayEach, "Delay each", 'D', 0.0f),
  VL_PROPERTY_ARRAY_X(ENTITYPTR, 10, m_apenTarget, "Target", 'T', 0x00FF00FFu, 10, nullptr),
  VL_PROPERTY_ARRAY_X(FLOAT, 20, m_afDelay, "Delay", 0, 0x7F0000FFu, 10, 0.0f),
  VL_PROPERTY(INDEX, 100, m_iModelAnim, "", 0, 0),
  VL_PROPERTY(BOOL, 101, m_bModelLoop, "", 0, FALSE),
  VL_PROPERTY(INDEX, 102, m_iTextureAnim, "", 0, 0),
  VL_PROPERTY(BOOL, 103, m_bTextureLoop, "", 0, FALSE),
  VL_PROPERTY(INDEX, 104, m_iLightAnim, "", 0, 0),
  VL_PROPERTY(BOOL, 105, m_bLightLoop, "", 0, FALSE),
  VL_PROPERTY(COLOR, 106, m_colAmbient, "", 0, 0u),
  VL_PROPERTY(COLOR, 107, m_colDiffuse, "", 0, 0u),
  VL_PROPERTY(INDEX, 110, m_iNextTarget, "", 0, 0))
VL_COMPONENTS(CAnimationHub,
  VL_COMPONENT(MODEL, CAnimationHub::MODEL_HUB, "EFNMModels\\Editor\\AnimationHub.mdl"),
  VL_COMPONENT(TEXTURE, CAnimationHub::TEXTURE_HUB, "EFNMModels\\Editor\\AnimationHub.tex"))
VL_STATES(CAnimationHub,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitLoop, 0x00e40009),
  VL_STEP(WaitChange, 0x00e40007),
  VL_STEP(Forward, 0x00e40000),
  VL_STEP(NextTarget, 0x00e40004),
  VL_STEP(Delay, 0x00e40001),
  VL_STEP(Serve, 0x00e40002),
  VL_STEP(Send, 0x00e40003),
  VL_STEP(Forwarded, 0x00e40005),
  VL_STEP(EndForwarding, 0x00e40006))
VL_CLASS_RECORD(CAnimationHub, vl::names::AnimationHub, "Thumbnails\\AnimationHub.tbn")

const CTString &CAnimationHub::GetDescription() const {
  // Only the first slot is named; the dots appear even when the other slots are empty.
  if (m_apenTarget[0] != nullptr) m_strDescription.PrintF("->%s...", m_apenTarget[0]->GetName().c_str());
  else m_strDescription.PrintF("-><none>");
  return m_strDescription;
}

// Copies the values because the round can last over several timer waits, after the event that
// brought them has been handled.
void CAnimationHub::Store(const EChangeAnim &eChange) {
  m_iModelAnim = eChange.iModelAnim;
  m_bModelLoop = eChange.bModelLoop;
  m_iTextureAnim = eChange.iTextureAnim;
  m_bTextureLoop = eChange.bTextureLoop;
  m_iLightAnim = eChange.iLightAnim;
  m_bLightLoop = eChange.bLightLoop;
  m_colAmbient = eChange.colAmbient;
  m_colDiffuse = eChange.colDiffuse;
}

// Targets that cannot take EChangeAnim are dropped, each with its warning; a hub does not feed a hub.
BOOL CAnimationHub::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_HUB, TEXTURE_HUB);
  for (CEntityPointer &penTarget : m_apenTarget) {
    if (penTarget == nullptr || vl::PlaysChangeAnim(*penTarget)) continue;
    WarningMessage("All targets must be Movable Model ModelHolder2 or Light!");
    // The slot is emptied, not closed up: if the second of four targets is rejected, a round ends
    // after the first.
    penTarget = nullptr;
  }
  return vl::GoOn(*this, stWaitLoop);
}

BOOL CAnimationHub::WaitLoop(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitChange); }

BOOL CAnimationHub::WaitChange(const CEntityEvent &__eeInput) {
  return vl::OnEvent<EChangeAnim>(*this, __eeInput, [&] {
    Store(__eeInput.As<EChangeAnim>());
    return vl::GoOn(*this, stForward);
  });
}

BOOL CAnimationHub::Forward(const CEntityEvent &__eeInput) {
  m_iNextTarget = 0;
  return vl::GoOn(*this, stNextTarget);
}

BOOL CAnimationHub::NextTarget(const CEntityEvent &__eeInput) {
  // Must come before the delay is read, as index 10 is past the end of both arrays.
  if (m_iNextTarget >= ctTargets) return vl::GoOn(*this, stForwarded);
  // The wait counts from the previous send, so delays add up: with 0.5 for each and no extra
  // delays, the first three targets are served 0.5, 1.0 and 1.5 seconds after the change. A
  // negative extra delay can cancel the common one, and a sum of zero or less means no wait.
  const FLOAT fDelay = m_fDelayEach + m_afDelay[m_iNextTarget];
  if (fDelay > 0.0f) return vl::WaitFor(*this, fDelay, stDelay);
  return vl::GoOn(*this, stServe);
}

// Only the timer ends the delay: a change arriving meanwhile is lost.
BOOL CAnimationHub::Delay(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stServe); }

// The first target not set ends the round; the targets after it are not served.
BOOL CAnimationHub::Serve(const CEntityEvent &__eeInput) {
  // Tested after the wait, so the delay of an empty slot still runs before the round ends.
  if (m_apenTarget[m_iNextTarget] == nullptr) return vl::GoOn(*this, stForwarded);
  return vl::GoOn(*this, stSend);
}

BOOL CAnimationHub::Send(const CEntityEvent &__eeInput) {
  // Relies on Serve having just tested this slot; enter this state only from there.
  m_apenTarget[m_iNextTarget]->SendEvent(vl::ChangeFrom(*this));
  m_iNextTarget++;
  return vl::GoOn(*this, stNextTarget);
}

BOOL CAnimationHub::Forwarded(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stEndForwarding); }

BOOL CAnimationHub::EndForwarding(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWaitLoop); }
