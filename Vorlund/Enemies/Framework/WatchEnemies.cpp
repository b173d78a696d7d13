/*
 * Supplies the enemy watcher's own part, the search for the nearest enemy, and ties its state IDs
 * to the steps shared in vl::watch. Those steps call the search at the start of every wait, and
 * its result decides whether a close or a far event goes out.
 */
#include <Vorlund/Enemies/Framework/WatchEnemies.h>

VL_PROPERTIES(CWatchEnemies,
  VL_DISTANCE_WATCHER_PROPERTIES(),
  VL_PROPERTY(BOOL, 10, m_bUseKingPinRange, "Use KingPin<->Enemies Range", 0, FALSE))
VL_COMPONENTS(CWatchEnemies,
  VL_COMPONENT(MODEL, CWatchEnemies::MODEL_WATCHER, "EFNMModels\\Editor\\WatchPlayers.mdl"),
  VL_COMPONENT(TEXTURE, CWatchEnemies::TEXTURE_WATCHER, "EFNMModels\\Editor\\WatchPlayers.tex"))
VL_STATES_SHARING(CWatchEnemies, vl::watch,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(Active, 0x54c60000),
  VL_SHARED_STEP(WatchWhileActive, 0x54c60001),
  VL_SHARED_STEP(BecomeInactive, 0x54c60002),
  VL_SHARED_STEP(Inactive, 0x54c60003),
  VL_SHARED_STEP(WaitWhileInactive, 0x54c60004),
  VL_SHARED_STEP(BecomeActive, 0x54c60005),
  VL_SHARED_STEP(WaitForFar, 0x54c60006),
  VL_SHARED_STEP(CheckForFar, 0x54c60007),
  VL_SHARED_STEP_AS(NextFarCheck, 0x54c60008, WaitForFar),
  VL_SHARED_STEP_AS(FarLoop, 0x54c60009, WaitForFar),
  VL_SHARED_STEP_AS(FarLoopEnd, 0x54c6000a, LoopEnd),
  VL_SHARED_STEP(WaitForClose, 0x54c6000b),
  VL_SHARED_STEP(CheckForClose, 0x54c6000c),
  VL_SHARED_STEP_AS(NextCloseCheck, 0x54c6000d, WaitForClose),
  VL_SHARED_STEP_AS(CloseLoop, 0x54c6000e, WaitForClose),
  VL_SHARED_STEP_AS(CloseLoopEnd, 0x54c6000f, LoopEnd))
VL_CLASS_RECORD(CWatchEnemies, vl::names::WatchEnemies, "Thumbnails\\WatchPlayers.tbn")

// Every enemy counts, alive or dead, in the world's order.
BOOL CWatchEnemies::FindClosestWithinDistance() {
  // Cleared first so that an enemy from an earlier check does not linger when this one finds none.
  m_penClosest = nullptr;
  FLOAT fBest = vl::watch::fFarAway;
  const FLOAT3D *pvFrom = vl::watch::MeasureFrom(*this);
  // Every check walks the whole world, so a short wait time costs more in a large level.
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    if (pen->IsDerivedFromClass(vl::names::EnemyBase)) vl::watch::Consider(*this, pen, pvFrom, fBest);
  });
  // The comparison is strict: at a watch distance of 100, an enemy exactly 100 away is not near.
  // With enemies at 80 and 60, fBest goes from 100000 to 80 to 60 and the result is true. With a
  // single enemy at 150 the result is false, yet m_penClosest still points to it.
  return fBest < m_fDistance;
}
