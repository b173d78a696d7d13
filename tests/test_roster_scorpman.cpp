// The scorpman: its kinds, its burst of bullets by difficulty and only with a clear line from the gun,
// its sting, and its sleep until a trigger or a hit wakes it.
#include "RosterHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Roster/Scorpman.h>
#include <Vorlund/Projectiles/Bullet.h>

namespace {

class ScorpmanTest : public RosterTest {
protected:
  void SetUp() override {
    RosterTest::SetUp();
    _pNetwork->SetSessionFLOAT(SP_DAMAGE_TO_PLAYERS, 1.0f);
  }
  CScorpman *Scorpman(ScorpmanType smt, const std::function<void(CEnemyBase &)> &fnMore = {}) {
    return static_cast<CScorpman *>(Roster(vl::names::Scorpman, FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
      Typed("Type", smt)(en);
      if (fnMore) fnMore(en);
    }));
  }
  // Bullets the scorpman made from a mark of the creation record on.
  size_t BulletsFrom(size_t iFrom, const CEntity *pen) const {
    size_t ct = 0;
    const std::string strBullet = RecordedName<CBullet>();
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < aec.size(); i++) {
      if (aec[i].strClass == strBullet.c_str() && aec[i].slBy == (SLONG)pen->en_ulID) ct++;
    }
    return ct;
  }
  // A soldier three steps into its first burst at a player 30 m ahead who outlasts it.
  CScorpman *SoldierMidBurst(CPlayer *&ppl) {
    ppl = StillPlayer(FLOAT3D(0, 0, -30));
    ppl->SetHealth(10000.0f);
    CScorpman *pen = Scorpman(SMT_SOLDIER);
    EXPECT_GT(TicksUntil([&] { return InState(pen, CScorpman::stBurstStep); }, 200), 0);
    Ticks(3);
    return pen;
  }
  // Runs the first burst to its end; the bullets it fired.
  size_t FirstBurst(CScorpman *pen) {
    const size_t iMark = CreatedMark();
    EXPECT_GT(TicksUntil([&] { return InState(pen, CScorpman::stBurstStep); }, 200), 0);
    EXPECT_GT(TicksUntil([&] { return InState(pen, CScorpman::stWaitGunLowered); }, 400), 0);
    return BulletsFrom(iMark, pen);
  }
};

// Placed as the obsolete kind it lives as a general.
TEST_F(ScorpmanTest, ObsoleteKindStartsAsAGeneral) {
  CScorpman *pen = Scorpman(SMT_MONSTER);
  EXPECT_EQ(pen->m_smtType, SMT_GENERAL);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 600.0f);
  EXPECT_FLOAT_EQ(pen->m_iScore, 5000.0f);
  EXPECT_STREQ(pen->GetModelObject()->mo_toTexture.GetName().c_str(), "Models\\Enemies\\Scorpman\\General.tex");
  EXPECT_EQ(StatisticsName(pen), "Scorpman General");
}

// A soldier's burst lasts 1 s at difficulty 0 (a bullet every 0.2 s: 5), 2 s above it (10); each bullet
// deals 3 and the fire sound loops until the burst ends.
TEST_F(ScorpmanTest, SoldiersBurstIsHalvedAtTheLowestDifficulty) {
  const struct {
    INDEX iDifficulty;
    size_t ctBullets;
  } aCases[] = {{0, 5}, {1, 10}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iDifficulty);
    NewWorld();
    Ground();
    RecordProjectiles();
    _pNetwork->SetSessionINDEX(SP_DIFFICULTY, c.iDifficulty);
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -30));
    ppl->SetHealth(10000.0f);
    CScorpman *pen = Scorpman(SMT_SOLDIER);
    const size_t iDamage = DamageMark();
    const size_t ctBullets = FirstBurst(pen);
    EXPECT_GE(ctBullets, c.ctBullets - 1);
    EXPECT_LE(ctBullets, c.ctBullets + 1);
    EXPECT_FALSE(pen->m_soSound.IsPlaying());
    INDEX ctHits = 0;
    for (const CRecordedDamage &d : DamageFrom(iDamage)) {
      if (d.slInflictor == (SLONG)pen->en_ulID && d.slTarget == (SLONG)ppl->en_ulID) {
        EXPECT_EQ(d.dmtType, DMT_BULLET);
        EXPECT_FLOAT_EQ(d.fAmount, 3.0f);
        ctHits++;
      }
    }
    EXPECT_GT(ctHits, 0);
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// A wall hides the target from the gun but not from the eyes: no burst starts, the attack returns at
// once, and the framework tries again at each next attack time.
TEST_F(ScorpmanTest, TargetHiddenFromTheMuzzleIsNotShotAt) {
  NewWorld();
  Ground("  box (-6, 0, -3)-(6, 2.2, -2.5)\n");
  RecordProjectiles();
  StillPlayer(FLOAT3D(0, 0, -30));
  CScorpman *pen = Scorpman(SMT_SOLDIER);
  const size_t iMark = CreatedMark();
  ASSERT_GT(TicksUntil([&] { return InState(pen, CEnemyBase::stAttackStep); }, 100), 0);
  // Each attempt sets the next attack time before it calls the attack.
  std::vector<FLOAT> atmAttempts = {pen->m_fShootTime};
  BOOL bStuckInFire = FALSE;
  for (INDEX i = 0; i < 100; i++) {
    Tick();
    if (pen->m_fShootTime != atmAttempts.back()) atmAttempts.push_back(pen->m_fShootTime);
    bStuckInFire |= InState(pen, CScorpman::stFire);
  }
  EXPECT_FALSE(bStuckInFire);
  EXPECT_GE(atmAttempts.size(), 3u);
  EXPECT_TRUE(InState(pen, CEnemyBase::stCallPerformAttack));
  EXPECT_EQ(BulletsFrom(iMark, pen), 0u);
  EXPECT_FALSE(InState(pen, CScorpman::stLockOnBeforeBurst));
  EXPECT_NE(pen->GetModelObject()->GetAnim(), CScorpman::ANIM_RAISE_GUN);
}

