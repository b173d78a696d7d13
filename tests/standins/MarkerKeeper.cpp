// A stand-in whose entity pointer names its class: what a level and a save may give it.
#include <Vorlund/World/Marker.h>
#include "StandinEvents.h"

class VL_API CMarkerKeeper : public CRationalEntity {
  VL_ENTITY_CLASS(CMarkerKeeper, CRationalEntity, 9020)
  CTString m_strName;
  CEntityPointer m_penMarker;
  VL_MAIN();
};

VL_PROPERTIES(CMarkerKeeper,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("")),
  VL_PROPERTY_PTR(CMarker, 2, m_penMarker, "Marker", 'M'))
VL_NO_COMPONENTS(CMarkerKeeper)
VL_STATES(CMarkerKeeper, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CMarkerKeeper, standins::MarkerKeeper, "")

BOOL CMarkerKeeper::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  return TRUE;
}
