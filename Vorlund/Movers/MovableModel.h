#pragma once
// A placed model that moves by itself under the engine's physics: the model holder's looks (its block of
// properties and its set-up, shading, fade and stretch) with constant speeds, gravity and an on-block
// mode, a health with a death target, a view target it turns to face, a cap on its rotation and a way to
// be shown to one player only. Switched on and off, removed by ERangeModelDestruction, re-animated by
// EChangeAnim. The moving-brush teleporter restores its speeds from the copies taken at the start.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Movers/ModelHolderBlock.h>
#include <Vorlund/World/Light.h>

enum EBlockAction : INDEX {
  EBA_STOP = 0,
  EBA_SLIDE = 1,
  EBA_CLIMBORSLIDE = 2,
  EBA_BOUNCE = 3,
  EBA_PUSH = 4,
  EBA_STOPEXACT = 5,
};
VL_DECLARE_ENUM(EBlockAction);

class VL_API CMovableModel : public CMovableModelEntity {
  VL_ENTITY_CLASS(CMovableModel, CMovableModelEntity, 2104)
  static constexpr SLONG CLASS_BLOODSPRAY = (2104 << 8) + 1;

  VL_MODEL_HOLDER_MEMBERS;
  FLOAT m_fXTranslation;  // units per second
  FLOAT m_fYTranslation;
  FLOAT m_fZTranslation;
  FLOAT m_fHeadingRotation;  // degrees per second
  FLOAT m_fPitchRotation;
  FLOAT m_fBankingRotation;
  BOOL m_bRelativeTranslation;
  // The six speeds as they were at the start, in the same order.
  FLOAT m_fStartXTranslation;
  FLOAT m_fStartYTranslation;
  FLOAT m_fStartZTranslation;
  FLOAT m_fStartHeadingRotation;
  FLOAT m_fStartPitchRotation;
  FLOAT m_fStartBankingRotation;
  BOOL m_bOrientedByGravity;
  BOOL m_bTranslatedByGravity;
  EBlockAction m_ebaAction;
  FLOAT m_fAcceleration;
  FLOAT m_fDeceleration;
  FLOAT m_fHealth;
  CEntityPointer m_penDeathTarget;
  BOOL m_bHeadingBySpeed;     // the turn slows down as the model goes faster forward
  INDEX m_iShownToMask;       // the bit of the player it is shown to, or 1 for everyone
  CEntityPointer m_penShownTo;
  CEntityPointer m_penViewTarget;
  FLOAT m_fStartHealth;
  FLOAT m_fMaxRotationSpeed;
  FLOAT m_fMaxHealth;
  BOOL m_bPlanePhysicTest;

  // Not saved: whether the hiding from other players' views has been told since the mask last changed.
  BOOL m_bHidingTold = FALSE;

  // The rotation speed the model turns at without a view target: slowed by its forward speed when asked,
  // each axis capped.
  ANGLE3D CappedRotation();

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override { return m_strDescription; }
  BOOL IsTargetable() const override { return TRUE; }
  FLOAT3D GetClassificationBoxStretch() override;
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void AdjustMipFactor(FLOAT &fMipFactor) override;
  void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) override;
  FLOAT GetMaxTessellationLevel() override { return m_fMaxTessellationLevel; }
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;
  void PreMoving() override;

  VL_MAIN();
  VL_STATE(FirstWait, 0);  // the first 0.05 s
  VL_STATE(AfterFirstWait, 1);
  VL_STATE(MoveLoop, 4);   // one pass of the movement loop
  VL_STATE(LoopWait, 2);   // takes every event
  VL_STATE(AfterLoopWait, 3);
  VL_STATE(AfterLoop, 5);  // never entered: the loop never ends
};
