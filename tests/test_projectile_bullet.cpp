// The hit-scan bullet as its shooters use it: aimed and spread from one base, cast through what lets
// bullets through (at most ten casts, each passage damaging its brush), splashing on water from above and
// from below, ending on the first solid polygon, body or model with the mark each leaves, the blood on the
// wall behind a body, and the tracer.
#include "ProjectileHarness.h"
#include <Vorlund/Projectiles/Bullet.h>
#include <cmath>

namespace {

class BulletTest : public ProjectileTest {
protected:
  CEntity *m_penShooter = nullptr;

  void SetUp() override {
    ProjectileTest::SetUp();
    m_penShooter = Target(FLOAT3D(0, 0, 20));
  }
  // A bullet at the muzzle, started as a shooter starts it.
  CBullet *Bullet(const FLOAT3D &vPos, const ANGLE3D &aDir = ANGLE3D(0, 0, 0), FLOAT fDamage = 10.0f) {
    auto *pbu = static_cast<CBullet *>(Create("Classes\\Bullet.ecl", CPlacement3D(vPos, aDir)));
    EBulletInit eInit;
    eInit.penOwner = m_penShooter;
    eInit.fDamage = fDamage;
    pbu->Initialize(eInit);
    return pbu;
  }
  // One shot as the weapons fire it: aimed along the heading, launched, gone.
  void Shoot(const FLOAT3D &vPos, const ANGLE3D &aDir = ANGLE3D(0, 0, 0), FLOAT fRange = 100.0f, BOOL bSound = TRUE) {
    CBullet *pbu = Bullet(vPos, aDir);
    pbu->CalcTarget(fRange);
    pbu->LaunchBullet(bSound, FALSE, TRUE);
    pbu->DestroyBullet();
  }
  // A brush entity of its own across z at zFace (its face toward +z), with the level lines given.
  CEntity *Pane(FLOAT zFace, const char *strFlags = "", FLOAT fThickness = 0.1f) {
    char str[256];
    snprintf(str, sizeof(str), "  box (-5, -5, %g)-(5, 5, %g) %s\n", (double)(zFace - fThickness), (double)zFace, strFlags);
    return Place("Classes\\TestPhysicsBrush.ecl", FLOAT3D(0, 0, 0), str);
  }
};

}  // namespace

// A second aim replaces the base; spreads always start from the base, and zero spreads leave it as it is
// though they still draw their numbers.
TEST_F(BulletTest, AimsAndSpreadsStartFromTheBase) {
  CBullet *pbu = Bullet(FLOAT3D(1, 2, 3), ANGLE3D(90, 0, 0));
  pbu->CalcTarget(10);
  EXPECT_VEC_NEAR(pbu->m_vTarget, FLOAT3D(-9, 2, 3), 1e-4f);
  EXPECT_VEC_NEAR(pbu->m_vTargetBase, pbu->m_vTarget, 0);
  pbu->CalcTarget(Target(FLOAT3D(1, 2, -7)), 20);
  EXPECT_VEC_NEAR(pbu->m_vTarget, FLOAT3D(1, 2, -17), 1e-4f);
  EXPECT_VEC_NEAR(pbu->m_vTargetBase, pbu->m_vTarget, 0);

  const ULONG ulSeed = pbu->en_ulRandomSeed;
  pbu->CalcJitterTarget(0);
  pbu->CalcJitterTargetFixed(0, 0, 0);
  EXPECT_EQ(pbu->m_vTarget, pbu->m_vTargetBase);
  EXPECT_NE(pbu->en_ulRandomSeed, ulSeed) << "five numbers drawn";
  for (INDEX i = 0; i < 50; i++) {
    pbu->CalcJitterTarget(3);
    EXPECT_LE((pbu->m_vTarget - pbu->m_vTargetBase).Length(), 3.0001f);
    // Along the bullet's right (world -z, heading 90) and up axes, the jitter a square around the offset.
    pbu->CalcJitterTargetFixed(2, 1, 0.5f);
    const FLOAT3D vOff = pbu->m_vTarget - pbu->m_vTargetBase;
    EXPECT_NEAR(vOff(1), 0, 1e-4f);
    EXPECT_GE(-vOff(3), 1.5f - 1e-4f);
    EXPECT_LE(-vOff(3), 2.5f + 1e-4f);
    EXPECT_GE(vOff(2), 0.5f - 1e-4f);
    EXPECT_LE(vOff(2), 1.5f + 1e-4f);
  }
  pbu->DestroyBullet();
}

