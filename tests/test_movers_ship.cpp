// The ship on its chain of ship markers, placed by level text and started by events: its steering and
// arrivals, the markers' overrides, its rocking, its sail through the voyage, harbors, blocks and its
// set-up warnings.
#include "RosterHarness.h"
#include <Vorlund/Common/Global.h>
#include <Vorlund/Movers/Ship.h>
#include <Vorlund/Movers/ShipMarker.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The ship checks its sail 0.1 s in; its sail rolls down (1 s, the length of an animation nobody
// described) and then waves while it waits to be started.
constexpr INDEX ctReady = 25;
// The values equal the animation numbers that Hull() writes into the level text, so a number
// changed in one place must change in the other. INDEX is the underlying type so a value compares
// directly with what SailAnimNow() returns.
enum SailAnim : INDEX { ANIM_UP = 1, ANIM_DOWN = 2, ANIM_SAILING = 3, ANIM_WAVING = 4 };

// Builds each level from text pieces that refer to one another by name, so a test joins Sail(),
// Hull() and its markers into one string. Level() may run more than once in a world: the touch and
// block tests place a body first and still find it by name after Ready().
class ShipTest : public RosterTest {
protected:
  static std::string Sail() {
    return "entity \"Classes\\ModelHolder2.ecl\"\n  \"Name\" = \"Sail\"\n  \"Model\" = \"Models\\Test\\Sail.mdl\"\n"
           "  at (0, 6, 0)\nend\n";
  }
  // A 4 x 2 x 8 hull named "Ship" at the origin facing -z, with its sail and the lines given.
  static std::string Hull(const std::string &strLines, const char *strSail = "@\"Sail\"") {
    // strSail is pasted in as it stands, with its own @ and quotes, which lets a test point the
    // ship at something that is not a sail. Lines in strLines need their own newline, or the box
    // line would run on from them.
    return std::string("entity \"Classes\\Ship.ecl\"\n  \"Name\" = \"Ship\"\n  \"Sail\" = ") + strSail +
           "\n  \"Sail roll-up anim\" = 1\n  \"Sail roll-down anim\" = 2\n  \"Sail sailing anim\" = 3\n"
           "  \"Sail wawing anim\" = 4\n" + strLines + "  box (-2, 1, -4)-(2, 3, 4)\n  at (0, 0, 0)\nend\n";
  }
  // A null strTarget leaves the Target line out altogether, which makes the marker the end of the
  // route. strAt carries its own parentheses.
  static std::string Marker(const char *strName, const char *strTarget, const char *strAt, const std::string &strLines = "") {
    std::string str = std::string("entity \"Classes\\ShipMarker.ecl\"\n  \"Name\" = \"") + strName + "\"\n";
    if (strTarget != nullptr) str += std::string("  \"Target\" = @\"") + strTarget + "\"\n";
    return str + strLines + "  at " + strAt + "\nend\n";
  }
  CShip *Ship() { return static_cast<CShip *>(Named("Ship")); }
  // The level, played until the sail waves.
  CShip *Ready(const std::string &strBody) {
    // At 20 ticks a second, 25 ticks are 1.25 s: the 0.1 s check and the 1 s roll-down take 22 of
    // them and three are spare. A start sent after this finds the ship waiting.
    Level(strBody);
    m_pwo->RunTicks(ctReady);
    return Ship();
  }
  INDEX SailAnimNow() { return Named("Sail")->GetModelObject()->GetAnim(); }
  size_t Harbors(CShip *pen) { return EventsTo(pen, EHarbor::Code).size(); }
};

TEST_F(ShipTest, HeadingErrorsWrapIntoAHalfTurnEitherWayAndHoldWithinTheLimit) {
  // The wrap comes first and the clamp second: -200 becomes 160 and is then cut to 30, where
  // clamping first would give -30. The wrapped range includes -180 but not 180, so both 180 and
  // 540 come out as -180. A limit of 360 never cuts anything and shows the wrap alone.
  const struct {
    ANGLE a, aLimit, aExpected;
  } aCases[] = {{200, 360, -160}, {200, 30, -30}, {20, 30, 20}, {-200, 30, 30}, {-20, 30, -20}, {180, 360, -180}, {540, 360, -180}, {0, 0, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.a << " within " << c.aLimit);
    EXPECT_FLOAT_EQ(CShip::WrapAndClampAngle(c.a, c.aLimit), c.aExpected);
  }
}

