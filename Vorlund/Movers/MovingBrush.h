#pragma once
// A piece of level geometry that travels along a chain of moving-brush markers: doors, lifts, platforms,
// turning machinery. A leg takes it to the marker in its 'Target' in 'Speed' seconds, translation and
// rotation arriving together; there it takes over the marker's settings, waits, and sets off for the
// marker's own target. It reacts to touches, blocks and damage, and can blow up into debris.
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/World/Marker.h>

// What a brush sends itself when damage is to start a run.
class VL_API EHit : public TEntityEvent<EHit, EVENTCODE(101, 0)> {};

enum BlockAction : INDEX { BA_NONE = 0, BA_BOUNCE = 1, BA_SKIPMARKER = 2 };
VL_DECLARE_ENUM(BlockAction);
enum TouchOrDamageEvent : INDEX { TDE_TOUCHONLY = 0, TDE_DAMAGEONLY = 1, TDE_BOTH = 2 };
VL_DECLARE_ENUM(TouchOrDamageEvent);

class VL_API CMovingBrush : public CMovableBrushEntity {
  VL_ENTITY_CLASS(CMovingBrush, CMovableBrushEntity, 101)
  static constexpr SLONG CLASS_BASIC_EFFECT = (101 << 8) + 4;
  static constexpr SLONG MODEL_STONE = (101 << 8) + 14;
  static constexpr SLONG TEXTURE_STONE = (101 << 8) + 15;
  static constexpr SLONG CLASS_DEBRIS = (101 << 8) + 16;

  CTString m_strName;
  mutable CTString m_strDescription;
  CEntityPointer m_penTarget;
  BOOL m_bAutoStart;
  FLOAT m_fSpeed;  // seconds a leg takes
  FLOAT m_fWaitTime;
  BOOL m_bMoveOnTouch;
  BlockAction m_ebaAction;
  FLOAT m_fBlockDamage;
  BOOL m_bPlayersOnly;
  BOOL m_bDynamicShadows;
  BOOL m_bVeryBigBrush;
  EventEType m_eetTouchEvent;
  CEntityPointer m_penTouchEvent;
  TouchOrDamageEvent m_tdeSendEventOnDamage;
  // Read by the player's use and the weapons' aim: the switch that using the brush operates.
  CEntityPointer m_penSwitch;
  // Kept in saves and levels; nothing reads them.
  EventEType m_eetKeptEvent;
  CEntityPointer m_penKeptTarget;
  FLOAT m_fRotationSpeed;  // seconds per full banking turn, its sign the direction; 0 = no banking

  // The run-time state of a run and of a leg.
  BOOL m_bMoving;               // the run mark
  BOOL m_bRotating;             // banking active
  BOOL m_bForceStop;            // stop requested before the target was reached
  BOOL m_bNoRotation;           // ignore the marker's orientation
  FLOAT3D m_vDesiredTranslation;  // the leg's, per second
  ANGLE3D m_aDesiredRotation;     // the leg's, per second
  BOOL m_bInverseRotate;
  BOOL m_bStopMoving;           // end the run at the marker just reached
  BOOL m_bMoveToMarker;         // heading: the per-tick motion is on
  BOOL m_bSkipMarker;
  BOOL m_bValidMarker;          // the last marker read may be left
  // The leg's direction per axis and angle: 1, -1 or 0.
  FLOAT m_fSignX, m_fSignY, m_fSignZ;
  ANGLE m_aSignH, m_aSignP, m_aSignB;
  // Kept in saves and levels; nothing reads them.
  FLOAT3D m_vKeptTranslation;
  ANGLE3D m_aKeptRotation;
  FLOAT m_fKeptValue;
  ANGLE m_aKeptH, m_aKeptP, m_aKeptB;

  CEntityPointer m_penSoundStart;
  CEntityPointer m_penSoundStop;
  CEntityPointer m_penSoundFollow;
  CSoundObject m_soStart;
  CSoundObject m_soStop;
  CSoundObject m_soFollow;

  CEntityPointer m_penMirror[5];
  FLOAT m_fHealth;  // below 0 the brush cannot be destroyed
  BOOL m_bBlowupByBull;
  EventEType m_eetBlowupEvent;
  CEntityPointer m_penBlowupEvent;
  BOOL m_bZoning;
  BOOL m_bMoveOnDamage;
  FLOAT m_fTouchDamage;
  COLOR m_colDebrises;
  INDEX m_ctDebrises;
  FLOAT m_fDebrisBlowPower;
  FLOAT m_fCubeFactor;
  BOOL m_bBlowupByDamager;
  ULONG m_cbClassificationBits;
  ULONG m_vbVisibilityBits;

  // A leg of no time would divide by zero: such a brush stands, and says so once.
  BOOL m_bSpeedWarned = FALSE;

  // ---- route and motion (MovingBrushRoute.cpp)
  BOOL ReadMarkerSettings();
  ANGLE ApplyInverseRotate(ANGLE a) const;
  void StartBanking();
  void StopBanking();
  void PreMoving() override;
  void MoveTowardTarget();
  void HoldStill();

  // ---- events, blocking, damage and sounds (MovingBrushEvents.cpp)
  BOOL AcceptsToucher(CEntity *pen) const;
  void EnterMovingState();
  void LeaveMovingState();
  void PlayStartSound();
  void PlayStopSound();
  void PlayFollowSound();
  void StopFollowSound();
  void HandleTouch(const ETouch &eTouch);
  // The block's damage, then the bounce: the leg and the main loop reverse the rotation differently.
  // TRUE when the leg is to skip the marker it heads for.
  BOOL HandleBlock(const EBlock &eBlock, BOOL bInLeg);
  void BlowUp(const EDeath &eDeath);
  void Precache() override;
  void GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) override;
  const CTString &GetMirrorName(INDEX iMirror) override;
  BOOL GetMirror(INDEX iMirror, CMirrorParameters &mpMirror) override;
  ULONG GetVisTweaks() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }
  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;

  // Start-up and the main loop (MovingBrushEvents.cpp).
  VL_MAIN();
  VL_STATE(StartUpWait, 20);
  VL_STATE(ReadFirstMarker, 21);
  VL_STATE(MainLoop, 22);
  VL_STATE(EndMain, 23);
  // The leg (MovingBrushRoute.cpp).
  VL_STATE(MoveToMarker, 2);
  VL_STATE(WaitForArrival, 3);
  VL_STATE(AfterArrival, 4);
  // The bounce pause (MovingBrushEvents.cpp).
  VL_STATE(BouncePause, 5);
  VL_STATE(WaitBouncing, 6);
  VL_STATE(ResumeAfterBounce, 7);
  // The route run (MovingBrushRoute.cpp).
  VL_STATE(RunRoute, 8);
  VL_STATE(WaitAtMarker, 9);
  VL_STATE(AfterWait, 10);
  VL_STATE(WaitOver, 11);
  VL_STATE(LaunchLeg, 12);
  VL_STATE(DecideWait, 13);
  VL_STATE(RunLeg, 14);
  VL_STATE(EndLeg, 15);
  VL_STATE(ReadReachedMarker, 16);
  VL_STATE(NextMarker, 17);
  VL_STATE(EndRun, 18);
  // The teleport to the stop marker (MovingBrushEvents.cpp).
  VL_STATE(TeleportToStop, 19);
};
