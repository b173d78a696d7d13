// One tick of a level of 10,000 entities read from level text: 200 movable models driving in circles, 50
// eruptors spitting lava comets that fly, fall and burst on the floor (or on what stands there), 100
// pillars of destroyable architecture standing idle, and the rest a level's mix of what waits: model
// holders, plain and enemy markers, sound holders, message holders and animation changers.
//
// The models start at the middles of 10 m cells and drive in circles that keep them in their cells; the
// eruptors and pillars stand at the corners between the cells, the eruptors tilted up, so that their
// comets come down a few metres off, on the floor, a pillar or a model. The pillars' health is far more
// than the comets' blasts wear away, so they take the blows and stand. The environment is started for
// every eruptor once the level has loaded, as the level's environment would start it. Each run times
// ticks from the fifth second on, when comets land as fast as new ones fly.
#include "BenchLevel.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Movers/DestroyableArchitecture.h>
#include <Vorlund/Movers/Eruptor.h>
#include <Vorlund/Movers/MovableModel.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <benchmark/benchmark.h>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ctModels = 200;
constexpr int ctEruptors = 50;
constexpr int ctPillars = 100;
constexpr int ctHolders = 2000;
constexpr int ctEntities = 10000;
constexpr INDEX ctWarmUpTicks = 100;

void Append(std::string &str, const char *strFormat, ...) {
  char ach[512];
  va_list args;
  va_start(args, strFormat);
  vsnprintf(ach, sizeof(ach), strFormat, args);
  va_end(args);
  str += ach;
}

// The floor of 20 x 10 boxes of 10 m inside four walls 50 m high, 200 x 100 m in all.
void AppendFloor(std::string &str) {
  str += "entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n";
  for (int x = 0; x < 20; x++) {
    for (int z = 0; z < 10; z++) {
      Append(str, "  box (%d, -1, %d)-(%d, 0, %d)\n", -100 + x * 10, -50 + z * 10, -90 + x * 10, -40 + z * 10);
    }
  }
  str += "  box (-101, 0, -51)-(-100, 50, 51)\n  box (100, 0, -51)-(101, 50, 51)\n"
         "  box (-101, 0, -51)-(101, 50, -50)\n  box (-101, 0, 50)-(101, 50, 51)\n"
         "  sector (-101, -10, -51)-(101, 60, 51)\nend\n";
}

std::string LevelText(bool bActive) {
  std::string str = "vorlund-level 1\nworld \"Eruptions\"\nseed 3636\n\n";
  AppendFloor(str);
  int ctMade = 1;
  // A crate driving forward at 2 m/s while turning at 90 degrees a second: a circle of 1.3 m radius.
  for (int i = 0; i < ctModels; i++, ctMade++) {
    Append(str,
           "entity \"Classes\\MovableModel.ecl\"\n  \"Name\" = \"Mover %d\"\n  \"Model\" = \"Models\\Props\\Crate\\Crate.mdl\"\n"
           "  \"Colliding\" = true\n  \"Z Translation\" = %d\n  \"Heading Rotation\" = %d\n  at (%d, 0, %d) (%d, 0, 0)\nend\n",
           i, bActive ? -2 : 0, bActive ? 90 : 0, -95 + (i % 20) * 10, -45 + (i / 20) * 10, (i * 37) % 360);
  }
  // The 19 x 9 inner corners of the cells: the eruptors take every third from the first, the pillars 100
  // of the others.
  std::vector<std::pair<int, int>> aCorners;
  for (int z = 0; z < 9; z++) {
    for (int x = 0; x < 19; x++) aCorners.emplace_back(-90 + x * 10, -40 + z * 10);
  }
  int ctEruptorsMade = 0, ctPillarsMade = 0;
  for (size_t i = 0; i < aCorners.size(); i++) {
    const auto [x, z] = aCorners[i];
    if (i % 3 == 0 && ctEruptorsMade < ctEruptors) {
      Append(str,
             "entity \"Classes\\Eruptor.ecl\"\n  \"Name\" = \"Eruptor %d\"\n  \"Er Spawn time\" = 0.5\n"
             "  \"Er Angle\" = 20\n  at (%d, 1, %d) (%d, 60, 0)\nend\n",
             ctEruptorsMade, x, z, (int)(i * 53) % 360);
      ctEruptorsMade++;
      ctMade++;
    } else if (ctPillarsMade < ctPillars) {
      Append(str,
             "entity \"Classes\\DestroyableArchitecture.ecl\"\n  \"Name\" = \"Pillar %d\"\n  \"Health\" = 100000\n"
             "  at (%d, 0, %d)\n  box (-0.5, 0, -0.5)-(0.5, 4, 0.5)\nend\n",
             ctPillarsMade, x, z);
      ctPillarsMade++;
      ctMade++;
    }
  }
  for (int i = 0; i < ctHolders; i++, ctMade++) {
    Append(str, "entity \"Classes\\ModelHolder2.ecl\"\n  at (%.1f, 0, %.2f)\nend\n", -99.0 + (i % 50) * 4.0,
           -49.0 + (i / 50) * 2.5);
  }
  const char *astrWaiting[] = {"Classes\\Marker.ecl", "Classes\\EnemyMarker.ecl", "Classes\\SoundHolder.ecl",
                               "Classes\\MessageHolder.ecl", "Classes\\AnimationChanger.ecl"};
  for (int i = 0; ctMade < ctEntities; i++, ctMade++) {
    Append(str, "entity \"%s\"\n  at (%.1f, 2, %.2f)\nend\n", astrWaiting[i % 5], -99.0 + (i % 60) * 3.3,
           -49.0 + (i / 60) * 0.6);
  }
  return str;
}

