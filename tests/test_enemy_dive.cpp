// The diving enemy's modes: liquid by its type at the start, then by its immersion, the contents at its
// reference points and what it stands on after every physics step; the liquid twins while in liquid.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Framework/EnemyDive.h>

namespace {

class EnemyDiveTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
    CWorldTables &wt = m_pwo->GetTables();
    wt.wt_actContents[0].ct_ulFlags = CTF_OPENAIR | CTF_BREATHABLE;
    wt.wt_actContents[1].ct_ulFlags = CTF_WATER | CTF_SWIMABLE | CTF_DENSE;
  }
  CEnemyDive *Diver(EnemyDiveType edt, BOOL bInLiquid) {
    auto *pen = static_cast<CEnemyDive *>(Create("Classes\\TestDiveEnemy.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0))));
    pen->m_EedtType = edt;
    pen->m_bInLiquid = bInLiquid;
    pen->Initialize();
    // Floating in water, too shallow to enter and standing on nothing to leave: the starting mode stays.
    Knobs(pen, 0.7f, 1, 1, FALSE);
    Ticks(2);
    return pen;
  }
  void Knobs(CEnemyDive *pen, FLOAT fImmersion, INDEX iDn, INDEX iUp, BOOL bStanding) {
    CMovementKnobs mk;
    mk.mk_ofImmersionFactor = fImmersion;
    mk.mk_oiDnContent = iDn;
    mk.mk_oiUpContent = iUp;
    mk.mk_openReference = bStanding ? CEntityPointer(Named("Ground")) : CEntityPointer();
    pen->SetMovementKnobs(mk);
  }
  // The diver's state after one physics step in the given water: immersion, contents below and above,
  // and whether it stands on the ground.
  void Step(CEnemyDive *pen, FLOAT fImmersion, INDEX iDn, INDEX iUp, BOOL bStanding) {
    Knobs(pen, fImmersion, iDn, iUp, bStanding);
    Tick();
  }
  size_t Restarts(size_t iFrom, CEntity *pen) const { return EventsFrom(iFrom, pen, ERestartAttack::Code).size(); }
};

TEST_F(EnemyDiveTest, TheTypeSetsTheStartingModeAndGroundAndDiveKeepsTheEditorsChoice) {
  struct Case {
    EnemyDiveType edt;
    BOOL bEditor, bStart;
  };
  for (const Case &c : {Case{EDT_GROUND_ONLY, TRUE, FALSE}, Case{EDT_DIVE_ONLY, FALSE, TRUE}, Case{EDT_GROUND_DIVE, TRUE, TRUE},
                        Case{EDT_GROUND_DIVE, FALSE, FALSE}}) {
    CEnemyDive *pen = Diver(c.edt, c.bEditor);
    EXPECT_EQ(pen->m_bInLiquid, c.bStart) << c.edt << " " << c.bEditor;
  }
}

struct ModeCase {
  std::string strName;
  EnemyDiveType edt;
  BOOL bInLiquid;
  FLOAT fImmersion;
  INDEX iDn, iUp;
  BOOL bStanding;
  BOOL bAfter;
};
class EnemyDiveModes : public EnemyDiveTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EnemyDiveModes, TheModeChangesAfterAPhysicsStepWithARestartOfItsAttack) {
  const ModeCase &c = GetParam();
  CEnemyDive *pen = Diver(c.edt, c.bInLiquid);
  const size_t iMark = EventMark();
  Step(pen, c.fImmersion, c.iDn, c.iUp, c.bStanding);
  EXPECT_EQ(pen->m_bInLiquid, c.bAfter);
  EXPECT_EQ(Restarts(iMark, pen), c.bAfter != c.bInLiquid ? 1u : 0u);
}
INSTANTIATE_TEST_SUITE_P(Dive, EnemyDiveModes,
  ::testing::Values(ModeCase{"EntersDeeperThanNineTenths", EDT_GROUND_DIVE, FALSE, 0.91f, 1, 1, FALSE, TRUE},
                    ModeCase{"ExactlyNineTenthsDoesNotEnter", EDT_GROUND_DIVE, FALSE, 0.9f, 1, 1, FALSE, FALSE},
                    ModeCase{"LavaOrAirIsNoLiquid", EDT_GROUND_DIVE, FALSE, 1.0f, 0, 0, FALSE, FALSE},
                    ModeCase{"GroundOnlyNeverEnters", EDT_GROUND_ONLY, FALSE, 1.0f, 1, 1, FALSE, FALSE},
                    ModeCase{"LeavesBelowHalfStanding", EDT_GROUND_DIVE, TRUE, 0.4f, 0, 0, TRUE, FALSE},
                    ModeCase{"ExactlyHalfDoesNotLeave", EDT_GROUND_DIVE, TRUE, 0.5f, 0, 0, TRUE, TRUE},
                    ModeCase{"FloatingDoesNotLeave", EDT_GROUND_DIVE, TRUE, 0.2f, 0, 0, FALSE, TRUE},
                    ModeCase{"WhollyUnderOnTheBottomLeavesUnderDryAir", EDT_GROUND_DIVE, TRUE, 1.0f, 1, 0, TRUE, FALSE},
                    ModeCase{"WaterAboveKeepsItSwimming", EDT_GROUND_DIVE, TRUE, 0.4f, 1, 1, TRUE, TRUE},
                    ModeCase{"DiveOnlyNeverLeavesStranded", EDT_DIVE_ONLY, TRUE, 0.0f, 0, 0, TRUE, TRUE}),
  EnemyCaseName<ModeCase>);

