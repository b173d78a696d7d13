// How projectiles fly and end: the grace toward the launcher, which contacts count (same kind, twisters),
// the rebounding flight, the sliding flight that slows down, shots that can and cannot be shot down, a
// projectile saved in flight and loaded, and the engine hooks (shading, the sync dump).
#include "ProjectileHarness.h"
#include <cmath>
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
  if (c.bEnds && ppr->m_bInflictsRangeDamage) EXPECT_GT(Damage(iDamage).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShotDown,
    ::testing::Values(ShotDownCase{"Rocket", PRT_ROCKET, DMT_BULLET, 5, true},
                      ShotDownCase{"RocketNotEnough", PRT_ROCKET, DMT_BULLET, 4, false},
                      ShotDownCase{"Grenade", PRT_GRENADE, DMT_BULLET, 25, true},
                      ShotDownCase{"StonemanLarge", PRT_STONEMAN_LARGE, DMT_BULLET, 40, true},
                      ShotDownCase{"BeastDebris", PRT_BEAST_DEBRIS, DMT_BULLET, 1, true},
                      // Health 10000 and not killable: their death changes nothing.
                      ShotDownCase{"BeastBigProjectile", PRT_BEAST_BIG, DMT_BULLET, 20000, false},
                      ShotDownCase{"BeastGiantProjectile", PRT_BEAST_GIANT, DMT_BULLET, 20000, false},
                      ShotDownCase{"GuffyProjectile", PRT_GUFFY, DMT_BULLET, 20000, false},
                      ShotDownCase{"Laser", PRT_LASER, DMT_BULLET, 100, false},
                      // Killable, but only a cannon ball gets through its health.
                      ShotDownCase{"DemonFireballByBullets", PRT_DEMON_FIREBALL, DMT_BULLET, 500, false},
                      ShotDownCase{"DemonFireballByACannonBall", PRT_DEMON_FIREBALL, DMT_CANNONBALL, 1, true}),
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

// ---- engine hooks

TEST_F(ProjectileTest, AModelIsHiddenUntilItsInvisibleTimeHasPassed) {
  m_pwo->RunTicks(10);
  CProjectile *ppr = LaunchAt(PRT_ROCKET, Apart());
  CProjectile *pprShown = LaunchAt(PRT_CATMAN, Apart());
  struct Case {
    INDEX iTick;
    FLOAT fLerp;
    COLOR colRocket, colCatman;
  } const ac[] = {{10, 0.5f, 0, 0}, {10, 1.0f, 0, 0xFFFFFFFF}, {11, 0.5f, 0, 0xFFFFFFFF}, {12, 0.5f, 0xFFFFFFFF, 0xFFFFFFFF}};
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
