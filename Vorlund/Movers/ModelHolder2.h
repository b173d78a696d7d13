#pragma once
// The level designer's placed model: a model file with its four textures and attachments, a stretch with
// an optional random part, its animations, collision, shadows and custom shading, a fade with distance, a
// per-player visibility mask and, with a model destruction linked, damage and destruction. The switch and
// the eruptor build on it: SetupModel, GetDestructionEntity and the destruction state are theirs too. Its
// block of properties and the code on it are the movable model's as well (ModelHolderBlock.h).
#include <Vorlund/Common/Global.h>
#include <Vorlund/Movers/ModelHolderBlock.h>
#include <Vorlund/World/Light.h>

class CModelDestruction;

class VL_API CModelHolder2 : public CRationalEntity {
  VL_ENTITY_CLASS(CModelHolder2, CRationalEntity, 210)
  static constexpr SLONG CLASS_BLOODSPRAY = (210 << 8) + 1;
  // A chainsaw cut goes on into replacements of replacements at most this many times.
  static constexpr INDEX MAX_CUT_GENERATIONS = 8;

  VL_MODEL_HOLDER_MEMBERS;
  CEntityPointer m_penHidden;  // kept and released, read by nothing
  INDEX m_iVisibleMask;
  INDEX m_iCutGeneration;    // how many replacements a chainsaw cut went through to reach this one

  void SetupModel();
  // Clamps the stretch, rolls the random part once when asked, and stretches the model.
  void ApplyStretch() { vl::model::ApplyStretch(*this); }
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
  // Damage helpers (ModelHolder2Damage.cpp).
  void SpawnSpray(FLOAT fScaled, const FLOAT3D &vHitPoint, const FLOAT3D &vDirection);
  void PutReplacement(CModelDestruction &md);
};
