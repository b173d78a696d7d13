#include <Engine/World/World.h>
#include <Engine/World/EventLoops.h>
#include <Engine/Base/Recorder.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/Network/Network.h>
#include <Engine/Render/LastPositions.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <type_traits>

CWorld *_pwoCurrentWorld = nullptr;

// Within this much of a tick's time a timer counts as due.
static constexpr TIME TIMER_EPSILON = CTimer::TimeEpsilon;

void NoteWarningSource(CRecordedWarning &rw) {
  const CEntity *pen = _pwoCurrentWorld != nullptr ? _pwoCurrentWorld->wo_penCurrentHandler : nullptr;
  if (pen == nullptr) return;
  rw.slEntity = (SLONG)pen->en_ulID;
  if (pen->en_strLevelFile == nullptr) return;
  rw.strFile = pen->en_strLevelFile;
  rw.iLine = pen->en_iLevelLine;
}

CWorld::CWorld() {}

CWorld::~CWorld() {
  DestroyAll(wo_bSilentTeardown);
  if (_pwoCurrentWorld == this) _pwoCurrentWorld = nullptr;
}

// The first time a world becomes current, every class already initialised sets it up (world init hooks);
// classes initialised later do so as they load.
void CWorld::MakeCurrent() {
  _pwoCurrentWorld = this;
  _pTimer->tm_iTick = wo_iTick;
  if (!wo_bWorldInitDone) {
    wo_bWorldInitDone = TRUE;
    Step step(this);
    _pClassLibrary->CallWorldInitHooks(this);
  }
}

// Entities leave in reverse creation order; their pointers are cleared first so no cycle keeps one alive.
void CWorld::DestroyAll(BOOL bSilent) {
  wo_ctStepDepth++;
  for (size_t i = wo_apenEntities.size(); i-- > 0;) {
    CEntity *pen = wo_apenEntities[i];
    if (pen == nullptr || pen->IsDeleted()) continue;
    if (bSilent) {
      pen->en_ulFlags |= ENF_DELETED;
      wo_ulDestroyed++;
    } else {
      pen->Destroy();
    }
    wo_bMoversToSweep = TRUE;
  }
  wo_aqeEvents.clear();
  wo_iNextEvent = 0;
  wo_afoInRange.clear();
  wo_aiWaiting.clear();
  wo_piPositions.Forget();
  wo_ulQueueCleared++;
  // Emptied from the handler of a delivery in range: its receiver outlives the handler.
  if (wo_penInRange != nullptr) wo_penKeptInRange = wo_penInRange;
  wo_aidImpacts.clear();
  wo_ctStepDepth--;
  wo_apenMovers.clear();
  wo_penBackgroundViewer = nullptr;
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
    CEntity *pen = _pNetwork->GetPlayerEntity(i);
    if (pen != nullptr && pen->en_pwoWorld == this) _pNetwork->SetPlayerEntity(i, nullptr);
  }
  // Entities waiting to be taken out still hold their slots, so the container has them all.
  std::vector<CEntity *> apen;
  for (CEntity *pen : wo_apenEntities) if (pen != nullptr) apen.push_back(pen);
  for (CEntity *pen : apen) pen->ClearEntityPointers();
  if (wo_pphWorld) wo_pphWorld->Clear();
  wo_piPositions.Reset();
  wo_apenEntities.clear();
  wo_apenToDestroy.clear();
  wo_mapIDs.clear();
  wo_mapTimers.clear();
  wo_aTimers = {};
  for (CEntity *pen : apen) {
    pen->en_pwoWorld = nullptr;
    pen->RemReference();
  }
}

// ---- steps

int CWorld::UncaughtNow() { return std::uncaught_exceptions(); }

// The steps of the deliveries of a drain are outermost too, but never deliver.
void CWorld::EndOutermostStep(int ctUncaught) {
  // A step left by an error delivers nothing: a second error on the way out would end the program.
  if (std::uncaught_exceptions() > ctUncaught) return;
  Drain();
}

namespace {
// The counts of shared copies come from the storage events give back, as the copies do.
template <class T> struct EventStorage {
  using value_type = T;
  EventStorage() = default;
  template <class U> EventStorage(const EventStorage<U> &) {}
  T *allocate(size_t ct) { return static_cast<T *>(CEntityEvent::operator new(ct * sizeof(T))); }
  void deallocate(T *p, size_t ct) { CEntityEvent::operator delete(p, ct * sizeof(T)); }
  template <class U> bool operator==(const EventStorage<U> &) const { return true; }
};
}  // namespace

size_t _ctEventLoopDepth = DefaultEventLoopDepth;

