#pragma once
// A static brush that throws whoever touches it: a jump pad. The bouncer itself does nothing while the
// game runs; the player and the enemies, when they touch one, call JumpFromBouncer with it.
#include <Vorlund/Common/Global.h>

class VL_API CBouncer : public CRationalEntity {
  VL_ENTITY_CLASS(CBouncer, CRationalEntity, 105)
  CTString m_strName;
  CTString m_strDescription;  // kept; nothing reads it
  FLOAT m_fSpeed;             // strength of the jump, m/s
  ANGLE3D m_aDirection;       // heading, pitch and banking of the jump's direction
  FLOAT m_tmControl;          // seconds in which the thrown one is not steered
  // A bouncer stored with this mark cleared starts with no normal multiplier, and the mark set.
  BOOL m_bConverted;
  FLOAT m_fMaxExitSpeed;
  FLOAT m_fNormalMultiplier;    // share kept of the speed along the direction
  FLOAT m_fParallelMultiplier;  // share of the speed across it that is turned back

  const CTString &GetName() const override { return m_strName; }

  VL_MAIN();
};

// Throws the entity that touched the bouncer off it: only a movable model that stands on something.
VL_API void JumpFromBouncer(CEntity *penToBounce, CEntity *penBouncer);
