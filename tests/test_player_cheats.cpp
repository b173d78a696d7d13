// The cheat console variables as a player applies them each tick: when they are allowed at all, the
// flying, ghost and invisibility switches, and the one-shot cheats with their order.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Flying clears both bits at once, and the tests mask with the pair so that losing only one of
// them would not pass as flight.
constexpr ULONG EPF_GRAVITY = EPF_ORIENTEDBYGRAVITY | EPF_TRANSLATEDBYGRAVITY;
constexpr ULONG ECF_WORLD_BLOCKS = ECF_BLOCK_BRUSH | ECF_BLOCK_MODEL;

// The loops that clear, set and check the one-shots walk this list, so a cheat left out of it
// would keep its value after a test and would not take part in the ordering test.
INDEX *const apiOneShots[] = {&cht_bGiveAll, &cht_bKillAll, &cht_bOpen, &cht_bAllMessages, &cht_bRefresh};

class PlayerCheatsTest : public PlayerTest {
protected:
  // Null until Start() has run, and the flag helpers below dereference it without a check, so call
  // Start() first.
  CPlayer *m_ppl = nullptr;

  void SetUp() override {
    PlayerTest::SetUp();
    // A player limit of 1 allows cheats by default. Tests that need them refused overwrite this
    // value, either before Start() or between ticks.
    _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, 1);
    // At this difficulty a refresh brings health to 100, the number most tests here expect.
    _pNetwork->SetSessionINDEX(SP_DIFFICULTY, 1);
  }
  void TearDown() override {
    // The console variables are globals that outlive the fixture. A refused case ends with its
    // one-shots still at 1, and without this reset they would act in the next test that allows
    // cheats.
    cht_bFly = cht_bGhost = cht_bInvisible = 0;
    for (INDEX *pi : apiOneShots) *pi = 0;
    cht_fTranslationMultiplier = 1.0f;
    PlayerTest::TearDown();
  }
  // Builds a floor whose top lies at height 0, joins the player on it and runs twelve ticks. Flag
  // baselines are read only afterwards, so they describe a player already being ticked, with every
  // switch still off.
  CPlayer *Start() {
    Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-50, -1, -50)-(50, 0, 50)\nend\n");
    m_ppl = Join(FLOAT3D(3, 0, 3));
    Ticks(12);
    return m_ppl;
  }
  ULONG Physics() const { return m_ppl->GetPhysicsFlags(); }
  ULONG Collision() const { return m_ppl->GetCollisionFlags(); }
  BOOL Invisible() const { return (m_ppl->GetFlags() & ENF_INVISIBLE) != 0; }
  FLOAT Now() const { return (FLOAT)_pTimer->CurrentTick(); }
  // Makes a living enemy with 40 health. The alive flag, health and opponent are written after
  // Initialize(), so these values are the ones in force when the cheat looks at the enemy. A null
  // opponent makes it idle, which is what spares it from the kill-all cheat.
  CEnemyBase *Enemy(const char *strClass, const FLOAT3D &vPos, CEntity *penOpponent) {
    auto *pen = static_cast<CEnemyBase *>(Create(strClass, CPlacement3D(vPos, ANGLE3D(0, 0, 0))));
    pen->Initialize();
    pen->en_ulFlags |= ENF_ALIVE;
    pen->SetHealth(40.0f);
    pen->m_penEnemy = penOpponent;
    return pen;
  }
  // Returns a copy of the damage records from iFrom onwards. Take iFrom as the size of the record
  // list before the tick under test; it must not exceed the current size.
  std::vector<CRecordedDamage> Damage(size_t iFrom) const {
    const auto &ad = _pRecorder->rec_adDamage;
    return std::vector<CRecordedDamage>(ad.begin() + iFrom, ad.end());
  }
};

// ---- when cheats are allowed

struct EnabledCase {
  // Also becomes the suffix of the generated test name, so it has to be unique within the table
  // and made of letters, digits or underscores.
  const char *strName;
  // GoogleTest finds this by argument lookup and prints the case by name instead of dumping its
  // bytes.
  friend void PrintTo(const EnabledCase &c, std::ostream *os) { *os << c.strName; }
  INDEX ctPlayerLimit;
  BOOL bQuickTest;
  BOOL bAutoActions;
  BOOL bEnabled;
};

