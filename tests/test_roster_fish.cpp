// The fish: its two sets of speeds and ranges, its look in liquid and on land, and its discharge: started
// from exactly 8 m, shocking only what is nearer after the build-up, with the range damage falling off
// from 1 m, the kick of its enemy, the glow, beams and flicker that follow it; fish never hurting fish and
// suffocation taken at half.
#include "RosterHarness.h"
#include <Vorlund/Enemies/Roster/Fish.h>
#include <Vorlund/Particles/Particles.h>
#include <algorithm>
#include <set>

namespace {

class FishTest : public RosterTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Pool();
  }
  // Water 10 m deep over x < 0, dry land beside it.
  void Pool() {
    RecordProjectiles();
    Ground("  sector (-200, -10, -200)-(200, 80, 200)\n  sector (-200, 0, -200)-(0, 10, 200) content 1\n");
  }
  void FreshWorld() {
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    NewWorld();
    Pool();
  }
  CFish *Fish(const FLOAT3D &v, BOOL bInLiquid = TRUE, const std::function<void(CEnemyBase &)> &fnSetUp = {}) {
    return static_cast<CFish *>(Roster(vl::names::Fish, v, [&](CEnemyBase &en) {
      static_cast<CFish &>(en).m_bInLiquid = bInLiquid;
      if (fnSetUp) fnSetUp(en);
    }));
  }
  // A fish that stays where it is put, in the mode it is given: no physics moves it or changes its mode.
  CFish *StillFish(const FLOAT3D &v, BOOL bInLiquid = TRUE) {
    CFish *pen = Fish(v, bInLiquid);
    pen->SetPhysicsFlags(0);
    return pen;
  }
  // Ticks until the fish's discharge begins, at most ct; the ticks run, or -1.
  INDEX TicksUntilDischarge(CFish *pen, INDEX ct) { return TicksUntil([&] { return pen->m_bDischarging == TRUE; }, ct); }
  std::vector<CRecordedDamage> ShocksFrom(size_t iFrom, const CFish *pen, const CEntity *penTarget) const {
    std::vector<CRecordedDamage> ad;
    for (const CRecordedDamage &d : DamageFrom(iFrom)) {
      if (d.slInflictor == (SLONG)pen->en_ulID && d.slTarget == (SLONG)penTarget->en_ulID) ad.push_back(d);
    }
    return ad;
  }
  // The calls of one particle renderer and the render records of one entity while a view is drawn.
  std::vector<CRecordedCall> Rendered(CPlayer *ppl, const char *strCall, SLONG slFirst = -2) {
    CAnyProjection3D apr;
    CDrawPort dp(1);
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    RenderView(*m_pwo, *ppl, apr, dp);
    std::vector<CRecordedCall> ac;
    for (size_t i = iFrom; i < _pRecorder->rec_acParticles.size(); i++) {
      const CRecordedCall &rc = _pRecorder->rec_acParticles[i];
      if (rc.strCall == strCall && (slFirst == -2 || rc.afArgs[0] == (FLOAT)slFirst)) ac.push_back(rc);
    }
    return ac;
  }
  // The beams drawn while a view is drawn: the calls of each batch of the ray's texture, its opening
  // through its flush.
  std::vector<std::vector<CRecordedCall>> Beams(CPlayer *ppl) {
    CAnyProjection3D apr;
    CDrawPort dp(1);
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    RenderView(*m_pwo, *ppl, apr, dp);
    const CTString strRay(texRay.GetName());
    std::vector<std::vector<CRecordedCall>> aacBeams;
    for (size_t i = iFrom; i < _pRecorder->rec_acParticles.size(); i++) {
      const CRecordedCall &rc = _pRecorder->rec_acParticles[i];
      if (rc.strText != strRay) continue;
      if (rc.strCall == "Particle_PrepareTexture") aacBeams.emplace_back();
      if (!aacBeams.empty()) aacBeams.back().push_back(rc);
    }
    return aacBeams;
  }
  // A player turned round to watch the fish (a view draws only what lies in front of it).
  CPlayer *Watcher(const FLOAT3D &v) {
    CPlayer *ppl = StillPlayer(v);
    ppl->SetPlacement(CPlacement3D(v, ANGLE3D(180, 0, 0)));
    ppl->en_plLastPlacement = ppl->GetPlacement();
    return ppl;
  }
  static constexpr const char *strAttack = "Models\\Enemies\\Fish\\Sounds\\Attack.wav";
};

