// The final boss's walk through the city: the waits its phases share to let an animation play out, the
// route of devil markers and what each marker's action makes it do, the blows that bring buildings
// down, and the main loop's events that reach it on the way.
#include "DevilHarness.h"
#include <Vorlund/Movers/DestroyableArchitecture.h>
#include <cmath>

namespace {

constexpr TIME tmTick = CTimer::TickQuantum;

class DevilCityTest : public DevilTest {
protected:
  // A boss that waits hidden for its trigger: nothing of its own runs above that wait.
  CDevil *WaitingDevil() {
    CDevil *pen = Devil();
    Ticks(2);
    EXPECT_EQ(TopState(pen), CDevil::stWaitForTrigger);
    return pen;
  }
  // Calls a procedure on top and counts the ticks until it has returned (-1: not within ct).
  INDEX TicksUntilReturned(CDevil *pen, SLONG slProcedure, INDEX ct) {
    const SLONG slBelow = TopState(pen);
    const size_t ctLevels = pen->en_stslStateStack.size();
    pen->Call(slProcedure, TRUE, EVoid());
    return TicksUntil([&] { return pen->en_stslStateStack.size() == ctLevels && TopState(pen) == slBelow; }, ct);
  }
};

// ---- the shared waits

struct AnimRestCase {
  const char *strName;
  INDEX iAnim;
  ULONG ulFlags;
  INDEX ctTicksPlayed;   // how long it has played when the wait is called
  INDEX ctTicksWaited;   // when the wait returns
};
class DevilWaitCurrentAnim : public DevilCityTest, public ::testing::WithParamInterface<AnimRestCase> {};

// The wait always takes a tick; an animation over, looping or ending within two ticks after it is not
// waited for further, a longer one up to two ticks before its end.
TEST_P(DevilWaitCurrentAnim, ItReturnsTwoTicksBeforeTheEndOrAfterATick) {
  const AnimRestCase &ac = GetParam();
  CDevil *pen = WaitingDevil();
  pen->StartModelAnim(ac.iAnim, ac.ulFlags);
  Ticks(ac.ctTicksPlayed);
  EXPECT_EQ(TicksUntilReturned(pen, CDevil::stWaitCurrentAnim, 100), ac.ctTicksWaited);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), ac.iAnim);
}
// The stop (1 s) and the stand (2 s) as they play; the walk's loop never ends.
INSTANTIATE_TEST_SUITE_P(
    Rests, DevilWaitCurrentAnim,
    ::testing::Values(
        AnimRestCase{.strName = "Over", .iAnim = CDevil::ANIM_WALK_STOP, .ulFlags = AOF_ONCE, .ctTicksPlayed = 25, .ctTicksWaited = 1},
        AnimRestCase{.strName = "TwoTicksLeft", .iAnim = CDevil::ANIM_WALK_STOP, .ulFlags = AOF_ONCE, .ctTicksPlayed = 18, .ctTicksWaited = 1},
        AnimRestCase{.strName = "ThreeTicksLeft", .iAnim = CDevil::ANIM_WALK_STOP, .ulFlags = AOF_ONCE, .ctTicksPlayed = 17, .ctTicksWaited = 1},
        AnimRestCase{.strName = "FourTicksLeft", .iAnim = CDevil::ANIM_WALK_STOP, .ulFlags = AOF_ONCE, .ctTicksPlayed = 16, .ctTicksWaited = 2},
        AnimRestCase{.strName = "JustStarted", .iAnim = CDevil::ANIM_STAND, .ulFlags = AOF_ONCE, .ctTicksPlayed = 0, .ctTicksWaited = 38},
        // A loop's time runs on from its start: its first cycle is waited for, a later one not.
        AnimRestCase{.strName = "LoopInItsFirstCycle", .iAnim = CDevil::ANIM_WALK, .ulFlags = AOF_LOOPING, .ctTicksPlayed = 3, .ctTicksWaited = 55},
        AnimRestCase{.strName = "LoopPastItsFirstCycle", .iAnim = CDevil::ANIM_WALK, .ulFlags = AOF_LOOPING, .ctTicksPlayed = 70, .ctTicksWaited = 1}),
    EnemyCaseName<AnimRestCase>);

