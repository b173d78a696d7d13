#include <Vorlund/Enemies/Framework/WatchPlayers.h>

VL_PROPERTIES(CWatchPlayers,
  VL_PROPERTY(ENTITYPTR, 1, m_penOwner, "Owner/Target", 'O', nullptr),
  VL_PROPERTY(FLOAT, 2, m_fWaitTime, "Wait time", 'W', 0.1f),
  VL_PROPERTY(RANGE, 3, m_fDistance, "Watch distance", 'D', 100.0f),
  VL_PROPERTY(STRING, 4, m_strName, "Name", 'N', "Player Watcher"),
  VL_PROPERTY_ENUM(EventEType, 5, m_eetEventClose, "Close Event type", 'C', EET_TRIGGER),
  VL_PROPERTY_ENUM(EventEType, 6, m_eetEventFar, "Far Event type", 'F', EET_ENVIRONMENTSTOP),
  VL_PROPERTY(ENTITYPTR, 7, m_penFarTarget, "Far Target", 'T', nullptr),
  VL_PROPERTY(BOOL, 8, m_bRangeWatcher, "Range watcher", 'R', TRUE),
  VL_PROPERTY(BOOL, 9, m_bActive, "Active", 'A', TRUE))
VL_NO_COMPONENTS(CWatchPlayers)
VL_STATES(CWatchPlayers,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForever, 0x02be0001))
VL_CLASS_RECORD(CWatchPlayers, "Watch Players", "Thumbnails\\WatchPlayers.tbn")

// Waits for good; EEnd and every other event pass it by.
BOOL CWatchPlayers::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  if (!(m_fWaitTime >= 0.1f)) m_fWaitTime = 0.1f;
  return vl::WaitForever(*this);
}
