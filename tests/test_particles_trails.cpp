// The projectile trails: how many positions each asks the engine to keep and which of them it reads,
// what each draws with too few of them, a few particles placed exactly (the rocket, the bomb, the
// cannon ball, the lava bomb), the stars' colours from frame to frame, and the beast's fountains, whose
// spark counts and ramp columns stay inside their tables.
#include "ParticleHarness.h"
#include <Vorlund/Particles/ParticleMath.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace {

using vl::particles::EntityAxes;
using vl::particles::GradientRow;

class TrailTest : public ParticleStageTest {
protected:
  CEntity *Stage(const FLOAT3D &v = FLOAT3D(0, 0, 0), const ANGLE3D &a = ANGLE3D(0, 0, 0)) {
    return ParticleStageTest::Stage(v, a);
  }
  // The entity's record holds exactly these positions, newest first, and may keep up to 64.
  static void Record(CEntity *pen, const std::vector<FLOAT3D> &avNewestFirst) {
    CLastPositions *plp = pen->GetLastPositions(64);
    plp->SetMax(0);
    plp->SetMax(64);
    for (auto it = avNewestFirst.rbegin(); it != avNewestFirst.rend(); ++it) plp->AddPosition(*it);
  }
  // ct positions in a bent line, all apart, newest first.
  static std::vector<FLOAT3D> Path(INDEX ct) {
    std::vector<FLOAT3D> av;
    for (INDEX i = 0; i < ct; i++) av.emplace_back((FLOAT)i, 0.25f * (FLOAT)(i * i), -0.5f * (FLOAT)i);
    return av;
  }
  std::vector<CRecordedCall> Draw(CEntity *pen, const std::function<void()> &fnRender) {
    return ParticleStageTest::Draw(pen, 1.0f, fnRender);
  }
  static SQUAD Primitives(const std::vector<CRecordedCall> &ac) {
    return (SQUAD)(Squares(ac).size() + Lines(ac).size());
  }
  static std::string Texture(const char *strName) { return std::string("Textures\\Effects\\Particles\\") + strName + ".tex"; }
};

using Renderer = void (*)(CEntity *);
using Prepare = void (*)(CEntity *);

