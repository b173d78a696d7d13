#pragma once
// The spray of a hit: an invisible entity that draws for four seconds what the hit body spills (blood,
// bones, stones, sparks, leaves...), sized by the body's box and falling along the body's gravity. Damage
// handlers create it at the hit point and start it with ESpawnSpray; it needs an owner with a model.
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

// What a spray type draws, in its order: the damage renderers' metal and smoke first, the spray of a kind
// at a share of the gravity and the power in a colour, smoke after it, sparks, the leaves last.
enum SprayColour : INDEX { SC_SPRAY, SC_WHITE, SC_LEAVES_TIMES_SPRAY };
struct SprayDraw {
  SprayParticlesType sd_sptType;
  BOOL sd_bMetalAndSmoke = FALSE;       // before the spray
  SprayParticlesType sd_sptSpray = SPT_NONE;  // the kind the spray draws; none draws no spray
  FLOAT sd_fGravityDivisor = 1;
  FLOAT sd_fPowerDivisor = 1;
  SprayColour sd_scColour = SC_SPRAY;
  BOOL sd_bSmokeAfter = FALSE;
  BOOL sd_bSparks = FALSE;
  BOOL sd_bLeaves = FALSE;
};
// The row of a type; none for 0 and the numbers that are no type.
VL_API const SprayDraw *FindSprayDraw(SprayParticlesType spt);
// Every row, for the tests' tables.
VL_API const SprayDraw *SprayDraws(INDEX &ct);

class VL_API CBloodSpray : public CRationalEntity {
  VL_ENTITY_CLASS(CBloodSpray, CRationalEntity, 603)
  enum : SLONG {
    MODEL_MARKER = (603 << 8) + 0x01,
    TEXTURE_MARKER = (603 << 8) + 0x02,
  };

  SprayParticlesType m_sptType;
  FLOAT m_tmSpawn;
  FLOAT3D m_vDirection;       // where it spills
  CEntityPointer m_penOwner;  // held so that the leaves still find the body while the spray lasts
  FLOAT m_fDamagePower;
  FLOATaabbox3D m_boxSizedOwner;     // the owner's box scaled by the event's size factor
  FLOAT3D m_vGDir;
  FLOAT m_fGA;
  FLOAT m_fLeavesFactor;
  COLOR m_colLeavesColor;
  FLOATaabbox3D m_boxOriginalOwner;  // the owner's box as it is, for the leaves
  COLOR m_colSprayColor;
  CEntityPointer m_penPrediction;

  void RenderParticles() override;
  CEntity *GetPredictionPair() override { return m_penPrediction.ep_pen; }
  void SetPredictionPair(CEntity *penPair) override { m_penPrediction = penPair; }

  // Its boxes and gravity from the owner, once at the start.
  void TakeOwnerBoxes(CEntity &enOwner, FLOAT fSizeMultiplier);
  void TakeOwnerGravity(CEntity &enOwner);

  VL_MAIN();
  VL_STATE(WaitLife, 0x01);  // takes nothing but its timer
  VL_STATE(LifeOver, 0x02);
};
