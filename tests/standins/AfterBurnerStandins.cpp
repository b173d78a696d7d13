// A class an afterburner tells apart: a carrier that is not moved by physics (which has no gravity to sag
// along).
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Common/ClassUnit.h>

class VL_API CAfterBurnerCarrier : public CRationalEntity {
  VL_ENTITY_CLASS(CAfterBurnerCarrier, CRationalEntity, 9812)
};
VL_NO_PROPERTIES(CAfterBurnerCarrier)
VL_NO_COMPONENTS(CAfterBurnerCarrier)
VL_NO_STATES(CAfterBurnerCarrier)
VL_CLASS_RECORD(CAfterBurnerCarrier, "AfterBurner Carrier", "")
