// A chain of events that never ends: the tick it runs in delivers at most so many events, drops the rest
// with a warning naming the entities of the chain, and the next tick delivers as ever.
#include "PhysicsHarness.h"
#include "RosterHarness.h"
#include <Engine/World/EventLoops.h>
#include <Vorlund/Common/Global.h>
#include <cmath>

namespace {

class EventBoundTest : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Level("entity \"Classes\\EventEcho.ecl\"\n  \"Name\" = \"Ping\"\n  \"Target\" = @\"Pong\"\nend\n"
          "entity \"Classes\\EventEcho.ecl\"\n  \"Name\" = \"Pong\"\n  \"Target\" = @\"Ping\"\nend\n"
          "entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"Ear\"\nend\n");
    m_pwo->RunTicks(1);
  }
  static std::vector<std::string> Warnings() {
    std::vector<std::string> astr;
    for (const CTString &str : _pRecorder->rec_astrWarnings) astr.push_back(str.str_String);
    return astr;
  }
};

TEST_F(EventBoundTest, AnEndlessChainEndsWithTheTickAndAWarningNamingItsEntities) {
  for (const size_t ctMax : {(size_t)10000, (size_t)25000}) {
    SCOPED_TRACE(ctMax);
    m_pwo->wo_ctMaxDeliveriesPerTick = ctMax;
    // Deeper than the chain goes before the most: the loop rule would end it first.
    const struct LoopDepth {
      size_t ld_ctOld = _ctEventLoopDepth;
      explicit LoopDepth(size_t ct) { _ctEventLoopDepth = ct; }
      ~LoopDepth() { _ctEventLoopDepth = ld_ctOld; }
    } ld(2 * ctMax);
    _pRecorder->Clear();
    CEntity *penPing = Named("Ping"), *penPong = Named("Pong");
    penPing->SendEvent(ETrigger());
    m_pwo->RunTicks(1);
    const std::vector<std::string> astr = Warnings();
    ASSERT_EQ(astr.size(), 1u);
    const std::string strWhom = std::to_string(penPing->en_ulID) + " CEventEcho \"Ping\"";
    const std::string strOther = std::to_string(penPong->en_ulID) + " CEventEcho \"Pong\"";
    EXPECT_NE(astr[0].find(std::to_string(ctMax) + " events handled"), std::string::npos) << astr[0];
    EXPECT_NE(astr[0].find(strWhom), std::string::npos) << astr[0];
    EXPECT_NE(astr[0].find(strOther), std::string::npos) << astr[0];
    EXPECT_EQ(_pRecorder->rec_aeEvents.size(), ctMax);
    // The chain is gone: the next tick is quiet and delivers what is sent.
    _pRecorder->Clear();
    Named("Ear")->SendEvent(ETrigger());
    m_pwo->RunTicks(1);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(_pRecorder->rec_aeEvents.size(), 1u);
  }
}

// A "Give up time" of less than a tick, or not a number, holds the attack for a tick: given up at once,
// the watcher's next sighting would start it again within the same tick, for ever.
class GiveUpTest : public RosterTest {};

TEST_F(GiveUpTest, LessThanATickHoldsTheAttackForATick) {
  for (const FLOAT fGiveUp : {0.0f, -1.0f, -3e38f, 1e-45f, NAN}) {
    SCOPED_TRACE(fGiveUp);
    NewWorld();
    Ground();
    RecordProjectiles();
    m_pwo->wo_ctMaxDeliveriesPerTick = 100000;
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -20));
    CEnemyBase *pen = Roster(vl::names::Grunt, FLOAT3D(0, 0, 0), [&](CEnemyBase &en) { en.m_tmGiveUp = fGiveUp; });
    _pRecorder->Clear();
    EXPECT_GT(TicksUntil([&] { return pen->m_penEnemy == ppl; }, 60), 0);
    Ticks(40);
    for (const CTString &str : _pRecorder->rec_astrWarnings) ADD_FAILURE() << str.str_String;
    EXPECT_LT(_pRecorder->rec_aeEvents.size(), 100000u);
  }
}

}  // namespace
