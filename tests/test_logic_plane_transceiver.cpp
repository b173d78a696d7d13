// The plane transceiver, which probes the ground ahead of a movable model and beside it and turns the
// model's pitch and banking speeds toward the slope, within a maximum slope.
#include "LogicHarness.h"
#include <Vorlund/Logic/PlaneTransceiver.h>
#include <Vorlund/Movers/MovableModel.h>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// With the defaults the probe point stands 5 along a ray raised 45 degrees from the model; a level
// plane is expected 5 sin(45 / 57.32) below it.
const FLOAT fProbeHeight = 5.0f * std::sin(3.14159265f / 4);
const FLOAT fLevelDepth = 5.0f * std::sin(45.0f / 57.32f);

class PlaneTransceiverTest : public LogicTest {
protected:
  // The movable model "M" at the origin, kept still (inactive and without gravity), so that only the
  // speeds the transceiver writes change.
  static std::string Model(const std::string &strAngles = "(0, 0, 0)", const std::string &strMore = "  \"Active\" = false\n") {
    return Named("Classes\\MovableModel.ecl",
                 "  at (0, 0, 0) " + strAngles + "\n  \"Oriented by Gravity\" = false\n  \"Translated by Gravity\" = false\n" +
                     strMore,
                 "M");
  }
  // The transceiver "P" levelling M, placed aside until it moves itself to its probe points.
  static std::string Transceiver(const std::string &strProperties = "", const char *strTarget = "M") {
    return Named("Classes\\PlaneTransceiver.ecl",
                 std::string("  at (20, 20, 20)\n  \"Target\" = @\"") + strTarget + "\"\n" + strProperties, "P");
  }
  static std::string Num(FLOAT f) { return std::to_string(f); }
  // Brushes whose tops lie at that height under the probe points ahead (-z) and beside (-x) of M. Ground
  // above the model is narrow, so that the raised rays to the probe points pass over it.
  static std::string Ground(const char *strName, FLOAT fTop, bool bAhead) {
    const std::string strLow = Num(fTop - 5), strTop = Num(fTop);
    const std::string strNear = fTop < 0 ? "-1" : "-3", strFar = fTop < 0 ? "-8" : "-4.5";
    const std::string strBox = bAhead ? "(-1, " + strLow + ", " + strFar + ")-(1, " + strTop + ", " + strNear + ")"
                                      : "(" + strFar + ", " + strLow + ", -1)-(" + strNear + ", " + strTop + ", 1)";
    return Named("Classes\\WorldBase.ecl", "  box " + strBox + "\n", strName);
  }
  static std::string Ahead(FLOAT fTop) { return Ground("Ahead", fTop, true); }
  static std::string Beside(FLOAT fTop) { return Ground("Beside", fTop, false); }
  CPlaneTransceiver *P() { return dynamic_cast<CPlaneTransceiver *>(m_pwo->EntityWithName("P")); }
  CMovableModel *M() { return dynamic_cast<CMovableModel *>(m_pwo->EntityWithName("M")); }
};

TEST_F(PlaneTransceiverTest, HasTheDescribedRowsDefaultsAndLook) {
  Play(Model() + Transceiver());
  CPlaneTransceiver *pen = P();
  ASSERT_NE(pen, nullptr);
  ExpectRows(pen, 22449, {{"Name", 1, 'N', 0x7F0000FF}, {"Target", 3, 'T', 0xC87878FF}, {"Active", 4, 0, 0x7F0000FF},
                          {"Check range", 5, 0, 0x7F0000FF}, {"Stabilization speed", 6, 0, 0x7F0000FF},
                          {"Precision angle", 7, 0, 0x7F0000FF}, {"Max slope angle", 8, 0, 0x7F0000FF},
                          {"Debug messages", 10, 0, 0x7F0000FF}, {"Check angle", 12, 0, 0x7F0000FF}});
  EXPECT_EQ(pen->m_strKind, "Transceiver");
  EXPECT_FLOAT_EQ(pen->m_fCheckRange, 5.0f);
  EXPECT_FLOAT_EQ(pen->m_fStabilizationSpeed, 30.0f);
  EXPECT_FLOAT_EQ(pen->m_fPrecisionAngle, 5.0f);
  EXPECT_FLOAT_EQ(pen->m_fMaxSlopeAngle, 45.0f);
  EXPECT_FLOAT_EQ(pen->m_fCheckAngle, 45.0f);
  EXPECT_FALSE(pen->m_bDebugMessages);
  EXPECT_EQ(pen->GetDescription(), "->M");
  EXPECT_EQ(pen->GetTarget(), M());
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  EXPECT_TRUE(pen->IsOfClass(vl::names::PlaneTransceiver));
  FreshWorld();
  Play("entity \"Classes\\PlaneTransceiver.ecl\"\nend\n");
  CPlaneTransceiver *penBare = dynamic_cast<CPlaneTransceiver *>(m_pwo->EntityWithName(vl::names::PlaneTransceiver));
  ASSERT_NE(penBare, nullptr);
  EXPECT_EQ(penBare->GetDescription(), "-><none>");
}

