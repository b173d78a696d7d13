// The particle emitter: one step of 128, 1,024 and 10,000 particles that all live on, and its chunk "EMT0"
// of 1,024 particles written and read back into a new emitter. The counter is the time per particle.
#include "BenchLevel.h"
#include <Vorlund/Particles/Emiter.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Particles of a burst as the fireworks give them, living far beyond the run.
void Fill(CEmiter &em, INDEX ct) {
  em.Initialize(nullptr);
  em.em_iType = ET_FIREWORKS01;
  for (INDEX i = 0; i < ct; i++) {
    const FLOAT f = (FLOAT)(i % 97) / 97.0f - 0.5f;
    em.AddParticle(FLOAT3D(0, 10, 0), FLOAT3D(f * 32, 16 - f * 8, -f * 20), f * 360, -f * 180, (FLOAT)i * 0.001f, 1e9f,
                   2.5f, 0xFFFFFFFF);
  }
}

void PerParticle(benchmark::State &state, INDEX ct) {
  state.SetItemsProcessed(state.iterations() * ct);
  state.counters["time per particle"] =
      benchmark::Counter((double)state.iterations() * ct, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EmiterStep(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  _pTimer->tm_iTick = 100;
  const INDEX ct = (INDEX)state.range(0);
  CEmiter em;
  Fill(em, ct);
  for (auto _ : state) {
    em.AnimateParticles();
    benchmark::DoNotOptimize(em[ct - 1].ep_vPos);
  }
  if (em.Count() != ct) state.SkipWithError("particles died");
  PerParticle(state, ct);
}
BENCHMARK(BM_EmiterStep)->Arg(128)->Arg(1024)->Arg(10000);

void BM_EmiterChunkWriteAndRead(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  const INDEX ct = (INDEX)state.range(0);
  CEmiter em;
  Fill(em, ct);
  CTMemoryStream strm;
  for (auto _ : state) {
    strm.mstrm_aubData.clear();
    strm.SetPos_t(0);
    em.Write_t(strm);
    strm.SetPos_t(0);
    CEmiter emRead;
    emRead.Read_t(strm);
    benchmark::DoNotOptimize(emRead[ct - 1].ep_tmBirth);
    if (emRead.Count() != ct) state.SkipWithError("the chunk read back short");
  }
  PerParticle(state, ct);
}
BENCHMARK(BM_EmiterChunkWriteAndRead)->Arg(1024);

}  // namespace
