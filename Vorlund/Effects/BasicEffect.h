#pragma once
// The basic effect's initialisation event and the kinds of effect other classes ask it for.
#include <Vorlund/Common/Global.h>

enum BasicEffectType : INDEX {
  BEF_NONE = 0,
  BEF_BLOODSPILL = 10,
  BEF_BLOODSTAIN = 11,
  BEF_TELEPORT = 17,
  BEF_BLOODSTAINGROW = 19,
  BEF_BULLETSTAINSTONE = 30,
  BEF_BULLETSTAINSAND = 31,
  BEF_BULLETSTAINWATER = 32,
  BEF_BULLETSTAINUNDERWATER = 33,
  BEF_BULLETSTAINSTONENOSOUND = 34,
  BEF_BULLETSTAINSANDNOSOUND = 35,
  BEF_BULLETSTAINWATERNOSOUND = 36,
  BEF_BULLETSTAINUNDERWATERNOSOUND = 37,
  BEF_BULLETSTAINREDSAND = 38,
  BEF_BULLETSTAINREDSANDNOSOUND = 39,
  BEF_BULLETSTAINGRASS = 42,
  BEF_BULLETSTAINWOOD = 43,
  BEF_BULLETSTAINGRASSNOSOUND = 44,
  BEF_BULLETSTAINWOODNOSOUND = 45,
  BEF_BULLETSTAINSNOW = 54,
  BEF_BULLETSTAINSNOWNOSOUND = 55,
};

class VL_API ESpawnEffect : public TEntityEvent<ESpawnEffect, EVENTCODE(601, 0)> {
public:
  BasicEffectType betType = BEF_NONE;
  FLOAT3D vNormal = FLOAT3D(0, 1, 0);
  FLOAT3D vDirection = FLOAT3D(0, 1, 0);
  FLOAT3D vStretch = FLOAT3D(0, 1, 0);
  COLOR colMuliplier = 0xFFFFFFFF;
};

// The basic effect as its spawners see it; what each kind shows comes with the effects themselves.
class VL_API CBasicEffect : public CRationalEntity {
  VL_ENTITY_CLASS(CBasicEffect, CRationalEntity, 601)
  VL_MAIN();
};
