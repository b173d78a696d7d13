#pragma once
// What the two triggers (CTrigger, CTrigger2) do alike: their active and inactive states, counting the
// triggers before a firing, the box send around the trigger, the score and secret to the causing player
// and the console line. Each class keeps the count-down in m_ctLeft and the causer of the last accepted
// trigger in m_penCaused.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/ActiveProcedures.h>

// The members of the first block, in both triggers: the class's header opens with them.
#define VL_TRIGGER_COMMON_MEMBERS                                                                        \
  static constexpr INDEX ctTargets = 10;                                                                 \
  CTString m_strName;                                                                                    \
  CEntityPointer m_apenTarget[ctTargets]; /* each paired with the event type of the same place */       \
  EventEType m_aeetTarget[ctTargets];                                                                    \
  CTString m_strMessage;                                                                                 \
  FLOAT m_fMessageTime;                                                                                  \
  MessageSound m_mssMessageSound;                                                                        \
  FLOAT m_fScore;                                                                                        \
  FLOAT m_fWaitTime;                                                                                     \
  BOOL m_bAutoStart;                                                                                     \
  INDEX m_ctCount;                                                                                       \
  BOOL m_bUseCount;                                                                                      \
  BOOL m_bReuseCount;                                                                                    \
  BOOL m_bTellCount;                                                                                     \
  BOOL m_bActive;                                                                                        \
  FLOAT m_fSendRange;                                                                                    \
  EventEType m_eetRange;                                                                                 \
  INDEX m_ctLeft;              /* triggers still to count, refilled when the active state is entered */ \
  CEntityPointer m_penCaused;  /* the causer of the last trigger accepted, passed on by every firing */ \
  INDEX m_ctMaxTrigs;                                                                                    \
  COLOR m_colTrigger;                                                                                    \
  BOOL m_bUseNegativeWait /* kept for the editor; no behaviour reads it */

// What both triggers override alike, and what the triggers' steps below ask of the class: each class
// answers CallFiring (its firing procedure called on top of the active state) and AcceptTrigger (a
// trigger of the causer taken, or refused).
#define VL_TRIGGER_COMMON_METHODS                                                                      \
  SLONG GetUsedMemory() override;                                                                      \
  const CTString &GetName() const override { return m_strName; }                                      \
  CEntity *GetTarget() const override { return m_apenTarget[0]; }                                      \
  BOOL IsTargetable() const override { return TRUE; }                                                  \
  /* The editor model is drawn in the trigger's colour, at full detail. */                             \
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override; \
  void AdjustMipFactor(FLOAT &fMipFactor) override { fMipFactor = 0.0f; }                              \
  void CallFiring();                                                                                   \
  void AcceptTrigger(CEntity *penCaused)

// The first block of properties, by the same numbers, names, keys and defaults in both triggers (the
// name's default apart); each class's table begins with it.
#define VL_TRIGGER_TARGET(n, i, strName, chKey) \
  VL_PROPERTY_AT(ENTITYPTR, nullptr, n, m_apenTarget, i, strName, chKey, 0xFF0000FFu, nullptr)
#define VL_TRIGGER_EVENT(n, i, strName, chKey) \
  VL_PROPERTY_AT(ENUM, &EventEType_enum, n, m_aeetTarget, i, strName, chKey, 0x7F0000FFu, EET_TRIGGER)
