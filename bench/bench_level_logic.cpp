// One tick of a level of 10,000 entities: 500 moving brushes in motion, each going back and forth between
// two markers of its own, 2,000 model holders standing idle, and the rest a level's mix of what waits: plain
// and enemy markers, sound holders, message holders and animation changers. The brushes stand in rows over
// the boxed floor, far enough apart that none meets another.
#include "BenchLevel.h"
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Movers/MovingBrushMarker.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr INDEX ctBrushes = 500;
constexpr INDEX ctModelHolders = 2000;
constexpr INDEX ctEntities = 10000;

CPlacement3D At(FLOAT fX, FLOAT fY, FLOAT fZ) { return CPlacement3D(FLOAT3D(fX, fY, fZ), ANGLE3D(0, 0, 0)); }

// A brush of one box, 1 m on each side, on its way between two markers 4 m apart, a leg taking 2 s.
CMovingBrush *AddShuttle(CWorld &wo, const FLOAT3D &vFrom, BOOL bMoving) {
  auto *pmb0 = static_cast<CMovingBrushMarker *>(wo.CreateEntity_t(At(vFrom(1), vFrom(2), vFrom(3)), CTFileName("Classes\\MovingBrushMarker.ecl")));
  auto *pmb1 = static_cast<CMovingBrushMarker *>(wo.CreateEntity_t(At(vFrom(1) + 4, vFrom(2), vFrom(3)), CTFileName("Classes\\MovingBrushMarker.ecl")));
  pmb0->m_penTarget = pmb1;
  pmb1->m_penTarget = pmb0;
  pmb0->Initialize();
  pmb1->Initialize();
  auto *pen = static_cast<CMovingBrush *>(wo.CreateEntity_t(At(vFrom(1), vFrom(2), vFrom(3)), CTFileName("Classes\\MovingBrush.ecl")));
  pen->m_penTarget = pmb0;
  pen->m_bAutoStart = bMoving;
  pen->m_fSpeed = 2.0f;
  CBrush *pbr = new CBrush;
  pbr->br_abso.push_back(CBrushSolid::Box(FLOATaabbox3D(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 1, 0.5f)), 0, 0));
  CTString strProblem;
  std::vector<INDEX> aiDropped;
  pbr->br_abso[0].Build(strProblem, aiDropped);
  pen->SetBrush(pbr);
  pen->Initialize();
  return pen;
}

struct Level {
  std::unique_ptr<CWorld> pwo;
  std::vector<CMovingBrush *> apenBrushes;
};
Level MakeLevel(BOOL bMoving) {
  Level lv;
  lv.pwo = vl_bench::MakeBoxFloor();
  CWorld &wo = *lv.pwo;
  INDEX ctMade = 1;
  // 25 columns 8 m apart, 20 rows 5 m apart.
  for (INDEX i = 0; i < ctBrushes; i++) {
    lv.apenBrushes.push_back(AddShuttle(wo, FLOAT3D(-98.0f + (FLOAT)(i % 25) * 8.0f, 0.5f, -48.0f + (FLOAT)(i / 25) * 5.0f), bMoving));
    ctMade += 3;
  }
  for (INDEX i = 0; i < ctModelHolders; i++, ctMade++) {
    wo.CreateEntity_t(At(-99.0f + (FLOAT)(i % 50) * 4.0f, 0, -49.0f + (FLOAT)(i / 50) * 2.5f), CTFileName("Classes\\ModelHolder2.ecl"))->Initialize();
  }
  const char *astrWaiting[] = {"Classes\\Marker.ecl", "Classes\\EnemyMarker.ecl", "Classes\\SoundHolder.ecl",
                               "Classes\\MessageHolder.ecl", "Classes\\AnimationChanger.ecl"};
  for (INDEX i = 0; ctMade < ctEntities; i++, ctMade++) {
    wo.CreateEntity_t(At(-99.0f + (FLOAT)(i % 60) * 3.3f, 2, -49.0f + (FLOAT)(i / 60) * 0.9f),
                      CTFileName(astrWaiting[i % 5]))->Initialize();
  }
  return lv;
}

// One iteration is one tick of the level, once every brush is on its way; with the argument 0 the brushes
// stand, for the cost of the level around them.
void BM_TickOfALevelWith500MovingBrushes(benchmark::State &state) {
  vl_bench::SetUpEngine();
  Level lv = MakeLevel(state.range(0) != 0);
  lv.pwo->RunTicks(20);
  for (auto _ : state) lv.pwo->RunTick();
  INDEX ctMoving = 0;
  for (CMovingBrush *pen : lv.apenBrushes) ctMoving += pen->m_bMoveToMarker != FALSE;
  state.counters["entities"] = (double)lv.pwo->EntityCount();
  state.counters["brushes_heading"] = (double)ctMoving;
  _pRecorder->Clear();
  lv.pwo.reset();
}
BENCHMARK(BM_TickOfALevelWith500MovingBrushes)->ArgName("moving")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
