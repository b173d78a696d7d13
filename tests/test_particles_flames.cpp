// The fire streams: the flamer's stream only fills the sprite buffer (along its curve, from the head's age
// down, never past the buffer's end), the muzzle flame grows and dies with the weapon's times, a
// shooter's flame fades and reddens with age, and the fire breath's 32 puffs show only in their windows.
#include "ParticleHarness.h"

namespace {

using FlamesTest = ParticleStageTest;
using vl::particles::GradientRow;

const CPlacement3D HEAD(FLOAT3D(2, 1, -6), ANGLE3D(0, 0, 0));
const CPlacement3D TAIL(FLOAT3D(0, 1, -1), ANGLE3D(0, 0, 0));
const FLOAT3D TANGENT(0, 0, -1);
constexpr INDEX SEED = 1029;

// Sprite n of a piece from the start age down, by the curve from the tail to the head.
FlameSprite Expected(FLOAT fStart, FLOAT fEnd, INDEX n) {
  FLOAT f = fStart;
  for (INDEX i = 0; i < n; i++) f -= 0.1f / 10.0f;
  const FLOAT u = fStart == fEnd ? 1.0f : 1.0f - (fStart - f) / (fStart - fEnd);
  const FLOAT3D &p0 = TAIL.pl_PositionVector, &p1 = HEAD.pl_PositionVector;
  const FLOAT3D vCurve = p0 + TANGENT * u + ((p1 - p0) * 3.0f - TANGENT * 3.0f) * (u * u) +
                         (TANGENT * 2.0f + (p0 - p1) * 2.0f) * (u * u * u);
  const INDEX iFrame = std::min<INDEX>((INDEX)(16.0f * f), 15);
  return FlameSprite{.fs_iColumn = iFrame % 4,
                     .fs_iRow = iFrame / 4,
                     .fs_vPosition = vCurve + vl::particles::RandomPosition(n + SEED) * f + FLOAT3D(0, 2 * f * f * f, 0),
                     .fs_fSize = (f * 0.4f + (6 - 0.075f) * 0.6f) * f + 0.075f,
                     .fs_fAngle = f * 180 * vl::particles::Random(n)[0],
                     .fs_col = GradientRow(texFlameThrowerGradient).Texel((INDEX)Clamp(f * 1024.0f, 0.0f, 1023.0f))};
}

class FlameBufferTest : public FlamesTest {
protected:
  void SetUp() override {
    FlamesTest::SetUp();
    FlameSpriteCount = 0;
  }
  void TearDown() override {
    FlameSpriteCount = 0;
    FlamesTest::TearDown();
  }
  static void ExpectSprite(const FlameSprite &fs, const FlameSprite &fsExpected) {
    EXPECT_EQ(fs.fs_iColumn, fsExpected.fs_iColumn);
    EXPECT_EQ(fs.fs_iRow, fsExpected.fs_iRow);
    ExpectNear(fs.fs_vPosition, fsExpected.fs_vPosition, 1e-4f);
    EXPECT_NEAR(fs.fs_fSize, fsExpected.fs_fSize, 1e-5f);
    EXPECT_NEAR(fs.fs_fAngle, fsExpected.fs_fAngle, 1e-4f);
    EXPECT_EQ(fs.fs_col, fsExpected.fs_col);
  }
};

void Piece(FLOAT fStart, FLOAT fEnd) {
  Particles_FlameThrower(HEAD, TAIL, TANGENT, FLOAT3D(1, 0, 0), fStart, fEnd, SEED, FALSE);
}

// ---- the stream

TEST_F(FlameBufferTest, APieceAppendsSpritesFromItsStartAgeDownToItsEndAge) {
  const struct {
    const char *strName;
    FLOAT fStart, fEnd;
    INDEX ctSprites;
  } aCases[] = {
    {"start below end", 0.1f, 0.2f, 0},
    {"equal: one at the head", 0.3f, 0.3f, 1},
    {"a tenth of a second: its last step lands just above the end", 0.6f, 0.5f, 11},
    {"the nozzle's piece", 0.05f, 0.0f, 6},
    {"not a number", NAN, 0.0f, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    FlameSpriteCount = 0;
    Piece(c.fStart, c.fEnd);
    ASSERT_EQ(FlameSpriteCount, c.ctSprites);
    for (INDEX n = 0; n < c.ctSprites; n++) {
      SCOPED_TRACE(n);
      ExpectSprite(FlameSpriteBuffer[n], Expected(c.fStart, c.fEnd, n));
    }
  }
  // The sprite at the start age stands at the head, moved by its wander and its rise.
  FlameSpriteCount = 0;
  Piece(0.0f, 0.0f);
  ASSERT_EQ(FlameSpriteCount, 1);
  ExpectNear(FlameSpriteBuffer[0].fs_vPosition, HEAD.pl_PositionVector, 0);
  EXPECT_EQ(FlameSpriteBuffer[0].fs_fSize, 0.075f);
}

// Ages pick the frames of the 4 x 4 atlas, 16 a second, the last from 0.9375 s on; an age below 0 (a clock
// set back) keeps to the first frame instead of leaving the atlas.
TEST_F(FlameBufferTest, TheAgePicksTheFrameOfTheAtlas) {
  const struct {
    FLOAT fAge;
    INDEX iColumn, iRow;
  } aCases[] = {{0.0f, 0, 0}, {0.07f, 1, 0}, {0.3f, 0, 1}, {0.5f, 0, 2}, {0.94f, 3, 3}, {4.0f, 3, 3}, {-0.3f, 0, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAge);
    FlameSpriteCount = 0;
    Piece(c.fAge, c.fAge);
    ASSERT_EQ(FlameSpriteCount, 1);
    EXPECT_EQ(FlameSpriteBuffer[0].fs_iColumn, c.iColumn);
    EXPECT_EQ(FlameSpriteBuffer[0].fs_iRow, c.iRow);
  }
}

// Pieces append after what waits; the buffer stops at 1,024 and keeps what it holds. A huge start age,
// whose steps no longer change it in single precision, stops there too.
TEST_F(FlameBufferTest, AFullBufferStaysAt1024AndAHugeAgeStopsThere) {
  Piece(0.3f, 0.3f);
  Piece(0.6f, 0.5f);
  ASSERT_EQ(FlameSpriteCount, 12);
  ExpectSprite(FlameSpriteBuffer[0], Expected(0.3f, 0.3f, 0));
  ExpectSprite(FlameSpriteBuffer[1], Expected(0.6f, 0.5f, 0));
  FlameSpriteCount = CT_FLAME_SPRITES - 3;
  Piece(0.6f, 0.5f);
  EXPECT_EQ(FlameSpriteCount, CT_FLAME_SPRITES);
  for (INDEX n = 0; n < 3; n++) ExpectSprite(FlameSpriteBuffer[CT_FLAME_SPRITES - 3 + n], Expected(0.6f, 0.5f, n));
  const FlameSprite fsLast = FlameSpriteBuffer[CT_FLAME_SPRITES - 1];
  Piece(0.3f, 0.3f);
  EXPECT_EQ(FlameSpriteCount, CT_FLAME_SPRITES);
  ExpectSprite(FlameSpriteBuffer[CT_FLAME_SPRITES - 1], fsLast);

  FlameSpriteCount = 0;
  Piece(1e7f, 0.0f);
  EXPECT_EQ(FlameSpriteCount, CT_FLAME_SPRITES);
}

// The stream draws only through the viewer-local pass, in the pass's one batch.
TEST_F(FlameBufferTest, ThePiecesDrawNothingThemselves) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  EXPECT_TRUE(Draw(pen, 1.0f, [] { Piece(0.6f, 0.5f); }).empty());
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_ViewerLocal(pen); });
  ExpectBatch(ac, texFlameThrower02, PBT_ADDALPHA, 11);
}

