// A receiver of events sent in range that changes the crowd the event is still on its way through: at
// a trigger it destroys its target and its other target, and makes a marker where it stands.
#include <Vorlund/Common/Global.h>

class VL_API CRangeNeighbour : public CRationalEntity {
  VL_ENTITY_CLASS(CRangeNeighbour, CRationalEntity, 9745)
  enum { CLASS_MARKER = 1 };
  CTString m_strName;
  CEntityPointer m_penTarget;
  CEntityPointer m_penOther;
  BOOL m_bMakeMarker;
  const CTString &GetName() const override { return m_strName; }
  VL_MAIN();
  VL_STATE(Neighbour, 1);
};
VL_PROPERTIES(CRangeNeighbour, VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Neighbour")),
              VL_PROPERTY_LINK(2, m_penTarget, "Target", 'T'), VL_PROPERTY_LINK(3, m_penOther, "Other", 'O'),
              VL_PROPERTY(BOOL, 4, m_bMakeMarker, "Make marker", 'M', FALSE))
VL_COMPONENTS(CRangeNeighbour, VL_COMPONENT(CLASS, CRangeNeighbour::CLASS_MARKER, "EFNMClasses\\Marker.ecl"))
VL_STATES(CRangeNeighbour, VL_PROCEDURE(Main, 1), VL_STEP(Neighbour, 0x26110001))
VL_CLASS_RECORD(CRangeNeighbour, "Range Neighbour", "")

BOOL CRangeNeighbour::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  Jump(stNeighbour, FALSE, EBegin());
  return TRUE;
}

BOOL CRangeNeighbour::Neighbour(const CEntityEvent &__eeInput) {
  if (!__eeInput.Is<ETrigger>()) return TRUE;
  for (CEntityPointer *ppen : {&m_penTarget, &m_penOther}) {
    if (*ppen != nullptr) (*ppen)->Destroy();
  }
  if (m_bMakeMarker) {
    CEntity *pen = CreateEntity(GetPlacement(), CLASS_MARKER);
    pen->Initialize();
  }
  return TRUE;
}
