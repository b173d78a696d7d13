#pragma once
// Makes a copy of another entity of the level, with all its properties and its state, each time it is
// triggered, and puts the copy where the copier stands, optionally with a teleport flash; then rests 0.1 s.
#include <Vorlund/Common/SpawnEvents.h>

class VL_API CCopier : public CRationalEntity {
  VL_ENTITY_CLASS(CCopier, CRationalEntity, 225)
  static constexpr SLONG MODEL_COPIER = (225 << 8) + 1;
  static constexpr SLONG TEXTURE_COPIER = (225 << 8) + 2;
  static constexpr SLONG CLASS_BASIC_EFFECT = (225 << 8) + 3;

  CTString m_strName;
  mutable CTString m_strDescription;  // rebuilt on every GetDescription
  CEntityPointer m_penTarget;
  BOOL m_bSpawnEffect;
  BOOL m_bTelefrag;

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override { return m_penTarget; }
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitLoop, 4);
  VL_STATE(WaitForTrigger, 0);
  VL_STATE(Rest, 1);
  VL_STATE(Resting, 2);
  VL_STATE(RestOver, 3);

private:
  void CopyTarget();
};
