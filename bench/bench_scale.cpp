// Levels at the scale of real ones, loaded as the host loads them: a tick of 10,000 environment bases
// standing or walking their routes. bench/host_ticks.py takes the host's figures for every kind.
#include <Engine/Engine.h>
#include <Engine/World/LevelFile.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/World/EnvironmentBase.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

void SetUpEngine() {
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pRecorder->rec_bEvents = FALSE;
}

// Bases in lanes 4 m apart, each with a route of two markers 16 m apart of its own, so no two meet.
std::string LevelOfEnvironmentBases(INDEX ct) {
  std::string str = "vorlund-level 1\n";
  const INDEX ctSide = (INDEX)std::ceil(std::sqrt((double)ct));
  char strEntity[600];
  for (INDEX i = 0; i < ct; i++) {
    const int x = (int)(i % ctSide) * 4, z = (int)(i / ctSide) * 24;
    snprintf(strEntity, sizeof(strEntity),
             "entity \"Classes\\EnvironmentMarker.ecl\"\n  \"Name\" = \"A%d\"\n  \"Target\" = @\"B%d\"\n"
             "  \"Marker range\" = 0\n  at (%d, 0, %d)\nend\n"
             "entity \"Classes\\EnvironmentMarker.ecl\"\n  \"Name\" = \"B%d\"\n  \"Target\" = @\"A%d\"\n"
             "  \"Marker range\" = 0\n  at (%d, 0, %d)\nend\n"
             "entity \"Classes\\EnvironmentBase.ecl\"\n  \"Target\" = @\"A%d\"\n  at (%d, 0, %d)\nend\n",
             (int)i, (int)i, x, z - 8, (int)i, (int)i, x, z + 8, (int)i, x, z);
    str += strEntity;
  }
  return str;
}

void TickOfEnvironmentBases(benchmark::State &state, BOOL bWalking) {
  SetUpEngine();
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  ParseLevel_t(*pwo, LevelOfEnvironmentBases(10000).c_str(), "Levels\\Bench.lvl");
  // Past the first wait (at most 3 s), when a base starts listening.
  pwo->RunTicks(61);
  if (bWalking) {
    pwo->ForEachEntity([](CEntity *pen) {
      if (pen->IsOfClass(vl::names::EnvironmentBase)) pen->SendEvent(EEnvironmentStart());
    });
  }
  for (auto _ : state) pwo->RunTick();
  _pRecorder->Clear();
}

void BM_TickOf10000EnvironmentBasesStanding(benchmark::State &state) { TickOfEnvironmentBases(state, FALSE); }
BENCHMARK(BM_TickOf10000EnvironmentBasesStanding)->Unit(benchmark::kMillisecond);

void BM_TickOf10000EnvironmentBasesWalking(benchmark::State &state) { TickOfEnvironmentBases(state, TRUE); }
BENCHMARK(BM_TickOf10000EnvironmentBasesWalking)->Unit(benchmark::kMillisecond);

}  // namespace
