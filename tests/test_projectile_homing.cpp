// The homing flights: whom they steer at, how they turn and how fast they fly by variant, the fast
// modes' loss of the target, the beast's big projectile's fuse, the precise mode's hit without collision,
// the end of the fly time, which touches count, and a target right at the aim point.
#include "ProjectileHarness.h"
#include <cmath>

namespace {

class Homing : public ProjectileTest {
protected:
  CEntity *m_penPlayer = nullptr;
  void SetUp() override {
    ProjectileTest::SetUp();
    m_penPlayer = Target(FLOAT3D(0, 0, -30));
  }
  // Launched looking along -z from the origin's height 1 toward a target.
  CProjectile *Homer(ProjectileType prt, CEntity *penTarget, CEntity *penLauncher = nullptr,
                     const FLOAT3D &vPos = FLOAT3D(0, 1, 0), const ANGLE3D &a = ANGLE3D(0, 0, 0)) {
    return Launch(prt, penLauncher, CPlacement3D(vPos, a), 0, 0, penTarget);
  }
  // How many numbers the entity's random stream gave between two of its seeds.
  INDEX Draws(ULONG ulFrom, ULONG ulTo) {
    CEntity *pen = Target(Apart());
    pen->en_ulRandomSeed = ulFrom;
    for (INDEX i = 0; i < 10; i++) {
      if (pen->en_ulRandomSeed == ulTo) return i;
      pen->FRnd();
    }
    return -1;
  }
};

}  // namespace

TEST_F(Homing, AnEnemysHomingShotGoesForTheOneItFightsAndAnotherLaunchersForTheEventsTarget) {
  CEntity *penDecoy = Target(FLOAT3D(30, 0, 0));
  CEntity *penEnemy = Place("Classes\\ProjectileEnemy.ecl", FLOAT3D(0, 0, 10));
  static_cast<CEnemyBase *>(penEnemy)->m_penEnemy = m_penPlayer;
  for (ProjectileType prt : {PRT_BEAST, PRT_BEAST_BIG, PRT_BEAST_GIANT, PRT_DEMON_FIREBALL, PRT_DEVIL_GUIDED, PRT_LARVA_TAIL}) {
    EXPECT_EQ(Homer(prt, penDecoy, penEnemy, Apart())->m_penTarget.ep_pen, m_penPlayer) << prt;
  }
  // A level's launcher is no enemy: the event's target stands, none included.
  CEntity *penLevel = Target(FLOAT3D(-30, 0, 0));
  EXPECT_EQ(Homer(PRT_BEAST, penDecoy, penLevel, Apart())->m_penTarget.ep_pen, penDecoy);
  EXPECT_EQ(Homer(PRT_BEAST, nullptr, penLevel, Apart())->m_penTarget.ep_pen, nullptr);
  // An enemy that fights nobody gives none.
  static_cast<CEnemyBase *>(penEnemy)->m_penEnemy = nullptr;
  EXPECT_EQ(Homer(PRT_BEAST, penDecoy, penEnemy, Apart())->m_penTarget.ep_pen, nullptr);
}

// Fired away from its target, the beast's projectile turns round and hits it.
TEST_F(Homing, ABeastProjectileTurnsToItsTargetAndHitsIt) {
  CEntity *penEnemy = Place("Classes\\ProjectileEnemy.ecl", FLOAT3D(0, 0, 10));
  static_cast<CEnemyBase *>(penEnemy)->m_penEnemy = m_penPlayer;
  CEntityPointer pen = Homer(PRT_BEAST, nullptr, penEnemy, FLOAT3D(0, 1, 0), ANGLE3D(120, 0, 0));
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  for (INDEX i = 0; i < 100 && !pen->IsDeleted(); i++) m_pwo->RunTick();
  // Its own hit; the debris of its burst may touch the target too, harmlessly.
  std::vector<CRecordedDamage> ard;
  for (const CRecordedDamage &rd : Damage(iDamage, m_penPlayer)) {
    if (rd.slBy == (SLONG)pen->en_ulID) ard.push_back(rd);
  }
  ASSERT_EQ(ard.size(), 1u);
  EXPECT_EQ(ard[0].slInflictor, (SLONG)penEnemy->en_ulID);
  EXPECT_FLOAT_EQ(ard[0].fAmount, 10.0f);
}

