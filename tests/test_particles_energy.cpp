// Energy collected, the growing swirl, the disappearing dust, the larva's energy and the running
// afterburner, as they draw: each spark, star and sprite where its phase puts it; clear before the start;
// the swirl's sprites within their second and the whole within its four; the dust drawing nothing; the
// larva's energy alike a common cycle apart; the running afterburner whole, halved and gone by its end
// (and after it), without a head behind the pyramid's ship.
#include "ParticleBatches.h"
#include "ParticleHarness.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Particles/AfterBurner.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <algorithm>
#include <cmath>

namespace {

using particle_calls::Batch;
using particle_calls::Batches;

UBYTE Red(COLOR col) { return (UBYTE)(col >> 24); }
UBYTE Green(COLOR col) { return (UBYTE)(col >> 16); }
UBYTE Blue(COLOR col) { return (UBYTE)(col >> 8); }

class EnergyTest : public ParticleStageTest {
protected:
  const FLOAT3D m_vAt{3, -2, 5};
  const ANGLE3D m_aAt{30, 20, 10};
  std::vector<CRecordedCall> CollectEnergy(CEntity *pen, FLOAT tmStart) {
    return Draw(pen, 1.0f, [&] { Particles_CollectEnergy(pen, tmStart, tmStart + 2.0f); });
  }
  std::vector<CRecordedCall> Swirl(CEntity *pen, FLOAT fStretch, FLOAT tmStart) {
    return Draw(pen, 1.0f, [&] { Particles_GrowingSwirl(pen, fStretch, tmStart); });
  }
  // A spark's far point and its way in to the near one.
  FLOAT3D SparkFar(INDEX i) const { return m_vAt + RandomRow(i) * 40.0f; }
  FLOAT3D SparkWay(INDEX i) const { return m_vAt + RandomRow(i) * 2.0f - SparkFar(i); }
};

// The sparks' batch, then the stars'. Half a second after the start spark 64 is half its pass in: its head
// halfway from its far point to its near one, its tail at 0.34375 of the way, opaque, green 192. The
// stars circle the up axis, rising 2 a turn.
TEST_F(EnergyTest, ASparkHalfItsPassInHasItsHeadHalfwayAndItsTailAt0_34375) {
  CEntity *pen = Stage(m_vAt, m_aAt);
  const FLOAT tmNow = Now(30.0 + 0.37 * CTimer::TickQuantum);
  // Exact: the phases are differences of multiples of 1/256.
  const FLOAT tmStart = tmNow - 0.5f;
  const std::vector<Batch> aba = Batches(CollectEnergy(pen, tmStart));
  ASSERT_EQ(aba.size(), 2u);
  EXPECT_EQ(aba[0].ba_strTexture, CTString(texElectricitySparks.GetName()));
  EXPECT_EQ(aba[0].ba_fBlend, (FLOAT)PBT_BLEND);
  EXPECT_EQ(aba[0].ba_fFlushed, 128.0f);
  EXPECT_EQ(aba[1].ba_strTexture, CTString(texItemStar03.GetName()));
  EXPECT_EQ(aba[1].ba_fBlend, (FLOAT)PBT_ADDALPHA);
  EXPECT_EQ(aba[1].ba_fFlushed, 32.0f);

  const CRecordedCall &c = aba[0].ba_acPrimitives[64];
  ASSERT_EQ(c.strCall, CTString("Particle_RenderLine"));
  ExpectNear(Position(c, 3), SparkFar(64) + SparkWay(64) * 0.5f, 1e-4f);
  ExpectNear(Position(c, 0), SparkFar(64) + SparkWay(64) * 0.34375f, 1e-4f);
  EXPECT_EQ(c.afArgs[6], 0.125f);
  EXPECT_EQ(Red(c.ulColor), 255);
  EXPECT_EQ(Green(c.ulColor), 192);
  EXPECT_EQ(Blue(c.ulColor), (UBYTE)(16 + 32 * RandomRow(65)(1) + 32));
  EXPECT_EQ(Alpha(c), 255);
  // Spark 0 is a whole pass in, back at its far point, and clear.
  const CRecordedCall &c0 = aba[0].ba_acPrimitives[0];
  ExpectNear(Position(c0, 3), SparkFar(0), 1e-4f);
  EXPECT_EQ(Alpha(c0), 0);

  // Star 2 is 0.45 s in, half its second turn: behind the entity on its Z axis, 1 up.
  const CRecordedCall &s = aba[1].ba_acPrimitives[2];
  ExpectNear(Position(s), m_vAt - Axis(pen, 3) * 2.0f + Axis(pen, 2) * 1.0f, 1e-4f);
  EXPECT_EQ(s.afArgs[3], 2.0f);
  EXPECT_EQ(s.afArgs[4], 0.0f);
  EXPECT_EQ(s.ulColor & 0xFFFFFF00u, RGBAToColor(255, 127, 63, 0));
  EXPECT_EQ(Alpha(s), 135) << "255 (1 + sin 0.0625) / 2";
}

// Before the start every phase is negative: every spark and star is drawn, clear, and a colour byte that
// would pass 255 there stays at it.
TEST_F(EnergyTest, BeforeItsStartEverySparkAndStarIsClear) {
  CEntity *pen = Stage(m_vAt, m_aAt);
  const FLOAT tmNow = Now(30.0);
  const std::vector<Batch> aba = Batches(CollectEnergy(pen, tmNow + 0.2f));
  ASSERT_EQ(aba.size(), 2u);
  ASSERT_EQ(aba[0].ba_acPrimitives.size(), 128u);
  ASSERT_EQ(aba[1].ba_acPrimitives.size(), 32u);
  for (const Batch &ba : aba) {
    for (const CRecordedCall &c : ba.ba_acPrimitives) EXPECT_EQ(Alpha(c), 0);
  }
  for (const CRecordedCall &c : aba[0].ba_acPrimitives) EXPECT_EQ(Green(c.ulColor), 255);
}

// The larva's energy is the collected energy counted from time 0, round its position plus the offset (not
// turned by its axes): alike call for call.
TEST_F(EnergyTest, TheLarvasEnergyIsTheCollectedEnergyFromTime0RoundTheOffsetPoint) {
  CEntity *penLarva = Stage(m_vAt, m_aAt);
  const FLOAT3D vOffset(0, 4.4f * 1.5f, 0);
  CEntity *penThere = Stage(m_vAt + vOffset, m_aAt);
  Now(40.0 + 0.6 * CTimer::TickQuantum);
  ExpectSameCalls(Draw(penLarva, 1.0f, [&] { Particles_LarvaEnergy(penLarva, vOffset); }), CollectEnergy(penThere, 0.0f));
}

// 1.5 s is a whole number of passes of the sparks and of turns of the stars: every one is where it was.
TEST_F(EnergyTest, TheLarvasEnergyLooksTheSameOneAndAHalfSecondsLater) {
  CEntity *pen = Stage(m_vAt, m_aAt);
  const FLOAT3D vOffset(0, 4.4f, 0);
  auto LarvaEnergy = [&] { return Draw(pen, 1.0f, [&] { Particles_LarvaEnergy(pen, vOffset); }); };
  Now(20.0 + 0.3 * CTimer::TickQuantum);
  const std::vector<CRecordedCall> acThen = LarvaEnergy();
  Now(21.5 + 0.3 * CTimer::TickQuantum);
  const std::vector<CRecordedCall> acLater = LarvaEnergy();
  ASSERT_EQ(acLater.size(), acThen.size());
  ASSERT_EQ(Lines(acThen).size(), 128u);
  ASSERT_EQ(Squares(acThen).size(), 32u);
  for (size_t i = 0; i < acThen.size(); i++) {
    SCOPED_TRACE(i);
    const CRecordedCall &c = acThen[i], &cLater = acLater[i];
    ASSERT_EQ(cLater.strCall, c.strCall);
    ASSERT_EQ(cLater.afArgs.size(), c.afArgs.size());
    for (size_t j = 0; j < c.afArgs.size(); j++) EXPECT_NEAR(cLater.afArgs[j], c.afArgs[j], 2e-3f) << j;
    for (INDEX iShift : {0, 8, 16, 24}) {
      EXPECT_NEAR((INDEX)((cLater.ulColor >> iShift) & 0xFF), (INDEX)((c.ulColor >> iShift) & 0xFF), 1) << iShift;
    }
  }
}

// ---- the growing swirl

// Sprite 40 starts at the start time and sprite 78 1.9 s after it: each half a second later is 32 out
// along its spiral (300 degrees round), of size 6, on the stretched axes round the centre 4 up.
TEST_F(EnergyTest, SwirlSprites40And78AreHalfASecondOutHalfASecondAfterTheirStart) {
  CEntity *pen = Stage(m_vAt, m_aAt);
  const FLOAT fStretch = 1.5f;
  const FLOAT3D vCentre = m_vAt + Axis(pen, 2) * fStretch * 4.0f;
  const FLOAT tmNow = Now(50.0 + 0.2 * CTimer::TickQuantum);
  const struct {
    INDEX iSprite;
    FLOAT tmAfterStart;  // of the whole swirl
  } acCases[] = {{40, 0.5f}, {78, 2.4f}};
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.iSprite);
    const FLOAT tmStart = tmNow - c.tmAfterStart;
    const std::vector<Batch> aba = Batches(Swirl(pen, fStretch, tmStart));
    ASSERT_EQ(aba.size(), 1u);
    EXPECT_EQ(aba[0].ba_strTexture, CTString(texGrowingTwirl.GetName()));
    EXPECT_EQ(aba[0].ba_fBlend, (FLOAT)PBT_ADDALPHA);
    // The sprite half a second old is the one of size 6.
    const std::vector<CRecordedCall> &ac = aba[0].ba_acPrimitives;
    const auto it = std::find_if(ac.begin(), ac.end(), [](const CRecordedCall &s) { return std::fabs(s.afArgs[3] - 6.0f) < 1e-3f; });
    ASSERT_NE(it, ac.end());
    const CRecordedCall &s = *it;
    if (c.iSprite == 78) {
      EXPECT_EQ(it, ac.end() - 1) << "the last there is";
    }
    const FLOAT fAge = 0.5f;
    ExpectNear(Position(s),
               vCentre + Axis(pen, 1) * fStretch * (32 * Sin(300)) + Axis(pen, 3) * fStretch * (32 * Cos(300)), 2e-3f);
    EXPECT_NEAR(s.afArgs[4], 360 * vl::particles::RandomTime(c.iSprite) + 360 * fAge, 1e-2f);
    EXPECT_EQ(s.ulColor & 0xFFFFFF00u, 0x1770AE00u);
    EXPECT_EQ(Alpha(s), 255) << "in the middle of its second and of the swirl's four";
    EXPECT_EQ(aba[0].ba_fFlushed, (FLOAT)ac.size());
  }
}

