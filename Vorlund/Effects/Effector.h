#pragma once
// A short-lived, timed set-piece effect: the collapse of an obelisk or pylon, a boss's hit on the ground,
// lightnings, flares, a ring, models fading. Code makes it on demand and starts it with ESpawnEffector.
#include <Vorlund/Common/Global.h>

enum EffectorEffectType : INDEX {
  ET_NONE = 0,
  ET_DESTROY_OBELISK = 1,
  ET_DESTROY_PYLON = 2,
  ET_HIT_GROUND = 3,
  ET_LIGHTNING = 4,
  ET_SIZING_BIG_BLUE_FLARE = 5,
  ET_SIZING_RING_FLARE = 6,
  ET_MOVING_RING = 7,
  ET_PORTAL_LIGHTNING = 8,
  ET_MORPH_MODELS = 9,
  ET_DISAPPEAR_MODEL = 10,
  ET_APPEAR_MODEL = 11,
  ET_DISAPPEAR_MODEL_NOW = 12,
  ET_APPEAR_MODEL_NOW = 13,
};
VL_DECLARE_ENUM(EffectorEffectType);

// Which effect, its two points, how long it runs, and what the model effects work on.
class VL_API ESpawnEffector : public TEntityEvent<ESpawnEffector, EVENTCODE(608, 0)> {
public:
  EffectorEffectType eetType = ET_NONE;
  FLOAT3D vDamageDir = FLOAT3D(0, 1, 0);
  FLOAT3D vDestination = FLOAT3D(0, 1, 0);
  FLOAT tmLifeTime = 0.0f;
  FLOAT fSize = 0.0f;
  INDEX ctCount = 0;
  CEntityPointer penModel;
  CEntityPointer penModel2;
};

// The effector as its spawners see it: what it draws comes with the effects.
class VL_API CEffector : public CMovableModelEntity {
  VL_ENTITY_CLASS(CEffector, CMovableModelEntity, 608)
  VL_MAIN();
  VL_STATE(WaitForLifeTime, 1);
};
