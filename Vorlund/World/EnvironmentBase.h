#pragma once
// Animated scenery: a model, with up to three attached models, that walks or flies along a route of
// environment markers while players are near and stands still while they are not. Started and stopped
// by EEnvironmentStart and EEnvironmentStop, from a player watcher of its own or from the level.
#include <Vorlund/Common/Global.h>

class CEnvironmentMarker;

class VL_API CEnvironmentBase : public CMovableEntity {
  VL_ENTITY_CLASS(CEnvironmentBase, CMovableEntity, 900)
  static constexpr SLONG CLASS_WATCHPLAYERS = 0x38401;

  CTString m_strName;
  // Rebuilt from the target on every GetDescription.
  mutable CTString m_strDescription;
  FLOAT m_fRange;
  FLOAT m_fStretch;
  CEntityPointer m_penTarget;
  CEntityPointer m_penWatcher;
  FLOAT m_fWatcherFrequency;
  FLOAT3D m_vDestination;
  FLOAT m_fMoveSpeed;
  FLOAT m_fRotateSpeed;
  FLOAT m_fMoveFrequency;
  BOOL m_bUseWatcher;
  BOOL m_bFlying;
  FLOAT m_fCurrentWait;
  CTFileName m_fnModel;
  CTFileName m_fnTexture;
  INDEX m_iAnimation;
  CTFileName m_fnAttachment1Model;
  CTFileName m_fnAttachment1Texture;
  INDEX m_iAttachment1Position;
  INDEX m_iAttachment1Animation;
  FLOAT m_fAttachment1Stretch;
  CTFileName m_fnAttachment2Model;
  CTFileName m_fnAttachment2Texture;
  INDEX m_iAttachment2Position;
  INDEX m_iAttachment2Animation;
  FLOAT m_fAttachment2Stretch;
  CTFileName m_fnAttachment3Model;
  CTFileName m_fnAttachment3Texture;
  INDEX m_iAttachment3Position;
  INDEX m_iAttachment3Animation;
  FLOAT m_fAttachment3Stretch;
  BOOL m_bColliding;

  const CTString &GetName() const override;
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override;
  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;

  void InitializeEnvironment();
  void BecomeMaterial();
  void BecomeEditorModel();
  void CreateWatcher();
  BOOL NextMarker();
  void PickDestination();
  void SteerToDestination();
  FLOAT HeadingSpeed(FLOAT fHeading) const;
  void StopMoving();
  void ComputeWaitTime();
  void PlayMarkerAnim();
  void PlayDefaultAnim();
  void ChangeDefaultAnim();
  void TakeMarkerSpeeds();
  // The period between two steering decisions; one tick when "Move frequency" is not above 0.
  FLOAT MovePeriod() const;
  // The current marker when it is an environment marker.
  CEnvironmentMarker *CurrentMarker() const;

  // Stands a while, then lives in MainLoop until EEnd.
  VL_MAIN();
  VL_STATE(WaitBeforeStart, 0x1a);
  VL_STATE(EnterMainLoop, 0x1b);
  // Idles (and walks when started) until EEnd ends the entity and its watcher.
  VL_STATE(MainLoop, 0x17);
  VL_STATE(LiveUntilEnd, 0x18);
  VL_STATE(DestroyWithWatcher, 0x19);
  // Stands until EEnvironmentStart.
  VL_STATE(Idle, 0x09);
  VL_STATE(WaitForStart, 0x0a);
  VL_STATE(AfterWaitForStart, 0x0b);
  // Walks the route until EEnvironmentStop.
  VL_STATE(Active, 0x06);
  VL_STATE(WalkUntilStop, 0x07);
  VL_STATE(AfterWalkUntilStop, 0x08);
  // From marker to marker for ever: waits at the marker, walks to the next, stands at the route's end.
  VL_STATE(WalkRoute, 0x0c);
  VL_STATE(StopAtMarker, 0x15);
  VL_STATE(WaitAtMarker, 0x0d);
  VL_STATE(WaitAtMarkerDone, 0x0e);
  VL_STATE(LeaveMarker, 0x0f);
  VL_STATE(CallWalkToNextMarker, 0x10);
  VL_STATE(CheckEndOfRoute, 0x11);
  VL_STATE(StandAtEnd, 0x12);
  VL_STATE(AfterStandAtEnd, 0x13);
  VL_STATE(NextStop, 0x14);
  VL_STATE(AfterRoute, 0x16);
  // Steers toward a point near the next marker until close enough; returns EEnd.
  VL_STATE(WalkToNextMarker, 0x00);
  VL_STATE(CheckArrival, 0x03);
  VL_STATE(WaitWhileSteering, 0x01);
  VL_STATE(SteeringDone, 0x02);
  VL_STATE(Arrived, 0x04);
  VL_STATE(StopWalking, 0x05);

  // EActivate and EDeactivate, as every wait after the first answers them.
  BOOL HandleActivation(const CEntityEvent &ee);
};
