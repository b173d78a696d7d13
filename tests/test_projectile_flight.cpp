// How projectiles fly and end: the grace toward the launcher, which contacts count (same kind, twisters),
// the rebounding flight, the sliding flight that slows down, shots that can and cannot be shot down, a
// projectile saved in flight and loaded, what lingers after the flight, the flame streams drawn between
// flames, and the engine hooks (shading, the sync dump).
#include "ParticleHarness.h"
#include "ProjectileHarness.h"
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <cmath>
#include <functional>
#include <ostream>

// Within its first second a pass through the launcher does not count; a touch of anything ends the grace.
TEST_F(ProjectileTest, APassThroughTheLauncherCountsOnlyAfterTheFirstSecondOrATouch) {
  CEntity *penLauncher = Target(Apart());
  EPass ePass;
  ePass.penOther = penLauncher;
  CEntityPointer pen = Launch(PRT_CATMAN, penLauncher, CPlacement3D(Apart(), ANGLE3D(0, 0, 0)));
  pen->SendEvent(ePass);
  m_pwo->RunTicks(19);
  EXPECT_FALSE(pen->IsDeleted()) << "still within its first second";
  EXPECT_TRUE(Damage(0, penLauncher).empty());
  m_pwo->RunTicks(2);
  pen->SendEvent(ePass);
  m_pwo->RunTick();
  EXPECT_TRUE(pen->IsDeleted());
  EXPECT_EQ(Damage(0, penLauncher).size(), 1u);

  // A shot of its own kind does not count as a hit, but touching it ends the grace.
  CEntityPointer penTouched = Launch(PRT_CATMAN, penLauncher, CPlacement3D(Apart(), ANGLE3D(0, 0, 0)));
  CEntityPointer penSameKind = Launch(PRT_CATMAN, penLauncher, CPlacement3D(Apart(), ANGLE3D(0, 0, 0)));
  ETouch eTouch;
  eTouch.penOther = penSameKind;
  eTouch.plCollision = FLOATplane3D(FLOAT3D(0, 0, 1), 0);
  penTouched->SendEvent(eTouch);
  m_pwo->RunTick();
  EXPECT_FALSE(penTouched->IsDeleted());
  EXPECT_EQ(static_cast<CProjectile *>(penTouched.ep_pen)->m_tmIgnoreLauncherUntil, 0);
  penTouched->SendEvent(ePass);
  m_pwo->RunTick();
  EXPECT_TRUE(penTouched->IsDeleted()) << "the next pass through the launcher counts";
}

// Rockets hit each other; catman shots fly through one another; a twister is never a pass hit.
TEST_F(ProjectileTest, SameKindAndTwisterContactsCountByTheKindsRules) {
  struct Case {
    const char *strName;
    ProjectileType prt;
    bool bHitsSameKind;
  } const ac[] = {{"rockets", PRT_ROCKET, true}, {"catman shots", PRT_CATMAN, false}, {"lasers", PRT_LASER, false}};
  for (const Case &c : ac) {
    const FLOAT3D v = Apart();
    CEntityPointer penA = Launch(c.prt, nullptr, CPlacement3D(v, ANGLE3D(0, 0, 0)), 30);
    CEntityPointer penB = Launch(c.prt, nullptr, CPlacement3D(v + FLOAT3D(0, 0, -6), ANGLE3D(180, 0, 0)), 30);
    m_pwo->RunTicks(5);
    EXPECT_EQ((bool)(penA->IsDeleted() || static_cast<CProjectile *>(penA.ep_pen)->GetCollisionFlags() == 0),
              c.bHitsSameKind)
        << c.strName;
  }
  CEntity *penTwister = Place("Classes\\TestTwister.ecl", FLOAT3D(0, 0, -5));
  CProjectile *ppr = LaunchAt(PRT_CATMAN, FLOAT3D(0, 1, 0));
  m_pwo->RunTicks(10);
  std::vector<CRecordedEvent> aev = EventsTo(ppr, EVENTCODE_EPass);
  EXPECT_EQ(aev.size(), 1u) << "it passed the twister";
  EXPECT_TRUE(Damage(0, penTwister).empty());
  EXPECT_FALSE(ppr->IsDeleted()) << "flew on through";
}

