// The player's body through real ticks: the states it takes and their boxes and eye heights, the speeds
// it asks the physics for, how body and head turn, and the sounds the body makes.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Length of one tick in seconds. Turns given per tick are divided by it to get speeds per second,
// and tick numbers are multiplied by it to get times.
constexpr FLOAT tmTick = 0.05f;
// Forward is negative Z. Outside cooperative games the player turns this 10 into 13.5.
const FLOAT3D vRun(0, 0, -10);

// The player's sound files: the male set, the female set, and sounds the male set has in the second folder.
std::string Male(const char *strFile) { return std::string("Sounds\\Player\\") + strFile; }
std::string Female(const char *strFile) { return std::string("SoundsMP\\Player\\Female\\") + strFile; }
std::string Extra(const char *strFile) { return std::string("SoundsMP\\Player\\") + strFile; }
std::string Voice(INDEX iGender, const char *strFile) { return iGender == 0 ? Male(strFile) : Female(strFile); }

// Cases of a table are named after their first field.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case> &info) { return info.param.strName; }

}  // namespace

// Tests build the level with Ground, add the player with JoinPlayer and usually call Settle before
// measuring. Being in water is mostly forced through movement knobs, so those tests need no water
// in the level.
class PlayerMovementTest : public PlayerTest {
protected:
  // Null until JoinPlayer is called; the water helpers and Started use it without a check.
  CPlayer *m_ppl = nullptr;

  // A world base with a floor of that surface and whatever more the test puts in it; the world base
  // also fills the world's content and surface tables.
  void Ground(INDEX iSurface = 0, const std::string &strMore = "") {
    // The floor's top lies at height 0. Extra text goes in before the closing "end", so it has to
    // consist of whole lines that belong inside this entity.
    Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-50, -1, -50)-(50, 0, 50) surface " +
          std::to_string(iSurface) + "\n" + strMore + "end\n");
  }
  // A player that is not local stands for one controlled from another machine, which matters for
  // the force feedback effects.
  CPlayer *JoinPlayer(const FLOAT3D &vPos = FLOAT3D(0, 0, 0), BOOL bLocal = TRUE) {
    m_ppl = Join(vPos, 0, bLocal);
    Weapons(m_ppl)->m_iCurrentWeapon = WEAPON_COLT;  // the knife would make it faster
    return m_ppl;
  }
  // Past the first half second of a game, in which nobody leaps (as if just out of the water).
  void Settle() { Ticks(12); }
  FLOAT Now() const { return (FLOAT)_pTimer->CurrentTick(); }

  // Forced water: at the surface the body floats as it is (half in, half as dense as water), under it
  // it is as dense as the water.
  void AtSurface() { Water(0, 0.5f); }
  void UnderWater() { Water(1, 1.0f); }
  // Content 1 is the water. With water below and 0 above the player swims; with water both below
  // and above it dives. The cleared reference leaves it standing on nothing.
  void Water(INDEX iUpContent, FLOAT fImmersion) {
    CMovementKnobs mk;
    mk.mk_oiDnContent = 1;
    mk.mk_oiUpContent = iUpContent;
    mk.mk_ofImmersionFactor = fImmersion;
    mk.mk_openReference = CEntityPointer();
    m_ppl->SetMovementKnobs(mk);
  }
  // Undoes Water by setting both contents to 0 and naming the floor as what the player stands on.
  // The entity is looked up by name, so Ground must have been called before.
  void OnDryGround() {
    CMovementKnobs mk;
    mk.mk_oiDnContent = 0;
    mk.mk_oiUpContent = 0;
    mk.mk_ofImmersionFactor = 0.0f;
    mk.mk_openReference = CEntityPointer(Named("Ground"));
    m_ppl->SetMovementKnobs(mk);
  }

  // The state calls the animator got (its per-tick animation left out).
  std::vector<std::string> AnimatorCalls(size_t iFrom) const {
    std::vector<std::string> astr;
    for (std::string str : Lines(iFrom, "animator: ")) {
      while (!str.empty() && str.back() == '\n') str.pop_back();
      // AnimatePlayer comes again and again and would bury the state changes. The prefix
      // "animator: " is 10 characters long, so "animator: Fall" becomes "Fall".
      if (str != "animator: AnimatePlayer") astr.push_back(str.substr(10));
    }
    return astr;
  }
  size_t EffectMark() const { return _pRecorder->rec_acFeedback.size(); }
  std::vector<std::string> Effects(size_t iFrom) const {
    std::vector<std::string> astr;
    const auto &ac = _pRecorder->rec_acFeedback;
    for (size_t i = iFrom; i < ac.size(); i++) {
      // The feedback record holds other calls as well; only the played effects are returned, by
      // name.
      if (ac[i].strCall == "IFeel_PlayEffect") astr.push_back(ac[i].strText.c_str());
    }
    return astr;
  }
  // Starts of one sound file on the player from a mark on.
  std::vector<CRecordedSound> Started(size_t iFrom, const std::string &strFile) const {
    // Unlike Sounds, which gives names only, this returns the full records, so flags, pitch and
    // tick can be checked.
    std::vector<CRecordedSound> as;
    const auto &asAll = _pRecorder->rec_asSounds;
    for (size_t i = iFrom; i < asAll.size(); i++) {
      if (!asAll[i].bStop && asAll[i].slOwner == (SLONG)m_ppl->en_ulID && strFile == asAll[i].strFile.c_str()) {
        as.push_back(asAll[i]);
      }
    }
    return as;
  }
  // A sound recorded on tick 100 started at 5 s.
  static FLOAT TickTime(const CRecordedSound &s) { return s.iTick * tmTick; }
  static std::string Playing(const CSoundObject &so) { return so.GetName().c_str(); }
};

// ---- speed

struct SpeedCase {
  // Ends up in the test's name through CaseName, so it must be unique within the table and made of
  // letters and digits.
  const char *strName;
  // GoogleTest finds this function through the argument's type and prints the case by name instead
  // of dumping its bytes.
  friend void PrintTo(const SpeedCase &c, std::ostream *os) { *os << c.strName; }
  BOOL bCooperative;
  BOOL bKnife;
  BOOL bPowerUp;
  // Any value other than 0 means the player is being moved automatically; the table expects the
  // power-up to have no effect then.
  FLOAT fAutoMoveSpeed;
  FLOAT fCheatMultiplier;
  BOOL bCheatsAllowed;
  FLOAT3D vInput;
  FLOAT3D vExpected;
};

class PlayerSpeedTest : public PlayerMovementTest, public ::testing::WithParamInterface<SpeedCase> {
protected:
  void TearDown() override {
    // The multiplier is global and would speed up the players of later tests.
    cht_fTranslationMultiplier = 1.0f;
    PlayerMovementTest::TearDown();
  }
};

