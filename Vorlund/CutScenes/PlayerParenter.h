#pragma once
// Attaches an entity to the player who triggers it (or that player to the entity) at an offset: the
// placement is made once per trigger, and the engine's parenting carries the child from then on. A start
// detaches again.
#include <Vorlund/Common/Global.h>

class VL_API CPlayerParenter : public CRationalEntity {
  VL_ENTITY_CLASS(CPlayerParenter, CRationalEntity, 101)
  static constexpr SLONG MODEL_PARENTER = (101 << 8) + 1;
  static constexpr SLONG TEXTURE_PARENTER = (101 << 8) + 2;

  CTString m_strName;
  FLOAT m_fOffsetX;
  FLOAT m_fOffsetY;
  FLOAT m_fOffsetZ;
  BOOL m_bTeleportToPlayer;
  BOOL m_bCopyEntity;
  CEntityPointer m_penEntityToParent;
  BOOL m_bAbsoluteOffset;
  BOOL m_bAdjustRotation;
  FLOAT m_fHeadingOffset;
  FLOAT m_fPitchOffset;
  FLOAT m_fBankingOffset;
  BOOL m_bParentPlayerToEntity;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }

  // The trigger's causing entity takes the child (or, reversed, becomes it).
  void Attach(CEntity *penCaused);
  void Detach(CEntity *penCaused);

  VL_MAIN();
  VL_STATE(WaitForOrders, 0);  // triggers and starts, the timer never set
  VL_STATE(NextWait, 1);       // after the wait, back to the loop's head
  VL_STATE(OrdersLoop, 2);     // the loop's head
  VL_RESERVED_STATES(0x03);    // the loop's exit, which nothing reaches
};
