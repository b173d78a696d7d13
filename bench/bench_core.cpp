// Event delivery, ticks of many timers, save and load, and starting the module's class tables.
#include <Engine/Engine.h>
#include <Vorlund/Logic/Reminder.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

void SetUpEngine() {
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pRecorder->rec_bEvents = FALSE;
}

// A world of n cyclic reminders of period 0.1 s, all reminding one CGlobal (which takes no events).
std::unique_ptr<CWorld> MakeReminderWorld(INDEX ct) {
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  CPlacement3D pl(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  CEntity *penOwner = pwo->CreateEntity_t(pl, CTFileName("Classes\\Global.ecl"));
  penOwner->Initialize();
  for (INDEX i = 0; i < ct; i++) {
    CEntity *pen = pwo->CreateEntity_t(pl, CTFileName("Classes\\CyclicReminder.ecl"));
    ECyclicReminderInit eInit;
    eInit.penOwner = penOwner;
    eInit.fWaitTime = 0.1f;
    pen->Initialize(eInit);
  }
  return pwo;
}

void BM_SendEvent(benchmark::State &state) {
  SetUpEngine();
  CWorld wo;
  wo.MakeCurrent();
  CEntity *pen = wo.CreateEntity_t(CPlacement3D(), CTFileName("Classes\\Reminder.ecl"));
  // A reminder waiting for its timer takes no other event: delivery without handler work.
  EReminderInit eInit;
  eInit.fWaitTime = 1000.0f;
  pen->Initialize(eInit);
  EStop eStop;
  for (auto _ : state) pen->SendEvent(eStop);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendEvent);

// Direct damage to a living target: recorded, received, and its EDamage queued and delivered (the
// target takes no events, so delivery does no handler work).
void BM_DamageQueuedForALiveTarget(benchmark::State &state) {
  SetUpEngine();
  CWorld wo;
  wo.MakeCurrent();
  auto *penTarget = static_cast<CLiveEntity *>(wo.CreateEntity(CPlacement3D(), &CLiveEntity_DLLClass));
  penTarget->en_ulFlags |= ENF_ALIVE;
  for (auto _ : state) {
    penTarget->SetHealth(1e6f);  // never falls to 0, so no EDeath follows
    penTarget->InflictDirectDamage(penTarget, nullptr, DMT_BULLET, 1.0f, FLOAT3D(0, 1, 0), FLOAT3D(0, 0, -1));
    if (_pRecorder->rec_adDamage.size() > 100000) _pRecorder->rec_adDamage.clear();
  }
  _pRecorder->Clear();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DamageQueuedForALiveTarget);

void BM_TickOf10000CyclicReminders(benchmark::State &state) {
  SetUpEngine();
  auto pwo = MakeReminderWorld(10000);
  for (auto _ : state) pwo->RunTick();
}
BENCHMARK(BM_TickOf10000CyclicReminders)->Unit(benchmark::kMillisecond);

// Saving a world to memory, and loading what it saved over a world that holds it already.
void SaveWorld(benchmark::State &state, CWorld &wo) {
  size_t size = 0;
  for (auto _ : state) {
    CTMemoryStream strm;
    wo.Save_t(strm);
    size = strm.GetStreamSize();
  }
  state.counters["bytes"] = (double)size;
}
void LoadWorld(benchmark::State &state, CWorld &wo) {
  CTMemoryStream strm;
  wo.Save_t(strm);
  CWorld woLoaded;
  for (auto _ : state) {
    strm.SetPos_t(0);
    woLoaded.Load_t(strm);
  }
}

void BM_SaveWorldOf10000CyclicReminders(benchmark::State &state) {
  SetUpEngine();
  auto pwo = MakeReminderWorld(10000);
  pwo->RunTicks(3);
  SaveWorld(state, *pwo);
}
BENCHMARK(BM_SaveWorldOf10000CyclicReminders)->Unit(benchmark::kMillisecond);

void BM_LoadWorldOf10000CyclicReminders(benchmark::State &state) {
  SetUpEngine();
  auto pwo = MakeReminderWorld(10000);
  pwo->RunTicks(3);
  LoadWorld(state, *pwo);
}
BENCHMARK(BM_LoadWorldOf10000CyclicReminders)->Unit(benchmark::kMillisecond);

// A world of n markers, each an editor model with its texture: what a load looks up by asset name.
std::unique_ptr<CWorld> MakeMarkerWorld(INDEX ct) {
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  for (INDEX i = 0; i < ct; i++) {
    CPlacement3D pl(FLOAT3D((FLOAT)(i % 100) * 2.0f, 0, (FLOAT)(i / 100) * 2.0f), ANGLE3D(0, 0, 0));
    pwo->CreateEntity_t(pl, CTFileName("Classes\\Marker.ecl"))->Initialize();
  }
  return pwo;
}

void BM_SaveWorldOf10000Markers(benchmark::State &state) {
  SetUpEngine();
  SaveWorld(state, *MakeMarkerWorld(10000));
}
BENCHMARK(BM_SaveWorldOf10000Markers)->Unit(benchmark::kMillisecond);

void BM_LoadWorldOf10000Markers(benchmark::State &state) {
  SetUpEngine();
  LoadWorld(state, *MakeMarkerWorld(10000));
}
BENCHMARK(BM_LoadWorldOf10000Markers)->Unit(benchmark::kMillisecond);

// Opening a fresh copy of the module (its static tables built at load) and initialising every class
// it exports. A copy under another name loads anew each time, though the linked module is resident.
void BM_LoadModuleAndStartClassTables(benchmark::State &state) {
  SetUpEngine();
  std::string strCopy = std::filesystem::temp_directory_path() / "libVorlundBenchCopy.so";
  std::filesystem::copy_file(VL_BIN_DIR "/libVorlund.so", strCopy, std::filesystem::copy_options::overwrite_existing);
  for (auto _ : state) {
    CClassLibrary lib;
    lib.RegisterLibraryPath("VorlundBenchCopy", strCopy.c_str());
    for (const std::string &strClass : lib.ListExports_t("VorlundBenchCopy", "_DLLClass")) lib.FindClass_t("VorlundBenchCopy", strClass);
    lib.ReleaseClasses();
    lib.CloseLibraries();
  }
  std::filesystem::remove(strCopy);
}
BENCHMARK(BM_LoadModuleAndStartClassTables)->Unit(benchmark::kMillisecond);

}  // namespace