TEST_F(ShipTest, ItRocksInPlaceWithItsSailWavingUntilStarted) {
  CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n") + Marker("S1", nullptr, "(0, 0, -100)"));
  EXPECT_EQ(SailAnimNow(), ANIM_WAVING);
  EXPECT_FALSE(pen->m_bMoving);
  // Two seconds without a start: the position must hold while component 3, the bank, is being
  // turned and component 1, the heading, is not.
  m_pwo->RunTicks(40);
  EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(0, 0, 0), 1e-4f);
  EXPECT_NE(pen->GetDesiredRotation()(3), 0.0f) << "rocking";
  EXPECT_EQ(pen->GetDesiredRotation()(1), 0.0f);
}

TEST_F(ShipTest, AStartSetsItSailingTowardItsMarkerTurningAtMostItsRate) {
  // The marker lies to the right: a heading of -90 away, turned at 30 degrees a second.
  CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n") + Marker("S1", nullptr, "(100, 0, 0)"));
  pen->SendEvent(EStart());
  m_pwo->RunTicks(1);
  EXPECT_EQ(SailAnimNow(), ANIM_SAILING);
  EXPECT_TRUE(pen->m_bMoving);
  // The error of -90 is clamped to the ship's rate of 30. The translation below is in the ship's
  // own axes, so it stays straight ahead along -z while the ship turns.
  EXPECT_FLOAT_EQ(pen->GetDesiredRotation()(1), -30.0f);
  EXPECT_VEC_NEAR(pen->GetDesiredTranslation(), FLOAT3D(0, 0, -10), 1e-5f);
  EXPECT_FLOAT_EQ(pen->en_fAcceleration, 10.0f);
  // Once the error is within the rate, the rate is the error: it closes in on the marker's heading.
  m_pwo->RunTicks(100);
  // Both vectors have unit length, so their dot product is the cosine of the angle between them,
  // and 0.99 allows about 8 degrees. In five seconds at 10 m/s the ship covers 50 m at most, so
  // the marker 100 m away is still ahead of it.
  FLOAT3D vFacing;
  AnglesToDirectionVector(pen->GetPlacement().pl_OrientationAngle, vFacing);
  FLOAT3D vWay = Pos(Named("S1")) - Pos(pen);
  vWay = vWay / vWay.Length();
  EXPECT_GT(vFacing % vWay, 0.99f);
}

TEST_F(ShipTest, AMarkerCountsAsReachedWithinFiveTicksOfSailing) {
  // Five ticks of 0.05 s at 10 m/s make 2.5 m, which the two distances straddle. The distance
  // counts from the ship's origin, not its bow, which already reaches to -4.
  const struct {
    const char *strAt;
    bool bReached;
  } aCases[] = {{"(0, 0, -2.4)", true}, {"(0, 0, -2.6)", false}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strAt);
    FreshWorld();
    CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n") + Marker("S1", "S2", c.strAt) +
                       Marker("S2", nullptr, "(0, 0, -100)"));
    pen->SendEvent(EStart());
    // No tick runs between the start and this check: a marker already within reach is taken while
    // the start itself is handled.
    EXPECT_EQ(pen->m_penTarget.ep_pen, Named(c.bReached ? "S2" : "S1"));
  }
}

