// Tactics: the holder and the changer, when an enemy's tactic starts and what it draws, how each of the
// three tactics bends the way to the enemy at its distances and times, when it ends, and the settings
// that would divide by nothing.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Framework/TacticsChanger.h>
#include <cmath>
#include <ostream>

namespace {

class EnemyTacticsTest : public EnemyTest {
protected:
  CPlayer *m_ppl = nullptr;
  CTacticsHolder *m_pth = nullptr;
  CEnemyBase *m_pen = nullptr;

  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
    m_ppl = Join(FLOAT3D(0, 0, -40));
    m_ppl->SetPhysicsFlags(0);
    m_pth = static_cast<CTacticsHolder *>(Create("Classes\\TacticsHolder.ecl"));
    m_pth->Initialize();
    m_pen = NewEnemy(FLOAT3D(0, 0, 0));
  }
  // An enemy that stands where the test puts it, after the player with the holder.
  CEnemyBase *NewEnemy(const FLOAT3D &v) {
    auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0))));
    pen->InitAsModel();
    pen->SetCollisionFlags(ECF_MODEL);
    pen->m_penEnemy = m_ppl;
    pen->m_penTacticsHolder = m_pth;
    return pen;
  }
  void Holder(TacticType tct, FLOAT f1, FLOAT f2, FLOAT f3, FLOAT f4, FLOAT f5) {
    m_pth->m_tctType = tct;
    m_pth->m_fParam1 = f1;
    m_pth->m_fParam2 = f2;
    m_pth->m_fParam3 = f3;
    m_pth->m_fParam4 = f4;
    m_pth->m_fParam5 = f5;
  }
  // The way to the player bent by the tactic, as a heading relative to the facing (left positive).
  ANGLE Bent(CEnemyBase *pen) {
    FLOAT3D v = Pos(m_ppl) - Pos(pen);
    pen->ApplyTactics(v);
    EXPECT_TRUE(IsFinite(v));
    return pen->GetRelativeHeading(v);
  }
  ANGLE Straight(CEnemyBase *pen) { return pen->GetRelativeHeading(Pos(m_ppl) - Pos(pen)); }
  void MovePlayer(const FLOAT3D &v) { m_ppl->SetPlacement(CPlacement3D(v, ANGLE3D(0, 0, 0))); }
  void MoveEnemy(const FLOAT3D &v) { m_pen->SetPlacement(CPlacement3D(v, ANGLE3D(0, 0, 0))); }
};

TEST_F(EnemyTacticsTest, HolderAndChangerTablesAreTheDescribedOnes) {
  const struct {
    const char *strClass;
    const char *strName;
    INDEX iID;
    std::vector<SLONG> aslStates;
    std::vector<ULONG> aulProperties;
  } aCases[] = {
      {"CTacticsHolder", "TacticsHolder", 235, {1, 0x00EB0000, 0x00EB0001, 0x00EB0002, 0x00EB0003, 0x00EB0004, 0x00EB0005},
       {0xEB01, 0xEB02, 0xEB0A, 0xEB0B, 0xEB0C, 0xEB0D, 0xEB0E, 0xEB0F, 0xEB14}},
      {"CTacticsChanger", "TacticsChanger", 236,
       {1, 0x00EC0000, 0x00EC0001, 0x00EC0002, 0x00EC0003, 0x00EC0004, 0x00EC0005, 0x00EC0006, 0x00EC0007},
       {0xEC01, 0xEC02, 0xEC0A, 0xEC0B, 0xEC0C, 0xEC0D, 0xEC0E, 0xEC0F, 0xEC12}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strClass);
    CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", c.strClass);
    EXPECT_STREQ(pdec->dec_strName, c.strName);
    EXPECT_EQ(pdec->dec_iID, c.iID);
    EXPECT_EQ(pdec->dec_pdecBase, &CRationalEntity_DLLClass);
    EXPECT_EQ(pdec->dec_ctHandlers, (INDEX)c.aslStates.size());
    for (SLONG sl : c.aslStates) EXPECT_NE(pdec->HandlerEntryForState(sl), nullptr) << std::hex << sl;
    EXPECT_EQ(pdec->dec_ctProperties, (INDEX)c.aulProperties.size());
    for (ULONG ul : c.aulProperties) EXPECT_NE(pdec->PropertyForID(ul), nullptr) << std::hex << ul;
    EXPECT_EQ(pdec->PropertyForID(c.iID * 256 + 10)->ep_pepetEnumType, &TacticType_enum);
  }
  EXPECT_STREQ(TacticType_enum.NameForValue(TCT_STATIC_RANDOM_V_DISTANCE), "Static random V distance");
  EXPECT_EQ(m_pth->m_strName, "TacticsHolder");
  EXPECT_EQ(m_pth->GetRenderType(), RT_EDITORMODEL);
}

