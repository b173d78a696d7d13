#pragma once
// The basic effect. Its initialisation event and its kinds are in Common/SpawnEvents.h, where those
// who spawn it find them.
#include <Vorlund/Common/SpawnEvents.h>

// The basic effect as its spawners see it; what each kind shows comes with the effects themselves.
class VL_API CBasicEffect : public CRationalEntity {
  VL_ENTITY_CLASS(CBasicEffect, CRationalEntity, 601)
  VL_MAIN();
};
