#include <Vorlund/Enemies/Framework/Watcher.h>
#include <Vorlund/Common/Finite.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <algorithm>
#include <cmath>

VL_PROPERTIES(CWatcher,
  VL_PROPERTY(ENTITYPTR, 1, m_penOwner, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 2, m_fWatchPeriod, "", 0, 5.0f),
  VL_PROPERTY(FLOAT, 20, m_fClosestDistance, "", 0, 3e38f),
  VL_PROPERTY(INDEX, 21, m_iPlayerIndex, "", 0, 0),
  VL_PROPERTY(ENTITYPTR, 255, m_penPrediction, "", 0, nullptr))
VL_NO_COMPONENTS(CWatcher)
// The rows in the order of the class record: the procedures by ID, with Main and its steps after Dummy's.
VL_STATES(CWatcher,
  VL_PROCEDURE(Active, 0x02bc0002),
  VL_STEP(WaitForWatch, 0x02bc0003),
  VL_STEP(WatchDue, 0x02bc0004),
  VL_STEP(WatchNow, 0x02bc0005),
  VL_STEP(ActiveEnd, 0x02bc0006),
  VL_PROCEDURE(Inactive, 0x02bc0007),
  VL_STEP(WaitForStart, 0x02bc0008),
  VL_STEP(InactiveEnd, 0x02bc0009),
  VL_PROCEDURE(Dummy, 0x02bc000a),
  VL_STEP(IgnoreEverything, 0x02bc000b),
  VL_STEP(DummyEnd, 0x02bc000c),
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForEnd, 0x02bc000d),
  VL_STEP(DestroyWatcher, 0x02bc000e))
VL_CLASS_RECORD(CWatcher, vl::names::Watcher, "")

// Instantiated here so that other modules find them exported.
template VL_API void ClearToDefault<EWatcherInit>(EWatcherInit &);
template VL_API void ClearToDefault<EWatch>(EWatch &);

namespace {
// The game mode in which watchers stay idle.
constexpr INDEX iGameModeIdleWatchers = -1;
// The shortest watch period, near a player; the period grows by this much more up to the ignore range.
constexpr FLOAT fNearPeriod = 0.1f;
constexpr FLOAT fPeriodGrowth = 4.9f;
// What the closest distance reads when a watch finds no player.
constexpr FLOAT fNoPlayerDistance = 10.0f;
}  // namespace

SLONG CWatcher::GetUsedMemory() {
  return CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CWatcher) - sizeof(CRationalEntity)) +
         (SLONG)en_stslStateStack.size() * 4;
}

CEntity *CWatcher::GetPredictionPair() { return m_penPrediction.ep_pen; }
void CWatcher::SetPredictionPair(CEntity *penPair) { m_penPrediction = penPair; }

CEnemyBase *CWatcher::GetOwner() const {
  CEnemyBase *penOwner = dynamic_cast<CEnemyBase *>(m_penOwner.ep_pen);
  return penOwner != nullptr && !penOwner->IsDeleted() ? penOwner : nullptr;
}

CEntity *CWatcher::ValidPlayer(INDEX iPlayer) {
  CEntity *pen = GetPlayerEntity(iPlayer);
  if (pen == nullptr || pen->IsDeleted()) return nullptr;
  const ULONG ulFlags = pen->GetFlags();
  return (ulFlags & ENF_ALIVE) && !(ulFlags & ENF_INVISIBLE) ? pen : nullptr;
}

FLOAT CWatcher::Distance(const CEntity *pen1, const CEntity *pen2) {
  return (pen1->GetPlacement().pl_PositionVector - pen2->GetPlacement().pl_PositionVector).Length();
}

BOOL CWatcher::Sees(CEnemyBase *penOwner, CEntity *pen) {
  return penOwner->SeeEntity(pen, Cos(penOwner->m_fViewAngle / 2.0f));
}

INDEX CWatcher::GetRandomPlayer() {
  const INDEX ctMax = GetMaxPlayers();
  INDEX ctPlayers = 0;
  for (INDEX i = 0; i < ctMax; i++) {
    if (GetPlayerEntity(i) != nullptr) ctPlayers++;
  }
  if (ctPlayers == 0) return 0;
  INDEX iChosen = (INDEX)(IRnd() % (ULONG)ctPlayers);
  for (INDEX i = 0; i < ctMax; i++) {
    if (GetPlayerEntity(i) == nullptr) continue;
    if (iChosen-- == 0) return i;
  }
  return 0;
}