namespace {
// A queued copy carries, with its deleter, how many deliveries led to it, one from another (1: sent by
// none), and the traced delivery that sent it (0: none).
struct QueuedDelete {
  size_t qd_ctDepth;
  size_t qd_iCause;
  void operator()(CEntityEvent *pee) const { delete pee; }
};

// A delivery looked at as part of a loop, and the link of the delivery that sent it.
struct LoopLink {
  ULONG ll_ulSender;  // 0: none
  ULONG ll_ulReceiver;
  SLONG ll_slCode;
  size_t ll_iCause;
};

// One drain runs at a time, and a delivery within it keeps what it found and gives it back.
struct LoopWatch {
  QueuedDelete lw_qdNext = {0, 0};  // of the queued event about to be delivered; a timer's is none
  size_t lw_ctDepthNow = 0;         // of the delivery that runs, 0 outside any
  size_t lw_iLinkNow = 0;           // its link, 0 when not traced
  std::vector<LoopLink> lw_allLinks;
  size_t lw_iFirstLink = 1;  // the number of lw_allLinks[0]: numbers go on, so an old one is never taken for a new
  size_t lw_ctUntraced = 0;  // depths beyond the loop depth left untraced: a long chain there did not come round
  BOOL lw_bCut = FALSE;
  void Forget() {
    lw_iFirstLink += lw_allLinks.size();
    lw_allLinks.clear();
    lw_ctUntraced = 0;
    lw_bCut = FALSE;
  }
} _lwLoops;

// A loop comes round within so many links of its chain; a chain traced so long without coming round is
// legitimate work, left untraced for as deep again.
constexpr size_t ctLoopLongest = 64;
constexpr size_t ctLinksTraced = 1024;

// The delivery of a queued event gets its depth and cause.
void NoteNext(const std::shared_ptr<CEntityEvent> &pee) {
  const QueuedDelete *pqd = std::get_deleter<QueuedDelete>(pee);
  _lwLoops.lw_qdNext = pqd != nullptr ? *pqd : QueuedDelete{0, 0};
}

// What a delivery sends is one deeper than it; the depth outside comes back also when the handler throws.
struct DepthScope {
  size_t ds_ctOldDepth, ds_iOldLink;
  DepthScope(size_t ctDepth, size_t iLink) : ds_ctOldDepth(_lwLoops.lw_ctDepthNow), ds_iOldLink(_lwLoops.lw_iLinkNow) {
    _lwLoops.lw_ctDepthNow = ctDepth;
    _lwLoops.lw_iLinkNow = iLink;
  }
  ~DepthScope() {
    _lwLoops.lw_ctDepthNow = ds_ctOldDepth;
    _lwLoops.lw_iLinkNow = ds_iOldLink;
  }
  DepthScope(const DepthScope &) = delete;
  DepthScope &operator=(const DepthScope &) = delete;
};

// The loop from link iFrom to link iLast along the causes: its entities in the order of their IDs, the
// first with the level line it was read from.
void WarnOfLoop(const CWorld &wo, INDEX iTick, size_t iFrom, size_t iLast) {
  const LoopWatch &lw = _lwLoops;
  std::vector<ULONG> aulLoop;
  for (size_t i = iLast;; i = lw.lw_allLinks[i - lw.lw_iFirstLink].ll_iCause) {
    const LoopLink &ll = lw.lw_allLinks[i - lw.lw_iFirstLink];
    for (const ULONG ulID : {ll.ll_ulSender, ll.ll_ulReceiver}) {
      if (ulID != 0 && std::find(aulLoop.begin(), aulLoop.end(), ulID) == aulLoop.end()) aulLoop.push_back(ulID);
    }
    if (i == iFrom) break;
  }
  std::sort(aulLoop.begin(), aulLoop.end());
  std::string strNames, strWhere;
  for (const ULONG ulID : aulLoop) {
    const CEntity *pen = wo.EntityFromID(ulID);
    char achName[160];
    snprintf(achName, sizeof(achName), "%s%u %s \"%s\"", strNames.empty() ? "" : ", ", (unsigned)ulID,
             pen != nullptr ? pen->GetClassName() : "(gone)", pen != nullptr ? pen->GetName().c_str() : "");
    strNames += achName;
    if (strWhere.empty() && pen != nullptr && pen->en_strLevelFile != nullptr) {
      strWhere = std::string(FileLine(pen->en_strLevelFile, pen->en_iLevelLine).str_String) + ": ";
    }
  }
  WarningMessage("%stick %d: a loop of events that never ends (%s); the rest of the loop's events are dropped\n",
                 strWhere.c_str(), (int)iTick, strNames.c_str());
}

// TRUE: the delivery is dropped. Otherwise iLink is its link (0: not traced).
BOOL LoopCut(const CWorld &wo, INDEX iTick, CEntity *penSender, CEntity *pen, const CEntityEvent &ee,
             const QueuedDelete &qd, size_t &iLink) {
  LoopWatch &lw = _lwLoops;
  if (lw.lw_bCut) return TRUE;
  const LoopLink ll{.ll_ulSender = penSender != nullptr ? penSender->en_ulID : 0,
                    .ll_ulReceiver = pen->en_ulID,
                    .ll_slCode = ee.ee_slEvent,
                    .ll_iCause = qd.qd_iCause};
  const auto Kept = [&](size_t i) { return i >= lw.lw_iFirstLink && i < lw.lw_iFirstLink + lw.lw_allLinks.size(); };
  size_t iBefore = qd.qd_iCause;
  for (size_t ct = 0; ct < ctLoopLongest && Kept(iBefore); ct++) {
    const LoopLink &llBefore = lw.lw_allLinks[iBefore - lw.lw_iFirstLink];
    if (llBefore.ll_ulSender == ll.ll_ulSender && llBefore.ll_ulReceiver == ll.ll_ulReceiver &&
        llBefore.ll_slCode == ll.ll_slCode) {
      WarnOfLoop(wo, iTick, iBefore, qd.qd_iCause);
      lw.lw_bCut = TRUE;
      return TRUE;
    }
    iBefore = llBefore.ll_iCause;
  }
  if (lw.lw_allLinks.size() >= ctLinksTraced) {
    lw.lw_iFirstLink += lw.lw_allLinks.size();
    lw.lw_allLinks.clear();
    lw.lw_ctUntraced = qd.qd_ctDepth;
    return FALSE;
  }
  iLink = lw.lw_iFirstLink + lw.lw_allLinks.size();
  lw.lw_allLinks.push_back(ll);
  return FALSE;
}
}  // namespace

std::shared_ptr<CEntityEvent> CWorld::QueuedCopy(const CEntityEvent &ee) {
  return std::shared_ptr<CEntityEvent>(ee.MakeCopy(), QueuedDelete{_lwLoops.lw_ctDepthNow + 1, _lwLoops.lw_iLinkNow},
                                       EventStorage<CEntityEvent>());
}

