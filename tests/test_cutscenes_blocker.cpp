// The blocker as the engine drives it: which entities of which kinds get an impulse, how long and which
// way, in each of its modes; its switching, its stretch and its first half second.
#include "EnemyHarness.h"
#include <Vorlund/CutScenes/PlayerBlocker.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A tick is 0.05 s, so 0.5 s is ten ticks. Passes then follow on each tick, so running
// ticksToFirstPass + n ticks from the blocker's start gives n + 1 passes.
constexpr INDEX ticksToFirstPass = 10;  // the tick at 0.5 s, which runs the first pass

enum class Kind { PLAYER, ENEMY, MOVABLE };

// The targets are real entities in a running world, and the checks read the impulses that
// _pRecorder collected for them, not their movement. A target made by Target() never leaves its
// place, so a distance given in a test holds for all of its passes.
class BlockerTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
  }
  // A blocker at the origin, set up before it starts.
  CPlayerBlocker *Blocker(const std::function<void(CPlayerBlocker &)> &fnSetUp = {}) {
    return CreateStarted<CPlayerBlocker>("Classes\\PlayerBlocker.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                                         [&](CPlayerBlocker &en) {
                                           // Calling an empty std::function throws, so the test
                                           // lets Blocker() without an argument start with the
                                           // class's defaults.
                                           if (fnSetUp) fnSetUp(en);
                                         });
  }
  // An entity of the kind at a place that no physics moves.
  CMovableEntity *Target(Kind kind, const FLOAT3D &v, INDEX iSlot = 0) {
    // Each kind needs a case below: a new one without it would leave the pointer null for
    // SetPhysicsFlags().
    CMovableEntity *pen = nullptr;
    switch (kind) {
      case Kind::PLAYER: pen = Join(v, iSlot); break;
      case Kind::ENEMY: pen = Enemy(v); break;
      case Kind::MOVABLE: {
        pen = static_cast<CMovableEntity *>(Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0))));
        pen->Initialize();
        break;
      }
    }
    // With no physics the impulse is recorded but cannot carry the entity away. Otherwise strength
    // over distance would change from pass to pass.
    pen->SetPhysicsFlags(0);
    return pen;
  }
  // A position in the recorder's list, to be taken before the ticks of interest and handed to
  // ImpulsesTo(). Clearing the list makes earlier marks meaningless.
  size_t ImpulseMark() const { return _pRecorder->rec_aiImpulses.size(); }
  // The impulses the entity was given from a mark on, in order.
  std::vector<CRecordedImpulse> ImpulsesTo(const CEntity *pen, size_t iFrom = 0) const {
    std::vector<CRecordedImpulse> ari;
    const auto &a = _pRecorder->rec_aiImpulses;
    for (size_t i = iFrom; i < a.size(); i++) {
      if (a[i].slID == (SLONG)pen->en_ulID) ari.push_back(a[i]);
    }
    return ari;
  }
  // The impulses of the blocker's first pass.
  std::vector<CRecordedImpulse> FirstPass(const CEntity *pen) {
    // Counts from the call, not from the blocker's start, so call it before any other tick has
    // run. The result holds whatever the entity was given since the list was last cleared.
    Ticks(ticksToFirstPass);
    return ImpulsesTo(pen);
  }
};

// ---- what a pass gives

struct PassCase {
  const char *strName;
  Kind kind;
  FLOAT fDistance;      // along +x from the blocker
  BOOL bInverted = FALSE;
  BOOL bCentral = TRUE;
  FLOAT fLength = 0;    // of the impulse; 0 for none
  FLOAT3D vDirection{};  // of the impulse
};
// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping the bytes of the struct.
void PrintTo(const PassCase &c, std::ostream *pos) { *pos << c.strName; }

// Directions for targets on the +x side of a blocker at the origin. They stand above the table
// because globals initialised at run time are initialised in file order, and the table copies
// them.
const FLOAT3D vOut(1, 0, 0), vIn(-1, 0, 0);
// AnglesToDirectionVector(90, 0, 0) = (-sin 90, 0, -cos 90).
const FLOAT3D vHeading90(-1, 0, 0);

