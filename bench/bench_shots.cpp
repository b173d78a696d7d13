// The shots of many players at once: a tick of a level of about a thousand brush polygons where sixteen
// players hold minigun fire, a bullet each a tick through shoot-through panes, and the same with half of
// them holding flamer fire, their streams of flames alive; one double-shotgun volley of fourteen pellets
// in a level of ten thousand polygons with a few or many shoot-through panes in the pellets' way; and the
// mark one bullet hit leaves. The world ticks between the shots, so the marks live and go as in play.
#include "BenchLevel.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Thin panes that bullets go through, a brush of their own: across x (at x values), or across z.
void AddPanes(CWorld &wo, INDEX ctPanes, FLOAT fFrom, FLOAT fStep, BOOL bAcrossZ = FALSE) {
  std::vector<std::pair<FLOATaabbox3D, ULONG>> aBoxes;
  for (INDEX i = 0; i < ctPanes; i++) {
    const FLOAT f = fFrom + fStep * (FLOAT)i;
    const FLOATaabbox3D box = bAcrossZ ? FLOATaabbox3D(FLOAT3D(-100, 0, f), FLOAT3D(100, 10, f + 0.05f))
                                       : FLOATaabbox3D(FLOAT3D(f, 0, -50), FLOAT3D(f + 0.05f, 10, 50));
    aBoxes.push_back({box, BPOF_SHOOTTHRU});
  }
  vl_bench::AddBoxBrush(wo, aBoxes);
}

// Players at the placements given, with the weapon in hand; with no start marker a player starts at the
// origin, so each is put in its place once it stands.
std::vector<CPlayer *> JoinShooters(CWorld &wo, const std::vector<WeaponType> &awt, const std::vector<CPlacement3D> &apl) {
  std::vector<CPlayer *> appl;
  for (size_t i = 0; i < awt.size(); i++) {
    CPlayerCharacter pc;
    pc.pc_strName = "Shooter";
    pc.pc_aubGUID[0] = UBYTE(i + 1);
    appl.push_back(static_cast<CPlayer *>(_pNetwork->JoinPlayer_t((INDEX)i, pc, apl[i])));
  }
  wo.RunTicks(5);
  for (size_t i = 0; i < awt.size(); i++) {
    appl[i]->Teleport(apl[i], FALSE);
    CPlayerWeapons *ppw = appl[i]->GetPlayerWeapons();
    ppw->m_iAvailableWeapons = (INDEX)WEAPONS_ALL;
    ppw->m_iCurrentWeapon = ppw->m_iWantedWeapon = awt[i];
    ppw->SetCurrentWeaponModel();
  }
  wo.RunTicks(2);
  return appl;
}

void HoldFire(INDEX ctPlayers) {
  CPlayerAction pa;
  pa.pa_ulButtons = BUTTON_FIRE;
  for (INDEX i = 0; i < ctPlayers; i++) _pNetwork->SetPlayerAction(i, pa);
}

