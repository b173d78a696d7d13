// The time controller placed by level text: started, it fades the engine's real-time factor to its speed
// over its fade time of real time and back after its auto clear time of game time; stopped, it puts the
// factor back at once.
#include "LogicHarness.h"
#include <Vorlund/Logic/RealTime.h>
#include <Vorlund/Logic/TimeController.h>

namespace {

class TimeControllerTest : public LogicTest {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    _pNetwork->SetRealTimeFactor(1.0f);
  }
  void TearDown() override {
    _pNetwork->SetRealTimeFactor(1.0f);
    LogicTest::TearDown();
  }
  static FLOAT Factor() { return _pNetwork->GetRealTimeFactor(); }
  CTimeController *Placed(const std::string &strProperties) {
    Play(Named("Classes\\TimeController.ecl", strProperties));
    return dynamic_cast<CTimeController *>(m_pwo->EntityWithName("T"));
  }
  // Ticks until the factor is f (at most ctMax); the real time they took, or -1.
  FLOAT RealTimeUntil(FLOAT f, INDEX ctMax) {
    FLOAT tmReal = 0.0f;
    for (INDEX i = 0; i < ctMax; i++) {
      tmReal += (FLOAT)CTimer::TickQuantum / Factor();
      m_pwo->RunTicks(1);
      if (Factor() == f) return tmReal;
    }
    return -1.0f;
  }
  // The factor stays f for ct ticks.
  void ExpectStays(FLOAT f, INDEX ct) {
    for (INDEX i = 0; i < ct; i++) {
      m_pwo->RunTicks(1);
      ASSERT_FLOAT_EQ(Factor(), f) << "tick " << i;
    }
  }
};

TEST_F(TimeControllerTest, ControllerIsAnEditorModelWithItsRows) {
  CTimeController *pen = Placed("");
  ASSERT_NE(pen, nullptr);
  ExpectRows(pen, 613, {{"Time speed", 1, 0, 0x7F0000FF}, {"Fade in time", 2, 0, 0x7F0000FF},
                        {"Auto clear stretch after...", 3, 0, 0x7F0000FF}, {"Absolute", 4, 0, 0x7F0000FF},
                        {"Name", 7, 'N', 0x7F0000FF}});
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "ModelsMP\\Editor\\TimeControler.mdl");
  EXPECT_EQ(pen->GetName(), "T");
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_TRUE(pen->IsOfClass(vl::names::TimeController));
}

TEST_F(TimeControllerTest, DefaultsFadeToNormalSpeedSoNothingChanges) {
  Placed("");
  SendTo("T", EStart(), 0);
  ExpectStays(1.0f, 20);
}

TEST_F(TimeControllerTest, StartFadesToItsSpeedOverItsFadeTimeOfRealTimeAndStaysUntilStopped) {
  Placed("  \"Time speed\" = 0.5\n  \"Fade in time\" = 1\n");
  SendTo("T", EStart(), 1);
  EXPECT_FLOAT_EQ(Factor(), 0.975f) << "a twentieth of the way after a twentieth of a second";
  const FLOAT tmReal = RealTimeUntil(0.5f, 100);
  // About a second: the last step, at nearly half speed, may take it a tenth of a second past.
  EXPECT_NEAR(tmReal + 0.05f, 1.0f, 0.1f);
  ExpectStays(0.5f, 200);
  SendTo("T", EStop(), 0);
  EXPECT_FLOAT_EQ(Factor(), 1.0f);
}

TEST_F(TimeControllerTest, AutoClearFadesBackAfterItsTimeOfGameTime) {
  Placed("  \"Time speed\" = 0.5\n  \"Fade in time\" = 1\n  \"Auto clear stretch after...\" = 5\n");
  SendTo("T", EStart(), 0);
  ASSERT_GT(RealTimeUntil(0.5f, 100), 0.0f);
  // Five seconds of game time, ten of real time at half speed.
  ExpectStays(0.5f, 99);
  m_pwo->RunTicks(2);
  EXPECT_GT(Factor(), 0.5f);
  // The fade's first step, a tick at half speed, took a tenth of a second of real time.
  const FLOAT tmReal = RealTimeUntil(1.0f, 100);
  EXPECT_NEAR(tmReal + 0.1f, 1.0f, 0.05f);
  ExpectStays(1.0f, 200);
}