TEST_F(ShipTest, AMarkersOverridesTakeEffectOnArrivalAndNegativeOnesLeaveTheShipsValues) {
  // The hull is given an acceleration of 7, so a 7 afterwards proves the ship's own value was
  // kept. Speed 10 and rotation 30 are the ship's values when its text gives none.
  const struct {
    const char *strCase;
    std::string strLines;
    FLOAT fSpeed, fRotation, fAcceleration;
  } aCases[] = {
      {"a marker at its defaults changes only the acceleration", "  \"Acceleration\" = 10\n", 10, 30, 10},
      {"every value given", "  \"Speed [m/s]\" = 4\n  \"Rotation [deg/s]\" = 5\n  \"Acceleration\" = 2\n", 4, 5, 2},
      {"a negative acceleration is kept too", "  \"Acceleration\" = -1\n", 10, 30, 7},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n  \"Acceleration\" = 7\n") +
                       Marker("S1", "S2", "(0, 0, -20)", c.strLines) + Marker("S2", nullptr, "(0, 0, -200)"));
    pen->SendEvent(EStart());
    // Moving on to S2 is the sign that S1 was reached. S2 lies 180 m further on, so no second
    // arrival can disturb the values checked below.
    TicksUntil([&] { return pen->m_penTarget.ep_pen == Named("S2"); }, 200);
    EXPECT_FLOAT_EQ(pen->m_fSpeed, c.fSpeed);
    EXPECT_FLOAT_EQ(pen->m_fRotation, c.fRotation);
    EXPECT_FLOAT_EQ(pen->m_fAcceleration, c.fAcceleration);
    EXPECT_FLOAT_EQ(pen->m_fRockingV, 10.0f) << "no rocking given: the ship's stays";
    EXPECT_FLOAT_EQ(pen->m_fRockingA, 10.0f);
  }
}

TEST_F(ShipTest, TheRockingBlendsToAMarkersOverItsChangeTimeOrAtOnceForNone) {
  // The amplitude goes from the ship's 10 to the marker's 15. Over 3 s it stands at 12.5 after
  // half the time; with a time of zero or less it is 15 by then.
  const struct {
    const char *strTime;
    FLOAT fAHalfway;  // a second and a half after the arrival
  } aCases[] = {{"3", 12.5f}, {"0", 15.0f}, {"-1", 15.0f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strTime);
    FreshWorld();
    CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n") +
                       Marker("S1", "S2", "(0, 0, -20)",
                              std::string("  \"Rocking A\" = 15\n  \"Rocking V\" = 4\n  \"Rocking Change Time\" = ") +
                                  c.strTime + "\n") +
                       Marker("S2", nullptr, "(0, 0, -400)"));
    pen->SendEvent(EStart());
    TicksUntil([&] { return pen->m_penTarget.ep_pen == Named("S2"); }, 200);
    // 30 ticks are the second and a half, and the 40 after them carry the time to 3.5 s, past the
    // end of the blend.
    m_pwo->RunTicks(30);
    EXPECT_NEAR(pen->m_fRockingA, c.fAHalfway, 0.2f);
    m_pwo->RunTicks(40);
    // The last blend falls a tick short of the marker's values.
    EXPECT_NEAR(pen->m_fRockingA, 15.0f, 0.2f);
    // Going from 10 to 4 in 60 ticks is 0.1 a tick, so the tolerance of 0.15 covers one missing
    // tick but not two.
    EXPECT_NEAR(pen->m_fRockingV, 4.0f, 0.15f);
  }
}

