// The common enemy's behaviour loop through real ticks: the start in MainLoop, waiting inactive, what
// wakes it and what does not, the reflex delay on a new enemy, wounds, going back to inactive, and a
// saved attack that plays on as the unsaved one.
#include "EnemyHarness.h"
#include <cmath>
#include <ostream>

namespace {

class EnemyBehaviorTest : public EnemyTest {};

// ---- the start

struct StartCase {
  const char *strName;
  friend void PrintTo(const StartCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fReflexMin, fReflexMax;
  FLOAT fStepHeight, fFallHeight;
  FLOAT fExpectedMin, fExpectedMax;
  FLOAT fExpectedStepUp, fExpectedStepDn;
};

class EnemyStartTest : public EnemyTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EnemyStartTest, MainLoopMendsReflexesAndHeights) {
  const StartCase &c = GetParam();
  Ground();
  CEnemyBase *pen = StartedEnemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_tmReflexMin = c.fReflexMin;
    en.m_tmReflexMax = c.fReflexMax;
    en.m_fStepHeight = c.fStepHeight;
    en.m_fFallHeight = c.fFallHeight;
  });
  EXPECT_EQ(pen->m_tmReflexMin, c.fExpectedMin);
  EXPECT_EQ(pen->m_tmReflexMax, c.fExpectedMax);
  EXPECT_FLOAT_EQ(pen->en_fStepUpHeight, c.fExpectedStepUp);
  EXPECT_FLOAT_EQ(pen->en_fStepDnHeight, c.fExpectedStepDn);
}

INSTANTIATE_TEST_SUITE_P(
    Start, EnemyStartTest,
    ::testing::Values(StartCase{"MinAboveMaxRaisesMax", 3, 1, 1, 8, 3, 3, 1.01f, 8.01f},
                      StartCase{"NegativeMinIsZero", -1, 2, 1, 8, 0, 2, 1.01f, 8.01f},
                      StartCase{"StepHeightUnsetIsTwo", 0, 0, -1, 8, 0, 0, 2.01f, 8.01f},
                      StartCase{"OtherNegativeStepStays", 0, 0, -2, 4, 0, 0, -1.99f, 4.01f}),
    EnemyCaseName<StartCase>);

TEST_F(EnemyBehaviorTest, TemplateCreatesNoWatcherAndEndsInMainLoop) {
  Ground();
  const INDEX ctBefore = m_pwo->EntityCount();
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [](CEnemyBase &en) { en.m_bTemplate = TRUE; });
  Ticks(5);
  EXPECT_EQ(pen->m_penWatcher, nullptr);
  EXPECT_FALSE(pen->IsMachineRunning());
  EXPECT_EQ(m_pwo->EntityCount(), ctBefore + 1);
  // It is there to be copied: damage does nothing to it.
  CPlayer *ppl = Join(FLOAT3D(0, 0, -5));
  Damage(pen, ppl, 30);
  EXPECT_EQ(pen->GetHealth(), 100.0f);
}

// A tick after its start the enemy has its watcher, its home and its first marker's successor. (Its
// watcher is kept from waking it, which would send it on its route from its home to that marker.)
TEST_F(EnemyBehaviorTest, StartsWatchingFromHomeAfterOneTick) {
  Ground(
      "end\n"
      "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"First\"\n  \"Target\" = @\"Second\"\n"
      "end\n"
      "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"Second\"\n  at (0, 0, -20)\n");
  CEnemyBase *pen = Enemy(FLOAT3D(3, 0, 4), [&](CEnemyBase &en) {
    en.m_penMarker = Named("First");
    en.m_fIgnoreRange = 0;
  });
  EXPECT_EQ(pen->m_penWatcher, nullptr);
  Tick();
  ASSERT_NE(pen->GetWatcher(), nullptr);
  EXPECT_EQ(pen->GetWatcher()->m_penOwner, pen);
  EXPECT_EQ(pen->m_penMarker, Named("Second"));
  EXPECT_VEC_NEAR(pen->m_vStartPosition, FLOAT3D(3, 0, 4), 1e-4f);
  EXPECT_EQ(pen->m_soSound.so_fFalloff, 80.0f);
  EXPECT_EQ(pen->m_soSound.so_fHotSpot, 5.0f);
  EXPECT_TRUE(pen->GetFlags() & ENF_PREDICTABLE);
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitInStandardBehavior));
}