// The speeds and ranges the framework reads in each mode, as the fish's description gives them; its
// "Type" is ground and dive whatever the level says.
TEST_F(FishTest, ReadsItsLiquidSetInLiquidAndItsLandSetOnLand) {
  CFish *pen = Fish(FLOAT3D(-20, 5, 0), TRUE, Typed("Type", EDT_GROUND_ONLY));
  EXPECT_EQ(pen->m_EedtType, EDT_GROUND_DIVE);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 30);
  EXPECT_FLOAT_EQ(pen->m_fMaxHealth, 30);
  EXPECT_FLOAT_EQ(pen->m_iScore, 500);
  EXPECT_FLOAT_EQ(pen->en_fDensity, 1000);
  EXPECT_FLOAT_EQ(pen->en_tmMaxHoldBreath, 15);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0x20000307u);
  const struct {
    const char *strName;
    FLOAT CEnemyBase::*pf;
    FLOAT fInLiquid, fOnLand;
  } aCases[] = {
    {"walk", &CEnemyBase::m_fWalkSpeed, 15, 15},
    {"walk rotation", &CEnemyBase::m_aWalkRotateSpeed, 360, 360},
    {"attack run", &CEnemyBase::m_fAttackRunSpeed, 20, 10},
    {"attack rotation", &CEnemyBase::m_aAttackRotateSpeed, 1800, 1800},
    {"close run", &CEnemyBase::m_fCloseRunSpeed, 25, 12},
    {"close rotation", &CEnemyBase::m_aCloseRotateSpeed, 3600, 3600},
    {"attack distance", &CEnemyBase::m_fAttackDistance, 100, 100},
    {"close distance", &CEnemyBase::m_fCloseDistance, 15, 15},
    {"stop distance", &CEnemyBase::m_fStopDistance, 2, 2},
    {"attack fire time", &CEnemyBase::m_fAttackFireTime, 0, 0},
    {"close fire time", &CEnemyBase::m_fCloseFireTime, 0, 0},
    {"ignore range", &CEnemyBase::m_fIgnoreRange, 200, 200},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    pen->m_bInLiquid = TRUE;
    EXPECT_FLOAT_EQ(pen->GetPropA(pen->*c.pf), c.fInLiquid);
    pen->m_bInLiquid = FALSE;
    EXPECT_FLOAT_EQ(pen->GetPropA(pen->*c.pf), c.fOnLand);
  }
}

// In water it stays swimming; on land it leaves liquid after its first step and wriggles.
TEST_F(FishTest, SwimsInWaterAndWrigglesOnLand) {
  struct Case {
    const char *strName;
    FLOAT3D vPos;
    BOOL bInLiquid;
    INDEX iWalk;
  };
  for (const Case &c : {Case{"water", FLOAT3D(-20, 5, 0), TRUE, CFish::ANIM_SWIM},
                        Case{"land", FLOAT3D(20, 0, 0), FALSE, CFish::ANIM_WRIGGLE}}) {
    SCOPED_TRACE(c.strName);
    CFish *pen = Fish(c.vPos);
    Ticks(3);
    EXPECT_EQ(pen->m_bInLiquid, c.bInLiquid);
    for (void (CFish::*pfn)() : {&CFish::WalkingAnim, &CFish::RunningAnim, &CFish::RotatingAnim}) {
      (pen->*pfn)();
      EXPECT_EQ(pen->GetModelObject()->GetAnim(), c.iWalk);
    }
    pen->StandingAnim();
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), CFish::ANIM_STAND);
  }
}