// Panes that let bullets through (portals, shot-through grates) are each damaged as the ray passes them;
// the tenth cast is the last, whatever it met.
TEST_F(BulletTest, PassesThroughFlaggedPolygonsForAtMostTenCasts) {
  std::vector<CEntity *> apenPanes;
  for (INDEX i = 0; i < 12; i++) apenPanes.push_back(Pane(-2.0f * (FLOAT)i, i % 2 ? "flags 0x800" : "flags 0x10"));
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  const size_t iMark = ConsoleMark();
  Shoot(FLOAT3D(0, 0, 5));
  for (INDEX i = 0; i < 12; i++) {
    const std::vector<CRecordedDamage> ard = Damage(iDamage, apenPanes[(size_t)i]);
    ASSERT_EQ(ard.size(), i < 10 ? 1u : 0u) << "pane " << i;
    if (i < 10) {
      EXPECT_EQ(ard[0].dmtType, DMT_BULLET);
      EXPECT_FLOAT_EQ(ard[0].fAmount, 10.0f);
      EXPECT_EQ(ard[0].slInflictor, (SLONG)m_penShooter->en_ulID);
    }
  }
  // What lets bullets through is not marked.
  EXPECT_TRUE(Effects(iMark).empty());
}

// A solid polygon stops the bullet and takes its stain, with its hit sound or without; the brush behind
// it is not reached.
TEST_F(BulletTest, ASolidPolygonStopsItWithAStain) {
  CEntity *penWall = Pane(0, "surface 9");
  CEntity *penBehind = Pane(-5);
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  const size_t iMark = ConsoleMark();
  Shoot(FLOAT3D(0, 0, 5));
  Shoot(FLOAT3D(0, 0, 5), ANGLE3D(0, 0, 0), 100, FALSE);
  EXPECT_EQ(Damage(iDamage, penWall).size(), 2u);
  EXPECT_TRUE(Damage(iDamage, penBehind).empty());
  const std::vector<SeenEffect> ase = Effects(iMark);
  EXPECT_EQ(Types(ase), (std::vector<INDEX>{BEF_BULLETSTAINSAND, BEF_BULLETSTAINSANDNOSOUND}));
  ASSERT_EQ(ase.size(), 2u);
  // Just in front of the hit, marking the face it hit.
  EXPECT_VEC_NEAR(ase[0].se_vPos, FLOAT3D(0, 0, 0.1f), 1e-4f);
  EXPECT_VEC_NEAR(ase[0].se_vNormal, FLOAT3D(0, 0, 1), 1e-5f);
}