TEST_F(ShipTest, TheBankSwingsBetweenItsAmplitudesAndARockingRateOfNoneDoesNotRock) {
  // fMaxBank bounds the bank on both sides. For the defaults it leaves 1.5 degrees above the
  // amplitude of 10; for a rate of none it is zero, so the bank may not move at all.
  const struct {
    const char *strCase;
    std::string strLines;
    FLOAT fMaxBank;
    bool bRocks;
  } aCases[] = {
      {"the defaults swing about 10 degrees either way", "", 11.5f, true},
      {"an amplitude of none jitters about level", "  \"Rocking A\" = 0\n", 0.3f, true},
      {"a rate of none does not rock", "  \"Rocking V\" = 0\n", 0.0f, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CShip *pen = Ready(Sail() + Hull(c.strLines));
    // Both extremes start from level, so the bounds alone would also hold for a ship that never
    // banked. The checks on c.bRocks and on the full swing rule that out.
    FLOAT fMin = 0, fMax = 0;
    for (INDEX i = 0; i < 200; i++) {
      m_pwo->RunTicks(1);
      const FLOAT fBank = pen->GetPlacement().pl_OrientationAngle(3);
      fMin = std::min(fMin, fBank);
      fMax = std::max(fMax, fBank);
    }
    EXPECT_LE(fMax, c.fMaxBank);
    EXPECT_GE(fMin, -c.fMaxBank);
    if (c.bRocks) {
      EXPECT_GT(fMax, 0.0f);
      EXPECT_LT(fMin, 0.0f);
    }
    if (c.fMaxBank > 5) {
      EXPECT_GT(fMax - fMin, 15.0f) << "swings nearly the whole amplitude";
    }
  }
}

TEST_F(ShipTest, AHarborStopsTheShipRollsTheSailUpAndATriggerSetsItOutAgain) {
  CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n") + Marker("S1", "S2", "(0, 0, -20)", "  \"Harbor\" = true\n") +
                     Marker("S2", nullptr, "(0, 0, -60)"));
  pen->SendEvent(EStart());
  // The wait ends on the harbor event, and the exact count after it catches an event sent twice
  // for one arrival.
  TicksUntil([&] { return Harbors(pen) > 0; }, 200);
  ASSERT_EQ(Harbors(pen), 1u);
  EXPECT_FALSE(pen->m_bMoving);
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("S2")) << "already heading for the next marker";
  EXPECT_EQ(SailAnimNow(), ANIM_UP);
  // A start does not set it out from a harbor; a trigger rolls the sail down and it waits again.
  pen->SendEvent(EStart());
  // Two seconds is longer than the sail's one-second roll, so a start that had been accepted would
  // show by now.
  m_pwo->RunTicks(40);
  EXPECT_EQ(SailAnimNow(), ANIM_UP);
  EXPECT_FALSE(pen->m_bMoving);
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  pen->SendEvent(ETrigger());
  m_pwo->RunTicks(1);
  EXPECT_EQ(SailAnimNow(), ANIM_DOWN);
  // The same roll-down as at the beginning: 20 ticks for the animation and a few spare. Only once
  // the sail waves is a start obeyed again, so trigger, wait and start must come in this order.
  m_pwo->RunTicks(22);
  EXPECT_EQ(SailAnimNow(), ANIM_WAVING);
  EXPECT_FALSE(pen->m_bMoving);
  pen->SendEvent(EStart());
  m_pwo->RunTicks(1);
  EXPECT_TRUE(pen->m_bMoving);
  EXPECT_EQ(SailAnimNow(), ANIM_SAILING);
}

TEST_F(ShipTest, TheRoutesEndStopsTheShipForGoodWithoutAHarbor) {
  CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n") + Marker("S1", nullptr, "(0, 0, -20)"));
  pen->SendEvent(EStart());
  // The position bounds at the end back this wait up: a ship that never set out would also count
  // as not moving, but it would still be at 0.
  TicksUntil([&] { return !pen->m_bMoving; }, 200);
  EXPECT_FALSE(pen->m_bMoving);
  m_pwo->RunTicks(100);
  EXPECT_EQ(Harbors(pen), 0u);
  // Unlike at a harbor, the sail is not rolled up here and keeps its sailing animation.
  EXPECT_EQ(SailAnimNow(), ANIM_SAILING);
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  EXPECT_GT(Pos(pen)(3), -25.0f);
  EXPECT_LT(Pos(pen)(3), -15.0f);
}

TEST_F(ShipTest, APlayersTouchStartsItAndAnotherBodysDoesNot) {
  // Both bodies stand clear of the hull, whose stern ends at z = 4, so the touches sent by hand
  // are what the ship reacts to. The other body goes first, because after the player's touch the
  // ship would already be moving.
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 10));
  Level("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Body\"\n  \"Physics\" = 0\n  at (10, 0, 10)\nend\n");
  CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n") + Marker("S1", nullptr, "(0, 0, -100)"));
  ETouch eTouch;
  eTouch.penOther = Named("Body");
  pen->SendEvent(eTouch);
  m_pwo->RunTicks(1);
  EXPECT_FALSE(pen->m_bMoving);
  eTouch.penOther = ppl;
  pen->SendEvent(eTouch);
  m_pwo->RunTicks(1);
  EXPECT_TRUE(pen->m_bMoving);
}

