// The player controller's tick, the enforcement its reminder runs every 0.1 s, in a level of 1,000 and of
// 10,000 entities read from level text: a floor, a player joined with its weapons, the controller switched
// on, and the rest a level's mix of what waits (model holders, plain and enemy markers, sound and message
// holders, animation changers, lights). The tick walks the whole world for other controllers, so its cost
// follows the entities. It runs in its steady state: the weapon already put away, nothing to send, the
// information lines hidden again through the shell. Items are entities; allocations are counted per tick.
#include "BenchLevel.h"
#include "CountAllocations.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/CutScenes/PlayerAddOns.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

using vl_bench::_ctAllocations;

namespace {

constexpr INDEX CT_WARM_UP_TICKS = 40;

std::string LevelText(INDEX ctEntities) {
  std::string str = "vorlund-level 1\nworld \"Controlled\"\nseed 4205\n\n";
  str += "entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-100, -1, -50)-(100, 0, 50)\n"
         "  sector (-101, -10, -51)-(101, 60, 51)\nend\n";
  str += "entity \"Classes\\PlayerController.ecl\"\n  \"Name\" = \"Controller\"\n  at (0, 1, 0)\nend\n";
  const char *astrWaiting[] = {"Classes\\ModelHolder2.ecl", "Classes\\Marker.ecl", "Classes\\EnemyMarker.ecl",
                               "Classes\\SoundHolder.ecl", "Classes\\MessageHolder.ecl", "Classes\\AnimationChanger.ecl",
                               "Classes\\Light.ecl"};
  // The player and its weapons and animator make three more.
  for (INDEX i = 0; i < ctEntities - 5; i++) {
    char ach[160];
    snprintf(ach, sizeof(ach), "entity \"%s\"\n  at (%.1f, 2, %.2f)\nend\n", astrWaiting[i % 7], -99.0 + (i % 60) * 3.3,
             -49.0 + (i / 60) * (98.0 / (ctEntities / 60 + 1)));
    str += ach;
  }
  return str;
}

void BM_PlayerControllerTick(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pRecorder->Clear();
  _pTimer->tm_iTick = 0;
  const INDEX ctEntities = (INDEX)state.range(0);
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  ParseLevel_t(*pwo, LevelText(ctEntities).c_str(), "Levels\\Controlled.lvl");
  vl_bench::JoinPlayers(1, [](INDEX) { return CPlacement3D(FLOAT3D(0, 0, 10), ANGLE3D(0, 0, 0)); });
  auto *pc = static_cast<CPlayerController *>(pwo->EntityWithName("Controller"));
  for (INDEX i = 0; i < 3; i++) pwo->RunTick();
  pc->SendEvent(EStart());
  for (INDEX i = 0; i < CT_WARM_UP_TICKS; i++) {
    pwo->RunTick();
    _pRecorder->Clear();
  }
  auto *ppw = vl::DerivedOf<CPlayerWeapons>(pc->m_penWeapons);
  if (pc->m_penReminder == nullptr || ppw == nullptr || ppw->m_iCurrentWeapon != WEAPON_NONE) {
    state.SkipWithError("the controller is not on, or found no weapons, or the weapon is still in hand");
    return;
  }
  const EReminder eReminder;
  long long ctAllocations = 0;
  for (auto _ : state) {
    const long long ctBefore = _ctAllocations.load(std::memory_order_relaxed);
    pc->HandleEvent(eReminder);
    ctAllocations += _ctAllocations.load(std::memory_order_relaxed) - ctBefore;
  }
  ppw->m_iBullets = 0;
  pc->HandleEvent(eReminder);
  if (ppw->m_iBullets != 500) state.SkipWithError("the tick did not write the stock");
  state.counters["entities"] = (double)pwo->EntityCount();
  state.counters["allocations per tick"] = (double)ctAllocations / (double)state.iterations();
  state.SetItemsProcessed(state.iterations() * ctEntities);
  pwo.reset();
  _pRecorder->Clear();
}
BENCHMARK(BM_PlayerControllerTick)->ArgName("entities")->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

}  // namespace
