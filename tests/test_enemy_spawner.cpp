// The enemy spawner: copies of a template enemy in groups, totals and respawns by its type, placed in its
// ring with a teleport flash, or one live enemy moved there; it removes itself when done.
#include "EnemyHarness.h"
#include "ProjectileHarness.h"
#include <Engine/Entities/EntityStatistics.h>
#include <Vorlund/Enemies/Framework/EnemySpawner.h>
#include <Vorlund/Projectiles/SpawnerProjectile.h>

namespace {

// The tests share one order: Spawner() loads the level and notes the spawner's id, a few ticks let
// the spawner start, Send() notes how many copies there are and then delivers the event, and
// SpawnTicks() reports what came after that mark. A tick is 0.05 s, so a delay of 1 s shows as 20
// ticks.
class EnemySpawnerTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    // Needed before any spawner is made: outside single player a spawner without its flags removes
    // itself after one tick, and nearly every test here would lose it.
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 1);
    Ground();
  }
  // A template "Grunt" (or a live one for a teleporter) and a spawner "Spawner" with these lines.
  // The spawner's lines come before its template, as an editor sets the type before the template it takes.
  CEnemySpawner *Spawner(const std::string &strLines, BOOL bTemplate = TRUE, const std::string &strMoreEntities = "") {
    // The extra entities go first for the same reason as the template: the spawner's lines may
    // name them, so they must exist by then.
    Level(strMoreEntities + "entity \"Classes\\TestEnemy.ecl\"\n  \"Name\" = \"Grunt\"\n  \"Template\" = " +
          (bTemplate ? "true" : "false") + "\n  at (50, 0, 50)\nend\n"
          "entity \"Classes\\EnemySpawner.ecl\"\n  \"Name\" = \"Spawner\"\n" + strLines + "  \"Template Target\" = @\"Grunt\"\n" +
          "  at (0, 0, 0)\nend\n");
    // The id is kept because the spawner removes itself during many tests. An id can still be
    // looked up afterwards, while the returned pointer must not be used once the spawner is gone.
    m_ulSpawner = Named("Spawner")->en_ulID;
    return static_cast<CEnemySpawner *>(Named("Spawner"));
  }
  ULONG m_ulSpawner = 0;
  BOOL SpawnerLives() const { return IsInWorld(m_ulSpawner); }
  // Copies spawned so far, in creation order.
  std::vector<CEnemyBase *> Copies() {
    // Copies are told from their template by the template flag alone, since both are named
    // "Grunt". A live "Grunt" made for a teleporter therefore counts as one, and the "Valkor
    // grunt" is left out by its name.
    std::vector<CEnemyBase *> apen;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (auto *penEnemy = dynamic_cast<CEnemyBase *>(pen)) {
        if (!penEnemy->m_bTemplate && penEnemy->GetName() == "Grunt") apen.push_back(penEnemy);
      }
    });
    return apen;
  }
  // The tick of every copy's creation over the next ct ticks, counted from now (0: made already, by an
  // event delivered at once), beyond the ctBefore copies there were.
  std::vector<INDEX> SpawnTicks(INDEX ct, size_t ctBefore) {
    // Pass m_ctMarked as ctBefore. Copies made at tick 0, 4 and 24 give {0, 4, 24}. Several copies
    // in one tick give the same number several times. It compares counts only, so it relies on no
    // copy leaving the world meanwhile.
    std::vector<INDEX> ai;
    size_t ctSeen = ctBefore;
    // Catches the copies that were made inside SendEvent, before the first tick counted here;
    // without it they would be booked on tick 1 and the gaps would come out too short.
    for (; ctSeen < Copies().size(); ctSeen++) ai.push_back(0);
    for (INDEX i = 1; i <= ct; i++) {
      Tick();
      const size_t ctNow = Copies().size();
      for (; ctSeen < ctNow; ctSeen++) ai.push_back(i);
    }
    return ai;
  }
  // How many copies there were before the latest event sent.
  size_t m_ctMarked = 0;
  void Send(const CEntityEvent &ee) {
    // Taken before sending, because a copy may be made while SendEvent is still running and would
    // otherwise count as an old one.
    m_ctMarked = Copies().size();
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(SpawnerLives());
    m_pwo->EntityFromID(m_ulSpawner)->SendEvent(ee);
  }
  static constexpr const char *strValkorGrunt =
      "entity \"Classes\\TestEnemy.ecl\"\n  \"Name\" = \"Valkor grunt\"\n  \"Template\" = true\n  at (60, 0, 50)\nend\n";
  // Plays the report of a copy's death: a trigger caused by that copy. The copy itself is not
  // killed, so it stays in Copies() and the counts only grow.
  static ETrigger DeathOf(CEntity *pen) {
    ETrigger e;
    e.penCaused = pen;
    return e;
  }
};