class CheatsEnabledTest : public PlayerCheatsTest, public ::testing::WithParamInterface<EnabledCase> {};

// While refused, the switches leave the flags as they are and the one-shots wait for an allowed tick.
TEST_P(CheatsEnabledTest, DecidesWhetherAnyCheatActs) {
  const EnabledCase &c = GetParam();
  // Both session values are in place before Start(), so the ticks run there already follow the
  // rule of the case.
  _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, c.ctPlayerLimit);
  _pNetwork->SetSessionINDEX(SP_QUICK_TEST, c.bQuickTest);
  Start();
  if (c.bAutoActions) {
    auto *ppam = static_cast<CPlayerActionMarker *>(
        Create("Classes\\PlayerActionMarker.ecl", CPlacement3D(FLOAT3D(3, 0, -20), ANGLE3D(0, 0, 0))));
    ppam->m_paaAction = PAA_WAIT;
    // Having a current marker is what counts as running auto actions; the test sets the pointer
    // directly instead of triggering a chain.
    m_ppl->m_penCurrentActionMarker = ppam;
  }
  EXPECT_EQ(m_ppl->CheatsEnabled(), c.bEnabled);

  m_ppl->SetHealth(30.0f);
  // Taken before any switch is set. The checks below compare whole flag words with these, so a
  // cheat that disturbed an unrelated bit would fail too.
  const ULONG ulPhysics = Physics(), ulCollision = Collision();
  cht_bGhost = 1;
  cht_bInvisible = 1;
  cht_bRefresh = 1;
  const size_t iMark = Mark();
  cht_bGiveAll = 1;
  Tick();

  if (c.bEnabled) {
    EXPECT_EQ(Physics(), ulPhysics & ~EPF_GRAVITY);
    EXPECT_EQ(Collision(), ulCollision & ~ECF_WORLD_BLOCKS);
    EXPECT_TRUE(Invisible());
    // The rise from 30 to 100 shows the refresh ran in this same tick.
    EXPECT_EQ(m_ppl->GetHealth(), 100.0f);
    EXPECT_EQ(cht_bRefresh, 0);
    EXPECT_EQ(Lines(iMark, "weapons: Cheat").size(), 1u);
  } else {
    EXPECT_EQ(Physics(), ulPhysics);
    EXPECT_EQ(Collision(), ulCollision);
    EXPECT_FALSE(Invisible());
    EXPECT_EQ(m_ppl->GetHealth(), 30.0f);
    EXPECT_EQ(cht_bRefresh, 1) << "still pending";
    EXPECT_EQ(cht_bGiveAll, 1);
    EXPECT_TRUE(Lines(iMark, "weapons: Cheat").empty());
  }
}

// Read together, the cases say that cheats are enabled when no auto action runs and either the
// player limit is exactly 1 or quick test is on. A limit of 0 does not count as single player, and
// a running auto action overrides quick test as well.
INSTANTIATE_TEST_SUITE_P(Sessions, CheatsEnabledTest,
                         ::testing::Values(EnabledCase{.strName = "SinglePlayerLimit", .ctPlayerLimit = 1,
                                                       .bQuickTest = FALSE, .bAutoActions = FALSE, .bEnabled = TRUE},
                                           EnabledCase{.strName = "SeveralPlayers", .ctPlayerLimit = 4,
                                                       .bQuickTest = FALSE, .bAutoActions = FALSE, .bEnabled = FALSE},
                                           EnabledCase{.strName = "NoLimitRecorded", .ctPlayerLimit = 0,
                                                       .bQuickTest = FALSE, .bAutoActions = FALSE, .bEnabled = FALSE},
                                           EnabledCase{.strName = "QuickTestWithSeveral", .ctPlayerLimit = 4,
                                                       .bQuickTest = TRUE, .bAutoActions = FALSE, .bEnabled = TRUE},
                                           EnabledCase{.strName = "AutoActionsInSinglePlayer", .ctPlayerLimit = 1,
                                                       .bQuickTest = FALSE, .bAutoActions = TRUE, .bEnabled = FALSE},
                                           EnabledCase{.strName = "AutoActionsInQuickTest", .ctPlayerLimit = 4,
                                                       .bQuickTest = TRUE, .bAutoActions = TRUE, .bEnabled = FALSE}),
                         [](const ::testing::TestParamInfo<EnabledCase> &info) { return info.param.strName; });

