#pragma once
// A world: its entities in creation order, the tick, the event queue and the timers, save and load.
#include <Engine/Entities/Entity.h>
#include <Engine/Physics/Brush.h>
#include <Engine/Physics/CastRay.h>
#include <Engine/World/PositionIndex.h>
#include <Engine/World/Timer.h>
#include <Engine/World/WorldTables.h>
#include <memory>
#include <unordered_map>

struct CRecordedWarning;

class CPhysicsWorld;

// The module and the host see a world through the public part; what the engine's own steps keep
// (the event queue, the timers, the loading flag, the physics) is private to the engine's classes.
class ENGINE_API CWorld {
public:
  CWorld();
  ~CWorld();
  CWorld(const CWorld &) = delete;
  CWorld &operator=(const CWorld &) = delete;

  // How far a world goes: the last tick it runs (about 620 days of game time, so that a tick plus a run
  // of ticks stays within an INDEX), and the highest entity ID it gives (saves and the recorder write
  // IDs as signed 32-bit numbers, -1 for none). A save beyond them is refused; a world that reaches them
  // stops with a fatal error rather than wrap.
  static constexpr INDEX LastTick = 1 << 30;
  static constexpr ULONG LastEntityID = 0x7FFFFFFF;

  // Creating entities. The new entity has its defaults set and is not yet initialised.
  CEntity *CreateEntity(const CPlacement3D &pl, CDLLEntityClass *pdec);
  CEntity *CreateEntity_t(const CPlacement3D &pl, const CTFileName &fnmClass);
  // A running copy with equal properties and state.
  CEntity *CopyEntityInWorld(CEntity &enOriginal, const CPlacement3D &plOtherEntity, BOOL bWithDescendants = TRUE);

  // Entities in creation order; slots of destroyed entities are skipped, new entities are visited too.
  template <class F> void ForEachEntity(F fn) {
    wo_ctIterating++;
    for (size_t i = 0; i < wo_apenEntities.size(); i++) {
      CEntity *pen = wo_apenEntities[i];
      if (pen != nullptr && !pen->IsDeleted()) fn(pen);
    }
    wo_ctIterating--;
    CompactIfIdle();
  }
  INDEX EntityCount() const;
  CEntity *EntityFromID(ULONG ulID) const;
  CEntity *EntityWithName(const CTString &strName, INDEX iOccurrence = 0);
  void FindEntitiesInBox(const FLOATaabbox3D &box, std::vector<CEntity *> &apen);
  // Appends every entity whose position lies within fRange of vCentre, in ID order, found through the
  // spatial index (the cost follows what is near). Brushes drawn as brushes are filed by their solids
  // and are not among them.
  void FindEntitiesNear(const FLOAT3D &vCentre, FLOAT fRange, std::vector<CEntity *> &apen);
  // The entities whose boxes (a brush: its solids) touch the box, in ID order, found through the spatial
  // index: what CBrushSector::FindEntities gives for a sector's box, for a box of one's own. apen is
  // emptied first.
  void FindEntitiesTouching(const FLOATaabbox3D &box, std::vector<CEntity *> &apen);
  // Those of one class only (the record's name, as IsOfClass), tested before they enter the result.
  void FindEntitiesTouching(const FLOATaabbox3D &box, std::vector<CEntity *> &apen, const char *strClass);

  // Runs one tick: players' actions, then timers and events in time order, then the moving phases.
  void RunTick();
  void RunTicks(INDEX ct) { for (INDEX i = 0; i < ct; i++) RunTick(); }
  // The first entity the ray meets (Engine/Physics); ContinueCast goes on beyond the last hit.
  void CastRay(CCastRay &cr);
  void ContinueCast(CCastRay &cr);

  // The single background-viewer slot: the last one registered wins.
  CEntity *GetBackgroundViewer() const { return wo_penBackgroundViewer.ep_pen; }
  void SetBackgroundViewer(CEntity *pen) { wo_penBackgroundViewer = pen; }
  // The world's title and the level file it was loaded from, as the level reader or a save sets them.
  const CTString &GetName() const { return wo_strName; }
  void SetName(const CTString &strName) { wo_strName = strName; }
  const CTFileName &GetFileName() const { return wo_fnmFileName; }
  void SetFileName(const CTFileName &fnmFile) { wo_fnmFileName = fnmFile; }
  // Seeds the random streams of entities created from now on.
  ULONG GetSeed() const { return wo_ulSeed; }
  void SetSeed(ULONG ulSeed) { wo_ulSeed = ulSeed; }
  // The tables of texture animations, blendings, surfaces, contents and environments: the game fills
  // them at world init and animates them each frame.
  CWorldTables &GetTables() { return wo_wtTables; }
  const CWorldTables &GetTables() const { return wo_wtTables; }
  // TRUE while a saved world's entities are read: placements are restored as saved, nothing reacts.
  BOOL IsReadingEntities() const { return wo_bReadingEntities; }

