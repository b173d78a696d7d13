// A burst's pieces in a closed room: one tick of 200 debris pieces bouncing off a room of 50 brush boxes,
// staining its walls, with the touches and the nearest-polygon queries of each tick counted.
#include "BenchLevel.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Effects/Debris.h>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

constexpr INDEX PIECES = 200;
// Re-thrown after this many ticks, so that every timed tick is of pieces still flying and bouncing.
constexpr INDEX TICKS_PER_BURST = 40;
constexpr const char *CHIP = "Models\\Bench\\DebrisChip.mdl";

// A floor of 5 x 9 boxes of 10 m, a ceiling 20 m up and four walls: 50 boxes.
std::unique_ptr<CWorld> MakeRoom() {
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  std::vector<std::pair<FLOATaabbox3D, ULONG>> aBoxes;
  for (INDEX x = 0; x < 5; x++) {
    for (INDEX z = 0; z < 9; z++) {
      const FLOAT3D v0(-25.0f + x * 10.0f, -1.0f, -45.0f + z * 10.0f);
      aBoxes.push_back({FLOATaabbox3D(v0, v0 + FLOAT3D(10, 1, 10)), 0});
    }
  }
  aBoxes.push_back({FLOATaabbox3D(FLOAT3D(-26, 20, -46), FLOAT3D(26, 21, 46)), 0});
  aBoxes.push_back({FLOATaabbox3D(FLOAT3D(-26, 0, -46), FLOAT3D(-25, 20, 46)), 0});
  aBoxes.push_back({FLOATaabbox3D(FLOAT3D(25, 0, -46), FLOAT3D(26, 20, 46)), 0});
  aBoxes.push_back({FLOATaabbox3D(FLOAT3D(-25, 0, -46), FLOAT3D(25, 20, -45)), 0});
  aBoxes.push_back({FLOATaabbox3D(FLOAT3D(-25, 0, 45), FLOAT3D(25, 20, 46)), 0});
  vl_bench::AddBoxBrush(*pwo, aBoxes);
  return pwo;
}

// Gibs thrown from ten points, each with its own speed and spin, as a burst throws them.
void Burst(CWorld &wo) {
  for (INDEX i = 0; i < PIECES; i++) {
    const FLOAT3D vAt(-20.0f + (i % 10) * 4.0f, 2.0f + (i % 5) * 3.0f, -40.0f + (i / 10) * 4.0f);
    auto *pd = static_cast<CDebris *>(wo.CreateEntity_t(CPlacement3D(vAt, ANGLE3D(0, 0, 0)), CTFileName("Classes\\Debris.ecl")));
    ESpawnDebris e;
    e.Eeibt = EIBT_FLESH;
    e.pmd = _pAssets->ObtainModel_t(CHIP);
    e.fSize = 1;
    e.vStretch = FLOAT3D(1, 1, 1);
    e.dptParticles = DPT_BLOODTRAIL;
    e.betStain = BEF_BLOODSTAIN;
    pd->Initialize(e);
    pd->LaunchAsFreeProjectile(FLOAT3D((FLOAT)(i % 7) * 4 - 12, 10.0f + (i % 3) * 5, (FLOAT)(i % 11) * 3 - 15), nullptr);
    pd->SetDesiredRotation(ANGLE3D((FLOAT)(i * 37 % 360), 90, 0));
  }
}

void BM_TickOf200DebrisBouncingInARoom(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pNetwork->SetSessionINDEX(SP_BLOOD, 2);
  CModelData md;
  md.md_aBoxes = {{"Default", FLOATaabbox3D(FLOAT3D(-0.2f, -0.2f, -0.2f), FLOAT3D(0.2f, 0.2f, 0.2f))}};
  _pAssets->RegisterModel(CHIP, md);

  // A piece asks for the nearest polygon at a wall touch while it has fewer than six stains: the count it
  // had at its last touch tells.
  std::map<SLONG, INDEX> mapStains;
  SQUAD ctTouches = 0, ctQueries = 0;
  std::unique_ptr<CWorld> pwo;
  _pRecorder->rec_pEventSink = [&](const CRecordedEvent &re) {
    if (re.slCode != EVENTCODE_ETouch) return;
    auto *pd = dynamic_cast<CDebris *>(pwo->EntityFromID((ULONG)re.slReceiver));
    if (pd == nullptr) return;
    ctTouches++;
    INDEX &ctBefore = mapStains[re.slReceiver];
    if (!pd->m_bFade && ctBefore < 6) ctQueries++;
    ctBefore = pd->m_ctLeftStains;
  };

  INDEX ctTicks = 0, ctTimed = 0;
  for (auto _ : state) {
    if (ctTicks % TICKS_PER_BURST == 0) {
      state.PauseTiming();
      pwo.reset();
      pwo = MakeRoom();
      mapStains.clear();
      Burst(*pwo);
      state.ResumeTiming();
    }
    pwo->RunTick();
    ctTicks++;
    ctTimed++;
  }
  _pRecorder->rec_pEventSink = nullptr;
  state.counters["touches_per_tick"] = benchmark::Counter((double)ctTouches / (double)std::max(ctTimed, (INDEX)1));
  state.counters["nearest_polygon_queries_per_tick"] =
      benchmark::Counter((double)ctQueries / (double)std::max(ctTimed, (INDEX)1));
  pwo.reset();
  _pRecorder->Clear();
}
BENCHMARK(BM_TickOf200DebrisBouncingInARoom)->Unit(benchmark::kMicrosecond);

}  // namespace
