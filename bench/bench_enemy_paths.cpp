// Enemies finding their way and fighting: the next marker of a way over a grid of 5,000 navigation
// markers among 10,000 other entities of one sector, the first marker where the level has none, and a
// tick of 100 enemies attacking 4 players, with their sight rays, attack steps and the projectiles they
// launch.
#include "BenchLevel.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/PathFinding.h>
#include <benchmark/benchmark.h>
#include <random>

// An enemy that shoots at whoever it fights whenever the attack loop lets it.
class CBenchShooter : public CEnemyBase {
  VL_ENTITY_CLASS(CBenchShooter, CEnemyBase, 9701)
  EntityInfo m_eiBody = {EIBT_FLESH, 100.0f, {0, 1.5f, 0}, {0, 1.0f, 0}};
  void *GetEntityInfo() override { return &m_eiBody; }
  VL_MAIN();
  VL_STATE(FireAtEnemy, 1);
};
VL_NO_PROPERTIES(CBenchShooter)
VL_NO_COMPONENTS(CBenchShooter)
VL_STATES(CBenchShooter, VL_PROCEDURE(Main, 1), VL_OVERRIDE(FireAtEnemy, 0x25E50001, CEnemyBase::stFire))
VL_CLASS_RECORD(CBenchShooter, "Bench Shooter", "")

BOOL CBenchShooter::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(EPF_WALKER);
  SetCollisionFlags(ECF_MODEL);
  SetFlags(GetFlags() | ENF_ALIVE);
  SetHealth(100);
  m_fMaxHealth = 100;
  m_fAttackRunSpeed = m_fCloseRunSpeed = 4;
  m_aAttackRotateSpeed = m_aCloseRotateSpeed = 180;
  Jump(stMainLoop, TRUE, EVoid());
  return TRUE;
}

BOOL CBenchShooter::FireAtEnemy(const CEntityEvent &__eeInput) {
  ShootProjectile(PRT_CATMAN, FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0));
  Return(EReturn());
  return TRUE;
}

namespace {

constexpr INDEX ctMarkersX = 100, ctMarkersZ = 50;
constexpr FLOAT fMarkerSpacing = 5.0f;
constexpr INDEX ctOthers = 10000;

// A floor of 600 x 600 m in one sector; the markers on a 5 m grid over its middle, each linked to its
// neighbours east, west, north and south and along one diagonal both ways (six links), or no markers at
// all; the other entities scattered over the same ground.
struct MarkerLevel {
  std::unique_ptr<CWorld> pwo;
  std::vector<CNavigationMarker *> apnm;
  CEntity *penSearcher = nullptr;

  CNavigationMarker *At(INDEX x, INDEX z) const { return apnm[(size_t)(z * ctMarkersX + x)]; }
};

MarkerLevel MakeMarkerLevel(BOOL bMarkers = TRUE) {
  MarkerLevel ml;
  ml.pwo = std::make_unique<CWorld>();
  CWorld &wo = *ml.pwo;
  wo.MakeCurrent();
  CEntity *penWorld = wo.CreateEntity(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), &CEntity_DLLClass);
  penWorld->InitAsBrush();
  penWorld->SetCollisionFlags(ECF_BRUSH_SOLID);
  CBrush *pbr = new CBrush;
  pbr->br_abso.push_back(CBrushSolid::Box(FLOATaabbox3D(FLOAT3D(-300, -1, -300), FLOAT3D(300, 0, 300)), 0, 0));
  for (CBrushSolid &bso : pbr->br_abso) {
    CTString strProblem;
    std::vector<INDEX> aiDropped;
    bso.Build(strProblem, aiDropped);
  }
  CBrushSector bsc;
  bsc.bsc_boxLocal = FLOATaabbox3D(FLOAT3D(-300, -10, -300), FLOAT3D(300, 40, 300));
  pbr->br_absc.push_back(bsc);
  penWorld->SetBrush(pbr);