// From a walk it lets the step end, stops into a stand (its length less a tenth), and lets that end.
TEST_F(DevilCityTest, StopWalkingFromAWalkPlaysTheStop) {
  CDevil *pen = WaitingDevil();
  pen->StartModelAnim(CDevil::ANIM_WALK, AOF_LOOPING);
  Ticks(5);
  const SLONG slBelow = TopState(pen);
  pen->Call(CDevil::stStopWalking, TRUE, EVoid());
  // The step plays to two ticks before the walk cycle's end (3 s, 0.25 s in).
  EXPECT_EQ(TicksUntil([&] { return TopState(pen) == CDevil::stWaitForWalkStop; }, 100), 53);
  const INDEX iStop = _pTimer->tm_iTick;
  EXPECT_EQ(TicksUntil([&] { return pen->GetModelObject()->GetAnim() == CDevil::ANIM_WALK_STOP; }, 100), 1);
  // 0.9 s of the stop from its start, then the last wait's tick.
  TicksUntil([&] { return TopState(pen) == slBelow; }, 100);
  EXPECT_EQ(_pTimer->tm_iTick - iStop, 19);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CDevil::ANIM_WALK_STOP);
}

// Standing, it only lets the stand play out: no stop is played.
TEST_F(DevilCityTest, StopWalkingFromAStandOnlyWaitsForItsEnd) {
  CDevil *pen = WaitingDevil();
  pen->StartModelAnim(CDevil::ANIM_STAND, AOF_ONCE);
  const SLONG slBelow = TopState(pen);
  pen->Call(CDevil::stStopWalking, TRUE, EVoid());
  INDEX ctTicks = 0;
  BOOL bStopped = FALSE;
  while (TopState(pen) != slBelow && ctTicks < 100) {
    Tick();
    ctTicks++;
    bStopped |= pen->GetModelObject()->GetAnim() == CDevil::ANIM_WALK_STOP;
  }
  EXPECT_EQ(ctTicks, 38);
  EXPECT_FALSE(bStopped);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CDevil::ANIM_STAND);
}


// ---- the route

// A boss whose hidden animation is over when its trigger starts the walk on the route given.
class DevilRouteTest : public DevilCityTest {
protected:
  struct Stop {
    DevilActionType dat;
    INDEX iWaitIdles = 2;
    FLOAT3D vPos = FLOAT3D(0, 0, 0);
  };
  std::vector<CDevilMarker *> m_apdm;
  // The markers chained in order by "Target", each with a trigger of its own.
  void Route(const std::vector<Stop> &ast) {
    for (const Stop &st : ast) {
      CDevilMarker *pdm = Marker(st.vPos);
      pdm->m_datAction = st.dat;
      pdm->m_iWaitIdles = st.iWaitIdles;
      pdm->m_penTrigger = Marker(st.vPos + FLOAT3D(0, 5, 0));
      if (!m_apdm.empty()) m_apdm.back()->m_penTarget = pdm;
      m_apdm.push_back(pdm);
    }
  }
  CDevil *RoutedDevil() {
    CDevil *pen = Devil();
    if (!m_apdm.empty()) pen->m_penAction = m_apdm[0];
    Ticks(45);
    pen->SendEvent(ETrigger());
    return pen;
  }
  // The ETriggers a marker's trigger has had.
  size_t TriggersOf(size_t iMarker) const { return EventsTo(m_apdm[iMarker]->m_penTrigger, ETrigger::Code).size(); }
  INDEX TicksUntilTriggered(size_t iMarker, INDEX ct) {
    return TicksUntil([&] { return TriggersOf(iMarker) > 0; }, ct);
  }
};

struct RouteCase {
  const char *strName;
  DevilActionType dat;
  INDEX iWaitIdles;
  INDEX ctTicks;  // until the next marker's trigger fires
  INDEX iAnim;    // playing then
};
class DevilRoute : public DevilRouteTest, public ::testing::WithParamInterface<RouteCase> {};

