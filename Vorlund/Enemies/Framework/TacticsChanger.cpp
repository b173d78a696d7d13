/*
 * Runs an endless loop that waits for a trigger, copies a tactic with its parameters into the
 * chosen holder, pauses and waits again. Main prepares the entity and lets a first pause pass
 * before the loop starts. The copy goes straight into the holder's fields together with the
 * current time, and that time is what makes enemies take up the new values. No event is sent to
 * the holder, so its own states play no part in the change.
 */
#include <Vorlund/Enemies/Framework/TacticsChanger.h>

// The type and its five parameters have the same IDs, 10 to 15, and the same defaults as in the
// holder's table. A changer left at these defaults therefore writes TCT_NONE and five zeros.
VL_PROPERTIES(CTacticsChanger,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', "TacticsChanger"),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, ""),
  VL_PROPERTY_ENUM(TacticType, 10, m_tctType, "Type", 'Y', TCT_NONE),
  VL_PROPERTY(FLOAT, 11, m_fParam1, "Parameter 1", 'D', 0.0f),
  VL_PROPERTY(FLOAT, 12, m_fParam2, "Parameter 2", 'F', 0.0f),
  VL_PROPERTY(FLOAT, 13, m_fParam3, "Parameter 3", 'G', 0.0f),
  VL_PROPERTY(FLOAT, 14, m_fParam4, "Parameter 4", 'H', 0.0f),
  VL_PROPERTY(FLOAT, 15, m_fParam5, "Parameter 5", 'J', 0.0f),
  VL_PROPERTY(ENTITYPTR, 18, m_penTacticsHolder, "Tactics holder", 'H', nullptr))
VL_COMPONENTS(CTacticsChanger,
  VL_COMPONENT(MODEL, CTacticsChanger::MODEL_CHANGER, "EFNMModelsMP\\Editor\\TacticsChanger.mdl"),
  VL_COMPONENT(TEXTURE, CTacticsChanger::TEXTURE_CHANGER, "EFNMModelsMP\\Editor\\TacticsChanger.tex"))
VL_STATES(CTacticsChanger,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeStart, 0x00ec0000),
  VL_STEP(Started, 0x00ec0001),
  VL_STEP(WatchLoop, 0x00ec0002),
  VL_STEP(WaitForTrigger, 0x00ec0003),
  VL_STEP(Triggered, 0x00ec0004),
  VL_STEP(WaitAfterTrigger, 0x00ec0005),
  VL_STEP(PauseOver, 0x00ec0006),
  VL_STEP(WatchLoopEnd, 0x00ec0007))
VL_CLASS_RECORD(CTacticsChanger, vl::names::TacticsChanger, "Thumbnails\\TacticsChanger.tbn")

namespace {
// Its start, and a trigger, are followed by this pause.
constexpr FLOAT tmPause = 0.1f;
}  // namespace

const CTString &CTacticsChanger::GetName() const { return m_strName; }
const CTString &CTacticsChanger::GetDescription() const { return m_strDescription; }
BOOL CTacticsChanger::IsTargetable() const { return TRUE; }

BOOL CTacticsChanger::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_CHANGER, TEXTURE_CHANGER);
  // WaitForTrigger is not yet the current state during this pause, so a trigger that comes before
  // it is over writes nothing.
  SetTimerAfter(tmPause);
  // EBegin accompanies the jumps into steps that wait, while the jumps into steps that only pass
  // control on carry EInternal.
  Jump(stWaitBeforeStart, FALSE, EBegin());
  return TRUE;
}

BOOL CTacticsChanger::WaitBeforeStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStarted); }

BOOL CTacticsChanger::Started(const CEntityEvent &__eeInput) {
  Jump(stWatchLoop, FALSE, EInternal());
  return TRUE;
}

BOOL CTacticsChanger::WatchLoop(const CEntityEvent &__eeInput) {
  // A time of -1 leaves no timer set, so the wait that follows has no time limit.
  SetTimerAt(-1.0);
  Jump(stWaitForTrigger, FALSE, EBegin());
  return TRUE;
}

// A trigger writes the tactic into the holder, which restarts it for the holder's enemies; without a
// holder the trigger does nothing. Nothing else does anything.
BOOL CTacticsChanger::WaitForTrigger(const CEntityEvent &__eeInput) {
  // Any other event, the EBegin of the entry included, is reported as handled and leaves the state
  // as it is.
  if (!__eeInput.Is<ETrigger>()) return TRUE;
  if (CTacticsHolder *pth = vl::OfClass<CTacticsHolder>(m_penTacticsHolder)) {
    // All six values are replaced together, so nothing of the holder's earlier tactic remains. The
    // holder's own pause does not hold this back: triggered itself at 10.0, it still takes a write
    // at 10.05.
    pth->m_tctType = m_tctType;
    pth->m_fParam1 = m_fParam1;
    pth->m_fParam2 = m_fParam2;
    pth->m_fParam3 = m_fParam3;
    pth->m_fParam4 = m_fParam4;
    pth->m_fParam5 = m_fParam5;
    // Without the new time, enemies already under way would keep the values they drew from the old
    // parameters. A tactic started at 12.0 is older than a stamp of 15.5 and so starts again.
    pth->m_tmLastActivation = (FLOAT)_pTimer->CurrentTick();
  }
  // Taken with or without a holder, so a trigger that wrote nothing is followed by the pause too.
  Jump(stTriggered, FALSE, EInternal());
  return TRUE;
}

BOOL CTacticsChanger::Triggered(const CEntityEvent &__eeInput) {
  SetTimerAfter(tmPause);
  Jump(stWaitAfterTrigger, FALSE, EBegin());
  return TRUE;
}

BOOL CTacticsChanger::WaitAfterTrigger(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stPauseOver); }

BOOL CTacticsChanger::PauseOver(const CEntityEvent &__eeInput) {
  // Goes back through WatchLoop rather than straight to the wait, so that the timer is cleared on
  // every round.
  Jump(stWatchLoop, FALSE, EInternal());
  return TRUE;
}

// The loop never ends.
BOOL CTacticsChanger::WatchLoopEnd(const CEntityEvent &__eeInput) { return TRUE; }
