// The music holder's check, made every 0.1 s: ageing the fuss list, summing its kill scores, choosing
// the channel and fading the ten sub-channels, over a fight of 1,000 enemies with a boss in its slot and
// the level's counts filled.
#include "BenchLevel.h"
#include <Engine/Engine.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Logic/Trigger.h>
#include <benchmark/benchmark.h>
#include <memory>

// An enemy that only stands in the list: it is never started.
class CBenchFussEnemy : public CEnemyBase {
  VL_ENTITY_CLASS(CBenchFussEnemy, CEnemyBase, 9701)
  VL_MAIN();
};
VL_NO_PROPERTIES(CBenchFussEnemy)
VL_NO_COMPONENTS(CBenchFussEnemy)
VL_STATES(CBenchFussEnemy, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBenchFussEnemy, "Bench Fuss Enemy", "")

BOOL CBenchFussEnemy::Main(const CEntityEvent &__eeInput) { return TRUE; }

namespace {

constexpr INDEX ctEnemies = 1000;
constexpr INDEX ctSecrets = 20;

struct FightWorld {
  std::unique_ptr<CWorld> pwo;
  CMusicHolder *pmh = nullptr;
};

FightWorld MakeFight() {
  vl_bench::SetUpEngine();
  FightWorld fw;
  fw.pwo = std::make_unique<CWorld>();
  fw.pwo->MakeCurrent();
  const CPlacement3D pl(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  fw.pmh = static_cast<CMusicHolder *>(fw.pwo->CreateEntity_t(pl, CTFileName("Classes\\MusicHolder.ecl")));
  fw.pmh->m_afnMusic[MT_LIGHT] = CTFileName("Music\\Light.ogg");
  fw.pmh->m_afnMusic[MT_MEDIUM] = CTFileName("Music\\Medium.ogg");
  fw.pmh->m_afnMusic[MT_HEAVY] = CTFileName("Music\\Heavy.ogg");
  fw.pmh->m_afnMusic[MT_CONTINUOUS] = CTFileName("Music\\Ambient.ogg");
  for (INDEX i = 0; i < ctSecrets; i++) {
    static_cast<CTrigger *>(fw.pwo->CreateEntity_t(pl, CTFileName("Classes\\Trigger.ecl")))->m_fScore = 1;
  }
  fw.pmh->Initialize();
  fw.pwo->RunTicks(4);
  for (INDEX i = 0; i < ctEnemies; i++) {
    auto *pen = static_cast<CEnemyBase *>(fw.pwo->CreateEntity(pl, &CBenchFussEnemy_DLLClass));
    pen->m_iScore = 5.5f;
    pen->m_tmLastFussTime = (FLOAT)_pTimer->CurrentTick();
    pen->m_penMainMusicHolder = fw.pmh;
    fw.pmh->AddFussMaker(pen);
    if (i == 0) fw.pmh->m_penBoss = pen;
  }
  fw.pmh->CountEnemiesAndSecrets();
  return fw;
}

void BM_MusicHolderCheck(benchmark::State &state) {
  FightWorld fw = MakeFight();
  for (auto _ : state) {
    fw.pmh->MusicPass();
    benchmark::DoNotOptimize(fw.pmh->m_mtCurrentMusic);
  }
  state.counters["fuss"] = (double)fw.pmh->m_cenFussMakers.size();
  state.counters["enemies"] = (double)fw.pmh->m_ctEnemiesInWorld;
  state.counters["heavy"] = fw.pmh->m_mtCurrentMusic == MT_HEAVY;
}
BENCHMARK(BM_MusicHolderCheck)->Unit(benchmark::kMicrosecond);

// The recount the player asks for when it finds no enemies counted, over the same level.
void BM_MusicHolderCount(benchmark::State &state) {
  FightWorld fw = MakeFight();
  for (auto _ : state) fw.pmh->CountEnemiesAndSecrets();
  state.counters["secrets"] = (double)fw.pmh->m_ctSecretsInWorld;
}
BENCHMARK(BM_MusicHolderCount)->Unit(benchmark::kMicrosecond);

}  // namespace
