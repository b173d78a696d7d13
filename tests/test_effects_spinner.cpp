// The twister's spinner on what it holds: the lift along the twister's axis leaning at most 30 degrees,
// the spin forced every tick for the spin time, a player only lifted and then left at rest, a body at
// rest lifted and one that nothing else moves pushed on, the spinner gone at once where there is nothing
// to hold or no twister, and gone at its next tick once what it holds is destroyed; its save and its row
// of the catalogue.
#include "HostCatalogue.h"
#include "ProjectileHarness.h"
#include <Vorlund/Effects/Spinner.h>
#include <cmath>
#include <functional>

namespace {

constexpr const char *SPINNER_CLASS = "Classes\\Spinner.ecl";
const FLOAT3D UP(0, 1, 0);

// The generator's draw as the engine makes it, for the lift's two angles.
FLOAT DrawFrom(ULONG &ulSeed) {
  ulSeed = ulSeed * 1664525u + 1013904223u;
  return (FLOAT)(ulSeed >> 8) * (1.0f / 16777216.0f);
}

class SpinnerTest : public ProjectileTest {
protected:
  // A body in the air that nothing steers: only gravity (when it falls) and the spinner change its velocity.
  CMovableEntity *Body(const FLOAT3D &vPos, ULONG ulPhysics, const FLOAT3D &vVelocity = FLOAT3D(0, 0, 0)) {
    auto *pen = dynamic_cast<CMovableEntity *>(Target(vPos, "  \"Move\" = (0, 0, 1)\n"));
    EXPECT_NE(pen, nullptr);
    if (pen == nullptr) return nullptr;
    pen->SetPhysicsFlags(ulPhysics);
    pen->SetDesiredTranslation(FLOAT3D(0, 0, 0));
    pen->en_vCurrentTranslationAbsolute = vVelocity;
    pen->en_fAcceleration = 0;
    pen->en_fDeceleration = 0;
    return pen;
  }
  CMovableEntity *FallingBody(const FLOAT3D &vPos = FLOAT3D(0, 50, 0)) {
    return Body(vPos, EPF_MOVABLE | EPF_TRANSLATEDBYGRAVITY);
  }
  // What stands in for the twister: only its orientation is read.
  CEntity *TwisterAt(const ANGLE3D &a) {
    CEntity *pen = Create("Classes\\ProjectileTarget.ecl", CPlacement3D(FLOAT3D(40, 0, 40), a));
    pen->Initialize();
    return pen;
  }
  // A spinner on the body as the twister makes one: at its placement, then its child. None where it went
  // at once.
  CSpinner *Spinner(CEntity *penSpun, const std::function<void(ESpinnerInit &)> &fnSetup, ULONG ulSeed = 7) {
    const CPlacement3D pl = penSpun != nullptr ? penSpun->GetPlacement() : CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
    // Held through its start: one that goes at once is freed when the start is over.
    const CEntityPointer penSpinner = Create(SPINNER_CLASS, pl);
    auto *psp = vl::OfClass<CSpinner>(penSpinner.ep_pen);
    EXPECT_NE(psp, nullptr);
    if (psp == nullptr) return nullptr;
    ESpinnerInit e;
    e.penSpun = penSpun;
    fnSetup(e);
    psp->en_ulRandomSeed = ulSeed;
    m_ulSpinner = psp->en_ulID;
    psp->Initialize(e);
    if (psp->IsDeleted()) return nullptr;
    if (penSpun != nullptr) psp->SetParent(penSpun);
    return psp;
  }
  ULONG m_ulSpinner = 0;
  BOOL SpinnerThere() const { return IsInWorld(m_ulSpinner); }
  // The lift the spinner draws from its seed: the twister's up axis times the lift, leant by the
  // heading and then the pitch it draws.
  static FLOAT3D ExpectedLift(ULONG ulSeed, const CEntity *penTwister, FLOAT fLift) {
    const FLOATmatrix3D &m = penTwister->GetRotationMatrix();
    const FLOAT3D vUp(m(1, 2), m(2, 2), m(3, 2));
    const FLOAT aHeading = DrawFrom(ulSeed) * 360.0f;
    const FLOAT aPitch = DrawFrom(ulSeed) * 30.0f;
    FLOATmatrix3D mLean;
    MakeRotationMatrixFast(mLean, ANGLE3D(aHeading, aPitch, 0));
    return mLean * (vUp * fLift);
  }
};

class HostSpinner : public host_test::CatalogueHost {};

// ---- the lift

// The twister's up axis times the lift, turned by a heading and then a pitch of at most 30 degrees drawn
// in this order: the lift keeps its length, and from an upright twister leans 30 degrees at most.
TEST_F(SpinnerTest, TheLiftFollowsTheTwistersUpAxisLeaningAtMost30Degrees) {
  const struct {
    ANGLE3D aTwister;
    FLOAT fLift;
    ULONG ulSeed;
  } aCases[] = {
    {.aTwister = ANGLE3D(0, 0, 0), .fLift = 2, .ulSeed = 1},
    {.aTwister = ANGLE3D(0, 0, 0), .fLift = 2, .ulSeed = 0xFFFFFFFF},
    {.aTwister = ANGLE3D(0, 0, 90), .fLift = 0.5f, .ulSeed = 12345},
    {.aTwister = ANGLE3D(45, 60, 0), .fLift = 3, .ulSeed = 777},
    {.aTwister = ANGLE3D(120, 0, 0), .fLift = 1, .ulSeed = 4242},
    {.aTwister = ANGLE3D(0, 0, 0), .fLift = -1, .ulSeed = 99},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.aTwister(1) << " " << c.aTwister(2) << " " << c.aTwister(3) << " seed " << c.ulSeed);
    CEntity *penTwister = TwisterAt(c.aTwister);
    CSpinner *psp = Spinner(FallingBody(), [&](ESpinnerInit &e) {
      e.penTwister = penTwister;
      e.tmSpinTime = 1;
      e.fUpSpeed = c.fLift;
    }, c.ulSeed);
    ASSERT_NE(psp, nullptr);
    ASSERT_TRUE(SpinnerThere());
    EXPECT_VEC_NEAR(psp->m_vLiftStep, ExpectedLift(c.ulSeed, penTwister, c.fLift), 1e-5f);
    EXPECT_NEAR(psp->m_vLiftStep.Length(), std::fabs(c.fLift), 1e-5f);
    // A twister only ever turns about its heading: upright, its lift leans from straight up by the pitch.
    if (c.aTwister(2) == 0 && c.aTwister(3) == 0) {
      EXPECT_GE(psp->m_vLiftStep % UP / c.fLift, std::cos(30.0f * (FLOAT)M_PI / 180.0f) - 1e-5f);
    }
  }
}

