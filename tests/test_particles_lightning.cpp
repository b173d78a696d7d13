// A lightning's bolt: the segments of its first frame, its fade by the age, a grown bolt running from
// the source to the destination with its branches of a third and a ninth of its power, the axis it
// deviates round by its slope, the same shape for the same strike time, a short bolt as a scaled long one,
// and the bolts that must end: one from a point to itself, and a short one far out where its steps round away.
#include "ParticleHarness.h"
#include <Vorlund/Particles/EffectCalls.h>
#include <atomic>
#include <cmath>
#include <thread>
#include <unistd.h>

namespace {

const FLOAT3D SOURCE(0, 40, -20);
const FLOAT3D DESTINATION(0, 0, -20);
constexpr FLOAT TM_STRIKE = 10.0f;
constexpr FLOAT MAIN_WIDTH = 2.0f, BRANCH_WIDTH = 2.0f / 3.0f, TWIG_WIDTH = 2.0f / 9.0f;

class LightningParticlesTest : public ParticleStageTest {
protected:
  CEntity *m_pen = nullptr;
  void SetUp() override {
    ParticleStageTest::SetUp();
    m_pen = Stage(FLOAT3D(0, 0, 0));
  }
  // The calls of the bolt drawn at that age of its strike.
  std::vector<CRecordedCall> Bolt(const FLOAT3D &vSrc, const FLOAT3D &vDst, FLOAT fAge, FLOAT tmStrike = TM_STRIKE) {
    Now((TIME)tmStrike + fAge);
    return Draw(m_pen, 1.0f, [&] { Particles_Lightning(vSrc, vDst, tmStrike); });
  }
  static std::vector<CRecordedCall> OfWidth(const std::vector<CRecordedCall> &acLines, FLOAT fWidth) {
    std::vector<CRecordedCall> ac;
    for (const CRecordedCall &c : acLines) {
      if (std::fabs(c.afArgs[6] - fWidth) < 1e-6f) ac.push_back(c);
    }
    return ac;
  }
  // Lines each starting where the one before ended.
  static void ExpectChained(const std::vector<CRecordedCall> &acLines) {
    for (size_t i = 1; i < acLines.size(); i++) {
      SCOPED_TRACE(i);
      ExpectNear(Position(acLines[i], 0), Position(acLines[i - 1], 3), 0.0f);
    }
  }
  // Whether the bolt returns having drawn at most that many primitives: run in a process of its own whose
  // second thread ends it once the count goes past the bound, so that a bolt walking without end fails.
  void ExpectEndsWithin(SQUAD ctBound, const std::function<void()> &fnDraw) {
    EXPECT_EXIT(
        {
          std::atomic<bool> bDone = false;
          std::thread thGuard([&] {
            while (!bDone.load()) {
              if (std::atomic_ref<SQUAD>(_pRecorder->rec_ctParticlePrimitives).load(std::memory_order_relaxed) > ctBound) _exit(3);
              std::this_thread::yield();
            }
          });
          Draw(m_pen, 1.0f, fnDraw);
          bDone = true;
          thGuard.join();
          _exit(_pRecorder->rec_ctParticlePrimitives <= ctBound ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
  }
};

// On the strike's first frame the bolt has grown one segment: the main bolt's first, and the first of the
// branch that starts at the source and of its own branch, drawn before it.
TEST_F(LightningParticlesTest, TheFirstFrameShowsTheFirstSegmentAndTheBranchesFromTheSource) {
  const std::vector<CRecordedCall> ac = Bolt(SOURCE, DESTINATION, 0.0f);
  ExpectBatch(ac, texLightning, PBT_ADDALPHA, 3);
  EXPECT_EQ(Calls(ac, "Particle_SetTexturePart").at(0).afArgs, (std::vector<FLOAT>{512, 512, 0, 0}));
  const std::vector<CRecordedCall> acLines = Lines(ac);
  ASSERT_EQ(acLines.size(), 3u);
  const FLOAT afWidth[] = {TWIG_WIDTH, BRANCH_WIDTH, MAIN_WIDTH};
  const UBYTE aubAlpha[] = {28, 85, 255};
  for (size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    ExpectNear(Position(acLines[i], 0), SOURCE, 0.0f);
    EXPECT_FLOAT_EQ(acLines[i].afArgs[6], afWidth[i]);
    EXPECT_EQ(acLines[i].ulColor, RGBAToColor(255, 255, 255, aubAlpha[i]));
  }
  // The main segment goes a tenth of the way down, whatever it jumps aside.
  EXPECT_NEAR(Position(acLines[2], 3)(2), 36.0f, 1e-4f);
}

// Full for 0.2 s, half at 0.3 s, clear from 0.4 s on (still drawn: the lightning stops calling at 1.5 s).
TEST_F(LightningParticlesTest, TheBoltIsFullForAFifthOfASecondAndClearFromTwoFifths) {
  const struct {
    FLOAT fAge;
    UBYTE ubMain, ubBranch, ubTwig;
  } aCases[] = {
    {.fAge = 0.1f, .ubMain = 255, .ubBranch = 85, .ubTwig = 28},
    {.fAge = 0.3f, .ubMain = 127, .ubBranch = 42, .ubTwig = 14},
    {.fAge = 0.4f, .ubMain = 0, .ubBranch = 0, .ubTwig = 0},
    {.fAge = 1.4f, .ubMain = 0, .ubBranch = 0, .ubTwig = 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAge);
    const std::vector<CRecordedCall> acLines = Lines(Bolt(SOURCE, DESTINATION, c.fAge));
    ASSERT_GT(acLines.size(), 3u);
    for (const auto &[fWidth, ubAlpha] : {std::pair{MAIN_WIDTH, c.ubMain}, std::pair{BRANCH_WIDTH, c.ubBranch},
                                          std::pair{TWIG_WIDTH, c.ubTwig}}) {
      const std::vector<CRecordedCall> acOf = OfWidth(acLines, fWidth);
      ASSERT_FALSE(acOf.empty()) << fWidth;
      for (const CRecordedCall &cl : acOf) EXPECT_EQ(cl.ulColor, RGBAToColor(255, 255, 255, ubAlpha)) << fWidth;
    }
  }
}

// Grown, the main bolt is one jagged line from the source to the destination; its branches have a third of
// its power and theirs a ninth, and those branch no more.
TEST_F(LightningParticlesTest, AGrownBoltRunsToTheDestinationWithBranchesTwoDeep) {
  const std::vector<CRecordedCall> acLines = Lines(Bolt(SOURCE, DESTINATION, 0.1f));
  const std::vector<CRecordedCall> acMain = OfWidth(acLines, MAIN_WIDTH);
  ASSERT_GE(acMain.size(), 10u);
  ExpectNear(Position(acMain.front(), 0), SOURCE, 0.0f);
  ExpectNear(Position(acMain.back(), 3), DESTINATION, 0.0f);
  ExpectChained(acMain);
  const size_t ctBranch = OfWidth(acLines, BRANCH_WIDTH).size(), ctTwig = OfWidth(acLines, TWIG_WIDTH).size();
  EXPECT_GT(ctBranch, 0u);
  EXPECT_GT(ctTwig, ctBranch) << "most branch segments grow a twig";
  EXPECT_EQ(acMain.size() + ctBranch + ctTwig, acLines.size()) << "no line of another power";
}

// The jumps aside lie across the bolt, round the world's Y axis, or round its X axis once the bolt runs
// steeper than 0.5 along Y: the first main segment ends a tenth of the way along, four times the row's x
// and y segments aside.
TEST_F(LightningParticlesTest, ASteepBoltDeviatesRoundTheXAxis) {
  const struct {
    const char *strWhat;
    FLOAT3D vWay;
    FLOAT3D vAxis;
  } aCases[] = {
    {.strWhat = "level along z", .vWay = FLOAT3D(0, 0, 30), .vAxis = FLOAT3D(0, 1, 0)},
    {.strWhat = "rising at 0.4", .vWay = FLOAT3D(0, 8, 18.330303f), .vAxis = FLOAT3D(0, 1, 0)},
    {.strWhat = "rising at 0.6", .vWay = FLOAT3D(0, 12, 16), .vAxis = FLOAT3D(1, 0, 0)},
    {.strWhat = "straight down", .vWay = FLOAT3D(0, -40, 0), .vAxis = FLOAT3D(1, 0, 0)},
  };
  const FLOAT3D vRow = RandomRow(vl::TruncToIndex(TM_STRIKE * 100.0f) % 1024);
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strWhat);
    const std::vector<CRecordedCall> acLines = Lines(Bolt(SOURCE, SOURCE + c.vWay, 0.0f));
    ASSERT_EQ(acLines.size(), 3u);
    const FLOAT fSegment = c.vWay.Length() / 10.0f;
    const FLOAT3D vDir = c.vWay / c.vWay.Length();
    const FLOAT3D vSide1 = c.vAxis * vDir, vSide2 = vDir * vSide1;
    ExpectNear(Position(acLines[2], 3),
               SOURCE + vDir * fSegment + vSide1 * (4.0f * vRow(1) * fSegment) + vSide2 * (4.0f * vRow(2) * fSegment));
  }
}

// The shape is the strike time's: every frame of one strike draws the same lines, another strike another
// bolt; a strike after hours of play still reads its rows within the table.
TEST_F(LightningParticlesTest, TheSameStrikeDrawsTheSameBoltOnEveryFrame) {
  const std::vector<CRecordedCall> ac = Bolt(SOURCE, DESTINATION, 0.05f);
  ExpectSameCalls(Bolt(SOURCE, DESTINATION, 0.15f), ac);
  EXPECT_NE(Lines(Bolt(SOURCE, DESTINATION, 0.05f, TM_STRIKE + 0.5f)).at(3).afArgs, Lines(ac).at(3).afArgs);
  const std::vector<CRecordedCall> acLate = OfWidth(Lines(Bolt(SOURCE, DESTINATION, 0.2f, 3e5f)), MAIN_WIDTH);
  ASSERT_FALSE(acLate.empty());
  ExpectNear(Position(acLate.back(), 3), DESTINATION, 0.0f);
}

// A bolt's segments are tenths of its length, so a short one is the long one scaled down about its
// source, line for line: even a bolt of a hundredth of a unit is no single straight line.
TEST_F(LightningParticlesTest, AShortBoltIsTheLongOneScaledDown) {
  const FLOAT3D vWay(3, -40, 5);
  const std::vector<CRecordedCall> acLong = Lines(Bolt(SOURCE, SOURCE + vWay, 0.1f));
  for (FLOAT fScale : {0.1f, 0.01f}) {
    SCOPED_TRACE(fScale);
    const std::vector<CRecordedCall> acShort = Lines(Bolt(SOURCE, SOURCE + vWay * fScale, 0.1f));
    ASSERT_EQ(acShort.size(), acLong.size());
    for (size_t i = 0; i < acShort.size(); i++) {
      SCOPED_TRACE(i);
      ExpectNear(Position(acShort[i], 3) - SOURCE, (Position(acLong[i], 3) - SOURCE) * fScale, 1e-3f * fScale * 40.0f);
      EXPECT_EQ(acShort[i].afArgs[6], acLong[i].afArgs[6]);
    }
  }
}

// A bolt from a point to itself has no way to walk (0 / 0): it draws nothing, and returns.
TEST_F(LightningParticlesTest, ABoltFromAPointToItselfDrawsNothing) {
  Now(TM_STRIKE + 0.1);
  ExpectEndsWithin(0, [] { Particles_Lightning(SOURCE, SOURCE, TM_STRIKE); });
  if (HasFailure()) return;
  ExpectBatch(Bolt(SOURCE, SOURCE, 0.1f), texLightning, PBT_ADDALPHA, 0);
}

// Far out a short bolt's tenth is below what a FLOAT tells apart along its way, so its points stop short
// of the end: it ends after a bounded walk instead of going round for ever.
TEST_F(LightningParticlesTest, AShortBoltFarOutEndsItsWalk) {
  const FLOAT3D vFar(1e7f, 0, 0);
  Now(TM_STRIKE + 0.1);
  ExpectEndsWithin(1000000, [&] { Particles_Lightning(vFar, vFar + FLOAT3D(5, 0, 0), TM_STRIKE); });
}

}  // namespace
