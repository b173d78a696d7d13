// The configurable enemy: its numbers from its properties, its volleys, its close attacks and its jump,
// the kamikaze's one blast, its texture layers, the kill text taken as plain text, and the files a level
// names kept below the data root.
#include "RosterHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/Watcher.h>
#include <Vorlund/Enemies/Roster/CustomEnemy.h>
#include <Vorlund/Particles/Particles.h>
#include <map>

namespace {

class CustomEnemyTest : public RosterTest {
protected:
  CCustomEnemy *Custom(const FLOAT3D &v = FLOAT3D(0, 0, 0), const std::function<void(CCustomEnemy &)> &fnSetUp = {}) {
    return static_cast<CCustomEnemy *>(Roster(vl::names::CustomEnemy, v, [&](CEnemyBase &en) {
      if (fnSetUp) fnSetUp(static_cast<CCustomEnemy &>(en));
    }));
  }
  size_t EffectLines(size_t iMark, INDEX iType) const {
    return Lines(iMark, ("effect " + std::to_string(iType) + " ").c_str()).size();
  }
  // The damage an entity dealt to another from a mark on, by their IDs (the inflictor may be gone).
  std::vector<CRecordedDamage> DamageBy(size_t iMark, ULONG ulInflictor, ULONG ulTarget) const {
    std::vector<CRecordedDamage> ad;
    for (const CRecordedDamage &d : DamageFrom(iMark)) {
      if (d.slInflictor == (SLONG)ulInflictor && d.slTarget == (SLONG)ulTarget) ad.push_back(d);
    }
    return ad;
  }
  // Whether some level of the state stack is in one of the steps of a procedure, its first to its last.
  static BOOL InSteps(CRationalEntity *pen, SLONG slFirst, SLONG slLast) {
    for (const CStateStackEntry &sse : pen->en_stslStateStack) {
      if (sse.sse_slState >= slFirst && sse.sse_slState <= slLast) return TRUE;
    }
    return FALSE;
  }
  static BOOL InFire(CRationalEntity *pen) { return InSteps(pen, CCustomEnemy::stFire, CCustomEnemy::stFireDone); }
  static BOOL InHit(CRationalEntity *pen) { return InSteps(pen, CCustomEnemy::stHit, CCustomEnemy::stHitDone); }
  static BOOL InJump(CRationalEntity *pen) { return InSteps(pen, CCustomEnemy::stJumpOnEnemy, CCustomEnemy::stJumpDone); }
  // Shooting from afar: no close attack comes in the way.
  static void FromAfar(CCustomEnemy &en) { en.m_fCloseDistanceSet = 0; }
  BOOL WarnedAbout(const char *strText) const {
    for (const CTString &str : _pRecorder->rec_astrWarnings) {
      if (str.FindSubstr(strText) != -1) return TRUE;
    }
    return FALSE;
  }
};

// Placed without a change, it is the designer's blank creature.
TEST_F(CustomEnemyTest, UnchangedEnemyHasItsDefaultNumbers) {
  CCustomEnemy *pen = Custom();
  EXPECT_STREQ(pen->GetModelObject()->GetName().c_str(), "Models\\Editor\\Axis.mdl");
  EXPECT_STREQ(pen->m_fnTexture.c_str(), "Models\\Editor\\Vector.tex");
  EXPECT_FLOAT_EQ(pen->GetHealth(), 125.0f);
  EXPECT_FLOAT_EQ(pen->m_fMaxHealth, 125.0f);
  EXPECT_FLOAT_EQ(pen->en_fDensity, 2000.0f);
  const struct {
    const char *strName;
    FLOAT fValue, fLow, fHigh;  // drawn in [low, high)
  } aCases[] = {
    {"walk", pen->m_fWalkSpeed, 2.5f, 3.5f},
    {"walk rotation", pen->m_aWalkRotateSpeed, 45, 60},
    {"attack run", pen->m_fAttackRunSpeed, 10, 11},
    {"attack rotation", pen->m_aAttackRotateSpeed, 600, 800},
    {"close run", pen->m_fCloseRunSpeed, 13, 14},
    {"close rotation", pen->m_aCloseRotateSpeed, 1000, 1000 + 1000.0f / 3},
    {"attack distance", pen->m_fAttackDistance, 100, 100},
    {"close distance", pen->m_fCloseDistance, 30, 30},
    {"stop distance", pen->m_fStopDistance, 2, 2},
    {"ignore range", pen->m_fIgnoreRange, 200, 200},
    {"attack fire time", pen->m_fAttackFireTime, 3, 3},
    {"close fire time", pen->m_fCloseFireTime, 2, 2},
    {"score", pen->m_iScore, 1000, 1000},
    {"blow-up amount", pen->m_fBlowUpLimit, 70, 70},
    {"wound damage", pen->m_fWoundThreshold, 80, 80},
    {"step height", pen->m_fStepHeight, 4, 4},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    EXPECT_GE(c.fValue, c.fLow);
    if (c.fHigh > c.fLow) {
      EXPECT_LT(c.fValue, c.fHigh);
    } else {
      EXPECT_FLOAT_EQ(c.fValue, c.fHigh);
    }
  }
  EXPECT_EQ(pen->m_iDebrisCount, 4);
  EXPECT_EQ(pen->m_sptSprayType, SPT_NONE);
  EXPECT_FALSE(pen->m_bRunSoundPlaying);
  const auto *pei = static_cast<const EntityInfo *>(pen->GetEntityInfo());
  EXPECT_EQ(pei->eil_eibtBodyType, EIBT_BONES);
  EXPECT_FLOAT_EQ(pei->eil_fMass, 250.0f);
  FLOAT3D vDust;
  pen->StartModelAnim(pen->m_iDeathAnim, AOF_ONCE);
  EXPECT_FLOAT_EQ(pen->WaitForDust(vDust), 0.48f);
  EXPECT_EQ(vDust, FLOAT3D(0.75f, 0.75f, 1.5f));
}

// A "Step height" left at -1 becomes 4, not the framework's 2; any other value stays.
TEST_F(CustomEnemyTest, UnsetStepHeightBecomesFour) {
  for (FLOAT fSet : {-1.0f, 0.5f, 7.0f}) {
    SCOPED_TRACE(fSet);
    CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [&](CCustomEnemy &en) { en.m_fStepHeight = fSet; });
    Ticks(2);
    EXPECT_FLOAT_EQ(pen->m_fStepHeight, fSet == -1.0f ? 4.0f : fSet);
  }
}

