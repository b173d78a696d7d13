/*
 * Gives the player watcher its properties, its model and texture, its state table and its search
 * for the closest player. The steps of the state machine come from vl::watch; several IDs lead to
 * one step, so each loop's head and next check share its wait, and both loops share one end. The
 * search is this class's own: it leaves its find in m_penClosest and answers whether that player
 * is within range.
 */
#include <Vorlund/Enemies/Framework/WatchPlayers.h>

VL_PROPERTIES(CWatchPlayers, VL_DISTANCE_WATCHER_PROPERTIES())
VL_COMPONENTS(CWatchPlayers,
  VL_COMPONENT(MODEL, CWatchPlayers::MODEL_WATCHER, "EFNMModels\\Editor\\WatchPlayers.mdl"),
  VL_COMPONENT(TEXTURE, CWatchPlayers::TEXTURE_WATCHER, "EFNMModels\\Editor\\WatchPlayers.tex"))
VL_STATES_SHARING(CWatchPlayers, vl::watch,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(Active, 0x02be0000),
  VL_SHARED_STEP(WatchWhileActive, 0x02be0001),
  VL_SHARED_STEP(BecomeInactive, 0x02be0002),
  VL_SHARED_STEP(Inactive, 0x02be0003),
  VL_SHARED_STEP(WaitWhileInactive, 0x02be0004),
  VL_SHARED_STEP(BecomeActive, 0x02be0005),
  VL_SHARED_STEP(WaitForFar, 0x02be0006),
  VL_SHARED_STEP(CheckForFar, 0x02be0007),
  VL_SHARED_STEP_AS(NextFarCheck, 0x02be0008, WaitForFar),
  VL_SHARED_STEP_AS(FarLoop, 0x02be0009, WaitForFar),
  VL_SHARED_STEP_AS(FarLoopEnd, 0x02be000a, LoopEnd),
  VL_SHARED_STEP(WaitForClose, 0x02be000b),
  VL_SHARED_STEP(CheckForClose, 0x02be000c),
  VL_SHARED_STEP_AS(NextCloseCheck, 0x02be000d, WaitForClose),
  VL_SHARED_STEP_AS(CloseLoop, 0x02be000e, WaitForClose),
  VL_SHARED_STEP_AS(CloseLoopEnd, 0x02be000f, LoopEnd))
VL_CLASS_RECORD(CWatchPlayers, vl::names::WatchPlayers, "Thumbnails\\WatchPlayers.tbn")

// Players that are dead or invisible are not watched.
BOOL CWatchPlayers::FindClosestWithinDistance() {
  // Cleared first, so that a search that finds nobody does not leave the player of an earlier one.
  m_penClosest = nullptr;
  FLOAT fBest = vl::watch::fFarAway;
  const FLOAT3D *pvFrom = vl::watch::MeasureFrom(*this);
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CEntity *pen = GetPlayerEntity(i);
    if (pen == nullptr || !(pen->GetFlags() & ENF_ALIVE) || (pen->GetFlags() & ENF_INVISIBLE)) continue;
    vl::watch::Consider(*this, pen, pvFrom, fBest);
  }
  // Strictly nearer: with a distance of 20, a best of 19.9 counts and one of exactly 20 does not.
  return fBest < m_fDistance;
}