// ---- the seizure

// For the spin time of 0.5 s the body's desired rotation is the given one at every tick and the lift is
// added to its velocity at every tick that found it changed (gravity changes it between them); the first
// tick finds it as the seizure left it, as nothing moved in between, and pushes instead. Then its rotation
// is stopped and the spinner is gone.
TEST_F(SpinnerTest, ANonPlayerSpinForcesTheRotationAndAddsTheLiftEveryTickForTheSpinTime) {
  CMovableEntity *pen = FallingBody();
  pen->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, -2);
  CEntity *penTwister = TwisterAt(ANGLE3D(0, 0, 0));
  CSpinner *psp = Spinner(pen, [&](ESpinnerInit &e) {
    e.penTwister = penTwister;
    e.vRotationAngle = FLOAT3D(-250, 0, 0);
    e.tmSpinTime = 0.5f;
    e.fUpSpeed = 2;
  });
  ASSERT_NE(psp, nullptr);
  EXPECT_EQ(psp->GetParent(), pen) << "the spinner is the body's child";
  const FLOAT3D vLift = psp->m_vLiftStep;
  EXPECT_VEC_NEAR(psp->m_vForwardPush, FLOAT3D(0, 0, 2), 1e-6f);
  // Its first lift is at once.
  EXPECT_VEC_NEAR(pen->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, -2) + vLift, 0);
  EXPECT_VEC_NEAR(pen->en_aDesiredRotationRelative, ANGLE3D(-250, 0, 0), 0);
  pen->SetDesiredRotation(ANGLE3D(0, 0, 0));
  Tick();
  EXPECT_VEC_NEAR(pen->en_vDesiredTranslationRelative, FLOAT3D(0, 0, 2), 0);
  EXPECT_VEC_NEAR(psp->m_vLastVelocity, FLOAT3D(0, 0, -2) + vLift, 0);
  EXPECT_VEC_NEAR(pen->en_aDesiredRotationRelative, ANGLE3D(-250, 0, 0), 0);
  INDEX ctHeld = 2;
  for (INDEX i = 0; i < 20 && SpinnerThere(); i++) {
    SCOPED_TRACE(testing::Message() << "tick " << i);
    pen->SetDesiredRotation(ANGLE3D(0, 0, 0));
    const FLOAT3D vBefore = pen->en_vCurrentTranslationAbsolute;
    EXPECT_NE(vBefore, psp->m_vLastVelocity) << "gravity took its share";
    Tick();
    if (!SpinnerThere()) break;
    ctHeld++;
    EXPECT_VEC_NEAR(pen->en_aDesiredRotationRelative, ANGLE3D(-250, 0, 0), 0);
    EXPECT_VEC_NEAR(psp->m_vLastVelocity, vBefore + vLift, 1e-4f);
  }
  EXPECT_EQ(ctHeld, 10) << "0.5 s of ticks";
  EXPECT_FALSE(SpinnerThere());
  EXPECT_VEC_NEAR(pen->en_aDesiredRotationRelative, ANGLE3D(0, 0, 0), 0);
  // Left alone: only gravity from now on.
  const FLOAT3D vBefore = pen->en_vCurrentTranslationAbsolute;
  Tick();
  EXPECT_VEC_NEAR(pen->en_vCurrentTranslationAbsolute, vBefore + FLOAT3D(0, -1.5f, 0), 1e-4f);
}