// ---- waiting inactive: a blind enemy whose watcher sees nobody, far from the one player

class EnemyInactiveTest : public EnemyTest {
protected:
  CPlayer *m_ppl = nullptr;
  CEnemyBase *m_pen = nullptr;
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
    m_ppl = Join(FLOAT3D(0, 0, -400));
    m_pen = StartedEnemy(FLOAT3D(0, 0, 0));
    ASSERT_TRUE(InState(m_pen, CEnemyBase::stWaitWhileInactive));
  }
  BOOL Awake() { return InState(m_pen, CEnemyBase::stReactWhileActive); }
  void Send(const CEntityEvent &ee) {
    m_pen->SendEvent(ee);
    Tick();
  }
};

TEST_F(EnemyInactiveTest, SensesTouchesAndReconsideringDoNotWakeIt) {
  EWatch eWatch;
  eWatch.penSeen = m_ppl;
  ESound eSound;
  eSound.sndtType = SNDT_PLAYER;
  eSound.penTarget = m_ppl;
  ETouch eTouch;
  eTouch.penOther = m_ppl;
  for (const CEntityEvent *pee : std::initializer_list<const CEntityEvent *>{&eWatch, &eSound, &eTouch}) {
    Send(*pee);
    EXPECT_FALSE(Awake()) << std::hex << pee->ee_slEvent;
  }
  Send(EReconsiderBehavior());
  Send(ERestartAttack());
  EXPECT_FALSE(Awake());
  EXPECT_EQ(m_pen->m_penEnemy, nullptr);
}

TEST_F(EnemyInactiveTest, StartWakesIt) {
  Send(EStart());
  EXPECT_TRUE(Awake());
}

TEST_F(EnemyInactiveTest, PlayersTriggerWakesItAfterThePlayer) {
  ETrigger eTrigger;
  eTrigger.penCaused = m_ppl;
  Send(eTrigger);
  EXPECT_TRUE(Awake());
  EXPECT_EQ(m_pen->m_penEnemy, m_ppl);
  EXPECT_EQ(m_pen->m_ttTarget, TargetSoft);
}

TEST_F(EnemyInactiveTest, PlayersDamageWoundsItAndWakesIt) {
  const size_t iSounds = SoundMark();
  Damage(m_pen, m_ppl, 10);
  Tick();
  EXPECT_EQ(m_pen->m_penEnemy, m_ppl);
  EXPECT_EQ(m_pen->m_ttTarget, TargetHard);
  EXPECT_TRUE(InState(m_pen, CEnemyBase::stWaitWoundAnim));
  EXPECT_EQ(Sounds(iSounds, m_pen), (std::vector<std::string>{strWound}));
  // The wound's animation is a second long; then it is awake.
  Ticks(21);
  EXPECT_TRUE(Awake());
}

// Splash damage from what cannot be a target leaves it waiting where it was, so that it still wakes.
TEST_F(EnemyInactiveTest, DamageFromWhatCannotBeATargetLeavesItWaitingToWake) {
  CEnemyBase *penOther = StartedEnemy(FLOAT3D(0, 0, 350), [](CEnemyBase &en) { en.m_bBlind = TRUE; });
  {
    CWorld::Step step(m_pwo.get());
    penOther->InflictRangeDamage(penOther, DMT_EXPLOSION, 10, FLOAT3D(0, 1, 0), 1, 5);
  }
  Tick();
  EXPECT_TRUE(InState(m_pen, CEnemyBase::stWaitWhileInactive));
  EXPECT_EQ(m_pen->m_penEnemy, nullptr);
  Send(EStart());
  EXPECT_TRUE(Awake());
}

// ---- awake

