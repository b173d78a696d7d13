#include <Vorlund/Enemies/Framework/WatchPlayers.h>

VL_PROPERTIES(CWatchPlayers, VL_DISTANCE_WATCHER_PROPERTIES())
VL_COMPONENTS(CWatchPlayers,
  VL_COMPONENT(MODEL, CWatchPlayers::MODEL_WATCHER, "EFNMModels\\Editor\\WatchPlayers.mdl"),
  VL_COMPONENT(TEXTURE, CWatchPlayers::TEXTURE_WATCHER, "EFNMModels\\Editor\\WatchPlayers.tex"))
VL_STATES(CWatchPlayers,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(Active, 0x02be0000),
  VL_STEP(WatchWhileActive, 0x02be0001),
  VL_STEP(BecomeInactive, 0x02be0002),
  VL_PROCEDURE(Inactive, 0x02be0003),
  VL_STEP(WaitWhileInactive, 0x02be0004),
  VL_STEP(BecomeActive, 0x02be0005),
  VL_PROCEDURE(WaitForFar, 0x02be0006),
  VL_STEP(CheckForFar, 0x02be0007),
  VL_STEP(NextFarCheck, 0x02be0008),
  VL_STEP(FarLoop, 0x02be0009),
  VL_STEP(FarLoopEnd, 0x02be000a),
  VL_PROCEDURE(WaitForClose, 0x02be000b),
  VL_STEP(CheckForClose, 0x02be000c),
  VL_STEP(NextCloseCheck, 0x02be000d),
  VL_STEP(CloseLoop, 0x02be000e),
  VL_STEP(CloseLoopEnd, 0x02be000f))
VL_CLASS_RECORD(CWatchPlayers, vl::names::WatchPlayers, "Thumbnails\\WatchPlayers.tbn")

VL_DISTANCE_WATCHER_HANDLERS(CWatchPlayers)

// Players that are dead or invisible are not watched.
BOOL CWatchPlayers::FindClosestWithinDistance() {
  m_penClosest = nullptr;
  FLOAT fBest = vl::watch::fFarAway;
  const FLOAT3D *pvFrom = vl::watch::MeasureFrom(*this);
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CEntity *pen = GetPlayerEntity(i);
    if (pen == nullptr || !(pen->GetFlags() & ENF_ALIVE) || (pen->GetFlags() & ENF_INVISIBLE)) continue;
    vl::watch::Consider(*this, pen, pvFrom, fBest);
  }
  return fBest < m_fDistance;
}
