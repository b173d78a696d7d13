// Loading levels of many brushes: convex solids of many faces, and world-base brushes by the thousand.
#include <Engine/Engine.h>
#include <Engine/Physics/Brush.h>
#include <Engine/World/LevelFile.h>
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

// The faces of a solid round a ball of radius 1 at the centre: normals spread evenly over the sphere
// (a Fibonacci spiral), every one of them bounding the solid.
std::string RoundSolid(const FLOAT3D &vCentre, INDEX ctFaces) {
  std::string str = "  solid\n";
  const double dGolden = M_PI * (3.0 - std::sqrt(5.0));
  for (INDEX i = 0; i < ctFaces; i++) {
    const double y = 1.0 - 2.0 * (i + 0.5) / ctFaces;
    const double r = std::sqrt(1.0 - y * y);
    const double a = dGolden * i;
    const double x = std::cos(a) * r, z = std::sin(a) * r;
    char strLine[200];
    snprintf(strLine, sizeof(strLine), "    face (%.6f, %.6f, %.6f) (%.6f, %.6f, %.6f)\n", x, y, z, vCentre(1) + x,
             vCentre(2) + y, vCentre(3) + z);
    str += strLine;
  }
  return str + "  end\n";
}

// One world base holding ctSolids round solids on a grid 4 m apart.
std::string LevelOfSolids(INDEX ctSolids, INDEX ctFaces) {
  std::string str = "vorlund-level 1\nentity \"Classes\\WorldBase.ecl\"\n";
  for (INDEX i = 0; i < ctSolids; i++) str += RoundSolid(FLOAT3D((FLOAT)(i % 10) * 4.0f, 0, (FLOAT)(i / 10) * 4.0f), ctFaces);
  return str + "end\n";
}

// ctBrushes world bases 4 m apart, each of 8 boxes of 40 cm in its own frame.
std::string LevelOfBrushes(INDEX ctBrushes) {
  std::string str = "vorlund-level 1\n";
  const INDEX ctSide = (INDEX)std::ceil(std::sqrt((double)ctBrushes));
  for (INDEX i = 0; i < ctBrushes; i++) {
    char strLine[200];
    snprintf(strLine, sizeof(strLine), "entity \"Classes\\WorldBase.ecl\"\n  at (%d, 0, %d)\n", (int)(i % ctSide) * 4,
             (int)(i / ctSide) * 4);
    str += strLine;
    for (INDEX b = 0; b < 8; b++) {
      const double x = (b & 1) * 0.5, y = ((b >> 1) & 1) * 0.5, z = ((b >> 2) & 1) * 0.5;
      snprintf(strLine, sizeof(strLine), "  box (%g, %g, %g)-(%g, %g, %g)\n", x, y, z, x + 0.4, y + 0.4, z + 0.4);
      str += strLine;
    }
    str += "end\n";
  }
  return str;
}

// Parses and starts the level in a new world; the world's end is not timed.
void LoadLevel(benchmark::State &state, const std::string &strLevel) {
  SetUpEngine();
  for (auto _ : state) {
    auto pwo = std::make_unique<CWorld>();
    pwo->MakeCurrent();
    ParseLevel_t(*pwo, strLevel.c_str(), "Levels\\Bench.lvl");
    benchmark::DoNotOptimize(pwo->EntityCount());
    state.PauseTiming();
    pwo.reset();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
}

void BM_LoadLevelOf100SolidsOf64Faces(benchmark::State &state) { LoadLevel(state, LevelOfSolids(100, 64)); }
BENCHMARK(BM_LoadLevelOf100SolidsOf64Faces)->Unit(benchmark::kMillisecond);

void BM_LoadLevelOfWorldBaseBrushesOf8Boxes(benchmark::State &state) {
  LoadLevel(state, LevelOfBrushes((INDEX)state.range(0)));
}
BENCHMARK(BM_LoadLevelOfWorldBaseBrushesOf8Boxes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One solid of N faces, built from its faces as the level reader builds it.
void BM_BuildSolidOfFaces(benchmark::State &state) {
  const INDEX ctFaces = (INDEX)state.range(0);
  CBrushSolid bsoFaces;
  const double dGolden = M_PI * (3.0 - std::sqrt(5.0));
  for (INDEX i = 0; i < ctFaces; i++) {
    const double y = 1.0 - 2.0 * (i + 0.5) / ctFaces, r = std::sqrt(1.0 - y * y), a = dGolden * i;
    CBrushFace bf;
    bf.bf_plPlane = FLOATplane3D(FLOAT3D((FLOAT)(std::cos(a) * r), (FLOAT)y, (FLOAT)(std::sin(a) * r)), 1.0f);
    bsoFaces.bso_abfFaces.push_back(bf);
  }
  for (auto _ : state) {
    CBrushSolid bso = bsoFaces;
    CTString strProblem;
    std::vector<INDEX> aiDropped;
    benchmark::DoNotOptimize(bso.Build(strProblem, aiDropped));
  }
}
BENCHMARK(BM_BuildSolidOfFaces)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
