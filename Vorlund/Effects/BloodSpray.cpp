#include <Vorlund/Effects/BloodSpray.h>

VL_NO_PROPERTIES(CBloodSpray)
VL_NO_COMPONENTS(CBloodSpray)
VL_STATES(CBloodSpray, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBloodSpray, vl::names::BloodSpray, "")

// The spray's particles come with the effects; until then it goes away at once.
BOOL CBloodSpray::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  Destroy();
  return vl::Done(*this, EVoid());
}