// A pool whose surface is a thin slab of water polygons that let bullets through: from above the surface
// splashes and the floor under water is hit under water; from below the surface splashes too, its normal
// turned over.
TEST_F(BulletTest, WaterSplashesFromAboveAndFromBelow) {
  Place("Classes\\TestPhysicsBrush.ecl", FLOAT3D(0, 0, 0),
        "  box (-10, -0.05, -10)-(10, 0, 10) surface 12 flags 0x30\n"
        "  box (-10, -11, -10)-(10, -10, 10)\n"
        "  sector (-10, -10, -10)-(10, 20, 10)\n"
        "  sector (-10, -10, -10)-(10, -0.025, 10) content 1\n");
  size_t iMark = ConsoleMark();
  Shoot(FLOAT3D(0, 5, 0), ANGLE3D(0, -90, 0));
  std::vector<SeenEffect> ase = Effects(iMark);
  EXPECT_EQ(Types(ase), (std::vector<INDEX>{BEF_BULLETSTAINWATER, BEF_BULLETSTAINUNDERWATER}));
  ASSERT_EQ(ase.size(), 2u);
  EXPECT_VEC_NEAR(ase[0].se_vNormal, FLOAT3D(0, 1, 0), 1e-5f);
  EXPECT_NEAR(ase[1].se_vPos(2), -9.9f, 1e-4f);

  iMark = ConsoleMark();
  Shoot(FLOAT3D(0, -5, 0), ANGLE3D(0, 90, 0));
  ase = Effects(iMark);
  EXPECT_EQ(Types(ase), (std::vector<INDEX>{BEF_BULLETSTAINWATER}));
  ASSERT_EQ(ase.size(), 1u);
  EXPECT_VEC_NEAR(ase[0].se_vNormal, FLOAT3D(0, 1, 0), 1e-5f);  // the surface's downward face, turned over
}

// The body is damaged once and stops the bullet; the wall behind it takes no damage but its blood, which
// learns the wall's normal and the way from the body to it. Without a wall there is no blood.
TEST_F(BulletTest, BloodGoesOnTheWallBehindABody) {
  struct Case {
    const char *strClass;
    BOOL bWall;
    COLOR colBlood;  // 0: no blood
  } const ac[] = {{"Classes\\ProjectileTarget.ecl", TRUE, 0xFA1414FF},
                  {"Classes\\TestBeast.ecl", TRUE, 0x00FA00FF},
                  {"Classes\\ProjectileTarget.ecl", FALSE, 0}};
  for (const Case &c : ac) {
    NewWorld();
    Contents();
    m_penShooter = Target(FLOAT3D(0, 0, 20));
    CEntity *penBody = Place(c.strClass, FLOAT3D(0, -1, 0), "  \"Body type\" = 1\n  \"Health\" = 100000\n");
    CEntity *penWall = c.bWall ? Pane(-3) : nullptr;
    const size_t iDamage = _pRecorder->rec_adDamage.size();
    const size_t iMark = ConsoleMark();
    // Half the shots spill, by the bullet's own numbers: twenty make it sure.
    for (INDEX i = 0; i < 20; i++) Shoot(FLOAT3D(0, 0, 5));
    EXPECT_EQ(Damage(iDamage, penBody).size(), 20u) << c.strClass;
    if (penWall != nullptr) {
      EXPECT_TRUE(Damage(iDamage, penWall).empty());
    }
    const std::vector<SeenEffect> ase = Effects(iMark);
    if (c.colBlood == 0) {
      EXPECT_TRUE(ase.empty());
      continue;
    }
    ASSERT_GT(ase.size(), 0u);
    EXPECT_LT(ase.size(), 20u);
    for (const SeenEffect &se : ase) {
      EXPECT_EQ(se.se_iType, BEF_BLOODSPILL);
      EXPECT_EQ(se.se_ulColor, c.colBlood);
      EXPECT_VEC_NEAR(se.se_vNormal, FLOAT3D(0, 0, 1), 1e-5f);
      EXPECT_NEAR(se.se_vPos(3), -2.9f, 1e-3f) << "on the wall";
    }
  }
}

// A model that is no body of flesh stops the bullet, is damaged and shows nothing.
TEST_F(BulletTest, AModelOfOtherStuffStopsItWithoutAMark) {
  CEntity *penRock = Place("Classes\\ProjectileTarget.ecl", FLOAT3D(0, -1, 0), "  \"Body type\" = 3\n");
  CEntity *penPlain = Place("Classes\\ProjectileTarget.ecl", FLOAT3D(0, -1, -3));
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  const size_t iMark = ConsoleMark();
  Shoot(FLOAT3D(0, 0, 5));
  EXPECT_EQ(Damage(iDamage, penRock).size(), 1u);
  EXPECT_TRUE(Damage(iDamage, penPlain).empty());
  EXPECT_TRUE(Effects(iMark).empty());
  penRock->Destroy();
  Shoot(FLOAT3D(0, 0, 5));
  EXPECT_EQ(Damage(iDamage, penPlain).size(), 1u) << "without a body record too";
  EXPECT_TRUE(Effects(iMark).empty());
}