TEST_F(EnemyInactiveTest, StopSendsItBackEvenInTheMiddleOfAnAttack) {
  m_ppl->Teleport(CPlacement3D(FLOAT3D(0, 0, -5), ANGLE3D(0, 0, 0)), FALSE);
  Send(EStart());
  Ticks(3);
  ASSERT_TRUE(InState(m_pen, CEnemyBase::stCallPerformAttack));
  Send(EStart());
  EXPECT_TRUE(InState(m_pen, CEnemyBase::stCallPerformAttack));
  Send(EStop());
  EXPECT_FALSE(Awake());
  EXPECT_TRUE(InState(m_pen, CEnemyBase::stWaitWhileInactive));
}

// A new enemy is reacted to after the reflex delay: the sight sound comes then.
struct ReflexCase {
  const char *strName;
  friend void PrintTo(const ReflexCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fMin, fMax;
  INDEX ctTicksToSight;  // after the tick in which the watcher reports the player
  BOOL bStops;
};

class EnemyReflexTest : public EnemyTest, public ::testing::WithParamInterface<ReflexCase> {};

TEST_P(EnemyReflexTest, SightSoundFollowsTheReflexDelay) {
  const ReflexCase &c = GetParam();
  Ground();
  CPlayer *ppl = Join(FLOAT3D(0, 0, -30));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_tmReflexMin = c.fMin;
    en.m_tmReflexMax = c.fMax;
  });
  const size_t iSounds = SoundMark();
  // The first watch, a tick after the start, reports the player.
  Tick();
  EXPECT_EQ(pen->m_penEnemy, ppl);
  EXPECT_EQ(InState(pen, CEnemyBase::stWaitReflexDelay), c.bStops);
  INDEX ct = 0;
  while (Sounds(iSounds, pen).empty() && ct < 200) {
    Tick();
    ct++;
  }
  EXPECT_EQ(ct, c.ctTicksToSight);
  EXPECT_EQ(Sounds(iSounds, pen), (std::vector<std::string>{strSight}));
}

INSTANTIATE_TEST_SUITE_P(Reflexes, EnemyReflexTest,
                         ::testing::Values(ReflexCase{"None", 0, 0, 0, FALSE},
                                           ReflexCase{"BelowOneTick", 0.04f, 0.04f, 0, FALSE},
                                           ReflexCase{"ThreeSeconds", 3, 3, 60, TRUE},
                                           ReflexCase{"MinAboveMaxIsMin", 3, 1, 60, TRUE}),
                         EnemyCaseName<ReflexCase>);

TEST_F(EnemyBehaviorTest, DeafEnemyIgnoresSoundsAndAHiddenTargetIsNotHeard) {
  // A wall between the enemy at the origin and the player behind it.
  Ground("  box (-5, 0, -12)-(5, 10, -10)\n");
  CPlayer *ppl = Join(FLOAT3D(0, 0, -20));
  CPlayer *pplInSight = Join(FLOAT3D(20, 0, 0), 1, TRUE, "Bo");
  for (BOOL bDeaf : {TRUE, FALSE}) {
    CEnemyBase *pen = StartedEnemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
      en.m_bBlind = TRUE;
      en.m_bDeaf = bDeaf;
    });
    pen->SendEvent(EStart());
    Tick();
    ASSERT_TRUE(InState(pen, CEnemyBase::stReactWhileActive));
    ESound eSound;
    eSound.sndtType = SNDT_PLAYER;
    eSound.penTarget = ppl;
    pen->SendEvent(eSound);
    Tick();
    EXPECT_EQ(pen->m_penEnemy, nullptr) << bDeaf;
    eSound.penTarget = pplInSight;
    pen->SendEvent(eSound);
    Tick();
    EXPECT_EQ(pen->m_penEnemy, bDeaf ? nullptr : pplInSight) << bDeaf;
    pen->Destroy();
  }
}

// ---- wounds