// The trails that follow the record, each with the count it asks for, its batch, and what it draws
// from a full record; the fewest positions that draw anything.
struct FollowingTrail {
  const char *strName;
  Renderer pfnDraw;
  Prepare pfnPrepare;  // none for the trails that only ask in drawing
  INDEX ctPositions;
  const char *strTexture;
  INDEX iBlend;
  INDEX ctPrimitives;  // in the first batch, from a record of more positions than the trail's count
  INDEX ctFewest;
};
const FollowingTrail _aftTrails[] = {
  {.strName = "rocket", .pfnDraw = [](CEntity *pen) { Particles_RocketTrail(pen, 1.0f); },
   .pfnPrepare = &Particles_RocketTrail_Prepare, .ctPositions = 16, .strTexture = "Smoke06", .iBlend = 1,
   .ctPrimitives = 3 * 14, .ctFewest = 3},
  {.strName = "romboid", .pfnDraw = &Particles_RomboidTrail, .pfnPrepare = nullptr, .ctPositions = 16,
   .strTexture = "Romboid", .iBlend = 1, .ctPrimitives = 16, .ctFewest = 1},
  {.strName = "bomb", .pfnDraw = &Particles_BombTrail, .pfnPrepare = &Particles_BombTrail_Prepare, .ctPositions = 8,
   .strTexture = "WhiteBubble", .iBlend = 1, .ctPrimitives = 4 * 7, .ctFewest = 2},
  {.strName = "firecracker", .pfnDraw = &Particles_FirecrackerTrail, .pfnPrepare = &Particles_FirecrackerTrail_Prepare,
   .ctPositions = 16, .strTexture = "FireCracker", .iBlend = 1, .ctPrimitives = 4 * 15, .ctFewest = 2},
  {.strName = "spiral", .pfnDraw = &Particles_SpiralTrail, .pfnPrepare = nullptr, .ctPositions = 16,
   .strTexture = "Smoke01", .iBlend = 1, .ctPrimitives = 16, .ctFewest = 1},
  {.strName = "coloured stars", .pfnDraw = &Particles_ColoredStarsTrail, .pfnPrepare = nullptr, .ctPositions = 16,
   .strTexture = "Star01", .iBlend = 1, .ctPrimitives = 16, .ctFewest = 1},
  {.strName = "white line", .pfnDraw = &Particles_WhiteLineTrail, .pfnPrepare = nullptr, .ctPositions = 8,
   .strTexture = "Smoke01", .iBlend = 1, .ctPrimitives = 7, .ctFewest = 2},
  {.strName = "fireball", .pfnDraw = &Particles_Fireball01Trail, .pfnPrepare = &Particles_Fireball01Trail_Prepare,
   .ctPositions = 8, .strTexture = "Fireball01", .iBlend = 1, .ctPrimitives = 4 * 7, .ctFewest = 2},
  {.strName = "grenade", .pfnDraw = &Particles_GrenadeTrail, .pfnPrepare = &Particles_GrenadeTrail_Prepare,
   .ctPositions = 16, .strTexture = "Smoke02", .iBlend = 2, .ctPrimitives = 2 * 15, .ctFewest = 2},
  {.strName = "cannon ball", .pfnDraw = [](CEntity *pen) { Particles_CannonBall(pen, 0.5f); },
   .pfnPrepare = &Particles_CannonBall_Prepare, .ctPositions = 12, .strTexture = "CannonBall", .iBlend = 0,
   .ctPrimitives = 10, .ctFewest = 3},
  {.strName = "lava", .pfnDraw = &Particles_LavaTrail, .pfnPrepare = &Particles_LavaTrail_Prepare, .ctPositions = 32,
   .strTexture = "LavaTrailSmoke", .iBlend = 0, .ctPrimitives = 31, .ctFewest = 2},
  {.strName = "lava bomb", .pfnDraw = [](CEntity *pen) { Particles_LavaBombTrail(pen, 4.0f); },
   .pfnPrepare = &Particles_LavaBombTrail_Prepare, .ctPositions = 16, .strTexture = "LavaBomb", .iBlend = 0,
   .ctPrimitives = 15, .ctFewest = 2},
  {.strName = "beast debris", .pfnDraw = [](CEntity *pen) { Particles_BeastProjectileDebrisTrail(pen, 0.25f); },
   .pfnPrepare = &Particles_BeastProjectileDebrisTrail_Prepare, .ctPositions = 8, .strTexture = "BeastDebrisTrail",
   .iBlend = 0, .ctPrimitives = 7, .ctFewest = 2},
};

TEST_F(TrailTest, EachTrailAsksForItsOwnCountAndReadsOnlyThatManyOfALongerRecord) {
  for (const FollowingTrail &ft : _aftTrails) {
    SCOPED_TRACE(ft.strName);
    // Drawing starts the record at the trail's count; so does its companion, which draws nothing.
    CEntity *penDrawn = Stage();
    Draw(penDrawn, [&] { ft.pfnDraw(penDrawn); });
    ASSERT_NE(penDrawn->en_plpLastPositions, nullptr);
    EXPECT_EQ(penDrawn->en_plpLastPositions->lp_ctMax, ft.ctPositions);
    if (ft.pfnPrepare != nullptr) {
      CEntity *penPrepared = Stage();
      const size_t ctCalls = _pRecorder->rec_acParticles.size();
      ft.pfnPrepare(penPrepared);
      EXPECT_EQ(_pRecorder->rec_acParticles.size(), ctCalls);
      ASSERT_NE(penPrepared->en_plpLastPositions, nullptr);
      EXPECT_EQ(penPrepared->en_plpLastPositions->lp_ctMax, ft.ctPositions);
      EXPECT_EQ(penPrepared->en_plpLastPositions->GetCount(), 1) << "where the entity stands";
    }
    // Another caller keeps 40: the trail still reads its own newest ones.
    CEntity *pen = Stage();
    Record(pen, Path(40));
    std::vector<CRecordedCall> ac = Draw(pen, [&] { ft.pfnDraw(pen); });
    const auto itFlush = std::find_if(ac.begin(), ac.end(), [](const CRecordedCall &c) { return c.strCall == "Particle_Flush"; });
    ASSERT_NE(itFlush, ac.end());
    ac.erase(itFlush + 1, ac.end());
    ExpectBatch(ac, Texture(ft.strTexture).c_str(), ft.iBlend, ft.ctPrimitives);
    const std::vector<CRecordedCall> acParts = Calls(ac, "Particle_SetTexturePart");
    ASSERT_EQ(acParts.size(), 1u);
    EXPECT_EQ(acParts[0].afArgs, ft.strName == std::string("white line") ? (std::vector<FLOAT>{1, 1, 256, 256})
                                                                          : (std::vector<FLOAT>{512, 512, 0, 0}));
  }
}