// The tracer: nothing for a hit closer than a unit, the whole way when it is short, twenty units at
// random along a long one.
TEST_F(BulletTest, TheTrailIsAtMostTwentyUnitsOfTheWay) {
  struct Case {
    FLOAT fWall;  // distance to the wall
    FLOAT fTrail; // 0: no trail
  } const ac[] = {
      {.fWall = 0.5f, .fTrail = 0},
      {.fWall = 15, .fTrail = 15},
      {.fWall = 100, .fTrail = 20},
  };
  for (const Case &c : ac) {
    NewWorld();
    Contents();
    m_penShooter = Target(FLOAT3D(0, 0, 20));
    Pane(-c.fWall);
    const size_t iMark = ConsoleMark();
    CBullet *pbu = Bullet(FLOAT3D(0, 0, 0));
    pbu->CalcTarget(200);
    pbu->LaunchBullet(FALSE, TRUE, TRUE);
    pbu->DestroyBullet();
    std::vector<SeenEffect> ase = Effects(iMark);
    std::erase_if(ase, [](const SeenEffect &se) { return se.se_iType != BEF_BULLETTRAIL; });
    if (c.fTrail == 0) {
      EXPECT_TRUE(ase.empty()) << c.fWall;
      continue;
    }
    ASSERT_EQ(ase.size(), 1u) << c.fWall;
    EXPECT_NEAR(ase[0].se_vStretch(2), c.fTrail, 1e-3f);
    EXPECT_VEC_NEAR(ase[0].se_vNormal, FLOAT3D(0, 0, -1), 1e-5f);
    // Placed a tenth of a unit back from where it starts; it ends no later than the hit.
    const FLOAT fStart = 0.1f - ase[0].se_vPos(3);
    EXPECT_GE(fStart, -1e-4f);
    EXPECT_LE(fStart + c.fTrail, c.fWall + 1e-3f);
    if (c.fTrail == c.fWall) {
      EXPECT_NEAR(fStart, 0, 1e-4f);
    }
    // The colour is pale and partly see-through.
    EXPECT_GE(ase[0].se_ulColor & 0xFF, 32u);
    EXPECT_LT(ase[0].se_ulColor & 0xFF, 160u);
  }
}

// The hit point of an earlier launch or a hit at the world's origin do not decide whether this launch met
// something: a hit at the origin is a hit, and a miss after a hit draws its trail toward the aim.
TEST_F(BulletTest, AHitAtTheOriginIsAHitAndAMissAfterAHitIsAMiss) {
  CEntity *penWall = Place("Classes\\TestPhysicsBrush.ecl", FLOAT3D(0, 0, 0), "  box (-5, -5, -1)-(5, 5, 0)\n");
  CBullet *pbu = Bullet(FLOAT3D(0, 0, 5));
  pbu->CalcTarget(50);
  size_t iMark = ConsoleMark();
  pbu->LaunchBullet(FALSE, TRUE, TRUE);
  EXPECT_TRUE(pbu->m_bLaunchHit);
  EXPECT_EQ(pbu->m_vHitPoint, FLOAT3D(0, 0, 0));
  std::vector<SeenEffect> ase = Effects(iMark);
  std::erase_if(ase, [](const SeenEffect &se) { return se.se_iType != BEF_BULLETTRAIL; });
  ASSERT_EQ(ase.size(), 1u);
  EXPECT_NEAR(ase[0].se_vStretch(2), 5.0f, 1e-4f) << "to the hit at the origin, not to the aim";

  penWall->Destroy();
  m_pwo->RunTick();
  iMark = ConsoleMark();
  pbu->LaunchBullet(FALSE, TRUE, TRUE);
  EXPECT_FALSE(pbu->m_bLaunchHit);
  EXPECT_EQ(pbu->m_vHitPoint, FLOAT3D(0, 0, 0)) << "kept for its readers";
  ase = Effects(iMark);
  ASSERT_EQ(ase.size(), 1u);
  EXPECT_NEAR(ase[0].se_vStretch(2), 20.0f, 1e-4f) << "toward the aim fifty units away";
  pbu->DestroyBullet();
}