  // Makes this world the one the timer and the network object refer to.
  void MakeCurrent();

  // Changes to another level in place: the level file is loaded first (a bad one throws and changes
  // nothing), then the entities flagged ENF_NOTIFYLEVELCHANGE get EPreLevelChange, the entities flagged
  // ENF_CROSSESLEVELS leave with their state, the old level ends, the new one takes its place, the
  // carried entities join it with their IDs (the new level's are numbered after every ID of the old
  // one) and their player slots, and every entity flagged ENF_NOTIFYLEVELCHANGE gets EPostLevelChange. Pointers of a carried
  // entity to entities left behind become none. Game time goes on.
  void ChangeLevel_t(const CTFileName &fnmLevel, INDEX iUserData);

  // Save and load through the class tables; load replaces everything in this world.
  void Save_t(CTStream &strm);
  void Load_t(CTStream &strm);

  // Engine steps. Events sent inside a step wait until the outermost step has returned; a test holds
  // one to see what an action sends delivered after it, as the tick does.
  // Written here, so that the steps of a crowd's millions of deliveries cost a count each.
  struct Step {
    CWorld *s_pwo;
    int s_ctUncaught;  // errors already on their way out when the outermost step began
    explicit Step(CWorld *pwo) : s_pwo(pwo), s_ctUncaught(0) {
      if (s_pwo != nullptr && s_pwo->wo_ctStepDepth++ == 0 && !s_pwo->wo_bDraining) s_ctUncaught = s_pwo->UncaughtNow();
    }
    ~Step() noexcept(false) {
      if (s_pwo == nullptr) return;
      if (--s_pwo->wo_ctStepDepth != 0 || s_pwo->wo_bDraining) return;
      s_pwo->EndOutermostStep(s_ctUncaught);
    }
  };

private:
  friend class CEntity;
  friend class CRationalEntity;
  friend class CMovableEntity;
  friend class CPhysicsWorld;
  friend class CPositionIndex;
  friend CPhysicsWorld &PhysicsOf(CWorld *pwo);

  CTString wo_strName;
  CTFileName wo_fnmFileName;
  CEntityPointer wo_penBackgroundViewer;
  CWorldTables wo_wtTables;
  BOOL wo_bWorldInitDone = FALSE;
  ULONG wo_ulSeed = 0;

  void QueueEvent(CEntity *penSender, CEntity *penReceiver, const CEntityEvent &ee);
  // One copy of an event for every entity whose position lies in the box (SendEventInRange), queued as one
  // entry: a crowd's sounds reach millions of receivers in a tick. Handlers only read the copy.
  void QueueEventInRange(CEntity *penSender, const CEntityEvent &ee, const FLOATaabbox3D &box);
  // Lists the receivers of every queued event sent in range that waits (the index is about to be made
  // again, or the queue's places to move).
  void ListWaitingRanges();
  // Only the outermost step delivers, so only it asks how many errors are on their way out: asking
  // costs a lookup of the thread's exception state.
  static int UncaughtNow();
  void EndOutermostStep(int ctUncaught);
  static std::shared_ptr<CEntityEvent> QueuedCopy(const CEntityEvent &ee);
  void ScheduleTimer(CRationalEntity *pen);
  void CancelTimer(CRationalEntity *pen);
  // Numbers the pending timers 1, 2, ... in their order, before the sequence would wrap onto one.
  void RenumberTimers();
  // Arms a timer read from a save, keeping its order among timers due at one time.
  void RestoreTimer(CRationalEntity *pen);
  void AddToDestroy(CEntity *pen);
  void AddMover(CMovableEntity *pen);
  // The entity whose handler runs now (the sender of what it sends), or nullptr.
  CEntity *wo_penCurrentHandler = nullptr;
  // Where a warning given now comes from: the current world's current handler (Engine/Base/Errors.cpp).
  friend void NoteWarningSource(CRecordedWarning &rw);
  // Makes an entity the current handler while it lasts; the one before comes back also when the handler
  // throws, so that no destroyed entity stays the current one.
  struct HandlerScope {
    CWorld *hs_pwo;
    CEntity *hs_penOld;
    HandlerScope(CWorld *pwo, CEntity *pen) : hs_pwo(pwo), hs_penOld(pwo != nullptr ? pwo->wo_penCurrentHandler : nullptr) {
      if (pwo != nullptr) pwo->wo_penCurrentHandler = pen;
    }
    ~HandlerScope() {
      if (hs_pwo != nullptr) hs_pwo->wo_penCurrentHandler = hs_penOld;
    }
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;
  };
  // The spatial index and collision state (Engine/Physics), made when first needed.
  std::unique_ptr<CPhysicsWorld> wo_pphWorld;
  BOOL wo_bReadingEntities = FALSE;