TEST_F(EnemySpawnerTest, WithTheDefaultsOneStartSpawnsOneCopyAndTheSpawnerRemovesItself) {
  Spawner("");
  Ticks(2);
  // Two ticks without an event must bring nothing: the spawner waits to be started.
  EXPECT_TRUE(Copies().empty());
  Send(EStart());
  Ticks(2);
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_FALSE(Copies()[0]->m_bTemplate);
  EXPECT_TRUE(static_cast<CEnemyBase *>(Named("Grunt"))->m_bTemplate) << "the template stays one";
  EXPECT_FALSE(SpawnerLives());
}

TEST_F(EnemySpawnerTest, ATotalOfNoneOrBelowSpawnsNone) {
  // The last value is the lowest 32-bit integer, where counting down by one would overflow and
  // could turn into a huge positive total.
  for (const char *strTotal : {"0", "-1", "-2147483648"}) {
    SCOPED_TRACE(strTotal);
    NewWorld();
    Spawner(std::string("  \"Count total\" = ") + strTotal + "\n");
    Ticks(2);
    Send(ETrigger());
    Ticks(20);
    EXPECT_TRUE(Copies().empty());
    EXPECT_FALSE(SpawnerLives());
  }
}

// Groups of 2, 2 and 1, "Delay single" (0.2 s) apart within one and "Delay group" (1 s) between them;
// the fifth spawn ends it at once.
TEST_F(EnemySpawnerTest, ASimpleSpawnerSpawnsItsTotalInGroupsAndEndsWithTheLastSpawn) {
  Spawner("  \"Count total\" = 5\n  \"Count group\" = 2\n  \"Delay single\" = 0.2\n  \"Delay group\" = 1\n");
  Ticks(2);
  Send(ETrigger());
  // With the first copy at tick t the others are due at t+4, t+24, t+28 and t+48, well inside the
  // 100 ticks.
  const std::vector<INDEX> ai = SpawnTicks(100, m_ctMarked);
  // Fatal, because the lines below index up to ai[4].
  ASSERT_EQ(ai.size(), 5u);
  EXPECT_EQ(ai[1] - ai[0], 4);
  EXPECT_EQ(ai[2] - ai[1], 20);
  EXPECT_EQ(ai[3] - ai[2], 4);
  EXPECT_EQ(ai[4] - ai[3], 20);
  EXPECT_FALSE(SpawnerLives());
}

TEST_F(EnemySpawnerTest, DelaysOfZeroOrLessRunAsAOneTwentiethOfASecond) {
  CEnemySpawner *pen = Spawner("  \"Count total\" = 3\n  \"Delay single\" = 0\n  \"Delay group\" = -1\n");
  // Read before the test runs a tick of its own, so the waits must be corrected as the spawner is
  // set up and not at its first spawn.
  EXPECT_FLOAT_EQ(pen->m_tmSingleWait, 0.05f);
  EXPECT_FLOAT_EQ(pen->m_tmGroupWait, 0.05f);
  Ticks(2);
  Send(EStart());
  // Both waits are one tick here, so the gaps are 1 whichever of them applies and the group size
  // does not matter.
  const std::vector<INDEX> ai = SpawnTicks(20, m_ctMarked);
  ASSERT_EQ(ai.size(), 3u);
  EXPECT_EQ(ai[1] - ai[0], 1);
  EXPECT_EQ(ai[2] - ai[1], 1);
}

