// The player and enemy distance watchers: what comes within the watch distance is reported once to the
// owner, and its going away once to the far target, checked at once and then every wait time.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Framework/WatchEnemies.h>
#include <Vorlund/Enemies/Framework/WatchPlayers.h>

namespace {

// Each test places its players or enemies, takes a mark in the log, builds the watcher, lets ticks
// pass and compares what the listeners logged after the mark. The whole list is compared, so a
// repeated report, a wrong order or a message to the wrong listener fails the test.
class DistanceWatcherTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
  }
  // Listeners "Near" and "Far", and a watcher of the class at the origin with these more lines.
  CEntity *Watcher(const char *strClass, const std::string &strLines) {
    // The extra lines go straight in front of "end", so each of them must finish with its own
    // newline. They can refer to the listeners as @"Near" and @"Far".
    Level("entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"Near\"\nend\n"
          "entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"Far\"\nend\n"
          "entity \"" + std::string(strClass) + "\"\n  \"Name\" = \"Watcher\"\n" + strLines + "end\n");
    return Named("Watcher");
  }
  // Takes the lines of both listeners in log order, without the newline at their end, so that they
  // equal the strings built by TriggerBy and FarStop.
  std::vector<std::string> Heard(size_t iMark) const {
    std::vector<std::string> astr = Lines(iMark, "listener ");
    for (std::string &str : astr) {
      if (!str.empty() && str.back() == '\n') str.pop_back();
    }
    return astr;
  }
  // The entity ID in the line is that of the one who caused the trigger, which lets a test tell
  // which of several candidates was picked.
  static std::string TriggerBy(const CEntity *pen) { return "listener Near: trigger by " + std::to_string(pen->en_ulID); }
  static std::string FarStop(const char *strWho = "Far") {
    return std::string("listener ") + strWho + ": event " + std::to_string(EEnvironmentStop::Code);
  }
  // Leaves "Range watcher", "Wait time" and "Active" at their defaults; a test that needs another
  // value appends its line.
  static constexpr const char *strOwned = "  \"Owner/Target\" = @\"Near\"\n  \"Far Target\" = @\"Far\"\n  \"Watch distance\" = 10\n";
};

TEST_F(DistanceWatcherTest, APlayerExactlyAtTheWatchDistanceIsFarAndOneNearerIsReportedOnceWithItselfAsTheCause) {
  CPlayer *ppl = Join(FLOAT3D(10, 0, 0));
  const size_t iMark = Mark();
  Watcher("Classes\\WatchPlayers.ecl", strOwned);
  Ticks(10);
  // At 10 with a watch distance of 10 the player isn't near. The far target is silent too, as
  // nobody was near before.
  EXPECT_TRUE(Heard(iMark).empty());
  ppl->SetPlacement(CPlacement3D(FLOAT3D(9.9f, 0, 0), ANGLE3D(0, 0, 0)));
  Ticks(10);
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{TriggerBy(ppl)});
}

TEST_F(DistanceWatcherTest, APlayerLeavingIsReportedOnceToTheFarTargetAndComingBackOnceMore) {
  CPlayer *ppl = Join(FLOAT3D(5, 0, 0));
  const size_t iMark = Mark();
  Watcher("Classes\\WatchPlayers.ecl", strOwned);
  Ticks(5);
  ppl->SetPlacement(CPlacement3D(FLOAT3D(50, 0, 0), ANGLE3D(0, 0, 0)));
  Ticks(5);
  // Near again at 3 along another axis: 5, 50 and 3 against a distance of 10 give near, far, near.
  ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 3), ANGLE3D(0, 0, 0)));
  Ticks(5);
  EXPECT_EQ(Heard(iMark), (std::vector<std::string>{TriggerBy(ppl), FarStop(), TriggerBy(ppl)}));
}

TEST_F(DistanceWatcherTest, WithoutAFarTargetTheFarEventGoesToTheOwner) {
  CPlayer *ppl = Join(FLOAT3D(5, 0, 0));
  const size_t iMark = Mark();
  Watcher("Classes\\WatchPlayers.ecl", "  \"Owner/Target\" = @\"Near\"\n  \"Watch distance\" = 10\n");
  Ticks(3);
  ppl->SetPlacement(CPlacement3D(FLOAT3D(50, 0, 0), ANGLE3D(0, 0, 0)));
  Ticks(3);
  EXPECT_EQ(Heard(iMark), (std::vector<std::string>{TriggerBy(ppl), FarStop("Near")}));
}

