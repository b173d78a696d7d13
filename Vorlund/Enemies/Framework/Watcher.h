#pragma once
// The watcher: an invisible entity that looks out for players on behalf of one enemy. It finds the
// closest live, visible player at a period that grows with that player's distance, starts and stops its
// enemy as that distance crosses the activity threshold, reports players the enemy senses or sees, and
// answers whether another player would be the better target.
#include <Vorlund/Common/Global.h>

class CEnemyBase;

// Starts a watcher for its enemy.
class VL_API EWatcherInit : public TEntityEvent<EWatcherInit, EVENTCODE(700, 0)> {
public:
  CEntityPointer penOwner;
};
// To the enemy: this player is sensed or seen.
class VL_API EWatch : public TEntityEvent<EWatch, EVENTCODE(700, 1)> {
public:
  CEntityPointer penSeen;
};

class VL_API CWatcher : public CRationalEntity {
  VL_ENTITY_CLASS(CWatcher, CRationalEntity, 700)
  CEntityPointer m_penOwner;
  FLOAT m_fWatchPeriod;
  FLOAT m_fClosestDistance;  // of the latest watch; 10 when it found none
  INDEX m_iPlayerIndex;      // the slot the latest visibility check looked at
  CEntityPointer m_penPrediction;

  SLONG GetUsedMemory() override;
  CEntity *GetPredictionPair() override;
  void SetPredictionPair(CEntity *penPair) override;

  // The enemy served; none once it has left the world.
  CEnemyBase *GetOwner() const;
  // A random occupied slot, 0 when there is none.
  INDEX GetRandomPlayer();
  CEntity *FindClosestPlayer();
  void SendWatchEvent(CEntity *penPlayer);
  void CheckIfPlayerVisible();
  void SetWatchDelays();
  void Watch();
  // A seen player nearer than both the current target and the limit, or none.
  CEntity *CheckCloserPlayer(CEntity *penCurrentTarget, FLOAT fRange);
  // A seen player not much farther than the current target, from a random slot on; else the target.
  CEntity *CheckAnotherPlayer(CEntity *penCurrentTarget);
  // A player in the slot that is alive and not invisible.
  static CEntity *ValidPlayer(INDEX iPlayer);
  // The distance between two entities' positions, as watches measure it.
  static FLOAT Distance(const CEntity *pen1, const CEntity *pen2);
  // Whether the owner sees the player within its view angle.
  static BOOL Sees(CEnemyBase *penOwner, CEntity *pen);

  // Runs Inactive and Active until EEnd.
  VL_MAIN();
  VL_STATE(WaitForEnd, 0x0d);
  VL_STATE(DestroyWatcher, 0x0e);
  // Waits for EStart.
  VL_STATE(Inactive, 0x07);
  VL_STATE(WaitForStart, 0x08);
  VL_STATE(InactiveEnd, 0x09);
  // Watches at once, then every period, until EStop.
  VL_STATE(Active, 0x02);
  VL_STATE(WatchNow, 0x05);
  VL_STATE(WaitForWatch, 0x03);
  VL_STATE(WatchDue, 0x04);
  VL_STATE(ActiveEnd, 0x06);
  // In the game mode that keeps watchers idle: takes every event and does nothing.
  VL_STATE(Dummy, 0x0a);
  VL_STATE(IgnoreEverything, 0x0b);
  VL_STATE(DummyEnd, 0x0c);
};
