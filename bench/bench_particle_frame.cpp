// One frame of a busy fight as one player sees it: 1,000 basic effects 5 to 60 m in front of the player,
// one in ten an explosion's debris, the rest the smoke of explosions, dust falls and bullet stains with
// their spray, all started half a second before the frame. One RenderGameView with the HUD off and the
// recorder's particle and draw lists off, as a game's frame draws: only the counts go on. Reported per
// frame beside the time: the particle primitives drawn.
#include "ViewFrameBench.h"
#include <Vorlund/Effects/BasicEffect.h>

namespace {

constexpr INDEX CT_EFFECTS = 1000;

BasicEffectType KindOf(INDEX i) {
  if (i % 10 == 0) return BEF_EXPLOSION_DEBRIS;
  switch (i % 3) {
    case 0: return BEF_EXPLOSION_SMOKE;
    case 1: return BEF_DUSTFALL;
    default: return BEF_BULLETSTAINSTONE;
  }
}

// Stains lie on the floor, the rest stand a little above it.
CEntity *PlaceEffect(CWorld &wo, const FLOAT3D &vOnFloor, INDEX i) {
  const BasicEffectType bet = KindOf(i);
  const BOOL bStain = bet == BEF_BULLETSTAINSTONE;
  const CPlacement3D pl(vOnFloor + FLOAT3D(0, bStain ? 0.0f : 1.0f, 0), ANGLE3D(0, 0, 0));
  CEntity *pen = wo.CreateEntity_t(pl, CTFileName("Classes\\BasicEffect.ecl"));
  ESpawnEffect e;
  e.betType = bet;
  e.vNormal = FLOAT3D(0, 1, 0);
  e.vDirection = FLOAT3D(0, 0, -1);
  // A bullet stain's stretch is its spray's direction; the others' their size.
  e.vStretch = bStain ? FLOAT3D(0, 1, 0) : FLOAT3D(1, 1, 1);
  pen->Initialize(e);
  return pen;
}

// Half a second on: the debris flies, the smoke rises, the stains spray.
void BM_ParticleFrame(benchmark::State &state) { vl_bench::RunViewFrame(state, CT_EFFECTS, 10, &PlaceEffect); }
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