TEST_P(PlayerSpeedTest, FactorsOnTheWantedSpeed) {
  const SpeedCase &c = GetParam();
  _pNetwork->SetSessionINDEX(SP_COOPERATIVE, c.bCooperative);
  // A limit of one player makes a game in which cheats count; with four the multiplier has to be
  // ignored.
  _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, c.bCheatsAllowed ? 1 : 4);
  cht_fTranslationMultiplier = c.fCheatMultiplier;
  Ground();
  JoinPlayer();
  // Set after JoinPlayer, which always puts the Colt in hand.
  Weapons(m_ppl)->m_iCurrentWeapon = c.bKnife ? WEAPON_KNIFE : WEAPON_COLT;
  Settle();
  // The field holds the time at which the power-up ends, not how long it lasts, so it is set from
  // the current time.
  if (c.bPowerUp) m_ppl->m_tmValkorSpeed = Now() + 10.0f;
  m_ppl->m_fAutoMoveSpeed = c.fAutoMoveSpeed;

  Tick(Act(c.vInput));

  EXPECT_VEC_NEAR(m_ppl->GetDesiredTranslation(), c.vExpected, 1e-3f);
  // The factors change only the speed asked for; acceleration and deceleration are the same in
  // every case.
  EXPECT_EQ(m_ppl->en_fAcceleration, 100.0f);
  EXPECT_EQ(m_ppl->en_fDeceleration, 60.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, PlayerSpeedTest,
    ::testing::Values(
        SpeedCase{.strName = "Deathmatch", .bCooperative = FALSE, .bKnife = FALSE, .bPowerUp = FALSE,
                  .fAutoMoveSpeed = 0, .fCheatMultiplier = 1, .bCheatsAllowed = FALSE, .vInput = FLOAT3D(0, 5, -10),
                  .vExpected = FLOAT3D(0, 5, -13.5f)},
        SpeedCase{.strName = "PowerUp", .bCooperative = FALSE, .bKnife = FALSE, .bPowerUp = TRUE, .fAutoMoveSpeed = 0,
                  .fCheatMultiplier = 1, .bCheatsAllowed = FALSE, .vInput = FLOAT3D(0, 5, -10),
                  .vExpected = FLOAT3D(0, 5, -27)},
        SpeedCase{.strName = "PowerUpSideways", .bCooperative = FALSE, .bKnife = FALSE, .bPowerUp = TRUE,
                  .fAutoMoveSpeed = 0, .fCheatMultiplier = 1, .bCheatsAllowed = FALSE, .vInput = FLOAT3D(10, 0, 0),
                  .vExpected = FLOAT3D(27, 0, 0)},
        SpeedCase{.strName = "PowerUpAndKnife", .bCooperative = FALSE, .bKnife = TRUE, .bPowerUp = TRUE,
                  .fAutoMoveSpeed = 0, .fCheatMultiplier = 1, .bCheatsAllowed = FALSE, .vInput = FLOAT3D(0, 5, -10),
                  .vExpected = FLOAT3D(0, 6.5f, -35.1f)},
        SpeedCase{.strName = "PowerUpWhileAutoMoving", .bCooperative = FALSE, .bKnife = FALSE, .bPowerUp = TRUE,
                  .fAutoMoveSpeed = 5, .fCheatMultiplier = 1, .bCheatsAllowed = FALSE, .vInput = FLOAT3D(0, 5, -10),
                  .vExpected = FLOAT3D(0, 5, -13.5f)},
        SpeedCase{.strName = "CooperativePowerUp", .bCooperative = TRUE, .bKnife = FALSE, .bPowerUp = TRUE,
                  .fAutoMoveSpeed = 0, .fCheatMultiplier = 1, .bCheatsAllowed = FALSE, .vInput = FLOAT3D(0, 5, -10),
                  .vExpected = FLOAT3D(0, 5, -20)},
        SpeedCase{.strName = "CooperativeKnife", .bCooperative = TRUE, .bKnife = TRUE, .bPowerUp = FALSE,
                  .fAutoMoveSpeed = 0, .fCheatMultiplier = 1, .bCheatsAllowed = FALSE, .vInput = FLOAT3D(0, 5, -10),
                  .vExpected = FLOAT3D(0, 5, -10)},
        SpeedCase{.strName = "CheatMultiplier", .bCooperative = FALSE, .bKnife = FALSE, .bPowerUp = FALSE,
                  .fAutoMoveSpeed = 0, .fCheatMultiplier = 2, .bCheatsAllowed = TRUE, .vInput = FLOAT3D(0, 5, -10),
                  .vExpected = FLOAT3D(0, 10, -27)},
        SpeedCase{.strName = "CheatMultiplierWithoutCheats", .bCooperative = FALSE, .bKnife = FALSE, .bPowerUp = FALSE,
                  .fAutoMoveSpeed = 0, .fCheatMultiplier = 2, .bCheatsAllowed = FALSE, .vInput = FLOAT3D(0, 5, -10),
                  .vExpected = FLOAT3D(0, 5, -13.5f)}),
    CaseName<SpeedCase>);

// ---- ground, air and ceilings

TEST_F(PlayerMovementTest, StepOffALowLedgeStaysStandingAndLandsSilently) {
  // A platform 1.2 high whose edge is 2 ahead: deeper than a step, shallower than a walker's drop.
  Ground(0, "  box (-50, 0, -2)-(50, 1.2, 50)\n");
  // Starts on top of the platform, 2 away from its edge.
  JoinPlayer(FLOAT3D(0, 1.2f, 0));
  Settle();
  const size_t iSounds = SoundMark();
  const size_t iLines = Mark();
  FLOAT fLongestInAir = 0;
  // An input of 4 becomes 5.4 per second, so the edge is roughly 0.4 s away at full speed and 30
  // ticks, 1.5 s, leave time for the drop.
  for (INDEX i = 0; i < 30; i++) {
    Tick(Act(FLOAT3D(0, 0, -4)));
    // The time in the air goes back to 0 on landing, so its peak has to be kept while the loop
    // runs.
    fLongestInAir = std::max(fLongestInAir, m_ppl->m_fFallTime);
    EXPECT_EQ(m_ppl->m_pstState, PST_STAND) << "tick " << i;
  }
  EXPECT_NEAR(Pos(m_ppl)(2), 0.0f, 0.01f) << "it did come down";
  // More than 0.1 s shows that the player really left the ground; less than 0.5 s keeps it short
  // of the falling state, which is why no landing follows.
  EXPECT_GT(fLongestInAir, 0.1f);
  EXPECT_LT(fLongestInAir, 0.5f);
  EXPECT_TRUE(Started(iSounds, Male("Land.wav")).empty());
  EXPECT_TRUE(AnimatorCalls(iLines).empty());
}

// The parameter says whether the player is local. Both kinds are heard landing, but only the local
// one gets the force feedback effect.
class PlayerLandingTest : public PlayerMovementTest, public ::testing::WithParamInterface<BOOL> {};

