#pragma once
// A ship's hull that sails a chain of ship markers, turning toward the next one and rocking from side
// to side. Its sail, a model entity of its own, rolls down, waves while the ship waits to be started
// (by EStart or a player's touch), sails under way and rolls up in a harbor, where the ship waits for a
// trigger to set out again.
#include <Vorlund/Common/Global.h>

// The ship tells itself it reached a harbor.
class VL_API EHarbor : public TEntityEvent<EHarbor, EVENTCODE(103, 0)> {};

class VL_API CShip : public CMovableBrushEntity {
  VL_ENTITY_CLASS(CShip, CMovableBrushEntity, 103)
  CTString m_strName;
  mutable CTString m_strDescription;
  CEntityPointer m_penTarget;  // the marker it heads for
  FLOAT m_fSpeed;              // m/s
  FLOAT m_fRotation;           // the most degrees a second it turns
  FLOAT m_fRockingV;           // the rocking's rate factor
  FLOAT m_fRockingA;           // its amplitude, degrees of banking
  FLOAT m_fAcceleration;
  BOOL m_bMoving;
  FLOAT m_fRockDirection;      // +1 or -1
  FLOAT m_fKeptValue;          // kept in saves and levels; nothing reads it
  CEntityPointer m_penSail;
  INDEX m_iSailUpAnim;
  INDEX m_iSailDownAnim;
  INDEX m_iSailSailingAnim;
  INDEX m_iSailWavingAnim;
  // The rocking's blend toward a marker's values.
  FLOAT m_fRockingVStart, m_fRockingAStart;
  FLOAT m_fRockingVEnd, m_fRockingAEnd;
  FLOAT m_tmRockingBlend;
  FLOAT m_tmRockingBlendStart;

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }
  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;
  void PreMoving() override;

  // The heading error wrapped into [-180, 180) and held within the limit either way.
  static ANGLE WrapAndClampAngle(ANGLE a, ANGLE aLimit);
  // The banking speed, degrees a second; blends the rocking toward the last marker's.
  FLOAT RockingSpeed();
  // bMayReach: whether a marker within reach is taken now; a marker just reached steers toward the
  // next without taking it in the same call, so a chain of markers on one spot cannot run forever.
  void SteerShip(BOOL bMayReach = TRUE);
  void ReachMarker();
  void StartSailing();
  void StopSailing();
  void PlaySail(INDEX iAnim, ULONG ulFlags);

  VL_MAIN();
  VL_STATE(StartUpWait, 0x0b);
  VL_STATE(CheckSail, 0x0c);
  VL_STATE(MainWait, 0x0d);
  VL_STATE(VoyageOver, 0x0e);
  VL_STATE(Voyage, 0x01);
  VL_STATE(RollDownWait, 0x02);
  VL_STATE(WaveSail, 0x03);
  VL_STATE(WaitForStart, 0x04);
  VL_STATE(SetSail, 0x05);
  VL_STATE(WaitForHarbor, 0x06);
  VL_STATE(InHarbor, 0x07);
  VL_STATE(RollUpSail, 0x08);
  VL_STATE(WaitForTrigger, 0x09);
  VL_STATE(SetOutAgain, 0x0a);
};