// ---- the muzzle flame

const CPlacement3D MUZZLE(FLOAT3D(1, 2, 3), ANGLE3D(30, 10, 0));

TEST_F(FlamesTest, TheMuzzleFlameGrowsOverTwoSecondsAndDiesTwoSecondsAfterTheStop) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const struct {
    const char *strName;
    FLOAT tmNow;
    INDEX ctSquares;
  } aCases[] = {
    {"before its start", 9.0f, 0},
    {"at its start", 10.0f, 0},
    {"a second on: half of 64", 11.02f, 32},
    {"full", 14.0f, 64},
    {"a second after the stop", 20.98f, 32},
    {"two seconds after the stop", 22.0f, 0},
    {"long after", 40.0f, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    Now(c.tmNow);
    // The texture is prepared and flushed whatever is drawn.
    ExpectBatch(Draw(pen, 1.0f, [] { Particles_FlameThrowerStart(MUZZLE, 10.0f, 20.0f); }), texLavaTrailSmoke,
                PBT_ADDALPHA, c.ctSquares);
  }
}

TEST_F(FlamesTest, AMuzzleFlameLeavesAlongTheMuzzlesMinusZAndWidens) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const FLOAT tmNow = Now(14.3);
  const std::vector<CRecordedCall> ac = Squares(Draw(pen, 1.0f, [] { Particles_FlameThrowerStart(MUZZLE, 10.0f, 20.0f); }));
  ASSERT_EQ(ac.size(), 64u);
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, MUZZLE.pl_OrientationAngle);
  const FLOAT3D vX(m(1, 1), m(2, 1), m(3, 1)), vY(m(1, 2), m(2, 2), m(3, 2)), vZ(m(1, 3), m(2, 3), m(3, 3));
  const GradientRow gr(texFlameThrowerStartGradient);
  for (INDEX i : {0, 5, 63}) {
    SCOPED_TRACE(i);
    const FLOAT t = vl::particles::Frac((vl::particles::RandomTime(i) / 10 + tmNow) * 5);
    const FLOAT3D vR = RandomRow(i);
    ExpectNear(Position(ac[(size_t)i]),
               MUZZLE.pl_PositionVector + vX * (vR(1) * 0.15f * t) + vY * (vR(2) * 0.15f * t) - vZ * (t * 1.5f), 1e-4f);
    EXPECT_NEAR(ac[(size_t)i].afArgs[3], (RandomRow(i + 16)(1) + 0.5f) * 0.04f, 1e-6f);
    EXPECT_NEAR(ac[(size_t)i].afArgs[4], t * RandomRow(i + 8)(1) * 360, 1e-3f);
    EXPECT_EQ(ac[(size_t)i].ulColor, gr.Texel(std::min<INDEX>((INDEX)(t * 1024), 1023)));
  }
}