void CWorld::QueueEvent(CEntity *penSender, CEntity *penReceiver, const CEntityEvent &ee) {
  if (penReceiver == nullptr || penReceiver->IsDeleted()) return;
  wo_aqeEvents.push_back({penSender, penReceiver, QueuedCopy(ee)});
}

void CWorld::QueueEventInRange(CEntity *penSender, const CEntityEvent &ee, const FLOATaabbox3D &box) {
  wo_aqeEvents.push_back({.qe_penSender = penSender,
                          .qe_penReceiver = nullptr,
                          .qe_pee = QueuedCopy(ee),
                          .qe_bInRange = TRUE,
                          .qe_bWaiting = FALSE,
                          .qe_boxRange = box,
                          .qe_iFirst = 0,
                          .qe_iEnd = 0,
                          .qe_ulDestroyedBefore = wo_ulDestroyed});
  // Only what the cells answer can wait for them; an answer from the entities themselves is taken now.
  if (wo_piPositions.AnswersFromCells(wo_apenEntities, box)) {
    QueuedEvent &qe = wo_aqeEvents.back();
    qe.qe_bWaiting = TRUE;
    qe.qe_ulAsked = wo_piPositions.SearchWaits(this);
    wo_aiWaiting.push_back(wo_aqeEvents.size() - 1);
  } else {
    ListInRange(wo_aqeEvents.back());
  }
}

// Those listed were in the box when it was sent; they are skipped if destroyed since.
void CWorld::ListInRange(QueuedEvent &qe) {
  qe.qe_iFirst = wo_afoInRange.size();
  if (qe.qe_bWaiting) wo_piPositions.InBoxAsOf(wo_apenEntities, qe.qe_boxRange, qe.qe_ulAsked, wo_afoInRange);
  else wo_piPositions.InBox(wo_apenEntities, qe.qe_boxRange, wo_afoInRange);
  qe.qe_iEnd = wo_afoInRange.size();
  qe.qe_bWaiting = FALSE;
}

void CWorld::ListWaitingRanges() {
  for (size_t i : wo_aiWaiting) {
    if (i < wo_aqeEvents.size() && wo_aqeEvents[i].qe_bWaiting) ListInRange(wo_aqeEvents[i]);
  }
  wo_aiWaiting.clear();
  wo_piPositions.Forget();
}

// The receivers of one event sent in range, in turn. What they send is queued after them, as it would be
// after one entry for each. A delivery left by an error puts the receivers after it back at the front.
void CWorld::DeliverInRange(QueuedEvent &qe) {
  if (qe.qe_bWaiting) ListInRange(qe);
  size_t i = qe.qe_iFirst;
  const ULONG ulCleared = wo_ulQueueCleared;
  const CEntityEvent &ee = *qe.qe_pee;
  CRecorder &rec = *_pRecorder;
  // Every receiver's delivery carries what the queued copy does: it is read once.
  NoteNext(qe.qe_pee);
  const QueuedDelete qd = _lwLoops.lw_qdNext;
  _lwLoops.lw_qdNext = {0, 0};
  try {
    // Once the queue is cleared (the world emptied from a handler), the rest of the list has gone too.
    while (i < qe.qe_iEnd && wo_ulQueueCleared == ulCleared) {
      const CPositionIndex::Found fo = wo_afoInRange[i++];
      CEntity *pen = wo_apenEntities[(size_t)CPositionIndex::SlotOf(fo)];
      if (wo_ulDestroyed != qe.qe_ulDestroyedBefore && pen->IsDeleted()) continue;
      // Most of a crowd's receivers are markers and the like, which handle no event: the delivery to one
      // only counts, as Deliver would, and is read only by whoever lists the events.
      if (!CPositionIndex::HandlesOf(fo)) {
        if (!rec.rec_bEvents && !rec.rec_pEventSink) {
          rec.rec_ctEvents++;
          continue;
        }
        RecordDelivery(qe.qe_penSender.ep_pen, pen, ee, FALSE, _pRecorder->NextOrder());
        continue;
      }
      // The receiver needs no reference: what is destroyed stays until the queue is drained, and one
      // emptied out of the world meanwhile is kept by it (DestroyAll).
      _lwLoops.lw_qdNext = qd;
      wo_penInRange = pen;
      Deliver(qe.qe_penSender.ep_pen, pen, ee);
      wo_penInRange = nullptr;
      if (wo_penKeptInRange.ep_pen != nullptr) wo_penKeptInRange = nullptr;
    }
  } catch (...) {
    wo_penInRange = nullptr;
    wo_penKeptInRange = nullptr;
    if (i < qe.qe_iEnd && wo_ulQueueCleared == ulCleared) {
      // What waits is listed first: the queue's places move.
      ListWaitingRanges();
      qe.qe_iFirst = i;
      wo_aqeEvents.insert(wo_aqeEvents.begin() + (long)wo_iNextEvent, std::move(qe));
    }
    throw;
  }
  // The list is let go as soon as nothing after it needs the room.
  if (qe.qe_iEnd == wo_afoInRange.size() && wo_ulQueueCleared == ulCleared) wo_afoInRange.resize(qe.qe_iFirst);
}