// A larva's plasma mirrors off four brushes and ends on the fifth, its velocity reflected each time.
TEST_F(ProjectileTest, AReboundingShotReboundsItsTimesAndEndsOnTheNextBrush) {
  // A corridor along z, closed at both ends.
  Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Corridor\"\n  box (-5, -5, -11)-(5, 5, -10)\n"
        "  box (-5, -5, 10)-(5, 5, 11)\nend\n");
  CEntityPointer pen = LaunchAt(PRT_LARVA_PLASMA, FLOAT3D(0, 0, 0));
  auto *ppr = static_cast<CProjectile *>(pen.ep_pen);
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  INDEX iRebounds = 4;
  FLOAT fSign = -1;
  for (INDEX i = 0; i < 200 && !ppr->IsDeleted() && ppr->GetCollisionFlags() != 0; i++) {
    m_pwo->RunTick();
    if (ppr->m_iRebounds < iRebounds) {
      iRebounds = ppr->m_iRebounds;
      fSign = -fSign;
      // Mirrored by the wall: back the other way at its speed, facing the way it goes.
      EXPECT_VEC_NEAR(ppr->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 60 * fSign), 1e-3f);
      FLOAT3D vFacing;
      AnglesToDirectionVector(ppr->GetPlacement().pl_OrientationAngle, vFacing);
      EXPECT_VEC_NEAR(vFacing, FLOAT3D(0, 0, fSign), 1e-4f);
    }
  }
  EXPECT_EQ(ppr->m_iRebounds, 0);
  // The fifth wall is a hit: the explosion's range damage and the direct hit on the wall.
  std::vector<CRecordedDamage> ard = Damage(iDamage, Named("Corridor"));
  ASSERT_EQ(ard.size(), 2u);
  EXPECT_TRUE(ard[0].bRange);
  EXPECT_FALSE(ard[1].bRange);
  EXPECT_FLOAT_EQ(ard[1].fAmount, 25.0f);
}

// Stopped at the contact, a rebounding shot without rebounds ends on its first brush.
TEST_F(ProjectileTest, ALaserEndsOnTheFirstBrushAndMarksItWithItsWave) {
  Wall(-10);
  CProjectile *ppr = LaunchAt(PRT_LASER, FLOAT3D(0, 0, 0));
  const size_t iMark = ConsoleMark();
  EXPECT_GE(TicksUntilGone(ppr, 10), 1);
  const std::vector<SeenEffect> ase = Effects(iMark);
  ASSERT_EQ(Types(ase), std::vector<INDEX>{BEF_LASERWAVE});
  EXPECT_EQ(ase[0].se_ulColor, 0x7F0000FFu);
  EXPECT_VEC_NEAR(ase[0].se_vNormal, FLOAT3D(0, 0, 1), 1e-6f);
  EXPECT_NEAR(ase[0].se_vPos(3), -10.0f, 1e-3f);
}

// A sliding shot explodes once what it slides along has slowed it below a quarter of its desired speed.
TEST_F(ProjectileTest, ASlidingShotExplodesWhenSlowedToAQuarter) {
  // A wall nearly head on: the slide along it keeps too little of the speed.
  Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  solid\n    face (0, 0, 1) (0, 0, -5)\n    face (0, 0, -1) (0, 0, -6)\n"
        "    face (1, 0, 0) (50, 0, 0)\n    face (-1, 0, 0) (-50, 0, 0)\n    face (0, 1, 0) (0, 50, 0)\n"
        "    face (0, -1, 0) (0, -50, 0)\n  end\nend\n");
  CEntityPointer penSteep = LaunchAt(PRT_BONEMAN, FLOAT3D(0, 0, 0), ANGLE3D(10, 0, 0));
  CEntityPointer penGlancing = LaunchAt(PRT_BONEMAN, FLOAT3D(0, 20, 0), ANGLE3D(80, 0, 0));
  m_pwo->RunTicks(10);
  EXPECT_TRUE(penSteep->IsDeleted()) << "cos 10: slowed to about a fifth";
  EXPECT_FALSE(penGlancing->IsDeleted()) << "slides on along the wall";
}