// A player is lifted for the lift time without a forced spin; then its translation and rotation are
// stopped and the spinner rests for what is left of the spin time, at least 0.01 s, before it goes.
TEST_F(SpinnerTest, PlayerModeLiftsWithoutSpinThenStopsTheBodyAndRestsBeforeItGoes) {
  const struct {
    FLOAT tmSpin, tmLift;
    INDEX ctLiftTicks, ctRestTicks;
  } aCases[] = {
    {.tmSpin = 3, .tmLift = 1.5f, .ctLiftTicks = 30, .ctRestTicks = 30},
    {.tmSpin = 1.5f, .tmLift = 2, .ctLiftTicks = 40, .ctRestTicks = 1},
    {.tmSpin = 1, .tmLift = 1, .ctLiftTicks = 20, .ctRestTicks = 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "spin " << c.tmSpin << " lift " << c.tmLift);
    NewWorld();
    CMovableEntity *pen = FallingBody();
    pen->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, -2);
    CEntity *penTwister = TwisterAt(ANGLE3D(0, 0, 0));
    pen->SetDesiredRotation(ANGLE3D(7, 0, 0));
    CSpinner *psp = Spinner(pen, [&](ESpinnerInit &e) {
      e.penTwister = penTwister;
      e.tmSpinTime = c.tmSpin;
      e.fUpSpeed = 1.5f;
      e.bImpulse = TRUE;
      e.tmImpulseDuration = c.tmLift;
    });
    ASSERT_NE(psp, nullptr);
    EXPECT_FLOAT_EQ(psp->m_tmRest, c.ctRestTicks == 1 ? 0.01f : c.tmSpin - c.tmLift);
    // The first tick finds the velocity as the seizure left it and pushes; each one after it lifts.
    Tick();
    EXPECT_VEC_NEAR(pen->en_vDesiredTranslationRelative, FLOAT3D(0, 0, 2), 0);
    for (INDEX i = 2; i < c.ctLiftTicks; i++) {
      SCOPED_TRACE(testing::Message() << "tick " << i);
      const FLOAT3D vBefore = pen->en_vCurrentTranslationAbsolute;
      Tick();
      EXPECT_VEC_NEAR(psp->m_vLastVelocity, vBefore + psp->m_vLiftStep, 1e-3f);
    }
    {
      SCOPED_TRACE("no spin is forced on a player");
      EXPECT_VEC_NEAR(pen->en_aDesiredRotationRelative, ANGLE3D(7, 0, 0), 0);
    }
    Tick();
    EXPECT_VEC_NEAR(pen->en_aDesiredRotationRelative, ANGLE3D(0, 0, 0), 0);
    EXPECT_VEC_NEAR(pen->en_vDesiredTranslationRelative, FLOAT3D(0, 0, 0), 0);
    Ticks(c.ctRestTicks - 1);
    EXPECT_TRUE(SpinnerThere()) << "resting";
    Tick();
    EXPECT_FALSE(SpinnerThere());
  }
}