// A one-shot set while refused acts on the first allowed tick, and only then.
TEST_F(PlayerCheatsTest, PendingOneShotActsOnceCheatsAreAllowed) {
  _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, 4);
  Start();
  m_ppl->SetHealth(20.0f);
  cht_bRefresh = 1;
  Ticks(3);
  EXPECT_EQ(m_ppl->GetHealth(), 20.0f);
  // The session changes while the player is already in the level, so the permission has to be
  // looked up again on each tick and not remembered from joining.
  _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, 1);
  Tick();
  EXPECT_EQ(m_ppl->GetHealth(), 100.0f);
  EXPECT_EQ(cht_bRefresh, 0);
  // Health is lowered again because a second refresh at 100 would leave no trace.
  m_ppl->SetHealth(20.0f);
  Tick();
  EXPECT_EQ(m_ppl->GetHealth(), 20.0f) << "acted once";
}

// Switches applied before an auto-action chain stay as they were while it runs.
TEST_F(PlayerCheatsTest, SwitchesStayDuringAutoActions) {
  Start();
  const ULONG ulPhysics = Physics(), ulCollision = Collision();
  cht_bGhost = 1;
  cht_bInvisible = 1;
  Tick();
  auto *ppam = static_cast<CPlayerActionMarker *>(
      Create("Classes\\PlayerActionMarker.ecl", CPlacement3D(FLOAT3D(3, 0, -20), ANGLE3D(0, 0, 0))));
  ppam->m_paaAction = PAA_WAIT;
  // The marker goes in only after the tick that applied both switches, so the flags are already
  // changed when cheats become refused.
  m_ppl->m_penCurrentActionMarker = ppam;
  // Turned off while refused: the flags must hold through the next three ticks, and the change
  // takes effect on the first tick after the marker is removed.
  cht_bGhost = 0;
  cht_bInvisible = 0;
  Ticks(3);
  EXPECT_EQ(Physics() & EPF_GRAVITY, 0u);
  EXPECT_EQ(Collision() & ECF_WORLD_BLOCKS, 0u);
  EXPECT_TRUE(Invisible());
  m_ppl->m_penCurrentActionMarker = nullptr;
  Tick();
  EXPECT_EQ(Physics(), ulPhysics);
  EXPECT_EQ(Collision(), ulCollision);
  EXPECT_FALSE(Invisible());
}

// ---- flying and ghost

// Each step sets the two switches for one tick; the head is tilted beforehand to see it levelled.
TEST_F(PlayerCheatsTest, FlyingAndGhostFollowTheirSwitches) {
  Start();
  const ULONG ulPhysics = Physics(), ulCollision = Collision();
  // If the player started without these bits, clearing them would change nothing and the steps
  // below would prove nothing.
  ASSERT_EQ(ulPhysics & EPF_GRAVITY, EPF_GRAVITY);
  ASSERT_EQ(ulCollision & ECF_WORLD_BLOCKS, ECF_WORLD_BLOCKS);
  const struct {
    const char *strStep;
    INDEX bFly, bGhost;
    // The head is levelled exactly when flying starts or stops, whichever switch causes it. Adding
    // ghost to a player who already flies leaves the tilt alone. Each row depends on the state
    // left by the row before, so the order matters.
    BOOL bFlies, bGhostly, bHeadLevelled;
  } aSteps[] = {
      {.strStep = "ghost alone also flies", .bFly = 0, .bGhost = 1, .bFlies = TRUE, .bGhostly = TRUE,
       .bHeadLevelled = TRUE},
      {.strStep = "still a ghost", .bFly = 0, .bGhost = 1, .bFlies = TRUE, .bGhostly = TRUE, .bHeadLevelled = FALSE},
      {.strStep = "ghost off restores both", .bFly = 0, .bGhost = 0, .bFlies = FALSE, .bGhostly = FALSE,
       .bHeadLevelled = TRUE},
      {.strStep = "fly alone", .bFly = 1, .bGhost = 0, .bFlies = TRUE, .bGhostly = FALSE, .bHeadLevelled = TRUE},
      {.strStep = "ghost added while flying", .bFly = 1, .bGhost = 1, .bFlies = TRUE, .bGhostly = TRUE,
       .bHeadLevelled = FALSE},
      {.strStep = "ghost off, still flying", .bFly = 1, .bGhost = 0, .bFlies = TRUE, .bGhostly = FALSE,
       .bHeadLevelled = FALSE},
      {.strStep = "fly off lands", .bFly = 0, .bGhost = 0, .bFlies = FALSE, .bGhostly = FALSE, .bHeadLevelled = TRUE},
      {.strStep = "nothing on", .bFly = 0, .bGhost = 0, .bFlies = FALSE, .bGhostly = FALSE, .bHeadLevelled = FALSE},
  };
  for (const auto &s : aSteps) {
    SCOPED_TRACE(s.strStep);
    cht_bFly = s.bFly;
    cht_bGhost = s.bGhost;
    // Tilted anew for each step, since a step that levels the head leaves it at zero and the next
    // one could not tell levelling from no change.
    m_ppl->en_plViewpoint.pl_OrientationAngle = ANGLE3D(0, 30, 5);
    Tick();
    EXPECT_EQ(Physics(), s.bFlies ? (ulPhysics & ~EPF_GRAVITY) : ulPhysics);
    EXPECT_EQ(Collision(), s.bGhostly ? (ulCollision & ~ECF_WORLD_BLOCKS) : ulCollision);
    const ANGLE3D a = m_ppl->en_plViewpoint.pl_OrientationAngle;
    if (s.bHeadLevelled) {
      EXPECT_EQ(a, ANGLE3D(0, 0, 0));
    } else {
      EXPECT_EQ(a(2), 30.0f);
      EXPECT_EQ(a(3), 5.0f);
    }
  }
}