// A game saved while it fired at a player who has since left loads without a target: the burst ends
// there, the fire sound stops, the gun is lowered and no bullet flies; then the attack ends.
TEST_F(ScorpmanTest, BurstWhoseTargetIsGoneEndsAndLowersTheGun) {
  CPlayer *ppl = nullptr;
  CScorpman *pen = SoldierMidBurst(ppl);
  ASSERT_TRUE(InState(pen, CScorpman::stBurstStep));
  CScorpman *penLoaded = LoadedAfterThePlayerLeft(ppl, pen);
  ASSERT_NE(penLoaded, nullptr);
  ASSERT_EQ(penLoaded->m_penEnemy, nullptr);
  ASSERT_TRUE(InState(penLoaded, CScorpman::stBurstStep));
  const size_t iMark = CreatedMark();
  Ticks(2);
  EXPECT_TRUE(InState(penLoaded, CScorpman::stWaitGunLowered));
  EXPECT_EQ(penLoaded->GetModelObject()->GetAnim(), CScorpman::ANIM_LOWER_GUN);
  EXPECT_FALSE(penLoaded->m_soSound.IsPlaying());
  ASSERT_GT(TicksUntil([&] { return !InState(penLoaded, CScorpman::stFire); }, 60), 0);
  EXPECT_FALSE(InState(penLoaded, CEnemyBase::stPerformAttack));
  EXPECT_EQ(BulletsFrom(iMark, penLoaded), 0u);
}

// A wound that cuts a burst short puts the gun at rest: the flare off, the spin stopped, the light out.
TEST_F(ScorpmanTest, WoundThatCutsABurstShortPutsTheGunAtRest) {
  CPlayer *ppl = nullptr;
  CScorpman *pen = SoldierMidBurst(ppl);
  ASSERT_TRUE(InState(pen, CScorpman::stBurstStep));
  ASSERT_NE(pen->m_aoLightAnimation.GetData(), nullptr);
  CAttachmentModelObject *pamoGun = pen->GetModelObject()->GetAttachmentModel(CScorpman::ATTACH_GUN);
  ASSERT_NE(pamoGun, nullptr);
  CModelObject &moGun = pamoGun->amo_moModelObject;
  ASSERT_NE(moGun.GetAttachmentModel(CScorpman::ATTACH_FLARE), nullptr);
  ASSERT_EQ(moGun.GetAnim(), CScorpman::GUN_ANIM_SPIN);
  ASSERT_EQ(pen->m_aoLightAnimation.GetAnim(), CScorpman::LIGHT_ANIM_FIRE);
  // More than the 50 a soldier takes while it fires before it flinches, far from its 300 of health.
  Damage(pen, ppl, 60.0f);
  Tick();
  ASSERT_TRUE(InState(pen, CEnemyBase::stWaitWoundAnim));
  EXPECT_FALSE(InState(pen, CScorpman::stFire));
  EXPECT_EQ(moGun.GetAttachmentModel(CScorpman::ATTACH_FLARE), nullptr);
  EXPECT_EQ(moGun.GetAnim(), CScorpman::GUN_ANIM_IDLE);
  EXPECT_EQ(pen->m_aoLightAnimation.GetAnim(), CScorpman::LIGHT_ANIM_OUT);
}