// ---- shot down

struct ShotDownCase {
  const char *strName;
  friend void PrintTo(const ShotDownCase &c, std::ostream *os) { *os << c.strName; }
  ProjectileType prt;
  INDEX dmtType;
  FLOAT fDamage;
  bool bEnds;
};
class ShotDown : public ProjectileTest, public ::testing::WithParamInterface<ShotDownCase> {};

TEST_P(ShotDown, AShotThatRunsOutOfHealthEndsWhenItsKindSaysSo) {
  const ShotDownCase &c = GetParam();
  CEntityPointer pen = LaunchAt(c.prt, Apart());
  auto *ppr = static_cast<CProjectile *>(pen.ep_pen);
  m_pwo->RunTick();
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  ppr->InflictDirectDamage(ppr, nullptr, c.dmtType, c.fDamage, Pos(ppr), FLOAT3D(0, 0, -1));
  m_pwo->RunTick();
  const BOOL bEnded = ppr->IsDeleted() || ppr->GetCollisionFlags() == 0;
  EXPECT_EQ((bool)bEnded, c.bEnds);
  // An explosion with range damage shows in what it dealt.
  if (c.bEnds && ppr->m_bInflictsRangeDamage) {
    EXPECT_GT(Damage(iDamage).size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShotDown,
    ::testing::Values(ShotDownCase{.strName = "Rocket", .prt = PRT_ROCKET, .dmtType = DMT_BULLET, .fDamage = 5,
                                   .bEnds = true},
                      ShotDownCase{.strName = "RocketNotEnough", .prt = PRT_ROCKET, .dmtType = DMT_BULLET, .fDamage = 4,
                                   .bEnds = false},
                      ShotDownCase{.strName = "Grenade", .prt = PRT_GRENADE, .dmtType = DMT_BULLET, .fDamage = 25,
                                   .bEnds = true},
                      ShotDownCase{.strName = "StonemanLarge", .prt = PRT_STONEMAN_LARGE, .dmtType = DMT_BULLET,
                                   .fDamage = 40, .bEnds = true},
                      ShotDownCase{.strName = "BeastDebris", .prt = PRT_BEAST_DEBRIS, .dmtType = DMT_BULLET,
                                   .fDamage = 1, .bEnds = true},
                      // Health 10000 and not killable: their death changes nothing.
                      ShotDownCase{.strName = "BeastBigProjectile", .prt = PRT_BEAST_BIG, .dmtType = DMT_BULLET,
                                   .fDamage = 20000, .bEnds = false},
                      ShotDownCase{.strName = "BeastGiantProjectile", .prt = PRT_BEAST_GIANT, .dmtType = DMT_BULLET,
                                   .fDamage = 20000, .bEnds = false},
                      ShotDownCase{.strName = "GuffyProjectile", .prt = PRT_GUFFY, .dmtType = DMT_BULLET,
                                   .fDamage = 20000, .bEnds = false},
                      ShotDownCase{.strName = "Laser", .prt = PRT_LASER, .dmtType = DMT_BULLET, .fDamage = 100,
                                   .bEnds = false},
                      // Killable, but only a cannon ball gets through its health.
                      ShotDownCase{.strName = "DemonFireballByBullets", .prt = PRT_DEMON_FIREBALL,
                                   .dmtType = DMT_BULLET, .fDamage = 500, .bEnds = false},
                      ShotDownCase{.strName = "DemonFireballByACannonBall", .prt = PRT_DEMON_FIREBALL,
                                   .dmtType = DMT_CANNONBALL, .fDamage = 1, .bEnds = true}),
    [](const auto &info) { return std::string(info.param.strName); });

// ---- saved in flight

namespace {
// What the projectiles are doing, tick by tick: each one's ID, position and velocity, and what it dealt.
std::vector<std::string> Play(CWorld &wo, INDEX ctTicks) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < ctTicks; i++) {
    const size_t iDamage = _pRecorder->rec_adDamage.size();
    wo.RunTick();
    std::string str;
    wo.ForEachEntity([&](CEntity *pen) {
      auto *ppr = dynamic_cast<CProjectile *>(pen);
      if (ppr == nullptr) return;
      const FLOAT3D &v = pen->GetPlacement().pl_PositionVector, &w = ppr->en_vCurrentTranslationAbsolute;
      const ANGLE3D &a = pen->GetPlacement().pl_OrientationAngle;
      char buf[256];
      snprintf(buf, sizeof(buf), "%u %.6f %.6f %.6f %.5f %.5f %.5f %.6f %.6f %.6f; ", (unsigned)pen->en_ulID, (double)v(1),
               (double)v(2), (double)v(3), (double)a(1), (double)a(2), (double)a(3), (double)w(1), (double)w(2), (double)w(3));
      str += buf;
    });
    for (size_t j = iDamage; j < _pRecorder->rec_adDamage.size(); j++) {
      const CRecordedDamage &rd = _pRecorder->rec_adDamage[j];
      str += "damage " + std::to_string(rd.slTarget) + " " + std::to_string(rd.fAmount) + "; ";
    }
    astr.push_back(str);
  }
  return astr;
}
}  // namespace

