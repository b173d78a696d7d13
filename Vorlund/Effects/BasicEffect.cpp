#include <Vorlund/Effects/BasicEffect.h>

VL_NO_PROPERTIES(CBasicEffect)
VL_NO_COMPONENTS(CBasicEffect)
VL_STATES(CBasicEffect, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBasicEffect, vl::names::BasicEffect, "")

// What it shows comes with the effects; until then it goes away at once.
BOOL CBasicEffect::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  Destroy();
  return vl::Done(*this, EVoid());
}