// The sting reaches within the close distance; the kick sounds either way.
TEST_F(ScorpmanTest, StingHurtsOnlyWithinTheCloseDistance) {
  const struct {
    FLOAT fAway;  // where the target stands when the sting lands
    BOOL bHurts;
  } aCases[] = {{3, TRUE}, {8, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAway);
    NewWorld();
    Ground();
    RecordProjectiles();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -3));
    CScorpman *pen = Scorpman(SMT_SOLDIER);
    pen->SetPhysicsFlags(0);
    ASSERT_GT(TicksUntil([&] { return InState(pen, CScorpman::stWaitSting); }, 100), 0);
    ppl->Teleport(CPlacement3D(FLOAT3D(0, 0, -c.fAway), ANGLE3D(0, 0, 0)), FALSE);
    const size_t iDamage = DamageMark(), iSounds = SoundMark();
    ASSERT_GT(TicksUntil([&] { return InState(pen, CScorpman::stWaitAfterSting); }, 40), 0);
    const auto astr = Sounds(iSounds, pen);
    EXPECT_NE(std::find(astr.begin(), astr.end(), "Models\\Enemies\\Scorpman\\Sounds\\Kick.wav"), astr.end());
    BOOL bStung = FALSE;
    for (const CRecordedDamage &d : DamageFrom(iDamage)) {
      if (d.slInflictor == (SLONG)pen->en_ulID && d.dmtType == DMT_CLOSERANGE) {
        bStung = TRUE;
        EXPECT_FLOAT_EQ(d.fAmount, 20.0f);
      }
    }
    EXPECT_EQ(bStung, c.bHurts);
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// Asleep it lets a player walk past; a hit wakes it with its sight sound and the waking animation, fires
// its death target (as its death will again) and it attacks.
TEST_F(ScorpmanTest, SleeperWakesWhenHitAndFiresItsDeathTarget) {
  CEntity *penWitness = Create("Classes\\TestWitness.ecl", CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)));
  penWitness->Initialize();
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -8));
  CScorpman *pen = Scorpman(SMT_SOLDIER, [&](CEnemyBase &en) {
    en.PropertyValue<BOOL>(en.PropertyForName("Sleeping")) = TRUE;
    en.m_penDeathTarget = penWitness;
  });
  Ticks(60);
  EXPECT_TRUE(InState(pen, CScorpman::stSleeping));
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CScorpman::ANIM_SLEEP);
  EXPECT_EQ(pen->m_penEnemy, nullptr);
  const size_t iSounds = SoundMark(), iLines = Mark();
  Damage(pen, ppl, 10.0f);
  Tick();
  EXPECT_TRUE(InState(pen, CScorpman::stWaitWakeUp));
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CScorpman::ANIM_WAKE_UP);
  const auto astr = Sounds(iSounds, pen);
  ASSERT_FALSE(astr.empty());
  EXPECT_EQ(astr[0], "Models\\Enemies\\Scorpman\\Sounds\\Sight.wav");
  ASSERT_GT(TicksUntil([&] { return !Lines(iLines, "witness").empty(); }, 40), 0);
  EXPECT_EQ(Lines(iLines, "witness")[0], "witness " + std::to_string(penWitness->en_ulID) + ": trigger by -1\n");
  ASSERT_GT(TicksUntil([&] { return InState(pen, CEnemyBase::stCallPerformAttack); }, 60), 0);
  EXPECT_EQ(pen->m_penEnemy, ppl);
}

// A trigger wakes it with the trigger's causer as its target.
TEST_F(ScorpmanTest, TriggeredSleeperTakesTheCauserAsItsTarget) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -30));
  CScorpman *pen = Scorpman(SMT_GENERAL, [](CEnemyBase &en) { en.PropertyValue<BOOL>(en.PropertyForName("Sleeping")) = TRUE; });
  Ticks(5);
  ASSERT_TRUE(InState(pen, CScorpman::stSleeping));
  ETrigger eTrigger;
  eTrigger.penCaused = ppl;
  pen->SendEvent(eTrigger);
  Tick();
  EXPECT_TRUE(InState(pen, CScorpman::stWaitWakeUp));
  EXPECT_EQ(pen->m_penEnemy, ppl);
}

// Killed outright while asleep, it wakes at the hit and dies through the framework.
TEST_F(ScorpmanTest, SleeperKilledOutrightDies) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -30));
  CScorpman *pen = Scorpman(SMT_SOLDIER, [](CEnemyBase &en) { en.PropertyValue<BOOL>(en.PropertyForName("Sleeping")) = TRUE; });
  Ticks(5);
  const size_t iEvents = EventMark();
  Damage(pen, ppl, 1000.0f);
  Ticks(2);
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitDeathSequence));
  EXPECT_EQ(EventsFrom(iEvents, ppl, EReceiveScore::Code).size(), 1u);
}

}  // namespace
