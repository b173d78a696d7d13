#pragma once
// What the turd and the Jex ball share once launched: how the engine moves them and how much they take.
#include <Vorlund/Common/Global.h>

namespace vl {
// No push of its own, a slow stop, soft bounces, hardly hurt by what it hits, and all but unbreakable.
inline void SetSplatMotion(CMovableModelEntity &en) {
  en.en_fAcceleration = 0.0f;
  en.en_fDeceleration = 5.0f;
  en.en_fBounceDampParallel = 0.75f;
  en.en_fBounceDampNormal = 0.5f;
  en.en_fCollisionSpeedLimit = 40.0f;
  en.en_fCollisionDamageFactor = 10.0f;
  en.SetHealth(50000.0f);
}
}  // namespace vl
