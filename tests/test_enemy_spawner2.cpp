// The enemy spawner with rounds: a round is started by its first trigger, ends when its total is used up
// or on a stop, lets its enemies go and comes back to the editor's counts; the spawner stays.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Framework/EnemySpawner2.h>

namespace {

// Spawner() builds the level and starts the spawner, and CopiesAfter() sends one event, runs some
// ticks and counts. The spawner outlives its rounds, so the tests hold it by pointer and send it
// one round after another.
class EnemySpawner2Test : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
  }
  CEnemySpawner2 *Spawner(const std::string &strLines, BOOL bTemplate = TRUE) {
    // The listener and the template come before the spawner because its lines refer to both by
    // name.
    Level(std::string("entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"Told\"\nend\n"
                      "entity \"Classes\\TestEnemy.ecl\"\n  \"Name\" = \"Grunt\"\n  \"Template\" = ") +
          (bTemplate ? "true" : "false") + "\n  at (50, 0, 50)\nend\n"
          "entity \"Classes\\EnemySpawner2.ecl\"\n  \"Name\" = \"Spawner\"\n  \"SpawnEffect\" = false\n" + strLines +
          "  \"Template Target\" = @\"Grunt\"\nend\n");
    auto *pen = static_cast<CEnemySpawner2 *>(Named("Spawner"));
    // Lets the spawner finish starting, so a test may send its first event right away.
    Ticks(2);
    return pen;
  }
  std::vector<CEnemyBase *> Copies() {
    std::vector<CEnemyBase *> apen;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (auto *penEnemy = dynamic_cast<CEnemyBase *>(pen)) {
        if (!penEnemy->m_bTemplate && penEnemy->GetName() == "Grunt") apen.push_back(penEnemy);
      }
    });
    return apen;
  }
  // Returns how many copies there are in the world, not how many are new: two rounds of 3 give 3
  // and then 6.
  size_t CopiesAfter(CEntity *pen, const CEntityEvent &ee, INDEX ctTicks) {
    pen->SendEvent(ee);
    Ticks(ctTicks);
    return Copies().size();
  }
};

TEST_F(EnemySpawner2Test, ASimpleRoundSpawnsItsTotalOnceAndTheNextTriggerStartsANewRoundAfterTheInitialDelay) {
  CEnemySpawner2 *pen = Spawner("  \"Count total\" = 3\n  \"Delay initial\" = 0.5\n");
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 5), 0u) << "the initial delay";
  // Sent 5 ticks into a delay of 10. Had it begun a round of its own, more than 3 copies would
  // stand here.
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 20), 3u) << "a second trigger changes nothing";
  EXPECT_EQ(pen->m_ctTotal, 3) << "the round ended and the counts came back";
  EXPECT_FALSE(pen->m_bRoundTriggered);
  EXPECT_TRUE(pen->m_bRoundEnded);
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 5), 3u) << "the delay applies again";
  // EVoid only fills the event's place while time passes; the copies come from the trigger before
  // it.
  EXPECT_EQ(CopiesAfter(pen, EVoid(), 20), 6u);
  EXPECT_TRUE(IsInWorld(pen->en_ulID));
}

TEST_F(EnemySpawner2Test, ATotalOfNoneOrBelowSpawnsNone) {
  for (const char *strTotal : {"0", "-1", "-2147483648"}) {
    SCOPED_TRACE(strTotal);
    NewWorld();
    CEnemySpawner2 *pen = Spawner(std::string("  \"Count total\" = ") + strTotal + "\n");
    EXPECT_EQ(CopiesAfter(pen, ETrigger(), 20), 0u);
  }
}

TEST_F(EnemySpawner2Test, EStartStartsASimpleRoundEvenAfterATriggerAndNeverAnOnTriggerOne) {
  CEnemySpawner2 *pen = Spawner("  \"Count total\" = 2\n");
  // Puts the spawner by hand into the state after a first trigger, to show that this flag does not
  // hold EStart back in a simple round.
  pen->m_bRoundTriggered = TRUE;
  EXPECT_EQ(CopiesAfter(pen, EStart(), 10), 2u);
  NewWorld();
  Ground();
  CEnemySpawner2 *penRespawner = Spawner("  \"Type\" = \"Respawner\"\n  \"Count total\" = 4\n");
  // For a respawner EStart reports a free place, and with no round running there is nothing to
  // refill.
  EXPECT_EQ(CopiesAfter(penRespawner, EStart(), 10), 0u);
}

TEST_F(EnemySpawner2Test, AnInactiveSpawnerWaitsForActivationAndEResetMakesItInactiveAgain) {
  CEnemySpawner2 *pen = Spawner("  \"Count total\" = 5\n  \"Active\" = false\n");
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 10), 0u);
  pen->SendEvent(EActivate());
  // The trigger sent while inactive is not remembered, so a new one is needed. The copies come at
  // ticks 0 and 2; the third would be due at tick 4, after the 3 ticks run here.
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 3), 2u) << "at once and 0.1 s later";
  pen->SendEvent(EReset());
  // Counted right after the reset, so a copy made in the two ticks below would break the last
  // expectation.
  const size_t ctBefore = Copies().size();
  Ticks(2);
  EXPECT_FALSE(pen->m_bActive);
  EXPECT_EQ(pen->m_ctTotal, 5);
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 20), ctBefore);
}

