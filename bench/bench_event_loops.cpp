// The tick of an entity that triggers itself for ever: a condition whose "If Target" is itself, a
// trigger and a spawner that are their own targets. Each iteration triggers it anew and runs one tick;
// the loop rule ends the tick, so each should stay well under 50 ms and 20 MB ("peak_MB" is the
// process's peak, the level's set-up included).
#include "BenchLevel.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Common/Global.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <memory>
#include <string>

namespace {

struct LoopLevel {
  const char *strName;
  const char *strText;
};

const LoopLevel alvLevels[] = {
    {.strName = "condition",
     .strText = "vorlund-level 1\n"
                "entity \"Classes\\Condition.ecl\"\n  \"Name\" = \"Loop\"\n"
                "  \"If Condition Target 1\" = @\"Loop\"\n  \"If Condition Target 2\" = @\"Loop\"\n"
                "  \"If Condition Property 1\" = \"Name\"\n  \"If Condition Property 2\" = \"Name\"\n"
                "  \"If Target\" = @\"Loop\"\nend\n"},
    {.strName = "trigger",
     .strText = "vorlund-level 1\n"
                "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Loop\"\n  \"Target 01\" = @\"Loop\"\nend\n"},
    {.strName = "spawner",
     .strText = "vorlund-level 1\n"
                "entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-200, -1, -200)-(200, 0, 200)\nend\n"
                "entity \"Classes\\EnemySpawner2.ecl\"\n  \"Name\" = \"Loop\"\n  \"SpawnEffect\" = false\n"
                "  \"Count total\" = 1\n  \"Spawn Target\" = @\"Loop\"\n  \"Template Target\" = @\"Grunt\"\nend\n"
                "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Grunt\"\n  \"Template\" = true\n  at (50, 0, 50)\nend\n"},
};

void BM_SelfTriggeringTick(benchmark::State &state) {
  const LoopLevel &lv = alvLevels[state.range(0)];
  state.SetLabel(lv.strName);
  vl_bench::SetUpEngine();
  _pRecorder->Clear();
  _pTimer->tm_iTick = 0;
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  ParseLevel_t(*pwo, lv.strText, "Levels\\Loop.lvl");
  pwo->RunTicks(3);
  CEntity *pen = pwo->EntityWithName("Loop");
  for (auto _ : state) {
    pen->SendEvent(ETrigger());
    pwo->RunTick();
    state.PauseTiming();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  state.counters["peak_MB"] = (double)ru.ru_maxrss / 1024.0;
}
BENCHMARK(BM_SelfTriggeringTick)->DenseRange(0, 2)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