// The caller holds the receiver (and the sender) for the time of the delivery.
void CWorld::Deliver(CEntity *penSender, CEntity *pen, const CEntityEvent &ee) {
  // What a queued event carries is taken now, before a handler queues more.
  const QueuedDelete qd = _lwLoops.lw_qdNext;
  _lwLoops.lw_qdNext = {0, 0};
  if (pen->IsDeleted()) return;  // none to destroyed entities
  size_t iLink = 0;
  if (qd.qd_ctDepth >= _ctEventLoopDepth + _lwLoops.lw_ctUntraced && LoopCut(*this, wo_iTick, penSender, pen, ee, qd, iLink)) {
    return;
  }
  // Only what is handled counts against the tick's most: an event only counted sends nothing on.
  wo_aulRecentReceivers[wo_ctDeliveredInTick++ % ctRecentReceivers] = pen->en_ulID;
  // Numbered before it is handled: what the handler does follows the event.
  const SQUAD sqOrder = _pRecorder->NextOrder();
  BOOL bHandled;
  {
    DepthScope ds(qd.qd_ctDepth, iLink);
    Step step(this);
    // What a class's own HandleEvent sends is sent by it, as from a state's handler.
    HandlerScope hs(this, pen);
    bHandled = pen->HandleEvent(ee);
  }
  RecordDelivery(penSender, pen, ee, bHandled, sqOrder);
}

void CWorld::RecordDelivery(CEntity *penSender, CEntity *pen, const CEntityEvent &ee, BOOL bHandled, SQUAD sqOrder) {
  CRecorder &rec = *_pRecorder;
  // Nobody reads the record: it is only counted.
  if (!rec.rec_bEvents && !rec.rec_pEventSink) {
    rec.rec_ctEvents++;
    return;
  }
  rec.RecordEvent({.iTick = wo_iTick,
                   .slSender = penSender ? (SLONG)penSender->en_ulID : -1,
                   .slReceiver = (SLONG)pen->en_ulID,
                   .slCode = ee.ee_slEvent,
                   .bHandled = bHandled,
                   .iValue = ee.RecordedValue(),
                   .ptiEvent = &typeid(ee),
                   .sqOrder = sqOrder});
}

// Once a tick has delivered its most, what is still queued is dropped, and so is whatever this tick
// sends after; the first time, a warning names the entities the last deliveries went to.
BOOL CWorld::EventsCut() {
  if (wo_ctDeliveredInTick < wo_ctMaxDeliveriesPerTick) return FALSE;
  if (!wo_bEventsCut) {
    wo_bEventsCut = TRUE;
    std::vector<ULONG> aulSeen;
    std::string strNames;
    for (size_t i = 0; i < ctRecentReceivers && i < wo_ctDeliveredInTick; i++) {
      const ULONG ulID = wo_aulRecentReceivers[(wo_ctDeliveredInTick - 1 - i) % ctRecentReceivers];
      if (std::find(aulSeen.begin(), aulSeen.end(), ulID) != aulSeen.end()) continue;
      aulSeen.push_back(ulID);
      const CEntity *pen = EntityFromID(ulID);
      char achName[160];
      snprintf(achName, sizeof(achName), "%s%u %s \"%s\"", strNames.empty() ? "" : ", ", (unsigned)ulID,
               pen != nullptr ? pen->GetClassName() : "(gone)", pen != nullptr ? pen->GetName().c_str() : "");
      strNames += achName;
    }
    WarningMessage("tick %d: %zu events handled, the most a tick delivers; the rest of the tick's events are "
                   "dropped (the last went to %s)\n", (int)wo_iTick, wo_ctMaxDeliveriesPerTick, strNames.c_str());
  }
  wo_iNextEvent = wo_aqeEvents.size();
  return TRUE;
}

// Delivers queued events in the order sent, until none is left, then frees what was destroyed.
void CWorld::Drain() {
  wo_bDraining = TRUE;
  try {
    while (wo_iNextEvent < wo_aqeEvents.size() || !wo_apenToDestroy.empty() || !wo_aidImpacts.empty()) {
      while (wo_iNextEvent < wo_aqeEvents.size()) {
        if (EventsCut()) break;
        // Moved out first: what the delivery sends may move the queue's storage.
        QueuedEvent qe = std::move(wo_aqeEvents[wo_iNextEvent++]);
        if (qe.qe_bInRange) DeliverInRange(qe);
        else {
          NoteNext(qe.qe_pee);
          Deliver(qe.qe_penSender.ep_pen, qe.qe_penReceiver.ep_pen, *qe.qe_pee);
        }
      }
      wo_aqeEvents.clear();
      wo_iNextEvent = 0;
      wo_afoInRange.clear();
      wo_aiWaiting.clear();
      wo_piPositions.Forget();
      std::vector<CEntity *> apen;
      apen.swap(wo_apenToDestroy);
      for (CEntity *pen : apen) {
        wo_apenEntities[(size_t)pen->en_iWorldSlot] = nullptr;
        wo_bHasHoles = TRUE;
        wo_ctHoles++;
        wo_mapIDs.Erase(pen->en_ulID);
        if (wo_pphWorld) wo_pphWorld->EntityRemoved(pen);
        wo_piPositions.Removed(pen);
        pen->ClearEntityPointers();
        pen->en_pwoWorld = nullptr;
        pen->RemReference();
      }
      DealImpacts();
    }
    // Nothing queued refers to a link any more.
    _lwLoops.Forget();
  } catch (...) {
    wo_bDraining = FALSE;
    _lwLoops.Forget();
    throw;
  }
  wo_bDraining = FALSE;
  // Between the steps of a tick the container closes its holes only once they are many: a fight destroys
  // something in most steps, and each closing renumbers every slot. A tick starts with none.
  if ((size_t)wo_ctHoles * 4 > wo_apenEntities.size()) CompactIfIdle();
}

