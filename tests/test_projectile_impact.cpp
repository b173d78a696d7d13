// What a projectile does to what it hits: the rocket's launch and hit as the player fires it (range damage
// before direct damage, the session's amounts, the damage power-up, the noise only a player makes, the
// explosion's effects and the black light until it goes), the grenade's bounce, the flame's speed and its
// once-per-entity rule, the turn rate of the homing modes, how a projectile takes damage itself, and the
// player's shots that start inside the player.
#include "ProjectileHarness.h"
#include <Vorlund/Movers/MovingBrush.h>

namespace {

class RocketHit : public ProjectileTest {
protected:
  CPlayer *m_ppl = nullptr;
  CEntity *m_penTarget = nullptr;
  CEntity *m_penBystander = nullptr;
  CEntityPointer m_penRocket;

  // The player at the origin fires at a target 10 m ahead; a bystander stands beside the target.
  void SetUp() override {
    ProjectileTest::SetUp();
    m_ppl = Join(FLOAT3D(0, 0, 0));
    m_penTarget = Target(FLOAT3D(0, 0, -10));
    m_penBystander = Target(FLOAT3D(30, 0, -10));
  }
  CProjectile *Rocket() { return static_cast<CProjectile *>(m_penRocket.ep_pen); }
  void Fire(CEntity *penLauncher) {
    m_penRocket = Launch(PRT_ROCKET, penLauncher, CPlacement3D(FLOAT3D(0, 1.5f, 0), ANGLE3D(0, 0, 0)));
  }
  void FlyToTheTarget() {
    for (INDEX i = 0; i < 20 && Rocket()->GetCollisionFlags() != 0; i++) m_pwo->RunTick();
    ASSERT_EQ(Rocket()->GetCollisionFlags(), 0u) << "the rocket did not reach the target";
  }
  std::vector<CRecordedEvent> Sounds(CEntity *pen) const { return EventsTo(pen, ESound::Code); }
};

}  // namespace

TEST_F(RocketHit, TheRocketLaunchesFromInsideItsPlayerWithoutHittingIt) {
  Fire(m_ppl);
  CProjectile *ppr = Rocket();
  EXPECT_VEC_NEAR(ppr->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, -30), 1e-4f);
  EXPECT_FLOAT_EQ(ppr->m_tmIgnoreLauncherUntil, 1.0f);
  EXPECT_EQ(ppr->m_penLauncher.ep_pen, m_ppl);
  ASSERT_NE(ppr->GetLightSource(), nullptr);
  EXPECT_EQ(ppr->GetLightSource()->ls_colColor, 0xA0A080FFu);
  m_pwo->RunTicks(3);
  EXPECT_TRUE(Damage(0, m_ppl).empty());
  EXPECT_LT(Pos(ppr)(3), -4.0f);
  // Past its first tenth of a second it has grown into its second box.
  EXPECT_EQ(ppr->en_iCollisionBox, 1);
}

TEST_F(RocketHit, InDeathmatchRangeDamageComesBeforeTheDirectHit) {
  Fire(m_ppl);
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  FlyToTheTarget();
  std::vector<CRecordedDamage> ard = Damage(iDamage, m_penTarget);
  ASSERT_EQ(ard.size(), 2u);
  EXPECT_TRUE(ard[0].bRange);
  EXPECT_EQ(ard[0].dmtType, DMT_EXPLOSION);
  EXPECT_FLOAT_EQ(ard[0].fAmount, 75.0f);
  EXPECT_FALSE(ard[1].bRange);
  EXPECT_EQ(ard[1].dmtType, DMT_PROJECTILE);
  EXPECT_FLOAT_EQ(ard[1].fAmount, 75.0f);
  // The player deals it, through the rocket.
  for (const CRecordedDamage &rd : ard) {
    EXPECT_EQ(rd.slInflictor, (SLONG)m_ppl->en_ulID);
    EXPECT_EQ(rd.slBy, (SLONG)Rocket()->en_ulID);
  }
}