TEST_F(DistanceWatcherTest, DeadAndInvisiblePlayersAreNotWatched) {
  // The two who must be skipped stand at 1 and 2, nearer than the visible player at 3, so counting
  // either would put another ID in the report.
  CPlayer *pplDead = Join(FLOAT3D(1, 0, 0), 0);
  pplDead->SetFlags(pplDead->GetFlags() & ~ENF_ALIVE);
  CPlayer *pplHidden = Join(FLOAT3D(2, 0, 0), 1, TRUE, "Bo");
  pplHidden->SetFlags(pplHidden->GetFlags() | ENF_INVISIBLE);
  CPlayer *pplSeen = Join(FLOAT3D(3, 0, 0), 2, TRUE, "Cy");
  const size_t iMark = Mark();
  Watcher("Classes\\WatchPlayers.ecl", strOwned);
  Ticks(3);
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{TriggerBy(pplSeen)});
}

TEST_F(DistanceWatcherTest, ARangeWatcherWithoutOwnerChecksButTellsNoOneNotEvenTheFarTarget) {
  CPlayer *ppl = Join(FLOAT3D(5, 0, 0));
  const size_t iMark = Mark();
  CEntity *pen = Watcher("Classes\\WatchPlayers.ecl", "  \"Far Target\" = @\"Far\"\n  \"Watch distance\" = 10\n");
  Ticks(3);
  // The closest player is still recorded, which shows that the check ran and only the telling was
  // left out.
  EXPECT_EQ(static_cast<CWatchPlayers *>(pen)->m_penClosest.ep_pen, ppl);
  ppl->SetPlacement(CPlacement3D(FLOAT3D(50, 0, 0), ANGLE3D(0, 0, 0)));
  Ticks(3);
  EXPECT_TRUE(Heard(iMark).empty());
}

TEST_F(DistanceWatcherTest, WithoutOwnerToMeasureFromNothingIsNearAndTheFarEventNeverComes) {
  Join(FLOAT3D(1, 0, 0));
  const size_t iMark = Mark();
  // The player is 1 from the watcher, well within 10, but with the range watcher off that distance
  // isn't used.
  Watcher("Classes\\WatchPlayers.ecl", "  \"Range watcher\" = false\n  \"Far Target\" = @\"Far\"\n  \"Watch distance\" = 10\n");
  Ticks(10);
  EXPECT_TRUE(Heard(iMark).empty());
}

TEST_F(DistanceWatcherTest, WithRangeWatcherOffDistancesAreMeasuredFromTheOwner) {
  CPlayer *ppl = Join(FLOAT3D(100, 0, 0));
  const size_t iMark = Mark();
  // The listener stands at 98, so the player at 100 is 2 from the owner but 100 from the watcher
  // at the origin. Only measuring from the owner gives a report.
  Level("entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"Near\"\n  at (98, 0, 0)\nend\n"
        "entity \"Classes\\WatchPlayers.ecl\"\n  \"Owner/Target\" = @\"Near\"\n  \"Range watcher\" = false\n"
        "  \"Watch distance\" = 10\nend\n");
  Ticks(3);
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{TriggerBy(ppl)});
}

TEST_F(DistanceWatcherTest, ReactivationStartsAgainWithTheCloseCheckAndAnInactiveWatcherIgnoresAll) {
  CPlayer *ppl = Join(FLOAT3D(5, 0, 0));
  CEntity *pen = Watcher("Classes\\WatchPlayers.ecl", strOwned);
  Ticks(3);
  // Marked after the first report, so only what follows the deactivation counts.
  const size_t iMark = Mark();
  pen->SendEvent(EDeactivate());
  Ticks(3);
  ppl->SetPlacement(CPlacement3D(FLOAT3D(50, 0, 0), ANGLE3D(0, 0, 0)));
  Ticks(3);
  EXPECT_TRUE(Heard(iMark).empty()) << "no far event while inactive";
  // Moved back before the activation, so the first check finds the player near. The list then
  // holds one new trigger and no late far event for the time away.
  ppl->SetPlacement(CPlacement3D(FLOAT3D(5, 0, 0), ANGLE3D(0, 0, 0)));
  pen->SendEvent(EActivate());
  Ticks(1);
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{TriggerBy(ppl)});
}

TEST_F(DistanceWatcherTest, AWatcherPlacedInactiveWaitsForActivation) {
  CPlayer *ppl = Join(FLOAT3D(5, 0, 0));
  const size_t iMark = Mark();
  CEntity *pen = Watcher("Classes\\WatchPlayers.ecl", std::string(strOwned) + "  \"Active\" = false\n");
  Ticks(5);
  EXPECT_TRUE(Heard(iMark).empty());
  pen->SendEvent(EActivate());
  Ticks(1);
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{TriggerBy(ppl)});
}

