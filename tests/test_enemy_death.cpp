// How an enemy ends: who is credited and with what, the death target and the spawner, the watcher's
// end, the death procedures up to the body's removal, the dust, the blow-up of a body; the music
// holder's fuss list and boss slot; and the enemy counter.
#include "EnemyHarness.h"
#include <Engine/Render/Render.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Framework/EnemyCounter.h>
#include <Vorlund/Particles/Particles.h>
#include <ostream>

namespace {

class EnemyDeathTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
  }
  // A blind enemy, so that it takes no target of itself.
  CEnemyBase *Victim(const FLOAT3D &vPos = FLOAT3D(5, 0, 5), const std::function<void(CEnemyBase &)> &fnSetUp = {}) {
    return StartedEnemy(vPos, [&](CEnemyBase &en) {
      en.m_bBlind = TRUE;
      if (fnSetUp) fnSetUp(en);
    });
  }
  CPlayer *PlayerAt(const FLOAT3D &v, INDEX iSlot) {
    CPlayer *ppl = Join(v, iSlot, TRUE, ("P" + std::to_string(iSlot)).c_str());
    ppl->SetPhysicsFlags(0);
    return ppl;
  }
  void Kill(CEnemyBase *pen, CEntity *penInflictor, FLOAT fAmount = 1000) {
    Damage(pen, penInflictor, fAmount);
    Tick();
  }
  CEntity *Witness() {
    CEntity *pen = Create("Classes\\TestWitness.ecl");
    pen->Initialize();
    return pen;
  }
  std::vector<std::string> WitnessLines(size_t iMark, CEntity *penWitness) {
    return Lines(iMark, ("witness " + std::to_string(penWitness->en_ulID) + ": ").c_str());
  }
  static std::string By(const char *strEvent, CEntity *pen) {
    return std::string(strEvent) + " by " + (pen != nullptr ? std::to_string(pen->en_ulID) : std::string("-1"));
  }
};

// ---- the killer