// In the order of the moves. What they send is delivered in the same drain. An impact left by an error
// is dropped, as an event is; those after it wait for the next drain.
void CWorld::DealImpacts() {
  if (wo_aidImpacts.empty()) return;
  std::vector<ImpactDamage> aid;
  aid.swap(wo_aidImpacts);
  size_t i = 0;
  try {
    while (i < aid.size()) {
      const ImpactDamage &id = aid[i++];
      CEntity *pen = id.id_penMover.ep_pen;
      if (pen->IsDeleted()) continue;
      // What was hit may have gone since: the impact then has no inflictor.
      CEntity *penHit = id.id_penHit.ep_pen != nullptr && !id.id_penHit.ep_pen->IsDeleted() ? id.id_penHit.ep_pen : nullptr;
      pen->InflictDirectDamage(pen, penHit, DMT_IMPACT, id.id_fAmount, id.id_vPoint, id.id_vDirection);
    }
  } catch (...) {
    wo_aidImpacts.insert(wo_aidImpacts.begin(), std::make_move_iterator(aid.begin() + (long)i),
                         std::make_move_iterator(aid.end()));
    throw;
  }
  // The list keeps its storage for the next ones.
  aid.clear();
  if (wo_aidImpacts.empty()) wo_aidImpacts.swap(aid);
}

// Events waiting in the queue (left by an error) name their receivers by slot, so the slots stay.
void CWorld::CompactIfIdle() {
  if (!wo_bHasHoles || wo_ctIterating > 0 || wo_ctStepDepth > 0 || wo_iNextEvent < wo_aqeEvents.size()) return;
  // Those before the first hole keep their slots: in a big level, where what goes is mostly what came
  // last, only the few after it are written.
  const auto itFirstHole = std::find(wo_apenEntities.begin(), wo_apenEntities.end(), nullptr);
  const size_t iFirstHole = (size_t)(itFirstHole - wo_apenEntities.begin());
  wo_apenEntities.erase(std::remove(itFirstHole, wo_apenEntities.end(), nullptr), wo_apenEntities.end());
  for (size_t i = iFirstHole; i < wo_apenEntities.size(); i++) {
    wo_apenEntities[i]->en_iWorldSlot = (INDEX)i;
    wo_piPositions.SlotChanged(wo_apenEntities[i]);
  }
  wo_bHasHoles = FALSE;
  wo_ctHoles = 0;
  // The placed are named by their slots.
  if (wo_pphWorld) wo_pphWorld->pw_bAllPlaced = TRUE;
}

// The world's reference goes with the entity to the list and is given up when it leaves the container.
void CWorld::AddToDestroy(CEntity *pen) {
  wo_apenToDestroy.push_back(pen);
  wo_bMoversToSweep = TRUE;
}

// ---- timers

void CWorld::ScheduleTimer(CRationalEntity *pen) {
  // A timer already due fires in the next tick, never in the one that set it.
  TIME tmNow = _pTimer->CurrentTick();
  if (pen->en_timeTimer <= tmNow + TIMER_EPSILON) pen->en_timeTimer = tmNow + CTimer::TickQuantum;
  if (wo_ulNextTimerSeq == 0xFFFFFFFFu) RenumberTimers();
  pen->en_ulTimerSeq = wo_ulNextTimerSeq++;
  RestoreTimer(pen);
}