TEST_F(EnemySpawnerTest, ACopyStandsInTheRingWithTheSpawnersOrientationAndFlashes) {
  // Built by hand because Spawner() puts the spawner at the origin without a turn. m_ulSpawner
  // stays unset this way, so the event is sent directly and not through Send().
  Level("entity \"Classes\\TestEnemy.ecl\"\n  \"Name\" = \"Grunt\"\n  \"Template\" = true\n  at (50, 0, 50)\nend\n"
        "entity \"Classes\\EnemySpawner.ecl\"\n  \"Name\" = \"Spawner\"\n  \"Template Target\" = @\"Grunt\"\n"
        "  at (10, 0, 20) (90, 0, 0)\nend\n");
  Ticks(2);
  const size_t iMark = Mark();
  Named("Spawner")->SendEvent(EStart());
  // No tick has passed since SendEvent, so the copy was made while the event was being handled.
  ASSERT_EQ(Copies().size(), 1u) << "made at once";
  const CPlacement3D &pl = Copies()[0]->GetPlacement();
  // With the ring's radii left at their defaults the copy is expected right at the spawner, 0.05
  // higher.
  EXPECT_NEAR((pl.pl_PositionVector - FLOAT3D(10, 0.05f, 20)).Length(), 0, 1e-3f);
  EXPECT_NEAR(pl.pl_OrientationAngle(1), 90, 1e-3f);
  const std::vector<std::string> astrEffects = Lines(iMark, "effect 17 ");
  EXPECT_EQ(astrEffects.size(), 1u);
}

// The ring is narrowed by the body's floor radius on both sides (the test body reaches 0.5 m).
TEST_F(EnemySpawnerTest, CopiesLandWithinTheRingNarrowedByTheirFloorRadius) {
  // Total and group are equal, so one group holds every copy: 20 of them one tick apart take 19
  // ticks after the first and fit into the 30 below.
  Spawner("  \"Count total\" = 20\n  \"Count group\" = 20\n  \"Delay single\" = 0.05\n  \"Circle inner\" = 4\n"
          "  \"Circle outer\" = 6\n  \"SpawnEffect\" = false\n");
  Ticks(2);
  Send(EStart());
  Ticks(30);
  const std::vector<CEnemyBase *> apen = Copies();
  ASSERT_EQ(apen.size(), 20u);
  FLOATaabbox3D box;
  ASSERT_TRUE(apen[0]->GetOwnCollisionBox(box));
  // Takes the farthest reach of the box along the two floor axes, 1 and 3; axis 2 is the height
  // and has no part in the ring. With 0.5 m the copies must lie between 4.5 and 5.5 m.
  const FLOAT fRadius = std::max({std::fabs(box.minvect(1)), std::fabs(box.maxvect(1)), std::fabs(box.minvect(3)), std::fabs(box.maxvect(3))});
  for (CEnemyBase *pen : apen) {
    FLOAT3D v = pen->GetPlacement().pl_PositionVector;
    // Drops the height so that the length is the floor distance from the spawner, which stands at
    // the origin.
    v(2) = 0;
    EXPECT_GE(v.Length(), 4 + fRadius - 1e-3f);
    EXPECT_LE(v.Length(), 6 - fRadius + 1e-3f);
  }
}