TEST_P(PlayerLandingTest, RunningOffAHighLedgeFallsAfterHalfASecondAndLandsWithASound) {
  const BOOL bLocal = GetParam();
  Ground(0, "  box (-50, 0, -2)-(50, 6, 50)\n");
  JoinPlayer(FLOAT3D(0, 6, 0), bLocal);
  m_ppl->en_fCollisionSpeedLimit = 100;  // the fall is about the sounds, not the bruises
  Settle();
  const size_t iSounds = SoundMark();
  const size_t iEffects = EffectMark();
  const size_t iLines = Mark();
  BOOL bFell = FALSE;
  std::string strLanding;  // what the left foot plays on the tick of the landing
  for (INDEX i = 0; i < 30; i++) {
    Tick(Act(vRun));
    // The state changes at half a second. Times from 0.49 to 0.51 are left unchecked, because the
    // rounding of summed ticks may put that tick on either side.
    const FLOAT fInAir = m_ppl->m_fFallTime;
    if (fInAir > 0 && fInAir < 0.49f) {
      EXPECT_EQ(m_ppl->m_pstState, PST_STAND) << "after " << fInAir << " s";
    }
    if (fInAir > 0.51f) {
      EXPECT_EQ(m_ppl->m_pstState, PST_FALL) << "after " << fInAir << " s";
    }
    if (m_ppl->m_pstState == PST_FALL) {
      bFell = TRUE;
      // Falling keeps the eye height and the collision box of standing.
      EXPECT_FLOAT_EQ(m_ppl->en_plViewpoint.pl_PositionVector(2), 1.9f);
      EXPECT_EQ(m_ppl->en_iCollisionBox, 0);
    } else if (bFell && strLanding.empty()) {
      // Taken only on the first tick after the fall: the player runs on, and later footsteps use
      // the same channel and replace the name.
      strLanding = Playing(m_ppl->m_soFootL);
    }
  }
  EXPECT_TRUE(bFell);
  EXPECT_NEAR(Pos(m_ppl)(2), 0.0f, 0.01f);
  EXPECT_EQ(m_ppl->m_pstState, PST_STAND);
  // One call for each change of state; a second "Fall" would mean that the state was entered again
  // on the way down.
  EXPECT_EQ(AnimatorCalls(iLines), (std::vector<std::string>{"Fall", "Stand"}));
  EXPECT_EQ(Started(iSounds, Male("Land.wav")).size(), 1u);
  EXPECT_EQ(strLanding, Male("Land.wav"));
  EXPECT_EQ(Effects(iEffects), bLocal ? std::vector<std::string>{"Land"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Players, PlayerLandingTest, ::testing::Values(TRUE, FALSE),
                         [](const ::testing::TestParamInfo<BOOL> &info) {
                           return std::string(info.param ? "Local" : "Remote");
                         });

TEST_F(PlayerMovementTest, CrouchingUnderALowCeilingStaysCrouched) {
  // A ceiling 1.5 high from 3 ahead on: the crouching box goes under it, the standing one does not.
  Ground(0, "  box (-50, 1.5, -50)-(50, 3, -3)\n");
  JoinPlayer();
  Settle();
  const size_t iLines = Mark();
  // A strong downward input is the request to crouch, and a single tick is enough for state, box
  // and eye height to change together.
  Tick(Act(FLOAT3D(0, -10, 0)));
  EXPECT_EQ(m_ppl->m_pstState, PST_CROUCH);
  EXPECT_EQ(m_ppl->en_iCollisionBox, 1);
  EXPECT_FLOAT_EQ(m_ppl->en_plViewpoint.pl_PositionVector(2), 0.7f);
  EXPECT_NEAR(m_ppl->GetDesiredTranslation().Length(), 0.0f, 1e-6f) << "down is not a direction";

  // At 5.4 per second, 20 ticks cover at most 5.4 units, enough to get well past the ceiling's
  // edge at -3.
  Ticks(20, Act(FLOAT3D(0, -10, -10)));
  // Stops the test here on failure, since staying crouched proves nothing when the player is not
  // below the ceiling.
  ASSERT_LT(Pos(m_ppl)(3), -3.5f) << "under the ceiling";
  // Crouching goes at 0.4 of the speed.
  EXPECT_VEC_NEAR(m_ppl->GetDesiredTranslation(), FLOAT3D(0, 0, -5.4f), 1e-3f);

  // The crouch input is released, but the standing box does not fit under 1.5, so the player has
  // to stay down.
  Ticks(5, Act());
  EXPECT_EQ(m_ppl->m_pstState, PST_CROUCH);
  EXPECT_EQ(m_ppl->en_iCollisionBox, 1);
  EXPECT_FLOAT_EQ(m_ppl->en_plViewpoint.pl_PositionVector(2), 0.7f);

  // Out from under it the player rises by itself.
  Ticks(25, Act(FLOAT3D(0, 0, 10)));
  // Far enough back from the edge at -3 for the whole standing box to be clear of the ceiling.
  EXPECT_GT(Pos(m_ppl)(3), -2.6f);
  EXPECT_EQ(m_ppl->m_pstState, PST_STAND);
  EXPECT_EQ(m_ppl->en_iCollisionBox, 0);
  EXPECT_FLOAT_EQ(m_ppl->en_plViewpoint.pl_PositionVector(2), 1.9f);
  // "Rise" appears once, so the ticks spent under the ceiling without the crouch input did not
  // reach the animator as attempts to stand.
  EXPECT_EQ(AnimatorCalls(iLines), (std::vector<std::string>{"Crouch", "Rise"}));
}

// ---- turning

struct TurnCase {
  const char *strName;
  friend void PrintTo(const TurnCase &c, std::ostream *os) { *os << c.strName; }
  // How far to look to the side, in degrees; positive is to the left.
  FLOAT aTurn;
  FLOAT aBodySpeed;  // degrees per second asked of the body
  // The part of the turn that the head keeps, measured against the body.
  FLOAT aHead;
};

class PlayerTurnTest : public PlayerMovementTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PlayerTurnTest, StandingStillTheBodyFollowsOnlyPastTheHeadsReach) {
  const TurnCase &c = GetParam();
  Ground();
  JoinPlayer();
  Settle();
  Tick(Act(FLOAT3D(0, 0, 0), 0, ANGLE3D(c.aTurn, 0, 0)));
  EXPECT_NEAR(m_ppl->GetDesiredRotation()(1), c.aBodySpeed, 1e-2f);
  EXPECT_NEAR(m_ppl->en_plViewpoint.pl_OrientationAngle(1), c.aHead, 1e-4f);
  // The body has turned for one tick at the speed asked: 300 degrees per second give 15 degrees.
  EXPECT_NEAR(m_ppl->GetPlacement().pl_OrientationAngle(1), c.aBodySpeed * tmTick, 1e-3f);
  EXPECT_TRUE(m_ppl->m_ulPlayerFlags & PLF_VIEWROTATIONCHANGED);
}

// The head takes up to 45 degrees and the body whatever is left. Of 60 degrees, 15 go to the body
// within one tick, which makes 15 / 0.05 = 300 degrees per second; a turn of 30 stays with the
// head and the body rests.
INSTANTIATE_TEST_SUITE_P(Turns, PlayerTurnTest,
                         ::testing::Values(TurnCase{"Left60", 60, 15 / tmTick, 45},
                                           TurnCase{"Right60", -60, -15 / tmTick, -45}, TurnCase{"Left30", 30, 0, 30}),
                         CaseName<TurnCase>);

TEST_F(PlayerMovementTest, MovingTurnsTheBodyToTheHeadAtOnce) {
  Ground();
  JoinPlayer();
  Settle();
  const ANGLE3D aLeft(60, 0, 0);
  // The look angles are absolute. The same 60 degrees is passed in each tick of this test, and the
  // player works out what is still to be turned.
  Tick(Act(FLOAT3D(0, 0, 0), 0, aLeft));
  ASSERT_NEAR(m_ppl->GetPlacement().pl_OrientationAngle(1), 15.0f, 1e-3f);

  // The first move after the stand goes where the head looks.
  Tick(Act(vRun, 0, aLeft));
  // The body stands at 15 degrees and the head 45 further on. Moving hands all 45 to the body in
  // one tick, 900 degrees per second, and leaves the head straight.
  EXPECT_NEAR(m_ppl->GetDesiredRotation()(1), 45 / tmTick, 1e-2f);
  EXPECT_NEAR(m_ppl->en_plViewpoint.pl_OrientationAngle(1), 0.0f, 1e-6f);
  // The wish is still expressed in the body's frame from before the turn. Forward along a head
  // turned 45 degrees splits 13.5 into about 9.55 to the left and 9.55 ahead.
  const FLOAT f = 13.5f * std::sqrt(0.5f);
  EXPECT_VEC_NEAR(m_ppl->GetDesiredTranslation(), FLOAT3D(-f, 0, -f), 1e-3f);
  EXPECT_NEAR(m_ppl->GetPlacement().pl_OrientationAngle(1), 60.0f, 1e-3f);
  EXPECT_FALSE(m_ppl->m_ulPlayerFlags & PLF_VIEWROTATIONCHANGED);

  // Then straight on, in the body's own frame.
  Tick(Act(vRun, 0, aLeft));
  // Body and look now agree at 60 degrees, so there is nothing left to turn.
  EXPECT_NEAR(m_ppl->GetDesiredRotation()(1), 0.0f, 1e-3f);
  EXPECT_VEC_NEAR(m_ppl->GetDesiredTranslation(), FLOAT3D(0, 0, -13.5f), 1e-3f);
}

TEST_F(PlayerMovementTest, HeadPitchAndBankingAreLimited) {
  Ground();
  JoinPlayer();
  Settle();
  // Both values lie beyond their limits: 120 degrees of pitch are cut to 90, and -70 of banking to
  // -45.
  Tick(Act(FLOAT3D(0, 0, 0), 0, ANGLE3D(0, 120, -70)));
  EXPECT_FLOAT_EQ(m_ppl->en_plViewpoint.pl_OrientationAngle(2), 90.0f);
  EXPECT_FLOAT_EQ(m_ppl->en_plViewpoint.pl_OrientationAngle(3), -45.0f);
}

// ---- water

struct StrokeCase {
  const char *strName;
  friend void PrintTo(const StrokeCase &c, std::ostream *os) { *os << c.strName; }
  // Chooses between forcing the player under water and leaving it at the surface.
  BOOL bDive;
  FLOAT aPitch;
  FLOAT3D vExpected;
};

class PlayerStrokeTest : public PlayerMovementTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(PlayerStrokeTest, ForwardFollowsTheHead) {
  const StrokeCase &c = GetParam();
  Ground();
  JoinPlayer();
  Settle();
  if (c.bDive) UnderWater();
  else AtSurface();
  const ANGLE3D aLook(0, c.aPitch, 0);
  // These 12 ticks last 0.6 s, longer than the half second after entering the water during which
  // upward movement is held back, so the stroke is measured without that limit.
  Ticks(12, Act(FLOAT3D(0, 0, 0), 0, aLook));
  ASSERT_EQ(m_ppl->m_pstState, c.bDive ? PST_DIVE : PST_SWIM);
  EXPECT_EQ(m_ppl->en_iCollisionBox, 2);
  // The eyes are 0.4 up while swimming and at the body's origin while diving; the collision box is
  // the same for both.
  EXPECT_FLOAT_EQ(m_ppl->en_plViewpoint.pl_PositionVector(2), c.bDive ? 0.0f : 0.4f);

  Tick(Act(vRun, 0, aLook));
  EXPECT_VEC_NEAR(m_ppl->GetDesiredTranslation(), c.vExpected, 1e-3f);
}

// Forward 13.5 turned by the pitch, then half of the vertical part.
FLOAT3D Stroke(FLOAT aPitch) {
  // For a pitch of -30 the sine is -0.5, so the vertical part is 13.5 * -0.5 * 0.5 = -3.375, and
  // the forward part is 13.5 * 0.866, about 11.69.
  return FLOAT3D(0, 13.5f * std::sin(aPitch * 3.14159265f / 180) * 0.5f, -13.5f * std::cos(aPitch * 3.14159265f / 180));
}

// At the surface the pitch counts only from 30 degrees down: 29 down or 20 up still swims level at
// the full 13.5. Under water there is no such threshold, and even 10 degrees steer the stroke.
INSTANTIATE_TEST_SUITE_P(
    Strokes, PlayerStrokeTest,
    ::testing::Values(StrokeCase{"Surface29Down", FALSE, -29, FLOAT3D(0, 0, -13.5f)},
                      StrokeCase{"Surface30Down", FALSE, -30, Stroke(-30)},
                      StrokeCase{"Surface20Up", FALSE, 20, FLOAT3D(0, 0, -13.5f)},
                      StrokeCase{"Dive10Down", TRUE, -10, Stroke(-10)}, StrokeCase{"Dive20Up", TRUE, 20, Stroke(20)}),
    CaseName<StrokeCase>);

TEST_F(PlayerMovementTest, NoLeapForHalfASecondAfterEnteringTheWater) {
  Ground();
  JoinPlayer();
  Settle();
  const CPlayerAction paUp = Act(FLOAT3D(0, 11, 0));
  AtSurface();
  // Up is already held on the tick that enters the water, the earliest moment at which a leap
  // could slip through.
  Tick(paUp);
  ASSERT_EQ(m_ppl->m_pstState, PST_SWIM);
  const FLOAT tmSwim = m_ppl->m_tmSwimStart;
  EXPECT_FLOAT_EQ(tmSwim, Now());
  // Twenty ticks make one second, enough to see both sides of the half-second limit. The band
  // around 0.5 s is left out because of rounding.
  for (INDEX i = 0; i < 20; i++) {
    Tick(paUp);
    const FLOAT tmIn = Now() - tmSwim;
    // Up in the water is at half speed.
    if (tmIn < 0.49f) {
      EXPECT_FLOAT_EQ(m_ppl->GetDesiredTranslation()(2), 0.0f) << tmIn << " s in";
    }
    if (tmIn > 0.51f) {
      // Half of the 11 asked for; the 1.35 of the horizontal speed does not apply to the vertical
      // part.
      EXPECT_FLOAT_EQ(m_ppl->GetDesiredTranslation()(2), 5.5f) << tmIn << " s in";
    }
  }
}

TEST_F(PlayerMovementTest, NoLeapForHalfASecondAfterLeavingTheWater) {
  Ground();
  JoinPlayer();
  Settle();
  AtSurface();
  Ticks(10);
  const CPlayerAction paUp = Act(FLOAT3D(0, 11, 0));
  OnDryGround();
  Tick(paUp);
  // Without this state change the time read next would not belong to leaving the water.
  ASSERT_EQ(m_ppl->m_pstState, PST_STAND);
  const FLOAT tmOut = m_ppl->m_tmOutOfWater;
  EXPECT_FLOAT_EQ(tmOut, Now());
  m_ppl->SetMovementKnobs(CMovementKnobs());
  const size_t iSounds = SoundMark();
  // Negative means that no leap has been seen. The loop ends at the first one, so later ticks
  // cannot overwrite its time.
  FLOAT tmLeap = -1;
  for (INDEX i = 0; i < 20 && tmLeap < 0; i++) {
    Tick(paUp);
    if (m_ppl->GetDesiredTranslation()(2) != 0) {
      tmLeap = Now() - tmOut;
      // On land the upward speed is passed on in full, not halved as in the water.
      EXPECT_FLOAT_EQ(m_ppl->GetDesiredTranslation()(2), 11.0f);
    }
  }
  EXPECT_GE(tmLeap, 0.5f - 1e-3f);
  // The limit can run out between two ticks, so the leap may come up to one tick late; the extra
  // 1e-3 covers rounding.
  EXPECT_LE(tmLeap, 0.5f + tmTick + 1e-3f);
  // The jump sound starts on the tick after the jump, so one more tick has to run before it is
  // looked for.
  Tick(paUp);
  EXPECT_EQ(Started(iSounds, Male("Jump.wav")).size(), 1u);
}

// The parameter is the gender, 0 for male and 1 for female, which picks the folder of the voice
// and splash sounds.
class PlayerWaterSoundsTest : public PlayerMovementTest, public ::testing::WithParamInterface<INDEX> {};

TEST_P(PlayerWaterSoundsTest, EnteringDivingSurfacingAndLeaving) {
  const INDEX iGender = GetParam();
  Ground();
  JoinPlayer();
  m_ppl->m_iGender = iGender;
  Settle();

  // Marks are taken again before the later changes of state, so the lists below hold only what
  // that one change caused.
  size_t iSounds = SoundMark(), iEffects = EffectMark(), iLines = Mark();
  AtSurface();
  Tick();
  EXPECT_EQ(m_ppl->m_pstState, PST_SWIM);
  EXPECT_EQ(Sounds(iSounds, m_ppl), (std::vector<std::string>{Voice(iGender, "WaterEnter.wav")}));
  EXPECT_EQ(Playing(m_ppl->m_soBody), Voice(iGender, "WaterEnter.wav"));
  EXPECT_EQ(AnimatorCalls(iLines), (std::vector<std::string>{"Swim"}));
  // Half of the 1000 used under water, which lets the body float at the surface.
  EXPECT_EQ(m_ppl->en_fDensity, 500.0f);

  iSounds = SoundMark(), iLines = Mark();
  UnderWater();
  Tick();
  EXPECT_EQ(m_ppl->m_pstState, PST_DIVE);
  // The order counts: the splash comes first, then the underwater sound, which comes from the male
  // folder for both genders.
  EXPECT_EQ(Sounds(iSounds, m_ppl), (std::vector<std::string>{Voice(iGender, "DiveIn.wav"), Male("Underwater.wav")}));
  EXPECT_EQ(Playing(m_ppl->m_soFootL), Voice(iGender, "DiveIn.wav"));
  const std::vector<CRecordedSound> asLoop = Started(iSounds, Male("Underwater.wav"));
  ASSERT_EQ(asLoop.size(), 1u);
  EXPECT_EQ(asLoop[0].ulFlags, 0x17u);
  EXPECT_FLOAT_EQ(asLoop[0].fVolume, 0.25f);
  EXPECT_EQ(Playing(m_ppl->m_soUnderwater), Male("Underwater.wav"));
  // This mark dates from before the player entered the water, so the check also shows that
  // reaching the surface of the water played no effect.
  EXPECT_EQ(Effects(iEffects), (std::vector<std::string>{"DiveIn"}));
  // Diving has no animator call of its own; it is announced as "Swim" again.
  EXPECT_EQ(AnimatorCalls(iLines), (std::vector<std::string>{"Swim"}));
  // Going under restarts the step timer, so the next stroke sound is timed from this moment.
  EXPECT_FLOAT_EQ(m_ppl->m_tmLastFootstep, Now());
  EXPECT_EQ(m_ppl->en_fDensity, 1000.0f) << "as heavy as the water once under it";

  iSounds = SoundMark();
  AtSurface();
  Tick();
  EXPECT_EQ(m_ppl->m_pstState, PST_SWIM);
  EXPECT_EQ(Sounds(iSounds, m_ppl), (std::vector<std::string>{Voice(iGender, "DiveOut.wav")}));
  EXPECT_FALSE(m_ppl->m_soUnderwater.IsPlaying());
  const auto &asAll = _pRecorder->rec_asSounds;
  // A start list cannot show a sound ending, so the raw records since the mark are searched for a
  // stop on this player.
  EXPECT_TRUE(std::any_of(asAll.begin() + (ptrdiff_t)iSounds, asAll.end(), [&](const CRecordedSound &s) {
    return s.bStop && s.slOwner == (SLONG)m_ppl->en_ulID;
  }));

  iSounds = SoundMark(), iLines = Mark();
  OnDryGround();
  Tick();
  EXPECT_EQ(m_ppl->m_pstState, PST_STAND);
  EXPECT_EQ(Sounds(iSounds, m_ppl), (std::vector<std::string>{Voice(iGender, "WaterLeave.wav")}));
  EXPECT_FLOAT_EQ(m_ppl->m_tmOutOfWater, Now());
  EXPECT_EQ(AnimatorCalls(iLines), (std::vector<std::string>{"Stand"}));
  // Box and eye height must return to those of standing, or the player would walk on with the
  // swimmer's small body.
  EXPECT_EQ(m_ppl->en_iCollisionBox, 0);
  EXPECT_FLOAT_EQ(m_ppl->en_plViewpoint.pl_PositionVector(2), 1.9f);
}

INSTANTIATE_TEST_SUITE_P(Genders, PlayerWaterSoundsTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<INDEX> &info) {
                           return std::string(info.param == 0 ? "Male" : "Female");
                         });