struct KillerCase {
  const char *strName;
  friend void PrintTo(const KillerCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iInflictor;     // 0, 1: players; 2: another enemy; -1: none
  INDEX iCurrentEnemy;  // 0, 1 or -1
  INDEX iCredited;      // the player that gets the score
};

class EnemyKillerTest : public EnemyDeathTest, public ::testing::WithParamInterface<KillerCase> {};

TEST_P(EnemyKillerTest, CreditsTheInflictorTheCurrentEnemyOrTheNearestPlayer) {
  const KillerCase &c = GetParam();
  CPlayer *appl[2] = {PlayerAt(FLOAT3D(0, 0, -380), 0), PlayerAt(FLOAT3D(0, 0, 60), 1)};
  CEnemyBase *penOther = Victim(FLOAT3D(20, 0, 0));
  CEnemyBase *pen = Victim();
  if (c.iCurrentEnemy >= 0) {
    pen->m_penEnemy = appl[c.iCurrentEnemy];
    pen->m_ttTarget = TargetHard;
  }
  CEntity *penInflictor = c.iInflictor < 0 ? nullptr : c.iInflictor == 2 ? (CEntity *)penOther : appl[c.iInflictor];
  const size_t iMark = EventMark();
  Kill(pen, penInflictor);
  for (INDEX i = 0; i < 2; i++) {
    const std::vector<CRecordedEvent> aevScores = EventsFrom(iMark, appl[i], EReceiveScore::Code);
    ASSERT_EQ(aevScores.size(), i == c.iCredited ? 1u : 0u) << i;
    // The points show in the record of the delivery.
    if (!aevScores.empty()) {
      EXPECT_EQ(aevScores[0].iValue, 500);
    }
    EXPECT_EQ(EventsFrom(iMark, appl[i], EKilledEnemy::Code).size(), i == c.iCredited ? 1u : 0u) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Killers, EnemyKillerTest,
    ::testing::Values(KillerCase{"PlayerThatHit", 0, 1, 0},
                      KillerCase{"AnotherEnemysShotCreditsTheCurrentEnemy", 2, 0, 0},
                      KillerCase{"NothingOfAPlayerCreditsTheNearest", -1, -1, 1},
                      KillerCase{"AnotherEnemyWithoutCurrentEnemyCreditsTheNearest", 2, -1, 1}),
    EnemyCaseName<KillerCase>);

// The real player adds the points and counts the kill; a class that does not count as a kill gives the
// points only, and a computer message goes to the killer only in a cooperative game.
struct ScoreCase {
  const char *strName;
  friend void PrintTo(const ScoreCase &c, std::ostream *os) { *os << c.strName; }
  BOOL bCountsAsKill;
  BOOL bCooperative;
  const char *strMessage;
  INDEX ctKills;
  size_t ctMessages;
};

class EnemyScoreTest : public EnemyDeathTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(EnemyScoreTest, KillerGetsTheScoreTheKillAndTheMessage) {
  const ScoreCase &c = GetParam();
  _pNetwork->SetSessionINDEX(SP_COOPERATIVE, c.bCooperative);
  CPlayer *ppl = JoinLive(0, "Ava", CPlacement3D(FLOAT3D(0, 0, -300), ANGLE3D(0, 0, 0)));
  Ticks(10);
  CEnemyBase *pen = Victim(FLOAT3D(5, 0, 5), [&](CEnemyBase &en) {
    Prop<FLOAT>(&en, "Score") = 1234.75f;
    Prop<BOOL>(&en, "Counts as kill") = c.bCountsAsKill;
    Prop<CTFileName>(&en, "Message") = CTFileName(c.strMessage);
  });
  const INDEX iScore = ppl->m_psLevelStats.ps_iScore, iKills = ppl->m_psLevelStats.ps_iKills;
  const size_t iMark = EventMark();
  Kill(pen, ppl);
  EXPECT_EQ(ppl->m_psLevelStats.ps_iScore - iScore, 1234);
  EXPECT_EQ(ppl->m_psLevelStats.ps_iKills - iKills, c.ctKills);
  EXPECT_EQ(EventsFrom(iMark, ppl, EComputerMessage::Code).size(), c.ctMessages);
}

INSTANTIATE_TEST_SUITE_P(Scores, EnemyScoreTest,
                         ::testing::Values(ScoreCase{"Kill", TRUE, FALSE, "", 1, 0},
                                           ScoreCase{"NotCountedAsAKill", FALSE, FALSE, "", 0, 0},
                                           ScoreCase{"MessageOnlyInACooperativeGame", TRUE, FALSE, "Data\\Messages\\Enemy.txt", 1, 0},
                                           ScoreCase{"CooperativeWithAMessage", TRUE, TRUE, "Data\\Messages\\Enemy.txt", 1, 1},
                                           ScoreCase{"CooperativeWithoutAMessage", TRUE, TRUE, "", 1, 0}),
                         EnemyCaseName<ScoreCase>);

// A score beyond what an INDEX holds reaches the killer at that end (none for no number), and two such
// kills stop there too.
TEST_F(EnemyDeathTest, AScoreBeyondAnIndexStopsAtItsEnds) {
  const struct {
    FLOAT fScore;
    INDEX iOnce, iTwice;
  } acase[] = {{3e38f, INT_MAX, INT_MAX}, {-3e38f, INT_MIN, INT_MIN}, {NAN, 0, 0}, {2147483520.0f, 2147483520, INT_MAX}};
  CPlayer *ppl = JoinLive(0, "Ava", CPlacement3D(FLOAT3D(0, 0, -300), ANGLE3D(0, 0, 0)));
  Ticks(10);
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fScore);
    ppl->m_psLevelStats.ps_iScore = 0;
    for (const INDEX iAfter : {c.iOnce, c.iTwice}) {
      CEnemyBase *pen = Victim(FLOAT3D(5, 0, 5), [&](CEnemyBase &en) { Prop<FLOAT>(&en, "Score") = c.fScore; });
      Kill(pen, ppl);
      EXPECT_EQ(ppl->m_psLevelStats.ps_iScore, iAfter);
    }
  }
}

// ---- who else is told

TEST_F(EnemyDeathTest, DeathTargetHearsOfTheKillerAndTheSpawnerOfTheDead) {
  CPlayer *ppl = PlayerAt(FLOAT3D(0, 0, -380), 0);
  CEntity *penTarget = Witness();
  CEntity *penSpawner = Witness();
  CEnemyBase *pen = Victim(FLOAT3D(5, 0, 5), [&](CEnemyBase &en) {
    en.m_penDeathTarget = penTarget;
    en.m_penSpawner = penSpawner;
  });
  const size_t iMark = Mark();
  Kill(pen, ppl);
  EXPECT_EQ(WitnessLines(iMark, penTarget), (std::vector<std::string>{"witness " + std::to_string(penTarget->en_ulID) + ": " + By("trigger", ppl) + "\n"}));
  EXPECT_EQ(WitnessLines(iMark, penSpawner), (std::vector<std::string>{"witness " + std::to_string(penSpawner->en_ulID) + ": " + By("trigger", pen) + "\n"}));
}