TEST_F(TrailTest, WithTooFewPositionsATrailDrawsNothing) {
  for (const FollowingTrail &ft : _aftTrails) {
    SCOPED_TRACE(ft.strName);
    CEntity *pen = Stage();
    for (INDEX ct = 0; ct <= ft.ctFewest; ct++) {
      SCOPED_TRACE(ct);
      Record(pen, Path(ct));
      const std::vector<CRecordedCall> ac = Draw(pen, [&] { ft.pfnDraw(pen); });
      if (ct < ft.ctFewest) {
        EXPECT_EQ(Primitives(ac), 0);
      } else {
        EXPECT_GT(Primitives(ac), 0);
      }
    }
  }
  // The firecracker opens no batch at all with one position.
  CEntity *pen = Stage();
  Record(pen, Path(1));
  EXPECT_TRUE(Draw(pen, [&] { Particles_FirecrackerTrail(pen); }).empty());
}

TEST_F(TrailTest, TheRocketTrailStartsOneStepBehindAndLeavesOutStepsWhereItStoodStill) {
  CEntity *pen = Stage();
  const FLOAT fStretch = 8.0f;
  std::vector<FLOAT3D> av = Path(6);
  Record(pen, av);
  std::vector<CRecordedCall> ac = Draw(pen, [&] { Particles_RocketTrail(pen, fStretch); });
  std::vector<CRecordedCall> acSmoke = Squares(ac), acStreak = Lines(ac);
  ASSERT_EQ(acSmoke.size(), 3u * 4u);
  ASSERT_EQ(acStreak.size(), 4u);
  EXPECT_EQ(Calls(ac, "Particle_Flush").size(), 2u) << "the smoke and the streak, each its batch";
  EXPECT_EQ(acStreak[0].strText, CTString(Texture("VerticalGradient").c_str()));
  // The first puff at P(1), the third of the way to P(2) next, white and opaque.
  ExpectNear(Position(acSmoke[0]), av[1]);
  ExpectNear(Position(acSmoke[1]), av[1] + (av[2] - av[1]) / 3.0f);
  EXPECT_FLOAT_EQ(acSmoke[0].afArgs[3], 0.25f);
  EXPECT_EQ(acSmoke[0].ulColor, (LerpColor(0xFFFFFF00, 0, 2.0f / 16.0f) & 0xFFFFFF00) | 0xFF);
  // The last puff: n = 11 of 18.
  EXPECT_FLOAT_EQ(acSmoke[11].afArgs[3], 11.0f * 0.5f / 18.0f * fStretch + 0.25f);
  EXPECT_EQ(acSmoke[11].ulColor & 0xFF, (ULONG)(255 - 11 * 255 / 18));
  // The first band from P(2) back to P(1), the stretch in its width, its grey from i / ct.
  ExpectNear(Position(acStreak[0]), av[2]);
  ExpectNear(Position(acStreak[0], 3), av[1]);
  EXPECT_FLOAT_EQ(acStreak[0].afArgs[6], 2.0f * 0.01f * fStretch + 0.005f);
  EXPECT_EQ(acStreak[0].ulColor, 0xAAAAAAAAu) << "255 - trunc(512 / 6)";

  // It stood still between P(2) and P(3): that step has neither puffs nor a band, and the numbering
  // of the puffs goes on without it.
  av[3] = av[2];
  Record(pen, av);
  ac = Draw(pen, [&] { Particles_RocketTrail(pen, fStretch); });
  acSmoke = Squares(ac);
  acStreak = Lines(ac);
  ASSERT_EQ(acSmoke.size(), 3u * 3u);
  ASSERT_EQ(acStreak.size(), 3u);
  ExpectNear(Position(acSmoke[3]), av[3]);
  EXPECT_EQ(acSmoke[3].ulColor & 0xFF, (ULONG)(255 - 3 * 255 / 18));
  ExpectNear(Position(acStreak[1]), av[4]);
  ExpectNear(Position(acStreak[1], 3), av[2]);
}