// A body whose velocity the engine sets back to zero at every move is lifted at every tick: its velocity
// is never as the spinner left it, so the push is never used.
TEST_F(SpinnerTest, ABodyAtRestIsLiftedAtEveryTickAndNeverPushed) {
  CMovableEntity *pen = Body(FLOAT3D(0, 50, 0), EPF_MOVABLE | EPF_ABSOLUTETRANSLATE | EPF_NOACCELERATION);
  CEntity *penTwister = TwisterAt(ANGLE3D(0, 0, 0));
  CSpinner *psp = Spinner(pen, [&](ESpinnerInit &e) {
    e.penTwister = penTwister;
    e.tmSpinTime = 1;
    e.fUpSpeed = 2;
  });
  ASSERT_NE(psp, nullptr);
  EXPECT_VEC_NEAR(psp->m_vForwardPush, FLOAT3D(0, 0, 0), 0);
  for (INDEX i = 0; i < 15; i++) {
    Tick();
    {
      SCOPED_TRACE(testing::Message() << "tick " << i);
      EXPECT_VEC_NEAR(psp->m_vLastVelocity, psp->m_vLiftStep, 0);
    }
    {
      SCOPED_TRACE(testing::Message() << "tick " << i);
      EXPECT_VEC_NEAR(pen->en_vDesiredTranslationRelative, FLOAT3D(0, 0, 0), 0);
    }
  }
}

// Without a lift nothing changes the velocity; a moving body whose velocity is as the spinner last left
// it is pushed on at the speed it had when seized, along its own z.
TEST_F(SpinnerTest, WithoutALiftAMovingBodyThatNothingElseChangesIsPushedOnAtItsSpeedWhenSeized) {
  CMovableEntity *pen = Body(FLOAT3D(0, 50, 0), EPF_MOVABLE | EPF_ABSOLUTETRANSLATE | EPF_NOACCELERATION, FLOAT3D(3, 0, 4));
  pen->SetDesiredTranslation(FLOAT3D(3, 0, 4));
  CEntity *penTwister = TwisterAt(ANGLE3D(0, 0, 0));
  CSpinner *psp = Spinner(pen, [&](ESpinnerInit &e) {
    e.penTwister = penTwister;
    e.tmSpinTime = 1;
    e.fUpSpeed = 0;
  });
  ASSERT_NE(psp, nullptr);
  EXPECT_VEC_NEAR(psp->m_vForwardPush, FLOAT3D(0, 0, 5), 1e-6f);
  {
    SCOPED_TRACE(testing::Message() << "a lift of 0 changes nothing");
    EXPECT_VEC_NEAR(pen->en_vCurrentTranslationAbsolute, FLOAT3D(3, 0, 4), 0);
  }
  EXPECT_VEC_NEAR(pen->en_vDesiredTranslationRelative, FLOAT3D(3, 0, 4), 0);
  // The move keeps the velocity; at the next tick it is as the spinner left it: pushed.
  Tick();
  EXPECT_VEC_NEAR(pen->en_vDesiredTranslationRelative, FLOAT3D(0, 0, 5), 0);
  Tick();
  EXPECT_VEC_NEAR(pen->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 5), 0);
  {
    SCOPED_TRACE(testing::Message() << "the new velocity is taken as left");
    EXPECT_VEC_NEAR(psp->m_vLastVelocity, FLOAT3D(0, 0, 5), 0);
  }
}