TEST_F(EnemySpawnerTest, AtTheHighestDifficultyTheCountsDoubleAndTheValkorTemplateIsUsed) {
  // Must come before the spawner is made, as the spawner settles its counts and template while
  // starting up.
  _pNetwork->SetSessionINDEX(SP_DIFFICULTY, 3);
  CEnemySpawner *pen = Spawner("  \"Count total\" = 10\n  \"Count group\" = 3\n  \"Double in valkor mode\" = true\n"
                               "  \"Template for Valkor\" = @\"Valkor grunt\"\n",
                               TRUE, strValkorGrunt);
  Ticks(2);
  EXPECT_EQ(pen->m_ctGroupSize, 6);
  EXPECT_EQ(pen->m_ctTotal, 20);
  // The chosen template replaces the ordinary one in m_penTarget itself, so code that reads this
  // pointer needs no check of the difficulty.
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("Valkor grunt"));
}

TEST_F(EnemySpawnerTest, BelowTheHighestDifficultyTheValkorTemplateOnlyShowsInDescriptionAndStatistics) {
  CEnemySpawner *pen = Spawner("  \"Count total\" = 4\n  \"Template for Valkor\" = @\"Valkor grunt\"\n", TRUE, strValkorGrunt);
  Ticks(2);
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("Grunt"));
  EXPECT_EQ(std::string(pen->GetDescription().c_str()), "Simple->Grunt, Valkor grunt");
  CEntityStatistics es;
  ASSERT_TRUE(pen->FillEntityStatistics(&es));
  // The statistics count the enemies still to come, here the total of 4, though none has been
  // spawned yet.
  EXPECT_EQ(es.es_ctCount, 4);
  EXPECT_EQ(std::string(es.es_strName.c_str()), "Test Enemy (spawned) (has valkor)");
}

TEST_F(EnemySpawnerTest, MaintainGroupKeepsItsGroupReplacingEveryDeathAndATriggerFromNoEnemyBringsOneMore) {
  Spawner("  \"Type\" = \"MaintainGroup\"\n  \"Count total\" = 20\n  \"Count group\" = 4\n  \"Delay single\" = 0.1\n"
          "  \"Delay group\" = 1\n  \"SpawnEffect\" = false\n");
  Ticks(2);
  Send(ETrigger());
  // The group needs 6 ticks from first to last, 2 per gap. The rest of the 20 would show a fifth
  // copy if the spawner did not stop at its group size.
  Ticks(20);
  std::vector<CEnemyBase *> apen = Copies();
  ASSERT_EQ(apen.size(), 4u);
  for (CEnemyBase *penCopy : apen) EXPECT_EQ(penCopy->m_penSpawner.ep_pen, m_pwo->EntityFromID(m_ulSpawner));
  // The second Send() moves the mark. That loses nothing, because a replacement waits for "Delay
  // group", 20 ticks, and no tick passes between the two.
  Send(DeathOf(apen[0]));
  Send(DeathOf(apen[1]));
  const std::vector<INDEX> ai = SpawnTicks(60, m_ctMarked);
  ASSERT_EQ(ai.size(), 2u);
  EXPECT_GE(ai[0], 20) << "after Delay group";
  // This trigger names no enemy as its cause and still brings one copy, so it works like one more
  // death.
  Send(ETrigger());
  EXPECT_EQ(SpawnTicks(60, m_ctMarked).size(), 1u);
}

TEST_F(EnemySpawnerTest, RespawnerByGroupBringsAWholeGroupOnlyOnceAGroupOfDeathsCame) {
  Spawner("  \"Type\" = \"RespawnerByGroup\"\n  \"Count total\" = 20\n  \"Count group\" = 3\n  \"Delay single\" = 0.1\n"
          "  \"Delay group\" = 0.5\n  \"SpawnEffect\" = false\n");
  Ticks(2);
  Send(EStart());
  Ticks(20);
  std::vector<CEnemyBase *> apen = Copies();
  ASSERT_EQ(apen.size(), 3u);
  Send(DeathOf(apen[0]));
  Send(DeathOf(apen[1]));
  // Two deaths of the three needed. The 40 ticks are four times "Delay group", so a copy that was
  // merely late would show up here.
  EXPECT_TRUE(SpawnTicks(40, m_ctMarked).empty());
  Send(DeathOf(apen[2]));
  // The third report completes the group, and the three deaths are answered together with three
  // copies.
  EXPECT_EQ(SpawnTicks(40, m_ctMarked).size(), 3u);
}

