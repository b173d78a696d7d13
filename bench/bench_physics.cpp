// The world simulation under load: a tick of 1,000 walkers on a floor of 200 brush boxes with 100 free
// projectiles bouncing about, a ray across that level, and range damage over all the walkers, living or
// not; and a tick
// of a few walkers in a world stretched far by a second floor, whose index has very many cells.
#include "BenchLevel.h"
#include <Engine/Physics/Brush.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// On the boxed floor (BenchLevel.h) walkers 4.5 by 3.75 m apart walk circles of 1 m, projectiles bounce off
// floor and walls without losing speed. Living walkers take every damage dealt them and never die of it.
std::unique_ptr<CWorld> MakeLevel(BOOL bAlive = FALSE) {
  auto pwo = vl_bench::MakeBoxFloor();

  INDEX ct = 0;
  for (INDEX x = 0; x < 40 && ct < 1000; x++) {
    for (INDEX z = 0; z < 25 && ct < 1000; z++, ct++) {
      const CPlacement3D pl(FLOAT3D(-88.0f + x * 4.5f, 0, -45.0f + z * 3.75f), ANGLE3D((FLOAT)((x * 37 + z * 11) % 360), 0, 0));
      auto *pen = static_cast<CMovableEntity *>(pwo->CreateEntity(pl, &CMovableModelEntity_DLLClass));
      pen->InitAsModel();
      pen->SetCollisionFlags(ECF_MODEL);
      pen->SetPhysicsFlags(0x40000207);
      pen->SetDesiredTranslation(FLOAT3D(0, 0, -2));
      pen->SetDesiredRotation(ANGLE3D(120, 0, 0));
      if (bAlive) {
        pen->SetFlags(pen->GetFlags() | ENF_ALIVE);
        pen->SetHealth(1e30f);
      }
    }
  }
  for (INDEX i = 0; i < 100; i++) {
    const CPlacement3D pl(FLOAT3D(-90.0f + (i % 10) * 18.0f, 5.0f + (i % 7), -40.0f + (i / 10) * 8.0f), ANGLE3D((FLOAT)(i * 29 % 360), 0, 0));
    auto *pen = static_cast<CMovableEntity *>(pwo->CreateEntity(pl, &CMovableModelEntity_DLLClass));
    pen->InitAsModel();
    pen->SetCollisionBox(FLOATaabbox3D(FLOAT3D(-0.1f, -0.1f, -0.1f), FLOAT3D(0.1f, 0.1f, 0.1f)));
    pen->SetCollisionFlags(ECF_PROJECTILE_SOLID);
    pen->SetPhysicsFlags(EPF_ONBLOCK_BOUNCE | EPF_TRANSLATEDBYGRAVITY | EPF_MOVABLE);
    pen->en_fBounceDampNormal = 1.0f;
    pen->en_fBounceDampParallel = 1.0f;
    pen->en_fCollisionSpeedLimit = 1000.0f;
    pen->LaunchAsFreeProjectile(FLOAT3D(3, 12, -8), nullptr);
  }
  // Past the start, so that everyone stands on the floor.
  pwo->RunTicks(5);
  return pwo;
}

void BM_TickOf1000WalkersAnd100Projectiles(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = MakeLevel();
  for (auto _ : state) pwo->RunTick();
  _pRecorder->Clear();
}
BENCHMARK(BM_TickOf1000WalkersAnd100Projectiles)->Unit(benchmark::kMillisecond);

// Goal: a tick costs what moves in it, not the many empty cells of a huge sparse index (under 50 us here;
// about 1.5 ms when every tick went over all 345,000 cells).
void BM_TickOfAWorldStretchedByAFarBrush(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  for (FLOAT f : {0.0f, 1e5f}) {
    CEntity *penFloor = pwo->CreateEntity(CPlacement3D(FLOAT3D(f, 0, f), ANGLE3D(0, 0, 0)), &CEntity_DLLClass);
    penFloor->InitAsBrush();
    penFloor->SetCollisionFlags(ECF_BRUSH_SOLID);
    CBrush *pbr = new CBrush;
    pbr->br_abso.push_back(CBrushSolid::Box(FLOATaabbox3D(FLOAT3D(-50, -1, -50), FLOAT3D(50, 0, 50)), 0, 0));
    CTString strProblem;
    std::vector<INDEX> aiDropped;
    pbr->br_abso[0].Build(strProblem, aiDropped);
    penFloor->SetBrush(pbr);
  }
  for (INDEX i = 0; i < 10; i++) {
    auto *pen = static_cast<CMovableEntity *>(
        pwo->CreateEntity(CPlacement3D(FLOAT3D(i * 3.0f, 0, 0), ANGLE3D(0, 0, 0)), &CMovableModelEntity_DLLClass));
    pen->InitAsModel();
    pen->SetCollisionFlags(ECF_MODEL);
    pen->SetPhysicsFlags(EPF_ABSOLUTETRANSLATE | EPF_MOVABLE);
    pen->SetDesiredTranslation(FLOAT3D(0, 0, -2));
  }
  pwo->RunTicks(2);
  for (auto _ : state) pwo->RunTick();
  _pRecorder->Clear();
}
BENCHMARK(BM_TickOfAWorldStretchedByAFarBrush)->Unit(benchmark::kMicrosecond);

void BM_CastRayAcrossTheLevel(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = MakeLevel();
  // Over the crowd, corner to corner, to the far wall; models are tested.
  CCastRay cr(nullptr, FLOAT3D(-95, 2.5f, -45), FLOAT3D(95, 2.5f, 45));
  cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
  for (auto _ : state) {
    pwo->CastRay(cr);
    benchmark::DoNotOptimize(cr.cr_penHit);
  }
}
BENCHMARK(BM_CastRayAcrossTheLevel);

void BM_CastRayIntoTheCrowd(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = MakeLevel();
  // At walker height: the first walker in the way stops it.
  CCastRay cr(nullptr, FLOAT3D(-95, 1, -45), FLOAT3D(95, 1, 45));
  cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
  for (auto _ : state) {
    pwo->CastRay(cr);
    benchmark::DoNotOptimize(cr.cr_penHit);
  }
}
BENCHMARK(BM_CastRayIntoTheCrowd);

void BM_RangeDamageOver1000Walkers(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = MakeLevel(state.range(0) != 0);
  CEntity *penInflictor = pwo->EntityFromID(1);
  for (auto _ : state) {
    penInflictor->InflictRangeDamage(penInflictor, 1, 10.0f, FLOAT3D(0, 1, 0), 50.0f, 150.0f);
    if (_pRecorder->rec_adDamage.size() > 100000) _pRecorder->rec_adDamage.clear();
  }
  _pRecorder->Clear();
}
BENCHMARK(BM_RangeDamageOver1000Walkers)->ArgName("alive")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
