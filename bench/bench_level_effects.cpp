// One frame of a level's set pieces as one player sees it: 1,000 entities drawing particles 5 to 60 m in
// front of the player, half of them particles holders of all nineteen types in turn, each switched on a
// second before the frame a little above the floor, half effectors of the four kinds that draw without a
// model of their own (the obelisk's and the pylon's collapse, the ground hit, the rays) in turn. One RenderGameView with the HUD off and the recorder's particle and
// draw lists off, as a game's frame draws: only the counts go on. Reported per frame beside the time: the
// particle primitives drawn.
#include "ViewFrameBench.h"
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/Effects/ParticlesHolder.h>

namespace {

constexpr INDEX CT_ENTITIES = 1000;
constexpr INDEX CT_TRAIL = 15;  // the positions the smoke and blood holders' trails follow

// A holder of the i-th type in turn, switched on now, with a path behind it for the trails.
CEntity *PlaceHolder(CWorld &wo, const FLOAT3D &vOnFloor, INDEX i) {
  const CPlacement3D pl(vOnFloor + FLOAT3D(0, 1.0f, 0), ANGLE3D(0, 0, 0));
  auto *ph = static_cast<CParticlesHolder *>(wo.CreateEntity_t(pl, CTFileName("Classes\\ParticlesHolder.ecl")));
  ph->m_phtType = (ParticlesHolderType)(PHT_SPIRAL + i % PHT_COLLECT_ENERGY);
  ph->m_bActive = FALSE;
  ph->Initialize();
  ph->SendEvent(EActivate());
  CLastPositions &lp = *ph->GetLastPositions(CT_TRAIL);
  for (INDEX iPos = 0; iPos < CT_TRAIL; iPos++) lp.AddPosition(pl.pl_PositionVector + FLOAT3D(0, 0.2f * iPos, 0));
  return ph;
}

constexpr EffectorEffectType AEET_DRAWING[] = {ET_DESTROY_OBELISK, ET_DESTROY_PYLON, ET_HIT_GROUND, ET_LIGHTNING};
constexpr INDEX CT_DRAWING = sizeof(AEET_DRAWING) / sizeof(AEET_DRAWING[0]);

// An effector of the i-th drawing kind in turn, lasting well past the frame, its rays going 10 m up.
CEntity *PlaceEffector(CWorld &wo, const FLOAT3D &vOnFloor, INDEX i) {
  CEntity *pen = wo.CreateEntity_t(CPlacement3D(vOnFloor, ANGLE3D(0, 0, 0)), CTFileName("Classes\\Effector.ecl"));
  ESpawnEffector e;
  e.eetType = AEET_DRAWING[i % CT_DRAWING];
  e.tmLifeTime = 10.0f;
  e.vDestination = vOnFloor + FLOAT3D(0, 10, 0);
  e.fSize = 1.0f;
  e.ctCount = 8;
  pen->Initialize(e);
  return pen;
}

CEntity *PlaceHolderOrEffector(CWorld &wo, const FLOAT3D &vOnFloor, INDEX i) {
  return i % 2 == 0 ? PlaceHolder(wo, vOnFloor, i / 2) : PlaceEffector(wo, vOnFloor, i / 2);
}

// A second on: the flows and the rising particles have faded in, the energy collects.
void BM_LevelEffectsFrame(benchmark::State &state) { vl_bench::RunViewFrame(state, CT_ENTITIES, 20, &PlaceHolderOrEffector); }
BENCHMARK(BM_LevelEffectsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