  const FLOAT fX0 = -0.5f * (ctMarkersX - 1) * fMarkerSpacing, fZ0 = -0.5f * (ctMarkersZ - 1) * fMarkerSpacing;
  const INDEX ctRows = bMarkers ? ctMarkersZ : 0;
  for (INDEX z = 0; z < ctRows; z++) {
    for (INDEX x = 0; x < ctMarkersX; x++) {
      const CPlacement3D pl(FLOAT3D(fX0 + x * fMarkerSpacing, 0, fZ0 + z * fMarkerSpacing), ANGLE3D(0, 0, 0));
      ml.apnm.push_back(static_cast<CNavigationMarker *>(wo.CreateEntity_t(pl, CTFileName("Classes\\NavigationMarker.ecl"))));
    }
  }
  const INDEX aiStep[6][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
  for (INDEX z = 0; z < ctRows; z++) {
    for (INDEX x = 0; x < ctMarkersX; x++) {
      INDEX iSlot = 0;
      for (const auto &aiOne : aiStep) {
        const INDEX xTo = x + aiOne[0], zTo = z + aiOne[1];
        if (xTo < 0 || zTo < 0 || xTo >= ctMarkersX || zTo >= ctMarkersZ) continue;
        ml.At(x, z)->TargetPointer(iSlot++) = ml.At(xTo, zTo);
      }
    }
  }
  for (CNavigationMarker *pnm : ml.apnm) pnm->Initialize();

  std::mt19937 rng(7);
  std::uniform_real_distribution<FLOAT> urd(-290.0f, 290.0f);
  for (INDEX i = 0; i < ctOthers; i++) {
    CEntity *pen = wo.CreateEntity(CPlacement3D(FLOAT3D(urd(rng), 0, urd(rng)), ANGLE3D(0, 0, 0)), &CMovableModelEntity_DLLClass);
    pen->InitAsModel();
    pen->SetCollisionFlags(ECF_MODEL);
  }
  ml.penSearcher = wo.CreateEntity(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), &CMovableModelEntity_DLLClass);
  ml.penSearcher->InitAsModel();
  ml.penSearcher->SetCollisionFlags(ECF_MODEL);
  ml.penSearcher->FindSectorsAroundEntity();
  return ml;
}

// From a marker to the one nearest to a point 5, 20, 50 or 100 grid steps away along x and half that along
// z. The far one crosses the whole grid: the search must take most of its markers.
void BM_FindNextMarkerOn5000MarkersAmong10000Entities(benchmark::State &state) {
  vl_bench::SetUpEngine();
  MarkerLevel ml = MakeMarkerLevel();
  const INDEX ctSteps = (INDEX)state.range(0);
  CNavigationMarker *pnmFrom = ml.At(0, 0);
  const CNavigationMarker *pnmGoal = ml.At(std::min(ctSteps, ctMarkersX - 1), std::min(ctSteps / 2, ctMarkersZ - 1));
  const FLOAT3D vTarget = pnmGoal->GetPlacement().pl_PositionVector + FLOAT3D(0.5f, 0, 0.5f);
  const FLOAT3D vSource = pnmFrom->GetPlacement().pl_PositionVector;
  CEntityPointer penMarker;
  FLOAT3D vPath;
  for (auto _ : state) {
    penMarker = pnmFrom;
    PATH_FindNextMarker(ml.penSearcher, vSource, vTarget, penMarker, vPath);
    benchmark::DoNotOptimize(vPath);
  }
  if (penMarker == nullptr) state.SkipWithError("no way found");
  ml.apnm.clear();
  ml.pwo.reset();
}
BENCHMARK(BM_FindNextMarkerOn5000MarkersAmong10000Entities)->Arg(5)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// The first marker: the markers nearest to both ends, among the entities of the sector.
void FindFirstMarker(benchmark::State &state, BOOL bMarkers) {
  vl_bench::SetUpEngine();
  MarkerLevel ml = MakeMarkerLevel(bMarkers);
  const FLOAT3D vSource(-200.3f, 0, -100.2f), vTarget(150.1f, 0, 80.4f);
  CEntityPointer penMarker;
  FLOAT3D vPath;
  for (auto _ : state) {
    PATH_FindFirstMarker(ml.penSearcher, vSource, vTarget, penMarker, vPath);
    benchmark::DoNotOptimize(vPath);
  }
  if ((penMarker != nullptr) != bMarkers) state.SkipWithError(bMarkers ? "no marker found" : "a marker found");
  ml.apnm.clear();
  ml.pwo.reset();
}
void BM_FindFirstMarkerOn5000MarkersAmong10000Entities(benchmark::State &state) { FindFirstMarker(state, TRUE); }
BENCHMARK(BM_FindFirstMarkerOn5000MarkersAmong10000Entities)->Unit(benchmark::kMicrosecond);
// What an enemy of a level without navigation markers asks whenever it walks into a wall.
void BM_FindFirstMarkerWithoutMarkersAmong10000Entities(benchmark::State &state) { FindFirstMarker(state, FALSE); }
BENCHMARK(BM_FindFirstMarkerWithoutMarkersAmong10000Entities)->Unit(benchmark::kMicrosecond);

