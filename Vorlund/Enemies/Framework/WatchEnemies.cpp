#include <Vorlund/Enemies/Framework/WatchEnemies.h>

VL_PROPERTIES(CWatchEnemies,
  VL_DISTANCE_WATCHER_PROPERTIES(),
  VL_PROPERTY(BOOL, 10, m_bUseKingPinRange, "Use KingPin<->Enemies Range", 0, FALSE))
VL_COMPONENTS(CWatchEnemies,
  VL_COMPONENT(MODEL, CWatchEnemies::MODEL_WATCHER, "EFNMModels\\Editor\\WatchPlayers.mdl"),
  VL_COMPONENT(TEXTURE, CWatchEnemies::TEXTURE_WATCHER, "EFNMModels\\Editor\\WatchPlayers.tex"))
VL_STATES(CWatchEnemies,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(Active, 0x54c60000),
  VL_STEP(WatchWhileActive, 0x54c60001),
  VL_STEP(BecomeInactive, 0x54c60002),
  VL_PROCEDURE(Inactive, 0x54c60003),
  VL_STEP(WaitWhileInactive, 0x54c60004),
  VL_STEP(BecomeActive, 0x54c60005),
  VL_PROCEDURE(WaitForFar, 0x54c60006),
  VL_STEP(CheckForFar, 0x54c60007),
  VL_STEP(NextFarCheck, 0x54c60008),
  VL_STEP(FarLoop, 0x54c60009),
  VL_STEP(FarLoopEnd, 0x54c6000a),
  VL_PROCEDURE(WaitForClose, 0x54c6000b),
  VL_STEP(CheckForClose, 0x54c6000c),
  VL_STEP(NextCloseCheck, 0x54c6000d),
  VL_STEP(CloseLoop, 0x54c6000e),
  VL_STEP(CloseLoopEnd, 0x54c6000f))
VL_CLASS_RECORD(CWatchEnemies, vl::names::WatchEnemies, "Thumbnails\\WatchPlayers.tbn")

VL_DISTANCE_WATCHER_HANDLERS(CWatchEnemies)

// Every enemy counts, alive or dead, in the world's order.
BOOL CWatchEnemies::FindClosestWithinDistance() {
  m_penClosest = nullptr;
  FLOAT fBest = vl::watch::fFarAway;
  const FLOAT3D *pvFrom = vl::watch::MeasureFrom(*this);
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    if (pen->IsDerivedFromClass(vl::names::EnemyBase)) vl::watch::Consider(*this, pen, pvFrom, fBest);
  });
  return fBest < m_fDistance;
}
