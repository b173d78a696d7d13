// The water drop, the Jex ball and the screen bomb: what each hurts, how much, on whose account, and when
// it is gone.
#include "EnemyHarness.h"
#include "ProbeHarness.h"
#include "ProjectileHarness.h"
#include "WorldSettingsHarness.h"
#include <Vorlund/Effects/Spinner.h>
#include <Vorlund/Projectiles/JexProjectile.h>
#include <Vorlund/Projectiles/SpawnerProjectile.h>
#include <Vorlund/Projectiles/Twister.h>
#include <Vorlund/Projectiles/ValkorBomb.h>
#include <Vorlund/Projectiles/Water.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <algorithm>

namespace {

// Places probes and launches single projectiles at them, then judges the outcome by the damage
// that the probes report. Tests take a mark before the launch and read only what was logged after
// it.
class SmallProjectileTest : public ProjectileTest {
protected:
  // Loads a level holding just this probe's text and looks the entity up by name; strLines adds
  // further properties to it.
  CEntity *Probe(const char *strName, const FLOAT3D &vPos, const std::string &strLines = "") {
    Level(ProbeLevelText(strName, vPos, strLines));
    return Named(strName);
  }
  std::vector<SeenDamage> Damages(size_t iFrom) const { return SeenDamages(Lines(iFrom, "probe ")); }
  // The event must be filled in before Initialize, which launches the drop at once. With heading 0
  // it flies toward negative z, with 180 toward positive z.
  CWater *Water(WaterSize ws, CEntity *penLauncher, const FLOAT3D &vPos, ANGLE aHeading = 0) {
    auto *pen = static_cast<CWater *>(Create("Classes\\Water.ecl", CPlacement3D(vPos, ANGLE3D(aHeading, 0, 0))));
    EWater eWater;
    eWater.penLauncher = penLauncher;
    eWater.wsSize = ws;
    pen->Initialize(eWater);
    return pen;
  }
  // vTarget is a point in the world, while aHeading only sets which way the ball faces when it is
  // made.
  CJexProjectile *Jex(JexType jt, CEntity *penLauncher, const FLOAT3D &vPos, const FLOAT3D &vTarget, ANGLE aHeading = 0) {
    auto *pen = static_cast<CJexProjectile *>(Create("Classes\\JexProjectile.ecl", CPlacement3D(vPos, ANGLE3D(aHeading, 0, 0))));
    ELaunchJexProjectile eLaunch;
    eLaunch.penLauncher = penLauncher;
    eLaunch.vTarget = vTarget;
    eLaunch.jtVariant = jt;
    pen->Initialize(eLaunch);
    return pen;
  }
};

// ---- water

struct WaterCase {
  std::string strName;
  WaterSize ws;
  FLOAT fDamage;  // also the kick
  FLOAT fSpeed;
};
// Joins the shared fixture with the parameter interface, so that one test body runs for each size.
class WaterSizes : public SmallProjectileTest, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(WaterSizes, ADropHurtsAndKicksTheFirstBodyItReachesByItsSizeOnTheLaunchersAccount) {
  const WaterCase &c = GetParam();
  // The launcher stands behind the drop, out of its path, and serves only as the account that the
  // damage is booked to.
  CEntity *penLauncher = Probe("Launcher", FLOAT3D(0, 0, 20));
  CEntity *penTarget = Probe("Target", FLOAT3D(0, 0, -10), "  \"Movable\" = true\n  \"Mass\" = 100\n");
  // Taken after both probes are loaded, so that only what the drop causes is counted.
  const size_t iMark = Mark();
  CWater *pen = Water(c.ws, penLauncher, FLOAT3D(0, 1, 0));
  // No tick has passed yet, so the launch has to come from Initialize itself.
  ASSERT_FALSE(_pRecorder->rec_alLaunches.empty());
  EXPECT_NEAR(_pRecorder->rec_alLaunches.back().vVelocity.Length(), c.fSpeed, 1e-3f);
  EXPECT_GT(TicksUntilGone(pen, 40), 0);
  const std::vector<SeenDamage> asd = Damages(iMark);
  ASSERT_EQ(asd.size(), 1u);
  EXPECT_EQ(asd[0].sd_strProbe, "Target");
  EXPECT_FLOAT_EQ(asd[0].sd_fAmount, c.fDamage);
  EXPECT_EQ(asd[0].sd_iType, DMT_PROJECTILE);
  EXPECT_EQ(asd[0].sd_iInflictor, (INDEX)penLauncher->en_ulID);
  // A kick of that length along the heading, on a body of 100 kg.
  const FLOAT3D vKicked = static_cast<CMovableEntity *>(penTarget)->en_vCurrentTranslationAbsolute;
  // For the small drop this is -10 along z: the speed gained equals the damage, and it points the
  // way the drop was flying.
  EXPECT_NEAR(vKicked(3), -c.fDamage, 1e-3f);
  EXPECT_NEAR(vKicked(1), 0, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(Water, WaterSizes,
                         ::testing::Values(WaterCase{.strName = "Small", .ws = WS_SMALL, .fDamage = 10, .fSpeed = 30},
                                           WaterCase{.strName = "Medium", .ws = WS_MEDIUM, .fDamage = 20, .fSpeed = 50},
                                           WaterCase{.strName = "Large", .ws = WS_LARGE, .fDamage = 40, .fSpeed = 80}),
                         EnemyCaseName<WaterCase>);

TEST_F(SmallProjectileTest, TwoDropsPassThroughEachOtherAndEachReachesItsTarget) {
  Probe("North", FLOAT3D(0, 0, -20));
  Probe("South", FLOAT3D(0, 0, 10));
  const size_t iMark = Mark();
  // The two start 10 units apart and fly at each other at equal speed, so they meet near z = -5
  // before either reaches its probe. IDs are kept because the pointers are of no use once the
  // drops are gone.
  const ULONG ulA = Water(WS_SMALL, nullptr, FLOAT3D(0, 1, 0))->en_ulID;
  const ULONG ulB = Water(WS_SMALL, nullptr, FLOAT3D(0, 1, -10), 180)->en_ulID;
  Ticks(40);
  EXPECT_FALSE(IsInWorld(ulA));
  EXPECT_FALSE(IsInWorld(ulB));
  std::vector<std::string> astrHit;
  for (const SeenDamage &sd : Damages(iMark)) astrHit.push_back(sd.sd_strProbe);
  // The order of the two hits does not matter, so the names are sorted before the comparison.
  std::sort(astrHit.begin(), astrHit.end());
  EXPECT_EQ(astrHit, (std::vector<std::string>{"North", "South"}));
}

TEST_F(SmallProjectileTest, ADropThatReachesNothingOrIsKilledVanishesWithoutHurting) {
  const size_t iMark = Mark();
  CWater *penAlone = Water(WS_SMALL, nullptr, FLOAT3D(0, 1, 0));
  const INDEX ctTicks = TicksUntilGone(penAlone, 200);
  // A tick lasts a twentieth of a second, which makes five seconds 100 ticks.
  EXPECT_NEAR(ctTicks, 100, 1) << "five seconds";
  CWater *penKilled = Water(WS_SMALL, nullptr, FLOAT3D(0, 1, 0));
  // Read while the drop still exists, since it is checked again after its death.
  const ULONG ulKilled = penKilled->en_ulID;
  Tick();
  penKilled->SendEvent(EDeath());
  Ticks(2);
  EXPECT_FALSE(IsInWorld(ulKilled));
  // The mark was taken before the first drop, so this covers both the one that timed out and the
  // one that was killed.
  EXPECT_TRUE(Damages(iMark).empty());
}

TEST_F(SmallProjectileTest, ASavedDropFliesOnWithItsLightAfterLoading) {
  Probe("Target", FLOAT3D(0, 0, -30));
  CWater *pen = Water(WS_MEDIUM, nullptr, FLOAT3D(0, 1, 0));
  // One tick puts the drop into its flight before it is saved.
  Tick();
  // Pointers into the old world end with NewWorld; the ID is what finds the same drop again after
  // loading.
  const ULONG ulID = pen->en_ulID;
  CTMemoryStream strm = Save();
  NewWorld();
  Contents();
  m_pwo->Load_t(strm);
  auto *penLoaded = static_cast<CWater *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(penLoaded, nullptr);
  ASSERT_NE(penLoaded->GetLightSource(), nullptr);
  EXPECT_EQ(penLoaded->GetLightSource()->ls_colColor, 0x7F7FFF00u);
  ASSERT_FALSE(penLoaded->en_stslStateStack.empty());
  // The drop must resume in the wait of its flight, where it was saved, and not start over.
  EXPECT_EQ(penLoaded->en_stslStateStack.back().sse_slState, CWater::stWaterFlightWait);
  // Taken after loading, so the single hit of 20, the medium damage, must come from the loaded
  // drop.
  const size_t iMark = Mark();
  Ticks(40);
  const std::vector<SeenDamage> asd = Damages(iMark);
  ASSERT_EQ(asd.size(), 1u);
  EXPECT_FLOAT_EQ(asd[0].sd_fAmount, 20);
}

// ---- Jex ball

struct JexCase {
  std::string strName;
  JexType jt;
  // True for the variant that hurts by range; it decides the expected amount, the inflictor and
  // which further checks apply.
  BOOL bRange;
};
class JexVariants : public SmallProjectileTest, public ::testing::WithParamInterface<JexCase> {};

// Direct damage is the ball's own, at the body it reached; range damage goes to the launcher's account.
TEST_P(JexVariants, TheBallHurtsByItsVariantAndBurstsAsABomb) {
  const JexCase &c = GetParam();
  // Far to the side of the flight path, so that the ball reaches the target and not its launcher.
  CEntity *penLauncher = Probe("Jex", FLOAT3D(30, 0, 0));
  CEntity *penTarget = Probe("Target", FLOAT3D(0, 0, -10));
  const size_t iMark = Mark();
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  CJexProjectile *pen = Jex(c.jt, penLauncher, FLOAT3D(0, 1, 0), FLOAT3D(0, 1, -10));
  // Needed after the ball is gone, because direct damage names the ball as inflictor.
  const ULONG ulBall = pen->en_ulID;
  EXPECT_GT(TicksUntilGone(pen, 40), 0);
  const std::vector<CRecordedDamage> ard = Damage(iDamage, penTarget);
  ASSERT_EQ(ard.size(), 1u);
  EXPECT_EQ(ard[0].bRange, c.bRange);
  EXPECT_EQ(ard[0].dmtType, DMT_ACID);
  EXPECT_FLOAT_EQ(ard[0].fAmount, c.bRange ? 10.0f : 5.0f);
  // Range damage of 10 is booked to the launcher, direct damage of 5 to the ball. The casts match
  // the signed IDs of the recorder to the unsigned ones of the entities.
  EXPECT_EQ(ard[0].slInflictor, c.bRange ? (SLONG)penLauncher->en_ulID : (SLONG)ulBall);
  if (!c.bRange) {
    const std::vector<SeenDamage> asd = Damages(iMark);
    ASSERT_EQ(asd.size(), 1u);
    EXPECT_EQ(asd[0].sd_vHit, Pos(penTarget)) << "the hit point is the body's, not the origin";
  }
  // Exactly one effect is allowed, so a ball that burst twice would fail as well.
  EXPECT_EQ(Types(Effects(iMark)), std::vector<INDEX>{BEF_BOMB});
}
INSTANTIATE_TEST_SUITE_P(Jex, JexVariants,
                         ::testing::Values(JexCase{"Soldier", JT_SOLDIER, FALSE}, JexCase{"Sergeant", JT_SERGEANT, FALSE},
                                           JexCase{"JEX", JT_JEX, TRUE}),
                         EnemyCaseName<JexCase>);

// The launch is given in the ball's own frame: a ball made facing away still flies at the point aimed at.
TEST_F(SmallProjectileTest, TheJexBallFliesAtItsTargetWhicheverWayItWasMadeFacing) {
  // The target lies diagonally ahead at (-10, 0, -10). A launch direction not turned into the
  // ball's frame would go astray as soon as the heading is not 0.
  for (ANGLE aHeading : {0.0f, 90.0f, 180.0f, -135.0f}) {
    // A new world per heading removes the previous target, so a hit can only be on the current
    // one.
    NewWorld();
    Contents();
    CEntity *penTarget = Probe("Target", FLOAT3D(-10, 0, -10));
    const size_t iMark = Mark();
    CJexProjectile *pen = Jex(JT_SOLDIER, nullptr, FLOAT3D(0, 1, 0), FLOAT3D(-10, 1, -10), aHeading);
    EXPECT_GT(TicksUntilGone(pen, 40), 0) << aHeading;
    const std::vector<SeenDamage> asd = Damages(iMark);
    ASSERT_EQ(asd.size(), 1u) << aHeading;
    EXPECT_EQ(asd[0].sd_strProbe, "Target");
    EXPECT_EQ(asd[0].sd_vHit, Pos(penTarget));
  }
}

TEST_F(SmallProjectileTest, AJexBallThatReachesNothingIsGoneAfterItsLifetimeWithoutHurtingOrBursting) {
  const size_t iMark = Mark();
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  // The range variant is used here because it would show damage around it if it burst at the end
  // of its life.
  CJexProjectile *pen = Jex(JT_JEX, nullptr, FLOAT3D(0, 1, 0), FLOAT3D(0, 1, -10));
  // The limit of 400 ticks lies far beyond the expected 100, so a ball that lives too long is
  // measured and not just cut off.
  EXPECT_NEAR(TicksUntilGone(pen, 400), 100, 1);
  EXPECT_TRUE(Damage(iDamage).empty());
  EXPECT_TRUE(Effects(iMark).empty());
}

TEST_F(SmallProjectileTest, TheJexBallGoesThroughItsLauncher) {
  // The launcher stands between the start and the target, 4 units along the way; a ball that did
  // not ignore it would be stopped there.
  CEntity *penLauncher = Probe("Jex", FLOAT3D(0, 0, -4));
  Probe("Target", FLOAT3D(0, 0, -12));
  const size_t iMark = Mark();
  CJexProjectile *pen = Jex(JT_SOLDIER, penLauncher, FLOAT3D(0, 1, 0), FLOAT3D(0, 1, -12));
  EXPECT_GT(TicksUntilGone(pen, 40), 0);
  const std::vector<SeenDamage> asd = Damages(iMark);
  ASSERT_EQ(asd.size(), 1u);
  EXPECT_EQ(asd[0].sd_strProbe, "Target");
}

// ---- screen bomb

class ValkorBombTest : public EnemyTest {
protected:
  // Null until WithController has run, so only tests that call it may look at glare and shake.
  CWorldSettingsController *m_pwsc = nullptr;
  void WithController() { m_pwsc = StartWorldSettings(*m_pwo); }
  // The owner travels in the event, and the bomb begins its work within Initialize.
  CEntity *Bomb(CEntity *penOwner, const FLOAT3D &vPos = FLOAT3D(0, 0, 0)) {
    CEntity *pen = Create("Classes\\RealValkorBomb.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0)));
    EValkorBomb eBomb;
    eBomb.penOwner = penOwner;
    pen->Initialize(eBomb);
    return pen;
  }
  // The callback sets up the enemy as part of its creation. The Boss property is looked up by name
  // and written in both cases, so FALSE is explicit too.
  CEnemyBase *Standing(const FLOAT3D &vPos, BOOL bBoss = FALSE) {
    return Enemy(vPos, [bBoss](CEnemyBase &en) {
      en.m_bTemplate = TRUE;
      static_cast<CEntity &>(en).PropertyValue<BOOL>(en.PropertyForName("Boss")) = bBoss;
    });
  }
  // The ticks of the bomb's damages to the enemy.
  std::vector<INDEX> HitTicks(CEntity *penEnemy, ULONG ulBomb) const {
    std::vector<INDEX> ai;
    for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) {
      if (rd.slTarget == (SLONG)penEnemy->en_ulID && rd.slInflictor == (SLONG)ulBomb) ai.push_back(rd.iTick);
    }
    return ai;
  }
};

TEST_F(ValkorBombTest, EnemiesUpToExactly250UnitsAwayAreHitTwiceAQuarterSecondApartAndBossesAreSpared) {
  Ground();
  CPlayer *ppl = Join();
  // The bomb is at x = -100, which puts this enemy exactly 250 units away and still within reach.
  CEnemyBase *penEdge = Standing(FLOAT3D(150, 0, 0));
  // Offset from the bomb by 177.3 along both x and z, which is about 250.7 units and just too far.
  CEnemyBase *penBeyond = Standing(FLOAT3D(77.3f, 0, 177.3f));
  // Only 10 units from the bomb, so distance cannot be what spares it.
  CEnemyBase *penBoss = Standing(FLOAT3D(-90, 0, 0), TRUE);
  const ULONG ulBomb = Bomb(ppl, FLOAT3D(-100, 0, 0))->en_ulID;
  const INDEX iStart = _pTimer->tm_iTick;
  Ticks(80);
  // At 20 ticks a second the blows fall 1.5 s and 1.75 s after the start.
  EXPECT_EQ(HitTicks(penEdge, ulBomb), (std::vector<INDEX>{iStart + 30, iStart + 35}));
  EXPECT_TRUE(HitTicks(penBeyond, ulBomb).empty());
  EXPECT_TRUE(HitTicks(penBoss, ulBomb).empty());
}

TEST_F(ValkorBombTest, TheDamageIsTheRemainingHealthPlus100FromTheBombAsAnExplosion) {
  Ground();
  CPlayer *ppl = Join();
  CEnemyBase *pen = Standing(FLOAT3D(20, 0, 0));
  pen->SetHealth(37.0f);
  CEntity *penBomb = Bomb(ppl);
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  // Long enough for the blow at tick 30 and too short for the one at 35, so exactly one new record
  // is expected.
  Ticks(31);
  ASSERT_EQ(_pRecorder->rec_adDamage.size(), iDamage + 1);
  const CRecordedDamage &rd = _pRecorder->rec_adDamage.back();
  EXPECT_EQ(rd.slInflictor, (SLONG)penBomb->en_ulID);
  EXPECT_EQ(rd.dmtType, DMT_EXPLOSION);
  // 37 health left plus 100.
  EXPECT_FLOAT_EQ(rd.fAmount, 137.0f);
}

TEST_F(ValkorBombTest, TheSecondBlowReachesAnEnemyThatCameIntoRangeMeanwhile) {
  Ground();
  CPlayer *ppl = Join();
  CEnemyBase *pen = Standing(FLOAT3D(300, 0, 0));
  const ULONG ulBomb = Bomb(ppl)->en_ulID;
  const INDEX iStart = _pTimer->tm_iTick;
  Ticks(32);
  // The enemy moves from 300 to 100 units away between the blows. Being hit only at tick 35 shows
  // that each blow searches its range anew.
  pen->SetPlacement(CPlacement3D(FLOAT3D(100, 0, 0), ANGLE3D(0, 0, 0)));
  Ticks(10);
  EXPECT_EQ(HitTicks(pen, ulBomb), std::vector<INDEX>{iStart + 35});
}

TEST_F(ValkorBombTest, TheBombGlaresAndShakesTheWorldAndEndsAfterThreeAndAHalfSeconds) {
  // The controller has to exist before the bomb goes off, because the bomb writes its glare and
  // shake there.
  WithController();
  CPlayer *ppl = Join(FLOAT3D(0, 0, 0), 0, TRUE);
  const size_t iFeel = _pRecorder->rec_acFeedback.size();
  const size_t iSound = SoundMark();
  CEntity *penBomb = Bomb(ppl, FLOAT3D(3, 0, 4));
  // Read with no tick in between, so it is the bomb's own starting time and the base for the times
  // below.
  const FLOAT tmBlast = (FLOAT)_pTimer->CurrentTick();
  EXPECT_EQ(Sounds(iSound, penBomb), std::vector<std::string>{"SoundsMP\\Weapons\\ValkorBombBlow.wav"});
  ASSERT_EQ(_pRecorder->rec_acFeedback.size(), iFeel + 1);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmGlareOn, tmBlast + 1.0f);
  // The glare lasts 0.3 s longer than the bomb, so its end has to be held by the controller.
  EXPECT_FLOAT_EQ(m_pwsc->m_tmGlareOff, tmBlast + 3.8f);
  EXPECT_FLOAT_EQ(m_pwsc->m_fGlareRiseRatio, 0.3f);
  EXPECT_EQ(m_pwsc->m_colGlare, 0xFFFFFF00u);
  EXPECT_FLOAT_EQ(m_pwsc->m_fShakeAmplitudeY, 0.4f);
  EXPECT_FLOAT_EQ(m_pwsc->m_fShakeAmplitudeB, 10.0f);
  EXPECT_TRUE(m_pwsc->m_bShakeGrows);
  EXPECT_EQ(m_pwsc->m_vShakeCentre, FLOAT3D(3, 0, 4));
  // 30 ticks are 1.5 s, the moment of the first blow. There a second shake of twice the strength
  // replaces the growing one: 0.4 becomes 0.8 and 10 becomes 20.
  Ticks(30);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmShakeBegin, tmBlast + 1.5f);
  EXPECT_FLOAT_EQ(m_pwsc->m_fShakeAmplitudeY, 0.8f);
  EXPECT_FLOAT_EQ(m_pwsc->m_fShakeAmplitudeB, 20.0f);
  EXPECT_FALSE(m_pwsc->m_bShakeGrows);
  const ULONG ulBomb = penBomb->en_ulID;
  // 30 + 39 ticks make 69, one short of 3.5 s, so the bomb must still be there; two more take it
  // past the end.
  Ticks(39);
  EXPECT_TRUE(IsInWorld(ulBomb));
  Ticks(2);
  EXPECT_FALSE(IsInWorld(ulBomb));
}

TEST_F(ValkorBombTest, ARemotePlayersBombDoesNotVibrateHereAndABombWithoutOwnerDoesNothing) {
  Ground();
  CPlayer *ppl = Join(FLOAT3D(0, 0, 0), 0, FALSE);
  Standing(FLOAT3D(5, 0, 0));
  const size_t iFeel = _pRecorder->rec_acFeedback.size();
  Bomb(ppl);
  EXPECT_EQ(_pRecorder->rec_acFeedback.size(), iFeel);
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  // 80 ticks outlast the bomb's 70, so both of its blows are counted and none can fall into the
  // second half of the test.
  Ticks(80);
  const size_t ctByFirst = _pRecorder->rec_adDamage.size() - iDamage;
  EXPECT_EQ(ctByFirst, 2u);
  CEntity *penNobody = Create("Classes\\RealValkorBomb.ecl");
  const ULONG ulNobody = penNobody->en_ulID;
  const size_t iSound = SoundMark();
  // A default event carries no owner. The bomb then makes no sound, is gone a tick later and adds
  // no damage, even though an enemy stands within reach.
  penNobody->Initialize(EValkorBomb());
  Ticks(1);
  EXPECT_EQ(_pRecorder->rec_asSounds.size(), iSound);
  EXPECT_FALSE(IsInWorld(ulNobody));
  Ticks(80);
  EXPECT_EQ(_pRecorder->rec_adDamage.size() - iDamage, ctByFirst);
}

// ---- twister

class TwisterTest : public SmallProjectileTest {
protected:
  void SetUp() override {
    SmallProjectileTest::SetUp();
    Level(Floor());
  }
  // The default duration of 20 s is 400 ticks, twice as long as the runs that watch a body pass
  // through.
  CTwister *Twister(CEntity *penOwner, INDEX iSpin = 1, FLOAT fDuration = 20) {
    auto *pen = static_cast<CTwister *>(Create("Classes\\Twister.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0))));
    ETwister e;
    e.penOwner = penOwner;
    e.fSize = 4;
    e.fDuration = fDuration;
    e.iSpinDirection = iSpin;
    e.bAnimated = TRUE;
    e.bFreeRoaming = FALSE;
    pen->Initialize(e);
    return pen;
  }
  // A body that keeps its velocity: nothing steers it and nothing pulls it down, so what a spinner adds
  // to it stays, and a push of its spinner's does not turn it.
  CMovableEntity *Drifter(const FLOAT3D &vPos, const FLOAT3D &vVelocity) {
    // The velocity goes in as a property line of the level text, for example (4, 0, 0) for a body
    // moving along x.
    char str[96];
    snprintf(str, sizeof(str), "  \"Move\" = (%g, %g, %g)\n", (double)vVelocity(1), (double)vVelocity(2), (double)vVelocity(3));
    auto *pen = dynamic_cast<CMovableEntity *>(Target(vPos, str));
    EXPECT_NE(pen, nullptr);
    // EXPECT_NE records the failure but goes on, and a fatal assertion cannot be used in a
    // function that returns a value, so the null case needs its own way out.
    if (pen == nullptr) return nullptr;
    pen->SetPhysicsFlags(EPF_MOVABLE | EPF_ABSOLUTETRANSLATE);
    pen->en_fAcceleration = 0;
    pen->en_fDeceleration = 0;
    return pen;
  }
  // The twister's grabs of one entity: damage type 6 on the owner's account.
  size_t Grabs(const CEntity *pen, const CEntity *penOwner) const {
    size_t ct = 0;
    for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) {
      ct += rd.slTarget == (SLONG)pen->en_ulID && rd.dmtType == DMT_IMPACT && rd.slInflictor == (SLONG)penOwner->en_ulID ? 1 : 0;
    }
    return ct;
  }
};

// A body crossing the twister while its spinner holds it is grabbed once; a standing one never. The
// grabbed body spins the other way round from the twister and rises while held.
TEST_F(TwisterTest, ABodyPassingThroughIsGrabbedOnceWhileItsSpinnerHoldsItAndAStillOneNot) {
  CEntity *penOwner = Probe("Elemental", FLOAT3D(30, 0, 30));
  // Starts 12 units out and moves at 4 units a second, so it passes the middle of the twister
  // after about 3 s of the 10 s watched.
  CMovableEntity *penMover = Drifter(FLOAT3D(-12, 0, 0), FLOAT3D(4, 0, 0));
  ASSERT_NE(penMover, nullptr);
  CEntity *penStill = Probe("Still", FLOAT3D(0.5f, 0, 0));
  CTwister *pen = Twister(penOwner, 0);
  EXPECT_EQ(pen->m_iSpinDirection, 1) << "0 is taken as 1";
  INDEX ctHeld = 0;
  FLOAT fHighest = 0;
  for (INDEX i = 0; i < 200; i++) {
    Tick();
    // A Spinner child marks the body as held, and only those ticks count for the duration, the
    // height and the spin.
    if (penMover->GetChildOfClass(vl::names::Spinner) == nullptr) continue;
    ctHeld++;
    fHighest = std::max(fHighest, Pos(penMover)(2));
    {
      SCOPED_TRACE(testing::Message() << "tick " << i);
      EXPECT_VEC_NEAR(penMover->en_aDesiredRotationRelative, ANGLE3D(-180, 0, 0), 0);
    }
  }
  // Ten ticks are the half second.
  EXPECT_EQ(ctHeld, 10) << "for the half second of a body that is no projectile";
  EXPECT_GT(fHighest, 0.5f) << "lifted";
  {
    SCOPED_TRACE(testing::Message() << "its spin stopped");
    EXPECT_VEC_NEAR(penMover->en_aDesiredRotationRelative, ANGLE3D(0, 0, 0), 0);
  }
  EXPECT_EQ(Grabs(penMover, penOwner), 1u);
  EXPECT_EQ(Grabs(penStill, penOwner), 0u) << "not movable";
  const CRecordedDamage *prd = nullptr;
  // Leaves the last damage dealt to the mover. The pointer stays good because no tick follows that
  // could add records.
  for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) if (rd.slTarget == (SLONG)penMover->en_ulID) prd = &rd;
  ASSERT_NE(prd, nullptr);
  EXPECT_FLOAT_EQ(prd->fAmount, 2.0f);
}

TEST_F(TwisterTest, AnEntityThatAlreadySpinsIsNeitherGrabbedAgainNorHurt) {
  CEntity *penOwner = Probe("Elemental", FLOAT3D(30, 0, 30));
  CMovableEntity *penMover = Drifter(FLOAT3D(-12, 0, 0), FLOAT3D(4, 0, 0));
  ASSERT_NE(penMover, nullptr);
  CEntity *penHeld = Create("Classes\\Spinner.ecl", penMover->GetPlacement());
  ESpinnerInit eSpin;
  eSpin.penSpun = penMover;
  // Held without a lift, the body goes on along its way into the twister.
  eSpin.penTwister = penOwner;
  // 100 s is far more than the 200 ticks run here, so the body is still spinning when it meets the
  // twister.
  eSpin.tmSpinTime = 100;
  penHeld->Initialize(eSpin);
  ASSERT_FALSE(penHeld->IsDeleted());
  // Makes the spinner a child of the body, the same relation by which the test above recognises a
  // held one.
  penHeld->SetParent(penMover);
  CTwister *pen = Twister(penOwner);
  Ticks(200);
  // Without this check a body that missed the twister would also show no grabs.
  EXPECT_FALSE(EventsTo(pen, EVENTCODE_EPass).empty()) << "it went through the twister";
  EXPECT_EQ(Grabs(penMover, penOwner), 0u);
}

// The end is looked at between two stretches of wandering, each of 2 to 4 s.
TEST_F(TwisterTest, ATwisterFadesAfterItsDurationAndIsGoneTwoSecondsLater) {
  CTwister *pen = Twister(nullptr, -1, 3);
  const ULONG ulID = pen->en_ulID;
  INDEX ct = 0;
  // The limit keeps a twister that does not fade from looping without end; the count of 200 then
  // fails the upper bound.
  while (!pen->m_bFading && ct < 200) {
    Tick();
    ct++;
  }
  // 60 ticks are the duration of 3 s, before which it must not begin to fade.
  EXPECT_GE(ct, 60);
  EXPECT_LE(ct, 120);
  // The loop ends on the very tick in which fading began, so the two times must agree.
  EXPECT_FLOAT_EQ(pen->m_tmFadeStart, (FLOAT)_pTimer->CurrentTick());
  // The fade takes 40 ticks: still present after 39, gone after 41.
  Ticks(39);
  EXPECT_TRUE(IsInWorld(ulID));
  Ticks(2);
  EXPECT_FALSE(IsInWorld(ulID));
}

}  // namespace

