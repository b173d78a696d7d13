#pragma once
// The player watcher: tells its owner when a player comes within a distance and when none is left
// within it. Here only its record and properties, which an environment base sets on the watcher it
// creates; the watching itself belongs to the enemy framework.
#include <Vorlund/Common/Global.h>

class VL_API CWatchPlayers : public CRationalEntity {
  VL_ENTITY_CLASS(CWatchPlayers, CRationalEntity, 702)
  CEntityPointer m_penOwner;
  CEntityPointer m_penFarTarget;
  FLOAT m_fWaitTime;
  FLOAT m_fDistance;
  BOOL m_bRangeWatcher;
  EventEType m_eetEventClose;
  EventEType m_eetEventFar;
  BOOL m_bActive;
  CTString m_strName;

  const CTString &GetName() const override { return m_strName; }

  VL_MAIN();
  VL_WAIT_FOREVER(1);
};