TEST_F(PlayerMovementTest, BubblesEveryFiveToSixSecondsWhileDiving) {
  Ground();
  JoinPlayer();
  Settle();
  UnderWater();
  const size_t iSounds = SoundMark();
  std::vector<FLOAT> atmSpawned;
  std::vector<INDEX> actSpawned;
  // Counted from 0, gaps of 5 to 6 s put two bursts at 5 to 6 s and 10 to 12 s, while a third
  // could not come before 15 s; 13 s therefore holds exactly two.
  while (Now() < 13.0f) {
    // Bubbles are launched into the ring of flying shells, so a moved index reveals a burst and
    // its size.
    const INDEX iBefore = m_ppl->m_iShellRingNext;
    Tick();
    if (m_ppl->m_iShellRingNext != iBefore) {
      atmSpawned.push_back(Now());
      // The modulo handles an index that wrapped: from two slots before the end to slot 3 gives 5,
      // not a negative number.
      actSpawned.push_back((m_ppl->m_iShellRingNext - iBefore + MAX_FLYING_SHELLS) % MAX_FLYING_SHELLS);
    }
  }
  const std::vector<CRecordedSound> as = Started(iSounds, Male("Bubbles.wav"));
  ASSERT_EQ(as.size(), 2u);
  ASSERT_EQ(atmSpawned.size(), 2u);
  for (size_t i = 0; i < as.size(); i++) {
    EXPECT_EQ(as[i].ulFlags, 0x16u);
    // Sound and bubbles must come on the same tick.
    EXPECT_FLOAT_EQ(TickTime(as[i]), atmSpawned[i]);
    EXPECT_GE(actSpawned[i], 5);
    EXPECT_LE(actSpawned[i], 9);
  }
  const FLOAT tmBetween = atmSpawned[1] - atmSpawned[0];
  EXPECT_GE(tmBetween, 5.0f - 1e-3f);
  // The delay is checked once per tick, so a burst can come up to one tick after it was due.
  EXPECT_LE(tmBetween, 6.0f + tmTick + 1e-3f);
  EXPECT_GE(m_ppl->m_soBubbles.so_fPitch, 0.5f);
  EXPECT_LT(m_ppl->m_soBubbles.so_fPitch, 1.5f);

  // Each bubble starts at the mouth, under the eyes, and drifts slowly; the body has not moved.
  const FLOAT3D vEyes = Pos(m_ppl) + m_ppl->en_plViewpoint.pl_PositionVector;
  INDEX ctBubbles = 0;
  for (const ShellLaunchData &sld : m_ppl->m_asldShellRing) {
    // A negative launch time marks a slot that has never been used.
    if (sld.sld_tmLaunch < 0) continue;
    ctBubbles++;
    EXPECT_EQ(sld.sld_estType, 2);
    const FLOAT3D vOff = sld.sld_vPos - vEyes;
    EXPECT_LE(Abs(vOff(1)), 0.125f + 1e-4f);
    EXPECT_NEAR(vOff(2), -0.25f, 1e-4f);
    EXPECT_GE(vOff(3), -0.5f - 1e-4f);
    EXPECT_LE(vOff(3), -0.4f + 1e-4f);
    for (INDEX j = 1; j <= 3; j++) EXPECT_LE(Abs(sld.sld_vSpeed(j)), 0.125f + 1e-4f);
  }
  // Equality shows that the second burst took new slots instead of overwriting the first, and that
  // nothing else was launched.
  EXPECT_EQ(ctBubbles, actSpawned[0] + actSpawned[1]);
}