// Its voice is not muffled (flags 258); wounds and deaths sound and look as the mode it is in.
TEST_F(FishTest, WoundsAndDiesAsTheModeItIsIn) {
  struct Case {
    const char *strName;
    BOOL bInLiquid;
    const char *strWound, *strDeath;
    std::vector<INDEX> aiDeaths;
  };
  for (const Case &c : {Case{"liquid", TRUE, "Models\\Enemies\\Fish\\Sounds\\Wound.wav", "Models\\Enemies\\Fish\\Sounds\\Death.wav",
                             {CFish::ANIM_DEATH_SINK, CFish::ANIM_DEATH_TURN, CFish::ANIM_DEATH_ROLL}},
                        Case{"land", FALSE, "Models\\Enemies\\Fish\\Sounds\\WoundAir.wav",
                             "Models\\Enemies\\Fish\\Sounds\\DeathAir.wav", {CFish::ANIM_WRIGGLE}}}) {
    SCOPED_TRACE(c.strName);
    CFish *pen = StillFish(FLOAT3D(c.bInLiquid ? -20.0f : 20.0f, 5, 0), c.bInLiquid);
    Tick();
    const size_t iSounds = _pRecorder->rec_asSounds.size();
    pen->WoundSound();
    pen->DeathSound();
    pen->IdleSound();
    pen->SightSound();
    const auto &as = _pRecorder->rec_asSounds;
    ASSERT_EQ(as.size(), iSounds + 4);
    EXPECT_EQ(as[iSounds].strFile, c.strWound);
    EXPECT_EQ(as[iSounds + 1].strFile, c.strDeath);
    EXPECT_EQ(as[iSounds + 2].strFile, "Models\\Enemies\\Fish\\Sounds\\Idle.wav");
    EXPECT_EQ(as[iSounds + 3].strFile, "Models\\Enemies\\Fish\\Sounds\\Sight.wav");
    for (size_t i = iSounds; i < as.size(); i++) EXPECT_EQ(as[i].ulFlags & ~(ULONG)SOF_PLAYING, 258u);
    EXPECT_EQ(pen->AnimForDamage(5), CFish::ANIM_WRIGGLE);
    std::set<INDEX> setDeaths;
    for (INDEX i = 0; i < 30; i++) {
      const INDEX iAnim = pen->AnimForDeath();
      EXPECT_EQ(pen->GetModelObject()->GetAnim(), iAnim);
      setDeaths.insert(iAnim);
    }
    EXPECT_EQ(setDeaths, std::set<INDEX>(c.aiDeaths.begin(), c.aiDeaths.end()));
  }
}

// An enemy exactly 8 m away starts a discharge but takes nothing from it; one nearer takes the shock
// and is kicked; one farther sees no discharge, the fish trying again every quarter of a second.
TEST_F(FishTest, DischargesFromExactlyEightMetresButShocksOnlyNearer) {
  struct Case {
    const char *strName;
    FLOAT fDistance;
    BOOL bDischarges, bShocked;
  };
  for (const Case &c : {Case{"nearer", 7.9f, TRUE, TRUE}, Case{"exactly", CFish::fDischargeRange, TRUE, FALSE},
                        Case{"farther", 8.1f, FALSE, FALSE}}) {
    SCOPED_TRACE(c.strName);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(-20, 5, -c.fDistance));
    CFish *pen = StillFish(FLOAT3D(-20, 5, 0));
    const size_t iSounds = SoundMark(), iDamage = DamageMark();
    const INDEX ctTicks = TicksUntilDischarge(pen, 100);
    EXPECT_EQ(ctTicks > 0, c.bDischarges);
    Ticks(12);
    const std::vector<std::string> astr = Sounds(iSounds, pen);
    EXPECT_EQ(std::count(astr.begin(), astr.end(), strAttack), c.bDischarges ? 1 : 0);
    const auto ad = ShocksFrom(iDamage, pen, ppl);
    ASSERT_EQ(ad.size(), c.bShocked ? 1u : 0u);
    if (c.bShocked) {
      EXPECT_TRUE(ad[0].bRange);
      EXPECT_EQ(ad[0].dmtType, DMT_CLOSERANGE);
    }
    if (c.bDischarges) continue;
    // It keeps trying, each time with its next attack a quarter of a second on.
    INDEX ctTries = 0;
    FLOAT tmShoot = pen->m_fShootTime;
    for (INDEX i = 0; i < 40; i++) {
      Tick();
      if (pen->m_fShootTime == tmShoot) continue;
      tmShoot = pen->m_fShootTime;
      ctTries++;
      EXPECT_NEAR(tmShoot - (FLOAT)_pTimer->CurrentTick(), 0.25f, 1e-4f);
    }
    EXPECT_GE(ctTries, 3);
  }
}