TEST_F(EnemySpawnerTest, ARespawnersCopiesReportTheirDeathsAndEachReportBringsAGroup) {
  Spawner("  \"Type\" = \"Respawner\"\n  \"Count total\" = 10\n  \"Count group\" = 2\n  \"SpawnEffect\" = false\n");
  Ticks(2);
  Send(EStart());
  Ticks(10);
  std::vector<CEnemyBase *> apen = Copies();
  ASSERT_EQ(apen.size(), 2u);
  EXPECT_EQ(apen[0]->m_penSpawner.ep_pen, m_pwo->EntityFromID(m_ulSpawner));
  Send(DeathOf(apen[0]));
  // One death brings two copies, so the number of enemies can grow, unlike with "MaintainGroup",
  // which replaces one for one.
  EXPECT_EQ(SpawnTicks(20, m_ctMarked).size(), 2u);
}

TEST_F(EnemySpawnerTest, TriggeredCopiesCarryNoSpawner) {
  Spawner("  \"Type\" = \"Triggered\"\n  \"Count total\" = 10\n  \"SpawnEffect\" = false\n");
  Ticks(2);
  Send(ETrigger());
  Ticks(5);
  ASSERT_EQ(Copies().size(), 1u);
  // Without this pointer a copy has no spawner to report its death to, so further copies have to
  // come from triggers.
  EXPECT_EQ(Copies()[0]->m_penSpawner.ep_pen, nullptr);
}

TEST_F(EnemySpawnerTest, ATeleporterMovesItsLiveEnemyOnceAndGoesAway) {
  // FALSE makes "Grunt" a live enemy, which a teleporter needs. The total of 7 is there to show
  // that it still moves the enemy once only.
  CEnemySpawner *pen = Spawner("  \"Type\" = \"Teleporter\"\n  \"Count total\" = 7\n  \"Delay initial\" = 0.5\n", FALSE);
  CEntity *penGrunt = Named("Grunt");
  Ticks(2);
  EXPECT_EQ(pen->m_penTarget.ep_pen, penGrunt);
  Send(ETrigger());
  // 5 ticks are 0.25 s of the 0.5 s delay; the 10 more below bring it to 0.75 s.
  Ticks(5);
  EXPECT_NEAR(Pos(penGrunt)(1), 50, 1e-3f) << "still waiting the initial delay";
  Ticks(10);
  EXPECT_NEAR((Pos(penGrunt) - FLOAT3D(0, 0.05f, 0)).Length(), 0, 0.1f);
  EXPECT_FALSE(SpawnerLives());
  EXPECT_EQ(Copies().size(), 1u) << "the enemy itself, no copy";
}

TEST_F(EnemySpawnerTest, AteleporterRefusesATemplateAndACopyingSpawnerALiveEnemy) {
  // A missing template is refused before its kind is looked at. The cases below give the rule: a
  // teleporter takes an enemy that is not a template, the copying types tried here take only one
  // that is.
  EXPECT_FALSE(vl::spawn::IsTemplateValid(nullptr, EST_SIMPLE));
  CEnemyBase *penLive = Enemy(FLOAT3D(0, 0, 0));
  CEnemyBase *penTemplate = Enemy(FLOAT3D(5, 0, 0), [](CEnemyBase &en) { en.m_bTemplate = TRUE; });
  EXPECT_TRUE(vl::spawn::IsTemplateValid(penLive, EST_TELEPORTER));
  EXPECT_FALSE(vl::spawn::IsTemplateValid(penTemplate, EST_TELEPORTER));
  EXPECT_TRUE(vl::spawn::IsTemplateValid(penTemplate, EST_MAINTAINGROUP));
  EXPECT_FALSE(vl::spawn::IsTemplateValid(penLive, EST_SIMPLE));
}