TEST_F(PlayerMovementTest, NoBubblesOutOfTheWater) {
  Ground();
  JoinPlayer();
  const size_t iSounds = SoundMark();
  // 260 ticks are 13 s, as long as the diving test runs, so two bursts would have shown up here.
  Ticks(260);
  EXPECT_TRUE(Started(iSounds, Male("Bubbles.wav")).empty());
  EXPECT_EQ(m_ppl->m_iShellRingNext, 0);
}

TEST_F(PlayerMovementTest, GaspsEveryTwoSecondsInTheLastTwentySecondsOfAir) {
  Ground();
  JoinPlayer();
  // With 25 s of breath the last 20 s begin after only 5 s, which keeps the test short.
  m_ppl->en_tmMaxHoldBreath = 25;
  Settle();
  const size_t iSounds = SoundMark();
  UnderWater();
  Tick();
  // All gasps are timed from this last breath, not from the tick on which the player was put under
  // water.
  const FLOAT tmLastAir = (FLOAT)m_ppl->en_tmLastBreathed;
  ASSERT_LT(tmLastAir, Now());
  // 12 s more, with gasps due near 5, 7, 9 and 11 s after the last breath, so that at least three
  // can be asked for.
  Ticks(240);

  const std::vector<CRecordedSound> as = Started(iSounds, Male("Drown.wav"));
  ASSERT_GE(as.size(), 3u);
  // The first as soon as less than 20 of the 25 s are left.
  EXPECT_GT(TickTime(as[0]) - tmLastAir, 5.0f - 1e-3f);
  EXPECT_LE(TickTime(as[0]) - tmLastAir, 5.0f + tmTick + 1e-3f);
  BOOL bPitchVaries = FALSE;
  for (size_t i = 0; i < as.size(); i++) {
    EXPECT_GE(as[i].fPitch, 0.9f);
    EXPECT_LE(as[i].fPitch, 1.1f);
    if (i == 0) continue;
    const FLOAT tmBetween = TickTime(as[i]) - TickTime(as[i - 1]);
    EXPECT_GE(tmBetween, 2.0f - 1e-3f);
    EXPECT_LE(tmBetween, 2.0f + tmTick + 1e-3f);
    // The pitch is drawn anew for each gasp; if all were equal to the first, it would be a fixed
    // value that merely lies in the range.
    if (as[i].fPitch != as[0].fPitch) bPitchVaries = TRUE;
  }
  EXPECT_TRUE(bPitchVaries);
  EXPECT_EQ(Playing(m_ppl->m_soMouth), Male("Drown.wav"));
}