// A later player at the same distance does not replace an earlier one.
CEntity *CWatcher::FindClosestPlayer() {
  const CEnemyBase *penOwner = GetOwner();
  CEntity *penClosest = nullptr;
  FLOAT fClosest = 3e38f;
  for (INDEX i = 0; penOwner != nullptr && i < GetMaxPlayers(); i++) {
    CEntity *pen = ValidPlayer(i);
    if (pen == nullptr) continue;
    const FLOAT fDistance = Distance(pen, penOwner);
    if (fDistance < fClosest) {
      fClosest = fDistance;
      penClosest = pen;
    }
  }
  m_fClosestDistance = penClosest != nullptr ? fClosest : fNoPlayerDistance;
  return penClosest;
}

void CWatcher::SendWatchEvent(CEntity *penPlayer) {
  EWatch eWatch;
  eWatch.penSeen = penPlayer;
  m_penOwner->SendEvent(eWatch);
}

// One slot per call, each in turn: the one examined need not be the closest player.
void CWatcher::CheckIfPlayerVisible() {
  CEnemyBase *penOwner = GetOwner();
  if (penOwner == nullptr || penOwner->m_bBlind) return;
  const INDEX ctMax = GetMaxPlayers();
  m_iPlayerIndex = (m_iPlayerIndex + 1) % ctMax;
  const INDEX iStart = m_iPlayerIndex;
  while (GetPlayerEntity(m_iPlayerIndex) == nullptr) {
    m_iPlayerIndex = (m_iPlayerIndex + 1) % ctMax;
    if (m_iPlayerIndex == iStart) return;
  }
  CEntity *pen = ValidPlayer(m_iPlayerIndex);
  if (pen != nullptr && Sees(penOwner, pen)) SendWatchEvent(pen);
}

// 0.1 s at the nearer of the close and stop distances, 5 s at the ignore range, growing on beyond it,
// in whole ticks. An ignore range not beyond that distance leaves nothing to grow over: watch often.
void CWatcher::SetWatchDelays() {
  const CEnemyBase *penOwner = GetOwner();
  if (penOwner == nullptr) return;
  const FLOAT fNear = std::min(penOwner->m_fCloseDistance, penOwner->m_fStopDistance);
  const FLOAT fSpan = penOwner->m_fIgnoreRange - fNear;
  if (m_fClosestDistance <= fNear || !(fSpan > 0)) {
    m_fWatchPeriod = fNearPeriod;
    return;
  }
  const DOUBLE fPeriod = fNearPeriod + fPeriodGrowth * (m_fClosestDistance - fNear) / fSpan;
  // A hair below a whole tick (0.1 as a FLOAT) is that tick, not the one before.
  // Far out settings make a period past any float: the longest one a float holds is as good as never.
  m_fWatchPeriod = vl::FiniteFloat(CTimer::TickQuantum * std::floor(fPeriod / CTimer::TickQuantum + 1e-4), FLT_MAX);
}

// The enemy hears of each crossing of the threshold once.
void CWatcher::Watch() {
  CEnemyBase *penOwner = GetOwner();
  // An enemy that has left the world has nobody to watch for.
  if (penOwner == nullptr) return;
  const FLOAT fPrevious = m_fClosestDistance;
  CEntity *penClosest = FindClosestPlayer();
  const FLOAT fThreshold = std::max(1.5f * penOwner->m_fIgnoreRange, penOwner->m_fActivityRange);
  if (fPrevious < fThreshold && m_fClosestDistance >= fThreshold) {
    penOwner->SendEvent(EStop());
  } else if (fPrevious >= fThreshold && m_fClosestDistance < fThreshold) {
    penOwner->SendEvent(EStart());
  }
  if (m_fClosestDistance < penOwner->m_fIgnoreRange) CheckIfPlayerVisible();
  // Sensed without a line of sight, by a blind enemy too.
  if (penClosest != nullptr && penOwner->m_fSenseRange > 0 && m_fClosestDistance < penOwner->m_fSenseRange) {
    SendWatchEvent(penClosest);
  }
  SetWatchDelays();
}