// A volley of N shots from the fire offset, the dual one from alternate sides ending on the mirrored
// one, with a lock-on pause between each two shots and none after the last.
TEST_F(CustomEnemyTest, VolleysLeaveFromTheirSidesWithLockOnPauses) {
  const struct {
    const char *strName;
    AttackType att;
    INDEX ctShots;
    std::vector<FLOAT> afSides;  // the side of each shot along the enemy's x axis
  } aCases[] = {
    {"single", ATT_SINGLE_FIRE, 1, {0.25f}},
    {"single of three", ATT_SINGLE_FIRE, 3, {0.25f, 0.25f, 0.25f}},
    {"dual of four", ATT_DUAL_FIRE, 4, {0.25f, -0.25f, 0.25f, -0.25f}},
    {"dual of three", ATT_DUAL_FIRE, 3, {-0.25f, 0.25f, -0.25f}},
    {"none", ATT_NONE, 3, {}},
    {"count zero", ATT_SINGLE_FIRE, 0, {}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Ground();
    RecordProjectiles();
    StillPlayer(FLOAT3D(0, 0, -40));
    const size_t iSounds = SoundMark();
    CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [&](CCustomEnemy &en) {
      en.m_attType = c.att;
      en.m_iProjectiles = c.ctShots;
      en.m_tmBetweenProjectiles = 0.5f;
      en.m_fnAttackSound = CTFileName("Sounds\\Test\\Spit.wav");
      FromAfar(en);
    });
    const auto ash = TicksUntilShots(pen, c.afSides.empty() ? 1 : c.afSides.size(), 200);
    ASSERT_EQ(ash.size(), c.afSides.size());
    for (size_t i = 0; i < ash.size(); i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ash[i].iKind, PRT_LAVA_COMET);
      EXPECT_NEAR(ash[i].pl.pl_PositionVector(1), c.afSides[i], 0.01f);
      EXPECT_NEAR(ash[i].pl.pl_PositionVector(2), 1.5f, 0.01f);
      // Half a second of lock-on between shots.
      if (i > 0) {
        EXPECT_NEAR(ash[i].iTick - ash[i - 1].iTick, 10, 1);
      }
    }
    INDEX ctSpits = 0;
    for (const std::string &str : Sounds(iSounds, pen)) ctSpits += str == "Sounds\\Test\\Spit.wav";
    EXPECT_EQ(ctSpits, (INDEX)ash.size());
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// A pause below a tick fires a volley's shots together, five at most within one tick (the first and four
// lock-ons of no time): a count of the top of an INDEX fires on, tick after tick, and neither holds the
// tick nor floods the world.
TEST_F(CustomEnemyTest, AVolleyWithoutPausesFiresAtMostFiveShotsInATick) {
  for (const FLOAT tmPause : {0.0f, -1.0f, -3e38f}) {
    SCOPED_TRACE(tmPause);
    NewWorld();
    Ground();
    RecordProjectiles();
    StillPlayer(FLOAT3D(0, 0, -40));
    CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [&](CCustomEnemy &en) {
      en.m_attType = ATT_SINGLE_FIRE;
      en.m_iProjectiles = 2147483647;
      en.m_prtType = PRT_GRUNT_SOLDIER_LASER;
      en.m_tmBetweenProjectiles = tmPause;
      FromAfar(en);
    });
    const auto ash = TicksUntilShots(pen, 130, 200);
    ASSERT_GE(ash.size(), 130u);
    std::map<INDEX, size_t> mapShotsInTick;
    for (const auto &sh : ash) mapShotsInTick[sh.iTick]++;
    EXPECT_EQ(mapShotsInTick.begin()->second, 5u);
    for (const auto &[iTick, ct] : mapShotsInTick) EXPECT_LE(ct, 5u) << iTick;
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// After the last shot it waits out the firing animation, and only then the framework goes on.
TEST_F(CustomEnemyTest, VolleyEndsAfterTheFiringAnimation) {
  StillPlayer(FLOAT3D(0, 0, -40));
  CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), FromAfar);
  ASSERT_EQ(TicksUntilShots(pen, 1, 100).size(), 1u);
  const INDEX ctTicks = TicksUntil([&] { return !InFire(pen); }, 100);
  // The firing animation of a model nobody described lasts a second.
  EXPECT_NEAR(ctTicks, 20, 1);
}

