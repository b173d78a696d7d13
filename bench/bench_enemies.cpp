// The common enemy under load: a tick of a level of 1,000 enemies, each with its watcher, and sixteen
// players walking circles among them, so that the enemies near them wake, watch and attack while the
// far ones sleep.
#include "BenchLevel.h"
#include <Engine/Engine.h>
#include <Engine/Physics/Brush.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

// An enemy as the roster's are made: its Main sets its body and values and jumps into the loop.
class CBenchEnemy : public CEnemyBase {
  VL_ENTITY_CLASS(CBenchEnemy, CEnemyBase, 9700)
  EntityInfo m_eiBody = {EIBT_FLESH, 100.0f, {0, 1.5f, 0}, {0, 1.0f, 0}};
  void *GetEntityInfo() override { return &m_eiBody; }
  VL_MAIN();
};
VL_NO_PROPERTIES(CBenchEnemy)
VL_NO_COMPONENTS(CBenchEnemy)
VL_STATES(CBenchEnemy, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBenchEnemy, "Bench Enemy", "")

BOOL CBenchEnemy::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(EPF_WALKER);
  SetCollisionFlags(ECF_MODEL);
  SetFlags(GetFlags() | ENF_ALIVE);
  SetHealth(100);
  m_fMaxHealth = 100;
  m_iScore = 500;
  Jump(stMainLoop, TRUE, EVoid());
  return TRUE;
}

namespace {

constexpr INDEX ctEnemies = 1000;
constexpr INDEX ctPlayers = CNetworkLibrary::MaxPlayers;

// A 400 x 400 m floor of 100 boxes; enemies 10 m apart over 400 x 250 m, facing every way; the players
// spread over the same ground.
// With bEnemies FALSE, plain walking bodies stand in the enemies' places.
std::unique_ptr<CWorld> MakeLevel(BOOL bEnemies = TRUE) {
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  CEntity *penWorld = pwo->CreateEntity(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), &CEntity_DLLClass);
  penWorld->InitAsBrush();
  penWorld->SetCollisionFlags(ECF_BRUSH_SOLID);
  CBrush *pbr = new CBrush;
  for (INDEX x = 0; x < 10; x++) {
    for (INDEX z = 0; z < 10; z++) {
      const FLOAT3D v0(-200.0f + x * 40.0f, -1.0f, -200.0f + z * 40.0f);
      pbr->br_abso.push_back(CBrushSolid::Box(FLOATaabbox3D(v0, v0 + FLOAT3D(40, 1, 40)), 0, 0));
    }
  }
  for (CBrushSolid &bso : pbr->br_abso) {
    CTString strProblem;
    std::vector<INDEX> aiDropped;
    bso.Build(strProblem, aiDropped);
  }
  penWorld->SetBrush(pbr);
  // The level's music holder, where fighting enemies register.
  CEntity *penMusic = pwo->CreateEntity_t(CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)), CTFileName("Classes\\MusicHolder.ecl"));
  penMusic->Initialize();

  for (INDEX i = 0; i < ctEnemies; i++) {
    const INDEX x = i % 40, z = i / 40;
    const CPlacement3D pl(FLOAT3D(-195.0f + x * 10.0f, 0, -125.0f + z * 10.0f), ANGLE3D((FLOAT)((i * 37) % 360), 0, 0));
    if (bEnemies) {
      pwo->CreateEntity(pl, &CBenchEnemy_DLLClass)->Initialize();
      continue;
    }
    auto *pen = static_cast<CMovableEntity *>(pwo->CreateEntity(pl, &CMovableModelEntity_DLLClass));
    pen->InitAsModel();
    pen->SetCollisionFlags(ECF_MODEL);
    pen->SetPhysicsFlags(EPF_WALKER);
  }
  vl_bench::JoinPlayers(ctPlayers, [](INDEX i) {
    return CPlacement3D(FLOAT3D(-150.0f + (i % 4) * 100.0f, 0, -100.0f + (i / 4) * 66.0f), ANGLE3D(0, 0, 0));
  });
  return pwo;
}

// Each player walks forward while turning, a circle of a few metres.
void WalkPlayers(INDEX iTick) { vl_bench::WalkPlayers(ctPlayers, iTick, 5.0f, 6, 23); }

void BM_TickOf1000EnemiesWithWatchersAnd16WalkingPlayers(benchmark::State &state) {
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pRecorder->rec_bEvents = FALSE;
  auto pwo = MakeLevel();
  // Past the start: every enemy has its watcher, those near a player are awake and attacking.
  INDEX iTick = 0;
  for (; iTick < 100; iTick++) {
    WalkPlayers(iTick);
    pwo->RunTick();
  }
  INDEX ctWatchers = 0, ctAttacking = 0;
  pwo->ForEachEntity([&](CEntity *pen) {
    ctWatchers += pen->IsOfClass(vl::names::Watcher);
    if (auto *penEnemy = dynamic_cast<CEnemyBase *>(pen)) ctAttacking += penEnemy->m_penEnemy != nullptr;
  });
  if (ctWatchers != ctEnemies) state.SkipWithError("an enemy has no watcher");
  _pRecorder->Clear();
  for (auto _ : state) {
    WalkPlayers(iTick++);
    pwo->RunTick();
    _pRecorder->Clear();
  }
  state.counters["attacking"] = (double)ctAttacking;
  pwo.reset();
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
}
BENCHMARK(BM_TickOf1000EnemiesWithWatchersAnd16WalkingPlayers)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {
// The same level with plain bodies in the enemies' places: what the framework adds is the difference.
void BM_TickOf1000BodiesWithoutTheFrameworkAnd16WalkingPlayers(benchmark::State &state) {
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pRecorder->rec_bEvents = FALSE;
  auto pwo = MakeLevel(FALSE);
  INDEX iTick = 0;
  for (; iTick < 100; iTick++) {
    WalkPlayers(iTick);
    pwo->RunTick();
  }
  _pRecorder->Clear();
  for (auto _ : state) {
    WalkPlayers(iTick++);
    pwo->RunTick();
    _pRecorder->Clear();
  }
  pwo.reset();
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
}
BENCHMARK(BM_TickOf1000BodiesWithoutTheFrameworkAnd16WalkingPlayers)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace

