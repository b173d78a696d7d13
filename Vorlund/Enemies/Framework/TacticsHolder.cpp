/*
 * Keeps a tactic's settings and records when it was last triggered. Its states form an endless
 * loop: wait for a trigger, store the time, pause briefly, wait again. The holder neither keeps a
 * list of enemies nor sends them anything; they compare the stored time with the start of their
 * own tactic. A tactics changer may overwrite the same fields at any moment, whichever state the
 * holder is in.
 */
#include <Vorlund/Enemies/Framework/TacticsHolder.h>

// The last activation has an empty editor name because it is set while the game runs. It starts at
// 0, so until a first activation no tactic begun at 0 or later counts as outdated.
VL_PROPERTIES(CTacticsHolder,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', "TacticsHolder"),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, ""),
  VL_PROPERTY_ENUM(TacticType, 10, m_tctType, "Type", 'Y', TCT_NONE),
  VL_PROPERTY(FLOAT, 11, m_fParam1, "Parameter 1", 'D', 0.0f),
  VL_PROPERTY(FLOAT, 12, m_fParam2, "Parameter 2", 'F', 0.0f),
  VL_PROPERTY(FLOAT, 13, m_fParam3, "Parameter 3", 'G', 0.0f),
  VL_PROPERTY(FLOAT, 14, m_fParam4, "Parameter 4", 'H', 0.0f),
  VL_PROPERTY(FLOAT, 15, m_fParam5, "Parameter 5", 'J', 0.0f),
  VL_PROPERTY(FLOAT, 20, m_tmLastActivation, "", 0, 0.0f))
VL_COMPONENTS(CTacticsHolder,
  VL_COMPONENT(MODEL, CTacticsHolder::MODEL_HOLDER, "EFNMModelsMP\\Editor\\TacticsHolder.mdl"),
  VL_COMPONENT(TEXTURE, CTacticsHolder::TEXTURE_HOLDER, "EFNMModelsMP\\Editor\\TacticsHolder.tex"))
VL_STATES(CTacticsHolder,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WatchLoop, 0x00eb0000),
  VL_STEP(WaitForTrigger, 0x00eb0001),
  VL_STEP(Triggered, 0x00eb0002),
  VL_STEP(WaitAfterTrigger, 0x00eb0003),
  VL_STEP(PauseOver, 0x00eb0004),
  VL_STEP(WatchLoopEnd, 0x00eb0005))
VL_CLASS_RECORD(CTacticsHolder, vl::names::TacticsHolder, "Thumbnails\\TacticsHolder.tbn")

VL_ENUM_DESCRIPTOR(TacticType, {TCT_NONE, "None"}, {TCT_DAMP_ANGLE_STRAFE, "Damp angle strafe"},
                   {TCT_PARALLEL_RANDOM_DISTANCE, "Parallel random distance"},
                   {TCT_STATIC_RANDOM_V_DISTANCE, "Static random V distance"});

namespace {
// A trigger counts once in this long.
constexpr FLOAT tmAfterTrigger = 0.1f;
}  // namespace

const CTString &CTacticsHolder::GetName() const { return m_strName; }
const CTString &CTacticsHolder::GetDescription() const { return m_strDescription; }
// Lets other entities take this one as their target, which is how a trigger gets pointed at it.
BOOL CTacticsHolder::IsTargetable() const { return TRUE; }

BOOL CTacticsHolder::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_HOLDER, TEXTURE_HOLDER);
  // The loop starts without a pause here, unlike in the changer, so the holder takes triggers as
  // soon as it is set up.
  Jump(stWatchLoop, FALSE, EInternal());
  return TRUE;
}

BOOL CTacticsHolder::WatchLoop(const CEntityEvent &__eeInput) {
  SetTimerAt(-1.0);
  Jump(stWaitForTrigger, FALSE, EBegin());
  return TRUE;
}

// A trigger restarts the tactic of every enemy that uses the holder; nothing else does anything.
BOOL CTacticsHolder::WaitForTrigger(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    // Only the time changes; type and parameters stay, so the same tactic starts over with freshly
    // drawn values.
    m_tmLastActivation = (FLOAT)_pTimer->CurrentTick();
    Jump(stTriggered, FALSE, EInternal());
  }
  // Returned for every event, so that those other than a trigger end here as well.
  return TRUE;
}

BOOL CTacticsHolder::Triggered(const CEntityEvent &__eeInput) {
  // After a trigger at 20.0 the holder listens again from about 20.1; one at 20.05 leaves the
  // stored time at 20.0.
  SetTimerAfter(tmAfterTrigger);
  Jump(stWaitAfterTrigger, FALSE, EBegin());
  return TRUE;
}

BOOL CTacticsHolder::WaitAfterTrigger(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stPauseOver); }

BOOL CTacticsHolder::PauseOver(const CEntityEvent &__eeInput) {
  // WatchLoop clears the timer before the next wait for a trigger begins.
  Jump(stWatchLoop, FALSE, EInternal());
  return TRUE;
}

// The loop never ends.
BOOL CTacticsHolder::WatchLoopEnd(const CEntityEvent &__eeInput) { return TRUE; }