CEntity *CWatcher::CheckCloserPlayer(CEntity *penCurrentTarget, FLOAT fRange) {
  CEnemyBase *penOwner = GetOwner();
  if (penOwner == nullptr || penOwner->m_bBlind) return nullptr;
  FLOAT fLimit = fRange;
  if (penCurrentTarget != nullptr) fLimit = std::min(Distance(penCurrentTarget, penOwner), fRange);
  CEntity *penCloser = nullptr;
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CEntity *pen = ValidPlayer(i);
    if (pen == nullptr || pen == penCurrentTarget) continue;
    const FLOAT fDistance = Distance(pen, penOwner);
    if (fDistance < fLimit && Sees(penOwner, pen)) {
      penCloser = pen;
      fLimit = fDistance;
    }
  }
  return penCloser;
}

CEntity *CWatcher::CheckAnotherPlayer(CEntity *penCurrentTarget) {
  CEnemyBase *penOwner = GetOwner();
  if (penOwner == nullptr || penOwner->m_bBlind || penCurrentTarget == nullptr) return nullptr;
  const FLOAT fLimit = 1.5f * Distance(penCurrentTarget, penOwner);
  const INDEX ctMax = GetMaxPlayers();
  const INDEX iFirst = GetRandomPlayer();
  for (INDEX i = 0; i < ctMax; i++) {
    CEntity *pen = ValidPlayer((iFirst + i) % ctMax);
    if (pen == nullptr || pen == penCurrentTarget) continue;
    if (Distance(pen, penOwner) < fLimit && Sees(penOwner, pen)) return pen;
  }
  return penCurrentTarget;
}

// ---- the state machine

BOOL CWatcher::Main(const CEntityEvent &__eeInput) {
  m_penOwner = vl::InitEvent<EWatcherInit>(__eeInput).penOwner;
  InitAsVoid();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  if (SP_INDEX(SP_GAME_MODE) == iGameModeIdleWatchers) {
    Jump(stDummy, TRUE, EVoid());
    return TRUE;
  }
  // The first visibility check starts at a random player.
  m_iPlayerIndex = GetRandomPlayer() - 1;
  return vl::WaitForEvents(*this, stWaitForEnd);
}

// EEnd reaches here from either state.
BOOL CWatcher::WaitForEnd(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stInactive, stDestroyWatcher);
}

BOOL CWatcher::DestroyWatcher(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}

BOOL CWatcher::Inactive(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitForStart); }

BOOL CWatcher::WaitForStart(const CEntityEvent &__eeInput) {
  if (!__eeInput.Is<EStart>()) return vl::IsStepEntry(__eeInput);
  Jump(stActive, TRUE, EVoid());
  return TRUE;
}

// The wait never ends.
BOOL CWatcher::InactiveEnd(const CEntityEvent &__eeInput) { return TRUE; }

BOOL CWatcher::Active(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWatchNow); }

BOOL CWatcher::WatchNow(const CEntityEvent &__eeInput) {
  Watch();
  return vl::WaitFor(*this, m_fWatchPeriod, stWaitForWatch);
}

// A start or a teleport watches at once.
BOOL CWatcher::WaitForWatch(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EStop>()) {
    UnsetTimer();
    Jump(stInactive, TRUE, EVoid());
    return TRUE;
  }
  if (__eeInput.Is<EStart>() || __eeInput.Is<ETeleport>()) {
    UnsetTimer();
    return vl::GoOn(*this, stWatchDue);
  }
  return vl::OnTimer(*this, __eeInput, stWatchDue);
}

BOOL CWatcher::WatchDue(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWatchNow); }

// The loop never ends.
BOOL CWatcher::ActiveEnd(const CEntityEvent &__eeInput) { return TRUE; }

BOOL CWatcher::Dummy(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stIgnoreEverything); }

// EEnd included: in this mode the watcher is never destroyed by it.
BOOL CWatcher::IgnoreEverything(const CEntityEvent &__eeInput) { return TRUE; }

BOOL CWatcher::DummyEnd(const CEntityEvent &__eeInput) { return TRUE; }