// The numbers rest on the class's default radius of 20 and strength of 5, which no row sets. An
// enemy at 10 gets 5 / 10 = 0.5, but an inverted blocker pulls one at 25 by the full 5, not by 5 /
// 25 = 0.2. Exactly 20 counts as neither inside nor outside, so neither mode acts there.
const PassCase _apcCases[] = {
  {.strName = "PlayerInsideIsPushedOut", .kind = Kind::PLAYER, .fDistance = 10, .fLength = 5, .vDirection = vOut},
  {.strName = "PlayerOutsideIsLeftAlone", .kind = Kind::PLAYER, .fDistance = 25},
  {.strName = "PlayerOnTheRadiusIsLeftAlone", .kind = Kind::PLAYER, .fDistance = 20},
  {.strName = "EnemyInsideIsPushedByStrengthOverDistance", .kind = Kind::ENEMY, .fDistance = 10, .fLength = 0.5f,
   .vDirection = vOut},
  {.strName = "MovableInsideIsPushedByStrengthOverDistance", .kind = Kind::MOVABLE, .fDistance = 10, .fLength = 0.5f,
   .vDirection = vOut},
  {.strName = "InvertedPullsAPlayerOutsideIn", .kind = Kind::PLAYER, .fDistance = 25, .bInverted = TRUE, .fLength = 5,
   .vDirection = vIn},
  {.strName = "InvertedLeavesAPlayerInside", .kind = Kind::PLAYER, .fDistance = 10, .bInverted = TRUE},
  {.strName = "InvertedLeavesAPlayerOnTheRadius", .kind = Kind::PLAYER, .fDistance = 20, .bInverted = TRUE},
  {.strName = "InvertedPullsAnEnemyByTheWholeStrength", .kind = Kind::ENEMY, .fDistance = 25, .bInverted = TRUE,
   .fLength = 5, .vDirection = vIn},
  {.strName = "InvertedPullsAMovableByTheWholeStrength", .kind = Kind::MOVABLE, .fDistance = 25, .bInverted = TRUE,
   .fLength = 5, .vDirection = vIn},
  {.strName = "FixedDirectionPushesAlongIt", .kind = Kind::PLAYER, .fDistance = -10, .bCentral = FALSE, .fLength = 5,
   .vDirection = vHeading90},
  {.strName = "FixedDirectionInvertedPushesAlongItNotReversed", .kind = Kind::PLAYER, .fDistance = -25,
   .bInverted = TRUE, .bCentral = FALSE, .fLength = 5, .vDirection = vHeading90},
  {.strName = "FixedDirectionEnemyOverDistance", .kind = Kind::ENEMY, .fDistance = 10, .bCentral = FALSE,
   .fLength = 0.5f, .vDirection = vHeading90},
};

class BlockerPass : public BlockerTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(BlockerPass, GivesTheImpulseOfItsKindAndMode) {
  const PassCase &c = GetParam();
  Blocker([&](CPlayerBlocker &en) {
    en.m_bBlockEnemies = c.kind == Kind::ENEMY;
    en.m_bBlockMovables = c.kind == Kind::MOVABLE;
    en.m_bInverted = c.bInverted;
    en.m_bCentralForce = c.bCentral;
    // Set for central rows too: those that expect a push along +x would fail if the heading, which
    // points along -x, were used there.
    en.m_aForceDirection = ANGLE3D(90, 0, 0);
  });
  const CEntity *pen = Target(c.kind, FLOAT3D(c.fDistance, 0, 0));
  const std::vector<CRecordedImpulse> ari = FirstPass(pen);
  if (c.fLength == 0) {
    EXPECT_TRUE(ari.empty());
    return;
  }
  // FirstPass() stops on the tick of the first pass, so one switched-on kind gives exactly one
  // impulse. The assertion also guards the indexing below.
  ASSERT_EQ(ari.size(), 1u);
  EXPECT_NEAR(ari[0].vImpulse.Length(), c.fLength, 1e-5f);
  EXPECT_VEC_NEAR(ari[0].vImpulse, c.vDirection * c.fLength, 1e-5f);
  EXPECT_EQ(ari[0].iTick, ticksToFirstPass) << "the first pass comes after 0.5 s";
}
INSTANTIATE_TEST_SUITE_P(Kinds, BlockerPass, ::testing::ValuesIn(_apcCases), EnemyCaseName<PassCase>);