TEST_F(RocketHit, ACooperativeGameAndADamagePowerUpChangeTheAmounts) {
  struct Case {
    BOOL bCooperative;
    BOOL bPowerUp;
    FLOAT fRange, fDirect;
  } const ac[] = {
      {.bCooperative = TRUE, .bPowerUp = FALSE, .fRange = 50, .fDirect = 100},
      {.bCooperative = FALSE, .bPowerUp = TRUE, .fRange = 300, .fDirect = 300},
      {.bCooperative = TRUE, .bPowerUp = TRUE, .fRange = 200, .fDirect = 400},
  };
  for (const Case &c : ac) {
    Cooperative(c.bCooperative);
    m_ppl->m_tmValkorDamage = c.bPowerUp ? (FLOAT)_pTimer->CurrentTick() + 100.0f : 0.0f;
    const size_t iDamage = _pRecorder->rec_adDamage.size();
    Fire(m_ppl);
    FlyToTheTarget();
    std::vector<CRecordedDamage> ard = Damage(iDamage, m_penTarget);
    ASSERT_EQ(ard.size(), 2u);
    EXPECT_FLOAT_EQ(ard[0].fAmount, c.fRange) << c.bCooperative << c.bPowerUp;
    EXPECT_FLOAT_EQ(ard[1].fAmount, c.fDirect) << c.bCooperative << c.bPowerUp;
  }
}

// The hit's noise (type 3) and the explosion's (type 4) reach whoever is within 50 m on each axis.
TEST_F(RocketHit, OnlyAPlayersRocketIsHeardByThoseAround) {
  Fire(m_ppl);
  FlyToTheTarget();
  std::vector<CRecordedEvent> aev = Sounds(m_penBystander);
  ASSERT_EQ(aev.size(), 2u);
  m_pwo->RunTicks(30);
  CEntity *penLauncher = Target(FLOAT3D(0, 0, 5));
  const size_t ctBefore = Sounds(m_penBystander).size();
  Fire(penLauncher);
  FlyToTheTarget();
  EXPECT_EQ(Sounds(m_penBystander).size(), ctBefore);
}

TEST_F(RocketHit, AwayFromWallsTheExplosionIsTheBlastDebrisAndSmoke) {
  Fire(m_ppl);
  const size_t iMark = ConsoleMark();
  FlyToTheTarget();
  const std::vector<SeenEffect> ase = Effects(iMark);
  EXPECT_EQ(Types(ase), (std::vector<INDEX>{BEF_ROCKET, BEF_EXPLOSION_DEBRIS, BEF_EXPLOSION_SMOKE}));
  for (const SeenEffect &se : ase) EXPECT_VEC_NEAR(se.se_vStretch, FLOAT3D(1, 1, 1), 0);
}

