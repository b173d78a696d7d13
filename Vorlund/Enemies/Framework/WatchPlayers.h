#pragma once
// The player watcher: tells its owner when the nearest live, visible player comes within a distance, and
// its far target (or its owner) when none is left within it. Environment scenery makes one of its own.
#include <Vorlund/Enemies/Framework/WatchDistance.h>

class VL_API CWatchPlayers : public CRationalEntity {
  VL_ENTITY_CLASS(CWatchPlayers, CRationalEntity, 702)
  static constexpr SLONG MODEL_WATCHER = 0x2BE01;
  static constexpr SLONG TEXTURE_WATCHER = 0x2BE02;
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

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  // Finds the nearest player into m_penClosest; whether it is within the watch distance.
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