TEST_F(BlockerTest, AKindNotSwitchedOnIsLeftAlone) {
  Blocker();  // players only
  const CEntity *penEnemy = Target(Kind::ENEMY, FLOAT3D(10, 0, 0));
  const CEntity *penMovable = Target(Kind::MOVABLE, FLOAT3D(0, 0, 10));
  // Six passes, at ticks 10 to 15, with both targets well within the radius of 20, so neither
  // distance nor a short wait explains the empty lists.
  Ticks(ticksToFirstPass + 5);
  EXPECT_TRUE(ImpulsesTo(penEnemy).empty());
  EXPECT_TRUE(ImpulsesTo(penMovable).empty());
}

TEST_F(BlockerTest, AnImpulseComesEveryPassWhileTheEntityStaysInside) {
  Blocker();
  const CEntity *pen = Target(Kind::PLAYER, FLOAT3D(0, 0, -10));
  // 29 ticks hold the passes of ticks 10 to 29, both included: 20 impulses, with no tick skipped
  // or doubled.
  Ticks(ticksToFirstPass + 19);
  const std::vector<CRecordedImpulse> ari = ImpulsesTo(pen);
  ASSERT_EQ(ari.size(), 20u);
  for (size_t i = 0; i < ari.size(); i++) EXPECT_EQ(ari[i].iTick, ticksToFirstPass + (INDEX)i);
}

// A player is a movable entity too: each switched-on kind it is of pushes it, players first.
TEST_F(BlockerTest, APlayerAlsoBlockedAsMovableGetsTwoImpulsesAPass) {
  Blocker([](CPlayerBlocker &en) { en.m_bBlockMovables = TRUE; });
  const CEntity *pen = Target(Kind::PLAYER, FLOAT3D(10, 0, 0));
  const std::vector<CRecordedImpulse> ari = FirstPass(pen);
  // Players are still blocked by default, so one pass gives the full 5 first and then, as a
  // movable, 5 / 10 = 0.5. The indices below depend on that order.
  ASSERT_EQ(ari.size(), 2u);
  EXPECT_VEC_NEAR(ari[0].vImpulse, FLOAT3D(5, 0, 0), 1e-5f);
  EXPECT_VEC_NEAR(ari[1].vImpulse, FLOAT3D(0.5f, 0, 0), 1e-5f);
}

// The blocker's own formula divides by the distance and has no direction at the centre.
TEST_F(BlockerTest, AnEntityExactlyAtTheCentreGetsNoImpulse) {
  // A fixed direction exists even at the centre, yet the result must be the same in both modes.
  for (BOOL bCentral : {TRUE, FALSE}) {
    SCOPED_TRACE(bCentral);
    // ImpulsesTo() matches by ID from the start of the list, so impulses of the previous round
    // must not remain to be counted for an entity of the new world.
    _pRecorder->rec_aiImpulses.clear();
    NewWorld();
    Ground();
    Blocker([&](CPlayerBlocker &en) {
      en.m_bBlockEnemies = TRUE;
      en.m_bBlockMovables = TRUE;
      en.m_bCentralForce = bCentral;
      en.m_aForceDirection = ANGLE3D(90, 0, 0);
    });
    const CEntity *penPlayer = Target(Kind::PLAYER, FLOAT3D(0, 0, 0));
    const CEntity *penEnemy = Target(Kind::ENEMY, FLOAT3D(0, 0, 0));
    const CEntity *penBeside = Target(Kind::ENEMY, FLOAT3D(0, 0, 4));
    Ticks(ticksToFirstPass + 2);
    EXPECT_TRUE(ImpulsesTo(penPlayer).empty());
    EXPECT_TRUE(ImpulsesTo(penEnemy).empty());
    for (const CRecordedImpulse &ri : ImpulsesTo(penBeside)) EXPECT_TRUE(IsFinite(ri.vImpulse));
    // Three passes, at ticks 10, 11 and 12, times two kinds.
    EXPECT_EQ(ImpulsesTo(penBeside).size(), 6u) << "an entity beside the centre is pushed as an enemy and a movable";
  }
}

TEST_F(BlockerTest, AStretchOfTwoDoublesTheRadius) {
  CPlayerBlocker *pen = Blocker();
  pen->MirrorAndStretch(2.0f, TRUE);
  EXPECT_FLOAT_EQ(pen->m_rFalloff, 40.0f);
  EXPECT_FLOAT_EQ(pen->m_fStrength, 5.0f);
  // 30 lies outside the unstretched radius of 20 and inside 40, so a push shows that the pass uses
  // the stretched value. Its length stays 5, as the strength does not scale.
  const CEntity *penPlayer = Target(Kind::PLAYER, FLOAT3D(30, 0, 0));
  const std::vector<CRecordedImpulse> ari = FirstPass(penPlayer);
  ASSERT_EQ(ari.size(), 1u);
  EXPECT_VEC_NEAR(ari[0].vImpulse, FLOAT3D(5, 0, 0), 1e-5f);
}

