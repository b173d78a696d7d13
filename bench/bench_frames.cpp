// A frame of the road on the GL raster, as the host's --frames writes it: Ava with the rocket launcher
// facing the rocketman she fires at (tick 70 of the road's script), at 640 x 480 and at 1920 x 1080.
// One benchmark times drawing the player's screen and reading it back, the other writing it as a PNG;
// each reports the median of 100 frames.
#include "BenchLevel.h"
#include "ScriptedPlay.h"
#include <Engine/Render/GLRaster.h>
#include <Engine/Render/PngFile.h>
#include <Engine/World/LevelFile.h>
#include <Game/Input.h>
#include <Game/Session.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr INDEX ctRoadTicks = 70;
constexpr INDEX ctFrames = 100;

struct Road {
  std::unique_ptr<CWorld> r_pwo;
  CPlayerEntity *r_ppl = nullptr;
};

// The road played by its script to the frame's tick, once for both benchmarks.
Road &PlayedRoad() {
  static Road _road;
  if (_road.r_pwo != nullptr) return _road;
  vl_bench::SetUpEngine();
  const InputScript is = LoadInputScript_t("Levels\\Road.input");
  StartNewSession();
  _road.r_pwo = vl_bench::LoadLevelAnew("Levels\\Road.lvl");
  _road.r_ppl = vl_bench::JoinAva(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  vl_bench::ScriptedPlay sp(is, _road.r_ppl);
  for (INDEX iTick = _pTimer->tm_iTick + 1; iTick <= ctRoadTicks; iTick++) sp.Tick(*_road.r_pwo, iTick);
  _pTimer->tm_fLerpFactor = 1.0f;
  return _road;
}

// Bit 0 of the engine's user data: the weapon, tints and HUD are drawn, as the host draws them.
void *const pvShowExtras = reinterpret_cast<void *>(uintptr_t(1));

void DrawFrame(CGLRaster &ra, CDrawPort &dp, CPlayerEntity *ppl, std::vector<UBYTE> &aub) {
  ra.Clear();
  if (dp.Lock()) {
    ppl->RenderGameView(&dp, pvShowExtras);
    dp.Unlock();
  }
  ra.ReadPixels(aub);
}

// The screen sizes, as the benchmarks' arguments.
void ScreenSizes(benchmark::internal::Benchmark *pb) {
  pb->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(ctFrames)->ReportAggregatesOnly(true);
}

void BM_RoadFrameDrawAndReadBack(benchmark::State &state) {
  Road &road = PlayedRoad();
  CGLRaster ra((PIX)state.range(0), (PIX)state.range(1));
  CDrawPort dp(&ra);
  std::vector<UBYTE> aub;
  for (auto _ : state) {
    DrawFrame(ra, dp, road.r_ppl, aub);
    benchmark::DoNotOptimize(aub.data());
    state.PauseTiming();
    _pRecorder->rec_acDraws.clear();
    _pRecorder->rec_acParticles.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RoadFrameDrawAndReadBack)->Apply(ScreenSizes);

void BM_RoadFramePngWrite(benchmark::State &state) {
  Road &road = PlayedRoad();
  CGLRaster ra((PIX)state.range(0), (PIX)state.range(1));
  CDrawPort dp(&ra);
  std::vector<UBYTE> aub;
  DrawFrame(ra, dp, road.r_ppl, aub);
  _pRecorder->rec_acDraws.clear();
  const std::string strPath = (std::filesystem::temp_directory_path() / ("vorlund-bench-frame-" + std::to_string(::getpid()) + ".png")).string();
  for (auto _ : state) {
    CTString strError;
    if (!PNG_Write(CTString(strPath), ra.ra_Width, ra.ra_Height, aub, strError)) {
      state.SkipWithError(strError.c_str());
      break;
    }
  }
  std::filesystem::remove(strPath);
}
BENCHMARK(BM_RoadFramePngWrite)->Apply(ScreenSizes);

}  // namespace