// arg 0: flamers among the sixteen (the others hold the minigun).
void BM_TickOfSixteenShootingPlayers(benchmark::State &state) {
  vl_bench::SetUpEngine();
  _pNetwork->SetSessionINDEX(SP_INFINITE_AMMO, 1);
  auto pwo = vl_bench::MakeBoxFloor();
  pwo->GetTables().wt_actContents[0].ct_ulFlags = CTF_OPENAIR | CTF_BREATHABLE;
  // In a row along x at the north wall, all looking south along -z over the floor; the panes lie beyond
  // the flames' reach, so that the streams live their whole length.
  AddPanes(*pwo, 8, -45, 6, TRUE);
  std::vector<WeaponType> awt;
  const INDEX ctFlamers = (INDEX)state.range(0);
  for (INDEX i = 0; i < 16; i++) awt.push_back(i % 2 == 1 && i / 2 < ctFlamers ? WEAPON_FLAMER : WEAPON_MINIGUN);
  std::vector<CPlacement3D> apl;
  for (INDEX i = 0; i < 16; i++) apl.push_back(CPlacement3D(FLOAT3D(-90.0f + 12.0f * (FLOAT)i, 0, 45), ANGLE3D(0, 0, 0)));
  std::vector<CPlayer *> appl = JoinShooters(*pwo, awt, apl);
  for (CPlayer *ppl : appl) {
    CPlayerWeapons *ppw = ppl->GetPlayerWeapons();
    ppw->m_iBullets = ppw->m_iNapalm = 100000;
  }
  HoldFire(16);
  // The barrels at speed, the flame streams grown to their length, and the marks of the first hits gone
  // (a mark lives four seconds), so every tick timed meets as many marks as play does.
  pwo->RunTicks(100);
  _pRecorder->Clear();
  INDEX ctFlames = 0;
  pwo->ForEachEntity([&](CEntity *pen) { ctFlames += pen->IsOfClass(vl::names::Projectile) ? 1 : 0; });
  size_t ctBullets = 0;
  for (auto _ : state) {
    pwo->RunTick();
    state.PauseTiming();
    for (const CRecordedEntity &re : _pRecorder->rec_aeCreated) ctBullets += re.strClass == CTString("CBullet") ? 1 : 0;
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  state.counters["bullets/tick"] = (double)ctBullets / (double)state.iterations();
  state.counters["flames"] = (double)ctFlames;
  state.counters["polygons"] = 6.0 * (204 + 8);
  for (INDEX i = 0; i < 16; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  _pNetwork->SetSessionINDEX(SP_INFINITE_AMMO, 0);
  _pRecorder->Clear();
}
BENCHMARK(BM_TickOfSixteenShootingPlayers)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// The double shotgun's pattern, in view units.
const FLOAT _afDoubleShotgun[14][2] = {
  {-0.3f, 0.15f}, {0.0f, 0.15f}, {0.3f, 0.15f}, {-0.4f, 0.05f}, {-0.1f, 0.05f}, {0.1f, 0.05f}, {0.4f, 0.05f},
  {-0.3f, -0.05f}, {0.0f, -0.05f}, {0.3f, -0.05f}, {-0.4f, -0.15f}, {-0.1f, -0.15f}, {0.1f, -0.15f}, {0.4f, -0.15f},
};

// 1,600 boxes of 6 faces at three heights, and panes across the pellets' way, 9.5 m apart.
std::unique_ptr<CWorld> MakeTenThousandPolygons(INDEX ctPanes) {
  auto pwo = std::make_unique<CWorld>();
  pwo->MakeCurrent();
  std::vector<std::pair<FLOATaabbox3D, ULONG>> aBoxes;
  for (INDEX x = 0; x < 40; x++) {
    for (INDEX z = 0; z < 40; z++) {
      const FLOAT3D v0(-200.0f + x * 10.0f, -1.0f - (FLOAT)((x + z) % 3), -200.0f + z * 10.0f);
      aBoxes.push_back({FLOATaabbox3D(v0, v0 + FLOAT3D(10, 1, 10)), 0});
    }
  }
  vl_bench::AddBoxBrush(*pwo, aBoxes);
  AddPanes(*pwo, ctPanes, -190, 9.5f);
  return pwo;
}

// arg 0: panes; with 40 every pellet makes all its ten casts.
void BM_DoubleShotgunVolley(benchmark::State &state) {
  vl_bench::SetUpEngine();
  auto pwo = MakeTenThousandPolygons((INDEX)state.range(0));
  // At the west end, looking east along +x through the panes.
  std::vector<CPlayer *> appl = JoinShooters(*pwo, {WEAPON_DOUBLESHOTGUN}, {CPlacement3D(FLOAT3D(-195, 0, 0), ANGLE3D(-90, 0, 0))});
  CPlayerWeapons *ppw = appl[0]->GetPlayerWeapons();
  // The world goes on for a second and a half between two volleys, so the marks of earlier volleys live
  // out their lives and go as in play, and every repetition meets the same few of them.
  constexpr INDEX TICKS_BETWEEN_VOLLEYS = 30;
  auto Volley = [&]() { ppw->FireBullets(0, 0, 500, 10, 14, _afDoubleShotgun, 0.3f, 0.03f); };
  for (INDEX i = 0; i < 5; i++) {
    Volley();
    pwo->RunTicks(TICKS_BETWEEN_VOLLEYS);
  }
  _pRecorder->Clear();
  INDEX ctMarks = 0;
  pwo->ForEachEntity([&](CEntity *pen) { ctMarks += pen->IsOfClass(vl::names::BasicEffect) ? 1 : 0; });
  for (auto _ : state) {
    Volley();
    state.PauseTiming();
    pwo->RunTicks(TICKS_BETWEEN_VOLLEYS);
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  state.counters["marks"] = (double)ctMarks;
  state.counters["polygons"] = 6.0 * (1600 + (double)state.range(0));
  _pNetwork->SetPlayerEntity(0, nullptr);
  _pRecorder->Clear();
}
BENCHMARK(BM_DoubleShotgunVolley)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// One bullet hit's mark: the effect entity made and its stain fitted to the floor, at spots spread over the
// boxed floor. The world ticks after every sixteen hits, as with sixteen miniguns firing, so the marks live
// and go as in play (about 1,300 of them at once, all on the floor's brush).
void BM_BulletHitEffect(benchmark::State &state) {
  constexpr INDEX HITS_PER_TICK = 16;
  vl_bench::SetUpEngine();
  auto pwo = vl_bench::MakeBoxFloor();
  CEntity *penSpawner = pwo->CreateEntity(CPlacement3D(FLOAT3D(0, 2, 0), ANGLE3D(0, 0, 0)), &CEntity_DLLClass);
  penSpawner->InitAsVoid();
  const FLOAT3D vNormal(0, 1, 0);
  const FLOAT3D vDirection = FLOAT3D(0.3f, -1.0f, 0.2f).SafeNormalize();
  // Five seconds of fire before the timing, so the marks of the first ticks have gone.
  INDEX iHit = 0;
  auto Hit = [&]() {
    // Spots 0.37 m apart in a 74 x 37 m patch, never two on one spot in a row.
    const INDEX i = iHit++ % 20000;
    const FLOAT3D vHit(-37.0f + 0.37f * (FLOAT)(i % 200), 0, -18.5f + 0.37f * (FLOAT)(i / 200));
    SpawnBulletHitEffect(penSpawner, BHT_BRUSH_STONE, TRUE, vNormal, vHit, vDirection, FLOAT3D(0, 0, 0));
  };
  for (INDEX iTick = 0; iTick < 100; iTick++) {
    for (INDEX i = 0; i < HITS_PER_TICK; i++) Hit();
    pwo->RunTick();
    _pRecorder->Clear();
  }
  INDEX ctMarks = 0;
  pwo->ForEachEntity([&](CEntity *pen) { ctMarks += pen->IsOfClass(vl::names::BasicEffect) ? 1 : 0; });
  INDEX ctSinceTick = 0;
  for (auto _ : state) {
    Hit();
    if (++ctSinceTick < HITS_PER_TICK) continue;
    ctSinceTick = 0;
    state.PauseTiming();
    pwo->RunTick();
    _pRecorder->Clear();
    state.ResumeTiming();
  }
  state.counters["marks"] = (double)ctMarks;
  _pRecorder->Clear();
}
BENCHMARK(BM_BulletHitEffect)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace
