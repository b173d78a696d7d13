// The enemy's watcher on its own: an enemy that is not started owns it, so that what the watcher sends
// the enemy shows in the event record. It wakes and stops the enemy at the activity threshold, reports
// what the enemy senses and sees, times its watches by the closest player's distance, answers the
// enemy's questions about other players, and ends on EEnd.
#include "EnemyHarness.h"
#include <ostream>

namespace {

class WatcherTest : public EnemyTest {
protected:
  CEnemyBase *m_penOwner = nullptr;
  CWatcher *m_pw = nullptr;
  TIME m_tmStarted = 0;

  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
    m_penOwner = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl"));
  }
  // The owner's ranges are set before the watcher starts watching.
  void StartWatcher() {
    m_pw = static_cast<CWatcher *>(Create("Classes\\Watcher.ecl"));
    EWatcherInit eInit;
    eInit.penOwner = m_penOwner;
    m_pw->Initialize(eInit);
    m_tmStarted = _pTimer->CurrentTick();
    Send(EStart());
  }
  void Send(const CEntityEvent &ee) {
    m_pw->SendEvent(ee);
    Tick();
  }
  // A player standing where it is put, in the slot.
  CPlayer *PlayerAt(FLOAT fZ, INDEX iSlot = 0, FLOAT fX = 0) {
    CPlayer *ppl = Join(FLOAT3D(fX, 0, fZ), iSlot, TRUE, ("P" + std::to_string(iSlot)).c_str());
    ppl->SetPhysicsFlags(0);
    return ppl;
  }
  void MoveTo(CEntity *pen, FLOAT fZ) { pen->SetPlacement(CPlacement3D(FLOAT3D(0, 0, fZ), ANGLE3D(0, 0, 0))); }
  // What the watcher sent its owner from a mark on.
  std::vector<CRecordedEvent> Sent(size_t iMark, SLONG slCode) {
    std::vector<CRecordedEvent> aev;
    for (const CRecordedEvent &ev : EventsFrom(iMark, m_penOwner, slCode)) {
      if (ev.slSender == (SLONG)m_pw->en_ulID) aev.push_back(ev);
    }
    return aev;
  }
  // Watches once more at once, as a teleport makes it.
  void WatchAgain() { Send(ETeleport()); }
};

TEST_F(WatcherTest, FirstWatchWakesTheEnemyOnlyForAPlayerWithinTheThreshold) {
  for (FLOAT fDistance : {250.0f, 350.0f}) {
    SCOPED_TRACE(fDistance);
    CPlayer *ppl = PlayerAt(-fDistance);
    const size_t iMark = EventMark();
    StartWatcher();
    EXPECT_EQ(Sent(iMark, EStart::Code).size(), fDistance < 300 ? 1u : 0u);
    EXPECT_TRUE(Sent(iMark, EStop::Code).empty());
    m_pw->Destroy();
    ppl->Destroy();
    _pNetwork->SetPlayerEntity(0, nullptr);
    Tick();
  }
}

// Each crossing is told once: a player exactly at the threshold is far.
TEST_F(WatcherTest, ThresholdCrossingsAreToldOnceAndExactlyAtItIsFar) {
  m_penOwner->m_fActivityRange = 400;  // over 1.5 x the ignore range of 200
  CPlayer *ppl = PlayerAt(-399);
  size_t iMark = EventMark();
  StartWatcher();
  EXPECT_EQ(Sent(iMark, EStart::Code).size(), 1u);
  WatchAgain();
  EXPECT_EQ(Sent(iMark, EStart::Code).size(), 1u);
  iMark = EventMark();
  MoveTo(ppl, -400);
  WatchAgain();
  EXPECT_EQ(Sent(iMark, EStop::Code).size(), 1u);
  WatchAgain();
  EXPECT_EQ(Sent(iMark, EStop::Code).size(), 1u);
  EXPECT_TRUE(Sent(iMark, EStart::Code).empty());
  MoveTo(ppl, -399.5f);
  WatchAgain();
  EXPECT_EQ(Sent(iMark, EStart::Code).size(), 1u);
}

// No valid player counts as near (10): the enemy is woken, and watched for often.
TEST_F(WatcherTest, InvisibleOrDeadPlayersAreNeverFoundReportedOrReturned) {
  CPlayer *pplInvisible = PlayerAt(-5, 0);
  pplInvisible->SetFlags(pplInvisible->GetFlags() | ENF_INVISIBLE);
  CPlayer *pplDead = PlayerAt(-8, 1, 2);
  pplDead->SetFlags(pplDead->GetFlags() & ~ENF_ALIVE);
  m_penOwner->m_fSenseRange = 50;
  const size_t iMark = EventMark();
  StartWatcher();
  EXPECT_EQ(m_pw->m_fClosestDistance, 10.0f);
  EXPECT_EQ(Sent(iMark, EStart::Code).size(), 1u);
  for (INDEX i = 0; i < 4; i++) WatchAgain();
  EXPECT_TRUE(Sent(iMark, EWatch::Code).empty());
  EXPECT_EQ(m_pw->CheckCloserPlayer(nullptr, 100), nullptr);
  CPlayer *ppl = PlayerAt(-30, 2);
  EXPECT_EQ(m_pw->CheckAnotherPlayer(ppl), ppl);
}

struct PeriodCase {
  const char *strName;
  friend void PrintTo(const PeriodCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fDistance;  // 0: no player
  FLOAT fClose, fStop, fIgnore;
  FLOAT fPeriod;
};

class WatchPeriodTest : public WatcherTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(WatchPeriodTest, PeriodGrowsWithTheClosestDistanceInWholeTicks) {
  const PeriodCase &c = GetParam();
  m_penOwner->m_fCloseDistance = c.fClose;
  m_penOwner->m_fStopDistance = c.fStop;
  m_penOwner->m_fIgnoreRange = c.fIgnore;
  m_penOwner->m_bBlind = TRUE;
  if (c.fDistance > 0) PlayerAt(-c.fDistance);
  StartWatcher();
  EXPECT_NEAR(m_pw->m_fWatchPeriod, c.fPeriod, 1e-5);
  // The next watch is that far ahead.
  EXPECT_NEAR(m_pw->en_timeTimer - m_tmStarted, c.fPeriod, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, WatchPeriodTest,
    ::testing::Values(PeriodCase{"WithinTheNearerDistance", 15, 30, 20, 200, 0.1f},
                      PeriodCase{"Halfway", 100, 10, 0, 200, 2.55f},
                      PeriodCase{"AtTheIgnoreRange", 200, 10, 0, 200, 5.0f},
                      PeriodCase{"BeyondIt", 400, 10, 0, 200, 9.9f},
                      PeriodCase{"RoundedDownToATick", 7, 10, 0, 200, 0.25f},
                      PeriodCase{"NoPlayerIsNear", 0, 10, 0, 200, 0.3f},
                      PeriodCase{"IgnoreRangeAtTheNearerDistance", 50, 10, 5, 5, 0.1f},
                      PeriodCase{"IgnoreRangeBelowIt", 50, 10, 10, 4, 0.1f}),
    EnemyCaseName<PeriodCase>);

// Sensing needs no sight and reaches a blind enemy; exactly at the range is not within it.
TEST_F(WatcherTest, SenseRangeReportsTheClosestPlayerEvenToABlindEnemy) {
  m_penOwner->m_bBlind = TRUE;
  m_penOwner->m_fSenseRange = 20;
  CPlayer *ppl = PlayerAt(-10);
  size_t iMark = EventMark();
  StartWatcher();
  EXPECT_EQ(Sent(iMark, EWatch::Code).size(), 1u);
  iMark = EventMark();
  MoveTo(ppl, -20);
  WatchAgain();
  EXPECT_TRUE(Sent(iMark, EWatch::Code).empty());
  m_penOwner->m_fSenseRange = 0;
  MoveTo(ppl, -1);
  WatchAgain();
  EXPECT_TRUE(Sent(iMark, EWatch::Code).empty());
}

// The visibility check looks at one slot per watch, not at the closest player, and only while some
// player is within the ignore range.
TEST_F(WatcherTest, VisibilityCheckGoesSlotBySlotWhileAPlayerIsWithinTheIgnoreRange) {
  m_penOwner->m_fIgnoreRange = 50;
  CPlayer *pplNear = PlayerAt(-10, 0);
  CPlayer *pplFar = PlayerAt(-70, 1);
  StartWatcher();
  std::vector<SLONG> aslSeen;
  for (INDEX i = 0; i < 4; i++) {
    const size_t iMark = EventMark();
    WatchAgain();
    const std::vector<CRecordedEvent> aev = Sent(iMark, EWatch::Code);
    ASSERT_EQ(aev.size(), 1u);
    aslSeen.push_back((SLONG)m_pw->m_iPlayerIndex);
  }
  EXPECT_NE(aslSeen[0], aslSeen[1]);
  EXPECT_EQ(aslSeen[0], aslSeen[2]);
  // With the closest player exactly at the ignore range nobody is checked.
  MoveTo(pplNear, -50);
  const size_t iMark = EventMark();
  WatchAgain();
  WatchAgain();
  EXPECT_TRUE(Sent(iMark, EWatch::Code).empty());
  EXPECT_NE(pplFar, nullptr);
}

// A wall hides a player from the check.
TEST_F(WatcherTest, PlayerBehindAWallIsNotSeen) {
  Level("entity \"Classes\\WorldBase.ecl\"\n  box (-5, 0, -12)-(5, 10, -10)\nend\n");
  PlayerAt(-20);
  const size_t iMark = EventMark();
  StartWatcher();
  WatchAgain();
  EXPECT_TRUE(Sent(iMark, EWatch::Code).empty());
}

TEST_F(WatcherTest, CloserAndOtherPlayersAreTheSeenOnesByDistance) {
  CPlayer *ppl0 = PlayerAt(-40, 0);
  CPlayer *ppl1 = PlayerAt(-20, 1, 1);
  CPlayer *ppl2 = PlayerAt(-28, 2, 2);
  StartWatcher();
  // Nearer than both the target and the limit; the closest of those.
  EXPECT_EQ(m_pw->CheckCloserPlayer(ppl0, 100), ppl1);
  EXPECT_EQ(m_pw->CheckCloserPlayer(ppl0, 25), ppl1);
  EXPECT_EQ(m_pw->CheckCloserPlayer(ppl0, 15), nullptr);
  EXPECT_EQ(m_pw->CheckCloserPlayer(ppl1, 100), nullptr);
  // Another one within 1.5 times the target's distance, else the target.
  EXPECT_EQ(m_pw->CheckAnotherPlayer(ppl1), ppl2);
  const CEntity *penOther = m_pw->CheckAnotherPlayer(ppl0);
  EXPECT_TRUE(penOther == ppl1 || penOther == ppl2);
  EXPECT_EQ(m_pw->CheckAnotherPlayer(nullptr), nullptr);
  // A blind enemy is told of nobody.
  m_penOwner->m_bBlind = TRUE;
  EXPECT_EQ(m_pw->CheckCloserPlayer(ppl0, 100), nullptr);
  EXPECT_EQ(m_pw->CheckAnotherPlayer(ppl0), nullptr);
}

TEST_F(WatcherTest, EndDestroysItWatchingOrNot) {
  for (BOOL bWatching : {TRUE, FALSE}) {
    StartWatcher();
    if (!bWatching) Send(EStop());
    const ULONG ulID = m_pw->en_ulID;
    EXPECT_TRUE(IsInWorld(ulID));
    Send(EEnd());
    EXPECT_FALSE(IsInWorld(ulID)) << bWatching;
  }
}

TEST_F(WatcherTest, IdleInTheGameModeThatKeepsWatchersIdle) {
  _pNetwork->SetSessionINDEX(SP_GAME_MODE, -1);
  PlayerAt(-5);
  const size_t iMark = EventMark();
  StartWatcher();
  Send(ETeleport());
  Send(EEnd());
  EXPECT_TRUE(IsInWorld(m_pw->en_ulID));
  EXPECT_TRUE(_pRecorder->rec_aeEvents.size() > iMark);
  EXPECT_TRUE(Sent(iMark, EStart::Code).empty());
  EXPECT_TRUE(Sent(iMark, EWatch::Code).empty());
}

// An enemy that left the world without ending its watcher leaves it nothing to watch for.
TEST_F(WatcherTest, WatchesNothingOnceItsEnemyHasLeft) {
  PlayerAt(-5);
  StartWatcher();
  m_penOwner->Destroy();
  Tick();
  const size_t iMark = EventMark();
  WatchAgain();
  Ticks(40);
  EXPECT_EQ(_pRecorder->rec_aeEvents.size() - iMark, EventsFrom(iMark, m_pw, ETimer::Code).size() +
                                                        EventsFrom(iMark, m_pw, ETeleport::Code).size());
}

}  // namespace
