#pragma once
// The enemy watcher: as the player watcher, for the nearest enemy of the world, alive or dead.
#include <Vorlund/Enemies/Framework/WatchDistance.h>

class VL_API CWatchEnemies : public CRationalEntity {
  VL_ENTITY_CLASS(CWatchEnemies, CRationalEntity, 21702)
  static constexpr SLONG MODEL_WATCHER = 0x54C601;
  static constexpr SLONG TEXTURE_WATCHER = 0x54C602;
  VL_DISTANCE_WATCHER_MEMBERS();
  // Levels set it and saves keep it; nothing reads it. Its ID is that of "Far Target": the two are told
  // apart by their kinds.
  BOOL m_bUseKingPinRange;
};
