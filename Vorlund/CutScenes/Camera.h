#pragma once
// The cut-scene camera. Triggered, it hands the players' view to itself until it ends, in one of three
// runs chosen at each trigger: it stays put for a time (static), circles the view target of its first
// marker (auto-rotating), or flies the loop of camera markers its "Target" starts (moving). The watching
// player's view reads its field of view, wide-screen frame and fade; the run's path is CameraPath.cpp.
#include <Vorlund/Common/Global.h>

class VL_API CCamera : public CMovableModelEntity {
  VL_ENTITY_CLASS(CCamera, CMovableModelEntity, 220)
  static constexpr SLONG MODEL_CAMERA = (220 << 8) + 1;
  static constexpr SLONG TEXTURE_CAMERA = (220 << 8) + 2;
  // A marker loop that has not come back after this many markers never will.
  static constexpr INDEX MAX_LOOP_MARKERS = 500;

  FLOAT m_fTime;  // seconds a static run lasts
  FLOAT m_fFOV;
  // The field of view of the tick before: the watching view zooms from it to m_fFOV between ticks.
  FLOAT m_fLastFOV;
  CEntityPointer m_penTarget;  // the first marker; while moving, the marker flown to
  CTString m_strName;
  CEntityPointer m_penOnBreak;
  BOOL m_bWideScreen;
  BOOL m_bForbidPlayerMovement;  // kept; a watching player is held still all the same

  // The path segment running now, from m_penLastMarker to m_penTarget (CameraPath.cpp). An
  // auto-rotating run keeps its own start in m_tmSegmentStart: each orbit counts from it.
  FLOAT m_tmSegmentStart;
  FLOAT m_fSegmentDuration;
  FLOAT3D m_vSegmentPos1, m_vSegmentPos2;
  FLOAT3D m_vSegmentTangent1, m_vSegmentTangent2;
  FLOAT m_fSegmentFOV1, m_fSegmentFOV2;
  FLOAT m_fFOVTangent1, m_fFOVTangent2;
  FLOATquat3D m_qSegmentRot1, m_qSegmentRot2;
  FLOATquat3D m_qControlA, m_qControlB;
  CEntityPointer m_penLastMarker;
  CEntityPointer m_penPlayer;  // whose trigger started the run: the cause of the markers' triggers
  mutable CTString m_strDescription;
  BOOL m_bStopMoving;  // the run is to end this tick
  COLOR m_colFade1, m_colFade2;
  BOOL m_bMoving;      // a moving or auto-rotating run is on
  CEntityPointer m_penViewTarget1, m_penViewTarget2;
  FLOAT3D m_vViewRatio1, m_vViewRatio2;
  // The camera's own clock, run at real-time speed under "Ignore time stretch".
  FLOAT m_tmClock, m_tmClockLast;
  BOOL m_bIgnoreTimeStretch;

  BOOL m_bAutoRotate;
  FLOAT m_fStartHeading;   // degrees
  FLOAT m_fRotateSpeed;    // degrees a second
  FLOAT m_fRotateTime;     // seconds an auto-rotating run lasts
  FLOAT m_fRadX, m_fHeight, m_fRadZ;
  CEntityPointer m_penAutoCameraEndTarget;
  EventEType m_eetAutoCameraEndEvent;
  FLOAT3D m_vCentreOffset;  // from the orbited entity's origin to its ratio point
  BOOL m_bUseForAllPlayers;
  FLOAT m_fMotionBlurStrength;
  BOOL m_bShowRadar;  // kept

  // ---- the run (Camera.cpp)
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }
  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;
  void RenderParticles() override;
  // Who sees the camera: the triggering player alone where the session keeps cameras to one player,
  // else every player (only the living ones unless bEveryone).
  void SendToWatchers(const CEntityEvent &ee, BOOL bEveryone);
  void StartWatching();
  void StopWatching(BOOL bEveryone);
  // The warning that names what is wrong with the marker loop from "Target", or nothing when it flies.
  const char *MarkerLoopFault() const;

  // ---- the path (CameraPath.cpp)
  CPlacement3D GetLerpedPlacement() const override;
  void PreMoving() override;
  void DoMoving() override;
  void PostMoving() override;
  // The time this tick's movement reads: the camera's clock, run on, or the game's.
  FLOAT TickNow();
  FLOAT OrbitTime(FLOAT tmNow) const { return tmNow - m_tmSegmentStart; }
  FLOAT3D OrbitCentre(BOOL bLerped) const;
  // The orbit's placement at a time of the orbit and its rotation matrix.
  CPlacement3D OrbitPlacement(FLOAT tmOrbit, const FLOAT3D &vCentre, FLOATmatrix3D &m) const;
  void Orbit(FLOAT tmNow);
  void FlyPath(FLOAT tmNow);
  // Reaching "Target": the markers' triggers, the next segment, true when markers were skipped.
  BOOL Advance();
  // Where the camera goes this tick, for the engine's move, and its placement there.
  void PlaceAt(const CPlacement3D &pl, const FLOATmatrix3D &m);

  VL_MAIN();
  VL_STATE(PlayStaticCamera, 0);
  VL_STATE(WaitStatic, 1);
  VL_STATE(EndStatic, 2);
  VL_STATE(PlayAutoRotatingCamera, 3);
  VL_STATE(WaitOrbit, 4);
  VL_STATE(EndOrbit, 5);
  VL_STATE(PlayMovingCamera, 6);
  VL_STATE(WaitFlight, 7);
  VL_STATE(EndFlight, 8);
  VL_STATE(PlayCamera, 9);
  VL_STATE(WaitMarkersFixed, 10);
  VL_STATE(FindCentre, 11);
  VL_STATE(WaitTrigger, 12);
  VL_STATE(PlayTriggered, 13);
};