// Each action takes its time, then the next marker's trigger fires; that marker stops the walk, and
// the boss turns to the fight.
TEST_P(DevilRoute, TheNextTriggerFiresWhenTheActionIsDone) {
  const RouteCase &rc = GetParam();
  Route({{.dat = rc.dat, .iWaitIdles = rc.iWaitIdles}, {.dat = DAT_STOP_DESTROYING}});
  CDevil *pen = RoutedDevil();
  EXPECT_EQ(pen->m_dsDevilState, DS_DESTROYING_CITY);
  EXPECT_EQ(TriggersOf(0), 0u);
  EXPECT_EQ(TicksUntilTriggered(1, 200), rc.ctTicks);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), rc.iAnim);
  EXPECT_EQ(pen->m_penAction, m_apdm[1]);
  EXPECT_EQ(pen->m_dsDevilState, DS_ENEMY);
  EXPECT_TRUE(FightsAsAnEnemy(pen));
}
// The hidden animation is over: a wait for the current animation takes a tick.
INSTANTIATE_TEST_SUITE_P(
    Actions, DevilRoute,
    ::testing::Values(
        RouteCase{.strName = "WaitTwoIdles", .dat = DAT_WAIT, .iWaitIdles = 2, .ctTicks = 81, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "Jump", .dat = DAT_JUMP, .iWaitIdles = 2, .ctTicks = 1, .iAnim = CDevil::ANIM_WAIT_HIDDEN},
        RouteCase{.strName = "Rise", .dat = DAT_RISE, .iWaitIdles = 2, .ctTicks = 1, .iAnim = CDevil::ANIM_GETUP},
        RouteCase{.strName = "None", .dat = DAT_NONE, .iWaitIdles = 2, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "PunchLeft", .dat = DAT_PUNCH_LEFT, .iWaitIdles = 2, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "PunchRight", .dat = DAT_PUNCH_RIGHT, .iWaitIdles = 2, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "SmashLeft", .dat = DAT_SMASH_LEFT, .iWaitIdles = 2, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "SmashRight", .dat = DAT_SMASH_RIGHT, .iWaitIdles = 2, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "NextAction", .dat = DAT_NEXT_ACTION, .iWaitIdles = 5, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "GrabLowerWeapons", .dat = DAT_GRAB_LOWER_WEAPONS, .iWaitIdles = 2, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "StopMoving", .dat = DAT_STOP_MOVING, .iWaitIdles = 2, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "JumpIntoPyramid", .dat = DAT_JUMP_INTO_PYRAMID, .iWaitIdles = 2, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "ForceAttackRadius", .dat = DAT_FORCE_ATTACK_RADIUS, .iWaitIdles = 2, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "TeleportIntoPyramid", .dat = DAT_TELEPORT_INTO_PYRAMID, .iWaitIdles = 2, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND},
        RouteCase{.strName = "DecreaseAttackRadius", .dat = DAT_DECREASE_ATTACK_RADIUS, .iWaitIdles = 2, .ctTicks = 40, .iAnim = CDevil::ANIM_STAND}),
    EnemyCaseName<RouteCase>);

// A route of jumps that loops on itself no longer holds the world in one tick: a marker a tick.
TEST_F(DevilRouteTest, ALoopOfJumpsGoesOnAMarkerATick) {
  Route({{.dat = DAT_JUMP}, {.dat = DAT_JUMP}});
  m_apdm[1]->m_penTarget = m_apdm[0];
  CDevil *pen = RoutedDevil();
  Ticks(10);
  EXPECT_EQ(TriggersOf(0) + TriggersOf(1), 10u);
  EXPECT_EQ(pen->m_dsDevilState, DS_DESTROYING_CITY);
}

// The stop ends the walk at once where it stands: its target is not taken, its target's trigger unused.
TEST_F(DevilRouteTest, StopDestroyingEndsTheWalkAtThatMarker) {
  Route({{.dat = DAT_STOP_DESTROYING}, {.dat = DAT_WAIT}});
  CDevil *pen = RoutedDevil();
  EXPECT_EQ(pen->m_penAction, m_apdm[0]);
  EXPECT_EQ(pen->m_dsDevilState, DS_ENEMY);
  EXPECT_TRUE(FightsAsAnEnemy(pen));
  Ticks(100);
  EXPECT_EQ(TriggersOf(0) + TriggersOf(1), 0u);
}

struct RunOutCase {
  const char *strName;
  BOOL bTargetOfOtherClass;  // else no target
};
class DevilRouteRunsOut : public DevilRouteTest, public ::testing::WithParamInterface<RunOutCase> {};

