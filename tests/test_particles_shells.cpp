// The player's ring of casings, bubbles and smoke as the player's particle hook draws it: one batch of the
// player particles texture for the 32 records, each kind's life and first moment, the casings' fall by the
// player's own gravity, the smoke that stays on a turning weapon, and launch times from hours of play.
#include "ParticleHarness.h"
#include "PlayerHarness.h"
#include <Vorlund/Particles/ParticleMath.h>
#include <Vorlund/Particles/Particles.h>
#include <cmath>
#include <vector>

namespace {

using particle_calls::Calls;
using particle_calls::Squares;
using vl::particles::RandomPosition;

class ShellsTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;
  void SetUp() override {
    PlayerTest::SetUp();
    Level(Floor());
    InitParticles();
    m_ppl = Join(FLOAT3D(2, 0, 3));
    m_ppl->ClearShellLaunchData();
  }
  void TearDown() override {
    CloseParticles();
    PlayerTest::TearDown();
  }
  // The render time at the end of a tick: a whole number of ticks is exact in a FLOAT at these times.
  static FLOAT AtTick(INDEX iTick) {
    _pTimer->tm_iTick = iTick;
    _pTimer->tm_fLerpFactor = 1.0f;
    return (FLOAT)_pTimer->GetLerpedCurrentTick();
  }
  ShellLaunchData &Launch(INDEX iSlot, INDEX iKind, FLOAT tmLaunch) {
    ShellLaunchData &sld = m_ppl->m_asldShellRing[iSlot];
    sld = ShellLaunchData{.sld_fSize = 1.0f, .sld_vPos = FLOAT3D(1, 2, 3), .sld_vSpeed = FLOAT3D(0, 0, 0),
                          .sld_vUp = FLOAT3D(0, 1, 0), .sld_tmLaunch = tmLaunch, .sld_estType = iKind};
    return sld;
  }
  // The calls of one pass over the player's ring, seen by another entity.
  std::vector<CRecordedCall> Draw() {
    CAnyProjection3D apr;
    Particle_PrepareSystem(nullptr, apr);
    Particle_PrepareEntity(1.0f, FALSE, FALSE, m_ppl);
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    Particles_EmptyShells(m_ppl, m_ppl->m_asldShellRing);
    std::vector<CRecordedCall> ac(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom, _pRecorder->rec_acParticles.end());
    Particle_EndSystem();
    return ac;
  }
  // The part the square was drawn with: the last one set before it.
  static std::vector<FLOAT> PartOf(const std::vector<CRecordedCall> &ac, const CRecordedCall &cSquare) {
    std::vector<FLOAT> afPart;
    for (const CRecordedCall &c : ac) {
      if (&c == &cSquare || (c.strCall == cSquare.strCall && c.afArgs == cSquare.afArgs)) break;
      if (c.strCall == CTString("Particle_SetTexturePart")) afPart = c.afArgs;
    }
    return afPart;
  }
  static FLOAT3D Position(const CRecordedCall &c) { return FLOAT3D(c.afArgs[0], c.afArgs[1], c.afArgs[2]); }
  // The texture prepared before each of the 32 records, and one flush after them.
  static void ExpectRingBatch(const std::vector<CRecordedCall> &ac) {
    const std::vector<CRecordedCall> acPrepare = Calls(ac, "Particle_PrepareTexture");
    ASSERT_EQ(acPrepare.size(), (size_t)MAX_FLYING_SHELLS);
    for (const CRecordedCall &c : acPrepare) {
      EXPECT_EQ(c.strText, CTString(texPlayerParticles.GetName()));
      EXPECT_EQ(c.afArgs[0], (FLOAT)PBT_BLEND);
    }
    EXPECT_EQ(Calls(ac, "Particle_Flush").size(), 1u);
    EXPECT_EQ(ac.back().strCall, CTString("Particle_Flush"));
  }
  static INDEX RowOf(FLOAT tmLaunch) { return (INDEX)(((ULONG)(INDEX)(tmLaunch * 1234.0f)) & 1023); }
};

constexpr INDEX KINDS = SRK_COUNT;

TEST_F(ShellsTest, ClearedAndUnknownRecordsDrawNothing) {
  const FLOAT tmNow = AtTick(200);
  for (INDEX iKind = 0; iKind < KINDS; iKind++) {
    SCOPED_TRACE(iKind);
    for (INDEX i = 0; i < MAX_FLYING_SHELLS; i++) Launch(i, iKind, -100.0f);
    const std::vector<CRecordedCall> ac = Draw();
    ExpectRingBatch(ac);
    EXPECT_TRUE(Squares(ac).empty());
  }
  // Kinds past the table, launched a moment ago.
  m_ppl->ClearShellLaunchData();
  Launch(0, -1, tmNow - 0.5f);
  Launch(1, KINDS, tmNow - 0.5f);
  Launch(2, 1000, tmNow - 0.5f);
  const std::vector<CRecordedCall> ac = Draw();
  ExpectRingBatch(ac);
  EXPECT_TRUE(Squares(ac).empty());
}