  struct QueuedEvent {
    CEntityPointer qe_penSender;
    CEntityPointer qe_penReceiver;  // none for an event sent in range
    std::shared_ptr<CEntityEvent> qe_pee;
    // An event sent in range goes to wo_afoInRange[qe_iFirst, qe_iEnd) in turn, by their slots in the
    // container (which stay while anything is queued: the container closes its holes only when the
    // queue is empty); those were alive when it was sent, and none can have gone while the world's count
    // of destroyed entities stays as it was then. Its receivers are listed when it is delivered, from the
    // index of positions as it stood in the moment qe_ulAsked: a crowd's shouts would otherwise list
    // millions while they wait.
    BOOL qe_bInRange = FALSE;
    BOOL qe_bWaiting = FALSE;
    FLOATaabbox3D qe_boxRange = {};
    size_t qe_iFirst = 0, qe_iEnd = 0;
    ULONG qe_ulDestroyedBefore = 0;
    ULONG qe_ulAsked = 0;
  };
  // Timers are found again by their sequence number, so a stale entry never touches a freed entity.
  struct TimerEntry {
    TIME te_tmDue;
    ULONG te_ulSeq;
    bool operator>(const TimerEntry &o) const {
      return te_tmDue > o.te_tmDue || (te_tmDue == o.te_tmDue && te_ulSeq > o.te_ulSeq);
    }
  };
  // The timers, earliest (then first set) first. Timers set one after another for one time, as a tick
  // sets them, share a run in order set; the heap orders the runs by their first timer, so taking the
  // earliest timer mostly just moves on in its run.
  class TimerQueue {
  public:
    bool empty() const { return tq_aiHeap.empty(); }
    const TimerEntry &top() const;
    void push(const TimerEntry &te);
    void pop();

  private:
    struct Run {
      std::vector<TimerEntry> r_ate;
      size_t r_iFirst = 0;
    };
    std::vector<Run> tq_arRuns;
    std::vector<size_t> tq_aiFree;  // runs that are over, kept with their storage
    std::vector<size_t> tq_aiHeap;  // the runs that hold timers, by their first timer
    size_t tq_iLastRun = SIZE_MAX;   // the run the last timer joined, while it holds timers
    const TimerEntry &First(size_t iRun) const { return tq_arRuns[iRun].r_ate[tq_arRuns[iRun].r_iFirst]; }
    void SiftDown(size_t iSlot);
  };

  // Whose a number is (a pending timer's, an entity's ID): found, set and taken in place, without
  // allocating for each. Number 0 is nobody's.
  template <class T> class NumberTable {
  public:
    T *Find(ULONG ul) const;
    void Set(ULONG ul, T *p);
    void Erase(ULONG ul);
    void clear();
    // Room for so many numbers without growing.
    void Reserve(size_t ct);
    void swap(NumberTable &other) noexcept { nt_aSlots.swap(other.nt_aSlots), std::swap(nt_ct, other.nt_ct); }
    template <class F> void ForEach(F f) const {
      for (const Slot &s : nt_aSlots) if (s.s_ul != 0) f(s.s_ul, s.s_p);
    }

  private:
    struct Slot {
      ULONG s_ul = 0;  // 0: free
      T *s_p = nullptr;
    };
    std::vector<Slot> nt_aSlots;  // a power of two of them, at most half taken
    size_t nt_ct = 0;
    size_t Mask() const { return nt_aSlots.size() - 1; }
    // Numbers are given out one after another: taken as they are, they would stand in one long row of
    // slots that every removal walks. Scattered, the rows stay short.
    size_t Home(ULONG ul) const { return (size_t)((ul * 0x9E3779B97F4A7C15ull) >> 32) & Mask(); }
    void Rehash(size_t ctSlots);
  };
  using TimerOwners = NumberTable<CRationalEntity>;