// A route that runs out before a stop (no target, or one that is no devil marker) ends after the last
// marker's action as a stop there would: the boss stays at that marker and fights.
TEST_P(DevilRouteRunsOut, ItEndsTheWalkAtTheLastMarker) {
  Route({{.dat = DAT_NONE}});
  if (GetParam().bTargetOfOtherClass) {
    m_apdm[0]->m_penTarget = Create("Classes\\Marker.ecl", CPlacement3D(FLOAT3D(0, 0, 20), ANGLE3D(0, 0, 0)));
    m_apdm[0]->m_penTarget->Initialize();
  }
  CDevil *pen = RoutedDevil();
  EXPECT_EQ(TicksUntil([&] { return pen->m_dsDevilState == DS_ENEMY; }, 100), 40);
  EXPECT_EQ(pen->m_penAction, m_apdm[0]);
  EXPECT_TRUE(FightsAsAnEnemy(pen));
}
INSTANTIATE_TEST_SUITE_P(Ends, DevilRouteRunsOut,
                         ::testing::Values(RunOutCase{.strName = "NoTarget", .bTargetOfOtherClass = FALSE},
                                           RunOutCase{.strName = "TargetOfOtherClass", .bTargetOfOtherClass = TRUE}),
                         EnemyCaseName<RunOutCase>);

// Without any marker to follow the walk ends at once.
TEST_F(DevilRouteTest, WithoutAnActionTheWalkEndsAtOnce) {
  CDevil *pen = RoutedDevil();
  EXPECT_EQ(pen->m_dsDevilState, DS_ENEMY);
  EXPECT_TRUE(FightsAsAnEnemy(pen));
}

// It first lets its animation end, then walks until it is within 15 units of the marker in its plane;
// then the next marker's trigger fires.
TEST_F(DevilRouteTest, AWalkEndsWithinFifteenUnitsOfTheMarker) {
  Ground();
  Route({{.dat = DAT_WALK, .vPos = FLOAT3D(0, 0, -100)}, {.dat = DAT_STOP_DESTROYING}});
  CDevil *pen = RoutedDevil();
  Tick();
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CDevil::ANIM_WALK);
  EXPECT_FLOAT_EQ(pen->m_fMoveSpeed, 15.0f);
  EXPECT_FLOAT_EQ(pen->m_aRotateSpeed, 60.0f);
  EXPECT_FLOAT_EQ(pen->m_fMoveFrequency, 0.25f);
  EXPECT_NE(TicksUntilTriggered(1, 400), -1);
  const FLOAT3D vPos = pen->GetPlacement().pl_PositionVector;
  const FLOAT fInPlane = std::hypot(vPos(1) - 0.0f, vPos(3) + 100.0f);
  EXPECT_LE(fInPlane, 15.0f);
  EXPECT_LT(vPos(3), -50.0f);
}

struct BlowCase {
  const char *strName;
  DevilActionType dat;
  INDEX iAnim;
  const char *strSound;
  BOOL bFirstTarget;
  INDEX ctTicksToFirst;  // from the blow's animation start
  FLOAT3D vSecond;
};
class DevilBlow : public DevilRouteTest, public ::testing::WithParamInterface<BlowCase> {
protected:
  // A building that keeps the blow's direction.
  CDestroyableArchitecture *Building(const char *strName, FLOAT fX) {
    Level(std::string("entity \"Classes\\DestroyableArchitecture.ecl\"\n  \"Name\" = \"") + strName +
          "\"\n  box (-1, 0, -1)-(1, 3, 1)\n  at (" + std::to_string(fX) + ", 0, -30)\nend\n");
    auto *pda = dynamic_cast<CDestroyableArchitecture *>(m_pwo->EntityWithName(strName));
    EXPECT_NE(pda, nullptr);
    if (pda != nullptr) pda->m_etType = ET_NONE;
    return pda;
  }
};

