// The final boss's walk through the city: the waits its phases share to let an animation play out, the
// route of devil markers and what each marker's action makes it do, the blows that bring buildings
// down, and the main loop's events that reach it on the way.
#include "DevilHarness.h"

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

}  // namespace