// ---- invisibility

TEST_F(PlayerCheatsTest, InvisibleFlagFollowsTheSwitchAndThePowerUp) {
  Start();
  cht_bInvisible = 1;
  Tick();
  EXPECT_TRUE(Invisible());
  cht_bInvisible = 0;
  Tick();
  EXPECT_FALSE(Invisible());

  // The power-up ends two and a half ticks ahead: set on the next two ticks, cleared on the third.
  m_ppl->m_tmInvisibility = Now() + 2.5f * (FLOAT)CTimer::TickQuantum;
  // The half tick keeps the end time away from any tick, so rounding in the float time cannot
  // decide the outcome.
  Tick();
  EXPECT_TRUE(Invisible());
  Tick();
  EXPECT_TRUE(Invisible());
  Tick();
  EXPECT_FALSE(Invisible());

  // Ending exactly on a tick, that tick no longer counts as ahead.
  m_ppl->m_tmInvisibility = (FLOAT)((_pTimer->tm_iTick + 2) * CTimer::TickQuantum);
  // The end lies two ticks ahead: after one tick it is still later than the current time, after
  // two it is equal, and equal is not enough.
  Tick();
  EXPECT_TRUE(Invisible());
  Tick();
  EXPECT_FALSE(Invisible());

  // The switch keeps it after the power-up.
  m_ppl->m_tmInvisibility = Now() + 1.5f * (FLOAT)CTimer::TickQuantum;
  cht_bInvisible = 1;
  // Four ticks pass an end only one and a half ticks away, so the switch alone holds the flag by
  // then.
  Ticks(4);
  EXPECT_TRUE(Invisible());
}

// Only allowed ticks touch the flag: a power-up running out while cheats are refused leaves it set.
TEST_F(PlayerCheatsTest, PowerUpFlagIsKeptOnlyOnAllowedTicks) {
  Start();
  m_ppl->m_tmInvisibility = Now() + 1.5f * (FLOAT)CTimer::TickQuantum;
  Tick();
  ASSERT_TRUE(Invisible());
  _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, 2);
  // The end time passes during these ticks, but nothing recomputes the flag until cheats are
  // allowed again.
  Ticks(4);
  EXPECT_TRUE(Invisible());
  _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, 1);
  Tick();
  EXPECT_FALSE(Invisible());
}

// ---- one-shot cheats