TEST_F(TrailTest, TheBombTrailBeginsWithFourBubblesOnTheOldestPositionAndLeavesOutTheNewestStep) {
  CEntity *pen = Stage();
  const std::vector<FLOAT3D> av = Path(8);
  Record(pen, av);
  const std::vector<CRecordedCall> acSquares = Squares(Draw(pen, [&] { Particles_BombTrail(pen); }));
  ASSERT_EQ(acSquares.size(), 28u);
  for (INDEX j = 0; j < 4; j++) {
    ExpectNear(Position(acSquares[j]), av[7]);
    EXPECT_FLOAT_EQ(acSquares[j].afArgs[3], 1.0f * 0.05f / 8.0f);
    EXPECT_EQ(acSquares[j].ulColor, 0x1F1F1F1Fu) << "255 - 32 * 7";
  }
  ExpectNear(Position(acSquares[5]), av[7] + (av[6] - av[7]) * 0.25f);
  // The last step runs from P(2) to P(1); nothing lies past P(1).
  ExpectNear(Position(acSquares[27]), av[2] + (av[1] - av[2]) * 0.75f);
  EXPECT_EQ(acSquares[27].ulColor, 0xDFDFDFDFu) << "255 - 32";
  // The angle is random, in 0..2 pi, new every frame.
  const std::vector<CRecordedCall> acAgain = Squares(Draw(pen, [&] { Particles_BombTrail(pen); }));
  INDEX ctSame = 0;
  for (size_t j = 0; j < acSquares.size(); j++) {
    EXPECT_GE(acSquares[j].afArgs[4], 0.0f);
    EXPECT_LE(acSquares[j].afArgs[4], 6.2832f);
    ctSame += acSquares[j].afArgs[4] == acAgain[j].afArgs[4];
  }
  EXPECT_LT(ctSame, 28);
}

TEST_F(TrailTest, TheCannonBallGreyKeepsOnlyItsLowByte) {
  CEntity *pen = Stage();
  const std::vector<FLOAT3D> av = Path(12);
  Record(pen, av);
  const std::vector<CRecordedCall> acLines = Lines(Draw(pen, [&] { Particles_CannonBall(pen, 1.5f); }));
  ASSERT_EQ(acLines.size(), 10u);
  ExpectNear(Position(acLines[0]), av[2]);
  ExpectNear(Position(acLines[0], 3), av[1]);
  EXPECT_FLOAT_EQ(acLines[0].afArgs[6], 10.0f * 0.04f + 0.04f);
  // 255 - 42 = 213, times 1.5 truncated 319, of which the low byte is 63.
  EXPECT_EQ(acLines[0].ulColor, 0x3F3F3F3Fu);
  // The last, i = 11: 255 - 234 = 21, times 1.5 is 31.
  EXPECT_EQ(acLines[9].ulColor, 0x1F1F1F1Fu);
  ExpectNear(Position(acLines[9], 3), av[10]);
}

