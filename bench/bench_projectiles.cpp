// A tick of a level with 500 projectiles in flight: propelled, thrown and homing kinds over a floor of 200
// brush boxes among 100 bodies, which the homing ones steer at. Each repetition launches them anew and
// times the ticks of their first second, hits and explosions included.
#include "BenchLevel.h"
#include <Vorlund/Projectiles/Projectile.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The kinds, each by how it flies: straight, thrown, homing.
const ProjectileType _aprtPropelled[] = {PRT_ROCKET, PRT_CATMAN, PRT_WOMAN, PRT_CYBORG_LASER, PRT_DEVIL_LASER};
const ProjectileType _aprtFree[] = {PRT_GRENADE, PRT_BOMBERMAN, PRT_LAVA_COMET, PRT_LAVAMAN_BOMB};
const ProjectileType _aprtHoming[] = {PRT_BEAST, PRT_DEMON_FIREBALL, PRT_BEAST_GIANT, PRT_LARVA_TAIL};

std::unique_ptr<CWorld> MakeLevel() {
  auto pwo = vl_bench::MakeBoxFloor();

  // The bodies stand in a grid; shots pass them and hit.
  std::vector<CEntity *> apenBodies;
  for (INDEX i = 0; i < 100; i++) {
    const CPlacement3D pl(FLOAT3D(-90.0f + (i % 20) * 9.0f, 0, -40.0f + (i / 20) * 20.0f), ANGLE3D(0, 0, 0));
    auto *pen = static_cast<CMovableEntity *>(pwo->CreateEntity(pl, &CMovableModelEntity_DLLClass));
    pen->InitAsModel();
    pen->SetCollisionFlags(ECF_MODEL);
    pen->SetFlags(pen->GetFlags() | ENF_ALIVE);
    pen->SetHealth(1e9f);
    apenBodies.push_back(pen);
  }

  // Ten lanes of fifty along x, a lane's shots all one way and the next lane's the other, a metre apart
  // in height and two in depth: they fly without meeting each other, and the bodies are in some of their
  // ways.
  for (INDEX i = 0; i < 500; i++) {
    const INDEX iLane = i / 50, iInLane = i % 50;
    ProjectileType prt;
    CEntity *penTarget = nullptr;
    if (iInLane % 10 < 4) {
      prt = _aprtPropelled[i % 5];
    } else if (iInLane % 10 < 7) {
      prt = _aprtFree[i % 4];
    } else {
      prt = _aprtHoming[i % 4];
      penTarget = apenBodies[(size_t)(i * 7 % 100)];
    }
    const FLOAT fX = (iLane % 2 == 0 ? -95.0f : 95.0f) + (iLane % 2 == 0 ? 1.0f : -1.0f) * (iInLane % 25) * 3.0f;
    // The thrown ones go up first, so that they are still in the air at the end of the second.
    const ANGLE aPitch = prt == _aprtFree[i % 4] && iInLane % 10 >= 4 && iInLane % 10 < 7 ? 45.0f : 0.0f;
    const CPlacement3D pl(FLOAT3D(fX, 3.0f + (iInLane / 25) * 4.0f + (iLane % 3), -45.0f + iLane * 9.0f + (iInLane % 2) * 2.0f),
                          ANGLE3D(iLane % 2 == 0 ? -90.0f : 90.0f, aPitch, 0));
    LaunchProjectile(*pwo->CreateEntity_t(pl, CTFileName("Classes\\Projectile.ecl")), nullptr, prt, 20.0f, 0, penTarget);
  }
  return pwo;
}

void BM_TickOf500ProjectilesInFlight(benchmark::State &state) {
  vl_bench::SetUpEngine();
  for (auto _ : state) {
    state.PauseTiming();
    _pRecorder->Clear();
    auto pwo = MakeLevel();
    // Past the launch, so that the second boxes have been grown into.
    pwo->RunTicks(3);
    state.ResumeTiming();
    for (INDEX i = 0; i < 20; i++) pwo->RunTick();
    state.PauseTiming();
    pwo.reset();
    state.ResumeTiming();
  }
  state.counters["tick"] = benchmark::Counter((double)state.iterations() * 20, benchmark::Counter::kIsRate |
                                                                                    benchmark::Counter::kInvert);
  _pRecorder->Clear();
}
BENCHMARK(BM_TickOf500ProjectilesInFlight)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace
