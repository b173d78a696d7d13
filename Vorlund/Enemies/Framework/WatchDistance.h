#pragma once
// What the player watcher and the enemy watcher share: the properties, the procedures and the two
// events; each class finds its nearest entity in its own way (FindClosestWithinDistance). The steps are
// written once here and each class's state table names them for its states, so both run one procedure
// with their own state IDs.
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/Global.h>

namespace vl::watch {

// The best distance a check starts from, also the distance of every entity without an owner to measure
// from: nothing is near unless the watch distance exceeds it.
inline constexpr FLOAT fFarAway = 100000.0f;
static_assert(fFarAway == 100000.0f);
inline constexpr FLOAT fMinWaitTime = 0.1f;

// The point distances are measured from, or none when there is no owner to measure from.
template <class W> const FLOAT3D *MeasureFrom(const W &w) {
  if (w.m_bRangeWatcher) return &w.GetPlacement().pl_PositionVector;
  if (w.m_penOwner == nullptr) return nullptr;
  return &w.m_penOwner->GetPlacement().pl_PositionVector;
}

// Offers one candidate; the nearer one wins and, at equal distances, the one offered first.
template <class W> void Consider(W &w, CEntity *pen, const FLOAT3D *pvFrom, FLOAT &fBest) {
  const FLOAT fDistance = pvFrom != nullptr ? (pen->GetPlacement().pl_PositionVector - *pvFrom).Length() : fFarAway;
  if (fDistance < fBest) {
    fBest = fDistance;
    w.m_penClosest = pen;
  }
}

// A range watcher without an owner watches but tells no one.
template <class W> BOOL MaySend(const W &w) { return !w.m_bRangeWatcher || w.m_penOwner != nullptr; }
template <class W> void SendCloseEvent(W &w) {
  if (MaySend(w)) SendToTarget(w.m_penOwner, w.m_eetEventClose, w.m_penClosest);
}
template <class W> void SendFarEvent(W &w) {
  if (MaySend(w)) SendToTarget(w.m_penFarTarget != nullptr ? w.m_penFarTarget.ep_pen : w.m_penOwner.ep_pen, w.m_eetEventFar);
}

// The steps of both watchers, one for each state: a watcher's state table names them
// (VL_STATES_SHARING), and each class gives only FindClosestWithinDistance.
template <class W> BOOL Main(W &w, const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(w, W::MODEL_WATCHER, W::TEXTURE_WATCHER);
  if (w.m_fWaitTime < fMinWaitTime) w.m_fWaitTime = fMinWaitTime;
  w.Jump(w.m_bActive ? W::stActive : W::stInactive, TRUE, EVoid());
  return TRUE;
}

template <class W> BOOL Active(W &w, const CEntityEvent &__eeInput) { return vl::GoOn(w, W::stWatchWhileActive); }
// The loops run until EDeactivate ends them wherever they wait.
template <class W> BOOL WatchWhileActive(W &w, const CEntityEvent &__eeInput) {
  return vl::CallThen<EDeactivate>(w, __eeInput, W::stWaitForClose, [&] {
    w.UnsetTimer();
    return vl::GoOn(w, W::stBecomeInactive);
  });
}
template <class W> BOOL BecomeInactive(W &w, const CEntityEvent &__eeInput) {
  w.Jump(W::stInactive, TRUE, EVoid());
  return TRUE;
}

template <class W> BOOL Inactive(W &w, const CEntityEvent &__eeInput) {
  return vl::WaitForEvents(w, W::stWaitWhileInactive);
}
// Only EActivate ends the wait; nothing gets past it.
template <class W> BOOL WaitWhileInactive(W &w, const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EActivate>()) {
    w.UnsetTimer();
    return vl::GoOn(w, W::stBecomeActive);
  }
  return TRUE;
}
template <class W> BOOL BecomeActive(W &w, const CEntityEvent &__eeInput) {
  w.Jump(W::stActive, TRUE, EVoid());
  return TRUE;
}

// bFar: waiting until nothing is near, else until something is; checked at the start of every wait.
template <class W> BOOL Check(W &w, const CEntityEvent &ee, BOOL bFar, SLONG slNext) {
  if (vl::IsStepEntry(ee)) {
    const BOOL bNear = w.FindClosestWithinDistance();
    if (bFar && !bNear) {
      SendFarEvent(w);
      w.Jump(W::stWaitForClose, TRUE, EVoid());
    } else if (!bFar && bNear) {
      SendCloseEvent(w);
      w.Jump(W::stWaitForFar, TRUE, EVoid());
    }
    return TRUE;
  }
  return vl::OnTimer(w, ee, slNext);
}