// Full 15 within a metre of the fish, less the farther, nothing at 8 m.
TEST_F(FishTest, ItsShockFallsOffFromOneMetreToEight) {
  CPlayer *pplNear = StillPlayer(FLOAT3D(-20, 5, -1));
  CPlayer *pplMid = StillPlayer(FLOAT3D(-24, 5, 0), 1);
  CPlayer *pplFar = StillPlayer(FLOAT3D(-20, 5, 8.5f), 2);
  CFish *pen = StillFish(FLOAT3D(-20, 5, 0));
  const size_t iDamage = DamageMark();
  ASSERT_GT(TicksUntilDischarge(pen, 100), 0);
  const auto adNear = ShocksFrom(iDamage, pen, pplNear), adMid = ShocksFrom(iDamage, pen, pplMid);
  ASSERT_EQ(adNear.size(), 1u);
  ASSERT_EQ(adMid.size(), 1u);
  EXPECT_FLOAT_EQ(adNear[0].fAmount, 15);
  EXPECT_GT(adMid[0].fAmount, 0);
  EXPECT_LT(adMid[0].fAmount, 15);
  EXPECT_TRUE(ShocksFrom(iDamage, pen, pplFar).empty());
}

// The current enemy is thrown along the fish's heading at 30 over its mass; another player in reach is
// shocked but not thrown.
TEST_F(FishTest, KicksItsEnemyAlongItsHeading) {
  CPlayer *ppl = Join(FLOAT3D(5, 0, -4));
  CPlayer *pplOther = Join(FLOAT3D(9, 0, 3), 1);
  CFish *pen = StillFish(FLOAT3D(5, 0.5f, 0), FALSE);
  ASSERT_GT(TicksUntilDischarge(pen, 100), 0);
  ASSERT_EQ(pen->m_penEnemy.ep_pen, ppl);
  const FLOAT3D vHeading = pen->GetHeadingDirection(0);
  const FLOAT fMass = static_cast<EntityInfo *>(ppl->GetEntityInfo())->eil_fMass;
  EXPECT_NEAR(ppl->en_vCurrentTranslationAbsolute % vHeading, 30 * 100 / fMass, 30 * 100 / fMass * 0.2f);
  EXPECT_LT(pplOther->en_vCurrentTranslationAbsolute % vHeading, 30 * 100 / fMass / 2);
}

// An enemy that leaves reach during the build-up still sees the glow, beams and sound, but takes nothing.
TEST_F(FishTest, AnEnemyThatLeavesReachDuringTheBuildUpIsNotShocked) {
  CPlayer *ppl = Watcher(FLOAT3D(-20, 5, -5));
  CFish *pen = StillFish(FLOAT3D(-20, 5, 0));
  ASSERT_GT(TicksUntil([&] { return InState(pen, CFish::stWaitBuildUp); }, 100), 0);
  ppl->SetPlacement(CPlacement3D(FLOAT3D(-20, 5, -12), ANGLE3D(180, 0, 0)));
  ppl->en_plLastPlacement = ppl->GetPlacement();
  const size_t iSounds = SoundMark(), iDamage = DamageMark();
  ASSERT_GT(TicksUntilDischarge(pen, 20), 0);
  EXPECT_EQ(Sounds(iSounds, pen), std::vector<std::string>{strAttack});
  EXPECT_TRUE(ShocksFrom(iDamage, pen, ppl).empty());
  EXPECT_EQ(Beams(ppl).size(), 5u);
}

// The glow is on the body, four times its size, for the half second of the discharge; then it goes, the
// fish stands and rests before it may discharge again.
TEST_F(FishTest, GlowsForTheHalfSecondOfItsDischarge) {
  StillPlayer(FLOAT3D(-20, 5, -5));
  CFish *pen = StillFish(FLOAT3D(-20, 5, 0));
  ASSERT_GT(TicksUntilDischarge(pen, 100), 0);
  const CAttachmentModelObject *pamo = pen->GetModelObject()->GetAttachmentModel(CFish::ATTACH_GLOW);
  ASSERT_NE(pamo, nullptr);
  EXPECT_EQ(pamo->amo_moModelObject.GetName(), "Models\\Enemies\\Fish\\Glow.mdl");
  EXPECT_EQ(pamo->amo_moModelObject.mo_Stretch, FLOAT3D(4, 4, 4));
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CFish::ANIM_DISCHARGE);
  const FLOAT tmStart = pen->m_tmDischargeStart;
  EXPECT_FLOAT_EQ(tmStart, (FLOAT)_pTimer->CurrentTick());
  ASSERT_EQ(TicksUntil([&] { return pen->m_bDischarging == FALSE; }, 20), 10);
  EXPECT_EQ(pen->GetModelObject()->GetAttachmentModel(CFish::ATTACH_GLOW), nullptr);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CFish::ANIM_STAND);
  // The rest after it: 0.2 s and up to a third of a second more.
  const INDEX ctRest = TicksUntil([&] { return !InState(pen, CFish::stWaitRest); }, 20);
  EXPECT_GE(ctRest, 4);
  EXPECT_LE(ctRest, 11);
}