// Every stand-in reports the one-shots still pending when it is reached: give all, kill all, open,
// each already reset; the messages and the refresh come last.
TEST_F(PlayerCheatsTest, OneShotsActInOrderEachResetFirst) {
  Start();
  // The player is given as its opponent because the kill-all cheat passes over enemies without
  // one.
  CEnemyBase *penVictim = Enemy("Classes\\CheatVictim.ecl", FLOAT3D(10, 0, 0), m_ppl);
  m_ppl->SetHealth(5.0f);
  for (INDEX *pi : apiOneShots) *pi = 1;
  const size_t iMark = Mark();
  Tick();

  // Amount 41 is the victim's 40 health plus one. In the pending digits the first two are already
  // 0, so kill all was reset before its hit landed, while the last three cheats still wait.
  const std::string strVictim = "victim " + std::to_string(penVictim->en_ulID) + ": hit by " +
                                std::to_string(m_ppl->en_ulID) + " type 4 amount 41 at (10 0 0) from (0 1 0), pending 00111\n";
  std::vector<std::string> astr;
  for (const std::string &str : Lines(iMark)) {
    // Keeps only the lines of the weapons and the victim, so other output of the tick cannot upset
    // the exact comparison.
    if (str.rfind("weapons: Cheat", 0) == 0 || str.rfind("victim ", 0) == 0) astr.push_back(str);
  }
  EXPECT_EQ(astr, (std::vector<std::string>{"weapons: CheatGiveAll, pending 01111\n", strVictim,
                                            "weapons: CheatOpen, pending 00011\n"}));
  for (INDEX *pi : apiOneShots) EXPECT_EQ(*pi, 0);
  EXPECT_EQ(m_ppl->GetHealth(), 100.0f);
  EXPECT_LE(penVictim->GetHealth(), 0.0f);

  // Reset, they do not act again.
  const size_t iMark2 = Mark();
  m_ppl->SetHealth(5.0f);
  Tick();
  EXPECT_TRUE(Lines(iMark2, "weapons: Cheat").empty());
  EXPECT_EQ(m_ppl->GetHealth(), 5.0f);
}

TEST_F(PlayerCheatsTest, RefreshSetsTheHealthTopOfTheDifficulty) {
  const struct {
    INDEX iDifficulty;
    FLOAT fHealth;
  } aCases[] = {{-1, 200}, {0, 200}, {1, 100}, {2, 100}, {3, 100}};
  Start();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iDifficulty);
    // Changed after the player joined, so the top is taken from the session when the refresh acts.
    _pNetwork->SetSessionINDEX(SP_DIFFICULTY, c.iDifficulty);
    // Above the top too: the refresh sets it, it does not only raise it.
    for (FLOAT fBefore : {1.0f, 250.0f}) {
      m_ppl->SetHealth(fBefore);
      cht_bRefresh = 1;
      Tick();
      EXPECT_EQ(m_ppl->GetHealth(), c.fHealth);
      EXPECT_EQ(cht_bRefresh, 0);
    }
  }
}