// Only the sprites within their second of life are drawn; within the swirl's four seconds they fade in
// over its first 0.4 s, and before the start they are drawn clear. After 2.9 s none is left.
TEST_F(EnergyTest, TheSwirlDrawsOnlySpritesWithinTheirSecondFadedByItsFourSeconds) {
  CEntity *pen = Stage(m_vAt, m_aAt);
  const FLOAT tmNow = Now(60.0);
  // Times 0.025 s off a sprite's start, so that none is at either end of its life.
  const struct {
    FLOAT tmAfterStart;
    INDEX iFirst, iLast;  // the sprites drawn
    FLOAT fWhole;         // the swirl's own fade
  } acCases[] = {
      {-0.475f, 11, 30, 0.0f}, {0.225f, 25, 44, 0.5625f}, {0.525f, 31, 50, 1.0f}, {2.525f, 71, 78, 1.0f}, {3.5f, 0, -1, 0.0f},
  };
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.tmAfterStart);
    const FLOAT tmStart = tmNow - c.tmAfterStart;
    const std::vector<Batch> aba = Batches(Swirl(pen, 1.0f, tmStart));
    ASSERT_EQ(aba.size(), 1u);
    const std::vector<CRecordedCall> &ac = aba[0].ba_acPrimitives;
    ASSERT_EQ((INDEX)ac.size(), c.iLast - c.iFirst + 1);
    EXPECT_EQ(aba[0].ba_fFlushed, (FLOAT)ac.size());
    for (INDEX i = c.iFirst; i <= c.iLast; i++) {
      SCOPED_TRACE(i);
      const CRecordedCall &s = ac[(size_t)(i - c.iFirst)];
      const FLOAT fAge = tmNow - (tmStart - 2.0f + 0.05f * (FLOAT)i);
      EXPECT_NEAR(s.afArgs[3], (fAge + 1) * 4, 1e-3f) << "the sprite's own size";
      const FLOAT fOwn = FadeRatio(fAge, 0.0f, 1.0f, 0.1f, 0.2f);
      EXPECT_NEAR((FLOAT)Alpha(s), std::trunc(255 * fOwn * c.fWhole), 1.0f);
    }
  }
}