#define VL_TRIGGER_COMMON_PROPERTIES(strDefaultName)                                          \
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString(strDefaultName)),                   \
  VL_TRIGGER_TARGET(3, 0, "Target 01", 'T'),                                                  \
  VL_TRIGGER_TARGET(4, 1, "Target 02", 'Y'),                                                  \
  VL_TRIGGER_TARGET(5, 2, "Target 03", 'U'),                                                  \
  VL_TRIGGER_TARGET(6, 3, "Target 04", 'I'),                                                  \
  VL_TRIGGER_TARGET(7, 4, "Target 05", 'O'),                                                  \
  VL_TRIGGER_TARGET(20, 5, "Target 06", 0),                                                   \
  VL_TRIGGER_TARGET(21, 6, "Target 07", 0),                                                   \
  VL_TRIGGER_TARGET(22, 7, "Target 08", 0),                                                   \
  VL_TRIGGER_TARGET(23, 8, "Target 09", 0),                                                   \
  VL_TRIGGER_TARGET(24, 9, "Target 10", 0),                                                   \
  VL_TRIGGER_EVENT(8, 0, "Event type Target 01", 'G'),                                        \
  VL_TRIGGER_EVENT(9, 1, "Event type Target 02", 'H'),                                        \
  VL_TRIGGER_EVENT(10, 2, "Event type Target 03", 'J'),                                       \
  VL_TRIGGER_EVENT(11, 3, "Event type Target 04", 'K'),                                       \
  VL_TRIGGER_EVENT(12, 4, "Event type Target 05", 'L'),                                       \
  VL_TRIGGER_EVENT(50, 5, "Event type Target 06", 0),                                         \
  VL_TRIGGER_EVENT(51, 6, "Event type Target 07", 0),                                         \
  VL_TRIGGER_EVENT(52, 7, "Event type Target 08", 0),                                         \
  VL_TRIGGER_EVENT(53, 8, "Event type Target 09", 0),                                         \
  VL_TRIGGER_EVENT(54, 9, "Event type Target 10", 0),                                         \
  VL_PROPERTY(STRINGTRANS, 13, m_strMessage, "Message", 'M', CTString("")),                   \
  VL_PROPERTY(FLOAT, 14, m_fMessageTime, "Message time", 0, 3.0f),                            \
  VL_PROPERTY_ENUM(MessageSound, 15, m_mssMessageSound, "Message sound", 0, MSS_NONE),        \
  VL_PROPERTY(FLOAT, 16, m_fScore, "Score", 'S', 0.0f),                                       \
  VL_PROPERTY(FLOAT, 30, m_fWaitTime, "Wait", 'W', 0.0f),                                     \
  VL_PROPERTY(BOOL, 31, m_bAutoStart, "Auto start", 'A', FALSE),                              \
  VL_PROPERTY(INDEX, 32, m_ctCount, "Count", 'C', 1),                                         \
  VL_PROPERTY(BOOL, 33, m_bUseCount, "Count use", 0, FALSE),                                  \
  VL_PROPERTY(BOOL, 34, m_bReuseCount, "Count reuse", 0, FALSE),                              \
  VL_PROPERTY(BOOL, 35, m_bTellCount, "Count tell", 0, FALSE),                                \
  VL_PROPERTY(BOOL, 36, m_bActive, "Active", 'V', TRUE),                                      \
  VL_PROPERTY(RANGE, 37, m_fSendRange, "Send Range", 'R', 1.0f),                              \
  VL_PROPERTY_ENUM(EventEType, 38, m_eetRange, "Event type Range", 0, EET_IGNORE),            \
  VL_PROPERTY(INDEX, 40, m_ctLeft, "", 0, 0),                                                 \
  VL_PROPERTY(ENTITYPTR, 41, m_penCaused, "", 0, nullptr),                                    \
  VL_PROPERTY(INDEX, 42, m_ctMaxTrigs, "Max trigs", 'X', -1),                                 \
  VL_PROPERTY(COLOR, 43, m_colTrigger, "Trigger Colour", 0, 0xFFFFFF00u),                     \
  VL_PROPERTY(BOOL, 90, m_bUseNegativeWait, "Use negative Wait Time", 0, FALSE)

namespace vl::trigger {

inline constexpr TIME tmCountMessage = 3.0f;

// Without "Count use" every trigger fires; with it, the one that brings the count-down below 1 fires, and
// a spent count-down waits for the next entry into the active state unless "Count reuse" refills it.
template <class C, class Fire> void CountTrigger(C &en, Fire &&fire) {
  if (!en.m_bUseCount) {
    fire();
    return;
  }
  if (en.m_ctLeft <= 0) return;
  en.m_ctLeft--;
  if (en.m_ctLeft < 1) {
    en.m_ctLeft = en.m_bReuseCount ? en.m_ctCount : 0;
    fire();
    return;
  }
  if (en.m_bTellCount) {
    CTString strLeft;
    strLeft.PrintF(TRANS("%d more to go..."), (int)en.m_ctLeft);
    PrintCenterMessage(&en, en.m_penCaused, strLeft, tmCountMessage, MSS_INFO);
  }
}

// The triggers' steps, which their state tables name (VL_STATES_SHARING(CTrigger, vl::trigger, ...)):
// those of every Active class, but for the active state and its wait, which call the class's CallFiring
// and AcceptTrigger (VL_TRIGGER_COMMON_METHODS).
using vl::active::FiringWait;
using vl::active::Inactive;
using vl::active::InactiveLoop;
using vl::active::InactiveWait;
using vl::active::Start;

// Each entry into the active state refills the count.
template <class C> BOOL Active(C &en, const CEntityEvent &__eeInput) {
  en.m_ctLeft = en.m_ctCount;
  return vl::active::Active(en, __eeInput);
}

// "Auto start" fires past any filter of the class, whatever "Max trigs" holds; a start is counted as a
// trigger of its causer, when it arrives.
template <class C> BOOL ActiveWait(C &en, const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) {
    if (en.m_bAutoStart) en.CallFiring();
    return TRUE;
  }
  if (__eeInput.Is<ETrigger>()) {
    en.AcceptTrigger(__eeInput.As<ETrigger>().penCaused);
    return TRUE;
  }
  if (__eeInput.Is<EStart>()) {
    SendToTarget(&en, EET_TRIGGER, __eeInput.As<EStart>().penCaused);
    return TRUE;
  }
  return vl::active::ActiveWait(en, __eeInput);
}

// The event of "Event type Range" to what stands in the box of half size fRange around the trigger.
VL_API void SendIntoBox(CEntity &enTrigger, FLOAT fRange, EventEType eetRange);
// fScore truncated and a secret, to the player the causer leads to; nobody when there is none.
VL_API void GiveScore(CEntity &enTrigger, CEntity *penCaused, FLOAT fScore);
// "Console Message", once and verbatim; nothing when it is empty.
VL_API void PrintConsoleMessage(const CTString &strMessage);

}  // namespace vl::trigger