TEST_F(EnemySpawnerTest, InAMultiplayerSessionASpawnerWithoutItsFlagsRemovesItselfAfterOneTick) {
  struct Case {
    BOOL bKeep;
    ULONG ulSpawnFlags;
    BOOL bStays;
  };
  // With neither condition the spawner goes; the session's extra enemies or the spawner's own
  // multiplayer flag is each enough to keep it.
  for (const Case &c : {Case{FALSE, 0, FALSE}, Case{TRUE, 0, TRUE}, Case{FALSE, SPF_MULTIPLAYER, TRUE}}) {
    NewWorld();
    Ground();
    // Undoes the fixture's single player setting, and must do so before the spawner is made.
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 0);
    _pNetwork->SetSessionINDEX(SP_EXTRA_ENEMIES, c.bKeep);
    CEnemySpawner *pen = Spawner("");
    // Set after loading but before the first tick, which is when the spawner decides whether to
    // stay.
    pen->en_ulSpawnFlags = c.ulSpawnFlags;
    EXPECT_TRUE(SpawnerLives());
    Tick();
    EXPECT_EQ(SpawnerLives(), c.bStays) << c.bKeep << " " << c.ulSpawnFlags;
  }
}

TEST_F(EnemySpawnerTest, DeactivateOrStopRemovesASpawnerButOnlyPausesADestroyableOneThatSpawns) {
  Spawner("  \"Count total\" = 10\n");
  Ticks(2);
  Send(EDeactivate());
  Tick();
  EXPECT_FALSE(SpawnerLives());

  NewWorld();
  Ground();
  Spawner("  \"Type\" = \"Destroyable\"\n  \"Count total\" = 100\n  \"Delay group\" = 0.5\n  \"SpawnEffect\" = false\n");
  Ticks(2);
  Send(EActivate());
  // A wait of 0.5 s is 10 ticks, so the copies come at ticks 0, 10 and 20; the 21 ticks include
  // the third and stop before a fourth.
  EXPECT_EQ(SpawnTicks(21, m_ctMarked).size(), 3u) << "at once, then every half second";
  Send(EDeactivate());
  // Running on, the spawner would have made about four copies in these 40 ticks.
  EXPECT_TRUE(SpawnTicks(40, m_ctMarked).empty());
  EXPECT_TRUE(SpawnerLives()) << "paused";
  Send(EActivate());
  EXPECT_EQ(SpawnTicks(1, m_ctMarked).size(), 1u);
  // Unlike a deactivation, a stop removes even a destroyable spawner that is in the middle of
  // spawning.
  Send(EStop());
  Tick();
  EXPECT_FALSE(SpawnerLives());

  NewWorld();
  Ground();
  // The same type as above, but it is never started: with no spawning to pause, the deactivation
  // removes it.
  Spawner("  \"Type\" = \"Destroyable\"\n");
  Ticks(2);
  Send(EDeactivate());
  Tick();
  EXPECT_FALSE(SpawnerLives()) << "not spawning: removed";
}