// The owner's damage power-up multiplies the damage; the owner itself is never hit; the bullet is gone
// once destroyed, within its shooter's call.
TEST_F(BulletTest, TheOwnersMultiplierAndNoHitOnTheOwner) {
  CPlayer *ppl = Join(FLOAT3D(0, 0, 0));
  ppl->m_tmValkorDamage = (FLOAT)_pTimer->CurrentTick() + 10.0f;
  m_penShooter = ppl;
  CEntity *penTarget = Target(FLOAT3D(0, 0, -5));
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  CBullet *pbu = Bullet(FLOAT3D(0, 1, 0));
  const ULONG ulID = pbu->en_ulID;
  pbu->CalcTarget(20);
  pbu->LaunchBullet(TRUE, FALSE, TRUE);
  pbu->DestroyBullet();
  const std::vector<CRecordedDamage> ard = Damage(iDamage);
  ASSERT_EQ(ard.size(), 1u);
  EXPECT_EQ(ard[0].slTarget, (SLONG)penTarget->en_ulID);
  EXPECT_FLOAT_EQ(ard[0].fAmount, 40.0f);
  EXPECT_EQ(ard[0].slFrom, (SLONG)ulID);
  m_pwo->RunTick();
  EXPECT_FALSE(IsInWorld(ulID));
}

// The precache prepares the effects a bullet may spawn, in order.
TEST_F(BulletTest, ThePrecacheLoadsTheEffectsOfItsMarks) {
  CDLLEntityClass *pdec = _pClassLibrary->LoadClass_t(CTFileName("Classes\\Bullet.ecl"));
  _pRecorder->rec_apPrecaches.clear();
  pdec->dec_OnPrecache(pdec, 0);
  std::vector<INDEX> aiKinds;
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
    if (rp.strClass == "CBullet" && rp.strKind == "Class") aiKinds.push_back(rp.iUser);
  }
  EXPECT_EQ(aiKinds, (std::vector<INDEX>{30, 31, 38, 32, 34, 35, 39, 36, 10, 20}));
}

// A thick ray meets a body that only its radius reaches, wherever the body stands against the columns
// of the engine's grid: beside the ray's own column or across a column's edge.
TEST_F(BulletTest, AThickRayMeetsABodyJustWithinItsRadiusAnywhere) {
  Place("Classes\\TestPhysicsBrush.ecl", FLOAT3D(0, 0, 0), "  box (-100, -11, -100)-(100, -10, 100)\n");
  std::vector<CEntity *> apen;
  for (INDEX i = 0; i < 40; i++) apen.push_back(Target(FLOAT3D(-60.0f + 3.07f * (FLOAT)i, 0, -20)));
  for (CEntity *pen : apen) {
    const FLOAT fX = pen->GetPlacement().pl_PositionVector(1);
    for (FLOAT fSide : {-1.0f, 1.0f}) {
      // The body is 1 m wide; the ray passes 1.05 m from its middle, within its radius of 0.6.
      CCastRay cr(m_penShooter, FLOAT3D(fX + fSide * 1.05f, 1, 30), FLOAT3D(fX + fSide * 1.05f, 1, -60));
      cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
      cr.cr_fTestR = 0.6f;
      m_pwo->CastRay(cr);
      EXPECT_EQ(cr.cr_penHit, pen) << fX << " " << fSide;
    }
  }
}
