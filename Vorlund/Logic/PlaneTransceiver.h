#pragma once
// Keeps a movable model level with the ground it travels over: twenty times a second it probes the
// ground ahead of the model and to its side, compares the heights found with those of a level plane,
// and turns the model's pitch and banking speeds toward the slope, up to a maximum slope. It moves
// itself to its probe points while it works.
#include <Vorlund/Common/Global.h>

class VL_API CPlaneTransceiver : public CRationalEntity {
  VL_ENTITY_CLASS(CPlaneTransceiver, CRationalEntity, 22449)
  static constexpr SLONG MODEL_TRANSCEIVER = (22449 << 8) + 1;
  static constexpr SLONG TEXTURE_TRANSCEIVER = (22449 << 8) + 2;
  static constexpr TIME tmStepPeriod = 0.05;
  // A probe that starts this close to a brush goes on through it.
  static constexpr FLOAT fNearBrush = 1.0f;
  static constexpr INDEX ctMostContinues = 5;
  // Degrees per radian as the heights have always been figured: a little more than 180/pi, so a level
  // plane reads 3.534 and not 3.536 below the probe point with the defaults.
  static constexpr FLOAT fDegreesPerRadian = 57.32f;

  CTString m_strName;
  CTString m_strKind;  // kept and saved; nothing reads it
  CEntityPointer m_penTarget;
  BOOL m_bActive;
  FLOAT m_fCheckRange;
  FLOAT m_fStabilizationSpeed;  // degrees per second
  FLOAT m_fPrecisionAngle;      // compared with the height differences: a tolerance in units
  FLOAT m_fMaxSlopeAngle;
  CEntityPointer m_penStored;  // kept and saved; nothing reads it
  BOOL m_bDebugMessages;
  FLOAT m_fCheckAngle;
  // How far the ground ahead and beside lies above the model's plane (below it when negative), as last
  // found: a probe that finds nothing keeps the value.
  FLOAT m_fAheadDifference;
  FLOAT m_fBesideDifference;
  // Not saved: rebuilt by every GetDescription.
  mutable CTString m_strDescription;

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override { return m_penTarget.ep_pen; }
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitForStart, 0);
  VL_STATE(AfterStart, 1);
  VL_STATE(NextStep, 4);
  VL_STATE(WaitForStep, 2);  // takes every event
  VL_STATE(AfterStep, 3);
  VL_STATE(EndMain, 5);  // never entered: the loop has no end

private:
  void Stabilize();
  // The height difference found in the direction of the target's angles plus the offset, or the fallback
  // when the ground there cannot be probed.
  FLOAT ProbeGround(const ANGLE3D &aOffset, FLOAT fFallback);
  FLOAT GroundHeightDifference(FLOAT fDistance) const;
  // +1 (-1) when the target is pitched (banked) to the maximum slope on the side a positive (negative)
  // command would take it further; 0 in between.
  INDEX PitchLimitSide() const;
  INDEX BankingLimitSide() const;
  void CastProbe(CCastRay &cr) const;
};
