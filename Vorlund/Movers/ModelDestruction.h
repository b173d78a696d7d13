#pragma once
// How a model holder breaks: the health it takes, its body type and sprays, the debris and dust it bursts
// into, sound holders to start where it broke, and up to five replacement models of which one takes its
// place. One destruction serves every holder that links it; it only shows an editor model itself.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/World/Light.h>

class CModelHolder2;

enum DestructionDebrisType : INDEX {
  DDT_STONE = 1,
  DDT_WOOD = 2,
  DDT_PALM = 3,
  DDT_CHILDREN_CUSTOM = 4,
};
VL_DECLARE_ENUM(DestructionDebrisType);

class VL_API CModelDestruction : public CEntity {
  VL_ENTITY_CLASS(CModelDestruction, CEntity, 217)
  static constexpr SLONG MODEL_MODELDESTRUCTION = (217 << 8) + 1;
  static constexpr SLONG TEXTURE_MODELDESTRUCTION = (217 << 8) + 2;
  static constexpr SLONG CLASS_BASIC_EFFECT = (217 << 8) + 3;
  static constexpr SLONG MODEL_WOOD = (217 << 8) + 10;
  static constexpr SLONG TEXTURE_WOOD = (217 << 8) + 11;
  static constexpr SLONG MODEL_BRANCH = (217 << 8) + 12;
  static constexpr SLONG TEXTURE_BRANCH = (217 << 8) + 13;
  static constexpr SLONG MODEL_STONE = (217 << 8) + 14;
  static constexpr SLONG TEXTURE_STONE = (217 << 8) + 15;
  static constexpr INDEX MAX_MODELS = 5;

  CTString m_strName;
  mutable CTString m_strDescription;  // written by GetDescription
  CEntityPointer m_apenModel[MAX_MODELS];
  FLOAT m_fHealth;
  DestructionDebrisType m_ddtDebris;
  INDEX m_ctDebris;
  FLOAT m_fDebrisSize;
  EntityInfoBodyType m_eibtBodyType;
  SprayParticlesType m_sptType;
  FLOAT m_fParticleSize;
  BOOL m_bRequireExplosion;
  FLOAT m_fDebrisLaunchPower;
  DebrisParticlesType m_dptParticles;
  BasicEffectType m_betStain;
  FLOAT m_fLaunchCone;
  FLOAT m_fRndRotH;
  FLOAT m_fRndRotP;
  FLOAT m_fRndRotB;
  FLOAT m_fParticleLaunchPower;
  COLOR m_colParticles;
  INDEX m_iStartAnim;
  BOOL m_bDebrisImmaterialASAP;
  INDEX m_ctDustFall;
  FLOAT m_fMinDustFallHeightRatio;
  FLOAT m_fMaxDustFallHeightRatio;
  FLOAT m_fDustStretch;
  FLOAT m_fDebrisDustRandom;
  FLOAT m_fDebrisDustStretch;
  CEntityPointer m_penShake;  // kept and released, read by nothing

  // The leading models that are set; a model after an empty slot is never used.
  INDEX CountModels() const;
  CModelHolder2 *GetModel(INDEX iModel) const;
  CModelHolder2 *PickRandomModel();
  // A model slot holding anything but a model holder is warned of and cleared.
  void CheckModelTarget(CEntityPointer &penModel);
  // The debris, the started copies of child sound holders and the dust of one destroyed holder.
  void SpawnDebris(CModelHolder2 &mh);

  void Precache() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;

  VL_MAIN();

private:
  void SpawnChildDebris(CModelHolder2 &mh);
  void SpawnDust(CModelHolder2 &mh);
};