TEST_F(EnemyDeathTest, DeathEventTypeChoosesWhatTheTargetGets) {
  CPlayer *ppl = PlayerAt(FLOAT3D(0, 0, -380), 0);
  const struct {
    EventEType eet;
    const char *strLine;  // "" for nothing
  } aCases[] = {{EET_START, "start"}, {EET_STOP, "stop"}, {EET_IGNORE, ""}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.eet);
    CEntity *penTarget = Witness();
    CEnemyBase *pen = Victim(FLOAT3D(5, 0, 5), [&](CEnemyBase &en) {
      en.m_penDeathTarget = penTarget;
      en.m_eetDeathType = c.eet;
    });
    const size_t iMark = Mark();
    Kill(pen, ppl);
    const std::vector<std::string> astr = WitnessLines(iMark, penTarget);
    if (c.strLine[0] == 0) {
      EXPECT_TRUE(astr.empty());
    } else {
      ASSERT_EQ(astr.size(), 1u);
      EXPECT_NE(astr[0].find(c.strLine), std::string::npos) << astr[0];
    }
  }
}

// With no player anywhere nobody is credited, but the level and the spawner still hear of it.
TEST_F(EnemyDeathTest, WithoutAnyPlayerTheTargetAndTheSpawnerAreStillTold) {
  CEntity *penTarget = Witness();
  CEntity *penSpawner = Witness();
  CEnemyBase *pen = Victim(FLOAT3D(5, 0, 5), [&](CEnemyBase &en) {
    en.m_penDeathTarget = penTarget;
    en.m_penSpawner = penSpawner;
  });
  const size_t iMark = Mark(), iEvents = EventMark();
  Kill(pen, nullptr);
  EXPECT_EQ(WitnessLines(iMark, penTarget).size(), 1u);
  EXPECT_NE(WitnessLines(iMark, penTarget)[0].find(By("trigger", nullptr)), std::string::npos);
  EXPECT_EQ(WitnessLines(iMark, penSpawner).size(), 1u);
  for (size_t i = iEvents; i < _pRecorder->rec_aeEvents.size(); i++) {
    EXPECT_NE(_pRecorder->rec_aeEvents[i].slCode, EReceiveScore::Code);
  }
}

TEST_F(EnemyDeathTest, WatcherIsStoppedAndEnded) {
  CPlayer *ppl = PlayerAt(FLOAT3D(0, 0, -380), 0);
  CEnemyBase *pen = Victim();
  CWatcher *pw = pen->GetWatcher();
  ASSERT_NE(pw, nullptr);
  const ULONG ulWatcher = pw->en_ulID;
  const size_t iMark = EventMark();
  Kill(pen, ppl);
  std::vector<SLONG> aslCodes;
  for (size_t i = iMark; i < _pRecorder->rec_aeEvents.size(); i++) {
    const CRecordedEvent &ev = _pRecorder->rec_aeEvents[i];
    if (ev.slReceiver == (SLONG)ulWatcher && ev.slCode != ESound::Code) aslCodes.push_back(ev.slCode);
  }
  EXPECT_EQ(aslCodes, (std::vector<SLONG>{EStop::Code, EEnd::Code}));
  EXPECT_FALSE(IsInWorld(ulWatcher));
}

// ---- the body