TEST_F(EnemySpawnerTest, ATemplateOfAnotherClassIsReportedAndClearedAndTheSpawnerStillCounts) {
  Level("entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"Not an enemy\"\nend\n"
        "entity \"Classes\\EnemySpawner.ecl\"\n  \"Name\" = \"Spawner\"\n  \"Count total\" = 2\n"
        "  \"Delay single\" = 0.1\nend\n");
  auto *pen = static_cast<CEnemySpawner *>(Named("Spawner"));
  m_ulSpawner = pen->en_ulID;
  // The spawner is ended and initialized again so that its check of the template runs on the wrong
  // pointer put in between.
  pen->End();
  pen->m_penTarget = Named("Not an enemy");
  const size_t iWarn = _pRecorder->rec_astrWarnings.size();
  pen->Initialize();
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), iWarn + 1);
  EXPECT_EQ(std::string(_pRecorder->rec_astrWarnings.back().c_str()), "Target 'Not an enemy' is of wrong class!");
  EXPECT_EQ(pen->m_penTarget.ep_pen, nullptr);
  Ticks(2);
  Send(EStart());
  Ticks(10);
  // Each attempt uses up one of the total of 2 although no copy is made; otherwise a spawner
  // without a template would stay in the world for good.
  EXPECT_FALSE(SpawnerLives()) << "both attempts counted";
}

// ---- the summoner's spawner projectile

// It falls from where it was made, lands on the ground and turns into a copy standing as it stood.
TEST_F(EnemySpawnerTest, ASpawnerProjectileTurnsIntoACopyOfItsTemplateWhereItLands) {
  Level("entity \"Classes\\TestEnemy.ecl\"\n  \"Name\" = \"Grunt\"\n  \"Template\" = true\n  at (50, 0, 50)\nend\n");
  CEntity *penTemplate = Named("Grunt");
  CEntity *pen = Create("Classes\\SpawnerProjectile.ecl", CPlacement3D(FLOAT3D(3, 4, -2), ANGLE3D(45, 0, 0)));
  const ULONG ulProjectile = pen->en_ulID;
  ESpawnerProjectile eLaunch;
  eLaunch.penTemplate = penTemplate;
  pen->Initialize(eLaunch);
  const size_t iMark = Mark();
  INDEX ctTicks = 0;
  // Stops at the tick the copy appears, since the projectile's remaining time is counted from
  // there. The limit of 60 ticks keeps a projectile that never lands from hanging the test.
  while (Copies().empty() && ctTicks < 60) {
    Tick();
    ctTicks++;
  }
  ASSERT_EQ(Copies().size(), 1u);
  CEnemyBase *penCopy = Copies()[0];
  EXPECT_FALSE(penCopy->m_bTemplate);
  EXPECT_TRUE(static_cast<CEnemyBase *>(penTemplate)->m_bTemplate);
  // The heading and the two floor coordinates come from the projectile's own placement, not from
  // the template at (50, 0, 50).
  EXPECT_NEAR(penCopy->GetPlacement().pl_OrientationAngle(1), 45, 1e-3f);
  EXPECT_NEAR(Pos(penCopy)(1), 3, 1e-3f);
  EXPECT_NEAR(Pos(penCopy)(3), -2, 1e-3f);
  EXPECT_EQ(Lines(iMark, "effect 18 ").size(), 1u);
  EXPECT_EQ(Lines(iMark, "effect 46 ").size(), 1u);
  EXPECT_EQ(Lines(iMark, "effect 47 ").size(), 1u);
  // The projectile outlives its copy by about 4 s: still there after 79 ticks, gone after 81.
  Ticks(79);
  EXPECT_TRUE(IsInWorld(ulProjectile));
  Ticks(2);
  EXPECT_FALSE(IsInWorld(ulProjectile));
}

TEST_F(EnemySpawnerTest, ASpawnerProjectileWithoutTemplateOnlyBursts) {
  CEntity *pen = Create("Classes\\SpawnerProjectile.ecl", CPlacement3D(FLOAT3D(0, 2, 0), ANGLE3D(0, 0, 0)));
  // A default event carries no template. The projectile must still land and log effect 18 once, as
  // it does with one.
  pen->Initialize(ESpawnerProjectile());
  const size_t iMark = Mark();
  Ticks(40);
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(Lines(iMark, "effect 18 ").size(), 1u);
}

}  // namespace
