#pragma once
// The enemy watcher: as the player watcher, for the nearest enemy of the world, alive or dead.
#include <Vorlund/Enemies/Framework/WatchDistance.h>

class VL_API CWatchEnemies : public CRationalEntity {
  VL_ENTITY_CLASS(CWatchEnemies, CRationalEntity, 21702)
  static constexpr SLONG MODEL_WATCHER = 0x54C601;
  static constexpr SLONG TEXTURE_WATCHER = 0x54C602;
  CEntityPointer m_penOwner;
  CEntityPointer m_penFarTarget;
  FLOAT m_fWaitTime;
  FLOAT m_fDistance;
  BOOL m_bRangeWatcher;
  EventEType m_eetEventClose;
  EventEType m_eetEventFar;
  CEntityPointer m_penClosest;
  BOOL m_bActive;
  CTString m_strName;
  // Levels set it and saves keep it; nothing reads it. Its ID is that of "Far Target": the two are told
  // apart by their kinds.
  BOOL m_bUseKingPinRange;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL FindClosestWithinDistance();

  VL_MAIN();
  VL_STATE(Active, 0x00);
  VL_STATE(WatchWhileActive, 0x01);
  VL_STATE(BecomeInactive, 0x02);
  VL_STATE(Inactive, 0x03);
  VL_STATE(WaitWhileInactive, 0x04);
  VL_STATE(BecomeActive, 0x05);
  VL_STATE(WaitForClose, 0x0b);
  VL_STATE(CheckForClose, 0x0c);
  VL_STATE(NextCloseCheck, 0x0d);
  VL_STATE(CloseLoop, 0x0e);
  VL_STATE(CloseLoopEnd, 0x0f);
  VL_STATE(WaitForFar, 0x06);
  VL_STATE(CheckForFar, 0x07);
  VL_STATE(NextFarCheck, 0x08);
  VL_STATE(FarLoop, 0x09);
  VL_STATE(FarLoopEnd, 0x0a);
};