// The first step: the heading limited by the set-up's turn rate, the speed by how far off the target is,
// the new turn rate from then on; the wobble draws every step, two, one or none by the variant.
TEST_F(Homing, TheFirstStepFollowsTheVariant) {
  struct Case {
    const char *strName;
    ProjectileType prt;
    FLOAT3D vTarget;  // relative to the projectile, which faces -z
    FLOAT fSpeed;     // desired forward speed
    FLOAT fHeading;   // desired heading speed; a NaN where a wobble is added
    FLOAT fTurnRate;  // after the step
    INDEX ctDraws;
  } const ac[] = {
      // Straight ahead: full speed; to the side or behind slower, turning at the set-up's 175.
      {.strName = "ahead", .prt = PRT_BEAST, .vTarget = FLOAT3D(0, 0, -50), .fSpeed = 30, .fHeading = NAN,
       .fTurnRate = 112.5f, .ctDraws = 2},
      {.strName = "left", .prt = PRT_BEAST, .vTarget = FLOAT3D(-50, 0, 0), .fSpeed = 22.5f, .fHeading = 175,
       .fTurnRate = 93.75f, .ctDraws = 2},
      {.strName = "behind and far", .prt = PRT_BEAST, .vTarget = FLOAT3D(0, 0, 300), .fSpeed = 3 * 30 * 0.5f,
       .fHeading = 175, .fTurnRate = 75, .ctDraws = 2},
      // The fast ones speed up for a target behind and turn their heading at 5 only.
      {.strName = "fast ahead", .prt = PRT_BEAST_BIG, .vTarget = FLOAT3D(0, 0, -50), .fSpeed = 90, .fHeading = 0,
       .fTurnRate = 165, .ctDraws = 0},
      {.strName = "fast left", .prt = PRT_BEAST_BIG, .vTarget = FLOAT3D(-50, 0, 0), .fSpeed = 90 * 5.5f, .fHeading = 5,
       .fTurnRate = 137.5f, .ctDraws = 0},
      // The sliding one flies at 30 whatever its guided speed, with one draw.
      {.strName = "slide left", .prt = PRT_LARVA_TAIL, .vTarget = FLOAT3D(-50, 0, 0), .fSpeed = 22.5f, .fHeading = 275,
       .fTurnRate = 93.75f, .ctDraws = 1},
      // The precise one at 1.5 times its guided speed, its heading limited to 2000.
      {.strName = "precise left", .prt = PRT_BEAST_GIANT, .vTarget = FLOAT3D(-50, 0, 0), .fSpeed = 37.5f,
       .fHeading = 900, .fTurnRate = 300, .ctDraws = 0},
  };
  for (const Case &c : ac) {
    const FLOAT3D v = Apart();
    CEntity *pen = Target(v + c.vTarget);
    CProjectile *ppr = Homer(c.prt, pen, nullptr, v);
    SCOPED_TRACE(c.strName);
    EXPECT_NEAR(-ppr->en_vDesiredTranslationRelative(3), c.fSpeed, 1e-3f);
    if (!std::isnan(c.fHeading)) {
      EXPECT_NEAR(ppr->en_aDesiredRotationRelative(1), c.fHeading, 1e-3f);
    }
    EXPECT_NEAR(ppr->m_fRotationSpeed, c.fTurnRate, 1e-3f);
    // Every following step draws as many, whichever way it turns.
    const ULONG ulBefore = ppr->en_ulRandomSeed;
    m_pwo->RunTicks(2);
    EXPECT_EQ(Draws(ulBefore, ppr->en_ulRandomSeed), c.ctDraws);
  }
}