TEST_F(RocketHit, NearAWallTheBlastMarksItAndTheLightStaysBlackUntilTheRocketGoes) {
  // The floor is 1.5 m below the rocket's flight.
  Level(Floor());
  Fire(m_ppl);
  const size_t iMark = ConsoleMark();
  FlyToTheTarget();
  const std::vector<SeenEffect> ase = Effects(iMark);
  ASSERT_EQ(Types(ase), (std::vector<INDEX>{BEF_ROCKET, BEF_EXPLOSION_DEBRIS, BEF_EXPLOSION_SMOKE, BEF_EXPLOSIONSTAIN,
                                            BEF_SHOCKWAVE, BEF_ROCKET_PLANE}));
  const FLOAT3D vBlast = Pos(Rocket());
  EXPECT_VEC_NEAR(ase[3].se_vPos, FLOAT3D(vBlast(1), 0, vBlast(3)), 1e-4f);
  EXPECT_VEC_NEAR(ase[3].se_vNormal, FLOAT3D(0, 1, 0), 1e-6f);
  EXPECT_VEC_NEAR(ase[4].se_vPos, ase[3].se_vPos, 1e-6f);
  EXPECT_VEC_NEAR(ase[5].se_vPos, ase[3].se_vPos + FLOAT3D(0, 0.02f, 0), 1e-4f);
  // Spent: it lingers still, out of the way, with its light black, and goes after 1.125 s.
  CProjectile *ppr = Rocket();
  EXPECT_EQ(ppr->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(ppr->GetLightSource()->ls_colColor, 0x000000FFu);
  m_pwo->RunTicks(10);
  EXPECT_VEC_NEAR(Pos(ppr), vBlast, 0);
  EXPECT_EQ(ppr->GetLightSource()->ls_colColor, 0x000000FFu);
  EXPECT_GE(TicksUntilGone(ppr, 20), 12);
}

// ---- the grenade

TEST_F(ProjectileTest, AGrenadeFliesAsFastAsItsPowerAndBouncesAudiblyOnlyWhenFast) {
  for (FLOAT fPower : {0.0f, 10.0f, 30.0f, 60.0f}) {
    CProjectile *ppr = LaunchAt(PRT_GRENADE, Apart(), ANGLE3D(0, 0, 0), nullptr, fPower);
    EXPECT_VEC_NEAR(ppr->en_vCurrentTranslationAbsolute, FLOAT3D(0, 5, -fPower), 1e-5f);
    // A grenade rolls to a stop on the ground and explodes when struck hard.
    EXPECT_FLOAT_EQ(ppr->en_fBounceDampParallel, 0.6f);
    EXPECT_FLOAT_EQ(ppr->en_fBounceDampNormal, 0.75f);
    EXPECT_FLOAT_EQ(ppr->en_fCollisionSpeedLimit, 45.0f);
    EXPECT_FLOAT_EQ(ppr->en_fCollisionDamageFactor, 10.0f);
    EXPECT_FLOAT_EQ(ppr->en_fDeceleration, 25.0f);
    EXPECT_FLOAT_EQ(ppr->en_fJumpControlMultiplier, 0.0f);
  }
  struct BounceCase {
    ProjectileType prt;
    FLOAT fSpeed;
    bool bSound;
  } const abc[] = {{PRT_GRENADE, 2.0f, false}, {PRT_GRENADE, 3.0f, false}, {PRT_GRENADE, 3.05f, true},
                   {PRT_GRENADE, 20.0f, true}, {PRT_BOMBERMAN, 20.0f, false}};
  for (const BounceCase &bc : abc) {
    CProjectile *ppr = LaunchAt(bc.prt, Apart(), ANGLE3D(0, 0, 0), nullptr, 0);
    ppr->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, -bc.fSpeed);
    const size_t iSounds = _pRecorder->rec_asSounds.size();
    ppr->BounceSound();
    ASSERT_EQ(_pRecorder->rec_asSounds.size() - iSounds, bc.bSound ? 1u : 0u) << bc.prt << " at " << bc.fSpeed;
    if (!bc.bSound) continue;
    const CRecordedSound &rs = _pRecorder->rec_asSounds.back();
    EXPECT_STREQ(rs.strFile.c_str(), "Models\\Weapons\\GrenadeLauncher\\Sounds\\Bounce.wav");
    EXPECT_EQ(rs.ulFlags, (ULONG)SOF_3D);
    EXPECT_EQ((std::vector<FLOAT>{rs.fFalloff, rs.fHotSpot, rs.fVolume, rs.fPitch}), (std::vector<FLOAT>{20, 2, 1, 1}));
  }
}

// Thrown at a wall it bounces off with a sound and explodes when its time is up, near the ground.
TEST_F(ProjectileTest, AGrenadeBouncesOffAWallAndExplodesWhenItsTimeIsUp) {
  Level(Floor());
  Wall(-8);
  CProjectile *ppr = LaunchAt(PRT_GRENADE, FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0), nullptr, 20);
  const size_t iSounds = _pRecorder->rec_asSounds.size(), iMark = ConsoleMark();
  m_pwo->RunTicks(20);
  BOOL bBounced = FALSE;
  for (size_t i = iSounds; i < _pRecorder->rec_asSounds.size(); i++) {
    bBounced = bBounced || _pRecorder->rec_asSounds[i].strFile == "Models\\Weapons\\GrenadeLauncher\\Sounds\\Bounce.wav";
  }
  EXPECT_TRUE(bBounced);
  EXPECT_GT(ppr->en_vCurrentTranslationAbsolute(3), 0.0f) << "coming back from the wall";
  EXPECT_TRUE(Effects(iMark).empty());
  // Three seconds after the launch.
  EXPECT_EQ(TicksUntilGone(ppr, 60), 40);
  EXPECT_EQ(Types(Effects(iMark)), (std::vector<INDEX>{BEF_GRENADE, BEF_EXPLOSIONSTAIN, BEF_SHOCKWAVE, BEF_GRENADE_PLANE}));
}