// ---- steps, jumps and strokes

struct StepCase {
  const char *strName;
  friend void PrintTo(const StepCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iSurface;
  // Adds a layer of water 0.6 deep above the floor, which has to win over the sound of the surface
  // beneath.
  BOOL bShallowWater;
  INDEX iGender;
  std::string strLeft, strRight;
};

class PlayerStepTest : public PlayerMovementTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PlayerStepTest, StepSoundsBySurface) {
  const StepCase &c = GetParam();
  // Water to the shin: the lower half of the body is in it, the player still walks.
  const char *strPool = "  sector (-50, -1, -50)-(50, 10, 50)\n  sector (-50, 0, -50)-(50, 0.6, 50) content 1\n";
  Ground(c.iSurface, c.bShallowWater ? strPool : "");
  JoinPlayer();
  m_ppl->m_iGender = c.iGender;
  Settle();
  const size_t iSounds = SoundMark();
  // 40 ticks are 2 s of running; with a step about every 0.3 s that leaves room for the four steps
  // asked for below.
  Ticks(40, Act(vRun));
  // The pool must not turn walking into swimming, or stroke sounds would be compared with steps.
  ASSERT_EQ(m_ppl->m_pstState, PST_STAND);
  const std::vector<std::string> astr = Sounds(iSounds, m_ppl);
  // Every sound on the player in this time is taken for a step, so one from any other cause breaks
  // the alternation checked below.
  ASSERT_GE(astr.size(), 4u);
  // The toggle starts on the left, so the first step is the right one.
  for (size_t i = 0; i < astr.size(); i++) EXPECT_EQ(astr[i], i % 2 == 0 ? c.strRight : c.strLeft) << "step " << i;
  // Each foot has its own channel, so a step does not cut off the sound of the other foot.
  EXPECT_EQ(Playing(m_ppl->m_soFootR), c.strRight);
  EXPECT_EQ(Playing(m_ppl->m_soFootL), c.strLeft);
}