// ---- the disappearing dust

// It draws nothing and leaves an open batch as it was.
TEST_F(EnergyTest, TheDisappearingDustLeavesTheBatchUntouched) {
  CEntity *pen = Stage(m_vAt, m_aAt);
  Now(10.0);
  EXPECT_TRUE(Draw(pen, 1.0f, [&] { Particles_DisappearDust(pen, 2.0f, 9.0f); }).empty());
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] {
    Particle_PrepareTexture(&texStar01, PBT_ADD);
    Particle_RenderSquare(FLOAT3D(1, 2, 3), 1.0f, 0.0f, 0xFFFFFFFF, 1.0f);
    Particles_DisappearDust(pen, 1.0f, 0.0f);
    Particles_DisappearDust(pen, -3.0f, 1e9f);
    Particle_RenderSquare(FLOAT3D(1, 2, 3), 1.0f, 0.0f, 0xFFFFFFFF, 1.0f);
    Particle_Flush();
  });
  ASSERT_EQ(ac.size(), 4u);
  EXPECT_EQ(ac.back().afArgs[0], 2.0f) << "both squares in the one batch";
}

// ---- the running afterburner

constexpr FLOAT TQ = (FLOAT)CTimer::TickQuantum;

// The afterburner's maps, each texel's alpha its own, so that a scaled alpha shows.
CTextureData FlameMap(UBYTE ubMap) {
  CTextureData td;
  td.td_iWidth = 256;
  td.td_iHeight = 16;
  std::vector<COLOR> acol0, acol1, acol2, acol4, acol8, acol12;
  for (INDEX u = 0; u < 256; u++) {
    acol0.push_back(RGBAToColor((UBYTE)u, 10, ubMap, (UBYTE)(255 - u)));
    acol1.push_back(RGBAToColor((UBYTE)(255 - u), 20, ubMap, (UBYTE)u));
    acol2.push_back(RGBAToColor((UBYTE)u, 30, ubMap, (UBYTE)(200 - u / 2)));
    acol4.push_back(RGBAToColor((UBYTE)(255 - u / 2), 0, 0, 255));
    acol8.push_back(RGBAToColor((UBYTE)(40 + u / 2), 0, 0, 255));
    acol12.push_back(RGBAToColor((UBYTE)(u ^ 0x55), 0, 0, 255));
  }
  td.td_aRows = {{0, acol0}, {1, acol1}, {2, acol2}, {4, acol4}, {8, acol8}, {12, acol12}};
  return td;
}