// The level's kill text is no format: the player's name takes the first "%s" and every other "%"
// prints as written.
TEST_F(CustomEnemyTest, KillMessageIsPlainTextWithThePlayersName) {
  const struct {
    const char *strMessage;
    const char *strText;
  } aCases[] = {
    {"%s was killed by a Custom Monster", "Ava was killed by a Custom Monster"},
    {"%n%n %s %x %d", "%n%n Ava %x %d"},
    {"%s met %s", "Ava met %s"},
    {"100% dead", "100% dead"},
    {"%%s", "%Ava"},
    {"", ""},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strMessage);
    CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [&](CCustomEnemy &en) { en.m_strKillMessage = c.strMessage; });
    EXPECT_STREQ(pen->GetPlayerKillDescription("Ava", EDeath()).c_str(), c.strText);
  }
}

// Within reach of its target the kamikaze blows up: one blast of 30 around it and three effects, one
// death and one score, although its death blows the body up again.
TEST_F(CustomEnemyTest, KamikazeExplodesOnceAndScoresOnce) {
  _pNetwork->SetSessionFLOAT(SP_DAMAGE_TO_PLAYERS, 1.0f);
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -15));
  const size_t iDamage = DamageMark(), iLines = Mark(), iEvents = EventMark();
  CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [](CCustomEnemy &en) { en.m_cltType = CLT_KAMIKADZE; });
  const ULONG ulID = pen->en_ulID;
  ASSERT_GT(TicksUntil([&] { return !IsInWorld(ulID); }, 200), 0);
  const auto ad = DamageBy(iDamage, ulID, ppl->en_ulID);
  ASSERT_EQ(ad.size(), 1u);
  EXPECT_TRUE(ad[0].bRange);
  EXPECT_EQ(ad[0].dmtType, DMT_EXPLOSION);
  EXPECT_EQ(EffectLines(iLines, BEF_BOMB), 1u);
  EXPECT_EQ(EffectLines(iLines, BEF_EXPLOSION_DEBRIS), 1u);
  EXPECT_EQ(EffectLines(iLines, BEF_EXPLOSION_SMOKE), 1u);
  const auto aevScore = EventsFrom(iEvents, ppl, EReceiveScore::Code);
  ASSERT_EQ(aevScore.size(), 1u);
  EXPECT_EQ(aevScore[0].iValue, 1000);
  EXPECT_EQ(EventsTo(ppl, EKilledEnemy::Code).size(), 1u);
}