// ---- going

// Nothing is touched when there is nothing to hold, it does not move, or the twister whose axis the lift
// would follow is not there: the spinner is gone at once.
TEST_F(SpinnerTest, ASpinnerGoesAtOnceWithoutTouchingAnythingWhenItsBodyOrItsTwisterIsNotThere) {
  enum Missing { NO_BODY, BODY_STILL, BODY_GONE, NO_TWISTER, TWISTER_GONE };
  for (Missing m : {NO_BODY, BODY_STILL, BODY_GONE, NO_TWISTER, TWISTER_GONE}) {
    SCOPED_TRACE(m);
    NewWorld();
    CEntityPointer penBody = FallingBody(FLOAT3D(0, 50, 0));
    auto *pmBody = static_cast<CMovableEntity *>(penBody.ep_pen);
    pmBody->en_vCurrentTranslationAbsolute = FLOAT3D(1, 2, 3);
    pmBody->SetDesiredRotation(ANGLE3D(5, 0, 0));
    if (m == BODY_STILL) pmBody->SetPhysicsFlags(0);
    if (m == BODY_GONE) pmBody->Destroy();
    CEntityPointer penTwister = TwisterAt(ANGLE3D(0, 0, 0));
    if (m == TWISTER_GONE) penTwister->Destroy();
    Spinner(m == NO_BODY ? nullptr : pmBody, [&](ESpinnerInit &e) {
      e.penTwister = m == NO_TWISTER ? nullptr : penTwister.ep_pen;
      e.tmSpinTime = 1;
      e.fUpSpeed = 2;
    });
    EXPECT_FALSE(SpinnerThere());
    EXPECT_VEC_NEAR(pmBody->en_vCurrentTranslationAbsolute, FLOAT3D(1, 2, 3), 0);
    EXPECT_VEC_NEAR(pmBody->en_aDesiredRotationRelative, ANGLE3D(5, 0, 0), 0);
  }
}

// A body destroyed while held ends the spinner at its next tick, which leaves its spin as it was.
TEST_F(SpinnerTest, ABodyDestroyedWhileHeldEndsTheSpinnerAtItsNextTickLeavingItsSpin) {
  CEntityPointer penBody = FallingBody();
  auto *pmBody = static_cast<CMovableEntity *>(penBody.ep_pen);
  CEntity *penTwister = TwisterAt(ANGLE3D(0, 0, 0));
  Spinner(pmBody, [&](ESpinnerInit &e) {
    e.penTwister = penTwister;
    e.vRotationAngle = FLOAT3D(180, 0, 0);
    e.tmSpinTime = 2;
    e.fUpSpeed = 1;
  });
  Ticks(3);
  ASSERT_TRUE(SpinnerThere());
  pmBody->Destroy();
  Tick();
  EXPECT_FALSE(SpinnerThere());
  EXPECT_VEC_NEAR(pmBody->en_aDesiredRotationRelative, ANGLE3D(180, 0, 0), 0);
}