TEST_F(TrailTest, AStillLavaBombStepIsLeftOutWithoutANumberWhileTheLavaTrailDrawsIt) {
  CEntity *pen = Stage();
  std::vector<FLOAT3D> av = Path(6);
  av[2] = av[1];
  Record(pen, av);
  const GradientRow grBomb(texLavaBombGradient), grLava(texLavaTrailGradient);
  const std::vector<CRecordedCall> acBomb = Squares(Draw(pen, [&] { Particles_LavaBombTrail(pen, 1.0f); }));
  ASSERT_EQ(acBomb.size(), 4u);
  // The second particle is the step from P(2) to P(3), at P(2), numbered 1 of 6.
  EXPECT_EQ(acBomb[1].ulColor, grBomb.Texel(8192 / 6));
  EXPECT_FLOAT_EQ(acBomb[1].afArgs[4], 720.0f / 6.0f);
  const std::vector<CRecordedCall> acLava = Squares(Draw(pen, [&] { Particles_LavaTrail(pen); }));
  ASSERT_EQ(acLava.size(), 5u);
  EXPECT_EQ(acLava[2].ulColor, grLava.Texel(2 * 8192 / 6));
}

TEST_F(TrailTest, EveryStarTakesANewColourOfTheTwentyEveryFrame) {
  CEntity *pen = Stage();
  Record(pen, Path(16));
  const std::set<COLOR> setStars = {
    0xFFFFFF00, 0x7F7F7F00, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x00FFFF00, 0xFF00FF00,
    0xFFFF0000, 0xFF7F3F00, 0x8C271700, 0xC8787800, 0xFF7F7F00, 0x7FFF7F00, 0x7F7FFF00,
    0x7FFFFF00, 0xFF7FFF00, 0xFFFF7F00, 0xFFBF7F00, 0xBF7F1F00, 0xE68C8C00,
  };
  const std::vector<CRecordedCall> acFirst = Squares(Draw(pen, [&] { Particles_ColoredStarsTrail(pen); }));
  const std::vector<CRecordedCall> acSecond = Squares(Draw(pen, [&] { Particles_ColoredStarsTrail(pen); }));
  ASSERT_EQ(acFirst.size(), 16u);
  ASSERT_EQ(acSecond.size(), 16u);
  INDEX ctChanged = 0;
  for (size_t i = 0; i < acFirst.size(); i++) {
    EXPECT_EQ(setStars.count(acFirst[i].ulColor), 1u) << i;
    EXPECT_EQ(Position(acFirst[i]), Position(acSecond[i])) << "the same time, the same place";
    ctChanged += acFirst[i].ulColor != acSecond[i].ulColor;
  }
  EXPECT_GT(ctChanged, 8);

  // The generator's top value, 32767, is colour 20 of 20, taken as the last one.
  const ULONG ulNext = 0x7FFF0000u;
  ULONG ulInverse = 214013u;
  for (INDEX i = 0; i < 5; i++) ulInverse *= 2u - 214013u * ulInverse;
  SetRand15State((ulNext - 2531011u) * ulInverse);
  Record(pen, Path(1));
  const std::vector<CRecordedCall> acTop = Squares(Draw(pen, [&] { Particles_ColoredStarsTrail(pen); }));
  ASSERT_EQ(acTop.size(), 1u);
  EXPECT_EQ(acTop[0].ulColor, 0xE68C8C00u);
}

// The two fountains of the beast.
struct Fountain {
  const char *strName;
  std::function<void(CEntity *, INDEX)> fnDraw;
  const char *strTexture;
  CTextureObject *ptoGradient;
};

class FountainTest : public TrailTest {
protected:
  const std::vector<Fountain> m_afn = {
    {"beast", [](CEntity *pen, INDEX ct) { Particles_BeastProjectileTrail(pen, 2.0f, 0.25f, ct); },
     "BeastProjectileTrail", &texBeastProjectileTrailGradient},
    {"big beast", [](CEntity *pen, INDEX ct) { Particles_BeastBigProjectileTrail(pen, 4.0f, 0.25f, 0.5f, ct); },
     "BeastBigProjectileTrail", &texBeastBigProjectileTrailGradient},
  };
  // Spark 0 is at this fraction of its cycle at time tm.
  static FLOAT PhaseAt(FLOAT tm, FLOAT fT) {
    ParticleRandomTimes[0] = (7.0f + fT) / 1.6666666f - tm;
    const FLOAT fNow = (tm + ParticleRandomTimes[0]) * 1.6666666f;
    return fNow - std::trunc(fNow);
  }
};

