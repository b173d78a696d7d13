#pragma once
// An invisible force field: every 0.05 s while active, each entity of the kinds it blocks that is inside
// its radius (outside, inverted) gets an impulse, along a fixed direction or through the centre.
#include <Vorlund/Common/Global.h>

class VL_API CPlayerBlocker : public CRationalEntity {
  VL_ENTITY_CLASS(CPlayerBlocker, CRationalEntity, 22100)
  static constexpr SLONG MODEL_BLOCKER = (22100 << 8) + 1;
  static constexpr SLONG TEXTURE_BLOCKER = (22100 << 8) + 2;

  CTString m_strName;
  BOOL m_bBlockPlayers;
  BOOL m_bBlockEnemies;
  BOOL m_bActive;
  ANGLE3D m_aForceDirection;
  FLOAT m_rFalloff;  // the radius; the impulse does not fade with it
  FLOAT m_fStrength;
  BOOL m_bCentralForce;
  BOOL m_bInverted;
  BOOL m_bBlockMovables;

  const CTString &GetName() const override { return m_strName; }
  void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) override;

  // One pass over the world's entities.
  void PushAll();
  // The kinds an entity's class is of, a bit per row of the blocker's kinds: a class's bases never change,
  // so each class is tested once, not three times per entity in every pass. Not saved: it is found again.
  ULONG KindsOf(const CEntity &en);
  struct KindsOfClass {
    const CDLLEntityClass *koc_pdec = nullptr;
    ULONG koc_ulKinds = 0;
  };
  KindsOfClass m_akocClasses[64];

  VL_MAIN();
  VL_STATE(WaitBeforeBlocking, 0);  // the first 0.5 s, in which only the timer counts
  VL_STATE(Block, 1);               // a pass, then the wait for the next
  VL_STATE(WaitNextPass, 2);        // switched on and off meanwhile
};
