#pragma once
// The player watcher: tells its owner when the nearest live, visible player comes within a distance, and
// its far target (or its owner) when none is left within it. Environment scenery makes one of its own.
#include <Vorlund/Enemies/Framework/WatchDistance.h>

class VL_API CWatchPlayers : public CRationalEntity {
  VL_ENTITY_CLASS(CWatchPlayers, CRationalEntity, 702)
  static constexpr SLONG MODEL_WATCHER = 0x2BE01;
  static constexpr SLONG TEXTURE_WATCHER = 0x2BE02;
  VL_DISTANCE_WATCHER_MEMBERS();
};