// One loop for each wait: a check now, then one after every wait time; a table names these steps also for
// the states that take up the loop again (NextFarCheck, FarLoop). The loops never end; their end only
// returns.
template <class W> BOOL WaitForFar(W &w, const CEntityEvent &__eeInput) {
  return vl::WaitFor(w, w.m_fWaitTime, W::stCheckForFar);
}
template <class W> BOOL CheckForFar(W &w, const CEntityEvent &__eeInput) {
  return Check(w, __eeInput, TRUE, W::stNextFarCheck);
}
template <class W> BOOL WaitForClose(W &w, const CEntityEvent &__eeInput) {
  return vl::WaitFor(w, w.m_fWaitTime, W::stCheckForClose);
}
template <class W> BOOL CheckForClose(W &w, const CEntityEvent &__eeInput) {
  return Check(w, __eeInput, FALSE, W::stNextCloseCheck);
}
template <class W> BOOL LoopEnd(W &w, const CEntityEvent &__eeInput) { return vl::Done(w); }

}  // namespace vl::watch

// What both watchers hold and the states they run, in run order, each state a step above; a watcher
// declares these in its class and adds what is its own.
#define VL_DISTANCE_WATCHER_MEMBERS()                                                 \
  CEntityPointer m_penOwner;                                                          \
  CEntityPointer m_penFarTarget;                                                      \
  FLOAT m_fWaitTime;                                                                  \
  FLOAT m_fDistance;                                                                  \
  BOOL m_bRangeWatcher;                                                               \
  EventEType m_eetEventClose;                                                         \
  EventEType m_eetEventFar;                                                           \
  CEntityPointer m_penClosest;                                                        \
  BOOL m_bActive;                                                                     \
  CTString m_strName;                                                                 \
                                                                                      \
  const CTString &GetName() const override { return m_strName; }                      \
  BOOL IsTargetable() const override { return TRUE; }                                 \
  /* Finds the nearest watched entity into m_penClosest; whether it is within the watch distance. */ \
  BOOL FindClosestWithinDistance();                                                   \
                                                                                      \
  VL_SHARED_MAIN();                                                                        \
  VL_SHARED_STATE(Active, 0x00);                                                             \
  VL_SHARED_STATE(WatchWhileActive, 0x01);                                                   \
  VL_SHARED_STATE(BecomeInactive, 0x02);                                                     \
  VL_SHARED_STATE(Inactive, 0x03);                                                           \
  VL_SHARED_STATE(WaitWhileInactive, 0x04);                                                  \
  VL_SHARED_STATE(BecomeActive, 0x05);                                                       \
  VL_SHARED_STATE(WaitForClose, 0x0b);                                                       \
  VL_SHARED_STATE(CheckForClose, 0x0c);                                                      \
  VL_SHARED_STATE(NextCloseCheck, 0x0d);                                                     \
  VL_SHARED_STATE(CloseLoop, 0x0e);                                                          \
  VL_SHARED_STATE(CloseLoopEnd, 0x0f);                                                       \
  VL_SHARED_STATE(WaitForFar, 0x06);                                                         \
  VL_SHARED_STATE(CheckForFar, 0x07);                                                        \
  VL_SHARED_STATE(NextFarCheck, 0x08);                                                       \
  VL_SHARED_STATE(FarLoop, 0x09);                                                            \
  VL_SHARED_STATE(FarLoopEnd, 0x0a)

// The rows both tables share, in table order: a class adds its own after them.
#define VL_DISTANCE_WATCHER_PROPERTIES()                                                                         \
  VL_PROPERTY_X(ENTITYPTR, nullptr, 1, m_penOwner, "Owner/Target", 'O', 0x5f3f0fffu, 0, nullptr),               \
  VL_PROPERTY_X(ENTITYPTR, nullptr, 10, m_penFarTarget, "Far Target", 'F', 0x000000ffu, 0, nullptr),             \
  VL_PROPERTY(FLOAT, 2, m_fWaitTime, "Wait time", 'W', 0.1f),                                                    \
  VL_PROPERTY(RANGE, 3, m_fDistance, "Watch distance", 'D', 100.0f),                                             \
  VL_PROPERTY(BOOL, 4, m_bRangeWatcher, "Range watcher", 'R', TRUE),                                             \
  VL_PROPERTY_ENUM(EventEType, 5, m_eetEventClose, "Close Event type", 'T', EET_TRIGGER),                        \
  VL_PROPERTY_ENUM(EventEType, 6, m_eetEventFar, "Far Event type", 'Y', EET_ENVIRONMENTSTOP),                    \
  VL_PROPERTY(ENTITYPTR, 7, m_penClosest, "", 0, nullptr),                                                       \
  VL_PROPERTY(BOOL, 8, m_bActive, "Active", 'A', TRUE),                                                          \
  VL_PROPERTY(STRING, 9, m_strName, "Name", 'N', CTString(""))

