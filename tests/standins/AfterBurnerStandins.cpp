// The classes an afterburner tells apart before the module holds them: a ship under the pyramid's name
// (which gets no head), and a carrier that is not moved by physics (which has no gravity to sag along).
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Common/ClassUnit.h>

class VL_API CPyramidSpaceShipStandin : public CMovableEntity {
  VL_ENTITY_CLASS(CPyramidSpaceShipStandin, CMovableEntity, 9811)
};
VL_NO_PROPERTIES(CPyramidSpaceShipStandin)
VL_NO_COMPONENTS(CPyramidSpaceShipStandin)
VL_NO_STATES(CPyramidSpaceShipStandin)
VL_CLASS_RECORD(CPyramidSpaceShipStandin, vl::names::PyramidSpaceShip, "")

class VL_API CAfterBurnerCarrier : public CRationalEntity {
  VL_ENTITY_CLASS(CAfterBurnerCarrier, CRationalEntity, 9812)
};
VL_NO_PROPERTIES(CAfterBurnerCarrier)
VL_NO_COMPONENTS(CAfterBurnerCarrier)
VL_NO_STATES(CAfterBurnerCarrier)
VL_CLASS_RECORD(CAfterBurnerCarrier, "AfterBurner Carrier", "")
