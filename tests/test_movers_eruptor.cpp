// The eruptor placed by level text: its rhythm once the environment starts and after it stops, the
// clamps of its settings, its cone, its aimed shots straight and on an arc, and its save. The projectiles
// are the recording stand-ins, which print their launch; one test launches real ones for their stretch.
#include "HolderHarness.h"
#include <Vorlund/Movers/Eruptor.h>
#include <Vorlund/Movers/MovableModel.h>
#include <cmath>
#include <filesystem>

namespace {

// The tests share one pattern: Place loads a level with the eruptor "Er", events and ticks drive
// it, and the launches created since a mark are read back from the recorder. The mark has to be
// taken before the event whose shots are to be counted.
class EruptorTest : public HolderTest {
protected:
  // The property text goes straight in front of "end", so each property line must bring its own
  // line break. strMore is put after that and has to hold whole entities, such as the one Target
  // builds.
  CEruptor *Place(const std::string &strProperties, const char *strAt = "at (0, 1, 0) (0, 0, 0)",
                  const std::string &strMore = "") {
    Level(std::string("entity \"Classes\\Eruptor.ecl\"\n  \"Name\" = \"Er\"\n  ") + strAt + "\n" + strProperties + "end\n" +
          strMore);
    return vl::OfClass<CEruptor>(m_pwo->EntityWithName("Er"));
  }
  // A movable model to aim at, standing on the floor.
  static std::string Target(const char *strAt) {
    return std::string("entity \"Classes\\MovableModel.ecl\"\n  \"Name\" = \"Target\"\n  ") + strAt + "\nend\n";
  }
  // The entity given here is the one the eruptor aims at; a null pointer is allowed and stands for
  // a trigger that nobody caused.
  static ETrigger TriggerBy(CEntity *pen) {
    ETrigger e;
    e.penCaused = pen;
    return e;
  }
  // The speed a stand-in projectile printed for its launch: the last line of that ID, as a fresh world
  // gives its IDs again.
  static FLOAT SpeedOf(ULONG ulID) {
    // The word after the number ends the ID, so that looking for projectile 1 does not find the
    // line of projectile 12.
    const std::string strLine = "projectile " + std::to_string(ulID) + " kind ";
    const auto &astr = _pRecorder->rec_astrConsole;
    for (auto it = astr.rbegin(); it != astr.rend(); ++it) {
      const std::string s = it->c_str();
      // " speed " is seven characters long, so the conversion begins at the first digit and ends
      // by itself at the blank after the number.
      if (s.rfind(strLine, 0) == 0) return std::stof(s.substr(s.find(" speed ") + 7));
    }
    // No speed the tests accept is negative, so a missing line fails the expectation of the
    // caller.
    return -1;
  }
  // The small margin at both ends takes up float rounding: for 12 to 18, a value of 18.00005 still
  // passes.
  static BOOL Envelops(FLOAT f, FLOAT fMin, FLOAT fMax) { return f >= fMin - 1e-4f && f <= fMax + 1e-4f; }
};

TEST_F(EruptorTest, ItsRowsFollowTheHoldersWithTheirNumbersAndKeys) {
  CEruptor *per = Place("");
  ASSERT_NE(per, nullptr);
  // ulClass and n make up the property's ID, with the class number above the low eight bits: 213
  // and 10 give 213 * 256 + 10 = 54538. A key of 0 means that the row has no shortcut.
  const struct {
    const char *strName;
    ULONG ulClass, n;
    char chKey;
  } aRows[] = {{"Model", 210, 1, 'M'},        {"Er StretchAll", 213, 10, 0}, {"Er Stretch Depth (Z%)", 213, 18, 0},
               {"Er Angle", 213, 20, 'Q'},    {"Er Speed max", 213, 21, 'V'}, {"Er Speed min", 213, 22, 'B'},
               {"Er Spawn time", 213, 23, 'F'}, {"Er Random wait", 213, 24, 'G'}, {"Er Type", 213, 25, 'T'},
               {"Er Shoot In Arc", 213, 26, 'S'}, {"Er projectile stretch", 213, 27, 0}};
  for (const auto &r : aRows) {
    SCOPED_TRACE(r.strName);
    const CEntityProperty *pep = per->PropertyForName(r.strName);
    ASSERT_NE(pep, nullptr);
    EXPECT_EQ(pep->ep_ulID, (r.ulClass << 8) + r.n);
    EXPECT_EQ(pep->ep_chShortcut, r.chKey);
  }
  // The level text set no property, so these are the values an eruptor has by default.
  EXPECT_TRUE(per->IsTargetable());
  EXPECT_EQ(per->m_ptType, PRT_LAVA_COMET);
  EXPECT_TRUE(per->m_bShootInArc);
}

TEST_F(EruptorTest, LaunchesNothingUntilTheEnvironmentStartsThenKeepsItsRhythmUntilItStops) {
  // A tick lasts 0.05 s, so the spawn time is 10 ticks and the extra pause 5.
  CEruptor *per = Place("  \"Er Spawn time\" = 0.5\n  \"Er Random wait\" = 0.25\n");
  ASSERT_NE(per, nullptr);
  const size_t iMark = CreatedMark();
  Ticks(40);
  EXPECT_TRUE(ShotsFrom(iMark, per).empty());

  const INDEX iStart = (INDEX)_pTimer->tm_iTick;
  per->SendEvent(EEnvironmentStart());
  // The first a spawn time after the start, then one every spawn time plus the extra pause.
  const std::vector<Shot> ash = TicksUntilShots(per, 3, 60);
  ASSERT_EQ(ash.size(), 3u);
  // The extra pause is not part of the first wait: 10 ticks here, but 10 + 5 = 15 between later
  // shots.
  EXPECT_EQ(ash[0].iTick - iStart, 10);
  EXPECT_EQ(ash[1].iTick - ash[0].iTick, 15);
  EXPECT_EQ(ash[2].iTick - ash[1].iTick, 15);
  for (const Shot &sh : ash) EXPECT_EQ(sh.iKind, (INDEX)PRT_LAVA_COMET);

  // Stopped in the middle of a wait: nothing more, and a new start waits a whole spawn time again.
  Ticks(5);
  per->SendEvent(EEnvironmentStop());
  const size_t iStopped = CreatedMark();
  // Four whole periods of 15 ticks, so a wait that had outlived the stop would show itself.
  Ticks(60);
  EXPECT_TRUE(ShotsFrom(iStopped, per).empty());
  const INDEX iRestart = (INDEX)_pTimer->tm_iTick;
  per->SendEvent(EEnvironmentStart());
  const std::vector<Shot> ashAgain = TicksUntilShots(per, 1, 30);
  ASSERT_EQ(ashAgain.size(), 1u);
  EXPECT_EQ(ashAgain[0].iTick - iRestart, 10);
}

TEST_F(EruptorTest, SettingsOutOfRangeAreClampedAtTheStart) {
  // Each case loads its own property lines and then looks at the fields right after loading,
  // without sending a start event.
  const struct {
    const char *strCase;
    std::string strProperties;
    std::function<void(CEruptor &)> fnExpect;
  } aCases[] = {
      {"no spawn time", "  \"Er Spawn time\" = 0\n", [](CEruptor &er) { EXPECT_FLOAT_EQ(er.m_tmSpawn, 0.05f); }},
      {"a negative spawn time", "  \"Er Spawn time\" = -2\n", [](CEruptor &er) { EXPECT_FLOAT_EQ(er.m_tmSpawn, 0.05f); }},
      {"the top speed below the bottom one", "  \"Er Speed max\" = 5\n  \"Er Speed min\" = 10\n",
       [](CEruptor &er) { EXPECT_FLOAT_EQ(er.m_fSpeedMax, 10); }},
      {"a negative angle", "  \"Er Angle\" = -5\n", [](CEruptor &er) { EXPECT_FLOAT_EQ(er.m_fAngle, 0); }},
      {"a tiny negative stretch loses its sign, a huge one keeps it",
       "  \"Er StretchX\" = -0.001\n  \"Er StretchY\" = -250\n  \"Er StretchZ\" = 300\n",
       [](CEruptor &er) {
         // A size below 0.01 is lifted to plus 0.01, so -0.001 comes out positive, while -250 is
         // only cut to -100 and goes on mirroring its axis.
         EXPECT_FLOAT_EQ(er.m_fErStretchX, 0.01f);
         EXPECT_FLOAT_EQ(er.m_fErStretchY, -100);
         EXPECT_FLOAT_EQ(er.m_fErStretchZ, 100);
       }},
      {"the whole stretch", "  \"Er StretchAll\" = -4\n", [](CEruptor &er) { EXPECT_FLOAT_EQ(er.m_fErStretchAll, 0.01f); }},
      {"the whole stretch, huge", "  \"Er StretchAll\" = 400\n", [](CEruptor &er) { EXPECT_FLOAT_EQ(er.m_fErStretchAll, 100); }},
      {"random fractions", "  \"Er Stretch Width (X%)\" = 2\n  \"Er Stretch Height (Y%)\" = -1\n",
       [](CEruptor &er) {
         // The fractions are held between 0 and 1: 2 becomes 1 and -1 becomes 0. The depth is not
         // in the text and keeps its default of 0.2.
         EXPECT_FLOAT_EQ(er.m_fErStretchWidth, 1);
         EXPECT_FLOAT_EQ(er.m_fErStretchHeight, 0);
         EXPECT_FLOAT_EQ(er.m_fErStretchDepth, 0.2f);
       }},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Each case names its eruptor "Er", so it needs a world where the name finds no eruptor of an
    // earlier case.
    FreshWorld();
    CEruptor *per = Place(c.strProperties);
    ASSERT_NE(per, nullptr);
    c.fnExpect(*per);
  }
}

TEST_F(EruptorTest, ConeShotsLeaveWithinTheAngleAtASpeedBetweenItsBounds) {
  CEruptor *per = Place("  \"Er Spawn time\" = 0.05\n  \"Er Angle\" = 30\n  \"Er Speed min\" = 12\n  \"Er Speed max\" = 18\n"
                        "  \"Er Type\" = \"Rocket\"\n");
  per->SendEvent(EEnvironmentStart());
  const std::vector<Shot> ash = TicksUntilShots(per, 30, 80);
  ASSERT_EQ(ash.size(), 30u);
  // Both start outside the range of 12 to 18, on the far side, so the first shot replaces them
  // both.
  FLOAT fMinSpeed = 100, fMaxSpeed = 0;
  for (const Shot &sh : ash) {
    EXPECT_EQ(sh.iKind, (INDEX)PRT_ROCKET);
    // The shots leave from the eruptor's own position, which is the default placement of Place.
    EXPECT_VEC_NEAR(sh.pl.pl_PositionVector, FLOAT3D(0, 1, 0), 1e-4f);
    // Heading and pitch are each held to the angle on their own; the extra 0.01 is for rounding.
    EXPECT_LE(std::fabs(sh.pl.pl_OrientationAngle(1)), 30.01f);
    EXPECT_LE(std::fabs(sh.pl.pl_OrientationAngle(2)), 30.01f);
    const FLOAT fSpeed = SpeedOf(sh.ulID);
    EXPECT_TRUE(Envelops(fSpeed, 12, 18)) << fSpeed;
    fMinSpeed = std::min(fMinSpeed, fSpeed);
    fMaxSpeed = std::max(fMaxSpeed, fSpeed);
  }
  // The speed is drawn anew for the shots; one fixed speed would make both ends equal.
  EXPECT_LT(fMinSpeed, fMaxSpeed);

  // The top speed under the bottom one: every shot at the bottom one.
  FreshWorld();
  // The clamp lifts the top speed from 5 to 10, which leaves a range of a single value.
  per = Place("  \"Er Spawn time\" = 0.05\n  \"Er Speed max\" = 5\n  \"Er Speed min\" = 10\n");
  per->SendEvent(EEnvironmentStart());
  for (const Shot &sh : TicksUntilShots(per, 5, 20)) EXPECT_FLOAT_EQ(SpeedOf(sh.ulID), 10);
}

TEST_F(EruptorTest, ATriggerShootsAtAMovableCauserStraightOrOnAnArc) {
  // The second triple of a placement holds heading, pitch and banking, and ahead is along negative
  // Z. A target at (-5, 0, -10) is therefore atan(5 / 10) = 26.565 degrees to the left, and with a
  // gravity of 30 the level arc over 10 m needs the root of 300, about 17.3.
  const struct {
    const char *strCase;
    std::string strProperties;
    const char *strEruptorAt;
    const char *strTargetAt;
    bool bShot;
    ANGLE aHeading;  // of the shot, when there is one
    FLOAT fSpeed;    // 0: anything between the bounds
  } aCases[] = {
      {"straight, ahead", "  \"Er Shoot In Arc\" = false\n", "at (0, 0, 0) (0, 0, 0)", "at (0, 0, -10) (0, 0, 0)", true, 0, 0},
      // The cone test takes the cosine's size: straight behind passes too.
      {"straight, behind", "  \"Er Shoot In Arc\" = false\n", "at (0, 0, 0) (0, 0, 0)", "at (0, 0, 10) (0, 0, 0)", true, 180, 0},
      {"straight, to the side", "  \"Er Shoot In Arc\" = false\n", "at (0, 0, 0) (0, 0, 0)", "at (10, 0, 0) (0, 0, 0)", false, 0, 0},
      // At 45 degrees on the level, the speed of the arc is the root of gravity times the distance.
      {"on an arc, ahead", "", "at (0, 0, 0) (0, 45, 0)", "at (0, 0, -10) (0, 0, 0)", true, 0, std::sqrt(300.0f)},
      {"on an arc, off to the left within the angle", "", "at (0, 0, 0) (0, 45, 0)", "at (-5, 0, -10) (0, 0, 0)", true,
       26.565f, 0},
      {"on an arc, behind: one-sided", "", "at (0, 0, 0) (0, 45, 0)", "at (0, 0, 10) (0, 0, 0)", false, 0, 0},
      // Level: no arc reaches anything, and nothing divides by zero.
      {"on an arc, at a pitch of 0", "", "at (0, 0, 0) (0, 0, 0)", "at (0, 0, -10) (0, 0, 0)", false, 0, 0},
      {"on an arc, straight up", "", "at (0, 0, 0) (0, 90, 0)", "at (0, 0, -10) (0, 0, 0)", false, 0, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CEruptor *per = Place(c.strProperties + "  \"Er Speed min\" = 12\n  \"Er Speed max\" = 18\n", c.strEruptorAt,
                          Target(c.strTargetAt));
    ASSERT_NE(per, nullptr);
    CEntity *penTarget = m_pwo->EntityWithName("Target");
    Ticks(2);
    const size_t iMark = CreatedMark();
    // The environment was never started, so a shot after the mark can only be the answer to this
    // trigger. The shots are read without a tick in between: the launch happens while the event is
    // handled.
    per->SendEvent(TriggerBy(penTarget));
    const std::vector<Shot> ash = ShotsFrom(iMark, per);
    // A wrong count ends the whole test, since the lines below read the first shot.
    ASSERT_EQ(ash.size(), c.bShot ? 1u : 0u);
    if (!c.bShot) continue;
    const ANGLE aShot = ash[0].pl.pl_OrientationAngle(1);
    // The remainder folds the difference into -180 to 180, so a heading of -180 matches an
    // expected 180: their difference of -360 becomes 0.
    EXPECT_NEAR(std::fabs(std::remainder(aShot - c.aHeading, 360.0f)), 0, 0.05f);
    const FLOAT fSpeed = SpeedOf(ash[0].ulID);
    // Empty properties mark the arc cases. Their speed follows from the way to the target and is
    // only asked to be positive, while straight shots must keep to 12 to 18.
    if (c.fSpeed > 0) EXPECT_NEAR(fSpeed, c.fSpeed, 0.05f);
    else if (c.strProperties.empty()) EXPECT_GT(fSpeed, 0);
    else EXPECT_TRUE(Envelops(fSpeed, 12, 18)) << fSpeed;
  }
}

TEST_F(EruptorTest, ATriggerWithoutAMovableCauserOrAgainstNoGravityLaunchesNothing) {
  // The layout is the one that does shoot in the table above, so a missing shot can only come from
  // the causer or the gravity.
  CEruptor *per = Place("", "at (0, 0, 0) (0, 45, 0)", Target("at (0, 0, -10) (0, 0, 0)"));
  auto *pmmTarget = vl::OfClass<CMovableModel>(m_pwo->EntityWithName("Target"));
  Ticks(2);
  const size_t iMark = CreatedMark();
  per->SendEvent(TriggerBy(nullptr));
  per->SendEvent(TriggerBy(m_pwo->EntityWithName("Ground")));
  EXPECT_TRUE(ShotsFrom(iMark, per).empty());
  // Weightless: no arc to solve.
  pmmTarget->en_fGravityA = 0;
  per->SendEvent(TriggerBy(pmmTarget));
  EXPECT_TRUE(ShotsFrom(iMark, per).empty());
  pmmTarget->en_fGravityA = 30;
  per->SendEvent(TriggerBy(pmmTarget));
  // The mark is still the first one, so the single shot also says that the three triggers before
  // launched nothing.
  EXPECT_EQ(ShotsFrom(iMark, per).size(), 1u);
}

TEST_F(EruptorTest, AnAimedShotDoesNotDisturbTheRhythmAndTheHoldersEventsDoNothing) {
  // A spawn time of 1 s is 20 ticks.
  CEruptor *per = Place("  \"Er Spawn time\" = 1\n  \"Er Shoot In Arc\" = false\n", "at (0, 0, 0) (0, 0, 0)",
                        Target("at (0, 0, -10) (0, 0, 0)"));
  CEntity *penTarget = m_pwo->EntityWithName("Target");
  const INDEX iStart = (INDEX)_pTimer->tm_iTick;
  const size_t iMark = CreatedMark();
  per->SendEvent(EEnvironmentStart());
  Ticks(5);
  per->SendEvent(TriggerBy(penTarget));
  per->SendEvent(EDeactivate());
  per->SendEvent(EDeath());
  // This makes 21 ticks since the start, one more than the wait. Had the aimed shot at tick 5
  // begun the wait again, the next would be due at 25 and be missing here.
  Ticks(16);
  const std::vector<Shot> ash = ShotsFrom(iMark, per);
  ASSERT_EQ(ash.size(), 2u);
  EXPECT_EQ(ash[0].iTick - iStart, 5);
  EXPECT_EQ(ash[1].iTick - iStart, 20);
  EXPECT_FALSE(per->IsDeleted());
  EXPECT_EQ(per->GetRenderType(), RT_MODEL);
}

TEST_F(EruptorTest, SavesWhatItLoads) {
  CEruptor *per = Place("  \"Er Spawn time\" = 0.3\n  \"Er Random wait\" = 0.2\n  \"Er Stretch Random\" = true\n");
  per->SendEvent(EEnvironmentStart());
  // The first shot falls at tick 6 and the next at 6 + 4 = 10, so the save is made in the middle
  // of a wait.
  Ticks(7);
  ExpectSavesWhatItLoads();
}

// Real projectiles, whose models the eruptor stretches over what their own set-up gave them.
class EruptorStretchTest : public EruptorTest {
protected:
  void SetUp() override {
    EruptorTest::SetUp();
    std::filesystem::remove(m_pathWrite / "Classes" / "Projectile.ecl");
  }
  // Returns the stretch of the first projectile with a model that was created after the start. The
  // class file is removed again because every call begins with a new world.
  FLOAT3D StretchOfTheShot(const std::string &strProperties) {
    FreshWorld();
    std::filesystem::remove(m_pathWrite / "Classes" / "Projectile.ecl");
    CEruptor *per = Place("  \"Er Spawn time\" = 0.05\n  \"Er Angle\" = 0\n" + strProperties);
    const size_t iMark = CreatedMark();
    per->SendEvent(EEnvironmentStart());
    // The spawn time is a single tick, so one is enough for the first launch.
    Ticks(1);
    for (size_t i = iMark; i < _pRecorder->rec_aeCreated.size(); i++) {
      // The record keeps IDs, and an entity may be gone by now, hence the test for null.
      CEntity *pen = m_pwo->EntityFromID((ULONG)_pRecorder->rec_aeCreated[i].slID);
      if (pen != nullptr && pen->IsOfClass(vl::names::Projectile) && pen->GetModelObject() != nullptr) {
        return pen->GetModelObject()->mo_Stretch;
      }
    }
    ADD_FAILURE() << "no projectile";
    // The failure noted above does not leave the function, so a value is still needed; a zero
    // stretch also stops the caller's first check.
    return FLOAT3D(0, 0, 0);
  }
};

TEST_F(EruptorStretchTest, TheProjectilesModelIsStretchedByAllAndEachAxisAndByARollWhenAsked) {
  // Without stretch settings this is the projectile's own stretch, the measure for all that
  // follows.
  const FLOAT3D vOwn = StretchOfTheShot("");
  ASSERT_GT(vOwn.Length(), 0);
  const FLOAT3D vStretched = StretchOfTheShot("  \"Er StretchAll\" = 3\n  \"Er StretchX\" = 2\n  \"Er StretchZ\" = -1\n");
  // The whole stretch multiplies each axis: 3 * 2 = 6, 3 * 1 = 3 for the axis left at its default,
  // and 3 * -1 = -3.
  EXPECT_VEC_NEAR(vStretched, FLOAT3D(6 * vOwn(1), 3 * vOwn(2), -3 * vOwn(3)), 1e-4f);
  // The roll is random, so it is tried several times. A fraction of 0.5 allows factors from 0.5 to
  // 1.5, 0.1 allows 0.9 to 1.1, and 0 must leave the axis exactly as it was.
  for (INDEX iRun = 0; iRun < 5; iRun++) {
    const FLOAT3D vRolled = StretchOfTheShot("  \"Er Stretch Random\" = true\n  \"Er Stretch Width (X%)\" = 0.5\n"
                                             "  \"Er Stretch Height (Y%)\" = 0\n  \"Er Stretch Depth (Z%)\" = 0.1\n");
    EXPECT_TRUE(Envelops(vRolled(1) / vOwn(1), 0.5f, 1.5f));
    EXPECT_FLOAT_EQ(vRolled(2), vOwn(2));
    EXPECT_TRUE(Envelops(vRolled(3) / vOwn(3), 0.9f, 1.1f));
  }
}

}  // namespace