// Killed far from its target, it blows up in its death, once.
TEST_F(CustomEnemyTest, KamikazeKilledFarAwayExplodesOnceInItsBlowUp) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -150));
  CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [](CCustomEnemy &en) { en.m_cltType = CLT_KAMIKADZE; });
  Ticks(2);
  const ULONG ulID = pen->en_ulID;
  const size_t iLines = Mark();
  Damage(pen, ppl, 500.0f);
  ASSERT_GT(TicksUntil([&] { return !IsInWorld(ulID); }, 40), 0);
  EXPECT_EQ(EffectLines(iLines, BEF_BOMB), 1u);
}

// "Always debris": it never plays a death; the body vanishes at once.
TEST_F(CustomEnemyTest, AlwaysDebrisVanishesAtDeath) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -150));
  CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [](CCustomEnemy &en) { en.m_bAlwaysDebris = TRUE; });
  Ticks(2);
  const ULONG ulID = pen->en_ulID;
  const size_t iLines = Mark();
  Damage(pen, ppl, 200.0f);
  EXPECT_GT(TicksUntil([&] { return !IsInWorld(ulID); }, 4), 0);
  EXPECT_EQ(EffectLines(iLines, BEF_BOMB), 0u);
}

// The single hit strikes once it has waited, only within close distance, and waits after it only when it
// reached; the double hit strikes twice and always waits both waits.
TEST_F(CustomEnemyTest, CloseHitsStrikeWithinReachAfterTheirWaits) {
  _pNetwork->SetSessionFLOAT(SP_DAMAGE_TO_PLAYERS, 1.0f);
  const struct {
    const char *strName;
    CloseType clt;
    BOOL bStepsAway;   // the target leaves close distance while the hit waits
    INDEX ctStrikes;
    INDEX ctTicks;     // from the start of the hit until it ends
  } aCases[] = {
    {"hit", CLT_HIT, FALSE, 1, 10 + 20},
    {"hit missed", CLT_HIT, TRUE, 0, 10},
    {"double hit", CLT_DOUBLE_HIT, FALSE, 2, 10 + 6 + 20},
    {"double hit missed", CLT_DOUBLE_HIT, TRUE, 0, 10 + 6 + 20},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Ground();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -5));
    CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [&](CCustomEnemy &en) {
      en.m_cltType = c.clt;
      en.m_attType = ATT_NONE;
      en.m_fWaitBeforeHit = 0.5f;
      en.m_fWaitBetweenHits = 0.3f;
      en.m_fWaitAfterHit = 1.0f;
    });
    ASSERT_GT(TicksUntil([&] { return InHit(pen); }, 100), 0);
    const size_t iDamage = DamageMark();
    if (c.bStepsAway) ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, -40), ANGLE3D(0, 0, 0)));
    const INDEX ctTicks = TicksUntil([&] { return !InHit(pen); }, 200);
    EXPECT_NEAR(ctTicks, c.ctTicks, 1);
    const auto ad = DamageBy(iDamage, pen->en_ulID, ppl->en_ulID);
    ASSERT_EQ((INDEX)ad.size(), c.ctStrikes);
    for (const CRecordedDamage &d : ad) {
      EXPECT_EQ(d.dmtType, DMT_CLOSERANGE);
      EXPECT_FLOAT_EQ(d.fAmount, 10.0f);
    }
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// A strike, or a jump, whose target was lost while it waited strikes nothing.
TEST_F(CustomEnemyTest, StrikesWithoutAnEnemyStrikeNothing) {
  for (CloseType clt : {CLT_HIT, CLT_DOUBLE_HIT, CLT_JUMP_ON_ENEMY}) {
    SCOPED_TRACE(clt);
    NewWorld();
    Ground();
    StillPlayer(FLOAT3D(0, 0, -5));
    CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [&](CCustomEnemy &en) {
      en.m_cltType = clt;
      en.m_attType = ATT_NONE;
      en.m_fWaitBeforeHit = 0.5f;
    });
    ASSERT_GT(TicksUntil([&] { return InHit(pen); }, 100), 0);
    const size_t iDamage = DamageMark();
    pen->m_penEnemy = nullptr;
    Ticks(12);
    EXPECT_TRUE(DamageFrom(iDamage).empty());
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// Far off in the plane, without "Jump anytime", no hop starts and the jump ends at once; with it the
// hop goes and the steering ends when the jump animation has played out, brush or not.
TEST_F(CustomEnemyTest, JumpEndsWithoutAHopAndWithinItsAnimation) {
  const struct {
    const char *strName;
    BOOL bAnytime;
    BOOL bHops;
  } aCases[] = {{"far, not anytime", FALSE, FALSE}, {"far, anytime", TRUE, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Ground();
    StillPlayer(FLOAT3D(0, 0, -20));
    const size_t iSounds = SoundMark();
    CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [&](CCustomEnemy &en) {
      en.m_cltType = CLT_JUMP_ON_ENEMY;
      en.m_attType = ATT_NONE;
      en.m_bJumpAnytime = c.bAnytime;
      en.m_fWaitBeforeHit = 0.25f;
      en.m_fnAttackSound = CTFileName("Sounds\\Test\\Leap.wav");
    });
    ASSERT_GT(TicksUntil([&] { return InJump(pen) || InState(pen, CCustomEnemy::stWaitAfterJump); }, 200), 0);
    // The jump animation of a model nobody described lasts a second.
    EXPECT_GT(TicksUntil([&] { return !InJump(pen); }, 30), 0);
    INDEX ctLeaps = 0;
    for (const std::string &str : Sounds(iSounds, pen)) ctLeaps += str == "Sounds\\Test\\Leap.wav";
    EXPECT_EQ(ctLeaps > 0, c.bHops);
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// The player it touches in a jump takes the hit, once, whoever the enemy was after; landing on a brush
// ends the jump.
TEST_F(CustomEnemyTest, JumpHitsTheTouchedPlayerOnceAndEndsOnABrush) {
  _pNetwork->SetSessionFLOAT(SP_DAMAGE_TO_PLAYERS, 1.0f);
  CPlayer *pplTarget = StillPlayer(FLOAT3D(0, 0, -5), 0);
  CPlayer *pplTouched = StillPlayer(FLOAT3D(3, 0, 0), 1);
  CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [&](CCustomEnemy &en) {
    en.m_cltType = CLT_JUMP_ON_ENEMY;
    en.m_attType = ATT_NONE;
    en.m_fWaitBeforeHit = 0.25f;
  });
  ASSERT_GT(TicksUntil([&] { return TopState(pen) == CCustomEnemy::stWaitInJump; }, 200), 0);
  const size_t iDamage = DamageMark();
  ETouch eTouch;
  eTouch.penOther = pplTouched;
  for (INDEX i = 0; i < 3; i++) {
    CWorld::Step step(m_pwo.get());
    pen->HandleEvent(eTouch);
  }
  const auto ad = DamageBy(iDamage, pen->en_ulID, pplTouched->en_ulID);
  ASSERT_EQ(ad.size(), 1u);
  EXPECT_EQ(ad[0].dmtType, DMT_CLOSERANGE);
  EXPECT_FLOAT_EQ(ad[0].fAmount, 10.0f);
  EXPECT_TRUE(DamageBy(iDamage, pen->en_ulID, pplTarget->en_ulID).empty());
  EXPECT_TRUE(InJump(pen));

  eTouch.penOther = m_pwo->EntityFromID(1);
  ASSERT_NE(eTouch.penOther, nullptr);
  ASSERT_TRUE(eTouch.penOther->IsOfClass(vl::names::WorldBase));
  {
    CWorld::Step step(m_pwo.get());
    pen->HandleEvent(eTouch);
  }
  EXPECT_FALSE(InJump(pen));
}

// A texture layer that fails is reported, the layers after it stay unloaded, and the enemy fights on;
// the names then say what the model wears.
TEST_F(CustomEnemyTest, FailingTextureLayerIsReportedAndTheLaterOnesStayUnloaded) {
  _pAssets->MarkMissing(CTFileName("Models\\Test\\Shine.tex"));
  StillPlayer(FLOAT3D(0, 0, -40));
  CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [](CCustomEnemy &en) {
    en.m_fnTexture = CTFileName("Models\\Test\\Skin.tex");
    en.m_fnReflection = CTFileName("Models\\Test\\Shine.tex");
    en.m_fnSpecular = CTFileName("Models\\Test\\Gloss.tex");
    en.m_fnBump = CTFileName("Models\\Test\\Bump.tex");
    FromAfar(en);
  });
  EXPECT_TRUE(WarnedAbout("Models\\Test\\Shine.tex"));
  EXPECT_STREQ(pen->m_fnTexture.c_str(), "Models\\Test\\Skin.tex");
  EXPECT_STREQ(pen->m_fnReflection.c_str(), "");
  EXPECT_STREQ(pen->m_fnSpecular.c_str(), "");
  EXPECT_STREQ(pen->m_fnBump.c_str(), "");
  EXPECT_EQ(pen->GetModelObject()->mo_toSpecular.GetData(), nullptr);
  EXPECT_EQ(TicksUntilShots(pen, 1, 100).size(), 1u);
}

// Only exactly TRUE keeps it at full detail.
TEST_F(CustomEnemyTest, AlwaysVisibleKeepsFullDetailOnlyWhenExactlyTrue) {
  for (BOOL bSet : {0, 1, 2}) {
    SCOPED_TRACE(bSet);
    CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [&](CCustomEnemy &en) { en.m_bAlwaysVisible = bSet; });
    FLOAT fMip = 3.5f;
    pen->AdjustMipFactor(fMip);
    EXPECT_FLOAT_EQ(fMip, bSet == 1 ? 0.0f : 3.5f);
  }
}