// Each kind at age 0, a tick before its end, at its end and a tick after.
TEST_F(ShellsTest, EachKindShowsOverItsOwnLife) {
  struct LifeCase {
    INDEX iKind;
    FLOAT tmLife;
    bool bAtZero, bAtEnd;
  };
  const LifeCase acases[] = {
      {.iKind = SRK_BULLET_SHELL, .tmLife = 1.5f, .bAtZero = true, .bAtEnd = true},
      {.iKind = SRK_SHOTGUN_SHELL, .tmLife = 1.5f, .bAtZero = true, .bAtEnd = true},
      {.iKind = SRK_BUBBLE, .tmLife = 4.0f, .bAtZero = true, .bAtEnd = true},
      {.iKind = SRK_BULLET_SMOKE, .tmLife = 1.0f, .bAtZero = false, .bAtEnd = false},
      {.iKind = SRK_SHOTGUN_SMOKE, .tmLife = 1.0f, .bAtZero = true, .bAtEnd = false},
      {.iKind = SRK_WEAPON_SMOKE, .tmLife = 1.0f, .bAtZero = false, .bAtEnd = false},
  };
  const FLOAT tmNow = AtTick(200);
  ASSERT_EQ(tmNow, 10.0f);
  for (const LifeCase &c : acases) {
    SCOPED_TRACE(c.iKind);
    const struct {
      FLOAT fAge;
      bool bShows;
    } aages[] = {{0.0f, c.bAtZero}, {c.tmLife - 0.05f, true}, {c.tmLife, c.bAtEnd}, {c.tmLife + 0.05f, false}};
    for (const auto &age : aages) {
      SCOPED_TRACE(age.fAge);
      m_ppl->ClearShellLaunchData();
      Launch(7, c.iKind, tmNow - age.fAge);
      const std::vector<CRecordedCall> ac = Draw();
      ExpectRingBatch(ac);
      EXPECT_EQ(Squares(ac).size(), age.bShows ? 1u : 0u);
    }
  }
}

// Halfway down its frames' eighth cycle, a casing shows frame 10 of its strip, at its fall under the
// player's gravity; twice that gravity pulls it down twice as far.
TEST_F(ShellsTest, CasingsFallByThePlayersGravity) {
  const FLOAT tmNow = AtTick(200);
  const FLOAT fAge = 0.5f;
  struct FallCase {
    INDEX iKind;
    FLOAT fGravity;
    FLOAT3D vDir;
    FLOAT fRow;
  };
  const FallCase acases[] = {
      {.iKind = SRK_BULLET_SHELL, .fGravity = 30.0f, .vDir = FLOAT3D(0, -1, 0), .fRow = 2},
      {.iKind = SRK_BULLET_SHELL, .fGravity = 60.0f, .vDir = FLOAT3D(0, -1, 0), .fRow = 2},
      {.iKind = SRK_SHOTGUN_SHELL, .fGravity = 60.0f, .vDir = FLOAT3D(1, 0, 0), .fRow = 6},
  };
  for (const FallCase &c : acases) {
    SCOPED_TRACE(c.fGravity);
    m_ppl->en_fGravityA = c.fGravity;
    m_ppl->en_vGravityDir = c.vDir;
    ShellLaunchData &sld = Launch(3, c.iKind, tmNow - fAge);
    sld.sld_vSpeed = FLOAT3D(2, 5, -2);
    const std::vector<CRecordedCall> ac = Draw();
    const std::vector<CRecordedCall> acSquares = Squares(ac);
    ASSERT_EQ(acSquares.size(), 1u);
    const FLOAT3D vFall = c.vDir * (c.fGravity * fAge * fAge / 2.0f);
    EXPECT_VEC_NEAR(Position(acSquares[0]), FLOAT3D(1, 2, 3) + FLOAT3D(2, 5, -2) * fAge + vFall, 1e-4f);
    EXPECT_EQ(acSquares[0].afArgs[3], 0.05f);
    EXPECT_EQ(acSquares[0].afArgs[4], 0.0f);
    EXPECT_EQ(acSquares[0].afArgs[5], 1.0f);
    EXPECT_EQ(acSquares[0].ulColor, 0xFFFFFFFFu);
    EXPECT_EQ(PartOf(ac, acSquares[0]), (std::vector<FLOAT>{256, 256, 2, c.fRow}));
  }
}