// One beam at the enemy and four about the fish, each up to 4 m off along each axis, only while it
// discharges and has an enemy. Each beam is 32 rays of size 1 and power 1 in knees of a 33.3rd of its
// length: a quarter of the rays show at a time, each of 33 segments an eighth wide.
TEST_F(FishTest, ThrowsBeamsAtItsEnemyAndAboutWhileItDischarges) {
  CPlayer *ppl = Watcher(FLOAT3D(-20, 5, -5));
  CFish *pen = StillFish(FLOAT3D(-20, 5, 0));
  EXPECT_TRUE(Beams(ppl).empty());
  ASSERT_GT(TicksUntilDischarge(pen, 100), 0);
  const auto aacBeams = Beams(ppl);
  ASSERT_EQ(aacBeams.size(), 5u);
  const FLOAT3D vFish = pen->GetPlacement().pl_PositionVector, vEnemy = ppl->GetPlacement().pl_PositionVector;
  std::set<std::vector<FLOAT>> setStray;
  for (size_t i = 0; i < aacBeams.size(); i++) {
    SCOPED_TRACE(i);
    const std::vector<CRecordedCall> &ac = aacBeams[i];
    EXPECT_EQ(ac.front().afArgs[0], (FLOAT)PBT_ADD);
    std::vector<CRecordedCall> acLines;
    for (const CRecordedCall &rc : ac) {
      if (rc.strCall == "Particle_RenderLine") acLines.push_back(rc);
    }
    ASSERT_GE(acLines.size(), 7u * 33u);
    ASSERT_LE(acLines.size(), 9u * 33u);
    EXPECT_EQ(acLines.size() % 33, 0u);
    EXPECT_EQ(ac.back().afArgs[0], (FLOAT)acLines.size());
    INDEX ctFull = 0;
    for (const CRecordedCall &rc : acLines) {
      EXPECT_EQ(rc.afArgs[6], 0.125f);
      ctFull += (rc.ulColor >> 24) == 255;
    }
    EXPECT_LE(ctFull, 33) << "at power 1 only a ray at the very start of its flash is full";
    // The first ray starts at the fish and ends just short of the target, give or take its zigzag.
    EXPECT_EQ(FLOAT3D(acLines[0].afArgs[0], acLines[0].afArgs[1], acLines[0].afArgs[2]), vFish);
    const std::vector<FLOAT> afEnd(acLines[32].afArgs.begin() + 3, acLines[32].afArgs.begin() + 6);
    const FLOAT3D vEnd(afEnd[0], afEnd[1], afEnd[2]);
    if (i == 0) {
      EXPECT_LE((vEnd - vEnemy).Length(), 0.5f);
    } else {
      setStray.insert(afEnd);
    }
    for (INDEX j = 1; i > 0 && j <= 3; j++) EXPECT_LE(std::fabs(vEnd(j) - vFish(j)), 4.5f);
  }
  // Each stray beam goes its own way.
  EXPECT_EQ(setStray.size(), 4u);
  pen->SetTargetNone();
  EXPECT_TRUE(Beams(ppl).empty());
}

// The flicker: bluish white at full strength for the first quarter of a second, fading to dark at 0.75 s;
// the light is white while it lasts. The flicker draws with rand, never the fish's own generator.
TEST_F(FishTest, ItsLightFlickersFullThenFadesToDark) {
  CPlayer *ppl = Watcher(FLOAT3D(-20, 5, -30));
  CFish *pen = StillFish(FLOAT3D(-20, 5, 0));
  Tick();
  const COLOR colPlain = Rendered(ppl, "Render", (SLONG)pen->en_ulID).at(0).ulColor;
  struct Case {
    FLOAT tmSince;
    FLOAT fFade;
  };
  for (const Case &c : {Case{0.05f, 1}, Case{0.25f, 1}, Case{0.5f, 0.5f}, Case{0.75f, 0}, Case{1.5f, 0}}) {
    SCOPED_TRACE(c.tmSince);
    pen->m_bDischarging = TRUE;
    pen->m_tmDischargeStart = (FLOAT)_pTimer->GetLerpedCurrentTick() - c.tmSince;
    const ULONG ulRandom = pen->en_ulRandomSeed;
    const auto ac = Rendered(ppl, "Render", (SLONG)pen->en_ulID);
    EXPECT_EQ(pen->en_ulRandomSeed, ulRandom);
    ASSERT_EQ(ac.size(), 1u);
    const std::vector<FLOAT> &af = ac[0].afArgs;
    // Red, green, blue and alpha of the ambient colour.
    const FLOAT afSpread[3] = {0.1f, 0.2f, 0.3f};
    for (INDEX i = 0; i < 3; i++) {
      EXPECT_GE(af[5 + i], std::floor(128 * c.fFade * 0.7f) - 1) << i;
      EXPECT_LE(af[5 + i], 128 * c.fFade * (0.7f + afSpread[i])) << i;
    }
    EXPECT_EQ(af[8], 0.0f);
    EXPECT_EQ(ac[0].ulColor, 0xFFFFFF00u);
  }
  pen->m_bDischarging = FALSE;
  EXPECT_EQ(Rendered(ppl, "Render", (SLONG)pen->en_ulID).at(0).ulColor, colPlain);
}