// The running loop starts on the first run and plays on across runs; any other gait stops it.
TEST_F(CustomEnemyTest, RunningSoundLoopsFromTheFirstRunUntilAnotherGait) {
  CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [](CCustomEnemy &en) { en.m_fnRunSound = CTFileName("Sounds\\Test\\Steps.wav"); });
  const size_t iSounds = SoundMark();
  pen->RunningAnim();
  pen->RunningAnim();
  EXPECT_EQ(Sounds(iSounds, pen), std::vector<std::string>{"Sounds\\Test\\Steps.wav"});
  EXPECT_TRUE(pen->m_soRunning.IsPlaying());
  pen->WalkingAnim();
  EXPECT_FALSE(pen->m_soRunning.IsPlaying());
  EXPECT_FALSE(pen->m_bRunSoundPlaying);
}

// A file a level names is taken only from below the data root: an absolute name or one that climbs out
// loads no model, plays no sound and sends no computer message.
TEST_F(CustomEnemyTest, FilesNamedByTheLevelResolveBelowTheDataRootOnly) {
  const struct {
    const char *strFile;
    BOOL bTaken;
  } aCases[] = {
    {"Models\\Test\\Creature", TRUE},
    {"..\\Creature", FALSE},
    {"Models\\..\\..\\Creature", FALSE},
    {"\\etc\\Creature", FALSE},
    {"C:\\Creature", FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strFile);
    const std::string strFile = c.strFile;
    CCustomEnemy *pen = Custom(FLOAT3D(0, 0, 0), [&](CCustomEnemy &en) {
      en.m_fnModel = CTFileName((strFile + ".mdl").c_str());
      en.m_fnSightSound = CTFileName((strFile + ".wav").c_str());
      en.m_fnMessage = CTFileName((strFile + ".txt").c_str());
    });
    EXPECT_EQ(pen->GetModelObject() != nullptr && pen->GetModelObject()->GetData() != nullptr, c.bTaken);
    const size_t iSounds = SoundMark();
    pen->SightSound();
    EXPECT_EQ(Sounds(iSounds, pen).size(), c.bTaken ? 1u : 0u);
    EXPECT_STREQ(pen->GetComputerMessageName().c_str(), c.bTaken ? (strFile + ".txt").c_str() : "");
  }
}

// Unlike the rest of the roster it takes the hits of its own class.
TEST_F(CustomEnemyTest, TakesTheHitsOfItsOwnClass) {
  CCustomEnemy *penTarget = Custom(FLOAT3D(0, 0, 0));
  CCustomEnemy *penInflictor = Custom(FLOAT3D(20, 0, 0));
  Tick();
  Damage(penTarget, penInflictor, 5.0f);
  EXPECT_LT(penTarget->GetHealth(), 125.0f);
}

// The particle textures are loaded by each class that uses them (the floor's world base first, then
// the enemies'), and go when the last of the classes ends.
TEST_F(CustomEnemyTest, ParticleTexturesLoadWithEachOfTheirClassesAndGoWithTheLast) {
  ASSERT_NE(texStar01.GetData(), nullptr);
  CTextureData tdSmall;
  tdSmall.td_iWidth = 64;
  _pAssets->RegisterTexture(CTFileName("Textures\\Effects\\Particles\\Star01.tex"), tdSmall);
  Custom();
  EXPECT_EQ(texStar01.GetWidth(), 64);
  m_pwo.reset();
  _pClassLibrary->ReleaseClasses();
  EXPECT_EQ(texStar01.GetData(), nullptr);
}

}  // namespace