// From death to removal: the death animation (1 s), 2 s lying, 1 s of fading, 6 s more.
TEST_F(EnemyDeathTest, BodyFallsDissolvesFadesAndIsRemovedAfterTheWaits) {
  CPlayer *ppl = PlayerAt(FLOAT3D(0, 0, -380), 0);
  // Turned round to watch the body: a view draws only what lies in front of it.
  ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, -380), ANGLE3D(180, 0, 0)));
  ppl->en_plLastPlacement = ppl->GetPlacement();
  CEnemyBase *pen = Victim();
  const ULONG ulID = pen->en_ulID;
  const size_t iSounds = SoundMark();
  Kill(pen, ppl);
  EXPECT_FALSE(pen->GetFlags() & ENF_ALIVE);
  EXPECT_TRUE(pen->GetFlags() & ENF_SEETHROUGH);
  EXPECT_EQ(pen->GetPhysicsFlags(), (ULONG)EPF_CORPSE);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_CORPSE);
  // The killing hit is a wound too.
  EXPECT_EQ(Sounds(iSounds, pen), (std::vector<std::string>{strWound, strDeath}));
  EXPECT_EQ(pen->m_fSpiritStartTime, 0.0f);

  CEntityPointer penHold = pen;
  CAnyProjection3D apr;
  CDrawPort dp(1);
  // The dissolve: a batch of star sparkles over the body, the first of them on one of its points.
  auto Dissolving = [&]() {
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    RenderView(*m_pwo, *ppl, apr, dp);
    const FLOAT3D vBody = pen->GetPlacement().pl_PositionVector;
    BOOL bStars = FALSE;
    for (size_t i = iFrom; i < _pRecorder->rec_acParticles.size(); i++) {
      const CRecordedCall &rc = _pRecorder->rec_acParticles[i];
      if (rc.strCall == "Particle_PrepareTexture") bStars = rc.strText == CTString(texItemStar07.GetName());
      if (!bStars || rc.strCall != "Particle_RenderSquare") continue;
      const FLOAT3D vAt(rc.afArgs[0], rc.afArgs[1], rc.afArgs[2]);
      if ((vAt - vBody).Length() < 3.0f) return TRUE;
    }
    return FALSE;
  };
  // The animation and the 2 s: 60 ticks from the hit; the dissolve starts then.
  Ticks(58);
  EXPECT_FALSE(Dissolving());
  EXPECT_FALSE(pen->m_bFadingOut);
  Tick();
  EXPECT_TRUE(pen->m_bFadingOut);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_CORPSE_FADING);
  EXPECT_TRUE(Dissolving());
  // 1 s fading and 6 s more: 140 ticks.
  Ticks(139);
  EXPECT_TRUE(IsInWorld(ulID));
  Tick();
  EXPECT_FALSE(IsInWorld(ulID));
}

// Dust rises once when the body rests on something after the dust wait, within the death animation.
TEST_F(EnemyDeathTest, DustRisesOnceOnTheGroundWithinTheDeathAnimation) {
  CPlayer *ppl = PlayerAt(FLOAT3D(0, 0, -380), 0);
  const struct {
    const char *strName;
    FLOAT3D vPos;
    FLOAT fDustWait;
    size_t ctDust;
  } aCases[] = {{"OnTheGround", FLOAT3D(5, 0, 5), 0, 1},
                {"AfterAWait", FLOAT3D(5, 0, 5), 0.5f, 1},
                {"WaitLongerThanTheAnimation", FLOAT3D(5, 0, 5), 2, 0},
                {"NoDust", FLOAT3D(5, 0, 5), -1, 0},
                {"InTheAir", FLOAT3D(500, 100, 0), 0, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    // Too heavy for the hit to lift it off the ground.
    CEnemyBase *pen = Victim(c.vPos, [&](CEnemyBase &en) {
      Prop<FLOAT>(&en, "Dust wait") = c.fDustWait;
      Prop<FLOAT>(&en, "Mass") = 1e9f;
    });
    const size_t iMark = Mark();
    Kill(pen, ppl);
    Ticks(30);
    const std::vector<std::string> astr = Lines(iMark, "effect 53 ");
    ASSERT_EQ(astr.size(), c.ctDust);
    if (c.ctDust > 0) {
      // Raised by 0.35 of the dust's height, stretched as the class asked.
      EXPECT_EQ(astr[0].rfind("effect 53 at 5 1.05 5 ", 0), 0u) << astr[0];
      EXPECT_NE(astr[0].find(" stretch 2 3 2 "), std::string::npos) << astr[0];
    }
  }
}

// With gibs a hard enough death blows the body up at once; a body hit hard while it lies blows up then.
TEST_F(EnemyDeathTest, BodyBlowsUpAtDeathOrWhenHitHardLater) {
  _pNetwork->SetSessionINDEX(SP_GIBS, 1);
  CPlayer *ppl = PlayerAt(FLOAT3D(0, 0, -380), 0);
  CEnemyBase *pen = Victim(FLOAT3D(5, 0, 5), [](CEnemyBase &en) { en.m_fBlowUpLimit = 500; });
  // Pieces spawned now (the stand-ins print again at every noise they hear).
  auto Pieces = [&](size_t iFrom) {
    size_t ct = 0;
    for (const std::string &str : Lines(iFrom, "debris ")) ct += str.find(" body 1 trail 1 ") != std::string::npos;
    return ct;
  };
  ULONG ulID = pen->en_ulID;
  size_t iMark = Mark();
  Kill(pen, ppl, 2000);
  EXPECT_EQ(Pieces(iMark), 4u);
  EXPECT_FALSE(IsInWorld(ulID));

  pen = Victim(FLOAT3D(5, 0, 5), [](CEnemyBase &en) { en.m_fBlowUpLimit = 500; });
  ulID = pen->en_ulID;
  iMark = Mark();
  Kill(pen, ppl, 101);
  EXPECT_EQ(Pieces(iMark), 0u);
  Ticks(10);
  ASSERT_TRUE(IsInWorld(ulID));
  Kill(pen, ppl, 1000);
  EXPECT_EQ(Pieces(iMark), 4u);
  EXPECT_FALSE(IsInWorld(ulID));
}

// A count of pieces from a save beyond any blow-up throws the most one throws, not a world full.
TEST_F(EnemyDeathTest, ABlowUpThrowsAtMostItsLimitOfPieces) {
  _pNetwork->SetSessionINDEX(SP_GIBS, 1);
  CPlayer *ppl = PlayerAt(FLOAT3D(0, 0, -380), 0);
  const struct {
    INDEX ctGiven;
    size_t ctThrown;
  } acase[] = {{754974724, (size_t)MAX_DEBRIS_PIECES}, {MAX_DEBRIS_PIECES, (size_t)MAX_DEBRIS_PIECES}, {-5, 0}, {0, 0}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.ctGiven);
    CEnemyBase *pen = Victim(FLOAT3D(5, 0, 5), [&](CEnemyBase &en) {
      en.m_fBlowUpLimit = 500;
      en.m_iDebrisCount = c.ctGiven;
    });
    const size_t iMark = Mark();
    Kill(pen, ppl, 2000);
    size_t ct = 0;
    for (const std::string &str : Lines(iMark, "debris ")) ct += str.find(" body 1 trail 1 ") != std::string::npos;
    EXPECT_EQ(ct, c.ctThrown);
  }
}