TEST_F(ProjectileTest, AProjectileSavedInFlightFliesOnAsTheUnsavedOne) {
  Level(Floor());
  Wall(-40);
  CEntity *penTarget = Target(FLOAT3D(20, 0, -30));
  CEntity *penEnemy = Place("Classes\\ProjectileEnemy.ecl", FLOAT3D(-10, 0, 10));
  static_cast<CEnemyBase *>(penEnemy)->m_penEnemy = penTarget;
  LaunchAt(PRT_ROCKET, FLOAT3D(0, 1, 0), ANGLE3D(20, 0, 0), penEnemy);
  LaunchAt(PRT_GRENADE, FLOAT3D(3, 1, 0), ANGLE3D(0, 10, 0), penEnemy, 25);
  LaunchAt(PRT_BEAST, FLOAT3D(-3, 2, 0), ANGLE3D(-40, 0, 0), penEnemy);
  LaunchAt(PRT_DEMON_FIREBALL, FLOAT3D(-6, 2, 0), ANGLE3D(90, 0, 0), penEnemy);
  LaunchAt(PRT_LARVA_PLASMA, FLOAT3D(6, 1, 0), ANGLE3D(0, 0, 0), penEnemy);
  LaunchAt(PRT_FLAME, FLOAT3D(-8, 1, 0), ANGLE3D(0, 0, 0), penEnemy);
  ASSERT_EQ(static_cast<CEnemyBase *>(penEnemy)->m_penEnemy.ep_pen, penTarget);
  m_pwo->RunTicks(6);
  CTMemoryStream strm = Save();
  const std::vector<std::string> astrOriginal = Play(*m_pwo, 60);

  NewWorld();
  Contents();
  m_pwo->Load_t(strm);
  CTMemoryStream strmAgain = Save();
  EXPECT_EQ(strmAgain.mstrm_aubData, strm.mstrm_aubData);
  const std::vector<std::string> astrLoaded = Play(*m_pwo, 60);
  ASSERT_EQ(astrLoaded.size(), astrOriginal.size());
  for (size_t i = 0; i < astrOriginal.size(); i++) ASSERT_EQ(astrLoaded[i], astrOriginal[i]) << "tick " << i;
}

// ---- lingering after the flight

