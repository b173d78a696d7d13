// The larva's step on its marker grid: the next marker from the grid's one corner toward a target standing
// at the opposite corner, asked as the larva asks it (the target is the searcher, whose sectors hold the
// markers), on square grids of 25, 100 and 400 navigation markers 15 m apart, as in Levels\Larva.lvl, each
// linked to its neighbours in its row and its column. The grid is read from level text as the host reads a
// level; the way to the far corner takes the search over most of the grid.
#include "BenchLevel.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Enemies/Framework/NavigationMarker.h>
#include <Vorlund/Enemies/Framework/PathFinding.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr FLOAT fSpacing = 15.0f;
constexpr FLOAT fMargin = 10.0f;

using vl_bench::Append;

// Markers "Grid X Z" from (0, 0, 0) toward +x and -z, a floor and one sector under them all, and the target
// "Target", a plain marker, a little off the far corner's marker.
std::string GridLevelText(INDEX ctSide) {
  const FLOAT fFar = (ctSide - 1) * fSpacing;
  std::string str = "vorlund-level 1\nworld \"Larva grid\"\nseed 3461\n\n";
  Append(str, "entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Hall\"\n  box (%g, -1, %g)-(%g, 0, %g)\n", -fMargin,
         fMargin, fFar + fMargin, -fFar - fMargin);
  Append(str, "  sector (%g, -10, %g)-(%g, 40, %g)\nend\n\n", -fMargin, fMargin, fFar + fMargin, -fFar - fMargin);
  const INDEX aiStep[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (INDEX z = 0; z < ctSide; z++) {
    for (INDEX x = 0; x < ctSide; x++) {
      Append(str, "entity \"Classes\\NavigationMarker.ecl\"\n  \"Name\" = \"Grid %d %d\"\n", (int)x, (int)z);
      INDEX iSlot = 0;
      for (const auto &aiOne : aiStep) {
        const INDEX xTo = x + aiOne[0], zTo = z + aiOne[1];
        if (xTo < 0 || zTo < 0 || xTo >= ctSide || zTo >= ctSide) continue;
        Append(str, "  \"Target %d\" = @\"Grid %d %d\"\n", (int)iSlot++, (int)xTo, (int)zTo);
      }
      Append(str, "  at (%g, 0, %g)\nend\n\n", x * fSpacing, -z * fSpacing);
    }
  }
  Append(str, "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Target\"\n  at (%g, 0, %g)\nend\n", fFar + 1.5f, -fFar - 2.0f);
  return str;
}

void BM_LarvaNextGridMarker(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pRecorder->Clear();
  const INDEX ctMarkers = (INDEX)state.range(0);
  const INDEX ctSide = (INDEX)std::lround(std::sqrt((double)ctMarkers));
  _pTimer->tm_iTick = 0;
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  ParseLevel_t(*pwo, GridLevelText(ctSide), "Levels\\LarvaGrid.lvl");
  if (!_pRecorder->rec_astrWarnings.empty()) {
    state.SkipWithError(_pRecorder->rec_astrWarnings[0].c_str());
    return;
  }
  CEntity *penTarget = vl_bench::Named(*pwo, "Target");
  CEntity *penCorner = vl_bench::Named(*pwo, "Grid 0 0");
  CEntity *penFar = vl_bench::Named(*pwo, (std::string("Grid ") + std::to_string(ctSide - 1) + " " + std::to_string(ctSide - 1)).c_str());
  INDEX ctGrid = 0;
  pwo->ForEachEntity([&](CEntity *pen) { ctGrid += pen->IsOfClass(vl::names::NavigationMarker); });
  if (penTarget == nullptr || penCorner == nullptr || penFar == nullptr || ctGrid != ctMarkers) {
    state.SkipWithError("the level does not hold its grid and target");
    return;
  }
  // The larva stands on its current marker, the corner.
  const FLOAT3D vLarva = penCorner->GetPlacement().pl_PositionVector;
  const FLOAT3D vTarget = penTarget->GetPlacement().pl_PositionVector;
  CEntityPointer penMarker;
  FLOAT3D vPath;
  for (auto _ : state) {
    penMarker = penCorner;
    PATH_FindNextMarker(penTarget, vLarva, vTarget, penMarker, vPath);
    benchmark::DoNotOptimize(vPath);
  }
  // The first step is to a neighbour of the corner, 15 m off.
  if (penMarker == nullptr || std::fabs((vPath - vLarva).Length() - fSpacing) > 0.01f) state.SkipWithError("no way found");
  state.counters["markers"] = (double)ctGrid;
  penMarker = nullptr;
  pwo.reset();
}
BENCHMARK(BM_LarvaNextGridMarker)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