void CWorld::RenumberTimers() {
  std::vector<std::pair<ULONG, CRationalEntity *>> aPending;
  wo_mapTimers.ForEach([&](ULONG ulSeq, CRationalEntity *pen) { aPending.push_back({ulSeq, pen}); });
  std::sort(aPending.begin(), aPending.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  wo_mapTimers.clear();
  wo_aTimers = {};
  wo_ulNextTimerSeq = 1;
  for (const auto &[ulSeq, pen] : aPending) {
    pen->en_ulTimerSeq = wo_ulNextTimerSeq++;
    RestoreTimer(pen);
  }
}

void CWorld::RestoreTimer(CRationalEntity *pen) {
  wo_mapTimers.Set(pen->en_ulTimerSeq, pen);
  wo_aTimers.push({pen->en_timeTimer, pen->en_ulTimerSeq});
}

const CWorld::TimerEntry &CWorld::TimerQueue::top() const { return First(tq_aiHeap[0]); }

void CWorld::TimerQueue::push(const TimerEntry &te) {
  if (tq_iLastRun != SIZE_MAX) {
    Run &r = tq_arRuns[tq_iLastRun];
    // Joining the end of the run keeps its first timer, and so its place in the heap.
    if (r.r_ate.back().te_tmDue == te.te_tmDue && r.r_ate.back().te_ulSeq < te.te_ulSeq) {
      r.r_ate.push_back(te);
      return;
    }
  }
  size_t iRun;
  if (!tq_aiFree.empty()) {
    iRun = tq_aiFree.back();
    tq_aiFree.pop_back();
  } else {
    iRun = tq_arRuns.size();
    tq_arRuns.emplace_back();
  }
  tq_arRuns[iRun].r_ate.push_back(te);
  tq_iLastRun = iRun;
  size_t iSlot = tq_aiHeap.size();
  tq_aiHeap.push_back(iRun);
  while (iSlot > 0) {
    const size_t iParent = (iSlot - 1) / 2;
    if (!(First(tq_aiHeap[iParent]) > te)) break;
    tq_aiHeap[iSlot] = tq_aiHeap[iParent];
    iSlot = iParent;
  }
  tq_aiHeap[iSlot] = iRun;
}

void CWorld::TimerQueue::pop() {
  const size_t iRun = tq_aiHeap[0];
  Run &r = tq_arRuns[iRun];
  if (++r.r_iFirst < r.r_ate.size()) {
    // The run's next timer comes after the one taken: the run can only sink.
    SiftDown(0);
    return;
  }
  r.r_ate.clear();
  r.r_iFirst = 0;
  tq_aiFree.push_back(iRun);
  if (tq_iLastRun == iRun) tq_iLastRun = SIZE_MAX;
  tq_aiHeap[0] = tq_aiHeap.back();
  tq_aiHeap.pop_back();
  if (!tq_aiHeap.empty()) SiftDown(0);
}

void CWorld::TimerQueue::SiftDown(size_t iSlot) {
  const size_t ct = tq_aiHeap.size();
  const size_t iRun = tq_aiHeap[iSlot];
  const TimerEntry &te = First(iRun);
  for (;;) {
    size_t iChild = 2 * iSlot + 1;
    if (iChild >= ct) break;
    if (iChild + 1 < ct && First(tq_aiHeap[iChild]) > First(tq_aiHeap[iChild + 1])) iChild++;
    if (!(te > First(tq_aiHeap[iChild]))) break;
    tq_aiHeap[iSlot] = tq_aiHeap[iChild];
    iSlot = iChild;
  }
  tq_aiHeap[iSlot] = iRun;
}

void CWorld::CancelTimer(CRationalEntity *pen) {
  if (pen->en_ulTimerSeq != 0 && wo_mapTimers.Find(pen->en_ulTimerSeq) == pen) wo_mapTimers.Erase(pen->en_ulTimerSeq);
  pen->en_ulTimerSeq = 0;
}

template <class T> T *CWorld::NumberTable<T>::Find(ULONG ul) const {
  if (nt_ct == 0 || ul == 0) return nullptr;
  for (size_t i = Home(ul);; i = (i + 1) & Mask()) {
    const Slot &s = nt_aSlots[i];
    if (s.s_ul == ul) return s.s_p;
    if (s.s_ul == 0) return nullptr;
  }
}

template <class T> void CWorld::NumberTable<T>::Rehash(size_t ctSlots) {
  std::vector<Slot> aOld(ctSlots);
  aOld.swap(nt_aSlots);
  nt_ct = 0;
  for (const Slot &s : aOld) if (s.s_ul != 0) Set(s.s_ul, s.s_p);
}

template <class T> void CWorld::NumberTable<T>::Reserve(size_t ct) {
  size_t ctSlots = std::max<size_t>(16, nt_aSlots.size());
  while (ctSlots < 2 * ct) ctSlots *= 2;
  if (ctSlots > nt_aSlots.size()) Rehash(ctSlots);
}

// Number 0 is no one's (a damaged save may name it; the load then fails on it).
template <class T> void CWorld::NumberTable<T>::Set(ULONG ul, T *p) {
  if (ul == 0) return;
  if (2 * (nt_ct + 1) > nt_aSlots.size()) Rehash(std::max<size_t>(16, 2 * nt_aSlots.size()));
  size_t i = Home(ul);
  while (nt_aSlots[i].s_ul != 0 && nt_aSlots[i].s_ul != ul) i = (i + 1) & Mask();
  if (nt_aSlots[i].s_ul == 0) nt_ct++;
  nt_aSlots[i] = {ul, p};
}

// The slots after the freed one that were pushed past it move back, so a search never stops early.
template <class T> void CWorld::NumberTable<T>::Erase(ULONG ul) {
  if (nt_ct == 0 || ul == 0) return;
  size_t i = Home(ul);
  while (nt_aSlots[i].s_ul != ul) {
    if (nt_aSlots[i].s_ul == 0) return;
    i = (i + 1) & Mask();
  }
  for (size_t j = (i + 1) & Mask(); nt_aSlots[j].s_ul != 0; j = (j + 1) & Mask()) {
    const size_t iHome = Home(nt_aSlots[j].s_ul);
    // The entry at j may fill the hole at i when its home is not cyclically within (i, j].
    const bool bStays = i <= j ? (i < iHome && iHome <= j) : (i < iHome || iHome <= j);
    if (bStays) continue;
    nt_aSlots[i] = nt_aSlots[j];
    i = j;
  }
  nt_aSlots[i] = Slot();
  nt_ct--;
}

template <class T> void CWorld::NumberTable<T>::clear() {
  nt_aSlots.clear();
  nt_ct = 0;
}

template class CWorld::NumberTable<CEntity>;
template class CWorld::NumberTable<CRationalEntity>;

// ---- entities

void CWorld::AddEntity(CEntity *pen, ULONG ulID) {
  pen->en_pwoWorld = this;
  pen->en_ulID = ulID;
  pen->AddReference();
  pen->en_iWorldSlot = (INDEX)wo_apenEntities.size();
  wo_apenEntities.push_back(pen);
  wo_piPositions.Moved(pen);
  wo_mapIDs.Set(ulID, pen);
  if (ulID >= wo_ulNextID) wo_ulNextID = ulID + 1;
  if (wo_pphWorld) wo_pphWorld->NotePlaced(pen);
}

CEntity *CWorld::CreateEntity(const CPlacement3D &pl, CDLLEntityClass *pdec) {
  if (wo_ulNextID > LastEntityID) FatalError("the world has given out every entity ID (up to %u)", (unsigned)LastEntityID);
  CEntity *pen = pdec->dec_New();
  pen->en_pdecClass = pdec;
  pen->en_pcrClass = _pClassLibrary->RuntimeOf(pdec);
  ULONG ulID = wo_ulNextID;
  AddEntity(pen, ulID);
  // Each entity's random stream follows from the world's seed and its ID.
  ULONG ulSeed = (wo_ulSeed ^ 0x9E3779B9u) * 2654435761u + ulID * 40503u;
  pen->en_ulRandomSeed = ulSeed != 0 ? ulSeed : 1;
  pen->SetPlacement(pl);
  pen->en_plLastPlacement = pl;
  pen->SetDefaultProperties();
  _pRecorder->rec_aeCreated.push_back({wo_iTick, (SLONG)ulID, CTString(pen->GetClassName()),
                                       wo_penCurrentHandler != nullptr ? (SLONG)wo_penCurrentHandler->en_ulID : -1, CTString(),
                                       _pRecorder->NextOrder()});
  // What a level entity makes (a spawner's enemy, a launcher's projectile) comes from its level line.
  if (wo_penCurrentHandler != nullptr) {
    pen->en_strLevelFile = wo_penCurrentHandler->en_strLevelFile;
    pen->en_iLevelLine = wo_penCurrentHandler->en_iLevelLine;
  }
  return pen;
}

CEntity *CWorld::CreateEntity_t(const CPlacement3D &pl, const CTFileName &fnmClass) {
  CDLLEntityClass *pdec = _pClassLibrary->LoadClass_t(fnmClass);
  return CreateEntity(pl, pdec);
}

CEntity *CWorld::CopyEntityInWorld(CEntity &enOriginal, const CPlacement3D &plOtherEntity, BOOL bWithDescendants) {
  CEntity *pen = CreateEntity(plOtherEntity, enOriginal.en_pdecClass);
  pen->Copy(enOriginal, 0);
  pen->SetPlacement(plOtherEntity);
  pen->en_plLastPlacement = plOtherEntity;
  if (CRationalEntity *pren = dynamic_cast<CRationalEntity *>(pen)) {
    auto *prenOrig = static_cast<CRationalEntity *>(&enOriginal);
    pren->en_stslStateStack = prenOrig->en_stslStateStack;
    if (prenOrig->en_timeTimer >= 0) pren->SetTimerAt(prenOrig->en_timeTimer);
  }
  if (bWithDescendants) {
    for (CEntity *penChild : std::vector<CEntity *>(enOriginal.en_apenChildren)) {
      CPlacement3D plChild = penChild->GetPlacement();
      plChild.AbsoluteToRelative(enOriginal.GetPlacement());
      plChild.RelativeToAbsolute(plOtherEntity);
      CEntity *penCopy = CopyEntityInWorld(*penChild, plChild, TRUE);
      penCopy->SetParent(pen);
    }
  }
  return pen;
}

INDEX CWorld::EntityCount() const {
  INDEX ct = 0;
  for (CEntity *pen : wo_apenEntities) if (pen != nullptr && !pen->IsDeleted()) ct++;
  return ct;
}

CEntity *CWorld::EntityFromID(ULONG ulID) const {
  CEntity *pen = wo_mapIDs.Find(ulID);
  return pen == nullptr || pen->IsDeleted() ? nullptr : pen;
}

CEntity *CWorld::EntityWithName(const CTString &strName, INDEX iOccurrence) {
  INDEX ctSeen = 0;
  for (CEntity *pen : wo_apenEntities) {
    if (pen == nullptr || pen->IsDeleted() || pen->GetName() != strName) continue;
    if (ctSeen == iOccurrence) return pen;
    ctSeen++;
  }
  return nullptr;
}

void CWorld::FindEntitiesInBox(const FLOATaabbox3D &box, std::vector<CEntity *> &apen) {
  wo_afoScratch.clear();
  wo_piPositions.InBox(wo_apenEntities, box, wo_afoScratch);
  for (CPositionIndex::Found fo : wo_afoScratch) apen.push_back(wo_apenEntities[(size_t)CPositionIndex::SlotOf(fo)]);
}

void CWorld::FindEntitiesNear(const FLOAT3D &vCentre, FLOAT fRange, std::vector<CEntity *> &apen) {
  PhysicsOf(this).EntitiesNear(vCentre, fRange, apen);
}

void CWorld::FindEntitiesTouching(const FLOATaabbox3D &box, std::vector<CEntity *> &apen) {
  apen.clear();
  PhysicsOf(this).EntitiesInBox(box, apen);
}

void CWorld::FindEntitiesTouching(const FLOATaabbox3D &box, std::vector<CEntity *> &apen, const char *strClass) {
  apen.clear();
  PhysicsOf(this).EntitiesInBox(box, apen, {.bq_strClass = strClass});
}

void CWorld::AddMover(CMovableEntity *pen) { wo_apenMovers.push_back(pen); }

// ---- the tick

namespace {
// A pass over thousands of movers waits on memory for each one unless the ones a few places ahead are
// asked for while it works.
constexpr size_t MoverLookAhead = 8;
// A placement is compared and copied as its bytes.
static_assert(std::is_trivially_copyable_v<CPlacement3D>);
// The first line of an entity: its class's table, its flags and its reference count.
inline void PrefetchEntityHead(const CEntity *pen) { __builtin_prefetch(pen); }
// Every cache line of [pvFrom, pvTo).
inline void PrefetchRange(const void *pvFrom, const void *pvTo) {
  const uintptr_t uTo = reinterpret_cast<uintptr_t>(pvTo);
  for (uintptr_t u = reinterpret_cast<uintptr_t>(pvFrom) & ~(uintptr_t)63; u < uTo; u += 64) {
    __builtin_prefetch(reinterpret_cast<const void *>(u));
  }
}
// What every move reads of a mover, at rest or not: the head with the placements, the link and the
// turn, the sectors, and the movement state up to the knobs.
inline void PrefetchMoverState(const CMovableEntity *pen) {
  PrefetchRange(pen, &pen->en_aboxCollision);
  PrefetchRange(&pen->en_apbscSectors, &pen->en_apbscSectors + 1);
  PrefetchRange(&pen->en_vDesiredTranslationRelative, &pen->en_mkKnobs + 1);
}
}  // namespace

void CWorld::RunTick() {
  MakeCurrent();
  if (wo_iTick >= LastTick) FatalError("the world has run its last tick (%d)", (int)LastTick);
  wo_iTick++;
  _pTimer->tm_iTick = wo_iTick;
  _pTimer->tm_tmRealTime += CTimer::TickQuantum;
  wo_ctDeliveredInTick = 0;
  wo_bEventsCut = FALSE;
  const TIME tmNow = _pTimer->CurrentTick();

  PhysicsOf(this).KeepLastPlacements();
  CompactIfIdle();

  // Players act first, each with this tick's action and its slot's latency.
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
    CEntity *pen = _pNetwork->GetPlayerEntity(i);
    if (pen == nullptr || pen->en_pwoWorld != this) continue;
    if (CPlayerEntity *ppl = dynamic_cast<CPlayerEntity *>(pen)) {
      Step step(this);
      ppl->ApplyAction(_pNetwork->GetPlayerAction(i), _pNetwork->GetPlayerLatency(i));
    }
  }

  // Timers due by now, earliest first; each one's consequences are delivered before the next.
  while (!wo_aTimers.empty() && wo_aTimers.top().te_tmDue <= tmNow + TIMER_EPSILON) {
    TimerEntry te = wo_aTimers.top();
    wo_aTimers.pop();
    CRationalEntity *pen = wo_mapTimers.Find(te.te_ulSeq);
    if (pen == nullptr || pen->IsDeleted()) continue;
    wo_mapTimers.Erase(te.te_ulSeq);
    pen->en_ulTimerSeq = 0;
    pen->en_timeTimer = -1;
    const CEntityPointer penHold = pen;
    {
      Step step(this);
      Deliver(nullptr, pen, ETimer());
    }
  }

  // Moving phases, players last. Boxes that changed without a word are caught up first.
  PhysicsOf(this).RefreshAll();
  // The movers of this tick are those listed when it starts, players last. The list holds each of them
  // until the sweep at the end, so one destroyed during a pass stays reachable (only the host empties the
  // list, between ticks); movers only join it during a tick, and may move its storage, so it is read by index.
  std::vector<CMovableEntity *> &apenMovers = wo_apenTickMovers, &apenPlayers = wo_apenTickPlayers;
  apenMovers.clear();
  apenPlayers.clear();
  const size_t ctListed = wo_apenMovers.size();
  {
    Step step(this);
    // Whether one is deleted or a player does not change before its turn comes, so the list is made as
    // they go; players go after all the others.
    for (size_t i = 0; i < ctListed; i++) {
      if (i + MoverLookAhead < ctListed) PrefetchEntityHead(wo_apenMovers[i + MoverLookAhead].ep_pen);
      CEntity *pen = wo_apenMovers[i].ep_pen;
      if (pen == nullptr || pen->IsDeleted()) continue;
      CMovableEntity *pmen = static_cast<CMovableEntity *>(pen);
      if (IsPlayerMover(pen)) {
        apenPlayers.push_back(pmen);
        continue;
      }
      apenMovers.push_back(pmen);
      pmen->PreMoving();
    }
    for (CMovableEntity *pmen : apenPlayers) {
      apenMovers.push_back(pmen);
      if (!pmen->IsDeleted()) pmen->PreMoving();
    }
  }
  if (!apenMovers.empty()) {
    const size_t ct = apenMovers.size();
    {
      Step step(this);
      for (size_t i = 0; i < ct; i++) {
        // A mover is many cache lines of state: those every move reads of the one after next come in while
        // this one moves, and the next one's index entry, which its own lines point to.
        if (i + 2 < ct) PrefetchMoverState(apenMovers[i + 2]);
        if (i + 1 < ct) {
          const CMovableEntity *penNext = apenMovers[i + 1];
          if (const CPhysicsLink *ppl = penNext->en_pplLink) {
            __builtin_prefetch(ppl);
            __builtin_prefetch(&ppl->pl_bOwnKnown);
          }
          // One that goes or turns reads the rest of its movement state as well.
          if (!(penNext->en_vCurrentTranslationAbsolute == FLOAT3D(0, 0, 0)) ||
              !(penNext->en_vDesiredTranslationRelative == FLOAT3D(0, 0, 0)) ||
              !(penNext->en_aDesiredRotationRelative == ANGLE3D(0, 0, 0))) {
            PrefetchRange(&penNext->en_mkKnobs + 1, penNext + 1);
          }
        }
        if (!apenMovers[i]->IsDeleted()) apenMovers[i]->DoMoving();
      }
    }
    {
      Step step(this);
      for (size_t i = 0; i < ct; i++) {
        if (i + MoverLookAhead < ct) {
          PrefetchEntityHead(apenMovers[i + MoverLookAhead]);
          __builtin_prefetch(&apenMovers[i + MoverLookAhead]->en_mkKnobs);
        }
        if (!apenMovers[i]->IsDeleted()) apenMovers[i]->PostMoving();
      }
    }
    // Entities that keep their last positions get the new one when they moved.
    for (size_t i = 0; i < ct; i++) {
      if (i + MoverLookAhead < ct) __builtin_prefetch(&apenMovers[i + MoverLookAhead]->en_plpLastPositions);
      CMovableEntity *pen = apenMovers[i];
      CLastPositions *plp = pen->en_plpLastPositions;
      if (plp == nullptr || pen->IsDeleted()) continue;
      if (plp->GetCount() == 0 || !(plp->GetPosition(0) == pen->en_plPlacement.pl_PositionVector)) {
        plp->AddPosition(pen->en_plPlacement.pl_PositionVector);
      }
    }
  }
  if (wo_bMoversToSweep) {
    wo_bMoversToSweep = FALSE;
    wo_apenMovers.erase(std::remove_if(wo_apenMovers.begin(), wo_apenMovers.end(),
                                       [](const CEntityPointer &pen) { return pen.ep_pen->IsDeleted(); }),
                        wo_apenMovers.end());
  }

  {
    Step step(this);
    _pClassLibrary->CallWorldFrameHooks(this);
  }
}