// ---- switching

TEST_F(BlockerTest, DeactivatedItPushesNothingFromTheNextPassUntilActivated) {
  CPlayerBlocker *pen = Blocker();
  const CEntity *penPlayer = Target(Kind::PLAYER, FLOAT3D(10, 0, 0));
  Ticks(ticksToFirstPass + 1);
  ASSERT_EQ(ImpulsesTo(penPlayer).size(), 2u);
  pen->SendEvent(EDeactivate());
  // Taken before the next tick, so even one more pass after the event would show up.
  size_t iMark = ImpulseMark();
  Ticks(5);
  EXPECT_TRUE(ImpulsesTo(penPlayer, iMark).empty());
  EXPECT_FALSE(pen->m_bActive);
  pen->SendEvent(EActivate());
  iMark = ImpulseMark();
  // Three ticks give three impulses: reactivation does not repeat the half-second wait.
  Ticks(3);
  EXPECT_EQ(ImpulsesTo(penPlayer, iMark).size(), 3u);
}

TEST_F(BlockerTest, SwitchesInTheFirstHalfSecondAreLost) {
  CPlayerBlocker *pen = Blocker();
  const CEntity *penPlayer = Target(Kind::PLAYER, FLOAT3D(10, 0, 0));
  Ticks(2);
  pen->SendEvent(EDeactivate());
  EXPECT_TRUE(pen->m_bActive);
  // Reaches tick 10. The single impulse there shows that the event was dropped, not kept until the
  // wait ended.
  Ticks(ticksToFirstPass - 2);
  EXPECT_EQ(ImpulsesTo(penPlayer).size(), 1u);

  CPlayerBlocker *penOff = Blocker([](CPlayerBlocker &en) { en.m_bActive = FALSE; });
  const size_t iMark = ImpulseMark();
  penOff->SendEvent(EActivate());
  Ticks(ticksToFirstPass + 2);
  EXPECT_FALSE(penOff->m_bActive);
  // The first blocker is still active and goes on pushing the same player, so the list is not
  // empty; what matters is that none of it comes from the second.
  for (const CRecordedImpulse &ri : ImpulsesTo(penPlayer, iMark)) EXPECT_EQ(ri.slBy, (SLONG)pen->en_ulID);
}

TEST_F(BlockerTest, ImpulsesNameTheBlockerThatGaveThem) {
  CPlayerBlocker *pen = Blocker();
  const CEntity *penPlayer = Target(Kind::PLAYER, FLOAT3D(10, 0, 0));
  const std::vector<CRecordedImpulse> ari = FirstPass(penPlayer);
  ASSERT_EQ(ari.size(), 1u);
  EXPECT_EQ(ari[0].slBy, (SLONG)pen->en_ulID);
}

TEST_F(BlockerTest, SavedBetweenPassesItGoesOnPushing) {
  CPlayerBlocker *pen = Blocker([](CPlayerBlocker &en) {
    en.m_bBlockPlayers = FALSE;
    en.m_bBlockMovables = TRUE;
    en.m_fStrength = 7;
  });
  // Only the ID is kept, because the entity is looked up again in the loaded world.
  const ULONG ulMovable = Target(Kind::MOVABLE, FLOAT3D(10, 0, 0))->en_ulID;
  // Past the first wait, where a switch would be lost.
  Ticks(ticksToFirstPass + 1);
  pen->SendEvent(EDeactivate());
  CPlayerBlocker *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_FALSE(penLoaded->m_bActive);
  penLoaded->SendEvent(EActivate());
  const size_t iMark = ImpulseMark();
  // One tick is enough for an impulse of 7 / 10 = 0.7, so the loaded blocker resumes its passes
  // without a new half-second wait.
  Tick();
  const std::vector<CRecordedImpulse> ari = ImpulsesTo(m_pwo->EntityFromID(ulMovable), iMark);
  ASSERT_EQ(ari.size(), 1u);
  EXPECT_VEC_NEAR(ari[0].vImpulse, FLOAT3D(0.7f, 0, 0), 1e-5f);
}

}  // namespace
