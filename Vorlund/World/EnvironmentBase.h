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

  VL_HANDLER(Main);
  VL_HANDLER(H0x0384001a_Main_01);
  VL_HANDLER(H0x0384001b_Main_02);
  VL_HANDLER(MainLoop);
  VL_HANDLER(H0x03840018_MainLoop_01);
  VL_HANDLER(H0x03840019_MainLoop_02);
  VL_HANDLER(Idle);
  VL_HANDLER(H0x0384000a_Idle_01);
  VL_HANDLER(H0x0384000b_Idle_02);
  VL_HANDLER(Active);
  VL_HANDLER(H0x03840007_Active_01);
  VL_HANDLER(H0x03840008_Active_02);
  VL_HANDLER(WalkRoute);
  VL_HANDLER(H0x03840015_WalkRoute_01);
  VL_HANDLER(H0x0384000d_WalkRoute_02);
  VL_HANDLER(H0x0384000e_WalkRoute_03);
  VL_HANDLER(H0x0384000f_WalkRoute_04);
  VL_HANDLER(H0x03840010_WalkRoute_05);
  VL_HANDLER(H0x03840011_WalkRoute_06);
  VL_HANDLER(H0x03840012_WalkRoute_07);
  VL_HANDLER(H0x03840013_WalkRoute_08);
  VL_HANDLER(H0x03840014_WalkRoute_09);
  VL_HANDLER(H0x03840016_WalkRoute_10);
  VL_HANDLER(WalkToNextMarker);
  VL_HANDLER(H0x03840003_WalkToNextMarker_01);
  VL_HANDLER(H0x03840001_WalkToNextMarker_02);
  VL_HANDLER(H0x03840002_WalkToNextMarker_03);
  VL_HANDLER(H0x03840004_WalkToNextMarker_04);
  VL_HANDLER(H0x03840005_WalkToNextMarker_05);

  // EActivate and EDeactivate, as every wait after the first answers them.
  BOOL HandleActivation(const CEntityEvent &ee);
};