// ---- the fuss list

class FussTest : public EnemyDeathTest {
protected:
  CMusicHolder *m_pmh = nullptr;
  void SetUp() override {
    EnemyDeathTest::SetUp();
    m_pmh = MusicHolder();
    m_pmh->Initialize();
  }
  std::vector<CEntity *> List() const {
    std::vector<CEntity *> apen;
    for (const CEntityPointer &pen : m_pmh->m_cenFussMakers) apen.push_back(pen.ep_pen);
    return apen;
  }
};

TEST_F(FussTest, AttackingEnemyJoinsOnceAndDeathTakesItOut) {
  CPlayer *ppl = PlayerAt(FLOAT3D(0, 0, -5), 0);
  CEnemyBase *pen = StartedEnemy(FLOAT3D(0, 0, 0));
  Ticks(40);
  EXPECT_EQ(List(), (std::vector<CEntity *>{pen}));
  EXPECT_EQ(pen->m_penMainMusicHolder, m_pmh);
  EXPECT_GT(pen->m_tmLastFussTime, 1.0f);
  Kill(pen, ppl);
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(pen->m_penMainMusicHolder, nullptr);
}

TEST_F(FussTest, RemovingTakesTheLastIntoTheFreedPlaceAndOnlyOnce) {
  CEnemyBase *apen[3];
  for (INDEX i = 0; i < 3; i++) {
    apen[i] = Victim(FLOAT3D(5 + i, 0, 5));
    apen[i]->AddToFuss();
    apen[i]->AddToFuss();
  }
  EXPECT_EQ(List(), (std::vector<CEntity *>{apen[0], apen[1], apen[2]}));
  apen[1]->RemoveFromFuss();
  EXPECT_EQ(List(), (std::vector<CEntity *>{apen[0], apen[2]}));
  apen[1]->RemoveFromFuss();
  EXPECT_EQ(List(), (std::vector<CEntity *>{apen[0], apen[2]}));
}