// The stop, the blow's animation, its sound 0.05 s in, the blows at their times in their directions;
// a missing first target is skipped and the whole time is taken all the same.
TEST_P(DevilBlow, TheBlowsFallAtTheirTimesInTheirDirections) {
  const BlowCase &bc = GetParam();
  Route({{.dat = bc.dat}, {.dat = DAT_STOP_DESTROYING}});
  CDestroyableArchitecture *pda1 = Building("First", -10);
  CDestroyableArchitecture *pda2 = Building("Second", 10);
  if (bc.bFirstTarget) m_apdm[0]->m_penDestroyTarget1 = pda1;
  m_apdm[0]->m_penDestroyTarget2 = pda2;
  CDevil *pen = RoutedDevil();
  const size_t iSounds = _pRecorder->rec_asSounds.size();
  ASSERT_NE(TicksUntil([&] { return pen->GetModelObject()->GetAnim() == bc.iAnim; }, 20), -1);
  const INDEX iStart = (INDEX)std::lround(pen->GetModelObject()->ao_tmAnimStart / tmTick);
  const auto Blows = [&](CEntity *pda) { return EventsTo(pda, EBrushDestroyedByDevil::Code); };
  TicksUntil([&] { return !Blows(pda2).empty(); }, 100);
  std::vector<INDEX> aiSoundTicks;
  for (size_t i = iSounds; i < _pRecorder->rec_asSounds.size(); i++) {
    const CRecordedSound &rs = _pRecorder->rec_asSounds[i];
    if (rs.strFile == bc.strSound) aiSoundTicks.push_back(rs.iTick - iStart);
  }
  EXPECT_EQ(aiSoundTicks, std::vector<INDEX>{1});
  ASSERT_EQ(Blows(pda2).size(), 1u);
  EXPECT_EQ(Blows(pda2)[0].iTick - iStart, 51);  // 0.05 + the two waits: 2.55 s
  EXPECT_EQ(pda2->m_vDamageDir, bc.vSecond);
  if (bc.bFirstTarget) {
    ASSERT_EQ(Blows(pda1).size(), 1u);
    EXPECT_EQ(Blows(pda1)[0].iTick - iStart, bc.ctTicksToFirst);
    EXPECT_EQ(pda1->m_vDamageDir, FLOAT3D(-0.125f, 0, -0.5f));
  } else {
    EXPECT_TRUE(Blows(pda1).empty());
  }
  EXPECT_EQ(TriggersOf(1), 1u);
  EXPECT_EQ(pen->m_dsDevilState, DS_ENEMY);
}
INSTANTIATE_TEST_SUITE_P(
    Blows, DevilBlow,
    ::testing::Values(BlowCase{.strName = "SmashOnlySecondTarget", .dat = DAT_SMASH, .iAnim = CDevil::ANIM_SMASH,
                               .strSound = "Models\\Enemies\\Devil\\Sounds\\Smash.wav", .bFirstTarget = FALSE,
                               .ctTicksToFirst = 15, .vSecond = FLOAT3D(-0.125f, 0, -0.5f)},
                      BlowCase{.strName = "PunchBothTargets", .dat = DAT_PUNCH, .iAnim = CDevil::ANIM_PUNCH,
                               .strSound = "Models\\Enemies\\Devil\\Sounds\\Punch.wav", .bFirstTarget = TRUE,
                               .ctTicksToFirst = 17, .vSecond = FLOAT3D(0.125f, 0, -0.5f)}),
    EnemyCaseName<BlowCase>);

// The roar plays the anger picked for it with its sound, for its length less a tenth.
TEST_F(DevilRouteTest, ARoarPlaysThePickedAngerWithItsSound) {
  Route({{.dat = DAT_ROAR}, {.dat = DAT_STOP_DESTROYING}});
  CDevil *pen = RoutedDevil();
  const size_t iMark = SoundMark();
  const INDEX ctTicks = TicksUntilTriggered(1, 200);
  const std::string strSound = pen->m_iAngryAnim == CDevil::ANIM_ANGER01 ? "Models\\Enemies\\Devil\\Sounds\\Anger01.wav"
                                                                          : "Models\\Enemies\\Devil\\Sounds\\Anger02.wav";
  EXPECT_TRUE(pen->m_iAngryAnim == CDevil::ANIM_ANGER01 || pen->m_iAngryAnim == CDevil::ANIM_ANGER02);
  EXPECT_EQ(Sounds(iMark, pen), std::vector<std::string>{strSound});
  // The walk's sounds carry far and loud.
  const CRecordedSound &rs = _pRecorder->rec_asSounds.back();
  EXPECT_EQ(rs.ulFlags, (ULONG)SOF_3D);
  EXPECT_FLOAT_EQ(rs.fFalloff, 1000);
  EXPECT_FLOAT_EQ(rs.fHotSpot, 500);
  EXPECT_FLOAT_EQ(rs.fVolume, 3);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), pen->m_iAngryAnim);
  // A tick for the ended animation, the anger's start, 2.4 s of it.
  EXPECT_GE(ctTicks, 49);
  EXPECT_LE(ctTicks, 51);
}

