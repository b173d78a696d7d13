// The particles that belong to whoever looks: the growth, rain and snow of the environment particles
// holders chained from the world settings controller, handed to their renderers while the holder's box
// reaches the viewer, and the flame sprites the stream collected while the entities rendered, drawn in
// one batch. The player, its view entity and the cut-scene camera call the pass for their own view only,
// so it runs once per rendered view.
#include <Vorlund/Effects/EnvironmentParticlesHolder.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <algorithm>
#include <vector>

FlameSprite FlameSpriteBuffer[CT_FLAME_SPRITES];
INDEX FlameSpriteCount = 0;

namespace {

using H = CEnvironmentParticlesHolder;

constexpr FLOAT ENV_RANGE_MIN = 0.1f;
constexpr FLOAT ENV_RANGE_MAX = 2.0f;
// A growth holder reaches this far beyond its grown box, so that the growth is planted before it shows.
constexpr FLOAT GROWTH_REACH_MARGIN = 5.0f;
constexpr FLOAT RAIN_GRID_STEP = 1.25f;
constexpr FLOAT SNOW_GRID_STEP = 2.0f;
constexpr INDEX WEATHER_GRID_SIZE = 32;
constexpr INDEX FLAME_FRAME_SIZE = 256;

// The holder's box in the world: its height-map box moved by its position, not turned.
FLOATaabbox3D HolderBox(H &h, FLOAT fRange) {
  const FLOAT3D &v = h.GetPlacement().pl_PositionVector;
  FLOATaabbox3D box(h.m_boxHeightMap.Min() + v, h.m_boxHeightMap.Max() + v);
  if (h.m_eptType == EPTH_GROWTH) box.Expand(fRange * h.m_fGrowthRenderingRadius + GROWTH_REACH_MARGIN);
  return box;
}

void DrawHolder(CEntity *penViewer, H &h) {
  CTextureData *ptd = nullptr;
  FLOATaabbox3D boxMap;
  switch (h.m_eptType) {
    case EPTH_GROWTH:
      h.GetHeightMapData(ptd, boxMap);
      Particles_Growth(penViewer, ptd, boxMap, &h, Particle_GetDrawPortID());
      break;
    // A weather that is off leaves its height map alone.
    case EPTH_RAIN:
      if (const FLOAT f = h.GetRainFactor(); f != 0.0f) {
        h.GetHeightMapData(ptd, boxMap);
        Particles_Rain(penViewer, RAIN_GRID_STEP, WEATHER_GRID_SIZE, f, ptd, boxMap);
      }
      break;
    case EPTH_SNOW:
      if (const FLOAT f = h.GetSnowFactor(); f != 0.0f) {
        h.GetHeightMapData(ptd, boxMap);
        Particles_Snow(penViewer, SNOW_GRID_STEP, WEATHER_GRID_SIZE, f, ptd, boxMap, h.m_tmSnowStart);
      }
      break;
    default: break;
  }
}

// Only the port being rendered loses its growth: another view may still stand inside the holder.
void ReleaseGrowthCache(H &h, INDEX iDrawPortID) {
  h.m_lhCache.remove_if([iDrawPortID](const GrowthCache &gc) { return gc.gc_iDrawPortID == iDrawPortID; });
}

void DrawEnvironment(CEntity *penViewer) {
  CWorldSettingsController *pwsc = GetWSC(penViewer);
  if (pwsc == nullptr) return;
  FLOATaabbox3D boxViewer;
  penViewer->GetBoundingBox(boxViewer);
  const FLOAT fRange = std::clamp(gfx_fEnvParticlesRange, ENV_RANGE_MIN, ENV_RANGE_MAX);
  // A chain is a handful of holders; the list only guards against a level that links them in a ring, and
  // keeps its memory from pass to pass (the pass runs on the rendering thread alone).
  static std::vector<const H *> _aphVisited;
  _aphVisited.clear();
  for (H *ph = vl::OfClass<H>(pwsc->m_penEnvironmentParticles.ep_pen);
       ph != nullptr && std::find(_aphVisited.begin(), _aphVisited.end(), ph) == _aphVisited.end();
       ph = vl::OfClass<H>(ph->m_penNextHolder.ep_pen)) {
    _aphVisited.push_back(ph);
    if (HolderBox(*ph, fRange).HasContactWith(boxViewer)) {
      DrawHolder(penViewer, *ph);
    } else if (ph->m_eptType == EPTH_GROWTH) {
      ReleaseGrowthCache(*ph, Particle_GetDrawPortID());
    }
  }
}

void DrawFlames() {
  if (FlameSpriteCount <= 0) return;
  Particle_PrepareTexture(&texFlameThrower02, PBT_ADDALPHA);
  for (INDEX i = 0; i < FlameSpriteCount; i++) {
    const FlameSprite &fs = FlameSpriteBuffer[i];
    Particle_SetTexturePart(FLAME_FRAME_SIZE, FLAME_FRAME_SIZE, fs.fs_iColumn, fs.fs_iRow);
    Particle_RenderSquare(fs.fs_vPosition, fs.fs_fSize, fs.fs_fAngle, fs.fs_col, 1.0f);
  }
  FlameSpriteCount = 0;
  Particle_Flush();
}

}  // namespace

void Particles_ViewerLocal(CEntity *penView) {
  if (penView != nullptr) DrawEnvironment(penView);
  DrawFlames();
}
