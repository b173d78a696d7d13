// The surveillance brush placed by level text among players joined by hand: whom it aims at, how fast
// it turns, its start and stop, and its clamps.
#include "RosterHarness.h"
#include <Vorlund/Common/Global.h>
#include <Vorlund/Movers/SurveillanceBrush.h>
#include <set>
#include <string>

namespace {

// The brush waits 0.1 s, then aims at once: its first aim is in the third tick.
constexpr INDEX ctStartUp = 2;

class SurveillanceBrushTest : public RosterTest {
protected:
  // A 2 x 2 x 2 brush named "Eye" at the origin, facing -z, with the property lines given.
  CSurveillanceBrush *Eye(const std::string &strLines = "") {
    Level("entity \"Classes\\SurveillanceBrush.ecl\"\n  \"Name\" = \"Eye\"\n" + strLines +
          "  box (-1, -1, -1)-(1, 1, 1)\n  at (0, 0, 0)\nend\n");
    return static_cast<CSurveillanceBrush *>(Named("Eye"));
  }
  static ANGLE Heading(CEntity *pen) { return pen->GetPlacement().pl_OrientationAngle(1); }
};

TEST_F(SurveillanceBrushTest, ItIsNamedAndTargetableAsItsClass) {
  CSurveillanceBrush *pen = Eye("  \"Clasification bits\" = 65536\n  \"Visibility bits\" = 2\n");
  EXPECT_TRUE(pen->IsOfClass(vl::names::SurveillanceBrush));
  EXPECT_STREQ(pen->GetName().c_str(), "Eye");
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_EQ(pen->GetVisTweaks(), 0x10002u);
}

TEST_F(SurveillanceBrushTest, APlayerToTheLeftIsFacedAtHalfATurnASecondThenAimedAtAgain) {
  StillPlayer(FLOAT3D(-10, 0, 0));
  CSurveillanceBrush *pen = Eye();
  m_pwo->RunTicks(ctStartUp - 1);
  EXPECT_EQ(pen->GetDesiredRotation(), ANGLE3D(0, 0, 0)) << "no aim before its start-up";
  m_pwo->RunTicks(1);
  EXPECT_VEC_NEAR(pen->GetDesiredRotation(), FLOAT3D(180, 0, 0), 1e-2f);
  // It does not stop when it faces the player: the turn lasts until the next aim.
  m_pwo->RunTicks(9);
  EXPECT_NEAR(Heading(pen), 90.0f, 0.1f);
  EXPECT_VEC_NEAR(pen->GetDesiredRotation(), FLOAT3D(180, 0, 0), 1e-2f);
  m_pwo->RunTicks(1);
  EXPECT_NEAR(pen->GetDesiredRotation()(1), 0.0f, 0.5f) << "the next aim finds the player ahead";
}

TEST_F(SurveillanceBrushTest, WithoutHeadingOnlyPitchTurnsTooEachDividedByTheSpeed) {
  StillPlayer(FLOAT3D(-10, 10, 0));
  CSurveillanceBrush *pen = Eye("  \"Heading only\" = false\n  \"Rotation speed\" = 2\n");
  m_pwo->RunTicks(ctStartUp);
  EXPECT_VEC_NEAR(pen->GetDesiredRotation(), FLOAT3D(45, 22.5f, 0), 1e-2f);
}

TEST_F(SurveillanceBrushTest, ARotationSpeedOfNoneBecomesATenthOfASecond) {
  for (const char *strSpeed : {"0", "-3"}) {
    SCOPED_TRACE(strSpeed);
    FreshWorld();
    StillPlayer(FLOAT3D(-10, 0, 0));
    CSurveillanceBrush *pen = Eye(std::string("  \"Rotation speed\" = ") + strSpeed + "\n");
    m_pwo->RunTicks(ctStartUp);
    EXPECT_FLOAT_EQ(pen->m_fRotationSpeed, 0.1f);
    EXPECT_VEC_NEAR(pen->GetDesiredRotation(), FLOAT3D(900, 0, 0), 0.1f);
  }
}

TEST_F(SurveillanceBrushTest, WithSlotZeroEmptyItNeverAimsWhoeverElsePlays) {
  StillPlayer(FLOAT3D(-10, 0, 0), 1);
  StillPlayer(FLOAT3D(10, 0, 0), 2);
  CSurveillanceBrush *pen = Eye("  \"Rotation latency\" = 0.1\n");
  m_pwo->RunTicks(40);
  EXPECT_EQ(pen->GetDesiredRotation(), ANGLE3D(0, 0, 0));
  EXPECT_FLOAT_EQ(Heading(pen), 0.0f);
}

TEST_F(SurveillanceBrushTest, EachAimPicksOneOfThePlayersAtRandom) {
  StillPlayer(FLOAT3D(-10, 0, 0), 0);  // 90 degrees left
  StillPlayer(FLOAT3D(10, 0, 0), 3);   // 90 degrees right
  // A speed so slow that the brush stays near its first heading: each aim shows whom it chose.
  CSurveillanceBrush *pen = Eye("  \"Rotation speed\" = 1000\n  \"Rotation latency\" = 0.1\n");
  m_pwo->RunTicks(ctStartUp - 1);
  std::set<int> setChosen;
  for (INDEX i = 0; i < 20; i++) {
    m_pwo->RunTicks(2);
    const FLOAT fRate = pen->GetDesiredRotation()(1) * 1000.0f;
    EXPECT_NEAR(std::fabs(fRate), 90.0f, 1.0f);
    setChosen.insert(fRate > 0 ? 0 : 3);
  }
  EXPECT_EQ(setChosen, (std::set<int>{0, 3}));
}

TEST_F(SurveillanceBrushTest, AStopHoldsItStillAndAStartAimsAgainAtTheNextInterval) {
  StillPlayer(FLOAT3D(-10, 0, 0));
  CSurveillanceBrush *pen = Eye();
  m_pwo->RunTicks(ctStartUp + 2);
  pen->SendEvent(EStop());
  m_pwo->RunTicks(1);
  EXPECT_FALSE(pen->m_bAutostart);
  EXPECT_EQ(pen->GetDesiredRotation(), ANGLE3D(0, 0, 0));
  const ANGLE aHeld = Heading(pen);
  m_pwo->RunTicks(20);
  EXPECT_FLOAT_EQ(Heading(pen), aHeld) << "aims while stopped do nothing";
  pen->SendEvent(EStart());
  m_pwo->RunTicks(1);
  EXPECT_TRUE(pen->m_bAutostart);
  EXPECT_EQ(pen->GetDesiredRotation(), ANGLE3D(0, 0, 0)) << "the start itself does not aim";
  m_pwo->RunTicks(10);
  EXPECT_GT(pen->GetDesiredRotation()(1), 0.0f);
}

TEST_F(SurveillanceBrushTest, ALatencyOfNoneAimsOnceATick) {
  for (const char *strLatency : {"0", "-1"}) {
    SCOPED_TRACE(strLatency);
    FreshWorld();
    StillPlayer(FLOAT3D(-10, 0, 0));
    CSurveillanceBrush *pen = Eye(std::string("  \"Rotation latency\" = ") + strLatency + "\n");
    m_pwo->RunTicks(ctStartUp);
    const ANGLE aFirst = pen->GetDesiredRotation()(1);
    m_pwo->RunTicks(1);
    EXPECT_LT(pen->GetDesiredRotation()(1), aFirst) << "aimed again a tick later";
    m_pwo->RunTicks(80);
    EXPECT_NEAR(Heading(pen), 90.0f, 0.5f);
  }
}

TEST_F(SurveillanceBrushTest, APlayerAtTheBrushsOriginIsNoWayToTurn) {
  StillPlayer(FLOAT3D(0, 0, 0));
  CSurveillanceBrush *pen = Eye();
  m_pwo->RunTicks(ctStartUp + 20);
  EXPECT_EQ(pen->GetDesiredRotation(), ANGLE3D(0, 0, 0));
  EXPECT_TRUE(IsFinite(pen->GetPlacement().pl_OrientationAngle));
}

TEST_F(SurveillanceBrushTest, TheGameSavedMidTurnLoadsToTheSameBytes) {
  CPlayer *ppl = StillPlayer(FLOAT3D(-10, 0, 5));
  CSurveillanceBrush *pen = Eye("  \"Heading only\" = false\n  \"Visibility bits\" = 3\n");
  m_pwo->RunTicks(ctStartUp + 4);
  // The brush turns on as the player left it.
  PlayerLeaves(ppl);
  EXPECT_NE(pen->GetDesiredRotation(), ANGLE3D(0, 0, 0));
  ExpectSavesWhatItLoads();
}

}  // namespace
