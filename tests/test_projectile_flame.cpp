// The burning flame on what burns: its quarter-second damage, nothing until it is fed, its strength when
// fed and its cap, its end 7.5 s after the last feeding, in water, on a stop and with what it burns on;
// on a brush its spot on the polygon; its particles.
#include "ParticleHarness.h"
#include "ProjectileHarness.h"
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Projectiles/Flame.h>
#include <functional>

namespace {

class FlameTest : public ProjectileTest {
protected:
  CEntity *m_penOwner = nullptr;
  void SetUp() override {
    ProjectileTest::SetUp();
    m_penOwner = Target(FLOAT3D(0, 0, 40));
  }
  // A flame set on an entity as the common spawner sets one: at a model's position, else at the point.
  CFlame *Ignite(CEntity *penBurning, const FLOAT3D &vPoint) {
    const RenderType rt = penBurning->GetRenderType();
    const FLOAT3D vPos = rt == RT_MODEL ? penBurning->GetPlacement().pl_PositionVector : vPoint;
    auto *pfl = static_cast<CFlame *>(Create("Classes\\BurningFlame.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0))));
    EFlame eFlame;
    eFlame.penOwner = m_penOwner;
    eFlame.penAttach = penBurning;
    pfl->Initialize(eFlame);
    return pfl;
  }
  void Feed(CFlame *pfl) {
    EFlame eFlame;
    eFlame.penOwner = m_penOwner;
    eFlame.penAttach = pfl->m_penAttach;
    pfl->SendEvent(eFlame);
  }
  void Ticks(INDEX ct) {
    for (INDEX i = 0; i < ct; i++) m_pwo->RunTick();
  }
  std::vector<FLOAT> Burns(size_t iFrom, const CEntity *pen) const {
    std::vector<FLOAT> af;
    for (const CRecordedDamage &rd : Damage(iFrom, pen)) {
      if (rd.dmtType == DMT_BURNING) af.push_back(rd.fAmount);
    }
    return af;
  }
  // The particle calls a renderer makes.
  static std::vector<CRecordedCall> DrawnBy(const std::function<void()> &fnRender) {
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    fnRender();
    return std::vector<CRecordedCall>(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom,
                                      _pRecorder->rec_acParticles.end());
  }
  static std::vector<CRecordedCall> Squares(const std::vector<CRecordedCall> &ac) {
    std::vector<CRecordedCall> acSquares;
    for (const CRecordedCall &c : ac) {
      if (c.strCall == CTString("Particle_RenderSquare")) acSquares.push_back(c);
    }
    return acSquares;
  }
};

}  // namespace

// A new flame has no strength: it burns for nothing, once at once and every quarter second after, until
// it is fed; fed at once its strength is 30, and each quarter second deals 30 / 7.5 x 0.25 = 1.
TEST_F(FlameTest, ItHurtsOnlyOnceFedAndEveryQuarterSecond) {
  CEntity *penBurning = Target(FLOAT3D(0, 0, 0), "  \"Health\" = 1000\n");
  const size_t iMark = _pRecorder->rec_adDamage.size();
  CFlame *pfl = Ignite(penBurning, FLOAT3D(0, 0, 0));
  EXPECT_EQ(pfl->GetParent(), penBurning);
  EXPECT_EQ(Burns(iMark, penBurning), (std::vector<FLOAT>{0.0f})) << "the first quarter's damage comes at once";
  Ticks(4);
  EXPECT_EQ(Burns(iMark, penBurning).size(), 1u);
  Ticks(1);
  EXPECT_EQ(Burns(iMark, penBurning), (std::vector<FLOAT>{0.0f, 0.0f}));
  Feed(pfl);
  Ticks(1);
  EXPECT_FLOAT_EQ(pfl->m_fStrength, 30.0f);
  EXPECT_FLOAT_EQ(pfl->m_fStrengthFactor, 1.0f);
  const size_t iFed = _pRecorder->rec_adDamage.size();
  Ticks(10);
  const std::vector<FLOAT> af = Burns(iFed, penBurning);
  ASSERT_EQ(af.size(), 2u);
  for (FLOAT f : af) EXPECT_NEAR(f, 1.0f, 1e-5f);
  EXPECT_NEAR(pfl->m_fTotalDamage, 2.0f, 1e-5f);
}

// Fed again 1 s after a feeding that left it at factor 1: 30 + 6.5 / 0.25 = 56; fed on and on, never
// above 80.
TEST_F(FlameTest, FeedingStrengthensItUpToTheCap) {
  CEntity *penBurning = Target(FLOAT3D(0, 0, 0), "  \"Health\" = 100000\n");
  CFlame *pfl = Ignite(penBurning, FLOAT3D(0, 0, 0));
  Feed(pfl);
  Ticks(1);
  const FLOAT tmFed = pfl->m_tmLastIgnition;
  Ticks(20);
  Feed(pfl);
  Ticks(1);
  const INDEX ctTicks = (INDEX)std::lround((pfl->m_tmLastIgnition - tmFed) / CTimer::TickQuantum);
  const FLOAT fExpected = 30.0f + (7.5f - (FLOAT)ctTicks * (FLOAT)CTimer::TickQuantum) / 0.25f;
  EXPECT_NEAR(pfl->m_fStrength, fExpected, 1e-3f);
  EXPECT_NEAR(pfl->m_fStrengthFactor, fExpected / 30.0f, 1e-4f);
  for (INDEX i = 0; i < 10; i++) {
    Feed(pfl);
    Ticks(1);
    EXPECT_LE(pfl->m_fStrength, 80.0f);
  }
  EXPECT_FLOAT_EQ(pfl->m_fStrength, 80.0f);
}

// It goes out 7.5 s after it was last set alight, at the end of a quarter second; a soft stop fades the
// particles in 4 s and the burning goes on.
TEST_F(FlameTest, ItBurnsOutAfterSevenAndAHalfSecondsAndASoftStopOnlyFades) {
  CEntity *penBurning = Target(FLOAT3D(0, 0, 0), "  \"Health\" = 1000\n");
  CFlame *pfl = Ignite(penBurning, FLOAT3D(0, 0, 0));
  const ULONG ulID = pfl->en_ulID;
  Ticks(20);
  EStopFlaming eSoft;
  pfl->SendEvent(eSoft);
  Ticks(1);
  EXPECT_TRUE(pfl->m_bBurning);
  const FLOAT tmStop = pfl->m_tmDeathParticlesStart;
  EXPECT_FLOAT_EQ(pfl->StopFade(tmStop + 2.0f), 0.5f);
  EXPECT_FLOAT_EQ(pfl->StopFade(tmStop + 5.0f), 0.0f);
  Ticks(7.5f / CTimer::TickQuantum - 22);
  EXPECT_TRUE(IsInWorld(ulID)) << "still burning at 7.45 s";
  Ticks(8);
  EXPECT_FALSE(IsInWorld(ulID)) << "gone by 7.85 s";
}

// Put out at once: by a stop with the flag, when its brush is blown up, when what burns goes, and when
// it is in water.
TEST_F(FlameTest, WhatPutsItOutAtOnce) {
  struct Case {
    const char *strName;
    INDEX iHow;
  } const ac[] = {{"stop now", 0}, {"brush destroyed", 1}, {"burning entity gone", 2}, {"in water", 3}};
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    FLOAT3D vAt = Apart();
    if (c.iHow == 3) {
      Place("Classes\\TestPhysicsBrush.ecl", vAt,
            "  box (-5, -11, -5)-(5, -10, 5)\n  sector (-5, -10, -5)-(5, 10, 5) content 1\n");
    }
    CEntity *penBurning = Target(vAt, "  \"Health\" = 1000\n");
    CFlame *pfl = Ignite(penBurning, vAt);
    const ULONG ulID = pfl->en_ulID;
    Ticks(1);
    if (c.iHow == 0) {
      EStopFlaming eStop;
      eStop.m_bNow = TRUE;
      pfl->SendEvent(eStop);
    } else if (c.iHow == 1) {
      pfl->SendEvent(EBrushDestroyed());
    } else if (c.iHow == 2) {
      penBurning->Destroy();
      Ticks(5);
    }
    Ticks(2);
    EXPECT_FALSE(IsInWorld(ulID));
  }
}

// On a brush it burns at up to six points of the polygon nearest to it, kept in the brush's frame; not
// on a polygon that faces downward, nor on another brush's.
TEST_F(FlameTest, OnABrushItFindsItsSpotOnTheNearestPolygon) {
  CEntity *penFloor = Place("Classes\\TestPhysicsBrush.ecl", FLOAT3D(0, 0, 0), "  box (-5, -1, -5)-(5, 0, 5)\n");
  CFlame *pfl = Ignite(penFloor, FLOAT3D(1, 0, 1));
  EXPECT_TRUE(pfl->m_bBurningBrush);
  EXPECT_TRUE(pfl->m_bBurning);
  EXPECT_GE(pfl->m_ctFlames, 1);
  EXPECT_LE(pfl->m_ctFlames, 6);
  EXPECT_VEC_NEAR(pfl->m_vPlaneNormal, FLOAT3D(0, 1, 0), 1e-5f);
  EXPECT_VEC_NEAR(pfl->FlamePoints()[0], FLOAT3D(1, 0, 1), 1e-4f);  // the first try is the nearest point itself
  for (INDEX i = 0; i < pfl->m_ctFlames; i++) {
    const FLOAT3D &v = pfl->FlamePoints()[i];
    EXPECT_NEAR(v(2), 0.0f, 1e-4f);
    EXPECT_LE(std::fabs(v(1)), 5.0f);
    EXPECT_LE(std::fabs(v(3)), 5.0f);
  }
  const ULONG ulBurning = pfl->en_ulID;

  CEntity *penCeiling = Place("Classes\\TestPhysicsBrush.ecl", FLOAT3D(0, 0, 0), "  box (20, 10, -5)-(30, 11, 5)\n");
  const ULONG ulDown = Ignite(penCeiling, FLOAT3D(25, 10, 0))->en_ulID;
  const ULONG ulOther = Ignite(penCeiling, FLOAT3D(2, 0, 2))->en_ulID;
  EXPECT_FALSE(IsInWorld(ulDown)) << "a polygon facing downward";
  EXPECT_FALSE(IsInWorld(ulOther)) << "the floor is nearer than the ceiling it was set on";
  Ticks(1);
  EXPECT_TRUE(IsInWorld(ulBurning));
}

// The crossing test in the plane of the two axes other than the normal's dominant one.
TEST_F(FlameTest, PointInPolygonByTheDominantAxis) {
  struct Case {
    const char *strName;
    FLOAT3D vNormal;
    FLOAT3D vInside, vOutside;
  } const ac[] = {
      {.strName = "x", .vNormal = FLOAT3D(1, 0, 0), .vInside = FLOAT3D(0, 0.5f, -0.5f), .vOutside = FLOAT3D(0, 1.5f, 0)},
      {.strName = "y", .vNormal = FLOAT3D(0, 1, 0), .vInside = FLOAT3D(0.5f, 0, 0.5f), .vOutside = FLOAT3D(0, 0, -1.5f)},
      {.strName = "z", .vNormal = FLOAT3D(0, 0, 1), .vInside = FLOAT3D(-0.5f, 0.5f, 0), .vOutside = FLOAT3D(1.5f, 0, 0)},
  };
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    CBrushPolygon bpo;
    bpo.bpo_plPlane = FLOATplane3D(c.vNormal, 0.0f);
    // A unit square around the origin in the polygon's plane.
    const INDEX iA = c.vNormal(1) != 0 ? 2 : 1, iB = c.vNormal(3) != 0 ? 2 : 3;
    for (const auto &[fA, fB] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
      FLOAT3D v(0, 0, 0);
      v(iA) = fA;
      v(iB) = fB;
      bpo.bpo_avVertices.push_back(v);
    }
    EXPECT_TRUE(CFlame::IsPointInPolygon(c.vInside, bpo));
    EXPECT_FALSE(CFlame::IsPointInPolygon(c.vOutside, bpo));
    EXPECT_FALSE(CFlame::IsPointInPolygon(c.vInside * 5.0f, bpo));
  }
}