struct Level {
  std::unique_ptr<CWorld> pwo;
  std::vector<CMovableModel *> apmm;
  std::vector<CEruptor *> aper;
  std::vector<CDestroyableArchitecture *> apda;
  INDEX ctWarnings = 0;  // what the level file was warned of
};

Level LoadLevel(bool bActive) {
  vl_bench::SetUpEngine();
  _pRecorder->rec_bParticles = FALSE;
  _pRecorder->Clear();
  _pTimer->tm_iTick = 0;
  Level lv;
  lv.pwo = std::make_unique<CWorld>();
  lv.pwo->MakeCurrent();
  ParseLevel_t(*lv.pwo, LevelText(bActive).c_str(), "Levels\\Eruptions.lvl");
  lv.ctWarnings = (INDEX)_pRecorder->rec_astrWarnings.size();
  lv.pwo->ForEachEntity([&](CEntity *pen) {
    if (auto *pmm = dynamic_cast<CMovableModel *>(pen)) lv.apmm.push_back(pmm);
    if (auto *per = dynamic_cast<CEruptor *>(pen)) lv.aper.push_back(per);
    if (auto *pda = dynamic_cast<CDestroyableArchitecture *>(pen)) lv.apda.push_back(pda);
  });
  return lv;
}

// Comets still flying: a spent one lingers out of collision before it goes.
INDEX InFlight(CWorld &wo) {
  INDEX ct = 0;
  wo.ForEachEntity([&](CEntity *pen) {
    ct += dynamic_cast<CProjectile *>(pen) != nullptr && !(pen->GetFlags() & ENF_DELETED) &&
          pen->GetCollisionFlags() != ECF_IMMATERIAL;
  });
  return ct;
}

// One iteration is one tick of the level; with the argument 0 the movers stand and the eruptors wait for
// their environment, for the cost of the level around them.
void BM_TickOf200MoversAnd50Eruptors(benchmark::State &state) {
  const bool bActive = state.range(0) != 0;
  Level lv = LoadLevel(bActive);
  if (lv.ctWarnings != 0) {
    state.SkipWithError(_pRecorder->rec_astrWarnings[0].c_str());
    return;
  }
  if ((INDEX)lv.apmm.size() != ctModels || (INDEX)lv.aper.size() != ctEruptors || (INDEX)lv.apda.size() != ctPillars) {
    state.SkipWithError("the level does not hold its movers, eruptors and pillars");
    return;
  }
  if (bActive) {
    for (CEruptor *per : lv.aper) per->SendEvent(EEnvironmentStart());
  }
  for (INDEX i = 0; i < ctWarmUpTicks; i++) {
    lv.pwo->RunTick();
    _pRecorder->Clear();
  }
  // The movers and pillars by ID, to count the comets' blows that reach them.
  std::vector<BOOL> abStruck;
  const auto Mark = [&](const CEntity *pen) {
    if (abStruck.size() <= pen->en_ulID) abStruck.resize(pen->en_ulID + 1, FALSE);
    abStruck[pen->en_ulID] = TRUE;
  };
  for (const CEntity *pen : lv.apmm) Mark(pen);
  for (const CEntity *pen : lv.apda) Mark(pen);
  double fLaunches = 0, fDamages = 0, fStruck = 0, fCreated = 0, fInFlight = 0, fEntities = 0;
  INDEX iIteration = 0;
  for (auto _ : state) {
    lv.pwo->RunTick();
    state.PauseTiming();
    fLaunches += (double)_pRecorder->rec_alLaunches.size();
    fDamages += (double)_pRecorder->rec_adDamage.size();
    for (const CRecordedDamage &rd : _pRecorder->rec_adDamage) {
      fStruck += rd.slTarget >= 0 && (size_t)rd.slTarget < abStruck.size() && abStruck[(size_t)rd.slTarget];
    }
    fCreated += (double)_pRecorder->rec_aeCreated.size();
    _pRecorder->Clear();
    // Counting walks the whole world: every tenth tick is enough for the averages.
    if (iIteration++ % 10 == 0) {
      fInFlight += (double)InFlight(*lv.pwo);
      fEntities += (double)lv.pwo->EntityCount();
    }
    state.ResumeTiming();
  }
  INDEX ctMoving = 0, ctStanding = 0;
  for (CMovableModel *pmm : lv.apmm) ctMoving += pmm->en_vCurrentTranslationAbsolute.Length() > 1.0f;
  for (CDestroyableArchitecture *pda : lv.apda) ctStanding += !(pda->GetFlags() & ENF_HIDDEN);
  const double fSampled = (double)((iIteration + 9) / 10);
  const auto PerTick = benchmark::Counter::kAvgIterations;
  state.counters["launches"] = benchmark::Counter(fLaunches, PerTick);
  state.counters["damages"] = benchmark::Counter(fDamages, PerTick);
  state.counters["movers_pillars_hit"] = benchmark::Counter(fStruck, PerTick);
  state.counters["created"] = benchmark::Counter(fCreated, PerTick);
  state.counters["comets_flying"] = fSampled > 0 ? fInFlight / fSampled : 0;
  state.counters["entities"] = fSampled > 0 ? fEntities / fSampled : 0;
  state.counters["movers_moving"] = (double)ctMoving;
  state.counters["pillars_standing"] = (double)ctStanding;
  state.SetItemsProcessed(state.iterations() * ctEntities);
  _pRecorder->Clear();
  _pRecorder->rec_bParticles = TRUE;
  lv.pwo.reset();
}
BENCHMARK(BM_TickOf200MoversAnd50Eruptors)->ArgName("active")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