namespace {
// The twister and the spawner projectile share class ID 507 and so one event code: each reads only its own
// event, and starts from its defaults with the other's.
TEST_F(TwisterTest, TheTwisterAndTheSpawnerProjectileTakeOnlyTheirOwnEventOfTheSharedCode) {
  CEntity *penOwner = Probe("Elemental", FLOAT3D(30, 0, 30));
  auto *penTwister = static_cast<CTwister *>(Create("Classes\\Twister.ecl"));
  ESpawnerProjectile eOther;
  // Both fields are filled so that a twister misreading this event would end up with an owner and
  // fail the check for null.
  eOther.penOwner = penOwner;
  eOther.penTemplate = penOwner;
  // The test rests on the two codes being equal; if they differed, a refusal would prove nothing
  // about sharing.
  ASSERT_EQ(eOther.ee_slEvent, ETwister().ee_slEvent);
  penTwister->Initialize(eOther);
  EXPECT_EQ(penTwister->m_penOwner.ep_pen, nullptr);
  // The default spin direction, as no ETwister supplied one.
  EXPECT_EQ(penTwister->m_iSpinDirection, 1);
  CEntity *penLob = Create("Classes\\SpawnerProjectile.ecl", CPlacement3D(FLOAT3D(0, 3, 0), ANGLE3D(0, 0, 0)));
  ETwister eTwister;
  eTwister.penOwner = penOwner;
  eTwister.fSize = 3;
  penLob->Initialize(eTwister);
  // The ID is built from the class ID in the upper bits and the property's number in the low byte:
  // 507 * 256 + 1 = 129793. It must be null although the foreign event carried an owner.
  EXPECT_EQ(penLob->PropertyValue<CEntityPointer>(penLob->PropertyForID((507 << 8) + 1)).ep_pen, nullptr);
}
}  // namespace
