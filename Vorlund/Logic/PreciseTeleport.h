#pragma once
// Triggered, moves the causer to its target so that the causer stands to the target as it stood to the
// precise teleport: same offset, same turn. A second trigger within "Check time" moves nothing.
#include <Vorlund/Common/Global.h>

class VL_API CPreciseTeleport : public CRationalEntity {
  VL_ENTITY_CLASS(CPreciseTeleport, CRationalEntity, 4546)
  static constexpr SLONG MODEL_MARKER = (4546 << 8) + 1;
  static constexpr SLONG TEXTURE_MARKER = (4546 << 8) + 2;

  CTString m_strName;
  mutable CTString m_strDescription;  // rebuilt on every GetDescription
  CEntityPointer m_penTarget;
  BOOL m_bPlayersOnly;
  FLOAT m_fCheckTime;
  FLOAT m_tmLastTeleport;

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override { return m_penTarget; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;

  VL_MAIN();
  VL_STATE(WaitForTrigger, 0);

private:
  void TeleportCauser(CEntity *penCaused);
};