// ---- a shooter's flame

TEST_F(FlamesTest, AShootersFlameFadesAndReddensWithAge) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const struct {
    FLOAT fAge;
    UBYTE ubR, ubG, ubB, ubA;
  } aCases[] = {
    {0.2f, 192, 192, 192, 255},
    {0.4f, 192, 192, 192, 255},
    {0.5f, 192, 175, 173, 255},  // w = 0.8333
    {0.8f, 192, 125, 117, 127},
    {0.97f, 192, 0, 0, 19},
    {1.5f, 192, 0, 0, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAge);
    const std::vector<CRecordedCall> ac =
        Draw(pen, 1.0f, [&] { Particles_ShooterFlame(HEAD, TAIL, c.fAge, c.fAge); });
    ExpectBatch(ac, texFlameThrower02, PBT_ADDALPHA, 10);
    const std::vector<CRecordedCall> acSquares = Squares(ac);
    ASSERT_EQ(acSquares.size(), 10u);
    for (const CRecordedCall &cs : acSquares) {
      EXPECT_EQ(cs.ulColor, RGBAToColor(c.ubR, c.ubG, c.ubB, c.ubA));
      EXPECT_NEAR(cs.afArgs[3], c.fAge + 0.05f, 1e-6f);
    }
  }
}

// Ten squares from the tail a tenth of the way at a time, each at its own age.
TEST_F(FlamesTest, AShootersFlameRunsFromTheTailToTheHeadByAge) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const std::vector<CRecordedCall> ac = Squares(Draw(pen, 1.0f, [] { Particles_ShooterFlame(HEAD, TAIL, 0.5f, 0.0f); }));
  ASSERT_EQ(ac.size(), 10u);
  // The newest end has age 0: it stands exactly at the tail.
  ExpectNear(Position(ac[0]), TAIL.pl_PositionVector, 0);
  EXPECT_EQ(ac[0].afArgs[3], 0.05f);
  for (INDEX i : {3, 9}) {
    SCOPED_TRACE(i);
    const FLOAT s = (FLOAT)i / 10, a = 0.5f * s;
    const INDEX r = (2 * i * (INDEX)std::floor(a * 8 + 0.5f) + 2) % 1024;
    const FLOAT3D vR = RandomRow(r);
    const FLOAT3D vAlong = TAIL.pl_PositionVector + (HEAD.pl_PositionVector - TAIL.pl_PositionVector) * s;
    ExpectNear(Position(ac[(size_t)i]), vAlong + FLOAT3D(a * vR(1), a * vR(2) + a * a * 0.25f, a * vR(3)), 1e-5f);
    EXPECT_NEAR(ac[(size_t)i].afArgs[4], a * 180 * vR(1), 1e-4f);
  }
}

