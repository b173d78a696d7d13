#pragma once
// An invisible box that sends whoever passes through it to its target's placement, with a flash, and
// rests 0.1 s after each teleport; triggered, it gathers every living player at itself instead.
#include <Vorlund/Common/SpawnEvents.h>

class VL_API CTeleport : public CRationalEntity {
  VL_ENTITY_CLASS(CTeleport, CRationalEntity, 219)
  static constexpr SLONG MODEL_TELEPORT = (219 << 8) + 1;
  static constexpr SLONG TEXTURE_TELEPORT = (219 << 8) + 2;
  static constexpr SLONG CLASS_BASIC_EFFECT = (219 << 8) + 3;

  CTString m_strName;
  mutable CTString m_strDescription;  // rebuilt on every GetDescription
  CEntityPointer m_penTarget;
  FLOAT m_fWidth;
  FLOAT m_fHeight;
  BOOL m_bActive;
  BOOL m_bPlayersOnly;
  BOOL m_bForceStop;

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override { return m_penTarget; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitLoop, 4);
  VL_STATE(WaitForPass, 0);
  VL_STATE(Rest, 1);
  VL_STATE(Resting, 2);
  VL_STATE(RestOver, 3);

private:
  // The flash at the target for a passer of that bounding box: twice its largest size, every way.
  static ESpawnEffect FlashFor(const FLOATaabbox3D &boxPasser);
  // FALSE when the pass moved nothing.
  BOOL TeleportPasser(CEntity *penPasser);
  void GatherPlayers();
};