// A fresh flame's particles have no size, never a negative one; they burn over the model, and on a
// brush at its points.
TEST_F(FlameTest, ParticlesOverTheModelOrAtThePointsAndNeverOfNegativeSize) {
  CEntity *penBurning = Target(FLOAT3D(0, 0, 0), "  \"Health\" = 1000\n");
  // A model nobody described: the corners of its box to burn on.
  penBurning->GetModelObject()->SetData_t(CTFileName("Models\\Test\\Burning.mdl"));
  CFlame *pfl = Ignite(penBurning, FLOAT3D(0, 0, 0));
  Ticks(2);
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  const FLOAT fFade = pfl->LifeFade(tmNow) * pfl->StopFade(tmNow);
  ASSERT_GT(fFade, 0.0f);
  const std::vector<CRecordedCall> ac = DrawnBy([&] { pfl->RenderParticles(); });
  ASSERT_GE(ac.size(), 3u);
  EXPECT_EQ(ac.front().strText, CTString(texFire.GetName()));
  EXPECT_NE(ac[2].ulColor, RGBAToColor(0, 0, 0, 255)) << "lit by its fade";
  // The power min(0 - 1, 10) / 10 would be -0.1, and every flame smaller.
  ExpectSameCalls(ac, DrawnBy([&] { Particles_Burning(penBurning, 0.0f, fFade); }));

  CEntity *penFloor = Place("Classes\\TestPhysicsBrush.ecl", FLOAT3D(0, 0, 0), "  box (40, -1, -5)-(50, 0, 5)\n");
  CFlame *pflBrush = Ignite(penFloor, FLOAT3D(45, 0, 0));
  Ticks(2);
  const std::vector<CRecordedCall> acBrush = DrawnBy([&] { pflBrush->RenderParticles(); });
  ASSERT_GE(acBrush.size(), 2u);
  EXPECT_EQ(acBrush.front().strText, CTString(texFire.GetName()));
  EXPECT_EQ(acBrush.back().strCall, CTString("Particle_Flush"));
  EXPECT_EQ(acBrush.back().afArgs[0], (FLOAT)pflBrush->m_ctFlames);
  // A flame on the floor's top stands over its spot.
  const std::vector<CRecordedCall> acSquares = Squares(acBrush);
  ASSERT_EQ(acSquares.size(), (size_t)pflBrush->m_ctFlames);
  ASSERT_GT(acSquares.size(), 0u);
  EXPECT_GT(acSquares[0].afArgs[1], pflBrush->FlamePoints()[0](2));
}