// At age 0 only the larger puff shows: its first size, no turn yet, and its fade from the random table.
TEST_F(ShellsTest, ShotgunSmokeStartsAtItsFirstSizeAndBulletSmokeScalesBySize) {
  const FLOAT tmNow = AtTick(200);
  Launch(5, SRK_SHOTGUN_SMOKE, tmNow);
  ShellLaunchData &sldSized = Launch(6, SRK_BULLET_SMOKE, tmNow);
  sldSized.sld_fSize = 2.0f;
  std::vector<CRecordedCall> ac = Draw();
  std::vector<CRecordedCall> acSquares = Squares(ac);
  ASSERT_EQ(acSquares.size(), 1u) << "the bullet smoke waits for its first moment";
  const INDEX iRow = RowOf(tmNow);
  EXPECT_VEC_NEAR(Position(acSquares[0]), FLOAT3D(1, 2, 3), 1e-5f);
  EXPECT_EQ(acSquares[0].afArgs[3], 0.25f);
  EXPECT_EQ(acSquares[0].afArgs[4], 0.0f);
  EXPECT_EQ(acSquares[0].ulColor, 0xFFFFFF00u | (COLOR)(INDEX)(255.0f / (2.0f * RandomPosition(iRow + 1)(1) + 4.0f)));
  EXPECT_EQ(PartOf(ac, acSquares[0]), (std::vector<FLOAT>{256, 256, 5, 2}));

  // Half a second on, the sized puff is twice as large as a puff of size 1 would be, and twice as opaque.
  const FLOAT tmLater = AtTick(210);
  Launch(5, SRK_SHOTGUN_SMOKE, -100.0f);
  ac = Draw();
  acSquares = Squares(ac);
  ASSERT_EQ(acSquares.size(), 1u);
  const FLOAT fAge = tmLater - tmNow;
  const FLOAT fR1 = RandomPosition(iRow + 1)(1);
  EXPECT_NEAR(acSquares[0].afArgs[3], (fAge / (2.0f * fR1 + 5.0f) + 0.0125f) * 2.0f, 1e-6f);
  EXPECT_NEAR(acSquares[0].afArgs[4], RandomPosition(6)(2) * 200.0f * fAge, 1e-3f);
  EXPECT_EQ(acSquares[0].ulColor & 0xFF, (COLOR)(INDEX)(255.0f * ((1.0f - fAge) / (2.0f * fR1 + 4.0f) * 2.0f)));
  EXPECT_EQ(PartOf(ac, acSquares[0]), (std::vector<FLOAT>{256, 256, 6, 2}));
}

// A puff launched a few ticks ahead (the weapons spread a burst's smoke so) shows nothing but the
// shotgun's, which stays within an alpha byte however far ahead it lies.
TEST_F(ShellsTest, SmokeLaunchedAheadStaysWithinItsAlpha) {
  const FLOAT tmNow = AtTick(200);
  Launch(0, SRK_BULLET_SMOKE, tmNow + 0.15f);
  Launch(1, SRK_WEAPON_SMOKE, tmNow + 0.15f);
  Launch(2, SRK_SHOTGUN_SMOKE, tmNow + 3.0f);
  const std::vector<CRecordedCall> acSquares = Squares(Draw());
  ASSERT_EQ(acSquares.size(), 1u);
  EXPECT_EQ(acSquares[0].ulColor, 0xFFFFFFFFu);
}

// The bubble rises along its up vector and keeps to a small wobble round it.
TEST_F(ShellsTest, BubbleRisesAlongItsUpVector) {
  const FLOAT tmNow = AtTick(200);
  const FLOAT tmLaunch = tmNow - 2.0f;
  ShellLaunchData &sld = Launch(9, SRK_BUBBLE, tmLaunch);
  sld.sld_vUp = FLOAT3D(1, 0, 0);
  const std::vector<CRecordedCall> ac = Draw();
  const std::vector<CRecordedCall> acSquares = Squares(ac);
  ASSERT_EQ(acSquares.size(), 1u);
  const INDEX iRow = RowOf(tmLaunch);
  const FLOAT fRise = (RandomPosition(iRow)(2) / 8.0f + 0.8f) * 2.0f * 0.25f;
  const FLOAT3D vOff = Position(acSquares[0]) - FLOAT3D(1, 2, 3);
  EXPECT_NEAR(vOff(1), fRise, 1e-5f) << "the wobble lies across the up vector";
  EXPECT_LE(FLOAT3D(0, vOff(2), vOff(3)).Length(), 2.0f / 64.0f + 1e-6f);
  EXPECT_NEAR(acSquares[0].afArgs[3], RandomPosition(iRow + 3)(2) * 0.01f + 0.02f, 1e-7f);
  EXPECT_EQ(acSquares[0].ulColor, 0xFFFFFFFFu);
  EXPECT_EQ(PartOf(ac, acSquares[0]), (std::vector<FLOAT>{512, 512, 2, 0}));
}