TEST_F(EnemySpawner2Test, DeactivationMidRoundLetsTheCopiesGoAndActivationArmsAFreshRound) {
  CEnemySpawner2 *pen = Spawner("  \"Type\" = \"Respawner\"\n  \"Count total\" = 10\n  \"Count group\" = 2\n");
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 10), 2u);
  EXPECT_EQ(Copies()[0]->m_penSpawner.ep_pen, pen);
  pen->SendEvent(EDeactivate());
  Ticks(2);
  // The copies lose their link to the spawner, so a death from the broken round cannot be reported
  // into the next one.
  for (CEnemyBase *penCopy : Copies()) EXPECT_EQ(penCopy->m_penSpawner.ep_pen, nullptr);
  EXPECT_EQ(pen->m_ctTotal, 10);
  EXPECT_FALSE(pen->m_bActive);
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 10), 2u) << "idle";
  pen->SendEvent(EActivate());
  // The new round spawns a full group of 2 beside the 2 copies left over, which no longer count
  // for it.
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 10), 4u);
}

TEST_F(EnemySpawner2Test, ARespawnerRefillsItsGroupAsEStartsFreePlacesUntilItsTotalIsSpawned) {
  CEnemySpawner2 *pen = Spawner("  \"Type\" = \"Respawner\"\n  \"Count total\" = 6\n  \"Count group\" = 2\n");
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 10), 2u);
  // Time alone adds nothing: a full group waits for a free place.
  EXPECT_EQ(CopiesAfter(pen, EVoid(), 20), 2u);
  // Each EStart frees one place and brings one copy, 3 to 6. The sixth uses up the total, which
  // ends the round and sets the count back to 6.
  for (size_t ct = 3; ct <= 6; ct++) EXPECT_EQ(CopiesAfter(pen, EStart(), 4), ct);
  EXPECT_TRUE(pen->m_bRoundEnded);
  EXPECT_EQ(pen->m_ctTotal, 6);
}

TEST_F(EnemySpawner2Test, ARespawnerByGroupAddsNothingUntilAGroupOfEStartsCame) {
  CEnemySpawner2 *pen = Spawner("  \"Type\" = \"RespawnerByGroup\"\n  \"Count total\" = 20\n  \"Count group\" = 3\n");
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 20), 3u);
  EXPECT_EQ(CopiesAfter(pen, EStart(), 10), 3u);
  EXPECT_EQ(CopiesAfter(pen, EStart(), 10), 3u);
  // The third EStart completes the group of 3, so 3 copies join the 3 there are.
  EXPECT_EQ(CopiesAfter(pen, EStart(), 20), 6u);
}

TEST_F(EnemySpawner2Test, TheSpawnTargetHearsOfEverySpawnJustBeforeItAndOfNoneWithoutATemplate) {
  CEnemySpawner2 *pen = Spawner("  \"Count total\" = 3\n  \"Spawn Target\" = @\"Told\"\n");
  const size_t iMark = Mark();
  EXPECT_EQ(CopiesAfter(pen, ETrigger(), 20), 3u);
  // One line for each of the 3 copies, so the target is told per spawn and not per round.
  EXPECT_EQ(Lines(iMark, "listener Told: trigger by -1").size(), 3u);
  // Cleared by hand, so the next round has nothing to copy and must keep quiet toward its target
  // as well.
  pen->m_penTarget = nullptr;
  const size_t iMark2 = Mark();
  CopiesAfter(pen, ETrigger(), 20);
  EXPECT_TRUE(Lines(iMark2, "listener Told").empty());
}

TEST_F(EnemySpawner2Test, ATeleporterWithTooFewPlayersConsumesTheRoundAndMovesNothing) {
  Join(FLOAT3D(0, 0, 0));
  CEnemySpawner2 *pen = Spawner("  \"Type\" = \"Teleporter\"\n  \"Min. Players for Spawner\" = 2\n", FALSE);
  CEntity *penGrunt = Named("Grunt");
  const FLOAT3D vBefore = Pos(penGrunt);
  pen->SendEvent(ETrigger());
  Ticks(5);
  EXPECT_EQ(Pos(penGrunt), vBefore);
  // The enemy stays the target although the round was used up, so a later trigger can still move
  // it.
  EXPECT_EQ(pen->m_penTarget.ep_pen, penGrunt);
  EXPECT_TRUE(pen->m_bRoundEnded);
  Join(FLOAT3D(5, 0, 0), 1, TRUE, "Bo");
  pen->SendEvent(ETrigger());
  Ticks(5);
  EXPECT_NEAR(Pos(penGrunt)(1), 0, 0.1f);
  // Once moved, the enemy is let go, so another trigger has nothing to move.
  EXPECT_EQ(pen->m_penTarget.ep_pen, nullptr);
}

}  // namespace