// ---- the flame

TEST_F(ProjectileTest, AFlameTakesTheLaunchersForwardSpeedButNeverLoses) {
  struct Case {
    FLOAT3D vLauncher;
    FLOAT fSpeed;
  } const ac[] = {{FLOAT3D(0, 0, -10), 35}, {FLOAT3D(0, 0, 10), 25}, {FLOAT3D(10, 0, 0), 25}, {FLOAT3D(3, 0, -4), 29}};
  for (const Case &c : ac) {
    char str[64];
    snprintf(str, sizeof(str), "  \"Move\" = (%g, %g, %g)\n", (double)c.vLauncher(1), (double)c.vLauncher(2),
             (double)c.vLauncher(3));
    CEntity *penLauncher = Target(Apart(), str);
    CProjectile *ppr = Launch(PRT_FLAME, penLauncher, CPlacement3D(Pos(penLauncher) + FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0)));
    EXPECT_NEAR(Speed(ppr), c.fSpeed, 1e-4f);
  }
}

class FlameTouch : public ProjectileTest {
protected:
  CEntity *m_penOwner = nullptr;
  CProjectile *m_ppr = nullptr;
  void SetUp() override {
    ProjectileTest::SetUp();
    m_penOwner = Target(FLOAT3D(0, 0, 20));
    m_ppr = Launch(PRT_FLAME, m_penOwner, CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)));
  }
  INDEX Burns(size_t iFrom) const {
    INDEX ct = 0;
    for (size_t i = iFrom; i < _pRecorder->rec_astrConsole.size(); i++) {
      if (_pRecorder->rec_astrConsole[i].str_String.rfind("flame ", 0) == 0) ct++;
    }
    return ct;
  }
};

TEST_F(FlameTouch, AFlameBurnsAnEntityOnceUntilItHasTouchedAnotherInBetween) {
  CEntity *penA = Target(FLOAT3D(5, 0, 0));
  CEntity *penB = Target(FLOAT3D(-5, 0, 0));
  const size_t iMark = ConsoleMark(), iDamage = _pRecorder->rec_adDamage.size();
  m_ppr->ProjectileTouch(penA);
  m_ppr->ProjectileTouch(penA);
  m_ppr->ProjectileTouch(penA);
  EXPECT_EQ(Damage(iDamage, penA).size(), 1u);
  EXPECT_EQ(Burns(iMark), 1);
  m_ppr->ProjectileTouch(penB);
  m_ppr->ProjectileTouch(penA);
  std::vector<CRecordedDamage> ard = Damage(iDamage, penA);
  ASSERT_EQ(ard.size(), 2u);
  EXPECT_EQ(ard[1].dmtType, DMT_BURNING);
  EXPECT_FLOAT_EQ(ard[1].fAmount, 4.0f);
  EXPECT_EQ(ard[1].slInflictor, (SLONG)m_penOwner->en_ulID);
  EXPECT_EQ(Burns(iMark), 3);
  EXPECT_EQ(m_ppr->m_penLastDamaged.ep_pen, penA);
}