// ---- when a tactic starts

TEST_F(EnemyTacticsTest, HolderAtItsDefaultsNeverBends) {
  m_pen->StartTacticsNow();
  EXPECT_NEAR(Bent(m_pen), Straight(m_pen), 1e-4f);
  EXPECT_FALSE(m_pen->m_bTacticsActive);
}

// A holder never triggered (activated at 0) starts a tactic once StartTacticsNow asked for one (-1), and
// only then; a trigger of the holder later starts it again with new draws.
TEST_F(EnemyTacticsTest, HolderNeverTriggeredStartsOnlyAfterAStartIsAskedFor) {
  Holder(TCT_STATIC_RANDOM_V_DISTANCE, 20, 40, 100, 100, 0);
  EXPECT_NEAR(Bent(m_pen), Straight(m_pen), 1e-4f);
  EXPECT_FALSE(m_pen->m_bTacticsActive);
  Ticks(2);
  m_pen->StartTacticsNow();
  EXPECT_EQ(m_pen->m_tmTacticsStart, -1.0f);
  const ANGLE aFirst = Bent(m_pen);
  EXPECT_TRUE(m_pen->m_bTacticsActive);
  EXPECT_NEAR(m_pen->m_tmTacticsStart, 0.1f, 1e-5f);
  EXPECT_NEAR(aFirst, m_pen->m_fTacticsVar1, 1e-3f);
  EXPECT_GE(m_pen->m_fTacticsVar1, 20.0f);
  EXPECT_LE(m_pen->m_fTacticsVar1, 40.0f);
  Ticks(3);
  EXPECT_NEAR(Bent(m_pen), aFirst, 1e-3f);
  m_pth->SendEvent(ETrigger());
  EXPECT_NEAR(m_pth->m_tmLastActivation, 0.25f, 1e-5f);
  Tick();
  Bent(m_pen);
  EXPECT_NEAR(m_pen->m_tmTacticsStart, 0.3f, 1e-5f);
}