// A flame lingers its 0.3 s out of collision with its light as it was; a rocket's light goes black.
TEST_F(ProjectileTest, AFlameLingersWithItsLightAsItWasAndThenGoes) {
  Wall(-3);
  CEntityPointer pen = LaunchAt(PRT_FLAME, FLOAT3D(0, 0, 0));
  auto *ppr = static_cast<CProjectile *>(pen.ep_pen);
  INDEX iEnded = -1;
  for (INDEX i = 0; i < 20 && iEnded < 0; i++) {
    m_pwo->RunTick();
    if (ppr->GetCollisionFlags() == 0) iEnded = i;
  }
  ASSERT_GE(iEnded, 0) << "the flame did not reach the wall";
  ASSERT_NE(ppr->GetLightSource(), nullptr);
  EXPECT_EQ(ppr->GetLightSource()->ls_colColor, 0x7F3F0000u);
  EXPECT_VEC_NEAR(ppr->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0), 0);
  // 0.3 s are six ticks.
  m_pwo->RunTicks(5);
  EXPECT_FALSE(pen->IsDeleted());
  m_pwo->RunTicks(2);
  EXPECT_TRUE(pen->IsDeleted());
}

// Fault: a lava bomb lingers 4 s out of collision; left under gravity it would fall through the floor
// it burst on. It stays where it burst.
TEST_F(ProjectileTest, ALavaBombLingersWhereItBurstInsteadOfFallingThroughTheFloor) {
  Level(Floor());
  CEntityPointer pen = LaunchAt(PRT_LAVAMAN_BOMB, FLOAT3D(0, 3, 0));
  auto *ppr = static_cast<CProjectile *>(pen.ep_pen);
  INDEX i = 0;
  for (; i < 40 && ppr->GetCollisionFlags() != 0; i++) m_pwo->RunTick();
  ASSERT_EQ(ppr->GetCollisionFlags(), 0u) << "the bomb did not burst on the floor";
  const FLOAT3D vBurst = Pos(ppr);
  EXPECT_GT(vBurst(2), -0.5f);
  m_pwo->RunTicks(60);
  ASSERT_FALSE(pen->IsDeleted()) << "still within its 4 s";
  EXPECT_VEC_NEAR(Pos(ppr), vBurst, 0);
  m_pwo->RunTicks(30);
  EXPECT_TRUE(pen->IsDeleted());
}

// ---- engine hooks

// ---- the flame streams

namespace {
FLOAT3D Heading(CProjectile *ppr) { return FLOAT3D(ppr->en_vCurrentTranslationAbsolute).Normalize(); }
// The particle calls made while the render ran.
std::vector<CRecordedCall> CallsOf(const std::function<void()> &fnRender) {
  _pRecorder->rec_acParticles.clear();
  fnRender();
  return _pRecorder->rec_acParticles;
}
// The flame sprites the render stored, the buffer emptied first and after.
std::vector<FlameSprite> SpritesOf(const std::function<void()> &fnRender) {
  FlameSpriteCount = 0;
  fnRender();
  std::vector<FlameSprite> afs(FlameSpriteBuffer, FlameSpriteBuffer + FlameSpriteCount);
  FlameSpriteCount = 0;
  return afs;
}
void ExpectSameSprites(const std::vector<FlameSprite> &afs, const std::vector<FlameSprite> &afsExpected) {
  ASSERT_EQ(afs.size(), afsExpected.size());
  for (size_t i = 0; i < afs.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(afs[i].fs_iColumn, afsExpected[i].fs_iColumn);
    EXPECT_EQ(afs[i].fs_iRow, afsExpected[i].fs_iRow);
    EXPECT_EQ(afs[i].fs_vPosition, afsExpected[i].fs_vPosition);
    EXPECT_EQ(afs[i].fs_fSize, afsExpected[i].fs_fSize);
    EXPECT_EQ(afs[i].fs_fAngle, afsExpected[i].fs_fAngle);
    EXPECT_EQ(afs[i].fs_col, afsExpected[i].fs_col);
  }
}
}  // namespace

class FlameStream : public ProjectileTest {
protected:
  CEntity *m_penPlayer = nullptr;
  CPlayerWeapons *m_ppw = nullptr;
  CProjectile *m_apprFlames[3] = {};

