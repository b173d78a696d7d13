// What a boss's main loop relies on of the state machinery: its wait entered with EBegin, a call from
// it ending the phase above with the loop's timer kept, a phase's return delivered before the events it
// queued, overrides and the engine's wait for a scheduled animation (their own tests stand beside:
// Machinery.OverrideRunsDerivedProcedureAndItsBaseOnce, Integration.WaitingForAScheduledAnimation...).
#include "Harness.h"
#include <Vorlund/Common/Global.h>

namespace {

class BossServices : public EngineTest {
protected:
  CRationalEntity *Loop() {
    auto *pen = static_cast<CRationalEntity *>(Create("Classes\\TestPhaseLoop.ecl"));
    pen->Initialize();
    return pen;
  }
};

// The loop's wait is entered with EBegin and calls its phase from there; the phase stands above it.
TEST_F(BossServices, AWaitIsEnteredWithBeginAndMayCallFromIt) {
  CRationalEntity *pen = Loop();
  EXPECT_EQ(_pRecorder->ConsoleText(), "loop: begin at tick 0\nphase at tick 0\n");
  ASSERT_EQ(pen->en_stslStateStack.size(), 2u);
  EXPECT_EQ(pen->en_stslStateStack[1].sse_slState, 0x26980002);
}

// An event the phase leaves reaches the loop, whose call ends the phase and starts a new one in its
// place; the timer the loop set before still falls due, at its time, and reaches the loop.
TEST_F(BossServices, ACallFromTheLoopEndsThePhaseAboveAndKeepsTheTimer) {
  CRationalEntity *pen = Loop();
  m_pwo->RunTicks(5);
  pen->SendEvent(EStop());
  ASSERT_EQ(pen->en_stslStateStack.size(), 2u);
  EXPECT_TRUE(pen->IsTimerSet());
  m_pwo->RunTicks(20);
  EXPECT_EQ(_pRecorder->ConsoleText(),
            "loop: begin at tick 0\nphase at tick 0\nloop: stop at tick 5\nphase at tick 5\nloop: timer at tick 20\n");
  ASSERT_EQ(pen->en_stslStateStack.size(), 2u);
}

// A phase that queues an event and returns: the return reaches the loop first, the queued event after.
TEST_F(BossServices, AReturnArrivesBeforeTheEventsThePhaseQueued) {
  CRationalEntity *pen = Loop();
  _pRecorder->rec_astrConsole.clear();
  pen->SendEvent(EStart());
  EXPECT_EQ(_pRecorder->ConsoleText(), "loop: return at tick 0\nloop: activate at tick 0\n");
  EXPECT_EQ(pen->en_stslStateStack.size(), 1u);
}

}  // namespace
