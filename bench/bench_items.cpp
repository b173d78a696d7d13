// A level of 500 mixed pick-up items seen by four players at once: each player's render hook renders
// its view, in which every item adjusts its mip factor and shading and draws its particles. The figure
// is the time of one frame of all four views; the counter is the particle squares the frame records.
#include <Engine/Engine.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Player/Player.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The kinds the items come in, as a level names them (the scroll has no "Type").
const struct {
  const char *strClass, *strType;
} _akKinds[] = {
  {"HealthItem", "Pill"},    {"HealthItem", "Small"},           {"HealthItem", "Large"},  {"HealthItem", "Super"},
  {"ArmorItem", "Shard"},    {"ArmorItem", "Medium"},           {"ArmorItem", "Super"},   {"WeaponItem", "Rocket launcher"},
  {"WeaponItem", "Laser"},   {"AmmoItem", "Shells"},            {"AmmoItem", "Rockets"},  {"AmmoItem", "Napalm"},
  {"AmmoPack", "Custom pack"}, {"KeyItem", "Gold cross"},       {"PowerUpItem", "Invulnerability"},
  {"PowerUpItem", "ValkorBomb"}, {"MessageItem", nullptr},
};
constexpr INDEX CT_ITEMS = 500;
constexpr INDEX CT_VIEWS = 4;

// 500 items on a grid of 25 by 20, cycling through the kinds, fSpacing metres apart: at 5 m an arena
// where every item lies within every view's particle distance (128 m), at 20 m a level of 500 by 400 m
// where each view has a few score of items near enough for particles and a few within full trails.
std::string ItemsLevel(FLOAT fSpacing) {
  const FLOAT fX0 = -12.0f * fSpacing, fZ0 = -9.5f * fSpacing;
  std::string str = "vorlund-level 1\nworld \"Items\"\nentity \"Classes\\WorldBase.ecl\"\n  box (" +
                    std::to_string(fX0 - 10) + ", -1, " + std::to_string(fZ0 - 10) + ")-(" + std::to_string(10 - fX0) +
                    ", 0, " + std::to_string(10 - fZ0) + ")\nend\n";
  for (INDEX i = 0; i < CT_ITEMS; i++) {
    const auto &k = _akKinds[i % (sizeof(_akKinds) / sizeof(_akKinds[0]))];
    str += std::string("entity \"Classes\\") + k.strClass + ".ecl\"\n";
    if (k.strType != nullptr) str += std::string("  \"Type\" = \"") + k.strType + "\"\n";
    str += "  at (" + std::to_string(fX0 + (FLOAT)(i % 25) * fSpacing) + ", 0, " +
           std::to_string(fZ0 + (FLOAT)(i / 25) * fSpacing) + ")\nend\n";
  }
  return str;
}

// Items fSpacing metres apart (range 0); with the list of particle calls kept (as the tests keep it,
// every call an allocated record) or only counted, as a renderer that just draws them (range 1).
void BM_ItemHooksInFourPlayerViews(benchmark::State &state) {
  const FLOAT fSpacing = (FLOAT)state.range(0);
  const BOOL bListed = state.range(1) != 0;
  _pClassLibrary->cl_strLibraryDir = VL_BIN_DIR;
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  _pRecorder->rec_bEvents = FALSE;
  _pNetwork->ClearSessionProperties();
  _pNetwork->SetSessionINDEX(SP_DIFFICULTY, 1);
  _pNetwork->SetSessionINDEX(SP_ALLOW_HEALTH, 1);
  _pNetwork->SetSessionINDEX(SP_ALLOW_ARMOR, 1);
  _pNetwork->SetSessionFLOAT(SP_AMMO_QUANTITY, 1.0f);
  _pNetwork->SetSessionINDEX(SP_HEALTH_ARMOR_STAYS, 1);
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  ParseLevel_t(*pwo, ItemsLevel(fSpacing).c_str(), "Levels\\Items.lvl");
  // Four players spread over the floor, looking different ways.
  std::vector<CPlayer *> appl;
  for (INDEX i = 0; i < CT_VIEWS; i++) {
    CPlayerCharacter pc;
    pc.pc_strName = "Player";
    pc.pc_aubGUID[0] = UBYTE(i + 1);
    const FLOAT fAt = fSpacing * (-6.0f + 4.0f * (FLOAT)i);
    const CPlacement3D pl(FLOAT3D(fAt + 1.0f, 0, 0.5f * fAt + 1.0f), ANGLE3D(90.0f * (FLOAT)i, 0, 0));
    appl.push_back(static_cast<CPlayer *>(_pNetwork->JoinPlayer_t(i, pc, pl, TRUE)));
  }
  pwo->RunTicks(10);
  for (CPlayer *ppl : appl) {
    if (!(ppl->m_ulPlayerFlags & PLF_INITIALIZED)) state.SkipWithError("a player did not start up");
  }
  // Some items are taken already by one player or another, so both ways of the hooks run.
  INDEX iItem = 0;
  pwo->ForEachEntity([&](CEntity *pen) {
    if (pen->IsDerivedFromClass(vl::names::Item) && (iItem++ % 5) == 0) {
      pen->PropertyValue<INDEX>(pen->PropertyForID((800 << 8) + 15)) = 1 << (iItem % CT_VIEWS);
    }
  });
  if (iItem != CT_ITEMS) state.SkipWithError("not every item took part");
  _pTimer->tm_fLerpFactor = 0.5f;
  CDrawPort dp(640, 480);
  _pRecorder->Clear();
  _pRecorder->rec_bParticles = bListed;
  SQUAD ctSquares = 0;
  for (auto _ : state) {
    for (CPlayer *ppl : appl) ppl->RenderGameView(&dp, nullptr);
    state.PauseTiming();
    ctSquares += _pRecorder->rec_ctParticlePrimitives;
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  _pRecorder->rec_bParticles = TRUE;
  state.counters["squares"] = benchmark::Counter((double)ctSquares / (double)state.iterations());
  state.counters["items"] = CT_ITEMS;
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  pwo.reset();
  _pClassLibrary->ReleaseClasses();
}
BENCHMARK(BM_ItemHooksInFourPlayerViews)
    ->ArgNames({"spacing", "listed"})
    ->Args({5, 0})
    ->Args({20, 0})
    ->Args({5, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
