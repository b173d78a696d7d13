#pragma once
// The sound library. Nothing is heard: every listener handed to it is recorded in rec_alListens.
#include <Engine/Entities/Assets.h>

class ENGINE_API CSoundLibrary {
public:
  // Where sound is heard from this frame: position, rotation, speed, volume, filter, the listening
  // entity and the environment type and size. Recorded with the tick.
  void Listen(CSoundListener &sl);
};
ENGINE_API extern CSoundLibrary *_pSound;