// Only enemies that fight somebody are killed, each by its health plus one; the final boss is never hit.
TEST_F(PlayerCheatsTest, KillAllSparesIdleEnemiesAndTheFinalBoss) {
  Start();
  CEnemyBase *penFighting = Enemy("Classes\\CoreGrunt.ecl", FLOAT3D(5, 0, 0), m_ppl);
  CEnemyBase *penIdle = Enemy("Classes\\CoreLurker.ecl", FLOAT3D(6, 0, 0), nullptr);
  CEnemyBase *penDevil = Enemy("Classes\\CheatDevil.ecl", FLOAT3D(7, 0, 0), m_ppl);
  // Its opponent is another enemy, not the player: any opponent at all makes it a target.
  CEnemyBase *penOther = Enemy("Classes\\CoreLurker.ecl", FLOAT3D(8, 0, 0), penIdle);
  // A health different from the usual 40 shows that the amount is worked out per enemy: 7.5 plus
  // one gives 8.5.
  penOther->SetHealth(7.5f);
  // Alive and with health, but not set up as an enemy, so it checks that living things in general
  // are left alone.
  auto *penHazard = static_cast<CLiveEntity *>(Create("Classes\\CoreHazard.ecl"));
  penHazard->en_ulFlags |= ENF_ALIVE;
  penHazard->SetHealth(10.0f);
  // Confirms that the boss does count as an enemy and has an opponent like the others, so its
  // being spared is an exception of its own.
  ASSERT_TRUE(penDevil->IsDerivedFromClass(vl::names::EnemyBase));

  const size_t iDamage = _pRecorder->rec_adDamage.size();
  cht_bKillAll = 1;
  Tick();

  const std::vector<CRecordedDamage> ad = Damage(iDamage);
  // Stops the test on a wrong count, because the loop below indexes exactly two records.
  ASSERT_EQ(ad.size(), 2u);
  // Listed in the order the hits are expected, which is also the order in which the two enemies
  // were created.
  const struct {
    CEntity *pen;
    FLOAT fAmount;
  } aHits[] = {{penFighting, 41.0f}, {penOther, 8.5f}};
  for (size_t i = 0; i < 2; i++) {
    EXPECT_FALSE(ad[i].bRange);
    EXPECT_EQ(ad[i].slInflictor, (SLONG)m_ppl->en_ulID);
    EXPECT_EQ(ad[i].slTarget, (SLONG)aHits[i].pen->en_ulID);
    EXPECT_EQ(ad[i].dmtType, 4);
    EXPECT_EQ(ad[i].fAmount, aHits[i].fAmount);
  }
  EXPECT_LE(penFighting->GetHealth(), 0.0f);
  EXPECT_EQ(penIdle->GetHealth(), 40.0f);
  EXPECT_EQ(penDevil->GetHealth(), 40.0f);
  EXPECT_EQ(penHazard->GetHealth(), 10.0f);
  EXPECT_EQ(cht_bKillAll, 0);
}

// ---- movement speed

struct MultiplierCase {
  const char *strName;
  friend void PrintTo(const MultiplierCase &c, std::ostream *os) { *os << c.strName; }
  INDEX ctPlayerLimit;
  BOOL bQuickTest;
  FLOAT fMultiplier;
  // Ratio of the wanted speed with the multiplier set to the speed without it; 1 means the
  // multiplier had no effect.
  FLOAT fExpectedFactor;
};

class CheatMultiplierTest : public PlayerCheatsTest, public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(CheatMultiplierTest, ScalesTheWantedSpeedOnlyWhileCheatsAreAllowed) {
  const MultiplierCase &c = GetParam();
  _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, c.ctPlayerLimit);
  _pNetwork->SetSessionINDEX(SP_QUICK_TEST, c.bQuickTest);
  Start();
  // The same action drives both ticks, so the multiplier is the only input changed between the two
  // readings.
  const CPlayerAction pa = Act(FLOAT3D(0, 0, -10));
  Tick(pa);
  const FLOAT3D vPlain = m_ppl->GetDesiredTranslation();
  // A zero speed would match any factor and make the comparison below empty.
  ASSERT_NE(vPlain(3), 0.0f);
  cht_fTranslationMultiplier = c.fMultiplier;
  Tick(pa);
  EXPECT_VEC_NEAR(m_ppl->GetDesiredTranslation(), vPlain * c.fExpectedFactor, 1e-3f);
}

// A multiplier of 0 keeps the plain speed even where cheats are allowed, so it does not freeze the
// player. The refused case keeps 3 in the variable and still expects a factor of 1.
INSTANTIATE_TEST_SUITE_P(Sessions, CheatMultiplierTest,
                         ::testing::Values(MultiplierCase{.strName = "SinglePlayerLimit", .ctPlayerLimit = 1,
                                                          .bQuickTest = FALSE, .fMultiplier = 3.0f,
                                                          .fExpectedFactor = 3.0f},
                                           MultiplierCase{.strName = "QuickTest", .ctPlayerLimit = 4,
                                                          .bQuickTest = TRUE, .fMultiplier = 3.0f,
                                                          .fExpectedFactor = 3.0f},
                                           MultiplierCase{.strName = "Refused", .ctPlayerLimit = 4, .bQuickTest = FALSE,
                                                          .fMultiplier = 3.0f, .fExpectedFactor = 1.0f},
                                           MultiplierCase{.strName = "ZeroIsIgnored", .ctPlayerLimit = 1,
                                                          .bQuickTest = FALSE, .fMultiplier = 0.0f,
                                                          .fExpectedFactor = 1.0f}),
                         [](const ::testing::TestParamInfo<MultiplierCase> &info) { return info.param.strName; });

}  // namespace
