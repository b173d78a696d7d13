#pragma once
// A programmer's aid: each trigger puts an alternate player where player 0 stands.
#include <Vorlund/Common/Global.h>

class VL_API CTestEntity : public CEntity {
  VL_ENTITY_CLASS(CTestEntity, CEntity, 24024)
  static constexpr SLONG MODEL_TEST = (24024 << 8) + 1;
  static constexpr SLONG TEXTURE_TEST = (24024 << 8) + 2;

  CTString m_strName;
  // Rebuilt from the target on every GetDescription.
  mutable CTString m_strDescription;
  CEntityPointer m_penTarget;

  SLONG GetUsedMemory() override;
  BOOL HandleEvent(const CEntityEvent &ee) override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override { return m_penTarget.ep_pen; }
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();

private:
  void CreateAltPlayer();
};