TEST_F(SpinnerTest, ASavedSpinnerHoldsOnAfterLoadingAndGoesOnTime) {
  CMovableEntity *pen = FallingBody();
  CEntity *penTwister = TwisterAt(ANGLE3D(0, 0, 0));
  CSpinner *psp = Spinner(pen, [&](ESpinnerInit &e) {
    e.penTwister = penTwister;
    e.vRotationAngle = FLOAT3D(-90, 0, 0);
    e.tmSpinTime = 1;
    e.fUpSpeed = 1;
  });
  ASSERT_NE(psp, nullptr);
  Ticks(5);
  const FLOAT3D vLift = psp->m_vLiftStep;
  const ULONG ulBody = pen->en_ulID;
  CSpinner *pspLoaded = SavedAndLoaded(psp);
  ASSERT_NE(pspLoaded, nullptr);
  auto *penLoaded = dynamic_cast<CMovableEntity *>(m_pwo->EntityFromID(ulBody));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(pspLoaded->m_penSpun.ep_pen, penLoaded);
  EXPECT_EQ(pspLoaded->GetParent(), penLoaded);
  EXPECT_VEC_NEAR(pspLoaded->m_vLiftStep, vLift, 0);
  EXPECT_FLOAT_EQ(pspLoaded->m_tmEnd, 1.0f);
  penLoaded->SetDesiredRotation(ANGLE3D(0, 0, 0));
  Tick();
  EXPECT_VEC_NEAR(penLoaded->en_aDesiredRotationRelative, ANGLE3D(-90, 0, 0), 0);
  Ticks(13);
  EXPECT_TRUE(SpinnerThere());
  Tick();
  EXPECT_FALSE(SpinnerThere());
  EXPECT_VEC_NEAR(penLoaded->en_aDesiredRotationRelative, ANGLE3D(0, 0, 0), 0);
}

// ---- the catalogue

TEST_F(HostSpinner, TheCatalogueShowsItsHiddenPropertiesAndItsStates) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::Spinner) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CSpinner");
  EXPECT_EQ(j["id"], 348);
  EXPECT_EQ(j["base"], "CRationalEntity");
  EXPECT_EQ(j["thumbnail"], "");
  const nlohmann::json jZero = {0.0, 0.0, 0.0};
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x15C01, .strKind = "ENTITYPTR", .strMember = "m_penSpun", .jDefault = nullptr},
    {.ulID = 0x15C02, .strKind = "FLOAT3D", .strMember = "m_vRotationAngle", .jDefault = jZero},
    {.ulID = 0x15C03, .strKind = "FLOAT3D", .strMember = "m_vLiftStep", .jDefault = jZero},
    {.ulID = 0x15C04, .strKind = "FLOAT", .strMember = "m_tmEnd", .jDefault = 0.0},
    {.ulID = 0x15C05, .strKind = "FLOAT3D", .strMember = "m_vLastVelocity", .jDefault = jZero},
    {.ulID = 0x15C06, .strKind = "BOOL", .strMember = "m_bImpulse", .jDefault = false},
    {.ulID = 0x15C07, .strKind = "FLOAT", .strMember = "m_tmRest", .jDefault = 0.0},
    {.ulID = 0x15C0A, .strKind = "FLOAT", .strMember = "m_tmStart", .jDefault = 0.0},
    {.ulID = 0x15C0B, .strKind = "FLOAT3D", .strMember = "m_vForwardPush", .jDefault = jZero},
  };
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(j["properties"], aProperties, "CSpinner"));

  const nlohmann::json jClass = CatalogueRow("CSpinner");
  ASSERT_FALSE(jClass.is_null());
  host_test::ExpectCatalogueShortcuts(jClass, aProperties, host_test::Colors::ByName);
  EXPECT_EQ(jClass["components"], nlohmann::json::array());
  nlohmann::json jStates = nlohmann::json::array({{{"id", 1}, {"base", -1}}});
  for (int i = 1; i <= 7; i++) jStates.push_back({{"id", 0x015C0000 + i}, {"base", -1}});
  EXPECT_EQ(jClass["states"], jStates);
}

}  // namespace
