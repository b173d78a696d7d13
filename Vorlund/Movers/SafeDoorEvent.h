#pragma once
// The editor marker that drives a safe door: each trigger sends the door its "Action".
#include <Vorlund/Movers/SafeDoor.h>

class VL_API CSafeDoorEvent : public CRationalEntity {
  VL_ENTITY_CLASS(CSafeDoorEvent, CRationalEntity, 20504)
  static constexpr SLONG MODEL_MARKER = (20504 << 8) + 1;
  static constexpr SLONG TEXTURE_MARKER = (20504 << 8) + 2;

  CTString m_strName;
  CEntityPointer m_penSafeDoor;
  SafeDoorAction m_eAction;

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  CEntity *GetTarget() const override { return m_penSafeDoor; }
  BOOL IsTargetable() const override { return TRUE; }
  // Never none; "Safe Door" only a safe door.
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;

  VL_MAIN();
  VL_STATE(WaitAtStart, 0);
  VL_STATE(StartWaiting, 1);
  VL_STATE(WaitForTriggers, 2);
  VL_STATE(EndMain, 3);  // never entered: the wait has no end
};