TEST_F(FlameTouch, IceIsNeitherBurntNorHurtAndAnAirElementalIsOnlyHurt) {
  struct Case {
    const char *strClass;
    const char *strLines;
    INDEX ctDamage;
    INDEX ctBurns;
  } const ac[] = {
      {.strClass = "Classes\\ProjectileTarget.ecl", .strLines = "  \"Body type\" = 10\n", .ctDamage = 0, .ctBurns = 0},
      {.strClass = "Classes\\TestAirElemental.ecl", .strLines = "", .ctDamage = 1, .ctBurns = 0},
      {.strClass = "Classes\\ProjectileTarget.ecl", .strLines = "  \"Body type\" = 1\n", .ctDamage = 1, .ctBurns = 1},
      {.strClass = "Classes\\ProjectileTarget.ecl", .strLines = "", .ctDamage = 1, .ctBurns = 1},  // no body record
  };
  for (const Case &c : ac) {
    CEntity *pen = Place(c.strClass, Apart(), c.strLines);
    const size_t iMark = ConsoleMark(), iDamage = _pRecorder->rec_adDamage.size();
    m_ppr->ProjectileTouch(pen);
    EXPECT_EQ((INDEX)Damage(iDamage, pen).size(), c.ctDamage) << c.strClass << c.strLines;
    EXPECT_EQ(Burns(iMark), c.ctBurns) << c.strClass << c.strLines;
  }
}

// What flies on through what it passes (the burning flames, the wind blast) hits an entity again only
// after it touched another; every other kind, and a flame put out, hits at each touch.
TEST_F(ProjectileTest, OnlyWhatFliesOnThroughHitsAnEntityOnceUntilItTouchedAnother) {
  struct Case {
    ProjectileType prt;
    BOOL bPutOut;
    size_t ctHits;  // of four touches, the third of another entity
  } const ac[] = {
      {PRT_FLAME, FALSE, 2}, {PRT_SHOOTER_FLAME, FALSE, 2}, {PRT_WIND_BLAST, FALSE, 2},
      {PRT_FLAME, TRUE, 3},  {PRT_SHOOTER_FLAME, TRUE, 3},  {PRT_LASER, FALSE, 3}, {PRT_CATMAN, FALSE, 3},
  };
  for (const Case &c : ac) {
    SCOPED_TRACE(testing::Message() << "kind " << (int)c.prt << (c.bPutOut ? " put out" : ""));
    CEntity *penOwner = Target(Apart());
    CProjectile *ppr = Launch(c.prt, penOwner, CPlacement3D(Apart(), ANGLE3D(0, 0, 0)));
    if (c.bPutOut) ppr->m_fWaitAfterDeath = 0;
    CEntity *penA = Target(Apart());
    CEntity *penB = Target(Apart());
    const size_t iDamage = _pRecorder->rec_adDamage.size();
    for (CEntity *pen : {penA, penA, penB, penA}) ppr->ProjectileTouch(pen);
    EXPECT_EQ(Damage(iDamage, penA).size(), c.ctHits);
    EXPECT_EQ(Damage(iDamage, penB).size(), 1u);
  }
}

// The sliding flight: through every enemy it passes, burning each; the first brush it meets burns once.
TEST_F(ProjectileTest, AFlameBurnsThroughEnemiesAndEndsOnTheFirstOtherBody) {
  Level("entity \"Classes\\WorldBase.ecl\"\n  box (-50, -1, -50)-(50, 0, 50)\nend\n");
  Wall(-20);
  CEntity *penShooter = Target(FLOAT3D(0, 0, 10));
  CEntity *penEnemyA = Place("Classes\\ProjectileEnemy.ecl", FLOAT3D(0, 0, -3));
  CEntity *penEnemyB = Place("Classes\\ProjectileEnemy.ecl", FLOAT3D(0, 0, -6));
  CEntity *penBody = Target(FLOAT3D(0, 0, -9));
  CEntityPointer pen = Launch(PRT_FLAME, penShooter, CPlacement3D(FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0)));
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  m_pwo->RunTicks(20);
  EXPECT_EQ(Damage(iDamage, penEnemyA).size(), 1u);
  EXPECT_EQ(Damage(iDamage, penEnemyB).size(), 1u);
  EXPECT_EQ(Damage(iDamage, penBody).size(), 1u);
  EXPECT_TRUE(pen->IsDeleted()) << "0.3 s after the body";
}

