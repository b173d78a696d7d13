#pragma once
// The bouncer brush: a player that touches it is thrown off along its direction. The throw itself comes
// with the movers.
#include <Vorlund/Common/Global.h>

class VL_API CBouncer : public CRationalEntity {
  VL_ENTITY_CLASS(CBouncer, CRationalEntity, 105)
  CTString m_strName;
  const CTString &GetName() const override { return m_strName; }
  VL_MAIN();
  VL_WAIT_FOREVER(0x7fff);
};

// Throws the entity that touched the bouncer off it.
VL_API void JumpFromBouncer(CEntity *penToBounce, CEntity *penBouncer);
