#pragma once
// The level designer's placed model: a model file with its four textures and attachments, a stretch with
// an optional random part, its animations, collision, shadows and custom shading, a fade with distance, a
// per-player visibility mask and, with a model destruction linked, damage and destruction. The switch and
// the eruptor build on it: SetupModel, GetDestructionEntity and the destruction state are theirs too.
#include <Vorlund/Common/Global.h>

class CModelDestruction;

enum ShadowType : INDEX {
  ST_NONE = 0,
  ST_CLUSTER = 1,
  ST_POLYGONAL = 2,
};
VL_DECLARE_ENUM(ShadowType);

enum CustomShadingType : INDEX {
  CST_NONE = 0,
  CST_FULL_CUSTOMIZED = 1,
  CST_CONSTANT_SHADING = 2,
};
VL_DECLARE_ENUM(CustomShadingType);

class VL_API CModelHolder2 : public CRationalEntity {
  VL_ENTITY_CLASS(CModelHolder2, CRationalEntity, 210)
  static constexpr SLONG CLASS_BLOODSPRAY = (210 << 8) + 1;
  // A chainsaw cut goes on into replacements of replacements at most this many times.
  static constexpr INDEX MAX_CUT_GENERATIONS = 8;

  CTFileName m_fnModel;
  CTFileName m_fnmTexture;
  CTFileName m_fnmReflection;
  CTFileName m_fnmSpecular;
  CTFileName m_fnmBump;
  FLOAT m_fStretchAll;
  FLOAT m_fStretchX;
  FLOAT m_fStretchY;
  FLOAT m_fStretchZ;
  CTString m_strName;
  CTString m_strDescription;
  BOOL m_bColliding;
  INDEX m_iModelAnimation;
  INDEX m_iTextureAnimation;
  ShadowType m_stClusterShadows;
  BOOL m_bBackground;
  BOOL m_bTargetable;
  CustomShadingType m_cstCustomShading;
  ANGLE3D m_aShadingDirection;
  COLOR m_colLight;
  COLOR m_colAmbient;
  CTFileName m_fnmLightAnimation;
  INDEX m_iLightAnimation;
  CAnimObject m_aoLightAnimation;
  BOOL m_bAttachments;
  BOOL m_bActive;
  FLOAT m_fMipAdd;
  FLOAT m_fMipMul;
  FLOAT m_fMipFadeDist;  // fade start, in mip units
  FLOAT m_fMipFadeLen;   // fade length, in mip units
  FLOAT m_rMipFadeDistMetric;
  FLOAT m_fMipFadeLenMetric;
  BOOL m_bRandomStretch;
  FLOAT m_fStretchRndX;
  FLOAT m_fStretchRndY;
  FLOAT m_fStretchRndZ;
  FLOAT m_fStretchRndAll;
  FLOAT3D m_fStretchRandom;  // the rolled factors, saved so a roll stays
  CEntityPointer m_penDestruction;
  FLOAT3D m_vDamage;         // kicks of the hits less than three ticks apart
  FLOAT m_tmLastDamage;
  CEntityPointer m_penDestroyTarget;
  CEntityPointer m_penLastDamager;
  FLOAT m_tmSpraySpawned;
  FLOAT m_fSprayDamage;      // since the last spray
  CEntityPointer m_penSpray;
  FLOAT m_fMaxDamageAmmount; // the largest single hit since the last spray
  FLOAT m_fClassificationStretch;
  COLOR m_colBurning;        // the damage tint
  INDEX m_dmtLastDamageType;
  FLOAT m_fChainSawCutDamage;
  INDEX m_iFirstRandomAnimation;
  FLOAT m_fMaxTessellationLevel;
  CEntityPointer m_penHidden;  // kept and released, read by nothing
  INDEX m_iVisibleMask;
  INDEX m_iCutGeneration;    // how many replacements a chainsaw cut went through to reach this one

  // The model file of the last set-up, not saved: after a load the first set-up only remembers it.
  CTFileName m_fnmLastModel;

  void SetupModel();
  // Clamps the stretch, rolls the random part once when asked, and stretches the model.
  void ApplyStretch();
  CModelDestruction *GetDestructionEntity() const;
  // FALSE for a death by the kicks that kicks of the same step cancelled again; any other death stands.
  BOOL DeathStands(const EDeath &eDeath) const;

  void Precache() override;
  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override { return m_strDescription; }
  BOOL IsTargetable() const override { return m_bTargetable; }
  FLOAT3D GetClassificationBoxStretch() override;
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void AdjustMipFactor(FLOAT &fMipFactor) override;
  void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) override;
  FLOAT GetMaxTessellationLevel() override { return m_fMaxTessellationLevel; }
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  void *GetEntityInfo() override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;

  VL_MAIN();
  VL_STATE(EventLoop, 1);  // waits for ever, takes every event
  VL_STATE(Die, 0);        // the destruction, entered on EDeath (also from the switch's loop)
  VL_STATE(AfterLoop, 2);  // never entered: the loop never ends

private:
  // Set-up steps and damage helpers (ModelHolder2.cpp, ModelHolder2Damage.cpp).
  void LoadTextures();
  void LoadLightAnimation();
  void PrecomputeFade();
  void SpawnSpray(FLOAT fScaled, const FLOAT3D &vHitPoint, const FLOAT3D &vDirection);
  void SendToChildren(const CEntityEvent &ee);
  void PutReplacement(CModelDestruction &md);
};