TEST_F(ProjectileTest, AFlameLeavesOneFlameOnTheFirstBrushItMeets) {
  Level(Floor());
  Wall(-3);
  CEntity *penShooter = Target(FLOAT3D(0, 0, 10));
  CEntityPointer pen = Launch(PRT_FLAME, penShooter, CPlacement3D(FLOAT3D(0, 1, 0), ANGLE3D(0, -20, 0)));
  auto *ppr = static_cast<CProjectile *>(pen.ep_pen);
  const size_t iMark = ConsoleMark();
  m_pwo->RunTicks(10);
  INDEX ct = 0;
  for (size_t i = iMark; i < _pRecorder->rec_astrConsole.size(); i++) {
    if (_pRecorder->rec_astrConsole[i].str_String.rfind("flame ", 0) == 0) ct++;
  }
  EXPECT_EQ(ct, 1);
  EXPECT_TRUE(ppr->m_bFlameLeft);
}

TEST_F(ProjectileTest, AFlameGoesOutAtOnceInWater) {
  Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  box (-50, -11, -50)-(50, -10, 50)\n"
        "  sector (-50, -10, -50)-(50, 0, -5) content 1\n  sector (-50, -10, -5)-(50, 20, 50)\nend\n");
  CProjectile *ppr = LaunchAt(PRT_FLAME, FLOAT3D(0, -1, 0));
  const INDEX ctTicks = TicksUntilGone(ppr, 20);
  // Into the water in its fourth tick (25 m/s from 5 m before it), out at once without its 0.3 s.
  EXPECT_GE(ctTicks, 3);
  EXPECT_LE(ctTicks, 5);
}

// ---- the homing modes' turn rate

TEST_F(ProjectileTest, TheTurnRateTurnsByTheAngleInTheTimeAtMostTheMaximum) {
  struct Case {
    ANGLE a, aMax;
    FLOAT tm, fExpected;
  } const ac[] = {
      {.a = 90, .aMax = 10, .tm = 0.1f, .fExpected = 10},
      {.a = 0.5f, .aMax = 10, .tm = 0.1f, .fExpected = 5},
      {.a = -90, .aMax = 10, .tm = 0.1f, .fExpected = -10},
      {.a = 1, .aMax = 10, .tm = 0.1f, .fExpected = 10},
      {.a = -1, .aMax = 10, .tm = 0.1f, .fExpected = -10},
      {.a = 0, .aMax = 2000, .tm = 0.1f, .fExpected = 0},
  };
  CProjectile *ppr = LaunchAt(PRT_BEAST, Apart());
  for (const Case &c : ac) EXPECT_NEAR(ppr->GetRotationSpeed(c.a, c.aMax, c.tm), c.fExpected, 1e-4f) << c.a;
}

// ---- damage the projectile takes

TEST_F(ProjectileTest, ADemonFireballTakesCannonBallsTenThousandAndOneFold) {
  CProjectile *ppr = LaunchAt(PRT_DEMON_FIREBALL, Apart());
  ppr->InflictDirectDamage(ppr, nullptr, DMT_CANNONBALL, 1.0f, Pos(ppr), FLOAT3D(0, 0, -1));
  EXPECT_FLOAT_EQ(ppr->GetHealth(), 10000.0f - 10001.0f);
  CProjectile *pprOther = LaunchAt(PRT_DEMON_FIREBALL, Apart());
  pprOther->InflictDirectDamage(pprOther, nullptr, DMT_BULLET, 1.0f, Pos(pprOther), FLOAT3D(0, 0, -1));
  EXPECT_FLOAT_EQ(pprOther->GetHealth(), 9999.0f);
}

