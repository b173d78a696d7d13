// Worms of 3, 30 and 300 members crawling round a ring of worm markers 4 m apart, each marker linked both
// ways to its neighbours, Ava standing in the ring's middle: the body is laid out along the ring and the
// head crawls off the other way, round and round. One pulse (the head's reminder, passed down the chain,
// each member testing its box for players and keeping its link) is one iteration of the first benchmark,
// with the events it delivers; one step of the worm (a second of world ticks at a "Speed" of 1: the
// head's way asked and answered, the chain stepping, five pulses, every member moving) of the second.
#include "BenchLevel.h"
#include <Engine/World/LevelFile.h>
#include <Game/Session.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Enemies/Bosses/Worm.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr FLOAT fSpacing = 4.0f;
constexpr INDEX ctTicksPerStep = 20;  // a "Speed" of 1 s

using vl_bench::Append;

// A ring of markers "R I" round the origin, twice the worm's length and more, and the worm's head on "R 0".
std::string RingLevelText(INDEX ctMembers) {
  const INDEX ctMarkers = 2 * ctMembers + 20;
  const FLOAT fRadius = fSpacing * (FLOAT)ctMarkers / (2.0f * 3.14159265f);
  const FLOAT fEdge = fRadius + 10.0f;
  std::string str = "vorlund-level 1\nworld \"Worm ring\"\nseed 32104\n\n";
  Append(str, "entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Floor\"\n  box (%g, -1, %g)-(%g, 0, %g)\n", -fEdge, -fEdge, fEdge, fEdge);
  Append(str, "  sector (%g, -10, %g)-(%g, 40, %g)\nend\n\n", -fEdge, -fEdge, fEdge, fEdge);
  for (INDEX i = 0; i < ctMarkers; i++) {
    const FLOAT a = 2.0f * 3.14159265f * (FLOAT)i / (FLOAT)ctMarkers;
    Append(str, "entity \"Classes\\WormMarker.ecl\"\n  \"Name\" = \"R %d\"\n  \"Target 0\" = @\"R %d\"\n  \"Target 1\" = @\"R %d\"\n",
           (int)i, (int)((i + 1) % ctMarkers), (int)((i + ctMarkers - 1) % ctMarkers));
    Append(str, "  at (%g, 0, %g)\nend\n\n", fRadius * std::cos(a), fRadius * std::sin(a));
  }
  Append(str, "entity \"Classes\\Worm.ecl\"\n  \"Name\" = \"Worm\"\n  \"Marker\" = @\"R 0\"\n  \"Initial length\" = %d\n"
              "  \"Speed\" = 1\n  \"On player death\" = \"Resume\"\n  at (%g, 0, 0)\nend\n",
         (int)ctMembers, fRadius);
  return str;
}

struct Ring {
  std::unique_ptr<CWorld> pwo;
  CWorm *penHead = nullptr;
  INDEX ctMembers = 0;
};

INDEX MembersOf(CWorm *penHead) {
  INDEX ct = 0;
  for (CWorm *pen = penHead; pen != nullptr; pen = vl::OfClass<CWorm>(pen->m_penChild.ep_pen)) ct++;
  return ct;
}

// The ring loaded, Ava in its middle, the worm triggered, laid out and a few steps on its way.
Ring MakeRing(INDEX ctMembers) {
  vl_bench::SetUpEngine();
  _pRecorder->Clear();
  Ring r;
  StartNewSession();
  _pTimer->tm_iTick = 0;
  r.pwo = std::make_unique<CWorld>();
  r.pwo->MakeCurrent();
  ParseLevel_t(*r.pwo, RingLevelText(ctMembers), "Levels\\WormRing.lvl");
  vl_bench::JoinPlayers(1, [](INDEX) { return CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)); });
  r.penHead = vl::OfClass<CWorm>(vl_bench::Named(*r.pwo, "Worm"));
  if (r.penHead == nullptr) return r;
  // The markers answer once their first 0.1 s is over.
  for (INDEX i = 0; i < 4; i++) r.pwo->RunTick();
  {
    CWorld::Step step(r.pwo.get());
    r.penHead->SendEvent(ETrigger());
  }
  // The body is laid out a member a tick or so; then three steps.
  for (INDEX i = 0; i < 2 * ctMembers + 3 * ctTicksPerStep + 10; i++) r.pwo->RunTick();
  r.ctMembers = MembersOf(r.penHead);
  return r;
}

void BM_WormPulse(benchmark::State &state) {
  const INDEX ctMembers = (INDEX)state.range(0);
  Ring r = MakeRing(ctMembers);
  if (r.penHead == nullptr || r.ctMembers != ctMembers) {
    state.SkipWithError("the worm is not laid out");
    return;
  }
  const SQUAD ctEventsBefore = _pRecorder->rec_ctEvents;
  double ctPulses = 0;
  for (auto _ : state) {
    CWorld::Step step(r.pwo.get());
    EReminder er;
    er.iValue = 0;
    r.penHead->SendEvent(er);
    ctPulses++;
  }
  state.counters["members"] = (double)r.ctMembers;
  state.counters["events per pulse"] = ctPulses > 0 ? (double)(_pRecorder->rec_ctEvents - ctEventsBefore) / ctPulses : 0;
  r.penHead = nullptr;
  r.pwo.reset();
}
BENCHMARK(BM_WormPulse)->Arg(3)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WormStep(benchmark::State &state) {
  const INDEX ctMembers = (INDEX)state.range(0);
  Ring r = MakeRing(ctMembers);
  if (r.penHead == nullptr || r.ctMembers != ctMembers) {
    state.SkipWithError("the worm is not laid out");
    return;
  }
  const SQUAD ctEventsBefore = _pRecorder->rec_ctEvents;
  double ctSteps = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < ctTicksPerStep; i++) r.pwo->RunTick();
    ctSteps++;
  }
  if (r.penHead->IsDeleted() || MembersOf(r.penHead) != ctMembers) state.SkipWithError("the worm did not crawl on");
  state.counters["members"] = (double)ctMembers;
  state.counters["events per step"] = ctSteps > 0 ? (double)(_pRecorder->rec_ctEvents - ctEventsBefore) / ctSteps : 0;
  r.penHead = nullptr;
  r.pwo.reset();
}
BENCHMARK(BM_WormStep)->Arg(3)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
