#pragma once
// The blood spray's initialisation event, and its record for damaged bodies to create.
#include <Vorlund/Common/Global.h>

class VL_API ESpawnSpray : public TEntityEvent<ESpawnSpray, EVENTCODE(603, 0)> {
public:
  SprayParticlesType sptType = SPT_NONE;
  FLOAT fDamagePower = 0.0f;
  FLOAT fSizeMultiplier = 0.0f;  // scales the hit body's box into the spray's
  FLOAT3D vDirection = FLOAT3D(0, 1, 0);  // where the spray spills
  CEntityPointer penOwner;  // the body that was hit
  COLOR colLeavesColor = 0xFFFFFFFF;
  FLOAT fLeavesFactor = 0.0f;
  COLOR colSprayColor = 0xFFFFFFFF;
};

// What the spray draws and how long it lasts comes with the effects.
class VL_API CBloodSpray : public CRationalEntity {
  VL_ENTITY_CLASS(CBloodSpray, CRationalEntity, 603)
  VL_MAIN();
};