// The check runs once at every wait: a wait time of 0 or less runs as 0.1 s, two ticks.
TEST_F(DistanceWatcherTest, AWaitTimeOfZeroOrLessChecksEveryTenthOfASecond) {
  for (const char *strWait : {"0", "-3"}) {
    // Each wait time gets a fresh world, so the ground must be laid again and no earlier watcher
    // is left to report.
    NewWorld();
    Ground();
    // Starts out of range at 50, so that the later report can only come from a repeated check, not
    // from the one made at the start.
    CPlayer *ppl = Join(FLOAT3D(50, 0, 0));
    CEntity *pen = Watcher("Classes\\WatchPlayers.ecl", std::string(strOwned) + "  \"Wait time\" = " + strWait + "\n");
    Ticks(2);
    // The corrected value is written back to the property itself.
    EXPECT_FLOAT_EQ(static_cast<CWatchPlayers *>(pen)->m_fWaitTime, 0.1f) << strWait;
    const size_t iMark = Mark();
    ppl->SetPlacement(CPlacement3D(FLOAT3D(5, 0, 0), ANGLE3D(0, 0, 0)));
    Ticks(2);
    EXPECT_EQ(Heard(iMark).size(), 1u) << strWait;
  }
}

TEST_F(DistanceWatcherTest, TheEnemyWatcherReportsTheNearestEnemyDeadOrAliveAndIgnoresPlayers) {
  Join(FLOAT3D(1, 0, 0));
  CEnemyBase *penFar = Enemy(FLOAT3D(8, 0, 0), [](CEnemyBase &en) { en.m_bTemplate = TRUE; });
  CEnemyBase *penNear = Enemy(FLOAT3D(0, 0, 6), [](CEnemyBase &en) { en.m_bTemplate = TRUE; });
  // The dead enemy at 6 must win over the living one at 8, and the player at 1 would win over both
  // if players counted.
  penNear->SetFlags(penNear->GetFlags() & ~ENF_ALIVE);
  const size_t iMark = Mark();
  Watcher("Classes\\WatchEnemies.ecl", strOwned);
  Ticks(3);
  EXPECT_EQ(Heard(iMark), std::vector<std::string>{TriggerBy(penNear)});
  penNear->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 60), ANGLE3D(0, 0, 0)));
  // Both have to leave: with the other still at 8, an enemy would remain within 10 and no far
  // event would be due.
  penFar->SetPlacement(CPlacement3D(FLOAT3D(80, 0, 0), ANGLE3D(0, 0, 0)));
  Ticks(3);
  EXPECT_EQ(Heard(iMark), (std::vector<std::string>{TriggerBy(penNear), FarStop()}));
}

// Two properties of the enemy watcher share one ID; each keeps its own value through a level and a save.
TEST_F(DistanceWatcherTest, TheEnemyWatchersFarTargetAndKingPinFlagOfOneIDLoadEachIntoItsOwnField) {
  auto *pen = static_cast<CWatchEnemies *>(
      Watcher("Classes\\WatchEnemies.ecl", std::string(strOwned) + "  \"Use KingPin<->Enemies Range\" = true\n"));
  CEntity *penFar = Named("Far");
  // The rest of the test means something only while the two IDs are equal, so it stops here if
  // they differ.
  ASSERT_EQ(pen->PropertyForName("Far Target")->ep_ulID, pen->PropertyForName("Use KingPin<->Enemies Range")->ep_ulID);
  EXPECT_EQ(pen->m_penFarTarget.ep_pen, penFar);
  EXPECT_TRUE(pen->m_bUseKingPinRange);
  // The IDs are kept as numbers because the entities belong to the world that NewWorld replaces;
  // after the load the watcher is found again by its ID.
  const ULONG ulWatcher = pen->en_ulID, ulFar = penFar->en_ulID;
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  auto *penLoaded = static_cast<CWatchEnemies *>(m_pwo->EntityFromID(ulWatcher));
  ASSERT_NE(penLoaded, nullptr);
  // Stops before the pointer is followed on the next line.
  ASSERT_NE(penLoaded->m_penFarTarget.ep_pen, nullptr);
  EXPECT_EQ(penLoaded->m_penFarTarget->en_ulID, ulFar);
  EXPECT_TRUE(penLoaded->m_bUseKingPinRange);
}

}  // namespace