// However an enemy ends, it leaves the list: no dangling entry is left behind.
TEST_F(FussTest, EnemyDestroyedWithoutDyingLeavesTheList) {
  CEnemyBase *pen = Victim();
  CEnemyBase *penOther = Victim(FLOAT3D(7, 0, 5));
  pen->AddToFuss();
  penOther->AddToFuss();
  pen->Destroy();
  Tick();
  EXPECT_EQ(List(), (std::vector<CEntity *>{penOther}));
}

TEST_F(FussTest, BossesTakeTheSlotAndALeavingBossWarnsOnlyOfAnother) {
  CEnemyBase *penFirst = Victim(FLOAT3D(5, 0, 5), [this](CEnemyBase &en) { Prop<BOOL>(&en, "Boss") = TRUE; });
  CEnemyBase *penSecond = Victim(FLOAT3D(7, 0, 5), [this](CEnemyBase &en) { Prop<BOOL>(&en, "Boss") = TRUE; });
  penFirst->AddToFuss();
  EXPECT_EQ(m_pmh->m_penBoss, penFirst);
  // Leaving in its own turn keeps the slot.
  size_t iMark = Mark();
  penFirst->RemoveFromFuss();
  EXPECT_EQ(m_pmh->m_penBoss, penFirst);
  EXPECT_TRUE(Lines(iMark, "More than one boss").empty());
  penFirst->AddToFuss();
  penSecond->AddToFuss();
  EXPECT_EQ(m_pmh->m_penBoss, penSecond);
  penFirst->RemoveFromFuss();
  EXPECT_EQ(Lines(iMark, "More than one boss active!"), (std::vector<std::string>{"More than one boss active!\n"}));
  EXPECT_EQ(m_pmh->m_penBoss, nullptr);
  // An empty slot is nothing to warn about.
  iMark = Mark();
  penSecond->RemoveFromFuss();
  EXPECT_TRUE(Lines(iMark, "More than one boss").empty());
}

TEST_F(FussTest, PredictionCopyOnlyStampsItsTime) {
  CEnemyBase *pen = Victim();
  pen->SetFlags(pen->GetFlags() | ENF_PREDICTOR);
  Ticks(3);
  pen->AddToFuss();
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(pen->m_tmLastFussTime, (FLOAT)_pTimer->CurrentTick());
}

// The list is not saved: a loaded enemy that was fighting registers again.
TEST_F(FussTest, LoadedEnemyRegistersAgain) {
  CEnemyBase *pen = Victim();
  Victim(FLOAT3D(9, 0, 5));
  pen->AddToFuss();
  const ULONG ulID = pen->en_ulID;
  CTMemoryStream strm = Save();
  m_pwo->Load_t(strm);
  auto *pmh = static_cast<CMusicHolder *>(m_pwo->EntityWithName("MusicHolder"));
  ASSERT_NE(pmh, nullptr);
  ASSERT_EQ(pmh->m_cenFussMakers.size(), 1u);
  EXPECT_EQ(pmh->m_cenFussMakers[0]->en_ulID, ulID);
}

TEST_F(EnemyDeathTest, WithoutAMusicHolderOnlyTheTimeIsStamped) {
  CEnemyBase *pen = Victim();
  Ticks(3);
  pen->AddToFuss();
  EXPECT_EQ(pen->m_penMainMusicHolder, nullptr);
  EXPECT_EQ(pen->m_tmLastFussTime, (FLOAT)_pTimer->CurrentTick());
  pen->RemoveFromFuss();
}

// ---- the enemy counter

class EnemyCounterTest : public EnemyDeathTest {
protected:
  CMusicHolder *m_pmh = nullptr;
  CEnemyCounter *Counter(INDEX iCountStart) {
    auto *pen = static_cast<CEnemyCounter *>(Create("Classes\\EnemyCounter.ecl"));
    pen->m_iCountFrom = iCountStart;
    pen->Initialize();
    Ticks(3);
    return pen;
  }
  void Send(CEntity *pen, const CEntityEvent &ee) {
    pen->SendEvent(ee);
    Tick();
  }
};

