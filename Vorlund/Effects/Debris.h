#pragma once
// The debris piece's initialisation event.
#include <Vorlund/Effects/BasicEffect.h>

// The trail a piece leaves while it flies.
enum DebrisParticlesType : INDEX {
  DPT_NONE = 0,
  DPT_BLOODTRAIL = 1,
  DPT_SMOKETRAIL = 2,
  DPT_SPARKS = 3,
  DPT_BOMB = 4,
  DPT_AFTERBURNER = 5,
};

class VL_API ESpawnDebris : public TEntityEvent<ESpawnDebris, EVENTCODE(602, 0)> {
public:
  EntityInfoBodyType Eeibt = (EntityInfoBodyType)0;
  CModelData *pmd = nullptr;
  FLOAT fSize = 0.0f;
  CTextureData *ptd = nullptr;
  CTextureData *ptdRefl = nullptr;
  CTextureData *ptdSpec = nullptr;
  CTextureData *ptdBump = nullptr;
  INDEX iModelAnim = 0;
  DebrisParticlesType dptParticles = DPT_NONE;
  BasicEffectType betStain = BEF_NONE;
  COLOR colDebris = 0xFFFFFFFF;
  BOOL bCustomShading = FALSE;
  ANGLE3D aShadingDirection = ANGLE3D(0, 1, 0);
  COLOR colCustomAmbient = 0xFFFFFFFF;
  COLOR colCustomDiffuse = 0xFFFFFFFF;
  BOOL bImmaterialASAP = FALSE;
  FLOAT fDustStretch = 0.0f;
  FLOAT3D vStretch = FLOAT3D(0, 1, 0);
  CEntityPointer penFallFXPapa;
};