// The smoke's base point is the weapon's this frame: turned a quarter round, the player carries it along.
TEST_F(ShellsTest, WeaponSmokeFollowsATurningWeapon) {
  const FLOAT tmNow = AtTick(200);
  const FLOAT3D vAtWeapon(0.1f, -0.2f, -0.5f);
  ShellLaunchData &sld = Launch(4, SRK_WEAPON_SMOKE, tmNow - 0.5f);
  sld.sld_vPos = vAtWeapon;
  const FLOAT fRise = 0.5f * (RandomPosition(RowOf(tmNow - 0.5f))(1) / 4.0f + 0.3f);
  struct TurnCase {
    FLOAT fHeading;
    FLOAT3D vAcross;  // where the point at the weapon lies from the eyes, flat
  };
  const TurnCase acases[] = {{.fHeading = 0, .vAcross = FLOAT3D(0.1f, 0, -0.5f)},
                             {.fHeading = 90, .vAcross = FLOAT3D(-0.5f, 0, -0.1f)}};
  for (const TurnCase &c : acases) {
    SCOPED_TRACE(c.fHeading);
    m_ppl->Teleport(CPlacement3D(FLOAT3D(2, 0, 3), ANGLE3D(c.fHeading, 0, 0)), FALSE);
    CPlacement3D plWeapon;
    m_ppl->GetLerpedWeaponPosition(vAtWeapon, plWeapon);
    const std::vector<CRecordedCall> acSquares = Squares(Draw());
    ASSERT_EQ(acSquares.size(), 1u);
    const FLOAT3D vPos = Position(acSquares[0]);
    EXPECT_VEC_NEAR(vPos, plWeapon.pl_PositionVector + FLOAT3D(0, fRise, 0), 1e-4f);
    EXPECT_NEAR(vPos(1) - 2.0f, c.vAcross(1), 1e-4f);
    EXPECT_NEAR(vPos(3) - 3.0f, c.vAcross(3), 1e-4f);
  }
}

// After three weeks of play a launch time times 1234 no longer fits an INDEX: the records still draw, from the
// first row of the tables.
TEST_F(ShellsTest, LaunchTimesOfLongPlayTakeTheFirstRow) {
  _pTimer->tm_iTick = 40000010;
  _pTimer->tm_fLerpFactor = 1.0f;
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const FLOAT tmLaunch = tmNow - 0.5f;
  ASSERT_GT(tmLaunch * 1234.0f, 2147483648.0f);
  ASSERT_EQ(tmNow - tmLaunch, 0.5f);
  Launch(0, SRK_SHOTGUN_SMOKE, tmLaunch);
  Launch(1, SRK_BUBBLE, tmLaunch);
  Launch(2, SRK_BULLET_SHELL, tmLaunch);
  const std::vector<CRecordedCall> acSquares = Squares(Draw());
  ASSERT_EQ(acSquares.size(), 3u);
  const FLOAT fR1 = RandomPosition(1)(1);
  EXPECT_EQ(acSquares[0].ulColor & 0xFF, (COLOR)(INDEX)(255.0f * 0.5f / (2.0f * fR1 + 4.0f)));
  EXPECT_NEAR(acSquares[0].afArgs[1], 2.0f + 0.5f * (2.0f * RandomPosition(0)(1) + 1.5f), 1e-4f);
  EXPECT_NEAR(acSquares[1].afArgs[3], RandomPosition(3)(2) * 0.01f + 0.02f, 1e-7f);
}

TEST(PerpendicularBasis, TwoUnitVectorsAcrossTheDirectionAndEachOther) {
  const FLOAT3D avDirs[] = {FLOAT3D(0, 1, 0), FLOAT3D(0, -1, 0), FLOAT3D(1, 0, 0), FLOAT3D(0, 0, 1),
                            FLOAT3D(0.6f, 0.8f, 0), FLOAT3D(0.8f, 0.5f, 0.33166248f)};
  for (const FLOAT3D &vDir : avDirs) {
    SCOPED_TRACE(testing::Message() << vDir(1) << " " << vDir(2) << " " << vDir(3));
    FLOAT3D vP1, vP2;
    MakePerpendicularBasis(vDir, vP1, vP2);
    EXPECT_NEAR(vP1.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(vP2.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(vP1 % vDir, 0.0f, 1e-5f);
    EXPECT_NEAR(vP2 % vDir, 0.0f, 1e-5f);
    EXPECT_NEAR(vP1 % vP2, 0.0f, 1e-5f);
  }
  // No direction: no basis, and no NaN either.
  FLOAT3D vP1(1, 1, 1), vP2(1, 1, 1);
  MakePerpendicularBasis(FLOAT3D(0, 0, 0), vP1, vP2);
  EXPECT_EQ(vP1, FLOAT3D(0, 0, 0));
  EXPECT_EQ(vP2, FLOAT3D(0, 0, 0));
}

}  // namespace