class RunAfterBurnerTest : public ParticleStageTest {
protected:
  static constexpr char SHIP[] = "Classes\\PyramidSpaceShip.ecl";
  void SetUp() override {
    EngineTest::SetUp();
    _pAssets->RegisterTexture("TexturesMP\\Effects\\Particles\\AfterBurnerGradient.tex", FlameMap(0));
    _pAssets->RegisterTexture("TexturesMP\\Effects\\Particles\\AfterBurnerGradientBlue.tex", FlameMap(1));
    _pAssets->RegisterTexture("TexturesMP\\Effects\\Particles\\AfterBurnerGradientMeteor.tex", FlameMap(2));
    InitParticles();
  }
  // A run along x and up, newest last; the record keeps them newest first.
  static void Keep(CEntity *pen, INDEX ct) {
    CLastPositions &lp = *pen->GetLastPositions(vl::particles::CT_AFTERBURNER_POSITIONS);
    lp.lp_avPositions.clear();
    lp.lp_ctUsed = 0;
    for (INDEX i = 0; i < ct; i++) lp.AddPosition(FLOAT3D(0.5f * i, 0.1f * i, -0.05f * i * i));
  }
  std::vector<Batch> Run(CEntity *pen, FLOAT tmEnd, INDEX iGradient) {
    return Batches(Draw(pen, 1.0f, [&] { Particles_RunAfterBurner(pen, tmEnd, 0.3f, iGradient); }));
  }
  std::vector<Batch> AfterBurner(CEntity *pen, INDEX iGradient) {
    return Batches(Draw(pen, 1.0f, [&] { Particles_AfterBurner(pen, 0.0f, 0.3f, iGradient); }));
  }
};