TEST_F(FountainTest, SparkCountsStayWithinTheRandomTables) {
  CEntity *pen = Stage(FLOAT3D(1, 2, 3));
  Now(5.0);
  for (const Fountain &fn : m_afn) {
    SCOPED_TRACE(fn.strName);
    struct Case {
      INDEX ctAsked, ctDrawn;
    } const acCases[] = {{0, 0}, {-5, 0}, {48, 48}, {1024, 1024}, {5000, 1024}};
    for (const Case &c : acCases) {
      const std::vector<CRecordedCall> ac = Draw(pen, [&] { fn.fnDraw(pen, c.ctAsked); });
      ExpectBatch(ac, Texture(fn.strTexture).c_str(), 0, c.ctDrawn);
      EXPECT_EQ(Calls(ac, "Particle_SetTexturePart")[0].afArgs, (std::vector<FLOAT>{512, 2048, 0, 0}));
    }
    EXPECT_EQ(pen->en_plpLastPositions, nullptr) << "the fountains read no positions";
  }
}

TEST_F(FountainTest, ASparkAtTheEndOfItsCycleTakesTheLastColumnOfTheRamp) {
  CEntity *pen = Stage();
  const FLOAT tm = Now(5.0);
  const FLOAT fT = PhaseAt(tm, 0.99997f);
  ASSERT_GT(fT, 0.4f);
  ASSERT_EQ(std::nearbyint(8192.0f * fT), 8192.0f) << "the nearest column is one past the ramp";
  for (const Fountain &fn : m_afn) {
    SCOPED_TRACE(fn.strName);
    const std::vector<CRecordedCall> acLines = Lines(Draw(pen, [&] { fn.fnDraw(pen, 1); }));
    ASSERT_EQ(acLines.size(), 1u);
    const GradientRow gr(*fn.ptoGradient);
    EXPECT_EQ(acLines[0].ulColor, gr.Texel(8191));
    EXPECT_NE(acLines[0].ulColor, gr.Texel(0)) << "not wrapped round to the first";
  }
}

TEST_F(FountainTest, AYoungSparkIsASquareOnItsArcAheadOfTheEntity) {
  // Turned and tilted, so that the arc follows the entity's own axes.
  CEntity *pen = Stage(FLOAT3D(1, 2, 3), ANGLE3D(90, 30, 0));
  const FLOAT tm = Now(5.0);
  const FLOAT fT = PhaseAt(tm, 0.2f);
  const FLOAT *pf = ParticleRandomPositions[0];
  const EntityAxes ea(*pen);
  const FLOAT3D vX = ea.ea_vX, vY = ea.ea_vY, vF = -ea.ea_vZ;
  struct Case {
    INDEX iFountain;
    FLOAT fSize, fForward, fUp, fDrop, fRise;
  } const acCases[] = {
    {.iFountain = 0, .fSize = 2.0f, .fForward = 0.25f, .fUp = 0.0f, .fDrop = 10.0f, .fRise = 2.0f},
    {.iFountain = 1, .fSize = 4.0f, .fForward = 0.25f, .fUp = 0.5f, .fDrop = 15.0f, .fRise = 3.0f},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(m_afn[c.iFountain].strName);
    const std::vector<CRecordedCall> acSquares = Squares(Draw(pen, [&] { m_afn[c.iFountain].fnDraw(pen, 1); }));
    ASSERT_EQ(acSquares.size(), 1u);
    const FLOAT3D vC = FLOAT3D(1, 2, 3) + vF * c.fForward + vY * c.fUp;
    const FLOAT3D vHead = vC + vX * (fT * pf[0] * c.fSize * 1.5f) +
                          vF * (-c.fDrop * fT * fT + (2.0f * pf[1] + c.fRise) * 1.2f * fT) + vY * (fT * pf[2] * c.fSize * 1.5f);
    ExpectNear(Position(acSquares[0]), vHead, 1e-3f);
    EXPECT_FLOAT_EQ(acSquares[0].afArgs[3], 0.5f);
    EXPECT_NEAR(acSquares[0].afArgs[4], 360.0f * fT, 1e-3f);
  }
}

}  // namespace