  // Three flames of one flamer in flight, the oldest first, linked as the weapons link them.
  void SetUp() override {
    ProjectileTest::SetUp();
    FlameSpriteCount = 0;
    m_penPlayer = Target(FLOAT3D(0, 0, 0));
    m_ppw = static_cast<CPlayerWeapons *>(Create("Classes\\PlayerWeapons.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0))));
    m_ppw->m_penPlayer = m_penPlayer;
    m_ppw->m_tmFlamerStartTime = 0.5f;
    m_ppw->m_tmFlamerStopTime = 1e9f;
    m_pwo->RunTicks(10);
    CProjectile *pprNewer = nullptr;
    for (CProjectile *&ppr : m_apprFlames) {
      ppr = Launch(PRT_FLAME, m_penPlayer, CPlacement3D(FLOAT3D(0, 1.5f, 0), ANGLE3D(0, 0, 0)));
      if (pprNewer != nullptr) pprNewer->m_penFlameLink = ppr;
      ppr->m_penFlameLink = m_ppw;
      pprNewer = ppr;
      m_pwo->RunTick();
    }
  }
  void TearDown() override {
    FlameSpriteCount = 0;
    ProjectileTest::TearDown();
  }
  std::vector<CRecordedCall> Drawn(CProjectile *ppr) {
    return CallsOf([ppr] { ppr->RenderParticles(); });
  }
  std::vector<FlameSprite> Stored(CProjectile *ppr) {
    return SpritesOf([ppr] { ppr->RenderParticles(); });
  }
};

// Each piece runs from one flame to the next newer; the one before the newest reaches for the nozzle's
// front, and the newest stores the piece at the nozzle and draws the nozzle's own flame. The pieces only
// store their sprites (the viewer-local pass draws them): each stores what the stream's renderer stores
// for its two ends, the older end's direction, the two ages and the flame's ID.
TEST_F(FlameStream, EachFlameDrawsItsPieceOfTheStreamToTheNozzle) {
  CPlacement3D plNozzle, plFront;
  m_ppw->GetFlamerSourcePlacement(plNozzle, plFront);
  FLOAT3D vNozzle;
  AnglesToDirectionVector(plNozzle.pl_OrientationAngle, vNozzle);
  CProjectile *pprOld = m_apprFlames[0], *pprMid = m_apprFlames[1], *pprNew = m_apprFlames[2];
  const FLOAT3D vUnused(0, 0, 0);

  EXPECT_TRUE(Drawn(pprOld).empty());
  std::vector<FlameSprite> afs = Stored(pprOld);
  ASSERT_GE(afs.size(), 5u);
  ExpectSameSprites(afs, SpritesOf([&] {
    Particles_FlameThrower(pprOld->GetLerpedPlacement(), pprMid->GetLerpedPlacement(), Heading(pprOld), vUnused,
                           pprOld->Age(), pprMid->Age(), (INDEX)pprOld->en_ulID, FALSE);
  }));
  // The sprite at the older flame's age stands at that flame, moved by its wander and rise.
  const FLOAT fOld = pprOld->Age();
  EXPECT_VEC_NEAR(afs[0].fs_vPosition,
                  pprOld->GetLerpedPlacement().pl_PositionVector +
                      vl::particles::RandomPosition((INDEX)pprOld->en_ulID) * fOld + FLOAT3D(0, 2 * fOld * fOld * fOld, 0),
                  1e-4f);

  EXPECT_TRUE(Drawn(pprMid).empty());
  ExpectSameSprites(Stored(pprMid), SpritesOf([&] {
    Particles_FlameThrower(pprMid->GetLerpedPlacement(), plFront, Heading(pprMid), vUnused, pprMid->Age(), 0.05f,
                           (INDEX)pprMid->en_ulID, FALSE);
  }));

  // The newest flame's own nozzle flame burns at full strength long after the trigger went down.
  m_ppw->m_tmFlamerStartTime = -5.0f;
  const std::vector<CRecordedCall> ac = Drawn(pprNew);
  ExpectSameCalls(ac, CallsOf([&] { Particles_FlameThrowerStart(plNozzle, -5.0f, 1e9f); }));
  ASSERT_EQ(ac.size(), 67u);
  EXPECT_EQ(ac.front().strText, CTString(texLavaTrailSmoke.GetName()));
  EXPECT_EQ(ac.back().afArgs, std::vector<FLOAT>{64});
  afs = Stored(pprNew);
  ExpectSameSprites(afs, SpritesOf([&] {
    Particles_FlameThrower(plFront, plNozzle, vNozzle, vUnused, 0.05f, 0.0f, (INDEX)pprNew->en_ulID, TRUE);
  }));
  // From 0.05 s down to the nozzle, in six steps of 0.01 s.
  ASSERT_EQ(afs.size(), 6u);
  EXPECT_VEC_NEAR(afs[0].fs_vPosition,
                  plFront.pl_PositionVector + vl::particles::RandomPosition((INDEX)pprNew->en_ulID) * 0.05f +
                      FLOAT3D(0, 2 * 0.05f * 0.05f * 0.05f, 0),
                  1e-4f);
  EXPECT_VEC_NEAR(afs[5].fs_vPosition, plNozzle.pl_PositionVector, 1e-3f);
}

// The pieces at the nozzle are stored and drawn only while the player lives; the older pieces go on.
TEST_F(FlameStream, ADeadPlayersNozzleDrawsNothing) {
  m_penPlayer->SetFlags(m_penPlayer->GetFlags() & ~ENF_ALIVE);
  EXPECT_FALSE(Stored(m_apprFlames[0]).empty());
  EXPECT_TRUE(Stored(m_apprFlames[1]).empty());
  EXPECT_TRUE(Stored(m_apprFlames[2]).empty());
  EXPECT_TRUE(Drawn(m_apprFlames[2]).empty());
}

// A piece exists only while both its ends do; a link of another class draws nothing.
TEST_F(FlameStream, APieceWhoseNewerEndIsGoneOrNoFlameDrawsNothing) {
  m_apprFlames[1]->Destroy();
  EXPECT_TRUE(Stored(m_apprFlames[0]).empty());
  m_apprFlames[2]->m_penFlameLink = m_penPlayer;
  EXPECT_TRUE(Stored(m_apprFlames[2]).empty());
  EXPECT_TRUE(Drawn(m_apprFlames[2]).empty());
  m_apprFlames[2]->m_penFlameLink = nullptr;
  EXPECT_TRUE(Stored(m_apprFlames[2]).empty());
  EXPECT_TRUE(Drawn(m_apprFlames[2]).empty());
}

// A shooter's flames draw from flame to flame and the newest to the shooter as it stands: ten squares of
// the flame texture each, the newest one's first square on the shooter itself (age 0 there).
TEST_F(ProjectileTest, AShootersFlameDrawsToTheNextFlameOrTheShooter) {
  CEntity *penShooter = Place("Classes\\TestShooter.ecl", FLOAT3D(0, 0, 5));
  m_pwo->RunTicks(4);
  CProjectile *pprOld = Launch(PRT_SHOOTER_FLAME, penShooter, CPlacement3D(FLOAT3D(0, 1, 3), ANGLE3D(0, 0, 0)));
  m_pwo->RunTick();
  CProjectile *pprNew = Launch(PRT_SHOOTER_FLAME, penShooter, CPlacement3D(FLOAT3D(0, 1, 3), ANGLE3D(0, 0, 0)));
  pprOld->m_penFlameLink = pprNew;
  pprNew->m_penFlameLink = penShooter;
  m_pwo->RunTick();
  std::vector<CRecordedCall> ac = CallsOf([&] { pprOld->RenderParticles(); });
  ASSERT_EQ(ac.size(), 13u);
  EXPECT_EQ(ac.front().strCall, CTString("Particle_PrepareTexture"));
  EXPECT_EQ(ac.front().strText, CTString(texFlameThrower02.GetName()));
  EXPECT_EQ(ac.back().afArgs, std::vector<FLOAT>{10});
  ExpectSameCalls(ac, CallsOf([&] {
    Particles_ShooterFlame(pprOld->GetLerpedPlacement(), pprNew->GetLerpedPlacement(), pprOld->Age(), pprNew->Age());
  }));
  ac = CallsOf([&] { pprNew->RenderParticles(); });
  ExpectSameCalls(ac, CallsOf([&] {
    Particles_ShooterFlame(pprNew->GetLerpedPlacement(), penShooter->GetPlacement(), pprNew->Age(), 0.0f);
  }));
  ASSERT_EQ(ac.size(), 13u);
  EXPECT_EQ(ac[2].strCall, CTString("Particle_RenderSquare"));
  EXPECT_EQ(FLOAT3D(ac[2].afArgs[0], ac[2].afArgs[1], ac[2].afArgs[2]), penShooter->GetPlacement().pl_PositionVector);
  pprNew->Destroy();
  EXPECT_TRUE(CallsOf([&] { pprOld->RenderParticles(); }).empty());
}

TEST_F(ProjectileTest, AModelIsHiddenUntilItsInvisibleTimeHasPassed) {
  m_pwo->RunTicks(10);
  CProjectile *ppr = LaunchAt(PRT_ROCKET, Apart());
  CProjectile *pprShown = LaunchAt(PRT_CATMAN, Apart());
  struct Case {
    INDEX iTick;
    FLOAT fLerp;
    COLOR colRocket, colCatman;
  } const ac[] = {
      {.iTick = 10, .fLerp = 0.5f, .colRocket = 0, .colCatman = 0},
      {.iTick = 10, .fLerp = 1.0f, .colRocket = 0, .colCatman = 0xFFFFFFFF},
      {.iTick = 11, .fLerp = 0.5f, .colRocket = 0, .colCatman = 0xFFFFFFFF},
      {.iTick = 12, .fLerp = 0.5f, .colRocket = 0xFFFFFFFF, .colCatman = 0xFFFFFFFF},
  };
  for (const Case &c : ac) {
    _pTimer->tm_iTick = c.iTick;
    _pTimer->tm_fLerpFactor = c.fLerp;
    FLOAT3D vLight(0, -1, 0);
    COLOR colLight = 0, colAmbient = 0;
    ppr->AdjustShadingParameters(vLight, colLight, colAmbient);
    pprShown->AdjustShadingParameters(vLight, colLight, colAmbient);
    EXPECT_EQ(ppr->GetModelObject()->GetModelColor(), c.colRocket) << c.iTick << " " << c.fLerp;
    EXPECT_EQ(pprShown->GetModelObject()->GetModelColor(), c.colCatman) << c.iTick << " " << c.fLerp;
  }
  _pTimer->tm_fLerpFactor = 1.0f;
}

TEST_F(ProjectileTest, TheSyncDumpNamesTheKindAndTheLauncher) {
  CEntity *penLauncher = Target(FLOAT3D(1, 2, 3));
  CProjectile *ppr = Launch(PRT_WOMAN, penLauncher, CPlacement3D(Apart(), ANGLE3D(0, 0, 0)));
  CProjectile *pprAlone = LaunchAt(PRT_WOMAN, Apart());
  CTMemoryStream strm;
  ppr->DumpSync_t(strm, 0);
  pprAlone->DumpSync_t(strm, 0);
  const std::string str(strm.mstrm_aubData.begin(), strm.mstrm_aubData.end());
  char strLauncher[96];
  snprintf(strLauncher, sizeof(strLauncher), "projectile type: 15\nlauncher:id:%05u 'Placed 1'(CProjectileTarget) (1, 2, 3)\n",
           (unsigned)penLauncher->en_ulID);
  EXPECT_NE(str.find(strLauncher), std::string::npos) << str;
  EXPECT_NE(str.find("projectile type: 15\nlauncher:<none>\n"), std::string::npos) << str;
}