TEST_F(ShipTest, WhatBlocksTheShipTakesTenOfBrushDamageAtEveryStage) {
  // The body stands 2 m ahead of the bow and has health enough to outlast repeated hits of 10 for
  // the whole run.
  Level("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Body\"\n  \"Physics\" = 0\n  \"Health\" = 10000\n"
        "  at (0, 0, -6)\nend\n");
  CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n") + Marker("S1", nullptr, "(0, 0, -100)"));
  const size_t iMark = DamageMark();
  pen->SendEvent(EStart());
  m_pwo->RunTicks(40);
  std::vector<CRecordedDamage> ad = DamageFrom(iMark);
  // Without this the loop would pass on an empty list.
  ASSERT_FALSE(ad.empty());
  for (const CRecordedDamage &d : ad) {
    EXPECT_EQ(d.slTarget, (SLONG)Named("Body")->en_ulID);
    EXPECT_EQ(d.slInflictor, (SLONG)pen->en_ulID);
    EXPECT_EQ(d.dmtType, DMT_BRUSH);
    EXPECT_FLOAT_EQ(d.fAmount, 10.0f);
  }
  EXPECT_TRUE(pen->m_bMoving) << "the ship does not give way";
}

TEST_F(ShipTest, MarkersOnOneSpotThatTargetEachOtherAreTakenOneATick) {
  // Ship and markers share one point, so every arrival puts the next marker within reach at once.
  // Taking one a tick keeps the circular route from looping forever inside a single tick.
  CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n") + Marker("S1", "S2", "(0, 0, 0)") + Marker("S2", "S1", "(0, 0, 0)"));
  pen->SendEvent(EStart());
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("S2"));
  m_pwo->RunTicks(1);
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("S1"));
  m_pwo->RunTicks(1);
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("S2"));
  // The way to the marker has no length here, so a heading worked out from it must not divide by
  // zero.
  EXPECT_TRUE(IsFinite(pen->GetDesiredRotation()));
}

TEST_F(ShipTest, ABadTargetOrSailIsReportedAndWithoutASailTheShipDoesNothing) {
  // Counting first leaves out warnings from before this level. The comparison below is exact, so
  // it also fixes the order: target, then sail, then the ship's refusal to work.
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  CShip *pen = Ready("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Box\"\n  \"Physics\" = 0\n  \"Render\" = 2\n"
                     "  at (0, 0, 30)\nend\n" + Sail() + Hull("  \"Target\" = @\"Sail\"\n", "@\"Box\""));
  std::vector<std::string> astr;
  for (size_t i = iWarnings; i < _pRecorder->rec_astrWarnings.size(); i++) astr.push_back(_pRecorder->rec_astrWarnings[i].c_str());
  EXPECT_EQ(astr, (std::vector<std::string>{"Target 'Sail' is not of ShipMarker class!", "Sail 'Box' is not a model!",
                                            "Ship will not work without a valid sail!"}));
  // Both references are cleared, so nothing of the wrong class is left for the ship to use later.
  EXPECT_EQ(pen->m_penTarget.ep_pen, nullptr);
  EXPECT_EQ(pen->m_penSail.ep_pen, nullptr);
  pen->SendEvent(EStart());
  m_pwo->RunTicks(20);
  EXPECT_FALSE(pen->m_bMoving);
}

TEST_F(ShipTest, ItsDescriptionAndRouteAreItsTargets) {
  CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n") + Marker("S1", nullptr, "(0, 0, -100)"));
  EXPECT_STREQ(pen->GetDescription().c_str(), "->S1");
  CTFileName fnm;
  CTString strProperty;
  EXPECT_TRUE(pen->DropsMarker(fnm, strProperty));
  EXPECT_STREQ(fnm.c_str(), "Classes\\ShipMarker.ecl");
  EXPECT_STREQ(strProperty.c_str(), "Target");
  // The property is picked out by its offset within CShip, and the ship answers with the animation
  // data of its sail's model rather than its own.
  EXPECT_EQ(pen->GetAnimData((SLONG)offsetof(CShip, m_iSailUpAnim)), Named("Sail")->GetModelObject()->GetData());
}

TEST_F(ShipTest, TheGameSavedUnderWayLoadsToTheSameBytes) {
  CShip *pen = Ready(Sail() + Hull("  \"Target\" = @\"S1\"\n") + Marker("S1", "S2", "(30, 0, -20)", "  \"Rocking A\" = 4\n") +
                     Marker("S2", nullptr, "(0, 0, -100)"));
  pen->SendEvent(EStart());
  // S1 is about 36 m off and to one side, so after three seconds at 10 m/s the ship is saved while
  // still on its way there.
  m_pwo->RunTicks(60);
  ExpectSavesWhatItLoads();
}

}  // namespace