// Deep in water below but dry air above, on the bottom: it enters and leaves in one step, two restarts.
TEST_F(EnemyDiveTest, EnteringAndLeavingInOneStepRestartsTwice) {
  CEnemyDive *pen = Diver(EDT_GROUND_DIVE, FALSE);
  const size_t iMark = EventMark();
  const size_t iLines = Mark();
  Step(pen, 1.0f, 1, 0, TRUE);
  EXPECT_FALSE(pen->m_bInLiquid);
  EXPECT_EQ(Restarts(iMark, pen), 2u);
  EXPECT_EQ(Lines(iLines, "diver ").size(), 2u) << "the liquid box, then the ground box";
}

TEST_F(EnemyDiveTest, InLiquidTheFrameworkReadsTheLiquidTwins) {
  CEnemyDive *pen = Diver(EDT_GROUND_DIVE, TRUE);
  pen->m_fCloseDistance = 3;
  pen->m_fLiquidCloseDistance = 7;
  pen->m_aAttackRotateSpeed = 90;
  pen->m_aLiquidAttackRotateSpeed = 45;
  EXPECT_FLOAT_EQ(pen->GetPropA(pen->m_fCloseDistance), 7);
  EXPECT_FLOAT_EQ(pen->GetPropA(pen->m_aAttackRotateSpeed), 45);
  pen->m_bInLiquid = FALSE;
  EXPECT_FLOAT_EQ(pen->GetPropA(pen->m_fCloseDistance), 3);
}

// Straight at the destination in its own frame, never sideways or backward; nowhere left to go, it stops.
TEST_F(EnemyDiveTest, InLiquidItSteersStraightAtItsDestinationButNeverSidewaysOrBack) {
  ExpectStraightAtDestination(Diver(EDT_DIVE_ONLY, TRUE));
}

// Without a session's speed factor the liquid values stay as they are, as the common enemy's do.
TEST_F(EnemyDiveTest, WithoutASpeedFactorTheLiquidValuesStay) {
  _pNetwork->SetSessionFLOAT(SP_ENEMY_MOVEMENT_SPEED, 0);
  CEnemyDive *pen = Diver(EDT_DIVE_ONLY, TRUE);
  EXPECT_FLOAT_EQ(pen->m_fLiquidAttackRunSpeed, 1);
  EXPECT_FLOAT_EQ(pen->m_fLiquidAttackFireTime, 2);
  EXPECT_FLOAT_EQ(pen->m_fLiquidLockOnEnemyTime, 0);
}

}  // namespace