// Several surfaces share a set: 9 and 13 sound like sand, and 17, 19 and 20 like grass. The male
// sounds for grass, wood and snow lie in the second folder, while the female ones are all in one.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, PlayerStepTest,
    ::testing::Values(StepCase{.strName = "Plain", .iSurface = 0, .bShallowWater = FALSE, .iGender = 0,
                               .strLeft = Male("WalkL.wav"), .strRight = Male("WalkR.wav")},
                      StepCase{.strName = "Sand", .iSurface = 9, .bShallowWater = FALSE, .iGender = 0,
                               .strLeft = Male("WalkSandL.wav"), .strRight = Male("WalkSandR.wav")},
                      StepCase{.strName = "RedSand", .iSurface = 13, .bShallowWater = FALSE, .iGender = 0,
                               .strLeft = Male("WalkSandL.wav"), .strRight = Male("WalkSandR.wav")},
                      StepCase{.strName = "Grass", .iSurface = 17, .bShallowWater = FALSE, .iGender = 0,
                               .strLeft = Extra("WalkGrassL.wav"), .strRight = Extra("WalkGrassR.wav")},
                      StepCase{.strName = "GrassSliding", .iSurface = 19, .bShallowWater = FALSE, .iGender = 0,
                               .strLeft = Extra("WalkGrassL.wav"), .strRight = Extra("WalkGrassR.wav")},
                      StepCase{.strName = "GrassNoImpact", .iSurface = 20, .bShallowWater = FALSE, .iGender = 0,
                               .strLeft = Extra("WalkGrassL.wav"), .strRight = Extra("WalkGrassR.wav")},
                      StepCase{.strName = "Wood", .iSurface = 18, .bShallowWater = FALSE, .iGender = 0,
                               .strLeft = Extra("WalkWoodL.wav"), .strRight = Extra("WalkWoodR.wav")},
                      StepCase{.strName = "Snow", .iSurface = 21, .bShallowWater = FALSE, .iGender = 0,
                               .strLeft = Extra("WalkSnowL.wav"), .strRight = Extra("WalkSnowR.wav")},
                      StepCase{.strName = "ShallowWaterOnSand", .iSurface = 9, .bShallowWater = TRUE, .iGender = 0,
                               .strLeft = Male("WalkWaterL.wav"), .strRight = Male("WalkWaterR.wav")},
                      StepCase{.strName = "FemalePlain", .iSurface = 0, .bShallowWater = FALSE, .iGender = 1,
                               .strLeft = Female("WalkL.wav"), .strRight = Female("WalkR.wav")},
                      StepCase{.strName = "FemaleSnow", .iSurface = 21, .bShallowWater = FALSE, .iGender = 1,
                               .strLeft = Female("WalkSnowL.wav"), .strRight = Female("WalkSnowR.wav")},
                      StepCase{.strName = "FemaleShallowWater", .iSurface = 0, .bShallowWater = TRUE, .iGender = 1,
                               .strLeft = Female("WalkWaterL.wav"), .strRight = Female("WalkWaterR.wav")}),
    CaseName<StepCase>);