// ---- the fire breath

const FLOAT3D BREATH_SOURCE(0, 3, 0);
const FLOAT3D BREATH_TARGET(0, 3, -40);

TEST_F(FlamesTest, FireBreathShowsOnlyInItsWindowsAndReturnsWhatItDrew) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const struct {
    const char *strName;
    FLOAT tmNow, tmStart, tmStop;
    bool bAny;
  } aCases[] = {
    {"more than 0.125 s before the start", 9.87f, 10.0f, 30.0f, false},
    {"a second after the start", 11.0f, 10.0f, 30.0f, true},
    {"stopped before the first birth", 11.0f, 10.0f, 9.0f, false},
    {"two seconds after the stop", 13.3f, 10.0f, 11.0f, false},
    {"all 32 born and gone", 20.5f, 10.0f, 30.0f, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    Now(c.tmNow);
    INDEX ctDrawn = -1;
    const std::vector<CRecordedCall> ac =
        Draw(pen, 1.0f, [&] { ctDrawn = Particles_FireBreath(pen, BREATH_SOURCE, BREATH_TARGET, c.tmStart, c.tmStop); });
    ExpectBatch(ac, texFlameThrower01, PBT_ADD, ctDrawn);
    EXPECT_EQ((INDEX)Squares(ac).size(), ctDrawn);
    EXPECT_EQ(ctDrawn > 0, c.bAny) << ctDrawn;
  }
}

// Sampled every tick, each of the 32 puffs shows for its 2 s (40 or 41 samples), 0.25 s after the one
// before; with a stop, no puff born after it ever shows.
TEST_F(FlamesTest, FireBreathsThirtyTwoPuffsEachShowForTwoSeconds) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const auto Samples = [&](FLOAT tmStop) {
    INDEX ctSum = 0, ctMost = 0;
    for (INDEX iTick = 0; iTick <= 400; iTick++) {
      Now(9.0 + iTick * 0.05);
      const INDEX ct = Particles_FireBreath(pen, BREATH_SOURCE, BREATH_TARGET, 10.0f, tmStop);
      ctSum += ct;
      ctMost = std::max(ctMost, ct);
    }
    return std::pair<INDEX, INDEX>(ctSum, ctMost);
  };
  CAnyProjection3D apr;
  Particle_PrepareSystem(&m_dp, apr);
  Particle_PrepareEntity(1.0f, FALSE, FALSE, pen);
  const auto [ctAll, ctMost] = Samples(1e9f);
  EXPECT_GE(ctAll, 32 * 40);
  EXPECT_LE(ctAll, 32 * 41);
  EXPECT_LE(ctMost, 10);
  // A stop 1 s after the start lets the first four or five puffs be born.
  const auto [ctStopped, ctStoppedMost] = Samples(11.0f);
  EXPECT_GE(ctStopped, 4 * 40);
  EXPECT_LE(ctStopped, 5 * 41);
  EXPECT_LE(ctStoppedMost, 5);
  Particle_EndSystem();
}

TEST_F(FlamesTest, APuffFliesFromTheSourceTowardItsPointNearTheFocus) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const FLOAT tmBirth = 10.0f + 0.25f * RandomRow(0)(1);
  const FLOAT tmNow = Now(tmBirth + 1.0);
  const std::vector<CRecordedCall> ac =
      Squares(Draw(pen, 1.0f, [] { Particles_FireBreath(nullptr, BREATH_SOURCE, BREATH_TARGET, 10.0f, 30.0f); }));
  ASSERT_FALSE(ac.empty());
  const FLOAT t = vl::particles::Frac((tmNow - tmBirth) / 2);
  ASSERT_NEAR(t, 0.5f, 1e-4f);
  const FLOAT3D vFocus = BREATH_SOURCE + (BREATH_TARGET - BREATH_SOURCE) * 0.25f;
  ExpectNear(Position(ac[0]), BREATH_SOURCE + (vFocus + RandomRow(0) * 10 - BREATH_SOURCE) * t, 1e-3f);
  EXPECT_NEAR(ac[0].afArgs[3], t * 5 + 5, 1e-4f);
  EXPECT_NEAR(ac[0].afArgs[4], t * (RandomRow(0)(2) + 1) * 360, 1e-2f);
  EXPECT_EQ(ac[0].ulColor, RGBAToColor(255, 255, 255, 255));
}

}  // namespace