struct WoundCase {
  const char *strName;
  friend void PrintTo(const WoundCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fThreshold;
  std::vector<FLOAT> afHits;  // each after the wound before it is over
  INDEX ctWounds;
};

class EnemyWoundTest : public EnemyTest, public ::testing::WithParamInterface<WoundCase> {};

TEST_P(EnemyWoundTest, FirstDamageWoundsAndTheThresholdCountsAfter) {
  const WoundCase &c = GetParam();
  Ground();
  CPlayer *ppl = Join(FLOAT3D(0, 0, -400));
  CEnemyBase *pen = StartedEnemy(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    en.m_fWoundThreshold = c.fThreshold;
    en.m_bBlind = TRUE;
    en.SetHealth(1000);
  });
  pen->SendEvent(EStart());
  Tick();
  const size_t iSounds = SoundMark();
  for (FLOAT fHit : c.afHits) {
    Damage(pen, ppl, fHit);
    Tick();
    // Out of the wound before the next hit.
    Ticks(25);
  }
  INDEX ctWounds = 0;
  for (const std::string &str : Sounds(iSounds, pen)) ctWounds += str == strWound;
  EXPECT_EQ(ctWounds, c.ctWounds);
}

INSTANTIATE_TEST_SUITE_P(Wounds, EnemyWoundTest,
                         ::testing::Values(WoundCase{"EveryHitWithoutThreshold", 0, {1, 1, 1}, 3},
                                           WoundCase{"FirstHitThenThirtyMore", 30, {1, 10, 19, 1, 25, 5}, 3},
                                           WoundCase{"ExactlyNoneLeftWounds", 30, {5, 30}, 2},
                                           WoundCase{"AlmostEnoughDoesNot", 30, {5, 29.9f}, 1}),
                         EnemyCaseName<WoundCase>);

TEST_F(EnemyInactiveTest, ForcedWoundPlaysWithoutDamage) {
  Send(EStart());
  Send(EForceWound());
  EXPECT_TRUE(InState(m_pen, CEnemyBase::stWaitWoundAnim));
}

// ---- a saved attack plays on as the unsaved one

TEST_F(EnemyBehaviorTest, SavedMidAttackPlaysOnAsTheUnsaved) {
  Ground();
  Join(FLOAT3D(0, 0, -6));
  CEnemyBase *pen = Enemy(FLOAT3D(0, 0, 0), [](CEnemyBase &en) { en.m_fCloseFireTime = 0.7f; });
  Ticks(12);
  ASSERT_TRUE(InState(pen, CEnemyBase::stAttackStep));
  CTMemoryStream strmSaved = Save();

  auto Play = [&]() {
    const size_t iLines = Mark(), iSounds = SoundMark();
    Ticks(80);
    std::vector<std::string> astr = Lines(iLines, "enemy ");
    for (const CRecordedSound &rs : std::vector<CRecordedSound>(_pRecorder->rec_asSounds.begin() + iSounds, _pRecorder->rec_asSounds.end())) {
      astr.push_back(std::to_string(rs.iTick) + " " + rs.strFile.c_str());
    }
    CEntity *penEnemy = m_pwo->EntityWithName("Enemy base");
    astr.push_back(std::to_string(penEnemy->en_ulID) + " " + std::to_string(TopState(static_cast<CRationalEntity *>(penEnemy))) +
                   " " + std::to_string(static_cast<CEnemyBase *>(penEnemy)->m_fShootTime));
    return astr;
  };
  const INDEX iTick = _pTimer->tm_iTick;
  const std::vector<std::string> astrUnsaved = Play();
  ASSERT_FALSE(Lines(0, "enemy ").empty());

  m_pwo->Load_t(strmSaved);
  ASSERT_EQ(_pTimer->tm_iTick, iTick);
  EXPECT_EQ(Play(), astrUnsaved);
  // And it saves as it loaded.
  CTMemoryStream strmA = Save();
  m_pwo->Load_t(strmA);
  strmA.SetPos_t(0);
  CTMemoryStream strmB = Save();
  EXPECT_EQ(strmA.mstrm_aubData, strmB.mstrm_aubData);
}

}  // namespace