// The afterburner's trail and head, sprite for sprite where its squares are and as large, but the trail's
// alphas scaled by the fade and the head white with the fade for its alpha: whole more than six seconds
// before the end and at six, halved (127) at three, clear at the end and after it.
TEST_F(RunAfterBurnerTest, ItIsTheAfterburnerFadingOutOverItsLastSixSeconds) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Keep(pen, 20);
  const FLOAT tmNow = Now(80.0 + 0.45 * TQ);
  const std::vector<Batch> abaBurner = AfterBurner(pen, 0);
  ASSERT_EQ(abaBurner.size(), 2u);
  ASSERT_EQ(abaBurner[0].ba_acPrimitives.size(), 2u * 18u);
  ASSERT_EQ(abaBurner[1].ba_acPrimitives.size(), 16u);
  const struct {
    FLOAT tmBeforeEnd;
    UBYTE ubFade;
  } acCases[] = {{100.0f, 255}, {6.5f, 255}, {6.0f, 255}, {3.0f, 127}, {1.5f, 63}, {0.0f, 0}, {-0.5f, 0}, {-1000.0f, 0}};
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.tmBeforeEnd);
    const std::vector<Batch> aba = Run(pen, tmNow + c.tmBeforeEnd, 0);
    ASSERT_EQ(aba.size(), 2u);
    for (size_t iBatch = 0; iBatch < 2; iBatch++) {
      EXPECT_EQ(aba[iBatch].ba_strTexture, abaBurner[iBatch].ba_strTexture);
      EXPECT_EQ(aba[iBatch].ba_fBlend, abaBurner[iBatch].ba_fBlend);
      ASSERT_EQ(aba[iBatch].ba_acPrimitives.size(), abaBurner[iBatch].ba_acPrimitives.size());
      for (size_t i = 0; i < aba[iBatch].ba_acPrimitives.size(); i++) {
        SCOPED_TRACE(testing::Message() << iBatch << " " << i);
        const CRecordedCall &s = aba[iBatch].ba_acPrimitives[i], &sBurner = abaBurner[iBatch].ba_acPrimitives[i];
        EXPECT_EQ(s.afArgs, sBurner.afArgs);
        const COLOR colExpected = iBatch == 0 ? (sBurner.ulColor & 0xFFFFFF00u) | (Alpha(sBurner) * c.ubFade / 255u)
                                              : RGBAToColor(255, 255, 255, c.ubFade);
        EXPECT_EQ(s.ulColor, colExpected);
      }
    }
  }
}

// Its map is the afterburner's: 1 the blue one, 2 the meteor's, any other number the default.
TEST_F(RunAfterBurnerTest, TheGradientNumberPicksTheAfterburnersMap) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Keep(pen, 10);
  const FLOAT tmNow = Now(30.0);
  for (INDEX iGradient : {0, 1, 2, 3, -1}) {
    SCOPED_TRACE(iGradient);
    const std::vector<Batch> aba = Run(pen, tmNow + 10.0f, iGradient);
    const std::vector<Batch> abaBurner = AfterBurner(pen, iGradient);
    ASSERT_EQ(aba.size(), 2u);
    ASSERT_EQ(aba[0].ba_acPrimitives.size(), abaBurner[0].ba_acPrimitives.size());
    for (size_t i = 0; i < aba[0].ba_acPrimitives.size(); i++) {
      EXPECT_EQ(aba[0].ba_acPrimitives[i].ulColor, abaBurner[0].ba_acPrimitives[i].ulColor) << i;
    }
  }
}

// Behind the pyramid's ship it has its trail and no head: the head's batch is never opened.
TEST_F(RunAfterBurnerTest, ThePyramidSpaceShipGetsTheTrailButNoHead) {
  CEntity *pen = Create(SHIP, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  ASSERT_NE(pen, nullptr);
  ASSERT_TRUE(pen->IsOfClass(vl::names::PyramidSpaceShip));
  Keep(pen, 12);
  const FLOAT tmNow = Now(20.0);
  const std::vector<Batch> aba = Run(pen, tmNow + 3.0f, 0);
  ASSERT_EQ(aba.size(), 1u);
  EXPECT_EQ(aba[0].ba_strTexture, CTString(texAfterBurner.GetName()));
  EXPECT_EQ(aba[0].ba_fFlushed, 20.0f);
}

}  // namespace