constexpr INDEX ctShooters = 100;
constexpr INDEX ctTargets = 4;

// 100 shooters on a ring 20 to 40 m around 4 players who stand near the middle of the boxed floor, and
// whose health does not run out.
void BM_TickOf100EnemiesAttacking4Players(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = vl_bench::MakeBoxFloor();
  CEntity *penMusic = pwo->CreateEntity_t(CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)), CTFileName("Classes\\MusicHolder.ecl"));
  penMusic->Initialize();
  for (INDEX i = 0; i < ctTargets; i++) {
    CPlayerCharacter pc;
    pc.pc_strName = "Player";
    pc.pc_aubGUID[0] = UBYTE(i + 1);
    const CPlacement3D pl(FLOAT3D(-6.0f + i * 4.0f, 0, 0), ANGLE3D(0, 0, 0));
    _pNetwork->JoinPlayer_t(i, pc, pl, i == 0);
  }
  for (INDEX i = 0; i < ctShooters; i++) {
    const ANGLE a = i * 360.0f / ctShooters;
    const FLOAT fRadius = 20.0f + (i % 5) * 5.0f;
    const CPlacement3D pl(FLOAT3D(fRadius * Sin(a), 0, fRadius * Cos(a)), ANGLE3D(a, 0, 0));
    pwo->CreateEntity(pl, &CBenchShooter_DLLClass)->Initialize();
  }
  auto KeepPlayersAlive = [&]() {
    for (INDEX i = 0; i < ctTargets; i++) {
      if (auto *pen = static_cast<CLiveEntity *>(_pNetwork->GetPlayerEntity(i))) pen->SetHealth(1e6f);
    }
  };
  for (INDEX iTick = 0; iTick < 100; iTick++) {
    KeepPlayersAlive();
    pwo->RunTick();
  }
  INDEX ctAttacking = 0;
  pwo->ForEachEntity([&](CEntity *pen) {
    if (auto *penEnemy = dynamic_cast<CEnemyBase *>(pen)) ctAttacking += penEnemy->m_penEnemy != nullptr;
  });
  if (ctAttacking < ctShooters * 9 / 10) state.SkipWithError("most shooters do not attack");
  _pRecorder->Clear();
  size_t ctLaunched = 0;
  for (auto _ : state) {
    KeepPlayersAlive();
    pwo->RunTick();
    state.PauseTiming();
    pwo->ForEachEntity([&](CEntity *pen) { ctLaunched += pen->IsOfClass(vl::names::Projectile); });
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  state.counters["attacking"] = (double)ctAttacking;
  state.counters["projectiles in flight per tick"] = benchmark::Counter((double)ctLaunched, benchmark::Counter::kAvgIterations);
  pwo.reset();
  for (INDEX i = 0; i < ctTargets; i++) _pNetwork->SetPlayerEntity(i, nullptr);
}
BENCHMARK(BM_TickOf100EnemiesAttacking4Players)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