// The heights found ahead and beside against the level plane, and the speeds they give, each capped by
// the slope the model already has.
TEST_F(PlaneTransceiverTest, TurnsTheModelTowardTheGroundWithinTheTolerance) {
  const struct {
    const char *strCase;
    const char *strAngles;
    std::string strProperties;
    std::optional<FLOAT> fAhead, fBeside;  // the tops of the ground under the probe points
    FLOAT fPitch, fBanking;                // the speeds written
  } aCases[] = {
      {"level ground on both sides", "(0, 0, 0)", "", 0.0f, 0.0f, 0, 0},
      {"ground falling away 10 below the probe point ahead", "(0, 0, 0)", "", fProbeHeight - 10, {}, -30, 0},
      {"ground 1 below the probe point: within the tolerance", "(0, 0, 0)", "", fProbeHeight - 1, {}, 0, 0},
      {"ground rising ahead, a tighter tolerance", "(0, 0, 0)", "  \"Precision angle\" = 1\n", 2.0f, {}, 30, 0},
      {"ground rising beside", "(0, 0, 0)", "  \"Precision angle\" = 1\n", {}, 2.0f, 0, -30},
      {"ground falling beside", "(0, 0, 0)", "", {}, fProbeHeight - 10, 0, 30},
      {"a speed of its own", "(0, 0, 0)", "  \"Stabilization speed\" = 12\n", fProbeHeight - 10, fProbeHeight - 10, -12, 12},
      {"pitched up to the maximum, the ground still rising", "(0, 5, 0)",
       "  \"Precision angle\" = 1\n  \"Max slope angle\" = 5\n", 2.0f, {}, 0, 0},
      {"pitched up to the maximum, the ground falling: the way back is open", "(0, 5, 0)",
       "  \"Max slope angle\" = 5\n", -8.0f, {}, -30, 0},
      {"pitched down to the maximum, the ground falling", "(0, -5, 0)", "  \"Max slope angle\" = 5\n", -8.0f, {}, 0, 0},
      {"pitched down to the maximum, the ground rising", "(0, -5, 0)",
       "  \"Precision angle\" = 1\n  \"Max slope angle\" = 5\n", 2.0f, {}, 30, 0},
      {"banked to the maximum, the ground rising beside", "(0, 0, 5)",
       "  \"Precision angle\" = 1\n  \"Max slope angle\" = 5\n", {}, 2.0f, 0, -30},
      {"banked to the maximum, the ground falling beside", "(0, 0, 5)", "  \"Max slope angle\" = 5\n", {}, -8.0f, 0, 0},
      {"banked the other way to the maximum, the ground falling beside", "(0, 0, -5)", "  \"Max slope angle\" = 5\n",
       {}, -8.0f, 0, 30},
      {"banked the other way to the maximum, the ground rising beside", "(0, 0, -5)",
       "  \"Precision angle\" = 1\n  \"Max slope angle\" = 5\n", {}, 2.0f, 0, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Play((c.fAhead ? Ahead(*c.fAhead) : "") + (c.fBeside ? Beside(*c.fBeside) : "") + Model(c.strAngles) +
         Transceiver(c.strProperties));
    EXPECT_FLOAT_EQ(M()->m_fPitchRotation, c.fPitch);
    EXPECT_FLOAT_EQ(M()->m_fBankingRotation, c.fBanking);
    // The ground given was found (a probe that finds nothing keeps 0).
    EXPECT_EQ(P()->m_fAheadDifference != 0, c.fAhead.has_value());
    EXPECT_EQ(P()->m_fBesideDifference != 0, c.fBeside.has_value());
  }
}

// The difference is the depth a level plane would have, less the depth found: the probe point stands
// 3.536 above the model, a level plane is expected 3.534 below it.
TEST_F(PlaneTransceiverTest, MeasuresTheGroundAgainstTheLevelPlaneAndMovesToItsProbePoints) {
  const FLOAT afTops[] = {0.0f, fProbeHeight - 10, fProbeHeight - 1, 2.0f};
  for (FLOAT fTop : afTops) {
    SCOPED_TRACE(fTop);
    FreshWorld();
    Play(Ahead(fTop) + Beside(fTop - 1) + Model() + Transceiver());
    EXPECT_NEAR(P()->m_fAheadDifference, fLevelDepth - (fProbeHeight - fTop), 3e-4);
    EXPECT_NEAR(P()->m_fBesideDifference, fLevelDepth - (fProbeHeight - fTop + 1), 3e-4);
  }
  // It stands at the last probe point, beside the model, facing along the probe.
  const CPlacement3D &pl = P()->GetPlacement();
  EXPECT_NEAR(pl.pl_PositionVector(1), -fProbeHeight, 1e-3);
  EXPECT_NEAR(pl.pl_PositionVector(2), fProbeHeight, 1e-3);
  EXPECT_NEAR(pl.pl_PositionVector(3), 0, 1e-3);
  EXPECT_NEAR(pl.pl_OrientationAngle(1), 90, 1e-3);
  EXPECT_NEAR(pl.pl_OrientationAngle(2), 0, 1e-3);
}

// A probe blocked sooner than the check range (a wall, a rise) or finding no ground tells nothing: the
// last difference and so the last command stay. A ledge within a unit of the model is looked through.
TEST_F(PlaneTransceiverTest, AProbeThatFindsNothingKeepsTheLastCommand) {
  Play(Ahead(fProbeHeight - 10) + Beside(fProbeHeight - 10) +
       Named("Classes\\WorldBase.ecl", "  box (95, -10, -3)-(105, 10, -2)\n", "Wall") + Model() + Transceiver());
  EXPECT_FLOAT_EQ(M()->m_fPitchRotation, -30);
  EXPECT_FLOAT_EQ(M()->m_fBankingRotation, 30);
  const FLOAT fAhead = P()->m_fAheadDifference, fBeside = P()->m_fBesideDifference;
  // At x = 100 a wall stands 2 ahead, and there is no ground beside.
  M()->SetPlacement(CPlacement3D(FLOAT3D(100, 0, 0), ANGLE3D(0, 0, 0)));
  m_pwo->RunTicks(4);
  EXPECT_FLOAT_EQ(P()->m_fAheadDifference, fAhead);
  EXPECT_FLOAT_EQ(P()->m_fBesideDifference, fBeside);
  EXPECT_FLOAT_EQ(M()->m_fPitchRotation, -30);
  EXPECT_FLOAT_EQ(M()->m_fBankingRotation, 30);

  FreshWorld();
  Play(Named("Classes\\WorldBase.ecl", "  box (-1, 0.3, -0.8)-(1, 0.5, -0.2)\n", "Ledge") + Ahead(fProbeHeight - 10) +
       Model() + Transceiver());
  EXPECT_FLOAT_EQ(M()->m_fPitchRotation, -30);
}

// A target of another class is probed, and the line printed, but nothing is written on it.
TEST_F(PlaneTransceiverTest, ProbesATargetOfAnotherClassWithoutWritingOnIt) {
  Play(Ahead(fProbeHeight - 10) + Named("Classes\\Marker.ecl", "  at (0, 0, 0) (0, 0, 7)\n", "Mk") +
       Transceiver("  \"Debug messages\" = true\n", "Mk"));
  const size_t iMark = ConsoleMark();
  m_pwo->RunTicks(1);
  const std::vector<std::string> astr = Lines("The angle is ", iMark);
  ASSERT_EQ(astr.size(), 1u);
  char strExpected[200];
  std::snprintf(strExpected, sizeof(strExpected), "The angle is %g and %g\n Actual angle is  %g and %g \n",
                (double)P()->m_fAheadDifference, 0.0, 0.0, 7.0);
  EXPECT_EQ(astr[0], strExpected);
  EXPECT_NEAR(P()->m_fAheadDifference, fLevelDepth - 10, 1e-3);
  // Without the debug messages it is silent.
  FreshWorld();
  Play(Ahead(fProbeHeight - 10) + Model() + Transceiver());
  EXPECT_TRUE(Lines("The angle is ").empty());
}

// Inactive it probes and writes nothing, and the model keeps the speeds it has; activation starts the
// steps without restarting the loop.
TEST_F(PlaneTransceiverTest, InactiveItLeavesTheModelAtTheSpeedsLastSet) {
  Play(Ahead(fProbeHeight - 10) + Model("(0, 0, 0)", "  \"Active\" = false\n  \"Pitch Rotation\" = 7\n") +
       Transceiver("  \"Active\" = false\n"));
  m_pwo->RunTicks(10);
  EXPECT_FLOAT_EQ(M()->m_fPitchRotation, 7);
  EXPECT_FLOAT_EQ(P()->m_fAheadDifference, 0);
  EXPECT_EQ(P()->GetPlacement().pl_PositionVector, FLOAT3D(20, 20, 20));
  SendTo("P", EActivate(), 2);
  EXPECT_TRUE(P()->m_bActive);
  EXPECT_FLOAT_EQ(M()->m_fPitchRotation, -30);
  SendTo("P", EDeactivate(), 1);
  EXPECT_FALSE(P()->m_bActive);
  M()->m_fPitchRotation = 3;
  m_pwo->RunTicks(10);
  EXPECT_FLOAT_EQ(M()->m_fPitchRotation, 3);
  // Without a target nothing is probed either.
  FreshWorld();
  Play(Ahead(fProbeHeight - 10) + Named("Classes\\PlaneTransceiver.ecl", "  at (20, 20, 20)\n", "P"));
  EXPECT_FLOAT_EQ(P()->m_fAheadDifference, 0);
  EXPECT_EQ(P()->GetPlacement().pl_PositionVector, FLOAT3D(20, 20, 20));
}

// A model that moves turns up the rising ground until it stands at the maximum slope, and stops there.
TEST_F(PlaneTransceiverTest, AMovingModelPitchesUpToTheMaximumSlopeAndStops) {
  Play(Ahead(2.0f) + Model("(0, 0, 0)", "") + Transceiver("  \"Precision angle\" = 1\n  \"Max slope angle\" = 10\n"));
  m_pwo->RunTicks(2);
  EXPECT_FLOAT_EQ(M()->m_fPitchRotation, 30);
  m_pwo->RunTicks(40);
  const FLOAT fPitch = M()->GetPlacement().pl_OrientationAngle(2);
  EXPECT_GE(fPitch, 10.0f);
  EXPECT_LE(fPitch, 12.0f);
  EXPECT_FLOAT_EQ(M()->m_fPitchRotation, 0);
  m_pwo->RunTicks(20);
  EXPECT_FLOAT_EQ(M()->GetPlacement().pl_OrientationAngle(2), fPitch);
}

// The differences found last survive a save; after the load it goes on writing.
TEST_F(PlaneTransceiverTest, SavesWhatItLoadsAndGoesOnAfterTheLoad) {
  Play(Ahead(fProbeHeight - 10) + Beside(2.0f) + Model() + Transceiver("  \"Check angle\" = 45\n  \"Precision angle\" = 1\n"));
  const FLOAT fAhead = P()->m_fAheadDifference, fBeside = P()->m_fBesideDifference;
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  FreshWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  ASSERT_NE(P(), nullptr);
  EXPECT_FLOAT_EQ(P()->m_fAheadDifference, fAhead);
  EXPECT_FLOAT_EQ(P()->m_fBesideDifference, fBeside);
  EXPECT_FLOAT_EQ(P()->m_fPrecisionAngle, 1);
  EXPECT_EQ(P()->GetTarget(), M());
  M()->m_fPitchRotation = 0;
  M()->m_fBankingRotation = 0;
  m_pwo->RunTicks(2);
  EXPECT_FLOAT_EQ(M()->m_fPitchRotation, -30);
  EXPECT_FLOAT_EQ(M()->m_fBankingRotation, -30);
}

}  // namespace