  // The damage a move deals the mover for what it ran into. It waits until the events of the step are
  // delivered, so the mover has handled its touch first, and a touch that ends it spares it the impact.
  struct ImpactDamage {
    CEntityPointer id_penMover;
    CEntityPointer id_penHit;
    FLOAT id_fAmount;
    FLOAT3D id_vPoint;
    FLOAT3D id_vDirection;
  };
  std::vector<ImpactDamage> wo_aidImpacts;
  void QueueImpact(const ImpactDamage &id) { wo_aidImpacts.push_back(id); }
  void DealImpacts();

  void Drain();
  void Deliver(CEntity *penSender, CEntity *penReceiver, const CEntityEvent &ee);
  void CompactIfIdle();
  void AddEntity(CEntity *pen, ULONG ulID);
  // Silent teardown frees entities without ending them: a world that failed to load never ran.
  void DestroyAll(BOOL bSilent = FALSE);
  BOOL wo_bSilentTeardown = FALSE;
  void TakeFrom(CWorld &woOther);
  static ULONG MaxEntityID(const std::vector<CEntity *> &apen);
  static void CheckTimer_t(CWorld &wo, CEntity *pen, CTStream &strm);

  std::vector<CEntity *> wo_apenEntities;
  NumberTable<CEntity> wo_mapIDs;
  ULONG wo_ulNextID = 1;
  ULONG wo_ulNextTimerSeq = 1;
  INDEX wo_ctStepDepth = 0;
  INDEX wo_ctIterating = 0;
  BOOL wo_bHasHoles = FALSE;
  INDEX wo_ctHoles = 0;
  BOOL wo_bDraining = FALSE;
  // First in, first out: delivery reads on from wo_iNextEvent, and the drained queue keeps its storage.
  std::vector<QueuedEvent> wo_aqeEvents;
  size_t wo_iNextEvent = 0;
  // The receivers of the queued events sent in range. They hold no reference: an entity leaves the world
  // only once the queue is empty, and the list is emptied only with it.
  CPositionIndex::FoundList wo_afoInRange;
  CPositionIndex::FoundList wo_afoScratch;
  std::vector<size_t> wo_aiWaiting;  // the queue's events sent in range whose receivers are not listed yet
  // The receiver of the delivery in range that runs, which holds no reference of its own: a world
  // emptied from its handler keeps it (wo_penKeptInRange) until the handler is over.
  CEntity *wo_penInRange = nullptr;
  CEntityPointer wo_penKeptInRange;
  void ListInRange(QueuedEvent &qe);
  ULONG wo_ulDestroyed = 0;  // entities destroyed, ever
  CPositionIndex wo_piPositions;
  ULONG wo_ulQueueCleared = 0;  // counts the clearings of the queue outside its drain
  void DeliverInRange(QueuedEvent &qe);
  // sqOrder: the recorder's number for the delivery, taken as it began.
  void RecordDelivery(CEntity *penSender, CEntity *pen, const CEntityEvent &ee, BOOL bHandled, SQUAD sqOrder);
  // A chain of events that never ends would hold the tick for ever: past this many events handled in
  // one tick the rest of its events are dropped, with a warning naming the entities of the chain. A
  // crowd of 10,000 fighting handles about two million a tick.
  static constexpr size_t ctRecentReceivers = 8;
  ULONG wo_aulRecentReceivers[ctRecentReceivers] = {};
  size_t wo_ctDeliveredInTick = 0;
  BOOL wo_bEventsCut = FALSE;
  BOOL EventsCut();
  TimerQueue wo_aTimers;
  TimerOwners wo_mapTimers;
  std::vector<CEntity *> wo_apenToDestroy;
  // Every mover, held for as long as it is listed; a tick takes out the deleted ones only when
  // something was marked deleted since the list was last swept.
  std::vector<CEntityPointer> wo_apenMovers;
  // The movers of the tick running, players last, and the players among them: kept from tick to tick
  // so that a tick allocates nothing for them.
  std::vector<CMovableEntity *> wo_apenTickMovers, wo_apenTickPlayers;
  BOOL wo_bMoversToSweep = FALSE;
  INDEX wo_iTick = 0;

public:
  size_t wo_ctMaxDeliveriesPerTick = DefaultMaxDeliveriesPerTick;
  static constexpr size_t DefaultMaxDeliveriesPerTick = 1 << 24;
};

// The world that runs now (the host's or a test's).
ENGINE_API extern CWorld *_pwoCurrentWorld;