TEST_F(TimeControllerTest, StopPutsTheFactorBackEvenWhenAnotherSetIt) {
  Placed("");
  _pNetwork->SetRealTimeFactor(0.3f);
  SendTo("T", EStop(), 0);
  EXPECT_FLOAT_EQ(Factor(), 1.0f);
}

TEST_F(TimeControllerTest, SpeedOfNothingOrLessIsHeldAtTheLeastFactor) {
  for (const char *strSpeed : {"0", "-2"}) {
    SCOPED_TRACE(strSpeed);
    FreshWorld();
    _pNetwork->SetRealTimeFactor(1.0f);
    Placed(std::string("  \"Time speed\" = ") + strSpeed + "\n  \"Fade in time\" = 0.5\n");
    SendTo("T", EStart(), 0);
    EXPECT_GT(RealTimeUntil(vl::fMinRealTimeFactor, 100), 0.0f);
    ExpectStays(vl::fMinRealTimeFactor, 20);
  }
}

TEST_F(TimeControllerTest, ShortFadeSetsTheSpeedAtOnce) {
  Placed("  \"Time speed\" = 2\n  \"Fade in time\" = 0.02\n");
  SendTo("T", EStart(), 0);
  EXPECT_FLOAT_EQ(Factor(), 2.0f);
}

TEST_F(TimeControllerTest, StopDuringAFadeSetsNormalSpeedAndTheFadeGoesOnToItsEnd) {
  Placed("  \"Time speed\" = 0.5\n  \"Fade in time\" = 1\n");
  SendTo("T", EStart(), 5);
  SendTo("T", EStop(), 0);
  EXPECT_FLOAT_EQ(Factor(), 1.0f);
  m_pwo->RunTicks(1);
  EXPECT_LT(Factor(), 1.0f);
  EXPECT_GT(RealTimeUntil(0.5f, 100), 0.0f);
}

// A start from below the running stretch ends it: the new one runs from the factor then in force, and
// the one it interrupted never resumes.
TEST_F(TimeControllerTest, StartDuringAFadeBeginsANewStretchThatReplacesTheOldOne) {
  Placed("  \"Time speed\" = 0.5\n  \"Fade in time\" = 1\n  \"Auto clear stretch after...\" = 2\n");
  SendTo("T", EStart(), 5);
  const FLOAT fMidway = Factor();
  ASSERT_LT(fMidway, 1.0f);
  ASSERT_GT(fMidway, 0.5f);
  SendTo("T", EStart(), 1);
  EXPECT_NEAR(Factor(), fMidway + 0.05f / fMidway * (0.5f - fMidway), 1e-5f) << "a new fade from where it stood";
  ASSERT_GT(RealTimeUntil(0.5f, 100), 0.0f);
  ExpectStays(0.5f, 39);
  EXPECT_GT(RealTimeUntil(1.0f, 100), 0.0f);
  ExpectStays(1.0f, 300);
}

TEST_F(TimeControllerTest, EventsOfTheLevelsFirstTenthAreLost) {
  Level(Named("Classes\\TimeController.ecl", "  \"Time speed\" = 0.5\n  \"Fade in time\" = 0\n"));
  m_pwo->EntityWithName("T")->SendEvent(EStart());
  ExpectStays(1.0f, 10);
  SendTo("T", EStart(), 0);
  EXPECT_FLOAT_EQ(Factor(), 0.5f);
}

TEST_F(TimeControllerTest, SavedFadeLoadsAndSavesTheSameAndGoesOn) {
  CTimeController *pen = Placed("  \"Time speed\" = 0.5\n  \"Fade in time\" = 1\n");
  SendTo("T", EStart(), 6);
  auto *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_GT(penLoaded->m_tmElapsed, 0.25f);
  EXPECT_FLOAT_EQ(penLoaded->m_fFadeTo, 0.5f);
  EXPECT_GT(RealTimeUntil(0.5f, 100), 0.0f);
}

}  // namespace