// Its discharge reaches other fish and itself, and spares them; another's hit goes through.
TEST_F(FishTest, FishNeverHurtFish) {
  CPlayer *ppl = StillPlayer(FLOAT3D(-20, 5, -3));
  CFish *pen = StillFish(FLOAT3D(-20, 5, 0));
  CFish *penOther = StillFish(FLOAT3D(-22, 5, 0));
  const size_t iDamage = DamageMark();
  ASSERT_GT(TicksUntilDischarge(pen, 100), 0);
  EXPECT_EQ(ShocksFrom(iDamage, pen, penOther).size(), 1u);
  EXPECT_EQ(ShocksFrom(iDamage, pen, pen).size(), 1u);
  EXPECT_EQ(ShocksFrom(iDamage, pen, ppl).size(), 1u);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 30);
  EXPECT_FLOAT_EQ(penOther->GetHealth(), 30);
  Damage(penOther, ppl, 4, DMT_CLOSERANGE);
  EXPECT_FLOAT_EQ(penOther->GetHealth(), 26);
}

// Suffocation reaches the framework at half its amount; other damage whole.
TEST_F(FishTest, TakesSuffocationAtHalf) {
  const struct {
    INDEX dmtType;
    FLOAT fTaken;
  } aCases[] = {{DMT_DROWNING, 5}, {DMT_BULLET, 10}, {DMT_CLOSERANGE, 10}};
  CPlayer *ppl = StillPlayer(FLOAT3D(50, 0, 50));
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.dmtType);
    CFish *pen = StillFish(FLOAT3D(-20 - 3.0f * c.dmtType, 5, 0));
    Tick();
    Damage(pen, ppl, 10, c.dmtType);
    EXPECT_FLOAT_EQ(pen->GetHealth(), 30 - c.fTaken);
  }
}

// A wound or a death stops the discharge, and its glow goes with it although the attack never reaches its
// end; the dead body weighs half.
TEST_F(FishTest, AWoundOrDeathStopsTheDischargeAndItsGlow) {
  for (FLOAT fDamage : {2.0f, 100.0f}) {
    SCOPED_TRACE(fDamage);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(-20, 5, -5));
    CFish *pen = StillFish(FLOAT3D(-20, 5, 0));
    ASSERT_GT(TicksUntilDischarge(pen, 100), 0);
    Damage(pen, ppl, fDamage, DMT_BULLET);
    Tick();
    EXPECT_FALSE(pen->m_bDischarging);
    EXPECT_FALSE(InState(pen, CFish::stWaitDischarge));
    EXPECT_EQ(pen->GetModelObject()->GetAttachmentModel(CFish::ATTACH_GLOW), nullptr);
    if (fDamage > 30) {
      EXPECT_FLOAT_EQ(pen->en_fDensity, 500);
    }
  }
}

// Saved in the middle of its discharge (once the player has left) and loaded, it saves the same again.
TEST_F(FishTest, SavesWhatItLoadsInTheMiddleOfItsDischarge) {
  CPlayer *ppl = StillPlayer(FLOAT3D(-20, 5, -5));
  CFish *pen = StillFish(FLOAT3D(-20, 5, 0));
  ASSERT_GT(TicksUntilDischarge(pen, 100), 0);
  const FLOAT tmStart = pen->m_tmDischargeStart;
  CFish *penLoaded = LoadedAfterThePlayerLeft(ppl, pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_TRUE(penLoaded->m_bDischarging);
  EXPECT_EQ(penLoaded->m_tmDischargeStart, tmStart);
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
}

}  // namespace
