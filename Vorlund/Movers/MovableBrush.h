#pragma once
// A piece of level geometry that the physics moves at constant speeds, reached and left with its own
// acceleration and deceleration: conveyors, spinning wheels, drifting platforms. The speeds are read on
// every tick, so a property changer may change them while it runs; the moving-brush teleporter puts
// back the ones it started with.
#include <Vorlund/Common/Global.h>

class VL_API CMovableBrush : public CMovableBrushEntity {
  VL_ENTITY_CLASS(CMovableBrush, CMovableBrushEntity, 2101)
  // The n of the first of the six speeds (x, y, z translation; heading, pitch, banking rotation) and of
  // the first of their start copies, in that order: the teleporter restores them by these.
  static constexpr ULONG nFirstSpeed = 2;
  static constexpr ULONG nFirstStartSpeed = 12;

  CTString m_strName;
  FLOAT m_fXTranslation;  // units per second
  FLOAT m_fYTranslation;
  FLOAT m_fZTranslation;
  FLOAT m_fHeadingRotation;  // degrees per second
  FLOAT m_fPitchRotation;
  FLOAT m_fBankingRotation;
  BOOL m_bActive;
  BOOL m_bZoning;
  BOOL m_bDynamicShadows;
  BOOL m_bRelativeTranslation;  // in the brush's own frame, else in world axes
  FLOAT m_fStartXTranslation;
  FLOAT m_fStartYTranslation;
  FLOAT m_fStartZTranslation;
  FLOAT m_fStartHeadingRotation;
  FLOAT m_fStartPitchRotation;
  FLOAT m_fStartBankingRotation;
  FLOAT m_fAcceleration;
  FLOAT m_fDeceleration;
  ULONG m_cbClassificationBits;
  ULONG m_vbVisibilityBits;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  ULONG GetVisTweaks() override { return m_cbClassificationBits | m_vbVisibilityBits; }
  void PreMoving() override;

  VL_MAIN();
  VL_STATE(StartUpWait, 0);
  VL_STATE(JoinMovers, 1);
  VL_STATE(LoopTimer, 4);
  VL_STATE(LoopWait, 2);
  VL_STATE(LoopUpdate, 3);
  VL_STATE(EndMain, 5);

private:
  // The speeds it moves at now: its own while active, none while not.
  void SetDesiredSpeeds();
};