struct SideCase {
  const char *strName;
  friend void PrintTo(const SideCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT f1, f2;
  INDEX ctLeft, ctRight;  // of twelve enemies; -1 for some
};

class EnemyTacticsSideTest : public EnemyTacticsTest, public ::testing::WithParamInterface<SideCase> {};

// The parameters' common sign picks the side; mixed signs let each enemy draw its own.
TEST_P(EnemyTacticsSideTest, SideOfTheAngle) {
  const SideCase &c = GetParam();
  Holder(TCT_STATIC_RANDOM_V_DISTANCE, c.f1, c.f2, 100, 100, 0);
  INDEX ctLeft = 0, ctRight = 0;
  for (INDEX i = 0; i < 12; i++) {
    CEnemyBase *pen = NewEnemy(FLOAT3D(3.0f * i, 0, 0));
    pen->StartTacticsNow();
    Bent(pen);
    const FLOAT f = pen->m_fTacticsVar1;
    EXPECT_GE(std::fabs(f), 20.0f);
    EXPECT_LE(std::fabs(f), 40.0f);
    (f > 0 ? ctLeft : ctRight)++;
  }
  if (c.ctLeft >= 0) EXPECT_EQ(ctLeft, c.ctLeft);
  else EXPECT_GT(ctLeft, 0);
  if (c.ctRight >= 0) EXPECT_EQ(ctRight, c.ctRight);
  else EXPECT_GT(ctRight, 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, EnemyTacticsSideTest,
                         ::testing::Values(SideCase{"BothPositiveLeft", 20, 40, 12, 0}, SideCase{"BothNegativeRight", -20, -40, 0, 12},
                                           SideCase{"MixedEitherWay", -20, 40, -1, -1}),
                         EnemyCaseName<SideCase>);

// ---- the three tactics at their distances

struct DampCase {
  const char *strName;
  friend void PrintTo(const DampCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fFade, fSeconds;  // "Parameter 3" and "Parameter 4"
  FLOAT fDistance;        // of the player when the way is bent (40 at the start)
  INDEX ctTicks;          // after the start
  ANGLE aBent;            // of the full 30
};

class EnemyDampTest : public EnemyTacticsTest, public ::testing::WithParamInterface<DampCase> {};

TEST_P(EnemyDampTest, DampAngleStrafeFadesWithDistanceAndTime) {
  const DampCase &c = GetParam();
  Holder(TCT_DAMP_ANGLE_STRAFE, 30, 30, c.fFade, c.fSeconds, 5);
  m_pen->StartTacticsNow();
  EXPECT_NEAR(Bent(m_pen), 30.0f, 1e-3f);
  EXPECT_EQ(m_pen->m_fTacticsVar4, 40.0f);
  Ticks(c.ctTicks);
  MovePlayer(FLOAT3D(0, 0, -c.fDistance));
  EXPECT_NEAR(Bent(m_pen), c.aBent, 1e-3f);
  EXPECT_TRUE(m_pen->m_bTacticsActive);
}

INSTANTIATE_TEST_SUITE_P(
    Damps, EnemyDampTest,
    ::testing::Values(DampCase{"FullAtTheStartDistance", 0.5f, 0, 40, 0, 30}, DampCase{"HalfAtThreeQuarters", 0.5f, 0, 30, 0, 15},
                      DampCase{"NoneAtHalf", 0.5f, 0, 20, 0, 0}, DampCase{"NoneNearer", 0.5f, 0, 10, 0, 0},
                      DampCase{"MoreFartherAway", 0.5f, 0, 60, 0, 60}, DampCase{"NoFadeByDistance", 0, 0, 10, 0, 30},
                      DampCase{"HalfAfterHalfTheTime", 0, 2, 40, 20, 15}, DampCase{"NoneAfterTheTime", 0, 2, 40, 60, 0}),
    EnemyCaseName<DampCase>);

// Nearer than "Parameter 5" the tactic ends, having bent the way once more.
TEST_F(EnemyTacticsTest, DampAngleStrafeEndsNearerThanItsLastParameter) {
  Holder(TCT_DAMP_ANGLE_STRAFE, 30, 30, 0, 0, 5);
  m_pen->StartTacticsNow();
  Bent(m_pen);
  MovePlayer(FLOAT3D(0, 0, -4));
  EXPECT_NEAR(Bent(m_pen), 30.0f, 1e-3f);
  EXPECT_FALSE(m_pen->m_bTacticsActive);
  EXPECT_NEAR(Bent(m_pen), 0.0f, 1e-3f);
}

struct ParallelCase {
  const char *strName;
  friend void PrintTo(const ParallelCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fAside;   // how far the enemy moved off its start line (the player 50 ahead of the start)
  FLOAT fAhead;   // and toward the player
  BOOL bActive;
  ANGLE aBent;    // relative to the straight way; the parallel way is straight ahead
  BOOL bParallel;
};

class EnemyParallelTest : public EnemyTacticsTest, public ::testing::WithParamInterface<ParallelCase> {};

// Lateral distance 3, steering 10 degrees a metre, a band of 1 * 180 / 10 = 18 beyond it.
TEST_P(EnemyParallelTest, ParallelRandomDistanceKeepsOffTheLine) {
  const ParallelCase &c = GetParam();
  Holder(TCT_PARALLEL_RANDOM_DISTANCE, 10, 10, 0, 3, 3);
  MovePlayer(FLOAT3D(0, 0, -50));
  m_pen->StartTacticsNow();
  Bent(m_pen);
  EXPECT_EQ(m_pen->m_fTacticsVar1, 3.0f);
  EXPECT_EQ(m_pen->m_fTacticsVar2, 18.0f);
  EXPECT_EQ(m_pen->m_fTacticsVar4, 10.0f);
  MoveEnemy(FLOAT3D(c.fAside, 0, -c.fAhead));
  const ANGLE aBent = Bent(m_pen);
  EXPECT_EQ(m_pen->m_bTacticsActive, c.bActive);
  if (c.bParallel) EXPECT_NEAR(aBent, 0.0f, 1e-3f);
  else EXPECT_NEAR(aBent - Straight(m_pen), c.aBent, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Parallels, EnemyParallelTest,
    ::testing::Values(ParallelCase{"OnTheLineTurnsTheFullSteering", 0, 0, TRUE, 10, FALSE},
                      ParallelCase{"InsideTheDistanceTurnsAway", 2, 0, TRUE, 5, FALSE},
                      ParallelCase{"WithinTheBandRunsParallel", 10, 0, TRUE, 0, TRUE},
                      ParallelCase{"BeyondTheBandTurnsBack", 25, 0, TRUE, -0.4f, FALSE},
                      ParallelCase{"NearTheEnemyEnds", 0, 48, FALSE, 0, FALSE}),
    EnemyCaseName<ParallelCase>);

// A slow turn widens the band the enemy runs parallel in; it is never narrower than 2.
TEST_F(EnemyTacticsTest, ParallelBandFollowsTheTurningSpeed) {
  Holder(TCT_PARALLEL_RANDOM_DISTANCE, 10, 10, 0, 3, 3);
  const struct {
    FLOAT fRun;
    ANGLE aTurn;
    FLOAT fBand;
  } aCases[] = {{1, 10, 18}, {1, 1, 180}, {1, 1000, 2}};
  for (const auto &c : aCases) {
    m_pen->m_fAttackRunSpeed = c.fRun;
    m_pen->m_aAttackRotateSpeed = c.aTurn;
    m_pen->StartTacticsNow();
    Bent(m_pen);
    EXPECT_FLOAT_EQ(m_pen->m_fTacticsVar2, c.fBand) << c.aTurn;
  }
}

TEST_F(EnemyTacticsTest, StaticRandomVDistanceHoldsItsAngleForItsTime) {
  Holder(TCT_STATIC_RANDOM_V_DISTANCE, 25, 25, 2, 2, 0);
  m_pen->StartTacticsNow();
  EXPECT_NEAR(Bent(m_pen), 25.0f, 1e-3f);
  EXPECT_EQ(m_pen->m_fTacticsVar2, 2.0f);
  Ticks(39);
  EXPECT_NEAR(Bent(m_pen), 25.0f, 1e-3f);
  Ticks(1);
  EXPECT_NEAR(Bent(m_pen), 0.0f, 1e-3f);
  EXPECT_FALSE(m_pen->m_bTacticsActive);
}

// A holder set to "None" ends the tactic; without an enemy, or with a holder of another class, nothing
// is bent and nothing changes.
TEST_F(EnemyTacticsTest, NoneEndsItAndNoEnemyOrHolderBendsNothing) {
  Holder(TCT_STATIC_RANDOM_V_DISTANCE, 25, 25, 100, 100, 0);
  m_pen->StartTacticsNow();
  Bent(m_pen);
  ASSERT_TRUE(m_pen->m_bTacticsActive);
  m_pth->m_tctType = TCT_NONE;
  EXPECT_NEAR(Bent(m_pen), 0.0f, 1e-3f);
  EXPECT_FALSE(m_pen->m_bTacticsActive);
  m_pth->m_tctType = TCT_STATIC_RANDOM_V_DISTANCE;
  m_pen->StartTacticsNow();
  m_pen->m_penTacticsHolder = Create("Classes\\EnemyMarker.ecl");
  EXPECT_NEAR(Bent(m_pen), 0.0f, 1e-3f);
  EXPECT_EQ(m_pen->m_tmTacticsStart, -1.0f);
}

// ---- settings that would divide by nothing leave the way as it is

struct DivideCase {
  const char *strName;
  friend void PrintTo(const DivideCase &c, std::ostream *os) { *os << c.strName; }
  TacticType tct;
  FLOAT f3, f4, f5;
  FLOAT3D vPlayerAtStart;  // where the player stands when the tactic starts
  FLOAT3D vEnemyAfter;     // where the enemy stands when the way is bent
  ANGLE aTurn;             // the enemy's attack turning speed
};

class EnemyTacticsDivideTest : public EnemyTacticsTest, public ::testing::WithParamInterface<DivideCase> {};

TEST_P(EnemyTacticsDivideTest, WayIsLeftAsItIsAndTheTurnStaysANumber) {
  const DivideCase &c = GetParam();
  Holder(c.tct, 30, 30, c.f3, c.f4, c.f5);
  m_pen->m_aAttackRotateSpeed = c.aTurn;
  MovePlayer(c.vPlayerAtStart);
  m_pen->StartTacticsNow();
  FLOAT3D v(0, 0, -1);
  m_pen->ApplyTactics(v);
  MoveEnemy(c.vEnemyAfter);
  MovePlayer(FLOAT3D(0, 0, -40));
  EXPECT_TRUE(std::isfinite(m_pen->m_fTacticsVar2));
  EXPECT_NEAR(Bent(m_pen), Straight(m_pen), 1e-3f);
  // Through the movement as well: the heading speed it asks for is a number.
  m_pen->m_vDesiredPosition = Pos(m_ppl);
  m_pen->m_dtDestination = ToEnemy;
  m_pen->m_aRotateSpeed = 90;
  m_pen->m_fMoveFrequency = 0.25f;
  m_pen->SetDesiredMovement();
  EXPECT_TRUE(std::isfinite(m_pen->GetDesiredRotation()(1)));
}

INSTANTIATE_TEST_SUITE_P(
    Divides, EnemyTacticsDivideTest,
    ::testing::Values(DivideCase{"DampFadingAtOne", TCT_DAMP_ANGLE_STRAFE, 1, 0, 0, FLOAT3D(0, 0, -40), FLOAT3D(0, 0, 0), 10},
                      DivideCase{"DampFromTheEnemysPlace", TCT_DAMP_ANGLE_STRAFE, 0.5f, 0, 0, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0), 10},
                      DivideCase{"ParallelWithoutALine", TCT_PARALLEL_RANDOM_DISTANCE, 0, 3, 3, FLOAT3D(0, 0, 0), FLOAT3D(10, 0, 0), 10},
                      DivideCase{"ParallelWithoutTurning", TCT_PARALLEL_RANDOM_DISTANCE, 0, 3, 3, FLOAT3D(0, 0, -40), FLOAT3D(1, 0, 0), 0}),
    EnemyCaseName<DivideCase>);

// ---- the changer

TEST_F(EnemyTacticsTest, ChangerWritesItsTacticIntoTheHolderWhenTriggered) {
  auto *ptc = static_cast<CTacticsChanger *>(Create("Classes\\TacticsChanger.ecl"));
  ptc->m_tctType = TCT_PARALLEL_RANDOM_DISTANCE;
  ptc->m_fParam1 = 1;
  ptc->m_fParam2 = 2;
  ptc->m_fParam3 = 3;
  ptc->m_fParam4 = 4;
  ptc->m_fParam5 = 5;
  ptc->m_penTacticsHolder = m_pth;
  ptc->Initialize();
  auto *ptcEmpty = static_cast<CTacticsChanger *>(Create("Classes\\TacticsChanger.ecl"));
  ptcEmpty->Initialize();
  Ticks(3);
  ptcEmpty->SendEvent(ETrigger());
  Tick();
  EXPECT_EQ(m_pth->m_tctType, TCT_NONE);
  ptc->SendEvent(ETrigger());
  Tick();
  EXPECT_EQ(m_pth->m_tctType, TCT_PARALLEL_RANDOM_DISTANCE);
  EXPECT_EQ(m_pth->m_fParam1, 1.0f);
  EXPECT_EQ(m_pth->m_fParam5, 5.0f);
  EXPECT_NEAR(m_pth->m_tmLastActivation, 0.2f, 1e-5f);
  // The enemies that use the holder start the new tactic at their next update.
  Bent(m_pen);
  EXPECT_TRUE(m_pen->m_bTacticsActive);
  EXPECT_GE(m_pen->m_fTacticsVar1, 4.0f);
  EXPECT_LE(m_pen->m_fTacticsVar1, 5.0f);
}

TEST_F(EnemyTacticsTest, HolderAndChangerSaveAndLoadAsTheyRun) {
  auto *ptc = static_cast<CTacticsChanger *>(Create("Classes\\TacticsChanger.ecl"));
  ptc->m_penTacticsHolder = m_pth;
  ptc->m_tctType = TCT_DAMP_ANGLE_STRAFE;
  ptc->Initialize();
  Ticks(1);
  const ULONG ulChanger = ptc->en_ulID, ulHolder = m_pth->en_ulID;
  CTMemoryStream strm = Save();
  m_pwo->Load_t(strm);
  auto *ptcLoaded = static_cast<CTacticsChanger *>(m_pwo->EntityFromID(ulChanger));
  Ticks(2);
  ptcLoaded->SendEvent(ETrigger());
  Tick();
  EXPECT_EQ(static_cast<CTacticsHolder *>(m_pwo->EntityFromID(ulHolder))->m_tctType, TCT_DAMP_ANGLE_STRAFE);
  CTMemoryStream strmA = Save();
  m_pwo->Load_t(strmA);
  strmA.SetPos_t(0);
  CTMemoryStream strmB = Save();
  EXPECT_EQ(strmA.mstrm_aubData, strmB.mstrm_aubData);
}

}  // namespace
