/*
 * Passes triggers on to a linked safe door as one chosen action. After a short wait at the start
 * it stays in a single waiting state, where a trigger makes it send an ESafeDoorAction holding its
 * own action value; the door then picks the animations.
 */
#include <Vorlund/Movers/SafeDoorEvent.h>

namespace {
constexpr ULONG colDoorLink = 0xFF7F7FFFu;
}  // namespace

VL_PROPERTIES(CSafeDoorEvent,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Safe Door Event")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 2, m_penSafeDoor, "Safe Door", 'T', colDoorLink, 0, nullptr),
  VL_PROPERTY_ENUM(SafeDoorAction, 3, m_eAction, "Action", 0, SDA_BASE_CLOSED))
VL_COMPONENTS(CSafeDoorEvent,
  VL_COMPONENT(MODEL, CSafeDoorEvent::MODEL_MARKER, "EFNMModels\\Editor\\EnvironmentMarker.mdl"),
  VL_COMPONENT(TEXTURE, CSafeDoorEvent::TEXTURE_MARKER, "EFNMModels\\Editor\\EnvironmentMarker.tex"))
VL_STATES(CSafeDoorEvent,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitAtStart, 0x50180000),
  VL_STEP(StartWaiting, 0x50180001),
  VL_STEP(WaitForTriggers, 0x50180002),
  VL_STEP(EndMain, 0x50180003))
VL_CLASS_RECORD(CSafeDoorEvent, vl::names::SafeDoorEvent, "Thumbnails\\EnvironmentMarker.tbn")

SLONG CSafeDoorEvent::GetUsedMemory() {
  // The base call covers the base's share, so only the added members and the name's characters are
  // counted here.
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CSafeDoorEvent) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length();
}

BOOL CSafeDoorEvent::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  if (penTarget == nullptr) return FALSE;
  // Only the door link is tied to a class, and it is recognized by its offset in the object; other
  // entity properties accept whatever is not null.
  if (slPropertyOffset == (SLONG)offsetof(CSafeDoorEvent, m_penSafeDoor)) return penTarget->IsOfClass(vl::names::SafeDoor);
  return TRUE;
}

BOOL CSafeDoorEvent::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MARKER, TEXTURE_MARKER);
  return vl::WaitFor(*this, 0.1, stWaitAtStart);
}

// Triggers in the first 0.1 s are not taken.
BOOL CSafeDoorEvent::WaitAtStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStartWaiting); }

BOOL CSafeDoorEvent::StartWaiting(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitForTriggers); }

// Takes every event; a trigger sends the action each time it comes.
BOOL CSafeDoorEvent::WaitForTriggers(const CEntityEvent &__eeInput) {
  // With no door linked, a trigger is still taken but has no effect.
  if (__eeInput.Is<ETrigger>() && m_penSafeDoor != nullptr) {
    ESafeDoorAction eAction;
    // The action is read anew at each trigger and passed on unchecked; a value outside the list
    // matches no row in the door's table.
    eAction.sdaAction = m_eAction;
    m_penSafeDoor->SendEvent(eAction);
  }
  return TRUE;
}

BOOL CSafeDoorEvent::EndMain(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this);
}