// Off its heading a fast shot levels its banking once, pulls up at 400 and turns its heading at 5; it
// levels again only after the target has been ahead in between. (Held still, its steps alone turn it.)
TEST_F(Homing, AFastShotThatLosesItsTargetLevelsItsBankingOnce) {
  CEntity *penBehind = Target(FLOAT3D(0, 0, 40));
  CEntity *penAhead = Target(FLOAT3D(0, 0, -40));
  CProjectile *ppr = Homer(PRT_DEMON_FIREBALL, penBehind, nullptr, FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 30));
  ppr->SetPhysicsFlags(0);
  auto Banking = [&]() { return ppr->GetPlacement().pl_OrientationAngle(3); };
  auto Bank = [&]() {
    CPlacement3D pl = ppr->GetPlacement();
    pl.pl_OrientationAngle(3) = 20;
    ppr->SetPlacement(pl);
  };
  EXPECT_NEAR(Banking(), 0, 1e-4f);
  EXPECT_FALSE(ppr->m_bPitchSteering);
  EXPECT_NEAR(ppr->en_aDesiredRotationRelative(2), 400.0f, 1e-4f);
  EXPECT_LE(std::fabs(ppr->en_aDesiredRotationRelative(1)), 5.0f + 1e-4f);
  Bank();
  m_pwo->RunTicks(2);
  EXPECT_NEAR(Banking(), 20, 1e-3f) << "still off: not levelled again";
  ppr->m_penTarget = penAhead;
  m_pwo->RunTicks(2);
  EXPECT_TRUE(ppr->m_bPitchSteering);
  ppr->m_penTarget = penBehind;
  m_pwo->RunTicks(2);
  EXPECT_NEAR(Banking(), 0, 1e-3f) << "lost once more";
}

TEST_F(Homing, ABeastsBigProjectileNearItsTargetGoesOffOneAndAHalfSecondsLater) {
  CEntity *pen = Target(FLOAT3D(0, 0, -15));
  CProjectile *ppr = Homer(PRT_BEAST_BIG, pen, nullptr, FLOAT3D(0, 1, 0));
  EXPECT_FLOAT_EQ(ppr->m_fFlyTime, 1.5f) << "within 20 at once, 10 s left";
  // With 1.5 s or less left nothing changes; without a target there is no fuse.
  CProjectile *pprLate = Homer(PRT_BEAST_BIG, nullptr, nullptr, Apart());
  m_pwo->RunTicks(172);  // 8.6 s: 1.4 s left
  EXPECT_FLOAT_EQ(pprLate->m_fFlyTime, 10.0f);
  pprLate->m_penTarget = Target(Pos(pprLate) + FLOAT3D(0, 0, -10));
  m_pwo->RunTicks(2);
  EXPECT_FLOAT_EQ(pprLate->m_fFlyTime, 10.0f);
}

// Within 2 m of its target's position it hits at once, without any collision.
TEST_F(Homing, APreciseShotWithinTwoMetresOfItsTargetHitsIt) {
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  const ULONG ulID = Homer(PRT_BEAST_GIANT, m_penPlayer, nullptr, Pos(m_penPlayer) + FLOAT3D(0, -1.5f, 0))->en_ulID;
  std::vector<CRecordedDamage> ard = Damage(iDamage, m_penPlayer);
  ASSERT_EQ(ard.size(), 1u);
  EXPECT_FLOAT_EQ(ard[0].fAmount, 20.0f);
  EXPECT_FALSE(IsInWorld(ulID)) << "ended in its launch";
}