// A moving brush puts a player's flame out; nothing then reaches the flame any more.
TEST_F(ProjectileTest, AFlameAMovingBrushDamagesIsDestroyedAndTakesNothingMore) {
  CEntity *penBrush = m_pwo->CreateEntity(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                                          _pClassLibrary->FindClass_t("Vorlund", "CMovingBrush"));
  CProjectile *ppr = LaunchAt(PRT_FLAME, Apart());
  ppr->SetHealth(50.0f);
  const ULONG ulID = ppr->en_ulID;
  CEntityPointer penHold = ppr;
  ppr->InflictDirectDamage(ppr, penBrush, DMT_BRUSH, 10.0f, Pos(ppr), FLOAT3D(0, 0, -1));
  EXPECT_TRUE(ppr->IsDeleted());
  EXPECT_FLOAT_EQ(ppr->GetHealth(), 50.0f) << "the live entity's damage did not run on after the destruction";
  EXPECT_FALSE(IsInWorld(ulID));
  EXPECT_TRUE(EventsTo(ppr, EVENTCODE_EDamage).empty());
  // Another kind is only damaged.
  CProjectile *pprRocket = LaunchAt(PRT_ROCKET, Apart());
  pprRocket->InflictDirectDamage(pprRocket, penBrush, DMT_BRUSH, 1.0f, Pos(pprRocket), FLOAT3D(0, 0, -1));
  EXPECT_FALSE(pprRocket->IsDeleted());
  EXPECT_FLOAT_EQ(pprRocket->GetHealth(), 4.0f);
}

// The explosion's noise: a range of 50 reaches 50 m on each axis and no further.
TEST_F(ProjectileTest, TheHitsNoiseReachesTheBoxOfItsSoundRange) {
  CPlayer *ppl = Join(FLOAT3D(0, 0, 30));
  CEntity *penIn = Target(FLOAT3D(49, 0, -49));
  CEntity *penOut = Target(FLOAT3D(51, 0, 0));
  // A guffy's shot survives its own blast, so its flight does not end in a second one.
  CProjectile *ppr = Launch(PRT_GUFFY, ppl, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  ppr->ProjectileHit();
  std::vector<CRecordedEvent> aev = EventsTo(penIn, ESound::Code);
  EXPECT_EQ(aev.size(), 1u);
  EXPECT_TRUE(EventsTo(penOut, ESound::Code).empty());
}

// Along its planned velocity; a shot that had all but stopped hits upward.
TEST_F(ProjectileTest, TheHitsDirectionIsThePlannedVelocityOrUpward) {
  CEntity *pen = Target(Apart());
  struct Case {
    FLOAT3D vPlanned, vDirection;
  } const ac[] = {
      {.vPlanned = FLOAT3D(0, 0, -30), .vDirection = FLOAT3D(0, 0, -1)},
      {.vPlanned = FLOAT3D(0, 0.6f, 0.8f), .vDirection = FLOAT3D(0, 0.6f, 0.8f)},
      {.vPlanned = FLOAT3D(0.3f, 0, 0.3f), .vDirection = FLOAT3D(0, 1, 0)},
      {.vPlanned = FLOAT3D(0, 0, 0), .vDirection = FLOAT3D(0, 1, 0)},
  };
  for (const Case &c : ac) {
    CProjectile *ppr = LaunchAt(PRT_CATMAN, Apart());
    ppr->en_vPlannedVelocity = c.vPlanned;
    ppr->ProjectileTouch(pen);
    EXPECT_VEC_NEAR(Prop<FLOAT3D>(pen, "Last direction"), c.vDirection, 1e-6f);
  }
}

// ---- fired from inside the shooter

// The player's shots start inside the player's box; none of them counts the player until they have parted.
TEST_F(ProjectileTest, ThePlayersGrenadeFlameAndLaserLeaveItsBoxWithoutHittingIt) {
  CPlayer *ppl = Join(FLOAT3D(0, 0, 0));
  struct Case {
    ProjectileType prt;
    FLOAT fSpeed;
  } const ac[] = {{PRT_GRENADE, 20}, {PRT_FLAME, 0}, {PRT_LASER, 0}};
  for (const Case &c : ac) {
    CEntityPointer pen = Launch(c.prt, ppl, CPlacement3D(Pos(ppl) + FLOAT3D(0, 1.5f, 0), ANGLE3D(0, 0, 0)), c.fSpeed);
    m_pwo->RunTicks(3);
    EXPECT_TRUE(Damage(0, ppl).empty()) << c.prt;
    EXPECT_FALSE(pen->IsDeleted()) << c.prt;
    EXPECT_LT(Pos(pen)(3), -0.5f) << c.prt << ": out of the player's box and on its way";
    pen->Destroy();
    m_pwo->RunTick();
  }
}