// The blow on the ground: its sound and animation, 1.44 s later the shake near it and the effector of
// the hit, which deals no damage in the city.
TEST_F(DevilRouteTest, HittingTheGroundShakesItAndSpawnsTheEffector) {
  CWorldSettingsController *pwsc = WorldSettings();
  Route({{.dat = DAT_HIT_GROUND}, {.dat = DAT_STOP_DESTROYING}});
  CDevil *pen = RoutedDevil();
  pen->SetPlacement(CPlacement3D(FLOAT3D(5, 0, -7), ANGLE3D(30, 0, 0)));
  EXPECT_EQ(TicksUntilSound(pen, "Models\\Enemies\\Devil\\Sounds\\AttackClose.wav", 10), 1);
  const size_t iDamage = DamageMark();
  const size_t iConsole = ConsoleMark();
  const TIME tmSound = _pTimer->CurrentTick();
  EXPECT_EQ(TicksUntilTriggered(1, 100), 29);  // 1.44 s, to the tick
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CDevil::ANIM_ATTACK_CLOSE);
  EXPECT_NEAR(pwsc->m_tmShakeBegin, tmSound + 1.45, 1e-4);
  EXPECT_EQ(pwsc->m_vShakeCentre, FLOAT3D(5, 0, -7));
  EXPECT_FLOAT_EQ(pwsc->m_fShakeRange, 400);
  EXPECT_FLOAT_EQ(pwsc->m_fShakeDecay, 3);
  EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeY, 0.5f);
  EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeB, 12.5f);
  EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeZ, 0);
  EXPECT_EQ(Lines("effector ", iConsole),
            std::vector<std::string>{"effector 3 at 5 0 -7 blow 0 2 0 to 0 1 0 life 6 size 1 count 0\n"});
  EXPECT_EQ(DamageMark(), iDamage);
}

// ---- the main loop's events on the way

// A command that starts another phase reaches the loop from inside a blow: the blow ends with the walk,
// its second target is never struck, and the boss fights.
TEST_F(DevilRouteTest, GrabbingTheWeaponsInsideABlowEndsTheWalk) {
  Route({{.dat = DAT_SMASH}, {.dat = DAT_STOP_DESTROYING}});
  CDevilMarker *penBuilding = Marker(FLOAT3D(10, 0, -30));
  m_apdm[0]->m_penDestroyTarget2 = penBuilding;
  CDevil *pen = RoutedDevil();
  Ticks(10);
  EXPECT_TRUE(InState(pen, CDevil::stWaitForSmashFirstBlow));
  Command(pen, DCT_GRAB_LOWER_WEAPONS);
  EXPECT_EQ(pen->m_dsDevilState, DS_ENEMY);
  // The grab runs in the blow's place, above the main loop.
  ASSERT_GE(pen->en_stslStateStack.size(), 2u);
  EXPECT_EQ(pen->en_stslStateStack[0].sse_slState, CDevil::stMainLoop);
  EXPECT_EQ(pen->en_stslStateStack[1].sse_slState, CDevil::stStopBeforeLowerGrab);
  EXPECT_FALSE(InState(pen, CDevil::stWaitForSmashFirstBlow));
  Ticks(60);
  EXPECT_TRUE(EventsTo(penBuilding, EBrushDestroyedByDevil::Code).empty());
  EXPECT_EQ(TriggersOf(1), 0u);
}

// The next action forced by a command starts the walk anew at its marker, without that marker's
// trigger; what the boss was doing is left.
TEST_F(DevilRouteTest, ACommandToTheNextActionStartsTheWalkAnewAtItsMarker) {
  Route({{.dat = DAT_WAIT, .iWaitIdles = 50}, {.dat = DAT_STOP_DESTROYING}, {.dat = DAT_JUMP}, {.dat = DAT_STOP_DESTROYING}});
  m_apdm[1]->m_penTarget = nullptr;
  CDevil *pen = RoutedDevil();
  Ticks(10);
  Command(pen, DCT_FORCE_NEXT_ACTION, m_apdm[2]);
  EXPECT_EQ(pen->m_penAction, m_apdm[2]);
  EXPECT_EQ(pen->m_dsDevilState, DS_DESTROYING_CITY);
  ASSERT_EQ(pen->en_stslStateStack.size(), 2u);
  EXPECT_EQ(pen->en_stslStateStack[0].sse_slState, CDevil::stMainLoop);
  EXPECT_EQ(TicksUntilTriggered(3, 10), 1);
  EXPECT_EQ(TriggersOf(2), 0u);
  EXPECT_EQ(TriggersOf(1), 0u);
  EXPECT_EQ(pen->m_penAction, m_apdm[3]);
  EXPECT_EQ(pen->m_dsDevilState, DS_ENEMY);
}

}  // namespace