// When its time is up at a step it just ends: no blast, no damage.
TEST_F(Homing, AHomingShotEndsQuietlyAtTheFirstStepAfterItsFlyTime) {
  CProjectile *ppr = Homer(PRT_DEVIL_GUIDED, nullptr, nullptr, Apart());
  const size_t iDamage = _pRecorder->rec_adDamage.size(), iMark = ConsoleMark();
  // 20 s in steps of 0.1 s: the step at 20 s is the last.
  EXPECT_EQ(TicksUntilGone(ppr, 500), 400);
  EXPECT_TRUE(Damage(iDamage).empty());
  EXPECT_EQ(Types(Effects(iMark)), (std::vector<INDEX>{BEF_LIGHT_CANNON})) << "the burst of its end, but no blast";
}

// The slow modes do not take touches; the fast ones take steep touches of anything but their own kin.
TEST_F(Homing, WhichTouchesEndAHomingFlight) {
  struct Case {
    const char *strName;
    ProjectileType prt;
    const char *strOther = "Classes\\ProjectileTarget.ecl";
    FLOAT3D vNormal = FLOAT3D(0, 0, 1);  // of the surface met; the shot comes in along -z
    bool bEnds = false;
  } const ac[] = {
      {.strName = "guided fly, head on", .prt = PRT_BEAST},
      {.strName = "guided slide, head on", .prt = PRT_LARVA_TAIL},
      {.strName = "precise, head on", .prt = PRT_BEAST_GIANT},
      {.strName = "fast, head on", .prt = PRT_DEMON_FIREBALL, .bEnds = true},
      {.strName = "fast, glancing", .prt = PRT_DEMON_FIREBALL, .vNormal = FLOAT3D(0.95f, 0, 0.3122499f)},
      {.strName = "fast, a demon", .prt = PRT_DEMON_FIREBALL, .strOther = "Classes\\TestDemon.ecl"},
      {.strName = "fast, a beast", .prt = PRT_BEAST_BIG, .strOther = "Classes\\TestBeast.ecl", .bEnds = true},
  };
  for (const Case &c : ac) {
    CEntity *penOther = Place(c.strOther, Apart());
    CEntityPointer pen = Homer(c.prt, nullptr, nullptr, Apart());
    ETouch eTouch;
    eTouch.penOther = penOther;
    eTouch.plCollision = FLOATplane3D(c.vNormal, 0);
    eTouch.vVelocity = FLOAT3D(0, 0, -60);
    pen->SendEvent(eTouch);
    m_pwo->RunTick();
    EXPECT_EQ((bool)pen->IsDeleted(), c.bEnds) << c.strName;
  }
}

// Right at the aim point there is no way to turn: it looks straight ahead instead of at a NaN. A target
// without a body record gives its position for its eyes.
TEST_F(Homing, ATargetAtTheAimPointOrWithoutEyesIsNoNaN) {
  CEntity *penEyes = Target(FLOAT3D(0, 0, -20), "  \"Body type\" = 1\n  \"Eyes\" = (0, 1.5, 20)\n");
  CProjectile *ppr = Homer(PRT_LARVA_TAIL, penEyes, nullptr, FLOAT3D(0, 1.5f, 0));
  EXPECT_TRUE(IsFinite(ppr->en_vDesiredTranslationRelative));
  EXPECT_TRUE(std::isfinite(ppr->en_aDesiredRotationRelative(1)));
  EXPECT_TRUE(std::isfinite(ppr->en_aDesiredRotationRelative(2)));
  EXPECT_NEAR(-ppr->en_vDesiredTranslationRelative(3), 30.0f, 1e-4f) << "as if the target were ahead";
  m_pwo->RunTicks(4);
  EXPECT_TRUE(IsFinite(Pos(ppr)));
  // No record: the eyes are the position, 90 degrees to the left.
  CEntity *penPlain = Target(Apart() + FLOAT3D(-30, 0, 0));
  CProjectile *pprPlain = Homer(PRT_LARVA_TAIL, penPlain, nullptr, Pos(penPlain) + FLOAT3D(30, 0, 0));
  EXPECT_NEAR(pprPlain->en_aDesiredRotationRelative(1), 275.0f, 1e-3f);
}
