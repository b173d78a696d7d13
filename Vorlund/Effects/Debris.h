#pragma once
// A piece of a body blown apart. Its initialisation event is in Common/SpawnEvents.h, where the debris
// spawners find it.
#include <Vorlund/Common/SpawnEvents.h>

// The debris as its spawners see it: what it looks like, its trail, stains and fade come with the effects.
class VL_API CDebris : public CMovableModelEntity {
  VL_ENTITY_CLASS(CDebris, CMovableModelEntity, 602)
  VL_MAIN();
  VL_STATE(WaitToFade, 1);
};
