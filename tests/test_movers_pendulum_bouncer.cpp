// The pendulum and the bouncer placed by level text: the pendulum kicked by triggers and pushed by
// damage, tick by tick; the bouncer throwing what touches it, called as the player and the enemies call it.
#include "MoverHarness.h"
#include <Vorlund/Movers/Bouncer.h>
#include <Vorlund/Movers/MovableBrush.h>
#include <Vorlund/Movers/Pendulum.h>
#include <cmath>

namespace {

// ---- the pendulum

class PendulumTest : public MoverTest {
protected:
  // strAt is the position and, if wanted, a second bracket with the orientation: "(0, 5, 0) (90,
  // 0, 0)" places it turned by a heading of 90. The result is null if the entity named "P" is not
  // a CPendulum.
  CPendulum *Started(const std::string &strLines = "", const char *strAt = "(0, 5, 0)") {
    Play(Brush("Classes\\Pendulum.ecl", "P", strLines, strAt));
    return dynamic_cast<CPendulum *>(Named("P"));
  }
  // One tick; the swing speed then follows from the one before and the banking reached.
  void ExpectTickFollows(CPendulum *pen, FLOAT fDamp = 0.9f, FLOAT fPull = 1.0f) {
    // Speed and banking are read before the tick because the tick overwrites both.
    const FLOAT fBefore = pen->m_fSpeed;
    const ANGLE aBefore = Banking(pen);
    m_pwo->RunTicks(1);
    // A tick is 0.05 s, so a speed of 9 degrees a second turns it by 0.45 degrees.
    EXPECT_NEAR(Banking(pen) - aBefore, fBefore * 0.05f, 1e-4f) << "it turned by the last speed";
    // The pull uses the banking after the turn, not aBefore. From speed 9 at banking 0 the tick
    // gives 0.9 x 9 - 0.45 x 1 = 7.65.
    EXPECT_NEAR(pen->m_fSpeed, fBefore * fDamp - Banking(pen) * fPull, 1e-4f);
    EXPECT_NEAR(pen->GetDesiredRotation()(3), pen->m_fSpeed, 1e-6f);
  }
  // The blow lands at the pendulum's own position, so only the amount and the direction differ
  // between calls.
  static void Hit(CPendulum *pen, FLOAT fAmount, const FLOAT3D &vDirection) {
    pen->InflictDirectDamage(pen, nullptr, DMT_BULLET, fAmount, pen->GetPlacement().pl_PositionVector, vDirection);
  }
};

TEST_F(PendulumTest, ItsTableGivesTheEditorsRows) {
  CPendulum *pen = Started();
  ExpectRows(pen, CPendulum::ClassID,
             {{"Name", 1, 'N', 0x7F0000FFu}, {"Dynamic shadows", 2, 0, 0x7F0000FFu}, {"Maximum angle", 3, 0, 0x7F0000FFu},
              {"Damp factor", 6, 0, 0x7F0000FFu}, {"Pendulum factor", 7, 0, 0x7F0000FFu},
              {"Damage impulse factor", 8, 0, 0x7F0000FFu}, {"Impulse on trigger", 9, 0, 0x7F0000FFu},
              {"Active", 10, 'A', 0x7F0000FFu}});
  // A property's ID holds the class ID above the low byte and the property's own number in that
  // byte. Number 5 is not among the rows above, so it is looked up directly.
  EXPECT_STREQ(pen->PropertyForID((CPendulum::ClassID << 8) + 5)->ep_strName, "");
  EXPECT_EQ(pen->GetPhysicsFlags(), EPF_BRUSH_PUSHING);
  EXPECT_FALSE(pen->GetFlags() & ENF_ZONING);
}

TEST_F(PendulumTest, ATriggerKicksItAtTenAndEachTickDampsTheSwingAndPullsItBack) {
  CPendulum *pen = Started();
  EXPECT_EQ(pen->m_fSpeed, 0.0f);
  pen->SendEvent(ETrigger());
  m_pwo->RunTicks(1);
  // Kicked to 10, then its first tick: 0.9 x 10 - 0.
  EXPECT_NEAR(pen->m_fSpeed, 9.0f, 1e-5f);
  // The kick has changed the speed but not yet the angle. The first turn comes with the first tick
  // of the loop below: 9 x 0.05 = 0.45 degrees.
  EXPECT_NEAR(Banking(pen), 0.0f, 1e-6f);
  for (INDEX i = 0; i < 40; i++) {
    SCOPED_TRACE(i);
    ExpectTickFollows(pen);
  }
  // The swing dies down.
  m_pwo->RunTicks(400);
  // With the default factors the swing shrinks to about 0.95 of itself a tick, the square root of
  // the damp factor 0.9. It nears zero without having to land on it, hence the tolerance.
  EXPECT_NEAR(Banking(pen), 0.0f, 0.05f);
  EXPECT_NEAR(pen->m_fSpeed, 0.0f, 0.05f);
}

TEST_F(PendulumTest, InactiveItTakesNoKickNorPushButSwingsOutItsMotion) {
  // The stronger kick keeps it well in motion when it is deactivated: over the three ticks the
  // speed goes 36, 30.6, 24.2.
  CPendulum *pen = Started("  \"Impulse on trigger\" = 40\n");
  pen->SendEvent(ETrigger());
  m_pwo->RunTicks(3);
  pen->SendEvent(EDeactivate());
  m_pwo->RunTicks(1);
  EXPECT_FALSE(pen->m_bActive);
  pen->SendEvent(ETrigger());
  Hit(pen, 1000.0f, FLOAT3D(1, 0, 0));
  ExpectTickFollows(pen);
  ExpectTickFollows(pen);
  pen->SendEvent(EActivate());
  m_pwo->RunTicks(1);
  const FLOAT fBefore = pen->m_fSpeed;
  Hit(pen, 100.0f, FLOAT3D(1, 0, 0));
  // Across its side as it leans now.
  EXPECT_NEAR(pen->m_fSpeed, fBefore + FLOAT3D(1, 0, 0) % pen->GetHeadingDirection(-90.0f), 1e-5f) << "active again";
}

// Only the share of the blow along its right-hand side counts, with its sign. The half-across case
// gives 100 x 0.01 x 0.6 = 0.6, and the -0.8 along the heading is lost.
TEST_F(PendulumTest, DamageAcrossItPushesItByAmountTimesFactorAndAlongItsHeadingNot) {
  const struct {
    const char *strCase;
    const char *strAt;
    FLOAT3D vDirection;
    FLOAT fGain;  // speed gained from 100 points with the default factor 0.01
  } aCases[] = {
      {"from its left", "(0, 5, 0)", FLOAT3D(1, 0, 0), 1.0f},
      {"from its right", "(0, 5, 0)", FLOAT3D(-1, 0, 0), -1.0f},
      {"along its heading", "(0, 5, 0)", FLOAT3D(0, 0, -1), 0.0f},
      {"half across", "(0, 5, 0)", FLOAT3D(0.6f, 0, -0.8f), 0.6f},
      // Turned a quarter to the left, its side is the world's z.
      {"turned, from its side", "(0, 5, 0) (90, 0, 0)", FLOAT3D(0, 0, -1), 1.0f},
      {"turned, along its heading", "(0, 5, 0) (90, 0, 0)", FLOAT3D(1, 0, 0), 0.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The pendulum is found by its name, so each case needs a world that holds just one.
    FreshWorld();
    CPendulum *pen = Started("", c.strAt);
    const FLOAT fHealth = pen->GetHealth();
    Hit(pen, 100.0f, c.vDirection);
    EXPECT_NEAR(pen->m_fSpeed, c.fGain, 1e-5f);
    // The push is handed on as the desired rotation at once, without waiting for the next tick.
    EXPECT_NEAR(pen->GetDesiredRotation()(3), c.fGain, 1e-5f);
    EXPECT_EQ(pen->GetHealth(), fHealth) << "it takes no health";
  }
}

// The limit acts on the speed, not on the angle: past 60 degrees either way an outward speed is
// set to 0, while an inward one follows the usual formula and brings it back.
TEST_F(PendulumTest, BeyondItsMaximumAngleItIsNeverDrivenFurtherOut) {
  const struct {
    const char *strCase;
    const char *strAt;
    FLOAT fSpeed;
    bool bStopped;  // else 0.9 x speed - 0.01 x banking
  } aCases[] = {
      {"out beyond +60", "(0, 5, 0) (0, 0, 70)", 5.0f, true},
      {"out beyond -60", "(0, 5, 0) (0, 0, -70)", -5.0f, true},
      {"in from beyond +60", "(0, 5, 0) (0, 0, 70)", -5.0f, false},
      {"out within 60", "(0, 5, 0) (0, 0, 50)", 5.0f, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    // The pull must be weak here. With the default factor 1, a banking of 70 would give 0.9 x 5 -
    // 70 = -65.5, inward already, and the limit would never show. With 0.01 it gives 4.5 - 0.7 =
    // 3.8, still outward.
    CPendulum *pen = Started("  \"Pendulum factor\" = 0.01\n", c.strAt);
    pen->m_fSpeed = c.fSpeed;
    m_pwo->RunTicks(1);
    EXPECT_NEAR(pen->m_fSpeed, c.bStopped ? 0.0f : 0.9f * c.fSpeed - 0.01f * Banking(pen), 1e-5f);
  }
}

TEST_F(PendulumTest, AGameSavedMidSwingLoadsAndSwingsOnFromTheSameSpeed) {
  // The damp factor differs from the default 0.9, so the tick after the load comes out right only
  // if the property was saved too.
  CPendulum *pen = Started("  \"Damp factor\" = 0.95\n");
  pen->SendEvent(ETrigger());
  m_pwo->RunTicks(7);
  const FLOAT fSpeed = pen->m_fSpeed;
  const ANGLE aBanking = Banking(pen);
  CPendulum *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(penLoaded->m_fSpeed, fSpeed);
  EXPECT_NEAR(Banking(penLoaded), aBanking, 1e-5f);
  ExpectTickFollows(penLoaded, 0.95f);
  penLoaded->SendEvent(EDeactivate());
  m_pwo->RunTicks(1);
  EXPECT_FALSE(penLoaded->m_bActive) << "it listens in the loaded world";
}

// ---- the bouncer

class BouncerTest : public MoverTest {
protected:
  // The floor, the bouncer "J" with the property lines given, and Ava standing on the floor.
  CBouncer *Started(const std::string &strLines = "") {
    Play(Floor() + Brush("Classes\\Bouncer.ecl", "J", strLines, "(10, 0, 0)"));
    return dynamic_cast<CBouncer *>(Named("J"));
  }
  // Stands on the floor whatever the physics says.
  void OnFloor(CMovableEntity *pen) {
    CMovementKnobs mk;
    // This needs the floor that Started places, so call it after Started.
    mk.mk_openReference = CEntityPointer(Named("Floor"));
    pen->SetMovementKnobs(mk);
  }
  // Back to the physics' own ground.
  static void OffKnobs(CMovableEntity *pen) { pen->SetMovementKnobs(CMovementKnobs()); }
};

TEST_F(BouncerTest, ItsTableGivesTheEditorsRowsAndItStandsAsABrush) {
  CBouncer *pen = Started();
  ExpectRows(pen, CBouncer::ClassID,
             {{"Name", 1, 'N', 0x7F0000FFu}, {"Speed [m/s]", 4, 'S', 0x7F0000FFu}, {"Direction", 5, 'D', 0x7F0000FFu},
              {"Control time", 6, 'T', 0x7F0000FFu}, {"Max exit speed", 10, 'M', 0x7F0000FFu},
              {"Normal component multiplier", 12, 'O', 0x7F0000FFu},
              {"Parallel component multiplier", 13, 'P', 0x7F0000FFu}});
  EXPECT_EQ(pen->GetRenderType(), RT_BRUSH);
  EXPECT_EQ(pen->GetPhysicsFlags(), EPF_NOIMPACT);
  EXPECT_EQ(pen->GetCollisionFlags(), ECF_BRUSH_SOLID);
  // Pitched up by 90 degrees: with no direction given it throws straight up.
  EXPECT_EQ(pen->m_aDirection, ANGLE3D(0, 90, 0));
}

// The throw is the speed along the direction, plus the normal multiplier times the toucher's
// velocity along that direction, minus the parallel multiplier times the rest, then capped. By
// default 20 + 1 x -4 = 16 upwards; a parallel multiplier of 0.5 adds -0.5 x 3 = -1.5 sideways.
TEST_F(BouncerTest, ItThrowsAlongItsDirectionKeepingAndTurningBackTheTouchersSpeedByItsMultipliers) {
  const struct {
    const char *strCase;
    std::string strLines;
    FLOAT3D vThrown;  // from a velocity of (3, -4, 0)
  } aCases[] = {
      // Straight up: the fall's -4 is kept along it and the sideways 3 goes.
      {"the defaults", "", FLOAT3D(0, 16, 0)},
      {"the parallel share turned back", "  \"Parallel component multiplier\" = 0.5\n", FLOAT3D(-1.5f, 16, 0)},
      {"no normal share", "  \"Normal component multiplier\" = 0\n", FLOAT3D(0, 20, 0)},
      {"capped", "  \"Max exit speed\" = 10\n", FLOAT3D(0, 10, 0)},
      {"stronger", "  \"Speed [m/s]\" = 30\n", FLOAT3D(0, 26, 0)},
      // Pitched up by 45 degrees and facing -z.
      {"slanted", "  \"Direction\" = (0, 45, 0)\n  \"Normal component multiplier\" = 0\n",
       FLOAT3D(0, 20 * 0.70710678f, -20 * 0.70710678f)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CBouncer *pbo = Started(c.strLines);
    CPlayer *ppl = Ava();
    // She must count as standing before the call, or she would not be thrown at all.
    OnFloor(ppl);
    ppl->en_vCurrentTranslationAbsolute = FLOAT3D(3, -4, 0);
    // Called directly and with no tick after it, so gravity cannot change the velocity before it
    // is compared.
    JumpFromBouncer(ppl, pbo);
    EXPECT_VEC_NEAR(Velocity(ppl), c.vThrown, 1e-4f);
    EXPECT_EQ(ppl->en_tmControl, 5.0f);
    EXPECT_EQ(ppl->en_tmJumped, _pTimer->CurrentTick());
  }
}

// Each refused case lacks just one of the three conditions, so each condition is shown to matter
// by itself.
TEST_F(BouncerTest, OnlyAMovableModelThatStandsOnSomethingIsThrown) {
  const struct {
    const char *strCase;
    bool bModel, bMovable, bStanding;
  } aCases[] = {
      {"a standing player", true, true, true},
      {"a player in the air", true, true, false},
      {"a player that nothing moves", true, false, true},
      {"a brush", false, true, true},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CBouncer *pbo = Started();
    CMovableEntity *pen = nullptr;
    if (c.bModel) {
      pen = Ava();
    } else {
      Level(Brush("Classes\\MovableBrush.ecl", "B", "", "(-10, 0, 0)"));
      m_pwo->RunTicks(1);
      pen = static_cast<CMovableEntity *>(Named("B"));
    }
    // Without physics flags nothing moves her, though she is still a model and still stands on the
    // floor.
    if (!c.bMovable) pen->SetPhysicsFlags(0);
    if (c.bStanding) OnFloor(pen);
    else {
      // Knobs with an empty reference are set, rather than none, because without knobs the
      // physics' own ground under her could count as standing.
      CMovementKnobs mk;
      mk.mk_openReference = CEntityPointer();
      pen->SetMovementKnobs(mk);
    }
    // Starting from rest, a throw gives exactly the bouncer's 20 and a refusal leaves exactly 0.
    pen->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, 0);
    JumpFromBouncer(pen, pbo);
    const bool bThrown = c.bModel && c.bMovable && c.bStanding;
    EXPECT_VEC_NEAR(Velocity(pen), bThrown ? FLOAT3D(0, 20, 0) : FLOAT3D(0, 0, 0), 1e-4f);
  }
}

TEST_F(BouncerTest, AvaTouchingItFromTheFloorFliesUpWithTheJumpSound) {
  CBouncer *pbo = Started();
  CPlayer *ppl = JoinLive();
  // Past her start-up, and down on the floor.
  Ticks(10);
  // The touch below throws her only if she stands, so the test stops here if she has not landed.
  ASSERT_NE(ppl->GetReference(), nullptr) << "she stands on the floor";
  const size_t iSounds = SoundMark();
  ETouch eTouch;
  eTouch.penOther = pbo;
  ppl->SendEvent(eTouch);
  m_pwo->RunTicks(1);
  // Her touch plays the jump sound, and her movement once more for the jump the physics made.
  const std::vector<std::string> astrSounds = Sounds(iSounds, ppl);
  ASSERT_FALSE(astrSounds.empty());
  EXPECT_EQ(astrSounds[0], "Sounds\\Player\\Jump.wav");
  // One tick at 20 m/s lifts her by at most 1 m, and gravity slows her meanwhile, so the bounds
  // here and on the speed lie below the full values.
  EXPECT_GT(Pos(ppl)(2), 0.5f);
  EXPECT_GT(Velocity(ppl)(2), 15.0f);
  // Touched again in the air, she is not thrown again.
  const FLOAT fUp = Velocity(ppl)(2);
  ppl->SendEvent(eTouch);
  m_pwo->RunTicks(1);
  // Another throw would have raised her speed; with gravity alone acting in the tick, it falls
  // below fUp.
  EXPECT_LT(Velocity(ppl)(2), fUp);
}

TEST_F(BouncerTest, OneStoredUnconvertedStartsWithoutItsNormalShareAndSavesAsConverted) {
  auto *pbo = static_cast<CBouncer *>(Create("Classes\\Bouncer.ecl", CPlacement3D(FLOAT3D(10, 0, 0), ANGLE3D(0, 0, 0))));
  // A value that is not zero tells a multiplier that was reset from one that was kept.
  pbo->m_fNormalMultiplier = 0.7f;
  // Initialize reads this flag, so it must be cleared before the call. When it is clear,
  // Initialize sets the normal multiplier to 0 and then sets the flag.
  pbo->m_bConverted = FALSE;
  pbo->Initialize();
  EXPECT_EQ(pbo->m_fNormalMultiplier, 0.0f);
  EXPECT_TRUE(pbo->m_bConverted);
  // The second bouncer's flag is left as created, which already counts as converted, so Initialize
  // does not touch its multiplier.
  auto *pboOther = static_cast<CBouncer *>(Create("Classes\\Bouncer.ecl"));
  pboOther->m_fNormalMultiplier = 0.7f;
  pboOther->Initialize();
  EXPECT_EQ(pboOther->m_fNormalMultiplier, 0.7f) << "a converted one keeps its value";
  CBouncer *pboLoaded = SavedAndLoaded(pbo);
  ASSERT_NE(pboLoaded, nullptr);
  EXPECT_EQ(pboLoaded->m_fNormalMultiplier, 0.0f);
  // The flag has to be saved along with the multiplier: a bouncer loaded with it clear would count
  // as unconverted again.
  EXPECT_TRUE(pboLoaded->m_bConverted);
}

}  // namespace