struct CountCase {
  const char *strName;
  friend void PrintTo(const CountCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iCountStart;
  std::vector<SLONG> aslEvents;
  std::vector<INDEX> aiCounts;  // after each event
  BOOL bInSlot;                 // at the end
};

class EnemyCountTest : public EnemyCounterTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(EnemyCountTest, CountsDownFromCountStart) {
  const CountCase &c = GetParam();
  m_pmh = MusicHolder();
  m_pmh->Initialize();
  CEnemyCounter *pen = Counter(c.iCountStart);
  EXPECT_EQ(pen->m_iCount, -1);
  std::vector<INDEX> aiCounts;
  for (SLONG slEvent : c.aslEvents) {
    if (slEvent == ETrigger::Code) Send(pen, ETrigger());
    else if (slEvent == EStart::Code) Send(pen, EStart());
    else Send(pen, EStop());
    aiCounts.push_back(pen->m_iCount);
  }
  EXPECT_EQ(aiCounts, c.aiCounts);
  EXPECT_EQ(m_pmh->m_penCounter == pen, c.bInSlot);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, EnemyCountTest,
    ::testing::Values(CountCase{"ThreeTriggers", 3, {ETrigger::Code, ETrigger::Code, ETrigger::Code}, {2, 1, 0}, FALSE},
                      CountCase{"StartsAtOneAndStops", 1, {ETrigger::Code}, {0}, FALSE},
                      CountCase{"StartsAtZeroAndStops", 0, {ETrigger::Code}, {0}, FALSE},
                      CountCase{"StopWhileCounting", 5, {ETrigger::Code, EStop::Code, ETrigger::Code}, {4, 0, 0}, FALSE},
                      CountCase{"StartAgainAfterStopping", 2, {ETrigger::Code, ETrigger::Code, EStart::Code}, {1, 0, 2}, TRUE},
                      CountCase{"StartWhileCountingResets", 4, {ETrigger::Code, EStart::Code, ETrigger::Code}, {3, 4, 3}, TRUE}),
    EnemyCaseName<CountCase>);

// The slot belongs to the counter counting in it: a counter that stops leaves another's alone.
TEST_F(EnemyCounterTest, StoppingOneCounterLeavesAnotherCountingInTheSlot) {
  m_pmh = MusicHolder();
  m_pmh->Initialize();
  CEnemyCounter *penFirst = Counter(5);
  CEnemyCounter *penSecond = Counter(5);
  Send(penFirst, ETrigger());
  Send(penSecond, ETrigger());
  EXPECT_EQ(m_pmh->m_penCounter, penSecond);
  Send(penFirst, EStop());
  EXPECT_EQ(m_pmh->m_penCounter, penSecond);
  EXPECT_EQ(penSecond->m_iCount, 4);
}

TEST_F(EnemyCounterTest, WithoutAMusicHolderItNeverCounts) {
  CEnemyCounter *pen = Counter(3);
  Send(pen, ETrigger());
  Send(pen, ETrigger());
  EXPECT_EQ(pen->m_iCount, -1);
}

// Enemies that name the counter as their death target count down their deaths.
TEST_F(EnemyCounterTest, EnemiesDeathsCountItDown) {
  m_pmh = MusicHolder();
  m_pmh->Initialize();
  CPlayer *ppl = PlayerAt(FLOAT3D(0, 0, -380), 0);
  CEnemyCounter *pen = Counter(2);
  for (INDEX i = 0; i < 2; i++) {
    CEnemyBase *penEnemy = Victim(FLOAT3D(5 + 2 * i, 0, 5), [&](CEnemyBase &en) { en.m_penDeathTarget = pen; });
    Kill(penEnemy, ppl);
    Tick();
    EXPECT_EQ(pen->m_iCount, 1 - i);
  }
  EXPECT_EQ(m_pmh->m_penCounter, nullptr);
}

// A counter saved while counting counts on from where it was, in the loaded holder's slot.
TEST_F(EnemyCounterTest, SavedWhileCountingCountsOn) {
  m_pmh = MusicHolder();
  m_pmh->Initialize();
  CEnemyCounter *pen = Counter(3);
  Send(pen, ETrigger());
  const ULONG ulID = pen->en_ulID;
  CTMemoryStream strm = Save();
  m_pwo->Load_t(strm);
  auto *penLoaded = static_cast<CEnemyCounter *>(m_pwo->EntityFromID(ulID));
  auto *pmh = static_cast<CMusicHolder *>(m_pwo->EntityWithName("MusicHolder"));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(pmh->m_penCounter, penLoaded);
  Send(penLoaded, ETrigger());
  EXPECT_EQ(penLoaded->m_iCount, 1);
  CTMemoryStream strmA = Save();
  m_pwo->Load_t(strmA);
  strmA.SetPos_t(0);
  CTMemoryStream strmB = Save();
  EXPECT_EQ(strmA.mstrm_aubData, strmB.mstrm_aubData);
}

}  // namespace