struct PaceCase {
  const char *strName;
  friend void PrintTo(const PaceCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fForward;
  FLOAT *pfDelay;  // the console variable of the pace
  FLOAT fDelay;    // set to this
};

class PlayerPaceTest : public PlayerMovementTest, public ::testing::WithParamInterface<PaceCase> {
protected:
  // The console variable's value from before the test. It is global, so TearDown writes it back
  // before the base class finishes.
  FLOAT m_fSaved = 0;
  void SetUp() override {
    PlayerMovementTest::SetUp();
    m_fSaved = *GetParam().pfDelay;
    *GetParam().pfDelay = GetParam().fDelay;
  }
  void TearDown() override {
    *GetParam().pfDelay = m_fSaved;
    PlayerMovementTest::TearDown();
  }
};

TEST_P(PlayerPaceTest, StepsComeAtThePacesDelay) {
  const PaceCase &c = GetParam();
  Ground();
  JoinPlayer();
  Settle();
  const size_t iSounds = SoundMark();
  // 100 ticks are 5 s, long enough for three steps even at the slowest delay of 1 s.
  Ticks(100, Act(FLOAT3D(0, 0, c.fForward)));
  std::vector<FLOAT> atm;
  const auto &as = _pRecorder->rec_asSounds;
  for (size_t i = iSounds; i < as.size(); i++) {
    // The player only walks on plain ground here, so each sound it starts is taken as a step.
    if (!as[i].bStop && as[i].slOwner == (SLONG)m_ppl->en_ulID) atm.push_back(TickTime(as[i]));
  }
  ASSERT_GE(atm.size(), 3u);
  for (size_t i = 1; i < atm.size(); i++) {
    EXPECT_GE(atm[i] - atm[i - 1], c.fDelay - 1e-3f) << "step " << i;
    // A step falls on the first tick at or after the delay, which makes it up to one tick late.
    EXPECT_LE(atm[i] - atm[i - 1], c.fDelay + tmTick + 1e-3f) << "step " << i;
  }
}

// An input of 10 uses the running delay and one of 3 the walking delay. Walking appears with two
// delays, so a built-in pace that ignored the variable could not pass both.
INSTANTIATE_TEST_SUITE_P(Paces, PlayerPaceTest,
                         ::testing::Values(PaceCase{"Run", -10, &plr_fRunSoundDelay, 0.3f},
                                           PaceCase{"Walk", -3, &plr_fWalkSoundDelay, 0.5f},
                                           PaceCase{"SlowWalk", -3, &plr_fWalkSoundDelay, 1.0f}),
                         CaseName<PaceCase>);

TEST_F(PlayerMovementTest, StrokeSoundsWhileSwimmingAndDiving) {
  Ground();
  JoinPlayer();
  Settle();
  AtSurface();
  // Lets the splash of entering pass before the mark, leaving only strokes to be counted.
  Ticks(12);
  size_t iSounds = SoundMark();
  Ticks(40, Act(vRun));
  std::vector<std::string> astr = Sounds(iSounds, m_ppl);
  ASSERT_GE(astr.size(), 2u);
  // As with steps, the right side comes first and the two alternate.
  for (size_t i = 0; i < astr.size(); i++) EXPECT_EQ(astr[i], i % 2 == 0 ? Male("SwimR.wav") : Male("SwimL.wav"));

  UnderWater();
  Tick(Act(vRun));
  // Marked one tick after going under, so that the dive splash and the underwater sound stay out
  // of the list.
  iSounds = SoundMark();
  Ticks(80, Act(vRun));
  astr.clear();
  for (const std::string &str : Sounds(iSounds, m_ppl)) {
    // Four seconds of diving may include a burst of bubbles, whose time is random and has nothing
    // to do with the strokes.
    if (str != Male("Bubbles.wav")) astr.push_back(str);
  }
  ASSERT_GE(astr.size(), 2u);
  for (const std::string &str : astr) EXPECT_EQ(str, Male("Dive.wav"));
  // Diving uses the same file for both sides, so only the two channels show that the strokes still
  // alternate.
  EXPECT_EQ(Playing(m_ppl->m_soFootR), Male("Dive.wav"));
  EXPECT_EQ(Playing(m_ppl->m_soFootL), Male("Dive.wav"));
}

TEST_F(PlayerMovementTest, OneJumpSoundPerJump) {
  Ground();
  JoinPlayer();
  Settle();
  const size_t iSounds = SoundMark();
  const size_t iEffects = EffectMark();
  const CPlayerAction paUp = Act(FLOAT3D(0, 11, 0));
  FLOAT fHighest = 0;
  std::vector<TIME> atmJumps;
  auto Hold = [&](const CPlayerAction &pa, INDEX ct) {
    for (INDEX i = 0; i < ct; i++) {
      Tick(pa);
      fHighest = std::max(fHighest, Pos(m_ppl)(2));
      const TIME tmJumped = m_ppl->en_tmJumped;
      // The time of the last jump is negative before the first one and then stays until the next.
      // Storing it only when it changes gives one entry per jump, however many ticks the input is
      // held.
      if (tmJumped >= 0 && (atmJumps.empty() || atmJumps.back() != tmJumped)) atmJumps.push_back(tmJumped);
    }
  };
  Hold(paUp, 40);  // held through the jump and the landing: one jump
  EXPECT_GT(fHighest, 1.0f);
  EXPECT_EQ(Started(iSounds, Male("Jump.wav")).size(), 1u);
  // The release is what allows the second jump: an input that stays held does not make the player
  // leap again on landing.
  Hold(Act(), 3);
  Hold(paUp, 30);

  EXPECT_EQ(atmJumps.size(), 2u);
  const std::vector<CRecordedSound> as = Started(iSounds, Male("Jump.wav"));
  // The mark is still the one from the start, so this counts the first jump's sound as well.
  ASSERT_EQ(as.size(), 2u);
  for (size_t i = 0; i < as.size(); i++) {
    EXPECT_NEAR(TickTime(as[i]), atmJumps[i] + tmTick, 1e-3f) << "the tick after the jump";
    EXPECT_FLOAT_EQ(as[i].fPitch, 1.0f);
  }
  EXPECT_EQ(Playing(m_ppl->m_soMouth), Male("Jump.wav"));
  // A jump keeps the player in the air for longer than half a second, so it ends in a landing.
  EXPECT_EQ(Effects(iEffects), (std::vector<std::string>{"Jump", "Land", "Jump", "Land"}));
}

// ---- flying and the power-up beep

TEST_F(PlayerMovementTest, FlyingOnlyTurnsAndMoves) {
  Ground();
  JoinPlayer(FLOAT3D(0, 3, 0));
  // Without gravity the player hangs where it was put, 3 above the floor, and counts as flying.
  m_ppl->SetPhysicsFlags(m_ppl->GetPhysicsFlags() & ~EPF_TRANSLATEDBYGRAVITY);
  Settle();
  // Long enough in the air for the falling state, so the check for standing below really tests
  // that a flying player is left out of it.
  ASSERT_GT(m_ppl->m_fFallTime, 0.5f);
  const size_t iSounds = SoundMark();
  const size_t iLines = Mark();
  Tick(Act(FLOAT3D(0, -5, -10), 0, ANGLE3D(30, 10, 0)));

  // Nothing goes to the head: the body takes the whole turn, 30 / 0.05 = 600 and 10 / 0.05 = 200
  // degrees per second, although 30 degrees would be within the head's reach on the ground.
  EXPECT_VEC_NEAR(m_ppl->GetDesiredRotation(), FLOAT3D(30 / tmTick, 10 / tmTick, 0), 1e-2f);
  // The usual 1.35 applies to the horizontal part, and the downward 5 is passed on as movement
  // instead of being read as a crouch.
  EXPECT_VEC_NEAR(m_ppl->GetDesiredTranslation(), FLOAT3D(0, -5, -13.5f), 1e-3f);
  ASSERT_NE(m_ppl->GetModelObject(), nullptr);
  EXPECT_EQ(m_ppl->GetModelObject()->ao_iCurrentAnim, 1);
  EXPECT_EQ(m_ppl->GetModelObject()->ao_ulFlags, 6u);
  // Neither falling nor crouching, and no head of its own.
  EXPECT_EQ(m_ppl->m_pstState, PST_STAND);
  EXPECT_EQ(m_ppl->en_iCollisionBox, 0);
  EXPECT_VEC_NEAR(m_ppl->en_plViewpoint.pl_OrientationAngle, FLOAT3D(0, 0, 0), 1e-6f);
  EXPECT_TRUE(Lines(iLines, "animator: ").empty());
  EXPECT_TRUE(Sounds(iSounds, m_ppl).empty());
}

TEST_F(PlayerMovementTest, PowerUpBeep) {
  Ground();
  JoinPlayer();
  const size_t iSounds = SoundMark();
  // Called directly and with no tick in between, so the one start found below can only come from
  // this call.
  m_ppl->PlayPowerUpSound();
  const std::vector<CRecordedSound> as = Started(iSounds, Extra("PowerUpBeep.wav"));
  ASSERT_EQ(as.size(), 1u);
  EXPECT_EQ(as[0].ulFlags, 0x16u);
  EXPECT_FLOAT_EQ(as[0].fVolume, 4.0f);
  EXPECT_FLOAT_EQ(as[0].fPitch, 1.0f);
  EXPECT_FLOAT_EQ(as[0].fFalloff, 50.0f);
  EXPECT_FLOAT_EQ(as[0].fHotSpot, 10.0f);
}
